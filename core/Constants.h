// The core's mathematical constants (made by InitCore) and its load-time
// constants (built when the library loads).
#include "CoreNamespace.h"

#include <vector>

#include "Values.h"

#if (ZEL_CORE_IS_AP && !defined(ZEL_AP_CONSTANTS_H)) || (!ZEL_CORE_IS_AP && !defined(ZEL_DBL_CONSTANTS_H))
#if ZEL_CORE_IS_AP
#define ZEL_AP_CONSTANTS_H
#else
#define ZEL_DBL_CONSTANTS_H
#endif

namespace ZEL_CORE_NS {

// ---- made by the first InitCore (zero before), then kept for the process -------
// Every thread copies these numbers, which share their digits through a count
// kept apart (fmath::KeptForProcess): a name that could be assigned to would
// un-keep one, a move would empty it for every thread. So each is read
// through a const reference to storage that only InitCore writes, once.
ZEL_CORE_API extern const Float& g_Pi;
ZEL_CORE_API extern const Float& g_HalfPi;
ZEL_CORE_API extern const Float& g_E;
ZEL_CORE_API extern const Float& g_Ln10;
ZEL_CORE_API extern const Float& g_Ln2;
ZEL_CORE_API extern const Float& g_EulerGamma;
ZEL_CORE_API extern const Float& g_Sqrt2;
ZEL_CORE_API extern const Float& g_SqrtPi;
ZEL_CORE_API extern const Float& g_Sqrt2Pi;
ZEL_CORE_API extern const Float& g_SqrtHalfPi;
ZEL_CORE_API extern const Float& g_Ln4;
ZEL_CORE_API extern const Float& g_Ln2Pi;
ZEL_CORE_API extern const Float& g_InvSqrtPi;
ZEL_CORE_API extern const Float& g_InvPi;
ZEL_CORE_API extern const Float& g_InvSqrt3;
ZEL_CORE_API extern const Float& g_Half;
ZEL_CORE_API extern const Float& g_Quarter;
ZEL_CORE_API extern const Float& g_MinusOne;
ZEL_CORE_API extern const Float& g_Tiny;                               // 1e-30
// The Bernoulli numbers B0..B10 a kernel keeps as fractions.
constexpr int kSmallBernoulliCount = 11;

// ---- load-time constants ---------------------------------------------------
ZEL_CORE_API extern const Float g_MachineEpsilon;   // 2^-52
ZEL_CORE_API extern const Float g_MaxDouble;
ZEL_CORE_API extern const Float g_DegreesPerHalfTurn;   // 180
ZEL_CORE_API extern const Float g_GradsPerHalfTurn;     // 200
ZEL_CORE_API extern const Value g_ValueI;           // the complex i
ZEL_CORE_API extern const Value g_ValueOne;         // the real 1 (Set(1, 0))
ZEL_CORE_API extern const Value g_RealOne;
ZEL_CORE_API extern const Value g_RealZero;

}  // namespace ZEL_CORE_NS

#endif
