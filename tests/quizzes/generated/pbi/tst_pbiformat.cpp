// The ".pbif" file: the marker lines as the writer assembles them, a byte-exact fixture,
// the entry parsers, reading back with the blanks each cycle adds, damaged files.
#include "quizzes/generated/pbi/pbiformat.h"

#include "shared/core/errors.h"

#include <QFile>
#include <QImage>
#include <QTest>

using namespace zant;
using namespace zant::pbi;

namespace {
// Sample shared by most slots: an integral and a real constant, one result, one formula and one
// box position. The result's value "12" differs from the "0" that a read gives back, so
// readsTheFixture can tell that the value is not taken from the file.
PbiProblem example()
{
    PbiProblem p;
    p.statement->AddText(QStringLiteral("Ana are K00 mere și K01 pere. Câte fructe are? R00"));
    p.constants = {{"K00", "randR(1,10)", "I"}, {"K01", "randR(1,5)+K00", "R"}};
    p.results = {{"R00", "K00+K01", "12", "N"}};
    p.formulas = {{"F00", "\\frac{K00}{K01}"}};
    p.positions = {QPointF(50, 231.5)};
    return p;
}

// Counts by element kind, so blanks or extra text elements added by a save and reopen do not
// change the number.
int pictures(const RichQuizDocument &doc)
{
    int n = 0;
    for (const auto &e : doc.elements())
        n += e->kind() == ElementKind::Picture ? 1 : 0;
    return n;
}

// Cuts at the first "Q$", so the statement itself must not contain that marker. Without one,
// indexOf gives -1 and mid returns the whole text, which then fails the comparison.
QString markerPart(RichQuizDocument &doc)
{
    const QString text = doc.GetAsText();
    return text.mid(text.indexOf(QLatin1String("Q$")));
}
} // namespace

