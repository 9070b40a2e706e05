"""Reference values of the probability distributions (CDFs, densities and
inverse CDFs of the thirteen families, and the binomial and negative binomial
upper tails): mpmath at 60 digits for both builds, scipy.stats for the double
build, and the refused arguments with their exact error texts.

Usage: /usr/bin/python3 gen_specfun_distributions.py > specfun_distributions.txt

Parametrisations (parameters first, the point or probability last): normal
(mu, sigma), Cauchy (x0, gamma), chi-square (k), F (d1, d2), t (nu),
exponential (rate lambda), Weibull (shape k, scale lambda), lognormal (mu,
sigma of ln x), gamma (shape k, scale theta), Laplace (scale b first, then
mu), beta (a, b), binomial (k, n, p), negative binomial (k failures, size r,
p); binicdf and nbinicdf return the success probability p.
"""
import os
import sys

import mpmath as mp
import numpy as np
from scipy import special, stats

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import reference_rows as rr  # noqa: E402

mp.mp.dps = 60
M = mp.mpf
HALF = M(1) / 2

CANNOT = ": the function cannot be evaluated."
REAL_TO_INT = "Real number cannot be converted to integer number" + CANNOT
NAMES = {
    "snormcdf": "Normal CDF", "snormpdf": "Normal PDF", "snormicdf": "Normal inverse CDF",
    "normcdf": "Normal CDF", "normpdf": "Normal PDF", "normicdf": "Normal inverse CDF",
    "scauchycdf": "Cauchy CDF", "scauchypdf": "Cauchy PDF", "scauchyicdf": "Cauchy inverse CDF",
    "cauchycdf": "Cauchy CDF", "cauchypdf": "Cauchy PDF", "cauchyicdf": "Cauchy inverse CDF",
    "chisqcdf": "Chi-square CDF", "chisqpdf": "Chi-square PDF", "chisqicdf": "Chi-square inverse CDF",
    "fcdf": "F CDF", "fpdf": "F PDF", "ficdf": "F inverse CDF",
    "tcdf": "t distribution CDF", "tpdf": "t distribution PDF", "ticdf": "t distribution inverse CDF",
    "expcdf": "Exponential CDF", "exppdf": "Exponential PDF", "expicdf": "Exponential inverse CDF",
    "weibcdf": "Weibull CDF", "weibpdf": "Weibull PDF", "weibicdf": "Weibull inverse CDF",
    "lognormcdf": "LogNormal CDF", "lognormpdf": "LogNormal PDF", "lognormicdf": "LogNormal inverse CDF",
    "gammacdf": "Gamma distribution CDF", "gammapdf": "Gamma distribution PDF",
    "gammaicdf": "Gamma distribution inverse CDF",
    "laplacecdf": "Laplace distribution CDF", "laplacepdf": "Laplace distribution PDF",
    "laplaceicdf": "Laplace distribution inverse CDF",
    "betacdf": "Beta distribution CDF", "betapdf": "Beta distribution PDF",
    "betaicdf": "Beta distribution inverse CDF",
    "bincdf": "Binomial CDF", "binpdf": "Binomial PDF", "cbindist": "CBinDist", "binicdf": "Binomial inverse CDF",
    "nbincdf": "Negative binomial CDF", "nbinpdf": "Negative binomial PDF", "cnbindist": "CNBinDist",
    "nbinicdf": "Negative binomial inverse CDF",
}


# ---- the families in mpmath -------------------------------------------------------

def snormcdf(x):
    return mp.ncdf(x)


def normcdf(mu, s, x):
    return mp.ncdf((x - mu) / s)


def normpdf(mu, s, x):
    return mp.npdf((x - mu) / s) / s


def cauchycdf(x0, g, x):
    return HALF + mp.atan((x - x0) / g) / mp.pi


def cauchypdf(x0, g, x):
    u = (x - x0) / g
    return 1 / (g * mp.pi * (1 + u * u))


def chisqcdf(k, x):
    return mp.gammainc(k / 2, 0, x / 2, regularized=True)


def chisqpdf(k, x):
    if x < 0:
        return M(0)
    return x ** (k / 2 - 1) * mp.exp(-x / 2) / (2 ** (k / 2) * mp.gamma(k / 2))


def fcdf(d1, d2, x):
    if x <= 0:
        return M(0)
    return mp.betainc(d1 / 2, d2 / 2, 0, d1 * x / (d2 + d1 * x), regularized=True)


def fpdf(d1, d2, x):
    a, b = d1 / 2, d2 / 2
    return mp.exp(a * mp.log(d1 / d2) + (a - 1) * mp.log(x) - (a + b) * mp.log1p(d1 * x / d2) - mp.log(mp.beta(a, b)))


def tcdf(nu, x):
    tail = mp.betainc(nu / 2, HALF, 0, nu / (nu + x * x), regularized=True) / 2
    return tail if x < 0 else 1 - tail


def tpdf(nu, x):
    return mp.exp(mp.loggamma((nu + 1) / 2) - mp.loggamma(nu / 2)) / mp.sqrt(mp.pi * nu) * (1 + x * x / nu) ** (-(nu + 1) / 2)


def expcdf(lam, x):
    return -mp.expm1(-lam * x)


def weibcdf(k, lam, x):
    return -mp.expm1(-(x / lam) ** k)


def weibpdf(k, lam, x):
    t = x / lam
    return k / lam * t ** (k - 1) * mp.exp(-t ** k)


def lognormcdf(mu, s, x):
    return M(0) if x <= 0 else mp.ncdf((mp.log(x) - mu) / s)


def lognormpdf(mu, s, x):
    return M(0) if x <= 0 else mp.npdf((mp.log(x) - mu) / s) / (x * s)


def gammacdf(k, th, x):
    return mp.gammainc(k, 0, x / th, regularized=True)


def gammapdf(k, th, x):
    t = x / th
    return mp.exp((k - 1) * mp.log(t) - t - mp.loggamma(k)) / th


def laplacecdf(b, mu, x):
    return mp.exp((x - mu) / b) / 2 if x < mu else 1 - mp.exp(-(x - mu) / b) / 2


def laplacepdf(b, mu, x):
    return mp.exp(-abs(x - mu) / b) / (2 * b)


def betacdf(a, b, x):
    return mp.betainc(a, b, 0, x, regularized=True)


def betapdf(a, b, x):
    return mp.exp((a - 1) * mp.log(x) + (b - 1) * mp.log1p(-x) - mp.log(mp.beta(a, b)))


def bincdf(k, n, p):
    if n <= 400:
        return mp.fsum(mp.binomial(n, j) * p ** j * (1 - p) ** (n - j) for j in range(k + 1))
    return mp.betainc(n - k, k + 1, 0, 1 - p, regularized=True)


def cbindist(k, n, p):
    if n <= 400:
        return mp.fsum(mp.binomial(n, j) * p ** j * (1 - p) ** (n - j) for j in range(k + 1, n + 1))
    return mp.betainc(k + 1, n - k, 0, p, regularized=True)


def binpdf(k, n, p):
    return mp.binomial(n, k) * p ** k * (1 - p) ** (n - k)


def nbinpdf(k, r, p):
    return mp.exp(mp.loggamma(k + r) - mp.loggamma(r) - mp.loggamma(k + 1)) * p ** r * (1 - p) ** k


