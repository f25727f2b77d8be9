// Unsaved work of the creators on a demo workspace: closing a creator, or the main
// window, asks "Save / Discard / Cancel" only where edits would be lost, and each
// answer does what it says.
#include "shell/mainform/tmainform.h"
#include "tests/shell/mainform/demosession.h"
#include "shared/kit/kindregistry.h"
#include "shared/kit/protocols.h"
#include "shared/kit/unsavedwork.h"
#include "shared/ui/dialogs.h"
#include "shared/ui/messages.h"
#include "tests/support/testsupport.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>
#include <QtTest>

#include <deque>

using namespace zant::shell;

namespace {

using zant::test::QuestionAnswerer;

QAction *builderAction(const QString &component)
{
    const auto actions = MainForm->MainMenu->findChildren<QAction *>(component);
    return actions.isEmpty() ? nullptr : actions.first();
}

// The editors of a window that a user could type into: text editors first, then
// line boxes, each in the window's order.
QList<QWidget *> typingTargets(QWidget *window)
{
    QList<QWidget *> targets, lines;
    QLineEdit *pathBox = nullptr;
    if (auto *creator = dynamic_cast<zant::kit::QuizCreator *>(window))
        pathBox = creator->pathBox();
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (w->window() != window || !w->isVisible() || !w->isEnabled() || w == pathBox)
            continue;
        if (auto *t = qobject_cast<QTextEdit *>(w); t && !t->isReadOnly())
            targets << w;
        else if (auto *p = qobject_cast<QPlainTextEdit *>(w); p && !p->isReadOnly())
            targets << w;
        else if (auto *l = qobject_cast<QLineEdit *>(w); l && !l->isReadOnly())
            lines << w;
    }
    return targets + lines;
}

// Types into the window's editors until its work counts as unsaved; the editor typed
// into last.
QWidget *editSomething(QWidget *window)
{
    for (QWidget *target : typingTargets(window)) {
        target->setFocus();
        QTest::keyClicks(target, QStringLiteral("7a"));
        if (zant::kit::hasUnsavedWork(window))
            return target;
    }
    QTest::qFail(qPrintable(QStringLiteral("nothing to type into in %1").arg(window->objectName())), __FILE__,
                 __LINE__);
    return nullptr;
}

// What an editor of typingTargets holds.
QString textOf(QWidget *editor)
{
    if (auto *t = qobject_cast<QTextEdit *>(editor))
        return t->toPlainText();
    if (auto *p = qobject_cast<QPlainTextEdit *>(editor))
        return p->toPlainText();
    if (auto *l = qobject_cast<QLineEdit *>(editor))
        return l->text();
    return QString();
}

const QString kPathBox = QStringLiteral("path box");

// Brings the page (of a tab control) that holds w to the front, as a user would.
void showPageOf(QWidget *w)
{
    for (QWidget *page = w; page && !page->isWindow(); page = page->parentWidget())
        if (auto *pages = qobject_cast<QStackedWidget *>(page->parentWidget()))
            pages->setCurrentWidget(page);
}

} // namespace

class tst_UnsavedWork : public QObject {
    Q_OBJECT
    QTemporaryDir m_config;
    zant::shell::test::DemoSession m_session;
    QStringList m_messages;
    std::deque<QString> m_answers;
    QList<zant::FileDialogRequest> m_requests;

    QString file(const QString &rel) const { return m_session.file(rel); }

    // Opens a builder of the "Resource builders" menu and returns its window.
    QWidget *openBuilder(const QString &component)
    {
        zant::kit::KindRegistry &registry = zant::kit::KindRegistry::instance();
        const zant::kit::WindowEntry *e = registry.window(component);
        QAction *a = builderAction(component);
        if (!e || !a)
            return nullptr;
        a->trigger();
        QWidget *w = registry.newest(e->windowClass);
        return w && w->isVisible() ? w : nullptr;
    }

private Q_SLOTS:
    void initTestCase()
    {
        zant::kit::registerAllKinds(zant::kit::KindRegistry::instance());
        qputenv("XDG_CONFIG_HOME", m_config.path().toUtf8());
        zant::setMessageSink([this](QWidget *, const QString &t) { m_messages << t; });
        zant::setFileDialogHook([this](QWidget *, const zant::FileDialogRequest &r) {
            m_requests << r;
            if (m_answers.empty())
                return QString();
            const QString a = m_answers.front();
            m_answers.pop_front();
            return a;
        });
    }
    void cleanupTestCase() { zant::setFileDialogHook({}); }
    void init()
    {
        m_messages.clear();
        m_answers.clear();
        m_requests.clear();
        m_session.start(3);
    }
    void cleanup() { m_session.stop(); }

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
        QTRY_VERIFY(!w || !w->isVisible());
        QCOMPARE(cancel.asked, QStringList());

