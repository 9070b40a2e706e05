// Each piece gets an enclosure of f over it and samples at the 20 nodes of
// the 21-point Kronrod rule but its center (a peak at a round number, the
// middle of symmetric bounds, would otherwise pass for a resolved one).
// A piece is seen when its enclosure is within kSeenFactor of the largest
// |sample|: its mass is where its samples are. Otherwise its share of the
// integral is at most its width times the enclosure's largest |value|; the
// piece with the largest such bound is split next: at 0 inside it, at the
// geometric middle of ends far apart in size (a range of 1e300 is
// searched in some ten splits a decade of exponent), else in halves. The
// search ends when the bounds of the pieces not seen add up to at most
// kAsideShare of epsrel times the integral of |f| over those seen (by their
// samples), so the rest is proven negligible, not merely unsampled. A piece
// without an enclosure (a pole, ln of 0) is split down to a unit width and
// then left to the rules, which cope with an end singularity or refuse.
#include "numerics/BoundedPieces.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Errors.h"
#include "Host.h"
#include "NumberTraits.h"
#include "numerics/GaussKronrod.h"
#include "numerics/QuadratureConstants.h"

namespace ZEL_CORE_NS {
namespace NumMethods {

namespace {

constexpr double kSeenFactor = 4;        // an enclosure this far above the samples hides nothing big
constexpr double kAsideShare = 0.01;     // of the tolerance: what the pieces set aside may hold
constexpr int kSplitBudget = 600;        // splits before the search gives up
constexpr double kLongPiece = 64;        // ends beyond it, far apart in size: split geometrically
constexpr double kEndRatio = 4;          // far apart in size
constexpr double kUselessShare = 2;      // of a piece's enclosure, its width at a point: no split helps
constexpr double kUnitWidth = 1;         // a piece without an enclosure is left to the rules from here
constexpr double kRangeMargin = 10;      // decades kept clear of the number's range
constexpr double kNoBound = std::numeric_limits<double>::infinity();
constexpr double kNothing = -std::numeric_limits<double>::infinity();

double Log10(const Float& x) { return fmath::IsZero(x) ? kNothing : fmath::ApproxLog10Abs(x); }

// x + y to a bound's digits, without the exact sum of numbers far apart in
// size (its digits would outgrow the number).
Float Near(const Float& x, const Float& y) {
    if (fmath::IsZero(x) || fmath::IsZero(y)) return fmath::BoundRounded(x + y);
    const double gap = Log10(x) - Log10(y);
    if (gap > fmath::kBoundDigits + 2) return x;
    if (gap < -(fmath::kBoundDigits + 2)) return y;
    return fmath::BoundRounded(x + y);
}

// log10 (10^x + 10^y).
double AddLog10(double x, double y) {
    if (x < y) std::swap(x, y);
    if (y == kNothing || x == kNoBound) return x;
    return x + std::log10(1 + std::pow(10.0, y - x));
}

struct Searched {
    Float a, b;
    double boundLog10 = kNoBound;   // log10 of width * max |f| (kNoBound: no enclosure)
    bool seen = false;
    bool useless = false;           // an enclosure wider at a point than the samples' seen threshold
    Float absIntegral = 0;          // the samples' integral of |f| (seen pieces)
};

class Search {
public:
    Search(RangeBounds& f, gsl_function& values, const Float& epsrel)
        : m_f(f), m_values(values), m_limitLog10(std::log10(kAsideShare * fmath::ToDouble(epsrel))) {}

    // false where the function takes no enclosure at all
    bool Classify(Searched& p) {
        Interval whole;
        const Float width = Near(p.b, -p.a);
        if (!m_f.Bound(p.a, p.b, whole)) {
            p.boundLog10 = kNoBound;
            p.seen = width <= Float(kUnitWidth);
            return true;
        }
        p.boundLog10 = Log10(width) + whole.MagnitudeLog10();
        const GaussKronrodTable& rule = GaussKronrod21Table();
        const Float half = Quad().half * width;
        const Float center = Near(p.a, half);
        const Float most = fmath::Max(fmath::Abs(whole.lo), fmath::Abs(whole.hi));
        // (an enclosure below the number's range is seen by no sample)
        const bool belowRange = whole.HasTiny() && whole.tinyLog10 < Log10(most);
        const Float seenFrom = most / Float(kSeenFactor);
        // The nodes from the ends inwards, until one sees the enclosure: the
        // samples' integral of |f| is then short of the rest's terms, which
        // only makes the search's end stricter.
        Float largest = 0, absSum = 0;
        for (int k = 0; k + 1 < rule.n && !(largest >= seenFrom && fmath::Sign(largest) > 0); ++k) {
            const Float offset = half * rule.x[k];
            for (const Float& x : {Near(center, -offset), Near(center, offset)}) {
                const Float smaller = SampleModulus(x);
                if (smaller > largest) largest = smaller;
                absSum = absSum + rule.wk[k] * smaller;
            }
        }
        // samples whose integral lies beyond the number's range: so may the integral
        if (!fmath::IsZero(absSum) && Log10(half) + Log10(absSum) > fmath::kMaxLog10 - kRangeMargin)
            throw CannotBeEvaluatedError();
        p.absIntegral = half * absSum;
        p.seen = !belowRange && fmath::Sign(largest) > 0 && largest >= seenFrom;
        // An enclosure as wide at a point as over the piece (the rounding of
        // a sum cancelling 1e60 to x^2): no split makes it tell more; the
        // rules decide.
        Interval atCenter;
        p.useless = !p.seen && !belowRange && m_f.Bound(center, center, atCenter) && !atCenter.HasTiny() &&
                    Float(kUselessShare) * (atCenter.hi - atCenter.lo) > most;
        if (p.useless) {
            p.boundLog10 = kNoBound;
            p.seen = true;
        }
        return true;
    }

