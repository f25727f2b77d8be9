#pragma once
// The textbook viewer of the main window: the spread shown in the page view, the
// page-pair list and its label, first/previous/next/last, the margin strips, the
// page keys, fit and zoom, the bookmarks tree, the search, the three mouse modes
// and the links. The main window places its parts and fills the hooks through
// which a spread's resources are shown; everything else is kept here.

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QStringList>
#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QAction;
class QScrollArea;
class QToolButton;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace Poppler {
class Document;
class OutlineItem;
} // namespace Poppler

namespace zant::viewer {

class PageTextIndex;
class RenderCache;
class TPdfView;
class TMarginImage;
class TSplitBar;

// What "Selectare Imagine" says when no screen-capture program could be started:
// the program tried (empty when none was found), the tools to install and the
// settings file where a command line of one's own can be set.
QString screenshotMissingMessage(const QString &program, const QString &settingsFile);

class TextbookViewer : public QObject {
    Q_OBJECT
public:
    // The controls are created at once; `host` is the window whose keys turn pages
    // (installPageKeys) and the parent of the parts until the host places them.
    explicit TextbookViewer(QWidget *host);
    ~TextbookViewer() override;

    // Parts for the host's layout.
    QWidget *viewArea() const { return m_area; }         // tree, splitter, margins, page
    QWidget *searchGroup() const { return m_searchGroup; } // "Content", search box and button
    QWidget *navigationPanel() const { return m_nav; }   // first, previous, list, next, last
    QWidget *selectionGroup() const { return m_selGroup; } // mouse-mode menu and "Zoom x1"
    // Controls of the viewing area the host works with.
    QScrollArea *scrollBox() const { return ScrollBox; }
    QWidget *leftStrip() const { return ToolBar1; }
    QWidget *rightStrip() const { return ToolBar2; }

    // Opens a document in the view: page 1, the page-pair list and the bookmarks,
    // a fit, PgSel := 1. `bytes` are the document's bytes, from which the worker
    // that renders ahead opens its own copy; without them pages render on this
    // thread. nullptr closes the view. The document must outlive the viewer's use.
    void setDocument(Poppler::Document *doc, const QByteArray &bytes = {});
    Poppler::Document *document() const;
    int pageCount() const;

    // The page pair shown. The host may keep it in its own field.
    void bindPgSel(int *pgSel) { m_pgSel = pgSel ? pgSel : &m_ownPgSel; }
    int &PgSel() { return *m_pgSel; }

    // Shows spread pgs: the PDF page, Label1, a fit; then the spread's resources
    // through the hook. PgSel is not changed.
    void GoToSelectPage(int pgs);
    void Zoom1();
    void zZoom(double z);

    // Hooks filled by the host.
    // Resources of a spread, run last by GoToSelectPage (banner, margins, icons).
    void setSpreadResources(std::function<void(int pgs)> f) { m_spreadResources = std::move(f); }
    // Rebuilds the on-page icons after the page view changed size.
    void setActResPZT(std::function<void(int pgs)> f) { m_actResPZT = std::move(f); }
    // True while the on-page editing banner "Editing OnPageResources!" is shown.
    void setOnPageEditing(std::function<bool()> f) { m_onPageEditing = std::move(f); }

    // Page keys of the host window, seen before its focused control.
    void installPageKeys(QWidget *window);
    // Handles a page key; true when the key was consumed.
    bool pageKey(int key, QWidget *focus);

    // The screenshot command of "Selectare Imagine": program and arguments. Without
    // one set here, the command line "commands/screenshot" of the program's settings
    // file is used, and without that the first screenshot tool found on the path.
    // When there is none, or it cannot be started, a message says what to install.
    void setScreenshotCommand(const QStringList &command) { m_screenshot = command; }
    QStringList screenshotCommand() const;

