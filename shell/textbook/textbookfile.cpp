#include "textbookfile.h"

#include "shared/core/errors.h"
#include "shared/core/paths.h"
#include "shared/core/textfile.h"

#include <QBuffer>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <poppler-qt6.h>

namespace zant::shell {

void scramble(QByteArray &bytes, uint8_t shift)
{
    unscrambleBuffer(reinterpret_cast<unsigned char *>(bytes.data()), size_t(bytes.size()),
                     uint8_t(256 - shift));
}

void unscramble(QByteArray &bytes, uint8_t shift)
{
    unscrambleBuffer(reinterpret_cast<unsigned char *>(bytes.data()), size_t(bytes.size()), shift);
}

void unscrambleBuffer(unsigned char *data, size_t size, uint8_t shift)
{
    // A plain loop over bytes: the compiler vectorises it, which keeps a 200 MB
    // textbook close to the speed of copying it.
    for (size_t i = 1; i < size; ++i)
        data[i] = static_cast<unsigned char>(data[i] - shift);
}

namespace {
void quietPoppler()
{
    static const bool once = [] {
        Poppler::setDebugErrorFunction([](const QString &, const QVariant &) {}, QVariant());
        return true;
    }();
    Q_UNUSED(once);
}
} // namespace

std::unique_ptr<Poppler::Document> loadPdf(const QByteArray &pdf)
{
    quietPoppler();
    if (pdf.isEmpty())
        throw FormatError(QStringLiteral("Cannot load PDF document"));
    std::unique_ptr<Poppler::Document> doc = Poppler::Document::loadFromData(pdf);
    if (!doc)
        throw FormatError(QStringLiteral("File not in PDF format or corrupted"));
    if (doc->isLocked())
        throw FormatError(QStringLiteral("Password required or incorrect password"));
    if (doc->numPages() < 1)
        throw FormatError(QStringLiteral("Page not found or content error"));
    return doc;
}

QByteArray readTextbook(const QString &path, uint8_t shift)
{
    QByteArray bytes = readWhole(path);
    unscramble(bytes, shift);
    return bytes;
}

void writeTextbook(const QString &path, QByteArray pdf, uint8_t shift)
{
    scramble(pdf, shift);
    saveWhole(path, pdf);
}

void replaceTextbook(const QString &source, const QString &target, uint8_t shift)
{
    const QByteArray pdf = readWhole(source);
    loadPdf(pdf);
    writeTextbook(target, pdf, shift);
}

bool takeBackCopy(const QString &copy, const QString &target, uint8_t shift)
{
    const QString resolved = resolveCase(copy);
    if (!QFile::exists(resolved))
        return false;
    const QByteArray pdf = readWhole(resolved);
    // The copy must open as the textbook opens at the next start, or that start
    // would find no textbook.
    try {
        loadPdf(pdf);
    } catch (const FormatError &e) {
        throw FormatError(QStringLiteral("Copia de lucru \"%1\" nu se deschide ca PDF (%2). "
                                         "Manualul și copia au rămas neschimbate.")
                              .arg(resolved, e.message()));
    }
    writeTextbook(target, pdf, shift);
    QFile::remove(resolved);
    return true;
}

void makeWorkingCopy(const QString &source, const QString &copy, uint8_t shift)
{
    saveWhole(copy, readTextbook(source, shift));
}

QByteArray makeSampleTextbook(int spreads, const QString &title)
{
    QByteArray out;
    QBuffer buf(&out);
    buf.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buf);
    writer.setResolution(72);
    writer.setPageSize(QPageSize(QSizeF(842, 595), QPageSize::Point));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setTitle(title);
    QPainter p(&writer);
    const QRect page(0, 0, 842, 595);
    for (int k = 1; k <= spreads; ++k) {
        if (k > 1)
            writer.newPage();
        p.fillRect(page, Qt::white);
        p.setPen(QPen(Qt::darkGray, 2));
        p.drawLine(421, 20, 421, 575);
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPixelSize(28);
        p.setFont(f);
        p.setPen(Qt::black);
        if (k == 1)
            p.drawText(QRect(0, 60, 421, 60), Qt::AlignCenter, title);
        p.drawText(QRect(0, 260, 421, 60), Qt::AlignCenter, QStringLiteral("Pagina %1").arg(2 * k - 2));
        p.drawText(QRect(421, 260, 421, 60), Qt::AlignCenter, QStringLiteral("Pagina %1").arg(2 * k - 1));
    }
    p.end();
    return out;
}

} // namespace zant::shell
