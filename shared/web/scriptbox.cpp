#include "shared/web/scriptbox.h"
#include "shared/ui/messages.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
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

} // namespace

PageScriptBox::PageScriptBox(Kind kind, const QString &message, const QString &value, bool offerSilence,
                             QWidget *window)
    : QDialog(window)
{
    setObjectName(QStringLiteral("PageScriptBox"));
    setWindowTitle(QStringLiteral("Mesaj de la pagina web"));
    setWindowModality(Qt::WindowModal);
    auto *layout = new QVBoxLayout(this);
    QLabel *who = plainLabel(preface(kind), this);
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
    const QRect screen = (window ? window->screen() : QWidget::screen())->availableGeometry();
    const int width = qBound(300, text->sizeHint().width(), screen.width() / 2);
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
    if (m_value)
        m_value->setFocus();
    else
        ok->setFocus();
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

bool PageScriptBoxes::ask(PageScriptBox::Kind kind, QWidget *window, const QString &message, const QString &value,
                          QString *result)
{
    const std::shared_ptr<State> state = m_state; // this object may go while the box is open
    if (state->silenced || !window)
        return false;
    QPointer<PageScriptBox> box = new PageScriptBox(kind, message, value, state->shown >= kFreeBoxes, window);
    ++state->shown;
    // The engine waits for the answer: the box has an event loop of its own, and
    // blocks only its window.
    const bool agreed = box->exec() == QDialog::Accepted;
    if (!box)
        return false; // the window went, and the box with it
    if (box->silence())
        state->silenced = true;
    if (result && agreed)
        *result = box->value();
    delete box;
    return agreed;
}

} // namespace zant::web
