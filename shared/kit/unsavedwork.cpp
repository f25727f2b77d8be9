#include "unsavedwork.h"

#include "heldfiles.h"
#include "protocols.h"
#include "workcontrols.h"
#include "shared/core/filecommits.h"
#include "shared/ui/dialogs.h"
#include "shared/ui/messages.h"
#include "shared/ui/screen.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QSet>

#include <algorithm>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace zant::kit {
namespace {

// Each creator: its save-back, "Save As" and load buttons, the buttons that make a new
// work and those that rebuild a part of it, and the controls that are no part of it.
const CreatorButtons kCreatorButtons[] = {
    {"TFTestARscCreator", "Button5", "Button3", "Button6", "Button1", "", ""},
    {"TFTestAsociereCV_Creator", "Button8", "Button4", "Button5", "Button2=Panel3", "", ""},
    {"TFTestExIntrusCreator", "Button8", "Button3", "Button1", "Button4=sgrid1", "Button16=gb*", ""},
    {"TFTestBifeaza1RC_Creator", "Button8", "Button3", "Button1", "Button4=sgrid1", "Button16=gb*", ""},
    {"TFTestBifeazaRaspunsuriC_Creator", "Button8", "Button3", "Button1", "Button4=sgrid1", "Button16=gb*", ""},
    {"TFOpenEndQuizCreator", "Button10", "Button6", "Button7", "", "", ""},
    {"TFLabeledTextCreator", "Button7", "Button3", "Button1", "TestNou", "Button8=ce* Button2=ce*", ""},
    {"TFTestAsFCreator", "Button6", "Button4", "Button3", "Button2", "", ""},
    {"TFOrdCuvPropCreator", "Button8", "Button3", "Button4", "Button6 Button9", "", ""},
    {"TFTestOID_CreatorFMX", "Button6", "Button3", "Button2", "Button1", "", ""},
    {"TFTestSCCCreator", "Button6", "Button7", "Button4", "Button1=RedQ*|Head*|Red*_*", "", ""},
    {"TFTabelTestCreator", "Button17", "Button3", "Button1", "TestNou=red1 Button12=Memo4", "Button2=ce*",
     "Panel1 Edit1"},
    {"TFDictelCreator", "Button4", "Button6", "Button7", "", "", ""},
    {"TFGLImageCreator", "", "Button2", "Button3", "Button1", "", ""},
    {"TFReduvUreduzCreator", "Button7", "Button1", "Button5", "Button2=dcvhrs*|cvhRS*", "", ""},
    {"TFRebusSt_Creator", "", "Button17", "Button14", "Button5=EnttRbss|Image2 Button16=cvvRs*|cvhRS*", "", ""},
    {"TFRebusD_Creator", "Button12", "Button16", "Button13", "Button15=EntRb|Memo1 Button19=ScrollPanel",
     "Button2=ScrollPanel|!EntRb|!Memo1",
     "Image1 red1 red10 red20"},
    {"TFPBICreator", "Button32", "Button6", "Button12", "Button3=sg1 Button8=sg2 Button20=sg3", "",
     "Edit1 Edit2 Edit5 Edit100 Red2 sg2:2"},
};

// What the question is asked before.
enum class Loss { Close, Replace };

} // namespace

SaveAnswer askSaveChanges(QWidget *parent, const QString &title, const QString &text)
{
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
                    parent);
    box.setObjectName(QStringLiteral("SaveChangesQuestion"));
    nameButtonsInRomanian(&box);
    box.setDefaultButton(QMessageBox::Save);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Save: return SaveAnswer::Save;
    case QMessageBox::Discard: return SaveAnswer::Discard;
    default: return SaveAnswer::Cancel;
    }
}

bool clicksButton(QAbstractButton *b, QEvent *e)
{
    switch (e->type()) {
    case QEvent::MouseButtonRelease: {
        const auto *m = static_cast<QMouseEvent *>(e);
        return m->button() == Qt::LeftButton && b->isDown() && b->rect().contains(m->position().toPoint());
    }
    case QEvent::KeyRelease: {
        const auto *k = static_cast<QKeyEvent *>(e);
        return !k->isAutoRepeat() && (k->key() == Qt::Key_Space || k->key() == Qt::Key_Select) && b->isDown();
    }
    case QEvent::KeyPress: {
        const auto *k = static_cast<QKeyEvent *>(e);
        const auto *push = qobject_cast<QPushButton *>(b);
        return push && (push->autoDefault() || push->isDefault())
            && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter);
    }
    default: return false;
    }
}

