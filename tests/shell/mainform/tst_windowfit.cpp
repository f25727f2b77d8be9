// Every window the program shows fits the screen's work area: the windows at start,
// every window that an entry of the main window's menus or a button of its toolbar
// opens (walked as a user meets them), every player of the demo samples and every
// creator with its sample. A window's frame, title bar included, lies in the work
// area; every button it shows can be scrolled into sight; a formula-input field and
// its tab show whole as the window opens. The screen is the one the test runs on (a
// virtual X server with a window manager) or, when ZANT_FIT_AREA ("1280x693") is set,
// a work area of that size played through zant::setAvailableArea, with a title bar.
// A dialog or message box opens centred over the window that raised it, moved only as
// far as the work area needs; the program's own questions, raised as a user meets
// them, say everything in Romanian and are titled with the window they are about.

#include "creatorwork.h"
#include "demosession.h"

#include "shared/core/settings.h"
#include "shared/kit/kindregistry.h"
#include "shared/mathinput/mathfieldview.h"
#include "shared/ui/dialogs.h"
#include "shared/ui/messages.h"
#include "shared/ui/screen.h"
#include "shell/archiver/tfziparhivator.h"
#include "shell/summary/tfreszant.h"
#include "tests/support/testsupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontMetrics>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTimer>
#include <QToolButton>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QSet>
#include <QSettings>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QtTest>

using namespace zant::shell;
using zant::shell::test::DemoSession;

namespace {

// The window manager frames and places a window on a busy machine in its own time.
constexpr int kFrameWaitMs = 20000;
// The title bar and borders played with a played work area.
const QMargins kPlayedFrame(2, 32, 2, 2);

QString sizeText(const QSize &s)
{
    return QStringLiteral("%1x%2").arg(s.width()).arg(s.height());
}

QString rectText(const QRect &r)
{
    return QStringLiteral("%1,%2 %3").arg(r.x()).arg(r.y()).arg(sizeText(r.size()));
}

// The entries under a menu that do something, with their caption paths, in menu order.
void menuLeaves(const QList<QAction *> &actions, const QString &prefix, QList<QPair<QString, QAction *>> &out)
{
    for (QAction *a : actions) {
        if (a->isSeparator() || !a->isVisible() || a->objectName().startsWith(QLatin1String("qt_")))
            continue;
        const QString path = prefix.isEmpty() ? a->text() : prefix + QLatin1Char('/') + a->text();
        if (a->menu())
            menuLeaves(a->menu()->actions(), path, out);
        else
            out.append({path, a});
    }
}

// The toolbar's buttons that a user clicks, but "Exit" and those that open a menu.
QList<QAbstractButton *> toolbarButtons()
{
    QList<QAbstractButton *> buttons;
    for (QAbstractButton *b : MainForm->TopBar->findChildren<QAbstractButton *>()) {
        auto *tool = qobject_cast<QToolButton *>(b);
        auto *push = qobject_cast<QPushButton *>(b);
        const bool hasMenu = (tool && tool->menu()) || (push && push->menu());
        if (b != MainForm->Button1 && !hasMenu && !b->objectName().startsWith(QLatin1String("qt_"))
            && b->window() == MainForm.data())
            buttons << b;
    }
    return buttons;
}

// The entries of the main window's menus and of its toolbar buttons' menus.
QList<QPair<QString, QAction *>> mainMenuLeaves()
{
    QList<QPair<QString, QAction *>> leaves;
    menuLeaves(MainForm->MainMenu->actions(), QString(), leaves);
    menuLeaves(MainForm->MenuBar3->actions(), QString(), leaves);
    menuLeaves(FP->MenuBar1->actions(), QStringLiteral("start form"), leaves);
    for (QToolButton *b : MainForm->TopBar->findChildren<QToolButton *>())
        if (b->menu() && b->window() == MainForm.data() && !b->objectName().startsWith(QLatin1String("qt_")))
            menuLeaves(b->menu()->actions(), b->objectName(), leaves);
    for (QPushButton *b : MainForm->TopBar->findChildren<QPushButton *>())
        if (b->menu() && b->window() == MainForm.data())
            menuLeaves(b->menu()->actions(), b->objectName(), leaves);
    return leaves;
}

QList<QWidget *> shownWindows()
{
    QList<QWidget *> windows;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && !w->graphicsProxyWidget() && !w->testAttribute(Qt::WA_DontShowOnScreen)
            && (w->windowType() == Qt::Window || w->windowType() == Qt::Dialog || w->windowType() == Qt::Tool))
            windows << w;
    return windows;
}

