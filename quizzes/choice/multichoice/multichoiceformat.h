#pragma once
// The multiple-choice quiz file (".arcx"): one rich quiz document holding the general
// statement, then marker lines that delimit the items and the answers and carry the
// correct flags:
//
//   <statement> LB "Q$"NN { LB "I$"ii"@"nn LB <item statement> { LB "R$"ii"_"j"_"f LB <answer> } } LB "&&&"
//
// NN, ii and nn have two digits (IntToStrM), j one digit, f is "1" for a correct answer.
// Headless: the creator and the player both go through this codec.

#include "quizzes/choice/common/choicedoc.h"
#include "shared/richdoc/richquizdocument.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace zant::choice {

struct ArcxAnswer {
    Fragment content;
    bool correct = false;
};

struct ArcxItem {
    Fragment statement;
    std::vector<ArcxAnswer> answers;
};

struct ArcxQuiz {
    Fragment statement;
    std::vector<ArcxItem> items;
};

// Two digits carry the item count and the answer count, one digit the answer index.
constexpr int kArcxMaxItems = 99;
constexpr int kArcxMaxAnswers = 9;

// Clears doc and writes the quiz into it: each fragment appended whole, the markers as
// plain runs on lines of their own. Throws UserError for more than 99 items or more than
// 9 answers in an item (the markers cannot carry them); doc is then left empty.
void encodeArcx(const ArcxQuiz &quiz, RichQuizDocument &doc);
// The file's bytes.
QByteArray writeArcx(const ArcxQuiz &quiz);
// Writes the file whole (the old file stays when writing fails: IoError).
void saveArcx(const ArcxQuiz &quiz, const QString &fileName);

// Reads the quiz from a loaded document. Markers are whole lines, looked for in order
// (the count marker, then per item its marker and its answers' markers, then "&&&"), so a
// statement or an answer may hold marker-like text, and a picture at either end of a
// fragment is kept. Throws FormatError naming the first marker that is missing or bad;
// nothing is read past the document.
ArcxQuiz decodeArcx(const RichQuizDocument &doc);
// The message for a file that is not a rich document, or is cut short.
QString arcxDamagedMessage();
// Decodes file bytes (FormatError(arcxDamagedMessage()) also for bytes that are not a
// rich document or are cut short).
ArcxQuiz readArcx(const QByteArray &bytes);
// Loads and decodes a file (IoError when it cannot be read, FormatError as readArcx).
ArcxQuiz loadArcx(const QString &fileName);

} // namespace zant::choice
