// The polygon worksheets as documents: seeded series checked line by line (titles,
// statements, problem order, answers), personalised titles, the hand-made problems
// and the PDF settings read back.
#include "labs/polygonlab/polygonsheets.h"
#include "shared/core/random.h"
#include "shared/richdoc/richquizdocument.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <QTest>

#include <poppler-qt6.h>

using namespace zant::polygonlab;

namespace {

// The document's lines and, per line, how many pictures it holds.
QStringList linesOf(const zant::RichQuizDocument &doc, QList<int> *pictures = nullptr)
{
    // Starts with one open line, so text before the first break has a place to go and an empty
    // document still gives one line. The picture counts grow in step with the lines, which keeps
    // the indexes of both lists equal.
    QStringList lines{QString()};
    QList<int> pics{0};
    for (const auto &e : doc.elements()) {
        if (e->isTextRun()) {
            // Runs between two breaks are joined, so a change of formatting in the middle of a
            // line does not split it.
            lines.last() += e->Text();
        } else if (e->isLineBreak()) {
            lines << QString();
            pics << 0;
        } else if (e->kind() == zant::ElementKind::Picture) {
            ++pics.last();
        }
    }
    if (pictures)
        *pictures = pics;
    return lines;
}

// Keeps document order, so comparing the result with a list also checks the order of the variants.
QStringList startingWith(const QStringList &lines, const QString &prefix)
{
    QStringList out;
    for (const QString &l : lines)
        if (l.startsWith(prefix))
            out << l;
    return out;
}

} // namespace

