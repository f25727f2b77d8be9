// The ".arcx" codec: byte-exact files, the marker lines, the round trip with pictures at
// fragment edges and marker-like text, and damaged files.
#include "multichoicesamples.h"

#include "shared/core/errors.h"
#include "shared/richdoc/richelements.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace zant;
using namespace zant::choice;

namespace {

QByteArray fixture(const QString &name)
{
    const QString path = QFINDTESTDATA(QStringLiteral("data/") + name);
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

// The visible parts of a fragment: texts, "\n" for line breaks, "[pic]" for pictures.
QStringList describe(const Fragment &fragment)
{
    QStringList out;
    if (fragment.isEmpty())
        return out;
    RichQuizDocument d;
    d.LoadFromBytes(fragment);
    for (const auto &e : d.elements()) {
        if (e->isTextRun())
            out << e->Text();
        else if (e->isLineBreak())
            out << QStringLiteral("\n");
        else if (e->kind() == ElementKind::Picture)
            out << QStringLiteral("[pic]");
        else if (e->kind() != ElementKind::TabPersist)
            out << e->CN();
    }
    // Adjacent runs may be merged or split by saving; compare texts joined.
    QStringList joined;
    for (const QString &p : out) {
        if (!joined.isEmpty() && p != QLatin1String("\n") && p != QLatin1String("[pic]")
            && joined.last() != QLatin1String("\n") && joined.last() != QLatin1String("[pic]"))
            joined.last() += p;
        else
            joined << p;
    }
    return joined;
}

void compareQuiz(const ArcxQuiz &got, const ArcxQuiz &want)
{
    QCOMPARE(describe(got.statement), describe(want.statement));
    QCOMPARE(got.items.size(), want.items.size());
    for (size_t i = 0; i < want.items.size(); ++i) {
        QCOMPARE(describe(got.items[i].statement), describe(want.items[i].statement));
        QCOMPARE(got.items[i].answers.size(), want.items[i].answers.size());
        for (size_t j = 0; j < want.items[i].answers.size(); ++j) {
            QCOMPARE(describe(got.items[i].answers[j].content), describe(want.items[i].answers[j].content));
            QCOMPARE(got.items[i].answers[j].correct, want.items[i].answers[j].correct);
        }
    }
}

QString plainText(const QByteArray &bytes)
{
    RichQuizDocument d;
    d.LoadFromBytes(bytes);
    return d.GetAsText();
}

} // namespace

class tst_MultiChoiceFormat : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        // ZANT_WRITE_FIXTURES=<folder> writes the fixtures afresh (checked by hand first).
        const QByteArray dir = qgetenv("ZANT_WRITE_FIXTURES");
        if (dir.isEmpty())
            return;
        saveArcx(samples::oneItemTwoAnswers(), QString::fromLocal8Bit(dir) + "/one_item_two_answers.arcx");
        saveArcx(samples::picturesAndMarkers(), QString::fromLocal8Bit(dir) + "/pictures_and_markers.arcx");
    }

    void fixtures_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("text");
        QTest::newRow("one item, two answers") << "one_item_two_answers.arcx" << 0
            << QStringLiteral("Alegeți răspunsurile corecte.\r\nQ$01\r\nI$00@02\r\nCât face 1 + 1?\r\n"
                              "R$00_0_1\r\n2\r\nR$00_1_0\r\n3\r\n&&&");
        QTest::newRow("pictures and markers") << "pictures_and_markers.arcx" << 1
            << QStringLiteral("Privește figura. Q$ nu e un marcaj\r\n&&& nici acesta\r\nQ$03\r\n"
                              "I$00@03\r\nCare figuri sunt pătrate?\r\nR$00_0_1\r\n\r\n"
                              "R$00_1_0\r\nR$00_1_0 este text\r\nI$01@\r\nR$00_1\r\n"
                              "R$00_2_1\r\nă î ș ț â\r\nI$01@00\r\nUn item fără răspunsuri\r\n"
                              "I$02@01\r\nUltimul item\r\nR$02_0_0\r\nda\r\n&&&");
    }
    void fixtures()
    {
        QFETCH(QString, file);
        QFETCH(int, which);
        QFETCH(QString, text);
        const ArcxQuiz quiz = which == 0 ? samples::oneItemTwoAnswers() : samples::picturesAndMarkers();
        const QByteArray want = fixture(file);
        QVERIFY(!want.isEmpty());
        QCOMPARE(plainText(want), text);
        QCOMPARE(writeArcx(quiz), want);
        compareQuiz(readArcx(want), quiz);
        if (QTest::currentTestFailed())
            return;
        // Writing what was read gives the same bytes again.
        QCOMPARE(writeArcx(readArcx(want)), want);
    }

    void picturesAtFragmentEdgesSurvive()
    {
        const ArcxQuiz q = readArcx(writeArcx(samples::picturesAndMarkers()));
        QCOMPARE(describe(q.statement),
                 (QStringList{"[pic]", "Privește figura. Q$ nu e un marcaj", "\n", "&&& nici acesta", "[pic]"}));
        QCOMPARE(describe(q.items[0].statement), (QStringList{"[pic]", "Care figuri sunt pătrate?", "[pic]"}));
        QCOMPARE(describe(q.items[0].answers[0].content), QStringList{"[pic]"});
        QCOMPARE(q.items[1].answers.size(), size_t(0));
        QCOMPARE(describe(q.items[1].statement), QStringList{"Un item fără răspunsuri"});
    }

    void markerNumbers_data()
    {
        QTest::addColumn<int>("items");
        QTest::addColumn<QStringList>("markers");
        QTest::newRow("none") << 0 << QStringList{"Q$00", "&&&"};
        QTest::newRow("eleven") << 11 << QStringList{"Q$11", "I$00@01", "I$09@01", "I$10@01", "R$10_0_0"};
    }
    void markerNumbers()
    {
        QFETCH(int, items);
        QFETCH(QStringList, markers);
        ArcxQuiz q = samples::large(items, 1);
        const QStringList lines = plainText(writeArcx(q)).split(QStringLiteral("\r\n"));
        for (const QString &m : markers)
            QVERIFY2(lines.contains(m), qPrintable(m));
        QCOMPARE(readArcx(writeArcx(q)).items.size(), size_t(items));
    }

    void tooManyIsRefused_data()
    {
        QTest::addColumn<int>("items");
        QTest::addColumn<int>("answers");
        QTest::newRow("100 items") << 100 << 1;
        QTest::newRow("10 answers") << 1 << 10;
    }
    void tooManyIsRefused()
    {
        QFETCH(int, items);
        QFETCH(int, answers);
        QVERIFY_THROWS_EXCEPTION(UserError, writeArcx(samples::large(items, answers)));
    }

    void damaged_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        const QString head = QStringLiteral("Fișierul nu este un test cu alegere multiplă ");
        QTest::newRow("empty") << QString() << head + "(lipsește marcajul Q$).";
        QTest::newRow("no count") << "Enunț\nI$00@01" << head + "(lipsește marcajul Q$).";
        QTest::newRow("count not digits") << "S\nQ$x1\n&&&" << head + "(lipsește marcajul Q$).";
        QTest::newRow("item missing") << "S\nQ$02\nI$00@00\nA\n&&&" << head + "(lipsește marcajul I$01@).";
        QTest::newRow("answer missing") << "S\nQ$01\nI$00@02\nA\nR$00_0_1\nx\n&&&"
                                        << head + "(lipsește marcajul R$00_1_).";
        QTest::newRow("end missing") << "S\nQ$01\nI$00@01\nA\nR$00_0_1\nx" << head + "(lipsește marcajul &&&).";
        QTest::newRow("answer count too big") << "S\nQ$01\nI$00@12\nA\n&&&"
            << head + "(numărul de răspunsuri din marcajul I$00@12 nu este între 00 și 09).";
        QTest::newRow("answers counted past the end") << "S\nQ$01\nI$00@09\nA\nR$00_0_1\n&&&"
                                                      << head + "(lipsește marcajul R$00_1_).";
    }
    void damaged()
    {
        QFETCH(QString, text);
        QFETCH(QString, message);
        RichQuizDocument d;
        d.AddMultiLineText(text);
        try {
            decodeArcx(d);
            QFAIL("no error");
        } catch (const FormatError &e) {
            QCOMPARE(e.message(), message);
        }
    }

    void notADocument()
    {
        QVERIFY_THROWS_EXCEPTION(FormatError, readArcx(QByteArray("not a rich document at all")));
        QTemporaryDir dir;
        QVERIFY_THROWS_EXCEPTION(IoError, loadArcx(dir.path() + "/missing.arcx"));
    }

    void flagOtherThanOneIsNotCorrect()
    {
        RichQuizDocument d;
        d.AddMultiLineText(QStringLiteral("S\nQ$01\nI$00@02\nA\nR$00_0_x\nx\nR$00_1_1\ny\n&&&"));
        const ArcxQuiz q = decodeArcx(d);
        QCOMPARE(q.items[0].answers[0].correct, false);
        QCOMPARE(q.items[0].answers[1].correct, true);
        QCOMPARE(fragmentText(q.items[0].answers[1].content), QStringLiteral("y"));
    }

    void saveIsWhole()
    {
        QTemporaryDir dir;
        const QString path = dir.path() + "/q.arcx";
        saveArcx(samples::oneItemTwoAnswers(), path);
        QCOMPARE(readArcx([&] { QFile f(path); f.open(QIODevice::ReadOnly); return f.readAll(); }()).items.size(),
                 size_t(1));
        // A folder in the way: the write fails and says so.
        QVERIFY_THROWS_EXCEPTION(IoError, saveArcx(samples::oneItemTwoAnswers(), dir.path()));
    }
};

QTEST_GUILESS_MAIN(tst_MultiChoiceFormat)
#include "tst_multichoiceformat.moc"
