// Editing the resources in the main window, driven through its controls on a demo
// workspace: the teacher's on-page path (create, drag, attach, save, reload, delete,
// confirm, update, reset), the margin paths of both roles, the refusals, and the
// list files' bytes after each step.
#include "shell/mainform/resourceeditor.h"
#include "shell/mainform/tmainform.h"
#include "shell/resources/resourceedit.h"
#include "shell/resources/resourcelists.h"
#include "shell/resources/spreadresources.h"
#include "shell/start/demoworkspace.h"
#include "shell/app/startup.h"
#include "shell/start/tfp.h"
#include "shell/viewer/pdfview.h"
#include "shared/core/launcher.h"
#include "shared/core/numtext.h"
#include "shared/core/random.h"
#include "shared/kit/kindregistry.h"
#include "shared/kit/protocols.h"
#include "shared/ui/dialogs.h"
#include "shared/ui/messages.h"
#include "tests/support/testsupport.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

#include <deque>

using namespace zant::shell;

namespace {
// The UTF-8 byte order mark, which the margin lists and the page list after a reset are expected
// to begin with.
const QByteArray kBom("\xEF\xBB\xBF");
// Relative to the workspace, with a closing slash so that a file name can be appended directly.
const QString kPage = QStringLiteral("DUVuzi/DUVuzi/RsZT_E/res_PM/");
const QString kTeacherMargin = QStringLiteral("RODave/res_CMP/");

// Delivers the event synchronously, so its effects can be checked on the next line. b is the
// button that changed and bs the buttons held afterwards: a move passes NoButton with LeftButton,
// a release LeftButton with NoButton.
void sendMouse(QWidget *w, QEvent::Type t, QPoint local, Qt::MouseButton b, Qt::MouseButtons bs)
{
    // The global position is worked out from where the widget stands now, which matters once a
    // drag has moved it.
    QMouseEvent e(t, QPointF(local), QPointF(w->mapToGlobal(local)), b, bs, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// Presses w at from, moves the pointer by delta in four steps, releases.
void drag(QWidget *w, QPoint from, QPoint delta)
{
    sendMouse(w, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    // The pointer is followed in global coordinates because the dragged widget moves under it; a
    // fixed local point would run ahead with the widget.
    QPoint global = w->mapToGlobal(from);
    for (int i = 0; i < 4; ++i) {
        // The quarter is rounded to whole pixels. (300, -200) gives exact steps of (75, -50), but
        // -150 gives -37.5 and so ends 2 pixels off; tests with such a delta use the measured
        // place, not the requested one.
        global += delta / 4;
        sendMouse(w, QEvent::MouseMove, w->mapFromGlobal(global), Qt::NoButton, Qt::LeftButton);
    }
    sendMouse(w, QEvent::MouseButtonRelease, w->mapFromGlobal(global), Qt::LeftButton, Qt::NoButton);
}

// A file that can't be opened gives "<missing>", so it can't be mistaken for an empty one.
QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}
// Creates the parent folders and replaces what the file held. A failed QVERIFY leaves only this
// helper; the calling test goes on with the failure recorded.
void touch(const QString &path, const QByteArray &bytes = "x")
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}
// Sorted by name, with folders, hidden entries and links included, so that a whole folder can be
// compared with an expected list and a leftover shows up.
QStringList names(const QString &dir)
{
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}
} // namespace

// Plays the user on the resource editor and compares the outcome with the icons on the page, the
// rows of ListBox3 and the bytes of the list files. init() builds a fresh workspace and makes it
// the current folder, but each test starts the program itself, because the role differs. File
// dialogs take their answers from m_answers, so a path has to be queued before the click that
// opens the dialog; messages gather in m_messages. The page path works in two stages: adding
// copies the file and makes the icon, and only saving writes the list.
class tst_ResourceEditing : public QObject {
    Q_OBJECT
    QTemporaryDir *m_dir = nullptr;
    // Filled once in initTestCase() and shared by the tests as the place files are chosen from;
    // the workspace in m_dir is new for each test.
    QTemporaryDir m_samples;
    QString m_oldCwd;
    QStringList m_messages;
    // Paths the next file dialogs will return; the hook installed in initTestCase() takes them
    // from here.
    std::deque<QString> m_answers;
    // What each dialog was asked for, so that its filter and starting folder can be checked.
    QList<zant::FileDialogRequest> m_requests;

    // Valid only between init() and cleanup(), while m_dir exists.
    QString file(const QString &rel) const { return m_dir->filePath(rel); }
    QString sample(const QString &name) const { return m_samples.filePath(name); }
    ResourceEditor *ed() const { return MainForm->ResEdit; }

