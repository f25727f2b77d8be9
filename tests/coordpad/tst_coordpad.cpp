// The coordinate pad: scale rule, caption while the mouse moves, "Clear".
#include "coordpad/coordpad_core.h"
#include "coordpad/form1.h"

#include <QPainter>
#include <QPushButton>
#include <QTest>

// Tests the pad on two levels: tables of values go straight to the pure functions bitmapSize and
// positionCaption, then a real TForm1 is driven by mouse events. The window tests find the image
// and the button by object name and judge the result by the window title and by pixels of the
// image's bitmap. Each of them builds its own form, so nothing drawn in one is left for the next.
class tst_Coordpad : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void bitmapSize_data();
    void bitmapSize();
    void caption_data();
    void caption();
    void startsWhiteWithCaptionForm1();
    void mouseMoveShowsPosition();
    void clearPaintsWhite();
};

void tst_Coordpad::bitmapSize_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<int>("side");
    QTest::addRow("1") << 1.0 << 500;
    QTest::addRow("1.25") << 1.25 << 625;
    QTest::addRow("1.5") << 1.5 << 750;
    QTest::addRow("2") << 2.0 << 1000;
    QTest::addRow("missing scale counts as 1") << 0.0 << 500;
    QTest::addRow("half to even") << 1.001 << 500; // 500.5 -> 500
}

void tst_Coordpad::bitmapSize()
{
    QFETCH(double, scale);
    QFETCH(int, side);
    QCOMPARE(coordpad::bitmapSize(scale), QSize(side, side));
}

void tst_Coordpad::caption_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<QChar>("point");
    QTest::addColumn<QString>("text");
    QTest::addRow("integers") << 10.0 << 499.0 << QChar('.') << "10 : 499";
    QTest::addRow("fractions") << 123.5 << 0.25 << QChar('.') << "123.5 : 0.25";
    QTest::addRow("decimal comma") << 123.5 << 7.0 << QChar(',') << "123,5 : 7";
}

void tst_Coordpad::caption()
{
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(QChar, point);
    QFETCH(QString, text);
    QCOMPARE(coordpad::positionCaption(x, y, point), text);
}

void tst_Coordpad::startsWhiteWithCaptionForm1()
{
    TForm1 w;
    QCOMPARE(w.windowTitle(), QStringLiteral("Form1"));
    // The sizes expected below hold only at scale 1; at 1.25 the bitmap side would be 625.
    QCOMPARE(ssc, 1.0); // the offscreen screen has scale 1
    auto *img = w.findChild<TPadImage *>("Image1");
    QVERIFY(img);
    QCOMPARE(img->geometry(), QRect(112, 8, 500, 500));
    QCOMPARE(img->bitmap.size(), QSize(500, 500));
    // pixel() gives ARGB, so this is opaque white; opposite corners are read so that a partial
    // fill fails.
    QCOMPARE(img->bitmap.pixel(0, 0), 0xFFFFFFFFu);
    QCOMPARE(img->bitmap.pixel(499, 499), 0xFFFFFFFFu);
    QCOMPARE(w.findChild<QPushButton *>("Button1")->text(), QStringLiteral("Clear"));
}

void tst_Coordpad::mouseMoveShowsPosition()
{
    // The default locale is process-wide; it is fixed before the form exists so that the machine's
    // settings cannot change the captions.
    QLocale::setDefault(QLocale::c());
    TForm1 w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    auto *img = w.findChild<TPadImage *>("Image1");
    QTest::mouseMove(img, QPoint(123, 45));
    QTRY_COMPARE(w.windowTitle(), QStringLiteral("123 : 45"));
    QTest::mouseMove(img, QPoint(0, 499));
    QTRY_COMPARE(w.windowTitle(), QStringLiteral("0 : 499"));
    // Moving over the button keeps the last position shown.
    QTest::mouseMove(w.findChild<QPushButton *>("Button1"), QPoint(5, 5));
    // The title must stay as it is, so there is no change to wait for; a retrying compare would
    // pass before the move was handled.
    QCoreApplication::processEvents();
    QCOMPARE(w.windowTitle(), QStringLiteral("0 : 499"));
}

void tst_Coordpad::clearPaintsWhite()
{
    TForm1 w;
    auto *img = w.findChild<TPadImage *>("Image1");
    {
        // The inner block ends the painter before the bitmap is read or painted again, since a
        // paint device takes one painter at a time.
        QPainter p(&img->bitmap);
        p.fillRect(QRect(10, 10, 100, 100), Qt::black);
    }
    // Proves that the black arrived; without it the white check after the click would also pass on
    // an untouched bitmap.
    QCOMPARE(img->bitmap.pixel(50, 50), 0xFF000000u);
    QTest::mouseClick(w.findChild<QPushButton *>("Button1"), Qt::LeftButton);
    QCOMPARE(img->bitmap.pixel(50, 50), 0xFFFFFFFFu);
    QCOMPARE(img->bitmap.size(), QSize(500, 500));
}

QTEST_MAIN(tst_Coordpad)
#include "tst_coordpad.moc"
