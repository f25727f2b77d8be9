#include "mp3decode.h"

#include <QFile>

#include <mpg123.h>

namespace zant::test {

DecodedMp3 decodeMp3File(const QString &path)
{
    DecodedMp3 out;
    int err = MPG123_OK;
    mpg123_handle *h = mpg123_new(nullptr, &err);
    if (!h) {
        out.error = QStringLiteral("mpg123_new failed");
        return out;
    }
    mpg123_param(h, MPG123_ADD_FLAGS, MPG123_GAPLESS | MPG123_QUIET, 0);
    mpg123_format_none(h);
    for (long rate : {8000L, 11025L, 12000L, 16000L, 22050L, 24000L, 32000L, 44100L, 48000L})
        mpg123_format(h, rate, MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
    if (mpg123_open(h, QFile::encodeName(path).constData()) != MPG123_OK) {
        out.error = QString::fromUtf8(mpg123_strerror(h));
        mpg123_delete(h);
        return out;
    }
    int encoding = 0;
    int channels = 0;
    long rate = 0;
    unsigned char buffer[16384];
    for (;;) {
        size_t done = 0;
        const int rc = mpg123_read(h, buffer, sizeof buffer, &done);
        out.pcm.append(reinterpret_cast<const char *>(buffer), qsizetype(done));
        if (rc == MPG123_NEW_FORMAT) {
            mpg123_getformat(h, &rate, &channels, &encoding);
            continue;
        }
        if (rc == MPG123_DONE)
            break;
        if (rc != MPG123_OK) {
            out.error = QString::fromUtf8(mpg123_strerror(h));
            break;
        }
    }
    mpg123_frameinfo info{};
    if (out.error.isEmpty() && mpg123_info(h, &info) == MPG123_OK) {
        out.version = info.version == MPG123_1_0 ? 1 : info.version == MPG123_2_0 ? 2 : 25;
        out.layer = info.layer;
        out.rate = info.rate;
        out.channels = info.mode == MPG123_M_MONO ? 1 : 2;
        out.bitrate = info.bitrate;
        out.vbr = info.vbr != MPG123_CBR;
    }
    if (channels > 0)
        out.frames = out.pcm.size() / (2 * channels);
    mpg123_close(h);
    mpg123_delete(h);
    return out;
}

} // namespace zant::test
