// Paths, case-insensitive resolution, sorted listings, guarded folder emptying,
// whole-file saving and text decoding.
#include "shared/core/errors.h"
#include "shared/core/paths.h"
#include "shared/core/textfile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

using namespace zant;

class tst_Files : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void appPathJoinsCurrentDirectory();
    void resolveCaseFindsExistingEntries();
    void bareNames_data();
    void bareNames();
    void listingsSortInUpperCase();
    void emptyFolderStaysInside();
    void emptyFolderRefuses_data();
    void emptyFolderRefuses();
    void saveWholeKeepsOldFileOnFailure();
    void readOnlyFileAndFailedWriterKeepOldFile();
    void failedSyncIsReported_data();
    void failedSyncIsReported();
    void saveKeepsOwnerGroupAndMode();
    void saveThroughLinkReplacesTarget_data();
    void saveThroughLinkReplacesTarget();
    void decode_data();
    void decode();
    void windows1250RoundTrip();

private:
    QTemporaryDir *m_dir = nullptr;
    QString m_oldCwd;
};

void tst_Files::init()
{
    m_dir = new QTemporaryDir;
    m_oldCwd = QDir::currentPath();
    QDir::setCurrent(m_dir->path());
}

void tst_Files::cleanup()
{
    QDir::setCurrent(m_oldCwd);
    delete m_dir;
}

static void touch(const QString &path, const QByteArray &bytes = "x")
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

void tst_Files::appPathJoinsCurrentDirectory()
{
    const QString cwd = QDir::currentPath();
    QCOMPARE(appPath(QStringLiteral("\\DUvuzi\\StudentDir\\")), cwd + "/DUvuzi/StudentDir/");
    QCOMPARE(appPath(QStringLiteral("Temp")), cwd + "/Temp");
    QCOMPARE(normalSeparators(QStringLiteral("a\\\\b//c\\")), QStringLiteral("a/b/c/"));
}

void tst_Files::resolveCaseFindsExistingEntries()
{
    touch("DUVuzi/RsZT_E/List.txt");
    const QString cwd = QDir::currentPath();
    QCOMPARE(resolveCase(appPath("\\DUvuzi\\rszt_e\\list.TXT")), cwd + "/DUVuzi/RsZT_E/List.txt");
    // A missing tail keeps its spelling below the resolved part.
    QCOMPARE(resolveCase(appPath("\\duvuzi\\StudentDir\\Ana\\")), cwd + "/DUVuzi/StudentDir/Ana/");
    // Opening through the resolver finds the file.
    QCOMPARE(readWhole(appPath("\\duvuzi\\RSZT_E\\LIST.txt")), QByteArray("x"));
}

void tst_Files::bareNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("bare");
    QTest::addRow("plain") << "Popescu Ana" << true;
    QTest::addRow("diacritics") << QString::fromUtf8("Ștefan") << true;
    QTest::addRow("empty") << "" << false;
    QTest::addRow("dot") << "." << false;
    QTest::addRow("dot dot") << ".." << false;
    QTest::addRow("slash") << "a/b" << false;
    QTest::addRow("backslash") << "a\\b" << false;
    QTest::addRow("NUL") << QString(QChar(0)) + "a" << false;
    QTest::addRow("dots inside") << "a..b" << true;
}

void tst_Files::bareNames()
{
    QFETCH(QString, name);
    QFETCH(bool, bare);
    QCOMPARE(isBareName(name), bare);
}

void tst_Files::listingsSortInUpperCase()
{
    for (const char *n : {"b.txt", "A.txt", "_z.txt", "a2.txt", "C.TXT"})
        touch(n);
    QDir().mkdir("sub");
    // "_" (0x5F) sorts after the upper-case letters, as the old file system returned it.
    QCOMPARE(sortedEntries(".", QDir::Files),
             QStringList({"A.txt", "a2.txt", "b.txt", "C.TXT", "_z.txt"}));
    QCOMPARE(sortedEntries(".", QDir::Dirs), QStringList({"sub"}));
}

void tst_Files::emptyFolderStaysInside()
{
    touch("keep/outside.txt");
    touch("TempE/a.txt");
    touch("TempE/sub/deeper/b.txt");
    QVERIFY(QFile::link(QDir::current().absoluteFilePath("keep"), "TempE/link"));
    QVERIFY(emptyFolder(appPath("\\TempE\\")));
    QVERIFY(QDir("TempE").isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot));
    QVERIFY(QFile::exists("keep/outside.txt"));
    QVERIFY(emptyFolder(appPath("\\Missing\\")));
}

