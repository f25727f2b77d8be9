// A window that loads a package (the open-ended task, the gallery, the dictation; creator
// and player) asked to load one cut short, or one with a member it cannot read, says so
// and changes nothing: not what it shows, not the files its work refers to in the work
// folder, not its saved state. The creator's next save then writes its work whole, with
// its recording.
#include "quizzes/tables/dictation/dictationformat.h"
#include "quizzes/tables/gallery/galleryformat.h"
#include "quizzes/text/openend/openendformat.h"
#include "shared/archive/packedarchive.h"
#include "shared/archive/workfolder.h"
#include "shared/kit/kindregistry.h"
#include "shared/kit/protocols.h"
#include "shared/kit/unsavedwork.h"
#include "shared/media/fakes.h"
#include "shared/richdoc/richquizdocument.h"
#include "shared/richedit/richeditor.h"
#include "tests/support/testsupport.h"

#include <QAbstractButton>
#include <QDirIterator>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QtTest>

#include <memory>

namespace {

using zant::test::Workspace;

const QByteArray kRecording("RIFF the teacher's recording");
const QByteArray kOtherRecording("RIFF another recording");

// One package kind: how its good package is made, how a window of it loads another,
// and how its creator saves.
struct PackageKind {
    const char *ext;
    const char *creatorLoad;  // the creator's load button (it asks for the file)
    const char *playerLoad;   // the player's load button
    bool playerAsks;          // the player's load asks for the file; else it reloads its own
    const char *editor;       // the creator's editor typed into before the load ("": none)
    const char *save;         // the creator's save button
    bool saveAsks;            // that save asks where to write
    const char *saved;        // the message of a save done
    const char *recording;    // the member that holds the recording
};

const PackageKind kKinds[] = {
    {".oeqz", "Button7", "Button7", false, "red1", "Button10", true, "Fișierele au fost arhivate!", "lectie.mp3"},
    {".gim", "Button3", "Button3", false, "", "Button2", true, "Fișierul *.gim a fost creat!", "poza1.png"},
    {".zdtl", "Button7", "Button7", true, "red1", "Button4", false, "Fișierele au fost arhivate!", "dictare1.mp3"},
};

QByteArray picture(Qt::GlobalColor colour)
{
    QImage img(24, 16, QImage::Format_RGB32);
    img.fill(colour);
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return bytes;
}

// A rich document holding `text`, written to `path`.
void writeDocument(const QString &path, const QString &text)
{
    zant::RichQuizDocument doc;
    doc.AddText(text);
    zant::test::touch(path, doc.SaveToBytes());
}

// Writes a good package of the kind into `folder` (made from files there) as `package`;
// `first` is the recording's (or the first picture's) bytes.
void writeGood(const PackageKind &k, Workspace &ws, const QString &folder, const QString &package,
               const QByteArray &first)
{
    QDir().mkpath(ws.path(folder));
    const auto at = [&](const QString &name) { return ws.path(folder + QLatin1Char('/') + name); };
    const QString ext = QLatin1String(k.ext);
    if (ext == QLatin1String(".oeqz")) {
        zant::test::touch(at(QLatin1String(k.recording)), first);
        zant::RichQuizDocument task;
        task.AddText(QStringLiteral("Descrieți o zi de iarnă."));
        zant::openend::writeTaskPackage(task, at(QLatin1String(k.recording)), package);
    } else if (ext == QLatin1String(".gim")) {
        zant::test::touch(at(QLatin1String(k.recording)), first);
        zant::test::touch(at(QStringLiteral("poza2.png")), picture(Qt::blue));
        zant::tables::writeGallery({at(QLatin1String(k.recording)), at(QStringLiteral("poza2.png"))}, package);
    } else {
        zant::test::touch(at(QLatin1String(k.recording)), first);
        zant::test::touch(at(QStringLiteral("dictare2.mp3")), "RIFF the second recording");
        const QString text = zant::tables::dictationTextPath(at(QLatin1String(k.recording)));
        writeDocument(text, QStringLiteral("Afară ninge."));
        zant::tables::writeDictationPackage(at(QLatin1String(k.recording)), at(QStringLiteral("dictare2.mp3")),
                                            text, package);
    }
}

// A package of the kind whose unpacking works but whose member the window reads cannot
// be read: the text of a task or a dictation, the picture of a gallery.
void writeUnreadableMember(const PackageKind &k, Workspace &ws, const QString &package)
{
    const QString folder = ws.path(QStringLiteral("rau"));
    QDir().mkpath(folder);
    const QString ext = QLatin1String(k.ext);
    QStringList files;
    if (ext == QLatin1String(".oeqz")) {
        zant::test::touch(folder + "/alta.mp3", kOtherRecording);
        zant::test::touch(folder + "/test.rte", "not a text at all");
        files = {folder + "/alta.mp3", folder + "/test.rte"};
    } else if (ext == QLatin1String(".gim")) {
        zant::test::touch(folder + "/stricata.png", "not a picture at all");
        files = {folder + "/stricata.png"};
    } else {
        zant::test::touch(folder + "/alta.mp3", kOtherRecording);
        zant::test::touch(folder + "/alta2.mp3", "RIFF 2");
        zant::test::touch(folder + "/alta.rte", "not a document at all");
        files = {folder + "/alta.mp3", folder + "/alta.rte", folder + "/alta2.mp3"};
    }
    zant::CompressFiles(files, package);
}

// Every file under the work folder by its path there, with its bytes.
QMap<QString, QByteArray> workFiles()
{
    QMap<QString, QByteArray> out;
    const QString root = zant::workFolder();
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        out.insert(path.mid(root.size()), zant::test::readBytes(path));
    }
    return out;
}

