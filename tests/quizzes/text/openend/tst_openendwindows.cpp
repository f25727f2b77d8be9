// The open-ended task creator and player driven through their widgets, with a fake
// playback and a fake recorder (no sound device needed), opened through the kind
// registry as the openers open them.
#include "quizzes/text/openend/openendformat.h"
#include "quizzes/text/openend/openendwidgets.h"
#include "quizzes/text/openend/openendplayer.h"
#include "quizzes/text/openend/openendcreator.h"
#include "shared/archive/packedarchive.h"
#include "shared/archive/workfolder.h"
#include "shared/core/appcontext.h"
#include "shared/kit/kindregistry.h"
#include "shared/kit/quizkit.h"
#include "shared/kit/unsavedwork.h"
#include "shared/media/fakes.h"
#include "shared/mathinput/mathfieldview.h"
#include "shared/media/wav.h"
#include "shared/richdoc/richelements.h"
#include "shared/richedit/richeditor.h"
#include "tests/shared/mathinput/mathfieldtest.h"
#include "tests/quizzes/text/common/savedform.h"
#include "tests/support/testsupport.h"

#include <QApplication>
#include <QDir>
#include <QTabWidget>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>

#include <climits>

// Checks that tasks and answers survive the round trip through their packages (.oeqz for a task,
// .oeqs for a pupil's answer) and that a failed save or load leaves both the files and the
// window's content as they were. A test sets up a workspace, then the fakes, then the registry,
// and Scene bundles these with a finished task. Input is queued before the click that uses it:
// file names in ws.dialogAnswers, the sound to be recorded in Fakes::voice. Results are read from
// ws.messages, from the widgets and from the package bytes through members(). The two tests on
// real sound leave the fakes out, and skip themselves where the machine cannot serve them.
void zantRegisterOpenEnd(zant::kit::KindRegistry &r);

using namespace zant;
using namespace zant::openend;
using zant::test::findControl;

namespace {

// Installs the fake playback and recorder for a test and keeps every instance made.
struct Fakes {
    // QPointer, because the windows own the playbacks through unique_ptr: an entry turns null when
    // its window lets the object go, instead of dangling.
    std::vector<QPointer<media::FakePlayback>> players;
    std::vector<QPointer<media::FakeAudioRecorder>> recorders;
    // Copied into a recorder when it is made, like `voice`, so a test sets both before the click
    // on RecButton; a recorder that already exists does not see a later change.
    bool device = true;
    QByteArray voice = QByteArray("RIFF first answer");

    // Both makers capture `this`, so the object must stay where it was built and outlive the
    // windows that ask for a playback or a recorder.
    Fakes()
    {
        media::setPlaybackMaker([this] {
            auto p = std::make_unique<media::FakePlayback>();
            // The raw pointer is noted before the move, since `p` is empty once ownership has
            // passed to the returned base pointer.
            players.emplace_back(p.get());
            return std::unique_ptr<media::Playback>(std::move(p));
        });
        media::setAudioRecorderMaker([this] {
            auto r = std::make_unique<media::FakeAudioRecorder>();
            r->deviceAvailable = device;
            r->content = voice;
            recorders.emplace_back(r.get());
            return std::unique_ptr<media::AudioRecorder>(std::move(r));
        });
    }
    // Empty makers take the lambdas out again; left installed, they would write into the vectors
    // of a destroyed Fakes when the next test opens a window.
    ~Fakes()
    {
        media::setPlaybackMaker({});
        media::setAudioRecorderMaker({});
    }
    // The newest playback made, so opening another window changes what this returns. A test with
    // two windows must fetch the first window's playback before it opens the second. The vector
    // must not be empty.
    media::FakePlayback *player() const { return players.back(); }
    media::FakeAudioRecorder *recorder() const { return recorders.back(); }
};

// A short name for the shared helper, which takes the window and the button's object name.
const auto click = zant::test::clickButton;

// Finds the control by its object name, as the helpers below do; the names are those the windows
// give their widgets.
QSlider *slider(QWidget *w, const char *name)
{
    return findControl<QSlider>(w, QString::fromLatin1(name));
}

QString labelText(QWidget *w, const char *name)
{
    return findControl<QLabel>(w, QString::fromLatin1(name))->text();
}

// Looks the control up as a plain QWidget, so one helper serves buttons and other controls alike.
// A control inside a disabled parent counts as disabled too.
bool enabled(QWidget *w, const char *name)
{
    return findControl<QWidget>(w, QString::fromLatin1(name))->isEnabled();
}

// The members of a package, by name, with their bytes.
QMap<QString, QByteArray> members(const QString &package)
{
    // The package is unpacked into its own temporary folder object, which stays in scope until the
    // bytes have been read. The map is keyed by bare file name, so folders are dropped, two
    // members of one name would leave a single entry, and keys() comes out sorted whatever the
    // order in the package.
    QStringList listing;
    PackageFolder work;
    unpackPackage(package, work, listing);
    QMap<QString, QByteArray> out;
    for (const QString &p : listing)
        out.insert(QFileInfo(p).fileName(), test::readBytes(p));
    return out;
}

// Types at the end of the editor's text.
void typeAtEnd(RichEditor *e, const QString &text)
{
    e->setFocus();
    // Ctrl+End moves the caret first, because typing goes in where the caret stands, and that need
    // not be the end in a text that was just loaded.
    QTest::keyClick(e, Qt::Key_End, Qt::ControlModifier);
    test::typeText(e, text);
}

// Opens the windows through the kind registry under `main`. The casts give null when the registry
// returns no window or one of another class, which is why some tests verify the pointer before
// using it.
struct Registry {
    kit::KindRegistry r;
    QWidget main;
    Registry() { zantRegisterOpenEnd(r); }
    TFOpenEndQuizCreator *creatorFromMenu()
    {
        // A creator opened this way has no package yet, so its first "Save ZANT" has to ask for a
        // name.
        return qobject_cast<TFOpenEndQuizCreator *>(r.openWindow(QStringLiteral("MenuItem13"), &main));
    }
    TFOpenEndQuizCreator *creatorOn(const QString &path)
    {
        return qobject_cast<TFOpenEndQuizCreator *>(r.openCreator(QStringLiteral(".oeqz"), path, &main, &main));
    }
    TFOpenEndQuiz *player(const QString &path, bool fromMargin = false)
    {
        // `fromMargin` says that the task was opened from the page's margin; it changes the labels
        // and panels shown, which playerOpenedFromPage checks.
        return qobject_cast<TFOpenEndQuiz *>(r.openPlayer(QStringLiteral(".oeqz"), path, &main, fromMargin, &main));
    }
};

const QString kTask = QStringLiteral("Descrieți o zi de iarnă în Brașov.");

// A task package made through the creator: typed text, optionally a chosen audio file
// (a short tone, at `audio` in the workspace).
QString makeTask(test::Workspace &ws, Registry &reg, const QString &name, bool withAudio,
                 const QString &audio = QStringLiteral("lectie.mp3"))
{
    TFOpenEndQuizCreator *c = reg.creatorFromMenu();
    test::typeText(c->red1, kTask);
    if (withAudio) {
        // `audio` may name a subfolder, as "audio/temp.mp3" does, so the folder is made before the
        // file is written.
        QDir().mkpath(QFileInfo(ws.path(audio)).path());
        test::touch(ws.path(audio), media::toneWav(300));
        // The answer is queued before the click, because the file dialog is answered while the
        // click is still being handled.
        ws.dialogAnswers.push_back(ws.path(audio));
        click(c, "Button8");
    }
    ws.dialogAnswers.push_back(ws.path(name));
    click(c, "Button6");
    // The creator is closed so that it no longer holds the package; a later creatorOn() for the
    // same path would otherwise bring this window forward instead of opening the file.
    c->close();
    return taskPackagePath(ws.path(name));
}

// A workspace with the fakes and the registry, and a task made in the creator.
struct Scene {
    test::Workspace ws;
    Fakes fakes;
    Registry reg;
    QString path;
    // The task is made before the switch to the student edition, since making it is the teacher's
    // part; `student` then decides which edition the player opens in.
    Scene(bool withAudio, bool student) : path(makeTask(ws, reg, QStringLiteral("Eseu1.oeqz"), withAudio))
    {
        if (student)
            ws.setStudent();
    }
};

// Saves the answer "Răspunsul meu." (with a recording of `voice` when one is given) in a
// window of the scene's task, then opens the task in a new window.
TFOpenEndQuiz *newWindowAfterSavedAnswer(Scene &scene, const QByteArray &voice = QByteArray())
{
    // This first window stays open, so the caller works with a second window on the same task. The
    // returned window does not show the saved answer until Button2 loads it: its answer field
    // starts empty.
    TFOpenEndQuiz *p = scene.reg.player(scene.path);
    test::typeText(p->red2, QStringLiteral("Răspunsul meu."));
    if (!voice.isEmpty()) {
        // Set before RecButton, when the recorder is made. The value stays in scene.fakes
        // afterwards, so a test that records again sets it anew if it needs other bytes.
        scene.fakes.voice = voice;
        click(p, "RecButton");
        click(p, "StopButton");
    }
    click(p, "Button1");
    return scene.reg.player(scene.path);
}

} // namespace

