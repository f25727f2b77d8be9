#pragma once
// The kind registry: for every quiz file extension the player and creator windows
// that open it, and for every "Resource builders" and lab entry of the menus the
// window it opens. The openers and the menus ask the registry; each kind installs
// its factories at start (zantRegister<Kind> functions, see cmake zant_register_kind).
// Until a kind installs its own, its entries open a placeholder window that says
// the kind is not built yet.

#include <QHash>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <vector>

namespace zant::kit {

enum class Placement {
    None,               // the opener has no entry for the kind
    OwnerCentred,       // centred on the main window
    ScreenCentred,      // centred on the screen by the integer formula
    ScreenCentredOnTop, // centred on the screen, stays on top
    ParentOnlyOnTop,    // made a child of the main window, position unchanged, on top
};

using WindowFactory = std::function<QWidget *()>;

// The usual factory of a kind's window: a new W, kept in the program-wide pointer
// that the kind's code reaches its newest window by.
template <typename W>
WindowFactory newWindowInto(QPointer<W> &newest)
{
    return [&newest] {
        auto *w = new W;
        newest = w;
        return static_cast<QWidget *>(w);
    };
}

// How an opening came about; given to a player's beforeLoad and load steps.
struct OpenRequest {
    QString file;            // full path (ffile)
    bool fromMargin = false; // margin opener rather than an on-page icon
    QObject *sender = nullptr;
};

struct PlayerEntry {
    QString ext;         // the text the opener looks for in the file part, e.g. ".arcx"
    QString windowClass; // e.g. "TFTestARsC"
    QString loadAction;  // the load button's name, e.g. "Button2" (empty: none)
    Placement fromPage = Placement::OwnerCentred;
    Placement fromMargin = Placement::None;
    WindowFactory create;
    // Set before the load action (labels, hidden panels); optional.
    std::function<void(QWidget *, const OpenRequest &)> beforeLoad;
    // The load action; empty means QuizPlayer::loadClicked(sender).
    std::function<void(QWidget *, const OpenRequest &)> load;
    bool built = false; // false while the placeholder stands in
};

struct CreatorEntry {
    QString ext;         // compared exactly, e.g. ".arcx"
    QString windowClass; // e.g. "TFTestARscCreator"
    QString pathBox;     // e.g. "Edit1"
    WindowFactory create;
    bool built = false;
};

// A menu entry that opens a new window (builders, labs, tool windows).
struct WindowEntry {
    QString component;   // e.g. "MenuItem19"
    QString caption;     // e.g. "Alegere Multiplă"
    QString windowClass; // e.g. "TFTestARscCreator"
    bool stayOnTop = false;
    bool visibleFirst = false;      // made visible before it is made a child window
    bool visibleForStudent = true;  // the entry stays in a student's menu
    bool builder = false;           // one of the "Resource builders"
    WindowFactory create;
    // Extra step after placement (e.g. handing over a path); optional.
    std::function<void(QWidget *)> prepare;
    bool built = false;
};

class KindRegistry {
public:
    // The program's registry, filled with every entry of the tables (placeholders).
    static KindRegistry &instance();
    KindRegistry(); // a registry with the placeholder tables

    // Installing a kind's own windows; each replaces the placeholder factory and
    // keeps the table's names and placements. Unknown keys are added.
    void setPlayer(const QString &ext, WindowFactory create,
                   std::function<void(QWidget *, const OpenRequest &)> load = {},
                   std::function<void(QWidget *, const OpenRequest &)> beforeLoad = {});
    void setCreator(const QString &ext, WindowFactory create);
    void setWindow(const QString &component, WindowFactory create,
                   std::function<void(QWidget *)> prepare = {});

    const std::vector<PlayerEntry> &players() const { return m_players; }
    const std::vector<CreatorEntry> &creators() const { return m_creators; }
    const std::vector<WindowEntry> &windows() const { return m_windows; }

    const PlayerEntry *player(const QString &ext) const;   // by exact ext
    const CreatorEntry *creator(const QString &ext) const; // by exact ext
    const WindowEntry *window(const QString &component) const;

    // The player protocol: a new window, ffile set, a child window of main placed as
    // the entry says for the opener, shown, then the load action run. Returns the
    // window (nullptr for an unknown ext or a Placement::None opener).
    QWidget *openPlayer(const QString &ext, const QString &file, QWidget *mainWindow,
                        bool fromMargin, QObject *sender);
    // The creator protocol: a new window made visible, a child of main, centred on
    // the screen, path box := path, the box's double-click handler run, shown.
    QWidget *openCreator(const QString &ext, const QString &path, QWidget *mainWindow,
                         QObject *sender);
    // Opening a window from a menu entry: new, child of main, screen-centred, on top
    // where the entry says, prepared, shown.
    QWidget *openWindow(const QString &component, QWidget *mainWindow);

    // The newest instance of a window class opened through the registry.
    QWidget *newest(const QString &windowClass) const;

private:
    PlayerEntry *findPlayer(const QString &ext);
    CreatorEntry *findCreator(const QString &ext);
    WindowEntry *findWindow(const QString &component);
    void remember(const QString &windowClass, QWidget *w);

    std::vector<PlayerEntry> m_players;
    std::vector<CreatorEntry> m_creators;
    std::vector<WindowEntry> m_windows;
    QHash<QString, QPointer<QWidget>> m_newest;
};

// Every registered kind's installer, generated from the zant_register_kind calls of
// the build (defined in the zant_kinds target).
void registerAllKinds(KindRegistry &registry);

} // namespace zant::kit
