// Speed of APCore::MAPM at the core's precision: operands of 101 significant
// digits, functions at 100 places (101 digits), as the core calls them.
#include "MAPM.h"

#include <benchmark/benchmark.h>

using APCore::MAPM;

namespace {

const int kPlaces = 100;

// Deterministic operands of 101 significant digits.
MAPM Operand(const char* lead, int exponent) {
    std::string text = std::string(lead);
    while (text.size() < 103) text += static_cast<char>('0' + (text.size() * 7 + 3) % 10);
    text += "e" + std::to_string(exponent);
    return MAPM(text.c_str());
}

const MAPM& A() { static const MAPM a = Operand("1.2345678901", 0); return a; }
const MAPM& B() { static const MAPM b = Operand("9.8765432109", -1); return b; }
const MAPM& Small() { static const MAPM s = Operand("3.1415926535", -1); return s; }

void BM_Add(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(A() + B());
}
BENCHMARK(BM_Add);

void BM_Multiply(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(A() * B());
}
BENCHMARK(BM_Multiply);

void BM_MultiplyRound(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize((A() * B()).round(kPlaces));
}
BENCHMARK(BM_MultiplyRound);

void BM_Divide(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(A() / B());
}
BENCHMARK(BM_Divide);

void BM_DivideShort(benchmark::State& state) {
    const MAPM one(1), three(3);
    for (auto _ : state) benchmark::DoNotOptimize(one / three);
}
BENCHMARK(BM_DivideShort);

void BM_Copy(benchmark::State& state) {
    for (auto _ : state) {
        MAPM copy(A());
        benchmark::DoNotOptimize(copy);
    }
}
BENCHMARK(BM_Copy);

#define MAPM_FUNCTION_BENCH(name, arg, call)                                  \
    void BM_##name(benchmark::State& state) {                                 \
        const MAPM x = arg;                                                   \
        for (auto _ : state) benchmark::DoNotOptimize(x.call);                \
    }                                                                         \
    BENCHMARK(BM_##name);

MAPM_FUNCTION_BENCH(Sqrt, A(), sqrt(kPlaces))
MAPM_FUNCTION_BENCH(Exp, A(), exp(kPlaces))
MAPM_FUNCTION_BENCH(Log, A(), log(kPlaces))
MAPM_FUNCTION_BENCH(Log10, A(), log10(kPlaces))
MAPM_FUNCTION_BENCH(Sin, A(), sin(kPlaces))
MAPM_FUNCTION_BENCH(Cos, A(), cos(kPlaces))
MAPM_FUNCTION_BENCH(Tan, A(), tan(kPlaces))

void BM_SinCos(benchmark::State& state) {
    MAPM s, c;
    for (auto _ : state) {
        A().sincos(s, c, kPlaces);
        benchmark::DoNotOptimize(s);
        benchmark::DoNotOptimize(c);
    }
}
BENCHMARK(BM_SinCos);

MAPM_FUNCTION_BENCH(Asin, Small(), asin(kPlaces))
MAPM_FUNCTION_BENCH(Acos, Small(), acos(kPlaces))
MAPM_FUNCTION_BENCH(Atan, A(), atan(kPlaces))
MAPM_FUNCTION_BENCH(Sinh, A(), sinh(kPlaces))
MAPM_FUNCTION_BENCH(Tanh, A(), tanh(kPlaces))
MAPM_FUNCTION_BENCH(Pow, A(), pow(B(), kPlaces))
MAPM_FUNCTION_BENCH(SinLarge, Operand("1.2345678901", 30), sin(kPlaces))
MAPM_FUNCTION_BENCH(ExpDefaultShort, MAPM("0.5"), exp())

void BM_ToString(benchmark::State& state) {
    char buffer[256];
    for (auto _ : state) benchmark::DoNotOptimize(A().toString(buffer, sizeof buffer, kPlaces));
}
BENCHMARK(BM_ToString);

void BM_Parse(benchmark::State& state) {
    const std::string text = A().toString(kPlaces);
    for (auto _ : state) benchmark::DoNotOptimize(MAPM(text.c_str()));
}
BENCHMARK(BM_Parse);

}  // namespace
