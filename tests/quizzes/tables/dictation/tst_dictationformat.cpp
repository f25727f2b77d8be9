// The dictation package (text file name, members, roles known by the members' names,
// whole writes) and the marking (normalisation, coloured runs of both sides, counts).
#include "quizzes/tables/dictation/dictationmarking.h"
#include "quizzes/tables/dictation/dictationformat.h"
#include "shared/archive/workfolder.h"

#include "shared/archive/packedarchive.h"
#include "shared/core/errors.h"
#include "tests/support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

using namespace zant;
using namespace zant::tables;

// Checks how a dictation is packed and how a typed text is marked against its reference. On the
// packing side, the text's name is derived from the first recording, the three files are written
// and unpacked, and the roles are found again from the names alone. On the marking side, both
// texts are normalised, compared by TDiff and turned into coloured runs for the student and the
// reference, with counts taken from the same comparison. The packing tests give each file its own
// content, so a mixed-up role shows in the bytes read back.
Q_DECLARE_METATYPE(std::vector<zant::tables::ColouredRun>)

namespace {

using Runs = std::vector<ColouredRun>;
// K is not the same as no colour: text before the first difference carries no colour at all, while
// unchanged text after a difference is set to black explicitly.
constexpr QRgb G = kDictChanged, R = kDictMissing, B = kDictExtra, K = kDictBlack;

// A run without a colour holds nullopt, which differs from a run set to black.
ColouredRun run(const QString &t) { return {t, std::nullopt}; }
ColouredRun run(const QString &t, QRgb c) { return {t, c}; }

// Turns runs into one line of text, so that a failed comparison prints both sides readably. A
// missing colour is written as "default" and a set one in hexadecimal, which keeps the two apart.
QString show(const Runs &runs)
{
    QStringList out;
    for (const auto &r : runs)
        out << (r.colour ? QString::number(*r.colour, 16) : QStringLiteral("default")) + QLatin1Char(':') + r.text;
    return out.join(QLatin1String(" | "));
}

} // namespace

class tst_DictationCore : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void textPath_data();
    void textPath();
    void writesThreeMembersAndReadsRoles();
    void rolesFollowTheTextsName_data();
    void rolesFollowTheTextsName();
    void fewerThanThreeFilesIsRefused();
    void missingRecordingWritesNothing();
    void failedWriteKeepsOldPackage();
    void normalises_data();
    void normalises();
    void marks_data();
    void marks();
    void markupCharactersStayText();
    void counts();
};

// The rule is to drop the first lower-case ".mp3" found anywhere in the path and then append
// ".rte". So "/a.mp3/x.mp3" loses the one in the folder name and becomes "/a/x.mp3.rte", while
// "/a/lectia.wav" has none to drop and only gains the ending.
void tst_DictationCore::textPath_data()
{
    QTest::addColumn<QString>("recording");
    QTest::addColumn<QString>("text");
    QTest::addRow("mp3") << "/a/lectia.mp3" << "/a/lectia.rte";
    QTest::addRow("upper case stays") << "/a/Lectia.MP3" << "/a/Lectia.MP3.rte";
    QTest::addRow("first lower-case one") << "/a/x.Mp3.mp3" << "/a/x.Mp3.rte";
    QTest::addRow("wav") << "/a/lectia.wav" << "/a/lectia.wav.rte";
    QTest::addRow("first occurrence") << "/a.mp3/x.mp3" << "/a/x.mp3.rte";
}

void tst_DictationCore::textPath()
{
    QFETCH(QString, recording);
    QFETCH(QString, text);
    QCOMPARE(dictationTextPath(recording), text);
}

