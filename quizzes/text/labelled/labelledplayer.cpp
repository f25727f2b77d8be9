/*
 * Plays one labelled-text quiz: loading parses the file, copies the statement into the editor and
 * lays one combo box over it per box line. The boxes in ce and the right answers in rrcr share one
 * index, which checking and filling in rely on, so both are filled and emptied together. Loading
 * ends with a reset, and the reset also starts the count of checks afresh. The editor and its
 * boxes sit in a graphics view, so zooming changes the view's transform and then refits the
 * panel's height to what is visible.
 */
#include "labelledplayer.h"

#include "labelledformat.h"
#include "quizzes/text/common/creatorkit.h"
#include "quizzes/text/common/textplayer.h"
#include "shared/core/launcher.h"
#include "shared/core/numtext.h"
#include "shared/core/paths.h"
#include "shared/fileutil/listmix.h"
#include "shared/keys/keyhandlers.h"
#include "shared/kit/kitcore.h"
#include "shared/kit/quizkit.h"
#include "shared/kit/statementview.h"
#include "shared/kit/windowkit.h"
#include "shared/richedit/richeditor.h"
#include "shared/richedit/richfragments.h"
#include "shared/ui/messages.h"
#include "shared/ui/screen.h"

#include <QFileInfo>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QInputMethod>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>

using zant::labelled::TNComboEdit;

// A QPointer becomes null by itself when the window is destroyed, so it does not dangle.
QPointer<TFTestLabeledText> FTestLabeledText;

using namespace zant;

namespace {

constexpr int kToolBarHeight = 33;

// The cast to int cannot overflow for loaded boxes, as readLbtt refuses positions and sizes beyond
// kMaxExtent.
int pixels(double v)
{
    return int(Round(v));
}

} // namespace

// Returned by reference because the zoom buttons write the new factor back through it, for the
// other windows of this kind as well.
double &TFTestLabeledText::zoomFactor()
{
    return textquiz::kindZoom<TFTestLabeledText>();
}

TFTestLabeledText::TFTestLabeledText(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("FTestLabeledText"));
    setWindowTitle(QStringLiteral("LabelledText/Diagram"));
    // Qt holds back the resize event of a widget not yet shown, so resizeEvent does not run here,
    // before the children it lays out exist.
    resize(1000, 750);

    ToolBar1 = new QWidget(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    auto *bar = new QHBoxLayout(ToolBar1);
    bar->setContentsMargins(3, 3, 3, 3);
    bar->setSpacing(4);
    Image1 = textquiz::makePicture(ToolBar1, "Image1", QStringLiteral("√x"), QStringLiteral("VadoRovazu"), 27);
    Image2 = textquiz::makePicture(ToolBar1, "Image2", QStringLiteral("Ω"), QStringLiteral("charmap"), 27);
    Image1->unsetCursor(); // the player's pictures answer a double click, under the arrow
    Image2->unsetCursor();
    Button6 = textquiz::makeButton(ToolBar1, "Button6", QStringLiteral("Resetare"));
    Button1 = textquiz::makeButton(ToolBar1, "Button1", QStringLiteral("Verificare"));
    Button3 = textquiz::makeButton(ToolBar1, "Button3", QStringLiteral("Zoom - "));
    Button4 = textquiz::makeButton(ToolBar1, "Button4", QStringLiteral("Zoom +"));
    Button8 = textquiz::makeButton(ToolBar1, "Button8", QStringLiteral("WindowsVK"));
    Button10 = textquiz::makeButton(ToolBar1, "Button10", QStringLiteral("é à, è, ù ç æ"));
    Button11 = textquiz::makeButton(ToolBar1, "Button11", QStringLiteral("R.Corect"));
    Button9 = textquiz::makeButton(ToolBar1, "Button9", QStringLiteral("Resetare0"));
    IncarcareTest = textquiz::makeButton(ToolBar1, "IncarcareTest", QStringLiteral("IncarcareTest"));
    CEFontPlus = textquiz::makeButton(ToolBar1, "Button2", QStringLiteral("CEFont +"));
    CEFontMinus = textquiz::makeButton(ToolBar1, "Button5", QStringLiteral("CEFont -"));
    // The order of this list is the order on the tool bar. Button11 follows after the stretch,
    // which puts it at the right edge once it is shown.
    for (QWidget *w : std::initializer_list<QWidget *>{Image1, Image2, Button6, Button1, Button3, Button4, Button8,
                                                        Button10})
        bar->addWidget(w);
    bar->addStretch(1);
    bar->addWidget(Button11);
    // These stay out of the layout as well as hidden. Button9's load is still reached through
    // loadClicked.
    for (QWidget *w : std::initializer_list<QWidget *>{Button9, IncarcareTest, CEFontPlus, CEFontMinus})
        w->hide();

    // Panel1 (the statement view with its boxes) is shown through a graphics view, so
    // that the zoom scales the text, the pictures and the boxes together.
    const kit::StatementView statement = kit::makeStatementView(this, QSize(800, 700));
    Panel1 = statement.panel;
    red1 = statement.editor;
    view = statement.view;
    view->setFrameShape(QFrame::NoFrame);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    GroupBox2 = new QGroupBox(this);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    Memo4 = new QPlainTextEdit(GroupBox2);
    Memo4->setObjectName(QStringLiteral("Memo4"));

    // Creation: the hidden controls, and an empty statement of four lines.
    Button11->hide();
    Memo1->hide();
    GroupBox2->hide();
    for (int i = 0; i < 4; ++i)
        red1->AddLineBreak();

    // Pictures cannot be selected: a selection that takes one is dropped.
    connect(red1, &QTextEdit::selectionChanged, this, [this] {
        // setTextCursor sets off selectionChanged again; that second call finds no selection and
        // ends there, so the handler does not loop.
        QTextCursor c = red1->textCursor();
        if (c.hasSelection() && c.selectedText().contains(QChar::ObjectReplacementCharacter)) {
            c.clearSelection();
            red1->setTextCursor(c);
        }
    });
    // A press on a box closes its list; the boxes are not dragged in the player.
    m_press = new PlacedControlDrag(this, PlacedControlDrag::Mode::Stay);
    m_press->setOnPress([](QWidget *w) {
        if (auto *b = qobject_cast<TNComboEdit *>(w))
            b->hideList();
    });

    // The lambda is needed because Button9Click takes the sender, while clicked passes a bool.
    connect(Button9, &QPushButton::clicked, this, [this] { Button9Click(Button9); });
    connect(Button6, &QPushButton::clicked, this, &TFTestLabeledText::Button6Click);
    connect(Button1, &QPushButton::clicked, this, &TFTestLabeledText::Button1Click);
    connect(Button11, &QPushButton::clicked, this, &TFTestLabeledText::Button11Click);
    connect(Button3, &QPushButton::clicked, this, &TFTestLabeledText::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TFTestLabeledText::Button4Click);
    connect(Button8, &QPushButton::clicked, this, &TFTestLabeledText::Button8Click);
    connect(Button10, &QPushButton::clicked, this, &TFTestLabeledText::Button10Click);
    kit::onDoubleClick(Image1, [this] { Image1DblClick(); });
    kit::onDoubleClick(Image2, [this] { Image2DblClick(); });
    fitPanel();
}

