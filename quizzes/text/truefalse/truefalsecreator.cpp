#include "truefalsecreator.h"

#include "truefalseformat.h"
#include "shared/kit/quizkit.h"
#include "shared/kit/windowkit.h"
#include "shared/richedit/richeditor.h"
#include "shared/ui/dialogs.h"
#include "shared/ui/messages.h"
#include "shared/ui/screen.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

QPointer<TFTestAsFCreator> FTestAsFCreator;

using namespace zant;
using zant::truefalse::Reader;

namespace {
const QString kLoadFilter = QStringLiteral("Fișiere ASFX(*.asfx)|*.ASFX");
const QString kSaveFilter = QStringLiteral("Fișiere AVC(*.asfx)|*.ASFX");

void writeLines(RichEditor *e, const QStringList &lines, bool breakAfterLast)
{
    e->Clear();
    for (int i = 0; i < lines.size(); ++i) {
        e->AddText(lines.at(i));
        if (breakAfterLast || i + 1 < lines.size())
            e->AddLineBreak();
    }
}
} // namespace

TFTestAsFCreator::TFTestAsFCreator(QWidget *parent)
    : ItemTabsCreator(parent)
{
    setObjectName(QStringLiteral("FTestAsFCreator"));
    setWindowTitle(QStringLiteral("True or False Quiz Maker"));
    resize(1021, 480);

    buildToolPanel();
    Button2 = textquiz::makeButton(Panel1, "Button2", QStringLiteral("New Quiz"));
    Button3 = textquiz::makeButton(Panel1, "Button3", QStringLiteral("Load Quiz"));
    Button4 = textquiz::makeButton(Panel1, "Button4", QStringLiteral("Save  As"));
    Button6 = textquiz::makeButton(Panel1, "Button6", QStringLiteral("Save ZANT"));
    Help = textquiz::makeButton(Panel1, "Help", QStringLiteral("Help"));
    Button5 = textquiz::makeButton(Panel1, "Button5", QStringLiteral("Resetare"));
    Button5->hide();

    buildStatementPanel();
    auto *p2 = new QVBoxLayout(Panel2);
    p2->setContentsMargins(4, 2, 4, 2);
    Label1 = new QLabel(QStringLiteral("Activity Title"), Panel2);
    Label1->setObjectName(QStringLiteral("Label1"));
    p2->addWidget(Label1);
    p2->addWidget(RichEditor1, 1);

    auto *lower = new QWidget;
    auto *lowerLayout = new QVBoxLayout(lower);
    lowerLayout->setContentsMargins(0, 0, 0, 0);
    Panel3 = new QWidget(lower);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    Panel3->setFixedHeight(43);
    Label2 = new QLabel(QStringLiteral("Nr. Itemi"), Panel3);
    Label2->setObjectName(QStringLiteral("Label2"));
    SpinBox1 = new QSpinBox(Panel3);
    SpinBox1->setObjectName(QStringLiteral("SpinBox1"));
    SpinBox1->setRange(1, truefalse::kMaxItems);
    SpinBox1->setValue(1);
    Button1 = textquiz::makeButton(Panel3, "Button1", QStringLiteral("OK"));
    TabControl1 = new QTabWidget(lower);
    TabControl1->setObjectName(QStringLiteral("TabControl1"));
    lowerLayout->addWidget(Panel3);
    lowerLayout->addWidget(TabControl1, 1);
    Splitter1->addWidget(Panel2);
    Splitter1->addWidget(lower);
    Splitter1->setSizes({105, 300});
    Splitter1->setStretchFactor(1, 1);

    // Set-up: the statement's instructions and the ten item slots.
    writeLines(RichEditor1,
               {QStringLiteral("1.In fereastra curentă, redactați Enunțul Testului;"),
                QStringLiteral("2.Selectați numărul de itemi (max 9) și apăsaați butonul OK"),
                QStringLiteral("3.Completați itemii;   4.Bifați răspunsurile corecte;   5.Salvați testul"),
                QStringLiteral("!!! Pentru formatarea enunțului și a itemilor, realizați DClick în fereastra editorului")},
               true);
    m_items = std::make_unique<textquiz::ItemTabs>(TabControl1, 10, QStringLiteral(" Item "), ftbar,
                                                   QStringLiteral("Se bifează dacă afirmația este corectă"));
    for (int k = 0; k < 10; ++k)
        m_items->editor(k)->AddText(QStringLiteral("Redactare  item %1; ").arg(k + 1));

    connect(Button1, &QPushButton::clicked, this, &TFTestAsFCreator::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TFTestAsFCreator::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TFTestAsFCreator::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TFTestAsFCreator::Button4Click);
    connect(Button6, &QPushButton::clicked, this, &TFTestAsFCreator::Button6Click);
    connect(Help, &QPushButton::clicked, this, &TFTestAsFCreator::HelpClick);
    connect(Button5, &QPushButton::clicked, this, &TFTestAsFCreator::Button5Click);
}

