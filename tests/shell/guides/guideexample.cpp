/*
 * Turns the "## Exemplu" section of a guide into a test: guideExample() cuts the section out,
 * orderByExample() ties a table of steps to its text, and ExampleRun plays the steps in an open
 * window with mouse and keyboard. follow() runs one step, whose act calls back into the run's
 * other methods. Files for dialogs are queued in ws.dialogAnswers before the click that opens the
 * dialog, and messages are read from ws.messages afterwards. The QtTest checks leave only the
 * function they stand in, so a caller must ask QTest::currentTestFailed() before it builds on a
 * result.
 */
#include "guideexample.h"

#include "shared/kit/kindregistry.h"
#include "shared/richdoc/richelements.h"
#include "shared/richedit/richeditor.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFileInfo>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>

#include <algorithm>

namespace zant::test {

// Collects the lines between the heading "## Exemplu" and the next line that starts with "#", of
// whatever level. Lines are trimmed and blank ones dropped, so words that are looked up in the
// result must match it without indentation. Without such a heading the result is empty.
QString guideExample(const QString &source)
{
    QStringList lines;
    bool inExample = false;
    for (const QString &raw : source.split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (line.startsWith(QLatin1Char('#'))) {
            inExample = line == QLatin1String("## Exemplu");
            continue;
        }
        if (inExample && !line.isEmpty())
            lines << line;
    }
    return lines.join(QLatin1Char('\n'));
}

// Cuts the example into half-open ranges, each from its "1. " up to the next number or the end.
// "Intro\n1. A\n2. B" gives 6 to 11 and 11 to 15; the text before the first number belongs to no
// range.
QList<TextRange> numberedSteps(const QString &example)
{
    static const QRegularExpression number(QStringLiteral("^\\d+\\. "), QRegularExpression::MultilineOption);
    QList<TextRange> steps;
    for (auto it = number.globalMatch(example); it.hasNext();) {
        const int at = int(it.next().capturedStart());
        // The end of a step is known only when the next one is found; until then it is the end of
        // the text.
        if (!steps.isEmpty())
            steps.last().end = at;
        steps << TextRange{at, int(example.size())};
    }
    return steps;
}

// Sorts the table by where each step's words stand in the example and checks both directions: the
// words of a step occur exactly once, and every numbered step has at least one table step starting
// in it. The table is rewritten only at the end, so a failed check leaves it as it was.
void orderByExample(const QString &example, std::vector<GuideStep> &steps)
{
    std::vector<std::pair<int, GuideStep>> placed;
    for (const GuideStep &s : steps) {
        const int at = int(example.indexOf(s.words));
        QVERIFY2(at >= 0, qPrintable(QStringLiteral("„%1” is not in the example:\n%2").arg(s.words, example)));
        // Searching from at + 1 also finds an occurrence that overlaps the first. Words that occur
        // twice would leave the place of the step open.
        QVERIFY2(example.indexOf(s.words, at + 1) < 0,
                 qPrintable(QStringLiteral("„%1” stands twice in the example").arg(s.words)));
        placed.emplace_back(at, s);
    }
    // Two steps can start at the same place when the words of one begin the words of the other;
    // the stable sort then keeps their order in the table.
    std::stable_sort(placed.begin(), placed.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    const QList<TextRange> numbered = numberedSteps(example);
    QVERIFY2(!numbered.isEmpty(), "the example has no numbered steps");
    for (const TextRange &r : numbered) {
        const bool covered = std::any_of(placed.begin(), placed.end(),
                                         [&](const auto &p) { return p.first >= r.first && p.first < r.end; });
        QVERIFY2(covered, qPrintable(QStringLiteral("no step of the table follows „%1”")
                                         .arg(example.mid(r.first, r.end - r.first).trimmed())));
    }
    steps.clear();
    for (auto &p : placed)
        steps.push_back(std::move(p.second));
}

namespace {

// What an editor holds as text.
QString editorText(QWidget *editor)
{
    if (auto *l = qobject_cast<QLineEdit *>(editor))
        return l->text();
    // The text of a spin box includes its prefix and suffix.
    if (auto *s = qobject_cast<QAbstractSpinBox *>(editor))
        return s->text();
    if (auto *p = qobject_cast<QPlainTextEdit *>(editor))
        return p->toPlainText();
    if (auto *t = qobject_cast<QTextEdit *>(editor))
        return t->toPlainText();
    // A null editor ends here too, because qobject_cast hands null through.
    return QString();
}

// What a control shows as its caption or text, for finding the captions a guide names.
QString shownText(QWidget *w)
{
    if (auto *b = qobject_cast<QAbstractButton *>(w))
        return b->text();
    if (auto *l = qobject_cast<QLabel *>(w))
        return l->text();
    if (auto *g = qobject_cast<QGroupBox *>(w))
        return g->title();
    return qobject_cast<QLineEdit *>(w) ? editorText(w) : QString();
}

// The captions a step's words mark as the window shows them ("**Save As**").
QStringList boldCaptions(const QString &words)
{
    const QStringList parts = words.split(QStringLiteral("**"));
    // The parts with odd index lie between two markers: "Press **Save As**, then **OK**" splits
    // into "Press ", "Save As", ", then ", "OK" and "", which gives the captions at 1 and 3.
    QStringList captions;
    for (int i = 1; i < parts.size(); i += 2)
        captions << parts[i];
    return captions;
}

// Types text with the keyboard; a line break is the Return key.
void typeLines(QWidget *w, const QString &text)
{
    const QStringList lines = text.split(QLatin1Char('\n'));
    // Return is pressed between lines, not after the last: "a\n\nb" is a, Return, Return, b.
    for (int i = 0; i < lines.size(); ++i) {
        if (i > 0)
            QTest::keyClick(w, Qt::Key_Return);
        typeText(w, lines[i]);
    }
}

// Replaces what the editor holds by typing: focus, select all, Delete, the text.
void retypeLines(QWidget *editor, const QString &text)
{
    editor->setFocus();
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_Delete);
    typeLines(editor, text);
}

// Where a user clicks a tick box or an option: on its box or circle.
QPoint indicatorOf(QAbstractButton *b)
{
    QStyleOptionButton option;
    option.initFrom(b);
    const bool radio = qobject_cast<QRadioButton *>(b) != nullptr;
    // A button that is neither a tick box nor an option has no indicator, so its middle is
    // clicked.
    if (!radio && !qobject_cast<QCheckBox *>(b))
        return b->rect().center();
    return b->style()
        ->subElementRect(radio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator, &option, b)
        .center();
}

int pictureCount(QWidget *editor)
{
    auto *rich = qobject_cast<RichEditor *>(editor);
    // An editor of another class counts as holding no pictures, so pastePicture() on one fails at
    // its count.
    if (!rich)
        return 0;
    const auto &elements = rich->constDoc().elements();
    return int(std::count_if(elements.begin(), elements.end(),
                             [](const auto &e) { return dynamic_cast<const TPictureElement *>(e.get()) != nullptr; }));
}

} // namespace

// Opens the window registered under the component's name and waits until it is active, since key
// presses and focus depend on that. A failed check only leaves the constructor: the object exists
// all the same, and without a window control() reports each name as not found.
ExampleRun::ExampleRun(Workspace &ws, const QString &component) : ws(ws)
{
    m_window = kit::KindRegistry::instance().openWindow(component, nullptr);
    QVERIFY2(m_window, qPrintable(component));
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window));
}

