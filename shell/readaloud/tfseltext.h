#pragma once
// The read-aloud window: speaks the text of its editor (the textbook selection or
// what the user typed) and records an audio input into a WAV buffer that the save
// buttons write. One window for the whole run: its close hides it and keeps the
// recording; a recording no save wrote is asked for before a new recording or the
// program's end lose it.

#include "shell/readaloud/speech.h"
#include "shell/readaloud/wavecapture.h"

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

class QComboBox;
class QDoubleSpinBox;
class QFrame;
class QLabel;
class QPushButton;
class QTimer;

namespace zant {
class RichEditor;
namespace kit {
class FormatToolBar;
}
} // namespace zant

class TFSelText : public QWidget {
    Q_OBJECT
public:
    explicit TFSelText(QWidget *parent = nullptr,
                       std::unique_ptr<zant::readaloud::CaptureDevices> devices =
                           zant::readaloud::makeQtCaptureDevices(),
                       std::unique_ptr<zant::readaloud::SpeechEngine> speech =
                           zant::readaloud::makeQtSpeechEngine());
    ~TFSelText() override;

    // The text of a selected page rectangle: red1 holds it alone, and the window is
    // shown as a child of the main window, centred on the screen.
    void showSelectedText(const QString &text, QWidget *mainWindow);

    // Controls.
    QWidget *Panel1 = nullptr, *Panel2 = nullptr;
    QComboBox *CBE = nullptr, *Cb1 = nullptr;
    QDoubleSpinBox *SpinBox1 = nullptr;
    QPushButton *Speak = nullptr, *Pause = nullptr, *Resume = nullptr, *Canscel = nullptr,
                *Button6 = nullptr, *Button3 = nullptr;
    QLabel *Label1 = nullptr;
    QFrame *Callout1 = nullptr;
    QPushButton *Button5 = nullptr, *bRecord = nullptr, *bSave = nullptr, *Button1 = nullptr,
                *Button2 = nullptr;
    zant::kit::FormatToolBar *ToolBar1 = nullptr;
    zant::RichEditor *red1 = nullptr;
    QTimer *Timer1 = nullptr;

    zant::readaloud::SpeechEngine &SS() { return *m_speech; }
    zant::readaloud::WaveRecording &recording() { return *m_recording; }
    // Full name of the file the last save button wrote; empty at start.
    QString fn;

    // Handlers.
    void FormCreate();
    void FormActivate();
    void SpeakClick();
    void SpinBox1Change();
    void PauseClick();
    void ResumeClick();
    void CanscelClick();
    void Button6Click();
    void Button3Click();
    void Cb1Change(int index);
    void Button5Click();
    void bRecordClick();
    void bSaveClick();
    void Button1Click();
    void Button2Click();
    void Timer1Timer();

protected:
    bool event(QEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    void buildForm();
    void StartRecording();
    void StopRecording();
    // The text of red1, lines joined by "\n".
    QString plainText();
    // Asks for a name, then writes what content makes of the recording buffer; true
    // when it was written.
    bool saveBuffer(const QString &filter, const QString &ext,
                    const std::function<QByteArray(const QByteArray &wave)> &content);

    std::unique_ptr<zant::readaloud::CaptureDevices> m_devices;
    std::unique_ptr<zant::readaloud::SpeechEngine> m_speech;
    std::unique_ptr<zant::readaloud::WaveRecording> m_recording;
    // "Save As (*.wav)": true when the file was written.
    bool saveWave();
    // A recording holds samples that no save wrote since they were recorded.
    bool recordingUnsaved() const;
    // Before a new recording replaces the one recorded: true when it may start (or
    // the recording runs, and the press stops it).
    bool mayStartRecording();
    // The buffer's size when a save last wrote it (-1: no save since the recording began).
    qsizetype m_savedSize = -1;
};

extern QPointer<TFSelText> FSelText;
