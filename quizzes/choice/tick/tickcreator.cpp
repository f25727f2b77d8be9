/*
 * Creates and edits three kinds of tick quiz with one class, TickCreator, whose differences hang
 * on m_kind. Button4Click sizes the grid sgrid1, Button16Click turns its cells into group boxes
 * over red1, and quizOf reads the quiz back from those boxes for saving. Text typed in the grid
 * therefore reaches a file only after the boxes are built again. readQuiz goes the other way and
 * fills the grid and the boxes from a file. gb, rb and cvr hold one entry per item and must be
 * filled and cleared together.
 */
#include "quizzes/choice/tick/tickcreator.h"

#include "shared/kit/quizkit.h"
#include "quizzes/choice/tick/tickui.h"
#include "shared/core/errors.h"
#include "shared/richdoc/richcontent.h"
#include "shared/core/numtext.h"
#include "shared/kit/filesteps.h"
#include "shared/kit/kitcore.h"
#include "shared/kit/windowkit.h"
#include "shared/richedit/richeditor.h"
#include "shared/ui/dialogs.h"
#include "shared/ui/messages.h"

#include <QButtonGroup>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>

using namespace zant;
using namespace zant::choice;
using namespace zant::kit;

QPointer<TFTestExIntrusCreator> FTestExIntrusCreator;
QPointer<TFTestBifeaza1RC_Creator> FTestBifeaza1RC_Creator;
QPointer<TFTestBifeazaRaspunsuriC_Creator> FTestBifeazaRaspunsuriC_Creator;

namespace {
// Indexed by the value of TickKind in Button6Click, so the order must follow that enum, as must
// the window titles in the constructor.
const char *const kGuides[] = {"ExcludeIntrus_Creator.pdf", "Bifeaza1RC_Creator.pdf", "BifeazaRsC_Creator.pdf"};

QString cell(QTableWidget *g, int row, int col)
{
    // A cell that was never filled has no item, which reads as empty text.
    const QTableWidgetItem *it = g->item(row, col);
    return it ? it->text() : QString();
}

void setCell(QTableWidget *g, int row, int col, const QString &text)
{
    // An existing item is reused; a new one passes to the grid, which owns and deletes it.
    if (QTableWidgetItem *it = g->item(row, col))
        it->setText(text);
    else
        g->setItem(row, col, new QTableWidgetItem(text));
}
} // namespace

TickCreator::TickCreator(TickKind kind, QWidget *parent) : QWidget(parent), m_kind(kind)
{
    static const char *const titles[] = {"TexteExIntrusCreator", "TesteBifeaza1RC_Creator",
                                         "TesteBifeazaRaspunsuriCorecte_Creator"};
    setWindowTitle(QString::fromLatin1(titles[int(kind)]));
    setAttribute(Qt::WA_DeleteOnClose);
    buildForm();
    resize(1059, 633);
    FormCreate();
}

TickCreator::~TickCreator() = default;

void TickCreator::FormCreate()
{
    if (m_kind != TickKind::TickOne)
        Edit1->hide();
    Panel2->hide();
    Memo1->hide();
    Memo3->hide();
    red0->hide();
    if (m_kind == TickKind::TickAll) {
        Button10->hide();
        Button11->hide();
    } else if (m_kind == TickKind::TickOne) {
        Button10->hide();
        Button11->hide();
    }
    red1->AddLineBreak();
    red1->AddLineBreak();
}

void TickCreator::Button7Click()
{
    if (m_kind != TickKind::TickOne)
        Panel2->move((width() - Panel2->width()) / 2, (height() - Panel2->height()) / 2);
    Panel2->show();
    Panel2->raise();
}

void TickCreator::Button5Click()
{
    Panel2->hide();
}

// Lays out an empty grid with two rows per item: row 2k for the caption and row 2k + 1 for the
// answers, with labels in column 0. For 3 items with 4 answers that makes 6 rows and 5 columns,
// and the second item uses rows 2 and 3.
void TickCreator::Button4Click()
{
    TickCreatorState &s = tickCreatorState(m_kind);
    s.www = 100;
    const int n = SpinBox1->value();
    m = SpinBox2->value();
    sgrid1->clear();
    // clear removes the cells' contents but not their spans, which would otherwise survive from
    // the previous layout.
    sgrid1->clearSpans();
    sgrid1->setColumnCount(m + 1);
    sgrid1->setRowCount(2 * n);
    for (int c = 1; c <= m; ++c)
        sgrid1->setColumnWidth(c, int(s.www));
    sgrid1->setColumnWidth(0, 85);
    for (int k = 0; k < n; ++k) {
        setCell(sgrid1, 2 * k, 0,
                (m_kind == TickKind::OddOneOut ? QStringLiteral("Intrus item ") : QStringLiteral("Enunt item "))
                    + QString::number(k + 1));
        setCell(sgrid1, 2 * k, 1,
                m_kind == TickKind::OddOneOut ? QStringLiteral("Intrusul este ... deoarece ....")
                                              : QStringLiteral("Enunt item ...."));
        // The caption spans all the answer columns. With a single answer there is nothing to join,
        // and Qt warns about a span of one cell.
        if (m > 1)
            sgrid1->setSpan(2 * k, 1, 1, m);
        setCell(sgrid1, 2 * k + 1, 0, QStringLiteral("itemi "));
    }
    // Six rows of 30 pixels ask for 184; the request stops at 400, beyond which the grid has to
    // scroll. The row check is needed because rowHeight(0) means nothing without a row.
    if (m_kind != TickKind::OddOneOut && sgrid1->rowCount() > 0)
        sgrid1->setMinimumHeight(qMin(400, sgrid1->rowCount() * sgrid1->rowHeight(0) + 4));
    Panel2->hide();
}

