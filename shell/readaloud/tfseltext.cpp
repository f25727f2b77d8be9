// The handlers of the read-aloud window.

#include "tfseltext.h"

#include "shell/readaloud/readaloudrules.h"
#include "shared/core/appcontext.h"
#include "shared/core/launcher.h"
#include "shared/core/textfile.h"
#include "shared/kit/kindregistry.h"
#include "shared/kit/programend.h"
#include "shared/kit/protocols.h"
#include "shared/kit/windowkit.h"
#include "shared/media/mp3.h"
#include "shared/richedit/richeditor.h"
#include "shared/ui/dialogs.h"
#include "shared/ui/messages.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QPushButton>
#include <QTimer>

using zant::guarded;
using zant::showMessage;
using namespace zant::readaloud;

QPointer<TFSelText> FSelText;

namespace {
const QString kDefaultVoice = QStringLiteral("Default Voice");
}

TFSelText::TFSelText(QWidget *parent, std::unique_ptr<CaptureDevices> devices,
                     std::unique_ptr<SpeechEngine> speech)
    : QWidget(parent, Qt::Window), m_devices(std::move(devices)), m_speech(std::move(speech))
{
    setObjectName(QStringLiteral("FSelText"));
    // The recording works on the devices by reference, so m_devices must be set before it.
    m_recording = std::make_unique<WaveRecording>(*m_devices);
    buildForm();
    // Comes after buildForm(), since it uses the controls made there.
    FormCreate();
    // The recording is work: the close only hides the window and keeps it, the
    // program's end asks for it while it is not saved.
    zant::kit::watchOwnWork(
        this, QStringLiteral("Înregistrarea nu a fost salvată.\nO salvați înainte de ieșire?"),
        [this] { return recordingUnsaved(); },
        [this] {
            // What is recorded so far, the recording stopped as its button would.
            if (m_recording->isActive())
                StopRecording();
            // The save button is enabled only for a recording that stop() accepted. A rejected
            // one, or a cancelled dialog, returns false: the work was not saved.
            return bSave->isEnabled() && saveWave();
        },
        zant::kit::OnClose::Keeps);
}

// A buffer no longer than the WAV header holds no sound. Otherwise its size is compared with the
// size at the last save, so a recording that has grown since then counts as unsaved again.
bool TFSelText::recordingUnsaved() const
{
    const qsizetype size = m_recording->bytes().size();
    return size > zant::media::kWavHeaderSize && size != m_savedSize;
}

bool TFSelText::mayStartRecording()
{
    // While a recording runs, the click is going to stop it and replaces nothing, so no question
    // is asked.
    return m_recording->isActive()
        || zant::kit::mayReplaceOwnWork(
               this, QStringLiteral("Înregistrarea nu a fost salvată.\nO salvați înainte ca o înregistrare nouă să o "
                                    "înlocuiască?"));
}

TFSelText::~TFSelText()
{
    // The timer stops first, so no tick touches the recording while it is taken down.
    Timer1->stop();
    // Only a value above the marker is a real handle.
    if (m_recording->rchan() > WaveRecording::kMarker)
        m_devices->stop(m_recording->rchan());
    m_devices->release();
}

void TFSelText::FormCreate()
{
    Panel2->hide();
    m_devices->init(-1); // the default device; a failure shows later as a recording that never starts
    {
        // Adding items to an empty combo box selects the first one, which must not run the device
        // change yet. Going back to -1 makes the selection below a real change even with a single
        // device, where 0 to 0 would send no signal.
        const QSignalBlocker block(Cb1);
        Cb1->addItems(m_devices->deviceNames());
        Cb1->setCurrentIndex(-1);
    }
    if (Cb1->count() > 0)
        Cb1->setCurrentIndex(Cb1->count() - 1); // runs the device change
    // Started last, when the device has been chosen.
    Timer1->start();
}

