// The ".ctbl" file: the layout a save writes, byte for byte, and what the reader takes
// back from it, old headers and damaged files included.
#include "quizzes/tables/table/tableformat.h"

#include "shared/core/errors.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace zant;
using namespace zant::tables;

namespace {

// The example of the file layout: one column, two rows.
std::vector<TableCellLine> exampleCells()
{
    // The fields stand in the order of a cell line in the file: four numbers, the cell's text,
    // then its formula.
    return {{312, 96, 50, 20, QStringLiteral("K00"), QStringLiteral("K00=5-random(10)")},
            {312, 117, 50, 20, QStringLiteral("xxx"), QStringLiteral("K01=2+K00")}};
}

// The letters ă, ș and ț lie outside Latin-1, so the byte comparison covers their encoding too.
// The closing line break puts the blank that a save adds on a line of its own, which is why the
// expected texts end in a break and blanks.
void fillStatement(RichQuizDocument &doc)
{
    doc.SetFontName(QStringLiteral("Arial"));
    doc.SetFontSize(14);
    doc.AddText(QStringLiteral("Completați tabelul: ă î ș ț"));
    doc.AddLineBreak();
}

// A file that cannot be opened gives an empty array, so the byte comparison that uses it fails
// instead of stopping the program.
QByteArray fixture(const char *name)
{
    QFile f(QFINDTESTDATA(QStringLiteral("data/") + QLatin1String(name)));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// The document belongs to the given parent. The tests pass themselves, so none of them deletes it,
// and it lives until the test object goes.
RichQuizDocument *docFromText(const QString &plain, QObject *parent)
{
    auto *d = new RichQuizDocument(parent);
    d->AddMultiLineText(plain);
    return d;
}

} // namespace

// Most tests stay in memory: buildTableDocument() puts header, cells and statement into a work
// document, and readTableDocument() takes them apart again. Old, odd and damaged inputs are typed
// out as plain text through docFromText(), since the writer would not produce them.
class tst_TableFile : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void writesTheLayoutByteForByte();
    void everySaveAddsOneBlank();
    void emptyStatementWritesNothing();
    void roundTripKeepsCellsStatementAndPicture();
    void cellLineRoundsTiesToEven_data();
    void cellLineRoundsTiesToEven();
    void cellTextLosesColon();
    void readerAcceptsOldHeader();
    void formulaKeepsItsColons();
    void statementWithAmpersandMarkerIsCut();
    void badFilesAreRefused_data();
    void badFilesAreRefused();
    void refusedFileLeavesStatementAlone();
};

void tst_TableFile::writesTheLayoutByteForByte()
{
    RichQuizDocument statement, work;
    fillStatement(statement);
    QVERIFY(buildTableDocument(statement, 600, 207, 1, 2, exampleCells(), work));
    // The header holds the cell count, the width, the height, the columns and the rows. "$$$$"
    // opens the statement and "&&&&" closes the file. The statement's last line carries two blanks
    // here, one more than a reader gives back.
    QCOMPARE(work.GetAsText(),
             QStringLiteral("@2:600:207:1:2\r\n312:96:50:20:K00:K00=5-random(10)\r\n312:117:50:20:xxx:K01=2+K00\r\n"
                            "$$$$\r\nCompletați tabelul: ă î ș ț\r\n  \r\n\r\n&&&&\r\n"));
    const QByteArray bytes = work.SaveToBytes();
    // With this variable set, the fixture is rewritten from the present output just before the
    // comparison, so such a run only shows that the file was written. The inner block matters: the
    // QFile closes at its end, and the bytes are on disk before fixture() reads them.
    if (qEnvironmentVariableIsSet("ZANT_WRITE_FIXTURES")) {
        QFile out(QStringLiteral(ZANT_SOURCE_DIR "/data/one_column_two_rows.ctbl"));
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }
    QCOMPARE(bytes, fixture("one_column_two_rows.ctbl"));
}

// Building changes the statement it is given, adding one blank at its end. Reading keeps that
// blank, so each round of saving and loading makes the text one blank longer: one after the first
// save, two after the second.
void tst_TableFile::everySaveAddsOneBlank()
{
    RichQuizDocument statement, work;
    fillStatement(statement);
    QVERIFY(buildTableDocument(statement, 600, 207, 1, 2, exampleCells(), work));
    QCOMPARE(statement.GetAsText(), QStringLiteral("Completați tabelul: ă î ș ț\r\n "));
    RichQuizDocument read;
    readTableDocument(work, read);
    QCOMPARE(read.GetAsText(), QStringLiteral("Completați tabelul: ă î ș ț\r\n "));
    QVERIFY(buildTableDocument(read, 600, 207, 1, 2, exampleCells(), work));
    RichQuizDocument again;
    readTableDocument(work, again);
    QCOMPARE(again.GetAsText(), QStringLiteral("Completați tabelul: ă î ș ț\r\n  "));
}