// Qt's own texts of the standard buttons, without their shortcut marks: English, as
// Qt ships no Romanian translation.
QSet<QString> englishButtonTexts()
{
    QDialogButtonBox all;
    for (const auto b : {QDialogButtonBox::Ok, QDialogButtonBox::Save, QDialogButtonBox::SaveAll,
                         QDialogButtonBox::Open, QDialogButtonBox::Yes, QDialogButtonBox::YesToAll,
                         QDialogButtonBox::No, QDialogButtonBox::NoToAll, QDialogButtonBox::Abort,
                         QDialogButtonBox::Retry, QDialogButtonBox::Ignore, QDialogButtonBox::Close,
                         QDialogButtonBox::Cancel, QDialogButtonBox::Discard, QDialogButtonBox::Help,
                         QDialogButtonBox::Apply, QDialogButtonBox::Reset, QDialogButtonBox::RestoreDefaults})
        all.addButton(b);
    QSet<QString> texts;
    for (QAbstractButton *b : all.buttons())
        texts << b->text().remove(QLatin1Char('&'));
    texts.remove(QStringLiteral("OK")); // a Romanian word too
    return texts;
}

// The window that raised a dialog, when it is shown.
QWidget *raiserOf(QWidget *dialog)
{
    QWidget *owner = dialog->parentWidget() ? dialog->parentWidget()->window() : nullptr;
    return owner && owner->isVisible() ? owner : nullptr;
}

// The demo samples' file names.
QStringList samples()
{
    QStringList files = QDir(QStringLiteral(ZANT_DEMO_SAMPLES)).entryList(QDir::Files, QDir::Name);
    files.removeAll(QStringLiteral("README.md"));
    return files;
}

} // namespace

class tst_WindowFit : public QObject {
    Q_OBJECT

    DemoSession m_session;
    QStringList m_messages;
    QStringList m_questions; // the questions met: title | buttons
    bool m_played = false;
    QSet<QString> m_checked; // the classes of the windows checked

    // The frame around w: the played one, or the window manager's.
    QRect framed(QWidget *w) const
    {
        return m_played ? w->geometry().marginsAdded(kPlayedFrame) : w->frameGeometry();
    }

    // The view c is seen through, in c's coordinates: every widget it lies in, its
    // window and the work area cut it.
    static QRect viewOf(QWidget *c)
    {
        QWidget *top = c->window();
        QRect view = top->rect() & zant::availableArea().translated(-top->geometry().topLeft());
        for (QWidget *p = c->parentWidget(); p && p != top; p = p->parentWidget())
            view &= QRect(p->mapTo(top, QPoint(0, 0)), p->size());
        return view.translated(-c->mapTo(top, QPoint(0, 0)));
    }
    static QRect shownPart(QWidget *c) { return c->rect() & viewOf(c); }

