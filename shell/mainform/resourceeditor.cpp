/*
 * Lets the user add, change and delete the resources of the shown spread, both icons on the page
 * and entries in its margin. On-page work changes the lines of ListBox3 in memory, and writeResPM
 * stores them in ResPM.txt; margin work goes to the teacher's or the student's list and is written
 * at once. A new icon is made by Button21Click, dragged through PtgMD, ptgMM and ptgMU, tied to a
 * file or link by Button10Click and saved by Button23Click. That order counts, because
 * Button10Click uses an icon only after it has been released once.
 */
#include "resourceeditor.h"

#include "tmainform.h"

#include "shell/resources/opener.h"
#include "shell/resources/resourceedit.h"
#include "shell/resources/resourcelists.h"
#include "shell/resources/spreadresources.h"
#include "shell/viewer/pdfview.h"
#include "shell/viewer/textbookviewer.h"

#include "shared/core/appcontext.h"
#include "shared/core/folders.h"
#include "shared/core/paths.h"
#include "shared/fileutil/fileutil.h"
#include "shared/kit/kindregistry.h"
#include "shared/ui/dialogs.h"
#include "shared/ui/messages.h"
#include "shared/ui/named.h"
#include "shared/ui/screen.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QVBoxLayout>

using zant::named;

namespace zant::shell {

namespace {
const QString kTypePrompt = QStringLiteral("Selectare tip resursă");
const QString kSelectType = QStringLiteral("Select Resource Type");
const QString kNoIcon = QStringLiteral("Modificati pozitia pictogramei (?) !!!! ");
const QString kNeedLink = QStringLiteral("Introduceți un link HTML valid!");
const QString kListNotLoaded =
    QStringLiteral("Lista ResPM.txt nu a putut fi citită; lista și fișierele resurselor rămân neschimbate.");

// The rule is bound to the object name, so the border and background of one panel do not spread to
// the labels and buttons inside it.
QFrame *panel(const char *name, QWidget *parent, const QString &style)
{
    auto *f = named<QFrame>(QLatin1String(name), parent);
    f->setFrameShape(QFrame::StyledPanel);
    f->setAutoFillBackground(true);
    f->setStyleSheet(QStringLiteral("QFrame#%1 { %2 }").arg(QLatin1String(name), style));
    return f;
}

QPushButton *button(const char *name, const QString &caption, QWidget *parent)
{
    return named<QPushButton>(QLatin1String(name), caption, parent);
}

// Expects an empty box: the separator's row is looked up by its index in the type list, which
// matches the row in the box only when filling starts at 0. Without a separator the index is -1,
// no item is found and no row is disabled.
void fillTypes(QComboBox *box, bool margin)
{
    for (const QString &t : resourceTypes(margin))
        box->addItem(t);
    // The separator line is shown but cannot be chosen.
    if (auto *m = qobject_cast<QStandardItemModel *>(box->model()))
        if (QStandardItem *it = m->item(resourceTypes(margin).indexOf(kTypeSeparator)))
            it->setFlags(it->flags() & ~(Qt::ItemIsSelectable | Qt::ItemIsEnabled));
}
} // namespace

QStringList listLines(const QListWidget *list)
{
    QStringList lines;
    for (int i = 0; list && i < list->count(); ++i)
        lines << list->item(i)->text();
    return lines;
}

void setListLines(QListWidget *list, const QStringList &lines)
{
    list->clear();
    list->addItems(lines);
}

// The main window's Viewer and Resources must exist already, since both are used here.
// connectHandlers comes after the panels because it connects their widgets, and because filling a
// type box selects its first row, which would otherwise count as a choice by the user.
ResourceEditor::ResourceEditor(TMainForm *form, QMenu *menu) : QObject(form), m_form(form)
{
    setObjectName(QStringLiteral("ResourceEditor"));
    QWidget *area = form->Viewer->viewArea();
    buildMenu(menu);
    buildPageEditor(area);
    buildBanners(area);
    buildMarginPanels(area);
    Edit7 = named<QLineEdit>("Edit7", form);
    aEdit7 = named<QLineEdit>("aEdit7", form);
    Memo1 = named<QPlainTextEdit>("Memo1", form);
    // These only record text: Edit7 the line of the last released icon, aEdit7 the line of the one
    // under the pointer, Memo1 the folder listing made by tidy.
    for (QWidget *w : {static_cast<QWidget *>(Edit7), static_cast<QWidget *>(aEdit7), static_cast<QWidget *>(Memo1)}) {
        w->move(-2000, 0);
        w->hide();
    }
    connectHandlers();
    form->installEventFilter(this);
    placePanel4();
}

bool ResourceEditor::teacher() const { return appContext().role == Role::Teacher; }
// The banners are the mode switches: on-page or margin editing lasts as long as its banner is not
// hidden. isHidden() is asked rather than isVisible(), so a main window that is itself out of
// sight does not end the mode.
bool ResourceEditor::onPageEditing() const { return OnPageEditRes && !OnPageEditRes->isHidden(); }
bool ResourceEditor::marginEditing() const { return OffPageEditRes && !OffPageEditRes->isHidden(); }

void ResourceEditor::buildMenu(QMenu *menu)
{
    Ressources = new QMenu(QStringLiteral("Resources manager"), menu);
    Ressources->setObjectName(QStringLiteral("Ressources"));
    Ressources->menuAction()->setObjectName(QStringLiteral("Ressources"));
    QAction *before = m_form->MenuItem9 ? m_form->MenuItem9->menuAction() : nullptr;
    menu->insertMenu(before, Ressources);

    OnPageMenu = namedMenu(Ressources, QStringLiteral("In page"), "OnPageMenu");
    OnPageEditResMenu = namedAction(OnPageMenu, QStringLiteral("Add"), "OnPageEditResMenu");
    MenuItem16 = namedAction(OnPageMenu, QStringLiteral("Edit"), "MenuItem16");
    MenuItem8 = namedAction(OnPageMenu, QStringLiteral("UPdate"), "MenuItem8");
    ResetOnPageRes = namedMenu(OnPageMenu, QStringLiteral("Reset"), "ResetOnPageRes");
    // The reset sits behind a submenu with a warning; its second entry gets no handler in
    // connectHandlers, so choosing it just closes the menu.
    ResetOnPageRes->addSection(QStringLiteral("Atentie! Toate Resursele se vor nimici"));
    MenuItem5 = namedAction(ResetOnPageRes, QStringLiteral("Yes"), "MenuItem5");
    MenuItem6 = namedAction(ResetOnPageRes, QStringLiteral("No"), "MenuItem6");
    OnPageMenu->addAction(QStringLiteral("Help"));

    OffPageMenu = namedMenu(Ressources, QStringLiteral("Pe câmp"), "OffPageMenu");
    AddMenuItem10 = namedAction(OffPageMenu, QStringLiteral("Add"), "AddMenuItem10");
    EditMenuItem13 = namedAction(OffPageMenu, QStringLiteral("Edit"), "EditMenuItem13");
    ResetMenuItem14 = namedMenu(OffPageMenu, QStringLiteral("Reset"), "ResetMenuItem14");
    ResetMenuItem14->addSection(QStringLiteral("Atentie! Toate Resursele se vor nimici"));
    MenuItem2 = namedAction(ResetMenuItem14, QStringLiteral("Yes"), "MenuItem2");
    MenuItem3 = namedAction(ResetMenuItem14, QStringLiteral("Not"), "MenuItem3");
    OffPageMenu->addAction(QStringLiteral("Help"));

    // A student never edits the on-page resources.
    OnPageMenu->menuAction()->setVisible(teacher());
}

void ResourceEditor::buildPageEditor(QWidget *area)
{
    aPanel12 = panel("aPanel12", area, QStringLiteral("background: #e8f0fa; border: 1px solid #7090b0;"));
    auto *v = new QVBoxLayout(aPanel12);
    // The panel follows the size of its visible children, so it shrinks when Panel11 or Panel16 is
    // hidden, as during a drag.
    v->setSizeConstraint(QLayout::SetFixedSize);
    v->setContentsMargins(6, 6, 6, 6);
    v->setSpacing(4);

    auto *top = new QHBoxLayout;
    Label8 = named<QLabel>("Label8", aPanel12);
    Label8->setMinimumWidth(160);
    Button22 = button("Button22", QStringLiteral("EditareRes"), aPanel12);
    Button15 = button("Button15", QStringLiteral("X"), aPanel12);
    Button15->setFixedWidth(28);
    top->addWidget(Label8, 1);
    top->addWidget(Button22);
    top->addWidget(Button15);
    v->addLayout(top);

    Panel16 = panel("Panel16", aPanel12, QStringLiteral("border: 1px solid #a0b4c8;"));
    auto *h16 = new QHBoxLayout(Panel16);
    h16->setContentsMargins(4, 2, 4, 2);
    RadioButton5 = named<QRadioButton>("RadioButton5", QStringLiteral("Editare Poziție"), Panel16);
    // Works as an on and off switch: Button21Click sets it, ptgMU clears it after a drag, and
    // ptgMM moves an icon only while it is set.
    RadioButton5->setAutoExclusive(false);
    Button18 = button("Button18", QStringLiteral("DeleteRes"), Panel16);
    Button12 = button("Button12", QStringLiteral("Confirmare"), Panel16);
    // Both stay hidden and carry state. Edit5 holds the object name of the icon to delete; the
    // rows of ResName are the names already given out, and its edit text is the current one.
    Edit5 = named<QLineEdit>("Edit5", Panel16);
    ResName = named<QComboBox>("ResName", Panel16);
    ResName->setEditable(true);
    Edit5->hide();
    ResName->hide();
    h16->addWidget(RadioButton5);
    h16->addWidget(Button18);
    h16->addWidget(Button12);
    v->addWidget(Panel16);

    Panel11 = panel("Panel11", aPanel12, QStringLiteral("border: 1px solid #a0b4c8;"));
    auto *v11 = new QVBoxLayout(Panel11);
    v11->setContentsMargins(4, 4, 4, 4);
    v11->setSpacing(4);
    auto *row = new QHBoxLayout;
    Button21 = button("Button21", QStringLiteral("Create Resource"), Panel11);
    Button11 = button("Button11", QStringLiteral("Cancel"), Panel11);
    row->addWidget(Button21);
    row->addWidget(Button11);
    v11->addLayout(row);
    ComboEdit1 = named<QComboBox>("ComboEdit1", Panel11);
    fillTypes(ComboEdit1, false);
    setTypeText(ComboEdit1, QString());
    ComboEdit1->setMinimumWidth(300);
    v11->addWidget(ComboEdit1);

    Rect1 = panel("Rect1", Panel11, QStringLiteral("border: none;"));
    auto *g = new QGridLayout(Rect1);
    g->setContentsMargins(0, 0, 0, 0);
    Edit3 = named<QLineEdit>("Edit3", Rect1);
    Edit4 = named<QLineEdit>("Edit4", Rect1);
    // Holds the full path of the chosen file, the source of the copy. Edit3 stays editable, so the
    // copy can get another name than its source.
    Edit4->setReadOnly(true);
    Button17 = button("Button17", QStringLiteral("Încărcare fișier"), Rect1);
    Button10 = button("Button10", QStringLiteral("AddResursa"), Rect1);
    Button23 = button("Button23", QStringLiteral("Save"), Rect1);
    Panel15 = panel("Panel15", Rect1, QStringLiteral("border: none;"));
    auto *h15 = new QHBoxLayout(Panel15);
    h15->setContentsMargins(0, 0, 0, 0);
    Label7 = named<QLabel>("Label7", QStringLiteral("P"), Panel15);
    Edit2 = named<QLineEdit>("Edit2", QStringLiteral("01"), Panel15);
    Edit2->setMaxLength(2); // the line and the opener take exactly two characters
    Edit2->setFixedWidth(40);
    h15->addWidget(Label7);
    h15->addWidget(Edit2);
    h15->addStretch(1);
    g->addWidget(Edit3, 0, 0, 1, 3);
    g->addWidget(Edit4, 1, 0, 1, 3);
    g->addWidget(Button17, 2, 0);
    g->addWidget(Button10, 2, 1);
    g->addWidget(Button23, 2, 2);
    g->addWidget(Panel15, 3, 0, 1, 3);
    v11->addWidget(Rect1);
    Rect1->hide();
    v->addWidget(Panel11);

    aPanel12->move(70, 60);
    aPanel12->hide();
    aPanel12->installEventFilter(this);
}

void ResourceEditor::buildBanners(QWidget *area)
{
    const QString style = QStringLiteral("background: #fff3b0; border: 1px solid #c0a000;");
    OnPageEditRes = panel("OnPageEditRes", area, style);
    OffPageEditRes = panel("OffPageEditRes", area, style);
    Label11 = named<QLabel>("Label11", QStringLiteral("Editing OnPageResources!"), OnPageEditRes);
    Label13 = named<QLabel>("Label13", QStringLiteral("Editing OffPageResources!"), OffPageEditRes);
    for (auto [banner, label] : {std::pair{OnPageEditRes, Label11}, std::pair{OffPageEditRes, Label13}}) {
        QFont f = label->font();
        f.setBold(true);
        label->setFont(f);
        label->setStyleSheet(QStringLiteral("color: #a00000;"));
        auto *l = new QHBoxLayout(banner);
        l->setSizeConstraint(QLayout::SetFixedSize);
        l->setContentsMargins(8, 3, 8, 3);
        l->addWidget(label);
        banner->move(0, 5);
        banner->hide();
        banner->installEventFilter(this);
        label->installEventFilter(this);
    }
}

void ResourceEditor::buildMarginPanels(QWidget *area)
{
    Panel4 = panel("Panel4", area, QStringLiteral("background: #eef6e8; border: 1px solid #70a070;"));
    auto *v = new QVBoxLayout(Panel4);
    v->setSizeConstraint(QLayout::SetFixedSize);
    v->setContentsMargins(6, 6, 6, 6);
    auto *title = new QHBoxLayout;
    Label6 = named<QLabel>("Label6", QStringLiteral("Resurse pe câmpul manualului"), Panel4);
    QFont f = Label6->font();
    f.setBold(true);
    Label6->setFont(f);
    Button6 = button("Button6", QStringLiteral("X"), Panel4);
    Button6->setToolTip(QStringLiteral("Close"));
    Button6->setFixedWidth(28);
    title->addWidget(Label6, 1);
    title->addWidget(Button6);
    v->addLayout(title);
    ComboEdit30 = named<QComboBox>("ComboEdit30", Panel4);
    fillTypes(ComboEdit30, true);
    setTypeText(ComboEdit30, QString());
    ComboEdit30->setMinimumWidth(300);
    v->addWidget(ComboEdit30);
    Button14 = button("Button14", QStringLiteral("Încărcare fișier resursă"), Panel4);
    v->addWidget(Button14);
    Edit1 = named<QLineEdit>("Edit1", Panel4);
    v->addWidget(Edit1);
    auto *sides = new QHBoxLayout;
    RButton5 = named<QRadioButton>("RButton5", QStringLiteral("Câmp stânga"), Panel4);
    RButton6 = named<QRadioButton>("RButton6", QStringLiteral("Câmp dreapta"), Panel4);
    RButton5->setChecked(true);
    sides->addWidget(RButton5);
    sides->addWidget(RButton6);
    v->addLayout(sides);
    auto *buttons = new QHBoxLayout;
    Button2 = button("Button2", QStringLiteral("Yes"), Panel4);
    Button5 = button("Button5", QStringLiteral("Cancel"), Panel4);
    buttons->addWidget(Button2);
    buttons->addWidget(Button5);
    v->addLayout(buttons);
    // Carries the full source path from Button14Click to addMarginFile, while Edit1 shows only the
    // file name.
    Edit6 = named<QLineEdit>("Edit6", Panel4);
    Edit6->hide();
    Panel4->hide();

    DelOffPageRes = panel("DelOffPageRes", area, QStringLiteral("background: #faeeee; border: 1px solid #b07070;"));
    auto *d = new QVBoxLayout(DelOffPageRes);
    d->setSizeConstraint(QLayout::SetFixedSize);
    d->setContentsMargins(6, 6, 6, 6);
    Label14 = named<QLabel>("Label14", DelOffPageRes);
    Label9 = named<QLabel>("Label9", DelOffPageRes);
    Label14->setMinimumWidth(220);
    d->addWidget(Label14);
    d->addWidget(Label9);
    Panel10 = named<QGroupBox>("Panel10", QStringLiteral("ProfPageRes"), DelOffPageRes);
    auto *h10 = new QHBoxLayout(Panel10);
    Button24 = button("Button24", QStringLiteral("Delete"), Panel10);
    Button25 = button("Button25", QStringLiteral("Edit"), Panel10);
    h10->addWidget(Button24);
    h10->addWidget(Button25);
    Panel9 = named<QGroupBox>("Panel9", QStringLiteral("StudentPageRes"), DelOffPageRes);
    auto *h9 = new QHBoxLayout(Panel9);
    Button26 = button("Button26", QStringLiteral("Delete"), Panel9);
    Button27 = button("Button27", QStringLiteral("Edit"), Panel9);
    h9->addWidget(Button26);
    h9->addWidget(Button27);
    d->addWidget(Panel10);
    d->addWidget(Panel9);
    Button8 = button("Button8", QStringLiteral("Cancel"), DelOffPageRes);
    d->addWidget(Button8);
    Panel10->setVisible(teacher());
    Panel9->setVisible(!teacher());
    DelOffPageRes->move(300, 40);
    DelOffPageRes->hide();
}

void ResourceEditor::connectHandlers()
{
    // Both helpers run the member inside guarded, so a handler that throws is dealt with there and
    // does not reach Qt's event loop.
    auto on = [this](QAction *a, void (ResourceEditor::*f)()) {
        connect(a, &QAction::triggered, this, [this, f] { guarded(m_form, [&] { (this->*f)(); }); });
    };
    auto click = [this](QPushButton *b, void (ResourceEditor::*f)()) {
        connect(b, &QPushButton::clicked, this, [this, f] { guarded(m_form, [&] { (this->*f)(); }); });
    };
    on(OnPageEditResMenu, &ResourceEditor::OnPageEditResMenuClick);
    on(MenuItem16, &ResourceEditor::MenuItem16Click);
    on(MenuItem8, &ResourceEditor::MenuItem8Click);
    on(MenuItem5, &ResourceEditor::MenuItem5Click);
    on(AddMenuItem10, &ResourceEditor::AddMenuItem10Click);
    on(EditMenuItem13, &ResourceEditor::EditMenuItem13Click);
    on(MenuItem2, &ResourceEditor::MenuItem2Click);
    click(Button21, &ResourceEditor::Button21Click);
    click(Button11, &ResourceEditor::Button11Click);
    click(Button17, &ResourceEditor::Button17Click);
    click(Button10, &ResourceEditor::Button10Click);
    click(Button23, &ResourceEditor::Button23Click);
    click(Button18, &ResourceEditor::Button18Click);
    click(Button12, &ResourceEditor::Button12Click);
    click(Button15, &ResourceEditor::Button15Click);
    click(Button22, &ResourceEditor::Button22Click);
    click(Button14, &ResourceEditor::Button14Click);
    click(Button2, &ResourceEditor::Button2Click);
    click(Button24, &ResourceEditor::Button24Click);
    click(Button26, &ResourceEditor::Button26Click);
    click(Button25, &ResourceEditor::Button25Click);
    click(Button8, &ResourceEditor::Button8Click);
    connect(Button5, &QPushButton::clicked, Panel4, &QWidget::hide);
    connect(Button6, &QPushButton::clicked, Panel4, &QWidget::hide);
    // The index -1 means that no type is chosen, which must not unlock the next step.
    connect(ComboEdit1, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i >= 0)
            ComboEdit1Change();
    });
    connect(ComboEdit30, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i >= 0)
            ComboEdit30Change();
    });

    SpreadResources *r = m_form->Resources;
    // Positions are passed on in global coordinates. The icon moves under the pointer during a
    // drag, so its own coordinates would shift with it and the computed distance would be wrong.
    connect(r, &SpreadResources::pageIconPressed, this,
            [this](ResourceIcon *icon, QPoint pos) { PtgMD(icon, icon->mapToGlobal(pos)); });
    connect(r, &SpreadResources::pageIconMoved, this,
            [this](ResourceIcon *icon, QPoint pos, Qt::MouseButtons) { ptgMM(icon, icon->mapToGlobal(pos)); });
    connect(r, &SpreadResources::pageIconReleased, this, [this](ResourceIcon *icon, QPoint) { ptgMU(icon); });
    connect(m_form->Viewer, &viewer::TextbookViewer::pageMouseMoved, this, &ResourceEditor::pageMouseMoved);
    connect(m_form->Viewer, &viewer::TextbookViewer::pageMouseReleased, this, &ResourceEditor::pageMouseReleased);
}

