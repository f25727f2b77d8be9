// The dictation windows: a package made in the creator through its widgets (recordings
// chosen, text typed, "Save As", reopened through the path box, saved back), played in
// the player opened through the registry (check with colours and counts, correction),
// refusals that keep the work, and the grabs.
#include "quizzes/tables/dictation/dictationformat.h"
#include "shared/archive/workfolder.h"
#include "quizzes/tables/dictation/dictationplayer.h"
#include "quizzes/tables/dictation/dictationcreator.h"

#include "shared/kit/kindregistry.h"
#include "shared/kit/unsavedwork.h"
#include "shared/richedit/richeditor.h"
#include "tests/support/testsupport.h"

#include <QDir>
#include <cmath>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

// Drives the dictation creator and player with simulated keys and clicks, then checks what they
// leave in their widgets, in the message log and on disk. Tests share a workspace, a registry and
// a main window that are built anew around each run; many of them start from makePackage, which
// opens the creator, fills it and saves, and then reopen the result through the registry. Dialog
// answers must be queued before the click that opens the dialog, and messages are cleared before a
// step whose own messages are compared.
void zantRegisterDictation(zant::kit::KindRegistry &r);

using namespace zant;
using namespace zant::tables;

namespace {

// Flattens a document into one string so that colours and text compare together: a text run
// becomes its ARGB colour in hex, a colon and its text, and a line break becomes "|". The parts
// are joined by a space, so a black "Ana are " followed by a green "p" reads "ff000000:Ana are
// ff008000:p", with two spaces after "are". Other kinds of elements are left out.
QString runsOf(RichEditor *e)
{
    QStringList out;
    for (const auto &el : e->doc().elements()) {
        if (el->isTextRun())
            out << QString::number(quint32(el->TextColorC()), 16) + QLatin1Char(':') + el->Text();
        else if (el->isLineBreak())
            out << QStringLiteral("|");
    }
    return out.join(QLatin1Char(' '));
}

using zant::test::grabAt;

// Types " Ion" at the end of the reference text and saves back ("Save ZANT").
void addAndSaveBack(zant::test::Workspace &ws, TFDictelCreator *c)
{
    // Ctrl+End puts the caret after the existing text; without it the typed characters would go in
    // wherever the caret happens to be.
    c->red1->setFocus();
    QTest::keyClick(c->red1, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(c->red1, QStringLiteral(" Ion"));
    // Cleared just before the click, so the caller can compare the messages with those of this
    // save alone.
    ws.clearMessages();
    QTest::mouseClick(c->Button4, Qt::LeftButton);
}

} // namespace

// Qt Test calls init and cleanup around each test function and each of its data rows, so no row
// sees the files or windows of another.
class tst_DictationWindows : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void createSaveReopenPlay();
    void reopensWithTheRolesSaved_data();
    void reopensWithTheRolesSaved();
    void saveWithoutRecordingsIsRefused();
    void cancelledSaveAsSaysSo();
    void damagedPackageKeepsPlayer();
    void openingKeepsOtherWindowsFiles();
    void savingLeavesTheRecordingsFolderAlone();
    void failedSaveKeepsTheWorkUnsaved_data();
    void failedSaveKeepsTheWorkUnsaved();
    void grabs();
    void demoSample();

private:
    // The recordings are given relative to the workspace, while saveAs is passed to the dialog as
    // it stands, and an empty one plays a cancelled dialog. The result is null if the menu entry
    // does not open the expected creator, so callers check it first. The outcome of the save is
    // not checked here; callers read it from ws->messages.
    TFDictelCreator *makePackage(const QString &saveAs, const QString &first = QStringLiteral("audio/dictare1.mp3"),
                                 const QString &second = QStringLiteral("audio/dictare2.mp3"));
    // These three are created in init and deleted in cleanup; a test must not keep them beyond its
    // own run.
    zant::test::Workspace *ws = nullptr;
    kit::KindRegistry *reg = nullptr;
    QWidget *mainWindow = nullptr;
};

void tst_DictationWindows::init()
{
    // The workspace comes first because the paths below are taken from it.
    ws = new zant::test::Workspace;
    reg = new kit::KindRegistry;
    zantRegisterDictation(*reg);
    mainWindow = new QWidget;
    QDir().mkpath(ws->path(QStringLiteral("audio")));
    // The contents are no playable sound, just different bytes, so that two swapped recordings
    // show up when the files are compared.
    zant::test::touch(ws->path(QStringLiteral("audio/dictare1.mp3")), "ID3 first recording");
    zant::test::touch(ws->path(QStringLiteral("audio/dictare2.mp3")), "ID3 second recording");
}

