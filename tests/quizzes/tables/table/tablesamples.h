#pragma once
// Small table quizzes the window tests write into their workspace.

#include "quizzes/tables/table/tablefile.h"

#include <QImage>
#include <QPainter>

namespace zant::tables::test {

// A statement with a picture of a 2 x 3 table and the given cells.
inline void writeSampleQuiz(const QString &path, int cols, int rows, const std::vector<TableCellLine> &cells,
                            int width = 600, int height = 207)
{
    RichQuizDocument statement;
    statement.SetFontSize(14);
    statement.AddText(QStringLiteral("Completați tabelul: ă â î ș ț"));
    statement.AddLineBreak();
    QImage picture(240, 90, QImage::Format_ARGB32);
    picture.fill(Qt::white);
    QPainter p(&picture);
    p.setPen(Qt::black);
    for (int x = 0; x <= 240; x += 80)
        p.drawLine(qMin(x, 239), 0, qMin(x, 239), 89);
    for (int y = 0; y <= 90; y += 30)
        p.drawLine(0, qMin(y, 89), 239, qMin(y, 89));
    p.end();
    statement.AddPicture(picture);
    statement.AddLineBreak();
    statement.AddText(QStringLiteral("____"));
    RichQuizDocument work;
    buildTableDocument(statement, width, height, cols, rows, cells, work);
    work.SaveToFile(path);
}

// One column, three rows: K00 fixed, K01 an answer, K02 hidden.
inline std::vector<TableCellLine> sampleCells()
{
    return {{20, 60, 50, 22, QStringLiteral("K00"), QStringLiteral("K00=5+random(10)")},
            {20, 90, 50, 22, QStringLiteral("xxx"), QStringLiteral("K01=2*K00")},
            {20, 120, 50, 22, QStringLiteral("zzz"), QStringLiteral("K02=K01-K00")}};
}

} // namespace zant::tables::test
