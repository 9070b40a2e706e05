#!/usr/bin/env python3
"""Probes the console calculator at the edges of the special and elementary
functions against mpmath: huge and tiny magnitudes, points beside poles,
zeros and cuts, large parameters, complex points off the axis.

Usage: /usr/bin/python3 probe_edges.py [ZELCalcC] [family ...] [-v]

Each expression runs in its own process with a time limit, and is flagged:
  CRASH    the process ended by a signal or with a bad exit code
  SLOW     more than a second (beyond the program's start)
  TIMEOUT  more than the limit
  WRONG    a printed digit differs from the reference (beyond 1 unit in the last place)
  REFUSED  an error where the value exists and lies within the number's range
  ORACLE?  mpmath at two precisions disagrees (the row is not judged)
Nothing here writes reference rows: a mended fault gets its row in the
family's generator (gen_specfun_*.py).
"""
import concurrent.futures as cf
import os
import re
import signal
import subprocess
import sys
import time

import mpmath as mp

sys.set_int_max_str_digits(0)
mp.mp.dps = 110

HERE = os.path.dirname(os.path.abspath(__file__))
TIME_LIMIT = 20.0
ORACLE_LIMIT = 30
SLOW_AFTER = 1.0          # seconds beyond the program's own start
RANGE = mp.mpf(10) ** 900000000   # well inside the number's exponent range
M = mp.mpf


def mpc_(re_, im_):
    return mp.mpc(M(re_), M(im_))


# ---- the cases: (expression, oracle); the oracle returns the value, or None
# when the function has no value there (an error is then right) --------------

def fmt(a):
    if isinstance(a, tuple):
        re_, im_ = a
        sign = "-" if str(im_).startswith("-") else "+"
        return "(%s%s%si)" % (re_, sign, str(im_).lstrip("-"))
    return "(%s)" % a if str(a).startswith("-") else str(a)


def val(a):
    if isinstance(a, tuple):
        return mp.mpc(val(a[0]), val(a[1]))
    if isinstance(a, int):
        return a
    exp10 = max([abs(int(e)) for e in re.findall(r"e([-+]?\d+)", a)] + [0])
    with mp.workprec(max(mp.mp.prec, int(3.33 * exp10) + 400)):
        return eval(re.sub(r"(?:\d+\.?\d*|\.\d+)(?:e[-+]?\d+)?", lambda m: "M('%s')" % m.group(), a), {"M": M})



BIG = ["1e300", "-1e300", "1e-300", "-1e-300", "1e10000", "-1e10000", "1e-10000", "-1e-10000"]
MID = ["0.5", "-0.5", "1", "-1", "2", "10", "-10", "30", "100", "-100.5", "1000", "1e6", "-1e6+0.5", "1e15", "1e20"]
CPLX = [("1e10", "1"), ("1", "1e10"), ("-1e6", "1e-3"), ("0.5", "1e6"), ("1e-300", "1e-300"),
        ("-50.5", "1e-20"), ("100", "-100"), ("0", "1"), ("-1", "1e-30"), ("3", "1e300")]


def one(name, f, args):
    return [("%s(%s)" % (name, fmt(a)), (lambda f=f, a=a: f(val(a)))) for a in args]


def two(name, f, args):
    return [("%s(%s)" % (name, ",".join(fmt(x) for x in a)), (lambda f=f, a=a: f(*[val(x) for x in a]))) for a in args]


def loggamma(x):
    return mp.loggamma(x)


def elementary():
    c = []
    pts = BIG + MID + ["1e-20", "0.7853981633974483096156608458198757210492923498437764552437361480769541015715522496570087063355292669955370216283205766617734611523876455579313398520321202793625710256754846302763899111557372387", "3.14159265358979323846264338327950288419716939937510582097494459230781640628620899862803482534211706798214808651", "1e5", "-1e5"]
    for n, f in [("sin", mp.sin), ("cos", mp.cos), ("tan", mp.tan), ("ctg", mp.cot), ("sec", mp.sec), ("csc", mp.csc),
                 ("sinh", mp.sinh), ("cosh", mp.cosh), ("tanh", mp.tanh), ("ctgh", mp.coth), ("sech", mp.sech), ("csch", mp.csch),
                 ("ln", mp.ln), ("log", mp.log10), ("log2", lambda x: mp.log(x, 2)),
                 ("asinh", mp.asinh), ("atan", mp.atan), ("actg", mp.acot)]:
        c += one(n, f, pts + CPLX)
    near1 = ["0.99999999999999999999", "1.00000000000000000001", "-0.99999999999999999999", "1e-30", "1e300", "-1e300", "2", "-2", "1e-300"]
    for n, f in [("asin", mp.asin), ("acos", mp.acos), ("atanh", mp.atanh), ("acosh", mp.acosh), ("actgh", mp.acoth),
                 ("asec", mp.asec), ("acsc", mp.acsc), ("asech", mp.asech), ("acsch", mp.acsch)]:
        c += one(n, f, near1 + CPLX)
    for b, x in [("2", "0.5"), ("1e300", "2"), ("10", "-300"), ("-8", "1/3"), ("(1+1e-20)", "1e20"), ("e", "1e-20"), ("2", "1e9"),
                 ("0.5", "1e9"), ("(-1)", "0.5"), ("(1i)", "(1i)"), ("(1e300+1e300i)", "2"), ("10", "1e8+0.5")]:
        expr = "%s^%s" % (b, x if not x.startswith("-") else "(" + x + ")")
        c.append((expr, (lambda b=b, x=x: mp.power(ev(b), ev(x)))))
    for x in ["2", "1e300", "1e-300", "-4", "1e10000", "(1e-300i)"]:
        c.append(("\\%s" % x, (lambda x=x: mp.sqrt(ev(x)))))
    for n in ["20", "21", "170", "171", "1000", "100000", "10.5", "-0.5", "1e-10"]:
        c.append(("%s!" % n, (lambda n=n: mp.factorial(M(n)))))
    for n in ["20", "21", "300", "1001", "10.5"]:
        c.append(("%s!!" % n, (lambda n=n: mp.fac2(M(n)))))
    return c


