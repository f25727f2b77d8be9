#include "shared/web/localweb.h"

#include "shared/core/datafiles.h"
#include "shared/core/launcher.h"
#include "shared/core/paths.h"
#include "shared/formula/formulasettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QRandomGenerator>
#include <QStorageInfo>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>

#include <algorithm>
#include <cstdio>
#include <unistd.h>

namespace zant::web {

namespace {

// How long after the user's click or key press on a link its address may go to the
// default browser.
constexpr qint64 kUserLinkMs = 5000;

// The largest page whose text is read for the subfolders it names.
constexpr qint64 kMaxPageText = 16 * 1024 * 1024;

// In the page's isolated world, in every frame: the link under each trusted click
// and under each trusted key press (Enter on a focused link), "" for any other,
// told to the page as a console line "<secret> <address>".
constexpr char kUserLinkScript[] = R"JS(
(function () {
  var secret = '%1';
  function linkUnder(e) {
    var path = e.composedPath();
    for (var i = 0; i < path.length; ++i) {
      var n = path[i];
      if ((n instanceof HTMLAnchorElement || n instanceof HTMLAreaElement) && n.href)
        return n.href;
    }
    return '';
  }
  window.addEventListener('click', function (e) {
    if (e.isTrusted) console.log(secret + ' ' + linkUnder(e));
  }, true);
  window.addEventListener('keydown', function (e) {
    if (e.isTrusted) console.log(secret + ' ' + (e.key === 'Enter' ? linkUnder(e) : ''));
  }, true);
})();
)JS";

// In the page's own world, in every frame: fetch() of a served address reads it
// through XMLHttpRequest (the engine's fetch() takes no custom scheme in Qt 6.4),
// so it reads exactly what the page could read anyway. GET and HEAD only.
constexpr char kServedFetchScript[] = R"JS(
(function () {
  var engineFetch = window.fetch;
  if (!engineFetch) return;
  window.fetch = function (input, init) {
    var isRequest = typeof Request !== 'undefined' && input instanceof Request;
    var address;
    try { address = new URL(isRequest ? input.url : String(input), document.baseURI).href; }
    catch (e) { return engineFetch.apply(this, arguments); }
    if (address.indexOf('zant://local/') !== 0) return engineFetch.apply(this, arguments);
    var method = String((init && init.method) || (isRequest ? input.method : 'GET')).toUpperCase();
    return new Promise(function (resolve, reject) {
      if (method !== 'GET' && method !== 'HEAD') { reject(new TypeError('Failed to fetch')); return; }
      var x = new XMLHttpRequest();
      x.open('GET', address);
      x.responseType = 'arraybuffer';
      x.onload = function () {
        var type = x.getResponseHeader('Content-Type');
        var r = new Response(method === 'HEAD' ? null : x.response,
                             {status: 200, headers: type ? {'Content-Type': type} : {}});
        Object.defineProperty(r, 'url', {value: address});
        resolve(r);
      };
      x.onerror = x.onabort = function () { reject(new TypeError('Failed to fetch')); };
      x.send();
    });
  };
})();
)JS";

QWebEngineScript pageScript(const QString &name, const QString &source, quint32 world)
{
    QWebEngineScript script;
    script.setName(name);
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(world);
    script.setRunsOnSubFrames(true);
    script.setSourceCode(source);
    return script;
}

// Adds a switch to the engine's command line, other switches kept, once. The
// engine splits its command line at blanks outside double quotes: a switch with
// blanks is quoted.
void addEngineFlag(const QByteArray &flag)
{
    const QByteArray word = flag.contains(' ') ? '"' + flag + '"' : flag;
    const QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    if ((' ' + flags + ' ').contains(' ' + word + ' '))
        return;
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags.isEmpty() ? word : flags + ' ' + word);
}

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
        if (!m_profile->serves(path)) {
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

// True when a file or folder on the way from the folder down to the file (both
// canonical) is hidden.
bool hiddenBelow(const QString &root, const QString &file)
{
    const QStringList names = file.mid(root.size()).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    return std::any_of(names.cbegin(), names.cend(), [](const QString &n) { return n.startsWith(QLatin1Char('.')); });
}

// True when the text names the folder as a folder of a path: "name/" with no
// letter, digit or name character before it.
bool namesFolder(const QString &text, const QString &name)
{
    const QString asFolder = name + QLatin1Char('/');
    for (qsizetype at = text.indexOf(asFolder); at >= 0; at = text.indexOf(asFolder, at + 1)) {
        if (at == 0)
            return true;
        const QChar before = text.at(at - 1);
        if (!before.isLetterOrNumber() && !QStringLiteral("._-~%+").contains(before))
            return true;
    }
    return false;
}

void keepOffTheNetwork()
{
    for (const char *flag : kOffNetworkFlags)
        addEngineFlag(flag);
}

// Before main(): the engine takes schemes only before the application object is
// made, and reads its switches when it starts.
void beforeMain()
{
    registerScheme();
    keepOffTheNetwork();
}

} // namespace

