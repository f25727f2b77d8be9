/*
 * Runs the crossword editor window. The parallel lists cvsrc and dcvsrc are its working state: a
 * typed word list, a loaded file or the arithmetic generator refills them after freeRows has
 * removed the old rows. The trial layout reads the rows into a grid, a solution picture and a
 * legend, and saving reads them again into RedRBS, whose document goes to disk. The variant sheet
 * reuses the trial layout and collects its pictures. Loading and laying out let events run in
 * between, so m_busy turns away commands that would change the rows meanwhile.
 */
#include "rebusdcreator.h"

#include "crosswordlayout.h"
#include "mathcrossword.h"
#include "rebusdformat.h"
#include "variantsheet.h"

#include "shared/core/appcontext.h"
#include "shared/core/errors.h"
#include "shared/core/launcher.h"
#include "shared/core/paths.h"
#include "shared/core/random.h"
#include "shared/kit/kitcore.h"
#include "shared/kit/filesteps.h"
#include "shared/kit/quizkit.h"
#include "shared/kit/savedform.h"
#include "shared/kit/windowkit.h"
#include "shared/richdoc/richfragmentsdoc.h"
#include "shared/richedit/richeditor.h"
#include "shared/richedit/richfragments.h"
#include "shared/rtf/richpdf.h"
#include "shared/rtf/rtf.h"
#include "shared/ui/dialogs.h"
#include "shared/ui/messages.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QThread>
#include <QToolButton>

using namespace zant::rebusd;

QPointer<TFRebusD_Creator> FRebusD_Creator;

namespace {
const QString kFilter = QStringLiteral("Fișiere ResRebusDinamic(*.rbdn)|*.RBDN");
const QString kFolder = QStringLiteral("\\ZiDurerivi\\Dorurerod");

// Holds a flag true for one scope and clears it on every way out, exceptions included. It does not
// nest: an inner Busy on the same flag would clear it while the outer one still runs, so callers
// test the flag first.
struct Busy {
    bool &flag;
    explicit Busy(bool &f) : flag(f) { flag = true; }
    ~Busy() { flag = false; }
};
} // namespace

RebusDCreatorState &TFRebusD_Creator::shared()
{
    return zant::kit::runState<RebusDCreatorState>();
}

TFRebusD_Creator::TFRebusD_Creator(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    createForm();
    m_board = new CrosswordBoard(this, Image1, WH, 16);
    FormatTB->attach(EntRb);
    FormatTB->bindOnDoubleClick(EntRb);
    // One empty row, so that saving at once stores one empty word.
    addRow(0, QString(), false);
    // The starting row is only hidden: it stays in both lists, so layouts and saves still count it
    // until freeRows removes it.
    cvsrc.first()->hide();
    dcvsrc.first()->hide();
    zant::kit::placeScreenCentred(this);

    auto on = [this](QPushButton *b, void (TFRebusD_Creator::*handler)()) {
        connect(b, &QPushButton::clicked, this, [this, handler] { (this->*handler)(); });
    };
    on(Button15, &TFRebusD_Creator::Button15Click);
    on(Button2, &TFRebusD_Creator::Button2Click);
    on(Button13, &TFRebusD_Creator::Button13Click);
    on(Button1, &TFRebusD_Creator::Button1Click);
    on(Button6, &TFRebusD_Creator::Button6Click);
    on(Button7, &TFRebusD_Creator::Button7Click);
    on(Button3, &TFRebusD_Creator::Button3Click);
    on(Button4, &TFRebusD_Creator::Button4Click);
    on(Button16, &TFRebusD_Creator::Button16Click);
    on(Button12, &TFRebusD_Creator::Button12Click);
    on(Button11, &TFRebusD_Creator::Button11Click);
    on(Button19, &TFRebusD_Creator::Button19Click);
    on(Button14, &TFRebusD_Creator::Button14Click);
    on(Button5, &TFRebusD_Creator::Button5Click);
    on(Button9, &TFRebusD_Creator::Button9Click);
    on(Button10, &TFRebusD_Creator::Button10Click);
    connect(Image2, &QToolButton::clicked, this, [this] { zant::guarded(this, [&] { zant::kit::openCharacterMap(this); }); });
    connect(Image3, &QToolButton::clicked, this, [this] {
        zant::guarded(this, [&] { zant::kit::openFormulaEditor(this, zant::kit::formulaEditorProgram()); });
    });
    zant::kit::onDoubleClick(Edit1, [this] { Edit1DblClick(); });
    // tabBarClicked also fires for the tab that is already current, so a second click on "Help"
    // opens the file again; a change-of-tab signal would stay silent.
    connect(TabControl1->tabBar(), &QTabBar::tabBarClicked, this, [this](int index) {
        if (TabControl1->widget(index) == TabItem4)
            TabItem4Click();
    });
}

