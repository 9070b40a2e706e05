/*
 * Finds roots of a sampled function. ScanForRoots turns sign changes and dips between neighbouring
 * samples into candidate x intervals. ExaminedList remembers sign-change intervals already
 * searched, so only their new parts are refined. RefineRoot narrows one interval by false position
 * on an EquationOfX, and any exception thrown during evaluation becomes no root.
 */
#include "RootSearch.h"

#include <algorithm>
#include <cmath>

#include "PlotModel.h"

namespace Plot {

void ScanForRoots(const std::vector<double>& s, const PlotModel& model, std::vector<Candidate>& out) {
    out.clear();
    const int count = static_cast<int>(s.size());
    // The scan runs right to left, so candidates come out in decreasing x.
    for (int n = count - 2; n >= 0; --n) {
        const double a = s[n], b = s[n + 1];
        if (a * b <= 0) {   // false for a NaN product
            out.push_back({{model.ColumnToX(n), model.ColumnToX(n + 1)}, kSignChange});
        } else if (n >= 2 && n <= count - 3 && std::fabs(b) < std::fabs(a) && std::fabs(s[n + 2]) > std::fabs(b)) {
            out.push_back({{model.ColumnToX(n), model.ColumnToX(n + 2)}, kLocalMinimum});
        }
    }
}

bool EverySampleIsZero(const std::vector<double>& s) {
    // Undefined samples are skipped; with no defined sample the result is false.
    bool zero = false;
    for (double v : s) {
        if (IsUndefined(v)) continue;
        if (v != 0) return false;
        zero = true;
    }
    return zero;
}

void ExaminedList::Add(const Candidate& c, std::vector<Interval>& toRefine) {
    toRefine.clear();
    if (c.kind != kSignChange) return;
    const Interval i = c.range;
    // Only the first overlapping entry is widened to cover i, and the method then returns.
    for (Interval& e : m_entries) {
        if (i.lo >= e.lo && i.hi <= e.hi) return;   // already examined
        if (i.lo <= e.lo && i.hi >= e.hi) {         // i contains e
            // e = [2, 3] inside i = [1, 4] refines [1, 2] and [3, 4], and the entry becomes [1,
            // 4].
            toRefine.push_back({i.lo, e.lo});
            toRefine.push_back({e.hi, i.hi});
        } else if ((i.lo >= e.lo && i.lo <= e.hi) || (i.hi >= e.lo && i.hi <= e.hi)) {
            // A partial overlap refines only the part of i outside e.
            toRefine.push_back(e.lo > i.lo ? Interval{i.lo, e.lo} : Interval{e.hi, i.hi});
        } else {
            continue;
        }
        e = {std::min(e.lo, i.lo), std::max(e.hi, i.hi)};
        return;
    }
    m_entries.push_back(i);
    toRefine.push_back(i);
}

double FalsePosition(double fa, double fb, double a, double b) {
    const double c = (fa - fb) / (a - b);
    // Where the chord through (a, fa) and (b, fb) crosses zero: a = 0, fa = -1, b = 2, fb = 3 give
    // slope 2 and x = 0.5.
    return -((fa - c * a) / c);
}

namespace {

bool Finite(double v) { return std::isfinite(v); }

Refined None() { return {Refined::kNone, 0, 0, 0}; }
Refined Exact(double x) { return {Refined::kExact, x, x, x}; }

Refined Search(EquationOfX& f, double a, double b) {
    double fa = f.ValueAt(a);
    if (fa == 0) return Exact(a);
    double fb = f.ValueAt(b);
    if (fb == 0) return Exact(b);
    // A bracket needs finite values of opposite sign.
    if (!Finite(fa) || !Finite(fb) || fa * fb > 0) return None();
    // A bracket across 0 holding a root at 0 would shrink toward 0 without
    // end (no relative width there): try 0 itself.
    if (a < 0 && b > 0 && f.ValueAt(0.0) == 0) return Exact(0.0);

    double best = std::min(std::fabs(fa), std::fabs(fb));
    double x = FalsePosition(fa, fb, a, b);
    for (int step = 0; step < kMaxFalsePositionSteps; ++step) {
        if (!Finite(x)) return None();
        const double fx = f.ValueAt(x);
        if (fx == 0) return Exact(x);
        if (!Finite(fx)) return None();
        if (fx * fa < 0) {
            b = x;
            fb = fx;
        } else {
            a = x;
            fa = fx;
        }
        // A magnitude that grows means the iteration is not converging, so the search gives up.
        if (std::fabs(fx) > best) return None();
        best = std::fabs(fx);
        const double next = FalsePosition(fa, fb, a, b);
        if (!Finite(next)) return None();
        // The search stops once the estimate moves less than 1e-10.
        if (std::fabs(x - next) < 1e-10 || next == x) return {Refined::kBracket, next, a, b};
        x = next;
    }
    return {Refined::kBracket, x, a, b};   // the cap: the bracket still holds the sign change
}

}  // namespace

Refined RefineRoot(EquationOfX& f, double a, double b) {
    try {
        return Search(f, a, b);
    } catch (...) {
        return None();
    }
}

}  // namespace Plot