    void startTeacher()
    {
        startUp(Edition::Teacher);
        FP->Button1->click();
        QTRY_VERIFY(MainForm->isVisible());
        QCoreApplication::processEvents(); // the window takes its maximised size
        // Goes to the selected page again once the size has settled, so positions measured by a
        // test belong to the final layout.
        MainForm->GoToSelectPage(MainForm->PgSel);
    }
    // Signs in as the first demo student; studentMarginPath() looks for that student's folder
    // under the same name.
    void startStudent()
    {
        startUp(Edition::Student);
        FP->Edit1->setText(kDemoStudents.at(0));
        FP->Button9->click();
        FP->aButton7->click();
        QTRY_VERIFY(MainForm->isVisible());
        QCoreApplication::processEvents(); // the window takes its maximised size
        MainForm->GoToSelectPage(MainForm->PgSel);
    }
    // Create Resource and drag the new icon by delta; returns where its picture
    // stands on the page.
    QPoint createAndPlace(QPoint delta)
    {
        ed()->OnPageEditResMenu->trigger();
        ed()->Button21->click();
        ResourceIcon *ptg = ed()->ptg;
        // With no icon there is nothing to drag; the null point is returned and the caller's own
        // checks on ptg report it.
        if (!ptg)
            return {};
        // The grip lies inside the 150-pixel box. A new icon starts at x = -110, so local x 130 is
        // page x 20, already on the page.
        drag(ptg, QPoint(130, 75), delta);
        return MainForm->Resources->picturePlace(ptg);
    }
    // Builds a list line the way the editor should write it: the name, the place as fractions of
    // the page view, then the file. In a view of 1000 by 800, the point (250, 200) gives
    // "(0.25;0.25)". An empty filePart gives the incomplete line of an icon that has no file yet.
    QString expectedLine(const QString &name, QPoint pos, const QString &filePart) const
    {
        const QSize s = MainForm->FPdfView->size();
        return name + "(" + zant::FloatToStr(double(pos.x()) / s.width()) + ";"
            + zant::FloatToStr(double(pos.y()) / s.height()) + ")" + filePart;
    }
    // Fills the margin panel up to the point where Button2 would add the file. The page is left as
    // it was: RButton5 chooses the left one (p000), RButton6 the right one (p001).
    void chooseMarginFile(int type, const QString &path)
    {
        ed()->AddMenuItem10->trigger();
        ed()->ComboEdit30->setCurrentIndex(type);
        // Queued before the click, because the dialog is answered while the click is being
        // handled.
        m_answers.push_back(path);
        ed()->Button14->click();
    }

private Q_SLOTS:
    void initTestCase()
    {
        zant::setMessageSink([this](QWidget *, const QString &t) { m_messages << t; });
        // The hook is tied to these two members for the whole run, so init() empties them between
        // tests.
        zant::setFileDialogHook(zant::test::answerFileDialogsFrom(m_answers, m_requests));
        // These two stand at the top of the samples folder, from which the demo workspace is
        // built, and are the files on its first spread.
        for (const char *name : {"intrebari.arcx", "fisa.pdf"})
            touch(m_samples.filePath(QString::fromLatin1(name)), "sample");
        // The files under extra/ are not in the workspace at the start, so finding one there later
        // proves that the program copied it.
        touch(sample("extra/nou.arcx"), "new quiz");
        touch(sample("extra/notite.txt"), "notes");
        touch(sample("extra/joc.exep"), "program");
        touch(sample("extra/rau.b1rc"), "quiz");
    }
    void init()
    {
        m_messages.clear();
        m_answers.clear();
        m_requests.clear();
        // Remembered before the change below, so that cleanup() can go back.
        m_oldCwd = QDir::currentPath();
        m_dir = new QTemporaryDir;
        makeDemoWorkspace(m_dir->path(), 5, m_samples.path());
        QDir::setCurrent(m_dir->path());
        // Starts are recorded instead of carried out.
        zant::setLauncher(std::make_unique<zant::RecordingLauncher>());
        // A fixed seed makes the drawn icon names the same in each run.
        zant::SetRandSeed(4242);
    }
    // The order matters: the program shuts down while its folder and launcher still exist, and the
    // current folder is moved out of the workspace before the workspace is deleted.
    void cleanup()
    {
        shutDown();
        zant::setLauncher(nullptr);
        QDir::setCurrent(m_oldCwd);
        delete m_dir;
    }

    void menuAndPanelsAtStart()
    {
        startTeacher();
        QCOMPARE(ed()->Ressources->title(), QStringLiteral("Resources manager"));
        QStringList captions;
        for (QAction *a : ed()->OnPageMenu->actions())
            captions << a->text();
        QCOMPARE(captions, QStringList({"Add", "Edit", "UPdate", "Reset", "Help"}));
        captions.clear();
        for (QAction *a : ed()->ResetOnPageRes->actions())
            captions << a->text();
        QCOMPARE(captions, QStringList({"Atentie! Toate Resursele se vor nimici", "Yes", "No"}));
        captions.clear();
        for (QAction *a : ed()->OffPageMenu->actions())
            captions << a->text();
        QCOMPARE(captions, QStringList({"Add", "Edit", "Reset", "Help"}));
        QVERIFY(ed()->OnPageMenu->menuAction()->isVisible());
        // The casts give panels of different classes one element type. isHidden() asks for the
        // panel's own state, while isVisible() would also be false when just a parent is hidden.
        for (QWidget *w : {static_cast<QWidget *>(ed()->aPanel12), static_cast<QWidget *>(ed()->OnPageEditRes),
                           static_cast<QWidget *>(ed()->OffPageEditRes), static_cast<QWidget *>(ed()->Panel4),
                           static_cast<QWidget *>(ed()->DelOffPageRes)})
            QVERIFY2(w->isHidden(), qPrintable(w->objectName()));
        // Panel10 belongs to the teacher and Panel9 to the student; studentMarginPath() checks the
        // opposite pair.
        QVERIFY(!ed()->Panel10->isHidden());
        QVERIFY(ed()->Panel9->isHidden());
        QCOMPARE(ed()->Edit2->text(), QStringLiteral("01"));
        QCOMPARE(ed()->Edit2->maxLength(), 2);
        QCOMPARE(ed()->ComboEdit1->count(), 41);
        QCOMPARE(ed()->ComboEdit1->placeholderText(), QStringLiteral("Selectare tip resursă"));
        QCOMPARE(ed()->Panel4->pos(), QPoint(400, 4));

        // The editor is dragged by its background; its groups hide while it moves.
        ed()->OnPageEditResMenu->trigger();
        const QPoint at = ed()->aPanel12->pos();
        QWidget *bg = ed()->aPanel12;
        sendMouse(bg, QEvent::MouseButtonPress, QPoint(3, 3), Qt::LeftButton, Qt::LeftButton);
        // The pointer goes from (3, 3) to (33, 23), which is the (30, 20) the panel is expected to
        // move.
        sendMouse(bg, QEvent::MouseMove, QPoint(33, 23), Qt::NoButton, Qt::LeftButton);
        QVERIFY(ed()->p12md);
        QVERIFY(ed()->Panel11->isHidden());
        QVERIFY(ed()->Panel16->isHidden());
        // Local (3, 3) again, because the panel has followed the pointer: this is the same screen
        // point as (33, 23) was before the move.
        sendMouse(bg, QEvent::MouseButtonRelease, QPoint(3, 3), Qt::LeftButton, Qt::NoButton);
        QCOMPARE(ed()->aPanel12->pos(), at + QPoint(30, 20));
        QVERIFY(!ed()->p12md);
        QVERIFY(!ed()->Panel11->isHidden());
        QVERIFY(!ed()->Panel16->isHidden());
        // The French-letter strip, where the window has one, is dragged the same way.
        if (auto *letters = MainForm->findChild<QWidget *>(QStringLiteral("Panel17"))) {
            const QPoint p17 = letters->pos();
            sendMouse(letters, QEvent::MouseButtonPress, QPoint(1, 1), Qt::LeftButton, Qt::LeftButton);
            sendMouse(letters, QEvent::MouseMove, QPoint(11, 6), Qt::NoButton, Qt::LeftButton);
            // The strip has already moved, so this local point lies another (10, 5) further on the
            // screen. The check below therefore also shows that a release does not move the strip.
            sendMouse(letters, QEvent::MouseButtonRelease, QPoint(11, 6), Qt::LeftButton, Qt::NoButton);
            QCOMPARE(letters->pos(), p17 + QPoint(10, 5));
            QVERIFY(!ed()->p17md);
        }
        // While the on-page banner shows, the banner's click hides it.
        ed()->MenuItem16->trigger();
        QVERIFY(ed()->onPageEditing());
        QTest::mouseClick(ed()->Label11, Qt::LeftButton);
        QVERIFY(!ed()->onPageEditing());
    }

