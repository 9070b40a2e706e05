#!/usr/bin/env python3
"""Derivatives beside the end of a function's domain and at kinks of a
higher order: num_derivative_edges.txt.

Beside an end (acos, asin at 1 - d and -1 + d, atanh, acosh at 1 + d,
sqrt(1 - x^2), ellintk at 1 - d) the derivative exists and is a closed form
at 150 digits (ellintk: mpmath.diff of ellipk at 600 digits), checked by
mpmath.diff with a step far inside the distance to the end, at 400 digits,
and by PARI/GP's derivnum at \\p 200. At a kink of a higher order the
derivative is 0 where both one-sided limits are 0, and there is none where
they differ. Rows: build (ap, dbl or both)|expression|x0|order|the
derivative (40 digits), 0 for an exact zero, or ERROR:text.

Run: python3 tests/data/gen_derivative_edges.py
"""
import os

import mpmath
from mpmath import mp, mpf

from gp_values import gp_values

HERE = os.path.dirname(os.path.abspath(__file__))

NONE = "ERROR:Der: the function has no derivative of order %d here"


def acos(x, n):
    return {1: -1 / mpmath.sqrt(1 - x * x), 2: -x / (1 - x * x) ** mpf(1.5)}[n]


def asin(x, n):
    return -acos(x, n)


def atanh(x, n):
    return {1: 1 / (1 - x * x), 2: 2 * x / (1 - x * x) ** 2}[n]


def acosh(x, n):
    return {1: 1 / mpmath.sqrt(x * x - 1), 2: -x / (x * x - 1) ** mpf(1.5)}[n]


def circle(x, n):
    return {1: -x / mpmath.sqrt(1 - x * x), 2: -1 / (1 - x * x) ** mpf(1.5)}[n]


def ellintk(x, n):
    with mp.workdps(600):
        return mpmath.diff(mpmath.ellipk, x, n, h=(1 - x) * mpf(10) ** -200)


def ln_end(x, n):
    return {1: -1 / (1 - x), 2: -1 / (1 - x) ** 2}[n]


# expression: (closed form, the function for mpmath, the function in GP)
FUNCTIONS = {
    "acos(x)": (acos, mpmath.acos, "acos(x)"),
    "asin(x)": (asin, mpmath.asin, "asin(x)"),
    "atanh(x)": (atanh, mpmath.atanh, "atanh(x)"),
    "acosh(x)": (acosh, mpmath.acosh, "acosh(x)"),
    "(1-x^2)^0.5": (circle, lambda x: mpmath.sqrt(1 - x * x), "sqrt(1-x^2)"),
    "ellintk(x)": (ellintk, mpmath.ellipk, "ellK(sqrt(x))"),
    "ln(1-x)": (ln_end, lambda x: mpmath.log(1 - x), "log(1-x)"),
}

# x0 as the console reads it, and the same number exactly (made at the
# working digits).
def points():
    return {
        "1-1e-16": 1 - mpf(10) ** -16, "1-1e-20": 1 - mpf(10) ** -20, "1-1e-40": 1 - mpf(10) ** -40,
        "-1+1e-20": -1 + mpf(10) ** -20, "-1+1e-30": -1 + mpf(10) ** -30, "1+1e-20": 1 + mpf(10) ** -20,
        "1+1e-30": 1 + mpf(10) ** -30, "1-2^-30": 1 - mpf(2) ** -30, "-1+2^-30": -1 + mpf(2) ** -30,
        "1+2^-30": 1 + mpf(2) ** -30, "1-1e-50": 1 - mpf(10) ** -50,
    }

