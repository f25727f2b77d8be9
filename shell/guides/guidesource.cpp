#include "guidesource.h"

#include "shared/core/errors.h"
#include "shared/core/textfile.h"
#include "shared/richdoc/richquizdocument.h"
#include "shared/rtf/richpdf.h"
#include "shared/rtf/rtf.h"

#include <QRegularExpression>
#include <QStringList>

namespace zant::shell {

namespace {

constexpr const char *kFamily = "DejaVu Sans";
// RTF sizes are half points; the model reads \fs as 1.5 x pixels.
constexpr int kTitleSize = 33;   // 22 pixels
constexpr int kHeadingSize = 24; // 16 pixels
constexpr int kBodySize = 20;    // about 13 pixels

// Text with RTF's special characters escaped and everything beyond ASCII as \uN.
QByteArray escaped(const QString &text)
{
    QByteArray out;
    for (QChar c : text) {
        const ushort u = c.unicode();
        if (u == '\\' || u == '{' || u == '}') {
            out += '\\';
            out += char(u);
        } else if (u >= 0x20 && u < 0x80) {
            out += char(u);
        } else if (u >= 0x80) {
            out += "\\u" + QByteArray::number(qint16(u)) + '?';
        }
    }
    return out;
}

// A line's text with its **bold** spans.
QByteArray runs(const QString &text, bool bold)
{
    QByteArray out;
    const QStringList parts = text.split(QStringLiteral("**"));
    for (int i = 0; i < parts.size(); ++i) {
        if (parts[i].isEmpty())
            continue;
        const bool b = bold || (i % 2 == 1);
        out += b ? "{\\b " : "{";
        out += escaped(parts[i]);
        out += '}';
    }
    return out;
}

QByteArray paragraph(const QString &text, int size, bool bold, int spaceBefore)
{
    return "\\pard\\sb" + QByteArray::number(spaceBefore) + "\\sa60\\fs" + QByteArray::number(size) + ' '
        + runs(text, bold) + "\\par\n";
}

} // namespace

QByteArray guideRtf(const QString &source)
{
    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss ";
    rtf += kFamily;
    rtf += ";}}\n\\f0\n";
    for (const QString &raw : source.split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (line.isEmpty())
            continue;
        if (line.startsWith(QLatin1String("## ")))
            rtf += paragraph(line.mid(3), kHeadingSize, true, 160);
        else if (line.startsWith(QLatin1String("# ")))
            rtf += paragraph(line.mid(2), kTitleSize, true, 0);
        else if (line.startsWith(QLatin1String("- ")))
            rtf += paragraph(QStringLiteral("\u2022 ") + line.mid(2), kBodySize, false, 0);
        else
            rtf += paragraph(line, kBodySize, false, 0);
    }
    rtf += "}\n";
    return rtf;
}

QString guideTitle(const QString &source)
{
    for (const QString &raw : source.split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (line.startsWith(QLatin1String("# ")))
            return line.mid(2).remove(QStringLiteral("**"));
    }
    return QString();
}

int makeGuidePdf(const QString &sourceFile, const QString &pdfFile)
{
    const QString source = QString::fromUtf8(readWhole(sourceFile));
    RichQuizDocument doc;
    appendRtf(guideRtf(source), doc);
    RichPdfSettings settings;
    settings.defaultFont.family = QLatin1String(kFamily);
    settings.defaultFont.size = 13;
    settings.pageMargins = {50, 50, 50, 50};
    settings.pageNumberFormat.clear();
    settings.title = guideTitle(source);
    return saveRichPdf(pdfFile, doc, settings);
}

} // namespace zant::shell