void tst_DictationWindows::cleanup()
{
    // Deleted in the reverse order of init, so the workspace outlives the window and the registry.
    delete mainWindow;
    delete reg;
    delete ws;
}

TFDictelCreator *tst_DictationWindows::makePackage(const QString &saveAs, const QString &first, const QString &second)
{
    auto *c = qobject_cast<TFDictelCreator *>(reg->openWindow(QStringLiteral("MenuItem28"), mainWindow));
    // The global FDictelCreator must point at the window just opened; a window of another type
    // fails the cast and ends here too.
    if (!c || c != FDictelCreator.data())
        return nullptr;
    // The click runs the file dialog before it returns, so its answer has to be waiting already.
    // The same order holds for the second recording and for "Save As".
    ws->dialogAnswers.push_back(ws->path(first));
    QTest::mouseClick(c->Button8, Qt::LeftButton);
    ws->dialogAnswers.push_back(ws->path(second));
    QTest::mouseClick(c->Button10, Qt::LeftButton);
    c->red1->setFocus();
    QTest::keyClicks(c->red1, QStringLiteral("Ana are mere."));
    ws->dialogAnswers.push_back(saveAs);
    QTest::mouseClick(c->Button6, Qt::LeftButton);
    return c;
}

// A package saved with any two recordings' names reopens as it was saved, in the
// creator and in the player: the text as the text, each recording in its place.
void tst_DictationWindows::reopensWithTheRolesSaved_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    // "lectie_rar" sorts after "lectie_normal", so a loader that gave out the roles by name order
    // would swap the recordings in this row and still pass the next one.
    QTest::addRow("first sorts after second") << "lectie_rar.mp3" << "lectie_normal.mp3";
    QTest::addRow("first sorts before second") << "dictare1.mp3" << "dictare2.mp3";
}

void tst_DictationWindows::reopensWithTheRolesSaved()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    // The folder and, in the second row, files of the same names already exist from init; their
    // contents are replaced by bytes that name the role of each recording.
    zant::test::touch(ws->path(QStringLiteral("audio/") + first), "ID3 slow recording");
    zant::test::touch(ws->path(QStringLiteral("audio/") + second), "ID3 normal recording");
    // The name is given without an extension; the package is looked for below as "lectie.zdtl".
    TFDictelCreator *c = makePackage(ws->path(QStringLiteral("lectie")), QStringLiteral("audio/") + first,
                                     QStringLiteral("audio/") + second);
    QVERIFY(c);
    QCOMPARE(ws->messages, QStringList{QStringLiteral("Fișierele au fost arhivate!")});
    // Closed first, so that the package is read from disk into a new window. That close() succeeds
    // also shows that the save left nothing that holds the window open.
    QVERIFY(c->close());
    const QString pkg = ws->path(QStringLiteral("lectie.zdtl"));

    ws->clearMessages();
    // A QPointer turns null if the window is deleted, so the checks on it fail cleanly instead of
    // reading a dead object.
    QPointer<TFDictelCreator> again =
        qobject_cast<TFDictelCreator *>(reg->openCreator(QStringLiteral(".zdtl"), pkg, mainWindow, mainWindow));
    QVERIFY(again);
    QVERIFY2(ws->messages.isEmpty(), qPrintable(ws->messages.join('\n')));
    QCOMPARE(again->red1->GetAsText(), QStringLiteral("Ana are mere."));
    QCOMPARE(QFileInfo(again->fmp3_1).fileName(), first);
    // The bytes decide the role: the first field must hold the slow recording whichever name sorts
    // first.
    QCOMPARE(zant::test::readBytes(again->fmp3_1), QByteArray("ID3 slow recording"));
    QCOMPARE(zant::test::readBytes(again->fmp3_2), QByteArray("ID3 normal recording"));
    // Filling the widgets during the load must not count as an edit, or closing would ask about
    // work the user never did.
    QVERIFY(!kit::hasUnsavedWork(again));
    QVERIFY(again->close());

    auto *p = qobject_cast<TFDictEL *>(reg->openPlayer(QStringLiteral(".zdtl"), pkg, mainWindow, false, mainWindow));
    QVERIFY(p);
    QVERIFY2(ws->messages.isEmpty(), qPrintable(ws->messages.join('\n')));
    QCOMPARE(p->red1->GetAsText(), QStringLiteral("Ana are mere."));
    QCOMPARE(zant::test::readBytes(p->fmp3_1), QByteArray("ID3 slow recording"));
    QCOMPARE(zant::test::readBytes(p->fmp3_2), QByteArray("ID3 normal recording"));
}

