#!/usr/bin/env python3
"""Writes func_elem_parts.txt: complex results of the elementary and elliptic
families one of whose parts lies far below the other, each part met against
its own size (parts=each): the logarithms beside the unit circle (the real
part eps^2/2 of ln(+-1 + i eps)), the inverse functions of a reciprocal
argument (asec, acsc, asech, actgh) and atanh beside +-1, complex and real
(asin and acos past +-1 too), a negative integer
power of a small base whose own power leaves the double's range in a part,
powers of a base whose parts' ratio lies below the double's normal range,
powers whose angle is large or lies beside a multiple of pi/2,
erf and erfc at eps + iy with eps below the double's digits beside y, the
Jacobi functions of a u whose square lies below the digits, e^(i t) and
2^(i t) with t beside a multiple of pi/2, E(m) beside the
real axis and its cut m > 1, and the Jacobi quotients cd and dc at m = 1 and dn, nd at m = 0, which are
exactly 1.

Usage: /usr/bin/python3 gen_func_elem_parts.py > func_elem_parts.txt
mpmath at 1200 digits, confirmed at 1500; a part below 1e-600 from the
first-order term f(x) + i eps f'(x) (its next term eps^2 f''/2 for the real
part of ln(1 + i eps), where f(1) = 0 and f'(1) = 1 are real). The points
beside +-1 are 1 +- 2^-23, which the double holds exactly.
"""

from mpmath import mp, mpf, mpc
import mpmath

import reference_rows as rr
from gen_func_small_parts import carg, cvalue, num, section_rows

mp.dps = 1200

def at_digits(f, z, digits):
    with mp.workdps(digits):
        return mpc(f(z))


def checked(f, z):
    """f(z) at 1200 digits, confirmed at 1500."""
    v, w = at_digits(f, z, 1200), at_digits(f, z, 1500)
    assert all(a == b == 0 or abs(a - b) <= abs(b) * mpf(10) ** -60 for a, b in ((v.real, w.real), (v.imag, w.imag))), z
    return w


# 1 + 2^-23 and 1 - 2^-23, exact in both builds
ABOVE_ONE = "1.00000011920928955078125"
BELOW_ONE = "0.99999988079071044921875"


LOGS = {"ln": mpmath.ln, "log": mpmath.log10, "log2": lambda z: mpmath.log(z, 2)}


def log_rows():
    rows = []
    for name, f in LOGS.items():
        for x in ("1", "-1", "0.6", "-1.25"):
            for eps in ("1e-20", "-1e-60", "1e-150"):
                rows.append((name, [carg(x, eps)], cvalue(checked(f, mpc(mpf(x), mpf(eps))))))
                rows.append((name, [carg(eps, x)], cvalue(checked(f, mpc(mpf(eps), mpf(x))))))
    return rows


def log_rows_beyond_double():
    # ln(1 + i eps) = eps^2 / 2 + i eps (less eps^3 / 3), ln(-1 + i eps) = eps^2 / 2 + i (pi - eps)
    rows = []
    eps = mpf("1e-999999999")
    for name, scale in (("ln", mpf(1)), ("log", 1 / mpmath.ln(10)), ("log2", 1 / mpmath.ln(2))):
        rows.append((name, [carg("1", "1e-999999999")], cvalue(mpc(eps * eps / 2, eps) * scale)))
        rows.append((name, [carg("-1", "1e-999999999")], cvalue(mpc(eps * eps / 2, mpmath.pi) * scale)))
    return rows


RECIPROCALS = {
    "asec": lambda z: mpmath.acos(1 / z), "acsc": lambda z: mpmath.asin(1 / z),
    "asech": lambda z: mpmath.acosh(1 / z), "actgh": lambda z: mpmath.atanh(1 / z),
    "atanh": mpmath.atanh,
}


def reciprocal_rows():
    rows = []
    for name, f in RECIPROCALS.items():
        for x in (ABOVE_ONE, BELOW_ONE, "-" + ABOVE_ONE, "-" + BELOW_ONE):
            for eps in ("1e-20", "-1e-60", "1e-300"):
                rows.append((name, [carg(x, eps)], cvalue(checked(f, mpc(mpf(x), mpf(eps))))))
    return rows


REAL_PAST_ONE = {
    "asin": mpmath.asin, "acos": mpmath.acos, "asec": lambda x: mpmath.acos(1 / x),
    "acsc": lambda x: mpmath.asin(1 / x), "asech": lambda x: mpmath.acosh(1 / x),
    "actgh": lambda x: mpmath.atanh(1 / x),
}