def ev(s):
    s = s.strip("()")
    if s.endswith("i") and s != "i":
        if s == "1i":
            return mp.mpc(0, 1)
        m_ = re.match(r"^([^+]+)\+(.+)i$", s)
        if m_:
            return mpc_(m_.group(1), m_.group(2))
        return mp.mpc(0, M(s[:-1]))
    if s == "e":
        return mp.e
    if "/" in s:
        a, b = s.split("/")
        return M(a) / M(b)
    if "+" in s[1:]:
        a, b = s[0] + s[1:].split("+")[0], s[1:].split("+", 1)[1]
        return M(a) + M(b)
    return M(s)


def gamma_family():
    c = []
    g_pts = ["1e-300", "-1e-300", "1e-10000", "171.5", "1000.25", "1e5+0.5", "1e15+0.5", "1e100", "-1e5-0.5", "-170.5", "-1000.25",
             "-1e15-0.5", "-0.99999999999999999999", "-2.00000000000000000001", "2e8", "1e9", "-1e9-0.5"]
    c += one("gamma", mp.gamma, g_pts + CPLX + [("-1e6", "1"), ("-100", "1e-10"), ("0", "1e-300")])
    c += one("lngamma", mp.loggamma, g_pts + ["1e300", "1e10000", "1", "2", "0.99999999999999999999", "1.00000000000000000001", "2.00000000000000000001"] + CPLX + [("-1e6", "1"), ("1e300", "1e300"), ("-1e300", "1")])
    c += one("psi", mp.digamma, g_pts + ["1e300", "1e10000", "1.4616321449683623412626595423257213284681962040064", "-0.5040830082644554092582693045333"] + CPLX + [("-1e6", "1")])
    c += one("zeta", mp.zeta, ["1e-300", "-1e-300", "1.00000000000000000001", "0.99999999999999999999", "-2.0000000001", "-1e3", "-200.5",
                               "100", "1e5", "1e300", "-1e5", "-1e300", "0.5", "-10000.5"] + [("0.5", "1e4"), ("0.5", "1e6"), ("2", "1e10"), ("-100", "100"), ("1", "1e-20"), ("0.5", "14.134725141734693790457251983562")])
    c += one("harmonic", lambda x: mp.harmonic(x), ["1e300", "1e15", "0.5", "-0.5", "1e-300", "100000", "-0.99999999"] + [("1", "1e6"), ("1e10", "-3")])
    c += one("bernoullib", lambda n: (mp.bernoulli(int(n)) if int(n) != 1 else M(1) / 2), ["0", "1", "2", "1000", "10000", "100001", "-1"])
    bpts = [("1e300", "1e-300"), ("1e10", "1e10"), ("1e-300", "1e-300"), ("-1e5-0.5", "1e5"), ("-0.5", "0.49999999999999999999"),
            ("1e6", "-1e6+0.5"), ("0.5", "1e300"), ("1e20", "2"), ("-2.5", "-3.5"), (("1", "1e6"), "2"), (("3", "4"), ("-2", "1e3"))]
    c += two("beta", mp.beta, bpts)
    c += two("poch", mp.rf, [("1e300", "2"), ("2", "1e5"), ("-1e5", "1e5"), ("-0.5", "1e10"), ("1e-300", "1"), ("1e10", "-1e10+0.5"),
                             ("1e6", "1e-20"), ("-3", "-2"), ("5", "-7"), ("0.5", "-1e5"), (("1", "1e5"), "3"), ("1e15", "1e15")])
    igp = [("1e-300", "1"), ("1e-10", "1e-10"), ("1e5", "1e5"), ("1e5", "1e5+300"), ("1e10", "1e10"), ("1e15", "1e15"), ("1e300", "1e300"), ("0.5", "1e300"), ("0.5", "1e10000"),
           ("0.5", "1e-300"), ("100", "1e-300"), ("1e6", "1"), ("-0.5", "1e-300"), ("-100.5", "10"), ("0", "1e-300"), ("0", "1e5"), ("-2", "1e-20"),
           ("2", "-1e3"), ("0.5", "-100"), ("2.5", ("0", "1e5")), ("1e4", ("1e4", "100")), (("1", "1"), "1e3"), ("30", "-50")]
    c += two("gammai", lambda a, x: mp.gammainc(a, x), igp)
    c += two("gammar", lambda a, x: mp.gammainc(a, x, regularized=True), igp)
    iq = [("1e-300", "0.5"), ("1e-10", "0.9"), ("1e10", "0.5"), ("1e10", "1e-300"), ("0.5", "1e-300"), ("1e300", "0.5"), ("2", "0.99999999999999999999"),
          ("100", "1e-10000"), ("1", "1e-10000"), ("1e-5", "1e-300"), ("0.01", "0.999")]
    c += two("igammar", lambda a, q: ifind(lambda x: mp.gammainc(a, x, regularized=True), q, a), iq)
    bb = [("1e-300", "1", "0.5"), ("1", "1e-300", "0.5"), ("1e5", "1e5", "0.5"), ("1e5", "1e5", "0.501"), ("1e10", "1e10", "0.5"), ("1e10", "1e10", "0.5000001"),
          ("1e300", "1", "0.5"), ("0.5", "0.5", "1e-300"), ("0.5", "0.5", "0.99999999999999999999"), ("2", "3", "1e-300"), ("1e6", "2", "0.999999"),
          ("1e-5", "1e5", "1e-5"), ("-0.5", "2", "0.3"), ("2.5", "-1.5", "0.5"), ("-1e5-0.5", "3", "0.5"), ("3", "4", "-1e5"), ("3", "4", "1e5"),
          ("2", "3", ("0.5", "1e5")), ("1e3", "1e3", ("0.5", "0.1")), ("0.5", "2", "-1e300"), ("1e20", "0.5", "0.5"), ("0.5", "1e20", "1e-20")]
    c += [("betai(%s)" % ",".join(fmt(x) for x in a), (lambda a=a: mp.betainc(val(a[0]), val(a[1]), 0, val(a[2])))) for a in bb]
    c += [("betar(%s)" % ",".join(fmt(x) for x in a), (lambda a=a: mp.betainc(val(a[0]), val(a[1]), 0, val(a[2]), regularized=True))) for a in bb]
    ib = [("1e-300", "1", "0.5"), ("1e5", "1e5", "0.5"), ("1e5", "1e5", "1e-300"), ("0.5", "0.5", "1e-300"), ("1e10", "1e10", "0.3"), ("2", "3", "0.99999999999999999999"),
          ("1e-5", "1e5", "0.5"), ("1e300", "1", "0.5"), ("1", "1e300", "0.5"), ("50", "0.01", "1e-100")]
    c += [("ibetar(%s)" % ",".join(fmt(x) for x in a),
           (lambda a=a: ifind(lambda x: mp.betainc(val(a[0]), val(a[1]), 0, x, regularized=True), val(a[2]), None, unit=True))) for a in ib]
    return c


