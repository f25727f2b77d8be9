#pragma once
// A static crossword for the window tests: a 4 x 3 grid with CAL across in row 0
// (C an A/B cell is not used here), one hidden cell per column below, a fixed A cell.
#include "quizzes/tables/staticcrossword/staticcrosswordformat.h"

namespace statictest {

using zant::staticcrossword::CellDescriptor;

// Column 0: "C" "A" " "; column 1: "A" " " " "; column 2: "L" " " " ";
// column 3: fixed A cell (vertical label "A", stored letter "X") then " " " ".
inline void writeCrossword(const QString &path, int nv = 1, int nh = 1)
{
    const int C = 4, R = 3;
    std::vector<CellDescriptor> cells(size_t(C * R));
    auto at = [&](int c, int r) -> CellDescriptor & { return cells[size_t(c * R + r)]; };
    at(0, 0) = {QStringLiteral("C"), QStringLiteral("1"), QStringLiteral("2"), 0xFFFFFF00};
    at(0, 1) = {QStringLiteral("A"), QStringLiteral(" "), QStringLiteral(" "), 0xFFF0F8FF};
    at(1, 0) = {QStringLiteral("A"), QStringLiteral(" "), QStringLiteral(" "), 0xFFF0F8FF};
    at(2, 0) = {QStringLiteral("L"), QStringLiteral(" "), QStringLiteral(" "), 0xFFF0F8FF};
    at(3, 0) = {QStringLiteral("X"), QStringLiteral("A"), QStringLiteral(" "), 0xFFFF0000};
    zant::RichQuizDocument statement, out;
    statement.AddText(QStringLiteral("Rebus: ăâîșț"));
    std::vector<std::unique_ptr<zant::RichQuizDocument>> owned;
    std::vector<zant::RichQuizDocument *> v, h;
    for (int i = 0; i < nv + nh; ++i) {
        owned.push_back(std::make_unique<zant::RichQuizDocument>());
        owned.back()->AddText(QStringLiteral("definiția %1").arg(i + 1));
        (i < nv ? v : h).push_back(owned.back().get());
    }
    zant::staticcrossword::buildStaticCrossword(out, statement, C, R, cells, v, h);
    out.SaveToFile(path);
}

} // namespace statictest
