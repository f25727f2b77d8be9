// The main window with its resources on a demo workspace: icons of the listed quizzes
// on the first spread, a double click opening the player through the registry, and the
// page converter's PDF read back.
#include "shell/mainform/pageconverter.h"
#include "shell/mainform/tmainform.h"
#include "tests/shell/mainform/demosession.h"
#include "shell/resources/spreadresources.h"
#include "shell/start/demoworkspace.h"
#include "shell/app/startup.h"
#include "shell/start/tfp.h"
#include "shell/viewer/pdfview.h"
#include "shell/viewer/rendercache.h"
#include "shell/viewer/textbookviewer.h"
#include "shared/core/launcher.h"
#include "shared/kit/kindregistry.h"
#include "shared/kit/placeholder.h"
#include "shared/ui/messages.h"
#include "tests/support/testsupport.h"

#include <QAction>
#include <QLabel>
#include <QWindow>
#include <QMenu>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>
#include <poppler-qt6.h>

using namespace zant::shell;

class tst_MainResources : public QObject {
    Q_OBJECT
    QTemporaryDir m_config;
    zant::shell::test::DemoSession m_session;
    QTemporaryDir m_samples;
    QStringList m_messages;
    zant::RecordingLauncher *m_launcher = nullptr;

private Q_SLOTS:
    void initTestCase()
    {
        qputenv("XDG_CONFIG_HOME", m_config.path().toUtf8());
        zant::setMessageSink([this](QWidget *, const QString &t) { m_messages << t; });
        for (const char *name : {"intrebari.arcx", "ordine.ocpx", "fisa.pdf", "poza.png", "extra.arcx"}) {
            QFile f(m_samples.filePath(QString::fromLatin1(name)));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("sample");
        }
    }
    void init()
    {
        m_messages.clear();
        m_session.start(5, m_samples.path());
        m_launcher = m_session.launcher();
        QCoreApplication::processEvents(); // the window takes its maximised size
        // No navigation: the first spread has its icons from the start.
    }
    void cleanup() { m_session.stop(); }

    void iconsOfTheFirstSpreadOpenTheirPlayers()
    {
        // Four samples on spread 1, the fifth on spread 2 (names in upper-case order).
        const auto &icons = MainForm->Resources->cprPM();
        QCOMPARE(int(icons.size()), 4);
        QStringList hints;
        for (const auto &i : icons)
            hints << i->hint;
        QCOMPARE(hints, QStringList({"extra.arcx", "fisa.pdf", "intrebari.arcx", "ordine.ocpx"}));
        QVERIFY(icons[0]->isVisible());
        MainForm->grab().save(QStringLiteral("/tmp/mainform_icons.png"));
        QVERIFY(!icons[0]->pixmap().isNull());
        QTest::mouseDClick(icons[2], Qt::LeftButton);
        QWidget *player = zant::kit::KindRegistry::instance().newest(QStringLiteral("TFTestARsC"));
        QVERIFY(player);
        auto *p = dynamic_cast<zant::kit::QuizPlayer *>(player);
        QVERIFY(p);
        QVERIFY(p->ffile.endsWith(QLatin1String("res_PM/intrebari.arcx")));
        player->close();
        QTest::mouseDClick(icons[1], Qt::LeftButton);
        QCOMPARE(m_launcher->calls.back().kind, QStringLiteral("document"));
        QVERIFY(m_launcher->calls.back().target.endsWith(QLatin1String("TempE/tempf.pdf")));
        // The next spread shows its own icons.
        MainForm->PgSel = 2;
        MainForm->GoToSelectPage(2);
        QCOMPARE(int(MainForm->Resources->cprPM().size()), 1);
    }

    void firstSpreadShowsItsIconsAtStart_data()
    {
        QTest::addColumn<bool>("student");
        QTest::newRow("teacher") << false;
        QTest::newRow("student") << true;
    }
    void firstSpreadShowsItsIconsAtStart()
    {
        QFETCH(bool, student);
        if (student) {
            shutDown();
            startUp(Edition::Student);
            FP->Edit1->setText(kDemoStudents.at(0));
            FP->Button9->click();
            FP->aButton7->click();
            QTRY_VERIFY(MainForm && MainForm->isVisible());
            QCoreApplication::processEvents();
        }
        QCOMPARE(MainForm->PgSel, 1);
        const auto &icons = MainForm->Resources->cprPM();
        QCOMPARE(int(icons.size()), 4);
        // Each icon is seen whole in the window.
        for (const auto &icon : icons) {
            QVERIFY(icon->isVisible());
            int painted = 0;
            const double shown = zant::test::shownShare(icon, &painted);
            QVERIFY2(painted > 300 && shown > 0.98,
                     qPrintable(QStringLiteral("%1: %2 of %3").arg(icon->objectName()).arg(shown).arg(painted)));
        }
        zant::test::grabToFile(MainForm, QStringLiteral("first_spread_") + QLatin1String(QTest::currentDataTag()));
    }

