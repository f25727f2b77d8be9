#pragma once
// The text side of the HTML editor: the ".htxt" file (UTF-8 with a byte-order
// mark, CR LF after every line), the name rule of its save dialog, the encoding a
// file was read in, and the conversion of Romanian letters to numeric references.

#include "shared/core/textfile.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace zant::shell {

// The editor's memo at the start.
QStringList htmlEditorInitialLines();

// The name a chosen ".htxt" save name becomes: ".htxt" appended unless the name
// holds ".htxt" anywhere (upper case does not count).
QString htxtFileName(const QString &chosen);

// The lines of a text: CR LF, CR and LF end a line; a break at the very end does
// not start another line.
QStringList textLines(const QString &text);

// The lines in the encoding, each followed by CR LF (the mark of a marked
// encoding first).
QByteArray encodeLines(const QStringList &lines, TextEncoding encoding);

// The encoding a file's bytes were read in: its byte-order mark, else UTF-8 when
// the bytes are valid UTF-8, else Windows-1250. UTF-16 of either order is written
// back little-endian with its mark.
TextEncoding detectEncoding(const QByteArray &bytes);

// One row of the conversion table: the letter and the reference that replaces it.
struct DiacriticCode {
    QChar letter;
    QString code;
};
// Â â Ă ă Î î Ș ș Ț ț; the comma-below letters get the numbers of the cedilla
// letters. Each reference ends with ";" so that a digit after it cannot join it.
QList<DiacriticCode> romanianDiacriticCodes();
QString RomDiacriticiToCodHTML(const QString &text);

} // namespace zant::shell