    void newNamesAreUniqueOnTheSpread()
    {
        startTeacher();
        // One entry for each of the two icons the demo spread starts with.
        QCOMPARE(ed()->ResName->count(), 2); // the resource names of the spread's icons
        QCOMPARE(ed()->ResName->itemText(0), QStringLiteral("A0"));
        // Seed 0 draws 0 first: "A0" is taken on this spread, so the next draw is used.
        zant::SetRandSeed(0);
        ed()->OnPageEditResMenu->trigger();
        ed()->Button21->click();
        QVERIFY(ed()->ptg);
        QVERIFY(ed()->ptg->objectName() != QLatin1String("p000A0"));
        // mid(4) drops the page part of the name: "p000A7" is listed as "A7". The new name joins
        // at the end.
        QCOMPARE(ed()->ResName->itemText(ed()->ResName->count() - 1), ed()->ptg->objectName().mid(4));
    }

    // One continuous path in which each step starts from the state the previous one left, so steps
    // can't be reordered or removed alone. The list file is compared with its initial bytes plus
    // the lines expected by then.
    void teacherPagePath()
    {
        startTeacher();
        const QString list = file(kPage + "ResPM.txt");
        const QByteArray initial = bytesOf(list);
        const int iconsBefore = int(MainForm->Resources->cprPM().size());

        // "Add": the editor with its type panel, only "Create Resource" to press.
        ed()->OnPageEditResMenu->trigger();
        QVERIFY(ed()->aPanel12->isVisible());
        QVERIFY(ed()->Button21->isEnabled());
        QVERIFY(!ed()->ComboEdit1->isEnabled());
        ed()->Button21->click();
        // A QPointer turns null when the icon is deleted, which is checked after the file has been
        // added.
        QPointer<ResourceIcon> ptg = ed()->ptg;
        QVERIFY(ptg);
        const QString name = ptg->objectName();
        QVERIFY(name.startsWith(QLatin1String("p000A")));
        QCOMPARE(ed()->ResName->currentText(), name.mid(4));
        // At x = -110 a box 150 wide reaches 40 pixels onto the page, so most of it stands in the
        // margin.
        QCOMPARE(MainForm->Resources->pagePos(ptg), QPoint(-110, MainForm->height() / 2));
        QCOMPARE(ptg->size(), QSize(150, 150));
        QVERIFY(ed()->RadioButton5->isChecked());
        QVERIFY(!ed()->Button21->isEnabled());
        QCOMPARE(ed()->ComboEdit1->placeholderText(), QStringLiteral("Select Resource Type"));

        // Drag it onto the page; the release records an incomplete line and unchecks
        // "Editare Poziție".
        drag(ptg, QPoint(130, 75), QPoint(300, -200));
        QCOMPARE(MainForm->Resources->pagePos(ptg), QPoint(-110 + 300, MainForm->height() / 2 - 200));
        // The line holds where the picture stands, centred in the new icon's box.
        const QPoint placed = MainForm->Resources->picturePlace(ptg);
        // The 60 is the empty border around a picture 30 wide in the middle of a box 150 wide:
        // (150 - 30) / 2.
        QCOMPARE(placed, QPoint(-110 + 300 + 60, MainForm->height() / 2 - 200 + 60));
        QVERIFY(!ed()->RadioButton5->isChecked());
        QCOMPARE(MainForm->ListBox3->item(MainForm->ListBox3->count() - 1)->text(), expectedLine(name, placed, ""));
        QCOMPARE(ed()->Edit7->text(), expectedLine(name, placed, ""));
        // Without "Editare Poziție" the icon stays where it is.
        drag(ptg, QPoint(75, 75), QPoint(40, 40));
        QCOMPARE(MainForm->Resources->picturePlace(ptg), placed);

        // Type, file, AddResursa, Save.
        ed()->ComboEdit1->setCurrentIndex(19);
        QVERIFY(ed()->Rect1->isVisible());
        QVERIFY(ed()->Button17->isEnabled());
        m_answers.push_back(sample("extra/nou.arcx"));
        ed()->Button17->click();
        QCOMPARE(m_requests.last().filter, QStringLiteral("Alegere Multiplă|*.arcx"));
        // Edit3 takes the bare name the file will have in the page folder, Edit4 the full path it
        // is copied from.
        QCOMPARE(ed()->Edit3->text(), QStringLiteral("nou.arcx"));
        QCOMPARE(ed()->Edit4->text(), sample("extra/nou.arcx"));
        // The parameter panel stays hidden for a quiz; programWithParameterAndCancel() sees it
        // open for a program.
        QVERIFY(ed()->Panel15->isHidden());
        QVERIFY(ed()->Button10->isEnabled());
        ed()->Button10->click();
        QVERIFY(m_messages.isEmpty());
        // Adding replaces the icon being placed with an ordinary one, so the old pointer is null
        // and the page has one icon more. From here on the icon has to be found by its name.
        QVERIFY(!ptg);
        QCOMPARE(bytesOf(file(kPage + "nou.arcx")), QByteArray("new quiz"));
        QCOMPARE(int(MainForm->Resources->cprPM().size()), iconsBefore + 1);
        QVERIFY(ed()->Button23->isEnabled());
        QVERIFY(!ed()->Button10->isEnabled());
        QCOMPARE(bytesOf(list), initial); // not written yet
        ed()->Button23->click();
        const QString line = expectedLine(name, placed, "nou.arcx");
        QCOMPARE(bytesOf(list), initial + line.toUtf8() + "\r\n");
        QVERIFY(ed()->Button21->isEnabled());
        QVERIFY(!ed()->Button23->isEnabled());

        // The next activation reads the list again: the icon is at its new place.
        MainForm->FormActivate();
        // Both calls are needed: activation reads the file, and going to the page lays out its
        // icons, so old icon pointers must not be used after this.
        MainForm->GoToSelectPage(1);
        ResourceIcon *icon = nullptr;
        for (const auto &i : MainForm->Resources->cprPM())
            if (i->objectName() == name)
                icon = i;
        QVERIFY(icon);
        // One pixel is allowed, because the place went through fractions written as text and back
        // to whole pixels.
        QVERIFY((icon->pos() - placed).manhattanLength() <= 1);
        QCOMPARE(icon->hint, QStringLiteral("nou.arcx"));

        // Move an existing icon: "Editare Poziție", drag, Save.
        ed()->OnPageEditResMenu->trigger();
        ed()->RadioButton5->setChecked(true);
        // (-40, 60) divides evenly by four, so the icon ends exactly there and can be compared
        // without tolerance.
        drag(icon, QPoint(10, 10), QPoint(-40, 60));
        const QPoint moved = icon->pos();
        QCOMPARE(moved, placed + QPoint(-40, 60));
        QVERIFY(ed()->Button23->isEnabled() == false);
        // The move alone leaves the save button disabled, and click() does nothing on a disabled
        // button, so the test enables it to reach the save.
        ed()->Button23->setEnabled(true);
        ed()->Button23->click();
        // The icon's line is replaced, not added a second time.
        QCOMPARE(bytesOf(list), initial + expectedLine(name, moved, "nou.arcx").toUtf8() + "\r\n");

        // Editing mode: a double click selects, "DeleteRes" removes the line and keeps the file.
        ed()->MenuItem16->trigger();
        QVERIFY(ed()->OnPageEditRes->isVisible());
        QVERIFY(ed()->Panel11->isHidden());
        MainForm->GoToSelectPage(1);
        // Looked up again, since the page change may have made new icons.
        for (const auto &i : MainForm->Resources->cprPM())
            if (i->objectName() == name)
                icon = i;
        QTest::mouseDClick(icon, Qt::LeftButton);
        QCOMPARE(ed()->Label8->text(), QStringLiteral("nou.arcx"));
        QCOMPARE(ed()->Edit5->text(), name);
        QVERIFY(ed()->aPanel12->isVisible());
        ed()->Button18->click();
        // Unlike adding, deleting writes the list at once, without a press of Button23.
        QCOMPARE(bytesOf(list), initial);
        QVERIFY(ed()->OnPageEditRes->isHidden());
        QVERIFY(!ed()->Button18->isEnabled());
        QVERIFY(ed()->RadioButton5->isChecked());
        // The file is now an orphan; the tidying below is what removes it.
        QVERIFY(QFile::exists(file(kPage + "nou.arcx")));
        QCOMPARE(int(MainForm->Resources->cprPM().size()), iconsBefore);

        // "Confirmare": files no line names go; links, folders and the list stay.
        touch(file(kPage + "stray.txt"));
        touch(file(kPage + "sub/inner.txt"));
        touch(file("outside.pdf"), "keep");
        // The link leads out of the folder, so that the tidying and the reset can be shown to
        // leave its target alone.
        QVERIFY(QFile::link(file("outside.pdf"), file(kPage + "link.pdf")));
        ed()->Button12->click();
        // nou.arcx goes together with stray.txt, because its line was deleted above. fisa.pdf and
        // intrebari.arcx stay because the list names them.
        QCOMPARE(names(file(kPage)), QStringList({"ResPM.txt", "fisa.pdf", "intrebari.arcx", "link.pdf", "sub"}));
        QCOMPARE(bytesOf(list), initial);
        QCOMPARE(bytesOf(file("outside.pdf")), QByteArray("keep"));

        // "UPdate" tidies the same way and writes nothing.
        touch(file(kPage + "another.pdf"));
        ed()->MenuItem8->trigger();
        QVERIFY(!QFile::exists(file(kPage + "another.pdf")));
        QCOMPARE(bytesOf(list), initial);

        // Reset: the folder is emptied, only lower-case lab links stay, in UTF-8.
        MainForm->ListBox3->addItem(QStringLiteral("p000A5(0.1;0.1)menuitem59.lkin"));
        MainForm->ListBox3->addItem(QStringLiteral("p000A6(0.2;0.2)MenuItem59.lkin"));
        ed()->MenuItem5->trigger();
        // The reset goes further than the tidying above: the link and the subfolder go too.
        QCOMPARE(names(file(kPage)), QStringList({"ResPM.txt"}));
        QCOMPARE(bytesOf(list), kBom + "p000A5(0.1;0.1)menuitem59.lkin\r\n");
        QCOMPARE(bytesOf(file("outside.pdf")), QByteArray("keep"));
        // The one icon left is that of the lab link that was kept.
        QCOMPARE(int(MainForm->Resources->cprPM().size()), 1);
        QVERIFY(m_messages.isEmpty());
    }