def ifind(f, q, a, unit=False):
    """x with f(x) = q for a function increasing (unit) or decreasing from 1 (Q)."""
    if unit:
        lo, hi = M(0), M(1)
        for _ in range(4000):
            mid = (lo + hi) / 2
            if f(mid) < q:
                lo = mid
            else:
                hi = mid
            if hi - lo <= hi * M(10) ** (-mp.mp.dps + 5) or hi == lo:
                break
        return (lo + hi) / 2
    lo, hi = M(0), max(M(a), M(1))
    while f(hi) > q:
        hi *= 2
    for _ in range(4000):
        mid = (lo + hi) / 2
        if f(mid) > q:
            lo = mid
        else:
            hi = mid
        if hi - lo <= hi * M(10) ** (-mp.mp.dps + 5):
            break
    return (lo + hi) / 2


def erf_family():
    c = []
    e_pts = ["1e-300", "-1e-300", "1e-10000", "0.5", "5", "-5", "26", "-26", "27.3", "100", "1e5", "1e10", "1e300", "-1e300", "1e10000"]
    e_cpl = [("1", "1e5"), ("1e5", "1"), ("3", "-3"), ("-10", "10.5"), ("0", "30"), ("1e-300", "1"), ("30", "0.1"), ("-30", "0.1"), ("5", "5.1")]
    c += one("erf", mp.erf, e_pts + e_cpl)
    c += one("erfc", mp.erfc, e_pts + ["-1e10", "30000", "-30000"] + e_cpl)
    c += one("dawson", lambda x: mp.sqrt(mp.pi) / 2 * mp.exp(-x * x) * mp.erfi(x), e_pts + ["-1e300"] + e_cpl)
    c += one("ierf", mp.erfinv, ["1e-300", "-1e-300", "0.5", "0.99999999999999999999", "-0.99999999999999999999",
                                "0.9999999999999999999999999999999999999999999999", "1e-10000", "1", "-1"])
    c += one("ierfc", lambda y: mp.erfinv(1 - y) if y > M("0.01") else ierfc(y),
             ["1e-300", "1e-10000", "1e-100000", "1.99999999999999999999", "0.5", "1e-20", "2", "0", "1.9999999999999999999999999999999999999999"])
    c += one("ei", mp.ei, ["1e-300", "-1e-300", "1e-10000", "0.37250741078136663446", "-1e5", "700", "1e5", "1e6", "-1e6", "1e300", "-1e300",
                           "1e9", "-1e10"] + [("1", "1e5"), ("-1e5", "1e-5"), ("-1", "1e-30"), ("1e3", "1e3"), ("0", "1"), ("-10", "0")])
    c += one("snormcdf", mp.ncdf, ["-40", "-1e5", "-1e10", "-1e300", "40", "1e300", "-1e-300", "8.3", "-38.5"])
    c += one("snormicdf", lambda p: mp.sqrt(2) * ierfcinv2(p), ["1e-300", "1e-10000", "0.99999999999999999999", "1e-100000", "0.5", "1e-20", "0.9999999999999999999999999999999999"])
    c += one("snormpdf", mp.npdf, ["40", "1e5", "1e10", "-1e300", "1e-300"])
    return c


def ierfc(y):
    # erfc(x) = y for small y, by bisection on the log
    f = lambda x: mp.log(mp.erfc(x)) - mp.log(y)  # noqa: E731
    return mp.findroot(f, mp.sqrt(-mp.log(y)))


def ierfcinv2(p):
    # x with ncdf(sqrt2 x) = p, i.e. erfc(-x)/2 = p
    if p < M("0.25"):
        return -ierfc(2 * p)
    if p > M("0.75"):
        return ierfc(2 * (1 - p))
    return mp.erfinv(2 * p - 1)


