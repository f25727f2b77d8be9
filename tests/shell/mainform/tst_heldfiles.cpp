// The file a creator window holds, on a demo session: every save over it that another
// window or program changed since the window loaded or saved it asks first, whatever
// leads to the save (the close question's "Save", "Save As" answered with that file,
// the save-back), and "Nu" leaves the other writer's bytes on disk; a file deleted
// meanwhile is written again unasked; the window brought forward for a file saves back
// to that file.
#include "shell/mainform/tmainform.h"
#include "tests/shell/mainform/creatorwork.h"
#include "shared/core/textfile.h"
#include "shared/kit/kindregistry.h"
#include "shared/kit/protocols.h"
#include "tests/support/testsupport.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QtTest>

using namespace zant::shell;
using namespace zant::shell::test;
using zant::test::QuestionAnswerer;

namespace {
const QString kOverwrite = QStringLiteral("OverwriteChangedFileQuestion");

// The ways a creator saves its work over the file it holds.
enum class Save { CloseQuestion, SaveAs, SaveBack };

// A demo sample copied into the session's folder; its path there.
QString copySample(const QString &name)
{
    const QString copy = QDir::current().filePath(name);
    QFile::remove(copy);
    return QFile::copy(QStringLiteral(ZANT_DEMO_SAMPLES "/") + name, copy) ? copy : QString();
}

const zant::kit::CreatorButtons *buttonsOf(QWidget *w)
{
    return w ? zant::kit::creatorButtons(QString::fromLatin1(w->metaObject()->className())) : nullptr;
}

QAbstractButton *buttonOf(QWidget *w, const char *name)
{
    auto *b = w && name && *name ? w->findChild<QAbstractButton *>(QString::fromLatin1(name)) : nullptr;
    if (b)
        showPageOf(b);
    return b;
}

QLineEdit *pathBoxOf(QWidget *w)
{
    auto *creator = dynamic_cast<zant::kit::QuizCreator *>(w);
    return creator ? creator->pathBox() : nullptr;
}

// An edit the window can save: the gallery loses its last picture (a typed letter
// would name no picture), the other creators get letters typed.
void editSavably(QWidget *w)
{
    if (auto *slotList = w->findChild<QPlainTextEdit *>(QStringLiteral("Memo1"));
        slotList && w->metaObject()->className() == QByteArray("TFGLImageCreator")) {
        slotList->setFocus();
        QTest::keyClick(slotList, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(slotList, Qt::Key_Home, Qt::ShiftModifier);
        QTest::keyClick(slotList, Qt::Key_Delete);
        QTest::keyClick(slotList, Qt::Key_Backspace);
        QVERIFY(zant::kit::hasUnsavedWork(w));
        return;
    }
    editSomething(w);
}

// True when a message shown speaks English (the saving helper's own texts).
bool english(const QStringList &messages)
{
    static const QRegularExpression words(QStringLiteral("\\b(Cannot|file|written)\\b"));
    for (const QString &m : messages)
        if (words.match(m).hasMatch())
            return true;
    return false;
}
} // namespace

Q_DECLARE_METATYPE(Save)

class tst_HeldFiles : public QObject {
    Q_OBJECT
    CreatorSession m_s;

    // The builder of the menu entry, its work the sample's copy in the session's folder:
    // opened as the textbook opens it when the registry has a creator for its
    // extension, else loaded through the builder's own load button.
    QWidget *openHolding(const QString &component, const QString &file)
    {
        zant::kit::KindRegistry &registry = zant::kit::KindRegistry::instance();
        const QString ext = QLatin1Char('.') + QFileInfo(file).suffix();
        if (registry.creator(ext))
            return registry.openCreator(ext, file, MainForm.data(), MainForm.data());
        return openLoading(component, file);
    }

    // A builder of the menu entry with file loaded through its load button.
    QWidget *openLoading(const QString &component, const QString &file)
    {
        QWidget *w = openBuilder(component);
        QAbstractButton *load = buttonOf(w, buttonsOf(w) ? buttonsOf(w)->load : nullptr);
        if (!load)
            return nullptr;
        m_s.answers.push_back(file);
        QTest::mouseClick(load, Qt::LeftButton);
        return w;
    }

