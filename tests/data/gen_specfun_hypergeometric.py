#!/usr/bin/env python3
"""Reference values of the hypergeometric functions (hgf, hgfr, hg0f1,
hg0f1r, hg1f0, hg1f2, hg1f2r, hg1f1, hg1f1r, hgu, hg2f1, hg2f1r) computed
with mpmath at 60 digits, for tests/core/functions/ReferenceDataTest.cpp.

Usage: /usr/bin/python3 gen_specfun_hypergeometric.py > specfun_hypergeometric.txt

The arbitrary-precision build must agree to 28 digits, the double build to
13 unless a section says otherwise (ill-conditioned rows ask fewer, rows whose
cancellation is beyond the double's reach skip it).
Regularized functions at a pole b = -m are the limits
(a)_(m+1) z^(m+1) / (m+1)! * F(a + m + 1; ..., m + 2; z).
"""

from mpmath import mp, mpf, mpc, mpmathify
import mpmath

import beside_zeros
import hyper_cut_parts
import hyper_dbl_parts
import reference_rows as rr

mp.dps = 60
DIGITS = 40

CANNOT = ": the function cannot be evaluated."


def num(text):
    if isinstance(text, tuple):
        return mpc(mpf(text[0]), mpf(text[1]))
    return mpf(text)


def token(text):
    if isinstance(text, list):
        return "v:" + ";".join(token(t) for t in text)
    if isinstance(text, tuple):
        return "c:%s,%s" % text
    if isinstance(text, int):
        return "i:%d" % text
    return "r:" + text


def is_pole(b):
    b = mpmathify(b)
    return (not isinstance(b, mpc) or b.imag == 0) and mpmath.re(b) <= 0 and mpmath.re(b) == int(mpmath.re(b))


def hyper_reg(a_s, b_s, z):
    """pFq(a; b; z) / prod Gamma(b) with the limit at (one) pole."""
    a_s = [mpmathify(a) for a in a_s]
    b_s = [mpmathify(b) for b in b_s]
    poles = [b for b in b_s if is_pole(b)]
    if not poles:
        r = mpmath.hyper(a_s, b_s, z)
        for b in b_s:
            r *= mpmath.rgamma(b)
        return r
    assert len(poles) == 1
    m = int(-mpmath.re(poles[0]))
    n = m + 1
    c = z ** n / mpmath.factorial(n)
    for a in a_s:
        c *= mpmath.rf(a, n)
    if c == 0:
        return mpf(0)
    rest = [b for b in b_s if not is_pole(b)]
    for b in rest:
        c *= mpmath.rgamma(b + n)
    return c * mpmath.hyper([a + n for a in a_s], [b + n for b in rest] + [n + 1], z)


ROWS = []


def row(name, args, value, dbl=None):
    ROWS.append((name, args, value, dbl))


def err(name, args, text):
    ROWS.append((name, args, "E:" + text + CANNOT, None))


def H(name):
    """The generic series: lists and z."""
    def f(a_s, b_s, z, dbl=None, regularized=False):
        al = a_s if isinstance(a_s, list) else [a_s]
        bl = b_s if isinstance(b_s, list) else [b_s]
        av, bv, zv = [num(a) for a in al], [num(b) for b in bl], num(z)
        value = hyper_reg(av, bv, zv) if regularized else mpmath.hyper(av, bv, zv)
        row(name, [a_s, b_s, z], value, dbl)
    return f


# ---- hgf / hgfr: the generalized series -------------------------------------------------
hgf = H("HGF")
hgf(["1", "1"], ["2"], "0.5")                       # 2 ln 2
hgf("1", "2", "0.5")                                # scalars: 1F1(1; 2; 0.5)
hgf([], [], "2.5")                                  # e^z
hgf([], ["1.5"], "-3.25")                           # 0F1
hgf(["0"], ["2.5"], "7")                            # a numerator 0: exactly 1
hgf(["-3"], ["0.5"], "2.5")                         # terminating polynomial
hgf(["-2", "1.5"], ["-3"], "4")                     # ends before the pole of b
hgf(["1.5", "2", "0.25"], ["3", "1.75"], "0.75")    # 3F2
hgf(["0.5", "1"], [], "-0.01")                      # divergent 2F0, small z: summed to its smallest term
hgf(["1", "1"], ["2"], ("0.3", "0.4"))              # complex z
hgf([("1", "1"), "2"], ["3"], "-0.5")               # complex parameter
hgf(["2"], ["3", ("0.5", "-1")], ("-20", "5"))   # cancellation on the complex path
hgf(["1"], ["2"], "-40")                # alternating, recovered by more digits
hgf(["1", "1"], ["2"], "0.9")
hgf([], ["-2.5"], "10")
# the terms fall, then rise again where b + k nears zero (to 4e-16 at k = 21);
# b + 20 holds 1e-45, so the terms beside it need twice the digits
with mp.workdps(120):
    hgf(["1"], ["-20.000000000000000000000000000000000000000000001"], "0.01", dbl="skip")
    hgf(["1"], ["-12.00000000000000000000000000000000000001"], ("0.001", "0.001"), dbl="skip")
err("HGF", [["1", "1"], ["2"], "0.99"], "HGF")      # needs more than 1001 terms
err("HGF", [["1", "1"], [], "2"], "HGF")            # divergent 2F0
err("HGF", [["1", "1"], ["2"], ("1.5", "0.5")], "HGF")   # outside the disc
err("HGF", [["1"], ["0"], "0.5"], "HGF")            # b = 0
err("HGF", [["1.5"], ["-2"], "0.5"], "HGF")         # pole before the end

hgfr = H("HGFR")
hgfr(["1", "1"], ["2"], "0.5", regularized=True)
hgfr(["-2"], ["-3"], "1.5", regularized=True)       # ends before the pole: 0
hgfr(["-1"], ["-1"], "2", regularized=True)         # the limit, 0
hgfr(["1.5"], ["0"], "0.5", regularized=True)       # b = 0: the limit
hgfr(["2"], ["-2"], "1.25", regularized=True)       # b = -2: the limit
hgfr(["2", "0.5"], ["-1", "1.5"], "0.25", regularized=True)
hgfr(["1"], ["0.5"], ("1", "2"), regularized=True)
hgfr(["1"], [("-1", "0")], ("0.5", "0.5"), regularized=True)

