// The speech engine on Qt TextToSpeech: the offline engine is there, rate and voice
// are applied, and a text is spoken to its end where the machine can play sound.

#include "shell/readaloud/speech.h"

#include <QSignalSpy>
#include <QTextToSpeech>
#include <QtTest>

using namespace zant::readaloud;

// Every test builds its own engine with makeQtSpeechEngine and first skips itself when Qt lists no
// speech engine at all, so a machine without the plugin gives a skip and not a failure. Rate and
// voice are checked from two sides: the wrapper's own getters and the QTextToSpeech child found
// inside it. The last test follows the wrapper's state through speaking, pausing and resuming.
class tst_Speech : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void engineIsInstalled();
    void rateAndVoiceApplied();
    void speaksToTheEnd();
};

void tst_Speech::engineIsInstalled()
{
    if (QTextToSpeech::availableEngines().isEmpty())
        QSKIP("no text-to-speech engine is installed (qt6-speech-flite-plugin)");
    QVERIFY(QTextToSpeech::availableEngines().contains(QStringLiteral("flite")));
    auto engine = makeQtSpeechEngine();
    QVERIFY(!engine->voices().isEmpty());
}

void tst_Speech::rateAndVoiceApplied()
{
    if (QTextToSpeech::availableEngines().isEmpty())
        QSKIP("no text-to-speech engine is installed (qt6-speech-flite-plugin)");
    auto engine = makeQtSpeechEngine();
    QTextToSpeech *tts = engine->findChild<QTextToSpeech *>();
    QVERIFY(tts);
    const QString defaultVoice = tts->voice().name();
    engine->setRate(1.5);
    QCOMPARE(engine->rate(), 1.5);
    // The wrapper counts 1.0 as normal speed and Qt counts 0.0, so 1.5 arrives as 0.5 and 0.0 as
    // -1.0.
    QCOMPARE(tts->rate(), 0.5);
    engine->setRate(0.0);
    QCOMPARE(tts->rate(), -1.0);
    const QStringList voices = engine->voices();
    // With a single installed voice, first and last are the same and this step only re-applies the
    // default.
    const QString other = voices.first() == defaultVoice ? voices.last() : voices.first();
    engine->setVoice(other);
    QCOMPARE(engine->voice(), other);
    QCOMPARE(tts->voice().name(), other);
    engine->setVoice(QStringLiteral("Ioana")); // no such voice: the default one speaks
    QCOMPARE(engine->voice(), QStringLiteral("Ioana"));
    QCOMPARE(tts->voice().name(), defaultVoice);
    engine->setVoice(QString());
    QCOMPARE(tts->voice().name(), defaultVoice);
}

void tst_Speech::speaksToTheEnd()
{
    if (QTextToSpeech::availableEngines().isEmpty())
        QSKIP("no text-to-speech engine is installed (qt6-speech-flite-plugin)");
    auto engine = makeQtSpeechEngine();
    // The spy has to be connected before speak, or a change signalled at once would be missed.
    QSignalSpy states(engine.get(), &SpeechEngine::stateChanged);
    engine->setRate(2.0);
    engine->speak(QStringLiteral("One two."));
    QTRY_VERIFY_WITH_TIMEOUT(!states.isEmpty(), 10000);
    if (engine->state() == SpeechEngine::State::Error)
        QSKIP("the speech engine has no audio output on this machine: speaking is not tested here");
    // The first change seen must be Speaking; a later state would mean a step was lost.
    QCOMPARE(states.first().first().value<SpeechEngine::State>(), SpeechEngine::State::Speaking);
    engine->pause();
    QTRY_COMPARE(engine->state(), SpeechEngine::State::Paused);
    engine->resume();
    QTRY_COMPARE_WITH_TIMEOUT(engine->state(), SpeechEngine::State::Ready, 20000);
}

QTEST_MAIN(tst_Speech)
#include "tst_speech.moc"