def elliptic_family():
    c = []
    mpts = ["0", "1e-300", "-1e-300", "0.5", "0.99999999999999999999", "0.9999999999999999999999999999999999999999", "-1e300", "-1e10000", "-1e10", "1.00000000000000000001", "2", "1e10", "1e300"]
    mc = [("1", "1e-30"), ("1e300", "1"), ("0.5", "1e10"), ("2", "-1e-20"), ("-1e10", "1e10"), ("1", "-1e-30")]
    c += one("ellintk", mp.ellipk, mpts + mc)
    c += one("ellinte", mp.ellipe, mpts + mc)
    c += two("ellintpi", mp.ellippi, [("0.99999999999999999999", "0.5"), ("1.00000000000000000001", "0.5"), ("-1e300", "0.5"), ("1e300", "0.5"), ("0.5", "0.99999999999999999999"),
                                      ("0.5", "-1e300"), ("-1e10", "-1e10"), ("0.5", "1"), ("1e-300", "1e-300"), ("2", "0.3"), ("0.9", "0.99999999")])
    fp = [("1e300", "0.5"), ("1e-300", "0.5"), ("1e20", "0.99999999999999999999"), ("1.5707963267948966", "1"), ("1.5", "1"), ("1e5", "-1e300"), ("0.5", "-1e300"),
          ("1.2", "1.5"), ("1e10", "1e-20"), ("1e6", "0.9999999999"), ("100.5", "-1e10"), ("-1e10", "0.5")]
    c += two("iellintf", mp.ellipf, fp)
    c += two("iellinte", mp.ellipe, fp)
    c += [("iellintpi(%s)" % ",".join(fmt(x) for x in a), (lambda a=a: mp.ellippi(val(a[0]), val(a[1]), val(a[2]))))
          for a in [("0.5", "1e300", "0.5"), ("0.5", "1e-300", "0.5"), ("-1e300", "1", "0.5"), ("0.99999999999999999999", "1.5", "0.5"), ("2", "1.5", "0.5"),
                    ("0.5", "1e10", "0.99999999999999999999"), ("1e10", "0.1", "0.5"), ("0.5", "1.2", "1"), ("-1e10", "100.5", "-1e10")]]
    up = [("1e300", "0.5"), ("1e-300", "0.5"), ("1e5", "0.99999999999999999999"), ("10", "1"), ("1e20", "0.3"), ("0.5", "1e-300"), ("40", "1"), ("1e3", "-1e10"),
          ("3", "1e10"), ("1e6", "0.999999999"), ("0.3", "2"), (("1", "1e3"), "0.5"), (("1e3", "1"), "0.7"), ("2", ("0.5", "1e-20"))]
    for n in ["jacsn", "jaccn", "jacdn", "jacsc", "jacns", "jaccs", "jacds", "jacnd"]:
        c += two(n, (lambda u, m, n=n: jac(n, u, m)), up)
    c += two("jacphi", lambda u, m: amp(u, m), [("1e300", "0.5"), ("1e5", "0.99999999999999999999"), ("40", "1"), ("1e-300", "0.5"), ("1e20", "0.3"), ("3", "1e-30")])
    return c


def jac(name, u, m):
    a, b = name[3], name[4]
    f = (lambda k: mp.mpf(1) if k == "n" else mp.ellipfun(k + "n" if k != "n" else "n", u, m=m))
    num = mp.mpf(1) if a == "n" else mp.ellipfun(a + "n", u, m=m)
    den = mp.mpf(1) if b == "n" else mp.ellipfun(b + "n", u, m=m)
    del f
    return num / den


def amp(u, m):
    if m == 1:
        return 2 * mp.atan(mp.exp(u)) - mp.pi / 2
    k = mp.ellipk(m)
    j = mp.nint(u / (2 * k))
    r = u - 2 * k * j
    return mp.atan2(mp.ellipfun("sn", r, m=m), mp.ellipfun("cn", r, m=m)) + j * mp.pi


