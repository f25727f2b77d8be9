#include "wav.h"

#include <QtEndian>
#include <cmath>
#include <cstring>

namespace zant::media {

namespace {
void put32(QByteArray &b, int at, quint32 v) { qToLittleEndian<quint32>(v, b.data() + at); }
void put16(QByteArray &b, int at, quint16 v) { qToLittleEndian<quint16>(v, b.data() + at); }
} // namespace

QByteArray wavHeader(quint32 dataBytes, const PcmFormat &f)
{
    QByteArray h(kWavHeaderSize, '\0');
    std::memcpy(h.data(), "RIFF", 4);
    put32(h, 4, 36 + dataBytes);
    std::memcpy(h.data() + 8, "WAVEfmt ", 8);
    put32(h, 16, 16);
    put16(h, 20, 1);
    put16(h, 22, f.channels);
    put32(h, 24, f.sampleRate);
    put32(h, 28, f.bytesPerSecond());
    put16(h, 32, f.blockAlign());
    put16(h, 34, f.bitsPerSample);
    std::memcpy(h.data() + 36, "data", 4);
    put32(h, 40, dataBytes);
    return h;
}

void patchWavLengths(QByteArray &buffer)
{
    if (buffer.size() < kWavHeaderSize)
        return;
    put32(buffer, 4, quint32(buffer.size() - 8));
    put32(buffer, 40, quint32(buffer.size() - kWavHeaderSize));
}

QByteArray toneWav(int ms, int hz, const PcmFormat &f)
{
    const qint64 frames = qint64(f.sampleRate) * std::max(ms, 0) / 1000;
    QByteArray data(int(frames * f.blockAlign()), '\0');
    if (hz > 0 && f.bitsPerSample == 16) {
        char *p = data.data();
        for (qint64 i = 0; i < frames; ++i) {
            const auto v = qint16(8000 * std::sin(2 * M_PI * hz * double(i) / f.sampleRate));
            for (int c = 0; c < f.channels; ++c, p += 2)
                qToLittleEndian<qint16>(v, p);
        }
    }
    return wavHeader(quint32(data.size()), f) + data;
}

} // namespace zant::media
