#!/usr/bin/env python3
"""Derivatives of the elementary and special functions at ordinary points,
beside zero, beside singularities, far out and of user functions, orders 1
to 4: num_derivative_variants.txt (the format of num_derivative_digits.txt).

Each value is mpmath.diff at 110 digits with a step of 10^-82 min(|x0|, 1) (1
at zero), checked by a second run at 70 digits with a step of 10^-52 min(|x0|, 1)
(the two agree to 50 digits or the script stops). Rows whose derivative does not
exist, or whose samples cannot carry it, name the error instead.

Run: python3 tests/data/gen_derivative_variants.py
"""
import os

import mpmath
from mpmath import mp, mpf

HERE = os.path.dirname(os.path.abspath(__file__))

m = mpmath


def dawson(x):
    return m.sqrt(m.pi) / 2 * m.exp(-x * x) * m.erfi(x)


# expression -> the function in mpmath
F = {
    "sin(x)": m.sin, "cos(x)": m.cos, "tan(x)": m.tan, "ctg(x)": m.cot, "sec(x)": m.sec, "csc(x)": m.csc,
    "e^x": m.exp, "ln(x)": m.log, "log(x)": m.log10, "x^0.5": m.sqrt, "asin(x)": m.asin, "acos(x)": m.acos,
    "atan(x)": m.atan, "actg(x)": m.acot, "sinh(x)": m.sinh, "cosh(x)": m.cosh, "tanh(x)": m.tanh,
    "ctgh(x)": m.coth, "sech(x)": m.sech, "csch(x)": m.csch, "asinh(x)": m.asinh, "acosh(x)": m.acosh,
    "atanh(x)": m.atanh, "actgh(x)": m.acoth,
    "ln(-x)": lambda x: m.log(-x), "x^2": lambda x: x**2, "x^3": lambda x: x**3, "x^5": lambda x: x**5,
    "x^-2": lambda x: x**-2,
    "1/x": lambda x: 1 / x, "x^1.5": lambda x: x ** mpf("1.5"), "x^2.5": lambda x: x ** mpf("2.5"),
    "x*x^0.5": lambda x: x * m.sqrt(x), "(x^0.5)^3": lambda x: m.sqrt(x) ** 3,
    "1/(x-2)": lambda x: 1 / (x - 2), "e^x-1": m.expm1, "ln(1+x)": m.log1p,
    "x*e^(-x^2)": lambda x: x * m.exp(-x * x), "sin(1/x)": lambda x: m.sin(1 / x), "sin(x)/x": lambda x: m.sin(x) / x,
    "erf(x)": m.erf, "erfc(x)": m.erfc, "gamma(x)": m.gamma, "lngamma(x)": m.loggamma, "psi(x)": m.digamma,
    "zeta(x)": m.zeta, "besj0(x)": m.j0, "besj1(x)": m.j1, "besy0(x)": lambda x: m.bessely(0, x),
    "besi0(x)": lambda x: m.besseli(0, x), "besk0(x)": lambda x: m.besselk(0, x),
    "besj(1.5,x)": lambda x: m.besselj(1.5, x), "besy(0.5,x)": lambda x: m.bessely(0.5, x),
    "besi(2.5,x)": lambda x: m.besseli(2.5, x), "besk(1.5,x)": lambda x: m.besselk(1.5, x),
    "ai(x)": m.airyai, "bi(x)": m.airybi, "ei(x)": m.ei, "dawson(x)": dawson, "ellintk(x)": m.ellipk,
    "ellinte(x)": m.ellipe, "harmonic(x)": m.harmonic, "snormcdf(x)": m.ncdf,
    "hg1f1(1,2,x)": lambda x: m.hyp1f1(1, 2, x), "gammai(2,x)": lambda x: m.gammainc(2, x),
    "beta(x,2)": lambda x: m.beta(x, 2),
    # user functions of the test's fixture: cubic(u) = u^3-2*u, bump(u) = u*e^(-u^2)
    "cubic(x)": lambda x: x**3 - 2 * x, "bump(x)": lambda x: x * m.exp(-x * x),
    "bump(cubic(x))": lambda x: (x**3 - 2 * x) * m.exp(-(x**3 - 2 * x) ** 2),
    # samples whose change lies below a Value's rounding
    "e^(-1/x)": lambda x: m.exp(-1 / x), "x^2+1e150": lambda x: x**2 + mpf("1e150"),
    "sinh(x)-x": lambda x: m.sinh(x) - x, "sin(x)-x": lambda x: m.sin(x) - x, "x*atan(x)": lambda x: x * m.atan(x),
    "atan(1/x)": lambda x: m.atan(1 / x), "1/(1+x^2)": lambda x: 1 / (1 + x * x), "tanh(x)-1": lambda x: m.tanh(x) - 1,
    "cos(x)-1": lambda x: m.cos(x) - 1, "ln(x)-x": lambda x: m.log(x) - x,
    "e^x-1-x": lambda x: m.expm1(x) - x, "ln(1+x)-x": lambda x: m.log1p(x) - x, "x-sin(x)": lambda x: x - m.sin(x),
    "tan(x)-x": lambda x: m.tan(x) - x,
}

