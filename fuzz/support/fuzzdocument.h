#pragma once
// What the harnesses of the rich-document quiz formats share: the input read as a
// rich document, in one of two ways or with the quiz's count, and the documents a
// reader handed out as the pointers the writers take.
#include "fuzz/support/fuzzinput.h"

#include "shared/core/errors.h"
#include "shared/richdoc/richquizdocument.h"

#include <memory>
#include <vector>

namespace zant::fuzz {

// Runs body(mode, doc) on the document of an input whose first byte, the mode, chooses
// how the rest is read: bit 0 set, as a rich document stream; clear, as the plain text
// of one (so that the readers' marker arithmetic is reached often). The program's own
// errors end the input quietly; an empty input is passed over.
template <class Body>
int withDocumentInput(const uint8_t *data, size_t size, Body body)
{
    if (size == 0)
        return 0;
    const uint8_t mode = data[0];
    const QByteArray bytes = inputBytes(data + 1, size - 1);
    RichQuizDocument doc;
    try {
        if (mode & 1)
            doc.LoadFromBytes(bytes);
        else
            doc.AddMultiLineText(QString::fromUtf8(bytes));
        body(mode, doc);
    } catch (const AppError &) {
    }
    return 0;
}

// Runs body(work, n) on the input read as a quiz's work document whose count
// readCount(work) finds, n; an input that fails either with the program's own error
// is passed over.
template <class ReadCount, class Body>
int withCountedDocument(const uint8_t *data, size_t size, ReadCount readCount, Body body)
{
    RichQuizDocument work;
    int n = 0;
    try {
        work.LoadFromBytes(inputBytes(data, size));
        n = readCount(work);
    } catch (const AppError &) {
        return 0;
    }
    body(work, n);
    return 0;
}

// The documents as the pointers the writers take.
inline std::vector<RichQuizDocument *> pointers(const std::vector<std::unique_ptr<RichQuizDocument>> &docs)
{
    std::vector<RichQuizDocument *> out;
    for (const auto &d : docs)
        out.push_back(d.get());
    return out;
}

} // namespace zant::fuzz
