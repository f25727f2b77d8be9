// The packed file archive: the byte layout of what is written (checked by
// inflating it), archives built here by hand, and damaged archives that must fail
// without writing anything outside the destination folder.
#include "shared/archive/packedarchive.h"
#include "shared/core/errors.h"
#include "shared/core/settings.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <zlib.h>

using namespace zant;

namespace {

QByteArray le32(qint64 v)
{
    const auto u = quint32(v);
    QByteArray b(4, '\0');
    for (int i = 0; i < 4; ++i)
        b[i] = char((u >> (8 * i)) & 0xFF);
    return b;
}

QByteArray member(const QByteArray &name, const QByteArray &content, bool separator = true)
{
    return le32(name.size()) + name + le32(content.size()) + content + (separator ? QByteArray(1, '\0') : QByteArray());
}

QByteArray deflated(const QByteArray &payload)
{
    uLongf len = compressBound(uLong(payload.size()));
    QByteArray out(qsizetype(len), '\0');
    if (compress2(reinterpret_cast<Bytef *>(out.data()), &len, reinterpret_cast<const Bytef *>(payload.constData()),
                  uLong(payload.size()), 9) != Z_OK)
        qFatal("compress2 failed");
    out.resize(qsizetype(len));
    return out;
}

QByteArray inflated(const QByteArray &stream)
{
    z_stream z{};
    inflateInit(&z);
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(stream.constData()));
    z.avail_in = uInt(stream.size());
    QByteArray out;
    char buf[4096];
    int rc = Z_OK;
    while (rc == Z_OK) {
        z.next_out = reinterpret_cast<Bytef *>(buf);
        z.avail_out = sizeof buf;
        rc = inflate(&z, Z_NO_FLUSH);
        out.append(buf, qsizetype(sizeof buf - z.avail_out));
    }
    inflateEnd(&z);
    if (rc != Z_STREAM_END)
        qFatal("not a whole zlib stream");
    return out;
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

QStringList allUnder(const QString &dir)
{
    QStringList out;
    QDir d(dir);
    for (const QFileInfo &fi : d.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name)) {
        out << fi.fileName();
        if (fi.isDir() && !fi.isSymLink())
            for (const QString &s : allUnder(fi.filePath()))
                out << fi.fileName() + "/" + s;
    }
    out.sort();
    return out;
}

} // namespace

class tst_PackedArchive : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void layoutMatchesInflatedBytes();
    void emptyListWritesFourZeroBytes();
    void roundTripKeepsNamesOrderAndContent();
    void largeFileStreamsThroughBlocks();
    void mostCompressibleContentPassesSizeChecks();
    void handBuiltNames_data();
    void handBuiltNames();
    void failedExtractionLeavesFolderAsItWas_data();
    void failedExtractionLeavesFolderAsItWas();
    void twoFilesOfOneNameAreNotPacked_data();
    void twoFilesOfOneNameAreNotPacked();
    void twoMembersOfOneNameAreRefused_data();
    void twoMembersOfOneNameAreRefused();
    void missingArchiveRaises();
    void failedSaveKeepsOldArchive();
    void extractionReplacesLinkNotItsTarget();
    void listingGivesSortedFullPaths();
    void bombRefusedBeforeWriting_data();
    void bombRefusedBeforeWriting();

private:
    QTemporaryDir *m_dir = nullptr;
    QString m_root;
    QString m_out;
};

void tst_PackedArchive::init()
{
    m_dir = new QTemporaryDir;
    QVERIFY(m_dir->isValid());
    m_root = m_dir->path() + "/";
    m_out = m_root + "out/";
    QVERIFY(QDir().mkpath(m_out));
    QVERIFY(QDir().mkpath(m_root + "src"));
}

void tst_PackedArchive::cleanup()
{
    programSettings().remove(QStringLiteral("limits"));
    delete m_dir;
    m_dir = nullptr;
}