def distributions():
    c = []
    HALF = M(1) / 2

    def tcdf(nu, x):
        tail = mp.betainc(nu / 2, HALF, 0, nu / (nu + x * x), regularized=True) / 2
        return tail if x < 0 else 1 - tail

    def tail_t(nu, x):
        return mp.betainc(nu / 2, HALF, 0, nu / (nu + x * x), regularized=True) / 2
    c += two("tcdf", tcdf, [("1e300", "1"), ("1e-300", "1"), ("1", "-1e300"), ("3", "-1e100"), ("1e10", "-10"), ("0.5", "1e-300"), ("1e20", "3"), ("2", "-1e10")])
    c += two("tpdf", lambda nu, x: mp.exp(mp.loggamma((nu + 1) / 2) - mp.loggamma(nu / 2)) / mp.sqrt(mp.pi * nu) * (1 + x * x / nu) ** (-(nu + 1) / 2),
             [("1e300", "1"), ("1e-300", "1"), ("1", "1e300"), ("1e10", "-10"), ("3", "1e100"), ("1e20", "3")])
    c += two("chisqcdf", lambda k, x: mp.gammainc(k / 2, 0, x / 2, regularized=True), [("1e300", "1e300"), ("1e-300", "1"), ("2", "1e-300"), ("1e10", "1e10"), ("1e6", "1e5"), ("3", "1e5"), ("1e5", "2e5")])
    c += two("chisqpdf", lambda k, x: mp.exp((k / 2 - 1) * mp.log(x) - x / 2 - (k / 2) * mp.log(2) - mp.loggamma(k / 2)),
             [("1e300", "1e300"), ("1e-300", "1"), ("3", "1e5"), ("1e10", "1e10"), ("2", "1e-300"), ("0.5", "1e-300")])
    c += two("expcdf", lambda l, x: -mp.expm1(-l * x), [("1e300", "1e-300"), ("1e-300", "1"), ("1", "1e300"), ("1e-10", "1e-10"), ("2", "1e5")])
    c += two("exppdf", lambda l, x: l * mp.exp(-l * x), [("1e300", "1e-300"), ("1e-300", "1"), ("2", "1e5"), ("1e300", "1e-299")])
    c += two("expicdf", lambda l, p: -mp.log1p(-p) / l, [("1e300", "0.5"), ("1e-300", "0.5"), ("1", "1e-300"), ("1", "0.99999999999999999999"), ("1", "1e-10000")])
    for n, f in [("normcdf", lambda mu, s, x: mp.ncdf((x - mu) / s)), ("normpdf", lambda mu, s, x: mp.npdf((x - mu) / s) / s)]:
        c += [("%s(%s)" % (n, ",".join(fmt(x) for x in a)), (lambda a=a, f=f: f(*[val(x) for x in a])))
              for a in [("0", "1e-300", "1e-300"), ("1e300", "1", "1e300"), ("0", "1e300", "1"), ("0", "1", "-1e5"), ("1e10", "1e-10", "1e10+1e-10"), ("0", "1", "-40")]]
    c += [("normicdf(%s)" % ",".join(fmt(x) for x in a), (lambda a=a: val(a[0]) + val(a[1]) * mp.sqrt(2) * ierfcinv2(val(a[2]))))
          for a in [("0", "1", "1e-300"), ("1e300", "1", "0.5"), ("0", "1e300", "1e-300"), ("0", "1e-300", "0.3"), ("1", "2", "0.99999999999999999999")]]
    for n, f in [("lognormcdf", lambda mu, s, x: mp.ncdf((mp.log(x) - mu) / s)), ("lognormpdf", lambda mu, s, x: mp.npdf((mp.log(x) - mu) / s) / (x * s))]:
        c += [("%s(%s)" % (n, ",".join(fmt(x) for x in a)), (lambda a=a, f=f: f(*[val(x) for x in a])))
              for a in [("0", "1", "1e-300"), ("0", "1", "1e300"), ("700", "1", "1e300"), ("0", "1e-10", "1.00000000001"), ("0", "1e300", "2"), ("0", "1", "1e-10000")]]
    c += [("lognormicdf(%s)" % ",".join(fmt(x) for x in a), (lambda a=a: mp.exp(val(a[0]) + val(a[1]) * mp.sqrt(2) * ierfcinv2(val(a[2])))))
          for a in [("0", "1", "1e-300"), ("700", "1", "0.5"), ("0", "10", "0.99999999999999999999"), ("0", "1e-300", "0.3")]]
    c += [("cauchycdf(%s)" % ",".join(fmt(x) for x in a), (lambda a=a: HALF + mp.atan((val(a[2]) - val(a[0])) / val(a[1])) / mp.pi))
          for a in [("0", "1", "-1e300"), ("0", "1e-300", "1"), ("0", "1e300", "1"), ("1e300", "1", "-1e300")]]
    c += [("cauchyicdf(%s)" % ",".join(fmt(x) for x in a), (lambda a=a: val(a[0]) + val(a[1]) * mp.tan(mp.pi * (val(a[2]) - HALF))))
          for a in [("0", "1", "1e-300"), ("0", "1", "0.99999999999999999999"), ("0", "1e300", "0.75"), ("1", "1", "0.5")]]
    c += one("scauchycdf", lambda x: HALF + mp.atan(x) / mp.pi, ["-1e300", "-1e10000", "1e-300", "1e300"])
    c += one("scauchyicdf", lambda p: mp.tan(mp.pi * (p - HALF)), ["1e-300", "0.99999999999999999999", "1e-10000"])
    c += one("scauchypdf", lambda x: 1 / (mp.pi * (1 + x * x)), ["1e300", "1e10000", "1e-300"])
    wb = [("1e300", "1", "0.5"), ("1e-300", "1", "0.5"), ("2", "1e300", "1"), ("2", "1", "1e300"), ("0.5", "1", "1e-300"), ("1e5", "1", "1.00001"), ("2", "1", "27")]
    c += [("weibcdf(%s)" % ",".join(fmt(x) for x in a), (lambda a=a: -mp.expm1(-(val(a[2]) / val(a[1])) ** val(a[0])))) for a in wb]
    c += [("weibpdf(%s)" % ",".join(fmt(x) for x in a), (lambda a=a: val(a[0]) / val(a[1]) * (val(a[2]) / val(a[1])) ** (val(a[0]) - 1) * mp.exp(-(val(a[2]) / val(a[1])) ** val(a[0])))) for a in wb]
    c += [("weibicdf(%s)" % ",".join(fmt(x) for x in a), (lambda a=a: val(a[1]) * (-mp.log1p(-val(a[2]))) ** (1 / val(a[0]))))
          for a in [("1e300", "1", "0.5"), ("1e-300", "1", "0.5"), ("2", "1", "1e-300"), ("0.5", "1", "0.99999999999999999999")]]
    gm = [("1e300", "1", "1e300"), ("1e-300", "1", "1"), ("1e10", "1", "1e10"), ("2", "1e300", "1"), ("2", "1", "1e5"), ("0.5", "1", "1e-300"), ("1e6", "1e-6", "1.001")]
    c += [("gammacdf(%s)" % ",".join(fmt(x) for x in a), (lambda a=a: mp.gammainc(val(a[0]), 0, val(a[2]) / val(a[1]), regularized=True))) for a in gm]
    c += [("gammapdf(%s)" % ",".join(fmt(x) for x in a), (lambda a=a: mp.exp((val(a[0]) - 1) * mp.log(val(a[2]) / val(a[1])) - val(a[2]) / val(a[1]) - mp.loggamma(val(a[0]))) / val(a[1]))) for a in gm]
    c += [("gammaicdf(%s)" % ",".join(fmt(x) for x in a), (lambda a=a: val(a[1]) * ifind(lambda x: mp.gammainc(val(a[0]), x, regularized=True), 1 - val(a[2]), val(a[0]))))
          for a in [("1e10", "1", "0.5"), ("1e-300", "1", "0.5"), ("2", "1", "1e-300"), ("1e5", "1", "0.99999")]]
    lp = [("1e-300", "0", "1e-300"), ("1e300", "0", "1"), ("1", "0", "-1e5"), ("1", "1e300", "1e300"), ("1", "0", "1e5")]
    c += [("laplacecdf(%s)" % ",".join(fmt(x) for x in a), (lambda a=a: mp.exp((val(a[2]) - val(a[1])) / val(a[0])) / 2 if val(a[2]) < val(a[1]) else 1 - mp.exp(-(val(a[2]) - val(a[1])) / val(a[0])) / 2)) for a in lp]
    c += [("laplacepdf(%s)" % ",".join(fmt(x) for x in a), (lambda a=a: mp.exp(-abs(val(a[2]) - val(a[1])) / val(a[0])) / (2 * val(a[0])))) for a in lp]
    c += [("laplaceicdf(%s)" % ",".join(fmt(x) for x in a), (lambda a=a: val(a[1]) - val(a[0]) * mp.sign(val(a[2]) - HALF) * mp.log(1 - 2 * abs(val(a[2]) - HALF))))
          for a in [("1", "0", "1e-300"), ("1", "0", "0.99999999999999999999"), ("1e300", "0", "0.3"), ("1", "0", "1e-10000")]]
    bt = [("1e5", "1e5", "0.5"), ("1e10", "1e10", "0.50001"), ("1e-300", "1", "0.5"), ("0.5", "0.5", "1e-300"), ("2", "3", "0.99999999999999999999"), ("1e300", "1", "0.5")]
    c += [("betacdf(%s)" % ",".join(fmt(x) for x in a), (lambda a=a: mp.betainc(val(a[0]), val(a[1]), 0, val(a[2]), regularized=True))) for a in bt]
    c += [("betapdf(%s)" % ",".join(fmt(x) for x in a), (lambda a=a: mp.exp((val(a[0]) - 1) * mp.log(val(a[2])) + (val(a[1]) - 1) * mp.log1p(-val(a[2])) - mp.log(mp.beta(val(a[0]), val(a[1])))))) for a in bt]
    c += [("betaicdf(%s)" % ",".join(fmt(x) for x in a), (lambda a=a: ifind(lambda x: mp.betainc(val(a[0]), val(a[1]), 0, x, regularized=True), val(a[2]), None, unit=True)))
          for a in [("1e5", "1e5", "0.3"), ("0.5", "0.5", "1e-300"), ("2", "3", "0.99999999999999999999"), ("1e-5", "1", "0.5")]]
    fp = [("1e300", "1", "1"), ("1", "1e300", "1"), ("1e10", "1e10", "1.00001"), ("2", "3", "1e300"), ("2", "3", "1e-300"), ("1e-300", "1", "1")]

    def fcdf(d1, d2, x):
        return mp.betainc(d1 / 2, d2 / 2, 0, d1 * x / (d2 + d1 * x), regularized=True)
    c += [("fcdf(%s)" % ",".join(fmt(x) for x in a), (lambda a=a: fcdf(*[val(x) for x in a]))) for a in fp]
    c += [("fpdf(%s)" % ",".join(fmt(x) for x in a), (lambda a=a: (lambda d1, d2, x: mp.exp(d1 / 2 * mp.log(d1 / d2) + (d1 / 2 - 1) * mp.log(x) - (d1 + d2) / 2 * mp.log1p(d1 * x / d2) - mp.log(mp.beta(d1 / 2, d2 / 2))))(*[val(x) for x in a]))) for a in fp]
    c += [("ticdf(%s)" % ",".join(fmt(x) for x in a), (lambda a=a: tinv(val(a[0]), val(a[1]), tail_t))) for a in [("1", "1e-300"), ("3", "1e-100"), ("1e10", "0.3"), ("1e-300", "0.3"), ("2", "0.99999999999999999999")]]
    c += [("chisqicdf(%s)" % ",".join(fmt(x) for x in a), (lambda a=a: 2 * ifind(lambda x: mp.gammainc(val(a[0]) / 2, x, regularized=True), 1 - val(a[1]), val(a[0]) / 2)))
          for a in [("1e10", "0.5"), ("2", "1e-300"), ("1e-300", "0.5"), ("3", "0.99999999999999999999")]]
    c += [("ficdf(%s)" % ",".join(fmt(x) for x in a), (lambda a=a: finv(*[val(x) for x in a], fcdf=fcdf))) for a in [("1e10", "1e10", "0.5"), ("2", "3", "1e-300"), ("2", "3", "0.99999999999999999999")]]
    bn = [(5, 10, "1e-300"), (0, 1000000000, "1e-10"), (500000000, 1000000000, "0.5"), (3, 10, "0.99999999999999999999"), (1000, 1000000, "0.001"), (0, 10, "1e-300")]
    c += [("bincdf(%s)" % ",".join(fmt(x) for x in a), (lambda a=a: bincdf(*a))) for a in bn]
    c += [("cbindist(%s)" % ",".join(fmt(x) for x in a), (lambda a=a: 1 - bincdf(*a) if a[0] < a[1] else M(0))) for a in bn]
    c += [("binpdf(%s)" % ",".join(fmt(x) for x in a), (lambda a=a: mp.binomial(a[1], a[0]) * M(a[2]) ** a[0] * (1 - M(a[2])) ** (a[1] - a[0]))) for a in bn]
    nb = [(0, "1e300", "0.5"), (5, "1e-300", "0.5"), (1000000000, "2", "1e-9"), (3, "2", "1e-300"), (10, "1e10", "0.99999999999")]

    def nbinpdf(k, r, p):
        return mp.exp(mp.loggamma(k + r) - mp.loggamma(r) - mp.loggamma(k + 1)) * p ** r * (1 - p) ** k
    c += [("nbinpdf(%s)" % ",".join(fmt(x) for x in a), (lambda a=a: nbinpdf(a[0], val(a[1]), val(a[2])))) for a in nb]
    c += [("nbincdf(%s)" % ",".join(fmt(x) for x in a), (lambda a=a: mp.betainc(val(a[1]), a[0] + 1, 0, val(a[2]), regularized=True))) for a in nb]
    c += [("cnbindist(%s)" % ",".join(fmt(x) for x in a), (lambda a=a: mp.betainc(a[0] + 1, val(a[1]), 0, 1 - val(a[2]), regularized=True))) for a in nb]
    return c


