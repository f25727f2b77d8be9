/*
 * Builds the editing window of a multiple-choice quiz and moves the quiz between its controls and
 * files. Saving runs from the controls to an ArcxQuiz, then into the document of the hidden editor
 * RedT, and from there to disk. Loading runs the other way, from the file through the hidden
 * editor RedV to an ArcxQuiz and then into newly built controls. The items are replaced as a whole
 * set, by freeItems followed by buildItems. saveAs writes whatever RedT holds, so Button2Click has
 * to run before it.
 */
#include "quizzes/choice/multichoice/multichoicecreator.h"

#include "shared/kit/quizkit.h"
#include "shared/core/errors.h"
#include "shared/richdoc/richcontent.h"
#include "shared/core/paths.h"
#include "shared/core/random.h"
#include "shared/kit/filesteps.h"
#include "shared/kit/kitcore.h"
#include "shared/kit/windowkit.h"
#include "shared/richdoc/richfragmentsdoc.h"
#include "shared/richedit/redkd.h"
#include "shared/richedit/richeditor.h"
#include "shared/richedit/richfragments.h"
#include "shared/ui/dialogs.h"
#include "shared/ui/messages.h"

#include <QCheckBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace zant;
using namespace zant::choice;
using namespace zant::kit;

// Turns null by itself when the window it holds is destroyed, which closing does because of
// WA_DeleteOnClose.
QPointer<TFTestARscCreator> FTestARscCreator;

namespace {
const QString kFilter = QStringLiteral("Fișiere AlegeRaspunsCorect(*.arcx)|*.ARCX");
const QString kNotice = QStringLiteral(
    "Atenție! Toate enunțurile și itemii din test pot conține imagini, dar fiecare imagine trebuie să "
    "aibă în parte stângă și dreaptă minimum un simbol");
constexpr int kBoxWidth = 1080;
// Room for the statement row and every answer row: 105 + 100 * 10 + 5 = 1110. The last row, j = 9,
// covers 1005 to 1105.
constexpr int kBoxHeight = 105 + 100 * TFTestARscCreator::kRows + 5;
} // namespace

TFTestARscCreator::TFTestARscCreator(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TFTestARscCreator"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Multiple Choice Quiz Maker"));
    // Must come before FormCreate, which uses the controls at once.
    buildForm();
    resize(1080, 500);
    FormCreate();
}

TFTestARscCreator::~TFTestARscCreator() = default;

