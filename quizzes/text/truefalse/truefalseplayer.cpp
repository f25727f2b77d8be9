/*
 * Shows a true-or-false quiz, takes an answer per item and colours a mark beside it. Loading fills
 * m_work, and Button4Click rebuilds the statement and the rows from it, so a reset needs no second
 * read of the file. Item editors come into being later, through m_seen, which reports each one to
 * itemEditorMade. The answers and marks stand in Panel2, left of the scrolled items, and share the
 * row positions computed from the measured item heights. m_checked carries the checked state over
 * to editors made after the check.
 */
#include "truefalseplayer.h"

#include "answerrows.h"
#include "truefalseformat.h"
#include "quizzes/text/common/creatorkit.h"
#include "shared/core/paths.h"
#include "shared/kit/seeneditors.h"
#include "shared/richedit/richeditor.h"
#include "shared/richedit/richfragments.h"
#include "shared/ui/dialogs.h"
#include "shared/ui/messages.h"
#include "shared/ui/screen.h"

#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>

// A QPointer turns null by itself when the window is deleted, so test it before use.
QPointer<TFTestASF> FTestASF;

using namespace zant;
using zant::truefalse::Reader;

namespace {
constexpr int kItemWidth = 800;
} // namespace

// zoomFactor() goes to the base by reference, so the factor belongs to the kind and not to one
// window. The children built here stay empty of quiz content until Button1Click.
TFTestASF::TFTestASF(QWidget *parent)
    : TextQuizPlayer(zoomFactor(), parent)
{
    setObjectName(QStringLiteral("FTestASF"));
    setWindowTitle(QStringLiteral("True / False Quiz"));
    resize(1025, 419);

    ToolBar = new QWidget(this);
    ToolBar->setObjectName(QStringLiteral("ToolBar1"));
    Button4 = textquiz::makeButton(ToolBar, "Button4", QStringLiteral("Resetare"));
    Button3 = textquiz::makeButton(ToolBar, "Button3", QStringLiteral("Verificare"));
    QFont f = Button3->font();
    f.setPixelSize(14);
    Button3->setFont(f);
    Button5 = textquiz::makeButton(ToolBar, "Button5", QStringLiteral("Zoom +"));
    Button6 = textquiz::makeButton(ToolBar, "Button6", QStringLiteral("Zoom -"));
    Button1 = textquiz::makeButton(ToolBar, "Button1", QString());
    Button1->hide();
    Button2 = textquiz::makeButton(ToolBar, "Button2", QStringLiteral("DeschideTest"));
    Button2->hide();

    Splitter1 = new QSplitter(Qt::Vertical, this);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    RichEditor1 = new RichEditor;
    RichEditor1->setObjectName(QStringLiteral("RichEditor1"));
    QFont sf = RichEditor1->font();
    sf.setPixelSize(14);
    RichEditor1->setFont(sf);
    Panel1 = new QWidget;
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Splitter1->addWidget(RichEditor1);
    Splitter1->addWidget(Panel1);
    Splitter1->setSizes({80, 300});
    // The statement keeps stretch 0, so extra window height goes to Panel1 with the items.
    Splitter1->setStretchFactor(1, 1);

    Panel2 = new QWidget(Panel1);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    kit::setFill(Panel2, 0xFFE8E8F0);
    SBox1 = new QScrollArea(Panel1);
    SBox1->setObjectName(QStringLiteral("SBox1"));
    SBoxContent = new QWidget;
    SBoxContent->setObjectName(QStringLiteral("SBoxContent"));
    SBox1->setWidget(SBoxContent);
    // Button4Click sets the content's size from the row heights; a resizable widget would be
    // refitted to the viewport instead.
    SBox1->setWidgetResizable(false);
    attachPasteHandler(RichEditor1);
    // Installed after Panel2 and SBox1 exist, since the filter leads to layoutPanel1, which uses
    // both.
    Panel1->installEventFilter(this);
    m_zoom.addPanel(Panel2);
    m_zoom.addPanel(SBoxContent);
    // The first callback makes an editor on demand and gives it the same paste handler as the
    // statement; the second tells the scale at that moment, so an editor made after a zoom can
    // match it.
    m_seen = new kit::SeenEditors(SBox1, SBoxContent,
                                  {[](QWidget *panel) {
                                       auto *e = new RichEditor(panel);
                                       attachPasteHandler(e);
                                       return e;
                                   },
                                   [this] { return m_zoom.shownScale(); }, {}});

    connect(Button4, &QPushButton::clicked, this, &TFTestASF::Button4Click);
    connect(Button3, &QPushButton::clicked, this, &TFTestASF::Button3Click);
    connect(Button5, &QPushButton::clicked, this, &TFTestASF::Button5Click);
    connect(Button6, &QPushButton::clicked, this, &TFTestASF::Button6Click);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(Button1); });
    connect(Button2, &QPushButton::clicked, this, &TFTestASF::Button2Click);
}

