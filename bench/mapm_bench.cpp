// Speed of APCore::MAPM at the core's precision: operands of 101 significant
// digits, functions at 100 places (101 digits), as the core calls them; the
// functions again at the default 40 places on 41-digit operands; exact
// products of long operands (the Karatsuba threshold).
#include "MAPM.h"

#include <benchmark/benchmark.h>

using APCore::MAPM;

namespace {

// Number of decimal places passed to every function in the first group. The operands built by
// Operand below hold about a hundred significant digits, so results and inputs are of a similar
// length.
const int kPlaces = 100;

// Deterministic operands of 101 significant digits.
MAPM Operand(const char* lead, int exponent) {
    // The lead is padded to 103 characters. Each padding digit depends only on the current length,
    // as (length*7 + 3) % 10, so the same lead always gives the same text. For "1.2345678901" (12
    // characters) the next digits are 87%10 = 7, 94%10 = 4 and 101%10 = 1, giving
    // "1.2345678901741...".
    std::string text = std::string(lead);
    while (text.size() < 103) text += static_cast<char>('0' + (text.size() * 7 + 3) % 10);
    // The exponent is appended in scientific notation, so Operand("9.8765432109", -1) is about
    // 0.98765 with the same long tail of digits.
    text += "e" + std::to_string(exponent);
    return MAPM(text.c_str());
}

// Function-local statics parse each operand once, on first use, so no timed loop includes the
// parse; every call returns the same object by reference.
const MAPM& A() { static const MAPM a = Operand("1.2345678901", 0); return a; }
const MAPM& B() { static const MAPM b = Operand("9.8765432109", -1); return b; }
// About 0.314, inside [-1, 1], so asin and acos get an argument in their domain.
const MAPM& Small() { static const MAPM s = Operand("3.1415926535", -1); return s; }

void BM_Add(benchmark::State& state) {
    // DoNotOptimize keeps the result from being discarded; creating and destroying the temporary
    // sum is part of the timed figure.
    for (auto _ : state) benchmark::DoNotOptimize(A() + B());
}
BENCHMARK(BM_Add);

void BM_Multiply(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(A() * B());
}
BENCHMARK(BM_Multiply);

void BM_MultiplyRound(benchmark::State& state) {
    // The full product is rounded to kPlaces, which adds the rounding cost to BM_Multiply's exact
    // product.
    for (auto _ : state) benchmark::DoNotOptimize((A() * B()).round(kPlaces));
}
BENCHMARK(BM_MultiplyRound);

void BM_Divide(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(A() / B());
}
BENCHMARK(BM_Divide);

void BM_DivideShort(benchmark::State& state) {
    // Two one-digit operands whose quotient 1/3 does not terminate in decimal, in contrast with
    // the long operands of BM_Divide.
    const MAPM one(1), three(3);
    for (auto _ : state) benchmark::DoNotOptimize(one / three);
}
BENCHMARK(BM_DivideShort);

void BM_Copy(benchmark::State& state) {
    for (auto _ : state) {
        // A fresh copy is built and destroyed on each iteration; passing it to DoNotOptimize keeps
        // the copy from being elided.
        MAPM copy(A());
        benchmark::DoNotOptimize(copy);
    }
}
BENCHMARK(BM_Copy);

// Defines and registers BM_name. The text of call is pasted after "x.", so it must be a member
// call with its arguments. x is made from arg once before the loop, but anything written inside
// call is evaluated on every iteration.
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
    // s and c are declared outside the loop; sincos writes both through its reference parameters
    // on each pass.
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
// Powers alternate between two bases: the power keeps the logarithm of its
// last base, and a fixed base would time only the exponential.
void BM_Pow(benchmark::State& state) {
    // i ^= 1 flips i from 0 to 1 to 0, so the bases alternate: bases[1] on the first pass, then
    // bases[0], and never the same base twice in a row.
    const MAPM bases[2] = {A(), A() + MAPM(1)};
    const MAPM y = B();
    int i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(bases[i ^= 1].pow(y, kPlaces));
}
BENCHMARK(BM_Pow);
// One base raised again and again at 100 places (e^y in an integrand).
MAPM_FUNCTION_BENCH(PowSameBase, A(), pow(B(), kPlaces))
// A quotient by a loop's counter squared (two limbs).
MAPM_FUNCTION_BENCH(DivideByCounter, A(), divide(MAPM(123456789012LL), kPlaces))
MAPM_FUNCTION_BENCH(SinLarge, Operand("1.2345678901", 30), sin(kPlaces))
MAPM_FUNCTION_BENCH(ExpDefaultShort, MAPM("0.5"), exp())

// ---- the default precision: 41-digit operands, 40 places ----------------------------

const int kDefaultPlaces = 40;

// Same pattern as Operand, padded to 42 characters for the 40-place group.
MAPM Operand41(const char* lead, int exponent) {
    std::string text = std::string(lead);
    while (text.size() < 42) text += static_cast<char>('0' + (text.size() * 7 + 3) % 10);
    text += "e" + std::to_string(exponent);
    return MAPM(text.c_str());
}

// Same as MAPM_FUNCTION_BENCH, but with 40 appended to the name, so BM_Divide40 does not collide
// with BM_Divide.
#define MAPM_DEFAULT_BENCH(name, arg, call)                                   \
    void BM_##name##40(benchmark::State& state) {                             \
        const MAPM x = arg;                                                   \
        for (auto _ : state) benchmark::DoNotOptimize(x.call);                \
    }                                                                         \
    BENCHMARK(BM_##name##40);

// The divisor is written inside the call text, so it is rebuilt from its string on every iteration
// and that parse is part of the timed figure.
MAPM_DEFAULT_BENCH(Divide, Operand41("1.2345678901", 0), divide(Operand41("9.8765432109", -1), kDefaultPlaces))
MAPM_DEFAULT_BENCH(Sqrt, Operand41("1.2345678901", 0), sqrt(kDefaultPlaces))
MAPM_DEFAULT_BENCH(Exp, Operand41("1.2345678901", 0), exp(kDefaultPlaces))
MAPM_DEFAULT_BENCH(Log, Operand41("1.2345678901", 0), log(kDefaultPlaces))
MAPM_DEFAULT_BENCH(Sin, Operand41("1.2345678901", 0), sin(kDefaultPlaces))
MAPM_DEFAULT_BENCH(Cos, Operand41("1.2345678901", 0), cos(kDefaultPlaces))
MAPM_DEFAULT_BENCH(Tan, Operand41("1.2345678901", 0), tan(kDefaultPlaces))
MAPM_DEFAULT_BENCH(Asin, Operand41("3.1415926535", -1), asin(kDefaultPlaces))
MAPM_DEFAULT_BENCH(Atan, Operand41("1.2345678901", 0), atan(kDefaultPlaces))
void BM_Pow40(benchmark::State& state) {
    const MAPM bases[2] = {Operand41("1.2345678901", 0), Operand41("2.3456789012", 0)};
    const MAPM y = Operand41("9.8765432109", -1);
    int i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(bases[i ^= 1].pow(y, kDefaultPlaces));
}
BENCHMARK(BM_Pow40);
// One base raised again and again (e^x in a loop): its logarithm is kept.
MAPM_DEFAULT_BENCH(PowSameBase, Operand41("1.2345678901", 0), pow(Operand41("9.8765432109", -1), kDefaultPlaces))

// ---- exact products of long operands -------------------------------------------------

MAPM Digits(int n, int seed) {
    // Builds an n-digit integer whose digits are 1 to 9, never 0, from a linear congruential step.
    // Unsigned arithmetic wraps modulo 2^32. For seed 1: v = 1103527590, v >> 16 = 16838, 16838 %
    // 9 = 8, so the first digit is '9'.
    std::string text(static_cast<std::size_t>(n), '0');
    unsigned v = static_cast<unsigned>(seed);
    for (char& c : text) {
        v = v * 1103515245u + 12345u;
        c = static_cast<char>('1' + (v >> 16) % 9);
    }
    return MAPM(text.c_str());
}

void BM_MultiplyLong(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    // Different seeds give a and b different digits; both are built before the loop, so only the
    // product is timed.
    const MAPM a = Digits(n, 1), b = Digits(n, 2);
    for (auto _ : state) benchmark::DoNotOptimize(a * b);
}
// Each Arg is a digit count that reaches Digits through state.range(0) and runs as a separate
// benchmark.
BENCHMARK(BM_MultiplyLong)->Arg(200)->Arg(312)->Arg(320)->Arg(480)->Arg(640)->Arg(1000)->Arg(10000)->Arg(50000);

void BM_ToString(benchmark::State& state) {
    char buffer[256];
    // The buffer size is passed along, so the written text is bounded by the 256 bytes.
    for (auto _ : state) benchmark::DoNotOptimize(A().toString(buffer, sizeof buffer, kPlaces));
}
BENCHMARK(BM_ToString);

void BM_Parse(benchmark::State& state) {
    // The text is produced once by the core's own formatter at kPlaces, so the benchmark times
    // reading back what toString writes.
    const std::string text = A().toString(kPlaces);
    for (auto _ : state) benchmark::DoNotOptimize(MAPM(text.c_str()));
}
BENCHMARK(BM_Parse);

}  // namespace
