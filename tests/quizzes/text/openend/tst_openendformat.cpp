// The open-ended task's packages: names, member roles, the bytes written (checked by
// inflating them), round trips through the work folder and failures that keep what
// was there.
#include "quizzes/text/openend/openendformat.h"
#include "shared/archive/workfolder.h"
#include "shared/core/errors.h"
#include "shared/richdoc/richquizdocument.h"
#include "shared/rtf/rtf.h"
#include "tests/support/testsupport.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>
#include <QtEndian>

using namespace zant;
using namespace zant::openend;

namespace {

// Encodes a count or length as four bytes, lowest first, so 300 becomes 2C 01 00 00. It takes
// qint64 so that a QByteArray size can be passed directly; the cast keeps only the low 32 bits.
QByteArray le32(qint64 v)
{
    QByteArray b(4, '\0');
    qToLittleEndian(quint32(v), b.data());
    return b;
}

// Builds one archive entry by hand: name length, name, content length, content, then a single zero
// byte. An entry "test.rte" with 5 bytes of content therefore takes 4 + 8 + 4 + 5 + 1 = 22 bytes.
// Lengths count bytes, so names must already be in UTF-8.
QByteArray member(const QByteArray &name, const QByteArray &content)
{
    return le32(name.size()) + name + le32(content.size()) + content + QByteArray(1, '\0');
}

// The archive's zlib stream inflated, given the size it should have.
QByteArray inflatedAs(const QByteArray &stream, qsizetype expectedSize)
{
    // qUncompress expects the uncompressed size as four big-endian bytes before the zlib stream,
    // and the package does not store it that way, so it is put in front here. A stream that cannot
    // be inflated gives an empty array, which never equals the callers' expected bytes.
    QByteArray withSize(4, '\0');
    qToBigEndian(quint32(expectedSize), withSize.data());
    return qUncompress(withSize + stream);
}

// Fills a document with two lines of text. The fixed second line holds a non-ASCII letter, so each
// task built here also takes one through the RTF export.
void task(RichQuizDocument &doc, const QString &text)
{
    doc.AddText(text);
    doc.AddLineBreak();
    doc.AddText(QStringLiteral("Scrieți un eseu."));
}

} // namespace

// Qt Test pairs each slot with the _data slot of the same name and runs it once per row. Slots
// that write files build their own Workspace, so no test depends on what another left behind.
class tst_OpenEndPackage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void packagePath_data();
    void packagePath();
    void taskNames_data();
    void taskNames();
    void answerPath();
    void roles_data();
    void roles();
    void taskBytes_data();
    void taskBytes();
    void taskWithAudioGoneIsRefused();
    void answerBytes_data();
    void answerBytes();
    void taskRoundTrip();
    void keptUnpackingReplacesTheRecording();
    void damagedPackageKeepsTheDocument();
    void failedExportKeepsOldPackage();
    void missingFolderKeepsNothingHalfWritten();
};

void tst_OpenEndPackage::packagePath_data()
{
    // The column names and types must match the QFETCH lines of the test that reads them.
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("path");
    QTest::addRow("bare") << "/d/Eseu1" << "/d/Eseu1.oeqz";
    QTest::addRow("with extension") << "/d/Eseu1.oeqz" << "/d/Eseu1.oeqz";
    // The extension is matched case-sensitively, so ".OEQZ" does not count and a second extension
    // is added.
    QTest::addRow("upper case extension") << "/d/Eseu1.OEQZ" << "/d/Eseu1.OEQZ.oeqz";
    // Finding ".oeqz" anywhere in the path is enough to leave it unchanged, even when the path
    // ends in something else.
    QTest::addRow("extension inside") << "/d/a.oeqz.bak" << "/d/a.oeqz.bak";
}

void tst_OpenEndPackage::packagePath()
{
    QFETCH(QString, chosen);
    QFETCH(QString, path);
    QCOMPARE(taskPackagePath(chosen), path);
}

void tst_OpenEndPackage::taskNames_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("name"); // empty: refused
    QTest::addRow("ordinary") << "Eseu1.oeqz" << "Eseu1";
    QTest::addRow("diacritics") << "Sarcină ș.oeqz" << "Sarcină ș";
    // The last five characters are dropped without being compared to ".oeqz": "Eseu1.abcd" has
    // ten, which leaves "Eseu1".
    QTest::addRow("five characters less whatever they are") << "Eseu1.abcd" << "Eseu1";
    QTest::addRow("nothing left") << ".oeqz" << "";
    // Seven characters less five leave "..", which would mean the parent folder if used as a name,
    // so it is refused.
    QTest::addRow("dot dot") << "...oeqz" << "";
    QTest::addRow("short") << "ab" << "";
    QTest::addRow("folder part") << "../x.oeqz" << "";
    QTest::addRow("backslash") << "a\\b.oeqz" << "";
}