    // State of the viewer.
    int SearchStart = -1, SearchEnd = -1;
    int SelectionStart = -1, SelectionEnd = -1;
    bool Selecting = false;
    double zm = 1.0;
    QString selectionMode() const; // the text of MenuItem40

    TPdfView *view() const { return FPdfView; }
    RenderCache *cache() const { return m_cache; }
    // The page texts extracted in the background after a textbook opens.
    PageTextIndex *textIndex() const { return m_index.get(); }

    // Handlers.
    void SBFirstPageClick();
    void SBPreviousPageClick();
    void SBNextPageClick();
    void SBLastPageClick();
    void ComboEditPageChange(int index);
    void Button4Click();
    void BCuprinsClick();
    void TreeViewBookmarksClick();
    void SButton9Click();
    void EditSearchClick();
    void MenuItem41Click();
    void MenuItem42Click();
    void MenuItem43Click();
    void MenuItem86Click();
    void ImagePPageClick();
    void ImageNPageClick();
    void FPdfViewMouseDown(QPointF pos, bool secondPress);
    void FPdfViewMouseMove(QPointF pos, QPoint globalPos);
    void FPdfViewMouseUp(QPointF pos);
    void FPdfViewDblClick();
    void FPdfViewPageChange();
    void OSExecute(const QUrl &url);

Q_SIGNALS:
    // The text of a selected page rectangle, for the read-aloud window's red1.
    void textSelected(const QString &text);
    // The mouse moved over the page view / was released there (icon and editor drags).
    void pageMouseMoved(QPoint globalPos);
    void pageMouseReleased();
    // A search ended (found or "Text not found").
    void searchFinished(bool found);

private:
    void buildForm(QWidget *host);
    void fillBookmarks(const QVector<Poppler::OutlineItem> &items, QTreeWidgetItem *parent);
    void setMode(const QString &mode);
    void renderAhead();
    void showPagePair();
    void actRes();
    bool searching() const { return m_searching; }

    // Controls.
    QWidget *m_area = nullptr, *m_searchGroup = nullptr, *m_nav = nullptr, *m_selGroup = nullptr;
    QTreeWidget *TreeViewBookmarks = nullptr;
    TSplitBar *spliter1 = nullptr;
    QWidget *ToolBar1 = nullptr, *ToolBar2 = nullptr;
    TMarginImage *ImagePPage = nullptr, *ImageNPage = nullptr;
    QLabel *iresSt = nullptr, *iresDr = nullptr, *lbres = nullptr;
    QScrollArea *ScrollBox = nullptr;
    TPdfView *FPdfView = nullptr;
    QPushButton *BCuprins = nullptr;
    QLineEdit *EditSearch = nullptr;
    QToolButton *SButton9 = nullptr;
    QToolButton *SBFirstPage = nullptr, *SBPreviousPage = nullptr, *SBNextPage = nullptr,
                *SBLastPage = nullptr;
    QLabel *Label1 = nullptr;
    QComboBox *ComboEditPage = nullptr;
    QToolButton *MenuItem40 = nullptr;
    QAction *MenuItem41 = nullptr, *MenuItem42 = nullptr, *MenuItem43 = nullptr,
            *MenuItem86 = nullptr;
    QPushButton *Button4 = nullptr;

    RenderCache *m_cache = nullptr;
    std::unique_ptr<PageTextIndex> m_index;
    Poppler::Document *m_doc = nullptr;
    int m_ownPgSel = 1;
    int *m_pgSel = &m_ownPgSel;
    std::function<void(int)> m_spreadResources;
    std::function<void(int)> m_actResPZT;
    std::function<bool()> m_onPageEditing;
    QStringList m_screenshot;

    // Mouse state.
    QPointF m_press, m_lastMove;
    double m_widthAtPress = 0;
    bool m_mouseDown = false;
    bool m_webLinkUnder = false, m_annotUnder = false;
    bool m_searching = false;
    quint64 m_docGeneration = 0;
    QPointer<QObject> m_keyFilter;
};

} // namespace zant::viewer