void ResourceEditor::setTypeText(QComboBox *box, const QString &text)
{
    // Shows the text as a placeholder with no row selected, so typeText returns an empty string
    // for a prompt and a prompt cannot pass for a type. The blocker keeps the reset from being
    // announced as a change.
    const QSignalBlocker block(box);
    box->setCurrentIndex(-1);
    box->setPlaceholderText(text.isEmpty() ? kTypePrompt : text);
}

QString ResourceEditor::typeText(const QComboBox *box) const
{
    return box->currentIndex() >= 0 ? box->currentText() : QString();
}

void ResourceEditor::placePanel4() { Panel4->move(400, 4); }

// ---- Menu ----

void ResourceEditor::OnPageEditResMenuClick()
{
    // Opens the editor with the later steps locked, which sets the order of work. Button21Click
    // enables the type box, ComboEdit1Change the file button, Button17Click the name field and
    // Button10, and Button10Click the save button.
    aPanel12->show();
    aPanel12->raise();
    Panel11->show();
    for (QWidget *w : {static_cast<QWidget *>(ComboEdit1), static_cast<QWidget *>(Edit3),
                       static_cast<QWidget *>(Button17), static_cast<QWidget *>(Button10),
                       static_cast<QWidget *>(Button23)})
        w->setEnabled(false);
    Panel15->hide();
    Button21->setEnabled(true);
}

