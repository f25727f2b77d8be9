#pragma once
// The 44-byte RIFF WAVE header of PCM sound, and short WAV files made in memory
// (silence or a tone) for tests and samples.

#include <QByteArray>

namespace zant::media {

struct PcmFormat {
    quint32 sampleRate = 44100;
    quint16 channels = 2;
    quint16 bitsPerSample = 16;
    quint16 blockAlign() const { return quint16(channels * (bitsPerSample / 8)); }
    quint32 bytesPerSecond() const { return sampleRate * blockAlign(); }
};

inline constexpr int kWavHeaderSize = 44;

// The header for dataBytes bytes of samples: "RIFF", 36 + dataBytes, "WAVEfmt ",
// 16, 1 (PCM), the format's fields, "data", dataBytes; little-endian.
QByteArray wavHeader(quint32 dataBytes, const PcmFormat &format = {});

// Sets the two length fields of a buffer that begins with a header to its size:
// size - 8 at offset 4, size - 44 at offset 40. Shorter buffers are left alone.
void patchWavLengths(QByteArray &buffer);

// A complete WAV file of ms milliseconds: a sine tone of hz (0: silence).
QByteArray toneWav(int ms, int hz = 440, const PcmFormat &format = {});

} // namespace zant::media