# ---- hg0f1 / hg0f1r ---------------------------------------------------------------------
def zero_one(b, z, dbl=None):
    row("HG0F1", [b, z], mpmath.hyp0f1(num(b), num(z)), dbl)


zero_one("1", "2")
zero_one("0.5", "-3.5")
zero_one("2.5", "100")
zero_one("1", "-400")                    # J0-like oscillation
zero_one("-1.5", "4")
zero_one(("1", "0.5"), ("3", "-1"))
zero_one("1", ("10.01", "0.001"))                   # past the old one-term asymptotic
zero_one("1", ("-20", "0.001"))        # near the negative axis
zero_one("3", ("150", "80"))
zero_one("1", "-10")
err("HG0F1", ["0", "1"], "HG0F1")
err("HG0F1", ["-3", "2.5"], "HG0F1")


def zero_one_r(b, z, dbl=None):
    row("HG0F1R", [b, z], hyper_reg([], [num(b)], num(z)), dbl)


zero_one_r("2.5", "1.5")
zero_one_r("0", "2")                                # the limit at b = 0
zero_one_r("-3", "1.5")
zero_one_r(("0.5", "1"), "-2")

# ---- hg1f0 ------------------------------------------------------------------------------
row("HG1F0", ["2", "0.5"], mpf(4))
row("HG1F0", ["0.5", "-3"], mpf(4) ** mpf("-0.5"))
row("HG1F0", ["1.5", ("0.5", "1")], (1 - num(("0.5", "1"))) ** mpf("-1.5"))

# ---- hg1f2 / hg1f2r ---------------------------------------------------------------------
def one_two(a, b1, b2, z, dbl=None):
    row("HG1F2", [a, b1, b2, z], mpmath.hyp1f2(num(a), num(b1), num(b2), num(z)), dbl)


one_two("1", "2", "3", "0.5")
one_two("0.5", "1.5", "2.5", "-30")
one_two(("1", "1"), "2", "0.5", ("1", "-1"))
one_two("-2", "1.5", "0.5", "5")
err("HG1F2", ["1", "0", "2", "0.5"], "HG1F2")
err("HG1F2", [("1", "1"), "-1", "2", "0.5"], "HG1F2")


def one_two_r(a, b1, b2, z, dbl=None):
    row("HG1F2R", [a, b1, b2, z], hyper_reg([num(a)], [num(b1), num(b2)], num(z)), dbl)


one_two_r("1", "2", "3", "0.5")
one_two_r("1.5", "-1", "2", "0.75")
one_two_r("1.5", "0", "2", ("0.75", "1"))


# ---- hg1f1 / hg1f1r ---------------------------------------------------------------------
def kummer(a, b, z, dbl=None):
    row("HG1F1", [a, b, z], mpmath.hyp1f1(num(a), num(b), num(z)), dbl)


kummer("5.5", "1.5", "2")                            # the Part's example
kummer("0.25", "10.5", "100")
kummer("-2", "1.5", "100")                           # terminating before the large-z rules
kummer("-7", "1", "100")
kummer("0", "2.5", "7")
kummer("1.5", "1.5", "3.25")                         # a = b: e^z
kummer("0.5", "1.5", "-60")                          # Kummer's transformation
kummer("0.5", "1.5", "60")                           # |z| = 60, the series
kummer("0.5", "1.5", "60.5")
kummer("1.25", "2.5", "80")                          # the asymptotic expansion
kummer("1.25", "2.5", "-100")                        # both asymptotic terms after Kummer
kummer("-7.5", "1", "3")
kummer("-7.5", "-3.5", "2")
kummer("2", "-2.5", "1.5")
kummer("3", "4.5", "-25")
kummer("-2", "-3", "4")                              # ends before the pole of b
kummer("1", "2", "1e-8")
kummer(("1", "1"), "2", ("0.5", "-3"))
kummer("0.5", ("1.5", "2"), ("-10", "5"))
kummer("1", "2", ("0", "50"))            # cancelling series on the imaginary axis
kummer("1.5", "2.5", ("90", "40"))
kummer("1.5", "2.5", ("-90", "40"))
kummer("0.5", "1.5", ("30", "-100"))
# region boundaries: the asymptotic expansion from |z| = 70 (35 in the double
# build), Kummer's transformation at Re z = 0
kummer("0.5", "1.5", "69.99")
kummer("0.5", "1.5", "70")
kummer("2.25", "0.75", "-70")
kummer("0.75", "1.25", ("0", "70"))
kummer("0.75", "1.25", ("-0.001", "70"))
kummer("0.75", "1.25", ("49.5", "49.5"))
# the algebraic term of the expansion left out where it lies below the target
kummer("2", "0.5", ("85", "-10"))                     # left out
kummer("0.5", "3.5", "78")                            # kept: about 1e-29 of the sum
kummer("1.5", "2.5", ("75", "60"))                    # kept
kummer("1.25", "2.5", "34.99")
kummer("1.25", "2.5", "35")
kummer("1.25", "2.5", ("-1e-20", "5"))
kummer("1.25", "2.5", ("1e-20", "5"))
kummer(("0.5", "1"), ("1.5", "-2"), ("80", "10"))    # complex gamma coefficients
err("HG1F1", ["1", "0", "2"], "HG1F1")
err("HG1F1", ["1.5", "-2", "2"], "HG1F1")


def kummer_r(a, b, z, dbl=None):
    row("HG1F1R", [a, b, z], hyper_reg([num(a)], [num(b)], num(z)), dbl)


kummer_r("1.5", "2.5", "3")
kummer_r("1.5", "0", "2")                             # the limits at the poles of Gamma(b)
kummer_r("1.5", "-2", "2")
kummer_r("-1", "-1", "2")
kummer_r("2", "-3", ("1", "1"))
kummer_r("0.5", "2", "-50")

# ---- hgu ---------------------------------------------------------------------------------
def tricomi(a, b, z, dbl=None):
    row("HGU", [a, b, z], mpmath.hyperu(num(a), num(b), num(z)), dbl)


