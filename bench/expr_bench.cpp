// The expression engine in both cores: scanning, parsing, dispatch and tree
// handling, on typical expressions, and the repeated evaluation of one parsed
// expression as integrals and graphs do it.
#include <benchmark/benchmark.h>

#include "APCore.h"
#include "DblCore.h"
#include "Folder.h"
#include "UserObject.h"
#include "VisibleFormat.h"

#include <iterator>
#include <string>

namespace {

// Registers and radians for one core.
template <class Value, class AppEnv, class RegEnv, int RegisterCount>
class Host : public Value::Environment, public AppEnv, public RegEnv {
public:
    // GetRegister returns a pointer into this array without a range check, so core register
    // indices must stay below RegisterCount.
    Value registers[RegisterCount];
    int GetAngleUnit() override { return 0; }
    void EncodeBlob(CComBSTR&, const unsigned char*, int) override {}
    void DecodeBlob(CComBSTR&, unsigned char*, int) override {}
    int GetBlobSize(CComBSTR&) override { return 0; }
    // No evaluation is ever cancelled, so the timings cover complete calculations.
    bool IsCancelled(int) override { return false; }
    Value* GetRegister(int index) override { return &registers[index]; }
    void RegisterChanged(int) override {}
};

using APHost = Host<APCore::Value, APCore::AppEnvironment, APCore::RegisterEnvironment, APCore::kRegisterCount>;
using DblHost = Host<DblCore::Value, DblCore::AppEnvironment, DblCore::RegisterEnvironment, DblCore::kRegisterCount>;

// AP and Dbl give each core's types, list type and Parse function one shape, so each template
// below serves both cores.
struct AP {
    using Item = APCore::ExpressionItem;
    using Value = APCore::Value;
    using Float = APCore::Float;
    static constexpr APCore::ExpressionType kList = APCore::etList;
    static void Parse(Item& item, const char* text) { APCore::Parse(item, text); }
};

struct Dbl {
    using Item = DblCore::ExpressionItem;
    using Value = DblCore::Value;
    using Float = DblCore::Float;
    static constexpr DblCore::ExpressionType kList = DblCore::etList;
    static void Parse(Item& item, const char* text) { DblCore::Parse(item, text); }
};

// Both cores initialised once, with two user functions and a constant.
void Setup() {
    // The static flag makes later calls return at once, so every benchmark can call Setup.
    static bool done = false;
    if (done) return;
    done = true;
    static APHost apHost;
    static DblHost dblHost;
    // The one host serves as all three environments of its core.
    APCore::InitCore(&apHost, &apHost, &apHost);
    DblCore::InitCore(&dblHost, &dblHost, &dblHost);
    // The folders are handed to the static roots and stay there for the whole run. The user
    // functions twice and hyp and the constant half that the mixes use resolve only after this.
    auto* constants = new CoreStashery::Folder();
    constants->AddUserObject(new CoreStashery::UserObject("half", "1/2"));
    CoreStashery::Folder::m_pConstRoot = constants;
    auto* functions = new CoreStashery::Folder();
    functions->AddUserObject(new CoreStashery::UserObject("twice(u)", "u*2"));
    functions->AddUserObject(new CoreStashery::UserObject("hyp(p, q)", "p*p+q*q"));
    CoreStashery::Folder::m_pFunctRoot = functions;
}

// Integers only: what is left is scanning, parsing, dispatch and tree handling.
const char* const kIntegerMix[] = {
    "2+3*4-5",
    "(1+2)*(3+4)-(5-6)*7",
    "2^10-1",
    "0x1F+&b101|8<<2",
    "a=5",
    "{1,2,3+4}",
    "twice(3)+hyp(3,4)",
    "-7%3+~0",
};

// Typical expressions: reals, powers, trigonometry, constants, user functions.
const char* const kTypicalMix[] = {
    "1.5+2.25*3^2/7",
    "sin(0.5)^2+cos(0.5)^2",
    "e^2-ln(10)",
    "2\\2*pi",
    "twice(1.5)+hyp(3,4)*half",
    "(1+2i)*(3-4i)",
    "10@30'15\"",
    "atan(1)*4",
};

template <class Core, std::size_t N>
void ParseOnly(benchmark::State& state, const char* const (&mix)[N]) {
    Setup();
    for (auto _ : state) {
        for (const char* text : mix) {
            // A fresh item for each text keeps one parse's tree from carrying into the next.
            typename Core::Item item(Core::kList);
            Core::Parse(item, text);
            benchmark::DoNotOptimize(item);
        }
    }
    // Each of the 8 expressions in a mix counts as one item, so 1000 iterations report 8000 items.
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * N));
}

template <class Core, std::size_t N>
void ParseAndEvaluate(benchmark::State& state, const char* const (&mix)[N]) {
    Setup();
    for (auto _ : state) {
        for (const char* text : mix) {
            typename Core::Item item(Core::kList);
            Core::Parse(item, text);
            // This is the only difference from ParseOnly, so the gap between the two timings
            // estimates evaluation alone.
            item.Calculate();
            benchmark::DoNotOptimize(item);
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * N));
}

