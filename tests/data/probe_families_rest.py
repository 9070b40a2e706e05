#!/usr/bin/env python3
"""Probes the variants the other probes leave out: the incomplete elliptic
integrals at huge, tiny and long-decimal amplitudes, m beside 1, large or
negative, n beside 1 and far negative; the Jacobi functions of a complex u
and m; the orthogonal polynomials beside their zeros, at large degree and
far out; Ei beside its zero and its cut; erf, erfc, Dawson and the inverse
error functions at their edges; psi, zeta and the gamma family beside
poles and zeros; the elementary functions where a part is tiny although
the argument's parts are not (tan(1+1000i), ln of a point beside |z| = 1).

Usage: /usr/bin/python3 probe_families_rest.py [build/bin] [family ...] [-v]
Families: elliptic, jacobi, polynomials, ei, erf, gamma, elementary.

The judging, the references (mpmath at twice the orders the argument spans
plus 120 digits, confirmed at 150 more; the first-order term below 1e-600)
and the flags are probe_elem_parts.py's. Nothing here writes reference
rows: a mended fault gets its row in gen_families_rest.py.
"""
import sys

import mpmath as mp

import probe_elem_parts as pep
import probe_small_parts as psp

M = mp.mpf

# 101 digits of pi/2 and 3 pi/2, written out (not the calculator's pi)
with mp.workdps(200):
    HALF_PI = mp.nstr(mp.pi / 2, 101)
    THREE_HALF_PI = mp.nstr(3 * mp.pi / 2, 101)


def real(form, f, args, fd=None):
    return [(form, f, a, "0") + ((fd,) if fd else ()) for a in args]


def cases_elliptic():
    c = []
    amps = ["1e15", "1e300", "-1e300", "1e1000", "1e-300", "-1e-300", "1e-100000", HALF_PI, HALF_PI + "1",
            "1.57079632679489661923132169163975144209858469968755291048747229615390820314310449931401741267105853",
            THREE_HALF_PI, "pi/4-1e-30", "pi/2-1e-40", "1.5", "-1.5", "7.5"]
    for m in ("0.5", "-2", "0.999999", "-1e10", "-1e300", "1-1e-30", "1e-300"):
        for a in amps:
            c += real("iellintf(%%s,%s)" % m, (lambda phi, m=m: mp.ellipf(phi, pep.decimal_value(m))), [a])
            c += real("iellinte(%%s,%s)" % m, (lambda phi, m=m: mp.ellipe(phi, pep.decimal_value(m))), [a])
            for n in ("0.5", "-3", "1-1e-30"):
                c += real("iellintpi(%s,%%s,%s)" % (n, m),
                          (lambda phi, n=n, m=m: mp.ellippi(pep.decimal_value(n), phi, pep.decimal_value(m))), [a])
    # m above 1, amplitudes short of the point where 1 - m sin^2 vanishes
    for m, phis in (("2", ["pi/4-1e-30", "0.785398163397448309615660845819875721", "0.5"]),
                    ("1e10", ["1e-6", "1e-5"]), ("1e300", ["1e-151", "1e-160"]),
                    ("1+1e-30", ["1.57", "1.5707963267948"])):
        for a in phis:
            c += real("iellintf(%%s,%s)" % m, (lambda phi, m=m: mp.ellipf(phi, pep.decimal_value(m))), [a])
            c += real("iellinte(%%s,%s)" % m, (lambda phi, m=m: mp.ellipe(phi, pep.decimal_value(m))), [a])
            c += real("iellintpi(0.5,%%s,%s)" % m,
                      (lambda phi, m=m: mp.ellippi(M("0.5"), phi, pep.decimal_value(m))), [a])
    # the characteristic: beside 1, far negative, beside 0
    ns = ["1-1e-30", "1-1e-10", "-1e5", "-1e10", "-1e40", "-1e60", "-1e300", "1e-300", "-1e-300", "-0.999999"]
    for m in ("0.5", "-3", "0.999999", "0", "1e-30"):
        c += real("ellintpi(%%s,%s)" % m, (lambda n, m=m: mp.ellippi(n, pep.decimal_value(m))), ns)
        for phi in ("1", "pi/2-1e-20", "7.5", "1e-100"):
            c += real("iellintpi(%%s,%s,%s)" % (phi, m),
                      (lambda n, phi=phi, m=m: mp.ellippi(n, pep.decimal_value(phi), pep.decimal_value(m))), ns)
    # the complete integrals at the edges
    c += real("ellintk(%s)", mp.ellipk, ["-1e300", "1-1e-300", "1e-300", "-1e100000", "1-1e-100"])
    c += real("ellinte(%s)", mp.ellipe, ["-1e300", "1-1e-300", "1e-300", "-1e100000", "1-1e-100", "1e300"])
    return c