void TickCreator::Button9Click()
{
    // Starts at 1 to leave the label column alone. A width of 100 becomes 95, and none goes below
    // 5.
    for (int c = 1; c < sgrid1->columnCount(); ++c)
        sgrid1->setColumnWidth(c, qMax(5, sgrid1->columnWidth(c) - 5));
}

void TickCreator::Button13Click()
{
    for (int c = 1; c < sgrid1->columnCount(); ++c)
        sgrid1->setColumnWidth(c, sgrid1->columnWidth(c) + 5);
}

void TickCreator::freeBoxes()
{
    // Deleting a box takes its children with it, so the plain pointers in rb are dead from here on
    // and have to be cleared along with gb.
    for (QGroupBox *b : gb)
        delete b;
    gb.clear();
    rb.clear();
    cvr.clear();
}

void TickCreator::stackBoxes(double firstY)
{
    if (gb.empty())
        return;
    // Only the first box gets an absolute place; the others follow 5 pixels below the one before.
    // Boxes 55 high starting at 0 land at 0, 60 and 120. The x of each box is kept.
    gb[0]->move(gb[0]->x(), int(Round(firstY)));
    for (size_t k = 1; k < gb.size(); ++k)
        gb[k]->move(gb[k]->x(), gb[k - 1]->y() + gb[k - 1]->height() + 5);
}

// Rebuilds all the boxes from the grid, so ticks set on the old boxes are lost. The item and
// answer counts come from the grid's size, not from the spin boxes, which may have been changed
// since.
void TickCreator::Button16Click()
{
    const TickCreatorState &s = tickCreatorState(m_kind);
    nit = sgrid1->rowCount() / 2;
    const int c = sgrid1->columnCount() - 1;
    freeBoxes();
    QWidget *host = red1->controlHost();
    for (int k = 0; k < nit; ++k) {
        QString caption = cell(sgrid1, 2 * k, 1);
        // For the kinds with radio buttons the colons are taken out of the caption, and the grid
        // is updated to show the same text as the box.
        if (tickKind(m_kind).radio) {
            caption.remove(QLatin1Char(':'));
            setCell(sgrid1, 2 * k, 1, caption);
        }
        QGroupBox *box = newItemBox(host, caption);
        box->setObjectName(QStringLiteral("gb%1").arg(k));
        // This y is provisional: stackBoxes places every box once their heights are known.
        box->move(10, m_kind == TickKind::TickAll ? int(Round(s.Y0gb + k * s.Hgb)) : 0);
        auto *group = new QButtonGroup(box);
        std::vector<QAbstractButton *> controls;
        int width = 0;
        int h = 0;
        for (int j = 1; j <= c; ++j) {
            QAbstractButton *a = newAnswer(m_kind, box, group);
            a->setObjectName(QStringLiteral("rb%1_%2").arg(k).arg(j - 1));
            QFont f = a->font();
            f.setBold(false);
            a->setFont(f);
            const int w = sgrid1->columnWidth(j);
            width += w;
            a->setGeometry((j - 1) * w, 25, w, 20);
            h = qMax(h, sizeAnswer(a, cell(sgrid1, 2 * k + 1, j), false));
            // An empty cell still gets a control, only hidden. It stays in rb, so each item keeps
            // the same number of answers and the columns keep their places.
            a->setVisible(!a->text().isEmpty());
            controls.push_back(a);
        }
        // The answers start 25 below the top of the box, which leaves 5 under the tallest: for a
        // height of 20 the box is 50 high. The loop after this gives all the answers that common
        // height.
        box->resize(qMax(1, width), h + 30);
        for (QAbstractButton *a : controls)
            a->resize(a->width(), h);
        box->show();
        gb.push_back(box);
        rb.push_back(controls);
        cvr.push_back(c);
    }
    const double firstY = m_kind == TickKind::OddOneOut ? 0.0
                          : m_kind == TickKind::TickOne ? s.gbpy0
                                                        : s.Y0gb;
    stackBoxes(firstY);
}