// One parsed expression evaluated at many points: copy, then Calculate.
template <class Core>
void EvaluateCopies(benchmark::State& state, const char* text) {
    Setup();
    typename Core::Item parsed(Core::kList);
    Core::Parse(parsed, text);
    typename Core::Float points[16];
    // The points run from 0.25 to 0.40 in steps of 0.01.
    for (int i = 0; i < 16; ++i) points[i] = typename Core::Float(0.25 + 0.01 * i);
    unsigned i = 0;
    for (auto _ : state) {
        // The copy is made inside the loop so that each Calculate starts from the unevaluated
        // parsed tree, and the copy's cost is part of the time.
        typename Core::Item copy(parsed);
        // i++ % 16 cycles through the 16 points. The unsigned counter wraps harmlessly.
        copy.Calculate(points[i++ % 16]);
        benchmark::DoNotOptimize(copy);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}

void AP_ParseIntegerMix(benchmark::State& s) { ParseOnly<AP>(s, kIntegerMix); }
void Dbl_ParseIntegerMix(benchmark::State& s) { ParseOnly<Dbl>(s, kIntegerMix); }
void AP_ParseEvaluateIntegerMix(benchmark::State& s) { ParseAndEvaluate<AP>(s, kIntegerMix); }
void Dbl_ParseEvaluateIntegerMix(benchmark::State& s) { ParseAndEvaluate<Dbl>(s, kIntegerMix); }
void AP_ParseEvaluateTypicalMix(benchmark::State& s) { ParseAndEvaluate<AP>(s, kTypicalMix); }
void Dbl_ParseEvaluateTypicalMix(benchmark::State& s) { ParseAndEvaluate<Dbl>(s, kTypicalMix); }
void AP_EvaluateCopyPolynomial(benchmark::State& s) { EvaluateCopies<AP>(s, "3*x^3-2*x^2+x-7"); }
void Dbl_EvaluateCopyPolynomial(benchmark::State& s) { EvaluateCopies<Dbl>(s, "3*x^3-2*x^2+x-7"); }
void AP_EvaluateCopyTrig(benchmark::State& s) { EvaluateCopies<AP>(s, "sin(x)*x^2+twice(x)"); }
void Dbl_EvaluateCopyTrig(benchmark::State& s) { EvaluateCopies<Dbl>(s, "sin(x)*x^2+twice(x)"); }

// Parts further apart than the digit ceiling: the exact sums inside (1 - s,
// 1 + x^2, ...) once had 10^9 digits.
const char* const kFarApartParts[] = {
    "1:1e-999999999",        "1:1e-2000000000",      "sin(1e-999999999+i)",  "tan(1e-100000000+i)",
    "zeta(1+1e-30000000i)",  "1:erfc(30000)",        "1:1e-30000000",        "tan(1+1e-30000000i)",
    "ctg(1+1e-30000000i)",   "sec(1+1e-30000000i)",  "csc(1+1e-30000000i)",  "sinh(1+1e-30000000i)",
    "cosh(1+1e-30000000i)",  "tanh(1+1e-30000000i)", "acosh(2+1e-30000000i)", "asech(0.5+1e-30000000i)",
    "(2+1e-30000000i)^0.5",
};

void AP_FarApartParts(benchmark::State& state) {
    Setup();
    // The argument picks one text, and the label shows it in the report.
    const char* text = kFarApartParts[state.range(0)];
    state.SetLabel(text);
    for (auto _ : state) {
        AP::Item item(AP::kList);
        AP::Parse(item, text);
        item.Calculate();
        benchmark::DoNotOptimize(item);
    }
}

// A typed vector of n ones parsed, evaluated and written as the console does.
template <class Core>
void LongVector(benchmark::State& state) {
    Setup();
    std::string text = "{1";
    // An argument of 40000 gives "{1" followed by 39999 copies of ",1", which is 40000 ones.
    for (std::int64_t i = 1; i < state.range(0); ++i) text += ",1";
    text += "}";
    for (auto _ : state) {
        typename Core::Item item(Core::kList);
        Core::Parse(item, text.c_str());
        item.Calculate();
        // Formatting is inside the timed loop, so the result counts toward the time as well as
        // parsing and evaluation.
        benchmark::DoNotOptimize(valuetext::FormatVisible<typename Core::Value>(item, 20, false, false));
    }
}
void AP_LongVector(benchmark::State& s) { LongVector<AP>(s); }
void Dbl_LongVector(benchmark::State& s) { LongVector<Dbl>(s); }

}  // namespace

BENCHMARK(AP_ParseIntegerMix);
BENCHMARK(Dbl_ParseIntegerMix);
BENCHMARK(AP_ParseEvaluateIntegerMix);
BENCHMARK(Dbl_ParseEvaluateIntegerMix);
BENCHMARK(AP_ParseEvaluateTypicalMix);
BENCHMARK(Dbl_ParseEvaluateTypicalMix);
BENCHMARK(AP_EvaluateCopyPolynomial);
BENCHMARK(Dbl_EvaluateCopyPolynomial);
BENCHMARK(AP_EvaluateCopyTrig);
BENCHMARK(Dbl_EvaluateCopyTrig);
// DenseRange registers one run for each index from 0 to 16, covering all 17 texts.
BENCHMARK(AP_FarApartParts)->DenseRange(0, std::size(kFarApartParts) - 1)->Unit(benchmark::kMillisecond);
// Each core runs at two vector lengths, so the growth in time with n can be compared.
BENCHMARK(AP_LongVector)->Arg(40000)->Arg(60000)->Unit(benchmark::kMillisecond);
BENCHMARK(Dbl_LongVector)->Arg(40000)->Arg(60000)->Unit(benchmark::kMillisecond);
