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

// The constants, made by the first InitCore and kept for the process (every
// thread copies them); a later InitCore leaves them as they are.
void MakeMathConstants() {
#if ZEL_CORE_IS_AP
    g_Pi = MAPM::pi();
    g_HalfPi = MAPM::halfPi();
    g_E = MAPM::e();
    g_Ln10 = MAPM::ln10();
    g_Ln2 = MAPM::ln2();
    g_EulerGamma = MAPM("0.5772156649015328606065120900824024310421593360");
    g_Sqrt2 = MAPM("1.414213562373095048801688724209698078569671875");
    g_SqrtPi = MAPM("1.772453850905516027298167483341145182797549456");
    g_Sqrt2Pi = MAPM("2.506628274631000502415765284811045253006986741");
    g_SqrtHalfPi = MAPM("1.253314137315500251207882642405522626503493370");
    g_Ln4 = MAPM("1.386294361119890618834464242916353136151000269");
    g_Ln2Pi = MAPM("1.837877066409345483560659472811235279722794947");
    g_InvSqrtPi = MAPM("0.564189583547756286948079451560772585844050629");
    g_InvPi = MAPM("0.318309886183790671537767526745028724068919291");
    g_InvSqrt3 = MAPM("0.577350269189625764509148780501957455647601751");
#else
    g_Pi = 3.14159265358979323846;
    g_HalfPi = 1.57079632679489661923;
    g_E = 2.71828182845904523536;
    g_Ln10 = 2.30258509299404568402;
    g_Ln2 = 0.693147180559945309417;
    g_EulerGamma = 0.5772156649015328606065120900824024310421593360;
    g_Sqrt2 = 1.414213562373095048801688724209698078569671875;
    g_SqrtPi = 1.772453850905516027298167483341145182797549456;
    g_Sqrt2Pi = 2.506628274631000502415765284811045253006986741;
    g_SqrtHalfPi = 1.253314137315500251207882642405522626503493370;
    g_Ln4 = 1.386294361119890618834464242916353136151000269;
    g_Ln2Pi = 1.837877066409345483560659472811235279722794947;
    g_InvSqrtPi = 0.564189583547756286948079451560772585844050629;
    g_InvPi = 0.318309886183790671537767526745028724068919291;
    g_InvSqrt3 = 0.577350269189625764509148780501957455647601751;
#endif
    g_Half = Float(0.5);
    g_Quarter = Float(0.25);
    g_MinusOne = Float(-1);
    g_Tiny = Float(1e-30);

    // B0..B10 with B1 = +1/2, each fraction one division.
    const int numerators[kSmallBernoulliCount] = {1, 1, 1, 0, -1, 0, 1, 0, -1, 0, 5};
    const int denominators[kSmallBernoulliCount] = {1, 2, 6, 1, 30, 1, 42, 1, 30, 1, 66};
    for (int k = 0; k < kSmallBernoulliCount; ++k)
        g_Bernoulli[k] = numerators[k] == 0 ? Float(0) : Float(numerators[k]) / Float(denominators[k]);

    // zeta(2k) from the exact even powers of pi.
    const Float pi2 = g_Pi * g_Pi;
    const Float pi4 = pi2 * pi2;
    const Float pi6 = pi4 * pi2;
    const Float pi8 = pi6 * pi2;
    const Float pi10 = pi8 * pi2;
    g_ZetaEven.assign(kZetaEvenCount, Float(0));
    g_ZetaEven[0] = pi2 / Float(6);
    g_ZetaEven[2] = pi4 / Float(90);
    g_ZetaEven[4] = pi6 / Float(945);
    g_ZetaEven[6] = pi8 / Float(9450);
    g_ZetaEven[8] = pi10 / Float(93555);

    for (Float* x : {&g_Pi, &g_HalfPi, &g_E, &g_Ln10, &g_Ln2, &g_EulerGamma, &g_Sqrt2, &g_SqrtPi, &g_Sqrt2Pi,
                     &g_SqrtHalfPi, &g_Ln4, &g_Ln2Pi, &g_InvSqrtPi, &g_InvPi, &g_InvSqrt3, &g_Half, &g_Quarter,
                     &g_MinusOne, &g_Tiny})
        *x = fmath::KeptForProcess(*x);
    fmath::KeepEachForProcess(g_Bernoulli);
    fmath::KeepEachForProcess(g_ZetaEven);
}

}  // namespace

void InitMathConstants() {
    static const bool made = (MakeMathConstants(), true);
    (void)made;
    g_BernoulliCache.clear();
    g_BinomialRows.clear();
    g_BinomialRows.reserve(100);

    RunInitHooks();
}

}  // namespace ZEL_CORE_NS
