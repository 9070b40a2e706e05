#!/usr/bin/env python3
"""Probes the gamma family's complex results one of whose parts lies far
below the other, in both core builds, against mpmath: gamma, lngamma, psi,
zeta, beta, poch, gammai, gammar, betai, betar, !, !! and harmonic at
x + i eps (eps 1e-20 ... 1e-300, 1e-1000, 1e-999999999), beside poles and
zeros, at large |x| and negative real parts.

Usage: /usr/bin/python3 probe_gamma_parts.py [build/bin] [-v]

The decimal build (ZELCalcC, 20 digits) must print each part right to every
digit it shows (within one unit of its last digit, relative to the part);
the double build (zel_dbl_eval) each part to 1e-12 of itself, at the
arguments rounded to doubles. Flags: WRONG, DROPPED (a non-zero part not
printed), REFUSED (an error where the value exists), ORACLE? (the two
reference methods disagree; not judged).
References: mpmath at -log10(eps) + 80 digits, confirmed at 200 more; where
eps < 1e-300, the Taylor terms f(x) + i eps f'(x) - eps^2 f''(x)/2 - ...
(each part's leading term, exact to eps^2 of itself), confirmed at two
precisions. Nothing here writes reference rows: a mended fault gets its row
in gen_specfun_gamma.py.
"""
import multiprocessing
import os
import re
import subprocess
import sys

import mpmath
from mpmath import mp, mpf, mpc

sys.set_int_max_str_digits(0)
mp.dps = 60   # the printed parts are read exactly
HERE = os.path.dirname(os.path.abspath(__file__))

EPS = ["1e-20", "-1e-50", "1e-100", "1e-200", "-1e-300", "1e-1000", "1e-999999999"]


def fac2(z):
    return mpmath.fac2(z)


# name: (mpmath function, argument count)
FUNCS = {
    "gamma": (mpmath.gamma, 1), "lngamma": (mpmath.loggamma, 1), "psi": (mpmath.digamma, 1),
    "zeta": (mpmath.zeta, 1), "harmonic": (mpmath.harmonic, 1),
    "!": (mpmath.factorial, 1), "!!": (fac2, 1),
    "beta": (mpmath.beta, 2), "poch": (mpmath.rf, 2),
    "gammai": (lambda a, x: mpmath.gammainc(a, x), 2),
    "gammar": (lambda a, x: mpmath.gammainc(a, x, regularized=True), 2),
    "betai": (lambda a, b, x: mpmath.betainc(a, b, 0, x), 3),
    "betar": (lambda a, b, x: mpmath.betainc(a, b, 0, x, regularized=True), 3),
}

# Real points of each one-argument function (the tiny part goes on top).
ONE_ARG_POINTS = {
    "gamma": ["2", "1", "0.5", "-2.5", "-0.5", "7.25", "30.5", "-3.0000001", "1e5", "1e10", "1e15",
              "1e20", "-100000.5", "1.4616321449683623"],
    "lngamma": ["2", "1", "0.5", "2.5", "7.25", "1.4616321449683623", "1e5", "1e10", "1e20", "0.001",
                "1.0000000001", "1.9999999999"],
    "psi": ["2", "1", "-2.5", "0.5", "1.4616321449683623412626595423257213284681962040064", "1e5",
            "1e20", "-0.5044083", "-3.0000001", "-100000.5"],
    "zeta": ["2", "0.5", "3.5", "-2", "-7.5", "1.5", "-10", "20", "0", "1.0000001", "-1000.5"],
    "harmonic": ["2", "-2.5", "0.5", "1e5", "0", "-0.5"],
    "!": ["2", "-0.5", "3.5", "-1.5", "10", "1e5", "-3.0000001"],
    "!!": ["2", "-0.5", "3.5", "-1.5", "10", "-4.0000001"],
}
# Multi-argument points: the argument that takes the tiny part is marked *.
MULTI_POINTS = {
    "beta": [("*2", "3"), ("*0.5", "-0.5"), ("2.5", "*-0.5"), ("*-2.5", "1.5"), ("*1e5", "2.5")],
    "poch": [("*2", "3.5"), ("2.5", "*3"), ("*-2.5", "2"), ("*1e5", "2.5"), ("*-3.0000001", "2")],
    "gammai": [("2", "*1"), ("0.5", "*3"), ("-1.5", "*2"), ("*2.5", "1.5"), ("3", "*10"), ("2", "*0.001"),
               ("*-2.5", "1.5")],
    "gammar": [("2", "*1"), ("0.5", "*3"), ("-1.5", "*2"), ("*2.5", "1.5"), ("3", "*10")],
    "betai": [("1.5", "-0.5", "*0.999999"), ("2", "3", "*0.5"), ("1.5", "-0.5", "*0.5"),
              ("2.5", "1.5", "*0.999999"), ("*2", "3", "0.5"), ("2", "*3", "0.25"), ("2.5", "-0.5", "*0.999")],
    "betar": [("1.5", "-0.5", "*0.999999"), ("2", "3", "*0.5"), ("1.5", "-0.5", "*0.5"),
              ("*2", "3", "0.5"), ("1.25", "-0.5", "*0.9")],
}


