/*
 * Builds the window of a lesson on natural numbers and runs its exercises: writing and reading,
 * estimation, digit patterns, comparing and ordering, Roman numerals and a generated worksheet.
 * The constructor creates the controls, embeds the tab control in a graphics scene and ties the
 * buttons to their handlers. A handler reads its controls, calls the routines of naturalscore.h or
 * a shared library and writes the result into other controls. A drawing handler also stores the
 * expected answer, in hidden controls or in members, and the matching check handler compares
 * against it, so a draw comes before its check. The worksheet editor is paired with m_savedSheet,
 * the bytes of its last saved or freshly made state, which decide whether closing or replacing it
 * needs a question.
 */
#include "naturalsplayer.h"

#include "naturalscore.h"
#include "tnn.h"
#include "worksheet.h"

#include "shared/richedit/richeditor.h"
#include "shared/rtf/rtf.h"
#include "shared/ui/dialogs.h"

#include "shared/core/numtext.h"
#include "shared/core/random.h"
#include "shared/kit/kitcore.h"
#include "shared/kit/programend.h"
#include "shared/kit/windowkit.h"
#include "shared/numwords/numwords.h"
#include "shared/ui/messages.h"

#include <QComboBox>
#include <QFileInfo>
#include <QDoubleSpinBox>
#include <QToolBar>
#include <QCoreApplication>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>

#include <algorithm>

// Does not own the form. A QPointer turns null by itself when the form is destroyed, so test it
// before use.
QPointer<TFM5Un1> FM5Un1;

using namespace zant::naturals;

namespace {

// The two verdict colours, used by verdict() for its label and by Button13Click for the rows of
// the ordered list.
const QColor kGreen(0x00, 0x80, 0x00);
const QColor kRed(0xFF, 0x00, 0x00);

// Creates a T as a child of parent, which then owns and deletes it. The geometry is in the
// parent's coordinates and no layout is involved, so moving one control does not shift its
// neighbours.
template <typename T>
T *make(QWidget *parent, const char *name, const QRect &geometry)
{
    auto *w = new T(parent);
    w->setObjectName(QString::fromLatin1(name));
    w->setGeometry(geometry);
    return w;
}

QPushButton *button(QWidget *parent, const char *name, const QString &caption, const QRect &g)
{
    auto *b = make<QPushButton>(parent, name, g);
    b->setText(caption);
    return b;
}

// A pointSize of 0 keeps the font the label gets from its parent; a positive value replaces just
// the size.
QLabel *label(QWidget *parent, const char *name, const QString &text, const QRect &g, int pointSize = 0)
{
    auto *l = make<QLabel>(parent, name, g);
    l->setText(text);
    if (pointSize > 0) {
        QFont f = l->font();
        f.setPointSize(pointSize);
        l->setFont(f);
    }
    return l;
}

QLineEdit *edit(QWidget *parent, const char *name, const QString &text, const QRect &g)
{
    auto *e = make<QLineEdit>(parent, name, g);
    e->setText(text);
    return e;
}

// The items double as the keys that handlers pass to the drawing routines, so their spelling has
// to agree with what those routines compare.
QComboBox *combo(QWidget *parent, const char *name, const QStringList &items, const QString &text, const QRect &g,
                 bool editable = false)
{
    auto *c = make<QComboBox>(parent, name, g);
    c->setEditable(editable);
    c->addItems(items);
    // An editable box can show a prompt that is not among the items, such as "Cuprins" or "?". In
    // a fixed box the text has to be one of the items, otherwise the current selection simply
    // stays.
    if (editable)
        c->setEditText(text);
    else
        c->setCurrentText(text);
    return c;
}

// The page starts without a parent because addTab reparents it, after which the tab widget owns it
// and sets its size.
QWidget *page(QTabWidget *tabs, const QString &caption)
{
    auto *p = new QWidget;
    tabs->addTab(p, caption);
    return p;
}

// A button standing upright, its caption turned by -90 degrees.
class UprightButton : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        QStyleOptionButton opt;
        initStyleOption(&opt);
        // The style then draws the button's frame and background without a caption; the turned
        // caption is painted separately below.
        opt.text.clear();
        style()->drawControl(QStyle::CE_PushButton, &opt, &p, this);
        // Moving the origin to the bottom left corner and turning by -90 makes x run upwards and y
        // run to the right. The text rectangle therefore swaps its sides: a button 30 wide and 90
        // high draws its caption in a rectangle 90 wide and 30 high.
        p.translate(0, height());
        p.rotate(-90);
        p.drawText(QRect(0, 0, height(), width()), Qt::AlignCenter, text());
    }
};

// The 25 example numbers of the lesson, with their textbook references.
const struct {
    const char *ref;
    int64_t n;
} kExamples[] = {
    {"A525 p12", 30670103002}, {"A525 p12", 4005}, {"A525 p12", 17300},  {"A525 p13", 250001},
    {"A525 p13", 1000000},    {"A525 p13", 2020}, {"A525 p14", 999999}, {"A525 p14", 12012012},
    {"A525 p14", 700070},     {"A525 p15", 101},  {"A525 p15", 1010},   {"A525 p15", 100100100},
    {"A525 p16", 2000000000}, {"A525 p16", 45},   {"A525 p16", 3333},   {"A525 p17", 80808},
    {"A525 p17", 555000555},  {"A525 p17", 12},   {"A525 p18", 1900},   {"A525 p18", 64000000},
    {"A525 p18", 7000000007}, {"A525 p19", 111},  {"A525 p19", 20202},  {"A525 p19", 999999999999},
    {"A525 p20", 1234567},
};

// Returns a heading and one line for each entry of kExamples, holding the reference, the grouped
// number and its words with a capital first letter. Two memos show the same text.
QString examplesText()
{
    QStringList lines{QStringLiteral("Exemple:")};
    for (const auto &e : kExamples) {
        // numberWords gives an empty string from 10^12 on, and an empty string has no first
        // character to capitalise, hence the test.
        QString words = numberWords(e.n);
        if (!words.isEmpty())
            words[0] = words[0].toUpper();
        // Negative field widths pad on the right: 8 characters for the reference and 18 for the
        // number. The longest number here, "999 999 999 999", takes 15, so the words start in one
        // column as long as the font is monospaced.
        lines << QStringLiteral("%1  : %2 : %3")
                     .arg(QString::fromLatin1(e.ref), -8)
                     .arg(inttostrM(e.n), -18)
                     .arg(words);
    }
    return lines.join(QLatin1Char('\n'));
}

// Blanks around the number are ignored, but blanks between digits, an empty text and a value
// outside 64 bits all throw ConvertError, with the text quoted as it was typed. A caller that
// accepts grouped numbers has to remove the blanks first, as Button1Click does.
int64_t readInt64(const QString &text)
{
    bool ok = false;
    const qlonglong v = text.trimmed().toLongLong(&ok);
    if (!ok)
        throw zant::ConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    return v;
}

} // namespace

// Returns a reference, so the zoom handlers both read and assign the factor through it. The value
// lives in the run state instead of a member of the form and starts at 1.0. Assigning it changes
// nothing on screen until applyZoom is called.
double &TFM5Un1::ZM()
{
    struct Zoom {
        double factor = 1.0;
    };
    return zant::kit::runState<Zoom>().factor;
}

