// Tanh-sinh quadrature: x = c + r tanh(pi/2 sinh t) over [c - r, c + r] and
// the trapezoidal rule in t with the steps 1, 1/2, 1/4, ... (each level adds
// the odd multiples of its step to the nodes before it).
//
// Accuracy: for an integrand analytic inside the range (algebraic or
// logarithmic singularities at the ends allowed) the error of the step h
// falls as exp(-c/h), so each halving squares the relative error once the
// rule has resolved the integrand. The change e_k between levels k - 1 and
// k measures the error of level k - 1; level k is taken when e_k is within
// the tolerance, or when the last two changes show the squaring
// (e_k <= e_{k-1}^1.6, e_{k-1} <= 1e-4) and e_k^1.6 is a tenth of the
// tolerance. Anything else (a kink or a pole inside, many oscillations,
// mass beyond the table's last node) gives up and leaves the integral to
// the adaptive scheme. The nodes, weights and samples carry 50 digits, the
// sums run in exact limbs and are read at 60: their rounding stays below
// 1e-45 of the integral of |f|.
//
// A result far below the integral of |f| (cancellation) would keep few
// right digits at that tolerance: the rule runs again with 95-digit nodes
// and a tolerance of 1e-25 of the result, down to 1e-88 of the integral of
// |f| (the samples' own rounding lies near 1e-100 of it). The digits below
// the tolerance reached are not known: the caller rounds them away.
#include "DoubleExponential.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "Errors.h"
#include "NumberTraits.h"
#include "QuadratureConstants.h"
#include "specfun/framework/ThreadCache.h"
#include "specfun/framework/WorkingNumber.h"

namespace ZEL_CORE_NS {
namespace NumMethods {

namespace {

// Digits of the nodes (their sums carry ten more) and the finest step, 2^-maxLevel.
struct Precision {
    int nodeDigits;
    int maxLevel;
};
constexpr Precision kFirst{50, 8};
constexpr Precision kCancelling{95, 8};
constexpr double kResultShare = 1e-25;     // the cancelling run's tolerance, of the result
constexpr double kFinestShare = 1e-88;     // and of the integral of |f| at most
constexpr double kSquaringPower = 1.6;     // the pace a level must show to be taken before it settles
constexpr int kFirstReckoning = 5;         // the first level that judges what the rest can reach
constexpr int kLastNode = 10;       // t = 10 lies r 1e-15000 from an end
// A term more decades below the sum of |terms| than the tolerance's and
// kTailGuard is negligible; the last node an end allows, kEndGuard below:
// the rest beyond it is too.
constexpr int kTailGuard = 4;
constexpr int kEndGuard = 2;
constexpr int kZeroGap = 1 << 20;   // the decades of a zero term

using fmath::TermSum;

// 10^k for |k| <= kPowerSpan.
constexpr int kPowerSpan = 20;
double PowerOfTen(int k) {
    static const auto powers = [] {
        std::array<double, 2 * kPowerSpan + 1> p{};
        for (int i = -kPowerSpan; i <= kPowerSpan; ++i) p[i + kPowerSpan] = std::pow(10.0, i);
        return p;
    }();
    return powers[k + kPowerSpan];
}

// A sum of moduli to a double's digits, as a mantissa and a decimal exponent
// (the terms may lie beyond a double's range): the scale of the integral.
struct Magnitude {
    double mantissa = 0;   // 0, or in [1, 10)
    int exponent = 0;

