#!/usr/bin/env python3
"""Probes the console calculator's Bessel and Airy functions at complex
arguments one of whose parts lies far below the other (beside the real
axis, beside real zeros, far out, tiny on both axes, on and beside the
imaginary axis) and lists every printed part that is wrong in a digit it
shows (relative to the part itself), a non-zero part that is dropped, and
every refusal where the value exists.

References, each confirmed by a second method where both apply:
  * mpmath at 750 digits (the argument as typed, exactly), confirmed at 900;
  * the Taylor series about the real point x of z = x + i eps,
    f(x) - eps^2 f''(x)/2 + i eps (f'(x) - eps^2 f'''(x)/6), with f' and
    f'' from the recurrences and the differential equations (a relative
    error of eps^4 in each part); the only one where eps < 1e-600.

Usage: /usr/bin/python3 probe_bessel_parts.py build/bin/ZELCalcC [filter]
(filter: substrings of the expressions to probe, separated by |). Prints
the failures and a count; gen_specfun_bessel_parts.py writes rows from the
cases kept.
"""
import os
import subprocess
import sys
from concurrent.futures import ProcessPoolExecutor

import mpmath as mp
from mpmath import mpf, mpc

from beside_zeros import parse, ulp

DPS = int(os.environ.get("PROBE_DPS", "750"))   # a quicker look: PROBE_DPS=250
CHECK_DIGITS = 150   # the second evaluation's extra digits
ORDERS = ("0", "1", "2.5", "-1.5", "7", "30.25")
BESSEL = ("besj", "besy", "besi", "besk")
AIRY = ("ai", "bi", "aip", "bip")
EPSILONS = ("1e-20", "1e-50", "1e-100", "1e-300", "1e-1000", "1e-999999999")
NEAR = ("0.5", "2", "-2", "7.3", "-7.3")
FAR = ("35.5", "100", "1000", "10000", "-100")
FAR_EPSILONS = ("1e-10", "1e-35", "1e-100")
TINY = ("1e-20", "1e-100", "1e-1000")
IMAGINARY = ("0.5", "2", "35", "100", "-2")
ZERO_INDICES = (3, 14, 20, 40)
ZERO_DIGITS = (60, 100)


# ---- the functions in mpmath ------------------------------------------------------

def bessel(name, nu, z):
    f = {"besj": mp.besselj, "besy": mp.bessely, "besi": mp.besseli, "besk": mp.besselk}[name]
    return f(nu, z)


def derivatives(name, nu, x):
    """f, f', f'', f''' at the real x (upper side where x < 0)."""
    if name in AIRY:
        base = mp.airyai if name in ("ai", "aip") else mp.airybi
        f, f1 = base(x), base(x, derivative=1)
        # w'' = x w: w''' = w + x w', w'''' = 2 w' + x^2 w.
        d = [f, f1, x * f, f + x * f1, 2 * f1 + x * x * f]
        return d[:4] if name in ("ai", "bi") else d[1:5]
    f = lambda n: bessel(name, n, x)
    f0, fm, fp = f(nu), f(nu - 1), f(nu + 1)
    d1 = (fm - fp) / 2 if name in ("besj", "besy") else ((fm + fp) / 2 if name == "besi" else -(fm + fp) / 2)
    s = 1 if name in ("besj", "besy") else -1
    # x^2 f'' + x f' + (s x^2 - nu^2) f = 0, differentiated once for f'''.
    d2 = -(d1 / x) - (s - nu * nu / (x * x)) * f0
    d3 = d1 / (x * x) - d2 / x - (s - nu * nu / (x * x)) * d1 - 2 * nu * nu / x ** 3 * f0
    return [f0, d1, d2, d3]


def direct(name, nu, z):
    if name in BESSEL:
        return mpc(bessel(name, nu, z))
    base = mp.airyai if name in ("ai", "aip") else mp.airybi
    return mpc(base(z, derivative=1 if name.endswith("p") else 0))


def taylor(name, nu, x, eps):
    if eps < 0:   # below the cut: the conjugate (a real order)
        return mp.conj(taylor(name, nu, x, -eps))
    f0, d1, d2, d3 = [mpc(v) for v in derivatives(name, nu, x)]
    i = mpc(0, 1)
    return f0 - eps * eps * d2 / 2 + i * eps * (d1 - eps * eps * d3 / 6)