void ResourceEditor::MenuItem16Click()
{
    // Showing the banner switches on-page editing on, as onPageEditing reads it. The create part
    // is hidden, since this mode works on an icon picked by double click, through selectPageIcon.
    OnPageEditRes->move(0, OnPageEditRes->y());
    OnPageEditRes->show();
    OnPageEditRes->raise();
    Panel11->hide();
    Button18->setEnabled(true);
}

// Cleans the list in memory and the folder, but leaves ResPM.txt as it is.
void ResourceEditor::MenuItem8Click() { tidy(false); }

void ResourceEditor::MenuItem5Click()
{
    if (teacher()) {
        const QString folder = m_form->DirResPgZT;
        const QString listFile = QStringLiteral("ResPM.txt");
        // Everything but the list goes; the list is then written whole, so a failed
        // write leaves the old list rather than none.
        emptyFolderExcept(folder, QFileInfo(resolveCase(folder + listFile)).fileName());
        const QStringList kept = labLinkLines(listLines(m_form->ListBox3));
        setListLines(m_form->ListBox3, kept);
        guarded(m_form, [&] { writePageList(folder + listFile, kept, true); });
    }
    m_form->GoToSelectPage(m_form->PgSel);
}

void ResourceEditor::AddMenuItem10Click()
{
    // Starts with the buttons locked: ComboEdit30Change frees Button14, and Button14Click frees
    // Button2 once there is something to add.
    Panel4->show();
    Panel4->raise();
    Button2->setEnabled(false);
    Button5->setEnabled(false);
    Button14->setEnabled(false);
}

