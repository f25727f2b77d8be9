// Saving onto a full file system: a small tmpfs is mounted (as root; otherwise the
// test is skipped) and filled, then one writer of each family saves over an old
// file there. The writer must throw, the old file keep every byte and nothing new
// stay beside it.
#include "shell/resources/resourcelists.h"

#include "shared/archive/packedarchive.h"
#include "shared/core/errors.h"
#include "shared/core/textfile.h"
#include "shared/fileutil/ziputil.h"
#include "shared/richdoc/richquizdocument.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <cstring>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

using namespace zant;

namespace {

// A writer or an extractor is run against a full disk and must fail with the system's reason while
// the files there stay as they were. initTestCase mounts a 256 KiB tmpfs on m_mountDir, and fill
// uses up its room with a filler file. Each test writes its old files first, then fills the disk,
// lists it, runs one writer and lists it again before removing the filler. Sources are kept in
// m_src, outside the small disk. The noise bytes repeat for a given seed and hardly compress, so
// archives made from them stay about as large as their input.
QByteArray noise(int size, quint32 seed)
{
    QByteArray b(size, Qt::Uninitialized);
    QRandomGenerator g(seed);
    for (char &c : b)
        c = char(g.bounded(256));
    return b;
}

enum class Writer { TextList, QuizFile, PackedArchive, Zip };

} // namespace

// QFETCH and addColumn carry the value through Qt's meta-type system, and the macro has to stand
// at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Writer)

class tst_FullDisk : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void saveKeepsOldFileOnFullDisk_data();
    void saveKeepsOldFileOnFullDisk();
    void fullDiskGivesTheSystemsReason_data();
    void fullDiskGivesTheSystemsReason();

private:
    void fill(qint64 spare = 0);

    QTemporaryDir m_src;
    QTemporaryDir m_mountDir;
    QString m_disk;
    // cleanupTestCase runs even after initTestCase has skipped, so it needs this flag to know
    // whether there is anything to unmount.
    bool m_mounted = false;
};

void tst_FullDisk::initTestCase()
{
    QVERIFY(m_src.isValid() && m_mountDir.isValid());
    // A skip inside initTestCase skips all the test functions, so none of them needs its own check
    // for the mount.
    if (::geteuid() != 0)
        QSKIP("Mounting the small file system needs root; the full-disk saves are not tried.");
    const QByteArray where = QFile::encodeName(m_mountDir.path());
    if (::mount("tmpfs", where.constData(), "tmpfs", 0, "size=256k,mode=0755") != 0) {
        // Where mounting in the shared namespace is refused, this process gets its own.
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0
            || ::mount("tmpfs", where.constData(), "tmpfs", 0, "size=256k,mode=0755") != 0)
            QSKIP(qPrintable(QStringLiteral("A small tmpfs cannot be mounted here (%1); the full-disk saves are "
                                            "not tried.")
                                 .arg(QString::fromLocal8Bit(std::strerror(errno)))));
    }
    m_mounted = true;
    // The closing slash lets the tests append file names directly.
    m_disk = m_mountDir.path() + QLatin1Char('/');
}

void tst_FullDisk::cleanupTestCase()
{
    if (m_mounted)
        ::umount2(QFile::encodeName(m_mountDir.path()).constData(), MNT_DETACH);
}

