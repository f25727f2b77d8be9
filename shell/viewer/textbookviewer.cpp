/*
 * Drives a PDF page view and keeps the controls around it in step. The constructor builds the
 * controls and wires their signals to the handlers below. Page turns set PgSel and go through
 * GoToSelectPage, which shows the page, refits it, asks for neighbouring pictures and then runs
 * the host's hook. The mouse handlers share the press position, the page width at the press and
 * the mode held as the caption of MenuItem40; the release applies a zoom or text selection and
 * resets the mode. setDocument must come first for pages to show, and it resets what belonged to
 * the previous document.
 */
#include "textbookviewer.h"

#include "pdfview.h"
#include "rendercache.h"
#include "textindex.h"
#include "viewerwidgets.h"

#include "shared/core/launcher.h"
#include "shared/ui/messages.h"

#include <poppler-qt6.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QProcess>
#include "shared/core/settings.h"

#include <QSettings>
#include <QStandardPaths>
#include <QToolButton>
#include <QTreeWidget>

namespace zant::viewer {

namespace {
// The mouse mode has no variable of its own: it is the caption of MenuItem40, and the handlers
// compare that caption with these strings. The entries of the popup menu carry other texts, so
// renaming an entry is harmless, while showing a different caption on the button changes the mode.
const QString kNot = QStringLiteral("NotSelection");
const QString kText = QStringLiteral("TextSelection");
const QString kZoom = QStringLiteral("ZoomSelection");

// Runs `f` for a mouse release on a watched object.
class ClickFilter : public QObject {
public:
    // The caller picks the event type: the search box uses a press, the bookmarks tree a release.
    ClickFilter(QObject *parent, QEvent::Type type, std::function<void()> f)
        : QObject(parent), m_type(type), m_f(std::move(f)) {}
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == m_type)
            m_f();
        // The event is not consumed, so the watched widget still gets its click and can place the
        // cursor or update the selection.
        return false;
    }

private:
    QEvent::Type m_type;
    std::function<void()> m_f;
};

} // namespace

// The host becomes the QObject parent, so the viewer is deleted with it at the latest.
TextbookViewer::TextbookViewer(QWidget *host) : QObject(host)
{
    setObjectName(QStringLiteral("TextbookViewer"));
    // The cache must exist before buildForm, which hands it to the new page view. The connections
    // come after buildForm because the control pointers are null until then.
    m_cache = new RenderCache(this);
    m_index = std::make_unique<PageTextIndex>();
    buildForm(host);

    connect(SBFirstPage, &QToolButton::clicked, this, &TextbookViewer::SBFirstPageClick);
    connect(SBPreviousPage, &QToolButton::clicked, this, &TextbookViewer::SBPreviousPageClick);
    connect(SBNextPage, &QToolButton::clicked, this, &TextbookViewer::SBNextPageClick);
    connect(SBLastPage, &QToolButton::clicked, this, &TextbookViewer::SBLastPageClick);
    // activated fires for a choice made by the user, not for setCurrentIndex. With
    // currentIndexChanged, showPagePair would come back here as a page turn each time it followed
    // the page.
    connect(ComboEditPage, &QComboBox::activated, this, &TextbookViewer::ComboEditPageChange);
    connect(Button4, &QPushButton::clicked, this, &TextbookViewer::Button4Click);
    connect(BCuprins, &QPushButton::clicked, this, &TextbookViewer::BCuprinsClick);
    connect(SButton9, &QToolButton::clicked, this, &TextbookViewer::SButton9Click);
    connect(MenuItem41, &QAction::triggered, this, &TextbookViewer::MenuItem41Click);
    connect(MenuItem42, &QAction::triggered, this, &TextbookViewer::MenuItem42Click);
    connect(MenuItem43, &QAction::triggered, this, &TextbookViewer::MenuItem43Click);
    connect(MenuItem86, &QAction::triggered, this, &TextbookViewer::MenuItem86Click);
    connect(ImagePPage, &TMarginImage::clicked, this, &TextbookViewer::ImagePPageClick);
    connect(ImageNPage, &TMarginImage::clicked, this, &TextbookViewer::ImageNPageClick);
    connect(ImagePPage, &TMarginImage::hovered, this, [this] { iresSt->clear(); });
    connect(ImageNPage, &TMarginImage::hovered, this, [this] { iresDr->clear(); });
    connect(FPdfView, &TPdfView::mousePressed, this, &TextbookViewer::FPdfViewMouseDown);
    connect(FPdfView, &TPdfView::mouseMoved, this, &TextbookViewer::FPdfViewMouseMove);
    connect(FPdfView, &TPdfView::mouseReleased, this, &TextbookViewer::FPdfViewMouseUp);
    connect(FPdfView, &TPdfView::doubleClicked, this, &TextbookViewer::FPdfViewDblClick);
    connect(FPdfView, &TPdfView::pageChanged, this, &TextbookViewer::FPdfViewPageChange);
    // The search button is enabled by a click into the search box; the tree acts
    // on the item selected when the click ends.
    SButton9->setEnabled(false);
    EditSearch->installEventFilter(
        new ClickFilter(this, QEvent::MouseButtonPress, [this] { EditSearchClick(); }));
    // Enter in the search box searches, as the search button does.
    connect(EditSearch, &QLineEdit::returnPressed, this, &TextbookViewer::SButton9Click);
    // The mouse-mode button shows the mode chosen: as wide as its longest caption, so
    // that choosing a mode moves none of the controls beside it.
    int modeWidth = 0;
    const QString shown = MenuItem40->text();
    for (const QString &mode : {shown, kNot, kText, kZoom}) {
        MenuItem40->setText(mode);
        modeWidth = qMax(modeWidth, MenuItem40->sizeHint().width());
    }
    // Measuring has overwritten the caption, and the caption is the mode, so the first one is put
    // back before anything reads it.
    MenuItem40->setText(shown);
    MenuItem40->setFixedWidth(modeWidth);
    TreeViewBookmarks->viewport()->installEventFilter(
        new ClickFilter(this, QEvent::MouseButtonRelease, [this] { TreeViewBookmarksClick(); }));
}

