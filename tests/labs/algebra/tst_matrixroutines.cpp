// Matrices, determinants, adjugates and linear systems, with the exercise draws
// of a fixed seed. The seeded texts were worked out apart from this code.
#include "labs/algebra/matrixroutines.h"
#include "shared/core/random.h"

#include <QTest>

using namespace zant::algebra;

// Checks the matrix and linear-system routines without a window, by tables, by many random draws
// and by two fixed seeds. Tmat is made known to Qt's meta-type system first, because the tables
// carry whole matrices as columns. The determinant, the adjugate and the product also check one
// another: a matrix times its adjugate must give the determinant on the diagonal and zero
// elsewhere. Systems are built from a chosen solution, so their right sides follow from it.
Q_DECLARE_METATYPE(Tmat)

class TestMatrixRoutines : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void latex_data();
    void latex();
    void determinant_data();
    void determinant();
    void adjugate_data();
    void adjugate();
    void adjugateCheckOnManyDraws();
    void productOfDifferentOrders();
    void signedCoefficient_data();
    void signedCoefficient();
    void systemText_data();
    void systemText();
    void unknownNames_data();
    void unknownNames();
    void seededMatrices();
    void seededSystems();
};

void TestMatrixRoutines::latex_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<Tmat>("m");
    QTest::addColumn<QString>("text");
    QTest::addRow("2 x 2") << " M_1=" << Tmat{{1, -2}, {3, 4}}
                           << "\\ M_1=\\begin{pmatrix}1&-2\\\\3&4\\\\\\end{pmatrix}";
    QTest::addRow("1 x 1") << "" << Tmat{{-9}} << "\\begin{pmatrix}-9\\\\\\end{pmatrix}";
    // Rounding residue must not reach the reader: -13.999999999999995 is shown as -14, while a
    // truly small value such as 1E-6 is kept.
    QTest::addRow("residue") << "R=" << Tmat{{-13.999999999999995, 0.5}, {1e-6, 2}}
                             << "R=\\begin{pmatrix}-14&0.5\\\\1E-6&2\\\\\\end{pmatrix}";
}

void TestMatrixRoutines::latex()
{
    QFETCH(QString, prefix);
    QFETCH(Tmat, m);
    QFETCH(QString, text);
    // The first row spells its leading blank as a backslash and a blank; this turns it into the
    // plain blank the routine writes. Other rows pass unchanged.
    text.replace(QLatin1String("\\ M"), QLatin1String(" M"));
    QCOMPARE(MatrixToLaTex(prefix, m), text);
}

void TestMatrixRoutines::determinant_data()
{
    QTest::addColumn<Tmat>("m");
    QTest::addColumn<double>("d");
    QTest::addRow("1 x 1") << Tmat{{7}} << 7.0;
    QTest::addRow("2 x 2") << Tmat{{1, -2}, {-7, 9}} << -5.0;
    // Along the first row: 2*(3*2 - 2*1) - 0 + 1*(1*1 - 3*1) = 8 - 2 = 6.
    QTest::addRow("3 x 3") << Tmat{{2, 0, 1}, {1, 3, 2}, {1, 1, 2}} << 6.0;
    QTest::addRow("singular") << Tmat{{1, 2}, {2, 4}} << 0.0;
    // Nothing stands above the diagonal, so the result is 1*2*3*4 = 24 and the 5 in the corner has
    // no effect.
    QTest::addRow("4 x 4") << Tmat{{1, 0, 0, 0}, {0, 2, 0, 0}, {0, 0, 3, 0}, {5, 0, 0, 4}} << 24.0;
}

void TestMatrixRoutines::determinant()
{
    QFETCH(Tmat, m);
    QFETCH(double, d);
    // QCOMPARE allows doubles a relative error, which shrinks to nothing beside 0, so the singular
    // row needs an exact zero.
    QCOMPARE(det(m), d);
}

