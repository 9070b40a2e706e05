// The core's mathematical constants (InitMathConstants) and its load-time constants.
#include "CoreConfig.h"

#include <cfloat>
#include <cmath>

#include "Constants.h"
#include "Host.h"
#include "NumberTraits.h"

namespace ZEL_CORE_NS {

void RunInitHooks();   // InitCore.cpp

// ---- load-time constants (built when the library loads) ------------------------

// Every thread copies these (fmath::KeptForProcess).
const Float g_MachineEpsilon = fmath::KeptForProcess(Float(2.220446049250313080847263336181640625e-16));   // 2^-52
const Float g_MaxDouble = fmath::KeptForProcess(Float(DBL_MAX));
const Float g_DegreesPerHalfTurn = fmath::KeptForProcess(Float(180));
const Float g_GradsPerHalfTurn = fmath::KeptForProcess(Float(200));

namespace {
Value MakeComplex(const Float& re, const Float& im) {
    Value v;
    v.Set(fmath::KeptForProcess(re), fmath::KeptForProcess(im));
    return v;
}
}  // namespace

const Value g_ValueI = MakeComplex(Float(0), Float(1));
const Value g_ValueOne = MakeComplex(Float(1), Float(0));
const Value g_RealOne = MakeComplex(Float(1), Float(0));
const Value g_RealZero = MakeComplex(Float(0), Float(0));

// ---- constants set by InitCore -------------------------------------------------------

Float g_Pi, g_HalfPi, g_E, g_Ln10, g_Ln2;
Float g_EulerGamma, g_Sqrt2, g_SqrtPi, g_Sqrt2Pi, g_SqrtHalfPi, g_Ln4, g_Ln2Pi;
Float g_InvSqrtPi, g_InvPi, g_InvSqrt3;
Float g_Half, g_Quarter, g_MinusOne, g_Tiny;
Float g_Bernoulli[kSmallBernoulliCount];
std::vector<Float> g_BernoulliCache;
std::vector<std::vector<Float>> g_BinomialRows;
std::vector<Float> g_ZetaEven;

namespace {

// The constants' values, made once and kept for the process (InitCore may
// run again; every thread copies them).
struct MathConstants {
    Float pi, halfPi, e, ln10, ln2;
    Float eulerGamma, sqrt2, sqrtPi, sqrt2Pi, sqrtHalfPi, ln4, ln2Pi;
    Float invSqrtPi, invPi, invSqrt3;
    Float half, quarter, minusOne, tiny;
    Float bernoulli[kSmallBernoulliCount];
    std::vector<Float> zetaEven;
};

MathConstants MakeMathConstants() {
    MathConstants c;
#if ZEL_CORE_IS_AP
    c.pi = MAPM::pi();
    c.halfPi = MAPM::halfPi();
    c.e = MAPM::e();
    c.ln10 = MAPM::ln10();
    c.ln2 = MAPM::ln2();
    c.eulerGamma = MAPM("0.5772156649015328606065120900824024310421593360");
    c.sqrt2 = MAPM("1.414213562373095048801688724209698078569671875");
    c.sqrtPi = MAPM("1.772453850905516027298167483341145182797549456");
    c.sqrt2Pi = MAPM("2.506628274631000502415765284811045253006986741");
    c.sqrtHalfPi = MAPM("1.253314137315500251207882642405522626503493370");
    c.ln4 = MAPM("1.386294361119890618834464242916353136151000269");
    c.ln2Pi = MAPM("1.837877066409345483560659472811235279722794947");
    c.invSqrtPi = MAPM("0.564189583547756286948079451560772585844050629");
    c.invPi = MAPM("0.318309886183790671537767526745028724068919291");
    c.invSqrt3 = MAPM("0.577350269189625764509148780501957455647601751");
#else
    c.pi = 3.14159265358979323846;
    c.halfPi = 1.57079632679489661923;
    c.e = 2.71828182845904523536;
    c.ln10 = 2.30258509299404568402;
    c.ln2 = 0.693147180559945309417;
    c.eulerGamma = 0.5772156649015328606065120900824024310421593360;
    c.sqrt2 = 1.414213562373095048801688724209698078569671875;
    c.sqrtPi = 1.772453850905516027298167483341145182797549456;
    c.sqrt2Pi = 2.506628274631000502415765284811045253006986741;
    c.sqrtHalfPi = 1.253314137315500251207882642405522626503493370;
    c.ln4 = 1.386294361119890618834464242916353136151000269;
    c.ln2Pi = 1.837877066409345483560659472811235279722794947;
    c.invSqrtPi = 0.564189583547756286948079451560772585844050629;
    c.invPi = 0.318309886183790671537767526745028724068919291;
    c.invSqrt3 = 0.577350269189625764509148780501957455647601751;
#endif
    c.half = Float(0.5);
    c.quarter = Float(0.25);
    c.minusOne = Float(-1);
    c.tiny = Float(1e-30);

    // B0..B10 with B1 = +1/2, each fraction one division.
    const int numerators[kSmallBernoulliCount] = {1, 1, 1, 0, -1, 0, 1, 0, -1, 0, 5};
    const int denominators[kSmallBernoulliCount] = {1, 2, 6, 1, 30, 1, 42, 1, 30, 1, 66};
    for (int k = 0; k < kSmallBernoulliCount; ++k)
        c.bernoulli[k] = numerators[k] == 0 ? Float(0) : Float(numerators[k]) / Float(denominators[k]);

    // zeta(2k) from the exact even powers of pi.
    const Float pi2 = c.pi * c.pi;
    const Float pi4 = pi2 * pi2;
    const Float pi6 = pi4 * pi2;
    const Float pi8 = pi6 * pi2;
    const Float pi10 = pi8 * pi2;
    c.zetaEven.assign(kZetaEvenCount, Float(0));
    c.zetaEven[0] = pi2 / Float(6);
    c.zetaEven[2] = pi4 / Float(90);
    c.zetaEven[4] = pi6 / Float(945);
    c.zetaEven[6] = pi8 / Float(9450);
    c.zetaEven[8] = pi10 / Float(93555);

    for (Float* x : {&c.pi, &c.halfPi, &c.e, &c.ln10, &c.ln2, &c.eulerGamma, &c.sqrt2, &c.sqrtPi, &c.sqrt2Pi,
                     &c.sqrtHalfPi, &c.ln4, &c.ln2Pi, &c.invSqrtPi, &c.invPi, &c.invSqrt3, &c.half, &c.quarter,
                     &c.minusOne, &c.tiny})
        *x = fmath::KeptForProcess(*x);
    fmath::KeepEachForProcess(c.bernoulli);
    fmath::KeepEachForProcess(c.zetaEven);
    return c;
}

}  // namespace

void InitMathConstants() {
    static const MathConstants c = MakeMathConstants();
    g_Pi = c.pi;
    g_HalfPi = c.halfPi;
    g_E = c.e;
    g_Ln10 = c.ln10;
    g_Ln2 = c.ln2;
    g_EulerGamma = c.eulerGamma;
    g_Sqrt2 = c.sqrt2;
    g_SqrtPi = c.sqrtPi;
    g_Sqrt2Pi = c.sqrt2Pi;
    g_SqrtHalfPi = c.sqrtHalfPi;
    g_Ln4 = c.ln4;
    g_Ln2Pi = c.ln2Pi;
    g_InvSqrtPi = c.invSqrtPi;
    g_InvPi = c.invPi;
    g_InvSqrt3 = c.invSqrt3;
    g_Half = c.half;
    g_Quarter = c.quarter;
    g_MinusOne = c.minusOne;
    g_Tiny = c.tiny;
    for (int k = 0; k < kSmallBernoulliCount; ++k) g_Bernoulli[k] = c.bernoulli[k];
    g_ZetaEven = c.zetaEven;
    g_BernoulliCache.clear();
    g_BinomialRows.clear();
    g_BinomialRows.reserve(100);

    RunInitHooks();
}

}  // namespace ZEL_CORE_NS
