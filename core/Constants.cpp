// The core's mathematical constants (InitMathConstants) and its load-time constants.
#include "CoreConfig.h"

#include <cfloat>
#include <cmath>
#include <utility>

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

// ---- constants made by InitCore -----------------------------------------------------

namespace {

// The storage behind the exported names: written once, by the first InitCore,
// and never copied, assigned or moved as a whole.
struct MathConstants {
    MathConstants() = default;
    MathConstants(const MathConstants&) = delete;
    MathConstants& operator=(const MathConstants&) = delete;

    Float pi, halfPi, e, ln10, ln2;
    Float eulerGamma, sqrt2, sqrtPi, sqrt2Pi, sqrtHalfPi, ln4, ln2Pi;
    Float invSqrtPi, invPi, invSqrt3;
    Float half, quarter, minusOne, tiny;
};

MathConstants g_made;

// The constants, made by the first InitCore and kept for the process (every
// thread copies them); a later InitCore leaves them as they are.
void MakeMathConstants() {
    MathConstants& k = g_made;
    k.pi = fmath::LibraryPi();
    k.halfPi = fmath::LibraryHalfPi();
    k.e = fmath::LibraryE();
    k.ln10 = fmath::LibraryLn10();
    k.ln2 = fmath::LibraryLn2();
    // 46 digits: exact decimals in the decimal build, the nearest doubles in the other
    k.eulerGamma = fmath::FromText("0.5772156649015328606065120900824024310421593360");
    k.sqrt2 = fmath::FromText("1.414213562373095048801688724209698078569671875");
    k.sqrtPi = fmath::FromText("1.772453850905516027298167483341145182797549456");
    k.sqrt2Pi = fmath::FromText("2.506628274631000502415765284811045253006986741");
    k.sqrtHalfPi = fmath::FromText("1.253314137315500251207882642405522626503493370");
    k.ln4 = fmath::FromText("1.386294361119890618834464242916353136151000269");
    k.ln2Pi = fmath::FromText("1.837877066409345483560659472811235279722794947");
    k.invSqrtPi = fmath::FromText("0.564189583547756286948079451560772585844050629");
    k.invPi = fmath::FromText("0.318309886183790671537767526745028724068919291");
    k.invSqrt3 = fmath::FromText("0.577350269189625764509148780501957455647601751");
    k.half = Float(0.5);
    k.quarter = Float(0.25);
    k.minusOne = Float(-1);
    k.tiny = Float(1e-30);
    for (Float* x : {&k.pi, &k.halfPi, &k.e, &k.ln10, &k.ln2, &k.eulerGamma, &k.sqrt2, &k.sqrtPi, &k.sqrt2Pi,
                     &k.sqrtHalfPi, &k.ln4, &k.ln2Pi, &k.invSqrtPi, &k.invPi, &k.invSqrt3, &k.half, &k.quarter,
                     &k.minusOne, &k.tiny})
        *x = fmath::KeptForProcess(std::move(*x));
}

}  // namespace

const Float& g_Pi = g_made.pi;
const Float& g_HalfPi = g_made.halfPi;
const Float& g_E = g_made.e;
const Float& g_Ln10 = g_made.ln10;
const Float& g_Ln2 = g_made.ln2;
const Float& g_EulerGamma = g_made.eulerGamma;
const Float& g_Sqrt2 = g_made.sqrt2;
const Float& g_SqrtPi = g_made.sqrtPi;
const Float& g_Sqrt2Pi = g_made.sqrt2Pi;
const Float& g_SqrtHalfPi = g_made.sqrtHalfPi;
const Float& g_Ln4 = g_made.ln4;
const Float& g_Ln2Pi = g_made.ln2Pi;
const Float& g_InvSqrtPi = g_made.invSqrtPi;
const Float& g_InvPi = g_made.invPi;
const Float& g_InvSqrt3 = g_made.invSqrt3;
const Float& g_Half = g_made.half;
const Float& g_Quarter = g_made.quarter;
const Float& g_MinusOne = g_made.minusOne;
const Float& g_Tiny = g_made.tiny;

void InitMathConstants() {
    static const bool made = (MakeMathConstants(), true);
    (void)made;
    RunInitHooks();
}

}  // namespace ZEL_CORE_NS
