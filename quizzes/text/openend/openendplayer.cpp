/*
 * Shows a task package, takes the typed and spoken answer to it, and packs and reloads that
 * answer. The task is unpacked into workDir and its text shown in red1; the answer is typed in
 * red2 and recorded into answerDir, from which saveAnswer() packs it. Task audio and recording
 * share one player: newPlayer() replaces it and stops both timers, so opening one ends the other.
 * m_newRecording and the text kept in m_savedAnswer decide whether there is unsaved work. ffile
 * has to be set before Button7Click() loads the task.
 */
#include "quizzes/text/openend/openendplayer.h"

#include "quizzes/text/openend/openendformat.h"
#include "quizzes/text/openend/openendwidgets.h"
#include "shared/kit/positionbar.h"
#include "shared/kit/programend.h"
#include "shared/archive/workfolder.h"
#include "shared/core/appcontext.h"
#include "shared/core/folders.h"
#include "shared/core/launcher.h"
#include "shared/core/paths.h"
#include "shared/richdoc/richquizdocument.h"
#include "shared/kit/quizkit.h"
#include "shared/kit/unsavedwork.h"
#include "shared/kit/windowkit.h"
#include "shared/media/audiorecorder.h"
#include "shared/media/playback.h"
#include "shared/richedit/richeditor.h"
#include "shared/ui/messages.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QTimer>

using namespace zant;
using namespace zant::openend;

QPointer<TFOpenEndQuiz> FOpenEndQuiz;

namespace {

constexpr QRgb kRecording = 0xFFFF0000;
constexpr QRgb kIdle = 0xFF000000;

bool isFile(const QString &path)
{
    return !path.trimmed().isEmpty() && QFileInfo(path).isFile();
}

void setWholeFontSize(RichEditor *editor, int size)
{
    editor->SelectAll();
    editor->SetSelFontSize(size);
    editor->ClearSelection();
}

void setCircle(QWidget *circle, QRgb argb)
{
    static_cast<Circle *>(circle)->setFill(argb);
}

} // namespace

TFOpenEndQuiz::TFOpenEndQuiz(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FOpenEndQuiz"));
    setWindowTitle(QStringLiteral("Open-ended assessment"));
    resize(1296, 736);
    buildForm();
    // The handlers use m_player without a null test, so a player has to exist from here on, even
    // before a file is opened.
    m_player = media::makePlayback();
    Button8->setEnabled(false);
    for (QWidget *w : {Rectangle1, static_cast<QWidget *>(Button5), static_cast<QWidget *>(Button6),
                       static_cast<QWidget *>(Button7), static_cast<QWidget *>(Memo1), static_cast<QWidget *>(Memo2),
                       static_cast<QWidget *>(Memo3), static_cast<QWidget *>(Memo4), static_cast<QWidget *>(Memo5),
                       static_cast<QWidget *>(Label4), static_cast<QWidget *>(Label3), static_cast<QWidget *>(Label1)})
        w->hide();
    if (appContext().role == Role::Student)
        red1->setReadOnly(true);
    // The pupil's answer is work: closing the window, or the program, asks for it.
    kit::watchOwnWork(this,
                      QStringLiteral("Răspunsul are modificări nesalvate (text sau înregistrare).\n"
                                     "Le salvați înainte de închidere?"),
                      [this] { return answerUnsaved(); }, [this] {
                          bool saved = false;
                          guarded(this, [&] { saved = saveAnswer(); });
                          return saved;
                      });
}

TFOpenEndQuiz::~TFOpenEndQuiz() = default;

void TFOpenEndQuiz::openedFromPage(const QString &taskFile)
{
    const QFileInfo info(taskFile);
    Label2->setText(QStringLiteral("Task Name: ") + info.completeBaseName());
    if (appContext().role == Role::Teacher)
        Panel4->hide();
    // answerTaskName() reads the file name back from this label to name the answer package.
    Label3->setText(info.fileName());
}

void TFOpenEndQuiz::loadClicked(QObject *)
{
    Button7Click();
}

