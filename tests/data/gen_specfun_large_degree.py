"""Reference values of the Hermite, Laguerre and Legendre polynomials of
large degrees and of 1F1 with a large negative a, with mpmath.

Each value comes from two methods that must agree to 40 digits:
- Laguerre, Hermite, 1F1: mpmath's own functions (hyp1f1's terminating
  or convergent series) where they run, at 60 and at 90 digits; beyond
  that (degrees of 10^7 and more) Tricomi's expansion in Bessel functions
  (A&S 13.3.7, written here from the formula) at 60 and at 90 digits, which
  is first checked against mpmath's own functions at degree 10^6;
- Legendre: the three-term recurrence at 50 digits up to degree 10^6;
  beyond, Stieltjes' expansion (DLMF 18.15.10) at 60 and at 90 digits,
  first checked against the recurrence at degree 10^6.
Arguments that are exact binary fractions keep 12 digits in the double
build at any degree; the others move a double's x by 1e-17, which a degree
n magnifies about n times (those sections skip the double build).

Usage: /usr/bin/python3 gen_specfun_large_degree.py > specfun_large_degree.txt
"""
import mpmath as mp
from mpmath import mpf

import reference_rows as rr

# Values are written with 50 digits.
mp.mp.dps = 60
AGREE = mpf(10) ** -40


def agreed(a, b):
    if abs(a - b) > AGREE * max(abs(a), abs(b), mpf(10) ** -300):
        raise SystemExit("methods disagree: %s %s" % (a, b))
    return a


def at_digits(f, *args):
    """f at 60 and at 90 digits, which must agree."""
    values = []
    for dps in (60, 90):
        with mp.workdps(dps):
            values.append(f(*[mpf(a) if isinstance(a, str) else a for a in args]))
    return agreed(*values)


def tricomi(a, b, z):
    """M(a, b, z) by A&S 13.3.7 (z > 0, b/2 - a large)."""
    h = b / 2 - a
    x = 2 * mp.sqrt(h * z)
    c = mp.sqrt(z / h) / 2
    coeffs = [mpf(1), mpf(0), b / 2]
    total = mp.besselj(b - 1, x)
    k = 1
    small = 0
    while small < 4:
        if k >= 3:
            coeffs.append(((k - 2 + b) * coeffs[k - 2] + (2 * a - b) * coeffs[k - 3]) / k)
        term = coeffs[k] * c ** k * mp.besselj(b - 1 + k, x)
        total += term
        small = small + 1 if abs(coeffs[k] * c ** k) < abs(total) * mp.eps else 0
        k += 1
    return mp.gamma(b) * mp.exp(z / 2) * (h * z) ** ((1 - b) / 2) * total


def kummer_b_is_a_plus_one(a, z):
    """M(a, a + 1, z) = a int_0^1 t^(a-1) e^(z t) dt (DLMF 13.4.1), by
    quadrature about t = 1, and for z > 0 also e^z M(1, a + 1, -z) summed."""
    a, z = mpf(a), mpf(z)
    f = lambda u: mp.exp((a - 1) * mp.log1p(-u) - z * u)
    by_integral = mp.exp(z) * a * mp.quad(f, [0] + [mpf(10) ** -k for k in range(9, 0, -1)] + [1])
    if z < 0:
        return by_integral
    total, term, k = mpf(0), mpf(1), 0
    while abs(term) > mp.eps * abs(total) or k < 10:
        total += term
        term *= -z / (a + 1 + k)
        k += 1
    return agreed(by_integral, mp.exp(z) * total)


def kummer_by_laguerre(n, b, x):
    """M(-n, b, x) = L_n^(b-1)(x) n! / (b)_n, Laguerre's recurrence in n
    (mpmath's own series does not converge in its term limit there)."""
    al = mpf(b) - 1
    p0, p1 = mpf(1), 1 + al - x
    for k in range(2, n + 1):
        p0, p1 = p1, ((2 * k - 1 + al - x) * p1 - (k - 1 + al) * p0) / k
    return p1 * mp.exp(mp.loggamma(n + 1) + mp.loggamma(al + 1) - mp.loggamma(al + 1 + n))