// Qt Test runs the private slots in the order declared here, and calls a slot named like a test
// plus "_data" first to get that test's rows. The tests share no members; each builds its own
// workspace, so one can be run alone by name.
class tst_OpenEndWindows : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void creatorSaveWritesItsForm();
    void creatorFormFollowsTheWork_data();
    void creatorFormFollowsTheWork();
    void creatorBuildsSavesAndReopens_data();
    void creatorBuildsSavesAndReopens();
    void creatorSaveZantWithoutAudioWritesBack();
    void creatorSaveZantWithAudioAsksWithThePath();
    void creatorSaveZantFromMenuNeverWritesBareExtension();
    void creatorFailuresKeepOldPackageAndWork();
    void creatorFailedSaveKeepsTheWorkUnsaved_data();
    void creatorFailedSaveKeepsTheWorkUnsaved();
    void creatorDamagedPackageChangesNothing();
    void creatorSaveWithTheRecordingGoneSaysSo_data();
    void creatorSaveWithTheRecordingGoneSaysSo();
    void creatorPlaybackAndPositionLabel();
    void creatorHelpAndRtfImport();
    void playerOpenedFromPage_data();
    void playerOpenedFromPage();
    void playerTaskAudioBar();
    void playerRecordsSavesAndReloads();
    void playerLoadOverTypingAsksFirst_data();
    void playerLoadOverTypingAsksFirst();
    void playerLoadShowsTheAnswerOnce_data();
    void playerLoadShowsTheAnswerOnce();
    void playerDamagedAnswerChangesNothing_data();
    void playerDamagedAnswerChangesNothing();
    void playerLoadOverANewRecordingAsksFirst_data();
    void playerLoadOverANewRecordingAsksFirst();
    void playerCloseAsksForTheAnswer_data();
    void playerCloseAsksForTheAnswer();
    void playerRecordingTwiceKeepsTheSecond();
    void playerRecordingSurvivesOtherWindows();
    void playerTaskAudioNamedAsRecordingStaysTheTasks();
    void playerWithoutInputDevice();
    void playerAnswerMissingOrWithoutRecording();
    void playerSaveFailureSaysSo();
    void playerAnswerNameFromMarginAndTeacherFolder();
    void playerZoomAndLinks();
    void longRecordingFitsTheBars();
    void outsidePrograms();
    void formulaTab_data();
    void formulaTab();
    void realRecordingWhereADeviceExists();
    void realPlaybackOfAnAttachedFile();
    void grabs();
    void demoSample();
};

void tst_OpenEndWindows::creatorBuildsSavesAndReopens_data()
{
    QTest::addColumn<bool>("withAudio");
    QTest::addRow("text only") << false;
    QTest::addRow("text and audio") << true;
}

void tst_OpenEndWindows::creatorBuildsSavesAndReopens()
{
    QFETCH(bool, withAudio);
    test::Workspace ws;
    Fakes fakes;
    Registry reg;
    TFOpenEndQuizCreator *c = reg.creatorFromMenu();
    QVERIFY(c);
    QCOMPARE(c->windowTitle(), QStringLiteral("Eseu Test Creator"));
    QVERIFY(!c->Edit1->isVisible());
    test::typeText(c->red1, kTask);
    // A tone of another length than the one makeTask uses, kept in a variable so that the packed
    // member can be compared with it byte for byte.
    const QByteArray sound = media::toneWav(200);
    if (withAudio) {
        test::touch(ws.path("lectie.mp3"), sound);
        ws.dialogAnswers.push_back(ws.path("lectie.mp3"));
        click(c, "Button8");
        // Choosing the audio loads it into the playback at once, before anything is saved.
        QCOMPARE(fakes.player()->source(), ws.path("lectie.mp3"));
        QVERIFY(enabled(c, "PauseButton"));
        // Plays the part of the media backend reporting the length. The slider counts milliseconds
        // and the label whole seconds, so 65400 gives a maximum of 65400 and the text "65s".
        fakes.player()->loaded(65400);
        QCOMPARE(labelText(c, "Label1"), QStringLiteral("65s"));
        QCOMPARE(slider(c, "TrackBar1")->maximum(), 65400);
    }
    // Given without an extension on purpose: the creator adds ".oeqz", as the value of anumearh
    // below shows.
    ws.dialogAnswers.push_back(ws.path("Eseu1"));
    click(c, "Button6");
    // The message is in the plural when audio was packed beside the text and in the singular for
    // the text alone.
    QCOMPARE(ws.messages.last(), withAudio ? QStringLiteral("Fișierele au fost arhivate!")
                                           : QStringLiteral("Fișierul a fost arhivat!"));
    QCOMPARE(c->anumearh, ws.path("Eseu1.oeqz"));
    // A save switches "Play" off even when audio is attached, so the button's state does not tell
    // whether the task has audio.
    QVERIFY(!enabled(c, "PauseButton"));
    // The text is exported to "test.rte" in the workspace before it is packed, and the file stays
    // there after the save. creatorFailuresKeepOldPackageAndWork blocks this very path to make the
    // export fail.
    QVERIFY(QFileInfo::exists(ws.path("test.rte")));
    const QMap<QString, QByteArray> m = members(ws.path("Eseu1.oeqz"));
    QCOMPARE(m.keys(), withAudio ? QStringList({"lectie.mp3", "test.rte"}) : QStringList{"test.rte"});
    if (withAudio)
        QCOMPARE(m.value("lectie.mp3"), sound);

    // Saving twice packs the audio again although "Play" is off.
    if (withAudio) {
        ws.dialogAnswers.push_back(ws.path("Eseu2.oeqz"));
        click(c, "Button6");
        QCOMPARE(members(ws.path("Eseu2.oeqz")).keys(), QStringList({"lectie.mp3", "test.rte"}));
    }

    // Closed, so that the package opens in a new window (an open one that holds it
    // would come forward).
    QVERIFY(c->close());
    TFOpenEndQuizCreator *again = reg.creatorOn(ws.path("Eseu1.oeqz"));
    QVERIFY(again && again != c);
    QCOMPARE(again->Edit1->text(), ws.path("Eseu1.oeqz"));
    QCOMPARE(again->red1->GetAsText(), kTask);
    // Memo2 lists the unpacked members, one to a line: the text alone gives one line, text and
    // audio two.
    QCOMPARE(again->Memo2->toPlainText().split('\n').size(), withAudio ? 2 : 1);
    if (withAudio) {
        // After reopening, the audio is the unpacked copy in the window's own folder, no longer
        // the file first chosen. workDir.path() ends in a separator, so the name is simply
        // appended.
        QCOMPARE(again->fmp3, again->workDir.path() + "lectie.mp3");
        QVERIFY(enabled(again, "PauseButton"));
        QCOMPARE(fakes.player()->source(), again->workDir.path() + "lectie.mp3");
    } else {
        QVERIFY(!enabled(again, "PauseButton"));
    }
}

void tst_OpenEndWindows::creatorSaveZantWithoutAudioWritesBack()
{
    Scene scene(false, false);
    auto &[ws, fakes, reg, path] = scene;
    TFOpenEndQuizCreator *c = reg.creatorOn(path);
    typeAtEnd(c->red1, QStringLiteral(" Adăugat."));
    // makeTask has already filled the requests and messages, so both are cleared to leave only
    // what "Save ZANT" itself causes.
    ws.dialogRequests.clear();
    ws.clearMessages();
    click(c, "Button10");
    // With no audio in the task, "Save ZANT" writes to the package it was opened from and shows no
    // file dialog.
    QVERIFY(ws.dialogRequests.isEmpty());
    QCOMPARE(ws.messages, QStringList{QStringLiteral("Resursa a fost actualizată!")});
    TFOpenEndQuizCreator *again = reg.creatorOn(path);
    QCOMPARE(again->red1->GetAsText(), kTask + QStringLiteral(" Adăugat."));
}

void tst_OpenEndWindows::creatorSaveZantWithAudioAsksWithThePath()
{
    Scene scene(true, false);
    auto &[ws, fakes, reg, path] = scene;
    // The bytes are kept before the window opens, to show later that a cancelled save did not
    // touch the file.
    const QByteArray before = test::readBytes(path);
    TFOpenEndQuizCreator *c = reg.creatorOn(path);
    typeAtEnd(c->red1, QStringLiteral(" Nou."));
    ws.dialogRequests.clear();
    ws.clearMessages();
    ws.dialogAnswers.push_back(QString()); // cancelled
    click(c, "Button10");
    QCOMPARE(ws.dialogRequests.size(), 1);
    // With audio the save goes through the dialog, which is offered the package's own path, so
    // that accepting it overwrites the same file.
    QCOMPARE(ws.dialogRequests[0].fileName, path);
    QCOMPARE(ws.messages, QStringList{QStringLiteral("Testul nu a fost salvat.")});
    QCOMPARE(test::readBytes(path), before);
    QVERIFY(enabled(c, "PauseButton")); // a cancel keeps the audio attached
    QCOMPARE(c->red1->GetAsText(), kTask + QStringLiteral(" Nou."));

    ws.clearMessages();
    // The same path is now accepted: the package is written over itself and must still hold the
    // audio, which lives in the window's folder and not in the package being replaced.
    ws.dialogAnswers.push_back(path);
    click(c, "Button10");
    QCOMPARE(ws.messages, QStringList{QStringLiteral("Fișierele au fost arhivate!")});
    const QMap<QString, QByteArray> m = members(path);
    QCOMPARE(m.keys(), QStringList({"lectie.mp3", "test.rte"}));
}

