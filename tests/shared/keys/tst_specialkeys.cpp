// The special-character tables and the edit-box and memo handlers typed into live widgets.
#include "shared/keys/keyhandlers.h"
#include "shared/keys/specialkeys.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

using namespace zant;

// Checks the special-character lookup twice: directly, by calling specialChars with a table, key
// code and modifiers, and end to end, by sending key clicks to a line edit and a memo that have
// the handlers attached. The direct rows show where the Rich, Edit and Memo tables differ; the
// typing tests show that the character lands at the caret and replaces the widget's own reaction
// to the key. Declaring KeyTable as a metatype lets it be stored in a test data column and fetched
// again.
Q_DECLARE_METATYPE(zant::KeyTable)

class tst_SpecialKeys : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void table_data();
    void table();
    void editBoxTyping_data();
    void editBoxTyping();
    void memoTyping_data();
    void memoTyping();
    void screenScale();
};

void tst_SpecialKeys::table_data()
{
    QTest::addColumn<KeyTable>("table");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("ctrl");
    QTest::addColumn<bool>("alt");
    QTest::addColumn<QString>("text");
    const auto R = KeyTable::Rich, E = KeyTable::Edit, M = KeyTable::Memo;
    QTest::addRow("rich ctrl+2") << R << 0x32 << true << false << QString::fromUtf8("²");
    QTest::addRow("rich alt+2") << R << 0x32 << false << true << QString::fromUtf8("₂");
    // With both modifiers held, the two results are joined, the Ctrl character first and the Alt
    // character second.
    QTest::addRow("rich altgr+2: ctrl char first") << R << 0x32 << true << true << QString::fromUtf8("²₂");
    // The tables disagree on this key: Rich gives nothing, Edit and Memo give the times sign,
    // which Rich has on Ctrl+F9.
    QTest::addRow("rich ctrl+x nothing") << R << 0x58 << true << false << QString();
    QTest::addRow("rich ctrl+f9 times") << R << 0x78 << true << false << QString::fromUtf8("×");
    QTest::addRow("rich alt+f9 nothing") << R << 0x78 << false << true << QString();
    QTest::addRow("rich alt+period middle dot") << R << 0xBE << false << true << QString::fromUtf8("·");
    // This key yields no text but is the one that isFormulaPictureKey must accept, so callers have
    // to ask both functions.
    QTest::addRow("rich ctrl+b is no text") << R << 0x42 << true << false << QString();
    QTest::addRow("edit alt+5") << E << 0x35 << false << true << QString::fromUtf8("₅");
    // Alt+7 is empty here but gives a subscript in the Memo table, so the Edit rows cannot stand
    // in for the Memo rows.
    QTest::addRow("edit alt+7 nothing") << E << 0x37 << false << true << QString();
    QTest::addRow("edit ctrl+x times") << E << 0x58 << true << false << QString::fromUtf8("×");
    QTest::addRow("edit ctrl+[") << E << 0xDB << true << false << QString::fromUtf8("⁽");
    QTest::addRow("edit alt+minus nothing") << E << 0xBD << false << true << QString();
    QTest::addRow("memo alt+7") << M << 0x37 << false << true << QString::fromUtf8("₇");
    QTest::addRow("memo ctrl+x times") << M << 0x58 << true << false << QString::fromUtf8("×");
    QTest::addRow("memo ctrl+slash") << M << 0xBF << true << false << QString(QChar(0x18DF));
    QTest::addRow("memo alt+slash full stop") << M << 0xBF << false << true << ".";
    QTest::addRow("memo ctrl+t naturals") << M << 0x54 << true << false << QString::fromUtf8("ℕ");
    QTest::addRow("memo ctrl+w integers") << M << 0x57 << true << false << QString::fromUtf8("ℤ");
    QTest::addRow("memo alt+a") << M << 0x41 << false << true << QString::fromUtf8("ₐ");
    QTest::addRow("memo ctrl+a nothing") << M << 0x41 << true << false << QString();
    QTest::addRow("memo alt+]") << M << 0xDD << false << true << QString::fromUtf8("₎");
    QTest::addRow("no modifier") << M << 0x32 << false << false << QString();
    // A key that the table lacks gives an empty string even with both modifiers held.
    QTest::addRow("unknown key") << M << 0x5A << true << true << QString();
}

