// Windows on a laptop screen: a window taller or wider than the screen's work area is
// fitted to it and scrolls, so every control stays reachable; on a large screen it
// keeps its design size. The screen is played through zant::setAvailableArea.

#include "shared/kit/kindregistry.h"
#include "shared/ui/screen.h"
#include "tests/support/testsupport.h"

#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QtTest>
#include <memory>

namespace {

// A laptop's 1366 x 768 screen less a 40-pixel task bar, and a large screen.
const QRect kLaptop(0, 0, 1366, 728);
const QRect kLarge(0, 0, 2560, 1400);
// A laptop's whole screen, without a task bar.
const QRect kBare(0, 0, 1366, 768);

enum class Open { Window, Player };

struct Case {
    const char *name;
    Open how;
    const char *key;    // the menu component, or the player's extension
    const char *sample; // the sample file a player opens
    QSize design;
};

const Case kCases[] = {
    {"cloned problems player", Open::Player, ".pbif", "problema_clonata.pbif", QSize(1272, 800)},
    {"cloned problems creator", Open::Window, "MenuItem14", nullptr, QSize(1004, 800)},
    {"labelled text player", Open::Player, ".lbtt", "texte_lacune.lbtt", QSize(1000, 750)},
    {"lab work 5", Open::Window, "MenuItem74", nullptr, QSize(1000, 740)},
    {"open-ended task player", Open::Player, ".oeqz", "eseu_iarna.oeqz", QSize(1296, 736)},
    {"open-ended task creator", Open::Window, "MenuItem13", nullptr, QSize(1216, 736)},
    {"dynamic crossword creator", Open::Window, "MenuItem37", nullptr, QSize(1000, 700)},
    {"dynamic crossword player", Open::Player, ".rbdn", "rebus_dinamic.rbdn", QSize(1000, 700)},
    {"text recognition", Open::Window, "Button13", nullptr, QSize(1056, 714)},
};

} // namespace

class tst_FitScreen : public QObject {
    Q_OBJECT

    QWidget *open(const Case &c, QWidget *main)
    {
        auto &registry = zant::kit::KindRegistry::instance();
        if (c.how == Open::Window)
            return registry.openWindow(QLatin1String(c.key), main);
        const QString file = QStringLiteral(ZANT_DEMO_SAMPLES "/") + QLatin1String(c.sample);
        return registry.openPlayer(QLatin1String(c.key), file, main, false, nullptr);
    }

private Q_SLOTS:
    void initTestCase() { zant::kit::registerAllKinds(zant::kit::KindRegistry::instance()); }
    void cleanup()
    {
        zant::setAvailableArea(QRect());
        zant::setWindowFrame(QMargins());
    }

