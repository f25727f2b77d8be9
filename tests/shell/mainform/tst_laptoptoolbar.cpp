// The main window's toolbar on laptop screens: every control keeps its full size and
// lies inside the window, wrapping into a second row where one row is too narrow.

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

    void issue55_noToolbarControlHidden_data()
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
    void issue55_noToolbarControlHidden()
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
};

QTEST_MAIN(tst_LaptopToolbar)
#include "tst_laptoptoolbar.moc"