    bool IsZero() const { return mantissa == 0; }
    void Add(const Float& x) {   // x not 0
        const int e = SpecFunctions::DecimalExponent(x);
        const double m = Leading(x, e);
        if (mantissa == 0 || e > exponent + kPowerSpan) {
            mantissa = m;
            exponent = e;
        } else if (e >= exponent - kPowerSpan) {
            mantissa += m * PowerOfTen(e - exponent);
            while (mantissa >= 10) {
                mantissa /= 10;
                ++exponent;
            }
        }
    }
    Float Value() const { return Float(mantissa) * fmath::Pow(Float(10), Float(exponent)); }

private:
    // |x| / 10^e, in [1, 10).
    static double Leading(const Float& x, int e) { return fmath::LeadingDigits(x, e); }
};

// One node of the normalised rule on [-1, 1]: its distance from the nearer
// end, 1 - tanh(u), and its weight (pi/2) cosh t / cosh^2 u, u = pi/2 sinh t.
struct Node {
    Float distance;
    Float weight;
    int distanceExponent;   // the decimal exponent of distance
};

// The node at t from e^t and e^-t.
Node MakeNode(const Float& et, const Float& inverse, int digits) {
    using namespace SpecFunctions;
    const int d = digits + 5;
    const Float halfPi = Rnd(Quad().half * PiW(d), d);
    const Float sinhT = Rnd(Quad().half * (et - inverse), d);
    const Float coshT = Rnd(Quad().half * (et + inverse), d);
    const Float q = Exp(-Rnd(2 * halfPi * sinhT, d), d);   // e^(-2u)
    const Float inverse1q = Div(Float(1), Float(1) + q, d);   // 1 / (1 + q)
    const Float share = Rnd(q * inverse1q, d);                 // q / (1 + q)
    const Float distance = Rnd(2 * share, digits);
    const Float weight = Rnd(Rnd(halfPi * coshT, d) * Rnd(4 * share * inverse1q, d), digits);
    return {distance, weight, DecimalExponent(distance)};
}

// The nodes of each level, made as they are first asked, once per thread;
// e^t runs along a level by products (one exponential a node).
struct NodeTable {
    struct Level {
        std::vector<Node> nodes;
        Float et, inverse;            // e^t and e^-t of the next node
        Float stride, strideInverse;  // e^(t step) and its inverse
    };
    mutable std::vector<Level> levels;   // level k: t = i (k = 0), (2i + 1) / 2^k
    int digits;

    static double T(int level, int i) { return level == 0 ? i : (2 * i + 1) / static_cast<double>(1 << level); }
    const Node& At(int level, int i) const {
        using namespace SpecFunctions;
        const int work = digits + 5;
        if (levels.size() <= static_cast<std::size_t>(level)) levels.resize(level + 1);
        Level& l = levels[level];
        if (l.nodes.empty()) {
            const Float step(1.0 / (1 << level));   // exact: a power of 2 down to 1/128
            l.stride = Exp(level == 0 ? step : 2 * step, work);
            l.strideInverse = Div(Float(1), l.stride, work);
            l.et = level == 0 ? Float(1) : Exp(step, work);
            l.inverse = Div(Float(1), l.et, work);
        }
        while (l.nodes.size() <= static_cast<std::size_t>(i)) {
            if (level == 0 && l.nodes.empty())
                l.nodes.push_back({Float(1), Rnd(Quad().half * PiW(work), digits), 0});   // t = 0
            else
                l.nodes.push_back(MakeNode(l.et, l.inverse, digits));
            l.et = Rnd(l.et * l.stride, work);
            l.inverse = Rnd(l.inverse * l.strideInverse, work);
        }
        return l.nodes[i];
    }
};

const NodeTable& Nodes(int digits) {
    static const SpecFunctions::ThreadCache<NodeTable> cache;
    return cache.At(digits, [](int d) {
        NodeTable table;
        table.digits = d;
        return table;
    });
}

class Rule {
public:
    // tolerance: decades of the sum of |f| the integral needs (30 for 1e-30).
    Rule(gsl_function& f, DigitSamples* shortSamples, const Float& a, const Float& b, int digits, int tolerance)
        : m_f(f), m_shortSamples(shortSamples), m_a(a), m_b(b), m_r(Quad().half * (b - a)), m_digits(digits), m_nodes(Nodes(digits)),
          m_tailDigits(tolerance + kTailGuard), m_endDigits(tolerance + kEndGuard),
          m_aExponent(ExponentOf(a)), m_bExponent(ExponentOf(b)), m_rExponent(ExponentOf(m_r)) {}

    // Whether node i of the level stays apart from its end once the
    // integrand's variable is rounded to a Value's digits.
    bool Distinct(int level, int i, int side) const {
        const int endExponent = side < 0 ? m_aExponent : m_bExponent;
        if (endExponent == kNoExponent) return true;   // an end at 0
        return m_rExponent + m_nodes.At(level, i).distanceExponent - endExponent > -(kValueDigits - 6);
    }

