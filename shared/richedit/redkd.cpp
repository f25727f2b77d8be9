#include "shared/richedit/redkd.h"

#include "shared/core/appcontext.h"
#include "shared/keys/specialkeys.h"
#include "shared/richedit/richeditor.h"
#include "shared/ui/messages.h"

#include <QImage>
#include <QKeyEvent>
#include <QPointer>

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
        const auto &source = appContext().formulaPicture;
        if (!source) {
            sender->insertPicture(QImage()); // no formula editor: an empty picture
            return;
        }
        // The picture of the formula the editor shows now arrives once it is drawn; the
        // editor stays usable meanwhile, and the picture goes where the caret stood.
        const RichEditor::Spot at = sender->caretSpot();
        const QPointer<RichEditor> editor(sender);
        source(sender, [editor, at](const QImage &picture, const QString &error) {
            if (!editor)
                return;
            if (!error.isEmpty())
                showMessage(editor, error);
            else
                guarded(editor, [&] { editor->insertPictureAt(at, picture); });
        });
    }
}

void attachRedKD(RichEditor *editor)
{
    editor->installEventFilter(new RedKeyFilter(editor));
}

} // namespace zant