void tst_DictationWindows::createSaveReopenPlay()
{
    TFDictelCreator *c = makePackage(ws->path(QStringLiteral("lectia")));
    QVERIFY(c);
    QCOMPARE(c->windowTitle(), QStringLiteral("DictELCreator"));
    QCOMPARE(ws->messages, QStringList{QStringLiteral("Fișierele au fost arhivate!")});
    // "lectia" was answered in the dialog, so the extension was added by the save.
    const QString pkg = ws->path(QStringLiteral("lectia.zdtl"));
    QVERIFY(QFile::exists(pkg));
    // The text file takes the base name of the first recording, dictare1.mp3 giving dictare1.rte,
    // and lies in the window's own work folder.
    QVERIFY(QFile::exists(c->workDir.path() + QStringLiteral("dictare1.rte")));
    // The save leaves this button disabled, whereas it is enabled once a recording has been chosen
    // or a package reopened.
    QVERIFY(!c->PauseButton->isEnabled());
    QCOMPARE(c->Memo1->toPlainText().split('\n').size(), 3);

    // Reopened through the path box once the saving window is closed (an open one that
    // holds the package would come forward).
    QVERIFY(c->close());
    auto *again = qobject_cast<TFDictelCreator *>(reg->openCreator(QStringLiteral(".zdtl"), pkg, mainWindow, mainWindow));
    QVERIFY(again && again != c);
    QCOMPARE(again->red1->GetAsText(), QStringLiteral("Ana are mere."));
    // After reopening, the paths lead to the copies unpacked in the window's work folder and no
    // longer to the "audio" folder they were chosen from.
    QCOMPARE(again->fmp3_1, again->workDir.path() + QStringLiteral("dictare1.mp3"));
    QCOMPARE(again->fmp3_2, again->workDir.path() + QStringLiteral("dictare2.mp3"));
    QVERIFY(again->workDir.path().startsWith(workFolder()));
    QVERIFY(again->PauseButton->isEnabled());
    addAndSaveBack(*ws, again);
    QCOMPARE(ws->messages, QStringList{QStringLiteral("Fișierele au fost arhivate!")});
    // A successful "Save ZANT" also takes the window off the screen, unlike the failed one in
    // failedSaveKeepsTheWorkUnsaved.
    QVERIFY(!again->isVisible());

    // The player opened through the registry.
    auto *p = qobject_cast<TFDictEL *>(reg->openPlayer(QStringLiteral(".zdtl"), pkg, mainWindow, false, mainWindow));
    QVERIFY(p);
    QCOMPARE(p, FDictEL.data());
    QCOMPARE(p->windowTitle(), QStringLiteral("DictELCreator"));
    QVERIFY(p->Play1->isEnabled());
    QVERIFY(p->play2->isEnabled());
    // The added " Ion" shows that the player reads the package as it was saved back, not as it was
    // first made.
    QCOMPARE(p->Mem1->toPlainText(), QStringLiteral("Ana are mere. Ion"));
    QCOMPARE(p->Memo2->toPlainText().split('\n').size(), 3);
    // The marked text stays hidden until the check button is pressed.
    QVERIFY(p->red2->isHidden());
    p->redDic->setFocus();
    // Two differences from the reference "Ana are mere. Ion" are typed: "p" for "m", and Return
    // where the reference has a space.
    QTest::keyClicks(p->redDic, QStringLiteral("Ana are pere."));
    QTest::keyClick(p->redDic, Qt::Key_Return);
    QTest::keyClicks(p->redDic, QStringLiteral("Ion"));
    QTest::mouseClick(p->Button3, Qt::LeftButton);
    QVERIFY(p->red2->isVisible());
    QVERIFY(p->red3->isVisible());
    // Just the "p" is marked, in green; the Return compares equal to the space. The counts agree:
    // one modified, none omitted (red) and none additional (blue).
    QCOMPARE(runsOf(p->red2), QStringLiteral("ff000000:Ana are  ff008000:p ff000000:ere. Ion  |"));
    QCOMPARE(runsOf(p->red3), QStringLiteral("ff000000:Total caractere:  ff000000:17 | ff000000:  Modificate:  ff008000:1 | "
                                             "ff000000:       Omise:  ffff0000:0 | ff000000:Suplimentare:  ff0000ff:0 |"));
    // This button replaces the typed text with the reference, which arrives with a space at its
    // end. The next check then finds no difference and gives a single black run.
    QTest::mouseClick(p->Button8, Qt::LeftButton);
    QCOMPARE(p->redDic->GetAsText(), QStringLiteral("Ana are mere. Ion "));
    QTest::mouseClick(p->Button3, Qt::LeftButton);
    QCOMPARE(runsOf(p->red2), QStringLiteral("ff000000:Ana are mere. Ion  |"));
}

