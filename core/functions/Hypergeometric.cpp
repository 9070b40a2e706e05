// The hypergeometric functions: the general series over lists (hgf, hgfr),
// 0F1, 1F0, 1F2, the confluent 1F1 and U, the Gauss 2F1, and the regularized
// forms. Real arguments go to the real kernels, a complex one to the complex
// kernels; a kernel failure or a pole becomes the function's DomainError,
// while a user's Stop passes through silently. With real parameters and an
// imaginary part of z below the working digits, the first-order rule from
// the real kernels' value and derivative (a parameter shift); where the
// complex kernel of 1F1, U or 2F1 declines beside the real axis, the Taylor
// series in the imaginary part from the real kernels.
#include "functions/FunctionTables.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "FloatHelpers.h"
#include "Host.h"
#include "functions/EntryContract.h"
#include "specfun/hypergeom/Confluent.h"
#include "specfun/hypergeom/Gauss.h"
#include "specfun/hypergeom/HypergeometricSeries.h"

namespace ZEL_CORE_NS {
namespace {

namespace hypergeom = SpecFunctions::hypergeom;
using SpecFunctions::Complex;
using SpecFunctions::Div;
using SpecFunctions::Magnitude;
using SpecFunctions::IsZeroN;
using SpecFunctions::Mul;

const FunctionName kHGF = NamedById(msgNameHGF);
const FunctionName kHGFR = NamedById(msgNameHGFR);
const FunctionName kHG1F1 = NamedById(msgNameHG1F1);
const FunctionName kHG1F1R = NamedById(msgNameHG1F1R);
const FunctionName kHG2F1 = NamedById(msgNameHG2F1);
const FunctionName kHG2F1R = NamedById(msgNameHG2F1R);
const FunctionName kHG0F1 = NamedById(msgNameHG0F1);
const FunctionName kHG0F1R = NamedById(msgNameHG0F1R);
const FunctionName kHG1F0 = NamedById(msgNameHG1F0);
const FunctionName kHG1F2 = NamedById(msgNameHG1F2);
const FunctionName kHG1F2R = NamedById(msgNameHG1F2R);
const FunctionName kHGU = NamedById(msgNameHGU);

// Runs `body`; any Error of the computation (a kernel's failure, a pole, a
// cast) and an exact product beyond the number's digit ceiling become the
// function's DomainError, a result beyond the number's range says so.
// EvaluatingCancelled is not an Error and passes unchanged.
template <class Body>
Value Reported(const FunctionName& name, Body&& body) {
    try {
        return body();
    } catch (const SpecFunctions::ResultBeyondRange&) {
        throw Error(nullptr, name.id, msgResultBeyondRange);
    } catch (const Error&) {
        ThrowDomainError(name);
    } catch (const fmath::DigitCeilingError&) {
        ThrowDomainError(name);
    }
}

// An argument with a non-zero imaginary part sends the call to the complex kernels.
template <class... Values>
bool AnyComplex(const Values&... values) {
    return (... || (values.GetType() == Value::kComplex && !IsZero(values.CB())));
}

Float RealOf(Value v) {
    v.Cast(Value::kReal);
    return v.CA();
}

// A list argument of hgf / hgfr: a vector gives its items, anything else one item.
template <class N, class Convert>
std::vector<N> ParameterList(const Value& v, Convert&& convert) {
    std::vector<N> list;
    if (v.GetType() != Value::kVector) {
        list.push_back(convert(v));
        return list;
    }
    for (const Value& item : v.GetVector()) {
        if (item.GetType() == Value::kVector) throw Error();
        list.push_back(convert(item));
    }
    return list;
}

std::vector<Float> RealList(const Value& v) { return ParameterList<Float>(v, RealOf); }
std::vector<Complex> ComplexList(const Value& v) { return ParameterList<Complex>(v, hypergeom::ToCx); }

// ---- a part below the working digits ------------------------------------------------
// Real parameters and z = x + i eps with eps below the working digits beside
// x: f(x) + i eps f'(x) (the framework's first-order rule), the jet taken
// from the kernels at x, on the side of the cut eps lies on (the kernels
// give the upper side; the lower one is its conjugate for real parameters).
// jetAt(x) gives f and f' at x + i0. The rule's next term, about
// (eps f'/f)^2 against f, must lie below the working digits too: not so
// where f changes on a scale far below |x| (e^x far out, beside a singular
// point or a zero), where the kernels answer.
// `offTheCut`: jetAt gives its value on the cut at a point just off it.
template <class JetAt>
bool ByTinyPart(bool realParameters, const Value& z, JetAt&& jetAt, Value& result, bool offTheCut = false) {
    if (!realParameters || z.GetType() != Value::kComplex) return false;
    const Complex cz = hypergeom::ToCx(z);
    if (fmath::IsZero(cz.im) || !SpecFunctions::BelowWorkingDigits(cz.im, cz.re)) return false;
    SpecFunctions::Jet<Complex> jet;
    try {
        jet = jetAt(cz.re);
    } catch (const CannotBeEvaluatedError&) {
        return false;   // a kernel declined at x (beside 2F1's cut): the complex kernel decides at z
    }
    if (IsZeroN(jet.value)) return false;
    // A value taken just off the cut (2F1) whose part lies below the working
    // digits beside the other holds none of that part at x + i0
    // (2F1(1, 1; 2; 2 + i0) = i pi / 2): eps f' would be all of it, against
    // an unknown. The kernel answers.
    if (offTheCut && !IsZeroN(jet.value.re) && !IsZeroN(jet.value.im) &&
        std::abs(Magnitude(jet.value.re) - Magnitude(jet.value.im)) > SpecFunctions::WorkDigits())
        return false;
    const int relativeStep = Magnitude(cz.im) + Magnitude(jet.slope) - Magnitude(jet.value);
    if (!IsZeroN(jet.slope) && 2 * relativeStep > -SpecFunctions::WorkDigits()) return false;
    if (cz.im < Float(0)) {
        jet.value = SpecFunctions::Conj(jet.value);
        jet.slope = SpecFunctions::Conj(jet.slope);
    }
    result = hypergeom::ToValue(SpecFunctions::ShiftByJet(jet, Complex(Float(0), cz.im)));
    return true;
}

// The jet of a function of x whose derivative is factor * g(x) (the
// hypergeometric functions' parameter shift).
SpecFunctions::Jet<Complex> ShiftedJet(const Complex& value, const Float& factor, const Complex& shifted) {
    return {value, Mul(shifted, Complex(factor)), Complex(), false};
}

std::vector<Float> PlusOne(std::vector<Float> list) {
    for (Float& x : list) x = x + Float(1);
    return list;
}

Float ProductOf(const std::vector<Float>& list) {
    Float product(1);
    for (const Float& x : list) product = product * x;
    return product;
}

// hgf and hgfr: real lists to the real series, anything complex to the complex
// one; `regularized` for the derivative's factor (prod a, or prod a / prod b).
template <class RealSum, class ComplexSum>
Value SeriesEntry(const FunctionName& name, Value& a, Value& b, Value& z, RealSum&& realSum, ComplexSum&& complexSum,
                  bool regularized = false) {
    RejectVector(z, name);
    RoundAll(a, b, z);
    return Reported(name, [&]() -> Value {
        const bool realLists = !ContainsComplex(a) && !ContainsComplex(b);
        if (!realLists || AnyComplex(z)) {
            Value tiny;
            const auto jetAt = [&](const Float& x) {
                const std::vector<Float> as = RealList(a), bs = RealList(b);
                const Float factor = regularized ? ProductOf(as) : Div(ProductOf(as), ProductOf(bs));
                return ShiftedJet(Complex(realSum(as, bs, x)), factor, Complex(realSum(PlusOne(as), PlusOne(bs), x)));
            };
            if (ByTinyPart(realLists, z, jetAt, tiny)) return tiny;
            return hypergeom::ToValue(complexSum(ComplexList(a), ComplexList(b), hypergeom::ToCx(z)));
        }
        return hypergeom::ToValue(realSum(RealList(a), RealList(b), RealOf(z)));
    });
}

// The derivative of each of 1F1, U and 2F1 (and their regularized forms) is
// the function at all parameters plus one times a factor of the parameters:
// a Rule gives Value(p, x) (at x + i0) and Factor(p). Its Taylor series
// about a real x then needs the real kernels only:
// f(x + i eps) = sum_k c_k f(p + k, x) (i eps)^k, c_k = Factor(p) ... Factor(p + k - 1) / k!.
template <class Rule>
SpecFunctions::Jet<Complex> JetOf(const std::vector<Float>& p, const Float& x) {
    return ShiftedJet(Rule::Value(p, x), Rule::Factor(p), Rule::Value(PlusOne(p), x));
}

// Terms of the Taylor series taken at most, and |eps| against the distance
// to the nearest singular point (Rule::Reach) where it is tried: the terms
// then fall at least tenfold from where they fall at all. A part whose
// terms cancel more than kTaylorCancelledDigits declines.
constexpr int kMostTaylorTerms = 60;
constexpr double kTaylorStepOfReach = 0.1;
constexpr int kTaylorCancelledDigits = 3;

// Real parameters p and z = x + i eps beside the real axis, where the complex
// kernel declined: the Taylor series above, each part summed until its terms
// lie below the working digits beside it. false where eps is too far out or
// the terms do not fall so.
template <class Rule>
bool TaylorBesideAxis(const std::vector<Float>& p, const Complex& z, Complex& result) {
    const double x = fmath::ToDouble(z.re), eps = std::fabs(fmath::ToDouble(z.im));
    if (!(eps <= kTaylorStepOfReach * Rule::Reach(x))) return false;
    const int digits = SpecFunctions::WorkDigits();
    std::vector<Float> shifted = p;
    Float coefficient(1);
    Float power(1);   // eps^k
    Float sum[2] = {Float(0), Float(0)};
    int largest[2] = {SpecFunctions::kZeroMagnitude, SpecFunctions::kZeroMagnitude};
    int quiet[2] = {0, 0};   // terms in a row below the part's digits
    for (int k = 0; k < kMostTaylorTerms; ++k) {
        CheckCancelled();
        const Complex value = Rule::Value(shifted, z.re);
        if (!fmath::IsZero(value.im)) return false;   // on a cut: not this way
        // i^k: the real part from even k, the imaginary from odd, signs alternating by pairs.
        const Float term = SpecFunctions::Mul(SpecFunctions::Mul(coefficient, power), value.re);
        const int part = k % 2;
        const bool negative = (k % 4) >= 2;
        const bool small = fmath::IsZero(term) ||
                           (!fmath::IsZero(sum[part]) && Magnitude(sum[part]) - Magnitude(term) > digits);
        sum[part] = SpecFunctions::Add(sum[part], negative ? -term : term);
        largest[part] = std::max(largest[part], Magnitude(term));
        quiet[part] = small ? quiet[part] + 1 : 0;
        if (quiet[0] >= 2 && quiet[1] >= 2) {
            for (int j = 0; j < 2; ++j)
                if (fmath::IsZero(sum[j]) || largest[j] - Magnitude(sum[j]) > kTaylorCancelledDigits) return false;
            result = Complex(sum[0], fmath::Sign(z.im) < 0 ? -sum[1] : sum[1]);
            return true;
        }
        coefficient = Div(SpecFunctions::Mul(coefficient, Rule::Factor(shifted)), Float(k + 1));
        power = SpecFunctions::Mul(power, fmath::Abs(z.im));
        shifted = PlusOne(std::move(shifted));
    }
    return false;
}

// 1F1, U and 2F1: all arguments real to `real` (Floats), any complex one to
// `complex` (Values); with real parameters and a z whose imaginary part lies
// below the working digits, the tiny-part rule from the Rule's jet, and
// where the complex kernel declines beside the axis, its Taylor series.
template <class Rule, class RealKernel, class ComplexKernel, class... Values>
Value KernelEntry(const FunctionName& name, RealKernel&& real, ComplexKernel&& complex, Values&... args) {
    RejectVectors(name, args...);
    RoundAll(args...);
    return Reported(name, [&]() -> Value {
        if (AnyComplex(args...)) {
            const Value* all[] = {&args...};
            const Value& z = *all[sizeof...(args) - 1];
            bool realParameters = true;
            for (std::size_t i = 0; i + 1 < sizeof...(args); ++i) realParameters = realParameters && !AnyComplex(*all[i]);
            const auto parameters = [&] {
                std::vector<Float> p;
                for (std::size_t i = 0; i + 1 < sizeof...(args); ++i) p.push_back(RealOf(*all[i]));
                return p;
            };
            Value tiny;
            if (ByTinyPart(realParameters, z, [&](const Float& x) { return JetOf<Rule>(parameters(), x); }, tiny,
                           Rule::kValueOffTheCut))
                return tiny;
            try {
                return complex(args...);
            } catch (const CannotBeEvaluatedError&) {
                Complex near;
                if (!realParameters || !TaylorBesideAxis<Rule>(parameters(), hypergeom::ToCx(z), near)) throw;
                return hypergeom::ToValue(near);
            }
        }
        return hypergeom::ToValue(real(RealOf(args)...));
    });
}

// 1F2 and its regularized form.
template <class RealSum, class ComplexSum>
Value OneTwoEntry(const FunctionName& name, Value& a, Value& b1, Value& b2, Value& z, RealSum&& realSum,
                  ComplexSum&& complexSum, bool regularized) {
    RejectVectors(name, a, b1, b2, z);
    RoundAll(a, b1, b2, z);
    return Reported(name, [&]() -> Value {
        if (AnyComplex(a, b1, b2, z)) {
            const auto jetAt = [&](const Float& x) {
                const std::vector<Float> as{RealOf(a)}, bs{RealOf(b1), RealOf(b2)};
                const Float factor = regularized ? ProductOf(as) : Div(ProductOf(as), ProductOf(bs));
                return ShiftedJet(Complex(realSum(as, bs, x)), factor, Complex(realSum(PlusOne(as), PlusOne(bs), x)));
            };
            Value tiny;
            if (ByTinyPart(!AnyComplex(a, b1, b2), z, jetAt, tiny)) return tiny;
            return hypergeom::ToValue(complexSum(std::vector<Complex>{hypergeom::ToCx(a)},
                                             std::vector<Complex>{hypergeom::ToCx(b1), hypergeom::ToCx(b2)}, hypergeom::ToCx(z)));
        }
        return hypergeom::ToValue(realSum(std::vector<Float>{RealOf(a)}, std::vector<Float>{RealOf(b1), RealOf(b2)},
                                      RealOf(z)));
    });
}

// 0F1 and its regularized form.
template <class RealSum, class ComplexSum>
Value ZeroOneEntry(const FunctionName& name, Value& b, Value& z, RealSum&& realSum, ComplexSum&& complexSum,
                   bool regularized) {
    RejectVectors(name, b, z);
    RoundAll(b, z);
    return Reported(name, [&]() -> Value {
        if (AnyComplex(b, z)) {
            const auto jetAt = [&](const Float& x) {
                const std::vector<Float> bs{RealOf(b)};
                const Float factor = regularized ? Float(1) : Div(Float(1), bs.front());
                return ShiftedJet(Complex(realSum({}, bs, x)), factor, Complex(realSum({}, PlusOne(bs), x)));
            };
            Value tiny;
            if (ByTinyPart(!AnyComplex(b), z, jetAt, tiny)) return tiny;
            return hypergeom::ToValue(complexSum({}, std::vector<Complex>{hypergeom::ToCx(b)}, hypergeom::ToCx(z)));
        }
        return hypergeom::ToValue(realSum({}, std::vector<Float>{RealOf(b)}, RealOf(z)));
    });
}

Float RealPFQ(const std::vector<Float>& a, const std::vector<Float>& b, const Float& z) {
    return hypergeom::PFQ(a, b, z);
}
Complex ComplexPFQ(const std::vector<Complex>& a, const std::vector<Complex>& b, const Complex& z) {
    return hypergeom::PFQ(a, b, z);
}
Float RealPFQR(const std::vector<Float>& a, const std::vector<Float>& b, const Float& z) {
    return hypergeom::PFQRegularized(a, b, z);
}
Complex ComplexPFQR(const std::vector<Complex>& a, const std::vector<Complex>& b, const Complex& z) {
    return hypergeom::PFQRegularized(a, b, z);
}
// 0F1 converges everywhere: a longer series is allowed.
Float Real0F1(const std::vector<Float>&, const std::vector<Float>& b, const Float& z) {
    return SpecFunctions::HG0F1(b.front(), z);
}
Complex Complex0F1(const std::vector<Complex>&, const std::vector<Complex>& b, const Complex& z) {
    return hypergeom::ToCx(SpecFunctions::ComplHG0F1(hypergeom::ToValue(b.front()), hypergeom::ToValue(z), false));
}
Float Real0F1R(const std::vector<Float>&, const std::vector<Float>& b, const Float& z) {
    return SpecFunctions::HG0F1Regularized(b.front(), z);
}
Complex Complex0F1R(const std::vector<Complex>&, const std::vector<Complex>& b, const Complex& z) {
    return hypergeom::ToCx(SpecFunctions::ComplHG0F1(hypergeom::ToValue(b.front()), hypergeom::ToValue(z), true));
}

}  // namespace

Value HGF(Value a, Value b, Value z) { return SeriesEntry(kHGF, a, b, z, RealPFQ, ComplexPFQ); }
Value HGFR(Value a, Value b, Value z) { return SeriesEntry(kHGFR, a, b, z, RealPFQR, ComplexPFQR, true); }

Value HG1F2(Value a, Value b1, Value b2, Value z) {
    return OneTwoEntry(kHG1F2, a, b1, b2, z, RealPFQ, ComplexPFQ, false);
}
Value HG1F2R(Value a, Value b1, Value b2, Value z) {
    return OneTwoEntry(kHG1F2R, a, b1, b2, z, RealPFQR, ComplexPFQR, true);
}

Value HG0F1(Value b, Value z) { return ZeroOneEntry(kHG0F1, b, z, Real0F1, Complex0F1, false); }
Value HG0F1R(Value b, Value z) { return ZeroOneEntry(kHG0F1R, b, z, Real0F1R, Complex0F1R, true); }

// (1 - z)^(-a); the errors of the power pass through.
Value HG1F0(Value a, Value z) {
    RejectVectors(kHG1F0, a, z);
    RoundAll(a, z);
    return Power(Value(1) - z, -a);
}

namespace {

// The derivatives by the parameter shifts: M' = a/b M(a+1, b+1), (M/Gamma(b))'
// = a M(a+1, b+1)/Gamma(b+1), U' = -a U(a+1, b+1), F' = ab/c F(a+1, b+1; c+1),
// (F/Gamma(c))' = ab F(a+1, b+1; c+1)/Gamma(c+1). Reach: the distance from x
// to the nearest singular point (U's 0, 2F1's 1).
struct KummerRule {
    static constexpr bool kValueOffTheCut = false;
    static Complex Value(const std::vector<Float>& p, const Float& x) { return Complex(SpecFunctions::HG1F1(p[0], p[1], x)); }
    static Float Factor(const std::vector<Float>& p) { return Div(p[0], p[1]); }
    static double Reach(double x) { return std::max(1.0, std::fabs(x)); }
};
struct KummerRegularizedRule {
    static constexpr bool kValueOffTheCut = false;
    static Complex Value(const std::vector<Float>& p, const Float& x) {
        return Complex(SpecFunctions::HG1F1Regularized(p[0], p[1], x));
    }
    static Float Factor(const std::vector<Float>& p) { return p[0]; }
    static double Reach(double x) { return std::max(1.0, std::fabs(x)); }
};
// A negative real z lies off the real function's domain: the complex kernel
// (the upper side of the cut).
Complex Tricomi(const Float& a, const Float& b, const Float& z) {
    if (z < Float(0))
        return hypergeom::ToCx(
            SpecFunctions::ComplHGU(hypergeom::ToValue(a), hypergeom::ToValue(b), hypergeom::ToValue(z)));
    return Complex(SpecFunctions::HGU(a, b, z));
}
struct TricomiRule {
    static constexpr bool kValueOffTheCut = false;
    static Complex Value(const std::vector<Float>& p, const Float& x) { return Tricomi(p[0], p[1], x); }
    static Float Factor(const std::vector<Float>& p) { return -p[0]; }
    static double Reach(double x) { return std::fabs(x); }
};
// 2F1 at x + i0. A power times a polynomial has its closed form there (a
// part its turn leaves zero is zero, not the O(eta) part of a point off the
// axis). Elsewhere on the cut [1, infinity) both parts are of the
// function's size: its value at x + i eta, eta this many orders below the
// working digits beside x, is x + i0's to every digit carried.
constexpr int kCutOffsetOrders = 10;

Complex Gauss(const Float& a, const Float& b, const Float& c, const Float& x, bool regularized) {
    if (x < Float(1) || IsNonPositiveInteger(a) || IsNonPositiveInteger(b))
        return Complex(regularized ? SpecFunctions::HG2F1Regularized(a, b, c, x) : SpecFunctions::HG2F1(a, b, c, x));
    Value aboveCut;
    if (SpecFunctions::HG2F1AboveCut(a, b, c, x, regularized, aboveCut)) return hypergeom::ToCx(aboveCut);
    char text[24];
    std::snprintf(text, sizeof text, "1e%d", SpecFunctions::Magnitude(x) - SpecFunctions::WorkDigits() - kCutOffsetOrders);
    const Value z = hypergeom::ToValue(Complex(x, SpecFunctions::FromText(text)));
    const Value va = hypergeom::ToValue(a), vb = hypergeom::ToValue(b), vc = hypergeom::ToValue(c);
    return hypergeom::ToCx(regularized ? SpecFunctions::ComplHG2F1Regularized(va, vb, vc, z)
                                       : SpecFunctions::ComplHG2F1(va, vb, vc, z));
}
struct GaussRule {
    static constexpr bool kValueOffTheCut = true;
    static Complex Value(const std::vector<Float>& p, const Float& x) { return Gauss(p[0], p[1], p[2], x, false); }
    static Float Factor(const std::vector<Float>& p) { return Div(p[0] * p[1], p[2]); }
    static double Reach(double x) { return std::fabs(1 - x); }
};
struct GaussRegularizedRule {
    static constexpr bool kValueOffTheCut = true;
    static Complex Value(const std::vector<Float>& p, const Float& x) { return Gauss(p[0], p[1], p[2], x, true); }
    static Float Factor(const std::vector<Float>& p) { return p[0] * p[1]; }
    static double Reach(double x) { return std::fabs(1 - x); }
};

}  // namespace

Value HG1F1(Value a, Value b, Value z) {
    return KernelEntry<KummerRule>(kHG1F1, SpecFunctions::HG1F1, SpecFunctions::ComplHG1F1, a, b, z);
}
Value HG1F1R(Value a, Value b, Value z) {
    return KernelEntry<KummerRegularizedRule>(kHG1F1R, SpecFunctions::HG1F1Regularized,
                                              SpecFunctions::ComplHG1F1Regularized, a, b, z);
}

Value HGU(Value a, Value b, Value z) { return KernelEntry<TricomiRule>(kHGU, Tricomi, SpecFunctions::ComplHGU, a, b, z); }
Value HG2F1(Value a, Value b, Value c, Value z) {
    return KernelEntry<GaussRule>(kHG2F1, SpecFunctions::HG2F1, SpecFunctions::ComplHG2F1, a, b, c, z);
}
Value HG2F1R(Value a, Value b, Value c, Value z) {
    return KernelEntry<GaussRegularizedRule>(kHG2F1R, SpecFunctions::HG2F1Regularized,
                                             SpecFunctions::ComplHG2F1Regularized, a, b, c, z);
}

// The series on Values for the complex kernels: real or complex parameters
// and argument; a pole of a b_j, divergence and the term limit throw
// CannotBeEvaluatedError.
Value HGFSeries(ValueVector a, ValueVector b, Value z) {
    std::vector<Complex> as, bs;
    for (const Value& v : a) as.push_back(hypergeom::ToCx(v));
    for (const Value& v : b) bs.push_back(hypergeom::ToCx(v));
    return hypergeom::ToValue(hypergeom::PFQ(as, bs, hypergeom::ToCx(z)));
}

Value HGFRSeries(ValueVector a, ValueVector b, Value z) {
    std::vector<Complex> as, bs;
    for (const Value& v : a) as.push_back(hypergeom::ToCx(v));
    for (const Value& v : b) bs.push_back(hypergeom::ToCx(v));
    return hypergeom::ToValue(hypergeom::PFQRegularized(as, bs, hypergeom::ToCx(z)));
}

}  // namespace ZEL_CORE_NS
