/*
 * Builds a complete film in memory, from the drawn pictures up to the outer RIFF wrapper. The
 * frames are encoded first, because the headers that go in front of them state the size of the
 * largest one. Each part is then wrapped by two small helpers that add its name and length, and
 * the index is built alongside the frame data so that its offsets match. Nothing touches the disk;
 * the caller gets the bytes and saves them.
 */
#pragma once
// A short film for the player tests: an AVI file of JPEG frames (coloured frames
// with their number), written in memory.

#include <QByteArray>
#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QtEndian>

namespace zant::test {

// fps must not be 0, since the frame time is 1000000 / fps: 10 gives 100000 microseconds.
inline QByteArray mjpegAvi(int frames, int fps, int width = 160, int height = 120)
{
    auto u32 = [](quint32 v) { QByteArray b(4, '\0'); qToLittleEndian(v, b.data()); return b; };
    auto u16 = [](quint16 v) { QByteArray b(2, '\0'); qToLittleEndian(v, b.data()); return b; };
    auto chunk = [&](const char *id, const QByteArray &data) {
        QByteArray c = QByteArray(id, 4) + u32(quint32(data.size())) + data;
        // An odd-sized chunk gets a zero byte that its length field does not count, so the next
        // chunk starts at an even offset.
        if (data.size() % 2)
            c.append('\0');
        return c;
    };
    auto list = [&](const char *type, const QByteArray &data) {
        return chunk("LIST", QByteArray(type, 4) + data);
    };

    QList<QByteArray> jpegs;
    quint32 largest = 0;
    for (int i = 0; i < frames; ++i) {
        QImage img(width, height, QImage::Format_RGB32);
        img.fill(QColor::fromHsv((i * 37) % 360, 200, 220));
        QPainter p(&img);
        p.drawText(img.rect(), Qt::AlignCenter, QString::number(i));
        p.end();
        QByteArray jpg;
        QBuffer buf(&jpg);
        buf.open(QIODevice::WriteOnly);
        img.save(&buf, "JPEG", 80);
        largest = std::max<quint32>(largest, quint32(jpg.size()));
        jpegs << jpg;
    }

    QByteArray avih = u32(1000000 / fps) + u32(largest * fps) + u32(0) + u32(0x10) + u32(frames)
        + u32(0) + u32(1) + u32(largest) + u32(width) + u32(height) + QByteArray(16, '\0');
    QByteArray strh = QByteArray("vidsMJPG", 8) + u32(0) + u16(0) + u16(0) + u32(0) + u32(1)
        + u32(fps) + u32(0) + u32(frames) + u32(largest) + u32(0xFFFFFFFF) + u32(0)
        + u16(0) + u16(0) + u16(quint16(width)) + u16(quint16(height));
    QByteArray strf = u32(40) + u32(width) + u32(height) + u16(1) + u16(24) + QByteArray("MJPG", 4)
        + u32(width * height * 3) + u32(0) + u32(0) + u32(0) + u32(0);
    const QByteArray hdrl = list("hdrl", chunk("avih", avih) + list("strl", chunk("strh", strh) + chunk("strf", strf)));

    QByteArray movi;
    QByteArray idx;
    for (const QByteArray &jpg : jpegs) {
        // The offset counts from the "movi" name, so the first frame is at 4. It must be taken
        // before the frame is appended.
        idx += QByteArray("00dc", 4) + u32(0x10) + u32(quint32(4 + movi.size())) + u32(quint32(jpg.size()));
        movi += chunk("00dc", jpg);
    }
    const QByteArray body = QByteArray("AVI ", 4) + hdrl + list("movi", movi) + chunk("idx1", idx);
    return QByteArray("RIFF", 4) + u32(quint32(body.size())) + body;
}

} // namespace zant::test
