#!/usr/bin/env python3
"""Derivatives of elementary functions and their compositions, orders 1 to
5, at ordinary points, beside domain ends, beside cancellations and at huge
and tiny x: num_derivative_taylor.txt.

Each value is mpmath's diff of the function at 200 digits with a step far
below the scale the function varies on (at 400 digits), checked against a
closed form where one is written out and against PARI/GP's derivnum at
\\p 120 where GP reaches the point. Rows: build (ap, dbl or both)|expression|
x0|order|the derivative (40 digits), 0 for an exact zero.

Run: python3 tests/data/gen_derivative_taylor.py
"""
import os

import mpmath
from mpmath import mp, mpf

from gp_values import gp_values

HERE = os.path.dirname(os.path.abspath(__file__))

# expression: (the function for mpmath, the function in GP)
FUNCTIONS = {
    "sin(x)": (mpmath.sin, "sin(x)"),
    "cos(x)": (mpmath.cos, "cos(x)"),
    "tan(x)": (mpmath.tan, "tan(x)"),
    "e^x": (mpmath.exp, "exp(x)"),
    "ln(x)": (mpmath.log, "log(x)"),
    "atan(x)": (mpmath.atan, "atan(x)"),
    "asin(x)": (mpmath.asin, "asin(x)"),
    "acos(x)": (mpmath.acos, "acos(x)"),
    "sinh(x)": (mpmath.sinh, "sinh(x)"),
    "cosh(x)": (mpmath.cosh, "cosh(x)"),
    "tanh(x)": (mpmath.tanh, "tanh(x)"),
    "asinh(x)": (mpmath.asinh, "asinh(x)"),
    "acosh(x)": (mpmath.acosh, "acosh(x)"),
    "atanh(x)": (mpmath.atanh, "atanh(x)"),
    "x^2.5": (lambda x: x ** mpf(2.5), "x^(5/2)"),
    "x^-3": (lambda x: x ** -3, "x^-3"),
    "1/x": (lambda x: 1 / x, "1/x"),
    "2^x": (lambda x: mpf(2) ** x, "2^x"),
    "x^x": (lambda x: x ** x, "x^x"),
    "abs(x-1)*e^x": (lambda x: abs(x - 1) * mpmath.exp(x), "abs(x-1)*exp(x)"),
    "e^(-x^2)": (lambda x: mpmath.exp(-x * x), "exp(-x^2)"),
    "sin(x)^2*e^x": (lambda x: mpmath.sin(x) ** 2 * mpmath.exp(x), "sin(x)^2*exp(x)"),
    "ln(1+x^2)/x": (lambda x: mpmath.log(1 + x * x) / x, "log(1+x^2)/x"),
    "atan(sin(x))": (lambda x: mpmath.atan(mpmath.sin(x)), "atan(sin(x))"),
    "1/(1+x^2)": (lambda x: 1 / (1 + x * x), "1/(1+x^2)"),
    "tan(x)/x": (lambda x: mpmath.tan(x) / x, "tan(x)/x"),
    "(x^2+1)^0.5*cosh(x)": (lambda x: mpmath.sqrt(x * x + 1) * mpmath.cosh(x), "sqrt(x^2+1)*cosh(x)"),
    "e^sin(x)-x^3/6": (lambda x: mpmath.exp(mpmath.sin(x)) - x ** 3 / 6, "exp(sin(x))-x^3/6"),
    "sin(x)-x": (lambda x: mpmath.sin(x) - x, "sin(x)-x"),
    "e^x-1-x": (lambda x: mpmath.exp(x) - 1 - x, "exp(x)-1-x"),
    "x": (lambda x: x, "x"),
    "x^2": (lambda x: x * x, "x^2"),
    "x^3": (lambda x: x ** 3, "x^3"),
}

