#include "shared/web/scriptbox.h"
#include "shared/ui/messages.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QVBoxLayout>

namespace zant::web {

namespace {

QString preface(PageScriptBox::Kind kind)
{
    switch (kind) {
    case PageScriptBox::Kind::Alert:
        return QStringLiteral("Pagina web din această fereastră (nu programul) spune:");
    case PageScriptBox::Kind::Confirm:
        return QStringLiteral("Pagina web din această fereastră (nu programul) întreabă:");
    case PageScriptBox::Kind::Prompt:
        break;
    }
    return QStringLiteral("Pagina web din această fereastră (nu programul) cere un răspuns:");
}

QLabel *plainLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setText(text);
    return label;
}

// Raises the box over its window, active, its control focused.
void bringForward(QDialog *box)
{
    box->raise();
    box->activateWindow();
    if (QWidget *first = box->focusWidget())
        first->setFocus(Qt::ActiveWindowFocusReason);
}

// While a box waits: its page's window takes no input (a press on it brings the
// box forward) and the window system's close of it is refused; the program's
// close of the window (it hides) closes the box as cancelled. The box and every
// other window, the window's parents too, take their input as ever.
class WindowBlock : public QObject {
public:
    WindowBlock(QWidget *window, QDialog *box) : m_window(window), m_box(box)
    {
        qApp->installEventFilter(this);
    }
    ~WindowBlock() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!m_window || !watched->isWidgetType() || static_cast<QWidget *>(watched)->window() != m_window)
            return false;
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TabletPress:
            if (m_box)
                bringForward(m_box);
            return true;
        case QEvent::MouseButtonRelease:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::KeyRelease:
        case QEvent::InputMethod:
        case QEvent::HoverEnter:
        case QEvent::HoverMove:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TouchCancel:
        case QEvent::TabletMove:
        case QEvent::TabletRelease:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
            return true;
        case QEvent::ShortcutOverride:
            // Taken by the window, so no shortcut of it runs; the key then goes
            // nowhere (KeyPress above).
            event->accept();
            return true;
        case QEvent::Close:
            if (watched != m_window || !event->spontaneous())
                return false;
            event->ignore();
            if (m_box)
                bringForward(m_box);
            return true;
        case QEvent::Hide:
            // Minimised (a hide from the window system) the window is still there.
            if (watched == m_window && !event->spontaneous() && m_box)
                m_box->reject();
            return false;
        default:
            return false;
        }
    }

private:
    QPointer<QWidget> m_window;
    QPointer<QDialog> m_box;
};

} // namespace

PageScriptBox::PageScriptBox(Kind kind, const QString &message, const QString &value, bool offerSilence,
                             QWidget *window)
    : QDialog(window)
{
    setObjectName(QStringLiteral("PageScriptBox"));
    setWindowTitle(QStringLiteral("Mesaj de la pagina web"));
    auto *layout = new QVBoxLayout(this);
    // One line, never wrapped: the box is as wide as it, and as tall.
    QLabel *who = plainLabel(preface(kind), this);
    who->setWordWrap(false);
    who->setObjectName(QStringLiteral("PageScriptBoxAsker"));
    QFont bold = who->font();
    bold.setBold(true);
    who->setFont(bold);
    layout->addWidget(who);
    // The page's text, however long, scrolls within the box: the box fits the screen.
    auto *area = new QScrollArea(this);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QLabel *text = plainLabel(message, area);
    text->setObjectName(QStringLiteral("PageScriptBoxText"));
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    area->setWidget(text);
    // Measured in the fonts the box shows in.
    ensurePolished();
    const QRect screen = (window ? window->screen() : QWidget::screen())->availableGeometry();
    const int width = qBound(qMin(300, screen.width() / 2), text->sizeHint().width(), screen.width() / 2);
    area->setMinimumWidth(width + area->verticalScrollBar()->sizeHint().width());
    area->setMinimumHeight(qMin(text->heightForWidth(width), screen.height() / 3));
    layout->addWidget(area, 1);
    if (kind == Kind::Prompt) {
        m_value = new QLineEdit(value, this);
        m_value->setObjectName(QStringLiteral("PageScriptBoxValue"));
        layout->addWidget(m_value);
    }
    if (offerSilence) {
        m_silence = new QCheckBox(QStringLiteral("Nu mai lăsa această pagină să deschidă casete"), this);
        m_silence->setObjectName(QStringLiteral("PageScriptBoxSilence"));
        layout->addWidget(m_silence);
    }
    auto *buttons = new QDialogButtonBox(this);
    QPushButton *ok = buttons->addButton(QDialogButtonBox::Ok);
    ok->setDefault(true);
    if (kind != Kind::Alert)
        buttons->addButton(QDialogButtonBox::Cancel);
    nameButtonsInRomanian(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // The box cannot be made smaller than its texts need.
    layout->setSizeConstraint(QLayout::SetMinimumSize);
    if (m_value)
        m_value->setFocus();
    else
        ok->setFocus();
}

void PageScriptBox::placeOverWindow()
{
    QWidget *over = parentWidget() ? parentWidget()->window() : nullptr;
    if (!over)
        return;
    adjustSize();
    const QRect screen = over->screen()->availableGeometry();
    QRect place(QPoint(), frameGeometry().size().expandedTo(size()));
    place.moveCenter(over->frameGeometry().center());
    place.moveLeft(qBound(screen.left(), place.left(), qMax(screen.left(), screen.right() - place.width() + 1)));
    place.moveTop(qBound(screen.top(), place.top(), qMax(screen.top(), screen.bottom() - place.height() + 1)));
    move(place.topLeft());
}

void PageScriptBox::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        bringForward();
}