void tst_DictationCore::writesThreeMembersAndReadsRoles()
{
    zant::test::Workspace ws;
    QDir().mkpath(ws.path(QStringLiteral("audio")));
    const QString a = ws.path(QStringLiteral("audio/lectia.mp3"));
    const QString b = ws.path(QStringLiteral("audio/lectia2.mp3"));
    zant::test::touch(a, "first");
    zant::test::touch(b, "second");
    // The text has to stand under the name derived from the first recording, because that name is
    // what later tells the two recordings apart.
    const QString t = dictationTextPath(a);
    zant::test::touch(t, "text");
    const QString pkg = ws.path(QStringLiteral("d.zdtl"));
    writeDictationPackage(a, b, t, pkg);
    QStringList listing;
    PackageFolder work;
    work.unpack(pkg, listing);
    const QString temp = work.unpacked();
    // Members are listed by name: the dot in "lectia.rte" sorts before the digit in "lectia2.mp3",
    // so the text comes between the recordings.
    QCOMPARE(listing, (QStringList{temp + "lectia.mp3", temp + "lectia.rte", temp + "lectia2.mp3"}));
    const DictationFiles f = dictationRoles(listing);
    QCOMPARE(zant::test::readBytes(f.firstRecording), QByteArray("first"));
    QCOMPARE(zant::test::readBytes(f.textFile), QByteArray("text"));
    QCOMPARE(zant::test::readBytes(f.secondRecording), QByteArray("second"));
    // A second package, once kept, takes the place of the window's work folder.
    work.keepUnpacked();
    zant::test::touch(temp + "stray.txt", "x");
    // Emptied first, so that the count of 3 below speaks of the second unpacking alone.
    listing.clear();
    work.unpack(pkg, listing);
    work.keepUnpacked();
    QCOMPARE(listing.size(), 3);
    // The stray file is absent from the final listing, so keeping a package replaces the former
    // content instead of adding to it.
    QCOMPARE(zant::test::listNames(work.path()), (QStringList{"lectia.mp3", "lectia.rte", "lectia2.mp3"}));
}

// Each member is known by what it is: the text by the name the writer gives it, the
// first recording as the one that name was made from, whatever the names' order.
void tst_DictationCore::rolesFollowTheTextsName_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    // "lectie_rar" sorts after "lectie_normal", so taking the first name in the list as the first
    // recording would swap the two.
    QTest::addRow("first sorts after second") << "lectie_rar.mp3" << "lectie_normal.mp3";
    QTest::addRow("first sorts before second") << "lectia.mp3" << "lectia2.mp3";
    QTest::addRow("one letter names") << "b.mp3" << "a.mp3";
    // The text is named "a.rte" here. The second recording would lead to "a.mp3.rte" instead, so
    // only "a.mp3" fits the text in the package.
    QTest::addRow("text sorts first") << "a.mp3" << "a.mp3.mp3";
    QTest::addRow("upper-case extension") << "Rar.MP3" << "Normal.mp3";
    QTest::addRow("a wave recording") << "z.wav" << "y.wav";
}

// The recordings lie in separate folders, and the package is read back knowing nothing but the
// member names. The content of each file then proves which role it was given.
void tst_DictationCore::rolesFollowTheTextsName()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    zant::test::Workspace ws;
    QDir().mkpath(ws.path(QStringLiteral("a")));
    QDir().mkpath(ws.path(QStringLiteral("b")));
    const QString firstPath = ws.path(QStringLiteral("a/") + first);
    const QString secondPath = ws.path(QStringLiteral("b/") + second);
    zant::test::touch(firstPath, "first");
    zant::test::touch(secondPath, "second");
    zant::test::touch(dictationTextPath(firstPath), "text");
    writeDictationPackage(firstPath, secondPath, dictationTextPath(firstPath), ws.path(QStringLiteral("p.zdtl")));
    QStringList listing;
    PackageFolder work;
    work.unpack(ws.path(QStringLiteral("p.zdtl")), listing);
    const DictationFiles f = dictationRoles(listing);
    QCOMPARE(zant::test::readBytes(f.firstRecording), QByteArray("first"));
    QCOMPARE(zant::test::readBytes(f.textFile), QByteArray("text"));
    QCOMPARE(zant::test::readBytes(f.secondRecording), QByteArray("second"));
}

// Covers both ends of the rule that a package has three members: the writer refuses two recordings
// of the same name, and the reader refuses a package with only two files.
void tst_DictationCore::fewerThanThreeFilesIsRefused()
{
    zant::test::Workspace ws;
    QDir().mkpath(ws.path(QStringLiteral("x")));
    QDir().mkpath(ws.path(QStringLiteral("y")));
    const QString a = ws.path(QStringLiteral("x/same.mp3"));
    const QString b = ws.path(QStringLiteral("y/same.mp3"));
    zant::test::touch(a, "1");
    zant::test::touch(b, "2");
    zant::test::touch(dictationTextPath(a), "t");
    // Two recordings of one name are not packed: the package would keep one.
    QString message;
    // If nothing is thrown, the message stays empty and the comparison after the block fails, so a
    // silent success is noticed too.
    try {
        writeDictationPackage(a, b, dictationTextPath(a), ws.path(QStringLiteral("p.zdtl")));
    } catch (const UserError &e) {
        message = e.message();
    }
    QCOMPARE(message, QStringLiteral("Fișierele %1 și %2 au același nume; pachetul păstrează un singur fișier cu "
                                     "un nume. Redenumiți unul dintre ele.")
                          .arg(a, b));
    QVERIFY(!QFile::exists(ws.path(QStringLiteral("p.zdtl"))));
    // A package made elsewhere with two files only is refused when it is read.
    CompressFiles({a, dictationTextPath(a)}, ws.path(QStringLiteral("p.zdtl")));
    QStringList listing;
    PackageFolder work;
    work.unpack(ws.path(QStringLiteral("p.zdtl")), listing);
    QCOMPARE(listing.size(), 2);
    try {
        dictationRoles(listing);
        // Without this line the test would pass when no exception is thrown.
        QFAIL("no error");
    } catch (const FormatError &e) {
        QCOMPARE(e.message(), QStringLiteral("Pachetul de dictare are 2 fișiere în loc de 3."));
    }
}

