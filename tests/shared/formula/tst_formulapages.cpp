// The formula pages and the formula settings.
#include "shared/formula/formulapages.h"
#include "shared/formula/formulasettings.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace zant::formula;

class tst_FormulaPages : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sizeCommands_data();
    void sizeCommands();
    void formulasPageLayout();
    void formulasPageClosingOnce();
    void singleFormulaPage_data();
    void singleFormulaPage();
    void markupIsEscaped();
    void mathJaxAddressDefaultsToLocalCopy();
    void setPermissionsWritesOnce();
};

void tst_FormulaPages::sizeCommands_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("command");
    QTest::addRow("1 tiny") << 1 << QStringLiteral("\\tiny ");
    QTest::addRow("4 normalsize") << 4 << QStringLiteral("\\normalsize ");
    QTest::addRow("5 large") << 5 << QStringLiteral("\\large ");
    QTest::addRow("9 Huge") << 9 << QStringLiteral("\\Huge ");
    QTest::addRow("0 clamped") << 0 << QStringLiteral("\\tiny ");
    QTest::addRow("12 clamped") << 12 << QStringLiteral("\\Huge ");
}

void tst_FormulaPages::sizeCommands()
{
    QFETCH(int, index);
    QFETCH(QString, command);
    QCOMPARE(sizeCommand(index), command);
}

void tst_FormulaPages::formulasPageLayout()
{
    const QString page = formulasPage({QStringLiteral("x^2"), QStringLiteral("\\frac{a}{b}")},
                                      QStringLiteral("\\large "), QStringLiteral("file:///mj/MathJax.js"));
    const QStringList lines = page.split(QLatin1Char('\r'));
    QCOMPARE(lines.value(0), QStringLiteral("<!DOCTYPE html>"));
    QCOMPARE(lines.value(1), QStringLiteral("<html>"));
    QCOMPARE(lines.value(2), QStringLiteral("<head>"));
    QVERIFY(lines.value(3).contains(
        QStringLiteral("src=\"file:///mj/MathJax.js?config=TeX-AMS-MML_HTMLorMML\"")));
    QVERIFY(lines.value(4).startsWith(QStringLiteral("<title>")));
    QCOMPARE(lines.value(5), QStringLiteral("</head>"));
    QCOMPARE(lines.value(6), QStringLiteral("<body>"));
    QCOMPARE(lines.value(7),
             QStringLiteral("<head>    <meta charset=\"utf-8\"> <style> hr { height: 2px;background-color: red;"
                            "border: none;} </style> </head> "
                            "\\(\\large x^2\\)<br><hr>\\(\\large \\frac{a}{b}\\)<br><hr>"));
    QCOMPARE(lines.mid(8), (QStringList{QStringLiteral("</head>"), QStringLiteral("<body>"), QString(),
                                        QStringLiteral("</head>"), QStringLiteral("<body>")}));
    QVERIFY(!page.contains(QLatin1Char('\n')));
}

void tst_FormulaPages::formulasPageClosingOnce()
{
    const QString page = formulasPage({QStringLiteral("a")}, QStringLiteral("\\small "),
                                      QStringLiteral("file:///m.js"), Closing::Once);
    QVERIFY(page.endsWith(QStringLiteral("<br><hr>\r</head>\r<body>")));
}

void tst_FormulaPages::singleFormulaPage_data()
{
    QTest::addColumn<QString>("latex");
    QTest::addColumn<int>("delimiters");
    QTest::addColumn<QString>("body");
    QTest::addRow("display") << QStringLiteral("x^2") << int(Delimiters::Display)
                             << QStringLiteral("$$\\Large x^2\r$$\r</head>\r<body>");
    QTest::addRow("delimiters in the text become blanks")
        << QStringLiteral("$$a$$+\\(b\\)") << int(Delimiters::Display)
        << QStringLiteral("$$\\Large  a + b \r$$\r</head>\r<body>");
    QTest::addRow("inline for the labs") << QStringLiteral("y") << int(Delimiters::Inline)
                                         << QStringLiteral("\\(\\Large y\r\\)\r</head>\r<body>");
}

void tst_FormulaPages::singleFormulaPage()
{
    QFETCH(QString, latex);
    QFETCH(int, delimiters);
    QFETCH(QString, body);
    const QString page = zant::formula::singleFormulaPage(latex, 6, QStringLiteral("file:///m.js"),
                                                          Delimiters(delimiters));
    QVERIFY(page.startsWith(QStringLiteral("<!DOCTYPE html>\r<html>\r<head>\r")));
    QVERIFY(page.endsWith(QStringLiteral("</head>\r<body>\r") + body));
}

void tst_FormulaPages::markupIsEscaped()
{
    const QString evil = QStringLiteral("a<b & c></script><script>alert(1)</script>");
    const QString many = formulasPage({evil}, QStringLiteral("\\small "), QStringLiteral("file:///m.js"));
    const QString one = zant::formula::singleFormulaPage(evil, 3, QStringLiteral("file:///m.js"));
    for (const QString &page : {many, one}) {
        QVERIFY(!page.contains(QStringLiteral("<script>alert")));
        QVERIFY(page.contains(QStringLiteral("a&lt;b &amp; c&gt;&lt;/script&gt;")));
    }
    const QString quoted = formulasPage({}, QString(), QStringLiteral("file:///x\"><script>.js"));
    QVERIFY(!quoted.contains(QStringLiteral("\"><script>")));
}

void tst_FormulaPages::mathJaxAddressDefaultsToLocalCopy()
{
    QTemporaryDir dir;
    QSettings settings(dir.filePath(QStringLiteral("s.ini")), QSettings::IniFormat);
    QCOMPARE(mathJaxAddress(settings), QStringLiteral("file:///usr/share/javascript/mathjax/MathJax.js"));
    QVERIFY(QFileInfo::exists(QStringLiteral("/usr/share/javascript/mathjax/config/TeX-AMS-MML_HTMLorMML.js")));
    settings.setValue(QLatin1String(kMathJaxAddressKey), QStringLiteral("file:///opt/mj/MathJax.js"));
    QCOMPARE(mathJaxAddress(settings), QStringLiteral("file:///opt/mj/MathJax.js"));
}

void tst_FormulaPages::setPermissionsWritesOnce()
{
    QTemporaryDir dir;
    QSettings settings(dir.filePath(QStringLiteral("s.ini")), QSettings::IniFormat);
    const QString key = QLatin1String(kEmulationGroup) + QLatin1Char('/')
                        + QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    settings.setValue(key, 7000);
    QVERIFY(SetPermissions(settings));
    QCOMPARE(settings.value(key).toInt(), 11001);
    QVERIFY(!SetPermissions(settings));
    QSettings reread(dir.filePath(QStringLiteral("s.ini")), QSettings::IniFormat);
    QCOMPARE(reread.value(key).toInt(), 11001);
}

QTEST_GUILESS_MAIN(tst_FormulaPages)
#include "tst_formulapages.moc"
