// Speed of the numerical functionals in both cores, through the expression
// language: integrals of a smooth and of an end-point singular function,
// derivatives of order 1 and 4, and a sum of 10^5 terms. Reports the time of
// one functional and the operand evaluations per second.
#include "APCore.h"
#include "DblCore.h"

#include <benchmark/benchmark.h>

namespace {

struct AP {
    using Value = APCore::Value;
    using Item = APCore::ExpressionItem;
    using AppEnvironment = APCore::AppEnvironment;
    using RegisterEnvironment = APCore::RegisterEnvironment;
    static void Init(AppEnvironment* a, RegisterEnvironment* r, Value::Environment* v) { APCore::InitCore(a, r, v); }
    static void Parse(Item& item, const char* text) { APCore::Parse(item, text); }
};

struct Dbl {
    using Value = DblCore::Value;
    using Item = DblCore::ExpressionItem;
    using AppEnvironment = DblCore::AppEnvironment;
    using RegisterEnvironment = DblCore::RegisterEnvironment;
    static void Init(AppEnvironment* a, RegisterEnvironment* r, Value::Environment* v) { DblCore::InitCore(a, r, v); }
    static void Parse(Item& item, const char* text) { DblCore::Parse(item, text); }
};

// A host that counts the cancel polls: the integral and the sum poll once
// before each evaluation of their operand.
template <typename Core>
struct CountingHost : Core::AppEnvironment, Core::RegisterEnvironment, Core::Value::Environment {
    long polls = 0;
    typename Core::Value registers[11];
    bool IsCancelled(int) override {
        ++polls;
        return false;
    }
    typename Core::Value* GetRegister(int index) override { return &registers[index]; }
    void RegisterChanged(int) override {}
    int GetAngleUnit() override { return 0; }
    void EncodeBlob(CComBSTR&, const unsigned char*, int) override {}
    void DecodeBlob(CComBSTR&, unsigned char*, int) override {}
    int GetBlobSize(CComBSTR&) override { return 0; }
};

template <typename Core>
typename Core::Item Parsed(const char* text) {
    typename Core::Item item;
    item.Init();   // a fresh list
    Core::Parse(item, text);
    return item;
}

// Evaluates text (parsed once) per iteration. The integral and the sum poll
// the host once before each evaluation of their operand, and the operand's
// own functions may poll too: one bare evaluation of the operand (at x = 0.5,
// n = 1) tells how many polls an evaluation costs. The derivative polls in
// its other phases as well and takes as many samples as its steps need: no
// evaluation count for it (fixedEvaluations < 0).
template <typename Core>
void RunFunctional(benchmark::State& state, const char* text, const char* operand, long fixedEvaluations) {
    CountingHost<Core> host;
    Core::Init(&host, &host, &host);
    {
        typename Core::Item bare = Parsed<Core>(operand);
        typename Core::Item::CalcContext ctx;
        ctx.x = 0.5;
        ctx.n = 1;
        bare.Calculate(&ctx);
    }
    const long pollsPerEvaluation = 1 + host.polls;
    host.polls = 0;

    const typename Core::Item parsed = Parsed<Core>(text);
    long runs = 0;
    for (auto _ : state) {
        typename Core::Item copy(parsed);
        copy.Calculate();
        benchmark::DoNotOptimize(copy.GetType());
        ++runs;
    }
    if (fixedEvaluations >= 0) {
        const double evaluations = fixedEvaluations > 0 ? double(fixedEvaluations) * double(runs)
                                                        : double(host.polls) / double(pollsPerEvaluation);
        state.counters["evaluations"] = benchmark::Counter(evaluations / double(runs > 0 ? runs : 1));
        state.counters["evaluations/s"] = benchmark::Counter(evaluations, benchmark::Counter::kIsRate);
    }
    Core::Init(nullptr, nullptr, nullptr);
}

template <typename Core>
void IntegralSmooth(benchmark::State& state) { RunFunctional<Core>(state, "int(e^(-x^2), 0, 1)", "e^(-x^2)", 0); }
template <typename Core>
void IntegralEndSingular(benchmark::State& state) {
    RunFunctional<Core>(state, "int(x^(-0.5), 0, 1)", "x^(-0.5)", 0);
}
template <typename Core>
void DerivativeOrder1(benchmark::State& state) { RunFunctional<Core>(state, "der(sin(x), 1)", "sin(x)", -1); }
template <typename Core>
void DerivativeOrder4(benchmark::State& state) { RunFunctional<Core>(state, "der(sin(x), 1, 4)", "sin(x)", -1); }
// Beside a singularity the steps shrink with the distance to it.
template <typename Core>
void DerivativeBesideSingularity(benchmark::State& state) {
    RunFunctional<Core>(state, "der(ln(x), 0.02)", "ln(x)", -1);
}
// Long ranges: the mass at one end, many oscillations (both run in pieces).
template <typename Core>
void IntegralMassAtEnd(benchmark::State& state) { RunFunctional<Core>(state, "int(e^(-x), 0, 1e10)", "e^(-x)", 0); }
template <typename Core>
void IntegralOscillating(benchmark::State& state) {
    RunFunctional<Core>(state, "int(sin(x)^2, 0, 1e4)", "sin(x)^2", 0);
}
// A peak far inside a long range, found by the integrand's enclosures.
template <typename Core>
void IntegralPeakFarInside(benchmark::State& state) {
    RunFunctional<Core>(state, "int(e^(-(x-5e5)^2), 0, 1e6)", "e^(-(x-5e5)^2)", 0);
}
// A decaying oscillation and a slow tail: half periods as an alternating
// series, the tail over ln(x).
template <typename Core>
void IntegralOscillationTimesDecay(benchmark::State& state) {
    RunFunctional<Core>(state, "int(sin(10*x)*e^(-x/100), 0, 1e4)", "sin(10*x)*e^(-x/100)", 0);
}
template <typename Core>
void IntegralSincToInfinity(benchmark::State& state) {
    RunFunctional<Core>(state, "int(sin(x)/x, 1e-30, inf)", "sin(x)/x", 0);
}
template <typename Core>
void IntegralSlowTail(benchmark::State& state) { RunFunctional<Core>(state, "int(x^-1.01, 1, inf)", "x^-1.01", 0); }
template <typename Core>
void Sum100000Terms(benchmark::State& state) { RunFunctional<Core>(state, "sum(1/n^2, 1, 100000)", "1/n^2", 0); }

BENCHMARK_TEMPLATE(IntegralSmooth, AP)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(IntegralSmooth, Dbl)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(IntegralEndSingular, AP)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(IntegralEndSingular, Dbl)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(DerivativeOrder1, AP)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(DerivativeOrder1, Dbl)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(DerivativeOrder4, AP)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(DerivativeOrder4, Dbl)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(DerivativeBesideSingularity, AP)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(DerivativeBesideSingularity, Dbl)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(IntegralMassAtEnd, AP)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(IntegralMassAtEnd, Dbl)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(IntegralOscillating, AP)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK_TEMPLATE(IntegralOscillationTimesDecay, AP)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(IntegralOscillationTimesDecay, Dbl)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(IntegralSincToInfinity, AP)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(IntegralSincToInfinity, Dbl)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(IntegralSlowTail, AP)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(IntegralPeakFarInside, AP)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(IntegralPeakFarInside, Dbl)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(IntegralOscillating, Dbl)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(Sum100000Terms, AP)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(Sum100000Terms, Dbl)->Unit(benchmark::kMillisecond);

}  // namespace
