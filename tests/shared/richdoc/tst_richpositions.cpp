// Plain-text positions of rich quiz documents: the text, where SetSelStart/SetSelLength land
// over runs, line breaks, pictures and bullets, and what a selection copy takes.
#include "shared/core/random.h"
#include "shared/richdoc/richquizdocument.h"

#include <QTest>

using namespace zant;

namespace {

// "Q$01" LB pic "abc" LB bulletstart bullet "xy" bulletend LB pic
//  0..4  4..6 6  6..9 9..11 11        11     11..13 13     13..15 15
void buildMixed(RichQuizDocument &d)
{
    d.AddText(QStringLiteral("Q$01"));
    d.AddLineBreak();
    d.appendElement(std::make_unique<TPictureElement>());
    d.AddText(QStringLiteral("abc"));
    d.AddLineBreak();
    d.appendElement(std::make_unique<TBulletStart>());
    d.appendElement(std::make_unique<TBulletElement>());
    d.AddText(QStringLiteral("xy"));
    d.appendElement(std::make_unique<TBulletEnd>());
    d.AddLineBreak();
    d.appendElement(std::make_unique<TPictureElement>());
}

// The copy a quiz reader makes of positions first..last (inclusive).
void copyRange(RichQuizDocument &from, RichQuizDocument &to, int first, int last)
{
    to.Clear();
    from.SetSelStart(first);
    from.SetSelLength(last > first ? last - first + 1 : 0);
    to.LoadFromBytes(from.SaveSelectionToBytes());
}

QStringList classes(const RichQuizDocument &d)
{
    QStringList out;
    for (const auto &e : d.elements())
        out << (e->isTextRun() ? e->Text() : e->CN());
    return out;
}

// The rules spelled out as a plain walk, for comparison with the indexed search.
TextPoint naiveStart(const RichQuizDocument &d, int p)
{
    int run = 0;
    for (int i = 0; i < d.count(); ++i) {
        const int end = run + d.element(i).SelCount();
        if (end > p)
            return {i, p - run};
        run = end;
    }
    if (p == run && d.count() > 0)
        return {d.count() - 1, d.element(d.count() - 1).SelCount()};
    return {};
}

TextPoint naiveEnd(const RichQuizDocument &d, int p)
{
    int run = 0;
    for (int i = 0; i < d.count(); ++i) {
        const int end = run + d.element(i).SelCount();
        if (end >= p)
            return {i, p - run};
        run = end;
    }
    return {d.count() - 1, d.element(d.count() - 1).SelCount()};
}

} // namespace

class tst_RichPositions : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void plainText();
    void selStart_data();
    void selStart();
    void selLength_data();
    void selLength();
    void startBeyondEndKeepsSelection();
    void copies_data();
    void copies();
    void copyCutsSourceRunsAndSaveMergesThem();
    void pictureAtPositionZeroIsSkipped();
    void mergeFieldRunCountsGuillemets();
    void indexedSearchMatchesPlainWalk();
    void positionsFollowEdits();
    void markerLoopCopiesEachItem();
};

void tst_RichPositions::plainText()
{
    RichQuizDocument d;
    buildMixed(d);
    QCOMPARE(d.GetAsText(), QStringLiteral("Q$01\r\nabc\r\nxy\r\n"));
    QCOMPARE(d.TextLength(), 15);
    auto rule = std::make_unique<TLineElement>();
    d.insertElement(0, std::move(rule));
    QCOMPARE(d.GetAsText(), QStringLiteral("\r\nQ$01\r\nabc\r\nxy\r\n"));
}

void tst_RichPositions::selStart_data()
{
    QTest::addColumn<int>("p");
    QTest::addColumn<int>("element");
    QTest::addColumn<int>("index");
    QTest::addRow("start of content") << 0 << 0 << 0;
    QTest::addRow("inside a run") << 3 << 0 << 3;
    QTest::addRow("end of a run starts in the next element") << 4 << 1 << 0;
    QTest::addRow("inside a line break") << 5 << 1 << 1;
    QTest::addRow("after a marker's line break skips the picture") << 6 << 3 << 0;
    QTest::addRow("before bullets skips them") << 11 << 7 << 0;
    QTest::addRow("last line break") << 13 << 9 << 0;
    QTest::addRow("end of content selects the end of the last element") << 15 << 10 << 0;
}

