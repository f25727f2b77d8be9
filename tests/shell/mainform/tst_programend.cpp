// Every way the program ends, on a demo session with an edited creator and a pupil's
// typed answer open: each asks once for all the work it would lose, Cancel keeps the
// program and all its windows as they were, Discard lets it end. One quiz is held by
// one creator window, and a save over a file that changed on disk since the window
// loaded or saved it asks first.
#include "shell/mainform/tmainform.h"
#include "shell/start/demoworkspace.h"
#include "shell/textbook/textbookfile.h"
#include "shell/start/tfp.h"
#include "tests/shell/mainform/creatorwork.h"
#include "quizzes/text/openend/openendplayer.h"
#include "shared/richedit/richeditor.h"
#include "shared/core/textfile.h"
#include "shared/kit/kindregistry.h"
#include "shared/kit/programend.h"
#include "shared/kit/protocols.h"
#include "tests/support/testsupport.h"

#include <QAbstractButton>
#include <QAction>
#include <QLineEdit>
#include <QPointer>
#include <QtTest>

using namespace zant::shell;
using namespace zant::shell::test;
using zant::test::QuestionAnswerer;

namespace {
const QString kTask = QStringLiteral("eseu_iarna.oeqz");
const QString kQuiz = QStringLiteral("alegere-multipla.arcx");
const QString kOverwrite = QStringLiteral("OverwriteChangedFileQuestion");

// A demo sample copied into the session's folder; its path there.
QString copySample(const QString &name)
{
    const QString copy = QDir::current().filePath(name);
    QFile::remove(copy);
    return QFile::copy(QStringLiteral(ZANT_DEMO_SAMPLES "/") + name, copy) ? copy : QString();
}

QWidget *answerBox(QWidget *player)
{
    auto *p = qobject_cast<TFOpenEndQuiz *>(player);
    return p ? p->red2 : nullptr;
}

QString answerText(QWidget *player)
{
    auto *p = qobject_cast<TFOpenEndQuiz *>(player);
    return p ? p->red2->GetAsText() : QString();
}
} // namespace

class tst_ProgramEnd : public QObject {
    Q_OBJECT
    CreatorSession m_s;

    QString file(const QString &rel) const { return m_s.file(rel); }

    // The open-ended task's player, opened from the margin (the answer area shown),
    // with an answer typed.
    QWidget *playerWithTypedAnswer(const QString &answer)
    {
        const QString task = copySample(kTask);
        QWidget *p = zant::kit::KindRegistry::instance().openPlayer(QStringLiteral(".oeqz"), task, MainForm.data(),
                                                                    true, MainForm.data());
        if (QWidget *box = answerBox(p))
            zant::test::typeText(box, answer);
        return p;
    }

private Q_SLOTS:
    void initTestCase() { m_s.initTestCase(); }
    void cleanupTestCase() { m_s.cleanupTestCase(); }
    void init() { m_s.init(2); }
    void cleanup() { m_s.cleanup(); }

