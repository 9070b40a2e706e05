#!/usr/bin/env python3
"""Probes every quantile and inverse of the console in both core builds, and
the CDFs and upper tails at points that make one tail tiny, against mpmath.

Usage: /usr/bin/python3 probe_quantiles.py [build/bin] [-v] [--only NAME,...]
(NAME a quantile's, or "cdfs").

Quantiles (betaicdf, binicdf, nbinicdf, chisqicdf, expicdf, ficdf,
gammaicdf, laplaceicdf, lognormicdf, normicdf, snormicdf, cauchyicdf,
scauchyicdf, ticdf, weibicdf, igammar, ibetar, ierf, ierfc) over tiny and
huge parameters and p from 1e-100000 to 1 - 1e-60 written out: the printed
x is checked by its round trip, |T(x) - t| / (|x| f(x)), T the tail that
is below 1/2 at the target t (the lower one for p <= 1/2), f the density:
the relative error of x, which must lie within one unit of the last digit
shown (decimal build, 20 digits) or 1e-12 times the condition T / (x f)
(double build, at the arguments rounded to doubles). p = 0, 1/2 and 1 are checked against their exact
answers. CDFs and upper tails: the printed value to the same measure.
Flags: WRONG, REFUSED (an error where the value exists; a double's value
beyond its range is no fault), ORACLE? (mpmath gives out, or two methods
disagree: not judged).
References: mpmath at 120 digits (the incomplete beta and gamma functions);
where its hypergeometric sums fail (beta shapes near 1e5 and beyond, gamma
shapes from 1e6; at 5e5 the two agree to 120 digits), the tail by quadrature of the density scaled by its value at x, over the width
where it falls by e^-200 (confirmed by hand at 60 and 90 digits, and
against betainc where both run).
Nothing here writes reference rows: a mended fault gets its row in
gen_specfun_distributions.py.
"""
import itertools
import os
import signal
import subprocess
import sys

from mpmath import mp, mpf

sys.set_int_max_str_digits(0)
mp.dps = 120
HERE = os.path.dirname(os.path.abspath(__file__))
HALF = mpf(1) / 2


# ---- tails and densities: (lower, upper), density ----------------------------------------

def beta_tails_quad(a, b, x):
    """Both tails of I_x(a, b) by quadrature of the density scaled by its
    value at x, over the side of x where the tail is small, to where the
    density has fallen by e^-200 (or the end)."""
    ln_beta = mp.loggamma(a) + mp.loggamma(b) - mp.loggamma(a + b)
    lnf = lambda t: (a - 1) * mp.log(t) + (b - 1) * mp.log1p(-t) - ln_beta  # noqa: E731
    at_x = lnf(x)
    slope = (a - 1) / x - (b - 1) / (1 - x)
    lower = slope > 0   # the density rises to x: the lower tail is the small one
    s = a + b
    width = 200 / abs(slope) if slope != 0 else 40 * mp.sqrt(a * b / (s * s * (s + 1)))
    lo, hi = (max(x - width, mpf(0)), x) if lower else (x, min(x + width, mpf(1)))
    pts = [lo + (hi - lo) * j / 40 for j in range(41)]
    tail = mp.exp(at_x) * mp.quad(lambda t: mp.exp(lnf(t) - at_x), pts)
    return (tail, 1 - tail) if lower else (1 - tail, tail)


def beta_tails(a, b, x, xc=None):
    """(I_x(a, b), 1 - I_x(a, b)), 1 - x given as xc where it is not exact:
    the smaller tail directly, the other where it lies beside 1 at more
    digits."""
    exact_xc = xc is not None
    xc = 1 - x if xc is None else xc
    if x <= 0:
        return mpf(0), mpf(1)
    if xc <= 0:
        return mpf(1), mpf(0)
    lower_side = x < HALF

    def small():
        if lower_side:
            return mp.betainc(a, b, 0, x, regularized=True)
        return mp.betainc(b, a, 0, xc, regularized=True)

    try:
        v = small()
        other = 1 - v
        if other < mpf("1e-60"):
            # the other tail directly where its end is exact (x itself, or a
            # given 1 - x), else 1 - v at the digits it needs
            if not lower_side:
                other = mp.betainc(a, b, 0, x, regularized=True)
            elif exact_xc or x > mpf("1e-50"):
                # (1 - x is exact at these digits for the printed x)
                other = mp.betainc(b, a, 0, xc, regularized=True)
            else:
                extra = 20 - int(mp.log10(other)) if other > 0 else 20 - 2 * int(mp.log10(x))
                with mp.workdps(mp.dps + extra):
                    other = 1 - mp.betainc(a, b, 0, x, regularized=True)
        return (v, other) if lower_side else (other, v)
    except Exception:
        if max(a, b) < 1000:
            raise
        return beta_tails_quad(a, b, x)


