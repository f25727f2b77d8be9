/*
 * Lines the answers up on their key letters by padding them with "*" to one common width: a first
 * pass finds the width, a second builds the rows.
 */
#include "schoollayout.h"

#include <algorithm>

namespace zant::schoolcrossword {

SchoolLayout layoutSchoolCrossword(const QString &keyWord, const QStringList &answers)
{
    SchoolLayout l;
    l.nln = int(keyWord.size());
    // Key word CAT with ACE, BAD, TIN: p is 2, 2, 1, so K = 2 and A = 2; the patterns are ACE*,
    // BAD*, *TIN, and column 1 spells CAT.
    int K = 0;
    int A = 0;
    for (int i = 0; i < l.nln; ++i) {
        const QString answer = i < answers.size() ? answers[i] : QString();
        // An absent key letter gives 0, which puts the whole answer to the right of the key
        // column.
        const int p = int(answer.indexOf(keyWord[i], 0, Qt::CaseSensitive)) + 1;
        l.p.push_back(p);
        K = std::max(K, p);
        A = std::max(A, int(answer.size()) - p);
    }
    l.ncn = K + A;
    l.keyColumn = K - 1;
    for (int i = 0; i < l.nln; ++i) {
        const QString answer = i < answers.size() ? answers[i] : QString();
        QString pattern = QString(K - l.p[size_t(i)], QLatin1Char('*')) + answer;
        if (pattern.size() < l.ncn)
            pattern += QString(l.ncn - pattern.size(), QLatin1Char('*'));
        pattern.truncate(l.ncn);
        l.patterns << pattern;
        const qsizetype first = std::find_if(pattern.begin(), pattern.end(),
                                             [](QChar ch) { return ch != QLatin1Char('*'); }) -
                                pattern.begin();
        l.firstColumn.push_back(first < pattern.size() ? int(first) : -1);
    }
    return l;
}

} // namespace zant::schoolcrossword
