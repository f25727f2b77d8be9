// The recogniser on pictures drawn with Qt: English and Romanian text with its
// diacritics, the confidence label, the errors for missing or foreign bytes and
// a stopped recognition.

#include "ocrpictures.h"
#include "shell/tools/ocr/ocrengine.h"

#include "shared/core/errors.h"

#include <QtTest>

using namespace zant::shell;

class tst_OcrEngine : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void confidenceLabelText_data()
    {
        QTest::addColumn<double>("confidence");
        QTest::addColumn<QString>("label");
        QTest::addRow("fraction") << 87.5 << "Confidence: 87.5 (Accuracy of OCR)";
        QTest::addRow("whole") << 91.0 << "Confidence: 91 (Accuracy of OCR)";
        QTest::addRow("zero") << 0.0 << "Confidence: 0 (Accuracy of OCR)";
    }
    void confidenceLabelText()
    {
        QFETCH(double, confidence);
        QFETCH(QString, label);
        QCOMPARE(confidenceLabel(confidence), label);
    }

    void recognisesText_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("words");
        QTest::addRow("English") << ocrtest::englishLines()
                                 << QStringList{"quick", "brown", "fox", "jumps", "lazy", "dog."};
        QTest::addRow("Romanian with diacritics")
            << ocrtest::romanianLines()
            << QStringList{"Învățătorul", "școlii", "citește", "poveste", "frumoasă", "în", "clasă."};
    }
    void recognisesText()
    {
        QFETCH(QStringList, lines);
        QFETCH(QStringList, words);
        QStringList statuses;
        double last = -1;
        bool increasing = true;
        const OcrResult r = recognizePicture(ocrtest::png(ocrtest::textPicture(lines)), QString::fromLatin1(kOcrLanguages),
                                             [&](const QString &status, double fraction) {
                                                 statuses << status;
                                                 increasing = increasing && fraction >= last;
                                                 last = fraction;
                                             });
        // Tesseract may write the comma-below letters with a cedilla; both read the same.
        QString text = r.text;
        text.replace(QChar(0x015F), QChar(0x0219)).replace(QChar(0x0163), QChar(0x021B));
        text.replace(QChar(0x015E), QChar(0x0218)).replace(QChar(0x0162), QChar(0x021A));
        const QStringList got = text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        for (const QString &w : words)
            QVERIFY2(got.contains(w), qPrintable(w + QStringLiteral(" not in: ") + r.text));
        QVERIFY2(r.confidence > 60 && r.confidence <= 100, qPrintable(QString::number(r.confidence)));
        QVERIFY(statuses.contains(QStringLiteral("recognizing text")));
        QVERIFY(increasing);
        QCOMPARE(last, 1.0);
    }

    void errors_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("languages");
        QTest::addColumn<QString>("message");
        QTest::addRow("no bytes") << QByteArray() << "eng+ron" << "No image to recognize";
        QTest::addRow("not a picture") << QByteArray("%PDF-1.4 not a picture") << "eng+ron" << "The image cannot be read";
        QTest::addRow("missing language data")
            << ocrtest::png(ocrtest::textPicture({"abc"})) << "xqz" << "The language data \"xqz\" cannot be loaded";
    }
    void errors()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, languages);
        QFETCH(QString, message);
        try {
            recognizePicture(bytes, languages);
            QFAIL("no error");
        } catch (const zant::AppError &e) {
            QVERIFY2(e.message().startsWith(message), qPrintable(e.message()));
        }
    }

    void cancelStops()
    {
        std::atomic_bool cancel{true};
        QVERIFY_THROWS_EXCEPTION(zant::AppError,
                                 recognizePicture(ocrtest::png(ocrtest::textPicture(ocrtest::englishLines())),
                                                  QStringLiteral("eng"), {}, &cancel));
    }

    void componentReportsOnItsThread()
    {
        OcrComponent ocr;
        QSignalSpy finished(&ocr, &OcrComponent::finishOCR);
        QSignalSpy failed(&ocr, &OcrComponent::errorOCR);
        QSignalSpy progress(&ocr, &OcrComponent::progressOCR);
        ocr.RecognizeBytes(ocrtest::png(ocrtest::textPicture(ocrtest::englishLines())), QStringLiteral("ImageControl"));
        ocr.RecognizeBytes(QByteArray(), QStringLiteral("ImageControl"));
        QCOMPARE(ocr.running(), 2); // both returned at once
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, ocrtest::kRecognitionWaitMs);
        QTRY_COMPARE(failed.size(), 1);
        QCOMPARE(failed[0][0].toString(), QStringLiteral("No image to recognize"));
        QVERIFY(finished[0][0].toString().contains(QStringLiteral("lazy")));
        QVERIFY(!progress.isEmpty());
        QCOMPARE(ocr.running(), 0);
    }

    void destroyedWhileRecognising()
    {
        auto *ocr = new OcrComponent;
        ocr->RecognizeBytes(ocrtest::png(ocrtest::textPicture(ocrtest::englishLines())), QStringLiteral("ImageControl"));
        delete ocr; // stops the worker and waits for it
        QCoreApplication::processEvents();
    }
};

QTEST_MAIN(tst_OcrEngine)
#include "tst_ocrengine.moc"
