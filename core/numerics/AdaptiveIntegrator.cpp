#include "AdaptiveIntegrator.h"

#include <algorithm>
#include <vector>

#include "ExtrapolationTable.h"
#include "FunctionalErrors.h"
#include "QuadratureConstants.h"
#include "specfun/framework/WorkingNumber.h"

namespace ZEL_CORE_NS {
namespace NumMethods {

namespace {

// epsabs, or epsrel relative to the larger of |value| and the integral of
// |f| (absIntegral), so that an integral of 0, or tiny against the integral
// of |f|, is measured against the size of its terms.
Float Tolerance(const Float& epsabs, const Float& epsrel, const Float& value, const Float& absIntegral) {
    const Float relative = epsrel * fmath::Max(fmath::Abs(value), absIntegral);
    return epsabs > relative ? epsabs : relative;
}

// The double build watches round-off as the classic algorithm does and gives
// up when it dominates; the arbitrary-precision build has digits to spare and
// ends by the spread of its extrapolations instead.
constexpr bool kWatchRoundoff = !fmath::kArbitraryPrecision;

// An extrapolated result is taken when the spread of the last extrapolated
// values is within this relative error: the digits the arbitrary-precision
// integral promises, which the tolerance of 1e-30 would never let an
// extrapolation reach (its error estimate has a floor of 5 EPS |result|).
const Float& ExtrapolationAccepted() {
    static const Float relative = fmath::KeptForProcess(Float(1e-28));   // exact in MAPM: 15 digits of the double
    return relative;
}

// x = (1 - t) / t maps (0, 1] onto [0, +inf).
Float HalfLine(const Float& t) {
    static const Float one = fmath::KeptForProcess(Float(1));
    return (one - t) / t;
}

struct InfiniteTransform : gsl_function {
    explicit InfiniteTransform(gsl_function& f) : f(f) {}
    Float Evaluate(const Float& t) override {
        const Float x = HalfLine(t);
        const Float below = f.Evaluate(-x);
        const Float above = f.Evaluate(x);
        return ((below + above) / t) / t;
    }
    gsl_function& f;
};

struct BelowTransform : gsl_function {
    BelowTransform(gsl_function& f, const Float& b) : f(f), b(b) {}
    Float Evaluate(const Float& t) override { return (f.Evaluate(b - HalfLine(t)) / t) / t; }
    gsl_function& f;
    const Float& b;
};

struct AboveTransform : gsl_function {
    AboveTransform(gsl_function& f, const Float& a) : f(f), a(a) {}
    Float Evaluate(const Float& t) override { return (f.Evaluate(a + HalfLine(t)) / t) / t; }
    gsl_function& f;
    const Float& a;
};

// The running sums keep some guard digits beyond a Value's (exact sums of
// terms far apart in size would grow without bound).
constexpr int kSumDigits = kValueDigits + 10;
Float Rounded(const Float& x) { return SpecFunctions::Rnd(x, kSumDigits); }

bool SubintervalTooSmall(const Float& a1, const Float& a2, const Float& b2) {
    const double eps = 2.220446049250313e-16;
    const double minNormal = 2.2250738585072014e-308;
    const double u = (1 + 100 * eps) * (std::fabs(fmath::ToDouble(a2)) + 1000 * minNormal);
    return std::fabs(fmath::ToDouble(a1)) <= u && std::fabs(fmath::ToDouble(b2)) <= u;
}

}  // namespace

IntegrationResult IntegrateAdaptive(gsl_function& f, const Float& a, const Float& b, const Float& epsabs,
                                    const Float& epsrel, unsigned limit, IntegrationWorkspace& ws,
                                    GaussKronrodRuleFn rule) {
    const QuadratureConstants& c = Quad();
    ws.Initialise(a, b);

    if (limit > ws.Limit()) throw CannotBeEvaluatedError();
    if constexpr (kWatchRoundoff) {
        if (epsabs <= 0 && (epsrel < 50 * c.eps || epsrel < 0.5e-28)) throw CannotBeEvaluatedError();
    } else {
        if (epsabs <= 0 && epsrel <= 0) throw CannotBeEvaluatedError();
    }

    RuleResult first;
    rule(f, a, b, first);
    ws.SetInitialResult(first.result, first.abserr);

    if constexpr (kWatchRoundoff) {
        const Float tol = Tolerance(epsabs, epsrel, first.result, first.resabs);
        if (first.abserr <= 100 * c.eps * first.resabs && first.abserr > tol)
            throw CannotBeEvaluatedError();   // round-off on the first rule
        if ((first.abserr <= tol && first.abserr != first.resasc) || fmath::IsZero(first.abserr))
            return {first.result, first.abserr, first.resabs};
    }
    if (limit == 1) throw CannotBeEvaluatedError();

    ExtrapolationTable table;
    table.Append(first.result);
    Float area = first.result;
    Float errsum = first.abserr;
    // The integral of |f| as far as the subintervals resolve it: the sum of
    // the moduli of their estimates.
    Float absArea = fmath::Abs(first.result);
    Float resExt = first.result;
    Float errExt = c.big;
    const bool positive = TestPositivity(first.result, first.resabs);
    unsigned iteration = 1;
    Float tolExt = 0;
    Float errLarge = 0;
    bool extrapolating = false;
    bool disallowed = false;
    int failure = 0;
    int roundoff1 = 0, roundoff2 = 0, roundoff3 = 0;
    bool roundoffInTable = false;
    int withoutImprovement = 0;

    // The integral of |f| for the caller: the subintervals' moduli, or the
    // first rule's where those cancel (whole periods in each).
    const auto Scale = [&] { return fmath::Max(absArea, first.resabs); };

    RuleResult left, right;
    left.wantAbs = right.wantAbs = false;   // only the first rule's integral of |f| is read
    Float aS, bS, rS, eS;
    do {
        unsigned level = 0;
        ws.Retrieve(aS, bS, rS, eS, level);
        const unsigned currentLevel = level + 1;
        const Float a1 = aS;
        const Float b1 = c.half * (aS + bS);
        const Float& a2 = b1;
        const Float b2 = bS;
        ++iteration;

        rule(f, a1, b1, left);
        rule(f, a2, b2, right);

        const Float area12 = Rounded(left.result + right.result);
        const Float error12 = Rounded(left.abserr + right.abserr);
        const Float lastE = eS;

        errsum = Rounded((errsum + error12) - eS);
        area = Rounded((area + area12) - rS);
        absArea = Rounded((absArea + (fmath::Abs(left.result) + fmath::Abs(right.result))) - fmath::Abs(rS));
        const Float tol = Tolerance(epsabs, epsrel, area, absArea);

        if constexpr (kWatchRoundoff) {
            if (left.resasc != left.abserr && right.resasc != right.abserr) {
                if (fmath::Abs(rS - area12) <= 1e-5 * fmath::Abs(area12) && error12 >= 0.99 * eS) {
                    if (extrapolating)
                        ++roundoff2;
                    else
                        ++roundoff1;
                }
                if (iteration > 10 && error12 > eS) ++roundoff3;
            }
            if (roundoff1 + roundoff2 >= 10 || roundoff3 >= 20) failure = 2;
            if (roundoff2 >= 5) roundoffInTable = true;
            if (SubintervalTooSmall(a1, a2, b2)) failure = 4;
        }

        ws.Update(a1, b1, left.result, left.abserr, a2, b2, right.result, right.abserr);

        if (errsum <= tol) return {ws.SumResults(), errsum, Scale()};
        if (kWatchRoundoff && failure != 0) break;
        if (iteration >= limit - 1) {
            failure = 1;
            break;
        }
        if (iteration == 2) {
            errLarge = errsum;
            tolExt = tol;
            table.Append(area);
            continue;
        }
        if (disallowed) continue;

        errLarge -= lastE;
        if (currentLevel < ws.MaxLevel()) errLarge += error12;

        if (!extrapolating) {
            if (ws.IsLargeInterval()) continue;
            extrapolating = true;
            ws.SetMaxErrIndex(1);
        }

        if (!roundoffInTable && errLarge > tolExt && ws.IncreaseMaxErrIndex()) continue;

        table.Append(area);
        Float reseps, abseps;
        table.Extrapolate(reseps, abseps);
        if constexpr (kWatchRoundoff) {
            ++withoutImprovement;
            if (withoutImprovement > 15 && errExt < 0.001 * errsum) failure = 5;
        }
        if (abseps < errExt) {
            withoutImprovement = 0;
            errExt = abseps;
            resExt = reseps;
            tolExt = Tolerance(epsabs, epsrel, reseps, absArea);
            if (errExt <= tolExt) break;
            if (!kWatchRoundoff && table.Spread() <= ExtrapolationAccepted() * fmath::Abs(reseps)) break;
        }
        if (table.Count() == 1) disallowed = true;
        if (failure == 5) break;   // only the round-off watch sets it
        ws.ResetMaxErrIndex();
        extrapolating = false;
        errLarge = errsum;
    } while (iteration < limit);

    if (failure != 0) throw CannotBeEvaluatedError();
    if (roundoffInTable) throw CannotBeEvaluatedError();   // only the round-off watch sets it

    if (errExt == c.big) return {ws.SumResults(), errsum, Scale()};

    const Float modulusOfArea = fmath::Abs(area);
    const Float maxArea = fmath::Max(fmath::Abs(resExt), modulusOfArea);
    if (!positive && maxArea < c.hundredth * first.resabs) return {resExt, errExt, Scale()};

    if (fmath::IsZero(area)) throw CannotBeEvaluatedError();   // errsum > 0 = |area|: divergent
    const Float ratio = resExt / area;
    if (ratio < c.hundredth || ratio > c.hundred || errsum > modulusOfArea) throw CannotBeEvaluatedError();
    return {resExt, errExt, Scale()};
}

namespace {

// Pieces of a long range: from each end, and from 0 inside it, pieces
// growing from a unit step up to the middle (doubling for the first
// kDoublings, fourfold beyond), so that mass crowded at an end or at 0
// meets pieces near its own size. The unit is 1, or 4^-kMaxFourfold of
// the range where that is larger (a range beyond 1e300).
constexpr int kDoublings = 8;
constexpr int kMaxFourfold = 512;
constexpr int kSplitPieces = 16;   // a piece that fails is split into these
constexpr int kMaxSplitDepth = 2;

void AddGradedPoints(const Float& from, const Float& to, std::vector<Float>& points) {
    const Float length = to - from;
    const Float middle = Quad().half * (from + to);
    Float unit = 1;
    static const Float share = fmath::KeptForProcess(fmath::Pow(Float(2), Float(-2 * kMaxFourfold - kDoublings)));
    const Float smallest = length * share;
    if (unit < smallest) unit = smallest;
    int steps = 0;
    for (Float step = unit; from + step < middle; step = step * Float(++steps <= kDoublings ? 2 : 4)) {
        points.push_back(from + step);
        points.push_back(to - step);
    }
    points.push_back(middle);
}

std::vector<Float> GradedPoints(const Float& a, const Float& b) {
    std::vector<Float> points{a, b};
    if (a < Float(0) && Float(0) < b) {
        points.push_back(Float(0));
        AddGradedPoints(a, Float(0), points);
        AddGradedPoints(Float(0), b, points);
    } else {
        AddGradedPoints(a, b, points);
    }
    std::sort(points.begin(), points.end());
    points.erase(std::unique(points.begin(), points.end()), points.end());
    return points;
}

struct PieceSum {
    Float result = 0;
    Float abserr = 0;
    unsigned long subintervals = 0;   // made by all pieces so far
};

// Subintervals all pieces may make together, in capacities of one
// workspace: beyond it the range holds more than the rules can follow
// (sin(x) over 1e10) and the integral is refused.
constexpr unsigned long kPieceBudget = 20;

void ChargeSubintervals(const IntegrationWorkspace& ws, PieceSum& sum) {
    sum.subintervals += ws.Size();
    if (sum.subintervals > kPieceBudget * ws.Limit()) throw CannotBeEvaluatedError();
}

// [a, b] by the adaptive scheme with the absolute tolerance epsabs; where it
// fails, in equal pieces, each with its share of epsabs.
void IntegratePiece(gsl_function& f, const Float& a, const Float& b, const Float& epsabs, const Float& epsrel,
                    unsigned limit, IntegrationWorkspace& ws, int depth, PieceSum& sum) {
    try {
        const IntegrationResult r = IntegrateAdaptive(f, a, b, epsabs, epsrel, limit, ws, &GaussKronrod21);
        ChargeSubintervals(ws, sum);
        sum.result = Rounded(sum.result + r.result);
        sum.abserr = Rounded(sum.abserr + r.abserr);
        return;
    } catch (const FunctionalFailure&) {
        throw;
    } catch (const CannotBeEvaluatedError&) {
        ChargeSubintervals(ws, sum);
        if (depth >= kMaxSplitDepth) throw;
    }
    const Float width = (b - a) / Float(kSplitPieces);
    const Float share = epsabs / Float(kSplitPieces);
    for (int i = 0; i < kSplitPieces; ++i) {
        const Float from = a + width * Float(i);
        const Float to = i + 1 == kSplitPieces ? b : a + width * Float(i + 1);
        IntegratePiece(f, from, to, share, epsrel, limit, ws, depth + 1, sum);
    }
}

// The integral as the sum over graded pieces. Their first rules measure the
// integral of |f|, which sets each piece's absolute tolerance.
IntegrationResult IntegrateInPieces(gsl_function& f, const Float& a, const Float& b, const Float& epsrel,
                                    unsigned limit, IntegrationWorkspace& ws) {
    const std::vector<Float> points = GradedPoints(a, b);
    const int pieces = static_cast<int>(points.size()) - 1;
    Float absIntegral = 0;
    RuleResult first;
    for (int i = 0; i < pieces; ++i) {
        GaussKronrod21(f, points[i], points[i + 1], first);
        absIntegral = Rounded(absIntegral + first.resabs);
    }
    const Float epsabs = epsrel * absIntegral / Float(pieces);
    PieceSum sum;
    for (int i = 0; i < pieces; ++i) IntegratePiece(f, points[i], points[i + 1], epsabs, epsrel, limit, ws, 0, sum);
    if (sum.abserr > epsrel * fmath::Max(fmath::Abs(sum.result), absIntegral) * Float(kSplitPieces))
        throw CannotBeEvaluatedError();
    return {sum.result, sum.abserr, absIntegral};
}

// A range this many times the unit step is long: its mass may hide from
// the rules' points (crowded at an end) or outnumber their subintervals
// (many oscillations).
const Float& LongRange() {
    static const Float length = fmath::KeptForProcess(Float(64));
    return length;
}

}  // namespace

IntegrationResult IntegrateFinite(gsl_function& f, const Float& a, const Float& b, const Float& epsabs,
                                  const Float& epsrel, unsigned limit, IntegrationWorkspace& workspace) {
    const bool longRange = b - a > LongRange();
    try {
        const IntegrationResult r = IntegrateAdaptive(f, a, b, epsabs, epsrel, limit, workspace, &GaussKronrod21);
        // every point zero: look again where mass may crowd
        if (!(longRange && fmath::IsZero(r.result) && fmath::IsZero(r.abserr))) return r;
    } catch (const FunctionalFailure&) {
        throw;   // a nested functional's own text
    } catch (const CannotBeEvaluatedError&) {
        if (!longRange) throw;
    }
    return IntegrateInPieces(f, a, b, epsrel, limit, workspace);
}

IntegrationResult IntegrateInfinite(gsl_function& f, const Float& epsabs, const Float& epsrel,
                                    unsigned limit, IntegrationWorkspace& workspace) {
    InfiniteTransform transformed(f);
    return IntegrateAdaptive(transformed, Float(0), Float(1), epsabs, epsrel, limit, workspace,
                             &GaussKronrod15);
}

IntegrationResult IntegrateBelow(gsl_function& f, const Float& b, const Float& epsabs, const Float& epsrel,
                                 unsigned limit, IntegrationWorkspace& workspace) {
    BelowTransform transformed(f, b);
    return IntegrateAdaptive(transformed, Float(0), Float(1), epsabs, epsrel, limit, workspace,
                             &GaussKronrod15);
}

IntegrationResult IntegrateAbove(gsl_function& f, const Float& a, const Float& epsabs, const Float& epsrel,
                                 unsigned limit, IntegrationWorkspace& workspace) {
    AboveTransform transformed(f, a);
    return IntegrateAdaptive(transformed, Float(0), Float(1), epsabs, epsrel, limit, workspace,
                             &GaussKronrod15);
}

}  // namespace NumMethods
}  // namespace ZEL_CORE_NS
