/*
 * Decides whether a window's close, a replacement of its work or the program's end may go ahead
 * while something is unsaved. watchOwnWork hangs an event filter on a window and lists it.
 * mayEndProgram asks the visible guarded creators, then the watched windows, and answerSessionEnd
 * puts the end of a desktop session through the same questions. followSessionEnd does nothing
 * until the application object exists.
 */
#include "programend.h"

#include "shared/ui/messages.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QSessionManager>
#include <QWidget>

#include <vector>

namespace zant::kit {
namespace {

// The watch over the work of one window that keeps its own.
class OwnWork : public QObject {
public:
    OwnWork(QWidget *window, const QString &text, std::function<bool()> unsaved, std::function<bool()> save,
            OnClose onClose)
        : QObject(window), m_window(window), m_text(text), m_unsaved(std::move(unsaved)), m_save(std::move(save)),
          m_onClose(onClose)
    {
        window->installEventFilter(this);
    }

    QWidget *window() const { return m_window; }
    // Whether the program's end asks it now: shown, or hidden with its work kept.
    bool askedAtEnd() const { return m_window && (m_window->isVisible() || m_onClose == OnClose::Keeps) && unsaved(); }
    // After letGo the window counts as having nothing to save, so a later close does not ask
    // again.
    bool unsaved() const { return m_window && !m_letGo && m_unsaved(); }
    void letGo() { m_letGo = true; }

    SaveAnswer ask() { return ask(m_text); }
    SaveAnswer ask(const QString &text)
    {
        const SaveAnswer a = askSaveChanges(m_window, m_window->windowTitle(), text);
        if (a != SaveAnswer::Save)
            return a;
        // A save that fails says why, and is not done.
        bool saved = false;
        // saved starts out false, so a save that breaks off before returning counts as Cancel.
        guarded(m_window, [&] { saved = m_save(); });
        return saved ? a : SaveAnswer::Cancel;
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        // A save run from ask() may close this window; m_asking lets that inner close through
        // instead of asking a second time.
        if (o != m_window || e->type() != QEvent::Close || m_onClose == OnClose::Keeps || m_asking || !unsaved())
            return false;
        m_asking = true;
        const bool keep = ask() == SaveAnswer::Cancel;
        m_asking = false;
        if (!keep)
            return false;
        // Returning true keeps the event from the window's own closeEvent, and ignore() tells Qt
        // that the close was refused.
        e->ignore();
        return true;
    }

private:
    QPointer<QWidget> m_window;
    QString m_text;
    std::function<bool()> m_unsaved;
    std::function<bool()> m_save;
    OnClose m_onClose;
    bool m_letGo = false;  // discarded at the program's end
    bool m_asking = false; // a save may close the window
};

// Each watch is its window's child and dies with it, so entries here can be null and must be
// tested before use.
std::vector<QPointer<OwnWork>> &ownWork()
{
    static std::vector<QPointer<OwnWork>> all;
    return all;
}

OwnWork *ownWorkOf(QWidget *window)
{
    for (const QPointer<OwnWork> &p : ownWork())
        if (p && p->window() == window)
            return p;
    return nullptr;
}

} // namespace

bool mayEndProgram(const std::function<bool()> &beforeEnd)
{
    // Each window in turn, the creators first: a save may close its window.
    std::vector<std::function<void()>> discarded;
    const auto asked = [&](QWidget *w, const std::function<SaveAnswer()> &ask, std::function<void()> letGo) {
        w->raise();
        switch (ask()) {
        case SaveAnswer::Save: return true;
        // Only queued: if window A is discarded and window B then answers Cancel, the program goes
        // on and A must still count as unsaved.
        case SaveAnswer::Discard: discarded.push_back(std::move(letGo)); return true;
        case SaveAnswer::Cancel: break;
        }
        return false;
    };
    QList<QPointer<QWidget>> creators;
    for (QWidget *w : guardedWindows())
        creators << w;
    for (const QPointer<QWidget> &w : std::as_const(creators)) {
        if (!w || !w->isVisible() || !hasUnsavedWork(w))
            continue;
        if (!asked(w, [&] { return askToCloseCreator(w); }, [w] { letGoOfWork(w); }))
            return false;
    }
    // A copy, because a question or a save can run code that adds to or erases from the shared
    // list.
    const auto players = ownWork();
    for (const QPointer<OwnWork> &p : players) {
        if (!p || !p->askedAtEnd())
            continue;
        p->window()->show(); // a hidden window that keeps its work shows what is asked about
        if (!asked(p->window(), [&] { return p->ask(); }, [p] {
                if (p)
                    p->letGo();
            }))
            return false;
    }
    // Runs after the last question but before the discards take hold, so a refusal here leaves
    // that work still guarded.
    if (beforeEnd && !beforeEnd())
        return false;
    for (const auto &letGo : discarded)
        letGo();
    return true;
}

void watchOwnWork(QWidget *window, const QString &text, std::function<bool()> unsaved, std::function<bool()> save,
                  OnClose onClose)
{
    auto &all = ownWork();
    std::erase_if(all, [](const QPointer<OwnWork> &p) { return p.isNull(); });
    all.emplace_back(new OwnWork(window, text, std::move(unsaved), std::move(save), onClose));
}

// True without a question when the window has no watch or nothing unsaved. Discard also gives true
// but leaves the watch on, so later changes are asked about again.
bool mayReplaceOwnWork(QWidget *window, const QString &text)
{
    OwnWork *w = ownWorkOf(window);
    return !w || !w->unsaved() || w->ask(text) != SaveAnswer::Cancel;
}

void answerSessionEnd(const SessionEnd &session)
{
    if (!session.allowsInteraction())
        return;
    const bool end = mayEndProgram();
    // Interaction was granted by allowsInteraction, so it is given back on either answer, before
    // any cancel.
    session.release();
    if (!end)
        session.cancel();
}

void followSessionEnd()
{
    static QPointer<QGuiApplication> followed;
    auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    // A second connection would ask everything twice; the QPointer clears with its application, so
    // a new one is followed afresh.
    if (!app || followed == app)
        return;
    followed = app;
    QObject::connect(app, &QGuiApplication::commitDataRequest, app, [](QSessionManager &manager) {
        answerSessionEnd({[&] { return manager.allowsInteraction(); }, [&] { manager.release(); },
                          [&] { manager.cancel(); }});
    });
}

} // namespace zant::kit
