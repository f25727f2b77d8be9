// The text quiz files keep a picture that stands first or last in a part (statement,
// item, idea, column header): written by the kind's writer, saved, loaded and read back by
// the player's and the creator's reading.
#include "quizzes/text/columnsort/columnsortformat.h"
#include "quizzes/text/ideaorder/ideaorderformat.h"
#include "quizzes/text/truefalse/truefalseformat.h"
#include "shared/richdoc/richfragmentsdoc.h"

#include <QImage>
#include <QTest>

using namespace zant;

namespace {

enum Kind { TrueFalse, IdeaOrder, ColumnSort };
enum Part { Statement, Item };

// Consecutive text runs as one quoted text: saving merges runs of equal format, so where
// a picture no longer separates them the runs of a part come back joined.
QStringList joinRuns(const QStringList &items)
{
    QStringList out;
    for (const QString &item : items) {
        if (!out.isEmpty() && item.startsWith(QLatin1Char('"')) && out.last().startsWith(QLatin1Char('"')))
            out.last() = out.last().chopped(1) + item.mid(1);
        else
            out << item;
    }
    return out;
}

QStringList describe(const RichQuizDocument &d)
{
    QStringList out;
    for (const auto &e : d.elements()) {
        if (e->isTextRun())
            out << QLatin1Char('"') + e->Text() + QLatin1Char('"');
        else if (e->kind() == ElementKind::Picture)
            out << QStringLiteral("picture");
        else
            out << e->CN();
    }
    return out;
}

// A part with the given text and a picture before and/or after it.
void fillPart(RichQuizDocument &d, const QString &text, bool before, bool after)
{
    QImage img(6, 4, QImage::Format_RGB32);
    img.fill(Qt::blue);
    if (before)
        d.AddPicture(img);
    d.AddText(text);
    if (after)
        d.AddPicture(img);
}

// Writes the kind's file with the statement and one item (or idea, or column item), then
// saves and loads it as the windows do.
void writeAndReload(Kind kind, RichQuizDocument &statement, RichQuizDocument &item, RichQuizDocument &loaded)
{
    RichQuizDocument work;
    switch (kind) {
    case TrueFalse:
        truefalse::buildAsfx(work, statement, {&item}, {true});
        break;
    case IdeaOrder:
        ideaorder::buildOidx(work, statement, {&item});
        break;
    case ColumnSort: {
        RichQuizDocument header;
        header.AddText(QStringLiteral("Coloana"));
        columnsort::buildSccx(work, statement, 1, {columnsort::ColumnRef{&header, {&item}}});
        break;
    }
    }
    loaded.LoadFromBytes(work.SaveToBytes());
}

void readPart(Kind kind, Part part, bool player, RichQuizDocument &work, RichQuizDocument &out)
{
    switch (kind) {
    case TrueFalse: {
        const auto reader = player ? truefalse::Reader::Player : truefalse::Reader::Creator;
        if (part == Statement)
            truefalse::readStatement(work, out, reader);
        else
            truefalse::readItem(work, 0, out, reader);
        break;
    }
    case IdeaOrder:
        ideaorder::readPart(work, part == Statement ? 0 : 1, out);
        break;
    case ColumnSort: {
        const auto reader = player ? columnsort::Reader::Player : columnsort::Reader::Creator;
        if (part == Statement)
            columnsort::readStatement(work, out, reader);
        else
            columnsort::readItem(work, 0, 0, out, reader);
        break;
    }
    }
}

} // namespace

class tst_MarkedRanges : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { SetDefaultFont(QStringLiteral("Arial"), 12); }
    void picturesAtThePartEnds_data();
    void picturesAtThePartEnds();
};

void tst_MarkedRanges::picturesAtThePartEnds_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("part");
    QTest::addColumn<bool>("player");
    QTest::addColumn<bool>("before");
    QTest::addColumn<bool>("after");
    QTest::addColumn<QStringList>("read");
    const QString pic = QStringLiteral("picture");
    const QString lb = QStringLiteral("TLineBreakElement");
    struct Case {
        const char *name;
        Kind kind;
        Part part;
        bool player;
        QStringList read;
    };
    const QString st = QStringLiteral("\"Enunț\"");
    const QString one = QStringLiteral("\"unu\"");
    const QString blank = QStringLiteral("\" \"");
    const Case cases[] = {
        {"true-false statement, player", TrueFalse, Statement, true, {pic, st, pic}},
        {"true-false statement, creator", TrueFalse, Statement, false, {pic, st, pic}},
        {"true-false item, player", TrueFalse, Item, true, {pic, one, pic, lb}},
        {"true-false item, creator", TrueFalse, Item, false, {pic, one, pic}},
        {"idea-order statement", IdeaOrder, Statement, true, {pic, st, pic}},
        {"idea-order idea", IdeaOrder, Item, true, {pic, one, pic, blank}},
        {"column-sort statement, player", ColumnSort, Statement, true, {pic, st, pic, blank}},
        {"column-sort statement, creator", ColumnSort, Statement, false, {pic, st, pic}},
        {"column-sort item, player", ColumnSort, Item, true, {pic, one, pic}},
        {"column-sort item, creator", ColumnSort, Item, false, {pic, one, pic, blank}},
    };
    for (const Case &c : cases) {
        QTest::addRow("%s, both ends", c.name) << int(c.kind) << int(c.part) << c.player << true << true << c.read;
        QStringList first = c.read;
        first.removeAt(first.lastIndexOf(pic));
        QTest::addRow("%s, first only", c.name) << int(c.kind) << int(c.part) << c.player << true << false << first;
        QStringList last = c.read;
        last.removeAt(last.indexOf(pic));
        QTest::addRow("%s, last only", c.name) << int(c.kind) << int(c.part) << c.player << false << true << last;
    }
}

void tst_MarkedRanges::picturesAtThePartEnds()
{
    QFETCH(int, kind);
    QFETCH(int, part);
    QFETCH(bool, player);
    QFETCH(bool, before);
    QFETCH(bool, after);
    QFETCH(QStringList, read);
    RichQuizDocument statement, item, work, out;
    fillPart(statement, QStringLiteral("Enunț"), part == Statement && before, part == Statement && after);
    fillPart(item, QStringLiteral("unu"), part == Item && before, part == Item && after);
    writeAndReload(Kind(kind), statement, item, work);
    out.AddText(QStringLiteral("old"));
    readPart(Kind(kind), Part(part), player, work, out);
    QCOMPARE(joinRuns(describe(out)), joinRuns(read));
    // What the creator reads is written again with its pictures where they were (the text
    // around them is the kind's own business: the column-sort creator keeps an item's
    // closing blank).
    if (!player) {
        RichQuizDocument again, reread;
        RichQuizDocument &st = part == Statement ? out : statement;
        RichQuizDocument &it = part == Item ? out : item;
        writeAndReload(Kind(kind), st, it, again);
        readPart(Kind(kind), Part(part), false, again, reread);
        auto shape = [](QStringList items) {
            items = joinRuns(items);
            for (QString &item : items)
                if (item.startsWith(QLatin1Char('"')))
                    item = QStringLiteral("text");
            return items;
        };
        QCOMPARE(shape(describe(reread)), shape(read));
    }
}

QTEST_GUILESS_MAIN(tst_MarkedRanges)
#include "tst_markedranges.moc"
