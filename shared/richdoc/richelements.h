#pragma once
// The elements of a rich quiz document: a flat list of text runs, line breaks, pictures,
// bullets and tabs. Each class carries the properties its stream record holds, with the
// same names; the setters apply the colour and size rules every reader relies on.

#include <QByteArray>
#include <QFont>
#include <QImage>
#include <QRgb>
#include <QString>

#include <memory>

namespace zant {

// Which concrete element class an object is (the stream names it by class name, CN()).
enum class ElementKind {
    Text,            // TTextElement
    LineBreak,       // TLineBreakElement
    Line,            // TLineElement: a line break drawn as a horizontal rule
    Tab,             // TTabElement
    TabPersist,      // TTabPersistElement: carrier of the ruler's tab positions
    Picture,         // TPictureElement
    NamedPicture,    // TNamedPictureElement
    EmoticonPicture, // TEmoticonPictureElement
    Graphic,         // TGraphicElement
    Bullet,          // TBulletElement
    BulletStart,     // TBulletStart
    BulletEnd,       // TBulletEnd
    Table,           // TTableElement
};

enum class TAlignment { taLeftJustify, taRightJustify, taCenter };
enum class TBaseline { tbRegular, tbSubscript, tbSuperScript };
enum class TPenStyle {
    psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame, psUserStyle, psAlternate
};
enum class TBulletType { btCircle, btSquare, btArrow, btTick, btStar, btNumber, btChar, btCustom, btNone };
enum class TProducer { pVCL, pFMX };

// Font style set; members are written in this (ascending) order.
enum TFontStyle : int { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = int;

// Colour rules of the model. A background colour keeps 0 ("none") and is otherwise opaque;
// an element's text colour is always opaque (0 becomes opaque black).
inline int OpaqueOrNone(quint32 argb) { return argb == 0 ? 0 : int(argb | 0xFF000000u); }
inline int Opaque(quint32 argb) { return int(argb | 0xFF000000u); }

// Font of fresh elements and of a fresh document: the program's platform font. Deterministic
// ("Arial", 12) so that written files do not depend on the machine; changeable at start-up.
QString DefaultFontName();
int DefaultFontSize();
void SetDefaultFont(const QString &family, int size);

// Base of every element: the common properties, in the order they are written.
class TREElement {
public:
    virtual ~TREElement();
    TREElement(const TREElement &) = default;
    TREElement &operator=(const TREElement &) = delete;

    ElementKind kind() const { return m_kind; }
    // Class name as stored in the stream ("TTextElement").
    QString CN() const;
    virtual std::unique_ptr<TREElement> clone() const = 0;

    bool isTextRun() const { return m_kind == ElementKind::Text; }
    bool isLineBreak() const { return m_kind == ElementKind::LineBreak || m_kind == ElementKind::Line; }
    // Plain-text positions: a run counts its characters, a line break or rule 2, the rest 0.
    int TextCount() const { return isTextRun() ? int(m_text.size()) : (isLineBreak() ? 2 : 0); }
    // Selection positions: as TextCount, plus 2 for the guillemets around a merge-field run.
    int SelCount() const { return TextCount() + ((isTextRun() && !m_mergeRef.isEmpty()) ? 2 : 0); }

    TAlignment Alignment() const { return m_alignment; }
    void SetAlignment(TAlignment v) { m_alignment = v; }
    TBaseline Baseline() const { return m_baseline; }
    void SetBaseline(TBaseline v) { m_baseline = v; }
    int BulletIndent() const { return m_bulletIndent; }
    void SetBulletIndent(int v) { m_bulletIndent = v; }
    // Background colour, ARGB; 0 = none. Non-zero values are stored opaque.
    int ColorC() const { return m_colorC; }
    void SetColorC(quint32 argb) { m_colorC = OpaqueOrNone(argb); }
    // Text colour, ARGB, always opaque.
    int TextColorC() const { return m_textColorC; }
    void SetTextColorC(quint32 argb) { m_textColorC = Opaque(argb); }
    QString FontName() const { return m_fontName; }
    void SetFontName(const QString &v) { m_fontName = v; }
    // Font size in pixels (D4); written as is, except that 0 is written as 8.
    int FontSize() const { return m_fontSize; }
    void SetFontSize(int v) { m_fontSize = v; }
    TFontStyles FontStyle() const { return m_fontStyle; }
    void SetFontStyle(TFontStyles v) { m_fontStyle = v & 0xF; }
    bool Highlight() const { return m_highlight; }
    void SetHighlight(bool v) { m_highlight = v; }
    QString Hint() const { return m_hint; }
    void SetHint(const QString &v) { m_hint = v; }
    QString Comment() const { return m_comment; }
    void SetComment(const QString &v) { m_comment = v; }
    // The run's characters; empty for every other element. Inside a document, change it
    // through RichQuizDocument::editElement so cached positions follow.
    const QString &Text() const { return m_text; }
    void SetText(const QString &v) { m_text = v; }
    // Appends to the text in place (amortised constant time per character).
    void AppendText(QStringView v) { m_text.append(v); }
    // Left indent in the low 16 bits, right indent in the high 16 bits.
    int Indent() const { return m_indent; }
    void SetIndent(int v) { m_indent = v; }
    QString MergeRef() const { return m_mergeRef; }
    void SetMergeRef(const QString &v) { m_mergeRef = v; }
    int Tag() const { return m_tag; }
    void SetTag(int v) { m_tag = v; }
    QString TagText() const { return m_tagText; }
    void SetTagText(const QString &v) { m_tagText = v; }
    QString URL() const { return m_url; }
    void SetURL(const QString &v) { m_url = v; }