void TFSelText::showSelectedText(const QString &text, QWidget *mainWindow)
{
    guarded(this, [&] {
        red1->Clear();
        red1->AddMultiLineText(text);
        // setParent() hides the window and replaces its flags, so it is called only for a
        // different parent, the stay-on-top flag is carried over, and show() follows.
        if (mainWindow && parentWidget() != mainWindow) {
            const Qt::WindowFlags keep = windowFlags() & Qt::WindowStaysOnTopHint;
            setParent(mainWindow, Qt::Window | keep);
        }
        show();
        zant::kit::placeScreenCentred(this);
    });
}

// Qt has no separate handler for window activation, so it is caught here; the event still goes on
// to the base class.
bool TFSelText::event(QEvent *e)
{
    if (e->type() == QEvent::WindowActivate)
        FormActivate();
    return QWidget::event(e);
}

void TFSelText::FormActivate()
{
    // The voice list is the engine's; what the user typed stays.
    const QString typed = CBE->currentText();
    // Signals are blocked while the list is rebuilt. Clearing and refilling change the edit text,
    // so the typed text is put back last.
    const QSignalBlocker block(CBE);
    CBE->clear();
    CBE->addItems(m_speech->voices());
    CBE->setCurrentIndex(-1);
    CBE->setEditText(typed);
}

void TFSelText::closeEvent(QCloseEvent *e)
{
    // Speech is cancelled with the close, unlike the recording.
    m_speech->cancel();
    hide();
    e->ignore(); // the window lives for the whole run; a recording goes on
}

