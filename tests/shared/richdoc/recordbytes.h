#pragma once
// Hand assembly of TPF0 records for the rich document tests: each helper spells out the
// bytes of one piece of the format, independently of the writer under test.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtEndian>

namespace recbytes {

inline QByteArray le32(quint32 v)
{
    QByteArray b(4, '\0');
    qToLittleEndian(v, b.data());
    return b;
}
inline QByteArray shortStr(const QByteArray &s) { return char(s.size()) + s; }
inline QByteArray i8(int v) { return QByteArray("\x02", 1) + char(qint8(v)); }
inline QByteArray i16(int v)
{
    QByteArray b("\x03", 1);
    b += char(v & 0xFF);
    b += char((v >> 8) & 0xFF);
    return b;
}
inline QByteArray i32(quint32 v) { return QByteArray("\x04", 1) + le32(v); }
inline QByteArray str(const QByteArray &ascii) { return QByteArray("\x06", 1) + shortStr(ascii); }
inline QByteArray lstr(const QByteArray &ascii) { return QByteArray("\x0C", 1) + le32(quint32(ascii.size())) + ascii; }
inline QByteArray utf8(const QString &s)
{
    const QByteArray u = s.toUtf8();
    return QByteArray("\x14", 1) + le32(quint32(u.size())) + u;
}
inline QByteArray wstr(const QString &s)
{
    QByteArray b = QByteArray("\x12", 1) + le32(quint32(s.size()));
    for (QChar c : s) {
        b += char(c.unicode() & 0xFF);
        b += char(c.unicode() >> 8);
    }
    return b;
}
inline QByteArray ident(const QByteArray &name) { return QByteArray("\x07", 1) + shortStr(name); }
inline QByteArray no() { return QByteArray("\x08", 1); }
inline QByteArray yes() { return QByteArray("\x09", 1); }
inline QByteArray set(const QList<QByteArray> &members)
{
    QByteArray b("\x0B", 1);
    for (const QByteArray &m : members)
        b += shortStr(m);
    return b + '\0';
}
inline QByteArray binary(const QByteArray &bytes) { return QByteArray("\x0A", 1) + le32(quint32(bytes.size())) + bytes; }

inline QByteArray prop(const QByteArray &name, const QByteArray &value) { return shortStr(name) + value; }
inline QByteArray record(const QByteArray &className, const QByteArray &props)
{
    return QByteArray("TPF0") + shortStr(className) + QByteArray(1, '\0') + props + QByteArray(2, '\0');
}
inline QByteArray classRecord(const QByteArray &cls)
{
    return record("TElementClassSaver", prop("ElementClass", str(cls)));
}

// Common properties of an element as the writer emits them for the defaults given.
struct Common {
    QByteArray alignment = "taLeftJustify";
    QByteArray baseline = "tbRegular";
    QByteArray colorC = i8(0);
    QByteArray textColorC = i32(0xFF000000u);
    QByteArray fontName = "Arial";
    QByteArray fontSize = i8(12);
    QByteArray fontStyle = set({});
    QByteArray text;      // a ready value (tag + payload), empty when not written
    QByteArray extraAfterText; // e.g. nothing
};

inline QByteArray commonProps(const Common &c)
{
    const QByteArray E = "SaveElement.";
    QByteArray b;
    b += prop(E + "Alignment", ident(c.alignment));
    b += prop(E + "Baseline", ident(c.baseline));
    b += prop(E + "BulletIndent", i8(0));
    b += prop(E + "ColorC", c.colorC);
    b += prop(E + "TextColorC", c.textColorC);
    b += prop(E + "FontName", str(c.fontName));
    b += prop(E + "FontSize", c.fontSize);
    b += prop(E + "FontStyle", c.fontStyle);
    b += prop(E + "Highlight", no());
    if (!c.text.isEmpty())
        b += prop(E + "Text", c.text);
    b += prop(E + "Indent", i8(0));
    b += prop(E + "Tag", i8(0));
    return b;
}

inline QByteArray elementPair(const QByteArray &cls, const Common &c, const QByteArray &own)
{
    return classRecord(cls) + record("TElementSaver", commonProps(c) + own);
}

inline QByteArray textOwn()
{
    const QByteArray E = "SaveElement.";
    return prop(E + "Error", no()) + prop(E + "StyleTag", i8(0)) + prop(E + "Line", no());
}

inline QByteArray textPair(const QByteArray &textValue, Common c = {})
{
    c.text = textValue;
    return elementPair("TTextElement", c, textOwn());
}

inline QByteArray lineBreakPair() { return elementPair("TLineBreakElement", {}, {}); }

inline QByteArray tabPair(const QByteArray &tabs = {})
{
    return elementPair("TTabPersistElement", {},
                       tabs.isEmpty() ? QByteArray() : prop("SaveElement.Tabs", str(tabs)));
}

inline QByteArray picturePair(int w, int h, const QByteArray &data)
{
    const QByteArray E = "SaveElement.";
    QByteArray own = prop(E + "PictureWidth", w < 128 ? i8(w) : i16(w))
        + prop(E + "PictureHeight", h < 128 ? i8(h) : i16(h));
    if (!data.isEmpty())
        own += prop(E + "Picture.Data", binary(data));
    return elementPair("TPictureElement", {}, own);
}

// The state record of a fresh document (white background, black text, Arial 12), with
// the caret and selection given.
struct State {
    QByteArray producer = "pFMX";
    int caret = -1, caretIndex = 0, from = -1, fromIndex = 0, to = -1, toIndex = 0;
    int version = 1;
    QByteArray author;
};

inline QByteArray stateRecord(const State &s = {})
{
    const QByteArray P = "SaveState.";
    auto num = [](int v) { return v >= -128 && v <= 127 ? i8(v) : (v >= -32768 && v <= 32767 ? i16(v) : i32(quint32(v))); };
    QByteArray b;
    if (!s.author.isEmpty())
        b += prop(P + "Author", str(s.author));
    b += prop(P + "Producer", ident(s.producer));
    b += prop(P + "FontName", str("Arial"));
    b += prop(P + "FontSize", i8(12));
    b += prop(P + "FontStyle", set({}));
    b += prop(P + "TextColorC", i32(0xFF000000u));
    b += prop(P + "ColorC", i8(-1));
    b += prop(P + "Caret", num(s.caret));
    b += prop(P + "CaretIndex", num(s.caretIndex));
    b += prop(P + "SelectionFrom", num(s.from));
    b += prop(P + "SelectionFromIndex", num(s.fromIndex));
    b += prop(P + "SelectionTo", num(s.to));
    b += prop(P + "SelectionToIndex", num(s.toIndex));
    b += prop(P + "Version", num(s.version));
    b += prop(P + "Top", i8(0));
    b += prop(P + "Left", i8(0));
    return record("TStateSaver", b);
}

} // namespace recbytes
