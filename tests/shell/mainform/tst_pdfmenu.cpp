// The main window's "PDF" menu on a demo workspace: the working copy for outside
// editing, taking it back (which restarts the running program by its own path) and
// the guide.
#include "shell/mainform/tmainform.h"
#include "tests/shell/mainform/demosession.h"
#include "shell/settings/shellsettings.h"
#include "shell/start/demoworkspace.h"
#include "shell/app/startup.h"
#include "shell/start/tfp.h"
#include "shell/textbook/textbookfile.h"
#include "shared/core/launcher.h"
#include "shared/core/textfile.h"
#include "shared/ui/messages.h"

#include <QAction>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <poppler-qt6.h>

using namespace zant::shell;

// Drives the PDF menu's actions on a running main window and checks three traces: the files in the
// session's folder, the collected messages and the launcher's recorded calls. init() starts a
// fresh session for each test and cleanup() stops it, so a test may change the textbook or the
// working copy freely. The message sink is installed once for the whole run and writes into
// m_messages, which init() therefore empties.
class tst_PdfMenu : public QObject {
    Q_OBJECT
    QTemporaryDir m_config; // the program's settings file goes here, not into the user's
    zant::shell::test::DemoSession m_session;
    QStringList m_messages;
    // Fetched again after each session start; this class never deletes it.
    zant::RecordingLauncher *m_launcher = nullptr;

    QString file(const QString &rel) const { return m_session.file(rel); }

private Q_SLOTS:
    void initTestCase()
    {
        // Set before the first session starts, so the settings path already points into the
        // temporary folder.
        qputenv("XDG_CONFIG_HOME", m_config.path().toUtf8());
        zant::setMessageSink([this](QWidget *, const QString &t) { m_messages << t; });
    }
    void init()
    {
        m_messages.clear();
        // Two pages, so the textbooks of 3 and 5 pages written by the tests can be told from the
        // one opened at start.
        m_session.start(2);
        m_launcher = m_session.launcher();
    }
    void cleanup() { m_session.stop(); }

    void editMakesPlainWorkingCopy()
    {
        MainForm->EditPDF->trigger();
        QVERIFY(m_messages.isEmpty());
        const QString copy = file(QStringLiteral("Temp/qqq.pdf"));
        // The copy is parsed straight from its bytes, without the shift that reading the textbook
        // takes, so this passes only for a plain PDF.
        QCOMPARE(loadPdf(zant::readWhole(copy))->numPages(), 2);
        // The count is checked first: a failed QCOMPARE leaves the test before calls[0] is read
        // from an empty list.
        QCOMPARE(m_launcher->calls.size(), size_t(1));
        QCOMPARE(m_launcher->calls[0].kind, QStringLiteral("document"));
        QCOMPARE(m_launcher->calls[0].target, copy);
    }

    void takeBackRestartsTheRunningProgram()
    {
        zant::saveWhole(file(QStringLiteral("Temp/qqq.pdf")), makeSampleTextbook(5));
        MainForm->SavePDF->trigger();
        QVERIFY(m_messages.isEmpty());
        QVERIFY(!QFile::exists(file(QStringLiteral("Temp/qqq.pdf"))));
        // The stored textbook is read through its shift; 5 pages show that the edited copy
        // replaced the 2-page book.
        QCOMPARE(loadPdf(readTextbook(file(QStringLiteral("DUVuzi/DUVuzi/RsZT_E/zpdfzt.pdf")), textbookShift()))->numPages(), 5);
        // The running document stays the one opened at start.
        QCOMPARE(MainForm->FPdf()->numPages(), 2);
        QCOMPARE(m_launcher->calls.size(), size_t(1));
        QCOMPARE(m_launcher->calls[0].kind, QStringLiteral("program"));
        QCOMPARE(m_launcher->calls[0].target, QCoreApplication::applicationFilePath());
        QVERIFY(QFileInfo(m_launcher->calls[0].target).isAbsolute());
        // Polled, because the window may close only once the event loop has run.
        QTRY_VERIFY(!FP->isVisible());
    }

    // A damaged or foreign working copy is not taken back: the textbook and the copy
    // stay, the program keeps running and the message says why.
    void damagedCopyKeepsTextbookAndCopy_data()
    {
        QTest::addColumn<QByteArray>("copy");
        QTest::addColumn<QString>("reason");
        const QByteArray pdf = makeSampleTextbook(3);
        QTest::newRow("not a PDF") << QByteArray("PK\x03\x04 a zip, not a PDF") << "File not in PDF format or corrupted";
        // The first third keeps the PDF header but loses the end of the file, where a PDF has its
        // trailer.
        QTest::newRow("cut short") << pdf.left(pdf.size() / 3) << "File not in PDF format or corrupted";
        QTest::newRow("empty") << QByteArray() << "Cannot load PDF document";
    }
    void damagedCopyKeepsTextbookAndCopy()
    {
        QFETCH(QByteArray, copy);
        QFETCH(QString, reason);
        const QString book = file(QStringLiteral("DUVuzi/DUVuzi/RsZT_E/zpdfzt.pdf"));
        // Raw bytes are enough here, since the test asks only whether the file changed.
        const QByteArray before = zant::readWhole(book);
        zant::saveWhole(file(QStringLiteral("Temp/qqq.pdf")), copy);
        MainForm->SavePDF->trigger();
        QCOMPARE(m_messages.size(), 1);
        QVERIFY2(m_messages[0].contains(reason), qPrintable(m_messages[0]));
        QVERIFY(m_messages[0].contains(QStringLiteral("qqq.pdf")));
        QCOMPARE(zant::readWhole(book), before);
        QCOMPARE(zant::readWhole(file(QStringLiteral("Temp/qqq.pdf"))), copy);
        QVERIFY(m_launcher->calls.empty());
        QVERIFY(FP->isVisible());
    }

    void missingGuideIsReported()
    {
        MainForm->MenuItem79->trigger();
        // The message names the folder the program really looked in.
        QCOMPARE(m_messages, QStringList{QStringLiteral("Tutorial Modificare PDF.pdf is missing in the ")
                                         + file(QStringLiteral("RODave/Helps/")) + QStringLiteral(" folder")});
        zant::saveWhole(file(QStringLiteral("RODave/Helps/Tutorial Modificare PDF.pdf")), makeSampleTextbook(1));
        MainForm->MenuItem79->trigger();
        // One call after two triggers: the first, with the guide missing, started nothing.
        QCOMPARE(m_launcher->calls.size(), size_t(1));
        QCOMPARE(m_launcher->calls[0].target, file(QStringLiteral("RODave/Helps/Tutorial Modificare PDF.pdf")));
    }
};

// The generated .moc file is included below because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(tst_PdfMenu)
#include "tst_pdfmenu.moc"
