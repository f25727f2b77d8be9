// The dictation creator tells what its save would write: on the demo sample that is
// the package "Save As" writes, member by member, and each change the package keeps
// (the text, a recording chosen) makes it differ, so that closing the window asks;
// closing after a load or a save asks nothing.
#include "quizzes/tables/dictation/dictationcreator.h"

#include "shared/richedit/richeditor.h"
#include "tests/support/savedform.h"

#include <QFile>
#include <QTest>

void zantRegisterDictation(zant::kit::KindRegistry &r);

using namespace zant;

class tst_DictationSavedForm : public QObject {
    Q_OBJECT
    using Change = std::function<void(TFDictelCreator *)>;

    test::SampleFixture<TFDictelCreator> f{zantRegisterDictation, QStringLiteral("dictare.zdtl"), "Button6",
                                           [](TFDictelCreator *c) { return !c->fmp3_1.isEmpty() && !c->fmp3_2.isEmpty(); },
                                           packageForm};

    // The package's members, its text without what only the view holds.
    static test::SavedForm packageForm(const QString &package)
    {
        test::SavedForm form = test::packageForm(package);
        for (auto it = form.begin(); it != form.end(); ++it)
            if (it.key().endsWith(QLatin1String(".rte")))
                it.value() = kit::documentFormBytes(it.value());
        return form;
    }

    // Another recording chosen with button: the first one's sound under another name.
    void chooseRecording(TFDictelCreator *c, const char *button, QString TFDictelCreator::*recording)
    {
        const QString other = f.ws->path(QStringLiteral("alta.mp3"));
        QVERIFY(QFile::copy(c->fmp3_1, other));
        f.ws->dialogAnswers.push_back(other);
        test::clickButton(c, button);
        QCOMPARE(c->*recording, other);
    }

    const std::pair<const char *, Change> kChanges[3] = {
        {"text", [](TFDictelCreator *c) { test::typeAtEnd(c->red1, QStringLiteral(" Ion")); }},
        {"first recording",
         [this](TFDictelCreator *c) { chooseRecording(c, "Button8", &TFDictelCreator::fmp3_1); }},
        {"second recording",
         [this](TFDictelCreator *c) { chooseRecording(c, "Button10", &TFDictelCreator::fmp3_2); }},
    };

private Q_SLOTS:
    void init() { f.start(); }
    void cleanup() { f.stop(); }
    void formIsWhatTheSaveWrites() { f.checkSaveWritesForm(); }
    void closingAfterLoadOrSaveAsksNothing() { f.checkNothingAskedAfterLoadOrSave(kChanges[0].second); }
    void changeAsksAtClose_data() { test::addChangeRows(kChanges); }
    void changeAsksAtClose() { f.checkChangeRow(kChanges); }
    void movingAboutAsksNothing() { f.checkMovingAboutAsksNothing([](TFDictelCreator *w) { return w->red1; }); }
};

QTEST_MAIN(tst_DictationSavedForm)
#include "tst_dictationsavedform.moc"
