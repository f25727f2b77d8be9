// The main window's toolbar on laptop screens: every control keeps its full size and
// lies inside the window, wrapping into a second row where one row is too narrow; a
// caption that changes moves no control.

#include "shell/app/startup.h"
#include "shell/mainform/mainmenus.h"
#include "shell/mainform/tmainform.h"
#include "shell/start/demoworkspace.h"
#include "shell/start/tfp.h"
#include "shared/core/launcher.h"
#include "shared/ui/messages.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QMenu>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

using namespace zant::shell;

class tst_LaptopToolbar : public QObject {
    Q_OBJECT
    QTemporaryDir *m_dir = nullptr;
    QString m_oldCwd;

    void start(bool student)
    {
        if (student) {
            startUp(Edition::Student);
            FP->Edit1->setText(kDemoStudents.at(0));
            FP->Button9->click();
            FP->aButton7->click();
        } else {
            startUp(Edition::Teacher);
            FP->Button1->click();
        }
        QTRY_VERIFY(MainForm->isVisible());
    }

    // Every shown control of the toolbar whole and inside the window, none on another.
    void checkToolbar(int width)
    {
        QWidget *bar = MainForm->TopBar;
        QList<QWidget *> controls;
        for (QWidget *c : bar->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (c->isVisibleTo(MainForm) && !c->isWindow())
                controls << c;
        QVERIFY(controls.size() > 10);
        const QRect window = MainForm->rect();
        for (QWidget *c : std::as_const(controls)) {
            const QString name = c->objectName();
            const QRect g(c->mapTo(MainForm, QPoint(0, 0)), c->size());
            QVERIFY2(window.contains(g),
                     qPrintable(name + QStringLiteral(" outside the window at ") + QString::number(width)));
            // As wide as the control asks (within its own limits): never squeezed.
            const int wanted = qBound(c->minimumWidth(), c->sizeHint().width(), c->maximumWidth());
            QVERIFY2(c->width() >= wanted, qPrintable(name + QStringLiteral(" squeezed")));
            for (QWidget *other : std::as_const(controls))
                if (other != c)
                    QVERIFY2(!c->geometry().intersects(other->geometry()),
                             qPrintable(name + QStringLiteral(" overlaps ") + other->objectName()));
        }
        // The menu bars show every menu: no "»" extension button.
        for (QMenuBar *menu : bar->findChildren<QMenuBar *>(Qt::FindDirectChildrenOnly)) {
            if (!menu->isVisibleTo(MainForm))
                continue;
            for (QToolButton *ext : menu->findChildren<QToolButton *>())
                QVERIFY2(!ext->isVisible(), qPrintable(menu->objectName() + QStringLiteral(" hides menus")));
            for (QAction *a : menu->actions())
                if (a->isVisible())
                    QVERIFY2(menu->rect().contains(menu->actionGeometry(a)), qPrintable(a->text()));
        }
        // The page pair and the page list are shown whole.
        auto *label = MainForm->findChild<QLabel *>(QStringLiteral("Label1"));
        QVERIFY(label);
        QVERIFY(label->width() >= label->sizeHint().width());
        auto *pages = MainForm->findChild<QComboBox *>(QStringLiteral("ComboEditPage"));
        QVERIFY(pages);
        QVERIFY(pages->width() >= pages->sizeHint().width());
    }

    // Where every shown control of the toolbar lies in the window, by name (the controls
    // of the toolbar's groups too).
    static QHash<QString, QRect> toolbarPlaces()
    {
        QHash<QString, QRect> places;
        for (QWidget *c : MainForm->TopBar->findChildren<QWidget *>())
            if (!c->objectName().isEmpty() && c->window() == MainForm && c->isVisibleTo(MainForm))
                places.insert(c->objectName(), QRect(c->mapTo(MainForm, QPoint(0, 0)), c->size()));
        return places;
    }

    // Chooses a mouse mode as the user does: the mode button's menu, then its entry.
    static void chooseMode(const QString &entry)
    {
        auto *modes = MainForm->findChild<QToolButton *>(QStringLiteral("MenuItem40"));
        QVERIFY(modes && modes->menu());
        QMenu *menu = modes->menu();
        QAction *a = menu->findChild<QAction *>(entry);
        QVERIFY(a);
        // The menu runs its own event loop from the press; the entry is clicked there.
        QTimer::singleShot(0, menu, [menu, a] {
            QTRY_VERIFY(menu->isVisible());
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
        });
        QTest::mouseClick(modes, Qt::LeftButton);
        QTRY_VERIFY(!menu->isVisible());
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_oldCwd = QDir::currentPath();
        zant::setMessageSink([](QWidget *, const QString &) {});
    }
    void init()
    {
        m_dir = new QTemporaryDir;
        makeDemoWorkspace(m_dir->path(), 2);
        QDir::setCurrent(m_dir->path());
        zant::setLauncher(std::make_unique<zant::RecordingLauncher>());
    }
    void cleanup()
    {
        shutDown();
        zant::setLauncher(nullptr);
        QDir::setCurrent(m_oldCwd);
        delete m_dir;
        m_dir = nullptr;
    }

    void noToolbarControlHidden_data()
    {
        QTest::addColumn<bool>("student");
        QTest::addColumn<bool>("ocrHidden");
        QTest::addColumn<int>("width");
        for (int width : {1366, 1584, 1024}) {
            QTest::addRow("teacher %d", width) << false << false << width;
            QTest::addRow("teacher, OCR Hide, %d", width) << false << true << width;
            QTest::addRow("student %d", width) << true << false << width;
        }
    }
    void noToolbarControlHidden()
    {
        QFETCH(bool, student);
        QFETCH(bool, ocrHidden);
        QFETCH(int, width);
        start(student);
        if (ocrHidden) {
            // "OCR" hides itself once used, and "OCR Hide" takes its place.
            MainForm->Menus->Button13->hide();
            MainForm->Menus->Button19->show();
        }
        MainForm->showNormal();
        MainForm->resize(width, 728 - 32);
        QTRY_COMPARE(MainForm->TopBar->width(), width);
        QTRY_VERIFY(MainForm->TopBar->height() >= 24);
        checkToolbar(width);
        if (QTest::currentTestFailed())
            return;
        const QString shots = qEnvironmentVariable("ZANT_SHOTS");
        if (!shots.isEmpty())
            MainForm->grab().save(QStringLiteral("%1/mainwindow-%2-%3%4.png")
                                      .arg(shots, student ? QStringLiteral("student") : QStringLiteral("teacher"))
                                      .arg(width)
                                      .arg(ocrHidden ? QStringLiteral("-ocrhide") : QString()));
    }

    // Pressing "OCR" (which gives its place to "OCR Hide") or choosing a mouse mode (the
    // mode button shows the mode's name) changes a caption in the toolbar; every control
    // keeps its place and row. Width 0: the window as it opens, maximised on the screen.
    void captionChangeMovesNoControl_data()
    {
        QTest::addColumn<bool>("student");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("change");
        for (int width : {0, 1200}) {
            for (bool student : {false, true}) {
                const char *who = student ? "student" : "teacher";
                QTest::addRow("%s %d, OCR", who, width) << student << width << QStringLiteral("Button13");
                for (const char *mode : {"MenuItem42", "MenuItem43", "MenuItem41"})
                    QTest::addRow("%s %d, mode %s", who, width, mode) << student << width << QString::fromLatin1(mode);
            }
        }
    }
    void captionChangeMovesNoControl()
    {
        QFETCH(bool, student);
        QFETCH(int, width);
        QFETCH(QString, change);
        start(student);
        if (width > 0) {
            MainForm->showNormal();
            MainForm->resize(width, 800);
            QTRY_COMPARE(MainForm->TopBar->width(), width);
        }
        QTRY_VERIFY(MainForm->TopBar->height() >= 24);
        QCoreApplication::processEvents();
        QHash<QString, QRect> before = toolbarPlaces();
        QVERIFY(before.size() > 10);
        const int height = MainForm->TopBar->height();
        if (change == QLatin1String("Button13")) {
            QTest::mouseClick(MainForm->Menus->Button13, Qt::LeftButton);
            QTRY_VERIFY(MainForm->Menus->Button19->isVisibleTo(MainForm));
            QPushButton *hide = MainForm->Menus->Button19;
            QVERIFY(hide->fontMetrics().horizontalAdvance(hide->text()) + 16 <= hide->width());
            // "OCR Hide" stands where "OCR" stood.
            before.insert(QStringLiteral("Button19"), before.take(QStringLiteral("Button13")));
        } else {
            auto *modes = MainForm->findChild<QToolButton *>(QStringLiteral("MenuItem40"));
            const QString caption = modes->text();
            chooseMode(change);
            if (QTest::currentTestFailed())
                return;
            QVERIFY(modes->text() != caption);
            QVERIFY(modes->width() >= modes->sizeHint().width()); // the mode's name shown whole
        }
        QCoreApplication::processEvents();
        const QHash<QString, QRect> after = toolbarPlaces();
        for (auto it = before.cbegin(); it != before.cend(); ++it) {
            const QRect now = after.value(it.key());
            QVERIFY2(now == it.value(), qPrintable(QStringLiteral("%1 moved from %2,%3 %4x%5 to %6,%7 %8x%9")
                                                       .arg(it.key())
                                                       .arg(it.value().x())
                                                       .arg(it.value().y())
                                                       .arg(it.value().width())
                                                       .arg(it.value().height())
                                                       .arg(now.x())
                                                       .arg(now.y())
                                                       .arg(now.width())
                                                       .arg(now.height())));
        }
        QCOMPARE(after.size(), before.size());
        QCOMPARE(MainForm->TopBar->height(), height);
    }
};

QTEST_MAIN(tst_LaptopToolbar)
#include "tst_laptoptoolbar.moc"
