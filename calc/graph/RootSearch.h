// The visual solver's root search over a plot's samples: candidate intervals
// from a scan of the columns, the list of parts of the X axis already
// examined, and the refinement of a sign change by false position in doubles.
#pragma once

#include <algorithm>
#include <vector>

namespace Plot {

class PlotModel;

struct Interval {
    double lo, hi;
};

enum CandidateKind { kSignChange = 0, kLocalMinimum = 1 };

struct Candidate {
    Interval range;
    CandidateKind kind;
};

// Candidates of samples s of the model's columns, for n from N - 2 down to 0:
// a sign change between n and n + 1 (an undefined sample, +infinity, counts
// as positive; a NaN product does not), else a local minimum of |s| at n + 1.
void ScanForRoots(const std::vector<double>& s, const PlotModel& model, std::vector<Candidate>& out);

// True when every defined sample is exactly 0 and at least one is: the
// equation has no isolated roots to list on this range.
bool EverySampleIsZero(const std::vector<double>& s);

// Merges roots found by one scan (any order) into roots (ascending x, unique
// x): one whose x is listed already is dropped. Root is any record with a
// double x; the cost is one sort, not one per root.
template <typename Root>
void MergeRoots(std::vector<Root>& roots, std::vector<Root>& found) {
    const auto byX = [](const Root& a, const Root& b) { return a.x < b.x; };
    const auto sameX = [](const Root& a, const Root& b) { return a.x == b.x; };
    std::stable_sort(found.begin(), found.end(), byX);
    found.erase(std::unique(found.begin(), found.end(), sameX), found.end());
    const std::size_t old = roots.size();
    for (Root& r : found)
        if (!std::binary_search(roots.begin(), roots.begin() + static_cast<std::ptrdiff_t>(old), r, byX))
            roots.push_back(std::move(r));
    std::inplace_merge(roots.begin(), roots.begin() + static_cast<std::ptrdiff_t>(old), roots.end(), byX);
    found.clear();
}

// The parts of the X axis already refined since the equation was set. Only
// sign-change candidates enter it: a local minimum is never refined, and
// entering it would hide the sign changes a later zoom shows inside it.
class ExaminedList {
public:
    void Clear() { m_entries.clear(); }
    // Records the candidate; the intervals still to refine go to toRefine
    // (the list is already updated, so refining may safely re-enter).
    void Add(const Candidate& c, std::vector<Interval>& toRefine);
    const std::vector<Interval>& Entries() const { return m_entries; }

private:
    std::vector<Interval> m_entries;
};

// The equation as the solver refines it: throws on any evaluation error.
class EquationOfX {
public:
    virtual double ValueAt(double x) = 0;
protected:
    ~EquationOfX() = default;
};

// The zero of the chord through (a, fa) and (b, fb).
double FalsePosition(double fa, double fb, double a, double b);

struct Refined {
    enum Kind { kNone, kExact, kBracket } kind;
    double x;       // the exact zero, or the last estimate of a bracket
    double a, b;    // the final bracket (kBracket)
};

constexpr int kMaxFalsePositionSteps = 100;

// Refines a sign change in [a, b]: an exact zero at an end, at x = 0 inside
// the bracket, or at an estimate; else the final bracket of false position.
// kNone when the signs agree, when |f| grows, when a value is not finite, or
// when f throws.
Refined RefineRoot(EquationOfX& f, double a, double b);

}  // namespace Plot
