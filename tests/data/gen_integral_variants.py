#!/usr/bin/env python3
"""Integrals a user may try beside the usual ones: long and very long
ranges, oscillating integrands, integrable singularities at an end, narrow
peaks, results far below the integral of |f| (cancellation), mass in a small
part of the range, and those with no value: num_integral_variants.txt (the ranges of many
periods are in num_integral_ranges.txt).

Each value is mpmath.quad at 60 digits over the range cut at the given
points, confirmed by a second method: a closed form where there is one
(else a second quad over other cuts at 70 digits); the two must agree to
1e-45 of the larger of the value and 1. Beside an end where the integrand
grows as x^-0.9 or faster quad loses digits: there the closed form (exact)
stands alone. Rows: expression|lower|upper|integral
(40 significant digits), or ERROR:text where the integral has no value or
the language refuses it.

The rows of FUNCTION_ROWS sample functions beside a zero or after a
cancellation, where the samples' own digits are few: their values come from
two closed forms at 250 digits (mpmath loses such tiny parts at 60), which
must agree to 1e-45 of the value.

Run: python3 tests/data/gen_integral_variants.py
"""
import os

import mpmath
from mpmath import mp, mpf

HERE = os.path.dirname(os.path.abspath(__file__))
REFUSED = "ERROR:Int: the function cannot be evaluated."
REVERSED = "ERROR:Int - the third argument is less than the second"
DIVIDED_BY_ZERO = "ERROR:Divide by zero: the function cannot be evaluated."
POWER_REFUSED = "ERROR:Power: the function cannot be evaluated."
COMPLEX = "ERROR:Comlex number cannot be converted to real number: the function cannot be evaluated."

pi = lambda: +mp.pi
E = mpmath.exp
sin, cos, ln, sqrt = mpmath.sin, mpmath.cos, mpmath.log, mpmath.sqrt


def decades(a, b):
    """Cut points from a to b at 0, +-1, +-10, +-100, ... inside."""
    points = {mpf(a), mpf(b)}
    for k in range(-60, 120):
        for p in (mpf(10) ** k, -mpf(10) ** k):
            if mpf(a) < p < mpf(b):
                points.add(p)
    if mpf(a) < 0 < mpf(b):
        points.add(mpf(0))
    return sorted(points)


def even(a, b, pieces):
    a, b = mpf(a), mpf(b)
    return [a + (b - a) * k / pieces for k in range(pieces + 1)]


