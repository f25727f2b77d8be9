// Fuzzes the RTF reader: any bytes must give a FormatError or a (partial) import, never a
// crash or a hang; and what the writer makes of the import must read back whole and equal.

#include "shared/core/errors.h"
#include "shared/richdoc/richquizdocument.h"
#include "shared/rtf/rtf.h"
#include "fuzz/support/fuzzinput.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = zant::fuzz::inputBytes(data, size);
    zant::RichQuizDocument doc;
    try {
        zant::appendRtf(bytes, doc);
    } catch (const zant::FormatError &) {
        if (!doc.isEmpty())
            std::abort(); // a refused document must append nothing
        return 0;
    }
    zant::RichQuizDocument back;
    const zant::RtfReadResult again = zant::appendRtf(zant::toRtf(doc), back);
    if (!again.complete || back.GetAsText() != doc.GetAsText())
        std::abort();
    return 0;
}
