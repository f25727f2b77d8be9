#include "matheditor.h"

#include "formulaeditorcore.h"

#include "shared/core/errors.h"
#include "shared/formula/formulabrowser.h"
#include "shared/ui/named.h"

#include <QDeadlineTimer>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>

using zant::named;

namespace {
// The size command of the typeset formula ("\Large ").
constexpr int kSizeIndex = 6;
// The picture the browser draws (and so the capture) before any scale.
constexpr QSize kDrawSize(401, 260);
constexpr int kTypesetMs = 20000;
constexpr int kPreviewDelayMs = 250;

// The formula starts at the left, a little further in than the crop's shift, so
// that the crop keeps a thin margin and never cuts into the formula; the scale
// draws the whole formula larger or smaller from the top left corner.
QString layoutScript(double scale)
{
    return QStringLiteral(
               "(function(){var s=document.getElementById('zantlayout');"
               "if(!s){s=document.createElement('style');s.id='zantlayout';document.head.appendChild(s);}"
               "s.textContent='#zantformula{padding:10px 0 10px 20px;transform:scale(%1);transform-origin:0 0}"
               " .MathJax_Display{text-align:left!important;margin:0!important}';})();")
        .arg(scale, 0, 'g', 15);
}
const char *const kLayoutScriptName = "zant-formula-editor-layout";

// The reason MathJax gave for a formula it could not read, '' when it read it.
const char *const kErrorQuery =
    "(function(){var j=MathJax.Hub.getAllJax('zantformula');"
    "if(!j.length||!j[0].texError)return '';"
    "try{MathJax.InputJax.TeX.Parse(j[0].originalText).mml();}catch(e){return String(e.message||e);}"
    "return 'error';})()";
} // namespace

TMathEditor::TMathEditor(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);

    auto *row = new QHBoxLayout;
    m_source = named<QLineEdit>("medSource", this);
    m_keyboardButton = named<QToolButton>("medKeyboard", this);
    m_keyboardButton->setText(QStringLiteral("⌨"));
    m_keyboardButton->setCheckable(true);
    m_keyboardButton->setToolTip(QStringLiteral("Keyboards"));
    row->addWidget(m_source, 1);
    row->addWidget(m_keyboardButton);
    layout->addLayout(row);

    m_keyboards = named<QTabWidget>("medKeyboards", this);
    for (const zant::shell::MathKeyboard &kb : zant::shell::mathKeyboards()) {
        auto *page = new QWidget;
        auto *grid = new QGridLayout(page);
        grid->setContentsMargins(2, 2, 2, 2);
        grid->setSpacing(2);
        int i = 0;
        for (const zant::shell::MathKey &key : kb.keys) {
            auto *b = new QToolButton(page);
            b->setText(key.caption);
            b->setToolTip(key.latex);
            b->setMinimumWidth(30);
            const QString latex = key.latex;
            connect(b, &QToolButton::clicked, this, [this, latex] { insertLatex(latex); });
            grid->addWidget(b, i / 8, i % 8);
            ++i;
        }
        m_keyboards->addTab(page, kb.name);
    }
    m_keyboards->hide();
    layout->addWidget(m_keyboards);

    m_scroll = named<QScrollArea>("medView", this);
    m_scroll->setBackgroundRole(QPalette::Base);
    m_preview = named<QLabel>("medPicture", m_scroll);
    m_preview->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_scroll->setWidget(m_preview);
    m_scroll->setWidgetResizable(true);
    layout->addWidget(m_scroll, 1);

    m_status = named<QLabel>("medStatus", this);
    m_status->setWordWrap(true);
    m_status->setStyleSheet(QStringLiteral("color:#b00000"));
    m_status->hide();
    layout->addWidget(m_status);

    m_previewTimer = new QTimer(this);
    m_previewTimer->setSingleShot(true);
    m_previewTimer->setInterval(kPreviewDelayMs);
    connect(m_previewTimer, &QTimer::timeout, this, [this] {
        m_previewWanted = true;
        pump();
    });
    connect(m_source, &QLineEdit::textChanged, this, &TMathEditor::schedulePreview);
    connect(m_source, &QLineEdit::returnPressed, this, &TMathEditor::changed);
    connect(m_keyboardButton, &QToolButton::toggled, this, &TMathEditor::setKeyboardVisible);
}