def beta_density(a, b, x):
    ln_beta = mp.loggamma(a) + mp.loggamma(b) - mp.loggamma(a + b)
    return mp.exp((a - 1) * mp.log(x) + (b - 1) * mp.log1p(-x) - ln_beta)


def gamma_tails_quad(k, x):
    """Both tails of P(k, x) by quadrature of the density scaled by its value
    at x, as for the beta (mpmath's sums do not settle for shapes near 1e7)."""
    lnf = lambda t: (k - 1) * mp.log(t) - t - mp.loggamma(k)  # noqa: E731
    at_x = lnf(x)
    slope = (k - 1) / x - 1
    lower = slope > 0
    width = 200 / abs(slope) if slope != 0 else 40 * mp.sqrt(k)
    lo, hi = (max(x - width, mpf(0)), x) if lower else (x, x + width)
    pts = [lo + (hi - lo) * j / 40 for j in range(41)]
    tail = mp.exp(at_x) * mp.quad(lambda t: mp.exp(lnf(t) - at_x), pts)
    return (tail, 1 - tail) if lower else (1 - tail, tail)


def gamma_tails(k, x):
    if x <= 0:
        return mpf(0), mpf(1)
    if x > mpf(10) ** 50 * max(k, 1):
        return mpf(1), mpf(0)   # the upper tail is below e^-1e50 (mpmath's sums would not end)
    if k >= 1000000:
        return gamma_tails_quad(k, x)
    lo = mp.gammainc(k, 0, x, regularized=True)
    if lo < 0.75:
        return lo, 1 - lo
    if x < 1:
        # mpmath's upper form does not end for a tiny x: 1 - the series at
        # the digits the difference needs
        up = 1 - lo
        if up < mpf("1e-60"):
            with mp.workdps(mp.dps + 20 + (-int(mp.log10(up)) if up > 0 else mp.dps)):
                up = 1 - mp.gammainc(k, 0, x, regularized=True)
        return 1 - up, up
    up = mp.gammainc(k, x, mp.inf, regularized=True)
    return 1 - up, up


def gamma_density(k, x):
    return mp.exp((k - 1) * mp.log(x) - x - mp.loggamma(k))


def normal_tails(z):
    return mp.ncdf(z), mp.ncdf(-z)


def t_tails(nu, x):
    xx = x * x
    h = beta_tails(nu / 2, HALF, nu / (nu + xx), xx / (nu + xx))[0] / 2
    return (h, 1 - h) if x < 0 else (1 - h, h)


def t_density(nu, x):
    return mp.exp(mp.loggamma((nu + 1) / 2) - mp.loggamma(nu / 2) - mp.log(mp.pi * nu) / 2
                  - (nu + 1) / 2 * mp.log1p(x * x / nu))


def f_tails(d1, d2, x):
    if x <= 0:
        return mpf(0), mpf(1)
    total = d2 + d1 * x
    return beta_tails(d1 / 2, d2 / 2, d1 * x / total, d2 / total)


def f_density(d1, d2, x):
    a, b = d1 / 2, d2 / 2
    return mp.exp(a * mp.log(d1 / d2) + (a - 1) * mp.log(x) - (a + b) * mp.log1p(d1 * x / d2)
                  - mp.loggamma(a) - mp.loggamma(b) + mp.loggamma(a + b))


def swap(t):
    return t[1], t[0]


