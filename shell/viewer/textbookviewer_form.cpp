// Creates the viewer's controls, names them and lays out its parts.
#include "textbookviewer.h"

#include "pdfview.h"
#include "rendercache.h"
#include "viewerwidgets.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace zant::viewer {

namespace {
template <typename W>
W *named(W *w, const char *name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}

QHBoxLayout *row(QWidget *w)
{
    auto *l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(2);
    return l;
}

QToolButton *navButton(QWidget *parent, const char *name, const QString &hint, QStyle::StandardPixmap icon)
{
    auto *b = named(new QToolButton(parent), name);
    b->setToolTip(hint);
    b->setIcon(parent->style()->standardIcon(icon));
    b->setAutoRaise(true);
    b->setEnabled(false);
    return b;
}

QWidget *marginStrip(QWidget *parent, const char *bar, const char *image, const char *label,
                     TMarginImage *&img, QLabel *&hover)
{
    auto *strip = named(new QWidget(parent), bar);
    strip->setFixedWidth(48);
    auto *l = new QVBoxLayout(strip);
    l->setContentsMargins(0, 0, 0, 0);
    img = named(new TMarginImage(strip), image);
    img->setMouseTracking(true);
    img->setCursor(Qt::PointingHandCursor);
    img->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    l->addWidget(img);
    hover = named(new QLabel(strip), label);
    hover->move(0, 8);
    return strip;
}
} // namespace

void TextbookViewer::buildForm(QWidget *host)
{
    // The viewing area: bookmarks tree, splitter, left margin, page, right margin.
    m_area = named(new QWidget(host), "ViewerArea");
    auto *area = row(m_area);
    area->setSpacing(0);
    TreeViewBookmarks = named(new QTreeWidget(m_area), "TreeViewBookmarks");
    TreeViewBookmarks->setHeaderHidden(true);
    TreeViewBookmarks->setFixedWidth(250);
    TreeViewBookmarks->hide();
    spliter1 = named(new TSplitBar(TreeViewBookmarks, m_area), "spliter1");
    spliter1->setFixedWidth(1);
    ToolBar1 = marginStrip(m_area, "ToolBar1", "ImagePPage", "iresSt", ImagePPage, iresSt);
    ScrollBox = named(new QScrollArea(m_area), "ScrollBox");
    ScrollBox->setWidgetResizable(false);
    ScrollBox->setAlignment(Qt::AlignCenter);
    ScrollBox->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    FPdfView = new TPdfView(m_cache);
    FPdfView->setEnabled(false);
    FPdfView->resize(10, 10);
    ScrollBox->setWidget(FPdfView);
    lbres = named(new QLabel(ScrollBox->viewport()), "lbres");
    lbres->hide();
    ToolBar2 = marginStrip(m_area, "ToolBar2", "ImageNPage", "iresDr", ImageNPage, iresDr);
    area->addWidget(TreeViewBookmarks);
    area->addWidget(spliter1);
    area->addWidget(ToolBar1);
    area->addWidget(ScrollBox, 1);
    area->addWidget(ToolBar2);

    // "Content", the search box and the search button.
    m_searchGroup = named(new QWidget(host), "SearchGroup");
    auto *sg = row(m_searchGroup);
    BCuprins = named(new QPushButton(QStringLiteral("Content"), m_searchGroup), "BCuprins");
    BCuprins->setEnabled(false);
    EditSearch = named(new QLineEdit(m_searchGroup), "EditSearch");
    EditSearch->setEnabled(false);
    EditSearch->setFixedWidth(140);
    SButton9 = named(new QToolButton(m_searchGroup), "SButton9");
    SButton9->setIcon(host->style()->standardIcon(QStyle::SP_FileDialogContentsView));
    SButton9->setAutoRaise(true);
    sg->addWidget(BCuprins);
    sg->addWidget(EditSearch);
    sg->addWidget(SButton9);

    // Navigation: first, previous, the pair label and the list, next, last; one
    // row, to fit the main window's toolbar.
    m_nav = named(new QWidget(host), "NavigationPanel");
    auto *nav = row(m_nav);
    SBFirstPage = navButton(m_nav, "SBFirstPage", QStringLiteral("First Page"), QStyle::SP_MediaSkipBackward);
    SBPreviousPage = navButton(m_nav, "SBPreviousPage", QStringLiteral("Previous Page"), QStyle::SP_MediaSeekBackward);
    SBNextPage = navButton(m_nav, "SBNextPage", QStringLiteral("Next Page"), QStyle::SP_MediaSeekForward);
    SBLastPage = navButton(m_nav, "SBLastPage", QStringLiteral("Last Page"), QStyle::SP_MediaSkipForward);
    Label1 = named(new QLabel(QStringLiteral("000-001"), m_nav), "Label1");
    Label1->setAlignment(Qt::AlignCenter);
    ComboEditPage = named(new QComboBox(m_nav), "ComboEditPage");
    ComboEditPage->setMinimumContentsLength(9);
    nav->addWidget(SBFirstPage);
    nav->addWidget(SBPreviousPage);
    nav->addWidget(Label1);
    nav->addWidget(ComboEditPage);
    nav->addWidget(SBNextPage);
    nav->addWidget(SBLastPage);

    // The mouse-mode menu and "Zoom x1".
    m_selGroup = named(new QWidget(host), "SelectionGroup");
    auto *sel = row(m_selGroup);
    MenuItem40 = named(new QToolButton(m_selGroup), "MenuItem40");
    MenuItem40->setText(QStringLiteral("FărăSelectare"));
    MenuItem40->setToolTip(QStringLiteral("View mouse selection options"));
    MenuItem40->setPopupMode(QToolButton::InstantPopup);
    auto *menu = named(new QMenu(MenuItem40), "SelectionMenu");
    MenuItem41 = named(menu->addAction(QStringLiteral("FărăSelectare")), "MenuItem41");
    MenuItem42 = named(menu->addAction(QStringLiteral("SelectareText")), "MenuItem42");
    MenuItem43 = named(menu->addAction(QStringLiteral("SelectareZoom")), "MenuItem43");
    MenuItem86 = named(menu->addAction(QStringLiteral("Selectare Imagine")), "MenuItem86");
    MenuItem40->setMenu(menu);
    Button4 = named(new QPushButton(QStringLiteral("Zoom x1"), m_selGroup), "Button4");
    sel->addWidget(MenuItem40);
    sel->addWidget(Button4);
}

} // namespace zant::viewer
