// The search box and the page keys of the textbook viewer.
#include "textbookviewer.h"

#include "pdfview.h"
#include "textindex.h"
#include "textsearch.h"
#include "viewercore.h"

#include "shared/ui/messages.h"

#include <poppler-qt6.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QToolButton>

namespace zant::viewer {

namespace {
// Sees the key presses of one window before its focused control does.
class PageKeyFilter : public QObject {
public:
    PageKeyFilter(TextbookViewer *v, QWidget *window) : QObject(v), m_viewer(v), m_window(window) {}
    bool eventFilter(QObject *obj, QEvent *e) override
    {
        if (e->type() != QEvent::KeyPress || !m_window)
            return false;
        auto *w = qobject_cast<QWidget *>(obj);
        if (!w || w->window() != m_window)
            return false;
        auto *ke = static_cast<QKeyEvent *>(e);
        if (ke->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
            return false;
        return m_viewer->pageKey(ke->key(), QApplication::focusWidget());
    }

private:
    TextbookViewer *m_viewer;
    QPointer<QWidget> m_window;
};
} // namespace

// Search -------------------------------------------------------------------

void TextbookViewer::EditSearchClick() { SButton9->setEnabled(true); }

void TextbookViewer::SButton9Click()
{
    // The search lets the event loop run between pages; a second press meanwhile
    // would start a second search over the first one.
    if (m_searching || !m_doc)
        return;
    if (EditSearch->text().isEmpty())
        EditSearch->setText(QStringLiteral(" "));
    m_searching = true;
    const quint64 generation = m_docGeneration;
    QPointer<TextbookViewer> self(this);
    Poppler::Document *doc = m_doc;
    TextSearch search([this, doc](int page) -> QString {
        if (page == FPdfView->page())
            return FPdfView->text().text;
        // Pages the background index already holds are not read from the PDF again.
        if (std::optional<QString> indexed = m_index->text(page))
            return *std::move(indexed);
        std::unique_ptr<Poppler::Page> pg(doc->page(page - 1));
        return pageText(pg.get()).text;
    });
    search.begin(EditSearch->text(), FPdfView->page(), pageCount(), SearchStart == -1 ? -1 : SearchEnd);
    SearchStart = SearchEnd = -1;
    FPdfView->setSearchRange(-1, -1);
    while (!search.step()) {
        QCoreApplication::processEvents();
        if (!self)
            return;
        if (m_docGeneration != generation) { // another textbook was opened meanwhile
            m_searching = false;
            return;
        }
    }
    m_searching = false;
    if (!search.found()) {
        FPdfView->update();
        zant::showMessage(m_area->window(), QStringLiteral("Text not found"));
        if (!self || m_docGeneration != generation)
            return;
    } else {
        FPdfView->setPage(search.page());
        SearchStart = search.hitStart();
        SearchEnd = search.hitEnd();
        FPdfView->setSearchRange(SearchStart, SearchEnd);
    }
    Zoom1();
    PgSel() = search.page();
    GoToSelectPage(PgSel());
    Q_EMIT searchFinished(search.found());
}

// Keys ---------------------------------------------------------------------

void TextbookViewer::installPageKeys(QWidget *window)
{
    if (m_keyFilter)
        qApp->removeEventFilter(m_keyFilter);
    m_keyFilter = new PageKeyFilter(this, window);
    qApp->installEventFilter(m_keyFilter);
}

bool TextbookViewer::pageKey(int key, QWidget *focus)
{
    const bool inSearch = focus && focus == EditSearch;
    QToolButton *b = nullptr;
    switch (key) {
    case Qt::Key_PageUp:
    case Qt::Key_Up:
        b = SBPreviousPage;
        break;
    case Qt::Key_Left:
        if (inSearch)
            return false;
        b = SBPreviousPage;
        break;
    case Qt::Key_PageDown:
    case Qt::Key_Down:
        b = SBNextPage;
        break;
    case Qt::Key_Right:
        if (inSearch)
            return false;
        b = SBNextPage;
        break;
    case Qt::Key_End:
        if (inSearch)
            return false;
        b = SBLastPage;
        break;
    case Qt::Key_Home:
        if (inSearch)
            return false;
        b = SBFirstPage;
        break;
    default:
        return false;
    }
    if (b->isEnabled())
        b->click();
    return true;
}

} // namespace zant::viewer
