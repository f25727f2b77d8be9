/*
 * Drives creator windows the way a user does, with real clicks and keystrokes, and records enough
 * about their contents to tell later whether typed work survived. A session registers the kinds
 * and installs the message and file dialog hooks once, then starts a fresh demo workspace for each
 * test. Builders are opened through their menu action and looked up in the kind registry, and a
 * sample is loaded by queueing its path before the load button is pressed. TypedWork and
 * workSnapshot both read controls through workControls and workText, so they judge the same set of
 * controls. DialogCloser runs on a timer, because a modal dialog blocks the click that opened it.
 */
#include "tests/shell/mainform/creatorwork.h"

#include "shared/kit/kindregistry.h"
#include "shared/kit/protocols.h"
#include "shared/kit/unsavedwork.h"
#include "shell/mainform/tmainform.h"
#include "shared/ui/messages.h"
#include "tests/support/testsupport.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTest>
#include <QTextEdit>

namespace zant::shell::test {

namespace {

// The menu entry is found by its object name, at any depth below the main menu, so the component
// name must equal the action's name. Gives nullptr when no action has it.
QAction *builderAction(const QString &component)
{
    const auto actions = MainForm->MainMenu->findChildren<QAction *>(component);
    return actions.isEmpty() ? nullptr : actions.first();
}

// A control's name in a report: its object name, else its class and where it stands.
QString nameOf(const QWidget *w)
{
    if (!w->objectName().isEmpty())
        return w->objectName();
    const QWidget *p = w->parentWidget();
    return QString::fromLatin1(w->metaObject()->className()) + QStringLiteral(" in ")
        + (p ? p->objectName() : QStringLiteral("?"));
}

// The creators whose kind has no creator entry of its own, and the file each edits.
const QHash<QString, QString> kSampleExtensions = {{QStringLiteral("TFRebusSt_Creator"), QStringLiteral(".crws")}};

// True when w is shown once the pages of tab controls that hold it are.
bool onSomePage(QWidget *w)
{
    // Tests isHidden() rather than isVisible(), since a stacked widget hides the pages that are
    // not current. Such a page is let through because showPageOf can bring it up; any other hidden
    // ancestor, or w itself hidden, rules the control out.
    for (QWidget *p = w; p && !p->isWindow(); p = p->parentWidget())
        if (p->isHidden() && !qobject_cast<QStackedWidget *>(p->parentWidget()))
            return false;
    return true;
}

} // namespace

void CreatorSession::initTestCase()
{
    zant::kit::registerAllKinds(zant::kit::KindRegistry::instance());
    qputenv("XDG_CONFIG_HOME", m_config.path().toUtf8());
    // The sink captures this and the dialog hook is given the members answers and requests, so
    // both must be removed in cleanupTestCase before the session object goes.
    zant::setMessageSink([this](QWidget *, const QString &t) { messages << t; });
    zant::setFileDialogHook(zant::test::answerFileDialogsFrom(answers, requests));
}

void CreatorSession::cleanupTestCase()
{
    zant::setFileDialogHook({});
    zant::setMessageSink({});
}

void CreatorSession::init(int spreads)
{
    // Cleared before the start, so a message shown while the session starts stays in the list for
    // the test to see.
    messages.clear();
    answers.clear();
    requests.clear();
    m_session.start(spreads);
}

void CreatorSession::cleanup()
{
    m_session.stop();
}

QWidget *openBuilder(const QString &component)
{
    zant::kit::KindRegistry &registry = zant::kit::KindRegistry::instance();
    const zant::kit::WindowEntry *e = registry.window(component);
    QAction *a = builderAction(component);
    if (!e || !a)
        return nullptr;
    a->trigger();
    // The action returns no window, so the newest one of the entry's class is taken. One that
    // exists but is not visible counts as not opened.
    QWidget *w = registry.newest(e->windowClass);
    return w && w->isVisible() ? w : nullptr;
}

QWidget *openBuilderWithSample(const QString &component, const QString &sample, std::deque<QString> &answers)
{
    QWidget *w = openBuilder(component);
    const zant::kit::WindowEntry *e = zant::kit::KindRegistry::instance().window(component);
    const zant::kit::CreatorButtons *buttons = e ? zant::kit::creatorButtons(e->windowClass) : nullptr;
    // A builder that did not open, an unknown component and a window without a load button all end
    // up as a null load here, so one check covers them.
    auto *load = w && buttons ? w->findChild<QAbstractButton *>(QString::fromLatin1(buttons->load)) : nullptr;
    if (!load)
        return nullptr;
    // Read from the workspace: a load may leave files beside what it reads.
    const QString copy = QDir::current().filePath(sample);
    // QFile::copy refuses to overwrite, so a copy left by an earlier load in the same workspace
    // has to go first.
    QFile::remove(copy);
    if (!QFile::copy(QStringLiteral(ZANT_DEMO_SAMPLES "/") + sample, copy))
        return nullptr;
    // The answer must be queued before the click, because the file dialog is asked for during it.
    // The window is returned even if the load fails; a caller can tell by an answer left in the
    // queue or a recorded message.
    answers.push_back(copy);
    showPageOf(load);
    QTest::mouseClick(load, Qt::LeftButton);
    return w;
}

QString sampleOf(const QString &windowClass)
{
    QString ext = kSampleExtensions.value(windowClass);
    // A creator entry in the registry wins over the extension from the table above, which serves
    // as the fallback.
    for (const zant::kit::CreatorEntry &c : zant::kit::KindRegistry::instance().creators())
        if (c.windowClass == windowClass)
            ext = c.ext;
    if (ext.isEmpty())
        return QString();
    const QStringList found = QDir(QStringLiteral(ZANT_DEMO_SAMPLES)).entryList({QLatin1Char('*') + ext}, QDir::Files);
    return found.value(0);
}

void showPageOf(QWidget *w)
{
    // Climbs through every ancestor up to the window, so with tabs inside tabs the inner page and
    // the outer page are both made current.
    for (QWidget *page = w; page && !page->isWindow(); page = page->parentWidget())
        if (auto *pages = qobject_cast<QStackedWidget *>(page->parentWidget()))
            pages->setCurrentWidget(page);
}

QList<QWidget *> typingTargets(QWidget *window)
{
    QList<QWidget *> targets, lines;
    QLineEdit *pathBox = nullptr;
    if (auto *creator = dynamic_cast<zant::kit::QuizCreator *>(window))
        pathBox = creator->pathBox();
    for (QWidget *w : window->findChildren<QWidget *>()) {
        // findChildren also descends into dialogs owned by the window, hence the comparison of
        // window(). The creator's path box is left out of the targets.
        if (w->window() != window || !onSomePage(w) || !w->isEnabled() || w == pathBox)
            continue;
        if (auto *t = qobject_cast<QTextEdit *>(w); t && !t->isReadOnly())
            targets << w;
        else if (auto *p = qobject_cast<QPlainTextEdit *>(w); p && !p->isReadOnly())
            targets << w;
        else if (auto *l = qobject_cast<QLineEdit *>(w); l && !l->isReadOnly())
            lines << w;
    }
    return targets + lines;
}

QWidget *typeSomething(QWidget *window)
{
    // What was typed into an editor that did not make the work unsaved stays there; the loop just
    // moves on to the next one.
    for (QWidget *target : typingTargets(window)) {
        showPageOf(target);
        if (!target->isVisible())
            continue;
        target->setFocus();
        QTest::keyClicks(target, QStringLiteral("7a"));
        if (zant::kit::hasUnsavedWork(window))
            return target;
    }
    return nullptr;
}

QWidget *editSomething(QWidget *window)
{
    if (QWidget *target = typeSomething(window))
        return target;
    // qFail records the failure but does not leave the function, so the caller still gets nullptr
    // and has to stop by itself.
    QTest::qFail(qPrintable(QStringLiteral("nothing to type into in %1").arg(window->objectName())), __FILE__,
                 __LINE__);
    return nullptr;
}

QList<QAbstractButton *> actionButtons(QWidget *window)
{
    QList<QAbstractButton *> out;
    for (QAbstractButton *b : window->findChildren<QAbstractButton *>()) {
        if (b->window() != window || qobject_cast<QCheckBox *>(b) || qobject_cast<QRadioButton *>(b)
            || qobject_cast<QTabBar *>(b->parentWidget()))
            continue;
        // These two are internal Qt classes without a public header, so they are recognised by
        // class name instead of a cast.
        const QByteArray cls = b->metaObject()->className();
        if (cls == "QToolBarExtension" || cls == "QTableCornerButton")
            continue;
        out << b;
    }
    return out;
}

QString buttonName(QAbstractButton *b)
{
    // An icon button without text is told apart by its tool tip. Since the caption is part of the
    // name, a button that changes its caption gets a new name and counts as another button to a
    // caller that remembers names.
    const QString caption = b->text().isEmpty() ? b->toolTip() : b->text();
    return QStringLiteral("%1 \"%2\"").arg(nameOf(b), caption);
}

QList<ReplacingRow> replacingRows()
{
    QList<ReplacingRow> out;
    for (const zant::kit::WindowEntry &e : zant::kit::KindRegistry::instance().windows())
        if (const zant::kit::CreatorButtons *b = e.builder ? zant::kit::creatorButtons(e.windowClass) : nullptr)
            for (const zant::kit::ReplacingButton &r : zant::kit::replacingButtons(*b))
                out.append({e.component, e.windowClass, r});
    return out;
}

QAbstractButton *reachButton(QWidget *window, const QString &name)
{
    QStringList avoid;
    if (const auto *row = zant::kit::creatorButtons(QString::fromLatin1(window->metaObject()->className()))) {
        avoid << QString::fromLatin1(row->saveBack) << QString::fromLatin1(row->saveAs) << QString::fromLatin1(row->load);
        for (const zant::kit::ReplacingButton &r : zant::kit::replacingButtons(*row))
            avoid << r.name;
    }
    auto *target = window->findChild<QAbstractButton *>(name);
    // The check has a side effect: it switches the tab pages to the button before asking whether
    // it can be pressed.
    const auto reachable = [](QAbstractButton *b) {
        showPageOf(b);
        return b->isVisible() && b->isEnabled();
    };
    // A name the window does not have returns nullptr at once, without pressing anything.
    if (!target || reachable(target))
        return target;
    for (QAbstractButton *other : actionButtons(window)) {
        if (other == target || other->objectName().isEmpty() || avoid.contains(other->objectName())
            || !reachable(other))
            continue;
        // Presses add up: the effects of each button tried remain in the window when the next one
        // is tried.
        QTest::mouseClick(other, Qt::LeftButton);
        if (reachable(target))
            return target;
    }
    return nullptr;
}

int TypedWork::fill(QWidget *window, const std::function<bool(QWidget *)> &wanted)
{
    QList<std::pair<QPointer<QWidget>, QString>> filled; // and what each held before
    QList<std::pair<QPointer<QWidget>, QString>> marks;
    const auto nextMark = [this] { return QStringLiteral("Zq%1").arg(++m_count); };
    for (QWidget *c : zant::kit::workControls(window)) {
        // Controls filled by an earlier call are skipped, so calling fill again types only into
        // those that have since come within reach.
        if (m_filled.contains(c) || (wanted && !wanted(c)))
            continue;
        showPageOf(c);
        // Not added to m_filled, so a later call tries this control again.
        if (!c->isVisible() || !c->isEnabled())
            continue; // out of the user's reach for now
        m_filled << c;
        filled.append({c, zant::kit::workText(window, c)});
        if (auto *line = qobject_cast<QLineEdit *>(c)) {
            const QString mark = nextMark();
            const QString was = line->text();
            // Moves the cursor to the end without a selection, so the mark is added to the text
            // instead of replacing it.
            line->end(false);
            QTest::keyClicks(line, mark);
            // A cell limited to one letter that holds "A" ignores the mark "Zq3", so its content
            // is replaced by "K". The mark is then not found in the pass below, and the cell is
            // remembered by its exact content instead.
            if (line->text() == was) { // full: a one-letter cell
                line->selectAll();
                QTest::keyClicks(line, QStringLiteral("K"));
            }
            marks.append({c, mark});
        } else if (auto *text = qobject_cast<QTextEdit *>(c)) {
            const QString mark = nextMark();
            text->moveCursor(QTextCursor::End);
            QTest::keyClicks(text, mark);
            marks.append({c, mark});
        } else if (auto *plain = qobject_cast<QPlainTextEdit *>(c)) {
            const QString mark = nextMark();
            plain->moveCursor(QTextCursor::End);
            QTest::keyClicks(plain, mark);
            marks.append({c, mark});
        } else if (qobject_cast<QCheckBox *>(c)) {
            static_cast<QAbstractButton *>(c)->click();
        } else if (auto *option = qobject_cast<QRadioButton *>(c)) {
            if (!option->isChecked())
                option->click();
        } else if (auto *combo = qobject_cast<QComboBox *>(c)) {
            // Steps to the next entry and wraps round: with 3 entries, index 2 gives (2 + 1) % 3 =
            // 0, and no selection (-1) also gives 0. A single entry leaves nothing else to choose.
            if (combo->count() > 1)
                combo->setCurrentIndex((combo->currentIndex() + 1) % combo->count());
        } else if (auto *view = qobject_cast<QAbstractItemView *>(c)) {
            QAbstractItemModel *m = view->model();
            // Writes through the model without opening a cell editor, and visits top-level rows
            // only. Each editable cell gets a mark of its own, so one grid can own several.
            for (int r = 0; r < m->rowCount(); ++r)
                for (int col = 0; col < m->columnCount(); ++col) {
                    const QModelIndex i = m->index(r, col);
                    if (!(m->flags(i) & Qt::ItemIsEditable))
                        continue;
                    const QString mark = nextMark();
                    m->setData(i, i.data().toString() + mark);
                    marks.append({c, mark});
                }
        }
    }
    // What each control holds once everything is typed (a tick may untick another):
    // the marks it kept, else what it holds when the typing changed it.
    int changed = 0;
    for (const auto &[c, was] : std::as_const(filled)) {
        if (!c)
            continue;
        const QString now = zant::kit::workText(window, c);
        bool marked = false;
        // One expectation is stored per mark kept, so a grid with four marked cells gives four
        // entries but adds one to the count of changed controls.
        for (const auto &[control, mark] : std::as_const(marks))
            if (control == c && now.contains(mark)) {
                m_expected.append({c, nameOf(c), mark, QString()});
                marked = true;
            }
        // Covers ticks, options and choices, and text whose mark did not fit. A control that ended
        // up as it was before is not expected to hold anything.
        if (!marked && now != was)
            m_expected.append({c, nameOf(c), QString(), now});
        if (marked || now != was)
            ++changed;
    }
    return changed;
}

QStringList TypedWork::lost(QWidget *window) const
{
    QStringList out;
    const QList<QWidget *> now = zant::kit::workControls(window);
    for (const Expect &e : m_expected) {
        QWidget *c = e.control;
        if (!c) { // taken away: its work may have moved to another control
            // Typed text is looked for by its mark in whatever control now holds it; a choice has
            // no mark, so a control with the same object name has to stand in for the old one.
            for (QWidget *other : now)
                if (e.mark.isEmpty() ? other->objectName() == e.name
                                     : zant::kit::workText(window, other).contains(e.mark))
                    c = other;
        }
        const QString held = c ? zant::kit::workText(window, c) : QString();
        if (!c || (e.mark.isEmpty() ? held != e.exact : !held.contains(e.mark)))
            out << e.name;
    }
    // A grid that lost several marks would otherwise be named once for each.
    out.removeDuplicates();
    return out;
}

QStringList workSnapshot(QWidget *window)
{
    QStringList out;
    // Names and order are part of the result, so a control that was added, removed or moved also
    // makes two snapshots differ.
    for (QWidget *c : zant::kit::workControls(window))
        out << nameOf(c) + QStringLiteral(": ") + zant::kit::workText(window, c);
    return out;
}

DialogCloser::DialogCloser(QWidget *keep) : m_keep(keep)
{
    // Held as QPointers, so a window deleted later becomes null and a new one at the same address
    // is not mistaken for it.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible())
            m_before << w;
    connect(&m_timer, &QTimer::timeout, this, [this] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            // Returns without sweeping, so nothing else is closed while the question waits for its
            // answer.
            if (modal->objectName() == QLatin1String("SaveChangesQuestion"))
                return;
            closed << modal->windowTitle();
            // A progress dialog is a QDialog too, so it must be tested first: cancel() marks it as
            // cancelled for the job that polls it, which reject() would not do.
            if (auto *progress = qobject_cast<QProgressDialog *>(modal))
                progress->cancel();
            else if (auto *dialog = qobject_cast<QDialog *>(modal))
                dialog->reject();
            else
                modal->close();
            // One modal dialog is handled per tick; one lying beneath it gets its turn at a later
            // tick.
            return;
        }
        sweep();
    });
    m_timer.start(20);
}

void DialogCloser::sweep()
{
    // Menus close by themselves, and a widget embedded in a graphics scene is also listed as
    // top-level though it is part of another window, so both are passed over. Modal dialogs are
    // left to the timer.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && w != m_keep && !m_before.contains(w) && !w->isModal() && !qobject_cast<QMenu *>(w)
            && !w->graphicsProxyWidget()) {
            closed << w->windowTitle();
            w->close();
        }
}

} // namespace zant::shell::test