void TFTestARscCreator::buildForm()
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    Panel2 = new QWidget(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setFixedHeight(73);
    // A plain QWidget has no clicked signal, so presses on the panel are caught in eventFilter.
    Panel2->installEventFilter(this);
    auto *p2 = new QVBoxLayout(Panel2);
    p2->setContentsMargins(4, 2, 4, 2);
    p2->setSpacing(2);

    Panel1 = new QWidget(Panel2);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto *row = new QHBoxLayout(Panel1);
    row->setContentsMargins(0, 0, 0, 0);
    auto button = [this](const char *name, const QString &caption) {
        auto *b = new QPushButton(caption, Panel1);
        b->setObjectName(QString::fromLatin1(name));
        // Keeps the layout from squeezing a button below the width of its caption.
        b->setMinimumWidth(b->sizeHint().width());
        return b;
    };
    SpinBox1 = new QSpinBox(Panel1);
    SpinBox1->setObjectName(QStringLiteral("SpinBox1"));
    SpinBox1->setRange(0, 100);
    SpinBox1->setValue(3);
    Button1 = button("Button1", QStringLiteral("Creare Test Nou"));
    Button3 = button("Button3", QStringLiteral("Save As"));
    Button5 = button("Button5", QStringLiteral("Save ZANT"));
    Button6 = button("Button6", QStringLiteral("Incarcare Test Vechi"));
    Button4 = button("Button4", QStringLiteral("Help"));
    Button2 = button("Button2", QStringLiteral("Codificare"));
    Edit1 = new QLineEdit(Panel1);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Image1 = new QToolButton(Panel1);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setText(QStringLiteral("ƒ(x)"));
    Image1->setToolTip(QStringLiteral("Editor de formule"));
    Image2 = new QToolButton(Panel1);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setText(QStringLiteral("Ω"));
    Image2->setToolTip(QStringLiteral("Hartă de caractere"));
    row->addWidget(SpinBox1);
    row->addWidget(Button1);
    row->addWidget(Button3);
    row->addWidget(Button5);
    row->addWidget(Button6);
    row->addWidget(Button2);
    row->addWidget(Edit1);
    row->addWidget(Image1);
    row->addWidget(Image2);
    row->addStretch(1);
    row->addWidget(Button4);
    p2->addWidget(Panel1);

    // Has to exist before the first newEditor call, because newEditor binds each editor to it.
    ftbar = new FormatToolBar(Panel2);
    ftbar->setObjectName(QStringLiteral("ftbar"));
    p2->addWidget(ftbar);
    outer->addWidget(Panel2);

    Splitter1 = new QSplitter(Qt::Vertical, this);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    red1 = newEditor(Splitter1, true);
    red1->setObjectName(QStringLiteral("red1"));
    TabControl1 = new QTabWidget(Splitter1);
    TabControl1->setObjectName(QStringLiteral("TabControl1"));
    Splitter1->addWidget(red1);
    Splitter1->addWidget(TabControl1);
    Splitter1->setSizes({120, 300});
    outer->addWidget(Splitter1, 1);

    // RedV and RedT are working stores and not part of the layout: RedV takes the file being
    // loaded, RedT the encoded quiz about to be saved. They are created directly instead of
    // through newEditor, so a double click does not bind them to the toolbar.
    RedV = new RichEditor(this);
    RedV->setObjectName(QStringLiteral("RedV"));
    RedT = new RichEditor(this);
    RedT->setObjectName(QStringLiteral("RedT"));
    attachPasteHandler(RedV);
    attachPasteHandler(RedT);
    // Gives the toolbar a target from the start, before any visible editor has been chosen.
    ftbar->attach(RedV);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    outer->addWidget(StatusBar1);

    connect(Button1, &QPushButton::clicked, this, [this] { guarded(this, [&] { Button1Click(); }); });
    connect(Button2, &QPushButton::clicked, this, [this] { guarded(this, [&] { Button2Click(); }); });
    connect(Button3, &QPushButton::clicked, this, [this] { guarded(this, [&] { Button3Click(); }); });
    connect(Button5, &QPushButton::clicked, this, [this] { guarded(this, [&] { Button5Click(); }); });
    connect(Button6, &QPushButton::clicked, this, [this] { guarded(this, [&] { Button6Click(); }); });
    connect(Button4, &QPushButton::clicked, this, [this] { guarded(this, [&] { Button4Click(); }); });
    connect(Image1, &QToolButton::clicked, this, [this] { guarded(this, [&] { Image1Click(); }); });
    connect(Image2, &QToolButton::clicked, this, [this] { guarded(this, [&] { Image2Click(); }); });
    kit::onDoubleClick(Edit1, [this] { guarded(this, [&] { Edit1DblClick(); }); });
}

// Every editor the teacher types in is made here, so paste handling and the toolbar binding stay
// the same for all of them. withKeys adds the RedKD handling; it must be passed on unchanged to
// the statement and the answer editors of an item.
RichEditor *TFTestARscCreator::newEditor(QWidget *parent, bool withKeys)
{
    auto *e = new RichEditor(parent);
    attachPasteHandler(e);
    if (withKeys)
        attachRedKD(e);
    ftbar->bindOnDoubleClick(e);
    return e;
}

void TFTestARscCreator::FormCreate()
{
    // Hidden but still in use: its text is the file name that Edit1DblClick loads, and
    // Button5Click hands the box to saveBack.
    Edit1->hide();
    red1->Clear();
    // The notice is ordinary text in red1, so it counts as the quiz statement until Button1Click
    // or loadFile clears the editor.
    red1->AddText(kNotice);
    red1->AddLineBreak();
    red1->AddLineBreak();
    Button2->hide();
    RedT->hide();
    RedV->hide();
    red1->AddLineBreak();
    red1->AddLineBreak();
    red1->AddLineBreak();
}

bool TFTestARscCreator::eventFilter(QObject *watched, QEvent *event)
{
    // A press on an empty part of Panel1 also arrives here, since a plain widget ignores it and Qt
    // passes it to the parent. The event goes on to the base class afterwards and is not
    // swallowed.
    if (watched == Panel2 && event->type() == QEvent::MouseButtonPress)
        guarded(this, [&] { Panel2Click(); });
    return QWidget::eventFilter(watched, event);
}

