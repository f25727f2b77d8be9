/*
 * The window keeps three things in step: the statement in red1, the label lines in Memo4 and the
 * boxes in ce, where box i belongs to line i. Button2Click builds the boxes from the lines, and
 * loadFile fills all three from a file. Pressing a box makes it gob, the one the size buttons
 * change. Both save buttons go through buildDocument, which gathers lines and box places with
 * boxLines and has writeQuiz fill red2; savedForm takes the same path into a document of its own,
 * without messages.
 */
#include "labelledcreator.h"

#include "labelledformat.h"
#include "quizzes/text/common/creatorkit.h"
#include "shared/core/launcher.h"
#include "shared/core/numtext.h"
#include "shared/core/paths.h"
#include "shared/keys/keyhandlers.h"
#include "shared/kit/quizkit.h"
#include "shared/kit/windowkit.h"
#include "shared/richedit/redkd.h"
#include "shared/richedit/richeditor.h"
#include "shared/richedit/richfragments.h"
#include "shared/ui/dialogs.h"
#include "shared/ui/messages.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>

#include <exception>

using zant::labelled::TNComboEdit;

// Reads null again once the window has closed, since closing destroys it.
QPointer<TFLabeledTextCreator> FLabeledTextCreator;

using namespace zant;

namespace {

const QString kSaveFilter = QStringLiteral("Fișiere (*.lbtt)|*.LBTT");
const QString kLoadFilter = QStringLiteral("*.lbtt|*.LBTT");
constexpr int kStatementHeight = 300;

// Box places and sizes are doubles in a label line's record, while widgets take whole pixels.
int pixels(double v)
{
    return int(Round(v));
}

QFont boxFont(int pixelSize)
{
    QFont f(QStringLiteral("Courier New"));
    f.setPixelSize(pixelSize);
    f.setBold(true);
    return f;
}

} // namespace

// buildForm comes first, because the rest of the constructor works on the controls it creates.
TFLabeledTextCreator::TFLabeledTextCreator(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("FLabeledTextCreator"));
    setWindowTitle(QStringLiteral("Labeleded Images/texts Quiz Maker"));
    setAttribute(Qt::WA_DeleteOnClose); // the creator is destroyed when it closes
    buildForm();
    resize(1178, 633);
    // The right side gets what the left leaves of the width: 1178 - 401 = 777.
    Splitter2->setSizes({401, 1178 - 401});
    setStatementHeight(kStatementHeight);

    // Creation: hidden working controls, a statement of four empty lines, the key handlers.
    Edit1->hide();
    Memo1->hide();
    for (int i = 0; i < 4; ++i)
        red1->AddLineBreak();
    attachMemoKD(Memo4);
    attachRedKD(red1);
    attachPasteHandler(red1);
    ftbar->attach(red1);

    m_drag = new PlacedControlDrag(this, PlacedControlDrag::Mode::Move);
    // A press closes an open list before the box is moved and makes that box the target of the
    // size buttons.
    m_drag->setOnPress([this](QWidget *w) {
        if (auto *b = qobject_cast<TNComboEdit *>(w)) {
            b->hideList();
            gob = b;
        }
    });
    for (QPushButton *b : {Button10, Button11, Button5, Button4})
        b->installEventFilter(this);
    // The layout reports each change of the document's size, so typing, pasting and loading all
    // adjust the editor's minimum height.
    connect(red1->document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
            [this] { growStatement(); });

    connect(Button8, &QPushButton::clicked, this, &TFLabeledTextCreator::Button2Click);
    connect(Button2, &QPushButton::clicked, this, &TFLabeledTextCreator::Button2Click);
    connect(Button4, &QPushButton::clicked, this, &TFLabeledTextCreator::Button4Click);
    connect(Button5, &QPushButton::clicked, this, &TFLabeledTextCreator::Button5Click);
    connect(Button11, &QPushButton::clicked, this, &TFLabeledTextCreator::Button11Click);
    connect(Button10, &QPushButton::clicked, this, &TFLabeledTextCreator::Button10Click);
    connect(Button3, &QPushButton::clicked, this, &TFLabeledTextCreator::Button3Click);
    connect(Button7, &QPushButton::clicked, this, &TFLabeledTextCreator::Button7Click);
    connect(Button1, &QPushButton::clicked, this, &TFLabeledTextCreator::Button1Click);
    connect(TestNou, &QPushButton::clicked, this, &TFLabeledTextCreator::TestNouClick);
    connect(Button6, &QPushButton::clicked, this, &TFLabeledTextCreator::Button6Click);
    kit::onDoubleClick(Edit1, [this] { Edit1DblClick(Edit1); });
    textquiz::onClick(Image1, [this] { Image1Click(); });
    textquiz::onClick(Image2, [this] { Image2Click(); });
}