void tst_OpenEndPackage::taskNames()
{
    QFETCH(QString, file);
    QFETCH(QString, name);
    // An empty name in the row stands for a refusal, which must arrive as a UserError and not as
    // an empty result.
    if (name.isEmpty())
        QVERIFY_THROWS_EXCEPTION(UserError, taskName(file));
    else
        QCOMPARE(taskName(file), name);
}

// The folder may come with or without a trailing slash; the result has exactly one slash before
// the file name either way.
void tst_OpenEndPackage::answerPath()
{
    QCOMPARE(answerPackagePath("/w/DUVuzi/StudentDir/Ana", "Eseu1"), QStringLiteral("/w/DUVuzi/StudentDir/Ana/Eseu1.oeqs"));
    QCOMPARE(answerPackagePath("/w/RODave/TempP/", "Eseu1"), QStringLiteral("/w/RODave/TempP/Eseu1.oeqs"));
}

void tst_OpenEndPackage::roles_data()
{
    QTest::addColumn<QStringList>("listing");
    QTest::addColumn<QString>("audio");
    QTest::addColumn<QString>("text");
    QTest::addRow("audio and text") << QStringList{"/w/Temp/lectie.mp3", "/w/Temp/test.rte"} << "/w/Temp/lectie.mp3"
                                    << "/w/Temp/test.rte";
    QTest::addRow("text only") << QStringList{"/w/Temp/temp.rte"} << "" << "/w/Temp/temp.rte";
    QTest::addRow("wav is not audio") << QStringList{"/w/Temp/voce.wav", "/w/Temp/test.rte"} << "" << "/w/Temp/test.rte";
    QTest::addRow("upper case MP3 is not audio") << QStringList{"/w/Temp/VOCE.MP3", "/w/Temp/test.rte"} << ""
                                                 << "/w/Temp/test.rte";
    // The role depends on ".mp3" occurring in the file name, not on the name ending with it.
    QTest::addRow(".mp3 inside the name") << QStringList{"/w/Temp/a.mp3.ogg"} << "/w/Temp/a.mp3.ogg" << "";
    QTest::addRow("later match wins") << QStringList{"/w/Temp/a.mp3", "/w/Temp/b.mp3", "/w/Temp/x.rte", "/w/Temp/y.rte"}
                                      << "/w/Temp/b.mp3" << "/w/Temp/y.rte";
    // Matching the whole path would make poza.png both audio and text here, because its folder
    // name contains both extensions.
    QTest::addRow("folder names are not looked at")
        << QStringList{"/w/lectii.mp3.rte/Temp/poza.png", "/w/lectii.mp3.rte/Temp/test.rte"} << ""
        << "/w/lectii.mp3.rte/Temp/test.rte";
    QTest::addRow("empty") << QStringList{} << "" << "";
}

void tst_OpenEndPackage::roles()
{
    QFETCH(QStringList, listing);
    QFETCH(QString, audio);
    QFETCH(QString, text);
    const PackageMembers m = classifyMembers(listing);
    QCOMPARE(m.audio, audio);
    QCOMPARE(m.text, text);
}

void tst_OpenEndPackage::taskBytes_data()
{
    QTest::addColumn<QString>("audio"); // relative to the workspace; empty: none attached
    QTest::addColumn<bool>("packed");
    QTest::addRow("with audio") << "sunet/lectie.mp3" << true;
    // Packing accepts the attached file whatever its extension, whereas classifyMembers does not
    // give a .wav member the audio role.
    QTest::addRow("wav audio is packed too") << "sunet/lectie.wav" << true;
    QTest::addRow("no audio") << "" << false;
}

// A task whose audio is gone (or cannot be read) is not written without it: the save
// says so and the package stays as it was.
void tst_OpenEndPackage::taskWithAudioGoneIsRefused()
{
    test::Workspace ws;
    test::touch(ws.path("Eseu1.oeqz"), "old package");
    RichQuizDocument doc;
    task(doc, QStringLiteral("Sarcina"));
    // Starts empty so that a save which throws nothing fails the comparison below. The exception
    // is caught by hand because its exact text, path included, is checked.
    QString message;
    try {
        writeTaskPackage(doc, ws.path("sunet/sters.mp3"), ws.path("Eseu1.oeqz"));
    } catch (const IoError &e) {
        message = e.message();
    }
    QCOMPARE(message, QStringLiteral("Înregistrarea testului nu poate fi citită (%1), așa că testul nu a fost "
                                     "salvat. Alegeți din nou înregistrarea.")
                          .arg(ws.path("sunet/sters.mp3")));
    QCOMPARE(test::readBytes(ws.path("Eseu1.oeqz")), QByteArray("old package"));
}