tricomi("1", "0.5", "100")                           # U's own asymptotic series
tricomi("1", "0.5", "60")
tricomi("1", "0.5", "30")
tricomi("0.5", "1.5", "2")
tricomi("1.5", "1", "3")                             # an integer b
tricomi("2", "3", "0.75")
tricomi("0.25", "-1.5", "5")
tricomi("-2", "1.5", "3")                            # a polynomial
tricomi("1.5", "3.5", "10")                          # a - b + 1 = -1
tricomi("0.5", "0.5", "0.05")                        # small z, the connection formula
tricomi("1", "0.5", "-3")                            # a negative real z: the complex path
tricomi(("1", "0.5"), "2", ("2", "1"))
tricomi("0.5", "1.25", ("-30", "0.5"))
tricomi("2.5", "1", "150")
# region boundaries: the connection formula up to |z| = 12, the asymptotic
# series from 70, the recurrence between and for integer b
tricomi("0.75", "0.25", "11.99")
tricomi("0.75", "0.25", "12.01")
tricomi("0.75", "0.25", "69.99")
tricomi("0.75", "0.25", "70")
tricomi("0.75", "2", "0.6")
tricomi("0.75", "2", "69.99")
tricomi("0.75", "0.25", ("0", "12"))
tricomi("0.75", "0.25", ("-11.9", "1.5"))   # beside the cut
tricomi("0.5", ("0.25", "1"), ("3", "-1"), dbl="1e-12")   # complex gamma coefficients; the two terms cancel a digit
tricomi(("1.5", "-0.5"), ("0.5", "0.5"), "80")
# an integer b near the origin: the logarithmic series (b <= 0 through
# z^(1-b) U(a-b+1, 2-b, z)), up to |z| = 6 (1 in the double build)
tricomi("1.5", "1", "0.1")
tricomi("0.5", "2", "0.05")
tricomi("0.75", "-1", "0.3")
tricomi("1.25", "3", ("0.2", "0.3"))
tricomi("0.5", "1", "1")
tricomi("0.5", "1", "1.01")
tricomi("2.5", "1", "5.99")
tricomi("2.5", "1", "6.01")
tricomi("0.5", "0", ("-0.5", "0.01"))
tricomi("3", "2", "0.25")                            # a an integer above n


def hyperu_integral(a, b, z):
    """U(a, b, z) = 1/Gamma(a) int_0^inf e^(-zt) t^(a-1) (1+t)^(b-a-1) dt (Re a > 0,
    z > 0), over t = e^u by Gauss-Legendre on the stretch of u where the integrand
    exceeds 1e-80 of its peak: mpmath's hyperu loses digits at large b."""
    with mp.workdps(80):
        a, b, z = num(a), num(b), num(z)
        ar, br = mpmath.re(a), mpmath.re(b)
        p = 1 - br + z
        t0 = (-p + mpmath.sqrt(p * p + 4 * z * ar)) / (2 * z)   # the peak of the modulus
        u0 = mpmath.log(t0)
        psi = lambda u: a * u + (b - a - 1) * mpmath.log1p(mpmath.exp(u)) - z * mpmath.exp(u)
        top = mpmath.re(psi(u0))
        cut = -80 * mpmath.log(10)

        def edge(step):
            u = u0
            while mpmath.re(psi(u + step)) - top > cut:
                u += step
                step *= 1.5
            return u + step

        width = 1 / mpmath.sqrt(abs((br - ar - 1) * t0 / (1 + t0) ** 2 - z * t0))
        nodes = mpmath.linspace(edge(-width), edge(width), 80)
        integral = mpmath.quad(lambda u: mpmath.exp(psi(u) - top), nodes, method="gauss-legendre")
        return integral * mpmath.exp(top - mpmath.loggamma(a))


def tricomi_large_b(a, b, z, dbl=None):
    row("HGU", [a, b, z], hyperu_integral(a, b, z), dbl)


# a large b (the integral as the reference; U(2.5, 200, 0.6) also from PARI/GP's
# hyperu): the logarithmic series and the connection formula stop at their last
# term that counts, the integral takes a > 0 where they fail. Most of these lie
# beyond the double's range.
tricomi_large_b("2.5", "200", "0.6", dbl="skip")
tricomi_large_b("2.5", "5000", "0.6", dbl="skip")
tricomi_large_b("2.5", "20000", "0.6", dbl="skip")
tricomi_large_b(("2", "1"), "20000", "0.6", dbl="skip")
tricomi_large_b("2.5", "1000000", "0.6", dbl="skip")
tricomi_large_b("2.5", "1000000", "30", dbl="skip")
tricomi_large_b("30", "200000", "0.6", dbl="skip")         # a - b + 1 = -n: U a polynomial of degree n
tricomi_large_b("30.5", "20000.5", "0.6", dbl="skip")
tricomi_large_b("2.5", "200000.5", "30", dbl="skip")
tricomi_large_b("2.5", "2000", "100", dbl="skip")
tricomi_large_b("2.5", "100", "30", dbl="1e-12")
tricomi_large_b("2.5", "300", "200", dbl="1e-12")          # the double's recurrence overflowed (nan)
tricomi_large_b(("2.5", "1"), "300", "200", dbl="1e-12")
tricomi_large_b("2.5", "-1000", "0.6")                     # b <= 0 through z^(1-b) U(a-b+1, 2-b, z)
tricomi_large_b("2.5", "-1000000", "0.6")
tricomi_large_b(("2.5", "1"), "-200", "0.6", dbl="1e-12")
tricomi_large_b(("2.5", "1"), "-1000000", "0.6", dbl="skip")   # the double's complex gamma ratio keeps 9 digits
tricomi_large_b("2.5", "-1000000.5", "0.6")
err("HGU", ["1", "0.5", "0"], "HGU")
err("HGU", ["1", "1", "0"], "HGU")

# ---- hg2f1 / hg2f1r ----------------------------------------------------------------------
def gauss(a, b, c, z, dbl=None):
    row("HG2F1", [a, b, c, z], mpmath.hyp2f1(num(a), num(b), num(c), num(z)), dbl)