    void editingAQuizInItsCreator()
    {
        startTeacher();
        ed()->MenuItem16->trigger();
        ResourceIcon *quiz = nullptr;
        // The hint holds the file's name, which identifies the icon without knowing its drawn
        // name.
        for (const auto &i : MainForm->Resources->cprPM())
            if (i->hint == QLatin1String("intrebari.arcx"))
                quiz = i;
        QVERIFY(quiz);
        QTest::mouseDClick(quiz, Qt::LeftButton);
        QVERIFY(!ed()->Button22->isHidden());
        QVERIFY(!zant::kit::KindRegistry::instance().newest(QStringLiteral("TFTestARsC"))); // selected, not opened
        ed()->Button22->click();
        QWidget *w = zant::kit::KindRegistry::instance().newest(QStringLiteral("TFTestARscCreator"));
        QVERIFY(w);
        auto *creator = dynamic_cast<zant::kit::QuizCreator *>(w);
        QVERIFY(creator);
        // Canonical paths are compared, because the same file may be spelled in two ways, for
        // example through a linked temporary folder.
        QCOMPARE(QFileInfo(creator->pathBox()->text()).canonicalFilePath(),
                 QFileInfo(file(kPage + "intrebari.arcx")).canonicalFilePath());
        // Opening the creator puts the editor away and ends the editing mode.
        QVERIFY(ed()->aPanel12->isHidden());
        QVERIFY(!ed()->onPageEditing());
        w->close();
    }