// Defined here and not in the header because the unique_ptr to PageTextIndex needs the complete
// type to delete it, and the header only declares that class.
TextbookViewer::~TextbookViewer() = default;

Poppler::Document *TextbookViewer::document() const { return m_doc; }

// Zero without a document, so code that turns this into a page number has to raise it to at least
// 1.
int TextbookViewer::pageCount() const { return m_doc ? m_doc->numPages() : 0; }

QString TextbookViewer::selectionMode() const { return MenuItem40->text(); }

// Replaces the document shown, or closes the view when doc is null. The pointer is kept without
// taking ownership. Controls are refreshed before the fit, and the background work on the page
// texts starts last.
void TextbookViewer::setDocument(Poppler::Document *doc, const QByteArray &bytes)
{
    ++m_docGeneration;
    m_doc = doc;
    if (doc) {
        doc->setRenderHint(Poppler::Document::Antialiasing);
        doc->setRenderHint(Poppler::Document::TextAntialiasing);
        doc->setRenderHint(Poppler::Document::TextHinting);
        doc->setRenderHint(Poppler::Document::TextSlightHinting);
    }
    // The cache gets its source before the view gets the document. setSource drops the queued
    // jobs, so in the reverse order a picture requested by the view while taking the document
    // would be lost.
    m_cache->setSource(doc ? bytes : QByteArray());
    FPdfView->setEnabled(doc != nullptr);
    FPdfView->setDocument(doc);
    // Called directly so that the buttons and the selection state are right for the new document
    // whether or not the view signals a page change. With a null document it switches the controls
    // off.
    FPdfViewPageChange();

    // The page-pair list and the bookmarks tree.
    ComboEditPage->clear();
    ComboEditPage->addItems(pagePairItems(pageCount()));
    // The call made through FPdfViewPageChange above still saw the old list, so the index is set
    // again now that the list is refilled.
    showPagePair();
    // Repainting is held back while the tree is rebuilt, which keeps a long outline from being
    // drawn item by item.
    TreeViewBookmarks->setUpdatesEnabled(false);
    TreeViewBookmarks->clear();
    if (doc)
        fillBookmarks(doc->outline(), nullptr);
    TreeViewBookmarks->setUpdatesEnabled(true);

    ScrollBox->horizontalScrollBar()->setValue(0);
    ScrollBox->verticalScrollBar()->setValue(0);
    Zoom1();
    // Written straight to PgSel, which may be the host's own field. GoToSelectPage is not used
    // here, so opening a document does not run the spread-resources hook.
    PgSel() = 1;
    Zoom1();
    renderAhead();
    // The page texts for the search, extracted after the first spread was asked for.
    m_index->start(doc ? bytes : QByteArray());
}

