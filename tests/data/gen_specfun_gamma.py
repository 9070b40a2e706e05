"""Reference values of the gamma family (gamma, lngamma, beta, psi, zeta,
poch, harmonic, bernoullib, the factorials ! and !!, the incomplete gamma and
beta functions and their inverses), computed with mpmath at 60 digits, for
the reference runner (specfun_gamma.txt); and of the special-function
framework's helpers (gamma_kernels.txt, rows "<Kernel> <args> = <value>" read
by tests/core/specfun/SpecFrameworkTest.cpp).

Usage: /usr/bin/python3 gen_specfun_gamma.py   (writes both files beside it)

Conventions: B_1 = +1/2 (mpmath has -1/2); gammai is the upper incomplete
gamma function; lngamma is mpmath's loggamma (principal branch); rows beside
a zero of the function expect 0 and are compared absolutely.
"""
import os
import sys

import mpmath as mp

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import reference_rows as rr  # noqa: E402
import beside_zeros  # noqa: E402

mp.mp.dps = 60


def num(x, digits=50):
    x = mp.mpmathify(x)
    if isinstance(x, mp.mpc):
        if x.imag == 0:
            x = x.real
        else:
            return "c:%s,%s" % (mp.nstr(x.real, digits, min_fixed=-5, max_fixed=5),
                                mp.nstr(x.imag, digits, min_fixed=-5, max_fixed=5))
    return "r:%s" % mp.nstr(x, digits, min_fixed=-5, max_fixed=5)


def arg(a):
    if isinstance(a, int):
        return "i:%d" % a
    if isinstance(a, complex):
        return "c:%r,%r" % (a.real, a.imag)
    if isinstance(a, tuple):
        return "c:%s,%s" % a
    return "r:%s" % a


# Rows may end with flags: "~abs" (compared absolutely: beside a zero of the
# function) and "~aponly" (arguments the double does not hold closely enough
# for a well-conditioned result, such as points beside a pole).
FLAGS = {
    ("gamma", ("-3.0000001",)): "~aponly",
    ("gamma", ("-0.99999999999999999999",)): "~aponly",
    ("psi", ("1.4616321449683623412626595423257213284681962040064",)): "~abs",
    ("zeta", (("0.5", "14.134725141734693790457251983562"),)): "~abs",
    ("psi", ("-0.9999999999",)): "~aponly",
    ("zeta", ("1.0000000001",)): "~aponly",
    ("zeta", ("0.9999999",)): "~aponly",
    ("fact", ("170.5",)): "~aponly",
    ("igammar", ("10", "0.999999")): "~aponly",
    # Beside a pole of a + b, and a tail of 1e-12 behind a 1: a double holds
    # neither argument closely enough.
    ("beta", ("-1.5", "1.4999999999")): "~aponly",
    ("ibetar", ("2", "3", "0.999999999999")): "~aponly",
    # The prefactor's logarithms of 1e8 cancel more digits than a double has.
    ("betar", ("1e8", "-99999999.5", "0.5")): "~aponly",
    ("betai", ("1e8", "-99999999.5", "0.5")): "~aponly",
    # x^(1/a) with a = 0.05 multiplies the double's rounding of I by 20.
    ("ibetar", ("0.05", "3", "0.5")): "~aponly",
    ("igammar", ("0.01", "0.5")): "~aponly",
    # 1 - q of a q next to 1 is not held by a double (it is 1 there).
    ("igammar", ("2.5", "0." + "9" * 80)): "~aponly",
    ("igammar", ("5", "0." + "9" * 59 + "7")): "~aponly",
}


KERNEL_ROWS = []      # lines of gamma_kernels.txt
ENTRY_ROWS = {"main": [], "aponly": [], "zeros": [], "beside": [], "beside-ap": [], "dblonly": [], "parts-ap": []}


def beyond_double(value):
    v = mp.mpmathify(value)
    parts = [v.real, v.imag] if isinstance(v, mp.mpc) else [v]
    return any(p != 0 and (abs(p) > mp.mpf("1e307") or abs(p) < mp.mpf("1e-300")) for p in parts)


def row(name, args, value, small=False):
    line_args = " ".join(arg(a) for a in args)
    if name[0].isupper():
        KERNEL_ROWS.append("%s %s = %s" % (name, line_args, num(value, 100 if name.startswith("Raised") else 50)))
        return
    flag = FLAGS.get((name, tuple(args)))
    if flag == "~abs":
        zero = "c:0,0" if isinstance(mp.mpmathify(value), mp.mpc) else "r:0"
        ENTRY_ROWS["zeros"].append("%s %s = %s" % (name, line_args, zero))
        return
    group = "aponly" if flag == "~aponly" or beyond_double(value) else "main"
    # Gamma has no zeros, nor has the inverse of Q below 1: a tiny value is
    # the value, not a rounded zero.
    small = small or name in ("gamma", "igammar")
    expected = rr.value(mp.mpmathify(value), small=small) if not isinstance(value, int) else rr.value(mp.mpf(value))
    ENTRY_ROWS[group].append("%s %s = %s" % (OPERATORS.get(name, name), line_args, expected))


def beside_row(group, name, x, f):
    """A row beside a zero of the function: the value relative, however
    small, at 250 digits (the point's distance to the zero costs as many)."""
    with mp.workdps(250):
        value = f(mp.mpmathify(x) if isinstance(x, mp.mpc) else mp.mpf(x))
    token = arg(x) if not isinstance(x, mp.mpc) else "c:%s,%s" % (mp.nstr(x.real, 60), mp.nstr(x.imag, 60))
    ENTRY_ROWS[group].append("%s %s = %s" % (name, token, rr.value(value, small=True)))


def exact_double(x):
    """The exact decimal expansion of a double."""
    import decimal
    return str(decimal.Decimal(x)).replace("E", "e")


def offset(root, distance):
    """root + distance as an exact decimal: the root to 60 digits, the
    distance added to it (a point a user reaches by typing a root)."""
    with mp.workdps(300):
        typed = mp.mpf(mp.nstr(root, 60))
        return mp.nstr(typed + mp.mpf(distance), 120, strip_zeros=True)


def error_row(name, args, text, group="main"):
    ENTRY_ROWS[group].append("%s %s = error:%s" % (OPERATORS.get(name, name), " ".join(arg(a) for a in args), text))


OPERATORS = {"fact": "!", "fact2": "!!"}


def bern(n):
    return mp.mpf(1) / 2 if n == 1 else mp.bernoulli(n)


