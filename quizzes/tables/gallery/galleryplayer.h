#pragma once
// TFGLImage: the gallery player. Shows a gallery package picture by picture with
// arrows and a zoom bar, or a single picture file without arrows.

#include "shared/archive/workfolder.h"
#include "shared/kit/protocols.h"

#include <QImage>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <vector>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QScrollBar;
class QToolButton;

// Run-wide state of the gallery players.
struct GalleryRunState {
    double z = 1.0;
};

class TFGLImage : public QWidget, public zant::kit::QuizPlayer {
    Q_OBJECT
public:
    explicit TFGLImage(QWidget *parent = nullptr);
    ~TFGLImage() override;

    void loadClicked(QObject *sender) override;

    QLabel *Image = nullptr;
    QToolButton *Image1 = nullptr; // previous
    QToolButton *Image2 = nullptr; // next
    QScrollBar *ScrollBar1 = nullptr;
    QLabel *Label1 = nullptr;
    QPlainTextEdit *Memo2 = nullptr;
    QPushButton *Button3 = nullptr;
    QPushButton *Button2 = nullptr;
    // The pictures of the package in order; each is decoded when first shown (null
    // until then).
    std::vector<QImage> BC;
    int nim = 0;
    // The window's own folder under "Temp" that its packages are unpacked into.
    zant::PackageFolder workDir;

    // The picture shown (null when none).
    QImage shown() const { return m_shown; }
    double zoom() const;

    void Button3Click();
    void previous();
    void next();
    void zoomTo(int value);

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    void showPicture(const QImage &image);
    // Picture i of the package, decoded on first use.
    const QImage &picture(size_t i);
    void layoutPicture();
    QImage m_shown;
    std::vector<QByteArray> m_encoded; // pictures not yet decoded
    QStringList m_names;
};

extern QPointer<TFGLImage> FGLImage;
