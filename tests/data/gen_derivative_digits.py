#!/usr/bin/env python3
"""Derivatives to the digits the console shows, beside singularities, beside
zero and far out: num_derivative_digits.txt.

Each value is a closed form at 120 digits, checked by a second method:
mpmath.diff with a step relative to |x0| at 400 digits, and PARI/GP's
derivnum at \\p 100 where its absolute step stays inside the domain (x0
neither tiny nor huge). Rows: build (ap, dbl or both)|expression|x0|order|
the derivative (40 digits), 0 for an exact zero, or ERROR:text.

Run: python3 tests/data/gen_derivative_digits.py
"""
import os

import mpmath
from mpmath import mp, mpf

from gp_values import gp_number, gp_values

HERE = os.path.dirname(os.path.abspath(__file__))


def power(p):
    p = mpf(p)
    def d(x, n):
        c = mpf(1)
        for i in range(n):
            c *= p - i
        return c * x ** (p - n)
    return d


def ln(x, n):
    return (-1) ** (n - 1) * mpmath.factorial(n - 1) / x ** n


def pole_at(a):
    return lambda x, n: (-1) ** n * mpmath.factorial(n) / (x - a) ** (n + 1)


def exp(x, n):
    return mpmath.exp(x)


def sin(x, n):
    return mpmath.sin(x + n * mp.pi / 2)


def cos(x, n):
    return mpmath.cos(x + n * mp.pi / 2)


def tan1(x, n):
    return 1 / mpmath.cos(x) ** 2


def atan1(x, n):
    return 1 / (1 + x * x)


def xlnx1(x, n):
    return mpmath.log(x) + 1


def gamma(x, n):
    return mpmath.diff(mpmath.gamma, x, n)


def ln_neg(x, n):
    return ln(-x, n) * (-1) ** n


def user_cube(x, n):
    # cubic(u) = u^3 - 2u, a user function
    return {1: 3 * x * x - 2, 2: 6 * x}[n]


# build|expression|x0|order|closed form|PARI/GP expression (None: no second
# method from PARI/GP, whose step would leave the domain or the digits)
ROWS = [
    # ordinary points, last digits wrong before
    ("both", "ln(x)", "0.02", 1, ln, "log(x)"),
    ("both", "ln(x)", "0.05", 1, ln, "log(x)"),
    ("both", "x^0.5", "0.01", 1, power("0.5"), "sqrt(x)"),
    ("both", "1/x", "0.1", 1, power(-1), "1/x"),
    ("both", "tan(x)", "1.5", 1, tan1, "tan(x)"),
    ("both", "ln(x)", "1e-3", 2, ln, "log(x)"),
    ("both", "x^0.5", "1e-3", 2, power("0.5"), "sqrt(x)"),
    # refused before though plain
    ("both", "ln(x)", "0.01", 1, ln, "log(x)"),
    ("both", "ln(x)", "0.001", 1, ln, "log(x)"),
    ("both", "1/x", "0.01", 1, power(-1), "1/x"),
    ("both", "1/x", "-0.005", 1, power(-1), "1/x"),
    ("both", "x^0.5", "0.001", 1, power("0.5"), "sqrt(x)"),
    ("both", "x*ln(x)", "1e-3", 1, xlnx1, "x*log(x)"),
    ("both", "1/(x-1)", "1.001", 1, pole_at(1), "1/(x-1)"),
    ("both", "gamma(x)", "0.01", 1, gamma, "gamma(x)"),
    ("both", "x^-1", "1e-20", 1, power(-1), None),
    # samples that left the domain
    ("both", "ln(x)", "1e-5", 1, ln, None),
    ("both", "ln(x)", "1e-50", 1, ln, None),
    ("both", "x^0.5", "1e-40", 1, power("0.5"), None),
    # beside zero: the derivative's own digits
    ("both", "x^4", "1e-50", 1, power(4), None),
    ("both", "x^4", "1e-40", 1, power(4), None),
    ("both", "x^6", "1e-50", 2, power(6), None),
    ("both", "x^3", "0", 1, None, None),
    ("both", "x^4", "0", 1, None, None),
    ("both", "x^3", "1e-50", 1, power(3), None),
    ("both", "x^4", "1e-50", 2, power(4), None),
    ("ap", "cos(x)", "1e-50", 1, cos, None),
    ("dbl", "cos(x)", "1e-50", 1, "lost", None),
    ("both", "cos(x)", "0", 1, None, None),
    ("both", "x^3", "2", 4, None, None),
    ("both", "sin(x)", "1e-30", 1, sin, None),
    # cos keeps some 60 digits of 1 - x^2/2 here: the steps widen past it
    ("ap", "cos(x)", "1e-30", 1, cos, None),
    ("both", "5", "1e-50", 1, None, None),
    # far out
    ("both", "x^2", "1e100", 2, power(2), None),
    ("ap", "x^4", "1e100", 4, power(4), None),   # a double overflows
    ("both", "x^4", "1e30", 4, power(4), None),
    ("both", "x^2.5", "1e100", 2, power("2.5"), None),
    ("both", "ln(x)", "1e50", 1, ln, None),
    ("both", "ln(x)", "1e100", 1, ln, None),
    ("both", "x^3", "-1e100", 3, power(3), None),
    ("both", "1/x", "1e-50", 2, power(-1), None),
    ("ap", "atan(x)", "1e10", 1, atan1, None),   # a double's samples keep 2 digits of it
    ("ap", "sin(x)", "1e20", 1, sin, None),
    ("ap", "sin(x)", "-1e70", 1, sin, None),
    # other functions, orders 1 to 6, negative points
    ("both", "e^x", "-50", 1, exp, "exp(x)"),
    ("both", "e^x", "0", 3, exp, "exp(x)"),
    ("ap", "e^x", "0", 6, exp, "exp(x)"),
    ("ap", "sin(x)", "2", 5, sin, "sin(x)"),
    ("ap", "sin(x)", "2", 6, sin, "sin(x)"),
    ("both", "ln(x)", "1e-10", 3, ln, None),
    ("both", "ln(-x)", "-0.001", 1, ln_neg, "log(-x)"),
    ("both", "x^0.5", "1e-100", 1, power("0.5"), None),
    ("both", "gamma(x)", "3.7", 2, gamma, "gamma(x)"),
    ("both", "gamma(x)", "-0.5", 1, gamma, "gamma(x)"),
    # between poles, with gamma's own rounding coarser than a Value's
    ("ap", "gamma(x)", "-2.5", 3, gamma, "gamma(x)"),
    ("both", "atan(x)", "-0.7", 1, atan1, "atan(x)"),
    ("both", "tan(x)", "-1.57", 1, tan1, None),
    ("both", "cubic(x)", "1.5", 2, user_cube, "x^3-2*x"),
    # a kink and a jump have no derivative
    ("both", "abs(x)", "0", 1, "none", None),
    ("both", "abs(x-1)", "1", 2, "none", None),
]

