// The symbol picker: the cells against the table of positions and characters, the
// double click that copies, the memo, and the picker following its callers.

#include "shell/tools/symbols/symboltable.h"
#include "shell/tools/symbols/tfsymbol.h"
#include "tests/support/testsupport.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QFontInfo>
#include <QFontMetrics>
#include <QPushButton>
#include <QRawFont>
#include <QSet>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QtTest>

using namespace zant::shell;

namespace {
QString cp(char32_t c)
{
    return QString::fromUcs4(&c, 1);
}

// The cell of parent at (x, y); null when there is none.
QLineEdit *cellAt(QWidget *parent, int x, int y)
{
    for (QLineEdit *e : parent->findChildren<QLineEdit *>(QString(), Qt::FindDirectChildrenOnly))
        if (e->pos() == QPoint(x, y))
            return e;
    return nullptr;
}
} // namespace

class tst_SymbolPicker : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cellTable_data()
    {
        QTest::addColumn<QString>("parent");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<QString>("text");
        // Written from the picker's layout table: F + 16c + r at (X0 + 27c, 25 + 27r).
        QTest::addRow("operators c0 r0") << "TabItem2" << 0 << 25 << cp(0x2200);
        QTest::addRow("operators c1 r0") << "TabItem2" << 27 << 25 << cp(0x2210);
        QTest::addRow("operators c15 r15") << "TabItem2" << 405 << 430 << cp(0x22FF);
        QTest::addRow("letterlike c0 r0") << "Panel1" << 500 << 25 << cp(0x2100);
        QTest::addRow("letterlike c4 r15") << "Panel1" << 608 << 430 << cp(0x214F);
        QTest::addRow("geometric c5 r15") << "TabItem4" << 135 << 430 << cp(0x25FF);
        QTest::addRow("arrows c0 r0") << "TabItem4" << 200 << 25 << cp(0x2190);
        QTest::addRow("arrows c6 r15") << "TabItem4" << 362 << 430 << cp(0x21FF);
        QTest::addRow("misc-B c7 r15") << "TabItem4" << 614 << 430 << cp(0x29FF);
        QTest::addRow("misc-A c0 r0") << "TabItem4" << 725 << 25 << cp(0x27C0);
        QTest::addRow("misc-A c2 r15") << "TabItem4" << 779 << 430 << cp(0x27EF);
        QTest::addRow("symbols+arrows c15 r15") << "TabItem5" << 405 << 430 << cp(0x2BFF);
        QTest::addRow("technical c0 r0") << "TabItem5" << 450 << 25 << cp(0x2300);
        QTest::addRow("technical c15 r15") << "TabItem5" << 855 << 430 << cp(0x23FF);
        QTest::addRow("sup/sub c2 r14") << "TabItem6" << 54 << 403 << QString(); // U+209E is unassigned: blank
        QTest::addRow("sup/sub c1 r12") << "TabItem6" << 27 << 349 << cp(0x208C);
        QTest::addRow("symbols+arrows unassigned") << "TabItem5" << 189 << 133 << QString();
        QTest::addRow("french first") << "TabItem1" << 3 << 3 << "À";
        QTest::addRow("french 14th") << "TabItem1" << 367 << 3 << "Ù";
        QTest::addRow("french lower last") << "TabItem1" << 423 << 28 << "ü";
        QTest::addRow("french lower oe") << "TabItem1" << 339 << 28 << "œ";
        QTest::addRow("superscript 0") << "TabItem3" << 0 << 5 << "⁰";
        QTest::addRow("superscript 12") << "TabItem3" << 324 << 5 << cp(0x18DF);
        QTest::addRow("superscript 15") << "TabItem3" << 405 << 5 << "·";
        QTest::addRow("extra 1") << "TabItem3" << 0 << 40 << "‘";
        QTest::addRow("extra 3") << "TabItem3" << 54 << 40 << "×";
        QTest::addRow("subscript 1") << "TabItem3" << 0 << 100 << cp(0x2080);
        QTest::addRow("subscript 17") << "TabItem3" << 0 << 127 << cp(0x2090);
        QTest::addRow("subscript 29") << "TabItem3" << 324 << 127 << cp(0x209C);
        QTest::addRow("subscript 30 empty") << "TabItem3" << 351 << 127 << "";
        QTest::addRow("subscript 32 empty") << "TabItem3" << 405 << 127 << "";
    }
    void cellTable()
    {
        QFETCH(QString, parent);
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(QString, text);
        int found = 0;
        for (const SymbolCell &c : symbolCells())
            if (c.parent == parent && c.x == x && c.y == y) {
                ++found;
                QCOMPARE(c.text, text);
            }
        QCOMPARE(found, 1);
    }

    void everyBlockOnce_data()
    {
        QTest::addColumn<QString>("parent");
        QTest::addColumn<uint>("first");
        QTest::addColumn<uint>("last");
        QTest::addRow("Mathematical Operators") << "TabItem2" << 0x2200u << 0x22FFu;
        QTest::addRow("Letterlike Symbols") << "Panel1" << 0x2100u << 0x214Fu;
        QTest::addRow("Arrows") << "TabItem4" << 0x2190u << 0x21FFu;
        QTest::addRow("Geometric Shapes") << "TabItem4" << 0x25A0u << 0x25FFu;
        QTest::addRow("Math Symbols-A") << "TabItem4" << 0x27C0u << 0x27EFu;
        QTest::addRow("Math Symbols-B") << "TabItem4" << 0x2980u << 0x29FFu;
        QTest::addRow("Symbols and Arrows") << "TabItem5" << 0x2B00u << 0x2BFFu;
        QTest::addRow("Technical") << "TabItem5" << 0x2300u << 0x23FFu;
        QTest::addRow("Superscripts and Subscripts") << "TabItem6" << 0x2070u << 0x209Fu;
    }
    void everyBlockOnce()
    {
        QFETCH(QString, parent);
        QFETCH(uint, first);
        QFETCH(uint, last);
        QHash<QString, int> seen;
        for (const SymbolCell &c : symbolCells())
            if (c.parent == parent)
                ++seen[c.text];
        for (char32_t u = first; u <= last; ++u)
            if (QChar::category(u) != QChar::Other_NotAssigned)
                QVERIFY2(seen.value(cp(u)) == 1, qPrintable(QString::number(u, 16)));
    }

    void cellCountsAndOrder()
    {
        const QList<SymbolCell> cells = symbolCells();
        QCOMPARE(cells.size(), 32 + 256 + 80 + 16 + 112 + 96 + 48 + 128 + 256 + 256 + 3 + 32 + 48);
        QCOMPARE(cells.first().text, QStringLiteral("À"));
        QCOMPARE(cells.at(32).text, cp(0x2200));       // then Mathematical Operators
        QCOMPARE(cells.at(32 + 256).text, cp(0x2100)); // then Letterlike Symbols
        QCOMPARE(cells.at(cells.size() - 4).text, cp(0x209C)); // the Superscripts and Subscripts grid last
        QCOMPARE(cells.last().text, QString());                 // U+209F is not assigned: a blank cell
        QCOMPARE(extraSymbols(), QStringLiteral("‘“×"));
        QCOMPARE(extraSymbols(QStringLiteral(" a b ")), QStringLiteral("ab‘“×"));
    }

    void windowShowsTheTable()
    {
        zant::test::Workspace ws;
        TFFsymbol w;
        QCOMPARE(w.windowTitle(), QStringLiteral("Symbols"));
        QCOMPARE(w.size(), QSize(848, 690));
        QVERIFY(w.windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(!(w.windowFlags() & Qt::WindowMinimizeButtonHint));
        auto *tabs = zant::test::findControl<QTabWidget>(&w, QStringLiteral("TabControl1"));
        QVERIFY(tabs);
        QCOMPARE(tabs->currentWidget()->objectName(), QStringLiteral("TabItem3"));
        const QStringList captions = {"Les caractères spéciaux français", "TabItem3", "Mathematical Operators",
                                      "GeometricalShape", "Technical Symbols and Arrows", "Alphanumeric Symbols"};
        for (int i = 0; i < captions.size(); ++i)
            QCOMPARE(tabs->tabText(i), captions[i]);
        // Every row of the table is a read-only 25 x 25 cell of its parent.
        int cells = 0;
        for (const SymbolCell &c : symbolCells()) {
            QWidget *parent = w.findChild<QWidget *>(c.parent);
            QVERIFY(parent);
            QLineEdit *e = cellAt(parent, c.x, c.y);
            QVERIFY2(e, qPrintable(c.parent + QString::number(c.x) + "," + QString::number(c.y)));
            QCOMPARE(e->text(), c.text);
            QVERIFY(e->isReadOnly());
            QCOMPARE(e->size(), QSize(25, 25));
            QCOMPARE(e->font().pixelSize(), 16);
            ++cells;
        }
        QCOMPARE(cells, 1363);
        // "Letterlike Symbols" is a caption inside "Mathematical Operators", 500 to its right.
        QLabel *ops = nullptr;
        for (QLabel *l : w.TabItem2->findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly))
            if (l->text() == QStringLiteral("Mathematical Operators"))
                ops = l;
        QVERIFY(ops);
        QCOMPARE(ops->pos(), QPoint(0, 5));
        QLabel *inner = ops->findChild<QLabel *>();
        QVERIFY(inner);
        QCOMPARE(inner->text(), QStringLiteral("Letterlike Symbols"));
        QCOMPARE(inner->pos(), QPoint(500, 0));
        auto *status = zant::test::findControl<QLabel>(&w, QStringLiteral("StatusLabel"));
        QVERIFY(status);
        QCOMPARE(status->text(), QStringLiteral("Double click pour copier le symbole dans le Presse-papier"));
    }

    // Every character the picker offers is drawn with a font that has its glyph: no
    // cell shows a box.
    void everyCellCharacterIsInItsFont()
    {
        zant::test::Workspace ws;
        TFFsymbol w;
        int checked = 0;
        for (QLineEdit *cell : w.findChildren<QLineEdit *>()) {
            if (!cell->isReadOnly() || cell->text().isEmpty())
                continue;
            const QList<uint> chars = cell->text().toUcs4();
            QCOMPARE(chars.size(), 1);
            const QString where = cell->parentWidget()->objectName() + QStringLiteral(" U+")
                + QString::number(chars.first(), 16) + QLatin1Char(' ') + cell->font().family();
            QVERIFY2(QFontMetrics(cell->font()).inFontUcs4(chars.first()), qPrintable(where));
            // The font's own glyph, not one a fallback font would lend.
            QVERIFY2(QRawFont::fromFont(cell->font()).supportsCharacter(chars.first()), qPrintable(where));
            QCOMPARE(QFontInfo(cell->font()).family(), cell->font().family());
            ++checked;
        }
        QCOMPARE(checked, 1363 - 3 - 10); // three blank subscript cells, ten of unassigned code points
        const QString shots = qEnvironmentVariable("ZANT_SHOTS");
        if (!shots.isEmpty())
            for (QWidget *tab : {w.TabItem3, w.TabItem4, w.TabItem5, w.TabItem6}) {
                w.TabControl1->setCurrentWidget(tab);
                w.grab().save(QStringLiteral("%1/symbols-%2.png").arg(shots, tab->objectName()));
            }
    }

    void doubleClickCopies_data()
    {
        QTest::addColumn<QString>("parent");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<QString>("copied");
        QTest::addRow("operator column 1 row 0") << "TabItem2" << 27 << 25 << cp(0x2210);
        QTest::addRow("first subscript") << "TabItem3" << 0 << 100 << cp(0x2080);
        QTest::addRow("french ç") << "TabItem1" << 115 << 28 << "ç";
        QTest::addRow("arrow") << "TabItem4" << 200 << 52 << cp(0x2191);
    }
    void doubleClickCopies()
    {
        QFETCH(QString, parent);
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(QString, copied);
        zant::test::Workspace ws;
        TFFsymbol w;
        w.show();
        QWidget *p = w.findChild<QWidget *>(parent);
        w.TabControl1->setCurrentWidget(p == w.Panel1 ? w.TabItem3 : p);
        QLineEdit *cell = cellAt(p, x, y);
        QVERIFY(cell);
        QApplication::clipboard()->setText(QStringLiteral("before"));
        QTest::mouseDClick(cell, Qt::LeftButton);
        QCOMPARE(QApplication::clipboard()->text(), copied);
        QCOMPARE(cell->selectedText(), copied);
        QCOMPARE(cell->text(), copied); // read-only: the cell keeps its character
    }

    void memoIsTypedIntoBelowTheCells()
    {
        zant::test::Workspace ws;
        TFFsymbol w;
        w.show();
        auto *memo = zant::test::findControl<QPlainTextEdit>(&w, QStringLiteral("Memo1"));
        QVERIFY(memo);
        QCOMPARE(memo->toPlainText(), QStringLiteral("⁰ ¹ ² ³ ⁴ ⁵ ⁶ ⁷ ⁸ ⁹ ⁻ ∕ · \n"));
        QCOMPARE(memo->font().pixelSize(), 30);
        // Across the window, between the tabs and the status bar.
        for (const QSize size : {QSize(848, 690), QSize(900, 800)}) {
            w.resize(size);
            QTRY_COMPARE(memo->geometry(),
                         QRect(0, w.StatusBar1->y() - 105, size.width(), 105));
            QCOMPARE(w.TabControl1->geometry().bottom() + 1, memo->y());
        }
        memo->moveCursor(QTextCursor::End);
        QTest::keyClicks(memo, QStringLiteral("x2"));
        QVERIFY(memo->toPlainText().endsWith(QStringLiteral("x2")));
        // A new picker starts with the same text.
        TFFsymbol again;
        QCOMPARE(again.Memo1->toPlainText(), QStringLiteral("⁰ ¹ ² ³ ⁴ ⁵ ⁶ ⁷ ⁸ ⁹ ⁻ ∕ · \n"));
    }

    // No cell is covered by another control: the one the mouse finds at a cell's centre
    // is the cell itself, on every tab (also at scale 1.5, see CMakeLists.txt).
    void everyCellCanBeClicked_data()
    {
        QTest::addColumn<QString>("tab");
        for (const char *tab : {"TabItem1", "TabItem3", "TabItem2", "TabItem4", "TabItem5", "TabItem6"})
            QTest::newRow(tab) << QString::fromLatin1(tab);
    }
    void everyCellCanBeClicked()
    {
        QFETCH(QString, tab);
        zant::test::Workspace ws;
        TFFsymbol w;
        // The picker's design height. The last column of "Miscellaneous Technical" and
        // the Letterlike Symbols lie right of the design width and of the left panel:
        // the user widens the window and the panel to see them.
        w.resize(900, 690);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        auto *page = zant::test::findControl<QWidget>(&w, tab);
        QVERIFY(page);
        w.TabControl1->setCurrentWidget(page);
        w.Splitter1->setSizes({660, 900 - 660});
        int checked = 0;
        for (QLineEdit *cell : page->findChildren<QLineEdit *>()) {
            const QPoint centre = cell->mapTo(&w, cell->rect().center());
            QWidget *found = w.childAt(centre);
            QVERIFY2(found == cell,
                     qPrintable(QStringLiteral("%1 at %2,%3 is under %4")
                                    .arg(cell->text())
                                    .arg(cell->x())
                                    .arg(cell->y())
                                    .arg(found ? QString::fromLatin1(found->metaObject()->className()) + QLatin1Char(' ')
                                                     + found->objectName()
                                               : QStringLiteral("nothing"))));
            ++checked;
        }
        QVERIFY(checked >= 32);
        const QString name = QStringLiteral("symbols_%1_%2").arg(tab).arg(w.devicePixelRatioF() > 1 ? 15 : 1);
        zant::test::grabToFile(&w, name);
    }

    void moreSymbolsGoToTheBrowser()
    {
        zant::test::Workspace ws;
        TFFsymbol w;
        QTest::mouseClick(w.Button1, Qt::LeftButton);
        QCOMPARE(ws.launched().calls.size(), size_t(1));
        QCOMPARE(ws.launched().calls[0].kind, QStringLiteral("url"));
        QCOMPARE(ws.launched().calls[0].target, TFFsymbol::symbolChartsAddress());
    }

    void pickerFollowsItsCallers()
    {
        zant::test::Workspace ws;
        FFsymbol = new TFFsymbol;
        FFsymbol->TabControl1->setCurrentIndex(4);
        auto *first = new QWidget;
        first->setAttribute(Qt::WA_DeleteOnClose);
        auto *inner = new QPushButton(first);
        first->show();
        showSymbolPicker(inner);
        QVERIFY(FFsymbol->isVisible());
        QCOMPARE(FFsymbol->parentWidget(), first);
        QVERIFY(FFsymbol->isWindow());
        QWidget second;
        second.show();
        showSymbolPicker(&second);
        QCOMPARE(FFsymbol->parentWidget(), &second);
        // Back to the first caller, which then closes: the picker stays, as the user left it.
        showSymbolPicker(first);
        QPointer<QWidget> firstAlive(first);
        first->close();
        QTRY_VERIFY(!firstAlive);
        QVERIFY(FFsymbol);
        QCOMPARE(FFsymbol->parentWidget(), nullptr);
        QCOMPARE(FFsymbol->TabControl1->currentIndex(), 4);
        showSymbolPicker(nullptr);
        QVERIFY(FFsymbol->isVisible());
        zant::test::grabToFile(FFsymbol, QStringLiteral("symbols_tab"));
        FFsymbol->TabControl1->setCurrentIndex(1);
        zant::test::grabToFile(FFsymbol, QStringLiteral("symbols_tab3"));
        FFsymbol->TabControl1->setCurrentIndex(3);
        zant::test::grabToFile(FFsymbol, QStringLiteral("symbols_tab4"));
        FFsymbol->TabControl1->setCurrentIndex(0);
        zant::test::grabToFile(FFsymbol, QStringLiteral("symbols_tab1"));
        delete FFsymbol.data();
    }
};

QTEST_MAIN(tst_SymbolPicker)
#include "tst_symbolpicker.moc"