def cases():
    out = []
    for name, points in ONE_ARG_POINTS.items():
        for x in points:
            for eps in EPS:
                out.append((name, [(x, eps)]))
    for name, points in MULTI_POINTS.items():
        for point in points:
            for eps in EPS:
                out.append((name, [(p[1:], eps) if p.startswith("*") else (p, None) for p in point]))
    # beside the poles, real
    for n in (0, -1, -3, -10):
        for h in ("1e-30", "-1e-30"):
            with mp.workdps(60):
                x = mpmath.nstr(n + mpf(h), 50, min_fixed=-100, max_fixed=100)
            for name in ("gamma", "psi", "harmonic", "!"):
                out.append((name, [(x, None)]))
    return out


def text_of(re_, im):
    if im is None:
        return "(%s)" % re_
    sign = "-" if im.startswith("-") else "+"
    return "(%s%s%si)" % (re_, sign, im.lstrip("-"))


def expression(name, args):
    texts = [text_of(*a) for a in args]
    if name in ("!", "!!"):
        return texts[0] + name
    return "%s(%s)" % (name, ",".join(texts))


def value_of(re_, im, dbl):
    """The argument, exact (its decimal text), or rounded to a double."""
    with mp.workdps(80):
        r = mpf(float(mpf(re_))) if dbl else mpf(re_)
        if im is None:
            return r
        i = mpf(float(mpf(im))) if dbl else mpf(im)
        return mpc(r, i)


def reference(name, args, dbl, extra=0):
    """The value, by direct evaluation or by the Taylor terms in the tiny part."""
    f = FUNCS[name][0]
    vals = [value_of(r, i, dbl) for r, i in args]
    tiny = [k for k, v in enumerate(vals) if isinstance(v, mpc) and v.imag != 0]
    eps = abs(vals[tiny[0]].imag) if tiny else mpf(1)
    with mp.workdps(60 + extra):
        if tiny and eps < mpf("1e-300"):
            k = tiny[0]
            x = vals[k].real
            e = vals[k].imag

            def g(t):
                vs = list(vals)
                vs[k] = t
                return f(*vs)
            coeffs = mpmath.taylor(g, x, 3)
            value = 0
            for n, c in enumerate(coeffs):
                value += c * (mpc(0, e)) ** n
            return mpc(value)
    # A part may lie eps^2 below the other (the real part of f(x + i eps) - f(x)).
    digits = 2 * int(-mpmath.log10(eps)) + 80 + extra if tiny else 60 + extra
    with mp.workdps(digits):
        return mpc(f(*vals))


def references(job):
    """(value, confirmation) of one case, or the oracle's failure as text."""
    name, args, dbl = job
    try:
        return reference(name, args, dbl), reference(name, args, dbl, extra=200)
    except (ValueError, ZeroDivisionError, mpmath.libmp.NoConvergence) as e:
        return type(e).__name__
    finally:
        pass


def beyond_range(value):
    """A part beyond the decimal number's exponent range (the calculator
    refuses it rightly)."""
    return any(p != 0 and abs(mpmath.log10(abs(p))) > 2e9 for p in (value.real, value.imag))


NUMBER = re.compile(r"[-+]?(?:\d+\.?\d*|\.\d+)(?:e[-+]?\d+)?")


