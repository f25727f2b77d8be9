// Unsaved work of the creators on a demo workspace: closing a creator, or the main
// window, asks "Save / Discard / Cancel" only where edits would be lost, and each
// answer does what it says.
#include "shell/mainform/tmainform.h"
#include "tests/shell/mainform/creatorwork.h"
#include "quizzes/choice/multichoice/multichoicecreator.h"
#include "shared/kit/kindregistry.h"
#include "shared/kit/programend.h"
#include "shared/kit/protocols.h"
#include "shared/richedit/richeditor.h"
#include "shared/ui/screen.h"
#include "shared/kit/unsavedwork.h"
#include "shared/ui/dialogs.h"
#include "shared/ui/messages.h"
#include "tests/support/testsupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QMouseEvent>
#include <QMessageBox>
#include <QPointer>
#include <QRadioButton>
#include <QtTest>

#include <deque>
#include <memory>

using namespace zant::shell;

using zant::test::QuestionAnswerer;
using namespace zant::shell::test;

namespace {
const QString kPathBox = QStringLiteral("path box");

enum class FileChange { Text, Tick };

// Makes one change of the kind that the window's file keeps, as a user would: text
// typed into one of its editors, one of its ticks toggled (the first that changes
// what a save would write). False when there is none.
bool changeWhatTheFileKeeps(QWidget *window, FileChange kind)
{
    auto *creator = dynamic_cast<zant::kit::QuizCreator *>(window);
    QList<QWidget *> targets;
    if (kind == FileChange::Text) {
        targets = typingTargets(window);
    } else {
        for (QWidget *c : zant::kit::workControls(window))
            if (qobject_cast<QCheckBox *>(c) || qobject_cast<QRadioButton *>(c))
                targets << c;
    }
    for (QWidget *target : std::as_const(targets)) {
        showPageOf(target);
        if (!target->isVisible() || !target->isEnabled())
            continue;
        const auto before = creator->savedForm();
        if (kind == FileChange::Text) {
            target->setFocus();
            QTest::keyClicks(target, QStringLiteral("7a"));
        } else {
            auto *tick = static_cast<QAbstractButton *>(target);
            if (qobject_cast<QRadioButton *>(tick) && tick->isChecked())
                continue;
            QTest::mouseClick(tick, Qt::LeftButton, {}, QPoint(4, tick->height() / 2));
        }
        if (creator->savedForm() != before)
            return true;
    }
    return false;
}

// A multiple-choice creator that counts how often its work is read as a save would
// write it.
class CountingCreator : public TFTestARscCreator {
public:
    int reads = 0;
    std::optional<SavedForm> savedForm() override
    {
        ++reads;
        return TFTestARscCreator::savedForm();
    }
};
} // namespace

class tst_UnsavedWork : public QObject {
    Q_OBJECT
    CreatorSession m_s;
    QStringList &m_messages = m_s.messages;
    std::deque<QString> &m_answers = m_s.answers;
    QList<zant::FileDialogRequest> &m_requests = m_s.requests;

    QString file(const QString &rel) const { return m_s.file(rel); }

private Q_SLOTS:
    void initTestCase() { m_s.initTestCase(); }
    void cleanupTestCase() { m_s.cleanupTestCase(); }
    void init() { m_s.init(3); }
    void cleanup() { m_s.cleanup(); }

