// The RTF reader: one pass over the bytes with a stack of group states. Every loop moves
// forward by at least one byte and nothing is allocated from a count in the file, so a
// damaged or hostile file costs time and memory in proportion to its size only.

#include "shared/rtf/rtf.h"
#include "shared/rtf/rtfcodepage.h"

#include "shared/core/errors.h"
#include "shared/core/textfile.h"
#include "shared/richdoc/richquizdocument.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QSignalBlocker>

#include <algorithm>
#include <cmath>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace zant {
namespace {

constexpr int kMaxDepth = 200;     // groups kept as states; deeper ones are skipped whole
constexpr int kMaxWordLength = 32; // longer control words are read but not recognised
constexpr int kMaxPicturePixels = 32767;

enum class Dest {
    Text,       // document text
    Skip,       // ignored destination
    Container,  // field, object or \upr: only its named sub-destinations carry content
    FontTable,
    ColorTable,
    Picture,
    FieldInst,  // field instruction text
};

// Every control word the reader acts on.
enum class Kw {
    Ansi, Mac, Pc, Pca, AnsiCpg, Deff, Uc, U, Bin,
    FontTable, ColorTable, Pict, Field, FldInst, FldRslt, Object, Result, ShpPict, NonShpPict,
    Upr, Ud, Shp, ShpRslt, Skip,
    F, FCharset, Cpg, Red, Green, Blue,
    PngBlip, JpegBlip, OtherBlip, PicW, PicH, PicWGoal, PicHGoal, PicScaleX, PicScaleY,
    Plain, B, I, Strike, StrikeD, UlNone, Fs, Cf, Cb, Super, Sub, NoSuperSub, Up, Dn,
    Pard, Ql, Qr, Qc, Qj, Li, Ri, BrdrB, BrdrOther, BrdrNone, BrdrS, BrdrDash, BrdrDot,
    BrdrDashD, BrdrDashDd, BrdrW,
    Par, Line, Tab, Cell, Row, Char, Nothing,
};

struct WordInfo {
    Kw kw;
    char16_t ch = 0; // for Kw::Char
};

const std::unordered_map<std::string_view, WordInfo> &words()
{
    static const std::unordered_map<std::string_view, WordInfo> table = [] {
        std::unordered_map<std::string_view, WordInfo> t = {
            {"ansi", {Kw::Ansi}}, {"mac", {Kw::Mac}}, {"pc", {Kw::Pc}}, {"pca", {Kw::Pca}},
            {"ansicpg", {Kw::AnsiCpg}}, {"deff", {Kw::Deff}}, {"uc", {Kw::Uc}}, {"u", {Kw::U}},
            {"bin", {Kw::Bin}},
            {"fonttbl", {Kw::FontTable}}, {"colortbl", {Kw::ColorTable}}, {"pict", {Kw::Pict}},
            {"field", {Kw::Field}}, {"fldinst", {Kw::FldInst}}, {"fldrslt", {Kw::FldRslt}},
            {"object", {Kw::Object}}, {"result", {Kw::Result}}, {"shppict", {Kw::ShpPict}},
            {"nonshppict", {Kw::NonShpPict}}, {"upr", {Kw::Upr}}, {"ud", {Kw::Ud}},
            {"shp", {Kw::Shp}}, {"shprslt", {Kw::ShpRslt}},
            {"f", {Kw::F}}, {"fcharset", {Kw::FCharset}}, {"cpg", {Kw::Cpg}},
            {"red", {Kw::Red}}, {"green", {Kw::Green}}, {"blue", {Kw::Blue}},
            {"pngblip", {Kw::PngBlip}}, {"jpegblip", {Kw::JpegBlip}},
            {"emfblip", {Kw::OtherBlip}}, {"wmetafile", {Kw::OtherBlip}}, {"macpict", {Kw::OtherBlip}},
            {"pmmetafile", {Kw::OtherBlip}}, {"dibitmap", {Kw::OtherBlip}}, {"wbitmap", {Kw::OtherBlip}},
            {"picw", {Kw::PicW}}, {"pich", {Kw::PicH}}, {"picwgoal", {Kw::PicWGoal}},
            {"pichgoal", {Kw::PicHGoal}}, {"picscalex", {Kw::PicScaleX}}, {"picscaley", {Kw::PicScaleY}},
            {"plain", {Kw::Plain}}, {"b", {Kw::B}}, {"i", {Kw::I}}, {"strike", {Kw::Strike}},
            {"striked", {Kw::StrikeD}}, {"ulnone", {Kw::UlNone}}, {"fs", {Kw::Fs}}, {"cf", {Kw::Cf}},
            {"cb", {Kw::Cb}}, {"chcbpat", {Kw::Cb}}, {"highlight", {Kw::Cb}},
            {"super", {Kw::Super}}, {"sub", {Kw::Sub}}, {"nosupersub", {Kw::NoSuperSub}},
            {"up", {Kw::Up}}, {"dn", {Kw::Dn}},
            {"pard", {Kw::Pard}}, {"ql", {Kw::Ql}}, {"qr", {Kw::Qr}}, {"qc", {Kw::Qc}},
            {"qj", {Kw::Qj}}, {"qd", {Kw::Qj}}, {"li", {Kw::Li}}, {"ri", {Kw::Ri}},
            {"brdrb", {Kw::BrdrB}}, {"brdrt", {Kw::BrdrOther}}, {"brdrl", {Kw::BrdrOther}},
            {"brdrr", {Kw::BrdrOther}}, {"box", {Kw::BrdrOther}}, {"brdrnone", {Kw::BrdrNone}},
            {"brdrnil", {Kw::BrdrNone}}, {"brdrs", {Kw::BrdrS}}, {"brdrth", {Kw::BrdrS}},
            {"brdrdb", {Kw::BrdrS}}, {"brdrdash", {Kw::BrdrDash}}, {"brdrdot", {Kw::BrdrDot}},
            {"brdrdashd", {Kw::BrdrDashD}}, {"brdrdashdd", {Kw::BrdrDashDd}}, {"brdrw", {Kw::BrdrW}},
            {"par", {Kw::Par}}, {"line", {Kw::Line}}, {"page", {Kw::Line}}, {"sect", {Kw::Line}},
            {"tab", {Kw::Tab}}, {"cell", {Kw::Cell}}, {"nestcell", {Kw::Cell}}, {"row", {Kw::Row}},
            {"nestrow", {Kw::Row}},
            {"lquote", {Kw::Char, 0x2018}}, {"rquote", {Kw::Char, 0x2019}},
            {"ldblquote", {Kw::Char, 0x201C}}, {"rdblquote", {Kw::Char, 0x201D}},
            {"bullet", {Kw::Char, 0x2022}}, {"emdash", {Kw::Char, 0x2014}},
            {"endash", {Kw::Char, 0x2013}}, {"emspace", {Kw::Char, 0x2003}},
            {"enspace", {Kw::Char, 0x2002}}, {"qmspace", {Kw::Char, 0x2005}},
            {"zwj", {Kw::Char, 0x200D}}, {"zwnj", {Kw::Char, 0x200C}},
        };
        // Destinations whose content is not document text.
        for (std::string_view w : {"stylesheet", "info", "header", "headerl", "headerr", "headerf",
                 "footer", "footerl", "footerr", "footerf", "footnote", "annotation", "comment",
                 "listtable", "listoverridetable", "revtbl", "rsidtbl", "pgdsctbl", "filetbl",
                 "xmlnstbl", "themedata", "colorschememapping", "latentstyles", "datastore",
                 "generator", "pn", "pntxta", "pntxtb", "txe", "xe", "tc", "rxe", "bkmkstart",
                 "bkmkend", "objdata", "objclass", "objname", "picprop", "blipuid", "template",
                 "docvar", "background", "shpinst", "author", "operator", "title", "subject",
                 "keywords", "doccomm", "private", "fldtype", "formfield", "datafield",
                 "mmathPr", "ftnsep", "ftnsepc", "ftncn", "aftnsep", "aftnsepc", "aftncn"})
            t.emplace(w, WordInfo{Kw::Skip});
        return t;
    }();
    return table;
}

// The character format a text run gets.
struct RunFormat {
    QString font;
    int pixels = 16;
    int styles = 0;
    int textColor = int(0xFF000000u);
    int backColor = 0;
    TBaseline baseline = TBaseline::tbRegular;
    QString url;
    bool operator==(const RunFormat &) const = default;
};

// Everything a group scopes: destination, character and paragraph properties.
struct State {
    Dest dest = Dest::Text;
    int font = -1; // font number; -1 means the default font
    int halfPoints = 24;
    int styles = 0;
    int fg = 0; // colour table indexes; 0 is automatic / none
    int bg = 0;
    TBaseline baseline = TBaseline::tbRegular;
    int uc = 1;
    int field = 0; // 1-based index into the open field instructions, 0 outside a field
    QString url;
    TAlignment align = TAlignment::taLeftJustify;
    int li = 0, ri = 0;
    int borderSide = 0; // which border the border words describe: 1 bottom, 2 another
    bool rule = false;
    TPenStyle ruleStyle = TPenStyle::psSolid;
    int ruleTwips = 0;
};

struct FontEntry {
    QString name;
    int codePage = 0; // 0: the document's page
};

struct ColorEntry {
    bool automatic = true;
    int r = 0, g = 0, b = 0;
};

struct PictureBuilder {
    enum Format { None, Png, Jpeg, Other } format = None;
    QByteArray data;
    int nibble = -1;
    int picw = 0, pich = 0, goalw = 0, goalh = 0, scalex = 100, scaley = 100;
};

class Reader {
public:
    Reader(const QByteArray &data, QString defaultFont)
        : m_data(data), m_defaultFont(std::move(defaultFont)) {}