    void converterSaysWhereItWroteWhenNothingOpensIt()
    {
        // A launcher that finds no program for the document.
        auto noViewer = std::make_unique<zant::RecordingLauncher>();
        noViewer->failDocuments = true;
        zant::setLauncher(std::move(noViewer));
        PageConverterPanel *panel = MainForm->Panel18;
        MainForm->MenuItem100->trigger();
        panel->SpinBox1->setValue(1);
        panel->SpinBox2->setValue(2);
        QTest::mouseClick(panel->Button34, Qt::LeftButton);
        const QString out = QDir::toNativeSeparators(m_session.file(QStringLiteral("TMS PDFm.pdf")));
        QVERIFY(QFileInfo::exists(out));
        QCOMPARE(m_messages.size(), 1);
        QVERIFY2(m_messages.first().contains(out), qPrintable(m_messages.first()));
        QCOMPARE(m_messages.first(), writtenMessage(out));
    }

    void converterCapturesOnlyTheSharpPicture()
    {
        // At a size no spread was rendered at yet, each spread first shows another size
        // scaled; the converter captures only once the view's own size is drawn.
        PageConverterPanel *panel = MainForm->Panel18;
        MainForm->MenuItem100->trigger();
        MainForm->showNormal();
        MainForm->resize(900, 640);
        QList<bool> sharpAtCapture;
        const auto capture = panel->capture;
        panel->capture = [&] {
            sharpAtCapture << MainForm->FPdfView->pictureReady();
            return capture();
        };
        panel->SpinBox1->setValue(1);
        panel->SpinBox2->setValue(8);
        // The worker is busy with a large picture when the conversion starts.
        MainForm->Viewer->cache()->request({{3, QSize(4000, 5600)}});
        QTest::mouseClick(panel->Button34, Qt::LeftButton);
        panel->capture = capture;
        QCOMPARE(sharpAtCapture, QList<bool>({true, true, true, true}));
        QVERIFY(QFileInfo::exists(m_session.file(QStringLiteral("TMS PDFm.pdf"))));
        QCOMPARE(m_messages, QStringList());
    }

    void converterKeepsItsSpreadsWhileItWaits()
    {
        // While the converter waits for a spread's picture the program answers; a page
        // key and a second click on "Convert To PDF" then change nothing: each page holds
        // its own spread, and the document is written once.
        PageConverterPanel *panel = MainForm->Panel18;
        MainForm->MenuItem100->trigger();
        panel->SpinBox1->setValue(1);
        panel->SpinBox2->setValue(6); // spreads 1 to 3
        const QString out = m_session.file(QStringLiteral("TMS PDFm.pdf"));
        const auto pages = [&] {
            QList<QImage> shown;
            if (std::unique_ptr<Poppler::Document> doc = Poppler::Document::load(out))
                for (int i = 0; i < doc->numPages(); ++i)
                    shown << doc->page(i)->renderToImage(36, 36);
            return shown;
        };
        QTest::mouseClick(panel->Button34, Qt::LeftButton);
        const QList<QImage> undisturbed = pages();
        QCOMPARE(undisturbed.size(), 3);
        QVERIFY(undisturbed[0] != undisturbed[1] && undisturbed[1] != undisturbed[2]);
        QVERIFY(QFile::remove(out));

        MainForm->activateWindow();
        QTRY_VERIFY(MainForm->isActiveWindow());
        MainForm->ScrollBox->setFocus();
        // The first wait lets a Page Down and a click on the button through the event loop.
        // The picture counts as drawn only once they were delivered.
        const auto ready = panel->pictureReady;
        bool posted = false, delivered = false, buttonOff = false;
        panel->pictureReady = [&] {
            if (!posted) {
                posted = true;
                buttonOff = !panel->Button34->isEnabled();
                QTimer::singleShot(0, panel, [&] {
                    delivered = true;
                    QTest::keyClick(MainForm->ScrollBox, Qt::Key_PageDown);
                    QTest::mouseClick(panel->Button34, Qt::LeftButton);
                });
            }
            return delivered && ready();
        };
        const size_t calls = m_launcher->calls.size();
        QTest::mouseClick(panel->Button34, Qt::LeftButton);
        panel->pictureReady = ready;
        QVERIFY(delivered);
        QVERIFY(buttonOff);
        QCOMPARE(m_launcher->calls.size(), calls + 1);
        QCOMPARE(pages(), undisturbed);
        QCOMPARE(MainForm->PgSel, 1);
        // Afterwards the navigation and the button answer again.
        QVERIFY(panel->Button34->isEnabled());
        QTest::keyClick(MainForm->ScrollBox, Qt::Key_PageDown);
        QCOMPARE(MainForm->PgSel, 2);
    }

