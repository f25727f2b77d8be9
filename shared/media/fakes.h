#pragma once
// Stand-ins for the recorder and the playback, for tests of the windows that use
// them: no sound device, no decoding, every event under the test's control.

#include "audiorecorder.h"
#include "playback.h"

#include <QByteArray>

namespace zant::media {

// A recorder that "records" by writing bytes into the file when stopped.
class FakeAudioRecorder final : public AudioRecorder {
    Q_OBJECT
public:
    bool deviceAvailable = true;  // false: start() fails with kNoInputDevice
    QByteArray content;           // written on stop (default: half a second of tone)
    qint64 recordedMs = 500;      // durationMs() once stopped
    QString file;                 // target of the last start()
    int starts = 0, stops = 0;

    bool start(const QString &file) override;
    void stop() override;
    bool isRecording() const override { return m_running; }
    qint64 durationMs() const override { return m_running ? 0 : recordedMs; }

private:
    bool m_running = false;
};

// A playback whose media, clock and errors the test sets.
class FakePlayback final : public Playback {
    Q_OBJECT
public:
    void setSource(const QString &path) override;
    QString source() const override { return m_source; }
    void play() override;
    void pause() override;
    void stop() override;
    bool isPlaying() const override { return m_playing; }
    qint64 position() const override { return m_position; }
    qint64 duration() const override { return m_duration; }
    void setPosition(qint64 ms) override;
    double rate() const override { return m_rate; }
    void setRate(double r) override { m_rate = r; }
    float volume() const override { return m_volume; }
    void setVolume(float v) override { m_volume = v; }
    bool isMuted() const override { return m_muted; }
    void setMuted(bool m) override { m_muted = m; }
    void setLooping(bool loop) override { m_loop = loop; }
    bool isLooping() const { return m_loop; }
    void setVideoOutput(QObject *o) override { m_video = o; }
    QObject *videoOutput() const { return m_video; }

    // The test's side: the media became known with this duration; the clock moved;
    // the media failed.
    void loaded(qint64 durationMs);
    void tick(qint64 positionMs);
    void fail(MediaError kind, const QString &text = {});

private:
    QString m_source;
    bool m_playing = false, m_muted = false, m_loop = false;
    qint64 m_position = 0, m_duration = 0;
    double m_rate = 1.0;
    float m_volume = 1.0f;
    QObject *m_video = nullptr;
};

} // namespace zant::media