void TFTestARscCreator::freeItems()
{
    // Deleting a tab also deletes its scroll box, editors and check boxes, which are all its
    // descendants. QTabWidget::clear removes pages without deleting them, so it could not do this
    // alone. The pointers in m_items dangle from here until the list is cleared, so nothing may
    // read them in between.
    for (Item &it : m_items)
        delete it.tab;
    m_items.clear();
    TabControl1->clear();
}

// Call freeItems first: this appends to m_items, while the second loop addresses items 0 to n - 1,
// so leftovers would receive the new rows. With n = 0 the window simply has no items.
void TFTestARscCreator::buildItems(int n, bool withKeys)
{
    nit = n;
    for (int i = 0; i < n; ++i) {
        Item it;
        it.tab = new QWidget;
        it.tab->setObjectName(QStringLiteral("tits%1").arg(i));
        auto *tabLayout = new QVBoxLayout(it.tab);
        tabLayout->setContentsMargins(0, 0, 0, 0);
        it.scbx = new QScrollArea(it.tab);
        it.scbx->setObjectName(QStringLiteral("scbx%1").arg(i));
        it.scbx->setFrameShape(QFrame::Box);
        tabLayout->addWidget(it.scbx);
        it.box = new QWidget;
        // The scroll area does not resize its widget by default, so this fixed size is what the
        // scroll bars cover. The surface has no layout; its children are placed by coordinates.
        it.box->resize(kBoxWidth, kBoxHeight);
        it.scbx->setWidget(it.box);
        TabControl1->addTab(it.tab, QStringLiteral("Item %1").arg(i + 1));

        it.sb = new QSpinBox(it.box);
        it.sb->setObjectName(QStringLiteral("sb%1").arg(i));
        it.sb->setRange(0, kArcxMaxAnswers);
        it.sb->setValue(4);
        it.sb->setGeometry(0, 0, 60, 25);
        it.bt = new QPushButton(QStringLiteral("bt%1").arg(i), it.box);
        it.bt->setObjectName(QStringLiteral("bt%1").arg(i));
        it.bt->setGeometry(0, 30, 60, 25);
        // Captures the index and not a reference to the item, because m_items may move its
        // elements as it grows. The button dies with its tab, so a stale index cannot arrive from
        // it.
        connect(it.bt, &QPushButton::clicked, this, [this, i] { guarded(this, [&] { BtClick(i); }); });
        it.rede = newEditor(it.box, withKeys);
        it.rede->setObjectName(QStringLiteral("rede%1").arg(i));
        // Until the window is laid out the tab control can be narrow; the lower bound of 400
        // leaves the statement at least 400 - 65 - 25 = 310 wide.
        const int scrollWidth = qMax(TabControl1->width(), 400);
        it.rede->setGeometry(65, 0, scrollWidth - 65 - 25, 100);
        it.rede->AddText(QStringLiteral("Enunț item %1").arg(i));
        // Children created under a parent that is already visible stay hidden until they are shown
        // explicitly.
        it.sb->show();
        it.bt->show();
        it.rede->show();
        m_items.push_back(it);
    }
    // A second pass, once m_items has its final size, so the reference taken to each item stays
    // valid while its rows are stored.
    for (int i = 0; i < n; ++i) {
        Item &it = m_items[size_t(i)];
        // All kRows rows are created up front and hidden; BtClick only switches their visibility.
        // Row j starts at 105 + 100 * j, so row 2 is at 305.
        for (int j = 0; j < kRows; ++j) {
            RichEditor *e = newEditor(it.box, withKeys);
            e->setObjectName(QStringLiteral("redit%1_%2").arg(i).arg(j));
            e->setGeometry(65, 105 + 100 * j, 550, 100);
            e->AddText(QStringLiteral("Raspuns %1: item %2").arg(j).arg(i));
            e->hide();
            auto *c = new QCheckBox(it.box);
            c->setObjectName(QStringLiteral("chbx%1_%2").arg(i).arg(j));
            c->setGeometry(30, 105 + 100 * j, 30, 30);
            // The first tick is drawn by chance: 37 ticks the box, 40 leaves it clear. loadFile
            // overwrites it for the answers it reads, and quizOf ignores the ticks of rows beyond
            // the answer count.
            c->setChecked(Random(100) % 2 == 1);
            c->hide();
            it.redits[size_t(j)] = e;
            it.chbx[size_t(j)] = c;
        }
    }
}

