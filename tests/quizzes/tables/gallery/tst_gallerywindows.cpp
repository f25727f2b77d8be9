// The image gallery: the package (name rule, order, refusals, whole writes), the
// creator driven through its slots and dialogs, reopened through its path box, and the
// player opened through the registry (arrows, zoom, single pictures, damaged files).
#include "shared/archive/workfolder.h"
#include "quizzes/tables/gallery/galleryformat.h"
#include "quizzes/tables/gallery/galleryplayer.h"
#include "quizzes/tables/gallery/gallerycreator.h"

#include "shared/archive/packedarchive.h"
#include "shared/core/errors.h"
#include "shared/kit/kindregistry.h"
#include "shared/kit/unsavedwork.h"
#include "shared/kit/windowkit.h"
#include "tests/support/testsupport.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

// init() calls this on a fresh registry; the openWindow, openPlayer and openCreator calls of the
// tests find the gallery windows through it.
void zantRegisterGallery(zant::kit::KindRegistry &r);

using namespace zant;
using namespace zant::tables;

namespace {

// Saves a picture of one colour in the workspace and returns its full path. The format follows the
// suffix of name, so a .png or .bmp gives the exact colour back and a .jpg may not. QImage::save
// makes no folders: a name such as "a/img.png" needs its folder made first.
QString picture(zant::test::Workspace &ws, const QString &name, QRgb colour, QSize size = QSize(40, 30))
{
    QImage img(size, QImage::Format_ARGB32);
    img.fill(colour);
    const QString path = ws.path(name);
    img.save(path);
    return path;
}

using zant::test::grabAt;

} // namespace

// Some tests call writeGallery() and readGallery() directly, others drive the windows. A file
// dialog takes its answer from ws->dialogAnswers, so the answer is queued before the click that
// opens the dialog, and the messages shown are read from ws->messages.
class tst_Gallery : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void packagePath_data();
    void packagePath();
    void packageKeepsSlotOrder();
    void emptySlotWritesNothing();
    void emptyGalleryHasNoMembers();
    void creatorBuildsSavesReopens();
    void twelveSlots();
    void picturesOfOneNameAreNotPacked();
    void cancelledLoadKeepsSlots();
    void newSlotsAskBeforeChosenPicturesGo();
    void playerArrowsAndZoom();
    void playerDecodesPicturesWhenShown();
    void playerShowsSinglePicture();
    void playerRefusesDamagedOrEmpty();
    void grabs();
    void demoSample();

private:
    zant::test::Workspace *ws = nullptr;
    kit::KindRegistry *reg = nullptr;
    QWidget *mainWindow = nullptr;
};

// QTest runs this before each test and before each data row, so no test sees the files, messages
// or queued dialog answers of another.
void tst_Gallery::init()
{
    ws = new zant::test::Workspace;
    reg = new kit::KindRegistry;
    zantRegisterGallery(*reg);
    mainWindow = new QWidget;
}

// The reverse of the order in init(): what is parented to mainWindow is destroyed while the
// registry and the workspace still exist.
void tst_Gallery::cleanup()
{
    delete mainWindow;
    delete reg;
    delete ws;
}

void tst_Gallery::packagePath_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("package");
    QTest::addRow("plain") << "/d/gal" << "/d/gal.gim";
    QTest::addRow("with extension") << "/d/gal.gim" << "/d/gal.gim";
    // The extension is matched by case, so ".GIM" counts as part of the name and a second,
    // lower-case one is added.
    QTest::addRow("upper case") << "/d/gal.GIM" << "/d/gal.GIM.gim";
}

void tst_Gallery::packagePath()
{
    QFETCH(QString, chosen);
    QFETCH(QString, package);
    // Only text is worked on: no file is made at these paths.
    QCOMPARE(galleryPackagePath(chosen), package);
}