// With no statement the builder returns false and leaves both documents as they were. A caller has
// to look at the result before saving, because the work document may still hold older content.
void tst_TableFile::emptyStatementWritesNothing()
{
    RichQuizDocument statement, work;
    work.AddText(QStringLiteral("old"));
    QVERIFY(!buildTableDocument(statement, 600, 207, 1, 2, exampleCells(), work));
    QCOMPARE(work.GetAsText(), QStringLiteral("old"));
    QCOMPARE(statement.TextLength(), 0);
}

void tst_TableFile::roundTripKeepsCellsStatementAndPicture()
{
    RichQuizDocument statement, work;
    fillStatement(statement);
    QImage img(30, 20, QImage::Format_ARGB32);
    img.fill(Qt::red);
    statement.AddPicture(img);
    statement.AddText(QStringLiteral("____"));
    QVERIFY(buildTableDocument(statement, 640, 300, 1, 2, exampleCells(), work));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.ctbl"));
    work.SaveToFile(path);
    RichQuizDocument read;
    const TableQuizFile quiz = readTableFile(path, read);
    QCOMPARE(quiz.header, (TableHeader{2, 640, 300, 1, 2}));
    QCOMPARE(quiz.cells, exampleCells());
    // The comparison holds because the statement already got its extra blank from the build above;
    // a copy taken before the build would differ by that blank.
    QCOMPARE(read.GetAsText(), statement.GetAsText());
    int pictures = 0;
    // Text and pictures share one element list, so the kind is tested before the cast, which does
    // no checking of its own.
    for (const auto &e : read.elements())
        if (e->kind() == ElementKind::Picture) {
            ++pictures;
            QCOMPARE(static_cast<const TPictureElement &>(*e).image().size(), QSize(30, 20));
        }
    QCOMPARE(pictures, 1);
}

// A tie goes to the even neighbour, so 2.5 gives 2 while 3.5 gives 4. A result of zero from a
// negative number is written without a minus sign.
void tst_TableFile::cellLineRoundsTiesToEven_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<QString>("text");
    QTest::addRow("2.5 to 2") << 2.5 << QStringLiteral("2");
    QTest::addRow("3.5 to 4") << 3.5 << QStringLiteral("4");
    QTest::addRow("-0.5 to 0") << -0.5 << QStringLiteral("0");
    QTest::addRow("-1000 stays") << -1000.0 << QStringLiteral("-1000");
    QTest::addRow("99.7 to 100") << 99.7 << QStringLiteral("100");
}

void tst_TableFile::cellLineRoundsTiesToEven()
{
    QFETCH(double, x);
    QFETCH(QString, text);
    // The same number fills all four numeric fields, so a field that rounds differently shows up
    // in the joined line.
    const QString line = cellLine({x, x, x, x, QStringLiteral("K00"), QStringLiteral("K00=1")});
    QCOMPARE(line, QStringList({text, text, text, text, QStringLiteral("K00"), QStringLiteral("K00=1")})
                       .join(QLatin1Char(':')));
}

void tst_TableFile::cellTextLosesColon()
{
    // A ":" in the cell's text would shift the formula into the wrong field.
    const QString line = cellLine({1, 2, 3, 4, QStringLiteral("a:b"), QStringLiteral("K00=6:2")});
    QCOMPARE(line, QStringLiteral("1:2:3:4:ab:K00=6:2"));
    const TableCellLine back = parseCellLine(line);
    QCOMPARE(back.text, QStringLiteral("ab"));
    QCOMPARE(back.formula, QStringLiteral("K00=6:2"));
}

// The old header has only the count, width and height. Columns and rows then stay unset, which a
// caller can tell apart from a stored 0.
void tst_TableFile::readerAcceptsOldHeader()
{
    auto *work = docFromText(QStringLiteral("@1:500:150\r\n1:2:3:4:xxx:K00=1\r\n$$$$\r\nS  \r\n\r\n&&&&\r\n"), this);
    RichQuizDocument st;
    const TableQuizFile quiz = readTableDocument(*work, st);
    QCOMPARE(quiz.header.n, 1);
    QCOMPARE(quiz.header.W, 500);
    QCOMPARE(quiz.header.H, 150);
    QVERIFY(!quiz.header.cols.has_value());
    QVERIFY(!quiz.header.rows.has_value());
    QCOMPARE(st.GetAsText(), QStringLiteral("S "));
}