void TFTestARscCreator::Button1Click()
{
    // The current items go without a question, and so does the general statement. A count of 0
    // leaves the tab control empty.
    freeItems();
    red1->Clear();
    red1->AddText(QStringLiteral("Enunț test: "));
    for (int k = 0; k < 4; ++k)
        red1->AddLineBreak();
    buildItems(SpinBox1->value(), true);
}

void TFTestARscCreator::BtClick(int item)
{
    if (item < 0 || item >= int(m_items.size()))
        return;
    Item &it = m_items[size_t(item)];
    const int c = it.sb->value();
    for (int j = 0; j < kRows; ++j) {
        // Hiding a row keeps its text and tick: going from 5 answers to 3 hides rows 3 and 4, and
        // going back to 5 shows them as they were.
        it.redits[size_t(j)]->setVisible(j < c);
        it.chbx[size_t(j)]->setVisible(j < c);
    }
}

// The shared walk over the controls for both ways of saving. The callback decides how an editor
// becomes bytes, and whether the editor itself is altered on the way.
ArcxQuiz TFTestARscCreator::quizOf(const std::function<Fragment(RichEditor &)> &fragment)
{
    ArcxQuiz quiz;
    quiz.statement = fragment(*red1);
    for (Item &it : m_items) {
        ArcxItem item;
        item.statement = fragment(*it.rede);
        // The answer count comes from the spin box, not from which rows are visible, so a new
        // count takes effect even if the item's button was not pressed. The second bound in the
        // loop protects the fixed arrays of kRows entries.
        const int n = it.sb->value();
        for (int j = 0; j < n && j < kRows; ++j)
            item.answers.push_back({fragment(*it.redits[size_t(j)]), it.chbx[size_t(j)]->isChecked()});
        quiz.items.push_back(std::move(item));
    }
    return quiz;
}

// Cleans the visible editors in place, hidden answer rows included, so the teacher's text can
// change on screen. savedForm gives the quiz without that effect.
ArcxQuiz TFTestARscCreator::quizFromControls()
{
    // Trailing line breaks and empty runs go; a trailing picture is content and stays.
    DDD(*red1, DddMode::KeepPictures);
    for (Item &it : m_items) {
        DDD(*it.rede, DddMode::KeepPictures);
        for (RichEditor *e : it.redits)
            DDD(*e, DddMode::KeepPictures);
    }
    return quizOf([](RichEditor &e) { return e.SaveToBytes(); });
}

std::optional<kit::QuizCreator::SavedForm> TFTestARscCreator::savedForm()
{
    ArcxQuiz quiz = quizOf([](RichEditor &e) {
        // Works on a copy, so asking for the saved form leaves the editors untouched. RedT is not
        // written either.
        RichQuizDocument copy;
        copyContent(e.constDoc(), copy);
        DDD(copy, DddMode::KeepPictures);
        return copy.SaveToBytes();
    });
    // As far as the markers can carry it.
    if (quiz.items.size() > size_t(kArcxMaxItems))
        quiz.items.resize(size_t(kArcxMaxItems));
    // The range of each answer spin box already ends at kArcxMaxAnswers; this keeps the limit even
    // if rows are ever counted differently. Surplus entries are dropped from the end.
    for (ArcxItem &item : quiz.items)
        if (item.answers.size() > size_t(kArcxMaxAnswers))
            item.answers.resize(size_t(kArcxMaxAnswers));
    return SavedForm{{QString(), writeArcx(quiz)}};
}

// Refreshes RedT from the controls. Button3Click, Button5Click and Panel2Click run it before
// writing, as RedT does not follow later edits by itself.
void TFTestARscCreator::Button2Click()
{
    const ArcxQuiz quiz = quizFromControls();
    encodeArcx(quiz, RedT->doc());
}

// Returns false when no name was chosen, which Panel2Click uses to stop. Edit1 is left alone, so a
// name picked here does not become the path box's text.
bool TFTestARscCreator::saveAs(const QString &directory)
{
    FileDialogRequest req;
    req.kind = FileDialogKind::Save;
    req.title = QStringLiteral("Save As");
    req.directory = directory;
    req.filter = kFilter;
    const QString name = askSaveFileName(this, req, QStringLiteral(".arcx"));
    if (name.isEmpty()) {
        showMessage(this, QStringLiteral("Salvare anulată: testul nu a fost scris."));
        return false;
    }
    RedT->SaveToFile(name);
    return true;
}

void TFTestARscCreator::Button3Click()
{
    Button2Click();
    saveAs(QDir::currentPath());
}