# expression, lower, upper, mpmath integrand, cuts (function of a, b), closed form or None
ROWS = [
    # long ranges, mass at an end or in a small part
    ("e^(-x)", "0", "1e100", lambda x: E(-x), lambda a, b: [0, 10, 100, 1000, b], lambda: 1 - E(-mpf(10) ** 100)),
    ("e^(-x)", "0", "1e300", lambda x: E(-x), lambda a, b: [0, 10, 100, 1000, b], lambda: mpf(1)),
    ("1/(1+x^2)", "0", "1e100", lambda x: 1 / (1 + x * x), decades, lambda: mpmath.atan(mpf(10) ** 100)),
    ("x*e^(-x)", "0", "1e20", lambda x: x * E(-x), lambda a, b: [0, 10, 100, 1000, b], lambda: mpf(1)),
    ("e^(-x^2)", "-1e100", "1e100", lambda x: E(-x * x), lambda a, b: [a, -30, -10, -3, 0, 3, 10, 30, b], lambda: sqrt(pi())),
    ("1/(1+x)^2", "0", "1e10", lambda x: 1 / (1 + x) ** 2, decades, lambda: 1 - 1 / (1 + mpf(10) ** 10)),
    ("e^(-(x-5000)^2)", "0", "1e4", lambda x: E(-(x - 5000) ** 2), lambda a, b: [a, 4980, 5000, 5020, b],
     lambda: sqrt(pi()) * mpmath.erf(5000)),
    ("e^(-(x-9999)^2)", "0", "1e4", lambda x: E(-(x - 9999) ** 2), lambda a, b: [a, 9980, 9999, b],
     lambda: sqrt(pi()) / 2 * (mpmath.erf(1) + mpmath.erf(9999))),
    ("e^(-1e4*(x-0.3)^2)", "0", "1", lambda x: E(-10000 * (x - mpf("0.3")) ** 2),
     lambda a, b: [a, mpf("0.2"), mpf("0.3"), mpf("0.4"), b],
     lambda: sqrt(pi()) / 200 * (mpmath.erf(30) + mpmath.erf(70))),
    ("x^-0.5", "0", "1e10", lambda x: 1 / sqrt(x), decades, lambda: 2 * mpf(10) ** 5),
    ("1/x^2", "1", "1e100", lambda x: 1 / x ** 2, decades, lambda: 1 - mpf(10) ** -100),
    ("1", "0", "1e100", lambda x: mpf(1), lambda a, b: [a, b], lambda: mpf(10) ** 100),
    ("x^2", "-1e50", "1e50", lambda x: x * x, lambda a, b: [a, 0, b], lambda: 2 * mpf(10) ** 150 / 3),
    # oscillating
    ("sin(x)^2", "0", "100", lambda x: sin(x) ** 2, lambda a, b: even(a, b, 40), lambda: 50 - sin(mpf(200)) / 4),
    ("cos(x^2)", "0", "10", lambda x: cos(x * x), lambda a, b: even(a, b, 40),
     lambda: sqrt(pi() / 2) * mpmath.fresnelc(10 * sqrt(2 / pi()))),
    ("cos(x^2)", "0", "30", lambda x: cos(x * x), lambda a, b: [sqrt(mpf(k) * pi()) for k in range(0, 287)] + [b],
     lambda: sqrt(pi() / 2) * mpmath.fresnelc(30 * sqrt(2 / pi()))),
    ("sin(x)/x", "0", "100", lambda x: sin(x) / x, lambda a, b: even(a, b, 40), lambda: mpmath.si(100)),
    ("sin(50*x)", "0", "1", lambda x: sin(50 * x), lambda a, b: even(a, b, 20), lambda: (1 - cos(mpf(50))) / 50),
    ("cos(x)*e^(-x)", "0", "100", lambda x: cos(x) * E(-x), lambda a, b: even(a, b, 50),
     lambda: (1 + E(-100) * (sin(mpf(100)) - cos(mpf(100)))) / 2),
    ("besj(0,x)", "0", "100", lambda x: mpmath.besselj(0, x), lambda a, b: even(a, b, 50),
     lambda: 100 * mpmath.hyp1f2(mpf(1) / 2, 1, mpf(3) / 2, -2500)),
    # singularities at an end
    ("ln(x)", "0", "1", lambda x: ln(x), lambda a, b: [a, b], lambda: mpf(-1)),
    # (quad loses digits beside these ends; the closed forms are exact)
    ("x^-0.9", "0", "1", None, None, lambda: mpf(10)),
    ("x^-0.99", "0", "1", None, None, lambda: mpf(100)),
    ("ln(x)^2", "0", "1", lambda x: ln(x) ** 2, lambda a, b: [a, b], lambda: mpf(2)),
    ("ln(1-x)", "0", "1", lambda x: ln(1 - x), lambda a, b: [a, b], lambda: mpf(-1)),
    # (quad after x = 1 - u^2, x = sin u, x = u^2: the end's root gone)
    ("(1-x)^-0.5", "0", "1", lambda u: 2 + 0 * u, lambda a, b: [0, 1], lambda: mpf(2)),
    ("(x-1)^-0.9", "1", "2", None, None, lambda: mpf(10)),
    ("1/(1-x^2)^0.5", "-1", "1", lambda u: 1 + 0 * u, lambda a, b: [-pi() / 2, pi() / 2], lambda: pi()),
    ("ln(x)/(1+x)", "0", "1", lambda x: ln(x) / (1 + x), lambda a, b: [a, b], lambda: -pi() ** 2 / 12),
    ("x^0.5*ln(x)", "0", "1", lambda x: sqrt(x) * ln(x), lambda a, b: [a, b], lambda: mpf(-4) / 9),
    ("ln(sin(x))", "0", "pi/2", lambda x: ln(sin(x)), lambda a, b: [0, pi() / 2], lambda: -pi() / 2 * ln(2)),
    ("x^-0.5*e^(-x)", "0", "50", lambda u: 2 * E(-u * u), lambda a, b: [0, 1, 3, sqrt(b)],
     lambda: sqrt(pi()) * mpmath.erf(sqrt(mpf(50)))),
    ("atan(x)/x", "0", "1", lambda x: mpmath.atan(x) / x, lambda a, b: [a, b], lambda: +mp.catalan),
    ("x/(e^x-1)", "0", "10", lambda x: x / mpmath.expm1(x), lambda a, b: [a, 1, b], None),
    # narrow peaks
    ("1/(1e-10+x^2)", "-1", "1", lambda x: 1 / (mpf("1e-10") + x * x),
     lambda a, b: [a, -mpf("1e-3"), -mpf("1e-5"), 0, mpf("1e-5"), mpf("1e-3"), b],
     lambda: 2 * mpf(10) ** 5 * mpmath.atan(mpf(10) ** 5)),
    ("1/(1e-6+(x-0.7)^2)", "0", "1", lambda x: 1 / (mpf("1e-6") + (x - mpf("0.7")) ** 2),
     lambda a, b: [a, mpf("0.69"), mpf("0.699"), mpf("0.7"), mpf("0.701"), mpf("0.71"), b],
     lambda: 1000 * (mpmath.atan(300) + mpmath.atan(700))),
    ("abs(x-0.3)", "0", "1", lambda x: abs(x - mpf("0.3")), lambda a, b: [a, mpf("0.3"), b], lambda: mpf("0.29")),
    ("tan(x)", "0", "1.5", lambda x: mpmath.tan(x), lambda a, b: [a, 1, b], lambda: -ln(cos(mpf("1.5")))),
    # results far below the integral of |f|
    ("sin(x)", "0", "1", lambda x: sin(x), lambda a, b: [a, b], lambda: 1 - cos(mpf(1))),
    ("cos(x)", "0", "3.14159265358979323846264338327950288", lambda x: cos(x), lambda a, b: [a, 1, 2, b],
     lambda: sin(mpf("3.14159265358979323846264338327950288"))),
    ("x^3-x", "-2", "2.000000000000001", lambda x: x ** 3 - x, lambda a, b: [a, 0, b],
     lambda: (mpf("2.000000000000001") ** 4 - 16) / 4 - (mpf("2.000000000000001") ** 2 - 4) / 2),
    ("x", "-1e-20", "1e-20", lambda x: x, lambda a, b: [a, 0, b], lambda: mpf(0)),
    ("sin(x)", "-3", "3", lambda x: sin(x), lambda a, b: [a, 0, b], lambda: mpf(0)),
    # ordinary
    ("e^x", "0", "1e-20", lambda x: E(x), lambda a, b: [a, b], lambda: mpmath.expm1(mpf("1e-20"))),
    ("x^10", "0", "2", lambda x: x ** 10, lambda a, b: [a, b], lambda: mpf(2048) / 11),
    ("1/x", "1", "e", lambda x: 1 / x, lambda a, b: [1, mp.e], lambda: mpf(1)),
    ("1e-300*e^(-x^2)", "-5", "5", lambda x: mpf("1e-300") * E(-x * x), lambda a, b: [a, 0, b],
     lambda: mpf("1e-300") * sqrt(pi()) * mpmath.erf(5)),
    ("1/(1+x^4)", "0", "inf", lambda x: 1 / (1 + x ** 4), lambda a, b: [0, 1, mpmath.inf], lambda: pi() / (2 * sqrt(2))),
    ("x^-0.5*e^(-x)", "0", "inf", lambda u: 2 * E(-u * u), lambda a, b: [0, 1, 3, mpmath.inf], lambda: sqrt(pi())),
    # plain arithmetic (samples over short reals): cancellation inside the integrand
    ("(x+1e30)^2-1e60-2e30*x", "0", "1", lambda x: x * x, lambda a, b: [a, b], lambda: mpf(1) / 3),
    ("(1.%s1234567-1)*x" % ("0" * 54), "0", "2", lambda x: mpf("1.234567e-55") * x, lambda a, b: [a, b],
     lambda: mpf("2.469134e-55")),
    ("(1e-70*x+1)-1", "0", "1", lambda x: mpf(10) ** -70 * x, lambda a, b: [a, b], lambda: mpf(10) ** -70 / 2),
    ("x^7/(2+x^5)-1/(x-3)", "0", "1", lambda x: x ** 7 / (2 + x ** 5) - 1 / (x - 3), lambda a, b: [a, b], None),
    # no value, or refused by the language
    ("1/x", "0", "1", None, None, REFUSED),
    ("1/x^2", "-1", "1", None, None, DIVIDED_BY_ZERO),   # the middle of the range is a sample
    ("x^-1.01", "0", "1", None, None, REFUSED),
    ("(1e400000000*x)^64", "1", "2", None, None, POWER_REFUSED),   # beyond the range
    ("x", "1", "0", None, None, REVERSED),
    ("x", "2", "2", lambda x: mpf(0), lambda a, b: [a, b], lambda: mpf(0)),
    ("i*x", "0", "1", None, None, COMPLEX),
]