void tst_RichPositions::selStart()
{
    QFETCH(int, p);
    QFETCH(int, element);
    QFETCH(int, index);
    RichQuizDocument d;
    buildMixed(d);
    d.SetSelStart(p);
    QCOMPARE(d.SelectionFrom(), (TextPoint{element, index}));
    QCOMPARE(d.Caret(), (TextPoint{element, index}));
    QCOMPARE(d.SelStart(), p);
    QCOMPARE(d.SelLength(), 0);
}

void tst_RichPositions::selLength_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("element");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("selected");
    QTest::addRow("ends exactly at a run end inside the run") << 6 << 3 << 3 << 3 << "abc";
    QTest::addRow("whole marker") << 0 << 4 << 0 << 4 << "Q$01";
    QTest::addRow("end inside a line break takes it whole") << 0 << 5 << 1 << 1 << "Q$01\r\n";
    QTest::addRow("zero length at a run end ends before the start") << 6 << 0 << 1 << 2 << "";
    QTest::addRow("run after bullets") << 11 << 2 << 7 << 2 << "xy";
    QTest::addRow("last line break without the trailing picture") << 13 << 2 << 9 << 2 << "\r\n";
    QTest::addRow("length beyond the end is clamped") << 9 << 100 << 9 << 2 << "\r\nxy\r\n";
    QTest::addRow("negative length counts as zero") << 1 << -5 << 0 << 1 << "";
}

void tst_RichPositions::selLength()
{
    QFETCH(int, start);
    QFETCH(int, n);
    QFETCH(int, element);
    QFETCH(int, index);
    QFETCH(QString, selected);
    RichQuizDocument d;
    buildMixed(d);
    d.SetSelStart(start);
    d.SetSelLength(n);
    QCOMPARE(d.SelectionTo(), (TextPoint{element, index}));
    QCOMPARE(d.SelectedText(), selected);
}

void tst_RichPositions::startBeyondEndKeepsSelection()
{
    RichQuizDocument d;
    buildMixed(d);
    d.SetSelStart(2);
    d.SetSelStart(16);
    d.SetSelStart(-1);
    QCOMPARE(d.SelStart(), 2);
    RichQuizDocument empty;
    empty.SetSelStart(0);
    QVERIFY(!empty.HasSelection());
}

void tst_RichPositions::copies_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<QStringList>("elements");
    QTest::addRow("line after a marker, picture lost")
        << 6 << 8 << QStringList{"abc"};
    QTest::addRow("marker and its line break") << 0 << 5 << QStringList{"Q$01", "TLineBreakElement"};
    QTest::addRow("end inside a line break") << 0 << 4 << QStringList{"Q$01", "TLineBreakElement"};
    QTest::addRow("middle of one run") << 1 << 2 << QStringList{"$0"};
    QTest::addRow("across bullets")
        << 7 << 12 << QStringList{"bc", "TLineBreakElement", "TBulletStart", "TBulletElement", "xy"};
    QTest::addRow("to the end takes the last line break only")
        << 11 << 14 << QStringList{"xy", "TBulletEnd", "TLineBreakElement"};
    QTest::addRow("first not below last copies nothing") << 3 << 3 << QStringList{};
}

void tst_RichPositions::copies()
{
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(QStringList, elements);
    RichQuizDocument source, target;
    buildMixed(source);
    const QString before = source.GetAsText();
    copyRange(source, target, first, last);
    QCOMPARE(classes(target), elements);
    QCOMPARE(source.GetAsText(), before);
}

void tst_RichPositions::copyCutsSourceRunsAndSaveMergesThem()
{
    RichQuizDocument source, target;
    source.AddText(QStringLiteral("abcdef"));
    source.AddLineBreak();
    source.appendElement(std::make_unique<TPictureElement>());
    source.AddText(QStringLiteral("ghi"));
    copyRange(source, target, 2, 3);
    QCOMPARE(classes(target), (QStringList{"cd"}));
    QCOMPARE(classes(source), (QStringList{"ab", "cd", "ef", "TLineBreakElement", "TPictureElement", "ghi"}));
    // The range ending on a run's last character, followed by a picture: tail without it.
    copyRange(source, target, 8, 10);
    QCOMPARE(classes(target), (QStringList{"ghi"}));
    copyRange(source, target, 4, 5);
    QCOMPARE(classes(target), (QStringList{"ef"}));
    source.SaveToBytes();
    QCOMPARE(classes(source), (QStringList{"abcdef", "TLineBreakElement", "TPictureElement", "ghi"}));
}