void tst_OpenEndPackage::taskBytes()
{
    QFETCH(QString, audio);
    QFETCH(bool, packed);
    test::Workspace ws;
    QDir().mkpath(ws.path("sunet"));
    const QByteArray sound("ID3 voce profesor");
    QString audioPath;
    if (!audio.isEmpty()) {
        audioPath = ws.path(audio);
        if (packed)
            test::touch(audioPath, sound);
    }
    RichQuizDocument doc;
    task(doc, QStringLiteral("Țara mea — ăâîșț"));
    const QString package = ws.path("Eseu1.oeqz");
    const QStringList list = writeTaskPackage(doc, audioPath, package);

    const QByteArray rtf = toRtf(doc);
    // Saving leaves the exported text as test.rte in the workspace, and the same bytes go into the
    // package.
    QCOMPARE(test::readBytes(ws.path("test.rte")), rtf);
    QByteArray expected;
    if (packed) {
        QCOMPARE(list, (QStringList{audioPath, taskTextFile()}));
        // The audio comes before the text, and its entry carries only the file name, without the
        // "sunet/" folder. The leading 2 is the number of entries.
        expected = le32(2) + member(QFileInfo(audio).fileName().toUtf8(), sound) + member("test.rte", rtf);
    } else {
        QCOMPARE(list, QStringList{taskTextFile()});
        expected = le32(1) + member("test.rte", rtf);
    }
    QCOMPARE(inflatedAs(test::readBytes(package), expected.size()), expected);
}

void tst_OpenEndPackage::answerBytes_data()
{
    QTest::addColumn<bool>("recorded");
    QTest::addRow("text and recording") << true;
    QTest::addRow("text only") << false;
}

void tst_OpenEndPackage::answerBytes()
{
    QFETCH(bool, recorded);
    test::Workspace ws;
    PackageFolder work;
    const QString dir = work.path();
    const QByteArray voice("RIFF student");
    // The recording is not passed to writeAnswerPackage; it is packed when the file named by
    // recordingFile exists in the work folder. Without it the package holds the text alone.
    if (recorded)
        test::touch(recordingFile(dir), voice);
    RichQuizDocument doc;
    doc.AddText(QStringLiteral("Răspunsul meu: ființă."));
    const QString package = ws.path("Eseu1.oeqs");
    const QStringList list = writeAnswerPackage(doc, dir, package);
    const QByteArray rtf = toRtf(doc);
    // The work folder path already ends with a separator, so file names are appended to it
    // directly.
    QCOMPARE(test::readBytes(dir + "temp.rte"), rtf);
    // The recording is stored as temp.mp3 with its bytes unchanged, whatever format they are in.
    const QByteArray expected = recorded ? le32(2) + member("temp.mp3", voice) + member("temp.rte", rtf)
                                         : le32(1) + member("temp.rte", rtf);
    QCOMPARE(list.size(), recorded ? 2 : 1);
    QCOMPARE(inflatedAs(test::readBytes(package), expected.size()), expected);
}

void tst_OpenEndPackage::taskRoundTrip()
{
    test::Workspace ws;
    QDir().mkpath(ws.path("sunet"));
    test::touch(ws.path("sunet/lectie.mp3"), "sound bytes");
    RichQuizDocument doc;
    task(doc, QStringLiteral("Descrieți iarna în Brașov"));
    QImage pic(8, 6, QImage::Format_RGB32);
    pic.fill(Qt::red);
    doc.AddPicture(pic);
    writeTaskPackage(doc, ws.path("sunet/lectie.mp3"), ws.path("t.oeqz"));

    // The entry put in beforehand shows that unpackPackage appends to the listing and does not
    // replace it.
    QStringList listing{QStringLiteral("kept")};
    PackageFolder work;
    const PackageMembers m = unpackPackage(ws.path("t.oeqz"), work, listing);
    QCOMPARE(listing, (QStringList{"kept", work.unpacked() + "lectie.mp3", work.unpacked() + "test.rte"}));
    QCOMPARE(m.audio, work.unpacked() + "lectie.mp3");
    QCOMPARE(test::readBytes(m.audio), QByteArray("sound bytes"));
    RichQuizDocument back;
    // Text present before the call must survive, since appendTextMember adds to the end of the
    // document.
    back.AddText(QStringLiteral("Deja: "));
    QVERIFY(appendTextMember(m, back));
    QCOMPARE(back.GetAsText(), QStringLiteral("Deja: ") + doc.GetAsText());
    // Pictures are counted separately, to show that the image came through the RTF as a picture
    // element and exactly once.
    int pictures = 0;
    for (int i = 0; i < back.count(); ++i)
        pictures += back.element(i).kind() == ElementKind::Picture ? 1 : 0;
    QCOMPARE(pictures, 1);
}