class TestPbiFormat : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Pins the layout the readers depend on: two-digit counts after Q$, W$ and F$, and rows closed
    // by a marker with the same number. A constant carries its type twice, in Z$ and in G$; a
    // result has its value in Z$ and its type in Y$. The M$ line comes last and has no line break
    // after it.
    void writesTheMarkerLines()
    {
        RichQuizDocument doc;
        buildPbif(doc, example());
        // The statement gains one blank before its line break, although example() has none after
        // "R00".
        QCOMPARE(doc.GetAsText().left(doc.GetAsText().indexOf(QLatin1String("Q$"))),
                 QStringLiteral("Ana are K00 mere și K01 pere. Câte fructe are? R00 \r\n"));
        QCOMPARE(markerPart(doc), QStringLiteral("Q$02\r\n"
                                                 "K$00 K00 EPAS$randR(1,10) Z$I K&00 G$00 I G&00\r\n"
                                                 "K$01 K01 EPAS$randR(1,5)+K00 Z$R K&01 G$01 R G&01\r\n"
                                                 "W$01\r\n"
                                                 "V$00 R00 EPAS$K00+K01 Z$12 V&00 Y$00 N Y&00\r\n"
                                                 "F$01\r\n"
                                                 "E$00 F00 EPAS$\\frac{K00}{K01} Z$ E&00\r\n"
                                                 "M$00 50:231.5 M&00"));
    }

    // Guards the file format byte for byte, beyond the text that GetAsText shows. With
    // ZANT_WRITE_FIXTURES set, the fixture is rewritten from the current writer first, so the
    // comparison then only proves that the file was written and read back; a run without the
    // variable is the real check.
    void fixtureBytes()
    {
        RichQuizDocument doc;
        buildPbif(doc, example());
        const QByteArray bytes = doc.SaveToBytes();
        QFile f(QStringLiteral(FIXTURE_DIR "/two_constants.pbif"));
        if (qEnvironmentVariableIsSet("ZANT_WRITE_FIXTURES")) {
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
            // The same QFile is opened again for reading below, and open fails on a file that is
            // still open; closing also flushes the bytes.
            f.close();
            // The demo workspace's sample (no formulas, so it opens without waiting).
            PbiProblem demo;
            demo.statement->AddText(QStringLiteral("Un dreptunghi are lungimea de K00 cm și lățimea de K01 cm. "
                                                   "Aflați perimetrul R00 și aria R01."));
            demo.constants = {{"K00", "randR(5,20)", "I"}, {"K01", "randR(1,5)", "I"}};
            demo.results = {{"R00", "2*(K00+K01)", "0", "N"}, {"R01", "K00*K01", "0", "N"}};
            RichQuizDocument demoDoc;
            buildPbif(demoDoc, demo);
            // This file is closed and flushed by its destructor at the end of the block. The path
            // climbs out of the fixture folder, so moving that folder means changing the number of
            // "..".
            QFile out(QStringLiteral(FIXTURE_DIR "/../../../../../scripts/demo-samples/problema_clonata.pbif"));
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(demoDoc.SaveToBytes());
        }
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(bytes, f.readAll());
    }

    // Reads from the stored file, not from a document built here, so a change made to writer and
    // reader together still shows up against the old bytes.
    void readsTheFixture()
    {
        const PbiProblem p = readPbifFile(QStringLiteral(FIXTURE_DIR "/two_constants.pbif"));
        QCOMPARE(p.statement->GetAsText(), QStringLiteral("Ana are K00 mere și K01 pere. Câte fructe are? R00 "));
        QCOMPARE(p.constants.size(), 2);
        QCOMPARE(p.constants[1].id, QStringLiteral("K01"));
        // Every read keeps the blank before "Z$".
        QCOMPARE(p.constants[1].expr, QStringLiteral("randR(1,5)+K00 "));
        QCOMPARE(p.constants[0].type, QStringLiteral("I"));
        QCOMPARE(p.results[0].id, QStringLiteral("R00"));
        QCOMPARE(p.results[0].expr, QStringLiteral("K00+K01 "));
        QCOMPARE(p.results[0].value, QStringLiteral("0")); // never read back
        QCOMPARE(p.results[0].type, QStringLiteral("N"));
        QCOMPARE(p.formulas[0].id, QStringLiteral("F00"));
        QCOMPARE(p.formulas[0].latex, QStringLiteral("\\frac{K00}{K01} "));
        QCOMPARE(p.positions, (QList<QPointF>{QPointF(50, 231.5)}));
    }

    // In these rows "#" stands for a picture and any other string is a piece of text. The ends
    // matter because there the picture touches the start of the document or the blank and line
    // break before "Q$".
    void picturesAtStatementEndsKept_data()
    {
        QTest::addColumn<QStringList>("statement");
        QTest::addRow("picture first") << QStringList{"#", "Ana are K00 mere. R00"};
        QTest::addRow("picture last") << QStringList{"Ana are K00 mere. R00", "#"};
        QTest::addRow("only a picture") << QStringList{"#"};
        QTest::addRow("pictures at both ends") << QStringList{"#", "Ana are K00 mere. R00", "#"};
    }
    void picturesAtStatementEndsKept()
    {
        QFETCH(QStringList, statement);
        PbiProblem p = example();
        // example() already holds text, which would otherwise keep the picture away from the
        // start.
        p.statement->Clear();
        QImage img(4, 3, QImage::Format_ARGB32);
        img.fill(Qt::green);
        for (const QString &part : statement) {
            if (part == QLatin1String("#"))
                p.statement->AddPicture(img);
            else
                p.statement->AddText(part);
        }
        // Counts list items equal to "#", not characters, so a "#" inside a longer text would not
        // count.
        const int expected = int(statement.count(QStringLiteral("#")));
        RichQuizDocument doc;
        buildPbif(doc, p);
        // The second cycle starts from what the first one read, so a picture lost or doubled only
        // on rewriting is caught too.
        for (int cycle = 0; cycle < 2; ++cycle) {
            // Through the bytes of the file, as a save and a reopen.
            RichQuizDocument reopened;
            reopened.LoadFromBytes(doc.SaveToBytes());
            const PbiProblem back = readPbif(reopened);
            QCOMPARE(pictures(*back.statement), expected);
            // The constants are checked as well because a picture next to the markers must not
            // keep "Q$" and its rows from being found.
            QCOMPARE(back.constants.size(), 2);
            // The document is reused, so the old content goes before the next build; otherwise the
            // outcome would depend on what buildPbif does with a filled document.
            doc.Clear();
            buildPbif(doc, back);
        }
    }

    // The writer puts a blank before "Z$" and the reader keeps it as part of the expression.
    // "randR(1,10)" thus comes back with one blank after the first read and with two after the
    // second; the statement's end grows the same way. Trimming on either side would break this
    // expectation.
    void eachCycleAddsOneBlank()
    {
        RichQuizDocument doc;
        buildPbif(doc, example());
        PbiProblem once = readPbif(doc);
        RichQuizDocument again;
        buildPbif(again, once);
        const PbiProblem twice = readPbif(again);
        QCOMPARE(twice.constants[0].expr, QStringLiteral("randR(1,10)  "));
        QVERIFY(twice.statement->GetAsText().endsWith(QStringLiteral("R00  ")));
    }

    // The type "Int" is written to both Z$ and G$. GandY gives back the whole text from G$, while
    // YOnly leaves the single character that DCCst takes after "Z$", so "Int" becomes "I".
    void typeFields_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("constantType");
        QTest::addRow("G$ read by the loader") << int(TypeFields::GandY) << "Int";
        QTest::addRow("path box keeps one character") << int(TypeFields::YOnly) << "I";
    }
    void typeFields()
    {
        QFETCH(int, which);
        QFETCH(QString, constantType);
        PbiProblem p = example();
        p.constants[0].type = QStringLiteral("Int");
        RichQuizDocument doc;
        buildPbif(doc, p);
        QCOMPARE(readPbif(doc, TypeFields(which)).constants[0].type, constantType);
    }

    // The entry is cut at fixed columns: the ID is two characters and the expression starts at
    // index 8, just after "00 EPAS$", running up to "Z$". With "000 EPAS$5 Z$R" everything sits
    // one place to the right, so index 8 is the "$" and the expression reads "$5 ". The type is
    // the one character after "Z$", which is a blank for a formula.
    void DCCst_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("expr");
        QTest::addColumn<QString>("type");
        QTest::addRow("constant") << "00 EPAS$randR(1,10) Z$I K&00" << "00" << "randR(1,10) " << "I";
        QTest::addRow("formula with empty type") << "03 EPAS$x^2 Z$ E&03" << "03" << "x^2 " << " ";
        QTest::addRow("four-character ID shifts the fields") << "000 EPAS$5 Z$R K&00" << "00" << "$5 " << "R";
        // Without "Z$" the expression has no end, so it and the type stay empty while the ID is
        // still read.
        QTest::addRow("no Z$") << "00 EPAS$5 K&00" << "00" << "" << "";
    }
    void DCCst()
    {
        QFETCH(QString, entry);
        QString id, expr, type;
        // The namespace is needed: inside the class the slot of the same name hides the free
        // function.
        pbi::DCCst(entry, id, expr, type);
        QTEST(id, "id");
        QTEST(expr, "expr");
        QTEST(type, "type");
    }

    // Unlike DCCst, the label has no fixed width: it is the text between the row number and
    // "EPAS$", so "Aria" is read whole. If "EPAS$" is missing, label and expression both come back
    // empty.
    void DCRsp_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("expr");
        QTest::addRow("result") << "00 R00 EPAS$K00+K01 Z$12 V&00" << "R00" << "K00+K01 ";
        QTest::addRow("long label") << "01 Aria EPAS$K00*K01 Z$0 V&01" << "Aria" << "K00*K01 ";
        QTest::addRow("no EPAS$") << "01 Aria Z$0 V&01" << "" << "";
    }
    void DCRsp()
    {
        QFETCH(QString, entry);
        QString id, expr, type;
        pbi::DCRsp(entry, id, expr, type);
        QTEST(id, "id");
        QTEST(expr, "expr");
        // The last output is "0" for each row, also where the entry has "Z$12" or lacks "EPAS$";
        // it does not come from the entry.
        QCOMPARE(type, QStringLiteral("0"));
    }

    // An entry without a colon gives the default position 50, 0 instead of an error. Blanks around
    // either number are accepted.
    void DCCE_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::addRow("position") << "00 50:231.5 M&00" << 50.0 << 231.5;
        QTest::addRow("no colon") << "00 M&00" << 50.0 << 0.0;
        QTest::addRow("blanks allowed") << "02  12 : 7 M&02" << 12.0 << 7.0;
    }
    void DCCE()
    {
        QFETCH(QString, entry);
        // Starting at -1 shows that the parser sets both outputs itself, even for the defaults.
        double x = -1, y = -1;
        pbi::DCCE(entry, x, y);
        QTEST(x, "x");
        QTEST(y, "y");
    }

    // Each text breaks one rule of the layout. A count is read from the characters after its
    // marker, so a missing "Q$" reports an empty number. A missing "F$", or a missing "M$" for a
    // result that "W$01" announces, gives the general message that the file holds no cloned
    // problem.
    void damaged_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("error"); // empty: read
        QTest::addRow("missing Q$") << "S W$00\r\nF$00" << "'' is not a valid integer value";
        QTest::addRow("count not digits") << "S \r\nQ$x1\r\nW$00\r\nF$00" << "'x1' is not a valid integer value";
        QTest::addRow("cut before the formulas") << "S \r\nQ$00\r\nW$00" << "Fișierul nu conține o problemă clonată.";
        QTest::addRow("cut before the last position")
            << "S \r\nQ$00\r\nW$01\r\nV$00 R00 EPAS$1 Z$0 V&00 Y$00 N Y&00\r\nF$00"
            << "Fișierul nu conține o problemă clonată.";
        // The blank after "M$00" stays in the quoted text, hence "' a'" in the message.
        QTest::addRow("position not a number") << "S \r\nQ$00\r\nW$01\r\nV$00 R00 EPAS$1 Z$0 V&00 Y$00 N Y&00\r\n"
                                                  "F$00\r\nM$00 a:b M&00"
                                               << "' a' is not a valid floating point value";
        // The row count comes from "Q$01", not from the rows found, so a constant without "K&00"
        // still takes its place, with empty fields.
        QTest::addRow("closing marker missing: empty row") << "S \r\nQ$01\r\nK$00 K00 EPAS$1 Z$I\r\nW$00\r\nF$00"
                                                            << "";
    }
    void damaged()
    {
        QFETCH(QString, text);
        QFETCH(QString, error);
        RichQuizDocument doc;
        doc.AddMultiLineText(text);
        if (error.isEmpty()) {
            const PbiProblem p = readPbif(doc);
            QCOMPARE(p.constants.size(), 1);
            QCOMPARE(p.constants[0].id, QString());
            QCOMPARE(p.constants[0].expr, QString());
            return;
        }
        // QFAIL leaves the slot if nothing is thrown. Catching the base type by reference covers
        // number errors and the file message alike.
        try {
            readPbif(doc);
            QFAIL("no error");
        } catch (const AppError &e) {
            QCOMPARE(e.message(), error);
        }
    }

    // The three count lines are written even for empty tables, because the reader needs them;
    // there is no M$ line, since positions belong to results.
    void emptyTablesStillHaveTheirCounts()
    {
        PbiProblem p;
        p.statement->AddText(QStringLiteral("S"));
        RichQuizDocument doc;
        buildPbif(doc, p);
        QCOMPARE(markerPart(doc), QStringLiteral("Q$00\r\nW$00\r\nF$00"));
        const PbiProblem back = readPbif(doc);
        QVERIFY(back.constants.isEmpty() && back.results.isEmpty() && back.formulas.isEmpty());
    }

    // Two results but one position: the writer goes by the results and fills the gap with 0:0,
    // which keeps the M$ line that the reader demands for each result.
    void positionsWithoutABoxAreZero()
    {
        PbiProblem p = example();
        p.results << PbiResult{"R01", "1", "0", "R"};
        RichQuizDocument doc;
        buildPbif(doc, p);
        QVERIFY(markerPart(doc).endsWith(QStringLiteral("M$01 0:0 M&01")));
    }

    // Row numbers 00 to 99 would still fit, but the count itself, 100, needs a third digit that
    // the two-digit field has no room for.
    void hundredRowsRefused()
    {
        PbiProblem p;
        for (int i = 0; i < 100; ++i)
            p.constants << PbiConstant{"K00", "1", "R"};
        RichQuizDocument doc;
        QVERIFY_THROWS_EXCEPTION(UserError, buildPbif(doc, p));
    }
};

// A QCoreApplication is enough here, as QImage works without a GUI application. The .moc include
// is needed because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestPbiFormat)
#include "tst_pbiformat.moc"
