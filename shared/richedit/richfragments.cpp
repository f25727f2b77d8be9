#include "shared/richedit/richfragments.h"

#include "shared/core/appcontext.h"
#include "shared/core/errors.h"
#include "shared/core/numtext.h"
#include "shared/richedit/richeditor.h"

#include <QAbstractButton>
#include <QImage>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QSize>

#include <cmath>
#include <limits>

namespace zant {

// ---- LoadRED ------------------------------------------------------------------------------

void LoadRED(RichEditor &source, RichEditor &target, int p1, int p2, const LoadRedOptions &options)
{
    LoadRED(source.doc(), target.doc(), p1, p2, options);
}

void LoadRED(RichEditor &source, RichEditor &target, int p1, int p2, LoadRedLength length,
             bool cutFromSource, RichEditor *lengthOn)
{
    LoadRED(source.doc(), target.doc(), p1, p2,
            LoadRedOptions{length, lengthOn ? &lengthOn->doc() : nullptr, cutFromSource, false});
}

// ---- MergeRED -----------------------------------------------------------------------------

void MergeRED(RichEditor &source, RichEditor &target, MergeTrailer trailer)
{
    MergeRED(source.doc(), target.doc(), trailer);
}

// ---- Clean-ups ----------------------------------------------------------------------------

void DDD(RichEditor &editor, DddMode mode)
{
    if (mode != DddMode::Inactive)
        DDD(editor.doc(), mode);
}

void AAA(RichEditor &editor)
{
    AAA(editor.doc());
}

void trimRC(RichEditor &editor, TrimRcMode mode)
{
    trimRC(editor.doc(), mode);
}

void MemoClearVids(QPlainTextEdit *memo)
{
    if (!memo)
        return;
    const QStringList lines = memo->toPlainText().split(QLatin1Char('\n'));
    memo->setPlainText(MemoClearVids(lines).join(QLatin1Char('\n')));
}

// ---- Pasted pictures --------------------------------------------------------------------

QSize scaledPasteSize(const QSize &size, double scale)
{
    if (!(scale > 0) || !std::isfinite(scale))
        return size;
    auto side = [scale](int v) {
        const double x = v / scale;
        if (!(x < double(std::numeric_limits<int>::max())))
            return std::numeric_limits<int>::max();
        return std::max(1, int(Round(x)));
    };
    return {side(size.width()), side(size.height())};
}

void scalePastedBitmap(QImage &bitmap, double scale)
{
    if (bitmap.isNull())
        return;
    const QSize s = scaledPasteSize(bitmap.size(), scale);
    if (s != bitmap.size())
        bitmap = bitmap.scaled(s, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

void attachPasteHandler(RichEditor *editor, PasteScaling scaling)
{
    if (scaling == PasteScaling::None) {
        editor->setPasteBitmapHandler({});
        return;
    }
    editor->setPasteBitmapHandler([](RichEditor *, QImage &bitmap, bool &) {
        scalePastedBitmap(bitmap, appContext().scsc);
    });
}

// ---- Placed-control drag ------------------------------------------------------------------

PlacedControlDrag::PlacedControlDrag(QObject *parent, Mode mode) : QObject(parent), m_mode(mode) {}

void PlacedControlDrag::attach(QWidget *control)
{
    control->installEventFilter(this);
}

void PlacedControlDrag::CEdMD(QWidget *sender, Qt::MouseButton, Qt::KeyboardModifiers, double x, double y)
{
    m_pressed = true;
    m_press = QPointF(x, y);
    if (m_onPress && sender)
        m_onPress(sender);
}

void PlacedControlDrag::CedMM(QWidget *sender, Qt::KeyboardModifiers, double x, double y)
{
    if (!m_pressed || !sender)
        return;
    if (m_onPressedMove)
        m_onPressedMove(sender);
    if (m_mode == Mode::Stay)
        return;
    if (m_mode == Mode::MoveWhenChecked && !(m_condition && m_condition->isChecked()))
        return;
    const double nx = sender->x() + x - m_press.x();
    const double ny = sender->y() + y - m_press.y();
    sender->move(int(Round(nx)), int(Round(ny)));
}

void PlacedControlDrag::CedMU(QWidget *, Qt::MouseButton, Qt::KeyboardModifiers, double, double)
{
    m_pressed = false;
}

bool PlacedControlDrag::eventFilter(QObject *watched, QEvent *event)
{
    auto *w = qobject_cast<QWidget *>(watched);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *me = static_cast<QMouseEvent *>(event);
        CEdMD(w, me->button(), me->modifiers(), me->position().x(), me->position().y());
        break;
    }
    case QEvent::MouseMove: {
        auto *me = static_cast<QMouseEvent *>(event);
        CedMM(w, me->modifiers(), me->position().x(), me->position().y());
        break;
    }
    case QEvent::MouseButtonRelease: {
        auto *me = static_cast<QMouseEvent *>(event);
        CedMU(w, me->button(), me->modifiers(), me->position().x(), me->position().y());
        break;
    }
    default: break;
    }
    return false;
}

} // namespace zant