# build|expression|x0|order (beside an end of the domain)
EDGE_ROWS = [
    ("ap", "acos(x)", "1-1e-16", 1), ("ap", "acos(x)", "1-1e-20", 1), ("ap", "acos(x)", "1-1e-40", 1),
    ("ap", "acos(x)", "-1+1e-20", 1), ("ap", "asin(x)", "1-1e-20", 1), ("ap", "asin(x)", "-1+1e-30", 1),
    ("ap", "atanh(x)", "1-1e-20", 1), ("ap", "atanh(x)", "-1+1e-20", 1), ("ap", "acosh(x)", "1+1e-20", 1),
    ("ap", "acosh(x)", "1+1e-30", 1), ("ap", "(1-x^2)^0.5", "1-1e-20", 1), ("ap", "ellintk(x)", "1-1e-20", 1),
    ("ap", "ln(1-x)", "1-1e-20", 1), ("ap", "acos(x)", "1-1e-50", 1),
    ("ap", "acos(x)", "1-1e-20", 2), ("ap", "asin(x)", "1-1e-20", 2), ("ap", "atanh(x)", "1-1e-20", 2),
    ("ap", "acosh(x)", "1+1e-20", 2), ("ap", "(1-x^2)^0.5", "1-1e-20", 2), ("ap", "ellintk(x)", "1-1e-20", 2),
    # a double holds these points exactly
    ("both", "acos(x)", "1-2^-30", 1), ("both", "asin(x)", "-1+2^-30", 1), ("both", "atanh(x)", "1-2^-30", 1),
    ("both", "acosh(x)", "1+2^-30", 1), ("both", "ellintk(x)", "1-2^-30", 1),
    # (a double's samples keep none of these digits)
    ("ap", "(1-x^2)^0.5", "1-2^-30", 2), ("ap", "acos(x)", "1-2^-30", 2),
]

# build|expression|x0|order|0, an exact value or None (no derivative):
# kinks of a higher order, the one-sided limits of each derivative written
# out
KINK_ROWS = [
    ("both", "x*abs(x)", "0", 1, 0),              # 2|x| from both sides
    ("both", "abs(x)^3", "0", 1, 0),              # 3x|x|
    ("both", "abs(x)^3", "0", 2, 0),              # 6|x|
    ("both", "abs(x)^3", "0", 3, None),           # 6 from the right, -6 from the left
    ("both", "abs(x)^1.5", "0", 1, 0),            # 1.5 sign(x) |x|^0.5
    ("both", "abs(x)^1.5", "0", 2, None),         # 0.75 |x|^-0.5, without bound
    ("both", "abs(x)^2.5", "0", 2, 0),            # 3.75 |x|^0.5
    ("both", "x*abs(x)", "0", 2, None),           # 2 sign(x)
    ("both", "abs(x)", "0", 1, None),             # 1 and -1
    ("both", "abs(x)^0.5", "0", 1, None),         # without bound
    ("ap", "abs(x-1)^3", "1", 2, 0),          # (a double's samples at 1 + s keep too few digits of s^3)
    ("both", "x^2*abs(x)+3*x", "0", 1, 3),
    ("both", "abs(x)^1.5+x", "0", 1, 1),
    # beside the bottom of a double's range the step stays at x0's scale
    ("both", "ln(x)", "1e-300", 1, "1e300"),
]


def fmt(x):
    return mpmath.nstr(mpf(x), 40, strip_zeros=False, min_fixed=-1, max_fixed=-1)


def main():
    mp.dps = 150
    gp = gp_values(["derivnum(x = %s, %s, %d)" % (x0.replace("1e-", "10^-"), FUNCTIONS[expr][2], order)
                    for _, expr, x0, order in EDGE_ROWS], 200)
    exact = points()
    lines = []
    for (build, expr, x0, order), check in zip(EDGE_ROWS, gp):
        closed, function, _ = FUNCTIONS[expr]
        x = exact[x0]
        value = closed(x, order)
        with mp.workdps(400):
            distance = min(abs(x - 1), abs(x + 1))
            second = mpmath.diff(function, x, order, h=distance * mpf(10) ** -80)
        assert abs(second - value) <= mpf(10) ** -45 * abs(value), (expr, x0, order, second, value)
        assert abs(check - value) <= mpf(10) ** -45 * abs(value), (expr, x0, order, check, value)
        lines.append("%s|%s|%s|%d|%s" % (build, expr, x0, order, fmt(value)))
    for build, expr, x0, order, value in KINK_ROWS:
        text = NONE % order if value is None else "0" if value == 0 else fmt(mpf(value))
        lines.append("%s|%s|%s|%d|%s" % (build, expr, x0, order, text))
    with open(os.path.join(HERE, "num_derivative_edges.txt"), "w") as out:
        out.write("# Generated by tests/data/gen_derivative_edges.py with mpmath %s and PARI/GP; do not edit.\n"
                  % mpmath.__version__)
        out.write("# build|expression|x0|order|derivative (40 digits), 0 (exact) or ERROR:text\n")
        out.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
