// The formula editor's crop on captured pictures: the rightmost 80 columns are
// never looked at, and the picture starts 15 pixels right of the left edge found.

#include "shell/tools/formulaeditor/formulaeditorcore.h"

#include <QPainter>
#include <QtTest>

using namespace zant::shell;

namespace {
// A white capture with black rectangles.
QImage capture(QSize size, const QList<QRect> &ink)
{
    QImage img(size, QImage::Format_ARGB32);
    img.fill(0xFFFFFFFFu);
    QPainter p(&img);
    for (const QRect &r : ink)
        p.fillRect(r, Qt::black);
    return img;
}
} // namespace

class tst_FormulaCrop : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void crop_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QList<QRect>>("ink");
        QTest::addColumn<QRect>("kept"); // the rectangle of the capture that is kept
        // Width = right - (left + 15) + 1 with left 0 on a white page.
        QTest::addRow("formula at the left")
            << QSize(400, 100) << QList<QRect>{QRect(20, 30, 100, 20)} << QRect(15, 30, 105, 20);
        QTest::addRow("ink in the last 80 columns is ignored")
            << QSize(400, 100) << QList<QRect>{QRect(20, 30, 100, 20), QRect(330, 5, 60, 90)}
            << QRect(15, 30, 105, 20);
        QTest::addRow("ink just left of the ignored strip")
            << QSize(400, 100) << QList<QRect>{QRect(20, 30, 100, 20), QRect(317, 60, 1, 1)}
            << QRect(15, 30, 303, 31);
        QTest::addRow("two lines") << QSize(300, 200) << QList<QRect>{QRect(30, 10, 50, 10), QRect(40, 150, 100, 5)}
                                   << QRect(15, 10, 125, 145);
        QTest::addRow("no ink: uncropped") << QSize(300, 100) << QList<QRect>{} << QRect(0, 0, 300, 100);
        QTest::addRow("only ink in the ignored strip: uncropped")
            << QSize(300, 100) << QList<QRect>{QRect(250, 10, 20, 20)} << QRect(0, 0, 300, 100);
        QTest::addRow("capture narrower than the strip: uncropped")
            << QSize(60, 40) << QList<QRect>{QRect(5, 5, 10, 10)} << QRect(0, 0, 60, 40);
        // A right edge left of the shifted left edge gives no empty picture: the crop
        // starts at the left edge instead.
        QTest::addRow("formula narrower than the shift")
            << QSize(200, 50) << QList<QRect>{QRect(3, 10, 5, 5)} << QRect(0, 10, 8, 5);
    }
    void crop()
    {
        QFETCH(QSize, size);
        QFETCH(QList<QRect>, ink);
        QFETCH(QRect, kept);
        const QImage img = capture(size, ink);
        const QImage out = cropCapture(img);
        QCOMPARE(out.size(), kept.size());
        QCOMPARE(out.convertToFormat(QImage::Format_ARGB32), img.copy(kept).convertToFormat(QImage::Format_ARGB32));
    }

    void nullCapture()
    {
        QVERIFY(cropCapture(QImage()).isNull());
    }
};

QTEST_MAIN(tst_FormulaCrop)
#include "tst_formulacrop.moc"