void TFTestAsFCreator::resizeEvent(QResizeEvent *)
{
    // The window's area, or its scrolled content on a screen too small for it.
    const QSize area = zant::layoutArea(this);
    int x = 4;
    int h = 30;
    for (QPushButton *b : {Button2, Button3, Button4, Button6, Help})
        h = qMax(h, b->sizeHint().height());
    Image1->setGeometry(x, 4, h, h);
    x += h + 4;
    Image2->setGeometry(x, 4, h, h);
    x += h + 8;
    for (QPushButton *b : {Button2, Button3, Button4, Button6, Help}) {
        const int w = qMax(80, b->sizeHint().width() + 8);
        b->setGeometry(x, 4, w, h);
        x += w + 6;
    }
    const int lw = Label2->sizeHint().width() + 4;
    Label2->setGeometry(8, 8, lw, 27);
    SpinBox1->setGeometry(12 + lw, 6, qMax(60, SpinBox1->sizeHint().width()), 31);
    Button1->setGeometry(SpinBox1->geometry().right() + 8, 6, qMax(60, Button1->sizeHint().width() + 8), 31);
    ftbar->setGeometry(4, h + 8, qMax(260, ftbar->sizeHint().width()), qMax(28, ftbar->sizeHint().height()));
    const int top = qMax(73, ftbar->geometry().bottom() + 4);
    Panel1->setGeometry(0, 0, area.width(), top);
    Splitter1->setGeometry(0, top, area.width(), area.height() - top);
}

void TFTestAsFCreator::Button1Click()
{
    showChosenCount();
}

void TFTestAsFCreator::Button2Click()
{
    writeLines(RichEditor1,
               {QStringLiteral("1.In fereastra curentă redactare Enunțul Testului;"),
                QStringLiteral("2.Selectați numărul de itemi și apăsaați butonul OK"),
                QStringLiteral("3.Completați itemii;   4.Bifați răspunsurile corecte;   5.Salvați testul")},
               false);
    for (int k = 0; k < m_items->size(); ++k) {
        m_items->editor(k)->Clear();
        m_items->editor(k)->AddText(QStringLiteral("Redactare  itemms %1;").arg(k + 1));
    }
}

void TFTestAsFCreator::loadFile(const QString &path)
{
    // Read and check the whole file first: a file that cannot be read, or is not a
    // true-or-false quiz, leaves the editors as they were.
    textquiz::loadChecked(m_work, path, truefalse::damagedFileMessage(), truefalse::readCount);
    Button5Click();
}

void TFTestAsFCreator::Button5Click()
{
    guarded(this, [&] {
        const int n = truefalse::readCount(m_work);
        RichEditor1->Clear();
        truefalse::readStatement(m_work, RichEditor1->doc(), Reader::Creator);
        SpinBox1->setValue(n);
        for (int k = 0; k < m_items->size(); ++k) {
            if (k < n) {
                m_items->editor(k)->Clear();
                truefalse::readItem(m_work, k, m_items->editor(k)->doc(), Reader::Creator);
                m_items->slot(k).check->setChecked(truefalse::readFlag(m_work, k, RichEditorTemp));
            }
        }
        m_items->showFirst(qMin(n, m_items->size()));
    });
}

void TFTestAsFCreator::pathBoxDoubleClicked(QObject *)
{
    guarded(this, [&] {
        m_saveName = Edit1->text();
        loadFile(Edit1->text());
    });
}

void TFTestAsFCreator::Button3Click()
{
    guarded(this, [&] {
        const QString path = askQuizFile(QStringLiteral("Load Quiz"), kLoadFilter);
        if (path.isEmpty())
            return;
        loadFile(path);
    });
}

void TFTestAsFCreator::buildQuiz(RichQuizDocument &doc)
{
    std::vector<RichQuizDocument *> items;
    const auto copies = copyItems(items);
    std::vector<bool> flags;
    for (int i = 0; i < int(items.size()); ++i)
        flags.push_back(m_items->slot(i).check->isChecked());
    truefalse::buildAsfx(doc, *textquiz::workCopy(RichEditor1->constDoc()), items, flags);
}

void TFTestAsFCreator::Button4Click()
{
    const QString name = m_saveName.isEmpty() ? QStringLiteral(" ") : m_saveName;
    saveCopy({FileDialogKind::Save, QStringLiteral("Save  As"), QDir::currentPath(), name, kSaveFilter},
             QStringLiteral(".asfx"));
}

void TFTestAsFCreator::Button6Click()
{
    saveToPathBox(QStringLiteral("Resursa a fost actualizată"));
}

void TFTestAsFCreator::HelpClick()
{
    guarded(this, [&] { kit::openGuide(this, QStringLiteral("TestAdevaratFals_Creator.pdf")); });
}

void TFTestAsFCreator::Image1Click()
{
    guarded(this, [&] { kit::openFormulaEditor(this, fmathEd); });
}
