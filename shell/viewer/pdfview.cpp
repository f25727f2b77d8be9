#include "pdfview.h"

#include "rendercache.h"

#include <poppler-qt6.h>

#include <QMouseEvent>
#include <QPainter>
#include <QPen>

namespace zant::viewer {

TPdfView::TPdfView(RenderCache *cache, QWidget *parent) : QWidget(parent), m_cache(cache)
{
    setObjectName(QStringLiteral("FPdfView"));
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::ClickFocus);
    connect(m_cache, &RenderCache::rendered, this, &TPdfView::onRendered);
}

TPdfView::~TPdfView() = default;

void TPdfView::setDocument(Poppler::Document *doc)
{
    m_doc = doc;
    m_page = 0;
    m_own = QImage();
    m_ownPage = 0;
    m_popplerPage.reset();
    m_textRead = m_linksRead = false;
    m_text = {};
    m_links.clear();
    if (doc && doc->numPages() > 0)
        setPage(1);
    update();
}

int TPdfView::pageCount() const { return m_doc ? m_doc->numPages() : 0; }

void TPdfView::setPage(int page)
{
    if (!m_doc || page < 1 || page > pageCount() || page == m_page)
        return;
    m_page = page;
    m_popplerPage = m_doc->page(page - 1);
    m_textRead = m_linksRead = false;
    m_text = {};
    m_links.clear();
    m_selFirst = m_selLast = m_searchFirst = m_searchLast = -1;
    update();
    Q_EMIT pageChanged(page);
}

QSizeF TPdfView::pageSize() const { return viewedPageSize(m_popplerPage.get()); }

const PageText &TPdfView::text()
{
    if (!m_textRead) {
        m_text = pageText(m_popplerPage.get());
        m_textRead = true;
    }
    return m_text;
}

const QVector<PageLink> &TPdfView::links()
{
    if (!m_linksRead) {
        m_links = pageLinks(m_popplerPage.get(), text(), pageCount());
        m_linksRead = true;
    }
    return m_links;
}

QPointF TPdfView::toPage(QPointF p) const
{
    const QSizeF pts = pageSize();
    if (pts.isEmpty() || width() <= 0 || height() <= 0)
        return {};
    return {p.x() * pts.width() / width(), p.y() * pts.height() / height()};
}

QRectF TPdfView::toView(const QRectF &r) const
{
    const QSizeF pts = pageSize();
    if (pts.isEmpty())
        return {};
    const double sx = width() / pts.width(), sy = height() / pts.height();
    return {r.left() * sx, r.top() * sy, r.width() * sx, r.height() * sy};
}

const PageLink *TPdfView::linkAt(QPointF viewPoint, bool webLinks)
{
    if (!m_popplerPage)
        return nullptr;
    const QPointF p = toPage(QPointF(qRound(viewPoint.x()), qRound(viewPoint.y())));
    for (const PageLink &l : links()) {
        if (l.isWebLink != webLinks)
            continue;
        for (const QRectF &a : l.areas)
            if (a.contains(p))
                return &l;
    }
    return nullptr;
}

void TPdfView::setSelectionRange(int first, int last)
{
    m_selFirst = first;
    m_selLast = last;
    update();
}

void TPdfView::setSearchRange(int first, int last)
{
    m_searchFirst = first;
    m_searchLast = last;
    update();
}

void TPdfView::setRubberBand(const QRectF &r)
{
    m_band = r;
    update();
}

QSize TPdfView::pixelSize() const { return (QSizeF(size()) * devicePixelRatioF()).toSize(); }

void TPdfView::requestPictures(const QList<QPair<int, QSize>> &ahead)
{
    if (!m_doc || m_page < 1 || !m_cache || !m_cache->hasSource())
        return;
    QList<RenderCache::Job> jobs;
    jobs.push_back({m_page, pixelSize()});
    for (const auto &a : ahead)
        jobs.push_back({a.first, (QSizeF(a.second) * devicePixelRatioF()).toSize()});
    m_cache->request(jobs);
}

bool TPdfView::pictureReady() const
{
    return m_cache && !m_cache->cached(m_page, pixelSize()).isNull();
}

void TPdfView::onRendered(int page, QSize size)
{
    if (page == m_page && size == pixelSize())
        update();
}

void TPdfView::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    // A new size renders anew; the old picture is drawn scaled meanwhile.
    requestPictures({});
}

void TPdfView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    if (!m_popplerPage || !isEnabled() || !m_cache)
        return;
    const QSize px = pixelSize();
    QImage img = m_cache->cached(m_page, px);
    if (img.isNull() && !m_cache->hasSource() && !px.isEmpty()) {
        // Without a worker copy of the document the page renders here, once per
        // page and size.
        if (m_ownPage != m_page || m_own.size() != px) {
            const QSizeF pts = m_popplerPage->pageSizeF();
            m_own = m_popplerPage->renderToImage(px.width() * 72.0 / pts.width(),
                                                 px.height() * 72.0 / pts.height(), 0, 0,
                                                 px.width(), px.height());
            m_ownPage = m_page;
        }
        img = m_own;
    }
    if (img.isNull())
        img = m_cache->anySize(m_page);
    if (!img.isNull())
        p.drawImage(rect(), img);

    auto highlight = [&](int first, int last, QRgb argb) {
        if (first < 0 || last < first)
            return;
        for (const QRectF &r : text().rangeRects(first, last))
            p.fillRect(toView(r), QColor::fromRgba(argb));
    };
    highlight(m_selFirst, m_selLast, 0x8080C0F0);
    highlight(m_searchFirst, m_searchLast, 0x8000E000);

    if (!m_band.isNull()) {
        QPen pen(QColor::fromRgba(0xFFFF0000), 2, Qt::DotLine, Qt::SquareCap, Qt::MiterJoin);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawRect(m_band.normalized());
    }
}

void TPdfView::mousePressEvent(QMouseEvent *e)
{
    Q_EMIT mousePressed(e->position(), false);
}

void TPdfView::mouseMoveEvent(QMouseEvent *e)
{
    Q_EMIT mouseMoved(e->position(), e->globalPosition().toPoint());
}

void TPdfView::mouseReleaseEvent(QMouseEvent *e)
{
    Q_EMIT mouseReleased(e->position());
}

void TPdfView::mouseDoubleClickEvent(QMouseEvent *e)
{
    // Qt turns the second press of a double click into this event.
    Q_EMIT mousePressed(e->position(), true);
    Q_EMIT doubleClicked();
}

} // namespace zant::viewer
