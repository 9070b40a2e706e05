#!/usr/bin/env python3
"""Writes specfun_bessel_imaginary_axis.txt: Bessel functions of a real
order where one part of the value is exponentially small beside the other
at a large modulus. J and Y at z = eps + iy beside the imaginary axis: Y's
part (2/pi) e^(-i nu pi/2) K_nu(y), about e^-y, lies far below i J(z),
about e^y (Y of an integer order printed it at half its size for eps > 0
and 1.5 times for eps < 0: the recessive part of Hankel's expansion of I
taken whole on its Stokes line); I and K at x + i eps beside the real axis.
Each part met against its own size (parts=each). Points the console
calculator's probe (probe_bessel_imaginary_axis.py) found wrong, and
variants of them (orders, moduli 40 to 200, eps 1e-8 to 1e-300, both signs).

Usage: /usr/bin/python3 gen_specfun_bessel_imaginary_axis.py > specfun_bessel_imaginary_axis.txt
References as in the probe: mpmath at 700 digits confirmed at 900, and by
PARI/GP at \\p 1000 (a second method), each part to 40 digits against
itself.
"""
from mpmath import mp, mpc
import mpmath

import reference_rows as rr
from probe_bessel_imaginary_axis import expression, reference

DIGITS = 30

# (function, order or None, real part, imaginary part), as typed.
CASES = [
    ("besy", "0", "1e-100", "60"),
    ("besy", "0", "-1e-100", "60"),
    ("besy", "2", "1e-35", "45.5"),
    ("besy", "2", "-1e-35", "45.5"),
    ("besy", "3", "1e-100", "60"),
    ("besy", "7", "1e-300", "130.25"),
    ("besy", "1", "-1e-300", "-200"),
    ("besy", "0.3", "1e-100", "60"),
    ("besy", "0", "1e-20", "40"),
    ("besy", "3", "1e-8", "60"),
    ("besy0", None, "1e-80", "-50"),
    ("besy1", None, "1e-80", "-50"),
    ("besy0", None, "-1e-80", "50"),
    ("besj", "0", "1e-100", "60"),
    ("besj", "7", "-1e-300", "130.25"),
    ("besj1", None, "1e-80", "-50"),
    ("besi", "0", "60", "1e-100"),
    ("besi", "3", "130.25", "-1e-300"),
    ("besk", "2", "45.5", "1e-35"),
    ("besk", "0.3", "60", "-1e-12"),
]


def number(x):
    return mpmath.nstr(x, DIGITS, min_fixed=1, max_fixed=0) if x != 0 else "0"


def main():
    rr.header(__doc__, "gen_specfun_bessel_imaginary_axis.py")
    rr.section("bessel-exponentially-small-parts", ap=21, dbl=13, each_part=True)
    for name, nu, re, im in CASES:
        value, note = reference((name, nu, re, im))
        assert value is not None, (expression((name, nu, re, im)), note)
        args = ([rr.arg(nu)] if nu is not None else []) + ["c:%s,%s" % (re, im)]
        value = mpc(value)
        expected = "r:%s" % number(value.real) if value.imag == 0 else \
            "c:%s,%s" % (number(value.real), number(value.imag))
        rr.row(name, args, expected)


if __name__ == "__main__":
    main()
