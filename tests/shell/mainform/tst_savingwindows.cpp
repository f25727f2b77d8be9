// Every window that can save its work asks before losing it. The walk opens every
// window the program can open: the player of every kind with a demo sample (from the
// margin where it opens there, so its answer area shows), the creator of every kind,
// every window of the menus' window table (builders, labs, tool windows) and the
// read-aloud window that the textbook's text selection opens (on a stand-in sound card
// that records what the test feeds it).
//
// The rule, window by window:
// - a creator that carries the creators' guard (a row in the creators' table) is
//   covered by it and by its own tests;
// - the window's save controls are its buttons whose text or name says "sav" (save,
//   saving) or "salv" (salvare, salvează), in any case; a window with none has nothing
//   to save;
// - its work is what one of its saves keeps of what the user puts into it: a mark
//   typed into each of its editors (text editors, then line boxes), and a recording
//   (a button whose text or name says "record" or "înregistr" pressed, a block of
//   sound delivered, the button pressed again); each save control is then pressed, its
//   dialog answered with a new file. What it wrote is that file and the files it wrote
//   in the session's folders (a save that names its file itself), a package read by
//   the files packed in it. The work is the first editor whose mark, or the recording
//   whose sound, what it wrote holds. A save that writes something else
//   (a picture, a PDF, an encoded sound of nothing typed) keeps no typed work: the
//   window is left out, and the log says so.
// For a window with work:
// - untouched, neither its close nor the program's end asks anything;
// - just saved, the program's end asks nothing;
// - with new work, the program's end asks (Cancel keeps it), and the close asks
//   (Cancel keeps the window and its work) or, where the window refuses the close and
//   only hides itself, keeps the work, and the program's end asks for it;
// - every other button, pressed with the question answered Cancel and any file dialog
//   answered with the file the save wrote (the window's own kind of file), asks or
//   keeps the work;
// - "Save" in the question runs the window's save: with its dialog cancelled the
//   window stays; answered (or a save that names its file itself), what it wrote holds
//   the work and the window goes.

#include "tests/shell/mainform/creatorwork.h"
#include "tests/shell/readaloud/fakes.h"

#include "shared/archive/packedarchive.h"
#include "shared/core/errors.h"
#include "shared/kit/kindregistry.h"
#include "shared/kit/programend.h"
#include "shared/kit/unsavedwork.h"
#include "shared/ui/dialogs.h"
#include "shared/ui/messages.h"
#include "shell/mainform/tmainform.h"
#include "shell/readaloud/tfseltext.h"
#include "shell/viewer/textbookviewer.h"
#include "tests/support/testsupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QDirIterator>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>

#include <functional>
#include <memory>

using namespace zant::shell::test;
using zant::test::QuestionAnswerer;

