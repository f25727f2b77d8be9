/*
 * Shows a column-sorting quiz as a grid of rich-text boxes and turns them into an .sccx document
 * and back. Q holds one header per column and R the item boxes of the same column, so both vectors
 * are filled and freed together. The constructor, OK and a load all start from freeColumns and
 * make their boxes through newBox. Saving runs from the boxes through writeQuiz to the format
 * code; loading fills m_work first, then reads statement, headers and items out of it into the
 * boxes.
 */
#include "columnsortcreator.h"

#include "columnsortformat.h"
#include "quizzes/text/common/creatorkit.h"
#include "shared/core/paths.h"
#include "shared/kit/quizkit.h"
#include "shared/kit/windowkit.h"
#include "shared/richedit/redkd.h"
#include "shared/richedit/richeditor.h"
#include "shared/richedit/richfragments.h"
#include "shared/ui/dialogs.h"
#include "shared/ui/messages.h"
#include "shared/ui/screen.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>

QPointer<TFTestSCCCreator> FTestSCCCreator;

using namespace zant;
using zant::columnsort::Reader;

// The order matters near the end: buildDefaultColumns reads the value of SpinBox1 and the geometry
// of RichEdit3, so both are set up before it runs.
TFTestSCCCreator::TFTestSCCCreator(QWidget *parent)
    : TextQuizCreator(parent)
{
    setObjectName(QStringLiteral("FTestSCCCreator"));
    setWindowTitle(QStringLiteral("Test SortareCuvintColoane Creator"));
    resize(1156, 537);

    Format = new QWidget(this);
    Format->setObjectName(QStringLiteral("Format"));
    FormatTB = new kit::FormatToolBar(Format);
    FormatTB->setObjectName(QStringLiteral("FormatTB"));
    Label1 = new QLabel(QStringLiteral("Nr.Coloane"), Format);
    Label1->setObjectName(QStringLiteral("Label1"));
    SpinBox1 = new QSpinBox(Format);
    SpinBox1->setObjectName(QStringLiteral("SpinBox1"));
    // Bounded so that every file written reads back as built (the count is one digit).
    SpinBox1->setRange(0, columnsort::kMaxColumns);
    // No signal of the spin box is connected, so a new number rebuilds the columns only when OK is
    // pressed.
    SpinBox1->setValue(3);
    SpinBox1->setToolTip(QStringLiteral("Număr Coloane"));
    Button1 = textquiz::makeButton(Format, "Button1", QStringLiteral("OK"));
    Button7 = textquiz::makeButton(Format, "Button7", QStringLiteral("Save AS"));
    Button4 = textquiz::makeButton(Format, "Button4", QStringLiteral("IncarcareTest"));
    Button6 = textquiz::makeButton(Format, "Button6", QStringLiteral("Save ZANT"));
    Button3 = textquiz::makeButton(Format, "Button3", QStringLiteral("Codificare"));
    Button3->hide();
    Button5 = textquiz::makeButton(Format, "Button5", QStringLiteral("Help"));

    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    // Made without a parent because setWidget hands it to the scroll area, which then owns and
    // deletes it.
    ScrollContent = new QWidget;
    ScrollContent->setObjectName(QStringLiteral("ScrollContent"));
    ScrollBox1->setWidget(ScrollContent);
    RichEdit3 = new RichEditor(ScrollContent);
    RichEdit3->setObjectName(QStringLiteral("RichEdit3"));
    setUpStatement(RichEdit3, FormatTB);
    RichEdit3->setGeometry(0, 0, 1150, 113);

    RichEdit3->Clear();
    RichEdit3->AddText(QStringLiteral("EnuntTest \"Sortare cuvinte în coloane\";"));
    RichEdit3->AddLineBreak();
    RichEdit3->AddText(QStringLiteral("Număr nelimitat de coloane și itemi în coloanele testului;"));
    RichEdit3->AddLineBreak();
    RichEdit3->AddText(QStringLiteral("Se admit imagini (sunt recomandate imaginile de tip *.png cu fundal transparent)"));
    RichEdit3->AddLineBreak();
    RichEdit3->AddText(QStringLiteral("Pentru Formatare textului: DubluClick"));
    connect(RichEdit3, &RichEditor::doubleClicked, this, [this] { OnDblClick(RichEdit3); });

    buildDefaultColumns();

    connect(Button1, &QPushButton::clicked, this, &TFTestSCCCreator::Button1Click);
    connect(Button3, &QPushButton::clicked, this, &TFTestSCCCreator::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TFTestSCCCreator::Button4Click);
    connect(Button5, &QPushButton::clicked, this, &TFTestSCCCreator::Button5Click);
    connect(Button6, &QPushButton::clicked, this, &TFTestSCCCreator::Button6Click);
    connect(Button7, &QPushButton::clicked, this, &TFTestSCCCreator::Button7Click);
}