void tst_Files::emptyFolderRefuses_data()
{
    QTest::addColumn<QString>("path");
    QTest::addRow("empty") << "";
    QTest::addRow("blank") << "  ";
    QTest::addRow("root") << "/";
    QTest::addRow("current directory") << ".";
    QTest::addRow("current directory absolute") << "<cwd>";
}

void tst_Files::emptyFolderRefuses()
{
    QFETCH(QString, path);
    if (path == QLatin1String("<cwd>")) // the data table is built before init() changes directory
        path = QDir::currentPath();
    touch("canary.txt");
    QVERIFY(!emptyFolder(path));
    QVERIFY(QFile::exists("canary.txt"));
}

void tst_Files::saveWholeKeepsOldFileOnFailure()
{
    saveWhole("out.bin", "first");
    QCOMPARE(readWhole("out.bin"), QByteArray("first"));
    saveWhole("out.bin", "second");
    QCOMPARE(readWhole("out.bin"), QByteArray("second"));
    QVERIFY_THROWS_EXCEPTION(IoError, saveWhole("no/such/folder/out.bin", "x"));
    QVERIFY_THROWS_EXCEPTION(IoError, readWhole("missing.bin"));
    // A folder that cannot take the temporary file leaves the old file as it was.
    QDir().mkdir("ro");
    saveWhole("ro/f.txt", "old");
    QFile::setPermissions("ro", QFile::ReadOwner | QFile::ExeOwner);
    if (QFileInfo("ro").isWritable()) // root ignores the permission
        QSKIP("running as a user who can write anywhere");
    QVERIFY_THROWS_EXCEPTION(IoError, saveWhole("ro/f.txt", "new"));
    QCOMPARE(readWhole("ro/f.txt"), QByteArray("old"));
}

