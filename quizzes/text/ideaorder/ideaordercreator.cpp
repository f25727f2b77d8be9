/*
 * Builds the window in which an idea-order quiz is written: a statement editor over one tab per
 * idea, with the spin box giving the number of ideas. Both ways of loading set ffile and then meet
 * in loadFile, which reads through m_work into the editors. Saving goes the other way:
 * buildDocument tidies the editors where they stand, and buildQuiz writes the quiz from copies of
 * them. The spin box, not the tabs on show, decides how many ideas are written.
 */
#include "ideaordercreator.h"

#include "ideaorderformat.h"
#include "shared/core/launcher.h"
#include "shared/core/paths.h"
#include "shared/kit/quizkit.h"
#include "shared/kit/windowkit.h"
#include "shared/richedit/richeditor.h"
#include "shared/ui/dialogs.h"
#include "shared/ui/messages.h"
#include "shared/ui/screen.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>

// A QPointer becomes null by itself when the window is destroyed, so test it before use.
QPointer<TFTestOID_CreatorFMX> FTestOID_CreatorFMX;

using namespace zant;

namespace {
const QString kFilter = QStringLiteral("Fișiere OID(*.oidx)|*.OIDX");

// j counts from 0 and the text from 1: j = 0 writes "Redactare  Ideie 1;" on two lines. withBreaks
// adds six line breaks after them.
void writeIdeaTemplate(RichEditor *e, int j, bool withBreaks)
{
    e->Clear();
    const QString line = QStringLiteral("Redactare  Ideie %1;").arg(j + 1);
    e->AddText(line);
    e->AddLineBreak();
    e->AddText(line);
    if (withBreaks)
        for (int i = 0; i < 6; ++i)
            e->AddLineBreak();
}
} // namespace

