// PDF export: the document goes through the shared QTextDocument mapping, is paginated by
// Qt's layout into text areas of the page, and each page is drawn with the header, footer and
// page number around it. The painter works in points: the writer's resolution is scaled away.

#include "shared/rtf/richpdf.h"

#include "shared/core/errors.h"
#include "shared/core/textfile.h"
#include "shared/richdoc/richquizdocument.h"
#include "shared/richedit/richtextmapping.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <optional>
#include <QTextDocument>

namespace zant {

namespace {

constexpr int kResolution = 1200; // dots per inch of the writer; the painter is scaled to points
constexpr double kPointScale = kResolution / 72.0;

void setUpWriter(QPdfWriter &writer, QSizeF pageSize, const QString &title)
{
    writer.setPageSize(QPageSize(pageSize, QPageSize::Point, QString(), QPageSize::ExactMatch));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
    writer.setResolution(kResolution);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("ZANT"));
}

// A text in the band between the page edge and the margins: top or bottom, at the given
// horizontal alignment. Blank texts draw nothing.
void drawBandText(QPainter &p, QSizeF page, const QString &text, const QFont &font, const PdfMargins &m,
                  bool top, Qt::Alignment horizontal)
{
    if (text.trimmed().isEmpty())
        return;
    p.setFont(font);
    p.setPen(Qt::black);
    const double width = std::max(0.0, page.width() - m.left - m.right);
    const QRectF band = top ? QRectF(m.left, m.top, width, page.height())
                            : QRectF(m.left, 0, width, std::max(0.0, page.height() - m.bottom));
    p.drawText(band, int((top ? Qt::AlignTop : Qt::AlignBottom) | horizontal | Qt::TextDontClip), text);
}

// A copy of the document made for the page: elements without a font of their own take the
// default font, and a picture larger than the text area is shown smaller, proportions kept,
// so that no part of it is cut off at the page's edge.
void copyForPage(const RichQuizDocument &doc, const PdfFont &font, QSizeF body, RichQuizDocument &copy)
{
    copy.SetFontName(font.family);
    copy.SetFontSize(font.size);
    copy.SetFontStyle(font.bold ? fsBold : 0);
    copy.SetTextColorC(quint32(doc.TextColorC()));
    copy.SetTabPositions(doc.TabPositions());
    for (const auto &e : doc.elements()) {
        auto c = e->clone();
        if (c->FontName().isEmpty())
            c->SetFontName(font.family);
        if (c->FontSize() <= 0)
            c->SetFontSize(font.size);
        if (c->kind() == ElementKind::Picture) {
            auto &p = static_cast<TPictureElement &>(*c);
            const QSizeF shown(p.PictureWidth(), p.PictureHeight());
            if (shown.width() > body.width() || shown.height() > body.height()) {
                const QSizeF fitted = shown.scaled(body, Qt::KeepAspectRatio);
                p.SetPictureWidth(std::max(1, int(fitted.width())));
                p.SetPictureHeight(std::max(1, int(fitted.height())));
            }
        }
        copy.appendElement(std::move(c));
    }
}

} // namespace

QFont PdfFont::font() const
{
    QFont f(family.isEmpty() ? DefaultFontName() : family);
    f.setPixelSize(size > 0 ? size : DefaultFontSize());
    f.setBold(bold);
    return f;
}

int writeRichPdf(QIODevice &out, const RichQuizDocument &doc, const RichPdfSettings &s)
{
    const QSizeF page = s.pageSize;
    const QSizeF body(page.width() - s.pageMargins.left - s.pageMargins.right,
                      page.height() - s.pageMargins.top - s.pageMargins.bottom);
    if (!(body.width() >= 1 && body.height() >= 1) || page.width() > 14400 || page.height() > 14400)
        throw UserError(QStringLiteral("The page size and margins leave no room for the text"));

    RichQuizDocument copy;
    copyForPage(doc, s.defaultFont, body, copy);
    QTextDocument text;
    toTextDocument(copy, text);
    text.setDocumentMargin(0);
    text.setUseDesignMetrics(true);
    text.setPageSize(body); // pagination: a line that would cross a page's end starts the next page
    const int pages = std::max(1, text.pageCount());

    QPdfWriter writer(&out);
    setUpWriter(writer, page, s.title);
    QPainter painter;
    if (!painter.begin(&writer))
        throw IoError(QStringLiteral("Cannot write the PDF document"));
    const QFont headerFont = s.headerFont.font();
    const QFont footerFont = s.footerFont.font();
    const QFont numberFont = s.pageNumberFont.font();
    for (int i = 0; i < pages; ++i) {
        if (i > 0 && !writer.newPage())
            throw IoError(QStringLiteral("Cannot write the PDF document"));
        painter.resetTransform();
        painter.scale(kPointScale, kPointScale);

        painter.save();
        painter.translate(s.pageMargins.left, s.pageMargins.top - i * body.height());
        const QRectF area(0, i * body.height(), body.width(), body.height());
        painter.setClipRect(area);
        QAbstractTextDocumentLayout::PaintContext ctx;
        ctx.clip = area;
        ctx.palette.setColor(QPalette::Text, Qt::black);
        text.documentLayout()->draw(&painter, ctx);
        painter.restore();

        drawBandText(painter, page, s.headerText, headerFont, s.headerMargins, true, Qt::AlignHCenter);
        drawBandText(painter, page, s.footerText, footerFont, s.footerMargins, false, Qt::AlignHCenter);
        if (!s.pageNumberFormat.isEmpty()) {
            const QString number = QString(s.pageNumberFormat).replace(QLatin1String("%d"), QString::number(i + 1));
            drawBandText(painter, page, number, numberFont, s.pageNumberMargins, s.pageNumberAtTop, Qt::AlignRight);
        }
    }
    if (!painter.end())
        throw IoError(QStringLiteral("Cannot write the PDF document"));
    return pages;
}