// The order of the steps matters: some controls take their position from earlier ones (nn2 from
// nn1, nn1 from Button1), the tab control is embedded after its pages are filled, and the snapshot
// of the worksheet is taken last.
TFM5Un1::TFM5Un1(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TFM5Un1"));
    setWindowTitle(QStringLiteral("Form1"));
    resize(1365, 634);

    // Tool bar
    Button6 = button(this, "Button6", QStringLiteral("ZOOM +"), {8, 20, 90, 40});
    Button2 = button(this, "Button2", QStringLiteral("ZOOM -"), {104, 20, 90, 40});
    Button17 = button(this, "Button17", QStringLiteral("Tastatura"), {200, 20, 110, 40});
    Button18 = button(this, "Button18", QStringLiteral("Tastatura Numerică"), {316, 20, 170, 40});
    // The items stand in the same order as the pages added to TabControl1 below, because
    // ComboEdit7Change uses the item's index as the page index. A new page or item has to be
    // inserted at the same place in both.
    ComboEdit7 = combo(this, "ComboEdit7",
                       {QStringLiteral("Scrierea și citirea numerelor naturale"),
                        QStringLiteral("Estimarea numerelor naturale"), QStringLiteral("Mulțimi de numere naturale"),
                        QStringLiteral("Compararea și ordonarea numerelor naturale"), QStringLiteral("Numere Romane"),
                        QStringLiteral("Generator de subiecte")},
                       QStringLiteral("Cuprins"), {500, 18, 520, 44}, true);
    QFont big = ComboEdit7->font();
    big.setPointSizeF(big.pointSizeF() * 1.5);
    ComboEdit7->setFont(big);

    // The tab control lives on a view, so the zoom scales it as a whole.
    View = make<QGraphicsView>(this, "View", {0, 81, 1365, 634 - 81});
    View->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    View->setFrameShape(QFrame::NoFrame);
    auto *scene = new QGraphicsScene(View);
    View->setScene(scene);
    // Created without a parent, because a graphics scene accepts just top-level widgets for
    // embedding. The scene's proxy takes ownership of it later.
    TabControl1 = new QTabWidget;
    TabControl1->setObjectName(QStringLiteral("TabControl1"));
    TabControl1->resize(1360, 548);

    // --- Scrierea --------------------------------------------------------------------
    QWidget *scrierea = page(TabControl1, QStringLiteral("Scrierea"));
    TabControl2 = make<QTabWidget>(scrierea, "TabControl2", {0, 0, 1352, 516});
    QWidget *antrenare = page(TabControl2, QStringLiteral("Antrenare "));
    QWidget *auto_ = page(TabControl2, QStringLiteral("AutoEvaluare"));
    QWidget *exemple = page(TabControl2, QStringLiteral("Exemple"));
    QWidget *clasa = page(TabControl2, QStringLiteral("Clasa și ordinul"));

    Edit14 = edit(antrenare, "Edit14", QStringLiteral("2345678"), {10, 10, 300, 32});
    // Lets digits and blanks through, so "2 345 678" can be typed but a minus sign cannot. An
    // empty field also passes, and it is readInt64 that rejects it when the button is pressed.
    Edit14->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9 ]*")), Edit14));
    Button1 = button(antrenare, "Button1", QStringLiteral("Validare"), {320, 10, 100, 32});
    Edit17 = edit(antrenare, "Edit17", QString(), {10, 50, 300, 32});
    Memo1 = make<QPlainTextEdit>(antrenare, "Memo1", {10, 90, 720, 80});
    Panel2 = make<QWidget>(antrenare, "Panel2", {740, 10, 600, 110});
    nn1 = new TNN(Panel2);
    nn1->setObjectName(QStringLiteral("nn1"));
    // With Button1 at x 320 and 100 wide this gives 320 + 100 + 5 - 320 = 105, measured inside
    // Panel2. Button10 then follows 4 pixels after the right edge of nn1.
    nn1->move(Button1->x() + Button1->width() + 5 - 320, 5);
    auto *upright = new UprightButton(QStringLiteral("Validare"), Panel2);
    Button10 = upright;
    Button10->setObjectName(QStringLiteral("Button10"));
    Button10->setGeometry(nn1->x() + nn1->width() + 4, 5, 30, 90);
    Panel6 = make<QWidget>(antrenare, "Panel6", {10, 180, 40, 300});
    Memo4 = make<QPlainTextEdit>(antrenare, "Memo4", {60, 180, 1280, 300});
    Memo4->setPlainText(examplesText());
    Memo4->setReadOnly(true);
    Memo2 = make<QPlainTextEdit>(exemple, "Memo2", {10, 10, 1330, 470});
    Memo2->setPlainText(examplesText());
    Memo2->setReadOnly(true);
    // examplesText pads its columns with blanks, which line up just in a monospaced font.
    for (QPlainTextEdit *m : {Memo4, Memo2}) {
        QFont mono(QStringLiteral("DejaVu Sans Mono"));
        mono.setPointSize(10);
        m->setFont(mono);
    }

    ComboEdit1 = combo(auto_, "ComboEdit1",
                       {QStringLiteral("zeci"), QStringLiteral("sute"), QStringLiteral("mii"),
                        QStringLiteral("milioane"), QStringLiteral("miliarde")},
                       QStringLiteral("sute"), {10, 10, 160, 32});
    Button4 = button(auto_, "Button4", QStringLiteral("Start"), {180, 10, 100, 32});
    Panel1 = make<QWidget>(auto_, "Panel1", {10, 50, 600, 110});
    nn2 = new TNN(Panel1);
    nn2->setObjectName(QStringLiteral("nn2"));
    nn2->move(nn1->x(), 5);
    Edit5 = edit(auto_, "Edit5", QString(), {10, 170, 300, 32});
    Edit5->setReadOnly(true);
    Edit6 = edit(auto_, "Edit6", QString(), {10, 210, 900, 32});
    Edit2 = edit(auto_, "Edit2", QString(), {10, 250, 900, 32});
    Button5 = button(auto_, "Button5", QStringLiteral("Verificare "), {920, 210, 120, 32});
    Label3 = label(auto_, "Label3", QStringLiteral("Label3"), {1050, 210, 200, 32}, 16);
    Edit20 = edit(auto_, "Edit20", QStringLiteral("12345"), {10, 300, 160, 32});
    Button100 = button(auto_, "Button100", QStringLiteral("Button"), {180, 300, 100, 32});
    Edit21 = edit(auto_, "Edit21", QString(), {290, 300, 800, 32});

    Edit4 = edit(clasa, "Edit4", QStringLiteral("12"), {10, 10, 80, 32});
    Button8 = button(clasa, "Button8", QStringLiteral("Start"), {100, 10, 100, 32});
    Edit12 = edit(clasa, "Edit12", QString(), {10, 50, 900, 32});
    Edit13 = edit(clasa, "Edit13", QString(), {10, 90, 900, 32});
    // These three fields show the numbers and the question text of the exercises, so they get a
    // larger font than the answer fields.
    for (QLineEdit *e : {Edit5, Edit12, Edit13}) {
        QFont f = e->font();
        f.setPointSize(14);
        e->setFont(f);
    }
    ComboEdit5 = combo(clasa, "ComboEdit5", classNames(), QStringLiteral("CLASA"), {10, 140, 220, 32}, true);
    ComboEdit6 = combo(clasa, "ComboEdit6", orderNames(), QStringLiteral("ordinul"), {240, 140, 260, 32}, true);
    // Fifteen order names exist, so the whole list opens without scrolling.
    ComboEdit6->setMaxVisibleItems(15);
    Button9 = button(clasa, "Button9", QStringLiteral("Verificare"), {510, 140, 120, 32});
    Label2 = label(clasa, "Label2", QStringLiteral("Label2"), {640, 140, 200, 32}, 16);
    // Holds the data of the marked digit written by Button8Click. The panel is hidden further
    // down, and Button9Click reads the expected class and order from Edit10 and Edit11.
    Panel3 = make<QWidget>(clasa, "Panel3", {10, 190, 900, 40});
    Edit7 = edit(Panel3, "Edit7", QString(), {0, 0, 60, 30});
    Edit8 = edit(Panel3, "Edit8", QString(), {70, 0, 60, 30});
    Edit9 = edit(Panel3, "Edit9", QString(), {140, 0, 220, 30});
    Edit10 = edit(Panel3, "Edit10", QString(), {370, 0, 200, 30});
    Edit11 = edit(Panel3, "Edit11", QString(), {580, 0, 300, 30});
    TabControl2->setCurrentWidget(auto_);

    // --- Estimarea -------------------------------------------------------------------
    QWidget *estimarea = page(TabControl1, QStringLiteral("Estimarea "));
    Button14 = button(estimarea, "Button14", QStringLiteral("Start ExAproximare"), {10, 10, 180, 32});
    Button15 = button(estimarea, "Button15", QStringLiteral("Verificare"), {200, 10, 110, 32});
    Button19 = button(estimarea, "Button19", QStringLiteral("Ajutor"), {320, 10, 90, 32});
    Button16 = button(estimarea, "Button16", QStringLiteral("Teorie"), {420, 10, 90, 32});
    sg5 = make<QTableWidget>(estimarea, "sg5", {10, 56, 400, 280});
    sg5->horizontalHeader()->hide();
    sg5->verticalHeader()->hide();
    // A label with formatted text that serves as the theory sheet. Button16Click shows and hides
    // it, and the event filter lets it be dragged with the mouse.
    Image1 = label(estimarea, "Image1", QString(), {540, 56, 917, 633});
    Image1->setWordWrap(true);
    Image1->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    Image1->setStyleSheet(QStringLiteral("background: #fffbe6; border: 1px solid #c8b560; padding: 8px;"));
    Image1->setText(QStringLiteral(
        "<h3>Aproximarea și rotunjirea numerelor naturale</h3>"
        "<p><b>Aproximare prin lipsă</b> la zeci (sute, ...): înlocuim cu 0 cifra unităților "
        "(a zecilor și a unităților, ...).</p>"
        "<p><b>Aproximare prin adaos</b>: aproximarea prin lipsă la care adunăm o zece (o sută, ...), "
        "dacă numărul nu este deja multiplu.</p>"
        "<p><b>Rotunjire</b>: dacă cifra care urmează este 0, 1, 2, 3 sau 4 aproximăm prin lipsă; "
        "dacă este 5, 6, 7, 8 sau 9 aproximăm prin adaos.</p>"
        "<p>Exemplu, 3857: la zeci prin lipsă 3850, prin adaos 3860; rotunjit la zeci 3860, "
        "la sute 3900, la mii 4000.</p>"));
    Image1->installEventFilter(this);

    // --- Multimi ---------------------------------------------------------------------
    QWidget *multimi = page(TabControl1, QStringLiteral("Multimi"));
    auto patternLabel = [&](const char *name, const QString &text, const QRect &g) {
        QLabel *l = label(multimi, name, text, g, 24);
        return l;
    };
    Button21 = button(multimi, "Button21", QStringLiteral("Calcularea tuturor numerelor de tipul :"), {10, 10, 320, 32});
    // The row of underscores sits just above the pattern and forms the bar that marks "a22d" as
    // digits of one number and not as a product. The member drawPattern adjusts its length to a
    // new pattern.
    Text2 = patternLabel("Text2", QStringLiteral("_____"), {340, 0, 150, 30});
    Text1 = patternLabel("Text1", QStringLiteral("a22d"), {340, 20, 150, 40});
    Edit15 = edit(multimi, "Edit15", QStringLiteral("10"), {500, 14, 60, 30});
    Button22 = button(multimi, "Button22", QStringLiteral("OK"), {570, 14, 60, 30});
    ListBox3 = make<QListWidget>(multimi, "ListBox3", {10, 70, 620, 410});
    Button20 = button(multimi, "Button20", QStringLiteral("Calcularea tuturor numerelor de tipul :"), {680, 10, 320, 32});
    Text4 = patternLabel("Text4", QStringLiteral("_____"), {1010, 0, 150, 30});
    Text3 = patternLabel("Text3", QStringLiteral("abc"), {1010, 20, 150, 40});
    Edit16 = edit(multimi, "Edit16", QStringLiteral("10"), {1170, 14, 60, 30});
    Button23 = button(multimi, "Button23", QStringLiteral("OK"), {1240, 14, 60, 30});
    ListBox4 = make<QListWidget>(multimi, "ListBox4", {680, 70, 620, 410});

    // --- Compararea ------------------------------------------------------------------
    QWidget *compararea = page(TabControl1, QStringLiteral("Compararea"));
    TabControl3 = make<QTabWidget>(compararea, "TabControl3", {0, 0, 1352, 516});
    QWidget *comp = page(TabControl3, QStringLiteral("Compararea"));
    QWidget *ordo = page(TabControl3, QStringLiteral("Ordonarea "));
    Memo3 = make<QPlainTextEdit>(comp, "Memo3", {10, 10, 900, 60});
    Memo3->setPlainText(QStringLiteral("Compară următoarele numere naturale folosind în scriere semnele „ < “ , „ = “ sau „ >"));
    Memo3->setReadOnly(true);
    ComboEdit2 = combo(comp, "ComboEdit2",
                       {QStringLiteral("zeci"), QStringLiteral("sute"), QStringLiteral("mii"), QStringLiteral("milioane"),
                        QStringLiteral("miliarde"), QStringLiteral("trilioane")},
                       QStringLiteral("sute"), {10, 80, 160, 32});
    Button3 = button(comp, "Button3", QStringLiteral("Start"), {180, 80, 100, 32});
    Edit1 = edit(comp, "Edit1", QString(), {10, 130, 380, 40});
    // The starting "?" is none of the three signs, so a question left unanswered does not match an
    // expected "<", "=" or ">".
    ComboEdit3 = combo(comp, "ComboEdit3", {QStringLiteral("<"), QStringLiteral("="), QStringLiteral(">")},
                       QStringLiteral("?"), {400, 130, 70, 40}, true);
    Edit3 = edit(comp, "Edit3", QString(), {480, 130, 380, 40});
    // The casts give the list one element type; line edits and a combo box share no deduced type
    // otherwise.
    for (QWidget *w : {static_cast<QWidget *>(Edit1), static_cast<QWidget *>(Edit3), static_cast<QWidget *>(ComboEdit3)}) {
        QFont f = w->font();
        f.setPointSize(18);
        w->setFont(f);
    }
    Button7 = button(comp, "Button7", QStringLiteral("Verificare"), {870, 134, 120, 32});
    Label1 = label(comp, "Label1", QStringLiteral("Label1"), {1000, 134, 200, 32}, 16);

    ComboEdit4 = combo(ordo, "ComboEdit4",
                       {QStringLiteral("unități"), QStringLiteral("zeci"), QStringLiteral("sute"), QStringLiteral("mii"),
                        QStringLiteral("milioane"), QStringLiteral("miliarde"), QStringLiteral("trilioane")},
                       QStringLiteral("zeci"), {10, 10, 160, 32});
    label(ordo, "Label6", QStringLiteral("Număr de cifre"), {180, 10, 120, 32});
    SpinBox2 = make<QSpinBox>(ordo, "SpinBox2", {300, 10, 70, 32});
    // StartClick takes this value as the number of tiles to create. The lower limit of 3 also
    // means that there is always something to sort.
    SpinBox2->setRange(3, 30);
    SpinBox2->setValue(10);
    Start = button(ordo, "Start", QStringLiteral("Start"), {380, 10, 100, 32});
    Label7 = label(ordo, "Label7", QString(), {490, 10, 330, 32}, 14);
    Button13 = button(ordo, "Button13", QStringLiteral("Verificare"), {830, 10, 120, 32});
    Label8 = label(ordo, "Label8", QString(), {960, 6, 300, 40}, 22);
    ListBox1 = make<QListWidget>(ordo, "ListBox1", {10, 60, 420, 420});
    // Mouse events of an item view arrive at its viewport and not at the list widget itself, so
    // the filter has to sit there for listPressed and listReleased to be reached.
    ListBox1->viewport()->installEventFilter(this);
    // Keeps the expected order of the tiles for Button13Click. At x -500 with a width of 200 it
    // ends at -300, outside the visible page.
    ListBox2 = make<QListWidget>(ordo, "ListBox2", {-500, 60, 200, 420});

    // --- NRomane ---------------------------------------------------------------------
    QWidget *romane = page(TabControl1, QStringLiteral("NRomane"));
    Label14 = label(romane, "Label14", QStringLiteral("Număr Arab <4000"), {10, 10, 160, 32});
    Edit18 = edit(romane, "Edit18", QString(), {170, 10, 120, 32});
    Button24 = button(romane, "Button24", QStringLiteral("OK"), {300, 10, 60, 32});
    Edit19 = edit(romane, "Edit19", QString(), {370, 10, 260, 32});
    Button26 = button(romane, "Button26", QStringLiteral("Button26"), {640, 10, 100, 32});
    Label15 = label(romane, "Label15", QStringLiteral("Label15"), {750, 10, 200, 32});
    TabControl4 = make<QTabWidget>(romane, "TabControl4", {0, 60, 1352, 450});
    page(TabControl4, QStringLiteral("Antrenare "));
    page(TabControl4, QStringLiteral("Evaluare "));
    page(TabControl4, QStringLiteral("GeneratorVariante"));

    // --- Generator -------------------------------------------------------------------
    QWidget *generator = page(TabControl1, QStringLiteral("Generator"));
    sg1 = make<QTableWidget>(generator, "sg1", {3000, 10, 400, 200});
    sg2 = make<QTableWidget>(generator, "sg2", {3000, 220, 400, 200});
    sg3 = make<QTableWidget>(generator, "sg3", {3000, 430, 400, 200});
    sg4 = make<QTableWidget>(generator, "sg4", {3000, 640, 500, 280});
    Panel10 = make<QWidget>(generator, "Panel10", {10, 10, 400, 100});
    label(generator, "Label9", QStringLiteral("Nr Variante"), {10, 10, 120, 28});
    SpinBox7 = make<QSpinBox>(generator, "SpinBox7", {130, 10, 70, 28});
    SpinBox7->setRange(1, 200);
    SpinBox7->setValue(3);
    label(generator, "Label10", QStringLiteral("Număr cifre 4..12"), {10, 44, 120, 28});
    SpinBox1 = make<QSpinBox>(generator, "SpinBox1", {130, 44, 70, 28});
    SpinBox1->setRange(2, 12);
    SpinBox1->setValue(6);
    label(generator, "Label11", QStringLiteral("Scală imagini"), {10, 78, 120, 28});
    NumberBox1 = make<QDoubleSpinBox>(generator, "NumberBox1", {130, 78, 70, 28});
    NumberBox1->setRange(0.1, 10);
    NumberBox1->setDecimals(2);
    NumberBox1->setSingleStep(0.05);
    NumberBox1->setValue(1.65);
    Label5 = label(generator, "Label5", QString(), {210, 10, 60, 28}, 14);
    Button11 = button(generator, "Button11", QStringLiteral("GVariante"), {10, 120, 190, 32});
    Button12 = button(generator, "Button12", QStringLiteral("View *.pdf"), {10, 160, 190, 32});
    Button27 = button(generator, "Button27", QStringLiteral("Salvare *.rtf"), {10, 200, 190, 32});
    Button25 = button(generator, "Button25", QStringLiteral("Button25"), {10, 240, 190, 32});
    FToolBar1 = make<QToolBar>(generator, "FToolBar1", {290, 4, 600, 32});
    red1 = make<RichEditor>(generator, "red1", {290, 40, 1050, 440});
    {
        QFont f = red1->font();
        f.setPixelSize(14);
        red1->setFont(f);
        QAction *bold = FToolBar1->addAction(QStringLiteral("B"), red1, [this] {
            // Any weight above Normal counts as bold, so the action turns a demi-bold selection
            // back to Normal instead of making it heavier.
            red1->setFontWeight(red1->fontWeight() > QFont::Normal ? QFont::Normal : QFont::Bold);
        });
        bold->setObjectName(QStringLiteral("BoldAction"));
        FToolBar1->addAction(QStringLiteral("I"), red1, [this] { red1->setFontItalic(!red1->fontItalic()); })
            ->setObjectName(QStringLiteral("ItalicAction"));
        FToolBar1->addAction(QStringLiteral("U"), red1, [this] { red1->setFontUnderline(!red1->fontUnderline()); })
            ->setObjectName(QStringLiteral("UnderlineAction"));
        auto *size = new QSpinBox(FToolBar1);
        size->setObjectName(QStringLiteral("FontSizeBox"));
        size->setRange(6, 72);
        // Set before the signal is connected, so the starting value does not touch the editor's
        // font size.
        size->setValue(14);
        FToolBar1->addWidget(size);
        connect(size, &QSpinBox::valueChanged, red1, [this](int v) { red1->SetSelFontSize(v); });
    }

    // FormCreate
    for (QTableWidget *g : {sg1, sg2, sg3, sg4, sg5})
        g->hide();
    Panel3->hide();
    Panel10->hide();
    Image1->hide();
    Label8->clear();
    ListBox2->move(-500, ListBox2->y());
    // Counts the fills of the estimation table; Button14Click merges cells on the first fill
    // alone.
    split5 = 0;
    Edit2->hide();
    sg4->setRowCount(9);
    sg4->setColumnCount(5);
    sg4->horizontalHeader()->setDefaultSectionSize(98);
    // Column 0 merges rows 1-2, 3-4 and 5-8 below a heading row, the same grouping that
    // Button14Click gives to sg5.
    sg4->setSpan(1, 0, 2, 1);
    sg4->setSpan(3, 0, 2, 1);
    sg4->setSpan(5, 0, 4, 1);

    // Embedded once complete, so every page shows its controls.
    m_proxy = scene->addWidget(TabControl1);
    // Fixes the scrollable area to the unscaled tab control. applyZoom recomputes it whenever the
    // factor changes.
    View->setSceneRect(QRectF(QPointF(0, 0), TabControl1->size()));

    // Handlers
    auto on = [this](QPushButton *b, void (TFM5Un1::*handler)()) {
        // The handlers throw on unreadable input, and an exception must not travel out of a slot
        // into Qt's event loop, so each one runs inside zant::guarded. The handler pointer is
        // captured by value because it is used long after this helper has returned.
        connect(b, &QPushButton::clicked, this, [this, handler] { zant::guarded(this, [&] { (this->*handler)(); }); });
    };
    on(Button6, &TFM5Un1::Button6Click);
    on(Button2, &TFM5Un1::Button2Click);
    on(Button1, &TFM5Un1::Button1Click);
    on(Button10, &TFM5Un1::Button10Click);
    on(Button4, &TFM5Un1::Button4Click);
    on(Button5, &TFM5Un1::Button5Click);
    on(Button100, &TFM5Un1::Button100Click);
    on(Button8, &TFM5Un1::Button8Click);
    on(Button9, &TFM5Un1::Button9Click);
    on(Button14, &TFM5Un1::Button14Click);
    on(Button15, &TFM5Un1::Button15Click);
    on(Button19, &TFM5Un1::Button19Click);
    on(Button16, &TFM5Un1::Button16Click);
    on(Button21, &TFM5Un1::Button21Click);
    on(Button20, &TFM5Un1::Button20Click);
    on(Button22, &TFM5Un1::Button22Click);
    on(Button23, &TFM5Un1::Button23Click);
    on(Button3, &TFM5Un1::Button3Click);
    on(Button7, &TFM5Un1::Button7Click);
    on(Start, &TFM5Un1::StartClick);
    on(Button13, &TFM5Un1::Button13Click);
    on(Button24, &TFM5Un1::Button24Click);
    on(Button26, &TFM5Un1::Button26Click);
    on(Button11, &TFM5Un1::Button11Click);
    on(Button12, &TFM5Un1::Button12Click);
    on(Button27, &TFM5Un1::Button27Click);
    on(Button25, &TFM5Un1::Button25Click);
    View->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    View->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // activated is emitted when the user picks an entry, not when code changes the index.
    connect(ComboEdit7, &QComboBox::activated, this, [this] { ComboEdit7Change(); });

    // The worksheet is work: what is typed into it after it was made, loaded or saved
    // is asked for before a close, a new sheet, a load or the program's end lose it.
    m_savedSheet = red1->SaveToBytes();
    // The first callback compares the whole serialised sheet with the snapshot, so there is no
    // modified flag to maintain: an edit that is taken back to identical bytes counts as no
    // change. The second returns false when the user cancels the file dialog.
    zant::kit::watchOwnWork(this, QStringLiteral("Fișa de lucru are modificări nesalvate.\nLe salvați înainte de închidere?"),
                            [this] { return red1->SaveToBytes() != m_savedSheet; }, [this] { return saveSheet(); });
}

