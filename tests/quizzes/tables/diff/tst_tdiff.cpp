// TDiff: the examples of its description, the merging of deletions and additions into
// modified positions, busy and cancelled runs, and a property test on random text pairs
// against a plain dynamic-programming reference.
#include "quizzes/tables/diff/tdiff.h"

#include <QTest>
#include <QTimer>

#include <random>
#include <stdexcept>

using namespace zant::tables;

namespace {

// "n" none, "a" add, "d" delete, "m" modify, with the two characters ("." for 0).
QString script(const TDiff &d)
{
    // Records become three-character words joined by spaces, which lets a whole script be compared
    // as one string: a changed "b" to "x" reads "mbx".
    QStringList parts;
    for (const TCompareRec &r : d.records()) {
        // The kind's numeric value picks the letter, so the letters must stand in the order of the
        // enumerators; reordering TChangeKind would mislabel the records here.
        const char kind = "nadm"[int(r.Kind)];
        const QChar c1 = r.int1 ? QChar(r.chr1()) : QLatin1Char('.');
        const QChar c2 = r.int2 ? QChar(r.chr2()) : QLatin1Char('.');
        parts << QString(QLatin1Char(kind)) + c1 + c2;
    }
    return parts.join(QLatin1Char(' '));
}

// Gives the counts in the order of the "counts" column: matches, additions, deletions,
// modifications.
QString stats(const TDiff &d)
{
    const TDiffStats s = d.DiffStats();
    return QStringLiteral("%1/%2/%3/%4").arg(s.matches).arg(s.adds).arg(s.deletes).arg(s.modifies);
}

// Length of the longest common subsequence, computed row by row with two rows: equal characters
// extend the diagonal value, others take the better neighbour. "abc" and "bcd" give 2, and an
// empty string gives 0.
int lcsLength(const QString &a, const QString &b)
{
    std::vector<int> prev(size_t(b.size()) + 1, 0), cur(size_t(b.size()) + 1, 0);
    for (int i = 1; i <= a.size(); ++i) {
        for (int j = 1; j <= b.size(); ++j)
            cur[size_t(j)] = a[i - 1] == b[j - 1] ? prev[size_t(j - 1)] + 1
                                                   : std::max(prev[size_t(j)], cur[size_t(j - 1)]);
        // The finished row becomes prev for the next character of a, so after the loop the result
        // is in prev, not in cur.
        std::swap(prev, cur);
    }
    return prev[size_t(b.size())];
}

} // namespace

class tst_TDiff : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void examples_data();
    void examples();
    void indexesFollowBothSequences();
    void integerForm();
    void comparesOutOfRangeThrows();
    void busyRunReturnsFalse();
    void cancelledRunIsEmpty();
    void randomPairsRebuildAndAreShortest();
};

void tst_TDiff::examples_data()
{
    QTest::addColumn<QString>("s1");
    QTest::addColumn<QString>("s2");
    QTest::addColumn<QString>("records");
    QTest::addColumn<QString>("counts"); // matches/adds/deletes/modifies
    QTest::addRow("equal") << "abc" << "abc" << "naa nbb ncc" << "3/0/0/0";
    QTest::addRow("both empty") << "" << "" << "" << "0/0/0/0";
    QTest::addRow("empty first") << "" << "abc" << "a.a a.b a.c" << "0/3/0/0";
    QTest::addRow("empty second") << "abc" << "" << "da. db. dc." << "0/0/3/0";
    QTest::addRow("one changed") << "abc" << "axc" << "naa mbx ncc" << "2/0/0/1";
    QTest::addRow("first deleted") << "abc" << "bc" << "da. nbb ncc" << "2/0/1/0";
    // Three deletions meet one addition: the first pair merges into a modification, "a" to "P",
    // and "b" and "c" stay deletions.
    QTest::addRow("more deletions than additions") << "xabcy" << "xPy" << "nxx maP db. dc. nyy" << "2/0/2/1";
    QTest::addRow("more additions than deletions") << "xay" << "xPQRy" << "nxx maP a.Q a.R nyy" << "2/2/0/1";
    // The comparison is exact, so a capital and a small letter count as a modification.
    QTest::addRow("case counts") << "Ana" << "ana" << "mAa nnn naa" << "2/0/0/1";
    // The two letters look alike but are different code points, and they are not treated as equal.
    QTest::addRow("comma below against cedilla") << QString::fromUtf8("ș") << QString::fromUtf8("ş")
                                                  << QString::fromUtf8("mșş") << "0/0/0/1";
    // A matched space appears as "n" and two spaces, followed by the joining space. Of the 14
    // characters 13 match, the final space included.
    QTest::addRow("pere") << "Ana are mere. " << "Ana are pere. "
                          << "nAA nnn naa n   naa nrr nee n   mmp nee nrr nee n.. n  " << "13/0/0/1";
}

