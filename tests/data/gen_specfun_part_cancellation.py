#!/usr/bin/env python3
"""Writes specfun_part_cancellation.txt: complex arguments where one part
of the value nearly vanishes beside the other (the argument a few digits
off a line where that part is zero), so the kernel's sums cancel in that
part alone and each part is met against its own size (parts=each): Ei
with a negative real part, whose real part falls to 1e-21 of pi beside
its imaginary one; erfc and erf at |z| 4-6; Airy beside its zeros and the
Stokes lines; I and K beside the axes, on Hankel's sums.

Usage: /usr/bin/python3 gen_specfun_part_cancellation.py > specfun_part_cancellation.txt
References: mpmath at 150 digits, confirmed to 60 digits of each part at 200.
"""
import sys

from mpmath import mp, mpc, mpf
import mpmath

import reference_rows as rr

FUNCTIONS = {
    "ei": mpmath.ei,
    "erfc": mpmath.erfc,
    "erf": mpmath.erf,
    "ai": mpmath.airyai,
    "bi": mpmath.airybi,
    "aip": lambda z: mpmath.airyai(z, 1),
    "besi": mpmath.besseli,
    "besk": mpmath.besselk,
}

# (function, order or None, real part, imaginary part), as typed: each
# point a zero of one part of the value, to the digits written.
CASES = [
    # Ei's real part beside the cut's i pi: the fraction's cancellation
    ("ei", None, "-3.0", "1.24592543464825"),
    ("ei", None, "-6.0", "1.371602309275385"),
    ("ei", None, "-10.0", "1.438999280438116"),
    ("ei", None, "-10.0", "4.333042139868813"),
    ("erfc", None, "4.0", "0.953963661291"),
    ("erfc", None, "4.5", "3.2483199528"),
    ("erfc", None, "5.5", "0.702790011873"),
    ("erf", None, "1.0", "3.302657494078649"),
    ("ai", None, "-2.618977952920306", "5.407122707945211"),
    ("bi", None, "-1.127152461620007", "6.597483666085872"),
    ("aip", None, "-13.52900454351924", "3.666957127038681"),
    ("besi", "1", "1e-6", "30"),
    ("besk", "0", "30", "1e-6"),
    ("besi", "2.5", "30", "1e-6"),
]


def value(name, order, z):
    f = FUNCTIONS[name]
    return f(mpf(order), z) if order is not None else f(z)


def confirmed(name, order, re, im):
    mp.dps = 150
    z = mpc(mpf(re), mpf(im))
    v = value(name, order, z)
    mp.dps = 200
    w = value(name, order, z)
    for a, b in ((v.real, w.real), (v.imag, w.imag)):
        if abs(a - b) > abs(b) * mpf(10) ** -60:
            sys.exit("unconfirmed: %s %s %s" % (name, re, im))
    mp.dps = 150
    return v


rr.header(__doc__, "gen_specfun_part_cancellation.py")
rr.section("part-cancellation", ap=30, dbl="-", each_part=True)
for name, order, re, im in CASES:
    args = ([rr.arg(order)] if order is not None else []) + ["c:%s,%s" % (re, im)]
    rr.row(name, args, rr.value(confirmed(name, order, re, im), small=True))