TMathEditor::~TMathEditor()
{
    delete m_browser;
}

// The browser starts with the first picture wanted, not with the program.
zant::formula::FormulaBrowser *TMathEditor::browser()
{
    if (!m_browser) {
        m_browser = new zant::formula::FormulaBrowser;
        applyScale();
    }
    return m_browser;
}

// The browser's size and the page's layout follow the scale, on the page shown
// now and on every page loaded later.
void TMathEditor::applyScale()
{
    if (!m_browser)
        return;
    m_browser->resize(QSize(qRound(kDrawSize.width() * m_scale), qRound(kDrawSize.height() * m_scale)));
    QWebEngineScriptCollection &scripts = m_browser->page()->scripts();
    for (const QWebEngineScript &old : scripts.find(QLatin1String(kLayoutScriptName)))
        scripts.remove(old);
    QWebEngineScript script;
    script.setName(QLatin1String(kLayoutScriptName));
    script.setInjectionPoint(QWebEngineScript::DocumentReady);
    script.setWorldId(QWebEngineScript::MainWorld);
    script.setSourceCode(layoutScript(m_scale));
    scripts.insert(script);
    m_browser->page()->runJavaScript(layoutScript(m_scale));
}

void TMathEditor::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    schedulePreview();
}

QString TMathEditor::Math() const
{
    return m_source->text();
}

void TMathEditor::setMath(const QString &latex)
{
    m_source->setText(latex);
    Q_EMIT changed();
}

void TMathEditor::setScale(double scale)
{
    m_scale = qBound(kMinScale, scale, kMaxScale);
    applyScale();
    schedulePreview();
}

void TMathEditor::setKeyboardVisible(bool visible)
{
    m_keyboards->setVisible(visible);
    if (m_keyboardButton->isChecked() != visible)
        m_keyboardButton->setChecked(visible);
}

QString TMathEditor::errorText() const
{
    return m_status->isVisible() ? m_status->text() : QString();
}

void TMathEditor::CaptureScreenShot()
{
    ++m_captures;
    QTimer::singleShot(0, this, &TMathEditor::pump);
}

// The preview follows the formula only while the control is on screen.
void TMathEditor::schedulePreview()
{
    if (isVisible())
        m_previewTimer->start();
}

void TMathEditor::insertLatex(const QString &latex)
{
    m_source->insert(latex);
    Q_EMIT changed();
}

// Typesets the formula as long as something waits for it. The browser runs the
// event loop while it typesets, so new requests arriving meanwhile are served by
// the next pass of this loop rather than by a second, nested one.
void TMathEditor::pump()
{
    if (m_running)
        return;
    QPointer<TMathEditor> self(this);
    m_running = true;
    while (m_previewWanted || m_captures > 0) {
        const int captures = m_captures;
        m_captures = 0;
        m_previewWanted = false;
        QImage shot;
        try {
            shot = browser()->typesetCapture(Math(), kSizeIndex, QDeadlineTimer(kTypesetMs));
        } catch (const zant::AppError &e) {
            if (!self)
                return;
            m_status->setText(e.message());
            m_status->show();
            continue;
        }
        if (!self)
            return; // the control went away while the browser worked
        m_picture = shot;
        m_preview->setPixmap(QPixmap::fromImage(shot));
        checkTexError();
        if (captures > 0)
            Q_EMIT captureScreenShot(shot);
        Q_EMIT typeset();
        if (!self)
            return;
    }
    m_running = false;
}

void TMathEditor::checkTexError()
{
    QPointer<TMathEditor> self(this);
    const QString formula = Math();
    browser()->page()->runJavaScript(QLatin1String(kErrorQuery), [self, formula](const QVariant &v) {
        if (!self || self->Math() != formula)
            return;
        const QString reason = v.toString();
        if (reason.isEmpty()) {
            self->m_status->hide();
            self->m_status->clear();
        } else {
            self->m_status->setText(QStringLiteral("MathJax cannot read this formula: %1").arg(reason));
            self->m_status->show();
        }
    });
}