    void marginIconOpensFromItsCentreUnderItsLabel()
    {
        MainForm->ListBoxP->clear();
        MainForm->ListBoxP->addItems({QStringLiteral("p000\\https://stanga.ro.link"),
                                      QStringLiteral("p001\\https://dreapta.ro.link")});
        MainForm->GoToSelectPage(1);
        QWindow *win = MainForm->windowHandle();
        QVERIFY(win);
        const SpreadResources &res = *MainForm->Resources;
        QCOMPARE(int(res.cprst().size()), 1);
        QCOMPARE(int(res.cprdr().size()), 1);
        const struct {
            ResourceIcon *icon;
            const char *label, *url;
        } sides[] = {{res.cprst()[0], "iresSt", "https://stanga.ro"}, {res.cprdr()[0], "iresDr", "https://dreapta.ro"}};
        for (const auto &side : sides) {
            // The pointer over the icon shows its name; a double click on its centre opens it.
            const QPoint centre = side.icon->mapTo(MainForm.data(), side.icon->rect().center());
            QTest::mouseMove(win, centre);
            auto *label = MainForm->findChild<QLabel *>(QLatin1String(side.label));
            QVERIFY(label);
            QTRY_VERIFY(label->isVisible());
            QVERIFY(!label->text().isEmpty());
            zant::test::grabToFile(MainForm, QStringLiteral("margin_label_") + QLatin1String(side.label));
            const size_t before = m_launcher->calls.size();
            QTest::mouseDClick(win, Qt::LeftButton, {}, centre);
            QCOMPARE(m_launcher->calls.size(), before + 1);
            QCOMPARE(m_launcher->calls.back().kind, QStringLiteral("url"));
            QCOMPARE(m_launcher->calls.back().target, QLatin1String(side.url));
        }
    }

    void clickBesideAMarginIconKeepsThePage_data()
    {
        QTest::addColumn<QPoint>("at"); // in the right margin picture
        QTest::addColumn<bool>("turns");
        QTest::addColumn<bool>("opens");
        QTest::newRow("left of the icon") << QPoint(3, 15) << false << false;
        QTest::newRow("right of the icon") << QPoint(44, 15) << false << false;
        QTest::newRow("just below the icon") << QPoint(20, 31) << false << false;
        QTest::newRow("double click beside") << QPoint(44, 15) << false << true;
        QTest::newRow("far below") << QPoint(20, 200) << true << false;
    }
    void clickBesideAMarginIconKeepsThePage()
    {
        QFETCH(QPoint, at);
        QFETCH(bool, turns);
        QFETCH(bool, opens);
        MainForm->ListBoxP->clear();
        MainForm->ListBoxP->addItem(QStringLiteral("p001\\https://dreapta.ro.link"));
        MainForm->GoToSelectPage(1);
        QCOMPARE(int(MainForm->Resources->cprdr().size()), 1);
        auto *strip = MainForm->findChild<QWidget *>(QStringLiteral("ImageNPage"));
        QVERIFY(strip);
        QWindow *win = MainForm->windowHandle();
        const QPoint p = strip->mapTo(MainForm.data(), at);
        const size_t before = m_launcher->calls.size();
        if (opens)
            QTest::mouseDClick(win, Qt::LeftButton, {}, p);
        else
            QTest::mouseClick(win, Qt::LeftButton, {}, p);
        QCOMPARE(MainForm->PgSel, turns ? 2 : 1);
        QCOMPARE(m_launcher->calls.size(), before + (opens ? 1 : 0));
    }

