// The natural-numbers lesson window, driven through its controls.
#include "labs/naturals/naturalscore.h"
#include "labs/naturals/naturalsplayer.h"
#include "labs/naturals/tnn.h"
#include "shared/core/random.h"
#include "shared/kit/kindregistry.h"
#include "tests/support/testsupport.h"

#include <QComboBox>
#include <QGraphicsProxyWidget>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>

// Drives one lesson window and its twelve-box digit table the way a pupil would: a test sets the
// controls, clicks a button and reads the result from other fields or from the window's public
// members. Expected answers come from the zant::naturals helpers or from values the window itself
// filled in, so drawn exercises can be checked without fixing the numbers they contain. Tests
// build their own window, but the zoom factor belongs to the class and outlives it, so tests that
// change it put it back to 1.0.
void zantRegisterNaturals(zant::kit::KindRegistry &r);

using zant::test::findControl;

class TestLesson : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void placeValueTable()
    {
        TNN t(nullptr);
        QCOMPARE(t.Ns(), QStringLiteral("0"));
        // An empty table already reads as "0" because the last box starts with a zero, while the
        // first box is blank.
        QCOMPARE(t.eds[11]->text(), QStringLiteral("0"));
        QVERIFY(t.eds[0]->text().isEmpty());
        t.show();
        // Typing 5 into the tenth box fills the table with digits.
        QTest::mouseClick(t.eds[9], Qt::LeftButton);
        QTest::keyClick(t.eds[9], Qt::Key_5);
        // The tenth of twelve boxes is the hundreds place, so a single 5 there reads as 500 with
        // the other boxes padded with zeros.
        QCOMPARE(t.Ns(), QStringLiteral("000000000500"));
        for (QLineEdit *e : t.eds)
            QVERIFY(!e->text().isEmpty());
        // Focus should step to the next box after a digit. The second condition lets the test pass
        // where the platform gives no widget focus at all.
        QVERIFY(t.eds[10]->hasFocus() || !QApplication::focusWidget());
        // A value fills from the right and leaves the boxes before it as they were.
        t.SetNs(QStringLiteral("12345"));
        // Five digits take boxes 7 to 11. Box 0 still shows the zero left by the typing above, not
        // one written by this call.
        QCOMPARE(t.eds[7]->text(), QStringLiteral("1"));
        QCOMPARE(t.eds[11]->text(), QStringLiteral("5"));
        QCOMPARE(t.eds[0]->text(), QStringLiteral("0"));
        // Twelve characters cover the whole table, so nothing from before remains. The spaces are
        // stored as text and not trimmed away.
        t.SetNs(QString(12, QLatin1Char(' ')));
        QCOMPARE(t.eds[0]->text(), QStringLiteral(" "));
    }

    void opensFromItsMenuEntry()
    {
        zant::test::Workspace ws;
        zant::kit::KindRegistry registry;
        zantRegisterNaturals(registry);
        QWidget main;
        QWidget *w = registry.openWindow(QStringLiteral("MenuItem93"), &main);
        QVERIFY(qobject_cast<TFM5Un1 *>(w));
        // Opening through the registry must also set the global window pointer, which has to refer
        // to the same object that was returned.
        QCOMPARE(FM5Un1.data(), w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Form1"));
    }

    void writingAndReading()
    {
        zant::test::Workspace ws;
        TFM5Un1 w;
        w.show();
        // Input may carry the spaces between groups of three. The words are then compared with
        // those for the plain number 30670103002.
        w.Edit14->setText(QStringLiteral("30 670 103 002"));
        QTest::mouseClick(w.Button1, Qt::LeftButton);
        QCOMPARE(w.Edit17->text(), QStringLiteral("30 670 103 002"));
        QCOMPARE(w.Memo1->toPlainText(), zant::naturals::numberWords(30670103002));
        QVERIFY(w.Memo1->toPlainText().startsWith(QStringLiteral("treizeci de miliarde")));
        w.Edit14->clear();
        QTest::mouseClick(w.Button1, Qt::LeftButton); // not a number: a message, nothing changes
        QCOMPARE(ws.messages.size(), 1);
        QCOMPARE(w.Edit17->text(), QStringLiteral("30 670 103 002"));
        // The digit table gives a second way in: Button10 reads its boxes, and the eight leading
        // zeros leave no trace in the words.
        w.nn1->SetNs(QStringLiteral("000000002021"));
        QTest::mouseClick(w.Button10, Qt::LeftButton);
        QCOMPARE(w.Memo1->toPlainText(), QStringLiteral("două mii douăzeci și unu"));
    }

    void selfEvaluation()
    {
        zant::test::Workspace ws(99);
        TFM5Un1 w;
        w.show();
        w.ComboEdit1->setCurrentText(QStringLiteral("mii"));
        QTest::mouseClick(w.Button4, Qt::LeftButton);
        const qint64 n = w.nn2->Ns().toLongLong();
        QVERIFY(n >= 1000 && n <= 999998);
        QCOMPARE(w.Edit5->text(), zant::naturals::inttostrM(n));
        // isHidden() reports only a widget's own hidden state, so this does not pass merely
        // because the control sits on a tab page that is not showing.
        QVERIFY(w.Edit2->isHidden());
        const QString words = zant::naturals::numberWords(n);
        // Typed keys are ASCII only in Qt Test; the words carry diacritics, so they are set.
        w.Edit6->setText(QStringLiteral("  ") + QString(words).replace(QLatin1Char(' '), QStringLiteral("   ")));
        // Leading spaces and tripled gaps between words still count as correct, so the check must
        // ignore the amount of spacing.
        QTest::mouseClick(w.Button5, Qt::LeftButton);
        QCOMPARE(w.Label3->text(), QStringLiteral("Corect"));
        // The same words with a capital first letter are refused: spacing is forgiven, letter case
        // is not.
        w.Edit6->setText(words.left(1).toUpper() + words.mid(1));
        QTest::mouseClick(w.Button5, Qt::LeftButton);
        QCOMPARE(w.Label3->text(), QStringLiteral("InCorect"));
    }

    void classAndOrder()
    {
        zant::test::Workspace ws(5);
        TFM5Un1 w;
        w.show();
        QTest::mouseClick(w.Button8, Qt::LeftButton);
        QVERIFY(w.Edit12->text().startsWith(QStringLiteral("Se dă următorul număr ")));
        QVERIFY(w.Edit10->text() != QStringLiteral("UNITĂȚI"));
        // Edit10 and Edit11 hold the expected class and order, so copying them into the two combo
        // boxes gives a right answer for whichever digit was drawn.
        w.ComboEdit5->setCurrentText(w.Edit10->text());
        w.ComboEdit6->setCurrentText(w.Edit11->text());
        QTest::mouseClick(w.Button9, Qt::LeftButton);
        QCOMPARE(w.Label2->text(), QStringLiteral("Corect"));
        // Only the order changes here while the class stays right, so one wrong half must fail the
        // whole answer. This needs a draw whose order is not already "unități", so a changed seed
        // can break it.
        w.ComboEdit6->setCurrentText(QStringLiteral("unități"));
        QTest::mouseClick(w.Button9, Qt::LeftButton);
        QCOMPARE(w.Label2->text(), QStringLiteral("InCorect"));
    }

    void estimationTable()
    {
        zant::test::Workspace ws(8);
        TFM5Un1 w;
        w.show();
        QTest::mouseClick(w.Button14, Qt::LeftButton);
        QVERIFY(!w.sg5->isHidden());
        // The fifth column exists from the start but has zero width. Button19 reveals it at the
        // end by widening it to 100.
        QCOMPARE(w.sg5->columnWidth(4), 0);
        const qint64 a = w.sg5->item(0, 2)->text().toLongLong();
        QVERIFY(a >= 10000 && a <= 999999);
        const auto answers = zant::naturals::estimationAnswers(a);
        // Row 0 holds the number itself, so table row r takes answers[r - 1]. Row 8 is made one
        // too large on purpose, to show that rows are judged one by one: row 1 stays correct while
        // row 8 fails.
        for (int r = 1; r <= 8; ++r)
            w.sg5->item(r, 2)->setText(QString::number(answers[size_t(r - 1)] + (r == 8 ? 1 : 0)));
        QTest::mouseClick(w.Button15, Qt::LeftButton);
        QCOMPARE(w.sg5->item(1, 3)->text(), QStringLiteral("Corect"));
        QCOMPARE(w.sg5->item(8, 3)->text(), QStringLiteral("InCorect"));
        QTest::mouseClick(w.Button19, Qt::LeftButton);
        QCOMPARE(w.sg5->columnWidth(4), 100);
    }

    void setsOfNumbers()
    {
        zant::test::Workspace ws;
        TFM5Un1 w;
        w.show();
        QTest::mouseClick(w.Button22, Qt::LeftButton);
        QStringList items;
        for (int i = 0; i < w.ListBox3->count(); ++i)
            items << w.ListBox3->item(i)->text();
        // With the window's initial settings each item has 22 in the middle and digits that add up
        // to 10, as in 1 + 2 + 2 + 5. The comparison also fixes their ascending order.
        QCOMPARE(items, QStringList({"1225", "2224", "3223", "4222", "5221", "6220"}));
        QTest::mouseClick(w.Button20, Qt::LeftButton);
        QCOMPARE(w.Text4->text().size(), w.Text3->text().size() + 1);
    }

    void comparing()
    {
        zant::test::Workspace ws(21);
        TFM5Un1 w;
        w.show();
        QTest::mouseClick(w.Button3, Qt::LeftButton); // "sute": plain three-digit numbers
        QCOMPARE(w.Edit1->text().size(), 3);
        QVERIFY(!w.Edit3->text().contains(QLatin1Char(' ')));
        // The sign is worked out from the numbers the window keeps, not from the text shown, so it
        // fits whichever pair was drawn.
        w.ComboEdit3->setCurrentText(zant::naturals::comparisonSign(w.gn1, w.gn2));
        QTest::mouseClick(w.Button7, Qt::LeftButton);
        QCOMPARE(w.Label1->text(), QStringLiteral("Corect"));
        w.ComboEdit2->setCurrentText(QStringLiteral("zeci"));
        const QString before = w.Edit1->text();
        QTest::mouseClick(w.Button3, Qt::LeftButton);
        // Choosing "zeci" makes the button leave the exercise alone, so the earlier three-digit
        // number must still be there.
        QCOMPARE(w.Edit1->text(), before);
    }

    void orderingByDragging()
    {
        zant::test::Workspace ws(4);
        TFM5Un1 w;
        w.resize(1365, 900);
        w.show();
        w.TabControl1->setCurrentIndex(3);
        w.TabControl3->setCurrentIndex(1);
        w.SpinBox2->setValue(3);
        QTest::mouseClick(w.Start, Qt::LeftButton);
        QCOMPARE(w.lbls.size(), size_t(3));
        QCOMPARE(w.ListBox2->count(), 3);
        // Drag every tile into the answer list, in the order they were made.
        for (auto &tile : w.lbls) {
            const QPoint grab(5, 5);
            // This is a displacement, not a point: it brings the tile to 20 pixels inside the
            // list, both positions being in the parent's coordinates. With the list at (400, 100)
            // and the tile at (50, 60) it is (370, 60).
            const QPoint target = w.ListBox1->geometry().topLeft() + QPoint(20, 20) - tile->pos();
            QTest::mousePress(tile, Qt::LeftButton, {}, grab);
            // The event is built by hand so that it reports the left button as held. As in any
            // mouse move, the button that caused the event is NoButton.
            QMouseEvent move(QEvent::MouseMove, QPointF(grab + target), tile->mapToGlobal(QPointF(grab + target)),
                             Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(tile.data(), &move);
            QTest::mouseRelease(tile, Qt::LeftButton, {}, grab + target);
            QVERIFY(tile->isHidden());
        }
        QCOMPARE(w.ListBox1->count(), 3);
        // Put the list in the expected order by exchanging items, as a pupil would.
        auto itemPos = [&](int i) { return w.ListBox1->visualItemRect(w.ListBox1->item(i)).center(); };
        // Positions before i are already settled, so the search starts at i. For 30, 10, 20 the
        // first pass exchanges items 0 and 1, and the second exchanges items 1 and 2, giving 10,
        // 20, 30.
        for (int i = 0; i < 3; ++i) {
            const QString want = w.ListBox2->item(i)->text();
            int j = i;
            // Items in the answer list may carry group spaces that the expected list lacks, so
            // they are removed before comparing. The loop has no end check and relies on the
            // wanted number being present.
            while (QString(w.ListBox1->item(j)->text()).remove(QLatin1Char(' ')) != want)
                ++j;
            if (j != i) {
                QTest::mousePress(w.ListBox1->viewport(), Qt::LeftButton, {}, itemPos(j));
                QTest::mouseRelease(w.ListBox1->viewport(), Qt::LeftButton, {}, itemPos(i));
            }
        }
        QTest::mouseClick(w.Button13, Qt::LeftButton);
        QCOMPARE(w.Label8->text(), QStringLiteral("Corect"));
        QCOMPARE(w.ListBox1->item(0)->foreground().color(), QColor(0x00, 0x80, 0x00));
        // takeItem() hands the item over to the caller, hence the delete. A list that is too short
        // gets its own verdict, "InCorect1".
        delete w.ListBox1->takeItem(2);
        QTest::mouseClick(w.Button13, Qt::LeftButton);
        QCOMPARE(w.Label8->text(), QStringLiteral("InCorect1"));
    }

    void romanNumerals()
    {
        zant::test::Workspace ws;
        TFM5Un1 w;
        w.show();
        w.Edit18->setText(QStringLiteral("1990"));
        QTest::mouseClick(w.Button24, Qt::LeftButton);
        QCOMPARE(w.Edit19->text(), QStringLiteral("MCMXC"));
        QTest::mouseClick(w.Button26, Qt::LeftButton);
        QCOMPARE(w.Label15->text(), QStringLiteral("2147483647"));
    }

    void zoomIsSharedAndBounded()
    {
        zant::test::Workspace ws;
        // The factor is static and may have been changed by an earlier test, so it is set before
        // the first window is built.
        TFM5Un1::ZM() = 1.0;
        TFM5Un1 a;
        QTest::mouseClick(a.Button6, Qt::LeftButton);
        QCOMPARE(TFM5Un1::ZM(), 1.1);
        TFM5Un1 b; // a new window keeps the run's factor
        QCOMPARE(TFM5Un1::ZM(), 1.1);
        // Twenty steps of 0.1 down from 1.1 would end at -0.9, so the clicks go well past the
        // lower bound. Both the stored factor and the scale applied to the embedded tab control
        // must stop at 0.1 or above.
        for (int i = 0; i < 20; ++i)
            QTest::mouseClick(b.Button2, Qt::LeftButton);
        QVERIFY(TFM5Un1::ZM() >= 0.1);
        QVERIFY(b.TabControl1->graphicsProxyWidget()->scale() >= 0.1);
        TFM5Un1::ZM() = 1.0;
    }

    // Saves pictures of the window for viewing by eye. Beyond waiting for the window to be
    // exposed, it checks nothing about how they look.
    void looks()
    {
        zant::test::Workspace ws(2);
        TFM5Un1 w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTest::mouseClick(w.Button4, Qt::LeftButton);
        QCoreApplication::processEvents();
        zant::test::grabToFile(&w, QStringLiteral("tfm5un1_auto"));
        w.TabControl2->setCurrentIndex(0);
        zant::test::grabToFile(&w, QStringLiteral("tfm5un1_antrenare"));
        w.TabControl1->setCurrentIndex(3);
        w.TabControl3->setCurrentIndex(1);
        QTest::mouseClick(w.Start, Qt::LeftButton);
        zant::test::grabToFile(&w, QStringLiteral("tfm5un1_ordonare"));
        QTest::mouseClick(w.Button6, Qt::LeftButton);
        QTest::mouseClick(w.Button6, Qt::LeftButton);
        QTest::mouseClick(w.Button6, Qt::LeftButton);
        QTest::mouseClick(w.Button6, Qt::LeftButton);
        QTest::mouseClick(w.Button6, Qt::LeftButton);
        zant::test::grabToFile(&w, QStringLiteral("tfm5un1_zoom15"));
        TFM5Un1::ZM() = 1.0;
    }
};

QTEST_MAIN(TestLesson)
#include "tst_naturalsplayer.moc"
