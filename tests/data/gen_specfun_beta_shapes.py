"""Reference values of the incomplete beta family and the distributions on
it where one shape lies far from the other (1e-9 beside 30, 1e-3 beside
1e3, 0.5 or 3 beside 1e7), the rest n - k of a binomial term is small, or
the point is tiny: mpmath at 120 digits, each value confirmed at 160.

Usage: /usr/bin/python3 gen_specfun_beta_shapes.py > specfun_beta_shapes.txt

Arguments are written as the exact decimals of doubles, so that both builds
see the same numbers; betai is B_x(a, b), betar and betacdf I_x(a, b).
Quantiles: the root of I_x = p by mpmath's findroot from scipy's
betaincinv, on the logarithm of the tail below 1/2.
"""
import os
import sys
from decimal import Decimal

import mpmath as mp
from scipy import special

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import reference_rows as rr  # noqa: E402

mp.mp.dps = 60   # the rows' digits (reference_rows writes at the global precision)
M = mp.mpf


def exact(x):
    """The exact decimal of the double nearest x (a text stays as it is:
    where the double's rounding moves the value by less than 1e-16)."""
    return x if isinstance(x, str) else str(Decimal(float(x)))


def confirmed(fn, *args):
    """fn at 120 digits, agreeing with 160 to 1e-40; a text argument is read
    at those digits."""
    def at(digits):
        with mp.workdps(digits):
            return fn(*[M(a) if isinstance(a, str) else a for a in args])
    value, again = at(120), at(160)
    assert value == 0 or abs(again - value) <= abs(value) * M("1e-40"), (fn, args)
    return value


def lower(a, b, x):
    """I_x(a, b): the series on the side of x below 1/2."""
    a, b, x = M(a), M(b), M(x)
    if x <= M(1) / 2:
        return mp.betainc(a, b, 0, x, regularized=True)
    return 1 - mp.betainc(b, a, 0, 1 - x, regularized=True)


def upper(a, b, x):
    return 1 - lower(a, b, x)


def incomplete(a, b, x):
    return lower(a, b, x) * mp.beta(M(a), M(b))


def density(a, b, x):
    a, b, x = M(a), M(b), M(x)
    return mp.exp((a - 1) * mp.log(x) + (b - 1) * mp.log1p(-x) - mp.log(mp.beta(a, b)))


def f_pdf(d1, d2, x):
    d1, d2, x = M(d1), M(d2), M(x)
    a, b = d1 / 2, d2 / 2
    return mp.exp(a * mp.log(d1 * x / (d2 + d1 * x)) + b * mp.log(d2 / (d2 + d1 * x)) - mp.log(x)
                  - mp.log(mp.beta(a, b)))


def f_cdf(d1, d2, x):
    d1, d2, x = M(d1), M(d2), M(x)
    return lower(d1 / 2, d2 / 2, d1 * x / (d2 + d1 * x))


def nbin_pdf(k, r, p):
    k, r, p = M(k), M(r), M(p)
    return mp.exp(mp.loggamma(r + k) - mp.loggamma(r) - mp.loggamma(k + 1) + r * mp.log(p) + k * mp.log1p(-p))


def bin_pdf(k, n, p):
    k, n, p = M(k), M(n), M(p)
    return mp.exp(mp.loggamma(n + 1) - mp.loggamma(k + 1) - mp.loggamma(n - k + 1) + k * mp.log(p)
                  + (n - k) * mp.log1p(-p))


