#pragma once
// MP3 from 16-bit PCM, by LAME: MPEG-1 Layer III at a constant bit rate, with an
// information frame first that tells decoders the exact length of the sound.

#include "wav.h"

#include <QByteArray>

namespace zant::media {

inline constexpr int kMp3BitRateKbps = 128;

// The MP3 of interleaved little-endian 16-bit samples in format. Throws FormatError
// for a format LAME cannot encode (not 16-bit, not 1 or 2 channels), IoError when
// the encoder fails.
QByteArray encodeMp3(const QByteArray &samples, const PcmFormat &format = {}, int kbps = kMp3BitRateKbps);

} // namespace zant::media
