#pragma once
// TFDictEL: the dictation player. The student listens to the two recordings, types
// what he hears and "Verificare" shows his text coloured character by character
// against the reference, with four counts; "Corectura" puts the reference in his place.

#include "quizzes/tables/diff/tdiff.h"
#include "shared/archive/workfolder.h"
#include "shared/kit/protocols.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QSlider;
class QTimer;
class QToolButton;

namespace zant {
class RichEditor;
}
namespace zant::kit {
class FormatToolBar;
}
namespace zant::tables {
class MediaTrack;
}

class TFDictEL : public QWidget, public zant::kit::QuizPlayer {
    Q_OBJECT
public:
    explicit TFDictEL(QWidget *parent = nullptr);
    ~TFDictEL() override;

    void loadClicked(QObject *sender) override;

    QString ApInDir;
    QString numearh;
    QString fmp3_1, fmp3_2;
    // The window's own folder under "Temp" that its packages are unpacked into.
    zant::PackageFolder workDir;
    QString tss;

    QToolButton *Play1 = nullptr;
    QToolButton *play2 = nullptr;
    QPushButton *Button2 = nullptr; // Stop / Play
    QPushButton *Button1 = nullptr; // <3s
    QPushButton *Button5 = nullptr; // RePlay
    QPushButton *Button3 = nullptr; // Verificare
    QPushButton *Button8 = nullptr; // Corectura
    QPushButton *Button9 = nullptr; // symbols
    QPushButton *Button4 = nullptr;
    QSlider *VolumeTrack = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QSlider *TrackBar1 = nullptr;
    QLabel *LLabel2 = nullptr;
    zant::kit::FormatToolBar *ftbar = nullptr;
    zant::RichEditor *redDic = nullptr;
    zant::RichEditor *red1 = nullptr;
    zant::RichEditor *red2 = nullptr;
    zant::RichEditor *red3 = nullptr;
    QScrollArea *ScrollBox1 = nullptr;
    QPlainTextEdit *Mem1 = nullptr;
    QPlainTextEdit *Mem3 = nullptr;
    QPlainTextEdit *Memo2 = nullptr;
    QTimer *Timer1 = nullptr;
    QPushButton *Button6 = nullptr; // RunFFile
    QPushButton *Button7 = nullptr; // Încărcare *.zdtl

    zant::tables::TDiff *Diff = nullptr;
    zant::tables::MediaTrack *media() const { return m_media; }

    void Button6Click();
    void Button7Click();
    void Play1Click();
    void play2Click();
    void Button2Click();
    void Button1Click();
    void Button5Click();
    void Button3Click();
    void Button8Click();
    void Timer1Timer();

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    void buildForm();
    void load(const QString &package);
    void playFile(const QString &file);
    void showMedia();
    QString reference() const;

    zant::tables::MediaTrack *m_media = nullptr;
};

extern QPointer<TFDictEL> FDictEL;
