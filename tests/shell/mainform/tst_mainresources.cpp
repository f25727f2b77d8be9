// The main window with its resources on a demo workspace: icons of the listed quizzes
// on the first spread, a double click opening the player through the registry, and the
// page converter's PDF read back.
#include "shell/mainform/pageconverter.h"
#include "shell/mainform/tmainform.h"
#include "shell/resources/spreadresources.h"
#include "shell/start/demoworkspace.h"
#include "shell/app/startup.h"
#include "shell/start/tfp.h"
#include "shared/core/launcher.h"
#include "shared/kit/kindregistry.h"
#include "shared/kit/placeholder.h"
#include "shared/ui/messages.h"

#include <QAction>
#include <QMenu>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>
#include <poppler-qt6.h>

using namespace zant::shell;

class tst_MainResources : public QObject {
    Q_OBJECT
    QTemporaryDir m_config;
    QTemporaryDir *m_dir = nullptr;
    QTemporaryDir m_samples;
    QString m_oldCwd;
    QStringList m_messages;
    zant::RecordingLauncher *m_launcher = nullptr;

private Q_SLOTS:
    void initTestCase()
    {
        qputenv("XDG_CONFIG_HOME", m_config.path().toUtf8());
        m_oldCwd = QDir::currentPath();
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
        m_dir = new QTemporaryDir;
        makeDemoWorkspace(m_dir->path(), 5, m_samples.path());
        QDir::setCurrent(m_dir->path());
        auto l = std::make_unique<zant::RecordingLauncher>();
        m_launcher = l.get();
        zant::setLauncher(std::move(l));
        startUp(Edition::Teacher);
        FP->Button1->click();
        QTRY_VERIFY(MainForm->isVisible());
        MainForm->GoToSelectPage(MainForm->PgSel);
    }
    void cleanup()
    {
        shutDown();
        zant::setLauncher(nullptr);
        QDir::setCurrent(m_oldCwd);
        delete m_dir;
    }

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

    void converterWritesTheSpreads()
    {
        PageConverterPanel *panel = MainForm->Panel18;
        MainForm->MenuItem100->trigger();
        QVERIFY(panel->isVisible());
        QCOMPARE(panel->Label18->text(), QStringLiteral("10 pages"));
        QCOMPARE(panel->SpinBox2->value(), 10);
        const QString out = m_dir->filePath(QStringLiteral("TMS PDFm.pdf"));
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
        const QString out = m_dir->filePath(QStringLiteral("TMS PDFm.pdf"));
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