LOST = "ERROR:Der: the derivative of order %d is lost in rounding here"
NONE = "ERROR:Der: the function has no derivative of order %d here"

ROWS = []


def rows(build, exprs, points, orders, expect=None):
    for e in exprs:
        for x0 in points:
            for n in orders:
                ROWS.append((build, e, x0, n, expect))


# ordinary points, orders 1 to 4
rows("both", ["sin(x)", "cos(x)", "tan(x)", "ctg(x)", "sec(x)", "csc(x)", "e^x", "ln(x)", "log(x)", "x^0.5",
              "sinh(x)", "cosh(x)", "tanh(x)", "ctgh(x)", "sech(x)", "csch(x)", "asinh(x)", "atan(x)",
              "actg(x)"], ["0.7"], [1, 2])
rows("ap", ["sin(x)", "tan(x)", "ln(-x)", "atan(x)", "tanh(x)"], ["-1.3"], [3, 4])
rows("both", ["asin(x)", "acos(x)", "atanh(x)"], ["0.3", "-0.6"], [1, 2])
rows("both", ["acosh(x)", "actgh(x)"], ["1.7"], [1, 2])
# beside zero: the derivative's own digits
rows("both", ["x^2", "x^3", "x^5"], ["1e-50"], [1, 2])
rows("both", ["sin(x)", "tan(x)", "sinh(x)", "atan(x)", "asinh(x)", "atanh(x)"], ["1e-40"], [1])
rows("ap", ["e^x-1", "ln(1+x)"], ["1e-40"], [1])
# samples of e^x - 1 and ln(1 + x) that are all 0 (a double's e^x and 1 + x
# are 1 there, as a Value's beyond 1e-101): no derivative of 0 claimed
rows("dbl", ["e^x-1", "ln(1+x)"], ["1e-40"], [1], "lost")
# of the size of x0: below a double's rounding of the samples, which vary as x
rows("ap", ["sin(x)", "tan(x)", "sinh(x)", "atan(x)", "asinh(x)", "atanh(x)"], ["1e-40"], [2])
rows("dbl", ["sin(x)", "tan(x)"], ["1e-40"], [2], "lost")
rows("ap", ["e^x-1"], ["1e-40"], [2])
rows("both", ["ln(1+x)"], ["1e-40"], [2])
rows("both", ["x^2", "x^5"], ["0"], [1], "0")
rows("both", ["x^3"], ["0"], [2], "0")
rows("both", ["sin(x)/x"], ["1e-30"], [1, 2])
# beside singularities
rows("both", ["1/x"], ["1e-20", "-3e-30"], [1, 2, 3])
rows("both", ["ln(x)"], ["1e-50"], [1, 2, 3])
rows("both", ["x^0.5"], ["1e-60"], [1, 2])
rows("both", ["tan(x)"], ["1.5707963", "-1.5707963267"], [1, 2])
rows("both", ["ctg(x)"], ["3e-20"], [1, 2])
rows("both", ["1/(x-2)"], ["2.000001", "1.99999999"], [1, 2])
rows("both", ["acos(x)", "atanh(x)"], ["0.9999999"], [1])
rows("both", ["gamma(x)"], ["-0.99999", "1e-10"], [1])
rows("both", ["psi(x)"], ["1e-5"], [1])
rows("both", ["zeta(x)"], ["1.001"], [1])
# far out
rows("both", ["ln(x)"], ["1e100"], [1, 2, 3])
rows("both", ["x^2"], ["-1e100"], [1, 2])
rows("both", ["x^0.5", "x^-2", "1/x"], ["1e100"], [1, 2])
rows("both", ["atan(x)", "actg(x)"], ["1e50", "-1e50"], [1, 2])
rows("both", ["atan(x)"], ["1e20"], [1, 3])
rows("both", ["asinh(x)", "acosh(x)"], ["1e100"], [1])
rows("ap", ["sin(x)", "cos(x)"], ["1e20", "-1e50"], [1, 2])
rows("both", ["tanh(x)"], ["30"], [1])
# special functions at ordinary points
rows("both", ["erf(x)", "dawson(x)", "snormcdf(x)", "hg1f1(1,2,x)"], ["0.7"], [1, 2])
rows("both", ["erfc(x)", "besk0(x)", "besi0(x)", "ei(x)", "gammai(2,x)"], ["2.5"], [1, 2])
rows("both", ["gamma(x)", "lngamma(x)", "psi(x)", "zeta(x)", "harmonic(x)", "beta(x,2)"], ["2.5"], [1, 2])
rows("both", ["besj0(x)", "besj1(x)", "besy0(x)", "besj(1.5,x)"], ["3.3"], [1, 2])
rows("both", ["besy(0.5,x)", "besi(2.5,x)", "besk(1.5,x)"], ["1.5"], [1, 2])
rows("both", ["ai(x)", "bi(x)"], ["1", "-2.5"], [1, 2])
rows("both", ["ellintk(x)", "ellinte(x)"], ["0.3"], [1, 2])
rows("both", ["erf(x)"], ["5"], [1])
# a kernel that keeps fewer digits than a Value (about 46 here)
rows("both", ["besj0(x)"], ["1e-8"], [4])
rows("ap", ["besj0(x)"], ["1e-30"], [4])
rows("ap", ["zeta(x)"], ["1e-30"], [1])
# kernels whose default digits round the change over any step away: the
# samples taken again with the kernels at a Value's digits
rows("ap", ["besj0(x)"], ["1e-30"], [1, 3, 5])
rows("ap", ["besj0(x)"], ["-1e-100"], [2])
rows("ap", ["erf(x)"], ["12"], [1])
rows("ap", ["erf(x)"], ["1e-30"], [2])
# far out, with the kernel's fewer digits: the points keep a Value's
rows("ap", ["besj0(x)"], ["1e50"], [1, 2])
rows("dbl", ["besj0(x)"], ["1e50"], [1], "lost")
# a polynomial below the order, away from zero
rows("both", ["x^3"], ["1e-8"], [4], "0")
# oscillating faster than any step but the narrowest
rows("ap", ["sin(1/x)"], ["-1e-20"], [1, 2])
# the steps that grow past actg's jump at 0 are no kink at x0; the step
# that stays clear of it leaves too few digits of these
rows("both", ["actg(x)"], ["-1e-30"], [1])
rows("ap", ["actg(x)"], ["-1e-30"], [2, 3], "lost")
# user functions
rows("both", ["cubic(x)", "bump(x)", "bump(cubic(x))"], ["0.5"], [1, 2, 3])
# defined on one side of x0 only
rows("both", ["x^1.5", "(x^0.5)^3", "x*x^0.5"], ["0"], [1], "0")
rows("both", ["x^2.5"], ["0"], [1, 2], "0")
rows("ap", ["x^3.5"], ["0"], [3], "0")
rows("both", ["(x-1)^2.5"], ["1"], [2], "0")
rows("both", ["x^1.5+x"], ["0"], [1], "=1")
rows("both", ["(x^0.5)^2"], ["0"], [1], "=1")
rows("both", ["x*x^0.5"], ["1e-30"], [1])
# no derivative
rows("both", ["x^0.5", "x^0.5*e^x", "abs(x)"], ["0"], [1], "none")
rows("both", ["acos(x)"], ["1"], [1], "none")
rows("both", ["x^1.5", "abs(x)"], ["0"], [2], "none")
# samples placed within a period beside so large a point carry more digits
# than a Value's (10^100 held whole at 1 200 digits)
with mp.workdps(1200):
    rows("ap", ["sin(x)"], ["1e100"], [1], "=" + mpmath.nstr(mpmath.cos(mpf(10) ** 100), 60))
    # a periodic part beside a far larger one: on a wide step the fit saw
    # only x (1, or 0 at higher orders); from a unit step the samples show it
    # (the closed forms at 10^k held whole)
    for x0, sign, order, value in [("1e20", "+", 1, 1 + mpmath.cos(mpf(10) ** 20)),
                                   ("1e30", "+", 1, 1 + mpmath.cos(mpf(10) ** 30)),
                                   ("1e100", "-", 1, mpmath.cos(mpf(10) ** 100) - 1),
                                   ("1e100", "-", 2, -mpmath.sin(mpf(10) ** 100)),
                                   ("-1e100", "-", 2, -mpmath.sin(-mpf(10) ** 100)),
                                   ("1e300", "-", 3, -mpmath.cos(mpf(10) ** 300))]:
        rows("ap", ["sin(x)%sx" % sign], [x0], [order], "=" + mpmath.nstr(value, 60))
