#pragma once
// The web view of the HTML editor and viewer: it runs the page it is given (its
// scripts included) but never loads anything from the network; a web address the
// page navigates to (a link) is handed to the launcher, the default browser.

#include <QWebEnginePage>
#include <QWebEngineView>

class QWebEngineProfile;

namespace zant::shell {

class LocalWebPage : public QWebEnginePage {
    Q_OBJECT
public:
    LocalWebPage(QWebEngineProfile *profile, QObject *parent);

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;
    QWebEnginePage *createWindow(WebWindowType type) override;
};

class LocalWebView : public QWebEngineView {
    Q_OBJECT
public:
    explicit LocalWebView(QWidget *parent = nullptr);
    ~LocalWebView() override;

    // The page's text with the root folder as its base address.
    void showHtml(const QString &html);
    // A local file.
    void showFile(const QString &path);

private:
    QWebEngineProfile *m_profile = nullptr;
};

} // namespace zant::shell
