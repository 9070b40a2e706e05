// The visual solver's root search over a plot's samples: candidate intervals
// from a scan of the columns, the list of parts of the X axis already
// examined, and the refinement of a sign change by false position in doubles.
#pragma once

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
