// The scrambled textbook file: round trips, the loading errors and the replace and
// take-back commands that must never lose the textbook.
#include "shell/textbook/textbookfile.h"
#include "shell/settings/shellsettings.h"
#include "shared/core/errors.h"
#include "shared/core/random.h"
#include "shared/core/textfile.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <poppler-qt6.h>

using namespace zant::shell;

class tst_TextbookFile : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

    QString path(const char *name) const { return m_dir.filePath(QLatin1String(name)); }
    static QByteArray fixture(const char *name)
    {
        QFile f(QFINDTESTDATA(QStringLiteral("data/") + QLatin1String(name)));
        if (!f.open(QIODevice::ReadOnly))
            qFatal("missing fixture %s", name);
        return f.readAll();
    }
    static QString loadError(const QByteArray &bytes)
    {
        try {
            loadPdf(bytes);
        } catch (const zant::FormatError &e) {
            return e.message();
        }
        return {};
    }

private Q_SLOTS:
    void scrambleRoundTrip_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("shift");
        zant::SetRandSeed(9);
        QByteArray noise(4096, Qt::Uninitialized);
        for (char &c : noise)
            c = char(zant::Random(256));
        QByteArray all;
        for (int i = 0; i < 256; ++i)
            all.append(char(i));
        QTest::addRow("empty") << QByteArray() << 7;
        QTest::addRow("one byte") << QByteArray("%") << 255;
        QTest::addRow("all byte values") << all << int(kDefaultTextbookShift);
        QTest::addRow("noise") << noise << 1;
        QTest::addRow("sample pdf") << makeSampleTextbook(2) << int(kDefaultTextbookShift);
    }
    void scrambleRoundTrip()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, shift);
        QByteArray s = bytes;
        scramble(s, uint8_t(shift));
        QCOMPARE(s.size(), bytes.size());
        if (!bytes.isEmpty())
            QCOMPARE(s.at(0), bytes.at(0));
        for (qsizetype i = 1; i < s.size(); ++i)
            QVERIFY(s.at(i) != bytes.at(i));
        unscramble(s, uint8_t(shift));
        QCOMPARE(s, bytes);
    }

    void fileRoundTripOpensTheDocument()
    {
        writeTextbook(path("zpdfzt.pdf"), makeSampleTextbook(3), textbookShift());
        QVERIFY(!zant::readWhole(path("zpdfzt.pdf")).startsWith("%PDF-1"));
        const auto doc = loadPdf(readTextbook(path("zpdfzt.pdf"), textbookShift()));
        QCOMPARE(doc->numPages(), 3);
    }

    void loadErrors_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        QTest::addRow("not a pdf") << fixture("not_a_pdf.bin") << QStringLiteral("File not in PDF format or corrupted");
        QTest::addRow("empty file") << fixture("empty.bin") << QStringLiteral("Cannot load PDF document");
        QByteArray wrongShift = makeSampleTextbook(1);
        scramble(wrongShift, 3);
        QTest::addRow("wrong shift") << wrongShift << QStringLiteral("File not in PDF format or corrupted");
    }
    void loadErrors()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        QCOMPARE(loadError(bytes), message);
    }

    void encryptedPdfNeedsPassword()
    {
        const QString qpdf = QStandardPaths::findExecutable(QStringLiteral("qpdf"));
        if (qpdf.isEmpty())
            QSKIP("qpdf is not installed");
        zant::saveWhole(path("plain.pdf"), makeSampleTextbook(1));
        QProcess p;
        p.start(qpdf, {QStringLiteral("--encrypt"), QStringLiteral("user"), QStringLiteral("owner"),
                       QStringLiteral("256"), QStringLiteral("--"), path("plain.pdf"), path("locked.pdf")});
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitCode(), 0);
        QCOMPARE(loadError(zant::readWhole(path("locked.pdf"))),
                 QStringLiteral("Password required or incorrect password"));
    }

    void replacingWithNonPdfKeepsTheOldTextbook()
    {
        writeTextbook(path("book.pdf"), makeSampleTextbook(2), textbookShift());
        const QByteArray before = zant::readWhole(path("book.pdf"));
        zant::saveWhole(path("bad.pdf"), "not a pdf at all");
        QVERIFY_THROWS_EXCEPTION(zant::FormatError, replaceTextbook(path("bad.pdf"), path("book.pdf"), textbookShift()));
        QCOMPARE(zant::readWhole(path("book.pdf")), before);

        zant::saveWhole(path("good.pdf"), makeSampleTextbook(4));
        replaceTextbook(path("good.pdf"), path("book.pdf"), textbookShift());
        QCOMPARE(loadPdf(readTextbook(path("book.pdf"), textbookShift()))->numPages(), 4);
    }

    void workingCopyAndTakeBack()
    {
        writeTextbook(path("t.pdf"), makeSampleTextbook(2), textbookShift());
        QVERIFY(!takeBackCopy(path("qqq.pdf"), path("t.pdf"), textbookShift()));
        makeWorkingCopy(path("t.pdf"), path("qqq.pdf"), textbookShift());
        QVERIFY(zant::readWhole(path("qqq.pdf")).startsWith("%PDF-"));
        zant::saveWhole(path("qqq.pdf"), makeSampleTextbook(5));
        QVERIFY(takeBackCopy(path("qqq.pdf"), path("t.pdf"), textbookShift()));
        QVERIFY(!QFile::exists(path("qqq.pdf")));
        QCOMPARE(loadPdf(readTextbook(path("t.pdf"), textbookShift()))->numPages(), 5);
        QVERIFY(!takeBackCopy(path("qqq.pdf"), path("t.pdf"), textbookShift()));
    }

    void failedTakeBackKeepsTheCopy()
    {
        zant::saveWhole(path("copy.pdf"), makeSampleTextbook(1));
        QVERIFY_THROWS_EXCEPTION(zant::IoError,
                                 takeBackCopy(path("copy.pdf"), path("missing/dir/t.pdf"), textbookShift()));
        QVERIFY(QFile::exists(path("copy.pdf")));
    }
};

QTEST_MAIN(tst_TextbookFile)
#include "tst_textbookfile.moc"
