#pragma once
// What the creators' tests of the unsaved-work question share: the form a creator says
// its save would write, the form of a file a save wrote, the question at close, and a
// fixture that opens a creator on a copy of a demo sample.

#include "shared/archive/packedarchive.h"
#include "shared/kit/kindregistry.h"
#include "shared/kit/protocols.h"
#include "shared/kit/savedform.h"
#include "tests/support/testsupport.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace zant::test {

using SavedForm = zant::kit::QuizCreator::SavedForm;

// The form the creator window w says its save would write; fails the test (and gives
// an empty form) when it cannot tell.
inline SavedForm formOf(QWidget *w)
{
    auto *creator = dynamic_cast<zant::kit::QuizCreator *>(w);
    const std::optional<SavedForm> form = creator ? creator->savedForm() : std::nullopt;
    if (!form)
        QTest::qFail("the creator does not tell what its save would write", __FILE__, __LINE__);
    return form.value_or(SavedForm());
}

// The form of a rich document file that a save wrote: its bytes under "", without
// what only the view holds (the caret, the selection, the scroll offsets).
inline SavedForm documentFileForm(const QString &path)
{
    return {{QString(), zant::kit::documentFormBytes(readBytes(path))}};
}

// The form of a packed archive that a save wrote: each member's name with its bytes.
inline SavedForm packageForm(const QString &package)
{
    QTemporaryDir dir;
    QStringList names;
    zant::Decomprim(package, dir.path(), names);
    SavedForm form;
    for (const QString &name : std::as_const(names))
        form.insert(name, readBytes(dir.path() + QLatin1Char('/') + name));
    return form;
}

// Closes w, answering the unsaved-work question with Cancel (a window that asks stays
// open); returns how many times it was asked.
inline int questionsAtClose(QWidget *w)
{
    QuestionAnswerer answer(QMessageBox::Cancel);
    w->close();
    return int(answer.asked.size());
}

// Puts the caret at the end of an editor's text and types text there.
inline void typeAtEnd(QWidget *editor, const QString &text)
{
    editor->setFocus();
    QTest::keyClick(editor, Qt::Key_End, Qt::ControlModifier);
    typeText(editor, text);
}

// The change makes the form of w differ, and closing w then asks (Cancel: it stays).
inline void checkChangeAsks(QWidget *w, const std::function<void()> &change)
{
    const SavedForm before = formOf(w);
    change();
    const SavedForm after = formOf(w);
    QCOMPARE(questionsAtClose(w), 1);
    QVERIFY(w->isVisible());
    QVERIFY(after != before);
}

// Closing w asks nothing and closes it.
inline void checkClosingAsksNothing(QWidget *w)
{
    QCOMPARE(questionsAtClose(w), 0);
    QVERIFY(!w->isVisible());
}

// The changes of a creator's table, named, as the rows of a test's data ("change":
// the index in the table).
template <typename Change, size_t N>
void addChangeRows(const std::pair<const char *, Change> (&changes)[N])
{
    QTest::addColumn<int>("change");
    for (size_t i = 0; i < N; ++i)
        QTest::addRow("%s", changes[i].first) << int(i);
}

// A creator of one kind (window class W) opened on a copy of a demo sample in a fresh
// workspace, the kind registered in its own registry; start() in a test's init,
// stop() in its cleanup. The window's save is its "Save As" button, answered with a
// file of the workspace.
template <typename W>
class SampleFixture {
public:
    using Registration = void (*)(zant::kit::KindRegistry &);
    using Change = std::function<void(W *)>;

    // sample: the file's name in scripts/demo-samples; loaded: whether a window holds
    // the sample once opened; written: the form of a file the save wrote.
    SampleFixture(Registration registration, QString sample, const char *saveAs, std::function<bool(W *)> loaded,
                  std::function<SavedForm(const QString &)> written = documentFileForm)
        : m_registration(registration), m_sampleName(std::move(sample)), m_saveAs(saveAs), m_loaded(std::move(loaded)),
          m_written(std::move(written))
    {
    }

