// Every button of every creator of the builders menu, pressed with work typed into the
// window (empty and with its demo sample loaded): a button that would change or drop
// what the teacher typed or chose, and its file keeps, asks "Save / Discard / Cancel"
// first, and Cancel keeps everything. A button that replaces only a part of the work asks only when
// that part was changed.
#include "shell/mainform/tmainform.h"
#include "tests/shell/mainform/creatorwork.h"
#include "shared/kit/kindregistry.h"
#include "shared/kit/unsavedwork.h"
#include "tests/support/testsupport.h"

#include <QAbstractButton>
#include <QPointer>
#include <QSet>
#include <QtTest>


using namespace zant::shell;
using namespace zant::shell::test;
using zant::test::QuestionAnswerer;

class tst_CreatorButtons : public QObject {
    Q_OBJECT
    CreatorSession m_s;

    // The builder of `component`, empty or with its demo sample loaded; the test fails
    // when it does not open or the sample does not load.
    QWidget *open(const QString &component, bool loaded)
    {
        const zant::kit::WindowEntry *e = zant::kit::KindRegistry::instance().window(component);
        const QString sample = e ? sampleOf(e->windowClass) : QString();
        if (loaded && sample.isEmpty()) {
            QTest::qFail(qPrintable(QStringLiteral("no demo sample for ") + component), __FILE__, __LINE__);
            return nullptr;
        }
        QWidget *w = loaded ? openBuilderWithSample(component, sample, m_s.answers) : openBuilder(component);
        if (!w || !m_s.messages.isEmpty() || !m_s.answers.empty()) {
            QTest::qFail(qPrintable(QStringLiteral("%1 did not open: %2").arg(component, m_s.messages.join(' '))),
                         __FILE__, __LINE__);
            return nullptr;
        }
        return w;
    }

    // Lets what the click started happen: deferred deletions, windows it opened.
    static void settle(DialogCloser &closer)
    {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        closer.sweep();
    }

    static void addRows()
    {
        QTest::addColumn<QString>("component");
        QTest::addColumn<bool>("loaded");
        for (const zant::kit::WindowEntry &e : zant::kit::KindRegistry::instance().windows())
            if (e.builder)
                for (const bool loaded : {false, true})
                    QTest::addRow("%s %s", qPrintable(e.windowClass), loaded ? "loaded" : "new")
                        << e.component << loaded;
    }

    static void closeDiscarding(QuestionAnswerer &answerer, QPointer<QWidget> &w)
    {
        answerer.answer = QMessageBox::Discard;
        if (w)
            w->close();
        QTRY_VERIFY_WITH_TIMEOUT(!w || !w->isVisible(), zant::test::kSlowWaitMs);
    }

private Q_SLOTS:
    void initTestCase() { m_s.initTestCase(); }
    void cleanupTestCase() { m_s.cleanupTestCase(); }
    void init() { m_s.init(1); }
    void cleanup() { m_s.cleanup(); }

    // Each button in turn, the work typed into every control the user can reach
    // (those a button brings up too): it keeps every mark and choice, or it asks and
    // Cancel leaves the window as it was, no file asked for.
    void everyButtonKeepsTypedWorkOrAsks_data() { addRows(); }
    void everyButtonKeepsTypedWorkOrAsks()
    {
        QFETCH(QString, component);
        QFETCH(bool, loaded);
        const zant::kit::WindowEntry *e = zant::kit::KindRegistry::instance().window(component);
        QVERIFY2(e && zant::kit::creatorButtons(e->windowClass),
                 "a creator without a row in the unsaved-work guard's table");
        QuestionAnswerer cancel(QMessageBox::Cancel);
        QPointer<QWidget> w = open(component, loaded);
        if (QTest::currentTestFailed())
            return;
        DialogCloser closer(w);
        TypedWork typed;
        QSet<QString> pressed;
        QStringList failures;
        for (;;) {
            QAbstractButton *b = nullptr;
            for (QAbstractButton *candidate : actionButtons(w))
                if (!pressed.contains(buttonName(candidate))) {
                    showPageOf(candidate);
                    if (candidate->isVisible() && candidate->isEnabled()) {
                        b = candidate;
                        break;
                    }
                }
            if (!b)
                break;
            const QString name = buttonName(b);
            pressed << name;
            typed.fill(w);
            // Typed where its file keeps nothing (a new window whose work is not made
            // yet): nothing a save would keep can be lost, nothing is asked.
            const bool unsaved = zant::kit::hasUnsavedWork(w);
            const QStringList before = workSnapshot(w);
            const qsizetype asked = cancel.asked.size();
            const qsizetype requests = m_s.requests.size();
            m_s.messages.clear();
            showPageOf(b);
            QTest::mouseClick(b, Qt::LeftButton);
            settle(closer);
            if (!w || !w->isVisible()) {
                failures << name + QStringLiteral(" closed the window");
                break;
            }
            if (cancel.asked.size() > asked && !unsaved) {
                failures << name + QStringLiteral(" asked, with nothing its file keeps changed");
            } else if (cancel.asked.size() > asked) {
                if (workSnapshot(w) != before)
                    failures << name + QStringLiteral(": Cancel did not keep the work");
                if (m_s.requests.size() != requests)
                    failures << name + QStringLiteral(": Cancel still asked for a file");
            } else if (const QStringList lost = typed.lost(w); !lost.isEmpty()) {
                if (unsaved)
                    failures << name + QStringLiteral(" dropped or changed, unasked, the work of ") + lost.join(", ");
                typed = TypedWork(); // type afresh for the next buttons
            }
        }
        QVERIFY2(!pressed.isEmpty(), "no button to press");
        closeDiscarding(cancel, w);
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
    }

    // A button that replaces a part of the work, with work typed into everything else
    // only: it asks nothing and leaves that work as it is, still unsaved.
    void partReplacedIsAllThatIsAsked_data()
    {
        QTest::addColumn<QString>("component");
        QTest::addColumn<bool>("loaded");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("scope");
        for (const ReplacingRow &r : replacingRows())
            if (!r.button.scope.isEmpty())
                for (const bool loaded : {false, true})
                    QTest::addRow("%s %s %s", qPrintable(r.windowClass), qPrintable(r.button.name),
                                  loaded ? "loaded" : "new")
                        << r.component << loaded << r.button.name << r.button.scope;
    }
    void partReplacedIsAllThatIsAsked()
    {
        QFETCH(QString, component);
        QFETCH(bool, loaded);
        QFETCH(QString, button);
        QFETCH(QStringList, scope);
        QuestionAnswerer cancel(QMessageBox::Cancel);
        QPointer<QWidget> w = open(component, loaded);
        if (QTest::currentTestFailed())
            return;
        DialogCloser closer(w);
        QAbstractButton *b = reachButton(w, button);
        QVERIFY(b);
        TypedWork typed;
        typed.fill(w, [&](QWidget *c) { return !zant::kit::withinScope(w, c, scope); });
        const bool unsaved = zant::kit::hasUnsavedWork(w);
        showPageOf(b);
        QTest::mouseClick(b, Qt::LeftButton);
        settle(closer);
        QVERIFY(w && w->isVisible());
        QCOMPARE(cancel.asked, QStringList());
        QCOMPARE(typed.lost(w), QStringList());
        QCOMPARE(zant::kit::hasUnsavedWork(w), unsaved); // still to be asked for
        closeDiscarding(cancel, w);
    }
};

QTEST_MAIN(tst_CreatorButtons)
#include "tst_creatorbuttons.moc"