    RtfReadResult run(std::vector<std::unique_ptr<TREElement>> &out);

private:
    Dest dest() const { return m_extraDepth > 0 ? Dest::Skip : m_st.dest; }
    void problem(const QString &text)
    {
        if (m_problem.isEmpty())
            m_problem = text;
    }
    bool full() const { return int(m_out->size()) >= kRtfMaxElements; }

    void openGroup();
    bool closeGroup();
    void controlWord();
    void controlSymbol();
    void word(std::string_view name, bool hasParam, int param);
    bool destinationWord(Kw kw);
    void textWord(const WordInfo &info, std::string_view name, bool hasParam, int param);
    void textBytes();
    void byte(uchar b);
    void unicode(int value);
    void skipBinary(int n);
    bool skipFallback();

    int codePage() const;
    RunFormat format() const;
    void flushBytes();
    void addText(const QString &text);
    void emitRun();
    void push(std::unique_ptr<TREElement> e);
    void applyFormat(TREElement &e, const RunFormat &f) const;
    void endParagraph(bool hard);
    void assignParagraph();
    void finishPicture();
    void commitFont();
    int fontEntryCodePage() const;
    static QString hyperlink(const QString &instr);

    const QByteArray &m_data;
    const char *m_p = nullptr;
    const char *m_end = nullptr;
    QString m_defaultFont;
    std::vector<std::unique_ptr<TREElement>> *m_out = nullptr;