    // How a window is opened on the sample; by default the registry's creator of the
    // sample's extension, opened on it.
    std::function<W *()> opener = [this] {
        return qobject_cast<W *>(registry->openCreator(extension(), sample, main.get(), main.get()));
    };

    void start()
    {
        ws = std::make_unique<Workspace>();
        registry = std::make_unique<zant::kit::KindRegistry>();
        m_registration(*registry);
        main = std::make_unique<QWidget>();
        main->resize(1200, 800);
        sample = ws->path(m_sampleName);
        QVERIFY(QFile::copy(QStringLiteral(ZANT_SOURCE_DIR "/scripts/demo-samples/") + m_sampleName, sample));
    }

    void stop()
    {
        QList<QPointer<QWidget>> windows;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<W *>(w))
                windows << w;
        for (const QPointer<QWidget> &w : windows)
            delete w.data();
        main.reset();
        registry.reset();
        ws.reset();
    }

    // A window opened on the sample, or nullptr (the test failed).
    W *open()
    {
        W *w = opener();
        if (!w || !m_loaded(w)) {
            QTest::qFail("the creator did not open the sample", __FILE__, __LINE__);
            return nullptr;
        }
        return w;
    }

    // Saves w with its "Save As" into a new file of the workspace; returns the file.
    QString saveAs(W *w)
    {
        const QString file = ws->path(QStringLiteral("copie") + extension());
        ws->dialogAnswers.push_back(file);
        clickButton(w, m_saveAs);
        return file;
    }

    // A window just opened on the sample: telling its form again gives the same, and
    // its save writes that form.
    void checkSaveWritesForm()
    {
        W *w = open();
        if (!w)
            return;
        const SavedForm opened = formOf(w);
        QVERIFY(!opened.isEmpty());
        QCOMPARE(formOf(w), opened);
        const QString file = saveAs(w);
        QCOMPARE(m_written(file), opened);
    }

    // Moving about the editor of a window just opened (a click, the caret moved, all
    // selected) changes nothing of its form, and closing it asks nothing.
    void checkMovingAboutAsksNothing(const std::function<QWidget *(W *)> &editor)
    {
        W *w = open();
        if (!w)
            return;
        const SavedForm opened = formOf(w);
        QWidget *e = editor(w);
        auto *area = qobject_cast<QAbstractScrollArea *>(e);
        QTest::mouseClick(area ? area->viewport() : e, Qt::LeftButton, {}, QPoint(20, 10));
        QTest::keyClick(e, Qt::Key_Right);
        QTest::keyClick(e, Qt::Key_Down);
        QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(formOf(w), opened);
        checkClosingAsksNothing(w);
    }

    // Closing a window just opened asks nothing, nor closing one changed and saved.
    void checkNothingAskedAfterLoadOrSave(const Change &change)
    {
        W *w = open();
        if (!w)
            return;
        checkClosingAsksNothing(w);
        if (QTest::currentTestFailed() || !(w = open()))
            return;
        change(w);
        saveAs(w);
        checkClosingAsksNothing(w);
    }

    // The row's change of changes (see addChangeRows), made in a window just opened,
    // makes its form differ, and closing it then asks.
    template <size_t N>
    void checkChangeRow(const std::pair<const char *, Change> (&changes)[N])
    {
        QFETCH(int, change);
        if (W *w = open())
            checkChangeAsks(w, [&] { changes[change].second(w); });
    }

    std::unique_ptr<Workspace> ws;
    std::unique_ptr<zant::kit::KindRegistry> registry;
    std::unique_ptr<QWidget> main;
    QString sample;

private:
    QString extension() const { return m_sampleName.mid(m_sampleName.lastIndexOf(QLatin1Char('.'))); }

    Registration m_registration;
    QString m_sampleName;
    const char *m_saveAs;
    std::function<bool(W *)> m_loaded;
    std::function<SavedForm(const QString &)> m_written;
};

} // namespace zant::test