void tst_OpenEndWindows::creatorSaveZantFromMenuNeverWritesBareExtension()
{
    test::Workspace ws;
    Fakes fakes;
    Registry reg;
    TFOpenEndQuizCreator *c = reg.creatorFromMenu();
    test::typeText(c->red1, kTask);
    // No answer is queued, and the dialog then counts as cancelled. The empty name must not get
    // the extension added, which would make a file called just ".oeqz".
    click(c, "Button10");
    QCOMPARE(ws.dialogRequests.size(), 1);
    QCOMPARE(ws.messages, QStringList{QStringLiteral("Testul nu a fost salvat.")});
    QVERIFY(!QFileInfo::exists(ws.path(".oeqz")));
    // The extension is matched by case: "Nou.OEQZ" does not count as ending in ".oeqz", so the
    // file becomes "Nou.OEQZ.oeqz".
    ws.dialogAnswers.push_back(ws.path("Nou.OEQZ"));
    click(c, "Button10");
    QVERIFY(QFileInfo::exists(ws.path("Nou.OEQZ.oeqz")));
}

void tst_OpenEndWindows::creatorFailuresKeepOldPackageAndWork()
{
    Scene scene(false, false);
    auto &[ws, fakes, reg, path] = scene;
    const QByteArray before = test::readBytes(path);
    TFOpenEndQuizCreator *c = reg.creatorOn(path);
    typeAtEnd(c->red1, QStringLiteral(" Schimbat."));
    // The text cannot be exported: a folder stands where "test.rte" goes.
    QFile::remove(ws.path("test.rte"));
    QDir().mkpath(ws.path("test.rte"));
    ws.clearMessages();
    click(c, "Button10");
    QCOMPARE(ws.messages.size(), 1);
    QVERIFY(ws.messages[0].startsWith(QStringLiteral("Probleme!!\n")));
    QCOMPARE(test::readBytes(path), before);
    // Cleared away so that the second failure has one cause only, the place the package is to be
    // written to.
    QDir(ws.path("test.rte")).removeRecursively();
    // A place that cannot be written.
    test::touch(ws.path("fisier"), "x");
    ws.clearMessages();
    ws.dialogAnswers.push_back(ws.path("fisier/Eseu1.oeqz"));
    click(c, "Button6");
    QCOMPARE(ws.messages.size(), 1);
    QVERIFY(ws.messages[0].startsWith(QStringLiteral("Probleme!!\n")));
    QCOMPARE(c->red1->GetAsText(), kTask + QStringLiteral(" Schimbat."));
}

// The creator writes the task's text before the package: a save whose package is
// read-only leaves the work unsaved, and the window stays open with it.
void tst_OpenEndWindows::creatorFailedSaveKeepsTheWorkUnsaved_data()
{
    QTest::addColumn<bool>("saveButton"); // "Save ZANT" first, else closing with "Save"
    QTest::newRow("Save ZANT") << true;
    QTest::newRow("closing with Save") << false;
}

void tst_OpenEndWindows::creatorFailedSaveKeepsTheWorkUnsaved()
{
    QFETCH(bool, saveButton);
    Scene scene(false, false);
    auto &[ws, fakes, reg, path] = scene;
    const QByteArray before = test::readBytes(path);
    // Without write permission on the package the text export still works and the step after it
    // fails, which is the case where the work could wrongly be taken for saved.
    QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    // A QPointer, because closing may delete the window; the test can then tell a window that is
    // gone from one that merely hid.
    QPointer<TFOpenEndQuizCreator> c = reg.creatorOn(path);
    typeAtEnd(c->red1, QStringLiteral(" Schimbat."));
    ws.clearMessages();
    // Answers the question asked on closing. In the first row the save has already failed and
    // Cancel keeps the window; in the second, Save is chosen in the question and the save it
    // starts fails. Either way there is one question and the close is refused.
    test::QuestionAnswerer answer(saveButton ? QMessageBox::Cancel : QMessageBox::Save);
    if (saveButton) {
        click(c, "Button10");
        QCOMPARE(ws.messages.size(), 1);
        QVERIFY(ws.messages[0].startsWith(QStringLiteral("Probleme!!\n")));
    }
    QVERIFY(!c->close());
    QCOMPARE(answer.asked.size(), 1);
    QVERIFY(c && c->isVisible());
    QVERIFY(kit::hasUnsavedWork(c));
    QCOMPARE(c->red1->GetAsText(), kTask + QStringLiteral(" Schimbat."));
    QCOMPARE(test::readBytes(path), before);
    // Write permission goes back before the workspace is cleared away, and Discard then lets the
    // window close with the text still unsaved.
    QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    answer.answer = QMessageBox::Discard;
    QVERIFY(c->close());
}

void tst_OpenEndWindows::creatorDamagedPackageChangesNothing()
{
    test::Workspace ws;
    Fakes fakes;
    Registry reg;
    test::touch(ws.path("rau.oeqz"), "this is not a package");
    TFOpenEndQuizCreator *c = reg.creatorFromMenu();
    test::typeText(c->red1, QStringLiteral("Ce aveam."));
    ws.dialogAnswers.push_back(ws.path("rau.oeqz"));
    // Opening another package over typed text asks first. Discard lets the load go ahead, so the
    // text that remains afterwards is kept because the package could not be read, not because the
    // load was called off.
    test::QuestionAnswerer answer(QMessageBox::Discard); // the typed text may go
    click(c, "Button7");
    QCOMPARE(answer.asked.size(), 1);
    // The single message reports the unreadable package. The old text is still shown, so the
    // editor is changed only after the package has been read.
    QCOMPARE(ws.messages.size(), 1);
    QCOMPARE(c->red1->GetAsText(), QStringLiteral("Ce aveam."));
    // The first request is the open dialog itself: it starts in the current folder and offers task
    // packages only.
    QCOMPARE(ws.dialogRequests[0].directory, QDir::currentPath());
    QCOMPARE(ws.dialogRequests[0].filter, QStringLiteral("Arhiva *.oeqz|*.oeqz"));
    // A cancelled open dialog changes nothing either.
    ws.clearMessages();
    // The queue of answers is empty again, so this second dialog is cancelled; a cancel must not
    // show an error message.
    click(c, "Button7");
    QVERIFY(ws.messages.isEmpty());
}

// The recording the task names is gone from the window's folder: neither save writes the
// task without it, each says why, and the work stays unsaved.
void tst_OpenEndWindows::creatorSaveWithTheRecordingGoneSaysSo_data()
{
    QTest::addColumn<QString>("button");
    QTest::addRow("Save ZANT") << "Button10";
    QTest::addRow("Save As") << "Button6";
}

void tst_OpenEndWindows::creatorSaveWithTheRecordingGoneSaysSo()
{
    QFETCH(QString, button);
    Scene scene(true, false);
    auto &[ws, fakes, reg, path] = scene;
    const QByteArray before = test::readBytes(path);
    TFOpenEndQuizCreator *c = reg.creatorOn(path);
    QVERIFY(QFileInfo(c->fmp3).isFile());
    // Checked before the file is removed, so that the unsaved state found at the end is known to
    // come from the failed save and not from opening the task.
    QVERIFY(!kit::hasUnsavedWork(c));
    // fmp3 is the unpacked copy in the window's folder. The package still has its recording, and
    // the byte comparison below shows that neither save replaced it with a task holding the text
    // alone.
    QVERIFY(QFile::remove(c->fmp3));
    ws.clearMessages();
    // Both buttons may ask for a file name for a task with audio, so the same answer serves both
    // rows.
    ws.dialogAnswers.push_back(path);
    click(c, qPrintable(button));
    QCOMPARE(ws.messages.size(), 1);
    QVERIFY2(ws.messages[0].startsWith(QStringLiteral("Probleme!!\nÎnregistrarea testului nu poate fi citită")),
             qPrintable(ws.messages[0]));
    QCOMPARE(test::readBytes(path), before);
    QVERIFY(kit::hasUnsavedWork(c));
    // An answer that the failed save did not use must not be left for a later dialog.
    ws.dialogAnswers.clear();
    test::QuestionAnswerer answer(QMessageBox::Discard);
    QVERIFY(c->close());
}

