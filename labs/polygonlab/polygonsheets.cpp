/*
 * Builds worksheets as rich documents, and keeps the scale of 3 pixels to a millimetre in which
 * their measurements are printed. For a generated series, writeVariants resets the documents and,
 * per variant, lets its caller draw a figure from the seeded generator, measure it, merge the
 * variant into the sheet and add an answer block. The answers join the sheet only after the last
 * variant. Problems composed by hand skip that loop: each call appends one problem to the sheet
 * and its memo to the answers, clearing nothing.
 */
#include "polygonsheets.h"

#include "shared/core/numtext.h"
#include "shared/core/random.h"
#include "shared/richdoc/richfragmentsdoc.h"
#include "shared/richdoc/richquizdocument.h"

#include <QPainter>

#include <cmath>

namespace zant::polygonlab {
namespace {

constexpr int kSheetFontSize = 14;

void line(RichQuizDocument &doc, const QString &text)
{
    doc.AddText(text);
    doc.AddLineBreak();
}

void breaks(RichQuizDocument &doc, int n)
{
    for (int i = 0; i < n; ++i)
        doc.AddLineBreak();
}

void startDocument(RichQuizDocument &doc)
{
    doc.Clear();
    doc.SetFontName(QStringLiteral("Arial"));
    doc.SetFontSize(kSheetFontSize);
}

const QString kMethods = QStringLiteral(
    "Prin diverse metode (măsurători directe(rigla, compas), formule de matematică, cod de programare):");
const QString kPerimeter = QStringLiteral("1. Calculați perimetrul poligonului.");
const QString kCentroid = QStringLiteral("3.Calculați coordonatele centrului geometric (de greutate/ masă)");
const QString kXcBlank = QStringLiteral("Xc=_ _ _ _ _ _ _ _ _ _ __ __ _Yc= _ _  _ _ _ _ _ _");
const QString kMoment =
    QStringLiteral("4.Calculați momenul de inerție  pentru axa care trece prin centrl geometric");
const QString kIcBlank = QStringLiteral("Ic=_ _ _ _ _ __ _ _ _ _ _ _ _ _ _");
const QString kPBlankLong = QStringLiteral("P=_ _ _  _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _");
const QString kArea = QStringLiteral("2. Calculați aria poligonului.");
const QString kSBlankLong = QStringLiteral(
    "S=_ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _");

// Writes a series: the sheet and the answers start empty; each variant is reported
// to `progress`, starts the variant document anew with its title line and is
// written by `write` (which draws the figure into `last`); after the last variant
// come `breaksAfter` line breaks on the sheet, then the answers.
SheetFigure writeVariants(SheetDocs docs, int variants, const VariantTitles &titles, int breaksAfter,
                          const std::function<void(int)> &progress,
                          const std::function<void(const QString &title, SheetFigure &last)> &write)
{
    // Clearing both documents makes a new series replace the previous one instead of growing it.
    startDocument(docs.sheet);
    startDocument(docs.answers);
    // Each variant overwrites this, so the last one is returned. With no variants it keeps an
    // empty polygon, which callers can test for.
    SheetFigure last;
    for (int i = 1; i <= variants; ++i) {
        // The default argument is an empty std::function, and calling one throws, hence the test.
        if (progress)
            progress(i);
        // Without this reset, each merge would carry the earlier variants into the sheet again.
        startDocument(docs.variant);
        const QString title = titles.title(i);
        line(docs.variant, title);
        write(title, last);
    }
    breaks(docs.sheet, breaksAfter);
    // This must follow the loop: the answers are complete only now, and they belong behind every
    // problem.
    MergeRED(docs.answers, docs.sheet);
    return last;
}

// The answer line of the centroid, in millimetres from the axes' origin.
QString centroidAnswer(const MomentResult &m)
{
    // The figure is measured in picture pixels while pupils read it from the red axes, so the
    // origin is subtracted before scaling: xc = 180 gives (180 - 30) / 3 = 50 mm.
    return QStringLiteral("xc= ") + FloatToStr((m.xc - kAxesOrigin) / 3) + QStringLiteral("  yc= ") +
           FloatToStr((m.yc - kAxesOrigin) / 3);
}

} // namespace

QString VariantTitles::title(int i) const
{
    QString t = QStringLiteral("Varianta ") + QString::number(i);
    // Variants count from 1 and the list from 0, so i must be at least 1. With three names,
    // variant 3 takes the last one and variant 4 stays plain "Varianta 4".
    if (personal && i - 1 < names.size())
        t += QStringLiteral(" (") + names.at(i - 1) + QStringLiteral(")");
    return t;
}

QString sheetHeader(double series, const QString &sides)
{
    return QStringLiteral("Probleme randomizate: \"Poligoane\" Seria: ") + FloatToStr(series) +
           QStringLiteral(":") + sides;
}

void addFittedPicture(RichQuizDocument &doc, const QImage &picture, int box)
{
    doc.AddPicture(picture);
    // The box can enlarge as well as shrink: a 400 x 200 picture in a box of 550 is shown at 550 x
    // 275. Only the displayed size is set; the image keeps its own pixels.
    const QSize shown = picture.size().scaled(QSize(box, box), Qt::KeepAspectRatio);
    // The cast holds because the picture was added just above and is the last element. Nothing may
    // be added to the document in between.
    auto &element = static_cast<TPictureElement &>(doc.editElement(doc.count() - 1));
    element.SetPictureWidth(shown.width());
    element.SetPictureHeight(shown.height());
}

SheetFigure buildIrregularSheet(SheetDocs docs, const IrregularSheetOptions &o,
                                const std::function<void(int)> &progress)
{
    // Seeding must come before the first draw. All variants draw in turn from this one seed, so
    // with the same sides a series of five starts with the figures of a series of three, as long
    // as nothing else draws meanwhile.
    SetRandSeed(uint32_t(Round(o.series + o.sides)));
    const int nlat = int(Round(o.sides));
    return writeVariants(docs, o.variants, o.titles, 3, progress, [&](const QString &title, SheetFigure &last) {
        line(docs.variant, QStringLiteral("Se dă următoarea figură geometrică (poligon neregulat cu ") +
                               QString::number(nlat) + QStringLiteral(" laturi):"));
        last.p = irregularFigure(nlat);
        last.m = CalcPPlgMDTmm(last.p);
        // The figure is drawn at workSize and only shown at figureSize, so changing figureSize
        // leaves the polygon and its answers alone.
        addFittedPicture(docs.variant, irregularFigurePicture(o.workSize, last.p), o.figureSize);
        docs.variant.AddLineBreak();
        line(docs.variant, kMethods);
        // Added without a break, because the break follows on the sheet after the merge. From
        // there on the blanks are written straight to the sheet.
        docs.variant.AddText(kPerimeter);
        MergeRED(docs.variant, docs.sheet);
        docs.sheet.AddLineBreak();
        for (const QString &text : {kPBlankLong, kArea, kSBlankLong, kCentroid, kXcBlank, kMoment, kIcBlank})
            line(docs.sheet, text);
        docs.sheet.AddLineBreak();

        const MomentResult &m = last.m;
        line(docs.answers, QStringLiteral("  "));
        line(docs.answers, title);
        // Lengths divide by 3, areas by 3^2 = 9 and moments by 3^4 = 81. A 90 x 60 pixel rectangle
        // gives P = 300 / 3 = 100 mm and S = 5400 / 9 = 600 mm^2.
        line(docs.answers, QStringLiteral("P= ") + FloatToStr(m.prm / 3));
        line(docs.answers, QStringLiteral("S= ") + FloatToStr(m.s / 9));
        line(docs.answers, centroidAnswer(m));
        line(docs.answers, QStringLiteral("Ic= ") + FloatToStr(m.ic / 81));
    });
}

SheetFigure buildRectilinearSheet(SheetDocs docs, const RectilinearSheetOptions &o,
                                  const std::function<void(int)> &progress)
{
    // The number of sides is not part of this seed, unlike in buildIrregularSheet.
    SetRandSeed(uint32_t(Round(o.series)));
    // No extra breaks are needed before the answers, as each variant already ends with two.
    return writeVariants(docs, o.variants, o.titles, 0, progress, [&](const QString &title, SheetFigure &last) {
        docs.variant.AddText(QStringLiteral("Se dă următoarea figură geometrică:"));
        breaks(docs.variant, 2);
        // Here o.size is the sheet the figure is laid out on as well as its box in the document,
        // so repeating a series takes the same size too. A side count outside rectilinearSides()
        // throws, after the documents have been cleared.
        last.p = rectilinearFigure(o.sides, o.size);
        last.m = CalcPPlgMDTmm(last.p);
        addFittedPicture(docs.variant, rectilinearFigurePicture(o.size, last.p), o.size);
        breaks(docs.variant, 2);
        line(docs.variant, kMethods);
        MergeRED(docs.variant, docs.sheet);
        for (const QString &text :
             {kPerimeter, QStringLiteral("P=_ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _"),
              QStringLiteral("2. Aflați aria figurii."),
              QStringLiteral("S=_ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _"), kCentroid,
              QStringLiteral("Xc=_ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _Yc= _ _  _ _ _ _ _ _"), kXcBlank, kMoment,
              kIcBlank})
            line(docs.sheet, text);
        breaks(docs.sheet, 2);

        const MomentResult &m = last.m;
        line(docs.answers, title);
        line(docs.answers, QStringLiteral("P= ") + FloatToStr(m.prm / 3));
        // Area and moment carry the sign of the vertex order, so their magnitudes are printed.
        line(docs.answers, QStringLiteral("S= ") + FloatToStr(std::abs(m.s / 9)));
        line(docs.answers, QStringLiteral("Ic= ") + FloatToStr(std::abs(m.ic / 81)));
        line(docs.answers, centroidAnswer(m));
    });
}

// ---- The manual worksheet --------------------------------------------------------------

QStringList ManualMeasures::memo() const
{
    return {QStringLiteral("P[mm]=") + FloatToStr(prm) + QStringLiteral("   S[mm^2]=") + FloatToStr(s),
            QStringLiteral("Xc=") + FloatToStr(xc) + QStringLiteral("   Yc=") + FloatToStr(yc),
            QStringLiteral("Ic=") + FloatToStr(ic)};
}

ManualMeasures manualMeasures(const TPolygon &ppM)
{
    const MomentResult m = CalcPPlgMDTmm(ppM);
    // The centroid is counted from the picture's corner, without the shift by kAxesOrigin used in
    // centroidAnswer: xc = 150 gives 50 mm.
    return {m.prm / 3, m.s / 9, m.xc / 3, m.yc / 3, m.ic / 81};
}

void addManualProblem(RichQuizDocument &sheet, RichQuizDocument &answers, int nov, const QString &sides,
                      const QImage &picture, const QStringList &memo)
{
    const QString title = QStringLiteral("Varianta ") + QString::number(nov);
    line(sheet, title);
    line(sheet, QStringLiteral("Se dă următoarea figură geometrică (poligon neregulat cu ") + sides +
                    QStringLiteral(" laturi):"));
    addFittedPicture(sheet, picture, 550);
    sheet.AddLineBreak();
    for (const QString &text : {kMethods, kPerimeter, kPBlankLong, kArea, kSBlankLong, kCentroid, kXcBlank, kMoment,
                                kIcBlank})
        line(sheet, text);
    sheet.AddLineBreak();

    line(answers, title);
    // Breaks go between the memo lines only. Of the two added after the loop, the first ends the
    // last line and the second leaves a blank one before the next problem.
    for (qsizetype i = 0; i < memo.size(); ++i) {
        if (i > 0)
            answers.AddLineBreak();
        answers.AddText(memo.at(i));
    }
    breaks(answers, 2);
}

QImage manualPicture(QSize size, const TPolygon &ppM)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it is filled before anything is painted. The grid
    // comes next, to lie under the outline.
    image.fill(Qt::white);
    QPainter g(&image);
    g.drawImage(0, 0, DrawHmmM(QSizeF(size)));
    g.setRenderHint(QPainter::Antialiasing);
    QPolygonF poly;
    for (const PointS &v : ppM)
        poly << QPointF(v.x, v.y);
    g.setPen(QPen(Qt::black, 2));
    g.setBrush(Qt::NoBrush);
    // drawPolygon joins the last vertex back to the first, so the closing side needs no extra
    // point.
    g.drawPolygon(poly);
    g.setPen(QPen(Qt::black, 1));
    g.setBrush(Qt::black);
    // as_const keeps the loop from detaching the shared list. Each dot is a 4-pixel circle centred
    // on its vertex.
    for (const QPointF &v : std::as_const(poly))
        g.drawEllipse(QRectF(v.x() - 2, v.y() - 2, 4, 4));
    return image;
}

RichPdfSettings sheetPdfSettings(const QString &header)
{
    // Fields not set here, among them page size and margins, keep the defaults of RichPdfSettings.
    RichPdfSettings s;
    s.defaultFont.family = QStringLiteral("Arial");
    s.headerText = header;
    s.footerText = QStringLiteral("TMS PDF Footer");
    s.title = header;
    return s;
}

} // namespace zant::polygonlab
