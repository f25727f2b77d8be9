#pragma once
// The ".rbdn" file of the dynamic crossword: a rich quiz document holding the
// statement, then "@NN" and, per word, the rows "$Ckk", word, "$C&kk", "$Dkk",
// description, "$D&kk". Readers find each marker by its first occurrence in the
// document's plain text (a line break counts two positions, a picture none).

#include "shared/richdoc/richquizdocument.h"

#include <QStringList>
#include <memory>
#include <vector>

namespace zant::rebusd {

using DocPtr = std::unique_ptr<RichQuizDocument>;

// A crossword as the windows hold it.
struct RebusDData {
    DocPtr statement = std::make_unique<RichQuizDocument>();
    QStringList words;                 // as stored, in order
    std::vector<DocPtr> descriptions;  // one per word
};

// The creator takes the statement up to the blank before the "@" row; the player keeps
// that blank and the line break after it.
enum class StatementRange { Creator, Player };

// The most words a file holds (the count is read as two characters).
inline constexpr int kMaxStoredWords = 99;

// The message for a file that is not a dynamic crossword, damaged or cut short.
QString damagedFileMessage();
// Reads a crossword out of a loaded document. A missing word or description marker
// gives an empty word or description; ranges are kept inside the document. Throws
// ConvertError when the two characters after "@" are not a number, and
// FormatError(damagedFileMessage()) without "@" or without the last word's closing
// "$D&" marker (a file cut short).
RebusDData readRebusD(RichQuizDocument &doc, StatementRange range);
// Loads the file, then reads it. Throws IoError for a file that cannot be read,
// FormatError(damagedFileMessage()) for one that is not a rich document or is cut short,
// and as readRebusD.
RebusDData readRebusDFile(const QString &path, StatementRange range);

// Builds the document: words holding "**" are left out with their descriptions and the
// others numbered without gaps. Throws UserError when more than 99 words would be
// stored (the count could not be read back). descriptions may be shorter than words
// (missing ones are empty).
void buildRebusD(RichQuizDocument &out, RichQuizDocument &statement, const QStringList &words,
                 const std::vector<RichQuizDocument *> &descriptions);

// LoadRED of the plain-text positions first..last (inclusive), with the range clamped to
// the document: nothing when last < first, never a range outside it.
void copyRange(RichQuizDocument &source, RichQuizDocument &target, int first, int last);

} // namespace zant::rebusd
