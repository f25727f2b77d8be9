#pragma once
// Runs a script in a web view's page and waits for its value, clicks an element
// as the user does, and notes the navigations a page refused: the window tests of
// every web view share them. The waits are long, so a busy machine slows a test
// but never fails it.

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QLabel>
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

// The box of a page's script that shows ("PageScriptBox"; nullptr when none does).
inline QDialog *shownPageBox()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("PageScriptBox") && w->isVisible())
            return qobject_cast<QDialog *>(w);
    return nullptr;
}

// The file dialog that shows (a page's file chooser is no modal dialog), or nullptr.
inline QFileDialog *shownFileDialog()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *d = qobject_cast<QFileDialog *>(w); d && d->isVisible())
            return d;
    return nullptr;
}

// What is wrong with a page's box as the user meets it ("" nothing): it lies over
// the page's window (its centre on the window), it is the active window with the
// focus in it, and every label shows whole (inside the box and whatever holds it
// there) and as tall as its text (and as wide, for a label that does not wrap).
inline QString pageBoxProblem(QDialog *box, QWidget *pageWindow)
{
    if (!box || !box->isVisible())
        return QStringLiteral("no box shows");
    const QRect frame = box->frameGeometry();
    const QRect under = pageWindow->frameGeometry();
    if (!under.contains(frame.center()))
        return QStringLiteral("the box at %1,%2 %3x%4 is not over the window at %5,%6 %7x%8")
            .arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height())
            .arg(under.x()).arg(under.y()).arg(under.width()).arg(under.height());
    if (!box->isActiveWindow())
        return QStringLiteral("the box is not the active window");
    QWidget *focus = QApplication::focusWidget();
    if (!focus || focus->window() != box)
        return QStringLiteral("the focus is not in the box");
    for (QLabel *label : box->findChildren<QLabel *>()) {
        if (!label->isVisible() || label->text().isEmpty())
            continue;
        const QRect whole(label->mapTo(box, QPoint()), label->size());
        QRect shown = whole.intersected(box->rect());
        for (QWidget *a = label->parentWidget(); a && a != box; a = a->parentWidget())
            shown = shown.intersected(QRect(a->mapTo(box, QPoint()), a->size()));
        const int needed = label->wordWrap() ? label->heightForWidth(label->width()) : label->sizeHint().height();
        if (shown != whole || label->height() < needed
            || (!label->wordWrap() && label->width() < label->sizeHint().width()))
            return QStringLiteral("the label \"%1\" shows %2x%3 of %4x%5, needs %6 px in height")
                .arg(label->text().left(60)).arg(shown.width()).arg(shown.height())
                .arg(whole.width()).arg(whole.height()).arg(needed);
    }
    return QString();
}

} // namespace zant::test