gauss("1", "1", "2", "0.5")
gauss("-3", "2", "3", "-10")                         # the polynomial, 571
gauss("1", "1", "2", "-10")                          # ln(11)/10
gauss("1", "0.5", "1", "-10")                        # 1/sqrt(11): a zero coefficient
gauss("0.5", "0.25", "1.75", "-1")
gauss("0.5", "0.25", "1.75", "-4")
gauss("0.5", "0.25", "1.75", "-3.99")
gauss("0.5", "0.25", "1.75", "0.95")                 # the 1 - z form
gauss("1.5", "2.5", "3", "0.9")                      # c - a - b = -1: Pfaff only
gauss("0.3", "0.7", "1.5", "-1000")
gauss("1", "2", "3", "-100")                         # a - b an integer: the long Pfaff series
gauss("0.5", "1.5", "-0.75", "0.25")
gauss(("1", "1"), "2", "3", ("0.5", "0.5"))
# c = b (or a): (1 - z)^-a for any size of a; 2^1e8 beyond the double's range
gauss("1e8", "1", "1", "0.5", "skip")
gauss("2.5", "0.75", "2.5", "-3")
gauss(("1.5", "-2"), "2", "2", ("-3", "1"))
gauss("1", "1.5", "2", ("2", "1"))                   # outside the unit disc
# polynomials on the cut [1, infinity), where they still have their value
gauss("-1", "1", "2", "1")
gauss("-2", "1", "3", "1")
gauss("-3", "2", "1.5", "5")
gauss("2", "-3", "1.5", "1.25")
gauss("0.5", "0.25", "1.75", ("5", "-3"))
gauss("0.5", "0.25", "1.75", ("1.5", "0.001"))
gauss("0.5", "0.25", ("1.75", "1"), "-20")
gauss("1.5", "0.5", "2", ("0.5", "0.8"))
# region boundaries: where two arguments of the transformations have equal
# modulus, and the longer series beyond |w| = 0.85
gauss("0.5", "0.25", "1.75", "0.5")                  # |z| = |1 - z|
gauss("0.5", "0.25", "1.75", "-1.0000001")           # |z / (z - 1)| = 1/2 beside |1/z| = 1
gauss("0.5", "0.25", "1.75", "-0.85")
gauss("0.5", "0.25", "1.75", "0.85")
gauss("1", "2", "3", "-0.85")
gauss("0.3", "0.7", "1.5", ("0.5", "0.866"))          # beside e^(i pi/3)
gauss("0.3", "0.7", "1.5", ("0.5", "-0.9"))
gauss("0.3", "0.7", "1.5", ("-0.9", "0.1"))
gauss("0.3", "0.7", "1.5", ("1", "1"))
gauss("0.3", "0.7", "1.5", ("1.0", "0.001"))
gauss("0.3", "0.7", "1.5", ("-1000", "1"))
gauss("0.3", "0.7", "1.5", "0.999999")
gauss(("0.3", "0.2"), ("0.7", "-0.1"), ("1.5", "0.5"), ("-5", "2"))   # complex gamma coefficients
gauss(("0.3", "0.2"), "0.7", "1.5", "0.9")
# c - a - b an integer about z = 1 (the logarithmic expansion), and a - b an
# integer far out (the same expansion after Pfaff's transformation)
gauss("0.3", "0.7", "1", "0.9")                      # c - a - b = 0
gauss("0.5", "0.25", "2.75", "0.8")                  # c - a - b = 2
gauss("1.5", "2.5", "2", "0.97")                     # c - a - b = -2: Euler's transformation first
gauss("2.5", "2", "1.5", "0.9")                      # ... to a terminating series
gauss("0.5", "0.25", "60.75", "0.95")                # c - a - b = 60
gauss("0.5", "0.25", "-59.25", "0.95")               # c - a - b = -60
gauss(("0.3", "0.2"), ("0.7", "-0.2"), "2", "0.9")   # complex parameters
gauss("0.5", "0.25", "1.75", ("0.9", "0.2"))
gauss("0.5", "0.25", "1.75", ("1.2", "-0.3"))
gauss("0.5", "2.5", "1.75", "-50")                   # b - a = 2
gauss("2.5", "0.5", "1.75", "-20")                   # b - a = -2
gauss("0.5", "2.5", "1.5", "-50")                    # c - b = -1: a terminating series after Pfaff
gauss("0.25", "1.25", ("1.5", "0.5"), ("-30", "40"))
gauss("1", "1", "2", "-3")
# where no transformation has |w| < 1: along the differential equation
gauss("1", "1", "2", ("2", "1"))                     # a - b and c - a - b integers
gauss("1", "2", "3", "-1000")                        # a - b an integer, far out
gauss("0.5", "1.5", "2", ("-3", "0.5"))
gauss(("0.5", "0.5"), "1.25", "2.25", ("0.5", "-0.866"))
err("HG2F1", ["1", "1", "2", "1"], "HG2F1")
err("HG2F1", ["1", "1", "2", "1.5"], "HG2F1")
err("HG2F1", ["1", "1.5", "-2", "0.5"], "HG2F1")


def gauss_r(a, b, c, z, dbl=None):
    row("HG2F1R", [a, b, c, z], hyper_reg([num(a), num(b)], [num(c)], num(z)), dbl)


gauss_r("1", "1", "2", "0.5")
gauss_r("1", "1.5", "-2", "0.5")                      # the limit at a pole of Gamma(c)
gauss_r("-1", "2", "-1", "0.5")
gauss_r("-2", "1", "-1", "2")
gauss_r("0.5", "1.5", "0", ("0.25", "0.5"))


# ---- the series in the 128-bit binary float and where it gives way -------------------------
# A parameter 1e-4 or more from a non-positive integer, and a sum cancelling
# up to about 3 digits, take the binary loop; closer or more, the decimal one.
kummer("-2.9998", "1.5", "2")                          # a term ratio's zero 2e-4 away
kummer("-2.99999", "1.5", "2")                         # 1e-5 away: the decimal loop
kummer("0.5", "-1.9998", "3", dbl="1e-12")             # a denominator's pole 2e-4 away (the double's
                                                       # rounding of b comes back 1e4 times)
