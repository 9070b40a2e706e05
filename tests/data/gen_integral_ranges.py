#!/usr/bin/env python3
"""Integrals over long ranges (mass crowded at an end or at 0, many
oscillations) and ordinary ones: num_integral_ranges.txt.

Each value is a closed form at 60 digits, checked by a second method:
PARI/GP's intnum at \\p 60 where it copes with the range (moderate ranges),
else mpmath.quad over the range cut into pieces of at most a few periods
(or, for mass crowded at an end, over the stretch that holds it, the rest
bounded by the tail's closed form). Rows: expression|lower|upper|integral
(40 digits) or ERROR:text.

Run: python3 tests/data/gen_integral_ranges.py
"""
import math
import os

import mpmath
from mpmath import mp, mpf

from gp_values import gp_number, gp_values

HERE = os.path.dirname(os.path.abspath(__file__))
REFUSED = "ERROR:Int: the function cannot be evaluated."

# expression|lower|upper|closed form|second method: ("gp", GP integrand) or
# ("quad", mpmath integrand, piece length, [a, b] actually integrated) or
# ("decades", mpmath integrand): mpmath.quad from decade to decade
ROWS = [
    ("e^(-x)", "0", "1e10", lambda: 1 - mpmath.exp(-mpf(10) ** 10), ("quad", lambda x: mpmath.exp(-x), 5, (0, 200))),
    ("sin(x)^2", "0", "1e4", lambda: mpf(5000) - mpmath.sin(mpf(20000)) / 4,
     ("quad", lambda x: mpmath.sin(x) ** 2, 3, None)),
    ("cos(x)^2", "0", "1000", lambda: mpf(500) + mpmath.sin(mpf(2000)) / 4,
     ("quad", lambda x: mpmath.cos(x) ** 2, 3, None)),
    ("sin(x)/x", "1", "2000", lambda: mpmath.si(mpf(2000)) - mpmath.si(1),
     ("quad", lambda x: mpmath.sin(x) / x, 3, None)),
    ("e^(-(x-3)^2)", "-1e10", "1e10", lambda: mpmath.sqrt(mp.pi) * (1 + mpmath.erf(mpf(10) ** 10 - 3)) / 2
     - mpmath.sqrt(mp.pi) * (1 - mpmath.erfc(mpf(10) ** 10 + 3)) / 2 + mpmath.sqrt(mp.pi) / 2,
     ("quad", lambda x: mpmath.exp(-(x - 3) ** 2), 2, (-40, 40))),
    # samples far apart in size (e^-1e6 beside 1) once made exact sums too long
    ("e^(-(x-3)^2)", "-1e3", "1e3", lambda: mpmath.sqrt(mp.pi) * (mpmath.erf(997) + mpmath.erf(1003)) / 2,
     ("quad", lambda x: mpmath.exp(-(x - 3) ** 2), 2, (-40, 40))),
    ("x*e^(-x)", "0", "1e8", lambda: 1 - (1 + mpf(10) ** 8) * mpmath.exp(-mpf(10) ** 8),
     ("quad", lambda x: x * mpmath.exp(-x), 5, (0, 250))),
    ("ln(x)*e^(-x)", "0", "1e5", lambda: -mp.euler - mpmath.e1(mpf(10) ** 5) - mpmath.log(mpf(10) ** 5)
     * mpmath.exp(-mpf(10) ** 5), ("quad", lambda x: mpmath.log(x) * mpmath.exp(-x), 5, (0, 250))),
    ("e^(-x)*sin(x)", "0", "1e6", lambda: (1 - mpmath.exp(-mpf(10) ** 6) * (mpmath.sin(mpf(10) ** 6)
     + mpmath.cos(mpf(10) ** 6))) / 2, ("quad", lambda x: mpmath.exp(-x) * mpmath.sin(x), 3, (0, 200))),
    ("1/(1+x^2)", "0", "1e10", lambda: mpmath.atan(mpf(10) ** 10), ("decades", lambda x: 1 / (1 + x * x))),
    ("x^-0.5", "0", "1e6", lambda: mpf(2000), ("decades", lambda x: 1 / mpmath.sqrt(x))),
    ("1/x^2", "1", "1e12", lambda: 1 - mpf(10) ** -12, ("decades", lambda x: 1 / x ** 2)),
    # ordinary integrals stay right
    ("1/(1+x^2)", "0", "100", lambda: mpmath.atan(100), ("gp", "1/(1+x^2)")),
    ("sin(x)*e^(-x/10)", "0", "50", lambda: mpmath.im((mpmath.exp((1j - mpf(1) / 10) * 50) - 1)
     / (1j - mpf(1) / 10)), ("gp", "sin(x)*exp(-x/10)")),
    ("besj(1.5,x)", "0", "20", lambda: mpmath.quad(lambda x: mpmath.besselj(1.5, x), mpmath.linspace(0, 20, 9)),
     ("gp", "besselj(3/2,x)")),
    ("e^(-x^2)", "0", "5", lambda: mpmath.sqrt(mp.pi) / 2 * mpmath.erf(5), ("gp", "exp(-x^2)")),
    ("x^3-2*x", "-1", "3", lambda: mpf(81) / 4 - 9 - (mpf(1) / 4 - 1), ("gp", "x^3-2*x")),
    ("ln(x)", "0", "1", lambda: mpf(-1), ("gp", "log(x)")),
    ("(1-x^2)^0.5", "-1", "1", lambda: mp.pi / 2, ("gp", "sqrt(1-x^2)")),
    ("e^x", "-2", "3", lambda: mpmath.exp(3) - mpmath.exp(-2), ("gp", "exp(x)")),
    ("cos(x)", "0", "60", lambda: mpmath.sin(60), ("gp", "cos(x)")),
    ("1/(2+cos(x))", "0", "3", lambda: 2 / mpmath.sqrt(3) * mpmath.atan(mpmath.tan(mpf(3) / 2) / mpmath.sqrt(3)),
     ("gp", "1/(2+cos(x))")),
    ("x^2*e^(-x)", "0", "40", lambda: 2 - mpmath.exp(-40) * (40 ** 2 + 2 * 40 + 2), ("gp", "x^2*exp(-x)")),
    ("atan(x)", "0", "10", lambda: 10 * mpmath.atan(10) - mpmath.log(101) / 2, ("gp", "atan(x)")),
    ("1/(x^0.5*(1+x))", "0", "1", lambda: mp.pi / 2, ("gp", "1/sqrt(x)/(1+x)")),
    ("gamma(x)", "1", "4", lambda: mpmath.quad(mpmath.gamma, [1, 2, 3, 4]), ("gp", "gamma(x)")),
    # no value (int(sin(x), 0, 1e10), once here, is in gen_integral_periodic.py)
    ("1/x", "0", "1000", None, None),
]