void PageScriptBox::bringForward()
{
    zant::web::bringForward(this);
}

QString PageScriptBox::value() const
{
    return m_value ? m_value->text() : QString();
}

bool PageScriptBox::silence() const
{
    return m_silence && m_silence->isChecked();
}

void PageScriptBoxes::alert(QWidget *window, const QString &message)
{
    ask(PageScriptBox::Kind::Alert, window, message, QString(), nullptr);
}

bool PageScriptBoxes::confirm(QWidget *window, const QString &message)
{
    return ask(PageScriptBox::Kind::Confirm, window, message, QString(), nullptr);
}

bool PageScriptBoxes::prompt(QWidget *window, const QString &message, const QString &value, QString *result)
{
    return ask(PageScriptBox::Kind::Prompt, window, message, value, result);
}

bool PageScriptBoxes::admit()
{
    if (m_state->silenced)
        return false;
    ++m_state->shown;
    return true;
}

void PageScriptBoxes::reset()
{
    *m_state = State();
}

bool PageScriptBoxes::deleteAfterBox(QObject *page)
{
    if (!m_state->open)
        return false;
    m_state->deleteAfter = page;
    if (m_state->box)
        m_state->box->reject();
    return true;
}

bool PageScriptBoxes::ask(PageScriptBox::Kind kind, QWidget *window, const QString &message, const QString &value,
                          QString *result)
{
    const std::shared_ptr<State> state = m_state; // this object may go while the box is open
    if (state->silenced || !window || state->open)
        return false;
    QPointer<PageScriptBox> box = new PageScriptBox(kind, message, value, state->shown >= kFreeBoxes, window);
    ++state->shown;
    box->placeOverWindow();
    const bool agreed = waitFor(state, window, box);
    if (!box)
        return false; // the window went, and the box with it
    if (box->silence())
        state->silenced = true;
    if (result && agreed)
        *result = box->value();
    delete box;
    return agreed;
}

bool PageScriptBoxes::wait(QWidget *window, QDialog *dialog)
{
    if (!window || !dialog || m_state->open)
        return false;
    return waitFor(m_state, window, dialog);
}

bool PageScriptBoxes::waitFor(const std::shared_ptr<State> &state, QWidget *window, QDialog *dialog)
{
    QPointer<QDialog> box = dialog;
    state->open = true;
    state->box = box;
    {
        // The engine waits for the answer: the box has an event loop of its own
        // (not QDialog::exec(), whose modality would block the window's parents
        // too), and its window takes no input meanwhile. The loop ends with the
        // answer, with the box, or with the program.
        box->setWindowModality(Qt::NonModal);
        WindowBlock block(window, box);
        QEventLoop loop;
        QObject::connect(box, &QDialog::finished, &loop, &QEventLoop::quit);
        QObject::connect(box, &QObject::destroyed, &loop, &QEventLoop::quit);
        box->show();
        if (box && box->isVisible())
            loop.exec(QEventLoop::DialogExec);
    }
    state->open = false;
    state->box = nullptr;
    if (state->deleteAfter)
        state->deleteAfter->deleteLater(); // once the engine's call is over
    return box && box->result() == QDialog::Accepted;
}

} // namespace zant::web
