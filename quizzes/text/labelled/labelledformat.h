#pragma once
// The labelled-text quiz file (".lbtt"): one rich quiz document holding the header
// line "@N:W:H", one line "X:Y:BW:BH:CHOICES" per label box, the marker line "$$$$",
// the statement (formatted text and pictures) followed by one blank, a line break and
// the marker "&&&&". W and H are the size of the creator's statement view, so that the
// player lays the statement out with the same line breaks and the boxes fall on the
// same words. Headless; the player and the creator share it.

#include "shared/richdoc/richquizdocument.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace zant::labelled {

// Positions, sizes and the view size beyond this many pixels are taken as damage.
inline constexpr double kMaxExtent = 100000;

// One box line: the box's place and size over the statement view and its label line
// (the right answer first, then the alternatives, each ended by ";").
struct LabelBoxLine {
    double X = 0, Y = 0, BW = 0, BH = 0;
    QString choices;
    friend bool operator==(const LabelBoxLine &, const LabelBoxLine &) = default;
};

struct LbttQuiz {
    int W = 0; // width of the statement view
    int H = 0; // height of the statement view
    std::vector<LabelBoxLine> boxes; // N lines, in file order
};

// ---- Label lines ---------------------------------------------------------------------

// The line with ";" added when it does not end with one; an empty line becomes ";".
QString completeLabelLine(const QString &line);

// The player's reading of a box's CHOICES: the right answer is the text before the
// first ";" (empty when there is none); the list holds each item ended by ";" (the
// right answer first); the text after the last ";" is left out. Without any ";" the
// list holds one empty item.
QString rightAnswer(const QString &choices);
QStringList playerChoices(const QString &choices);
// The creator's reading after a load: every item up to each ";", empty ones included,
// then the text after the last ";" (empty for a line that ends with ";").
QStringList loadedChoices(const QString &choices);
// The choices "CreareEtichete" gives a label line: every non-empty item before a ";",
// then the text after the last ";", even when empty.
QStringList builtChoices(const QString &line);
// The text a new box shows: the line up to its first ";", the whole line without one.
QString builtBoxText(const QString &line);
// The width of a new box: the first longest choice's length × 14 × 0.65 + 15.
double builtBoxWidth(const QStringList &choices);

// ---- Writing -----------------------------------------------------------------------------

// "@N:W:H".
QString headerLine(int n, int width, int height);
// "X:Y:BW:BH:CHOICES", the four numbers rounded to whole pixels (ties to the even one).
QString boxLine(const LabelBoxLine &box);

// Clears work and writes the quiz into it: the header and box lines joined by line
// breaks, a line break, "$$$$", a line break, the statement whole followed by " ", a
// line break and "&&&&". Each box's CHOICES are written as given (complete them first).
void buildLbtt(RichQuizDocument &work, RichQuizDocument &statement, int width, int height,
               const std::vector<LabelBoxLine> &boxes);

// ---- Reading ------------------------------------------------------------------------------

// Reads the quiz from the document loaded from a ".lbtt" file. The statement (formats
// and pictures kept) goes into `statement`, which is changed only when reading succeeds:
// it receives exactly what the writer was given, from the element after the line break
// that follows "$$$$" up to the blank the writer put before the final line break and
// "&&&&" (the last "&&&&" of the document, so a statement that holds the marker text
// keeps it). Pictures at either end of the statement are kept.
// Throws FormatError when "$$$$" is missing, a header or box field is not a number (or
// out of range), or there are fewer box lines than the header counts, and
// FormatError(damagedFileMessage()) when the closing "&&&&" is missing (a file cut short).
LbttQuiz readLbtt(RichQuizDocument &work, RichQuizDocument &statement);
// The message for a file that is damaged or cut short.
QString damagedFileMessage();
// Loads the file and reads it: IoError, and FormatError(damagedFileMessage()) for a file
// that is not a rich document or is cut short.
LbttQuiz readLbttFile(const QString &path, RichQuizDocument &statement);

// The document positions [begin, end) of the statement in work's plain text, as
// readLbtt cuts it; begin is -1 when there is no "$$$$".
struct StatementRange {
    int begin = -1;
    int end = -1;
};
StatementRange statementRange(const RichQuizDocument &work);

} // namespace zant::labelled