def nbincdf(k, r, p):
    if k <= 300:
        return mp.fsum(nbinpdf(j, r, p) for j in range(k + 1))
    return mp.betainc(r, k + 1, 0, p, regularized=True)


def cnbindist(k, r, p):
    return mp.betainc(k + 1, r, 0, 1 - p, regularized=True)


def invert(cdf, target, guess, lower=None, upper=None, decreasing=False):
    """x with cdf(x) = target: the Illinois method at 90 digits on a bracket
    grown from a double-precision guess (or given)."""
    with mp.workdps(90):
        target = M(target)
        sign = -1 if decreasing else 1
        f = lambda x: sign * (cdf(x) - target)  # noqa: E731
        if lower is None:
            g = M(guess)
            step = max(abs(g), M(1)) * M("1e-6")
            lo, hi = g - step, g + step
            if g > 0:
                lo, hi = g * (1 - M("1e-6")), g * (1 + M("1e-6"))
            while f(lo) > 0:
                lo = lo / 2 if lo > 0 and g > 0 else lo - 2 * (hi - lo)
            while f(hi) < 0:
                hi = hi * 2 if hi > 0 and g > 0 else hi + 2 * (hi - lo)
        else:
            lo, hi = M(lower), M(upper)
        flo, fhi = f(lo), f(hi)
        side = 0
        for _ in range(2000):
            x = (lo * fhi - hi * flo) / (fhi - flo)
            if not (lo < x < hi):
                x = (lo + hi) / 2
            fx = f(x)
            if fx == 0:
                return +x
            if fx < 0:
                lo, flo = x, fx
                if side == -1:
                    fhi /= 2
                side = -1
            else:
                hi, fhi = x, fx
                if side == 1:
                    flo /= 2
                side = 1
            if hi - lo <= M(10) ** -75 * max(abs(lo), abs(hi)):
                break
        return +((lo + hi) / 2)


# ---- rows -------------------------------------------------------------------------------

def A(x):
    return rr.arg(x) if isinstance(x, (int, str)) else rr.arg(x)


def row(name, args, fn=None, value=None):
    """A row: the function's value from fn(*args as mpf), or a given value."""
    if value is None:
        value = fn(*[M(a) if isinstance(a, str) else a for a in args])
    rr.row(name, [A(a) for a in args], rr.value(mp.mpf(value)))


def err(name, args, text=None):
    rr.row(name, [A(a) for a in args], rr.error(text if text is not None else NAMES[name] + CANNOT))


