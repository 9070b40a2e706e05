#include "AdaptiveIntegrator.h"
#include "DoubleExponential.h"
#include "Host.h"
#include "NumberTraits.h"
#include "FunctionalErrors.h"
#include "numerics/AlternatingSeries.h"
#include "numerics/NumMethods.h"
#include "numerics/OscillationForm.h"
#include "numerics/ProgramSamples.h"
#include "specfun/framework/WorkingNumber.h"

namespace ZEL_CORE_NS {
namespace NumMethods {

namespace {

constexpr unsigned kBoundsReversedId = msgIntBoundsReversed;
constexpr unsigned kSubintervalLimit = 1000;
constexpr double kRelativeTolerance = fmath::kIntegralRelativeTolerance;

[[noreturn]] void ThrowBoundsReversed() { throw Error(kBoundsReversedId, static_cast<const char*>(nullptr)); }

void ToRealBound(ExpressionItem& bound) {
    RequireNumber(bound);
    bound.Cast(Value::kReal);
}

Float EvaluateBound(ExpressionItem& bound, CalcContext* ctx) {
    bound.Calculate(ctx);
    ToRealBound(bound);
    return bound.m_fValue;
}

// The adaptive scheme vouches for its result within this many times the
// tolerance (its extrapolated results are taken at 1e-28).
constexpr double kAdaptiveKnownFactor = 100;

// x without the digits below one decade under `known`, its absolute error
// bound: a result far below the integral of |f| keeps only the digits it
// knows, and one below the bound is 0 (a double rounded so: its printed
// digits beyond those are the decimal's zeros).
Float WithKnownDigits(const Float& x, const Float& known) {
    using SpecFunctions::DecimalExponent;
    if (fmath::IsZero(x) || fmath::IsZero(known)) return x;
    if (fmath::Abs(x) < known) return Float(0);
    const int lastDigit = DecimalExponent(known) - 1;
    const int digits = DecimalExponent(x) - lastDigit + 1;
    if (digits >= fmath::kMaxSignificantDigits) return x;
    return fmath::ToSignificantDigits(x, digits);
}

// A piece's share of the bounds' sum, times the tolerance, that may be
// set aside when the rules fail on it.
constexpr double kNegligibleShare = 1e-3;

// A range this long may hide its mass from the rules' samples: its
// enclosures find it first. (Shorter ones hold a rule's few dozen
// samples per unit: an ordinary integrand's features are that wide.)
constexpr double kLongRange = 64;

// The sums of pieces keep some guard digits beyond a Value's.
constexpr int kSumDigits = kValueDigits + 10;

// Digits of the spot check below: beyond the integral's tolerance.
constexpr int kSpotCheckDigits = 30;

// Whether the Values of a special function in the integrand (its kernel at
// the default digits) lose digits the integrand keeps, a sum cancelling
// them (psi(x)-ln(x) far out): the integrand by its kernels at the middle
// of the range against its Value there.
bool ValuesLoseDigits(gsl_function& f, ProgramSamples& kernelSamples, const Float& a, const Float& b,
                      const Float& epsrel) {
    const Float middle = a + Float(0.5) * (b - a);
    Float byKernels;
    if (!kernelSamples.Evaluate(middle, kSpotCheckDigits, byKernels)) return false;
    return fmath::Abs(byKernels - f.Evaluate(middle)) > epsrel * fmath::Abs(byKernels);
}


// r with abserr the error its method vouches for: the double-exponential
// rule's own, or the adaptive scheme's tolerance times kAdaptiveKnownFactor.
IntegrationResult Known(IntegrationResult r, const Float& epsrel, bool doubleExponential = false) {
    if (!doubleExponential) r.abserr = Float(kAdaptiveKnownFactor) * epsrel * fmath::Max(fmath::Abs(r.result), r.scale);
    return r;
}

// [a, b] by the rules: in the arbitrary-precision build the double-exponential
// rule first, far fewer samples where it settles; then the adaptive scheme.
IntegrationResult IntegrateByRules(IntFunction& f, ProgramSamples& samples, const Float& a, const Float& b,
                                   const Float& epsrel, IntegrationWorkspace& workspace) {
    IntegrationResult r;
    bool doubleExponential = false;
    if constexpr (fmath::kIntegralsDoubleExponentialFirst) {
        samples.UseKernels(KernelUse::kNever);
        doubleExponential = IntegrateDoubleExponential(f, &samples, a, b, epsrel, r);
        // A special function's Values whose sum cancels to nothing or to
        // noise (besj0(x)-1 at 1e-30, psi(x)-ln(x) at 1e100): once more with
        // its kernel at the samples' digits; where that rule fails too, the
        // adaptive scheme's samples by Values would integrate the noise.
        samples.UseKernels(KernelUse::kAlways);
        if (samples.SumsKernels()) {
            const bool valuesLose = ValuesLoseDigits(f, samples, a, b, epsrel);
            if (!doubleExponential || valuesLose) {
                doubleExponential = IntegrateDoubleExponential(f, &samples, a, b, epsrel, r);
                if (!doubleExponential && valuesLose) throw FunctionalFailure(kIntegralName);
            }
        }
    }
    if (!doubleExponential) r = IntegrateFinite(f, a, b, Float(0), epsrel, kSubintervalLimit, workspace);
    return Known(r, epsrel, doubleExponential);
}

// Whole periods beyond which a periodic integrand is integrated over one
// period and the rest: fewer are the rules' own business.
constexpr double kManyPeriods = 16;
// Digits of the period beyond those of the number of periods.
constexpr int kPeriodGuardDigits = kValueDigits + 10;

// [a, b] of an integrand periodic with 2 pi / frequency: N whole periods
// as N times the first, and the rest. The period carries the digits that
// N times it needs, so the rest starts where the periods end.
bool IntegratePeriodic(IntFunction& f, ProgramSamples& samples, const Float& a, const Float& b, const Float& epsrel,
                       IntegrationWorkspace& workspace, IntegrationResult& out) {
    if constexpr (!fmath::kPeriodsByMultiples) return false;
    Float frequency;
    if (!samples.Periodic(frequency)) return false;
    const Float width = b - a;
    const int periodsExponent = std::max(0, SpecFunctions::DecimalExponent(width) - SpecFunctions::DecimalExponent(frequency) + 1);
    const int digits = periodsExponent + kPeriodGuardDigits;
    const Float period = SpecFunctions::Div(2 * SpecFunctions::PiW(digits), frequency, digits);
    const Float count = fmath::Floor(SpecFunctions::Div(width, period, digits));
    if (count < Float(kManyPeriods)) return false;
    const Float end = SpecFunctions::Rnd(a + count * period, digits);
    const IntegrationResult one = IntegrateByRules(f, samples, a, SpecFunctions::Rnd(a + period, digits), epsrel, workspace);
    IntegrationResult rest;
    rest.result = rest.abserr = rest.scale = 0;
    if (end < b) rest = IntegrateByRules(f, samples, end, b, epsrel, workspace);
    out.result = SpecFunctions::Rnd(count * one.result + rest.result, kSumDigits);
    out.abserr = SpecFunctions::Rnd(count * one.abserr + rest.abserr, kSumDigits);
    out.scale = SpecFunctions::Rnd(count * one.scale + rest.scale, kSumDigits);
    return true;
}

IntegrationResult IntegrateFiniteRange(IntFunction& f, const ExpressionItem& integrand, CalcContext* ctx, const Float& a,
                                       const Float& b, const Float& epsrel, IntegrationWorkspace& workspace);

// The located pieces by rule(piece), the rest within the bound of what was
// set aside.
template <class Rule>
IntegrationResult SumPieces(const LocatedMass& located, const Float& epsrel, Rule rule) {
    IntegrationResult sum;
    sum.result = 0;
    sum.abserr = located.aside;
    sum.scale = 0;
    // A piece whose bound is far below the others' scale may fail the rules
    // (samples beyond a double's range): its bound then joins the rest.
    Float boundsSum = 0;
    for (const Piece& piece : located.pieces)
        if (piece.bounded) boundsSum = SpecFunctions::Rnd(boundsSum + piece.bound, kSumDigits);
    for (const Piece& piece : located.pieces) {
        IntegrationResult r;
        try {
            r = rule(piece);
        } catch (const FunctionalFailure&) {
            throw;
        } catch (const CannotBeEvaluatedError&) {
            if (!piece.bounded || piece.bound > Float(kNegligibleShare) * epsrel * boundsSum) throw;
            sum.abserr = SpecFunctions::Rnd(sum.abserr + piece.bound, kSumDigits);
            continue;
        }
        sum.result = SpecFunctions::Rnd(sum.result + r.result, kSumDigits);
        sum.abserr = SpecFunctions::Rnd(sum.abserr + r.abserr, kSumDigits);
        sum.scale = SpecFunctions::Rnd(sum.scale + r.scale, kSumDigits);
    }
    // what was set aside must lie within the tolerance of what was found
    if (located.aside > epsrel * fmath::Max(fmath::Abs(sum.result), sum.scale)) throw CannotBeEvaluatedError();
    return sum;
}


IntegrationResult Plus(const IntegrationResult& r, const IntegrationResult& s, int sign = 1) {
    IntegrationResult t;
    t.result = SpecFunctions::Rnd(r.result + Float(sign) * s.result, kSumDigits);
    t.abserr = SpecFunctions::Rnd(r.abserr + s.abserr, kSumDigits);
    t.scale = SpecFunctions::Rnd(r.scale + s.scale, kSumDigits);
    return t;
}

// The rules over [lo, hi] in y, x = y or x = -y.
class HalfPeriodRule final : public PieceRule {
public:
    HalfPeriodRule(IntFunction& f, ProgramSamples& samples, bool reflected, const Float& epsrel,
                   IntegrationWorkspace& workspace)
        : m_f(f), m_samples(samples), m_reflected(reflected), m_epsrel(epsrel), m_workspace(workspace) {}
    IntegrationResult Integrate(const Float& lo, const Float& hi) override {
        if (m_reflected) return IntegrateByRules(m_f, m_samples, -hi, -lo, m_epsrel, m_workspace);
        return IntegrateByRules(m_f, m_samples, lo, hi, m_epsrel, m_workspace);
    }

private:
    IntFunction& m_f;
    ProgramSamples& m_samples;
    bool m_reflected;
    const Float& m_epsrel;
    IntegrationWorkspace& m_workspace;
};

// The integral over [ya, yb] in y (x = y, or x = -y reflected; yb = nullptr:
// to infinity) of an integrand of an OscillationForm with many half periods
// there: to the first zero of the sine beyond the factor's domain by the
// rules, from there the alternating series of the half periods, less the
// series from the last zero before yb, and the rest to yb by the rules.
bool IntegrateOscillating(IntFunction& f, const ExpressionItem& integrand, CalcContext* ctx, ProgramSamples& samples,
                          bool reflected, const Float& ya, const Float* yb, const Float& epsrel,
                          IntegrationWorkspace& workspace, IntegrationResult& out) {
    using SpecFunctions::DecimalExponent;
    using SpecFunctions::Div;
    using SpecFunctions::Rnd;
    OscillationForm form;
    if (!samples.Oscillates(reflected, form)) return false;
    if (!yb && !form.decays) return false;   // no integral: the sine's own
    const Float omega = fmath::Abs(form.alpha);
    const Float far = fmath::Max(fmath::Abs(ya), yb ? fmath::Abs(*yb) : Float(1));
    const int digits = std::max(0, DecimalExponent(far) + DecimalExponent(omega) + 1) + kPeriodGuardDigits;
    const Float pi = SpecFunctions::PiW(digits);
    // zeros y_k = (k pi - psi) / omega
    Float psi = form.cosine ? form.beta + Div(pi, Float(2), digits) : form.beta;
    if (form.alpha < Float(0)) psi = -psi;
    const auto index = [&](const Float& y) { return Div(omega * y + psi, pi, digits); };
    const auto zero = [&](const Float& k) { return Div(k * pi - psi, omega, digits); };
    const Float first = form.bounded && !(form.from < ya) ? fmath::Floor(index(form.from)) + Float(1)
                                                           : -fmath::Floor(-index(ya));
    const Float h = Div(pi, omega, digits);
    const Float y0 = zero(first);
    const int terms = AlternatingTerms(epsrel);
    Float last, yN;
    if (yb) {
        last = fmath::Floor(index(*yb));
        if (last - first < fmath::FromInt(2 * terms)) return false;   // the rules' business
        yN = zero(last);
    }
    HalfPeriodRule rule(f, samples, reflected, epsrel, workspace);
    IntegrationResult sum;
    if (!SumHalfPeriods(rule, y0, h, epsrel, kSumDigits, sum)) return false;
    if (yb) {
        IntegrationResult beyond;
        if (!SumHalfPeriods(rule, yN, h, epsrel, kSumDigits, beyond)) return false;
        sum = Plus(sum, beyond, -1);
        if (yN < *yb) sum = Plus(sum, rule.Integrate(yN, *yb));
    }
    // the head, parted where the factor's domain begins (a range beyond it
    // may take the other direction's series, and no rule samples that end)
    const auto head = [&](const Float& lo, const Float& hi) {
        sum = Plus(sum, reflected ? IntegrateFiniteRange(f, integrand, ctx, -hi, -lo, epsrel, workspace)
                                  : IntegrateFiniteRange(f, integrand, ctx, lo, hi, epsrel, workspace));
    };
    if (form.bounded && ya < form.from && form.from < y0) {
        head(ya, form.from);
        head(form.from, y0);
    } else if (ya < y0) {
        head(ya, y0);
    }
    out = sum;
    return true;
}

// [a, b] where its enclosures put the mass: the pieces by the rules, the
// rest within the bound of what was set aside.
IntegrationResult IntegrateFiniteRange(IntFunction& f, const ExpressionItem& integrand, CalcContext* ctx, const Float& a,
                                       const Float& b, const Float& epsrel, IntegrationWorkspace& workspace) {
    ProgramSamples samples(f.m_nVariable, integrand, ctx);
    IntegrationResult periodic;
    if (IntegratePeriodic(f, samples, a, b, epsrel, workspace, periodic)) return periodic;
    if (IntegrateOscillating(f, integrand, ctx, samples, false, a, &b, epsrel, workspace, periodic)) return periodic;
    const Float reflectedEnd = -a;
    if (IntegrateOscillating(f, integrand, ctx, samples, true, -b, &reflectedEnd, epsrel, workspace, periodic))
        return periodic;
    if (!(b - a > Float(kLongRange))) return IntegrateByRules(f, samples, a, b, epsrel, workspace);
    const LocatedMass located = LocateMass(samples, f, a, b, epsrel);
    if (located.kind != LocatedMass::Kind::kPieces) return IntegrateByRules(f, samples, a, b, epsrel, workspace);
    return SumPieces(located, epsrel, [&](const Piece& piece) {
        return IntegrateByRules(f, samples, piece.a, piece.b, epsrel, workspace);
    });
}

// The largest u of a sample at x = e^u: a quarter of the number's range.
constexpr double kLargestLogarithm = fmath::kMaxExpArgument / 4;

// f over x = e^u: e^u f(e^u), its enclosures through e^u's. A power-like
// decay becomes an exponential one, a range of many decades a short one.
class OverLogarithm final : public gsl_function, public RangeBounds {
public:
    OverLogarithm(gsl_function& f, RangeBounds& bounds) : m_f(f), m_bounds(bounds) {}
    Float Evaluate(const Float& u) override {
        // (a double's x there would leave the range inside f: no sample)
        if (u > Float(kLargestLogarithm)) throw CannotBeEvaluatedError();
        const Float x = fmath::Exp(u);
        return x * m_f.Evaluate(x);
    }
    bool Bound(const Float& lo, const Float& hi, Interval& out) override {
        Interval x, fx;
        return Bounds::Exp(Bounds::Span(lo, hi), x) && m_bounds.Bound(x.lo, x.hi, fx) && Bounds::Multiply(x, fx, out);
    }
    bool Bounded() override { return m_bounds.Bounded(); }

private:
    gsl_function& m_f;
    RangeBounds& m_bounds;
};

// [u0, u1] of f over the logarithm by its rules: in the arbitrary-precision
// build the double-exponential rule first.
IntegrationResult IntegrateOverLogarithm(OverLogarithm& g, const Float& u0, const Float& u1, const Float& epsrel,
                                         IntegrationWorkspace& workspace) {
    IntegrationResult r;
    if constexpr (fmath::kIntegralsDoubleExponentialFirst)
        if (IntegrateDoubleExponential(g, nullptr, u0, u1, epsrel, r)) return Known(r, epsrel, true);
    return Known(IntegrateFinite(g, u0, u1, Float(0), epsrel, kSubintervalLimit, workspace), epsrel);
}

// Decades between 0 < a and b beyond which a range is integrated over the
// logarithm, where the enclosures of the range itself cannot part it
// finely enough (1/x to 1e2000000000).
constexpr int kManyDecades = 30;

// [a, b] (0 < a, b / a beyond kManyDecades decades) as [ln a, ln b] over
// the logarithm, its mass located by the enclosures there.
bool IntegrateManyDecades(IntFunction& f, const ExpressionItem& integrand, CalcContext* ctx, const Float& a,
                          const Float& b, const Float& epsrel, IntegrationWorkspace& workspace, IntegrationResult& out) {
    using SpecFunctions::DecimalExponent;
    if (!(a > Float(0)) || DecimalExponent(b) - DecimalExponent(a) < kManyDecades) return false;
    ProgramSamples samples(f.m_nVariable, integrand, ctx);
    OverLogarithm g(f, samples);
    const Float u0 = fmath::Ln(a), u1 = fmath::Ln(b);
    const LocatedMass located = LocateMass(g, g, u0, u1, epsrel);
    if (located.kind != LocatedMass::Kind::kPieces) return false;
    out = SumPieces(located, epsrel,
                    [&](const Piece& piece) { return IntegrateOverLogarithm(g, piece.a, piece.b, epsrel, workspace); });
    return true;
}

// How far out, in factors of the tail's start, and how large a share of
// x f(x) there marks a decay near 1/x.
constexpr double kFarFactor = 1e10;
constexpr double kSlowShare = 1e-5;

// Whether a tail to infinity decays like a power near 1/x: x f(x) far out
// keeps kSlowShare of its size at the start. The mapped rules see such a
// tail only over the logarithm; a faster one they take as it is, cheaper.
bool DecaysSlowly(IntFunction& f, const Float& a) {
    const Float start = fmath::Max(a, Float(1));
    const Float far = start * Float(kFarFactor);
    try {
        const Float near = fmath::Abs(start * f.Evaluate(start));
        const Float distant = fmath::Abs(far * f.Evaluate(far));
        return !fmath::IsZero(distant) && distant > Float(kSlowShare) * near;
    } catch (const Error&) {
        return false;   // the rules meet the same samples and say so
    }
}

// [a, inf) of a slowly decaying integrand, over the logarithm from
// max(a, 1) (the rest by the finite range's route).
IntegrationResult IntegrateTailOverLogarithm(IntFunction& f, const ExpressionItem& integrand, CalcContext* ctx,
                                             const Float& a, const Float& epsrel, IntegrationWorkspace& workspace) {
    ProgramSamples samples(f.m_nVariable, integrand, ctx);
    OverLogarithm g(f, samples);
    const Float start = fmath::Max(a, Float(1));
    IntegrationResult r = Known(IntegrateAbove(g, fmath::Ln(start), Float(0), epsrel, kSubintervalLimit, workspace), epsrel);
    if (a < start) r = Plus(r, IntegrateFiniteRange(f, integrand, ctx, a, start, epsrel, workspace));
    return r;
}

// [ya, inf) in y = x or y = -x, an integrand of an OscillationForm.
bool IntegrateOscillatingTail(IntFunction& f, const ExpressionItem& integrand, CalcContext* ctx, bool reflected,
                              const Float& ya, const Float& epsrel, IntegrationWorkspace& workspace,
                              IntegrationResult& out) {
    ProgramSamples samples(f.m_nVariable, integrand, ctx);
    return IntegrateOscillating(f, integrand, ctx, samples, reflected, ya, nullptr, epsrel, workspace, out);
}

// (-inf, inf) as (-inf, 0] and [0, inf), each of an OscillationForm.
bool IntegrateOscillatingLine(IntFunction& f, const ExpressionItem& integrand, CalcContext* ctx, const Float& epsrel,
                              IntegrationWorkspace& workspace, IntegrationResult& out) {
    IntegrationResult below, above;
    if (!IntegrateOscillatingTail(f, integrand, ctx, true, Float(0), epsrel, workspace, below)) return false;
    if (!IntegrateOscillatingTail(f, integrand, ctx, false, Float(0), epsrel, workspace, above)) return false;
    out = Plus(below, above);
    return true;
}

}  // namespace

Value QuadratureAdaptiveInt::Evaluate(const ExpressionItem& args, CalcContext* ctx) {
    ExpressionItem integrand, lower, upper;
    args.ArgList_GetExpression(0, integrand);
    args.ArgList_GetExpression(1, lower);
    args.ArgList_GetExpression(2, upper);

    IntegrationWorkspace workspace(kSubintervalLimit);
    IntFunction f(m_nVariable, integrand, ctx);
    const Float epsabs = 0;
    const Float epsrel(kRelativeTolerance);

    // Infinite bounds are recognised by their form, before anything is evaluated.
    bool lowerNegative = false, upperNegative = false;
    const bool lowerInfinite = lower.IsInfinite(lowerNegative);
    const bool upperInfinite = upper.IsInfinite(upperNegative);

    enum class Range { Finite, Infinite, Below, Above } range = Range::Finite;
    Float a, b;
    if (lowerInfinite) {
        if (!lowerNegative) ThrowBoundsReversed();
        if (upperInfinite) {
            if (upperNegative) ThrowBoundsReversed();
            range = Range::Infinite;
        } else {
            b = EvaluateBound(upper, ctx);
            range = Range::Below;
        }
    } else if (upperInfinite) {
        if (upperNegative) ThrowBoundsReversed();
        a = EvaluateBound(lower, ctx);
        range = Range::Above;
    } else {
        lower.Calculate(ctx);
        upper.Calculate(ctx);
        ToRealBound(lower);
        ToRealBound(upper);
        a = lower.m_fValue;
        b = upper.m_fValue;
        if (a == b) return Value(0);
        if (b < a) ThrowBoundsReversed();
    }

    IntegrationResult r;
    try {
        switch (range) {
        case Range::Finite:
            try {
                r = IntegrateFiniteRange(f, integrand, ctx, a, b, epsrel, workspace);
            } catch (const CannotBeEvaluatedError&) {
                if (!IntegrateManyDecades(f, integrand, ctx, a, b, epsrel, workspace, r)) throw;
            }
            break;
        case Range::Infinite:
            if (!IntegrateOscillatingLine(f, integrand, ctx, epsrel, workspace, r))
                r = Known(IntegrateInfinite(f, epsabs, epsrel, kSubintervalLimit, workspace), epsrel);
            break;
        case Range::Below:
            if (!IntegrateOscillatingTail(f, integrand, ctx, true, -b, epsrel, workspace, r))
                r = Known(IntegrateBelow(f, b, epsabs, epsrel, kSubintervalLimit, workspace), epsrel);
            break;
        case Range::Above:
            if (!IntegrateOscillatingTail(f, integrand, ctx, false, a, epsrel, workspace, r)) {
                const bool slow = DecaysSlowly(f, a);
                try {
                    r = slow ? IntegrateTailOverLogarithm(f, integrand, ctx, a, epsrel, workspace)
                             : Known(IntegrateAbove(f, a, epsabs, epsrel, kSubintervalLimit, workspace), epsrel);
                } catch (const CannotBeEvaluatedError&) {
                    r = slow ? Known(IntegrateAbove(f, a, epsabs, epsrel, kSubintervalLimit, workspace), epsrel)
                             : IntegrateTailOverLogarithm(f, integrand, ctx, a, epsrel, workspace);
                }
            }
            break;
        }
    } catch (const FunctionalFailure&) {
        throw;   // a nested functional's own text
    } catch (const CannotBeEvaluatedError&) {
        throw FunctionalFailure(kIntegralName);
    } catch (const fmath::DigitCeilingError&) {
        throw FunctionalFailure(kIntegralName);   // samples whose digits outgrow the number
    } catch (const fmath::ExceptionalResult&) {
        throw FunctionalFailure(kIntegralName);   // a sample or a sum beyond the number's range
    }
    return Value(WithKnownDigits(r.result, r.abserr));
}

}  // namespace NumMethods
}  // namespace ZEL_CORE_NS
