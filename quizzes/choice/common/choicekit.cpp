/*
 * Colours and measures controls, applies format changes to one attached editor and scales a
 * player's panels. The toolbar's buttons and size box all go through apply, which looks up the
 * editor at the moment of the change. The zoom keeps two numbers, a run-wide factor held by
 * reference and the scale this window shows.
 */
#include "quizzes/choice/common/choicekit.h"

#include "shared/kit/kitcore.h"
#include "shared/richedit/richeditor.h"

#include <QAction>
#include <QPalette>
#include <QSpinBox>
#include <QTextCharFormat>
#include <QTextDocument>

namespace zant::choice {

void setTextColour(QWidget *w, QRgb argb)
{
    QPalette p = w->palette();
    const QColor c = QColor::fromRgba(argb);
    // Labels draw with WindowText, buttons with ButtonText and text fields with Text, so all three
    // are set; textColour then needs to read only one.
    p.setColor(QPalette::WindowText, c);
    p.setColor(QPalette::ButtonText, c);
    p.setColor(QPalette::Text, c);
    w->setPalette(p);
}

QRgb textColour(const QWidget *w)
{
    return w->palette().color(QPalette::WindowText).rgba();
}

void setFill(QWidget *w, QRgb argb)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, QColor::fromRgba(argb));
    w->setPalette(p);
    // A plain child widget does not paint its Window colour unless auto fill is on.
    w->setAutoFillBackground(true);
}

QRgb fill(const QWidget *w)
{
    return w->palette().color(QPalette::Window).rgba();
}

int fitToContent(RichEditor *editor, int width)
{
    editor->syncView();
    const int frame = 2 * editor->frameWidth();
    // The frame takes both sides: width 300 with a frame of 1 lays text out at 298, and a content
    // height of 80 returns 82.
    editor->document()->setTextWidth(qMax(1, width - frame));
    return qMax(1, editor->ContentHeight() + frame);
}

FormatToolBar::FormatToolBar(QWidget *parent) : QToolBar(parent)
{
    auto add = [this](const QString &name, const QString &text, auto change) {
        QAction *a = addAction(text);
        a->setObjectName(name);
        QFont f = font();
        if (name == QLatin1String("actBold"))
            f.setBold(true);
        if (name == QLatin1String("actItalic"))
            f.setItalic(true);
        if (name == QLatin1String("actUnderline"))
            f.setUnderline(true);
        a->setFont(f);
        connect(a, &QAction::triggered, this, [this, change] { apply(change); });
    };
    add(QStringLiteral("actBold"), QStringLiteral("B"), [](RichEditor *e) {
        e->setFontWeight(e->fontWeight() >= QFont::Bold ? QFont::Normal : QFont::Bold);
    });
    add(QStringLiteral("actItalic"), QStringLiteral("I"), [](RichEditor *e) { e->setFontItalic(!e->fontItalic()); });
    add(QStringLiteral("actUnderline"), QStringLiteral("U"),
        [](RichEditor *e) { e->setFontUnderline(!e->fontUnderline()); });
    m_size = new QSpinBox(this);
    m_size->setObjectName(QStringLiteral("ftSize"));
    m_size->setRange(6, 96);
    // Set before the connection below, so the starting value triggers no change.
    m_size->setValue(12);
    addWidget(m_size);
    connect(m_size, &QSpinBox::valueChanged, this, [this](int v) {
        apply([v](RichEditor *e) { e->SetSelFontSize(v); });
    });
}

void FormatToolBar::attach(RichEditor *editor)
{
    m_editor = editor;
}

void FormatToolBar::apply(const std::function<void(RichEditor *)> &change)
{
    // The guarded pointer turns null when its editor is destroyed, and the change is then dropped.
    if (m_editor)
        change(m_editor);
}

void PlayerZoom::addPanel(QWidget *panel)
{
    m_hosts.push_back(std::make_unique<kit::ZoomHost>(panel));
}

void PlayerZoom::step(double delta)
{
    // Other windows keep their own m_scale until they step: after one window goes from 1.0 to 1.1,
    // another still shows 1.0 and its next +0.1 takes it to 1.2.
    m_run = kit::clampZoom(m_run + delta);
    m_scale = m_run;
    for (auto &h : m_hosts)
        h->setFactor(m_scale);
}

void PlayerZoom::withDesignScale(const std::function<void()> &build)
{
    // Capturing while scaled would record enlarged sizes as the design, and each rebuild would
    // then scale them again.
    for (auto &h : m_hosts)
        h->setFactor(1.0);
    build();
    for (auto &h : m_hosts) {
        h->capture();
        h->setFactor(m_scale);
    }
}

} // namespace zant::choice
