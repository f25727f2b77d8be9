#include "variantsheet.h"

#include "shared/richdoc/richfragmentsdoc.h"
#include "shared/richedit/richeditor.h"
#include "shared/core/appcontext.h"
#include "shared/richedit/richfragments.h"

#include <QCoreApplication>
#include <QWidget>

namespace zant::rebusd {

QString variantHeading(int v)
{
    return QStringLiteral("Varianta ") + QString::number(v)
        + QStringLiteral("   Nume ___________________ Prenume ___________________");
}

void addSheetVariant(RichEditor &sheet, RichEditor &solutions, int v, RichQuizDocument &legend,
                     const QImage &grid, const QImage &solution, double scsc, int breaksAfter)
{
    sheet.AddLineBreak();
    solutions.AddText(QStringLiteral("Soluii"));
    solutions.AddLineBreak();
    for (RichEditor *editor : {&sheet, &solutions}) {
        editor->AddText(variantHeading(v));
        editor->AddLineBreak();
        MergeRED(legend, editor->doc());
        editor->AddLineBreak();
    }
    auto addPicture = [scsc](RichEditor &editor, const QImage &picture) {
        if (picture.isNull())
            return;
        const QSize size = scaledPasteSize(picture.size(), scsc);
        editor.AddPicture(picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    };
    addPicture(sheet, grid);
    addPicture(solutions, solution);
    for (RichEditor *editor : {&sheet, &solutions})
        for (int i = 0; i < breaksAfter; ++i)
            editor->AddLineBreak();
}

void buildVariantSheet(RichEditor &sheet, RichEditor &solutions, RichQuizDocument &legend, int n,
                       int breaksAfter, const SheetSource &source)
{
    sheet.Clear();
    solutions.Clear();
    const double scsc = appContext().scsc;
    for (int v = 1; v <= n; ++v) {
        source.layout(v);
        const QImage grid = source.grid();
        const QImage solution = source.solution();
        QCoreApplication::processEvents();
        addSheetVariant(sheet, solutions, v, legend, grid, solution, scsc, breaksAfter);
        QCoreApplication::processEvents();
    }
    QCoreApplication::processEvents();
    MergeRED(solutions.doc(), sheet.doc());
}

QImage snapshot(QWidget *w)
{
    return w->width() > 0 && w->height() > 0 ? w->grab().toImage() : QImage();
}

} // namespace zant::rebusd
