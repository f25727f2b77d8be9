#pragma once
// The formula editor window: a formula edited as it looks (typed, picked from the
// virtual keyboards, or given in LaTeX by the memo) becomes a cropped picture, on
// the clipboard and in bmpmed, from which Ctrl+B in the rich editors inserts it.
// Created once at start-up and reused.

#include "shared/core/appcontext.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

class QClipboard;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSplitter;
class QTextBrowser;
class TMathEditor;

class TFVadoRovazu : public QWidget {
    Q_OBJECT
public:
    explicit TFVadoRovazu(QWidget *parent = nullptr);

    QLineEdit *Edit1 = nullptr;
    QPushButton *Button2 = nullptr;
    QPushButton *Button3 = nullptr;
    QPushButton *Button1 = nullptr;
    QWidget *Panel1 = nullptr;
    QSplitter *Splitter1 = nullptr;
    QSplitter *Splitter2 = nullptr;
    QPlainTextEdit *mMemo1 = nullptr;
    TMathEditor *med = nullptr;
    QTextBrowser *TMSWB = nullptr;

    // The picture of the most recent completed capture, cropped (null before the first).
    QImage bmpmed;
    // The clipboard, taken when a capture completes.
    QClipboard *Svc = nullptr;
    // The scale that Ctrl+B stores from Edit1; the window neither sets nor reads it.
    double fsc = 1.0;

    void Button2Click(); // "Formula Scaling Factor"
    void Button3Click(); // "Copy Formula as image to clipboard "
    void Button1Click(); // "Help"
    void mMemo1DblClick();
    void medChange();
    void medCaptureScreenShot(const QImage &picture);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildForm();
};

extern QPointer<TFVadoRovazu> FVadoRovazu;

// Shows the formula editor window (created when there is none).
void showFormulaEditor(QWidget *caller);
// Ctrl+B in a rich editor (the application context's formulaPicture): stores
// Edit1's number in fsc (a text that is not a number throws ConvertError) and asks
// for a capture of the formula shown now; returns at once. `done` gets that
// capture's crop (also in bmpmed and on the clipboard) once drawn, or a null picture
// and the reason when it fails or the wait passes its bound; never once the
// requester is gone.
void formulaPictureForCtrlB(QObject *requester, zant::AppContext::FormulaPictureDone done);
