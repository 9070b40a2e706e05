#!/usr/bin/env python3
"""Writes specfun_bessel_order.txt: Bessel functions of a complex order in
the double build, each part met against its own size (parts=each): orders
just off the real axis (imaginary parts down to 1e-300, integer,
half-integer and generic real parts), orders far off it with growing
series or large orders, at real and complex arguments and beside a zero.
Cases the probe (probe_bessel_order.py) found wrong or refused in the
double build, a few per cause; and K and Y of an integer order with an
imaginary part of 1e-300, and I beside an integer order at x < 0, in the
decimal build.

Usage: /usr/bin/python3 gen_specfun_bessel_order.py > specfun_bessel_order.txt
References: mpmath at 750 digits, at the arguments rounded to doubles (as
the double build reads them; the decimal build's as typed), confirmed at 900 digits (each part to 40
digits); where the order's imaginary part is below 1e-20, also against the
Taylor series in the order, f(nu) + i eps df/dnu - eps^2 d2f/dnu2 / 2 (the
derivatives by mpmath's numerical differentiation at 100 digits, 400 on
the negative axis).
"""
import sys

import mpmath as mp
from mpmath import mpf, mpc

import reference_rows as rr
from probe_bessel_order import value

DPS = 750
CHECK_DIGITS = 150
DIGITS = 30

# (function, order's real part, order's imaginary part, argument's real
# part, argument's imaginary part), as typed.
CASES = [
    # an order just off the axis: the first-order term keeps every digit
    ("besk", "2.5", "1e-30", "3", "0"),
    ("besi", "3", "1e-5", "2", "0"),
    ("besj", "-3", "1e-20", "0.5", "0"),
    ("besk", "2", "1e-30", "1e-3", "0"),
    # integer orders, where the reflection formulas cancel
    ("besy", "2", "0.001", "3", "0"),
    ("besk", "2", "1e-300", "3", "0"),
    ("besy", "2", "1e-300", "3", "0"),
    ("besk", "60", "1e-300", "0.5", "-3"),
    ("besy", "30", "1e-300", "0.5", "-3"),
    # series whose terms grow far above the value
    ("besj", "2", "1e-30", "30", "0"),
    ("besj", "45.2", "10", "30", "0"),
    ("besj", "60", "1e-3", "30", "10"),
    ("besi", "60", "1e-3", "30", "0"),
    ("besk", "30.3", "10", "0.5", "-3"),
    ("besy", "-7.7", "1", "30", "0"),
    ("besy", "60", "1e-9", "100", "0"),
    # far out beside the imaginary axis, where the integrals decay slowly
    ("besk", "2", "0.5", "0.01", "100"),
    ("besy", "3", "1e-9", "0.5", "60"),
    ("besj", "2.5", "0.5", "1", "50"),
    # beside a zero of J_2
    ("besj", "2", "1e-30", "5.1356223018406826", "0"),
    # the negative real axis: the turn e^(i nu pi) exact at an integer real part
    ("besi", "-2", "1e-300", "-3", "0"),
    ("besj", "2", "1e-300", "-30", "0"),
    # the spherical functions
    ("besjs", "45.2", "10", "30", "0"),
    ("besys", "0.3", "1e-300", "-4", "0.5"),
]


# The same in the decimal build, at the arguments as typed: K and Y of an
# integer order with an imaginary part far below the working digits (the
# reflection formulas cancel it twice over), J and I at x < 0.
DECIMAL_CASES = [
    ("besy", "0", "1e-300", "2", "1"),
    ("besy", "30", "1e-300", "3", "0"),
    ("besk", "30", "1e-300", "2", "1"),
    ("besk", "60", "1e-300", "-4", "0.5"),
    ("besk", "30", "1e-300", "30", "10"),
    ("besy", "60", "1e-300", "30", "10"),
    # J and I on the negative real axis: pi's rounding in the power's phase
    ("besi", "-2", "1e-300", "-3", "0"),
    ("besi", "3", "1e-300", "-3", "0"),
]


def as_double(text):
    return mpf(float(text))


def taylor(name, nu, eps, z):
    """The Taylor series in the order about its real part, to eps^2 (on the
    negative axis at 400 digits: mpmath leaves a part of 1e-(digits + 10)
    there at an integer order)."""
    with mp.workdps(400 if z.real < 0 else 100):
        f = lambda n: value(name, n, z)
        d1 = mp.diff(f, nu)
        d2 = mp.diff(f, nu, 2)
        return f(nu) + mpc(0, eps) * d1 - eps * eps * d2 / 2


def reference(case, dbl=True):
    name, nr, ni, zr, zi = case
    conv = as_double if dbl else mpf
    with mp.workdps(DPS):
        nu = mpc(conv(nr), conv(ni))
        z = mpc(conv(zr), conv(zi))
        v = value(name, nu, z)
    with mp.workdps(DPS + CHECK_DIGITS):
        w = value(name, nu, z)
    for u, r in ((v.real, w.real), (v.imag, w.imag)):
        if abs(u - r) > abs(r) * mpf(10) ** -40:
            sys.exit("mpmath unsettled at %s" % (case,))
    if abs(nu.imag) < mpf("1e-20"):
        t = taylor(name, nu.real, nu.imag, z)
        for u, r in ((v.real, t.real), (v.imag, t.imag)):
            if abs(u - r) > abs(r) * mpf(10) ** -30:
                sys.exit("the Taylor series disagrees at %s" % (case,))
    return v


def token(re_, im):
    return "c:%s,%s" % (re_, im) if im != "0" else "r:" + re_


def main():
    rr.header(__doc__, "gen_specfun_bessel_order.py")
    for title, ap, dbl, cases in (("bessel-order-double", "-", 15, CASES),
                                  ("bessel-order-decimal", 21, "-", DECIMAL_CASES)):
        rr.section(title, ap=ap, dbl=dbl, each_part=True)
        for case in cases:
            name, nr, ni, zr, zi = case
            v = reference(case, dbl != "-")
            expected = "c:%s,%s" % (mp.nstr(v.real, DIGITS), mp.nstr(v.imag, DIGITS))
            rr.row(name, [token(nr, ni), token(zr, zi)], expected)


if __name__ == "__main__":
    main()
