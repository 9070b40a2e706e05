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
// the adaptive scheme. The nodes, weights and terms carry 50 digits and the
// sums 60: their rounding stays below 1e-45 of the integral of |f|.
#include "DoubleExponential.h"

#include <cmath>
#include <vector>

#include "Errors.h"
#include "FunctionalErrors.h"
#include "QuadratureConstants.h"
#include "specfun/framework/ThreadCache.h"
#include "specfun/framework/WorkingNumber.h"

namespace ZEL_CORE_NS {
namespace NumMethods {

namespace {

constexpr int kNodeDigits = 50;
constexpr int kSumDigits = 60;
constexpr int kMaxLevel = 7;        // the step 1/128
constexpr int kLastNode = 10;       // t = 10 lies r 1e-15000 from an end
constexpr double kTailShare = 1e-36;   // a term this share of the sum of |terms| is negligible

void Accumulate(Float& sum, const Float& term) {
#if ZEL_CORE_IS_AP
    sum.addRounded(term, kSumDigits - 1);   // in place
#else
    sum += term;
#endif
}

// One node of the normalised rule on [-1, 1]: its distance from the nearer
// end, 1 - tanh(u), and its weight (pi/2) cosh t / cosh^2 u, u = pi/2 sinh t.
struct Node {
    Float distance;
    Float weight;
};

Node MakeNode(double t) {
    using namespace SpecFunctions;
    const int d = kNodeDigits + 5;
    const Float halfPi = Quad().half * PiW(d);
    if (t == 0) return {Float(1), Rnd(halfPi, kNodeDigits)};
    const Float et = Exp(Float(t), d);
    const Float inverse = Div(Float(1), et, d);
    const Float sinhT = Rnd(Quad().half * (et - inverse), d);
    const Float coshT = Rnd(Quad().half * (et + inverse), d);
    const Float q = Exp(-Rnd(2 * halfPi * sinhT, d), d);   // e^(-2u)
    const Float onePlusQ = Float(1) + q;
    const Float distance = Div(2 * q, onePlusQ, kNodeDigits);
    const Float weight = Div(Rnd(halfPi * coshT * 4 * q, d), Rnd(onePlusQ * onePlusQ, d), kNodeDigits);
    return {distance, weight};
}

// The nodes of each level, made as they are first asked, once per thread.
struct NodeTable {
    mutable std::vector<std::vector<Node>> levels;   // level k: t = i (k = 0), (2i + 1) / 2^k

    static double T(int level, int i) { return level == 0 ? i : (2 * i + 1) / static_cast<double>(1 << level); }
    const Node& At(int level, int i) const {
        if (levels.size() <= static_cast<std::size_t>(level)) levels.resize(level + 1);
        std::vector<Node>& nodes = levels[level];
        while (nodes.size() <= static_cast<std::size_t>(i))
            nodes.push_back(MakeNode(T(level, static_cast<int>(nodes.size()))));
        return nodes[i];
    }
};

const NodeTable& Nodes() {
    static const SpecFunctions::ThreadCache<NodeTable> cache;
    return cache.Once([] { return NodeTable(); });
}

class Rule {
public:
    Rule(gsl_function& f, const Float& a, const Float& b) : m_f(f), m_a(a), m_b(b), m_r(Quad().half * (b - a)) {}

    // Whether node i of the level stays apart from its end once the
    // integrand's variable is rounded to a Value's digits.
    bool Distinct(int level, int i, int side) {
        const Float& end = side < 0 ? m_a : m_b;
        if (fmath::IsZero(end)) return true;
        const Float& distance = m_nodes.At(level, i).distance;
        using SpecFunctions::DecimalExponent;
        return DecimalExponent(m_r * distance) - DecimalExponent(end) > -(kValueDigits - 5);
    }