    State m_st;
    std::vector<State> m_stack;
    int m_extraDepth = 0;
    bool m_star = false;
    int m_skip = 0; // fallback characters of \uN still to skip
    int m_docCodePage = 1252;
    int m_deff = 0;
    QString m_problem;

    std::unordered_map<int, FontEntry> m_fonts;
    int m_fontNumber = -1;
    QByteArray m_fontName; // bytes of the entry's name not yet decoded
    QString m_fontText;    // the entry's name decoded so far
    int m_fontCharset = 0, m_fontCpg = 0;
    bool m_fontDone = true;

    std::vector<ColorEntry> m_colors;
    ColorEntry m_color;

    PictureBuilder m_pict;
    std::vector<QString> m_fieldInstrs;

    rtf::CodePageDecoder m_decoder;
    QByteArray m_bytes; // 8-bit text not yet decoded
    QString m_runText;
    RunFormat m_runFormat;
    size_t m_paraStart = 0;
};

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
        if (parent.dest == Dest::Text)
            finishPicture();
        m_pict = PictureBuilder();
    }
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

void Reader::word(std::string_view name, bool hasParam, int param)
{
    const bool starred = m_star;
    m_star = false;
    const auto &table = words();
    const auto it = table.find(name);
    const Dest d = dest();

    if (starred) {
        // An optional destination: known ones are read, all others skipped whole.
        const Kw kw = it == table.end() ? Kw::Skip : it->second.kw;
        if (d == Dest::Skip)
            return;
        if (kw == Kw::FldInst || kw == Kw::ShpPict || kw == Kw::Ud) {
            destinationWord(kw);
        } else {
            m_st.dest = Dest::Skip;
        }
        return;
    }
    if (d == Dest::Skip || it == table.end()) {
        // Unknown words are ignored, and so is text-like content of unknown underline kinds.
        if (d == Dest::Text && name.substr(0, 2) == "ul" && name.substr(0, 3) != "ulc")
            m_st.styles = (hasParam && param == 0) ? (m_st.styles & ~fsUnderline) : (m_st.styles | fsUnderline);
        return;
    }
    const WordInfo &info = it->second;
    if (info.kw == Kw::U) {
        if (d == Dest::Text || d == Dest::FontTable || d == Dest::FieldInst) {
            unicode(param);
            m_skip = m_st.uc;
        }
        return;
    }
    if (info.kw == Kw::Uc) {
        m_st.uc = std::clamp(param, 0, 16);
        return;
    }

    switch (d) {
    case Dest::Text:
    case Dest::Container:
        if (destinationWord(info.kw))
            return;
        if (d == Dest::Text)
            textWord(info, name, hasParam, param);
        return;
    case Dest::FontTable:
        switch (info.kw) {
        case Kw::F:
            commitFont();
            m_fontNumber = param;
            m_fontName.clear();
            m_fontText.clear();
            m_fontCharset = 0;
            m_fontCpg = 0;
            m_fontDone = false;
            break;
        case Kw::FCharset: m_fontCharset = param; break;
        case Kw::Cpg: m_fontCpg = param; break;
        default: break;
        }
        return;
    case Dest::ColorTable: {
        const int v = std::clamp(param, 0, 255);
        switch (info.kw) {
        case Kw::Red: m_color.r = v; m_color.automatic = false; break;
        case Kw::Green: m_color.g = v; m_color.automatic = false; break;
        case Kw::Blue: m_color.b = v; m_color.automatic = false; break;
        default: break;
        }
        return;
    }
    case Dest::Picture:
        switch (info.kw) {
        case Kw::PngBlip: m_pict.format = PictureBuilder::Png; break;
        case Kw::JpegBlip: m_pict.format = PictureBuilder::Jpeg; break;
        case Kw::OtherBlip: m_pict.format = PictureBuilder::Other; break;
        case Kw::PicW: m_pict.picw = param; break;
        case Kw::PicH: m_pict.pich = param; break;
        case Kw::PicWGoal: m_pict.goalw = param; break;
        case Kw::PicHGoal: m_pict.goalh = param; break;
        case Kw::PicScaleX: m_pict.scalex = param; break;
        case Kw::PicScaleY: m_pict.scaley = param; break;
        default: break;
        }
        return;
    default:
        return;
    }
}

