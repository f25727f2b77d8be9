// Creates the viewer's controls, names them and lays out its parts.
#include "textbookviewer.h"

#include "pdfview.h"
#include "rendercache.h"
#include "viewerwidgets.h"
#include "shared/ui/named.h"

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
// Gives a widget a horizontal layout without margins. The layout belongs to the widget it is built
// on.
QHBoxLayout *row(QWidget *w)
{
    auto *l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(2);
    return l;
}

// The buttons start disabled because there is no page to turn to; FPdfViewPageChange enables them
// according to the page shown.
QToolButton *navButton(QWidget *parent, const char *name, const QString &hint, QStyle::StandardPixmap icon)
{
    auto *b = zant::named<QToolButton>(name, parent);
    b->setToolTip(hint);
    b->setIcon(parent->style()->standardIcon(icon));
    b->setAutoRaise(true);
    b->setEnabled(false);
    return b;
}

// Builds one side strip and returns its image and label through the two references, so the
// caller's members are set by the call.
QWidget *marginStrip(QWidget *parent, const char *bar, const char *image, const char *label,
                     TMarginImage *&img, QLabel *&hover)
{
    auto *strip = zant::named<QWidget>(bar, parent);
    strip->setFixedWidth(48);
    auto *l = new QVBoxLayout(strip);
    l->setContentsMargins(0, 0, 0, 0);
    img = zant::named<TMarginImage>(image, strip);
    // Tracking delivers mouse moves without a pressed button, which hovering needs.
    img->setMouseTracking(true);
    img->setCursor(Qt::PointingHandCursor);
    img->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    l->addWidget(img);
    hover = zant::named<QLabel>(label, strip);
    // The label is not in the layout: it floats over the image at a fixed place and takes no room
    // from it. Being created after the image, it is stacked above it.
    hover->move(0, 8);
    return strip;
}
} // namespace

