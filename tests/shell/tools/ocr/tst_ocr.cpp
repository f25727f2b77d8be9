// The text recognition window driven like a user: a picture chosen in the file
// dialog or pasted, "Start OCR", the progress and the result, the errors, and the
// window opened through the "OCR" entry of the kind registry.

#include "ocrpictures.h"
#include "shell/tools/ocr/ocrengine.h"
#include "shell/tools/ocr/tfocr.h"
#include "tests/support/testsupport.h"

#include "shared/kit/kindregistry.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QtTest>

using zant::test::findControl;

class tst_Ocr : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void startsAsTheWindowSays()
    {
        TFOCR w;
        QCOMPARE(w.windowTitle(), QStringLiteral("TMS FNC WX OCR Demo"));
        QCOMPARE(w.size(), QSize(1056, 714));
        QCOMPARE(findControl<QPushButton>(&w, "LoadImage")->text(), QStringLiteral("Load Image"));
        QCOMPARE(findControl<QPushButton>(&w, "StartOCR")->text(), QStringLiteral("Start OCR"));
        QCOMPARE(w.ResultLabel->text(), QStringLiteral(" "));
        QCOMPARE(w.ProgressLabel->text(), QStringLiteral("xxx"));
        QCOMPARE(w.ProgressBar1->maximum(), 100);
        QCOMPARE(w.Memo1->font().pixelSize(), 14);
        QCOMPARE(w.TMSFNCWXOCR1->language, QStringLiteral("eng+ron"));
    }

    void recognisesALoadedPicture_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("word");
        QTest::addRow("English") << ocrtest::englishLines() << "brown";
        QTest::addRow("Romanian") << ocrtest::romanianLines() << "frumoasă";
    }
    void recognisesALoadedPicture()
    {
        QFETCH(QStringList, lines);
        QFETCH(QString, word);
        zant::test::Workspace ws;
        const QString file = ws.path(QStringLiteral("text.png"));
        QVERIFY(ocrtest::textPicture(lines).save(file));
        TFOCR w;
        w.show();
        ws.dialogAnswers.push_back(file);
        QTest::mouseClick(w.LoadImage, Qt::LeftButton);
        QCOMPARE(ws.dialogRequests.size(), 1);
        QCOMPARE(ws.dialogRequests[0].filter, QStringLiteral("Image|*.png;*.jpg;*.jpeg|All files|*.*"));
        QCOMPARE(QDir(ws.dialogRequests[0].directory).canonicalPath(), QDir::current().canonicalPath());
        QVERIFY(!w.picture().isNull());
        w.Memo1->setPlainText(QStringLiteral("old text"));
        QTest::mouseClick(w.StartOCR, Qt::LeftButton);
        // The click returns at once: the memo is empty before any result and the
        // window goes on answering while the worker reads the picture.
        QCOMPARE(w.Memo1->toPlainText(), QString());
        QCOMPARE(w.TMSFNCWXOCR1->running(), 1);
        QTest::keyClicks(w.Memo1, QStringLiteral("typing"));
        QTRY_VERIFY_WITH_TIMEOUT(w.ResultLabel->text().startsWith(QStringLiteral("Confidence: ")), ocrtest::kRecognitionWaitMs);
        QVERIFY(w.ResultLabel->text().endsWith(QStringLiteral(" (Accuracy of OCR)")));
        QString text = w.Memo1->toPlainText();
        text.replace(QChar(0x015F), QChar(0x0219)).replace(QChar(0x0163), QChar(0x021B));
        QVERIFY2(text.contains(word), qPrintable(text));
        QCOMPARE(w.ProgressLabel->text(), QStringLiteral("recognizing text: "));
        QCOMPARE(w.ProgressBar1->value(), 100);
        QVERIFY(ws.messages.isEmpty());
    }

    void nonPictureFileIsRefused()
    {
        zant::test::Workspace ws;
        const QString file = ws.path(QStringLiteral("notes.png"));
        zant::test::touch(file, "this is no picture");
        TFOCR w;
        w.setPicture(ocrtest::textPicture({"abc"}));
        const QImage before = w.picture();
        ws.dialogAnswers.push_back(file);
        QTest::mouseClick(w.LoadImage, Qt::LeftButton);
        QCOMPARE(ws.messages.size(), 1);
        QVERIFY2(ws.messages[0].startsWith(QStringLiteral("Cannot load the picture ")), qPrintable(ws.messages[0]));
        QCOMPARE(w.picture(), before);
        // A cancelled dialog changes nothing and says nothing.
        QTest::mouseClick(w.LoadImage, Qt::LeftButton);
        QCOMPARE(ws.messages.size(), 1);
        QCOMPARE(w.picture(), before);
    }

    void startWithoutPictureShowsTheError()
    {
        zant::test::Workspace ws;
        TFOCR w;
        w.ProgressBar1->setValue(40);
        QTest::mouseClick(w.StartOCR, Qt::LeftButton);
        QTRY_COMPARE(w.ProgressLabel->text(), QStringLiteral("No image to recognize"));
        QCOMPARE(w.ProgressBar1->value(), 0);
        QVERIFY(ws.messages.isEmpty());
    }

    void doubleClickPastesOnlyPictures()
    {
        TFOCR w;
        w.show();
        QApplication::clipboard()->setText(QStringLiteral("just text"));
        QTest::mouseDClick(w.ImageControl1, Qt::LeftButton);
        QVERIFY(w.picture().isNull());
        const QImage pasted = ocrtest::textPicture({"pasted"});
        QApplication::clipboard()->setImage(pasted);
        QTest::mouseDClick(w.ImageControl1, Qt::LeftButton);
        QCOMPARE(w.picture().size(), pasted.size());
        QApplication::clipboard()->setText(QStringLiteral("text again"));
        QTest::mouseDClick(w.ImageControl1, Qt::LeftButton);
        QCOMPARE(w.picture().size(), pasted.size());
    }

    void openedByTheOcrEntry()
    {
        zant::test::Workspace ws;
        zant::kit::KindRegistry registry;
        zantRegisterOcr(registry);
        QWidget main;
        main.show();
        QWidget *opened = registry.openWindow(QStringLiteral("Button13"), &main);
        auto *w = qobject_cast<TFOCR *>(opened);
        QVERIFY(w);
        QCOMPARE(FOCR.data(), w);
        QCOMPARE(w->parentWidget(), &main);
        QVERIFY(w->isVisible());
        // Closing only hides it: "OCR Show" shows the same window again.
        w->close();
        QCoreApplication::processEvents();
        QVERIFY(FOCR);
        QVERIFY(!w->isVisible());
        w->setPicture(ocrtest::textPicture(ocrtest::romanianLines()));
        w->show();
        zant::test::grabToFile(w, QStringLiteral("ocr"));
    }
};

QTEST_MAIN(tst_Ocr)
#include "tst_ocr.moc"