kummer("0.5", "-1.99999", "3", dbl="1e-11")
kummer("0.5", "1.5", "-6")                             # cancels about 2 digits
kummer("0.5", "1.5", "-9")                             # about 4: the decimal loop
kummer("2.5", "1.5", "1e-300")                         # a far exponent
kummer(("1.5", "-0.5"), "2.5", ("-7", "2"))            # complex ratio
zero_one("1", "-12")
gauss("100.5", "0.25", "200.75", "0.3")                # large parameters
gauss("0.5", "0.25", "-1.9998", "0.3", dbl="1e-12")
gauss("1.5", "2.5", "0.75", ("0.5", "0.866"))          # Taylor steps in the binary float
gauss("-2.5", "3.3", "0.1", ("0.5", "0.866"))
gauss("0.3", "0.7", "1.5", ("0.49", "-0.87"))
# U by Miller's recurrence with a larger a: its start grows with sqrt(a)
tricomi("4.91", "-2.996", "60.5")
tricomi("8.35", "-3.2", "58.7")
tricomi("11.4", "-2.44", "46")
tricomi("11.3", "-2.84", "7.3")
tricomi("14.5", "1.5", "20")                           # beyond a = 12 a later start checks the first
tricomi("20.25", "-1.5", "40")
tricomi("13.5", "2.25", "9")
# gamma arguments an integer apart share one gamma call
gauss("0.25", "-3.75", "5.5", "-7")                    # 0.25 and -3.75 across the poles
gauss(("0.5", "0.5"), "0.75", ("2.5", "0.5"), ("-6", "1"))
gauss("0.5", "0.25", "16.75", "-3")                    # Gamma(16.25) from Gamma(0.25): the longest shift


# ---- large arguments and parameters ----------------------------------------------------
BEYOND = ": the result is beyond the range of numbers"


def beyond(name, args):
    ROWS.append((name, args, "E:" + name + BEYOND, None))


# 1F1 at large |z|: Kummer's e^z travels inside the asymptotic exponent (the
# number's own e^(5e9) is beyond its range); a result that truly is beyond it
# is refused so, never printed as 0.
kummer("-1.5", "2.5", "-5e9")
kummer("0.5", "1.5", "-5e9")
kummer("0.5", "1.5", "-1e300")
kummer("2.5", "1.5", "-1e12")
kummer("0.5", "1.5", "800", dbl="skip")               # about 1e345: beyond the double only
kummer_r("-1.5", "2.5", "-5e9")
beyond("HG1F1", ["1.5", "2.5", "1e300"])
kummer("2.5", "1.5", "1e9", dbl="skip")                 # about 1e434294490: in range for the decimal number
beyond("HG1F1R", ["1.5", "2.5", "1e300"])
# 1F1 with |a| about 50 at |z| 200-300: the series' growing terms are
# cancellation, not divergence.
kummer("-50.5", "3", "-200")
kummer("50.5", "0.5", "300")
for a in ("-50.5", "49.75"):
    for b in ("0.5", "3", "12.25"):
        for z in ("-300", "-200", "200", "300"):
            kummer(a, b, z)
# The double build: a series that cancels more than a digit is summed again
# in the binary float (13 digits wherever the cancellation stays within
# about 19); beyond, no value (-80.5 at 70 cancels 36 digits).
kummer("-80.5", "3", "70", dbl="skip")
kummer("-35.5", "4.5", "55")
kummer("-30.25", "12.5", "70")
for a in ("-10.3", "-20.7", "-35.5"):
    for b in ("1.5", "4.5"):
        for z in range(5, 65, 5):
            kummer(a, b, str(z))

# U for a larger a at a small z: the connection formula once more with 1F1
# carrying the digits its terms cancel (about 6 here); the double build's
# recurrence starts where its error law meets the target (it started short,
# values off from the 9th digit).
tricomi("12.5", "0.5", "1")
tricomi("12.5", "2.5", "1")
tricomi("13.508098591967588", "-3.98031835683", "1.07588404439")
tricomi("20.5", "0.5", "0.5")
tricomi("30.5", "0.5", "1")
tricomi("15.75", "-2.25", "3")
tricomi("25.5", "1.25", "6")
tricomi("11.5", "0.5", "0.3", dbl="1e-12")          # 10 000 steps: their rounding
tricomi("9.5", "-1.5", "0.5")

# 0F1 beyond z = -50 and 1e4 through Bessel's J and I (the series cancels
# about 0.87 sqrt|z| digits); its regularized form the same without a gamma.
zero_one("7.1", "-10000")
zero_one("7.1", "1e5")
zero_one("1", "-250")
zero_one("7.32067", "-188.533")
zero_one("3", "-500")
zero_one("2.5", "-50")                                # the series
zero_one("2.5", "-50.01")                             # Bessel's J
zero_one("2.5", "10000")
zero_one("2.5", "10000.5")
zero_one("-3.5", "-1000")
zero_one("0.5", "-1e12")
zero_one_r("7.1", "-10000")
zero_one_r("-3", "-1000")                             # the limit at a pole of Gamma(b)
zero_one_r("-2.5", "20000")
# 1F2 at larger |z|: a convergent series, its growing terms are cancellation.
one_two("0.5", "1.5", "2.5", "-400")
one_two("1", "2", "3", "-1000", dbl="skip")           # cancels beyond the binary float
one_two("1.5", "2.5", "0.75", "2000")
# A first pass whose sum is all rounding noise understates its loss: the
# next takes twice the digits (these cancel about 90 and 40 digits).
one_two("1", "2", "3", "-1e4", dbl="skip")
kummer("-400.5", "1.5", "60", dbl="skip")

# 2F1 in the double build: the grid a x b x c x z. The two-term forms take
# six gammas (each about 1e-14 in the double build) and accept one cancelled
# digit; rows whose parameters reach 12 keep 12 digits.
GAUSS_GRID = (("-20.5", "-7.25", "0.5", "3.75", "12.5"), ("-10.25", "1.5", "8.25"), ("6.5", "1.25", "15.5"),
              ("-9", "-2.5", "-0.7", "0.45"))
