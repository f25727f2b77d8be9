// Feeds arbitrary bytes to the ".arcx" reader; what it accepts is written and read again
// and must come back with the same items and answers.
#include "quizzes/choice/multichoice/multichoiceformat.h"
#include "shared/core/errors.h"
#include "fuzz/support/fuzzinput.h"

#include <QByteArray>

using namespace zant::choice;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = zant::fuzz::inputBytes(data, size);
    ArcxQuiz q;
    try {
        q = readArcx(bytes);
    } catch (const zant::FormatError &) {
        return 0;
    }
    ArcxQuiz again;
    try {
        again = readArcx(writeArcx(q));
    } catch (const zant::AppError &) {
        __builtin_trap(); // what was read must be writable and readable
    }
    if (again.items.size() != q.items.size())
        __builtin_trap();
    for (size_t i = 0; i < q.items.size(); ++i) {
        if (again.items[i].answers.size() != q.items[i].answers.size())
            __builtin_trap();
        for (size_t j = 0; j < q.items[i].answers.size(); ++j)
            if (again.items[i].answers[j].correct != q.items[i].answers[j].correct)
                __builtin_trap();
    }
    return 0;
}
