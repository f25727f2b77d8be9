#pragma once
// Matrices and linear systems for the algebra exercise generators: the LaTeX of a
// matrix, products, determinants and adjugates, the drawing of exercises and the
// texts of systems and their solutions. No widgets.

#include <QString>
#include <QStringList>
#include <vector>

namespace zant::algebra {

// A square matrix: a list of rows of doubles; every routine takes the number of
// columns to be the number of rows.
using Tmat = std::vector<std::vector<double>>;

Tmat sized(int n);

// nm + "\begin{pmatrix}" + each row's cells (general number text) joined by "&" and
// ended by "\\" + "\end{pmatrix}".
QString MatrixToLaTex(const QString &nm, const Tmat &m);

// c := a * b with sums below 1e-10 in size written as 0; false (c untouched) when
// the orders differ.
bool CalcPr2m(const Tmat &a, const Tmat &b, Tmat &c);

// Cofactor expansion along the first row.
double det(const Tmat &x);

// The adjugate (transposed cofactors), computed from exact cofactors, so every
// matrix has one: a singular one, or one whose elimination meets a zero pivot,
// included. A 1 x 1 matrix has the adjugate (1).
void CalcMadj(const Tmat &m, Tmat &A);

// The sum entry by entry.
Tmat sum(const Tmat &a, const Tmat &b);

// An entry of an exercise: 9 - Random(19), an integer from -9 to 9.
double drawEntry();
// An n x n matrix drawn row by row.
Tmat drawMatrix(int n);

// --- linear systems ---------------------------------------------------------------

// A signed coefficient: "+"/"-" and |x|, the digits left out for |x| = 1 ("-0" for 0).
QString inttostrM(int x);

struct LinearSystem {
    std::vector<double> s; // the solution
    Tmat a;                // coefficients
    std::vector<double> b; // right-hand sides, b = a * s
};
// Draws the solution (n values), then the coefficients row by row, and computes
// the right-hand sides.
LinearSystem drawSystem(int n);

// The lines of the system's LaTeX: "\left\{\begin{array}{c}", one line per equation
// (zero terms left out, a leading "+" dropped, "\\" after all but the last),
// "\end{array}", "\right.".
QStringList systemLatexLines(const LinearSystem &sys);

// The name of unknown j: "x" and the subscript digits of j (x₀, x₁, ..., x₁₀).
QString unknownName(int j);
// "x₀=4;  x₁=-7;  " for every unknown.
QString solutionsText(const std::vector<double> &s);

} // namespace zant::algebra
