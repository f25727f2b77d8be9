// The ".htxt" text rules: the name rule, the bytes written, the lines read, the
// encoding recognised and the conversion table of Romanian letters.

#include "shell/tools/html/htmltext.h"

#include <QtTest>

using namespace zant::shell;

class tst_HtmlText : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void saveName_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("name");
        QTest::addRow("plain") << "/w/page" << "/w/page.htxt";
        QTest::addRow("has it") << "/w/page.htxt" << "/w/page.htxt";
        QTest::addRow("upper case gets it") << "/w/page.HTXT" << "/w/page.HTXT.htxt";
        QTest::addRow("anywhere") << "/w/a.htxt.bak" << "/w/a.htxt.bak";
        QTest::addRow("other extension") << "/w/a.txt" << "/w/a.txt.htxt";
    }
    void saveName()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, name);
        QCOMPARE(htxtFileName(chosen), name);
    }

    void htxtBytes()
    {
        const QByteArray bytes = encodeLines(htmlEditorInitialLines(), zant::TextEncoding::Utf8Bom);
        QCOMPARE(bytes, QByteArray("\xEF\xBB\xBF<!DOCTYPE html>\r\n<html>\r\n<body>\r\n\r\n"
                                   "<h1> Bun\xC4\x83 ziua, HTML</h1>\r\n\r\n</body>\r\n</html>\r\n"));
    }

    void lines_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("lines");
        QTest::addRow("crlf") << "a\r\nb\r\n" << QStringList{"a", "b"};
        QTest::addRow("lf no end") << "a\nb" << QStringList{"a", "b"};
        QTest::addRow("cr") << "a\rb\r" << QStringList{"a", "b"};
        QTest::addRow("empty lines kept") << "a\r\n\r\nb\r\n" << QStringList{"a", "", "b"};
        QTest::addRow("empty") << "" << QStringList{};
    }
    void lines()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, lines);
        QCOMPARE(textLines(text), lines);
    }

    void encodings_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("encoding");
        QTest::addRow("utf-8 mark") << QByteArray("\xEF\xBB\xBFx") << int(zant::TextEncoding::Utf8Bom);
        QTest::addRow("utf-16le mark") << QByteArray("\xFF\xFEx\0", 4) << int(zant::TextEncoding::Utf16LeBom);
        QTest::addRow("utf-16be mark") << QByteArray("\xFE\xFF\0x", 4) << int(zant::TextEncoding::Utf16LeBom);
        QTest::addRow("utf-8") << QByteArray("Bun\xC4\x83") << int(zant::TextEncoding::Utf8);
        QTest::addRow("windows-1250") << QByteArray("Bun\xE3") << int(zant::TextEncoding::Windows1250);
    }
    void encodings()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, encoding);
        QCOMPARE(int(detectEncoding(bytes)), encoding);
    }

    void diacriticTable_data()
    {
        QTest::addColumn<QString>("letter");
        QTest::addColumn<QString>("code");
        QTest::addRow("A circumflex") << "Â" << "&#194;";
        QTest::addRow("a circumflex") << "â" << "&#226;";
        QTest::addRow("A breve") << "Ă" << "&#258;";
        QTest::addRow("a breve") << "ă" << "&#259;";
        QTest::addRow("I circumflex") << "Î" << "&#206;";
        QTest::addRow("i circumflex") << "î" << "&#238;";
        QTest::addRow("S comma") << "Ș" << "&#350;";
        QTest::addRow("s comma") << "ș" << "&#351;";
        QTest::addRow("T comma") << "Ț" << "&#354;";
        QTest::addRow("t comma") << "ț" << "&#355;";
    }
    void diacriticTable()
    {
        QFETCH(QString, letter);
        QFETCH(QString, code);
        QCOMPARE(RomDiacriticiToCodHTML(letter), code);
        int rows = 0;
        for (const DiacriticCode &r : romanianDiacriticCodes())
            rows += r.letter == letter.at(0) && r.code == code;
        QCOMPARE(rows, 1);
    }

    void conversionInText()
    {
        QCOMPARE(RomDiacriticiToCodHTML(QStringLiteral("<h1> Bună ziua, HTML</h1>")),
                 QStringLiteral("<h1> Bun&#259; ziua, HTML</h1>"));
        // The cedilla letters stay; only the other Romanian letters change.
        QCOMPARE(RomDiacriticiToCodHTML(QStringLiteral("Şcoală ţară")), QStringLiteral("Şcoal&#259; ţar&#259;"));
        // A digit after a letter stays a digit.
        QCOMPARE(RomDiacriticiToCodHTML(QStringLiteral("ă1")), QStringLiteral("&#259;1"));
        QCOMPARE(romanianDiacriticCodes().size(), 10);
    }
};

QTEST_MAIN(tst_HtmlText)
#include "tst_htmltext.moc"