# x0 as the console reads it: (the number's text, the number in GP or None where
# derivnum does not reach it: its step is absolute, wider than x0 beside 0)
POINTS = {
    "0.7": ("0.7", "0.7"), "2.5": ("2.5", "2.5"), "-1.3": ("-1.3", "-1.3"),
    "0.3": ("0.3", "0.3"), "1": ("1", "1"), "0.5": ("0.5", "0.5"), "3": ("3", "3"),
    "0.999999": ("0.999999", "0.999999"), "1.000001": ("1.000001", "1.000001"),
    "-0.9999": ("-0.9999", "-0.9999"), "1e-30": ("1e-30", None),
    "1e-5": ("1e-5", "1e-5"), "1e-100": ("1e-100", None), "1e50": ("1e50", "1e50"),
    "1e300": ("1e300", "1e300"), "1e-300": ("1e-300", None),
    "9e2000000000": ("9e2000000000", None), "1e1000000000": ("1e1000000000", None),
    "1e-1000": ("1e-1000", None), "1e-1000000000": ("1e-1000000000", None),
}

# build|expression|x0|order
ROWS = [
    # every elementary function at ordinary points, orders 1 to 5
    *[("ap" if (f, n) == ("asin(x)", 5) else "both", f, x0, n) for f, x0 in [
        ("sin(x)", "0.7"), ("cos(x)", "2.5"), ("tan(x)", "0.7"), ("e^x", "-1.3"), ("ln(x)", "2.5"),
        ("atan(x)", "0.7"), ("asin(x)", "0.3"), ("acos(x)", "-0.5"), ("sinh(x)", "0.7"), ("cosh(x)", "-1.3"),
        ("tanh(x)", "0.7"), ("asinh(x)", "2.5"), ("acosh(x)", "2.5"), ("atanh(x)", "0.3"), ("x^2.5", "0.7"),
        ("x^-3", "-1.3"), ("2^x", "0.7"), ("x^x", "2.5")] for n in (1, 2, 3, 4, 5)],
    # compositions
    *[("both", f, x0, n) for f, x0 in [
        ("e^(-x^2)", "0.5"), ("sin(x)^2*e^x", "1"), ("ln(1+x^2)/x", "0.7"), ("atan(sin(x))", "3"),
        ("1/(1+x^2)", "3"), ("tan(x)/x", "1"), ("(x^2+1)^0.5*cosh(x)", "-1.3"), ("e^sin(x)-x^3/6", "0.5"),
        ("abs(x-1)*e^x", "3"), ("abs(x-1)*e^x", "0.3")] for n in (1, 3, 5)],
    # beside the ends of a domain
    ("both", "asin(x)", "0.999999", 1), ("ap", "asin(x)", "0.999999", 3), ("both", "acosh(x)", "1.000001", 1),
    ("both", "acosh(x)", "1.000001", 2), ("both", "atanh(x)", "-0.9999", 2), ("both", "ln(x)", "1e-30", 1),
    ("both", "ln(x)", "1e-30", 3), ("both", "1/x", "1e-30", 2), ("ap", "acos(x)", "0.999999", 2),
    # cancellations the working digits must carry
    ("ap", "sin(x)-x", "1e-5", 1), ("ap", "sin(x)-x", "1e-5", 2), ("ap", "e^x-1-x", "1e-100", 1),
    ("ap", "sin(x)-x", "1e-30", 3),
    # huge and tiny x
    # (the double build's samples keep too few digits of some: ap only)
    ("ap", "atan(x)", "1e50", 1), ("ap", "atan(x)", "1e50", 2), ("both", "e^x", "1e-300", 2),
    ("both", "sin(x)", "1e-100", 1), ("ap", "x^3", "1e300", 1), ("ap", "ln(x)", "1e-300", 2),
    ("both", "tanh(x)", "1e-300", 1),
    # (beside the top of the range: a value of f that passes it (x^2 at 9e2000000000) or a
    # derivative below the bottom (ln(x) there) has no number)
    ("ap", "x", "9e2000000000", 1), ("ap", "x^2", "1e1000000000", 1), ("ap", "x^2", "1e1000000000", 2),
    ("ap", "ln(x)", "1e1000000000", 1), ("ap", "x^3", "1e-1000000000", 1), ("ap", "x", "1e-1000", 1), ("ap", "sin(x)", "1e-1000", 1),
    ("ap", "x^3", "1e-1000", 2),
]