// Fills the file system with one file, to its last byte but `spare` ones.
void tst_FullDisk::fill(qint64 spare)
{
    // This file holds the reserved room while the filler takes the rest; deleting it at the end
    // frees that room again, for example 16384 bytes for fill(16 * 1024).
    if (spare > 0)
        saveWhole(m_disk + QStringLiteral("spare"), QByteArray(spare, 's'));
    QFile filler(m_disk + QStringLiteral("filler"));
    // Unbuffered writes reach the system at once, so the result of write is the disk's own answer
    // and not that of a buffer.
    QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    const QByteArray block(4096, 'f');
    while (filler.write(block) == block.size()) {
    }
    // The loop ends at the first block that does not fit whole. This single byte takes room that
    // may be left, and its result is ignored because the disk may already be full.
    filler.write("f", 1);
    filler.close();
    QFile probe(m_disk + QStringLiteral("probe"));
    QVERIFY(probe.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    // Proves that the disk is full: the empty probe file can be created, but its first byte must
    // be refused.
    QCOMPARE(probe.write("x", 1), qint64(-1));
    probe.close();
    QVERIFY(QFile::remove(probe.fileName()));
    if (spare > 0)
        QVERIFY(QFile::remove(m_disk + QStringLiteral("spare")));
}

void tst_FullDisk::saveKeepsOldFileOnFullDisk_data()
{
    QTest::addColumn<Writer>("writer");
    QTest::addColumn<QString>("name");
    QTest::addRow("text list") << Writer::TextList << QStringLiteral("List.txt");
    QTest::addRow("quiz file") << Writer::QuizFile << QStringLiteral("q.arcx");
    QTest::addRow("packed archive") << Writer::PackedArchive << QStringLiteral("p.oeqz");
    QTest::addRow("zip") << Writer::Zip << QStringLiteral("p.zdpr");
}

void tst_FullDisk::saveKeepsOldFileOnFullDisk()
{
    QFETCH(Writer, writer);
    QFETCH(QString, name);
    const QString target = m_disk + name;
    const QByteArray old = noise(9000, 53);
    saveWhole(target, old);

    // What the writer saves: a few KiB, far below the 16 KiB a buffer holds.
    const QString srcFolder = m_src.path() + QStringLiteral("/proj-") + name + QLatin1Char('/');
    QVERIFY(QDir().mkpath(srcFolder));
    saveWhole(srcFolder + QStringLiteral("a.bin"), noise(5000, 7));

    fill();
    // Taken after fill, so the filler stands in both listings. Hidden entries are included so that
    // a leftover temporary file with a dotted name would show.
    const QStringList before = QDir(m_disk).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    QString message;
    try {
        switch (writer) {
        case Writer::TextList:
            shell::writeListFile(target, {QStringLiteral("Lectia 1"), QStringLiteral("Lectia 2")}, true);
            break;
        case Writer::QuizFile: {
            RichQuizDocument doc;
            doc.AddText(QStringLiteral("Care este capitala României?"));
            doc.SaveToFile(target);
            break;
        }
        case Writer::PackedArchive:
            CompressFiles({srcFolder + QStringLiteral("a.bin")}, target);
            break;
        case Writer::Zip:
            CreateZipArchiv(srcFolder, target);
            break;
        }
    } catch (const IoError &e) {
        message = e.message();
    }
    const QStringList after = QDir(m_disk).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    // The filler goes before the checks, because a failing check returns from the function at once
    // and would leave the disk full for the next row.
    QVERIFY(QFile::remove(m_disk + QStringLiteral("filler")));
    QVERIFY2(!message.isEmpty(), "the save reported success on a full disk");
    QVERIFY2(message.contains(name) && message.contains(QStringLiteral("No space left")), qPrintable(message));
    QCOMPARE(readWhole(target), old);
    QCOMPARE(after, before);
    QVERIFY(QFile::remove(target));
}

void tst_FullDisk::fullDiskGivesTheSystemsReason_data()
{
    QTest::addColumn<Writer>("writer");
    QTest::addRow("saving helper, disk full part-way") << Writer::TextList;
    QTest::addRow("packed archive extraction") << Writer::PackedArchive;
    QTest::addRow("zip extraction") << Writer::Zip;
}

// Where the disk fills part-way through a write, Qt's file engine reports no
// reason ("Unknown error"); each writer gives the system's own.
void tst_FullDisk::fullDiskGivesTheSystemsReason()
{
    QFETCH(Writer, writer);
    // Only 16 KiB will be free for these 200 KiB, so a writer can begin and then runs out of room
    // part-way.
    const QByteArray big = noise(200 * 1024, 64);
    const QString src = m_src.path() + QStringLiteral("/full64/");
    QVERIFY(QDir().mkpath(src + QStringLiteral("proj")));
    saveWhole(src + QStringLiteral("proj/mare.bin"), big);
    saveWhole(src + QStringLiteral("mic.txt"), "mic");
    // mic.txt is listed ahead of the large file, so an extractor may already have handled it when
    // mare.bin fails; the old out/mic.txt must survive all the same.
    CompressFiles({src + QStringLiteral("mic.txt"), src + QStringLiteral("proj/mare.bin")},
                  src + QStringLiteral("p.oeqz"));
    CreateZipArchiv(src + QStringLiteral("proj"), src + QStringLiteral("p.zdpr"));
    const QString target = m_disk + QStringLiteral("List.txt");
    saveWhole(target, "old list");
    QVERIFY(QDir().mkpath(m_disk + QStringLiteral("out")));
    saveWhole(m_disk + QStringLiteral("out/mic.txt"), "old");

    fill(16 * 1024);
    const QStringList before = QDir(m_disk).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    QString message;
    try {
        switch (writer) {
        case Writer::TextList:
            saveWhole(target, big);
            break;
        case Writer::PackedArchive:
            Descomprimir(src + QStringLiteral("p.oeqz"), m_disk + QStringLiteral("out"));
            break;
        case Writer::Zip:
            // UnZipFile reports failure by returning false and filling message, where the other
            // two throw. If it returned true, message would stay empty and the check for the
            // reason would fail.
            if (!UnZipFile(src + QStringLiteral("p.zdpr"), m_disk + QStringLiteral("out"), &message))
                QVERIFY(!message.isEmpty());
            break;
        case Writer::QuizFile:
            break;
        }
    } catch (const IoError &e) {
        message = e.message();
    }
    const QStringList after = QDir(m_disk).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    const QStringList outAfter =
        QDir(m_disk + QStringLiteral("out")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    QVERIFY(QFile::remove(m_disk + QStringLiteral("filler")));
    QVERIFY2(message.contains(QStringLiteral("No space left on device")), qPrintable(message));
    QCOMPARE(after, before);
    // No partial mare.bin may be left in the folder, and mic.txt must not have vanished.
    QCOMPARE(outAfter, QStringList{QStringLiteral("mic.txt")});
    QCOMPARE(readWhole(m_disk + QStringLiteral("out/mic.txt")), QByteArray("old"));
    QCOMPARE(readWhole(target), QByteArray("old list"));
    QVERIFY(QDir(m_disk + QStringLiteral("out")).removeRecursively());
    QVERIFY(QFile::remove(target));
}

// The guiless main creates a QCoreApplication, so the test needs no display.
QTEST_GUILESS_MAIN(tst_FullDisk)
#include "tst_fulldisk.moc"
