#!/usr/bin/env python3
"""Probes der (orders 1 to 4), int, sum and prod over the special functions
and compositions of them at ordinary points, beside zero, beside
singularities and far out, against mpmath, in both builds (ZELCalcC and
zel_dbl_eval).

Usage: python3 tests/data/probe_functionals_special.py [build/bin] [-v] [-k WORD] [--dbl]

The decimal build must print every digit right (within one unit of its last
place) or refuse where no value exists; the double build must keep every digit of
its shortest text right (13 at most), or refuse (its derivatives keep some 9
to 12 digits at order 1, fewer higher up: a refusal there is not flagged,
--dbl lists them). Flags as in num_probe_functionals.py: WRONG, SHORT,
REFUSED, ORACLE? (the two references disagree), SLOW.

References: derivatives by num_probe_functionals.der_reference (mpmath.diff
at two precisions, 50 and 80 digits kept, the working digits raised until
two runs agree) and, where one exists, a closed form (J0' = -J1, erf' =
2/sqrt(pi) e^(-x^2), ...) in its place as the second; integrals by
mpmath.quad at 60 digits over cuts and a closed form or quad at 80 over
finer cuts; sums and products by mpmath.fsum / fprod of the terms at 60 and
80 digits or a closed form. Nothing here writes reference rows: a mended
fault gets its row in gen_derivative_variants.py.
"""
import multiprocessing
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import mpmath
from mpmath import mp, mpf, mpc

import num_probe_functionals as base

m = mpmath
mp.dps = 60
NONE = base.NONE


def dawson(x):
    return m.sqrt(m.pi) / 2 * m.exp(-x * x) * m.erfi(x)


# expression -> (function, its first derivative in closed form or None)
F = {
    "besj0(x)": (m.j0, lambda x: -m.j1(x)),
    "besj1(x)": (m.j1, lambda x: m.j0(x) - m.j1(x) / x),
    "besy0(x)": (lambda x: m.bessely(0, x), lambda x: -m.bessely(1, x)),
    "besy1(x)": (lambda x: m.bessely(1, x), lambda x: m.bessely(0, x) - m.bessely(1, x) / x),
    "besi0(x)": (lambda x: m.besseli(0, x), lambda x: m.besseli(1, x)),
    "besk0(x)": (lambda x: m.besselk(0, x), lambda x: -m.besselk(1, x)),
    "besk1(x)": (lambda x: m.besselk(1, x), lambda x: -m.besselk(0, x) - m.besselk(1, x) / x),
    "ai(x)": (m.airyai, lambda x: m.airyai(x, derivative=1)),
    "bi(x)": (m.airybi, lambda x: m.airybi(x, derivative=1)),
    "aip(x)": (lambda x: m.airyai(x, derivative=1), lambda x: x * m.airyai(x)),
    "erf(x)": (m.erf, lambda x: 2 / m.sqrt(m.pi) * m.exp(-x * x)),
    "erfc(x)": (m.erfc, lambda x: -2 / m.sqrt(m.pi) * m.exp(-x * x)),
    "dawson(x)": (dawson, lambda x: 1 - 2 * x * dawson(x)),
    "ei(x)": (m.ei, lambda x: m.exp(x) / x),
    "gamma(x)": (m.gamma, lambda x: m.gamma(x) * m.digamma(x)),
    "lngamma(x)": (m.loggamma, m.digamma),
    "psi(x)": (m.digamma, lambda x: m.psi(1, x)),
    "zeta(x)": (m.zeta, lambda x: m.zeta(x, derivative=1)),
    "ellintk(x)": (m.ellipk, None),
    "ellinte(x)": (m.ellipe, None),
    "besj(2.5,x)": (lambda x: m.besselj(2.5, x), lambda x: (m.besselj(1.5, x) - m.besselj(3.5, x)) / 2),
    "besy(1.5,x)": (lambda x: m.bessely(1.5, x), lambda x: (m.bessely(0.5, x) - m.bessely(2.5, x)) / 2),
    "besi(0.5,x)": (lambda x: m.besseli(0.5, x), None),
    "besk(2.5,x)": (lambda x: m.besselk(2.5, x), None),
    "besj(3,x)": (lambda x: m.besselj(3, x), lambda x: (m.besselj(2, x) - m.besselj(4, x)) / 2),
    # compositions
    "besj0(x)^2": (lambda x: m.j0(x) ** 2, lambda x: -2 * m.j0(x) * m.j1(x)),
    "besj0(2*x)": (lambda x: m.j0(2 * x), lambda x: -2 * m.j1(2 * x)),
    "x*besj1(x)": (lambda x: x * m.j1(x), lambda x: x * m.j0(x)),
    "e^(-x)*besi0(x)": (lambda x: m.exp(-x) * m.besseli(0, x), None),
    "erf(x)-1": (lambda x: m.erf(x) - 1, lambda x: 2 / m.sqrt(m.pi) * m.exp(-x * x)),
    "erf(sin(x))": (lambda x: m.erf(m.sin(x)), None),
    "besj0(x)-1": (lambda x: m.j0(x) - 1, lambda x: -m.j1(x)),
    "gamma(x)*x": (lambda x: m.gamma(x) * x, lambda x: m.gamma(x + 1) * m.digamma(x + 1)),
    "ln(gamma(x))": (lambda x: m.log(m.gamma(x)), m.digamma),
    "besj0(x)*besy0(x)": (lambda x: m.j0(x) * m.bessely(0, x), None),
    "ai(-x)": (lambda x: m.airyai(-x), lambda x: -m.airyai(-x, derivative=1)),
    "psi(x)-ln(x)": (lambda x: m.digamma(x) - m.log(x), lambda x: m.psi(1, x) - 1 / x),
}