# A double-precision pi, cut to 62 decimals (below pi by 2.3e-63).
PI_62 = "3.14159265358979323846264338327950288419716939937510582097494459"
PI_62_BELOW = "3.14159265358979323846264338327950288419716939937510582097494458"
PI_62_NEXT = "3.14159265358979323846264338327950288419716939937510582097494460"
PI_40 = "3.1415926535897932384626433832795028841971"
PI_40_NEXT = "3.1415926535897932384626433832795028841972"

THIRD = lambda: mpf(1) / 3


def antiderivative_ln(u):
    return u * ln(u) - u


# Functions of the variable beside a zero or after a cancellation:
# expression, lower, upper, closed form, a second closed form (both of a, b).
FUNCTION_ROWS = [
    # sin beside its zero at pi: the argument's last digits decide every digit
    # (on one side the integral is the integral of |f|, on both far below it)
    ("sin(x)", PI_62_BELOW, PI_62, lambda a, b: cos(a) - cos(b), lambda a, b: 2 * sin((a + b) / 2) * sin((b - a) / 2)),
    ("sin(x)", PI_62, PI_62_NEXT, lambda a, b: cos(a) - cos(b), lambda a, b: 2 * sin((a + b) / 2) * sin((b - a) / 2)),
    ("sin(x)", PI_40, PI_40_NEXT, lambda a, b: cos(a) - cos(b), lambda a, b: 2 * sin((a + b) / 2) * sin((b - a) / 2)),
    # a large angle
    ("sin(1e20*x)", "1", "1.0000000000000000001", lambda a, b: (cos(10 ** 20 * a) - cos(10 ** 20 * b)) / 10 ** 20,
     lambda a, b: 2 * sin(10 ** 20 * (a + b) / 2) * sin(10 ** 20 * (b - a) / 2) / 10 ** 20),
    # cancellations after the function
    ("sin(x)-x", "0", "1e-3", lambda a, b: cos(a) - cos(b) - (b * b - a * a) / 2,
     lambda a, b: mpmath.nsum(lambda k: (-1) ** k * (a ** (2 * k) - b ** (2 * k)) / mpmath.factorial(2 * k),
                              [2, mpmath.inf])),
    # (short bounds: the middle node has one digit, where a function works at 40 places)
    ("sin(x)-x", "0", "1e-10", lambda a, b: cos(a) - cos(b) - (b * b - a * a) / 2,
     lambda a, b: mpmath.nsum(lambda k: (-1) ** k * (a ** (2 * k) - b ** (2 * k)) / mpmath.factorial(2 * k),
                              [2, mpmath.inf])),
    ("sin(x)-x", "0", "5e-10", lambda a, b: cos(a) - cos(b) - (b * b - a * a) / 2,
     lambda a, b: mpmath.nsum(lambda k: (-1) ** k * (a ** (2 * k) - b ** (2 * k)) / mpmath.factorial(2 * k),
                              [2, mpmath.inf])),
    ("e^x-1-x", "0", "1e-8", lambda a, b: E(b) - E(a) - (b - a) - (b * b - a * a) / 2,
     lambda a, b: mpmath.nsum(lambda k: (b ** k - a ** k) / mpmath.factorial(k), [3, mpmath.inf])),
    ("cos(x)-1", "-1e-10", "1e-10", lambda a, b: sin(b) - sin(a) - (b - a),
     lambda a, b: mpmath.nsum(lambda k: (-1) ** k * (b ** (2 * k + 1) - a ** (2 * k + 1)) / mpmath.factorial(2 * k + 1),
                              [1, mpmath.inf])),
    ("e^x-1", "0", "1e-30", lambda a, b: E(b) - E(a) - (b - a), lambda a, b: (b * b - a * a) / 2 + (b ** 3 - a ** 3) / 6 +
     mpmath.nsum(lambda k: (b ** k - a ** k) / mpmath.factorial(k), [4, mpmath.inf])),
    ("e^x-e^(-x)", "-1e-20", "2e-20", lambda a, b: 2 * (mpmath.cosh(b) - mpmath.cosh(a)),
     lambda a, b: 4 * mpmath.sinh((a + b) / 2) * mpmath.sinh((b - a) / 2)),
    ("ln(x)", "1", "1.000000000000000000000000000000000000000000001",
     lambda a, b: b * ln(b) - b - (a * ln(a) - a), lambda a, b: b * mpmath.log1p(b - 1) - (b - 1)),
    # cancellations of more digits than the samples' (at a Value's 101
    # digits they keep few or none: the samples carry the digits needed)
    ("sin(x)-x", "0", "1e-20", lambda a, b: cos(a) - cos(b) - (b * b - a * a) / 2,
     lambda a, b: mpmath.nsum(lambda k: (-1) ** k * (a ** (2 * k) - b ** (2 * k)) / mpmath.factorial(2 * k),
                              [2, mpmath.inf])),
    ("sin(x)-x", "0", "1e-40", lambda a, b: cos(a) - cos(b) - (b * b - a * a) / 2,
     lambda a, b: (a ** 4 - b ** 4) / 24 + (b ** 6 - a ** 6) / 720 +
     mpmath.nsum(lambda k: (-1) ** k * (a ** (2 * k) - b ** (2 * k)) / mpmath.factorial(2 * k), [4, mpmath.inf])),
    ("x-sin(x)", "1e-20", "2e-20", lambda a, b: cos(b) - cos(a) + (b * b - a * a) / 2,
     lambda a, b: -mpmath.nsum(lambda k: (-1) ** k * (a ** (2 * k) - b ** (2 * k)) / mpmath.factorial(2 * k),
                               [2, mpmath.inf])),
    ("cos(x)-1", "0", "1e-30", lambda a, b: sin(b) - sin(a) - (b - a),
     lambda a, b: mpmath.nsum(lambda k: (-1) ** k * (b ** (2 * k + 1) - a ** (2 * k + 1)) / mpmath.factorial(2 * k + 1),
                              [1, mpmath.inf])),
    ("1-cos(x)", "0", "1e-60", lambda a, b: (b - a) - (sin(b) - sin(a)),
     lambda a, b: (b ** 3 - a ** 3) / 6 - (b ** 5 - a ** 5) / 120),
    ("e^x-1-x", "0", "1e-15", lambda a, b: E(b) - E(a) - (b - a) - (b * b - a * a) / 2,
     lambda a, b: mpmath.nsum(lambda k: (b ** k - a ** k) / mpmath.factorial(k), [3, mpmath.inf])),
    ("e^x-1-x-x^2/2", "0", "1e-10", lambda a, b: E(b) - E(a) - (b - a) - (b * b - a * a) / 2 - (b ** 3 - a ** 3) / 6,
     lambda a, b: mpmath.nsum(lambda k: (b ** k - a ** k) / mpmath.factorial(k), [4, mpmath.inf])),
    ("ln(1+x)-x", "0", "1e-25", lambda a, b: (1 + b) * ln(1 + b) - (1 + a) * ln(1 + a) - (b - a) - (b * b - a * a) / 2,
     lambda a, b: mpmath.nsum(lambda k: (-1) ** (k + 1) * (b ** (k + 1) - a ** (k + 1)) / (k * (k + 1)),
                              [2, mpmath.inf])),
    ("sinh(x)-x", "0", "1e-30", lambda a, b: mpmath.cosh(b) - mpmath.cosh(a) - (b * b - a * a) / 2,
     lambda a, b: mpmath.nsum(lambda k: (b ** (2 * k) - a ** (2 * k)) / mpmath.factorial(2 * k), [2, mpmath.inf])),
    ("cosh(x)-1", "0", "1e-30", lambda a, b: mpmath.sinh(b) - mpmath.sinh(a) - (b - a),
     lambda a, b: mpmath.nsum(lambda k: (b ** (2 * k + 1) - a ** (2 * k + 1)) / mpmath.factorial(2 * k + 1),
                              [1, mpmath.inf])),
    ("atan(x)-x", "0", "1e-20", lambda a, b: b * mpmath.atan(b) - a * mpmath.atan(a) - (ln(1 + b * b) - ln(1 + a * a)) / 2
     - (b * b - a * a) / 2,
     lambda a, b: mpmath.nsum(lambda k: (-1) ** k * (b ** (2 * k + 2) - a ** (2 * k + 2)) / ((2 * k + 1) * (2 * k + 2)),
                              [1, mpmath.inf])),
    ("tan(x)-x", "0", "1e-20", lambda a, b: ln(cos(a)) - ln(cos(b)) - (b * b - a * a) / 2,
     lambda a, b: mpmath.quad(lambda x: mpmath.tan(x) - x, [a, b])),
    ("tanh(x)-x", "0", "1e-20", lambda a, b: ln(mpmath.cosh(b)) - ln(mpmath.cosh(a)) - (b * b - a * a) / 2,
     lambda a, b: mpmath.quad(lambda x: mpmath.tanh(x) - x, [a, b])),
    ("asinh(x)-x", "0", "1e-20", lambda a, b: b * mpmath.asinh(b) - mpmath.sqrt(1 + b * b) - a * mpmath.asinh(a)
     + mpmath.sqrt(1 + a * a) - (b * b - a * a) / 2,
     lambda a, b: mpmath.quad(lambda x: mpmath.asinh(x) - x, [a, b])),
    ("x^0.5-1-(x-1)/2", "1", "1.00000000001", lambda a, b: 2 * (b ** 1.5 - a ** 1.5) / 3 - (b - a) - ((b - 1) ** 2 - (a - 1) ** 2) / 4,
     lambda a, b: mpmath.quad(lambda x: mpmath.sqrt(x) - 1 - (x - 1) / 2, [a, b])),
    # cancellations before the function: the argument keeps few digits
    # (its lost digits the same at every sample where a third is added)
    ("sin((x+1e40)-1e40)", "0", "10", lambda a, b: cos(a) - cos(b), lambda a, b: 2 * sin((a + b) / 2) * sin((b - a) / 2)),
    ("e^(x+(1e40+1/3)-1e40)", "0", "1", lambda a, b: E(b + THIRD()) - E(a + THIRD()),
     lambda a, b: E(THIRD()) * (mpmath.expm1(b) - mpmath.expm1(a))),
    ("sin(x+(1e40+1/3)-1e40)", "0", "2", lambda a, b: cos(a + THIRD()) - cos(b + THIRD()),
     lambda a, b: 2 * sin((a + b) / 2 + THIRD()) * sin((b - a) / 2)),
    ("ln(x+(1e40+1/3)-1e40)", "1", "2", lambda a, b: antiderivative_ln(b + THIRD()) - antiderivative_ln(a + THIRD()),
     lambda a, b: mpmath.quad(lambda x: ln(x + THIRD()), [a, b])),
    # a special function's Value cancelled to nothing or to noise (its
    # kernel then runs at the samples' digits)
    ("besj0(x)-1", "0", "1e-30", lambda a, b: b * mpmath.hyp1f2(0.5, 1, 1.5, -b * b / 4) - b - (a * mpmath.hyp1f2(0.5, 1, 1.5, -a * a / 4) - a),
     lambda a, b: mpmath.nsum(lambda k: (-1) ** k * (b ** (2 * k + 1) - a ** (2 * k + 1)) / (mpmath.factorial(k) ** 2 * 4 ** k * (2 * k + 1)),
                              [1, mpmath.inf])),
    ("gamma(1+x)-1", "0", "1e-30", lambda a, b: mpmath.quad(lambda x: mpmath.gamma(1 + x) - 1, [a, b]),
     lambda a, b: sum(c * (b ** (k + 1) - a ** (k + 1)) / (k + 1) for k, c in enumerate(mpmath.taylor(lambda x: mpmath.gamma(1 + x), 0, 12)) if k)),
    ("psi(x)-ln(x)", "1e20", "100000000000000000001", lambda a, b: mpmath.loggamma(b) - mpmath.loggamma(a) - (b * ln(b) - b - (a * ln(a) - a)),
     lambda a, b: mpmath.quad(lambda x: mpmath.digamma(x) - ln(x), [a, b])),
    # the program's value and the function's together
    ("sin(x)*e^(-x/10)", "0", "50", lambda a, b: (E(-a / 10) * (sin(a) / 10 + cos(a)) - E(-b / 10) * (sin(b) / 10 + cos(b)))
     / (1 + mpf(1) / 100), lambda a, b: mpmath.quad(lambda x: sin(x) * E(-x / 10), even(a, b, 50))),
]