void tst_Gallery::packageKeepsSlotOrder()
{
    // The names are in neither rising nor falling order, so a reader that listed the unpacked
    // folder by name would give a, m, z and fail below.
    const QStringList slotsList{picture(*ws, "z.png", 0xFFFF0000), picture(*ws, "a.png", 0xFF00FF00),
                                picture(*ws, "m.png", 0xFF0000FF)};
    writeGallery(slotsList, ws->path("g.gim"));
    QStringList names;
    PackageFolder work;
    readGallery(ws->path("g.gim"), work, names);
    QCOMPARE(names, (QStringList{"z.png", "a.png", "m.png"}));
    // The order alone would not show that a name kept its own picture: a.png must still be the
    // green one. PNG loses nothing, so the colour can be compared exactly.
    QCOMPARE(QImage(work.unpacked() + "a.png").pixel(0, 0), QRgb(0xFF00FF00));
}

void tst_Gallery::emptySlotWritesNothing()
{
    const QString old = ws->path("g.gim");
    // An older file stands at the target so that a refusal can be told from a write that had
    // already begun.
    zant::test::touch(old, "old");
    try {
        // A single blank is how an empty slot is written in the list. It stands at index 1, and
        // the message counts from one, hence "Imaginea 2".
        writeGallery({picture(*ws, "a.png", 0xFF00FF00), " "}, old);
        QFAIL("no error");
    } catch (const UserError &e) {
        QCOMPARE(e.message(), QStringLiteral("Imaginea 2 lipsește; alegeți o imagine pentru fiecare poziție."));
    }
    QCOMPARE(zant::test::readBytes(old), QByteArray("old"));
}

void tst_Gallery::emptyGalleryHasNoMembers()
{
    // An empty list is a valid package for the format: it is written and read back without an
    // error. Refusing it is left to the player, see playerRefusesDamagedOrEmpty().
    writeGallery({}, ws->path("e.gim"));
    QStringList names;
    PackageFolder work;
    readGallery(ws->path("e.gim"), work, names);
    QVERIFY(names.isEmpty());
}

void tst_Gallery::creatorBuildsSavesReopens()
{
    // Goes the way of the menu entry, so the registration is tested along with the window.
    auto *c = qobject_cast<TFGLImageCreator *>(reg->openWindow(QStringLiteral("MenuItem12"), mainWindow));
    QVERIFY(c);
    QCOMPARE(c, FGLImageCreator.data());
    QCOMPARE(c->windowTitle(), QStringLiteral("GalerieImagini Creator"));
    // SpinBox1 is left as it starts, which gives three slots.
    QTest::mouseClick(c->Button1, Qt::LeftButton);
    QCOMPARE(c->ims().size(), size_t(3));
    QCOMPARE(c->ims()[2]->objectName(), QStringLiteral("im2"));
    // Slots stand 155 apart from a left margin of 5: for index 2 that is 155 * 2 + 5 = 315.
    QCOMPARE(c->ims()[2]->geometry(), QRect(315, 200, 150, 150));
    QCOMPARE(c->slotList(), (QStringList{" ", " ", " "}));
    // One picture of each kind. The colour check after reopening uses the .bmp, since the .jpg
    // need not return its exact colour.
    const QStringList pics{picture(*ws, "unu.png", 0xFFFF0000), picture(*ws, "doi.jpg", 0xFF00FF00),
                           picture(*ws, "trei.bmp", 0xFF0000FF)};
    // A save with an empty slot is refused and writes nothing.
    ws->dialogAnswers.push_back(ws->path("gal"));
    QTest::mouseClick(c->Button2, Qt::LeftButton);
    QCOMPARE(ws->messages.size(), 1);
    QVERIFY(!QFile::exists(ws->path("gal.gim")));
    for (int i = 0; i < 3; ++i) {
        ws->dialogAnswers.push_back(pics[i]);
        QTest::mouseDClick(c->ims()[size_t(i)], Qt::LeftButton);
    }
    // Until the gallery is reopened the slots hold the paths of the chosen files themselves, not
    // of copies.
    QCOMPARE(c->slotList(), pics);
    QCOMPARE(ws->dialogRequests.last().filter, QStringLiteral("Imagini |*.png;*.jpg;*.jpeg;*.bmp"));
    // Drops the refusal from above, so that the whole message list can be compared after the good
    // save.
    ws->clearMessages();
    ws->dialogAnswers.push_back(ws->path("gal"));
    QTest::mouseClick(c->Button2, Qt::LeftButton);
    QCOMPARE(ws->messages, QStringList{QStringLiteral("Fișierul *.gim a fost creat!")});
    QVERIFY(QFile::exists(ws->path("gal.gim")));
    // The slot menu's entry empties one slot.
    c->clearSlot(1);
    QCOMPARE(c->slotList()[1], QStringLiteral(" "));

    // Closed without that change, so that the file opens in a new window (an open one
    // that holds it would come forward).
    {
        // The emptied slot is a change against the saved file, so closing asks exactly once. The
        // block ends the answerer's life before the next window opens.
        zant::test::QuestionAnswerer discard(QMessageBox::Discard);
        QVERIFY(c->close());
        QCOMPARE(discard.asked.size(), 1);
    }
    auto *again = qobject_cast<TFGLImageCreator *>(
        reg->openCreator(QStringLiteral(".gim"), ws->path("gal.gim"), mainWindow, mainWindow));
    QVERIFY(again && again != c);
    // The number of slots comes from the package, and the spin box is brought in line with it.
    QCOMPARE(again->SpinBox1->value(), 3);
    const QString own = again->workDir.path();
    // After a load the slots point at the copies unpacked into the window's own work folder, no
    // longer at the pictures first chosen.
    QCOMPARE(again->slotList(), (QStringList{own + "unu.png", own + "doi.jpg", own + "trei.bmp"}));
    QCOMPARE(again->ims()[2]->pixmap().toImage().pixel(5, 5), QRgb(0xFF0000FF));
    // Another gallery opened in the player leaves the pictures this window saves from.
    writeGallery({picture(*ws, "alta.png", 0xFF00FFFF)}, ws->path("alta.gim"));
    QVERIFY(reg->openPlayer(QStringLiteral(".gim"), ws->path("alta.gim"), mainWindow, false, mainWindow));
    // The three files must still be there, because the save below packs them from this folder.
    QCOMPARE(test::listNames(own), (QStringList{"doi.jpg", "trei.bmp", "unu.png"}));
    // Saved again under a name that holds the extension: not doubled.
    ws->clearMessages();
    ws->dialogAnswers.push_back(ws->path("copie.gim"));
    QTest::mouseClick(again->Button2, Qt::LeftButton);
    QVERIFY(QFile::exists(ws->path("copie.gim")));
    QVERIFY(!QFile::exists(ws->path("copie.gim.gim")));
}