    void windowsFitTheScreen_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("laptop");
        for (int i = 0; i < int(std::size(kCases)); ++i) {
            QTest::addRow("%s, laptop", kCases[i].name) << i << true;
            QTest::addRow("%s, large screen", kCases[i].name) << i << false;
        }
    }
    void windowsFitTheScreen()
    {
        QFETCH(int, index);
        QFETCH(bool, laptop);
        const Case &c = kCases[index];
        zant::test::Workspace ws;
        zant::setAvailableArea(laptop ? kLaptop : kLarge);
        // A window manager's title bar and borders (the test platform reports borders of
        // 2 pixels, no title bar).
        zant::setWindowFrame(QMargins(2, 32, 2, 2));
        QWidget main;
        std::unique_ptr<QWidget> w(open(c, &main));
        QVERIFY(w);
        QVERIFY(w->isVisible());
        auto *scroll = w->findChild<QScrollArea *>(QStringLiteral("FitScroll"), Qt::FindDirectChildrenOnly);
        if (!laptop) {
            // A large screen: the design size (or more, where the window's own layout
            // asks for more), nothing wrapped.
            QCOMPARE(w->size().expandedTo(c.design), w->size());
            QVERIFY(!scroll);
            return;
        }
        const QMargins frame = zant::windowFrameAllowance(w.get());
        // The whole window, frame included, lies in the work area.
        const QRect outer = w->geometry().marginsAdded(frame);
        QVERIFY2(kLaptop.contains(outer), qPrintable(QStringLiteral("%1,%2 %3x%4").arg(outer.x()).arg(outer.y())
                                                         .arg(outer.width()).arg(outer.height())));
        // Its content scrolls, and every control of the window is inside the content.
        QVERIFY(scroll);
        QWidget *content = scroll->widget();
        QVERIFY(content);
        // Once laid out, a scroll bar shows exactly when there is something to scroll.
        QScrollBar *h = scroll->horizontalScrollBar();
        QScrollBar *v = scroll->verticalScrollBar();
        QTRY_VERIFY(h->isVisible() == (h->maximum() > 0) && v->isVisible() == (v->maximum() > 0));
        QVERIFY(content->width() >= scroll->viewport()->width());
        QVERIFY(content->height() >= scroll->viewport()->height());
        for (QWidget *child : content->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (child->isHidden())
                continue;
            QVERIFY2(content->rect().contains(child->geometry()),
                     qPrintable(child->objectName() + QStringLiteral(" outside the content")));
        }
        // Scrolled to the end, the content's far corner is in sight.
        v->setValue(v->maximum());
        h->setValue(h->maximum());
        const QPoint end = content->mapTo(scroll->viewport(), QPoint(content->width(), content->height()));
        QVERIFY(end.x() <= scroll->viewport()->width());
        QVERIFY(end.y() <= scroll->viewport()->height());
        v->setValue(0);
        h->setValue(0);
        const QString shots = qEnvironmentVariable("ZANT_SHOTS");
        if (!shots.isEmpty())
            w->grab().save(QStringLiteral("%1/%2-1366x768.png")
                               .arg(shots, QString::fromLatin1(c.name).replace(QLatin1Char(' '), QLatin1Char('-'))));
    }

    // The window manager's frame is fitted and placed too: the whole window, title bar
    // and borders included, lies in the work area, on the screen the test runs on (a
    // laptop's, also at a scale of 1.5) and on laptop areas with and without a task bar,
    // for the frame the platform reports and for window managers' title bars. A window
    // whose framed design size fits keeps its design size.
    void framedWindowInsideTheArea_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QRect>("area");
        QTest::addColumn<QMargins>("frame");
        const struct {
            const char *name;
            QRect area;
        } areas[] = {{"screen", QRect()}, {"1366x768", kBare}, {"task bar", kLaptop}};
        const struct {
            const char *name;
            QMargins frame;
        } frames[] = {{"reported frame", QMargins()}, {"title bar 32", QMargins(2, 32, 2, 2)},
                      {"thick frame", QMargins(6, 40, 6, 6)}};
        for (int i = 0; i < int(std::size(kCases)); ++i)
            for (const auto &a : areas)
                for (const auto &f : frames)
                    QTest::addRow("%s, %s, %s", kCases[i].name, a.name, f.name) << i << a.area << f.frame;
    }
    void framedWindowInsideTheArea()
    {
        QFETCH(int, index);
        QFETCH(QRect, area);
        QFETCH(QMargins, frame);
        const Case &c = kCases[index];
        zant::test::Workspace ws;
        zant::setAvailableArea(area);
        zant::setWindowFrame(frame);
        const QRect work = zant::availableArea();
        QWidget main;
        std::unique_ptr<QWidget> w(open(c, &main));
        QVERIFY(w);
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        auto framed = [&] {
            return frame.isNull() ? w->frameGeometry() : w->geometry().marginsAdded(frame);
        };
        QTRY_VERIFY2(work.contains(framed()),
                     qPrintable(QStringLiteral("%1,%2 %3x%4 outside %5x%6")
                                    .arg(framed().x()).arg(framed().y()).arg(framed().width())
                                    .arg(framed().height()).arg(work.width()).arg(work.height())));
        const QSize room = work.size().shrunkBy(frame.isNull() ? zant::windowFrameAllowance(w.get()) : frame);
        auto *scroll = w->findChild<QScrollArea *>(QStringLiteral("FitScroll"), Qt::FindDirectChildrenOnly);
        if (c.design.width() <= room.width() && c.design.height() <= room.height()) {
            // The design size, with nothing to scroll (a window fitted for a larger frame
            // than the window manager gave it grows back).
            QTRY_COMPARE(w->size().expandedTo(c.design), w->size());
            if (scroll) {
                QTRY_COMPARE_WITH_TIMEOUT(scroll->verticalScrollBar()->maximum(), 0, zant::test::kSlowWaitMs);
                QCOMPARE(scroll->horizontalScrollBar()->maximum(), 0);
            }
        } else {
            QVERIFY(scroll);
        }
        const QString shots = qEnvironmentVariable("ZANT_SHOTS");
        if (!shots.isEmpty() && area.isNull() && frame.isNull())
            w->grab().save(QStringLiteral("%1/%2-screen-%3.png")
                               .arg(shots, QString::fromLatin1(c.name).replace(QLatin1Char(' '), QLatin1Char('-')))
                               .arg(w->devicePixelRatio()));
    }

    // The helper on a plain window: controls placed by hand keep their places in the
    // scrolled content, and a window that fits is left alone.
    void fitKeepsPlacedControls()
    {
        zant::setAvailableArea(kLaptop);
        QWidget w;
        w.resize(900, 900);
        auto *bottom = new QPushButton(QStringLiteral("Bottom"), &w);
        bottom->setGeometry(10, 860, 100, 30);
        auto *hidden = new QLabel(QStringLiteral("hidden"), &w);
        hidden->hide();
        QScrollArea *scroll = zant::fitToScreen(&w);
        QVERIFY(scroll);
        // As tall as the area allows, and wider by the vertical scroll bar, so that only
        // the cut side scrolls.
        const QMargins frame = zant::windowFrameAllowance(&w);
        QCOMPARE(w.height(), 728 - frame.top() - frame.bottom());
        QCOMPARE(w.width(), 900 + w.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroll));
        w.show();
        QTRY_VERIFY(scroll->verticalScrollBar()->maximum() > 0);
        QCOMPARE(scroll->horizontalScrollBar()->maximum(), 0);
        QCOMPARE(bottom->parentWidget(), scroll->widget());
        QCOMPARE(bottom->geometry(), QRect(10, 860, 100, 30));
        QVERIFY(hidden->isHidden());
        QCOMPARE(zant::layoutArea(&w), QSize(900, 900));

        QWidget small;
        small.resize(800, 600);
        QVERIFY(!zant::fitToScreen(&small));
        QCOMPARE(small.size(), QSize(800, 600));
        QCOMPARE(zant::layoutArea(&small), QSize(800, 600));
    }

    // The rule of the program (installed by the tests' support as by the program's
    // start): every window is fitted the first time it shows, whoever opens it, and
    // appears inside the work area with every control in reach; a window that fits
    // keeps its size, and popups and maximized windows are the window system's.
    void everyWindowFitsWhenShown_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("scrolls");
        QTest::newRow("placed by hand") << "placed" << true;
        QTest::newRow("laid out") << "layout" << true;
        QTest::newRow("fixed size") << "fixed" << true;
        QTest::newRow("dialog") << "dialog" << true;
        QTest::newRow("message box") << "message" << true;
        QTest::newRow("small") << "small" << false;
        QTest::newRow("maximized") << "maximized" << false;
    }
    void everyWindowFitsWhenShown()
    {
        QFETCH(QString, kind);
        QFETCH(bool, scrolls);
        zant::setAvailableArea(kLaptop);
        zant::setWindowFrame(QMargins(2, 32, 2, 2));
        std::unique_ptr<QWidget> w;
        QPushButton *corner = nullptr;
        if (kind == QLatin1String("message")) {
            // A message of many lines: the box sizes itself as it shows.
            QStringList lines;
            for (int i = 1; i <= 60; ++i)
                lines << QStringLiteral("Line %1").arg(i);
            auto *box = new QMessageBox(QMessageBox::Information, QStringLiteral("Message"), lines.join(QLatin1Char('\n')));
            w.reset(box);
            corner = box->addButton(QMessageBox::Ok);
        } else {
            w.reset(kind == QLatin1String("dialog") ? new QDialog : new QWidget);
            corner = new QPushButton(QStringLiteral("Corner"));
            if (kind == QLatin1String("layout")) {
                auto *layout = new QVBoxLayout(w.get());
                auto *tall = new QLabel(QStringLiteral("tall"));
                tall->setMinimumSize(600, 900);
                layout->addWidget(tall);
                layout->addWidget(corner);
            } else {
                corner->setParent(w.get());
                corner->setGeometry(500, 860, 90, 30);
            }
            if (kind == QLatin1String("fixed"))
                w->setFixedSize(600, 900);
            else
                w->resize(kind == QLatin1String("small") ? QSize(400, 300) : QSize(600, 900));
        }
        w->move(300, 200);
        if (kind == QLatin1String("maximized"))
            w->showMaximized();
        else
            w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        auto *scroll = w->findChild<QScrollArea *>(QStringLiteral("FitScroll"), Qt::FindDirectChildrenOnly);
        QCOMPARE(bool(scroll), scrolls);
        if (kind == QLatin1String("maximized"))
            return;
        const auto framed = [&] { return w->geometry().marginsAdded(QMargins(2, 32, 2, 2)); };
        QTRY_VERIFY2_WITH_TIMEOUT(kLaptop.contains(framed()),
                                  qPrintable(QStringLiteral("%1,%2 %3x%4").arg(framed().x()).arg(framed().y())
                                                 .arg(framed().width()).arg(framed().height())),
                                  zant::test::kSlowWaitMs);
        if (kind == QLatin1String("small")) {
            QCOMPARE(w->size(), QSize(400, 300));
            return;
        }
        QVERIFY(scroll);
        scroll->ensureWidgetVisible(corner, 0, 0);
        const QRect inView(corner->mapTo(scroll->viewport(), QPoint(0, 0)), corner->size());
        QVERIFY(scroll->viewport()->rect().contains(inView));
    }

    // A page marked to show whole (the formula field's) shows whole in a fitted window,
    // without scrolling it: the other pages of its tab widget scroll on their own.
    void keptWholePageShowsWithoutScrolling()
    {
        zant::setAvailableArea(kLaptop);
        zant::setWindowFrame(QMargins(2, 32, 2, 2));
        QWidget w;
        auto *layout = new QVBoxLayout(&w);
        auto *tabs = new QTabWidget;
        layout->addWidget(tabs);
        auto *big = new QWidget;
        auto *bigLayout = new QVBoxLayout(big);
        auto *tall = new QLabel(QStringLiteral("tall"));
        tall->setMinimumSize(1200, 1000);
        bigLayout->addWidget(tall);
        auto *bottom = new QPushButton(QStringLiteral("Bottom"));
        bigLayout->addWidget(bottom);
        tabs->addTab(big, QStringLiteral("big"));
        auto *whole = new QWidget;
        auto *wholeLayout = new QVBoxLayout(whole);
        auto *field = new QLabel(QStringLiteral("field"));
        field->setMinimumSize(400, 300);
        wholeLayout->addWidget(field);
        tabs->addTab(whole, QStringLiteral("whole"));
        zant::keepWholeWhenFitted(whole);
        w.resize(1300, 1100);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        auto *scroll = w.findChild<QScrollArea *>(QStringLiteral("FitScroll"), Qt::FindDirectChildrenOnly);
        QVERIFY(scroll);
        auto *pageScroll = big->findChild<QScrollArea *>(QStringLiteral("FitPageScroll"), Qt::FindDirectChildrenOnly);
        QVERIFY(pageScroll);
        tabs->setCurrentWidget(whole);
        // Nothing of the window scrolls; the page is in view whole.
        QTRY_COMPARE_WITH_TIMEOUT(scroll->verticalScrollBar()->maximum(), 0, zant::test::kSlowWaitMs);
        QCOMPARE(scroll->horizontalScrollBar()->maximum(), 0);
        const QRect inView(whole->mapTo(scroll->viewport(), QPoint(0, 0)), whole->size());
        QVERIFY(scroll->viewport()->rect().contains(inView));
        // The other page's controls are reached by scrolling the page.
        tabs->setCurrentWidget(big);
        QTRY_VERIFY_WITH_TIMEOUT(pageScroll->verticalScrollBar()->maximum() > 0, zant::test::kSlowWaitMs);
        pageScroll->ensureWidgetVisible(bottom, 0, 0);
        const QRect bottomInView(bottom->mapTo(pageScroll->viewport(), QPoint(0, 0)), bottom->size());
        QVERIFY(pageScroll->viewport()->rect().contains(bottomInView));
    }
};

QTEST_MAIN(tst_FitScreen)
#include "tst_fitscreen.moc"