void tst_OpenEndPackage::keptUnpackingReplacesTheRecording()
{
    test::Workspace ws;
    RichQuizDocument doc;
    task(doc, QStringLiteral("Sarcina"));
    writeTaskPackage(doc, QString(), ws.path("t.oeqz"));
    PackageFolder work;
    const QString dir = work.path();
    test::touch(recordingFile(dir), "unsaved voice");
    QStringList listing;
    // Unpacking goes to a place apart from the current work folder, so the recording there is
    // untouched until keepUnpacked() is called.
    const PackageMembers m = unpackPackage(ws.path("t.oeqz"), work, listing);
    QVERIFY(m.audio.isEmpty());
    // Until the window keeps what it unpacked its recording stays.
    QCOMPARE(test::readBytes(recordingFile(dir)), QByteArray("unsaved voice"));
    work.keepUnpacked();
    QVERIFY(!QFileInfo::exists(recordingFile(dir)));
    // The answer saved now holds only its text.
    RichQuizDocument answer;
    answer.AddText(QStringLiteral("text"));
    // The path is asked for again after keepUnpacked() and the earlier one is not reused, so the
    // answer is written to the folder that is now current.
    const QString kept = work.path();
    QCOMPARE(writeAnswerPackage(answer, kept, ws.path("a.oeqs")), QStringList{answerTextFile(kept)});
}

void tst_OpenEndPackage::damagedPackageKeepsTheDocument()
{
    test::Workspace ws;
    QDir().mkpath(ws.path("sunet"));
    test::touch(ws.path("sunet/lectie.mp3"), QByteArray(20000, 'a'));
    RichQuizDocument doc;
    task(doc, QStringLiteral("Sarcina"));
    writeTaskPackage(doc, ws.path("sunet/lectie.mp3"), ws.path("t.oeqz"));
    QByteArray bytes = test::readBytes(ws.path("t.oeqz"));
    // A zlib stream ends with a four-byte checksum, so cutting eight bytes removes it and the last
    // four bytes of compressed data. Most of the content is still there, which tests that a
    // partial result is not handed over.
    bytes.chop(8);
    test::touch(ws.path("cut.oeqz"), bytes);
    QStringList listing;
    PackageMembers m;
    PackageFolder work;
    // The exception comes before the assignment, so m keeps its default empty members.
    QVERIFY_THROWS_EXCEPTION(AppError, m = unpackPackage(ws.path("cut.oeqz"), work, listing));
    QVERIFY(m.text.isEmpty());
    // A damaged package is extracted all or nothing.
    QVERIFY(listing.isEmpty());
    QVERIFY(work.unpacked().isEmpty());
    QVERIFY_THROWS_EXCEPTION(IoError, unpackPackage(ws.path("none.oeqz"), work, listing));
}

void tst_OpenEndPackage::failedExportKeepsOldPackage()
{
    test::Workspace ws;
    test::touch(ws.path("t.oeqz"), "old package");
    QDir().mkpath(ws.path("test.rte")); // the text cannot be exported
    RichQuizDocument doc;
    task(doc, QStringLiteral("Sarcina"));
    // The old package must survive an export that fails, so it may not be emptied or replaced
    // before the text has been written.
    QVERIFY_THROWS_EXCEPTION(IoError, writeTaskPackage(doc, QString(), ws.path("t.oeqz")));
    QCOMPARE(test::readBytes(ws.path("t.oeqz")), QByteArray("old package"));
}

void tst_OpenEndPackage::missingFolderKeepsNothingHalfWritten()
{
    test::Workspace ws;
    RichQuizDocument doc;
    doc.AddText(QStringLiteral("r"));
    // None of these folders is created, and saving must not create them: the call reports an
    // IoError. The text itself goes to the work folder, which does exist.
    const QString package = ws.path("DUVuzi/StudentDir/Nimeni/Eseu1.oeqs");
    PackageFolder work;
    QVERIFY_THROWS_EXCEPTION(IoError, writeAnswerPackage(doc, work.path(), package));
    QVERIFY(!QFileInfo::exists(package));
}

// No GUI application is started. That is enough for the QImage used above, which, unlike QPixmap,
// does not need one.
QTEST_GUILESS_MAIN(tst_OpenEndPackage)
#include "tst_openendformat.moc"