void TFTestSCCCreator::resizeEvent(QResizeEvent *)
{
    // The window's area, or its scrolled content on a screen too small for it.
    const QSize area = zant::layoutArea(this);
    FormatTB->setGeometry(4, 2, qMax(260, FormatTB->sizeHint().width()), qMax(28, FormatTB->sizeHint().height()));
    int x = 4;
    const int y = FormatTB->geometry().bottom() + 3;
    int h = 27;
    for (QWidget *w : {static_cast<QWidget *>(Button1), static_cast<QWidget *>(Button7)})
        h = qMax(h, w->sizeHint().height());
    for (QWidget *w : {static_cast<QWidget *>(Label1), static_cast<QWidget *>(SpinBox1), static_cast<QWidget *>(Button1),
                       static_cast<QWidget *>(Button7), static_cast<QWidget *>(Button4), static_cast<QWidget *>(Button6)}) {
        const int w2 = qMax(w == Label1 ? 20 : 56, w->sizeHint().width() + 8);
        w->setGeometry(x, y, w2, h);
        x += w2 + 6;
    }
    // With a toolbar 28 high, its bottom is 29 and y is 32; a row height of 27 then gives 63, so
    // the minimum of 65 applies. Taller controls push the scroll area down.
    const int top = qMax(65, y + h + 4);
    const int hw = qMax(80, Button5->sizeHint().width() + 16);
    Button5->setGeometry(area.width() - hw - 4, 4, hw, top - 8);
    Format->setGeometry(0, 0, area.width(), top);
    ScrollBox1->setGeometry(0, top, area.width(), area.height() - top);
    fitContent();
}

// The scroll area does not resize its widget by itself, so the content is sized here after columns
// are made or the window changes. The headers give the width: with three columns the last one
// starts at 405 and needs 405 + 200 + 5 = 610. The lowest item box gives the height.
void TFTestSCCCreator::fitContent()
{
    int right = RichEdit3->width();
    int bottom = RichEdit3->height();
    for (size_t c = 0; c < Q.size(); ++c) {
        right = qMax(right, Q[c]->x() + Q[c]->width() + 5);
        for (RichEditor *e : R[c])
            if (e)
                bottom = qMax(bottom, e->y() + e->height() + 5);
    }
    RichEdit3->resize(qMax(ScrollBox1->viewport()->width(), 600), RichEdit3->height());
    ScrollContent->resize(qMax(right, ScrollBox1->viewport()->width()), bottom);
}

void TFTestSCCCreator::freeColumns()
{
    textquiz::deleteAll(R);
    textquiz::deleteAll(Q);
}

// Chooses the handlers by origin: default boxes get attachRedKD alone, boxes loaded through the
// path box get both, and boxes loaded through the dialog get the paste handler alone.
// ScrollContent is the parent of the new box.
RichEditor *TFTestSCCCreator::newBox(Build how)
{
    auto *e = new RichEditor(ScrollContent);
    if (how != Build::LoadedByDialog)
        attachRedKD(e);
    if (how != Build::Defaults)
        attachPasteHandler(e);
    connect(e, &RichEditor::doubleClicked, this, [this, e] { OnDblClick(e); });
    // A child added to a parent that is already visible stays hidden until it is shown.
    e->show();
    return e;
}