void tst_TableFile::formulaKeepsItsColons()
{
    auto *work = docFromText(QStringLiteral("@1:5:6:1:1\r\n1.5:2:3:4:K03:K03=6:2:1\r\n$$$$\r\nS  \r\n\r\n&&&&\r\n"), this);
    RichQuizDocument st;
    const TableQuizFile quiz = readTableDocument(*work, st);
    // The reader takes fractions in positions, although the writer puts out whole numbers only.
    QCOMPARE(quiz.cells.at(0).X, 1.5);
    // The formula is everything after the fifth colon, so its own division signs survive.
    QCOMPARE(quiz.cells.at(0).formula, QStringLiteral("K03=6:2:1"));
    QCOMPARE(st.GetAsText(), QStringLiteral("S "));
}

void tst_TableFile::statementWithAmpersandMarkerIsCut()
{
    // Only the first "$$$$" opens the statement; a later one is plain text. The reader stops at
    // the first "&&&&" and drops the five characters before it. In a normal file these are one
    // blank and two line breaks, but here they are "fghij", and "xyz" is lost too.
    auto *work = docFromText(
        QStringLiteral("@0:5:6:1:0\r\n$$$$\r\nabc$$$$ defghij&&&&xyz  \r\n\r\n&&&&\r\n"), this);
    RichQuizDocument st;
    readTableDocument(*work, st);
    // Up to seven characters before the first "&&&&".
    QCOMPARE(st.GetAsText(), QStringLiteral("abc$$$$ de"));
}

// Both the damage and the exact message count, since the message is what tells the user what is
// wrong. Errors in number conversion and in the layout are both caught through their common base,
// AppError.
void tst_TableFile::badFilesAreRefused_data()
{
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QString>("message");
    QTest::addRow("no marker") << QStringLiteral("hello") << QStringLiteral("Fișierul nu conține un test de completat tabelul.");
    QTest::addRow("cut before the end marker") << QStringLiteral("@0:1:2:1:1\r\n$$$$\r\nS  \r\n")
                                               << QStringLiteral("Fișierul nu conține un test de completat tabelul.");
    QTest::addRow("header not integer")
        << QStringLiteral("@x:1:2:1:1\r\n$$$$\r\nS  \r\n\r\n&&&&\r\n") << QStringLiteral("'x' is not a valid integer value");
    QTest::addRow("position not a number") << QStringLiteral("@1:1:2:1:1\r\n1:b:3:4:xxx:K00=1\r\n$$$$\r\nS  \r\n\r\n&&&&\r\n")
                                           << QStringLiteral("'b' is not a valid floating point value");
    QTest::addRow("fewer cell lines") << QStringLiteral("@3:1:2:1:3\r\n1:2:3:4:xxx:K00=1\r\n$$$$\r\nS  \r\n\r\n&&&&\r\n")
                                      << QStringLiteral("Fișierul are 1 linii de celule în loc de 3.");
    // This file has no cell line at all, yet the message is about the limit: the count is checked
    // before the lines are compared with it. The negative count below is stopped at the same
    // point.
    QTest::addRow("more than 100 cells") << QStringLiteral("@101:1:2:1:101\r\n$$$$\r\nS  \r\n\r\n&&&&\r\n")
                                         << QStringLiteral("Testul are 101 celule; un tabel are cel mult 100.");
    QTest::addRow("negative count") << QStringLiteral("@-1:1:2:1:1\r\n$$$$\r\nS  \r\n\r\n&&&&\r\n")
                                    << QStringLiteral("Testul are -1 celule; un tabel are cel mult 100.");
}

void tst_TableFile::badFilesAreRefused()
{
    QFETCH(QString, plain);
    QFETCH(QString, message);
    auto *work = docFromText(plain, this);
    RichQuizDocument st;
    try {
        readTableDocument(*work, st);
        QFAIL("no error");
    } catch (const AppError &e) {
        QCOMPARE(e.message(), message);
    }
}

// The header promises two cells and one follows, while the statement part is whole. The reader
// must finish checking the cells before it touches the target document, or "New" would replace
// "Old" in spite of the error.
void tst_TableFile::refusedFileLeavesStatementAlone()
{
    auto *work = docFromText(QStringLiteral("@2:1:2:1:2\r\n1:2:3:4:xxx:K00=1\r\n$$$$\r\nNew  \r\n\r\n&&&&\r\n"), this);
    RichQuizDocument st;
    st.AddText(QStringLiteral("Old"));
    QVERIFY_THROWS_EXCEPTION(FormatError, readTableDocument(*work, st));
    QCOMPARE(st.GetAsText(), QStringLiteral("Old"));
}

QTEST_GUILESS_MAIN(tst_TableFile)
#include "tst_tableformat.moc"
