#!/usr/bin/env python3
"""Probes variants of the gamma and Bessel/Airy families that the other
probes leave out: a tiny imaginary part on an order or a parameter
(besj(2 + 1e-30i, 3), gammai(2.5 + 1e-300i, 1)), the spherical Bessel
functions, a tiny real part beside the imaginary axis where the value is
real or imaginary there, large orders beside the real axis, large |z|,
and points beside the poles and zeros of the gamma family with a
negative tiny part.

Usage: /usr/bin/python3 probe_gb_variants.py [build/bin] [-v] [filter]

Each printed part must be right to every digit it shows (the decimal build,
20 digits, within one unit of the last; the double build to 1e-12 of the
part, at the arguments rounded to doubles). References: mpmath at twice
the digits the tiny part lies below plus 80 (a part may lie eps^2 below
the other), confirmed at 40 more; where the tiny part lies more than
TAYLOR_BELOW digits below, the Taylor terms f(x) + d f'(x) + d^2 f''(x)/2 in
the tiny step d, f' and f'' from f(x +- ih) evaluated as above at a step h
TAYLOR_BELOW - 10 digits below x (relative errors of h^2), confirmed at 40
more. The double build is not judged where a part lies beyond its range. Flags as probe_gamma_parts.py.
"""
import multiprocessing
import os
import sys

import mpmath
from mpmath import mp, mpf, mpc

from probe_gamma_parts import expression, judge, run

sys.set_int_max_str_digits(0)
mp.dps = 60
HERE = os.path.dirname(os.path.abspath(__file__))


def sph_j(n, z):
    return mpmath.sqrt(mpmath.pi / (2 * z)) * mpmath.besselj(n + mpf(1) / 2, z)


def sph_y(n, z):
    return mpmath.sqrt(mpmath.pi / (2 * z)) * mpmath.bessely(n + mpf(1) / 2, z)


FUNCS = {
    "besj": mpmath.besselj, "besy": mpmath.bessely, "besi": mpmath.besseli, "besk": mpmath.besselk,
    "besjs": sph_j, "besys": sph_y,
    "besj0": lambda z: mpmath.besselj(0, z), "besy0": lambda z: mpmath.bessely(0, z),
    "besj1": lambda z: mpmath.besselj(1, z), "besy1": lambda z: mpmath.bessely(1, z),
    "besi0": lambda z: mpmath.besseli(0, z), "besk0": lambda z: mpmath.besselk(0, z),
    "besi1": lambda z: mpmath.besseli(1, z), "besk1": lambda z: mpmath.besselk(1, z),
    "ai": mpmath.airyai, "bi": mpmath.airybi,
    "aip": lambda z: mpmath.airyai(z, derivative=1), "bip": lambda z: mpmath.airybi(z, derivative=1),
    "gamma": mpmath.gamma, "lngamma": mpmath.loggamma, "psi": mpmath.digamma, "zeta": mpmath.zeta,
    "beta": mpmath.beta, "poch": mpmath.rf,
    "gammai": lambda a, x: mpmath.gammainc(a, x),
    "gammar": lambda a, x: mpmath.gammainc(a, x, regularized=True),
    "betai": lambda a, b, x: mpmath.betainc(a, b, 0, x),
    "betar": lambda a, b, x: mpmath.betainc(a, b, 0, x, regularized=True),
    "harmonic": mpmath.harmonic, "!": mpmath.factorial,
}

