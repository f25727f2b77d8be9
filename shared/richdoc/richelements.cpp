#include "shared/richdoc/richelements.h"

#include <QBuffer>
#include <QImage>

namespace zant {

namespace {
QString &defaultFamily()
{
    static QString family = QStringLiteral("Arial");
    return family;
}
int &defaultSize()
{
    static int size = 12;
    return size;
}

struct ClassEntry {
    ElementKind kind;
    const char *name;
};
constexpr ClassEntry kClasses[] = {
    {ElementKind::Text, "TTextElement"},
    {ElementKind::LineBreak, "TLineBreakElement"},
    {ElementKind::Line, "TLineElement"},
    {ElementKind::Tab, "TTabElement"},
    {ElementKind::TabPersist, "TTabPersistElement"},
    {ElementKind::Picture, "TPictureElement"},
    {ElementKind::NamedPicture, "TNamedPictureElement"},
    {ElementKind::EmoticonPicture, "TEmoticonPictureElement"},
    {ElementKind::Graphic, "TGraphicElement"},
    {ElementKind::Bullet, "TBulletElement"},
    {ElementKind::BulletStart, "TBulletStart"},
    {ElementKind::BulletEnd, "TBulletEnd"},
    {ElementKind::Table, "TTableElement"},
};
} // namespace

QString DefaultFontName() { return defaultFamily(); }
int DefaultFontSize() { return defaultSize(); }
void SetDefaultFont(const QString &family, int size)
{
    defaultFamily() = family;
    defaultSize() = size;
}

TREElement::TREElement(ElementKind kind)
    : m_kind(kind), m_fontName(DefaultFontName()), m_fontSize(DefaultFontSize())
{
}

TREElement::~TREElement() = default;

QString TREElement::CN() const { return ElementClassName(m_kind); }

QFont TREElement::font() const
{
    QFont f(m_fontName);
    f.setPixelSize(m_fontSize > 0 ? m_fontSize : 8);
    f.setBold(m_fontStyle & fsBold);
    f.setItalic(m_fontStyle & fsItalic);
    f.setUnderline(m_fontStyle & fsUnderline);
    f.setStrikeOut(m_fontStyle & fsStrikeOut);
    return f;
}

void TREElement::setFont(const QFont &font)
{
    m_fontName = font.family();
    m_fontSize = font.pixelSize() > 0 ? font.pixelSize() : qRound(font.pointSizeF() * 4.0 / 3.0);
    m_fontStyle = (font.bold() ? fsBold : 0) | (font.italic() ? fsItalic : 0)
        | (font.underline() ? fsUnderline : 0) | (font.strikeOut() ? fsStrikeOut : 0);
}

bool TTextElement::sameFormat(const TTextElement &o) const
{
    return Alignment() == o.Alignment() && URL() == o.URL() && ColorC() == o.ColorC()
        && TextColorC() == o.TextColorC() && MergeRef() == o.MergeRef() && m_error == o.m_error
        && Highlight() == o.Highlight() && Indent() == o.Indent() && Baseline() == o.Baseline()
        && FontName() == o.FontName() && FontSize() == o.FontSize() && FontStyle() == o.FontStyle();
}

static bool startsWith(const QByteArray &d, const char *sig, int n)
{
    return d.size() >= n && memcmp(d.constData(), sig, size_t(n)) == 0;
}

static bool isPng(const QByteArray &d) { return startsWith(d, "\x89PNG", 4); }

bool TPictureElement::isRaster() const
{
    const QByteArray &d = m_data;
    return startsWith(d, "GIF8", 4) || startsWith(d, "BM", 2) || isPng(d)
        || startsWith(d, "II*\0", 4) || startsWith(d, "MM\0*", 4) || startsWith(d, "\xFF\xD8\xFF", 3)
        || startsWith(d, "8BPS", 4) || startsWith(d, "RIFF", 4) || startsWith(d, "\0\0\1\0", 4);
}

void TPictureElement::setImage(const QImage &image)
{
    m_data.clear();
    if (!image.isNull()) {
        QBuffer buf(&m_data);
        buf.open(QIODevice::WriteOnly);
        image.save(&buf, "PNG");
    }
    m_pictureWidth = image.width();
    m_pictureHeight = image.height();
}

QImage TPictureElement::image() const
{
    if (!isRaster())
        return {};
    return QImage::fromData(m_data);
}

QByteArray TPictureElement::bytesToWrite() const
{
    if (m_data.isEmpty() || !isRaster() || isPng(m_data))
        return m_data;
    const QImage img = image();
    if (img.isNull())
        return m_data; // keep what we cannot convert rather than lose it
    QByteArray png;
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return png;
}

std::unique_ptr<TREElement> CreateElement(ElementKind kind)
{
    switch (kind) {
    case ElementKind::Text: return std::make_unique<TTextElement>();
    case ElementKind::LineBreak: return std::make_unique<TLineBreakElement>();
    case ElementKind::Line: return std::make_unique<TLineElement>();
    case ElementKind::Tab: return std::make_unique<TTabElement>();
    case ElementKind::TabPersist: return std::make_unique<TTabPersistElement>();
    case ElementKind::Picture: return std::make_unique<TPictureElement>();
    case ElementKind::NamedPicture: return std::make_unique<TNamedPictureElement>();
    case ElementKind::EmoticonPicture: return std::make_unique<TEmoticonPictureElement>();
    case ElementKind::Graphic: return std::make_unique<TGraphicElement>();
    case ElementKind::Bullet: return std::make_unique<TBulletElement>();
    case ElementKind::BulletStart: return std::make_unique<TBulletStart>();
    case ElementKind::BulletEnd: return std::make_unique<TBulletEnd>();
    case ElementKind::Table: return std::make_unique<TTableElement>();
    }
    return nullptr;
}

std::unique_ptr<TREElement> CreateElement(QStringView className)
{
    for (const ClassEntry &c : kClasses) {
        if (className.compare(QLatin1StringView(c.name), Qt::CaseInsensitive) == 0)
            return CreateElement(c.kind);
    }
    return nullptr;
}

QString ElementClassName(ElementKind kind)
{
    return QString::fromLatin1(kClasses[int(kind)].name);
}

} // namespace zant
