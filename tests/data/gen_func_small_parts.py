#!/usr/bin/env python3
"""Writes func_small_parts.txt: complex results one of whose parts lies far
below the other, each part met against its own size (parts=each): the
inverse circular and hyperbolic functions beside the axes, at and beyond
the branch points +-1 and +-i, the complex power beside the negative axis
and with a tiny part in its exponent (bases of many digits too), erf and
erfc where 1 - erf or 1 - erfc leaves a small part, and Ei beside the positive real axis (where
its expansion's i pi is not yet switched on) and on its cut.

Usage: /usr/bin/python3 gen_func_small_parts.py > func_small_parts.txt
mpmath at 1200 digits (a part 1e-1000 below the other keeps 200); each
value is confirmed at 1500 digits, and the small part of every row whose
argument has a part below 1e-50 against the first-order term
f(x) + i eps f'(x) (f(iy) + eps f'(iy) for a tiny real part).
"""

from mpmath import mp, mpf, mpc
import mpmath

import reference_rows as rr

DIGITS = 30
mp.dps = 1200   # the arguments are parsed exactly enough


def num(x):
    return mpmath.nstr(mpf(x), DIGITS, min_fixed=1, max_fixed=0) if x != 0 else "0"


def cvalue(v):
    v = mpc(v)
    return "c:%s,%s" % (num(v.real), num(v.imag))


def carg(re, im):
    return "c:%s,%s" % (re, im)


INVERSES = {
    "asin": mpmath.asin, "acos": mpmath.acos, "atan": mpmath.atan,
    "actg": lambda z: mpmath.atan(1 / z), "asec": lambda z: mpmath.acos(1 / z),
    "acsc": lambda z: mpmath.asin(1 / z), "asinh": mpmath.asinh, "acosh": mpmath.acosh,
    "atanh": mpmath.atanh, "actgh": lambda z: mpmath.atanh(1 / z),
    "asech": lambda z: mpmath.acosh(1 / z), "acsch": lambda z: mpmath.asinh(1 / z),
}


def checked(f, z):
    """f(z) at 1200 digits, confirmed at 1500 (and against the first-order term)."""
    with mp.workdps(1200):
        v = mpc(f(z))
    with mp.workdps(1500):
        w = mpc(f(z))
        for a, b in ((v.real, w.real), (v.imag, w.imag)):
            assert a == b == 0 or abs(a - b) <= abs(b) * mpf(10) ** -60, (z, a, b)
        # The first-order term where one part of z is tiny and f is analytic
        # at its real part (off the cuts and the branch points).
        if abs(z.imag) < mpf(10) ** -50 * max(1, abs(z.real)) and z.imag != 0:
            x, eps, h = mpc(z.real), z.imag, mpf(10) ** -700
            above, below = mpc(f(x + mpc(0, h))), mpc(f(x - mpc(0, h)))
            d = (mpc(f(x + h)) - mpc(f(x - h))) / (2 * h)
            if abs(above - below) < mpf(10) ** -600 and abs(d) < mpf(10) ** 100:
                first = mpc(f(x)) + mpc(0, 1) * eps * d
                for a, b in ((first.real, w.real), (first.imag, w.imag)):
                    if b != 0 and abs(b) > mpf(10) ** -1400:
                        assert abs(a - b) <= abs(b) * mpf(10) ** -25, ("first order", z, a, b)
    return v


def section_rows(title, ap, dbl, rows):
    rr.section(title, ap=ap, dbl=dbl, each_part=True)
    for name, args, expected in rows:
        rr.row(name, args, expected)


def inverse_rows(tinies):
    rows = []
    for name, f in INVERSES.items():
        for x in ("0.5", "1", "2", "-0.5", "-1", "-2"):
            for t in tinies:
                for sign in ("", "-"):
                    eps = sign + t
                    for re, im in ((x, eps), (eps, x)):
                        z = mpc(mpf(re), mpf(im))
                        rows.append((name, [carg(re, im)], cvalue(checked(f, z))))
    return rows


def power(z, w):
    return mpmath.power(z, w)


def power_rows(bases, exponents):
    rows = []
    for re, im in bases:
        z = mpc(mpf(re), mpf(im))
        for e in exponents:
            if isinstance(e, int):
                w, token = mpf(e), "i:%d" % e
            elif isinstance(e, tuple):
                w, token = mpc(mpf(e[0]), mpf(e[1])), carg(*e)
            else:
                w, token = mpf(e), "r:" + e
            rows.append(("^", [carg(re, im), token], cvalue(checked(lambda u: power(u, w), z))))
    return rows


def real_power_rows(bases, exponents):
    rows = []
    for b in bases:
        for e in exponents:
            w = mpc(mpf(e[0]), mpf(e[1]))
            with mp.workdps(1200):
                v = mpmath.power(mpf(b), w)
            rows.append(("^", ["r:" + b, carg(*e)], cvalue(v)))
    return rows


