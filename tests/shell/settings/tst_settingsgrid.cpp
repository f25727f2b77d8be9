// The "DefaultApps" grid file: bytes against hand-written files, round trips and
// the reader's tolerance of odd lines.
#include "shell/settings/settingsgrid.h"
#include "shared/core/errors.h"
#include "shared/core/textfile.h"

#include <QFile>
#include <QtTest>

using namespace zant::shell;

// Checks how the settings grid is saved to bytes and loaded again. The text starts with a line
// "columns,rows", followed by "cw" lines for column widths and "column,row,text" lines for cells,
// so cells are addressed with the column first. Output is compared with fixtures, awkward texts go
// through saveGrid and loadGrid, and damaged input must either be skipped line by line or refused
// with the grid untouched. loadGrid works on the grid it is handed, so what that grid held before
// the call matters. The last cases check the small parsing helpers by themselves.
class tst_SettingsGrid : public QObject {
    Q_OBJECT

    static QByteArray fixture(const char *name)
    {
        QFile f(QFINDTESTDATA(QStringLiteral("data/") + QLatin1String(name)));
        if (!f.open(QIODevice::ReadOnly))
            qFatal("missing fixture %s", name);
        return f.readAll();
    }

    // The column count must be at least 1, because the first width is set apart from the rest. The
    // widths 70, 500, 500 are what the editor fixture holds for three columns.
    static SettingsGrid emptyGrid(int cols, int rows)
    {
        SettingsGrid g;
        g.resize(cols, rows);
        g.widths = QVector<double>(cols, 500);
        g.widths[0] = 70;
        return g;
    }

private Q_SLOTS:
    void savesEditorPathByteForByte()
    {
        SettingsGrid g = emptyGrid(3, 4);
        g.setCell(2, 1, QStringLiteral("C:\\Editor\\fe.exe"));
        QCOMPARE(saveGrid(g), fixture("defaultapps_editor_3x4.bin"));
    }

    void loadsEditorPath()
    {
        SettingsGrid g;
        loadGrid(fixture("defaultapps_editor_3x4.bin"), g, QStringLiteral("DefaultApps"));
        QCOMPARE(g.cols, 3);
        QCOMPARE(g.rows, 4);
        QCOMPARE(g.widths, (QVector<double>{70, 500, 500}));
        QCOMPARE(g.cell(2, 1), QStringLiteral("C:\\Editor\\fe.exe"));
        // Only the cell that has text takes up an entry; the other eleven of the 3 x 4 grid are
        // not stored.
        QCOMPARE(g.cells.size(), 1);
    }

    void escapesLineBreaks()
    {
        SettingsGrid g = emptyGrid(3, 2);
        // A raw line break would end the record early, so it is written in an escaped form and
        // turned back on loading.
        g.setCell(1, 1, QStringLiteral("a\r\nb"));
        QCOMPARE(saveGrid(g), fixture("defaultapps_multiline_cell.bin"));
        SettingsGrid back;
        loadGrid(saveGrid(g), back, QStringLiteral("x"));
        QCOMPARE(back.cell(1, 1), QStringLiteral("a\r\nb"));
    }

