#pragma once
// Tests' MP3 reader (libmpg123): the first frame's header as the decoder read it
// and the decoded samples, with the encoder's delay and padding taken off as the
// file's information frame tells.

#include <QByteArray>
#include <QString>

namespace zant::test {

struct DecodedMp3 {
    QString error;      // empty when the file decoded
    int version = 0;    // 1 for MPEG-1
    int layer = 0;      // 3 for Layer III
    long rate = 0;      // Hz
    int channels = 0;
    int bitrate = 0;    // kbit/s
    bool vbr = true;    // false for a constant bit rate
    qint64 frames = 0;  // samples per channel
    QByteArray pcm;     // interleaved 16-bit samples
    double seconds() const { return rate > 0 ? double(frames) / double(rate) : 0.0; }
};

DecodedMp3 decodeMp3File(const QString &path);

} // namespace zant::test