gauss("-20.5", "-10.25", "6.5", "-2.5")
for a in GAUSS_GRID[0]:
    for b in GAUSS_GRID[1]:
        for c in GAUSS_GRID[2]:
            for z in GAUSS_GRID[3]:
                large = max(abs(float(a)), abs(float(b)), abs(float(c))) >= 12
                gauss(a, b, c, z, dbl="1e-12" if large else None)


# U for a large a at small and moderate z: the integral about its peak (from
# a = 12, in the double build from 1/2), where the connection formula cancels
# beyond its gammas and the recurrence would run too long. Values below the
# double's range are for the decimal number only.
tricomi("40.5", "0.5", "2")
tricomi("35.5", "-9.5", "3")
tricomi("12", "-3.3", "1")                            # the first a of the integral
tricomi("11.9", "-3.3", "1")                          # the last of the connection formula
tricomi("25.5", "0.5", "0.5")                         # the double build refused these
tricomi("50.25", "1", "0.1")
tricomi("100.5", "0.5", "0.01")
tricomi("150", "0", "6")                              # an integer b: the log series lost its digits
tricomi("60", "7.5", "30")
tricomi("120", "10", "49.9")
tricomi("200", "2.5", "3", dbl="skip")                # about 6e-393
tricomi("199.5", "-10", "0.01", dbl="skip")
tricomi("0.5", "-3.3", "2")                           # the double build's first a of the integral
# an integer b whose logarithmic series loses more than its psi values carry
tricomi("10", "-4", "6")
tricomi("8", "0", "5")
# a polynomial U at a small z: the same polynomial in z, (-1)^n (beta)_n M(-n, beta, z)
# (in 1/z its terms cancel, or look divergent)
tricomi("-36", "0.5", "0.01")
tricomi("-35.5", "0.5", "0.01")                      # a - b + 1 = -35
tricomi("-80.5", "0.5", "2")
tricomi("-200.5", "0.5", "0.5", dbl="skip")          # about 5e374


# 2F1 in the double build at random real points with parameters of size 15-25:
# the double's own gammas, powers and rounded parameters left 11.5-13 digits
# (or a refusal); the Pfaff series, the forms about 1 and about infinity.
gauss("-22.400561", "-17.462852", "19.547514", "-2.118662")
gauss("-21.824114", "-21.726883", "24.27464", "-2.449263")
gauss("-15.899958", "-18.522508", "-24.485197", "-2.64723")
gauss("16.939672", "24.914613", "-23.519344", "-1.921342")   # the double build refused it
gauss("22.188579", "1.331324", "21.431027", "0.842704")
gauss("-22.28868", "23.822209", "-15.447409", "0.769768")
gauss("-20.631872", "-20.553016", "19.196085", "0.917129")
gauss("-1.472397", "-0.318265", "3.857419", "-5.995684")
gauss("10.860772", "2.851548", "-6.510121", "-7.624514")
# the two terms about infinity cancel three digits (F about 5e-23); the input's
# rounding alone moves it by 2e-13 in the double build
gauss("17.305038", "24.313259", "-15.305961", "-32.207529", dbl="1e-12")
# a - b an integer far out: the logarithmic series about 1 in 1 / (1 - z), which
# the argument z / (z - 1) near 1 cancelled (asinh(x) / x at x = 1e3, 31623)
gauss("0.5", "0.5", "1.5", "-1000000")
gauss("0.5", "0.5", "1.5", "-1000000000")

# ---- beside real zeros ----------------------------------------------------------------
# Points at 1e-25, 1e-32 and 1e-38 from a zero (found at 150 digits), their values
# at 150 digits: every printed digit must be right there, where the sums cancel
# most of theirs. The double's rounding of such an argument alone moves the value
# by far more than the value itself: arbitrary precision only.
def beside_zero(name, params, where, f, start, step):
    with mp.workdps(150):
        lo, step = mpf(start), mpf(step)
        while f(lo) * f(lo + step) > 0:
            lo += step
        zero = mpmath.findroot(f, (lo, lo + step), solver="anderson")
        for distance in ("1e-25", "-1e-32", "1e-38"):
            x = mpmath.nstr(zero + mpf(distance), 55, strip_zeros=False)
            args = list(params)
            args.insert(where, x)
            row(name, args, f(mpf(x)), dbl="skip")


def zp(f):
    """mpmath's value at a point where it may vanish (mpmath insists on its relative accuracy)."""
    return lambda x: f(x, zeroprec=4000, maxprec=60000)


beside_zero("HG1F1", ["-2.5", "1"], 2, zp(lambda x, **k: mpmath.hyp1f1(mpf("-2.5"), 1, x, **k)), "0.5", "0.25")
beside_zero("HG1F1R", ["-2.5", "1.5"], 2,
            zp(lambda x, **k: mpmath.hyp1f1(mpf("-2.5"), mpf("1.5"), x, **k) * mpmath.rgamma(mpf("1.5"))), "0.5", "0.25")
beside_zero("HG0F1", ["2.5"], 1, zp(lambda x, **k: mpmath.hyp0f1(mpf("2.5"), x, **k)), "-3", "-0.5")
# below z = -50, where 0F1 is taken through Bessel's J (found by beside_zeros.py)
beside_zero("HG0F1", ["2.5"], 1, zp(lambda x, **k: mpmath.hyp0f1(mpf("2.5"), x, **k)), "-60", "-0.5")
beside_zero("HG0F1R", ["2.5"], 1,
            zp(lambda x, **k: mpmath.hyp0f1(mpf("2.5"), x, **k) * mpmath.rgamma(mpf("2.5"))), "-60", "-0.5")
beside_zero("HG2F1", ["1.5", "-3.5", "0.5"], 3,
            zp(lambda x, **k: mpmath.hyp2f1(mpf("1.5"), mpf("-3.5"), mpf("0.5"), x, **k)), "0.01", "0.02")
beside_zero("HG1F2", ["-2.5", "1.5", "2"], 3,
            zp(lambda x, **k: mpmath.hyper([mpf("-2.5")], [mpf("1.5"), 2], x, **k)), "1", "0.25")