SMALL = ["1e-30", "-1e-60", "1e-120", "1e-300", "1e-1000"]
TAYLOR_BELOW = 130   # digits below which the Taylor terms take over
# (function, arguments): an argument (re, im) with im "*" takes each of SMALL.
POINTS = [
    # a tiny imaginary part on the order
    ("besj", [("2", "*"), ("3", None)]), ("besy", [("2", "*"), ("3", None)]),
    ("besi", [("2", "*"), ("3", None)]), ("besk", [("2", "*"), ("3", None)]),
    ("besj", [("2.5", "*"), ("3", None)]), ("besy", [("-1.5", "*"), ("3", None)]),
    ("besk", [("0.5", "*"), ("3", None)]), ("besi", [("-2.5", "*"), ("0.5", None)]),
    ("besj", [("0", "*"), ("3", None)]), ("besy", [("0", "*"), ("3", None)]),
    ("besk", [("0", "*"), ("3", None)]), ("besi", [("0", "*"), ("30", None)]),
    ("besj", [("2", "*"), ("60", None)]), ("besy", [("2", "*"), ("60", None)]),
    ("besk", [("2", "*"), ("60", None)]), ("besj", [("40", "*"), ("30", None)]),
    ("besj", [("-3", "*"), ("3", None)]), ("besi", [("-3", "*"), ("3", None)]),
    # tiny parts on both: the order real, the argument complex
    ("besj", [("30.25", None), ("20", "*")]), ("besy", [("30.25", None), ("20", "*")]),
    ("besj", [("100", None), ("90", "*")]), ("besy", [("100", None), ("90", "*")]),
    ("besi", [("100", None), ("90", "*")]), ("besk", [("100", None), ("90", "*")]),
    ("besj", [("100", None), ("120", "*")]), ("besy", [("100", None), ("120", "*")]),
    ("besj", [("1000", None), ("1000", "*")]), ("besk", [("50", None), ("200", "*")]),
    ("besj", [("0", None), ("1e5", "*")]), ("besy", [("1", None), ("1e6", "*")]),
    ("besk", [("1", None), ("1e4", "*")]), ("besi", [("1", None), ("1e4", "*")]),
    # the spherical functions and the named ones
    ("besjs", [("0", None), ("2", "*")]), ("besjs", [("1", None), ("-2", "*")]),
    ("besys", [("2", None), ("0.5", "*")]), ("besjs", [("5", None), ("0.5", "*")]),
    ("besys", [("3", None), ("40", "*")]), ("besjs", [("3", None), ("40", "*")]),
    ("besjs", [("2.5", None), ("3", "*")]), ("besys", [("1.5", None), ("3", "*")]),
    ("besjs", [("1", "*"), ("3", None)]), ("besys", [("1", "*"), ("3", None)]),
    ("besj0", [("2", "*")]), ("besy0", [("2", "*")]), ("besj1", [("-2", "*")]), ("besy1", [("50", "*")]),
    ("besi0", [("-2", "*")]), ("besk0", [("2", "*")]), ("besi1", [("40", "*")]), ("besk1", [("40", "*")]),
    # the incomplete gamma with a tiny part on its parameter
    ("gammai", [("2.5", "*"), ("1", None)]), ("gammai", [("2", "*"), ("30", None)]),
    ("gammai", [("-1.5", "*"), ("2", None)]), ("gammai", [("0", "*"), ("2", None)]),
    ("gammai", [("-2", "*"), ("0.5", None)]), ("gammar", [("2.5", "*"), ("1", None)]),
    ("gammar", [("-2", "*"), ("1", None)]), ("gammar", [("50", "*"), ("40", None)]),
    ("gammai", [("30", "*"), ("0.5", None)]),
    ("betai", [("2", "*"), ("3", None), ("0.5", None)]), ("betar", [("1.5", None), ("2.5", "*"), ("0.3", None)]),
    ("betai", [("2", None), ("3", None), ("1.5", "*")]), ("betai", [("2", None), ("3", None), ("-0.5", "*")]),
    ("betar", [("2.5", None), ("1.5", None), ("-0.5", "*")]),
    ("beta", [("-2.5", None), ("1.5", "*")]), ("beta", [("3", None), ("-2.5", "*")]),
    ("poch", [("2", None), ("-2.5", "*")]), ("poch", [("-2.5", None), ("-1.5", "*")]),
    ("poch", [("1e10", "*"), ("1.5", None)]),
    # beside poles, zeros and far out
    ("gamma", [("-0.5", "*")]), ("gamma", [("-20.5", "*")]), ("gamma", [("171.5", "*")]),
    ("gamma", [("-170.5", "*")]), ("gamma", [("1e300", "*")]), ("gamma", [("1000.5", "*")]),
    ("lngamma", [("-2.5", "*")]), ("lngamma", [("1e300", "*")]), ("lngamma", [("-1e5", "*")]),
    ("lngamma", [("3", "*")]), ("lngamma", [("-0.25", "*")]),
    ("psi", [("-0.5", "*")]), ("psi", [("1e300", "*")]), ("psi", [("-2.5", "*")]),
    ("psi", [("-1e10", "*")]), ("psi", [("1e-10", "*")]), ("psi", [("0.0001", "*")]),
    ("zeta", [("-4", "*")]), ("zeta", [("1e4", "*")]), ("zeta", [("-1e5", "*")]), ("zeta", [("-3000.5", "*")]),
    ("zeta", [("-5000.5", "*")]), ("zeta", [("4000", "*")]), ("zeta", [("-100", "*")]), ("zeta", [("100", "*")]), ("zeta", [("1e5", "*")]),
    ("zeta", [("0.5", "*")]), ("zeta", [("-0.5", "*")]), ("zeta", [("-20.5", "*")]),
    ("zeta", [("1.000000000000000000000000000001", "*")]), ("zeta", [("0.999999999999999999999999", "*")]),
    ("harmonic", [("-2.5", "*")]), ("harmonic", [("1e10", "*")]),
    ("!", [("-2.5", "*")]), ("!", [("170.5", "*")]),
]