    // Every creator of the builders menu: untouched it closes without a word; edited,
    // Cancel keeps it open with its edits and Discard closes it.
    void everyCreatorAsksOnlyWhenEditsWouldBeLost_data()
    {
        QTest::addColumn<QString>("component");
        for (const zant::kit::WindowEntry &e : zant::kit::KindRegistry::instance().windows())
            if (e.builder && zant::kit::creatorButtons(e.windowClass))
                QTest::newRow(qPrintable(e.windowClass)) << e.component;
    }
    void everyCreatorAsksOnlyWhenEditsWouldBeLost()
    {
        QFETCH(QString, component);
        QuestionAnswerer cancel(QMessageBox::Cancel);
        QPointer<QWidget> w = openBuilder(component);
        QVERIFY(w);
        QVERIFY(!zant::kit::hasUnsavedWork(w));
        QVERIFY(w->close());
        QTRY_VERIFY_WITH_TIMEOUT(!w || !w->isVisible(), zant::test::kSlowWaitMs);
        QCOMPARE(cancel.asked, QStringList());

        w = openBuilder(component);
        QVERIFY(w);
        if (!typeSomething(w)) {
            // Nothing typed into a new window is kept by its file (no work made yet):
            // nothing would be lost.
            QVERIFY(dynamic_cast<zant::kit::QuizCreator *>(w.data())->savedForm());
            QVERIFY(w->close());
            QCOMPARE(cancel.asked, QStringList());
            return;
        }
        QVERIFY(!w->close());
        QCOMPARE(cancel.asked.size(), 1);
        QVERIFY(w && w->isVisible());
        QVERIFY(zant::kit::hasUnsavedWork(w));

        cancel.answer = QMessageBox::Discard;
        QVERIFY(w->close());
        QCOMPARE(cancel.asked.size(), 2);
        QTRY_VERIFY_WITH_TIMEOUT(!w || !w->isVisible(), zant::test::kSlowWaitMs);
    }

    // The work is what its file keeps. Every creator on its demo sample: loaded, it
    // closes without a question; one change that its file keeps (text typed into its
    // work, a tick toggled) is asked for, and once that change is saved nothing is.
    void workIsWhatItsFileKeeps_data()
    {
        QTest::addColumn<QString>("component");
        const auto &registry = zant::kit::KindRegistry::instance();
        const auto &windows = registry.windows();
        QStringList classes;
        for (const zant::kit::CreatorEntry &c : registry.creators()) {
            const auto e = std::find_if(windows.begin(), windows.end(), [&](const zant::kit::WindowEntry &w) {
                return w.builder && w.windowClass == c.windowClass;
            });
            QTest::newRow(qPrintable(c.windowClass + QLatin1Char(' ') + c.ext))
                << (e == windows.end() ? QString() : e->component);
            classes << c.windowClass;
        }
        // The creators that edit a file of another kind's entry.
        for (const zant::kit::WindowEntry &e : windows)
            if (e.builder && zant::kit::creatorButtons(e.windowClass) && !classes.contains(e.windowClass))
                QTest::newRow(qPrintable(e.windowClass + QLatin1Char(' ') + sampleOf(e.windowClass))) << e.component;
    }
    void workIsWhatItsFileKeeps()
    {
        QFETCH(QString, component);
        QVERIFY2(!component.isEmpty(), "no builder in the menu");
        const QString windowClass = zant::kit::KindRegistry::instance().window(component)->windowClass;
        const zant::kit::CreatorButtons *row = zant::kit::creatorButtons(windowClass);
        const QString sample = sampleOf(windowClass);
        QVERIFY(row && !sample.isEmpty());
        QuestionAnswerer answer(QMessageBox::Cancel);
        QPointer<QWidget> w = openBuilderWithSample(component, sample, m_answers);
        QVERIFY(w);
        QCOMPARE(m_messages, QStringList());
        auto *creator = dynamic_cast<zant::kit::QuizCreator *>(w.data());
        QVERIFY2(creator && creator->savedForm(), "the creator cannot tell what its save would write");
        QVERIFY(w->close());
        QCOMPARE(answer.asked, QStringList());

        const QString quiz = QDir::current().filePath(sample);
        int changes = 0;
        for (const FileChange kind : {FileChange::Text, FileChange::Tick}) {
            w = openBuilderWithSample(component, sample, m_answers);
            QVERIFY(w);
            if (!changeWhatTheFileKeeps(w, kind)) {
                QVERIFY2(kind != FileChange::Text, "no text to type that its file keeps");
                answer.answer = QMessageBox::Discard;
                w->close();
                answer.answer = QMessageBox::Cancel;
                continue;
            }
            ++changes;
            QVERIFY(!w->close());
            QCOMPARE(answer.asked.size(), changes);
            QVERIFY(w && w->isVisible());

            // Saved with the creator's own button (its dialog, if it asks for a place,
            // answered with the quiz's file): nothing is asked. A save the creator
            // refuses (it says why) leaves the work unsaved.
            m_messages.clear();
            const QByteArray before = zant::test::readBytes(quiz);
            creator = dynamic_cast<zant::kit::QuizCreator *>(w.data());
            if (creator->pathBox())
                creator->pathBox()->setText(quiz);
            auto *save = w->findChild<QAbstractButton *>(QString::fromLatin1(*row->saveBack ? row->saveBack
                                                                                             : row->saveAs));
            QVERIFY(save);
            m_answers = {quiz};
            showPageOf(save);
            QTest::mouseClick(save, Qt::LeftButton);
            m_answers.clear();
            const bool saved = zant::test::readBytes(quiz) != before;
            QVERIFY(saved || !m_messages.isEmpty());
            if (w && w->isVisible()) {
                answer.answer = QMessageBox::Discard;
                QVERIFY(w->close());
                answer.answer = QMessageBox::Cancel;
            }
            QCOMPARE(answer.asked.size(), saved ? changes : ++changes);
        }
    }

