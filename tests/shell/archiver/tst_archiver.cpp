// The project archiver: the archive's name and place, a round trip of a project with
// sub-folders and non-ASCII names, every entry of a project archived or named in a
// refusal (Windows-1250 names, empty folders, links, unreadable files), replacing an
// archive, a root folder refused, a failure reported with the cursor restored, and the
// three test unpackings into "TempoZip".
#include "shell/archiver/tfziparhivator.h"
#include "shared/fileutil/ziputil.h"
#include "shared/ui/messages.h"
#include "tests/support/testsupport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QTextLayout>
#include <QTimer>
#include <QWindow>
#include <QPushButton>
#include <QtTest>
#include <zip.h>

#include <cstring>
#include <fcntl.h>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// The entry names of a zip, in archive order, read as the zip format says: a name
// without the UTF-8 flag is CP437.
QStringList entries(const QString &zipPath)
{
    QStringList names;
    int err = 0;
    zip_t *z = zip_open(QFile::encodeName(zipPath).constData(), ZIP_RDONLY, &err);
    if (!z)
        return names;
    for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i)
        names << QString::fromUtf8(zip_get_name(z, zip_uint64_t(i), ZIP_FL_ENC_STRICT));
    zip_close(z);
    return names;
}

// Files whose names are given in the system's bytes (not valid UTF-8, which Qt
// cannot name, nor remove with the workspace): removed again when the object goes.
class RawFiles {
public:
    RawFiles() = default;
    ~RawFiles()
    {
        for (auto it = m_made.crbegin(); it != m_made.crend(); ++it)
            if (::unlink(it->constData()) != 0)
                ::rmdir(it->constData());
    }
    RawFiles(const RawFiles &) = delete;
    RawFiles &operator=(const RawFiles &) = delete;

    // The file `relative` ("folder/name" in bytes) below `base`, with its folders.
    void put(const QString &base, const QByteArray &relative, const QByteArray &bytes)
    {
        QByteArray path = QFile::encodeName(base);
        const QByteArrayList parts = relative.split('/');
        for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
            path += '/' + parts[i];
            if (::mkdir(path.constData(), 0755) == 0)
                m_made << path;
        }
        path += '/' + parts.last();
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        QVERIFY2(fd >= 0, std::strerror(errno));
        m_made << path;
        QCOMPARE(::write(fd, bytes.constData(), size_t(bytes.size())), ssize_t(bytes.size()));
        ::close(fd);
    }

private:
    QByteArrayList m_made;
};

// While it lives, file permissions bind this thread also when it runs as root (as
// CI runs the tests): the capabilities that pass over them leave its effective set.
class PermissionsBind {
public:
    PermissionsBind()
    {
        if (::syscall(SYS_capget, &m_header, m_saved) != 0)
            return;
        __user_cap_data_struct lowered[2];
        std::memcpy(lowered, m_saved, sizeof lowered);
        lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        m_lowered = ::syscall(SYS_capset, &m_header, lowered) == 0;
    }
    ~PermissionsBind()
    {
        if (m_lowered)
            ::syscall(SYS_capset, &m_header, m_saved);
    }
    PermissionsBind(const PermissionsBind &) = delete;
    PermissionsBind &operator=(const PermissionsBind &) = delete;

private:
    __user_cap_header_struct m_header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_saved[2]{};
    bool m_lowered = false;
};

// A file with its folders.
void put(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    zant::test::touch(path, bytes);
}

void makeProject(zant::test::Workspace &ws)
{
    put(ws.path("work/Proiect ăîș/Unit1.pas"), "unit Unit1;");
    put(ws.path("work/Proiect ăîș/coordpad.dpr"), "program coordpad;");
    put(ws.path("work/Proiect ăîș/imagini/ţară.png"), "PNG");
    put(ws.path("work/Proiect ăîș/imagini/adânc/ştiinţă.txt"), "text");
}

} // namespace