// Each button takes at least 80 by 30 and grows with its caption. The bar follows Button3, whose
// font is set apart: a height of 40 gives a bar of 48, and the splitter starts right below it.
void TFTestASF::resizeEvent(QResizeEvent *)
{
    // The window's area, or its scrolled content on a screen too small for it.
    const QSize area = zant::layoutArea(this);
    int x = 4;
    for (QPushButton *b : {Button4, Button3, Button5, Button6}) {
        const int w = qMax(80, b->sizeHint().width() + 8);
        b->setGeometry(x, 4, w, qMax(30, b->sizeHint().height()));
        x += w + 6;
    }
    const int bar = qMax(38, Button3->height() + 8);
    ToolBar->setGeometry(0, 0, area.width(), bar);
    Splitter1->setGeometry(0, bar, area.width(), area.height() - bar);
    layoutPanel1();
}

// Dragging the splitter resizes Panel1 without resizing the window, so resizeEvent alone would
// miss it. The event is passed on, not consumed.
bool TFTestASF::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Panel1 && event->type() == QEvent::Resize)
        layoutPanel1();
    return QWidget::eventFilter(watched, event);
}

// The answer column is 60 units wide at scale 1, so 90 pixels at scale 1.5; the scroll box takes
// the rest. Panel2 keeps its own height when that exceeds Panel1's, because its rows may reach
// further down.
void TFTestASF::layoutPanel1()
{
    const int left = qRound(60 * m_zoom.scale());
    Panel2->setGeometry(0, 0, left, qMax(Panel1->height(), Panel2->height()));
    SBox1->setGeometry(left, 0, Panel1->width() - left, Panel1->height());
}

// Gives "A" or "F". The index is not checked, so i must lie in 0 to itemCount() - 1.
QString TFTestASF::key(int i) const
{
    return m_items[size_t(i)].key->text();
}

// An editor that was never made is null, and deleting null does nothing. m_checked must fall back
// too, or the editors of the next set would turn white before any check.
void TFTestASF::freeItems()
{
    for (Item &it : m_items) {
        delete it.editor;
        delete it.key;
        delete it.answer;
        delete it.mark;
    }
    m_items.clear();
    m_seen->clear();
    m_checked = false;
}

void TFTestASF::Button1Click(QObject *)
{
    guarded(this, [&] {
        // Read into a fresh document first: a file that cannot be read leaves the window as it was.
        loadWork(truefalse::damagedFileMessage(), truefalse::readCount);
        m_work.SelectAll();
        Button4Click();
    });
}