def main_rows():
    rr.section("normal", ap=28, dbl=13)
    for x in ["0", "0.5", "-1.25", "3", "-8.5", "-37.5", "12"]:
        row("snormcdf", [x], snormcdf)
        row("snormpdf", [x], mp.npdf)
    for p in ["0.5", "0.025", "0.975", "1e-10", "0.3"]:
        row("snormicdf", [p], value=invert(mp.ncdf, M(p), stats.norm.ppf(float(p))))
    for mu, s, x in [("1", "2", "0.5"), ("-3", "0.25", "-3.7"), ("10", "2", "10"), ("0", "1e-30", "1e-30")]:
        row("normcdf", [mu, s, x], normcdf)
        row("normpdf", [mu, s, x], normpdf)
    for mu, s, p in [("10", "2", "0.5"), ("5", "1", "0.01"), ("64", "1", "0.7"), ("100", "1", "0.123"),
                     ("63", "1", "0.9"), ("0", "1e-30", "0.975"), ("0", "1e30", "0.9"), ("-2", "3", "0.999")]:
        mu_, s_ = M(mu), M(s)
        row("normicdf", [mu, s, p], value=mu_ + s_ * invert(mp.ncdf, M(p), stats.norm.ppf(float(p))))

    rr.section("lognormal", ap=28, dbl=13)
    for mu, s, x in [("0", "1", "1"), ("0.5", "0.75", "2.5"), ("-1", "2", "0.01"), ("2", "0.5", "30"), ("0", "1", "0")]:
        row("lognormcdf", [mu, s, x], lognormcdf)
        row("lognormpdf", [mu, s, x], lognormpdf)
    for mu, s, p in [("0", "1", "0.5"), ("0.5", "0.75", "0.1"), ("50", "1", "0.5"), ("-1", "2", "0.99"), ("1", "1", "0")]:
        z = invert(mp.ncdf, M(p), stats.norm.ppf(float(p))) if p != "0" else None
        row("lognormicdf", [mu, s, p], value=M(0) if z is None else mp.exp(M(mu) + M(s) * z))

    rr.section("cauchy", ap=28, dbl=13)
    for x in ["0", "1", "-3.5", "-1e20", "250"]:
        row("scauchycdf", [x], lambda x: cauchycdf(0, 1, x))
        row("scauchypdf", [x], lambda x: cauchypdf(0, 1, x))
    for p in ["0.75", "0.5", "0.1", "1e-25", "0.999"]:
        row("scauchyicdf", [p], value=mp.tan(mp.pi * (M(p) - HALF)))
    for x0, g, x in [("1", "2", "0.5"), ("-3", "0.5", "10"), ("2", "3", "-1e6")]:
        row("cauchycdf", [x0, g, x], cauchycdf)
        row("cauchypdf", [x0, g, x], cauchypdf)
    for x0, g, p in [("1", "2", "0.5"), ("-3", "0.5", "0.2"), ("2", "3", "0.99")]:
        row("cauchyicdf", [x0, g, p], value=M(x0) + M(g) * mp.tan(mp.pi * (M(p) - HALF)))

    rr.section("laplace", ap=28, dbl=13)
    for b, mu, x in [("1", "0", "0"), ("2", "1", "-3"), ("0.5", "-1", "4"), ("3", "2", "2")]:
        row("laplacecdf", [b, mu, x], laplacecdf)
        row("laplacepdf", [b, mu, x], laplacepdf)
    for b, mu, p in [("1", "0", "0.25"), ("2", "1", "0.5"), ("0.5", "-1", "0.999"), ("3", "2", "1e-20")]:
        p_ = M(p)
        d = p_ - HALF
        row("laplaceicdf", [b, mu, p], value=M(mu) - M(b) * mp.sign(d) * mp.log(1 - 2 * abs(d)))

    rr.section("chi-square", ap=28, dbl=13)
    for k, x in [("2", "3"), ("1", "0.5"), ("5.5", "2.25"), ("10", "30"), ("3", "1e-6"), ("0.5", "40"), ("2", "0")]:
        row("chisqcdf", [k, x], chisqcdf)
    for k, x in [("2", "3"), ("1", "0.5"), ("5.5", "2.25"), ("10", "30"), ("2", "0"), ("3", "0"), ("4", "-1")]:
        row("chisqpdf", [k, x], chisqpdf)
    for k, p in [("2", "0.3"), ("1", "0.5"), ("5.5", "0.01"), ("10", "0.999"), ("100", "0.5"), ("0.1", "0.2"),
                 ("3", "1e-30"), ("1000", "0.05"), ("3.5", "0.5"), ("12", "0.99")]:
        k_ = M(k)
        row("chisqicdf", [k, p], value=invert(lambda x: chisqcdf(k_, x), M(p), stats.chi2.ppf(float(p), float(k))))

    rr.section("exponential-weibull", ap=28, dbl=13)
    for lam, x in [("2", "0"), ("2", "1.5"), ("0.5", "1e-25"), ("3", "20")]:
        row("expcdf", [lam, x], expcdf)
        row("exppdf", [lam, x], lambda l, x: l * mp.exp(-l * x))
    for lam, p in [("2", "0"), ("2", "0.5"), ("0.5", "1e-25"), ("3", "0.99")]:
        row("expicdf", [lam, p], value=-mp.log1p(-M(p)) / M(lam))
    for k, lam, x in [("1", "2", "3"), ("2.5", "1.5", "1"), ("0.5", "1", "1e-20"), ("3", "2", "5")]:
        row("weibcdf", [k, lam, x], weibcdf)
        row("weibpdf", [k, lam, x], weibpdf)
    for k, lam, x in [("1", "2", "0"), ("2", "2", "0")]:
        row("weibpdf", [k, lam, x], value=M(1) / M(lam) if k == "1" else M(0))
    for k, lam, p in [("1", "2", "0.3"), ("2.5", "1.5", "0.9"), ("0.5", "1", "1e-20"), ("3", "2", "0")]:
        row("weibicdf", [k, lam, p], value=M(lam) * (-mp.log1p(-M(p))) ** (1 / M(k)))

    rr.section("gamma", ap=28, dbl=13)
    for k, th, x in [("1", "2", "3"), ("2.5", "0.5", "1"), ("0.5", "1", "1e-8"), ("7", "3", "40"), ("3", "1", "0")]:
        row("gammacdf", [k, th, x], gammacdf)
    for k, th, x in [("1", "2", "3"), ("2.5", "0.5", "1"), ("0.5", "1", "1e-8"), ("7", "3", "40")]:
        row("gammapdf", [k, th, x], gammapdf)
    row("gammapdf", ["1", "4", "0"], value=M("0.25"))
    row("gammapdf", ["2", "4", "0"], value=M(0))
    for k, th, p in [("1", "2", "0.3"), ("2.5", "0.5", "0.5"), ("0.5", "1", "1e-12"), ("7", "3", "0.995"),
                     ("2", "1e25", "0.5"), ("1", "1e-40", "0.5"), ("3", "2", "0")]:
        k_, th_ = M(k), M(th)
        if p == "0":
            value = M(0)
        else:
            value = th_ * invert(lambda x: gammacdf(k_, 1, x), M(p), stats.gamma.ppf(float(p), float(k)))
        row("gammaicdf", [k, th, p], value=value)

    rr.section("beta", ap=28, dbl=13)
    for a, b, x in [("2", "3", "0.4"), ("0.5", "0.5", "0.1"), ("5", "1.5", "0.95"), ("2", "3", "1"), ("2", "3", "0"),
                    ("1", "1", "0.5")]:
        row("betacdf", [a, b, x], betacdf)
    for a, b, x in [("2", "3", "0.4"), ("0.5", "0.5", "0.1"), ("5", "1.5", "0.95")]:
        row("betapdf", [a, b, x], betapdf)
    for a, b, x, v in [("1", "3", "0", 3), ("2", "3", "0", 0), ("2", "1", "1", 2), ("2", "3", "1", 0)]:
        row("betapdf", [a, b, x], value=M(v))
    for a, b, p in [("1", "1", "0.3"), ("2", "3", "0.5"), ("0.5", "0.5", "0.01"), ("5", "1.5", "0.999"),
                    ("3", "3", "0.5")]:
        a_, b_ = M(a), M(b)
        row("betaicdf", [a, b, p], value=invert(lambda x: betacdf(a_, b_, x), M(p), special.betaincinv(float(a), float(b), float(p))))

    rr.section("F", ap=28, dbl=13)
    for d1, d2, x in [("2", "3", "1"), ("5", "10", "0.5"), ("1", "1", "100"), ("10", "4", "3"), ("2", "3", "0"),
                      ("2", "3", "-1")]:
        row("fcdf", [d1, d2, x], fcdf)
    for d1, d2, x in [("2", "3", "1"), ("5", "10", "0.5"), ("1", "1", "100"), ("10", "4", "3")]:
        row("fpdf", [d1, d2, x], fpdf)
    row("fpdf", ["2", "7", "0"], value=M(1))
    row("fpdf", ["3", "7", "0"], value=M(0))
    for d1, d2, p in [("2", "3", "0.5"), ("5", "10", "0.05"), ("1", "1", "0.99"), ("10", "4", "0.3"), ("3", "7", "1e-20")]:
        d1_, d2_ = M(d1), M(d2)
        row("ficdf", [d1, d2, p], value=invert(lambda x: fcdf(d1_, d2_, x), M(p), stats.f.ppf(float(p), float(d1), float(d2))))

    rr.section("t", ap=28, dbl=13)
    for nu, x in [("1", "1"), ("3", "-2"), ("10", "0.5"), ("2.5", "25"), ("1", "-1e10"), ("4", "0"), ("5", "1e-8")]:
        row("tcdf", [nu, x], tcdf)
        row("tpdf", [nu, x], tpdf)
    for nu, p in [("1", "0.75"), ("3", "0.5"), ("2", "0.975"), ("10", "0.01"), ("1", "1e-10"), ("0.5", "0.3"),
                  ("30", "0.9999")]:
        nu_ = M(nu)
        row("ticdf", [nu, p], value=invert(lambda x: tcdf(nu_, x), M(p), stats.t.ppf(float(p), float(nu))))

    rr.section("binomial", ap=28, dbl=13)
    for k, n, p in [(0, 10, "0.3"), (1, 4, "0.5"), (3, 4, "0.25"), (5, 20, "0.7"), (10, 10, "0.5"), (2, 5, "0"),
                    (2, 5, "1"), (30, 100, "0.45"), (2, 1000, "0.3")]:
        row("bincdf", [k, n, p], lambda k, n, p: bincdf(k, n, M(p)))
    for k, n, p in [(-1, 10, "0.3"), (0, 10, "0.3"), (1, 4, "0.5"), (5, 20, "0.7"), (10, 10, "0.5"), (70, 100, "0.45")]:
        row("cbindist", [k, n, p], lambda k, n, p: M(1) if k < 0 else cbindist(k, n, M(p)))
    for k, n, p in [(2, 4, "0.5"), (0, 10, "0.3"), (10, 10, "0.3"), (3, 7, "0"), (0, 7, "0"), (5, 30, "0.123"),
                    (1, 100000000, "0.5"), (2100, 2147483647, "1e-6")]:
        row("binpdf", [k, n, p], lambda k, n, p: binpdf(k, n, M(p)))
    for k, n, y in [(0, 10, "0.3"), (1, 4, "0.3125"), (3, 10, "0.5"), (7, 10, "0.01"), (2, 50, "0.9"),
                    (300, 1000, "0.31"), (15, 40, "0.45"), (5, 11, "0.5"), (5, 11, "0.4999999"), (2, 5, "1e-30")]:
        row("binicdf", [k, n, y], value=invert(lambda p: bincdf(k, n, p), M(y), None, 0, 1, decreasing=True) if k else 1 - M(y) ** (M(1) / n))

    rr.section("negative-binomial", ap=28, dbl=13)
    for k, r, p in [(0, "2", "0.5"), (1, "2.5", "0.5"), (5, "3", "0.2"), (20, "0.5", "0.9"), (3, "2", "1"), (3, "2", "0")]:
        row("nbincdf", [k, r, p], lambda k, r, p: nbincdf(k, M(r), M(p)))
        row("cnbindist", [k, r, p], lambda k, r, p: 1 - nbincdf(k, M(r), M(p)))
    for k, r, p in [(0, "2", "0.5"), (1, "2.5", "0.5"), (5, "3", "0.2"), (20, "0.5", "0.9")]:
        row("nbinpdf", [k, r, p], lambda k, r, p: nbinpdf(k, M(r), M(p)))
    for k, r, y in [(0, "2", "0.25"), (1, "2.5", "0.5"), (5, "3", "0.05"), (20, "0.5", "0.99")]:
        row("nbinicdf", [k, r, y], value=invert(lambda p: nbincdf(k, M(r), p), M(y), None, 0, 1))