    // Showing the answers of a loaded multiple-choice item changes nothing its file
    // keeps: closing asks nothing.
    void multipleChoiceItemShownIsNoChange()
    {
        QuestionAnswerer answer(QMessageBox::Cancel);
        QPointer<QWidget> w = openBuilderWithSample(QStringLiteral("MenuItem19"),
                                                    sampleOf(QStringLiteral("TFTestARscCreator")), m_answers);
        QVERIFY(w);
        QCOMPARE(m_messages, QStringList());
        auto *bt0 = w->findChild<QAbstractButton *>(QStringLiteral("bt0"));
        QVERIFY(bt0);
        showPageOf(bt0);
        QTest::mouseClick(bt0, Qt::LeftButton);
        QVERIFY(w->close());
        QCOMPARE(answer.asked, QStringList());
    }

    // "Save" runs the creator's own save: "Save As" for a new quiz (a cancelled dialog
    // keeps the window open), the save-back for a quiz opened from its file. A saved
    // quiz closes without a question.
    void saveWritesTheQuizAndThenNothingIsAsked()
    {
        QuestionAnswerer save(QMessageBox::Save);
        QPointer<QWidget> w = openBuilder(QStringLiteral("MenuItem19")); // multiple choice
        QVERIFY(w);
        editSomething(w);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(!w->close()); // the "Save As" dialog cancelled: nothing written, still open
        QCOMPARE(save.asked.size(), 1);
        QVERIFY(w && w->isVisible());
        const QString quiz = file(QStringLiteral("intrebari.arcx"));
        QVERIFY(!QFileInfo::exists(quiz));

        m_answers = {quiz};
        QVERIFY(w->close());
        QCOMPARE(save.asked.size(), 2);
        QVERIFY(QFileInfo::exists(quiz));
        QTRY_VERIFY_WITH_TIMEOUT(!w || !w->isVisible(), zant::test::kSlowWaitMs);

        // Opened from its file: untouched, nothing is asked.
        zant::kit::KindRegistry &registry = zant::kit::KindRegistry::instance();
        w = registry.openCreator(QStringLiteral(".arcx"), quiz, MainForm.data(), MainForm.data());
        QVERIFY(w);
        QVERIFY(w->close());
        QCOMPARE(save.asked.size(), 2);

        // Its player asks nothing, whatever is typed into it.
        QPointer<QWidget> player = registry.openPlayer(QStringLiteral(".arcx"), quiz, MainForm.data(), false,
                                                       MainForm.data());
        QVERIFY(player);
        for (QWidget *target : typingTargets(player))
            QTest::keyClicks(target, QStringLiteral("7a"));
        QVERIFY(player->close());
        QCOMPARE(save.asked.size(), 2);

        // Edited, then Save: the save-back writes the same file.
        w = registry.openCreator(QStringLiteral(".arcx"), quiz, MainForm.data(), MainForm.data());
        QVERIFY(w);
        const QByteArray before = [&] {
            QFile f(quiz);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        editSomething(w);
        if (QTest::currentTestFailed())
            return;
        w->close();
        QCOMPARE(save.asked.size(), 3);
        QTRY_VERIFY_WITH_TIMEOUT(!w || !w->isVisible(), zant::test::kSlowWaitMs);
        QFile f(quiz);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.readAll() != before);
        QVERIFY(m_messages.contains(QStringLiteral("Resursa a fost Actualizată")));

        // Edited and saved with its own button: nothing is asked.
        w = openBuilder(QStringLiteral("MenuItem19"));
        QVERIFY(w);
        editSomething(w);
        if (QTest::currentTestFailed())
            return;
        m_answers = {file(QStringLiteral("al_doilea.arcx"))};
        QTest::mouseClick(w->findChild<QAbstractButton *>(QStringLiteral("Button3")), Qt::LeftButton); // Save As
        QVERIFY(QFileInfo::exists(file(QStringLiteral("al_doilea.arcx"))));
        QVERIFY(w->close());
        QCOMPARE(save.asked.size(), 3);
    }

