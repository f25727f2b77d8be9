// Windows opened from the main window's menus under a real X server with a window
// manager: every opening of a builder, tool window or creator (by its menu entry or by
// a file) puts the window on screen, framed and mapped by the window manager, time
// after time.

#include "shared/kit/kindregistry.h"
#include "tests/support/testsupport.h"

#include <QFile>
#include <QPointer>
#include <QtTest>

namespace {
// How often each window is opened and closed.
constexpr int kOpenings = 10;
// The window manager answers slowly on a busy machine; a window that never maps
// waits out the whole time.
constexpr int kMapWaitMs = 20000;
} // namespace

class tst_WindowMapping : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { zant::kit::registerAllKinds(zant::kit::KindRegistry::instance()); }

    void everyOpeningMapsTheWindow_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("sample"); // a creator's file; empty: opened by its menu entry
        QTest::addRow("cloned problems creator, menu") << "MenuItem14" << QString();
        QTest::addRow("open-ended task creator, menu") << "MenuItem13" << QString();
        QTest::addRow("multiple choice creator, menu") << "MenuItem19" << QString();
        QTest::addRow("linear systems lab, menu") << "MenuItem94" << QString();
        QTest::addRow("cloned problems creator, file") << ".pbif" << "problema_clonata.pbif";
        QTest::addRow("open-ended task creator, file") << ".oeqz" << "eseu_iarna.oeqz";
        QTest::addRow("multiple choice creator, file") << ".arcx" << "alegere-multipla.arcx";
    }
    void everyOpeningMapsTheWindow()
    {
        QFETCH(QString, key);
        QFETCH(QString, sample);
        zant::test::Workspace ws;
        QString file;
        if (!sample.isEmpty()) {
            file = ws.path(sample);
            QVERIFY(QFile::copy(QStringLiteral(ZANT_DEMO_SAMPLES "/") + sample, file));
        }
        auto &registry = zant::kit::KindRegistry::instance();
        QWidget main;
        main.resize(800, 600);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main, kMapWaitMs));
        QStringList unmapped;
        for (int i = 1; i <= kOpenings; ++i) {
            QPointer<QWidget> w = sample.isEmpty() ? registry.openWindow(key, &main)
                                                   : registry.openCreator(key, file, &main, &main);
            QVERIFY(w);
            if (!QTest::qWaitForWindowExposed(w, kMapWaitMs) || !w->isVisible())
                unmapped << QString::number(i);
            w->close();
            QTRY_VERIFY_WITH_TIMEOUT(!w, kMapWaitMs);
        }
        QVERIFY2(unmapped.isEmpty(),
                 qPrintable(QStringLiteral("openings that never appeared: %1 of %2 (%3)")
                                .arg(unmapped.size())
                                .arg(kOpenings)
                                .arg(unmapped.join(QStringLiteral(", ")))));
    }
};

QTEST_MAIN(tst_WindowMapping)
#include "tst_windowmapping.moc"
