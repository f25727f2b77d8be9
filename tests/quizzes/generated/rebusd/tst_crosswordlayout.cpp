// The crossword layout engine on a seeded generator: exact placed-word lines for each
// seed and word list, the engine's rules as properties, and the grid and legend lists
// built from the lines.
#include "quizzes/generated/rebusd/crosswordgrid.h"
#include "quizzes/generated/rebusd/crosswordlayout.h"

#include "shared/core/random.h"

#include <QTest>

using namespace zant::rebusd;

namespace {
// Seeds the global generator and builds a new engine for each call, so the result depends on the
// arguments alone. A line reads row::column_direction_word, counted from 1, with h for across and
// v for down.
QStringList layout(quint32 seed, const QStringList &words, int maxWords = 50)
{
    zant::SetRandSeed(seed);
    LayoutParams p;
    p.maxWords = maxWords;
    CrosswordLayout engine(p);
    return engine.run(words).lines;
}

// Letters of the laid-out lines on a map (column, row) -> letter; false on a clash.
bool paint(const QStringList &lines, QHash<QPoint, QChar> &map, QHash<QPoint, int> &owners)
{
    for (const QString &line : lines) {
        PlacedWord pw;
        if (!parsePlacedLine(line, pw))
            return false;
        for (int q = 0; q < pw.word.size(); ++q) {
            // For "1::2_v_MASA" the letters fall at (2,1) to (2,4). "4::1_h_CASA" then covers
            // (1,4) to (4,4) and meets the final A of MASA at (2,4) with its own second letter, so
            // the two agree.
            const QPoint at = pw.across ? QPoint(pw.column + q, pw.row) : QPoint(pw.column, pw.row + q);
            if (map.contains(at) && map[at] != pw.word[q])
                return false;
            map[at] = pw.word[q];
            // Counts the words covering a cell. A crossing has 2, which is how the property test
            // recognises one.
            owners[at] += 1;
        }
    }
    return true;
}
} // namespace