def fmt(x):
    return mpmath.nstr(mpf(x), 40, strip_zeros=False, min_fixed=-1, max_fixed=-1)


def gp_integrals(rows):
    """PARI/GP's intnum for the rows whose second method is GP."""
    return gp_values(["intnum(x = %s, %s, %s)" % (gp_number(a), gp_number(b), check[1]) for _, a, b, _, check in rows],
                     60)


def quad_pieces(f, a, b, length):
    pieces = max(1, int(math.ceil((b - a) / length)))
    points = [a + (b - a) * mpf(i) / pieces for i in range(pieces + 1)]
    return mpmath.quad(f, points)


def main():
    mp.dps = 60
    gp_rows = [r for r in ROWS if r[4] is not None and r[4][0] == "gp"]
    gp_values = dict(zip([id(r) for r in gp_rows], gp_integrals(gp_rows)))
    path = os.path.join(HERE, "num_integral_ranges.txt")
    with open(path, "w") as out:
        out.write("# Generated by tests/data/gen_integral_ranges.py with mpmath %s and PARI/GP; do not edit.\n"
                  % mpmath.__version__)
        out.write("# expression|lower|upper|integral (40 digits) or ERROR:text\n")
        for row in ROWS:
            expr, a, b, closed, check = row
            if closed is None:
                out.write("%s|%s|%s|%s\n" % (expr, a, b, REFUSED))
                continue
            value = closed()
            if check[0] == "gp":
                second = gp_values[id(row)]
                tolerance = mpf(10) ** -30
            elif check[0] == "decades":
                # mpmath.quad over [a, 1], [1, 10], [10, 100], ... up to b
                points = [mpf(a)] + [mpf(10) ** k for k in range(0, int(round(math.log10(float(b)))) + 1)
                                     if mpf(10) ** k > mpf(a)]
                second = mpmath.quad(check[1], points)
                tolerance = mpf(10) ** -32
            else:
                _, f, length, stretch = check
                lo, hi = stretch if stretch is not None else (mpf(a), mpf(b))
                mp.dps = 40
                second = quad_pieces(f, mpf(lo), mpf(hi), length)
                mp.dps = 60
                # the stretch left out holds less than e^-35 of the integral
                tolerance = mpf(10) ** -30
            assert abs(second - value) <= tolerance * max(1, abs(value)), (row[:3], second, value)
            out.write("%s|%s|%s|%s\n" % (expr, a, b, fmt(value)))


if __name__ == "__main__":
    main()