void TestMatrixRoutines::adjugate_data()
{
    QTest::addColumn<Tmat>("m");
    QTest::addColumn<Tmat>("adj");
    QTest::addRow("2 x 2") << Tmat{{1, -2}, {-7, 9}} << Tmat{{9, 2}, {7, 1}};
    // With 0 in the corner, an elimination that divides by the first pivot without exchanging rows
    // would fail.
    QTest::addRow("zero first pivot") << Tmat{{0, 3}, {2, 5}} << Tmat{{5, -3}, {-2, 0}};
    // No inverse exists here, so the adjugate cannot be had as determinant times inverse.
    QTest::addRow("singular") << Tmat{{1, 2}, {2, 4}} << Tmat{{4, -2}, {-2, 1}};
    // The determinant is -1, but the leading 2 x 2 minor is 1*4 - 2*2 = 0, so a zero pivot turns
    // up only in the second step.
    QTest::addRow("3 x 3 zero leading minor") << Tmat{{1, 2, 3}, {2, 4, 5}, {3, 5, 6}}
                                              << Tmat{{-1, 3, -2}, {3, -3, 1}, {-2, 1, 0}};
    // The minor of a single element is empty and counts as 1, whatever the element is.
    QTest::addRow("1 x 1") << Tmat{{-4}} << Tmat{{1}};
}

void TestMatrixRoutines::adjugate()
{
    QFETCH(Tmat, m);
    QFETCH(Tmat, adj);
    Tmat a;
    CalcMadj(m, a);
    QCOMPARE(a, adj);
    // The check product: det on the diagonal, exact zeros elsewhere.
    Tmat c;
    QVERIFY(CalcPr2m(m, a, c));
    const double d = det(m);
    for (size_t i = 0; i < m.size(); ++i)
        for (size_t j = 0; j < m.size(); ++j)
            QCOMPARE(c[i][j], i == j ? d : 0.0);
}

// Repeats the product check on 900 drawn matrices, 300 for each order from 2 to 4.
void TestMatrixRoutines::adjugateCheckOnManyDraws()
{
    zant::SetRandSeed(2024);
    int zeroCorner = 0, singular = 0;
    for (int n = 2; n <= 4; ++n)
        for (int k = 0; k < 300; ++k) {
            const Tmat m = drawMatrix(n);
            // Counts how often the two hard cases come up; the checks at the end fail if the draws
            // never reached them.
            zeroCorner += m[0][0] == 0;
            const double d = det(m);
            singular += d == 0;
            Tmat a, c;
            CalcMadj(m, a);
            QVERIFY(CalcPr2m(m, a, c));
            for (int i = 0; i < n; ++i)
                for (int j = 0; j < n; ++j)
                    QCOMPARE(c[size_t(i)][size_t(j)], i == j ? d : 0.0);
        }
    QVERIFY(zeroCorner > 0);
    QVERIFY(singular > 0);
}

void TestMatrixRoutines::productOfDifferentOrders()
{
    // The 42 is a marker: orders that do not match must return false and leave the result as it
    // was.
    Tmat c = {{42}};
    QVERIFY(!CalcPr2m(Tmat{{1, 2}, {3, 4}}, Tmat{{1}}, c));
    QCOMPARE(c, Tmat{{42}});
    QVERIFY(CalcPr2m(Tmat{{0.1, 0}, {0, 1}}, Tmat{{3, 0}, {0, 1}}, c));
    // The same c, 1 x 1 until now, is resized by the successful product, and the zero beside the
    // inexact 0.1*3 stays exact.
    QCOMPARE(c[0][1], 0.0);
}

void TestMatrixRoutines::signedCoefficient_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<QString>("text");
    QTest::addRow("3") << 3 << "+3";
    // A coefficient of 1 or -1 shrinks to its sign, because the unknown is written right behind
    // it.
    QTest::addRow("-1") << -1 << "-";
    QTest::addRow("1") << 1 << "+";
    QTest::addRow("0") << 0 << "-0";
    QTest::addRow("-9") << -9 << "-9";
}

void TestMatrixRoutines::signedCoefficient()
{
    QFETCH(int, x);
    QFETCH(QString, text);
    QCOMPARE(inttostrM(x), text);
}