// Asks before unsaved work is overwritten. Callers have to call it before they touch the sheet and
// stop on false, as Button11Click and Button25Click do.
bool TFM5Un1::mayReplaceSheet()
{
    return zant::kit::mayReplaceOwnWork(
        this, QStringLiteral("Fișa de lucru are modificări nesalvate.\nLe salvați înainte ca fișa să fie înlocuită?"));
}

TFM5Un1::~TFM5Un1() = default;

// Scales the proxy and enlarges the scene rectangle by the same factor, so the scroll bars reach
// exactly the scaled control. At 1.1 the 1360 x 548 tab control needs a rectangle of 1496 x 602.8.
// TabControl1 keeps its own size, which is why the product is taken from it anew each time.
void TFM5Un1::applyZoom()
{
    m_proxy->setScale(ZM());
    View->setSceneRect(QRectF(QPointF(0, 0), QSizeF(TabControl1->size()) * ZM()));
}

void TFM5Un1::Button6Click()
{
    ZM() = zant::kit::clampZoom(ZM() + 0.1);
    applyZoom();
}

void TFM5Un1::Button2Click()
{
    // A factor near 0 would make the exercises vanish: it stays at its lower bound.
    ZM() = zant::kit::clampZoom(ZM() - 0.1);
    applyZoom();
}

