// The expression evaluator on arbitrary short texts: it must end within 2 s of CPU
// time (a wide margin, so a loaded machine or the sanitizers never set it off; a
// real runaway takes far longer, and libFuzzer's own timeout stops a hang), never crash, fail only with its own typed errors, and give the same result
// again for the same random seed. Evpow runs on the same text.
#include "shared/core/random.h"
#include "shared/eval/evalexp.h"
#include "shared/eval/numrules.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

double cpuMilliseconds()
{
    timespec ts;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

// The value, or a code for the error raised.
double evaluate(const QString &text)
{
    try {
        return zant::EvalSt(text);
    } catch (const zant::EmptyExpressionError &) {
        return -1001;
    } catch (const zant::IntDivByZeroError &) {
        return -1002;
    } catch (const zant::ConvertError &) {
        return -1003;
    } catch (const zant::ExpressionLimitError &) {
        return -1004;
    }
}

bool same(double a, double b)
{
    return (std::isnan(a) && std::isnan(b)) || std::memcmp(&a, &b, sizeof a) == 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 256)
        return -1;
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));

    zant::SetRandSeed(12345);
    const double start = cpuMilliseconds();
    const double first = evaluate(text);
    const double spent = cpuMilliseconds() - start;
    if (spent > 2000) {
        fprintf(stderr, "EvalSt took %.1f ms of CPU time\n", spent);
        std::abort();
    }
    zant::SetRandSeed(12345);
    if (!same(evaluate(text), first))
        std::abort();

    try {
        (void)zant::Evpow(text);
    } catch (const zant::ConvertError &) {
    }
    return 0;
}