TFRebusD_Creator::~TFRebusD_Creator() = default;

std::vector<zant::RichQuizDocument *> TFRebusD_Creator::descriptions() const
{
    std::vector<zant::RichQuizDocument *> out;
    for (zant::RichEditor *e : dcvsrc)
        out.push_back(&e->doc());
    return out;
}

// ---- word rows ---------------------------------------------------------------------

void TFRebusD_Creator::freeRows()
{
    // Deletes the widgets at once, not through the event loop, so pointers obtained from
    // descriptions() end here too. The lists are cleared straight after so that no dangling
    // pointer stays in them.
    qDeleteAll(cvsrc);
    qDeleteAll(dcvsrc);
    cvsrc.clear();
    dcvsrc.clear();
}

void TFRebusD_Creator::addRow(int i, const QString &word, bool fromFile, int height)
{
    // Rows are placed by hand below the statement. With the statement at y 0 and 60 high, row 2
    // starts at 0+60+2*100+5 = 265, or at 145 with the generator's height of 40. Rows of one fill
    // must therefore share one height, or they overlap or leave gaps.
    const int y = EntRb->y() + EntRb->height() + i * height + 5;
    auto *box = new QLineEdit(ScrollPanel);
    box->setGeometry(EntRb->x(), y, 200, height);
    box->setText(word);
    auto *editor = new zant::RichEditor(ScrollPanel);
    const int width = fromFile ? ScrollBox1->viewport()->width() - 200 - 5 : EntRb->width() - 205;
    editor->setGeometry(EntRb->x() + 205, y, std::max(50, width), height);
    if (!fromFile) {
        editor->setObjectName(QStringLiteral("RE") + QString::number(i));
        zant::attachPasteHandler(editor);
    }
    connect(editor, &zant::RichEditor::doubleClicked, this, [this, editor] { RedbClick(editor); });
    // Qt keeps a child added to an already visible parent hidden until it is shown explicitly,
    // which is the case for rows made after the window is up.
    box->show();
    editor->show();
    cvsrc << box;
    dcvsrc << editor;
}

void TFRebusD_Creator::layoutRows()
{
    // Starts from the statement so that an empty list still leaves it room. Seven rows of 100
    // under a statement 60 high end at 765, which gives a panel 775 high. The height may shrink
    // again, the width only grows.
    int bottom = EntRb->y() + EntRb->height();
    for (QLineEdit *b : std::as_const(cvsrc))
        bottom = std::max(bottom, b->y() + b->height());
    ScrollPanel->resize(std::max(ScrollPanel->width(), EntRb->width() + 5), bottom + 10);
}

void TFRebusD_Creator::RedbClick(zant::RichEditor *editor)
{
    FormatTB->attach(editor);
    if (!editor->GetAsText().isEmpty())
        editor->resize(editor->width(), zant::kit::fitToContent(editor, editor->width()));
}

void TFRebusD_Creator::Button15Click()
{
    zant::guarded(this, [&] {
        EntRb->Clear();
        auto run = std::make_unique<zant::TTextElement>(QStringLiteral("Enunț rebus."));
        run->SetFontName(QStringLiteral("Courier"));
        run->SetFontSize(14);
        run->SetFontStyle(zant::fsBold);
        EntRb->doc().appendElement(std::move(run));
        EntRb->AddLineBreak();
        EntRb->AddText(QStringLiteral(" Se admite includerea în enunț și descrierea cuvintelor a imaginilor..."));
        EntRb->AddLineBreak();
        EntRb->AddText(QStringLiteral(" Cuvintele rebusului pot conține diacritice"));
        Memo1->show();
        Memo1->raise();
        Memo1->setPlainText(QStringLiteral("ListăCuvinte\nCUVÂNT1\nCUVÂNT2\n......."));
    });
}

void TFRebusD_Creator::Button2Click()
{
    zant::guarded(this, [&] {
        if (m_busy)
            return;
        Memo1->hide();
        QStringList lines = Memo1->toPlainText().split(QLatin1Char('\n'));
        // Splitting an empty text yields one empty line, so an empty box needs this to give zero
        // rows. Blank lines between or after words do become rows with an empty word.
        if (Memo1->toPlainText().isEmpty())
            lines.clear();
        SpinBox1->setValue(int(lines.size()));
        freeRows();
        for (int i = 0; i < lines.size(); ++i) {
            addRow(i, lines[i], false);
            dcvsrc.last()->AddText(QStringLiteral("Descriere cuvânt ") + lines[i].toLower());
        }
        layoutRows();
    });
}