    void roundTrip_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addRow("plain path") << QStringLiteral("/usr/bin/editor");
        // Only the first two commas separate fields; everything after them belongs to the text.
        QTest::addRow("commas") << QStringLiteral("x,y,z");
        // A lone line feed or carriage return must come back as it was, not as a CR LF pair.
        QTest::addRow("lone line feed") << QStringLiteral("a\nb");
        QTest::addRow("lone carriage return") << QStringLiteral("a\rb");
        // A NUL next to a line break must not be confused with the escaping of the break.
        QTest::addRow("nul with line break") << QStringLiteral("a\r\n") + QChar(0) + QStringLiteral("b");
        QTest::addRow("romanian letters") << QStringLiteral("Editor ăâîșț");
        QTest::addRow("surrogate pair") << QStringLiteral("pic \U0001F600");
    }
    void roundTrip()
    {
        QFETCH(QString, text);
        SettingsGrid g = emptyGrid(3, 3);
        g.setCell(2, 1, text);
        // A second cell shows that the reader is still in step after the awkward text.
        g.setCell(0, 2, QStringLiteral("second"));
        SettingsGrid back;
        loadGrid(saveGrid(g), back, QStringLiteral("x"));
        QCOMPARE(back.cell(2, 1), text);
        QCOMPARE(back.cell(0, 2), QStringLiteral("second"));
        // Comparing the saved bytes also covers size and widths, which the two cell checks do not
        // look at.
        QCOMPARE(saveGrid(back), saveGrid(g));
    }

    void oldFileWithLoneLineFeedStaysReadable()
    {
        SettingsGrid g;
        loadGrid(fixture("defaultapps_old_lone_lf.bin"), g, QStringLiteral("x"));
        QCOMPARE(g.cell(1, 1), QStringLiteral("a"));
        // The part after the line feed is read as a record of its own. "b" has no comma, so
        // GetToken finds no column or row, and MStrToInt makes 0 of an empty text: the letter
        // lands in (0, 0).
        QCOMPARE(g.cell(0, 0), QStringLiteral("b"));
    }

    void widthsReadAsWholeNumbersAndRowZeroIsNotSaved()
    {
        SettingsGrid g;
        loadGrid(fixture("defaultapps_width_fraction.bin"), g, QStringLiteral("x"));
        // Widths go through whole numbers, so a fraction is cut off and not rounded up.
        QCOMPARE(g.widths[1], 62.0);
        QCOMPARE(g.cell(0, 0), QStringLiteral("Header"));
        QCOMPARE(g.cell(2, 1), QStringLiteral("x,y,z"));
        // Row 0 is read from a file but left out when saving. The bytes are decoded first, because
        // the search needs text and not UTF-16 bytes.
        QVERIFY(!zant::decodeText(saveGrid(g)).contains(QStringLiteral("Header")));
    }

    void refusesGridWithoutColumnsOrRows_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addRow("no columns") << fixture("defaultapps_no_columns.bin");
        QTest::addRow("no rows") << zant::encodeText(QStringLiteral("3,0\r\n"), zant::TextEncoding::Utf16LeBom);
        QTest::addRow("no comma") << zant::encodeText(QStringLiteral("12\r\n"), zant::TextEncoding::Utf16LeBom);
        // A huge count has to be refused from the first line, before any grid of that size is set
        // up.
        QTest::addRow("absurd row count") << zant::encodeText(QStringLiteral("3,99999999\r\n"), zant::TextEncoding::Utf16LeBom);
        QTest::addRow("negative columns") << zant::encodeText(QStringLiteral("-3,4\r\n"), zant::TextEncoding::Utf16LeBom);
    }
    void refusesGridWithoutColumnsOrRows()
    {
        QFETCH(QByteArray, bytes);
        SettingsGrid g = emptyGrid(3, 2);
        g.setCell(1, 1, QStringLiteral("kept"));
        try {
            loadGrid(bytes, g, QStringLiteral("/cfg/DefaultApps"));
            // Reached only when loadGrid did not throw.
            QFAIL("no error");
        } catch (const zant::FormatError &e) {
            // The third argument of loadGrid serves to name the file in this message.
            QCOMPARE(e.message(), QStringLiteral("File contains no data or corrupt file /cfg/DefaultApps"));
        }
        // The size is checked before anything is stored, so a failed load leaves the earlier
        // content in place.
        QCOMPARE(g.cell(1, 1), QStringLiteral("kept"));
    }

    // An empty file brings no size line, so the size already in the grid counts: 3 x 2 is
    // accepted, while a fresh grid has no columns and is refused.
    void emptyFileKeepsTheSizeOfTheGrid()
    {
        SettingsGrid g = emptyGrid(3, 2);
        loadGrid(QByteArray(), g, QStringLiteral("x"));
        QCOMPARE(g.cols, 3);
        SettingsGrid none;
        QVERIFY_THROWS_EXCEPTION(zant::FormatError, loadGrid(QByteArray(), none, QStringLiteral("x")));
    }

    // Loading merges into the grid: cells the file does not name keep their text. The exception is
    // the last cell, here (2, 3) of a 3 x 4 grid, which is emptied. Use a fresh SettingsGrid where
    // old content must not survive.
    void loadKeepsUnnamedCellsButEmptiesTheLastOne()
    {
        SettingsGrid g = emptyGrid(3, 4);
        g.setCell(0, 1, QStringLiteral("kept"));
        g.setCell(2, 3, QStringLiteral("last"));
        loadGrid(fixture("defaultapps_editor_3x4.bin"), g, QStringLiteral("x"));
        QCOMPARE(g.cell(0, 1), QStringLiteral("kept"));
        QCOMPARE(g.cell(2, 3), QString());
    }

    void skipsLinesOutsideTheGrid()
    {
        // In a 2 x 2 grid the valid indexes are 0 and 1, so the width for column 5, the cell in
        // column 5 and the cell in row 9 are dropped, and reading goes on to the good last line.
        const QByteArray bytes = zant::encodeText(
            QStringLiteral("2,2\r\ncw 5,10\r\n5,1,far\r\n1,9,low\r\n1,1,in\r\n"), zant::TextEncoding::Utf16LeBom);
        SettingsGrid g;
        loadGrid(bytes, g, QStringLiteral("x"));
        QCOMPARE(g.cells.size(), 1);
        QCOMPARE(g.cell(1, 1), QStringLiteral("in"));
    }

    void readsUtf8AndUnmarkedFiles()
    {
        SettingsGrid a, b;
        // The literal is split before "a" because a hex escape takes in every hex digit that
        // follows; joined up, the compiler would read \x99a as one number. The bytes C8 99 are the
        // letter ș.
        loadGrid(QByteArray("\xEF\xBB\xBF" "3,2\r\n2,1,\xC8\x99" "a\r\n"), a, QStringLiteral("x"));
        QCOMPARE(a.cell(2, 1), QStringLiteral("șa"));
        // Without a byte order mark the file is still read, here with plain line feeds.
        loadGrid(QByteArray("3,2\n2,1,plain\n"), b, QStringLiteral("x"));
        QCOMPARE(b.cell(2, 1), QStringLiteral("plain"));
    }

    void mstrToInt_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        QTest::addRow("decimal") << QStringLiteral("12") << 12;
        // Leading blanks are skipped and reading stops at the first character that is not a digit.
        QTest::addRow("blanks and sign") << QStringLiteral("  -7x") << -7;
        QTest::addRow("dollar hex") << QStringLiteral("$1F") << 31;
        QTest::addRow("0x hex") << QStringLiteral("0X10") << 16;
        QTest::addRow("x hex") << QStringLiteral("xff") << 255;
        QTest::addRow("fraction") << QStringLiteral("62.5") << 62;
        QTest::addRow("nothing") << QStringLiteral("abc") << 0;
        QTest::addRow("empty") << QString() << 0;
        // A number too large for int stops at the highest int and does not wrap to a negative
        // value.
        QTest::addRow("saturates") << QStringLiteral("99999999999999") << 2147483647;
    }
    void mstrToInt()
    {
        QFETCH(QString, text);
        QFETCH(int, value);
        QCOMPARE(MStrToInt(text), value);
    }

    void getTokenAndCharPos()
    {
        QString s = QStringLiteral("2,1,a,b");
        // GetToken returns the text before the separator and cuts it, together with the separator,
        // out of the string it was given.
        QCOMPARE(GetToken(s, QLatin1Char(',')), QStringLiteral("2"));
        QCOMPARE(s, QStringLiteral("1,a,b"));
        QString none = QStringLiteral("abc");
        // Without a separator the result is empty and the string stays whole, so the caller still
        // has the text.
        QCOMPARE(GetToken(none, QLatin1Char(',')), QString());
        QCOMPARE(none, QStringLiteral("abc"));
        // Positions count from 1, which leaves 0 free to mean "not found".
        QCOMPARE(CharPos(QLatin1Char('b'), QStringLiteral("abc")), 2);
        QCOMPARE(CharPos(QLatin1Char('z'), QStringLiteral("abc")), 0);
        QCOMPARE(FileToLf(QStringLiteral("ab\r\ncd"), false), QStringLiteral("ab"));
    }
};

QTEST_GUILESS_MAIN(tst_SettingsGrid)
#include "tst_settingsgrid.moc"
