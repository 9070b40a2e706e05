"""Points beside the zeros of the special functions, and at their exact
points, with mpmath references: where a result is far below the terms that
form it. Each point is a zero found by mpmath at 120 digits (or an exact
number), written to 50 significant digits, moved by 1e-25, -1e-32 and 1e-38
(and along the imaginary axis for a complex zero): an exact decimal a user
reaches by typing a root. The reference is the function at that decimal,
at 150 digits.

Two uses:
  * the family generators (gen_specfun_*.py) import it and write rows for
    the points named in KEPT (rows(family) below): the tables' lean share;
  * run alone, it probes every point on the console calculator and lists
    those whose printed digits are wrong (or refused):

        /usr/bin/python3 beside_zeros.py build/bin/ZELCalcC [family...]
"""
import re
from decimal import Decimal, getcontext
import subprocess
from concurrent.futures import ThreadPoolExecutor
import sys

import mpmath as mp
from mpmath import mpf, mpc

mp.mp.dps = 150
getcontext().prec = 200
DISTANCES = ("1e-25", "-1e-32", "1e-38")
ZERO_DIGITS = 50


def root(f, guess):
    """A zero of f near guess (a number or a bracket), at 150 digits."""
    if isinstance(guess, tuple):
        return mp.findroot(f, guess, solver="anderson", verify=False)
    return mp.findroot(f, guess, verify=False)


def typed(z):
    """A zero as a user types it: a decimal of 50 significant digits (an
    exact number stays exact)."""
    if isinstance(z, (int, str)):
        return Decimal(z)
    return Decimal(mp.nstr(z, ZERO_DIGITS, min_fixed=-mp.inf, max_fixed=mp.inf))


def text(x):
    """An argument as the expression language reads it."""
    if isinstance(x, int):
        return str(x)
    if isinstance(x, str):
        return x
    if isinstance(x, mpc):
        re_, im = text(x.real), text(abs(x.imag))
        return "(%s%s%si)" % (re_, "-" if x.imag < 0 else "+", im)
    return mp.nstr(x, 90, strip_zeros=True, min_fixed=-mp.inf, max_fixed=mp.inf) if x != 0 else "0"


def beside(z, complex_too=False):
    """The typed zero moved by each distance (and by each distance times i),
    exact decimals (held at 150 digits: their text at 90 is the decimal)."""
    if isinstance(z, mpc):
        re_, im = typed(z.real), typed(z.imag)
        points = [mpc(mpf(str(re_ + Decimal(d))), mpf(str(im))) for d in DISTANCES]
        if complex_too:
            points += [mpc(mpf(str(re_)), mpf(str(im + Decimal(d)))) for d in DISTANCES]
        return points
    points = [mpf(str(typed(z) + Decimal(d))) for d in DISTANCES]
    if complex_too:
        points += [mpc(mpf(str(typed(z))), mpf(d)) for d in DISTANCES]
    return points


class Family:
    """Points of one family: (name, argument list, reference) triples."""

    def __init__(self, name):
        self.name = name
        self.points = []

    def add(self, function, f, args_at, zeros, complex_too=False):
        """f(*args_at(x)) beside each zero (args_at gives the row's arguments)."""
        for z in zeros:
            for x in beside(z, complex_too):
                args = args_at(x)
                self.points.append((function, args, f(*args)))

    def exact(self, function, args, value):
        self.points.append((function, list(args), mpf(value)))


# ---- the families ------------------------------------------------------------------------