// Rebuilds the rows from m_work, which drops the given answers and the marks. readCount runs
// before freeItems, so a document it rejects leaves the current rows standing.
void TFTestASF::Button4Click()
{
    guarded(this, [&] {
        const int n = truefalse::readCount(m_work);
        // The fixed sizes inside, such as 800 and 45, are design units, so the rows are built at
        // that scale and not at the zoomed one.
        m_zoom.withDesignScale([&] {
            freeItems();
            RichEditor1->Clear();
            truefalse::readStatement(m_work, RichEditor1->doc(), Reader::Player);
            std::vector<QByteArray> contents;
            for (int i = 0; i < n; ++i) {
                Item it;
                // The item's editor is placed by its measured height (below, in its row) and
                // made where it is seen.
                RichQuizDocument content;
                truefalse::readItem(m_work, i, content, Reader::Player);
                // The bytes serve twice: for measuring now, and in the second pass as the content
                // of the editor made later.
                contents.push_back(content.SaveToBytes());
                it.height = m_seen->measure(contents.back(), kItemWidth);
                it.key = new QLineEdit(this);
                it.key->hide();
                // The key sits in a hidden field as the same letter the answer box offers, so
                // checking is a plain text comparison.
                it.key->setText(truefalse::readFlag(m_work, i, RichEditorTemp) ? QStringLiteral("A")
                                                                                     : QStringLiteral("F"));
                it.answer = new QComboBox(Panel2);
                it.answer->setObjectName(QStringLiteral("cb%1").arg(i));
                it.answer->setEditable(true);
                it.answer->addItems({QStringLiteral("A"), QStringLiteral("F")});
                // Adding entries to an empty combo box selects the first one; without this reset
                // each item would start out answered "A".
                it.answer->setCurrentIndex(-1);
                it.answer->setEditText(QString());
                QFont af = it.answer->font();
                af.setPixelSize(30);
                it.answer->setFont(af);
                it.answer->show();
                it.mark = new QWidget(Panel2);
                it.mark->setObjectName(QStringLiteral("mark%1").arg(i));
                kit::setFill(it.mark, 0x00000000);
                it.mark->show();
                m_items.push_back(it);
            }
            // Second pass: each row as tall as its item or its answer box, the box
            // centred in the row, the mark beside the item.
            std::vector<int> heights;
            // The tallest size hint becomes the common height of the answer boxes, so it must be
            // known before the rows are computed.
            int answerHeight = 0;
            for (const Item &it : m_items) {
                heights.push_back(it.height);
                answerHeight = qMax(answerHeight, it.answer->sizeHint().height());
            }
            const std::vector<truefalse::AnswerRow> rows = truefalse::answerRows(heights, answerHeight);
            for (size_t i = 0; i < m_items.size(); ++i) {
                Item &it = m_items[i];
                // The callback keeps the index, not a reference, and finds its item through
                // m_items when the editor is made.
                m_seen->add(QStringLiteral("rit%1").arg(i), contents[i],
                            QRect(0, rows[i].itemTop, kItemWidth, it.height),
                            [this, i](RichEditor *e) { itemEditorMade(int(i), e); });
                // The box spans 5 to 50 and the mark 50 to 60, which fills the 60 units
                // layoutPanel1 gives the column.
                it.answer->setGeometry(5, rows[i].answerTop, 45, answerHeight);
                it.mark->setGeometry(50, rows[i].markTop, 10, rows[i].markHeight);
            }
            const int t = truefalse::answerColumnHeight(heights, answerHeight);
            // A quiz with no items still gets a content height of at least 1.
            SBoxContent->resize(kItemWidth, qMax(t, 1));
            Panel2->resize(Panel2->width(), qMax(t, Panel1->height()));
        });
        // Runs after the design scale is left, so the column gets its zoomed width before m_seen
        // looks at what is visible.
        layoutPanel1();
        m_seen->update();
    });
}

// An item scrolled into view after the check gets the white base here, as Button3Click could not
// reach it then.
void TFTestASF::itemEditorMade(int i, RichEditor *editor)
{
    m_items[size_t(i)].editor = editor;
    if (m_checked)
        whiten(editor);
}

void TFTestASF::whiten(RichEditor *editor)
{
    QPalette p = editor->palette();
    p.setColor(QPalette::Base, QColor::fromRgba(0xFFFFFFFF));
    editor->setPalette(p);
}

// The flag is set for editors still to come; those already made are whitened in the loop. Text
// must equal the key exactly, so an empty box counts as wrong and turns red. Pressing again after
// a changed answer recolours the marks.
void TFTestASF::Button3Click()
{
    m_checked = true;
    for (Item &it : m_items) {
        if (it.editor)
            whiten(it.editor);
        const bool right = it.answer->currentText() == it.key->text();
        kit::setFill(it.mark, right ? kit::kCheckGreen : kit::kCheckRed);
    }
}

// A zoom step does not resize Panel1, so the column is laid out by hand: at scale 1.1 it becomes
// 66 wide.
void TFTestASF::Button5Click()
{
    m_zoom.step(+0.1);
    layoutPanel1();
}

void TFTestASF::Button6Click()
{
    m_zoom.step(-0.1);
    layoutPanel1();
}

// Stores the chosen path in ffile and loads nothing; a cancelled dialog keeps the former path.
void TFTestASF::Button2Click()
{
    const QString path = askOpenFileName(
        this, {FileDialogKind::Open, QStringLiteral("DeschideTest"), QString(), QString(),
               QStringLiteral("Fișiere ASFX(*.asfx)|*.ASFX")});
    if (!path.isEmpty())
        ffile = path;
}
