// The idea-order file: the document written in the Part's order and read back by parts.
#include "quizzes/text/ideaorder/ideaorderformat.h"
#include "shared/core/errors.h"
#include "shared/richdoc/richfragmentsdoc.h"

#include <QFile>
#include <QImage>
#include <QTest>

using namespace zant;
using namespace zant::ideaorder;

namespace {
// GetAsText leaves no trace of a picture, so the tests count pictures separately. The size and
// colour go into the bytes compared with the fixture: changing either means writing
// two_ideas_picture.oidx anew.
QImage picture()
{
    QImage img(5, 5, QImage::Format_RGB32);
    img.fill(Qt::green);
    return img;
}

int pictures(const RichQuizDocument &d)
{
    int n = 0;
    for (int i = 0; i < d.count(); ++i)
        n += d.element(i).kind() == ElementKind::Picture ? 1 : 0;
    return n;
}
} // namespace

// Part 0 is the statement and part k is idea k, counted from 1. Three tests share the fixture:
// what readsEveryPart and savingAgainDoesNotGrowTheIdeas expect is the content
// bytesMatchTheFixture builds, so they change together.
class tst_IdeaOrderFormat : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void layoutIsThePartsOrder();
    void bytesMatchTheFixture();
    void readsEveryPart();
    void savingAgainDoesNotGrowTheIdeas();
    void trailingLinesGoAtSavingPicturesStay();
    void oneIdea();
    void notAQuiz_data();
    void notAQuiz();
    void markerTextInsideAnIdeaCutsTheLaterPart();
};

void tst_IdeaOrderFormat::layoutIsThePartsOrder()
{
    RichQuizDocument st, a, b, work;
    st.AddText(QStringLiteral("Ordonați etapele"));
    st.AddLineBreak();
    a.AddText(QStringLiteral("Prima idee"));
    b.AddText(QStringLiteral("A doua idee"));
    b.AddPicture(picture());
    // Building also edits the documents it is given: the statement loses its trailing line break
    // and an idea gains one closing blank, which is why st and a are checked again below.
    buildOidx(work, st, {&a, &b});
    QCOMPARE(work.GetAsText(), QStringLiteral("2\r\n@E0\r\nOrdonați etapele\r\n&E0\r\n@E1\r\nPrima idee \r\n&E1"
                                              "\r\n@E2\r\nA doua idee \r\n&E2"));
    // The statement lost its trailing line break; the ideas their picture-free ends.
    QCOMPARE(st.GetAsText(), QStringLiteral("Ordonați etapele"));
    QCOMPARE(a.GetAsText(), QStringLiteral("Prima idee "));
}

void tst_IdeaOrderFormat::bytesMatchTheFixture()
{
    RichQuizDocument st, a, b, work;
    st.AddText(QStringLiteral("Enunț"));
    a.AddText(QStringLiteral("Unu"));
    a.AddPicture(picture());
    a.AddText(QStringLiteral("după poză"));
    b.AddText(QStringLiteral("Doi"));
    buildOidx(work, st, {&a, &b});
    const QString path = QStringLiteral(DATA_DIR "/two_ideas_picture.oidx");
    // With the variable set, the fixture is replaced by the present output before the comparison.
    // Run without it to compare with the stored bytes.
    if (qEnvironmentVariableIsSet("ZANT_WRITE_FIXTURES"))
        work.SaveToFile(path);
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(work.SaveToBytes(), f.readAll());
}

void tst_IdeaOrderFormat::readsEveryPart()
{
    RichQuizDocument work;
    work.LoadFromFile(QStringLiteral(DATA_DIR "/two_ideas_picture.oidx"));
    QCOMPARE(readCount(work), 2);
    RichQuizDocument part;
    readPart(work, 0, part);
    QCOMPARE(part.GetAsText(), QStringLiteral("Enunț"));
    // The same document takes one part after another: readPart replaces what it held, so the
    // statement's text does not run into idea 1.
    readPart(work, 1, part);
    QCOMPARE(part.GetAsText(), QStringLiteral("Unudupă poză "));
    QCOMPARE(pictures(part), 1);
    readPart(work, 2, part);
    QCOMPARE(part.GetAsText(), QStringLiteral("Doi "));
    // A part past the count has no markers in the file. It reads as empty and also clears the "Doi
    // " left from part 2.
    readPart(work, 3, part);
    QCOMPARE(part.GetAsText(), QString());
}

