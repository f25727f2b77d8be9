// Reader of the TPF0 records of a rich quiz document. Every byte count and length comes
// from the file, so each is checked against what is left before it is used; a failure
// inside an element pair drops that pair and reading resumes at the next class record.
#include "shared/core/errors.h"
#include "shared/richdoc/richstream.h"

#include <cstring>
#include <string_view>

namespace zant::richstream {

namespace {

// Carries no detail. Outside the state record it costs one pair; inside the state record
// readDocument() turns it into a FormatError.
struct Bad {}; // a malformed record; caught per pair

using Bytes = std::string_view;

// Folds ASCII letters only, independent of the locale: 'T' (84) becomes 't' (116). Other bytes
// must match exactly.
bool equalsNoCase(Bytes a, Bytes b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z')
            x = char(x + 32);
        if (y >= 'A' && y <= 'Z')
            y = char(y + 32);
        if (x != y)
            return false;
    }
    return true;
}

// Delphi finds properties, identifiers and classes without regard to case; our writer uses
// the exact spelling, so the exact compare comes first.
bool same(Bytes a, Bytes b) { return a == b || equalsNoCase(a, b); }

// Reads forward through memory it does not own. The Bytes it hands out point into that memory, so
// the input must outlive them and whatever is to be kept must be copied. A read that fails throws
// Bad and leaves the position where it failed, possibly after a tag or length already consumed;
// readDocument() uses that position to decide where to resume.
class Cursor {
public:
    Cursor(const char *data, qsizetype size) : m_p(data), m_begin(data), m_end(data + size) {}

    qsizetype pos() const { return m_p - m_begin; }
    // Does no range check: pos must lie between 0 and the data size. The one caller passes an
    // offset found by nextClassRecord().
    void seek(qsizetype pos) { m_p = m_begin + pos; }
    qsizetype left() const { return m_end - m_p; }
    bool atEnd() const { return m_p >= m_end; }

    // Whether a read wanted more bytes than were left since the last clearRanOut().
    bool ranOut() const { return m_ranOut; }
    void clearRanOut() { m_ranOut = false; }

    quint8 byte()
    {
        if (m_p >= m_end)
            runOut();
        // The cast to quint8 matters where char is signed: byte 0xFF has to come out as 255, not
        // -1.
        return quint8(*m_p++);
    }
    Bytes take(quint64 n)
    {
        // Compares the count with what is left instead of computing m_p + n, which could overflow
        // for a huge n. When it fails, m_p has not moved.
        if (n > quint64(left()))
            runOut();
        Bytes b(m_p, size_t(n));
        m_p += n;
        return b;
    }
    quint32 le32()
    {
        // Each byte passes through quint8 before it is shifted, otherwise a byte of 0x80 or more
        // could be sign-extended into the higher ones. 2C 01 00 00 gives 300.
        const Bytes b = take(4);
        return quint32(quint8(b[0])) | quint32(quint8(b[1])) << 8 | quint32(quint8(b[2])) << 16
            | quint32(quint8(b[3])) << 24;
    }
    // A length of 0 gives an empty view, which the property loops and fontStyles() take as the end
    // of their list.
    Bytes shortString() { return take(byte()); }

    qint32 integer()
    {
        // Narrow values are sign-extended, so FF under vaInt8 is -1. Colours depend on this: cast
        // to quint32 by the callers, that -1 becomes 0xFFFFFFFF again.
        switch (byte()) {
        case vaInt8: return qint8(byte());
        case vaInt16: {
            const Bytes b = take(2);
            return qint16(quint16(quint8(b[0]) | quint8(b[1]) << 8));
        }
        case vaInt32: return qint32(le32());
        default: throw Bad{};
        }
    }

