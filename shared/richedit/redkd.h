#pragma once
// The special-character keys of rich editors: Ctrl or Alt with a digit, minus, plus or full
// stop types a superscript or subscript (Ctrl first, then Alt when both are held), Ctrl+F9
// types "×" and Ctrl+B inserts the formula picture of the application context. The key
// itself is never consumed, except that a key pressed with Alt does not also type its plain
// character (as with the edit-box and memo handlers).

class QKeyEvent;

namespace zant {

class RichEditor;

// Inserts at the sender's caret what the key calls for; nothing for other keys. Ctrl+B
// asks the formula-picture source for the picture of the formula shown now and inserts
// it, once drawn, where the caret stood (the editor stays usable while it is drawn); a
// picture that cannot be drawn in time is reported in a message. It passes on whatever
// the source throws when asked (nothing is inserted then).
void RedKD(RichEditor *sender, const QKeyEvent *event);

// Runs RedKD before the editor handles each key (an event filter on the editor); an error
// of the formula-picture source is shown as a message.
void attachRedKD(RichEditor *editor);

} // namespace zant
