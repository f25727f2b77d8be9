/*
 * Edits an open-ended task: a rich text with an optional audio file, loaded from and written to
 * one package. The path in fmp3 decides whether there is audio, and it outlives the playback
 * object, which is replaced whenever audio is opened or released. Loading fills the editor and may
 * change fmp3; saving first releases the audio and then hands the document and fmp3 to the package
 * writer. The timer handler reads the current playback, so the timer is stopped before each
 * replacement.
 */
#include "quizzes/text/openend/openendcreator.h"

#include "quizzes/text/openend/openendformat.h"
#include "quizzes/text/openend/openendwidgets.h"
#include "shared/kit/positionbar.h"
#include "shared/kit/filesteps.h"
#include "shared/kit/windowkit.h"
#include "shared/media/playback.h"
#include "shared/richedit/richeditor.h"
#include "shared/rtf/rtf.h"
#include "shared/ui/dialogs.h"
#include "shared/ui/messages.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QTimer>

#include <exception>

using namespace zant;
using namespace zant::openend;

QPointer<TFOpenEndQuizCreator> FOpenEndQuizCreator;

namespace {
// This is also the test for "has audio": a remembered path whose file has since vanished counts as
// none.
bool isFile(const QString &path)
{
    return !path.trimmed().isEmpty() && QFileInfo(path).isFile();
}
} // namespace

TFOpenEndQuizCreator::TFOpenEndQuizCreator(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FOpenEndQuizCreator"));
    setWindowTitle(QStringLiteral("Eseu Test Creator"));
    resize(1216, 736);
    buildForm();
    // Set from the start because the button handlers and closeEvent use m_player without testing
    // it.
    m_player = media::makePlayback();
}

TFOpenEndQuizCreator::~TFOpenEndQuizCreator() = default;

void TFOpenEndQuizCreator::pathBoxDoubleClicked(QObject *)
{
    guarded(this, [&] {
        // Only this route sets the name saveAs proposes; a package opened through Button7Click
        // leaves it unchanged.
        m_saveName = Edit1->text();
        anumearh = Edit1->text();
        Load();
    });
}

std::optional<kit::QuizCreator::SavedForm> TFOpenEndQuizCreator::savedForm()
{
    try {
        return taskPackageForm(red1->constDoc(), fmp3);
    } catch (const std::exception &) {
        // A form that cannot be built does not raise an error for the caller; it gets one with a
        // single, empty task-text entry.
        return SavedForm{{kTaskTextName, QByteArray()}};
    }
}

void TFOpenEndQuizCreator::Button7Click()
{
    guarded(this, [&] {
        const QString chosen =
            askOpenFileName(this, {FileDialogKind::Open, QString(), QDir::currentPath(), QString(), kTaskFilter});
        if (chosen.isEmpty())
            return;
        anumearh = chosen;
        Load();
    });
}

void TFOpenEndQuizCreator::Load()
{
    // The audio of the package loaded before lies in the folder the new package replaces.
    const QString replaced = workDir.path();
    const PackageMembers members =
        openListing(anumearh, workDir, Memo2, [&](const PackageMembers &m) { appendTextMember(m, red1->doc()); });
    // Three cases: the package's own audio wins; without one, a path inside the replaced folder is
    // cleared; audio picked from elsewhere is kept.
    if (!members.audio.isEmpty())
        fmp3 = members.audio;
    else if (fmp3.startsWith(replaced))
        fmp3.clear();
    if (isFile(fmp3))
        openAudio(fmp3);
}

void TFOpenEndQuizCreator::openAudio(const QString &file)
{
    PauseButton->setEnabled(true);
    Timer1->stop();
    m_player = media::makePlayback();
    // Connected before setSource, so a duration reported as soon as the source is set is not
    // missed.
    connect(m_player.get(), &media::Playback::durationChanged, this, [this](qint64 ms) {
        Label1->setText(durationText(ms));
        kit::setBarDuration(TrackBar1, ms);
        // The slider runs in whole percent and the player in fractions: 80 is set as 0.8 and comes
        // back as 80. Rounding keeps a float just under a whole percent from dropping by one.
        VolumeTrack->setValue(qRound(mediaplayer()->volume() * 100.0f));
    });
    m_player->setVolume(float(VolumeTrack->value()) / 100.0f);
    m_player->setSource(file);
    TrackBar1->setValue(0);
}