def large_parameter_rows():
    # Mended: no overflow of Gamma and no difference of large ln Gammas in
    # the double build.
    rr.section("large-parameters", ap=28, dbl=13)
    row("tcdf", ["400", "1"], tcdf)
    row("tpdf", ["400", "1"], tpdf)
    row("chisqpdf", ["400", "400"], chisqpdf)
    row("betapdf", ["1000", "1000", "0.5"], betapdf)
    row("fpdf", ["300", "500", "1.1"], fpdf)
    row("gammapdf", ["1000", "2", "2000"], gammapdf)
    row("binpdf", [50000000, 100000000, "0.5"], lambda k, n, p: binpdf(k, n, M(p)))
    row("nbinpdf", [1000, "1000", "0.5"], lambda k, r, p: nbinpdf(k, M(r), M(p)))
    # The incomplete gamma function for a large shape (its prefactor in the
    # saddle-point form).
    rr.section("large-shapes", ap=28, dbl=13)
    row("gammacdf", ["1000", "2", "2000"], gammacdf)
    row("chisqicdf", ["100", "0.5"], value=invert(lambda x: chisqcdf(M(100), x), HALF, stats.chi2.ppf(0.5, 100)))
    row("chisqicdf", ["100000", "0.5"], value=invert(lambda x: chisqcdf(M(100000), x), HALF, stats.chi2.ppf(0.5, 100000)))


def huge_count_rows():
    # The incomplete beta function's prefactor in the saddle-point form, and
    # (double build) its fraction in long double: near the switch point its
    # steps nearly cancel, thousands of them for counts like these.
    # At p = 1/2 the binomial is symmetric: P(X <= k) = (1 + P(X = k)) / 2
    # for n = 2k, and 1/2 for n = 2k + 1 (mpmath's betainc does not reach
    # such shapes).
    def central(k):
        with mp.workdps(80):
            return mp.exp(mp.loggamma(2 * k + 1) - 2 * mp.loggamma(k + 1) - 2 * k * mp.log(2))
    rr.section("huge-counts", ap=28, dbl=13)
    for k in [1000000000, 10000000]:
        row("bincdf", [k, 2 * k, "0.5"], value=(1 + central(k)) / 2)
    row("cbindist", [10000000, 20000000, "0.5"], value=(1 - central(10000000)) / 2)
    row("bincdf", [1000000, 2000001, "0.5"], value=HALF)
    row("betacdf", ["1000", "1000", "0.49"], betacdf)
    # The t distribution's tail beyond x^2 = 1e308: ln(1 + x^2/nu) without
    # the square, the tail's leading term.
    def tiny_row(name, args, fn):
        # Values far below 1e-45 are the answer here, not rounding noise.
        rr.row(name, [A(a) for a in args], rr.value(fn(*[M(a) for a in args]), small=True))
    rr.section("t-far-tails", ap=28, dbl=13)
    tail = (lambda nu, x: 1 - tcdf(nu, -x) if x > 0 else tcdf(nu, x))
    for nu, x in [("0.01", "3.96e168"), ("0.5", "-1e250"), ("3", "1e100")]:
        tiny_row("tcdf", [nu, x], tail)
    for nu, x in [("0.01", "3.96e168"), ("0.5", "-1e150"), ("3", "1e60")]:
        tiny_row("tpdf", [nu, x], tpdf)
    for nu, p in [("1", "1e-300"), ("0.5", "1e-100")]:
        nu_ = M(nu)
        guess = -(mp.gamma((nu_ + 1) / 2) / (mp.gamma(nu_ / 2) * mp.sqrt(mp.pi * nu_)) * nu_ ** ((nu_ - 1) / 2)
                  / (nu_ * M(p))) ** (1 / nu_)
        row("ticdf", [nu, p], value=invert(lambda x: tcdf(nu_, x), M(p), guess))
    rr.section("t-far-tails-ap-only", ap=28, dbl="-")
    for nu, x in [("0.5", "-1e250"), ("3", "1e100")]:
        tiny_row("tpdf", [nu, x], tpdf)
    # Quantiles far beyond a double's range, from the first (log) estimate.
    # There the tail is its leading term to every digit (the next is w or x
    # times smaller, w = nu / (nu + x^2)): q = w^a / (2 a B(a, 1/2)), a = nu/2;
    # P(k, x) = x^k / Gamma(k + 1).
    nu = M("0.00001")
    a = nu / 2
    with mp.workdps(100):
        lnw = mp.log(2 * M("0.01") * a * mp.beta(a, HALF)) / a
        row("ticdf", ["0.00001", "0.99"], value=mp.sqrt(nu) * mp.exp(-lnw / 2))
        k = M("0.00001")
        rr.row("gammaicdf", [A("0.00001"), A("1"), A("0.5")],
               rr.value(mp.exp(mp.log(HALF * mp.gamma(1 + k)) / k), small=True))
    # The quantile moves 1/nu = 100 times the probability's relative error,
    # and a double's 1 - 0.99 is off by 9e-16.
    rr.section("t-far-tails-ill-conditioned-in-double", ap=28, dbl=11)
    for p in ["0.99", "0.01"]:
        nu_ = M("0.01")
        q = 1 - M(p) if p == "0.99" else M(p)
        guess = (mp.gamma((nu_ + 1) / 2) / (mp.gamma(nu_ / 2) * mp.sqrt(mp.pi * nu_)) * nu_ ** ((nu_ - 1) / 2)
                 / (nu_ * q)) ** (1 / nu_)
        x = invert(lambda x: 1 - tcdf(nu_, x), q, guess, decreasing=True)
        row("ticdf", ["0.01", p], value=x if p == "0.99" else -x)