TFLabeledTextCreator::~TFLabeledTextCreator()
{
    // The boxes go while red1, on which they lie, still exists; the child widgets are destroyed
    // later, by the base class.
    freeBoxes();
}

// The editor is at least as tall as its content, so nothing of the statement lies
// under its lower edge where the boxes could not follow it.
void TFLabeledTextCreator::growStatement()
{
    // The half rounds to the nearest pixel, and the frame counts at top and bottom: a document
    // 310.4 high with a frame of 1 gives 310 + 2 = 312. The result never drops under 40.
    const int content = int(red1->document()->size().height() + 0.5) + 2 * red1->frameWidth();
    red1->setMinimumHeight(qMax(40, content));
}

void TFLabeledTextCreator::setStatementHeight(int h)
{
    // The pane under the editor keeps at least 40 pixels. With h = 300, panes of 200 and 500
    // become 300 and 400, while panes without a size yet become 300 and 40.
    const QList<int> sizes = Splitter1->sizes();
    const int total = qMax(h + 40, sizes.value(0) + sizes.value(1));
    Splitter1->setSizes({h, total - h});
    // The saves write red1's height, so it is also set directly, though not under the minimum that
    // growStatement keeps for the content.
    red1->resize(red1->width(), qMax(h, red1->minimumHeight()));
}

// An empty memo gives no lines, where a plain split would give one empty line. Empty lines in the
// middle are kept and count as labels: "a;b", an empty line and "c;d" make three boxes.
QStringList TFLabeledTextCreator::labelLines() const
{
    const QString text = Memo4->toPlainText();
    if (text.isEmpty())
        return {};
    QStringList lines = text.split(QLatin1Char('\n'));
    if (lines.last().isEmpty()) // a last line break starts no line of its own
        lines.removeLast();
    return lines;
}

void TFLabeledTextCreator::freeBoxes()
{
    // A box that was destroyed elsewhere reads as null here, and deleting null does nothing.
    for (auto &b : ce)
        delete b.data();
    ce.clear();
    gob = nullptr;
}

// The name comes from the count before the box is added, so the first is "ce0". Boxes must be made
// in the order of their label lines, because boxLines pairs the two by index.
TNComboEdit *TFLabeledTextCreator::newBox(bool editKeys)
{
    auto *b = new TNComboEdit(this, TNComboEdit::Variant::Creator);
    b->setObjectName(QStringLiteral("ce%1").arg(ce.size()));
    red1->placeControl(b, 0, 0);
    if (editKeys)
        attachEditKD(b);
    m_drag->attach(b);
    ce.push_back(b);
    return b;
}

// All earlier boxes are discarded with the places and sizes the teacher gave them, and the new
// ones start again at 0, 0.
void TFLabeledTextCreator::Button2Click()
{
    guarded(this, [&] {
        // Runs before labelLines reads the memo, so the boxes are built from the text it leaves.
        MemoClearVids(Memo4);
        freeBoxes();
        for (const QString &line : labelLines()) {
            const QStringList choices = labelled::builtChoices(line);
            TNComboEdit *b = newBox(true);
            b->setText(labelled::builtBoxText(line));
            b->setChoices(choices);
            b->setFont(boxFont(14));
            b->resize(pixels(labelled::builtBoxWidth(choices)), 19);
            b->setListWidth(b->width());
            // With the cursor at the start, a text longer than the box shows its beginning.
            b->setCursorPosition(0);
        }
    });
}

// Without a current box the size buttons do nothing; gob is null before the first press and after
// freeBoxes.
void TFLabeledTextCreator::Button4Click()
{
    if (gob)
        gob->resize(gob->width() + 1, gob->height());
}

void TFLabeledTextCreator::Button5Click()
{
    // The size stops at 0, so repeated clicks cannot ask for a negative width.
    if (gob)
        gob->resize(qMax(0, gob->width() - 1), gob->height());
}

void TFLabeledTextCreator::Button11Click()
{
    if (gob)
        gob->resize(gob->width(), gob->height() + 1);
}