def parse(text):
    """(real, imaginary) strings of a printed value; None where a part is absent."""
    t = text.replace(" ", "")
    if not t.endswith("i"):
        return t, None
    body = t[:-1]
    for pos in range(len(body) - 1, 0, -1):
        if body[pos] in "+-" and body[pos - 1] != "e":
            return body[:pos], body[pos:]
    return None, body


def unit_of(part):
    """One unit in the last place the print shows (the decimal build prints 20
    digits after the point, trailing zeros left off)."""
    m = re.match(r"[-+]?(\d*)\.?(\d*)(?:e([-+]?\d+))?$", part)
    exponent = int(m.group(3) or 0)
    if m.group(3) is None:
        value = abs(mpf(part))
        return mpf(10) ** max(-20, int(mpmath.floor(mpmath.log10(value))) - 20) if value else mpf(10) ** -20
    return mpf(10) ** (exponent - 20)


def judge(printed, ref, dbl):
    if printed.startswith("error:") or not NUMBER.search(printed):
        return "REFUSED"
    re_s, im_s = parse(printed)
    flags = []
    for label, s, r in (("re", re_s, ref.real), ("im", im_s, ref.imag)):
        if s is None or s in ("", "+", "-"):
            if r != 0 and not (dbl and abs(r) < mpf("1e-300")):
                flags.append("DROPPED-" + label)
            continue
        p = mpf(s)
        if dbl:
            if abs(p - r) > mpf("1e-12") * abs(r) and not (abs(r) < mpf("1e-300") and abs(p) < mpf("1e-300")):
                flags.append("WRONG-" + label)
        else:
            if abs(p - r) > unit_of(s) or (r == 0) != (p == 0):
                flags.append("WRONG-" + label)
    return " ".join(flags)


def run(program, lines, errors_marked):
    """The printed results, one a line (standard input); an error's text is
    marked "error:" (the decimal console prints it as it is)."""
    out = subprocess.run([program], input="\n".join(lines) + "\n", capture_output=True, text=True,
                         timeout=3600).stdout.split("\n")[:len(lines)]
    if errors_marked:
        return out
    return [line if NUMBER.fullmatch(line.replace(" ", "").rstrip("i").replace("+", "", 1) or "x") or
            re.fullmatch(r"[-+0-9.e i]+", line) else "error: " + line for line in out]


def main():
    bindir = next((a for a in sys.argv[1:] if not a.startswith("-")), os.path.join(HERE, "../../build/bin"))
    verbose = "-v" in sys.argv
    all_cases = cases()
    exprs = [expression(n, a) for n, a in all_cases]
    ap = run(os.path.join(bindir, "ZELCalcC"), exprs, False)
    dbl = run(os.path.join(bindir, "zel_dbl_eval"), exprs, True)
    assert len(ap) == len(exprs) and len(dbl) == len(exprs)
    jobs = [(name, args, build == "dbl") for name, args in all_cases for build in ("ap", "dbl")]
    with multiprocessing.Pool(int(os.environ.get("PROBE_JOBS", "3"))) as pool:
        refs = pool.map(references, jobs, chunksize=4)
    bad = 0
    for (name, args), expr, pa, pd, pair in zip(all_cases, exprs, ap, dbl, zip(refs[::2], refs[1::2])):
        for (build, printed), refcheck in zip((("ap", pa), ("dbl", pd)), pair):
            is_dbl = build == "dbl"
            if isinstance(refcheck, str):
                if verbose or not printed.startswith("error"):
                    print("%-4s %-40s %s  [no reference: %s]" % (build, expr, printed, refcheck))
                continue
            ref, check = refcheck
            if not all(abs(a - b) <= abs(b) * mpf(10) ** -35 for a, b in
                       ((ref.real, check.real), (ref.imag, check.imag))):
                print("%-4s %-40s ORACLE?" % (build, expr))
                continue
            if not is_dbl and printed.startswith("error") and beyond_range(ref):
                continue
            flags = judge(printed, ref, is_dbl)
            if flags or verbose:
                bad += bool(flags)
                print("%-4s %-40s %-9s %s  (ref %s)" % (build, expr, flags or "ok", printed,
                                                       mpmath.nstr(ref, 22)))
    print("%d cases, %d flagged" % (2 * len(all_cases), bad))


if __name__ == "__main__":
    main()
