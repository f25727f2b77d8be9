#pragma once
// Every web view of the program shows local pages only, under one rule:
//
// - A page is served by the program, read-only, under the scheme "zant"
//   (servedUrl: "/home/a/p.html" -> "zant://local/home/a/p.html"). Only files in
//   the served folders are served: the page's own folder (and below), the local
//   MathJax folder and the program's data folder (zant::dataFolder()). No hidden
//   file or folder (a name that starts with ".") is served, and links that leave
//   these folders (symbolic links included) are refused. When the page's folder is
//   a file system root or the user's home folder itself, only the page and the
//   subfolders that its own text names ("img/a.png" names "img") are served.
//   The MathJax folder of the setting is served only when it holds MathJax.js.
// - A page reads no file address (file:) and reaches no network address: the
//   scheme is not a local one, so the engine refuses file: from it, and the
//   profile's interceptor refuses every address that is not served (the
//   program's qrc: resources, such as qwebchannel.js, count as served).
//   Served files are read with XMLHttpRequest, fetch(), <script> (modules too),
//   CSS and fonts. WebRTC and WebTransport send nothing (kOffNetworkFlags).
// - A page leaves for the default browser (through zant::launcher(), which opens
//   http, https and mailto only) only through a link the user clicked or pressed
//   Enter on: the address of that link, once. A script's own navigation, a link
//   clicked by a script, pop-up windows are refused.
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

// Call first in main(), before the QApplication is made. WebRTC and WebTransport
// send nothing: kOffNetworkFlags are added to QTWEBENGINE_CHROMIUM_FLAGS (other
// flags kept); this runs by itself before main() too, in every program that links
// this library.
// The engine's sandbox cannot run for the root user: when the effective user is
// root it is switched off (QTWEBENGINE_DISABLE_SANDBOX=1 and "--no-sandbox"
// added) and one line on stderr says so. Returns true when it switched the
// sandbox off.
bool prepareWebEngine();

// The engine's switches that keep WebRTC and WebTransport off the network (both
// go round the request filter): no WebRTC UDP but through a proxy; a proxy that
// nothing answers (port 0, for every address, this machine's included), which
// WebRTC's TCP must take and WebTransport refuses; and no host name resolved (a
// STUN or TURN server named by a host name would send the name to the name
// server). So no packet, connection or name query leaves. No page of the program
// uses either, and every other request of a page is refused before a proxy or a
// name is asked.
inline constexpr const char *kOffNetworkFlags[] = {"--force-webrtc-ip-handling-policy=disable_non_proxied_udp",
                                                 "--proxy-server=socks5://127.0.0.1:0",
                                                 "--proxy-bypass-list=<-loopback>",
                                                 "--host-resolver-rules=MAP * ~NOTFOUND"};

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
// when that is a local file in a folder that holds MathJax.js) and the program's
// data folder.
QStringList commonServedFolders();
// True when the file lies inside one of the folders once every link is resolved,
// and neither it nor a folder between it and that folder is hidden.
bool isInsideFolders(const QString &path, const QStringList &folders);
// True for a folder that must not be served whole: a file system root or the
// user's home folder.
bool isOpenFolder(const QString &folder);
// The non-hidden subfolders of the folder that the text names as a folder of a
// path ("img/a.png", "./img/", "My%20Pictures/b.png"), as absolute paths.
QStringList namedSubfolders(const QString &folder, const QString &text);

// An off-the-record profile that serves the "zant" scheme from the served folders
// and refuses every other request (data:, blob:, about: and the program's own qrc:
// resources excepted).
class LocalWebProfile : public QWebEngineProfile {
    Q_OBJECT
public:
    explicit LocalWebProfile(QObject *parent = nullptr);
    ~LocalWebProfile() override;
    // The page's own folder ("" for none), served with the common folders; when it
    // is a file system root or the home folder (isOpenFolder), only the page's
    // file ("" for a page given as text) and the subfolders its text names.
    void setPageFolder(const QString &folder, const QString &pageFile = QString(), const QString &pageText = QString());
    QStringList servedFolders() const;
    // True when the file is served: the page's file or a file in a served folder.
    bool serves(const QString &path) const;

private:
    QStringList m_pageFolders;
    QString m_pageFile;
};

// A page that follows only served addresses and hands a link the user clicked to
// the launcher. A script in the page's own isolated world, which the page's
// scripts cannot reach, notes the link under each trusted click or key press and
// tells the page through a console line that starts with a secret of this page.
class LocalWebPage : public QWebEnginePage {
    Q_OBJECT
public:
    LocalWebPage(LocalWebProfile *profile, QObject *parent);

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;
    QWebEnginePage *createWindow(WebWindowType type) override;
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString &message, int line,
                                  const QString &source) override;

private:
    QString m_secret;
    // The link of the user's last click or key press ("" none), and when.
    QUrl m_userLink;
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

private:
    LocalWebProfile *m_profile = nullptr;
    LocalWebPage *m_page = nullptr;
};

} // namespace zant::web
