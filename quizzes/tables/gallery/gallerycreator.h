#pragma once
// TFGLImageCreator: the teacher's editor of image galleries: a row of picture slots,
// each filled by double-clicking it, saved as one ".gim" package.

#include "shared/archive/workfolder.h"
#include "shared/kit/protocols.h"

#include <QLabel>
#include <QPointer>
#include <QWidget>

#include <vector>

class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

// A picture slot: double-click chooses its picture.
class GallerySlot : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
Q_SIGNALS:
    void doubleClicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent *e) override;
};

class TFGLImageCreator : public QWidget, public zant::kit::QuizCreator {
    Q_OBJECT
public:
    explicit TFGLImageCreator(QWidget *parent = nullptr);
    ~TFGLImageCreator() override;

    QLineEdit *pathBox() override { return Edit1; }
    void pathBoxDoubleClicked(QObject *sender) override;
    std::optional<SavedForm> savedForm() override;

    QLabel *Label1 = nullptr;
    QSpinBox *SpinBox1 = nullptr;
    QPushButton *Button1 = nullptr; // OK
    QPushButton *Button2 = nullptr; // SalvareGalerie
    QPushButton *Button3 = nullptr; // ÎncărcareGalerie
    QPushButton *Button4 = nullptr; // Help
    QLineEdit *Edit1 = nullptr;
    QPlainTextEdit *Memo1 = nullptr;
    QMenu *PMenu1 = nullptr;

    int n = 0;
    QString DirZip;
    // The window's own folder under "Temp" that its packages are unpacked into.
    zant::PackageFolder workDir;
    static constexpr int imw = 150;
    static constexpr int imh = 150;
    const std::vector<QPointer<GallerySlot>> &ims() const { return m_ims; }
    QStringList slotList() const;

    void Button1Click();
    void Button2Click();
    void Button3Click();
    void chooseSlot(int i);
    // "MenuItem1" of a slot's menu: the slot loses its picture.
    void clearSlot(int i);

private:
    void makeSlots(int count, bool withMenu);
    void load(const QString &package);

    std::vector<QPointer<GallerySlot>> m_ims;
    QString m_saveName;
    int m_menuSlot = -1;
};

extern QPointer<TFGLImageCreator> FGLImageCreator;