void ResourceEditor::EditMenuItem13Click()
{
    OffPageEditRes->raise();
    // The margin banner stays hidden while on-page editing is on, so this entry does not start a
    // second mode.
    OffPageEditRes->setVisible(!onPageEditing());
    OffPageEditRes->move(0, OffPageEditRes->y());
    // Centred horizontally on the screen.
    QWidget *parent = DelOffPageRes->parentWidget();
    // Screen coordinates come first: a 1920 wide screen and a 240 wide panel give 840, which
    // mapFromGlobal turns into a place inside the parent. The vertical place is left alone.
    const int left = (screenSize().width() - DelOffPageRes->width()) / 2;
    DelOffPageRes->move(parent->mapFromGlobal(QPoint(left, 0)).x(), DelOffPageRes->y());
}

void ResourceEditor::MenuItem2Click()
{
    struct Side {
        QString folder, file;
        QListWidget *list;
    };
    QList<Side> sides = {{m_form->DirResCmZTE, QStringLiteral("ResCME.txt"), m_form->ListBoxE}};
    if (teacher())
        sides.append({m_form->DirResCmZTP, QStringLiteral("ResCMP.txt"), m_form->ListBoxP});
    for (const Side &s : sides) {
        // The list file is spared here and written empty below, so a failed write leaves the old
        // file and not a folder without one.
        emptyFolderExcept(s.folder, QFileInfo(resolveCase(s.folder + s.file)).fileName());
        s.list->clear();
        guarded(m_form, [&] { writeListFile(s.folder + s.file, {}, true); });
    }
    m_form->GoToSelectPage(m_form->PgSel);
}