void TickCreator::Button10Click()
{
    for (QGroupBox *b : gb)
        b->resize(qMax(1, b->width() - 1), b->height());
}

void TickCreator::Button11Click()
{
    for (QGroupBox *b : gb)
        b->resize(b->width() + 1, b->height());
}

void TickCreator::moveBoxes(int dy)
{
    for (QGroupBox *b : gb)
        b->move(b->x(), b->y() + dy);
}

void TickCreator::Button12Click()
{
    moveBoxes(-1);
}

void TickCreator::Button14Click()
{
    moveBoxes(1);
    // Remembers where the first box now stands, as Button16Click and a load through Edit1 start
    // the stack there for this kind.
    if (m_kind == TickKind::TickOne && !gb.empty())
        tickCreatorState(m_kind).gbpy0 = gb[0]->y();
}

void TickCreator::readQuiz(const QString &fileName, bool fromPathBox)
{
    // The whole file is read and checked first: a file that fails changes nothing.
    red0->LoadQuizFile(fileName, tickDamagedMessage());
    const TickQuiz quiz = decodeTick(red0->constDoc(), m_kind);
    TickCreatorState &s = tickCreatorState(m_kind);
    const TickHeader &h = quiz.header;
    red1->Clear();
    if (!quiz.statement.isEmpty())
        red1->LoadFromBytes(quiz.statement);
    // The kind's shared state takes over the header before the positions are read from it at the
    // end.
    s.take(h);
    SpinBox1->setValue(h.n);
    SpinBox2->setValue(h.answers);
    red0->move(-2000, 0);
    freeBoxes();
    // Reads the two spin boxes, so they must be set first, and clears the grid, so the cells can
    // only be filled afterwards.
    Button4Click();
    nit = h.n;
    QWidget *host = red1->controlHost();
    // The spacing comes from the file, so it is given the limits 1 and 4000 before it sets a
    // column width.
    const int spacing = boundedGeometry(h.spacing, 1, 4000);
    for (int k = 0; k < nit; ++k) {
        const TickItem &item = quiz.items[size_t(k)];
        const ReadBox r = buildReadBox(m_kind, host, item, h, k, false);
        setCell(sgrid1, 2 * k, 1, item.caption);
        for (int j = 0; j < int(item.answers.size()); ++j) {
            if (j + 1 < sgrid1->columnCount())
                sgrid1->setColumnWidth(j + 1, spacing);
            setCell(sgrid1, 2 * k + 1, j + 1, item.answers[size_t(j)].text);
        }
        QGroupBox *box = r.box;
        const std::vector<QAbstractButton *> &controls = r.controls;
        box->show();
        gb.push_back(box);
        rb.push_back(controls);
        cvr.push_back(int(item.answers.size()));
    }
    // A file chosen in the dialog starts its boxes at 25; one opened through Edit1 uses the stored
    // position, except for OddOneOut.
    double firstY = 25;
    if (fromPathBox && m_kind == TickKind::TickOne)
        firstY = s.gbpy0;
    else if (fromPathBox && m_kind == TickKind::TickAll)
        firstY = s.Y0gb;
    stackBoxes(firstY);
    if (m_kind == TickKind::TickAll && !fromPathBox)
        for (QGroupBox *b : gb)
            b->lower();
}

void TickCreator::Button1Click()
{
    FileDialogRequest req;
    req.kind = FileDialogKind::Open;
    req.title = Button1->text();
    req.directory = QDir::currentPath();
    req.filter = tickKind(m_kind).openFilter;
    const QString name = askOpenFileName(this, req);
    if (name.isEmpty())
        return; // a cancelled dialog changes nothing
    ffile = name;
    readQuiz(ffile, false);
}

void TickCreator::pathBoxDoubleClicked(QObject *)
{
    guarded(this, [&] { Edit1DblClick(); });
}

void TickCreator::Edit1DblClick()
{
    readQuiz(Edit1->text(), true);
}

TickQuiz TickCreator::quizFromBoxes()
{
    // Without boxes the quiz would be saved with no items, so the user is told to build them
    // first.
    if (gb.empty())
        throw UserError(QStringLiteral("Testul nu are itemi: apăsați mai întâi „Creare Test”."));
    const TickQuiz quiz = quizOf(red1->SaveToBytes());
    if (tickKind(m_kind).colonAsQuote)
        for (size_t k = 0; k < gb.size(); ++k)
            for (int j = 0; j < cvr[k] && j < int(rb[k].size()); ++j)
                if (QAbstractButton *a = rb[k][size_t(j)]; a->text().contains(QLatin1Char(':')))
                    a->setText(QString(a->text()).replace(QLatin1Char(':'), QLatin1Char('"')));
    return quiz;
}

