#pragma once
// TFOpenEndQuiz: the open-ended task player. It shows the task of a ".oeqz" package
// (text and, when there is one, its audio) and takes the student's answer: formatted
// text and, if he wants, a spoken answer recorded from the microphone. The answer is
// saved as a ".oeqs" package in the student's folder and can be loaded again. Nothing
// is marked.

#include "shared/archive/workfolder.h"
#include "shared/kit/protocols.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QSlider;
class QTabWidget;
class QTimer;
class QToolButton;

namespace zant {
class RichEditor;
}
namespace zant::kit {
class FormatToolBar;
}
namespace zant::media {
class AudioRecorder;
class Playback;
}

class TFOpenEndQuiz : public QWidget, public zant::kit::QuizPlayer {
    Q_OBJECT
public:
    explicit TFOpenEndQuiz(QWidget *parent = nullptr);
    ~TFOpenEndQuiz() override;

    void loadClicked(QObject *sender) override;

    // The opener's settings for a task opened from a page: the title, the task file's
    // name and, for the teacher, no answer area.
    void openedFromPage(const QString &taskFile);

    std::unique_ptr<zant::media::AudioRecorder> Mic; // capture of the current recording
    QString fmp3;     // audio found by the last unpacking
    QString numearh;  // task path during a load, then the task name
    QString NumeArhS; // answer package last saved
    int fsz = 14;     // font size of the task text ("Z +", "Z -")
    // The window's own folder under "Temp" that the task is unpacked into.
    zant::PackageFolder workDir;
    // The answer's own folder under "Temp", apart from the task's members (a task
    // member named as the recording is never taken for it): the recording and the
    // answer text wait there until the answer is saved, and a saved answer is
    // unpacked there.
    zant::PackageFolder answerDir;

    QTabWidget *TabControl1 = nullptr;
    QWidget *Rectangle1 = nullptr; // top bar (hidden)
    QLabel *Label1 = nullptr;      // duration of the task audio (hidden)
    QPushButton *Button5 = nullptr;
    QPushButton *Button7 = nullptr; // load button of the player protocol
    QPushButton *Button6 = nullptr;
    zant::kit::FormatToolBar *FTB = nullptr;
    QToolButton *Image2 = nullptr; // symbol map
    QToolButton *Image1 = nullptr; // formula editor
    QPushButton *Button10 = nullptr; // symbol picker
    QLabel *Label2 = nullptr;        // title of the task column
    QWidget *Panel11 = nullptr;      // task audio bar
    QPushButton *PauseButton = nullptr; // Audio Play
    QPushButton *SpeedButton1 = nullptr; // Stop
    QPushButton *SpeedButton2 = nullptr; // < 3s
    QSlider *TrackBar1 = nullptr;        // milliseconds
    QPushButton *SpeedButton3 = nullptr; // Z +
    QPushButton *SpeedButton4 = nullptr; // Z -
    zant::RichEditor *red1 = nullptr;    // the task text
    QWidget *Panel4 = nullptr;           // the answer area
    QLabel *Label5 = nullptr;
    QPushButton *RecButton = nullptr;  // StartRec
    QWidget *Circle1 = nullptr;        // black, red while recording
    QPushButton *StopButton = nullptr; // StopRec
    QPushButton *Button3 = nullptr;    // Play
    QPushButton *Button4 = nullptr;    // Stop
    QSlider *TrackBar2 = nullptr;      // milliseconds
    QPushButton *Button1 = nullptr;    // SavingSolvedQuiz
    QPushButton *Button8 = nullptr;    // Play (a loaded answer's recording)
    QPushButton *Button9 = nullptr;    // Stop
    QPushButton *Button2 = nullptr;    // LoadSolvedQuiz
    zant::RichEditor *red2 = nullptr;  // the answer text
    QLabel *Label3 = nullptr;          // task file name (hidden)
    QLabel *Label4 = nullptr;          // answer package of the last load (hidden)
    QPlainTextEdit *Memo1 = nullptr, *Memo2 = nullptr, *Memo3 = nullptr, *Memo4 = nullptr, *Memo5 = nullptr;
    QTimer *Timer1 = nullptr;
    QTimer *Timer2 = nullptr;

    // The window's one playback (replaced by loads, recordings and saves).
    zant::media::Playback *mediaplayer() const { return m_player.get(); }

    void Button7Click();
    void PauseButtonClick();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void Timer1Timer();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void RecButtonClick();
    void StopButtonClick();
    void Button3Click();
    void Button4Click();
    void Timer2Timer();
    void Button1Click();
    void Button2Click();
    void Image1Click();
    void Image2Click();

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    void buildForm();
    void newPlayer(const QString &file, std::function<void(qint64)> onDuration);
    void openTaskAudio(const QString &file);
    void zoomTask();
    QString answerFolder() const;
    QString answerTaskName() const;
    void recordingFinished(const QString &file);
    // "SavingSolvedQuiz": true when the answer package was written.
    bool saveAnswer();
    // The answer text as saved, to tell it from an edited one (empty: no text).
    QByteArray answerText();
    void markAnswerSaved();
    // The answer differs from the one last saved or loaded (its text, a new recording).
    bool answerUnsaved();
    // Before a load replaces the answer: true when nothing would be lost, or the
    // pupil saved the answer or let it go.
    bool mayReplaceAnswer();

    std::unique_ptr<zant::media::Playback> m_player;
    // The answer has a recording in its folder (recorded, or loaded with a saved
    // answer): a save without it would lose the spoken answer.
    bool m_hasRecording = false;
    // The answer as last saved or loaded: its text, and whether a recording has been
    // made since (a load empties the answer's folder, so it would be lost).
    QByteArray m_savedAnswer;
    bool m_newRecording = false;
};

extern QPointer<TFOpenEndQuiz> FOpenEndQuiz;
