#pragma once
// Playing one media file: the operations and events the player windows rely on,
// behind an interface so that window tests can drive a fake (fakes.h). The real
// one wraps QMediaPlayer with an audio output.

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

namespace zant::media {

// What went wrong with a media file, in the four kinds a player tells apart.
enum class MediaError { Aborted, Network, Decode, SourceNotSupported };

} // namespace zant::media
Q_DECLARE_METATYPE(zant::media::MediaError)
namespace zant::media {

class Playback : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Loads the file at a local path (empty: no media). Loading is asynchronous:
    // durationChanged tells when the media is known; errorOccurred when it fails.
    virtual void setSource(const QString &path) = 0;
    virtual QString source() const = 0;
    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void stop() = 0;
    virtual bool isPlaying() const = 0;
    // Times in milliseconds; duration 0 while unknown.
    virtual qint64 position() const = 0;
    virtual qint64 duration() const = 0;
    virtual void setPosition(qint64 ms) = 0;
    virtual double rate() const = 0;
    virtual void setRate(double rate) = 0;
    // Volume 0.0 .. 1.0.
    virtual float volume() const = 0;
    virtual void setVolume(float volume) = 0;
    virtual bool isMuted() const = 0;
    virtual void setMuted(bool muted) = 0;
    // Start again from the beginning at the end of the media.
    virtual void setLooping(bool loop) = 0;
    // The video picture goes to this QVideoWidget / QVideoSink (nullptr: none).
    virtual void setVideoOutput(QObject *output) = 0;

    // Moves the position by deltaMs within the media (see steppedPosition).
    void stepBy(qint64 deltaMs);

Q_SIGNALS:
    void playingChanged(bool playing);
    void durationChanged(qint64 ms);
    void positionChanged(qint64 ms);
    void errorOccurred(zant::media::MediaError kind, const QString &text);
};

// A new playback: the real one, or what the installed maker returns.
std::unique_ptr<Playback> makePlayback();
// Tests replace the maker; an empty function restores the real playback.
void setPlaybackMaker(std::function<std::unique_ptr<Playback>()> maker);

} // namespace zant::media
