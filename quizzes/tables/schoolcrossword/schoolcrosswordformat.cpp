/*
 * Writes a school crossword as one rich text with dollar markers and reads it back. The statement
 * comes first, then the key word, the row count and, for each row, the answer and the description
 * between numbered markers. The reader cuts the fields out by fixed distances from the markers, so
 * a change to the line breaks or marker lengths in buildSchoolCrossword needs the same change in
 * readSchoolCrossword.
 */
#include "schoolcrosswordformat.h"

#include "shared/core/errors.h"
#include "shared/richdoc/richfragmentsdoc.h"

#include <algorithm>

namespace zant::schoolcrossword {

namespace {

const QString kNotSchoolCrossword = QStringLiteral("Fișierul nu conține un rebus școlar.");

// Selected text of the range that starts at 0-based position start and is length
// characters long; nothing for a range outside the text.
QString selected(const QString &text, int start, int length)
{
    // An empty field gives length 0 and a damaged one can give less; QString::mid would take a
    // negative length as the whole rest of the text.
    if (start < 0 || length <= 0 || start >= text.size())
        return QString();
    return text.mid(start, length);
}

// 1-based position of the first occurrence, 0 when absent.
int find1(const RichQuizDocument &doc, const QString &marker)
{
    return Find(doc, marker) + 1;
}

} // namespace

QString damagedFileMessage()
{
    return kNotSchoolCrossword;
}

SchoolCrossword readSchoolCrossword(RichQuizDocument &doc)
{
    SchoolCrossword data;
    const QString text = doc.GetAsText();
    const int m = find1(doc, QStringLiteral("$M@"));
    const int k = find1(doc, QStringLiteral("$M&"));
    if (m == 0 || k == 0 || k < m)
        throw FormatError(kNotSchoolCrossword);
    // The statement with its blank and line break: everything before "$M@".
    copyRange(doc, *data.statement, 0, m - 2, LoadRedOptions::alwaysInclusive());
    // A line break counts as two characters. With m = 11 and k = 21 the key word starts at index
    // 15 and has 21 - 11 - 7 = 3 letters.
    data.keyWord = selected(text, m + 4, k - m - 7);
    if (data.keyWord.size() > kMaxRows)
        throw FormatError(QStringLiteral("Cuvântul cheie are mai mult de %1 de litere.").arg(kMaxRows));
    // The rows are written in order: a file cut short lacks the last row's closing marker.
    const int rows = int(data.keyWord.size());
    // With three rows this is the closing marker of row index 2; with none, the end of the row
    // count, which is the last thing written.
    const QString last =
        rows > 0 ? QStringLiteral("$D") + IntToStrM(rows - 1) + QLatin1Char('&') : QStringLiteral("$N&");
    if (find1(doc, last) == 0)
        throw FormatError(kNotSchoolCrossword);
    for (int i = 0; i < data.keyWord.size(); ++i) {
        const QString ii = IntToStrM(i);
        int s = find1(doc, QStringLiteral("$N") + ii + QLatin1Char('@'));
        int e = find1(doc, QStringLiteral("$N") + ii + QLatin1Char('&'));
        // The distances count on a two-character row number: s = 41 and e = 53 give three letters
        // from index 47. Missing markers give an empty answer, so the list stays as long as the
        // key word.
        data.answers << (s > 0 && e > 0 ? selected(text, s + 6, e - s - 9) : QString());
        auto description = std::make_unique<RichQuizDocument>();
        s = find1(doc, QStringLiteral("$D") + ii + QLatin1Char('@'));
        e = find1(doc, QStringLiteral("$D") + ii + QLatin1Char('&'));
        // Both ends are inclusive: s = 61 and e = 75 copy indexes 67 to 71. Without the markers
        // the description stays empty but is still added.
        if (s > 0 && e > 0)
            copyRange(doc, *description, s + 6, e - 4, LoadRedOptions::alwaysInclusive());
        data.descriptions.push_back(std::move(description));
    }
    doc.ClearSelection();
    return data;
}

SchoolCrossword readSchoolCrosswordFile(const QString &path)
{
    RichQuizDocument doc;
    loadQuizFile(doc, path, kNotSchoolCrossword);
    return readSchoolCrossword(doc);
}

void buildSchoolCrossword(RichQuizDocument &out, RichQuizDocument &statement, const QString &keyWord,
                          const QStringList &answers, const std::vector<RichQuizDocument *> &descriptions,
                          bool refuse)
{
    const int n = int(keyWord.size());
    if (refuse && n > kMaxRows)
        throw UserError(QStringLiteral("Cuvântul cheie poate avea cel mult %1 de litere.").arg(kMaxRows));
    if (refuse && (answers.size() != n || int(descriptions.size()) != n))
        throw UserError(QStringLiteral("Cuvântul cheie are %1 litere, dar sunt %2 cuvinte. "
                                       "Apăsați „CreareItemi” pentru a face rândurile.")
                            .arg(n)
                            .arg(answers.size()));
    // Cleared only after the checks, so a refused call leaves out as it was.
    out.Clear();
    MergeRED(statement, out);
    out.AddLineBreak();
    auto line = [&out](const QString &t) {
        if (!t.isEmpty())
            out.AddText(t);
        // Written for empty text too, so that the reader finds an empty field at the expected
        // distance.
        out.AddLineBreak();
    };
    line(QStringLiteral("$M@"));
    line(keyWord);
    line(QStringLiteral("$M&"));
    line(QStringLiteral("$N@"));
    // The reader does not use this number; it takes the row count from the length of the key word.
    line(IntToStrM(n));
    line(QStringLiteral("$N&"));
    // Without refuse the lists may differ: three letters and five answers give five rows, the
    // missing parts left blank.
    const int rows = std::max({n, int(answers.size()), int(descriptions.size())});
    for (int i = 0; i < rows; ++i) {
        const QString ii = IntToStrM(i);
        line(QStringLiteral("$N") + ii + QLatin1Char('@'));
        line(answers.value(i));
        line(QStringLiteral("$N") + ii + QLatin1Char('&'));
        line(QStringLiteral("$D") + ii + QLatin1Char('@'));
        if (size_t(i) < descriptions.size() && descriptions[size_t(i)])
            MergeRED(*descriptions[size_t(i)], out);
        else
            out.AddText(QStringLiteral(" "));
        out.AddLineBreak();
        line(QStringLiteral("$D") + ii + QLatin1Char('&'));
    }
}

} // namespace zant::schoolcrossword
