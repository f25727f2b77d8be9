#pragma once
// The natural-numbers lesson's routines: Roman numerals both ways, the ascending
// sort, the grouped notation of a number, the random numbers of the exercises and
// the expected answers they are checked against. No widgets.

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace zant::naturals {

// Class names (upper case) and order names by the order of a digit, 1 = units.
QString className(int order);
QString orderName(int order);
QStringList classNames();  // "UNITĂȚI" .. "TRILIOANE"
QStringList orderNames();  // the fifteen order names

QString IntToRoman(uint32_t n);
// 0 for a letter that is not Roman, 2147483647 for a numeral that is not written
// the canonical way.
int32_t RomanToInt(const QString &s);
// Ascending sort of a[iLo..iHi] in place, by the two-index partition.
void QuickSort(std::vector<int64_t> &a, int iLo, int iHi);
// 1234567 -> "1 234 567". 0 gives "0"; a negative number its sign before the groups.
QString inttostrM(int64_t n);
// A number of k + 1 digits, the first 1..9 (k at most 17).
int64_t randM(int k);

// A number of n digits (3..15) in which one marked digit p occurs once, not among the
// last three digits.
struct MarkedNumber {
    int digit = 0;
    int order = 0;
    int64_t number = 0;
    QString className;
    QString orderName;
};
MarkedNumber randNM(int n);

// The number words of the lesson: trimmed words of n, empty for 10^12 and more.
QString numberWords(int64_t n);
// Trimmed, every run of blanks reduced to one blank.
QString squeezeBlanks(const QString &text);

// Self-evaluation: the number drawn for a size ("zeci", "sute", "mii", "milioane",
// "miliarde"), as decimal text; another size draws as "sute".
QString drawSelfEvaluation(const QString &size);

// Estimation: the expected answers for a, rows 1..8 of the table (approximation by
// excess and deficit to hundreds and tens, rounding to tens, hundreds, thousands and
// ten thousands; a half rounds up, as the lesson's rule says).
std::array<int64_t, 8> estimationAnswers(int64_t a);
int64_t drawEstimationNumber();

// Sets of numbers: a new pattern of 3 or 4 positions ("a22d") with at least two letters,
// and every number of a pattern whose digit sum is `sum`, in ascending loop order.
QString drawPattern(int length);
QStringList patternNumbers(const QString &pattern, int sum);

// Comparing: one number of a size ("zeci" draws nothing), and the expected sign.
std::optional<int64_t> drawComparisonNumber(const QString &size);
QString comparisonSign(int64_t a, int64_t b);
// Ordering: one tile's number for a size.
int64_t drawTileNumber(const QString &size);

} // namespace zant::naturals
