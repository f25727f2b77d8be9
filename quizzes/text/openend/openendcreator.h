#pragma once
// TFOpenEndQuizCreator: the teacher writes an open-ended task (formatted text with
// pictures and links, RTF documents imported into it) and may attach one audio file;
// the task is saved as a ".oeqz" package and loaded back for editing.

#include "shared/archive/workfolder.h"
#include "shared/kit/protocols.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSlider;
class QTabWidget;
class QTimer;

namespace zant {
class RichEditor;
}
namespace zant::kit {
class FormatToolBar;
}
namespace zant::media {
class Playback;
}

class TFOpenEndQuizCreator : public QWidget, public zant::kit::QuizCreator {
    Q_OBJECT
public:
    explicit TFOpenEndQuizCreator(QWidget *parent = nullptr);
    ~TFOpenEndQuizCreator() override;

    QLineEdit *pathBox() override { return Edit1; }
    void pathBoxDoubleClicked(QObject *sender) override;
    // The package a save would write: the attached audio's content and the task text.
    std::optional<SavedForm> savedForm() override;

    QString ApInDir; // initial folder of the save and audio dialogs (never set)
    QString fmp3;    // the attached audio file
    QString anumearh; // the package last named by the path box, a dialog or a save
    // The window's own folder under "Temp" that its packages are unpacked into.
    zant::PackageFolder workDir;

    QTabWidget *TabControl1 = nullptr;
    QPushButton *Button8 = nullptr;     // Încărcare *.mp3
    QPushButton *Button5 = nullptr;     // Încărcare *.rtf
    QPushButton *PauseButton = nullptr; // Play
    QPushButton *Button2 = nullptr;     // Stop
    QPushButton *Button1 = nullptr;     // <3s
    QPushButton *Button7 = nullptr;     // Load Test( *.oeqz)
    QPushButton *Button6 = nullptr;     // Save As (*.oeqz)
    QPushButton *Button10 = nullptr;    // Save ZANT
    QPushButton *Button9 = nullptr;     // Help
    QLabel *Label1 = nullptr;           // duration of the attached audio
    QSlider *VolumeTrack = nullptr;     // 0 ... 100 (volume 0 ... 1)
    zant::kit::FormatToolBar *FTB = nullptr;
    QLabel *Label2 = nullptr;           // position in seconds
    QSlider *TrackBar1 = nullptr;       // position in milliseconds
    zant::RichEditor *red1 = nullptr;   // the task text
    zant::RichEditor *red2 = nullptr;   // hidden holder of the parts below
    QPlainTextEdit *Memo1 = nullptr;    // packing list
    QPlainTextEdit *Memo2 = nullptr;    // unpacking list
    QLineEdit *Edit1 = nullptr;         // path box
    QWidget *Panel1 = nullptr;          // recording bar, never shown
    QTimer *Timer1 = nullptr;

    // The playback of the attached audio (replaced by each choice or load).
    zant::media::Playback *mediaplayer() const { return m_player.get(); }

    void Button7Click();
    void Button5Click();
    void Button8Click();
    void PauseButtonClick();
    void Button2Click();
    void Button1Click();
    void Button6Click();
    void Button10Click();
    void Button9Click();
    void Timer1Timer();

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    void buildForm();
    void Load();
    void openAudio(const QString &file);
    void releaseAudio();
    void saveAs();

    std::unique_ptr<zant::media::Playback> m_player;
    QString m_saveName; // file name the save dialog proposes
};

extern QPointer<TFOpenEndQuizCreator> FOpenEndQuizCreator;