    // Each way the program ends, with an edited creator and a typed answer open:
    // Cancel on the first question keeps everything as it was (nothing replaced,
    // nothing started); Discard, asked once for each window, lets the program end.
    void everyWayOutAsksOnceForAllTheWork_data()
    {
        QTest::addColumn<QString>("way");
        for (const char *way : {"main window close", "start form close", "Load PDF", "Save PDF", "session end"})
            QTest::newRow(way) << QString::fromLatin1(way);
    }
    void everyWayOutAsksOnceForAllTheWork()
    {
        QFETCH(QString, way);
        const QString book = file(QStringLiteral("DUVuzi/DUVuzi/RsZT_E/zpdfzt.pdf"));
        const QByteArray bookBefore = zant::readWhole(book);
        const QString newBook = file(QStringLiteral("manual_nou.pdf"));
        zant::saveWhole(newBook, makeSampleTextbook(3));
        QPointer<QWidget> creator = openBuilder(QStringLiteral("MenuItem18")); // true or false
        QVERIFY(creator);
        editSomething(creator);
        if (QTest::currentTestFailed())
            return;
        QPointer<QWidget> player = playerWithTypedAnswer(QStringLiteral("Ninge liniștit."));
        QVERIFY(answerText(player).contains(QStringLiteral("Ninge liniștit.")));

        bool sessionCancelled = false;
        const auto leave = [&] {
            if (way == QLatin1String("main window close")) {
                MainForm->close();
            } else if (way == QLatin1String("start form close")) {
                FP->close();
            } else if (way == QLatin1String("Load PDF")) {
                m_s.answers = {newBook};
                MainForm->Load_PDF->trigger();
            } else if (way == QLatin1String("Save PDF")) {
                zant::saveWhole(file(QStringLiteral("Temp/qqq.pdf")), makeSampleTextbook(5));
                MainForm->SavePDF->trigger();
            } else {
                sessionCancelled = false;
                zant::kit::answerSessionEnd({[] { return true; }, [] {}, [&] { sessionCancelled = true; }});
            }
        };

        QuestionAnswerer answer(QMessageBox::Cancel);
        leave();
        QCOMPARE(answer.asked.size(), 1);
        QVERIFY(FP->isVisible());
        QVERIFY(MainForm->isVisible());
        QVERIFY(creator && creator->isVisible());
        QVERIFY(zant::kit::hasUnsavedWork(creator));
        QVERIFY(player && player->isVisible());
        QVERIFY(answerText(player).contains(QStringLiteral("Ninge liniștit.")));
        QCOMPARE(zant::readWhole(book), bookBefore);
        QVERIFY(m_s.messages.isEmpty());
        if (way == QLatin1String("session end"))
            QVERIFY(sessionCancelled);

        answer.answer = QMessageBox::Discard;
        leave();
        // The creator, then the pupil's answer: each once, although the end goes on
        // through the start form's close.
        QCOMPARE(answer.asked.size(), 3);
        QVERIFY(answer.asked[2].contains(QStringLiteral("Răspunsul")));
        if (way == QLatin1String("session end")) {
            QVERIFY(!sessionCancelled);
            QVERIFY(!zant::kit::hasUnsavedWork(creator));
            QVERIFY(creator->close() && player->close()); // the session's end closes them
            QCOMPARE(answer.asked.size(), 3);
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(!FP->isVisible(), zant::test::kSlowWaitMs);
        }
        if (way == QLatin1String("Load PDF") || way == QLatin1String("Save PDF"))
            QVERIFY(zant::readWhole(book) != bookBefore);
    }

    // Every player of the registry, opened on its demo sample and typed into: those
    // whose typed answer the pupil can save ask on close (Cancel keeps the window,
    // Discard closes it), the others close without a word.
    void onlyPlayersWithASaveableAnswerAsk_data()
    {
        QTest::addColumn<QString>("ext");
        QTest::addColumn<bool>("asks");
        const QStringList asking = {QStringLiteral("TFOpenEndQuiz"), QStringLiteral("TFHTMLEditor")};
        for (const zant::kit::PlayerEntry &p : zant::kit::KindRegistry::instance().players())
            if (!QDir(QStringLiteral(ZANT_DEMO_SAMPLES)).entryList({QLatin1Char('*') + p.ext}, QDir::Files).isEmpty())
                QTest::addRow("%s %s", qPrintable(p.windowClass), qPrintable(p.ext))
                    << p.ext << asking.contains(p.windowClass);
    }
    void onlyPlayersWithASaveableAnswerAsk()
    {
        QFETCH(QString, ext);
        QFETCH(bool, asks);
        zant::kit::KindRegistry &registry = zant::kit::KindRegistry::instance();
        const QString sample =
            QDir(QStringLiteral(ZANT_DEMO_SAMPLES)).entryList({QLatin1Char('*') + ext}, QDir::Files).value(0);
        // From the margin where it opens there: the whole answer area is shown.
        const bool fromMargin = registry.player(ext)->fromMargin != zant::kit::Placement::None;
        QPointer<QWidget> player =
            registry.openPlayer(ext, copySample(sample), MainForm.data(), fromMargin, MainForm.data());
        QVERIFY(player);
        QuestionAnswerer answer(QMessageBox::Cancel);
        for (QWidget *target : typingTargets(player))
            QTest::keyClicks(target, QStringLiteral("7a"));
        if (!asks) {
            QVERIFY(player->close());
            QCOMPARE(answer.asked, QStringList());
            return;
        }
        QVERIFY(!player->close());
        QCOMPARE(answer.asked.size(), 1);
        QVERIFY(player && player->isVisible());
        answer.answer = QMessageBox::Discard;
        QVERIFY(player->close());
        QCOMPARE(answer.asked.size(), 2);
    }

