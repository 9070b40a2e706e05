#!/usr/bin/env python3
"""Oscillation times a decaying factor over long and infinite ranges:
num_integral_oscillating.txt.

Each value is a closed form (e^(c x) times a sine by its complex
antiderivative, sin(x)/x and cos(x)/x^2 by the sine and cosine integrals)
evaluated at two precisions or, where none is written, mpmath.quadosc at
two precisions (a finite range as the difference of the two tails); each
is checked against PARI/GP's sumalt over the half periods, each half
period by its intnum. Rows: expression|lower|upper|integral (40 digits).

Run: python3 tests/data/gen_integral_oscillating.py
"""
import os

import mpmath
from mpmath import mp, mpf

from gp_values import gp_number, gp_values

HERE = os.path.dirname(os.path.abspath(__file__))
INF = mpmath.inf


def exp_trig(c, omega, phi, a, b, cosine=False, scale=1):
    """The integral of scale e^(c x) sin(omega x + phi) (cos) over [a, b]."""
    z = mpf(c) + 1j * mpf(omega)

    def E(x):
        return 0 if abs(x) == INF else mpmath.exp(z * x)

    v = mpmath.exp(1j * mpf(phi)) * (E(b) - E(a)) / z
    return scale * (v.real if cosine else v.imag)


def si_between(a, b):
    return (mp.pi / 2 if b == INF else mpmath.si(b)) - (-mp.pi / 2 if a == -INF else mpmath.si(a))


def cos_over_square(omega, a, b):
    """The integral of cos(omega x)/x^2 over [a, b], 0 < a < b."""
    return mpmath.cos(omega * a) / a - mpmath.cos(omega * b) / b - omega * (mpmath.si(omega * b) - mpmath.si(omega * a))


# expression|lower|upper|closed form (None: quadosc)|mpmath integrand|frequency|GP integrand
ROWS = [
    ("sin(10*x)*e^(-x/100)", "0", "1e4", lambda a, b: exp_trig(mpf(-1) / 100, 10, 0, a, b),
     lambda x: mpmath.sin(10 * x) * mpmath.exp(-x / 100), 10, "sin(10*x)*exp(-x/100)"),
    ("cos(10*x)*e^(-x/100)", "0", "1e4", lambda a, b: exp_trig(mpf(-1) / 100, 10, 0, a, b, True),
     lambda x: mpmath.cos(10 * x) * mpmath.exp(-x / 100), 10, "cos(10*x)*exp(-x/100)"),
    ("sin(2*x+1)*e^(-x/1000)", "-100", "2e4", lambda a, b: exp_trig(mpf(-1) / 1000, 2, 1, a, b),
     lambda x: mpmath.sin(2 * x + 1) * mpmath.exp(-x / 1000), 2, "sin(2*x+1)*exp(-x/1000)"),
    ("3*e^(-x/100)*cos(0.5*x-2)", "10", "1e5", lambda a, b: exp_trig(mpf(-1) / 100, mpf(1) / 2, -2, a, b, True, 3),
     lambda x: 3 * mpmath.exp(-x / 100) * mpmath.cos(x / 2 - 2), mpf(1) / 2, "3*exp(-x/100)*cos(x/2-2)"),
    # decaying towards the lower end
    ("sin(10*x)*e^(x/100)", "-1e4", "0", lambda a, b: exp_trig(mpf(1) / 100, 10, 0, a, b),
     lambda x: mpmath.sin(10 * x) * mpmath.exp(x / 100), 10, "sin(10*x)*exp(x/100)"),
    ("-cos(7*x)*e^(x/30)", "-inf", "1", lambda a, b: exp_trig(mpf(1) / 30, 7, 0, a, b, True, -1),
     lambda x: -mpmath.cos(7 * x) * mpmath.exp(x / 30), 7, "-cos(7*x)*exp(x/30)"),
    ("e^(-x)*sin(50*x)", "0", "inf", lambda a, b: mpf(50) / 2501,
     lambda x: mpmath.exp(-x) * mpmath.sin(50 * x), 50, "exp(-x)*sin(50*x)"),
    ("e^(-x/1000)*cos(x)", "0", "inf", lambda a, b: exp_trig(mpf(-1) / 1000, 1, 0, a, b, True),
     lambda x: mpmath.exp(-x / 1000) * mpmath.cos(x), 1, "exp(-x/1000)*cos(x)"),
    ("sin(x)/x", "1e-30", "inf", si_between, lambda x: mpmath.sin(x) / x, 1, "sin(x)/x"),
    ("sin(x)/x", "-inf", "inf", si_between, lambda x: mpmath.sin(x) / x, 1, "if(x,sin(x)/x,1)"),
    ("sin(x)/x", "1", "1e6", si_between, lambda x: mpmath.sin(x) / x, 1, "sin(x)/x"),
    ("sin(x)/x", "-1e6", "1000001", lambda a, b: mpmath.si(-a) + mpmath.si(b), None, 1, None),
    ("cos(5*x)/x^2", "1", "1e5", lambda a, b: cos_over_square(5, a, b),
     lambda x: mpmath.cos(5 * x) / x ** 2, 5, "cos(5*x)/x^2"),
    ("cos(5*x)/x^2", "-1e5", "-1", lambda a, b: cos_over_square(5, -b, -a),
     lambda x: mpmath.cos(5 * x) / x ** 2, 5, "cos(5*x)/x^2"),
    ("sin(3*x)*e^(-x/20)/(x+2)^2", "0", "inf", None,
     lambda x: mpmath.sin(3 * x) * mpmath.exp(-x / 20) / (x + 2) ** 2, 3, "sin(3*x)*exp(-x/20)/(x+2)^2"),
    ("x^-1.5*sin(x)", "1", "inf", None, lambda x: mpmath.sin(x) / x ** mpf(1.5), 1, "sin(x)/x^(3/2)"),
    ("cos(x)/(x+1)", "0", "inf",
     lambda a, b: -mpmath.cos(1) * mpmath.ci(1) + mpmath.sin(1) * (mp.pi / 2 - mpmath.si(1)),
     lambda x: mpmath.cos(x) / (x + 1), 1, "cos(x)/(x+1)"),
    ("sin(10*x)*e^(-x/100)/(x+1)", "0", "1e4", None,
     lambda x: mpmath.sin(10 * x) * mpmath.exp(-x / 100) / (x + 1), 10, "sin(10*x)*exp(-x/100)/(x+1)"),
    # Gamma(1/2) Im (p - i)^(-1/2), the Laplace transform of sin(x)/x^0.5
    ("e^(-x/10)*sin(x)/x^0.5", "0", "inf", lambda a, b: mpmath.sqrt(mp.pi) * ((mpf(1) / 10 - 1j) ** mpf(-0.5)).imag,
     lambda x: mpmath.exp(-x / 10) * mpmath.sin(x) / mpmath.sqrt(x), 1, "if(x,exp(-x/10)*sin(x)/sqrt(x),0)"),
]