// Replaces every column, text included, with as many sample columns as SpinBox1 says; zero leaves
// only the statement. T lies 5 below the statement, so a statement resized by a double click moves
// the new columns with it.
void TFTestSCCCreator::buildDefaultColumns()
{
    freeColumns();
    m_nqs = SpinBox1->value();
    const int T = RichEdit3->y() + RichEdit3->height() + 5;
    for (int c = 0; c < m_nqs; ++c) {
        RichEditor *h = newBox(Build::Defaults);
        h->setObjectName(QStringLiteral("RedQ%1").arg(c));
        h->setGeometry(200 * c + 5, T, 200, 70);
        h->AddText(QStringLiteral("Antet Coloana %1 randul1").arg(c));
        h->AddLineBreak();
        h->AddText(QStringLiteral("Antet Coloana %1 randul2").arg(c));
        Q.push_back(h);
        // The braces set all eleven pointers to null; slots from kItemSlots on stay null, which is
        // why fitContent tests each one.
        std::array<RichEditor *, 11> row{};
        for (int i = 0; i < columnsort::kItemSlots; ++i) {
            RichEditor *e = newBox(Build::Defaults);
            e->setObjectName(QStringLiteral("Red%1_%2").arg(c).arg(i));
            // With T at 118 the header ends at 188, so item 2 of column 1 lands at x 205 and y 193
            // + 200 = 393.
            e->setGeometry(200 * c + 5, h->y() + h->height() + 5 + 100 * i, 200, 100);
            if (i == 0)
                e->AddText(QStringLiteral("CL %1, randul 0 Variantele de raspuns ne completate nu sunt utilizate in test")
                               .arg(c));
            else if (i == 1)
                e->AddText(QStringLiteral("CL %1, randul 1").arg(c));
            row[size_t(i)] = e;
        }
        R.push_back(row);
    }
    fitContent();
}

void TFTestSCCCreator::Button1Click()
{
    buildDefaultColumns();
}

std::vector<columnsort::ColumnRef> TFTestSCCCreator::columns() const
{
    std::vector<columnsort::ColumnRef> columns;
    for (size_t c = 0; c < Q.size(); ++c) {
        columnsort::ColumnRef ref;
        // Points into the live box, so trimming through the result changes the box itself, and the
        // pointer is good only until freeColumns.
        ref.header = &Q[c]->doc();
        for (int i = 0; i < columnsort::kItemSlots; ++i)
            ref.items.push_back(&R[c][size_t(i)]->doc());
        columns.push_back(ref);
    }
    return columns;
}

void TFTestSCCCreator::writeQuiz(RichQuizDocument &doc, bool trim) const
{
    // Owns the copies until writeSccx is done, because ColumnRef holds bare pointers. Growing the
    // vector moves the owners but not the documents, so earlier pointers stay valid.
    std::vector<std::unique_ptr<RichQuizDocument>> copies;
    auto copy = [&](RichEditor *e) {
        copies.push_back(textquiz::workCopy(e->constDoc()));
        return copies.back().get();
    };
    std::vector<columnsort::ColumnRef> columns;
    for (size_t c = 0; c < Q.size(); ++c) {
        columnsort::ColumnRef ref;
        ref.header = copy(Q[c]);
        for (int i = 0; i < columnsort::kItemSlots; ++i)
            ref.items.push_back(copy(R[c][size_t(i)]));
        columns.push_back(ref);
    }
    // Touches the copies alone; the boxes keep their text as typed.
    if (trim)
        columnsort::trimColumns(columns);
    columnsort::writeSccx(doc, *copy(RichEdit3), SpinBox1->value(), columns);
}

void TFTestSCCCreator::buildQuiz(RichQuizDocument &doc)
{
    writeQuiz(doc, true);
}

