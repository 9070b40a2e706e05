#include "AdaptiveIntegrator.h"

#include "ExtrapolationTable.h"
#include "QuadratureConstants.h"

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
    static const Float relative(1e-28);   // exact in MAPM: 15 digits of the double
    return relative;
}

// x = (1 - t) / t maps (0, 1] onto [0, +inf).
Float HalfLine(const Float& t) {
    static const Float one = 1;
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
            return {first.result, first.abserr};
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

        const Float area12 = left.result + right.result;
        const Float error12 = left.abserr + right.abserr;
        const Float lastE = eS;

        errsum = (errsum + error12) - eS;
        area = (area + area12) - rS;
        absArea = (absArea + (fmath::Abs(left.result) + fmath::Abs(right.result))) - fmath::Abs(rS);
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

        if (errsum <= tol) return {ws.SumResults(), errsum};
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

    if (errExt == c.big) return {ws.SumResults(), errsum};

    const Float modulusOfArea = fmath::Abs(area);
    const Float maxArea = fmath::Max(fmath::Abs(resExt), modulusOfArea);
    if (!positive && maxArea < c.hundredth * first.resabs) return {resExt, errExt};

    if (fmath::IsZero(area)) throw CannotBeEvaluatedError();   // errsum > 0 = |area|: divergent
    const Float ratio = resExt / area;
    if (ratio < c.hundredth || ratio > c.hundred || errsum > modulusOfArea) throw CannotBeEvaluatedError();
    return {resExt, errExt};
}

IntegrationResult IntegrateFinite(gsl_function& f, const Float& a, const Float& b, const Float& epsabs,
                                  const Float& epsrel, unsigned limit, IntegrationWorkspace& workspace) {
    return IntegrateAdaptive(f, a, b, epsabs, epsrel, limit, workspace, &GaussKronrod21);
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