# (expressions, points, orders)
DER_GROUPS = [
    (["besj0(x)", "besj1(x)", "besy0(x)", "besy1(x)", "besi0(x)", "besk0(x)", "besk1(x)", "ai(x)", "bi(x)",
      "aip(x)", "erf(x)", "erfc(x)", "dawson(x)", "ei(x)", "gamma(x)", "lngamma(x)", "psi(x)", "zeta(x)",
      "ellintk(x)", "ellinte(x)", "besj(2.5,x)", "besy(1.5,x)", "besi(0.5,x)", "besk(2.5,x)", "besj(3,x)"],
     ["0.7", "3.3"], [1, 2, 3, 4]),
    (["besj0(x)", "besj1(x)", "ai(x)", "bi(x)", "erf(x)", "dawson(x)", "ei(x)", "gamma(x)", "psi(x)", "zeta(x)",
      "besj(3,x)", "besj0(x)^2", "erf(sin(x))"], ["-2.5"], [1, 2]),
    # beside zero
    (["besj0(x)", "besj1(x)", "erf(x)", "dawson(x)", "besi0(x)", "besj(3,x)", "besj0(x)-1", "x*besj1(x)",
      "erf(sin(x))", "besj0(x)^2", "ai(x)"], ["1e-30", "-1e-100"], [1, 2, 3]),
    (["besy0(x)", "besk0(x)", "besy1(x)", "besk1(x)", "gamma(x)", "psi(x)", "lngamma(x)", "ei(x)",
      "besj(2.5,x)", "besi(0.5,x)"], ["1e-30", "1e-100"], [1, 2]),
    # beside singularities and zeros of the function
    (["gamma(x)", "psi(x)"], ["-0.999999999", "-2.0000000001"], [1, 2]),
    (["zeta(x)"], ["1.0000001", "0.99999999"], [1, 2]),
    (["ellintk(x)", "ellinte(x)"], ["0.9999999999", "-1e10"], [1, 2]),
    (["besj0(x)"], ["2.404825557695772768621631879"], [1, 2]),
    (["psi(x)"], ["1.461632144968362341262659542"], [1, 2]),
    # far out
    (["besj0(x)", "besj1(x)", "besy0(x)", "besj(2.5,x)", "besj0(2*x)", "besj0(x)^2", "x*besj1(x)",
      "besj0(x)*besy0(x)"], ["1e10", "1e50", "1e100", "1e300"], [1, 2]),
    (["besj0(x)", "besy1(x)", "besy(1.5,x)", "besj(3,x)"], ["1e100"], [3, 4]),
    (["ai(-x)", "ai(x)", "bi(x)"], ["-1e20", "-1e100"], [1, 2]),
    (["erf(x)", "erfc(x)", "erf(x)-1"], ["12", "30", "-9"], [1, 2]),
    (["erfc(x)"], ["1e3", "1e10"], [1]),
    (["besk0(x)", "e^(-x)*besi0(x)"], ["100", "1e4"], [1, 2]),
    (["gamma(x)", "gamma(x)*x", "ln(gamma(x))"], ["50", "170.5"], [1, 2]),
    (["lngamma(x)", "psi(x)", "psi(x)-ln(x)", "dawson(x)"], ["1e10", "1e100", "1e300"], [1, 2]),
    (["zeta(x)", "ei(x)"], ["60", "-60", "300"], [1, 2]),
]

