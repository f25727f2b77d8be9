#pragma once
// TFGLImage: the gallery player. Shows a gallery package picture by picture with
// arrows and a zoom bar, or a single picture file without arrows.

#include "shared/kit/protocols.h"

#include <QImage>
#include <QPointer>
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
    std::vector<QImage> BC;
    int nim = 0;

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
    void layoutPicture();
    QImage m_shown;
};

extern QPointer<TFGLImage> FGLImage;
