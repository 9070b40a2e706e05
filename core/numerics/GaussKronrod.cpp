/*
 * Builds the 15- and 21-point Gauss-Kronrod tables from decimal text on first use, then applies
 * one rule to [a, b]. A single pass of samples yields the Kronrod estimate, the embedded Gauss
 * estimate, and the integrals of |f| and of |f - mean|. Every running sum is rounded to guard
 * digits beyond a Value's precision. The Kronrod-minus-Gauss difference is the raw error, which
 * RescaleError converts into the reported error estimate.
 */
#include "GaussKronrod.h"

#include "FloatHelpers.h"
#include "QuadratureConstants.h"
#include "specfun/framework/WorkingNumber.h"

namespace ZEL_CORE_NS {
namespace NumMethods {

namespace {

// Nodes and weights to 40 significant digits, in QUADPACK's order.
const char* const kGK15X[] = {
    "0.9914553711208126392068546975263285166420",
    "0.9491079123427585245261896840478512624008",
    "0.8648644233597690727897127886409262012110",
    "0.7415311855993944398638647732807884070741",
    "0.5860872354676911302941448382587295984368",
    "0.4058451513773971669066064120769614633474",
    "0.2077849550078984676006894037732449134798",
    "0",
};
// There is one Gauss weight for each odd position of x. When N is even, the last weight belongs to
// the center. For N=8, wg[3] weights x[7], which is 0, giving the 7-point Gauss rule. For N=11 the
// center is not a Gauss point.
const char* const kGK15WG[] = {
    "0.1294849661688696932706114326790820183286",
    "0.2797053914892766679014677714237795824869",
    "0.3818300505051189449503697754889751338784",
    "0.4179591836734693877551020408163265306122",
};
// There is one Kronrod weight per abscissa, and the last weight belongs to the center.
const char* const kGK15WK[] = {
    "0.02293532201052922496373200805896959199356",
    "0.06309209262997855329070066318920428666507",
    "0.1047900103222501838398763225415180174438",
    "0.1406532597155259187451895905102379203999",
    "0.1690047266392679028265834265985502841062",
    "0.1903505780647854099132564024210136828261",
    "0.2044329400752988924141619992346490847165",
    "0.2094821410847278280129991748917142636978",
};
const char* const kGK21X[] = {
    "0.9956571630258080807355272806890028479213",
    "0.9739065285171717200779640120844520534283",
    "0.9301574913557082260012071800595083462252",
    "0.8650633666889845107320966884234930485275",
    "0.7808177265864168970637175783450423771634",
    "0.6794095682990244062343273651148735757693",
    "0.5627571346686046833390000992726941408430",
    "0.4333953941292471907992659431657841622001",
    "0.2943928627014601981311266031038655661627",
    "0.1488743389816312108848260011297199846176",
    "0",
};
const char* const kGK21WG[] = {
    "0.06667134430868813759356880989333179285786",
    "0.1494513491505805931457763396576973324026",
    "0.2190863625159820439955349342281631924588",
    "0.2692667193099963550912269215694693528598",
    "0.2955242247147528701738929946513383294210",
};
const char* const kGK21WK[] = {
    "0.01169463886737187427806439606219204839622",
    "0.03255816230796472747881897245938976061739",
    "0.05475589657435199603138130024458017637372",
    "0.07503967481091995276704314091619000939522",
    "0.09312545458369760553506546508336634439002",
    "0.1093871588022976418992105903258049602718",
    "0.1234919762620658510779581098310741595123",
    "0.1347092173114733259280540017717068327610",
    "0.1427759385770600807970942731387170608860",
    "0.1477391049013384913748415159720680455237",
    "0.1494455540029169056649364683898212037452",
};

using SpecFunctions::FromText;

// N abscissae on the positive half give a symmetric rule of 2N-1 points: N=8 gives 15 points and
// N=11 gives 21.
template <int N>
struct TableStore {
    Float x[N];
    Float wg[N / 2];
    Float wk[N];
    GaussKronrodTable table;