def beta_root(a, b, p):
    """x with I_x(a, b) = p: findroot on ln of the tail below 1/2."""
    a, b, p = M(a), M(b), M(p)
    start = M(special.betaincinv(float(a), float(b), float(p)))
    if p <= M(1) / 2:
        target, tail = mp.log(p), lambda x: mp.log(lower(a, b, x))
    else:
        target, tail = mp.log(1 - p), lambda x: mp.log(upper(a, b, x))
    return mp.findroot(lambda x: tail(x) - target, (start * (1 - M("1e-6")), start * (1 + M("1e-6"))),
                       solver="secant", tol=M(10) ** (-2 * mp.mp.dps // 3))


def rows(name, fn, cases):
    for args in cases:
        texts = [a if isinstance(a, int) else exact(a) for a in args]
        rr.row(name, [rr.arg(t) for t in texts], rr.value(confirmed(fn, *texts), small=True))


def main():
    rr.header(__doc__, "gen_specfun_beta_shapes.py")
    # The double's a + b drops the smaller shape's bits (Loader's n - a for
    # it, ln Gamma(a + b) - ln Gamma(a) cancelling): the 128-bit powers.
    rr.section("lopsided-shapes", ap=28, dbl=14)
    rows("betai", incomplete, [(1e-4, 30.0, 0.5)])
    rows("betar", lower, [(30.0, 1e-4, 0.5), (1e3, 1e-3, 0.9), (1e7, 0.3, 0.99999995)])
    rows("betacdf", lower, [(1e3, 1e-3, 0.9)])
    rows("fpdf", f_pdf, [(2e3, 2e-3, 1e-6), (60.0, 1e-4, 3.0)])
    # (z = d1 x / (d2 + d1 x) is rounded: a = 500 times its ulp.)
    rr.section("lopsided-shapes-rounded-point", ap=28, dbl=13)
    rows("fcdf", f_cdf, [(1e3, 1e-3, 1e-6)])
    # A second shape below 0.1 above the fraction's switch point: the lower
    # side without 1 - I_(1-x)(b, a), which cancels to it.
    rr.section("small-second-shape", ap=28, dbl=14)
    small = [(30.0, 1e-9, 0.9999968891115826), (0.5, 1e-9, 0.72), (3.0, 1e-9, 0.999972613538804),
             (1e3, 1e-9, 0.999999999999), (1e5, 1e-9, 0.9999999990513114), (0.05, 1e-9, 0.999999999999)]
    rows("betar", lower, small)
    rows("betai", incomplete, small[:3])
    # Below 1/2 a double's 1 - x is rounded: the reflection at its exact
    # complement, the slope carrying the difference; the upper tail at x.
    rr.section("reflected-below-one-half", ap=28, dbl=14)
    rows("betar", lower, [(3.0, 1e5, 4.731874211365581e-05), (3.0, 1e7, 4.7999976000012e-07),
                          (30.0, 1e7, 3.54771106540398e-06), (0.5, 1e7, 1.7999995500001127e-07)])
    # Beside the switch point of a fraction with a shape of 1e7 (the small
    # shape's positive series where it reaches; here the long double
    # fraction, which keeps some 1e-13).
    rr.section("lopsided-huge-shape-beside-the-switch", ap=28, dbl=12)
    rows("betar", lower, [(1e7, 30.3, 0.999995)])
    # The binomial term's spread ln(x (n-x) / n) from its small rest.
    rr.section("small-binomial-rest", ap=28, dbl=14)
    rows("binpdf", bin_pdf, [(999999, 1000000, 0.999999)])
    rows("betar", lower, [(1e7, 0.5, 0.9999998792893332), (1e5, 0.5, 0.9999879290455753),
                          (1e7, 3.0, 0.99999970000009)])
    # The same beside the switch point of the fraction: the small shape's
    # positive series (1 minus it where that side is the larger; the decimal
    # build's fraction keeps some 27 digits there).
    rr.section("huge-shape-series", ap=25, dbl=13)
    rows("betar", lower, [(1e7, 0.5, 0.9999997378679947), (1e7, 30.0, 0.9999964522889345),
                          (0.05, 1e7, 1.2599997417000528e-07)])
    # A tiny point's power by pow, ln B of moderate shapes in long double.
    rr.section("tiny-point-powers", ap=28, dbl=14)
    rows("betar", lower, [(0.5, 3.0, "1e-300"), (3.0, 3.0, 0.5)])
    rows("betai", incomplete, [(0.5, 3.0, "1e-300")])
    rows("cbindist", lambda k, n, p: lower(k + 1, n - k, p), [(3, 10, "1e-30")])
    # Quantiles whose tail below 1/2 is the upper one at a root below 1/2.
    rr.section("upper-tail-quantiles", ap=28, dbl=14)
    rows("betaicdf", beta_root, [(3.0, 1e7, 0.999999999999)])
    # A root within 10^-(3e8) of 1 (shape 1e-9): the nearest number is 1 in
    # both builds; its mirror at 4e-2000000000, the range's last orders.
    rr.section("root-beside-one", ap=28, dbl=14)
    for name in ("betaicdf", "ibetar"):
        rr.row(name, [rr.arg("0.5"), rr.arg("1e-9"), rr.arg("0.99")], rr.value(M(1)))
        rr.row(name, [rr.arg("0.5"), rr.arg("1e-9"), rr.arg("0.5")], rr.value(M(1)))
    rr.section("root-at-the-range-edge", ap=21, dbl="-")
    with mp.workdps(60):
        a, b = M("1e-9"), M("0.5")
        ln_root = (mp.log(M("0.01")) + mp.log(a) + mp.log(mp.beta(a, b))) / a
        # the leading term's root: the next term's share, b x, is e^-4.6e9
        root = mp.exp(ln_root)
    for name in ("betaicdf", "ibetar"):
        rr.row(name, [rr.arg("1e-9"), rr.arg("0.5"), rr.arg("0.01")], rr.value(root, small=True))
    # The t quantile of nu = 1e-9: x^2 = nu (1 - w) / w with I_w(nu/2, 1/2)
    # = 2q, w = e^-7.8e9 below the number's range (its leading term is I to
    # a relative e^-7.8e9), x = 3.4e+1698969999 within it.
    rr.section("t-quantile-of-a-w-below-the-range", ap=21, dbl="-")
    with mp.workdps(60):
        nu, q = M("1e-9"), M("0.01")
        half = nu / 2
        ln_w = (mp.log(2 * q) + mp.log(half) + mp.log(mp.beta(half, M("0.5")))) / half
        x = mp.exp((mp.log(nu) - ln_w) / 2)
    rr.row("ticdf", [rr.arg("1e-9"), rr.arg("0.01")], rr.value(-x, small=True))
    rr.row("ticdf", [rr.arg("1e-9"), rr.arg("0.99")], rr.value(x, small=True))


if __name__ == "__main__":
    main()
