/*
 * Edits a word-order quiz as plain lines in one memo, the statement first and a sentence on each
 * line after it. Loading passes the file's bytes through readOcpx into the memo; saving passes the
 * memo's lines through writeOcpx, and both save buttons go through savedForm and writeFile. Two
 * paths are kept apart: fprops remembers the file opened by dialog, while the hidden Edit300 names
 * the file that Button8Click writes. Reset and the example replace the memo's text and touch no
 * file.
 */
#include "wordordercreator.h"

#include "wordorderformat.h"
#include "quizzes/text/common/creatorkit.h"
#include "shared/core/paths.h"
#include "shared/core/textfile.h"
#include "shared/keys/keyhandlers.h"
#include "shared/kit/windowkit.h"
#include "shared/ui/dialogs.h"
#include "shared/ui/messages.h"
#include "shared/ui/screen.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

// Turns null by itself when the window is deleted.
QPointer<TFOrdCuvPropCreator> FOrdCuvPropCreator;

namespace {
const QString kFilter = QStringLiteral("Fișiere RTF(*.ocpx)|*.OCPX");
// Written with backslashes and relative to the program; the dialogs pass it through appPath and
// resolveCase before use.
const QString kFolder = QStringLiteral("\\ZiDurerivi\\Dorurerod");
} // namespace