std::optional<kit::QuizCreator::SavedForm> TickCreator::savedForm()
{
    RichQuizDocument statement;
    // Takes the statement through a copy and calls quizOf directly. Unlike quizFromBoxes, it does
    // not refuse a quiz without boxes and leaves the answer texts on screen alone.
    copyContent(red1->constDoc(), statement);
    return SavedForm{{QString(), writeTick(quizOf(statement.SaveToBytes()), m_kind)}};
}

TickQuiz TickCreator::quizOf(const Fragment &statement) const
{
    TickQuiz quiz;
    quiz.statement = statement;
    // Without boxes there is nothing to measure: the result holds the statement and a default
    // header.
    if (gb.empty())
        return quiz;
    TickHeader &h = quiz.header;
    h.n = int(gb.size());
    h.statementWidth = red1->width();
    h.statementHeight = red1->height();
    // The header has room for one box only, so the first stands for all, and the width of its
    // first answer is saved as the spacing.
    h.boxX = gb[0]->x();
    h.boxY = gb[0]->y();
    h.boxWidth = gb[0]->width();
    h.boxHeight = gb[0]->height();
    h.spacing = rb[0].empty() ? 0 : rb[0][0]->width();
    // The answers per item are those the boxes were built with, whatever the spin box
    // holds now.
    h.answers = cvr.empty() ? 0 : cvr[0];
    for (size_t k = 0; k < gb.size(); ++k) {
        TickItem item{gb[k]->title(), {}};
        // Both limits are checked so that a count in cvr larger than the controls at hand cannot
        // run past the end of rb[k].
        for (int j = 0; j < cvr[k] && j < int(rb[k].size()); ++j) {
            const QAbstractButton *a = rb[k][size_t(j)];
            item.answers.push_back({a->text(), a->isChecked()});
        }
        quiz.items.push_back(std::move(item));
    }
    return quiz;
}

void TickCreator::Button3Click()
{
    // Taken before the dialog opens, so a quiz without boxes is refused before the user is asked
    // for a name.
    const TickQuiz quiz = quizFromBoxes();
    FileDialogRequest req;
    req.kind = FileDialogKind::Save;
    req.title = Button3->text();
    req.directory = QDir::currentPath();
    req.filter = tickKind(m_kind).saveFilter;
    const TickKindInfo &k = tickKind(m_kind);
    const QString name = askSaveFileName(this, req, k.ext, [&k](const QString &answer) {
        return kit::withExtension(answer, k.saveTest, k.ext);
    });
    if (name.isEmpty()) {
        showMessage(this, QStringLiteral("Salvare anulată: testul nu a fost scris."));
        return;
    }
    saveTick(quiz, m_kind, name);
}

void TickCreator::Button8Click()
{
    kit::saveBack(
        this, Edit1, QStringLiteral("Testul nu are o resursă în care să fie salvat; folosiți Save As."),
        [this](const QString &path) { saveTick(quizFromBoxes(), m_kind, path); },
        QStringLiteral("Resursa a fost actualizată"));
}

void TickCreator::Button6Click()
{
    kit::openGuide(this, QString::fromLatin1(kGuides[int(m_kind)]));
}

void TickCreator::Button2Click()
{
    // Of ExIntrusHelpFile.docx, .doc, .rtf and .pdf the last one that exists is opened.
    for (const char *ext : {".pdf", ".rtf", ".doc", ".docx"})
        if (kit::openHelpFile(this, QStringLiteral("ExIntrusHelpFile") + QLatin1String(ext)))
            return;
    showMessage(this, QStringLiteral("Fișier inexistent!!\rAcesst fișier trebuie să fie stocat în mapa "
                                     "\\ZiDurerivi\\HelpFles\\ cu numele: ExIntrusHelpFile de tpul "
                                     "*.doc,*.docx,*.rtf sau *.pdf\rExemplu: ExIntrusHelpFile.pdf"));
}

// The three window classes pass their kind to TickCreator and set an object name; the behaviour
// itself is in the base class.
TFTestExIntrusCreator::TFTestExIntrusCreator(QWidget *parent) : TickCreator(TickKind::OddOneOut, parent)
{
    setObjectName(QStringLiteral("TFTestExIntrusCreator"));
}
TFTestBifeaza1RC_Creator::TFTestBifeaza1RC_Creator(QWidget *parent) : TickCreator(TickKind::TickOne, parent)
{
    setObjectName(QStringLiteral("TFTestBifeaza1RC_Creator"));
}
TFTestBifeazaRaspunsuriC_Creator::TFTestBifeazaRaspunsuriC_Creator(QWidget *parent)
    : TickCreator(TickKind::TickAll, parent)
{
    setObjectName(QStringLiteral("TFTestBifeazaRaspunsuriC_Creator"));
}