// Both a path to no file and an empty path raise a UserError, and the first case also shows that
// no package is left behind.
void tst_DictationCore::missingRecordingWritesNothing()
{
    zant::test::Workspace ws;
    const QString a = ws.path(QStringLiteral("a.mp3"));
    zant::test::touch(a, "1");
    zant::test::touch(dictationTextPath(a), "t");
    const QString pkg = ws.path(QStringLiteral("p.zdtl"));
    QVERIFY_THROWS_EXCEPTION(UserError, writeDictationPackage(a, ws.path(QStringLiteral("none.mp3")),
                                                               dictationTextPath(a), pkg));
    QVERIFY(!QFile::exists(pkg));
    QVERIFY_THROWS_EXCEPTION(UserError, writeDictationPackage(a, QString(), dictationTextPath(a), pkg));
}

// The three input files are all present and only the target folder does not exist, so the error is
// an IoError, unlike the UserError for a missing recording. No file appears at the target path.
void tst_DictationCore::failedWriteKeepsOldPackage()
{
    zant::test::Workspace ws;
    const QString a = ws.path(QStringLiteral("a.mp3"));
    const QString b = ws.path(QStringLiteral("b.mp3"));
    zant::test::touch(a, "1");
    zant::test::touch(b, "2");
    zant::test::touch(dictationTextPath(a), "t");
    QVERIFY_THROWS_EXCEPTION(IoError, writeDictationPackage(a, b, dictationTextPath(a),
                                                             ws.path(QStringLiteral("no/such/dir/p.zdtl"))));
    QVERIFY(!QFile::exists(ws.path(QStringLiteral("no/such/dir/p.zdtl"))));
}

// Each line ends in one space and runs of spaces shrink to one, so where the student breaks lines
// makes no difference. "Ana " and "  " join to "Ana" with several spaces and come out as "Ana ". A
// leading space and a tab are kept, and no lines at all give an empty text.
void tst_DictationCore::normalises_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("text");
    QTest::addRow("one line") << QStringList{"Ana are mere."} << "Ana are mere. ";
    QTest::addRow("line break is a space") << QStringList{"Ana are", "mere."} << "Ana are mere. ";
    QTest::addRow("double spaces") << QStringList{"Ana  are    mere."} << "Ana are mere. ";
    QTest::addRow("trailing spaces") << QStringList{"Ana ", "  "} << "Ana ";
    QTest::addRow("leading space stays") << QStringList{" Ana"} << " Ana ";
    QTest::addRow("tab stays") << QStringList{"a\tb"} << "a\tb ";
    QTest::addRow("nothing") << QStringList{} << "";
}

void tst_DictationCore::normalises()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, text);
    QCOMPARE(normaliseDictation(lines), text);
}

