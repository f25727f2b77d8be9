// The labelled-text file: the document as written, the reading of the header, the box
// lines and their choices, damaged files, and the statement kept whole through saves
// and loads (pictures at its ends, a last line break, marker texts inside it).
#include "quizzes/text/labelled/labelledformat.h"
#include "shared/core/errors.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

using namespace zant;
using namespace zant::labelled;

namespace {

// A small picture in one flat colour, so that two calls with the same colour give identical pixels
// and the saved bytes can be compared.
QImage picture(Qt::GlobalColor colour)
{
    QImage img(6, 4, QImage::Format_RGB32);
    img.fill(colour);
    return img;
}

// The fields come in the order of a box line: x, y, width, height, choices. Whole numbers and a
// closing ";" are used so that the values read back equal these exactly.
const std::vector<LabelBoxLine> kTwoBoxes{{120, 48, 93, 22, QStringLiteral("Paris;Londra;Roma;")},
                                          {15, 130, 60, 22, QStringLiteral("apa;")}};

// Returns empty bytes when ZANT_WRITE_FIXTURES is set, which the caller takes as the sign to skip
// its comparison. Otherwise a file that cannot be opened ends the whole run through qFatal.
QByteArray fixture(const char *name)
{
    QFile f(QStringLiteral(DATA_DIR "/") + QLatin1String(name));
    if (qEnvironmentVariableIsSet("ZANT_WRITE_FIXTURES"))
        return {};
    if (!f.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", name);
    return f.readAll();
}

void writeFixture(const char *name, const QByteArray &bytes)
{
    if (!qEnvironmentVariableIsSet("ZANT_WRITE_FIXTURES"))
        return;
    QFile f(QStringLiteral(DATA_DIR "/") + QLatin1String(name));
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
}

// Kinds and texts of the elements, pictures by their size, carriers of tabs left out.
QStringList shape(const RichQuizDocument &doc)
{
    QStringList s;
    for (const auto &e : doc.elements()) {
        // The "T:" prefix keeps a text that happens to read "LB" or "P" apart from a real line
        // break or picture. A picture adds the same "P" whatever it shows, so shape() compares the
        // places of pictures and not their pixels.
        switch (e->kind()) {
        case ElementKind::TabPersist: break;
        case ElementKind::Text: s << QStringLiteral("T:") + e->Text(); break;
        case ElementKind::LineBreak: s << QStringLiteral("LB"); break;
        case ElementKind::Picture: s << QStringLiteral("P"); break;
        default: s << e->CN(); break;
        }
    }
    return s;
}

// One save and load: the statement written with the boxes, then read back.
QByteArray cycle(RichQuizDocument &statement, LbttQuiz *quiz = nullptr)
{
    RichQuizDocument work;
    buildLbtt(work, statement, 401, 300, kTwoBoxes);
    const QByteArray bytes = work.SaveToBytes();
    RichQuizDocument loaded;
    loaded.LoadFromBytes(bytes);
    RichQuizDocument read;
    const LbttQuiz q = readLbtt(loaded, read);
    if (quiz)
        *quiz = q;
    // The caller's statement is replaced by what was read, so calling cycle() again continues from
    // the loaded result. The elements are cloned because read and its own elements end with this
    // function.
    statement.Clear();
    for (const auto &e : read.elements())
        statement.appendElement(e->clone());
    return bytes;
}

} // namespace

class tst_LabelledFormat : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void layoutIsThePartsOrder();
    void noBoxes();
    void bytesMatchTheFixture();
    void numbersAreWholePixels_data();
    void numbersAreWholePixels();
    void labelLinesAreCompleted_data();
    void labelLinesAreCompleted();
    void choicesOfEachReader_data();
    void choicesOfEachReader();
    void newBoxTextAndWidth();
    void readsHeaderAndBoxes();
    void colonsAfterTheFourthStayInTheChoices();
    void fractionsAreAccepted();
    void damagedFiles_data();
    void damagedFiles();
    void statementKeptThroughTwoCycles_data();
    void statementKeptThroughTwoCycles();
    void fileCutShortIsRefused();
    void readsTheFileFromDisk();
};

