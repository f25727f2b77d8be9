#pragma once
// The recording player of the dictation windows: one media player with its audio
// output, positions and durations in milliseconds, volume 0 ... 1.

#include <QObject>
#include <QString>

class QAudioOutput;
class QMediaPlayer;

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
    QMediaPlayer *m_player = nullptr;
    QAudioOutput *m_output = nullptr;
    QString m_file;
};

// "42s": whole seconds of a duration in milliseconds.
QString secondsText(qint64 ms);
// A position in tenths of a second, shortest form ("12.3", "12").
QString tenthsText(qint64 ms);

} // namespace zant::tables