def cases_jacobi():
    c = []
    names = ("jacsn", "jaccn", "jacdn", "jaccd", "jacsc", "jacns", "jacds")

    def f_of(name, u=None, m=None, dbl=False):
        """The function of the probed argument; dbl: the fixed one as a double."""
        fixed = (lambda s: M(float(pep.decimal_value(s)))) if dbl else pep.decimal_value

        def f(z):
            uu = z if u is None else fixed(u)
            mm = z if m is None else fixed(m)
            return psp.jac(name, uu, mm)
        return f

    for name in names:
        # complex u, real m
        for m in ("0.5", "-2", "3", "0.9999999999", "1e-20"):
            for u in (("0.7", "0.4"), ("3", "2"), ("-5", "0.01"), ("0.01", "5"), ("1e-30", "1.3"), ("20", "-1e-15")):
                c.append(("%s(%%s,%s)" % (name, m), f_of(name, m=m), u[0], u[1], f_of(name, m=m, dbl=True)))
        # complex m, real u
        for u in ("0.7", "2", "-4"):
            for m in (("0.5", "0.3"), ("2", "-1"), ("-3", "1e-10"), ("0.5", "1e-40"), ("1", "1e-30"), ("30", "5")):
                c.append(("%s(%s,%%s)" % (name, u), f_of(name, u=u), m[0], m[1], f_of(name, u=u, dbl=True)))
    return c


def zeros_of(poly, n, near):
    with mp.workdps(120):
        scale = abs(poly(n, M(near) * M("1.3"))) + 1
        return mp.nstr(mp.findroot(lambda x: poly(n, x) / scale, near), 80)


def cheb_t(n, x):
    if abs(x) <= 1:
        return mp.cos(n * mp.acos(x))
    return mp.cosh(n * mp.acosh(abs(x))) * (1 if x > 0 or n % 2 == 0 else -1)


def cheb_u(n, x):
    if abs(x) < 1:
        t = mp.acos(x)
        return mp.sin((n + 1) * t) / mp.sin(t)
    t = mp.acosh(abs(x))
    return mp.sinh((n + 1) * t) / mp.sinh(t) * (1 if x > 0 or n % 2 == 0 else -1)