# U: the logarithmic series (an integer b), the connection formula and the
# recurrence (whose last step then cancels)
beside_zero("HGU", ["-2.5", "1"], 2, zp(lambda x, **k: mpmath.hyperu(mpf("-2.5"), 1, x, **k)), "0.5", "0.25")
beside_zero("HGU", ["-2.3", "0.7"], 2, zp(lambda x, **k: mpmath.hyperu(mpf("-2.3"), mpf("0.7"), x, **k)), "0.2", "0.2")
beside_zero("HGU", ["-6.3", "2"], 2, zp(lambda x, **k: mpmath.hyperu(mpf("-6.3"), 2, x, **k)), "11.7", "0.41")


def write():
    rr.header(__doc__, "gen_specfun_hypergeometric.py")
    current = None
    for name, args, value, dbl in ROWS:
        dbl_digits = "13" if dbl is None else ("-" if dbl == "skip" else str(-int(dbl.split("e")[1])))
        key = (name, dbl_digits)
        if key != current:
            suffix = "" if dbl is None else ("-no-double" if dbl == "skip" else "-dbl" + dbl_digits)
            rr.section(name.lower() + suffix, ap=28, dbl=dbl_digits)
            current = key
        if isinstance(value, str):
            expected = rr.error(value[2:])
        else:
            # U has no zeros where these rows take it: a tiny value is no noise.
            expected = rr.value(value, small=(name == "HGU"))
        rr.row(name.lower(), [token(a) for a in args], expected)


def probe_rows():
    # Found by the probe (beside_zeros.py): a complex series whose parts
    # differ by many orders (1F1 and U beside a zero, moved off the axis).
    rr.section("complex-beside-zeros", ap=21, dbl="-", each_part=True)
    beside_zeros.table_rows("hypergeometric", lambda f, args: f in ("hg1f1", "hgu") and isinstance(args[2], mpmath.mpc))


# U with one part far below the other, each part to its own size (mpmath at
# 700 digits; the negative axis also from DLMF 13.2.41 at 700 digits): the
# connection formula judged the small part's loss against the larger one, and
# on the negative axis an exponentially small real part cancels out of its
# large terms.
SMALL_PART_ROWS = [
    ("3", "-0.5", ("0.5", "1e-10")),
    ("3", "-0.5", ("0.5", "1e-30")),
    ("-2.5", "0.4", "-30"),
    ("-2.5", "0.4", ("-30", "1e-10")),
    ("-2.5", "0.4", ("-30", "-1e-10")),
    ("-2.5", "0.4", "-3"),
    (("0.3", "0.2"), "0.4", "-30"),
]


def across_cut(a, b, z):
    """U(a, b, z) for Re z < 0 from U and M at x = -z (DLMF 13.2.41)."""
    s = -1 if mpmath.im(z) < 0 else 1
    x = -z
    turn = lambda t: mpmath.expjpi(-s * t)
    return mpmath.gamma(b - a) * mpmath.exp(-x) * turn(a) * (
        mpmath.hyp1f1(b - a, b, x) * mpmath.rgamma(b) - turn(b - a) * mpmath.hyperu(b - a, b, x) * mpmath.rgamma(a))


def small_part_rows():
    rr.section("hgu-small-parts", ap=28, dbl=13, each_part=True)
    for a, b, z in SMALL_PART_ROWS:
        with mp.workdps(700):
            av, bv, zv = num(a), num(b), num(z)
            value = mpmath.hyperu(av, bv, zv)
            if mpmath.re(zv) < 0:
                check = across_cut(av, bv, zv)
                assert abs(mpmath.re(value - check)) < abs(mpmath.re(value)) * mpf("1e-40")
                assert abs(mpmath.im(value - check)) < abs(mpmath.im(value)) * mpf("1e-40")
            rr.row("hgu", [token(a), token(b), token(z)], rr.value(value, small=True))


# U of a large a beside the positive axis, where the complex kernels decline
# (every row refused before): mpmath at 700 digits, the small part confirmed
# by the first-order term -i eps a U(a+1, b+1, x) (eps below 1e-9) or by the
# integral e^(-zt) t^(a-1) (1+t)^(b-a-1) / Gamma(a) (the larger eps).
BESIDE_AXIS_ROWS = [
    ("30", "5.5", ("2", "1e-40")),
    ("30", "5.5", ("2", "1e-10")),
    ("30", "5.5", ("2", "1e-3")),
    ("30", "5.5", ("2", "-1e-25")),
    ("25.5", "3.5", ("1.5", "1e-30")),
    ("40", "0.5", ("3", "1e-20")),
    ("20.5", "-2.5", ("4", "1e-15")),
    ("30", "5.5", ("2", "0.1")),
    ("30", "5.5", ("2", "0.2")),
    ("30", "5.5", ("2", "-0.15")),
    ("25", "-3.5", ("3", "0.3")),
]


def beside_axis_rows():
    rr.section("hgu-large-a-beside-the-axis", ap=21, dbl="-", each_part=True)
    for a, b, z in BESIDE_AXIS_ROWS:
        with mp.workdps(700):
            av, bv, zv = num(a), num(b), num(z)
            value = mpmath.hyperu(av, bv, zv)
            x, eps = mpmath.re(zv), mpmath.im(zv)
            if abs(eps) < mpf("1e-9"):
                check = -eps * av * mpmath.hyperu(av + 1, bv + 1, x)
                assert abs(mpmath.im(value) - check) < abs(check) * mpf("1e-15")
        if abs(eps) >= mpf("1e-9"):
            with mp.workdps(60):
                check = mpmath.quad(lambda t: mpmath.exp(-zv * t) * t ** (av - 1) * (1 + t) ** (bv - av - 1),
                                    [0, 1, 10, mpmath.inf]) * mpmath.rgamma(av)
                assert abs(mpmath.im(value - check)) < abs(mpmath.im(value)) * mpf("1e-30")
        rr.row("hgu", [token(a), token(b), token(z)], rr.value(value, small=True))