// The timers stop first, since their ticks would move a bar by the new player. Replacing the
// player also ends the old one's connections, so no duration of an earlier file reaches a bar. The
// callback is connected before setSource() so that a duration reported at once is not missed.
// Callers pass an empty name to let go of the former file.
void TFOpenEndQuiz::newPlayer(const QString &file, std::function<void(qint64)> onDuration)
{
    Timer1->stop();
    Timer2->stop();
    m_player = media::makePlayback();
    if (onDuration)
        connect(m_player.get(), &media::Playback::durationChanged, this, std::move(onDuration));
    m_player->setSource(file);
}

void TFOpenEndQuiz::openTaskAudio(const QString &file)
{
    PauseButton->setEnabled(true);
    newPlayer(file, [this](qint64 ms) {
        Label1->setText(durationText(ms));
        kit::setBarDuration(TrackBar1, ms);
    });
    TrackBar1->setValue(0);
    if (holdsMedia(m_player.get()))
        Panel11->show();
}

void TFOpenEndQuiz::Button7Click()
{
    guarded(this, [&] {
        numearh = ffile;
        bool withText = false;
        const PackageMembers members = openListing(
            numearh, workDir, Memo2, [&](const PackageMembers &m) { withText = appendTextMember(m, red1->doc()); });
        if (withText) {
            // fsz is what the zoom buttons count from, so it is set together with the size of the
            // text: the next zoom in gives 13.
            fsz = 12;
            setWholeFontSize(red1, fsz);
        }
        if (!members.audio.isEmpty())
            fmp3 = members.audio;
        if (isFile(fmp3))
            openTaskAudio(fmp3);
        if (members.audio.isEmpty())
            Panel11->hide();
    });
}

void TFOpenEndQuiz::PauseButtonClick()
{
    guarded(this, [&] { playFromBar(*m_player, TrackBar1, Timer1); });
}

void TFOpenEndQuiz::Timer1Timer()
{
    followPlayback(*m_player, TrackBar1, Timer1);
}

void TFOpenEndQuiz::SpeedButton1Click()
{
    stopPlayback(*m_player, Timer1);
}

void TFOpenEndQuiz::SpeedButton2Click()
{
    m_player->stepBy(-3000);
}

void TFOpenEndQuiz::zoomTask()
{
    setWholeFontSize(red1, fsz);
}

void TFOpenEndQuiz::SpeedButton3Click()
{
    ++fsz;
    zoomTask();
}

void TFOpenEndQuiz::SpeedButton4Click()
{
    // A size below 1 cannot be drawn; the text stays at the smallest one.
    fsz = std::max(1, fsz - 1);
    zoomTask();
}

void TFOpenEndQuiz::RecButtonClick()
{
    guarded(this, [&] {
        const QString recording = recordingFile(answerDir.path());
        QFile::remove(recording);
        // Cleared before the start is tried: the old file was to be removed above, and
        // saveAnswer() refuses to save while m_hasRecording is set and the file is absent.
        m_hasRecording = false;
        m_newRecording = false;
        newPlayer(QString(), {});
        Mic = media::makeAudioRecorder();
        // Both signals are connected before start() so that one sent early is not lost.
        connect(Mic.get(), &media::AudioRecorder::finished, this, [this](const QString &file) { recordingFinished(file); });
        connect(Mic.get(), &media::AudioRecorder::failed, this, [this](const QString &message) {
            setCircle(Circle1, kIdle);
            Button2->setEnabled(true);
            showMessage(this, QStringLiteral("Înregistrarea nu a reușit: ") + message);
        });
        if (!Mic->start(recording)) {
            if (Mic->errorString() == QLatin1String(media::kNoInputDevice))
                showMessage(this, QStringLiteral("Audio capturing device not available"));
            else
                showMessage(this, QStringLiteral("Înregistrarea nu a putut începe: ") + Mic->errorString());
            return;
        }
        RecButton->setEnabled(false);
        StopButton->setEnabled(true);
        // A load would empty the folder the recording goes to: it waits until the
        // recorder has finished.
        Button2->setEnabled(false);
        setCircle(Circle1, kRecording);
    });
}

