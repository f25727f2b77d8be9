#include "shared/richedit/redkd.h"

#include "shared/core/appcontext.h"
#include "shared/keys/specialkeys.h"
#include "shared/richedit/richeditor.h"
#include "shared/ui/messages.h"

#include <QImage>
#include <QKeyEvent>

namespace zant {

namespace {

struct KeyChord {
    int vk;
    bool ctrl;
    bool alt;
};

KeyChord chordOf(const QKeyEvent *e)
{
    const auto mods = e->modifiers();
    // The keypad's digits and signs have key codes of their own, which no row names.
    const int vk = mods.testFlag(Qt::KeypadModifier) ? 0 : virtualKeyOf(e->key());
    return {vk, mods.testFlag(Qt::ControlModifier), mods.testFlag(Qt::AltModifier)};
}

// Runs RedKD before the editor sees the key; see redkd.h for what it consumes.
class RedKeyFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
            return false;
        auto *ke = static_cast<QKeyEvent *>(event);
        const KeyChord k = chordOf(ke);
        if (event->type() == QEvent::ShortcutOverride) {
            // Keep window shortcuts from taking the special keys away from the editor.
            if (!specialChars(KeyTable::Rich, k.vk, k.ctrl, k.alt).isEmpty()
                || isFormulaPictureKey(KeyTable::Rich, k.vk, k.ctrl))
                ke->accept();
            return false;
        }
        // The formula picture comes from another window and may fail (its scale box holds
        // no number): the error is shown and nothing is inserted, as at any handler.
        if (auto *ed = qobject_cast<RichEditor *>(watched))
            guarded(ed, [&] { RedKD(ed, ke); });
        return ke->modifiers().testFlag(Qt::AltModifier) && !ke->text().isEmpty() && ke->text().at(0).isPrint();
    }
};

} // namespace

void RedKD(RichEditor *sender, const QKeyEvent *event)
{
    if (!sender || !event || sender->isReadOnly())
        return;
    const KeyChord k = chordOf(event);
    const QString s = specialChars(KeyTable::Rich, k.vk, k.ctrl, k.alt);
    if (!s.isEmpty()) {
        sender->insertTextAtCaret(s);
        return;
    }
    if (isFormulaPictureKey(KeyTable::Rich, k.vk, k.ctrl)) {
        // The most recent capture of the formula editor (an empty picture before the first).
        const auto &source = appContext().formulaPicture;
        sender->insertPicture(source ? source() : QImage());
    }
}

void attachRedKD(RichEditor *editor)
{
    editor->installEventFilter(new RedKeyFilter(editor));
}

} // namespace zant