// ---- reading -----------------------------------------------------------------------

void TFRebusD_Creator::readFile(const QString &path)
{
    // The loop below runs processEvents, so clicks can arrive while the rows are half built; the
    // flag turns those commands away. Both callers have tested it before.
    Busy busy(m_busy);
    // Read into a fresh crossword first: a file that fails leaves the rows as they were.
    RebusDData data = readRebusDFile(path, StatementRange::Creator);
    Memo1->clear();
    RedRBS->Clear();
    RedRBS->LoadFromFile(path);
    EntRb->Clear();
    EntRb->doc().LoadFromBytes(data.statement->SaveToBytes());
    EntRb->syncView();
    SpinBox1->setValue(int(data.words.size()));
    freeRows();
    QStringList memo;
    for (int i = 0; i < data.words.size(); ++i) {
        QCoreApplication::processEvents();
        addRow(i, data.words[i], true);
        dcvsrc.last()->doc().LoadFromBytes(data.descriptions[size_t(i)]->SaveToBytes());
        dcvsrc.last()->syncView();
        memo << data.words[i];
    }
    // The word list is refilled too, so Button2Click can rebuild the rows from the loaded words;
    // doing so replaces the loaded descriptions with placeholder texts.
    Memo1->setPlainText(memo.join(QLatin1Char('\n')));
    layoutRows();
}

void TFRebusD_Creator::Button13Click()
{
    zant::guarded(this, [&] {
        if (m_busy)
            return;
        const QString path = zant::askOpenFileName(
            this, {zant::FileDialogKind::Open, QString(), zant::appPath(kFolder), QString(), kFilter});
        if (path.isEmpty())
            return; // cancelled: the rows stay
        readFile(path);
    });
}

void TFRebusD_Creator::Edit1DblClick()
{
    zant::guarded(this, [&] {
        if (m_busy)
            return;
        readFile(Edit1->text());
    });
}

// ---- trying out --------------------------------------------------------------------

void TFRebusD_Creator::Button1Click()
{
    zant::guarded(this, [&] {
        if (m_busy)
            return; // a layout runs already: its events must not start another
        Busy busy(m_busy);
        QStringList words, boxes;
        for (QLineEdit *b : std::as_const(cvsrc)) {
            // boxes keeps the text as typed and words its listWord form. Both get one entry per
            // row, so an index stands for the same row in them and in the descriptions.
            boxes << b->text();
            words << listWord(b->text());
        }
        Label1->setText(QStringLiteral("Total cuvinte: ") + QString::number(words.size()));

        LayoutParams params;
        params.hsize = HSizeedt->value();
        params.vsize = VSizeedt->value();
        params.minWordSize = MinWordSize->value();
        params.maxWordSize = MaxWordSize->value();
        // This layout places at most as many words as the list holds; the box keeps the
        // teacher's value for a longer list later.
        params.maxWords = std::min(MaxWords->value(), int(words.size()));
        // The pause lets the window handle events during a layout, and those events are why m_busy
        // is set. It refers to params, which is declared before engine and so outlives it.
        params.pause = [this, &params] {
            QCoreApplication::processEvents();
            for (int i = 0; i < params.hsize; ++i)
                QThread::yieldCurrentThread();
        };
        CrosswordLayout engine(params);
        const LayoutResult result = engine.run(words);
        CountLbl->setText(QString::number(result.wordcount) + QStringLiteral("Cuvinte utilizate"));
        m_lines = result.lines;
        Memo2->setPlainText(m_lines.join(QLatin1Char('\n')));

        // The old zoom host goes before the board is rebuilt and a new one comes only after the
        // picture is taken, so Image1 is built and grabbed without a host.
        m_zoom.reset();
        const CrosswordGrid grid = buildGrid(m_lines, boxes);
        Memo5->setPlainText(grid.memo5.join(QLatin1Char('\n')));
        const auto descs = descriptions();
        m_board->build(grid, [&descs](int row) {
            return row >= 0 && size_t(row) < descs.size() ? descs[size_t(row)]->GetAsText() : QString();
        });
        // The grab must come before emptyCells below: it keeps the filled grid as the solution
        // picture, which the variant sheet takes from m_image4. An Image1 without area gives a
        // null image.
        m_image4 = Image1->width() > 0 && Image1->height() > 0 ? Image1->grab().toImage() : QImage();
        Image4->setPixmap(QPixmap::fromImage(m_image4));
        buildLegend(red1->doc(), EntRb->doc(), grid.memo5, descs);
        red1->syncView();
        m_board->emptyCells();
        Button6->setEnabled(true);
        m_zoom = std::make_unique<zant::kit::ZoomHost>(Image1);
        applyScale();
    });
}