    // The font as Qt draws it: family, pixel size (D4), style.
    QFont font() const;
    void setFont(const QFont &font);

protected:
    explicit TREElement(ElementKind kind);

private:
    ElementKind m_kind;
    TAlignment m_alignment = TAlignment::taLeftJustify;
    TBaseline m_baseline = TBaseline::tbRegular;
    int m_bulletIndent = 0;
    int m_colorC = 0;
    int m_textColorC = int(0xFF000000u);
    QString m_fontName;
    int m_fontSize = 0;
    TFontStyles m_fontStyle = 0;
    bool m_highlight = false;
    QString m_hint;
    QString m_comment;
    QString m_text;
    int m_indent = 0;
    QString m_mergeRef;
    int m_tag = 0;
    QString m_tagText;
    QString m_url;
};

// A run of text in one format.
class TTextElement : public TREElement {
public:
    TTextElement() : TREElement(ElementKind::Text) {}
    explicit TTextElement(const QString &text) : TREElement(ElementKind::Text) { SetText(text); }
    std::unique_ptr<TREElement> clone() const override { return std::make_unique<TTextElement>(*this); }
    bool Error() const { return m_error; }
    void SetError(bool v) { m_error = v; }
    int StyleTag() const { return m_styleTag; }
    void SetStyleTag(int v) { m_styleTag = v; }
    bool Line() const { return m_line; }
    void SetLine(bool v) { m_line = v; }
    // Same class and the format that whole-document saving merges on (font, colours,
    // alignment, baseline, indent, URL, merge field, error and highlight flags).
    bool sameFormat(const TTextElement &other) const;

private:
    bool m_error = false;
    int m_styleTag = 0;
    bool m_line = false;
};

// End of a paragraph.
class TLineBreakElement : public TREElement {
public:
    TLineBreakElement() : TREElement(ElementKind::LineBreak) {}
    std::unique_ptr<TREElement> clone() const override { return std::make_unique<TLineBreakElement>(*this); }

protected:
    explicit TLineBreakElement(ElementKind kind) : TREElement(kind) {}
};

// A line break drawn as a horizontal rule.
class TLineElement : public TLineBreakElement {
public:
    TLineElement() : TLineBreakElement(ElementKind::Line) {}
    std::unique_ptr<TREElement> clone() const override { return std::make_unique<TLineElement>(*this); }
    TPenStyle Style() const { return m_style; }
    void SetStyle(TPenStyle v) { m_style = v; }
    int Width() const { return m_width; }
    void SetWidth(int v) { m_width = v; }

private:
    TPenStyle m_style = TPenStyle::psSolid;
    int m_width = 0;
};

// A tab.
class TTabElement : public TREElement {
public:
    TTabElement() : TREElement(ElementKind::Tab) {}
    std::unique_ptr<TREElement> clone() const override { return std::make_unique<TTabElement>(*this); }
};

// Carrier of the ruler's tab positions; invisible when it stays inside the content.
class TTabPersistElement : public TREElement {
public:
    TTabPersistElement() : TREElement(ElementKind::TabPersist) {}
    std::unique_ptr<TREElement> clone() const override { return std::make_unique<TTabPersistElement>(*this); }
    QString Tabs() const { return m_tabs; }
    void SetTabs(const QString &v) { m_tabs = v; }

private:
    QString m_tabs;
};

// Common base of the picture-like elements (no properties of its own).
class TCustomGraphicElement : public TREElement {
protected:
    using TREElement::TREElement;
};

// A picture. Its bytes are kept as read: PNG (or another raster format, which saving turns
// into PNG) or SVG text. Decoding is left to whoever draws it.
class TPictureElement : public TCustomGraphicElement {
public:
    TPictureElement() : TCustomGraphicElement(ElementKind::Picture) {}
    std::unique_ptr<TREElement> clone() const override { return std::make_unique<TPictureElement>(*this); }
    int PictureWidth() const { return m_pictureWidth; }
    void SetPictureWidth(int v) { m_pictureWidth = v; }
    int PictureHeight() const { return m_pictureHeight; }
    void SetPictureHeight(int v) { m_pictureHeight = v; }

