// Every quiz reader that can tell a file's end refuses the program's own samples cut at
// any of several places with the kind's message, reads the whole samples, and answers
// random bytes with the kind's message too (never the stream reader's own words).
#include "cutsamples.h"

#include "quizzes/choice/assoc/assocformat.h"
#include "quizzes/choice/multichoice/multichoiceformat.h"
#include "quizzes/choice/tick/tickformat.h"
#include "quizzes/generated/pbi/pbiformat.h"
#include "quizzes/generated/rebusd/rebusdformat.h"
#include "quizzes/tables/schoolcrossword/schoolcrosswordformat.h"
#include "quizzes/tables/staticcrossword/staticcrosswordformat.h"
#include "quizzes/tables/table/tableformat.h"
#include "quizzes/text/columnsort/columnsortformat.h"
#include "quizzes/text/common/loadchecked.h"
#include "quizzes/text/ideaorder/ideaorderformat.h"
#include "quizzes/text/labelled/labelledformat.h"
#include "quizzes/text/truefalse/truefalseformat.h"
#include "shared/core/errors.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

using namespace zant;

namespace {

// The reader the kind's windows load a file with.
void readAs(const QString &ext, const QString &path)
{
    RichQuizDocument work, statement;
    if (ext == QLatin1String(".asfx"))
        textquiz::loadChecked(work, path, truefalse::damagedFileMessage(), truefalse::readCount);
    else if (ext == QLatin1String(".oidx"))
        textquiz::loadChecked(work, path, ideaorder::damagedFileMessage(), ideaorder::readCount);
    else if (ext == QLatin1String(".sccx"))
        textquiz::loadChecked(work, path, columnsort::damagedFileMessage(), columnsort::readCount);
    else if (ext == QLatin1String(".lbtt"))
        labelled::readLbttFile(path, statement);
    else if (ext == QLatin1String(".rbsc"))
        schoolcrossword::readSchoolCrosswordFile(path);
    else if (ext == QLatin1String(".crws"))
        staticcrossword::readStaticCrosswordFile(path, staticcrossword::StatementRange::Creator);
    else if (ext == QLatin1String(".rbdn"))
        rebusd::readRebusDFile(path, rebusd::StatementRange::Creator);
    else if (ext == QLatin1String(".ctbl"))
        tables::readTableFile(path, statement);
    else if (ext == QLatin1String(".pbif"))
        pbi::readPbifFile(path);
    else if (ext == QLatin1String(".arcx"))
        choice::loadArcx(path);
    else if (ext == QLatin1String(".ascv"))
        choice::loadAscv(path);
    else if (ext == QLatin1String(".brsc"))
        choice::loadTick(path, choice::TickKind::TickAll);
    else if (ext == QLatin1String(".b1rc"))
        choice::loadTick(path, choice::TickKind::TickOne);
    else if (ext == QLatin1String(".itrs"))
        choice::loadTick(path, choice::TickKind::OddOneOut);
    else
        QFAIL("no reader for the kind");
}

// The reader's message for the bytes, or "" when they are read.
QString refusal(const QString &ext, const QByteArray &bytes)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("quiz") + ext);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        return QStringLiteral("(not written)");
    f.close();
    try {
        readAs(ext, path);
    } catch (const AppError &e) {
        return e.message();
    }
    return QString();
}

} // namespace

class tst_CutShortReaders : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cutFileIsRefused_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<qsizetype>("cut");
        QTest::addColumn<bool>("betweenRecords");
        for (int k = 0; k < int(test::cutKinds().size()); ++k) {
            const test::CutKind &kind = test::cutKinds()[size_t(k)];
            for (const test::Cut &c : test::cutPoints(test::sampleBytes(kind.sample)))
                QTest::addRow("%s, %s", kind.ext, qPrintable(c.name)) << k << c.at << c.betweenRecords;
        }
    }
    void cutFileIsRefused()
    {
        QFETCH(int, kind);
        QFETCH(qsizetype, cut);
        QFETCH(bool, betweenRecords);
        const test::CutKind &k = test::cutKinds()[size_t(kind)];
        const QByteArray whole = test::sampleBytes(k.sample);
        QVERIFY(!whole.isEmpty());
        QVERIFY(cut > 0 && cut < whole.size());
        const QString message = refusal(QLatin1String(k.ext), whole.left(cut));
        // A cut inside a record is the damage itself; one between records leaves a file
        // without its later markers, which the kind's message may name.
        if (betweenRecords)
            QVERIFY2(message.startsWith(test::kindPrefix(k.message)), qPrintable(message));
        else
            QCOMPARE(message, k.message);
    }

    void wholeSampleIsRead_data()
    {
        QTest::addColumn<int>("kind");
        for (int k = 0; k < int(test::cutKinds().size()); ++k)
            QTest::addRow("%s", test::cutKinds()[size_t(k)].ext) << k;
    }
    void wholeSampleIsRead()
    {
        QFETCH(int, kind);
        const test::CutKind &k = test::cutKinds()[size_t(kind)];
        QCOMPARE(refusal(QLatin1String(k.ext), test::sampleBytes(k.sample)), QString());
    }

    // Random bytes are not a rich document: the kind's own message, in the kind's words.
    void randomBytesGetTheKindsMessage_data() { wholeSampleIsRead_data(); }
    void randomBytesGetTheKindsMessage()
    {
        QFETCH(int, kind);
        const test::CutKind &k = test::cutKinds()[size_t(kind)];
        QCOMPARE(refusal(QLatin1String(k.ext), test::randomBytes()), k.message);
    }
};

QTEST_GUILESS_MAIN(tst_CutShortReaders)
#include "tst_cutshortreaders.moc"
