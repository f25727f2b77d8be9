#include "mathfieldview.h"

#include "mathinputcore.h"

#include "shared/web/localweb.h"

#include <QFile>
#include <QPointer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QWebChannel>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineView>
#include <QVBoxLayout>

namespace zant::mathinput {

namespace {
QString jsString(const QString &text)
{
    return QString::fromUtf8(QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact)) + QStringLiteral("[0]");
}

// The web channel's page script, from the Qt WebChannel library's resources: put
// into the page before its own scripts, so the page loads nothing from elsewhere.
QWebEngineScript webChannelScript()
{
    QFile file(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
    QString source;
    if (file.open(QIODevice::ReadOnly))
        source = QString::fromUtf8(file.readAll());
    QWebEngineScript script;
    script.setName(QStringLiteral("zant-webchannel"));
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(QWebEngineScript::MainWorld);
    script.setSourceCode(source);
    return script;
}
} // namespace

MathFieldView::MathFieldView(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    setFocusPolicy(Qt::StrongFocus);
}

MathFieldView::~MathFieldView() = default;

void MathFieldView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    makeView();
}

void MathFieldView::makeView()
{
    if (m_view)
        return;
    // The page is served from the data folder under the program's one rule for web
    // views (shared/web): it reads nothing else and reaches no network.
    auto *view = new zant::web::LocalWebView(this);
    m_view = view;
    m_view->setObjectName(QStringLiteral("mathFieldWeb"));
    QWebEnginePage *page = view->page();
    page->scripts().insert(webChannelScript());
    m_bridge = new MathFieldBridge(this);
    m_channel = new QWebChannel(this);
    m_channel->registerObject(QStringLiteral("bridge"), m_bridge);
    page->setWebChannel(m_channel);
    m_view->setContextMenuPolicy(Qt::NoContextMenu);
    m_view->setZoomFactor(m_scale);
    setFocusProxy(m_view);
    layout()->addWidget(m_view);
    view->showFile(editorPagePath());
}

void MathFieldView::setMath(const QString &latex)
{
    m_math = latex;
    pushMath();
}

void MathFieldView::pushMath()
{
    if (!m_ready)
        return;
    QPointer<MathFieldView> self(this);
    const QString math = m_math;
    m_view->page()->runJavaScript(QStringLiteral("zantSetMath(%1)").arg(jsString(math)), [self, math](const QVariant &v) {
        if (!self || self->m_math != math)
            return;
        self->m_errors = v.toString();
        Q_EMIT self->validated();
    });
}

void MathFieldView::setKeyboardVisible(bool visible)
{
    m_keyboardWanted = visible;
    if (m_ready)
        m_view->page()->runJavaScript(QStringLiteral("zantShowKeyboard(%1)").arg(visible ? "true" : "false"));
}

void MathFieldView::setScale(double scale)
{
    m_scale = qBound(kMinScale, scale, kMaxScale);
    if (m_view)
        m_view->setZoomFactor(m_scale);
}

void MathFieldView::pageReady()
{
    m_ready = true;
    m_view->setZoomFactor(m_scale);
    pushMath();
    if (m_keyboardWanted)
        setKeyboardVisible(true);
    Q_EMIT ready();
}

void MathFieldView::pageInput(const QString &latex, const QString &errors)
{
    m_math = latex;
    m_errors = errors;
    Q_EMIT edited();
    Q_EMIT validated();
}

void MathFieldView::pageChange(const QString &latex)
{
    m_math = latex;
    Q_EMIT changed();
}

} // namespace zant::mathinput