void tst_Gallery::picturesOfOneNameAreNotPacked()
{
    // Pictures from two folders with one file name: the package would keep one.
    TFGLImageCreator c;
    c.SpinBox1->setValue(2);
    QTest::mouseClick(c.Button1, Qt::LeftButton);
    // picture() cannot create these folders, and two files of one name need two folders.
    QVERIFY(QDir().mkpath(ws->path("a")) && QDir().mkpath(ws->path("b")));
    // The names differ only in case, img.png and IMG.png, and still count as the same name.
    const QStringList pics{picture(*ws, "a/img.png", 0xFFFF0000), picture(*ws, "b/IMG.png", 0xFF00FF00)};
    for (int i = 0; i < 2; ++i) {
        ws->dialogAnswers.push_back(pics[i]);
        QTest::mouseDClick(c.ims()[size_t(i)], Qt::LeftButton);
    }
    // The refused save must leave this older gallery as it was, which the last check reads back.
    test::touch(ws->path("g.gim"), "old gallery");
    ws->clearMessages();
    ws->dialogAnswers.push_back(ws->path("g.gim"));
    QTest::mouseClick(c.Button2, Qt::LeftButton);
    // The message gives positions counted from one and both full paths, since the file names alone
    // would not tell the pictures apart.
    QCOMPARE(ws->messages,
             QStringList{QStringLiteral("Imaginile 1 și 2 au același nume de fișier (%1 și %2); galeria păstrează "
                                        "un singur fișier cu un nume. Redenumiți una dintre ele.")
                             .arg(pics[0], pics[1])});
    QCOMPARE(test::readBytes(ws->path("g.gim")), QByteArray("old gallery"));
}

