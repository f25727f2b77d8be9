// Preloaded into a program under measurement: prints "first-paint" on standard output
// once the program's first window has been exposed and painted.
#include <QCoreApplication>
#include <QEvent>
#include <QWindow>

#include <cstdio>

namespace {

class FirstPaintProbe : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!m_seen && event->type() == QEvent::Expose) {
            const auto *window = qobject_cast<QWindow *>(watched);
            if (window && window->isExposed()) {
                m_seen = true;
                // Queued: the window paints while it handles the expose event.
                QMetaObject::invokeMethod(this, [] {
                    std::fputs("first-paint\n", stdout);
                    std::fflush(stdout);
                }, Qt::QueuedConnection);
            }
        }
        return false;
    }

private:
    bool m_seen = false;
};

void installProbe()
{
    qApp->installEventFilter(new FirstPaintProbe(qApp));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installProbe)
