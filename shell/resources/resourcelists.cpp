#include "resourcelists.h"

#include "shared/core/numtext.h"
#include "shared/core/textfile.h"

namespace zant::shell {

std::optional<PageLine> parsePageLine(const QString &line)
{
    const qsizetype open = line.indexOf(QLatin1Char('('));
    if (open < 0)
        return std::nullopt;
    const qsizetype semi = line.indexOf(QLatin1Char(';'), open + 1);
    if (semi < 0)
        return std::nullopt;
    const qsizetype close = line.indexOf(QLatin1Char(')'), semi + 1);
    if (close < 0)
        return std::nullopt;
    PageLine p;
    p.name = line.left(open);
    QString xs = line.mid(open + 1, semi - open - 1);
    QString ys = line.mid(semi + 1, close - semi - 1);
    xs.replace(QLatin1Char(','), QLatin1Char('.'));
    ys.replace(QLatin1Char(','), QLatin1Char('.'));
    const auto x = TryStrToFloat(QStringView(xs).trimmed());
    const auto y = TryStrToFloat(QStringView(ys).trimmed());
    if (!x || !y)
        return std::nullopt;
    p.x = *x;
    p.y = *y;
    p.file = line.mid(close + 1).left(500);
    return p;
}

QString formatPageLine(const PageLine &p)
{
    return p.name + QLatin1Char('(') + FloatToStr(p.x) + QLatin1Char(';') + FloatToStr(p.y) + QLatin1Char(')') + p.file;
}

int linePage(const QString &line)
{
    if (line.size() < 4)
        return -1;
    bool ok = false;
    const int n = line.mid(1, 3).toInt(&ok);
    return ok && n >= 0 ? n : -1;
}

bool isIncompleteLine(const QString &line)
{
    if (line.isEmpty())
        return true;
    const qsizetype close = line.indexOf(QLatin1Char(')'));
    return close >= 0 && close == line.size() - 1;
}

void dropIncompleteLines(QStringList &lines)
{
    for (qsizetype i = lines.size() - 1; i >= 0; --i)
        if (isIncompleteLine(lines.at(i)))
            lines.removeAt(i);
}

QStringList spreadPageLines(const QStringList &lines, int pgs)
{
    QStringList out;
    for (const QString &l : lines) {
        if (l.isEmpty())
            continue;
        const int p = linePage(l);
        if (p == 2 * pgs - 2 || p == 2 * pgs - 1)
            out << l;
    }
    return out;
}

void spreadMarginLines(const QStringList &lines, int pgs, QStringList &left, QStringList &right)
{
    left.clear();
    right.clear();
    for (const QString &l : lines) {
        if (l.isEmpty())
            continue;
        const int p = linePage(l);
        if (p == 2 * pgs - 2)
            left << l;
        else if (p == 2 * pgs - 1)
            right << l;
    }
}

QString marginFile(const QString &line)
{
    const qsizetype slash = line.indexOf(QLatin1Char('\\'));
    return slash < 0 ? QString() : line.mid(slash + 1);
}

QString pageText(int page) { return QStringLiteral("%1").arg(page, 3, 10, QLatin1Char('0')); }

QString resourceExtension(const QString &filePart)
{
    const qsizetype dot = filePart.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : filePart.mid(dot + 1);
}

int iconForExtension(const QString &ext)
{
    int icon = -1;
    auto occursIn = [&](const char *list) { return !ext.isEmpty() && QLatin1String(list).contains(ext); };
    auto is = [&](const char *text) { return ext == QLatin1String(text); };
    if (occursIn("mp3,wav")) icon = 1;
    if (occursIn("mp4,avi")) icon = 2;
    if (occursIn("bmp,png,gim,jpg,jpeg")) icon = 3;
    if (occursIn("doc,docx")) icon = 4;
    if (occursIn("ppt,pptx,pps,ppsx")) icon = 5;
    if (occursIn("sb2,sb3")) icon = 6;
    if (occursIn("*.xlsx;*.xls")) icon = 7;
    if (is("link")) icon = 8;
    if (is("lkin")) icon = 32;
    if (is("pdf")) icon = 9;
    if (is("mscz")) icon = 10;
    if (is("pas")) icon = 11;
    if (is("cpp")) icon = 12;
    if (is("py")) icon = 13;
    if (is("html")) icon = 14;
    if (is("exe")) icon = 17;
    if (ext.contains(QLatin1String("exep"))) icon = 17;
    if (is("oeqz")) icon = 18;
    if (is("ocpx")) icon = 19;
    if (is("asfx")) icon = 20;
    if (is("arcx")) icon = 21;
    if (is("lbtt")) icon = 22;
    if (is("ctbl")) icon = 23;
    if (is("rbsc") || is("crws") || is("rbdn")) icon = 24;
    if (is("pbif")) icon = 25;
    if (is("exep")) icon = 26;
    if (is("zdtl")) icon = 27;
    if (is("htxt")) icon = 28;
    if (is("sccx")) icon = 29;
    if (is("oidx")) icon = 30;
    if (is("itrs")) icon = 31;
    if (is("b1rc")) icon = 33;
    if (is("ascv")) icon = 34;
    if (is("brsc")) icon = 35;
    if (is("zdpr")) icon = 36;
    if (is("zcbproj")) icon = 37;
    return icon;
}

QStringList readListFile(const QString &path, bool *utf8Mark)
{
    return decodeListLines(readWhole(path), utf8Mark);
}

QStringList decodeListLines(const QByteArray &bytes, bool *utf8Mark)
{
    if (utf8Mark)
        *utf8Mark = bytes.startsWith("\xEF\xBB\xBF");
    QString text = decodeText(bytes);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QByteArray encodeListLines(const QStringList &lines, bool utf8Mark)
{
    QString text;
    for (const QString &l : lines)
        text += l + QLatin1String("\r\n");
    return encodeText(text, utf8Mark ? TextEncoding::Utf8Bom : TextEncoding::Windows1250);
}

void writeListFile(const QString &path, const QStringList &lines, bool utf8Mark)
{
    saveWhole(path, encodeListLines(lines, utf8Mark));
}

} // namespace zant::shell