def cases(filt):
    out = []
    for name, args in POINTS:
        for small in SMALL:
            concrete = [(r, small if i == "*" else i) for r, i in args]
            out.append((name, concrete))
    return [c for c in out if not filt or any(f in expression(*c) for f in filt.split("|"))]


def values(args, dbl):
    with mp.workdps(80):
        out = []
        for r, i in args:
            x = mpf(float(mpf(r))) if dbl else mpf(r)
            if i is None:
                out.append(x)
            else:
                out.append(mpc(x, mpf(float(mpf(i))) if dbl else mpf(i)))
        return out


def reference(name, args, dbl, extra):
    f = FUNCS[name]
    vals = values(args, dbl)
    k = next(n for n, v in enumerate(vals) if isinstance(v, mpc))
    x, eps = vals[k].real, vals[k].imag
    if eps == 0:   # a double holds no such part
        vals[k] = x
        with mp.workdps(80 + extra):
            return mpc(f(*vals))
    below = int(-mpmath.log10(abs(eps) / max(1, abs(x))))
    if below > TAYLOR_BELOW:
        # f + i eps f' - eps^2 f''/2, f' and f'' from f(x +- ih) at a step h
        # the direct evaluation below carries (errors of h^2, relative).
        h = mpf(10) ** -(TAYLOR_BELOW - 10) * max(1, abs(x))
        with mp.workdps(2 * TAYLOR_BELOW + 80 + extra):
            def at(t):
                vs = list(vals)
                vs[k] = t
                return mpc(f(*vs))
            f0, up, down = at(x), at(mpc(x, h)), at(mpc(x, -h))
            slope = (up - down) / (2j * h)
            curvature = -(up + down - 2 * f0) / (h * h)
            return f0 + 1j * eps * slope - eps * eps * curvature / 2
    with mp.workdps(2 * max(below, 0) + 80 + extra):
        return mpc(f(*vals))


def references(job):
    name, args, dbl = job
    try:
        return reference(name, args, dbl, 0), reference(name, args, dbl, 40)
    except (ValueError, ZeroDivisionError, mpmath.libmp.NoConvergence) as e:
        return type(e).__name__


def main():
    rest = [a for a in sys.argv[1:] if not a.startswith("-")]
    bindir = rest[0] if rest else os.path.join(HERE, "../../build/bin")
    filt = rest[1] if len(rest) > 1 else ""
    verbose = "-v" in sys.argv
    all_cases = cases(filt)
    exprs = [expression(n, a) for n, a in all_cases]
    ap = run(os.path.join(bindir, "ZELCalcC"), exprs, False)
    dbl = run(os.path.join(bindir, "zel_dbl_eval"), exprs, True)
    jobs = [(n, a, b) for n, a in all_cases for b in (False, True)]
    with multiprocessing.Pool(int(os.environ.get("PROBE_JOBS", "2"))) as pool:
        refs = pool.map(references, jobs, chunksize=2)
    bad = 0
    for expr, pa, pd, pair in zip(exprs, ap, dbl, zip(refs[::2], refs[1::2])):
        for build, printed, refcheck in (("ap", pa, pair[0]), ("dbl", pd, pair[1])):
            if isinstance(refcheck, str):
                if verbose:
                    print("%-4s %-44s %s  [no reference: %s]" % (build, expr, printed, refcheck))
                continue
            ref, check = refcheck
            if not all(abs(a - b) <= abs(b) * mpf(10) ** -35 for a, b in
                       ((ref.real, check.real), (ref.imag, check.imag))):
                print("%-4s %-44s ORACLE?" % (build, expr))
                continue
            if build == "dbl" and any(abs(p) > mpf("1e308") for p in (ref.real, ref.imag)):
                continue
            flags = judge(printed, ref, build == "dbl")
            if flags or verbose:
                bad += bool(flags)
                print("%-4s %-44s %-9s %s  (ref %s)" % (build, expr, flags or "ok", printed, mpmath.nstr(ref, 22)),
                      flush=True)
    print("%d cases, %d flagged" % (2 * len(all_cases), bad))


if __name__ == "__main__":
    main()