namespace {

const QRegularExpression kSaves(QStringLiteral("sav|salv"), QRegularExpression::CaseInsensitiveOption);
const QRegularExpression kRecords(QStringLiteral("record|înregistr"), QRegularExpression::CaseInsensitiveOption);

// The demo sample of a player's kind ("" when there is none).
QString sampleFor(const QString &ext)
{
    return QDir(QStringLiteral(ZANT_DEMO_SAMPLES)).entryList({QLatin1Char('*') + ext}, QDir::Files).value(0);
}

// The window and the widgets it shows in a graphics view (each a window of its own).
QList<QWidget *> windowsOf(QWidget *window)
{
    QList<QWidget *> out{window};
    for (auto *view : window->findChildren<QGraphicsView *>())
        if (view->window() == window && view->scene())
            for (QGraphicsItem *item : view->scene()->items())
                if (auto *proxy = dynamic_cast<QGraphicsProxyWidget *>(item); proxy && proxy->widget())
                    out << proxy->widget();
    return out;
}

// The widgets of window, those it shows in a graphics view included.
QList<QWidget *> widgetsOf(QWidget *window)
{
    QList<QWidget *> out;
    for (QWidget *top : windowsOf(window))
        for (QWidget *w : top->findChildren<QWidget *>())
            if (w->window() == top)
                out << w;
    return out;
}

// The buttons a user presses (not ticks, options or the parts of a tab bar).
QList<QAbstractButton *> pressable(QWidget *window)
{
    QList<QAbstractButton *> out;
    for (QWidget *top : windowsOf(window))
        out << actionButtons(top);
    return out;
}

bool matches(QAbstractButton *b, const QRegularExpression &re)
{
    return b->text().contains(re) || b->objectName().contains(re);
}

// True when w shows once the page of a tab control it lies on is chosen.
bool reachable(QWidget *w)
{
    showPageOf(w);
    return w->isVisible() && w->isEnabled();
}

// The button b of window, reached as a user would: its page shown, else the window's
// other buttons pressed until it shows; nullptr when it cannot be reached.
QAbstractButton *reach(QWidget *window, QAbstractButton *b)
{
    if (reachable(b))
        return b;
    if (b->objectName().isEmpty())
        return nullptr;
    // A question a button pressed on the way raises is cancelled: it replaces nothing.
    QuestionAnswerer cancel(QMessageBox::Cancel);
    return reachButton(window, b->objectName());
}

// The editors a user types into: text editors first, then line boxes (those of an
// editable combo box too).
QList<QWidget *> editors(QWidget *window)
{
    QList<QWidget *> texts, lines;
    for (QWidget *w : widgetsOf(window)) {
        if (auto *t = qobject_cast<QTextEdit *>(w); t && !t->isReadOnly())
            texts << w;
        else if (auto *p = qobject_cast<QPlainTextEdit *>(w); p && !p->isReadOnly())
            texts << w;
        else if (auto *l = qobject_cast<QLineEdit *>(w); l && !l->isReadOnly())
            lines << w;
    }
    return texts + lines;
}

QString textOf(QWidget *editor)
{
    if (auto *t = qobject_cast<QTextEdit *>(editor))
        return t->toPlainText();
    if (auto *p = qobject_cast<QPlainTextEdit *>(editor))
        return p->toPlainText();
    if (auto *l = qobject_cast<QLineEdit *>(editor))
        return l->text();
    return QString();
}

// Types text at the end of an editor, as a user would.
void typeAtEnd(QWidget *editor, const QString &text)
{
    showPageOf(editor);
    editor->setFocus();
    if (auto *t = qobject_cast<QTextEdit *>(editor))
        t->moveCursor(QTextCursor::End);
    else if (auto *p = qobject_cast<QPlainTextEdit *>(editor))
        p->moveCursor(QTextCursor::End);
    else if (auto *l = qobject_cast<QLineEdit *>(editor))
        l->end(false);
    QTest::keyClicks(editor, text);
}

// The files under a folder, each with the time it was last written.
QHash<QString, QDateTime> filesUnder(const QString &dir)
{
    QHash<QString, QDateTime> out;
    QDirIterator it(dir, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        out.insert(it.filePath(), it.fileInfo().lastModified());
    }
    return out;
}

// What the files hold, one after the other; a packed archive (the program's packages)
// by the files packed in it.
QByteArray bytesOf(const QStringList &files)
{
    QByteArray all;
    for (const QString &f : files) {
        all += zant::test::readBytes(f);
        QTemporaryDir unpacked;
        try {
            zant::Descomprimir(f, unpacked.path());
        } catch (const zant::AppError &) {
            continue; // not a package
        }
        all += bytesOf(filesUnder(unpacked.path()).keys());
    }
    return all;
}

bool holds(const QByteArray &bytes, const QString &mark)
{
    return bytes.contains(mark.toLatin1())
        || bytes.contains(QByteArray(reinterpret_cast<const char *>(mark.utf16()), mark.size() * 2));
}

// The sound the stand-in sound card delivers for a recording: a block no silence
// or header holds.
QByteArray soundFor(int n)
{
    QByteArray block;
    for (int i = 0; i < 4410; ++i)
        block += QStringLiteral("Snd%1;").arg(n).toLatin1();
    return block;
}

} // namespace