void tst_Gallery::twelveSlots()
{
    TFGLImageCreator c;
    // Twelve slots bring in indexes of two digits; the last one is 11.
    c.SpinBox1->setValue(12);
    QTest::mouseClick(c.Button1, Qt::LeftButton);
    ws->dialogAnswers.push_back(picture(*ws, "x.png", 0xFF123456));
    // The slot is chosen by its index, without a mouse event. One queued answer serves it, and the
    // other eleven slots stay empty yet are still listed.
    c.chooseSlot(11);
    QCOMPARE(c.slotList().size(), 12);
    QCOMPARE(c.slotList()[11], ws->path("x.png"));
    // 155 * 11 + 5 = 1710: the slots go on in one row and do not wrap.
    QCOMPARE(c.ims()[11]->x(), 155 * 11 + 5);
}

void tst_Gallery::cancelledLoadKeepsSlots()
{
    TFGLImageCreator c;
    QTest::mouseClick(c.Button1, Qt::LeftButton);
    ws->dialogAnswers.push_back(picture(*ws, "x.png", 0xFF123456));
    c.chooseSlot(0);
    // The only queued answer was used by chooseSlot(), so this dialog finds none and counts as
    // cancelled. The slots may be replaced only once a file has been chosen.
    QTest::mouseClick(c.Button3, Qt::LeftButton); // cancelled
    QCOMPARE(c.slotList()[0], ws->path("x.png"));
    QCOMPARE(c.ims().size(), size_t(3));
}

// "OK" over slots whose pictures were chosen asks first: Cancel keeps every picture,
// Discard makes the new empty slots, which then count as saved.
void tst_Gallery::newSlotsAskBeforeChosenPicturesGo()
{
    auto *c = qobject_cast<TFGLImageCreator *>(reg->openWindow(QStringLiteral("MenuItem12"), mainWindow));
    QVERIFY(c);
    QTest::mouseClick(c->Button1, Qt::LeftButton);
    // New empty slots are not work to lose; only the picture chosen below makes them so.
    QVERIFY(!kit::hasUnsavedWork(c));
    const QString chosen = picture(*ws, "x.png", 0xFF123456);
    ws->dialogAnswers.push_back(chosen);
    QTest::mouseDClick(c->ims()[1], Qt::LeftButton);
    QCOMPARE(c->slotList()[1], chosen);

    // The answerer stays in place to the end of the test. Its answer is changed further down, and
    // asked goes on counting over both clicks.
    test::QuestionAnswerer answer(QMessageBox::Cancel);
    QTest::mouseClick(c->Button1, Qt::LeftButton);
    QCOMPARE(answer.asked.size(), 1);
    QCOMPARE(c->slotList()[1], chosen);
    // The path and the picture on show are kept apart, so both are checked after Cancel.
    QCOMPARE(c->ims()[1]->pixmap().toImage().pixel(5, 5), QRgb(0xFF123456));

    answer.answer = QMessageBox::Discard;
    QTest::mouseClick(c->Button1, Qt::LeftButton);
    QCOMPARE(answer.asked.size(), 2);
    QCOMPARE(c->slotList(), (QStringList{" ", " ", " "}));
    QVERIFY(!kit::hasUnsavedWork(c));
}