void tst_PackedArchive::layoutMatchesInflatedBytes()
{
    writeFile(m_root + "src/a.txt", "abc");
    writeFile(m_root + "src/gol.bin", "");
    writeFile(m_root + "src/ășț.txt", QByteArray("\x01\x00\x02", 3));
    const QString archive = m_root + "q.oeqz";
    CompressFiles({m_root + "src/a.txt", m_root + "src/gol.bin", m_root + "src/ășț.txt"}, archive);

    const QByteArray bytes = readFile(archive);
    // RFC 1950 header of a level-9 stream with a 32 KiB window.
    QCOMPARE(quint8(bytes[0]), quint8(0x78));
    QCOMPARE(quint8(bytes[1]), quint8(0xDA));
    const QByteArray expected = le32(3) + member("a.txt", "abc") + member("gol.bin", "")
                                + member(QString("ășț.txt").toUtf8(), QByteArray("\x01\x00\x02", 3));
    QCOMPARE(inflated(bytes), expected);
}

void tst_PackedArchive::emptyListWritesFourZeroBytes()
{
    const QString archive = m_root + "empty.gim";
    CompressFiles({}, archive);
    QCOMPARE(inflated(readFile(archive)), QByteArray(4, '\0'));
    Descomprimir(archive, m_out);
    QVERIFY(allUnder(m_out).isEmpty());
}

void tst_PackedArchive::roundTripKeepsNamesOrderAndContent()
{
    QVERIFY(QDir().mkpath(m_root + "src/other"));
    writeFile(m_root + "src/dictare.rtf", "first");
    writeFile(m_root + "src/înregistrare ță.wav", QByteArray(70000, 'w'));
    writeFile(m_root + "src/other/gol", "");
    const QString archive = m_root + "d.zdtl";
    ComprimFiles({m_root + "src/dictare.rtf", m_root + "src/înregistrare ță.wav", m_root + "src/other/gol"}, archive);

    QStringList names{"kept"};
    Decomprim(archive, m_out, names);
    QCOMPARE(names, QStringList({"kept", "dictare.rtf", "înregistrare ță.wav", "gol"}));
    QCOMPARE(readFile(m_out + "dictare.rtf"), QByteArray("first"));
    QCOMPARE(readFile(m_out + "înregistrare ță.wav"), QByteArray(70000, 'w'));
    QVERIFY(QFileInfo(m_out + "gol").isFile());
    QCOMPARE(QFileInfo(m_out + "gol").size(), 0);
    QCOMPARE(allUnder(m_out), QStringList({"dictare.rtf", "gol", "înregistrare ță.wav"}));
}

void tst_PackedArchive::largeFileStreamsThroughBlocks()
{
    // Larger than one copy block, with content that does not repeat in step with it.
    QByteArray big(3 * 1024 * 1024 + 17, '\0');
    quint32 x = 12345;
    for (char &c : big) {
        x = x * 1103515245u + 12345u;
        c = char(x >> 24);
    }
    writeFile(m_root + "src/big.bin", big);
    QBuffer buf;
    buf.open(QIODevice::WriteOnly);
    writePackedArchive(buf, {m_root + "src/big.bin"});
    buf.close();
    buf.open(QIODevice::ReadOnly);
    readPackedArchive(buf, m_out);
    QCOMPARE(readFile(m_out + "big.bin"), big);
}

void tst_PackedArchive::mostCompressibleContentPassesSizeChecks()
{
    // Zeros compress about a thousandfold, close to deflate's limit: the size
    // checks against what the stream can still hold must not refuse them (below
    // 16 MiB in all, where the ratio bound does not yet count).
    const QByteArray zeros(15 * 1024 * 1024, '\0');
    writeFile(m_root + "src/zeros.bin", zeros);
    writeFile(m_root + "src/tail.txt", "t");
    CompressFiles({m_root + "src/zeros.bin", m_root + "src/tail.txt"}, m_root + "z.gim");
    QVERIFY(QFileInfo(m_root + "z.gim").size() < zeros.size() / 900);
    Descomprimir(m_root + "z.gim", m_out);
    QCOMPARE(readFile(m_out + "zeros.bin"), zeros);
    QCOMPARE(readFile(m_out + "tail.txt"), QByteArray("t"));
}

void tst_PackedArchive::handBuiltNames_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QString>("extracted");
    QTest::addRow("plain") << QByteArray("poza1.png") << "poza1.png";
    QTest::addRow("folder part") << QByteArray("sub/poza.png") << "poza.png";
    QTest::addRow("parent folder") << QByteArray("../evil") << "evil";
    QTest::addRow("windows path with parent") << QByteArray("C:\\x\\..\\y") << "y";
    QTest::addRow("backslash parents") << QByteArray("..\\..\\z.txt") << "z.txt";
    QTest::addRow("absolute") << QByteArray("/etc/passwd") << "passwd";
    QTest::addRow("romanian") << QString("ăîșț.txt").toUtf8() << "ăîșț.txt";
}

