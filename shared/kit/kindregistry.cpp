/*
 * Keeps the tables that say which window opens for a file extension or a menu component, and opens
 * those windows. The constructor copies the static rows into entries whose factory makes a
 * placeholder; the set functions later swap in real factories and hooks. Opening finds the entry,
 * creates the window, remembers it as the newest of its class, makes it a child of the main
 * window, places it, and shows it. Players load after they are shown, creators before. An opening
 * that finds no entry, or whose factory gives no window, returns nullptr.
 */
#include "kindregistry.h"

#include "heldfiles.h"
#include "placeholder.h"
#include "protocols.h"
#include "unsavedwork.h"
#include "windowkit.h"
#include "shared/ui/screen.h"

#include <QLineEdit>

namespace zant::kit {
namespace {

using P = Placement;

// One row of the player table. An empty loadAction means that openPlayer clicks no load button; a
// Placement of None means that the kind does not open from that place.
struct PlayerRow {
    const char *ext, *windowClass, *loadAction;
    Placement page, margin;
};

// The player table: extension, window class, load button, placement from a page
// and from a margin entry.
const PlayerRow kPlayers[] = {
    {".gim", "TFGLImage", "Button3", P::ScreenCentredOnTop, P::ScreenCentredOnTop},
    {".png", "TFGLImage", "Button3", P::ScreenCentredOnTop, P::ScreenCentredOnTop},
    {".bmp", "TFGLImage", "Button3", P::ScreenCentredOnTop, P::ScreenCentredOnTop},
    {".jpg", "TFGLImage", "Button3", P::ScreenCentredOnTop, P::ScreenCentredOnTop},
    {".jpeg", "TFGLImage", "Button3", P::ScreenCentredOnTop, P::ScreenCentredOnTop},
    {".mp4", "TFTMSVPlayer", "Button1", P::ScreenCentredOnTop, P::ScreenCentredOnTop},
    {".avi", "TFTMSVPlayer", "Button1", P::ScreenCentredOnTop, P::ScreenCentredOnTop},
    {".mp3", "TFTMSAPlayer", "fileBtn", P::ScreenCentredOnTop, P::ScreenCentredOnTop},
    {".wav", "TFTMSAPlayer", "fileBtn", P::ScreenCentredOnTop, P::ScreenCentredOnTop},
    {".html", "TFhtml5Viewer", "", P::OwnerCentred, P::ScreenCentredOnTop},
    {".htxt", "TFHTMLEditor", "Button7", P::ScreenCentredOnTop, P::ScreenCentredOnTop},
    {".arcx", "TFTestARsC", "Button2", P::OwnerCentred, P::ScreenCentredOnTop},
    {".itrs", "TFTestExIntrus", "Button1", P::OwnerCentred, P::None},
    {".b1rc", "TFTestBifeazaRC", "Button6", P::OwnerCentred, P::None},
    {".brsc", "TFTestBifeazaRaspunsuriC", "Button6", P::OwnerCentred, P::None},
    {".ascv", "TFTestAsociereCv", "Button5", P::OwnerCentred, P::None},
    {".oeqz", "TFOpenEndQuiz", "Button7", P::OwnerCentred, P::ScreenCentred},
    {".ocpx", "TFOrdCuvProp", "Button2", P::OwnerCentred, P::ScreenCentredOnTop},
    {".asfx", "TFTestASF", "Button1", P::OwnerCentred, P::ScreenCentredOnTop},
    {".lbtt", "TFTestLabeledText", "Button9", P::ScreenCentredOnTop, P::ParentOnlyOnTop},
    {".sccx", "TFTestSCC", "Button7", P::OwnerCentred, P::ScreenCentredOnTop},
    {".oidx", "TFTestOID_FMX", "Button2", P::OwnerCentred, P::ScreenCentredOnTop},
    {".ctbl", "TFTabelTest", "Button9", P::ScreenCentred, P::ScreenCentredOnTop},
    {".zdtl", "TFDictEL", "Button6", P::ScreenCentredOnTop, P::None},
    {".rbsc", "TFReduvUreduz", "Button5", P::ScreenCentredOnTop, P::ScreenCentred},
    {".crws", "TFRebusC", "Button14", P::ScreenCentredOnTop, P::ScreenCentred},
    {".rbdn", "TFRebusD", "Button13", P::ScreenCentredOnTop, P::ScreenCentred},
    {".pbif", "TFPBI", "Button26", P::ScreenCentred, P::ScreenCentredOnTop},
};

// One row of the creator table. pathBox names the edit box that holds the file's path; it is
// handed to the placeholder, since the name differs between windows (Edit1, Edit300, Edit4,
// Edit3).
struct CreatorRow {
    const char *ext, *windowClass, *pathBox;
};

// An extension may have a player and no row here: .crws is one, so openCreator gives nullptr for
// it until setCreator adds an entry.
const CreatorRow kCreators[] = {
    {".arcx", "TFTestARscCreator", "Edit1"},
    {".itrs", "TFTestExIntrusCreator", "Edit1"},
    {".b1rc", "TFTestBifeaza1RC_Creator", "Edit1"},
    {".brsc", "TFTestBifeazaRaspunsuriC_Creator", "Edit1"},
    {".ascv", "TFTestAsociereCV_Creator", "Edit1"},
    {".oeqz", "TFOpenEndQuizCreator", "Edit1"},
    {".lbtt", "TFLabeledTextCreator", "Edit1"},
    {".asfx", "TFTestAsFCreator", "Edit1"},
    {".ocpx", "TFOrdCuvPropCreator", "Edit300"},
    {".oidx", "TFTestOID_CreatorFMX", "Edit1"},
    {".sccx", "TFTestSCCCreator", "Edit1"},
    {".ctbl", "TFTabelTestCreator", "Edit4"},
    {".zdtl", "TFDictelCreator", "Edit1"},
    {".gim", "TFGLImageCreator", "Edit1"},
    {".rbsc", "TFReduvUreduzCreator", "Edit1"},
    {".rbdn", "TFRebusD_Creator", "Edit1"},
    {".pbif", "TFPBICreator", "Edit3"},
};

// One row of the window table. stayOnTop and visibleFirst steer openWindow; student and builder
// are just copied into the entry for its users.
struct WindowRow {
    const char *component, *caption, *windowClass;
    bool stayOnTop, visibleFirst, student, builder;
};

// The "Resource builders" entries, then the labs and tool windows of the menus and
// the toolbar.
const WindowRow kWindows[] = {
    {"MenuItem12", "Galerie de imagini", "TFGLImageCreator", true, true, true, true},
    {"MenuItem17", "Aranjare cuvinte (*.ocpx)", "TFOrdCuvPropCreator", false, true, false, true},
    {"MenuItem18", "Adevărat False", "TFTestAsFCreator", true, true, false, true},
    {"MenuItem19", "Alegere Multiplă", "TFTestARscCreator", true, true, false, true},
    {"MenuItem20", "Texte Imagini cu Lacune ", "TFLabeledTextCreator", false, true, false, true},
    {"MenuItem38", "Sortare Cuvinte  în Coloane", "TFTestSCCCreator", false, true, true, true},
    {"MenuItem70", "Exclude Intrusul", "TFTestExIntrusCreator", false, true, true, true},
    {"MenuItem51", "Bifeaza un Rarpuns Corect", "TFTestBifeaza1RC_Creator", false, true, true, true},
    {"MenuItem77", "Bifeaza Raspunsuri Corecte", "TFTestBifeazaRaspunsuriC_Creator", false, true, true, true},
    {"MenuItem39", "Ordonare Idei", "TFTestOID_CreatorFMX", false, true, true, true},
    {"MenuItem76", "AsociereCuvinte", "TFTestAsociereCV_Creator", false, true, true, true},
    {"MenuItem21", "Completează Tabele", "TFTabelTestCreator", false, true, false, true},
    {"MenuItem22", "CrossWord Școlar", "TFReduvUreduzCreator", false, true, true, true},
    {"MenuItem29", "CrossWord (static)", "TFRebusSt_Creator", false, true, true, true},
    {"MenuItem37", "CrossWord (dinamic)", "TFRebusD_Creator", false, true, true, true},
    {"MenuItem14", "Probleme Clonate", "TFPBICreator", false, true, false, true},
    {"MenuItem28", "Dictări ", "TFDictelCreator", false, true, false, true},
    {"MenuItem13", "Eseu/Sarcină liberă", "TFOpenEndQuizCreator", false, true, true, true},
    {"MenuItem59", "LLab1(MenuItem59)", "TFLab_01_07", false, false, true, false},
    {"MenuItem71", "LLab2(71)", "TFLab_02_07", false, false, true, false},
    {"MenuItem72", "LLab3(72)", "TFLab_03_07", false, false, true, false},
    {"MenuItem73", "LLab4(73)", "TFLab_04_07", false, false, true, false},
    {"MenuItem74", "LLab5(74)", "TFLab_05_07", false, false, true, false},
    {"MenuItem93", "Unitatea1 ", "TFM5Un1", false, false, true, false},
    {"MenuItem94", "Sisteme Ecuatii Liniare", "TFAlgebraSisEc1", false, true, true, false},
    {"MenuItem95", "Matrici/Determinanti", "TFAlgebraMatrici1", false, false, true, false},
    {"MenuItem63", "PoligonLab", "TFPolygonLab", false, false, true, false},
    {"MenuItem64", "VectorLab", "TFVectoriLab", false, false, true, false},
    {"MenuItem66", "PythonInterpreter", "TFPyInter", false, false, true, false},
    {"MenuItem67", "HTML Editor", "TFHTMLEditor", true, false, true, false},
    // The toolbar's "OCR" button: the text-recognition window, made visible first.
    {"Button13", "OCR", "TFOCR", false, true, true, false},
};

// The strings are captured by value because the factory is stored in an entry and runs long after
// the arguments are gone. Each call of the factory builds another window.
WindowFactory placeholder(const QString &windowClass, const QString &pathBox = QString())
{
    return [windowClass, pathBox] { return new PlaceholderWindow(windowClass, pathBox); };
}

// Applies a player's placement in two independent steps, position and then stay-on-top.
// ParentOnlyOnTop leaves the position alone but still goes on top, as a .lbtt opened from a margin
// does; OwnerCentred and ScreenCentred move the window without putting it on top.
void place(QWidget *w, Placement p)
{
    switch (p) {
    case P::None:
    case P::ParentOnlyOnTop:
        break;
    case P::OwnerCentred:
        placeOwnerCentred(w);
        break;
    case P::ScreenCentred:
    case P::ScreenCentredOnTop:
        placeScreenCentred(w);
        break;
    }
    if (p == P::ScreenCentredOnTop || p == P::ParentOnlyOnTop)
        setStayOnTop(w);
}

// Makes w visible (its show handlers run) and then a child window of main, without
// putting it on screen yet: making it a child re-creates its native window, and a
// window mapped, unmapped and mapped again at once is now and then left unmapped by
// the window manager. The later show() maps it once.
void makeChildWindowShownFirst(QWidget *w, QWidget *main)
{
    // The attribute's earlier value is kept so that a window which was already meant to stay off
    // screen remains so afterwards.
    const bool offScreen = w->testAttribute(Qt::WA_DontShowOnScreen);
    // This must come before setVisible(true), or the window would be mapped at once and the later
    // re-parenting would map it again.
    w->setAttribute(Qt::WA_DontShowOnScreen);
    w->setVisible(true);
    makeChildWindow(w, main);
    w->setAttribute(Qt::WA_DontShowOnScreen, offScreen);
}

} // namespace

KindRegistry &KindRegistry::instance()
{
    // Built at the first call and shared by all callers, so entries changed through the set
    // functions are seen by every later opening.
    static KindRegistry registry;
    return registry;
}

KindRegistry::KindRegistry()
{
    // The three loops work alike: the row's text becomes QStrings and the entry starts with a
    // placeholder factory. built is not touched here; the set functions turn it on, which tells a
    // real window from a placeholder.
    for (const PlayerRow &r : kPlayers) {
        PlayerEntry e;
        e.ext = QString::fromUtf8(r.ext);
        e.windowClass = QString::fromUtf8(r.windowClass);
        e.loadAction = QString::fromUtf8(r.loadAction);
        e.fromPage = r.page;
        e.fromMargin = r.margin;
        e.create = placeholder(e.windowClass);
        m_players.push_back(std::move(e));
    }
    for (const CreatorRow &r : kCreators) {
        CreatorEntry e;
        e.ext = QString::fromUtf8(r.ext);
        e.windowClass = QString::fromUtf8(r.windowClass);
        e.pathBox = QString::fromUtf8(r.pathBox);
        e.create = placeholder(e.windowClass, e.pathBox);
        m_creators.push_back(std::move(e));
    }
    for (const WindowRow &r : kWindows) {
        WindowEntry e;
        e.component = QString::fromUtf8(r.component);
        // The captions hold Romanian letters, so the bytes must be read as UTF-8 to come out
        // right.
        e.caption = QString::fromUtf8(r.caption);
        e.windowClass = QString::fromUtf8(r.windowClass);
        e.stayOnTop = r.stayOnTop;
        e.visibleFirst = r.visibleFirst;
        e.visibleForStudent = r.student;
        e.builder = r.builder;
        e.create = placeholder(e.windowClass);
        m_windows.push_back(std::move(e));
    }
}

namespace {
// The entry of a table whose key field holds key, or nullptr.
template <typename Entry>
Entry *findKeyed(std::vector<Entry> &table, QString Entry::*field, const QString &key)
{
    // The comparison is exact and case-sensitive: ".png" is found, ".PNG" or "png" is not, so
    // callers pass the key as the tables write it. With equal keys the first entry wins.
    for (Entry &e : table)
        if (e.*field == key)
            return &e;
    return nullptr;
}

// The entry for key, added at the end of the table when there is none yet.
template <typename Entry>
Entry &keyedEntry(std::vector<Entry> &table, QString Entry::*field, const QString &key)
{
    if (Entry *e = findKeyed(table, field, key))
        return *e;
    // Adding may move the whole vector, so pointers got earlier from the find functions must not
    // be kept across a set call that brings a new key.
    table.push_back(Entry{});
    // The key is filled in here so that the next lookup finds this entry instead of adding a
    // second one.
    table.back().*field = key;
    return table.back();
}
} // namespace

PlayerEntry *KindRegistry::findPlayer(const QString &ext)
{
    return findKeyed(m_players, &PlayerEntry::ext, ext);
}

CreatorEntry *KindRegistry::findCreator(const QString &ext)
{
    return findKeyed(m_creators, &CreatorEntry::ext, ext);
}

WindowEntry *KindRegistry::findWindow(const QString &component)
{
    return findKeyed(m_windows, &WindowEntry::component, component);
}

const PlayerEntry *KindRegistry::player(const QString &ext) const
{
    // The cast lets the const lookup share the other one's code. The search changes nothing, and
    // the result goes out as a pointer to const, so the caller cannot alter the entry.
    return const_cast<KindRegistry *>(this)->findPlayer(ext);
}

const CreatorEntry *KindRegistry::creator(const QString &ext) const
{
    return const_cast<KindRegistry *>(this)->findCreator(ext);
}

const WindowEntry *KindRegistry::window(const QString &component) const
{
    return const_cast<KindRegistry *>(this)->findWindow(component);
}

void KindRegistry::setPlayer(const QString &ext, WindowFactory create,
                             std::function<void(QWidget *, const OpenRequest &)> load,
                             std::function<void(QWidget *, const OpenRequest &)> beforeLoad)
{
    // Just the factory and the hooks are replaced. For a known extension the window class, load
    // action and placements from the table stay: after setPlayer on ".png" the class is still
    // TFGLImage. A new extension has these at their defaults.
    PlayerEntry &e = keyedEntry(m_players, &PlayerEntry::ext, ext);
    e.create = std::move(create);
    // An empty load is allowed: openPlayer then falls back to the player's own loadClicked.
    e.load = std::move(load);
    e.beforeLoad = std::move(beforeLoad);
    e.built = true;
}

void KindRegistry::setCreator(const QString &ext, WindowFactory create)
{
    // The path box name and window class of a known extension are kept, so the new window is still
    // remembered under the table's class.
    CreatorEntry &e = keyedEntry(m_creators, &CreatorEntry::ext, ext);
    e.create = std::move(create);
    e.built = true;
}

void KindRegistry::setWindow(const QString &component, WindowFactory create,
                             std::function<void(QWidget *)> prepare)
{
    // Caption, flags and window class of a known component stay as the table set them; prepare may
    // be empty.
    WindowEntry &e = keyedEntry(m_windows, &WindowEntry::component, component);
    e.create = std::move(create);
    e.prepare = std::move(prepare);
    e.built = true;
}

void KindRegistry::remember(const QString &windowClass, QWidget *w)
{
    // There is one slot for each class, not for each extension. Since .png and .bmp share
    // TFGLImage, opening a .bmp after a .png makes the .bmp's window the newest.
    m_newest.insert(windowClass, w);
}

QWidget *KindRegistry::newest(const QString &windowClass) const
{
    // A class that was never remembered gives a null pointer.
    return m_newest.value(windowClass);
}

QWidget *KindRegistry::openPlayer(const QString &ext, const QString &file, QWidget *mainWindow,
                                  bool fromMargin, QObject *sender)
{
    const PlayerEntry *e = findPlayer(ext);
    if (!e || !e->create)
        return nullptr;
    // The same kind can behave differently by origin: .itrs opens centred on its owner from a
    // page, but its margin placement is None.
    const Placement placement = fromMargin ? e->fromMargin : e->fromPage;
    // Checked before create(), so that a refused opening builds no window and leaves the newest
    // one as it was.
    if (placement == P::None)
        return nullptr;
    QWidget *w = e->create();
    if (!w)
        return nullptr;
    remember(e->windowClass, w);
    const OpenRequest request{file, fromMargin, sender};
    // The path must be in the player before loading, because loadClicked is given the sender
    // alone. A window that is not a QuizPlayer gets the path through the request passed to its
    // hooks.
    if (auto *player = dynamic_cast<QuizPlayer *>(w))
        player->ffile = file;
    // Parent, place and size are settled before show(), so the window first appears where it is to
    // stay.
    makeChildWindow(w, mainWindow);
    place(w, placement);
    fitToScreen(w);
    w->show();
    // Both hooks run on a window that is already shown, beforeLoad first, so it can prepare what
    // load relies on.
    if (e->beforeLoad)
        e->beforeLoad(w, request);
    // A registered load replaces the button click, so a file is not loaded twice. Without one,
    // loadAction serves as a yes or no: its name is not used here, and an empty one, as for .html,
    // skips the click.
    if (e->load)
        e->load(w, request);
    else if (auto *player = dynamic_cast<QuizPlayer *>(w); player && !e->loadAction.isEmpty())
        player->loadClicked(sender);
    return w;
}

QWidget *KindRegistry::openCreator(const QString &ext, const QString &path, QWidget *mainWindow,
                                   QObject *sender)
{
    const CreatorEntry *e = findCreator(ext);
    if (!e || !e->create)
        return nullptr;
    // One quiz, one window: the window that already holds the file comes forward, its
    // path box naming that file so that its save-back writes it.
    if (QWidget *holding = creatorHolding(path)) {
        // The box is rewritten when it names a different file; another spelling of the same file
        // is left as it is. The held file is not loaded again, so edits in that window survive. An
        // empty path never matches a holder and goes on to a new window.
        auto *creator = dynamic_cast<QuizCreator *>(holding);
        if (QLineEdit *box = creator ? creator->pathBox() : nullptr; box && !sameFileOnDisk(box->text(), path))
            box->setText(path);
        // Raising alone does not restore a minimized window, so it is brought back to normal
        // first.
        if (holding->isMinimized())
            holding->showNormal();
        holding->raise();
        holding->activateWindow();
        return holding;
    }
    QWidget *w = e->create();
    if (!w)
        return nullptr;
    remember(e->windowClass, w);
    // Creators take this route without a flag, while openWindow follows the entry's visibleFirst.
    // The window's show handlers have thus run before the path is set and the file loaded.
    makeChildWindowShownFirst(w, mainWindow);
    placeScreenCentred(w);
    fitToScreen(w);
    if (auto *creator = dynamic_cast<QuizCreator *>(w)) {
        // The path goes into the box first because pathBoxDoubleClicked receives only the sender
        // and has no other way here to learn the file.
        if (QLineEdit *box = creator->pathBox())
            box->setText(path);
        creator->pathBoxDoubleClicked(sender);
    }
    // This is the showing that puts the window on screen; by now it is placed and its path box has
    // been acted on.
    w->show();
    guardUnsavedWork(w, e->windowClass);
    return w;
}

QWidget *KindRegistry::openWindow(const QString &component, QWidget *mainWindow)
{
    const WindowEntry *e = findWindow(component);
    if (!e || !e->create)
        return nullptr;
    QWidget *w = e->create();
    if (!w)
        return nullptr;
    remember(e->windowClass, w);
    // The flag decides whether the show handlers run before or after the window becomes a child of
    // the main one. MenuItem94 has it set, MenuItem95 does not.
    if (e->visibleFirst)
        makeChildWindowShownFirst(w, mainWindow);
    else
        makeChildWindow(w, mainWindow);
    placeScreenCentred(w);
    fitToScreen(w);
    if (e->stayOnTop)
        setStayOnTop(w);
    // Unlike a player's beforeLoad, prepare runs before the final show(), so what it sets up is
    // there when the window appears.
    if (e->prepare)
        e->prepare(w);
    w->show();
    // The guard is given the entry's window class, the same name under which the window was
    // remembered. Players opened by openPlayer get no such guard.
    guardUnsavedWork(w, e->windowClass);
    return w;
}

} // namespace zant::kit