    TableStore(const char* const* x_, const char* const* wg_, const char* const* wk_) {
        for (int i = 0; i < N; ++i) x[i] = FromText(x_[i]);
        for (int i = 0; i < N / 2; ++i) wg[i] = FromText(wg_[i]);
        for (int i = 0; i < N; ++i) wk[i] = FromText(wk_[i]);
        // The table points into this store's own arrays, so it is only valid while the store
        // exists. The function-local statics below keep the store alive for the whole process.
        table = GaussKronrodTable{N, x, wg, wk};
    }
};

// This is the size of fv1 and fv2, fixed by the largest n, which is 11.
constexpr int kMaxHalfPoints = 11;

// Sums of samples far apart in size would be exact to any length: they keep
// some guard digits beyond a Value's.
constexpr int kSumDigits = kValueDigits + 10;
Float Rounded(const Float& x) { return SpecFunctions::Rnd(x, kSumDigits); }

}  // namespace

const GaussKronrodTable& GaussKronrod15Table() {
    // The table is parsed once, on the first call, as a function-local static, and every later
    // call reuses it.
    static const TableStore<8> store(kGK15X, kGK15WG, kGK15WK);
    return store.table;
}

const GaussKronrodTable& GaussKronrod21Table() {
    static const TableStore<11> store(kGK21X, kGK21WG, kGK21WK);
    return store.table;
}

void GaussKronrodRule(const GaussKronrodTable& t, gsl_function& f, const Float& a, const Float& b,
                      RuleResult& out) {
    const int n = t.n;
    const Float& half0 = Quad().half;
    Float fv1[kMaxHalfPoints];
    Float fv2[kMaxHalfPoints];

    const Float center = half0 * (a + b);
    const Float half = half0 * (b - a);
    const Float abshalf = fmath::Abs(half);

    // In the double build resabs is always computed, because the rounding floor in RescaleError
    // reads it.
    const bool withAbs = out.wantAbs || !fmath::kArbitraryPrecision;
    const Float fc = f.Evaluate(center);
    Float resk = fc * t.wk[n - 1];
    Float resabs = withAbs ? fmath::Abs(resk) : Float(0);
    Float resg = 0;
    if (n % 2 == 0) resg = fc * t.wg[n / 2 - 1];   // the center is a Gauss point

    // This loop covers the Gauss abscissae at p = 1, 3, 5, … For n=11 the five values j=0..4 use
    // wg[0..4], which gives 10 Gauss points.
    for (int j = 0; j < (n - 1) / 2; ++j) {
        const int p = 2 * j + 1;
        const Float x = half * t.x[p];
        const Float fl = f.Evaluate(center - x);
        const Float fr = f.Evaluate(center + x);
        fv1[p] = fl;
        fv2[p] = fr;
        const Float sum = Rounded(fl + fr);
        resg = Rounded(resg + t.wg[j] * sum);
        resk = Rounded(resk + t.wk[p] * sum);
        if (withAbs) resabs = Rounded(resabs + t.wk[p] * Rounded(fmath::Abs(fl) + fmath::Abs(fr)));
    }
    // This loop covers the Kronrod-only abscissae at the even positions. For n=8 these are p = 0,
    // 2, 4, 6, so the count is 1 + 6 + 8 = 15 calls. For n=11 it is 1 + 10 + 10 = 21 calls.
    for (int j = 0; j < n / 2; ++j) {
        const int p = 2 * j;
        const Float x = half * t.x[p];
        const Float fl = f.Evaluate(center - x);
        const Float fr = f.Evaluate(center + x);
        fv1[p] = fl;
        fv2[p] = fr;
        resk = Rounded(resk + t.wk[p] * Rounded(fl + fr));
        if (withAbs) resabs = Rounded(resabs + t.wk[p] * Rounded(fmath::Abs(fl) + fmath::Abs(fr)));
    }

    // resk is still on the reference interval here, so mean is measured in the same units as the
    // raw samples.
    const Float mean = half0 * resk;
    Float resasc = t.wk[n - 1] * Rounded(fmath::Abs(fc - mean));
    // The slots 0 to n-2 of fv1 and fv2 are all filled by the two loops above. The center was
    // added separately.
    for (int j = 0; j < n - 1; ++j)
        resasc = Rounded(resasc + t.wk[j] * Rounded(fmath::Abs(fv1[j] - mean) + fmath::Abs(fv2[j] - mean)));

    // The raw error is Kronrod minus Gauss, scaled to [a, b]. It may be negative, and RescaleError
    // takes its absolute value.
    const Float err = Rounded(resk - resg) * half;
    out.result = resk * half;
    out.resabs = resabs * abshalf;
    out.resasc = resasc * abshalf;
    out.abserr = RescaleError(err, out.resabs, out.resasc);
}

void GaussKronrod15(gsl_function& f, const Float& a, const Float& b, RuleResult& out) {
    GaussKronrodRule(GaussKronrod15Table(), f, a, b, out);
}

void GaussKronrod21(gsl_function& f, const Float& a, const Float& b, RuleResult& out) {
    GaussKronrodRule(GaussKronrod21Table(), f, a, b, out);
}

Float RescaleError(const Float& rawErr, const Float& resabs, const Float& resasc) {
    Float err = fmath::Abs(rawErr);
    // The step is skipped when resasc is zero (f is constant on the piece) or err is zero, which
    // avoids dividing by zero.
    if (!fmath::IsZero(resasc) && !fmath::IsZero(err)) {
        Float scale;
        if constexpr (fmath::kArbitraryPrecision) {
            // q^1.5 as q sqrt(q) at a Value's digits: a root costs a fraction
            // of the logarithm and exponential of a power, and leaves the
            // number's one-entry power cache to the integrand's own powers.
            static const Float k200 = fmath::KeptForProcess(Float(200));
            const Float q = SpecFunctions::Div(k200 * err, resasc, kValueDigits);
            scale = SpecFunctions::Rnd(q * SpecFunctions::Sqrt(q, kValueDigits), kValueDigits);
        } else {
            scale = fmath::Pow(Float(200) * err / resasc, Float(1.5));
        }
        // Worked example: with resasc=1 and err=1e-4, q=0.02 and scale is about 0.00283, so err
        // becomes 2.83e-3. With err=1e-2, q=2 and scale is above 1, so err is capped at resasc.
        if (scale < 1)
            err = resasc * scale;
        else
            err = resasc;
    }
    if constexpr (!fmath::kArbitraryPrecision) {
        // the double's own rounding floor
        constexpr double minNormal = 2.2250738585072014e-308;
        constexpr double eps = 2.220446049250313e-16;
        // The floor of 50 eps times resabs is applied only when it is itself a normal double. It
        // stops the estimate from claiming more accuracy than the rounding of the samples allows.
        if (resabs > Float(minNormal / (50 * eps))) {
            const Float floor = Float(50 * eps) * resabs;
            if (floor > err) err = floor;
        }
    }
    return err;
}

}  // namespace NumMethods
}  // namespace ZEL_CORE_NS
