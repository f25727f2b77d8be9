#include "crosswordgrid.h"

#include "rebusdformat.h"

#include "shared/core/numtext.h"
#include "shared/richdoc/richfragmentsdoc.h"
#include "shared/richdoc/richquizdocument.h"

#include <algorithm>

namespace zant::rebusd {

QString listWord(const QString &wordBox)
{
    const qsizetype hash = wordBox.indexOf(QLatin1Char('#'));
    return hash < 0 ? wordBox : wordBox.left(hash);
}

namespace {

int rowOf(const QString &word, const QStringList &wordBoxes)
{
    for (int i = int(wordBoxes.size()) - 1; i >= 0; --i)
        if (listWord(wordBoxes[i]) == word)
            return i;
    return -1;
}

void addHeading(RichQuizDocument &doc, const QString &text)
{
    auto run = std::make_unique<TTextElement>(text);
    run->SetFontName(QStringLiteral("Courier"));
    run->SetFontSize(14);
    run->SetFontStyle(fsBold);
    doc.appendElement(std::move(run));
}

} // namespace

CrosswordGrid buildGrid(const QStringList &lines, const QStringList &wordBoxes)
{
    CrosswordGrid g;
    std::vector<PlacedWord> words;
    for (const QString &line : lines) {
        PlacedWord pw;
        if (!parsePlacedLine(line, pw))
            continue;
        words.push_back(pw);
        const int last = (pw.across ? pw.column : pw.row) + int(pw.word.size()) - 1;
        if (pw.across)
            g.ncn = std::max(g.ncn, last);
        else
            g.nln = std::max(g.nln, last);
    }
    if (g.ncn > 0 && g.nln > 0)
        g.cells.assign(size_t(g.ncn) * size_t(g.nln), GridCell{});
    int acrossCount = 0, downCount = 0;
    QStringList downList, acrossList;
    for (const PlacedWord &pw : words) {
        const int row = rowOf(pw.word, wordBoxes);
        const int number = pw.across ? ++acrossCount : ++downCount;
        (pw.across ? acrossList : downList) << QString::number(number) + QLatin1Char('.') + QString::number(row);
        for (int q = 0; q < pw.word.size(); ++q) {
            const int c = (pw.across ? pw.column + q : pw.column) - 1;
            const int r = (pw.across ? pw.row : pw.row + q) - 1;
            if (c < 0 || r < 0 || c >= g.ncn || r >= g.nln)
                continue;
            GridCell &cell = g.at(c, r);
            cell.solution = QString(pw.word[q]);
            cell.word = true;
            if (q == 0) {
                if (pw.across) {
                    cell.across = number;
                    cell.acrossRow = row;
                } else {
                    cell.down = number;
                    cell.downRow = row;
                }
            }
        }
    }
    g.memo5 = downList;
    g.memo5 << QString();
    g.memo5 << acrossList;
    return g;
}

void buildLegend(RichQuizDocument &legend, RichQuizDocument &statement, const QStringList &memo5,
                 const std::vector<RichQuizDocument *> &descriptions)
{
    legend.Clear();
    MergeRED(statement, legend);
    legend.AddLineBreak();
    addHeading(legend, QStringLiteral("Cuvinte pe verticală:"));
    legend.AddLineBreak();
    for (const QString &entry : memo5) {
        if (entry.isEmpty()) {
            addHeading(legend, QStringLiteral("Cuvinte pe orizontală:"));
        } else {
            const qsizetype dot = entry.indexOf(QLatin1Char('.'));
            addHeading(legend, entry.left(dot) + QStringLiteral(". "));
            const auto row = TryStrToInt(QStringView(entry).mid(dot + 1));
            if (row && *row >= 0 && size_t(*row) < descriptions.size() && descriptions[size_t(*row)])
                MergeRED(*descriptions[size_t(*row)], legend);
            else
                legend.AddText(QStringLiteral(" "));
        }
        legend.AddLineBreak();
    }
}

} // namespace zant::rebusd