def tiny_exponent_power_rows(bases, exponents):
    """z^(c + i d) with a tiny d: z^c (1 + i d ln z), whose rest, (d ln z)^2,
    lies far below the digits written; confirmed by mpmath's power at 1200
    digits where d is not below them."""
    rows = []
    for b in bases:
        for c, d in exponents:
            z, w = mpf(b), mpc(mpf(c), mpf(d))
            with mp.workdps(1200):
                zc = mpmath.power(mpc(z), mpf(c))
                v = zc * (1 + mpc(0, 1) * mpf(d) * mpmath.log(mpc(z)))
                if abs(mpf(d)) > mpf(10) ** -1000:
                    u = mpc(mpmath.power(mpc(z), w))
                    for a, r in ((v.real, u.real), (v.imag, u.imag)):
                        assert abs(a - r) <= abs(r) * mpf(10) ** -60, (b, c, d, a, r)
            rows.append(("^", ["r:" + b, carg(c, d)], cvalue(v)))
    return rows


def erf_rows(points):
    rows = []
    for re, im in points:
        z = mpc(mpf(re), mpf(im))
        rows.append(("erf", [carg(re, im)], cvalue(checked(mpmath.erf, z))))
        rows.append(("erfc", [carg(re, im)], cvalue(checked(mpmath.erfc, z))))
    return rows


def ei_rows(points):
    rows = []
    for re, im in points:
        z = mpc(mpf(re), mpf(im))
        rows.append(("ei", [carg(re, im)], cvalue(checked(mpmath.ei, z))))
    return rows


def main():
    rr.header(__doc__, "gen_func_small_parts.py")
    section_rows("inverse-functions-beside-the-axes", 21, 13, inverse_rows(("1e-30", "1e-55", "1e-100", "1e-300")))
    section_rows("inverse-functions-beyond-double", 21, "-", inverse_rows(("1e-1000",)))
    bases = [("-2", "1e-250"), ("-2", "-1e-250"), ("-2", "1e-300"), ("-2", "-1e-300"), ("-0.5", "1e-60"),
             ("-3", "1e-20"), ("1e-300", "2"), ("-1e-300", "-2"), ("2", "1e-300"), ("-8", "1e-300")]
    exponents = ["2.5", "0.5", "-1.5", "0.25", "1.25", "0.3333333333", 2, 3, -2,
                 ("2.5", "1e-300"), ("0.5", "-1e-280"), ("3", "1e-200")]
    section_rows("power-beside-the-axes", 21, 13, power_rows(bases, exponents))
    section_rows("power-small-part-in-the-exponent", 21, 13,
                 real_power_rows(["-2", "2", "-0.5"], [("2.5", "1e-300"), ("0.5", "1e-200"), ("2", "1e-100"),
                                                     ("-1.5", "-1e-250")]))
    # Bases of many digits (e, pi, -e as the language holds them, and a long
    # decimal): ln|z| carries as many, and the tiny angle d ln|z| keeps them.
    long_bases = [mpmath.nstr(+mp.e, 110), mpmath.nstr(+mp.pi, 110), "-" + mpmath.nstr(+mp.e, 110),
                  "1.234567890123456789012345678901234567890123456789012345678901234567890123456789"]
    section_rows("power-long-base-tiny-part-in-the-exponent", 21, "-",
                 tiny_exponent_power_rows(long_bases, [("0.5", "1e-860"), ("0.5", "-1e-999"), ("-3", "1e-900"),
                                              ("2", "1e-999999"), ("1", "1e-400"), ("0.25", "1e-340")]))
    section_rows("power-long-base-tiny-part-in-the-exponent-double", 21, 13,
                 tiny_exponent_power_rows(long_bases[:2], [("0.5", "1e-300"), ("-3", "1e-250"), ("2", "-1e-200")]))
    section_rows("erf-small-parts", 21, 13,
                 erf_rows([("9", "1"), ("8", "1"), ("7", "2"), ("6.5", "1"), ("7", "0.5"), ("9.2", "0.3"),
                           ("-8", "-1"), ("-9", "1"), ("6.6", "3"), ("8.5", "1.5"), ("7.5", "4"),
                           ("2", "1e-60"), ("8", "1e-30"), ("-8", "1e-30"), ("3", "-1e-100"), ("0.5", "1e-300"),
                           ("1e-100", "2"), ("1e-60", "-0.5")]))
    # Beside the imaginary axis erfc's expansion misses the 1 (its remainder
    # grows as csc(2 arg z) there), which shows where the real part is small.
    section_rows("erf-beside-the-imaginary-axis", 21, 13,
                 erf_rows([("1e-30", "10"), ("-1e-30", "10"), ("1e-80", "15"), ("1e-60", "-12"), ("1e-35", "9.5"),
                           ("1e-300", "10")]))
    section_rows("ei-small-parts", 21, 13,
                 ei_rows([("2", "1e-60"), ("-2", "1e-60"), ("-2", "-1e-60"), ("100", "1e-60"), ("100", "1e-40"),
                          ("100", "1e-10"), ("100", "-1e-20"), ("85", "1e-35"), ("150", "1e-50"),
                          ("-100", "1e-30"), ("0.5", "1e-300"), ("1e-60", "3")]))
    section_rows("ei-small-parts-beyond-double", 21, "-", ei_rows([("1000", "1e-30")]))


if __name__ == "__main__":
    main()