def t_huge_dof_rows():
    # Student's t at large and tiny degrees of freedom: its tails without the
    # cancellation of 1 - I, and no incomplete beta of a huge shape. Up to
    # nu = 1e20 mpmath's incomplete beta at 120 digits; beyond, the normal
    # limit with its 1/nu term, F = Phi(x) - phi(x) (x^3 + x) / (4 nu) and
    # x(p) = z + (z^3 + z) / (4 nu), whose next terms are x^8 / nu^2 of it
    # (the two agree to 3e-34 at nu = 1e20, x = -10).
    def beta_tcdf(nu, x):
        with mp.workdps(120):
            return tcdf(M(nu), M(x))

    def normal_tcdf(nu, x):
        nu, x = M(nu), M(x)
        return mp.ncdf(x) - mp.npdf(x) * (x ** 3 + x) / (4 * nu)

    def normal_ticdf(nu, p):
        z = invert(mp.ncdf, M(p), stats.norm.ppf(float(p)))
        return z + (z ** 3 + z) / (4 * M(nu))

    def small_row(name, args, value):
        rr.row(name, [A(a) for a in args], rr.value(value, small=True))

    assert abs(beta_tcdf("1e20", "-10") / normal_tcdf("1e20", "-10") - 1) < M("1e-32")
    rr.section("t-huge-dof", ap=28, dbl=13)
    for nu, x in [("1e5", "-10"), ("1e10", "-10"), ("100", "-10"), ("1e20", "-3"), ("1e4", "-30")]:
        small_row("tcdf", [nu, x], beta_tcdf(nu, x))
    for nu, x in [("1e50", "-10"), ("1e300", "-10"), ("1e300", "2.5"), ("1e40", "-20")]:
        small_row("tcdf", [nu, x], normal_tcdf(nu, x))
    for nu, x in [("1e300", "1"), ("1e50", "10"), ("1e10", "3")]:
        # ln Gamma((nu+1)/2) - ln Gamma(nu/2) cancels log10(nu) digits
        with mp.workdps(100 + int(1.1 * mp.log10(M(nu)))):
            small_row("tpdf", [nu, x], tpdf(M(nu), M(x)))
    for nu, p in [("1e300", "0.01"), ("1e100", "0.01"), ("1e300", "0.3"), ("1e40", "1e-300"), ("1e50", "0.3"),
                  ("1e50", "0.7")]:
        row("ticdf", [nu, p], value=normal_ticdf(nu, p))
    for nu, p in [("1e5", "1e-300"), ("1e3", "1e-300"), ("200", "1e-30")]:
        nu_ = M(nu)
        guess = float(normal_ticdf(nu, p))
        row("ticdf", [nu, p], value=invert(lambda x: tcdf(nu_, x), M(p), guess))
    # A tiny nu: the tail is 1/2 less w^(nu/2)-ish, and the quantile of 0.9 is
    # e^(1.6e300), beyond any number.
    small_row("tcdf", ["1e-300", "13407.8"], beta_tcdf("1e-300", "13407.8"))
    err("ticdf", ["1e-300", "0.9"])
    # Beside the median the double's rounding of p is amplified 1e10 times.
    rr.section("t-huge-dof-ap-only", ap=28, dbl="-")
    row("ticdf", ["1e20", "0.5000000001"], value=normal_ticdf("1e20", "0.5000000001"))
    row("ticdf", ["1e50", "0.5000000000000000000000000001"], value=normal_ticdf("1e50", "0.5000000000000000000000000001"))
    nu_ = M("2e6")
    row("ticdf", ["2e6", "0.4999999999999999999999999999"],
        value=invert(lambda x: tcdf(nu_, x), M("0.4999999999999999999999999999"), -2.5e-28))
    # The tail moves x^2 = 1369 times x's relative error: a double's 13 digits.
    small_row("tcdf", ["1e40", "-37"], normal_tcdf("1e40", "-37"))


def ill_conditioned_rows():
    # p close to 1 (the double's rounding of 1 - p), and a shape of 0.01
    # (the quantile moves 1/k times the probability's relative error).
    rr.section("ill-conditioned-in-double", ap=28, dbl=9)
    row("snormicdf", ["0.999999"], value=invert(mp.ncdf, M("0.999999"), 4.75))
    row("expicdf", ["3", "0.999999"], value=-mp.log1p(-M("0.999999")) / 3)
    row("cauchyicdf", ["2", "3", "0.9999"], value=2 + 3 * mp.tan(mp.pi * (M("0.9999") - HALF)))
    row("gammaicdf", ["0.01", "1", "0.6"], value=invert(lambda x: gammacdf(M("0.01"), 1, x), M("0.6"), 3.7e-23))


def ap_only_rows():
    # Probabilities below the double's range, and an ill-conditioned case.
    rr.section("ap-only", ap=28, dbl="-")
    row("snormicdf", ["1e-400"], value=invert(mp.ncdf, M("1e-400"), -42.6))
    row("chisqicdf", ["3", "1e-400"], value=invert(lambda x: chisqcdf(M(3), x), M("1e-400"), 1e-266))
    row("snormcdf", ["-45"], snormcdf)
    # Beside p = 1/2 the double's rounding of p is amplified 10^7 times.
    row("ticdf", ["4", "0.5000001"], value=invert(lambda x: tcdf(M(4), x), M("0.5000001"), 2.7e-7))
    # A tail of 1e-12 behind a 1: a double holds it to 4 digits.
    row("binicdf", [2, 5, "0.999999999999"],
        value=invert(lambda p: bincdf(2, 5, p), M("0.999999999999"), None, 0, 1, decreasing=True))


def error_rows():
    rr.section("refused", ap=28, dbl=13)
    vec = [1, 2]
    # The Parts' own refusals.
    err("snormicdf", ["0"])
    err("snormicdf", ["1"])
    err("normicdf", ["0", "1", "1"])
    err("ficdf", ["2", "3", "0"])
    err("chisqicdf", ["2", "0"])
    err("betaicdf", ["1", "1", "0"])
    err("laplaceicdf", ["1", "0", "0"])
    err("expcdf", ["2", "-1"])
    err("exppdf", ["0", "1"])
    err("betacdf", ["2", "3", "1.5"])
    err("lognormcdf", ["0", "-1", "1"])
    err("bincdf", [2, 5, "1.5"])
    err("binpdf", [6, 5, "0.5"])
    err("nbinpdf", [-1, "2", "0.5"])
    err("tcdf", ["0", "1"])
    err("bincdf", ["2.0", 5, "0.5"], REAL_TO_INT)
    err("bincdf", [5, 4, "0.5"])
    err("cbindist", [5, 4, "0.5"])
    err("binicdf", [4, 4, "0.5"])
    err("nbincdf", [-1, "2", "0.5"])
    err("nbincdf", [1, "2", "1.5"])
    for name, arity in [("snormcdf", 1), ("normpdf", 3), ("tcdf", 2), ("weibicdf", 3), ("bincdf", 3)]:
        args = ["1"] * arity
        args[0] = vec
        err(name, args)
    err("gammacdf", [(1 + 1j), "1", "1"])
    # Mended: parameters that make a formula meaningless.
    err("normcdf", ["0", "0", "1"])
    err("normcdf", ["0", "-1", "1"])
    err("normicdf", ["0", "-1", "0.3"])
    err("cauchycdf", ["0", "0", "1"])
    err("cauchyicdf", ["0", "-2", "0.3"])
    err("chisqcdf", ["0", "1"])
    err("chisqicdf", ["-1", "0.5"])
    err("fcdf", ["0", "1", "1"])
    err("ficdf", ["2", "-3", "0.5"])
    err("lognormcdf", ["0", "0", "1"])
    err("lognormicdf", ["0", "0", "0.5"])
    err("nbinpdf", [1, "0", "0.5"])
    err("nbincdf", [1, "-2", "0.5"])
    err("ticdf", ["3", "0"])
    # Mended: counts beyond 32 bits are refused, not narrowed.
    err("bincdf", [4294967298, 4294967300, "0.5"])
    err("binpdf", [1, 2147483648, "0.5"])
    # Mended: densities unbounded at their end point, in both builds.
    err("chisqpdf", ["1", "0"])
    err("gammapdf", ["0.5", "1", "0"])
    err("weibpdf", ["0.5", "1", "0"])
    err("betapdf", ["0.5", "2", "0"])
    err("betapdf", ["2", "0.5", "1"])
    err("fpdf", ["1", "2", "0"])