// ---- On-page editor ----

void ResourceEditor::Button21Click()
{
    // Makes the new icon that the later steps fill in. The name must differ from the rows of
    // ResName, and an empty name means that none is left. The icon starts without a file and
    // counts as placed only after ptgMU has seen it released.
    ptgb = false;
    QStringList taken;
    for (int i = 0; i < ResName->count(); ++i)
        taken << ResName->itemText(i);
    const QString name = drawResourceName(taken);
    if (name.isEmpty()) {
        showMessage(m_form, QStringLiteral("Pagina are deja 1000 de resurse; nu se mai poate crea alta."));
        return;
    }
    ResName->addItem(name);
    ResName->setEditText(name);
    setTypeText(ComboEdit1, kSelectType);
    Edit3->clear();
    Edit4->clear();
    Edit5->clear();

    freePtg();
    // It starts left of the page, mostly beside it: it is shown on the viewing area,
    // so that the margin beside the page shows it whole.
    SpreadResources *r = m_form->Resources;
    auto *icon = new ResourceIcon(r->layer() ? r->layer() : static_cast<QWidget *>(m_form->FPdfView));
    // The object name later becomes the name in the list line. Pages count from 0 here: spread 3
    // gives 2 * 3 - 2 = 4, its left page.
    icon->setObjectName(QLatin1Char('p') + pageText(2 * m_form->PgSel - 2) + name);
    icon->setFixedSize(150, 150);
    icon->setScaledContents(false);
    icon->setAlignment(Qt::AlignCenter);
    icon->onPage = true;
    icon->setPixmap(QPixmap::fromImage(r->iconPicture(0)));
    r->floatBesidePage(icon, QPoint(-110, m_form->height() / 2));
    // Gives the icon valid fractions before the first move, so a line can be formed at any time.
    notePlace(icon);
    connect(icon, &ResourceIcon::pressed, this, [this](ResourceIcon *i, QPoint p) { PtgMD(i, i->mapToGlobal(p)); });
    connect(icon, &ResourceIcon::moved, this,
            [this](ResourceIcon *i, QPoint p, Qt::MouseButtons) { ptgMM(i, i->mapToGlobal(p)); });
    connect(icon, &ResourceIcon::released, this, [this](ResourceIcon *i, QPoint) { ptgMU(i); });
    connect(icon, &ResourceIcon::doubleClicked, this, [this](ResourceIcon *i) {
        if (onPageEditing())
            selectPageIcon(i);
    });
    icon->show();
    icon->raise();
    ptg = icon;
    m_ptgPlaced = false;

    ComboEdit1->setEnabled(true);
    for (QWidget *w : {static_cast<QWidget *>(Button21), static_cast<QWidget *>(Button17),
                       static_cast<QWidget *>(Button10), static_cast<QWidget *>(Button23)})
        w->setEnabled(false);
    // Arms the drag at once, so the first pull moves the new icon.
    RadioButton5->setChecked(true);
}

void ResourceEditor::freePtg()
{
    // Deletes at once, so it must not be called from a signal of the icon itself; the present
    // callers are button handlers. With no icon the delete does nothing.
    delete ptg.data();
    ptg = nullptr;
    m_ptgPlaced = false;
}

void ResourceEditor::Button11Click()
{
    // The name is copied before the rows change, because removing one can change the edit text.
    // Taking it out of ResName makes it free again for drawResourceName, and the loop runs
    // backwards so that a removal does not shift rows still to be tested.
    const QString name = ResName->currentText();
    freePtg();
    for (int i = ResName->count() - 1; i >= 0; --i)
        if (ResName->itemText(i) == name)
            ResName->removeItem(i);
    ResName->setEditText(QString());
    ComboEdit1->setEnabled(false);
    setTypeText(ComboEdit1, kSelectType);
    for (QWidget *w : {static_cast<QWidget *>(Button17), static_cast<QWidget *>(Button10),
                       static_cast<QWidget *>(Button23)})
        w->setEnabled(false);
}

void ResourceEditor::ComboEdit1Change()
{
    Rect1->move(0, Rect1->y());
    Rect1->show();
    Button17->setEnabled(true);
}

void ResourceEditor::Button17Click()
{
    // For a file, the type text itself is the dialog filter, and the parameter field shows just
    // for extensions containing "exep". For a link no dialog opens: Edit3 gets a prompt to
    // overwrite, which Button10Click refuses if it is left as it is.
    const QString type = typeText(ComboEdit1);
    if (type != kLinkType) {
        FileDialogRequest r;
        r.filter = type;
        const QString path = askOpenFileName(m_form, r);
        if (!path.isEmpty()) {
            Edit3->setText(QFileInfo(path).fileName());
            Edit4->setText(path);
            Panel15->setVisible(resourceExtension(Edit3->text()).contains(QLatin1String("exep")));
        }
    } else {
        Edit3->setText(kLinkPrompt);
        Button17->setEnabled(false);
    }
    Button10->setEnabled(true);
    Edit3->setEnabled(true);
}

// Builds the list line from the icon's name, place and file. The place is kept as fractions of the
// page view, so it does not depend on the size at which the icon was dropped.
QString ResourceEditor::iconTag(ResourceIcon *icon) const
{
    PageLine p;
    p.name = icon->objectName();
    p.x = icon->fx;
    p.y = icon->fy;
    p.file = icon->hint;
    return formatPageLine(p);
}