INF = m.inf
# (expression, lower, upper, integrand, closed form or None, cuts)
INT_CASES = [
    ("besj1(x)", "0", "30", m.j1, lambda: 1 - m.j0(30), 16),
    ("x*besj0(x)", "0", "10", lambda x: x * m.j0(x), lambda: 10 * m.j1(10), 8),
    ("erf(x)", "0", "3", m.erf, lambda: 3 * m.erf(3) + (m.exp(-9) - 1) / m.sqrt(m.pi), 1),
    ("erfc(x)", "0", "inf", m.erfc, lambda: 1 / m.sqrt(m.pi), 1),
    ("psi(x)", "1", "5", m.digamma, lambda: m.log(24), 1),
    ("lngamma(x)", "0", "1", m.loggamma, lambda: m.log(2 * m.pi) / 2, 1),
    ("besk0(x)", "0", "inf", lambda x: m.besselk(0, x), lambda: m.pi / 2, 1),
    ("besy0(x)", "0", "10", lambda x: m.bessely(0, x), None, 8),
    ("besj(2.5,x)", "0", "20", lambda x: m.besselj(2.5, x), None, 16),
    ("ai(x)", "-10", "10", m.airyai, None, 32),
    ("ai(x)", "0", "inf", m.airyai, lambda: mpf(1) / 3, 1),
    ("gamma(x)", "1", "3", m.gamma, None, 2),
    ("zeta(x)", "2", "4", m.zeta, None, 2),
    ("ei(x)", "-5", "-1", m.ei, lambda: (lambda F: F(-1) - F(-5))(lambda t: t * m.ei(t) - m.exp(t)), 1),
    ("besi0(x)*e^(-x)", "0", "20", lambda x: m.besseli(0, x) * m.exp(-x), None, 4),
    ("besj0(x)^2", "0", "40", lambda x: m.j0(x) ** 2, None, 32),
    ("dawson(x)", "0", "5", dawson, None, 4),
    ("ellintk(x)", "0", "1", m.ellipk, lambda: mpf(2), 1),
    ("besj0(x)-1", "0", "1e-30", None, lambda: -mpf("1e-90") / 12 + mpf("1e-150") / 320, 1),
    ("erf(x)", "-1e-20", "1e-20", None, lambda: mpf(0), 1),
    ("besj0(x)", "0", "inf", m.j0, lambda: mpf(1), 1),
]

SUM_CASES = [
    ("sum(besj0(n),1,1000)", lambda: m.fsum(m.j0(k) for k in range(1, 1001))),
    ("sum(1/gamma(n),1,100)", lambda: m.fsum(1 / m.gamma(k) for k in range(1, 101))),
    ("sum(zeta(n)-1,2,200)", lambda: m.fsum(m.zeta(k) - 1 for k in range(2, 201))),
    ("sum(psi(n),1,1000)", lambda: m.fsum(m.digamma(k) for k in range(1, 1001))),
    ("sum(erfc(n),0,30)", lambda: m.fsum(m.erfc(k) for k in range(0, 31))),
    ("sum(besj(n,10),0,60)", lambda: m.fsum(m.besselj(k, 10) for k in range(0, 61))),
    ("sum(besj(n,1)^2,-40,40)", lambda: m.fsum(m.besselj(k, 1) ** 2 for k in range(-40, 41))),
    ("sum(lngamma(n),1,2000)", lambda: m.fsum(m.loggamma(k) for k in range(1, 2001))),
    ("sum(ai(-n),1,200)", lambda: m.fsum(m.airyai(-k) for k in range(1, 201))),
    ("sum(erf(n/10)-erf((n-1)/10),1,100)", lambda: m.erf(10)),
    ("sum(besk0(n),1,100)", lambda: m.fsum(m.besselk(0, k) for k in range(1, 101))),
    ("sum(ei(-n),1,100)", lambda: m.fsum(m.ei(-k) for k in range(1, 101))),
    ("prod(gamma(n),1,20)", lambda: m.fprod(m.gamma(k) for k in range(1, 21))),
    ("prod(1+besj0(n)/n^2,1,500)", lambda: m.fprod(1 + m.j0(k) / mpf(k) ** 2 for k in range(1, 501))),
    ("prod(zeta(n),2,100)", lambda: m.fprod(m.zeta(k) for k in range(2, 101))),
    ("prod(erf(n),1,10)", lambda: m.fprod(m.erf(k) for k in range(1, 11))),
]


def der_cases():
    out = []
    for exprs, points, orders in DER_GROUPS:
        for e in exprs:
            for x0 in points:
                for n in orders:
                    out.append(("der(%s,%s,%d)" % (e, x0, n), ("der", e, x0, n)))
    return out


def cases():
    out = der_cases()
    for e, lo, hi, f, closed, pieces in INT_CASES:
        out.append(("int(%s,%s,%s)" % (e, lo, hi), ("int", f, lo, hi, closed, pieces)))
    for e, closed in SUM_CASES:
        out.append((e, ("sum", closed)))
    return out


CASES = cases()