# name: (arity, tails(params, x), density(params, x), decreasing in x)
FAMILIES = {
    "betaicdf": (2, lambda P, x: beta_tails(P[0], P[1], x), lambda P, x: beta_density(P[0], P[1], x), False),
    "ibetar": (2, lambda P, x: beta_tails(P[0], P[1], x), lambda P, x: beta_density(P[0], P[1], x), False),
    # P(X <= k; n, p) = I_(1-p)(n - k, k + 1), falling in p
    "binicdf": (2, lambda P, x: swap(beta_tails(P[0] + 1, P[1] - P[0], x)),
                lambda P, x: beta_density(P[0] + 1, P[1] - P[0], x), True),
    "nbinicdf": (2, lambda P, x: beta_tails(P[1], P[0] + 1, x), lambda P, x: beta_density(P[1], P[0] + 1, x), False),
    "chisqicdf": (1, lambda P, x: gamma_tails(P[0] / 2, x / 2), lambda P, x: gamma_density(P[0] / 2, x / 2) / 2, False),
    "gammaicdf": (2, lambda P, x: gamma_tails(P[0], x / P[1]), lambda P, x: gamma_density(P[0], x / P[1]) / P[1], False),
    # Q(a, x) = y, falling in x
    "igammar": (1, lambda P, x: swap(gamma_tails(P[0], x)), lambda P, x: gamma_density(P[0], x), True),
    "expicdf": (1, lambda P, x: (-mp.expm1(-P[0] * x), mp.exp(-P[0] * x)), lambda P, x: P[0] * mp.exp(-P[0] * x), False),
    "weibicdf": (2, lambda P, x: (-mp.expm1(-(x / P[1]) ** P[0]), mp.exp(-(x / P[1]) ** P[0])),
                 lambda P, x: P[0] / P[1] * (x / P[1]) ** (P[0] - 1) * mp.exp(-(x / P[1]) ** P[0]), False),
    "ficdf": (2, lambda P, x: f_tails(P[0], P[1], x), lambda P, x: f_density(P[0], P[1], x), False),
    "ticdf": (1, lambda P, x: t_tails(P[0], x), lambda P, x: t_density(P[0], x), False),
    "snormicdf": (0, lambda P, x: normal_tails(x), lambda P, x: mp.npdf(x), False),
    "normicdf": (2, lambda P, x: normal_tails((x - P[0]) / P[1]), lambda P, x: mp.npdf((x - P[0]) / P[1]) / P[1], False),
    "lognormicdf": (2, lambda P, x: normal_tails((mp.log(x) - P[0]) / P[1]),
                    lambda P, x: mp.npdf((mp.log(x) - P[0]) / P[1]) / (P[1] * x), False),
    "scauchyicdf": (0, lambda P, x: (-mp.atan(1 / x) / mp.pi, 1 + mp.atan(1 / x) / mp.pi) if x < 0
                    else (1 - mp.atan(1 / x) / mp.pi, mp.atan(1 / x) / mp.pi) if x > 0 else (HALF, HALF),
                    lambda P, x: 1 / (mp.pi * (1 + x * x)), False),
    "cauchyicdf": (2, lambda P, x: FAMILIES["scauchyicdf"][1](P, (x - P[0]) / P[1]),
                   lambda P, x: 1 / (mp.pi * P[1] * (1 + ((x - P[0]) / P[1]) ** 2)), False),
    "laplaceicdf": (2, lambda P, x: (mp.exp((x - P[1]) / P[0]) / 2, 1 - mp.exp((x - P[1]) / P[0]) / 2) if x < P[1]
                    else (1 - mp.exp(-(x - P[1]) / P[0]) / 2, mp.exp(-(x - P[1]) / P[0]) / 2),
                    lambda P, x: mp.exp(-abs(x - P[1]) / P[0]) / (2 * P[0]), False),
    # erf x = y: the tails of erf about -1 and 1
    "ierf": (0, lambda P, x: (mp.erfc(-x) / 2, mp.erfc(x) / 2), lambda P, x: mp.exp(-x * x) / mp.sqrt(mp.pi), False),
    # erfc x = y, falling in x; y in (0, 2)
    "ierfc": (0, lambda P, x: (1 - mp.erfc(x) / 2, mp.erfc(x) / 2), lambda P, x: mp.exp(-x * x) / mp.sqrt(mp.pi), True),
}