    // |f(x)| as its enclosure at x bounds it from below, or as its Value
    // where that enclosure holds 0 (a special function known only to lie
    // in [-1, 1]); 0 where neither tells.
    Float SampleModulus(const Float& x) {
        Interval at;
        if (m_f.Bound(x, x, at) && fmath::Sign(at.lo) == fmath::Sign(at.hi) && fmath::Sign(at.lo) != 0)
            return fmath::Abs(at.lo) < fmath::Abs(at.hi) ? fmath::Abs(at.lo) : fmath::Abs(at.hi);
        if (m_f.Bound(x, x, at) && (at.HasTiny() || at.hi - at.lo <= fmath::BoundWidening() *
                                                                    fmath::Max(fmath::Abs(at.lo), fmath::Abs(at.hi))))
            return 0;   // a zero of f, or a value below the number's range
        try {
            return fmath::Abs(m_values.Evaluate(x));
        } catch (const Error&) {
            return 0;   // the rules meet the same error, or step past it
        }
    }

    Float SplitPoint(const Searched& p) const {
        const Float zero = 0;
        if (p.a < zero && zero < p.b) return zero;
        const bool negative = p.b <= zero;
        const Float near = negative ? -p.b : p.a;
        const Float far = negative ? -p.a : p.b;
        if (far > Float(kLongPiece) && far > Float(kEndRatio) * near) {
            const double low = std::max(Log10(near), 0.0);
            const Float middle = fmath::Pow(Float(10), Float(std::round(0.5 * (low + Log10(far)))));
            if (near < middle && middle < far) return negative ? -middle : middle;
        }
        return Quad().half * Near(p.a, p.b);
    }

    RangeBounds& m_f;
    gsl_function& m_values;
    const double m_limitLog10;   // log10 of kAsideShare epsrel
};

}  // namespace

LocatedMass LocateMass(RangeBounds& f, gsl_function& values, const Float& a, const Float& b, const Float& epsrel) {
    LocatedMass out;
    Search search(f, values, epsrel);
    std::vector<Searched> pieces(1);
    pieces[0].a = a;
    pieces[0].b = b;
    if (!f.Bounded()) return out;
    search.Classify(pieces[0]);
    if (pieces[0].useless) return out;
    for (int splits = 0;; ++splits) {
        CheckCancelled();
        // the pieces not seen: their bounds' sum and the largest
        double asideLog10 = kNothing;
        Float seenAbs = 0;
        std::size_t next = pieces.size();
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            const Searched& p = pieces[i];
            if (p.seen) {
                seenAbs = seenAbs + p.absIntegral;
                continue;
            }
            asideLog10 = AddLog10(asideLog10, p.boundLog10);
            if (next == pieces.size() || p.boundLog10 > pieces[next].boundLog10) next = i;
        }
        const bool negligible = asideLog10 == kNothing ||
                                (asideLog10 < kNoBound && asideLog10 <= search.m_limitLog10 + Log10(seenAbs));
        if (negligible) {
            for (const Searched& p : pieces)
                if (p.seen && p.boundLog10 < kNoBound && p.boundLog10 > fmath::kMaxLog10 - kRangeMargin)
                    throw CannotBeEvaluatedError();   // its integral may lie beyond the range
            out.aside = asideLog10 == kNothing ? Float(0) : fmath::Pow(Float(10), Float(std::ceil(asideLog10)));
            for (const Searched& p : pieces)
                if (p.seen)
                    out.pieces.push_back({p.a, p.b, p.boundLog10 < kNoBound,
                                          p.boundLog10 < kNoBound ? fmath::Pow(Float(10), Float(std::ceil(p.boundLog10)))
                                                                  : Float(0)});
            std::sort(out.pieces.begin(), out.pieces.end(), [](const Piece& x, const Piece& y) { return x.a < y.a; });
            // pieces split only for want of an enclosure: the rules see the whole as before
            const bool enclosed = std::any_of(pieces.begin(), pieces.end(),
                                              [](const Searched& p) { return p.boundLog10 < kNoBound; });
            out.kind = pieces.size() == 1 || !enclosed ? LocatedMass::Kind::kWhole : LocatedMass::Kind::kPieces;
            return out;
        }
        if (splits >= kSplitBudget) throw CannotBeEvaluatedError();
        const Searched p = pieces[next];
        const Float middle = search.SplitPoint(p);
        if (!(p.a < middle && middle < p.b)) throw CannotBeEvaluatedError();   // no room left to split
        pieces[next].b = middle;
        pieces[next].seen = false;
        search.Classify(pieces[next]);
        Searched right;
        right.a = middle;
        right.b = p.b;
        search.Classify(right);
        pieces.push_back(right);
    }
}

}  // namespace NumMethods
}  // namespace ZEL_CORE_NS
