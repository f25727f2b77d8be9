#include "htmltext.h"

#include <QRegularExpression>
#include <QStringDecoder>

namespace zant::shell {

QStringList htmlEditorInitialLines()
{
    return {QStringLiteral("<!DOCTYPE html>"), QStringLiteral("<html>"),  QStringLiteral("<body>"),
            QString(),                         QStringLiteral("<h1> Bună ziua, HTML</h1>"), QString(),
            QStringLiteral("</body>"),         QStringLiteral("</html>")};
}

QString htxtFileName(const QString &chosen)
{
    return chosen.contains(QLatin1String(".htxt")) ? chosen : chosen + QStringLiteral(".htxt");
}

QStringList textLines(const QString &text)
{
    if (text.isEmpty())
        return {};
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = text.split(breaks);
    if (lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QByteArray encodeLines(const QStringList &lines, TextEncoding encoding)
{
    QString text;
    for (const QString &l : lines)
        text += l + QStringLiteral("\r\n");
    return encodeText(text, encoding);
}

TextEncoding detectEncoding(const QByteArray &bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return TextEncoding::Utf8Bom;
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"))
        return TextEncoding::Utf16LeBom;
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString decoded = utf8.decode(bytes); // decoding happens on conversion
    Q_UNUSED(decoded);
    return utf8.hasError() ? TextEncoding::Windows1250 : TextEncoding::Utf8;
}

QList<DiacriticCode> romanianDiacriticCodes()
{
    return {
        {QChar(0x00C2), QStringLiteral("&#194;")}, {QChar(0x00E2), QStringLiteral("&#226;")},
        {QChar(0x0102), QStringLiteral("&#258;")}, {QChar(0x0103), QStringLiteral("&#259;")},
        {QChar(0x00CE), QStringLiteral("&#206;")}, {QChar(0x00EE), QStringLiteral("&#238;")},
        {QChar(0x0218), QStringLiteral("&#350;")}, {QChar(0x0219), QStringLiteral("&#351;")},
        {QChar(0x021A), QStringLiteral("&#354;")}, {QChar(0x021B), QStringLiteral("&#355;")},
    };
}

QString RomDiacriticiToCodHTML(const QString &text)
{
    QString out = text;
    for (const DiacriticCode &row : romanianDiacriticCodes())
        out.replace(row.letter, row.code);
    return out;
}

} // namespace zant::shell
