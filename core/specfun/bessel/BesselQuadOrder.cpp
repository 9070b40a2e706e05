// The double build's Bessel functions of a complex order in a wide binary
// float: GCC's 113-bit one (about 34 digits), and where that keeps too few
// a 60-digit one (Boost's cpp_bin_float). Each part of every quantity
// carries a bound on its own error (a running error analysis: an operation
// adds its rounding and passes on its operands' errors part by part), so a
// part far below the other, or an order just off the real axis, keeps its
// own digits. Per region:
// - J and I for |z| up to SeriesUpTo(): the power series
//   (z/2)^nu / Gamma(nu + 1) sum (-+z^2/4)^k / (k! (nu + 1)_k), summed to
//   the float's rounding; 1 / Gamma by Stirling's series after a shift
//   (reflection for Re < 1/2 with sin(pi w) reduced exactly, so the poles
//   of Gamma are met exactly);
// - K and Y for |z| up to SeriesUpTo(): the reflection formulas over those
//   series; beside an integer order they cancel, which the bound shows;
// - Re z > 0 otherwise, or where the above keep too few digits: Schlaefli's
//   integrals (DLMF 10.9.6, 10.9.7, 10.32.4, 10.32.9), analytic in the order
//   and free of the reflection's cancellation, by 20-point Gauss-Legendre
//   panels of a width that keeps each panel's phase change small (the
//   rule's error then below the float's rounding), on [0, pi] and on
//   [0, oo) until the integrand has fallen 50 orders below its peak;
// - Re z >= 0 nearer the imaginary axis, where the series decline (the
//   integrals decay slowly there): the rotation formulas from -+iz first;
// - Re z < 0: the series where they serve, else the continuation formulas
//   from -z;
// - an order nu + i eps with eps up to kTaylorOrderBelow where the above
//   keep too few digits (K and Y beside an integer order): the Taylor series
//   in the order, from the real orders nu +- h, nu +- 2h by Richardson's rule.
// A value is taken where each non-zero part keeps kKeptDigits (17) by its
// bound, so each part is right to the double's rounding; elsewhere the
// caller takes its own way.
#include "specfun/bessel/BesselQuad.h"
#include "specfun/framework/QuadFloat.h"

#include "Host.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <vector>

#include <boost/math/constants/constants.hpp>
#include <boost/multiprecision/cpp_bin_float.hpp>

