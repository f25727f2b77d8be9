// The creator's form: the toolbar rows, the statement editor in its scroll box, the
// label editor and the help memo.
#include "labelledcreator.h"

#include "quizzes/text/common/creatorkit.h"
#include "shared/kit/quizkit.h"
#include "shared/richedit/richeditor.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QVBoxLayout>

using namespace zant;

namespace {

// Each string is one paragraph of the help, which buildForm joins with line breaks into Memo5. The
// two empty strings leave blank space at the end.
const QStringList kHelpLines{
    QStringLiteral("  1.În fereastra ”Redactare Enunț Test” se redactează enunșul testului care poate să conțină text formatat și magini."),
    QStringLiteral("  Notă! Dacă imaginea inclusă în enunț este ultimul element, în mod obligatoriu după ea trebuie să fie cel puțin un simbol, de exemplu un punct."),
    QStringLiteral("  2.În fereastra ”RedactareCuvinteEtichete”, în rânduri separate se editează etichetele și cuvintele de alternativă separate prin simbolul(;)."),
    QStringLiteral("    Exemplu: cuvânt;varianta1;varianta2; ......"),
    QStringLiteral("        Numărul de variante nu este limitat"),
    QStringLiteral("        Variantele nu sunt obligatorii."),
    QStringLiteral("  3.După apăsarea butonului ”Creare etichete” în fereastra ”Redactare Enunț Test” apar etichetele, care, cu ajutorul mouse-lui se deplasează în locul prevăzut din enunțul testului."),
    QStringLiteral("  4.Dimensiunile etichetelor (H și W) se ajustează cu ajutorul butoanelor CH-,CH+,CW-,CW+ (În prealabil Eticheta trebuie să fie selectată cu mouse-ul)."),
    QStringLiteral("  5.În final testul se salvează (Butonul Salvare Test). Extensia *.lbtt se adaugă automat."),
    QStringLiteral("  6.Pentru redactarea unui test existent se utilizează butonul”Încarcă *.lbtt”"),
    QString(),
    QString(),
};

} // namespace