    // The term of node i of the level on one side (-1 left, +1 right; the
    // center once, on the left). False when it is negligible.
    bool Add(int level, int i, int side) {
        const Node& node = m_nodes.At(level, i);
        const Float offset = SpecFunctions::Rnd(m_r * node.distance, kNodeDigits);
        const Float x = side < 0 ? m_a + offset : m_b - offset;
        // Sums of weight * f on the normalised range: r scales them at the end.
        const Float value = SpecFunctions::Rnd(m_f.Evaluate(x), kNodeDigits + 2);
        const Float term = SpecFunctions::Rnd(node.weight * value, kNodeDigits);
        const Float modulus = fmath::Abs(term);
        Accumulate(m_sum, term);
        Accumulate(m_sumAbs, modulus);
        static const Float tailShare(kTailShare);
        return modulus > tailShare * m_sumAbs;
    }

    // One side of level 0 outwards, up to two negligible nodes in a row once
    // some term is not zero (mass may sit at an end of a long range only),
    // or to the last node the integrand can tell from the end.
    bool FirstSide(int side, double& reach) {
        int quiet = 0;
        for (int i = 1; i <= kLastNode; ++i) {
            if (!Distinct(0, i, side)) return quiet > 0 || fmath::IsZero(m_sumAbs);
            if (Add(0, i, side)) {
                quiet = 0;
                reach = i;
            } else if (!fmath::IsZero(m_sumAbs) && ++quiet == 2) {
                return true;
            }
        }
        return false;   // mass at the last node: the ends need more than the table holds
    }

    // The new nodes of a level on one side, up to the first negligible one
    // beyond every significant node so far.
    bool NextSide(int level, int side, double& reach) {
        for (int i = 0;; ++i) {
            const double t = NodeTable::T(level, i);
            if (t > kLastNode) return false;
            if (!Distinct(level, i, side)) return t > reach;
            if (Add(level, i, side))
                reach = std::max(reach, t);
            else if (t > reach)
                return true;
        }
    }

    // The sums times r: the integrals of f and of |f| but for the step.
    Float Sum() const { return m_r * m_sum; }
    Float SumAbs() const { return m_r * m_sumAbs; }

private:
    gsl_function& m_f;
    const Float& m_a;
    const Float& m_b;
    const Float m_r;
    const NodeTable& m_nodes = Nodes();
    Float m_sum = 0;
    Float m_sumAbs = 0;
};

// |x| / scale as a double (0 when scale is 0).
double Share(const Float& x, const Float& scale) {
    if (fmath::IsZero(scale)) return 0;
    return fmath::ToDouble(SpecFunctions::Div(fmath::Abs(x), scale, 5));
}

}  // namespace

bool IntegrateDoubleExponential(gsl_function& f, const Float& a, const Float& b, const Float& epsrel,
                                IntegrationResult& out) {
    const double tolerance = fmath::ToDouble(epsrel);
    try {
        Rule rule(f, a, b);
        double reachLeft = 0, reachRight = 0;
        rule.Add(0, 0, -1);
        if (!rule.FirstSide(-1, reachLeft) || !rule.FirstSide(+1, reachRight)) return false;
        Float step = 1;
        Float before = rule.Sum();
        double changeBefore = 1;
        for (int level = 1; level <= kMaxLevel; ++level) {
            step = Quad().half * step;
            if (!rule.NextSide(level, -1, reachLeft) || !rule.NextSide(level, +1, reachRight)) return false;
            const Float estimate = SpecFunctions::Rnd(step * rule.Sum(), kSumDigits);
            const Float absEstimate = step * rule.SumAbs();
            if (fmath::IsZero(absEstimate)) return false;   // nothing but zeros: the adaptive scheme looks again
            const Float scale = fmath::Max(fmath::Abs(estimate), absEstimate);
            const double change = Share(estimate - before, scale);
            before = estimate;
            const bool settled = change <= tolerance;
            const bool squaring = level >= 3 && changeBefore <= 1e-4 && change <= std::pow(changeBefore, 1.6) &&
                                  std::pow(change, 1.6) <= 0.1 * tolerance;
            if (settled || squaring) {
                out.result = estimate;
                out.abserr = Float(change) * scale;
                return true;
            }
            // Resolved to 1e-2 yet no faster than tenfold a level: not the
            // rule's regime (a kink or a pole inside the range).
            if (level >= 4 && changeBefore <= 1e-2 && change > 0.1 * changeBefore) return false;
            changeBefore = change;
        }
        return false;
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
