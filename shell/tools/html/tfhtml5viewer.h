#pragma once
// The HTML viewer: shows the page ffile in one of two embedded browsers, or hands
// it to the default browser and closes.

#include "shared/kit/protocols.h"

#include <QPointer>
#include <QWidget>

class QPushButton;
class QStackedWidget;

namespace zant::web {
class LocalWebView;
}

class TFhtml5Viewer : public QWidget, public zant::kit::QuizPlayer {
    Q_OBJECT
public:
    explicit TFhtml5Viewer(QWidget *parent = nullptr);

    QPushButton *Button1 = nullptr; // "RunFNCEDGE_WB"
    QPushButton *Button2 = nullptr; // "RunFNC_WB"
    QPushButton *Button3 = nullptr; // "RunDefault_WB"
    // The tab control whose headers are hidden: its pages are switched by the buttons.
    QStackedWidget *TabControl1 = nullptr;
    QPointer<zant::web::LocalWebView> EDGEWB;
    QPointer<zant::web::LocalWebView> WB2;

    // Nothing is loaded until the user presses a button.
    void loadClicked(QObject *) override {}

    void Button1Click();
    void Button2Click();
    void Button3Click();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildForm();
};

extern QPointer<TFhtml5Viewer> Fhtml5Viewer;

namespace zant::kit {
class KindRegistry;
}
// Installs the HTML editor (menu entry and ".htxt") and the viewer (".html").
void zantRegisterHtml(zant::kit::KindRegistry &r);