SHAPES = ["1e-9", "1e-3", "0.05", "0.5", "3", "1e3", "1e5", "1e7"]
PROBS = ["1e-100000", "1e-300", "1e-12", "0.01", "0.4", "0.5", "0.6", "0.99", "0.999999999999",
         "0." + "9" * 60]
PARAMS = {
    "betaicdf": list(itertools.product(SHAPES, repeat=2)),
    "ibetar": [("1e5", "1e3"), ("1e-3", "1e7"), ("0.5", "0.5")],
    "binicdf": [(k, n) for k, n in [(0, 1), (0, 10), (3, 10), (9, 10), (1000, 100000), (5, 10000000),
                                    (9999999, 10000000)]],
    "nbinicdf": [(k, r) for k in [0, 3, 1000, 10000000] for r in ["1e-3", "0.5", "3", "1e5"]],
    "chisqicdf": [(k,) for k in SHAPES],
    "gammaicdf": [(k, th) for k in SHAPES for th in ["1e-3", "1", "1e7"]],
    "igammar": [(k,) for k in SHAPES],
    "expicdf": [(l,) for l in ["1e-9", "1", "1e7"]],
    "weibicdf": [(k, l) for k in ["1e-3", "0.5", "3", "1e3"] for l in ["1e-3", "1", "1e7"]],
    "ficdf": list(itertools.product(["1e-3", "0.05", "0.5", "3", "1e3", "1e5", "1e7"], repeat=2)),
    "ticdf": [(nu,) for nu in SHAPES],
    "snormicdf": [()],
    "normicdf": [(mu, s) for mu in ["0", "5", "-1e7"] for s in ["1e-9", "1", "1e7"]],
    "lognormicdf": [(mu, s) for mu in ["0", "5", "-1e3"] for s in ["1e-3", "1", "30"]],
    "scauchyicdf": [()],
    "cauchyicdf": [(x0, g) for x0 in ["0", "3", "-1e7"] for g in ["1e-9", "1", "1e7"]],
    "laplaceicdf": [(b, mu) for b in ["1e-9", "1", "1e7"] for mu in ["0", "3", "-1e7"]],
    "ierf": [()],
    "ierfc": [()],
}


def targets(name, pstr, p):
    """(argument, kind) pairs and the lower and upper tails each asks for at
    the probability p (ierf: y = +-p; ierfc: y = p and 2 - p)."""
    if name == "ierf":
        return [(pstr, (1 + p) / 2, (1 - p) / 2), ("-" + pstr, (1 - p) / 2, (1 + p) / 2)]
    if name == "ierfc":
        both = [(pstr, 1 - p / 2, p / 2)]
        if p >= mpf("1e-12"):
            both.append(("2-" + pstr, p / 2, 1 - p / 2))
        return both
    return [(pstr, p, 1 - p)]


PSTR = ""


def parse(out):
    out = out.strip().replace(" ", "")
    try:
        return mpf(out)
    except Exception:
        return None


def shown_ulp(out):
    o = out.strip().replace(" ", "")
    mant, _, ex = o.partition("e")
    mant = mant.lstrip("-")
    dec = len(mant.partition(".")[2])
    return mpf(10) ** (int(ex or 0) - dec)


def run(binary, lines):
    r = subprocess.run([binary], input="\n".join(lines) + "\n", capture_output=True, text=True, timeout=3600)
    outs = r.stdout.split("\n")
    return [outs[i] if i < len(outs) else "" for i in range(len(lines))]


def rounded(s):
    """An argument as the double build sees it."""
    return mpf(float(mpf(s)))


def beyond(name, P, lower_t, log10_edge):
    """Whether the quantile's magnitude lies beyond 10^+-log10_edge (a
    refusal, or 0 below, is then no fault)."""
    signal.signal(signal.SIGALRM, _too_long)
    signal.alarm(60)
    try:
        return _beyond(name, P, lower_t, log10_edge)
    except TimeoutError:
        return False
    finally:
        signal.alarm(0)


def _too_long(signum, frame):
    raise TimeoutError