def stieltjes(n, x):
    """P_n(x) by DLMF 18.15.10, |x| < 1."""
    t = mp.acos(x)
    s = mp.sin(t)
    coefficient, total, m = mpf(1), mpf(0), 0
    while abs(coefficient) > abs(total) * mp.eps or m < 2:
        total += coefficient * mp.cos((n + m + mpf(1) / 2) * t - (m + mpf(1) / 2) * mp.pi / 2) / (2 * s) ** (m + mpf(1) / 2)
        coefficient *= (m + mpf(1) / 2) ** 2 / ((m + 1) * (n + m + mpf(3) / 2))
        m += 1
    return 2 / mp.sqrt(mp.pi) * mp.exp(mp.loggamma(n + 1) - mp.loggamma(n + mpf(3) / 2)) * total


def legendre_recurrence(n, x):
    with mp.workdps(50):
        x = mpf(x)
        p0, p1 = mpf(1), x
        for k in range(2, n + 1):
            p0, p1 = p1, ((2 * k - 1) * x * p1 - (k - 1) * p0) / k
        return p1


def laguerre(n, x):
    if n > 10 ** 6:
        return at_digits(lambda x: tricomi(mpf(-n), mpf(1), x), x)
    return at_digits(lambda x: mp.laguerre(n, 0, x), x)


def hermite(n, x):
    if n > 10 ** 6:
        m = n // 2
        def by_tricomi(x):
            front = (-1) ** m * mp.exp(mp.loggamma(n + 1) - mp.loggamma(m + 1))
            if n % 2:
                return front * 2 * x * tricomi(mpf(-m), mpf(3) / 2, x * x)
            return front * tricomi(mpf(-m), mpf(1) / 2, x * x)
        return at_digits(by_tricomi, x)
    return at_digits(lambda x: mp.hermite(n, x), x)


def legendre(n, x):
    if n <= 10 ** 6:
        return legendre_recurrence(n, x)
    return at_digits(lambda x: stieltjes(n, x), x)


def check_methods():
    """The expansions against mpmath's functions and the recurrence."""
    with mp.workdps(60):
        agreed(tricomi(mpf(-10 ** 6), mpf(1), mpf(1)), mp.laguerre(10 ** 6, 0, 1))
        agreed(tricomi(mpf(-300000), mpf(1) / 2, mpf("0.25")), mp.hyp1f1(-300000, mpf(1) / 2, mpf("0.25")))
        agreed(tricomi(mpf("-1e5") - mpf("0.5"), mpf("2.5"), mpf(3)), mp.hyp1f1(mpf("-1e5") - mpf("0.5"), mpf("2.5"), 3))
        agreed(stieltjes(10 ** 6, mpf("0.3")), legendre_recurrence(10 ** 6, "0.3"))


def section(title, dbl, rows):
    rr.section(title, 30, dbl)
    for name, args, expected in rows:
        # (no row is a rounding noise of a zero: tiny values are written whole)
        rr.row(name, [rr.arg(a) for a in args], rr.value(expected, small=True))