void TFTestLabeledText::resizeEvent(QResizeEvent *)
{
    // The window's area, or its scrolled content on a screen too small for it.
    const QSize area = zant::layoutArea(this);
    // The bar grows beyond its usual height when its buttons need more room, and the view starts
    // below whatever height it got.
    ToolBar1->setGeometry(0, 0, area.width(), qMax(kToolBarHeight, ToolBar1->sizeHint().height()));
    view->setGeometry(0, ToolBar1->height(), area.width(), area.height() - ToolBar1->height());
    fitPanel();
}

// The view keeps the width it was given (the creator's) and is as tall as the panel,
// or as its content when that is taller; the boxes outside it are cut at its edges.
void TFTestLabeledText::fitPanel()
{
    // The viewport is measured in screen pixels and the panel in unscaled ones, hence the
    // division: a viewport 700 high at scale 2 gives 350 - 2 = 348. The floor of 1 keeps the
    // height positive in a very small window.
    const int visible = qMax(1, int(view->viewport()->height() / m_scale) - 2);
    red1->resize(red1->width(), qMax(visible, kit::fitToContent(red1, red1->width())));
    Panel1->resize(red1->size());
    // The scene rectangle sets how far the view can scroll, so it has to follow each change of the
    // panel's size.
    view->scene()->setSceneRect(0, 0, Panel1->width(), Panel1->height());
}

void TFTestLabeledText::applyScale()
{
    view->setTransform(QTransform::fromScale(m_scale, m_scale));
    fitPanel();
}

void TFTestLabeledText::freeBoxes()
{
    // An entry whose box is already gone is null, and deleting null does nothing. The answers go
    // too, since they are found by box index.
    for (auto &b : ce)
        delete b.data();
    ce.clear();
    rrcr.clear();
}