class tst_SavingWindows : public QObject {
    Q_OBJECT
    CreatorSession m_s;
    zant::readaloud::test::FakeCapture *m_capture = nullptr;
    // The file dialogs' answer: a file in a new folder while a save is pressed, the
    // file a save wrote while another button is.
    QString m_dialogAnswer;
    int m_dialogs = 0; // the file dialogs asked
    int m_marks = 0;
    QSet<QString> m_walked;  // the window classes the walk opened
    QStringList m_withWork;  // the windows whose work it found

    // Opens the window of a row; nullptr when it did not open.
    QWidget *open(const QString &kind, const QString &key)
    {
        zant::kit::KindRegistry &registry = zant::kit::KindRegistry::instance();
        QWidget *w = nullptr;
        if (kind == QLatin1String("player")) {
            const QString copy = QDir::current().filePath(sampleFor(key));
            QFile::remove(copy);
            if (!QFile::copy(QStringLiteral(ZANT_DEMO_SAMPLES "/") + sampleFor(key), copy))
                return nullptr;
            const bool fromMargin = registry.player(key)->fromMargin != zant::kit::Placement::None;
            w = registry.openPlayer(key, copy, MainForm.data(), fromMargin, MainForm.data());
        } else if (kind == QLatin1String("creator")) {
            const QString copy = QDir::current().filePath(sampleFor(key));
            QFile::remove(copy);
            QFile::copy(QStringLiteral(ZANT_DEMO_SAMPLES "/") + sampleFor(key), copy);
            w = registry.openCreator(key, copy, MainForm.data(), MainForm.data());
        } else if (kind == QLatin1String("window")) {
            zant::guarded(nullptr, [&] { w = registry.openWindow(key, MainForm.data()); });
        } else {
            // A rectangle of text selected on the textbook's page.
            Q_EMIT MainForm->Viewer->textSelected(QStringLiteral("Textul selectat de pe pagină."));
            w = FSelText;
        }
        if (w)
            m_walked << QString::fromLatin1(w->metaObject()->className()).section(QStringLiteral("::"), -1);
        return w && w->isVisible() ? w : nullptr;
    }

    // The work found in a window: an editor whose typed text a save keeps, or the
    // recording that a record button makes.
    struct Work {
        QPointer<QWidget> editor;
        QPointer<QAbstractButton> record;
        QPointer<QAbstractButton> save;
        QString mark;    // typed into the editor last
        int sound = 0;   // the sound recorded last
        QString written; // the file the save wrote
    };

    void record(QWidget *window, Work &work)
    {
        work.sound = ++m_marks;
        for (int press = 0; press < 2; ++press) {
            if (QAbstractButton *r = reach(window, work.record))
                QTest::mouseClick(r, Qt::LeftButton);
            if (press == 0 && m_capture)
                m_capture->feed(soundFor(work.sound));
        }
    }

    // New work put into the window.
    void makeWork(QWidget *window, Work &work)
    {
        if (work.editor) {
            work.mark = QStringLiteral("Zq%1w").arg(++m_marks);
            typeAtEnd(work.editor, work.mark);
        } else if (work.record) {
            record(window, work);
        }
    }

    // Runs act with the file dialogs answered by a file in dir; the files it wrote
    // there and in the session's folders (a save that names its file itself).
    QStringList writtenBy(const QString &dir, const std::function<void()> &act)
    {
        m_dialogAnswer = QDir(dir).filePath(QStringLiteral("lucru"));
        const QHash<QString, QDateTime> before = filesUnder(QDir::currentPath());
        act();
        m_dialogAnswer.clear();
        QStringList written = filesUnder(dir).keys();
        const QHash<QString, QDateTime> after = filesUnder(QDir::currentPath());
        for (auto it = after.cbegin(); it != after.cend(); ++it)
            if (before.value(it.key()) != it.value())
                written << it.key();
        return written;
    }

