#pragma once
// The byte codec of rich quiz documents: Delphi-style component records ("TPF0"), one
// state record followed by class/element record pairs, with tagged values. The document
// operations use it; tests and tools use it to build or inspect records directly.

#include "shared/richdoc/richelements.h"
#include "shared/richdoc/richquizdocument.h"

#include <QByteArray>

#include <memory>
#include <vector>

namespace zant::richstream {

// Value tags of the encoding.
enum ValueTag : quint8 {
    vaNull = 0x00, vaInt8 = 0x02, vaInt16 = 0x03, vaInt32 = 0x04, vaExtended = 0x05,
    vaString = 0x06, vaIdent = 0x07, vaFalse = 0x08, vaTrue = 0x09, vaBinary = 0x0A,
    vaSet = 0x0B, vaLString = 0x0C, vaNil = 0x0D, vaInt64 = 0x13, vaWString = 0x12,
    vaUTF8String = 0x14,
};

// The tag the writer picks for a string value (never called for an empty string).
ValueTag stringTag(const QString &value);
// The tag the writer picks for an integer (the narrowest that holds it).
ValueTag intTag(qint32 value);

// Appends one state record ("TStateSaver", "SaveState." properties) to out.
void writeStateRecord(QByteArray &out, const TMemoState &state);
// Appends one class record and one element record for the element. When textOverride is
// given (a cut run), it is written instead of the element's own text.
void writeElementPair(QByteArray &out, const TREElement &element, const QString *textOverride = nullptr);

// What a read produced.
struct ReadResult {
    TMemoState state;
    std::vector<std::unique_ptr<TREElement>> elements;
    int droppedPairs = 0;  // damaged pairs skipped
    // The stream ends inside a record: its last pair wanted more bytes than the stream
    // holds and no record follows, as in a file cut short. That pair is among the dropped.
    bool cutShort = false;
};

// Reads a whole stream. Throws FormatError("Invalid stream format") when the first record
// is not a well-formed state record; every later failure only drops the pair it is in and
// reading resumes at the next class record (a stream that ends inside its last pair
// sets cutShort). Never reads past the data; every count is
// checked against the bytes left before anything is allocated.
ReadResult readDocument(const char *data, qsizetype size);
inline ReadResult readDocument(const QByteArray &bytes) { return readDocument(bytes.constData(), bytes.size()); }

} // namespace zant::richstream