void TFM5Un1::ComboEdit7Change()
{
    const int i = ComboEdit7->currentIndex();
    // The box is editable, and Qt by default appends a typed text as a new item when Enter is
    // pressed. Such an item has an index past the last page and is ignored here, as is -1 for no
    // item.
    if (i >= 0 && i < TabControl1->count())
        TabControl1->setCurrentIndex(i);
}

// Blanks are removed first, so both "2345678" and "2 345 678" are read as 2345678; Edit17 then
// shows the grouped form. For 10^12 and more Memo1 stays empty, since numberWords has no words for
// it.
void TFM5Un1::Button1Click()
{
    QString text = Edit14->text();
    text.remove(QLatin1Char(' '));
    const int64_t n = readInt64(text);
    Memo1->setPlainText(numberWords(n));
    Edit17->setText(inttostrM(n));
}

// Takes the number from the digit control nn1 instead of Edit14. Blanks are trimmed just at the
// ends here, so one between two digits raises ConvertError.
void TFM5Un1::Button10Click()
{
    const int64_t n = readInt64(nn1->Ns());
    Memo1->setPlainText(numberWords(n));
}

// Starts a new question: clears the pupil's answer, draws a number for the chosen size and shows
// it both in nn2 and, grouped, in Edit5. The expected words go into Edit2, which is hidden, and
// wait there for Button5Click.
void TFM5Un1::Button4Click()
{
    Edit6->clear();
    Edit2->hide();
    nn2->SetNs(QString(12, QLatin1Char(' ')));
    const QString number = drawSelfEvaluation(ComboEdit1->currentText());
    nn2->SetNs(number);
    const int64_t n = number.toLongLong();
    Edit5->setText(inttostrM(n));
    Edit2->setText(zant::NAtoCRoman999MLD(n));
}