    // Every action of a creator that replaces its work or a part of it (a new work, a
    // rebuild, its load, a double click on the path box), on a quiz loaded from its
    // file and edited in that part, asks first: Cancel keeps the edits and does nothing,
    // Discard lets the action go on, Save writes the quiz and then lets it go on.
    void replacingTheWorkAsksFirst_data()
    {
        QTest::addColumn<QString>("component");
        QTest::addColumn<QString>("action"); // a button's name, or the path box
        QTest::addColumn<QStringList>("scope");
        const auto &registry = zant::kit::KindRegistry::instance();
        for (const ReplacingRow &r : replacingRows())
            QTest::addRow("%s %s", qPrintable(r.windowClass), qPrintable(r.button.name))
                << r.component << r.button.name << r.button.scope;
        for (const zant::kit::WindowEntry &e : registry.windows()) {
            const zant::kit::CreatorButtons *b = e.builder ? zant::kit::creatorButtons(e.windowClass) : nullptr;
            if (!b)
                continue;
            QTest::addRow("%s %s", qPrintable(e.windowClass), b->load) << e.component << QString::fromLatin1(b->load)
                                                                        << QStringList();
            const auto &creators = registry.creators();
            if (std::any_of(creators.begin(), creators.end(),
                            [&](const zant::kit::CreatorEntry &c) { return c.windowClass == e.windowClass; }))
                QTest::addRow("%s path box", qPrintable(e.windowClass)) << e.component << kPathBox << QStringList();
        }
    }
    void replacingTheWorkAsksFirst()
    {
        QFETCH(QString, component);
        QFETCH(QString, action);
        QFETCH(QStringList, scope);
        const QString windowClass = zant::kit::KindRegistry::instance().window(component)->windowClass;
        const zant::kit::CreatorButtons *row = zant::kit::creatorButtons(windowClass);
        QPointer<QWidget> w = openBuilderWithSample(component, sampleOf(windowClass), m_answers);
        QVERIFY(w);
        QCOMPARE(m_messages, QStringList());
        const QString quiz = file(sampleOf(windowClass));
        if (auto *creator = dynamic_cast<zant::kit::QuizCreator *>(w.data()); creator && creator->pathBox())
            creator->pathBox()->setText(quiz); // as the creator protocol names the file
        QPointer<QAbstractButton> b = action == kPathBox ? nullptr : reachButton(w, action);
        QVERIFY(action == kPathBox || b);
        const auto act = [&] {
            if (action == kPathBox) {
                // What a double click delivers to the box (hidden in some creators).
                QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton,
                                Qt::LeftButton, Qt::NoModifier);
                QApplication::sendEvent(dynamic_cast<zant::kit::QuizCreator *>(w.data())->pathBox(), &dbl);
            } else {
                QVERIFY(b);
                showPageOf(b);
                QTest::mouseClick(b, Qt::LeftButton);
            }
            QCoreApplication::processEvents();
        };
        const auto edit = [&] {
            TypedWork typed;
            typed.fill(w, [&](QWidget *c) { return zant::kit::withinScope(w, c, scope); });
        };
        edit();
        if (!zant::kit::hasUnsavedWork(w)) {
            // Nothing typed into that part is kept by the quiz's file (a table its items
            // are built from): nothing a save would keep is lost, nothing is asked.
            QVERIFY(dynamic_cast<zant::kit::QuizCreator *>(w.data())->savedForm());
            QuestionAnswerer answer(QMessageBox::Cancel);
            act();
            QCOMPARE(answer.asked, QStringList());
            return;
        }
        // The creator's own handler runs on the button's click or on the box's double click
        // (which loads the file again, the edits gone).
        std::unique_ptr<QSignalSpy> clicks(b ? new QSignalSpy(b.data(), &QAbstractButton::clicked) : nullptr);
        QStringList before = workSnapshot(w);
        qsizetype requests = m_requests.size();
        QuestionAnswerer answer(QMessageBox::Cancel);
        act();
        QCOMPARE(answer.asked.size(), 1);
        QVERIFY(answer.asked[0].contains(QStringLiteral("înlocuit")));
        QVERIFY(w && w->isVisible());
        QCOMPARE(workSnapshot(w), before);
        QVERIFY(zant::kit::hasUnsavedWork(w));
        QCOMPARE(m_requests.size(), requests);
        QVERIFY(!clicks || clicks->isEmpty());