// The counts read matches/adds/deletes/modifies over the normalised texts, which include the
// closing space. "Ana are mere. " has 14 characters, so one changed letter gives 13/0/0/1. The run
// lists can be table columns because their type is registered as a metatype at the top.
void tst_DictationCore::marks_data()
{
    QTest::addColumn<QString>("reference");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<Runs>("student");
    QTest::addColumn<Runs>("referenceRuns");
    QTest::addColumn<QString>("counts");
    QTest::addRow("one changed letter")
        << "Ana are mere." << "Ana are pere."
        << Runs{run("Ana are "), run("p", G), run("ere. ", K)}
        << Runs{run("Ana are "), run("m", G), run("ere. ", K)} << "13/0/0/1";
    QTest::addRow("line break and double space are no error")
        << "Ana are mere." << "Ana\nare  mere." << Runs{run("Ana are mere. ")} << Runs{run("Ana are mere. ")}
        << "14/0/0/0";
    QTest::addRow("case counts") << "Ana" << "ana" << Runs{run("a", G), run("na ", K)}
                                 << Runs{run("A", G), run("na ", K)} << "3/0/0/1";
    // The four characters of " are" are missing from the typed text, so the student side shows
    // four stars in their place. Both sides keep the same length and can be read one above the
    // other.
    QTest::addRow("missing word") << "Ana are mere." << "Ana mere."
                                  << Runs{run("Ana"), run("****", R), run(" mere. ", K)}
                                  << Runs{run("Ana"), run(" are", R), run(" mere. ", K)} << "10/0/4/0";
    // With nothing typed the filler is spaces and not stars, one for each of the 4 characters of
    // "Ana ".
    QTest::addRow("nothing typed") << "Ana" << "" << Runs{run("    ", R)} << Runs{run("Ana ", R)} << "0/0/4/0";
    // An extra space would be invisible as coloured text, so it appears as a star on the student
    // side as well as in the gap on the reference side.
    QTest::addRow("space inside a word") << "mere" << "mer e"
                                         << Runs{run("mer"), run("*", B), run("e ", K)}
                                         << Runs{run("mer"), run("*", B), run("e ", K)} << "5/1/0/0";
    QTest::addRow("no reference") << "" << "ab" << Runs{run("ab ", B)} << Runs{run("   ", B)} << "0/3/0/0";
}

void tst_DictationCore::marks()
{
    QFETCH(QString, reference);
    QFETCH(QString, typed);
    QFETCH(Runs, student);
    QFETCH(Runs, referenceRuns);
    QFETCH(QString, counts);
    TDiff d;
    // An empty text is passed as an empty list, because splitting it would give one empty line,
    // and a line brings a closing space that would then be compared. Execute has to run first,
    // since the runs and the counts are both read from its result.
    QVERIFY(d.Execute(normaliseDictation(reference.isEmpty() ? QStringList() : reference.split('\n')),
                      normaliseDictation(typed.isEmpty() ? QStringList() : typed.split('\n'))));
    QCOMPARE(show(dictationRuns(d, DictationSide::Student)), show(student));
    QCOMPARE(show(dictationRuns(d, DictationSide::Reference)), show(referenceRuns));
    const TDiffStats s = d.DiffStats();
    QCOMPARE(QStringLiteral("%1/%2/%3/%4").arg(s.matches).arg(s.adds).arg(s.deletes).arg(s.modifies), counts);
}

void tst_DictationCore::markupCharactersStayText()
{
    // A "<" typed by the student is shown as typed; the colouring goes on after it.
    TDiff d;
    QVERIFY(d.Execute(normaliseDictation({"a b c d"}), normaliseDictation({"a <BC:FFAAAA>b x d"})));
    const Runs runs = dictationRuns(d, DictationSide::Student);
    QString all;
    for (const auto &r : runs)
        all += r.text;
    // The runs join back to exactly the typed text because nothing is missing and no lone space
    // was added, so no filler stands among them.
    QCOMPARE(all, QStringLiteral("a <BC:FFAAAA>b x d "));
    QCOMPARE(runs.back(), run(" d ", K));
}

// The four inputs all differ, so a value taken from the wrong field would show where values are
// compared. The total is 13, the matches alone, and not 19, the sum of all four.
void tst_DictationCore::counts()
{
    TDiffStats s;
    s.matches = 13;
    s.modifies = 1;
    s.deletes = 2;
    s.adds = 3;
    const auto lines = dictationCounts(s);
    // A wrong size ends the test here, before the entries are read by index.
    QCOMPARE(lines.size(), size_t(4));
    QCOMPARE(lines[0].label, QStringLiteral("Total caractere: "));
    QCOMPARE(lines[0].value, 13);
    QVERIFY(!lines[0].colour);
    // The spaces in front pad the three coloured labels to 14 characters each, so their colons
    // line up in a fixed-width font.
    QCOMPARE(lines[1].label, QStringLiteral("  Modificate: "));
    QCOMPARE(*lines[1].colour, kDictChanged);
    QCOMPARE(lines[2].label, QStringLiteral("       Omise: "));
    QCOMPARE(lines[2].value, 2);
    QCOMPARE(*lines[2].colour, kDictMissing);
    QCOMPARE(lines[3].label, QStringLiteral("Suplimentare: "));
    QCOMPARE(*lines[3].colour, kDictExtra);
}

// These tests create no widgets, so the application is started without a graphical interface.
QTEST_GUILESS_MAIN(tst_DictationCore)
#include "tst_dictationformat.moc"