// Walks the outline depth first. A null parent adds top-level items to the tree itself; children
// are attached to the item just made.
void TextbookViewer::fillBookmarks(const QVector<Poppler::OutlineItem> &items, QTreeWidgetItem *parent)
{
    for (const Poppler::OutlineItem &o : items) {
        auto *it = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(TreeViewBookmarks);
        it->setText(0, o.name());
        const auto dest = o.destination();
        // The target page is stored with the item, 1-based. An entry without a destination gets 0,
        // which TreeViewBookmarksClick rejects as out of range.
        it->setData(0, Qt::UserRole, dest ? dest->pageNumber() : 0);
        if (o.hasChildren())
            fillBookmarks(o.children(), it);
    }
}

// The order matters: the page is set first so that the fit uses its size, and the hook runs last
// so that it finds the page already at its fitted size. PgSel is left to the caller.
void TextbookViewer::GoToSelectPage(int pgs)
{
    FPdfView->setPage(pgs);
    Label1->setText(pairLabel(pgs));
    Zoom1();
    renderAhead();
    if (m_spreadResources)
        m_spreadResources(pgs);
}

// Fits the page into the scroll box. It changes neither zm nor the on-page icons; a caller that
// needs those refreshed does it afterwards, as Button4Click does.
void TextbookViewer::Zoom1()
{
    if (FPdfView->active()) {
        // The box's size must reflect a tree shown or hidden just now.
        if (m_area->layout())
            m_area->layout()->activate();
        // maximumViewportSize is the viewport as it would be without scroll bars, so bars left
        // over from a zoomed page do not make the fit smaller.
        const QSizeF s = fitSize(FPdfView->pageSize(), QSizeF(ScrollBox->maximumViewportSize()));
        if (!s.isEmpty())
            FPdfView->resize(s.toSize());
    }
    FPdfView->update();
}

// The new size is computed from the page's own size and not from the current widget size, so
// repeated calls do not multiply: 2.0 twice is still 2.0. The icons are rebuilt after the resize
// because their places depend on it.
void TextbookViewer::zZoom(double z)
{
    if (FPdfView->active()) {
        const QSizeF s = zoomSize(z, FPdfView->pageSize());
        if (!s.isEmpty())
            FPdfView->resize(s.toSize());
        actRes();
    }
}

void TextbookViewer::actRes()
{
    // The hook is optional; calling an empty std::function would throw.
    if (m_actResPZT)
        m_actResPZT(PgSel());
}

void TextbookViewer::renderAhead()
{
    if (!m_doc || !FPdfView->active())
        return;
    // The spreads next to the one shown, at their fit sizes, so that turning the
    // page finds them ready.
    QList<QPair<int, QSize>> ahead;
    const int page = FPdfView->page();
    // The next page comes first, then the previous one, then the one after next. On page 5 of 6
    // this asks for 6 and 4 and skips 7; on page 1 it skips 0 and asks for 2 and 3.
    for (int p : {page + 1, page - 1, page + 2}) {
        if (p < 1 || p > pageCount())
            continue;
        // Poppler counts pages from 0, the viewer from 1. The page object belongs to the caller
        // and is freed at the end of each round.
        std::unique_ptr<Poppler::Page> pg(m_doc->page(p - 1));
        // Must be the same computation as in Zoom1. The cache finds a picture by its exact size,
        // so a difference of one pixel would make the prepared picture useless.
        const QSizeF s = fitSize(viewedPageSize(pg.get()), QSizeF(ScrollBox->maximumViewportSize()));
        if (!s.isEmpty())
            ahead.push_back({p, s.toSize()});
    }
    FPdfView->requestPictures(ahead);
}

// Navigation --------------------------------------------------------------

void TextbookViewer::SBFirstPageClick()
{
    // GoToSelectPage does not touch PgSel, so the handler sets it itself.
    PgSel() = 1;
    GoToSelectPage(PgSel());
    Zoom1();
}

void TextbookViewer::SBPreviousPageClick()
{
    // Stays at 1 on the first page. The margin strip calls this too, so the disabled state of the
    // button is not enough to keep the number in range.
    PgSel() = std::max(PgSel() - 1, 1);
    GoToSelectPage(PgSel());
}

void TextbookViewer::SBNextPageClick()
{
    // On page 10 of 10 this gives min(11, 10) = 10. Without a document the inner max turns the
    // count 0 into 1, so PgSel does not drop to 0.
    PgSel() = std::min(PgSel() + 1, std::max(pageCount(), 1));
    GoToSelectPage(PgSel());
}