// Writes the result of a check into a label. A right answer reads "Corect" in green and a wrong
// one shows wrongText in red. The colour goes through the palette's WindowText role, which a label
// uses for its text, so the font set in the constructor is kept.
void TFM5Un1::verdict(QLabel *l, bool right, const QString &wrongText)
{
    l->setText(right ? QStringLiteral("Corect") : wrongText);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, right ? kGreen : kRed);
    l->setPalette(p);
}

void TFM5Un1::Button5Click()
{
    // Both sides go through squeezeBlanks, so extra blanks between or around words do not make an
    // answer wrong. Letter case and diacritics still have to match.
    verdict(Label3, squeezeBlanks(Edit6->text()) == squeezeBlanks(Edit2->text()));
}

void TFM5Un1::Button100Click()
{
    bool ok = false;
    // Reads an int and not 64 bits, so a number above 2147483647 is refused with the same message
    // as text that is no number.
    const int v = Edit20->text().trimmed().toInt(&ok);
    if (!ok)
        throw zant::ConvertError(QStringLiteral("'%1' is not a valid integer value").arg(Edit20->text()));
    Edit21->setText(zant::NArabToRomanString(v));
}

void TFM5Un1::Button8Click()
{
    const int digits = int(readInt64(Edit4->text()));
    // The limits are those randNM accepts, so the check has to stay in front of the call.
    if (digits < 3 || digits > 15) {
        zant::showMessage(this, QStringLiteral("Numărul de cifre trebuie să fie între 3 și 15."));
        return;
    }
    // Question and expected answer come from this one draw: the number and the digit go into the
    // visible sentences, while class and order go into the hidden panel.
    const MarkedNumber m = randNM(digits);
    Edit12->setText(QStringLiteral("Se dă următorul număr ") + inttostrM(m.number) + QStringLiteral("."));
    Edit13->setText(QStringLiteral("În umătoarele casete precizați clasa și ordinul cifrei ") + QString::number(m.digit)
                    + QStringLiteral("."));
    Edit7->setText(QString::number(m.digit));
    Edit8->setText(QString::number(m.order));
    Edit9->setText(QString::number(m.number));
    Edit10->setText(m.className);
    Edit11->setText(m.orderName);
}

