#pragma once
// Windows code pages of 8-bit RTF text: which page a font charset means, and decoding and
// encoding through it. Internal to the RTF reader and writer.

#include <QByteArray>
#include <QString>
#include <QStringDecoder>

#include <map>

namespace zant::rtf {

// The code page of an RTF \fcharset value; 0 when the charset means "the document's page"
// (ANSI, default) or is unknown.
int codePageOfCharset(int charset);

// Decodes 8-bit text by Windows code page, caching one decoder per page. Windows-1250 uses
// the program's own table (the same everywhere); other pages go through Qt's converters
// and fall back to Latin-1 when the platform has no converter for them.
class CodePageDecoder {
public:
    QString decode(int codePage, const QByteArray &bytes);

private:
    std::map<int, QStringDecoder> m_decoders;
};

// Windows-1252 byte of a character, or -1 when the page has none (used for fallbacks).
int windows1252Byte(char16_t c);

} // namespace zant::rtf
