#include "shared/web/localweb.h"

#include "shared/core/datafiles.h"
#include "shared/core/launcher.h"
#include "shared/core/paths.h"
#include "shared/formula/formulasettings.h"

#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMimeDatabase>
#include <QMouseEvent>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>

#include <cstdio>
#include <unistd.h>

namespace zant::web {

namespace {

// How long a click or key press of the user lets a link go to the default browser.
constexpr qint64 kUserLinkMs = 5000;

// Serves the files of the profile's served folders, read-only.
class ServedFolderHandler : public QWebEngineUrlSchemeHandler {
public:
    explicit ServedFolderHandler(LocalWebProfile *profile) : QWebEngineUrlSchemeHandler(profile), m_profile(profile) {}

    void requestStarted(QWebEngineUrlRequestJob *job) override
    {
        if (job->requestMethod() != QByteArrayLiteral("GET")) {
            job->fail(QWebEngineUrlRequestJob::RequestDenied);
            return;
        }
        const QString asked = servedPath(job->requestUrl());
        if (asked.isEmpty()) {
            job->fail(QWebEngineUrlRequestJob::UrlInvalid);
            return;
        }
        const QString path = resolveCase(asked);
        if (!isInsideFolders(path, m_profile->servedFolders())) {
            job->fail(QWebEngineUrlRequestJob::RequestDenied);
            return;
        }
        auto *file = new QFile(path, job); // freed with the job
        if (!QFileInfo(path).isFile() || !file->open(QIODevice::ReadOnly)) {
            job->fail(QWebEngineUrlRequestJob::UrlNotFound);
            return;
        }
        static const QMimeDatabase mimes;
        job->reply(mimes.mimeTypeForFile(path, QMimeDatabase::MatchExtension).name().toUtf8(), file);
    }

private:
    LocalWebProfile *m_profile;
};

// A served address, one the page holds itself (data, blob, about), or one of the
// program's own resources (qrc, e.g. qrc:///qtwebchannel/qwebchannel.js).
bool isPageOwnAddress(const QUrl &url)
{
    static const QStringList inPage = {QStringLiteral("data"), QStringLiteral("blob"), QStringLiteral("about"),
                                       QStringLiteral("qrc")};
    return !servedPath(url).isEmpty() || inPage.contains(url.scheme());
}

// Refuses every request that is not to such an address (network, file: and any
// other scheme).
class ServedOnlyInterceptor : public QWebEngineUrlRequestInterceptor {
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;
    void interceptRequest(QWebEngineUrlRequestInfo &info) override
    {
        if (!isPageOwnAddress(info.requestUrl()))
            info.block(true);
    }
};

QString canonicalFolder(const QString &folder)
{
    return QFileInfo(folder).canonicalFilePath();
}

} // namespace

bool prepareWebEngine()
{
    if (geteuid() != 0)
        return false;
    static bool said = false;
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    if (!flags.split(' ').contains(QByteArrayLiteral("--no-sandbox")))
        flags = flags.isEmpty() ? QByteArrayLiteral("--no-sandbox") : flags + QByteArrayLiteral(" --no-sandbox");
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags);
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    if (!said) {
        said = true;
        std::fputs("zant: running as root, the web engine runs without its sandbox\n", stderr);
    }
    return true;
}

void registerScheme()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    QWebEngineUrlScheme scheme(kScheme);
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
    scheme.setDefaultPort(QWebEngineUrlScheme::PortUnspecified);
    // Not a local scheme: a served page gets no file: address. CORS-enabled, so
    // fonts, modules and fetch() work between served files.
    scheme.setFlags(QWebEngineUrlScheme::SecureScheme | QWebEngineUrlScheme::CorsEnabled);
    QWebEngineUrlScheme::registerScheme(scheme);
}

// The engine takes schemes only before the application object is made.
Q_CONSTRUCTOR_FUNCTION(registerScheme)

QUrl servedUrl(const QString &path)
{
    QString absolute = QDir::cleanPath(QDir::current().absoluteFilePath(path));
    if (path.endsWith(QLatin1Char('/')) && !absolute.endsWith(QLatin1Char('/')))
        absolute += QLatin1Char('/');
    QUrl url;
    url.setScheme(QLatin1String(kScheme));
    url.setHost(QLatin1String(kHost));
    url.setPath(absolute);
    return url;
}

QString servedAddress(const QString &address)
{
    const QUrl url(address);
    if (!url.isLocalFile())
        return address;
    QUrl served = servedUrl(url.toLocalFile());
    served.setQuery(url.query());
    served.setFragment(url.fragment());
    return served.toString(QUrl::FullyEncoded);
}

