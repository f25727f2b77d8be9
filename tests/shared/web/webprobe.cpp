// A program that starts as the teacher and student editions do (prepareWebEngine,
// then the application), shows a page in a web view and ends with 0 once the page
// has loaded and run its script, 1 when it failed, 2 on the deadline.
#include "shared/web/localweb.h"

#include <QApplication>
#include <QTimer>
#include <cstdio>

int main(int argc, char **argv)
{
    zant::web::prepareWebEngine();
    QApplication app(argc, argv);
    zant::web::LocalWebView view;
    view.setAttribute(Qt::WA_DontShowOnScreen);
    view.show();
    QObject::connect(&view, &QWebEngineView::titleChanged, &app, [&](const QString &title) {
        if (title == QLatin1String("ran")) {
            std::puts("loaded");
            app.exit(0);
        }
    });
    QObject::connect(&view, &QWebEngineView::loadFinished, &app, [&](bool ok) {
        if (!ok)
            app.exit(1);
    });
    QTimer::singleShot(std::chrono::minutes(3), &app, [&] { app.exit(2); });
    view.showHtml(QStringLiteral("<html><body><script>document.title = 'ran';</script></body></html>"));
    return app.exec();
}
