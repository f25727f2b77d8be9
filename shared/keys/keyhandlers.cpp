#include "keyhandlers.h"

#include "specialkeys.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTextEdit>

namespace zant {

double GetScreenScale()
{
    const QScreen *s = QGuiApplication::primaryScreen();
    return s ? s->devicePixelRatio() : 1.0;
}

namespace {

QString charsOf(KeyTable table, const QKeyEvent *e)
{
    const auto mods = e->modifiers();
    // Keypad keys have key codes of their own that no table row names.
    if (mods.testFlag(Qt::KeypadModifier))
        return {};
    return specialChars(table, virtualKeyOf(e->key()), mods.testFlag(Qt::ControlModifier),
                        mods.testFlag(Qt::AltModifier));
}

template <typename Editor>
void insertAtCaret(Editor *sender, const QString &text)
{
    QTextCursor c = sender->textCursor();
    c.clearSelection();
    c.insertText(text);
    sender->setTextCursor(c);
}

enum class Kind { Edit, Memo };

// Runs the handler before the control sees the key; the control still handles it,
// except that a key pressed with Alt does not also type its plain character (Alt
// combinations type nothing by themselves on the desktops our users came from).
class KeyFilter : public QObject {
public:
    KeyFilter(QObject *parent, Kind kind) : QObject(parent), m_kind(kind) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
            return false;
        auto *ke = static_cast<QKeyEvent *>(event);
        if (event->type() == QEvent::ShortcutOverride) {
            // Keep window shortcuts from taking the special keys away from the editor.
            if (!charsOf(m_kind == Kind::Edit ? KeyTable::Edit : KeyTable::Memo, ke).isEmpty())
                ke->accept();
            return false;
        }
        if (m_kind == Kind::Edit) {
            if (auto *le = qobject_cast<QLineEdit *>(watched))
                EditKD(le, ke);
        } else if (auto *pe = qobject_cast<QPlainTextEdit *>(watched)) {
            MemoKD(pe, ke);
        } else if (auto *te = qobject_cast<QTextEdit *>(watched)) {
            MemoKD(te, ke);
        }
        return ke->modifiers().testFlag(Qt::AltModifier) && !ke->text().isEmpty()
            && ke->text().at(0).isPrint();
    }

private:
    Kind m_kind;
};

} // namespace

void EditKD(QLineEdit *sender, const QKeyEvent *event)
{
    const QString s = charsOf(KeyTable::Edit, event);
    if (s.isEmpty() || !sender)
        return;
    QString text = sender->text();
    const int p = sender->cursorPosition();
    text.insert(p, s);
    sender->setText(text);
    sender->setCursorPosition(p + int(s.size()));
}

void MemoKD(QPlainTextEdit *sender, const QKeyEvent *event)
{
    const QString s = charsOf(KeyTable::Memo, event);
    if (!s.isEmpty() && sender)
        insertAtCaret(sender, s);
}

void MemoKD(QTextEdit *sender, const QKeyEvent *event)
{
    const QString s = charsOf(KeyTable::Memo, event);
    if (!s.isEmpty() && sender)
        insertAtCaret(sender, s);
}

void attachEditKD(QLineEdit *edit)
{
    edit->installEventFilter(new KeyFilter(edit, Kind::Edit));
}

void attachMemoKD(QPlainTextEdit *memo)
{
    memo->installEventFilter(new KeyFilter(memo, Kind::Memo));
}

void attachMemoKD(QTextEdit *memo)
{
    memo->installEventFilter(new KeyFilter(memo, Kind::Memo));
}

} // namespace zant
