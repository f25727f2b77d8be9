#pragma once
// PDF export of a rich quiz document (worksheets, variant sheets) with the page layout of
// the rich editor's export settings, and a writer of whole-page pictures (the page
// converter). Headless: QPdfWriter and QPainter; the document is laid out by the shared
// RichQuizDocument -> QTextDocument mapping, so the PDF shows what the editor shows.
//
// Units: every length of the settings is in PDF points (1/72 inch), and the document is laid
// out with one editor pixel to one point: a 590-pixel-wide editor fills a 590-point-wide
// text area, and a font of pixel size 14 (the model's sizes, and those of the settings' fonts)
// is 14 points high on the page.

#include <QFont>
#include <QPageSize>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <memory>

class QIODevice;
class QImage;

namespace zant {

class RichQuizDocument;

struct PdfMargins {
    double left = 0, top = 0, right = 0, bottom = 0;
};

// A font of the settings: family and pixel (= point) size, bold or not.
struct PdfFont {
    QString family = QStringLiteral("Arial");
    int size = 12;
    bool bold = false;
    QFont font() const;
};

// The export component's settings. The defaults are those the program's sheets share: A4,
// page margins 20, 50, 20, 50, header/footer/page-number margins 20, 5, 20, 5, page numbers
// "%d" in the footer at the right, no header or footer text.
struct RichPdfSettings {
    QSizeF pageSize = QPageSize(QPageSize::A4).size(QPageSize::Point); // width x height
    PdfMargins pageMargins{20, 50, 20, 50};
    // Font of the text that names none: elements with an empty family take its family, those
    // with size 0 its size (fresh elements carry the program's font; a read stream may not).
    PdfFont defaultFont;
    // Drawn on every page at the top, centred between the header margins.
    QString headerText;
    PdfFont headerFont;
    PdfMargins headerMargins{20, 5, 20, 5};
    // Drawn on every page at the bottom, centred between the footer margins.
    QString footerText;
    PdfFont footerFont;
    PdfMargins footerMargins{20, 5, 20, 5};
    // The page number: every "%d" of the format becomes the page's number (from 1); drawn at
    // the bottom right between the page-number margins (at the top right when pageNumberAtTop).
    // An empty format draws no number.
    QString pageNumberFormat = QStringLiteral("%d");
    PdfFont pageNumberFont;
    PdfMargins pageNumberMargins{20, 5, 20, 5};
    bool pageNumberAtTop = false;
    QString title; // the PDF's document title
};

// Lays the document out on pages of the settings' size (text area: the page less its page
// margins; a line never splits across pages) and writes the PDF to the device. Returns the
// number of pages (at least 1). Throws IoError when the device does not take the PDF, and
// UserError when the margins leave no text area.
int writeRichPdf(QIODevice &out, const RichQuizDocument &doc, const RichPdfSettings &settings);
// As writeRichPdf, to a file written whole or not at all (IoError; the old file then stays).
int saveRichPdf(const QString &fileName, const RichQuizDocument &doc, const RichPdfSettings &settings);

// A PDF whose pages each hold pictures placed in rectangles given in points (the page
// converter's "PDF library"): begin, then for every page newPage() and drawPicture(), then
// finish(). Header and footer texts, when not blank, are drawn as in RichPdfSettings.
class PdfPictureWriter {
public:
    // Pages of the given size in points; A4 by default.
    explicit PdfPictureWriter(const QString &fileName,
                              QSizeF pageSize = QPageSize(QPageSize::A4).size(QPageSize::Point));
    ~PdfPictureWriter();
    PdfPictureWriter(const PdfPictureWriter &) = delete;
    PdfPictureWriter &operator=(const PdfPictureWriter &) = delete;

    void setHeaderText(const QString &text) { m_header = text; }
    void setFooterText(const QString &text) { m_footer = text; }
    void setTitle(const QString &title) { m_title = title; }
    QSizeF pageSize() const { return m_pageSize; }
    int pageCount() const { return m_pages; }

    // Starts a new page. Throws IoError when the file cannot be opened.
    void newPage();
    // Draws the picture stretched to fit the rectangle with its proportions kept, centred
    // in it. Needs a page (throws UserError otherwise); a null picture draws nothing.
    void drawPicture(const QImage &picture, const QRectF &rect);
    // Ends the document and writes the file whole (IoError; the old file then stays). With no
    // page added, the file is a valid PDF without pages.
    void finish();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
    QString m_fileName;
    QSizeF m_pageSize;
    QString m_header, m_footer, m_title;
    int m_pages = 0;
};

} // namespace zant
