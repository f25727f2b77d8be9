/*
 * Records into a WAV buffer in memory and completes it as a playable file. start() writes a header
 * with length 0, append() adds the blocks of the device behind it, and stop() patches the lengths
 * and checks the result. A device change keeps the same buffer, and tick() finishes a recording
 * that ended by itself.
 */
#include "wavecapture.h"

#include "shared/media/wav.h"

#include <QMutexLocker>
#include <QtEndian>

namespace zant::readaloud {

using zant::media::kWavHeaderSize;

WaveRecording::Start WaveRecording::start(bool deviceSelected)
{
    if (!deviceSelected)
        return Start::NoDevice;
    {
        QMutexLocker lock(&m_mutex);
        if (!m_wave.isEmpty()) {
            m_chan = 0; // the stream on the old buffer is released before it is emptied
            m_wave.clear();
        }
        m_wave.append(zant::media::wavHeader(0));
    }
    // Called with the mutex free: append() locks it, and QMutex is not recursive, so a block
    // delivered during this call would deadlock.
    m_rchan = m_devices.start([this](const char *d, qint64 n) { append(d, n); });
    if (m_rchan == 0) {
        QMutexLocker lock(&m_mutex);
        m_wave.clear();
        return Start::Failed;
    }
    return Start::Started;
}

bool WaveRecording::stop()
{
    // The device stops first, since a block appended after the patching would not be counted in
    // the header.
    m_devices.stop(m_rchan);
    m_rchan = 0;
    QMutexLocker lock(&m_mutex);
    zant::media::patchWavLengths(m_wave);
    m_chan = isPlayableWav(m_wave) ? 1 : 0;
    return m_chan != 0;
}

bool WaveRecording::isActive() const
{
    return m_rchan > kMarker && m_devices.isActive(m_rchan);
}

WaveRecording::DeviceChange WaveRecording::changeDevice(int index)
{
    // If init() or the restart fails the marker stays, and tick() skips it.
    if (m_rchan != 0)
        m_rchan = kMarker;
    if (!m_devices.init(index))
        return DeviceChange::InitFailed;
    if (m_rchan == 0)
        return DeviceChange::Switched;
    const quint32 next = m_devices.start([this](const char *d, qint64 n) { append(d, n); });
    if (next == 0)
        return DeviceChange::RestartFailed;
    m_rchan = next;
    return DeviceChange::Restarted;
}

std::optional<bool> WaveRecording::tick()
{
    if (m_rchan == 0 || m_rchan == kMarker || m_devices.isActive(m_rchan))
        return std::nullopt;
    return stop();
}

QByteArray WaveRecording::bytes() const
{
    QMutexLocker lock(&m_mutex);
    return m_wave;
}

void WaveRecording::append(const char *data, qint64 length)
{
    QMutexLocker lock(&m_mutex);
    m_wave.append(data, length);
}

bool isPlayableWav(const QByteArray &b)
{
    if (b.size() < kWavHeaderSize || !b.startsWith("RIFF") || b.mid(8, 8) != "WAVEfmt ")
        return false;
    const char *p = b.constData();
    const auto fmtLen = qFromLittleEndian<quint32>(p + 16);
    const auto format = qFromLittleEndian<quint16>(p + 20);
    const auto channels = qFromLittleEndian<quint16>(p + 22);
    const auto align = qFromLittleEndian<quint16>(p + 32);
    if (fmtLen != 16 || format != 1 || channels == 0 || align == 0 || b.mid(36, 4) != "data")
        return false;
    const auto dataLen = qFromLittleEndian<quint32>(p + 40);
    // Bytes after the data are accepted: of 52 bytes, at most 52 - 44 = 8 may be declared.
    return qint64(dataLen) <= qint64(b.size()) - kWavHeaderSize;
}

} // namespace zant::readaloud