// Starts a destination; false when the word is not one.
bool Reader::destinationWord(Kw kw)
{
    switch (kw) {
    case Kw::FontTable:
        m_st.dest = Dest::FontTable;
        m_fontDone = true;
        return true;
    case Kw::ColorTable:
        m_st.dest = Dest::ColorTable;
        m_color = ColorEntry();
        return true;
    case Kw::Pict:
        if (m_st.dest != Dest::Text) {
            m_st.dest = Dest::Skip;
            return true;
        }
        flushBytes();
        m_st.dest = Dest::Picture;
        m_pict = PictureBuilder();
        return true;
    case Kw::Field:
        m_fieldInstrs.emplace_back();
        m_st.field = int(m_fieldInstrs.size());
        m_st.dest = Dest::Container;
        return true;
    case Kw::FldInst:
        m_st.dest = m_st.field > 0 ? Dest::FieldInst : Dest::Skip;
        return true;
    case Kw::FldRslt:
        m_st.dest = Dest::Text;
        if (m_st.field > 0 && size_t(m_st.field) <= m_fieldInstrs.size()) {
            const QString url = hyperlink(m_fieldInstrs[size_t(m_st.field - 1)]);
            if (!url.isEmpty())
                m_st.url = url;
        }
        return true;
    case Kw::Object:
    case Kw::Upr:
    case Kw::Shp:
        m_st.dest = Dest::Container;
        return true;
    case Kw::Result:
    case Kw::Ud:
    case Kw::ShpRslt:
        m_st.dest = Dest::Text;
        return true;
    case Kw::ShpPict:
        return true;
    case Kw::NonShpPict:
    case Kw::Skip:
        m_st.dest = Dest::Skip;
        return true;
    default:
        return false;
    }
}