TFTestOID_CreatorFMX::TFTestOID_CreatorFMX(QWidget *parent)
    : ItemTabsCreator(parent)
{
    setObjectName(QStringLiteral("FTestOID_CreatorFMX"));
    setWindowTitle(QStringLiteral("OrdonareIdei: TestCreator"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    resize(991, 480);

    ToolBar1 = new QWidget(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    Button2 = textquiz::makeButton(ToolBar1, "Button2", QStringLiteral("ÎncărcareTest"));
    Button1 = textquiz::makeButton(ToolBar1, "Button1", QStringLiteral("Test Nou"));
    Label1 = new QLabel(QStringLiteral("Nr.Idei"), ToolBar1);
    Label1->setObjectName(QStringLiteral("Label1"));
    SpinBox1 = new QSpinBox(ToolBar1);
    SpinBox1->setObjectName(QStringLiteral("SpinBox1"));
    // The upper limit must stay a single digit, because the file stores the count as one character
    // and is read back that way.
    SpinBox1->setRange(1, ideaorder::kMaxIdeas);
    SpinBox1->setValue(5);
    Button4 = textquiz::makeButton(ToolBar1, "Button4", QStringLiteral("OK"));
    Button3 = textquiz::makeButton(ToolBar1, "Button3", QStringLiteral("Save As"));
    Button5 = textquiz::makeButton(ToolBar1, "Button5", QStringLiteral("Help"));
    Button6 = textquiz::makeButton(ToolBar1, "Button6", QStringLiteral("Save ZANT"));

    // These two calls come before the layout below: they create Panel2, RichEditor1 and Splitter1,
    // which it fills, and ftbar, which the idea tabs are given.
    buildToolPanel();
    buildStatementPanel();
    auto *p2 = new QHBoxLayout(Panel2);
    p2->setContentsMargins(0, 0, 0, 0);
    RichEditor1->setFixedWidth(600);
    p2->addWidget(RichEditor1);
    p2->addStretch(1);
    TbControl = new QTabWidget;
    TbControl->setObjectName(QStringLiteral("TbControl"));
    Splitter1->addWidget(Panel2);
    Splitter1->addWidget(TbControl);
    Splitter1->setSizes({105, 300});
    Splitter1->setStretchFactor(1, 1);

    RichEditor1->Clear();
    RichEditor1->AddText(QStringLiteral("Enunț test Ordonare Idei"));
    for (int i = 0; i < 6; ++i)
        RichEditor1->AddLineBreak();
    // Ten tabs cover each count the spin box can give (1 to 9), so the loops that run up to its
    // value always find an editor.
    m_items = std::make_unique<textquiz::ItemTabs>(TbControl, 10, QStringLiteral(" Ideia "), ftbar);
    for (int j = 0; j < 10; ++j)
        writeIdeaTemplate(m_items->editor(j), j, true);

    connect(Button2, &QPushButton::clicked, this, &TFTestOID_CreatorFMX::Button2Click);
    connect(Button1, &QPushButton::clicked, this, &TFTestOID_CreatorFMX::Button1Click);
    connect(Button4, &QPushButton::clicked, this, &TFTestOID_CreatorFMX::Button4Click);
    connect(Button3, &QPushButton::clicked, this, &TFTestOID_CreatorFMX::Button3Click);
    connect(Button5, &QPushButton::clicked, this, &TFTestOID_CreatorFMX::Button5Click);
    connect(Button6, &QPushButton::clicked, this, &TFTestOID_CreatorFMX::Button6Click);
}

void TFTestOID_CreatorFMX::resizeEvent(QResizeEvent *)
{
    // The window's area, or its scrolled content on a screen too small for it.
    const QSize area = zant::layoutArea(this);
    int x = 4;
    int h = 27;
    // The height is settled first, from the tallest button, so that the whole row can share it in
    // the next loop.
    for (QWidget *w : {static_cast<QWidget *>(Button2), static_cast<QWidget *>(Button1), static_cast<QWidget *>(Button4)})
        h = qMax(h, w->sizeHint().height());
    for (QWidget *w : {static_cast<QWidget *>(Button2), static_cast<QWidget *>(Button1), static_cast<QWidget *>(Label1),
                       static_cast<QWidget *>(SpinBox1), static_cast<QWidget *>(Button4), static_cast<QWidget *>(Button3),
                       static_cast<QWidget *>(Button5), static_cast<QWidget *>(Button6)}) {
        const int w2 = qMax(w == Label1 ? 20 : 56, w->sizeHint().width() + 8);
        w->setGeometry(x, 3, w2, h);
        x += w2 + 6;
    }
    ToolBar1->setGeometry(0, 0, area.width(), h + 6);
    const int p1h = qMax(40, ftbar->sizeHint().height() + 6);
    Panel1->setGeometry(0, h + 6, area.width(), p1h);
    // The pictures are squares set one panel height apart: with p1h = 40 they are 32 wide at x = 4
    // and x = 40, and the toolbar starts at x = 80.
    Image1->setGeometry(4, 4, p1h - 8, p1h - 8);
    Image2->setGeometry(p1h, 4, p1h - 8, p1h - 8);
    ftbar->setGeometry(2 * p1h, 2, qMax(260, ftbar->sizeHint().width()), p1h - 4);
    const int top = h + 6 + p1h;
    Splitter1->setGeometry(0, top, area.width(), area.height() - top);
}

void TFTestOID_CreatorFMX::Button4Click()
{
    showChosenCount();
}

// Rewrites the hidden tabs too, so raising the count later shows fresh templates. ffile,
// m_saveName and the path box keep their values.
void TFTestOID_CreatorFMX::Button1Click()
{
    const int n = SpinBox1->value();
    RichEditor1->Clear();
    RichEditor1->AddText(QStringLiteral("Enunț test Ordonare Idei"));
    for (int j = 0; j < m_items->size(); ++j)
        writeIdeaTemplate(m_items->editor(j), j, false);
    m_items->showFirst(n);
}

void TFTestOID_CreatorFMX::loadFile()
{
    // Read and check the whole file first: a file that cannot be read, or is not an
    // idea-order quiz, leaves the editors as they were.
    const int count = textquiz::loadChecked(m_work, ffile, ideaorder::damagedFileMessage(), ideaorder::readCount);
    SpinBox1->setValue(count); // kept within 1..9 by the spin box
    RichEditor1->Clear();
    ideaorder::readPart(m_work, 0, RichEditor1->doc());
    // Leaves empty lines to type on after the statement. They do not pile up over repeated saves,
    // since tidyParts trims trailing elements without text.
    RichEditor1->AddLineBreak();
    RichEditor1->AddLineBreak();
    // Read back from the spin box, which may have changed the count: a file that says 0 gives n =
    // 1, and the missing part 1 then empties the first editor.
    const int n = SpinBox1->value();
    for (int k = 1; k <= m_items->size(); ++k)
        if (k <= n)
            ideaorder::readPart(m_work, k, m_items->editor(k - 1)->doc());
    m_items->showFirst(n);
}

void TFTestOID_CreatorFMX::pathBoxDoubleClicked(QObject *)
{
    guarded(this, [&] {
        // Set before loading, so "Save As" offers this name even if the load fails. Loading
        // through the dialog leaves m_saveName as it is.
        m_saveName = Edit1->text();
        ffile = Edit1->text();
        loadFile();
    });
}

void TFTestOID_CreatorFMX::Button2Click()
{
    guarded(this, [&] {
        const QString path = askQuizFile(QStringLiteral("ÎncărcareTest"), kFilter);
        if (path.isEmpty())
            return;
        ffile = path;
        loadFile();
    });
}

void TFTestOID_CreatorFMX::buildDocument()
{
    // The editors are tidied where they stand, as the file holds them.
    std::vector<RichQuizDocument *> ideas;
    // These are the editors' own documents, so the tidying shows in the window. Ideas past the
    // count are left alone.
    for (int i = 0; i < SpinBox1->value(); ++i)
        ideas.push_back(&m_items->editor(i)->doc());
    ideaorder::tidyParts(RichEditor1->doc(), ideas);
    TextQuizCreator::buildDocument();
}

void TFTestOID_CreatorFMX::buildQuiz(RichQuizDocument &doc)
{
    std::vector<RichQuizDocument *> ideas;
    // ideas holds bare pointers into copies, so copies must stay alive until buildOidx returns.
    // buildOidx tidies its input, and working on copies keeps that away from the editors.
    const auto copies = copyItems(ideas);
    ideaorder::buildOidx(doc, *textquiz::workCopy(RichEditor1->constDoc()), ideas);
}

void TFTestOID_CreatorFMX::Button3Click()
{
    // The default AfterAsking applies here: the quiz is built once a path is chosen, so cancelling
    // leaves the editors untidied.
    saveCopy({FileDialogKind::Save, QStringLiteral("Save As"), resolveCase(appPath(QStringLiteral("\\RsZt\\Dorurerod"))),
              m_saveName, kFilter},
             QStringLiteral(".oidx"));
}

void TFTestOID_CreatorFMX::Button6Click()
{
    saveToPathBox(QStringLiteral("Resursa a fost actualizata"));
}

void TFTestOID_CreatorFMX::Button5Click()
{
    guarded(this, [&] { kit::openGuide(this, QStringLiteral("OrdonareIdei_Creator.pdf")); });
}

void TFTestOID_CreatorFMX::Image1Click()
{
    guarded(this, [&] {
        const QString editor = resolveCase(appPath(QStringLiteral("\\DUVuzi\\DUVuzi\\RsZT_E\\ExeS\\Editor.exe")));
        // The start is tried only when the file exists. A missing file and a failed start both end
        // in the same message.
        if (!QFileInfo(editor).isFile() || !launcher().startProgram(editor, {}))
            showMessage(this, QStringLiteral("Editor.exe is missing in the \\DUVuzi\\DUVuzi\\RsZT_E\\ExeS\\ folder"));
    });
}