    void newIconIsSeenBesideThePage()
    {
        startTeacher();
        ed()->OnPageEditResMenu->trigger();
        ed()->Button21->click();
        ResourceIcon *ptg = ed()->ptg;
        QVERIFY(ptg);
        // Its picture stands left of the page, in the margin beside it, and the window shows it.
        QVERIFY(MainForm->Resources->picturePlace(ptg).x() + 30 <= 0);
        zant::test::grabToFile(MainForm, QStringLiteral("new_icon"));
        int painted = 0;
        const double shown = zant::test::shownShare(ptg, &painted);
        // Both numbers are needed: a high share means little if almost nothing was painted.
        QVERIFY2(painted > 300 && shown > 0.98, qPrintable(QStringLiteral("%1 of %2").arg(shown).arg(painted)));
        // The page view moves (the bookmarks tree shown and hidden): the icon keeps its place on the page.
        const QPoint onPage = MainForm->Resources->pagePos(ptg);
        auto *content = MainForm->findChild<QPushButton *>(QStringLiteral("BCuprins"));
        QVERIFY(content && content->isEnabled());
        // The first click changes the tree and the second changes it back, with the place checked
        // after each.
        for (int i = 0; i < 2; ++i) {
            content->click();
            QCOMPARE(MainForm->Resources->pagePos(ptg), onPage);
        }
        QVERIFY(zant::test::shownShare(ptg) > 0.98);
    }

    void addedIconStandsWhereItWasDropped()
    {
        startTeacher();
        createAndPlace(QPoint(300, -150));
        QPointer<ResourceIcon> ptg = ed()->ptg;
        QVERIFY(ptg);
        const QString name = ptg->objectName();
        // Measured in the main window's coordinates, because the icon compared later is another
        // widget and only the centres can be matched.
        const QPoint centre = ptg->mapTo(MainForm.data(), ptg->rect().center());
        zant::test::grabToFile(MainForm, QStringLiteral("dropped_icon"));
        ed()->ComboEdit1->setCurrentIndex(19);
        m_answers.push_back(sample("extra/nou.arcx"));
        ed()->Button17->click();
        ed()->Button10->click();
        QVERIFY(!ptg);
        ResourceIcon *icon = nullptr;
        for (const auto &i : MainForm->Resources->cprPM())
            if (i->objectName() == name)
                icon = i;
        QVERIFY(icon);
        const QPoint now = icon->mapTo(MainForm.data(), icon->rect().center());
        // Up to 2 pixels in total are allowed for the rounding of both places.
        QVERIFY2((now - centre).manhattanLength() <= 2,
                 qPrintable(QStringLiteral("%1,%2 vs %3,%4").arg(now.x()).arg(now.y()).arg(centre.x()).arg(centre.y())));
        QVERIFY(zant::test::shownShare(icon) > 0.98);
        zant::test::grabToFile(MainForm, QStringLiteral("added_icon"));
    }

