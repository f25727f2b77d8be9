#pragma once
// The special-character keys: Ctrl or Alt with a digit or a few other keys types
// a superscript, a subscript or a mathematical sign. Three tables serve the three
// kinds of editor (rich editors, edit boxes, memos). Keys are Windows-style
// virtual-key codes so the tables read as the users' keyboard guides do.

#include <QString>
#include <Qt>

namespace zant {

enum class KeyTable { Rich, Edit, Memo };

// Virtual-key code of a Qt key (0x30-0x39 digits, 0x41-0x5A letters, 0xBD minus,
// 0xBB plus/equals, 0xBE full stop, 0xBF slash, 0xDB/0xDD brackets, 0x78 F9); 0 for
// any other key.
int virtualKeyOf(int qtKey);

// The text that a key inserts: the Ctrl character when ctrl is held, followed by the
// Alt character when alt is held. Empty when nothing matches.
QString specialChars(KeyTable table, int virtualKey, bool ctrl, bool alt);

// True when the key is Ctrl+B in a rich editor: insert the formula picture.
bool isFormulaPictureKey(KeyTable table, int virtualKey, bool ctrl);

} // namespace zant
