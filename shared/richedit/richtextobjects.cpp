// Drawing of the inline objects: pictures from their own bytes (raster or SVG, decoded once
// and cached), bullets, guillemets of merge fields, boxes for pictures known by name only,
// and nothing for the invisible markers.

#include "shared/richedit/richtextmapping.h"

#include "shared/richedit/richtext_p.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QSvgRenderer>
#include <QTextDocument>
#include <QTextObjectInterface>

#include <algorithm>

namespace zant {

using namespace richtext;

namespace {

// The cap applies to each side separately: to a picture's own size, again after scaling, and to
// the boxes. At scale 2, a width of 6000 becomes 12000 and is laid out as 8192.
constexpr double kMaxSide = 8192; // a picture is never laid out larger than this

// One cache entry. At most one of image and svg is filled; when the bytes can't be decoded both
// stay empty and natural has no usable size.
struct DecodedPicture {
    std::weak_ptr<const TREElement> owner;
    QImage image;
    std::shared_ptr<QSvgRenderer> svg;
    QSizeF natural;
};

// Qt calls intrinsicSize while laying out a line and drawObject while painting it. Both read the
// object's kind and element back from the char format, so the handler holds no per-object state
// beyond the cache of decoded pictures. The text measured in one must be the text drawn in the
// other, or objects would overlap their neighbours.
class RichObjectHandler : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)
public:
    // installRichObjects finds an existing handler by this name, so the two strings must stay
    // equal.
    explicit RichObjectHandler(QObject *parent) : QObject(parent) { setObjectName(QStringLiteral("zantRichObjects")); }

    // Lengths that come from the model are multiplied by the display scale here. Widths and
    // heights taken from the format's font are not, because that font is already the shown one.
    QSizeF intrinsicSize(QTextDocument *doc, int, const QTextFormat &format) override
    {
        const double scale = displayScale(doc);
        const QTextCharFormat fmt = format.toCharFormat();
        const auto kind = RichObjectKind(fmt.intProperty(RichFormat::ObjectKind));
        const Proto p = protoOf(fmt, RichFormat::ObjectProto);
        const QFontMetricsF fm(fmt.font());
        switch (kind) {
        case RichObjectKind::OpenGuillemet: return {fm.horizontalAdvance(u'«'), fm.height()};
        case RichObjectKind::CloseGuillemet: return {fm.horizontalAdvance(u'»'), fm.height()};
        case RichObjectKind::RawChar:
            // Only a tab takes room, the width of one space; other raw characters are zero wide
            // but keep the line's height.
            return {fmt.intProperty(RichFormat::RawChar) == '\t' ? fm.horizontalAdvance(u' ') : 0.0, fm.height()};
        // The font height keeps a line open that holds nothing but an empty run.
        case RichObjectKind::EmptyRun: return {0.0, fm.height()};
        case RichObjectKind::Element: break;
        }
        if (!p)
            return {0, 0};
        switch (p->kind()) {
        case ElementKind::Picture: {
            const QSizeF s = pictureSize(p);
            return {std::min(s.width() * scale, kMaxSide), std::min(s.height() * scale, kMaxSide)};
        }
        case ElementKind::NamedPicture:
        case ElementKind::EmoticonPicture: {
            const auto &np = static_cast<const TNamedPictureElement &>(*p);
            return boxSize(shownLength(np.Width(), scale), shownLength(np.Height(), scale), fm);
        }
        case ElementKind::Graphic: {
            const auto &g = static_cast<const TGraphicElement &>(*p);
            return boxSize(shownLength(g.Width(), scale), shownLength(g.Height(), scale), fm);
        }
        case ElementKind::Bullet: {
            const auto &b = static_cast<const TBulletElement &>(*p);
            // The gap after the bullet is its spacing, limited to 0..1000, plus 2, all scaled:
            // spacing 8 at scale 1.5 adds 15 to the width of the text.
            return {fm.horizontalAdvance(bulletText(b)) + (std::clamp(b.Spacing(), 0, 1000) + 2.0) * scale, fm.height()};
        }
        default: return {0, 0};
        }
    }

    // Raw characters and empty runs reach the default case and paint nothing. The painter is
    // shared with the rest of the document, so its font and pen are restored at the end.
    void drawObject(QPainter *painter, const QRectF &rect, QTextDocument *, int, const QTextFormat &format) override
    {
        const QTextCharFormat fmt = format.toCharFormat();
        const auto kind = RichObjectKind(fmt.intProperty(RichFormat::ObjectKind));
        const Proto p = protoOf(fmt, RichFormat::ObjectProto);
        painter->save();
        painter->setFont(fmt.font());
        // A format without a foreground brush has no colour of its own and is drawn in black.
        painter->setPen(fmt.foreground().style() == Qt::NoBrush ? QColor(Qt::black) : fmt.foreground().color());
        const QFontMetricsF fm(fmt.font());
        // drawText places text by its baseline, while rect starts at the top of the object.
        const double baseline = rect.top() + fm.ascent();
        switch (kind) {
        case RichObjectKind::OpenGuillemet: painter->drawText(QPointF(rect.left(), baseline), QStringLiteral("«")); break;
        case RichObjectKind::CloseGuillemet: painter->drawText(QPointF(rect.left(), baseline), QStringLiteral("»")); break;
        case RichObjectKind::Element:
            if (p)
                drawElement(painter, rect, *p, p, baseline);
            break;
        default: break;
        }
        painter->restore();
    }

private:
    // Takes sizes that are already scaled. If either side is zero or negative, the box becomes a
    // square as high as the font, so the object stays visible.
    static QSizeF boxSize(int w, int h, const QFontMetricsF &fm)
    {
        if (w <= 0 || h <= 0)
            return {fm.height(), fm.height()};
        return {std::min<double>(w, kMaxSide), std::min<double>(h, kMaxSide)};
    }