class TestPolygonSheets : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void irregularSeries()
    {
        zant::RichQuizDocument sheet, variant, answers;
        IrregularSheetOptions o; // 3 variants, series 1, 3 sides, seed 4
        QList<int> progress;
        // The callback receives the number of each variant, counted from 1, and the figure of the
        // last variant is returned.
        const SheetFigure last = buildIrregularSheet({sheet, variant, answers}, o, [&](int i) { progress << i; });
        QCOMPARE(progress, QList<int>({1, 2, 3}));
        QCOMPARE(int(last.p.size()), 3);
        QList<int> pictures;
        const QStringList lines = linesOf(sheet, &pictures);
        // The first variant, as the teacher prints it.
        QCOMPARE(lines.mid(0, 13),
                 QStringList({"Varianta 1", "Se dă următoarea figură geometrică (poligon neregulat cu 3 laturi):", "",
                              "Prin diverse metode (măsurători directe(rigla, compas), formule de matematică, cod de "
                              "programare):",
                              "1. Calculați perimetrul poligonului. ",
                              "P=_ _ _  _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _",
                              "2. Calculați aria poligonului.",
                              "S=_ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _",
                              "3.Calculați coordonatele centrului geometric (de greutate/ masă)",
                              "Xc=_ _ _ _ _ _ _ _ _ _ __ __ _Yc= _ _  _ _ _ _ _ _",
                              "4.Calculați momenul de inerție  pentru axa care trece prin centrl geometric",
                              "Ic=_ _ _ _ _ __ _ _ _ _ _ _ _ _ _", ""}));
        // The figure stands alone on the third line, which is why that line's text is empty in the
        // list above.
        QCOMPARE(pictures.at(2), 1);
        // One figure per variant, fitted to 650 x 650.
        int figures = 0;
        for (const auto &e : sheet.elements())
            if (e->kind() == zant::ElementKind::Picture) {
                const auto &p = static_cast<const zant::TPictureElement &>(*e);
                QCOMPARE(QSize(p.PictureWidth(), p.PictureHeight()), QSize(650, 650));
                // The stored image keeps its 500 x 500 pixels; only the size at which it is shown
                // is enlarged.
                QCOMPARE(p.image().size(), QSize(500, 500));
                ++figures;
            }
        QCOMPARE(figures, 3);
        // The problems, then the answers in the same order.
        QCOMPARE(startingWith(lines, QStringLiteral("Varianta ")),
                 QStringList({"Varianta 1", "Varianta 2", "Varianta 3", "Varianta 1", "Varianta 2", "Varianta 3"}));
        // The search starts at index 1 to pass over the title on the first line, so it finds the
        // next "Varianta 1", the one that heads the answers.
        const int answersAt = int(lines.indexOf(QStringLiteral("Varianta 1"), 1));
        // The first figure has its centroid at (195, 195) pixels, which is 65 mm, yet 55 is
        // printed: the answers count from a point 10 mm, or 30 pixels, inside the picture on both
        // axes.
        QCOMPARE(lines.mid(answersAt - 1, 6), QStringList({"  ", "Varianta 1", "P= 193.530295600662", "S= 900",
                                                           "xc= 55  yc= 55", "Ic= 382500"}));
        QCOMPARE(startingWith(lines, QStringLiteral("S= ")), QStringList({"S= 900", "S= 825", "S= 725"}));
        QCOMPARE(startingWith(lines, QStringLiteral("xc= ")),
                 QStringList({"xc= 55  yc= 55", "xc= 53.3333333333333  yc= 40",
                              "xc= 53.3333333333333  yc= 56.6666666666667"}));
        QCOMPARE(startingWith(lines, QStringLiteral("Ic= ")),
                 QStringList({"Ic= 382500", "Ic= 169583.333333333", "Ic= 137951.388888889"}));

        // The same series gives the same sheet.
        zant::RichQuizDocument again, v2, a2;
        // The generator is deliberately moved elsewhere first. Equal bytes then show that the
        // builder seeds itself from its options and does not depend on what ran before.
        zant::SetRandSeed(999);
        buildIrregularSheet({again, v2, a2}, o);
        QCOMPARE(again.SaveToBytes(), sheet.SaveToBytes());
    }

    void titles_data()
    {
        QTest::addColumn<bool>("personal");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("titles");
        // With the personal flag off, the names are ignored even though the list is not empty.
        QTest::addRow("numbered") << false << QStringList{"Ana"}
                                  << QStringList{"Varianta 1", "Varianta 2", "Varianta 3"};
        QTest::addRow("personal") << true << QStringList{"Popescu Ana", "Ionescu Mihai", "Rădulescu Ștefan"}
                                  << QStringList{"Varianta 1 (Popescu Ana)", "Varianta 2 (Ionescu Mihai)",
                                                 "Varianta 3 (Rădulescu Ștefan)"};
        // Variants beyond the end of the list fall back to the plain numbered title, without empty
        // brackets.
        QTest::addRow("more variants than names")
            << true << QStringList{"Popescu Ana"}
            << QStringList{"Varianta 1 (Popescu Ana)", "Varianta 2", "Varianta 3"};
    }
    void titles()
    {
        QFETCH(bool, personal);
        QFETCH(QStringList, names);
        QFETCH(QStringList, titles);
        zant::RichQuizDocument sheet, variant, answers;
        RectilinearSheetOptions o;
        o.titles = {personal, names};
        buildRectilinearSheet({sheet, variant, answers}, o);
        const QStringList lines = linesOf(sheet);
        // The expected list is doubled because the titles appear once over the problems and again,
        // with the same names, over the answers.
        QCOMPARE(startingWith(lines, QStringLiteral("Varianta ")), titles + titles);
    }

    void rectilinearSeries()
    {
        zant::RichQuizDocument sheet, variant, answers;
        RectilinearSheetOptions o; // series 3, 4 sides, 550
        const SheetFigure last = buildRectilinearSheet({sheet, variant, answers}, o);
        // The returned figure keeps the negative area of a clockwise outline, while the answers
        // further down print areas and moments as positive numbers.
        QCOMPARE(last.m.s < 0, true);
        QList<int> pictures;
        const QStringList lines = linesOf(sheet, &pictures);
        QCOMPARE(lines.mid(0, 6), QStringList({"Varianta 1", "Se dă următoarea figură geometrică:", "", "", "",
                                               "Prin diverse metode (măsurători directe(rigla, compas), formule de "
                                               "matematică, cod de programare):"}));
        // This sheet has one more empty line before the figure than the irregular one, so the
        // picture is on the fourth line.
        QCOMPARE(pictures.at(3), 1);
        QCOMPARE(lines.mid(6, 12),
                 QStringList({" 1. Calculați perimetrul poligonului.",
                              "P=_ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _", "2. Aflați aria figurii.",
                              "S=_ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _",
                              "3.Calculați coordonatele centrului geometric (de greutate/ masă)",
                              "Xc=_ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _Yc= _ _  _ _ _ _ _ _",
                              "Xc=_ _ _ _ _ _ _ _ _ _ __ __ _Yc= _ _  _ _ _ _ _ _",
                              "4.Calculați momenul de inerție  pentru axa care trece prin centrl geometric",
                              "Ic=_ _ _ _ _ __ _ _ _ _ _ _ _ _ _", "", "", "Varianta 2"}));
        for (const auto &e : sheet.elements())
            if (e->kind() == zant::ElementKind::Picture) {
                const auto &p = static_cast<const zant::TPictureElement &>(*e);
                QCOMPARE(QSize(p.PictureWidth(), p.PictureHeight()), QSize(550, 550));
                // The image has as many pixels as its shown size, so this figure is not scaled.
                QCOMPARE(p.image().size(), QSize(550, 550));
            }
        // The title occurs over the problem and over the answers; the last one starts the answers.
        const int answersAt = int(lines.lastIndexOf(QStringLiteral("Varianta 1")));
        // The first figure is 90 x 70 mm, so the perimeter is 320, the area 6300 and the moment
        // 6300 * (8100 + 4900) / 12 = 6825000. The third is a square of 60 mm: 3600 * 7200 / 12 =
        // 2160000.
        QCOMPARE(lines.mid(answersAt, 15),
                 QStringList({"Varianta 1", "P= 320", "S= 6300", "Ic= 6825000", "xc= 40  yc= 35", "Varianta 2",
                              "P= 350", "S= 7650", "Ic= 9769687.5", "xc= 45  yc= 42.5", "Varianta 3", "P= 240",
                              "S= 3600", "Ic= 2160000", "xc= 30  yc= 30"}));
    }

    void seriesRepeat_data()
    {
        QTest::addColumn<int>("sides");
        // Takes the side counts from the library, so a newly offered count gets its own row here.
        for (int n : rectilinearSides())
            QTest::addRow("%d sides", n) << n;
    }
    void seriesRepeat()
    {
        QFETCH(int, sides);
        RectilinearSheetOptions o;
        o.sides = sides;
        o.series = 7;
        zant::RichQuizDocument a, b, v, s1, s2;
        buildRectilinearSheet({a, v, s1}, o);
        // Disturbs the generator between the two builds, so they match only if the series number
        // alone fixes the figures.
        zant::SetRandSeed(12345);
        buildRectilinearSheet({b, v, s2}, o);
        QCOMPARE(a.SaveToBytes(), b.SaveToBytes());
        IrregularSheetOptions i;
        i.sides = sides;
        i.variants = 2;
        buildIrregularSheet({a, v, s1}, i);
        // Built straight after the first, from whatever state that build left in the generator,
        // and it must still come out the same.
        buildIrregularSheet({b, v, s2}, i);
        QCOMPARE(a.SaveToBytes(), b.SaveToBytes());
    }

    void header()
    {
        // The last part of the header is the series number, a colon and the number of sides.
        QCOMPARE(sheetHeader(1, QStringLiteral("3")), QStringLiteral("Probleme randomizate: \"Poligoane\" Seria: 1:3"));
        QCOMPARE(sheetHeader(12, QStringLiteral("14")),
                 QStringLiteral("Probleme randomizate: \"Poligoane\" Seria: 12:14"));
    }

    void manualProblem()
    {
        // Clockwise on screen: negative area and moment.
        const ManualMeasures m = manualMeasures({{0, 0}, {30, 0}, {30, 15}, {0, 15}});
        // The 10 x 5 mm rectangle gives a moment of 50 * 125 / 12 = 520.83. Unlike the answers of
        // the seeded sheets, this memo keeps the minus signs.
        QCOMPARE(m.memo(), QStringList({"P[mm]=30   S[mm^2]=-50", "Xc=5   Yc=2.5", "Ic=-520.833333333333"}));
        zant::RichQuizDocument sheet, answers;
        // A shot of 393 x 500 placed at a height of 550 is 393 * 1.1 = 432.3 wide, hence the 432
        // expected below.
        QImage shot(393, 500, QImage::Format_ARGB32);
        shot.fill(Qt::white);
        // The caller supplies the number and it is printed as given, so 0 is a valid title. The
        // second call appends to the same two documents.
        addManualProblem(sheet, answers, 0, QStringLiteral("4"), shot, m.memo());
        addManualProblem(sheet, answers, 1, QStringLiteral("4"), shot, m.memo());
        const QStringList lines = linesOf(sheet);
        QCOMPARE(lines.mid(0, 3), QStringList({"Varianta 0", "Se dă următoarea figură geometrică (poligon neregulat cu 4 laturi):", ""}));
        QCOMPARE(lines.at(3), QStringLiteral("Prin diverse metode (măsurători directe(rigla, compas), formule de matematică, cod de programare):"));
        QCOMPARE(lines.at(11), QStringLiteral("Ic=_ _ _ _ _ __ _ _ _ _ _ _ _ _ _"));
        QCOMPARE(lines.at(13), QStringLiteral("Varianta 1"));
        // The title, a break, the statement and another break come first, which puts the picture
        // at index 4.
        const auto &pic = static_cast<const zant::TPictureElement &>(sheet.element(4));
        QCOMPARE(pic.kind(), zant::ElementKind::Picture);
        QCOMPARE(QSize(pic.PictureWidth(), pic.PictureHeight()), QSize(432, 550));
        // Each block of answers ends with an empty line. The second empty string at the end is the
        // open line after the final break.
        QCOMPARE(linesOf(answers), QStringList({"Varianta 0", "P[mm]=30   S[mm^2]=-50", "Xc=5   Yc=2.5",
                                                "Ic=-520.833333333333", "", "Varianta 1", "P[mm]=30   S[mm^2]=-50",
                                                "Xc=5   Yc=2.5", "Ic=-520.833333333333", "", ""}));
    }

    void pdfReadBack()
    {
        zant::RichQuizDocument sheet, variant, answers;
        IrregularSheetOptions o;
        o.variants = 2;
        buildIrregularSheet({sheet, variant, answers}, o);
        // Declared before the PDF object, so the document is released before the directory and its
        // file are removed.
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("serie.pdf"));
        const QString head = sheetHeader(1, QStringLiteral("3"));
        const int pages = zant::saveRichPdf(file, sheet, sheetPdfSettings(head));
        std::unique_ptr<Poppler::Document> pdf = Poppler::Document::load(file);
        QVERIFY(pdf);
        // The page count returned by the writer must agree with what an independent reader finds
        // in the file.
        QCOMPARE(pdf->numPages(), pages);
        QVERIFY(pages >= 2);
        QCOMPARE(pdf->title(), head);
        QStringList order;
        for (int i = 0; i < pages; ++i) {
            std::unique_ptr<Poppler::Page> page = pdf->page(i);
            // A4 in points, rounded to whole numbers.
            QCOMPARE(page->pageSizeF().toSize(), QSize(595, 842));
            const QString text = page->text(QRectF());
            QVERIFY(text.contains(QStringLiteral("Probleme randomizate: \"Poligoane\" Seria: 1:3")));
            QVERIFY(text.contains(QStringLiteral("TMS PDF Footer")));
            for (const auto &box : page->textList()) {
                // Poppler splits the page into words, so the variant's number is the word that
                // follows. The pointer is null when nothing follows, hence the check.
                if (box->text() == QLatin1String("Varianta") && box->nextWord())
                    order << box->nextWord()->text();
            }
            QVERIFY2(text.contains(QString::number(i + 1)), "page number");
        }
        // Two problems followed by their two answers, in page order, so the layout has neither
        // lost nor rearranged a title.
        QCOMPARE(order, QStringList({"1", "2", "1", "2"}));
    }
};

QTEST_MAIN(TestPolygonSheets)
#include "tst_polygonsheets.moc"