void TFRebusD_Creator::Button6Click()
{
    if (m_busy || m_board->grid().isEmpty())
        return;
    m_board->check();
}

void TFRebusD_Creator::Button7Click()
{
    if (m_busy || m_board->grid().isEmpty())
        return; // no layout yet: nothing to reveal
    m_board->reveal();
}

void TFRebusD_Creator::applyScale()
{
    if (m_zoom)
        m_zoom->setFactor(m_scale);
    // Panel2 is the widget the scroll area shows, so its size decides how far one can scroll. It
    // is taken from Image1 after the factor is set and never falls below 10 by 10.
    Panel2->resize(std::max(10, Image1->width()), std::max(10, Image1->height()));
}

void TFRebusD_Creator::Button3Click()
{
    // The step starts from the zoom shared by the creator windows, not from this window's m_scale.
    // If another window left it at 1.4 while this one still shows 1.0, one click asks for 1.6,
    // within the limits of clampZoom.
    shared().zm = zant::kit::clampZoom(shared().zm + 0.2);
    m_scale = shared().zm;
    applyScale();
}

void TFRebusD_Creator::Button4Click()
{
    shared().zm = zant::kit::clampZoom(shared().zm - 0.2);
    m_scale = shared().zm;
    applyScale();
}

// ---- saving ------------------------------------------------------------------------

void TFRebusD_Creator::writeDocument(zant::RichQuizDocument &out, zant::RichQuizDocument &statement,
                                     const std::vector<zant::RichQuizDocument *> &descriptions) const
{
    QStringList words;
    for (QLineEdit *b : std::as_const(cvsrc))
        words << b->text();
    buildRebusD(out, statement, words, descriptions);
}

void TFRebusD_Creator::buildDocument()
{
    // Counts only the words without "**": seven rows with one such word show 6 in SpinBox1, though
    // all seven are handed to buildRebusD and the rows stay as they are.
    int stored = 0;
    for (QLineEdit *b : std::as_const(cvsrc))
        if (!b->text().contains(QStringLiteral("**")))
            ++stored;
    writeDocument(RedRBS->doc(), EntRb->doc(), descriptions());
    SpinBox1->setValue(stored);
    RedRBS->syncView();
}

std::optional<zant::kit::QuizCreator::SavedForm> TFRebusD_Creator::savedForm()
{
    return zant::kit::documentForm(RedRBS->constDoc(), [&](zant::RichQuizDocument &out) {
        // Works on copies, unlike buildDocument, so asking for the saved form leaves the editors
        // and RedRBS as they are. The copies have to live until writeDocument returns.
        zant::kit::DocumentCopies copies;
        for (zant::RichEditor *e : dcvsrc)
            copies.add(e->constDoc());
        writeDocument(out, *zant::kit::copyOfDocument(EntRb->constDoc()), copies.pointers());
    });
}

void TFRebusD_Creator::Button16Click()
{
    zant::guarded(this, [&] {
        if (m_busy)
            return;
        buildDocument();
        const QString path = zant::kit::askSaveAs(this, zant::appPath(kFolder), Edit1->text(), kFilter,
                                                  QStringLiteral(".rbdn"), QStringLiteral("Rebusul nu a fost salvat."));
        if (path.isEmpty())
            return;
        RedRBS->doc().SaveToFile(path);
    });
}

void TFRebusD_Creator::Button12Click()
{
    zant::guarded(this, [&] {
        if (m_busy)
            return;
        buildDocument();
        // A window opened from the menu has no path: SaveToFile refuses it and the
        // window stays open with its work.
        RedRBS->doc().SaveToFile(Edit1->text());
        zant::showMessage(this, QStringLiteral("Resursa a fost actualizată"));
        // The window deletes itself on closing, so this stays the last step and nothing touches
        // the members after it.
        close();
    });
}

// ---- generators --------------------------------------------------------------------