        w = openBuilder(component);
        QVERIFY(w);
        editSomething(w);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(!w->close());
        QCOMPARE(cancel.asked.size(), 1);
        QVERIFY(w && w->isVisible());
        QVERIFY(zant::kit::hasUnsavedWork(w));

        cancel.answer = QMessageBox::Discard;
        QVERIFY(w->close());
        QCOMPARE(cancel.asked.size(), 2);
        QTRY_VERIFY(!w || !w->isVisible());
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
        QTRY_VERIFY(!w || !w->isVisible());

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
        QTRY_VERIFY(!w || !w->isVisible());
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

    // Every action of a creator that replaces its work (a new work, its load, a double
    // click on the path box) asks first when the work is edited: Cancel keeps the edits
    // and does nothing, Discard lets the action go on.
    void replacingTheWorkAsksFirst_data()
    {
        QTest::addColumn<QString>("component");
        QTest::addColumn<QString>("action"); // a button's name, or the path box
        for (const zant::kit::WindowEntry &e : zant::kit::KindRegistry::instance().windows()) {
            const zant::kit::CreatorButtons *b = e.builder ? zant::kit::creatorButtons(e.windowClass) : nullptr;
            if (!b)
                continue;
            QStringList actions = QString::fromLatin1(b->replace).split(QLatin1Char(' '), Qt::SkipEmptyParts);
            actions << QString::fromLatin1(b->load);
            const auto &creators = zant::kit::KindRegistry::instance().creators();
            if (std::any_of(creators.begin(), creators.end(),
                            [&](const zant::kit::CreatorEntry &c) { return c.windowClass == e.windowClass; }))
                actions << kPathBox;
            for (const QString &a : actions)
                QTest::newRow(qPrintable(e.windowClass + QLatin1Char(' ') + a)) << e.component << a;
        }
    }
    void replacingTheWorkAsksFirst()
    {
        QFETCH(QString, component);
        QFETCH(QString, action);
        QuestionAnswerer answer(QMessageBox::Cancel);
        QPointer<QWidget> w = openBuilder(component);
        QVERIFY(w);
        QPointer<QWidget> typed = editSomething(w);
        if (QTest::currentTestFailed())
            return;
        const QString text = textOf(typed);
        const auto act = [&] {
            if (action == kPathBox) {
                auto *creator = dynamic_cast<zant::kit::QuizCreator *>(w.data());
                QVERIFY(creator && creator->pathBox());
                // What a double click delivers to the box (hidden in some creators).
                QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton,
                                Qt::LeftButton, Qt::NoModifier);
                QApplication::sendEvent(creator->pathBox(), &dbl);
            } else {
                auto *b = w->findChild<QAbstractButton *>(action);
                QVERIFY(b);
                showPageOf(b);
                QVERIFY(b->isVisible());
                QTest::mouseClick(b, Qt::LeftButton);
            }
        };
        act();
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(answer.asked.size(), 1);
        QVERIFY(answer.asked[0].contains(QStringLiteral("înlocuit")));
        QVERIFY(w && w->isVisible());
        QVERIFY(typed);
        QCOMPARE(textOf(typed), text);
        QVERIFY(zant::kit::hasUnsavedWork(w));
        QCOMPARE(m_requests.size(), 0);

        answer.answer = QMessageBox::Discard;
        act();
        QCOMPARE(answer.asked.size(), 2);
        const zant::kit::WindowEntry *e = zant::kit::KindRegistry::instance().window(component);
        if (action == QLatin1String(zant::kit::creatorButtons(e->windowClass)->load))
            QCOMPARE(m_requests.size(), 1); // the load's own dialog, cancelled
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