QString TFSelText::plainText()
{
    QString text = red1->GetAsText();
    // The engine gets single line feeds: "a\r\nb" becomes "a\nb".
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

void TFSelText::SpeakClick()
{
    guarded(this, [&] {
        // Rate and voice are set before speak(), so this text is read with them. The entry
        // "Default Voice" is passed on as an empty name, which stands for the engine's default.
        m_speech->setRate(SpinBox1->value());
        const QString voice = CBE->currentText();
        m_speech->setVoice(voice == kDefaultVoice ? QString() : voice);
        m_speech->speak(plainText());
    });
}

void TFSelText::SpinBox1Change()
{
    m_speech->setRate(SpinBox1->value());
}

void TFSelText::PauseClick() { m_speech->pause(); }
void TFSelText::ResumeClick() { m_speech->resume(); }
void TFSelText::CanscelClick() { m_speech->cancel(); }

void TFSelText::Button6Click()
{
    // isHidden() tells the panel's own state, whatever the visibility of the window around it.
    Panel2->setVisible(Panel2->isHidden());
}

void TFSelText::Button3Click()
{
    guarded(this, [&] {
        // No path, no file there and a failed start all end in the same message.
        const QString program = textToSpeechProgram(zant::appContext().role);
        if (program.isEmpty() || !QFileInfo(program).isFile()
            || !zant::launcher().startProgram(program, {}))
            showMessage(this, QStringLiteral("TextToSpeech not found"));
    });
}

void TFSelText::Cb1Change(int index)
{
    // An empty selection has no device to change to.
    if (index < 0)
        return;
    guarded(this, [&] {
        if (m_recording->changeDevice(index) == WaveRecording::DeviceChange::RestartFailed)
            showMessage(this, QStringLiteral(" Couldn\"t start recording"));
    });
}

void TFSelText::Button5Click()
{
    if (!mayStartRecording())
        return;
    // speak() does not wait for the speech, so bRecordClick() runs while the text is being read.
    guarded(this, [&] { m_speech->speak(plainText()); });
    bRecordClick();
}

void TFSelText::bRecordClick()
{
    // A new recording replaces the one recorded before.
    if (!mayStartRecording())
        return;
    guarded(this, [&] {
        if (m_recording->isActive())
            StopRecording();
        else
            StartRecording();
    });
}

void TFSelText::StartRecording()
{
    // No buffer has the size -1, so a new recording counts as unsaved even if it grows to the
    // length of the one saved before.
    m_savedSize = -1;
    // The buttons change only when the start succeeded. Saving stays disabled until
    // StopRecording() or the timer accepts the recording.
    if (m_recording->start(Cb1->currentIndex() >= 0) == WaveRecording::Start::Started) {
        bRecord->setText(QStringLiteral("Stop"));
        bSave->setEnabled(false);
    }
}

void TFSelText::StopRecording()
{
    // An accepted recording can be saved; otherwise the record button is disabled.
    if (m_recording->stop())
        bSave->setEnabled(true);
    else
        bRecord->setEnabled(false);
}

void TFSelText::Timer1Timer()
{
    guarded(this, [&] {
        // An empty result means there is nothing to do. It differs from a result holding false,
        // which disables the record button.
        if (const auto accepted = m_recording->tick()) {
            if (*accepted)
                bSave->setEnabled(true);
            else
                bRecord->setEnabled(false);
        }
    });
}

// The common part of the WAV and MP3 saves: asks for a name, lets content turn the recorded bytes
// into the file's bytes and writes them. Returns false when no name was chosen.
bool TFSelText::saveBuffer(const QString &filter, const QString &ext,
                           const std::function<QByteArray(const QByteArray &wave)> &content)
{
    zant::FileDialogRequest request;
    request.kind = zant::FileDialogKind::Save;
    request.filter = filter;
    const QString chosen =
        zant::askSaveFileName(this, request, ext, [&ext](const QString &answer) { return savedName(answer, ext); });
    if (chosen.isEmpty())
        return false;
    // Remembered for Button2Click, which plays the last saved file.
    fn = chosen;
    // Taken once, so the size noted below is that of the bytes written, even if the recording goes
    // on.
    const QByteArray wave = m_recording->bytes();
    zant::saveWhole(fn, content(wave));
    // Set only after the write, so an exception from it leaves the recording unsaved.
    m_savedSize = wave.size();
    return true;
}

bool TFSelText::saveWave()
{
    // The recorded bytes already include the WAV header and are written unchanged.
    return saveBuffer(QStringLiteral("Audio files (*.wav)|*.WAV|Any file (*.*)|*.*"), QStringLiteral(".wav"),
                      [](const QByteArray &wave) { return wave; });
}

void TFSelText::bSaveClick()
{
    guarded(this, [&] { saveWave(); });
}

void TFSelText::Button1Click()
{
    guarded(this, [&] {
        // The samples recorded so far (also while the recording runs), encoded as
        // MP3; with nothing recorded there is no sound to write.
        if (m_recording->bytes().size() <= zant::media::kWavHeaderSize)
            throw zant::UserError(QStringLiteral("Nothing has been recorded yet."));
        // The header is cut off, as the encoder gets only the samples. An MP3 save also marks the
        // recording as saved.
        saveBuffer(QStringLiteral("Audio files (*.mp3)|*.MP3|Any file (*.*)|*.*"), QStringLiteral(".mp3"),
                   [](const QByteArray &wave) { return zant::media::encodeMp3(wave.mid(zant::media::kWavHeaderSize)); });
    });
}

void TFSelText::Button2Click()
{
    guarded(this, [&] {
        // The ".wav" player also serves when fn is an MP3, since both extensions are registered
        // with the same window.
        const zant::kit::PlayerEntry *entry = zant::kit::KindRegistry::instance().player(QStringLiteral(".wav"));
        if (!entry || !entry->create)
            return;
        QWidget *w = entry->create();
        w->setParent(this, Qt::Window);
        // Each click creates another window, so each one is deleted when closed.
        w->setAttribute(Qt::WA_DeleteOnClose);
        // ffile must be set before loadClicked() below, which reads the file's path from it. The
        // cast is needed because QuizPlayer is a separate base beside QWidget.
        if (auto *player = dynamic_cast<zant::kit::QuizPlayer *>(w))
            player->ffile = fn;
        w->setWindowTitle(QFileInfo(fn).fileName());
        zant::kit::placeScreenCentred(w);
        zant::kit::setStayOnTop(w);
        w->show();
        QWidget *load = w->findChild<QWidget *>(entry->loadAction);
        if (load)
            load->hide();
        if (auto *player = dynamic_cast<zant::kit::QuizPlayer *>(w))
            player->loadClicked(this);
    });
}