    // Adds the term of node i of the level on one side (-1 left, +1 right;
    // the center once, on the left); answers the decades between the sum
    // of |terms| and it.
    int Add(int level, int i, int side) {
        const Node& node = m_nodes.At(level, i);
        const Float offset = m_r * node.distance;   // r is short: exact
        const Float x = side < 0 ? m_a + offset : m_b - offset;
        // Sums of weight * f on the normalised range: r scales them at the end.
        const Float value = SpecFunctions::Rnd(Sample(x), m_digits + 2);
        if (fmath::IsZero(value)) return kZeroGap;
        const Float term = node.weight * value;
        m_sum.Add(term, SumDigits());
        m_sumAbs.Add(term);
        return m_sumAbs.exponent - SpecFunctions::DecimalExponent(term);
    }

    // A side that ends at its last negligible node (gap kZeroGap), or at the
    // last node the integrand can tell from its end (gap that node's).
    bool AtEnd(int side, int gap) {
        m_endGap[side < 0 ? 0 : 1] = gap;
        return true;
    }

    // One side of level 0 outwards, up to two negligible nodes in a row once
    // some term is not zero (mass may sit at an end of a long range only),
    // or up to the last node the integrand can tell from the end: beyond it
    // lies about as much as its term.
    bool FirstSide(int side, double& reach) {
        int quiet = 0;
        int gap = kZeroGap;
        for (int i = 1; i <= kLastNode; ++i) {
            if (!Distinct(0, i, side)) return AtEnd(side, m_sumAbs.IsZero() ? kZeroGap : gap);
            gap = Add(0, i, side);
            if (gap <= m_tailDigits) {
                quiet = 0;
                reach = i;
            } else if (!m_sumAbs.IsZero() && ++quiet == 2) {
                return AtEnd(side, kZeroGap);   // what lies beyond is negligible
            }
        }
        return false;   // mass at the last node: the ends need more than the table holds
    }

    // The new nodes of a level on one side, up to the first negligible one
    // beyond every significant node so far.
    bool NextSide(int level, int side, double& reach) {
        int gap = kZeroGap;
        for (int i = 0;; ++i) {
            const double t = NodeTable::T(level, i);
            if (t > kLastNode) return false;
            if (!Distinct(level, i, side)) return AtEnd(side, gap);
            gap = Add(level, i, side);
            if (gap <= m_tailDigits)
                reach = std::max(reach, t);
            else if (t > reach)
                return AtEnd(side, kZeroGap);
        }
    }

    int SumDigits() const { return m_digits + 10; }

    Float Sample(const Float& x) {
        Float value;
        if (m_shortSamples && m_shortSamples->Evaluate(x, m_digits + 2, value)) return value;
        return m_f.Evaluate(x);
    }

    // Whether the nodes next to each end the integrand can tell from it hold
    // terms small enough for what lies beyond (finer levels come closer).
    bool EndsResolved() const { return m_endGap[0] > m_endDigits && m_endGap[1] > m_endDigits; }