void ResourceEditor::Button10Click()
{
    // Ties the new icon to a link or a file and adds its line to the list in memory; storing the
    // list is left to Button23Click, whose button is enabled here. An icon not yet released by the
    // mouse is not used, since its place is not settled.
    Edit3->setFocus();
    const bool link = typeText(ComboEdit1) == kLinkType;
    const QString text = Edit3->text();
    if (link) {
        if (text == kLinkPrompt || text.trimmed().isEmpty()) {
            showMessage(m_form, kNeedLink);
            return;
        }
        if (ptg && m_ptgPlaced) {
            ptg->hint = text + QStringLiteral(".link");
            QStringList lines = listLines(m_form->ListBox3);
            AddToLBox3(lines, iconTag(ptg));
            setListLines(m_form->ListBox3, lines);
            OnPageEditRes->hide();
            Button17->setEnabled(true);
            freePtg();
        }
    } else if (!ptg || !m_ptgPlaced) {
        showMessage(m_form, kNoIcon);
    } else if (!text.isEmpty()) {
        // The text is joined to the folder path below, so it must be a plain file name.
        if (!isBareName(text)) {
            showMessage(m_form, badNameMessage(text));
            return;
        }
        QString hint = text;
        if (resourceExtension(text).contains(QLatin1String("exep"))) {
            // The length limit of the field still allows none or one character. With "01",
            // "demo.exep" becomes "demo.exep:p01" in the list, while the file is copied under the
            // plain name.
            if (Edit2->text().size() != 2) {
                showMessage(m_form, QStringLiteral("Parametrul programului are două caractere (de exemplu 01)."));
                return;
            }
            hint += QStringLiteral(":p") + Edit2->text();
        }
        // The file is copied first: a copy that fails lists nothing.
        if (!guarded(m_form, [&] { copyWhole(Edit4->text(), resolveCase(m_form->DirResPgZT + text)); }))
            return;
        // The line is formed after the hint is set, because iconTag reads it, and before freePtg
        // deletes the icon.
        ptg->hint = hint;
        QStringList lines = listLines(m_form->ListBox3);
        AddToLBox3(lines, iconTag(ptg));
        setListLines(m_form->ListBox3, lines);
        freePtg();
        OnPageEditRes->hide();
    }
    m_form->ActResPZT(m_form->PgSel);
    Button23->setEnabled(true);
    Button10->setEnabled(false);
}

bool ResourceEditor::writeResPM()
{
    if (!m_form->ResPMLoaded) {
        showMessage(m_form, kListNotLoaded);
        return false;
    }
    return guarded(m_form, [&] {
        writePageList(m_form->DirResPgZT + QStringLiteral("ResPM.txt"), listLines(m_form->ListBox3), m_form->ResPMUtf8);
    });
}

void ResourceEditor::Button23Click()
{
    // A failed write ends here with the panel unchanged, so the entries stay for another try.
    // After a success the fields return to the state set by OnPageEditResMenuClick. ResName keeps
    // its row, so the name is not given out again.
    if (!writeResPM())
        return;
    OnPageEditRes->hide();
    m_form->GoToSelectPage(m_form->PgSel);
    Edit3->clear();
    Edit4->clear();
    ResName->setEditText(QString());
    Button21->setEnabled(true);
    Panel11->show();
    for (QWidget *w : {static_cast<QWidget *>(ComboEdit1), static_cast<QWidget *>(Edit3),
                       static_cast<QWidget *>(Button17), static_cast<QWidget *>(Button10),
                       static_cast<QWidget *>(Button23)})
        w->setEnabled(false);
    RadioButton5->setChecked(false);
}

void ResourceEditor::Button18Click()
{
    // Checked before the list is touched, as writeResPM would refuse only after the line had gone.
    if (!m_form->ResPMLoaded) {
        showMessage(m_form, kListNotLoaded);
        return;
    }
    QStringList lines = listLines(m_form->ListBox3);
    // Edit5 was filled by selectPageIcon. This step takes out the list line, not the resource
    // file.
    deleteLastNamed(lines, Edit5->text());
    setListLines(m_form->ListBox3, lines);
    m_form->ActResPZT(m_form->PgSel);
    Edit5->clear();
    ResName->setEditText(QString());
    OnPageEditRes->hide();
    writeResPM();
    m_form->GoToSelectPage(m_form->PgSel);
    Edit3->clear();
    Edit4->clear();
    Button21->setEnabled(true);
    aPanel12->show();
    Panel11->hide();
    Button18->setEnabled(false);
    RadioButton5->setChecked(true);
}

bool ResourceEditor::tidy(bool write)
{
    // A list that did not load names nothing: tidying by it would empty the folder.
    if (!m_form->ResPMLoaded) {
        showMessage(m_form, kListNotLoaded);
        return false;
    }
    // The order matters: incomplete lines go first, so that the folder is tidied by the cleaned
    // list. The listing in Memo1 is taken before anything is removed from the folder, and the list
    // file's own name is passed along to be spared.
    Memo1->clear();
    QStringList lines = listLines(m_form->ListBox3);
    dropIncompleteLines(lines);
    setListLines(m_form->ListBox3, lines);
    const QString folder = m_form->DirResPgZT;
    QStringList names;
    ListFileNamesFromDir0(resolveCase(folder), names);
    Memo1->setPlainText(names.join(QLatin1Char('\n')));
    tidyPageFolder(folder, lines, QFileInfo(resolveCase(folder + QStringLiteral("ResPM.txt"))).fileName());
    return !write || writeResPM();
}

void ResourceEditor::Button12Click() { tidy(true); }

void ResourceEditor::Button15Click()
{
    // Closing also saves: the unfinished icon is dropped, then Button12Click tidies and writes the
    // list.
    freePtg();
    aPanel12->hide();
    OnPageEditRes->hide();
    Button12Click();
}

void ResourceEditor::Button22Click()
{
    const QString file = Label8->text();
    if (isBareName(file) && kit::KindRegistry::instance().creator(dottedExtension(file))) {
        Button22->hide();
        m_form->Opener->openInCreator(m_form->DirResPgZT, file, Button22);
    }
    aPanel12->hide();
    OnPageEditRes->hide();
}

// ---- Icon and panel drags ----

void ResourceEditor::PtgMD(ResourceIcon *icon, QPoint globalPos)
{
    // Starts a drag: cc is the icon it concerns and pp the last pointer place, from which the next
    // move is measured.
    ptgb = true;
    cc = icon;
    m_form->Resources->raiseIcon(icon);
    pp = globalPos;
}

