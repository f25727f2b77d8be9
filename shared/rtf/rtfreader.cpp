// The RTF reader: one pass over the bytes with a stack of group states. Every loop moves
// forward by at least one byte and nothing is allocated from a count in the file, so a
// damaged or hostile file costs time and memory in proportion to its size only.

#include "shared/rtf/rtfreader_p.h"

#include "shared/core/errors.h"
#include "shared/core/textfile.h"
#include "shared/richdoc/richquizdocument.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QSignalBlocker>

#include <algorithm>
#include <cmath>

namespace zant {
namespace rtf {

RtfReadResult Reader::run(std::vector<std::unique_ptr<TREElement>> &out)
{
    m_out = &out;
    m_p = m_data.constData();
    m_end = m_p + m_data.size();
    if (m_end - m_p >= 3 && uchar(m_p[0]) == 0xEF && uchar(m_p[1]) == 0xBB && uchar(m_p[2]) == 0xBF)
        m_p += 3;
    while (m_p < m_end && (*m_p == ' ' || *m_p == '\t' || *m_p == '\r' || *m_p == '\n'))
        ++m_p;
    if (m_end - m_p < 5 || std::string_view(m_p, 5) != "{\\rtf")
        throw FormatError(QStringLiteral("Not an RTF document"));

    bool closed = false;
    while (m_p < m_end && !full()) {
        const char c = *m_p;
        if (c == '{') {
            ++m_p;
            openGroup();
        } else if (c == '}') {
            ++m_p;
            if (!closeGroup()) {
                closed = true;
                break;
            }
        } else if (c == '\\') {
            ++m_p;
            if (m_p == m_end)
                break;
            if ((*m_p >= 'a' && *m_p <= 'z') || (*m_p >= 'A' && *m_p <= 'Z'))
                controlWord();
            else
                controlSymbol();
        } else if (c == '\r' || c == '\n') {
            ++m_p;
        } else {
            textBytes();
        }
    }
    if (full())
        problem(QStringLiteral("The RTF document holds too many elements; the rest was not read"));
    else if (!closed)
        problem(QStringLiteral("The RTF document ends before its last group is closed"));
    else if (std::any_of(m_p, m_end, [](char c) { return !(c == ' ' || c == '\r' || c == '\n' || c == '\t' || c == 0); }))
        problem(QStringLiteral("The RTF document has more closing braces than opening ones; "
                               "what follows the last one was not read"));
    if (m_st.dest == Dest::Picture && m_extraDepth == 0)
        finishPicture();
    flushBytes();
    emitRun();
    assignParagraph();

    RtfReadResult result;
    result.complete = m_problem.isEmpty();
    result.problem = m_problem;
    result.appended = int(out.size());
    return result;
}

void Reader::openGroup()
{
    flushBytes();
    m_skip = 0;
    if (m_extraDepth > 0 || m_stack.size() >= size_t(kMaxDepth)) {
        if (m_extraDepth == 0)
            problem(QStringLiteral("The RTF groups are nested too deeply; the deepest were skipped"));
        ++m_extraDepth;
        return;
    }
    m_stack.push_back(m_st);
    m_star = false;
}

// Returns false when the group closed is the document's outermost one.
bool Reader::closeGroup()
{
    flushBytes();
    m_skip = 0;
    m_star = false;
    if (m_extraDepth > 0) {
        --m_extraDepth;
        return true;
    }
    if (m_stack.size() <= 1)
        return false;
    const State &parent = m_stack.back();
    if (m_st.dest == Dest::Picture && parent.dest != Dest::Picture) {
        if (parent.dest == Dest::Text || parent.dest == Dest::PibValue)
            finishPicture();
        m_pict = PictureBuilder();
    }
    if (m_st.shapes > parent.shapes)
        endShape();
    if (m_st.dest == Dest::FontTable)
        commitFont();
    if (m_st.field > parent.field && !m_fieldInstrs.empty())
        m_fieldInstrs.pop_back();
    m_st = m_stack.back();
    m_stack.pop_back();
    return true;
}

void Reader::controlWord()
{
    const char *start = m_p;
    while (m_p < m_end && ((*m_p >= 'a' && *m_p <= 'z') || (*m_p >= 'A' && *m_p <= 'Z')))
        ++m_p;
    const std::string_view name(start, size_t(m_p - start));
    bool hasParam = false;
    bool negative = false;
    qint64 value = 0;
    if (m_p < m_end && *m_p == '-' && m_p + 1 < m_end && m_p[1] >= '0' && m_p[1] <= '9') {
        negative = true;
        ++m_p;
    }
    while (m_p < m_end && *m_p >= '0' && *m_p <= '9') {
        hasParam = true;
        if (value < 10'000'000'000LL)
            value = value * 10 + (*m_p - '0');
        ++m_p;
    }
    if (m_p < m_end && *m_p == ' ')
        ++m_p;
    value = std::min<qint64>(value, std::numeric_limits<int>::max());
    const int param = int(negative ? -value : value);

    if (name == "bin") {
        // Binary data is never text: it is copied into a picture or skipped, fallback or not.
        if (hasParam && param > 0)
            skipBinary(param);
        return;
    }
    flushBytes();
    if (skipFallback())
        return;
    if (name.size() > size_t(kMaxWordLength)) {
        m_star = false;
        return;
    }
    word(name, hasParam, param);
}

void Reader::controlSymbol()
{
    const char c = *m_p++;
    if (c == '*') {
        m_star = true;
        return;
    }
    if (c == '\'') {
        auto hex = [](char h) {
            if (h >= '0' && h <= '9') return h - '0';
            if (h >= 'a' && h <= 'f') return h - 'a' + 10;
            if (h >= 'A' && h <= 'F') return h - 'A' + 10;
            return -1;
        };
        const int hi = m_p < m_end ? hex(m_p[0]) : -1;
        const int lo = m_p + 1 < m_end ? hex(m_p[1]) : -1;
        if (hi < 0 || lo < 0) {
            problem(QStringLiteral("The RTF document holds a bad hexadecimal escape"));
            skipFallback();
            return;
        }
        m_p += 2;
        if (skipFallback())
            return;
        byte(uchar(hi * 16 + lo));
        return;
    }
    if (skipFallback())
        return;
    switch (c) {
    case '\\': case '{': case '}':
        byte(uchar(c));
        break;
    case '~':
        if (dest() == Dest::Text) {
            flushBytes();
            addText(QString(QChar(0x00A0)));
        }
        break;
    case '_':
        if (dest() == Dest::Text) {
            flushBytes();
            addText(QString(QChar(0x2011)));
        }
        break;
    case '\r': case '\n':
        if (dest() == Dest::Text)
            endParagraph(true);
        break;
    default: // \- optional hyphen, \: index entry, \| formula: nothing to show
        break;
    }
}

bool Reader::skipFallback()
{
    if (m_skip > 0) {
        --m_skip;
        return true;
    }
    return false;
}

void Reader::skipBinary(int n)
{
    const qint64 left = m_end - m_p;
    const qint64 take = std::min<qint64>(n, left);
    if (n > left)
        problem(QStringLiteral("The RTF binary data runs past the end of the document"));
    if (dest() == Dest::Picture)
        m_pict.data.append(m_p, take);
    m_p += take;
}

void Reader::textBytes()
{
    if (m_star) {
        // "\*" must name a destination; a group that goes on with text is not one to read.
        m_star = false;
        if (m_extraDepth == 0)
            m_st.dest = Dest::Skip;
    }
    const Dest d = dest();
    while (m_p < m_end) {
        const char c = *m_p;
        if (c == '{' || c == '}' || c == '\\' || c == '\r' || c == '\n')
            break;
        ++m_p;
        if (skipFallback())
            continue;
        if (d == Dest::Text) {
            if (c == '\t') {
                flushBytes();
                textWord({Kw::Tab}, "tab", false, 0);
            } else if (uchar(c) >= 0x20 || c == 0) {
                if (c != 0)
                    m_bytes.append(c);
            }
        } else {
            byte(uchar(c));
        }
    }
}

// One byte of text (or data) in the current destination.
void Reader::byte(uchar b)
{
    switch (dest()) {
    case Dest::Text:
        if (b >= 0x20 || b == '\t')
            m_bytes.append(char(b));
        break;
    case Dest::FontTable:
        if (b == ';') {
            commitFont();
        } else if (!m_fontDone) {
            m_fontName.append(char(b));
        }
        break;
    case Dest::ColorTable:
        if (b == ';') {
            m_colors.push_back(m_color);
            m_color = ColorEntry();
        }
        break;
    case Dest::Picture: {
        int v = -1;
        if (b >= '0' && b <= '9') v = b - '0';
        else if (b >= 'a' && b <= 'f') v = b - 'a' + 10;
        else if (b >= 'A' && b <= 'F') v = b - 'A' + 10;
        if (v < 0) {
            if (b != ' ' && b != '\t')
                problem(QStringLiteral("The RTF picture data holds a character that is not hexadecimal"));
        } else if (m_pict.nibble < 0) {
            m_pict.nibble = v;
        } else {
            m_pict.data.append(char(m_pict.nibble * 16 + v));
            m_pict.nibble = -1;
        }
        break;
    }
    case Dest::PropName:
        if (m_propName.size() < 64)
            m_propName.append(QChar(b < 0x80 ? b : '?'));
        break;
    case Dest::FieldInst:
        if (m_st.field > 0 && size_t(m_st.field) <= m_fieldInstrs.size())
            m_fieldInstrs[size_t(m_st.field - 1)].append(QChar(b < 0x80 ? b : '?'));
        break;
    default:
        break;
    }
}

void Reader::unicode(int value)
{
    if (value < 0)
        value += 65536;
    if (value < 0 || value > 0x10FFFF)
        return;
    QString s;
    if (value > 0xFFFF) {
        const char32_t ucs4 = char32_t(value);
        s = QString::fromUcs4(&ucs4, 1);
    } else if (value >= 0x20 || value == '\t') {
        s = QString(QChar(char16_t(value)));
    }
    switch (dest()) {
    case Dest::Text:
        if (value == '\t')
            textWord({Kw::Tab}, "tab", false, 0);
        else
            addText(s);
        break;
    case Dest::FontTable:
        if (!m_fontDone) {
            m_fontText += m_decoder.decode(fontEntryCodePage(), m_fontName) + s;
            m_fontName.clear();
        }
        break;
    case Dest::FieldInst:
        if (m_st.field > 0 && size_t(m_st.field) <= m_fieldInstrs.size())
            m_fieldInstrs[size_t(m_st.field - 1)].append(s);
        break;
    default:
        break;
    }
}

int Reader::codePage() const
{
    const auto it = m_fonts.find(m_st.font >= 0 ? m_st.font : m_deff);
    if (it != m_fonts.end() && it->second.codePage > 0)
        return it->second.codePage;
    return m_docCodePage;
}

RunFormat Reader::format() const
{
    RunFormat f;
    const auto it = m_fonts.find(m_st.font >= 0 ? m_st.font : m_deff);
    f.font = (it != m_fonts.end() && !it->second.name.isEmpty()) ? it->second.name : m_defaultFont;
    f.pixels = std::max(1, int(std::lround(m_st.halfPoints / 1.5)));
    f.styles = m_st.styles;
    auto color = [this](int index) -> int {
        if (index <= 0 || size_t(index) >= m_colors.size() || m_colors[size_t(index)].automatic)
            return 0;
        const ColorEntry &c = m_colors[size_t(index)];
        return int(qRgb(c.r, c.g, c.b));
    };
    f.textColor = Opaque(quint32(color(m_st.fg)));
    f.backColor = OpaqueOrNone(quint32(color(m_st.bg)));
    f.baseline = m_st.baseline;
    f.url = m_st.url;
    return f;
}

void Reader::flushBytes()
{
    if (m_bytes.isEmpty())
        return;
    const QString text = m_decoder.decode(codePage(), m_bytes);
    m_bytes.clear();
    QString cleaned;
    cleaned.reserve(text.size());
    for (QChar ch : text) {
        if (ch == u'\t') {
            addText(cleaned);
            cleaned.clear();
            textWord({Kw::Tab}, "tab", false, 0);
        } else if (ch.unicode() >= 0x20) {
            cleaned.append(ch);
        }
    }
    addText(cleaned);
}

QString mapSymbolBullets(QString text)
{
    for (QChar &ch : text) {
        const char16_t c = ch.unicode();
        if (c < 0xF020 || c > 0xF0FF)
            continue;
        switch (c) {
        case 0xF0B7: ch = QChar(0x2022); break; // Symbol: bullet
        case 0xF0A7: ch = QChar(0x25AA); break; // Wingdings: small square
        case 0xF06E: ch = QChar(0x25A0); break; // Wingdings: black square
        case 0xF071: ch = QChar(0x2751); break; // Wingdings: shadowed square
        case 0xF076: ch = QChar(0x2756); break; // Wingdings: diamond of four
        case 0xF0D8: ch = QChar(0x27A2); break; // Wingdings: arrowhead
        case 0xF0FC: ch = QChar(0x2714); break; // Wingdings: check mark
        case 0xF0A8: ch = QChar(0x25FB); break; // Wingdings: white square
        case 0xF06C: ch = QChar(0x25CF); break; // Wingdings: black circle
        case 0xF0E0: ch = QChar(0x27A4); break; // Wingdings: arrow
        case 0xF02D: ch = QChar(0x2013); break; // Symbol: dash
        default: break;
        }
    }
    return text;
}

void Reader::addText(const QString &input)
{
    if (input.isEmpty())
        return;
    const QString text = mapSymbolBullets(input);
    const RunFormat f = format();
    if (!m_runText.isEmpty() && !(f == m_runFormat))
        emitRun();
    if (m_runText.isEmpty())
        m_runFormat = f;
    m_runText += text;
}

void Reader::applyFormat(TREElement &e, const RunFormat &f) const
{
    e.SetFontName(f.font);
    e.SetFontSize(f.pixels);
    e.SetFontStyle(f.styles);
    e.SetTextColorC(quint32(f.textColor));
    e.SetColorC(quint32(f.backColor));
    e.SetBaseline(f.baseline);
    e.SetURL(f.url);
}

void Reader::emitRun()
{
    if (m_runText.isEmpty())
        return;
    auto run = std::make_unique<TTextElement>(m_runText);
    applyFormat(*run, m_runFormat);
    m_runText.clear();
    push(std::move(run));
}

void Reader::push(std::unique_ptr<TREElement> e)
{
    if (!full())
        m_out->push_back(std::move(e));
}

// A paragraph's properties are those in force at its end; they go to all its elements.
void Reader::assignParagraph()
{
    const int left = std::clamp(int(std::lround(m_st.li / 15.0)), 0, 0xFFFF);
    const int right = std::clamp(int(std::lround(m_st.ri / 15.0)), 0, 0xFFFF);
    for (size_t i = m_paraStart; i < m_out->size(); ++i) {
        (*m_out)[i]->SetAlignment(m_st.align);
        (*m_out)[i]->SetIndent(left | (right << 16));
    }
    m_paraStart = m_out->size();
}

void Reader::endParagraph(bool hard)
{
    flushBytes();
    emitRun();
    std::unique_ptr<TREElement> brk;
    if (hard && m_st.rule) {
        auto line = std::make_unique<TLineElement>();
        line->SetStyle(m_st.ruleStyle);
        line->SetWidth(m_st.ruleTwips / 15);
        brk = std::move(line);
    } else {
        brk = std::make_unique<TLineBreakElement>();
    }
    applyFormat(*brk, format());
    brk->SetURL(QString());
    push(std::move(brk));
    if (hard)
        assignParagraph();
}

void Reader::finishPicture()
{
    PictureBuilder pict = std::move(m_pict);
    m_pict = PictureBuilder();
    if (pict.format != PictureBuilder::Png && pict.format != PictureBuilder::Jpeg) {
        // Metafiles and device bitmaps have no form in the model.
        problem(QStringLiteral("The RTF document holds a picture in a format that cannot be shown "
                               "(a metafile or device bitmap); it was left out"));
        return;
    }
    const bool png = pict.data.startsWith("\x89PNG\r\n\x1a\n");
    const bool jpeg = pict.data.startsWith("\xFF\xD8\xFF");
    if (!(pict.format == PictureBuilder::Png ? png : jpeg)) {
        problem(QStringLiteral("The RTF document holds a picture whose data is damaged"));
        return;
    }
    QSize natural;
    if (pict.picw <= 0 || pict.pich <= 0 || pict.goalw <= 0 || pict.goalh <= 0) {
        QBuffer buf(&pict.data);
        buf.open(QIODevice::ReadOnly);
        natural = QImageReader(&buf).size();
    }
    auto side = [&](int goal, int pic, int nat, int scale) {
        double px = goal > 0 ? goal / 15.0 : pic > 0 ? double(pic) : double(std::max(nat, 0));
        if (scale > 0)
            px = px * scale / 100.0;
        return std::clamp(int(std::lround(px)), 0, kMaxPicturePixels);
    };
    int width = side(pict.goalw, pict.picw, natural.width(), pict.scalex);
    int height = side(pict.goalh, pict.pich, natural.height(), pict.scaley);
    if (m_st.dest == Dest::Picture && !m_stack.empty() && m_stack.back().dest == Dest::PibValue
        && !m_shapes.empty()) {
        // A shape's picture: shown at the shape's size when the shape gives one.
        ShapeRecord &shape = m_shapes.back();
        shape.content = true;
        if (shape.right > shape.left && shape.bottom > shape.top) {
            width = std::clamp(int(std::lround((qint64(shape.right) - shape.left) / 15.0)), 1, kMaxPicturePixels);
            height = std::clamp(int(std::lround((qint64(shape.bottom) - shape.top) / 15.0)), 1, kMaxPicturePixels);
        }
    }
    flushBytes();
    emitRun();
    auto e = std::make_unique<TPictureElement>();
    e->SetPictureData(pict.data);
    e->SetPictureWidth(width);
    e->SetPictureHeight(height);
    applyFormat(*e, format());
    push(std::move(e));
}

void Reader::beginShape()
{
    flushBytes();
    m_shapes.push_back({m_out->size(), m_runText.size()});
    m_st.shapes = int(m_shapes.size());
    m_st.dest = Dest::Container;
}

void Reader::endShape()
{
    if (m_shapes.empty())
        return;
    const ShapeRecord shape = m_shapes.back();
    m_shapes.pop_back();
    const bool grew = m_out->size() != shape.outStart || m_runText.size() != shape.textStart;
    if (!shape.content && !grew)
        problem(QStringLiteral("The RTF document holds a drawing shape without a picture or text; it was left out"));
    else if (!m_shapes.empty())
        m_shapes.back().content = true;
}

void Reader::commitFont()
{
    if (m_fontDone || m_fontNumber < 0) {
        m_fontDone = true;
        return;
    }
    m_fontDone = true;
    FontEntry entry;
    entry.codePage = fontEntryCodePage();
    entry.name = (m_fontText + m_decoder.decode(entry.codePage, m_fontName)).trimmed();
    m_fontName.clear();
    m_fontText.clear();
    m_fonts[m_fontNumber] = entry;
}

int Reader::fontEntryCodePage() const
{
    const int cp = m_fontCpg > 0 ? m_fontCpg : codePageOfCharset(m_fontCharset);
    return cp > 0 ? cp : m_docCodePage;
}

// The address of a HYPERLINK field instruction: its first argument that is not a switch,
// or "#bookmark" for a link inside the document (\l).
QString Reader::hyperlink(const QString &instr)
{
    QStringList tokens;
    QString cur;
    bool quoted = false, any = false;
    for (qsizetype i = 0; i < instr.size(); ++i) {
        const QChar c = instr.at(i);
        if (quoted) {
            if (c == u'\\' && i + 1 < instr.size() && instr.at(i + 1) == u'"') {
                cur += u'"';
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                cur += c;
            }
        } else if (c == u'"') {
            quoted = true;
            any = true;
        } else if (c.isSpace()) {
            if (any || !cur.isEmpty())
                tokens << cur;
            cur.clear();
            any = false;
        } else {
            cur += c;
        }
    }
    if (any || !cur.isEmpty())
        tokens << cur;
    if (tokens.isEmpty() || tokens.first().compare(u"HYPERLINK", Qt::CaseInsensitive) != 0)
        return {};
    QString url, anchor;
    for (qsizetype i = 1; i < tokens.size(); ++i) {
        const QString &t = tokens.at(i);
        if (t.startsWith(u'\\') && t.size() == 2) {
            const QChar sw = t.at(1).toLower();
            if (sw == u'l' && i + 1 < tokens.size())
                anchor = tokens.at(++i);
            else if (sw == u'o' || sw == u't' || sw == u'm')
                ++i;
        } else if (url.isEmpty()) {
            url = t;
        }
    }
    if (!anchor.isEmpty())
        url += u'#' + anchor;
    return url;
}

} // namespace rtf


RtfReadResult appendRtf(const QByteArray &rtf, RichQuizDocument &doc)
{
    if (rtf.size() > kRtfMaxInput)
        throw FormatError(QStringLiteral("The RTF document is too large"));
    std::vector<std::unique_ptr<TREElement>> elements;
    rtf::Reader reader(rtf, doc.FontName().isEmpty() ? DefaultFontName() : doc.FontName());
    const RtfReadResult result = reader.run(elements);
    if (!elements.empty()) {
        // One change for the whole import: a view kept in step redraws once.
        {
            const QSignalBlocker blocker(&doc);
            for (auto &e : elements)
                doc.appendElement(std::move(e));
        }
        Q_EMIT doc.changed();
    }
    return result;
}

RtfReadResult readRtf(QIODevice &in, RichQuizDocument &doc)
{
    QByteArray bytes;
    char chunk[65536];
    for (;;) {
        const qint64 n = in.read(chunk, sizeof chunk);
        if (n <= 0)
            break;
        if (bytes.size() + n > kRtfMaxInput)
            throw FormatError(QStringLiteral("The RTF document is too large"));
        bytes.append(chunk, n);
    }
    return appendRtf(bytes, doc);
}

RtfReadResult appendRtfFile(const QString &fileName, RichQuizDocument &doc)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw IoError(QStringLiteral("Cannot open %1").arg(fileName));
    if (file.size() > kRtfMaxInput)
        throw FormatError(QStringLiteral("The RTF document is too large"));
    return readRtf(file, doc);
}

} // namespace zant
