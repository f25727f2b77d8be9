#include "localwebview.h"

#include "shared/core/launcher.h"
#include "shared/formula/localweb.h"

#include <QWebEngineProfile>
#include <QWebEngineSettings>

namespace zant::shell {

LocalWebPage::LocalWebPage(QWebEngineProfile *profile, QObject *parent) : QWebEnginePage(profile, parent) {}

bool LocalWebPage::acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame)
{
    Q_UNUSED(type);
    if (zant::formula::isLocalWebAddress(url))
        return true;
    // Web addresses go to the default browser (the launcher opens only http,
    // https and mailto); nothing else is followed.
    if (isMainFrame)
        zant::launcher().openUrl(url);
    return false;
}

QWebEnginePage *LocalWebPage::createWindow(WebWindowType)
{
    return nullptr; // pop-up windows are not opened
}

LocalWebView::LocalWebView(QWidget *parent) : QWebEngineView(parent)
{
    m_profile = new QWebEngineProfile(this); // off the record
    m_profile->setUrlRequestInterceptor(new zant::formula::LocalOnlyInterceptor(m_profile));
    auto *page = new LocalWebPage(m_profile, this);
    page->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    setPage(page);
}

LocalWebView::~LocalWebView()
{
    delete page(); // before its profile
}

void LocalWebView::showHtml(const QString &html)
{
    setHtml(html, QUrl(QStringLiteral("file:///")));
}

void LocalWebView::showFile(const QString &path)
{
    load(zant::localFileUrl(path));
}

} // namespace zant::shell
