// The roster window: refusing the placeholders, normalising the list and writing
// "List.txt" into the student package.
#include "shell/roster/rostercodec.h"
#include "shell/roster/tfstudentlist.h"
#include "shell/settings/shellsettings.h"
#include "shared/core/textfile.h"
#include "shared/ui/messages.h"

#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

// Drives the roster window through its named fields and buttons and then looks at the messages it
// raised and the file it wrote. The window finds the student package relative to the current
// directory, so the set-up builds the folders in a temporary directory and moves there. Messages
// are caught by a sink that appends to m_messages. Both the list file and the messages are cleared
// before each test, because the window fills its fields from an existing list when it is built.
class tst_TFStudentList : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    QString m_oldCwd;
    QStringList m_messages;

    // Built on m_dir and not on the current directory, so it stays valid while a test has moved
    // elsewhere.
    QString listFile() const { return m_dir.filePath(QStringLiteral("DUVuzi/DUVuzi/RsZT_E/List.txt")); }

private Q_SLOTS:
    void initTestCase()
    {
        m_oldCwd = QDir::currentPath();
        QDir(m_dir.path()).mkpath(QStringLiteral("DUVuzi/DUVuzi/RsZT_E"));
        QDir::setCurrent(m_dir.path());
        // The sink keeps a pointer to this object and stays installed for the whole run.
        zant::setMessageSink([this](QWidget *, const QString &t) { m_messages << t; });
    }
    // The process has to leave m_dir before its destructor removes the folder.
    void cleanupTestCase() { QDir::setCurrent(m_oldCwd); }
    void init()
    {
        m_messages.clear();
        QFile::remove(listFile());
    }

    void refusesPlaceholders_data()
    {
        QTest::addColumn<QString>("teacher");
        QTest::addColumn<QString>("email");
        QTest::addRow("teacher placeholder") << QStringLiteral("NumeProf PrenumeProf") << QStringLiteral("x@y.ro");
        // An empty value is a signal to leave the field alone, so that it keeps the placeholder
        // the window put there itself.
        QTest::addRow("e-mail placeholder") << QStringLiteral("Ion Pop") << QString();
    }
    void refusesPlaceholders()
    {
        QFETCH(QString, teacher);
        QFETCH(QString, email);
        TFStudentList w;
        w.findChild<QLineEdit *>(QStringLiteral("Edit4"))->setText(teacher);
        if (!email.isEmpty())
            w.findChild<QLineEdit *>(QStringLiteral("Edit3"))->setText(email);
        QTest::mouseClick(w.findChild<QPushButton *>(QStringLiteral("Button1")), Qt::LeftButton);
        QCOMPARE(m_messages, QStringList{QStringLiteral("Atenție! Date Rivovore Incorecte")});
        // Refusing must come before writing: init() removed the file, so finding one here would
        // mean that placeholders had been saved.
        QVERIFY(!QFile::exists(listFile()));
    }

    void savesNormalisedList()
    {
        TFStudentList w;
        QCOMPARE(w.windowTitle(), QStringLiteral("Setări ZANT  Zeri"));
        // The window is never shown in this test, so isVisible() would be false for every field;
        // isHidden() tells whether this one was hidden on purpose.
        QVERIFY(w.findChild<QPlainTextEdit *>(QStringLiteral("Memo2"))->isHidden());
        w.findChild<QLineEdit *>(QStringLiteral("Edit4"))->setText(QStringLiteral("Ion Pop"));
        w.findChild<QLineEdit *>(QStringLiteral("Edit3"))->setText(QStringLiteral("ion.pop@scoala.ro"));
        auto *memo = w.findChild<QPlainTextEdit *>(QStringLiteral("Memo1"));
        memo->setPlainText(QStringLiteral("  Popescu   Ana \n\nIonescu Mihai\n"));
        auto *save = w.findChild<QPushButton *>(QStringLiteral("Button1"));
        QTest::mouseClick(save, Qt::LeftButton);
        QCOMPARE(m_messages, QStringList{QStringLiteral("Informația a fost salvată")});
        // The cleaned names go back into the field as well, so what the teacher sees is what was
        // stored.
        QCOMPARE(memo->toPlainText(), QStringLiteral("Popescu Ana\nIonescu Mihai"));
        // The set-up does not create this folder; it has to exist once the list is saved.
        QVERIFY(QFileInfo(m_dir.filePath(QStringLiteral("DUVuzi/DUVuzi/StudentDir"))).isDir());

        const QByteArray first = zant::readWhole(listFile());
        // Four line ends: teacher, e-mail and two students, the last line being ended too.
        QCOMPARE(first.count("\r\n"), 4);
        // rosterOffset() gives the offset the window wrote with; another value would turn the
        // names into other characters.
        const zant::shell::Roster r = zant::shell::readRoster(first, zant::shell::rosterOffset());
        QCOMPARE(r.teacher, QStringLiteral("Ion Pop"));
        QCOMPARE(r.students, (QStringList{QStringLiteral("Popescu Ana"), QStringLiteral("Ionescu Mihai")}));

        // Saving again must replace the file, not add to it, and cleaning names that are already
        // clean must change nothing.
        QTest::mouseClick(save, Qt::LeftButton);
        QCOMPARE(zant::readWhole(listFile()), first);
    }

    void savedRosterIsShownAgain()
    {
        const zant::shell::Roster saved{QStringLiteral("Ion Pop"), QStringLiteral("ion.pop@scoala.ro"),
                                        {QStringLiteral("Popescu Ana"), QStringLiteral("Țurcanu Ștefan")}};
        const QByteArray bytes = zant::shell::writeRoster(saved, zant::shell::rosterOffset());
        // The file has to be in place before the window is built, as nothing later in this test
        // asks the window to read it.
        zant::saveWhole(listFile(), bytes);
        TFStudentList w;
        QCOMPARE(w.findChild<QLineEdit *>(QStringLiteral("Edit4"))->text(), saved.teacher);
        QCOMPARE(w.findChild<QLineEdit *>(QStringLiteral("Edit3"))->text(), saved.email);
        QCOMPARE(w.findChild<QPlainTextEdit *>(QStringLiteral("Memo1"))->toPlainText(),
                 QStringLiteral("Popescu Ana\nȚurcanu Ștefan"));
        // Saving it again unchanged keeps the class.
        QTest::mouseClick(w.findChild<QPushButton *>(QStringLiteral("Button1")), Qt::LeftButton);
        QCOMPARE(m_messages, QStringList{QStringLiteral("Informația a fost salvată")});
        QCOMPARE(zant::readWhole(listFile()), bytes);
    }

    // init() has removed the list, so this is the state of a class that was never saved.
    void newClassShowsThePlaceholders()
    {
        TFStudentList w;
        QCOMPARE(w.findChild<QLineEdit *>(QStringLiteral("Edit4"))->text(), QStringLiteral("NumeProf PrenumeProf"));
        QCOMPARE(w.findChild<QPlainTextEdit *>(QStringLiteral("Memo1"))->toPlainText(),
                 QStringLiteral("Nume1 Prenume1\nNume2 Prenume2\nNume3 Prenume3\n"));
    }

    void missingPackageFolderIsReported()
    {
        QTemporaryDir other;
        QDir::setCurrent(other.path());
        TFStudentList w;
        // Both fields get real values, so the save gets past the placeholder check and fails only
        // at the file.
        w.findChild<QLineEdit *>(QStringLiteral("Edit4"))->setText(QStringLiteral("Ion Pop"));
        w.findChild<QLineEdit *>(QStringLiteral("Edit3"))->setText(QStringLiteral("ion.pop@scoala.ro"));
        QTest::mouseClick(w.findChild<QPushButton *>(QStringLiteral("Button1")), Qt::LeftButton);
        // Go back before the checks: a failed QCOMPARE returns at once, and later tests would then
        // run in a directory that is about to be deleted.
        QDir::setCurrent(m_dir.path());
        QCOMPARE(m_messages.size(), 1);
        // Only the start is compared, since the rest of the text may vary with the path or the
        // system.
        QVERIFY(m_messages.first().startsWith(QStringLiteral("Cannot create file")));
    }
};

QTEST_MAIN(tst_TFStudentList)
#include "tst_tfstudentlist.moc"