    // Saves w over file the way given; true when the window closed (a close question
    // answered "Save" whose save was done).
    bool saveOver(QWidget *w, Save way, const QString &file)
    {
        const zant::kit::CreatorButtons *row = buttonsOf(w);
        switch (way) {
        case Save::CloseQuestion: {
            QuestionAnswerer save(QMessageBox::Save);
            if (!*row->saveBack)
                m_s.answers.push_back(file); // "Save As", its dialog answered with the same file
            const bool closed = w->close();
            m_s.answers.clear();
            return closed;
        }
        case Save::SaveAs:
            m_s.answers.push_back(file);
            QTest::mouseClick(buttonOf(w, row->saveAs), Qt::LeftButton);
            m_s.answers.clear();
            return false;
        case Save::SaveBack:
            QTest::mouseClick(buttonOf(w, row->saveBack), Qt::LeftButton);
            return false;
        }
        return false;
    }

private Q_SLOTS:
    void initTestCase() { m_s.initTestCase(); }
    void cleanupTestCase() { m_s.cleanupTestCase(); }
    void init() { m_s.init(2); }
    void cleanup() { m_s.cleanup(); }

    // A creator holds its file; another window saves it, or another program writes it;
    // then each way the creator saves over it asks first. "Nu" leaves the other
    // writer's bytes on disk, keeps the window and its unsaved work; "Da" saves.
    void everySaveOverAChangedFileAsks_data()
    {
        QTest::addColumn<QString>("component");
        QTest::addColumn<QString>("sample");
        QTest::addColumn<Save>("way");
        QTest::addColumn<bool>("otherWindow");
        struct Kind {
            const char *name, *component, *sample;
            QList<Save> ways;
        };
        const Kind kinds[] = {
            {"gallery", "MenuItem12", "galerie.gim", {Save::CloseQuestion, Save::SaveAs}},
            {"static crossword", "MenuItem29", "rebus_static.crws", {Save::CloseQuestion, Save::SaveAs}},
            {"multiple choice", "MenuItem19", "alegere-multipla.arcx",
             {Save::CloseQuestion, Save::SaveAs, Save::SaveBack}},
        };
        const char *wayNames[] = {"close question's Save", "Save As", "save-back"};
        for (const Kind &k : kinds)
            for (Save way : k.ways)
                for (bool otherWindow : {false, true})
                    QTest::addRow("%s, %s, %s", k.name, wayNames[int(way)],
                                  otherWindow ? "another window saved it" : "another program wrote it")
                        << QString::fromLatin1(k.component) << QString::fromLatin1(k.sample) << way << otherWindow;
    }
    void everySaveOverAChangedFileAsks()
    {
        QFETCH(QString, component);
        QFETCH(QString, sample);
        QFETCH(Save, way);
        QFETCH(bool, otherWindow);
        const QString file = copySample(sample);
        QVERIFY(!file.isEmpty());
        QPointer<QWidget> w = openHolding(component, file);
        QVERIFY(w && w->isVisible());
        QVERIFY(!zant::kit::hasUnsavedWork(w));

        QuestionAnswerer overwrite(QMessageBox::No, kOverwrite);
        if (otherWindow) {
            QPointer<QWidget> other = openLoading(component, file);
            QVERIFY(other && other != w);
            editSavably(other);
            if (QTest::currentTestFailed())
                return;
            const QByteArray before = zant::readWhole(file);
            saveOver(other, Save::SaveAs, file);
            QVERIFY(!zant::kit::hasUnsavedWork(other));
            QVERIFY(zant::readWhole(file) != before);
            QVERIFY(other->close());
        } else {
            QFile f(file);
            QVERIFY(f.open(QIODevice::Append));
            f.write("\r\n");
        }
        QCOMPARE(overwrite.asked, QStringList()); // the other writer was not asked
        const QByteArray onDisk = zant::readWhole(file);
        editSavably(w);
        if (QTest::currentTestFailed())
            return;
        m_s.messages.clear();

        QVERIFY(!saveOver(w, way, file));
        QCOMPARE(overwrite.asked.size(), 1);
        QVERIFY(overwrite.asked[0].contains(QFileInfo(file).fileName()));
        QVERIFY(overwrite.asked[0].contains(QStringLiteral("modificat pe disc")));
        QCOMPARE(zant::readWhole(file), onDisk);
        QVERIFY(w && w->isVisible());
        QVERIFY(zant::kit::hasUnsavedWork(w));
        QVERIFY(!m_s.messages.filter(QStringLiteral("nu a fost salvat")).isEmpty());

        // "Da": the save is done.
        overwrite.answer = QMessageBox::Yes;
        const bool closed = saveOver(w, way, file);
        QCOMPARE(overwrite.asked.size(), 2);
        QVERIFY(otherWindow || zant::readWhole(file) != onDisk);
        if (way == Save::SaveAs)
            QVERIFY(!zant::kit::hasUnsavedWork(w));
        else
            QTRY_VERIFY_WITH_TIMEOUT(!w || !w->isVisible(), zant::test::kSlowWaitMs);
        QCOMPARE(closed, way == Save::CloseQuestion);
    }