def first_zero(name, n):
    """A guess beside the polynomial's smallest positive zero."""
    if name == "herm":
        return mp.pi / mp.sqrt(2 * n) / (2 if n % 2 == 0 else 1)
    if name == "lagu":
        return M("5.7832") / (4 * n + 2)
    return mp.cos(mp.pi * (4 * (n // 2) - 1) / (4 * n + 2))


def cases_polynomials():
    c = []
    polys = {
        "herm": lambda n, x: mp.hermite(n, x), "lagu": lambda n, x: mp.laguerre(n, 0, x),
        "lege": lambda n, x: mp.legendre(n, x), "cheb1": cheb_t, "cheb2": cheb_u,
    }
    for name, p in polys.items():
        for n in (3, 8, 30, 200):
            if name.startswith("cheb"):   # closed forms
                k = n // 2
                with mp.workdps(120):
                    z0 = mp.nstr(mp.cos(mp.pi * (2 * k - 1) / (2 * n) if name == "cheb1" else mp.pi * k / (n + 1)), 80)
            else:
                z0 = zeros_of(p, n, first_zero(name, n))
            for off in ("", "+1e-30", "-1e-60", "+1e-300"):
                c += real("%s(%d,%%s)" % (name, n), (lambda x, p=p, n=n: p(n, x)), [z0 + off])
        for n in (1000, 100000, 10000000):
            for x in ("0.3", "-0.99", "0.999999", "1e-300", "5", "-5"):
                c += real("%s(%d,%%s)" % (name, n), (lambda x, p=p, n=n: p(n, x)), [x])
        for n in (2, 5, 40):
            c += real("%s(%d,%%s)" % (name, n), (lambda x, p=p, n=n: p(n, x)), ["1e300", "-1e100", "1e-100000", "1e15"])
    return c


def cases_ei():
    c = []
    zero = "0.37250741078136663446199186658011029711112011487602098388955495908131548454218"
    c += real("ei(%s)", mp.ei, [zero, zero + "1", zero[:-10], "1e-300", "-1e-300", "1e-100000", "700", "-700",
                                "1e5", "-1e5", "-1e9", "1e-30", "-40"])
    for x in ("-0.5", "-3", "-50", "-1e5", zero, "1", "1e-30", "-1e-30"):
        for e in ("1e-300", "-1e-20", "1e-100000", "1e-60"):
            c.append(("ei(%s)", mp.ei, x, e))
    for y in ("1e-30", "0.5", "5", "40", "1e5", "-3"):
        for x in ("1e-300", "-1e-20", "1e-40"):
            c.append(("ei(%s)", mp.ei, x, y))
    for z in (("30", "30"), ("-30", "30"), ("-700", "1"), ("700", "-1"), ("-1e5", "1e5"), ("0.3", "1e-10")):
        c.append(("ei(%s)", mp.ei, z[0], z[1]))
    return c


def cases_erf():
    c = []
    c += real("erfc(%s)", mp.erfc, ["27", "1e5", "1e150", "-1e-300", "26.5", "-6", "1e-100000"])
    c += real("erf(%s)", mp.erf, ["1e-300", "1e-100000", "-6", "6.5", "1e300"])
    c += real("dawson(%s)", lambda x: mp.re(mp.sqrt(mp.pi) / 2 * mp.exp(-x * x) * mp.erfi(mp.re(x))),
              ["1e300", "1e-300", "1e-100000", "1e5", "-30", "0.9241388730"])
    c += real("ierf(%s)", mp.erfinv, ["1-1e-30", "-1+1e-300", "1e-300", "1e-100000", "0.999999999999999999999"])
    c += real("ierfc(%s)", lambda y: mp.erfinv(1 - y) if mp.re(y) > M("1e-30") else
              mp.findroot(lambda x: mp.log(mp.erfc(x)) - mp.log(mp.re(y)), mp.sqrt(-mp.log(mp.re(y)))),
              ["1e-300", "2-1e-40", "1e-100000", "1.999999999999999999999", "1e-20"])
    for z in (("1e-300", "5"), ("-1e-40", "8.7"), ("3", "3.0000000001"), ("6", "6"), ("2", "-1e-100000"),
              ("30", "30"), ("-10", "10"), ("1e-30", "27")):
        c.append(("erf(%s)", mp.erf, z[0], z[1]))
        c.append(("erfc(%s)", mp.erfc, z[0], z[1]))
    return c


def cases_gamma():
    c = []
    for n in ("0", "-1", "-5", "-100"):
        for off in ("+1e-30", "-1e-30", "+1e-300"):
            c += real("psi(%s)", mp.digamma, [n + off])
        for e in ("1e-300", "-1e-30", "1e-100000"):
            c.append(("psi(%s)", mp.digamma, n, e))
            c.append(("gamma(%s)", mp.gamma, n + "+1e-20", e))
    # psi beside its real zeros
    z1 = "-0.50408300826445540925"
    for x in ("1.4616321449683623412626595423257213284681962040064463512959884085987864403538",
              "-0.504083008264455409258269304533302498955385563091940643",
              "-1.5734594649975053"):
        c += real("psi(%s)", mp.digamma, [x])
        c.append(("psi(%s)", mp.digamma, x, "1e-40"))
    c += real("psi(%s)", mp.digamma, ["1e300", "-1e300+0.5", "1e-300", "1e100000", "-1e15-0.5"])
    c += real("zeta(%s)", mp.zeta, ["-2-1e-30", "-1e5-1e-20", "1e-300", "1-1e-300", "300", "-301"])
    c.append(("zeta(%s)", mp.zeta, "0.5", "14.134725141734693790457251983562470270784257115699243175685567460149963"))
    c.append(("zeta(%s)", mp.zeta, "0.5", "1e5"))
    c.append(("zeta(%s)", mp.zeta, "-2", "1e-300"))
    c.append(("zeta(%s)", mp.zeta, "1e-300", "1e-300"))
    c += real("lngamma(%s)", mp.loggamma, ["1e-300", "1e300", "-0.5-1e-30", "2-1e-60", "1e100000"])
    c.append(("lngamma(%s)", mp.loggamma, "-1e10-0.5", "1e-300"))
    c.append(("lngamma(%s)", mp.loggamma, "-2.5", "-1e-30"))
    c += real("harmonic(%s)", mp.harmonic, ["-1+1e-30", "1e-300", "1e300", "-0.5"])
    c += real("poch(%%s,%s)" % "1e5", lambda a: mp.rf(a, M("1e5")), ["-1e5+0.5", "1e-300", "-99999.5"])
    c += real("poch(2.5,%s)", lambda x: mp.rf(M("2.5"), x), ["-2.5+1e-30", "-3.5", "1e-300", "-1e5+0.5"])
    c += real("gammai(%s,1e-300)", lambda a: mp.gammainc(a, M("1e-300")), ["0.5", "-2.5", "1e-300", "1e5"])
    c += real("gammar(%s,1e5)", lambda a: mp.gammainc(a, M("1e5"), regularized=True),
              ["1e5", "99000", "101000", "1e-300"])
    c += real("beta(%s,1e5)", lambda a: mp.beta(a, M("1e5")), ["1e-300", "-1e5+0.5", "1e5", "-0.5"])
    return c


def cases_elementary():
    c = []
    c.append(("tan(%s)", mp.tan, "1", "1000"))
    c.append(("tan(%s)", mp.tan, "1", "-1e5"))
    c.append(("tanh(%s)", mp.tanh, "1000", "1"))
    c.append(("tanh(%s)", mp.tanh, "-1e5", "2"))
    c.append(("ctg(%s)", mp.cot, "0.5", "700"))
    c.append(("ctgh(%s)", mp.coth, "700", "0.5"))
    c.append(("sech(%s)", mp.sech, "1000", "pi/2"))
    c.append(("csc(%s)", mp.csc, "pi", "1000"))
    c.append(("sin(%s)", mp.sin, "pi", "1e-300"))
    c.append(("sin(%s)", mp.sin, "1e15", "1e-20"))
    c.append(("cos(%s)", mp.cos, "1e300", "1"))
    c.append(("ln(%s)", mp.log, "0.6", "0.8"))
    c.append(("ln(%s)", mp.log, "0.6000000000000000000000000000000000000001", "0.8"))
    c.append(("ln(%s)", mp.log, "0.6", "-0.79999999999999999999999999999999999999999999999999999999999"))
    c.append(("log(%s)", lambda z: mp.log(z, 10), "-0.6", "0.8000000000000000000000000000000000000000000001"))
    c.append(("ln(%s)", mp.log, "1e-300", "1"))
    c.append(("ln(%s)", mp.log, "-1", "1e-300"))
    c.append(("%s^0.5", mp.sqrt, "-1e300", "1e-300"))
    c.append(("%s^10000000000", lambda z: mp.power(z, 10000000000), "0.6", "0.8"))
    c.append(("%s^(1/3)", lambda z: mp.power(z, M(1) / 3), "-8", "1e-300"))
    c.append(("abs(%s)", abs, "1e-300", "1e300"))
    c.append(("carg(%s)", mp.arg, "-1", "-1e-300"))
    c.append(("carg(%s)", mp.arg, "1e300", "1e-300"))
    c.append(("atan(%s)", mp.atan, "1e-300", "1.000000000000000000000000000001"))
    c.append(("atan(%s)", mp.atan, "-1e-300", "0.999999999999999999999999999999"))
    c.append(("atanh(%s)", mp.atanh, "1.000000000000000000000000000001", "1e-300"))
    c.append(("atanh(%s)", mp.atanh, "0.999999999999999999999999999999", "-1e-300"))
    c.append(("actg(%s)", mp.acot, "1e-300", "1.000000000000000000000000000001"))
    c.append(("acosh(%s)", mp.acosh, "1.000000000000000000000000000001", "1e-300"))
    c.append(("acosh(%s)", mp.acosh, "0.999999999999999999999999999999", "1e-300"))
    c.append(("asinh(%s)", mp.asinh, "1e-300", "1.000000000000000000000000000001"))
    c.append(("asinh(%s)", mp.asinh, "-1e-300", "0.999999999999999999999999999999"))
    c.append(("asin(%s)", mp.asin, "1e-300", "1e300"))
    c.append(("acos(%s)", mp.acos, "1e300", "1e-300"))
    c += real("e^%s", lambda x: mp.power(pep.E100, x), ["1e-300", "-1e-100000", "1e9", "-1e9"])
    c += real("ln(%s)", mp.log, ["1.000000000000000000000000000000000000000000000000000000000001", "1e-1000000"])
    c += real("log2(%s)", lambda x: mp.log(x, 2), ["1.0000000000000000000000000000000000001"])
    c += real("cos(%s)", mp.cos, ["1e-300", HALF_PI, "1e22"])
    c += real("tan(%s)", mp.tan, [HALF_PI, "1e300"])
    c += real("acos(%s)", mp.acos, ["0.99999999999999999999999999999999999999999999999999", "-1+1e-60"])
    c += real("asin(%s)", mp.asin, ["0.99999999999999999999999999999999999999999999999999"])
    c += real("acosh(%s)", mp.acosh, ["1.0000000000000000000000000000000000000000000000000001"])
    c += real("atanh(%s)", mp.atanh, ["0.99999999999999999999999999999999999999999999999999999999"])
    return c


FAMILIES = {"elliptic": cases_elliptic, "jacobi": cases_jacobi, "polynomials": cases_polynomials, "ei": cases_ei,
            "erf": cases_erf, "gamma": cases_gamma, "elementary": cases_elementary}

if __name__ == "__main__":
    pep.FAMILIES = FAMILIES
    sys.setrecursionlimit(10000)
    pep.main()