def references(index):
    spec = CASES[index][1]
    try:
        if spec[0] == "der":
            _, e, x0, n = spec
            f, first = F[e]
            with mp.workdps(50):
                if m.im(f(mpf(x0))) != 0:
                    return NONE   # complex at x0: der works over reals
            a = base.der_reference(f, x0, n, 50)
            if n == 1 and first is not None:
                with mp.workdps(1200):
                    x = mpf(x0)
                with mp.workdps(80 + max(0, int(abs(m.log10(abs(x)))) if x != 0 else 0)):
                    b = first(x)
            else:
                b = base.der_reference(f, x0, n, 80)
        elif spec[0] == "int":
            _, f, lo, hi, closed, pieces = spec
            if f is None:
                with mp.workdps(80):
                    return mpc(closed()), mpc(closed())
            a = base.int_reference(f, lo, hi, pieces, 60)
            if closed is not None:
                with mp.workdps(80):
                    b = closed()
            else:
                b = base.int_reference(f, lo, hi, 2 * pieces, 80)
        else:
            a, b = base.sum_reference(spec[1], 60), base.sum_reference(spec[1], 80)
        with mp.workdps(80):
            return mpc(a), mpc(b)
    except (ValueError, ZeroDivisionError, m.libmp.NoConvergence) as e:
        return type(e).__name__


def run_dbl(args):
    program, text = args
    try:
        out = subprocess.run([program], input=text + "\n", capture_output=True, text=True, timeout=base.TIME_LIMIT)
        return out.stdout.strip().splitlines()[0] if out.stdout.strip() else out.stderr.strip()
    except subprocess.TimeoutExpired:
        return "SLOW"


def judge_dbl(printed, ref, show_refusals):
    if printed == "SLOW":
        return ["SLOW"]
    if ref == NONE:
        return [] if printed.startswith("error") else ["VALUE-WHERE-NONE"]
    if isinstance(ref, str):
        return ["ORACLE?(%s)" % ref]
    a, b = ref
    value = mpc(b)
    if abs(mpc(a) - value) > mpf(10) ** -30 * max(abs(value), mpf(10) ** -900):
        return ["ORACLE?"]
    if printed.startswith("error"):
        return ["REFUSED"] if show_refusals else []
    try:
        p = mpc(mpf(printed))
    except ValueError:
        return ["UNREADABLE"]
    if value == 0:
        return [] if abs(p) < mpf(10) ** -12 else ["WRONG"]
    if p == 0:   # 0 only below the double's range
        return [] if abs(value.real) < mpf(10) ** -300 else ["WRONG(0)"]
    # right to the digits it keeps (the shortest text of the double); an
    # integral, sum or product keeps the double's 16, less their rounding
    if not printed.startswith(("0", "-0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "-")):
        return ["UNREADABLE"]
    mant = "%.17e" % float(printed)
    digits = repr(float(printed)).lower().partition("e")[0].replace("-", "").replace(".", "").strip("0")
    exponent = int(mant.partition("e")[2])
    held = min(len(digits) or 1, 13)
    unit = mpf(10) ** (exponent - held + 1)
    return [] if abs(p - value) <= unit else ["WRONG(%d digits)" % held]


def main():
    sys.set_int_max_str_digits(0)
    argv = sys.argv[1:]
    word = None
    if "-k" in argv:
        word = argv[argv.index("-k") + 1]
        del argv[argv.index("-k"):argv.index("-k") + 2]
    verbose = "-v" in argv
    dbl_refusals = "--dbl" in argv
    args = [a for a in argv if not a.startswith("-")]
    bindir = args[0] if args else os.path.join(os.path.dirname(__file__), "..", "..", "build", "bin")
    ap, dbl = os.path.join(bindir, "ZELCalcC"), os.path.join(bindir, "zel_dbl_eval")
    chosen = [i for i, c in enumerate(CASES) if word is None or word in c[0]]
    todo = [CASES[i] for i in chosen]
    with multiprocessing.Pool(2) as pool:
        refs = pool.map(references, chosen, chunksize=4)
        printed_ap = pool.map(base.run_one, [(ap, c[0]) for c in todo], chunksize=4)
        printed_dbl = pool.map(run_dbl, [(dbl, c[0]) for c in todo], chunksize=4)
    bad = 0
    for (text, _), ref, out, out_d in zip(todo, refs, printed_ap, printed_dbl):
        flags = ["SLOW"] if out == "SLOW" else base.judge(out, ref)
        flags_d = judge_dbl(out_d, ref, dbl_refusals)
        shown = ref if isinstance(ref, str) else m.nstr(mpc(ref[1]), 25)
        if flags or verbose:
            print("ap  %-40s %-28s ref %s %s" % (text, out, shown, " ".join(flags)))
        if flags_d or verbose:
            print("dbl %-40s %-28s ref %s %s" % (text, out_d, shown, " ".join(flags_d)))
        bad += any(not f.startswith("ORACLE") for f in flags + flags_d)
    print("%d expressions, %d flagged" % (len(todo), bad))


if __name__ == "__main__":
    main()