def _beyond(name, P, lower_t, log10_edge):
    tails = FAMILIES[name][1]
    falling = FAMILIES[name][3]
    small, large = mpf(10) ** -log10_edge, mpf(10) ** log10_edge
    try:
        if name in ("normicdf", "snormicdf", "cauchyicdf", "scauchyicdf", "laplaceicdf", "ticdf", "ierf"):
            low = tails(P, -large)[0] >= lower_t
            high = tails(P, large)[0] <= lower_t
            near0 = tails(P, -small)[0] < lower_t < tails(P, small)[0]
            return low or high or (near0 and lower_t != HALF)
        below = tails(P, small)[0] <= lower_t if falling else tails(P, small)[0] >= lower_t
        above = tails(P, large)[0] >= lower_t if falling else tails(P, large)[0] <= lower_t
        return below or above
    except (ValueError, ZeroDivisionError, ArithmeticError):
        return False


# log10 of the magnitudes beyond which a refusal (or 0) is no fault: the
# decimal number's range (1e+-2e9; a margin for the edge, where values are
# not judged) and a double's.
AP_EDGE = 1900000000
DBL_EDGE = 300


def judge(name, P, arg, lower_t, upper_t, out, dbl, ap_value=None):
    """None if fine, else a flag line."""
    arity, tails, density, falling = FAMILIES[name]
    x = parse(out)
    exact_zero = lower_t == 0 or upper_t == 0
    if x is None or (x == 0 and not exact_zero and lower_t != HALF):
        if exact_zero:
            return None   # p = 0 or 1: an end point, or no value
        if dbl and ap_value is not None and ap_value != 0 and not mpf("1e-300") < abs(ap_value) < mpf("1e300"):
            return None   # beyond a double's range
        if beyond(name, P, lower_t, DBL_EDGE if dbl else AP_EDGE):
            return None
        if x is not None:
            return "WRONG (0)"
        return "REFUSED"
    if exact_zero or (not dbl and x != 0 and abs(mp.log10(abs(x))) > AP_EDGE):
        return None
    if x == 1 and name in ("betaicdf", "ibetar", "nbinicdf", "binicdf"):
        # 1 - x below the range (or the digits) of the number: x is 1
        edge = mpf(10) ** -DBL_EDGE if dbl else mpf("5e-21")
        t = tails(P, 1 - edge)
        if (t[1] >= upper_t) if not falling else (t[0] <= lower_t):
            return None
    use_lower = lower_t <= HALF
    target = lower_t if use_lower else upper_t
    try:
        lo, up = tails(P, x)
        got = lo if use_lower else up
        f = density(P, x) if x != 0 else None
    except Exception as ex:  # noqa: BLE001
        return "ORACLE? %s" % (repr(ex).splitlines() or [""])[0][:60]
    if x == 0:
        if abs(got - target) <= mpf("1e-40") or (dbl and ap_value is not None and abs(ap_value) < mpf("1e-300")):
            return None
        return "WRONG (0)"
    if not f > 0:
        return "ORACLE? density 0"
    rel = abs(got - target) / (abs(x) * f)
    if dbl:
        # a double's ~14 digits of T, moved by the quantile's condition T / (x f)
        ok = rel < mpf("1e-12") * max(1, got / (abs(x) * f))
    else:
        ok = rel < mpf("1e-20") + shown_ulp(out) * mpf("0.6") / abs(x)
    return None if ok else "WRONG T(x)=%s want %s relx=%s" % (mp.nstr(got, 8), mp.nstr(target, 8), mp.nstr(rel, 3))


# ---- CDFs and upper tails where one tail is tiny ----------------------------------------

def bin_tails(k, n, p):
    """(P(X <= k), P(X > k)) of the binomial: I_(1-p)(n - k, k + 1)."""
    return beta_tails(mpf(n - k), mpf(k + 1), 1 - p, p)


def nbin_tails(k, r, p):
    """(P(X <= k), P(X > k)) of the negative binomial: I_p(r, k + 1)."""
    return beta_tails(r, mpf(k + 1), p)


def cauchy_lower(x):
    return -mp.atan(1 / x) / mp.pi if x < 0 else 1 - mp.atan(1 / x) / mp.pi