ExampleRun::~ExampleRun()
{
    if (m_window) {
        m_window->close();
        delete m_window.data();
    }
}

// Performs one step and checks the captions its words mark in bold. A caption counts when the
// window shows it before or after the action, since a step may close or change what it names. A
// step without an action only has its captions checked.
void ExampleRun::follow(const GuideStep &step)
{
    const QStringList captions = boldCaptions(step.words);
    // Looks for a visible control with exactly this caption, leaving out the "&" of keyboard
    // shortcuts. Tab titles are searched apart, because they are not widgets of their own. The
    // window is tested at each call, as the action may have closed it.
    const auto shown = [this](const QString &caption) {
        if (!m_window)
            return false;
        const auto widgets = m_window->findChildren<QWidget *>();
        for (QWidget *w : widgets)
            if (w->isVisible() && shownText(w).remove(QLatin1Char('&')).trimmed() == caption)
                return true;
        const auto tabWidgets = m_window->findChildren<QTabWidget *>();
        for (QTabWidget *t : tabWidgets)
            for (int i = 0; t->isVisible() && i < t->count(); ++i)
                if (t->isTabVisible(i) && t->tabText(i).trimmed() == caption)
                    return true;
        return false;
    };
    QStringList missing;
    for (const QString &c : captions)
        if (!shown(c))
            missing << c;

    // Both are noted before the action, because the action may itself ask a question or set
    // m_worked. Only work from earlier steps makes a question a failure; a first step may still be
    // asked something.
    const qsizetype asked = m_answers.asked.size();
    const bool worked = m_worked;
    if (step.act)
        step.act(*this);
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(!worked || m_answers.asked.size() == asked,
             qPrintable(QStringLiteral("„%1” asks „%2”: the example has the user choose between keeping and "
                                       "losing the work of its earlier steps")
                            .arg(step.words, m_answers.asked.value(asked))));
    // A caption may come with the step itself (a box the step fills in).
    for (const QString &c : std::as_const(missing))
        QVERIFY2(shown(c), qPrintable(QStringLiteral("the window shows no „%1” for „%2”").arg(c, step.words)));
}