        answer.answer = QMessageBox::Discard;
        act();
        QCOMPARE(answer.asked.size(), 2);
        QVERIFY(w && w->isVisible());
        if (clicks)
            QCOMPARE(clicks->size(), 1);
        else
            QVERIFY(workSnapshot(w) != before);

        // Save: the quiz's own file is written (through "Save As" where there is no
        // save-back), then the action goes on; a save the creator refuses (it says why)
        // keeps everything.
        edit();
        QVERIFY(zant::kit::hasUnsavedWork(w));
        before = workSnapshot(w);
        m_messages.clear();
        const QByteArray loadedBytes = zant::test::readBytes(quiz);
        const QString copy = file(QStringLiteral("saved") + QFileInfo(quiz).suffix().prepend(QLatin1Char('.')));
        if (!*row->saveBack)
            m_answers = {copy};
        answer.answer = QMessageBox::Save;
        act();
        QCOMPARE(answer.asked.size(), 3);
        QVERIFY(w && w->isVisible());
        const bool saved = *row->saveBack ? zant::test::readBytes(quiz) != loadedBytes : QFileInfo::exists(copy);
        if (saved) {
            if (clicks)
                QCOMPARE(clicks->size(), 2);
            else
                QVERIFY(!zant::kit::hasUnsavedWork(w)); // the saved quiz loaded again
        } else {
            QVERIFY(!m_messages.isEmpty());
            QVERIFY(zant::kit::hasUnsavedWork(w));
            QVERIFY(clicks ? clicks->size() == 1 : workSnapshot(w) == before);
        }
        answer.answer = QMessageBox::Discard;
        w->close();
    }

    // What a button that makes a new work puts into an untouched window counts as
    // saved: its load and its close ask nothing. What is typed after it is asked for.
    void newWorkCountsAsSaved_data()
    {
        QTest::addColumn<QString>("component");
        QTest::addColumn<QString>("button");
        for (const ReplacingRow &r : replacingRows())
            if (r.button.makesNew)
                QTest::addRow("%s %s", qPrintable(r.windowClass), qPrintable(r.button.name))
                    << r.component << r.button.name;
    }
    void newWorkCountsAsSaved()
    {
        QFETCH(QString, component);
        QFETCH(QString, button);
        const zant::kit::CreatorButtons *row =
            zant::kit::creatorButtons(zant::kit::KindRegistry::instance().window(component)->windowClass);
        QuestionAnswerer answer(QMessageBox::Cancel);
        const auto makeNew = [&]() -> QWidget * {
            QWidget *w = openBuilder(component);
            QAbstractButton *b = w ? reachButton(w, button) : nullptr;
            if (!b)
                return nullptr;
            showPageOf(b);
            QTest::mouseClick(b, Qt::LeftButton);
            return w;
        };
        QPointer<QWidget> w = makeNew();
        QVERIFY(w);
        QVERIFY(!zant::kit::hasUnsavedWork(w));
        auto *load = w->findChild<QAbstractButton *>(QString::fromLatin1(row->load));
        showPageOf(load);
        QTest::mouseClick(load, Qt::LeftButton);
        QCOMPARE(m_requests.size(), 1); // its dialog, cancelled
        QVERIFY(w->close());
        QTRY_VERIFY_WITH_TIMEOUT(!w || !w->isVisible(), zant::test::kSlowWaitMs);
        QCOMPARE(answer.asked, QStringList());

        w = makeNew();
        QVERIFY(w);
        TypedWork typed;
        typed.fill(w);
        QVERIFY(zant::kit::hasUnsavedWork(w));
        QVERIFY(!w->close());
        QCOMPARE(answer.asked.size(), 1);
        answer.answer = QMessageBox::Discard;
        QVERIFY(w->close());
    }

    // A save that fails, although the creator wrote a file of its own first (the
    // open-ended task writes its text before the package): closing the main window
    // with "Save" answered keeps everything open and the work unsaved.
    void mainWindowCloseKeepsWorkWhoseSaveFailed()
    {
        QuestionAnswerer answer(QMessageBox::Save);
        QPointer<QWidget> w = openBuilder(QStringLiteral("MenuItem13")); // open-ended task
        QVERIFY(w);
        editSomething(w);
        if (QTest::currentTestFailed())
            return;
        const QString package = file(QStringLiteral("eseu.oeqz"));
        m_answers = {package};
        QTest::mouseClick(w->findChild<QAbstractButton *>(QStringLiteral("Button6")), Qt::LeftButton); // Save As
        QVERIFY(QFileInfo::exists(package));
        QVERIFY(w->close());
        QVERIFY(QFile::setPermissions(package, QFileDevice::ReadOwner | QFileDevice::ReadGroup));

        w = zant::kit::KindRegistry::instance().openCreator(QStringLiteral(".oeqz"), package, MainForm.data(),
                                                            MainForm.data());
        QVERIFY(w);
        editSomething(w);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(!MainForm->close());
        QCOMPARE(answer.asked.size(), 1);
        QVERIFY(MainForm->isVisible());
        QVERIFY(w && w->isVisible());
        QVERIFY(zant::kit::hasUnsavedWork(w));
        QVERIFY(QFile::setPermissions(package, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        answer.answer = QMessageBox::Discard;
        QVERIFY(MainForm->close());
    }

    // Closing the main window asks each creator with unsaved work; Cancel keeps
    // everything open, Discard lets the program end. Untouched creators ask nothing.
    void mainWindowCloseAsksForEditedCreators()
    {
        QuestionAnswerer answer(QMessageBox::Cancel);
        QPointer<QWidget> untouched = openBuilder(QStringLiteral("MenuItem76")); // word association
        QPointer<QWidget> edited = openBuilder(QStringLiteral("MenuItem18"));    // true or false
        QVERIFY(untouched && edited);
        editSomething(edited);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(!MainForm->close());
        QCOMPARE(answer.asked.size(), 1);
        QVERIFY(MainForm->isVisible());
        QVERIFY(edited && edited->isVisible());
        QVERIFY(untouched && untouched->isVisible());

        answer.answer = QMessageBox::Discard;
        QVERIFY(MainForm->close());
        QCOMPARE(answer.asked.size(), 2);
        QVERIFY(!MainForm->isVisible());
    }

    // A creator nobody touched since its load is not read to tell whether its work
    // changed: not when the window system sizes or shows it, not when it closes, not
    // at the program's end. Touched afterwards, a letter typed and taken back again
    // leaves nothing unsaved, one typed is asked for.
    void untouchedWorkIsNotRead_data()
    {
        QTest::addColumn<QString>("step");
        for (const char *step : {"close", "resize", "show", "fitted", "program end"})
            QTest::newRow(step) << QString::fromLatin1(step);
    }
    void untouchedWorkIsNotRead()
    {
        QFETCH(QString, step);
        QuestionAnswerer answer(QMessageBox::Cancel);
        const QString sample = sampleOf(QStringLiteral("TFTestARscCreator"));
        const QString quiz = QDir::current().filePath(sample);
        QFile::remove(quiz);
        QVERIFY(QFile::copy(QStringLiteral(ZANT_DEMO_SAMPLES "/") + sample, quiz));
        QPointer<CountingCreator> w = new CountingCreator;
        w->Edit1->setText(quiz);
        w->pathBoxDoubleClicked(w->Edit1);
        QVERIFY(!w->items().empty());
        w->show();
        zant::kit::guardUnsavedWork(w, QStringLiteral("TFTestARscCreator"));
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QApplication::processEvents();
        w->reads = 0;

        if (step == QLatin1String("close")) {
            w->setAttribute(Qt::WA_DeleteOnClose, false);
            QVERIFY(w->close());
            QCOMPARE(w->reads, 0);
            QCOMPARE(answer.asked, QStringList());
            w->setAttribute(Qt::WA_DeleteOnClose);
            w->show();
            QVERIFY(QTest::qWaitForWindowExposed(w));
        } else if (step == QLatin1String("resize")) {
            w->resize(w->size() + QSize(120, 80));
        } else if (step == QLatin1String("show")) {
            w->hide();
            w->show();
        } else if (step == QLatin1String("fitted")) {
            QEvent fitted(zant::windowFittedEvent());
            QApplication::sendEvent(w, &fitted);
        } else {
            QVERIFY(zant::kit::mayEndProgram());
            QCOMPARE(answer.asked, QStringList());
        }
        QApplication::processEvents();
        QCOMPARE(w->reads, 0);
        QVERIFY(!zant::kit::hasUnsavedWork(w));
        QCOMPARE(w->reads, 0);

        zant::RichEditor *statement = w->items().front().rede;
        showPageOf(statement);
        statement->setFocus();
        QTest::keyClick(statement, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(statement, Qt::Key_X);
        QTest::keyClick(statement, Qt::Key_Backspace);
        QVERIFY(!zant::kit::hasUnsavedWork(w));
        QTest::keyClick(statement, Qt::Key_X);
        QVERIFY(zant::kit::hasUnsavedWork(w));
        QVERIFY(!w->close());
        QCOMPARE(answer.asked.size(), 1);
        answer.answer = QMessageBox::Discard;
        QVERIFY(w->close());
        QTRY_VERIFY_WITH_TIMEOUT(!w, zant::test::kSlowWaitMs);
    }

    void mainWindowCloseWithUntouchedCreatorAsksNothing()
    {
        QuestionAnswerer answer(QMessageBox::Cancel);
        QVERIFY(openBuilder(QStringLiteral("MenuItem19")));
        QVERIFY(MainForm->close());
        QCOMPARE(answer.asked, QStringList());
    }
};

QTEST_MAIN(tst_UnsavedWork)
#include "tst_unsavedwork.moc"