void TFM5Un1::Button9Click()
{
    // Compares whole texts, so both class and order have to be right, and randNM has to spell its
    // names exactly as classNames() and orderNames() fill the boxes.
    verdict(Label2, ComboEdit5->currentText() == Edit10->text() && ComboEdit6->currentText() == Edit11->text());
}

// Fills the estimation table with a new number. Row 0 holds the number and rows 1 to 8 the tasks;
// column 2 takes the pupil's answer, column 3 the verdict of Button15Click and column 4 the
// expected value.
void TFM5Un1::Button14Click()
{
    ++split5;
    sg5->setRowCount(9);
    sg5->setColumnCount(5);
    sg5->horizontalHeader()->setDefaultSectionSize(50);
    sg5->verticalHeader()->setDefaultSectionSize(30);
    // The first four widths add up to 110 + 150 + 70 + 70 = 400, the width of the table. Column 4
    // gets width 0, which keeps the expected answers out of sight and hides them again after
    // Button19Click has shown them.
    sg5->setColumnWidth(0, 110);
    sg5->setColumnWidth(1, 150);
    sg5->setColumnWidth(2, 70);
    sg5->setColumnWidth(3, 70);
    sg5->setColumnWidth(4, 0);
    sg5->resize(400, 280);
    auto cell = [this](int row, int col, const QString &text) {
        auto *item = sg5->item(row, col);
        // A cell that was never set has no item, so one is created on the first fill and handed to
        // the table, which owns it. Later fills reuse it.
        if (!item) {
            item = new QTableWidgetItem;
            sg5->setItem(row, col, item);
        }
        item->setText(text);
    };
    cell(0, 0, QStringLiteral("Numerele"));
    cell(1, 0, QStringLiteral("Aproximare\r\n    la sute"));
    cell(3, 0, QStringLiteral("Aproximare\r\n    la zeci"));
    cell(5, 0, QStringLiteral("Rotunjit la"));
    // The order of these captions has to follow the order of estimationAnswers, since row r + 1
    // later receives answer r. fromUtf8 is needed because "lipsă" is not plain ASCII.
    const char *rows[8] = {"prin adaos", "prin lipsă", "prin adaos", "prin lipsă", "zeci", "sute", "mii", "zeci de mii"};
    for (int r = 0; r < 8; ++r)
        cell(r + 1, 1, QString::fromUtf8(rows[r]));
    // Merged cells persist in the table, whose size stays at 9 by 5, so one pass is enough: the
    // heading covers columns 0 and 1, and each task group covers its rows in column 0.
    if (split5 == 1) {
        sg5->setSpan(0, 0, 1, 2);
        sg5->setSpan(1, 0, 2, 1);
        sg5->setSpan(3, 0, 2, 1);
        sg5->setSpan(5, 0, 4, 1);
    }
    sg5->show();
    const int64_t a = drawEstimationNumber();
    cell(0, 2, QString::number(a));
    // For 3857 the eight values would be 3900 and 3800 to hundreds, 3860 and 3850 to tens, then
    // 3860, 3900, 4000 and 0 for the rounding to tens, hundreds, thousands and ten thousands.
    const auto answers = estimationAnswers(a);
    for (int r = 1; r <= 8; ++r) {
        // Row 0 is the heading, so row r takes element r - 1. Answers and verdicts of the previous
        // number are emptied in the same pass.
        cell(r, 4, QString::number(answers[size_t(r - 1)]));
        cell(r, 2, QString());
        cell(r, 3, QString());
    }
}

void TFM5Un1::Button15Click()
{
    // Before the first draw the table does not have its nine rows, and there is nothing to check.
    if (sg5->rowCount() < 9)
        return;
    for (int r = 1; r <= 8; ++r) {
        // A cell without an item counts as empty text. The comparison is on exact text, so "3 900"
        // does not match an expected "3900".
        const QString given = sg5->item(r, 2) ? sg5->item(r, 2)->text() : QString();
        const QString expected = sg5->item(r, 4) ? sg5->item(r, 4)->text() : QString();
        auto *item = sg5->item(r, 3);
        if (!item) {
            item = new QTableWidgetItem;
            sg5->setItem(r, 3, item);
        }
        item->setText(given == expected ? QStringLiteral("Corect") : QStringLiteral("InCorect"));
    }
}

// Widens the column of expected answers, which Button14Click had set to width 0. It stays open
// until the next number is drawn.
void TFM5Un1::Button19Click() { sg5->setColumnWidth(4, 100); }

// Toggles the theory sheet and brings it to the front, because it may have been dragged over the
// table.
void TFM5Un1::Button16Click()
{
    Image1->setVisible(!Image1->isVisible());
    if (Image1->isVisible())
        Image1->raise();
}

void TFM5Un1::drawPattern(int length, QLabel *pattern, QLabel *bar)
{
    // The member function hides the free function of the same name, so the full qualification is
    // required.
    const QString p = zant::naturals::drawPattern(length);
    pattern->setText(p);
    // One underscore more than the pattern has positions: "a22d" gets five.
    bar->setText(QString(p.size() + 1, QLatin1Char('_')));
}

void TFM5Un1::Button21Click() { drawPattern(4, Text1, Text2); }
void TFM5Un1::Button20Click() { drawPattern(3, Text3, Text4); }