def main():
    check_methods()
    rr.header(__doc__, "gen_specfun_large_degree.py")
    # Degrees beyond the recurrences' reach, and from kLargeDegreeFrom on.
    binary = [(10 ** 6, "1"), (100000, "1"), (10 ** 6, "50"), (2147483647, "0.5"), (123456789, "0.001"),
              (10 ** 6, "0.0000152587890625"), (10 ** 7, "3")]
    section("lagu-large-degree", 12, [("lagu", [n, x], laguerre(n, x)) for n, x in binary])
    # Beyond a double's range from degree 1000 on.
    section("herm-large-degree-beyond-double", "-", [("herm", [n, x], hermite(n, x)) for n, x in
                                      [(600000, "0.5"), (600001, "-0.5"), (100000, "2.25"),
                                       (2000001, "-1.5"), (10 ** 6, "0"), (10 ** 6, "0.123456789"),
                                       (999999, "3.3")]])
    section("lege-large-degree", 12, [("lege", [n, x], legendre(n, x)) for n, x in
                                      [(10 ** 6, "0.25"), (10 ** 6, "-0.5"), (1000001, "-0.5"), (100000, "0.75"),
                                       (10 ** 6, "0"), (999999, "0.0078125")]])
    # Beyond the double build's recurrence: its angle in a long double, some
    # 1e-19 n of the value.
    section("lege-beyond-double-recurrence", 9, [("lege", [n, x], legendre(n, x)) for n, x in
                                                 [(123456789, "0.25"), (2147483647, "-0.5")]])
    section("lege-large-degree-ill-conditioned", "-", [("lege", [n, x], legendre(n, x)) for n, x in
                                                       [(10 ** 6, "0.3"), (10 ** 6, "0.99999"), (2147483647, "0.3"),
                                                        (123456789, "-0.9")]])
    section("hg1f1-large-negative-a", 12, [("hg1f1", [a, b, z], at_digits(mp.hyp1f1, a, b, z)) for a, b, z in
                                           [(-100000, 1, 1), (-10 ** 6, "0.5", 30), ("-10000.5", "2.5", 3),
                                            (-3000, 1, "0.5"), (-3000, 50, 200)]])
    # Outside the expansions' regions, beyond the recurrences' degrees: no value.
    rr.section("large-degree-refused", 30, 13)
    def refused(name, args):
        rr.row(name, [rr.arg(a) for a in args], rr.error(name.capitalize() + ": the function cannot be evaluated."))
    for name, args in [("lagu", [10 ** 6, -1]), ("lege", [10 ** 6, "1.5"]), ("herm", [2147483647, "0.3"])]:
        refused(name, args)
    # (the double build's recurrence runs to degree 5 000 000)
    rr.section("large-degree-refused-decimal", 30, "-")
    refused("lege", [10 ** 6, "0.999999999999"])
    # b = a + 1 beside z: the asymptotic expansion terminates after some
    # thousands of slowly falling terms (the values lie beyond a double).
    section("hg1f1-b-is-a-plus-one", "-", [("hg1f1", [a, a + 1, z], at_digits(kummer_b_is_a_plus_one, a, z))
                                          for a, z in [(10 ** 6, 10 ** 6), (10 ** 4, 10 ** 4), (10 ** 6, -10 ** 6)]])
    # A terminating series that cancels more than its digits (the values lie
    # beyond a double); hg1f1(1e4, 1, -1e4) by Kummer's transformation.
    section("hg1f1-terminating-cancelling", "-",
            [("hg1f1", [-n, b, x], at_digits(kummer_by_laguerre, n, b, x)) for n, b, x in
             [(10000, 1, 10000), (10000, "2.5", 10000), (10000, 10000, 10000), (100000, 3, 200000)]] +
            [("hg1f1", [10000, 1, -10000], at_digits(lambda x: mp.exp(-x) * kummer_by_laguerre(9999, 1, x), 10000))])
    # A larger b, where the series cannot be summed (beyond a double).
    section("hg1f1-large-negative-a-larger-b", "-",
            [("hg1f1", [-n, b, x], at_digits(kummer_by_laguerre, n, b, x)) for n, b, x in
             [(10 ** 6, 10000, 30), (10 ** 6, 10000, 10000)]])
    # Its sum cancels beyond a double's digits: the double build refuses it.
    section("hg1f1-large-negative-a-cancelling", "-", [("hg1f1", ["-2500.5", 99, 1000],
                                                        at_digits(mp.hyp1f1, "-2500.5", 99, 1000))])


main()
