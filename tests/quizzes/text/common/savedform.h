#pragma once
// What the text creators' tests of their saved form share: a demo sample copied into
// the workspace, the creator's form (what its save would write now), and closing a
// creator with the unsaved-work question answered Cancel.

#include "shared/kit/kindregistry.h"
#include "shared/kit/protocols.h"
#include "shared/richedit/richeditor.h"
#include "tests/support/testsupport.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QSpinBox>
#include <QMessageBox>
#include <QPointer>
#include <QTest>

#include <functional>

namespace zant::test {

using SavedForm = kit::QuizCreator::SavedForm;

// A writable copy of the demo sample `name` in the workspace.
inline QString demoCopy(Workspace &ws, const QString &name)
{
    const QString to = ws.path(name);
    touch(to, readBytes(QStringLiteral(ZANT_DEMO_SAMPLES "/") + name));
    return to;
}

// The creator of a kind opened on a copy of its demo sample as the program opens it:
// loaded, shown, watched over by the unsaved-work guard.
template <typename Creator>
struct DemoCreator {
    kit::KindRegistry reg;
    QWidget main;
    QString path;
    DemoCreator(Workspace &ws, void (*registerKind)(kit::KindRegistry &), const QString &sample)
        : path(demoCopy(ws, sample))
    {
        registerKind(reg);
    }
    Creator *open()
    {
        const QString ext = QLatin1Char('.') + QFileInfo(path).suffix();
        return qobject_cast<Creator *>(reg.openCreator(ext, path, &main, &main));
    }
};

// What the creator's save would write now; fails the test when it cannot tell.
inline SavedForm formOf(QWidget *w)
{
    auto *creator = dynamic_cast<kit::QuizCreator *>(w);
    const std::optional<SavedForm> form = creator ? creator->savedForm() : std::nullopt;
    if (!form)
        QTest::qFail("the creator does not tell what its save would write", __FILE__, __LINE__);
    return form.value_or(SavedForm());
}

// Closes w with the unsaved-work question answered Cancel: whether it was asked. A
// window that asked stays open.
inline bool closingAsks(QWidget *w)
{
    QuestionAnswerer cancel(QMessageBox::Cancel);
    const QPointer<QWidget> window(w);
    window->close();
    return !cancel.asked.isEmpty();
}

// Types at the end of the editor's text.
inline void typeAtEnd(RichEditor *e, const QString &text)
{
    e->setFocus();
    QTest::keyClick(e, Qt::Key_End, Qt::ControlModifier);
    typeText(e, text);
}

// One change made to a creator of rich editors, as the teacher makes it: "text" typed
// at the end of `editor`, "picture" put into it, "count" (the spin box `spin` of w one
// step down, then the button `ok`), or "caret" (only the caret moved in `editor`, the
// work unchanged). False for another change.
inline bool changeEditors(QWidget *w, RichEditor *editor, const QString &change, const char *spin = nullptr,
                          const char *ok = nullptr)
{
    if (change == QLatin1String("text")) {
        typeAtEnd(editor, QStringLiteral(" nou"));
    } else if (change == QLatin1String("picture")) {
        QImage picture(12, 12, QImage::Format_ARGB32);
        picture.fill(Qt::red);
        editor->setFocus();
        editor->insertPicture(picture);
    } else if (change == QLatin1String("count") && spin) {
        auto *box = findControl<QSpinBox>(w, QString::fromLatin1(spin));
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Down);
        if (ok)
            clickButton(w, ok);
    } else if (change == QLatin1String("caret")) {
        QTest::mouseClick(editor->viewport(), Qt::LeftButton, {}, QPoint(4, 4));
        QTest::keyClick(editor, Qt::Key_End);
    } else {
        return false;
    }
    return true;
}

// The creator that open() makes on a sample it loads: its form stays the same while
// nothing changes, closing it asks nothing, and a "Save As" (the button saveAs, its
// dialog answered `answer`) writes exactly the form (the file at `saved`, as read by
// readSaved) and leaves the form as it was; closing after the save asks nothing.
inline void checkSaveWritesTheForm(Workspace &ws, const std::function<QWidget *()> &open, const char *saveAs,
                                   const QString &answer, const QString &saved,
                                   const std::function<SavedForm(const QString &)> &readSaved)
{
    QPointer<QWidget> loaded = open();
    QVERIFY(loaded);
    // Placed and laid out by the window system first, as the teacher sees it.
    QVERIFY(QTest::qWaitForWindowExposed(loaded, kSlowWaitMs));
    QCoreApplication::processEvents();
    const SavedForm form = formOf(loaded);
    QVERIFY(!form.isEmpty());
    QCOMPARE(formOf(loaded), form);
    QVERIFY(!closingAsks(loaded));
    QTRY_VERIFY_WITH_TIMEOUT(!loaded || !loaded->isVisible(), kSlowWaitMs);

    QPointer<QWidget> w = open();
    QVERIFY(w);
    ws.dialogAnswers.push_back(answer);
    clickButton(w, saveAs);
    QVERIFY2(QFile::exists(saved), qPrintable(saved));
    QCOMPARE(readSaved(saved), form);
    QCOMPARE(formOf(w), form);
    QVERIFY(!closingAsks(w));
    QTRY_VERIFY_WITH_TIMEOUT(!w || !w->isVisible(), kSlowWaitMs);
}

// A file's form: the one entry "" with its bytes.
inline SavedForm fileForm(const QString &path)
{
    return SavedForm{{QString(), readBytes(path)}};
}

} // namespace zant::test