    QString string()
    {
        switch (byte()) {
        case vaString: {
            const Bytes b = shortString();
            return QString::fromUtf8(b.data(), qsizetype(b.size()));
        }
        case vaLString:
        case vaUTF8String: {
            const Bytes b = take(le32());
            return QString::fromUtf8(b.data(), qsizetype(b.size()));
        }
        case vaWString: {
            // Held in 64 bits so that units * 2 cannot wrap: 0x80000000 units ask for 0x100000000
            // bytes and fail in take(), where 32-bit arithmetic would ask for 0.
            const quint64 units = le32();
            const Bytes b = take(units * 2);
            // Allocated after take() has shown that the bytes exist. The contents start undefined,
            // and the loop below fills every unit.
            QString s(qsizetype(units), Qt::Uninitialized);
            char16_t *d = reinterpret_cast<char16_t *>(s.data());
            for (quint64 i = 0; i < units; ++i)
                d[i] = char16_t(quint8(b[2 * i]) | quint8(b[2 * i + 1]) << 8);
            return s;
        }
        default: throw Bad{};
        }
    }

    // An identifier value: vaIdent, or the Boolean tags read as "False"/"True".
    Bytes ident()
    {
        switch (byte()) {
        case vaIdent: return shortString();
        case vaFalse: return "False";
        case vaTrue: return "True";
        default: throw Bad{};
        }
    }

    bool boolean()
    {
        // Going through ident() accepts both forms, the bare tags and a spelled-out "True" or
        // "False" in any case.
        const Bytes id = ident();
        if (same(id, "False"))
            return false;
        if (same(id, "True"))
            return true;
        throw Bad{};
    }

