// Internal: an expansion whose terms may rise before they fall (Hankel's
// sums where the order's square exceeds the modulus), on the metered
// driver's per-part errors (MeteredSeries.h). Until its terms begin to fall
// the sum neither stops nor takes a term for its smallest; from then on it
// runs as SumAsymptotic: it stops when each part is settled against its own
// size, or before a term that is not smaller than the one before
// (truncated, that term in its errors). A term that is exactly zero ends it
// (a finite expansion). A term's size is its modulus (squared, at a few
// digits): the parts of complex terms turn, and the larger part alone rises
// and falls by up to sqrt 2 while the terms fall. Its errors carry the rounding of each part's largest
// term, so a caller asks Reaches / ReachesIn whether the rise left the
// digits it needs, and declines where it did not.
//
// Use:
//   const MeteredSum<Complex> s = SumRising(Complex(1), [&](int k, const Complex& t) { ... });
//   if (!s.ReachesIn(result, prefactor, ResultDigits())) ...another way...
//   s.ReportIn(result, prefactor);
#pragma once

#include "CoreConfig.h"

#include <utility>

#include "specfun/framework/MeteredSeries.h"

namespace ZEL_CORE_NS {
namespace SpecFunctions {

namespace detail {

// Digits a term's size is compared at.
constexpr int kSizeDigits = 8;

inline Float RisingSize(const Float& x) { return fmath::Abs(x); }
inline Float RisingSize(const Complex& z) {
    return Add(Mul(z.re, z.re, kSizeDigits), Mul(z.im, z.im, kSizeDigits), kSizeDigits);
}

}  // namespace detail

template <class N, class Next>
MeteredSum<N> SumRising(const N& first, Next&& next, const SumLimits& limits = SumLimits()) {
    MeteredSum<N> result;
    detail::PartTracker tracker(limits);
    N term = first;
    N sum = Rnd(first, limits.digits);
    Float size = detail::RisingSize(first);
    result.terms = 1;
    tracker.Add(detail::PartMagnitudeRe(term), detail::PartMagnitudeIm(term), detail::PartMagnitudeRe(sum),
                detail::PartMagnitudeIm(sum));
    bool falling = false;
    LoopGuard guard(limits.maxTerms);
    for (int n = 1;; ++n) {
        guard.Step();
        N following = next(n, static_cast<const N&>(term));
        Float followingSize = detail::RisingSize(following);
        if (fmath::IsZero(followingSize)) {
            // The expansion ends: its last term is summed, not left out.
            tracker.Add(kZeroMagnitude, kZeroMagnitude, detail::PartMagnitudeRe(sum), detail::PartMagnitudeIm(sum));
            break;
        }
        if (followingSize < size) {
            falling = true;
        } else if (falling) {
            result.truncated = true;
            break;
        }
        size = std::move(followingSize);
        term = std::move(following);
        sum = detail::AddAt(sum, term, limits.digits);
        ++result.terms;
        const bool settled = tracker.Add(detail::PartMagnitudeRe(term), detail::PartMagnitudeIm(term),
                                         detail::PartMagnitudeRe(sum), detail::PartMagnitudeIm(sum));
        if (falling && settled) break;
    }
    result.value = std::move(sum);
    result.errors = tracker.Errors();
    result.rounding = tracker.RoundingErrors();
    return result;
}

}  // namespace SpecFunctions
}  // namespace ZEL_CORE_NS
