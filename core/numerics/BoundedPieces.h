// Where an integrand's mass lies, found by enclosures of its values: the
// range is split where an enclosure is large beside what samples show, and
// pieces whose enclosure proves their share negligible are set aside.
#include "CoreNamespace.h"

#include <vector>

#include "numerics/GslFunction.h"
#include "numerics/Intervals.h"

#if (ZEL_CORE_IS_AP && !defined(ZEL_AP_BOUNDEDPIECES_H)) || (!ZEL_CORE_IS_AP && !defined(ZEL_DBL_BOUNDEDPIECES_H))
#if ZEL_CORE_IS_AP
#define ZEL_AP_BOUNDEDPIECES_H
#else
#define ZEL_DBL_BOUNDEDPIECES_H
#endif

namespace ZEL_CORE_NS {
namespace NumMethods {

// A real function's enclosure over [lo, hi] (lo = hi: at a point).
struct RangeBounds {
    // false where none is known (the function holds what no enclosure takes,
    // or is unbounded there)
    virtual bool Bound(const Float& lo, const Float& hi, Interval& out) = 0;
    // Whether the function takes enclosures at all (somewhere).
    virtual bool Bounded() = 0;

protected:
    ~RangeBounds() = default;
};

struct Piece {
    Float a, b;
    bool bounded;   // bound is known
    Float bound;    // of |integral| over the piece (width times the largest |f|, up to a power of ten)
};

struct LocatedMass {
    enum class Kind {
        kNoBounds,   // the function takes no enclosure: integrate the range as it is
        kWhole,      // the samples of the whole range already see its mass
        kPieces,     // integrate the pieces; the rest lies within aside
    } kind = Kind::kNoBounds;
    std::vector<Piece> pieces;   // in order, apart
    Float aside = 0;             // a bound of |integral| over the pieces set aside
};

// Splits [a, b] (a < b) until the pieces whose samples do not see their
// enclosure hold together at most a small share of epsrel of the integral
// of |f| over those that do. Throws CannotBeEvaluatedError where the budget
// of splits runs out first, or where the integral over a piece may lie
// beyond the number's range.
// values: f by its Values, where an enclosure at a point does not tell |f|.
LocatedMass LocateMass(RangeBounds& f, gsl_function& values, const Float& a, const Float& b, const Float& epsrel);

}  // namespace NumMethods
}  // namespace ZEL_CORE_NS

#endif