class tst_Archiver : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void archiveNames_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("ext");
        QTest::addColumn<QString>("archive");
        QTest::newRow("zdpr") << "/w/Proj/Unit1.pas" << ".zdpr" << "/w/Proj.zdpr";
        QTest::newRow("zcbproj") << "/w/a b/Proj/x.cbproj" << ".zcbproj" << "/w/a b/Proj.zcbproj";
        QTest::newRow("folder under root") << "/Proj/x.dpr" << ".zdpr" << "/Proj.zdpr";
        QTest::newRow("root folder") << "/x.dpr" << ".zdpr" << "";
    }
    void archiveNames()
    {
        QFETCH(QString, file);
        QFETCH(QString, ext);
        QFETCH(QString, archive);
        QCOMPARE(projectArchiveName(file, ext), archive);
    }

    void roundTrip()
    {
        zant::test::Workspace ws;
        makeProject(ws);

        TFzipArhivator w;
        QCOMPARE(w.Label3->text(),
                 QStringLiteral("Atenție! Folderul HTML trebuie să conțină fișierul index.html sau index.htm    "));
        QCOMPARE(w.Button2->text(), QStringLiteral("Zip_Creator for DelphiFMX apps"));
        QCOMPARE(w.Button3->text(), QStringLiteral("Zip_Creator for CBuilderFMX apps"));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));

        // Any file of the folder archives the whole folder, beside it.
        ws.dialogAnswers.push_back(ws.path("work/Proiect ăîș/imagini/ţară.png"));
        QTest::mouseClick(w.Button2, Qt::LeftButton);
        QVERIFY2(ws.messages.isEmpty(), qPrintable(ws.messages.join('\n')));
        const QString zdpr = ws.path("work/Proiect ăîș/imagini.zdpr");
        QVERIFY(QFileInfo::exists(zdpr));
        QCOMPARE(entries(zdpr), QStringList({"adânc/ştiinţă.txt", "ţară.png"}));
        QCOMPARE(w.Label1->text(), QStringLiteral("Fișierul *.zdpr a fost creat și se află în mapa;"));
        // The folder named is the one the archive lies in.
        QCOMPARE(w.Label2->text(), ws.path("work/Proiect ăîș/"));
        QCOMPARE(w.Button2->cursor().shape(), Qt::ArrowCursor);
        QFile::remove(zdpr);

        ws.dialogAnswers.push_back(ws.path("work/Proiect ăîș/Unit1.pas"));
        QTest::mouseClick(w.Button3, Qt::LeftButton);
        const QString archive = ws.path("work/Proiect ăîș.zcbproj");
        QCOMPARE(entries(archive), QStringList({"coordpad.dpr", "imagini/adânc/ştiinţă.txt", "imagini/ţară.png",
                                                "Unit1.pas"}));
        QCOMPARE(w.Label1->text(), QStringLiteral("Fișierul *.zcbproj a fost creat și se află în mapa;"));
        QCOMPARE(w.Label2->text(), ws.path("work/"));
        QVERIFY(QFileInfo::exists(w.Label2->text() + "Proiect ăîș.zcbproj"));
        zant::test::grabToFile(&w, QStringLiteral("archiver"));

        // Unpacked again, byte for byte.
        QVERIFY(zant::UnZipFile(archive, ws.path("back")));
        QCOMPARE(zant::test::readBytes(ws.path("back/imagini/adânc/ştiinţă.txt")), QByteArray("text"));
        QCOMPARE(zant::test::readBytes(ws.path("back/Unit1.pas")), QByteArray("unit Unit1;"));

        // The same archive made again replaces the first one.
        QFile::remove(ws.path("work/Proiect ăîș/coordpad.dpr"));
        ws.dialogAnswers.push_back(ws.path("work/Proiect ăîș/Unit1.pas"));
        QTest::mouseClick(w.Button3, Qt::LeftButton);
        QCOMPARE(entries(archive), QStringList({"imagini/adânc/ştiinţă.txt", "imagini/ţară.png", "Unit1.pas"}));

        // A cancelled choice changes nothing.
        w.Label1->setText(QStringLiteral("before"));
        QTest::mouseClick(w.Button2, Qt::LeftButton);
        QCOMPARE(w.Label1->text(), QStringLiteral("before"));
        QVERIFY(ws.messages.isEmpty());
    }

    void failuresAreReported()
    {
        zant::test::Workspace ws;
        makeProject(ws);
        TFzipArhivator w;
        w.Label1->setText(QStringLiteral("before"));
        // The archive's place is taken by a folder: the zip cannot be written.
        QDir().mkpath(ws.path("work/Proiect ăîș.zdpr/x"));
        ws.dialogAnswers.push_back(ws.path("work/Proiect ăîș/Unit1.pas"));
        QTest::mouseClick(w.Button2, Qt::LeftButton);
        QCOMPARE(ws.messages.size(), 1);
        QCOMPARE(w.Label1->text(), QStringLiteral("before"));
        QCOMPARE(w.Button2->cursor().shape(), Qt::ArrowCursor);
        // A file directly in the root folder: refused with a message.
        ws.clearMessages();
        ws.dialogAnswers.push_back(QStringLiteral("/x.pas"));
        QTest::mouseClick(w.Button2, Qt::LeftButton);
        QCOMPARE(ws.messages, QStringList({"Un folder rădăcină nu poate fi arhivat: /"}));
    }

    // A project whose names a zip cannot give back is not archived: the message
    // names the files, no archive is written and the result labels stay.
    void unrestorableNamesAreRefused_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QStringList>("named");
        QTest::newRow("backslash beside a folder")
            << QStringList{"a/b.txt", "a\\b.txt"} << QStringList{"\"a/b.txt\" și \"a\\b.txt\""};
        QTest::newRow("a file beside a backslash name")
            << QStringList{"a", "a\\b.txt"} << QStringList{"\"a\" și \"a\\b.txt\""};
        QTest::newRow("drive letter") << QStringList{"x:notite.txt"} << QStringList{"\"x:notite.txt\""};
        QTest::newRow("names differing in case")
            << QStringList{"Project.dpr", "project.dpr"} << QStringList{"\"Project.dpr\" și \"project.dpr\""};
    }
    void unrestorableNamesAreRefused()
    {
        QFETCH(QStringList, files);
        QFETCH(QStringList, named);
        zant::test::Workspace ws;
        put(ws.path("work/Proj/coordpad.dpr"), "program coordpad;");
        for (const QString &f : files)
            put(ws.path("work/Proj/") + f, f.toUtf8());
        TFzipArhivator w;
        w.Label1->setText(QStringLiteral("before"));
        ws.dialogAnswers.push_back(ws.path("work/Proj/coordpad.dpr"));
        QTest::mouseClick(w.Button2, Qt::LeftButton);
        QCOMPARE(ws.messages.size(), 1);
        for (const QString &n : named)
            QVERIFY2(ws.messages[0].contains(n), qPrintable(ws.messages[0]));
        QVERIFY(!QFileInfo::exists(ws.path("work/Proj.zdpr")));
        QCOMPARE(w.Label1->text(), QStringLiteral("before"));
        QCOMPARE(w.Button2->cursor().shape(), Qt::ArrowCursor);
    }

    // Every entry of a project goes into the archive and comes back from the test
    // unpacking, or the archive is refused with a message naming what cannot go in;
    // an archive is never reported made without all of the project.
    void everyEntryIsArchivedOrNamed_data()
    {
        QTest::addColumn<QString>("odd");         // what the project holds beside "coordpad.dpr"
        QTest::addColumn<QStringList>("entries"); // the archive's entries; none: refused
        QTest::addColumn<QString>("named");       // what the refusal names
        // A Windows-1250 name comes back in UTF-8, with the characters it meant.
        QTest::newRow("Windows-1250 names")
            << "cp1250" << QStringList{"coordpad.dpr", "Lecţie.pas", "Secţiune/Apă.txt"} << QString();
        QTest::newRow("empty folders") << "empty" << QStringList{"coordpad.dpr", "docs/gol/", "gol/"} << QString();
        // "\xFE" is one byte, its "ţ" two in UTF-8: 1 + 2 * 125 + 4 = 255 bytes, the most a
        // file system takes; one letter more and the name could not be unpacked.
        QTest::newRow("Windows-1250 name of 255 bytes in UTF-8")
            << "longest" << QStringList{"coordpad.dpr", "L" + QStringLiteral("ţ").repeated(125) + ".pas"} << QString();
        QTest::newRow("Windows-1250 name too long in UTF-8")
            << "tooLong" << QStringList() << "„L" + QString("\\xFE").repeated(126) + ".pas”";
        QTest::newRow("Windows-1250 folder name too long in UTF-8")
            << "folderTooLong" << QStringList() << "„S" + QString("\\xFE").repeated(128) + "/Unit1.pas”";
        QTest::newRow("Windows-1250 name beside its UTF-8 spelling")
            << "twice" << QStringList() << "\"Lecţie.pas\" și \"Lec\\xFEie.pas\" (un singur nume într-o arhivă)";
        QTest::newRow("link to a file")
            << "fileLink" << QStringList() << "\"legatura.pas\" (o legătură: ținta ei nu se arhivează)";
        QTest::newRow("link to a folder")
            << "folderLink" << QStringList() << "\"surse\" (o legătură: ținta ei nu se arhivează)";
        QTest::newRow("unreadable file")
            << "unreadableFile" << QStringList() << "\"Unit2.pas\" (un fișier care nu poate fi citit: Permission denied)";
        QTest::newRow("unreadable folder")
            << "unreadableFolder" << QStringList() << "\"imagini\" (un folder care nu poate fi citit: Permission denied)";
        QTest::newRow("pipe") << "pipe" << QStringList() << "\"canal\" (nici fișier, nici folder)";
    }
    void everyEntryIsArchivedOrNamed()
    {
        QFETCH(QString, odd);
        QFETCH(QStringList, entries);
        QFETCH(QString, named);
        zant::test::Workspace ws;
        RawFiles raw;
        const QString proj = ws.path("work/Proj");
        const QString archive = ws.path("work/Proj.zdpr");
        put(proj + "/coordpad.dpr", "program coordpad;");
        put(ws.path("work/secret/parola.txt"), "secret");
        if (odd == QLatin1String("cp1250")) {
            raw.put(proj, "Lec\xfeie.pas", "unit Lectie;");
            raw.put(proj, "Sec\xfeiune/Ap\xe3.txt", "apa");
        } else if (odd == QLatin1String("longest")) {
            raw.put(proj, "L" + QByteArray("\xfe").repeated(125) + ".pas", "unit L;");
        } else if (odd == QLatin1String("tooLong")) {
            raw.put(proj, "L" + QByteArray("\xfe").repeated(126) + ".pas", "unit L;");
        } else if (odd == QLatin1String("folderTooLong")) {
            raw.put(proj, "S" + QByteArray("\xfe").repeated(128) + "/Unit1.pas", "unit Unit1;");
            raw.put(proj, "S" + QByteArray("\xfe").repeated(128) + "/Unit2.pas", "unit Unit2;");
        } else if (odd == QLatin1String("empty")) {
            QVERIFY(QDir().mkpath(proj + "/gol"));
            QVERIFY(QDir().mkpath(proj + "/docs/gol"));
        } else if (odd == QLatin1String("twice")) {
            raw.put(proj, "Lec\xfeie.pas", "unit Lectie; { Windows-1250 }");
            put(proj + "/Lecţie.pas", "unit Lectie; { UTF-8 }");
        } else if (odd == QLatin1String("fileLink")) {
            QVERIFY(QFile::link(ws.path("work/secret/parola.txt"), proj + "/legatura.pas"));
        } else if (odd == QLatin1String("folderLink")) {
            QVERIFY(QFile::link(ws.path("work/secret"), proj + "/surse"));
        } else if (odd == QLatin1String("unreadableFile")) {
            put(proj + "/Unit2.pas", "unit Unit2;");
            QVERIFY(QFile::setPermissions(proj + "/Unit2.pas", {}));
        } else if (odd == QLatin1String("unreadableFolder")) {
            put(proj + "/imagini/poza.png", "PNG");
            QVERIFY(QFile::setPermissions(proj + "/imagini", {}));
        } else if (odd == QLatin1String("pipe")) {
            QCOMPARE(::mkfifo(QFile::encodeName(proj + "/canal").constData(), 0644), 0);
        }
        if (QTest::currentTestFailed())
            return;

        TFzipArhivator w;
        w.Label1->setText(QStringLiteral("before"));
        ws.dialogAnswers.push_back(proj + "/coordpad.dpr");
        {
            const PermissionsBind bind;
            if (odd == QLatin1String("unreadableFile"))
                QVERIFY(!QFile(proj + "/Unit2.pas").open(QIODevice::ReadOnly));
            QTest::mouseClick(w.Button2, Qt::LeftButton);
        }
        if (odd == QLatin1String("unreadableFolder")) // so the workspace can be removed
            QVERIFY(QFile::setPermissions(proj + "/imagini", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QCOMPARE(w.Button2->cursor().shape(), Qt::ArrowCursor);
        if (entries.isEmpty()) {
            QCOMPARE(ws.messages.size(), 1);
            QVERIFY2(ws.messages[0].contains(named), qPrintable(ws.messages[0]));
            if (odd == QLatin1String("folderTooLong")) // named once, with its first file
                QVERIFY2(!ws.messages[0].contains("Unit2.pas"), qPrintable(ws.messages[0]));
            QVERIFY(!QFileInfo::exists(archive));
            QCOMPARE(w.Label1->text(), QStringLiteral("before"));
            return;
        }
        QVERIFY2(ws.messages.isEmpty(), qPrintable(ws.messages.join('\n')));
        QCOMPARE(::entries(archive), entries);
        QCOMPARE(w.Label1->text(), QStringLiteral("Fișierul *.zdpr a fost creat și se află în mapa;"));

        // The archiver's own test unpacking gives every entry back.
        ws.dialogAnswers.push_back(archive);
        QTest::mouseClick(w.Button1, Qt::LeftButton);
        QVERIFY2(ws.messages.isEmpty(), qPrintable(ws.messages.join('\n')));
        QCOMPARE(ws.launched().calls.size(), size_t(1));
        const QString back = ws.path("TempoZip/");
        QCOMPARE(zant::test::readBytes(back + "coordpad.dpr"), QByteArray("program coordpad;"));
        if (odd == QLatin1String("cp1250")) {
            QCOMPARE(zant::test::listNames(back), QStringList({"Lecţie.pas", "Secţiune", "coordpad.dpr"}));
            QCOMPARE(zant::test::readBytes(back + "Lecţie.pas"), QByteArray("unit Lectie;"));
            QCOMPARE(zant::test::readBytes(back + "Secţiune/Apă.txt"), QByteArray("apa"));
        } else if (odd == QLatin1String("longest")) {
            QCOMPARE(zant::test::listNames(back), QStringList({entries[1], "coordpad.dpr"}));
            QCOMPARE(zant::test::readBytes(back + entries[1]), QByteArray("unit L;"));
        } else {
            QCOMPARE(zant::test::listNames(back), QStringList({"coordpad.dpr", "docs", "gol"}));
            for (const QString &folder : {"docs/gol", "gol"}) {
                QVERIFY(QFileInfo(back + folder).isDir());
                QVERIFY(zant::test::listNames(back + folder).isEmpty());
            }
        }
    }

    // The refusal of a name too long for an archive, in the real message box: the box
    // lies on the screen and its label shows the whole message, the name's end and its
    // closing quote among it, every line within the label.
    void refusalShowsALongNameWhole()
    {
        zant::test::Workspace ws;
        RawFiles raw;
        const QString proj = ws.path("work/Proj");
        put(proj + "/coordpad.dpr", "program coordpad;");
        raw.put(proj, QByteArray("\xe2").repeated(130) + ".pas", "unit U;");
        TFzipArhivator w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        ws.dialogAnswers.push_back(proj + "/coordpad.dpr");
        zant::setMessageSink({}); // the real box
        QRect box, screen;
        QString text;
        QStringList overflow;
        QTimer watch;
        connect(&watch, &QTimer::timeout, this, [&] {
            auto *b = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!b || !b->isVisible() || !b->windowHandle() || !b->windowHandle()->isExposed())
                return;
            watch.stop();
            box = b->frameGeometry();
            screen = b->screen()->availableGeometry();
            auto *label = b->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
            text = label->text();
            // Laid out as the label lays it out, the text fits the label: no line wider
            // than it, no line below its bottom.
            const QRect room = label->contentsRect();
            QTextLayout layout(text, label->font());
            QTextOption option;
            option.setWrapMode(QTextOption::WordWrap);
            layout.setTextOption(option);
            layout.beginLayout();
            qreal height = 0;
            for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
                line.setLineWidth(room.width());
                height += line.height();
                if (line.naturalTextWidth() > room.width() + 0.5)
                    overflow << QStringLiteral("line %1 is %2 wide").arg(line.lineNumber()).arg(line.naturalTextWidth());
            }
            layout.endLayout();
            if (height > room.height() + 1)
                overflow << QStringLiteral("the lines take %1, the label %2").arg(height).arg(room.height());
            if (!b->rect().contains(label->geometry().translated(label->parentWidget()->mapTo(b, QPoint()))))
                overflow << QStringLiteral("the label leaves the box");
            QTest::mouseClick(b->button(QMessageBox::Ok), Qt::LeftButton);
        });
        watch.start(20);
        QTest::mouseClick(w.Button2, Qt::LeftButton);
        watch.stop();
        QVERIFY2(!text.isEmpty(), "no message box was shown");
        QVERIFY2(screen.contains(box), qPrintable(QStringLiteral("box %1,%2 %3x%4 on screen %5x%6")
                                                      .arg(box.x()).arg(box.y()).arg(box.width()).arg(box.height())
                                                      .arg(screen.width()).arg(screen.height())));
        QVERIFY2(overflow.isEmpty(), qPrintable(overflow.join("; ")));
        const QString said = QString(text).remove(QChar(0x200B));
        QVERIFY2(said.contains("„" + QString("\\xE2").repeated(130) + ".pas”"), qPrintable(said));
        QVERIFY(!QFileInfo::exists(ws.path("work/Proj.zdpr")));
    }

    // "TempoZip" (in any spelling) as a link to a folder of the user's: the test
    // unpacking writes nothing through it and says why.
    void linkedWorkFolderIsNotWrittenThrough_data()
    {
        QTest::addColumn<QString>("spelling");
        for (const char *spelling : {"TempoZip", "tempozip", "TEMPOZIP"})
            QTest::newRow(spelling) << QString::fromLatin1(spelling);
    }
    void linkedWorkFolderIsNotWrittenThrough()
    {
        QFETCH(QString, spelling);
        zant::test::Workspace ws;
        put(ws.path("p/coordpad.dpr"), "program coordpad; { new }");
        put(ws.path("p/unit1.pas"), "unit unit1; { new }");
        put(ws.path("p/nou.txt"), "nou");
        zant::CreateZipArchiv(ws.path("p"), ws.path("p.zdpr"));
        put(ws.path("user/coordpad.dpr"), "program coordpad; { the user's own }");
        put(ws.path("user/unit1.pas"), "unit unit1; { the user's own }");
        QVERIFY(QDir(ws.path("TempoZip")).removeRecursively());
        QVERIFY(QFile::link(ws.path("user"), ws.path(spelling)));

        TFzipArhivator w;
        for (QPushButton *b : {w.Button1, w.Button4, w.Button5}) {
            ws.clearMessages();
            ws.dialogAnswers.push_back(ws.path("p.zdpr"));
            QTest::mouseClick(b, Qt::LeftButton);
            QCOMPARE(ws.messages.size(), 1);
            QVERIFY2(ws.messages[0].contains(QStringLiteral("legătură")), qPrintable(ws.messages[0]));
        }
        QVERIFY(ws.launched().calls.empty());
        QCOMPARE(zant::test::listNames(ws.path("user")), QStringList({"coordpad.dpr", "unit1.pas"}));
        QCOMPARE(zant::test::readBytes(ws.path("user/coordpad.dpr")), QByteArray("program coordpad; { the user's own }"));
        QCOMPARE(zant::test::readBytes(ws.path("user/unit1.pas")), QByteArray("unit unit1; { the user's own }"));
    }

    void testUnpackings()
    {
        zant::test::Workspace ws;
        put(ws.path("p/coordpad.dpr"), "program");
        put(ws.path("p/a.dpr"), "a");
        put(ws.path("p/b.dpr"), "b");
        put(ws.path("p/b.dpr.bak"), "b");
        put(ws.path("p/App.cbproj"), "c");
        put(ws.path("p/App.cbproj.local"), "c");
        put(ws.path("p/sub/z.dpr"), "z");
        zant::CreateZipArchiv(ws.path("p"), ws.path("p.zdpr"));
        put(ws.path("TempoZip/old/left.txt"), "old");

        TFzipArhivator w;
        ws.dialogAnswers.push_back(ws.path("p.zdpr"));
        QTest::mouseClick(w.Button1, Qt::LeftButton);
        QVERIFY(!QFileInfo::exists(ws.path("TempoZip/old")));
        QCOMPARE(ws.launched().calls.size(), size_t(1));
        QCOMPARE(ws.launched().calls[0].kind, QStringLiteral("document"));
        QCOMPARE(ws.launched().calls[0].target, ws.path("TempoZip/coordpad.dpr"));

        ws.dialogAnswers.push_back(ws.path("p.zdpr"));
        QTest::mouseClick(w.Button4, Qt::LeftButton);
        QCOMPARE(w.windowTitle(), QStringLiteral("App.cbproj.local"));
        ws.dialogAnswers.push_back(ws.path("p.zdpr"));
        QTest::mouseClick(w.Button5, Qt::LeftButton);
        QCOMPARE(w.windowTitle(), QStringLiteral("coordpad.dpr"));

        // A cancelled dialog still empties the folder; nothing is reported.
        QTest::mouseClick(w.Button5, Qt::LeftButton);
        QCOMPARE(w.windowTitle(), QString());
        QVERIFY(zant::test::listNames(ws.path("TempoZip")).isEmpty());
        // A damaged archive passes silently.
        put(ws.path("bad.zdpr"), "not a zip");
        ws.dialogAnswers.push_back(ws.path("bad.zdpr"));
        QTest::mouseClick(w.Button4, Qt::LeftButton);
        QCOMPARE(w.windowTitle(), QString());
        QVERIFY(ws.messages.isEmpty());
    }
};

QTEST_MAIN(tst_Archiver)
#include "tst_archiver.moc"
