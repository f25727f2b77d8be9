// Writer of the TPF0 records of a rich quiz document.
#include "shared/richdoc/richstream.h"

namespace zant::richstream {

namespace {

// The return after the switch covers a value that matches no enumerator, so the writer still emits
// an identifier that the reader's kAlignments accepts.
const char *alignmentName(TAlignment a)
{
    switch (a) {
    case TAlignment::taLeftJustify: return "taLeftJustify";
    case TAlignment::taRightJustify: return "taRightJustify";
    case TAlignment::taCenter: return "taCenter";
    }
    return "taLeftJustify";
}

const char *baselineName(TBaseline b)
{
    switch (b) {
    case TBaseline::tbRegular: return "tbRegular";
    case TBaseline::tbSubscript: return "tbSubscript";
    case TBaseline::tbSuperScript: return "tbSuperScript";
    }
    return "tbRegular";
}

// Indexed by int(l.Style()), so the style must be one of the listed values. The reader turns a
// position in its own table back into a TPenStyle, so the order and spelling of both tables and
// the enum have to change together.
const char *const kPenStyles[] = {"psSolid", "psDash", "psDot", "psDashDot", "psDashDotDot",
                                  "psClear", "psInsideFrame", "psUserStyle", "psAlternate"};
// Same contract as kPenStyles, here between TBulletType and the reader's table of the same name.
const char *const kBulletTypes[] = {"btCircle", "btSquare", "btArrow", "btTick", "btStar",
                                    "btNumber", "btChar", "btCustom", "btNone"};
// Entry i names bit 1 << i of TFontStyles; fontStyles() in the reader uses the same numbering.
const char *const kFontStyles[] = {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"};

void putByte(QByteArray &out, quint8 b) { out.append(char(b)); }

void putLE32(QByteArray &out, quint32 v)
{
    const char b[4] = {char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF), char(v >> 24)};
    out.append(b, 4);
}

// Writes a length byte and then the n bytes, with no terminator. The length has to fit that one
// byte, so n may be at most 255; the callers here pass class names and identifiers from constant
// tables.
void putShort(QByteArray &out, const char *s, qsizetype n)
{
    putByte(out, quint8(n));
    out.append(s, n);
}

void putShort(QByteArray &out, const char *s) { putShort(out, s, qsizetype(strlen(s))); }

// A property name is "prefix" + "name"; both are ASCII constants, far below 255 bytes.
void putName(QByteArray &out, const char *prefix, const char *name)
{
    const size_t a = strlen(prefix), b = strlen(name);
    // One length byte covers both halves: "SaveState." and "Top" go out as 13 followed by the 13
    // characters, which the reader takes as a single short string.
    putByte(out, quint8(a + b));
    out.append(prefix, qsizetype(a));
    out.append(name, qsizetype(b));
}

void putInt(QByteArray &out, const char *prefix, const char *name, qint32 v)
{
    putName(out, prefix, name);
    const ValueTag tag = intTag(v);
    putByte(out, tag);
    if (tag == vaInt8) {
        // -1 becomes the single byte FF; the reader widens it through qint8, which brings the sign
        // back.
        putByte(out, quint8(qint8(v)));
    } else if (tag == vaInt16) {
        // Low byte first: 300 is 0x012C and goes out as 2C 01.
        const quint16 u = quint16(qint16(v));
        putByte(out, quint8(u & 0xFF));
        putByte(out, quint8(u >> 8));
    } else {
        putLE32(out, quint32(v));
    }
}

void putBool(QByteArray &out, const char *prefix, const char *name, bool v)
{
    putName(out, prefix, name);
    // A boolean has no payload, the tag itself is the value.
    putByte(out, v ? vaTrue : vaFalse);
}

void putIdent(QByteArray &out, const char *prefix, const char *name, const char *ident)
{
    putName(out, prefix, name);
    putByte(out, vaIdent);
    putShort(out, ident);
}

void putSet(QByteArray &out, const char *prefix, const char *name, TFontStyles styles)
{
    putName(out, prefix, name);
    putByte(out, vaSet);
    // Emits one short string per set bit, lowest bit first: styles 5 (1 + 4) gives "fsBold",
    // "fsUnderline" and then the closing zero.
    for (int i = 0; i < 4; ++i) {
        if (styles & (1 << i))
            putShort(out, kFontStyles[i]);
    }
    // A zero-length name ends the set. It is needed even when no bit is set, because the reader
    // keeps taking names until it meets one.
    putByte(out, 0);
}

void putString(QByteArray &out, const char *prefix, const char *name, const QString &v)
{
    // An empty string writes neither name nor value, so on reading the property keeps whatever the
    // freshly created object holds. Returning here also keeps stringTag() from being asked about
    // an empty string.
    if (v.isEmpty())
        return;
    putName(out, prefix, name);
    const ValueTag tag = stringTag(v);
    putByte(out, tag);
    if (tag == vaWString) {
        // The count is in UTF-16 units, not bytes; the reader doubles it to get the byte length.
        putLE32(out, quint32(v.size()));
        const char16_t *u = reinterpret_cast<const char16_t *>(v.utf16());
        for (qsizetype i = 0; i < v.size(); ++i) {
            putByte(out, quint8(u[i] & 0xFF));
            putByte(out, quint8(u[i] >> 8));
        }
        return;
    }
    const QByteArray utf8 = v.toUtf8();
    // stringTag() picks vaString for pure ASCII of at most 255 bytes, so the size fits one byte
    // here. The other two tags carry a 32-bit length.
    if (tag == vaString)
        putByte(out, quint8(utf8.size()));
    else
        putLE32(out, quint32(utf8.size()));
    out.append(utf8);
}

void beginRecord(QByteArray &out, const char *className)
{
    out.append("TPF0", 4);
    putShort(out, className);
    putByte(out, 0); // component name: always empty
}

// Two zeros with different jobs: the first is an empty property name that stops the reader's
// property loop, the second is checked by recordEnd().
void endRecord(QByteArray &out)
{
    putByte(out, 0); // end of properties
    putByte(out, 0); // end of (no) children
}

// Size 0 is stored as 8, so it does not survive a round trip; other values, negative ones
// included, pass unchanged. Both the state record and the element records go through this.
int writtenFontSize(int size) { return size == 0 ? 8 : size; }

constexpr const char *E = "SaveElement.";

} // namespace

ValueTag intTag(qint32 v)
{
    // The bounds are inclusive: 127 still fits vaInt8, 128 needs vaInt16, and 32768 needs vaInt32.
    if (v >= -128 && v <= 127)
        return vaInt8;
    if (v >= -32768 && v <= 32767)
        return vaInt16;
    return vaInt32;
}

ValueTag stringTag(const QString &v)
{
    // Count the UTF-8 length without building it: a UTF-16 unit below 0x80 takes 1 byte,
    // below 0x800 two, a surrogate pair 4 (2 per unit), the rest 3.
    qsizetype utf8 = 0;
    bool high = false;
    const char16_t *u = reinterpret_cast<const char16_t *>(v.utf16());
    for (qsizetype i = 0; i < v.size(); ++i) {
        const char16_t c = u[i];
        if (c < 0x80) {
            utf8 += 1;
        } else {
            high = true;
            if (c < 0x800)
                utf8 += 2;
            else if (c >= 0xD800 && c < 0xDC00 && i + 1 < v.size() && u[i + 1] >= 0xDC00 && u[i + 1] < 0xE000) {
                utf8 += 4;
                // Skips the low half of the pair, which the 4 bytes above already include. The i +
                // 1 test in the condition keeps the look-ahead inside the string.
                ++i;
            } else
                utf8 += 3;
        }
    }
    // UTF-8 is chosen when it is strictly shorter than two bytes per unit. "abc" costs 3 against 6
    // and becomes vaString; "aé" costs 3 against 4 and becomes vaUTF8String; "é" alone ties at 2
    // and becomes vaWString.
    if (utf8 < 2 * v.size()) {
        if (high)
            return vaUTF8String;
        return utf8 >= 256 ? vaLString : vaString;
    }
    return vaWString;
}

void writeStateRecord(QByteArray &out, const TMemoState &s)
{
    constexpr const char *P = "SaveState.";
    beginRecord(out, "TStateSaver");
    putString(out, P, "Author", s.Author);
    putIdent(out, P, "Producer", s.Producer == TProducer::pVCL ? "pVCL" : "pFMX");
    putString(out, P, "Comments", s.Comments);
    putString(out, P, "FontName", s.FontName);
    // Goes through writtenFontSize(), so an unset size of 0 is stored as 8.
    putInt(out, P, "FontSize", writtenFontSize(s.FontSize));
    putSet(out, P, "FontStyle", s.FontStyle);
    putInt(out, P, "TextColorC", s.TextColorC);
    putInt(out, P, "ColorC", s.ColorC);
    putString(out, P, "LastModifiedBy", s.LastModifiedBy);
    putInt(out, P, "Caret", s.Caret);
    putInt(out, P, "CaretIndex", s.CaretIndex);
    putInt(out, P, "SelectionFrom", s.SelectionFrom);
    putInt(out, P, "SelectionFromIndex", s.SelectionFromIndex);
    putInt(out, P, "SelectionTo", s.SelectionTo);
    putInt(out, P, "SelectionToIndex", s.SelectionToIndex);
    putInt(out, P, "Version", s.Version);
    putString(out, P, "Tags", s.Tags);
    putInt(out, P, "Top", s.Top);
    putInt(out, P, "Left", s.Left);
    endRecord(out);
}

void writeElementPair(QByteArray &out, const TREElement &e, const QString *textOverride)
{
    // The class record has to come first: the reader creates the object from ElementClass and then
    // applies the second record's properties to it.
    beginRecord(out, "TElementClassSaver");
    putString(out, "", "ElementClass", e.CN());
    endRecord(out);

    beginRecord(out, "TElementSaver");
    putIdent(out, E, "Alignment", alignmentName(e.Alignment()));
    putIdent(out, E, "Baseline", baselineName(e.Baseline()));
    putInt(out, E, "BulletIndent", e.BulletIndent());
    putInt(out, E, "ColorC", e.ColorC());
    putInt(out, E, "TextColorC", e.TextColorC());
    putString(out, E, "FontName", e.FontName());
    putInt(out, E, "FontSize", writtenFontSize(e.FontSize()));
    putSet(out, E, "FontStyle", e.FontStyle());
    putBool(out, E, "Highlight", e.Highlight());
    putString(out, E, "Hint", e.Hint());
    putString(out, E, "Comment", e.Comment());
    // An override that is empty drops the property, just as an empty text of the element itself
    // does.
    putString(out, E, "Text", textOverride ? *textOverride : e.Text());
    putInt(out, E, "Indent", e.Indent());
    putString(out, E, "MergeRef", e.MergeRef());
    putInt(out, E, "Tag", e.Tag());
    putString(out, E, "TagText", e.TagText());
    putString(out, E, "URL", e.URL());

    // Properties that exist for one class. Each static_cast relies on kind() naming the concrete
    // class, and the names must match those in the reader's readOwnProperty(), which rejects an
    // unknown name and with it the whole pair.
    switch (e.kind()) {
    case ElementKind::Text: {
        const auto &t = static_cast<const TTextElement &>(e);
        putBool(out, E, "Error", t.Error());
        putInt(out, E, "StyleTag", t.StyleTag());
        putBool(out, E, "Line", t.Line());
        break;
    }
    case ElementKind::Line: {
        const auto &l = static_cast<const TLineElement &>(e);
        putIdent(out, E, "Style", kPenStyles[int(l.Style())]);
        putInt(out, E, "Width", l.Width());
        break;
    }
    case ElementKind::TabPersist:
        putString(out, E, "Tabs", static_cast<const TTabPersistElement &>(e).Tabs());
        break;
    case ElementKind::Picture: {
        const auto &p = static_cast<const TPictureElement &>(e);
        putInt(out, E, "PictureWidth", p.PictureWidth());
        putInt(out, E, "PictureHeight", p.PictureHeight());
        // An empty picture leaves out Picture.Data altogether and keeps its width and height.
        if (!p.isEmptyPicture()) {
            const QByteArray bytes = p.bytesToWrite();
            putName(out, E, "Picture.Data");
            putByte(out, vaBinary);
            putLE32(out, quint32(bytes.size()));
            out.append(bytes);
        }
        break;
    }
    // Both kinds are written through their common type TNamedPictureElement with the same three
    // properties.
    case ElementKind::NamedPicture:
    case ElementKind::EmoticonPicture: {
        const auto &n = static_cast<const TNamedPictureElement &>(e);
        putInt(out, E, "Width", n.Width());
        putInt(out, E, "Height", n.Height());
        putString(out, E, "Name", n.Name());
        break;
    }
    case ElementKind::Graphic: {
        const auto &g = static_cast<const TGraphicElement &>(e);
        putInt(out, E, "Width", g.Width());
        putInt(out, E, "Height", g.Height());
        putString(out, E, "ID", g.ID());
        break;
    }
    case ElementKind::Bullet: {
        const auto &b = static_cast<const TBulletElement &>(e);
        putString(out, E, "Bullet", b.Bullet());
        putString(out, E, "BulletFont", b.BulletFont());
        putString(out, E, "BulletFormat", b.BulletFormat());
        putInt(out, E, "Index", b.Index());
        putIdent(out, E, "Type", kBulletTypes[int(b.Type())]);
        putInt(out, E, "Spacing", b.Spacing());
        putInt(out, E, "Width", b.Width());
        break;
    }
    case ElementKind::BulletStart:
        putInt(out, E, "StartIndent", static_cast<const TBulletStart &>(e).StartIndent());
        break;
    // These kinds add nothing to the common properties, and the reader accepts no extra names for
    // them.
    case ElementKind::LineBreak:
    case ElementKind::Tab:
    case ElementKind::BulletEnd:
    case ElementKind::Table:
        break;
    }
    endRecord(out);
}

} // namespace zant::richstream