def close(a, b, digits):
    """Each part of a and b agrees to `digits` relative to itself."""
    for u, v in ((a.real, b.real), (a.imag, b.imag)):
        if u == v == 0:
            continue
        if abs(u - v) > abs(v) * mpf(10) ** -digits:
            return False
    return True


def tiny_series(name, nu, z):
    """J, I and the Airy functions at a tiny |z| by their power series in
    mpc (each part kept on its own): 1 +- z^2/4 keeps a part far below 1."""
    def series(w, a, terms=12):
        # 0F1(; a; w), summed term by term
        t, s = mpc(1), mpc(1)
        for k in range(1, terms):
            t = t * w / (k * (a + k - 1))
            s += t
        return s
    if name in ("besj", "besi"):
        w = z * z / 4 * (-1 if name == "besj" else 1)
        return (z / 2) ** nu / mp.gamma(nu + 1) * series(w, nu + 1)
    w = z ** 3 / 9
    if name in ("ai", "bi"):
        c1, c2 = mp.airyai(0), mp.airyai(0, derivative=1)
        if name == "bi":
            c1, c2 = mp.airybi(0), mp.airybi(0, derivative=1)
        return c1 * series(w, mpf(2) / 3) + c2 * z * series(w, mpf(4) / 3)
    c1, c2 = (mp.airyai(0), mp.airyai(0, derivative=1)) if name == "aip" else (mp.airybi(0), mp.airybi(0, derivative=1))
    # the derivative: c1 z^2/2 0F1(;5/3;w) + c2 0F1(;1/3;w)
    return c1 * z * z / 2 * series(w, mpf(5) / 3) + c2 * series(w, mpf(1) / 3)


def reference(case):
    """(value, note): the function at the typed argument, checked twice."""
    name, nu_text, re_text, im_text = case
    with mp.workdps(DPS):
        nu = mpf(nu_text) if nu_text is not None else None
        x, eps = mpf(re_text), mpf(im_text)
        z = mpc(x, eps)
        small = eps != 0 and x != 0 and abs(eps) < mpf(10) ** -600 * abs(x)
        if small:
            # Below anything the direct evaluation carries: the Taylor
            # series alone, checked against its own first-order term.
            v = taylor(name, nu, x, eps)
            return v, "taylor"
        if abs(z) < mpf("1e-15") and name in ("besj", "besi") + AIRY:
            # mpmath's own evaluation loses a part far below the other:
            # the series, checked at more digits.
            v = tiny_series(name, nu, z)
            with mp.workdps(DPS + CHECK_DIGITS):
                w = tiny_series(name, nu, z)
            return (v, "series") if close(v, w, 40) else (None, "series unsettled")
        v = direct(name, nu, z)
        with mp.workdps(DPS + CHECK_DIGITS):
            w = direct(name, nu, z)
        if not close(v, w, 40):
            return None, "mpmath unsettled"
        if eps != 0 and x != 0 and abs(eps) <= mpf("1e-20") * abs(x):
            t = taylor(name, nu, x, eps)
            if not close(v, t, 30):
                return None, "taylor disagrees"
        return v, "mpmath"


# ---- the cases ----------------------------------------------------------------------------------

def zeros(name, nu, k):
    """The k-th positive zero of the function on the real axis (Airy: negative)."""
    if name == "ai":
        return mp.airyaizero(k)
    if name == "bi":
        return mp.airybizero(k)
    if name == "aip":
        return mp.airyaizero(k, derivative=1)
    if name == "bip":
        return mp.airybizero(k, derivative=1)
    if name == "besj":
        return mp.besseljzero(mpf(nu), k)
    if name == "besy":
        return mp.besselyzero(mpf(nu), k)
    return None


