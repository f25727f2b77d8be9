#include "symboltable.h"

namespace zant::shell {

namespace {

// A code point that Unicode has not assigned has no glyph in any font: its cell
// stays blank instead of showing a box.
QString ucs4(char32_t c)
{
    if (QChar::category(c) == QChar::Other_NotAssigned)
        return QString();
    return QString::fromUcs4(&c, 1);
}

const SymbolGrid kMathOperators{QStringLiteral("TabItem2"), 0x2200, 16, 0};
const SymbolGrid kLetterlike{QStringLiteral("Panel1"), 0x2100, 5, 500};
const SymbolGrid kArrows{QStringLiteral("TabItem4"), 0x2190, 7, 200};
const SymbolGrid kGeometric{QStringLiteral("TabItem4"), 0x25A0, 6, 0};
const SymbolGrid kMiscA{QStringLiteral("TabItem4"), 0x27C0, 3, 725};
const SymbolGrid kMiscB{QStringLiteral("TabItem4"), 0x2980, 8, 425};
const SymbolGrid kMiscSymbolsArrows{QStringLiteral("TabItem5"), 0x2B00, 16, 0};
const SymbolGrid kMiscTechnical{QStringLiteral("TabItem5"), 0x2300, 16, 450};
const SymbolGrid kSuperSub{QStringLiteral("TabItem6"), 0x2070, 3, 0};

} // namespace

QStringList frenchLetters()
{
    const QString upper = QStringLiteral("ÀÂÄÆÇÈÉÊËÎÏÔŒÙÛÜ");
    QStringList letters;
    for (QChar c : upper)
        letters << QString(c);
    for (QChar c : upper)
        letters << QString(c).toLower();
    return letters;
}

QString gridChar(const SymbolGrid &grid, int column, int row)
{
    return ucs4(grid.first + char32_t(16 * column + row));
}

QList<SymbolCell> gridCells(const SymbolGrid &grid)
{
    QList<SymbolCell> cells;
    for (int c = 0; c < grid.columns; ++c)
        for (int r = 0; r < 16; ++r)
            cells.append({grid.parent, grid.x0 + kGridStep * c, 25 + kGridStep * r, gridChar(grid, c, r)});
    return cells;
}

QString extraSymbols(const QString &mathss)
{
    QString text = mathss + QStringLiteral("‘“×");
    text.remove(QLatin1Char(' '));
    return text;
}

QList<SymbolCell> symbolCells()
{
    QList<SymbolCell> cells;
    const QString tab3 = QStringLiteral("TabItem3");

    const QStringList french = frenchLetters();
    for (int i = 0; i < french.size(); ++i)
        cells.append({QStringLiteral("TabItem1"), 3 + kFrenchStep * (i % 16), i < 16 ? 3 : 28, french[i]});

    cells += gridCells(kMathOperators);
    cells += gridCells(kLetterlike);

    const char32_t superscripts[] = {0x2070, 0x00B9, 0x00B2, 0x00B3, 0x2074, 0x2075, 0x2076, 0x2077,
                                     0x2078, 0x2079, 0x207B, 0x207A, 0x18DF, 0x207D, 0x207E, 0x00B7};
    for (int i = 0; i < 16; ++i)
        cells.append({tab3, kGridStep * i, 5, ucs4(superscripts[i])});

    cells += gridCells(kArrows);
    cells += gridCells(kGeometric);
    cells += gridCells(kMiscA);
    cells += gridCells(kMiscB);
    cells += gridCells(kMiscSymbolsArrows);
    cells += gridCells(kMiscTechnical);

    const QString extra = extraSymbols();
    for (int k = 1; k <= extra.size(); ++k)
        cells.append({tab3, kGridStep * ((k - 1) % 16), 40 + kGridStep * ((k - 1) / 16), extra.mid(k - 1, 1)});

    for (int k = 1; k <= 32; ++k)
        cells.append({tab3, kGridStep * ((k - 1) % 16), 100 + kGridStep * ((k - 1) / 16),
                      k <= 29 ? ucs4(0x2080 + char32_t(k - 1)) : QString()});

    cells += gridCells(kSuperSub);
    return cells;
}

QList<SymbolCaption> symbolCaptions()
{
    return {
        {QStringLiteral("TabItem2"), QStringLiteral("Mathematical Operators"), 0, {}},
        {QStringLiteral("TabItem2"), QStringLiteral("Letterlike Symbols"), 500, QStringLiteral("Mathematical Operators")},
        {QStringLiteral("TabItem4"), QStringLiteral("GeometricShapes"), 0, {}},
        {QStringLiteral("TabItem4"), QStringLiteral("Arrows"), 200, {}},
        {QStringLiteral("TabItem4"), QStringLiteral("Miscellaneous Mathematical Symbols-B"), 425, {}},
        {QStringLiteral("TabItem4"), QStringLiteral("Math Symbols-A"), 725, {}},
        {QStringLiteral("TabItem5"), QStringLiteral("Miscellaneous Symbols and Arrows"), 0, {}},
        {QStringLiteral("TabItem5"), QStringLiteral("Miscellaneous Technical"), 450, {}},
    };
}

} // namespace zant::shell
