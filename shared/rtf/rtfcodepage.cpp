#include "shared/rtf/rtfcodepage.h"

#include "shared/core/textfile.h"

namespace zant::rtf {

int codePageOfCharset(int charset)
{
    switch (charset) {
    case 2: return 1252; // symbol fonts: their bytes are taken as Windows-1252
    case 77: return 10000;
    case 128: return 932;
    case 129: return 949;
    case 130: return 1361;
    case 134: return 936;
    case 136: return 950;
    case 161: return 1253;
    case 162: return 1254;
    case 163: return 1258;
    case 177: return 1255;
    case 178: return 1256;
    case 186: return 1257;
    case 204: return 1251;
    case 222: return 874;
    case 238: return 1250;
    case 254: return 437;
    case 255: return 850;
    default: return 0;
    }
}

static QByteArray converterName(int codePage)
{
    switch (codePage) {
    case 437: return "IBM437";
    case 850: return "IBM850";
    case 852: return "IBM852";
    case 932: return "Shift_JIS";
    case 936: return "GBK";
    case 949: return "windows-949";
    case 950: return "Big5";
    case 1361: return "johab";
    case 10000: return "macintosh";
    case 65001: return "UTF-8";
    default: return "windows-" + QByteArray::number(codePage);
    }
}

QString CodePageDecoder::decode(int codePage, const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return {};
    if (codePage == 1250)
        return fromWindows1250(bytes);
    auto it = m_decoders.find(codePage);
    if (it == m_decoders.end())
        it = m_decoders.emplace(codePage, QStringDecoder(converterName(codePage).constData())).first;
    QStringDecoder &decoder = it->second;
    if (!decoder.isValid())
        return QString::fromLatin1(bytes);
    // Every chunk is complete on its own; a dangling lead byte must not eat the next chunk.
    decoder.resetState();
    return decoder.decode(bytes);
}

int windows1252Byte(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    static const char16_t high[32] = {
        0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039,
        0x0152, 0, 0x017D, 0, 0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
        0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178,
    };
    for (int i = 0; i < 32; ++i)
        if (high[i] == c)
            return 0x80 + i;
    return -1;
}

} // namespace zant::rtf
