#pragma once
// Runs a script in a web view's page and waits for its value: the window tests of
// every web view share it. The wait is long, so a busy machine slows a test but
// never fails it.

#include <QTest>
#include <QVariant>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace zant::test {

inline QVariant evaluateScript(QWebEngineView *view, const QString &script, int waitMs = 5 * 60 * 1000)
{
    QVariant result;
    bool done = false;
    view->page()->runJavaScript(script, [&](const QVariant &v) {
        result = v;
        done = true;
    });
    QTest::qWaitFor([&] { return done; }, waitMs);
    return result;
}

} // namespace zant::test