void TextbookViewer::SBLastPageClick()
{
    // Goes to one less than the page count: 10 pages give 9, while one page or none gives 1.
    PgSel() = std::max(pageCount() - 1, 1);
    GoToSelectPage(PgSel());
    Zoom1();
}

void TextbookViewer::ImagePPageClick() { SBPreviousPageClick(); }

void TextbookViewer::ImageNPageClick() { SBNextPageClick(); }

void TextbookViewer::ComboEditPageChange(int index)
{
    // An index of -1 means that no entry is chosen. Otherwise entry 0 stands for page 1.
    if (index < 0)
        return;
    PgSel() = index + 1;
    FPdfView->setPage(PgSel());
    GoToSelectPage(PgSel());
    Zoom1();
}

void TextbookViewer::Button4Click()
{
    Zoom1();
    // Zoom1 has restored the fit but leaves zm alone, so the stored factor is reset here and the
    // icons are rebuilt for the new size.
    zm = 1.0;
    actRes();
}

void TextbookViewer::BCuprinsClick()
{
    TreeViewBookmarks->setVisible(!TreeViewBookmarks->isVisible());
    // The bar's new width is part of what the page is fitted into.
    spliter1->setFixedWidth(TreeViewBookmarks->isVisible() ? 10 : 1);
    Zoom1();
    zm = 1.0;
    actRes();
}

void TextbookViewer::TreeViewBookmarksClick()
{
    QTreeWidgetItem *it = TreeViewBookmarks->currentItem();
    // The current item can be one that is not selected; such a click does not turn the page.
    if (!FPdfView->active() || !it || !it->isSelected())
        return;
    const int p = it->data(0, Qt::UserRole).toInt();
    // Stops entries without a destination, stored as 0, and targets beyond the end of the
    // document.
    if (p < 1 || p > pageCount())
        return;
    FPdfView->setPage(p);
    GoToSelectPage(p);
    PgSel() = p;
    Zoom1();
}

// Page view events ---------------------------------------------------------

void TextbookViewer::FPdfViewPageChange()
{
    const bool on = FPdfView->active();
    const int page = FPdfView->page();
    BCuprins->setEnabled(on);
    EditSearch->setEnabled(on);
    // Back needs a page before this one and forward a page after it, so a document of one page
    // leaves all four buttons disabled.
    SBFirstPage->setEnabled(on && page > 1);
    SBPreviousPage->setEnabled(on && page > 1);
    SBNextPage->setEnabled(on && page < pageCount());
    SBLastPage->setEnabled(on && page < pageCount());
    showPagePair();
    Selecting = false;
    // The ranges refer to the text of the page that was shown and mean nothing on another one; -1
    // stands for no range. The view holds its own copies, which are cleared below.
    SelectionStart = SelectionEnd = SearchStart = SearchEnd = -1;
    FPdfView->setSelectionRange(-1, -1);
    FPdfView->setSearchRange(-1, -1);
}

void TextbookViewer::showPagePair()
{
    // The page-pair list follows the pages as they turn (a page past the list's
    // last pair leaves it blank).
    const int index = FPdfView->active() ? FPdfView->page() - 1 : -1;
    // Page 3 selects index 2. With 9 entries, page 10 would need index 9, which does not exist, so
    // -1 blanks the box.
    ComboEditPage->setCurrentIndex(index >= 0 && index < ComboEditPage->count() ? index : -1);
}

// Tries a web link first, then a link annotation, and starts a selection only where there is
// neither.
void TextbookViewer::FPdfViewMouseDown(QPointF pos, bool secondPress)
{
    m_press = m_lastMove = pos;
    // Kept for the release: a zoom changes the width, and the ratio of the two widths tells where
    // the pressed point has moved.
    m_widthAtPress = FPdfView->width();
    m_mouseDown = true;
    // The second press of a double click opens nothing: one gesture, one opening.
    if (const PageLink *web = FPdfView->linkAt(pos, true)) {
        if (!secondPress && web->target.kind == LinkTarget::OpenUrl)
            OSExecute(web->target.url);
    } else if (const PageLink *annot = FPdfView->linkAt(pos, false)) {
        if (secondPress)
            return;
        if (annot->target.kind == LinkTarget::OpenUrl)
            OSExecute(annot->target.url);
        else if (annot->target.kind == LinkTarget::GoToPage)
            FPdfView->setPage(annot->target.page);
    } else if (!secondPress) {
        Selecting = true;
        // A new press drops the previous selection. The second press of a double click skips this
        // branch; FPdfViewDblClick starts the selection then.
        SelectionStart = SelectionEnd = -1;
        FPdfView->setSelectionRange(-1, -1);
    }
}