void tst_Files::readOnlyFileAndFailedWriterKeepOldFile()
{
    QDir().mkdir("d");
    saveWhole("d/ro.txt", "old");
    QVERIFY(QFile::setPermissions("d/ro.txt", QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    // Refused for every user, root included.
    QVERIFY_THROWS_EXCEPTION(IoError, saveWhole("d/ro.txt", "new"));
    QCOMPARE(readWhole("d/ro.txt"), QByteArray("old"));

    saveWhole("d/w.txt", "old");
    QVERIFY_THROWS_EXCEPTION(IoError, saveWhole("d/w.txt", [](QIODevice &out) {
        out.write("half of the new");
        throw IoError(QStringLiteral("the writer failed"));
    }));
    QCOMPARE(readWhole("d/w.txt"), QByteArray("old"));
    QCOMPARE(QDir("d").entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList({"ro.txt", "w.txt"}));
}

void tst_Files::failedSyncIsReported_data()
{
    QTest::addColumn<bool>("folder"); // the folder's sync fails, not the file's
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<QString>("why");
    QTest::addRow("file") << false << QByteArray("old") << "Cannot write file \"d/f.txt\". Input/output error";
    QTest::addRow("folder") << true << QByteArray("new")
                            << "The file \"d/f.txt\" was written, but its folder could not be synced. "
                               "Input/output error";
}

void tst_Files::failedSyncIsReported()
{
    QFETCH(bool, folder);
    QFETCH(QByteArray, after);
    QFETCH(QString, why);
    QDir().mkdir("d");
    saveWhole("d/f.txt", "old");
    // The file is synced before it takes the old one's place, the folder after.
    QByteArray seenAtFileSync;
    bool folderSynced = false;
    setSyncFunction([&](int fd) {
        struct stat st;
        if (::fstat(fd, &st) != 0)
            return -1;
        const bool isFolder = S_ISDIR(st.st_mode);
        if (isFolder)
            folderSynced = true;
        else
            seenAtFileSync = readWhole("d/f.txt");
        if (isFolder != folder)
            return 0;
        errno = EIO;
        return -1;
    });
    QString message;
    try {
        saveWhole("d/f.txt", "new");
    } catch (const IoError &e) {
        message = e.message();
    }
    setSyncFunction({});
    QCOMPARE(message, why);
    QCOMPARE(seenAtFileSync, QByteArray("old"));
    QCOMPARE(folderSynced, folder);
    QCOMPARE(readWhole("d/f.txt"), after);
    QCOMPARE(QDir("d").entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList({"f.txt"}));
}

// A file of another user, saved by root (as the program may run), stays that user's.
void tst_Files::saveKeepsOwnerGroupAndMode()
{
    if (::geteuid() != 0)
        QSKIP("only root may save a file of another user");
    saveWhole("theirs.txt", "old");
    QCOMPARE(::chown("theirs.txt", 65534, 65534), 0);
    QVERIFY(QFile::setPermissions("theirs.txt", QFile::ReadOwner | QFile::WriteOwner));
    saveWhole("theirs.txt", "new");
    struct stat st;
    QCOMPARE(::stat("theirs.txt", &st), 0);
    QCOMPARE(st.st_uid, uid_t(65534));
    QCOMPARE(st.st_gid, gid_t(65534));
    QCOMPARE(st.st_mode & 07777, mode_t(0600));
    QCOMPARE(readWhole("theirs.txt"), QByteArray("new"));
}

void tst_Files::saveThroughLinkReplacesTarget_data()
{
    QTest::addColumn<QString>("target"); // what the link "links/f.txt" points to
    QTest::addColumn<QString>("via");    // a second link between, when not empty
    QTest::addRow("absolute") << "<cwd>/real/f.txt" << "";
    QTest::addRow("relative") << "../real/f.txt" << "";
    QTest::addRow("link to a link") << "../real/f.txt" << "mid/f.txt";
}

// The file written is the link's target, the link stays, and the folder synced after
// the rename is the target's, where the new entry is.
void tst_Files::saveThroughLinkReplacesTarget()
{
    QFETCH(QString, target);
    QFETCH(QString, via);
    target.replace(QLatin1String("<cwd>"), QDir::currentPath());
    QDir().mkpath("real");
    QDir().mkpath("links");
    QDir().mkpath("mid");
    saveWhole("real/f.txt", "old");
    if (via.isEmpty()) {
        QVERIFY(QFile::link(target, "links/f.txt"));
    } else {
        QVERIFY(QFile::link(target, via));
        QVERIFY(QFile::link("../" + via, "links/f.txt"));
    }
    QStringList syncedFolders;
    setSyncFunction([&](int fd) {
        struct stat st;
        if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode))
            syncedFolders << QFileInfo(QStringLiteral("/proc/self/fd/%1").arg(fd)).canonicalFilePath();
        return 0;
    });
    try {
        saveWhole("links/f.txt", "new");
    } catch (const IoError &e) {
        setSyncFunction({});
        QFAIL(qPrintable(e.message()));
    }
    setSyncFunction({});
    QVERIFY(QFileInfo("links/f.txt").isSymLink());
    QVERIFY(!QFileInfo("real/f.txt").isSymLink());
    QCOMPARE(readWhole("real/f.txt"), QByteArray("new"));
    QCOMPARE(syncedFolders, QStringList{QFileInfo("real").canonicalFilePath()});
}

void tst_Files::decode_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    const QString ro = QString::fromUtf8("Ţară șî");
    QTest::addRow("utf-8 with BOM") << QByteArray("\xEF\xBB\xBF") + ro.toUtf8() << ro;
    QTest::addRow("utf-8 without BOM") << ro.toUtf8() << ro;
    QTest::addRow("utf-16le with BOM") << encodeText(ro, TextEncoding::Utf16LeBom) << ro;
    QTest::addRow("windows-1250") << QByteArray("\xDE\x61r\xE3 \xBA\xEE") << QString::fromUtf8("Ţară şî");
    QTest::addRow("euro sign 1250") << QByteArray("\x80") << QString(QChar(0x20AC));
    QTest::addRow("empty") << QByteArray() << QString();
    // A mark after the file's own mark is text, in every encoding.
    const QString marked = QChar(0xFEFF) + QStringLiteral("x");
    QTest::addRow("utf-8 mark twice") << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBFx") << marked;
    QTest::addRow("utf-16le mark twice") << encodeText(marked, TextEncoding::Utf16LeBom) << marked;
}

void tst_Files::decode()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(decodeText(bytes), text);
}

void tst_Files::windows1250RoundTrip()
{
    QByteArray all;
    for (int b = 1; b < 256; ++b)
        all.append(char(b));
    QCOMPARE(toWindows1250(fromWindows1250(all)), all);
    QCOMPARE(toWindows1250(QString::fromUtf8("Ω")), QByteArray("?"));
}

QTEST_GUILESS_MAIN(tst_Files)
#include "tst_files.moc"