// Creates and arranges the controls only; the constructor connects them afterwards. Widgets made
// without a parent get one when they are added to a splitter, scroll area or layout, so the window
// owns them all in the end.
void TFLabeledTextCreator::buildForm()
{
    ToolBar1 = new QWidget(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setMinimumHeight(73);
    auto *rows = new QVBoxLayout(ToolBar1);
    rows->setContentsMargins(3, 2, 3, 2);
    rows->setSpacing(2);
    // A layout created without a parent belongs to nobody until addLayout hands it to rows below.
    auto *upper = new QHBoxLayout;
    Image1 = textquiz::makePicture(ToolBar1, "Image1", QStringLiteral("√x"), QStringLiteral("VadoRovazu"), 30);
    Image2 = textquiz::makePicture(ToolBar1, "Image2", QStringLiteral("Ω"), QStringLiteral("charmap"), 30);
    ftbar = new kit::FormatToolBar(ToolBar1);
    upper->addWidget(Image1);
    upper->addWidget(Image2);
    upper->addWidget(ftbar);
    upper->addStretch(1);
    auto *lower = new QHBoxLayout;
    TestNou = textquiz::makeButton(ToolBar1, "TestNou", QStringLiteral("TestNou"));
    Button3 = textquiz::makeButton(ToolBar1, "Button3", QStringLiteral("Save As"));
    Button7 = textquiz::makeButton(ToolBar1, "Button7", QStringLiteral("Save ZANT"));
    Button1 = textquiz::makeButton(ToolBar1, "Button1", QStringLiteral("Incarca"));
    Button10 = textquiz::makeButton(ToolBar1, "Button10", QStringLiteral("ComboEdH -"));
    Button11 = textquiz::makeButton(ToolBar1, "Button11", QStringLiteral("ComboEdH +"));
    Button5 = textquiz::makeButton(ToolBar1, "Button5", QStringLiteral("ComboEdW -"));
    Button4 = textquiz::makeButton(ToolBar1, "Button4", QStringLiteral("ComboEdW +"));
    Button6 = textquiz::makeButton(ToolBar1, "Button6", QStringLiteral("Help"));
    Edit1 = new QLineEdit(ToolBar1);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    // The element type is spelled out because the list mixes buttons with a line edit, and no
    // common type could be deduced. The order here is the order on screen.
    for (QWidget *w : std::initializer_list<QWidget *>{TestNou, Button3, Button7, Button1, Button10, Button11,
                                                        Button5, Button4, Button6, Edit1})
        lower->addWidget(w);
    // The stretch takes the spare width, so the controls stay together at the left.
    lower->addStretch(1);
    rows->addLayout(upper);
    rows->addLayout(lower);

    // Left side: the statement editor in its scroll box. The editor never scrolls by
    // itself (the boxes lie on its view); it grows with its content and the scroll box
    // scrolls it with its boxes.
    ScrollBox1 = new QScrollArea;
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    // The content widget follows the width of the view but is never made smaller than its minimum
    // height. When growStatement raises red1's minimum, the splitter and this widget grow with it,
    // and the area scrolls.
    ScrollBox1->setWidgetResizable(true);
    // A bar that came and went would change the width of the statement and wrap its text
    // differently under boxes placed by pixel.
    ScrollBox1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto *left = new QWidget;
    left->setObjectName(QStringLiteral("Layout1"));
    auto *lv = new QVBoxLayout(left);
    lv->setContentsMargins(0, 0, 0, 0);
    lv->setSpacing(0);
    Label1 = new QLabel(QStringLiteral("Redactare Enunț Test"), left);
    Label1->setObjectName(QStringLiteral("Label1"));
    Splitter1 = new QSplitter(Qt::Vertical, left);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    // Neither pane can be dragged shut, so the statement editor does not vanish under the handle.
    Splitter1->setChildrenCollapsible(false);
    red1 = new RichEditor;
    red1->setObjectName(QStringLiteral("red1"));
    textquiz::setUpStatementView(red1);
    // An empty pane whose only task is to give the splitter a handle under red1, with which the
    // teacher sets the statement's height.
    auto *below = new QWidget;
    below->setObjectName(QStringLiteral("Panel3"));
    // setStatementHeight addresses the panes by index, so red1 must stay first.
    Splitter1->addWidget(red1);
    Splitter1->addWidget(below);
    // Spare height goes to the empty pane, so enlarging the window does not stretch red1, whose
    // height is written into the quiz.
    Splitter1->setStretchFactor(1, 1);
    lv->addWidget(Label1);
    lv->addWidget(Splitter1, 1);
    ScrollBox1->setWidget(left);

    // Right side: the label lines, the buttons that build the boxes, the help.
    GroupBox2 = new QGroupBox;
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    auto *rv = new QVBoxLayout(GroupBox2);
    rv->setContentsMargins(4, 4, 4, 4);
    Label2 = new QLabel(QStringLiteral("RedactareCuvinteEtichete "), GroupBox2);
    Label2->setObjectName(QStringLiteral("Label2"));
    // Splitter3 and the panels are local variables because nothing outside this function uses
    // them.
    auto *Splitter3 = new QSplitter(Qt::Vertical, GroupBox2);
    Splitter3->setObjectName(QStringLiteral("Splitter3"));
    auto *labels = new QWidget;
    labels->setObjectName(QStringLiteral("Panel2"));
    auto *lab = new QVBoxLayout(labels);
    lab->setContentsMargins(0, 0, 0, 0);
    lab->setSpacing(2);
    Memo4 = new QPlainTextEdit(labels);
    Memo4->setObjectName(QStringLiteral("Memo4"));
    QFont courier(QStringLiteral("Courier New"));
    courier.setPixelSize(16);
    Memo4->setFont(courier);
    // One line of text is one label, so a long line scrolls sideways instead of looking like two.
    Memo4->setLineWrapMode(QPlainTextEdit::NoWrap);
    auto *buttons = new QHBoxLayout;
    // Two buttons with the same caption, both connected to Button2Click. The first takes the spare
    // width through its stretch of 1, and the second stays small with a 10-pixel font.
    Button8 = textquiz::makeButton(labels, "Button8", QStringLiteral("CreareEtichete"));
    Button2 = textquiz::makeButton(labels, "Button2", QStringLiteral("CreareEtichete"));
    QFont small = Button2->font();
    small.setPixelSize(10);
    Button2->setFont(small);
    buttons->addWidget(Button8, 1);
    buttons->addWidget(Button2);
    lab->addWidget(Memo4, 1);
    lab->addLayout(buttons);
    Memo5 = new QPlainTextEdit;
    Memo5->setObjectName(QStringLiteral("Memo5"));
    // The help can be read and copied but not changed.
    Memo5->setReadOnly(true);
    // Unlike the label lines, the help paragraphs are long prose, so they wrap at the width of the
    // memo.
    Memo5->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Memo5->setPlainText(kHelpLines.join(QLatin1Char('\n')));
    Splitter3->addWidget(labels);
    Splitter3->addWidget(Memo5);
    Splitter3->setSizes({300, 260});
    rv->addWidget(Label2);
    rv->addWidget(Splitter3, 1);

    Splitter2 = new QSplitter(Qt::Horizontal);
    Splitter2->setObjectName(QStringLiteral("Splitter2"));
    // The constructor sets the sizes of these two by position, 401 for the statement side and 777
    // for the labels, so the order matters.
    Splitter2->addWidget(ScrollBox1);
    Splitter2->addWidget(GroupBox2);
    // Spare width goes to the label side; the statement keeps its width, and the boxes stay over
    // the words they were dragged to.
    Splitter2->setStretchFactor(1, 1);

    auto *vb = new QVBoxLayout(this);
    vb->setContentsMargins(0, 0, 0, 0);
    vb->setSpacing(0);
    vb->addWidget(ToolBar1);
    // The toolbar keeps its own height, and the splitter takes the rest of the window.
    vb->addWidget(Splitter2, 1);

    // Stays out of the layout because the constructor hides it. It holds the header and box lines
    // as text, and its parent is the window, which destroys it.
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
}
