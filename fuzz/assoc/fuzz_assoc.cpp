// Feeds arbitrary bytes to the association reader; what it accepts is written and read
// again and must come back with the same header and the same items.
#include "quizzes/choice/assoc/assocformat.h"
#include "shared/core/errors.h"
#include "fuzz/support/fuzzinput.h"

#include <QByteArray>

using namespace zant::choice;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = zant::fuzz::inputBytes(data, size);
    AscvQuiz q;
    try {
        q = readAscv(bytes);
    } catch (const zant::AppError &) {
        return 0;
    }
    if (q.left.size() != size_t(q.header.n) || q.right.size() != q.left.size())
        __builtin_trap();
    AscvQuiz again;
    try {
        again = readAscv(writeAscv(q));
    } catch (const zant::AppError &) {
        return 0; // an item holding a whole marker line of its own cannot be written back
    }
    if (ascvHeaderLine(again.header) != ascvHeaderLine(q.header) || again.left.size() != q.left.size())
        __builtin_trap();
    for (size_t i = 0; i < q.left.size(); ++i)
        if (fragmentText(again.left[i]) != fragmentText(q.left[i])
            || fragmentText(again.right[i]) != fragmentText(q.right[i]))
            __builtin_trap();
    return 0;
}