def confirmed(f, args, low=700, high=900):
    """f(*args) at `high` digits, each part agreeing with `low` digits to 1e-40."""
    values = []
    for dps in (low, high):
        with mp.workdps(dps):
            values.append(mpmath.mpmathify(f(*[num(x) for x in args])))
    with mp.workdps(high):
        for p, q in ((mpmath.re(values[0]), mpmath.re(values[1])), (mpmath.im(values[0]), mpmath.im(values[1]))):
            assert abs(p - q) <= abs(q) * mpf("1e-40"), (args, p, q)
    return values[1]


# A part of 1F1 or U that a power's or an exponential's rotation makes small
# out of large parts (its argument on the curve where that part vanishes,
# written to 30 digits): formerly right only to the digits the whole value
# kept. mpmath at 700 digits, confirmed at 900.
ROTATED_PART_ROWS = [
    ("hgu", "1.5", "2.5", ("50.0", "86.60254037844386467637231708")),
    ("hgu", "2.5", "0.5", ("47.53026478118198703703082053", "36.61794546162757119255850229")),
    ("hgu", "-2.5", "0.5", ("73.50565294516794902675125363", "51.93186868488868869647438398")),
    ("hgu", "2.5", "0.5", ("96.0589565865188427903982757197", "71.9213240945221212940521315919")),
    ("hgu", "0.75", "0.25", ("-76.1287479037917286997792117497", "129.2455559878208209853494599")),
    ("hgu", "3.25", "1.5", ("87.965935737303039398980405348", "47.5604263002411699181707200536")),
    ("hgu", "2.5", "0.5", ("23.2817484544118093530902928198", "18.919835858312654144285952253")),
    ("hgu", "1.25", "0.5", ("0.986774934666254945380503828913", "7.93890894445290941101395613084")),
    ("hgu", "4.5", "-0.5", ("83.8865420983377178085945631127", "32.6044177188278245144917082999")),
    ("hg1f1", "1.5", "2.5", ("-50.000000000000000000119943102", "86.602540378443864676303067893")),
    ("hg1f1", "-2.5", "0.5", ("-72.1236179173449389147842883614", "53.8347818655638289577227568241")),
    ("hg1f1", "3.5", "1.25", ("-51.9115775020791943479865128624", "60.8702564578598209221753040857")),
]

# U beside the negative axis, where its expansion leaves out the recessive
# term e^z z^(a-b) that the cut's imaginary part is made of: mpmath at 700
# digits, confirmed across the cut (DLMF 13.2.41) at 700.
CUT_ROWS = [
    ("2", "-0.5", ("-100", "1e-20")),
    ("2", "-0.5", ("-100", "1e-60")),
    ("2", "-0.5", ("-100", "-1e-300")),
    ("3", "0.5", ("-110", "1e-30")),
    # an integer b (the logarithmic series left noise in the small part)
    ("50.5", "120", ("-200", "1e-25")),
    ("2.5", "3", ("-50", "1e-30")),
]

# U at a large a off the real axis, formerly refused (every complex route
# declined): mpmath at 700 digits, confirmed at 900 and, right of the
# imaginary axis, by the integral e^(-zt) t^(a-1) (1+t)^(b-a-1) / Gamma(a).
LARGE_A_ROWS = [
    ("30", "0.5", ("2", "1")),
    ("60.5", "1.5", ("8", "0.7")),
    ("20", "0.5", ("2", "1")),
    ("20", "2", ("2", "1")),
    ("100", "1.5", ("5", "-3")),
    ("45.25", "-0.5", ("1", "-1.5")),
    ("120", "3.25", ("15", "-10")),
    ("200", "0.5", ("0", "20")),
    ("80", "0.5", ("-3", "4")),
    ("35", "1.5", ("0.5", "-1.5")),
    ("150.5", "-2.5", ("20", "3")),
    # an integer b (the logarithmic series cancelled beyond its gammas)
    ("100", "2", ("15", "-10")),
    ("100", "2", ("8", "0.7")),
    ("60.5", "2", ("20", "3")),
    ("60.5", "2", ("15", "-10")),
    ("45", "-3", ("9", "2")),
]


def part_rows():
    rr.section("hypergeometric-rotated-parts", ap=21, dbl="-", each_part=True)
    for name, a, b, z in ROTATED_PART_ROWS:
        f = mpmath.hyperu if name == "hgu" else mpmath.hyp1f1
        rr.row(name, [token(a), token(b), token(z)], rr.value(confirmed(f, (a, b, z)), small=True))
    rr.section("hgu-recessive-part-on-the-cut", ap=21, dbl="-", each_part=True)
    for a, b, z in CUT_ROWS:
        # no transformation at a pole of b - a, and mpmath's U(b - a, b, x) of
        # an integer b is slow: there two precisions instead
        if is_pole(mpf(b) - mpf(a)) or mpf(b) == int(mpf(b)):
            value = confirmed(mpmath.hyperu, (a, b, z))
        else:
            with mp.workdps(700):
                av, bv, zv = num(a), num(b), num(z)
                value, check = mpmath.hyperu(av, bv, zv), across_cut(av, bv, zv)
                assert abs(mpmath.im(value - check)) < abs(mpmath.im(value)) * mpf("1e-40")
        rr.row("hgu", [token(a), token(b), token(z)], rr.value(value, small=True))
    rr.section("hgu-large-a-off-the-axis", ap=21, dbl="-", each_part=True)
    for a, b, z in LARGE_A_ROWS:
        value = confirmed(mpmath.hyperu, (a, b, z))
        av, bv, zv = num(a), num(b), num(z)
        if mpmath.re(zv) > 0:
            # the integrand turns with Im z: its cancellation needs the digits
            with mp.workdps(110):
                check = mpmath.quad(lambda t: mpmath.exp(-zv * t) * t ** (av - 1) * (1 + t) ** (bv - av - 1),
                                    mpmath.linspace(0, 40, 161) + [mpmath.inf]) * mpmath.rgamma(av)
                assert abs(check - value) < abs(value) * mpf("1e-30"), (a, b, z)
        rr.row("hgu", [token(a), token(b), token(z)], rr.value(value, small=True))


if __name__ == "__main__":
    write()
    probe_rows()
    small_part_rows()
    beside_axis_rows()
    part_rows()
    hyper_dbl_parts.rows()
    hyper_cut_parts.rows()
