#pragma once
// Every web view of the program shows local pages only, under one rule:
//
// - A page is served by the program, read-only, under the scheme "zant"
//   (servedUrl: "/home/a/p.html" -> "zant://local/home/a/p.html"). Only files in
//   the served folders are served: the page's own folder (and below), the local
//   MathJax folder and the program's data folder (zant::dataFolder()). Links that
//   leave these folders (symbolic links included) are refused.
// - A page reads no file address (file:) and reaches no network address: the
//   scheme is not a local one, so the engine refuses file: from it, and the
//   profile's interceptor refuses every address that is not served (the
//   program's qrc: resources, such as qwebchannel.js, count as served).
//   Served files are read with XMLHttpRequest, <script> (modules too), CSS and
//   fonts; fetch() does not take the scheme in Qt 6.4.
// - A page leaves for the default browser (through zant::launcher(), which opens
//   http, https and mailto only) only through a link the user clicked: a script's
//   own navigation, a link clicked by a script, pop-up windows are refused.
//
// Use LocalWebView (or a LocalWebPage on a LocalWebProfile) for any web view:
//     auto *view = new zant::web::LocalWebView(parent);
//     view->showFile(path);            // the page; its folder is served
//     view->showHtml(html, folder);    // a text; "folder" is its own folder ("" none)
// A page names a file of the data folder by its served address, e.g.
//     servedUrl(zant::dataFile("mathlive/mathlive.min.js")).toString()
// and the local MathJax by servedAddress(zant::formula::mathJaxAddress()).

#include <QElapsedTimer>
#include <QStringList>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

namespace zant::web {

// Call first in main(), before the QApplication is made. The engine's sandbox
// cannot run for the root user: when the effective user is root it is switched
// off (QTWEBENGINE_DISABLE_SANDBOX=1 and "--no-sandbox" added to
// QTWEBENGINE_CHROMIUM_FLAGS, other flags kept) and one line on stderr says so.
// Returns true when it switched the sandbox off.
bool prepareWebEngine();

// The scheme and host of served addresses.
inline constexpr char kScheme[] = "zant";
inline constexpr char kHost[] = "local";

// Registers the scheme with the web engine. Runs by itself before main() in every
// program that links this library (the engine accepts schemes only before the
// application object exists); calling it again does nothing.
void registerScheme();

// The served address of a local file or folder (absolute path; a folder ends in "/").
QUrl servedUrl(const QString &path);
// A file address ("file:///usr/share/javascript/mathjax/MathJax.js") as its served
// address; any other address is returned as it is.
QString servedAddress(const QString &address);
// The local path a served address names, cleaned ("" for any other address).
QString servedPath(const QUrl &url);

// The folders every page may read: the local MathJax folder (of the MathJax setting
// when that is a local file) and the program's data folder.
QStringList commonServedFolders();
// True when the file lies inside one of the folders once every link is resolved.
bool isInsideFolders(const QString &path, const QStringList &folders);

// An off-the-record profile that serves the "zant" scheme from the served folders
// and refuses every other request (data:, blob:, about: and the program's own qrc:
// resources excepted).
class LocalWebProfile : public QWebEngineProfile {
    Q_OBJECT
public:
    explicit LocalWebProfile(QObject *parent = nullptr);
    ~LocalWebProfile() override;
    // The page's own folder ("" for none), served with the common folders.
    void setPageFolder(const QString &folder);
    QStringList servedFolders() const;

private:
    QString m_pageFolder;
};

// A page that follows only served addresses and hands a link the user clicked to
// the launcher. The view tells it of user input (noteUserInput).
class LocalWebPage : public QWebEnginePage {
    Q_OBJECT
public:
    LocalWebPage(LocalWebProfile *profile, QObject *parent);
    // A click or key press of the user in the view: the next link navigation within
    // a few seconds may go to the default browser (once).
    void noteUserInput();

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;
    QWebEnginePage *createWindow(WebWindowType type) override;

private:
    QElapsedTimer m_userInput;
};

// A web view with its own LocalWebProfile and LocalWebPage.
class LocalWebView : public QWebEngineView {
    Q_OBJECT
public:
    explicit LocalWebView(QWidget *parent = nullptr);
    ~LocalWebView() override;

    // The page's text; relative addresses resolve in "folder", which is served
    // ("" serves no own folder).
    void showHtml(const QString &html, const QString &folder = QString());
    // A local file; its folder is served.
    void showFile(const QString &path);

    LocalWebProfile *localProfile() const { return m_profile; }
    LocalWebPage *localPage() const { return m_page; }

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    LocalWebProfile *m_profile = nullptr;
    LocalWebPage *m_page = nullptr;
};

} // namespace zant::web