def main():
    # ---- framework helpers --------------------------------------------
    for n in (0, 1, 2, 3, 10, 11, 12, 14, 30, 60, 100, 258, 260, 262, 300, 1000, 100000):
        row("BernoulliB", [n], bern(n))
    for n, k in ((0, 0), (7, 0), (7, 7), (10, 3), (140, 70), (141, 70), (1000, 3),
                 (100000, 5), (100000, 4999), (1000000, 500000), (10**12, 2)):
        row("Binomial", [n, k], mp.binomial(n, k))
    for n in (1, 2, 4, 39, 40, 41, 1000, 2000000000, 10**15):
        row("Harmonic", [n], mp.harmonic(n))
    row("LnModulus", [(3, 4)], mp.log(5))
    row("LnModulus", [-2], mp.log(2))
    row("LnModulus", [("1e-300", "1e300")], mp.log(abs(mp.mpc("1e-300", "1e300"))))
    for x in ("0.5", "-2.25", "1e-30", "1000000000000.5", "-6.75"):
        row("SinPi", [x], mp.sinpi(mp.mpf(x)))

    # ---- kernels at raised working digits (100: a rerun's): each family's
    # regions must follow the digits, not keep the default's 45.
    raised = (("Erf", mp.erf, ["0.5"]), ("Erf", mp.erf, ["7"]), ("Erfc", mp.erfc, ["3"]),
              ("Erfc", mp.erfc, ["7.5"]), ("Erfc", mp.erfc, ["12"]), ("InvErfc", mp.erfinv, ["1e-10"]),
              ("Dawson", None, ["1.5"]), ("Dawson", None, ["12"]), ("Ei", mp.ei, ["0.5"]),
              ("Ei", mp.ei, ["-5"]), ("Ei", mp.ei, ["-15"]), ("Ei", mp.ei, ["90"]),
              ("LnGamma", mp.loggamma, ["7.5"]), ("LnGamma", mp.loggamma, ["0.3"]),
              # either side of where the series starts at 100 digits, and far beyond
              ("LnGamma", mp.loggamma, ["49.5"]), ("LnGamma", mp.loggamma, ["53.25"]),
              ("LnGamma", mp.loggamma, ["1000.125"]), ("Digamma", mp.digamma, ["51.5"]),
              ("Gamma", mp.gamma, ["3.3"]), ("Digamma", mp.digamma, ["3.3"]),
              ("Digamma", mp.digamma, ["-2.7"]), ("Zeta", mp.zeta, ["3.5"]), ("Zeta", mp.zeta, ["-3.5"]),
              ("IGamma", mp.gammainc, ["2.5", "1.5"]), ("IGamma", mp.gammainc, ["0.05", "0.5"]),
              ("IGamma", mp.gammainc, ["3", "10"]), ("HarmonicNumber", mp.harmonic, ["0.3"]),
              # the hypergeometric series, their transformations and 2F1's log case
              ("HG2F1", mp.hyp2f1, ["0.5", "1.5", "2.5", "0.3"]), ("HG2F1", mp.hyp2f1, ["0.3", "0.7", "1.9", "-3"]),
              ("HG2F1", mp.hyp2f1, ["1", "1", "2", "0.95"]), ("HG2F1", mp.hyp2f1, ["0.25", "0.5", "1.75", "0.6"]),
              ("HG1F1", mp.hyp1f1, ["0.5", "1.5", "2"]), ("HG1F1", mp.hyp1f1, ["0.5", "1.5", "-30"]),
              ("HGU", mp.hyperu, ["1.5", "0.5", "3"]), ("HG0F1", mp.hyp0f1, ["2.5", "3"]),
              ("EllipticK", mp.ellipk, ["0.5"]), ("EllipticE", mp.ellipe, ["-3"]),
              ("JacobiSN", lambda u, m: mp.ellipfun("sn", u, m=m), ["0.7", "0.3"]),
              ("JacobiCN", lambda u, m: mp.ellipfun("cn", u, m=m), ["5.5", "0.9"]),
              ("BernoulliB", mp.bernoulli, ["270"]), ("BernoulliB", mp.bernoulli, ["300"]))
    with mp.workdps(150):
        for name, f, xs in raised:
            if name == "InvErfc":
                value = mp.erfinv(1 - mp.mpf(xs[0]))
            elif name == "Dawson":
                x = mp.mpf(xs[0])
                value = mp.sqrt(mp.pi) / 2 * mp.exp(-x * x) * mp.erfi(x)
            else:
                value = f(*[mp.mpf(x) for x in xs])
            row("Raised" + name, xs, value)

    # ---- entry points (language names; "fact" and "fact2" are the postfix
    # operators ! and !!) -----------------------------------------------
    R = mp.mpf
    for x in ("0.5", "-0.5", "1e-20", "2.5", "24.5", "25", "25.5", "100.25", "170.5",
              "100000.5", "-3.0000001", "-170.5", "1e-40", "-0.99999999999999999999"):
        row("gamma", [x], mp.gamma(R(x)))
    row("gamma", [5], 24)
    for z in (("1", "1"), ("-2.5", "0.5"), ("30", "-40"), ("0.5", "100"), ("-50.5", "3"),
              ("0", "1e-30"), ("1e-10", "-1")):
        row("gamma", [z], mp.gamma(mp.mpc(*z)))
    # Beside 1 (and 0, through Gamma(1 + z) / z): ln Gamma(1 + u) by its
    # zeta series, a part far below the other kept (mpmath at 400 digits,
    # confirmed at 600).
    def near_one(name, z):
        f = mp.gamma if name == "gamma" else mp.loggamma
        with mp.workdps(400):
            value = f(mp.mpc(*z))
        with mp.workdps(600):
            check = f(mp.mpc(*z))
        for part, other in ((value.real, check.real), (value.imag, check.imag)):
            assert abs(part - other) <= abs(other) * mp.mpf("1e-60")
        ENTRY_ROWS["parts-ap"].append("%s %s = c:%s,%s" % (name, arg(z), mp.nstr(value.real, 50), mp.nstr(value.imag, 50)))
    for name, z in (("gamma", ("1e-300", "1e-300")), ("lngamma", ("1e-300", "1e-300")), ("lngamma", ("1", "1e-60")),
                    ("gamma", ("1", "1e-100")), ("lngamma", ("1.3", "-0.4")), ("gamma", ("0.3", "0.2")),
                    ("gamma", ("0", "1e-300")), ("gamma", ("1", "1e-300"))):
        near_one(name, z)
    for x in ("0.5", "1", "2", "1.5", "24", "25", "26", "1e12", "1e-30", "1e100", "3.25", "1e300"):
        row("lngamma", [x], mp.loggamma(R(x)))
    # Beyond a double's range, where Stirling's first term is all there is.
    for x in ("1e400", "2.5e308"):
        row("lngamma", [x], mp.loggamma(R(x)))
    # Stirling's term counts change with x; short and long decimals shifted.
    for x in ("25.0001", "37.5", "60.125", "1000.25", "12345.678", "0.1234", "7.0001",
              "0.12345678901234567890123456789", "123456789.5"):
        row("lngamma", [x], mp.loggamma(R(x)))
    for x in ("-0.5", "-2.5", "-100.5", "-1e6.5".replace("e6.5", "000000.5")):
        row("lngamma", [x], mp.loggamma(R(x)))
    for z in (("1", "1"), ("-30", "0.5"), ("-30", "-0.5"), ("-1000000.5", "0.1"), ("0.5", "1e6"),
              ("-3.5", "1e-20"), ("100", "-100"), ("0.25", "-0.75")):
        row("lngamma", [z], mp.loggamma(mp.mpc(*z)))
    for a, b in (("2", "3"), ("-0.5", "2"), ("0.5", "0.5"), ("100000", "100000"), ("100.5", "-0.25"),
                 ("-3", "2"), ("2", "-3"), ("1e-20", "1"), ("-2.5", "-1.5"), ("30", "1e-5")):
        row("beta", [a, b], mp.beta(R(a), R(b)))
    # Integer forms (m <= 25, x of any sign), shifted forms (arguments above
    # -25, short decimals and long ones), and the shift's edges.
    for a, b in (("3.5", "7"), ("7", "3.5"), ("-2.5", "3"), ("25", "0.37"), ("26", "0.37"), ("-24.99", "6"),
                 ("0.5", "2.25"), ("-2.5", "4.25"), ("20.5", "0.3"), ("-24.5", "3.7"), ("-3.7", "-1.2"),
                 ("0.12345678901234567890123456789", "3.3333333333333333333333333333333"),
                 ("1e-30", "2.5"), ("24.999", "0.001"), ("30", "-2.5"), ("-25.5", "2.5"), ("1e6", "0.5"),
                 ("-1.5", "1.4999999999")):
        row("beta", [a, b], mp.beta(R(a), R(b)))
    # A large negative argument beside a large positive one: their ln Gammas
    # (1.7e9 here) would cancel.
    with mp.workdps(100):
        for a, b in (("1e8", "-99999999.5"), ("-99999970.5", "1e8"), ("1000.5", "-1000.25")):
            row("beta", [a, b], mp.beta(R(a), R(b)))
    for a, b in ((("1", "1"), ("2", "-1")), (("-0.5", "3"), "2.5"), (("0.5", "10"), ("0.5", "-10"))):
        aa = mp.mpc(*a) if isinstance(a, tuple) else R(a)
        bb = mp.mpc(*b) if isinstance(b, tuple) else R(b)
        row("beta", [a, b], mp.beta(aa, bb))
    for x in ("1", "2", "-0.5", "0.5", "1e-10", "24.999", "25", "1e10", "-100.25",
              "1.4616321449683623412626595423257213284681962040064", "-0.9999999999"):
        row("psi", [x], mp.digamma(R(x)))
    for z in (("1", "1"), ("-30", "0.5"), ("-5.5", "0.001"), ("0", "100"), ("-1e6", "1"),
              ("3", "-24.9")):
        row("psi", [z], mp.digamma(mp.mpc(*z)))
    row("harmonic", [4], mp.harmonic(4))
    row("harmonic", ["4.0"], mp.harmonic(4))
    row("harmonic", [10**18], mp.harmonic(10**18))
    for x in ("0.5", "-0.5", "1e20", "123.75"):
        row("harmonic", [x], mp.harmonic(R(x)))
    row("harmonic", [("2", "1")], mp.harmonic(mp.mpc(2, 1)))
    for n in (1, 2, 3, 12, 300):
        row("bernoullib", [n], bern(n))
    for s_ in ("2", "3", "0.5", "-1", "-2.5", "-100.5", "1.0000000001", "0.9999999", "50", "1000",
               "-0.5", "1e-30", "-1.0000001", "12.5"):
        row("zeta", [s_], mp.zeta(R(s_)))
    # (2 ... 64 from a table at the default digits, 65 on summed.)
    for n in (-1, -2, 0, 2, 3, 7, -11, -200, 20, 100, -4294967296, 47, 64, 65):
        row("zeta", [n], mp.zeta(n))
    # The trivial zeros beyond 64 bits.
    for s_ in ("-1e20", "-2e300"):
        row("zeta", [s_], 0)
    for z in (("0.5", "14.134725141734693790457251983562"), ("2", "3"), ("-5.5", "2"), ("0.5", "100"),
              ("1", "1"), ("30", "-2"), ("-1", "0.5"), ("1.5", "1000")):
        row("zeta", [z], mp.zeta(mp.mpc(*z)))
    for x, n in (("3", "2"), ("1.5", "0.5"), ("-3", "2"), ("-3", "5"), ("2.5", "100.5"),
                 ("-2.5", "3"), ("10000000000", "3"), ("1", "70"), ("-3", "0.5")):
        row("poch", [x, n], mp.rf(R(x), R(n)))
    row("poch", [3, 2], 12)
    for x, n in ((("1", "1"), "3"), (("1", "1"), ("0.5", "-1")), ("2", ("0", "1"))):
        xx = mp.mpc(*x) if isinstance(x, tuple) else R(x)
        nn = mp.mpc(*n) if isinstance(n, tuple) else R(n)
        row("poch", [x, n], mp.rf(xx, nn))
    for x in ("2.5", "0.5", "-0.5", "170.5", "1e-30"):
        row("fact", [x], mp.factorial(R(x)))
    for n in (30, 1001, 50000):
        row("fact", [n], mp.factorial(n))
    row("fact", [("0", "1")], mp.gamma(mp.mpc(1, 1)))

    def dfact(x):
        x = mp.mpmathify(x)
        return (2 / mp.pi) ** ((1 - mp.cospi(x)) / 4) * 2 ** (x / 2) * mp.gamma(x / 2 + 1)
    for x in ("7.0", "0.5", "-3.0", "-1.0", "2.25", "-0.5"):
        row("fact2", [x], dfact(R(x)))
    for n in (41, 2001, 99999):
        row("fact2", [n], mp.fac2(n))
    row("fact2", [("1", "1")], dfact(mp.mpc(1, 1)))

    # incomplete gamma: gammai = Gamma(a, x), gammar = Q(a, x), igammar = its inverse in x
    def M(t):
        return mp.mpc(*t) if isinstance(t, tuple) else mp.mpf(t)
    for a, x in (("1", "2"), ("3", "1"), ("0.5", "0.25"), ("2.5", "3.4999"), ("2.5", "3.5"),
                 ("10", "10.5"), ("100", "90"), ("100", "120"), ("0.001", "0.5"), ("1e-20", "3"),
                 ("5", "1e-30"), ("3", "0"), ("0.5", "50"), ("30", "1000"), ("1000", "1000"),
                 ("-1", "1"), ("-1.5", "2"), ("0", "2"), ("-3", "0.5"), ("-0.5", "40"), ("-2.5", "0.1"),
                 ("0.5", "-1"), ("-0.5", "-5"), ("3", "-2"), ("2.5", "-30"), ("0", "-2")):
        row("gammai", [a, x], mp.gammainc(M(a), M(x)))
    for a, x in ((("1", "1"), ("2", "0")), ("2", ("3", "4")), (("0.5", "-1"), ("0.5", "0.5")),
                 ("1.5", ("0", "50")), ("0.5", ("-60", "20")), ("-0.5", ("-5", "0.1")),
                 ("4", ("-10", "-3"))):
        row("gammai", [a, x], mp.gammainc(M(a), M(x)))
    for a, x in (("1", "2"), ("2.5", "3.4999"), ("2.5", "3.5"), ("100", "90"), ("0.5", "-1"),
                 ("-2", "1.5"), ("0", "3"), ("-1.5", "2"), ("50", "1e-10"), ("1e-10", "1e-10"),
                 ("7", "200")):
        row("gammar", [a, x], mp.gammainc(M(a), M(x), regularized=True))
    for a, x in ((("1", "1"), ("2", "0")), ("2", ("3", "4"))):
        row("gammar", [a, x], mp.gammainc(M(a), M(x), regularized=True))

    def inverse_q(a, q):
        a = mp.mpf(a); q = mp.mpf(q)
        lo, hi = mp.log(mp.mpf("1e-300")), mp.log(mp.mpf(10) ** 7)
        for _ in range(330):   # bisection on ln x: Q falls as x grows
            mid = (lo + hi) / 2
            if mp.gammainc(a, mp.exp(mid), regularized=True) > q:
                lo = mid
            else:
                hi = mid
        return mp.exp((lo + hi) / 2)
    for a, q in (("1", "0.5"), ("2", "0.5"), ("0.5", "0.001"), ("10", "0.999999"), ("3", "1e-40"),
                 ("1000", "0.3"), ("0.01", "0.5"), ("5", "0.95")):
        a_ = mp.mpf(a)
        # Q(1, x) = e^-x: exact; otherwise a bracketed root
        value = -mp.log(mp.mpf(q)) if a == "1" else inverse_q(a, q)
        row("igammar", [a, q], value)

    # Small shapes (up to 0.1 in the series' region): Gamma(a) - gamma(a, x)
    # without its cancellation; just above 0.1 the plain series. Large
    # shapes: the prefactor in the saddle-point form.
    for a, x in (("1e-10", "1"), ("1e-10", "0.5"), ("1e-30", "1.05"), ("0.05", "1e-20"), ("0.1", "1.1"),
                 ("0.1001", "0.9"), ("1e-300", "0.5"), ("30", "25"), ("150", "160"), ("170", "100")):
        row("gammai", [a, x], mp.gammainc(M(a), M(x)))
    for a, x in (("1e-10", "1"), ("0.1", "1e-5"), ("0.01", "1"), ("1e-20", "0.5"), ("30", "25"),
                 ("1000", "1000"), ("100000", "100500")):
        row("gammar", [a, x], mp.gammainc(M(a), M(x), regularized=True))

    def inverse_p(a, p):
        a = mp.mpf(a); p = mp.mpf(p)
        lo, hi = mp.log(mp.mpf("1e-300")) * 10, mp.log(mp.mpf(10) ** 7)
        for _ in range(400):   # bisection on ln x: P grows with x
            mid = (lo + hi) / 2
            if mp.gammainc(a, 0, mp.exp(mid), regularized=True) < p:
                lo = mid
            else:
                hi = mid
        return mp.exp((lo + hi) / 2)
    # q next to 1: the root of the lower tail P = 1 - q, carried exactly.
    for a, q in (("2.5", "0." + "9" * 80), ("5", "0." + "9" * 59 + "7"), ("2.5", "0.999")):
        with mp.workdps(200):   # 1 - q, exactly
            p = 1 - mp.mpf(q)
        row("igammar", [a, q], inverse_p(a, p))
    # Beyond a double's range: P(a, x) = x^a / Gamma(a + 1) there.
    row("igammar", ["0.00001", "0.5"], mp.exp(mp.log(mp.gamma(1 + mp.mpf("0.00001")) / 2) / mp.mpf("0.00001")))
    row("igammar", ["1000000", "0.5"],
        mp.findroot(lambda x: mp.gammainc(1000000, x, regularized=True) - mp.mpf("0.5"), mp.mpf(999999.67)))
    # Large shapes beside x = a (Temme's uniform expansion, where the series
    # and the fraction need about sqrt(a) terms): Q by quadrature of the
    # integrand in logarithms over its peak, at two precisions (mpmath's own
    # series do not reach these shapes).
    def q_by_quadrature(a, x, digits):
        with mp.workdps(digits):
            a, x = M(a), M(x)
            lg = mp.loggamma(a)
            s = mp.sqrt(a)
            cuts = [x] + [a + k * s for k in range(-40, 44, 4) if a + k * s > x]
            return mp.quad(lambda t: mp.exp((a - 1) * mp.log(t) - t - lg), cuts)
    for a, x in (("1e7", "1e7"), ("1e8", "100010000"), ("1e10", "1e10"), ("1e10", "10000150000")):
        value = q_by_quadrature(a, x, 60)
        assert abs(value - q_by_quadrature(a, x, 80)) < value * mp.mpf("1e-45"), (a, x)
        row("gammar", [a, x], value)

    # incomplete beta: betai = B_x(a, b), betar = I_x(a, b), ibetar = its inverse in x
    def betainc(a, b, x, regularized=False):
        try:
            return mp.betainc(a, b, 0, x, regularized=regularized)
        except ValueError:
            # Where the hypergeometric series fails (|x| = |1 - x| = 1): the
            # integral along the segment from 0 (Re a > 0).
            value = mp.quad(lambda t: t ** (a - 1) * (1 - t) ** (b - 1), [0, x / 2, x])
            return value / mp.beta(a, b) if regularized else value
    for a, b, x in (("1", "1", "0.3"), ("1", "1", "0.5"), ("2", "3", "0.4"), ("2", "3", "0.5"),
                    ("0.5", "0.5", "0.9"), ("10", "20", "0.33"), ("100", "200", "0.3"),
                    ("0.001", "5", "1e-10"), ("5", "2", "1"), ("3", "4", "0"), ("1000", "0.5", "0.999"),
                    ("2", "0.5", "1.5"), ("0.5", "0.5", "-0.5"), ("2", "3", "-2"), ("0.5", "2", "4"),
                    ("-0.5", "2", "0.3"), ("1.5", "-0.5", "0.25"), ("2.5", "1.5", "0.8"),
                    ("-1.5", "-0.5", "0.7")):
        row("betai", [a, b, x], betainc(M(a), M(b), M(x)))
    for a, b, x in (("2", "3", ("0.5", "0.866")), ("0.5", "0.5", ("0.5", "0.866")),
                    (("1", "1"), "2", ("0.3", "0.1")), ("2", "3", ("2", "0.1")),
                    ("1.5", ("0.5", "-1"), ("-1", "3")), ("0.5", "1.5", ("0.995", "0")),
                    ("3", "2", ("0.2", "-0.9"))):
        row("betai", [a, b, x], betainc(M(a), M(b), M(x)))
    for a, b, x in (("1", "1", "0.5"), ("2", "3", "0.4"), ("10", "20", "0.33"), ("100", "200", "0.3"),
                    ("5", "2", "1"), ("0.5", "0.5", "0.01"), ("2", "0.5", "1.5"), ("2.5", "-0.5", "0.3"),
                    ("3", "-2", "0.5"), ("-2", "3", "0.5"), ("1", "1", "0.7")):
        # A negative integer b gives 0, a negative integer a gives 1 (the
        # limits this system defines where mpmath has no value).
        special = {("3", "-2"): 0, ("-2", "3"): 1}
        value = special.get((a, b))
        row("betar", [a, b, x], betainc(M(a), M(b), M(x), regularized=True) if value is None else value)
    for a, b, x in ((("1", "1"), "2", ("0.3", "0.1")), ("2", "3", ("0.5", "0.866"))):
        row("betar", [a, b, x], betainc(M(a), M(b), M(x), regularized=True))
    # a = b on the line Re x = 1/2 (its own road in both builds)
    for name, a, x in (("betai", "3", ("0.5", "0.7")), ("betai", "7.5", ("0.5", "-1.5")), ("betar", "3", ("0.5", "0.7")),
                       ("betai", "0.25", ("0.5", "40"))):
        row(name, [a, a, x], betainc(M(a), M(a), M(x), regularized=name == "betar"))

    # Real x < 0 and |x| >= 2: B_x is e^(i pi a) times a real number (a
    # half-integral a: imaginary), and far out the terms of 1/x fall fast.
    # Checked by mpmath's betainc against Pfaff's form x^a / a (1-x)^-a
    # 2F1(a, a+b; a+1; x/(x-1)), or for an integral b against the
    # polynomial x^a sum_k C(b-1, k) (-x)^k / (a+k).
    def via_pfaff(a, b, x, regularized):
        a, b, x = M(a), M(b), M(x)
        value = x ** a / a * (1 - x) ** (-a) * mp.hyp2f1(a, a + b, a + 1, x / (x - 1))
        return value / mp.beta(a, b) if regularized else value

    def polynomial(a, b, x, regularized):
        a, x = M(a), M(x)
        value = x ** a * mp.fsum(mp.binomial(int(b) - 1, k) * (-x) ** k / (a + k) for k in range(int(b)))
        return value / mp.beta(a, int(b)) if regularized else value

    def agreed(first, second):
        assert abs(first - second) <= abs(first) * mp.mpf("1e-40"), (first, second)
        return first
    for name, a, b, x in (("betai", "0.5", "2", "-1e10"), ("betar", "0.5", "2", "-1e10"), ("betai", "0.5", "2", "-1e300"),
                          ("betai", "-0.5", "2", "-1.5"), ("betai", "0.5", "3", "-7")):
        row(name, [a, b, x], agreed(betainc(M(a), M(b), M(x), name == "betar"), polynomial(a, b, x, name == "betar")))
    for name, a, b, x in (("betai", "0.3", "0.4", "-1e10"), ("betai", "0.3", "0.4", "-3.9"), ("betar", "0.3", "0.4", "-3.9"),
                          ("betai", "-0.5", "2.2", "-1.5"), ("betai", "0.5", "2.2", "-3"), ("betai", "2.5", "-1.2", "-40")):
        row(name, [a, b, x], agreed(betainc(M(a), M(b), M(x), name == "betar"), via_pfaff(a, b, x, name == "betar")))

    # A large negative b: the integrand rises to x (the prefactor's large
    # logarithms cancel). Checked by the integral of the integrand scaled by
    # its value at x, taken back from x (the hypergeometric series needs
    # about 1e8 terms there).
    def by_quadrature(a, b, x, regularized):
        a, b, x = M(a), M(b), M(x)
        ln_at_x = (a - 1) * mp.log(x) + (b - 1) * mp.log(1 - x)
        cuts = [mp.mpf(0)] + [mp.mpf(10) ** k for k in range(-12, 0) if mp.mpf(10) ** k < x] + [x]
        scaled = mp.quad(lambda s: mp.exp((a - 1) * mp.log(x - s) + (b - 1) * mp.log(1 - x + s) - ln_at_x), cuts)
        value = scaled * mp.exp(ln_at_x)
        return value / mp.beta(a, b) if regularized else value

    def via_hyp2f1(a, b, x, regularized):
        a, b, x = M(a), M(b), M(x)
        value = x ** a * (1 - x) ** b / a * mp.hyp2f1(a + b, 1, a + 1, x)
        return value / mp.beta(a, b) if regularized else value

    def confirmed(first, second):
        assert abs(first - second) <= abs(first) * mp.mpf("1e-40"), (first, second)
        return first
    # A small a beside a large negative b: checked against B(a, b) - B_(1-x)(b, a)
    # (its hypergeometric series in 1 - x) where the 2F1 form above fails.
    def via_reflection(a, b, x, regularized):
        a, b, x = M(a), M(b), M(x)
        value = mp.beta(a, b) - (1 - x) ** b / b * mp.hyp2f1(b, 1 - a, b + 1, 1 - x)
        return value / mp.beta(a, b) if regularized else value
    for name, a, b, x in (("betar", "0.001", "-99999999.5", "0.5"), ("betai", "0.001", "-99999999.5", "0.5"),
                          ("betar", "5", "-99999999.5", "0.3"), ("betar", "0.001", "-99999999.5", "0.99"),
                          ("betar", "100", "-999999999.75", "0.5"), ("betar", "10.5", "-1000000000.25", "0.9")):
        regularized = name == "betar"
        row(name, [a, b, x], confirmed(by_quadrature(a, b, x, regularized), via_reflection(a, b, x, regularized)))
    for name, a, b, x in (("betar", "1e8", "-99999999.5", "0.5"), ("betar", "1e8", "-99999999.5", "0.99"),
                          ("betai", "1e8", "-99999999.5", "0.5"), ("betar", "3", "-2.5", "0.9"),
                          ("betar", "2", "-7.3", "0.999"), ("betai", "40", "-60.5", "0.7"),
                          ("betar", "1000", "-2000.5", "0.3")):
        regularized = name == "betar"
        row(name, [a, b, x], confirmed(by_quadrature(a, b, x, regularized), via_hyp2f1(a, b, x, regularized)))
    # b < 0 beside 1, at the double nearest 0.999999 (its exact decimal, so
    # that the double build's argument is the row's): the double build's
    # B(a, b) and the reflected sum.
    beside_one = exact_double(0.999999)
    for name, a, b in (("betai", "1.5", "-0.5"), ("betar", "1.5", "-0.5"), ("betai", "2.5", "-0.5"),
                       ("betar", "2.5", "-0.5"), ("betar", "1.25", "-0.5"), ("betar", "1.5", "-0.25")):
        regularized = name == "betar"
        row(name, [a, b, beside_one],
            confirmed(by_quadrature(a, b, beside_one, regularized), via_hyp2f1(a, b, beside_one, regularized)))
    # Large shapes beside the real axis: at x0 + i e, B_x = B_x0 + i e f(x0)
    # - e^2 f'(x0) / 2 - ..., f the integrand, and B_(1/2)(a, a) = B(a, a) / 2
    # with f'(1/2) = 0: the two leading terms are the value to e^2.
    big = mp.mpf(10) ** 6
    beside_axis = confirmed(mp.mpc(mp.beta(big, big) / 2, mp.mpf("1e-300") * mp.mpf("0.5") ** (2 * big - 2)),
                            via_hyp2f1("1e6", "1e6", ("0.5", "1e-300"), False))
    def parts_row(args, value):
        ENTRY_ROWS["parts-ap"].append("betai %s = c:%s,%s" % (" ".join(arg(a) for a in args),
                                                              mp.nstr(value.real, 50), mp.nstr(value.imag, 50)))
    parts_row(["1e6", "1e6", ("0.5", "1e-300")], beside_axis)
    # Past the switch point the imaginary part is 1e-123 of the real one:
    # directly at 300 digits, and as B(a, b) - B_(1-x)(b, a).
    a, b, x = mp.mpf("500.5"), mp.mpf(700), mp.mpc("0.9", "0.2")
    with mp.workdps(300):
        direct = mp.betainc(a, b, 0, x)
    parts_row(["500.5", "700", ("0.9", "0.2")], confirmed(direct, mp.beta(a, b) - mp.betainc(b, a, 0, 1 - x)))
    for a, b, x in (("1000", "1000", ("0.5", "0.01")), ("3000", "1000", ("0.7", "0.001"))):
        row("betai", [a, b, x], confirmed(betainc(M(a), M(b), M(x)), via_hyp2f1(a, b, x, False)), small=True)
    # a = b on the line Re x = 1/2: the real part is B(a, a)/2 (x and 1 - x
    # are conjugate), the imaginary part the integral of (1/4 + s^2)^(a-1)
    # up to Im x (a polynomial for an integral a, summed exactly); both
    # confirmed by mpmath's betainc at the digits its series cancels (the
    # real part lies 400 to 6 000 orders below the other). At a = 5000 that
    # takes too long here: its imaginary part is confirmed at 200 digits
    # (its real part matched B(a, a)/2 to 25 digits in exact rational
    # arithmetic of the whole polynomial B_x once).
    def line_integral(n, v):
        """The integral of (1/4 + s^2)^n from 0 to v, exactly (a polynomial)."""
        from fractions import Fraction
        from math import comb
        w = Fraction(str(v))
        total = sum(comb(n, k) * Fraction(1, 4) ** (n - k) * w ** (2 * k + 1) / (2 * k + 1) for k in range(n + 1))
        return mp.mpf(total.numerator) / total.denominator

    def on_the_line(a, v, dps, regularized):
        closed = mp.mpc(mp.beta(mp.mpf(a), mp.mpf(a)) / 2, line_integral(int(a) - 1, v))
        a, v = mp.mpf(a), mp.mpf(v)
        with mp.workdps(dps):
            direct = mp.betainc(a, a, 0, mp.mpc(mp.mpf(1) / 2, v))
        parts = (lambda z: z.imag,) if dps < 300 else (lambda z: z.real, lambda z: z.imag)
        for part in parts:
            assert abs(part(closed) - part(direct)) <= abs(part(direct)) * mp.mpf("1e-40"), (closed, direct)
        return closed / mp.beta(a, a) if regularized else closed
    for a, v, dps in (("100", "2", 300), ("500", "2", 800), ("5000", "2", 200), ("200", "-0.3", 300)):
        parts_row([a, a, ("0.5", v)], on_the_line(a, v, dps, False))
    betar_line = on_the_line("200", "2", 800, True)
    ENTRY_ROWS["parts-ap"].append("betar r:200 r:200 c:0.5,2 = c:%s,%s" % (mp.nstr(betar_line.real, 50),
                                                                         mp.nstr(betar_line.imag, 50)))
    # Beside the line, and large b beside 0 (the series alternates): each
    # part directly at 400 digits, and the beside-the-line one against the
    # reflection B(a, b) - B_(1-x)(b, a).
    for a, b, x in (("400", "400", ("0.50000000000000000000000000001", "2")), ("100", "300", ("0.3", "0.1")),
                    ("200", "200", ("0.45", "0.3"))):
        A, B, X = mp.mpf(a), mp.mpf(b), mp.mpc(*x)
        with mp.workdps(400):
            X = mp.mpc(mp.mpf(x[0]), mp.mpf(x[1]))
            direct = mp.betainc(A, B, 0, X)
            reflected = mp.beta(A, B) - mp.betainc(B, A, 0, 1 - X)
            for part in (lambda z: z.real, lambda z: z.imag):
                assert abs(part(direct) - part(reflected)) <= abs(part(direct)) * mp.mpf("1e-40")
        parts_row([a, b, x], direct)

    def inverse_i(a, b, y):
        a, b, y = mp.mpf(a), mp.mpf(b), mp.mpf(y)
        lo, hi = mp.mpf(0), mp.mpf(1)
        for _ in range(260):
            mid = (lo + hi) / 2
            if mp.betainc(a, b, 0, mid, regularized=True) < y:
                lo = mid
            else:
                hi = mid
        return (lo + hi) / 2
    for a, b, y in (("1", "1", "0.3"), ("2", "2", "0.5"), ("2", "5", "0.9"), ("0.5", "0.5", "0.001"),
                    ("30", "10", "1e-30"), ("301", "700", "0.69"), ("0.05", "3", "0.5"),
                    ("2", "3", "0.999999999999")):
        row("ibetar", [a, b, y], inverse_i(a, b, y))
    row("ibetar", ["3", "4", "0"], 0)
    row("ibetar", ["3", "4", "1"], 1)

    # ---- beside the zeros: lngamma at 1 and 2, psi at its positive zero,
    # harmonic at 0 (the double build's series about them), zeta beside the
    # negative even integers. Both builds at doubles (exact binary points, a
    # relative 1e-13 in the double build); the AP build also at typed decimals
    # 1e-25, 1e-32 and 1e-38 from the zero (21 digits shown: all checked).
    two = mp.mpf(2)
    with mp.workdps(100):
        psi_zero = mp.findroot(lambda x: mp.digamma(x), mp.mpf("1.4616"))
    for k in (10, 30, 51):
        for base, sign in ((1, 1), (1, -1), (2, 1), (2, -1)):
            beside_row("beside", "lngamma", exact_double(base + sign * 2.0 ** -(k + 1 - base)), mp.loggamma)
    for x in (0.875, 1.1875, 1.8125, 2.1875):
        beside_row("beside", "lngamma", exact_double(x), mp.loggamma)
    hi = float(psi_zero)
    import math
    for x in (hi, math.nextafter(hi, 2), math.nextafter(hi, 0), hi + 2.0 ** -30, hi - 2.0 ** -12, hi + 0.125):
        beside_row("beside", "psi", exact_double(x), mp.digamma)
    for x in (2.0 ** -10, -2.0 ** -30, 2.0 ** -60, -2.0 ** -100, 0.1875):
        beside_row("beside", "harmonic", exact_double(x), mp.harmonic)
    for d in ("1e-25", "-1e-32", "1e-38"):
        beside_row("beside-ap", "lngamma", offset(1, d), mp.loggamma)
        beside_row("beside-ap", "lngamma", offset(2, d), mp.loggamma)
        beside_row("beside-ap", "psi", offset(psi_zero, d), mp.digamma)
        beside_row("beside-ap", "harmonic", d, mp.harmonic)
        beside_row("beside-ap", "zeta", offset(-2, d), mp.zeta)
        beside_row("beside-ap", "zeta", offset(-10, d), mp.zeta)
    beside_row("beside-ap", "psi", offset(psi_zero, "1e-60"), mp.digamma)
    # The zeta series about 1 and 2 at the default digits up to 1e-3 away,
    # typed as users type; the shifted sum beyond.
    for x in ("1.000000001", "1.000999999999", "0.999000000001", "1.001000000001", "0.998999999999",
              "2.0000000001", "2.000999999999", "1.999000000001", "2.001000000001"):
        beside_row("beside-ap", "lngamma", x, mp.loggamma)
    # psi's Taylor series about its zero at the default digits up to 1e-3
    # away, also 1e-45 and 1e-70 from the root (the number reads a hundred
    # digits of an argument); the shifted sum beyond.
    with mp.workdps(300):
        long_root = mp.mpf(mp.nstr(mp.findroot(mp.digamma, psi_zero), 200))
        close = [mp.nstr(long_root + mp.mpf(d), 250, strip_zeros=True) for d in ("1e-70", "-1e-45")]
    for x in ["1.461632144968", "1.462632144968", "1.460632144968", "1.462532144968", "1.460732144968"] + close:
        beside_row("beside-ap", "psi", x, mp.digamma)
    beside_row("beside-ap", "harmonic", mp.mpc("1e-32", "1e-30"), mp.harmonic)
    beside_row("beside-ap", "lngamma", mp.mpc("1", "1e-30"), mp.loggamma)

    # ---- errors: "e:<class>:<text>" -----------------------------------
    cannot = ": the function cannot be evaluated."
    names = {"gamma": "Gamma-function", "lngamma": "Gamma-function", "psi": "Psi function",
             "harmonic": "Psi function", "beta": "Beta-function", "bernoullib": "BernoulliB",
             "zeta": "zeta", "poch": "Pochhammer symbol", "fact": "Factorial",
             "fact2": "Double factorial", "gammai": "Incomplete gamma function",
             "gammar": "Regularized incomplete gamma function",
             "igammar": "Inverse regularized incomplete gamma function",
             "betai": "Incomplete beta-function", "betar": "Regularized incomplete beta-function",
             "ibetar": "Inverse regularized incomplete beta-function"}
    for name, args in (("gamma", ["0"]), ("gamma", [-1]), ("gamma", ["-2.0"]), ("lngamma", ["0"]),
                       ("lngamma", [-2]), ("psi", [0]), ("psi", ["-3"]), ("harmonic", [-1]),
                       ("beta", ["-1", "2"]), ("beta", ["-1", "-2"]), ("bernoullib", [-2]),
                       ("zeta", [1]), ("zeta", ["1.0"]), ("zeta", [4294967296]), ("poch", [5, 0]),
                       ("poch", [5, -1]), ("fact", ["-1.0"]), ("fact", [-3]), ("fact2", ["-2.0"]),
                       ("fact2", [-1]),
                       ("poch", ["0.5", "-0.5"]), ("poch", ["-4.5", "-0.5"]),
                       ("gammai", ["-1", "0"]), ("gammai", ["0", "0"]), ("igammar", [2, 1]),
                       ("igammar", [0, "0.5"]), ("igammar", [1, "0"]), ("igammar", [("0", "1"), "0.5"]),
                       ("igammar", ["-1", "0.5"]), ("ibetar", [1, 1, 2]), ("ibetar", [1, 1, "-0.5"]),
                       ("ibetar", [0, 1, "0.5"]), ("ibetar", [("1", "1"), 1, "0.5"]),
                       ("betai", ["-2", "1", "0.5"]), ("betai", ["1", "-0.5", "1"]),
                       ("betai", ["-0.5", "1", "0"]),
                       # a + b = 0, a pole of Gamma: B(a, b) = 0 leaves no I_x
                       ("betar", ["0.5", "-0.5", "0.99"])):
        error_row(name, args, names[name] + cannot)
    # A value the decimal number holds, refused by the double: x^a underflows
    # where the series overflows; and a value of about 1e-602063, whose
    # parts both underflow the double.
    error_row("betar", ["1e8", "-99999999.5", "0.5"], names["betar"] + cannot, group="dblonly")
    ENTRY_ROWS["dblonly"].append("betai r:1e6 r:1e6 c:0.5,1e-300 = r:0")
    error_row("bernoullib", ["2.0"], "Real number cannot be converted to integer number" + cannot)
    error_row("gamma", ["1e12"], "Gamma-function" + cannot)