void tst_LabelledFormat::layoutIsThePartsOrder()
{
    RichQuizDocument statement, work;
    statement.AddText(QStringLiteral("Capitala Franței este"));
    buildLbtt(work, statement, 401, 300, kTwoBoxes);
    // The header holds the box count, width and height; then come the box lines, "$$$$", the
    // statement and "&&&&". The blank and line break before "&&&&" are added by buildLbtt() and do
    // not belong to the statement.
    QCOMPARE(work.GetAsText(), QStringLiteral("@2:401:300\r\n120:48:93:22:Paris;Londra;Roma;\r\n"
                                              "15:130:60:22:apa;\r\n$$$$\r\nCapitala Franței este \r\n&&&&"));
}

void tst_LabelledFormat::noBoxes()
{
    RichQuizDocument statement, work;
    statement.AddText(QStringLiteral("Doar text"));
    buildLbtt(work, statement, 10, 20, {});
    QCOMPARE(work.GetAsText(), QStringLiteral("@0:10:20\r\n$$$$\r\nDoar text \r\n&&&&"));
    RichQuizDocument read;
    const LbttQuiz q = readLbtt(work, read);
    QCOMPARE(int(q.boxes.size()), 0);
    QCOMPARE(q.W, 10);
    QCOMPARE(q.H, 20);
    // The blank and line break written before the end marker are taken off again on reading, so
    // the statement comes back without them.
    QCOMPARE(read.GetAsText(), QStringLiteral("Doar text"));
}

void tst_LabelledFormat::bytesMatchTheFixture()
{
    RichQuizDocument statement, work;
    statement.AddPicture(picture(Qt::blue));
    statement.AddLineBreak();
    statement.AddText(QStringLiteral("Orașul de pe Sena: "));
    buildLbtt(work, statement, 401, 300, kTwoBoxes);
    const QByteArray bytes = work.SaveToBytes();
    // With the variable set, the file is written here and fixture() then returns nothing, so the
    // test skips instead of comparing the new bytes with themselves.
    writeFixture("two_boxes_picture.lbtt", bytes);
    const QByteArray expected = fixture("two_boxes_picture.lbtt");
    if (expected.isEmpty())
        QSKIP("fixture written");
    QCOMPARE(bytes, expected);
    // And the fixture reads back to the same quiz.
    RichQuizDocument loaded, read;
    // Loads the stored fixture and not the bytes just built, so the reader is checked against the
    // file kept on disk. The text's own last blank has to survive: of the two blanks before the
    // end marker just one is removed.
    loaded.LoadFromBytes(expected);
    const LbttQuiz q = readLbtt(loaded, read);
    QCOMPARE(q.boxes, kTwoBoxes);
    QCOMPARE(shape(read), (QStringList{"P", "LB", QStringLiteral("T:Orașul de pe Sena: ")}));
}

void tst_LabelledFormat::numbersAreWholePixels_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<QString>("written");
    // A half goes to the even neighbour, so 2.5 gives 2 while 3.5 gives 4. Rounding halves up
    // would give 3 for the first, and rounding them away from zero would give -3 for -2.5.
    QTest::addRow("2.5 goes to 2") << 2.5 << "2";
    QTest::addRow("3.5 goes to 4") << 3.5 << "4";
    QTest::addRow("96.9 goes to 97") << 96.9 << "97";
    QTest::addRow("negative keeps its sign") << -12.4 << "-12";
    QTest::addRow("-2.5 goes to -2") << -2.5 << "-2";
    QTest::addRow("zero") << 0.0 << "0";
}

void tst_LabelledFormat::numbersAreWholePixels()
{
    QFETCH(double, x);
    QFETCH(QString, written);
    QCOMPARE(boxLine({x, x, x, x, QStringLiteral("a;")}),
             written + ':' + written + ':' + written + ':' + written + QStringLiteral(":a;"));
}

void tst_LabelledFormat::labelLinesAreCompleted_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("completed");
    QTest::addRow("one word") << "apa" << "apa;";
    QTest::addRow("already ended") << "apa;foc;" << "apa;foc;";
    QTest::addRow("alternatives without the last ;") << "apa;foc" << "apa;foc;";
    // An empty line still gets its ";", which rightAnswer() then reads as an empty right answer.
    QTest::addRow("empty line") << "" << ";";
}