void TFLabeledTextCreator::Button10Click()
{
    if (gob)
        gob->resize(gob->width(), qMax(0, gob->height() - 1));
}

// The direction only picks growing or shrinking; the focused button picks the dimension. With
// "ComboEdH -" focused, Left and Down both take a pixel off the height, while Up and Right do
// nothing.
void TFLabeledTextCreator::FormKeyDown(int key)
{
    if (key == Qt::Key_Left || key == Qt::Key_Down) {
        if (Button5->hasFocus())
            Button5->click();
        if (Button10->hasFocus())
            Button10->click();
    } else if (key == Qt::Key_Up || key == Qt::Key_Right) {
        if (Button4->hasFocus())
            Button4->click();
        if (Button11->hasFocus())
            Button11->click();
    }
}

static bool isArrow(int key)
{
    return key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
}

void TFLabeledTextCreator::keyPressEvent(QKeyEvent *event)
{
    // Arrows are accepted here so that they go no further up; other keys get the usual handling.
    if (isArrow(event->key())) {
        FormKeyDown(event->key());
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool TFLabeledTextCreator::eventFilter(QObject *watched, QEvent *event)
{
    // A push button would move the focus with the arrows; the size buttons leave them
    // to the window.
    if (event->type() == QEvent::KeyPress && isArrow(static_cast<QKeyEvent *>(event)->key())) {
        FormKeyDown(static_cast<QKeyEvent *>(event)->key());
        // Returning true ends the press here, so the button does not see it and the step is made
        // once.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Works on a copy of the lines; the memo itself changes only when buildDocument writes them back.
QStringList TFLabeledTextCreator::completedLines() const
{
    QStringList lines = labelLines();
    for (QString &line : lines)
        line = labelled::completeLabelLine(line);
    return lines;
}

// The number of boxes decides the length of the result. Three boxes with two lines give three
// entries, the last with a completed empty line; two boxes with three lines give two entries.
std::vector<labelled::LabelBoxLine> TFLabeledTextCreator::boxLines(const QStringList &lines) const
{
    std::vector<labelled::LabelBoxLine> boxes;
    for (int i = 0; i < n(); ++i) {
        const TNComboEdit *b = ce[size_t(i)];
        const QString choices = i < lines.size() ? lines[i] : labelled::completeLabelLine(QString());
        boxes.push_back({double(b->x()), double(b->y()), double(b->width()), double(b->height()), choices});
    }
    return boxes;
}

void TFLabeledTextCreator::writeQuiz(RichQuizDocument &doc, const std::vector<labelled::LabelBoxLine> &boxes) const
{
    // The lines before the statement in the font of a new document, whatever an earlier
    // build left in doc: each save of the same work writes the same bytes.
    doc.LoadMemoState(TMemoState());
    // The statement goes in as a copy, so building leaves the editor's text alone. The width and
    // height written here come back in loadFile as quiz.W and quiz.H.
    labelled::buildLbtt(doc, *textquiz::workCopy(red1->constDoc()), red1->width(), red1->height(), boxes);
}

// Neither red2 nor the memos are touched, so it can be called while the teacher is working, and
// missing label lines do not stop it as they do in buildDocument.
std::optional<kit::QuizCreator::SavedForm> TFLabeledTextCreator::savedForm()
{
    RichQuizDocument doc;
    try {
        writeQuiz(doc, boxLines(completedLines()));
    } catch (const std::exception &) {
        // Written out as far as the building went.
    }
    return SavedForm{{QString(), doc.SaveToBytes()}};
}

// The completed lines are put back into Memo4 before the check, so the teacher sees them even when
// the build is refused. With three boxes and two lines it returns false before red2 changes.
bool TFLabeledTextCreator::buildDocument()
{
    const QStringList lines = completedLines();
    Memo4->setPlainText(lines.join(QLatin1Char('\n')));
    if (lines.size() < n()) {
        showMessage(this, QStringLiteral("Sunt %1 etichete și doar %2 rânduri de etichete: completați rândurile "
                                         "sau apăsați „CreareEtichete”. Testul nu a fost scris.")
                              .arg(n())
                              .arg(lines.size()));
        return false;
    }
    const std::vector<labelled::LabelBoxLine> boxes = boxLines(lines);
    // Memo1 gets the header line and then one line per box, the same layout that loadFile gives
    // it.
    QStringList memo1{labelled::headerLine(n(), red1->width(), red1->height())};
    for (const labelled::LabelBoxLine &box : boxes)
        memo1 << labelled::boxLine(box);
    Memo1->setPlainText(memo1.join(QLatin1Char('\n')));
    writeQuiz(red2, boxes);
    return true;
}

void TFLabeledTextCreator::Button3Click()
{
    guarded(this, [&] {
        // Building comes before the dialog, so a refused quiz never asks for a name.
        if (!buildDocument())
            return;
        const QString path = askSaveFileName(
            this, {FileDialogKind::Save, QStringLiteral("Save As"), QDir::currentPath(), m_saveName, kSaveFilter},
            QStringLiteral(".lbtt"));
        if (path.isEmpty()) {
            showMessage(this, QStringLiteral("Salvare anulată: testul nu a fost scris."));
            return;
        }
        red2.SaveToFile(path);
        // Set after the writing, so a cancelled dialog keeps the name proposed before.
        m_saveName = path;
    });
}

// The target is the name in Edit1 instead of one from a dialog, and m_saveName stays as it is.
void TFLabeledTextCreator::Button7Click()
{
    guarded(this, [&] {
        if (!buildDocument())
            return;
        textquiz::saveBack(this, red2, Edit1->text(), QStringLiteral("Resursa a fost actualizată"));
    });
}

void TFLabeledTextCreator::loadFile(const QString &path, bool editKeys)
{
    // The file is read and checked whole before the window shows any of it. It is read
    // into a document of its own: red2 only builds what the saves write.
    RichQuizDocument work;
    loadQuizFile(work, resolveCase(path), labelled::damagedFileMessage());
    RichQuizDocument statement;
    const labelled::LbttQuiz quiz = labelled::readLbtt(work, statement);

    QStringList header;
    QStringList memo4;
    header << labelled::headerLine(int(quiz.boxes.size()), quiz.W, quiz.H);
    for (const labelled::LabelBoxLine &line : quiz.boxes) {
        header << labelled::boxLine(line);
        memo4 << line.choices;
    }
    Memo1->setPlainText(header.join(QLatin1Char('\n')));
    red1->Clear();
    // The elements are cloned because statement is local and takes its own with it when the
    // function returns.
    for (const auto &e : statement.elements())
        red1->doc().appendElement(e->clone());
    // The old boxes go before newBox runs, so ce starts empty and the new indexes match the lines
    // of Memo4.
    freeBoxes();
    // Only the height is restored from the file; the width stays what the splitter gives.
    setStatementHeight(quiz.H);
    Memo4->setPlainText(memo4.join(QLatin1Char('\n')));
    for (const labelled::LabelBoxLine &line : quiz.boxes) {
        TNComboEdit *b = newBox(editKeys);
        b->move(pixels(line.X), pixels(line.Y));
        b->setChoices(labelled::loadedChoices(line.choices));
        // A negative size in the file becomes 0.
        b->resize(qMax(0, pixels(line.BW)), qMax(0, pixels(line.BH)));
        b->setFont(boxFont(18));
        b->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    }
}

// The path serves both as the file to load and as the name Save As proposes next. Boxes loaded
// this way do not get the edit-key handler.
void TFLabeledTextCreator::Edit1DblClick(QObject *)
{
    guarded(this, [&] {
        m_saveName = Edit1->text();
        loadFile(Edit1->text(), false);
    });
}

void TFLabeledTextCreator::Button1Click()
{
    guarded(this, [&] {
        const QString dir = resolveCase(appPath(QStringLiteral("\\ZiDurerivi\\Dorurerod\\")));
        const QString path =
            askOpenFileName(this, {FileDialogKind::Open, QStringLiteral("Incarca"), dir, QString(), kLoadFilter});
        if (path.isEmpty())
            return; // the label lines and the boxes stay as they are
        // Here the boxes do get the edit-key handler, as they do when built from the label lines.
        loadFile(path, true);
    });
}

// Empties the statement and the label lines without asking first.
void TFLabeledTextCreator::TestNouClick()
{
    red1->Clear();
    Memo4->clear();
}

void TFLabeledTextCreator::Button6Click()
{
    guarded(this, [&] { kit::openGuide(this, QStringLiteral("TexteImaginiLacune_Creator.pdf")); });
}

void TFLabeledTextCreator::Image1Click()
{
    textquiz::startVadoRovazu(this);
}

void TFLabeledTextCreator::Image2Click()
{
    guarded(this, [&] { kit::openCharacterMap(this); });
}