void TFOpenEndQuizCreator::releaseAudio()
{
    Timer1->stop();
    // A fresh playback without a source takes the old one's place instead of null, so the handlers
    // can still use m_player. fmp3 is left alone, as saving needs it afterwards.
    m_player = media::makePlayback();
    PauseButton->setEnabled(false);
}

void TFOpenEndQuizCreator::Button5Click()
{
    guarded(this, [&] {
        const QString chosen = askOpenFileName(
            this, {FileDialogKind::Open, QString(), ApInDir, QString(), QStringLiteral("Text files (*.rtf)|*.RTF")});
        if (chosen.isEmpty())
            return;
        // An incomplete read is reported but not undone: whatever was appended to the document
        // stays.
        const RtfReadResult r = appendRtfFile(chosen, red1->doc());
        if (!r.complete)
            showMessage(this, QStringLiteral("Documentul RTF nu a putut fi preluat întreg: ") + r.problem);
    });
}

void TFOpenEndQuizCreator::Button8Click()
{
    guarded(this, [&] {
        // Playback ends before the dialog opens. Cancelling keeps fmp3, so the same audio is
        // opened again below, from the start.
        releaseAudio();
        Memo1->clear();
        const QString chosen = askOpenFileName(this, {FileDialogKind::Open, QString(), ApInDir, QString(), audioFileFilter()});
        if (!chosen.isEmpty())
            fmp3 = chosen;
        if (isFile(fmp3))
            openAudio(fmp3);
    });
}

void TFOpenEndQuizCreator::PauseButtonClick()
{
    guarded(this, [&] { playFromBar(*m_player, TrackBar1, Timer1); });
}

void TFOpenEndQuizCreator::Timer1Timer()
{
    Label2->setText(secondsText(m_player->position()));
    followPlayback(*m_player, TrackBar1, Timer1);
}

void TFOpenEndQuizCreator::Button2Click()
{
    stopPlayback(*m_player, Timer1);
}

void TFOpenEndQuizCreator::Button1Click()
{
    m_player->stepBy(-3000);
}

void TFOpenEndQuizCreator::saveAs()
{
    // Decided once, before the audio is released, so that the success and failure messages speak
    // of the same case.
    const bool withAudio = isFile(fmp3);
    const QString chosen =
        kit::askSaveAs(this, ApInDir, m_saveName, kTaskFilter, kTaskExt, QStringLiteral("Testul nu a fost salvat."));
    if (chosen.isEmpty())
        return;
    anumearh = chosen;
    // Comes after the cancel test, so backing out of the dialog leaves the audio ready to play.
    releaseAudio();
    try {
        Memo1->setPlainText(writeTaskPackage(red1->doc(), fmp3, anumearh).join(QLatin1Char('\n')));
    } catch (const AppError &e) {
        // AppError is answered here to word the message by case; other exceptions pass on to the
        // guarded call around saveAs.
        showMessage(this, (withAudio ? QStringLiteral("Sunt Probleme!!") : QStringLiteral("Probleme!!")) +
                              QLatin1Char('\n') + e.message());
        return;
    }
    showMessage(this, withAudio ? QStringLiteral("Fișierele au fost arhivate!") : QStringLiteral("Fișierul a fost arhivat!"));
}

void TFOpenEndQuizCreator::Button6Click()
{
    guarded(this, [&] { saveAs(); });
}

void TFOpenEndQuizCreator::Button10Click()
{
    guarded(this, [&] {
        // With audio the teacher confirms the place in the dialog (it proposes the path
        // box's package); a creator opened empty has no path to write back to.
        if (isFile(fmp3) || Edit1->text().trimmed().isEmpty()) {
            saveAs();
            return;
        }
        // Reached only when fmp3 names no existing file and the path box is filled, so the package
        // is written straight back without asking.
        anumearh = taskPackagePath(Edit1->text());
        releaseAudio();
        try {
            Memo1->setPlainText(writeTaskPackage(red1->doc(), fmp3, anumearh).join(QLatin1Char('\n')));
        } catch (const AppError &e) {
            showMessage(this, QStringLiteral("Probleme!!\n") + e.message());
            return;
        }
        showMessage(this, QStringLiteral("Resursa a fost actualizată!"));
    });
}

void TFOpenEndQuizCreator::Button9Click()
{
    kit::openGuide(this, QStringLiteral("Eseu_Creator.pdf"));
}

void TFOpenEndQuizCreator::closeEvent(QCloseEvent *e)
{
    // Closing a Qt window normally just hides it, so without these two calls the sound could play
    // on with no window in sight.
    Timer1->stop();
    m_player->stop();
    QWidget::closeEvent(e);
}
