#include "playback.h"

#include "mediatime.h"

#include <QAudioOutput>
#include <QMediaPlayer>

namespace zant::media {

void Playback::stepBy(qint64 deltaMs)
{
    setPosition(steppedPosition(position(), deltaMs, duration()));
}

namespace {

MediaError errorKind(QMediaPlayer::Error e)
{
    switch (e) {
    case QMediaPlayer::NetworkError: return MediaError::Network;
    case QMediaPlayer::FormatError: return MediaError::Decode;
    case QMediaPlayer::AccessDeniedError: return MediaError::Aborted;
    default: return MediaError::SourceNotSupported;
    }
}

// Playback on QMediaPlayer and the default audio output.
class QtPlayback final : public Playback {
public:
    QtPlayback()
    {
        m_player.setAudioOutput(&m_output);
        connect(&m_player, &QMediaPlayer::playbackStateChanged, this,
                [this](QMediaPlayer::PlaybackState s) {
                    Q_EMIT playingChanged(s == QMediaPlayer::PlayingState);
                });
        connect(&m_player, &QMediaPlayer::durationChanged, this, &Playback::durationChanged);
        connect(&m_player, &QMediaPlayer::positionChanged, this, &Playback::positionChanged);
        connect(&m_player, &QMediaPlayer::errorOccurred, this,
                [this](QMediaPlayer::Error e, const QString &text) {
                    if (e == QMediaPlayer::NoError)
                        return;
                    // A media that failed plays nothing; the engine may still say it plays.
                    m_player.stop();
                    Q_EMIT errorOccurred(errorKind(e), text);
                });
    }

    void setSource(const QString &path) override
    {
        m_source = path;
        m_player.setSource(urlFromAddress(path));
    }
    QString source() const override { return m_source; }
    void play() override { m_player.play(); }
    void pause() override { m_player.pause(); }
    void stop() override { m_player.stop(); }
    bool isPlaying() const override
    {
        return m_player.playbackState() == QMediaPlayer::PlayingState;
    }
    qint64 position() const override { return m_player.position(); }
    qint64 duration() const override { return m_player.duration(); }
    void setPosition(qint64 ms) override { m_player.setPosition(ms); }
    double rate() const override { return m_player.playbackRate(); }
    void setRate(double r) override { m_player.setPlaybackRate(r); }
    float volume() const override { return m_output.volume(); }
    void setVolume(float v) override { m_output.setVolume(v); }
    bool isMuted() const override { return m_output.isMuted(); }
    void setMuted(bool m) override { m_output.setMuted(m); }
    void setLooping(bool loop) override
    {
        m_player.setLoops(loop ? QMediaPlayer::Infinite : QMediaPlayer::Once);
    }
    void setVideoOutput(QObject *output) override { m_player.setVideoOutput(output); }

private:
    QMediaPlayer m_player;
    QAudioOutput m_output;
    QString m_source;
};

std::function<std::unique_ptr<Playback>()> &maker()
{
    static std::function<std::unique_ptr<Playback>()> m;
    return m;
}

} // namespace

std::unique_ptr<Playback> makePlayback()
{
    if (maker())
        return maker()();
    return std::make_unique<QtPlayback>();
}

void setPlaybackMaker(std::function<std::unique_ptr<Playback>()> m)
{
    maker() = std::move(m);
}

} // namespace zant::media