M = mpf
# expression: its value in mpmath (arguments as the expression writes them)
CDF_CASES = [
    ("gammacdf(1e3,1,100)", lambda: gamma_tails(M(1000), M(100))[0]),
    ("gammacdf(1e5,1,9e4)", lambda: gamma_tails(M(1e5), M(9e4))[0]),
    ("gammacdf(1e-3,1,1e-300)", lambda: gamma_tails(M("1e-3"), M("1e-300"))[0]),
    ("chisqcdf(2e3,200)", lambda: gamma_tails(M(1000), M(100))[0]),
    ("chisqcdf(1e-3,1e-300)", lambda: gamma_tails(M("5e-4"), M("5e-301"))[0]),
    ("bincdf(10,1000,0.5)", lambda: bin_tails(10, 1000, M("0.5"))[0]),
    ("cbindist(990,1000,0.5)", lambda: bin_tails(990, 1000, M("0.5"))[1]),
    ("cbindist(3,10,1e-30)", lambda: bin_tails(3, 10, M("1e-30"))[1]),
    ("bincdf(3,10,0.999999999999)", lambda: bin_tails(3, 10, M("0.999999999999"))[0]),
    ("bincdf(5,10000000,0.5)", lambda: bin_tails(5, 10 ** 7, M("0.5"))[0]),
    ("cbindist(9999990,10000000,0.5)", lambda: bin_tails(9999990, 10 ** 7, M("0.5"))[1]),
    ("nbincdf(0,1e3,0.1)", lambda: nbin_tails(0, M(1000), M("0.1"))[0]),
    ("nbincdf(5,1e3,0.5)", lambda: nbin_tails(5, M(1000), M("0.5"))[0]),
    ("cnbindist(10000,3,0.9)", lambda: nbin_tails(10000, M(3), M("0.9"))[1]),
    ("cnbindist(0,3,0.999999999999)", lambda: nbin_tails(0, M(3), M("0.999999999999"))[1]),
    ("cnbindist(5,1e-3,0.5)", lambda: nbin_tails(5, M("1e-3"), M("0.5"))[1]),
    ("normcdf(0,1,-40)", lambda: mp.ncdf(-40)),
    ("snormcdf(-3e4)", lambda: mp.ncdf(-30000)),
    ("lognormcdf(0,1,1e-300)", lambda: mp.ncdf(mp.log(M("1e-300")))),
    ("cauchycdf(0,1,-1e300)", lambda: cauchy_lower(M("-1e300"))),
    ("scauchycdf(-1e300)", lambda: cauchy_lower(M("-1e300"))),
    ("laplacecdf(1,0,-700)", lambda: mp.exp(-700) / 2),
    ("laplacecdf(1,0,-1e5)", lambda: mp.exp(-100000) / 2),
    ("weibcdf(3,1,1e-100)", lambda: -mp.expm1(-M("1e-300"))),
    ("expcdf(1,1e-100)", lambda: -mp.expm1(-M("1e-100"))),
    ("tcdf(3,-1e100)", lambda: t_tails(M(3), M("-1e100"))[0]),
    ("tcdf(1e5,-50)", lambda: t_tails(M(1e5), M(-50))[0]),
    ("tcdf(1e-3,-1e300)", lambda: t_tails(M("1e-3"), M("-1e300"))[0]),
    ("betacdf(1e3,2,0.5)", lambda: beta_tails(M(1000), M(2), M("0.5"))[0]),
    ("betacdf(2,1e3,0.9)", lambda: beta_tails(M(2), M(1000), M("0.9"))[0]),
    ("betacdf(1e3,1e-3,0.9)", lambda: beta_tails(M(1000), M("1e-3"), M("0.9"))[0]),
    ("fcdf(1e5,1e3,0.9)", lambda: f_tails(M(1e5), M(1e3), M("0.9"))[0]),
    ("fcdf(1e3,1e-3,0.5)", lambda: f_tails(M(1e3), M("1e-3"), M("0.5"))[0]),
    ("fcdf(1e3,3,0.0126)", lambda: f_tails(M(1e3), M(3), M("0.0126"))[0]),
    ("fcdf(1e3,1e-3,1e-6)", lambda: f_tails(M(1e3), M("1e-3"), M("1e-6"))[0]),
    ("fcdf(1e-3,1e3,1e300)", lambda: f_tails(M("1e-3"), M(1e3), M("1e300"))[0]),
    ("fcdf(3,1e3,30)", lambda: f_tails(M(3), M(1e3), M(30))[0]),
]