    void converterWritesTheSpreads()
    {
        PageConverterPanel *panel = MainForm->Panel18;
        MainForm->MenuItem100->trigger();
        QVERIFY(panel->isVisible());
        QCOMPARE(panel->Label18->text(), QStringLiteral("10 pages"));
        QCOMPARE(panel->SpinBox2->value(), 10);
        const QString out = m_session.file(QStringLiteral("TMS PDFm.pdf"));
        const struct {
            int p1, p2, pages;
        } ranges[] = {{1, 10, 5}, {4, 9, 2}, {9, 4, 0}};
        for (const auto &r : ranges) {
            panel->SpinBox1->setValue(r.p1);
            panel->SpinBox2->setValue(r.p2);
            QTest::mouseClick(panel->Button34, Qt::LeftButton);
            QVERIFY2(m_messages.isEmpty(), qPrintable(m_messages.join('\n')));
            std::unique_ptr<Poppler::Document> doc = Poppler::Document::load(out);
            QVERIFY(doc);
            QCOMPARE(doc->numPages(), r.pages);
            if (r.pages) {
                const QSizeF a4 = doc->page(0)->pageSizeF();
                QCOMPARE(qRound(a4.width()), 595);
                QCOMPARE(qRound(a4.height()), 842);
            }
            QCOMPARE(m_launcher->calls.back().kind, QStringLiteral("document"));
            QCOMPARE(m_launcher->calls.back().target, out);
        }
        QCOMPARE(MainForm->PgSel, 1);
        QTest::mouseClick(panel->Button28, Qt::LeftButton);
        QVERIFY(!panel->isVisible());
    }

    void iconsAppearInTheConvertedPage()
    {
        PageConverterPanel *panel = MainForm->Panel18;
        MainForm->MenuItem100->trigger();
        panel->SpinBox1->setValue(1);
        panel->SpinBox2->setValue(2);
        const QString out = m_session.file(QStringLiteral("TMS PDFm.pdf"));
        QTest::mouseClick(panel->Button34, Qt::LeftButton);
        const QImage with = Poppler::Document::load(out)->page(0)->renderToImage(36, 36);
        // The same spread without its icons.
        MainForm->ListBox3->clear();
        QTest::mouseClick(panel->Button34, Qt::LeftButton);
        const QImage without = Poppler::Document::load(out)->page(0)->renderToImage(36, 36);
        QCOMPARE(with.size(), without.size());
        QVERIFY(with != without);
    }

    void menusOpenTheirWindows()
    {
        QMenu *builders = MainForm->MenuItem10;
        QStringList captions;
        for (QAction *a : builders->actions())
            captions << a->text();
        QCOMPARE(captions.size(), 19);
        QCOMPARE(captions.first(), QStringLiteral("Galerie de imagini"));
        QCOMPARE(captions.last(), QStringLiteral("zArhivator"));
        QVERIFY(captions.contains(QStringLiteral("Sortare Cuvinte  în Coloane")));
        MainForm->findChild<QAction *>(QStringLiteral("MenuItem19"))->trigger();
        QWidget *creator = zant::kit::KindRegistry::instance().newest(QStringLiteral("TFTestARscCreator"));
        QVERIFY(creator);
        QCOMPARE(creator->parentWidget(), MainForm.data());
        QVERIFY(creator->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        creator->close();
        for (const char *lab : {"MenuItem63", "MenuItem93", "MenuItem59"}) {
            QAction *a = MainForm->MenuItem55->findChild<QAction *>(QLatin1String(lab));
            QVERIFY2(a, lab);
            a->trigger();
        }
        QVERIFY(zant::kit::KindRegistry::instance().newest(QStringLiteral("TFPolygonLab")));
        QVERIFY(zant::kit::KindRegistry::instance().newest(QStringLiteral("TFM5Un1")));
        QVERIFY(zant::kit::KindRegistry::instance().newest(QStringLiteral("TFLab_01_07")));
    }

    void convertersRectangles()
    {
        QCOMPARE(converterRect(0), QRectF(QPointF(40, 20), QPointF(600, 776.4705810546875)));
        QCOMPARE(converterRect(1).left(), 0.0);
        QCOMPARE(converterRect(2).left(), 80.0);
        QVERIFY(converterRect(-1).isEmpty());
        QCOMPARE(converterPairs(4, 9), std::make_pair(3, 4));
        QCOMPARE(converterPairs(1, 2), std::make_pair(1, 1));
    }
};

QTEST_MAIN(tst_MainResources)
#include "tst_mainresources.moc"