void tst_Gallery::playerArrowsAndZoom()
{
    // The second picture is wider and higher than the player's box, for the fitting checks below.
    writeGallery({picture(*ws, "b.png", 0xFFFF0000), picture(*ws, "a.png", 0xFF00FF00, QSize(800, 400))},
                 ws->path("g.gim"));
    auto *p = qobject_cast<TFGLImage *>(reg->openPlayer(QStringLiteral(".gim"), ws->path("g.gim"), mainWindow, false, mainWindow));
    QVERIFY(p);
    QCOMPARE(p, FGLImage.data());
    QCOMPARE(p->windowTitle(), QStringLiteral("Image Viewer"));
    QVERIFY(p->Image1->isVisible());
    QCOMPARE(p->BC.size(), size_t(2));
    QCOMPARE(p->shown().pixel(0, 0), QRgb(0xFFFF0000));
    // At the first picture the left arrow does nothing: the index stays 0 and does not go round to
    // the last.
    QTest::mouseClick(p->Image1, Qt::LeftButton);
    QCOMPARE(p->nim, 0);
    QTest::mouseClick(p->Image2, Qt::LeftButton);
    QCOMPARE(p->nim, 1);
    QCOMPARE(p->shown().pixel(0, 0), QRgb(0xFF00FF00));
    // The same at the other end: the right arrow leaves the index at 1.
    QTest::mouseClick(p->Image2, Qt::LeftButton);
    QCOMPARE(p->nim, 1);
    // A large picture is made smaller to fit the 590 x 332 box.
    QCOMPARE(p->Image->size(), QSize(590, 332));
    // The smaller ratio wins: 590 / 800 = 0.7375 against 332 / 400 = 0.83, so the picture becomes
    // 800 * 0.7375 = 590 by 400 * 0.7375 = 295.
    QCOMPARE(p->Image->pixmap().size(), QSize(590, 295));
    p->ScrollBar1->setValue(100);
    QCOMPARE(p->zoom(), 4.0);
    // The zoom multiplies the box, not the fitted picture: 590 * 4 = 2360 and 332 * 4 = 1328.
    QCOMPARE(p->Image->size(), QSize(2360, 1328));
    // The bar is not linear: a quarter of the way gives 0.25, not a quarter of 4.0.
    p->ScrollBar1->setValue(25);
    QCOMPARE(p->zoom(), 0.25);
    // The bottom of the bar stops at 0.1 instead of zero, so the picture keeps a size.
    p->ScrollBar1->setValue(0);
    QCOMPARE(p->zoom(), 0.1);
}

void tst_Gallery::playerDecodesPicturesWhenShown()
{
    writeGallery({picture(*ws, "a.png", 0xFFFF0000), picture(*ws, "b.png", 0xFF00FF00),
                  picture(*ws, "c.png", 0xFF0000FF)},
                 ws->path("g.gim"));
    writeGallery({picture(*ws, "d.png", 0xFF777777)}, ws->path("h.gim"));
    auto *p = qobject_cast<TFGLImage *>(reg->openPlayer(QStringLiteral(".gim"), ws->path("g.gim"), mainWindow, false, mainWindow));
    QVERIFY(p);
    // BC has an entry for each picture from the start, but an entry stays null until its picture
    // is shown.
    QCOMPARE(p->BC.size(), size_t(3));
    QVERIFY(!p->BC[0].isNull());
    QVERIFY(p->BC[1].isNull());
    QVERIFY(p->BC[2].isNull());
    // Another gallery opened meanwhile empties the work folder: the first still shows
    // every picture of its own package.
    auto *other = qobject_cast<TFGLImage *>(reg->openPlayer(QStringLiteral(".gim"), ws->path("h.gim"), mainWindow, false, mainWindow));
    // The second gallery gets a window of its own, and the first keeps its place in g.gim.
    QVERIFY(other && other != p);
    QCOMPARE(other->shown().pixel(0, 0), QRgb(0xFF777777));
    // The second picture is decoded only now, after the other gallery was opened, so its data
    // cannot depend on what the shared folder holds at this moment.
    QTest::mouseClick(p->Image2, Qt::LeftButton);
    QCOMPARE(p->shown().pixel(0, 0), QRgb(0xFF00FF00));
    QVERIFY(!p->BC[1].isNull());
    // Decoding does not run ahead: the third picture waits for its own click.
    QVERIFY(p->BC[2].isNull());
    QTest::mouseClick(p->Image2, Qt::LeftButton);
    QCOMPARE(p->shown().pixel(0, 0), QRgb(0xFF0000FF));
    QTest::mouseClick(p->Image1, Qt::LeftButton);
    QCOMPARE(p->shown().pixel(0, 0), QRgb(0xFF00FF00));
    // A late decode that failed would have left a message here.
    QVERIFY(ws->messages.isEmpty());
}