// Finds a control by object name and returns it only if a user could use it now: shown and
// enabled. Otherwise the test is marked as failed and null comes back, which the callers take as
// the sign to stop.
QWidget *ExampleRun::control(const QString &name) const
{
    QWidget *found = nullptr;
    if (m_window) {
        const auto named = m_window->findChildren<QWidget *>(name);
        // A name may occur more than once, for instance on several pages: the first visible
        // control wins, and the first of all if none is visible.
        for (QWidget *w : named)
            if (!found || (w->isVisible() && !found->isVisible()))
                found = w;
        // Controls proxied into a graphics scene of the window.
        const auto views = m_window->findChildren<QGraphicsView *>();
        // A widget in a graphics proxy has no parent in the window, so findChildren() does not
        // reach it. It is used only when the search above found nothing.
        for (QGraphicsView *v : views) {
            const auto items = v->scene() ? v->scene()->items() : QList<QGraphicsItem *>();
            for (QGraphicsItem *item : items)
                if (auto *proxy = qgraphicsitem_cast<QGraphicsProxyWidget *>(item))
                    if (proxy->widget() && proxy->widget()->objectName() == name && !found)
                        found = proxy->widget();
        }
    }
    if (!found) {
        // qFail() is called directly because the QVERIFY macros return without a value, which a
        // function returning a pointer cannot do.
        QTest::qFail(qPrintable(QStringLiteral("the window has no control %1").arg(name)), __FILE__, __LINE__);
        return nullptr;
    }
    if (!found->isVisible() || !found->isEnabled()) {
        QTest::qFail(qPrintable(QStringLiteral("the window does not offer %1 (%2)")
                                    .arg(name, found->isVisible() ? QStringLiteral("disabled")
                                                                  : QStringLiteral("not shown"))),
                     __FILE__, __LINE__);
        return nullptr;
    }
    return found;
}

void ExampleRun::type(const QString &editor, const QString &text)
{
    type(control(editor), text);
}

void ExampleRun::type(QWidget *editor, const QString &text)
{
    if (!editor)
        return;
    retypeLines(editor, text);
    m_worked = true;
    // Compared through seen(), so differences in spacing and line breaks pass, and so do the marks
    // of embedded objects.
    QCOMPARE(seen(editorText(editor)), seen(text));
}

// Adds to the text exactly as given, with no separator: to start on a new line, the text must
// begin with a line break. Unlike type(), the comparison is exact.
void ExampleRun::typeAtEnd(const QString &editor, const QString &text)
{
    QWidget *e = control(editor);
    if (!e)
        return;
    const QString before = editorText(e);
    e->setFocus();
    QTest::keyClick(e, Qt::Key_End, Qt::ControlModifier);
    typeLines(e, text);
    m_worked = true;
    QCOMPARE(editorText(e), before + text);
}

void ExampleRun::erase(const QString &editor)
{
    QWidget *e = control(editor);
    if (!e)
        return;
    e->setFocus();
    QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(e, Qt::Key_Delete);
    QCOMPARE(editorText(e), QString());
}

void ExampleRun::number(const QString &spinBox, int value)
{
    auto *s = control<QSpinBox>(spinBox);
    if (!s)
        return;
    retypeLines(s, QString::number(value));
    // Reads the value back, since the box may refuse keys: in a plain QSpinBox that goes up to 99,
    // typing 150 stops at 15 and fails here.
    QCOMPARE(s->value(), value);
}