    void programWithParameterAndCancel()
    {
        startTeacher();
        const QString list = file(kPage + "ResPM.txt");
        const QByteArray initial = bytesOf(list);
        // Cancel after a drag: the list file stays, the incomplete line goes at the next layout.
        createAndPlace(QPoint(250, -100));
        QVERIFY(ed()->ptg);
        const QString name = ed()->ptg->objectName();
        ed()->Button11->click();
        QVERIFY(!ed()->ptg);
        QVERIFY(!ed()->ComboEdit1->isEnabled());
        QCOMPARE(ed()->ResName->currentText(), QString());
        // Laying out the page again is what drops the incomplete line; the cancel alone need not
        // remove it.
        MainForm->GoToSelectPage(1);
        for (int i = 0; i < MainForm->ListBox3->count(); ++i)
            QVERIFY(!MainForm->ListBox3->item(i)->text().startsWith(name));
        QCOMPARE(bytesOf(list), initial);

        // A program with its parameter: the line ends in ":p01"; "Confirmare" keeps the program.
        const QPoint at = createAndPlace(QPoint(300, -150));
        // The name is taken now, because adding the file deletes ptg.
        const QString prog = ed()->ptg->objectName();
        ed()->ComboEdit1->setCurrentIndex(14);
        m_answers.push_back(sample("extra/joc.exep"));
        ed()->Button17->click();
        QVERIFY(!ed()->Panel15->isHidden());
        ed()->Button10->click();
        ed()->Button23->click();
        // The parameter is the "01" that Edit2 holds from the start, written after ":p".
        QCOMPARE(bytesOf(list), initial + expectedLine(prog, at, "joc.exep:p01").toUtf8() + "\r\n");
        ed()->Button12->click();
        // The line names "joc.exep:p01", so the tidying has to set the parameter aside when it
        // compares names; otherwise the program would be deleted as unlisted.
        QVERIFY(QFile::exists(file(kPage + "joc.exep")));

        // A web link: the typed address with ".link", no file.
        const QPoint at2 = createAndPlace(QPoint(320, -50));
        const QString web = ed()->ptg->objectName();
        ed()->ComboEdit1->setCurrentIndex(15);
        ed()->Button17->click();
        QCOMPARE(ed()->Edit3->text(), kLinkPrompt);
        // A link has no file to choose, so the button is disabled and the address is typed over
        // the prompt in Edit3.
        QVERIFY(!ed()->Button17->isEnabled());
        ed()->Edit3->setText(QStringLiteral("https://ro.wikipedia.org"));
        ed()->Button10->click();
        ed()->Button23->click();
        QCOMPARE(bytesOf(list), initial + expectedLine(prog, at, "joc.exep:p01").toUtf8() + "\r\n"
                     + expectedLine(web, at2, "https://ro.wikipedia.org.link").toUtf8() + "\r\n");
        QVERIFY(m_messages.isEmpty());
    }

    // Each row breaks one condition of adding to the page. The message column holds just the
    // beginning of the text, because "Cannot open " is followed by details of the file.
    void pageRefusals_data()
    {
        QTest::addColumn<bool>("place");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("typed");   // Edit3 after loading (empty: as loaded)
        QTest::addColumn<QString>("source");  // the chosen file
        QTest::addColumn<QString>("message");
        const QString quiz = QStringLiteral("extra/nou.arcx");
        QTest::addRow("icon not placed") << false << 19 << QString() << quiz
                                         << QStringLiteral("Modificati pozitia pictogramei (?) !!!! ");
        QTest::addRow("link prompt left") << true << 15 << QString() << QString()
                                          << QStringLiteral("Introduceți un link HTML valid!");
        QTest::addRow("slash") << true << 19 << QStringLiteral("../nou.arcx") << quiz
                               << QStringLiteral("Nume de fișier nevalid: ../nou.arcx");
        QTest::addRow("backslash") << true << 19 << QStringLiteral("a\\nou.arcx") << quiz
                                   << QStringLiteral("Nume de fișier nevalid: a\\nou.arcx");
        QTest::addRow("dot dot") << true << 19 << QStringLiteral("..") << quiz
                                 << QStringLiteral("Nume de fișier nevalid: ..");
        QTest::addRow("missing file") << true << 19 << QString() << QStringLiteral("extra/lipsa.arcx")
                                      << QStringLiteral("Cannot open ");
        QTest::addRow("one-character parameter") << true << 14 << QString() << QStringLiteral("extra/joc.exep")
                                                 << QStringLiteral("Parametrul programului are două caractere");
    }
    void pageRefusals()
    {
        QFETCH(bool, place);
        QFETCH(int, type);
        QFETCH(QString, typed);
        QFETCH(QString, source);
        QFETCH(QString, message);
        startTeacher();
        // Set before the rest, so that adding the program finds a parameter of one character, "7",
        // instead of the default "01".
        if (QTest::currentDataTag() == QLatin1String("one-character parameter"))
            ed()->Edit2->setText(QStringLiteral("7"));
        const QStringList before = names(file(kPage));
        if (place) {
            createAndPlace(QPoint(300, -100));
        } else {
            ed()->OnPageEditResMenu->trigger();
            ed()->Button21->click();
        }
        ed()->ComboEdit1->setCurrentIndex(type);
        // The link row has no source file, so nothing is queued for a dialog.
        if (!source.isEmpty())
            m_answers.push_back(sample(source));
        ed()->Button17->click();
        // The name is changed after loading, as a user would do it, so the source path stays good
        // and the name alone is refused.
        if (!typed.isEmpty())
            ed()->Edit3->setText(typed);
        ed()->Button10->click();
        QCOMPARE(m_messages.size(), 1);
        QVERIFY2(m_messages.first().startsWith(message), qPrintable(m_messages.first()));
        QCOMPARE(names(file(kPage)), before);
        // "../nou.arcx" would land here, one level above the page folder.
        QVERIFY(!QFile::exists(file("DUVuzi/DUVuzi/RsZT_E/nou.arcx")));
        for (int i = 0; i < MainForm->ListBox3->count(); ++i) {
            const QString l = MainForm->ListBox3->item(i)->text();
            // A drag has already put a line for the new icon into ListBox3. That line may stay
            // after the refusal, but only without a file part.
            QVERIFY2(!ed()->ptg || !l.startsWith(ed()->ptg->objectName()) || isIncompleteLine(l), qPrintable(l));
        }
    }

