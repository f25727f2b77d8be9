// The creators' guides: every guide source is a one-page PDF in the data folder, made
// with the program's own PDF export, and a creator's Help button hands its guide to
// the launcher once it lies in the workspace's help folder.

#include "quizzes/choice/multichoice/multichoicecreator.h"
#include "shell/guides/guidesource.h"
#include "shared/core/datafiles.h"
#include "shared/richdoc/richquizdocument.h"
#include "shared/rtf/rtf.h"
#include "tests/support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QtTest>
#include <poppler-qt6.h>

class tst_Guides : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyGuideIsAOnePagePdf_data()
    {
        QTest::addColumn<QString>("name");
        const QDir sources(QStringLiteral(ZANT_GUIDE_SOURCES));
        const QStringList names = sources.entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name);
        QCOMPARE(names.size(), 18);
        for (const QString &n : names)
            QTest::newRow(qPrintable(n)) << n.chopped(4);
    }
    void everyGuideIsAOnePagePdf()
    {
        QFETCH(QString, name);
        const QString pdf = zant::dataFile(QStringLiteral("help/") + name + QStringLiteral(".pdf"));
        QVERIFY2(QFile::exists(pdf), qPrintable(pdf));
        std::unique_ptr<Poppler::Document> doc = Poppler::Document::load(pdf);
        QVERIFY(doc);
        QCOMPARE(doc->numPages(), 1);
        QFile source(QStringLiteral(ZANT_GUIDE_SOURCES "/") + name + QStringLiteral(".txt"));
        QVERIFY(source.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(source.readAll());
        const QString title = zant::shell::guideTitle(text);
        QVERIFY(title.startsWith(QStringLiteral("Ghid: ")));
        QCOMPARE(doc->info(QStringLiteral("Title")), title);
        // The page shows the text with its Romanian letters.
        const QString page = doc->page(0)->text(QRectF()).simplified();
        QVERIFY2(page.contains(QStringLiteral("La ce folosește")), qPrintable(page.left(200)));
        QVERIFY(page.contains(QStringLiteral("Butoanele")));
        QVERIFY(page.contains(QStringLiteral("Exemplu")));
    }

    // The source format: title, headings, bullets and bold captions in the RTF the
    // program's reader takes.
    void sourceBecomesRichText()
    {
        const QString source = QStringLiteral("# Ghid: Test\n\n## Butoanele\n- **Save As**: salvează\nȘir ț\n");
        QCOMPARE(zant::shell::guideTitle(source), QStringLiteral("Ghid: Test"));
        zant::RichQuizDocument doc;
        const zant::RtfReadResult r = zant::appendRtf(zant::shell::guideRtf(source), doc);
        QVERIFY(r.complete);
        const QString text = doc.GetAsText();
        QVERIFY(text.contains(QStringLiteral("Ghid: Test")));
        QVERIFY(text.contains(QStringLiteral("\u2022 Save As: salvează")));
        QVERIFY(text.contains(QStringLiteral("Șir ț")));
        QVERIFY(!text.contains(QStringLiteral("**")));
    }

    // Help of a creator opens a real guide: the one the build made, copied to the
    // workspace's help folder as the demo workspace does.
    void helpOpensARealGuide()
    {
        zant::test::Workspace ws;
        const QString guide = ws.path(QStringLiteral("RODave/Helps/TestAlegereMultipla_Creator.pdf"));
        QVERIFY(QFile::copy(zant::dataFile(QStringLiteral("help/TestAlegereMultipla_Creator.pdf")), guide));
        TFTestARscCreator w;
        w.show();
        auto *help = zant::test::findControl<QPushButton>(&w, QStringLiteral("Button4"));
        QVERIFY(help);
        QCOMPARE(help->text(), QStringLiteral("Help"));
        QTest::mouseClick(help, Qt::LeftButton);
        QVERIFY(ws.messages.isEmpty());
        QVERIFY(!ws.launched().calls.empty());
        const zant::RecordingLauncher::Call &call = ws.launched().calls.back();
        QCOMPARE(call.kind, QStringLiteral("document"));
        QCOMPARE(QFileInfo(call.target).canonicalFilePath(), QFileInfo(guide).canonicalFilePath());
        std::unique_ptr<Poppler::Document> doc = Poppler::Document::load(call.target);
        QVERIFY(doc);
        QVERIFY(doc->page(0)->text(QRectF()).contains(QStringLiteral("Multiple Choice Quiz Maker")));
    }

    // Without the guide, Help names the folder it really looked in.
    void missingGuideNamesTheRealFolder()
    {
        zant::test::Workspace ws;
        TFTestARscCreator w;
        w.show();
        QTest::mouseClick(zant::test::findControl<QPushButton>(&w, QStringLiteral("Button4")), Qt::LeftButton);
        QCOMPARE(ws.messages, QStringList{ws.guideMissing(QStringLiteral("TestAlegereMultipla_Creator.pdf"))});
        QVERIFY(ws.launched().calls.empty());
    }
};

QTEST_MAIN(tst_Guides)
#include "tst_guides.moc"
