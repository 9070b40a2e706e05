// The Jacobi elliptic functions of (u, m): sn, cn, dn, the amplitude and the
// nine quotients. Real u and m take the real kernel (every real m), anything
// else the complex one. A zero denominator of a quotient is the function's
// DomainError on the real path and the division's DivByZeroError on the
// complex path; a pole of sn, cn or dn is the function's DomainError. A real
// m and an imaginary part of u below the working digits: the first-order
// rule from the real kernel's values and their derivatives in u; a real u
// and an imaginary part of m below half of them: the rule in m, from
// differences of the real kernel (the double build's in the 113-bit float).
#include "functions/FunctionTables.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Errors.h"
#include "FloatHelpers.h"
#include "NumberTraits.h"
#include "functions/ElementaryKernels.h"
#include "functions/EntryContract.h"
#include "specfun/elliptic/JacobiElliptic.h"
#include "specfun/elliptic/JacobiQuad.h"
#include "specfun/framework/TinyPart.h"

namespace ZEL_CORE_NS {
namespace {

namespace sf = SpecFunctions;

enum Output { kSN, kCN, kDN, kPhi, kOne };

// numerator / denominator; kOne as the denominator gives the output itself.
struct Ratio {
    Output numerator;
    Output denominator;
};

Float Pick(const sf::JacobiValues& v, Output o) {
    switch (o) {
    case kSN: return v.sn;
    case kCN: return v.cn;
    case kDN: return v.dn;
    case kPhi: return v.phi;
    default: return Float(1);
    }
}

Value Pick(const sf::ComplJacobiValues& v, Output o) {
    switch (o) {
    case kSN: return v.sn.ToValue();
    case kCN: return v.cn.ToValue();
    case kDN: return v.dn.ToValue();
    case kPhi: return v.phi.ToValue();
    default: return Value(Float(1));
    }
}

// d/du of an output: sn' = cn dn, cn' = -sn dn, dn' = -m sn cn, am' = dn.
Float Slope(const sf::JacobiValues& v, const Float& m, Output o) {
    switch (o) {
    case kSN: return v.cn * v.dn;
    case kCN: return -(v.sn * v.dn);
    case kDN: return -(m * v.sn * v.cn);
    case kPhi: return v.dn;
    default: return Float(0);
    }
}

// N' D - N D' of a quotient of two of sn, cn, dn by sn^2 + cn^2 = 1 and
// dn^2 + m sn^2 = 1: cd' = -(1 - m) sn / dn^2, where cn' dn - cn dn' cancels
// all but the digits of 1 - m beside m = 1. false for the amplitude.
bool QuotientSlopeNumerator(Ratio ratio, const sf::JacobiValues& v, const Float& oneMinusM, Float& w) {
    const Float &sn = v.sn, &cn = v.cn, &dn = v.dn;
    const auto is = [&](Output a, Output b) { return ratio.numerator == a && ratio.denominator == b; };
    if (is(kSN, kCN)) w = dn;
    else if (is(kSN, kDN)) w = cn;
    else if (is(kCN, kDN)) w = -(oneMinusM * sn);
    else if (is(kCN, kSN)) w = -dn;
    else if (is(kDN, kSN)) w = -cn;
    else if (is(kDN, kCN)) w = oneMinusM * sn;
    else return false;
    return true;
}

// The ratio and its slope at a real u (the quotient rule): the first-order
// rule's jet for a u whose imaginary part lies below the working digits.
sf::Jet<Float> RatioJet(Ratio ratio, const Float& u, const Float& m) {
    const sf::JacobiValues v = sf::JacobiElliptic(u, m);
    const Float numerator = Pick(v, ratio.numerator), slope = Slope(v, m, ratio.numerator);
    if (ratio.denominator == kOne) return {numerator, slope, Float(0), false};
    const Float denominator = Pick(v, ratio.denominator);
    if (fmath::IsZero(denominator)) throw CannotBeEvaluatedError();
    const Float value = sf::Div(numerator, denominator);
    Float w;
    if (QuotientSlopeNumerator(ratio, v, Float(1) - m, w))
        return {value, sf::Div(sf::Div(w, denominator), denominator), Float(0), false};
    return {value, sf::Div(slope - value * Slope(v, m, ratio.denominator), denominator), Float(0), false};
}

// cd and dc where cn and dn lie close (m beside 1, u beside 0): dn - cn =
// (1 - m) sn^2 / (dn + cn), so cd = 1 - (1 - m) sn^2 / (dn (dn + cn)) and
// dc = 1 + (1 - m) sn^2 / (cn (dn + cn)), where cn / dn would cancel in a
// part (the double's Im cd at m = 1 - 1e-7 wrong from the 9th digit).
bool CloseQuotient(Ratio ratio, const sf::ComplJacobiValues& v, const Value& m, Value& result) {
    const bool cd = ratio.numerator == kCN && ratio.denominator == kDN;
    if (!cd && !(ratio.numerator == kDN && ratio.denominator == kCN)) return false;
    const Value cn = v.cn.ToValue(), dn = v.dn.ToValue(), sn = v.sn.ToValue();
    const Value sum = dn + cn;
    if (IsZero(sum) || !(fmath::ToDouble((dn - cn).CMod()) < fmath::ToDouble(sum.CMod()))) return false;
    const Value shift = (Value(1) - m) * sn * sn / ((cd ? dn : cn) * sum);
    result = cd ? Value(1) - shift : Value(1) + shift;
    return true;
}

// The output (or quotient) of the real kernel at real u and m.
Float RealRatio(Ratio ratio, const Float& u, const Float& m) {
    const sf::JacobiValues v = sf::JacobiElliptic(u, m);
    const Float numerator = Pick(v, ratio.numerator);
    if (ratio.denominator == kOne) return numerator;
    const Float denominator = Pick(v, ratio.denominator);
    if (fmath::IsZero(denominator)) throw CannotBeEvaluatedError();
    return sf::Div(numerator, denominator);
}

// N, N' and N'' of one output from the 113-bit float's jet (the double
// build's branch below, which the decimal build discards).
[[maybe_unused]] void PickJet(const sf::JacobiParameterJet& q, Output o, double& v, double& s, double& c) {
    if (o == kOne) {
        v = 1;
        s = c = 0;
        return;
    }
    const int k = o == kSN ? 0 : o == kCN ? 1 : 2;
    v = q.value[k];
    s = q.slope[k];
    c = q.curvature[k];
}

// The ratio's value and first and second derivatives in m at a real u and
// m: the decimal build by central differences of the real kernel at a step
// h carried at digits that keep them (h^2 and their rounding over h^2 below
// the working digits); the double build from the 113-bit float's.
bool ParameterJet(Ratio ratio, const Float& u, const Float& x, sf::Jet<Float>& jet) {
    if constexpr (sf::kCarriesLostDigits) {
        const int work = sf::WorkDigits();
        const int stepDigits = work / 2 + 5;
        const sf::WorkPrecision carried(work + 2 * stepDigits + 10);
        const Float h = sf::FromText(("1e-" + std::to_string(stepDigits)).c_str());
        const Float below = RealRatio(ratio, u, x - h), at = RealRatio(ratio, u, x);
        const Float above = RealRatio(ratio, u, x + h);
        jet.value = at;
        jet.slope = sf::Div(above - below, h + h);
        jet.curvature = sf::Div(above - at - at + below, h * h);
        jet.hasCurvature = true;
        return true;
    } else {
        if (ratio.numerator == kPhi || ratio.denominator == kPhi) return false;
        sf::JacobiParameterJet q;
        if (!sf::QuadJacobiInParameter(fmath::ToDouble(u), fmath::ToDouble(x), q)) return false;
        double n, n1, n2, d, d1, d2;
        PickJet(q, ratio.numerator, n, n1, n2);
        PickJet(q, ratio.denominator, d, d1, d2);
        if (d == 0) return false;
        // (N/D)' = (N' D - N D') / D^2, (N/D)'' = (N'' D - N D'') / D^2 - 2 D' (N/D)' / D.
        const double slope = (n1 * d - n * d1) / (d * d);
        const double curvature = (n2 * d - n * d2) / (d * d) - 2 * d1 * slope / d;
        if (!std::isfinite(slope) || !std::isfinite(curvature)) return false;
        jet.value = n / d;
        jet.slope = slope;
        jet.curvature = curvature;
        jet.hasCurvature = true;
        return true;
    }
}

// A real u and m = x + i eps with eps below half the working digits beside
// x: f(x) + i eps f_m - eps^2 f_mm / 2 from the jet in m. The complex means
// lose the digits between the parts beside m = 1 (Im sn(0.7 | 1 + 1e-30i)
// was wrong from its 15th digit, and noise in the double build); the real
// kernel keeps them.
bool ByTinyParameterPart(Ratio ratio, const Value& u, const Value& m, Value& result) {
    const Float &x = m.CA(), &eps = m.CB();
    const int work = sf::WorkDigits();
    if (fmath::IsZero(eps) || !fmath::IsZero(u.CB()) || sf::Magnitude(eps) >= -(work / 2) + std::max(0, sf::Magnitude(x)))
        return false;
    sf::Jet<Float> jet;
    if (!ParameterJet(ratio, u.CA(), x, jet)) return false;
    result = sf::ShiftByJet(jet, sf::Complex(Float(0), eps)).ToValue();
    return true;
}

bool SameComplex(const Value& a, const Value& b) {
    return elementary::RePart(a) == elementary::RePart(b) && elementary::ImPart(a) == elementary::ImPart(b);
}

Value Jacobi(MessageId id, Ratio ratio, Value& u, Value& m) {
    return RealOrComplexEntry(
        NamedById(id),
        [&](const Float& ur, const Float& mr) {
            const sf::JacobiValues v = sf::JacobiElliptic(ur, mr);
            const Float numerator = Pick(v, ratio.numerator);
            if (ratio.denominator == kOne) return Value(numerator);
            const Float denominator = Pick(v, ratio.denominator);
            if (fmath::IsZero(denominator)) throw CannotBeEvaluatedError();
            return Value(numerator / denominator);
        },
        [&](const Value& uc, const Value& mc) {
            Value tiny;
            // Periodic in u: the rule's step is judged against 1, not |u|.
            try {
                if (fmath::IsZero(mc.CB()) && sf::BelowWorkingDigits(uc.CB(), Float(1)) &&
                    ByTinyImaginaryPart(uc, [&](const Float& x) { return RatioJet(ratio, x, mc.CA()); }, tiny))
                    return tiny;
                if (ByTinyParameterPart(ratio, uc, mc, tiny)) return tiny;
            } catch (const CannotBeEvaluatedError&) {
                // a pole of the quotient at Re u (Re m): the complex kernel
            }
            const bool amplitude = ratio.numerator == kPhi || ratio.denominator == kPhi;
            const sf::ComplJacobiValues v = sf::ComplJacobiElliptic(uc, mc, amplitude);
            const Value numerator = Pick(v, ratio.numerator);
            if (ratio.denominator == kOne) return numerator;
            const Value denominator = Pick(v, ratio.denominator);
            // cn = dn at m = 1: their quotients are exactly 1, where the
            // complex division would leave a residue in the imaginary part.
            if (SameComplex(numerator, denominator) && !IsZero(denominator)) return Value(Float(1));
            Value close;
            if (!IsZero(denominator) && CloseQuotient(ratio, v, mc, close)) return close;
            return numerator / denominator;
        },
        u, m);
}

}  // namespace

Value JacSN(Value u, Value m) { return Jacobi(msgNameJacSN, {kSN, kOne}, u, m); }
Value JacCN(Value u, Value m) { return Jacobi(msgNameJacCN, {kCN, kOne}, u, m); }
Value JacDN(Value u, Value m) { return Jacobi(msgNameJacDN, {kDN, kOne}, u, m); }
Value JacPhi(Value u, Value m) { return Jacobi(msgNameJacPhi, {kPhi, kOne}, u, m); }
Value JacNS(Value u, Value m) { return Jacobi(msgNameJacNS, {kOne, kSN}, u, m); }
Value JacNC(Value u, Value m) { return Jacobi(msgNameJacNC, {kOne, kCN}, u, m); }
Value JacND(Value u, Value m) { return Jacobi(msgNameJacND, {kOne, kDN}, u, m); }
Value JacCD(Value u, Value m) { return Jacobi(msgNameJacCD, {kCN, kDN}, u, m); }
Value JacDC(Value u, Value m) { return Jacobi(msgNameJacDC, {kDN, kCN}, u, m); }
Value JacDS(Value u, Value m) { return Jacobi(msgNameJacDS, {kDN, kSN}, u, m); }
Value JacCS(Value u, Value m) { return Jacobi(msgNameJacCS, {kCN, kSN}, u, m); }
Value JacSC(Value u, Value m) { return Jacobi(msgNameJacSC, {kSN, kCN}, u, m); }
Value JacSD(Value u, Value m) { return Jacobi(msgNameJacSD, {kSN, kDN}, u, m); }

}  // namespace ZEL_CORE_NS
