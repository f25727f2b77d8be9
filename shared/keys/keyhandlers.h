#pragma once
// Key handlers that type the special characters into edit boxes and memos.
// They insert and then let the control handle the key as usual; they never
// consume it. Attach them with attachEditKD/attachMemoKD (an event filter).
// The rich editors' handler (RedKD) lives with the rich editor.

class QKeyEvent;
class QLineEdit;
class QPlainTextEdit;
class QTextEdit;
class QWidget;

namespace zant {

// Screen scale of the primary screen; 1 when there is no screen.
double GetScreenScale();

void EditKD(QLineEdit *sender, const QKeyEvent *event);
void MemoKD(QPlainTextEdit *sender, const QKeyEvent *event);
void MemoKD(QTextEdit *sender, const QKeyEvent *event);

void attachEditKD(QLineEdit *edit);
void attachMemoKD(QPlainTextEdit *memo);
void attachMemoKD(QTextEdit *memo);

} // namespace zant
