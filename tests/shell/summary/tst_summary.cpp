// The resource summary window: tabs per role, counts per kind from the lists it is
// given, the listing of a kind on a double click, the jump to a spread, and a tab
// click emptying the listing.
#include "shell/resources/resourceedit.h"
#include "shell/summary/tfreszant.h"
#include "tests/support/testsupport.h"

#include <QListWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest>

using namespace zant::shell;

namespace {

SummarySource fixture()
{
    SummarySource s;
    s.pageKinds = resourceTypes(false);
    s.marginKinds = resourceTypes(true);
    s.pageLines = {"p004A17(0.25;0.4)cells.pdf", "p004A18(0.5;0.5)song.mp3", "p005A1(0.1;0.1)song.MP3",
                   "p010A1(0.2;0.2)quiz.arcx", "p011A2(0.3;0.3)https://www.x.ro.link", "p012A3(0.1;0.9)lab.ascv"};
    s.teacherMargin = {"p004\\Lecture (1).pdf", "p005\\Fisa.pdf", "p000\\intro.mp4"};
    s.studentMargin = {"p020\\tema.docx"};
    return s;
}

QString cell(QTableWidget *g, int r, int c)
{
    const QTableWidgetItem *i = g->item(r, c);
    return i ? i->text() : QString();
}

QStringList rows(QTableWidget *g)
{
    QStringList out;
    for (int r = 0; r < g->rowCount(); ++r)
        if (!cell(g, r, 1).isEmpty() || !cell(g, r, 2).isEmpty())
            out << cell(g, r, 1) + QLatin1Char('=') + cell(g, r, 2);
    return out;
}

QStringList listed(QListWidget *l)
{
    QStringList out;
    for (int i = 0; i < l->count(); ++i)
        out << l->item(i)->text();
    return out;
}

void doubleClickRow(QTableWidget *g, int row)
{
    const QRect rect = g->visualItemRect(g->item(row, 1));
    // An item view takes a double click on the item its press went to.
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, rect.center());
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, rect.center());
}

} // namespace