void tst_OpenEndWindows::creatorPlaybackAndPositionLabel()
{
    test::Workspace ws;
    Fakes fakes;
    Registry reg;
    TFOpenEndQuizCreator *c = reg.creatorFromMenu();
    test::touch(ws.path("a.mp3"), media::toneWav(100));
    ws.dialogAnswers.push_back(ws.path("a.mp3"));
    click(c, "Button8");
    media::FakePlayback *p = fakes.player();
    p->loaded(10000);
    // Moved before playing starts, the slider sets the place to play from: 2500 ms shows as "2.5",
    // and PauseButton then starts at 2500.
    slider(c, "TrackBar1")->setValue(2500);
    QCOMPARE(labelText(c, "Label2"), QStringLiteral("2.5"));
    click(c, "PauseButton");
    QVERIFY(p->isPlaying());
    QCOMPARE(p->position(), 2500);
    QVERIFY(c->Timer1->isActive());
    // tick() sets the fake's position, and calling the timer's handler directly replaces waiting
    // for the real timer. The label shows thousandths of a second as they are: 4123 ms gives
    // "4.123".
    p->tick(4123);
    c->Timer1Timer();
    QCOMPARE(labelText(c, "Label2"), QStringLiteral("4.123"));
    QCOMPARE(slider(c, "TrackBar1")->value(), 4123);
    click(c, "Button1"); // <3s
    // Three seconds back from 4123 ms: 4123 - 3000 = 1123.
    QCOMPARE(p->position(), 1123);
    slider(c, "VolumeTrack")->setValue(40);
    // The volume slider counts in percent and the playback takes a fraction, so 40 becomes 0.4.
    QCOMPARE(p->volume(), 0.4f);
    // The position now equals the length given to loaded(). The handler takes that as the end: it
    // stops the timer and sets the slider back to 0, so the next play begins at the start.
    p->tick(10000);
    c->Timer1Timer();
    QVERIFY(!c->Timer1->isActive());
    QCOMPARE(slider(c, "TrackBar1")->value(), 0);
    // Starts playing again, so that Button2 has something to stop.
    click(c, "PauseButton");
    click(c, "Button2");
    QVERIFY(!p->isPlaying());
    QVERIFY(!c->Timer1->isActive());
    // A cancelled audio dialog keeps the audio chosen before.
    click(c, "Button8");
    QCOMPARE(c->fmp3, ws.path("a.mp3"));
    QCOMPARE(fakes.player()->source(), ws.path("a.mp3"));
}

void tst_OpenEndWindows::creatorHelpAndRtfImport()
{
    test::Workspace ws;
    Fakes fakes;
    Registry reg;
    TFOpenEndQuizCreator *c = reg.creatorFromMenu();
    click(c, "Button9");
    // While the guide's file is missing, the button shows a message and launches nothing; once the
    // file is there, the same button opens it.
    QCOMPARE(ws.messages, QStringList{ws.guideMissing(QStringLiteral("Eseu_Creator.pdf"))});
    test::touch(ws.path("RODave/Helps/Eseu_Creator.pdf"), "%PDF");
    click(c, "Button9");
    QCOMPARE(ws.launched().calls.back().target, ws.path("RODave/Helps/Eseu_Creator.pdf"));

    // A small RTF in code page 1250, where the byte e3 is "ă", so "Tem\'e3" must come out as
    // "Temă". Read in code page 1252 the same byte would give "ã".
    test::touch(ws.path("doc.rtf"), "{\\rtf1\\ansi\\ansicpg1250 {\\b Tem\\'e3} de cas\\'e3\\par}");
    test::typeText(c->red1, QStringLiteral("Început. "));
    ws.dialogAnswers.push_back(ws.path("doc.rtf"));
    click(c, "Button5");
    // The import goes in at the caret, after the text typed before, and does not replace it.
    // startsWith leaves room for what the closing paragraph mark adds.
    QVERIFY(c->red1->GetAsText().startsWith(QStringLiteral("Început. Temă de casă")));
    QCOMPARE(ws.dialogRequests.back().filter, QStringLiteral("Text files (*.rtf)|*.RTF"));
}

void tst_OpenEndWindows::playerOpenedFromPage_data()
{
    QTest::addColumn<bool>("student");
    QTest::addColumn<bool>("fromMargin");
    QTest::addRow("student from a page") << true << false;
    QTest::addRow("teacher from a page") << false << false;
    QTest::addRow("teacher from the margin") << false << true;
}

void tst_OpenEndWindows::playerOpenedFromPage()
{
    QFETCH(bool, student);
    QFETCH(bool, fromMargin);
    Scene scene(false, false);
    auto &[ws, fakes, reg, path] = scene;
    if (student)
        ws.setStudent();
    TFOpenEndQuiz *p = reg.player(path, fromMargin);
    QVERIFY(p);
    QCOMPARE(p->windowTitle(), QStringLiteral("Open-ended assessment"));
    QCOMPARE(p->ffile, path);
    // The editions differ in who may change the task text: it is read-only for the pupil and open
    // to the teacher, while the answer field below can be typed in by both.
    QCOMPARE(p->red1->GetAsText(), kTask);
    QCOMPARE(p->fsz, 12);
    QCOMPARE(p->red1->isReadOnly(), student);
    QVERIFY(!p->red2->isReadOnly());
    QCOMPARE(labelText(p, "Label2"), fromMargin ? QStringLiteral("Assessment task") : QStringLiteral("Task Name: Eseu1"));
    // From the margin Label3 keeps its default text. The label is hidden in all three rows, so
    // this checks the value it holds and not what the user sees.
    QCOMPARE(labelText(p, "Label3"), fromMargin ? QStringLiteral("Label3") : QStringLiteral("Eseu1.oeqz"));
    // isVisibleTo(p) asks whether the panel would show once its window does, so the result does
    // not depend on the window being on the screen.
    QCOMPARE(p->Panel4->isVisibleTo(p), student || fromMargin);
    QVERIFY(!p->Panel11->isVisibleTo(p)); // no task audio
    QVERIFY(!enabled(p, "Button8"));
    for (const char *hidden : {"Button5", "Button6", "Button7", "Label1", "Label3", "Label4", "Memo1", "Memo5"})
        QVERIFY(!findControl<QWidget>(p, QString::fromLatin1(hidden))->isVisibleTo(p));
    // A task without audio unpacks to its text alone, and Memo2 holds that one path.
    QCOMPARE(p->Memo2->toPlainText(), p->workDir.path() + "test.rte");
}

void tst_OpenEndWindows::playerTaskAudioBar()
{
    Scene scene(true, true);
    auto &[ws, fakes, reg, path] = scene;
    TFOpenEndQuiz *p = reg.player(path);
    QVERIFY(p->Panel11->isVisibleTo(p));
    QVERIFY(enabled(p, "PauseButton"));
    // Taken right after the window opens, so the newest playback belongs to this window.
    media::FakePlayback *a = fakes.player();
    QCOMPARE(a->source(), p->workDir.path() + "lectie.mp3");
    a->loaded(30500);
    // 30500 ms shows as "30s": the half second is dropped, not rounded up.
    QCOMPARE(labelText(p, "Label1"), QStringLiteral("30s"));
    QCOMPARE(slider(p, "TrackBar1")->maximum(), 30500);
    slider(p, "TrackBar1")->setValue(5000);
    // As in the creator, playing starts where the slider was put while nothing was playing.
    click(p, "PauseButton");
    QVERIFY(a->isPlaying());
    QCOMPARE(a->position(), 5000);
    a->tick(8000);
    p->Timer1Timer();
    QCOMPARE(slider(p, "TrackBar1")->value(), 8000);
    click(p, "SpeedButton2");
    // Three seconds back from the ticked position: 8000 - 3000 = 5000.
    QCOMPARE(a->position(), 5000);
    click(p, "SpeedButton1");
    QVERIFY(!a->isPlaying());
    QVERIFY(!p->Timer1->isActive());
}

// In the student edition the pupil's answer (typed, or recorded) is work: closing its
// window asks, Cancel keeps the window and the answer, Save writes it and a new window
// shows it when it loads the saved answer; nothing is asked once it is saved.
void tst_OpenEndWindows::playerCloseAsksForTheAnswer_data()
{
    QTest::addColumn<bool>("recorded");
    QTest::newRow("typed text") << false;
    QTest::newRow("a recording") << true;
}

void tst_OpenEndWindows::playerCloseAsksForTheAnswer()
{
    QFETCH(bool, recorded);
    Scene scene(false, true);
    QPointer<TFOpenEndQuiz> p = scene.reg.player(scene.path);
    QVERIFY(p);
    // Starts with Cancel and is switched to Save further down, so one object counts the questions
    // of the whole test.
    test::QuestionAnswerer question(QMessageBox::Cancel);
    if (recorded) {
        // A recording alone, with no text typed, must already count as unsaved work.
        click(p, "RecButton");
        click(p, "StopButton");
    } else {
        test::typeText(p->red2, QStringLiteral("Răspunsul meu."));
    }
    QVERIFY(!p->close());
    QCOMPARE(question.asked.size(), 1);
    QVERIFY(question.asked[0].contains(QStringLiteral("Răspunsul are modificări nesalvate")));
    QVERIFY(p && p->isVisible());

    question.answer = QMessageBox::Save;
    QVERIFY(p->close());
    QCOMPARE(question.asked.size(), 2);
    // A pupil's answer goes to nsdir under the task's base name, so Eseu1.oeqz gives Eseu1.oeqs.
    // nsdir ends in a separator.
    const QString answer = appContext().nsdir + "Eseu1.oeqs";
    QVERIFY(QFileInfo::exists(answer));

    TFOpenEndQuiz *q = scene.reg.player(scene.path);
    // Button2 loads the saved answer. Nothing has been changed in this window, so neither the load
    // nor the close below asks, and the count stays at 2.
    click(q, "Button2");
    if (recorded)
        QCOMPARE(members(answer).value("temp.mp3"), scene.fakes.voice);
    else
        QCOMPARE(q->red2->GetAsText(), QStringLiteral("Răspunsul meu."));
    // Button8 plays the loaded recording, so it is enabled only when the answer has one.
    QCOMPARE(enabled(q, "Button8"), recorded);
    QVERIFY(q->close());
    QCOMPARE(question.asked.size(), 2);
}

