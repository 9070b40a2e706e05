// Speed of Value in both cores: the four operations, square root, e^x, ln,
// sin, cos, atan (at the working precision, each result made a rounded Value)
// and Format at full precision.
#include "APCore.h"
#include "DblCore.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

namespace {

// Deterministic operands of 101 significant digits (the double core takes
// their nearest doubles).
std::string OperandText(const char* lead, int exponent) {
    // Appends a digit computed from the current length until the text is 103 characters long. For
    // the lead 1.2345678901 (12 characters), the first digit added is (12*7+3)%10 = 7 and the next
    // is (13*7+3)%10 = 4, so the padding is the same on every run.
    std::string text(lead);
    while (text.size() < 103) text += static_cast<char>('0' + (text.size() * 7 + 3) % 10);
    // The exponent scales the value: -1 turns 9.8765432109... into about 0.98765.
    return text + "e" + std::to_string(exponent);
}

// The arbitrary-precision core: text is parsed through the MAPM constructor, and sine, cosine and
// arctangent are taken to kValuePlaces places.
struct AP {
    using Value = APCore::Value;
    using Float = APCore::Float;
    static Float F(const std::string& text) { return APCore::MAPM(text.c_str()); }
    static Value Real(const Float& x) { return Value(x); }
    static Float Sin(const Float& x) { return x.sin(APCore::kValuePlaces); }
    static Float Cos(const Float& x) { return x.cos(APCore::kValuePlaces); }
    static Float Atan(const Float& x) { return x.atan(APCore::kValuePlaces); }
};

// The double core: std::stod keeps only the nearest double of the long text, and the trigonometric
// functions are those of <cmath>.
struct Dbl {
    using Value = DblCore::Value;
    using Float = DblCore::Float;
    static Float F(const std::string& text) { return std::stod(text); }
    static Value Real(const Float& x) { return Value(x); }
    static Float Sin(const Float& x) { return std::sin(x); }
    static Float Cos(const Float& x) { return std::cos(x); }
    static Float Atan(const Float& x) { return std::atan(x); }
};

// The core's own helpers, by core.
template <typename Core>
typename Core::Float FloatSqrtOf(const typename Core::Float& x);
// The primary template is only declared, so a core other than AP or Dbl compiles but fails to
// link. The same holds for ExpOf and LnOf.
template <>
AP::Float FloatSqrtOf<AP>(const AP::Float& x) { return APCore::FloatSqrt(x); }
template <>
Dbl::Float FloatSqrtOf<Dbl>(const Dbl::Float& x) { return DblCore::FloatSqrt(x); }

template <typename Core>
typename Core::Float ExpOf(const typename Core::Float& x);
template <>
AP::Float ExpOf<AP>(const AP::Float& x) { return APCore::FloatExp(x); }
template <>
Dbl::Float ExpOf<Dbl>(const Dbl::Float& x) { return DblCore::FloatExp(x); }

template <typename Core>
typename Core::Float LnOf(const typename Core::Float& x);
template <>
AP::Float LnOf<AP>(const AP::Float& x) { return APCore::FloatLn(x); }
template <>
Dbl::Float LnOf<Dbl>(const Dbl::Float& x) { return DblCore::FloatLn(x); }

template <typename Core>
struct Operands {
    // These are about 1.2346, 0.98765 and 0.31416. Each is parsed and wrapped into a Value once,
    // when Get first builds the object.
    typename Core::Value a = Core::Real(Core::F(OperandText("1.2345678901", 0)));
    typename Core::Value b = Core::Real(Core::F(OperandText("9.8765432109", -1)));
    typename Core::Value small = Core::Real(Core::F(OperandText("3.1415926535", -1)));
    // A function-local static, built on the first call and shared by every benchmark of that core,
    // so operand parsing never falls inside a timed loop.
    static const Operands& Get() {
        static const Operands operands;
        return operands;
    }
};

template <typename Core>
void BM_Add(benchmark::State& state) {
    const auto& o = Operands<Core>::Get();
    for (auto _ : state) benchmark::DoNotOptimize(o.a + o.b);
}

template <typename Core>
void BM_Multiply(benchmark::State& state) {
    const auto& o = Operands<Core>::Get();
    for (auto _ : state) benchmark::DoNotOptimize(o.a * o.b);
}

template <typename Core>
void BM_Divide(benchmark::State& state) {
    const auto& o = Operands<Core>::Get();
    for (auto _ : state) benchmark::DoNotOptimize(o.a / o.b);
}

template <typename Core>
void BM_IntegerPlusReal(benchmark::State& state) {
    const auto& o = Operands<Core>::Get();
    // An integer Value made from a long long, so the sum mixes an integer operand with a real one.
    const typename Core::Value n(123456789012345678LL);
    for (auto _ : state) benchmark::DoNotOptimize(n + o.a);
}

template <typename Core>
void BM_Root(benchmark::State& state) {
    const auto& o = Operands<Core>::Get();
    // The result goes back through Core::Real, so the time covers building the rounded Value as
    // well as the square root.
    for (auto _ : state) benchmark::DoNotOptimize(Core::Real(FloatSqrtOf<Core>(o.a.CA())));
}

template <typename Core>
void BM_Exp(benchmark::State& state) {
    const auto& o = Operands<Core>::Get();
    for (auto _ : state) benchmark::DoNotOptimize(Core::Real(ExpOf<Core>(o.a.CA())));
}

template <typename Core>
void BM_Ln(benchmark::State& state) {
    const auto& o = Operands<Core>::Get();
    for (auto _ : state) benchmark::DoNotOptimize(Core::Real(LnOf<Core>(o.a.CA())));
}

template <typename Core>
void BM_Sin(benchmark::State& state) {
    const auto& o = Operands<Core>::Get();
    for (auto _ : state) benchmark::DoNotOptimize(Core::Real(Core::Sin(o.a.CA())));
}

template <typename Core>
void BM_Cos(benchmark::State& state) {
    const auto& o = Operands<Core>::Get();
    for (auto _ : state) benchmark::DoNotOptimize(Core::Real(Core::Cos(o.a.CA())));
}

template <typename Core>
void BM_Atan(benchmark::State& state) {
    const auto& o = Operands<Core>::Get();
    // Uses small, about 0.31416, instead of a.
    for (auto _ : state) benchmark::DoNotOptimize(Core::Real(Core::Atan(o.small.CA())));
}

// Full precision: 100 digits after the point in exponent form.
template <typename Core>
void BM_FormatScientific(benchmark::State& state) {
    const auto& o = Operands<Core>::Get();
    for (auto _ : state)
        benchmark::DoNotOptimize(o.a.Format(100, Core::Value::fmScientific, false, false));
}

template <typename Core>
void BM_FormatAutoGrouped(benchmark::State& state) {
    const auto& o = Operands<Core>::Get();
    // Formats to 30 places in the automatic form, with the third argument set; BM_FormatScientific
    // leaves that argument unset.
    for (auto _ : state) benchmark::DoNotOptimize(o.a.Format(30, Core::Value::fmAuto, true, false));
}

template <typename Core>
void BM_CopyVector(benchmark::State& state) {
    // Builds a vector Value holding 16 copies of a, once. Each iteration copies it, and the copy
    // leaves scope at the end of the iteration, so its destruction is timed too.
    typename Core::Value v;
    v.SetType(Core::Value::kVector);
    for (int i = 0; i < 16; ++i) v.GetVector().push_back(Operands<Core>::Get().a);
    for (auto _ : state) {
        typename Core::Value copy(v);
        benchmark::DoNotOptimize(copy);
    }
}

// Registers name for both cores, for example BM_Add<AP> and BM_Add<Dbl>, so each operation gets a
// side-by-side pair of results.
#define VALUE_BENCHMARK(name)        \
    BENCHMARK_TEMPLATE(name, AP);    \
    BENCHMARK_TEMPLATE(name, Dbl)

VALUE_BENCHMARK(BM_Add);
VALUE_BENCHMARK(BM_Multiply);
VALUE_BENCHMARK(BM_Divide);
VALUE_BENCHMARK(BM_IntegerPlusReal);
VALUE_BENCHMARK(BM_Root);
VALUE_BENCHMARK(BM_Exp);
VALUE_BENCHMARK(BM_Ln);
VALUE_BENCHMARK(BM_Sin);
VALUE_BENCHMARK(BM_Cos);
VALUE_BENCHMARK(BM_Atan);
VALUE_BENCHMARK(BM_FormatScientific);
VALUE_BENCHMARK(BM_FormatAutoGrouped);
VALUE_BENCHMARK(BM_CopyVector);

}  // namespace