void TFOpenEndQuiz::StopButtonClick()
{
    if (!Mic || !Mic->isRecording())
        return;
    StopButton->setEnabled(false);
    RecButton->setEnabled(true);
    // The flags and the player are not set here but in recordingFinished(), which the recorder's
    // finished signal runs.
    Mic->stop();
}

void TFOpenEndQuiz::recordingFinished(const QString &file)
{
    // m_hasRecording says that the folder should hold a recording, m_newRecording that it is not
    // in a saved package yet.
    m_hasRecording = true;
    m_newRecording = true;
    Button2->setEnabled(true);
    newPlayer(file, [this](qint64 ms) { kit::setBarDuration(TrackBar2, ms); });
    if (holdsMedia(m_player.get()))
        setCircle(Circle1, kIdle);
}

void TFOpenEndQuiz::Button3Click()
{
    guarded(this, [&] {
        if (holdsMedia(m_player.get()))
            playFromBar(*m_player, TrackBar2, Timer2);
    });
}

void TFOpenEndQuiz::Timer2Timer()
{
    followPlayback(*m_player, TrackBar2, Timer2);
}

void TFOpenEndQuiz::Button4Click()
{
    stopPlayback(*m_player, Timer2);
}

QString TFOpenEndQuiz::answerFolder() const
{
    const AppContext &ctx = appContext();
    if (!ctx.nsdir.trimmed().isEmpty())
        return ctx.nsdir;
    // No student folder (the teacher): the answers go to the teacher's own temporary folder.
    const QString teacher = folderPath(Folder::TempP);
    if (teacher.isEmpty())
        throw UserError(QStringLiteral("Nu există un folder în care să fie păstrat răspunsul."));
    QDir().mkpath(teacher);
    return teacher;
}

QString TFOpenEndQuiz::answerTaskName() const
{
    // The margin opener leaves the design text: the name then comes from the task file.
    const QString file = Label3->text() == QLatin1String("Label3") ? QFileInfo(ffile).fileName() : Label3->text();
    return taskName(file);
}

void TFOpenEndQuiz::Button1Click()
{
    guarded(this, [&] { saveAnswer(); });
}

// Packs the answer and returns true only when the package is there afterwards. Errors thrown on
// the way pass through to the callers, which run this inside guarded(); markAnswerSaved() is then
// not reached.
bool TFOpenEndQuiz::saveAnswer()
{
    const QString folder = answerDir.path();
    // answerPackingList() leaves out a missing file without a word, so a recording that has
    // vanished has to be caught here or the answer would be saved without it.
    if (m_hasRecording && !isFile(recordingFile(folder))) {
        showMessage(this, QStringLiteral("Înregistrarea răspunsului (%1) nu mai există în folderul de lucru, "
                                         "așa că răspunsul nu a fost salvat. Înregistrați din nou răspunsul "
                                         "(StartRec), apoi salvați.")
                              .arg(kRecordingName));
        return false;
    }
    numearh = answerTaskName();
    NumeArhS = answerPackagePath(answerFolder(), numearh);
    Memo1->clear();
    // Replaces the player so that it does not hold the recording open while it is packed. With no
    // audio loaded any more, Play stays disabled until openTaskAudio() enables it.
    newPlayer(QString(), {});
    PauseButton->setEnabled(false);
    Memo1->setPlainText(writeAnswerPackage(red2->doc(), folder, NumeArhS).join(QLatin1Char('\n')));
    const bool saved = QFileInfo::exists(NumeArhS);
    showMessage(this, saved ? QStringLiteral("Fișierele au fost arhivate!") : QStringLiteral("Sunt nprobleme!"));
    if (saved)
        markAnswerSaved();
    return saved;
}

QByteArray TFOpenEndQuiz::answerText()
{
    // An empty document gives no bytes instead of an RTF shell, so an untouched editor equals an
    // m_savedAnswer that is still empty.
    return red2->constDoc().isEmpty() ? QByteArray() : red2->SaveToBytes();
}

void TFOpenEndQuiz::markAnswerSaved()
{
    m_savedAnswer = answerText();
    m_newRecording = false;
}