void tst_TDiff::examples()
{
    QFETCH(QString, s1);
    QFETCH(QString, s2);
    QFETCH(QString, records);
    QFETCH(QString, counts);
    TDiff d;
    QVERIFY(d.Execute(s1, s2));
    QCOMPARE(script(d), records);
    QCOMPARE(stats(d), counts);
}

void tst_TDiff::indexesFollowBothSequences()
{
    // The script is delete "a", match "b" and "c", add "d", which makes four records.
    TDiff d;
    QVERIFY(d.Execute(QStringLiteral("abc"), QStringLiteral("bcd")));
    QCOMPARE(d.Count(), 4);
    const TCompareRec first = d.Compares(0);
    QCOMPARE(first.Kind, TChangeKind::ckDelete);
    QCOMPARE(first.oldIndex1, 0);
    // A deletion has no partner in the second text, so the index there is that of the last
    // character used so far; -1 means none yet. For the final addition, the first text likewise
    // stays at 2, its "c".
    QCOMPARE(first.oldIndex2, -1);
    const TCompareRec last = d.Compares(3);
    QCOMPARE(last.Kind, TChangeKind::ckAdd);
    QCOMPARE(last.oldIndex1, 2);
    QCOMPARE(last.oldIndex2, 2);
}

void tst_TDiff::integerForm()
{
    const int32_t a[] = {1, 2, 3, -4, 5};
    const int32_t b[] = {1, 9, 3, -4, 5, 6};
    TDiff d;
    // The lengths are passed separately. 2 against 9 is the modification and the extra 6 the
    // addition; the negative value must come through unchanged.
    QVERIFY(d.Execute(a, b, 5, 6));
    QCOMPARE(stats(d), QStringLiteral("4/1/0/1"));
    QCOMPARE(d.Compares(1).int1, 2);
    QCOMPARE(d.Compares(1).int2, 9);
    QCOMPARE(d.Compares(3).int1, -4);
    QCOMPARE(d.Compares(5).int2, 6);
}

void tst_TDiff::comparesOutOfRangeThrows()
{
    TDiff d;
    // Two equal characters give two records, so 2 is the first index past the end.
    d.Execute(QStringLiteral("ab"), QStringLiteral("ab"));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, d.Compares(2));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, d.Compares(-1));
}

void tst_TDiff::busyRunReturnsFalse()
{
    // Long texts with many edits: the search lets the event loop run, and a second
    // Execute from there finds the component busy.
    QString s1, s2;
    // A fixed seed gives the same texts on each run.
    std::mt19937 gen(3);
    for (int i = 0; i < 3000; ++i) {
        s1 += QChar(u'a' + char16_t(gen() % 4));
        s2 += QChar(u'a' + char16_t(gen() % 4));
    }
    TDiff d;
    int nested = -1;
    // The timer can fire only when Execute lets events through. The nested call then uses the same
    // object and must be refused; a result still at -1 would mean that it never ran.
    QTimer::singleShot(0, this, [&] { nested = d.Execute(QStringLiteral("x"), QStringLiteral("y")) ? 1 : 0; });
    QVERIFY(d.Execute(s1, s2));
    QCOMPARE(nested, 0);
    // The refused call must not have disturbed the records of the outer run.
    QVERIFY(d.Count() > 0);
}