def gamma_family():
    fam = Family("gamma")
    fam.add("lngamma", mp.loggamma, lambda x: [x], [1, 2], complex_too=True)
    # ln|Gamma| = 0 on the negative axis: the real part of a complex result.
    neg = [root(lambda x: mp.re(mp.loggamma(x)), g) for g in (-2.457, -2.747, -3.144, -3.955)]
    fam.add("lngamma", mp.loggamma, lambda x: [x], neg)
    psi0 = [root(mp.digamma, (mpf(-n) - mpf("0.999"), mpf(-n) - mpf("0.001"))) for n in (0, 1, 2, 9, 99)]
    fam.add("psi", mp.digamma, lambda x: [x], [root(mp.digamma, mpf("1.46"))] + psi0)
    fam.add("psi", mp.digamma, lambda x: [x], [root(mp.digamma, mpf("1.46")), psi0[1]], complex_too=True)
    harm = [root(mp.harmonic, (mpf(-n) - mpf("0.999"), mpf(-n) - mpf("0.001"))) for n in (1, 2, 10)]
    fam.add("harmonic", mp.harmonic, lambda x: [x], [0] + harm)
    fam.add("poch", mp.rf, lambda x: [x, mpf("2.5")], [-3, 0])
    fam.add("poch", mp.rf, lambda x: [x, 3], [-1, -2])
    zeros = [-2, -4, -20, -100]
    fam.add("zeta", mp.zeta, lambda x: [x], zeros)
    fam.add("zeta", mp.zeta, lambda x: [x], [-2], complex_too=True)
    fam.add("harmonic", mp.harmonic, lambda x: [x], [0], complex_too=True)
    fam.add("poch", mp.rf, lambda x: [x, mpf("2.5")], [-3], complex_too=True)
    # Beside the real axis the imaginary part of gamma (at a pole, the real
    # part) is far below the modulus: the cosine or sine of a phase beside
    # a multiple of pi/2.
    for z in (0, -3, mpf("-2.5"), mpf("1.5")):
        for d in DISTANCES:
            x = mpc(mpf(str(typed(z))), mpf(d))
            fam.points.append(("gamma", [x], mp.gamma(x)))
    fam.points.append(("beta", [mpc(-3, mpf("1e-25")), mpf("2.5")], mp.beta(mpc(-3, mpf("1e-25")), mpf("2.5"))))
    # zeta beside its pole off the axis (the real part, Euler's gamma, is
    # 1e-30 of the modulus); psi beside a pole likewise.
    for d in DISTANCES:
        for f, fm, z in (("zeta", mp.zeta, 1), ("psi", mp.digamma, -3)):
            x = mpc(z, mpf(d))
            fam.points.append((f, [x], fm(x)))
    # Zeros through 1/Gamma: beta at a + b a pole, Q and I at a shape beside
    # a negative integer; Gamma(0, x) = E1(x) beside where its real part,
    # -Ei(-x), vanishes.
    fam.add("beta", mp.beta, lambda x: [x, mpf("0.5")], [mpf("-2.5")])
    fam.add("gammar", lambda a, x: mp.gammainc(a, x, regularized=True), lambda x: [x, mpf("1.5")], [-2])
    fam.add("betar", lambda a, b, x: mp.betainc(a, b, 0, x, regularized=True), lambda x: [2, x, mpf("0.5")], [-2])
    fam.add("gammai", lambda a, x: mp.gammainc(a, x), lambda x: [0, x], [-root(mp.ei, mpf("0.37"))])
    fam.exact("beta", [mpf("-2.5"), mpf("0.5")], 0)
    # B_x on the negative axis with a half-integral a: x^a is imaginary, the
    # real part exactly 0.
    for a, b in ((mpf("2.5"), 2), (mpf("0.5"), 2), (mpf("1.5"), mpf("0.5"))):
        x = mpf("-0.3")
        fam.points.append(("betai", [a, b, x], mpc(0, mp.im(mp.betainc(a, b, 0, x)))))
    # Gamma(a, x) of a non-integral a on the negative axis: its real part's zeros.
    for a in (mpf("1.5"), mpf("2.5"), mpf("-0.5"), mpf("-1.5"), mpf("0.3")):
        zs = scan_zeros(lambda x, a=a: mp.re(mp.gammainc(a, x)), mpf(-12), mpf("-0.01"), steps=200, count=1)
        fam.add("gammai", lambda aa, x: mp.gammainc(aa, x), lambda x, a=a: [a, x], zs)
    fam.add("zeta", mp.zeta, lambda x: [x], [mp.zetazero(n) for n in (1, 2, 3, 30)], complex_too=True)
    # Gamma(n, x) = (n-1)! e^-x e_(n-1)(x): zeros on the negative axis for even n.
    for n in (2, 4, 6):
        e = lambda x, n=n: mp.gammainc(n, x)
        z = root(e, -1 if n == 2 else mpf(-1.6) if n == 4 else mpf(-2.18))
        fam.add("gammai", lambda a, x: mp.gammainc(a, x), lambda x, n=n: [n, x], [z], complex_too=(n == 2))
        fam.add("gammar", lambda a, x: mp.gammainc(a, x, regularized=True), lambda x, n=n: [n, x], [z])
    # B_x(a, b) with integer a, b: polynomials with zeros past 1.
    fam.add("betai", lambda a, b, x: mp.betainc(a, b, 0, x), lambda x: [2, 2, x], [mpf("1.5")])
    fam.add("betai", lambda a, b, x: mp.betainc(a, b, 0, x), lambda x: [1, 2, x], [2])
    fam.add("betar", lambda a, b, x: mp.betainc(a, b, 0, x, regularized=True), lambda x: [3, 2, x],
            [mpf(4) / 3])
    # x^2.5 (1/2.5 - x/3.5): a real value past 1 (b an integer) with a zero.
    fam.add("betai", lambda a, b, x: mp.re(mp.betainc(a, b, 0, x)), lambda x: [mpf("2.5"), 2, x],
            [mpf("1.4")])
    fam.add("betar", lambda a, b, x: mp.betainc(a, b, 0, x, regularized=True), lambda x: [2, 2, x], [mpf("1.5")])
    # The inverse of Q next to q = 1: a tiny root.
    for a in (2, mpf("0.5"), 30):
        for d in ("1e-25", "1e-40"):
            q = 1 - mpf(d)
            # P(a, x) = 1 - q, solved for ln x (P = x^a/Gamma(a+1) (1 + O(x)) there).
            p = mpf(d)
            t = root(lambda t: mp.log(mp.gammainc(a, 0, mp.exp(t), regularized=True)) - mp.log(p),
                     mp.log(p * mp.gamma(a + 1)) / a)
            fam.points.append(("igammar", [a, q], mp.exp(t)))
    fam.exact("lngamma", [1], 0)
    fam.exact("lngamma", [2], 0)
    fam.exact("harmonic", [0], 0)
    fam.exact("gammai", [2, -1], 0)
    fam.exact("gammar", [2, -1], 0)
    fam.exact("betai", [2, 2, "1.5"], 0)
    fam.exact("betai", [1, 2, 2], 0)
    fam.exact("betar", [2, 2, "1.5"], 0)
    fam.exact("poch", [-3, "2.5"], 0)
    fam.exact("zeta", [-2], 0)
    return fam


