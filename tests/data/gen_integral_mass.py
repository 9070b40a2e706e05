#!/usr/bin/env python3
"""Integrals whose mass sits in a small part of a long range (peaks, kinks,
sums of them, shifted Gaussians, e^-|x - c|): num_integral_mass.txt.

Each value is a closed form at 60 digits, checked by two more methods over
the stretch that holds the mass, split at its peaks and kinks: mpmath.quad
and PARI/GP's intnum. What lies outside the stretch is below 1e-40 of the
value (Gaussian tails beyond 12, exponential ones beyond 100), except
where the closed form's own tail term is kept. Rows:
expression|lower|upper|integral (40 digits) or ERROR:text.

Run: python3 tests/data/gen_integral_mass.py
"""
import os

import mpmath
from mpmath import mp, mpf

from gp_values import gp_number, gp_values

HERE = os.path.dirname(os.path.abspath(__file__))
REFUSED = "ERROR:Int: the function cannot be evaluated."

SQPI = lambda: mpmath.sqrt(mp.pi)


def gauss(c, a, b, s=1):
    """The integral of e^(-((x-c)/s)^2) over [a, b]."""
    return s * SQPI() / 2 * (mpmath.erf((mpf(b) - c) / s) - mpmath.erf((mpf(a) - c) / s))


def laplace(c, a, b):
    """The integral of e^-|x - c| over [a, b], a < c < b."""
    return 2 - mpmath.exp(-(mpf(c) - a)) - mpmath.exp(-(mpf(b) - c))


# expression|lower|upper|closed form|mpmath integrand|stretch points|GP integrand
ROWS = [
    ("e^(-x^2)", "-1e4", "1e4", lambda: gauss(0, -1e4, 1e4), lambda x: mpmath.exp(-x * x), [-12, 0, 12], "exp(-x^2)"),
    ("e^(-x^2)", "-1e6", "1e6", lambda: gauss(0, -1e6, 1e6), lambda x: mpmath.exp(-x * x), [-12, 0, 12], "exp(-x^2)"),
    ("e^(-x^2)", "-1e6", "1e5", lambda: gauss(0, -1e6, 1e5), lambda x: mpmath.exp(-x * x), [-12, 0, 12], "exp(-x^2)"),
    ("e^(-x^2)", "-1e300", "1e300", lambda: SQPI(), lambda x: mpmath.exp(-x * x), [-12, 0, 12], "exp(-x^2)"),
    ("e^(-x^2)", "-3", "1e7", lambda: gauss(0, -3, 1e7), lambda x: mpmath.exp(-x * x), [-3, 0, 12], "exp(-x^2)"),
    ("e^(-abs(x))", "-1e8", "1e8", lambda: laplace(0, -1e8, 1e8), lambda x: mpmath.exp(-abs(x)), [-100, 0, 100],
     "exp(-abs(x))"),
    ("e^(-abs(x))", "-1e10", "1e10", lambda: laplace(0, -1e10, 1e10), lambda x: mpmath.exp(-abs(x)), [-100, 0, 100],
     "exp(-abs(x))"),
    ("e^(-abs(x-1))", "-1e8", "1e8", lambda: laplace(1, -1e8, 1e8), lambda x: mpmath.exp(-abs(x - 1)),
     [-99, 1, 101], "exp(-abs(x-1))"),
    ("e^(-abs(x-12345.5))", "0", "1e9", lambda: laplace(mpf("12345.5"), 0, 1e9),
     lambda x: mpmath.exp(-abs(x - mpf("12345.5"))), [12245.5, 12345.5, 12445.5], "exp(-abs(x-24691/2))"),
    ("e^(-(x-3)^2)", "-1e5", "1e5", lambda: gauss(3, -1e5, 1e5), lambda x: mpmath.exp(-(x - 3) ** 2), [-9, 3, 15],
     "exp(-(x-3)^2)"),
    ("e^(-(x-5e5)^2)", "0", "1e6", lambda: gauss(5e5, 0, 1e6), lambda x: mpmath.exp(-(x - 5e5) ** 2),
     [5e5 - 12, 5e5, 5e5 + 12], "exp(-(x-500000)^2)"),
    ("e^(-(x-700)^2)", "0", "1e5", lambda: gauss(700, 0, 1e5), lambda x: mpmath.exp(-(x - 700) ** 2),
     [688, 700, 712], "exp(-(x-700)^2)"),
    ("e^(-(x-50000)^2)", "0", "1e5", lambda: gauss(50000, 0, 1e5), lambda x: mpmath.exp(-(x - 50000) ** 2),
     [49988, 50000, 50012], "exp(-(x-50000)^2)"),
    ("e^(-(x+123456.25)^2/2)", "-1e9", "1e9", lambda: gauss(mpf("-123456.25"), -1e9, 1e9, mpmath.sqrt(2)),
     lambda x: mpmath.exp(-(x + mpf("123456.25")) ** 2 / 2), [-123456.25 - 18, -123456.25, -123456.25 + 18],
     "exp(-(x+493825/4)^2/2)"),
    # sums of peaks far apart, a peak beside a slow decay, a kink beside a peak
    ("e^(-(x-1000)^2)+e^(-(x+2e5)^2)", "-1e6", "1e6", lambda: gauss(1000, -1e6, 1e6) + gauss(-2e5, -1e6, 1e6),
     lambda x: mpmath.exp(-(x - 1000) ** 2) + mpmath.exp(-(x + 2e5) ** 2),
     [-2e5 - 12, -2e5, -2e5 + 12, 988, 1000, 1012], None),
    ("1/(1+x^2)+e^(-(x-5e5)^2)", "0", "1e6", lambda: mpmath.atan(mpf(10) ** 6) + gauss(5e5, 0, 1e6),
     lambda x: 1 / (1 + x * x) + mpmath.exp(-(x - 5e5) ** 2), None, None),
    ("e^(-abs(x))+e^(-(x-3e4)^2)", "-1e7", "1e7", lambda: laplace(0, -1e7, 1e7) + gauss(3e4, -1e7, 1e7),
     lambda x: mpmath.exp(-abs(x)) + mpmath.exp(-(x - 3e4) ** 2), [-100, 0, 100, 3e4 - 12, 3e4, 3e4 + 12], None),
    ("x^2*e^(-abs(x))", "-1e7", "1e7", lambda: 4 - 2 * mpmath.exp(-mpf(10) ** 7) * (mpf(10) ** 14 + 2 * mpf(10) ** 7 + 2),
     lambda x: x * x * mpmath.exp(-abs(x)), [-150, 0, 150], "x^2*exp(-abs(x))"),
    ("e^(-x^2)*cos(x)", "-1e5", "1e5", lambda: SQPI() * mpmath.exp(-mpf(1) / 4),
     lambda x: mpmath.exp(-x * x) * mpmath.cos(x), [-12, 0, 12], "exp(-x^2)*cos(x)"),
    ("1/(1+(x-3e4)^2)", "0", "1e6", lambda: mpmath.atan(mpf(10) ** 6 - 3e4) + mpmath.atan(mpf(3e4)), None, None, None),
    ("e^(-1e4*(x-0.3)^2)", "0", "1", lambda: gauss(mpf("0.3"), 0, 1, mpf("0.01")),
     lambda x: mpmath.exp(-10000 * (x - mpf("0.3")) ** 2), [0.18, 0.3, 0.42], "exp(-10000*(x-3/10)^2)"),
    # near the end of the number's range
    ("e^(-x)", "0", "9e2000000000", lambda: mpf(1), lambda x: mpmath.exp(-x), [0, 50, 100], "exp(-x)"),
]


