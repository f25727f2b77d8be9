/*
 * Drives Qt TextToSpeech behind the SpeechEngine interface. Rates and states are translated
 * between the two scales, and state changes are passed on as signals. The engine's first voice is
 * remembered at construction, so that setVoice can return to it.
 */
#include "speech.h"

#include <QTextToSpeech>
#include <QVoice>
#include <algorithm>

namespace zant::readaloud {

double engineRate(double rate)
{
    // A rate of 1.5 gives 0.5; 3.0 would give 2.0 and is cut to 1.0.
    return std::clamp(rate - 1.0, -1.0, 1.0);
}

namespace {

SpeechEngine::State stateOf(QTextToSpeech::State s)
{
    switch (s) {
    case QTextToSpeech::Speaking: return SpeechEngine::State::Speaking;
    case QTextToSpeech::Paused: return SpeechEngine::State::Paused;
    case QTextToSpeech::Error: return SpeechEngine::State::Error;
    // Every state not named above counts as Ready.
    default: return SpeechEngine::State::Ready;
    }
}

class QtSpeechEngine final : public SpeechEngine {
public:
    QtSpeechEngine()
    {
        m_default = m_tts.voice();
        connect(&m_tts, &QTextToSpeech::stateChanged, this,
                [this](QTextToSpeech::State s) { Q_EMIT stateChanged(stateOf(s)); });
    }

    QStringList voices() const override
    {
        QStringList names;
        for (const QVoice &v : m_tts.availableVoices())
            names << v.name();
        return names;
    }
    double rate() const override { return m_rate; }
    void setRate(double r) override
    {
        // Kept as given, so rate() returns it uncut.
        m_rate = r;
        m_tts.setRate(engineRate(r));
    }
    QString voice() const override { return m_voice; }
    void setVoice(const QString &name) override
    {
        m_voice = name;
        // An empty or unknown name leaves this default in place.
        QVoice chosen = m_default;
        for (const QVoice &v : m_tts.availableVoices())
            if (!name.isEmpty() && v.name() == name)
                chosen = v;
        // The engine is touched only when the voice really changes.
        if (!(m_tts.voice() == chosen))
            m_tts.setVoice(chosen);
    }
    void speak(const QString &text) override { m_tts.say(text); }
    void pause() override { m_tts.pause(); }
    void resume() override { m_tts.resume(); }
    void cancel() override { m_tts.stop(); }
    State state() const override { return stateOf(m_tts.state()); }

private:
    QTextToSpeech m_tts{this};
    QVoice m_default;
    QString m_voice;
    double m_rate = 1.0;
};

} // namespace

std::unique_ptr<SpeechEngine> makeQtSpeechEngine()
{
    return std::make_unique<QtSpeechEngine>();
}

} // namespace zant::readaloud
