#pragma once
// Internals of the RTF reader: the group state, the control-word table and the reader class,
// shared by its two source files (tokens and output; control words).

#include "shared/rtf/rtf.h"
#include "shared/rtf/rtfcodepage.h"

#include "shared/richdoc/richelements.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace zant::rtf {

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
    ShapeInst,  // a shape's instructions: properties, size, text box, inner shapes
    ShapeProp,  // one shape property: its name and value
    PropName,   // the property's name
    PibValue,   // the value of the shape's picture property: a picture
};

// Every control word the reader acts on.
enum class Kw {
    Ansi, Mac, Pc, Pca, AnsiCpg, Deff, Uc, U, Bin,
    FontTable, ColorTable, Pict, Field, FldInst, FldRslt, Object, Result, ShpPict, NonShpPict,
    Upr, Ud, Shp, ShpRslt, ShpInst, ShpTxt, Sp, Sn, Sv, ShpLeft, ShpTop, ShpRight, ShpBottom, Skip,
    F, FCharset, Cpg, Red, Green, Blue,
    PngBlip, JpegBlip, OtherBlip, PicW, PicH, PicWGoal, PicHGoal, PicScaleX, PicScaleY,
    Plain, B, I, Strike, StrikeD, UlNone, Fs, Cf, Cb, Super, Sub, NoSuperSub, Up, Dn,
    Pard, Ql, Qr, Qc, Qj, Li, Ri, BrdrB, BrdrOther, BrdrNone, BrdrS, BrdrDash, BrdrDot,
    BrdrDashD, BrdrDashDd, BrdrW,
    Par, Line, Page, Tab, Cell, Row, Char, Nothing,
};

struct WordInfo {
    Kw kw;
    char16_t ch = 0; // for Kw::Char
};

const std::unordered_map<std::string_view, WordInfo> &words();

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
    int shapes = 0; // how many shapes enclose the group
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

// A shape being read: where the output stood when it began, whether it brought
// content (a picture or a text box) and its size in twips.
struct ShapeRecord {
    size_t outStart = 0;
    qsizetype textStart = 0;
    bool content = false;
    int left = 0, top = 0, right = 0, bottom = 0;
};

// Private-use characters of the symbol fonts that lists use as bullets, as the
// Unicode characters they show.
QString mapSymbolBullets(QString text);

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
    void beginShape();
    void endShape();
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
    std::vector<ShapeRecord> m_shapes;
    QString m_propName;
    std::vector<QString> m_fieldInstrs;

    CodePageDecoder m_decoder;
    QByteArray m_bytes; // 8-bit text not yet decoded
    QString m_runText;
    RunFormat m_runFormat;
    size_t m_paraStart = 0;
};

} // namespace zant::rtf