def bound(text):
    return -INF if text == "-inf" else INF if text == "inf" else mpf(text)


def by_quadosc(f, frequency, a, b):
    """quadosc over the tails: [a, inf) less [b, inf), or (-inf, b] by reflection."""
    def tail(lo, g):
        # (quadosc counts its periods from 0: shifted there)
        return mpmath.quadosc(lambda t: g(lo + t), [0, INF], omega=frequency)

    if a == -INF:
        return tail(-b, lambda y: f(-y)) + (by_quadosc(f, frequency, 0, INF) if b == INF else 0) \
            if b != INF else tail(0, lambda y: f(-y)) + tail(0, f)
    value = tail(a, f)
    return value if b == INF else value - tail(b, f)


def gp_sumalt(gp, frequency, a, b):
    """GP: the half periods from the first zero at or past a as an alternating
    sum, each by intnum; a finite range as the difference of two such sums."""
    h = "(Pi/(%s))" % gp_number(str(frequency))

    def tail(lo, g):
        # the zeros of the whole integrand are not needed: any start k h works for sumalt
        start = "ceil(%s/%s)" % (lo, h)
        return "(intnum(x=%s,%s*%s,%s)+sumalt(k=%s,intnum(x=k*%s,(k+1)*%s,%s)))" % (
            lo, start, h, g, start, h, h, g)

    if a == "-inf":
        neg = gp.replace("x", "(-x)").replace("e(-x)p", "exp")
        left = tail(gp_number(str(-mpf(b))) if b != "inf" else "0", neg)
        return left + ("+" + tail("0", gp) if b == "inf" else "")
    if b != "inf" and mpf(b) <= 0:   # decaying towards a: over -x from -b
        neg = gp.replace("x", "(-x)").replace("e(-x)p", "exp")
        return tail(gp_number(str(-mpf(b))), neg) + "-" + tail(gp_number(str(-mpf(a))), neg)
    value = tail(gp_number(a), gp)
    return value if b == "inf" else value + "-" + tail(gp_number(b), gp)


def fmt(x):
    return mpmath.nstr(mpf(x), 40, strip_zeros=False, min_fixed=-1, max_fixed=-1)


def main():
    mp.dps = 60
    print("GP", flush=True)
    second_gp = gp_values([gp_sumalt(row[6], row[5], row[1], row[2]) if row[6] else
                           "%s+%s" % (gp_sumalt("if(x,sin(x)/x,1)", 1, "-1e6", "0"),
                                      gp_sumalt("if(x,sin(x)/x,1)", 1, "0", "1000001"))
                           for row in ROWS], 60)
    assert len(second_gp) == len(ROWS), "a GP expression printed no value"
    print("GP done", flush=True)
    path = os.path.join(HERE, "num_integral_oscillating.txt")
    with open(path, "w") as out:
        out.write("# Generated by tests/data/gen_integral_oscillating.py with mpmath %s and PARI/GP; do not edit.\n"
                  % mpmath.__version__)
        out.write("# expression|lower|upper|integral (40 digits)\n")
        for row, gp in zip(ROWS, second_gp):
            expr, a, b, closed, f, frequency, _ = row
            lo, hi = bound(a), bound(b)
            checks = []
            for dps in (50, 70):
                mp.dps = dps
                checks.append(closed(lo, hi) if closed is not None else by_quadosc(f, frequency, lo, hi))
            mp.dps = 60
            value = checks[1]
            assert abs(checks[0] - value) <= mpf(10) ** -45 * abs(value), (expr, checks[0], value)
            assert abs(gp - value) <= mpf(10) ** -40 * abs(value), (expr, gp, value)
            out.write("%s|%s|%s|%s\n" % (expr, a, b, fmt(value)))
            print(expr, a, b, flush=True)


if __name__ == "__main__":
    main()