    // Presses a save control with its dialog answered by a file in a new folder;
    // what it wrote.
    QByteArray pressSave(QAbstractButton *save, QString *file = nullptr)
    {
        const QTemporaryDir dir;
        const QStringList written = writtenBy(dir.path(), [&] { QTest::mouseClick(save, Qt::LeftButton); });
        if (file && !written.isEmpty()) {
            // Kept for the test's run: the loads answer with it.
            *file = QDir::current().filePath(
                QStringLiteral("saved-%1-%2").arg(++m_marks).arg(QFileInfo(written[0]).fileName()));
            QFile::copy(written[0], *file);
        }
        return bytesOf(written);
    }

    // True when what the window would save still holds the latest work.
    bool workKept(QWidget *window, Work &work)
    {
        if (work.editor)
            return textOf(work.editor).contains(work.mark);
        QAbstractButton *save = work.save ? reach(window, work.save) : nullptr;
        if (!save)
            return false;
        const bool kept = holds(pressSave(save), QStringLiteral("Snd%1;").arg(work.sound));
        record(window, work); // saved: new work for what comes next
        return kept;
    }

    // Finds the window's work by the rule; an empty Work when there is none.
    Work findWork(QWidget *w, const QList<QAbstractButton *> &saves)
    {
        Work work;
        QHash<QWidget *, QString> marks;
        for (QWidget *e : editors(w)) {
            if (!reachable(e))
                continue;
            marks[e] = QStringLiteral("Zq%1w").arg(++m_marks);
            typeAtEnd(e, marks[e]);
        }
        const auto tryTheSaves = [&](const std::function<bool(const QByteArray &)> &keeps) {
            for (QAbstractButton *s : saves) {
                if (!s || !reachable(s))
                    continue;
                QString file;
                const QByteArray got = pressSave(s, &file);
                if (keeps(got)) {
                    work.save = s;
                    work.written = file;
                    return true;
                }
            }
            return false;
        };
        if (tryTheSaves([&](const QByteArray &bytes) {
                for (QWidget *e : editors(w))
                    if (marks.contains(e) && holds(bytes, marks[e]) && textOf(e).contains(marks[e])) {
                        work.editor = e;
                        return true;
                    }
                return false;
            }))
            return work;
        for (QAbstractButton *r : pressable(w)) {
            if (!matches(r, kRecords) || matches(r, kSaves) || !reach(w, r))
                continue;
            work.record = r;
            record(w, work);
            if (tryTheSaves([&](const QByteArray &bytes) { return holds(bytes, QStringLiteral("Snd%1;").arg(work.sound)); }))
                return work;
            work.record = nullptr;
        }
        return Work();
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_s.initTestCase();
        zant::setFileDialogHook([this](QWidget *, const zant::FileDialogRequest &) {
            ++m_dialogs;
            return m_dialogAnswer;
        });
    }
    void cleanupTestCase() { m_s.cleanupTestCase(); }
    void init()
    {
        m_s.init(2);
        // The read-aloud window on a sound card that records what the test feeds it.
        auto capture = std::make_unique<zant::readaloud::test::FakeCapture>();
        capture->names = {QStringLiteral("Microfon")};
        m_capture = capture.get();
        FSelText = new TFSelText(nullptr, std::move(capture), std::make_unique<zant::readaloud::test::FakeSpeech>());
    }
    void cleanup()
    {
        m_capture = nullptr;
        m_s.cleanup();
    }

