// The summary's arithmetic: extensions of resource lines, counting for a kind of the
// type list, counts per kind, listings and the page pair of a listed line.
#include "shell/resources/resourceedit.h"
#include "shell/summary/summarycore.h"

#include <QtTest>

using namespace zant::shell;

class tst_SummaryCore : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void extension_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("ext");
        QTest::newRow("page line") << "p004A17(0.25;0.4)cells.pdf" << ".pdf";
        QTest::newRow("margin line") << "p004\\Lecture (1).pdf" << ".pdf";
        QTest::newRow("link") << "p002A1(0.1;0.2)https://www.x.ro/a.link" << ".link";
        QTest::newRow("backslash after dot") << "p004.x\\file" << "";
        QTest::newRow("colon after dot") << "p004A1(0.5;0.5)a.b:c" << "";
        QTest::newRow("no dot") << "p004\\README" << "";
        QTest::newRow("dot last") << "p004\\name." << ".";
        QTest::newRow("upper case kept") << "p004\\song.MP3" << ".MP3";
    }
    void extension()
    {
        QFETCH(QString, line);
        QFETCH(QString, ext);
        QCOMPARE(summaryExtension(line), ext);
    }

    void counting_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("counts");
        const QString audio = QStringLiteral("Audio |*.mp3;*.m4a;*.wav");
        QTest::newRow("mp3") << "p004A1(0.1;0.1)song.mp3" << audio << true;
        QTest::newRow("MP3 counts for none") << "p004A1(0.1;0.1)song.MP3" << audio << false;
        QTest::newRow("htm prefix of html") << "p004\\page.htm" << "Aplicații LogiQuiz (HTML5)|*.html" << true;
        QTest::newRow("no extension") << "p004\\README" << audio << false;
        QTest::newRow("other kind") << "p004\\a.pdf" << audio << false;
        QTest::newRow("separator") << "p004\\a.pdf" << "------------------------------" << false;
    }
    void counting()
    {
        QFETCH(QString, line);
        QFETCH(QString, kind);
        QFETCH(bool, counts);
        QCOMPARE(countsForKind(line, kind), counts);
    }

    void countsPerKind()
    {
        const QStringList kinds = resourceTypes(false);
        QCOMPARE(kinds.size(), 41);
        QCOMPARE(resourceTypes(true).size(), 41);
        QCOMPARE(kinds[28], QStringLiteral("CrossWord Scolar |*.rbsc"));
        QCOMPARE(resourceTypes(true)[28], QStringLiteral("CrossWord Scolar Scolare|*.rbsc"));
        const QStringList lines = {"p004A1(0.1;0.1)a.mp3", "p004A2(0.2;0.1)b.wav", "p006A1(0.3;0.1)c.pdf",
                                   "p006A2(0.3;0.4)d.arcx", "p008A1(0.3;0.4)e.MP3", "p008A2(0.3;0.4)x.zip"};
        const QList<KindCount> all = countKinds(kinds, lines);
        QCOMPARE(all.size(), 41);
        QCOMPARE(all[0].count, 2); // Audio
        QCOMPARE(all[4].count, 1); // Documents
        QCOMPARE(all[19].count, 1); // Alegere Multiplă
        QCOMPARE(all[40].count, 1); // HTML Arhivate
        const QList<KindCount> shown = shownKinds(kinds, lines);
        QStringList texts;
        for (const KindCount &k : shown)
            texts << k.kind + QLatin1Char('=') + QString::number(k.count);
        QCOMPARE(texts, QStringList({"Audio |*.mp3;*.m4a;*.wav=2", "Documents  |*.doc;*.docx;*.txt;*.rtf;*.pdf;*.xlsx;*.xls=1",
                                          "Alegere Multiplă|*.arcx=1", "HTML Arhivate|*.zip=1"}));
        QVERIFY(countKinds({}, lines).isEmpty());
        QCOMPARE(countKinds(kinds, {})[0].count, 0);
        QVERIFY(shownKinds(kinds, {}).isEmpty());
    }

    void listing_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("listed");
        QTest::newRow("page line") << "p004A17(0.25;0.4)cells.pdf" << "p004A17cells.pdf";
        QTest::newRow("margin with brackets") << "p004\\Lecture (1).pdf" << "p004\\Lecture .pdf";
        QTest::newRow("plain margin") << "p004\\Lecture.pdf" << "p004\\Lecture.pdf";
        QTest::newRow(") before (") << "p004\\a)b(c.pdf" << "p004\\a)b(c.pdf";
        QTest::newRow("two pairs") << "p004A1(0.1;0.2)x(2).pdf" << "p004A1x(2).pdf";
    }
    void listing()
    {
        QFETCH(QString, line);
        QFETCH(QString, listed);
        QCOMPARE(withoutFirstParentheses(line), listed);
        QCOMPARE(listKind(QStringLiteral("Documents  |*.pdf"), {line}), QStringList{listed});
        QVERIFY(listKind(QString(), {line}).isEmpty());
    }

    void pagePairs_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("pair");
        QTest::newRow("page 000") << "p000\\a.pdf" << 1;
        QTest::newRow("page 004") << "p004\\a.pdf" << 3;
        QTest::newRow("page 005") << "p005\\a.pdf" << 3;
        QTest::newRow("page 017") << "p017A1cells.pdf" << 9;
        QTest::newRow("not a number") << "pxy4\\a.pdf" << -1;
        QTest::newRow("short") << "p0" << -1;
    }
    void pagePairs()
    {
        QFETCH(QString, line);
        QFETCH(int, pair);
        const std::optional<int> got = pagePairOfLine(line);
        QCOMPARE(got.value_or(-1), pair);
    }
};

QTEST_MAIN(tst_SummaryCore)
#include "tst_summarycore.moc"