namespace {

// True for the events by which a user changes a window's work (a key that a shortcut
// takes is offered to the focused control first).
bool isInput(const QEvent *e)
{
    switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride:
    case QEvent::Wheel:
    case QEvent::Drop:
    case QEvent::InputMethod:
    case QEvent::TabletPress:
    case QEvent::TouchBegin: return true;
    default: return false;
    }
}

QStringList words(const char *list)
{
    return QString::fromLatin1(list ? list : "").split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

QLineEdit *pathBoxOf(QWidget *window)
{
    auto *creator = dynamic_cast<QuizCreator *>(window);
    return creator ? creator->pathBox() : nullptr;
}

using SavedForm = QuizCreator::SavedForm;

// What the guard compares of one control.
struct Held {
    QPointer<QWidget> control; // null once the control is gone
    QByteArray digest;
    bool setup = false; // a spin box that sets up a new work
};

// The entry of a control that still exists (a control gone matches nothing, not even
// a new one made where it was).
const Held *find(const std::vector<Held> &list, const QWidget *control)
{
    for (const Held &h : list)
        if (h.control && h.control.data() == control)
            return &h;
    return nullptr;
}

bool sameWork(const std::vector<Held> &a, const std::vector<Held> &b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const Held &x, const Held &y) {
        return x.control == y.control && x.digest == y.digest;
    });
}

// True when w is window or lies within it, also in a window of its own that window
// owns (a dialog, a menu, a tool window it opened) or shown in a graphics view of it.
bool within(const QWidget *window, const QWidget *w)
{
    while (w) {
        if (w == window)
            return true;
        if (QWidget *parent = w->parentWidget()) {
            w = parent;
            continue;
        }
        const QGraphicsProxyWidget *proxy = w->graphicsProxyWidget();
        if (!proxy || !proxy->scene())
            return false;
        const auto views = proxy->scene()->views();
        return std::any_of(views.begin(), views.end(), [window](const QGraphicsView *v) { return within(window, v); });
    }
    return false;
}

// Calls `touch` before any input reaches a widget of `window` while `touched` is false.
class TouchWatch : public QObject {
public:
    TouchWatch(QWidget *window, const bool &touched, std::function<void()> touch, QObject *parent)
        : QObject(parent), m_window(window), m_touched(touched), m_touch(std::move(touch))
    {
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (!m_touched && isInput(e) && o->isWidgetType() && m_window && within(m_window, static_cast<QWidget *>(o)))
            m_touch();
        return false;
    }

private:
    QPointer<QWidget> m_window;
    const bool &m_touched;
    std::function<void()> m_touch;
};

