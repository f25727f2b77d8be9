#include "matheditor.h"

#include "shared/core/errors.h"
#include "shared/formula/formulabrowser.h"
#include "shared/mathinput/mathfieldview.h"
#include "shared/mathinput/mathinputcore.h"
#include "shared/ui/named.h"
#include "shared/web/localweb.h"

#include <QDeadlineTimer>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

using zant::named;
using zant::mathinput::MathFieldView;

TMathEditor::TMathEditor(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    m_field = named<MathFieldView>("medField", this);
    layout->addWidget(m_field, 1);
    m_status = named<QLabel>("medStatus", this);
    m_status->setWordWrap(true);
    m_status->setStyleSheet(QStringLiteral("color:#b00000"));
    m_status->hide();
    layout->addWidget(m_status);

    connect(m_field, &MathFieldView::changed, this, &TMathEditor::changed);
    connect(m_field, &MathFieldView::validated, this, &TMathEditor::showStatus);
}

TMathEditor::~TMathEditor()
{
    delete m_browser;
}

// The capture browser starts with the first capture, not with the program.
zant::formula::FormulaBrowser *TMathEditor::browser()
{
    if (!m_browser)
        m_browser = new zant::formula::FormulaBrowser;
    return m_browser;
}

QString TMathEditor::Math() const
{
    return m_field->Math();
}

void TMathEditor::setMath(const QString &latex)
{
    m_field->setMath(latex);
    Q_EMIT changed();
}

double TMathEditor::scale() const
{
    return m_field->scale();
}

void TMathEditor::setScale(double scale)
{
    m_field->setScale(scale);
}

void TMathEditor::setKeyboardVisible(bool visible)
{
    m_field->setKeyboardVisible(visible);
}

QString TMathEditor::errorText() const
{
    return m_status->isVisible() ? m_status->text() : QString();
}

void TMathEditor::showStatus()
{
    QString text = m_captureError;
    if (text.isEmpty() && !m_field->errorText().isEmpty())
        text = QStringLiteral("MathLive cannot read this formula: %1").arg(m_field->errorText());
    m_status->setText(text);
    m_status->setVisible(!text.isEmpty());
}

quint64 TMathEditor::CaptureScreenShot()
{
    ++m_requested;
    QTimer::singleShot(0, this, &TMathEditor::pump);
    return m_requested;
}

// Draws the formula for as long as captures wait. The browser runs the event loop
// while it draws, so captures asked for meanwhile are served by the next pass of
// this loop rather than by a second, nested one.
void TMathEditor::pump()
{
    if (m_running)
        return;
    QPointer<TMathEditor> self(this);
    m_running = true;
    while (m_served < m_requested) {
        const quint64 serving = m_requested;
        const double scale = m_field->scale();
        QImage shot;
        try {
            zant::formula::FormulaBrowser *b = browser();
            b->resize(qRound(zant::mathinput::kCaptureWidth * scale), qRound(zant::mathinput::kCaptureHeight * scale));
            b->loadPage(zant::mathinput::capturePage(
                Math(), zant::web::servedUrl(zant::mathinput::mathLiveFolder() + QLatin1Char('/')).toString(), scale));
            shot = b->waitTypeset(QDeadlineTimer(kCaptureMs));
        } catch (const zant::AppError &) {
            if (!self)
                return;
            m_served = serving;
            m_captureError = QStringLiteral("The formula could not be drawn in time.");
            showStatus();
            Q_EMIT captureFailed(m_captureError);
            if (!self)
                return;
            continue;
        }
        if (!self)
            return; // the control went away while the browser worked
        m_served = serving;
        m_captureError.clear();
        showStatus();
        Q_EMIT captureScreenShot(shot);
        if (!self)
            return;
    }
    m_running = false;
}