bool TFOpenEndQuiz::answerUnsaved()
{
    // Comparing the RTF itself means that text changed and then changed back counts as saved,
    // while a change of formatting alone counts as unsaved.
    return m_newRecording || answerText() != m_savedAnswer;
}

bool TFOpenEndQuiz::mayReplaceAnswer()
{
    if (!answerUnsaved())
        return true;
    switch (kit::askSaveChanges(this, windowTitle(),
                                QStringLiteral("Răspunsul are modificări nesalvate (text sau înregistrare).\n"
                                               "Le salvați înainte ca răspunsul salvat să fie încărcat?"))) {
    // A save that did not succeed returns false and so keeps the current answer, just as Cancel
    // does.
    case kit::SaveAnswer::Save: return saveAnswer();
    case kit::SaveAnswer::Discard: return true;
    case kit::SaveAnswer::Cancel: break;
    }
    return false;
}

void TFOpenEndQuiz::Button2Click()
{
    guarded(this, [&] {
        const QString folder = answerFolder();
        setWindowTitle(folder);
        numearh = answerTaskName();
        const QString package = answerPackagePath(folder, numearh);
        Label4->setText(package);
        if (!QFileInfo(package).isFile()) {
            showMessage(this, QStringLiteral("Test ne rezolvat!!"));
            return;
        }
        // Asked only once a saved answer is known to exist. Choosing to save writes to this same
        // package path, so what is loaded next is then the answer just saved.
        if (!mayReplaceAnswer())
            return;
        // The saved answer is read once in full before it replaces the answer's folder
        // and text: one that cannot be read changes neither.
        bool withText = false;
        const PackageMembers members = openListing(package, answerDir, Memo5, [&](const PackageMembers &m) {
            RichQuizDocument trial;
            withText = appendTextMember(m, trial);
        });
        // The folder now holds the package's content, so the flag is taken from the disk; being
        // packed already, that recording is not new.
        m_hasRecording = isFile(recordingFile(answerDir.path()));
        m_newRecording = false;
        // The saved answer takes the editor's place: what the editor held was saved
        // or let go, and added to it the answer would show twice.
        red2->Clear();
        // The second reading goes into the real editor; withText skips it when the trial found no
        // text member.
        if (withText && appendTextMember(members, red2->doc())) {
            fsz = 12;
            setWholeFontSize(red2, 12);
        }
        // Has to follow the change of font size, which alters the RTF: a copy taken earlier would
        // differ from the editor's text, and the answer just loaded would count as unsaved.
        markAnswerSaved();
        if (isFile(members.audio)) {
            Button8->setEnabled(true);
            kit::setTextColour(Button8, kit::kCheckGreen);
            // Makes a new player, so the connection below has to come after it; the durations then
            // go to both bars.
            openTaskAudio(members.audio);
            // The answer row's bar follows the same recording when "Play" plays it.
            connect(m_player.get(), &media::Playback::durationChanged, this,
                    [this](qint64 ms) { kit::setBarDuration(TrackBar2, ms); });
        } else {
            Panel11->hide();
        }
    });
}

void TFOpenEndQuiz::Image2Click()
{
    guarded(this, [&] {
        kit::openCharacterMap(this);
        const QString editor = resolveCase(appPath(QStringLiteral("\\DUVuzi\\DUVuzi\\RsZT_E\\ExeS\\Editor.exe")));
        if (QFileInfo(editor).isExecutable())
            launcher().startProgram(editor, {});
    });
}

void TFOpenEndQuiz::Image1Click()
{
    guarded(this, [&] { kit::openFormulaEditor(this, kit::formulaEditorProgram()); });
}

void TFOpenEndQuiz::closeEvent(QCloseEvent *e)
{
    // The ticks end before the player is stopped. Mic can still be null when nothing was recorded,
    // hence the test before asking it.
    Timer1->stop();
    Timer2->stop();
    m_player->stop();
    if (Mic && Mic->isRecording())
        Mic->stop();
    QWidget::closeEvent(e);
}