# ---- imaginary parts far below the real ones ---------------------------------
# f(x + ie) with e so small that the kernels' sums would carry its digits
# beside x's: mpmath at 800 digits, confirmed by the first-order term
# f(x) + ie f'(x) (its relative error about e^2; where f(x) is 0 the real
# part is -e^2 f''(x) / 2). Parts below any working precision (1e-999999999)
# from the first-order term alone, f' from mpmath's derivatives at 60 digits.
TINY_ROWS = {"both": [], "ap": []}


def tiny_parts():
    def derivatives(f, x):
        with mp.workdps(120):
            return f(x), mp.diff(f, x), mp.diff(f, x, 2)

    def first_order(f, x, e):
        value, slope, curve = derivatives(f, x)
        real = value if value != 0 else -e * e * curve / 2
        return mp.mpc(real, e * slope)

    def parts(v):
        return "c:%s,%s" % (mp.nstr(v.real, 50), mp.nstr(v.imag, 50))

    def tiny_row(name, args, which, f_complex, f_real, ap_only=False):
        """args: decimal texts or (re, im) pairs, one pair the tiny one at
        position which; f_complex on mpc arguments, f_real of the tiny
        argument's real part with the others fixed. ap_only: a real part the
        double does not hold closely enough (beside a pole, or where f' is
        about 1e-17)."""
        x_text, e_text = args[which]
        e = mp.mpf(e_text)
        tokens = " ".join("c:%s,%s" % a if isinstance(a, tuple) else "r:%s" % a for a in args)
        expected = first_order(f_real, mp.mpf(x_text), e)
        if abs(e) >= mp.mpf("1e-300"):
            with mp.workdps(800):
                full = f_complex(*[mp.mpc(*a) if isinstance(a, tuple) else mp.mpf(a) for a in args])
            for part, other in ((full.real, expected.real), (full.imag, expected.imag)):
                assert abs(part - other) <= abs(part) * mp.mpf("1e-40"), (name, args, full, expected)
            expected = full
            group = "ap" if ap_only else "both"
        else:
            group = "ap"
        TINY_ROWS[group].append("%s %s = %s" % (name, tokens, parts(expected)))

    def one(name, f, x, e):
        tiny_row(name, [(x, e)], 0, f, f, ap_only=x in ("1.4616321449683623", "-3.0000001"))

    for x, e in (("2", "1e-200"), ("2", "-1e-60"), ("3.5", "1e-150"), ("0.5", "1e-80"), ("-7.5", "1e-90"),
                 ("-2", "1e-100"), ("1.5", "1e-999999999")):
        one("zeta", mp.zeta, x, e)
    for x, e in (("2", "1e-60"), ("2", "1e-300"), ("1", "-1e-80"), ("7.25", "-1e-100"), ("0.001", "1e-70"),
                 ("1.4616321449683623", "1e-70"), ("2", "1e-999999999")):
        one("lngamma", mp.loggamma, x, e)
    for x, e in (("2", "1e-80"), ("2", "1e-100"), ("2", "1e-60"), ("2", "-1e-300"), ("-2.5", "1e-80"),
                 ("0.001", "1e-70"), ("-3.0000001", "1e-90"), ("30.5", "-1e-120"), ("2.5", "1e-999999999")):
        one("gamma", mp.gamma, x, e)
    for x, e in (("2", "1e-100"), ("-2.5", "1e-80"), ("0.75", "1e-999999999")):
        one("psi", mp.digamma, x, e)
    for x, e in (("2", "1e-200"), ("-2.5", "1e-999999999")):
        one("harmonic", mp.harmonic, x, e)

    def dfact(x):
        return (2 / mp.pi) ** ((1 - mp.cospi(x)) / 4) * 2 ** (x / 2) * mp.gamma(x / 2 + 1)
    for x, e in (("2", "1e-200"), ("-0.5", "-1e-90")):
        tiny_row("!", [(x, e)], 0, lambda z: mp.gamma(z + 1), lambda t: mp.gamma(t + 1))
        tiny_row("!!", [(x, e)], 0, dfact, dfact)
    # Two tiny parts: their first-order terms add.
    a, b, e, f = mp.mpf(2), mp.mpf(3), mp.mpf("1e-80"), mp.mpf("-1e-90")
    with mp.workdps(800):
        both = mp.beta(mp.mpc(a, e), mp.mpc(b, f))
    with mp.workdps(120):
        first = mp.beta(a, b) * (1 + 1j * (e * (mp.digamma(a) - mp.digamma(a + b)) + f * (mp.digamma(b) - mp.digamma(a + b))))
    assert abs(both.imag - first.imag) <= abs(both.imag) * mp.mpf("1e-40")
    TINY_ROWS["both"].append("beta c:2,1e-80 c:3,-1e-90 = " + parts(both))
    tiny_row("beta", [("2", "1e-80"), "3.5"], 0, mp.beta, lambda a: mp.beta(a, mp.mpf("3.5")))
    tiny_row("beta", ["2.5", ("-0.5", "1e-100")], 1, mp.beta, lambda b: mp.beta(mp.mpf("2.5"), b))
    tiny_row("beta", [("0.25", "1e-999999999"), "3"], 0, mp.beta, lambda a: mp.beta(a, 3))
    tiny_row("poch", [("2", "1e-80"), "3.5"], 0, mp.rf, lambda x: mp.rf(x, mp.mpf("3.5")))
    tiny_row("poch", ["2.5", ("3", "1e-90")], 1, mp.rf, lambda n: mp.rf(mp.mpf("2.5"), n))
    tiny_row("poch", [("-2.5", "-1e-70"), "2"], 0, mp.rf, lambda x: mp.rf(x, 2))
    for a, x, e in (("2", "1", "1e-999999999"), ("2", "1", "1e-200"), ("0.5", "3", "-1e-80"),
                    ("-1.5", "2", "1e-100")):
        tiny_row("gammai", [a, (x, e)], 1, mp.gammainc, lambda t, a=a: mp.gammainc(mp.mpf(a), t))
        tiny_row("gammar", [a, (x, e)], 1, lambda p, q: mp.gammainc(p, q, regularized=True),
                 lambda t, a=a: mp.gammainc(mp.mpf(a), t, regularized=True))
    for a, e, x in (("2.5", "1e-100", "1.5"), ("2", "1e-999999999", "1")):
        tiny_row("gammai", [(a, e), x], 0, mp.gammainc, lambda t, x=x: mp.gammainc(t, mp.mpf(x)))
        tiny_row("gammar", [(a, e), x], 0, lambda p, q: mp.gammainc(p, q, regularized=True),
                 lambda t, x=x: mp.gammainc(t, mp.mpf(x), regularized=True))
    # B(a, b) where a + b is a pole: zero there and analytic, the small part
    # first; and an integral a with b and a + b beside poles, whose ln Gammas
    # cancel.
    for a, b, which, ap_only in (((("0.5", "1e-200"), "-0.5"), None, 0, False),
                                 ((("-2.5", "1e-100"), "1.5"), None, 0, False),
                                 ((("-2.5", "-1e-999999999"), "1.5"), None, 0, True),
                                 (("1.5", ("-3.5", "1e-300")), None, 1, False),
                                 (("2", ("-2", "1e-300")), None, 1, False),
                                 ((("-3", "1e-200"), "3"), None, 0, False),
                                 (("4", ("-4", "-1e-250")), None, 1, False)):
        args = list(a)
        fixed = [mp.mpf(t) if not isinstance(t, tuple) else None for t in args]
        tiny_row("beta", args, which, mp.beta,
                 lambda t, which=which, fixed=fixed: mp.beta(*[t if k == which else fixed[k] for k in range(2)]),
                 ap_only=ap_only)
    # Parts 1e-20 below: beyond what the double's kernels carry (the
    # reflection's small part), within the first-order rule's reach
    # (e^2 below the double's digits). mpmath at 800 digits, confirmed at 1000.
    for name, f, x in (("gamma", mp.gamma, "-2.5"), ("gamma", mp.gamma, "-0.5"), ("!", lambda z: mp.gamma(z + 1), "-1.5"),
                       ("lngamma", mp.loggamma, "2"), ("lngamma", mp.loggamma, "1.5"), ("gamma", mp.gamma, "1.5"),
                       ("beta", lambda a: mp.beta(a, 3), "-2.5"), ("psi", mp.digamma, "-2.5"),
                       ("psi", mp.digamma, "0.75"), ("harmonic", mp.harmonic, "0"),
                       ("harmonic", mp.harmonic, "-2.5"), ("beta", lambda a: mp.beta(a, mp.mpf("2.5")), "1e5"),
                       ("poch", lambda a: mp.rf(a, mp.mpf("2.5")), "1e5")):
        z = mp.mpc(x, "1e-20")
        with mp.workdps(800):
            full = mp.mpc(f(z))
        with mp.workdps(1000):
            check = mp.mpc(f(z))
        for part, other in ((full.real, check.real), (full.imag, check.imag)):
            assert abs(part - other) <= abs(other) * mp.mpf("1e-60"), (name, x)
        tokens = "c:%s,1e-20" % x + {"beta": " r:3" if x == "-2.5" else " r:2.5", "poch": " r:2.5"}.get(name, "")
        TINY_ROWS["both"].append("%s %s = %s" % (name, tokens, parts(full)))
    # (x)_n of a small integral n beside poles of Gamma(x) and Gamma(x + n):
    # f' from the sum of 1/(x + k), not the digammas' difference; and large
    # x, where two ln Gammas of size x ln x would cancel in the double.
    for x, e, n in (("-3.0000001", "1e-50", "2"), ("-3.0000001", "-1e-30", "2"), ("-5.0000001", "1e-60", "3")):
        tiny_row("poch", [(x, e), n], 0, mp.rf, lambda t, n=n: mp.rf(t, mp.mpf(n)))
    for x, n in (("1e5", "2.5"), ("123456.75", "-3.5"), ("30.5", "40.25")):
        row("poch", [x, n], mp.rf(mp.mpf(x), mp.mpf(n)))
    # The incomplete betas, a part below the working digits in a, b or x.
    def betainc_of(which, args, regularized):
        fixed = [None if isinstance(t, tuple) else mp.mpf(t) for t in args]

        def f_real(t):
            vals = [t if k == which else fixed[k] for k in range(3)]
            return mp.betainc(vals[0], vals[1], 0, vals[2], regularized=regularized)
        return f_real
    for name, args, which, ap_only in (("betai", ["2", ("3", "1e-999999999"), "0.25"], 1, True),
                                       ("betai", ["1.5", "-0.5", ("0.999999", "1e-999999999")], 2, True),
                                       ("betar", ["1.5", "-0.5", ("0.999999", "1e-300")], 2, True),
                                       ("betai", ["2.5", "1.5", ("0.999999", "-1e-100")], 2, True),
                                       ("betar", [("2", "1e-200"), "3", "0.5"], 0, False),
                                       ("betar", ["1.25", "-0.5", ("0.9", "1e-60")], 2, False),
                                       ("betai", ["2", "3", ("0.5", "1e-300")], 2, False)):
        regularized = name == "betar"
        tiny_row(name, args, which,
                 lambda a, b, x, regularized=regularized: mp.betainc(a, b, 0, x, regularized=regularized),
                 betainc_of(which, args, regularized), ap_only=ap_only)
    # x!! beside a pole of Gamma(x/2 + 1), where ln Gamma's phase passes 2 pi.
    for x, e, ap_only in (("-4.0000001", "-1e-50", True), ("-4.0000001", "-1e-40", True),
                          ("-8.0000001", "1e-45", True), ("-1.5", "-1e-50", False),
                          ("-1.5", "1e-999999999", True)):
        tiny_row("!!", [(x, e)], 0, dfact, dfact, ap_only=ap_only)