# samples that vary below a Value's 101 digits (atan far out, a difference
# beside zero, a kernel that keeps fewer digits there): taken again wider
rows("ap", ["atan(x)"], ["1e100", "-1e100", "1e300"], [1, 2])
rows("ap", ["atan(x)"], ["1e60", "-1e200"], [3])
rows("ap", ["atan(1/x)", "1/(1+x^2)", "x*atan(x)"], ["1e100"], [1])
rows("ap", ["e^(-1/x)"], ["1e80"], [1, 2])
rows("ap", ["x^2+1e150"], ["1e100", "-1e-100"], [2])   # (beside 0 it was taken for 0)
rows("ap", ["ln(x)", "ln(x)-x"], ["1e200"], [1, 2])
rows("ap", ["tanh(x)", "tanh(x)-1"], ["200"], [1])
rows("ap", ["e^x-1"], ["1e-120"], [1])
rows("ap", ["sinh(x)-x"], ["1e-45", "1e-60"], [1])
rows("ap", ["sin(x)-x", "cos(x)-1"], ["1e-60"], [1, 2])
# a cancellation inside the expression that a Value's rounding hides while
# the samples look smooth (e^x - 1 - x was -x: -1, ln(1 + x) - x -1)
rows("ap", ["e^x-1-x"], ["1e-100", "-1e-100"], [1, 2])
rows("ap", ["ln(1+x)-x"], ["1e-80"], [1])
rows("ap", ["x-sin(x)"], ["1e-50"], [2])
rows("ap", ["tan(x)-x"], ["1e-70"], [1])
rows("ap", ["asin(x)"], ["-1e-100"], [2])