void tst_OpenEndWindows::playerRecordsSavesAndReloads()
{
    Scene scene(true, true);
    auto &[ws, fakes, reg, path] = scene;
    TFOpenEndQuiz *p = reg.player(path);
    test::typeText(p->red2, QStringLiteral("Iarna în Brașov e frumoasă."));
    click(p, "RecButton");
    // Fetched after the click, since the recorder is made when recording starts and the list is
    // empty before that.
    media::FakeAudioRecorder *mic = fakes.recorder();
    QVERIFY(mic->isRecording());
    const QString recording = recordingFile(p->answerDir.path());
    QCOMPARE(mic->file, recording);
    // Recording and the task's audio must not run together, so starting to record unloads the
    // audio from the playback.
    QCOMPARE(fakes.player()->source(), QString()); // the task audio is released
    QVERIFY(!enabled(p, "RecButton"));
    QVERIFY(enabled(p, "StopButton"));
    // The round mark shows the state: opaque red while recording, black once stopped.
    QCOMPARE(static_cast<Circle *>(p->Circle1)->fill(), QRgb(0xFFFF0000));
    click(p, "StopButton");
    QVERIFY(!mic->isRecording());
    QCOMPARE(test::readBytes(recording), fakes.voice);
    // After the stop the same playback holds the new recording, ready for Button3 and the second
    // bar.
    QCOMPARE(fakes.player()->source(), recording);
    QCOMPARE(static_cast<Circle *>(p->Circle1)->fill(), QRgb(0xFF000000));
    QVERIFY(enabled(p, "RecButton"));
    fakes.player()->loaded(2000);
    QCOMPARE(slider(p, "TrackBar2")->maximum(), 2000);
    click(p, "Button3");
    QVERIFY(fakes.player()->isPlaying());
    QVERIFY(p->Timer2->isActive());
    // The end of the recording: the handler stops Timer2 and sets TrackBar2 back to 0, as Timer1
    // does for the task's audio.
    fakes.player()->tick(2000);
    p->Timer2Timer();
    QVERIFY(!p->Timer2->isActive());
    QCOMPARE(slider(p, "TrackBar2")->value(), 0);

    ws.clearMessages();
    click(p, "Button1");
    QCOMPARE(ws.messages, QStringList{QStringLiteral("Fișierele au fost arhivate!")});
    const QString answer = appContext().nsdir + "Eseu1.oeqs";
    // Both paths are cleaned before comparing, since they may differ in doubled separators while
    // naming the same file.
    QCOMPARE(QDir::cleanPath(p->NumeArhS), QDir::cleanPath(answer));
    // Saving empties the playback and switches "Play" off, so after a save nothing is loaded until
    // it is loaded again.
    QCOMPARE(fakes.player()->source(), QString());
    QVERIFY(!enabled(p, "PauseButton"));
    const QMap<QString, QByteArray> m = members(answer);
    // The answer holds the pupil's recording and text only; the task's own lectie.mp3 is not
    // copied into it.
    QCOMPARE(m.keys(), QStringList({"temp.mp3", "temp.rte"}));
    QCOMPARE(m.value("temp.mp3"), fakes.voice);

    // A new window loads the answer back.
    TFOpenEndQuiz *q = reg.player(path);
    ws.clearMessages();
    click(q, "Button2");
    QVERIFY(ws.messages.isEmpty());
    QCOMPARE(q->red2->GetAsText(), QStringLiteral("Iarna în Brașov e frumoasă."));
    QVERIFY(enabled(q, "Button8"));
    QCOMPARE(kit::textColour(q->Button8), QRgb(0xFF008000));
    QVERIFY(enabled(q, "PauseButton"));
    QVERIFY(q->Panel11->isVisibleTo(q));
    // After the load the audio bar plays the pupil's recording from the answer's folder in place
    // of the task's audio, which is why the length shown below is "2s".
    QCOMPARE(fakes.player()->source(), q->answerDir.path() + "temp.mp3");
    QCOMPARE(q->windowTitle(), appContext().nsdir);
    QCOMPARE(QDir::cleanPath(labelText(q, "Label4")), QDir::cleanPath(answer));
    fakes.player()->loaded(2000);
    QCOMPARE(labelText(q, "Label1"), QStringLiteral("2s"));
    click(q, "Button8");
    QVERIFY(fakes.player()->isPlaying());
    click(q, "Button9");
    QVERIFY(!fakes.player()->isPlaying());
}

// A load over text typed since the answer was last saved or loaded asks first: Cancel
// keeps the typing, Discard shows the saved answer, Save saves the typing and shows it.
// Typing again after a load is asked for again.
void tst_OpenEndWindows::playerLoadOverTypingAsksFirst_data()
{
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<QString>("afterFirstLoad");
    QTest::addColumn<QString>("afterSecondLoad");
    // Cancel: "Notă: " stays, and "Mai mult" typed after it stays through the second load too.
    // Discard: the saved text returns, becomes "Răspunsul meu.Mai mult" by typing, and returns
    // again. Save: "Notă: " replaces the saved answer and is loaded back, then the longer text
    // goes the same way.
    QTest::addRow("Cancel") << QMessageBox::Cancel << "Notă: " << "Notă: Mai mult";
    QTest::addRow("Discard") << QMessageBox::Discard << "Răspunsul meu." << "Răspunsul meu.";
    QTest::addRow("Save") << QMessageBox::Save << "Notă: " << "Notă: Mai mult";
}

void tst_OpenEndWindows::playerLoadOverTypingAsksFirst()
{
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(QString, afterFirstLoad);
    QFETCH(QString, afterSecondLoad);
    Scene scene(true, true);
    TFOpenEndQuiz *q = newWindowAfterSavedAnswer(scene);
    test::QuestionAnswerer question(answer);
    test::typeText(q->red2, QStringLiteral("Notă: "));
    click(q, "Button2");
    // The count goes up by one for each load over new typing: a load must mark the text as saved,
    // and typing after it must clear that mark.
    QCOMPARE(question.asked.size(), 1);
    QCOMPARE(q->red2->GetAsText(), afterFirstLoad);
    typeAtEnd(q->red2, QStringLiteral("Mai mult"));
    click(q, "Button2");
    QCOMPARE(question.asked.size(), 2);
    QCOMPARE(q->red2->GetAsText(), afterSecondLoad);
}

// The saved answer shows once however often it is loaded, saved again and reloaded; a
// load over an answer as last saved or loaded asks nothing.
void tst_OpenEndWindows::playerLoadShowsTheAnswerOnce_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<QString>("shown");
    // This row expects no question, so its answer is not used; a question asked all the same would
    // show in the count at the end.
    QTest::addRow("untouched window") << "" << QMessageBox::Cancel << "Răspunsul meu.";
    QTest::addRow("typed, then Discard") << "Notă: " << QMessageBox::Discard << "Răspunsul meu.";
    QTest::addRow("typed, then Save") << "Notă: " << QMessageBox::Save << "Notă: ";
}

void tst_OpenEndWindows::playerLoadShowsTheAnswerOnce()
{
    QFETCH(QString, typed);
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(QString, shown);
    Scene scene(true, true);
    TFOpenEndQuiz *q = newWindowAfterSavedAnswer(scene);
    test::QuestionAnswerer question(answer);
    test::typeText(q->red2, typed);
    // At most one question for the whole test: the first load settles the typed text, whether by
    // Discard or by Save, and the loads after it find nothing unsaved.
    const qsizetype asked = typed.isEmpty() ? 0 : 1;
    // A load that added the answer to the text instead of replacing it would show it twice on the
    // second round.
    for (int load = 0; load < 3; ++load) {
        click(q, "Button2");
        QCOMPARE(q->red2->GetAsText(), shown);
    }
    click(q, "Button1");
    click(q, "Button2");
    QCOMPARE(q->red2->GetAsText(), shown);
    // A fresh window shows that the file itself holds the text once, and not just the editor that
    // has been reloading it.
    TFOpenEndQuiz *r = scene.reg.player(scene.path);
    click(r, "Button2");
    QCOMPARE(r->red2->GetAsText(), shown);
    QCOMPARE(question.asked.size(), asked);
}

// A saved answer that cannot be read (cut short, or its text not RTF) leaves the answer
// shown as it was: its text, its recording in the answer's folder, its saved state.
void tst_OpenEndWindows::playerDamagedAnswerChangesNothing_data()
{
    QTest::addColumn<bool>("cut");
    QTest::addRow("cut short") << true;
    QTest::addRow("text not RTF") << false;
}