void tst_RichPositions::pictureAtPositionZeroIsSkipped()
{
    RichQuizDocument source, target;
    source.appendElement(std::make_unique<TPictureElement>());
    source.AddText(QStringLiteral("abc"));
    source.SetSelStart(0);
    QCOMPARE(source.SelectionFrom(), (TextPoint{1, 0}));
    copyRange(source, target, 0, 2);
    QCOMPARE(classes(target), (QStringList{"abc"}));
    // Selecting everything from the first element keeps it.
    source.SelectAll();
    target.Clear();
    target.LoadFromBytes(source.SaveSelectionToBytes());
    QCOMPARE(classes(target), (QStringList{"TPictureElement", "abc"}));
}

void tst_RichPositions::mergeFieldRunCountsGuillemets()
{
    RichQuizDocument d;
    auto field = std::make_unique<TTextElement>(QStringLiteral("Name"));
    field->SetMergeRef(QStringLiteral("name"));
    d.appendElement(std::move(field));
    d.AddText(QStringLiteral("xy"));
    QCOMPARE(d.GetAsText(), QStringLiteral("Namexy"));
    d.SetSelStart(6); // 4 characters + 2 guillemets
    QCOMPARE(d.SelectionFrom(), (TextPoint{1, 0}));
}

void tst_RichPositions::indexedSearchMatchesPlainWalk()
{
    SetRandSeed(20261217);
    for (int round = 0; round < 40; ++round) {
        RichQuizDocument d;
        const int n = 1 + int(Random(200));
        for (int i = 0; i < n; ++i) {
            switch (Random(5)) {
            case 0: d.AddLineBreak(); break;
            case 1: d.appendElement(std::make_unique<TPictureElement>()); break;
            default: d.AddText(QString(int(Random(5)), u'a')); break; // empty runs too
            }
        }
        const int total = d.TextLength();
        for (int q = 0; q < 200; ++q) {
            const int p = int(Random(uint32_t(total + 1)));
            const int len = int(Random(20));
            d.SetSelStart(p);
            QCOMPARE(d.SelectionFrom(), naiveStart(d, p));
            d.SetSelLength(len);
            QCOMPARE(d.SelectionTo(), naiveEnd(d, std::min(p + len, total)));
        }
    }
}

void tst_RichPositions::positionsFollowEdits()
{
    RichQuizDocument d;
    buildMixed(d);
    d.SetSelStart(6);
    QCOMPARE(d.SelectionFrom(), (TextPoint{3, 0}));
    d.editElement(0).SetText(QStringLiteral("Q$1"));
    QCOMPARE(d.GetAsText(), QStringLiteral("Q$1\r\nabc\r\nxy\r\n"));
    d.SetSelStart(6);
    QCOMPARE(d.SelectionFrom(), (TextPoint{3, 1}));
    d.removeElement(1);
    d.SetSelStart(3);
    QCOMPARE(d.SelectionFrom(), (TextPoint{2, 0}));
    QCOMPARE(d.GetAsText(), QStringLiteral("Q$1abc\r\nxy\r\n"));
}

void tst_RichPositions::markerLoopCopiesEachItem()
{
    // A reader's loop: find the markers in the plain text, copy what lies between them.
    RichQuizDocument d;
    d.AddText(QStringLiteral("Statement "));
    d.appendElement(std::make_unique<TPictureElement>());
    for (int k = 1; k <= 60; ++k) {
        d.AddLineBreak();
        d.AddText(QStringLiteral("Q$%1").arg(k, 2, 10, QLatin1Char('0')));
        d.AddLineBreak();
        d.AddText(QStringLiteral("item "));
        d.AddText(QString::number(k), 0xFF0000FF); // a second run in another colour
        if (k % 7 == 0)
            d.appendElement(std::make_unique<TPictureElement>());
    }
    d.AddLineBreak();
    d.AddText(QStringLiteral("Q$END"));
    const QString text = d.GetAsText();
    std::vector<int> at;
    for (qsizetype p = text.indexOf(u"Q$"); p >= 0; p = text.indexOf(u"Q$", p + 1))
        at.push_back(int(p));
    QCOMPARE(at.size(), size_t(61));
    RichQuizDocument item;
    for (size_t k = 0; k + 1 < at.size(); ++k) {
        const int first = at[k] + 4 + 2;   // after "Q$NN" and its line break
        const int last = at[k + 1] - 3;    // before the next marker's line break
        copyRange(d, item, first, last);
        QCOMPARE(item.GetAsText(), QStringLiteral("item %1").arg(k + 1));
        // a picture that ends an item stays behind: the range ends inside the last run
        QCOMPARE(item.count(), 2);
        QCOMPARE(d.GetAsText(), text);
    }
}

QTEST_GUILESS_MAIN(tst_RichPositions)
#include "tst_richpositions.moc"
