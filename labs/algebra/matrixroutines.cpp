/*
 * Supplies the arithmetic and the LaTeX text behind the algebra exercises, with no state kept
 * between calls apart from the random source. Matrices are built by sized and filled by the
 * callers; determinants and adjugates both rest on minorOf, which cuts out one row and one column.
 * Systems are made backwards: the solution is drawn first and the right-hand sides follow from it,
 * so a known whole-number solution exists. The routines trust the row count as the order and do
 * not check the length of the rows.
 */
#include "matrixroutines.h"

#include "shared/core/numtext.h"
#include "shared/core/random.h"

#include <cmath>

namespace zant::algebra {

Tmat sized(int n)
{
    // A negative order counts as 0 and gives an empty matrix; without the clamp the conversion to
    // size_t would ask for an enormous one.
    return Tmat(size_t(std::max(n, 0)), std::vector<double>(size_t(std::max(n, 0)), 0.0));
}

QString MatrixToLaTex(const QString &nm, const Tmat &m)
{
    QString t = nm + QStringLiteral("\\begin{pmatrix}");
    const size_t n = m.size();
    for (size_t i = 0; i < n; ++i) {
        QString row;
        for (size_t j = 0; j < n; ++j) {
            if (j)
                row += QLatin1Char('&');
            row += FloatToStr(m[i][j]);
        }
        t += row + QStringLiteral("\\\\");
    }
    return t + QStringLiteral("\\end{pmatrix}");
}

bool CalcPr2m(const Tmat &a, const Tmat &b, Tmat &c)
{
    const size_t n = a.size();
    if (b.size() != n)
        return false;
    // c is replaced before a and b are read, so it must not be the same object as either of them.
    c = sized(int(n));
    for (size_t i = 0; i < n; ++i)
        for (size_t j = 0; j < n; ++j) {
            double s = 0;
            for (size_t k = 0; k < n; ++k)
                s += a[i][k] * b[k][j];
            // Besides removing rounding residue this turns -0 into 0, which would otherwise reach
            // the printed text.
            c[i][j] = std::abs(s) < 1e-10 ? 0.0 : s;
        }
    return true;
}

namespace {

// Needs at least one row, since n - 1 would wrap around for an empty matrix; det and CalcMadj do
// not call it in that case.
Tmat minorOf(const Tmat &x, size_t row, size_t col)
{
    const size_t n = x.size();
    Tmat m;
    m.reserve(n - 1);
    for (size_t i = 0; i < n; ++i) {
        if (i == row)
            continue;
        std::vector<double> r;
        r.reserve(n - 1);
        for (size_t j = 0; j < n; ++j)
            if (j != col)
                r.push_back(x[i][j]);
        m.push_back(std::move(r));
    }
    return m;
}

} // namespace

double det(const Tmat &x)
{
    const size_t n = x.size();
    // The empty matrix has determinant 1, the value of an empty product.
    if (n == 0)
        return 1;
    if (n == 1)
        return x[0][0];
    double d = 0;
    for (size_t i = 0; i < n; ++i) {
        // Signs alternate from plus: rows (1 2) and (3 4) give 1*4 - 2*3 = -2. Each order n calls
        // n determinants of order n - 1, so the work grows like n! and suits only small matrices.
        const double term = x[0][i] * det(minorOf(x, 0, i));
        d += (i % 2 == 0) ? term : -term;
    }
    return d;
}

void CalcMadj(const Tmat &m, Tmat &A)
{
    const size_t n = m.size();
    // A is overwritten before m is read, so the two must be different matrices.
    A = sized(int(n));
    if (n == 1) {
        A[0][0] = 1;
        return;
    }
    for (size_t i = 0; i < n; ++i)
        for (size_t j = 0; j < n; ++j) {
            const double cofactor = det(minorOf(m, i, j)) * (((i + j) % 2 == 0) ? 1 : -1);
            // The swapped indices do the transposing. For rows (1 2) and (3 4), i = 0 and j = 1
            // leave the minor 3 with a minus sign, and -3 is stored in row 1, column 0.
            A[j][i] = cofactor == 0 ? 0.0 : cofactor; // no "-0"
        }
}

// The result has the order of a; entries for which b has no counterpart stay 0.
Tmat sum(const Tmat &a, const Tmat &b)
{
    Tmat r = sized(int(a.size()));
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        for (size_t j = 0; j < a.size() && j < b[i].size(); ++j)
            r[i][j] = a[i][j] + b[i][j];
    return r;
}

double drawEntry()
{
    return double(9 - Random(19));
}

Tmat drawMatrix(int n)
{
    Tmat m = sized(n);
    for (auto &row : m)
        for (double &v : row)
            v = drawEntry();
    return m;
}

QString inttostrM(int x)
{
    const QString magnitude = std::abs(x) == 1 ? QString() : QString::number(std::abs(x));
    return (x > 0 ? QStringLiteral("+") : QStringLiteral("-")) + magnitude;
}

LinearSystem drawSystem(int n)
{
    LinearSystem sys;
    // The solution is drawn before the coefficients; swapping the two would yield different
    // exercises from the same random sequence.
    sys.s.resize(size_t(std::max(n, 0)));
    for (double &v : sys.s)
        v = drawEntry();
    sys.a = drawMatrix(n);
    sys.b.assign(size_t(std::max(n, 0)), 0.0);
    for (size_t j = 0; j < sys.a.size(); ++j)
        for (size_t k = 0; k < sys.a.size(); ++k)
            sys.b[j] += sys.a[j][k] * sys.s[k];
    return sys;
}

QStringList systemLatexLines(const LinearSystem &sys)
{
    QStringList lines{QStringLiteral("\\left\\{\\begin{array}{c}")};
    const size_t n = sys.a.size();
    for (size_t i = 0; i < n; ++i) {
        QString es;
        // Zero terms must be skipped here, because inttostrM would write them as "-0".
        // Coefficients 1, -3, 0 with right-hand side 5 give "+x_0-3x_1", and after the plus is
        // dropped "x_0-3x_1=5".
        for (size_t j = 0; j < n; ++j)
            if (sys.a[i][j] != 0)
                es += inttostrM(int(Round(sys.a[i][j]))) + QStringLiteral("x_") + QString::number(j);
        if (es.startsWith(QLatin1Char('+')))
            es.remove(0, 1);
        es += QLatin1Char('=') + FloatToStr(sys.b[i]);
        if (i + 1 < n)
            es += QStringLiteral("\\\\");
        lines << es;
    }
    lines << QStringLiteral("\\end{array}") << QStringLiteral("\\right.");
    return lines;
}

QString unknownName(int j)
{
    QString name = QStringLiteral("x");
    // Relies on the subscript digits standing in sequence from U+2080; j must not be negative, as
    // a minus sign has no digit value.
    for (QChar digit : QString::number(j))
        name += QChar(0x2080 + digit.digitValue());
    return name;
}

QString solutionsText(const std::vector<double> &s)
{
    QString t;
    for (size_t j = 0; j < s.size(); ++j)
        t += unknownName(int(j)) + QLatin1Char('=') + QString::number(Round(s[j])) + QStringLiteral(";  ");
    return t;
}

} // namespace zant::algebra
