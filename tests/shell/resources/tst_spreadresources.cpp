// The icons of a spread: on-page icons at their stored fractions at two sizes, margin
// icons at their places with hover labels, the label switch and the pictures.
#include "shell/resources/spreadresources.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QTest>

using namespace zant::shell;

namespace {
QImage pictureOf(int n)
{
    QImage img(8, 8, QImage::Format_RGB32);
    img.fill(QColor(n, 0, 0));
    return img;
}

struct Frame {
    QWidget area;
    QWidget *leftStrip, *rightStrip, *view;
    QLabel *left, *right;
    QCheckBox labels{QStringLiteral("Labels S/H")};
    SpreadResources *res;
    Frame()
    {
        auto *row = new QHBoxLayout(&area);
        leftStrip = new QWidget(&area);
        leftStrip->setFixedWidth(48);
        view = new QWidget(&area);
        rightStrip = new QWidget(&area);
        rightStrip->setFixedWidth(48);
        row->addWidget(leftStrip);
        row->addWidget(view, 1);
        row->addWidget(rightStrip);
        left = new QLabel(leftStrip);
        right = new QLabel(rightStrip);
        labels.setChecked(true);
        res = new SpreadResources(view, leftStrip, rightStrip, left, right, &labels, &area);
        res->setIconPictures(pictureOf);
        area.resize(800, 600);
        area.show();
    }
};
} // namespace

class TestSpreadResources : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pageIconsFollowTheView()
    {
        Frame f;
        QVERIFY(QTest::qWaitForWindowExposed(&f.area));
        QStringList lines = {"p002A1(0.5;0.25)a.pdf", "p003A2(0,1;0,9)b.arcx", "p004A3(0.5;0.5)c.pdf",
                             "p002A4(0.2;0.2)", "p003A5(bad;0)d.pdf"};
        QComboBox names;
        f.res->ActResPZT(lines, 2, &names);
        QCOMPARE(lines.size(), 4); // the incomplete line is gone, the damaged one kept
        QCOMPARE(int(f.res->cprPM().size()), 2);
        QCOMPARE(names.count(), 2);
        QCOMPARE(names.itemText(0), QStringLiteral("A1"));
        for (const QSize size : {QSize(600, 800), QSize(913, 1291)}) {
            f.view->setFixedSize(size);
            QCoreApplication::processEvents();
            const ResourceIcon *a = f.res->cprPM()[0];
            QVERIFY(qAbs(a->x() - 0.5 * size.width()) <= 1);
            QVERIFY(qAbs(a->y() - 0.25 * size.height()) <= 1);
            const ResourceIcon *b = f.res->cprPM()[1];
            QVERIFY(qAbs(b->x() - 0.1 * size.width()) <= 1);
            QVERIFY(qAbs(b->y() - 0.9 * size.height()) <= 1);
        }
        const ResourceIcon *a = f.res->cprPM()[0];
        QCOMPARE(a->objectName(), QStringLiteral("p002A1"));
        QCOMPARE(a->hint, QStringLiteral("a.pdf"));
        QCOMPARE(a->size(), QSize(30, 30));
        QCOMPARE(a->pixmap().toImage().pixelColor(0, 0), QColor(9, 0, 0)); // pdf: irs9
        // Rebuilding frees the old icons.
        QPointer<const ResourceIcon> old = a;
        f.res->ActResPZT(lines, 5, &names);
        QVERIFY(old.isNull());
        QCOMPARE(int(f.res->cprPM().size()), 0);
        QCOMPARE(names.count(), 0);
    }

    void marginIconsAndLabels()
    {
        Frame f;
        QVERIFY(QTest::qWaitForWindowExposed(&f.area));
        QStringList margin;
        for (int i = 0; i < 11; ++i)
            margin << QStringLiteral("p004\\Fișa %1.pdf").arg(i);
        margin << QStringLiteral("p005\\https://ro.wikipedia.org.link") << QStringLiteral("p006\\x.pdf");
        f.res->buildMargins(margin, 3);
        QCOMPARE(int(f.res->cprst().size()), 11);
        QCOMPARE(int(f.res->cprdr().size()), 1);
        QCOMPARE(f.res->cprst()[10]->pos(), QPoint(9, 320));
        QCOMPARE(f.res->cprdr()[0]->pos(), QPoint(9, 0));
        QCOMPARE(f.res->cprdr()[0]->pixmap().toImage().pixelColor(0, 0), QColor(8, 0, 0)); // link: irs8

        // Hovering writes the name without its extension; with labels on it shows.
        QTest::mouseMove(f.res->cprst()[2], QPoint(5, 5));
        QCOMPARE(f.left->text(), QStringLiteral("Fișa 2"));
        QVERIFY(f.left->isVisible());
        QTest::mouseMove(f.res->cprdr()[0], QPoint(5, 5));
        QCOMPARE(f.right->text(), QStringLiteral("https://ro.wikipedia.org"));
        QCOMPARE(f.right->geometry().right() + 1, f.rightStrip->x()); // ends at the strip's left edge
        // Neither label covers the icon it names, nor takes a click.
        for (ResourceIcon *icon : {f.res->cprst()[2].data(), f.res->cprdr()[0].data()}) {
            QLabel *label = icon->leftMargin ? f.left : f.right;
            const QRect at(icon->mapTo(&f.area, QPoint(0, 0)), icon->size());
            QVERIFY(!label->geometry().intersects(at));
            QVERIFY(label->testAttribute(Qt::WA_TransparentForMouseEvents));
        }
        QCOMPARE(f.left->x(), f.leftStrip->geometry().right() + 1); // starts at the strip's right edge
        // Labels off: the text is still written, the label stays hidden.
        f.labels.setChecked(false);
        QTest::mouseMove(f.res->cprst()[3], QPoint(6, 6));
        QCOMPARE(f.left->text(), QStringLiteral("Fișa 3"));
        QVERIFY(!f.left->isVisible());
    }

    void doubleClicksReachTheOpener()
    {
        Frame f;
        QStringList lines = {"p000A1(0.1;0.1)q.arcx"};
        f.res->ActResPZT(lines, 1);
        f.res->buildMargins({QStringLiteral("p001\\m.ocpx")}, 1);
        QList<QString> seen;
        QObject::connect(f.res, &SpreadResources::pageIconDoubleClicked, [&](ResourceIcon *i) { seen << i->hint; });
        QObject::connect(f.res, &SpreadResources::marginIconDoubleClicked,
                         [&](ResourceIcon *i, bool left) { seen << i->hint + (left ? "L" : "R"); });
        QTest::mouseDClick(f.res->cprPM()[0], Qt::LeftButton);
        QTest::mouseDClick(f.res->cprdr()[0], Qt::LeftButton);
        QCOMPARE(seen, QList<QString>({"q.arcx", "m.ocpxR"}));
    }

    void setBtmpKeepsPictureWithoutRule()
    {
        Frame f;
        QLabel icon;
        f.res->SetBtmp(QStringLiteral("exep"), &icon);
        QCOMPARE(icon.pixmap().toImage().pixelColor(0, 0), QColor(26, 0, 0));
        f.res->SetBtmp(QStringLiteral("txt"), &icon);
        QCOMPARE(icon.pixmap().toImage().pixelColor(0, 0), QColor(26, 0, 0));
    }
};

QTEST_MAIN(TestSpreadResources)
#include "tst_spreadresources.moc"