void tst_DictationWindows::saveWithoutRecordingsIsRefused()
{
    // Made directly on the stack, without the registry, since the refusal needs nothing but the
    // window.
    TFDictelCreator c;
    c.red1->AddText(QStringLiteral("Text"));
    // A target path is filled in, so the missing recordings are what the save has to refuse.
    c.Edit1->setText(ws->path(QStringLiteral("p.zdtl")));
    QTest::mouseClick(c.Button4, Qt::LeftButton);
    QCOMPARE(ws->messages, QStringList{QStringLiteral("Alegeți ambele înregistrări înainte de salvare.")});
    QVERIFY(!QFile::exists(ws->path(QStringLiteral("p.zdtl"))));
    QCOMPARE(c.red1->GetAsText(), QStringLiteral("Text"));
    // A cancelled recording dialog keeps the earlier choice.
    ws->dialogAnswers.push_back(ws->path(QStringLiteral("audio/dictare1.mp3")));
    QTest::mouseClick(c.Button8, Qt::LeftButton);
    // The one queued answer was used up by the first click; with the queue empty the second dialog
    // counts as cancelled, and the path chosen before must stand.
    QTest::mouseClick(c.Button8, Qt::LeftButton);
    QCOMPARE(c.fmp3_1, ws->path(QStringLiteral("audio/dictare1.mp3")));
    QVERIFY(c.PauseButton->isEnabled());
}

void tst_DictationWindows::cancelledSaveAsSaysSo()
{
    // The empty answer cancels "Save As", yet makePackage still returns the window, which holds
    // the text and recordings for a second try.
    TFDictelCreator *c = makePackage(QString());
    QVERIFY(c);
    QCOMPARE(ws->messages, QStringList{QStringLiteral("Pachetul nu a fost salvat.")});
    QCOMPARE(c->red1->GetAsText(), QStringLiteral("Ana are mere."));
    ws->clearMessages();
    // This time the answer already carries the extension, and the last check makes sure that it is
    // not added twice.
    ws->dialogAnswers.push_back(ws->path(QStringLiteral("gata.zdtl")));
    QTest::mouseClick(c->Button6, Qt::LeftButton);
    QVERIFY(QFile::exists(ws->path(QStringLiteral("gata.zdtl"))));
    QVERIFY(!QFile::exists(ws->path(QStringLiteral("gata.zdtl.zdtl"))));
}

void tst_DictationWindows::damagedPackageKeepsPlayer()
{
    TFDictelCreator *c = makePackage(ws->path(QStringLiteral("ok.zdtl")));
    QVERIFY(c);
    auto *p = qobject_cast<TFDictEL *>(reg->openPlayer(QStringLiteral(".zdtl"), ws->path(QStringLiteral("ok.zdtl")),
                                                      mainWindow, false, mainWindow));
    QVERIFY(p);
    zant::test::touch(ws->path(QStringLiteral("bad.zdtl")), "not a package");
    ws->clearMessages();
    // The path is set straight into the field that the load reads, so the same player window goes
    // from a good package to an unreadable one.
    p->ffile = ws->path(QStringLiteral("bad.zdtl"));
    p->loadClicked(mainWindow);
    QCOMPARE(ws->messages.size(), 1);
    // The failed load gives one message and leaves the text of the earlier package in place.
    QCOMPARE(p->Mem1->toPlainText(), QStringLiteral("Ana are mere."));
}