bool prepareWebEngine()
{
    keepOffTheNetwork();
    if (geteuid() != 0)
        return false;
    static bool said = false;
    addEngineFlag(QByteArrayLiteral("--no-sandbox"));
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
    // fonts and modules load between served files; fetch() takes it through the
    // page's own script (kServedFetchScript) while the engine has no flag for it.
    QWebEngineUrlScheme::Flags flags = QWebEngineUrlScheme::SecureScheme | QWebEngineUrlScheme::CorsEnabled;
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
    flags |= QWebEngineUrlScheme::FetchApiAllowed;
#endif
    scheme.setFlags(flags);
    QWebEngineUrlScheme::registerScheme(scheme);
}

Q_CONSTRUCTOR_FUNCTION(beforeMain)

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
    if (mathJax.isLocalFile()) {
        const QString folder = QFileInfo(mathJax.toLocalFile()).absolutePath();
        if (QFileInfo(QDir(folder).filePath(QStringLiteral("MathJax.js"))).isFile())
            folders << folder;
    }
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
        const QString prefix = root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/');
        if ((file == root || file.startsWith(prefix)) && !hiddenBelow(root, file))
            return true;
    }
    return false;
}

bool isOpenFolder(const QString &folder)
{
    const QString path = canonicalFolder(folder);
    if (path.isEmpty())
        return false;
    return path == QLatin1String("/") || path == canonicalFolder(QDir::homePath()) || QStorageInfo(path).rootPath() == path;
}

QStringList namedSubfolders(const QString &folder, const QString &text)
{
    QStringList named;
    // Hidden folders are not listed (no QDir::Hidden).
    const QFileInfoList subfolders = QDir(folder).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &sub : subfolders) {
        const QString name = sub.fileName();
        const QString encoded = QString::fromUtf8(QUrl::toPercentEncoding(name));
        if (!name.startsWith(QLatin1Char('.')) && (namesFolder(text, name) || namesFolder(text, encoded)))
            named << sub.absoluteFilePath();
    }
    return named;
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

void LocalWebProfile::setPageFolder(const QString &folder, const QString &pageFile, const QString &pageText)
{
    m_pageFolders.clear();
    m_pageFile = pageFile.isEmpty() ? QString() : QFileInfo(pageFile).canonicalFilePath();
    if (folder.isEmpty())
        return;
    const QString cleaned = QDir::cleanPath(QDir::current().absoluteFilePath(folder));
    // A root or the home folder would serve the whole machine or all of the user's
    // files: only what the page names is served.
    if (isOpenFolder(cleaned))
        m_pageFolders = namedSubfolders(cleaned, pageText);
    else
        m_pageFolders << cleaned;
}

QStringList LocalWebProfile::servedFolders() const
{
    return m_pageFolders + commonServedFolders();
}

bool LocalWebProfile::serves(const QString &path) const
{
    if (!m_pageFile.isEmpty() && QFileInfo(path).canonicalFilePath() == m_pageFile)
        return true;
    return isInsideFolders(path, servedFolders());
}

LocalWebPage::LocalWebPage(LocalWebProfile *profile, QObject *parent)
    : QWebEnginePage(profile, parent),
      m_secret(QString::number(QRandomGenerator::system()->generate64(), 36) +
               QString::number(QRandomGenerator::system()->generate64(), 36))
{
    settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    scripts().insert(pageScript(QStringLiteral("zant-user-link"), QString::fromLatin1(kUserLinkScript).arg(m_secret),
                                QWebEngineScript::ApplicationWorld));
    scripts().insert(pageScript(QStringLiteral("zant-served-fetch"), QString::fromLatin1(kServedFetchScript),
                                QWebEngineScript::MainWorld));
}

void LocalWebPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString &message, int line,
                                            const QString &source)
{
    // Only the isolated world's script knows the secret.
    const QString prefix = m_secret + QLatin1Char(' ');
    if (!message.startsWith(prefix)) {
        QWebEnginePage::javaScriptConsoleMessage(level, message, line, source);
        return;
    }
    m_userLink = QUrl(message.mid(prefix.size()));
    m_userInput.start();
}

bool LocalWebPage::acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame)
{
    Q_UNUSED(isMainFrame);
    if (isPageOwnAddress(url))
        return true;
    // The link the user clicked (or pressed Enter on) goes to the default browser,
    // that address once; a script's navigation anywhere else, or its click on a
    // link, finds no such input and stays.
    if (type == NavigationTypeLinkClicked && !m_userLink.isEmpty() && url == m_userLink && m_userInput.isValid() &&
        m_userInput.elapsed() < kUserLinkMs) {
        m_userLink.clear();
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
}

LocalWebView::~LocalWebView()
{
    delete m_page; // before its profile
}

void LocalWebView::showHtml(const QString &html, const QString &folder)
{
    m_profile->setPageFolder(folder, QString(), html);
    setHtml(html, folder.isEmpty() ? servedUrl(QStringLiteral("/")) : servedUrl(folder + QLatin1Char('/')));
}

void LocalWebView::showFile(const QString &path)
{
    const QString file = resolveCase(path);
    QFile page(file);
    const QString text = page.open(QIODevice::ReadOnly) ? QString::fromUtf8(page.read(kMaxPageText)) : QString();
    m_profile->setPageFolder(QFileInfo(file).absolutePath(), file, text);
    load(servedUrl(file));
}

} // namespace zant::web