void tst_PackedArchive::handBuiltNames()
{
    QFETCH(QByteArray, stored);
    QFETCH(QString, extracted);
    // The last member has no separator: the end of the stream stands for it.
    const QByteArray payload = le32(2) + member("first.txt", "1") + member(stored, "payload", false);
    writeFile(m_root + "hand.oeqz", deflated(payload));
    QStringList names;
    Decomprim(m_root + "hand.oeqz", m_out, names);
    QCOMPARE(names, QStringList({"first.txt", extracted}));
    QCOMPARE(readFile(m_out + extracted), QByteArray("payload"));
    QStringList expected{"hand.oeqz", "out", "src", "out/" + extracted, "out/first.txt"};
    expected.sort();
    QCOMPARE(allUnder(m_root), expected);
}

void tst_PackedArchive::failedExtractionLeavesFolderAsItWas_data()
{
    QTest::addColumn<QByteArray>("stream");
    QTest::addColumn<bool>("folderInTheWay"); // a folder "b.txt" in the destination

    const QByteArray good = le32(2) + member("ok.txt", "fine") + member("b.txt", QByteArray(5000, 'b'));
    const QByteArray goodStream = deflated(good);
    QTest::addRow("truncated stream") << goodStream.left(goodStream.size() / 2) << false;
    QTest::addRow("cut inside the last content") << deflated(good.left(good.size() - 100)) << false;
    QTest::addRow("stream cut in the last member") << goodStream.left(goodStream.size() - 8) << false;
    QByteArray flipped = goodStream;
    for (qsizetype i = 6; i < 12; ++i)
        flipped[i] = char(flipped[i] ^ 0x5A);
    QTest::addRow("corrupted data") << flipped << false;
    QByteArray lateDamage = deflated(le32(2) + member("ok.txt", "fine") + member("b.txt", "bbbbbbbbbbbbbbbbbbbb"));
    lateDamage[lateDamage.size() / 2] = char(lateDamage[lateDamage.size() / 2] ^ 0x55);
    lateDamage[lateDamage.size() / 2 + 1] = char(lateDamage[lateDamage.size() / 2 + 1] ^ 0x55);
    QTest::addRow("damaged data in the second member") << lateDamage << false;
    QTest::addRow("not zlib") << QByteArray("PK\x03\x04 this is no zlib stream at all") << false;
    QTest::addRow("empty file") << QByteArray() << false;
    QTest::addRow("size larger than content")
        << deflated(le32(1) + le32(1) + "a" + le32(100) + QByteArray(10, 'x')) << false;
    QTest::addRow("size beyond what the stream can hold")
        << deflated(le32(1) + le32(1) + "a" + le32(0x7FFFFFFF) + QByteArray(10, 'x')) << false;
    QTest::addRow("negative size") << deflated(le32(1) + le32(1) + "a" + le32(-5)) << false;
    QTest::addRow("huge name length") << deflated(le32(1) + le32(1000000000) + "abc") << false;
    QTest::addRow("negative name length") << deflated(le32(1) + le32(-1) + "abc") << false;
    QTest::addRow("empty name") << deflated(le32(1) + member("", "x")) << false;
    QTest::addRow("dot dot name") << deflated(le32(1) + member("..", "x")) << false;
    QTest::addRow("dot name") << deflated(le32(1) + member(".", "x")) << false;
    QTest::addRow("name ending in a folder delimiter") << deflated(le32(1) + member("sub\\", "x")) << false;
    QTest::addRow("parent after delimiter") << deflated(le32(1) + member("x/..", "x")) << false;
    QTest::addRow("nul in name") << deflated(le32(1) + member(QByteArray("a\0b", 3), "x")) << false;
    QTest::addRow("impossible count") << deflated(le32(0x7FFFFFFF) + member("a", "x")) << false;
    QTest::addRow("more members announced") << deflated(le32(3) + member("ok.txt", "fine")) << false;
    QTest::addRow("second member refused") << deflated(le32(2) + member("ok.txt", "fine") + member("../", "x")) << false;
    QTest::addRow("second member cut short")
        << deflated(le32(2) + member("ok.txt", "fine") + le32(5) + "b.txt" + le32(50) + "short") << false;
    // A member whose size says fewer bytes than it holds: the rest is taken for
    // the separator and what follows.
    QTest::addRow("first member holds more than its size")
        << deflated(le32(2) + le32(6) + "ok.txt" + le32(2) + "fine" + QByteArray(1, '\0') + member("b.txt", "b"))
        << false;
    QTest::addRow("last member holds more than its size")
        << deflated(le32(2) + member("ok.txt", "fine") + le32(5) + "b.txt" + le32(2) + "bbbb" + QByteArray(1, '\0'))
        << false;
    QTest::addRow("data after the last member")
        << deflated(le32(1) + member("ok.txt", "fine") + "more") << false;
    QTest::addRow("folder in the way of the second member")
        << deflated(le32(2) + member("ok.txt", "fine") + member("b.txt", "bbb")) << true;
}