namespace ZEL_CORE_NS {
namespace SpecFunctions {
namespace bessel {

namespace {

// The wider float a pass falls back on (about 60 digits), where the
// 113-bit float keeps too few: beside a zero, or a sum whose terms grow
// far above its value.
using WideFloat60 = boost::multiprecision::number<boost::multiprecision::cpp_bin_float<60>,
                                                  boost::multiprecision::et_off>;

// The rounding of one operation, with room for the library's functions.
template <class Q>
const Q& Unit() {
    static const Q unit = std::numeric_limits<Q>::epsilon() * 8;
    return unit;
}
// Digits each part must keep by its bound.
constexpr double kKeptDigits = 17;
// Series terms at most.
constexpr int kMaxTerms = 2000;
// Orders and arguments up to these (the series' terms and the integrals'
// panels grow with them; beyond, the caller refuses).
constexpr double kMaxOrder = 1000;
constexpr double kMaxArgument = 1e5;
// Gauss-Legendre panels an integral may take (a few seconds of the wider
// float's at most).
constexpr int kMaxPanels = 4000;
// The phase change a panel may take, and the rule's error there against
// the integrand's size, below the float's rounding: 20 points take e^(iau)
// on [-1, 1] to about (a/2)^40 / 40!, 1e-48 at a = 2 (the 113-bit float),
// 1e-65 at a = 0.75 (the wider one).
template <class Q>
bool WiderFloat() { return std::numeric_limits<Q>::digits10 > 40; }
template <class Q>
double PanelPhase() { return WiderFloat<Q>() ? 1.5 : 4; }
template <class Q>
double RuleError() { return WiderFloat<Q>() ? 1e-63 : 1e-46; }
// The series are tried up to this |z|: their terms grow to about e^|z|,
// which leaves some 20 digits of either float there.
template <class Q>
double SeriesUpTo() { return WiderFloat<Q>() ? 45 : 25; }
// The infinite integrals end this far (natural log) below their peak
// (50 orders).
constexpr double kTailLog = 116;
// An imaginary part of the order up to this takes the Taylor series in the
// order where the order as it is does not serve (its eps^3 term lies 36
// orders below); kOrderScale bounds the growth of its derivatives.
constexpr double kTaylorOrderBelow = 1e-12;
constexpr double kOrderScale = 30;

template <class Q>
const Q& Pi() {
    static const Q pi = boost::math::constants::pi<Q>();
    return pi;
}

// A complex number with a bound on the error of each part.
template <class Q>
struct M {
    Q re = 0, im = 0, er = 0, ei = 0;
};

template <class Q>
M<Q> Exact(const Q& re, const Q& im = 0) { return M<Q>{re, im, 0, 0}; }

template <class Q>
M<Q> operator+(const M<Q>& a, const M<Q>& b) {
    const Q re = a.re + b.re, im = a.im + b.im;
    return M<Q>{re, im, a.er + b.er + Unit<Q>() * abs(re), a.ei + b.ei + Unit<Q>() * abs(im)};
}
template <class Q>
M<Q> operator-(const M<Q>& a) { return M<Q>{-a.re, -a.im, a.er, a.ei}; }
template <class Q>
M<Q> operator-(const M<Q>& a, const M<Q>& b) { return a + (-b); }

template <class Q>
M<Q> operator*(const M<Q>& a, const M<Q>& b) {
    const Q rr = a.re * b.re, ii = a.im * b.im, ri = a.re * b.im, ir = a.im * b.re;
    M<Q> out;
    out.re = rr - ii;
    out.im = ri + ir;
    out.er = abs(b.re) * a.er + abs(a.re) * b.er + abs(b.im) * a.ei + abs(a.im) * b.ei +
             Unit<Q>() * (abs(rr) + abs(ii));
    out.ei = abs(b.im) * a.er + abs(a.re) * b.ei + abs(b.re) * a.ei + abs(a.im) * b.er +
             Unit<Q>() * (abs(ri) + abs(ir));
    return out;
}

// Times a real carried to the float's rounding.
template <class Q>
M<Q> operator*(const M<Q>& a, const Q& s) {
    const Q m = abs(s);
    return M<Q>{a.re * s, a.im * s, m * a.er + Unit<Q>() * abs(a.re * s), m * a.ei + Unit<Q>() * abs(a.im * s)};
}

template <class Q>
M<Q> Reciprocal(const M<Q>& d) {
    const Q n = d.re * d.re + d.im * d.im;
    const Q n2 = n * n;
    M<Q> out;
    out.re = d.re / n;
    out.im = -d.im / n;
    const Q diff = abs(d.im * d.im - d.re * d.re), cross = 2 * abs(d.re * d.im);
    out.er = (diff * d.er + cross * d.ei) / n2 + 3 * Unit<Q>() * abs(out.re);
    out.ei = (cross * d.er + diff * d.ei) / n2 + 3 * Unit<Q>() * abs(out.im);
    return out;
}

template <class Q>
M<Q> operator/(const M<Q>& a, const M<Q>& b) { return a * Reciprocal(b); }

// f(a) of an analytic f, given f(a) and f'(a) computed each part to the
// float's rounding: by Cauchy-Riemann an error in Re a moves f by f' times
// it, one in Im a by i f' times it.
template <class Q>
M<Q> Analytic(const Q& re, const Q& im, const Q& slopeRe, const Q& slopeIm, const M<Q>& a) {
    const Q sr = abs(slopeRe), si = abs(slopeIm);
    return M<Q>{re, im, sr * a.er + si * a.ei + Unit<Q>() * abs(re), si * a.er + sr * a.ei + Unit<Q>() * abs(im)};
}

// e^a = e^re (cos im + i sin im).
template <class Q>
M<Q> Exp(const M<Q>& a) {
    const Q scale = exp(a.re), re = scale * cos(a.im), im = scale * sin(a.im);
    return Analytic(re, im, re, im, a);
}

// The principal logarithm.
template <class Q>
M<Q> Log(const M<Q>& a) {
    const Q n = a.re * a.re + a.im * a.im;
    return Analytic(log(sqrt(n)), atan2(a.im, a.re), a.re / n, -a.im / n, a);
}

// cos a = cos re cosh im - i sin re sinh im, sin a = sin re cosh im + i cos re sinh im.
template <class Q>
M<Q> Cos(const M<Q>& a) {
    const Q c = cos(a.re), s = sin(a.re), ch = cosh(a.im), sh = sinh(a.im);
    return Analytic(c * ch, -s * sh, -s * ch, -c * sh, a);
}
template <class Q>
M<Q> Sin(const M<Q>& a) {
    const Q c = cos(a.re), s = sin(a.re), ch = cosh(a.im), sh = sinh(a.im);
    return Analytic(s * ch, c * sh, c * ch, -s * sh, a);
}
// cosh a = cosh re cos im + i sinh re sin im.
template <class Q>
M<Q> Cosh(const M<Q>& a) {
    const Q c = cos(a.im), s = sin(a.im), ch = cosh(a.re), sh = sinh(a.re);
    return Analytic(ch * c, sh * s, sh * c, ch * s, a);
}

// sin(pi w) and cos(pi w) of an exact w, the real part reduced exactly (a
// zero at an integer or half-integer real part is exact).
template <class Q>
void SinCosPi(const M<Q>& w, M<Q>& s, M<Q>& c) {
    const Q n = round(w.re), f = w.re - n;
    const bool odd = fmod(abs(n), Q(2)) == 1;
    const Q sign = odd ? -1 : 1;
    const Q pf = Pi<Q>() * f, pb = Pi<Q>() * w.im;
    Q sf = sin(pf), cf = cos(pf);
    if (abs(f) == Q(0.5)) cf = 0;
    const Q ch = cosh(pb), sh = sinh(pb);
    s = M<Q>{sign * sf * ch, sign * cf * sh, 0, 0};
    c = M<Q>{sign * cf * ch, -sign * sf * sh, 0, 0};
    s.er = Unit<Q>() * abs(s.re);
    s.ei = Unit<Q>() * abs(s.im);
    c.er = Unit<Q>() * abs(c.re);
    c.ei = Unit<Q>() * abs(c.im);
}

// ---- 1 / Gamma ------------------------------------------------------------------

// B_2k / (2k (2k - 1)), k = 1 .. 15.
template <class Q>
const Q* StirlingCoefficients() {
    static const Q* table = [] {
        static Q c[15];
        const double num[15] = {1, -1, 1, -1, 5, -691, 7, -3617, 43867, -174611, 854513, -236364091, 8553103,
                                -23749461029.0, 8615841276005.0};
        const double den[15] = {6, 30, 42, 30, 66, 2730, 6, 510, 798, 330, 138, 2730, 6, 870, 14322};
        for (int k = 1; k <= 15; ++k) c[k - 1] = Q(num[k - 1]) / (Q(den[k - 1]) * Q(2 * k) * Q(2 * k - 1));
        return c;
    }();
    return table;
}

// ln Gamma(w) for Re w >= 1/2 (its branch is of no matter: it is
// exponentiated): Stirling's series at v = w + shift, |v| large enough that
// the first term left out, about 1.6e7 / |v|^31, lies below the rounding
// (25 for the 113-bit float, 180 for the wider one), which the bound takes.
template <class Q>
M<Q> LnGamma(const M<Q>& w) {
    const int reach = WiderFloat<Q>() ? 180 : 25;
    const Q gap = Q(reach) - w.re;   // at most reach: Re w >= 1/2
    const int shift = gap > 0 ? static_cast<int>(ceil(gap)) : 0;
    M<Q> product = Exact<Q>(1), v = w;
    for (int j = 0; j < shift; ++j) {
        product = product * v;
        v = v + Exact<Q>(1);
    }
    const M<Q> lnv = Log(v);
    const M<Q> inv = Reciprocal(v), inv2 = inv * inv;
    M<Q> series = Exact<Q>(0), power = inv;
    const Q* c = StirlingCoefficients<Q>();
    for (int k = 0; k < 15; ++k) {
        series = series + power * c[k];
        power = power * inv2;
    }
    const Q halfLog2Pi = log(2 * Pi<Q>()) / 2;
    M<Q> out = (v - Exact(Q(0.5))) * lnv - v + Exact(halfLog2Pi) + series;
    // The term left out, c / v^31: its imaginary part at most 31 |Im v| / |v| of it.
    const Q left = Q(1.6e7) * pow(abs(inv.re) + abs(inv.im), 31);
    out.er += left;
    out.ei += left * std::min(Q(1), 31 * abs(v.im) * (abs(inv.re) + abs(inv.im)));
    if (shift > 0) out = out - Log(product);
    return out;
}

// 1 / Gamma(w), exact at the poles.
template <class Q>
M<Q> RecipGamma(const M<Q>& w) {
    if (w.re >= Q(0.5)) return Exp(-LnGamma(w));
    // 1/Gamma(w) = sin(pi w) Gamma(1 - w) / pi.
    M<Q> s, c;
    SinCosPi(w, s, c);
    return s * Exp(LnGamma(Exact<Q>(1) - w)) * (1 / Pi<Q>());
}

// ---- the power series --------------------------------------------------------------

// J_nu(z) (I_nu(z) when `modified`).
template <class Q>
M<Q> FirstKindSeries(const M<Q>& nu, const M<Q>& z, bool modified) {
    const M<Q> half = z * Q(0.5);
    M<Q> w = half * half;
    if (!modified) w = -w;
    M<Q> term = Exact<Q>(1), sum = Exact<Q>(1);
    const Q start = abs(nu.re) + sqrt(abs(w.re) + abs(w.im)) + 2;
    bool settled = false;
    for (int k = 1; k <= kMaxTerms && !settled; ++k) {
        const M<Q> factor = Exact(nu.re + k, nu.im) * Q(k);
        term = term * w / factor;
        sum = sum + term;
        const Q below = Unit<Q>() / 8;
        const bool small = abs(term.re) <= abs(sum.re) * below && abs(term.im) <= abs(sum.im) * below;
        settled = k > start && (small || (term.re == 0 && term.im == 0));
    }
    // A sum cut short keeps no digits.
    if (!settled) sum.er = sum.ei = std::numeric_limits<Q>::infinity();
    return Exp(nu * Log(half)) * RecipGamma(nu + Exact<Q>(1)) * sum;
}

// K (`modified`) or Y by the reflection formulas.
template <class Q>
M<Q> ReflectedSeries(const M<Q>& nu, const M<Q>& z, bool modified) {
    M<Q> s, c;
    SinCosPi(nu, s, c);
    const M<Q> plus = FirstKindSeries(nu, z, modified), minus = FirstKindSeries(-nu, z, modified);
    if (modified) return (minus - plus) / s * (Pi<Q>() / 2);
    return (c * plus - minus) / s;
}

// ---- Schlaefli's integrals (Re z > 0) --------------------------------------------

constexpr int kNodes = 10;
// The 20-point Gauss-Legendre rule on [-1, 1]: nodes and weights of one half.
template <class Q>
const Q* Legendre(bool weights) {
    static const Q* table = [] {
        static Q t[2 * kNodes];
        const char* text[kNodes][2] = {
            {"0.993128599185094924786122388471320278222647130901655896148184131218",
             "0.0176140071391521183118619623518528163621431055433367325243493266773"},
            {"0.963971927277913791267666131197277221912060327806188856063537593892",
             "0.0406014298003869413310399522749321098790906399899515368176068545618"},
            {"0.912234428251325905867752441203298113049184797423691774795882219158",
             "0.062672048334109063569506535187041606351601076578436364099584345438"},
            {"0.839116971822218823394529061701520685329629365065637373252492725533",
             "0.0832767415767047487247581432220462061001778285831632907448820607857"},
            {"0.746331906460150792614305070355641590310730679569176444139545906069",
             "0.101930119817240435036750135480349876166691656023392556261971616197"},
            {"0.636053680726515025452836696226285936743389116799368463939446622547",
             "0.11819453196151841731237737771138228700504121954896877544688995202"},
            {"0.510867001950827098004364050955250998425491329202426833472348619895",
             "0.131688638449176626898494499748163134916110511146983526996436493709"},
            {"0.373706088715419560672548177024927237395746321705682711827948613516",
             "0.142096109318382051329298325067164933034515413392020303337367082984"},
            {"0.227785851141645078080496195368574624743088937682927472314635739207",
             "0.14917298647260374678782873700196943669267990408136831649621121781"},
            {"0.0765265211334973337546404093988382110047962668134975008047952443843",
             "0.152753387130725850698084331955097593491948645112378597274701049818"}};
        for (int i = 0; i < kNodes; ++i) {
            t[i] = Q(text[i][0]);
            t[kNodes + i] = Q(text[i][1]);
        }
        return t;
    }();
    return table + (weights ? kNodes : 0);
}

// The integral of f over [a, b] by one panel; the bound takes the rule's
// own error in each part, at most RuleError() of that part's size where
// the phase changes by at most PanelPhase() over the panel.
template <class Q, class F>
M<Q> Panel(const F& f, const Q& a, const Q& b) {
    const Q mid = (a + b) / 2, half = (b - a) / 2;
    const Q* x = Legendre<Q>(false);
    const Q* w = Legendre<Q>(true);
    M<Q> sum = Exact<Q>(0);
    Q sizeRe = 0, sizeIm = 0;
    for (int i = 0; i < kNodes; ++i) {
        for (const Q& t : {mid - half * x[i], mid + half * x[i]}) {
            const M<Q> term = f(t) * w[i];
            sizeRe += abs(term.re);
            sizeIm += abs(term.im);
            sum = sum + term;
        }
    }
    sum.er += RuleError<Q>() * sizeRe;
    sum.ei += RuleError<Q>() * sizeIm;
    return sum * half;
}

// Over [0, pi] in panels of equal width, `rate` the integrand's phase change
// per unit length.
template <class Q, class F>
bool Finite(const F& f, double rate, M<Q>& out) {
    const double count = std::ceil(3.1415926535897932 * (rate + 1) / PanelPhase<Q>());
    if (!(count <= kMaxPanels)) return false;
    const int panels = static_cast<int>(count);
    out = Exact<Q>(0);
    const Q width = Pi<Q>() / panels;
    for (int p = 0; p < panels; ++p) {
        CheckCancelled();
        out = out + Panel(f, width * p, width * (p + 1));
    }
    return true;
}

// Over [0, oo) of e^(phase(t)) times a factor: panels of a width that keeps
// the phase change of each small (`rate(t)` bounds |phase'| there), until
// Re phase has fallen kTailLog below its peak and falls. The panels are
// laid out first: where they would be more than kMaxPanels, it declines
// before any integrand is taken.
template <class Q, class F, class Phase, class Rate>
bool Infinite(const F& f, const Phase& realPhase, const Rate& rate, M<Q>& out) {
    std::vector<double> ends{0.0};
    double peak = static_cast<double>(realPhase(Q(0)));
    for (;;) {
        if (static_cast<int>(ends.size()) > kMaxPanels) return false;
        const double t = ends.back();
        const double width = std::min(1.0, PanelPhase<Q>() / (rate(t) + 1));
        ends.push_back(t + width);
        const double here = static_cast<double>(realPhase(Q(t + width)));
        peak = std::max(peak, here);
        if (here < peak - kTailLog && static_cast<double>(realPhase(Q(t + 2 * width))) < here) break;
    }
    out = Exact<Q>(0);
    for (std::size_t p = 1; p < ends.size(); ++p) {
        CheckCancelled();
        out = out + Panel(f, Q(ends[p - 1]), Q(ends[p]));
    }
    return true;
}

template <class Q>
struct Order {
    M<Q> nu;
    double size;   // |nu|
};

template <class Q>
bool ByIntegrals(OrderKind kind, const Order<Q>& order, const M<Q>& z, M<Q>& out) {
    const M<Q>& nu = order.nu;
    const double zAbs = static_cast<double>(sqrt(z.re * z.re + z.im * z.im));
    const double nuRe = static_cast<double>(abs(nu.re));
    const double rate = order.size + zAbs;
    // |phase'| on [0, oo): |nu| + |z| cosh t.
    const auto tailRate = [&](double t) { return order.size + zAbs * std::cosh(t); };
    const Q zRe = z.re;
    M<Q> s, c;
    SinCosPi(nu, s, c);
    switch (kind) {
    case OrderKind::kK: {
        // K = int_0^oo e^(-z cosh t) cosh(nu t) dt.
        const auto f = [&](const Q& t) { return Exp(-(z * cosh(t))) * Cosh(nu * t); };
        const auto phase = [&](const Q& t) { return nuRe * t - zRe * cosh(t); };
        return Infinite(f, phase, tailRate, out);
    }
    case OrderKind::kI: {
        // I = (1/pi) int_0^pi e^(z cos th) cos(nu th) - (sin(nu pi)/pi) int_0^oo e^(-z cosh t - nu t).
        M<Q> first, second;
        const auto f = [&](const Q& t) { return Exp(z * cos(t)) * Cos(nu * t); };
        const auto g = [&](const Q& t) { return Exp(-(z * cosh(t)) - nu * t); };
        const auto phase = [&](const Q& t) { return -nu.re * t - zRe * cosh(t); };
        if (!Finite(f, rate, first) || !Infinite(g, phase, tailRate, second)) return false;
        out = (first - s * second) * (1 / Pi<Q>());
        return true;
    }
    case OrderKind::kJ: {
        // J = (1/pi) int_0^pi cos(nu th - z sin th) - (sin(nu pi)/pi) int_0^oo e^(-z sinh t - nu t).
        M<Q> first, second;
        const auto f = [&](const Q& t) { return Cos(nu * t - z * sin(t)); };
        const auto g = [&](const Q& t) { return Exp(-(z * sinh(t)) - nu * t); };
        const auto phase = [&](const Q& t) { return -nu.re * t - zRe * sinh(t); };
        if (!Finite(f, rate, first) || !Infinite(g, phase, tailRate, second)) return false;
        out = (first - s * second) * (1 / Pi<Q>());
        return true;
    }
    default: {
        // Y = (1/pi) int_0^pi sin(z sin th - nu th)
        //     - (1/pi) int_0^oo (e^(nu t) + e^(-nu t) cos(nu pi)) e^(-z sinh t).
        M<Q> first, second;
        const auto f = [&](const Q& t) { return Sin(z * sin(t) - nu * t); };
        const auto g = [&](const Q& t) {
            const M<Q> zs = z * sinh(t), nt = nu * t;
            return Exp(nt - zs) + c * Exp(-nt - zs);
        };
        const auto phase = [&](const Q& t) { return nuRe * t - zRe * sinh(t); };
        if (!Finite(f, rate, first) || !Infinite(g, phase, tailRate, second)) return false;
        out = (first - second) * (1 / Pi<Q>());
        return true;
    }
    }
}

// ---- the choice ------------------------------------------------------------------

// Each non-zero part keeps kKeptDigits by its bound (a part exactly zero
// by the formula is left to the caller: `zeroIm`).
template <class Q>
bool Kept(const M<Q>& v, bool zeroIm) {
    const auto part = [](const Q& x, const Q& e) {
        if (x == 0) return false;
        return e == 0 || static_cast<double>(log10(abs(x) / e)) >= kKeptDigits;
    };
    return part(v.re, v.er) && (zeroIm || part(v.im, v.ei));
}

template <class Q>
bool AtOrder(OrderKind kind, const Order<Q>& order, const M<Q>& z, bool zeroIm, M<Q>& value);

// e^(i s nu pi/2), s = +-1.
template <class Q>
M<Q> QuarterTurn(const Order<Q>& order, int s) {
    return Exp(order.nu * M<Q>{0, Pi<Q>() * Q(s) / 2, 0, 0});
}

// Re z >= 0 nearer the imaginary axis than the real one, from the functions
// at w = -+iz, nearer the real axis (s = +1 for Im z > 0, the upper sign):
// I = e^(+-i nu pi/2) J(-+iz), J = e^(+-i nu pi/2) I(-+iz),
// Y = +-i J - (2/pi) e^(-+i nu pi/2) K(-+iz),
// K = +-(pi i/2) e^(+-i nu pi/2) (J +- i Y)(+-iz).
template <class Q>
bool Rotated(OrderKind kind, const Order<Q>& order, const M<Q>& z, M<Q>& out) {
    const int s = z.im > 0 ? 1 : -1;
    const M<Q> w{s * z.im, -s * z.re, 0, 0};   // -+iz
    const M<Q> turn = QuarterTurn(order, s);
    M<Q> a, b;
    switch (kind) {
    case OrderKind::kI:
        if (!AtOrder(OrderKind::kJ, order, w, false, a)) return false;
        out = turn * a;
        return true;
    case OrderKind::kJ:
        if (!AtOrder(OrderKind::kI, order, w, false, a)) return false;
        out = turn * a;
        return true;
    case OrderKind::kY:
        if (!AtOrder(OrderKind::kI, order, w, false, a) || !AtOrder(OrderKind::kK, order, w, false, b)) return false;
        out = turn * a * M<Q>{0, Q(s), 0, 0} - QuarterTurn(order, -s) * b * (2 / Pi<Q>());
        return true;
    default: {
        const M<Q> v = -w;   // +-iz
        if (!AtOrder(OrderKind::kJ, order, v, false, a) || !AtOrder(OrderKind::kY, order, v, false, b)) return false;
        out = turn * (a + b * M<Q>{0, Q(s), 0, 0}) * M<Q>{0, s * Pi<Q>() / 2, 0, 0};
        return true;
    }
    }
}

template <class Q>
bool RightHalf(OrderKind kind, const Order<Q>& order, const M<Q>& z, bool zeroIm, M<Q>& out) {
    // A real order at x > 0 gives a real value.
    if (order.nu.im == 0 && z.im == 0 && z.re > 0) zeroIm = true;
    const bool modified = kind == OrderKind::kI || kind == OrderKind::kK;
    const double zAbs = static_cast<double>(sqrt(z.re * z.re + z.im * z.im));
    bool done = false;
    if (zAbs <= SeriesUpTo<Q>()) {
        out = kind == OrderKind::kJ || kind == OrderKind::kI ? FirstKindSeries(order.nu, z, modified)
                                                             : ReflectedSeries(order.nu, z, modified);
        done = Kept(out, zeroIm);
    }
    // Nearer the imaginary axis the integrals decay slowly: the rotation first.
    const bool steep = abs(z.im) > abs(z.re);
    if (!done && steep) done = Rotated(kind, order, z, out) && Kept(out, zeroIm);
    if (!done) done = z.re > 0 && ByIntegrals(kind, order, z, out) && Kept(out, zeroIm);
    if (done && zeroIm) out.im = out.ei = 0;
    return done;
}

// f at the order as it is, each part kept.
template <class Q>
bool AtOrder(OrderKind kind, const Order<Q>& order, const M<Q>& z, bool zeroIm, M<Q>& value) {
    if (z.re >= 0) return RightHalf(kind, order, z, zeroIm, value);
    if (sqrt(z.re * z.re + z.im * z.im) <= SeriesUpTo<Q>() && RightHalf(kind, order, z, false, value)) return true;
    // From w = -z (z = w e^(+-i pi), the upper sign for Im z >= 0):
    // J, I: e^(+-i nu pi) f(w); K: e^(-+i nu pi) K(w) -+ i pi I(w);
    // Y: e^(-+i nu pi) Y(w) +- 2i cos(nu pi) J(w).
    const M<Q> w = -z;
    const bool upper = z.im >= 0;
    // e^(+-i nu pi) = cos(nu pi) +- i sin(nu pi), exact at the integers.
    M<Q> s, c;
    SinCosPi(order.nu, s, c);
    const M<Q> turn = c + s * M<Q>{0, Q(upper ? 1 : -1), 0, 0};
    M<Q> fw;
    if (!RightHalf(kind, order, w, false, fw)) return false;
    if (kind == OrderKind::kJ || kind == OrderKind::kI) {
        value = turn * fw;
    } else {
        const OrderKind partner = kind == OrderKind::kK ? OrderKind::kI : OrderKind::kJ;
        M<Q> gw;
        if (!RightHalf(partner, order, w, false, gw)) return false;
        const M<Q> back = (c - s * M<Q>{0, Q(upper ? 1 : -1), 0, 0}) * fw;
        const M<Q> cross = kind == OrderKind::kK ? gw * M<Q>{0, Pi<Q>(), 0, 0} : gw * c * M<Q>{0, Q(2), 0, 0};
        const bool subtract = (kind == OrderKind::kK) == upper;
        value = subtract ? back - cross : back + cross;
    }
    return Kept(value, false);
}

// An order nu + i eps with eps tiny: the Taylor series in the order,
// f + i eps f' - eps^2 f'' / 2, whose rest (eps^3 f^(3)) lies far below the
// digits; f, f' and f'' from f at nu +- h, nu +- 2h (real orders, where
// the reflection formulas cancel only the digits of h, not those of eps)
// by Richardson's rule. Its errors, h^4 f^(4) / 6 in f and about h^4 f^(5)
// in f', go into the bound with each derivative in the order at most L
// times the one before, L = kOrderScale + |ln |z/2|| + ln(1 + |nu|) (the
// logarithmic derivatives of (z/2)^nu / Gamma(nu + 1) and of sin(nu pi));
// h = u^(1/4) / L keeps them at the float's rounding u.
template <class Q>
bool ByOrderTaylor(OrderKind kind, const Q& nu, double eps, const M<Q>& z, bool zeroIm, M<Q>& value) {
    const double size = std::fabs(static_cast<double>(nu));
    const double zAbs = static_cast<double>(sqrt(z.re * z.re + z.im * z.im));
    const double scale = kOrderScale + std::fabs(std::log(zAbs / 2)) + std::log1p(size);
    int exponent = 0;
    std::frexp(std::pow(static_cast<double>(Unit<Q>()), 0.25) / scale, &exponent);
    const Q h = ldexp(Q(1), exponent - 1);
    const int offsets[4] = {-2, -1, 1, 2};
    M<Q> f[4];
    Q largest = 0;
    for (int k = 0; k < 4; ++k) {
        const Q order = nu + h * offsets[k];
        if (!AtOrder(kind, Order<Q>{Exact<Q>(order), size + 1}, z, false, f[k])) return false;
        largest = std::max(largest, Q(abs(f[k].re) + abs(f[k].im)));
    }
    const M<Q> near = f[1] + f[2], far = f[0] + f[3];
    M<Q> f0 = (near * Q(4) - far) * (Q(1) / 6);
    M<Q> slope = ((f[2] - f[1]) * Q(8) - (f[3] - f[0])) * (1 / (12 * h));
    const M<Q> curvature = (near - f0 * Q(2)) * (1 / (h * h));
    // Real at every real order (x > 0): the imaginary parts have no rest.
    const bool real = f[0].im == 0 && f[1].im == 0 && f[2].im == 0 && f[3].im == 0;
    const Q hl = h * Q(scale), rest = largest * hl * hl * hl * hl, restIm = real ? Q(0) : rest;
    f0.er += rest;
    f0.ei += restIm;
    slope.er += rest * Q(scale);
    slope.ei += restIm * Q(scale);
    const Q e = eps;
    value = f0 - curvature * (e * e / 2) + slope * M<Q>{0, e, 0, 0};
    // The curvature's own error, h^2 f^(4) / 12, times eps^2 / 2.
    const Q bent = e * e * largest * hl * hl * Q(scale * scale);
    value.er += bent;
    value.ei += bent;
    return Kept(value, zeroIm);
}

// One pass in the float Q; false where a part keeps too few digits.
template <class Q>
bool OrderPass(OrderKind kind, double nuRe, double nuIm, double zRe, double zIm, bool spherical, M<Q>& value,
               bool& zeroIm) {
    if (!(std::hypot(nuRe, nuIm) <= kMaxOrder && std::hypot(zRe, zIm) <= kMaxArgument)) return false;
    const M<Q> z = Exact<Q>(zRe, zIm);
    // The spherical functions' order n + 1/2, exact.
    const Q order = Q(nuRe) + Q(spherical ? 0.5 : 0);
    // K of an imaginary order at x > 0 is real.
    zeroIm = kind == OrderKind::kK && order == 0 && zIm == 0 && zRe > 0;
    const double size = std::hypot(static_cast<double>(order), nuIm);
    bool done = AtOrder(kind, Order<Q>{Exact<Q>(order, nuIm), size}, z, zeroIm, value);
    if (!done && std::fabs(nuIm) <= kTaylorOrderBelow) done = ByOrderTaylor(kind, order, nuIm, z, zeroIm, value);
    if (!done) return false;
    if (spherical) {
        // sqrt(pi / (2z)), principal.
        value = Exp(Log(z * (2 / Pi<Q>())) * Q(-0.5)) * value;
        if (!Kept(value, zeroIm)) return false;
    }
    return true;
}

template <class Q>
bool InFloat(OrderKind kind, double nuRe, double nuIm, double zRe, double zIm, bool spherical, double& re,
             double& im) {
    try {
        M<Q> value;
        bool zeroIm = false;
        if (!OrderPass(kind, nuRe, nuIm, zRe, zIm, spherical, value, zeroIm)) return false;
        const double r = static_cast<double>(value.re), i = zeroIm ? 0.0 : static_cast<double>(value.im);
        if (!std::isfinite(r) || !std::isfinite(i)) return false;
        re = r;
        im = i;
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

bool QuadComplexOrder(OrderKind kind, double nuRe, double nuIm, double zRe, double zIm, bool spherical,
                      double& re, double& im) {
    return InFloat<QuadFloat>(kind, nuRe, nuIm, zRe, zIm, spherical, re, im) ||
           InFloat<WideFloat60>(kind, nuRe, nuIm, zRe, zIm, spherical, re, im);
}

}  // namespace bessel
}  // namespace SpecFunctions
}  // namespace ZEL_CORE_NS