void tst_SpecialKeys::table()
{
    QFETCH(KeyTable, table);
    QFETCH(int, key);
    QFETCH(bool, ctrl);
    QFETCH(bool, alt);
    QFETCH(QString, text);
    QCOMPARE(specialChars(table, key, ctrl, alt), text);
    // Evaluated for each row, so this also proves that the other keys and tables are refused. Alt
    // is not part of the question.
    QCOMPARE(isFormulaPictureKey(table, key, ctrl), table == KeyTable::Rich && key == 0x42 && ctrl);
}

void tst_SpecialKeys::editBoxTyping_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("result");
    QTest::addRow("ctrl+2 at caret") << int(Qt::Key_2) << int(Qt::ControlModifier) << QString::fromUtf8("a²b");
    QTest::addRow("ctrl+x times, nothing cut") << int(Qt::Key_X) << int(Qt::ControlModifier) << QString::fromUtf8("a×b");
    QTest::addRow("alt+2 types only the subscript") << int(Qt::Key_2) << int(Qt::AltModifier) << QString::fromUtf8("a₂b");
    QTest::addRow("ctrl+keypad 2 is no special key") << int(Qt::Key_2) << int(Qt::ControlModifier | Qt::KeypadModifier) << QString::fromUtf8("a2b"); // the box types its own digit
    // Neither a subscript nor the plain digit may appear.
    QTest::addRow("alt+7 types nothing") << int(Qt::Key_7) << int(Qt::AltModifier) << QString::fromUtf8("ab");
    QTest::addRow("ctrl+alt+3") << int(Qt::Key_3) << int(Qt::ControlModifier | Qt::AltModifier) << QString::fromUtf8("a³₃b");
}

void tst_SpecialKeys::editBoxTyping()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, result);
    QLineEdit edit;
    attachEditKD(&edit);
    edit.setText("ab");
    // setText leaves the caret at the end, so it has to be moved between the two letters
    // afterwards.
    edit.setCursorPosition(1);
    QTest::keyClick(&edit, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(edit.text(), result);
    // The text began with two characters, so size - 2 is the number typed, and the caret must
    // stand just after them. For "a³₃b" that is 1 + 4 - 2 = 3; when nothing is typed it stays at
    // 1.
    QCOMPARE(edit.cursorPosition(), 1 + int(result.size()) - 2);
}

void tst_SpecialKeys::memoTyping_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("result");
    QTest::addRow("ctrl+r reals") << int(Qt::Key_R) << int(Qt::ControlModifier) << QString::fromUtf8("xℝ");
    QTest::addRow("ctrl+minus") << int(Qt::Key_Minus) << int(Qt::ControlModifier) << QString::fromUtf8("x⁻");
}

void tst_SpecialKeys::memoTyping()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, result);
    QPlainTextEdit memo;
    attachMemoKD(&memo);
    // An ordinary letter typed through the attached handler must still reach the memo unchanged.
    QTest::keyClicks(&memo, "x");
    QTest::keyClick(&memo, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(memo.toPlainText(), result);
    // The caret must follow the inserted character, or the next key would type in front of it.
    QCOMPARE(memo.textCursor().position(), int(result.size()));
}

void tst_SpecialKeys::screenScale()
{
    QCOMPARE(GetScreenScale(), 1.0); // the offscreen platform's screen
}

// Supplies a main function with the application object that the live widgets need.
QTEST_MAIN(tst_SpecialKeys)
#include "tst_specialkeys.moc"