void tst_PackedArchive::failedExtractionLeavesFolderAsItWas()
{
    QFETCH(QByteArray, stream);
    QFETCH(bool, folderInTheWay);
    writeFile(m_out + "ok.txt", "old");
    writeFile(m_out + "a.txt", "old content");
    if (folderInTheWay)
        QVERIFY(QDir().mkdir(m_out + "b.txt"));
    writeFile(m_root + "bad.gim", stream);
    const QStringList before = allUnder(m_root);
    QStringList names;
    QVERIFY_THROWS_EXCEPTION(AppError, Decomprim(m_root + "bad.gim", m_out, names));
    // Nothing written, nothing replaced, no staging or temporary file, nothing listed.
    QCOMPARE(allUnder(m_root), before);
    QCOMPARE(readFile(m_out + "ok.txt"), QByteArray("old"));
    QCOMPARE(readFile(m_out + "a.txt"), QByteArray("old content"));
    QCOMPARE(names, QStringList());
}

void tst_PackedArchive::twoFilesOfOneNameAreNotPacked_data()
{
    QTest::addColumn<QString>("second");
    QTest::addRow("same name") << "b/img.png";
    QTest::addRow("name in another case") << "b/IMG.png";
}

void tst_PackedArchive::twoFilesOfOneNameAreNotPacked()
{
    QFETCH(QString, second);
    QVERIFY(QDir().mkpath(m_root + "src/a") && QDir().mkpath(m_root + "src/b"));
    writeFile(m_root + "src/a/img.png", "first picture");
    writeFile(m_root + "src/" + second, "second picture");
    const QString archive = m_root + "g.gim";
    writeFile(archive, "old package");
    QString message;
    try {
        CompressFiles({m_root + "src/a/img.png", m_root + "src/" + second}, archive);
    } catch (const UserError &e) {
        message = e.message();
    }
    QVERIFY2(message.contains(m_root + "src/a/img.png") && message.contains(m_root + "src/" + second),
             qPrintable(message));
    QCOMPARE(readFile(archive), QByteArray("old package"));
    QCOMPARE(sharedMemberName({"x/a.txt", "y/b.txt", "z\\A.TXT"}), std::make_pair(0, 2));
    QCOMPARE(sharedMemberName({"x/a.txt", "x/b.txt"}), std::make_pair(-1, -1));
}

void tst_PackedArchive::twoMembersOfOneNameAreRefused_data()
{
    QTest::addColumn<QByteArray>("second");
    QTest::addRow("same name") << QByteArray("img.png");
    QTest::addRow("same name after a folder part") << QByteArray("b\\img.png");
    QTest::addRow("name in another case") << QByteArray("IMG.PNG");
}

void tst_PackedArchive::twoMembersOfOneNameAreRefused()
{
    QFETCH(QByteArray, second);
    writeFile(m_root + "two.gim", deflated(le32(3) + member("a/img.png", "first picture") + member("c.png", "c")
                                           + member(second, "second picture")));
    QStringList names;
    QString message;
    try {
        Decomprim(m_root + "two.gim", m_out, names);
    } catch (const FormatError &e) {
        message = e.message();
    }
    QVERIFY2(message.contains("two files named \"img.png\"") && message.contains("nothing was extracted"),
             qPrintable(message));
    QCOMPARE(allUnder(m_out), QStringList());
    QCOMPARE(names, QStringList());
}