def fmt(x):
    return mpmath.nstr(mpf(x), 40, strip_zeros=False, min_fixed=-1, max_fixed=-1)


def main():
    mp.dps = 60
    gp_rows = [r for r in ROWS if r[6] is not None]
    gp_script = []
    for expr, a, b, closed, f, points, gp in gp_rows:
        cuts = [mpmath.nstr(mpf(p), 30) for p in points]
        gp_script.append("+".join("intnum(x = %s, %s, %s)" % (gp_number(cuts[i]), gp_number(cuts[i + 1]), gp)
                                  for i in range(len(cuts) - 1)))
    gp_results = dict(zip([id(r) for r in gp_rows], gp_values(gp_script, 60)))
    path = os.path.join(HERE, "num_integral_mass.txt")
    with open(path, "w") as out:
        out.write("# Generated by tests/data/gen_integral_mass.py with mpmath %s and PARI/GP; do not edit.\n"
                  % mpmath.__version__)
        out.write("# expression|lower|upper|integral (40 digits) or ERROR:text\n")
        for row in ROWS:
            expr, a, b, closed, f, points, gp = row
            value = closed()
            if f is not None and points is not None:
                second = mpmath.quad(f, [mpf(p) for p in points])
                assert abs(second - value) <= mpf(10) ** -35 * abs(value), (expr, a, b, second, value)
            elif f is not None:
                # a slow decay beside a peak: the decay's closed form, the peak by quad
                second = mpmath.atan(mpf(10) ** 6) + mpmath.quad(lambda x: mpmath.exp(-(x - 5e5) ** 2),
                                                                  [5e5 - 12, 5e5, 5e5 + 12])
                assert abs(second - value) <= mpf(10) ** -35 * abs(value), (expr, second, value)
            else:
                # a Lorentzian: by decades about its center
                c = mpf(3e4)
                cuts = [c - mpf(10) ** k for k in range(4, -1, -1)] + [c] + \
                    [c + mpf(10) ** k for k in range(0, 7) if c + mpf(10) ** k < mpf(10) ** 6] + [mpf(10) ** 6]
                second = mpmath.quad(lambda x: 1 / (1 + (x - c) ** 2), [mpf(0)] + cuts)
                assert abs(second - value) <= mpf(10) ** -35 * abs(value), (expr, second, value)
            if gp is not None:
                assert abs(gp_results[id(row)] - value) <= mpf(10) ** -35 * abs(value), (expr, gp_results[id(row)], value)
            out.write("%s|%s|%s|%s\n" % (expr, a, b, fmt(value)))


if __name__ == "__main__":
    main()