void tst_LabelledFormat::labelLinesAreCompleted()
{
    QFETCH(QString, line);
    QFETCH(QString, completed);
    QCOMPARE(completeLabelLine(line), completed);
}

void tst_LabelledFormat::choicesOfEachReader_data()
{
    QTest::addColumn<QString>("choices");
    QTest::addColumn<QString>("right");
    QTest::addColumn<QStringList>("player");
    QTest::addColumn<QStringList>("loaded");
    QTest::addColumn<QStringList>("built");
    // The readers differ in the empty pieces. From "a;;b;" the player gets a, an empty item and b;
    // loading also keeps the empty piece after the last ";"; building drops the middle one but
    // keeps the last. Text after the last ";" reaches the two creator readers and not the player.
    QTest::addRow("word and alternatives")
        << "cuvânt;varianta1;varianta2;" << QStringLiteral("cuvânt")
        << QStringList{QStringLiteral("cuvânt"), "varianta1", "varianta2"}
        << QStringList{QStringLiteral("cuvânt"), "varianta1", "varianta2", ""}
        << QStringList{QStringLiteral("cuvânt"), "varianta1", "varianta2", ""};
    QTest::addRow("one word ended") << "apa;" << "apa" << QStringList{"apa"} << QStringList{"apa", ""}
                                    << QStringList{"apa", ""};
    // Without a ";" no word is ended, so the right answer is empty and the player has one empty
    // item, while both creator lists still show the word.
    QTest::addRow("no ; at all") << "Apa" << "" << QStringList{""} << QStringList{"Apa"} << QStringList{"Apa"};
    QTest::addRow("empty item between two ;")
        << "a;;b;" << "a" << QStringList{"a", "", "b"} << QStringList{"a", "", "b", ""} << QStringList{"a", "b", ""};
    QTest::addRow("text after the last ;")
        << "a;b;rest" << "a" << QStringList{"a", "b"} << QStringList{"a", "b", "rest"} << QStringList{"a", "b", "rest"};
    QTest::addRow("empty line written as ;") << ";" << "" << QStringList{""} << QStringList{"", ""} << QStringList{""};
}

void tst_LabelledFormat::choicesOfEachReader()
{
    QFETCH(QString, choices);
    QFETCH(QString, right);
    QFETCH(QStringList, player);
    QFETCH(QStringList, loaded);
    QFETCH(QStringList, built);
    QCOMPARE(rightAnswer(choices), right);
    QCOMPARE(playerChoices(choices), player);
    QCOMPARE(loadedChoices(choices), loaded);
    QCOMPARE(builtChoices(choices), built);
}

void tst_LabelledFormat::newBoxTextAndWidth()
{
    const QString line = QStringLiteral("cuvânt;varianta1;varianta2;");
    QCOMPARE(builtBoxText(line), QStringLiteral("cuvânt"));
    // For a line without ";" builtBoxText() gives the whole text, unlike rightAnswer(), which
    // gives an empty string for the same line.
    QCOMPARE(builtBoxText(QStringLiteral("Apa")), QStringLiteral("Apa"));
    // The longest choice sets the width: "varianta1" has 9 letters, and 9 × 14 × 0.65 + 15 = 96.9.
    // An empty choice leaves just the 15. The results are doubles, hence the fuzzy comparison.
    QVERIFY(qFuzzyCompare(builtBoxWidth(builtChoices(line)), 96.9));
    QVERIFY(qFuzzyCompare(builtBoxWidth({QString()}), 15.0));
}

void tst_LabelledFormat::readsHeaderAndBoxes()
{
    RichQuizDocument statement, work, read;
    statement.AddText(QStringLiteral("Enunț"));
    buildLbtt(work, statement, 401, 300, kTwoBoxes);
    const LbttQuiz q = readLbtt(work, read);
    QCOMPARE(q.W, 401);
    QCOMPARE(q.H, 300);
    QCOMPARE(q.boxes, kTwoBoxes);
    QCOMPARE(read.GetAsText(), QStringLiteral("Enunț"));
}

