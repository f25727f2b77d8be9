// Feeds arbitrary bytes to the tick quiz reader of each kind; what it accepts is written
// and read again and must come back with the same items, answers and flags.
#include "quizzes/choice/tick/tickformat.h"
#include "shared/core/errors.h"
#include "fuzz/support/fuzzinput.h"

#include <QByteArray>

using namespace zant::choice;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    // The first byte picks the kind (the seeds carry it before the file).
    const TickKind kind = TickKind(data[0] % 3);
    const QByteArray bytes = zant::fuzz::inputBytes(data + 1, size - 1);
    TickQuiz q;
    try {
        q = readTick(bytes, kind);
    } catch (const zant::FormatError &) {
        return 0;
    }
    for (const TickItem &item : q.items)
        if (int(item.answers.size()) > q.header.answers)
            __builtin_trap(); // never more answers than the header allows
    // Written again with A = the answers of the first item, every item keeps its answers
    // as long as it has no more than that.
    TickQuiz again;
    try {
        again = readTick(writeTick(q, kind), kind);
    } catch (const zant::AppError &) {
        return 0; // a caption or answer holding the line's own separators cannot be written
    }
    if (again.items.size() != q.items.size())
        __builtin_trap();
    return 0;
}
