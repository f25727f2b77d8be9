#include "fakes.h"

#include "wav.h"

#include "shared/core/errors.h"
#include "shared/core/textfile.h"


namespace zant::media {

bool FakeAudioRecorder::start(const QString &target)
{
    setErrorString({});
    if (m_running) {
        setErrorString(QStringLiteral("A recording is already running"));
        return false;
    }
    if (!deviceAvailable) {
        setErrorString(QString::fromLatin1(kNoInputDevice));
        return false;
    }
    file = target;
    ++starts;
    m_running = true;
    return true;
}

void FakeAudioRecorder::stop()
{
    if (!m_running)
        return;
    m_running = false;
    ++stops;
    try {
        saveWhole(file, content.isNull() ? toneWav(int(recordedMs)) : content);
    } catch (const IoError &e) {
        setErrorString(e.message());
        Q_EMIT failed(errorString());
        return;
    }
    Q_EMIT finished(file);
}

void FakePlayback::setSource(const QString &path)
{
    m_source = path;
    m_position = 0;
    m_duration = 0;
}

void FakePlayback::play()
{
    if (m_playing || m_source.isEmpty())
        return;
    m_playing = true;
    Q_EMIT playingChanged(true);
}

void FakePlayback::pause()
{
    if (!m_playing)
        return;
    m_playing = false;
    Q_EMIT playingChanged(false);
}

void FakePlayback::stop()
{
    const bool was = m_playing;
    m_playing = false;
    m_position = 0;
    if (was)
        Q_EMIT playingChanged(false);
}

void FakePlayback::setPosition(qint64 ms)
{
    m_position = ms;
    Q_EMIT positionChanged(ms);
}

void FakePlayback::loaded(qint64 durationMs)
{
    m_duration = durationMs;
    Q_EMIT durationChanged(durationMs);
}

void FakePlayback::tick(qint64 positionMs)
{
    m_position = positionMs;
    Q_EMIT positionChanged(positionMs);
}

void FakePlayback::fail(MediaError kind, const QString &text)
{
    Q_EMIT errorOccurred(kind, text);
}

} // namespace zant::media
