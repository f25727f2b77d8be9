#include "rostercodec.h"

#include "shared/core/errors.h"
#include "shared/core/textfile.h"

#include <QStringDecoder>

namespace zant::shell {

QString cript(const QString &line, uint16_t offset)
{
    QString out(line.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < line.size(); ++i)
        out[i] = QChar(char16_t(line[i].unicode() + offset));
    return out;
}

QString uncript(const QString &line, uint16_t offset)
{
    return cript(line, uint16_t(0x10000 - offset));
}

bool storableLine(const QString &line, uint16_t offset)
{
    const QString s = cript(line, offset);
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            return false;
        if (c.isHighSurrogate()) {
            if (i + 1 < s.size() && s[i + 1].isLowSurrogate()) {
                ++i;
                continue;
            }
            return false;
        }
        if (c.isLowSurrogate())
            return false;
    }
    return true;
}

namespace {
bool trimmable(QChar c)
{
    return c == QLatin1Char(' ') || c.unicode() < 0x20 || c.unicode() == 0x7F;
}
} // namespace

QString normaliseName(const QString &line)
{
    qsizetype a = 0;
    qsizetype b = line.size();
    while (a < b && trimmable(line[a]))
        ++a;
    while (b > a && trimmable(line[b - 1]))
        --b;
    QString out;
    out.reserve(b - a);
    for (qsizetype i = a; i < b; ++i) {
        if (line[i] == QLatin1Char(' ') && out.endsWith(QLatin1Char(' ')))
            continue;
        out.append(line[i]);
    }
    return out;
}

QStringList normaliseNames(const QStringList &lines)
{
    QStringList out;
    for (const QString &l : lines) {
        const QString n = normaliseName(l);
        if (!n.isEmpty())
            out << n;
    }
    return out;
}

QByteArray writeRoster(const Roster &roster, uint16_t offset)
{
    QStringList plain;
    plain << roster.teacher << roster.email << roster.students;
    QString text;
    for (const QString &line : plain) {
        if (!storableLine(line, offset))
            throw UserError(QStringLiteral("Numele \"%1\" conține caractere care nu pot fi salvate").arg(line));
        text += cript(line, offset) + QLatin1String("\r\n");
    }
    return encodeText(text, TextEncoding::Utf8Bom);
}

Roster readRoster(const QByteArray &bytes, uint16_t offset)
{
    // A scrambled first character may be U+FEFF; only the file's own mark is dropped.
    QString text;
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
        text = utf8.decode(QByteArrayView(bytes).sliced(3));
    } else {
        text = decodeText(bytes);
    }
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            lines << text.mid(start, i - start);
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
                ++i;
            start = i + 1;
        }
    }
    if (start < text.size())
        lines << text.mid(start);
    Roster r;
    if (!lines.isEmpty())
        r.teacher = uncript(lines[0], offset);
    if (lines.size() > 1)
        r.email = uncript(lines[1], offset);
    for (qsizetype i = 2; i < lines.size(); ++i)
        if (!lines[i].isEmpty())
            r.students << uncript(lines[i], offset);
    return r;
}

} // namespace zant::shell
