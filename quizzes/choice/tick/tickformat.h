#pragma once
// The tick quiz file, shared by three kinds: odd one out (".itrs"), tick the one correct
// answer (".b1rc") and tick all correct answers (".brsc"). One rich quiz document:
//
//   <statement> " " LB "#" LB "@"n:sw:sh:X:Y:W:H:sp:A LB { caption ":" c "$" { f "#" text ":" } LB }
//
// The header carries the item count, the statement editor's size, the first item box's
// place and size, the answer spacing and the answers per item. Headless: the creators and
// the players go through this codec.

#include "quizzes/choice/common/choicedoc.h"

#include <QString>

#include <vector>

namespace zant::choice {

enum class TickKind { OddOneOut, TickOne, TickAll };

// What tells the kinds apart in the file and in their dialogs.
struct TickKindInfo {
    TickKind kind;
    QString ext;        // ".itrs"
    QString saveTest;   // the text a "Save As" name must hold to keep it ("itrs")
    QString openFilter; // "ExIntrusFiles (*.itrs)|*.ITRS"
    QString saveFilter;
    bool radio;         // radio buttons (one answer per item) rather than check boxes
    bool colonAsQuote;  // ":" is written as a double quote and read back as ":"
};
const TickKindInfo &tickKind(TickKind kind);
const std::vector<TickKindInfo> &tickKinds();

// The nine header fields, in file order.
struct TickHeader {
    int n = 0;         // items
    int statementWidth = 670;
    int statementHeight = 700;
    int boxX = 0;
    int boxY = 0;
    int boxWidth = 0;  // the player's window is this + 30 wide
    int boxHeight = 0;
    int spacing = 0;   // answer j stands at X = j * spacing in its box
    int answers = 0;   // A, answers per item
};

struct TickAnswer {
    QString text;
    bool correct = false;
};

struct TickItem {
    QString caption;
    std::vector<TickAnswer> answers;
};

struct TickQuiz {
    Fragment statement; // without the blank the writer adds after it
    TickHeader header;
    std::vector<TickItem> items;
};

// The header line "@n:...:A".
QString tickHeaderLine(const TickHeader &h);
// An item line; tick-all texts have their ":" written as double quotes.
QString tickItemLine(const TickItem &item, TickKind kind);

// Clears doc and writes the quiz: the statement, a blank, a line break, "#", a line break,
// then the header and item lines, each ended by a line break. The header's item count is
// the number of items; each item line carries its own answer count.
void encodeTick(const TickQuiz &quiz, TickKind kind, RichQuizDocument &doc);
QByteArray writeTick(const TickQuiz &quiz, TickKind kind);
// Writes the file whole (IoError; the old file stays).
void saveTick(const TickQuiz &quiz, TickKind kind, const QString &fileName);

// Reads a quiz. The statement is everything before the line "#" (without the writer's
// blank); the next line is the header. Each item holds the answers its line carries, at
// most A of them: an item line with fewer answers than A gives fewer answers, and nothing
// is read past a line. Throws FormatError with a message for a document without the "#"
// line or the header, a field that is not a whole number, a count below one, or fewer item
// lines than the header announces.
TickQuiz decodeTick(const RichQuizDocument &doc, TickKind kind);
// The message for a file that is not a rich document, or is cut short (readTick and
// loadTick throw it).
QString tickDamagedMessage();
TickQuiz readTick(const QByteArray &bytes, TickKind kind);
TickQuiz loadTick(const QString &fileName, TickKind kind);

} // namespace zant::choice