# ---- scipy.stats, for the double build ----------------------------------------------------

def scipy_rows():
    rr.section("scipy-stats", ap="-", dbl=13)
    N, T, C = stats.norm, stats.t, stats.cauchy

    def s(name, args, value):
        rr.row(name, [A(a) for a in args], "r:%r" % float(value))

    for x in ["-2.5", "0.3", "4"]:
        s("snormcdf", [x], N.cdf(float(x)))
        s("snormpdf", [x], N.pdf(float(x)))
    for p in ["0.025", "0.6", "1e-12"]:
        s("snormicdf", [p], special.ndtri(float(p)))
    s("normcdf", ["1", "2", "0.5"], N.cdf(0.5, loc=1, scale=2))
    s("normpdf", ["1", "2", "0.5"], N.pdf(0.5, loc=1, scale=2))
    s("normicdf", ["1", "2", "0.9"], N.ppf(0.9, loc=1, scale=2))
    s("scauchycdf", ["-3"], C.cdf(-3))
    s("scauchypdf", ["0.5"], C.pdf(0.5))
    s("scauchyicdf", ["0.9"], C.ppf(0.9))
    s("cauchycdf", ["1", "2", "4"], C.cdf(4, loc=1, scale=2))
    s("cauchypdf", ["1", "2", "4"], C.pdf(4, loc=1, scale=2))
    s("cauchyicdf", ["1", "2", "0.2"], C.ppf(0.2, loc=1, scale=2))
    s("chisqcdf", ["3", "2.5"], stats.chi2.cdf(2.5, 3))
    s("chisqpdf", ["3", "2.5"], stats.chi2.pdf(2.5, 3))
    s("chisqicdf", ["3", "0.9"], stats.chi2.ppf(0.9, 3))
    s("fcdf", ["4", "6", "1.5"], stats.f.cdf(1.5, 4, 6))
    s("fpdf", ["4", "6", "1.5"], stats.f.pdf(1.5, 4, 6))
    s("ficdf", ["4", "6", "0.95"], stats.f.ppf(0.95, 4, 6))
    s("tcdf", ["5", "-1.5"], T.cdf(-1.5, 5))
    s("tpdf", ["5", "-1.5"], T.pdf(-1.5, 5))
    # (No ticdf: scipy's t quantile is good to about 1e-10 only; the mpmath
    # rows cover it.)
    s("expcdf", ["2", "0.7"], stats.expon.cdf(0.7, scale=0.5))
    s("exppdf", ["2", "0.7"], stats.expon.pdf(0.7, scale=0.5))
    s("expicdf", ["2", "0.7"], stats.expon.ppf(0.7, scale=0.5))
    s("weibcdf", ["1.5", "2", "1"], stats.weibull_min.cdf(1, 1.5, scale=2))
    s("weibpdf", ["1.5", "2", "1"], stats.weibull_min.pdf(1, 1.5, scale=2))
    s("weibicdf", ["1.5", "2", "0.4"], stats.weibull_min.ppf(0.4, 1.5, scale=2))
    s("lognormcdf", ["0.5", "0.8", "2"], stats.lognorm.cdf(2, 0.8, scale=np.exp(0.5)))
    s("lognormpdf", ["0.5", "0.8", "2"], stats.lognorm.pdf(2, 0.8, scale=np.exp(0.5)))
    s("lognormicdf", ["0.5", "0.8", "0.4"], stats.lognorm.ppf(0.4, 0.8, scale=np.exp(0.5)))
    s("gammacdf", ["3", "2", "5"], stats.gamma.cdf(5, 3, scale=2))
    s("gammapdf", ["3", "2", "5"], stats.gamma.pdf(5, 3, scale=2))
    s("gammaicdf", ["3", "2", "0.4"], stats.gamma.ppf(0.4, 3, scale=2))
    s("laplacecdf", ["2", "1", "0"], stats.laplace.cdf(0, loc=1, scale=2))
    s("laplacepdf", ["2", "1", "0"], stats.laplace.pdf(0, loc=1, scale=2))
    s("laplaceicdf", ["2", "1", "0.8"], stats.laplace.ppf(0.8, loc=1, scale=2))
    s("betacdf", ["2", "5", "0.3"], stats.beta.cdf(0.3, 2, 5))
    s("betapdf", ["2", "5", "0.3"], stats.beta.pdf(0.3, 2, 5))
    s("betaicdf", ["2", "5", "0.3"], special.betaincinv(2, 5, 0.3))
    s("bincdf", [3, 12, "0.4"], stats.binom.cdf(3, 12, 0.4))
    s("cbindist", [3, 12, "0.4"], stats.binom.sf(3, 12, 0.4))
    s("binpdf", [3, 12, "0.4"], stats.binom.pmf(3, 12, 0.4))
    s("binicdf", [3, 12, "0.4"], special.bdtri(3, 12, 0.4))
    s("nbincdf", [4, "2.5", "0.4"], stats.nbinom.cdf(4, 2.5, 0.4))
    s("cnbindist", [4, "2.5", "0.4"], stats.nbinom.sf(4, 2.5, 0.4))
    s("nbinpdf", [4, "2.5", "0.4"], stats.nbinom.pmf(4, 2.5, 0.4))
    s("nbinicdf", [4, "3", "0.4"], special.nbdtri(4, 3, 0.4))


def huge_count_inverse_rows():
    # The inverse for counts where mpmath's betainc gives out: I_x(a, b) by
    # quadrature of its peak (the integrand is nothing 60 standard deviations
    # below x), checked against the symmetric case P(X <= k; 2k, 1/2) =
    # (1 + P(X = k)) / 2; at n = 2k + 1 and y = 1/2 the answer is 1/2.
    def peak_betainc(a, b, x):
        with mp.workdps(90):
            a, b, x = M(a), M(b), M(x)
            ln_beta = mp.loggamma(a) + mp.loggamma(b) - mp.loggamma(a + b)
            s = a + b
            deviation = mp.sqrt(a * b / (s * s * (s + 1)))
            lo = max(x - 60 * deviation, M(0))
            return mp.quad(lambda t: mp.exp((a - 1) * mp.log(t) + (b - 1) * mp.log1p(-t) - ln_beta),
                           [lo + (x - lo) * j / 24 for j in range(25)])

    k = 1000000000
    with mp.workdps(90):
        central = mp.exp(mp.loggamma(2 * k + 1) - 2 * mp.loggamma(k + 1) - 2 * k * mp.log(2))
        assert abs(peak_betainc(k, k + 1, HALF) - (1 + central) / 2) < M(10) ** -70
    rr.section("huge-count-inverses", ap=28, dbl=13)
    for k, n, y in [(1000000000, 2000000000, "0.3"), (2000000000, 2147483647, "0.7")]:
        guess = special.bdtri(k, n, float(y))
        row("binicdf", [k, n, y], value=invert(lambda p: peak_betainc(n - k, k + 1, 1 - p), M(y), None,
                                               guess - 1e-8, guess + 1e-8, decreasing=True))
    row("binicdf", [1000000000, 2000000001, "0.5"], value=HALF)
    guess = special.betaincinv(3e8, 7e8, 0.02)
    row("betaicdf", ["3e8", "7e8", "0.02"], value=invert(lambda x: peak_betainc(M("3e8"), M("7e8"), x), M("0.02"), None,
                                                           guess - 1e-8, guess + 1e-8))