    TFontStyles fontStyles()
    {
        static constexpr Bytes names[] = {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"};
        if (byte() != vaSet)
            throw Bad{};
        TFontStyles set = 0;
        // Collects names until an empty one. A repeated name is harmless because the bits are
        // OR-ed; an unknown name throws. "fsBold" and "fsUnderline" give 1 | 4 = 5.
        for (;;) {
            const Bytes name = shortString();
            if (name.empty())
                return set;
            int bit = -1;
            for (int i = 0; i < 4; ++i) {
                if (same(name, names[i]))
                    bit = i;
            }
            if (bit < 0)
                throw Bad{};
            set |= 1 << bit;
        }
    }

    // Returns the position of the identifier in names, which the callers cast straight to the
    // enum, so the table must follow the enum's order. An unknown identifier throws, so no value
    // outside the table gets through.
    template <size_t N>
    int enumeration(const Bytes (&names)[N])
    {
        const Bytes id = ident();
        for (size_t i = 0; i < N; ++i) {
            if (same(id, names[i]))
                return int(i);
        }
        throw Bad{};
    }

    Bytes binary()
    {
        if (byte() != vaBinary)
            throw Bad{};
        // This is a view of the input, not a copy; the length is checked in take() before anything
        // is built from it.
        return take(le32());
    }

    // "TPF0", the class name, the (ignored) component name.
    void recordHeader(Bytes className)
    {
        const Bytes sig = take(4);
        if (sig != Bytes("TPF0", 4))
            throw Bad{};
        if (!same(shortString(), className))
            throw Bad{};
        // The component name is read to move past it, and its content is not looked at.
        shortString();
    }
    // After the property list's 00: the empty list of children.
    void recordEnd()
    {
        // The byte counts as the end of an empty child list, so a record that does have children
        // is refused.
        if (byte() != 0)
            throw Bad{};
    }

private:
    [[noreturn]] void runOut()
    {
        // Set before the throw so that readDocument() can tell a read past the end from data that
        // is merely malformed.
        m_ranOut = true;
        throw Bad{};
    }

    const char *m_p;
    const char *m_begin;
    const char *m_end;
    bool m_ranOut = false;
};

// In these tables the position is the enum value, and the spellings match what the writer emits.
constexpr Bytes kAlignments[] = {"taLeftJustify", "taRightJustify", "taCenter"};
constexpr Bytes kBaselines[] = {"tbRegular", "tbSubscript", "tbSuperScript"};
constexpr Bytes kPenStyles[] = {"psSolid", "psDash", "psDot", "psDashDot", "psDashDotDot",
                                "psClear", "psInsideFrame", "psUserStyle", "psAlternate"};
constexpr Bytes kBulletTypes[] = {"btCircle", "btSquare", "btArrow", "btTick", "btStar",
                                  "btNumber", "btChar", "btCustom", "btNone"};
constexpr Bytes kProducers[] = {"pVCL", "pFMX"};

// Strips "Prefix." from a property name (any case); throws when it is not there.
Bytes afterPrefix(Bytes name, Bytes prefix)
{
    // The <= also refuses a name that is just the prefix, so the result is never empty:
    // "SaveState." throws, while "SaveState.Top" gives "Top".
    if (name.size() <= prefix.size() || !same(name.substr(0, prefix.size()), prefix))
        throw Bad{};
    return name.substr(prefix.size());
}

void readState(Cursor &c, TMemoState &s)
{
    c.recordHeader("TStateSaver");
    // Properties may come in any order; a missing one keeps the value s already had and a repeated
    // one overwrites the earlier. An unknown name throws, since its value would otherwise be left
    // unread and be taken for the next name.
    for (;;) {
        const Bytes full = c.shortString();
        if (full.empty())
            break;
        const Bytes n = afterPrefix(full, "SaveState.");
        if (same(n, "Author")) s.Author = c.string();
        else if (same(n, "Producer")) s.Producer = TProducer(c.enumeration(kProducers));
        else if (same(n, "Comments")) s.Comments = c.string();
        else if (same(n, "FontName")) s.FontName = c.string();
        else if (same(n, "FontSize")) s.FontSize = c.integer();
        else if (same(n, "FontStyle")) s.FontStyle = c.fontStyles();
        else if (same(n, "TextColorC")) s.SetTextColorC(quint32(c.integer()));
        else if (same(n, "ColorC")) s.SetColorC(quint32(c.integer()));
        else if (same(n, "LastModifiedBy")) s.LastModifiedBy = c.string();
        else if (same(n, "Caret")) s.Caret = c.integer();
        else if (same(n, "CaretIndex")) s.CaretIndex = c.integer();
        else if (same(n, "SelectionFrom")) s.SelectionFrom = c.integer();
        else if (same(n, "SelectionFromIndex")) s.SelectionFromIndex = c.integer();
        else if (same(n, "SelectionTo")) s.SelectionTo = c.integer();
        else if (same(n, "SelectionToIndex")) s.SelectionToIndex = c.integer();
        else if (same(n, "Version")) s.Version = c.integer();
        else if (same(n, "Tags")) s.Tags = c.string();
        else if (same(n, "Top")) s.Top = c.integer();
        else if (same(n, "Left")) s.Left = c.integer();
        else throw Bad{};
    }
    c.recordEnd();
}

// Creates the object named by the record; a normal return is never null. Unlike the other two
// records, its property name has no "Prefix." in front.
std::unique_ptr<TREElement> readClassRecord(Cursor &c)
{
    c.recordHeader("TElementClassSaver");
    std::unique_ptr<TREElement> element;
    for (;;) {
        const Bytes name = c.shortString();
        if (name.empty())
            break;
        if (!same(name, "ElementClass"))
            throw Bad{};
        // A second ElementClass would replace the first object. A null result from CreateElement()
        // is treated as damage to the pair.
        element = CreateElement(c.string());
        if (!element)
            throw Bad{};
    }
    c.recordEnd();
    // Reached with no element when the property list was empty.
    if (!element)
        throw Bad{};
    return element;
}

// Consecutive runs repeat the same font family: share one string instead of allocating
// one per element.
struct Interned {
    // Remembers one string only: for the families A, A, B, A the second A shares the first one's
    // data, while the last A is kept as a new string.
    QString last;
    QString get(const QString &s)
    {
        // On a match the caller gets a copy of last, which shares its data because QString is
        // implicitly shared, and the string just decoded can be freed.
        if (s != last)
            last = s;
        return last;
    }
};

// The class's own properties; false when the class has no property of that name.
bool readOwnProperty(Cursor &c, TREElement &e, Bytes n)
{
    // The casts rely on kind() naming the concrete class. A value is read only after its name has
    // matched, so on false the cursor still stands before the value and the caller has to give up
    // the record.
    switch (e.kind()) {
    case ElementKind::Text: {
        auto &t = static_cast<TTextElement &>(e);
        if (same(n, "Error")) t.SetError(c.boolean());
        else if (same(n, "StyleTag")) t.SetStyleTag(c.integer());
        else if (same(n, "Line")) t.SetLine(c.boolean());
        else return false;
        return true;
    }
    case ElementKind::Line: {
        auto &l = static_cast<TLineElement &>(e);
        if (same(n, "Style")) l.SetStyle(TPenStyle(c.enumeration(kPenStyles)));
        else if (same(n, "Width")) l.SetWidth(c.integer());
        else return false;
        return true;
    }
    case ElementKind::TabPersist:
        if (!same(n, "Tabs"))
            return false;
        static_cast<TTabPersistElement &>(e).SetTabs(c.string());
        return true;
    case ElementKind::Picture: {
        auto &p = static_cast<TPictureElement &>(e);
        if (same(n, "PictureWidth")) p.SetPictureWidth(c.integer());
        else if (same(n, "PictureHeight")) p.SetPictureHeight(c.integer());
        else if (same(n, "Picture.Data")) {
            const Bytes b = c.binary();
            // Copies the bytes out of the input, because the view would dangle once the caller's
            // buffer is gone.
            p.SetPictureData(QByteArray(b.data(), qsizetype(b.size())));
        } else return false;
        return true;
    }
    case ElementKind::NamedPicture:
    case ElementKind::EmoticonPicture: {
        auto &p = static_cast<TNamedPictureElement &>(e);
        if (same(n, "Width")) p.SetWidth(c.integer());
        else if (same(n, "Height")) p.SetHeight(c.integer());
        else if (same(n, "Name")) p.SetName(c.string());
        else return false;
        return true;
    }
    case ElementKind::Graphic: {
        auto &g = static_cast<TGraphicElement &>(e);
        if (same(n, "Width")) g.SetWidth(c.integer());
        else if (same(n, "Height")) g.SetHeight(c.integer());
        else if (same(n, "ID")) g.SetID(c.string());
        else return false;
        return true;
    }
    case ElementKind::Bullet: {
        auto &b = static_cast<TBulletElement &>(e);
        if (same(n, "Bullet")) b.SetBullet(c.string());
        else if (same(n, "BulletFont")) b.SetBulletFont(c.string());
        else if (same(n, "BulletFormat")) b.SetBulletFormat(c.string());
        else if (same(n, "Index")) b.SetIndex(c.integer());
        else if (same(n, "Type")) b.SetType(TBulletType(c.enumeration(kBulletTypes)));
        else if (same(n, "Spacing")) b.SetSpacing(c.integer());
        else if (same(n, "Width")) b.SetWidth(c.integer());
        else return false;
        return true;
    }
    case ElementKind::BulletStart:
        if (!same(n, "StartIndent"))
            return false;
        static_cast<TBulletStart &>(e).SetStartIndent(c.integer());
        return true;
    // No own properties, so a name that the common list does not know fails the record.
    case ElementKind::LineBreak:
    case ElementKind::Tab:
    case ElementKind::BulletEnd:
    case ElementKind::Table:
        return false;
    }
    return false;
}

void readElementRecord(Cursor &c, TREElement &e, Interned &fonts)
{
    c.recordHeader("TElementSaver");
    // The common names are tried first, then those of the element's class. If something throws
    // halfway, e keeps the properties set so far; readDocument() still owns it then and discards
    // it.
    for (;;) {
        const Bytes full = c.shortString();
        if (full.empty())
            break;
        const Bytes n = afterPrefix(full, "SaveElement.");
        if (same(n, "Alignment")) e.SetAlignment(TAlignment(c.enumeration(kAlignments)));
        else if (same(n, "Baseline")) e.SetBaseline(TBaseline(c.enumeration(kBaselines)));
        else if (same(n, "BulletIndent")) e.SetBulletIndent(c.integer());
        else if (same(n, "ColorC")) e.SetColorC(quint32(c.integer()));
        else if (same(n, "TextColorC")) e.SetTextColorC(quint32(c.integer()));
        else if (same(n, "FontName")) e.SetFontName(fonts.get(c.string()));
        else if (same(n, "FontSize")) e.SetFontSize(c.integer());
        else if (same(n, "FontStyle")) e.SetFontStyle(c.fontStyles());
        else if (same(n, "Highlight")) e.SetHighlight(c.boolean());
        else if (same(n, "Hint")) e.SetHint(c.string());
        else if (same(n, "Comment")) e.SetComment(c.string());
        else if (same(n, "Text")) e.SetText(c.string());
        else if (same(n, "Indent")) e.SetIndent(c.integer());
        else if (same(n, "MergeRef")) e.SetMergeRef(c.string());
        else if (same(n, "Tag")) e.SetTag(c.integer());
        else if (same(n, "TagText")) e.SetTagText(c.string());
        else if (same(n, "URL")) e.SetURL(c.string());
        else if (!readOwnProperty(c, e, n)) throw Bad{};
    }
    c.recordEnd();
}

// Start of the next class record at or after `from`, or -1.
qsizetype nextClassRecord(const char *data, qsizetype size, qsizetype from)
{
    // \x12 is the length byte: 18, the number of characters in "TElementClassSaver". The hex
    // escape ends there because the following T is not a hex digit.
    static constexpr char kHead[] = "TPF0\x12TElementClassSaver";
    // Leaves out the literal's closing NUL: 4 + 1 + 18 = 23 bytes are searched for.
    constexpr qsizetype kLen = sizeof(kHead) - 1;
    const Bytes hay(data, size_t(size));
    const size_t at = hay.find(Bytes(kHead, kLen), size_t(from));
    return at == Bytes::npos ? -1 : qsizetype(at);
}

} // namespace

ReadResult readDocument(const char *data, qsizetype size)
{
    ReadResult r;
    Cursor c(data, size);
    try {
        readState(c, r.state);
    } catch (const Bad &) {
        // Without a readable state record there is no result at all. From here on damage is
        // counted in droppedPairs instead of thrown.
        throw FormatError(QStringLiteral("Invalid stream format"));
    }
    Interned fonts;
    // After a damaged pair the search for the next class record starts just after the damaged
    // one, so a pair swallowed by a corrupted length is still found. Such re-reading is
    // bounded: once it has cost a few times the stream's size, the search starts where the
    // failed read stopped, which keeps every input linear.
    qint64 rereadBudget = 4 * qint64(size) + (1 << 20);
    while (!c.atEnd()) {
        const qsizetype start = c.pos();
        // Cleared for each pair, so that cutShort below depends on the last pair alone and not on
        // an earlier one with a corrupted length.
        c.clearRanOut();
        try {
            std::unique_ptr<TREElement> e = readClassRecord(c);
            readElementRecord(c, *e, fonts);
            // Reached when both records parsed to their end, so the list holds no half-read
            // element.
            r.elements.push_back(std::move(e));
        } catch (const Bad &) {
            ++r.droppedPairs;
            const qsizetype stopped = c.pos();
            // Charges the bytes this failed attempt consumed. For a stream of 1000 bytes the
            // budget starts at 4000 + 1048576 = 1052576.
            rereadBudget -= stopped - start;
            // At least start + 1 in both cases, so each pass moves forward. The max matters when
            // nothing was consumed: with fewer than 4 bytes left, the signature read fails and
            // stopped equals start.
            const qsizetype from = rereadBudget > 0 ? start + 1 : std::max(stopped, start + 1);
            const qsizetype next = nextClassRecord(data, size, from);
            if (next < 0) {
                // The last pair wanted bytes beyond the end: the stream was cut inside it.
                r.cutShort = c.ranOut();
                break;
            }
            // Bytes between the damaged pair and this record are skipped and not counted;
            // droppedPairs goes up once per failed attempt.
            c.seek(next);
        }
    }
    return r;
}

} // namespace zant::richstream