    void everyWindowThatSavesAsksBeforeLosingItsWork_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("key");
        const zant::kit::KindRegistry &registry = zant::kit::KindRegistry::instance();
        for (const zant::kit::PlayerEntry &p : registry.players())
            if (!sampleFor(p.ext).isEmpty())
                QTest::addRow("player %s %s", qPrintable(p.windowClass), qPrintable(p.ext)) << "player" << p.ext;
        for (const zant::kit::CreatorEntry &c : registry.creators())
            QTest::addRow("creator %s %s", qPrintable(c.windowClass), qPrintable(c.ext)) << "creator" << c.ext;
        for (const zant::kit::WindowEntry &e : registry.windows())
            QTest::addRow("window %s %s", qPrintable(e.windowClass), qPrintable(e.component)) << "window" << e.component;
        QTest::newRow("read-aloud, from the textbook's selection") << "selection" << QString();
    }
    void everyWindowThatSavesAsksBeforeLosingItsWork()
    {
        QFETCH(QString, kind);
        QFETCH(QString, key);
        QPointer<QWidget> w = open(kind, key);
        QVERIFY2(w, "the window did not open");
        const QString windowClass = QString::fromLatin1(w->metaObject()->className());
        auto closer = std::make_unique<DialogCloser>(w);
        const auto cleanUp = qScopeGuard([&] {
            QuestionAnswerer discard(QMessageBox::Discard);
            if (w)
                w->close();
            if (closer)
                closer->sweep();
        });

        if (zant::kit::creatorButtons(windowClass)) {
            QVERIFY2(zant::kit::guardedWindows().contains(w.data()), "a creator without the creators' guard");
            qInfo().noquote() << windowClass << "is covered by the creators' guard";
            return;
        }
        QList<QAbstractButton *> saves;
        for (QAbstractButton *b : pressable(w))
            if (matches(b, kSaves))
                saves << b;
        if (saves.isEmpty()) {
            qInfo().noquote() << windowClass << "has no save control";
            return;
        }

        // Untouched: nothing is asked.
        {
            QuestionAnswerer cancel(QMessageBox::Cancel);
            QVERIFY(zant::kit::mayEndProgram());
            w->close();
            QCOMPARE(cancel.asked, QStringList());
            QVERIFY2(!w || !w->isVisible(), "an untouched window did not close");
        }
        closer->sweep();
        closer.reset();
        w = open(kind, key);
        QVERIFY(w);
        closer = std::make_unique<DialogCloser>(w);
        saves.clear();
        for (QAbstractButton *b : pressable(w))
            if (matches(b, kSaves))
                saves << b;

        Work work = findWork(w, saves);
        if (!work.save) {
            qInfo().noquote() << windowClass << "saves nothing typed or recorded";
            return;
        }
        m_withWork << windowClass;
        qInfo().noquote() << windowClass << "saves"
                          << (work.editor ? QStringLiteral("what is typed into %1").arg(work.editor->objectName())
                                          : QStringLiteral("the recording of %1").arg(work.record->objectName()))
                          << "with" << work.save->objectName();
        QStringList problems;
        const QString saver = buttonName(work.save);

        // Just saved: nothing is asked.
        {
            QuestionAnswerer cancel(QMessageBox::Cancel);
            QVERIFY(zant::kit::mayEndProgram());
            if (!cancel.asked.isEmpty())
                problems << QStringLiteral("the program's end asks right after %1").arg(saver);
        }

        // New work: the program's end asks, Cancel keeps it.
        makeWork(w, work);
        {
            QuestionAnswerer cancel(QMessageBox::Cancel);
            const bool ended = zant::kit::mayEndProgram();
            if (ended || cancel.asked.size() != 1)
                problems << QStringLiteral("the program's end asked %1 times for unsaved work").arg(cancel.asked.size());
            if (!workKept(w, work))
                problems << QStringLiteral("the program's end lost the work");
        }

        // The close asks (Cancel keeps the window and its work), or only hides the
        // window with its work, which the program's end then asks for.
        bool closeAsks = true;
        {
            QuestionAnswerer cancel(QMessageBox::Cancel);
            const bool closed = w->close();
            if (w && w->isVisible()) {
                if (cancel.asked.size() != 1)
                    problems << QStringLiteral("the close was refused without a question");
            } else if (w && !closed && cancel.asked.isEmpty()) {
                closeAsks = false;
                const bool ended = zant::kit::mayEndProgram();
                if (ended || cancel.asked.size() != 1 || !w->isVisible())
                    problems << QStringLiteral("the close hid the window, and the program's end then asked %1 times")
                                    .arg(cancel.asked.size());
            } else {
                problems << QStringLiteral("the close lost the work without a question");
            }
            if (!w || !w->isVisible())
                QFAIL(qPrintable(problems.join(QLatin1Char('\n'))));
            if (!workKept(w, work))
                problems << QStringLiteral("the close lost the work");
        }

        // Every other button asks or keeps the work.
        QStringList asking;
        QList<QPointer<QAbstractButton>> others;
        for (QAbstractButton *b : pressable(w))
            others << b;
        for (const QPointer<QAbstractButton> &b : std::as_const(others)) {
            if (!b || !w || !w->isVisible() || saves.contains(b.data()))
                continue;
            QAbstractButton *x = reach(w, b);
            if (!x)
                continue;
            const QString name = buttonName(x);
            QuestionAnswerer cancel(QMessageBox::Cancel);
            m_dialogAnswer = work.written;
            QTest::mouseClick(x, Qt::LeftButton);
            m_dialogAnswer.clear();
            closer->sweep();
            if (!w || !w->isVisible()) {
                problems << QStringLiteral("%1 closed the window").arg(name);
                break;
            }
            if (!cancel.asked.isEmpty())
                asking << name;
            if (!workKept(w, work)) {
                problems << QStringLiteral("%1 %2 the work").arg(name, cancel.asked.isEmpty() ? "replaced" : "asked, then lost");
                makeWork(w, work); // new work for the next button
            }
        }
        qInfo().noquote() << windowClass << "asks before:" << asking.join(QStringLiteral(", "));
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));

        // "Save" runs the window's save: its dialog cancelled, the window and its work
        // stay; done, what it wrote holds the work and the window goes.
        const auto leave = [&] {
            if (closeAsks)
                w->close();
            else
                zant::kit::mayEndProgram();
        };
        if (work.editor)
            makeWork(w, work); // a recording is new since its last check
        {
            QuestionAnswerer save(QMessageBox::Save);
            const int dialogs = m_dialogs;
            leave(); // the save's dialog cancelled
            QCOMPARE(save.asked.size(), 1);
            if (m_dialogs == dialogs) // a save that names its file itself was done
                QTRY_VERIFY_WITH_TIMEOUT(!w || !w->isVisible(), zant::test::kSlowWaitMs);
            else
                QVERIFY(w && w->isVisible() && workKept(w, work));
        }
        if (w && w->isVisible()) {
            QuestionAnswerer save(QMessageBox::Save);
            const QTemporaryDir dir;
            const QStringList written = writtenBy(dir.path(), [&] {
                if (!closeAsks)
                    w->close(); // hidden, its work kept for the program's end
                leave();
            });
            QCOMPARE(save.asked.size(), 1);
            QVERIFY(holds(bytesOf(written), work.editor ? work.mark : QStringLiteral("Snd%1;").arg(work.sound)));
            if (closeAsks)
                QTRY_VERIFY_WITH_TIMEOUT(!w || !w->isVisible(), zant::test::kSlowWaitMs);
        }
    }

    // The walk opened every window of the registry's tables and found work to save.
    void theWalkMetEveryWindow()
    {
        if (m_walked.isEmpty())
            QSKIP("runs after the walk");
        const zant::kit::KindRegistry &registry = zant::kit::KindRegistry::instance();
        QStringList missed;
        for (const auto &e : registry.windows())
            if (!m_walked.contains(e.windowClass))
                missed << e.windowClass;
        for (const auto &e : registry.creators())
            if (!m_walked.contains(e.windowClass))
                missed << e.windowClass;
        QVERIFY2(missed.isEmpty(), qPrintable(missed.join(QStringLiteral(", "))));
        qInfo().noquote() << "windows with work:" << m_withWork.join(QStringLiteral(", "));
        QVERIFY(!m_withWork.isEmpty());
    }
};

QTEST_MAIN(tst_SavingWindows)
#include "tst_savingwindows.moc"
