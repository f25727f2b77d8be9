#pragma once
// Streaming zlib ends of the packed archive: a level-9 compressor that writes to a
// device and a decompressor that reads from one, each with its own buffers, so no
// member is ever held whole in memory.

#include <QIODevice>

#include <cstdint>
#include <memory>
#include <zlib.h>

namespace zant::detail {

// Compresses everything written to it into `out` (RFC 1950, level 9, 32 KiB
// window, memory level 8, default strategy). Throws IoError when `out` refuses bytes.
class DeflateWriter {
public:
    explicit DeflateWriter(QIODevice &out);
    ~DeflateWriter();
    DeflateWriter(const DeflateWriter &) = delete;
    DeflateWriter &operator=(const DeflateWriter &) = delete;

    void write(const char *data, qint64 size);
    void writeInt32(int32_t value);
    // Ends the stream; nothing may be written afterwards.
    void finish();

private:
    void pump(int flush);

    QIODevice &m_out;
    z_stream m_z{};
    std::unique_ptr<char[]> m_buf;
};

// Decompresses the stream read from `in`. Throws FormatError for damaged data or a
// stream that ends before the bytes asked for, IoError when `in` cannot be read.
class InflateReader {
public:
    explicit InflateReader(QIODevice &in);
    ~InflateReader();
    InflateReader(const InflateReader &) = delete;
    InflateReader &operator=(const InflateReader &) = delete;

    // Fills exactly `size` bytes or throws.
    void read(char *data, qint64 size);
    int32_t readInt32();
    // Reads one byte (into `c` when given) when the stream has one; false at the
    // stream's end, or where the stream is cut or damaged.
    bool readOptionalByte(char *c = nullptr);
    // An upper bound of the decompressed bytes the stream can still deliver,
    // from the compressed bytes left and deflate's largest ratio.
    qint64 remainingBound() const;

private:
    // Inflates into data[0..size); returns the bytes produced, 0 at the stream's end.
    qint64 inflateSome(char *data, qint64 size);
    bool refill();

    QIODevice &m_in;
    z_stream m_z{};
    std::unique_ptr<char[]> m_buf;
    bool m_ended = false;
};

} // namespace zant::detail
