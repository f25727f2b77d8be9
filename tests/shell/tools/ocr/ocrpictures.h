#pragma once
// Pictures of printed text drawn by the tests, for the recogniser to read.

#include <QBuffer>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QStringList>

namespace ocrtest {

// How long a test waits for one recognition: far beyond what a run needs (a few
// seconds), so that only a hung recogniser fails, never a busy machine.
inline constexpr int kRecognitionWaitMs = 10 * 60 * 1000;

// Black lines of text on white paper, 32 pixels high letters, with margins: small
// enough to be read quickly, large enough to be read without doubt.
inline QImage textPicture(const QStringList &lines, int pixelSize = 32)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixelSize);
    const QFontMetrics fm(font);
    int width = 0;
    for (const QString &l : lines)
        width = qMax(width, fm.horizontalAdvance(l));
    const int lineHeight = fm.height() + pixelSize / 2;
    QImage img(width + 2 * pixelSize, int(lines.size()) * lineHeight + 2 * pixelSize, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setFont(font);
    p.setPen(Qt::black);
    for (int i = 0; i < lines.size(); ++i)
        p.drawText(pixelSize, pixelSize + i * lineHeight + fm.ascent(), lines[i]);
    return img;
}

inline QByteArray png(const QImage &img)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "PNG");
    return bytes;
}

inline const QStringList &englishLines()
{
    static const QStringList lines = {QStringLiteral("The quick brown fox jumps"),
                                      QStringLiteral("over the lazy dog.")};
    return lines;
}

inline const QStringList &romanianLines()
{
    static const QStringList lines = {QStringLiteral("Învățătorul școlii citește"),
                                      QStringLiteral("o poveste frumoasă în clasă.")};
    return lines;
}

} // namespace ocrtest