void ExampleRun::click(const QString &button)
{
    if (auto *b = control<QAbstractButton>(button))
        QTest::mouseClick(b, Qt::LeftButton);
}

void ExampleRun::doubleClick(const QString &name)
{
    if (QWidget *w = control(name))
        QTest::mouseDClick(w, Qt::LeftButton);
}

void ExampleRun::clickAt(QWidget *control, const QPoint &at, Qt::KeyboardModifiers keys)
{
    if (!control)
        return;
    QTest::mouseClick(control, Qt::LeftButton, keys, at);
    m_worked = true;
}

// Types without clicking or setting the focus: the window itself must have put the focus on this
// control, and the wait gives it time to do so.
void ExampleRun::keys(QWidget *focused, const QString &text)
{
    if (!focused)
        return;
    QTRY_VERIFY2_WITH_TIMEOUT(focused->hasFocus(), qPrintable(focused->objectName()), zant::test::kSlowWaitMs);
    typeLines(focused, text);
    m_worked = true;
}

void ExampleRun::tick(const QString &box, bool on)
{
    auto *b = control<QAbstractButton>(box);
    if (!b)
        return;
    // A click toggles a tick box, so one that already stands right is left alone.
    if (b->isChecked() != on)
        QTest::mouseClick(b, Qt::LeftButton, {}, indicatorOf(b));
    m_worked = true;
    QCOMPARE(b->isChecked(), on);
}

void ExampleRun::tab(const QString &tabs, const QString &caption)
{
    auto *t = control<QTabWidget>(tabs);
    if (!t)
        return;
    int index = -1;
    for (int i = 0; i < t->count(); ++i)
        if (t->isTabVisible(i) && t->tabText(i).trimmed() == caption)
            index = i;
    // Hidden tabs do not count, as a user could not click them.
    QVERIFY2(index >= 0, qPrintable(QStringLiteral("%1 has no tab „%2”").arg(tabs, caption)));
    QTest::mouseClick(t->tabBar(), Qt::LeftButton, {}, t->tabBar()->tabRect(index).center());
    QCOMPARE(t->currentIndex(), index);
}

// Row and column count from 0. The text goes through the cell's own editor, as a user would enter
// it, and is then read back from the model.
void ExampleRun::cell(const QString &grid, int row, int column, const QString &text)
{
    auto *t = control<QTableWidget>(grid);
    if (!t)
        return;
    QVERIFY2(row < t->rowCount() && column < t->columnCount(),
             qPrintable(QStringLiteral("%1 has no cell %2, %3").arg(grid).arg(row).arg(column)));
    const QModelIndex index = t->model()->index(row, column);
    // Scrolling comes first: visualRect() depends on the scroll position, and the click must land
    // inside the viewport.
    t->scrollTo(index);
    // A double click: the second press of a click, on the cell the first one went to.
    const QPoint at = t->visualRect(index).center();
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(t->viewport(), Qt::LeftButton, {}, at);
    QLineEdit *editor = nullptr;
    // Run again and again by the wait below until the editor appears; it leaves the editor found
    // in the variable used afterwards.
    const auto open = [&] {
        const auto editors = t->viewport()->findChildren<QLineEdit *>();
        for (QLineEdit *e : editors)
            if (e->isVisible())
                editor = e;
        return editor != nullptr;
    };
    QTRY_VERIFY2_WITH_TIMEOUT(
        open(), qPrintable(QStringLiteral("%1: the cell %2, %3 opens no editor").arg(grid).arg(row).arg(column)),
        zant::test::kSlowWaitMs);
    retypeLines(editor, text);
    // Return commits the text to the model and closes the editor, which must not be used after
    // this.
    QTest::keyClick(editor, Qt::Key_Return);
    m_worked = true;
    QTRY_COMPARE_WITH_TIMEOUT(t->model()->data(index).toString(), text, zant::test::kSlowWaitMs);
}

void ExampleRun::answerDialog(const QString &file)
{
    ws.dialogAnswers.push_back(ws.path(file));
}

void ExampleRun::choose(const QString &button, const QString &file)
{
    answerDialog(file);
    click(button);
    // An empty queue proves that the click opened a dialog that took the answer. An answer left
    // over from an earlier step would fail here as well.
    QVERIFY2(ws.dialogAnswers.empty(), qPrintable(QStringLiteral("%1 asked for no file").arg(button)));
    m_worked = true;
}