class WorkGuard : public QObject {
public:
    WorkGuard(QWidget *window, const CreatorButtons &buttons)
        : QObject(window), m_window(window), m_buttons(buttons), m_pathBox(pathBoxOf(window)),
          m_reader(window, m_pathBox, words(buttons.aside))
    {
        if (QAbstractButton *b = button(m_buttons.saveBack))
            watchSave(b, true);
        if (QAbstractButton *b = button(m_buttons.saveAs))
            watchSave(b, false);
        if (QAbstractButton *b = button(m_buttons.load)) {
            connect(b, &QAbstractButton::pressed, this, [this] {
                m_beforeLoad = held(true);
                m_formBeforeLoad = form();
                m_loadDialogs.emplace();
            });
            connect(b, &QAbstractButton::clicked, this, [this] {
                const FileDialogWatch::Answer *a = m_loadDialogs ? m_loadDialogs->last(FileDialogKind::Open) : nullptr;
                const QString file = a ? a->path : QString();
                m_loadDialogs.reset();
                takeLoaded(file);
            });
            m_replacing.append({b, WorkScope(), false});
        }
        for (const ReplacingButton &r : replacingButtons(m_buttons))
            if (QAbstractButton *b = button(r.name.toLatin1().constData())) {
                if (r.makesNew) {
                    connect(b, &QAbstractButton::pressed, this, [this] {
                        readSavedWork();
                        m_beforeNew = held(true);
                        m_presentBeforeNew.clear();
                        for (const Held &s : m_saved)
                            m_presentBeforeNew.push_back(find(m_beforeNew, s.control) != nullptr);
                        m_formBeforeNew = form();
                        m_modifiedBeforeNew = m_formBeforeNew && modified(m_formBeforeNew);
                    });
                    // A new work belongs to no file but the one the path box names.
                    connect(b, &QAbstractButton::clicked, this, [this] {
                        m_file = pathBoxFile();
                        takeNew();
                    });
                }
                m_replacing.append({b, WorkScope(r.scope), r.makesNew});
            }
        for (const Replacing &r : std::as_const(m_replacing))
            r.button->installEventFilter(this);
        if (m_pathBox)
            m_pathBox->installEventFilter(this);
        window->installEventFilter(this);
        // What the user does in the window: any input that reaches one of its widgets.
        qApp->installEventFilter(new TouchWatch(window, m_touched, [this] { touch(); }, this));
        hold(pathBoxFile());
        // The window has just been shown: its controls take their sizes (which a file
        // may keep) once its layouts have run.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        markSaved();
    }

    QWidget *window() const { return m_window; }
    // The file the work was last saved to or loaded from, else the path box's.
    QString workFile() const { return m_file.isEmpty() ? pathBoxFile() : m_file; }

    // The work differs from what was last loaded or saved: by what a save would write
    // now, else (a creator that cannot tell) by its controls. Untouched since then, with
    // its controls holding what they held, it does not: what a save would write is not
    // read.
    bool modified() const { return !untouched() && modified(form()); }

    // The work as it is now counts as saved.
    void markSaved()
    {
        watchChanges();
        m_saved = held(true);
        m_savedForm = form();
        m_unsavedBeside = false;
        m_touched = false;
        m_savedPending = false;
    }

    // The work as it is now counts as saved; what it is made of is read only once the
    // user is about to change it.
    void markSavedLater()
    {
        watchChanges();
        m_unsavedBeside = false;
        m_touched = false;
        m_savedPending = true;
    }

    // The work as it is now counts as saved: its controls are read (by their hashes),
    // what a save would write only once the user is about to change it.
    void letGo()
    {
        markSavedLater();
        m_saved = held(true);
    }

    SaveAnswer ask(Loss loss)
    {
        const QString file = workFile();
        const QString then = loss == Loss::Close ? QStringLiteral("Le salvați înainte de închidere?")
                                                 : QStringLiteral("Le salvați înainte ca testul să fie înlocuit?");
        const QString text = file.isEmpty()
            ? QStringLiteral("Testul are modificări nesalvate.\n%1").arg(then)
            : QStringLiteral("Testul %1 are modificări nesalvate.\n%2").arg(QFileInfo(file).fileName(), then);
        return askSaveChanges(m_window, m_window->windowTitle(), text);
    }

    // The creator's own save of the work's file: the save-back, the path box naming
    // that file for the click, when there is a file and a save-back; else "Save As",
    // its dialog proposing the file. True when that file was committed.
    bool save()
    {
        const QString file = workFile();
        QAbstractButton *back = button(m_buttons.saveBack);
        const bool viaBack = !file.isEmpty() && back && back->isEnabled() && m_pathBox;
        QAbstractButton *b = viaBack ? back : button(m_buttons.saveAs);
        if (!b)
            return false;
        const QPointer<QLineEdit> box = m_pathBox;
        const QString boxText = box ? box->text() : QString();
        if (viaBack && box->text().trimmed() != file)
            box->setText(file);
        m_proposal = file;
        m_clickSaved = false;
        b->click();
        m_proposal.clear();
        if (viaBack && box && box->text() != boxText)
            box->setText(boxText);
        return m_clickSaved;
    }

    const WorkReader &reader() const { return m_reader; }