void TFM5Un1::listPattern(QLabel *pattern, QLineEdit *sumBox, QListWidget *list)
{
    // The sum is read before the list is cleared, so an unreadable sum throws while the previous
    // results are still in place.
    const int sum = int(readInt64(sumBox->text()));
    list->clear();
    QFont f = list->font();
    // The size is derived from the application's default font and not from the list's own,
    // otherwise every click would enlarge the text by half again.
    f.setPointSizeF(QFont().pointSizeF() * 1.5);
    list->setFont(f);
    list->addItems(patternNumbers(pattern->text(), sum));
}

void TFM5Un1::Button22Click() { listPattern(Text1, Edit15, ListBox3); }
void TFM5Un1::Button23Click() { listPattern(Text3, Edit16, ListBox4); }

void TFM5Un1::Button3Click()
{
    const QString size = ComboEdit2->currentText();
    const auto a = drawComparisonNumber(size);
    if (!a)
        return; // "zeci" draws nothing; the previous numbers stay
    gn1 = *a;
    // Dereferenced without a test because the same size has just yielded a number. This holds as
    // long as drawComparisonNumber decides by the size alone whether it draws.
    gn2 = *drawComparisonNumber(size);
    const bool grouped = size != QLatin1String("sute");
    Edit1->setText(grouped ? inttostrM(gn1) : QString::number(gn1));
    Edit3->setText(grouped ? inttostrM(gn2) : QString::number(gn2));
}

void TFM5Un1::Button7Click()
{
    verdict(Label1, ComboEdit3->currentText() == comparisonSign(gn1, gn2));
}

// Starts a round of the ordering game: removes the old tiles, picks a direction, scatters new
// tiles to the right of ListBox1 and stores the expected order in ListBox2.
void TFM5Un1::StartClick()
{
    // Tiles dropped into the list in the last round are merely hidden, so they are deleted here
    // along with those still lying around.
    for (auto &t : lbls)
        delete t.data();
    lbls.clear();
    nit = SpinBox2->value();
    // An odd draw gives 1, ascending, and an even one gives 2, descending. The sort below and the
    // caption both depend on this value.
    ord = zant::Random(100) % 2 == 1 ? 1 : 2;
    Label7->setText(ord == 1 ? QStringLiteral("Tip ordonare: CRESCĂTOR") : QStringLiteral("Tip ordonare: DESCRESCĂTOR"));
    ListBox1->clear();
    ListBox2->clear();
    QWidget *host = ListBox1->parentWidget();
    std::vector<int64_t> numbers;
    for (int64_t i = 0; i < nit; ++i) {
        // The tile has to share its parent with ListBox1: eventFilter recognises tiles by that
        // parent, and tileReleased compares their position with the list's rectangle in the same
        // coordinates.
        auto *tile = new QLabel(host);
        tile->setObjectName(QStringLiteral("lbl%1").arg(i));
        QFont f = tile->font();
        f.setPointSize(22);
        f.setBold(true);
        tile->setFont(f);
        gn1 = drawTileNumber(ComboEdit4->currentText());
        tile->setText(inttostrM(gn1));
        // Adds one row per tile in the order drawn. The loop at the end of this method overwrites
        // the texts with the sorted numbers.
        ListBox2->addItem(QString::number(gn1));
        numbers.push_back(gn1);
        // The offset is counted from the list's right edge, x 430, so no tile starts inside the
        // drop area.
        const int x = ListBox1->x() + ListBox1->width() + int(zant::Random(200));
        const int y = int(zant::Random(400)) + 50;
        tile->adjustSize();
        tile->move(x, y);
        tile->setCursor(Qt::OpenHandCursor);
        tile->installEventFilter(this);
        // A child created after its parent became visible stays hidden until it is shown
        // explicitly.
        tile->show();
        lbls.emplace_back(tile);
        // The drop area in the parent's coordinates, from the layout 10 to 430 across and 60 to
        // 480 down. tileReleased and tileMoved read these members.
        xmin = ListBox1->x();
        xmax = ListBox1->x() + ListBox1->width();
        ymin = ListBox1->y();
        YMax = ListBox1->y() + ListBox1->height();
    }
    // Both bounds are inclusive, hence size - 1. Descending order is the ascending result
    // reversed: draws of 40, 7 and 15 become 7, 15, 40 for ord 1 and 40, 15, 7 for ord 2.
    QuickSort(numbers, 0, int(numbers.size()) - 1);
    if (ord == 2)
        std::reverse(numbers.begin(), numbers.end());
    for (int i = 0; i < ListBox2->count(); ++i)
        ListBox2->item(i)->setText(QString::number(numbers[size_t(i)]));
}

// Begins a drag. xp and yp keep the point where the tile was grabbed, relative to the tile, and
// raise() keeps it above the others while it moves.
void TFM5Un1::tilePressed(QLabel *tile, QPointF local)
{
    b = true;
    xp = local.x();
    yp = local.y();
    tile->raise();
}

void TFM5Un1::tileMoved(QLabel *tile, QPointF local)
{
    // The open hand shows while the tile's top edge is above the lower end of the drop area; below
    // it the arrow appears.
    tile->setCursor(YMax > tile->y() ? Qt::OpenHandCursor : Qt::ArrowCursor);
    if (!b)
        return;
    // local is measured from the tile itself, so its distance from the grab point is the way the
    // tile has to follow. Grabbed at (20, 10) with the mouse now at (35, 12), it moves by 15 and
    // 2, and the grabbed point is under the cursor again.
    tile->move(tile->x() + int(local.x() - xp), tile->y() + int(local.y() - yp));
}

// Ends a drag. The tile's top left corner, and not the mouse, decides whether it landed in the
// list. An accepted tile is appended as the last row and hidden; it is not deleted here, since its
// own mouse event is still being handled.
void TFM5Un1::tileReleased(QLabel *tile)
{
    if (xmin < tile->x() && tile->x() < xmax && ymin < tile->y() && tile->y() < YMax) {
        ListBox1->addItem(tile->text());
        tile->hide();
    }
    // A new item comes with default looks, so all rows are formatted again. This also removes the
    // green and red left by an earlier check.
    for (int i = 0; i < ListBox1->count(); ++i) {
        QListWidgetItem *item = ListBox1->item(i);
        item->setForeground(Qt::black);
        item->setTextAlignment(Qt::AlignCenter);
        QFont f = item->font();
        f.setPointSize(24);
        item->setFont(f);
        // The row height is 24 * 1.6 = 38.4, cut to 38 pixels for the 24 point font.
        item->setSizeHint(QSize(item->sizeHint().width(), 24 * 1.6));
    }
    b = false;
}

// Remembers the row where the mouse went down, or -1 when it was below the last row, for the swap
// in listReleased.
void TFM5Un1::listPressed(int index) { i1 = index; }

void TFM5Un1::listReleased(int index)
{
    i2 = index;
    // Swaps two rows when the mouse is released over a different row than it was pressed on. A
    // release on the same row or on empty space changes nothing, and the range test covers a
    // remembered row that is no longer in the list.
    if (i1 >= 0 && i2 >= 0 && i1 < ListBox1->count() && i2 < ListBox1->count() && i1 != i2) {
        QListWidgetItem *a = ListBox1->item(int(i1));
        QListWidgetItem *c = ListBox1->item(int(i2));
        const QString t = a->text();
        a->setText(c->text());
        c->setText(t);
    }
    // The rows may have changed places, so the colours of the last check no longer apply.
    for (int i = 0; i < ListBox1->count(); ++i)
        ListBox1->item(i)->setForeground(Qt::black);
}