# special functions whose samples vary below a Value's 101 digits (far out,
# beside zero, a difference that cancels): their kernels at the samples'
# digits. The closed forms (J0' = -J1, the third derivative of J0 is
# J1 + J0/x - 2 J1/x^2, ...) at 1 400 digits, each confirmed by mpmath.diff
# of the function itself.


def confirmed(f, closed, x0, n):
    with mp.workdps(1400):
        x = mpf(x0)
        value = closed(x)
        step = mpf(10) ** -300 * (abs(x) if abs(x) < 1 else 1)
        check = mpmath.diff(f, x, n, h=step)
        assert abs(check - value) <= mpf(10) ** -60 * abs(value), (x0, n, value, check)
        return "=" + mpmath.nstr(value, 60)


j0, j1 = m.j0, m.j1
y0, y1 = (lambda x: m.bessely(0, x)), (lambda x: m.bessely(1, x))
i0, i1 = (lambda x: m.besseli(0, x)), (lambda x: m.besseli(1, x))
SPECIAL_WIDE = [
    ("besj0(x)", "1e100", 1, j0, lambda x: -j1(x)),
    ("besj0(x)", "1e100", 2, j0, lambda x: -j0(x) + j1(x) / x),
    ("besj0(x)", "1e300", 1, j0, lambda x: -j1(x)),
    ("besj0(x)", "-1e-100", 1, j0, lambda x: -j1(x)),
    ("besy0(x)", "1e100", 1, y0, lambda x: -y1(x)),
    ("besj(2.5,x)", "1e100", 1, lambda x: m.besselj(2.5, x),
     lambda x: (m.besselj(1.5, x) - m.besselj(3.5, x)) / 2),
    ("besj0(x)^2", "1e100", 1, lambda x: j0(x) ** 2, lambda x: -2 * j0(x) * j1(x)),
    ("besj0(x)*besy0(x)", "1e100", 1, lambda x: j0(x) * y0(x), lambda x: -j1(x) * y0(x) - j0(x) * y1(x)),
    ("erf(x)", "30", 1, m.erf, lambda x: 2 / m.sqrt(m.pi) * m.exp(-x * x)),
    # (a Value's samples gave -1e-100 here)
    ("psi(x)-ln(x)", "1e100", 1, lambda x: m.digamma(x) - m.log(x), lambda x: m.psi(1, x) - 1 / x),
    ("besj0(x)-1", "1e-100", 3, lambda x: j0(x) - 1, lambda x: j1(x) + j0(x) / x - 2 * j1(x) / x ** 2),
    ("besi0(x)", "1e-100", 3, i0, lambda x: i1(x) - i0(x) / x + 2 * i1(x) / x ** 2),
]
for expr, x0, n, f, closed in SPECIAL_WIDE:
    rows("ap", [expr], [x0], [n], confirmed(f, closed, x0, n))
