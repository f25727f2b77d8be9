// The controls and layout of the table quiz creator.
#include "quizzes/tables/table/tablecreator.h"

#include "shared/core/appcontext.h"
#include "shared/core/paths.h"
#include "shared/eval/evalexp.h"
#include "shared/keys/keyhandlers.h"
#include "shared/kit/quizkit.h"
#include "shared/kit/windowkit.h"
#include "shared/richedit/redkd.h"
#include "shared/richedit/richeditor.h"
#include "shared/richedit/richfragments.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace zant;

namespace {

// Sets the object name and hands back the same pointer with its static type, so a control can be
// created, named and stored in a typed field in one expression.
template <typename T>
T *named(T *w, const char *name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}

QPushButton *button(QWidget *parent, const char *name, const QString &caption)
{
    return named(new QPushButton(caption, parent), name);
}

// UTF-8 text, decoded with fromUtf8 where Memo5 is built; reading it as Latin-1 would garble the
// Romanian letters and quotes. Adjacent literals join into one string, so a line break appears
// just where "\n" is written: steps 7, 8 and 12 run over two literals and stay one paragraph each.
const char *const kInstructions =
    "1. Realizați o imagine a tabelului din manual cu un program de grafică.\n"
    "2. Scrieți enunțul testului.\n"
    "3. Lipiți imaginea tabelului în enunț.\n"
    "4. Introduceți numărul de coloane și de rânduri ale tabelului.\n"
    "5. Apăsați „OK” pentru a obține lista constantelor.\n"
    "6. Apăsați „Creare Celule Tabel”.\n"
    "7. Trageți celulele peste imaginea tabelului și potriviți-le dimensiunea cu butoanele "
    "HC și WC (ordinea celulelor poate fi schimbată).\n"
    "8. Editați expresiile constantelor K00 … K99; ele pot folosi constantele dinaintea lor, "
    "de exemplu K01=2+K00 și K02=K01-K00+2*random(5).\n"
    "9. Verificați generatorul de valori cu „VerificareTest”.\n"
    "10. Scrieți xxx în celulele de completat și zzz în celulele invizibile, apoi verificați din nou.\n"
    "11. Salvați testul.\n"
    "12. Ultimul element în enunțul testului trebuie să fie o linie formată din simbolul _ "
    "(line de subliniere)";

} // namespace