void ResourceEditor::notePlace(ResourceIcon *icon)
{
    // The place of the picture the teacher sees: the new icon draws its picture
    // centred in its larger box, and the icon built from the line stands there.
    const QSize s = m_form->FPdfView->size();
    // Avoids a division by zero and keeps the earlier fractions while the view has no size.
    if (s.width() <= 0 || s.height() <= 0)
        return;
    // In a view of 800 by 1000, a picture at (200, 250) gives fx 0.25 and fy 0.25.
    const QPoint at = m_form->Resources->picturePlace(icon);
    icon->fx = double(at.x()) / s.width();
    icon->fy = double(at.y()) / s.height();
}

void ResourceEditor::ptgMM(ResourceIcon *icon, QPoint globalPos)
{
    cc = icon;
    // The icon follows by the distance since the last event: from (100, 100) to (104, 97) it moves
    // by (4, -3), and pp then takes the new point. With the switch off the icon stays, and a new
    // one not yet placed just has its fractions refreshed.
    if (ptgb && RadioButton5->isChecked()) {
        icon->setCursor(Qt::PointingHandCursor);
        icon->move(icon->pos() + (globalPos - pp));
        pp = globalPos;
        notePlace(icon);
    } else if (icon == ptg && !m_ptgPlaced) {
        notePlace(icon);
    }
    icon->line = iconTag(icon);
    aEdit7->setText(icon->line);
    icon->setToolTip(m_form->Resources->labelsShown() ? icon->hint : QString());
}

void ResourceEditor::ptgMU(ResourceIcon *icon)
{
    // Ends the drag and records the icon in the list. Clearing the switch means one drag per
    // activation: the next needs RadioButton5 set again. If the icon in cc has been deleted
    // meanwhile, the sender takes its place.
    ptgb = false;
    RadioButton5->setChecked(false);
    ResourceIcon *c = cc ? cc.data() : icon;
    if (c == ptg)
        m_ptgPlaced = true;
    if (c->line.isEmpty())
        c->line = iconTag(c);
    QStringList lines = listLines(m_form->ListBox3);
    AddToLBox3(lines, c->line);
    setListLines(m_form->ListBox3, lines);
    ComboEdit1->setEnabled(true);
    Edit7->setText(c->line);
}

void ResourceEditor::pageMouseMoved(QPoint globalPos)
{
    // Carries the drag on when the pointer has left the icon and the page gets the moves. It works
    // at zoom 1.0 alone.
    if (ptgb && cc && m_form->Viewer->zm == 1.0 && RadioButton5->isChecked()) {
        cc->move(cc->pos() + (globalPos - pp));
        pp = globalPos;
    }
}

void ResourceEditor::pageMouseReleased() { ptgb = false; }

bool ResourceEditor::eventFilter(QObject *watched, QEvent *event)
{
    // Watches the main window, the banners and the draggable panels. Every path returns false, so
    // the widgets still get their events.
    const QEvent::Type t = event->type();
    if (watched == m_form) {
        if (t == QEvent::Resize)
            placePanel4();
        if (t == QEvent::Close)
            aPanel12->hide();
        // Panel17 is built elsewhere and may not exist in the constructor, so it is looked for at
        // each Show until found.
        if (t == QEvent::Show && !m_letterPanel)
            if (auto *p17 = m_form->findChild<QWidget *>(QStringLiteral("Panel17")))
                attachLetterPanel(p17);
        return false;
    }
    // The cast is made before the type is known; me is read only after a test for a mouse event
    // type.
    auto *me = static_cast<QMouseEvent *>(event);
    if (watched == OnPageEditRes || watched == Label11) {
        if (t == QEvent::MouseButtonRelease)
            OnPageEditRes->hide();
        return false;
    }
    if ((watched == OffPageEditRes && t == QEvent::MouseButtonDblClick)
        || (watched == Label13 && t == QEvent::MouseButtonRelease)) {
        OffPageEditRes->hide();
        return false;
    }
    const bool editor = watched == aPanel12;
    const bool letters = m_letterPanel && watched == m_letterPanel;
    if (!editor && !letters)
        return false;
    QWidget *w = static_cast<QWidget *>(watched);
    // Each panel has its own flag, while pp is shared with the icon drags, since one pointer drags
    // one thing at a time.
    bool &down = editor ? p12md : p17md;
    if (t == QEvent::MouseButtonPress && me->button() == Qt::LeftButton) {
        down = true;
        pp = me->globalPosition().toPoint();
    } else if (t == QEvent::MouseMove && down) {
        if (editor) {
            Panel11->hide();
            Panel16->hide();
        }
        const QPoint g = me->globalPosition().toPoint();
        w->move(w->pos() + (g - pp));
        pp = g;
    } else if (t == QEvent::MouseButtonRelease && down) {
        down = false;
        if (editor) {
            Panel16->show();
            // In on-page editing Panel11 stays hidden, as MenuItem16Click left it.
            if (!onPageEditing())
                Panel11->show();
        }
    }
    return false;
}

void ResourceEditor::attachLetterPanel(QWidget *panel)
{
    m_letterPanel = panel;
    panel->installEventFilter(this);
}

// ---- Selection by double click ----

void ResourceEditor::selectPageIcon(ResourceIcon *icon)
{
    // Fills the fields the buttons read later: Label8 for Button22Click, Edit5 for Button18Click
    // and the edit text of ResName for Button11Click.
    cc = icon;
    Label8->setText(icon->hint);
    aPanel12->show();
    aPanel12->raise();
    Button22->show();
    Edit5->setText(icon->objectName());
    ResName->setEditText(icon->objectName());
}

void ResourceEditor::selectMarginEntry(const QString &line, const QString &fileName)
{
    // Label14 keeps the whole line for deleteMargin, Label9 the file name for Button25Click. With
    // an empty line the name is updated and the panel is not opened.
    Label9->setText(fileName);
    if (line.isEmpty())
        return;
    Label14->setText(line);
    DelOffPageRes->show();
    DelOffPageRes->raise();
}

void ResourceEditor::spreadShown() { OffPageEditRes->hide(); }

// ---- Margin panels ----

void ResourceEditor::ComboEdit30Change()
{
    if (!onPageEditing())
        m_marginFilter = typeText(ComboEdit30) + QStringLiteral("|All Files|*.*");
    Button14->setEnabled(true);
}