// Called once, from the constructor, after m_cache is set. Most parts are made as children of the
// host or of a group widget, and the host places the groups later.
void TextbookViewer::buildForm(QWidget *host)
{
    // The viewing area: bookmarks tree, splitter, left margin, page, right margin.
    m_area = zant::named<QWidget>("ViewerArea", host);
    auto *area = row(m_area);
    area->setSpacing(0);
    TreeViewBookmarks = zant::named<QTreeWidget>("TreeViewBookmarks", m_area);
    TreeViewBookmarks->setHeaderHidden(true);
    TreeViewBookmarks->setFixedWidth(250);
    TreeViewBookmarks->hide();
    spliter1 = zant::named<TSplitBar>("spliter1", TreeViewBookmarks, m_area);
    // Width 1 goes with the hidden tree; BCuprinsClick switches between 10 and 1 together with the
    // tree.
    spliter1->setFixedWidth(1);
    ToolBar1 = marginStrip(m_area, "ToolBar1", "ImagePPage", "iresSt", ImagePPage, iresSt);
    ScrollBox = zant::named<QScrollArea>("ScrollBox", m_area);
    // The viewer sets the page size itself in Zoom1 and zZoom. If the scroll area resized its
    // widget, a zoomed page would be forced back to the size of the viewport.
    ScrollBox->setWidgetResizable(false);
    ScrollBox->setAlignment(Qt::AlignCenter);
    ScrollBox->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Created without a parent because setWidget below takes ownership.
    FPdfView = new TPdfView(m_cache);
    FPdfView->setEnabled(false);
    // A small placeholder size until a document is opened and Zoom1 fits the page.
    FPdfView->resize(10, 10);
    ScrollBox->setWidget(FPdfView);
    // A child of the viewport and not of the page view, so it does not move when the page scrolls.
    lbres = zant::named<QLabel>("lbres", ScrollBox->viewport());
    lbres->hide();
    ToolBar2 = marginStrip(m_area, "ToolBar2", "ImageNPage", "iresDr", ImageNPage, iresDr);
    area->addWidget(TreeViewBookmarks);
    area->addWidget(spliter1);
    area->addWidget(ToolBar1);
    // The stretch gives the page the width left over by the tree, the splitter and the strips,
    // which have fixed widths. The order of these calls, not the order of creation, decides the
    // places from left to right.
    area->addWidget(ScrollBox, 1);
    area->addWidget(ToolBar2);

    // "Content", the search box and the search button.
    m_searchGroup = zant::named<QWidget>("SearchGroup", host);
    auto *sg = row(m_searchGroup);
    BCuprins = zant::named<QPushButton>("BCuprins", QStringLiteral("Content"), m_searchGroup);
    BCuprins->setEnabled(false);
    EditSearch = zant::named<QLineEdit>("EditSearch", m_searchGroup);
    EditSearch->setEnabled(false);
    EditSearch->setFixedWidth(140);
    SButton9 = zant::named<QToolButton>("SButton9", m_searchGroup);
    SButton9->setIcon(host->style()->standardIcon(QStyle::SP_FileDialogContentsView));
    SButton9->setAutoRaise(true);
    sg->addWidget(BCuprins);
    sg->addWidget(EditSearch);
    sg->addWidget(SButton9);

    // Navigation: first, previous, the pair label and the list, next, last; one
    // row, to fit the main window's toolbar.
    m_nav = zant::named<QWidget>("NavigationPanel", host);
    auto *nav = row(m_nav);
    SBFirstPage = navButton(m_nav, "SBFirstPage", QStringLiteral("First Page"), QStyle::SP_MediaSkipBackward);
    SBPreviousPage = navButton(m_nav, "SBPreviousPage", QStringLiteral("Previous Page"), QStyle::SP_MediaSeekBackward);
    SBNextPage = navButton(m_nav, "SBNextPage", QStringLiteral("Next Page"), QStyle::SP_MediaSeekForward);
    SBLastPage = navButton(m_nav, "SBLastPage", QStringLiteral("Last Page"), QStyle::SP_MediaSkipForward);
    Label1 = zant::named<QLabel>("Label1", QStringLiteral("000-001"), m_nav);
    Label1->setAlignment(Qt::AlignCenter);
    ComboEditPage = zant::named<QComboBox>("ComboEditPage", m_nav);
    // Reserves room for nine characters, so the list does not shrink to nothing while it is empty.
    ComboEditPage->setMinimumContentsLength(9);
    nav->addWidget(SBFirstPage);
    nav->addWidget(SBPreviousPage);
    nav->addWidget(Label1);
    nav->addWidget(ComboEditPage);
    nav->addWidget(SBNextPage);
    nav->addWidget(SBLastPage);

    // The mouse-mode menu and "Zoom x1".
    m_selGroup = zant::named<QWidget>("SelectionGroup", host);
    auto *sel = row(m_selGroup);
    MenuItem40 = zant::named<QToolButton>("MenuItem40", m_selGroup);
    // This first caption equals neither the text mode nor the zoom mode, so until the user picks
    // one a drag draws no rectangle and the release neither zooms nor extracts text.
    MenuItem40->setText(QStringLiteral("FărăSelectare"));
    MenuItem40->setToolTip(QStringLiteral("View mouse selection options"));
    // A press opens the menu at once; the button has no click action of its own.
    MenuItem40->setPopupMode(QToolButton::InstantPopup);
    auto *menu = zant::named<QMenu>("SelectionMenu", MenuItem40);
    MenuItem41 = zant::namedAction(menu, QStringLiteral("FărăSelectare"), "MenuItem41");
    MenuItem42 = zant::namedAction(menu, QStringLiteral("SelectareText"), "MenuItem42");
    MenuItem43 = zant::namedAction(menu, QStringLiteral("SelectareZoom"), "MenuItem43");
    // Sits in the same menu but starts a program instead of choosing a mode, so the button's
    // caption stays as it was.
    MenuItem86 = zant::namedAction(menu, QStringLiteral("Selectare Imagine"), "MenuItem86");
    MenuItem40->setMenu(menu);
    Button4 = zant::named<QPushButton>("Button4", QStringLiteral("Zoom x1"), m_selGroup);
    sel->addWidget(MenuItem40);
    sel->addWidget(Button4);
}

} // namespace zant::viewer