// Runs in three passes: the controls of both tabs are created and stored in fields, then the
// hidden work controls are added, then handlers and connections are attached. Keep that order,
// since attaching and connecting use the pointers as they are at that moment. Qt parents own the
// controls, so nothing is deleted here.
void TFTabelTestCreator::buildForm()
{
    const bool student = appContext().isStudent();
    setWindowTitle(student ? QStringLiteral("Grid Quiz Maker") : QStringLiteral("TabelTestCreator"));
    resize(1178, 592);

    TabControl1 = named(new QTabWidget(this), "TabControl1");
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(TabControl1);

    // ---- "TabelTestCreator" -------------------------------------------------------------
    auto *TabItem1 = named(new QWidget, "TabItem1");
    TabControl1->addTab(TabItem1, QStringLiteral("TabelTestCreator"));
    auto *tabLayout = new QVBoxLayout(TabItem1);
    tabLayout->setContentsMargins(2, 2, 2, 2);
    tabLayout->setSpacing(2);

    auto *bar = named(new QWidget(TabItem1), "ToolBar1");
    bar->setFixedHeight(82);
    auto *rowsBox = new QVBoxLayout(bar);
    rowsBox->setContentsMargins(2, 2, 2, 2);
    rowsBox->setSpacing(2);
    auto *row1 = new QHBoxLayout;
    auto *row2 = new QHBoxLayout;
    rowsBox->addLayout(row1);
    rowsBox->addLayout(row2);

    Image1 = named(new QToolButton(bar), "Image1");
    Image1->setText(QStringLiteral("∑"));
    Image1->setToolTip(QStringLiteral("Editor.exe"));
    Image2 = named(new QToolButton(bar), "Image2");
    Image2->setText(QStringLiteral("Ω"));
    Image2->setToolTip(QStringLiteral("charmap"));
    // Kept in a typed local because FFtbar is a plain QWidget pointer, while attach at the end of
    // the function needs the FormatToolBar type. The attach has to wait until red1 exists.
    auto *ftb = named(new kit::FormatToolBar(bar), "FFtbar");
    FFtbar = ftb;
    TestNou = button(bar, "TestNou", QStringLiteral("TestNou"));
    Button1 = button(bar, "Button1", QStringLiteral("Incarca *.ctbl"));
    Button3 = button(bar, "Button3", QStringLiteral("Save As"));
    Button17 = button(bar, "Button17", QStringLiteral("Save ZANT"));
    CheckBox2 = named(new QCheckBox(QStringLiteral("HWCelula"), bar), "CheckBox2");
    CheckBox2->setToolTip(QStringLiteral("Global/Individual cell editing"));
    CheckBox2->setChecked(true);
    CheckBox1 = named(new QCheckBox(QStringLiteral("XYCelula"), bar), "CheckBox1");
    CheckBox1->setToolTip(QStringLiteral("Permite/Interzice deplasarea celulelor"));
    CheckBox1->setChecked(true);
    Button11 = button(bar, "Button11", QStringLiteral("HC +"));
    Button10 = button(bar, "Button10", QStringLiteral("HC -"));
    Button4 = button(bar, "Button4", QStringLiteral("WC +"));
    Button5 = button(bar, "Button5", QStringLiteral("WC -"));
    // The role changes the captions of the four move buttons, not their actions: Button18 reads
    // "M_Tab Sus" for a student and "D_Tab Sus" for anyone else.
    const QString prefix = student ? QStringLiteral("M_Tab") : QStringLiteral("D_Tab");
    Button18 = button(bar, "Button18", prefix + QStringLiteral(" Sus"));
    Button19 = button(bar, "Button19", prefix + QStringLiteral(" Jos"));
    Button20 = button(bar, "Button20", prefix + QStringLiteral(" Dr"));
    Button21 = button(bar, "Button21", prefix + QStringLiteral(" St"));
    Button9 = button(bar, "Button9", QStringLiteral("VerificareTest"));
    // SpinBox1 holds the columns and SpinBox2 the rows, as the labels added further down show. The
    // form opens with 1 column and 3 rows, that is 3 cells. The ranges bound the two factors one
    // by one, while the 100-cell limit applies to their product.
    SpinBox1 = named(new QSpinBox(bar), "SpinBox1");
    SpinBox1->setRange(0, 100);
    SpinBox1->setValue(1);
    SpinBox2 = named(new QSpinBox(bar), "SpinBox2");
    SpinBox2->setRange(0, 100);
    SpinBox2->setValue(3);
    Button12 = button(bar, "Button12", QStringLiteral("OK"));
    Edit2 = named(new QLineEdit(QStringLiteral("20"), bar), "Edit2");
    // The validator filters typing to 0 ... 9999 but still lets the field be empty, and setText is
    // not checked against it, so code that reads the text has to cope with an empty string. The
    // line edit is its parent and deletes it.
    Edit2->setValidator(new QIntValidator(0, 9999, Edit2));
    Edit2->setFixedWidth(44);
    Edit3 = named(new QLineEdit(QStringLiteral("50"), bar), "Edit3");
    Edit3->setValidator(new QIntValidator(0, 9999, Edit3));
    Edit3->setFixedWidth(44);
    Button6 = button(bar, "Button6", QStringLiteral("Help"));
    Button16 = button(bar, "Button16", QStringLiteral("Help"));

    // Puts a caption and a control side by side in a small box. Adding the control to the layout
    // moves it from bar into the box, so its parent changes, but the field pointers and a
    // findChild search from bar still reach it.
    auto labelled = [bar](const QString &caption, QWidget *w) {
        auto *box = new QWidget(bar);
        auto *l = new QHBoxLayout(box);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(2);
        l->addWidget(new QLabel(caption, box));
        l->addWidget(w);
        return box;
    };
    // A braced list in a range-for needs one element type, hence the casts; FFtbar goes without
    // because it is a QWidget pointer already. The list order is the order on the toolbar.
    for (QWidget *w : {static_cast<QWidget *>(Image1), static_cast<QWidget *>(Image2), FFtbar,
                       static_cast<QWidget *>(TestNou), static_cast<QWidget *>(Button1),
                       static_cast<QWidget *>(Button3), static_cast<QWidget *>(Button17),
                       static_cast<QWidget *>(Button9), static_cast<QWidget *>(Button6)})
        row1->addWidget(w);
    row1->addStretch(1);
    row1->addWidget(Button16);
    for (QWidget *w : {static_cast<QWidget *>(CheckBox2), static_cast<QWidget *>(CheckBox1),
                       static_cast<QWidget *>(Button11), static_cast<QWidget *>(Button10),
                       static_cast<QWidget *>(Button4), static_cast<QWidget *>(Button5),
                       static_cast<QWidget *>(Button18), static_cast<QWidget *>(Button19),
                       static_cast<QWidget *>(Button20), static_cast<QWidget *>(Button21)})
    {
        // qobject_cast gives null for a push button, so check boxes may grow to 100 pixels while
        // buttons stop at 64.
        w->setMaximumWidth(qobject_cast<QCheckBox *>(w) ? 100 : 64);
        row2->addWidget(w);
    }
    row2->addWidget(labelled(QStringLiteral("Coloane"), SpinBox1));
    row2->addWidget(labelled(QStringLiteral("Randuri"), SpinBox2));
    row2->addWidget(Button12);
    row2->addWidget(labelled(QStringLiteral("HCelula"), Edit2));
    row2->addWidget(labelled(QStringLiteral("WCelula"), Edit3));
    row2->addStretch(1);
    tabLayout->addWidget(bar);

    auto *body = new QHBoxLayout;
    tabLayout->addLayout(body, 1);

    // Editing area: statement, preview panel below it.
    ScrollBox1 = named(new QScrollArea(TabItem1), "ScrollBox1");
    ScrollBox1->setFixedWidth(609 + 20);
    Layout1 = named(new QWidget, "Layout1");
    auto *design = named(new QLabel(QStringLiteral("Designul testului"), Layout1), "Label3");
    // Layout1 and Panel1 have no layout manager; their children stand at fixed coordinates. The
    // heading takes y 0 to 17 and red1 runs from y 19 to 226, so a change to one height means
    // moving what lies below it by hand.
    design->setGeometry(0, 0, 600, 17);
    red1 = named(new RichEditor(Layout1), "red1");
    QFont f14 = red1->font();
    f14.setPixelSize(14);
    red1->setFont(f14);
    // The size is set twice, on the widget font and in the document, and the two must match. red1m
    // below gets the same pair and the same 600 by 207 size.
    red1->doc().SetFontSize(14);
    red1->setGeometry(0, 19, 600, 207);
    Panel1 = named(new QWidget(Layout1), "Panel1");
    Label2 = named(new QLabel(QStringLiteral("Vizualizare Test"), Panel1), "Label2");
    Label2->setGeometry(0, 0, 600, 17);
    red1m = named(new RichEditor(Panel1), "red1m");
    red1m->setReadOnly(true);
    red1m->setFont(f14);
    red1m->doc().SetFontSize(14);
    red1m->setGeometry(0, 17, 600, 207);
    // The scroll area takes ownership of Layout1, which was created without a parent.
    ScrollBox1->setWidget(Layout1);
    body->addWidget(ScrollBox1);

    // Formula area.
    auto *group = named(new QGroupBox(QStringLiteral("Redactare Constante Tabel"), TabItem1), "GroupBox1");
    auto *gl = new QVBoxLayout(group);
    auto *split = named(new QSplitter(Qt::Vertical, group), "Splitter2");
    Memo4 = named(new QPlainTextEdit(split), "Memo4");
    auto *lower = new QWidget(split);
    auto *ll = new QVBoxLayout(lower);
    ll->setContentsMargins(0, 0, 0, 0);
    Button2 = button(lower, "Button2", QStringLiteral("Creare Celule Tabel"));
    QFont f18 = Button2->font();
    f18.setPixelSize(18);
    Button2->setFont(f18);
    Button2->setStyleSheet(QStringLiteral("color: #0000FF;"));
    Memo5 = named(new QPlainTextEdit(QString::fromUtf8(kInstructions), lower), "Memo5");
    Memo5->setReadOnly(true);
    ll->addWidget(Button2);
    ll->addWidget(Memo5, 1);
    // Memo4 and lower are already children of the splitter, and addWidget moves such a child to
    // the end. The two calls thus fix the order: Memo4 on top, button and instructions below.
    split->addWidget(Memo4);
    split->addWidget(lower);
    gl->addWidget(split);
    body->addWidget(group, 1);

    // ---- "Calculator Pascal" ------------------------------------------------------------
    auto *TabItem2 = named(new QWidget, "TabItem2");
    TabControl1->addTab(TabItem2, QStringLiteral("Calculator Pascal"));
    auto *cl = new QGridLayout(TabItem2);
    cl->addWidget(new QLabel(QStringLiteral("Expresie Validă Pascal"), TabItem2), 0, 0);
    Edit1 = named(new QLineEdit(TabItem2), "Edit1");
    QFont f20 = Edit1->font();
    f20.setPixelSize(20);
    Edit1->setFont(f20);
    cl->addWidget(Edit1, 1, 0, 1, 2);
    Button7 = button(TabItem2, "Button7", QStringLiteral("CalcExpPascal"));
    cl->addWidget(Button7, 2, 0);
    Label1 = named(new QLabel(TabItem2), "Label1");
    Label1->setFont(f20);
    cl->addWidget(Label1, 2, 1);
    // Read-only text can still be selected and copied, which makes this a source of superscript
    // characters for the expression field.
    auto *sup = named(new QPlainTextEdit(QStringLiteral("⁰ ¹ ² ³ ⁴ ⁵ ⁶ ⁷ ⁸ ⁹ ⁻"), TabItem2), "Memo2");
    sup->setReadOnly(true);
    sup->setFont(f20);
    sup->setMaximumHeight(60);
    cl->addWidget(sup, 3, 0, 1, 2);
    auto *help = named(new QPlainTextEdit(TabItem2), "Memo3");
    help->setReadOnly(true);
    QFont f22 = help->font();
    f22.setPixelSize(22);
    help->setFont(f22);
    // replace works in place, so it is given a QString copy. Carriage returns become line feeds,
    // which setPlainText shows as line ends.
    help->setPlainText(QString(EvalExpHelp()).replace(QLatin1Char('\r'), QLatin1Char('\n')));
    cl->addWidget(help, 4, 0, 1, 2);
    cl->setRowStretch(4, 1);

    // Hidden: the path box, the header memo and the work editor.
    Edit4 = named(new QLineEdit(this), "Edit4");
    Memo1 = named(new QPlainTextEdit(this), "Memo1");
    red2 = named(new RichEditor(this), "red2");
    // These three have the window as parent but belong to no layout, so if left visible they would
    // lie over its top left corner.
    Edit4->hide();
    Memo1->hide();
    red2->hide();

    attachEditKD(Edit1);
    attachMemoKD(Memo4);
    attachRedKD(red1);
    attachPasteHandler(red1);
    attachPasteHandler(red1m);
    ftb->attach(red1);

    connect(Image1, &QToolButton::clicked, this, [this] {
        kit::openFormulaEditor(this, appPath(QStringLiteral("\\DUVuzi\\DUVuzi\\RsZT_E\\ExeS\\Editor.exe")));
    });
    connect(Image2, &QToolButton::clicked, this, [this] { kit::openCharacterMap(this); });
    connect(TestNou, &QPushButton::clicked, this, [this] { TestNouClick(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    connect(Button17, &QPushButton::clicked, this, [this] { Button17Click(); });
    // The first argument of sizeBy carries the WC step and the second the HC step; the unused one
    // is 0.
    connect(Button11, &QPushButton::clicked, this, [this] { sizeBy(0, 1); });
    connect(Button10, &QPushButton::clicked, this, [this] { sizeBy(0, -1); });
    connect(Button4, &QPushButton::clicked, this, [this] { sizeBy(5, 0); });
    connect(Button5, &QPushButton::clicked, this, [this] { sizeBy(-1, 0); });
    // nudge takes the x step first, then y. Qt's y axis points down, so Sus passes -5 and Jos 5,
    // while Dr and St pass 5 and -5 along x.
    connect(Button18, &QPushButton::clicked, this, [this] { nudge(0, -5); });
    connect(Button19, &QPushButton::clicked, this, [this] { nudge(0, 5); });
    connect(Button20, &QPushButton::clicked, this, [this] { nudge(5, 0); });
    connect(Button21, &QPushButton::clicked, this, [this] { nudge(-5, 0); });
    connect(Button9, &QPushButton::clicked, this, [this] { Button9Click(); });
    connect(Button12, &QPushButton::clicked, this, [this] { Button12Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Button7, &QPushButton::clicked, this, [this] { Button7Click(); });
    connect(Button6, &QPushButton::clicked, this, [this] { Button6Click(); });
    connect(Button16, &QPushButton::clicked, this,
            [this] { kit::openGuide(this, QStringLiteral("CompleteazaTabelul_Creator.pdf")); });
    // QLineEdit has no double-click signal to connect to, so the kit helper hooks the event on
    // Edit4.
    kit::onDoubleClick(Edit4, [this] { pathBoxDoubleClicked(Edit4); });
}
