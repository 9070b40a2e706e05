// Wide fixed-point numbers of the exponential: conversions to and from the
// decimal number (exact but for the truncation below 2^-448 and below 144
// places) and the series of e^t - 1, sin t and cos t by Horner's rule with
// as many terms as |t| needs for 2^-454.
#include "MAPMWideFixed.h"
#include "MAPMFixedConversion.h"

#ifdef __SIZEOF_INT128__

#include <algorithm>
#include <array>
#include <cmath>

namespace APCore {
namespace mapm_detail {

namespace {

constexpr int kFractionLimbs = 18;   // 144 places read from a decimal number
constexpr int kOutputLimbs = 18;     // 144 places written (the last few noise)
constexpr double kTailLog2 = -454;   // a series stops below 2^-454
constexpr int kCoefficients = 104;   // sin and cos up to |t| = 0.82, e^t - 1 to 1/50

using Factorials = InverseFactorials<Wx, kWxWords, kCoefficients>;

const Factorials& factorials() {
    static const Factorials f;
    return f;
}

}  // namespace

double wxToDouble(const Wx& a) {
    const Wx m = wxAbs(a);
    // From the first nonzero word: the series size their terms by it.
    int i = 0;
    while (i + 1 < kWxWords && m.w[i] == 0) ++i;
    double v = std::ldexp(static_cast<double>(m.w[i]), -64 * i);
    if (i + 1 < kWxWords) v += std::ldexp(static_cast<double>(m.w[i + 1]), -64 * (i + 1));
    return wxNeg(a) ? -v : v;
}

bool decToWx(const Dec& x, std::int64_t scale10, Wx& out) {
    return decToFixed<Wx, kWxWords, kFractionLimbs>(x, scale10, out);
}

Dec wxToDec(const Wx& a) { return fixedToDec<Wx, kWxWords, kOutputLimbs>(wxAbs(a), wxNeg(a)); }

Wx wxMulFractions(const Wx& a, const Wx& b, int words) { return fixedMulFractions<Wx, kWxWords>(a, b, words); }

namespace {
int wordsFor(double lg, int steps) { return hornerWords<kWxWords>(kTailLog2, lg, steps); }
}  // namespace

// With |t| small each partial sum of Horner's rule keeps the sign of its
// coefficient, so a negative t only turns additions into subtractions.
Wx wxExpm1(const Wx& t) {
    if (wxIsZero(t)) return t;
    const Factorials& c = factorials();
    // e^t - 1 = t sum t^k / (k + 1)!, k = 0..N.
    const double lg = std::log2(std::fabs(wxToDouble(t)));
    int N = 0;
    while (N + 2 < kCoefficients && (N + 1) * lg - c.log2[N + 2] > kTailLog2) ++N;
    const bool negative = wxNeg(t);
    const Wx m = wxAbs(t);
    // Every partial sum but the last (about 1) is below 1: fraction products,
    // the one of step k to 2^-456 |t|^-(k+1), as the result holds it times t^(k+1).
    Wx s = c.inverse[N + 1];
    for (int k = N - 1; k >= 0; --k) {
        const Wx ms = wxMulFractions(m, s, wordsFor(lg, k + 1));
        s = negative ? wxSub(c.inverse[k + 1], ms) : wxAdd(c.inverse[k + 1], ms);
    }
    const Wx r = wxMulMagnitudes(m, s);
    return negative ? wxNegated(r) : r;
}

void wxSinCosSeries(const Wx& t, Wx& s, Wx& co) {
    if (wxIsZero(t)) {
        s = t;
        co = wxInt(1);
        return;
    }
    const Factorials& c = factorials();
    const double lg = std::log2(std::fabs(wxToDouble(t)));
    const Wx m = wxAbs(t);
    const Wx u = wxMulFractions(m, m, kWxWords);
    // sin t = t sum (-u)^k / (2k + 1)!, cos t = sum (-u)^k / (2k)!, k = 0..N.
    int N = 0;
    while (2 * N + 4 < kCoefficients && (2 * N + 2) * lg - c.log2[2 * N + 2] > kTailLog2) ++N;
    // Every partial sum multiplied is below 1; step k's product is held
    // times u^k in the result.
    Wx ss = c.inverse[2 * N + 1], cs = c.inverse[2 * N];
    for (int k = N - 1; k >= 0; --k) {
        const int words = wordsFor(2 * lg, k);
        ss = wxSub(c.inverse[2 * k + 1], wxMulFractions(u, ss, words));
        cs = wxSub(c.inverse[2 * k], wxMulFractions(u, cs, words));
    }
    const Wx sm = wxMulMagnitudes(m, ss);
    s = wxNeg(t) ? wxNegated(sm) : sm;
    co = cs;
}

}  // namespace mapm_detail
}  // namespace APCore

#endif
