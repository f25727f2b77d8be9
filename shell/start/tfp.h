#pragma once
// The start form: the application's main window in the sense that closing it ends
// the program. It fixes the role and the profile for the run, holds the screen
// scale and the student's name and folder, and asks for the main window. It knows
// no other window: what it fixes goes into the application context, and the
// start-up connects its request to the main window.

#include <QPointer>
#include <QString>
#include <QWidget>

#include "shared/core/role.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class QTextEdit;
class QAction;

// Picture control of the start form: shows its pixmap scaled to its own size and
// reports double clicks.
class TStartImage : public QWidget {
    Q_OBJECT
public:
    explicit TStartImage(QWidget *parent = nullptr);
    void setPicture(const QImage &picture);
    QImage picture() const { return m_picture; }

Q_SIGNALS:
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent *) override;
    void mouseDoubleClickEvent(QMouseEvent *) override;

private:
    QImage m_picture;
};

class TFP : public QWidget {
    Q_OBJECT
public:
    // roleIndex 0 presets "rivovore" (teacher edition), 1 presets "zeri".
    explicit TFP(int roleIndex, QWidget *parent = nullptr);

    // Controls read by the rest of the program.
    QComboBox *Edit7 = nullptr;       // role, hidden
    QComboBox *ComboEdit2 = nullptr;  // profile, hidden
    QLabel *Label14 = nullptr;

    double scsc = 1.0;
    QString npe;
    QString nsdir;

    QWidget *ToolBar1 = nullptr;
    QMenuBar *MenuBar1 = nullptr;
    QMenu *DespreMenu = nullptr;
    QAction *MenuItem3 = nullptr;
    QAction *MenuItem4 = nullptr;
    QPushButton *Button2 = nullptr;
    QWidget *Panel2 = nullptr;
    QPushButton *Button1 = nullptr;
    QComboBox *ComboBox1 = nullptr;
    QWidget *Panel55 = nullptr;
    QComboBox *aedit5 = nullptr;
    QLineEdit *Edit1 = nullptr;
    QPushButton *Button9 = nullptr;
    QPushButton *aButton7 = nullptr;
    TStartImage *Image1 = nullptr;
    QWidget *Image4 = nullptr;
    QTextEdit *red11 = nullptr;
    TStartImage *Image2 = nullptr;
    QPushButton *Button4 = nullptr;
    QPlainTextEdit *Memo5 = nullptr;
    QLineEdit *Edit9 = nullptr;

    zant::Role role() const;
    QString profile() const;

    void FormCreate();
    void FormActivate();
    void Button1Click();
    void aedit5Change();
    void Button9Click();
    void aButton7Click();
    void Button4Click();
    void Image2DblClick();
    void MenuItem4Click();
    void MenuItem3Click();

    // Fills the name list from the roster file of the student package.
    void loadStudentNames();
    // Cover, logo and window size, once the main window has rendered page 1.
    void layoutCover(const QImage &cover);

Q_SIGNALS:
    // Asks for the main window to be shown and activated; a non-empty caption then
    // replaces its title.
    void mainWindowWanted(const QString &caption);

protected:
    void changeEvent(QEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    void buildForm(int roleIndex);
    void publishRole();
    void openLogoInEditor();
    void placeNameBox();
};

extern QPointer<TFP> FP;