void tst_LabelledFormat::colonsAfterTheFourthStayInTheChoices()
{
    RichQuizDocument work, read;
    // The first four colons separate the numbers and the rest of the line is taken as it stands,
    // so the times keep their colons. The first number also shows that a box may start left of the
    // statement's edge.
    work.AddMultiLineText(QStringLiteral("@1:50:60\r\n-3:4:5:6:ora 10:30;ora 11:00;\r\n$$$$\r\nx \r\n&&&&"));
    const LbttQuiz q = readLbtt(work, read);
    QCOMPARE(q.boxes.at(0), (LabelBoxLine{-3, 4, 5, 6, QStringLiteral("ora 10:30;ora 11:00;")}));
    QCOMPARE(rightAnswer(q.boxes.at(0).choices), QStringLiteral("ora 10:30"));
}

void tst_LabelledFormat::fractionsAreAccepted()
{
    RichQuizDocument work, read;
    work.AddMultiLineText(QStringLiteral("@1:50:60\r\n2.5:3.25:90.5:19:a;\r\n$$$$\r\nx \r\n&&&&"));
    const LbttQuiz q = readLbtt(work, read);
    // The values 2.5, 3.25 and 90.5 have exact binary forms, so they can be compared directly. The
    // reader accepts fractions although boxLine() writes whole pixels, so saving such a file again
    // would round them.
    QCOMPARE(q.boxes.at(0).X, 2.5);
    QCOMPARE(q.boxes.at(0).Y, 3.25);
    QCOMPARE(q.boxes.at(0).BW, 90.5);
}

void tst_LabelledFormat::damagedFiles_data()
{
    QTest::addColumn<QString>("text");
    QTest::addRow("no $$$$ marker") << "@1:50:60\r\n1:2:3:4:a;\r\nx \r\n&&&&";
    QTest::addRow("empty document") << "";
    QTest::addRow("count not a number") << "@x:50:60\r\n$$$$\r\nx \r\n&&&&";
    // The size in the header has to be a whole number, so 5.5 is refused here while a box field
    // may hold 2.5.
    QTest::addRow("width not a number") << "@0:5.5:60\r\n$$$$\r\nx \r\n&&&&";
    QTest::addRow("height missing") << "@0:50\r\n$$$$\r\nx \r\n&&&&";
    QTest::addRow("negative count") << "@-1:50:60\r\n$$$$\r\nx \r\n&&&&";
    QTest::addRow("width beyond the bound") << "@0:2000000:60\r\n$$$$\r\nx \r\n&&&&";
    QTest::addRow("fewer box lines than the count") << "@3:50:60\r\n1:2:3:4:a;\r\n$$$$\r\nx \r\n&&&&";
    QTest::addRow("box field not a number") << "@1:50:60\r\n1:b:3:4:a;\r\n$$$$\r\nx \r\n&&&&";
    QTest::addRow("box line with three colons") << "@1:50:60\r\n1:2:3\r\n$$$$\r\nx \r\n&&&&";
    // Because box fields may be fractions, they need more than a check that they are numbers:
    // not-a-number, infinity and huge values such as 1E9 have to be refused as well.
    QTest::addRow("box position NAN") << "@1:50:60\r\nNAN:2:3:4:a;\r\n$$$$\r\nx \r\n&&&&";
    QTest::addRow("box size INF") << "@1:50:60\r\n1:2:INF:4:a;\r\n$$$$\r\nx \r\n&&&&";
    QTest::addRow("box far away") << "@1:50:60\r\n1E9:2:3:4:a;\r\n$$$$\r\nx \r\n&&&&";
}

void tst_LabelledFormat::damagedFiles()
{
    QFETCH(QString, text);
    RichQuizDocument work, statement;
    work.AddMultiLineText(text);
    statement.AddText(QStringLiteral("kept"));
    QVERIFY_THROWS_EXCEPTION(FormatError, readLbtt(work, statement));
    // The statement passed in held text before the call and must still hold it after the
    // exception, so the reader may not clear or fill it until the whole document has been
    // accepted.
    QCOMPARE(statement.GetAsText(), QStringLiteral("kept"));
}