void tst_OpenEndWindows::playerDamagedAnswerChangesNothing()
{
    QFETCH(bool, cut);
    Scene scene(true, true);
    const QByteArray voice("RIFF the pupil's answer");
    QPointer<TFOpenEndQuiz> q = newWindowAfterSavedAnswer(scene, voice);
    click(q, "Button2");
    // After a load Label4 holds the path of the answer package, which is the file damaged below.
    const QString package = q->Label4->text();
    QCOMPARE(q->red2->GetAsText(), QStringLiteral("Răspunsul meu."));
    QCOMPARE(test::readBytes(recordingFile(q->answerDir.path())), voice);
    if (cut) {
        const QByteArray bytes = test::readBytes(package);
        // Half the bytes leave a package that cannot be unpacked, so the load fails at its first
        // step.
        test::touch(package, bytes.left(bytes.size() / 2));
    } else {
        QDir().mkpath(scene.ws.path("rau"));
        test::touch(scene.ws.path("rau/temp.mp3"), "RIFF another answer");
        test::touch(scene.ws.path("rau/temp.rte"), "not RTF");
        // This package unpacks without error, but its text is no RTF and it brings another
        // recording. A load that took over the recording before checking the text would put "RIFF
        // another answer" in the answer's folder, which the comparison below would catch.
        CompressFiles({scene.ws.path("rau/temp.mp3"), scene.ws.path("rau/temp.rte")}, package);
    }
    scene.ws.clearMessages();
    click(q, "Button2");
    QCOMPARE(scene.ws.messages.size(), 1);
    QCOMPARE(test::readBytes(recordingFile(q->answerDir.path())), voice);
    QCOMPARE(q->red2->GetAsText(), QStringLiteral("Răspunsul meu."));
    QVERIFY(enabled(q, "Button8"));
    // Cancel would refuse the close if a question came up, so a successful close with no question
    // shows that the failed load did not mark the answer as changed.
    test::QuestionAnswerer question(QMessageBox::Cancel);
    QVERIFY(q->close());
    QVERIFY(question.asked.isEmpty());
}

// A recording made since the answer was last saved or loaded waits in the answer's
// folder, which a load empties: the load asks first, Cancel keeping the recording and
// Save packing it. While it records, the load waits.
void tst_OpenEndWindows::playerLoadOverANewRecordingAsksFirst_data()
{
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<QByteArray>("recording"); // in the answer's folder after the load
    QTest::addColumn<QString>("text");
    // The window has not loaded the saved answer yet, so its text is empty. With Cancel it stays
    // so; with Save the empty text is packed with the new recording over the old answer and loaded
    // back, again empty. Only Discard brings back the saved text and voice.
    QTest::addRow("Cancel") << QMessageBox::Cancel << QByteArray("RIFF new") << "";
    QTest::addRow("Discard") << QMessageBox::Discard << QByteArray("RIFF saved") << "Răspunsul meu.";
    QTest::addRow("Save") << QMessageBox::Save << QByteArray("RIFF new") << "";
}

void tst_OpenEndWindows::playerLoadOverANewRecordingAsksFirst()
{
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(QByteArray, recording);
    QFETCH(QString, text);
    Scene scene(false, true);
    TFOpenEndQuiz *q = newWindowAfterSavedAnswer(scene, "RIFF saved");
    test::QuestionAnswerer question(answer);
    // Set after the helper has recorded "RIFF saved", so the two recordings can be told apart by
    // their bytes.
    scene.fakes.voice = "RIFF new";
    click(q, "RecButton");
    // Loading is switched off while the recorder is writing into the folder that a load would
    // empty.
    QVERIFY(!enabled(q, "Button2"));
    click(q, "StopButton");
    QVERIFY(enabled(q, "Button2"));
    click(q, "Button2");
    QCOMPARE(question.asked.size(), 1);
    const QString file = recordingFile(q->answerDir.path());
    QCOMPARE(test::readBytes(file), recording);
    // The playback has the same path in all three rows, as the recording keeps its file name; only
    // the bytes in the file tell which recording is there.
    QCOMPARE(scene.fakes.player()->source(), file);
    QCOMPARE(q->red2->GetAsText(), text);
    // A plain save asks nothing, and what it packs must be the recording the load left in place,
    // not an earlier one.
    click(q, "Button1");
    QCOMPARE(members(appContext().nsdir + "Eseu1.oeqs").value("temp.mp3"), recording);
    QCOMPARE(question.asked.size(), 1);
}

void tst_OpenEndWindows::playerRecordingTwiceKeepsTheSecond()
{
    Scene scene(false, true);
    auto &[ws, fakes, reg, path] = scene;
    TFOpenEndQuiz *p = reg.player(path);
    click(p, "RecButton");
    click(p, "StopButton");
    // Changed between the two recordings, so the package shows which of them was kept. The second
    // replaces the first in the same file without a question.
    fakes.voice = "RIFF second";
    click(p, "RecButton");
    click(p, "StopButton");
    click(p, "Button1");
    QCOMPARE(members(appContext().nsdir + "Eseu1.oeqs").value("temp.mp3"), QByteArray("RIFF second"));
}

// A recording waits in the window's own work folder until the answer is saved: other
// windows opening packages before the save leave it. A recording that has gone all
// the same (removed from outside) is not reported as saved, and the saved answer stays.
void tst_OpenEndWindows::playerRecordingSurvivesOtherWindows()
{
    Scene scene(false, true);
    auto &[ws, fakes, reg, path] = scene;
    // A file of another part of the program in the shared work folder. Opening players must
    // neither empty that folder nor touch this file, which is checked after the save.
    test::touch(workFolder() + "qqq.pdf", "%PDF- the teacher's edited page");
    TFOpenEndQuiz *q = reg.player(path);
    fakes.voice = "RIFF kept";
    click(q, "RecButton");
    click(q, "StopButton");
    reg.player(path); // each new window unpacks the task
    reg.player(path);
    ws.clearMessages();
    click(q, "Button1");
    QCOMPARE(ws.messages, QStringList{QStringLiteral("Fișierele au fost arhivate!")});
    const QString answer = appContext().nsdir + "Eseu1.oeqs";
    QCOMPARE(members(answer).value("temp.mp3"), QByteArray("RIFF kept"));
    QCOMPARE(test::readBytes(workFolder() + "qqq.pdf"), QByteArray("%PDF- the teacher's edited page"));

    // The good answer's bytes, to show later that the refused save left the package alone.
    const QByteArray saved = test::readBytes(answer);
    click(q, "RecButton");
    click(q, "StopButton");
    // The recording is removed behind the window's back, after the stop, so the window still
    // believes that it has one.
    QVERIFY(QFile::remove(recordingFile(q->answerDir.path())));
    test::typeText(q->red2, QStringLiteral("Mai mult"));
    ws.clearMessages();
    click(q, "Button1");
    QCOMPARE(ws.messages.size(), 1);
    // The message has to name the missing file and say that nothing was saved. Packing the typed
    // text alone would lose the earlier voice without a word.
    QVERIFY(ws.messages[0].contains(QStringLiteral("temp.mp3")));
    QVERIFY(ws.messages[0].contains(QStringLiteral("nu a fost salvat")));
    QCOMPARE(test::readBytes(answer), saved);
    // Recorded again, the answer is saved with the new recording.
    fakes.voice = "RIFF again";
    click(q, "RecButton");
    click(q, "StopButton");
    ws.clearMessages();
    click(q, "Button1");
    QCOMPARE(ws.messages, QStringList{QStringLiteral("Fișierele au fost arhivate!")});
    QCOMPARE(members(answer).value("temp.mp3"), QByteArray("RIFF again"));
}

// A task whose audio is named as the answer's recording ("temp.mp3"): an answer typed
// with nothing recorded holds the text alone, one recorded holds the pupil's voice, and
// the task's audio stays the task's.
void tst_OpenEndWindows::playerTaskAudioNamedAsRecordingStaysTheTasks()
{
    test::Workspace ws;
    Fakes fakes;
    Registry reg;
    // The folder "audio" lies outside the package: the member is called just "temp.mp3", the same
    // name the answer gives its own recording.
    const QString path = makeTask(ws, reg, "Eseu1.oeqz", true, "audio/temp.mp3");
    QCOMPARE(members(path).keys(), QStringList({"temp.mp3", "test.rte"}));
    // The same tone as makeTask writes, made anew to compare with the task's audio.
    const QByteArray reading = media::toneWav(300);
    ws.setStudent();
    const QString answer = appContext().nsdir + "Eseu1.oeqs";

    TFOpenEndQuiz *p = reg.player(path);
    QVERIFY(p->Panel11->isVisibleTo(p));
    test::typeText(p->red2, QStringLiteral("Doar text"));
    ws.clearMessages();
    click(p, "Button1");
    QCOMPARE(ws.messages, QStringList{QStringLiteral("Fișierele au fost arhivate!")});
    // The text alone, although a file called temp.mp3 lies in the task's folder: what is packed
    // depends on whether the pupil recorded, not on a file of that name being found.
    QCOMPARE(members(answer).keys(), QStringList{"temp.rte"});

    fakes.voice = "RIFF the pupil";
    click(p, "RecButton");
    click(p, "StopButton");
    click(p, "Button1");
    QCOMPARE(members(answer).value("temp.mp3"), QByteArray("RIFF the pupil"));
    // fmp3 is the window's unpacked copy of the task's audio. It must keep its bytes, so the
    // recording has to go into a separate folder.
    QCOMPARE(test::readBytes(p->fmp3), reading);
    // Loading the answer back leaves the task's audio too.
    click(p, "Button2");
    QCOMPARE(test::readBytes(p->fmp3), reading);
}