def real_beside_one_rows():
    # real arguments beside +-1, on the sides of the cuts the calculator takes
    # (asin(x > 1) = pi/2 - i acosh x, asec(0 < x < 1) = i acosh(1/x))
    rows = []
    for name, f in REAL_PAST_ONE.items():
        for x in (ABOVE_ONE, "-" + ABOVE_ONE, BELOW_ONE, "-" + BELOW_ONE):
            v = mpf(x)
            if name in ("asin", "acos") and abs(v) < 1:
                continue
            if name == "asech" and v < 0:
                continue
            if name == "actgh" and abs(v) < 1:
                continue
            # asin, acos: x - i0 past 1, x + i0 past -1; asec, acsc: 1/x likewise;
            # asech: 1/x + i0 below 1
            sign = 1 if v > 0 else -1
            side = {"asin": -sign, "acos": -sign, "asec": sign, "acsc": sign, "asech": -1, "actgh": 1}[name]
            w = checked(f, mpc(v, side * mpf("1e-1100")))
            # (the side's 1e-1100 leaves parts of its size where the value has none)
            w = mpc(*[p if abs(p) > mpf("1e-1000") else 0 for p in (w.real, w.imag)])
            rows.append((name, ["r:" + x], cvalue(w) if w.imag != 0 else "r:" + num(w.real)))
    return rows


def negative_power_rows():
    rows = []
    for re, im in (("1e-50", "1e-250"), ("1e-50", "-1e-300"), ("-1e-40", "1e-200"), ("1e-20", "3e-150")):
        z = mpc(mpf(re), mpf(im))
        for n in (-2, -3, -5):
            rows.append(("^", [carg(re, im), "i:%d" % n], cvalue(checked(lambda u: u ** n, z))))
    return rows


def subnormal_angle_power_rows():
    # a base whose parts' ratio lies below the double's normal range
    rows = []
    for re, im, w in (("1e30", "1e-290", ("0.5", "0")), ("1e30", "-1e-285", ("0.5", "0")),
                      ("-1e20", "-1e-300", ("2.5", "0")), ("1e-300", "1e30", ("0.5", "0")),
                      ("1e20", "1e-300", ("0.5", "1")), ("-1e20", "1e-300", ("1.5", "0"))):
        z, e = mpc(mpf(re), mpf(im)), mpc(mpf(w[0]), mpf(w[1]))
        token = "r:" + w[0] if w[1] == "0" else carg(*w)
        rows.append(("^", [carg(re, im), token], cvalue(checked(lambda u: mpmath.power(u, e), z))))
    return rows


def large_angle_power_rows():
    # z^w away from the axes with an angle c arg z + d ln|z| that is large or
    # beside a multiple of pi/2; (1 + i)^2.0 and ^4.0 are exactly 2i and -4
    rows = []
    for re, im, w in (("0.6", "0.8", ("1e30", "0")), ("0.6", "0.8", ("1e60", "0")), ("3", "4", ("123456789.5", "0")),
                      ("1", "1", ("2.0", "1e-60")), ("1", "1", ("6", "-1e-45")), ("0.28", "0.96", ("1e50", "0"))):
        z, e = mpc(mpf(re), mpf(im)), mpc(mpf(w[0]), mpf(w[1]))
        token = "r:" + w[0] if w[1] == "0" else carg(*w)
        rows.append(("^", [carg(re, im), token], cvalue(checked(lambda u: mpmath.power(u, e), z))))
    rows.append(("^", [carg("1", "1"), "r:2.0"], "c:0,2"))
    rows.append(("^", [carg("1", "1"), "r:4.0"], "r:-4"))
    return rows


def jacobi_rows():
    # cn = dn at m = 1, dn = 1 at m = 0
    rows = []
    for name, m in (("jaccd", "1"), ("jacdc", "1"), ("jacdn", "0"), ("jacnd", "0")):
        for re, im in (("0.5", "1e-25"), ("1e-25", "3"), ("-7", "2"), ("40", "-1e-300")):
            rows.append((name, [carg(re, im), "r:" + m], "r:1"))
    return rows


def jac(name, m):
    p, q = name[3], name[4]

    def f(u):
        e = (lambda k: mpf(1) if k == "n" else mpmath.ellipfun(k + "n", u, m))
        return e(p) / e(q)
    return f


def jacobi_small_u_rows():
    # u (or its real part) whose square lies below the digits
    rows = []
    for name in ("jacsn", "jaccn", "jacdn", "jacns", "jacsc"):
        for m in ("0.5", "-3", "3"):
            f = jac(name, mpf(m))
            for u in ("1e-300", "-1e-160", "3e-40"):
                rows.append((name, ["r:" + u, "r:" + m], "r:" + num(checked(lambda x: mpmath.re(f(x)), mpf(u)).real)))
            for re, im in (("-1e-300", "0.5"), ("1e-200", "-7")):
                rows.append((name, [carg(re, im), "r:" + m], cvalue(checked(f, mpc(mpf(re), mpf(im))))))
    for u in ("1e-300", "-1e-160"):
        rows.append(("jacphi", ["r:" + u, "r:0.5"], "r:" + u))
    return rows