class tst_Summary : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void tabsPerRole_data()
    {
        QTest::addColumn<bool>("student");
        QTest::addColumn<QStringList>("tabs");
        QTest::newRow("teacher") << false << QStringList({"Resurse în pagină", "Resurse pe Câmp"});
        QTest::newRow("student") << true << QStringList({"Resurse în pagină", "Resurse pe câmp DUVuzi"});
    }
    void tabsPerRole()
    {
        QFETCH(bool, student);
        QFETCH(QStringList, tabs);
        zant::test::Workspace ws;
        if (student)
            ws.setStudent();
        TFResZANT w;
        QCOMPARE(w.windowTitle(), QStringLiteral("ZANT Resource Summary"));
        w.source = fixture;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QStringList visible;
        for (int i = 0; i < w.TabControl2->count(); ++i)
            if (w.TabControl2->isTabVisible(i))
                visible << w.TabControl2->tabText(i);
        QCOMPARE(visible, tabs);
        QCOMPARE(w.TabControl2->currentWidget(), w.TabItem5);
        QVERIFY(!w.TabControl1->isVisible());
        zant::test::grabToFile(&w, student ? QStringLiteral("summary_student") : QStringLiteral("summary_teacher"));
    }

    void countsListingsAndJumps()
    {
        zant::test::Workspace ws;
        TFResZANT w;
        SummarySource src = fixture();
        w.source = [&src] { return src; };
        int jumped = 0;
        w.showPagePair = [&jumped](int pair) { jumped = pair; };
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(rows(w.StringGrid4),
                 QStringList({"Audio |*.mp3;*.m4a;*.wav=1", "Documents  |*.doc;*.docx;*.txt;*.rtf;*.pdf;*.xlsx;*.xls=1",
                              "InternetLinks|*.link=1", "Alegere Multiplă|*.arcx=1", "AsociereCuvinte|*.ascv=1"}));
        QCOMPARE(rows(w.StringGrid5),
                 QStringList({"Video |*.mp4;*.swf;*.wmv;*.avi;*.obj;*.fbx;*.gif=1",
                              "Documents  |*.doc;*.docx;*.txt;*.rtf;*.pdf;*.xlsx;*.xls=2"}));
        QCOMPARE(rows(w.StringGrid6), QStringList({"Documents  |*.doc;*.docx;*.txt;*.rtf;*.pdf;*.xlsx;*.xls=1"}));
        QCOMPARE(cell(w.StringGrid4, 0, 0), QString());
        QVERIFY(w.StringGrid4->columnWidth(1) >= 300);
        const QString documents = cell(w.StringGrid6, 0, 1);
        QVERIFY(w.StringGrid6->columnWidth(1) > w.StringGrid6->fontMetrics().horizontalAdvance(documents));
        // The work grid keeps a row per kind, zeros included.
        QCOMPARE(cell(w.StringGrid1, 2, 1), QStringLiteral("Images|*.bmp;*.jpeg;*.jpg;*.png;*.gim"));
        QCOMPARE(cell(w.StringGrid1, 2, 2), QStringLiteral("0"));

        // The documents of the page: the first parenthesised part cut out.
        doubleClickRow(w.StringGrid4, 1);
        QCOMPARE(listed(w.ListBox4), QStringList({"p004A17cells.pdf"}));
        // The margin documents, then a jump to page 005's pair.
        w.TabControl2->setCurrentWidget(w.TabItem4);
        doubleClickRow(w.StringGrid5, 1);
        QCOMPARE(listed(w.ListBox4), QStringList({"p004\\Lecture .pdf", "p005\\Fisa.pdf"}));
        const QRect second = w.ListBox4->visualItemRect(w.ListBox4->item(1));
        QTest::mouseClick(w.ListBox4->viewport(), Qt::LeftButton, {}, second.center());
        QTest::mouseDClick(w.ListBox4->viewport(), Qt::LeftButton, {}, second.center());
        QCOMPARE(jumped, 3);
        QVERIFY(!w.isVisible()); // hidden, not freed

        // A blank row lists nothing; a tab click empties the listing.
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.StringGrid4CellDblClick(0);
        QCOMPARE(w.ListBox4->count(), 1);
        w.StringGrid4CellDblClick(50);
        QCOMPARE(w.ListBox4->count(), 0);
        w.StringGrid4CellDblClick(0);
        const QRect tab = w.TabControl2->tabBar()->tabRect(w.TabControl2->indexOf(w.TabItem4));
        QTest::mouseClick(w.TabControl2->tabBar(), Qt::LeftButton, {}, tab.center());
        QCOMPARE(w.ListBox4->count(), 0);

        // A line whose page is not a number leads nowhere and keeps the window.
        jumped = 0;
        w.ListBox4->addItem(QStringLiteral("pab1\\x.pdf"));
        w.ListBox4->setCurrentRow(0);
        w.ListBox4DblClick();
        QCOMPARE(jumped, 0);
        QVERIFY(w.isVisible());
        QVERIFY(ws.messages.isEmpty());
        // Nothing selected: nothing happens.
        w.ListBox4->clear();
        w.ListBox4DblClick();
        QCOMPARE(jumped, 0);

        // Recounted from the lists as they are at the next activation: twelve kinds
        // fall to one, and nothing stays below it.
        src.pageLines = {"p004A18(0.5;0.5)song.mp3"};
        w.FormActivate();
        QCOMPARE(rows(w.StringGrid4), QStringList({"Audio |*.mp3;*.m4a;*.wav=1"}));
        src = SummarySource{};
        w.FormActivate();
        QVERIFY(rows(w.StringGrid4).isEmpty());
    }
};

QTEST_MAIN(tst_Summary)
#include "tst_summary.moc"