void tst_PackedArchive::missingArchiveRaises()
{
    QVERIFY_THROWS_EXCEPTION(IoError, Descomprimir(m_root + "nu-exista.gim", m_out));
    QVERIFY_THROWS_EXCEPTION(IoError, Descomprimir(m_root + "src", m_out));
}

void tst_PackedArchive::failedSaveKeepsOldArchive()
{
    writeFile(m_root + "src/a.txt", "abc");
    const QString archive = m_root + "keep.oeqz";
    CompressFiles({m_root + "src/a.txt"}, archive);
    const QByteArray old = readFile(archive);
    QVERIFY_THROWS_EXCEPTION(IoError, CompressFiles({m_root + "src/a.txt", m_root + "src/missing.wav"}, archive));
    QVERIFY_THROWS_EXCEPTION(IoError, CompressFiles({m_root + "src"}, archive));
    QCOMPARE(readFile(archive), old);
    QCOMPARE(allUnder(m_root), QStringList({"keep.oeqz", "out", "src", "src/a.txt"}));
}

void tst_PackedArchive::extractionReplacesLinkNotItsTarget()
{
    writeFile(m_root + "src/secret.txt", "untouched");
    QVERIFY(QFile::link(m_root + "src/secret.txt", m_out + "a.txt"));
    writeFile(m_root + "link.gim", deflated(le32(1) + member("a.txt", "new")));
    Descomprimir(m_root + "link.gim", m_out);
    QVERIFY(!QFileInfo(m_out + "a.txt").isSymLink());
    QCOMPARE(readFile(m_out + "a.txt"), QByteArray("new"));
    QCOMPARE(readFile(m_root + "src/secret.txt"), QByteArray("untouched"));
}

void tst_PackedArchive::listingGivesSortedFullPaths()
{
    writeFile(m_out + "b.png", "");
    writeFile(m_out + "A.rtf", "");
    writeFile(m_out + ".ascuns", "");
    QVERIFY(QDir().mkpath(m_out + "sub"));
    QStringList list{"old"};
    ListFilePathsFromDir0(m_out, list);
    QCOMPARE(list, QStringList({"old", m_out + ".ascuns", m_out + "A.rtf", m_out + "b.png"}));
}

void tst_PackedArchive::bombRefusedBeforeWriting_data()
{
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<qint64>("maxBytes");
    QTest::addColumn<QString>("why");
    const QByteArray zeros(40 * 1024 * 1024, '\0');
    // 40 MiB from about 40 KiB: a thousandfold, past the 100 times allowed.
    QTest::addRow("ratio, one member") << le32(1) + member("raspuns.rtf", zeros) << qint64(0)
                                       << QStringLiteral("would grow more than 100 times");
    QTest::addRow("ratio, after a small member")
        << le32(2) + member("a.txt", "mic") + member("raspuns.rtf", zeros) << qint64(0)
        << QStringLiteral("would grow more than 100 times");
    // The total bound, set low here so the test stays small.
    QTest::addRow("total") << le32(2) + member("a.bin", QByteArray(600 * 1024, 'a')) + member("b.bin", QByteArray(600 * 1024, 'b'))
                           << qint64(1024 * 1024) << QStringLiteral("would take more than 1048576 bytes");
}

void tst_PackedArchive::bombRefusedBeforeWriting()
{
    QFETCH(QByteArray, payload);
    QFETCH(qint64, maxBytes);
    QFETCH(QString, why);
    if (maxBytes > 0)
        programSettings().setValue(QStringLiteral("limits/unzipMaxBytes"), maxBytes);
    writeFile(m_root + "bomb.oeqz", deflated(payload));
    QVERIFY(QFileInfo(m_root + "bomb.oeqz").size() < 1024 * 1024);
    writeFile(m_out + "a.txt", "vechi");
    QStringList names;
    QString message;
    try {
        Decomprim(m_root + "bomb.oeqz", m_out, names);
    } catch (const FormatError &e) {
        message = e.message();
    }
    QVERIFY2(message.contains(why) && message.contains("nothing was extracted"), qPrintable(message));
    QCOMPARE(names, QStringList());
    QCOMPARE(allUnder(m_out), QStringList({"a.txt"}));
    QCOMPARE(readFile(m_out + "a.txt"), QByteArray("vechi"));
}

QTEST_GUILESS_MAIN(tst_PackedArchive)
#include "tst_packedarchive.moc"