def erf_family():
    fam = Family("erf")
    fam.add("erf", mp.erf, lambda x: [x], [0])
    fam.add("erf", mp.erf, lambda x: [x], [root(mp.erf, mpc("1.45", "1.88"))], complex_too=True)
    fam.add("erfc", mp.erfc, lambda x: [x], [root(mp.erfc, mpc("-1.35", "1.99"))], complex_too=True)
    fam.add("ierf", mp.erfinv, lambda x: [x], [0])
    fam.add("ierfc", lambda y: mp.erfinv(1 - y), lambda x: [x], [1])
    fam.add("dawson", lambda x: mp.sqrt(mp.pi) / 2 * mp.exp(-x * x) * mp.erfi(x), lambda x: [x], [0])
    fam.add("ei", mp.ei, lambda x: [x], [root(mp.ei, mpf("0.37"))], complex_too=True)
    fam.exact("erf", [0], 0)
    fam.exact("ierfc", [1], 0)
    return fam


def jacobi(name, u, m):
    """jacXY = X / Y of sn, cn, dn and 1 (n)."""
    part = {"s": lambda: mp.ellipfun("sn", u, m), "c": lambda: mp.ellipfun("cn", u, m),
            "d": lambda: mp.ellipfun("dn", u, m), "n": lambda: mpf(1)}
    return part[name[3]]() / part[name[4]]()


def jacobi_family():
    fam = Family("jacobi")
    def sn(u, m):
        return mp.ellipfun("sn", u, m)
    def cn(u, m):
        return mp.ellipfun("cn", u, m)
    def dn(u, m):
        return mp.ellipfun("dn", u, m)
    for m in (mpf("0.5"), mpf("0.99"), mpf(-2), mpf("1e-6")):
        k = mp.ellipk(m)
        sn_zeros = [root(lambda u: sn(u, m), 2 * k), root(lambda u: sn(u, m), 20 * k)]
        cn_zeros = [root(lambda u: cn(u, m), k), root(lambda u: cn(u, m), 101 * k)]
        for name in ("jacsn", "jacsc", "jacsd"):
            fam.add(name, lambda u, mm, n=name: jacobi(n, u, mm), lambda x, m=m: [x, m], sn_zeros[:1])
        fam.add("jacsn", lambda u, mm: jacobi("jacsn", u, mm), lambda x, m=m: [x, m], sn_zeros[1:])
        for name in ("jaccn", "jaccd", "jaccs"):
            fam.add(name, lambda u, mm, n=name: jacobi(n, u, mm), lambda x, m=m: [x, m], cn_zeros[:1])
        fam.add("jaccn", lambda u, mm: jacobi("jaccn", u, mm), lambda x, m=m: [x, m], cn_zeros[1:])
        fam.add("jacphi", lambda u, mm: mp.atan2(mp.re(sn(u, mm)), mp.re(cn(u, mm))), lambda x, m=m: [x, m], [0])
    for m in (mpf(3), mpf("1.5")):
        # sn(u|m) = sn(u sqrt m|1/m) / sqrt m, dn(u|m) = cn(u sqrt m|1/m)
        k = mp.ellipk(1 / m) / mp.sqrt(m)
        fam.add("jacsn", lambda u, mm: jacobi("jacsn", u, mm), lambda x, m=m: [x, m], [2 * k])
        for name in ("jacdn", "jacdc", "jacds"):
            fam.add(name, lambda u, mm, n=name: jacobi(n, u, mm), lambda x, m=m: [x, m], [k])
    # m = 0: sin and cos; complex u beside the zeros; far out; am beside sn's zero (m > 1).
    fam.add("jacsn", lambda u, mm: mp.sin(u), lambda x: [x, 0], [mp.pi, 100 * mp.pi])
    fam.add("jaccn", lambda u, mm: mp.cos(u), lambda x: [x, 0], [mp.pi / 2])
    k = mp.ellipk(mpf("0.5"))
    fam.add("jacsn", lambda u, mm: jacobi("jacsn", u, mm), lambda x: [x, mpf("0.5")], [2 * k], complex_too=True)
    fam.add("jaccn", lambda u, mm: jacobi("jaccn", u, mm), lambda x: [x, mpf("0.5")], [k, 1001 * k],
            complex_too=True)
    k3 = mp.ellipk(mpf(1) / 3) / mp.sqrt(3)
    fam.add("jacphi", lambda u, mm: mp.asin(mp.re(sn(u, mm))), lambda x: [x, 3], [2 * k3])
    for m in ("0.5", 3, 0, 1):
        fam.exact("jacsn", [0, m], 0)
    return fam


