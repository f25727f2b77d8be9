#pragma once
// Small table quizzes the window tests write into their workspace, and the grab at a
// screen scale.

#include "quizzes/tables/table/tableformat.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

namespace zant::tables::test {

// A statement with a picture of a table and the given cells.
inline void writeSampleQuiz(const QString &path, int cols, int rows, const std::vector<TableCellLine> &cells,
                            int width = 600, int height = 207)
{
    RichQuizDocument statement;
    statement.SetFontSize(14);
    statement.AddText(QStringLiteral("Completați tabelul: ă â î ș ț"));
    statement.AddLineBreak();
    QImage picture(240, 100, QImage::Format_ARGB32);
    picture.fill(Qt::white);
    QPainter p(&picture);
    p.setPen(Qt::black);
    for (int x = 0; x < 240; x += 80)
        p.drawRect(x, 0, 79, 99);
    p.drawLine(0, 33, 239, 33);
    p.drawLine(0, 66, 239, 66);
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
    return {{20, 30, 50, 22, QStringLiteral("K00"), QStringLiteral("K00=5+random(10)")},
            {20, 62, 50, 22, QStringLiteral("xxx"), QStringLiteral("K01=2*K00")},
            {20, 95, 50, 22, QStringLiteral("zzz"), QStringLiteral("K02=K01-K00")}};
}

} // namespace zant::tables::test
