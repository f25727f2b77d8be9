// The RTF writer: the body is written first while the fonts and colours it uses are
// collected, then the header with their tables goes in front. Each run is its own group,
// so no property leaks from one run to the next.

#include "shared/rtf/rtf.h"
#include "shared/rtf/rtfcodepage.h"

#include "shared/core/errors.h"
#include "shared/core/textfile.h"
#include "shared/richdoc/richquizdocument.h"

#include <QBuffer>
#include <QHash>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>

#include <cmath>

namespace zant {
namespace {

constexpr int kTwipsPerPixel = 15;

bool isPng(const QByteArray &d) { return d.startsWith("\x89PNG\r\n\x1a\n"); }
bool isJpeg(const QByteArray &d) { return d.startsWith("\xFF\xD8\xFF"); }

// A character outside Windows-1252 shown by readers without Unicode: the letter without
// its accents when it has one, else "?".
char asciiFallback(QChar c)
{
    const QString d = c.decomposition();
    if (!d.isEmpty() && d.at(0).unicode() < 0x80 && d.at(0).isLetterOrNumber())
        return char(d.at(0).unicode());
    return '?';
}

// RTF text of a string: ASCII as is, the rest as \uN with a one-byte fallback.
QByteArray escape(const QString &text)
{
    QByteArray out;
    out.reserve(text.size());
    for (QChar ch : text) {
        const char16_t c = ch.unicode();
        if (c == '\\' || c == '{' || c == '}') {
            out += '\\';
            out += char(c);
        } else if (c == '\t') {
            out += "\\tab ";
        } else if (c == '\n') {
            out += "\\line ";
        } else if (c < 0x20) {
            // other control characters have no meaning in a run
        } else if (c < 0x80) {
            out += char(c);
        } else {
            out += "\\u" + QByteArray::number(c > 0x7FFF ? int(c) - 0x10000 : int(c));
            const int b = rtf::windows1252Byte(c);
            if (b >= 0x80)
                out += "\\'" + QByteArray::number(b, 16).rightJustified(2, '0');
            else if (ch.isSurrogate())
                out += '?';
            else if (const char f = asciiFallback(ch); f >= '0' && f <= '9')
                out += "\\'3" + QByteArray(1, f); // a bare digit would extend the number
            else
                out += f;
        }
    }
    return out;
}

class Writer {
public:
    explicit Writer(const RichQuizDocument &doc) : m_doc(doc) {}
    QByteArray write();

private:
    int fontIndex(const QString &name);
    int colorIndex(quint32 argb);
    void paragraphStart(int i);
    QByteArray runProps(const TREElement &e);
    void text(const TREElement &e, const QString &s);
    void picture(const TPictureElement &e);
    void openLink(const QString &url);
    void closeLink();

