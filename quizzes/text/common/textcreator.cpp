/*
 * Carries the saving and the shared panels of the text quiz creators. Each save first has
 * buildQuiz write the form into m_work and then writes m_work to a file, either one the user picks
 * or the one named in the hidden path box Edit1. savedForm runs the same build on a copy, so
 * asking for the form's state leaves m_work alone. ItemTabsCreator adds the tool panel, the
 * statement panel and the item tabs, whose shown count follows SpinBox1.
 */
#include "textcreator.h"

#include "creatorkit.h"
#include "shared/kit/quizkit.h"
#include "shared/kit/windowkit.h"
#include "shared/richedit/redkd.h"
#include "shared/richedit/richeditor.h"
#include "shared/richedit/richfragments.h"
#include "shared/ui/dialogs.h"
#include "shared/ui/messages.h"

#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QSplitter>

#include <exception>

namespace zant::textquiz {

TextQuizCreator::TextQuizCreator(QWidget *parent)
    : QWidget(parent)
{
}

void TextQuizCreator::buildDocument()
{
    buildQuiz(m_work);
}

std::optional<kit::QuizCreator::SavedForm> TextQuizCreator::savedForm()
{
    // Built into a copy of the work document, so that what the content does not set
    // (its colour, its tab positions) is what a save would keep.
    const auto doc = workCopy(m_work);
    try {
        buildQuiz(*doc);
    } catch (const std::exception &) {
        // Written out as far as the building went.
    }
    return SavedForm{{QString(), doc->SaveToBytes()}};
}

// Creates Edit1, so it has to run before saveToPathBox, which takes the target path from it.
void TextQuizCreator::setUpStatement(RichEditor *statement, kit::FormatToolBar *toolbar)
{
    QFont f = statement->font();
    f.setPixelSize(14);
    statement->setFont(f);
    Edit1 = new QLineEdit(statement);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->hide();
    kit::onDoubleClick(Edit1, [this] { pathBoxDoubleClicked(Edit1); });
    attachRedKD(statement);
    attachPasteHandler(statement);
    toolbar->attach(statement);
}

QString TextQuizCreator::askQuizFile(const QString &title, const QString &filter)
{
    return askOpenFileName(this, {FileDialogKind::Open, title, ApInDir, QString(), filter});
}

void TextQuizCreator::saveCopy(const FileDialogRequest &request, const QString &extension, BuildWhen when)
{
    guarded(this, [&] {
        // Building first means that a form which cannot be built is reported before any dialog
        // opens, but m_work is changed even if the user cancels. Building after asking leaves
        // m_work untouched on a cancel.
        if (when == BuildWhen::BeforeAsking)
            buildDocument();
        const QString path = askSaveFileName(this, request, extension);
        if (path.isEmpty())
            return;
        if (when == BuildWhen::AfterAsking)
            buildDocument();
        m_work.SaveToFile(path);
    });
}

void TextQuizCreator::saveToPathBox(const QString &message)
{
    guarded(this, [&] {
        // If the build throws, saveBack is not reached: nothing is written and the window stays
        // open.
        buildDocument();
        saveBack(this, m_work, Edit1->text(), message);
    });
}

ItemTabsCreator::ItemTabsCreator(QWidget *parent)
    : TextQuizCreator(parent)
{
}

ItemTabsCreator::~ItemTabsCreator() = default;

// Must run before buildStatementPanel, which attaches the statement to the ftbar created here.
void ItemTabsCreator::buildToolPanel()
{
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Image1 = makePicture(Panel1, "Image1", QStringLiteral("√x"));
    Image2 = makePicture(Panel1, "Image2", QStringLiteral("Ω"));
    ftbar = new kit::FormatToolBar(Panel1);
    onClick(Image1, [this] { Image1Click(); });
    onClick(Image2, [this] { Image2Click(); });
}

void ItemTabsCreator::buildStatementPanel()
{
    Splitter1 = new QSplitter(Qt::Vertical, this);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    Panel2 = new QWidget;
    Panel2->setObjectName(QStringLiteral("Panel2"));
    RichEditor1 = new RichEditor(Panel2);
    RichEditor1->setObjectName(QStringLiteral("RichEditor1"));
    setUpStatement(RichEditor1, ftbar);
    ftbar->bindOnDoubleClick(RichEditor1);
}

void ItemTabsCreator::showChosenCount()
{
    m_items->showFirst(SpinBox1->value());
}

// The returned vector owns the copies and items only points at them, so the caller must keep the
// result alive while it uses items. The pointers stay valid as the vector grows, because the
// documents themselves do not move. Pointers are appended to what items already holds. The count
// is limited by the slots: 12 in the spin box with 10 tabs gives 10 copies.
std::vector<std::unique_ptr<RichQuizDocument>> ItemTabsCreator::copyItems(std::vector<RichQuizDocument *> &items) const
{
    std::vector<std::unique_ptr<RichQuizDocument>> copies;
    for (int i = 0; i < SpinBox1->value() && i < m_items->size(); ++i) {
        copies.push_back(workCopy(m_items->editor(i)->constDoc()));
        items.push_back(copies.back().get());
    }
    return copies;
}

void ItemTabsCreator::Image2Click()
{
    guarded(this, [&] { kit::openCharacterMap(this); });
}

} // namespace zant::textquiz