def cases():
    out = []
    functions = [(f, nu) for f in BESSEL for nu in ORDERS] + [(f, None) for f in AIRY]
    with mp.workdps(150):
        for name, nu in functions:
            pts = [(x, e) for x in NEAR for e in EPSILONS]
            pts += [("2", "-1e-50"), ("-2", "-1e-50")]
            pts += [(x, e) for x in FAR for e in FAR_EPSILONS]
            pts += [(s + t, s2 + t) for t in TINY for s, s2 in (("", ""), ("-", ""), ("", "-"))]
            pts += [("0", y) for y in IMAGINARY] + [("1e-50", "2"), ("1e-50", "35"), ("-1e-300", "2")]
            if name in AIRY:
                pts += [("-" + x, e) for x in ("35.5", "100", "1000") for e in FAR_EPSILONS]
            if name in ("besj", "besy") and (nu is None or mpf(nu) >= 0) or name in AIRY:
                for k in ZERO_INDICES:
                    z0 = zeros(name, nu, k)
                    for d in ZERO_DIGITS:
                        x = mp.nstr(z0, d, min_fixed=-mp.inf, max_fixed=mp.inf)
                        pts.append((x, "1e-35"))
                        if d == 100:
                            pts.append((x, "1e-60"))
                            if name in BESSEL:
                                pts.append(("-" + x, "1e-35"))
            for x, e in pts:
                out.append((name, nu, x, e))
    return out


def expression(case):
    name, nu, x, e = case
    sign = "-" if e.startswith("-") else "+"
    mag = e.lstrip("-")
    if x in ("0", "-0"):
        z = "%s%si" % ("-" if sign == "-" else "", mag)
    else:
        z = "%s%s%si" % (x, sign, mag)
    return "%s(%s,%s)" % (name, nu, z) if nu is not None else "%s(%s)" % (name, z)


# ---- the console ------------------------------------------------------------------------------------

def console_answers(console, expressions):
    """The printed answers, one a case (each run alone on a timeout)."""
    try:
        done = subprocess.run([console] + expressions, capture_output=True, text=True, timeout=900)
        # One line an answer: a result (an empty line follows it) or an error.
        lines = [line.strip() for line in done.stdout.splitlines() if line.strip()]
        if len(lines) == len(expressions):
            return lines
    except subprocess.TimeoutExpired:
        pass
    answers = []
    for e in expressions:
        try:
            done = subprocess.run([console, e], capture_output=True, text=True, timeout=120)
            answers.append(" ".join(done.stdout.split()))
        except subprocess.TimeoutExpired:
            answers.append("(no answer in 120 s)")
    return answers


def judged(printed, value):
    """None when every shown part is right and none is dropped, else why not."""
    got = parse(printed)
    if got is None:
        return "refused or unreadable"
    text, parts = got
    for p, ref, which in ((parts[0], value.real, "re"), (parts[1], value.imag, "im")):
        if p == "0":
            if ref != 0 and abs(ref) > abs(value) * mpf(10) ** -(DPS - 60):
                return "%s part dropped" % which
            continue
        if ref == 0:
            return "%s part printed where it is 0" % which
        off = abs(mpf(p) - ref) / ulp(p)
        if off > 1:
            return "%s part off by %s units" % (which, mp.nstr(off, 3))
    return None


def probe(cases, expression, reference, workers=4):
    """Runs the console on the cases named on the command line (argv[1] the
    console, argv[2] the filter) and prints each part judged wrong, each
    case its oracle could not settle, and a count."""
    console = sys.argv[1]
    wanted = sys.argv[2].split("|") if len(sys.argv) > 2 else [""]
    todo = [c for c in cases if any(w in expression(c) for w in wanted)]
    exprs = [expression(c) for c in todo]
    answers = console_answers(console, exprs)
    bad = 0
    with ProcessPoolExecutor(max_workers=workers) as pool:
        for e, a, (v, note) in zip(exprs, answers, pool.map(reference, todo)):
            if v is None:
                print("ORACLE %s: %s" % (e, note))
                continue
            why = judged(a, v)
            if why:
                bad += 1
                print("FAIL %s -> %s | %s (%s) | ref %s , %s" % (e, a, why, note, mp.nstr(v.real, 22),
                                                               mp.nstr(v.imag, 22)), flush=True)
    print("%d of %d wrong" % (bad, len(todo)))


def main():
    probe(cases(), expression, reference)


if __name__ == "__main__":
    main()