    void studentMarginPath()
    {
        startStudent();
        QVERIFY(!ed()->OnPageMenu->menuAction()->isVisible());
        QVERIFY(ed()->Panel10->isHidden());
        QVERIFY(!ed()->Panel9->isHidden());
        // The student's own folder; its list and the copied files are kept side by side.
        const QString folder = file("DUVuzi/StudentDir/" + kDemoStudents.at(0) + "/");
        const QString list = folder + "ResCME.txt";
        QVERIFY(QFile::exists(list));

        // A file in the right margin (a kind the margin opener can select).
        chooseMarginFile(4, sample("fisa.pdf"));
        QCOMPARE(m_requests.last().filter, QStringLiteral("Documents  |*.doc;*.docx;*.txt;*.rtf;*.pdf;*.xlsx;*.xls|All Files|*.*"));
        QCOMPARE(m_requests.last().directory, QDir::currentPath());
        QCOMPARE(ed()->Edit1->text(), QStringLiteral("fisa.pdf"));
        QVERIFY(ed()->Button2->isEnabled());
        ed()->RButton6->setChecked(true);
        ed()->Button2->click();
        QCOMPARE(m_messages, QStringList{"Fisierul a fost adaugat cu succes în ZANT  Zeri"});
        // In the file this is p001\fisa.pdf: the page, one backslash, then the name.
        QCOMPARE(bytesOf(list), kBom + "p001\\fisa.pdf\r\n");
        QCOMPARE(bytesOf(folder + "fisa.pdf"), QByteArray("sample"));
        QCOMPARE(int(MainForm->Resources->cprdr().size()), 1);
        QVERIFY(ed()->Panel4->isVisible());
        QVERIFY(!ed()->Button2->isEnabled());
        QCOMPARE(ed()->Edit1->text(), QString());

        // The same file on the same page: said once, nothing changes.
        m_messages.clear();
        chooseMarginFile(4, sample("fisa.pdf"));
        // The right page is still chosen from the first time, which makes this a duplicate. On the
        // other page the same file is accepted, as the teacher's margin test shows.
        ed()->Button2->click();
        QCOMPARE(m_messages, QStringList{"Fisierul exista in pagina!"});
        QCOMPARE(bytesOf(list), kBom + "p001\\fisa.pdf\r\n");

        // A link on the left page joins the sorted list; the same link twice is listed once.
        for (int i = 0; i < 2; ++i) {
            m_messages.clear();
            ed()->AddMenuItem10->trigger();
            ed()->ComboEdit30->setCurrentIndex(15);
            ed()->Button14->click();
            QCOMPARE(ed()->Edit1->text(), kLinkPrompt);
            // ilink is set while a link is being entered and cleared again once it has been added.
            QVERIFY(ed()->ilink);
            ed()->Edit1->setText(QStringLiteral("https://ro.wikipedia.org"));
            ed()->RButton5->setChecked(true);
            ed()->Button2->click();
            QCOMPARE(m_messages, QStringList{"Linkul a fost atasat in ZANT  Zeri!"});
            // The link was added after fisa.pdf but stands first, because p000 sorts before p001.
            // The second pass reports success again and leaves the same bytes.
            QCOMPARE(bytesOf(list), kBom + "p000\\https://ro.wikipedia.org.link\r\np001\\fisa.pdf\r\n");
            QVERIFY(!ed()->ilink);
        }

        // Editing mode: double-click the right icon, "Delete".
        m_messages.clear();
        ed()->EditMenuItem13->trigger();
        QVERIFY(ed()->OffPageEditRes->isVisible());
        QVERIFY(!MainForm->Resources->cprdr().empty());
        // cprdr() holds the right margin's icons, and fisa.pdf is the only one there.
        QTest::mouseDClick(MainForm->Resources->cprdr().front(), Qt::LeftButton);
        QCOMPARE(ed()->Label14->text(), QStringLiteral("p001\\fisa.pdf"));
        QCOMPARE(ed()->Label9->text(), QStringLiteral("fisa.pdf"));
        QVERIFY(ed()->DelOffPageRes->isVisible());
        ed()->Button26->click();
        QCOMPARE(bytesOf(list), kBom + "p000\\https://ro.wikipedia.org.link\r\n");
        // In the margin the file goes with its line, unlike on the page, where the file waits for
        // the tidying.
        QVERIFY(!QFile::exists(folder + "fisa.pdf"));
        QVERIFY(ed()->OffPageEditRes->isHidden());
        QVERIFY(MainForm->Resources->cprdr().empty());

        // Reset: his folder holds only an empty list.
        touch(folder + "raspuns.oeqz");
        // The stray answer file was never listed, so this shows that the folder itself is emptied
        // and not only the listed files.
        ed()->MenuItem2->trigger();
        QCOMPARE(names(folder), QStringList({"ResCME.txt"}));
        // An empty list is still a file: the byte order mark alone.
        QCOMPARE(bytesOf(list), kBom);
        QCOMPARE(MainForm->ListBoxE->count(), 0);
        QVERIFY(m_messages.isEmpty());
    }

    void teacherMarginDeleteKeepsAFileStillNamed()
    {
        startTeacher();
        const QString list = file(kTeacherMargin + "ResCMP.txt");
        chooseMarginFile(4, sample("fisa.pdf"));
        // No page is chosen here, so the file goes to the left one, p000.
        ed()->Button2->click();
        QCOMPARE(m_messages, QStringList{"Fisierul a fost adaugat cu succes în ZANT Rivovore"});
        // The same file on the right page too.
        chooseMarginFile(4, sample("fisa.pdf"));
        ed()->RButton6->setChecked(true);
        ed()->Button2->click();
        // Two lines share one copy of the file, the case the deletion below depends on.
        QCOMPARE(bytesOf(list), kBom + "p000\\fisa.pdf\r\np001\\fisa.pdf\r\n");
        // Every change of spread ends the margin editing mode.
        ed()->EditMenuItem13->trigger();
        QVERIFY(ed()->marginEditing());
        MainForm->GoToSelectPage(1);
        QVERIFY(!ed()->marginEditing());
        ed()->EditMenuItem13->trigger();
        QTest::mouseDClick(MainForm->Resources->cprst().front(), Qt::LeftButton);
        QCOMPARE(ed()->Label14->text(), QStringLiteral("p000\\fisa.pdf"));
        // Button24 deletes from the left margin; the student's test uses Button26 for the right
        // one.
        ed()->Button24->click();
        QCOMPARE(bytesOf(list), kBom + "p001\\fisa.pdf\r\n");
        // The p001 line still names the file, so only the p000 line may go.
        QVERIFY(QFile::exists(file(kTeacherMargin + "fisa.pdf")));
        // The teacher's reset empties both margin folders and lists.
        touch(file("DUVuzi/DUVuzi/RsZT_E/res_CME/elev.pdf"));
        ed()->MenuItem2->trigger();
        QCOMPARE(names(file(kTeacherMargin)), QStringList({"ResCMP.txt"}));
        QCOMPARE(names(file("DUVuzi/DUVuzi/RsZT_E/res_CME")), QStringList({"ResCME.txt"}));
        QCOMPARE(bytesOf(list), kBom);
    }