void TFTestLabeledText::Button9Click(QObject *)
{
    guarded(this, [&] {
        // The file is read and checked whole before anything of the window changes.
        loadQuizFile(red2, resolveCase(ffile), labelled::damagedFileMessage());
        // Holds its own elements and ends with this lambda, which is why red1 receives clones
        // below.
        RichQuizDocument statement;
        const labelled::LbttQuiz quiz = labelled::readLbtt(red2, statement);

        Memo4->clear();
        const QString text = red2.GetAsText();
        // The marker is known to be there, because readLbtt throws without it; the cut therefore
        // takes just the header and box lines.
        Memo1->setPlainText(text.left(text.indexOf(QStringLiteral("$$$$"))).trimmed().replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        red1->Clear();
        for (const auto &e : statement.elements())
            red1->doc().appendElement(e->clone());
        // Must come before the loop: box names are numbered from ce.size(), and new answers have
        // to start at index 0 beside their boxes.
        freeBoxes();
        // Only the width is taken from the quiz, as it decides where lines break. The height is
        // worked out by fitPanel once the boxes are in place.
        red1->resize(quiz.W, red1->height());

        QStringList memo;
        for (const labelled::LabelBoxLine &line : quiz.boxes) {
            auto *b = new TNComboEdit(this, TNComboEdit::Variant::Player);
            b->setObjectName(QStringLiteral("ce%1").arg(ce.size()));
            attachEditKD(b);
            m_press->attach(b);
            red1->placeControl(b, 0, 0);
            b->resize(b->width(), 19);
            // Reading lets negative sizes through, so they are raised to 0 here. Positions may
            // stay negative.
            b->setGeometry(pixels(line.X), pixels(line.Y), qMax(0, pixels(line.BW)), qMax(0, pixels(line.BH)));
            // Has to follow setGeometry, so that the list gets the box's final width.
            b->setListWidth(b->width());
            b->setListItemHeight(16);
            b->raise();
            memo << line.choices;
            // Taken from the stored line before any shuffling, because afterwards the list's order
            // no longer tells which item is right.
            rrcr << labelled::rightAnswer(line.choices);
            b->setChoices(labelled::playerChoices(line.choices));
            QFont f(QStringLiteral("Courier New"));
            f.setPixelSize(16);
            f.setBold(true);
            b->setFont(f);
            b->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
            ce.push_back(b);
        }
        Memo4->setPlainText(memo.join(QLatin1Char('\n')));
        fitPanel();
        // The lists were filled with the right answer first; this call shuffles them, empties the
        // boxes and restarts the count, so it has to come after all boxes are made.
        Button6Click();
    });
}

void TFTestLabeledText::Button6Click()
{
    ninc = 0;
    Button11->hide();
    for (auto &b : ce) {
        if (!b)
            continue;
        // Only the list is shuffled. rrcr keeps its order, since it follows the boxes and not the
        // list items.
        RndMixLBox(b->LBox);
        b->clear();
        kit::setTextColour(b, kit::kCheckBlack);
    }
}

void TFTestLabeledText::Button1Click()
{
    ++ninc;
    for (size_t i = 0; i < ce.size(); ++i) {
        if (!ce[i])
            continue;
        // An exact comparison: letter case and blanks count. A box whose right answer is empty is
        // right when left empty.
        const bool right = ce[i]->text() == rrcr.value(int(i));
        kit::setTextColour(ce[i], right ? kit::kCheckGreen : kit::kCheckRed);
    }
    // Presses one to three leave ninc at 1 to 3; the fourth makes it 4 and brings up the button,
    // which stays until the next reset.
    if (ninc > 3)
        Button11->show();
}

// Fills in text without touching colours or the count, so a red box stays red until the next
// check.
void TFTestLabeledText::Button11Click()
{
    for (size_t i = 0; i < ce.size(); ++i)
        if (ce[i])
            ce[i]->setText(rrcr.value(int(i)));
}

void TFTestLabeledText::Button3Click()
{
    // The step starts from the shared factor, not from this window's scale. If another window left
    // it at 1.3, a new window still shows 1.0, and its first press here goes to 1.2, provided the
    // clamp allows it.
    double &z = zoomFactor();
    z = kit::clampZoom(z - 0.1);
    m_scale = z;
    applyScale();
}

void TFTestLabeledText::Button4Click()
{
    double &z = zoomFactor();
    z = kit::clampZoom(z + 0.1);
    m_scale = z;
    applyScale();
}

void TFTestLabeledText::Button8Click()
{
    // The platform's on-screen keyboard, where it has one; nothing otherwise.
    Memo1->setFocus();
    QGuiApplication::inputMethod()->show();
}

void TFTestLabeledText::Button10Click()
{
    guarded(this, [&] { kit::openCharacterMap(this); });
}

void TFTestLabeledText::Image1DblClick()
{
    textquiz::startVadoRovazu(this);
}

void TFTestLabeledText::Image2DblClick()
{
    guarded(this, [&] { kit::openCharacterMap(this); });
}
