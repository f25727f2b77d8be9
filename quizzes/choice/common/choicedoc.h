#pragma once
// Headless pieces the choice quiz formats share: rich fragments as stream bytes, the lines
// of a document (the elements between line breaks, with their text), on which the marker
// readers look for whole marker lines, and the codecs' steps to and from bytes and files.

#include "shared/richdoc/richquizdocument.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace zant::choice {

// A rich fragment (a statement or an answer) as the stream bytes of a document of its own;
// empty bytes are an empty fragment.
using Fragment = QByteArray;

// The stream bytes of the elements [first, end) of doc in doc's font (clamped to the document).
Fragment fragmentOf(const RichQuizDocument &doc, int first, int end);
// The elements [first, end) of doc as fragmentOf gives them, without the blank the writers
// put after a piece: the trailing space of the last text run (tab stops after it are passed
// over; a run left empty goes). Nothing left gives an empty fragment.
Fragment fragmentWithoutBlank(const RichQuizDocument &doc, int first, int end);
// The plain text of a fragment.
QString fragmentText(const Fragment &fragment);
// A fragment holding one text run.
Fragment textFragment(const QString &text);

// One line of a document: the elements [first, end) between two line breaks (or rules) and
// the text of its runs; end is the index of the line break that closes it (or the count).
struct DocLine {
    int first = 0;
    int end = 0;
    QString text;
};
std::vector<DocLine> linesOf(const RichQuizDocument &doc);

// A codec's bytes and files: encode(doc) writes the quiz into an empty document,
// decode(doc) reads a quiz from a loaded one. Files are written whole (IoError; the old
// file stays) and read whole (IoError when they cannot be read).
template <typename Encode>
QByteArray encodedBytes(Encode &&encode)
{
    RichQuizDocument doc;
    encode(doc);
    return doc.SaveToBytes();
}

template <typename Encode>
void saveEncoded(Encode &&encode, const QString &fileName)
{
    RichQuizDocument doc;
    encode(doc);
    doc.SaveToFile(fileName);
}

// Bytes or a file that are not a rich document, or are cut short, throw
// FormatError(damaged), the kind's message.
template <typename Decode>
auto decodeBytes(const QByteArray &bytes, const QString &damaged, Decode &&decode)
{
    RichQuizDocument doc;
    loadQuizBytes(doc, bytes, damaged);
    return decode(doc);
}

template <typename Decode>
auto decodeFile(const QString &fileName, const QString &damaged, Decode &&decode)
{
    RichQuizDocument doc;
    loadQuizFile(doc, fileName, damaged);
    return decode(doc);
}

} // namespace zant::choice
