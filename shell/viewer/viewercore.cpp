#include "viewercore.h"

#include "shared/core/launcher.h"

#include <poppler-qt6.h>

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace zant::viewer {

QStringList pagePairItems(int pageCount)
{
    QStringList items;
    for (int k = 1; k <= pageCount - 1; ++k)
        items << QStringLiteral("  %1 - %2").arg(2 * k - 2).arg(2 * k - 1);
    return items;
}

QString pairLabel(int pgs)
{
    return QStringLiteral("%1-%2")
        .arg(2 * pgs - 2, 3, 10, QLatin1Char('0'))
        .arg(2 * pgs - 1, 3, 10, QLatin1Char('0'));
}

QSizeF viewedPageSize(const Poppler::Page *page)
{
    if (!page)
        return {};
    // poppler already reports the size of a turned page with its sides swapped,
    // in the same space as the text boxes and link areas.
    return page->pageSizeF();
}

QSizeF fitSize(QSizeF pagePts, QSizeF box)
{
    const double w = pagePts.width(), h = pagePts.height();
    if (w <= 0 || h <= 0 || box.width() <= 0 || box.height() <= 0)
        return {};
    const double rw = box.width() / w;
    const double rh = box.height() / h;
    const double z = rw > rh ? box.height() / h * 70 / 96 : box.width() / w * 70 / 96;
    const double a = (z + 0.015) * 96;
    QSizeF fit(a * w / 72, a * h / 72);
    // The allowance of 0.015 can pass a small box by a few pixels; the fit never
    // leaves the box, or a scroll bar would appear.
    if (fit.width() > box.width() || fit.height() > box.height())
        fit.scale(box, Qt::KeepAspectRatio);
    return fit;
}

double clampZoom(double z, QSizeF pagePts)
{
    const double side = std::max(pagePts.width(), pagePts.height());
    double hi = side > 0 ? maxViewSide() * 72 / (96 * side) : 1.0;
    if (!(z >= 0.1)) // also NaN
        z = 0.1;
    return std::min(z, std::max(hi, 0.1));
}

QSizeF zoomSize(double z, QSizeF pagePts)
{
    z = clampZoom(z, pagePts);
    return {z * 96 * pagePts.width() / 72, z * 96 * pagePts.height() / 72};
}

double rectZoomFactor(QPointF press, QPointF release, QSizeF viewSize)
{
    if (!(release.x() > press.x() && release.y() > press.y()))
        return 0;
    const double zx = viewSize.width() / (release.x() - press.x());
    const double zy = viewSize.height() / (release.y() - press.y());
    return std::min(zx, zy);
}

QVector<QRectF> PageText::rangeRects(int first, int last) const
{
    QVector<QRectF> out;
    first = std::max(first, 0);
    last = std::min(last, int(boxes.size()) - 1);
    QRectF line;
    for (int i = first; i <= last; ++i) {
        const QRectF &b = boxes[i];
        if (b.isEmpty())
            continue;
        // A box that starts left of the running line, or does not overlap it
        // vertically, begins a new line.
        if (!line.isNull()
            && (b.left() < line.left() - 0.5 || b.top() > line.bottom() || b.bottom() < line.top())) {
            out << line;
            line = QRectF();
        }
        line = line.isNull() ? b : line.united(b);
    }
    if (!line.isNull())
        out << line;
    return out;
}

int PageText::charAt(QPointF p, double tolerance) const
{
    for (int i = 0; i < boxes.size(); ++i) {
        const QRectF &b = boxes[i];
        if (!b.isEmpty() && b.adjusted(-tolerance, -tolerance, tolerance, tolerance).contains(p))
            return i;
    }
    return -1;
}

QImage renderFitted(Poppler::Document *doc, int index, QSize box)
{
    if (!doc || index < 0 || index >= doc->numPages() || box.isEmpty())
        return {};
    const std::unique_ptr<Poppler::Page> page = doc->page(index);
    const QSizeF pts = viewedPageSize(page.get());
    if (pts.isEmpty())
        return {};
    const double scale = std::min(box.width() / pts.width(), box.height() / pts.height());
    return page->renderToImage(72.0 * scale, 72.0 * scale);
}

PageText pageText(const Poppler::Page *page)
{
    PageText pt;
    if (!page)
        return pt;
    const auto words = page->textList();
    pt.text.reserve(int(words.size()) * 6);
    pt.boxes.reserve(int(words.size()) * 6);
    for (size_t w = 0; w < words.size(); ++w) {
        const Poppler::TextBox &box = *words[w];
        const QString t = box.text();
        for (int i = 0; i < t.size(); ++i) {
            pt.text += t[i];
            pt.boxes << box.charBoundingBox(i);
        }
        if (w + 1 == words.size())
            break;
        // nextWord() links the words of one line; its end is a line break.
        if (!box.nextWord()) {
            pt.text += QLatin1Char('\n');
            pt.boxes << QRectF();
        } else if (box.hasSpaceAfter()) {
            pt.text += QLatin1Char(' ');
            pt.boxes << QRectF();
        }
    }
    return pt;
}

LinkTarget classifyAddress(const QString &address)
{
    LinkTarget t;
    QString a = address.trimmed();
    if (a.startsWith(QLatin1String("www."), Qt::CaseInsensitive))
        a.prepend(QLatin1String("http://"));
    const QUrl url(a, QUrl::StrictMode);
    if (zant::isOpenableUrl(url)) {
        t.kind = LinkTarget::OpenUrl;
        t.url = url;
    } else {
        t.kind = LinkTarget::Refused;
    }
    return t;
}

LinkTarget classifyLink(const Poppler::Link &link, QSizeF pagePts, int pageCount)
{
    LinkTarget t;
    const QRectF a = link.linkArea().normalized();
    t.area = QRectF(a.left() * pagePts.width(), a.top() * pagePts.height(),
                    a.width() * pagePts.width(), a.height() * pagePts.height());
    switch (link.linkType()) {
    case Poppler::Link::Browse: {
        const LinkTarget u = classifyAddress(static_cast<const Poppler::LinkBrowse &>(link).url());
        t.kind = u.kind;
        t.url = u.url;
        break;
    }
    case Poppler::Link::Goto: {
        const auto &g = static_cast<const Poppler::LinkGoto &>(link);
        // A jump into another document would open an outside file named by the
        // textbook; only jumps inside the textbook are followed.
        if (g.isExternal()) {
            t.kind = LinkTarget::Refused;
            break;
        }
        const int p = g.destination().pageNumber();
        if (p >= 1 && p <= pageCount) {
            t.kind = LinkTarget::GoToPage;
            t.page = p;
        } else {
            t.kind = LinkTarget::Refused;
        }
        break;
    }
    default:
        // Launch actions would start a program named by the textbook: refused,
        // like every other kind of action.
        t.kind = LinkTarget::Refused;
        break;
    }
    return t;
}

QVector<TextAddress> findAddresses(const QString &text)
{
    static const QRegularExpression re(
        QStringLiteral("(?:https?://|www\\.|mailto:)[^\\s<>\"]+"),
        QRegularExpression::CaseInsensitiveOption);
    QVector<TextAddress> out;
    auto it = re.globalMatch(text);
    while (it.hasNext()) {
        const auto m = it.next();
        QString a = m.captured();
        // Punctuation that closes a sentence is not part of the address.
        while (!a.isEmpty() && QStringLiteral(".,;:!?)]}'").contains(a.back()))
            a.chop(1);
        if (a.size() <= 7)
            continue;
        out.push_back({int(m.capturedStart()), int(m.capturedStart() + a.size() - 1), a});
    }
    return out;
}

QVector<PageLink> pageLinks(const Poppler::Page *page, const PageText &text, int pageCount)
{
    QVector<PageLink> out;
    if (!page)
        return out;
    const QSizeF pts = page->pageSizeF();
    for (const auto &l : page->links()) {
        PageLink pl;
        pl.target = classifyLink(*l, pts, pageCount);
        pl.areas << pl.target.area;
        out << pl;
    }
    for (const TextAddress &a : findAddresses(text.text)) {
        PageLink pl;
        pl.isWebLink = true;
        pl.target = classifyAddress(a.address);
        pl.areas = text.rangeRects(a.first, a.last);
        if (!pl.areas.isEmpty())
            pl.target.area = pl.areas.first();
        out << pl;
    }
    return out;
}

} // namespace zant::viewer
