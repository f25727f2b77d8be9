#include "quizzes/tables/dictation/mediatrack.h"

#include "shared/core/numtext.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QUrl>

#include <cmath>

namespace zant::tables {

MediaTrack::MediaTrack(QObject *parent) : QObject(parent) {}

MediaTrack::~MediaTrack() = default;

void MediaTrack::release()
{
    if (m_player) {
        m_player->stop();
        m_player->deleteLater();
        m_player = nullptr;
    }
    if (m_output) {
        m_output->deleteLater();
        m_output = nullptr;
    }
    m_file.clear();
}

void MediaTrack::open(const QString &file)
{
    const float vol = m_output ? m_output->volume() : 1.0f;
    release();
    m_player = new QMediaPlayer(this);
    m_output = new QAudioOutput(this);
    m_output->setVolume(vol);
    m_player->setAudioOutput(m_output);
    connect(m_player, &QMediaPlayer::durationChanged, this, &MediaTrack::durationChanged);
    m_file = file;
    m_player->setSource(QUrl::fromLocalFile(file));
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
    return m_player && m_player->playbackState() == QMediaPlayer::PlayingState;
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
    return m_output ? m_output->volume() : 1.0f;
}

void MediaTrack::setVolume(float v)
{
    if (m_output)
        m_output->setVolume(v);
}

QString secondsText(qint64 ms)
{
    return QString::number(ms / 1000) + QStringLiteral("s");
}

QString tenthsText(qint64 ms)
{
    return FloatToStr(double(Round(double(ms) / 1000.0 * 10)) / 10);
}

} // namespace zant::tables