    // Used for both measuring and drawing. For a number, each "%d" in the format is replaced by
    // the index: index 3 with "(%d)" gives "(3)"; a format without "%d" gives "3.".
    static QString bulletText(const TBulletElement &b)
    {
        switch (b.Type()) {
        case TBulletType::btCircle: return QStringLiteral("•");
        case TBulletType::btSquare: return QStringLiteral("■");
        case TBulletType::btArrow: return QStringLiteral("➢");
        case TBulletType::btTick: return QStringLiteral("✓");
        case TBulletType::btStar: return QStringLiteral("★");
        case TBulletType::btNumber: {
            const QString n = QString::number(b.Index());
            return b.BulletFormat().contains(QLatin1String("%d")) ? QString(b.BulletFormat()).replace(QLatin1String("%d"), n)
                                                                  : n + QLatin1Char('.');
        }
        case TBulletType::btChar:
        case TBulletType::btCustom: return b.Bullet();
        case TBulletType::btNone: return {};
        }
        return {};
    }

    // Returns the cached picture, decoding it on a miss. A picture that fails to decode is cached
    // too, so it is not tried again at each paint. The reference points into m_cache and must not
    // be kept across another call, which may insert or erase entries.
    const DecodedPicture &decoded(const Proto &p)
    {
        auto it = m_cache.find(p.get());
        // The key is a bare address, which a new element can reuse after the old one is freed.
        // Comparing the owner rejects such a stale entry, and the insert below replaces it.
        if (it != m_cache.end() && it->owner.lock() == p)
            return *it;
        // The counter moves only on misses while more than 256 entries are held, so the sweep runs
        // on every 256th such miss. It drops entries whose element is gone; pictures still in use
        // stay.
        if (m_cache.size() > 256 && ++m_inserts % 256 == 0) {
            for (auto c = m_cache.begin(); c != m_cache.end();)
                c = c->owner.expired() ? m_cache.erase(c) : std::next(c);
        }
        DecodedPicture d;
        d.owner = p;
        const auto &pic = static_cast<const TPictureElement &>(*p);
        if (pic.isRaster()) {
            d.image = pic.image();
            d.natural = d.image.size();
        } else if (pic.isSvg()) {
            auto r = std::make_shared<QSvgRenderer>(pic.PictureData());
            if (r->isValid()) {
                d.natural = r->defaultSize();
                d.svg = std::move(r);
            }
        }
        return *m_cache.insert(p.get(), d);
    }

    // A stored size wins, so a picture that has one is laid out without being decoded. If either
    // stored side is missing, both come from the decoded picture; for one that can't be decoded
    // the clamp turns the result into 0 by 0.
    QSizeF pictureSize(const Proto &p)
    {
        const auto &pic = static_cast<const TPictureElement &>(*p);
        QSizeF s(pic.PictureWidth(), pic.PictureHeight());
        if (s.width() <= 0 || s.height() <= 0)
            s = decoded(p).natural;
        return {std::clamp(s.width(), 0.0, kMaxSide), std::clamp(s.height(), 0.0, kMaxSide)};
    }

    void drawElement(QPainter *painter, const QRectF &rect, const TREElement &e, const Proto &p, double baseline)
    {
        switch (e.kind()) {
        case ElementKind::Picture: {
            const DecodedPicture &d = decoded(p);
            if (d.svg)
                d.svg->render(painter, rect);
            else if (!d.image.isNull())
                painter->drawImage(rect, d.image);
            else if (rect.width() > 0 && rect.height() > 0) {
                // The half-unit inset keeps the one-wide outline inside rect; the boxes below do
                // the same.
                painter->setPen(QPen(Qt::lightGray, 1, Qt::DashLine));
                painter->drawRect(rect.adjusted(0.5, 0.5, -0.5, -0.5));
            }
            break;
        }
        case ElementKind::NamedPicture:
        case ElementKind::EmoticonPicture:
        case ElementKind::Graphic: {
            painter->setPen(QPen(Qt::gray, 1, Qt::DotLine));
            painter->drawRect(rect.adjusted(0.5, 0.5, -0.5, -0.5));
            break;
        }
        case ElementKind::Bullet:
            painter->drawText(QPointF(rect.left(), baseline), bulletText(static_cast<const TBulletElement &>(e)));
            break;
        default: break;
        }
    }

    // Holds no ownership: entries refer to their elements weakly, so the cache never keeps a
    // deleted picture's element alive.
    QHash<const TREElement *, DecodedPicture> m_cache;
    int m_inserts = 0;
};

} // namespace

// Can be called repeatedly: the document owns a single handler, which is reused with its cache.
// The registration belongs to the layout, not to the document, so it is checked against the
// current layout each time.
void installRichObjects(QTextDocument &doc)
{
    QAbstractTextDocumentLayout *layout = doc.documentLayout();
    auto *handler = doc.findChild<RichObjectHandler *>(QStringLiteral("zantRichObjects"), Qt::FindDirectChildrenOnly);
    if (!handler)
        handler = new RichObjectHandler(&doc);
    if (layout->handlerForObject(RichObjectType) != handler)
        layout->registerHandler(RichObjectType, handler);
}

} // namespace zant

#include "richtextobjects.moc"
