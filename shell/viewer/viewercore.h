#pragma once
// Headless rules of the textbook viewer: the page-pair texts, the fit and zoom
// sizes, a page's text with one box per character, the links found on a page and
// what a press on each of them is allowed to do. Nothing here touches a widget.

#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVector>

namespace Poppler {
class Document;
class Page;
class Link;
} // namespace Poppler

namespace zant::viewer {

// Items of the page-pair list: item k (1 <= k <= pageCount - 1) reads
// "  " + (2k-2) + " - " + (2k-1). The last PDF page has no item.
QStringList pagePairItems(int pageCount);

// The two page numbers of spread pgs, three digits each: 1 -> "000-001".
QString pairLabel(int pgs);

// Page size in points as the view sees it: width and height swap for a page
// turned by 90 or 270 degrees. An empty size for a missing page.
QSizeF viewedPageSize(const Poppler::Page *page);

// The fit size of a page of `pagePts` points in a scroll box whose viewport can
// be `box` pixels; never larger than the box. An empty page or box gives an
// empty size.
QSizeF fitSize(QSizeF pagePts, QSizeF box);

// The view size for zoom factor z. The factor is kept between the lower bound
// of 0.1 and the largest factor for which no side exceeds maxViewSide().
QSizeF zoomSize(double z, QSizeF pagePts);
double clampZoom(double z, QSizeF pagePts);
constexpr double maxViewSide() { return 6000.0; }

// The zoom factor of a zoom rectangle dragged from `press` to `release` on a view
// of `viewSize`; 0 when the rectangle was not drawn down and to the right.
double rectZoomFactor(QPointF press, QPointF release, QSizeF viewSize);

// A page's text in the viewer's own index space: the words in reading order, a
// blank between words of a line where the page has one, a line break between lines.
// boxes[i] is the box of text[i] in points (empty for an inserted separator).
struct PageText {
    QString text;
    QVector<QRectF> boxes;

    // The union of the boxes of characters first..last, one rectangle per line.
    QVector<QRectF> rangeRects(int first, int last) const;
    // The index of the character whose box, grown by `tolerance` points, holds p;
    // -1 when none does.
    int charAt(QPointF p, double tolerance = 0.0) const;
};

// Renders page `index` (0-based) as large as fits into `box`, keeping its
// proportions; a null image for a missing page or an empty box.
QImage renderFitted(Poppler::Document *doc, int index, QSize box);

// Extracts the text of one page; an empty PageText for a missing page.
PageText pageText(const Poppler::Page *page);

// What a press on a link may do.
struct LinkTarget {
    enum Kind {
        None,       // nothing under the point
        OpenUrl,    // open `url` (http, https or mailto only)
        GoToPage,   // show PDF page `page` (1-based, inside the document)
        Refused,    // a program launch, another document, an address of another
                    // kind or a page outside the document: nothing happens
    };
    Kind kind = None;
    QUrl url;
    int page = 0;
    QRectF area; // in points
};

// A link of the page: a link annotation, or a web address written in the page text.
struct PageLink {
    bool isWebLink = false; // found in the text rather than in an annotation
    LinkTarget target;
    QVector<QRectF> areas; // in points
};

// Classifies a link annotation for a document of pageCount pages.
LinkTarget classifyLink(const Poppler::Link &link, QSizeF pagePts, int pageCount);
// Classifies a written address: "www." addresses are taken as http.
LinkTarget classifyAddress(const QString &address);

// Web addresses written in a page text (http://, https://, www., mailto:).
struct TextAddress {
    int first = 0;
    int last = 0; // inclusive
    QString address;
};
QVector<TextAddress> findAddresses(const QString &text);

// Every link of a page: annotation links first, then the written addresses.
QVector<PageLink> pageLinks(const Poppler::Page *page, const PageText &text, int pageCount);

} // namespace zant::viewer