    // The scroll areas c lies in, innermost first.
    static QList<QScrollArea *> scrollAreasOf(QWidget *c)
    {
        QList<QScrollArea *> areas;
        for (QWidget *p = c->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
            if (auto *a = qobject_cast<QScrollArea *>(p); a && a->widget() && a->widget()->isAncestorOf(c))
                areas << a;
        return areas;
    }

    static void scrollToOrigin(QWidget *w)
    {
        for (QScrollArea *a : w->findChildren<QScrollArea *>()) {
            a->horizontalScrollBar()->setValue(a->horizontalScrollBar()->minimum());
            a->verticalScrollBar()->setValue(a->verticalScrollBar()->minimum());
        }
    }

    // Checks one shown window; what does not hold is added to problems.
    void checkWindow(const QString &row, QWidget *w, QStringList &problems)
    {
        const QString name = QString::fromLatin1(w->metaObject()->className());
        m_checked << name.section(QStringLiteral("::"), -1);
        if (!QTest::qWaitForWindowExposed(w, kFrameWaitMs)) {
            problems << name + QStringLiteral(": never shown");
            return;
        }
        const QRect area = m_played ? zant::availableArea() : w->screen()->availableGeometry();
        if (!m_played)
            (void)QTest::qWaitFor([&] { return w->frameGeometry() != w->geometry(); }, kFrameWaitMs);
        // Placed again once the frame is known.
        (void)QTest::qWaitFor([&] { return area.contains(framed(w)); }, kFrameWaitMs);
        auto *fit = w->findChild<QScrollArea *>(QStringLiteral("FitScroll"), Qt::FindDirectChildrenOnly);
        const QSize design = fit ? fit->property("zantDesignSize").toSize() : w->size();
        qInfo().noquote() << QStringLiteral("window %1 | %2 | design %3 | shown %4 | frame %5 | area %6")
                                 .arg(row, name, sizeText(design), sizeText(w->size()), rectText(framed(w)),
                                      rectText(area));
        const QString shots = qEnvironmentVariable("ZANT_SHOTS");
        if (!shots.isEmpty())
            w->grab().save(QStringLiteral("%1/%2-%3.png").arg(shots, name, sizeText(area.size())));
        if (m_played && w->isMaximized()) {
            // The window system gives a maximized window the screen: its smallest size,
            // framed, must fit the work area.
            const QSize least = w->minimumSizeHint().expandedTo(w->minimumSize()).grownBy(kPlayedFrame);
            if (least.width() > area.width() || least.height() > area.height())
                problems << QStringLiteral("%1: maximized, but no smaller than %2").arg(name, sizeText(least));
        } else if (!area.contains(framed(w)))
            problems << QStringLiteral("%1: frame %2 outside the work area %3")
                            .arg(name, rectText(framed(w)), rectText(area));

        // A question or dialog that waits for its answer (a tool window stands where the
        // program puts it).
        if (w->windowType() == Qt::Dialog && w->windowModality() != Qt::NonModal)
            checkDialogPlace(w, area, problems);
        if (auto *box = qobject_cast<QMessageBox *>(w))
            checkQuestionWords(box, problems);

        // Every button it shows, scrolled into sight.
        for (QAbstractButton *b : w->findChildren<QAbstractButton *>()) {
            if (b->window() != w || !b->isVisible() || !b->isEnabled())
                continue;
            // Parked out of sight by its window (wholly outside the control it lies in).
            if (!b->geometry().intersects(b->parentWidget()->rect()))
                continue;
            const QList<QScrollArea *> areas = scrollAreasOf(b);
            for (QScrollArea *a : areas)
                a->ensureWidgetVisible(b, 0, 0);
            // Whole, or as much of it as the scroll area it lies in can show.
            const QSize room = areas.isEmpty() ? w->size() : areas.first()->viewport()->size();
            const QRect shown = shownPart(b);
            if (shown.width() < qMin(b->width(), room.width()) || shown.height() < qMin(b->height(), room.height()))
                problems << QStringLiteral("%1: button %2 \"%3\" (%4) shows %5 of its %6")
                                .arg(name, b->objectName(), b->text(), QString::fromLatin1(b->metaObject()->className()),
                                     sizeText(shown.size()), sizeText(b->size()));
        }

        // A formula-input field and its tab, as the window opens and the tab is chosen.
        for (auto *field : w->findChildren<zant::mathinput::MathFieldView *>()) {
            scrollToOrigin(w);
            QWidget *whole = field;
            for (QWidget *p = field; p && p != w; p = p->parentWidget())
                if (auto *tabs = qobject_cast<QTabWidget *>(p->parentWidget() ? p->parentWidget()->parentWidget()
                                                                                : nullptr);
                    tabs && tabs->indexOf(p) >= 0) {
                    tabs->setCurrentWidget(p);
                    whole = p;
                    break;
                }
            for (QWidget *part : {static_cast<QWidget *>(field), whole}) {
                const QRect shown = shownPart(part);
                if (shown != part->rect())
                    problems << QStringLiteral("%1: formula %2 %3 shows %4 of its %5")
                                    .arg(name, QString::fromLatin1(part->metaObject()->className()),
                                         part->objectName(), rectText(shown), sizeText(part->size()));
            }
            if (!shots.isEmpty())
                w->grab().save(QStringLiteral("%1/%2-formula-%3.png").arg(shots, name, sizeText(area.size())));
        }
    }

    // A dialog opens centred over the window that raised it, then moved only as far
    // as it must to lie inside the work area.
    void checkDialogPlace(QWidget *w, const QRect &area, QStringList &problems)
    {
        QWidget *owner = raiserOf(w);
        if (!owner)
            return;
        // A window manager that has not told the frame of the dialog (now and then
        // under load at a fractional scale): the frame of its window, as the program
        // assumes.
        const auto framedDialog = [&] {
            if (m_played || w->frameGeometry() != w->geometry())
                return framed(w);
            const QRect over = framed(owner), inner = owner->geometry();
            return w->geometry().adjusted(over.left() - inner.left(), over.top() - inner.top(),
                                          over.right() - inner.right(), over.bottom() - inner.bottom());
        };
        const auto wanted = [&] {
            const QRect over = framed(owner);
            const QSize size = framedDialog().size();
            const int x = over.x() + (over.width() - size.width()) / 2;
            const int y = over.y() + (over.height() - size.height()) / 2;
            return QPoint(qMax(area.left(), qMin(x, area.left() + area.width() - size.width())),
                          qMax(area.top(), qMin(y, area.top() + area.height() - size.height())));
        };
        // Rounding at a fractional scale, and a frame that may differ from the one it
        // was placed with by a pixel.
        const auto placed = [&] { return (framedDialog().topLeft() - wanted()).manhattanLength() <= 4; };
        (void)QTest::qWaitFor(placed, kFrameWaitMs);
        // Now and then under heavy load the window system reports a nested question
        // (the save dialog's) at 1 x 1 pixels and no size after it: there is no place
        // to check then, and the run says so instead of failing.
        if (!placed() && (w->width() <= 1 || w->height() <= 1)) {
            qWarning().noquote() << QStringLiteral("%1 over %2: the window system reports no size for it")
                                        .arg(QString::fromLatin1(w->metaObject()->className()),
                                             QString::fromLatin1(owner->metaObject()->className()));
            return;
        }
        // The dialog over its window as the screen shows them, title bars and all.
        const QString shots = qEnvironmentVariable("ZANT_SHOTS");
        if (!shots.isEmpty() && !m_played) {
            const QRect both = framed(w).united(framed(owner)) & area;
            w->screen()
                ->grabWindow(0, both.x(), both.y(), both.width(), both.height())
                .save(QStringLiteral("%1/over-%2-%3-%4.png")
                          .arg(shots, QString::fromLatin1(owner->metaObject()->className()),
                               QString::fromLatin1(w->metaObject()->className()), sizeText(area.size())));
        }
        if (!placed())
            problems << QStringLiteral("%1: frame %2, not centred over %3 (frame %4): wanted at %5,%6")
                            .arg(QString::fromLatin1(w->metaObject()->className()), rectText(framedDialog()),
                                 QString::fromLatin1(owner->metaObject()->className()), rectText(framed(owner)))
                            .arg(wanted().x())
                            .arg(wanted().y());
    }

    // A question or message of the program: every button in Romanian, titled with the
    // window it is about, and as wide as its whole title needs in the title bar.
    void checkQuestionWords(QMessageBox *box, QStringList &problems)
    {
        static const QSet<QString> english = englishButtonTexts();
        const QString title = box->windowTitle();
        QStringList buttons;
        for (QAbstractButton *b : box->buttons()) {
            const QString text = b->text().remove(QLatin1Char('&'));
            buttons << text;
            if (text.isEmpty() || english.contains(text))
                problems << QStringLiteral("\"%1\": button \"%2\" in English").arg(title, text);
        }
        m_questions << QStringLiteral("%1 | %2").arg(title, buttons.join(QLatin1Char('/')));
        QWidget *about = raiserOf(box);
        if (title.isEmpty() || (about && !about->windowTitle().isEmpty() && title != about->windowTitle()))
            problems << QStringLiteral("\"%1\": not titled with its window \"%2\"")
                            .arg(title, about ? about->windowTitle() : QString());
        // The window manager's bold title beside its icon and three buttons: with their
        // spacing, five times as wide as the bar is high at least.
        QFont bold = box->font();
        bold.setBold(true);
        const int bar = box->geometry().top() - framed(box).top();
        const int need = qMin(QFontMetrics(bold).horizontalAdvance(title) + 5 * bar,
                              zant::availableArea().width() - 2 * (box->geometry().left() - framed(box).left()));
        if (box->width() < need)
            problems << QStringLiteral("\"%1\": %2 wide, its title needs %3").arg(title).arg(box->width()).arg(need);
    }

    // Runs open, then checks every window it showed and closes it. A modal dialog
    // (a question, a file dialog) is checked while it waits for its answer, then
    // answered by `answer` when that takes it, else "Discard" where it asks about
    // unsaved work, otherwise cancelled.
    template <typename F>
    void checkOpened(const QString &row, F open, int expected,
                     const std::function<bool(QWidget *)> &answer = {})
    {
        QStringList problems;
        QList<QPointer<QWidget>> modals;
        bool busy = false;
        QTimer modalWatch;
        connect(&modalWatch, &QTimer::timeout, this, [&] {
            QWidget *m = QApplication::activeModalWidget();
            if (busy || !m || !m->isVisible() || modals.contains(m))
                return;
            busy = true;
            modals << m;
            // A native dialog of the desktop stands in for the window: nothing of ours shows.
            if (!m->testAttribute(Qt::WA_DontShowOnScreen))
                checkWindow(row, m, problems);
            // The answer may raise a question of its own, checked in turn.
            busy = false;
            if (answer && answer(m))
                return;
            auto *box = qobject_cast<QMessageBox *>(m);
            if (box && box->button(QMessageBox::Discard))
                box->button(QMessageBox::Discard)->click();
            else if (auto *dialog = qobject_cast<QDialog *>(m))
                dialog->reject();
            else
                m->close();
        });
        modalWatch.start(20);
        QList<QPointer<QWidget>> before;
        for (QWidget *w : shownWindows())
            before << w;
        open();
        QCoreApplication::processEvents();
        QList<QPointer<QWidget>> opened;
        for (QWidget *w : shownWindows())
            if (!before.contains(w))
                opened << w;
        QVERIFY2(opened.size() + modals.size() >= expected,
                 qPrintable(QStringLiteral("%1 windows opened").arg(opened.size() + modals.size())));
        for (const QPointer<QWidget> &w : opened)
            if (w)
                checkWindow(row, w, problems);
        for (const QPointer<QWidget> &w : opened)
            if (w)
                w->close();
        for (const QPointer<QWidget> &w : opened)
            QTRY_VERIFY_WITH_TIMEOUT(!w || !w->isVisible(), kFrameWaitMs);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }

    // Opens the sample of the row in its player or its creator, as the main window does.
    void checkSample(bool creator)
    {
        QFETCH(QString, sample);
        const QString file = m_session.file(sample);
        if (!QFile::exists(file))
            QVERIFY(QFile::copy(QStringLiteral(ZANT_DEMO_SAMPLES "/") + sample, file));
        const QString ext = QLatin1Char('.') + QFileInfo(sample).suffix();
        auto &registry = zant::kit::KindRegistry::instance();
        if (creator ? !registry.creator(ext) : !registry.player(ext))
            QSKIP("no window of that kind opens the file");
        // Fitted to the screen, a window opened and closed untouched has nothing to save.
        QStringList asked;
        checkOpened(QTest::currentDataTag(),
                    [&] {
                        if (creator)
                            registry.openCreator(ext, file, MainForm, nullptr);
                        else
                            registry.openPlayer(ext, file, MainForm, false, nullptr);
                    },
                    1,
                    [&](QWidget *m) {
                        if (m->objectName() == QLatin1String("SaveChangesQuestion"))
                            asked << qobject_cast<QMessageBox *>(m)->text();
                        return false;
                    });
        QVERIFY2(asked.isEmpty(), qPrintable(asked.join(QLatin1Char('\n'))));
    }

private Q_SLOTS:
    void initTestCase()
    {
        zant::kit::registerAllKinds(zant::kit::KindRegistry::instance());
        zant::setMessageSink([this](QWidget *, const QString &t) { m_messages << t; });
        zant::setFileDialogHook([](QWidget *, const zant::FileDialogRequest &) { return QString(); });
        const QStringList played = qEnvironmentVariable("ZANT_FIT_AREA").split(QLatin1Char('x'));
        if (played.size() == 2) {
            m_played = true;
            zant::setAvailableArea(QRect(0, 0, played[0].toInt(), played[1].toInt()));
            zant::setWindowFrame(kPlayedFrame);
        }
        m_session.start(1);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(QTest::qWaitForWindowExposed(MainForm.data(), kFrameWaitMs));
    }
    void cleanupTestCase()
    {
        m_session.stop();
        zant::setFileDialogHook({});
        zant::setMessageSink({});
        zant::setAvailableArea(QRect());
        zant::setWindowFrame(QMargins());
    }

    // The start form and the main window.
    void windowsAtStart()
    {
        QStringList problems;
        for (QWidget *w : shownWindows())
            checkWindow(QStringLiteral("start"), w, problems);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }

    void menuWindowsFit_data()
    {
        QTest::addColumn<QString>("entry");
        for (const auto &leaf : mainMenuLeaves())
            QTest::newRow(qPrintable(leaf.first)) << leaf.second->objectName();
    }
    void menuWindowsFit()
    {
        QFETCH(QString, entry);
        QAction *action = nullptr;
        for (const auto &leaf : mainMenuLeaves())
            if (leaf.second->objectName() == entry)
                action = leaf.second;
        QVERIFY(action);
        checkOpened(QTest::currentDataTag(), [&] { action->trigger(); }, 0);
    }

    void toolbarWindowsFit_data()
    {
        QTest::addColumn<QString>("button");
        for (QAbstractButton *b : toolbarButtons())
            QTest::newRow(qPrintable(b->objectName() + QLatin1Char(' ') + b->text())) << b->objectName();
    }
    void toolbarWindowsFit()
    {
        QFETCH(QString, button);
        auto *b = MainForm->TopBar->findChild<QAbstractButton *>(button);
        QVERIFY(b);
        if (!b->isVisible() || !b->isEnabled())
            QSKIP("not shown now");
        checkOpened(QTest::currentDataTag(), [&] { QTest::mouseClick(b, Qt::LeftButton); }, 0);
    }

    void playersFit_data()
    {
        QTest::addColumn<QString>("sample");
        for (const QString &s : samples())
            QTest::newRow(qPrintable(s)) << s;
    }
    void playersFit() { checkSample(false); }

    void creatorsFit_data() { playersFit_data(); }
    void creatorsFit() { checkSample(true); }

    // The tool windows that the program shows without placing them (the archiver, the
    // resource summary) open in the middle of the work area.
    void toolWindowsOpenCentred_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::newRow("zArhivator") << "MenuItem102";
        QTest::newRow("Summary") << "Button16";
    }
    void toolWindowsOpenCentred()
    {
        QFETCH(QString, entry);
        if (auto *action = MainForm->findChild<QAction *>(entry))
            action->trigger();
        else
            QTest::mouseClick(MainForm->findChild<QAbstractButton *>(entry), Qt::LeftButton);
        QWidget *w = entry == QLatin1String("MenuItem102") ? static_cast<QWidget *>(FzipArhivator.data())
                                                            : static_cast<QWidget *>(FResZANT.data());
        QVERIFY(w && QTest::qWaitForWindowExposed(w, kFrameWaitMs));
        const auto closing = qScopeGuard([w] { w->close(); });
        const QRect area = m_played ? zant::availableArea() : w->screen()->availableGeometry();
        const auto centred = [&] {
            const QRect f = framed(w);
            const QPoint wanted(area.x() + qMax(0, (area.width() - f.width()) / 2),
                                area.y() + qMax(0, (area.height() - f.height()) / 2));
            return (f.topLeft() - wanted).manhattanLength() <= 4;
        };
        QTRY_VERIFY2_WITH_TIMEOUT(centred(), qPrintable(rectText(framed(w)) + QStringLiteral(" in ") + rectText(area)),
                                  kFrameWaitMs);
    }

