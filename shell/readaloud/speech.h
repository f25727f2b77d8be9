#pragma once
// The speech synthesis the read-aloud window drives: a rate (0.0 .. 2.0, 1.0 the
// normal speed), a voice by name (empty: the engine's default), the installed
// voices, and speak / pause / resume / cancel, none of which waits for the speech.

#include <QObject>
#include <QStringList>
#include <memory>

namespace zant::readaloud {

class SpeechEngine : public QObject {
    Q_OBJECT
public:
    enum class State { Ready, Speaking, Paused, Error };
    Q_ENUM(State)
    using QObject::QObject;

    virtual QStringList voices() const = 0;
    virtual double rate() const = 0;
    virtual void setRate(double rate) = 0;
    // The voice handed over last (empty: the default voice).
    virtual QString voice() const = 0;
    // A name that names no installed voice keeps the engine's default voice.
    virtual void setVoice(const QString &name) = 0;
    virtual void speak(const QString &text) = 0;
    virtual void pause() = 0;
    virtual void resume() = 0;
    virtual void cancel() = 0;
    virtual State state() const = 0;

Q_SIGNALS:
    void stateChanged(zant::readaloud::SpeechEngine::State state);
};

// Qt TextToSpeech's rate (-1 .. 1, 0 normal) for the window's rate (0 .. 2, 1 normal).
double engineRate(double rate);

// The engine on Qt TextToSpeech (its default plugin).
std::unique_ptr<SpeechEngine> makeQtSpeechEngine();

} // namespace zant::readaloud