    const RichQuizDocument &m_doc;
    QByteArray m_body;
    QStringList m_fonts;
    QHash<QString, int> m_fontIndex;
    QList<QRgb> m_colors;
    QHash<QRgb, int> m_colorIndex;
    QString m_link; // address of the open link field, empty when none
};

int Writer::fontIndex(const QString &name)
{
    const QString n = name.isEmpty() ? m_fonts.first() : name;
    auto it = m_fontIndex.find(n);
    if (it == m_fontIndex.end()) {
        it = m_fontIndex.insert(n, int(m_fonts.size()));
        m_fonts << n;
    }
    return *it;
}

// Colour table index (1-based; 0 is the automatic colour).
int Writer::colorIndex(quint32 argb)
{
    const QRgb rgb = argb & 0xFFFFFFu;
    auto it = m_colorIndex.find(rgb);
    if (it == m_colorIndex.end()) {
        m_colors << rgb;
        it = m_colorIndex.insert(rgb, int(m_colors.size()));
    }
    return *it;
}

// Paragraph properties go at the start of each paragraph: those of its first element, and
// a bottom border when it ends in a rule.
void Writer::paragraphStart(int i)
{
    const auto &els = m_doc.elements();
    int end = i;
    while (end < int(els.size()) && !els[size_t(end)]->isLineBreak())
        ++end;
    const TREElement &first = *els[size_t(std::min(i, int(els.size()) - 1))];
    m_body += "\\pard";
    switch (first.Alignment()) {
    case TAlignment::taCenter: m_body += "\\qc"; break;
    case TAlignment::taRightJustify: m_body += "\\qr"; break;
    case TAlignment::taLeftJustify: m_body += "\\ql"; break;
    }
    const int left = first.Indent() & 0xFFFF;
    const int right = (first.Indent() >> 16) & 0xFFFF;
    if (left)
        m_body += "\\li" + QByteArray::number(left * kTwipsPerPixel);
    if (right)
        m_body += "\\ri" + QByteArray::number(right * kTwipsPerPixel);
    if (end < int(els.size()) && els[size_t(end)]->kind() == ElementKind::Line) {
        const auto &rule = static_cast<const TLineElement &>(*els[size_t(end)]);
        m_body += "\\brdrb";
        switch (rule.Style()) {
        case TPenStyle::psDash: m_body += "\\brdrdash"; break;
        case TPenStyle::psDot: m_body += "\\brdrdot"; break;
        case TPenStyle::psDashDot: m_body += "\\brdrdashd"; break;
        case TPenStyle::psDashDotDot: m_body += "\\brdrdashdd"; break;
        default: m_body += "\\brdrs"; break;
        }
        // Border widths stop at 75 twips (5 pixels); width 0 is written as the thinnest line.
        const int twips = rule.Width() > 0 ? std::min(rule.Width() * kTwipsPerPixel, 75) : 10;
        m_body += "\\brdrw" + QByteArray::number(twips) + "\\brsp20";
    }
    m_body += ' ';
}

QByteArray Writer::runProps(const TREElement &e)
{
    QByteArray p = "\\f" + QByteArray::number(fontIndex(e.FontName()));
    if (e.FontSize() > 0)
        p += "\\fs" + QByteArray::number(std::lround(e.FontSize() * 1.5));
    const int st = e.FontStyle();
    if (st & fsBold) p += "\\b";
    if (st & fsItalic) p += "\\i";
    if (st & fsUnderline) p += "\\ul";
    if (st & fsStrikeOut) p += "\\strike";
    if ((quint32(e.TextColorC()) & 0xFFFFFFu) != 0)
        p += "\\cf" + QByteArray::number(colorIndex(quint32(e.TextColorC())));
    if (e.ColorC() != 0)
        p += "\\chcbpat" + QByteArray::number(colorIndex(quint32(e.ColorC())));
    if (e.Baseline() == TBaseline::tbSuperScript) p += "\\super";
    if (e.Baseline() == TBaseline::tbSubscript) p += "\\sub";
    return p;
}

void Writer::openLink(const QString &url)
{
    if (url == m_link)
        return;
    closeLink();
    if (url.isEmpty())
        return;
    QString target = url;
    target.replace(u'"', QStringLiteral("%22"));
    m_body += "{\\field{\\*\\fldinst{HYPERLINK \"" + escape(target) + "\"}}{\\fldrslt";
    m_link = url;
}

void Writer::closeLink()
{
    if (m_link.isEmpty())
        return;
    m_body += "}}";
    m_link.clear();
}

void Writer::text(const TREElement &e, const QString &s)
{
    if (s.isEmpty())
        return;
    openLink(e.URL());
    m_body += '{' + runProps(e) + ' ' + escape(s) + '}';
}

void Writer::picture(const TPictureElement &e)
{
    QByteArray bytes = e.PictureData();
    if (bytes.isEmpty())
        return;
    QSize shown(e.PictureWidth(), e.PictureHeight());
    if (!isPng(bytes) && !isJpeg(bytes)) {
        QImage img;
        if (e.isRaster()) {
            img = e.image();
        } else {
            QSvgRenderer svg(bytes);
            if (svg.isValid()) {
                const QSize size = shown.isEmpty() ? svg.defaultSize() : shown;
                if (!size.isEmpty() && size.width() <= 8192 && size.height() <= 8192) {
                    img = QImage(size, QImage::Format_ARGB32_Premultiplied);
                    img.fill(Qt::transparent);
                    QPainter painter(&img);
                    svg.render(&painter);
                }
            }
        }
        if (img.isNull())
            return; // nothing a word processor could show
        bytes.clear();
        QBuffer buf(&bytes);
        buf.open(QIODevice::WriteOnly);
        img.save(&buf, "PNG");
    }
    QBuffer buf(&bytes);
    buf.open(QIODevice::ReadOnly);
    QSize pixels = QImageReader(&buf).size();
    if (!pixels.isValid())
        pixels = shown;
    if (shown.width() <= 0 || shown.height() <= 0)
        shown = pixels;
    closeLink();
    m_body += "{\\pict" + QByteArray(isPng(bytes) ? "\\pngblip" : "\\jpegblip");
    m_body += "\\picw" + QByteArray::number(std::max(pixels.width(), 1));
    m_body += "\\pich" + QByteArray::number(std::max(pixels.height(), 1));
    m_body += "\\picwgoal" + QByteArray::number(std::max(shown.width(), 1) * kTwipsPerPixel);
    m_body += "\\pichgoal" + QByteArray::number(std::max(shown.height(), 1) * kTwipsPerPixel);
    const QByteArray hex = bytes.toHex();
    for (qsizetype i = 0; i < hex.size(); i += 128) {
        m_body += "\r\n";
        m_body += QByteArrayView(hex).sliced(i, std::min<qsizetype>(128, hex.size() - i));
    }
    m_body += "}";
}

QString bulletText(const TBulletElement &b)
{
    switch (b.Type()) {
    case TBulletType::btCircle: return QStringLiteral("\u2022");
    case TBulletType::btSquare: return QStringLiteral("\u25AA");
    case TBulletType::btArrow: return QStringLiteral("\u27A2");
    case TBulletType::btTick: return QStringLiteral("\u2713");
    case TBulletType::btStar: return QStringLiteral("\u2605");
    case TBulletType::btNumber:
        return b.BulletFormat().contains(QLatin1String("%d"))
            ? QString(b.BulletFormat()).replace(QLatin1String("%d"), QString::number(b.Index()))
            : QString::number(b.Index()) + u'.';
    case TBulletType::btChar:
    case TBulletType::btCustom: return b.Bullet();
    case TBulletType::btNone: return {};
    }
    return {};
}

QByteArray Writer::write()
{
    m_fonts << (m_doc.FontName().isEmpty() ? DefaultFontName() : m_doc.FontName());
    m_fontIndex.insert(m_fonts.first(), 0);

    const auto &els = m_doc.elements();
    bool paraStart = true;
    for (int i = 0; i < int(els.size()); ++i) {
        const TREElement &e = *els[size_t(i)];
        if (paraStart) {
            closeLink();
            paragraphStart(i);
            paraStart = false;
        }
        switch (e.kind()) {
        case ElementKind::Text:
            text(e, e.Text());
            break;
        case ElementKind::LineBreak:
        case ElementKind::Line:
            closeLink();
            m_body += "\\par\r\n";
            paraStart = true;
            break;
        case ElementKind::Tab:
            closeLink();
            m_body += "{" + runProps(e) + "\\tab}";
            break;
        case ElementKind::Picture:
            picture(static_cast<const TPictureElement &>(e));
            break;
        case ElementKind::Bullet: {
            const QString t = bulletText(static_cast<const TBulletElement &>(e));
            closeLink();
            if (!t.isEmpty())
                m_body += '{' + runProps(e) + ' ' + escape(t) + "\\tab}";
            break;
        }
        default:
            break; // no RTF form (see rtf.h)
        }
    }
    closeLink();

    QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\r\n{\\fonttbl";
    for (int i = 0; i < m_fonts.size(); ++i) {
        QString name = m_fonts.at(i);
        name.remove(u';');
        out += "{\\f" + QByteArray::number(i) + "\\fnil\\fcharset0 " + escape(name) + ";}";
    }
    out += "}\r\n{\\colortbl ;";
    for (QRgb c : std::as_const(m_colors))
        out += "\\red" + QByteArray::number(qRed(c)) + "\\green" + QByteArray::number(qGreen(c))
            + "\\blue" + QByteArray::number(qBlue(c)) + ';';
    out += "}\r\n\\viewkind4\\plain\r\n";
    out += m_body;
    out += "}\r\n";
    return out;
}

} // namespace

QByteArray toRtf(const RichQuizDocument &doc)
{
    return Writer(doc).write();
}

void writeRtf(QIODevice &out, const RichQuizDocument &doc)
{
    const QByteArray bytes = toRtf(doc);
    if (out.write(bytes) != bytes.size())
        throw IoError(QStringLiteral("Cannot write the RTF document: %1").arg(out.errorString()));
}

void saveRtfFile(const QString &fileName, const RichQuizDocument &doc)
{
    saveWhole(fileName, toRtf(doc));
}

} // namespace zant