void TFRebusD_Creator::Button19Click()
{
    zant::guarded(this, [&] {
        if (m_busy || m_generating)
            return;
        Memo1->hide();
        const int n = SpinBox1->value();
        freeRows();
        EntRb->Clear();
        auto run = std::make_unique<zant::TTextElement>(
            QStringLiteral("Completați celulele rebusului, rezolvând exerciții de matematică."));
        run->SetFontName(QStringLiteral("Courier"));
        run->SetFontSize(14);
        run->SetFontStyle(zant::fsBold);
        EntRb->doc().appendElement(std::move(run));
        EntRb->syncView();
        for (int i = 0; i < n; ++i)
            addRow(i, QString(), false, 40);
        // All n rows exist by now, so index i is valid in both lists. With the starting template
        // "a+b+c+d" and the bounds 0 and 1000, each number is at most 999 and a word at most 3996.
        for (int i = 0; i < n; ++i) {
            const zant::rebusd::MathRow row = zant::rebusd::drawMathRow(ComboEdit1->currentText(), NBox1->value(),
                                                                        NBox2->value());
            cvsrc[i]->setText(row.word);
            dcvsrc[i]->Clear();
            dcvsrc[i]->AddText(row.clue);
        }
        layoutRows();
    });
}

void TFRebusD_Creator::Button14Click()
{
    if (m_busy || m_generating)
        return;
    zant::guarded(this, [&] {
        // Uses m_generating and not m_busy, because Button1Click, called for the variants below,
        // returns at once when m_busy is set and would leave them without a new layout.
        Busy generating(m_generating);
        // The series number makes the sheet repeatable.
        zant::SetRandSeed(uint32_t(SpinBox3->value()));
        const int variants = SpinBox2->value();
        const bool built = zant::kit::buildSheetWithProgress(this, variants, {red10, red20}, [&](const auto &starts) {
            buildVariantSheet(*red10, *red20, red1->doc(), variants, 1,
                              {[&](int v) {
                                   // The layout has to finish before the two picture callbacks are
                                   // of use: Button1Click leaves the emptied grid in Image1, the
                                   // solution in m_image4 and the legend in red1.
                                   starts(v);
                                   Button1Click();
                               },
                               [this] { return snapshot(Image1); }, [this] { return m_image4; }});
        });
        red10->syncView();
        if (built)
            TabControl1->setCurrentWidget(TabItem3);
    });
}

void TFRebusD_Creator::Button5Click()
{
    zant::guarded(this, [&] {
        zant::RichPdfSettings s;
        s.defaultFont = {QStringLiteral("Arial"), 12, false};
        s.headerText = QStringLiteral("TMS PDF Header AAAA");
        s.footerText = QStringLiteral("TMS PDF Footer AAAAA");
        s.headerFont = s.footerFont = s.pageNumberFont = {QStringLiteral("Arial"), 12, false};
        s.title = QStringLiteral("XXXXX");
        const QString path = zant::appPath(QStringLiteral("\\a.pdf"));
        // Exports red10 as it stands at this moment. The file has to be written before the
        // launcher is asked to open it.
        zant::saveRichPdf(path, red10->constDoc(), s);
        zant::launcher().openDocument(path);
    });
}

void TFRebusD_Creator::Button9Click()
{
    zant::guarded(this, [&] { zant::saveRtfFile(zant::appPath(QStringLiteral("\\aaa.rtf")), red10->constDoc()); });
}

void TFRebusD_Creator::Button10Click()
{
    zant::guarded(this, [&] { zant::saveRtfFile(zant::appPath(QStringLiteral("\\zzz.rtf")), red10->constDoc()); });
}

// ---- help --------------------------------------------------------------------------

void TFRebusD_Creator::Button11Click()
{
    zant::guarded(this, [&] { zant::kit::openGuide(this, QStringLiteral("RebusDinamic_Creator.pdf")); });
}

void TFRebusD_Creator::TabItem4Click()
{
    // The loop stops at the first file that opens, so with both a .pdf and a .docx present the
    // .pdf wins. The message appears only when none of the four could be opened.
    zant::guarded(this, [&] {
        // The last existing of .docx, .doc, .rtf, .pdf is opened.
        for (const char *ext : {".pdf", ".rtf", ".doc", ".docx"})
            if (zant::kit::openHelpFile(this, QStringLiteral("RebusDinamicHelpFile") + QLatin1String(ext)))
                return;
        zant::showMessage(this, QStringLiteral("Fișier inexistent!!\r"
                                               "Acesst fișier trebuie să fie stocat în mapa \\ZiDurerivi\\HelpFles\\ "
                                               "cu numele: RebusDinamicHelpFile de tpul *.doc,*.docx,*.rtf sau *.pdf\r"
                                               "Exemplu: RebusDinamicHelpFile.pdf"));
    });
}