// A package opened in the player neither removes the recordings the creator still
// saves from nor lands its member "qqq.pdf" on the teacher's working copy of the
// textbook, which waits in "Temp" for "Save PDF".
void tst_DictationWindows::openingKeepsOtherWindowsFiles()
{
    // This file lies directly in the shared work folder, under the name that a member of the
    // package opened below also has.
    zant::test::touch(workFolder() + QStringLiteral("qqq.pdf"), "%PDF- the teacher's edited page");
    TFDictelCreator *maker = makePackage(ws->path(QStringLiteral("lectia")));
    QVERIFY(maker);
    QVERIFY(maker->close()); // so that the package opens in a window of its own
    const QString pkg = ws->path(QStringLiteral("lectia.zdtl"));
    auto *c = qobject_cast<TFDictelCreator *>(reg->openCreator(QStringLiteral(".zdtl"), pkg, mainWindow, mainWindow));
    QVERIFY(c && c != maker);
    QDir().mkpath(ws->path(QStringLiteral("alta")));
    zant::test::touch(ws->path(QStringLiteral("alta/a.mp3")), "ID3 other");
    // A text file written by the creator is reused, so the second package has a readable text
    // member although its recordings are mere bytes.
    QVERIFY(QFile::copy(c->workDir.path() + QStringLiteral("dictare1.rte"), ws->path(QStringLiteral("alta/a.rte"))));
    zant::test::touch(ws->path(QStringLiteral("alta/qqq.pdf")), "a member, not the textbook");
    // The arguments are the first recording, the second recording, the text and the target. The
    // second recording is named qqq.pdf, which gives the package the clashing member.
    writeDictationPackage(ws->path(QStringLiteral("alta/a.mp3")), ws->path(QStringLiteral("alta/qqq.pdf")),
                          ws->path(QStringLiteral("alta/a.rte")), ws->path(QStringLiteral("alta.zdtl")));
    ws->clearMessages();
    auto *p = qobject_cast<TFDictEL *>(
        reg->openPlayer(QStringLiteral(".zdtl"), ws->path(QStringLiteral("alta.zdtl")), mainWindow, false, mainWindow));
    QVERIFY(p);
    QVERIFY(ws->messages.isEmpty());
    // Both files named qqq.pdf must exist side by side with their own contents: the member where
    // the player keeps its files, the edited page in the work folder.
    QCOMPARE(zant::test::readBytes(p->fmp3_2), QByteArray("a member, not the textbook"));
    QCOMPARE(zant::test::readBytes(workFolder() + QStringLiteral("qqq.pdf")), QByteArray("%PDF- the teacher's edited page"));
    QCOMPARE(zant::test::readBytes(c->fmp3_1), QByteArray("ID3 first recording"));
    QCOMPARE(zant::test::readBytes(c->fmp3_2), QByteArray("ID3 second recording"));
    // The creator still saves its package back whole.
    QTest::mouseClick(c->Button4, Qt::LeftButton);
    QCOMPARE(ws->messages, QStringList{QStringLiteral("Fișierele au fost arhivate!")});
}

