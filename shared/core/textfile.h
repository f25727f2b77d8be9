#pragma once
// Whole-file reading and writing. A file is written whole or not at all: the bytes
// go to a temporary file that replaces the old one only when everything was written.
// Text is read by its byte-order mark; without one, as UTF-8 when the bytes are
// valid UTF-8, otherwise as Windows-1250 (the program's historic 8-bit encoding).

#include <QByteArray>
#include <QString>

namespace zant {

// Throws IoError ("Cannot open/write <path>") and leaves any old file unchanged.
void saveWhole(const QString &path, const QByteArray &bytes);
// Throws IoError when the file cannot be read.
QByteArray readWhole(const QString &path);

enum class TextEncoding { Utf8, Utf8Bom, Utf16LeBom, Windows1250 };

QString decodeText(const QByteArray &bytes);
QString readText(const QString &path);
QByteArray encodeText(const QString &text, TextEncoding encoding);
// Characters that Windows-1250 cannot hold become "?".
QByteArray toWindows1250(const QString &text);
QString fromWindows1250(const QByteArray &bytes);

} // namespace zant
