#include "formulaimage.h"

#include "shared/core/numtext.h"

#include <QPainter>

namespace zant::formula {

namespace {

constexpr QRgb kWhite = 0xFFFFFFFFu;
constexpr QRgb kRed = 0xFFFF0000u;

// Both routines compare exact ARGB values, whatever format the caller captured.
QImage asArgb(const QImage &img)
{
    return img.format() == QImage::Format_ARGB32 ? img : img.convertToFormat(QImage::Format_ARGB32);
}

bool rowHasContent(const QImage &img, int y, int x0, int x1)
{
    const auto *line = reinterpret_cast<const QRgb *>(img.constScanLine(y));
    for (int x = x0; x <= x1; ++x)
        if (line[x] != kWhite)
            return true;
    return false;
}

} // namespace

QImage TrimBmp(const QImage &bitmap, const TrimOptions &options)
{
    if (bitmap.isNull())
        return {};
    const QImage img = asArgb(bitmap);
    const int W = img.width() - qMax(0, options.ignoreRight);
    const int H = img.height();
    // Row 1 to H-3 and column 1 to W-2 must exist for the scans below.
    if (W < 4 || H < 4)
        return bitmap.copy();

    int top = -1;
    for (int y = 1; y < H && top < 0; ++y)
        if (rowHasContent(img, y, 1, W - 1))
            top = y;
    int bottom = -1;
    for (int y = H - 3; y >= 1 && bottom < 0; --y)
        if (rowHasContent(img, y, 1, W - 1))
            bottom = y;
    int right = -1;
    for (int x = W - 2; x >= 2 && right < 0; --x)
        for (int y = 1; y <= H - 3; ++y)
            if (img.pixel(x, y) != kWhite) {
                right = x;
                break;
            }
    // Content only on the unscanned border rows leaves an edge unfound: nothing to crop to.
    if (top < 0 || bottom < top || right < 0)
        return bitmap.copy();

    int left = 0;
    for (int x = 1; x < W; ++x)
        if (img.pixel(x, 1) == kWhite) {
            left = x - 1;
            break;
        }
    left += qMax(0, options.leftShift);
    if (left > right)
        left = 0;
    return bitmap.copy(left, top, right - left + 1, bottom - top + 1);
}

int ExtractPictureMM(const QImage &capture, QList<QImage> &pictures, int limit, double enlargement)
{
    limit = qMin(limit, kMaxPictures);
    if (capture.isNull() || limit < 1)
        return -1;
    const QImage img = asArgb(capture);
    const int W = img.width();
    const int H = img.height();
    const bool hasRuleColumn = W > kRuleColumn;
    auto isRule = [&](int row) {
        return hasRuleColumn && row >= 0 && row < H && img.pixel(kRuleColumn, row) == kRed;
    };

    int i = 1;
    int j = 0;
    int last = -1;
    int p = 0;
    for (;;) {
        do {
            ++i;
        } while (!isRule(i) && i <= H - 2);
        ++last;
        ++i; // past the 2-pixel rule
        const int bandTop = p + 2;
        const int bandHeight = i - p - 4;
        QImage band;
        if (bandHeight > 0 && bandTop < H) {
            band = img.copy(0, bandTop, W, bandHeight);
            if (enlargement != 1.0) {
                const int ew = int(Round(W * enlargement));
                const int eh = int(Round(bandHeight * enlargement));
                if (ew > 0 && eh > 0) {
                    QImage big(ew, eh, QImage::Format_ARGB32);
                    big.fill(Qt::white);
                    QPainter painter(&big);
                    painter.setRenderHint(QPainter::SmoothPixmapTransform);
                    painter.drawImage(QRect(0, 0, ew, eh), band);
                    painter.end();
                    band = big;
                }
            }
        }
        if (pictures.size() <= j)
            pictures.resize(j + 1);
        pictures[j] = band;
        ++j;
        p = i + 1;
        if (i > H - 10 || j >= limit)
            break;
    }
    for (int k = 0; k <= last; ++k)
        pictures[k] = TrimBmp(pictures[k]);
    return last;
}

} // namespace zant::formula