// The text of a save is a helper file of the creator's own: "Save As" and "Save ZANT"
// write it into the window's work folder, so a file of its name that the teacher keeps
// beside the recordings stays as it was.
void tst_DictationWindows::savingLeavesTheRecordingsFolderAlone()
{
    // This is the very name the saved text would get if it were written beside the first
    // recording.
    zant::test::touch(ws->path(QStringLiteral("audio/dictare1.rte")), "the teacher's own notes");
    const auto audioFolder = [this] {
        // Hidden entries are listed too, so a leftover temporary file with a hidden name would
        // also change the list.
        return QDir(ws->path(QStringLiteral("audio"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    };
    const QStringList before = audioFolder();
    TFDictelCreator *c = makePackage(ws->path(QStringLiteral("lectia")));
    QVERIFY(c);
    QCOMPARE(ws->messages, QStringList{QStringLiteral("Fișierele au fost arhivate!")});
    const QString pkg = ws->path(QStringLiteral("lectia.zdtl"));
    // "Save ZANT" writes to the path in this field, so it is pointed at the package that "Save As"
    // has just made.
    c->Edit1->setText(pkg);
    addAndSaveBack(*ws, c);
    QCOMPARE(ws->messages, QStringList{QStringLiteral("Fișierele au fost arhivate!")});
    QCOMPARE(zant::test::readBytes(ws->path(QStringLiteral("audio/dictare1.rte"))), QByteArray("the teacher's own notes"));
    QCOMPARE(audioFolder(), before);
    // The package holds the text under its member name.
    auto *again = qobject_cast<TFDictelCreator *>(reg->openCreator(QStringLiteral(".zdtl"), pkg, mainWindow, mainWindow));
    QVERIFY(again);
    QCOMPARE(again->red1->GetAsText(), QStringLiteral("Ana are mere. Ion"));
    // Memo2 lists the unpacked files by path, one a line; the folder differs from run to run, so
    // just the file names are compared.
    QStringList members;
    for (const QString &line : again->Memo2->toPlainText().split(QLatin1Char('\n')))
        members << QFileInfo(line).fileName();
    QCOMPARE(members, QStringList({QStringLiteral("dictare1.mp3"), QStringLiteral("dictare1.rte"),
                                   QStringLiteral("dictare2.mp3")}));
}

// The creator writes its text file before the package: a save whose package is not
// written (read-only, or no file chosen in "Save As") leaves the work unsaved, and the
// window stays open with it.
void tst_DictationWindows::failedSaveKeepsTheWorkUnsaved_data()
{
    QTest::addColumn<bool>("readOnlyPackage"); // else no package: the creator from the menu
    QTest::addColumn<bool>("saveButton");      // "Save ZANT" first, else closing with "Save"
    QTest::newRow("read-only package, Save ZANT") << true << true;
    QTest::newRow("read-only package, closing with Save") << true << false;
    // Closing with "Save" when there is no package leads to "Save As", and its dialog finds no
    // answer queued, which cancels it.
    QTest::newRow("no package, closing with Save, Save As cancelled") << false << false;
}

void tst_DictationWindows::failedSaveKeepsTheWorkUnsaved()
{
    QFETCH(bool, readOnlyPackage);
    QFETCH(bool, saveButton);
    const QString pkg = ws->path(QStringLiteral("lectia.zdtl"));
    // If a failed save closed and deleted the window after all, this pointer would turn null and
    // the checks on c below would fail without touching freed memory.
    QPointer<TFDictelCreator> c;
    if (readOnlyPackage) {
        TFDictelCreator *made = makePackage(pkg);
        QVERIFY(made);
        QVERIFY(made->close());
        // Made read-only after the first window has saved and closed, and before the second one
        // opens it.
        QVERIFY(QFile::setPermissions(pkg, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
        c = qobject_cast<TFDictelCreator *>(reg->openCreator(QStringLiteral(".zdtl"), pkg, mainWindow, mainWindow));
    } else {
        c = qobject_cast<TFDictelCreator *>(reg->openWindow(QStringLiteral("MenuItem28"), mainWindow));
        QVERIFY(c);
        // Exactly two answers for the two recording clicks; none is left for the "Save As" dialog
        // that follows on closing.
        ws->dialogAnswers = {ws->path(QStringLiteral("audio/dictare1.mp3")), ws->path(QStringLiteral("audio/dictare2.mp3"))};
        QTest::mouseClick(c->Button8, Qt::LeftButton);
        QTest::mouseClick(c->Button10, Qt::LeftButton);
    }
    QVERIFY(c);
    const QByteArray before = readOnlyPackage ? zant::test::readBytes(pkg) : QByteArray();
    c->red1->setFocus();
    QTest::keyClick(c->red1, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(c->red1, QStringLiteral(" Ion"));
    QVERIFY(kit::hasUnsavedWork(c));
    ws->clearMessages();
    // With "Save ZANT" the failing save comes first, and the question at closing is cancelled.
    // Otherwise the question is answered with "Save", and that save is the one that fails.
    zant::test::QuestionAnswerer answer(saveButton ? QMessageBox::Cancel : QMessageBox::Save);
    if (saveButton) {
        QTest::mouseClick(c->Button4, Qt::LeftButton);
        QCOMPARE(ws->messages.size(), 1);
        QVERIFY(c && c->isVisible());
    }
    QVERIFY(!c->close());
    // One question in either case: it comes from close(), and the failed "Save ZANT" click adds
    // none.
    QCOMPARE(answer.asked.size(), 1);
    QVERIFY(c && c->isVisible());
    QVERIFY(kit::hasUnsavedWork(c));
    QVERIFY(c->red1->GetAsText().endsWith(QStringLiteral(" Ion")));
    if (readOnlyPackage) {
        // The old package must survive the failed save byte for byte.
        QCOMPARE(zant::test::readBytes(pkg), before);
        QVERIFY(QFile::setPermissions(pkg, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    } else {
        QVERIFY(!QFileInfo::exists(pkg));
    }
    // The work is still unsaved, so the window closes only once the question is answered with
    // "Discard".
    answer.answer = QMessageBox::Discard;
    QVERIFY(c->close());
}

void tst_DictationWindows::grabs()
{
    TFDictelCreator *c = makePackage(ws->path(QStringLiteral("g.zdtl")));
    QVERIFY(c);
    // The grabs are checked just for not being empty, at normal size and at one and a half times;
    // their look is not compared.
    QVERIFY(!grabAt(c, 1.0, QStringLiteral("dictation_creator_1")).isEmpty());
    QVERIFY(!grabAt(c, 1.5, QStringLiteral("dictation_creator_15")).isEmpty());
    auto *p = qobject_cast<TFDictEL *>(reg->openPlayer(QStringLiteral(".zdtl"), ws->path(QStringLiteral("g.zdtl")),
                                                      mainWindow, false, mainWindow));
    QVERIFY(p);
    p->redDic->setFocus();
    // The typed line leaves out a word and adds others, so the checked player has differences to
    // show in the picture.
    QTest::keyClicks(p->redDic, QStringLiteral("Ana mere < pere"));
    QTest::mouseClick(p->Button3, Qt::LeftButton);
    QVERIFY(!grabAt(p, 1.0, QStringLiteral("dictation_player_1")).isEmpty());
    QVERIFY(!grabAt(p, 1.5, QStringLiteral("dictation_player_15")).isEmpty());
}

// A WAV file of a few tones (16-bit mono, 8 kHz).
static void writeTones(const QString &path, std::initializer_list<double> freqs)
{
    // Each frequency gives 4000 samples, half a second at 8 kHz. Three tones make 12000 samples of
    // two bytes, so pcm holds 24000 bytes.
    QByteArray pcm;
    for (double f : freqs)
        for (int i = 0; i < 4000; ++i) {
            // The amplitude of 8000 stays well inside the 16-bit range, whose top is 32767.
            const qint16 v = qint16(8000 * std::sin(2 * M_PI * f * i / 8000.0));
            // WAV samples are stored with the low byte first.
            pcm.append(char(v & 0xFF));
            pcm.append(char((v >> 8) & 0xFF));
        }
    // Both helpers copy the number as it lies in memory, so they give the little-endian bytes WAV
    // needs when run on a little-endian machine.
    auto le32 = [](quint32 v) { return QByteArray(reinterpret_cast<const char *>(&v), 4); };
    auto le16 = [](quint16 v) { return QByteArray(reinterpret_cast<const char *>(&v), 2); };
    // The RIFF size counts what follows its own field: 36 bytes of header plus the samples, 24036
    // for three tones. The byte rate 16000 is 8000 samples of 2 bytes each.
    QByteArray wav = "RIFF" + le32(quint32(36 + pcm.size())) + "WAVEfmt " + le32(16) + le16(1) + le16(1) + le32(8000)
        + le32(16000) + le16(2) + le16(16) + "data" + le32(quint32(pcm.size())) + pcm;
    zant::test::touch(path, wav);
}

void tst_DictationWindows::demoSample()
{
    // ZANT_WRITE_DEMO=1 writes the sample dictation of the demo workspace.
    if (!qEnvironmentVariableIsSet("ZANT_WRITE_DEMO"))
        return;
    const QString first = ws->path(QStringLiteral("audio/dictare1.wav"));
    const QString second = ws->path(QStringLiteral("audio/dictare2.wav"));
    writeTones(first, {440, 494, 523});
    // The same tones in reverse order, so the two recordings can be told apart by ear.
    writeTones(second, {523, 494, 440});
    RichQuizDocument text;
    text.SetFontSize(14);
    text.AddText(QStringLiteral("Ana are mere. Ion are pere și căpșuni."));
    // The text must be on disk before the package is written, because the package is built from
    // files.
    text.SaveToFile(dictationTextPath(first));
    // The target lies in the source tree and not in the workspace, so it remains after cleanup.
    writeDictationPackage(first, second, dictationTextPath(first),
                          QStringLiteral(ZANT_SOURCE_DIR "/scripts/demo-samples/dictare.zdtl"));
}

QTEST_MAIN(tst_DictationWindows)
#include "tst_dictationwindows.moc"