def bincdf(k, n, p):
    p = M(p)
    if k >= n:
        return M(1)
    return mp.betainc(n - k, k + 1, 0, 1 - p, regularized=True)


def tinv(nu, p, tail_t):
    if p < M(1) / 2:
        lo, hi = -M(1), M(0)
        while tail_t(nu, lo) > p:
            lo *= 2
        f = lambda x: tail_t(nu, x) - p  # noqa: E731
    else:
        return -tinv(nu, 1 - p, tail_t)
    for _ in range(6000):
        mid = (lo + hi) / 2
        if f(mid) > 0:
            lo = mid
        else:
            hi = mid
        if abs(hi - lo) <= abs(hi) * M(10) ** (-mp.mp.dps + 5):
            break
    return (lo + hi) / 2


def finv(d1, d2, p, fcdf):
    lo, hi = M(0), M(1)
    while fcdf(d1, d2, hi) < p:
        hi *= 2
    for _ in range(6000):
        mid = (lo + hi) / 2
        if fcdf(d1, d2, mid) < p:
            lo = mid
        else:
            hi = mid
        if hi - lo <= hi * M(10) ** (-mp.mp.dps + 5):
            break
    return (lo + hi) / 2


def neighbours():
    """Seeded points around the regions of the latest repairs: complex
    tangents, B_x on the negative axis and far out, E(m) beyond 1, ln Gamma
    beside 1 and 0, Q(a, x) for large a beside x = a."""
    import random
    rnd = random.Random(43)
    c = []

    def r(lo, hi, digits=6):
        return ("%." + str(digits) + "g") % rnd.uniform(lo, hi)

    def e(lo, hi):
        return "%.3ge%d" % (rnd.uniform(1, 9.99), rnd.randint(lo, hi))
    for name, f in (("tan", mp.tan), ("ctg", mp.cot), ("tanh", mp.tanh), ("ctgh", mp.coth)):
        for _ in range(12):
            sgn = rnd.choice(["", "-"])
            c += one(name, f, [(r(-10, 10), sgn + rnd.choice([r(0, 2), e(-30, 3)]))])
    for _ in range(30):
        a, b = r(-3, 4, 4), r(-3, 5, 4)
        x = "-" + rnd.choice([r(0.5, 4, 5), e(0, 40)])
        if float(a) == int(float(a)) and float(a) <= 0:
            continue
        c.append(("betai(%s,%s,%s)" % (fmt(a), fmt(b), fmt(x)), (lambda a=a, b=b, x=x: mp.betainc(val(a), val(b), 0, val(x)))))
        c.append(("betar(%s,%s,%s)" % (fmt(a), fmt(b), fmt(x)), (lambda a=a, b=b, x=x: mp.betainc(val(a), val(b), 0, val(x), regularized=True))))
    for _ in range(15):
        a, b = r(0.1, 4, 4), r(0.1, 4, 4)
        x = (r(-50, 50, 4), r(-50, 50, 4))
        c.append(("betai(%s,%s,%s)" % (fmt(a), fmt(b), fmt(x)), (lambda a=a, b=b, x=x: mp.betainc(val(a), val(b), 0, val(x)))))
    c += one("ellinte", mp.ellipe, [r(1, 3, 8) for _ in range(8)] + [e(0, 30) for _ in range(8)])
    for name, f in (("gamma", mp.gamma), ("lngamma", mp.loggamma)):
        c += one(name, f, [(r(0.5, 1.5, 5), rnd.choice([r(-0.5, 0.5, 5), e(-40, -5)])) for _ in range(12)])
        c += one(name, f, [(rnd.choice(["0", e(-40, -1)]), rnd.choice(["", "-"]) + e(-60, -1)) for _ in range(8)])
    for _ in range(20):
        a = e(6, 12)
        x = "%s" % (mp.nstr(val(a) * (1 + rnd.uniform(-0.02, 0.02) * rnd.choice([1, 0.01, 0.0001])), 12))
        c.append(("gammar(%s,%s)" % (a, x), (lambda a=a, x=x: q_quadrature(val(a), val(x)))))
    return c


