#pragma once
// The ".rbsc" file of the school crossword: a rich quiz document holding the
// statement (and a blank), then "$M@" key word "$M&", "$N@" row count "$N&" and per
// row "$Nii@" answer "$Nii&", "$Dii@" description (and a blank) "$Dii&", each
// marker on a line of its own. Readers find each marker by its first occurrence in
// the plain text (a line break counts two positions, a picture none).

#include "shared/richdoc/richquizdocument.h"

#include <QStringList>
#include <memory>
#include <vector>

namespace zant::schoolcrossword {

using DocPtr = std::unique_ptr<RichQuizDocument>;

// A school crossword as the windows hold it.
struct SchoolCrossword {
    DocPtr statement = std::make_unique<RichQuizDocument>();
    QString keyWord;                  // one row per character
    QStringList answers;              // one per row
    std::vector<DocPtr> descriptions; // one per row
};

// Row markers hold two digits: rows "00" to "99".
inline constexpr int kMaxRows = 100;

// Reads a school crossword out of a loaded document. The statement is everything
// before the "$M@" line, with the blank and the line break behind it (an "@" typed in
// the statement stays in it); answers and descriptions come from their own markers (a
// missing one gives an empty row); every description keeps the blank the writer put
// after it. Throws FormatError when the key word's markers or the last row's closing
// marker are missing (not a school crossword, or one cut short) or the key word is
// longer than the markers can number.
SchoolCrossword readSchoolCrossword(RichQuizDocument &doc);
// The message for a file that is not a school crossword, damaged or cut short.
QString damagedFileMessage();
// Loads the file, then reads it. Throws IoError / FormatError (damagedFileMessage() for a
// file that is not a rich document or is cut short).
SchoolCrossword readSchoolCrosswordFile(const QString &path);

// Builds the document in out. answers and descriptions must hold one entry per
// character of the key word; throws UserError otherwise and for a key word longer
// than kMaxRows. Without refuse such a work is written as far as it can be (every
// row there is), as the form of an unsaved work.
void buildSchoolCrossword(RichQuizDocument &out, RichQuizDocument &statement, const QString &keyWord,
                          const QStringList &answers, const std::vector<RichQuizDocument *> &descriptions,
                          bool refuse = true);

} // namespace zant::schoolcrossword