QString servedPath(const QUrl &url)
{
    if (url.scheme() != QLatin1String(kScheme) || url.host() != QLatin1String(kHost))
        return QString();
    const QString path = url.path();
    if (!path.startsWith(QLatin1Char('/')))
        return QString();
    return QDir::cleanPath(path);
}

QStringList commonServedFolders()
{
    QStringList folders;
    const QUrl mathJax(zant::formula::mathJaxAddress());
    if (mathJax.isLocalFile())
        folders << QFileInfo(mathJax.toLocalFile()).absolutePath();
    folders << zant::dataFolder();
    return folders;
}

bool isInsideFolders(const QString &path, const QStringList &folders)
{
    const QString file = QFileInfo(path).canonicalFilePath();
    if (file.isEmpty())
        return false;
    for (const QString &folder : folders) {
        const QString root = canonicalFolder(folder);
        if (root.isEmpty())
            continue;
        if (file == root || file.startsWith(root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/')))
            return true;
    }
    return false;
}

LocalWebProfile::LocalWebProfile(QObject *parent) : QWebEngineProfile(parent) // off the record
{
    setUrlRequestInterceptor(new ServedOnlyInterceptor(this));
    installUrlSchemeHandler(QByteArray(kScheme), new ServedFolderHandler(this));
}

LocalWebProfile::~LocalWebProfile()
{
    // Requests a page still has open reach the handler while the engine's own
    // profile is torn down, after this object's members are gone: take the handler
    // and the filter away first, so those requests simply fail.
    removeAllUrlSchemeHandlers();
    setUrlRequestInterceptor(nullptr);
}

void LocalWebProfile::setPageFolder(const QString &folder)
{
    // The root folder would serve the whole machine: a page there has no own folder.
    const QString cleaned = folder.isEmpty() ? QString() : QDir::cleanPath(QDir::current().absoluteFilePath(folder));
    m_pageFolder = cleaned == QLatin1String("/") ? QString() : cleaned;
}

QStringList LocalWebProfile::servedFolders() const
{
    QStringList folders = commonServedFolders();
    if (!m_pageFolder.isEmpty())
        folders.prepend(m_pageFolder);
    return folders;
}

LocalWebPage::LocalWebPage(LocalWebProfile *profile, QObject *parent) : QWebEnginePage(profile, parent)
{
    settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
}

void LocalWebPage::noteUserInput()
{
    m_userInput.start();
}

bool LocalWebPage::acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame)
{
    Q_UNUSED(isMainFrame);
    if (isPageOwnAddress(url))
        return true;
    // A link the user clicked goes to the default browser, once per click; a
    // script's navigation (or its click on a link) finds no user input and stays.
    if (type == NavigationTypeLinkClicked && m_userInput.isValid() && m_userInput.elapsed() < kUserLinkMs) {
        m_userInput.invalidate();
        zant::launcher().openUrl(url);
    }
    return false;
}

QWebEnginePage *LocalWebPage::createWindow(WebWindowType)
{
    return nullptr; // pop-up windows are not opened
}

LocalWebView::LocalWebView(QWidget *parent) : QWebEngineView(parent)
{
    m_profile = new LocalWebProfile(this);
    m_page = new LocalWebPage(m_profile, this);
    setPage(m_page);
    for (QObject *child : children())
        child->installEventFilter(this);
}

LocalWebView::~LocalWebView()
{
    delete m_page; // before its profile
}

void LocalWebView::showHtml(const QString &html, const QString &folder)
{
    m_profile->setPageFolder(folder);
    setHtml(html, folder.isEmpty() ? servedUrl(QStringLiteral("/")) : servedUrl(folder + QLatin1Char('/')));
}

void LocalWebView::showFile(const QString &path)
{
    const QString file = resolveCase(path);
    m_profile->setPageFolder(QFileInfo(file).absolutePath());
    load(servedUrl(file));
}

bool LocalWebView::event(QEvent *event)
{
    // The engine draws into a child widget that gets the user's input.
    if (event->type() == QEvent::ChildAdded)
        static_cast<QChildEvent *>(event)->child()->installEventFilter(this);
    return QWebEngineView::event(event);
}

bool LocalWebView::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonRelease: {
        const auto button = static_cast<QMouseEvent *>(event)->button();
        if (button == Qt::LeftButton || button == Qt::MiddleButton)
            m_page->noteUserInput();
        break;
    }
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)
            m_page->noteUserInput();
        break;
    }
    case QEvent::TouchEnd:
        m_page->noteUserInput();
        break;
    default:
        break;
    }
    return QWebEngineView::eventFilter(watched, event);
}

} // namespace zant::web