# The functions themselves, for the second method.
FUNCTIONS = {
    "ln(x)": mpmath.log, "x^0.5": mpmath.sqrt, "1/x": lambda x: 1 / x, "x^-1": lambda x: 1 / x,
    "tan(x)": mpmath.tan, "x*ln(x)": lambda x: x * mpmath.log(x), "1/(x-1)": lambda x: 1 / (x - 1),
    "gamma(x)": mpmath.gamma, "x^4": lambda x: x**4, "x^6": lambda x: x**6, "x^3": lambda x: x**3,
    "cos(x)": mpmath.cos, "sin(x)": mpmath.sin, "x^2": lambda x: x**2, "x^2.5": lambda x: x ** mpf("2.5"),
    "atan(x)": mpmath.atan, "e^x": mpmath.exp, "ln(-x)": lambda x: mpmath.log(-x),
    "cubic(x)": lambda x: x**3 - 2 * x,
}

LOST = "ERROR:Der: the derivative of order %d is lost in rounding here"
NONE = "ERROR:Der: the function has no derivative of order %d here"


def fmt(x):
    return mpmath.nstr(mpf(x), 40, strip_zeros=False, min_fixed=-1, max_fixed=-1)


def gp_derivatives(rows):
    """PARI/GP's derivnum for the rows that name a GP expression."""
    return gp_values(["derivnum(x = %s, %s, %d)" % (gp_number(x0), gp, order) for _, _, x0, order, _, gp in rows],
                     100)


def main():
    mp.dps = 120
    with_gp = [r for r in ROWS if r[5] is not None]
    gp_values = dict(zip([id(r) for r in with_gp], gp_derivatives(with_gp)))
    path = os.path.join(HERE, "num_derivative_digits.txt")
    with open(path, "w") as out:
        out.write("# Generated by tests/data/gen_derivative_digits.py with mpmath %s and PARI/GP; do not edit.\n"
                  % mpmath.__version__)
        out.write("# build|expression|x0|order|derivative (40 digits), 0 (exact) or ERROR:text\n")
        for row in ROWS:
            build, expr, x0, order, closed, gp = row
            if closed is None:
                text = "0"
            elif closed == "lost":
                text = LOST % order
            elif closed == "none":
                text = NONE % order
            else:
                x = mpf(x0)
                value = closed(x, order)
                # second method: differences with a step relative to |x0|
                with mp.workdps(400):
                    step = (min(abs(mpf(x0)), mpf(1)) or mpf(1)) * mpf(10) ** -60
                    diff = mpmath.diff(FUNCTIONS[expr], mpf(x0), order, h=step)
                assert abs(diff - value) <= mpf(10) ** -45 * abs(value), (row, diff, value)
                check = None
                if gp is not None:
                    check = gp_values[id(row)]
                    assert abs(check - value) <= mpf(10) ** -60 * abs(value), (row, check, value)
                text = fmt(value)
            out.write("%s|%s|%s|%d|%s\n" % (build, expr, x0, order, text))


if __name__ == "__main__":
    main()