    bool inScope(QWidget *w, const WorkScope &scope) const { return m_window && scope.contains(m_window, w); }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (auto *b = qobject_cast<QAbstractButton *>(o)) {
            const Replacing *r = replacing(b);
            if (!r || !clicksButton(b, e) || !wouldLose(r->scope))
                return false;
            // Asked before the creator's own handler runs, which a click then reaches.
            b->setDown(false);
            if (mayReplace(r->scope))
                b->click();
            return true;
        }
        if (o == m_pathBox && e->type() == QEvent::MouseButtonDblClick) {
            auto *creator = dynamic_cast<QuizCreator *>(m_window.data());
            if (!creator)
                return false;
            if (!mayReplace(WorkScope()))
                return true;
            // The box's own handler, run here so that what it loaded is known when it
            // returns (a load may let events run while it reads).
            m_beforeLoad = held(true);
            m_formBeforeLoad = form();
            const QPointer<WorkGuard> self(this);
            guarded(m_window, [&] { creator->pathBoxDoubleClicked(m_pathBox); });
            if (self)
                takeLoaded(pathBoxFile());
            return true;
        }
        if (o == m_window
            && (e->type() == windowFittedEvent() || e->type() == QEvent::Resize || e->type() == QEvent::Show)) {
            // The window system sizes the window (fitting it to the screen, framing it),
            // and with it controls whose sizes the file may keep: until the user has
            // touched the work, what the window shows with its size is the work as it
            // was loaded or saved. It is read when the user first touches the work.
            if (!m_touched && m_state == State::Idle)
                markSavedLater();
            return false;
        }
        if (o != m_window || e->type() != QEvent::Close)
            return false;
        if (m_state == State::Replacing) {
            // A save-back closes its window; asked before a new work, it stays.
            e->ignore();
            return true;
        }
        if (m_state == State::Closing)
            return false;
        // A save-back closes its window once its file is written.
        if (const QString f = savedFile(); !f.isEmpty()) {
            markSaved();
            hold(f);
        }
        if (!modified())
            return false;
        m_state = State::Closing;
        bool keep = false;
        switch (ask(Loss::Close)) {
        case SaveAnswer::Save: keep = !save(); break;
        case SaveAnswer::Discard: break;
        case SaveAnswer::Cancel: keep = true; break;
        }
        m_state = State::Idle;
        if (!keep)
            return false;
        e->ignore();
        return true;
    }

