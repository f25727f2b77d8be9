/*
 * Shows one PDF page as a picture: showPage renders it to fit a box and resizes the widget to the
 * result, and paintEvent draws the kept picture on white.
 */
#include "pageoneview.h"

#include <QPainter>
#include <poppler-qt6.h>

PageOneView::PageOneView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FPdfView"));
}

void PageOneView::setDocument(Poppler::Document *doc)
{
    m_doc = doc;
    m_index = -1;
    m_image = QImage();
    update();
}

QImage PageOneView::renderFitted(Poppler::Document *doc, int index, const QSize &box)
{
    if (!doc || index < 0 || index >= doc->numPages() || box.isEmpty())
        return {};
    std::unique_ptr<Poppler::Page> page = doc->page(index);
    if (!page)
        return {};
    const QSizeF pts = page->pageSizeF();
    if (pts.isEmpty())
        return {};
    // The smaller ratio keeps the whole page inside: a 600 by 800 point page in a 300 by 200 box
    // gives min(0.5, 0.25), thus 18 dpi and a 150 by 200 picture.
    const double scale = std::min(box.width() / pts.width(), box.height() / pts.height());
    doc->setRenderHint(Poppler::Document::Antialiasing, true);
    doc->setRenderHint(Poppler::Document::TextAntialiasing, true);
    QImage img = page->renderToImage(72.0 * scale, 72.0 * scale);
    return img;
}

void PageOneView::showPage(int index, const QSize &box)
{
    m_index = index;
    m_image = renderFitted(m_doc, index, box);
    if (!m_image.isNull())
        resize(m_image.size());
    update();
}

void PageOneView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    if (!m_image.isNull())
        p.drawImage(0, 0, m_image);
}
