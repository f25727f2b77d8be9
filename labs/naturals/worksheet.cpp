/*
 * Makes random exercise sheets: numbers are drawn into table structures, the tables are painted as
 * images, and the images are appended to a rich document between lines of text. buildWorksheet
 * drives this for each variant, filling a SheetTable first, then sizing its columns and rows, then
 * passing it to addPicture, which calls render and sets the display size. Measuring and painting
 * share sheetFont, so the fitted widths hold for the drawn text. The random draws happen in
 * statement order, so moving a row or an exercise changes which numbers land where.
 */
#include "worksheet.h"

#include "naturalscore.h"

#include "shared/core/numtext.h"
#include "shared/core/random.h"
#include "shared/richdoc/richquizdocument.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace zant::naturals {
namespace {

constexpr int kWidth = 500;
constexpr int kPad = 5;

// Takes the widest line in the column, headings included, and adds padding for both sides. Cells
// are split at the same "\r\n" that render breaks on, and rows too short to have the column are
// skipped. The rows must be filled before this is called.
int fitColumn(const SheetTable &t, int col)
{
    const QFontMetrics fm(sheetFont());
    int w = 0;
    for (const QStringList &row : t.rows)
        if (col < row.size())
            for (const QString &line : row.at(col).split(QStringLiteral("\r\n")))
                w = std::max(w, fm.horizontalAdvance(line));
    return w + 2 * kPad;
}

int fittedRowHeight()
{
    return QFontMetrics(sheetFont()).height() + 2 * kPad;
}

// Every cell starts as an empty string, so callers may assign single cells such as rows[1][0]
// without growing the row first. Callers that replace widths or heights must keep one entry per
// column and per row.
SheetTable table(int rows, int cols)
{
    SheetTable t;
    t.rows.assign(size_t(rows), QStringList(cols, QString()));
    t.widths.assign(size_t(cols), 64);
    t.heights.assign(size_t(rows), 25);
    return t;
}

void addPicture(RichQuizDocument &doc, const SheetTable &t, double scale)
{
    const QImage snapshot = t.render();
    const QSize size = scaledPictureSize(snapshot.size(), scale);
    doc.AddPicture(snapshot);
    // The cast relies on the picture just appended being the last element, so nothing may be added
    // between AddPicture and this line. The image goes in at full size; what changes here is the
    // element's width and height.
    auto &pic = static_cast<TPictureElement &>(doc.editElement(doc.count() - 1));
    pic.SetPictureWidth(size.width());
    pic.SetPictureHeight(size.height());
}

void addLine(RichQuizDocument &doc, const QString &text)
{
    doc.AddText(text);
    doc.AddLineBreak();
}

void breaks(RichQuizDocument &doc, int n)
{
    for (int i = 0; i < n; ++i)
        doc.AddLineBreak();
}

} // namespace

QFont sheetFont()
{
    // The size is in pixels rather than points, so the text does not grow with the screen's DPI
    // while the fixed row heights stay the same.
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(14);
    return f;
}

// A 1000 x 500 snapshot is halved to 500 x 250 and becomes 301 x 151. A snapshot with both sides
// at 500 or less skips the first step and is never enlarged.
QSize CalcWH(QSize snapshot)
{
    const int m = std::max(snapshot.width(), snapshot.height());
    const double f = m > 500 ? 500.0 / m : 1.0;
    return QSize(int(Round(snapshot.width() * f * 100 / 166)), int(Round(snapshot.height() * f * 100 / 166)));
}

// Scales the already rounded size, so rounding happens twice: 1000 x 500 at scale 2 gives 602 x
// 302, although the exact height would be 301.2.
QSize scaledPictureSize(QSize snapshot, double scale)
{
    const QSize wh = CalcWH(snapshot);
    return QSize(int(Round(wh.width() * scale)), int(Round(wh.height() * scale)));
}