void TFTestSCCCreator::buildDocument()
{
    // The boxes are tidied where they stand, then written as they now are.
    m_nqs = SpinBox1->value();
    columnsort::trimColumns(columns());
    writeQuiz(m_work, false);
}

void TFTestSCCCreator::loadFile(const QString &path, Build how)
{
    // Read and check the whole file first: a file that cannot be read, or is not a
    // column-sorting quiz, leaves every box as it was.
    const int n = qBound(0, textquiz::loadChecked(m_work, path, columnsort::damagedFileMessage(), columnsort::readCount),
                         columnsort::kMaxColumns);
    RichEdit3->Clear();
    columnsort::readStatement(m_work, RichEdit3->doc(), Reader::Creator);
    freeColumns();
    // Keeps the saved count in step with the loaded columns, because writeQuiz takes the count
    // from the spin box.
    SpinBox1->setValue(n);
    m_nqs = n;
    const int T = RichEdit3->y() + RichEdit3->height() + 5;
    for (int c = 0; c < n; ++c) {
        RichEditor *h = newBox(how);
        // Loaded headers are named Head0, Head1 and so on, while default ones are RedQ0, RedQ1, so
        // a lookup by object name depends on how the column was made.
        h->setObjectName(QStringLiteral("Head%1").arg(c));
        columnsort::readHeader(m_work, c, h->doc(), Reader::Creator);
        h->setGeometry(200 * c + 5, T, 200, 100);
        Q.push_back(h);
        std::array<RichEditor *, 11> row{};
        for (int i = 0; i < columnsort::kItemSlots; ++i) {
            RichEditor *e = newBox(how);
            e->setObjectName(QStringLiteral("Red%1_%2").arg(c).arg(i));
            // Slots for which the file has no item keep this blank.
            e->AddText(QStringLiteral(" "));
            // readItem clears its target when it fails, so it fills a separate document; reading
            // straight into the box would lose the blank.
            RichQuizDocument item;
            if (columnsort::readItem(m_work, c, i, item, Reader::Creator)) {
                e->Clear();
                e->doc().LoadFromBytes(item.SaveToBytes());
            }
            // Unlike the default columns, the header is 100 high and no gap follows it: with T at
            // 118 the first item starts at 218.
            e->setGeometry(200 * c + 5, h->y() + h->height() + 100 * i, 200, 100);
            row[size_t(i)] = e;
        }
        R.push_back(row);
    }
    fitContent();
}

void TFTestSCCCreator::pathBoxDoubleClicked(QObject *)
{
    guarded(this, [&] { loadFile(Edit1->text(), Build::LoadedByPathBox); });
}

void TFTestSCCCreator::Button4Click()
{
    guarded(this, [&] {
        const QString path = askQuizFile(QStringLiteral("IncarcareTest"), QStringLiteral("Fișiere ARSC(*.sccx)|*.SCCX"));
        // An empty path ends here, before m_work or any box is touched.
        if (path.isEmpty())
            return;
        loadFile(path, Build::LoadedByDialog);
    });
}

void TFTestSCCCreator::Button6Click()
{
    saveToPathBox(QStringLiteral("Resursa a fost actualizata"));
}

void TFTestSCCCreator::Button7Click()
{
    saveCopy({FileDialogKind::Save, QStringLiteral("Save AS"), resolveCase(appPath(QStringLiteral("\\RsZt\\Dorurerod"))),
              QString(), QStringLiteral("Fișiere AlegeRaspunsCorect(*.sccx)|*.SCCX")},
             QStringLiteral(".sccx"), BuildWhen::BeforeAsking);
}

void TFTestSCCCreator::Button5Click()
{
    guarded(this, [&] { kit::openGuide(this, QStringLiteral("SortareCC_Creator.pdf")); });
}

// Points the one shared toolbar at the clicked box, then fits the height of the box to its content
// at the same width.
void TFTestSCCCreator::OnDblClick(RichEditor *editor)
{
    FormatTB->attach(editor);
    editor->resize(editor->width(), kit::fitToContent(editor, editor->width()));
}