FAR_ROWS = {"both": [], "ap": []}


def far_and_pole_parts():
    """Complex values with a part far below the other where the argument
    lies beside a pole of Gamma (the other Gammas of a ratio beside the real
    axis) or far out on zeta's right (where zeta rounds to 1 and the
    imaginary part starts at 2^-s), and zeta's reflection of those. mpmath at
    twice the digits the small part lies below and 80 more, confirmed at 40
    more (where the two disagree, mpmath kept its digits against the
    modulus: again with the orders between the parts added)."""
    def value(f, args, extra):
        below = max(int(-mp.log10(abs(mp.mpf(a[1])))) for a in args if isinstance(a, tuple))
        with mp.workdps(2 * below + 80 + extra):
            return mp.mpc(f(*[mp.mpc(*a) if isinstance(a, tuple) else mp.mpf(a) for a in args]))

    def agree(v, check):
        return all(abs(part - other) <= abs(other) * mp.mpf("1e-45")
                   for part, other in ((v.real, check.real), (v.imag, check.imag)))

    def row(name, args, f, ap_only=False):
        v, check = value(f, args, 0), value(f, args, 40)
        if not agree(v, check):
            # mpmath kept the digits against the modulus (zeta far out): the
            # orders between the parts more
            apart = int(abs(mp.log10(abs(check.real) / abs(check.imag))))
            v, check = value(f, args, apart), value(f, args, apart + 40)
            assert agree(v, check), (name, args)
        tokens = " ".join("c:%s,%s" % a if isinstance(a, tuple) else "r:%s" % a for a in args)
        FAR_ROWS["ap" if ap_only else "both"].append(
            "%s %s = c:%s,%s" % (name, tokens, mp.nstr(v.real, 50), mp.nstr(v.imag, 50)))

    for args, ap_only in (([("-4", "1e-30")], False), ([("-4", "-1e-300")], False), ([("-60", "1e-10")], False),
                          ([("0", "1e-1000")], True), ([("-4", "1e-1000")], True)):
        row("gamma", args, mp.gamma, ap_only)
    for args, ap_only in ((["-2.5", ("-1.5", "1e-30")], False), (["-2.5", ("-1.5", "-1e-300")], False),
                          ([("-3", "1e-30"), "2.5"], False), (["0.5", ("-4.5", "1e-30")], False),
                          (["-2.5", ("-1.5", "1e-1000")], True)):
        row("poch", args, mp.rf, ap_only)
    for args in (([("-4", "1e-30"), "2.5"]), ([("-4", "1e-300"), "2.5"]), (["3.5", ("-4.5", "-1e-40")])):
        row("beta", args, mp.beta)
    # The upper incomplete gamma beside a pole of Gamma(a): Gamma(a) and the
    # series' pole term, each of size 1/(a + m), cancel.
    for name, args, ap_only in (("gammai", [("-2", "1e-30"), "0.5"], False),
                                ("gammai", [("-2", "-1e-300"), "0.5"], False),
                                ("gammai", [("-2", "1e-5"), "0.5"], False),
                                ("gammai", [("-2.001", "1e-30"), "0.5"], False),
                                ("gammar", [("-7", "1e-40"), "3"], False),
                                ("gammar", [("-2", "1e-30"), "1"], False)):
        row(name, args, lambda a, x, regularized=(name == "gammar"): mp.gammainc(a, x, regularized=regularized),
            ap_only)
    # Beside 0 from the left the functional equation's small imaginary parts
    # cancel (as zeta(1 - s) nears its pole).
    for args, ap_only in (([("-0.001", "1e-30")], False), ([("-0.05", "-1e-300")], False),
                          ([("500", "1e-100")], False), ([("4000", "-1e-60")], True), ([("1e4", "1e-30")], True),
                          ([("1e5", "1e-30")], True), ([("1e5", "1")], True), ([("-3000.5", "1e-30")], True),
                          ([("-5000.5", "0.5")], True)):
        row("zeta", args, mp.zeta, ap_only)