private:
    enum class State { Idle, Closing, Replacing };

    // A button that replaces work (the load among them) and the part it replaces.
    struct Replacing {
        QAbstractButton *button;
        WorkScope scope;
        bool makesNew;
    };

    // A click on a save button, from its press: the files committed and the dialogs
    // answered meanwhile, and the path box's file when it is the save-back.
    struct SaveClick {
        SaveClick(const QString &proposal, const QString &backFile) : dialogs(proposal), backFile(backFile) {}
        CommitWatch commits;
        FileDialogWatch dialogs;
        QString backFile;
    };

    QAbstractButton *button(const char *name) const
    {
        return name && *name && m_window ? m_window->findChild<QAbstractButton *>(QLatin1String(name)) : nullptr;
    }

    const Replacing *replacing(QAbstractButton *b) const
    {
        for (const Replacing &r : m_replacing)
            if (r.button == b)
                return &r;
        return nullptr;
    }

    QString pathBoxFile() const { return m_pathBox ? m_pathBox->text().trimmed() : QString(); }

    // No input has reached the window since the work was saved, and the program changed
    // nothing its controls hold (compared by their hashes, a picture's kept for its
    // bytes).
    bool untouched() const { return !m_touched && m_window && !differs(held(true), WorkScope(), true); }

    // The saved work, when it was left for later, is read now (untouched, the work is
    // still what was saved).
    void readSavedWork()
    {
        if (m_savedPending)
            markSaved();
    }

    // Input is about to reach the window for the first time since the work was saved:
    // the saved work is read before the input changes it, unless the program changed
    // what its controls hold meanwhile (that change stays unsaved: the work is compared
    // with what was read before the window was sized).
    void touch()
    {
        if (m_savedPending && differs(held(true), WorkScope(), true))
            m_savedPending = false;
        readSavedWork();
        m_touched = true;
    }

    // The program changes what a control holds (a tick set, a choice made, a grid's
    // cells written) with no input: the work is compared from now on. Saved work left
    // for later stays what it was before the window was sized, so that the change
    // counts (and a size the file keeps counts with it).
    void changedByProgram()
    {
        m_touched = true;
        m_savedPending = false;
    }

    // Each control that holds work (but the editors, which change by input alone) tells
    // the guard of changes made to it.
    void watchChanges()
    {
        for (QWidget *w : m_reader.controls(true)) {
            if (m_watched.contains(w))
                continue;
            m_watched.insert(w);
            connect(w, &QObject::destroyed, this, [this, w] { m_watched.remove(w); });
            const auto changed = [this] { changedByProgram(); };
            if (auto *line = qobject_cast<QLineEdit *>(w)) {
                connect(line, &QLineEdit::textChanged, this, changed);
            } else if (auto *tick = qobject_cast<QAbstractButton *>(w)) {
                connect(tick, &QAbstractButton::toggled, this, changed);
            } else if (auto *combo = qobject_cast<QComboBox *>(w)) {
                connect(combo, &QComboBox::currentIndexChanged, this, changed);
                connect(combo, &QComboBox::currentTextChanged, this, changed);
            } else if (auto *view = qobject_cast<QAbstractItemView *>(w); view && view->model()) {
                const QAbstractItemModel *m = view->model();
                connect(m, &QAbstractItemModel::dataChanged, this, changed);
                connect(m, &QAbstractItemModel::rowsInserted, this, changed);
                connect(m, &QAbstractItemModel::rowsRemoved, this, changed);
                connect(m, &QAbstractItemModel::columnsInserted, this, changed);
                connect(m, &QAbstractItemModel::columnsRemoved, this, changed);
                connect(m, &QAbstractItemModel::modelReset, this, changed);
            }
        }
    }

    // The work's file, just loaded or saved: what it holds on disk now is this window's.
    void hold(const QString &file)
    {
        m_file = file;
        stampHeldFile(m_window, file);
    }


    void watchSave(QAbstractButton *b, bool back)
    {
        connect(b, &QAbstractButton::pressed, this,
                [this, back] { m_click.emplace(m_proposal, back ? pathBoxFile() : QString()); });
        connect(b, &QAbstractButton::clicked, this, [this] {
            const QString file = savedFile();
            m_click.reset();
            m_clickSaved = !file.isEmpty();
            if (m_clickSaved) {
                markSaved();
                hold(file);
            }
        });
    }

    // The file the save click in progress committed, the one it saves to: the answer
    // of its save dialog, else the save-back's file. Empty when that was not committed.
    QString savedFile() const
    {
        if (!m_click)
            return QString();
        const FileDialogWatch::Answer *asked = m_click->dialogs.last(FileDialogKind::Save);
        const QString target = asked ? asked->path : m_click->backFile;
        return m_click->commits.committed(target) ? target : QString();
    }

    // Before a button replaces the part of the work in scope, a load or a double click
    // on the path box: true when it may go on (nothing would be lost, or it was saved,
    // or discarded).
    bool mayReplace(const WorkScope &scope)
    {
        if (m_state != State::Idle || !wouldLose(scope))
            return true;
        m_state = State::Replacing;
        bool go = false;
        switch (ask(Loss::Replace)) {
        case SaveAnswer::Save: go = save(); break;
        case SaveAnswer::Discard: go = true; break;
        case SaveAnswer::Cancel: break;
        }
        m_state = State::Idle;
        return go;
    }

    // What a save would write now; std::nullopt when the creator cannot tell.
    std::optional<SavedForm> form() const
    {
        auto *creator = m_window ? dynamic_cast<QuizCreator *>(m_window.data()) : nullptr;
        return creator ? creator->savedForm() : std::nullopt;
    }

    bool modified(const std::optional<SavedForm> &now) const
    {
        if (!m_window)
            return false;
        if (now && m_savedForm)
            return *now != *m_savedForm || (m_unsavedBeside && differs(held(true), WorkScope(), true));
        return differs(held(true), WorkScope(), true);
    }

    // A replacement of the part of the work in scope would lose unsaved work: the work
    // is modified and, for a part, the controls of that part changed. A creator that
    // cannot tell its saved form: the controls in scope changed.
    bool wouldLose(const WorkScope &scope) const
    {
        if (untouched())
            return false;
        const std::optional<SavedForm> now = form();
        if (now && m_savedForm)
            return modified(now) && (scope.whole() || contentModified(scope));
        return contentModified(scope);
    }

    // The part of the work in scope as a replacement would lose it: the spin boxes
    // that set up a new work are not counted.
    bool contentModified(const WorkScope &scope) const
    {
        if (!m_window)
            return false;
        std::vector<Held> now = held(false);
        std::erase_if(now, [&](const Held &h) { return !inScope(h.control, scope); });
        return differs(now, scope, false);
    }

    // True when the controls held now (those in scope) differ from the saved work in
    // scope: one changed, added, hidden or taken away. A control already gone is no
    // part of a scope: a replacement cannot lose it again.
    bool differs(const std::vector<Held> &now, const WorkScope &scope, bool withSetup) const
    {
        for (const Held &h : now) {
            const Held *saved = find(m_saved, h.control);
            if (!saved || saved->digest != h.digest)
                return true;
        }
        for (const Held &s : m_saved) {
            if (s.setup && !withSetup)
                continue;
            if (!s.control) {
                if (scope.whole())
                    return true;
            } else if (inScope(s.control, scope) && !find(now, s.control)) {
                return true;
            }
        }
        return false;
    }

    // A load that changed the work makes it the saved work, read from file; a cancelled
    // one keeps the edits unsaved.
    void takeLoaded(const QString &file)
    {
        const std::optional<SavedForm> before = std::exchange(m_formBeforeLoad, std::nullopt);
        if (sameWork(held(true), m_beforeLoad) && before == form())
            return;
        markSaved();
        hold(file);
    }

    // What a new work changed counts as saved, and so do the spin boxes that set it up;
    // the rest keeps its state. What a save would write then is the saved form, but
    // work left unsaved beside the part the new work replaced stays unsaved.
    void takeNew()
    {
        watchChanges();
        takeNewControls();
        const std::optional<SavedForm> now = form();
        if (!now || now == std::exchange(m_formBeforeNew, std::nullopt))
            return;
        m_savedForm = now;
        m_unsavedBeside = m_modifiedBeforeNew && differs(held(true), WorkScope(), true);
    }

    void takeNewControls()
    {
        const std::vector<Held> now = held(true);
        std::vector<Held> saved;
        for (const Held &h : now) {
            const Held *before = find(m_beforeNew, h.control);
            const Held *was = find(m_saved, h.control);
            if (h.setup || !before || before->digest != h.digest || !was)
                saved.push_back(h);
            else
                saved.push_back(*was);
        }
        // A control the new work took away is no longer missed; one that was already
        // missing before it stays missed.
        for (size_t i = 0; i < m_saved.size(); ++i)
            if (!find(now, m_saved[i].control) && !(i < m_presentBeforeNew.size() && m_presentBeforeNew[i]))
                saved.push_back(m_saved[i]);
        m_saved = std::move(saved);
    }

    // The work as the guard compares it; the spin boxes only withSetup.
    std::vector<Held> held(bool withSetup) const
    {
        std::vector<Held> out;
        for (QWidget *w : m_reader.controls(withSetup))
            out.push_back({w, m_reader.digest(w), WorkReader::isSetup(w)});
        return out;
    }

    QPointer<QWidget> m_window;
    const CreatorButtons &m_buttons;
    QPointer<QLineEdit> m_pathBox;
    WorkReader m_reader;
    QList<Replacing> m_replacing;                 // the load and the replacing buttons
    std::vector<Held> m_saved;
    std::vector<Held> m_beforeLoad;
    std::vector<Held> m_beforeNew;
    std::vector<bool> m_presentBeforeNew; // per saved control: there when the new work began
    std::optional<SavedForm> m_savedForm;      // what a save wrote, or would have, when last saved
    std::optional<SavedForm> m_formBeforeLoad; // from the load's press to its end
    std::optional<SavedForm> m_formBeforeNew;  // from a new-work button's press to its click
    bool m_modifiedBeforeNew = false;
    bool m_unsavedBeside = false; // work beside the part a new work replaced is unsaved
    bool m_touched = false;       // input has reached the window since the work was saved
    bool m_savedPending = false;  // the work counts as saved but was not read then
    QSet<QWidget *> m_watched;    // the controls whose changes the guard hears of
    QString m_file;     // the file the work was last saved to or loaded from
    QString m_proposal; // while save() clicks: the file the save dialogs propose
    std::optional<SaveClick> m_click;             // from a save button's press to its click
    std::optional<FileDialogWatch> m_loadDialogs; // from the load button's press to its click
    bool m_clickSaved = false; // the last save click committed its file
    State m_state = State::Idle;
};