void TestMatrixRoutines::systemText_data()
{
    QTest::addColumn<Tmat>("a");
    QTest::addColumn<QList<double>>("s");
    QTest::addColumn<QStringList>("lines");
    // 3*1 - 1*(-2) = 5 in the first row. The second starts with a zero term, which is dropped, so
    // x_1 leads its line and carries no plus.
    QTest::addRow("example") << Tmat{{3, -1}, {0, 1}} << QList<double>{1, -2}
                             << QStringList{"\\left\\{\\begin{array}{c}", "3x_0-x_1=5\\\\", "x_1=-2", "\\end{array}",
                                            "\\right."};
    // With every coefficient zero, nothing is left before the equals sign. Only the last equation
    // goes without the line-break marks.
    QTest::addRow("zero row") << Tmat{{1, 1}, {0, 0}} << QList<double>{2, 3}
                              << QStringList{"\\left\\{\\begin{array}{c}", "x_0+x_1=5\\\\", "=0", "\\end{array}",
                                             "\\right."};
}

void TestMatrixRoutines::systemText()
{
    QFETCH(Tmat, a);
    QFETCH(QList<double>, s);
    QFETCH(QStringList, lines);
    LinearSystem sys;
    sys.a = a;
    sys.s.assign(s.begin(), s.end());
    // The right sides need their full length of zeros before the loop adds products into them.
    sys.b.assign(s.size(), 0);
    for (size_t j = 0; j < a.size(); ++j)
        for (size_t k = 0; k < a.size(); ++k)
            sys.b[j] += a[j][k] * sys.s[k];
    QCOMPARE(systemLatexLines(sys), lines);
}

void TestMatrixRoutines::unknownNames_data()
{
    QTest::addColumn<int>("j");
    QTest::addColumn<QString>("name");
    QTest::addRow("0") << 0 << QStringLiteral("x₀");
    QTest::addRow("9") << 9 << QStringLiteral("x₉");
    // From 10 on, each decimal digit becomes its own subscript character.
    QTest::addRow("10") << 10 << QStringLiteral("x₁₀");
    QTest::addRow("11") << 11 << QStringLiteral("x₁₁");
}

void TestMatrixRoutines::unknownNames()
{
    QFETCH(int, j);
    QFETCH(QString, name);
    QCOMPARE(unknownName(j), name);
}

void TestMatrixRoutines::seededMatrices()
{
    zant::SetRandSeed(7);
    // The matrices are drawn from left to right in one declaration; the other order would swap
    // their values.
    const Tmat m1 = drawMatrix(2), m2 = drawMatrix(2);
    QCOMPARE(MatrixToLaTex(QStringLiteral(" M_1="), m1),
             QStringLiteral(" M_1=\\begin{pmatrix}5&-6\\\\5&-4\\\\\\end{pmatrix}"));
    QCOMPARE(MatrixToLaTex(QStringLiteral(" M_2="), m2),
             QStringLiteral(" M_2=\\begin{pmatrix}8&6\\\\5&-3\\\\\\end{pmatrix}"));
    Tmat a;
    CalcMadj(m1, a);
    // For order 2 the diagonal is swapped and the other two change sign: 5, -6, 5, -4 becomes -4,
    // 6, -5, 5.
    QCOMPARE(MatrixToLaTex(QStringLiteral("  R_4=M_1^*="), a),
             QStringLiteral("  R_4=M_1^*=\\begin{pmatrix}-4&6\\\\-5&5\\\\\\end{pmatrix}"));
}

void TestMatrixRoutines::seededSystems()
{
    zant::SetRandSeed(11);
    const LinearSystem sys = drawSystem(3);
    QCOMPARE(systemLatexLines(sys).join(QLatin1Char('\n')),
             QStringLiteral("\\left\\{\\begin{array}{c}\n-9x_0-3x_1-5x_2=-38\\\\\n-2x_0-9x_2=12\\\\\n"
                            "-3x_0+2x_1+9x_2=-13\n\\end{array}\n\\right."));
    // Every unknown, the last included, ends with a semicolon and two blanks.
    QCOMPARE(solutionsText(sys.s), QStringLiteral("x₀=3;  x₁=7;  x₂=-2;  "));
}

QTEST_GUILESS_MAIN(TestMatrixRoutines)
#include "tst_matrixroutines.moc"