void tst_LabelledFormat::statementKeptThroughTwoCycles_data()
{
    QTest::addColumn<int>("sample");
    // The number in each row selects a case of the switch in the test below; both lists have to
    // change together.
    QTest::addRow("text without a last line break") << 0;
    QTest::addRow("text ending with a line break") << 1;
    QTest::addRow("creator's four empty lines after the text") << 2;
    QTest::addRow("picture first and last") << 3;
    QTest::addRow("only a picture") << 4;
    QTest::addRow("marker texts inside") << 5;
    QTest::addRow("formatted runs ending in blanks") << 6;
    QTest::addRow("empty statement") << 7;
}

void tst_LabelledFormat::statementKeptThroughTwoCycles()
{
    QFETCH(int, sample);
    RichQuizDocument statement;
    switch (sample) {
    case 0: statement.AddText(QStringLiteral("Apa fierbe la 100 de grade.")); break;
    case 1:
        statement.AddText(QStringLiteral("Rândul unu"));
        statement.AddLineBreak();
        break;
    case 2:
        statement.AddText(QStringLiteral("Enunț scris deasupra"));
        for (int i = 0; i < 4; ++i)
            statement.AddLineBreak();
        break;
    case 3:
        statement.AddPicture(picture(Qt::red));
        statement.AddText(QStringLiteral("între poze"));
        statement.AddPicture(picture(Qt::green));
        break;
    case 4: statement.AddPicture(picture(Qt::blue)); break;
    // The saved text then holds "$$$$" and "&&&&" more than once, with one "&&&&" at the
    // statement's very end. Reading it back whole requires the first "$$$$" after the boxes and
    // the last "&&&&" to count as the markers.
    case 5: statement.AddMultiLineText(QStringLiteral("a $$$$ b\r\nc &&&& d &&&&")); break;
    case 6: {
        statement.AddText(QStringLiteral("normal "));
        // The run ends in two blanks and buildLbtt() adds a third before the end marker. Taking
        // off more than one on reading would shorten the statement at each cycle.
        statement.AddText(QStringLiteral("roșu  "), 0xFFFF0000);
        break;
    }
    case 7: break;
    }
    // Taken before the first cycle, because cycle() overwrites the statement with what it read
    // back.
    const QStringList original = shape(statement);
    const QString text = statement.GetAsText();
    LbttQuiz q;
    const QByteArray first = cycle(statement, &q);
    QCOMPARE(q.boxes, kTwoBoxes);
    QCOMPARE(statement.GetAsText(), text);
    QCOMPARE(shape(statement), original);
    const QByteArray second = cycle(statement);
    QCOMPARE(statement.GetAsText(), text);
    QCOMPARE(shape(statement), original);
    QCOMPARE(second, first); // a load and save writes the same file again
    QCOMPARE(cycle(statement), first);
}

void tst_LabelledFormat::fileCutShortIsRefused()
{
    RichQuizDocument work, read;
    work.AddMultiLineText(QStringLiteral("@1:50:60\r\n1:2:3:4:a;\r\n$$$$\r\nfără sfârșit"));
    // The exception is caught by hand because its message is compared too; QFAIL is reached when
    // readLbtt() accepts the text without an end marker.
    try {
        readLbtt(work, read);
        QFAIL("read");
    } catch (const FormatError &e) {
        QCOMPARE(e.message(), QStringLiteral("The file is not a labelled-text quiz: it is damaged or cut short."));
    }
    QVERIFY(read.isEmpty());
}

void tst_LabelledFormat::readsTheFileFromDisk()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("q.lbtt"));
    RichQuizDocument statement, work, read;
    statement.AddText(QStringLiteral("Disc"));
    buildLbtt(work, statement, 401, 300, kTwoBoxes);
    work.SaveToFile(path);
    QCOMPARE(readLbttFile(path, read).boxes, kTwoBoxes);
    QCOMPARE(read.GetAsText(), QStringLiteral("Disc"));
    // A file that is not there raises IoError and not FormatError, and the statement read before
    // stays in place.
    QVERIFY_THROWS_EXCEPTION(IoError, readLbttFile(dir.filePath(QStringLiteral("none.lbtt")), read));
    QCOMPARE(read.GetAsText(), QStringLiteral("Disc"));
}

// Documents and QImage work without a window system, so the guiless application is enough here.
QTEST_GUILESS_MAIN(tst_LabelledFormat)
#include "tst_labelledformat.moc"
