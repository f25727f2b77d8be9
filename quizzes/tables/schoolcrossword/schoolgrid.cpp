/*
 * Carries a school crossword from its file into a window and from the window's texts onto its
 * grid. readIntoWindow() fills the key word box and the answer boxes; showLayout() reads such
 * boxes back, so the grid follows their current texts, not the file. The cells are laid out with
 * the zoom at design scale.
 */
#include "schoolgrid.h"

#include "quizzes/tables/schoolcrossword/schoolcrosswordformat.h"
#include "shared/crosscell/cellgrid.h"
#include "shared/crosscell/teditm.h"
#include "shared/kit/quizkit.h"
#include "shared/richedit/richeditor.h"

#include <QLineEdit>

namespace zant::schoolcrossword {

void layOutGrid(crosscell::CellGrid &grid, const SchoolLayout &layout, QRgb cellColour, QRgb keyColour)
{
    // The places of "*" would stay hidden for the whole game: they get no cell.
    grid.make(layout.ncn, layout.nln, cellColour, [&layout](int c, int r) { return layout.hasCell(c, r); });
    for (int r = 0; r < grid.rows(); ++r) {
        for (int c = 0; c < grid.columns(); ++c)
            if (crosscell::TeditM *cell = grid.cell(c, r))
                cell->setText(QString(layout.at(c, r)));
        // A row without letters has -1 here and gets neither number nor key square. Otherwise the
        // cell exists, since make() was given the same hasCell() test.
        const int first = layout.firstColumn[size_t(r)];
        if (first >= 0) {
            grid.cell(first, r)->th.setText(QString::number(r + 1));
            // No answer holds its key letter: there is no key column to colour.
            if (layout.keyColumn >= 0)
                grid.setSquareColour(layout.keyColumn, r, keyColour);
        }
        // An answer without its key letter has no cell in the key column; its square there,
        // coloured above, is hidden here.
        for (int c = 0; c < grid.columns(); ++c)
            grid.setVisible(c, r, layout.hasCell(c, r));
    }
}

crosscell::CellGrid *makeGrid(QWidget *window, QWidget *image)
{
    crosscell::CellStyle style = crosscell::schoolCellStyle();
    style.cellFontSize = 18;
    return new crosscell::CellGrid(window, image, style, kCellSide);
}

SchoolLayout showLayout(crosscell::CellGrid &grid, kit::PlayerZoom &zoom, QWidget *image, const QString &keyWord,
                        const std::vector<QLineEdit *> &answers, const QComboBox *cellColour,
                        const QComboBox *keyColour)
{
    QStringList texts;
    for (const QLineEdit *b : answers)
        texts << b->text();
    SchoolLayout layout = layoutSchoolCrossword(keyWord, texts);
    zoom.withDesignScale([&] {
        image->resize(10, 10);
        layOutGrid(grid, layout, crosscell::colourOf(cellColour), crosscell::colourOf(keyColour));
    });
    return layout;
}

void readIntoWindow(RichEditor *reader, const QString &path, const WindowRows &rows)
{
    reader->LoadQuizFile(path, damagedFileMessage());
    SchoolCrossword data = readSchoolCrossword(reader->doc());
    rows.statement->Clear();
    rows.statement->LoadFromBytes(data.statement->SaveToBytes());
    rows.keyBox->setText(data.keyWord);
    // makeRows counts the letters in keyBox, so it must run after setText(). answers and
    // descriptions refer to the window's own vectors, so the loop below meets the new rows.
    rows.makeRows();
    for (size_t i = 0; i < rows.answers.size(); ++i) {
        rows.answers[i]->setText(data.answers[int(i)]);
        rows.descriptions[i]->Clear();
        rows.descriptions[i]->LoadFromBytes(data.descriptions[i]->SaveToBytes());
    }
}

} // namespace zant::schoolcrossword
