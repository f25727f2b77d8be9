/*
 * Works out which special characters a key press types in each of three kinds of editor. A Qt key
 * code first goes through virtualKeyOf; specialChars then finds the code's row in the chosen table
 * and joins its Ctrl and Alt characters. A code without a row, such as the 0 given for unknown
 * keys, ends as an empty string. Nothing is kept between calls.
 */
#include "specialkeys.h"

namespace zant {
namespace {

struct Row {
    int key;
    char16_t ctrl; // 0: nothing
    char16_t alt;
};

// Indexed by the digit. The codes are listed one by one because superscript 1, 2 and 3 lie outside
// the block that holds the others, so adding the digit to 0x2070 would miss them.
constexpr char16_t kSup[10] = {0x2070, 0x00B9, 0x00B2, 0x00B3, 0x2074, 0x2075, 0x2076, 0x2077, 0x2078, 0x2079};
constexpr char16_t kSub[10] = {0x2080, 0x2081, 0x2082, 0x2083, 0x2084, 0x2085, 0x2086, 0x2087, 0x2088, 0x2089};

constexpr Row kRich[] = {
    {0xBD, 0x207B, 0x208B}, {0xBB, 0x207A, 0x208A}, {0xBE, 0x00B7, 0x00B7}, {0x78, 0x00D7, 0},
};
constexpr Row kEdit[] = {
    {0xBD, 0x207B, 0}, {0xBB, 0x207A, 0}, {0xBE, 0x00B7, 0}, {0x58, 0x00D7, 0},
    {0xDB, 0x207D, 0}, {0xDD, 0x207E, 0},
};
constexpr Row kMemo[] = {
    {0xBD, 0x207B, 0x208B}, {0xBB, 0x207A, 0x208A}, {0xBF, 0x18DF, u'.'}, {0xDB, 0x207D, 0x208D},
    {0xDD, 0x207E, 0x208E}, {0xBE, 0x00B7, 0}, {0x58, 0x00D7, 0}, {0x54, 0x2115, 0},
    {0x51, 0x211A, 0}, {0x52, 0x211D, 0}, {0x57, 0x2124, 0}, {0x45, 0x2102, 0},
    {0x41, 0, 0x2090},
};

Row lookup(KeyTable table, int key)
{
    if (key >= 0x30 && key <= 0x39) {
        // For 0x37 d is 7: Ctrl gives 0x2077 and Alt gives 0x2087, or nothing in an edit box.
        const int d = key - 0x30;
        // Edit boxes have subscripts for 0 to 5 only.
        const char16_t alt = (table == KeyTable::Edit && d > 5) ? 0 : kSub[d];
        return {key, kSup[d], alt};
    }
    const Row *begin = nullptr;
    const Row *end = nullptr;
    switch (table) {
    case KeyTable::Rich: begin = std::begin(kRich); end = std::end(kRich); break;
    case KeyTable::Edit: begin = std::begin(kEdit); end = std::end(kEdit); break;
    case KeyTable::Memo: begin = std::begin(kMemo); end = std::end(kMemo); break;
    }
    for (const Row *r = begin; r != end; ++r)
        if (r->key == key)
            return *r;
    return {0, 0, 0};
}

} // namespace

int virtualKeyOf(int qtKey)
{
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return 0x30 + (qtKey - Qt::Key_0);
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return 0x41 + (qtKey - Qt::Key_A);
    switch (qtKey) {
    // With Shift held Qt may report the upper sign of the key, so both signs lead to one code.
    case Qt::Key_Minus: case Qt::Key_Underscore: return 0xBD;
    case Qt::Key_Plus: case Qt::Key_Equal: return 0xBB;
    case Qt::Key_Period: case Qt::Key_Greater: return 0xBE;
    case Qt::Key_Slash: case Qt::Key_Question: return 0xBF;
    case Qt::Key_BracketLeft: case Qt::Key_BraceLeft: return 0xDB;
    case Qt::Key_BracketRight: case Qt::Key_BraceRight: return 0xDD;
    case Qt::Key_F9: return 0x78;
    default: return 0;
    }
}

QString specialChars(KeyTable table, int virtualKey, bool ctrl, bool alt)
{
    const Row r = lookup(table, virtualKey);
    QString out;
    // Ctrl+Alt+2 in a memo appends both characters, 0x00B2 and then 0x2082.
    if (ctrl && r.ctrl)
        out.append(QChar(r.ctrl));
    if (alt && r.alt)
        out.append(QChar(r.alt));
    return out;
}

bool isFormulaPictureKey(KeyTable table, int virtualKey, bool ctrl)
{
    return table == KeyTable::Rich && ctrl && virtualKey == 0x42;
}

} // namespace zant
