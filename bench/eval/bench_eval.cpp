// Twenty typical answer expressions, each parsed and evaluated every time, by EvalSt and
// by muparser (the reference) on the same expressions. muparser keeps one parser object
// (its function tables are built once, like the evaluator's) and re-parses on SetExpr.
#include "shared/eval/evalexp.h"

#include <QString>
#include "bench/support/benchsupport.h"
#include <muParser.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Written so that both languages read them alike (left-to-right powers are avoided,
// "pi" and "e" are defined as muparser constants below).
const char *const kExpressions[] = {
    "5-3",
    "2+7*3",
    "(12+8)/4",
    "3.5*2-1",
    "sqrt(144)+2^3",
    "sin(pi/6)*2",
    "cos(0)+1",
    "abs(-7)+3",
    "12/4*3",
    "(2+3)*(4-1)",
    "100/8",
    "2^10-24",
    "exp(1)*2",
    "ln(10)/ln(2)",
    "min(4,9)+max(2,3)",
    "7.5*4/3",
    "(3+4)^2",
    "1/3+1/6",
    "tan(pi/4)",
    "1.5e3/15+4*(2.5-1)",
};

std::vector<QString> zantTexts()
{
    std::vector<QString> v;
    for (const char *e : kExpressions)
        v.push_back(QString::fromLatin1(e));
    return v;
}

void defineConstants(mu::Parser &p)
{
    p.DefineConst("pi", 3.14159265358979);
    p.DefineConst("e", 2.71828182845905);
}

std::string longSum(int terms);

// Both evaluators must agree before their speeds are compared.
bool sameResults()
{
    {
        mu::Parser parser;
        parser.SetExpr(longSum(320));
        const double ref = parser.Eval();
        const double ours = zant::EvalSt(QString::fromStdString(longSum(320)));
        if (std::fabs(ref - ours) > 1e-9 * std::max(1.0, std::fabs(ref))) {
            std::fprintf(stderr, "long sum: EvalSt %.17g, muparser %.17g\n", ours, ref);
            return false;
        }
    }
    mu::Parser parser;
    defineConstants(parser);
    bool ok = true;
    for (const char *e : kExpressions) {
        parser.SetExpr(e);
        const double ref = parser.Eval();
        const double ours = zant::EvalSt(QString::fromLatin1(e));
        if (std::fabs(ref - ours) > 1e-12 * std::max(1.0, std::fabs(ref))) {
            std::fprintf(stderr, "%s: EvalSt %.17g, muparser %.17g\n", e, ours, ref);
            ok = false;
        }
    }
    return ok;
}

void BM_EvalSt(benchmark::State &state)
{
    const auto texts = zantTexts();
    for (auto _ : state) {
        for (const QString &t : texts) {
            double v = zant::EvalSt(t);
            benchmark::DoNotOptimize(v);
        }
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(texts.size()));
}
BENCHMARK(BM_EvalSt);

void BM_Reference_muparser(benchmark::State &state)
{
    mu::Parser parser;
    defineConstants(parser);
    std::vector<std::string> texts(std::begin(kExpressions), std::end(kExpressions));
    for (auto _ : state) {
        for (const std::string &t : texts) {
            parser.SetExpr(t);
            double v = parser.Eval();
            benchmark::DoNotOptimize(v);
        }
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(texts.size()));
}
BENCHMARK(BM_Reference_muparser);

// A sum of n terms "d*d" (digits cycling), read by both: the cost per term should
// not grow with the expression's length.
std::string longSum(int terms)
{
    std::string t;
    for (int i = 0; i < terms; ++i) {
        if (i > 0)
            t += i % 3 == 2 ? '-' : '+';
        t += char('1' + i % 9);
        if (i % 2 == 0) {
            t += '*';
            t += char('1' + (i / 2) % 9);
        }
    }
    return t;
}

void BM_EvalSt_long(benchmark::State &state)
{
    const QString text = QString::fromStdString(longSum(int(state.range(0))));
    for (auto _ : state) {
        double v = zant::EvalSt(text);
        benchmark::DoNotOptimize(v);
    }
    state.counters["chars"] = double(text.size());
}
BENCHMARK(BM_EvalSt_long)->ArgName("terms")->Arg(40)->Arg(160)->Arg(320)->Unit(benchmark::kMicrosecond);

void BM_Reference_muparser_long(benchmark::State &state)
{
    mu::Parser parser;
    defineConstants(parser);
    const std::string text = longSum(int(state.range(0)));
    for (auto _ : state) {
        parser.SetExpr(text);
        double v = parser.Eval();
        benchmark::DoNotOptimize(v);
    }
}
BENCHMARK(BM_Reference_muparser_long)->ArgName("terms")->Arg(40)->Arg(160)->Arg(320)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    if (!sameResults())
        return 1;
    return zant::bench::runBenchmarks(argc, argv, zant::bench::App::None);
}
