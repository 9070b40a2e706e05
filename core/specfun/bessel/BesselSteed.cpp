// Bessel functions of real order nu >= 0 at real x > 0 by Steed's and
// Temme's method (I and K also at complex z with Re z >= 0: one template over
// the real and the complex working numbers):
// - CF1, a continued fraction for J'/J (I'/I) at nu, seeds a downward
//   recurrence to the order mu = nu - nl (|mu| <= 1/2; for J and Y at x >= b
//   mu may reach x);
// - x < b (b = 8 in the arbitrary-precision build, 2 in the double build):
//   Temme's series for Y_mu and Y_mu+1 (K_mu, K_mu+1), with the gamma
//   coefficients from the Taylor series of 1/Gamma(1 + mu) (TemmeGammas.cpp),
//   so orders next to an integer keep every digit;
// - x >= b: Steed's complex CF2 for J and Y, Temme's CF2 for K (a real x
//   at the default working digits of the arbitrary-precision build: its
//   loop in the 128-bit binary number, its roundings below 1e-35 of K);
// - the Wronskian normalises J (I), and Y (K) recurs upward to nu.
// The pieces are apart as in Boost.Math: CF1JY, CF2JY, TemmeJY and CF1IK,
// CF2IK, TemmeIK. CF1 takes about x - nu steps where x exceeds the order:
// its cap grows with x, and the double build runs it in the 128-bit binary
// number from x - nu = 1000 on. Lentz's floor lies far below the working
// digits (a fraction whose first term is zero keeps it as an absolute
// error). Every decimal product and quotient is rounded to the working
// digits; the fractions stop at a relative change of Eps(), seven digits
// below them (the binary loop at 2^-124): they are Lentz's and Steed's
// fractions over reals and their own recurrences, not sums of terms, and
// keep their own steps. Temme's series stop on the driver's tracker
// (MeteredSeries.h) at the same digits, each of their two sums and each
// part on its own. The recurrences are not series: they run their fixed
// count of steps. The difference p - f, which cancels beside a zero of
// Y, and the upward recurrence record what they lose for the entry's
// rerun. Accuracy: about 40 significant digits in the
// arbitrary-precision build (35 for K by the binary loop), a few units of the double's rounding in the
// double build (absolute beside the zeros of J and Y).
#include "specfun/bessel/Bessel.h"

#include <cmath>
#include <cstdint>
#include <type_traits>

#include "Constants.h"
#include "FloatHelpers.h"
#include "NumberTraits.h"
#include "specfun/bessel/BesselSupport.h"
#include "specfun/framework/Complex.h"
#include "specfun/framework/ComplexFunctions.h"
#include "specfun/framework/MeteredSeries.h"
#include "specfun/framework/SpecFramework.h"
#include "specfun/framework/WideFloat.h"