# a double's samples of it are all 0, and so far out on both sides (it gave 0)
rows("dbl", ["psi(x)-ln(x)"], ["1e100"], [1], "lost")

# The double build: samples that vary below its rounding (refused), and
# cases beside a singularity or a boundary where its estimate does not
# vouch for 3 digits (refused too, left out here).
DOUBLE_LOST = {("atan(x)", "1e50"), ("atan(x)", "-1e50"), ("atan(x)", "1e20"), ("tanh(x)", "30"), ("erf(x)", "5"),
               ("actg(x)", "-1e-30")}
DOUBLE_SHORT = {("ln(1+x)", "1e-40", 2), ("sin(x)/x", "1e-30", 1), ("tan(x)", "-1.5707963267", 1),
                ("tan(x)", "-1.5707963267", 2), ("1/(x-2)", "2.000001", 2), ("1/(x-2)", "1.99999999", 1),
                ("1/(x-2)", "1.99999999", 2), ("x^-2", "1e100", 2), ("(x-1)^2.5", "1", 2)}


def split_for_double():
    for i, (build, expr, x0, n, expect) in enumerate(list(ROWS)):
        if build != "both":
            continue
        if (expr, x0) in DOUBLE_LOST:
            ROWS[i] = ("ap", expr, x0, n, expect)
            ROWS.append(("dbl", expr, x0, n, "lost"))
        elif (expr, x0, n) in DOUBLE_SHORT:
            ROWS[i] = ("ap", expr, x0, n, expect)


def fmt(x):
    return mpmath.nstr(mpf(x), 40, strip_zeros=False, min_fixed=-1, max_fixed=-1)


# Far points whose step scales with |x0| (the function's own scale there).
RELATIVE_STEP = {"1e100", "-1e100", "1e300", "1e60", "-1e200", "1e80", "1e200"}


def derivative(f, x0, n, dps, addprec):
    with mp.workdps(dps):
        x = mpf(x0)
        # the differences' error falls as h^2 (over the distance to a
        # singularity squared); mpmath carries the digits their rounding needs
        scale = abs(x) if x0 in RELATIVE_STEP else min(abs(x) or 1, 1)
        step = scale * mpf(10) ** (-dps * 3 // 4)
        return mpmath.diff(f, x, n, h=step, addprec=addprec)


def main():
    mp.dps = 120
    split_for_double()
    path = os.path.join(HERE, "num_derivative_variants.txt")
    with open(path, "w") as out:
        out.write("# Generated by tests/data/gen_derivative_variants.py with mpmath %s; do not edit.\n"
                  % mpmath.__version__)
        out.write("# build|expression|x0|order|derivative (40 digits), 0 (exact) or ERROR:text\n")
        for build, expr, x0, n, expect in ROWS:
            if expect == "0":
                text = "0"
            elif expect is not None and expect.startswith("="):
                text = fmt(expect[1:])
            elif expect == "none":
                text = NONE % n
            elif expect == "lost":
                text = LOST % n
            else:
                f = F[expr]
                first = derivative(f, x0, n, 70, 300)
                second = derivative(f, x0, n, 110, 400)
                assert abs(first - second) <= mpf(10) ** -50 * abs(second), (expr, x0, n, first, second)
                # a real function whose mpmath form passes through complex values
                assert abs(mpmath.im(second)) <= mpf(10) ** -60 * abs(second), (expr, x0, n, second)
                second = mpmath.re(second)
                text = fmt(second)
            out.write("%s|%s|%s|%d|%s\n" % (build, expr, x0, n, text))


if __name__ == "__main__":
    main()