void TFTestARscCreator::Button5Click()
{
    kit::saveBack(
        this, Edit1, QStringLiteral("Testul nu are o resursă în care să fie salvat; folosiți Save As."),
        [this](const QString &path) {
            // Encoding sits inside the callback, so the editors are cleaned and RedT is refilled
            // only when saveBack supplies a path to write.
            Button2Click();
            RedT->SaveToFile(path);
        },
        QStringLiteral("Resursa a fost Actualizată"));
}

void TFTestARscCreator::Panel2Click()
{
    // Encoded once for both dialogs, so the two files get the same content. Cancelling the first
    // dialog skips the second.
    Button2Click();
    if (!saveAs(QDir::currentPath()))
        return;
    saveAs(appPath(QStringLiteral("\\RsZt\\Dorurerod")));
}

void TFTestARscCreator::loadFile(const QString &fileName, bool withKeys)
{
    // Read and check the whole file first: a file that fails leaves the window as it was.
    RedV->LoadQuizFile(fileName, arcxDamagedMessage());
    const ArcxQuiz quiz = decodeArcx(RedV->constDoc());
    RedV->SelectAll();
    red1->Clear();
    // An empty statement is no stream to load; the editor just stays cleared. The same test guards
    // the item statements and answers below.
    if (!quiz.statement.isEmpty())
        red1->LoadFromBytes(quiz.statement);
    red1->ClearSelection();
    // Leaves a fresh line under the statement. The clean-up before saving removes trailing line
    // breaks, so repeated loading and saving does not pile them up.
    red1->AddLineBreak();
    const int n = int(quiz.items.size());
    SpinBox1->setValue(n);
    // The quiz was decoded into its own value above, so it does not depend on the controls that go
    // here.
    freeItems();
    buildItems(n, withKeys);
    for (int i = 0; i < n; ++i) {
        const ArcxItem &src = quiz.items[size_t(i)];
        Item &it = m_items[size_t(i)];
        // buildItems put placeholder text in each editor, and it would otherwise remain where the
        // file has an empty statement.
        it.rede->Clear();
        if (!src.statement.isEmpty())
            it.rede->LoadFromBytes(src.statement);
        it.rede->setGeometry(65, 0, 1000, 100);
        // Sets the count only; the answer rows are filled below but stay hidden until the item's
        // button is pressed.
        it.sb->setValue(int(src.answers.size()));
        it.sb->setFixedWidth(65);
        // Stops at whichever ends first, the file's answers or the rows that exist. Rows past the
        // file's answers keep their placeholder text, outside the saved count.
        for (int j = 0; j < int(src.answers.size()) && j < kRows; ++j) {
            RichEditor *e = it.redits[size_t(j)];
            e->Clear();
            e->setGeometry(65, 105 + 100 * j, 600, 100);
            if (!src.answers[size_t(j)].content.isEmpty())
                e->LoadFromBytes(src.answers[size_t(j)].content);
            it.chbx[size_t(j)]->setChecked(src.answers[size_t(j)].correct);
        }
        it.scbx->widget()->update();
    }
}

void TFTestARscCreator::Button6Click()
{
    FileDialogRequest req;
    req.kind = FileDialogKind::Open;
    req.title = QStringLiteral("Incarcare Test Vechi");
    req.directory = QDir::currentPath();
    req.filter = kFilter;
    const QString name = askOpenFileName(this, req);
    if (name.isEmpty())
        return;
    // Editors built by this load get no RedKD handling, unlike those from Edit1DblClick or
    // Button1Click. red1 keeps its own from buildForm.
    loadFile(name, false);
}

// The protocol's way to the same load as a real double click on Edit1; the sender is not needed
// because the window has one path box.
void TFTestARscCreator::pathBoxDoubleClicked(QObject *)
{
    guarded(this, [&] { Edit1DblClick(); });
}

void TFTestARscCreator::Edit1DblClick()
{
    loadFile(Edit1->text(), true);
}

void TFTestARscCreator::Button4Click()
{
    kit::openGuide(this, QStringLiteral("TestAlegereMultipla_Creator.pdf"));
}

void TFTestARscCreator::Image1Click()
{
    kit::openFormulaEditor(this, appPath(QStringLiteral("\\DUVuzi\\DUVuzi\\RsZT_E\\ExeS\\Editor.exe")));
}

void TFTestARscCreator::Image2Click()
{
    kit::openCharacterMap(this);
}
