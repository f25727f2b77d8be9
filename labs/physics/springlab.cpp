/*
 * Does the spring work's arithmetic on plain values, apart from any widget. Reset draws the hidden
 * constants, and each hanging then draws a noisy spring around them from the same generator, so
 * the order of draws decides the results. The table cells build on one another's texts: extension
 * and weight must be filled before k, every k before its mean, and the mean before the deviations.
 */
#include "springlab.h"

#include "labseed.h"
#include "shared/core/numtext.h"
#include "shared/core/random.h"

#include <cmath>

namespace zant::labs::physics {

SpringHanging hangSpring(double kMean, double kSpread, double l0Mean, double l0Spread, double massG, double g)
{
    SpringHanging h;
    h.k = zant::RandG(kMean, kSpread);
    h.l0 = zant::RandG(l0Mean, l0Spread);
    h.P = massG / 1000 * g;
    // The eighth root flattens the range of sizes: 1000 g has scale 1 and 100 g still about 0.75.
    h.weightScale = std::pow(massG / 1000, 1.0 / 8);
    // The normal draw can give k at or below 0; length and height then stay 0. With k = 50, l0 =
    // 0.075 and P = 0.98 the length is 0.0946 m and the height 283.8 px.
    if (h.k > 0) {
        h.hangs = true;
        h.length = h.l0 + h.P / h.k;
        h.pictureHeight = kSpringPixelsPerMetre * h.length;
    }
    return h;
}

double weightTop(double springY, double springHeight)
{
    return springY + springHeight - 5;
}

double weightLeft(double springX, double springWidth, double scale, double weightWidth)
{
    return springX + springWidth / 2 - scale * weightWidth / 2;
}

SpringConstants drawSpringConstants()
{
    SpringConstants c;
    c.l0mm = zant::Random(50) + 50;
    c.knpm = zant::Random(50) + 50;
    // Kept to three decimals, so 1.2043 becomes 1.204.
    c.esk = roundEven((zant::Random() * 3 + 0.05) * 1000) / 1000;
    c.esl0 = roundEven((zant::Random() * 0.1 + 0.05) * 1000) / 1000;
    return c;
}

QString springAnswer(const SpringConstants &c, const QString &separator)
{
    return QStringLiteral("k=") + zant::FloatToStr(c.knpm) + separator + zant::FloatToStr(c.esk);
}

QStringList springTableHeader()
{
    return {QStringLiteral("Nr.crt"), QStringLiteral("Lo, m"),  QStringLiteral("L, m"),
            QStringLiteral("ΔL, m"),  QStringLiteral("m,kg"),   QStringLiteral("P, N"),
            QStringLiteral("k, N/m"), QStringLiteral("Δk, N/m)")};
}

std::optional<QString> springCell(const std::vector<QStringList> &cells, int c, int r, double g)
{
    const int R = int(cells.size());
    if (r <= 0 || r >= R)
        return std::nullopt;
    auto cell = [&](int col, int row) -> double {
        const QStringList &line = cells[size_t(row)];
        // A row shorter than the column asked for reads as empty text.
        return zant::StrToFloat(col < line.size() ? QStringView(line[col]) : QStringView());
    };
    const bool means = r == R - 1;
    double v;
    switch (c) {
    case 3:
        if (means)
            return std::nullopt;
        v = cell(2, r) - cell(1, r);
        break;
    case 5:
        if (means)
            return std::nullopt;
        v = cell(4, r) / 1000 * g;
        break;
    case 6:
        if (means) {
            double sum = 0;
            for (int i = 1; i <= R - 2; ++i)
                sum += cell(6, i);
            // Header and means are not measurements: 5 rows hold 3 of them, in rows 1 to 3.
            v = sum / (R - 2);
        } else {
            v = cell(5, r) / cell(3, r);
        }
        break;
    case 7:
        if (means) {
            double sum = 0;
            for (int i = 1; i <= R - 2; ++i)
                sum += std::abs(cell(7, i));
            // Absolute values, because signed deviations from the mean would cancel out.
            v = sum / (R - 2);
        } else {
            // Needs the mean of k in the last row, so that cell must be computed first.
            v = cell(6, r) - cell(6, R - 1);
        }
        break;
    default:
        return std::nullopt;
    }
    return zant::FloatToStr(v);
}

} // namespace zant::labs::physics
