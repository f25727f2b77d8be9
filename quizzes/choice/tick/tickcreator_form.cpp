// The controls of the tick creators and their layout.
#include "shared/kit/quizkit.h"
#include "quizzes/choice/tick/tickcreator.h"
#include "shared/kit/windowkit.h"
#include "shared/richedit/richeditor.h"
#include "shared/richedit/richfragments.h"
#include "shared/ui/messages.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace zant;
using namespace zant::choice;
using namespace zant::kit;

namespace {

// The lines of the guide that buildForm joins into the read-only Memo5. OddOneOut has its own
// list, which tells the teacher to tick the intruder; TickOne and TickAll share the second list,
// so a change to the wording there shows in both windows.
QStringList instructions(TickKind kind)
{
    const QString first = QStringLiteral("1.Setați numărul de itemi și subitemi, apoi apăsați butonul ”CreareTabelItemi”");
    const QString second = QStringLiteral("2.Completați tabelul: ");
    const QString third = QStringLiteral("3.Cu Ajutorul butoanelor WColoane +/- ajustați lățimea coloanelor.");
    const QString fourth = QStringLiteral("4.Apăsați butonul ”Creare Test”");
    if (kind == TickKind::OddOneOut)
        return {first, second,
                QStringLiteral("  In celula Intrus Item introduceți informația despre intrusul. Această informație se va "
                               "afișa în procesul de evaluare a testului."),
                QStringLiteral("  În celulele ITEMI introduceți itemii exercițiului, inclusiv intrusul în ordine aleatorie."),
                third, fourth, QStringLiteral("5. Bifați intrusul."), QStringLiteral("6. Salvați testul.")};
    return {first, second, QStringLiteral("  In celula Enunt item ... introduceți enuntul itemului."),
            QStringLiteral("  În celulele Itemi introduceți itemii exercițiului în ordine aleatorie."), third, fourth,
            QStringLiteral("5.După crearea testului, ajustați poziția pe verticală a itemilor"),
            QStringLiteral("  și bifați răspunsul corect."), QStringLiteral("6.Salvați testul.")};
}

// Indexed by int(m_kind), so the order must follow the TickKind enum: OddOneOut is 0, TickOne 1
// and TickAll 2. A new kind needs its caption here as well, or the index runs past the end.
const char *const kLoadCaptions[] = {"Incarca *.itrs", "Incarca *.b1rc", "Incarca *.brsc"};

} // namespace

