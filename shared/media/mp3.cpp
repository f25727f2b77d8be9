#include "mp3.h"

#include "shared/core/errors.h"

#include <lame/lame.h>

#include <algorithm>
#include <memory>

namespace zant::media {

namespace {
struct LameClose {
    void operator()(lame_global_flags *g) const { lame_close(g); }
};
using Lame = std::unique_ptr<lame_global_flags, LameClose>;

[[noreturn]] void encoderFailed(int code)
{
    throw IoError(QStringLiteral("The MP3 encoder failed (LAME error %1).").arg(code));
}
} // namespace

QByteArray encodeMp3(const QByteArray &samples, const PcmFormat &format, int kbps)
{
    if (format.bitsPerSample != 16 || (format.channels != 1 && format.channels != 2))
        throw FormatError(QStringLiteral("MP3 needs 16-bit samples in 1 or 2 channels (got %1 bits, %2 channels).")
                              .arg(format.bitsPerSample)
                              .arg(format.channels));
    Lame lame(lame_init());
    if (!lame)
        encoderFailed(-1);
    lame_set_in_samplerate(lame.get(), int(format.sampleRate));
    lame_set_num_channels(lame.get(), format.channels);
    lame_set_mode(lame.get(), format.channels == 1 ? MONO : JOINT_STEREO);
    lame_set_brate(lame.get(), kbps);
    lame_set_VBR(lame.get(), vbr_off);
    lame_set_bWriteVbrTag(lame.get(), 1); // the information frame with the exact length
    lame_set_quality(lame.get(), 5);
    if (const int rc = lame_init_params(lame.get()); rc < 0)
        encoderFailed(rc);

    const int frames = int(samples.size() / format.blockAlign());
    // LAME's own bound for the output of one call: 1.25 x samples + 7200 bytes.
    QByteArray out(int(1.25 * frames) + 7200, Qt::Uninitialized);
    auto *pcm = reinterpret_cast<short *>(const_cast<char *>(samples.constData()));
    auto *buffer = reinterpret_cast<unsigned char *>(out.data());
    int written = format.channels == 2
                      ? lame_encode_buffer_interleaved(lame.get(), pcm, frames, buffer, int(out.size()))
                      : lame_encode_buffer(lame.get(), pcm, pcm, frames, buffer, int(out.size()));
    if (written < 0)
        encoderFailed(written);
    QByteArray mp3 = out.left(written);
    out.resize(7200);
    written = lame_encode_flush(lame.get(), reinterpret_cast<unsigned char *>(out.data()), int(out.size()));
    if (written < 0)
        encoderFailed(written);
    mp3.append(out.constData(), written);

    // The information frame stands first, as a placeholder until now.
    unsigned char tag[2880];
    const size_t tagSize = lame_get_lametag_frame(lame.get(), tag, sizeof tag);
    if (tagSize > 0 && tagSize <= size_t(mp3.size()))
        std::copy(tag, tag + tagSize, mp3.begin());
    return mp3;
}

} // namespace zant::media
