/*
 * Wraps one playback object that open() builds afresh for every recording, while the volume is
 * kept here so that it outlives each player. Without a player the controls do nothing and the
 * queries give zero or false. Two free functions turn milliseconds into label text.
 */
#include "quizzes/tables/dictation/mediatrack.h"

#include "shared/core/numtext.h"


#include <cmath>

namespace zant::tables {

MediaTrack::MediaTrack(QObject *parent) : QObject(parent) {}

MediaTrack::~MediaTrack() = default;

void MediaTrack::release()
{
    if (m_player) {
        m_player->stop();
        // Deletion waits for the event loop, so a release reached from one of the player's own
        // signals does not destroy it in mid-call.
        m_player.release()->deleteLater();
    }
    m_file.clear();
}

void MediaTrack::open(const QString &file)
{
    release();
    m_player = media::makePlayback();
    m_player->setVolume(m_volume);
    // Connected before setSource, so a duration reported at once is not missed.
    connect(m_player.get(), &media::Playback::durationChanged, this, &MediaTrack::durationChanged);
    m_file = file;
    m_player->setSource(file);
}

bool MediaTrack::hasMedia() const
{
    return m_player && !m_player->source().isEmpty();
}

void MediaTrack::play()
{
    if (m_player)
        m_player->play();
}

void MediaTrack::stop()
{
    if (m_player)
        m_player->stop();
}

bool MediaTrack::playing() const
{
    return m_player && m_player->isPlaying();
}

qint64 MediaTrack::position() const
{
    return m_player ? m_player->position() : 0;
}

void MediaTrack::setPosition(qint64 ms)
{
    if (m_player)
        m_player->setPosition(std::max<qint64>(0, ms));
}

qint64 MediaTrack::duration() const
{
    return m_player ? m_player->duration() : 0;
}

float MediaTrack::volume() const
{
    return m_volume;
}

void MediaTrack::setVolume(float v)
{
    m_volume = v;
    if (m_player)
        m_player->setVolume(v);
}

QString secondsText(qint64 ms)
{
    // Integer division drops the rest: 42999 ms gives "42s".
    return QString::number(ms / 1000) + QStringLiteral("s");
}

QString tenthsText(qint64 ms)
{
    // 12340 ms becomes 123.4 tenths, is rounded to 123 and shown as 12.3.
    return FloatToStr(double(Round(double(ms) / 1000.0 * 10)) / 10);
}

} // namespace zant::tables