// What the window shows in its editors, boxes and lists, one line per control, sorted.
QStringList shown(QWidget *w)
{
    QStringList out;
    for (QWidget *c : w->findChildren<QWidget *>()) {
        QString value;
        if (auto *r = qobject_cast<zant::RichEditor *>(c))
            value = r->constDoc().GetAsText();
        else if (auto *e = qobject_cast<QLineEdit *>(c))
            value = e->text();
        else if (auto *p = qobject_cast<QPlainTextEdit *>(c))
            value = p->toPlainText();
        else if (auto *b = qobject_cast<QAbstractButton *>(c))
            value = b->isEnabled() ? QStringLiteral("enabled") : QStringLiteral("disabled");
        else
            continue;
        out << QStringLiteral("%1 %2 %3: %4")
                   .arg(QLatin1String(c->metaObject()->className()), c->objectName(),
                        c->isVisibleTo(w) ? QStringLiteral("shown") : QStringLiteral("hidden"), value);
    }
    out.sort();
    return out;
}

// The members of a package by name, with their bytes.
QMap<QString, QByteArray> members(const QString &package)
{
    QMap<QString, QByteArray> out;
    zant::PackageFolder folder;
    QStringList listing;
    folder.unpack(package, listing);
    for (const QString &p : listing)
        out.insert(QFileInfo(p).fileName(), zant::test::readBytes(p));
    return out;
}

} // namespace

class tst_CutShortPackages : public QObject {
    Q_OBJECT

    zant::kit::KindRegistry registry;

private Q_SLOTS:
    void initTestCase()
    {
        zant::kit::registerAllKinds(registry);
        zant::media::setPlaybackMaker([] { return std::make_unique<zant::media::FakePlayback>(); });
    }
    void cleanupTestCase() { zant::media::setPlaybackMaker({}); }