QImage SheetTable::render() const
{
    int w = 0, h = 0;
    for (int x : widths)
        w += x;
    for (int y : heights)
        h += y;
    // At least one pixel each way, because an image of zero size is null and cannot be painted on.
    QImage img(std::max(w, 1), std::max(h, 1), QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setFont(sheetFont());
    p.setPen(QColor(0xA0, 0xA0, 0xA0));
    auto colX = [&](int c) {
        int x = 0;
        for (int i = 0; i < c; ++i)
            x += widths[size_t(i)];
        return x;
    };
    auto rowY = [&](int r) {
        int y = 0;
        for (int i = 0; i < r; ++i)
            y += heights[size_t(i)];
        return y;
    };
    // True for cells hidden under a merged cell. The top-left cell of the span is excluded, since
    // it is the one that draws the whole area and its text.
    auto covered = [&](int r, int c) {
        for (const Span &s : spans)
            if (r >= s.row && r < s.row + s.rows && c >= s.col && c < s.col + s.cols && !(r == s.row && c == s.col))
                return true;
        return false;
    };
    for (int r = 0; r < int(rows.size()); ++r) {
        for (int c = 0; c < int(widths.size()); ++c) {
            if (covered(r, c))
                continue;
            int rs = 1, cs = 1;
            for (const Span &s : spans)
                if (s.row == r && s.col == c) {
                    rs = s.rows;
                    cs = s.cols;
                }
            // The end of a span is cut at the table's edge, so colX and rowY never read past the
            // last width or height.
            const QRect cell(colX(c), rowY(r), colX(std::min(c + cs, int(widths.size()))) - colX(c),
                             rowY(std::min(r + rs, int(rows.size()))) - rowY(r));
            if (r == 0 || c == 0)
                p.fillRect(cell, QColor(0xF0, 0xF0, 0xF0));
            p.setPen(QColor(0xA0, 0xA0, 0xA0));
            // A one-pixel outline reaches one pixel beyond its rectangle to the right and below,
            // so the rectangle is shrunk to keep the line inside the cell.
            p.drawRect(cell.adjusted(0, 0, -1, -1));
            p.setPen(Qt::black);
            const QString text = c < rows[size_t(r)].size() ? rows[size_t(r)].at(c) : QString();
            p.drawText(cell.adjusted(kPad, 0, -kPad, 0), Qt::AlignVCenter | Qt::AlignLeft,
                       QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        }
    }
    return img;
}

// With zero or fewer variants the document ends up cleared and holds no exercises.
void buildWorksheet(RichQuizDocument &doc, int variants, int digits, double scale,
                    const std::function<void(int)> &progress)
{
    doc.Clear();
    doc.SetFontName(QStringLiteral("Arial"));
    doc.SetFontSize(14);
    const int d = std::clamp(digits, 3, 15); // the draw of a marked digit needs 3..15 digits
    const int rowH = 25;                      // 24.5 rounded, as the grid keeps whole pixels
    for (int v = 1; v <= variants; ++v) {
        // Calling an empty std::function throws, and the default argument is empty.
        if (progress)
            progress(v);
        addLine(doc, QStringLiteral("Varianta ") + QString::number(v) + QStringLiteral("                                      NumePrenume:"));
        addLine(doc, QStringLiteral("Ex1.  Scrierea numerelor naturale."));

        // Exercise 1: numbers to write in words.
        SheetTable t1 = table(11, 3);
        t1.rows[0] = {QStringLiteral("Nn"), QStringLiteral("Număr"),
                      QStringLiteral("Scrieți cu cuvinte numerele din coloana precedentă                                   .")};
        for (int r = 1; r <= 10; ++r)
            t1.rows[size_t(r)] = {QString::number(r), inttostrM(randNM(d).number), QString()};
        t1.widths[0] = fitColumn(t1, 0);
        t1.widths[1] = fitColumn(t1, 1);
        // The last column takes what remains of the 500 pixels: fitted columns of 30 and 110 leave
        // it 360.
        t1.widths[2] = kWidth - t1.widths[0] - t1.widths[1];
        const int h1 = fittedRowHeight();
        t1.heights.assign(11, h1);
        t1.heights.back() = h1 + 5; // height of row 2 x 11 + 5
        addPicture(doc, t1, scale);
        breaks(doc, 2);

        // Exercise 2: class and order of a digit.
        SheetTable t2 = table(11, 5);
        t2.rows[0] = {QStringLiteral("Nn"), QStringLiteral("Număr"), QStringLiteral("Cifra"),
                      QStringLiteral("Clasa               "), QStringLiteral("Ordinul             ")};
        for (int r = 1; r <= 10; ++r) {
            const MarkedNumber m = randNM(d);
            t2.rows[size_t(r)] = {QString::number(r), inttostrM(m.number), QString::number(m.digit), QString(), QString()};
        }
        for (int c = 0; c < 3; ++c)
            t2.widths[size_t(c)] = fitColumn(t2, c);
        const int rest2 = kWidth - t2.widths[0] - t2.widths[1] - t2.widths[2];
        t2.widths[3] = rest2 / 2;
        // Subtracting the first half keeps the odd pixel: 301 splits into 150 and 151, not 150
        // twice.
        t2.widths[4] = rest2 - rest2 / 2;
        const int h2 = fittedRowHeight();
        t2.heights.assign(11, h2);
        t2.heights.back() = h2 + 2;
        doc.AddLineBreak();
        addLine(doc, QStringLiteral("Ex2: Pentru numărul din coloana 2 determinați clasa și ordinul cifrei din coloana 3."));
        addPicture(doc, t2, scale);
        breaks(doc, 50);

        // Exercise 3: comparing and ordering.
        SheetTable t3 = table(11, 5);
        t3.rows[0] = {QString(), QStringLiteral("Număr"), QStringLiteral("Senm"), QStringLiteral("Număr"),
                      QStringLiteral("Numere ordonate")};
        // The base widths are 30, 90, 30, 174 and 174, 498 in all. Fitting may widen the number
        // columns beyond that, and CalcWH then shrinks a snapshot wider than 500.
        t3.widths = {30, 90, 30, (kWidth - 150) / 2 - 1, (kWidth - 150) / 2 - 1};
        for (int r = 1; r <= 10; ++r) {
            const QString a = inttostrM(randNM(int(Random(5)) + 5).number);
            QString b = inttostrM(randNM(int(Random(5)) + 5).number);
            // Copying a into b makes some pairs equal, so the equals sign can be an answer too.
            // The second number is drawn before this test, so the copy does not skip a draw.
            if (Random(100) % 4 == 0)
                b = a;
            t3.rows[size_t(r)] = {QString::number(r), a, QString(), b, QString()};
        }
        t3.widths[1] = std::max(t3.widths[1], fitColumn(t3, 1)); // long numbers stay readable
        t3.widths[3] = std::max(t3.widths[3], fitColumn(t3, 3));
        t3.heights.assign(11, rowH);
        t3.heights.back() = rowH * 2 + 2; // height of row 2 x 12 + 2
        doc.AddLineBreak();
        addLine(doc, QStringLiteral("Ex3: a)În coloana 3 indicați semnul de comparare a numerelor din coloanele 2 și 4;"));
        const QString direction = Random(100) % 2 == 1 ? QStringLiteral(" CRESCĂTOR ") : QStringLiteral(" DESCRESCĂTOR ");
        addLine(doc, QStringLiteral("       b)În coloana 5 ordonați ") + direction + QStringLiteral("numerele din coloana 4"));
        addPicture(doc, t3, scale);
        doc.AddLineBreak();

        // Exercise 4: approximating and rounding.
        SheetTable t4 = table(9, 5);
        t4.widths = {98, 98, 98, 98, 98};
        t4.heights.assign(9, rowH);
        // The last row takes the remainder of 245 pixels: 245 - 8 x 25 = 45.
        t4.heights.back() = 245 - rowH * 8;
        // The first column merges rows 1-2, 3-4 and 5-8, so its texts go into rows 1, 3 and 5, the
        // top cells of those spans.
        t4.spans = {{1, 0, 2, 1}, {3, 0, 2, 1}, {5, 0, 4, 1}};
        // Braced lists are evaluated left to right, so the three draws fall into columns 2, 3 and
        // 4 in that order.
        t4.rows[0] = {QStringLiteral("Numerele"), QString(), QString::number(Random(100000)),
                      QString::number(Random(100000)), QString::number(Random(100000))};
        t4.rows[1][0] = QStringLiteral("Aproximare\r\n    la sute");
        t4.rows[3][0] = QStringLiteral("Aproximare\r\n    la zeci");
        t4.rows[5][0] = QStringLiteral("Rotunjit la");
        const char *names[8] = {"prin adaos", "prin lipsă", "prin adaos", "prin lipsă", "zeci", "sute", "mii", "zeci de mii"};
        for (int r = 1; r <= 8; ++r)
            t4.rows[size_t(r)][1] = QString::fromUtf8(names[r - 1]);
        breaks(doc, 3);
        addLine(doc, QStringLiteral("Ex4: Completați tabelul."));
        addPicture(doc, t4, scale);
        breaks(doc, 25);
    }
}

RichPdfSettings worksheetPdfSettings()
{
    RichPdfSettings s;
    s.pageSize.setHeight(800);
    s.headerText = QStringLiteral("TMS PDF Header");
    s.footerText = QStringLiteral("TMS PDF Footer");
    s.title = QStringLiteral("a.pdf");
    return s;
}

} // namespace zant::naturals