void tst_OpenEndWindows::playerWithoutInputDevice()
{
    Scene scene(true, true);
    auto &[ws, fakes, reg, path] = scene;
    // The recorder copies this when it is made, so it is enough to set it before RecButton is
    // clicked.
    fakes.device = false;
    TFOpenEndQuiz *p = reg.player(path);
    ws.clearMessages();
    click(p, "RecButton");
    QCOMPARE(ws.messages, QStringList{QStringLiteral("Audio capturing device not available")});
    // The failed start leaves the buttons as before, so the pupil can plug in a microphone and try
    // again.
    QVERIFY(enabled(p, "RecButton"));
    QCOMPARE(fakes.player()->source(), QString()); // the task audio was released
    click(p, "StopButton"); // nothing runs: nothing happens
    click(p, "Button3");    // nothing to play
    QVERIFY(!fakes.player()->isPlaying());
    QCOMPARE(ws.messages.size(), 1);
}

void tst_OpenEndWindows::playerAnswerMissingOrWithoutRecording()
{
    Scene scene(true, true);
    auto &[ws, fakes, reg, path] = scene;
    TFOpenEndQuiz *p = reg.player(path);
    click(p, "Button2");
    // No answer has been saved yet, so the load only shows this message and leaves the window
    // usable, as the typing and the save below show.
    QCOMPARE(ws.messages.last(), QStringLiteral("Test ne rezolvat!!"));
    test::typeText(p->red2, QStringLiteral("Doar text"));
    click(p, "Button1");
    QCOMPARE(members(appContext().nsdir + "Eseu1.oeqs").keys(), QStringList{"temp.rte"});
    TFOpenEndQuiz *q = reg.player(path);
    QVERIFY(q->Panel11->isVisibleTo(q));
    click(q, "Button2");
    // The panel serves the task's audio before a load and the answer's recording after it. This
    // answer has no recording, so the load hides it.
    QVERIFY(!q->Panel11->isVisibleTo(q)); // hidden although the task has audio
    QVERIFY(!enabled(q, "Button8"));
    QCOMPARE(q->red2->GetAsText(), QStringLiteral("Doar text"));
}

void tst_OpenEndWindows::playerSaveFailureSaysSo()
{
    Scene scene(false, true);
    auto &[ws, fakes, reg, path] = scene;
    TFOpenEndQuiz *p = reg.player(path);
    test::typeText(p->red2, QStringLiteral("Răspuns"));
    // With the folder for answers gone the package cannot be written. The typed text must stay in
    // the window, and the message must be neither the one for success nor a general one without a
    // reason.
    QDir(appContext().nsdir).removeRecursively();
    ws.clearMessages();
    click(p, "Button1");
    QCOMPARE(ws.messages.size(), 1);
    QVERIFY(ws.messages[0] != QStringLiteral("Fișierele au fost arhivate!"));
    QVERIFY(ws.messages[0] != QStringLiteral("Sunt nprobleme!"));
    QCOMPARE(p->red2->GetAsText(), QStringLiteral("Răspuns"));
}

void tst_OpenEndWindows::playerAnswerNameFromMarginAndTeacherFolder()
{
    Scene scene(false, false);
    auto &[ws, fakes, reg, path] = scene;
    // The teacher from the margin: the name comes from the task file, the place is his own folder.
    TFOpenEndQuiz *p = reg.player(path, true);
    test::typeText(p->red2, QStringLiteral("Model"));
    click(p, "Button1");
    QCOMPARE(ws.messages.last(), QStringLiteral("Fișierele au fost arhivate!"));
    // For the teacher the answer goes to a folder under the workspace's RODave and not to nsdir,
    // while the name still comes from the task: Eseu1.oeqz gives Eseu1.oeqs.
    QVERIFY(QFileInfo::exists(ws.path("RODave/TempP/Eseu1.oeqs")));
    ws.setStudent();
    TFOpenEndQuiz *s = reg.player(path, true);
    // Saving with nothing typed still writes a package; here only the place and the name are of
    // interest.
    click(s, "Button1");
    QVERIFY(QFileInfo::exists(appContext().nsdir + "Eseu1.oeqs"));
}

void tst_OpenEndWindows::playerZoomAndLinks()
{
    Scene scene(false, true);
    auto &[ws, fakes, reg, path] = scene;
    TFOpenEndQuiz *p = reg.player(path);
    // A fixed size, so that the text is laid out with room for the mouse click near the end of the
    // test.
    p->resize(1296, 736);
    click(p, "SpeedButton3");
    QCOMPARE(p->fsz, 13);
    click(p, "SpeedButton4");
    click(p, "SpeedButton4");
    // One pixel for each click: 12 goes up to 13, then two steps down give 11, and the text's own
    // font must follow the number.
    QCOMPARE(p->fsz, 11);
    QCOMPARE(p->red1->doc().element(0).font().pixelSize(), 11);
    // Twenty more steps from 11 would lead to -9; the size stops at 1, since a font needs a
    // positive pixel size.
    for (int i = 0; i < 20; ++i)
        click(p, "SpeedButton4");
    QCOMPARE(p->fsz, 1);

    auto link = std::make_unique<TTextElement>(QStringLiteral("pagina lecției"));
    link->SetURL(QStringLiteral("https://example.org/lectie"));
    p->red1->doc().Clear();
    p->red1->doc().appendElement(std::move(link));
    // The document was changed directly, behind the editor, so the view must be brought up to date
    // before places on the screen mean anything.
    p->red1->syncView();
    const QRect r = p->red1->cursorRect(p->red1->cursorForPosition(QPoint(5, 5)));
    // The click goes to the viewport, which receives the mouse events of a scrolling editor, and
    // lands 10 pixels inside the link's text at half its height.
    QTest::mouseClick(p->red1->viewport(), Qt::LeftButton, {}, QPoint(r.left() + 10, r.center().y()));
    // Waits for the launch, as the link may be opened a little after the mouse event has been
    // handled.
    QTRY_COMPARE(ws.launched().calls.size(), size_t(1));
    QCOMPARE(ws.launched().calls[0].kind, QStringLiteral("url"));
    QCOMPARE(ws.launched().calls[0].target, QStringLiteral("https://example.org/lectie"));
}

void tst_OpenEndWindows::longRecordingFitsTheBars()
{
    Scene scene(false, true);
    auto &[ws, fakes, reg, path] = scene;
    TFOpenEndQuiz *p = reg.player(path);
    click(p, "RecButton");
    click(p, "StopButton");
    // 5 * 3600 * 1000 = 18,000,000 ms, well within an int. The LL suffix makes the whole product
    // 64-bit.
    const qint64 fiveHours = 5LL * 3600 * 1000;
    fakes.player()->loaded(fiveHours);
    QCOMPARE(slider(p, "TrackBar2")->maximum(), int(fiveHours));
    click(p, "Button3");
    fakes.player()->tick(fiveHours - 1000);
    p->Timer2Timer();
    QCOMPARE(slider(p, "TrackBar2")->value(), int(fiveHours - 1000));
    // Longer than an int of milliseconds holds: the bar stops at its largest value.
    fakes.player()->loaded(qint64(INT_MAX) * 3);
    QCOMPARE(slider(p, "TrackBar2")->maximum(), INT_MAX);
}

void tst_OpenEndWindows::outsidePrograms()
{
    test::Workspace ws;
    Fakes fakes;
    Registry reg;
    QStringList opened;
    // The hooks capture the local `opened` by reference, so they are taken out again at the end of
    // the test, before that list goes out of scope.
    appContext().showSymbolPicker = [&](QWidget *) { opened << "symbols"; };
    appContext().showFormulaEditor = [&](QWidget *) { opened << "formula"; };
    const QString path = makeTask(ws, reg, "Eseu1.oeqz", false);
    TFOpenEndQuiz *p = reg.player(path);
    QTest::mouseClick(findControl<QToolButton>(p, "Image2"), Qt::LeftButton);
    QVERIFY(ws.launched().calls.empty()); // no editor program in ExeS
    QTest::mouseClick(findControl<QToolButton>(p, "Image1"), Qt::LeftButton);
    click(p, "Button10");
    // One entry for each of the three clicks, in the order they were made, so a button tied to the
    // wrong tool shows up.
    QCOMPARE(opened, (QStringList{"symbols", "formula", "symbols"}));
    appContext().showSymbolPicker = {};
    appContext().showFormulaEditor = {};
}

void tst_OpenEndWindows::formulaTab_data()
{
    QTest::addColumn<bool>("player");
    QTest::addRow("player: MathJax shows the quick reference") << true;
    QTest::addRow("creator: MathJax does nothing") << false;
}

