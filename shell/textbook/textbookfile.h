#pragma once
// The textbook file "zpdfzt.pdf": a PDF kept scrambled so that it is not a readable
// PDF by itself. Byte 0 is stored as it is; every later byte is shifted by a fixed
// amount modulo 256. The document is unscrambled into memory and opened from there.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>

namespace Poppler { class Document; }

namespace zant::shell {

// Adds shift to every byte but the first, in place.
void scramble(QByteArray &bytes, uint8_t shift);
// Subtracts shift from every byte but the first, in place.
void unscramble(QByteArray &bytes, uint8_t shift);
// The same on a raw buffer (the benchmark's form).
void unscrambleBuffer(unsigned char *data, size_t size, uint8_t shift);

// Opens a PDF from memory. Throws FormatError with the loading error text:
// "Cannot load PDF document" (no bytes), "File not in PDF format or corrupted",
// "Password required or incorrect password", "Page not found or content error"
// (a document without pages). Never returns null.
std::unique_ptr<Poppler::Document> loadPdf(const QByteArray &pdf);

// Reads a scrambled textbook file and unscrambles it. Throws IoError when the file
// cannot be read.
QByteArray readTextbook(const QString &path, uint8_t shift);
// Scrambles pdf and writes it whole to path. Throws IoError; the old file is kept.
void writeTextbook(const QString &path, QByteArray pdf, uint8_t shift);

// Replaces the textbook at target with the plain PDF at source, only when source
// loads as a PDF. Throws IoError or FormatError (the loading error text); target is
// unchanged then.
void replaceTextbook(const QString &source, const QString &target, uint8_t shift);

// Takes back the edited working copy: scrambles it into target and then deletes the
// copy. Returns false (and changes nothing) when the copy does not exist. Throws
// FormatError, naming the copy and the loading error, when the copy does not load as
// a PDF (loadPdf), and IoError when the textbook cannot be written; in both cases the
// copy and the old textbook stay.
bool takeBackCopy(const QString &copy, const QString &target, uint8_t shift);

// Writes the unscrambled textbook at source to the plain copy path (whole).
// Throws IoError.
void makeWorkingCopy(const QString &source, const QString &copy, uint8_t shift);

// A generated PDF of the given number of spreads, each page showing its two
// textbook page numbers (demo workspace, tests and benchmarks).
QByteArray makeSampleTextbook(int spreads, const QString &title = QStringLiteral("Manual ZANT"));

} // namespace zant::shell