ROUNDED_IN_DOUBLE = ("bincdf(3,10,0.999999999999)", "cnbindist(0,3,0.999999999999)")


def probe_cdfs(builds, verbose):
    """The CDF cases: within one unit of the last digit shown (decimal
    build), 1e-12 relative (double build; not where its rounding of 1 - p
    alone moves the value more: ROUNDED_IN_DOUBLE)."""
    bad = 0
    exprs = [c[0] for c in CDF_CASES]
    for build, binary, dbl in builds:
        for (expr, oracle), out in zip(CDF_CASES, run(binary, exprs)):
            if dbl and expr in ROUNDED_IN_DOUBLE:
                continue
            v = parse(out)
            try:
                ref = oracle()
            except Exception as ex:  # noqa: BLE001
                print("%-4s ORACLE?  %s %r" % (build, expr, ex))
                continue
            if v is None:
                flag = "REFUSED"
            else:
                err = abs(v - ref)
                ok = err <= mpf("1e-12") * abs(ref) if dbl else err <= shown_ulp(out) * mpf("0.6") + mpf("1e-21") * abs(ref)
                if dbl and ref < mpf("1e-300") and v == 0:
                    ok = True
                if not dbl and ref != 0 and abs(mp.log10(ref)) > AP_EDGE and v == 0:
                    ok = True
                flag = None if ok else "WRONG want %s" % mp.nstr(ref, 20)
            if flag:
                bad += 1
                print("%-4s %-8s %s -> %s" % (build, flag.split()[0], expr, out.strip()), flag if verbose else "", flush=True)
            elif verbose:
                print("%-4s ok       %s -> %s" % (build, expr, out.strip()), flush=True)
    return bad


def main():
    global PSTR
    args = [a for a in sys.argv[1:] if not a.startswith("-")]
    verbose = "-v" in sys.argv
    only = None
    if "--only" in sys.argv:
        only = sys.argv[sys.argv.index("--only") + 1].split(",")
        args = [a for a in args if a not in sys.argv[sys.argv.index("--only") + 1:sys.argv.index("--only") + 2]]
    bindir = args[0] if args else os.path.join(HERE, "..", "..", "build", "bin")
    builds = [("ap", os.path.join(bindir, "ZELCalcC"), False), ("dbl", os.path.join(bindir, "zel_dbl_eval"), True)]
    bad = 0
    if only is None or "cdfs" in only:
        bad += probe_cdfs(builds, verbose)
    for name in FAMILIES:
        if only and name not in only:
            continue
        cases = []
        for P in PARAMS[name]:
            for p in PROBS + ["0", "1"]:
                PSTR = p
                for k, (arg, lo, up) in enumerate(targets(name, p, mpf(p))):
                    expr = "%s(%s)" % (name, ",".join([str(v) for v in P] + [arg]))
                    cases.append((expr, P, arg, lo, up, k))
        ap_values = {}
        for build, binary, dbl in builds:
            outs = run(binary, [c[0] for c in cases])
            for (expr, P, arg, lo, up, k), out in zip(cases, outs):
                if not dbl:
                    ap_values[expr] = parse(out)
                if dbl and ("100000" in arg or "9" * 20 in arg):
                    continue   # beyond a double's p
                Pm = [mpf(v) if isinstance(v, str) else v for v in P]
                if dbl:
                    Pm = [rounded(v) if isinstance(v, str) else v for v in P]
                    if lo != 0 and up != 0:
                        if name == "ierfc" and k == 1:
                            continue   # 2 - p rounded twice
                        pstr = arg.lstrip("-")
                        _, lo, up = targets(name, pstr, rounded(pstr))[k]
                flag = judge(name, Pm, arg, lo, up, out.replace("error: ", "E "), dbl, ap_values.get(expr))
                if flag:
                    if not flag.startswith("ORACLE"):
                        bad += 1
                    print("%-4s %-8s %s -> %s" % (build, flag.split()[0], expr, out.strip()), flag if verbose else "", flush=True)
                elif verbose:
                    print("%-4s ok       %s -> %s" % (build, expr, out.strip()), flush=True)
        sys.stdout.flush()
    print("bad", bad)


if __name__ == "__main__":
    main()
