#pragma once
// The recording player of the dictation windows: one shared playback, replaced by a
// new one on every open, positions and durations in milliseconds, volume 0 ... 1.

#include "shared/media/playback.h"

#include <QObject>
#include <QString>

#include <memory>

namespace zant::tables {

class MediaTrack : public QObject {
    Q_OBJECT
public:
    explicit MediaTrack(QObject *parent = nullptr);
    ~MediaTrack() override;

    // Replaces the player by a new one on the file (the old one is released).
    void open(const QString &file);
    void release();
    QString file() const { return m_file; }
    bool hasMedia() const;
    void play();
    void stop();
    bool playing() const;
    qint64 position() const;
    void setPosition(qint64 ms);
    qint64 duration() const;
    float volume() const;
    void setVolume(float v);

Q_SIGNALS:
    void durationChanged(qint64 ms);

private:
    std::unique_ptr<media::Playback> m_player;
    float m_volume = 1.0f;
    QString m_file;
};

// "42s": whole seconds of a duration in milliseconds.
QString secondsText(qint64 ms);
// A position in tenths of a second, shortest form ("12.3", "12").
QString tenthsText(qint64 ms);

} // namespace zant::tables