// Builds the whole widget tree and connects it last, once each button pointer is set. m_kind must
// be set beforehand, as it picks the captions and the guide. Call it once per window: a widget
// takes only one top-level layout, and a second call would overwrite the member pointers. The
// widgets belong to their Qt parents, so the members are plain pointers that nobody deletes.
void TickCreator::buildForm()
{
    // The tick-all window differs in this method by an object name and a few captions; layout and
    // handlers are the same for the three kinds.
    const bool tickAll = m_kind == TickKind::TickAll;
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto *top = new QHBoxLayout;
    ftbar = new FormatToolBar(this);
    ftbar->setObjectName(QStringLiteral("ftbar"));
    top->addWidget(ftbar, 1);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMinimumWidth(300);
    top->addWidget(Edit1);
    outer->addLayout(top);

    Splitter1 = new QSplitter(Qt::Horizontal, this);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    outer->addWidget(Splitter1, 1);

    // A widget created with the splitter as parent joins it as the next pane, with no addWidget
    // call. Panel1 must therefore be created before GroupBox2 to stand on the left.
    Panel1 = new QWidget(Splitter1);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto *left = new QVBoxLayout(Panel1);
    left->setContentsMargins(2, 2, 2, 2);
    Panel3 = new QWidget(Panel1);
    // The object name depends on the kind, so a lookup by name or a style sheet rule for this
    // panel has to allow for both "V" and "Panel3".
    Panel3->setObjectName(tickAll ? QStringLiteral("V") : QStringLiteral("Panel3"));
    auto *row = new QGridLayout(Panel3);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    // Sets the object name along with the caption; each call passes the name of the member that
    // receives the button, and the two should stay equal.
    auto button = [](QWidget *parent, const char *name, const QString &caption) {
        auto *b = new QPushButton(caption, parent);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    Button1 = button(Panel3, "Button1", QString::fromUtf8(kLoadCaptions[int(m_kind)]));
    Button10 = button(Panel3, "Button10", tickAll ? QStringLiteral("GBW -") : QStringLiteral("GBW-"));
    Button11 = button(Panel3, "Button11", tickAll ? QStringLiteral("GBW+") : QStringLiteral("GBW +"));
    Button12 = button(Panel3, "Button12", QStringLiteral("GBH-"));
    Button14 = button(Panel3, "Button14", QStringLiteral("GBH+"));
    Button3 = button(Panel3, "Button3", tickAll ? QStringLiteral("Save AS") : QStringLiteral("Save As"));
    Button8 = button(Panel3, "Button8", QStringLiteral("Save ZANT"));
    Button6 = button(Panel3, "Button6", QStringLiteral("Help"));
    // Button1 spans columns 0 and 1, above the two save buttons. On the second row columns 2 to 4
    // stay empty, which puts Button6 under Button14.
    row->addWidget(Button1, 0, 0, 1, 2);
    row->addWidget(Button10, 0, 2);
    row->addWidget(Button11, 0, 3);
    row->addWidget(Button12, 0, 4);
    row->addWidget(Button14, 0, 5);
    row->addWidget(Button3, 1, 0);
    row->addWidget(Button8, 1, 1);
    row->addWidget(Button6, 1, 5);
    left->addWidget(Panel3);
    red1 = new RichEditor(Panel1);
    red1->setObjectName(QStringLiteral("red1"));
    QFont f = red1->font();
    // TickPlayer gives its statement editor the same 14 pixels. Change both together, or the
    // statement looks different to the teacher and to the player.
    f.setPixelSize(14);
    red1->setFont(f);
    attachPasteHandler(red1);
    left->addWidget(red1, 1);
    // red0 is a child of red1 and sits in no layout, so it takes no room from the statement
    // editor. The toolbar is attached to red1 alone.
    red0 = new RichEditor(red1);
    red0->setObjectName(QStringLiteral("red0"));
    attachPasteHandler(red0);
    ftbar->attach(red1);
    ftbar->bindOnDoubleClick(red1);

    GroupBox2 = new QGroupBox(QStringLiteral("RedactareExIntrusTest "), Splitter1);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    auto *right = new QVBoxLayout(GroupBox2);
    Panel4 = new QWidget(GroupBox2);
    Panel4->setObjectName(QStringLiteral("Panel4"));
    auto *grid = new QGridLayout(Panel4);
    grid->setContentsMargins(0, 0, 0, 0);
    auto *l1 = new QLabel(QStringLiteral("Nr.Itemi"), Panel4);
    SpinBox1 = new QSpinBox(Panel4);
    SpinBox1->setObjectName(QStringLiteral("SpinBox1"));
    // The lower bound agrees with decodeTick, which refuses a count below one. QSpinBox pulls a
    // value set from code into its range, so 120 would become 99 here.
    SpinBox1->setRange(1, 99);
    SpinBox1->setValue(2);
    auto *l2 = new QLabel(QStringLiteral("Nr. SubItemi"), Panel4);
    SpinBox2 = new QSpinBox(Panel4);
    SpinBox2->setObjectName(QStringLiteral("SpinBox2"));
    // The same clamping holds for the answers per item: 25 would become 20. The file format itself
    // sets no upper limit.
    SpinBox2->setRange(1, 20);
    SpinBox2->setValue(2);
    Button7 = button(Panel4, "Button7", QStringLiteral("CreareTabelItemi"));
    Button2 = button(Panel4, "Button2", QStringLiteral("Help"));
    Button9 = button(Panel4, "Button9", QStringLiteral("WColoana -"));
    Button13 = button(Panel4, "Button13", QStringLiteral("WColoana +"));
    Button16 = button(Panel4, "Button16", QStringLiteral("Creare Test"));
    grid->addWidget(l1, 0, 0);
    grid->addWidget(SpinBox1, 0, 1);
    grid->addWidget(l2, 0, 2);
    grid->addWidget(SpinBox2, 0, 3);
    grid->addWidget(Button7, 0, 4);
    grid->addWidget(Button2, 0, 5);
    grid->addWidget(Button9, 1, 0, 1, 2);
    grid->addWidget(Button13, 1, 2, 1, 2);
    grid->addWidget(Button16, 1, 4, 1, 2);
    right->addWidget(Panel4);
    sgrid1 = new QTableWidget(GroupBox2);
    sgrid1->setObjectName(QStringLiteral("sgrid1"));
    // With both headers hidden the grid shows nothing but cells, so a heading the teacher should
    // see has to be the text of a cell.
    sgrid1->horizontalHeader()->hide();
    sgrid1->verticalHeader()->hide();
    right->addWidget(sgrid1, 1);
    Memo5 = new QPlainTextEdit(GroupBox2);
    Memo5->setObjectName(QStringLiteral("Memo5"));
    Memo5->setReadOnly(true);
    Memo5->setPlainText(instructions(m_kind).join(QLatin1Char('\n')));
    // The cap on the height makes a long guide scroll inside the memo and leaves the spare height
    // to the grid, which has the stretch factor.
    Memo5->setMaximumHeight(140);
    right->addWidget(Memo5);
    // Memo1 and Memo3 are children of the window but in no layout, so the layout neither places
    // nor sizes them.
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo3 = new QPlainTextEdit(this);
    Memo3->setObjectName(QStringLiteral("Memo3"));
    // Works only once both panes exist. The numbers act as weights: in a splitter 2118 pixels wide
    // the panes get about 962 and 1156, less the handle.
    Splitter1->setSizes({481, 578});

    // The confirmation panel floats over the window instead of joining the layout. It is created
    // after its siblings so that it is stacked above them.
    Panel2 = new QFrame(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    // The member is typed QWidget, but the object made just above is a QFrame, which is what makes
    // this cast valid. Creating another class there would break it.
    static_cast<QFrame *>(Panel2)->setFrameShape(QFrame::Box);
    setFill(Panel2, 0xFFF0F0F0);
    auto *confirm = new QVBoxLayout(Panel2);
    auto *att = new QLabel(QStringLiteral("Atenție!"), Panel2);
    QFont af = att->font();
    af.setPixelSize(20);
    att->setFont(af);
    setTextColour(att, 0xFFDC143C);
    auto *question = new QLabel(QStringLiteral("Doriți să creați un tabel nou?"), Panel2);
    setTextColour(question, 0xFFDC143C);
    confirm->addWidget(att);
    confirm->addWidget(question);
    auto *answers = new QHBoxLayout;
    Button4 = button(Panel2, "Button4", QStringLiteral("Da"));
    Button5 = button(Panel2, "Button5", QStringLiteral("Nu"));
    answers->addWidget(Button4);
    answers->addWidget(Button5);
    confirm->addLayout(answers);
    // No parent layout sizes this panel, so it takes its size from its own contents, and only
    // after the labels and both buttons have been added.
    Panel2->adjustSize();
    Panel2->move(500, 60);

    // The handler pointer is captured by value because this lambda's scope is long gone when a
    // click comes. Clicks run through guarded because handlers may throw, and an exception must
    // not escape into Qt's event loop. With this as context, the connections end with the window.
    auto on = [this](QPushButton *b, void (TickCreator::*handler)()) {
        connect(b, &QPushButton::clicked, this, [this, handler] { guarded(this, [&] { (this->*handler)(); }); });
    };
    on(Button7, &TickCreator::Button7Click);
    on(Button4, &TickCreator::Button4Click);
    on(Button5, &TickCreator::Button5Click);
    on(Button9, &TickCreator::Button9Click);
    on(Button13, &TickCreator::Button13Click);
    on(Button16, &TickCreator::Button16Click);
    on(Button10, &TickCreator::Button10Click);
    on(Button11, &TickCreator::Button11Click);
    on(Button12, &TickCreator::Button12Click);
    on(Button14, &TickCreator::Button14Click);
    on(Button1, &TickCreator::Button1Click);
    on(Button3, &TickCreator::Button3Click);
    on(Button8, &TickCreator::Button8Click);
    on(Button6, &TickCreator::Button6Click);
    on(Button2, &TickCreator::Button2Click);
    // QLineEdit has no double-click signal to connect to, hence the helper; the call is guarded
    // just as the clicks are.
    kit::onDoubleClick(Edit1, [this] { guarded(this, [&] { Edit1DblClick(); }); });
}