// Builds the children, fills the memo with the guide lines and wires the buttons. Positions are
// left to resizeEvent.
TFOrdCuvPropCreator::TFOrdCuvPropCreator(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("FOrdCuvPropCreator"));
    setWindowTitle(QStringLiteral("Ordonare Cuvinte: Test Creator  (*.ocpx)"));
    resize(1200, 573);

    ToolBar1 = new QWidget(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    Image2 = new QLabel(QStringLiteral("Ω"), ToolBar1);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setAlignment(Qt::AlignCenter);
    Image2->setFrameShape(QFrame::Box);
    Image2->setToolTip(QStringLiteral("charmap"));
    Button4 = zant::textquiz::makeButton(ToolBar1, "Button4", QStringLiteral("Încărcare Test"));
    Button3 = zant::textquiz::makeButton(ToolBar1, "Button3", QStringLiteral("Save As"));
    Button8 = zant::textquiz::makeButton(ToolBar1, "Button8", QStringLiteral("Save ZANT"));
    Button7 = zant::textquiz::makeButton(ToolBar1, "Button7", QStringLiteral("Help"));
    Button6 = zant::textquiz::makeButton(ToolBar1, "Button6", QStringLiteral("Reset"));
    Button9 = zant::textquiz::makeButton(ToolBar1, "Button9", QStringLiteral("Exemplu: 4 proverbe despre carte."));
    Label1 = new QLabel(QStringLiteral("Label1"), ToolBar1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Memo3 = new QPlainTextEdit(this);
    Memo3->setObjectName(QStringLiteral("Memo3"));
    Edit300 = new QLineEdit(this);
    Edit300->setObjectName(QStringLiteral("Edit300"));
    Edit300->hide();

    setMemoLines(designLines());
    zant::attachMemoKD(Memo3);
    // Mouse presses in a QPlainTextEdit arrive at its viewport, so a filter on Memo3 itself would
    // not see them.
    Memo3->viewport()->installEventFilter(this);

    zant::kit::onDoubleClick(Image2, [this] { zant::kit::openCharacterMap(this); });
    zant::kit::onDoubleClick(Edit300, [this] { pathBoxDoubleClicked(this); });
    connect(Button4, &QPushButton::clicked, this, &TFOrdCuvPropCreator::Button4Click);
    connect(Button3, &QPushButton::clicked, this, &TFOrdCuvPropCreator::Button3Click);
    connect(Button8, &QPushButton::clicked, this, &TFOrdCuvPropCreator::Button8Click);
    connect(Button7, &QPushButton::clicked, this, &TFOrdCuvPropCreator::Button7Click);
    connect(Button6, &QPushButton::clicked, this, &TFOrdCuvPropCreator::Button6Click);
    connect(Button9, &QPushButton::clicked, this, &TFOrdCuvPropCreator::Button9Click);
}

// Lays the bar out in two passes, because the common height must be known before anything is
// placed. If the tallest hint is 40, each control is 40 high, the bar is 52 and the memo starts at
// 52. The memo's height stays 256 whatever the window's size.
void TFOrdCuvPropCreator::resizeEvent(QResizeEvent *)
{
    // The window's area, or its scrolled content on a screen too small for it.
    const QSize area = zant::layoutArea(this);
    // Buttons at least as wide as their captions, so a larger font is not clipped.
    int x = 4;
    int h = 36;
    for (QWidget *w : {static_cast<QWidget *>(Button4), static_cast<QWidget *>(Button3), static_cast<QWidget *>(Button8),
                       static_cast<QWidget *>(Button7), static_cast<QWidget *>(Button6), static_cast<QWidget *>(Button9),
                       static_cast<QWidget *>(Label1)})
        h = qMax(h, w->sizeHint().height());
    Image2->setGeometry(x, 6, h, h);
    x += h + 6;
    for (QWidget *w : {static_cast<QWidget *>(Button4), static_cast<QWidget *>(Button3), static_cast<QWidget *>(Button8),
                       static_cast<QWidget *>(Button7), static_cast<QWidget *>(Button6), static_cast<QWidget *>(Button9),
                       static_cast<QWidget *>(Label1)}) {
        // A hint of 100 gives a width of 108, and the next control starts 114 further right.
        const int width = qMax(70, w->sizeHint().width() + 8);
        w->setGeometry(x, 6, width, h);
        x += width + 6;
    }
    ToolBar1->setGeometry(0, 0, area.width(), h + 12);
    Memo3->setGeometry(0, h + 12, area.width(), 256);
}

// The first text a user sees, which doubles as a guide to what each line means. The limits of 30
// words and 10 sentences are stated here as text; this class does not count either when it saves.
QStringList TFOrdCuvPropCreator::designLines()
{
    return {QStringLiteral("Rândul 1 - Editare Enunț "),
            QStringLiteral("Rândul 2 - Editare Propoziție 1 (max. cuvinte 30)"),
            QStringLiteral("Rândul 3 - Editare Propoziție 2 (max. cuvinte 30)"),
            QStringLiteral(".................................................."),
            QStringLiteral("Numărul maximal de propoziții - 10")};
}

// Starts from designLines, so a change there shows up here too, and adds three lines on typing
// symbols, 8 in all.
QStringList TFOrdCuvPropCreator::resetLines()
{
    QStringList lines = designLines();
    // Differs from the design line by having no trailing space. The index relies on designLines
    // returning at least one line.
    lines[0] = QStringLiteral("Rândul 1 - Editare Enunț");
    lines << QStringLiteral("Pentru editarea simbolurilor superscript,utilizați tasta: Ctrl + caracterele: "
                            "1,2,3..0, -,+, {,}, x, .  (exemplu 2¹²³⁴⁵⁶⁷⁸⁹⁰⁻⁺⁽⁾)")
          << QStringLiteral("Pentru editarea simbolurilor subscript, utilizați tasta: Ait+ caracterele: "
                            "1,2,3..0, -,+ Exemplu indicile  (H₂O) ₁₂₃₄₅₆₇₈₉₀₋₊.")
          << QStringLiteral("Pentru tastarea simbolurilor ×, · (înmulțire) în expresiile matematice  "
                            "tastați Ctrl+x, Ctrl+.");
    return lines;
}

// A statement and four sentences, matching the number in Button9's caption.
QStringList TFOrdCuvPropCreator::exampleLines()
{
    return {QStringLiteral("Proverbe despre carte "), QStringLiteral("Cine ştie carte are patru ochi"),
            QStringLiteral("Banii nu aduc învățătură, dar învățătura aduce bani"),
            QStringLiteral("Cine are carte, ajunge departe"),
            QStringLiteral("Omul care știe carte, de toate are parte")};
}

// An empty memo gives an empty list, where split alone would give one empty line. Other blank
// lines survive: "a" followed by a line break yields "a" and an empty line.
QStringList TFOrdCuvPropCreator::memoLines() const
{
    const QString text = Memo3->toPlainText();
    if (text.isEmpty())
        return {};
    return text.split(QLatin1Char('\n'));
}

// The reverse of memoLines: an empty list empties the memo. setPlainText also discards the undo
// history, so the replaced text cannot be brought back with undo.
void TFOrdCuvPropCreator::setMemoLines(const QStringList &lines)
{
    Memo3->setPlainText(lines.join(QLatin1Char('\n')));
}

void TFOrdCuvPropCreator::loadFile(const QString &path)
{
    // Read first: a file that cannot be read leaves the memo as it was.
    const QByteArray bytes = zant::readWhole(zant::resolveCase(path));
    // readOcpx finishes before the memo is set, so a failure while parsing keeps the old text as
    // well.
    setMemoLines(zant::wordorder::readOcpx(bytes));
}

// Takes the memo as it stands, unsaved edits included. The form has a single entry, and writeFile
// must fetch it under the same key. The result holds a value in every case, so writeFile
// dereferences it without a test.
std::optional<zant::kit::QuizCreator::SavedForm> TFOrdCuvPropCreator::savedForm()
{
    return SavedForm{{QString(), zant::wordorder::writeOcpx(memoLines())}};
}

// Takes the bytes from savedForm, so a file on disk and the saved form cannot differ in format.
void TFOrdCuvPropCreator::writeFile(const QString &path)
{
    zant::saveWhole(path, savedForm()->value(QString()));
}

// Loads the path held in Edit300; the argument is ignored, and fprops stays as it was.
void TFOrdCuvPropCreator::pathBoxDoubleClicked(QObject *)
{
    zant::guarded(this, [&] { loadFile(Edit300->text()); });
}

void TFOrdCuvPropCreator::Button4Click()
{
    zant::guarded(this, [&] {
        const QString path = zant::askOpenFileName(
            this, {zant::FileDialogKind::Open, QStringLiteral("Încărcare Test"), zant::resolveCase(zant::appPath(kFolder)), QString(), kFilter});
        if (path.isEmpty())
            return;
        loadFile(path);
        // Set after loadFile returns, so a failed load keeps the path of the file still shown.
        fprops = path;
    });
}

// Writes a copy under the chosen name. Neither fprops nor Edit300 takes over that name, so a later
// Save ZANT still goes to the path in Edit300.
void TFOrdCuvPropCreator::Button3Click()
{
    zant::guarded(this, [&] {
        const QString path = zant::askSaveFileName(
            this, {zant::FileDialogKind::Save, QStringLiteral("Save As"), zant::resolveCase(zant::appPath(kFolder)), QString(), kFilter},
            QStringLiteral(".ocpx"));
        if (path.isEmpty())
            return;
        writeFile(path);
    });
}

// The order matters: if writing throws, the message and close() are skipped, and the window stays
// open with the text still in it.
void TFOrdCuvPropCreator::Button8Click()
{
    zant::guarded(this, [&] {
        writeFile(Edit300->text());
        zant::showMessage(this, QStringLiteral("Resursa a fost actualizată"));
        close();
    });
}

void TFOrdCuvPropCreator::Button7Click()
{
    zant::guarded(this, [&] { zant::kit::openGuide(this, QStringLiteral("OCP_Creator.pdf")); });
}

// Replaces the memo at once, without asking about unsaved text; the same holds for Button9Click.
void TFOrdCuvPropCreator::Button6Click()
{
    setMemoLines(resetLines());
}

void TFOrdCuvPropCreator::Button9Click()
{
    setMemoLines(exampleLines());
}

// A press in the memo changes the label's text. The event still goes on to the base class, so the
// click places the cursor as usual.
bool TFOrdCuvPropCreator::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Memo3->viewport() && event->type() == QEvent::MouseButtonPress)
        Label1->setText(QStringLiteral("KeyChar"));
    return QWidget::eventFilter(watched, event);
}
