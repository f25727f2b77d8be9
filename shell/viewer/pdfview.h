#pragma once
// The page view: paints the rendered page of the spread shown, the selection and
// search highlights and the rubber band, and reports the mouse to the viewer. The
// resource icons are its children. Pictures come from the RenderCache; while the
// right size is rendering, the page is drawn from any other size of it.

#include "viewercore.h"

#include <QImage>
#include <QPointer>
#include <QWidget>
#include <memory>

namespace Poppler {
class Document;
class Page;
} // namespace Poppler

namespace zant::viewer {

class RenderCache;

class TPdfView : public QWidget {
    Q_OBJECT
public:
    explicit TPdfView(RenderCache *cache, QWidget *parent = nullptr);
    ~TPdfView() override;

    // A document shown from page 1; nullptr makes the view inactive.
    void setDocument(Poppler::Document *doc);
    bool active() const { return m_doc != nullptr; }
    Poppler::Document *document() const { return m_doc; }
    int pageCount() const;

    // The PDF page shown (1-based). A change emits pageChanged.
    int page() const { return m_page; }
    void setPage(int page);
    const Poppler::Page *popplerPage() const { return m_popplerPage.get(); }
    QSizeF pageSize() const; // in points, as shown

    // Text and links of the page shown, read when first needed.
    const PageText &text();
    const QVector<PageLink> &links();

    // View point -> page point.
    QPointF toPage(QPointF viewPoint) const;
    QRectF toView(const QRectF &pageRect) const;

    // The link under a view point (web links first); nullptr when none.
    const PageLink *linkAt(QPointF viewPoint, bool webLinks);

    // Highlights (character ranges of text(), -1 for none) and the rubber band.
    void setSelectionRange(int first, int last);
    void setSearchRange(int first, int last);
    void setRubberBand(const QRectF &r);
    int selectionStart() const { return m_selFirst; }
    int searchStart() const { return m_searchFirst; }
    int searchEnd() const { return m_searchLast; }

    // Renders the page shown at the current size now and the pages in `ahead`
    // at their fit sizes afterwards.
    void requestPictures(const QList<QPair<int, QSize>> &ahead);
    // True when the picture at the view's size is in the cache.
    bool pictureReady() const;

Q_SIGNALS:
    void pageChanged(int page);
    void mousePressed(QPointF pos, bool secondPress);
    void mouseMoved(QPointF pos, QPoint globalPos);
    void mouseReleased(QPointF pos);
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    void onRendered(int page, QSize size);
    QSize pixelSize() const;

    // The viewer owns the cache; it may go first when the window closes.
    QPointer<RenderCache> m_cache;
    Poppler::Document *m_doc = nullptr;
    int m_page = 0;
    std::unique_ptr<Poppler::Page> m_popplerPage;
    bool m_textRead = false;
    bool m_linksRead = false;
    PageText m_text;
    QVector<PageLink> m_links;
    int m_selFirst = -1, m_selLast = -1;
    int m_searchFirst = -1, m_searchLast = -1;
    QRectF m_band;
    // The picture rendered here when no worker copy of the document exists.
    QImage m_own;
    int m_ownPage = 0;
};

} // namespace zant::viewer