def bound(text):
    if text == "inf":
        return mpmath.inf
    if text == "pi/2":
        return pi() / 2
    if text == "e":
        return +mp.e
    return mpf(text)


def fmt(x):
    if x == 0:
        return "0"
    return mpmath.nstr(x, 40, strip_zeros=False, min_fixed=-1, max_fixed=-1)


def main():
    path = os.path.join(HERE, "num_integral_variants.txt")
    lines = []
    failures = []
    for row in ROWS:
        expr, lo, hi, f, cuts, closed = row
        if isinstance(closed, str):
            lines.append("%s|%s|%s|%s" % (expr, lo, hi, closed))
            continue
        mp.dps = 60
        if f is None:
            lines.append("%s|%s|%s|%s" % (expr, lo, hi, fmt(closed())))
            continue
        a, b = bound(lo), bound(hi)
        value = mpmath.quad(f, [mpf(p) for p in cuts(a, b)])
        if closed is not None:
            second = closed()
        else:
            mp.dps = 70
            points = cuts(a, b)
            finer = sorted(set(points) | {(p + q) / 2 for p, q in zip(points, points[1:])})
            second = mpmath.quad(f, [mpf(p) for p in finer])
            mp.dps = 60
        scale = max(abs(second), mpf(1))
        if abs(value - second) > mpf(10) ** -45 * scale:
            failures.append((expr, lo, hi, mpmath.nstr(value, 50), mpmath.nstr(second, 50)))
        lines.append("%s|%s|%s|%s" % (expr, lo, hi, fmt(second)))
    for expr, lo, hi, closed, second in FUNCTION_ROWS:
        mp.dps = 250
        a, b = mpf(lo), mpf(hi)
        value, other = closed(a, b), second(a, b)
        if abs(value - other) > mpf(10) ** -45 * abs(value):
            failures.append((expr, lo, hi, mpmath.nstr(value, 50), mpmath.nstr(other, 50)))
        mp.dps = 60
        lines.append("%s|%s|%s|%s" % (expr, lo, hi, fmt(value)))
    for failure in failures:
        print("the two methods disagree:", failure)
    assert not failures
    with open(path, "w") as out:
        out.write("# Generated by tests/data/gen_integral_variants.py with mpmath %s; do not edit.\n"
                  % mpmath.__version__)
        out.write("# expression|lower|upper|integral (40 digits) or ERROR:text\n")
        out.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