void tst_IdeaOrderFormat::savingAgainDoesNotGrowTheIdeas()
{
    RichQuizDocument work;
    work.LoadFromFile(QStringLiteral(DATA_DIR "/two_ideas_picture.oidx"));
    RichQuizDocument st, a, b, again;
    readPart(work, 0, st);
    readPart(work, 1, a);
    readPart(work, 2, b);
    // The ideas come back from the file with their closing blank. Building must notice it and add
    // no second one, or "Doi " would grow by a blank at each save.
    buildOidx(again, st, {&a, &b});
    QCOMPARE(again.GetAsText(), work.GetAsText());
    RichQuizDocument b2;
    readPart(again, 2, b2);
    QCOMPARE(b2.GetAsText(), QStringLiteral("Doi "));
}

void tst_IdeaOrderFormat::trailingLinesGoAtSavingPicturesStay()
{
    RichQuizDocument st, a, b, work;
    st.AddText(QStringLiteral("S"));
    st.AddLineBreak();
    st.AddLineBreak();
    a.AddText(QStringLiteral("idee"));
    a.AddLineBreak();
    a.AddPicture(picture());
    b.AddText(QStringLiteral("b"));
    b.AddLineBreak();
    // Trailing line breaks go first and the blank is added after: "b" with a line break becomes "b
    // ". In idea 1 the picture stands last, so the trimming stops there and the blank follows the
    // picture.
    buildOidx(work, st, {&a, &b});
    RichQuizDocument part;
    readPart(work, 0, part);
    QCOMPARE(part.GetAsText(), QStringLiteral("S"));
    // A picture that ends an idea is content: it stays, with the line before it.
    readPart(work, 1, part);
    QCOMPARE(part.GetAsText(), QStringLiteral("idee\r\n "));
    QCOMPARE(pictures(part), 1);
    readPart(work, 2, part);
    QCOMPARE(part.GetAsText(), QStringLiteral("b "));
}

void tst_IdeaOrderFormat::oneIdea()
{
    RichQuizDocument st, a, work;
    a.AddText(QStringLiteral("x"));
    buildOidx(work, st, {&a});
    QVERIFY(work.GetAsText().startsWith(QStringLiteral("1\r\n@E0")));
    QVERIFY(!work.GetAsText().contains(QStringLiteral("@E2")));
    QCOMPARE(readCount(work), 1);
}

void tst_IdeaOrderFormat::notAQuiz_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("empty");
    QTest::addRow("no text") << QString() << true;
    QTest::addRow("letter first") << "Enunț" << false;
}

void tst_IdeaOrderFormat::notAQuiz()
{
    QFETCH(QString, text);
    QFETCH(bool, empty);
    RichQuizDocument work;
    // The row without text stands for a document that holds only a picture: there is nothing to
    // read a count from, which is a FormatError. Text that is no number gives a ConvertError
    // instead.
    if (!text.isEmpty())
        work.AddText(text);
    else
        work.AddPicture(picture());
    if (empty)
        QVERIFY_THROWS_EXCEPTION(FormatError, readCount(work));
    else
        QVERIFY_THROWS_EXCEPTION(ConvertError, readCount(work));
}

void tst_IdeaOrderFormat::markerTextInsideAnIdeaCutsTheLaterPart()
{
    RichQuizDocument st, a, b, work, part;
    a.AddText(QStringLiteral("scrie &E2 aici"));
    b.AddText(QStringLiteral("b"));
    // Markers are found as plain text. Idea 1 still reads whole, since its own end marker &E1
    // comes after the typed "&E2"; only the search for part 2 is misled.
    buildOidx(work, st, {&a, &b});
    readPart(work, 1, part);
    QCOMPARE(part.GetAsText(), QStringLiteral("scrie &E2 aici "));
    readPart(work, 2, part); // its end is found inside idea 1: reversed, read empty
    QCOMPARE(part.GetAsText(), QString());
}

QTEST_GUILESS_MAIN(tst_IdeaOrderFormat)
#include "tst_ideaorderformat.moc"
