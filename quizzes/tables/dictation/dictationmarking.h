#pragma once
// The dictation's marking: both texts normalised alike, compared character by
// character with TDiff, and each side turned into coloured runs: correct characters
// black (a leading correct run in the editor's colour), extra ones blue, changed ones
// green, missing ones red, a run of spaces other than the last shown as one "*" per
// space. The runs are built from the compare records, so characters such as "<" in the
// texts are shown as they are. Headless.

#include "quizzes/tables/diff/tdiff.h"

#include <QRgb>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace zant::tables {

constexpr QRgb kDictBlack = 0xFF000000;
constexpr QRgb kDictExtra = 0xFF0000FF;   // added by the student
constexpr QRgb kDictMissing = 0xFFFF0000; // left out by the student
constexpr QRgb kDictChanged = 0xFF008000;

// Every line followed by one space, concatenated, then every double space made one
// until none is left.
QString normaliseDictation(const QStringList &lines);
// The lines of a plain text with CR LF line breaks.
QStringList plainLines(const QString &plain);

struct ColouredRun {
    QString text;
    std::optional<QRgb> colour; // none: the editor's default colour
    friend bool operator==(const ColouredRun &, const ColouredRun &) = default;
};

enum class DictationSide { Reference, Student };
// The coloured runs of one side of the last comparison (without the closing line break).
std::vector<ColouredRun> dictationRuns(const TDiff &diff, DictationSide side);

// The four count lines: label, number and the number's colour.
struct CountLine {
    QString label;
    int value = 0;
    std::optional<QRgb> colour;
};
std::vector<CountLine> dictationCounts(const TDiffStats &stats);

} // namespace zant::tables