void tst_Gallery::playerShowsSinglePicture()
{
    const QString foto = picture(*ws, "foto.jpg", 0xFF3366CC, QSize(100, 50));
    auto *p = qobject_cast<TFGLImage *>(reg->openPlayer(QStringLiteral(".jpg"), foto, mainWindow, false, mainWindow));
    QVERIFY(p);
    // A picture on its own has nothing to step to, so both arrows are hidden.
    QVERIFY(!p->Image1->isVisible());
    QVERIFY(!p->Image2->isVisible());
    QCOMPARE(p->shown().size(), QSize(100, 50));
    // Fitting only shrinks: 100 x 50 lies inside the 590 x 332 box and keeps its size.
    QCOMPARE(p->Image->pixmap().size(), QSize(100, 50));
    // An upper-case extension shows nothing.
    QFile::copy(foto, ws->path("FOTO.JPG"));
    TFGLImage q;
    // The window is made without the registry here, so the path is set by hand before the load
    // handler is called.
    q.ffile = ws->path("FOTO.JPG");
    q.loadClicked(nullptr);
    QVERIFY(q.shown().isNull());
    QVERIFY(ws->messages.isEmpty());
}

void tst_Gallery::playerRefusesDamagedOrEmpty()
{
    zant::test::touch(ws->path("bad.gim"), "not a gallery");
    TFGLImage p;
    p.ffile = ws->path("bad.gim");
    p.loadClicked(nullptr);
    QCOMPARE(ws->messages.size(), 1);
    QVERIFY(p.shown().isNull());
    // An empty package reads without error, unlike the damaged file above, so the player needs a
    // message of its own for it.
    writeGallery({}, ws->path("empty.gim"));
    p.ffile = ws->path("empty.gim");
    p.loadClicked(nullptr);
    // The message about the damaged file is still in the list, so only the last one is compared.
    QCOMPARE(ws->messages.last(), QStringLiteral("Galeria nu conține imagini."));
}

void tst_Gallery::grabs()
{
    writeGallery({picture(*ws, "b.png", 0xFFCC3333, QSize(300, 200)), picture(*ws, "a.png", 0xFF33CC33)},
                 ws->path("g.gim"));
    auto *p = qobject_cast<TFGLImage *>(reg->openPlayer(QStringLiteral(".gim"), ws->path("g.gim"), mainWindow, false, mainWindow));
    QVERIFY(p);
    // The pictures are not compared with stored ones: the test fails only when a grab comes back
    // empty, at scale 1.0 or 1.5.
    QVERIFY(!grabAt(p, 1.0, "gallery_player_1").isEmpty());
    QVERIFY(!grabAt(p, 1.5, "gallery_player_15").isEmpty());
    auto *c = qobject_cast<TFGLImageCreator *>(
        reg->openCreator(QStringLiteral(".gim"), ws->path("g.gim"), mainWindow, mainWindow));
    QVERIFY(c);
    QVERIFY(!grabAt(c, 1.0, "gallery_creator_1").isEmpty());
    QVERIFY(!grabAt(c, 1.5, "gallery_creator_15").isEmpty());
}

void tst_Gallery::demoSample()
{
    // ZANT_WRITE_DEMO=1 writes the sample gallery of the demo workspace.
    if (!qEnvironmentVariableIsSet("ZANT_WRITE_DEMO"))
        return;
    QStringList pics;
    const QRgb colours[] = {0xFF2E7D32, 0xFF1565C0, 0xFFC62828};
    for (int i = 0; i < 3; ++i) {
        QImage img(320, 200, QImage::Format_ARGB32);
        img.fill(colours[i]);
        QPainter p(&img);
        p.setPen(Qt::white);
        QFont f = p.font();
        // A size in pixels keeps the text the same height whatever the resolution of the screen.
        f.setPixelSize(40);
        p.setFont(f);
        p.drawText(img.rect(), Qt::AlignCenter, QStringLiteral("Imaginea %1").arg(i + 1));
        // Painting must be finished before the image is saved; the painter would otherwise stay
        // active until the end of the loop body.
        p.end();
        pics << ws->path(QStringLiteral("imaginea%1.png").arg(i + 1));
        img.save(pics.back());
    }
    // Writes over the sample in the source tree. tst_GallerySavedForm works on a galerie.gim and
    // needs more than one slot in it, so keep at least two pictures.
    writeGallery(pics, QStringLiteral(ZANT_SOURCE_DIR "/scripts/demo-samples/galerie.gim"));
}

QTEST_MAIN(tst_Gallery)
#include "tst_gallerywindows.moc"