    // Opening a quiz that a creator window already holds brings that window forward.
    void oneQuizOneWindow()
    {
        const QString quiz = copySample(kQuiz);
        zant::kit::KindRegistry &registry = zant::kit::KindRegistry::instance();
        QPointer<QWidget> first = registry.openCreator(QStringLiteral(".arcx"), quiz, MainForm.data(), MainForm.data());
        QVERIFY(first);
        // The same file, named otherwise.
        const QString sameFile = QDir::current().filePath(QStringLiteral("./") + kQuiz);
        QWidget *second = registry.openCreator(QStringLiteral(".arcx"), sameFile, MainForm.data(), MainForm.data());
        QCOMPARE(second, first.data());
        int open = 0;
        for (QWidget *w : QApplication::topLevelWidgets())
            open += w->isVisible() && w->metaObject()->className() == first->metaObject()->className();
        QCOMPARE(open, 1);

        QVERIFY(first->close());
        QTRY_VERIFY_WITH_TIMEOUT(!first || !first->isVisible(), zant::test::kSlowWaitMs);
        QWidget *reopened = registry.openCreator(QStringLiteral(".arcx"), quiz, MainForm.data(), MainForm.data());
        QVERIFY(reopened && reopened->isVisible());
    }

    // A save-back over a file that changed on disk since the window loaded it (another
    // window saved it, another program wrote it) asks first; "Nu" writes nothing and
    // keeps the window and its work, also when the save comes from the close question.
    void saveOverAFileChangedOnDiskAsks_data()
    {
        QTest::addColumn<bool>("otherWindow");
        QTest::newRow("another window saved it") << true;
        QTest::newRow("another program wrote it") << false;
    }
    void saveOverAFileChangedOnDiskAsks()
    {
        QFETCH(bool, otherWindow);
        const zant::kit::CreatorButtons *row = zant::kit::creatorButtons(QStringLiteral("TFTestARscCreator"));
        QVERIFY(row);
        const auto loaded = [&](QWidget *w, const QString &quiz) {
            m_s.answers.push_back(quiz);
            QTest::mouseClick(w->findChild<QAbstractButton *>(QString::fromLatin1(row->load)), Qt::LeftButton);
            dynamic_cast<zant::kit::QuizCreator *>(w)->pathBox()->setText(quiz); // as the creator protocol names it
        };
        const QString quiz = copySample(kQuiz);
        QPointer<QWidget> w = openBuilder(QStringLiteral("MenuItem19"));
        QVERIFY(w);
        loaded(w, quiz);
        QVERIFY(!zant::kit::hasUnsavedWork(w));
        if (otherWindow) {
            QPointer<QWidget> other = openBuilder(QStringLiteral("MenuItem19"));
            QVERIFY(other && other != w);
            loaded(other, quiz);
            editSomething(other);
            if (QTest::currentTestFailed())
                return;
            QTest::mouseClick(other->findChild<QAbstractButton *>(QString::fromLatin1(row->saveBack)),
                              Qt::LeftButton);
            QTRY_VERIFY_WITH_TIMEOUT(!other || !other->isVisible(), zant::test::kSlowWaitMs);
        } else {
            zant::saveWhole(quiz, zant::readWhole(quiz) + QByteArray("\r\n"));
        }
        const QByteArray onDisk = zant::readWhole(quiz);
        editSomething(w);
        if (QTest::currentTestFailed())
            return;
        m_s.messages.clear();
        const QString saved = QStringLiteral("Resursa a fost Actualizată");

        QuestionAnswerer overwrite(QMessageBox::No, kOverwrite);
        auto *saveBack = w->findChild<QAbstractButton *>(QString::fromLatin1(row->saveBack));
        QTest::mouseClick(saveBack, Qt::LeftButton);
        QCOMPARE(overwrite.asked.size(), 1);
        QVERIFY(overwrite.asked[0].contains(kQuiz));
        QVERIFY(overwrite.asked[0].contains(QStringLiteral("modificat pe disc")));
        QCOMPARE(zant::readWhole(quiz), onDisk);
        QVERIFY(!m_s.messages.contains(saved));
        QVERIFY(w && w->isVisible());
        QVERIFY(zant::kit::hasUnsavedWork(w));

        QuestionAnswerer save(QMessageBox::Save);
        QVERIFY(!w->close());
        QCOMPARE(save.asked.size(), 1);
        QCOMPARE(overwrite.asked.size(), 2);
        QCOMPARE(zant::readWhole(quiz), onDisk);
        QVERIFY(!m_s.messages.contains(saved));
        QVERIFY(w && w->isVisible());

        // "Da": the save-back writes the file (the same edit the other window made may
        // write the same bytes) and closes the window.
        overwrite.answer = QMessageBox::Yes;
        QTest::mouseClick(saveBack, Qt::LeftButton);
        QCOMPARE(overwrite.asked.size(), 3);
        QVERIFY(m_s.messages.contains(saved));
        QVERIFY(otherWindow || zant::readWhole(quiz) != onDisk);
        QTRY_VERIFY_WITH_TIMEOUT(!w || !w->isVisible(), zant::test::kSlowWaitMs);
    }
};

QTEST_MAIN(tst_ProgramEnd)
#include "tst_programend.moc"