namespace ZEL_CORE_NS {
namespace SpecFunctions {

namespace {

using namespace bessel;

// Temme's series below this, CF2 from it on. The series loses about
// 2x / ln 10 digits (K) to cancellation: a build that carries lost digits
// spares them up to 8, the double's up to 2. CF2 needs fewer steps the
// larger x is (about 450 at x = 2 for 40 digits, 120 at 8).
constexpr int kTemmeBelow = kCarriesLostDigits ? 8 : 2;
constexpr int kMaxTemmeTerms = 10000;
constexpr int kMaxCF2Steps = 10000;

// The ratio from which the double build rescales a recurrence (the
// arbitrary-precision number has the range).
constexpr double kRescaleAbove = 1e250;
constexpr double kRescaleBy = 1e-250;

// The outputs of the downward recurrence and the order they reached.
struct Split {
    std::int64_t nl = 0;
    Float mu;
};

Split SplitOrder(const Float& nl, const Float& nu) {
    if (nl > FromInt(kMaxRecurrenceSteps)) throw CannotBeEvaluatedError();
    Split s;
    s.nl = ToInt64(nl);
    s.mu = nu - nl;
    return s;
}

// The ratio f'/f seeds f_nu = seed, f'_nu = h seed, which recur down nl
// orders to mu: f_(l-1) = (l/x) f_l + f'_l and f'_(l-1) = ((l-1)/x) f_(l-1)
// - f_l for J (oscillating), + f_l for I. The seeds are kept (rescaled with
// the rest in the double build) for the normalisation.
template <class N>
struct DownwardRecurrence {
    N f, fp;     // at mu
    N f1, fp1;   // the seeds at nu
};

template <class N>
DownwardRecurrence<N> RecurDown(const Float& nu, const N& xi, const N& h, int seedSign, std::int64_t nl,
                                bool oscillating) {
    DownwardRecurrence<N> r;
    // A fresh number: copying the shared constant would move its reference count.
    const Float seed = Mul(Float(seedSign), g_Tiny);
    r.f = N(seed);
    r.fp = Mul(h, seed);
    r.f1 = r.f;
    r.fp1 = r.fp;
    N fact = Mul(xi, nu);
    LoopGuard guard(kMaxRecurrenceSteps + 1);
    for (std::int64_t l = nl; l >= 1; --l) {
        guard.Step();
        const N temp = Add(Mul(fact, r.f), r.fp);
        fact = Sub(fact, xi);
        const N product = Mul(fact, temp);
        r.fp = oscillating ? Sub(product, r.f) : Add(product, r.f);
        r.f = temp;
        if constexpr (!kExactProducts) {
            if (SeriesSize(r.f) > kRescaleAbove) {
                r.f = Mul(r.f, kRescaleBy);
                r.fp = Mul(r.fp, kRescaleBy);
                r.f1 = Mul(r.f1, kRescaleBy);
                r.fp1 = Mul(r.fp1, kRescaleBy);
            }
        }
    }
    return r;
}

// CF1 converges once its index passes x (about x - nu steps): its cap
// grows with x, the loop polling the host all along.
int FractionCap(double x) {
    return kMaxFractionSteps + static_cast<int>(std::min(2 * x, static_cast<double>(kMaxRecurrenceSteps)));
}

// CF1 in the 128-bit binary number, for the double build where it runs
// thousands of steps (x far beyond the order): the double's rounding over
// them would cost some seven digits.
constexpr double kWideFractionFrom = 1000;

Float CF1JYWide(const Float& nu, const Float& x, int& sign) {
    const wide::Wide one = wide::FromInt(1);
    const wide::Wide fpmin = wide::FromDouble(1e-300);
    const double floor = 1e-300;
    const wide::Wide xi = wide::Recip(wide::FromDouble(fmath::ToDouble(x)));
    const wide::Wide xi2 = wide::Add(xi, xi);
    sign = 1;
    wide::Wide h = wide::Mul(wide::FromDouble(fmath::ToDouble(nu)), xi);
    if (std::fabs(wide::ToDouble(h)) < floor) h = fpmin;
    wide::Wide b = wide::Mul(xi2, wide::FromDouble(fmath::ToDouble(nu))), d, c = h;
    const double tolerance = 1e-20;
    for (LoopGuard guard(FractionCap(fmath::ToDouble(x)));; guard.Step()) {
        b = wide::Add(b, xi2);
        d = wide::Sub(b, d);
        if (std::fabs(wide::ToDouble(d)) < floor) d = fpmin;
        c = wide::Sub(b, wide::Recip(c));
        if (std::fabs(wide::ToDouble(c)) < floor) c = fpmin;
        d = wide::Recip(d);
        const wide::Wide del = wide::Mul(c, d);
        h = wide::Mul(del, h);
        if (d.neg) sign = -sign;
        if (std::fabs(wide::ToDouble(wide::Sub(del, one))) < tolerance) break;
    }
    return wide::ToDouble(h);
}

// CF1 for J: h = J'_nu(x) / J_nu(x) by Lentz's method; `sign` the sign of
// J_nu relative to the J_mu the downward recurrence reaches.
Float CF1JY(const Float& nu, const Float& x, int& sign) {
    if (fmath::kDoubleRoutines && fmath::ToDouble(x) - fmath::ToDouble(nu) > kWideFractionFrom)
        return CF1JYWide(nu, x, sign);
    const Float one(1);
    const Float& fpmin = LentzFloor();
    const Float xi = Div(one, x);
    const Float xi2 = Add(xi, xi);
    sign = 1;
    Float h = Mul(nu, xi);
    if (h < fpmin) h = fpmin;
    Float b = Mul(xi2, nu), d(0), c = h;
    for (LoopGuard guard(FractionCap(fmath::ToDouble(x)));; guard.Step()) {
        b = Add(b, xi2);
        d = Sub(b, d);
        if (fmath::Abs(d) < fpmin) d = fpmin;
        c = Sub(b, Div(one, c));
        if (fmath::Abs(c) < fpmin) c = fpmin;
        d = Div(one, d);
        const Float del = Mul(c, d);
        h = Mul(del, h);
        if (IsNegative(d)) sign = -sign;
        if (fmath::Abs(del - one) < Eps()) break;
    }
    return h;
}

// Temme's series stop on the driver's tracker, each sum and part on its
// own, at the fractions' relative change Eps(): seven digits below the
// working ones, which the series' cancellation (K) spends.
SumLimits TemmeLimits() {
    SumLimits limits;
    limits.settled = -Magnitude(Eps());
    return limits;
}

// A term of a Temme sum told to its tracker; true when the sum is settled.
template <class N>
bool TrackerAdd(detail::PartTracker& parts, const N& term, const N& sum) {
    return parts.Add(detail::PartMagnitudeRe(term), detail::PartMagnitudeIm(term), detail::PartMagnitudeRe(sum),
                     detail::PartMagnitudeIm(sum));
}

// Temme's series for x < kTemmeBelow, |mu| <= 1/2: Y_mu(x) and Y_mu+1(x).
void TemmeJY(const Float& mu, const Float& x, Float& ymu, Float& ymu1) {
    const Float one(1), two(2);
    const Float mu2 = Mul(mu, mu);
    const Float pimu = Mul(Pi(), mu);
    const Float fact = DivBySinc(pimu);   // pi mu / sin(pi mu)
    const Float d = -Ln(Mul(g_Half, x));
    const Float e = Mul(mu, d);
    Float gam1, gam2, gampl, gammi;
    TemmeGammas(mu, &gam1, &gam2, &gampl, &gammi);
    const Float x2 = Mul(g_Half, x);
    Float ff = Mul(Mul(two, InvPi()), Mul(fact, Add(Mul(gam1, CosHWork(e)), Mul(Mul(gam2, SinhOverX(e)), d))));
    const Float ee = Exp(e);
    Float p = Div(ee, Mul(gampl, Pi()));
    Float q = Div(one, Mul(Mul(ee, Pi()), gammi));
    const Float pimu2 = Mul(g_Half, pimu);
    const Float fact3 = Div(one, DivBySinc(pimu2));
    const Float r = Mul(Mul(Pi(), pimu2), Mul(fact3, fact3));
    Float cc = one;
    const Float dd = -Mul(x2, x2);
    Float sum = Add(ff, Mul(r, q)), sum1 = p;
    // The two sums as the two parts of the driver's tracker.
    detail::PartTracker parts(TemmeLimits());
    for (LoopGuard guard(kMaxTemmeTerms);; guard.Step()) {
        const int i = guard.Steps() + 1;
        const Float fi = FromInt(i);
        ff = Div(Add(Add(Mul(fi, ff), p), q), FromInt(static_cast<std::int64_t>(i) * i) - mu2);
        cc = Mul(cc, Div(dd, fi));
        p = Div(p, fi - mu);
        q = Div(q, fi + mu);
        const Float del = Mul(cc, Add(ff, Mul(r, q)));
        sum = Add(sum, del);
        const Float del1 = Sub(Mul(cc, p), Mul(fi, del));
        sum1 = Add(sum1, del1);
        if (parts.Add(Magnitude(del), Magnitude(del1), Magnitude(sum), Magnitude(sum1))) break;
    }
    ymu = -sum;
    ymu1 = -Mul(sum1, Div(two, x));
}

// Steed's CF2 for x >= kTemmeBelow: p + iq = (J'_mu + iY'_mu) / (J_mu + iY_mu).
void CF2JY(const Float& mu, const Float& x, Float& p, Float& q) {
    const Float one(1), two(2);
    const Float& fpmin = LentzFloor();
    const Float xi = Div(one, x);
    Float a = Sub(g_Quarter, Mul(mu, mu));
    p = -Mul(g_Half, xi);
    q = one;
    const Float br = Add(x, x);
    Float bi = two;
    Float fct = Div(Mul(a, xi), Add(Mul(p, p), Mul(q, q)));
    Float cr = Add(br, Mul(q, fct)), ci = Add(bi, Mul(p, fct));
    Float den = Add(Mul(br, br), Mul(bi, bi));
    Float dr = Div(br, den), di = Div(-bi, den);
    Float dlr = Sub(Mul(cr, dr), Mul(ci, di)), dli = Add(Mul(cr, di), Mul(ci, dr));
    Float temp = Sub(Mul(p, dlr), Mul(q, dli));
    q = Add(Mul(p, dli), Mul(q, dlr));
    p = temp;
    for (LoopGuard guard(kMaxCF2Steps);; guard.Step()) {
        const std::int64_t i = guard.Steps() + 2;
        a = Add(a, FromInt(2 * (i - 1)));
        bi = bi + two;
        dr = Add(Mul(a, dr), br);
        di = Add(Mul(a, di), bi);
        if (fmath::Abs(dr) + fmath::Abs(di) < fpmin) dr = fpmin;
        fct = Div(a, Add(Mul(cr, cr), Mul(ci, ci)));
        cr = Add(br, Mul(cr, fct));
        ci = Sub(bi, Mul(ci, fct));
        if (fmath::Abs(cr) + fmath::Abs(ci) < fpmin) cr = fpmin;
        den = Add(Mul(dr, dr), Mul(di, di));
        dr = Div(dr, den);
        di = Div(-di, den);
        dlr = Sub(Mul(cr, dr), Mul(ci, di));
        dli = Add(Mul(cr, di), Mul(ci, dr));
        temp = Sub(Mul(p, dlr), Mul(q, dli));
        q = Add(Mul(p, dli), Mul(q, dlr));
        p = temp;
        if (fmath::Abs(dlr - one) + fmath::Abs(dli) < Eps()) break;
    }
}

// CF1 for I: h = I'_nu(z) / I_nu(z) by Lentz's method (c and d kept off zero).
template <class N>
N CF1IK(const Float& nu, const N& z) {
    const Float one(1);
    const Float& fpmin = LentzFloor();
    const N xi = Div(N(one), z);
    const N xi2 = Add(xi, xi);
    N h = Mul(xi, nu);
    if (SeriesSize(h) < fpmin) h = N(fpmin);
    N b = Mul(xi2, nu), d(Float(0)), c = h;
    for (LoopGuard guard(kMaxFractionSteps);; guard.Step()) {
        b = Add(b, xi2);
        d = Add(b, d);
        if (SeriesSize(d) < fpmin) d = N(fpmin);
        d = Div(N(one), d);
        if (SeriesSize(c) < fpmin) c = N(fpmin);
        c = Add(b, Div(N(one), c));
        const N del = Mul(c, d);
        h = Mul(del, h);
        if (SeriesSize(Sub(del, N(one))) < Eps()) break;
    }
    return h;
}

// Temme's series for |z| < kTemmeBelow, |mu| <= 1/2: K_mu(z) and K_mu+1(z).
template <class N>
void TemmeIK(const Float& mu, const N& z, N& kmu, N& kmu1) {
    const Float one(1);
    const Float mu2 = Mul(mu, mu);
    const N x2 = Mul(z, g_Half);
    const Float fact = DivBySinc(Mul(Pi(), mu));   // pi mu / sin(pi mu)
    const N d = -Ln(x2);
    const N e = Mul(d, mu);
    const N fact2 = SinhOverX(e);
    Float gam1, gam2, gampl, gammi;
    TemmeGammas(mu, &gam1, &gam2, &gampl, &gammi);
    const N ee = Exp(e);
    const N coshE = Mul(Add(ee, Div(N(one), ee)), g_Half);
    N ff = Mul(Add(Mul(coshE, gam1), Mul(Mul(fact2, gam2), d)), fact);
    N sum = ff;
    N p = Div(Mul(ee, g_Half), N(gampl));
    N q = Div(N(g_Half), Mul(ee, gammi));
    N cc(one);
    const N dd = Mul(x2, x2);
    N sum1 = p;
    // Each sum on a tracker of its own, part by part.
    detail::PartTracker parts(TemmeLimits()), parts1(TemmeLimits());
    for (LoopGuard guard(kMaxTemmeTerms);; guard.Step()) {
        const int n = guard.Steps() + 1;
        const Float fi = FromInt(n);
        ff = Div(Add(Add(Mul(ff, fi), p), q), N(FromInt(static_cast<std::int64_t>(n) * n) - mu2));
        cc = Mul(cc, Div(dd, N(fi)));
        p = Div(p, N(fi - mu));
        q = Div(q, N(fi + mu));
        const N del = Mul(cc, ff);
        sum = Add(sum, del);
        const N del1 = Mul(cc, Sub(p, Mul(ff, fi)));
        sum1 = Add(sum1, del1);
        const bool settled = TrackerAdd(parts, del, sum);
        if (TrackerAdd(parts1, del1, sum1) && settled) break;
    }
    kmu = sum;
    kmu1 = Mul(sum1, Div(N(Float(2)), z));
}

// Temme's CF2 with Steed's summation for |z| >= kTemmeBelow: K_mu(z) and K_mu+1(z).
template <class N>
void CF2IK(const Float& mu, const N& z, N& kmu, N& kmu1) {
    const Float one(1), two(2);
    const Float mu2 = Mul(mu, mu);
    N bb = Mul(Add(N(one), z), two);
    N dd = Div(N(one), bb);
    N hh = dd, delh = dd;
    N q1(Float(0)), q2(one);
    const Float a1 = Sub(g_Quarter, mu2);
    N q(a1);
    Float cc = a1, a = -a1;
    N s = Add(N(one), Mul(q, delh));
    for (LoopGuard guard(kMaxCF2Steps);; guard.Step()) {
        const std::int64_t n = guard.Steps() + 2;
        a = Sub(a, FromInt(2 * (n - 1)));
        cc = Div(-Mul(a, cc), FromInt(n));
        const N qnew = Div(Sub(q1, Mul(bb, q2)), N(a));
        q1 = q2;
        q2 = qnew;
        q = Add(q, Mul(qnew, cc));
        bb = Add(bb, N(two));
        dd = Div(N(one), Add(bb, Mul(dd, a)));
        delh = Mul(Sub(Mul(bb, dd), N(one)), delh);
        hh = Add(hh, delh);
        const N dels = Mul(q, delh);
        s = Add(s, dels);
        if (SeriesSize(dels) < Mul(SeriesSize(s), Eps())) break;
    }
    hh = Mul(hh, a1);
    const N ratio = Div(N(Pi()), Add(z, z));
    const N root = Sqrt(ratio);
    kmu = Div(Mul(root, Exp(-z)), s);
    kmu1 = Div(Mul(kmu, Sub(Add(Add(z, N(mu)), N(g_Half)), hh)), z);
}

// CF2IK's loop at a real x in the 128-bit binary number, where the
// working digits are the default ones (the decimal build): a step costs a
// few 64-bit products in place of ten decimal operations. Its roundings
// (2^-127 each, about ten a step, some 120 steps from kTemmeBelow on) stay
// below 1e-35 of K, within the digits Steed's result keeps (SteedKept, 33 of
// the default 45); raised working digits take the decimal loop. s and h
// return to the decimal number for the rest.
constexpr int kWideStopBits = 124;   // |dels| below 2^-124 |s|: about 5e-38

bool CF2IKWide(const Float& mu, const Float& x, Float& kmu, Float& kmu1) {
    if (kCheapOperations || WorkDigits() > kDefaultWorkDigits) return false;
    wide::Wide wx, wmu;
    if (!wide::FromFloat(x, wx) || !wide::FromFloat(mu, wmu)) return false;
    using wide::Wide;
    const Wide one = wide::FromInt(1), two = wide::FromInt(2);
    const Wide a1 = wide::Sub(wide::FromDouble(0.25), wide::Mul(wmu, wmu));
    Wide bb = wide::Mul(wide::Add(one, wx), two);
    Wide dd = wide::Recip(bb);
    Wide hh = dd, delh = dd;
    Wide q1 = wide::FromInt(0), q2 = one, q = a1, cc = a1, a = wide::Neg(a1);
    Wide s = wide::Add(one, wide::Mul(q, delh));
    for (LoopGuard guard(kMaxCF2Steps);; guard.Step()) {
        const std::int64_t n = guard.Steps() + 2;
        a = wide::Sub(a, wide::FromInt(2 * (n - 1)));
        cc = wide::Div(wide::Neg(wide::Mul(a, cc)), wide::FromInt(n));
        const Wide qnew = wide::Div(wide::Sub(q1, wide::Mul(bb, q2)), a);
        q1 = q2;
        q2 = qnew;
        q = wide::Add(q, wide::Mul(qnew, cc));
        bb = wide::Add(bb, two);
        dd = wide::Recip(wide::Add(bb, wide::Mul(dd, a)));
        delh = wide::Mul(wide::Sub(wide::Mul(bb, dd), one), delh);
        hh = wide::Add(hh, delh);
        const Wide dels = wide::Mul(q, delh);
        s = wide::Add(s, dels);
        if (wide::Exponent(dels) < wide::Exponent(s) - kWideStopBits) break;
    }
    const Float sum = wide::ToFloat(s);
    const Float h = Mul(wide::ToFloat(hh), Sub(g_Quarter, Mul(mu, mu)));
    kmu = Div(Mul(Sqrt(Div(Pi(), Add(x, x))), Exp(-x)), sum);
    kmu1 = Div(Mul(kmu, Sub(Add(Add(x, mu), g_Half), h)), x);
    return true;
}

bool CF2IKWide(const Float&, const Complex&, Complex&, Complex&) { return false; }

}  // namespace

void BesselJY(const Float& x, const Float& nu, Float* j, Float* y, Float* jp, Float* yp) {
    if (!IsPositive(x) || IsNegative(nu)) throw CannotBeEvaluatedError();
    const Float one(1);
    const bool temme = x < Float(kTemmeBelow);
    Float nlF = temme ? Floor(nu + g_Half) : Floor(nu - x + FromText("1.5"));
    if (!IsPositive(nlF)) nlF = Float(0);
    const Split split = SplitOrder(nlF, nu);
    const Float& mu = split.mu;
    const Float xi = Div(one, x);
    const Float xi2 = Add(xi, xi);
    const Float w = Div(xi2, Pi());

    // CF1 and the downward recurrence give J; Temme's series gives Y without them.
    const bool wantJ = j || jp || !temme;
    Float rjl(1), rjl1(0), rjp1(0), f(0);
    if (wantJ) {
        int sign = 1;
        const Float h = CF1JY(nu, x, sign);
        const auto down = RecurDown(nu, xi, h, sign > 0 ? 1 : -1, split.nl, true);
        rjl = down.f;
        rjl1 = down.f1;
        rjp1 = down.fp1;
        if (fmath::IsZero(rjl)) rjl = Eps();
        f = Div(down.fp, rjl);
    }

    Float rjmu(0), rymu(0), ry1(0);
    if (temme) {
        TemmeJY(mu, x, rymu, ry1);
        if (wantJ) {
            const Float rymup = Sub(Mul(Mul(mu, xi), rymu), ry1);
            rjmu = Div(w, Sub(rymup, Mul(f, rymu)));
        }
    } else {
        Float p, q;
        CF2JY(mu, x, p, q);
        const Float pf = Sub(p, f);
        RecordLoss(fmath::Max(fmath::Abs(p), fmath::Abs(f)), pf);   // beside a zero of Y
        const Float gam = Div(pf, q);
        rjmu = Sqrt(Div(w, Add(Mul(pf, gam), q)));
        if (IsNegative(rjl)) rjmu = -rjmu;
        rymu = Mul(rjmu, gam);
        const Float rymup = Mul(rymu, Add(p, Div(q, gam)));
        ry1 = Sub(Mul(Mul(mu, xi), rymu), rymup);
        // J at the order itself (x beyond it): its error is that of the
        // amplitude sqrt(J^2 + Y^2), which beside a zero of J it exceeds.
        if ((j || jp) && split.nl == 0) RecordLoss(fmath::Abs(rjmu) + fmath::Abs(rymu), rjmu);
    }

    if (j || jp) {
        const Float scale = Div(rjmu, rjl);
        if (j) *j = Mul(rjl1, scale);
        if (jp) *jp = Mul(rjp1, scale);
    }
    if (!y && !yp) return;
    {
        LoopGuard guard(kMaxRecurrenceSteps + 1);
        for (std::int64_t i = 1; i <= split.nl; ++i) {
            guard.Step();
            const Float scaled = Mul(Mul(mu + FromInt(i), xi2), ry1);
            const Float rytemp = Sub(scaled, rymu);
            RecordLoss(fmath::Abs(scaled), rytemp);
            rymu = ry1;
            ry1 = rytemp;
        }
    }
    if (y) *y = fmath::Finite(rymu);
    if (yp) *yp = fmath::Finite(Sub(Mul(Mul(nu, xi), rymu), ry1));
}

namespace bessel {

bool SteedTakesFraction(const Float& x) { return x >= Float(kTemmeBelow); }

template <class N>
void SteedIK(const Float& nu, const N& z, N* i, N* k, N* ip, N* kp) {
    const Split split = SplitOrder(Floor(nu + g_Half), nu);
    const Float& mu = split.mu;
    const N xi = Div(N(Float(1)), z);
    const N xi2 = Add(xi, xi);

    // CF1 and the downward recurrence give I only.
    const bool wantI = i || ip;
    N ril(Float(1)), ril1(Float(0)), rip1(Float(0)), f(Float(0));
    if (wantI) {
        const auto down = RecurDown(nu, xi, CF1IK(nu, z), 1, split.nl, false);
        ril = down.f;
        ril1 = down.f1;
        rip1 = down.fp1;
        f = Div(down.fp, ril);
    }

    N rkmu, rk1;
    if (AbsN(z) < Float(kTemmeBelow)) TemmeIK(mu, z, rkmu, rk1);
    else if (!CF2IKWide(mu, z, rkmu, rk1)) CF2IK(mu, z, rkmu, rk1);

    if (wantI) {
        const N rkmup = Sub(Mul(Mul(xi, mu), rkmu), rk1);
        const N rimu = Div(xi, Sub(Mul(f, rkmu), rkmup));
        if (i) *i = Div(Mul(rimu, ril1), ril);
        if (ip) *ip = Div(Mul(rimu, rip1), ril);
    }
    if (!k && !kp) return;
    {
        LoopGuard guard(kMaxRecurrenceSteps + 1);
        for (std::int64_t n = 1; n <= split.nl; ++n) {
            guard.Step();
            const N rktemp = Add(Mul(Mul(xi2, mu + FromInt(n)), rk1), rkmu);
            rkmu = rk1;
            rk1 = rktemp;
        }
    }
    if (k) *k = rkmu;
    if (kp) *kp = Sub(Mul(Mul(xi, nu), rkmu), rk1);
}

template void SteedIK<Float>(const Float&, const Float&, Float*, Float*, Float*, Float*);
template void SteedIK<Complex>(const Float&, const Complex&, Complex*, Complex*, Complex*, Complex*);

}  // namespace bessel

void BesselIK(const Float& x, const Float& nu, Float* i, Float* k, Float* ip, Float* kp) {
    if (!IsPositive(x) || IsNegative(nu)) throw CannotBeEvaluatedError();
    SteedIK(nu, x, i, k, ip, kp);
    for (Float* out : {i, k, ip, kp})
        if (out) *out = fmath::Finite(*out);
}

}  // namespace SpecFunctions
}  // namespace ZEL_CORE_NS