def beside_median_rows():
    # Quantiles beside a median of 0, far below the probability 1/2 they come
    # from: all 21 shown digits right (the AP build). A double holds 0.5 + d
    # only for larger d: 1e-9 keeps 7 digits of d there.
    def rows(distances, dbl):
        rr.section("quantiles-beside-their-median", ap=21, dbl=dbl)
        for d in distances:
            p = "0.5" + d if d.startswith("-") else "0.5+" + d
            pv = HALF + M(d)
            with mp.workdps(120):
                dv = M(d)
                z = mp.sqrt(2) * mp.erfinv(2 * dv)
                rr.row("snormicdf", [A(mp.nstr(pv, 60))], rr.value(z, small=True))
                rr.row("normicdf", [A("0"), A("2"), A(mp.nstr(pv, 60))], rr.value(2 * z, small=True))
                # nu = 2: x = (2p - 1) / sqrt(2 p (1 - p)); nu = 1: tan(pi d).
                rr.row("ticdf", [A("2"), A(mp.nstr(pv, 60))], rr.value(2 * dv / mp.sqrt(2 * pv * (1 - pv)), small=True))
                rr.row("ticdf", [A("1"), A(mp.nstr(pv, 60))], rr.value(mp.tan(mp.pi * dv), small=True))
                # nu = 5 by F(x) - 1/2 = c x 2F1(1/2, 3; 3/2; -x^2/5), c the density at 0,
                # solved by a fixed point.
                c = mp.gamma(3) / (mp.sqrt(5 * mp.pi) * mp.gamma(M(5) / 2))
                t5 = dv / c
                for _ in range(8):
                    t5 = dv / (c * mp.hyp2f1(HALF, 3, M(3) / 2, -t5 * t5 / 5))
                rr.row("ticdf", [A("5"), A(mp.nstr(pv, 60))], rr.value(t5, small=True))
                sign = 1 if dv > 0 else -1
                rr.row("laplaceicdf", [A("3"), A("0"), A(mp.nstr(pv, 60))],
                       rr.value(-3 * sign * mp.log1p(-2 * abs(dv)), small=True))
                rr.row("scauchyicdf", [A(mp.nstr(pv, 60))], rr.value(mp.tan(mp.pi * dv), small=True))
                rr.row("cauchyicdf", [A("0"), A("0.5"), A(mp.nstr(pv, 60))], rr.value(mp.tan(mp.pi * dv) / 2, small=True))
    rows(["1e-30", "-1e-25", "1e-38"], "-")
    rows(["1e-9", "-1e-9"], 6)
    # A location that cancels the scaled quantile: the quantile carries the
    # digits the sum loses.
    rr.section("quantiles-cancelling-their-location", ap=21, dbl="-")
    with mp.workdps(120):
        for d in ["1e-25", "-1e-32"]:
            p = mp.ncdf(1 + M(d))
            text = mp.nstr(p, 75)
            rr.row("normicdf", [A("-1"), A("1"), A(text)],
                   rr.value(-1 + mp.sqrt(2) * mp.erfinv(2 * M(text) - 1), small=True))
            p = mp.exp(-1 - M(d)) / 2
            text = mp.nstr(p, 75)
            rr.row("laplaceicdf", [A("1"), A("1"), A(text)], rr.value(1 + mp.log(2 * M(text)), small=True))
            p = HALF + mp.atan(1 + M(d)) / mp.pi
            text = mp.nstr(p, 75)
            rr.row("cauchyicdf", [A("-1"), A("1"), A(text)], rr.value(-1 + mp.tan(mp.pi * (M(text) - HALF)), small=True))
    # The CDFs near 0 whose forms subtract from 1: -expm1.
    rr.section("cdfs-beside-zero", ap=21, dbl=13)
    with mp.workdps(120):
        rr.row("expcdf", [A("2"), A("1e-30")], rr.value(-mp.expm1(-2 * M("1e-30")), small=True))
        rr.row("weibcdf", [A("2"), A("3"), A("1e-20")], rr.value(-mp.expm1(-(M("1e-20") / 3) ** 2), small=True))


def inverse_beta_extreme_rows():
    # The inverse regularized incomplete beta with a root far below a
    # double's range and one beside 1. Second method, besides mpmath's
    # betainc at the root: for a tiny root I_x(a, b) = x^a / (a B(a, b))
    # 2F1(a, 1 - b; a + 1; x), solved for x by a fixed point (and likewise
    # for 1 - x with I_(1-x)(b, a) = 1 - y).
    def fixed_point(a, b, y):
        with mp.workdps(100):
            a, b, y = M(a), M(b), M(y)
            scale = y * a * mp.beta(a, b)
            x = scale ** (1 / a)
            for _ in range(10):
                x = (scale / mp.hyp2f1(a, 1 - b, a + 1, x)) ** (1 / a)
            assert abs(mp.betainc(a, b, 0, x, regularized=True) / y - 1) < M(10) ** -60
            return x
    a1, b1, y1 = "0.104760829344741068780422210693359375e-4", "39078.1875", "0.913384497165679931640625"
    tiny = fixed_point(a1, b1, y1)
    rr.section("inverse-beta-below-a-double", ap=21, dbl="-")
    rr.row("ibetar", [A(a1), A(b1), A(y1)], rr.value(tiny, small=True))
    rr.row("betaicdf", [A(a1), A(b1), A(y1)], rr.value(tiny, small=True))
    rr.section("inverse-beta-below-a-double-underflows", ap="-", dbl=13)
    rr.row("ibetar", [A(a1), A(b1), A(y1)], rr.value(M(0)))
    a2, b2, q2 = "4.4479217529296875", "0.0027269781567156314849853515625", "0.913384497165679931640625"
    y2 = mp.nstr(1 - M(q2), 40)
    near_one = 1 - fixed_point(b2, a2, q2)
    rr.section("inverse-beta-beside-one", ap=21, dbl=13)
    rr.row("ibetar", [A(a2), A(b2), A(y2)], rr.value(near_one))
    rr.row("betaicdf", [A(a2), A(b2), A(y2)], rr.value(near_one))