void ExampleRun::saveAs(const QString &button, const QString &name)
{
    const QString file = ws.path(name);
    // The file must not exist yet, or its presence after the click would not prove that this click
    // wrote it.
    QVERIFY(!QFileInfo::exists(file));
    ws.dialogAnswers.push_back(file);
    click(button);
    // If the button could not be clicked, the answer is still queued; stopping here avoids a
    // second, misleading failure.
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(ws.dialogAnswers.empty(), qPrintable(QStringLiteral("%1 asked for no file name").arg(button)));
    QVERIFY2(QFileInfo::exists(file),
             qPrintable(QStringLiteral("%1 wrote no %2 (messages: %3)").arg(button, name, ws.messages.join(" | "))));
    m_saved = file;
}

void ExampleRun::pastePicture(const QString &editor, const QImage &picture)
{
    QWidget *e = control(editor);
    if (!e)
        return;
    const int before = pictureCount(e);
    QApplication::clipboard()->setImage(picture);
    e->setFocus();
    // The picture goes on a new line after everything the editor holds, so no text is replaced.
    QTest::keyClick(e, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(e, Qt::Key_Return);
    QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
    m_worked = true;
    QTRY_COMPARE_WITH_TIMEOUT(pictureCount(e), before + 1, zant::test::kSlowWaitMs);
}

// Drags a control by a point near its top left corner until it stands at "to", a position in its
// parent. The final check is exact, so a control that snaps elsewhere fails.
void ExampleRun::drag(QWidget *control, const QPoint &to)
{
    if (!control)
        return;
    const QPoint grip(3, 3);
    QTest::mousePress(control, Qt::LeftButton, {}, grip);
    // Mouse positions are relative to the control: from (10, 10) to (50, 30) the pointer moves by
    // (40, 20), from (3, 3) to (43, 23).
    const QPoint at = grip + (to - control->pos());
    // The event is built by hand so that it reports the left button as held during the move, which
    // marks it as a drag.
    QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(control->mapToGlobal(at)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(control, &move);
    // The control has moved along with the pointer, so the pointer is over the grip again in the
    // control's own coordinates.
    QTest::mouseRelease(control, Qt::LeftButton, {}, grip);
    m_worked = true;
    QCOMPARE(control->pos(), to);
}

// The whole message must match, not a part of it. One copy is taken out of the list, so a message
// shown twice must be expected twice and unexpected ones remain for a later check.
void ExampleRun::expectMessage(const QString &text)
{
    QVERIFY2(ws.messages.contains(text), qPrintable(QStringLiteral("no message „%1” (shown: %2)")
                                                        .arg(text, ws.messages.join(QStringLiteral(" | ")))));
    ws.messages.removeOne(text);
}

// Draws a grid of empty cells, or a fixed 120 by 80 scene when either count is 0, in which case
// the cell size is not used.
QImage examplePicture(int cols, int rows, const QSize &cell)
{
    if (cols == 0 || rows == 0) {
        QImage img(120, 80, QImage::Format_RGB32);
        QPainter p(&img);
        p.fillRect(img.rect(), QColor(0x87, 0xCE, 0xEB));
        p.fillRect(QRect(0, 50, 120, 30), Qt::white);
        p.setBrush(QColor(0x22, 0x66, 0x33));
        p.drawPolygon(QPolygon({QPoint(20, 55), QPoint(35, 20), QPoint(50, 55)}));
        return img;
    }
    // The extra pixel makes room for the closing line: 3 columns of 20 give a width of 61, with
    // lines at 0, 20, 40 and 60.
    QImage img(cols * cell.width() + 1, rows * cell.height() + 1, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setPen(Qt::black);
    for (int c = 0; c <= cols; ++c)
        p.drawLine(c * cell.width(), 0, c * cell.width(), img.height() - 1);
    for (int r = 0; r <= rows; ++r)
        p.drawLine(0, r * cell.height(), img.width() - 1, r * cell.height());
    return img;
}

// Reduces text to what a reader compares: embedded objects are dropped, and each run of spaces and
// line breaks becomes one space, so "a\n  b " is "a b".
QString seen(const QString &text)
{
    QString t = text;
    t.remove(QChar::ObjectReplacementCharacter);
    return t.simplified();
}

} // namespace zant::test
