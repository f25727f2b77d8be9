#pragma once
// Capture devices and a speech engine under the test's control.

#include "shell/readaloud/speech.h"
#include "shell/readaloud/wavecapture.h"

#include <QStringList>

namespace zant::readaloud::test {

// Devices by name; each start hands out a new handle and keeps the sink, so the
// test delivers blocks with feed().
class FakeCapture final : public CaptureDevices {
public:
    QStringList names;
    QList<int> refuseInit;   // device indexes whose init fails
    bool refuseStart = false;
    int current = -2;        // -2: none
    quint32 running = 0;     // the handle delivering now
    QList<int> initCalls;
    QList<quint32> stopped;

    QStringList deviceNames() override { return names; }
    bool init(int index) override
    {
        release();
        initCalls << index;
        if (refuseInit.contains(index) || (index >= 0 && index >= names.size()) || names.isEmpty())
            return false;
        current = index;
        return true;
    }
    void release() override
    {
        running = 0;
        m_sink = nullptr;
        current = -2;
    }
    quint32 start(Sink sink) override
    {
        if (refuseStart || current == -2)
            return 0;
        m_sink = std::move(sink);
        running = ++m_last;
        return running;
    }
    bool isActive(quint32 handle) override { return handle != 0 && handle == running; }
    void stop(quint32 handle) override
    {
        stopped << handle;
        if (handle == running) {
            running = 0;
            m_sink = nullptr;
        }
    }
    // A block of samples from the running recording.
    void feed(const QByteArray &bytes)
    {
        if (m_sink)
            m_sink(bytes.constData(), bytes.size());
    }
    // The device went away: the recording ends by itself.
    void lose() { running = 0; m_sink = nullptr; }

private:
    Sink m_sink;
    quint32 m_last = 1;
};

class FakeSpeech final : public SpeechEngine {
public:
    QStringList installed{QStringLiteral("slt"), QStringLiteral("awb")};
    QStringList spoken;
    QStringList calls;
    double m_rate = 1.0;
    QString m_voice;
    State m_state = State::Ready;

    QStringList voices() const override { return installed; }
    double rate() const override { return m_rate; }
    void setRate(double r) override { m_rate = r; calls << QStringLiteral("rate %1").arg(r); }
    QString voice() const override { return m_voice; }
    void setVoice(const QString &name) override { m_voice = name; calls << "voice " + name; }
    void speak(const QString &text) override { spoken << text; calls << "speak"; set(State::Speaking); }
    void pause() override { calls << "pause"; set(State::Paused); }
    void resume() override { calls << "resume"; set(State::Speaking); }
    void cancel() override { calls << "cancel"; set(State::Ready); }
    State state() const override { return m_state; }

private:
    void set(State s)
    {
        m_state = s;
        Q_EMIT stateChanged(s);
    }
};

} // namespace zant::readaloud::test