def q_quadrature(a, x):
    """Q(a, x) for large a: Legendre's continued fraction above a (modified
    Lentz), 1 - P by the lower series below (mpmath's series do not reach
    these shapes)."""
    prefactor = mp.exp(a * mp.log(x) - x - mp.loggamma(a))
    eps = mp.mpf(10) ** (-mp.mp.dps + 3)
    if x > a:
        tiny = mp.mpf(10) ** -300
        b = x + 1 - a
        c, d = 1 / tiny, 1 / b
        h = d
        for i in range(1, 10 ** 7):
            an = -i * (i - a)
            b += 2
            d = an * d + b
            d = 1 / d if d != 0 else 1 / tiny
            c = b + an / c
            h *= c * d
            if abs(c * d - 1) < eps:
                return prefactor * h
        return None
    term = total = 1 / a
    for n in range(1, 10 ** 7):
        term *= x / (a + n)
        total += term
        if term < eps * total:
            return 1 - prefactor * total
    return None


FAMILIES = {"elementary": elementary, "gamma": gamma_family, "erf": erf_family, "elliptic": elliptic_family, "distributions": distributions,
            "neighbours": neighbours}


# ---- running and judging ---------------------------------------------------------------

def show(v):
    if v is None:
        return "-"
    if mp.isfinite(v) and v != 0 and abs(mp.log10(abs(v))) > 1e6:
        return "~1e%s" % mp.nstr(mp.log10(abs(v)), 8)
    return mp.nstr(v, 22)