def polynomial_family():
    fam = Family("polynomials")
    def zeros_of(f, n, guesses):
        return [root(lambda x: f(n, x), g) for g in guesses]
    for n in (2, 3, 10, 51, 300):
        g = [mp.cos(mp.pi * (k - mpf(1) / 4) / (n + mpf(1) / 2)) for k in (1, (n + 1) // 2)]
        fam.add("lege", mp.legendre, lambda x, n=n: [n, x], zeros_of(mp.legendre, n, g))
    for n in (2, 5, 20, 100):
        # the largest zero and one near the middle
        big = mp.sqrt(2 * n + 1) - mpf("1.856") * (2 * n + 1) ** (-mpf(1) / 6)
        mid = mp.pi / (2 * mp.sqrt(2 * n + 1)) * (2 if n % 2 else 1)
        fam.add("herm", mp.hermite, lambda x, n=n: [n, x], zeros_of(mp.hermite, n, [big, mid]))
    for n in (2, 5, 30):
        small = mpf("1.4458") / (n + mpf("0.5"))
        lag = lambda n, x: mp.laguerre(n, 0, x)
        fam.add("lagu", lag, lambda x, n=n: [n, x], zeros_of(lag, n, [small]))
    fam.add("lagu", lambda n, x: mp.laguerre(n, 0, x), lambda x: [2, x], [2 + mp.sqrt(2)])
    # the largest zeros, where the terms are largest against the value
    lag = lambda n, x: mp.laguerre(n, 0, x)
    fam.add("lagu", lag, lambda x: [10, x], zeros_of(lag, 10, [mpf("29.92")]))
    fam.add("lagu", lag, lambda x: [30, x], zeros_of(lag, 30, [mpf("104.16")]))
    # cheb2(n, x) = sin(n acos x) = sqrt(1 - x^2) U_(n-1)(x)
    t = lambda n, x: mp.chebyt(n, x)
    u = lambda n, x: mp.sin(n * mp.acos(x))
    for n in (2, 3, 10, 1000):
        fam.add("cheb1", t, lambda x, n=n: [n, x], [mp.cos(mp.pi / (2 * n)), mp.cos((n - 1) * mp.pi / (2 * n))])
        fam.add("cheb2", u, lambda x, n=n: [n, x], [mp.cos(mp.pi / n)])
    fam.add("cheb2", u, lambda x: [3, x], [mpf("0.5")])
    for name, n, x in (("cheb2", 3, "0.5"), ("cheb2", 6, "0.5"), ("cheb2", 102, "-0.5"), ("lagu", 1, 1),
                       ("lege", 3, 0), ("herm", 3, 0), ("cheb1", 3, 0)):
        fam.exact(name, [n, x], 0)
    return fam


def scan_zeros(f, lo, hi, steps=400, count=2):
    """The first sign changes of f on [lo, hi], refined."""
    found = []
    with mp.workdps(30):
        xs = [lo + (hi - lo) * k / steps for k in range(steps + 1)]
        vs = [f(x) for x in xs]
        vs = [v if mp.isfinite(v) else mpf(0) for v in vs]
    for k in range(steps):
        if vs[k] * vs[k + 1] < 0:
            found.append(root(f, (xs[k], xs[k + 1])))
            if len(found) == count:
                break
    return found


def zp(f):
    """mpmath's function where it may vanish (it insists on relative accuracy)."""
    return lambda *args: f(*args, zeroprec=4000, maxprec=60000)


def hypergeometric_family():
    fam = Family("hypergeometric")
    cases = [
        ("hg1f1", mp.hyp1f1, [mpf("-2.5"), 1], 0, 15),
        ("hg1f1", mp.hyp1f1, [-3, mpf("1.5")], 0, 15),
        ("hg1f1", mp.hyp1f1, [mpf("-20.5"), 3], 0, 30),
        ("hg1f1r", lambda a, b, z: mp.hyp1f1(a, b, z) / mp.gamma(b), [mpf("-2.5"), mpf("0.5")], 0, 15),
        ("hgu", mp.hyperu, [mpf("-2.5"), 1], 0, 15),
        ("hgu", mp.hyperu, [-3, mpf("1.5")], 0, 15),
        ("hgu", mp.hyperu, [mpf("-10.5"), mpf("0.5")], 0, 30),
        ("hg2f1", mp.hyp2f1, [-3, 2, mpf("1.5")], 0, 1),
        ("hg2f1", mp.hyp2f1, [mpf("-2.5"), 1, mpf("1.5")], 0, 1),
        ("hg2f1", mp.hyp2f1, [mpf("-5.5"), 2, mpf("0.5")], -1, 1),
        ("hg2f1r", lambda a, b, c, z: mp.hyp2f1(a, b, c, z) / mp.gamma(c), [mpf("-2.5"), 1, mpf("1.5")], 0, 1),
        ("hg0f1", mp.hyp0f1, [1], -50, 0),
        ("hg0f1", mp.hyp0f1, [mpf("2.5")], -80, 0),
        ("hg0f1r", lambda b, z: mp.hyp0f1(b, z) / mp.gamma(b), [mpf("2.5")], -80, 0),
        ("hg1f2", mp.hyp1f2, [mpf("0.5"), mpf("1.5"), mpf("2.5")], -200, 0),
        ("hg1f2", mp.hyp1f2, [-2, mpf("1.5"), mpf("0.5")], 0, 20),
        ("hg2f1", mp.hyp2f1, [mpf("-2.5"), 1, mpf("1.5")], -30, -1),
        ("hg2f1", mp.hyp2f1, [mpf("-3.5"), mpf("0.5"), mpf("4.5")], -30, -1),
    ]
    for name, f, params, lo, hi in cases:
        g = lambda z, f=f, params=params: f(*(params + [z]))
        zs = scan_zeros(g, mpf(lo), mpf(hi))
        fam.add(name, lambda *a, f=f: f(*a), lambda x, params=params: params + [x], zs)
    zs = scan_zeros(lambda z: mp.hyp1f1(mpf("-2.5"), 1, z), mpf(0), mpf(15), count=1)
    fam.add("hg1f1", mp.hyp1f1, lambda x: [mpf("-2.5"), 1, x], zs, complex_too=True)
    zs = scan_zeros(lambda z: mp.hyperu(mpf("-2.5"), 1, z), mpf("0.01"), mpf(15), count=1)
    fam.add("hgu", mp.hyperu, lambda x: [mpf("-2.5"), 1, x], zs, complex_too=True)
    zs = scan_zeros(lambda z: zp(mp.hyperu)(mpf("-2.3"), mpf("0.7"), z), mpf("0.01"), mpf(15), count=1)
    fam.add("hgu", zp(mp.hyperu), lambda x: [mpf("-2.3"), mpf("0.7"), x], zs, complex_too=True)
    zs = scan_zeros(lambda z: zp(mp.hyp2f1)(mpf("-2.5"), 1, mpf("1.5"), z), mpf(0), mpf("0.99"), count=1)
    fam.add("hg2f1", zp(mp.hyp2f1), lambda x: [mpf("-2.5"), 1, mpf("1.5"), x], zs, complex_too=True)
    zs = scan_zeros(lambda z: zp(mp.hyp2f1)(mpf("1.5"), mpf("-3.5"), mpf("0.5"), z), mpf("0.01"), mpf("0.99"),
                    count=1)
    fam.add("hg2f1", zp(mp.hyp2f1), lambda x: [mpf("1.5"), mpf("-3.5"), mpf("0.5"), x], zs, complex_too=True)
    zs = scan_zeros(lambda z: zp(mp.hyp0f1)(mpf("2.5"), z), mpf(-80), mpf(0), count=2)
    fam.add("hg0f1", zp(mp.hyp0f1), lambda x: [mpf("2.5"), x], zs, complex_too=True)
    fam.exact("hg1f1", [-1, 1, 1], 0)
    fam.exact("hg2f1", [-1, 1, 1, 1], 0)
    fam.exact("hgu", [-1, 1, 1], 0)
    return fam


def distribution_family():
    fam = Family("distributions")
    half = mpf("0.5")
    def t_cdf(nu, x):
        return half + x * mp.gamma((nu + 1) / 2) / (mp.sqrt(nu * mp.pi) * mp.gamma(nu / 2)) * \
            mp.hyp2f1(half, (nu + 1) / 2, mpf(3) / 2, -x * x / nu)
    for nu in (1, 2, 3, 10, mpf("2.5"), 100):
        nu_ = mpf(nu)
        fam.add("ticdf", lambda nu, p: root(lambda x: t_cdf(mpf(nu), x) - p, mpf(0)), lambda x, nu=nu: [nu, x], [half])
    fam.add("snormicdf", lambda p: mp.sqrt(2) * mp.erfinv(2 * p - 1), lambda x: [x], [half])
    fam.add("normicdf", lambda m, s, p: m + s * mp.sqrt(2) * mp.erfinv(2 * p - 1), lambda x: [0, 3, x], [half])
    fam.add("laplaceicdf", lambda s, m, p: m - s * mp.sign(p - half) * mp.log(1 - 2 * abs(p - half)),
            lambda x: [2, 0, x], [half])
    fam.add("scauchyicdf", lambda p: mp.tan(mp.pi * (p - half)), lambda x: [x], [half])
    fam.add("cauchyicdf", lambda m, s, p: m + s * mp.tan(mp.pi * (p - half)), lambda x: [0, 2, x], [half])
    # Quantiles of tiny probabilities through ln(1 - p).
    for name, args, f in (("expicdf", [2], lambda lam, p: -mp.log1p(-p) / lam),
                          ("weibicdf", [2, 3], lambda k, lam, p: lam * (-mp.log1p(-p)) ** (1 / mpf(k))),
                          ("gammaicdf", [1, 2], lambda a, b, p: -b * mp.log1p(-p)),
                          ("chisqicdf", [2], lambda k, p: -2 * mp.log1p(-p))):
        for d in ("1e-25", "1e-38"):
            fam.points.append((name, args + [mpf(d)], f(*(args + [mpf(d)]))))
    # CDFs far in a tail or beside 0, through 1 - something.
    for name, args, f in (
            ("scauchycdf", [], lambda x: half + mp.atan(x) / mp.pi),
            ("cauchycdf", [1, 2], lambda m, s, x: half + mp.atan((x - m) / s) / mp.pi),
            ("tcdf", [1], lambda nu, x: half + mp.atan(x) / mp.pi),
            ("tcdf", [3], lambda nu, x: mp.betainc(mpf(nu) / 2, half, 0, nu / (nu + x * x), regularized=True) / 2),
            ("laplacecdf", [1, 0], lambda s, m, x: mp.exp(x / s) / 2),
            ("normcdf", [0, 1], lambda m, s, x: mp.ncdf(x))):
        for x in ("-1e25", "-1e32") if name != "laplacecdf" and name != "normcdf" else ("-30", "-60"):
            fam.points.append((name, args + [mpf(x)], f(*(args + [mpf(x)]))))
    for name, args, f in (
            ("chisqcdf", [2], lambda k, x: mp.gammainc(mpf(k) / 2, 0, x / 2, regularized=True)),
            ("chisqcdf", [5], lambda k, x: mp.gammainc(mpf(k) / 2, 0, x / 2, regularized=True)),
            ("gammacdf", [2, 1], lambda a, b, x: mp.gammainc(a, 0, x / b, regularized=True)),
            ("gammacdf", [mpf("0.5"), 3], lambda a, b, x: mp.gammainc(a, 0, x / b, regularized=True)),
            ("betacdf", [2, 3], lambda a, b, x: mp.betainc(a, b, 0, x, regularized=True)),
            ("fcdf", [2, 4], lambda d1, d2, x: mp.betainc(mpf(d1) / 2, mpf(d2) / 2, 0, d1 * x / (d1 * x + d2),
                                                          regularized=True)),
            ("lognormcdf", [0, 1], lambda m, s, x: mp.ncdf(mp.log(x))),
            ("expcdf", [3], lambda lam, x: -mp.expm1(-lam * x)),
            ("weibcdf", [2, 3], lambda k, lam, x: -mp.expm1(-(x / lam) ** k))):
        for x in ("1e-25", "1e-38"):
            fam.points.append((name, args + [mpf(x)], f(*(args + [mpf(x)]))))
    return fam


def axis_family():
    """Beside the real axis: f(x + e i) = f(x) + i e f'(x) + ..., the
    imaginary part far below the real one (each is shown in its own form)."""
    fam = Family("axis")
    eps = mpf("1e-30")
    cases = [
        ("lngamma", mp.loggamma, [mpf("2.5")]), ("lngamma", mp.loggamma, [mpf("-2.5")]),
        ("psi", mp.digamma, [mpf("2.5")]), ("psi", mp.digamma, [mpf("-2.5")]),
        ("harmonic", mp.harmonic, [mpf("0.5")]), ("zeta", mp.zeta, [mpf("2.5")]), ("zeta", mp.zeta, [mpf("-3.5")]),
        ("erf", mp.erf, [mpf("0.5")]), ("erf", mp.erf, [mpf("3")]), ("erfc", mp.erfc, [mpf("0.5")]),
        ("erfc", mp.erfc, [mpf("4")]), ("erfc", mp.erfc, [mpf("-1")]), ("ei", mp.ei, [mpf("2")]),
        ("ei", mp.ei, [mpf("-2")]),
        ("gammai", lambda a, x: mp.gammainc(a, x), [mpf("2.5"), mpf("1.5")]),
        ("gammai", lambda a, x: mp.gammainc(a, x), [mpf("2.5"), mpf("30")]),
        ("gammar", lambda a, x: mp.gammainc(a, x, regularized=True), [mpf("2.5"), mpf("1.5")]),
        ("betai", lambda a, b, x: mp.betainc(a, b, 0, x), [mpf("2.5"), mpf("1.5"), mpf("0.3")]),
        ("betar", lambda a, b, x: mp.betainc(a, b, 0, x, regularized=True), [mpf("2.5"), mpf("1.5"), mpf("0.8")]),
        ("jacsn", lambda u, m: mp.ellipfun("sn", u, m), [mpf("0.7"), mpf("0.5")]),
        ("jaccn", lambda u, m: mp.ellipfun("cn", u, m), [mpf("0.7"), mpf("0.5")]),
        ("jacdn", lambda u, m: mp.ellipfun("dn", u, m), [mpf("0.7"), mpf("0.5")]),
        ("jacphi", lambda u, m: -1j * mp.log(mp.ellipfun("cn", u, m) + 1j * mp.ellipfun("sn", u, m)),
         [mpf("0.5"), mpf("0.5")], 0),
        ("jacsn", lambda u, m: mp.ellipfun("sn", u, m), [mpf("0.7"), mpf("0.5")]),
        ("ellintk", mp.ellipk, [mpf("0.5")]), ("ellinte", mp.ellipe, [mpf("0.5")]),
        ("gammai", lambda a, x: mp.gammainc(a, x), [mpf("2.5"), mpf("1.5")], 0),
        ("betai", lambda a, b, x: mp.betainc(a, b, 0, x), [mpf("2.5"), mpf("1.5"), mpf("0.3")], 1),
        ("hg1f1", mp.hyp1f1, [mpf("1.5"), mpf("2.5"), mpf("-3")], 0),
        ("hg2f1", mp.hyp2f1, [mpf("0.5"), mpf("1.5"), mpf("2.5"), mpf("0.3")], 2),
        ("hg1f1", mp.hyp1f1, [mpf("1.5"), mpf("2.5"), mpf("-3")]),
        ("hg2f1", mp.hyp2f1, [mpf("0.5"), mpf("1.5"), mpf("2.5"), mpf("0.3")]),
        ("hgu", mp.hyperu, [mpf("1.5"), mpf("2.5"), mpf("3")]),
        ("hg0f1", mp.hyp0f1, [mpf("1.5"), mpf("-3")]),
        ("poch", mp.rf, [mpf("2.5"), mpf("1.5")]),
        ("beta", mp.beta, [mpf("2.5"), mpf("1.5")]),
        ("gamma", mp.gamma, [mpf("30.5")]),
        ("besj", mp.besselj, [mpf("1.5"), mpf("3")]), ("besy", mp.bessely, [mpf("1.5"), mpf("3")]),
        ("besi", mp.besseli, [mpf("1.5"), mpf("3")]), ("besk", mp.besselk, [mpf("1.5"), mpf("3")]),
        ("ai", mp.airyai, [mpf("1.5")]), ("bi", mp.airybi, [mpf("-1.5")]),
    ]
    for name, f, args, *which in cases:
        # the argument moved off the axis: the last, or the one named
        k = which[0] if which else len(args) - 1
        for d in ("1e-30", "1e-12"):
            moved = list(args)
            moved[k] = mpc(args[k], mpf(d))
            fam.points.append((name, moved, f(*moved)))
    return fam


def bessel_family():
    """Bessel and Airy functions beside their zeros (probed, not mended here)."""
    fam = Family("bessel")
    for nu in (0, 1, mpf("2.5"), 7):
        for k in (1, 5):
            fam.add("besj", mp.besselj, lambda x, nu=nu: [nu, x], [mp.besseljzero(nu, k)])
            fam.add("besy", mp.bessely, lambda x, nu=nu: [nu, x], [mp.besselyzero(nu, k)])
    sph_j = lambda n, x: mp.sqrt(mp.pi / (2 * x)) * mp.besselj(n + mpf(1) / 2, x)
    sph_y = lambda n, x: mp.sqrt(mp.pi / (2 * x)) * mp.bessely(n + mpf(1) / 2, x)
    fam.add("besjs", sph_j, lambda x: [2, x], [mp.besseljzero(mpf("2.5"), 3)])
    fam.add("besys", sph_y, lambda x: [2, x], [mp.besselyzero(mpf("2.5"), 3)])
    fam.add("besj0", lambda x: mp.besselj(0, x), lambda x: [x], [mp.besseljzero(0, 20)])
    fam.add("besy1", lambda x: mp.bessely(1, x), lambda x: [x], [mp.besselyzero(1, 20)])
    for k in (1, 10):
        fam.add("ai", mp.airyai, lambda x: [x], [mp.airyaizero(k)])
        fam.add("bi", mp.airybi, lambda x: [x], [mp.airybizero(k)])
        fam.add("aip", lambda x: mp.airyai(x, 1), lambda x: [x], [mp.airyaizero(k, 1)])
        fam.add("bip", lambda x: mp.airybi(x, 1), lambda x: [x], [mp.airybizero(k, 1)])
    return fam


FAMILIES = {"gamma": gamma_family, "erf": erf_family, "jacobi": jacobi_family,
            "polynomials": polynomial_family, "hypergeometric": hypergeometric_family,
            "distributions": distribution_family, "axis": axis_family,
            "bessel": bessel_family}


# ---- rows for the reference runner -----------------------------------------------------

def token(x):
    """An argument token of the reference files (the point's exact decimal)."""
    if isinstance(x, int):
        return "i:%d" % x
    if isinstance(x, mpc):
        return "c:%s,%s" % (text(x.real), text(x.imag))
    return "r:" + text(x if isinstance(x, str) else mpf(x))


def real(x):
    """The real part of an argument of any kind (for the generators' picks)."""
    return mp.re(mp.mpmathify(x))


def table_rows(family, pick):
    """Reference rows of the family's points that pick(function, args) keeps,
    relative however small the value (reference_rows.value(small=True))."""
    import reference_rows as rr
    with mp.workdps(150):
        for function, args, ref in FAMILIES[family]().points:
            if pick(function, args):
                print("%s %s = %s" % (function, " ".join(token(a) for a in args), rr.value(ref, small=True)))


# ---- the console probe ------------------------------------------------------------------

UNSIGNED = r"\d+(?:\.\d*)?(?:e[-+]?\d+)?"
NUMBER = r"[-+]?" + UNSIGNED


def parse(out):
    """A printed result as (real part, imaginary part, the parts' texts), or None."""
    out = out.strip()
    m = re.fullmatch(r"(%s)\s*([-+])\s*(%s)?i" % (NUMBER, UNSIGNED), out)
    if m:
        im = m.group(3) or "1"
        return out, [m.group(1), ("-" if m.group(2) == "-" else "") + im]
    m = re.fullmatch(r"(%s)i" % NUMBER, out)
    if m:
        return out, ["0", m.group(1)]
    if re.fullmatch(NUMBER, out):
        return out, [out, "0"]
    return None


def ulp(part):
    """The unit of the last place a printed part carries (20 places)."""
    mant, _, exp = part.partition("e")
    return mpf(10) ** ((int(exp) if exp else 0) - 20)


def misprinted(part, reference):
    """How many units of the last place a printed part is off (0.5 or below: right)."""
    if part == "0":
        return 0 if reference == 0 else mp.inf
    return abs(mpf(part) - reference) / ulp(part)


def run_console(console, expression):
    """The console's answer to one expression (its result or its error text)."""
    try:
        done = subprocess.run([console, expression], capture_output=True, text=True, timeout=120)
    except subprocess.TimeoutExpired:
        return "(no answer in 120 s)"
    return " ".join(done.stdout.split("\n")).strip()


def probe(console, names):
    total = wrong = 0
    for name in names:
        fam = FAMILIES[name]()
        expressions = ["%s(%s)" % (f, ", ".join(text(a) for a in args)) for f, args, _ in fam.points]
        with ThreadPoolExecutor(4) as pool:
            printed = list(pool.map(lambda e: run_console(console, e), expressions))
        for (f, args, ref), expr, out in zip(fam.points, expressions, printed):
            total += 1
            parsed = parse(out)
            ref = mp.mpmathify(ref)
            if isinstance(ref, mpc) and abs(ref.imag) < mpf(10) ** -100 * abs(ref):
                ref = ref.real   # the reference's own noise
            if parsed is None:
                wrong += 1
                print("REFUSED %s = %s\n   ref %s" % (expr, out, mp.nstr(ref, 25)))
                continue
            off = max(misprinted(parsed[1][0], mp.re(ref)), misprinted(parsed[1][1], mp.im(ref)))
            if off > 0.5:
                wrong += 1
                print("WRONG (%.3g ulp) %s\n   got %s\n   ref %s" % (off, expr, out, mp.nstr(ref, 25)))
        print("# %s: %d points" % (name, len(fam.points)), file=sys.stderr)
    print("%d points, %d wrong or refused" % (total, wrong))


if __name__ == "__main__":
    probe(sys.argv[1], sys.argv[2:] or list(FAMILIES))
