#pragma once
// Runs a script in a web view's page and waits for its value, clicks an element
// as the user does, and notes the navigations a page refused: the window tests of
// every web view share them. The waits are long, so a busy machine slows a test
// but never fails it.

#include <QObject>
#include <QStringList>
#include <QTest>
#include <QVariant>
#include <QWebEngineLoadingInfo>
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

// Clicks the element with the id in the view, as the user does (mouse press and
// release on the engine's widget, at the element's centre).
inline void userClick(QWebEngineView *view, const QString &id, int waitMs = 5 * 60 * 1000)
{
    const QVariantList centre = evaluateScript(view,
                                               QStringLiteral("(function () {"
                                                              "var r = document.getElementById('%1').getBoundingClientRect();"
                                                              "return [r.left + r.width / 2, r.top + r.height / 2]; })()")
                                                   .arg(id),
                                               waitMs)
                                    .toList();
    QVERIFY(centre.size() == 2);
    QVERIFY(view->focusProxy());
    QTest::mouseClick(view->focusProxy(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(qRound(centre[0].toDouble()), qRound(centre[1].toDouble())));
}

// Notes the hosts of the addresses whose loading a page stopped: the navigations
// it refused.
class StoppedLoads : public QObject {
public:
    explicit StoppedLoads(QWebEnginePage *page)
    {
        connect(page, &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo &info) {
            if (info.status() == QWebEngineLoadingInfo::LoadStoppedStatus)
                hosts << info.url().host();
        });
    }
    QStringList hosts;
};

} // namespace zant::test