void TFM5Un1::Button13Click()
{
    // Different counts mean that some tiles are not placed yet. Leaving here also keeps the loop
    // below from asking ListBox2 for a row it does not have.
    if (ListBox1->count() != ListBox2->count()) {
        verdict(Label8, false, QStringLiteral("InCorect1"));
        return;
    }
    bool all = true;
    for (int i = 0; i < ListBox1->count(); ++i) {
        QString given = ListBox1->item(i)->text();
        // Tiles carry grouped text such as "1 234" while ListBox2 stores "1234". Because texts are
        // compared and not tiles, two equal numbers may stand in either order.
        given.remove(QLatin1Char(' '));
        const bool match = given == ListBox2->item(i)->text();
        ListBox1->item(i)->setForeground(match ? kGreen : kRed);
        // The loop goes on after a wrong row so that every row gets its colour.
        all = all && match;
    }
    verdict(Label8, all, QStringLiteral("InCorect2"));
}

void TFM5Un1::Button24Click()
{
    const int64_t n = readInt64(Edit18->text());
    // The clamp comes before the conversion to an unsigned type, where a negative number would
    // wrap: -5 becomes 0 and not 4294967291.
    Edit19->setText(IntToRoman(uint32_t(std::clamp<int64_t>(n, 0, UINT32_MAX))));
}

// Converts a fixed sample. 18 is written XVIII, so "IXIX" is not canonical and RomanToInt answers
// 2147483647 for it.
void TFM5Un1::Button26Click() { Label15->setText(QString::number(RomanToInt(QStringLiteral("IXIX")))); }

// Generates a new worksheet into the editor's document from the number of variants, the number of
// digits and the image scale. Nothing is touched if the user declines to replace the current
// sheet.
void TFM5Un1::Button11Click()
{
    if (!mayReplaceSheet())
        return;
    buildWorksheet(red1->doc(), SpinBox7->value(), SpinBox1->value(), NumberBox1->value(), [this](int v) {
        Label5->setText(QString::number(v));
        // Lets Label5 repaint during the build. User input is excluded, otherwise a click could
        // start another handler while the document is half built.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    red1->doc(); // the view may have been built while the sheet grew: build it again
    red1->syncView();
    m_savedSheet = red1->SaveToBytes(); // a new sheet: only what is typed into it is unsaved
}

void TFM5Un1::Button12Click()
{
    // The name is relative, so it refers to the program's current directory; no dialog asks for a
    // place.
    saveRichPdf(QStringLiteral("a.pdf"), red1->constDoc(), worksheetPdfSettings());
}

namespace {
// One request for both saving and opening, so the two dialogs offer the same filter.
zant::FileDialogRequest rtfDialog()
{
    zant::FileDialogRequest r;
    r.filter = QStringLiteral("*.rtf)|*.RTF|Rtf files (*.rtf)|*.RTF");
    return r;
}
} // namespace

void TFM5Un1::Button27Click()
{
    saveSheet();
}

// Returns true after the file was written and false when the dialog was cancelled. The question
// about unsaved work relies on this result; Button27Click ignores it.
bool TFM5Un1::saveSheet()
{
    const QString file = zant::askSaveFileName(this, rtfDialog(), QStringLiteral(".rtf"), [](const QString &answer) {
        // Completes a name typed without an extension: "fisa" becomes "fisa.rtf", while "fisa.txt"
        // is kept.
        return QFileInfo(answer).suffix().isEmpty() ? answer + QStringLiteral(".rtf") : answer;
    });
    if (file.isEmpty())
        return false;
    zant::saveRtfFile(file, red1->constDoc());
    // Taken after the write, so if saving throws, the old snapshot remains and the sheet still
    // counts as unsaved.
    m_savedSheet = red1->SaveToBytes();
    return true;
}

void TFM5Un1::Button25Click()
{
    if (!mayReplaceSheet())
        return;
    const QString file = zant::askOpenFileName(this, rtfDialog());
    if (file.isEmpty())
        return;
    // As the editor's RTF import: read into a fresh sheet, then shown in place of the old one.
    zant::RichQuizDocument sheet;
    // Reading goes into a separate document, so an exception raised while reading leaves the
    // editor's content as it was.
    const zant::RtfReadResult r = zant::appendRtfFile(file, sheet);
    red1->Clear();
    red1->LoadFromBytes(sheet.SaveToBytes());
    red1->syncView();
    // The loaded text is the new baseline, so it does not count as unsaved work.
    m_savedSheet = red1->SaveToBytes();
    // An incomplete import is still shown with whatever could be read; the message then tells what
    // went wrong.
    if (!r.complete)
        zant::showMessage(this, r.problem);
}

// Routes mouse events of three kinds of watched widgets: the viewport of ListBox1 for swapping
// rows, the theory sheet for dragging, and the number tiles for dragging and dropping.
bool TFM5Un1::eventFilter(QObject *watched, QEvent *event)
{
    // The type is tested before any member is used. The filter is installed on Image1 before
    // ListBox1 exists, and other events may arrive in between. The test also makes the cast to
    // QMouseEvent valid.
    const QEvent::Type t = event->type();
    if (t != QEvent::MouseButtonPress && t != QEvent::MouseMove && t != QEvent::MouseButtonRelease)
        return QWidget::eventFilter(watched, event);
    auto *me = static_cast<QMouseEvent *>(event);
    if (watched == ListBox1->viewport()) {
        // The row is -1 where there is no item, which listReleased treats as no swap.
        const int index = ListBox1->indexAt(me->position().toPoint()).row();
        if (t == QEvent::MouseButtonPress)
            listPressed(index);
        else if (t == QEvent::MouseButtonRelease)
            listReleased(index);
        // Returning false lets the list handle the event too, so its own selection keeps working.
        return false;
    }
    if (watched == Image1) {
        if (t == QEvent::MouseButtonPress) {
            // Uses the same b, xp and yp as the tiles, which works because the mouse drags one
            // thing at a time.
            b = true;
            xp = me->position().x();
            yp = me->position().y();
        } else if (t == QEvent::MouseMove && b) {
            Image1->move(Image1->x() + int(me->position().x() - xp), Image1->y() + int(me->position().y() - yp));
        } else if (t == QEvent::MouseButtonRelease) {
            b = false;
        }
        return true;
    }
    // The filter accepts a label as a tile if it shares its parent with ListBox1. Other labels on
    // that page have the same parent but no filter installed, so their events do not come here.
    if (auto *tile = qobject_cast<QLabel *>(watched); tile && tile->parentWidget() == ListBox1->parentWidget()) {
        if (t == QEvent::MouseButtonPress)
            tilePressed(tile, me->position());
        else if (t == QEvent::MouseMove)
            tileMoved(tile, me->position());
        else
            tileReleased(tile);
        // The event is consumed; the tile itself has nothing further to do with it.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