def far_tail_rows():
    # A small lower tail of F above z = 1/2 (a large d1): I_z directly, not
    # 1 - the upper tail. Quantiles where one tail or a shape is tiny or a
    # shape huge: the root of ln T = ln t in ln x (or ln(1 - x)), T the
    # small tail of I by mpmath's betainc, or for shapes beyond its sums by
    # quadrature of the density scaled at x (the two agree to 1e-40 at
    # (1e3, 10) below), each root confirmed at two precisions.
    def lower_beta(a, b, x):
        return mp.betainc(a, b, 0, x, regularized=True)

    def quad_beta_tail(a, b, x, lower):
        ln_beta = mp.loggamma(a) + mp.loggamma(b) - mp.loggamma(a + b)
        g = lambda t: (a - 1) * mp.log(t) + (b - 1) * mp.log1p(-t) - ln_beta  # noqa: E731
        at = g(x)
        slope = abs((a - 1) / x - (b - 1) / (1 - x))
        lo, hi = (max(x - 300 / slope, M(0)), x) if lower else (x, min(x + 300 / slope, M(1)))
        pts = [lo + (hi - lo) * j / 60 for j in range(61)]
        return mp.exp(at) * mp.quad(lambda t: mp.exp(g(t) - at), pts)

    def root_ln(ln_tail, ln_target, lo, hi):
        """u in [lo, hi] with ln_tail(u) = ln_target (monotone), by the
        Illinois method on u."""
        f = lambda u: ln_tail(u) - ln_target  # noqa: E731
        flo, fhi = f(lo), f(hi)
        assert flo * fhi < 0
        side = 0
        for _ in range(400):
            u = (lo * fhi - hi * flo) / (fhi - flo)
            fu = f(u)
            if fu == 0:
                return u
            if (fu < 0) == (flo < 0):
                lo, flo = u, fu
                if side == 1:
                    fhi /= 2
                side = 1
            else:
                hi, fhi = u, fu
                if side == -1:
                    flo /= 2
                side = -1
            if abs(hi - lo) <= M(10) ** -(mp.mp.dps - 15) * max(abs(lo), 1):
                break
        return (lo + hi) / 2

    def beta_root(a, b, t, small_side, lo, hi, quad=False):
        """(x, 1 - x) with the lower tail of I_x(a, b) = t (small_side
        "lower", u = ln x) or its upper tail = t ("upper", u = ln(1 - x)),
        at 100 digits, confirmed at 130."""
        results = []
        for dps in (100, 130):
            with mp.workdps(dps):
                a_, b_, t_ = M(a), M(b), M(t)
                if small_side == "lower":
                    tail = (lambda u: mp.log(quad_beta_tail(a_, b_, mp.exp(u), True))) if quad else \
                        (lambda u: mp.log(lower_beta(a_, b_, mp.exp(u))))
                else:
                    tail = (lambda u: mp.log(quad_beta_tail(a_, b_, 1 - mp.exp(u), False))) if quad else \
                        (lambda u: mp.log(lower_beta(b_, a_, mp.exp(u))))
                u = root_ln(tail, mp.log(t_), M(lo), M(hi))
                results.append(u)
        with mp.workdps(100):
            assert abs(results[0] - results[1]) < M(10) ** -60 * max(abs(results[1]), 1)
            e = mp.exp(results[1])
            return (e, 1 - e) if small_side == "lower" else (1 - e, e)

    with mp.workdps(100):
        a_, b_ = M(1000), M(10)
        x_ = M("0.95")
        assert abs(quad_beta_tail(a_, b_, x_, True) / lower_beta(a_, b_, x_) - 1) < M(10) ** -40

    def small_row(name, args, value):
        rr.row(name, [A(a) for a in args], rr.value(value, small=True))

    rr.section("f-small-lower-tail", ap=28, dbl=13)
    with mp.workdps(100):
        for x in ["0.0126", "0.013", "0.02"]:
            z = 1000 * M(x) / (3 + 1000 * M(x))
            small_row("fcdf", ["1e3", "3", x], lower_beta(M(500), M("1.5"), z))
    # A lower tail above 1e-3 stays 1 - the upper one (a double's z beside 1
    # is rounded): 1 - I_w(d2/2, d1/2), w = d2 / (d2 + d1 x); the difference
    # costs a double 2.5 digits.
    rr.section("f-lower-tail-from-the-upper", ap=28, dbl=12)
    with mp.workdps(100):
        w = M("1e-3") / (M("1e-3") + 500)
        small_row("fcdf", ["1e3", "1e-3", "0.5"], 1 - lower_beta(M("5e-4"), M(500), w))
    rr.section("far-quantiles", ap=28, dbl=13)
    # F: x = d2 z / (d1 (1 - z)), I_z(d1/2, d2/2) = p.
    def f_row(d1, d2, p, side, lo, hi, ap_only=False):
        z, zc = beta_root(M(d1) / 2, M(d2) / 2, p if side == "lower" else 1 - M(p), side, lo, hi)
        small_row("ficdf", [d1, d2, p], M(d2) * z / (M(d1) * zc))
    f_row("1e3", "3", "1e-300", "lower", -20, -0.01)
    f_row("1e3", "1e-3", "1e-300", "lower", -20, -0.01)
    f_row("1e5", "0.5", "1e-300", "lower", -5, -1e-6)
    ln = lambda v: mp.log(M(v))  # noqa: E731
    for a, b, p, lo, hi in [("1e5", "1e3", "1e-300", ln("0.95"), ln("0.989")),
                            ("1e5", "1e3", "1e-50", ln("0.95"), ln("0.989"))]:
        x, xc = beta_root(a, b, p, "lower", lo, hi, quad=True)
        small_row("betaicdf", [a, b, p], x)
    x, xc = beta_root("1e5", "1e3", "1e-100", "lower", ln("0.95"), ln("0.989"), quad=True)
    small_row("ibetar", ["1e5", "1e3", "1e-100"], x)
    x, xc = beta_root("1e7", "1e-3", "1e-300", "lower", ln("0.9999"), ln("0.99999"), quad=True)
    small_row("betaicdf", ["1e7", "1e-3", "1e-300"], x)
    # P(X <= k) = 1 - I_p(k + 1, n - k): p where that upper tail is y.
    p, pc = beta_root(M(1001), M(99000), "1e-300", "upper", ln("0.96"), ln("0.98"), quad=True)
    small_row("binicdf", [1000, 100000, "1e-300"], p)
    # The quantiles of tiny degrees of freedom lie far beyond a double's range.
    rr.section("far-quantiles-ap-only", ap=25, dbl="-")
    rr.row("ficdf", [A("1e-3"), A("1e-3"), A("0.5")], rr.value(M(1)))
    f_row("1e-3", "1e-3", "0.3", "lower", -3000, -100)
    f_row("0.05", "1e-3", "0.6", "upper", -3000, -100)
    f_row("1e-3", "3", "0.6", "lower", -3000, -100)
    f_row("3", "1e-3", "0.99", "upper", -30000, -1000)
    # t: x^2 = nu (1 - w) / w, I_w(nu/2, 1/2) = 2 (1 - p).
    with mp.workdps(100):
        w, wc = beta_root(M("5e-4"), HALF, M("0.2"), "lower", -10000, -100)
        x = mp.sqrt(M("1e-3") * wc / w)
    small_row("ticdf", ["1e-3", "0.9"], x)
    small_row("ticdf", ["1e-3", "0.1"], -x)
    # A quantile within a double's range whose w lies below it (the double's
    # search bisected as sqrt(lo hi), which overflowed); the quantile moves
    # 1/nu = 20 times the probability's relative error.
    rr.section("t-far-quantile-in-double", ap=28, dbl=11)
    with mp.workdps(100):
        w, wc = beta_root(M("0.025"), HALF, M("2e-12"), "lower", -1200, -1000)
        x = mp.sqrt(M("0.05") * wc / w)
    small_row("ticdf", ["0.05", "1e-12"], -x)


if __name__ == "__main__":
    rr.header(__doc__, "gen_specfun_distributions.py")
    main_rows()
    large_parameter_rows()
    huge_count_rows()
    t_huge_dof_rows()
    ill_conditioned_rows()
    ap_only_rows()
    error_rows()
    scipy_rows()
    huge_count_inverse_rows()
    beside_median_rows()
    inverse_beta_extreme_rows()
    far_tail_rows()