void Reader::textWord(const WordInfo &info, std::string_view, bool hasParam, int param)
{
    const bool on = !hasParam || param != 0;
    auto setStyle = [&](int bit) { m_st.styles = on ? (m_st.styles | bit) : (m_st.styles & ~bit); };
    switch (info.kw) {
    case Kw::Ansi: m_docCodePage = 1252; break;
    case Kw::Mac: m_docCodePage = 10000; break;
    case Kw::Pc: m_docCodePage = 437; break;
    case Kw::Pca: m_docCodePage = 850; break;
    case Kw::AnsiCpg:
        if (param > 0)
            m_docCodePage = param;
        break;
    case Kw::Deff: m_deff = param; break;
    case Kw::Plain:
        m_st.font = -1;
        m_st.halfPoints = 24;
        m_st.styles = 0;
        m_st.fg = 0;
        m_st.bg = 0;
        m_st.baseline = TBaseline::tbRegular;
        break;
    case Kw::B: setStyle(fsBold); break;
    case Kw::I: setStyle(fsItalic); break;
    case Kw::Strike:
    case Kw::StrikeD: setStyle(fsStrikeOut); break;
    case Kw::UlNone: m_st.styles &= ~fsUnderline; break;
    case Kw::F: m_st.font = param; break;
    case Kw::Fs:
        m_st.halfPoints = param > 0 ? std::min(param, 3276) : 24;
        break;
    case Kw::Cf: m_st.fg = param; break;
    case Kw::Cb: m_st.bg = param; break;
    case Kw::Super: m_st.baseline = TBaseline::tbSuperScript; break;
    case Kw::Sub: m_st.baseline = TBaseline::tbSubscript; break;
    case Kw::NoSuperSub: m_st.baseline = TBaseline::tbRegular; break;
    case Kw::Up:
        m_st.baseline = (hasParam && param == 0) ? TBaseline::tbRegular : TBaseline::tbSuperScript;
        break;
    case Kw::Dn:
        m_st.baseline = (hasParam && param == 0) ? TBaseline::tbRegular : TBaseline::tbSubscript;
        break;
    case Kw::Pard:
        m_st.align = TAlignment::taLeftJustify;
        m_st.li = m_st.ri = 0;
        m_st.borderSide = 0;
        m_st.rule = false;
        m_st.ruleStyle = TPenStyle::psSolid;
        m_st.ruleTwips = 0;
        break;
    case Kw::Ql:
    case Kw::Qj: m_st.align = TAlignment::taLeftJustify; break;
    case Kw::Qr: m_st.align = TAlignment::taRightJustify; break;
    case Kw::Qc: m_st.align = TAlignment::taCenter; break;
    case Kw::Li: m_st.li = param; break;
    case Kw::Ri: m_st.ri = param; break;
    case Kw::BrdrB:
        m_st.borderSide = 1;
        m_st.rule = true;
        break;
    case Kw::BrdrOther: m_st.borderSide = 2; break;
    case Kw::BrdrNone:
        if (m_st.borderSide == 1)
            m_st.rule = false;
        break;
    case Kw::BrdrS:
    case Kw::BrdrDash:
    case Kw::BrdrDot:
    case Kw::BrdrDashD:
    case Kw::BrdrDashDd:
        if (m_st.borderSide == 1) {
            m_st.ruleStyle = info.kw == Kw::BrdrDash ? TPenStyle::psDash
                : info.kw == Kw::BrdrDot               ? TPenStyle::psDot
                : info.kw == Kw::BrdrDashD             ? TPenStyle::psDashDot
                : info.kw == Kw::BrdrDashDd            ? TPenStyle::psDashDotDot
                                                       : TPenStyle::psSolid;
        }
        break;
    case Kw::BrdrW:
        if (m_st.borderSide == 1)
            m_st.ruleTwips = std::max(param, 0);
        break;
    case Kw::Par:
    case Kw::Row:
        endParagraph(true);
        break;
    case Kw::Line:
        endParagraph(false);
        break;
    case Kw::Tab:
    case Kw::Cell: {
        flushBytes();
        emitRun();
        auto tab = std::make_unique<TTabElement>();
        applyFormat(*tab, format());
        push(std::move(tab));
        break;
    }
    case Kw::Char:
        addText(QString(QChar(info.ch)));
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

void Reader::addText(const QString &text)
{
    if (text.isEmpty())
        return;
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
    if (pict.format != PictureBuilder::Png && pict.format != PictureBuilder::Jpeg)
        return; // metafiles and device bitmaps have no form in the model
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
    flushBytes();
    emitRun();
    auto e = std::make_unique<TPictureElement>();
    e->SetPictureData(pict.data);
    e->SetPictureWidth(side(pict.goalw, pict.picw, natural.width(), pict.scalex));
    e->SetPictureHeight(side(pict.goalh, pict.pich, natural.height(), pict.scaley));
    applyFormat(*e, format());
    push(std::move(e));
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
    const int cp = m_fontCpg > 0 ? m_fontCpg : rtf::codePageOfCharset(m_fontCharset);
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

} // namespace

RtfReadResult appendRtf(const QByteArray &rtf, RichQuizDocument &doc)
{
    if (rtf.size() > kRtfMaxInput)
        throw FormatError(QStringLiteral("The RTF document is too large"));
    std::vector<std::unique_ptr<TREElement>> elements;
    Reader reader(rtf, doc.FontName().isEmpty() ? DefaultFontName() : doc.FontName());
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