void TextbookViewer::FPdfViewMouseMove(QPointF pos, QPoint globalPos)
{
    iresSt->setText(QStringLiteral(" "));
    iresDr->setText(QStringLiteral(" "));
    lbres->setText(QStringLiteral(" "));
    const QString mode = selectionMode();
    // The band follows the pointer only while the button is down and a mode that needs a rectangle
    // is chosen.
    if (m_mouseDown && (mode == kText || mode == kZoom))
        FPdfView->setRubberBand(QRectF(m_press, pos));
    // Both flags are kept as members because FPdfViewDblClick reads them later, without a position
    // of its own.
    m_webLinkUnder = FPdfView->linkAt(pos, true) != nullptr;
    m_annotUnder = FPdfView->linkAt(pos, false) != nullptr;
    // During a selection the arrow stays, so the cursor does not flicker when the drag crosses a
    // link.
    if (Selecting || (!m_webLinkUnder && !m_annotUnder))
        FPdfView->setCursor(Qt::ArrowCursor);
    else
        FPdfView->setCursor(Qt::PointingHandCursor);
    m_lastMove = pos;
    lbres->hide();
    Q_EMIT pageMouseMoved(globalPos);
}

// Finishes the gesture begun in FPdfViewMouseDown. Zoom and text modes last for one drag: each
// branch sets the mode back to kNot, which also keeps the text branch from running after a zoom.
void TextbookViewer::FPdfViewMouseUp(QPointF pos)
{
    if (selectionMode() == kZoom) {
        const double z = rectZoomFactor(m_press, pos, QSizeF(FPdfView->size()));
        // A factor that is not positive leaves the size and the scroll position as they are, but
        // the mode still ends.
        if (z > 0) {
            zm = clampZoom(z, FPdfView->pageSize());
            zZoom(zm);
            // If the page was 600 wide at the press and is 1500 now, r is 2.5, and a press at x =
            // 200 scrolls to 500. That brings the pressed point to the left edge; the vertical bar
            // works the same way. m_widthAtPress is a double, so the division keeps its fraction.
            // The scroll bars clip values beyond their range.
            const double r = m_widthAtPress > 0 ? FPdfView->width() / m_widthAtPress : 1.0;
            ScrollBox->horizontalScrollBar()->setValue(0);
            ScrollBox->verticalScrollBar()->setValue(0);
            ScrollBox->horizontalScrollBar()->setValue(qRound(r * m_press.x()));
            ScrollBox->verticalScrollBar()->setValue(qRound(r * m_press.y()));
        }
        actRes();
        setMode(kNot);
    }
    if (selectionMode() == kText) {
        const QRect px(QPoint(qRound(m_press.x()), qRound(m_press.y())),
                       QPoint(qRound(pos.x()), qRound(pos.y())));
        // A rectangle dragged up or to the left holds the same text.
        const QRectF r = px.normalized();
        // The drag is in widget pixels, while Poppler wants page coordinates, so both corners are
        // converted by the view.
        const QRectF pts(FPdfView->toPage(r.topLeft()), FPdfView->toPage(r.bottomRight()));
        QString text;
        if (const Poppler::Page *pg = FPdfView->popplerPage())
            text = pg->text(pts);
        // Emitted even when the text is empty, so a receiver must expect an empty string.
        Q_EMIT textSelected(text);
        setMode(kNot);
    }
    m_mouseDown = false;
    // A null rectangle takes the band off the page. This and the lines around it run for each
    // release, whatever the mode.
    FPdfView->setRubberBand(QRectF());
    Selecting = false;
    Q_EMIT pageMouseReleased();
}

void TextbookViewer::FPdfViewDblClick()
{
    // An unset hook counts as not editing. While on-page editing is active, a double click is
    // ignored here.
    if ((m_onPageEditing && m_onPageEditing()) || !FPdfView->active())
        return;
    FPdfView->setFocus();
    // A web link under the pointer was opened by the first press already.
    if (!m_webLinkUnder && !m_annotUnder) {
        Selecting = true;
        SelectionStart = SelectionEnd = -1;
        FPdfView->setSelectionRange(-1, -1);
    }
}