void ResourceEditor::Button14Click()
{
    // ilink tells Button2Click which of the two kinds it adds. A cancelled dialog returns before
    // anything changes, and Button2 is freed for a file only if the path names one that exists.
    if (typeText(ComboEdit30) != kLinkType) {
        FileDialogRequest r;
        r.directory = QDir::currentPath();
        r.filter = m_marginFilter;
        const QString path = askOpenFileName(m_form, r);
        if (path.isEmpty())
            return;
        Edit1->setText(QFileInfo(path).fileName());
        Edit6->setText(path);
        ilink = false;
        if (QFileInfo(path).isFile()) {
            Button2->setEnabled(true);
            Button5->setEnabled(true);
        }
    } else {
        Edit1->setText(kLinkPrompt);
        Button2->setEnabled(true);
        ilink = true;
    }
}

void ResourceEditor::Button2Click()
{
    const QString name = Edit1->text();
    if (name.isEmpty()) {
        showMessage(m_form, QStringLiteral("eroare selectare resursa"));
    } else {
        // Pages count from 0: spread 3 gives 4 for the left margin and 5 for the right.
        const int page = RButton6->isChecked() ? 2 * m_form->PgSel - 1 : 2 * m_form->PgSel - 2;
        if (ilink)
            addMarginLink(marginLine(page, name + QStringLiteral(".link")));
        else
            addMarginFile(marginLine(page, name));
        m_form->GoToSelectPage(m_form->PgSel);
        Panel4->show();
    }
    Button2->setEnabled(false);
    // Cleared only now, because both add methods read Edit1.
    Edit1->clear();
    setTypeText(ComboEdit30, kSelectType);
    Button14->setEnabled(false);
}

void ResourceEditor::addMarginLink(const QString &line)
{
    Panel4->hide();
    if (Edit1->text() == kLinkPrompt || Edit1->text().trimmed().isEmpty()) {
        showMessage(m_form, kNeedLink);
        return;
    }
    const bool t = teacher();
    QListWidget *list = t ? m_form->ListBoxP : m_form->ListBoxE;
    const QString file = (t ? m_form->DirResCmZTP : m_form->DirResCmZTE)
        + (t ? QStringLiteral("ResCMP.txt") : QStringLiteral("ResCME.txt"));
    // The list is read again, so a list that did not load is never written over.
    const bool ok = guarded(m_form, [&] {
        // A line already present is not added twice, and the message is the same as for a new one.
        // The list box is set after the write, so an error thrown by the write leaves the box as
        // it was.
        QStringList lines = readListFile(file);
        if (!lines.contains(line)) {
            lines.append(line);
            // A list sorted before stays sorted; addMarginFile sets the flag after a success.
            if (t ? sortedP : sortedE)
                std::sort(lines.begin(), lines.end());
            writeListFile(file, lines, true);
        }
        setListLines(list, lines);
    });
    ilink = false;
    if (ok)
        showMessage(m_form, t ? QStringLiteral("Linkul a fost atasat in ZANT Rivovore!")
                              : QStringLiteral("Linkul a fost atasat in ZANT  Zeri!"));
}

void ResourceEditor::addMarginFile(const QString &line)
{
    const QString name = Edit1->text();
    if (!marginExtensionAccepted(name)) {
        showMessage(m_form, QStringLiteral("Probleme Ext"));
        return;
    }
    if (!isBareName(name)) {
        showMessage(m_form, badNameMessage(name));
        return;
    }
    const bool t = teacher();
    QListWidget *list = t ? m_form->ListBoxP : m_form->ListBoxE;
    const QString folder = t ? m_form->DirResCmZTP : m_form->DirResCmZTE;
    const QString file = folder + (t ? QStringLiteral("ResCMP.txt") : QStringLiteral("ResCME.txt"));
    MarginAddResult result = MarginAddResult::AlreadyListed;
    QStringList lines = listLines(list);
    const bool ok = guarded(m_form, [&] { result = CopyFileZtE(Edit6->text(), folder, name, line, file, lines, true); });
    setListLines(list, lines);
    Panel4->hide();
    if (!ok)
        return;
    if (result == MarginAddResult::AlreadyListed) {
        showMessage(m_form, QStringLiteral("Fisierul exista in pagina!"));
        return;
    }
    (t ? sortedP : sortedE) = true;
    showMessage(m_form, t ? QStringLiteral("Fisierul a fost adaugat cu succes în ZANT Rivovore")
                          : QStringLiteral("Fisierul a fost adaugat cu succes în ZANT  Zeri"));
}

void ResourceEditor::deleteMargin(bool teacherList)
{
    // Deletes the entry picked by selectMarginEntry from the freshly read list. The list is
    // written before the file goes, so an error thrown by the write leaves the resource file in
    // place.
    const QString line = Label14->text();
    QListWidget *list = teacherList ? m_form->ListBoxP : m_form->ListBoxE;
    const QString folder = teacherList ? m_form->DirResCmZTP : m_form->DirResCmZTE;
    const QString file = folder + (teacherList ? QStringLiteral("ResCMP.txt") : QStringLiteral("ResCME.txt"));
    const QString name = marginLineFile(line);
    const bool ok = guarded(m_form, [&] {
        QStringList lines = readListFile(file);
        deleteLastLine(lines, line);
        writeListFile(file, lines, true);
        setListLines(list, lines);
        // The file is kept while a remaining line still contains its name, as when the same file
        // is listed on two pages. The test is by substring: a line with "ba.pdf" also keeps
        // "a.pdf".
        bool named = false;
        for (const QString &l : lines)
            named = named || l.contains(name);
        if (!named)
            deleteResourceFile(folder, name);
    });
    Q_UNUSED(ok);
    m_form->GoToSelectPage(m_form->PgSel);
    OffPageEditRes->hide();
}

void ResourceEditor::Button24Click() { deleteMargin(true); }
void ResourceEditor::Button26Click() { deleteMargin(false); }

void ResourceEditor::Button25Click()
{
    const QString file = Label9->text();
    // Needs a creator for the extension; otherwise the panel and the banner just close.
    if (isBareName(file) && kit::KindRegistry::instance().creator(dottedExtension(file))) {
        DelOffPageRes->hide();
        m_form->Opener->openInCreator(m_form->DirResCmZTP, file, Button25);
    }
    DelOffPageRes->hide();
    OffPageEditRes->hide();
}

void ResourceEditor::Button8Click()
{
    OffPageEditRes->hide();
    DelOffPageRes->hide();
    m_form->GoToSelectPage(m_form->PgSel);
}

} // namespace zant::shell