    // After "Save As", the quiz opened from the textbook brings its window forward; that
    // window's save-back then writes the file it was brought forward for, in Romanian.
    void broughtForwardWindowSavesBackToItsFile_data()
    {
        QTest::addColumn<QString>("component");
        QTest::addColumn<QString>("sample");
        QTest::newRow("true or false") << QStringLiteral("MenuItem18") << QStringLiteral("adevarat_fals.asfx");
        QTest::newRow("multiple choice") << QStringLiteral("MenuItem19") << QStringLiteral("alegere-multipla.arcx");
    }
    void broughtForwardWindowSavesBackToItsFile()
    {
        QFETCH(QString, component);
        QFETCH(QString, sample);
        QPointer<QWidget> w = openLoading(component, copySample(sample));
        QVERIFY(w && w->isVisible());
        editSavably(w);
        if (QTest::currentTestFailed())
            return;
        const QString copy = QDir::current().filePath(QStringLiteral("copie_") + sample);
        QuestionAnswerer overwrite(QMessageBox::No, kOverwrite);
        saveOver(w, Save::SaveAs, copy);
        QVERIFY(QFileInfo::exists(copy));
        QVERIFY(!zant::kit::hasUnsavedWork(w));

        zant::kit::KindRegistry &registry = zant::kit::KindRegistry::instance();
        QWidget *again = registry.openCreator(QLatin1Char('.') + QFileInfo(copy).suffix(), copy, MainForm.data(),
                                              MainForm.data());
        QCOMPARE(again, w.data());
        QCOMPARE(pathBoxOf(w)->text(), copy);

        editSavably(w);
        if (QTest::currentTestFailed())
            return;
        const QByteArray before = zant::readWhole(copy);
        m_s.messages.clear();
        saveOver(w, Save::SaveBack, copy);
        QVERIFY2(!english(m_s.messages), qPrintable(m_s.messages.join(QLatin1Char('\n'))));
        QVERIFY(zant::readWhole(copy) != before);
        QCOMPARE(overwrite.asked, QStringList());
        QTRY_VERIFY_WITH_TIMEOUT(!w || !w->isVisible(), zant::test::kSlowWaitMs);
    }

    // A file deleted since the window loaded it is not "modified": each way of saving
    // writes it again without the question.
    void deletedFileIsWrittenAgainUnasked_data()
    {
        QTest::addColumn<QString>("component");
        QTest::addColumn<QString>("sample");
        QTest::addColumn<Save>("way");
        QTest::newRow("multiple choice, save-back")
            << QStringLiteral("MenuItem19") << QStringLiteral("alegere-multipla.arcx") << Save::SaveBack;
        QTest::newRow("multiple choice, close question's Save")
            << QStringLiteral("MenuItem19") << QStringLiteral("alegere-multipla.arcx") << Save::CloseQuestion;
        QTest::newRow("gallery, close question's Save")
            << QStringLiteral("MenuItem12") << QStringLiteral("galerie.gim") << Save::CloseQuestion;
        QTest::newRow("static crossword, Save As")
            << QStringLiteral("MenuItem29") << QStringLiteral("rebus_static.crws") << Save::SaveAs;
    }
    void deletedFileIsWrittenAgainUnasked()
    {
        QFETCH(QString, component);
        QFETCH(QString, sample);
        QFETCH(Save, way);
        const QString file = copySample(sample);
        QPointer<QWidget> w = openHolding(component, file);
        QVERIFY(w && w->isVisible());
        editSavably(w);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(QFile::remove(file));
        m_s.messages.clear();

        QuestionAnswerer overwrite(QMessageBox::No, kOverwrite);
        saveOver(w, way, file);
        QCOMPARE(overwrite.asked, QStringList());
        QVERIFY(QFileInfo::exists(file));
        QVERIFY(m_s.messages.filter(QStringLiteral("modificat")).isEmpty());
        if (way == Save::SaveAs)
            QVERIFY(!zant::kit::hasUnsavedWork(w));
        else
            QTRY_VERIFY_WITH_TIMEOUT(!w || !w->isVisible(), zant::test::kSlowWaitMs);
    }
};

QTEST_MAIN(tst_HeldFiles)
#include "tst_heldfiles.moc"