int saveRichPdf(const QString &fileName, const RichQuizDocument &doc, const RichPdfSettings &settings)
{
    int pages = 0;
    saveWhole(fileName, [&](QIODevice &out) { pages = writeRichPdf(out, doc, settings); });
    return pages;
}

// ---- Pictures on pages ------------------------------------------------------------------

struct PdfPictureWriter::Impl {
    std::optional<WholeFile> file;
    std::unique_ptr<QPdfWriter> writer;
    QPainter painter;
};

PdfPictureWriter::PdfPictureWriter(const QString &fileName, QSizeF pageSize)
    : d(std::make_unique<Impl>()), m_fileName(fileName), m_pageSize(pageSize)
{
}

PdfPictureWriter::~PdfPictureWriter()
{
    if (d->painter.isActive())
        d->painter.end(); // unfinished: the save file is dropped, the old file stays
}

void PdfPictureWriter::newPage()
{
    if (m_pages == 0) {
        d->file.emplace(m_fileName);
        d->writer = std::make_unique<QPdfWriter>(&d->file->device());
        setUpWriter(*d->writer, m_pageSize, m_title);
        if (!d->painter.begin(d->writer.get()))
            throw IoError(QStringLiteral("Cannot write %1").arg(m_fileName));
    } else if (!d->writer->newPage()) {
        throw IoError(QStringLiteral("Cannot write %1").arg(m_fileName));
    }
    ++m_pages;
    QPainter &p = d->painter;
    p.resetTransform();
    p.scale(kPointScale, kPointScale);
    const PdfFont font;
    const PdfMargins margins{20, 5, 20, 5};
    drawBandText(p, m_pageSize, m_header, font.font(), margins, true, Qt::AlignHCenter);
    drawBandText(p, m_pageSize, m_footer, font.font(), margins, false, Qt::AlignHCenter);
}

void PdfPictureWriter::drawPicture(const QImage &picture, const QRectF &rect)
{
    if (m_pages == 0 || !d->painter.isActive())
        throw UserError(QStringLiteral("A picture needs a page"));
    if (picture.isNull() || rect.width() <= 0 || rect.height() <= 0)
        return;
    const QSizeF fitted = QSizeF(picture.size()).scaled(rect.size(), Qt::KeepAspectRatio);
    const QRectF target(rect.center().x() - fitted.width() / 2, rect.center().y() - fitted.height() / 2,
                        fitted.width(), fitted.height());
    d->painter.setRenderHint(QPainter::SmoothPixmapTransform);
    d->painter.drawImage(target, picture);
}

void PdfPictureWriter::finish()
{
    if (m_pages == 0) {
        // QPdfWriter always makes a page; a document without pages is written by hand.
        QByteArray pdf = "%PDF-1.4\n";
        const qsizetype catalog = pdf.size();
        pdf += "1 0 obj\n<< /Type /Catalog /Pages 2 0 R >>\nendobj\n";
        const qsizetype pages = pdf.size();
        pdf += "2 0 obj\n<< /Type /Pages /Kids [] /Count 0 >>\nendobj\n";
        const qsizetype xref = pdf.size();
        pdf += "xref\n0 3\n0000000000 65535 f\r\n";
        pdf += QByteArray::number(catalog).rightJustified(10, '0') + " 00000 n\r\n";
        pdf += QByteArray::number(pages).rightJustified(10, '0') + " 00000 n\r\n";
        pdf += "trailer\n<< /Size 3 /Root 1 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
        saveWhole(m_fileName, pdf);
        return;
    }
    if (!d->painter.end())
        throw IoError(QStringLiteral("Cannot write %1").arg(m_fileName));
    d->file->commit();
}

} // namespace zant