def run(exe, expr):
    t0 = time.monotonic()
    try:
        p = subprocess.run([exe, expr], capture_output=True, text=True, timeout=TIME_LIMIT)
    except subprocess.TimeoutExpired:
        return "TIMEOUT", "", TIME_LIMIT
    dt = time.monotonic() - t0
    out = p.stdout.strip()
    if p.returncode != 0 or (not out and p.stderr.strip()):
        return "CRASH", "rc=%d %s %s" % (p.returncode, out[:200], p.stderr.strip()[:200]), dt
    return "RAN", out, dt


NUM = r"[-+]?(?:\d+\.?\d*|\.\d+)(?:e[-+]?\d+)?"


def parse(out):
    """(value, (ulp of re, ulp of im)) of a printed number, or None."""
    m = re.fullmatch(r"(%s)(?: ?([-+]) ?(%s)?i)?" % (NUM, NUM), out)
    if m:
        re_ = M(m.group(1))
        if m.group(2) is None:
            return re_, (ulp(m.group(1)), None)
        im = m.group(3) or "1"
        im_ = M(im) if m.group(2) == "+" else -M(im)
        return mp.mpc(re_, im_), (ulp(m.group(1)), ulp(im))
    m = re.fullmatch(r"([-+]?)((?:\d+\.?\d*|\.\d+)(?:e[-+]?\d+)?)?i", out)
    if m:
        im = m.group(1) + (m.group(2) or "1")
        return mp.mpc(0, M(im)), (None, ulp(im))
    return None


def ulp(text):
    text = text.lstrip("+-")
    mant, _, exp = text.partition("e")
    e = int(exp) if exp else 0
    if "." in mant:
        e -= len(mant.split(".")[1])
    return M(10) ** e


def oracle(fn, dps):
    with mp.workdps(dps):
        try:
            v = fn()
        except (ValueError, ZeroDivisionError, OverflowError, mp.libmp.NoConvergence):
            return None
        if v is None:
            return None
        v = mp.mpmathify(v)
        if isinstance(v, mp.mpc) and v.imag == 0:
            v = v.real
        if isinstance(v, mp.mpc) and abs(v.imag) < abs(v.real) * M(10) ** (-dps + 8):
            v = v.real
        return v


class OracleTimeout(Exception):
    pass


def _too_long(*_):
    raise OracleTimeout("more than %d s" % ORACLE_LIMIT)


def close(a, b, tol):
    return abs(a - b) <= tol


def judge(expr, fn, exe):
    kind, out, dt = run(exe, expr)
    flags = []
    if kind in ("TIMEOUT", "CRASH"):
        return [kind], out, dt, None
    if dt - START > SLOW_AFTER:
        flags.append("SLOW")
    signal.signal(signal.SIGALRM, _too_long)
    signal.alarm(ORACLE_LIMIT)
    try:
        ref = oracle(fn, 60)
        ref2 = oracle(fn, 90)
        signal.alarm(0)
    except Exception as exc:  # noqa: BLE001 - an oracle's own failure is reported, not judged
        return flags + ["ORACLE?"], out + "  [oracle: %s]" % exc, dt, None
    if ref is None or ref2 is None or not mp.isfinite(ref):
        return flags, out, dt, ref
    if not close(ref, ref2, abs(ref2) * M("1e-40") + M(10) ** -1000000000):
        return flags + ["ORACLE?"], out, dt, ref2
    ref = ref2
    got = parse(out)
    if got is None:
        if abs(ref) < RANGE and abs(ref) > 1 / RANGE:
            flags.append("REFUSED")
        return flags, out, dt, ref
    v, (ure, uim) = got
    if v == 0 and abs(ref) < 1 / RANGE:
        return flags, out, dt, ref
    rre, rim = mp.re(ref), mp.im(ref)
    vre, vim = mp.re(v), mp.im(v)
    bad = False
    if ure is not None and abs(vre - rre) > ure:
        bad = True
    if ure is None and abs(rre) > abs(ref) * M("1e-18"):
        bad = True
    if uim is not None and abs(vim - rim) > uim:
        bad = True
    if uim is None and abs(rim) > abs(ref) * M("1e-18"):
        bad = True
    if bad:
        flags.append("WRONG")
    return flags, out, dt, ref


START = 0.0
CASES = []
EXE = ""


def judge_index(i):
    expr, fn = CASES[i]
    try:
        return judge(expr, fn, EXE)
    except Exception as exc:  # noqa: BLE001 - a probe's own failure is shown, not fatal
        return ["ORACLE?"], "[probe: %s]" % exc, 0.0, None


def main():
    global START
    argv = [a for a in sys.argv[1:] if not a.startswith("-")]
    verbose = "-v" in sys.argv
    exe = argv[0] if argv and os.path.exists(argv[0]) else os.path.join(HERE, "..", "..", "build", "bin", "ZELCalcC")
    fams = [a for a in argv if a in FAMILIES] or list(FAMILIES)
    START = min(run(exe, "1")[2] for _ in range(3))
    global CASES, EXE
    CASES = [c for f in fams for c in FAMILIES[f]()]
    EXE = exe
    cases = CASES
    counts = {}
    with cf.ProcessPoolExecutor(max_workers=3) as pool:
        futs = {pool.submit(judge_index, i): i for i in range(len(cases))}
        for fut in cf.as_completed(futs):
            expr = cases[futs[fut]][0]
            flags, out, dt, ref = fut.result()
            for fl in flags or ["ok"]:
                counts[fl] = counts.get(fl, 0) + 1
            if flags or verbose:
                refs = show(ref)
                print("%-8s %-48s %6.2fs  got %s  true %s" % (",".join(flags) or "ok", expr, dt, out.replace("\n", " | ")[:120], refs), flush=True)
    print("# %d probes: %s" % (len(cases), ", ".join("%s %d" % kv for kv in sorted(counts.items()))))


if __name__ == "__main__":
    main()