    // The stored picture bytes ("Picture.Data"); empty for an empty picture.
    const QByteArray &PictureData() const { return m_data; }
    void SetPictureData(const QByteArray &bytes) { m_data = bytes; }
    bool isEmptyPicture() const { return m_data.isEmpty(); }
    // True when the bytes start with a known raster signature (GIF, BMP, PNG, TIFF, JPEG,
    // PSD, RIFF, ICO); otherwise they are SVG text.
    bool isRaster() const;
    bool isSvg() const { return !m_data.isEmpty() && !isRaster(); }
    // Stores the image as PNG and takes its size as PictureWidth/PictureHeight.
    void setImage(const QImage &image);
    // The raster picture decoded (null for SVG, empty or undecodable bytes).
    QImage image() const;
    // The bytes a save writes: PNG and SVG as stored, any other raster re-encoded as PNG.
    QByteArray bytesToWrite() const;

private:
    int m_pictureWidth = 0;
    int m_pictureHeight = 0;
    QByteArray m_data;
};

// A picture referenced by name.
class TNamedPictureElement : public TCustomGraphicElement {
public:
    TNamedPictureElement() : TCustomGraphicElement(ElementKind::NamedPicture) {}
    std::unique_ptr<TREElement> clone() const override { return std::make_unique<TNamedPictureElement>(*this); }
    int Width() const { return m_width; }
    void SetWidth(int v) { m_width = v; }
    int Height() const { return m_height; }
    void SetHeight(int v) { m_height = v; }
    QString Name() const { return m_name; }
    void SetName(const QString &v) { m_name = v; }

protected:
    explicit TNamedPictureElement(ElementKind kind) : TCustomGraphicElement(kind) {}

private:
    int m_width = 0;
    int m_height = 0;
    QString m_name;
};

// An emoticon.
class TEmoticonPictureElement : public TNamedPictureElement {
public:
    TEmoticonPictureElement() : TNamedPictureElement(ElementKind::EmoticonPicture) {}
    std::unique_ptr<TREElement> clone() const override { return std::make_unique<TEmoticonPictureElement>(*this); }
};

// A graphic referenced by identifier.
class TGraphicElement : public TCustomGraphicElement {
public:
    TGraphicElement() : TCustomGraphicElement(ElementKind::Graphic) {}
    std::unique_ptr<TREElement> clone() const override { return std::make_unique<TGraphicElement>(*this); }
    int Width() const { return m_width; }
    void SetWidth(int v) { m_width = v; }
    int Height() const { return m_height; }
    void SetHeight(int v) { m_height = v; }
    QString ID() const { return m_id; }
    void SetID(const QString &v) { m_id = v; }

private:
    int m_width = 0;
    int m_height = 0;
    QString m_id;
};

// The bullet of a list item.
class TBulletElement : public TREElement {
public:
    TBulletElement() : TREElement(ElementKind::Bullet) {}
    std::unique_ptr<TREElement> clone() const override { return std::make_unique<TBulletElement>(*this); }
    QString Bullet() const { return m_bullet; }
    void SetBullet(const QString &v) { m_bullet = v; }
    QString BulletFont() const { return m_bulletFont; }
    void SetBulletFont(const QString &v) { m_bulletFont = v; }
    QString BulletFormat() const { return m_bulletFormat; }
    void SetBulletFormat(const QString &v) { m_bulletFormat = v; }
    int Index() const { return m_index; }
    void SetIndex(int v) { m_index = v; }
    TBulletType Type() const { return m_type; }
    void SetType(TBulletType v) { m_type = v; }
    int Spacing() const { return m_spacing; }
    void SetSpacing(int v) { m_spacing = v; }
    int Width() const { return m_width; }
    void SetWidth(int v) { m_width = v; }

private:
    QString m_bullet;
    QString m_bulletFont;
    QString m_bulletFormat;
    int m_index = 0;
    TBulletType m_type = TBulletType::btCircle;
    int m_spacing = 0;
    int m_width = 0;
};

// Start of a bulleted list.
class TBulletStart : public TREElement {
public:
    TBulletStart() : TREElement(ElementKind::BulletStart) {}
    std::unique_ptr<TREElement> clone() const override { return std::make_unique<TBulletStart>(*this); }
    int StartIndent() const { return m_startIndent; }
    void SetStartIndent(int v) { m_startIndent = v; }

private:
    int m_startIndent = 0;
};

// End of a bulleted list.
class TBulletEnd : public TREElement {
public:
    TBulletEnd() : TREElement(ElementKind::BulletEnd) {}
    std::unique_ptr<TREElement> clone() const override { return std::make_unique<TBulletEnd>(*this); }
};

// Table marker.
class TTableElement : public TREElement {
public:
    TTableElement() : TREElement(ElementKind::Table) {}
    std::unique_ptr<TREElement> clone() const override { return std::make_unique<TTableElement>(*this); }
};

// A fresh element of the class named (as the reader finds classes); null for a name that
// is not an element class.
std::unique_ptr<TREElement> CreateElement(QStringView className);
std::unique_ptr<TREElement> CreateElement(ElementKind kind);
QString ElementClassName(ElementKind kind);

} // namespace zant