void tst_OpenEndWindows::formulaTab()
{
    QFETCH(bool, player);
    test::Workspace ws;
    Fakes fakes;
    Registry reg;
    QStringList opened;
    appContext().showFormulaEditor = [&](QWidget *) { opened << "formula"; };
    // Both branches are cast to QWidget, because the conditional needs a common type and the two
    // window classes are different ones.
    QWidget *w = player ? static_cast<QWidget *>(reg.player(makeTask(ws, reg, "Eseu1.oeqz", false)))
                        : static_cast<QWidget *>(reg.creatorFromMenu());
    QVERIFY(w);
    auto *tabs = findControl<QTabWidget>(w, QStringLiteral("TabControl1"));
    QWidget *page = findControl<QWidget>(w, QStringLiteral("TabItem2"));
    // The controls are looked for inside the tab's page and not in the whole window, so one of the
    // same name elsewhere does not pass.
    QVERIFY(findControl<mathinput::MathFieldView>(page, QStringLiteral("med")));
    QVERIFY(findControl<QPushButton>(page, QStringLiteral("MathJaxButton")));
    QVERIFY(findControl<QTextBrowser>(page, QStringLiteral("TMSWB")));
    // The field itself is on the tab: no button opens the formula editor window.
    QVERIFY(!page->findChild<QPushButton *>(QStringLiteral("FormulaEditor")));
    test::checkFormulaTab(tabs, page, player);
    // A failed check inside checkFormulaTab returns from that function only, so the test has to
    // ask for the result and stop by itself.
    if (QTest::currentTestFailed())
        return;
    QVERIFY(opened.isEmpty());
    QVERIFY(ws.launched().calls.empty());
    appContext().showFormulaEditor = {};
}

void tst_OpenEndWindows::realRecordingWhereADeviceExists()
{
    if (!media::hasAudioInput())
        QSKIP("This machine has no audio input device: real recording is not tried.");
    test::Workspace ws;
    // No Fakes here: the program's own makers stay in place, and RecButton opens the machine's
    // real input device.
    Registry reg;
    const QString path = makeTask(ws, reg, "Eseu1.oeqz", false);
    ws.setStudent();
    TFOpenEndQuiz *p = reg.player(path);
    click(p, "RecButton");
    QVERIFY(p->Mic && p->Mic->isRecording());
    QTest::qWait(300);
    click(p, "StopButton");
    // The file must grow past 44 bytes, so merely having been created is not enough. The check is
    // repeated for up to 5 s, because a real recorder may still be finishing the file after the
    // stop.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(recordingFile(p->answerDir.path())).size() > 44, 5000);
}

void tst_OpenEndWindows::realPlaybackOfAnAttachedFile()
{
    test::Workspace ws;
    Registry reg;
    TFOpenEndQuizCreator *c = reg.creatorFromMenu();
    test::touch(ws.path("ton.wav"), media::toneWav(1200, 440));
    ws.dialogAnswers.push_back(ws.path("ton.wav"));
    click(c, "Button8");
    QSlider *bar = slider(c, "TrackBar1");
    // A real backend reports the length some time after the file is chosen, so a maximum above 0
    // is the sign that it has opened. Where that does not happen the test is skipped, as it
    // depends on the machine and not on the creator.
    if (!QTest::qWaitFor([&] { return bar->maximum() > 0; }, 10000))
        QSKIP("The media framework of this machine did not open a WAV file within 10 s.");
    // The backend's idea of the length may be slightly off, so up to 100 ms either way is accepted
    // for the tone of 1200 ms.
    QVERIFY(qAbs(bar->maximum() - 1200) < 100);
    QCOMPARE(labelText(c, "Label1"), QStringLiteral("1s"));
    click(c, "PauseButton");
    QVERIFY(c->Timer1->isActive());
    click(c, "Button2");
    QVERIFY(!c->Timer1->isActive());
}

void tst_OpenEndWindows::grabs()
{
    Scene scene(true, true);
    auto &[ws, fakes, reg, path] = scene;
    // The font belongs to the whole application, so it is put back at the end; otherwise later
    // tests would lay out their windows with the larger one.
    const QFont oldFont = QApplication::font();
    for (double scale : {1.0, 1.5}) {
        // The factor 1.5 is written "1_5" to keep a dot out of the file name.
        const QString suffix = scale == 1.0 ? QStringLiteral("1") : QStringLiteral("1_5");
        QFont f = oldFont;
        // At 1.5 the 13 pixels give 19.5, cut to 19, and the windows grow by the same factor, the
        // creator from 1216 by 736 to 1824 by 1104.
        f.setPixelSize(int(13 * scale));
        QApplication::setFont(f); // as the program sets it at start, before any window
        // On the stack, so the window is destroyed at the end of the round without being closed,
        // and its unsaved text raises no question.
        TFOpenEndQuizCreator c;
        c.resize(int(1216 * scale), int(736 * scale));
        c.show();
        test::typeText(c.red1, QStringLiteral("Sarcină: descrieți ăâîșț ĂÂÎȘȚ."));
        test::grabToFile(&c, QStringLiteral("openend_creator_") + suffix);
        TFOpenEndQuiz *p = reg.player(path);
        p->resize(int(1296 * scale), int(736 * scale));
        test::typeText(p->red2, QStringLiteral("Răspunsul elevului: șțăîâ."));
        // The player opened last made the newest playback, so the length goes to the player's bar
        // and not to the creator's.
        fakes.player()->loaded(30000);
        test::grabToFile(p, QStringLiteral("openend_player_") + suffix);
        p->TabControl1->setCurrentIndex(1);
        test::grabToFile(p, QStringLiteral("openend_player_formula_") + suffix);
    }
    QApplication::setFont(oldFont);
}

void tst_OpenEndWindows::demoSample()
{
    // ZANT_WRITE_DEMO=1 writes the sample task of the demo workspace, made in the creator.
    if (!qEnvironmentVariableIsSet("ZANT_WRITE_DEMO"))
        return;
    test::Workspace ws;
    Registry reg;
    TFOpenEndQuizCreator *c = reg.creatorFromMenu();
    test::typeText(c->red1, QStringLiteral("Ascultați înregistrarea, apoi descrieți în cinci-șase rânduri o zi de "
                                           "iarnă la munte. Puteți răspunde și prin viu grai: apăsați StartRec."));
    // The name matters: creatorFormFollowsTheWork expects a member "instructiuni.mp3" in the
    // sample called eseu_iarna.oeqz.
    test::touch(ws.path("instructiuni.mp3"), media::toneWav(1500, 523, media::PcmFormat{8000, 1, 16}));
    ws.dialogAnswers.push_back(ws.path("instructiuni.mp3"));
    click(c, "Button8");
    // The folder is joined to the path at compile time, so ZANT_SOURCE_DIR has to be defined by
    // the build as a string literal.
    ws.dialogAnswers.push_back(QStringLiteral(ZANT_SOURCE_DIR "/scripts/demo-samples/eseu_iarna.oeqz"));
    click(c, "Button6");
    QCOMPARE(ws.messages.last(), QStringLiteral("Fișierele au fost arhivate!"));
}

void tst_OpenEndWindows::creatorSaveWritesItsForm()
{
    test::Workspace ws;
    Fakes fakes;
    Registry reg;
    // Works on a copy in the workspace, so the sample itself is not changed.
    const QString demo = test::demoCopy(ws, QStringLiteral("eseu_iarna.oeqz"));
    // The shared check gets a way to open the window, the save button, the name to give in the
    // dialog, the file expected from it and a reader for the package. The name has no extension,
    // so the adding of ".oeqz" is covered as well.
    test::checkSaveWritesTheForm(
        ws, [&] { return reg.creatorOn(demo); }, "Button6", ws.path("copie"), ws.path("copie.oeqz"), members);
}

void tst_OpenEndWindows::creatorFormFollowsTheWork_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("changes");
    QTest::newRow("task typed") << "text" << true;
    QTest::newRow("picture put into the task") << "picture" << true;
    // The audio row is the subtle one: the file name stays the same, so only a form that holds the
    // content can show the change.
    QTest::newRow("another audio of the same name") << "audio" << true;
    QTest::newRow("only the caret moved") << "caret" << false;
}

// A change of the task text or of the audio's content makes the form differ and
// closing ask; moving the caret is no change.
void tst_OpenEndWindows::creatorFormFollowsTheWork()
{
    QFETCH(QString, change);
    QFETCH(bool, changes);
    test::Workspace ws;
    Fakes fakes;
    Registry reg;
    QPointer<TFOpenEndQuizCreator> w = reg.creatorOn(test::demoCopy(ws, QStringLiteral("eseu_iarna.oeqz")));
    QVERIFY(w);
    // Taken from the window as opened and kept for comparison; the form maps names to content, and
    // the audio's member must be among them.
    const test::SavedForm before = test::formOf(w);
    QVERIFY(before.contains(QStringLiteral("instructiuni.mp3")));
    if (change == QLatin1String("audio")) {
        // In a subfolder, so that it can carry the same file name as the audio already in the
        // task.
        const QString other = ws.path("sunete/instructiuni.mp3");
        QDir().mkpath(QFileInfo(other).path());
        test::touch(other, media::toneWav(200));
        ws.dialogAnswers.push_back(other);
        click(w, "Button8");
        // The same set of names before and after: the difference found below therefore lies in the
        // audio's bytes.
        QCOMPARE(test::formOf(w).keys(), before.keys());
    } else {
        QVERIFY(test::changeEditors(w, w->red1, change));
    }
    QCOMPARE(test::formOf(w) != before, changes);
    // The question on closing must agree with the form: it comes exactly in the rows where the
    // form differs, so a moved caret does not trouble the teacher.
    QCOMPARE(test::closingAsks(w), changes);
    // Deleted directly, so no further question comes up for the changed task. If the window is
    // already gone the pointer is null, and deleting null does nothing.
    delete w.data();
}

// Makes the QApplication and runs the slots. The .moc file is included after it because the class
// with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(tst_OpenEndWindows)
#include "tst_openendwindows.moc"