    void failedLoadChangesNothing_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("creator");
        QTest::addColumn<QString>("damage"); // "cut": cut short; "member": a member that cannot be read
        for (int k = 0; k < int(std::size(kKinds)); ++k) {
            for (const bool creator : {true, false}) {
                const char *window = creator ? "creator" : "player";
                QTest::addRow("%s %s, cut short", kKinds[k].ext, window) << k << creator << "cut";
                // The gallery's creator shows a picture it cannot read as an empty slot.
                if (!(creator && QLatin1String(kKinds[k].ext) == QLatin1String(".gim")))
                    QTest::addRow("%s %s, unreadable member", kKinds[k].ext, window) << k << creator << "member";
            }
        }
    }
    void failedLoadChangesNothing()
    {
        QFETCH(int, kind);
        QFETCH(bool, creator);
        QFETCH(QString, damage);
        const PackageKind &k = kKinds[kind];
        const QString ext = QLatin1String(k.ext);
        const QByteArray first = ext == QLatin1String(".gim") ? picture(Qt::red) : kRecording;
        Workspace ws;
        QWidget main;
        const QString good = ws.path(QStringLiteral("bun") + ext);
        writeGood(k, ws, QStringLiteral("surse"), good, first);
        // The package that fails: a good one of other content cut short, or one with a
        // member that cannot be read.
        const QString bad = ws.path(QStringLiteral("stricat") + ext);
        if (damage == QLatin1String("cut")) {
            writeGood(k, ws, QStringLiteral("altele"), bad, ext == QLatin1String(".gim") ? picture(Qt::green) : kOtherRecording);
            QByteArray bytes = zant::test::readBytes(bad);
            zant::test::touch(bad, bytes.left(bytes.size() / 2));
        } else {
            writeUnreadableMember(k, ws, bad);
        }
        // The sources of the good package are gone: its work lives in the window's folder.
        QVERIFY(QDir(ws.path(QStringLiteral("surse"))).removeRecursively());

        QPointer<QWidget> w = creator ? registry.openCreator(ext, good, &main, &main)
                                      : registry.openPlayer(ext, good, &main, false, &main);
        QVERIFY(w);
        QVERIFY2(ws.messages.isEmpty(), qPrintable(ws.messages.join('\n')));
        const bool typed = creator && *k.editor;
        if (typed)
            zant::test::typeText(zant::test::findControl<zant::RichEditor>(w, QLatin1String(k.editor)),
                                 QStringLiteral(" Încă un rând."));
        auto *work = dynamic_cast<zant::kit::QuizCreator *>(w.data());
        const QStringList shownBefore = shown(w);
        const QMap<QString, QByteArray> filesBefore = workFiles();
        QVERIFY(filesBefore.values().contains(first));
        const bool unsavedBefore = zant::kit::hasUnsavedWork(w);
        QCOMPARE(unsavedBefore, typed);
        const auto formBefore = work ? work->savedForm() : std::nullopt;

        // The load: a creator's load (and a dictation player's) asks for the file; the
        // other players load their own file again, which was replaced on disk meanwhile.
        ws.clearMessages();
        zant::test::QuestionAnswerer question(QMessageBox::Discard); // the typed line may go
        if (creator || k.playerAsks) {
            ws.dialogAnswers.push_back(bad);
        } else {
            QVERIFY(QFile::remove(good));
            QVERIFY(QFile::copy(bad, good));
        }
        zant::test::clickButton(w, creator ? k.creatorLoad : k.playerLoad);
        QCOMPARE(ws.messages.size(), 1);
        QCOMPARE(question.asked.size(), typed ? 1 : 0);
        QCOMPARE(workFiles(), filesBefore);
        if (work)
            QVERIFY(work->savedForm() == formBefore);
        QCOMPARE(zant::kit::hasUnsavedWork(w), unsavedBefore);
        QCOMPARE(shown(w), shownBefore);
        if (!creator)
            return;

        // The next save writes the work with its recording (a save-back writes the file
        // the creator was opened on, with the typed line).
        ws.clearMessages();
        const QString saved = k.saveAsks ? ws.path(QStringLiteral("salvat") + ext) : good;
        const QByteArray before = zant::test::readBytes(good);
        if (k.saveAsks)
            ws.dialogAnswers.push_back(saved);
        zant::test::clickButton(w, k.save);
        QCOMPARE(ws.messages, QStringList{QString::fromUtf8(k.saved)});
        QCOMPARE(members(saved).value(QLatin1String(k.recording)), first);
        if (!k.saveAsks)
            QVERIFY(zant::test::readBytes(good) != before);
        if (w)
            QVERIFY(!zant::kit::hasUnsavedWork(w));
    }
};

QTEST_MAIN(tst_CutShortPackages)
#include "tst_cutshortpackages.moc"