std::vector<QPointer<WorkGuard>> &guards()
{
    static std::vector<QPointer<WorkGuard>> all;
    return all;
}

WorkGuard *guardOf(QWidget *window)
{
    for (const QPointer<WorkGuard> &g : guards())
        if (g && window && g->window() == window)
            return g;
    return nullptr;
}

} // namespace

const CreatorButtons *creatorButtons(const QString &windowClass)
{
    for (const CreatorButtons &b : kCreatorButtons)
        if (windowClass == QLatin1String(b.windowClass))
            return &b;
    return nullptr;
}

void guardUnsavedWork(QWidget *window, const QString &windowClass)
{
    const CreatorButtons *b = creatorButtons(windowClass);
    if (!window || !b || guardOf(window))
        return;
    auto &all = guards();
    std::erase_if(all, [](const QPointer<WorkGuard> &g) { return g.isNull(); });
    all.emplace_back(new WorkGuard(window, *b));
    QList<QAbstractButton *> saves;
    for (const char *name : {b->saveBack, b->saveAs})
        if (*name)
            saves << window->findChild<QAbstractButton *>(QLatin1String(name));
    checkSavesOverHeldFiles(window, saves);
}

QList<ReplacingButton> replacingButtons(const CreatorButtons &buttons)
{
    QList<ReplacingButton> out;
    for (const bool makesNew : {true, false})
        for (const QString &word : words(makesNew ? buttons.makeNew : buttons.rebuild)) {
            const qsizetype eq = word.indexOf(QLatin1Char('='));
            ReplacingButton b;
            b.name = eq < 0 ? word : word.left(eq);
            if (eq >= 0)
                b.scope = word.mid(eq + 1).split(QLatin1Char('|'), Qt::SkipEmptyParts);
            b.makesNew = makesNew;
            out << b;
        }
    return out;
}