def jacobi_close_quotient_rows():
    # cn and dn close beside m = 1: cd and dc (and the slopes of the
    # quotients' first-order rule) without their cancellation
    rows = []
    for name in ("jaccd", "jacdc", "jacsd", "jacds"):
        f = jac(name, mpf(BELOW_ONE))
        for re, im in (("0.5", "1e-20"), ("-2", "1e-40"), ("1.5", "0.1"), ("3", "0.5"), ("0.25", "-1e-100")):
            rows.append((name, [carg(re, im), "r:" + BELOW_ONE], cvalue(checked(f, mpc(mpf(re), mpf(im))))))
    return rows


def ellinte_rows():
    # the mean's cancellation against the first-order rule, on and off the cut
    rows = []
    for x in ("0.99999904632568359375", "0.25", "-3", "2.5", "1e10", "1e100"):
        for eps in ("1e-20", "-1e-60", "1e-300"):
            rows.append(("ellinte", [carg(x, eps)], cvalue(checked(mpmath.ellipe, mpc(mpf(x), mpf(eps))))))
    return rows


def right_angle_power_rows():
    # e^(i t) and 2^(i t) with t beside a multiple of pi/2 (the calculator's e
    # and pi to 101 digits): the smaller part is the angle's distance from it
    e100, pi100 = mpmath.nstr(mpmath.e, 101), mpmath.nstr(mpmath.pi, 101)
    rows = []
    for base in (e100, "2"):
        for re, im in (("0", pi100), ("1e-20", pi100), ("0", "-" + pi100), ("0", "1e-300"), ("1e-60", "2")):
            if base == "2" and im == pi100:
                im = mpmath.nstr(mpf(pi100) / mpmath.ln(2), 60)
            z = mpc(mpf(re), mpf(im))
            rows.append(("^", ["r:" + base, carg(re, im)], cvalue(checked(lambda w: mpmath.power(mpf(base), w), z))))
    # an angle of 1e300 radians: ln of the calculator's e to 300 places more
    for re in ("0", "1e-20"):
        rows.append(("^", ["r:" + e100, carg(re, "1e300")], cvalue(checked(lambda w: mpmath.power(mpf(e100), w),
                                                                                mpc(mpf(re), mpf("1e300"))))))
    for k in (1, 3, 4, 7):
        t = mpmath.nstr(k * mpf(pi100) / 2, 101)
        rows.append(("^", ["r:" + e100, carg("0", t)], cvalue(checked(lambda w: mpmath.power(mpf(e100), w),
                                                                           mpc(0, mpf(t))))))
    return rows


def erf_rows():
    # a real part below the double's digits beside the imaginary one
    rows = []
    for re, im in (("1e-300", "0.5"), ("1e-300", "3"), ("-1e-300", "-8"), ("1e-200", "5.5"), ("1e-100", "-1.5"),
                   ("-1e-40", "12")):
        z = mpc(mpf(re), mpf(im))
        rows.append(("erf", [carg(re, im)], cvalue(checked(mpmath.erf, z))))
        rows.append(("erfc", [carg(re, im)], cvalue(checked(mpmath.erfc, z))))
    return rows


def main():
    rr.header(__doc__, "gen_func_elem_parts.py")
    section_rows("logarithms-beside-the-unit-circle", 21, 13, log_rows())
    section_rows("logarithms-beside-the-unit-circle-beyond-double", 21, "-", log_rows_beyond_double())
    section_rows("inverse-functions-of-a-reciprocal-beside-one", 21, 13, reciprocal_rows())
    section_rows("real-arguments-beside-one", 21, 13, real_beside_one_rows())
    section_rows("negative-powers-of-small-bases", 21, 13, negative_power_rows())
    section_rows("powers-of-parts-far-apart", 21, 13, subnormal_angle_power_rows())
    section_rows("powers-of-a-large-angle", 21, "-", large_angle_power_rows())
    section_rows("jacobi-quotients-of-equal-functions", 21, 13, jacobi_rows())
    section_rows("erf-beside-the-imaginary-axis", 21, 13, erf_rows())
    section_rows("powers-beside-a-multiple-of-a-right-angle", 21, "-", right_angle_power_rows())
    section_rows("jacobi-functions-of-a-small-argument", 21, 13, jacobi_small_u_rows())
    section_rows("ellinte-beside-the-real-axis", 21, 13, ellinte_rows())
    section_rows("jacobi-quotients-beside-m-one", 21, 13, jacobi_close_quotient_rows())


if __name__ == "__main__":
    main()