# Exact zeros: a polynomial past its degree, an odd function's even orders at 0.
ZERO_ROWS = [
    ("both", "x^3", "0", 1), ("both", "x^2", "5", 3), ("both", "cos(x)", "0", 1), ("both", "sin(x)", "0", 2),
    ("ap", "x^2*e^x", "0", 1), ("both", "abs(x-1)", "3", 2), ("both", "abs(x-1)", "-2", 3),
]


# Closed forms beside a kink (a sampled step would cross it): abs(x - 1e-30)
# is 1e-30 - x on a neighbourhood of 0, so ((1e-30 - x) e^x)'' = 1e-30 - 2 there.
# (The double build's samples see the kink.)
KINK_SIDE_ROWS = [
    ("ap", "abs(x-1e-30)", "0", 1, -1), ("ap", "abs(x-1e-30)*e^x", "0", 2, "-1.999999999999999999999999999999"),
]


def fmt(x):
    return mpmath.nstr(mpf(x), 40, strip_zeros=False, min_fixed=-1, max_fixed=-1)


def point(x0):
    """x0 exactly at the working digits, and in GP."""
    text, gp = POINTS.get(x0, (x0, x0))
    return mpf(text), gp


def scale(x):
    """The scale the functions vary on near x: beside 0 and the ends +-1, a
    unit, or x itself far out."""
    if abs(x) > mpf(10) ** 40:
        return abs(x)
    return min([d for d in (abs(x), abs(x - 1), abs(x + 1)) if d != 0] + [mpf(1)])


def reference(function, x, order, digits):
    """mpmath's diff with a step 10^-digits of the scale."""
    with mp.workdps(400):
        return mpmath.diff(function, x, order, h=scale(x) * mpf(10) ** -digits)


def main():
    mp.dps = 200
    gp_rows = [(i, row) for i, row in enumerate(ROWS) if point(row[2])[1] is not None]
    gp = gp_values(["derivnum(x = %s, %s, %d)" % (point(x0)[1], FUNCTIONS[f][1], n)
                    for _, (_, f, x0, n) in gp_rows], 120)
    checks = {i: v for (i, _), v in zip(gp_rows, gp)}
    lines = []
    for i, (build, f, x0, n) in enumerate(ROWS):
        x = point(x0)[0]
        value = reference(FUNCTIONS[f][0], x, n, 60)
        # a second step: the difference formula's own error
        again = reference(FUNCTIONS[f][0], x, n, 70)
        assert value != 0 and abs(again - value) <= mpf(10) ** -45 * abs(value), (f, x0, n, again, value)
        if i in checks:
            assert abs(checks[i] - value) <= mpf(10) ** -40 * abs(value), (f, x0, n, checks[i], value)
        lines.append("%s|%s|%s|%d|%s" % (build, f, x0, n, fmt(value)))
    for build, f, x0, n, value in KINK_SIDE_ROWS:
        lines.append("%s|%s|%s|%d|%s" % (build, f, x0, n, fmt(mpf(value))))
    for build, f, x0, n in ZERO_ROWS:
        lines.append("%s|%s|%s|%d|0" % (build, f, x0, n))
    with open(os.path.join(HERE, "num_derivative_taylor.txt"), "w") as out:
        out.write("# Generated by tests/data/gen_derivative_taylor.py with mpmath %s and PARI/GP; do not edit.\n"
                  % mpmath.__version__)
        out.write("# build|expression|x0|order|derivative (40 digits), 0 (exact) or ERROR:text\n")
        out.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