void TextbookViewer::OSExecute(const QUrl &url)
{
    // Only http, https and mailto addresses are opened; a failure is not reported.
    zant::launcher().openUrl(url);
}

// Mouse modes ----------------------------------------------------------------

void TextbookViewer::setMode(const QString &mode) { MenuItem40->setText(mode); }

// The choices only change the caption; the mouse handlers read it at the next move or release.
void TextbookViewer::MenuItem41Click() { setMode(kNot); }

void TextbookViewer::MenuItem42Click() { setMode(kText); }

void TextbookViewer::MenuItem43Click() { setMode(kZoom); }

namespace {
// The screenshot tools looked for on the path, in order, each with the arguments
// that make it capture a region chosen with the mouse.
const QList<QStringList> &screenshotTools()
{
    // Built on the first call and shared afterwards. The first string of each entry must be the
    // bare program name: it is looked up on the path and also listed in the message to the user.
    static const QList<QStringList> tools = {
        {QStringLiteral("gnome-screenshot"), QStringLiteral("--area")},
        {QStringLiteral("spectacle"), QStringLiteral("--region")},
        {QStringLiteral("xfce4-screenshooter"), QStringLiteral("--region")},
        {QStringLiteral("flameshot"), QStringLiteral("gui")},
    };
    return tools;
}
} // namespace

// Builds the message from the same tool list that the search uses, so a tool added there is named
// here as well.
QString screenshotMissingMessage(const QString &program, const QString &settingsFile)
{
    QStringList names;
    for (const QStringList &t : screenshotTools())
        names << t.first();
    const QString first = program.isEmpty()
        ? QStringLiteral("Nu s-a găsit niciun program de captură a ecranului.")
        : QStringLiteral("Niciun program nu a putut captura ecranul:\n%1").arg(program);
    // The arg call binds to this second part only, so a percent sign in the program name held in
    // first is not taken for a placeholder. Joining all names but the last gives
    // "gnome-screenshot, spectacle, xfce4-screenshooter" for %1 and "flameshot" for %2.
    return first + QStringLiteral("\n\"Selectare Imagine\" are nevoie de un program de captură a ecranului: "
                                  "instalați %1 sau %2 ori scrieți linia lui de comandă ca commands/screenshot "
                                  "în fișierul de setări\n%3")
                       .arg(names.mid(0, names.size() - 1).join(QStringLiteral(", ")), names.last(),
                            QDir::toNativeSeparators(settingsFile));
}

QStringList TextbookViewer::screenshotCommand() const
{
    // A command set by the host wins over the settings file, and that wins over the search on the
    // path.
    if (!m_screenshot.isEmpty())
        return m_screenshot;
    // The program's own settings file, beside the other outside commands. The
    // command is split into program and arguments; no shell ever sees it.
    const QStringList set = QProcess::splitCommand(zant::programSettings().value(QStringLiteral("commands/screenshot")).toString());
    if (!set.isEmpty())
        return set;
    // Each entry is taken by value, so writing the full path into t[0] below leaves the shared
    // list unchanged.
    for (QStringList t : screenshotTools()) {
        const QString exe = QStandardPaths::findExecutable(t.first());
        if (!exe.isEmpty()) {
            t[0] = exe;
            return t;
        }
    }
    // An empty list tells MenuItem86Click that there is nothing to start.
    return {};
}

void TextbookViewer::MenuItem86Click()
{
    // "Selectare Imagine" starts the desktop's screenshot program with an argument
    // list; the mode does not change. Without one, or when it cannot be started,
    // the user is told what to install.
    const QStringList cmd = screenshotCommand();
    if (cmd.isEmpty()) {
        zant::showMessage(m_area->window(), screenshotMissingMessage(QString(), zant::programSettings().fileName()));
        return;
    }
    QString program = cmd.first();
    // A name with a slash is a path and is used as given. A bare name is looked up; if that fails
    // it is passed on unchanged, and the launcher's result decides whether the message appears.
    if (!program.contains(QLatin1Char('/'))) {
        const QString exe = QStandardPaths::findExecutable(program);
        if (!exe.isEmpty())
            program = exe;
    }
    // The message names the command as it was configured, not the resolved path, so the user can
    // recognise it in the settings.
    if (!zant::launcher().startProgram(program, cmd.mid(1)))
        zant::showMessage(m_area->window(), screenshotMissingMessage(cmd.first(), zant::programSettings().fileName()));
}

} // namespace zant::viewer
