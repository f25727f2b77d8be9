#pragma once
// Headless pieces the choice quiz formats share: rich fragments as stream bytes, and the
// lines of a document (the elements between line breaks, with their text), on which the
// marker readers look for whole marker lines.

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

} // namespace zant::choice
