// The gallery creator tells what its save would write: on the demo sample that is the
// package "Save As" writes, member by member, and a picture chosen for a slot makes it
// differ (another file, or one of the same name with another picture in it), so that
// closing the window asks; closing after a load or a save asks nothing.
#include "quizzes/tables/gallery/gallerycreator.h"

#include "tests/support/savedform.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTest>

void zantRegisterGallery(zant::kit::KindRegistry &r);

using namespace zant;

class tst_GallerySavedForm : public QObject {
    Q_OBJECT
    using Change = std::function<void(TFGLImageCreator *)>;

    test::SampleFixture<TFGLImageCreator> f{zantRegisterGallery, QStringLiteral("galerie.gim"), "Button2",
                                            [](TFGLImageCreator *c) { return c->ims().size() > 1; }, test::packageForm};

    // Double-clicks the first slot and chooses a new picture named name.
    void choosePicture(TFGLImageCreator *c, const QString &name)
    {
        QDir().mkpath(f.ws->path(QStringLiteral("noi")));
        const QString path = f.ws->path(QStringLiteral("noi/") + name);
        QImage img(30, 20, QImage::Format_ARGB32);
        img.fill(0xFF336699);
        QVERIFY(img.save(path, "PNG"));
        f.ws->dialogAnswers.push_back(path);
        QTest::mouseDClick(c->ims()[0], Qt::LeftButton);
        QCOMPARE(c->slotList()[0], path);
    }

    const std::pair<const char *, Change> kChanges[2] = {
        {"another file", [this](TFGLImageCreator *c) { choosePicture(c, QStringLiteral("alta.png")); }},
        {"same name, another picture",
         [this](TFGLImageCreator *c) { choosePicture(c, QFileInfo(c->slotList()[0]).fileName()); }},
    };

private Q_SLOTS:
    void init() { f.start(); }
    void cleanup() { f.stop(); }
    void formIsWhatTheSaveWrites() { f.checkSaveWritesForm(); }
    void closingAfterLoadOrSaveAsksNothing() { f.checkNothingAskedAfterLoadOrSave(kChanges[0].second); }
    void changeAsksAtClose_data() { test::addChangeRows(kChanges); }
    void changeAsksAtClose() { f.checkChangeRow(kChanges); }
};

QTEST_MAIN(tst_GallerySavedForm)
#include "tst_gallerysavedform.moc"
