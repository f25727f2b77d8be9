#pragma once
// The word association file ".ascv": one rich quiz document whose plain text is
//
//   <statement> " " LB  "Q$" n ";" wl ";" wr ";" h ";" d "&Q" LB
//   { "IS$" i LB <left item i> " " LB "IS&" i LB }   for i = 0 .. n-1
//   { "ID$" i LB <right item i> " " LB "ID&" i LB }  for i = 0 .. n-1
//
// Right item i is the partner of left item i. The header carries the board's layout: the
// item count, the left and right item widths, the row height and the gap between the
// columns. Besides the codec, the board's arithmetic that the creator and the player
// share: the layout, the shuffle, the line between two circles and the snap of a circle
// dropped on a right item. Headless: no widgets.

#include "quizzes/choice/common/choicedoc.h"

#include <QPointF>
#include <QRectF>
#include <QString>

#include <vector>

namespace zant::choice {

struct AscvHeader {
    int n = 0;        // rows (nit)
    double wl = 0;    // left item width (wreds)
    double wr = 0;    // right item width (wredd)
    double h = 0;     // item height and row pitch (Hred)
    double d = 0;     // gap between the columns (dItem)
};

struct AscvQuiz {
    Fragment statement;          // without the blank the writer adds after it
    AscvHeader header;           // header.n is written as the number of items
    std::vector<Fragment> left;  // left items, without the writer's blank
    std::vector<Fragment> right; // right items; right[i] is the partner of left[i]
};

// "Q$n;wl;wr;h;d&Q", the sizes in the general number format ("200", "12.5").
QString ascvHeaderLine(const AscvHeader &h);

// Clears doc and writes the quiz. The header's count is the number of left items; the
// right column must have as many items (UserError otherwise, nothing written).
void encodeAscv(const AscvQuiz &quiz, RichQuizDocument &doc);
QByteArray writeAscv(const AscvQuiz &quiz);
// Writes the file whole (IoError; the old file stays).
void saveAscv(const AscvQuiz &quiz, const QString &fileName);

// Reads a quiz. The header is the first line "Q$...&Q"; the statement is everything before
// it, without the writer's blank. Item i is the content between the line "IS$i" (or "ID$i")
// and the line "IS&i" (or "ID&i") after the header, without the writer's blank; marker
// lines are matched whole, so a marker text inside a statement or an item is not taken for
// one. The five header fields are read as whole numbers. Throws FormatError with a message
// for a document without the header, a field that is not a whole number, a negative count,
// or a missing item marker.
AscvQuiz decodeAscv(const RichQuizDocument &doc);
// The message for a file that is not a rich document, or is cut short (readAscv and
// loadAscv throw it).
QString ascvDamagedMessage();
AscvQuiz readAscv(const QByteArray &bytes);
AscvQuiz loadAscv(const QString &fileName);

// ---- the board ---------------------------------------------------------------------------

constexpr double kCircleSize = 10;  // circles are 10 x 10
constexpr double kLineHeight = 5;   // a line's box is 5 high, its stroke 2 thick
constexpr double kLineStroke = 2;

// The board's numbers.
struct BoardSizes {
    double wl = 200, wr = 200, h = 50, d = 200;
};

// Left item i: X 10, Y i*h + 5, wl x h.
QRectF leftItemRect(const BoardSizes &s, int i);
// Right item in row `row`: X = 10 + wl + d, Y = row*h + 5, wr x h.
QRectF rightItemRect(const BoardSizes &s, int row);
// Left circle i: centred on the middle of left item i's right edge (top-left corner).
QPointF leftCirclePos(const BoardSizes &s, int i);

// x[0..n-1] := 0..n-1, then for i from n-1 down to 0 exchange x[i] with x[k], k a random
// integer below n-1 (the program's generator; a bound of 0 or 1 gives 0). n draws in all.
std::vector<int> RndArrayOfInteger(int first, int last);

// The line from the centre of circle c1 to the centre of circle c2 (top-left corners of
// two 10 x 10 circles): its angle in degrees (atan2) and its length.
struct LineGeometry {
    double angle = 0;
    double length = 0;
};
LineGeometry lineBetween(QPointF c1, QPointF c2);

// The snap test of a dropped circle (its top-left corner) on a right item: strictly right
// of the item's left edge and strictly inside its height band; no right-edge test.
bool snapsOnto(QPointF circle, const QRectF &item);
// Where a snapped circle goes: creator X = item X, player X = item X - circle width / 2;
// Y = item Y + item height / 2 in both.
enum class SnapStyle { Creator, Player };
QPointF snappedPos(const QRectF &item, SnapStyle style);

// The check of one line from its tag "Rs<i>:Rd<j>": true when both indices (the texts
// after the first two characters on each side of the first ":") are the same; a tag
// without ":" (a line never drawn) is a mismatch.
bool lineMatches(const QString &tag);

} // namespace zant::choice