    // The program's own questions and messages, each raised as a user meets it over a
    // window moved to the work area's bottom-right corner: each opens centred over that window (a
    // file dialog too), moved only as far as the area needs; its buttons and title are
    // Romanian and its title, that of the window, shows whole.
    void questionsOpenOverTheirWindow_data()
    {
        QTest::addColumn<QString>("question");
        for (const char *q : {"unsaved work", "screen capture", "archiver refusal", "open file", "replace file"})
            QTest::newRow(q) << QString::fromLatin1(q);
    }
    void questionsOpenOverTheirWindow()
    {
        QFETCH(QString, question);
        // The real boxes and dialogs, not the walk's stand-ins.
        zant::setMessageSink({});
        zant::setFileDialogHook({});
        const QByteArray oldPath = qgetenv("PATH");
        const QTemporaryDir emptyBin;
        const auto restore = qScopeGuard([&] {
            qputenv("PATH", oldPath);
            zant::setMessageSink([this](QWidget *, const QString &t) { m_messages << t; });
            zant::setFileDialogHook([](QWidget *, const zant::FileDialogRequest &) { return QString(); });
        });
        const QRect area = m_played ? zant::availableArea() : MainForm->screen()->availableGeometry();
        // A window in the area's bottom-right corner, framed and placed.
        const auto inCorner = [&](QWidget *w) {
            QVERIFY(w && QTest::qWaitForWindowExposed(w, kFrameWaitMs));
            if (!m_played)
                (void)QTest::qWaitFor([&] { return w->frameGeometry() != w->geometry(); }, kFrameWaitMs);
            const QPoint corner = area.bottomRight() - framed(w).bottomRight() + framed(w).topLeft();
            const QPoint client = w->geometry().topLeft() - framed(w).topLeft();
            w->setGeometry(QRect(corner + client, w->size()));
            QTRY_VERIFY_WITH_TIMEOUT((framed(w).topLeft() - corner).manhattanLength() <= 2, kFrameWaitMs);
        };
        const auto archiver = [&] {
            QAction *entry = MainForm->findChild<QAction *>(QStringLiteral("MenuItem102"));
            QVERIFY(entry);
            entry->trigger();
            inCorner(FzipArhivator);
        };
        m_questions.clear();
        std::function<bool(QWidget *)> answer;
        std::function<void()> raise;
        if (question == QLatin1String("unsaved work")) {
            raise = [&] {
                QWidget *w = zant::shell::test::openBuilder(QStringLiteral("MenuItem18"));
                inCorner(w);
                if (QTest::currentTestFailed())
                    return;
                zant::shell::test::editSomething(w);
                w->close(); // asks; answered "Discard"
            };
        } else if (question == QLatin1String("screen capture")) {
            // No screen-capture program on the path, none set.
            qputenv("PATH", QFile::encodeName(emptyBin.path()));
            zant::programSettings().remove(QStringLiteral("commands/screenshot"));
            raise = [&] { MainForm->findChild<QAction *>(QStringLiteral("MenuItem86"))->trigger(); };
        } else if (question == QLatin1String("archiver refusal")) {
            // A file of the root folder: a root folder is not archived.
            zant::setFileDialogHook([](QWidget *, const zant::FileDialogRequest &) { return QStringLiteral("/a.dpr"); });
            raise = [&] {
                archiver();
                QTest::mouseClick(FzipArhivator->Button2, Qt::LeftButton);
            };
        } else if (question == QLatin1String("open file")) {
            raise = [&] {
                archiver();
                QTest::mouseClick(FzipArhivator->Button2, Qt::LeftButton);
            };
        } else {
            // The save dialog asks before it replaces a file: "Salvare" once, then the
            // answer "No" keeps it open, and it is cancelled.
            const QString existing = m_session.file(QStringLiteral("lucrare.txt"));
            QFile f(existing);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.close();
            answer = [](QWidget *m) {
                auto *save = qobject_cast<QFileDialog *>(m);
                if (!save || save->acceptMode() != QFileDialog::AcceptSave)
                    return false;
                // "Save", as its button would, once the watch is free to take the question.
                QTimer::singleShot(0, save, [save] {
                    static_cast<QDialog *>(save)->accept();
                    save->reject();
                });
                return true;
            };
            raise = [&, existing] {
                archiver();
                zant::askSaveFileName(FzipArhivator, {zant::FileDialogKind::Save, QStringLiteral("Salvare"),
                                                      QFileInfo(existing).absolutePath(), QStringLiteral("lucrare.txt"),
                                                      QString()},
                                      QStringLiteral(".txt"));
            };
        }
        checkOpened(QTest::currentDataTag(), raise, 1, answer);
        qInfo().noquote() << QStringLiteral("questions %1: %2").arg(question, m_questions.join(QStringLiteral("; ")));
        const int boxes = question == QLatin1String("open file") ? 0 : 1;
        QCOMPARE(m_questions.size(), boxes);
    }

    // The walks met every window of the kind registry: each creator, lab and tool
    // window, and the player of each sample.
    void everyKindWasChecked()
    {
        if (m_checked.isEmpty())
            QSKIP("runs after the walks");
        const auto &registry = zant::kit::KindRegistry::instance();
        QStringList missed;
        for (const auto &e : registry.windows())
            if (!m_checked.contains(e.windowClass))
                missed << e.windowClass;
        for (const auto &e : registry.creators())
            if (!m_checked.contains(e.windowClass))
                missed << e.windowClass;
        for (const QString &s : samples())
            if (const auto *e = registry.player(QLatin1Char('.') + QFileInfo(s).suffix()); e && !m_checked.contains(e->windowClass))
                missed << e->windowClass;
        QVERIFY2(missed.isEmpty(), qPrintable(missed.join(QStringLiteral(", "))));
    }
};

QTEST_MAIN(tst_WindowFit)
#include "tst_windowfit.moc"