void tst_TDiff::cancelledRunIsEmpty()
{
    QString s1, s2;
    std::mt19937 gen(5);
    for (int i = 0; i < 3000; ++i) {
        s1 += QChar(u'a' + char16_t(gen() % 4));
        s2 += QChar(u'a' + char16_t(gen() % 4));
    }
    TDiff d;
    // Queued before Execute, so that Cancel arrives while the search is running.
    QTimer::singleShot(0, this, [&] { d.Cancel(); });
    QVERIFY(!d.Execute(s1, s2));
    // A cancelled run leaves no partial script behind.
    QCOMPARE(d.Count(), 0);
    QVERIFY(d.Cancelled());
    QVERIFY(d.Execute(QStringLiteral("ab"), QStringLiteral("ab"))); // a new run clears the flag
    QVERIFY(!d.Cancelled());
}

void tst_TDiff::randomPairsRebuildAndAreShortest()
{
    std::mt19937 gen(20261217);
    TDiff d;
    for (int round = 0; round < 600; ++round) {
        // Between two and six letters: a small alphabet gives many repeats and so many competing
        // alignments.
        const int alphabet = 2 + int(gen() % 5);
        QString s1, s2;
        // Lengths run from 0 to 39, so empty texts occur as well.
        const int n1 = int(gen() % 40), n2 = int(gen() % 40);
        for (int i = 0; i < n1; ++i)
            s1 += QChar(u'a' + char16_t(gen() % unsigned(alphabet)));
        // Every third round takes s1 with up to three edits, which tests nearly equal texts; the
        // others compare unrelated ones.
        if (round % 3 == 0) { // a few edits of s1
            s2 = s1;
            for (int e = int(gen() % 4); e > 0; --e) {
                const int at = s2.isEmpty() ? 0 : int(gen() % unsigned(s2.size()));
                switch (gen() % 3) {
                case 0: s2.insert(at, QChar(u'a' + char16_t(gen() % unsigned(alphabet)))); break;
                case 1: if (!s2.isEmpty()) s2.remove(at, 1); break;
                // "z" lies outside the alphabet, whose last possible letter is "f", so it matches
                // nothing in s1.
                default: if (!s2.isEmpty()) s2[at] = QChar(u'z'); break;
                }
            }
        } else {
            for (int i = 0; i < n2; ++i)
                s2 += QChar(u'a' + char16_t(gen() % unsigned(alphabet)));
        }
        QVERIFY(d.Execute(s1, s2));
        // Matches and modifications feed both texts, deletions the first and additions the second.
        // Read in order, the records must therefore spell out both inputs.
        QString back1, back2;
        TDiffStats counted;
        for (const TCompareRec &r : d.records()) {
            switch (r.Kind) {
            case TChangeKind::ckNone: back1 += QChar(r.chr1()); back2 += QChar(r.chr2()); ++counted.matches;
                QCOMPARE(r.chr1(), r.chr2()); break;
            case TChangeKind::ckAdd: back2 += QChar(r.chr2()); ++counted.adds; break;
            case TChangeKind::ckDelete: back1 += QChar(r.chr1()); ++counted.deletes; break;
            case TChangeKind::ckModify: back1 += QChar(r.chr1()); back2 += QChar(r.chr2()); ++counted.modifies; break;
            }
        }
        QCOMPARE(back1, s1);
        QCOMPARE(back2, s2);
        const TDiffStats s = d.DiffStats();
        QCOMPARE(s.matches, counted.matches);
        QCOMPARE(s.adds, counted.adds);
        QCOMPARE(s.deletes, counted.deletes);
        QCOMPARE(s.modifies, counted.modifies);
        // As insertions and deletions, the script is never longer than the shortest one.
        const int indel = int(s1.size() + s2.size()) - 2 * lcsLength(s1, s2);
        QVERIFY2(s.adds + s.deletes + 2 * s.modifies <= indel, qPrintable(s1 + QLatin1Char('|') + s2));
    }
}

QTEST_GUILESS_MAIN(tst_TDiff)
#include "tst_tdiff.moc"