// The random generator is global, so each test whose outcome depends on it sets the seed itself.
// The tests can then run in any order or alone.
class TestCrosswordLayout : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void exactLines_data()
    {
        QTest::addColumn<quint32>("seed");
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<QStringList>("lines");
        // Worked by hand: two words are not shuffled; CASA goes across at (5, 5), MASA
        // down through its last letter under the second letter of CASA; centring and
        // normalising bring the smallest row and column to 1.
        QTest::addRow("two words, worked by hand")
            << 1u << QStringList{"CASA", "MASA"} << QStringList{"1::2_v_MASA", "4::1_h_CASA"};
        // A second word can only be added through a common letter, so XYZ is dropped and the
        // layout still succeeds with one word.
        QTest::addRow("no shared letter: one across word")
            << 7u << QStringList{"ABC", "XYZ"} << QStringList{"1::1_h_ABC"};
        // A word needs at least two letters, and the nine of the first entry are too many. The
        // entries left out don't stop AB from being placed.
        QTest::addRow("words too long or too short are never placed")
            << 3u << QStringList{"ABCDEFGHI", "A", "", "AB"} << QStringList{"1::1_h_AB"};
        QTest::addRow("duplicate in other case placed once")
            << 5u << QStringList{"casa", "CASA", "Casa"} << QStringList{"1::1_h_Casa"};
        QTest::addRow("nothing placeable") << 9u << QStringList{"", "ABCDEFGHIJ"} << QStringList{};
        QTest::addRow("seed 12345, six words")
            << 12345u << QStringList{"PATRU", "CINCI", "TREI", "DOI", "UNU", "ZECE"}
            << QStringList{"1::1_h_PATRU", "1::3_v_TREI", "1::5_v_UNU", "4::1_h_DOI"};
        // A letter with a diacritic takes one cell and matches only itself: TABLĂ and CRETĂ share
        // their final Ă at row 5, column 5.
        QTest::addRow("seed 42, Romanian letters")
            << 42u << QStringList{"MAȘINĂ", "ȘCOALĂ", "ELEV", "CARTE", "ÎNVĂȚ", "TABLĂ", "CRETĂ"}
            << QStringList{"1::5_h_CARTE", "1::5_v_CRETĂ", "3::5_h_ELEV", "4::2_v_MAȘINĂ", "5::1_h_TABLĂ",
                           "8::1_h_ÎNVĂȚ"};
    }
    void exactLines()
    {
        QFETCH(quint32, seed);
        QFETCH(QStringList, words);
        QFETCH(QStringList, lines);
        const QStringList got = layout(seed, words);
        QCOMPARE(got, lines);
    }

    // The shuffle draws once per index from the last down to 2.
    void shuffleDraws_data()
    {
        QTest::addColumn<int>("entries");
        QTest::addColumn<int>("draws");
        QTest::addRow("two entries keep their order") << 2 << 0;
        QTest::addRow("three entries: one draw") << 3 << 1;
        QTest::addRow("ten entries: eight draws") << 10 << 8;
    }
    void shuffleDraws()
    {
        QFETCH(int, entries);
        QFETCH(int, draws);
        // The draws are counted through the seed. The shuffle runs from a known seed, then the
        // same seed is advanced by plain draws and both must end at the same value.
        zant::SetRandSeed(777);
        CrosswordLayout engine;
        for (int i = 0; i < entries; ++i)
            engine.words(0) << QString::number(i);
        engine.scramblewords();
        const quint32 after = zant::RandSeed();
        zant::SetRandSeed(777);
        // The range passed here doesn't matter, because a draw moves the seed on in the same way
        // whatever its range. The loop only has to make the right number of calls.
        for (int i = 0; i < draws; ++i)
            zant::Random(1);
        QCOMPARE(zant::RandSeed(), after);
        if (entries == 3) {
            zant::SetRandSeed(777);
            // Index 2 is swapped with Random(2), which is 0 or 1, so the last of three entries
            // always moves. Ten entries draw for indices 9 down to 2, hence eight draws.
            const int j = zant::Random(2);
            QStringList expect{"0", "1", "2"};
            expect.swapItemsAt(2, j);
            QCOMPARE(engine.words(0), expect);
        }
    }

    void findaword_data()
    {
        QTest::addColumn<QStringList>("list");
        QTest::addColumn<int>("maxLength");
        QTest::addColumn<QString>("cross");
        QTest::addColumn<int>("crossPos");
        QTest::addColumn<QString>("word");
        QTest::addColumn<int>("pos");
        // LUNGCUVA has 8 letters and the span 5, so the search goes on to ARC. Positions count
        // from 1, and 0 goes in and comes back when there is no crossing.
        QTest::addRow("first that fits") << QStringList{"LUNGCUVA", "ARC"} << 5 << " " << 0 << "ARC" << 0;
        // The crossing is the last of nine cells and A stands at 1, 3 and 5 in the word. The
        // largest, 5, is taken and the word fills cells 5 to 9.
        QTest::addRow("largest matching position") << QStringList{"ABABA"} << 9 << "A" << 9 << "ABABA" << 5;
        QTest::addRow("position must keep the word in the span")
            << QStringList{"ABABA"} << 5 << "A" << 3 << "ABABA" << 3;
        // No match gives an empty word and leaves the position as it was. Unlike the search for
        // duplicates, the comparison at a crossing is case-sensitive.
        QTest::addRow("case counts at the crossing") << QStringList{"abc"} << 9 << "A" << 3 << "" << 3;
        QTest::addRow("blank crossing matches a blank") << QStringList{"A B"} << 9 << " " << 2 << "A B" << 2;
    }
    void findaword()
    {
        QFETCH(QStringList, list);
        QFETCH(int, maxLength);
        QFETCH(QString, cross);
        QFETCH(int, crossPos);
        QFETCH(QString, word);
        QFETCH(int, pos);
        CrosswordLayout engine;
        engine.words(0) = list;
        int p = crossPos;
        // The position is passed in and out: the call overwrites p with the place of the matching
        // letter. The check on p has to come after this line.
        QCOMPARE(engine.findaword(maxLength, cross[0], p), word);
        QCOMPARE(p, pos);
    }

    // Over many seeds: every word crosses, letters agree, no word runs alongside another,
    // the lines are sorted and normalised, and a seed repeats its layout.
    void properties()
    {
        const QStringList words{"CARTE", "ELEV", "CLASA", "TABLA", "CRETA", "PROFESOR", "BANCA", "CAIET",
                                "CARTEA", "MATE", "ROMANA", "ISTORIE", "DESEN", "SPORT", "MUZICA"};
        for (quint32 seed = 1; seed <= 60; ++seed) {
            const QStringList lines = layout(seed, words);
            QVERIFY(!lines.isEmpty());
            // A second run with the same seed must give the same lines, so nothing but the seed
            // and the words may influence the layout.
            QCOMPARE(layout(seed, words), lines);
            QHash<QPoint, QChar> map;
            QHash<QPoint, int> owners;
            QVERIFY2(paint(lines, map, owners), qPrintable(lines.join(' ')));
            int minRow = 1000, minCol = 1000;
            for (const QString &line : lines) {
                PlacedWord pw;
                QVERIFY(parsePlacedLine(line, pw));
                minRow = std::min(minRow, pw.row);
                minCol = std::min(minCol, pw.column);
                QVERIFY(pw.word.size() >= 2 && pw.word.size() <= 8);
                // A word alone in the layout has nothing to cross, so the rule applies from two
                // words on.
                if (lines.size() > 1) {
                    bool crosses = false;
                    for (int q = 0; q < pw.word.size(); ++q) {
                        const QPoint at = pw.across ? QPoint(pw.column + q, pw.row) : QPoint(pw.column, pw.row + q);
                        crosses = crosses || owners[at] > 1;
                    }
                    QVERIFY2(crosses, qPrintable(line));
                }
                // The cells just before and after a word are empty.
                const QPoint before = pw.across ? QPoint(pw.column - 1, pw.row) : QPoint(pw.column, pw.row - 1);
                // The cell past the last letter must be free, as must the one before the first.
                // Otherwise the row or column would read as a longer word than the one placed.
                const QPoint after = pw.across ? QPoint(pw.column + int(pw.word.size()), pw.row)
                                               : QPoint(pw.column, pw.row + int(pw.word.size()));
                QVERIFY2(!map.contains(before) && !map.contains(after), qPrintable(line));
            }
            QCOMPARE(minRow, 1);
            QCOMPARE(minCol, 1);
        }
    }

    void maxWordsLimits()
    {
        const QStringList words{"CARTE", "ELEV", "CLASA", "TABLA", "CRETA", "BANCA", "CAIET"};
        // The limit is an upper bound only: a seed may place fewer words when the rest don't fit.
        for (quint32 seed = 1; seed <= 20; ++seed)
            QVERIFY(layout(seed, words, 3).size() <= 3);
    }

    void startNumbers()
    {
        zant::SetRandSeed(1);
        CrosswordLayout engine;
        // The engine's own cells keep the coordinates from before normalising, and cell() takes
        // the column first. Both smallest values are 49, so 48 is taken off in the lines: MASA
        // goes from row 49, column 50 to 1::2, and CASA from 52, 49 to 4::1.
        engine.run({"CASA", "MASA"});
        // MASA (first line) starts at row 49, column 50 before normalising; CASA at 52, 49.
        QCOMPARE(engine.cell(50, 49).cluenbr, 1);
        QCOMPARE(engine.cell(49, 52).cluenbr, 2);
        QCOMPARE(engine.cell(50, 52).ch, QChar('A'));
    }

    void normalise_data()
    {
        QTest::addColumn<QStringList>("in");
        QTest::addColumn<QStringList>("out");
        QTest::addRow("rows and columns") << QStringList{"49::50_v_MASA", "52::49_h_CASA"}
                                          << QStringList{"1::2_v_MASA", "4::1_h_CASA"};
        // With nothing to shift, the line must come back character for character, including the
        // blanks that pad its numbers.
        QTest::addRow("already at 1 keeps the padded text") << QStringList{" 1:: 1_h_AB"}
                                                            << QStringList{" 1:: 1_h_AB"};
        QTest::addRow("empty list") << QStringList{} << QStringList{};
    }
    void normalise()
    {
        QFETCH(QStringList, in);
        QFETCH(QStringList, out);
        NormH(in);
        NormV(in);
        QCOMPARE(in, out);
    }

    void grid()
    {
        // The lines count from 1, but the grid counts from 0 and takes the column first. The M of
        // MASA, at row 1 and column 2, is therefore at(1, 0).
        const CrosswordGrid g = buildGrid({"1::2_v_MASA", "4::1_h_CASA"}, {"CASA", "MASA"});
        QCOMPARE(g.ncn, 4);
        QCOMPARE(g.nln, 4);
        QCOMPARE(g.at(1, 0).solution, QString("M"));
        QCOMPARE(g.at(1, 0).down, 1);
        // downRow and acrossRow are places in the word list given as the second argument, not grid
        // rows: MASA is entry 1 and CASA entry 0.
        QCOMPARE(g.at(1, 0).downRow, 1);
        QCOMPARE(g.at(0, 3).across, 1);
        QCOMPARE(g.at(0, 3).acrossRow, 0);
        QCOMPARE(g.at(1, 3).solution, QString("A"));
        QVERIFY(!g.at(0, 0).word);
        QCOMPARE(g.at(0, 0).solution, QString(" "));
        // The legend lists the down words, then an empty line, then the across words. Each entry
        // is the word's number, a dot and its row in the word list, so "1.1" is MASA and "1.0" is
        // CASA.
        QCOMPARE(g.memo5, (QStringList{"1.1", "", "1.0"}));
    }

    void gridOfOneAcrossWord()
    {
        // A single across word gives a grid that counts as empty, with no rows. The legend is
        // still filled, and its leading empty line stands where the down words have ended.
        const CrosswordGrid g = buildGrid({"1::1_h_ABC"}, {"ABC"});
        QCOMPARE(g.nln, 0);
        QVERIFY(g.isEmpty());
        QCOMPARE(g.memo5, (QStringList{"", "1.0"}));
    }

    void gridWordCutAtHash()
    {
        // The word list holds "CA" for "CA#SA"; its description is that of its own row.
        const CrosswordGrid g = buildGrid({"1::1_h_CA", "1::2_v_AB"}, {"X", "CA#SA", "AB"});
        // CA is matched with the part of "CA#SA" before the hash, giving row 1. The unused X at
        // row 0 shifts the real entries, so a lookup that fell back to row 0 would show up here.
        QCOMPARE(g.memo5, (QStringList{"1.2", "", "1.1"}));
    }
};

QTEST_GUILESS_MAIN(TestCrosswordLayout)
#include "tst_crosswordlayout.moc"