bool hasUnsavedWork(QWidget *window)
{
    const WorkGuard *g = guardOf(window);
    return g && g->modified();
}

QList<QWidget *> workControls(QWidget *window)
{
    const WorkGuard *g = guardOf(window);
    return g ? g->reader().controls(false) : QList<QWidget *>();
}

QString workText(QWidget *window, QWidget *control)
{
    const WorkGuard *g = guardOf(window);
    return g && control ? g->reader().text(control) : QString();
}

bool withinScope(QWidget *window, QWidget *control, const QStringList &scope)
{
    const WorkGuard *g = guardOf(window);
    return g && control && g->inScope(control, WorkScope(scope));
}

QList<QWidget *> guardedWindows()
{
    QList<QWidget *> out;
    for (const QPointer<WorkGuard> &g : guards())
        if (g && g->window())
            out << g->window();
    return out;
}

QString workFileOf(QWidget *window)
{
    const WorkGuard *g = guardOf(window);
    return g ? g->workFile() : QString();
}

SaveAnswer askToCloseCreator(QWidget *window)
{
    WorkGuard *g = guardOf(window);
    if (!g)
        return SaveAnswer::Discard;
    const SaveAnswer a = g->ask(Loss::Close);
    return a == SaveAnswer::Save && !g->save() ? SaveAnswer::Cancel : a;
}

void letGoOfWork(QWidget *window)
{
    if (WorkGuard *g = guardOf(window))
        g->letGo();
}

} // namespace zant::kit