    // typed goes into the name box and source into the path box. The upper-case row shows that
    // extensions are compared exactly: FISA.PDF is refused although fisa.pdf is accepted.
    void marginRefusals_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("message");
        QTest::addRow("slash") << "a/b.txt" << "extra/notite.txt" << "Nume de fișier nevalid: a/b.txt";
        QTest::addRow("backslash") << "a\\b.txt" << "extra/notite.txt" << "Nume de fișier nevalid: a\\b.txt";
        QTest::addRow("dot dot") << ".." << "extra/notite.txt" << "Nume de fișier nevalid: ..";
        QTest::addRow("empty box") << "" << "extra/notite.txt" << "eroare selectare resursa";
        QTest::addRow("wrong extension") << "rau.b1rc" << "extra/rau.b1rc" << "Probleme Ext";
        QTest::addRow("upper-case extension") << "FISA.PDF" << "fisa.pdf" << "Probleme Ext";
        QTest::addRow("already on the page") << "fisa.pdf" << "fisa.pdf" << "Fisierul exista in pagina!";
        QTest::addRow("copy fails") << "lipsa.pdf" << "extra/lipsa.pdf" << "Cannot open ";
    }
    void marginRefusals()
    {
        QFETCH(QString, typed);
        QFETCH(QString, source);
        QFETCH(QString, message);
        startTeacher();
        const QString list = file(kTeacherMargin + "ResCMP.txt");
        chooseMarginFile(4, sample("fisa.pdf"));
        // One good file is added first, so the list has content to protect and the duplicate row
        // has something to collide with.
        ed()->Button2->click();
        const QByteArray before = bytesOf(list);
        const QStringList files = names(file(kTeacherMargin));
        m_messages.clear();
        // A regular choice opens the panel and enables the button; the row's own values then
        // overwrite both boxes.
        chooseMarginFile(4, sample("fisa.pdf"));
        ed()->Edit6->setText(sample(source));
        ed()->Edit1->setText(typed);
        ed()->Button2->click();
        QCOMPARE(m_messages.size(), 1);
        QVERIFY2(m_messages.first().startsWith(message), qPrintable(m_messages.first()));
        // The list and the folder are both compared, because a refusal that came after the copy
        // would leave a file behind.
        QCOMPARE(bytesOf(list), before);
        QCOMPARE(names(file(kTeacherMargin)), files);
        QVERIFY(!QFile::exists(file("RODave/b.txt")));
    }

    void aListThatDidNotLoadIsNeverWritten()
    {
        startTeacher();
        // The list is gone when the window is next activated: nothing is tidied or written.
        QFile::remove(file(kPage + "ResPM.txt"));
        // Activation reads the list again and finds it gone. Messages from this step are cleared,
        // so the two counted below come from the two tidying commands.
        MainForm->FormActivate();
        m_messages.clear();
        ed()->Button12->click();
        ed()->MenuItem8->trigger();
        QCOMPARE(m_messages.size(), 2);
        // Both files stay although no list names them, and no new ResPM.txt is written: tidying
        // against an empty list would have deleted them.
        QCOMPARE(names(file(kPage)), QStringList({"fisa.pdf", "intrebari.arcx"}));
    }

    // Saves pictures of the panels to look at. Beyond the start of the program nothing is checked,
    // not even whether the pictures were written.
    void grabPanels()
    {
        startTeacher();
        ed()->OnPageEditResMenu->trigger();
        ed()->Button21->click();
        ed()->ComboEdit1->setCurrentIndex(14);
        ed()->Panel15->show();
        // The text has Romanian letters with marks above and below, so that cut-off or missing
        // glyphs show in the picture.
        ed()->Edit3->setText(QStringLiteral("Lecția ă î ș ț.exep"));
        QCoreApplication::processEvents();
        // The scale goes into the file names, so runs at different scales do not overwrite each
        // other's pictures.
        const QString scale = qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1"));
        ed()->aPanel12->grab().save(QStringLiteral("/tmp/resedit_aPanel12full_%1.png").arg(scale));
        ed()->MenuItem16->trigger();
        ed()->AddMenuItem10->trigger();
        // Shown by hand with a sample text, because no margin icon was double-clicked.
        ed()->DelOffPageRes->show();
        ed()->Label14->setText(QStringLiteral("p000\\Lecția ă î ș ț.pdf"));
        // Lets pending layout and paint work finish before the panels are grabbed.
        QCoreApplication::processEvents();
        for (QWidget *w : {static_cast<QWidget *>(ed()->aPanel12), static_cast<QWidget *>(ed()->Panel4),
                           static_cast<QWidget *>(ed()->DelOffPageRes), static_cast<QWidget *>(ed()->OnPageEditRes)})
            w->grab().save(QStringLiteral("/tmp/resedit_%1_%2.png").arg(w->objectName(), scale));
        MainForm->grab().save(QStringLiteral("/tmp/resedit_main_%1.png").arg(scale));
    }
};

QTEST_MAIN(tst_ResourceEditing)
#include "tst_resourceediting.moc"
