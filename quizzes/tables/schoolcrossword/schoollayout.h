#pragma once
// The grid of a school crossword, laid out from the key word and the answers: every
// answer is shifted so that the first occurrence of its key letter lies in the key
// column, which then spells the key word from top to bottom.

#include <QString>
#include <QStringList>
#include <vector>

namespace zant::schoolcrossword {

struct SchoolLayout {
    int nln = 0;         // rows: the key word's length
    int ncn = 0;         // columns: K + A
    int keyColumn = -1;  // K - 1; -1 when no answer holds its key letter (no key column)
    std::vector<int> p;  // per row: 1-based first place of the key letter, 0 when absent
    QStringList patterns; // per row: ncn characters, "*" where the row has no cell
    std::vector<int> firstColumn; // per row: the column of the row number, -1 for none

    // The character of the pattern, '*' for no cell.
    QChar at(int column, int row) const { return patterns[row][column]; }
    bool hasCell(int column, int row) const { return at(column, row) != QLatin1Char('*'); }
};

// Answers missing at the end count as empty.
SchoolLayout layoutSchoolCrossword(const QString &keyWord, const QStringList &answers);

} // namespace zant::schoolcrossword