    // The sums times r: the integrals of f and of |f| but for the step.
    Float Sum() const { return m_r * m_sum.Value(SumDigits()); }
    Float SumAbs() const { return m_r * m_sumAbs.Value(); }

private:
    gsl_function& m_f;
    DigitSamples* m_shortSamples;
    const Float& m_a;
    const Float& m_b;
    const Float m_r;
    const int m_digits;
    const NodeTable& m_nodes;
    const int m_tailDigits, m_endDigits;
    int m_endGap[2] = {kZeroGap, kZeroGap};   // of the nodes next to the ends, left and right
    // Decimal exponents (kNoExponent for 0): r d lies within a factor 10
    // of 10^(r's + d's + 1).
    static constexpr int kNoExponent = -(1 << 30);
    static int ExponentOf(const Float& x) { return fmath::IsZero(x) ? kNoExponent : SpecFunctions::DecimalExponent(x); }
    const int m_aExponent, m_bExponent, m_rExponent;
    TermSum m_sum;
    Magnitude m_sumAbs;
};

// |x| / scale as a double (0 when scale is 0).
double Share(const Float& x, const Float& scale) {
    if (fmath::IsZero(scale)) return 0;
    return fmath::ToDouble(SpecFunctions::Div(fmath::Abs(x), scale, 5));
}

}  // namespace

namespace {

// One run of the rule to the relative tolerance (of the larger of the
// result and the integral of |f|).
bool Run(gsl_function& f, DigitSamples* shortSamples, const Float& a, const Float& b, double tolerance,
         const Precision& precision, IntegrationResult& out) {
    // A node of few digits (the middle of short bounds) is sampled at the
    // nodes' digits too: a function of a short argument works at 40 places,
    // which an integrand's cancellation would show.
    const fmath::DefaultDigitsAtLeast samplesDigits(precision.nodeDigits - 1);
    Rule rule(f, shortSamples, a, b, precision.nodeDigits, static_cast<int>(std::ceil(-std::log10(tolerance))));
    double reachLeft = 0, reachRight = 0;
    rule.Add(0, 0, -1);
    if (!rule.FirstSide(+1, reachRight) || !rule.FirstSide(-1, reachLeft)) return false;
    Float step = 1;
    Float before = rule.Sum();
    double changeBefore = 1;
    const double largestTaken = std::max(tolerance, std::pow(0.1 * tolerance, 1 / kSquaringPower));   // a change still taken
    for (int level = 1; level <= precision.maxLevel; ++level) {
        step = Quad().half * step;
        if (!rule.NextSide(level, +1, reachRight) || !rule.NextSide(level, -1, reachLeft)) return false;
        const Float estimate = SpecFunctions::Rnd(step * rule.Sum(), rule.SumDigits());
        const Float absEstimate = step * rule.SumAbs();
        if (fmath::IsZero(absEstimate)) return false;   // nothing but zeros: the adaptive scheme looks again
        const Float scale = fmath::Max(fmath::Abs(estimate), absEstimate);
        const double change = Share(estimate - before, scale);
        before = estimate;
        const bool settled = change <= tolerance;
        const bool squaring = level >= 3 && changeBefore <= 1e-4 && change <= std::pow(changeBefore, kSquaringPower) &&
                              std::pow(change, kSquaringPower) <= 0.1 * tolerance;
        if ((settled || squaring) && rule.EndsResolved()) {
            out.result = estimate;
            out.abserr = Float(tolerance) * scale;
            out.scale = absEstimate;
            return true;
        }
        // Resolved to 1e-2 yet no faster than tenfold a level: not the
        // rule's regime (a kink or a pole inside the range).
        if (level >= 4 && changeBefore <= 1e-2 && change > 0.1 * changeBefore) return false;
        // Out of reach even at four times the digits a level (twice the
        // rule's own pace) in the levels left.
        if (level >= kFirstReckoning &&
            std::log10(change) * std::pow(4.0, precision.maxLevel - level) > std::log10(largestTaken)) return false;
        changeBefore = change;
    }
    return false;
}

}  // namespace

bool IntegrateDoubleExponential(gsl_function& f, DigitSamples* shortSamples, const Float& a, const Float& b,
                                const Float& epsrel, IntegrationResult& out) {
    const double tolerance = fmath::ToDouble(epsrel);
    try {
        if (!Run(f, shortSamples, a, b, tolerance, kFirst, out)) return false;
        const double share = Share(out.result, fmath::Max(fmath::Abs(out.result), out.scale));
        const double wanted = std::max(kResultShare * share, kFinestShare);
        if (fmath::kArbitraryPrecision && wanted < tolerance) {
            IntegrationResult closer;
            if (Run(f, shortSamples, a, b, wanted, kCancelling, closer)) out = closer;
        }
        return true;
    } catch (const EvaluatingCancelled&) {
        throw;
    } catch (const Error&) {
        return false;   // the adaptive scheme's own samples decide
    } catch (const fmath::DigitCeilingError&) {
        return false;
    }
}

}  // namespace NumMethods
}  // namespace ZEL_CORE_NS