def write(path, emit):
    with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), path), "w") as out:
        stdout, sys.stdout = sys.stdout, out
        try:
            emit()
        finally:
            sys.stdout = stdout


def entries():
    rr.header(__doc__, "gen_specfun_gamma.py")
    rr.section("gamma-family", ap=28, dbl=13)
    print("\n".join(ENTRY_ROWS["main"]))
    # Beyond the double's range, or arguments the double holds too coarsely
    # for a well-conditioned result (beside poles); two of the double build's
    # method limits are here too (see FLAGS).
    rr.section("gamma-family-ap", ap=28, dbl="-")
    print("\n".join(ENTRY_ROWS["aponly"]))
    # Beside a zero of the function: the value 0 to an absolute 1e-28 (1e-13).
    rr.section("gamma-family-dbl", ap="-", dbl=13)
    print("\n".join(ENTRY_ROWS["dblonly"]))
    # Both parts to every digit shown, however far apart their sizes.
    rr.section("gamma-family-parts-ap", ap=23, dbl="-", each_part=True)
    print("\n".join(ENTRY_ROWS["parts-ap"]))
    # A part far below the other (f(x + ie), e below the working digits).
    rr.section("gamma-family-tiny-parts", ap=23, dbl=12, each_part=True)
    print("\n".join(TINY_ROWS["both"]))
    rr.section("gamma-family-tiny-parts-ap", ap=23, dbl="-", each_part=True)
    print("\n".join(TINY_ROWS["ap"]))
    # Beside the poles of Gamma and far out on zeta's right: each part.
    rr.section("gamma-family-far-and-pole-parts", ap=23, dbl=12, each_part=True)
    print("\n".join(FAR_ROWS["both"]))
    rr.section("gamma-family-far-and-pole-parts-ap", ap=23, dbl="-", each_part=True)
    print("\n".join(FAR_ROWS["ap"]))
    rr.section("gamma-family-zeros", ap=28, dbl=13)
    print("\n".join(ENTRY_ROWS["zeros"]))
    # Beside a zero, relative: every digit shown (21) and two more; the
    # double build to 1e-13 at points a double holds exactly.
    rr.section("gamma-family-beside-zeros", ap=23, dbl=13)
    print("\n".join(ENTRY_ROWS["beside"]))
    rr.section("gamma-family-beside-zeros-ap", ap=23, dbl="-")
    print("\n".join(ENTRY_ROWS["beside-ap"]))
    rr.section("gamma-family-probe", ap=23, dbl="-", each_part=True)
    # Found by the probe (beside_zeros.py): zeta beside its first two
    # complex zeros, moved along both axes; Gamma(n, x) and Q beside their
    # zeros on the negative axis (the finite sum cancelling).
    beside_zeros.table_rows("gamma", lambda f, args: f == "zeta" and isinstance(args[0], mp.mpc)
                            and abs(args[0].imag) < 22)
    beside_zeros.table_rows("gamma", lambda f, args: f == "gammai" and beside_zeros.real(args[1]) < 0
                            or f == "gammar" and args[0] == 4)
    # Complex gamma, its ratio and beta beside the real axis: the small part.
    beside_zeros.table_rows("gamma", lambda f, args: f in ("gamma", "beta", "poch")
                            and isinstance(args[0], mp.mpc))
    # B_x of a half-integral a on the negative axis: an exactly imaginary value.
    beside_zeros.table_rows("gamma", lambda f, args: f == "betai" and not isinstance(args[2], (int, str))
                            and beside_zeros.real(args[2]) < 0)
    # B_x and I_x past 1 with an integral b: the polynomial's zeros.
    beside_zeros.table_rows("gamma", lambda f, args: f in ("betai", "betar") and len(args) == 3
                            and not isinstance(args[2], (int, str)) and beside_zeros.real(args[2]) > 1)


def kernels():
    print("# The special-function framework's helpers: <Kernel> <argument>... = <expected>.")
    print("# Generated by tests/data/gen_specfun_gamma.py with mpmath %s; do not edit." % mp.__version__)
    print("\n".join(KERNEL_ROWS))


main()
tiny_parts()
far_and_pole_parts()
write("specfun_gamma.txt", entries)
write("gamma_kernels.txt", kernels)
