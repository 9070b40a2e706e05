#!/usr/bin/env python3
"""Probes der, int, sum and prod over a few hundred variants a user may try
(points beside singularities and zero, far out, higher orders; oscillating,
endpoint-singular, cancelling and infinite-range integrands; long,
alternating, slowly converging and complex sums and products) against
mpmath, through the console calculator.

Usage: python3 tests/data/num_probe_functionals.py [build/bin] [-v] [-k WORD]

Each printed value must be right to every digit the console shows (within
one unit of its last place, 20 decimals in fixed notation or 21 significant
digits in scientific), or a clear refusal where no value exists (rows marked
so). Flags: WRONG (a digit wrong), SHORT (right to fewer digits than the
console shows), REFUSED (an error where the value exists), ORACLE? (the two
reference methods disagree; not judged), SLOW (over the time limit).

References: derivatives by mpmath.diff at two precisions and steps (50 and
80 digits kept, steps scaled to |x0|, the working precision raised by the
digits the differences cancel); integrals by mpmath.quad at 60 digits
confirmed by quad at 80 over finer cuts or a closed form; sums and products
by closed forms (zeta, the Hurwitz zeta, log-gamma, exact rationals) or
mpmath.fsum of the terms at 60 digits. Nothing here writes reference rows: a
mended fault gets its row in gen_derivative_variants.py,
gen_integral_variants.py or gen_num.py.
"""
import multiprocessing
import os
import re
import subprocess
import sys

import mpmath
from mpmath import mp, mpf, mpc

from probe_gamma_parts import parse, unit_of   # the console's printed parts and their last places

m = mpmath
mp.dps = 60
TIME_LIMIT = 60   # seconds per expression
NONE = "none"     # no value exists: a refusal is right

# ---- derivatives -----------------------------------------------------------

DER_F = {
    "sin(x)": m.sin, "cos(x)": m.cos, "tan(x)": m.tan, "e^x": m.exp, "ln(x)": m.log, "x^0.5": m.sqrt,
    "atan(x)": m.atan, "asin(x)": m.asin, "sinh(x)": m.sinh, "cosh(x)": m.cosh, "tanh(x)": m.tanh,
    "asinh(x)": m.asinh, "1/x": lambda x: 1 / x, "x^3": lambda x: x ** 3, "x^-3": lambda x: x ** -3,
    "x^2.5": lambda x: x ** mpf("2.5"), "e^(-x^2)": lambda x: m.exp(-x * x), "x*ln(x)": lambda x: x * m.log(x),
    "sin(x)/x": lambda x: m.sin(x) / x, "1/(1+x^2)": lambda x: 1 / (1 + x * x), "ln(1+x^2)": lambda x: m.log(1 + x * x),
    "e^(-1/x)": lambda x: m.exp(-1 / x), "sin(x)-x": lambda x: m.sin(x) - x, "cos(x)-1": lambda x: m.cos(x) - 1,
    "e^x-1-x": lambda x: m.expm1(x) - x, "x^2+1e150": lambda x: x * x + mpf("1e150"),
    "atan(x)-pi/2": lambda x: m.atan(x) - m.pi / 2, "gamma(x)": m.gamma, "erf(x)": m.erf,
    "besj0(x)": m.j0, "lngamma(x)": m.loggamma, "x*atan(x)": lambda x: x * m.atan(x),
    "sqrt1": lambda x: m.sqrt(1 + x * x),
}
DER_TEXT = {"sqrt1": "(1+x^2)^0.5"}

DER_POINTS = ["0.7", "-1.3", "3", "1e-30", "-1e-100", "1e50", "1e100", "-1e100", "1e200", "1e300"]
DER_ORDERS = [1, 2, 3, 5]
# Points beside singularities and zeros: (expression, point, orders).
DER_EXTRA = [
    ("1/x", "1e-200", [1, 2]), ("ln(x)", "1e-300", [1, 3]), ("x^0.5", "1e-250", [1, 2]),
    ("tan(x)", "1.5707963267948966", [1, 2]), ("tan(x)", "-1.57079632679", [1]),
    ("gamma(x)", "-2.000000001", [1]), ("gamma(x)", "1e-40", [1, 2]),
    ("1/(x-1)", "1.0000000001", [1, 2, 3]), ("ln(x)", "1.0000000000000000000001", [1, 2]),
    ("x^3", "1e-100", [1, 2, 3]), ("x^3", "-1e-100", [2]), ("sin(x)", "1e-200", [1, 2, 3]),
    ("cos(x)", "1e-150", [1, 2]), ("e^x-1-x", "1e-100", [1, 2]), ("sin(x)-x", "1e-80", [1, 3]),
    ("cos(x)-1", "1e-90", [1, 2]), ("atan(x)", "1e150", [1, 4]), ("atan(x)", "-1e250", [2]),
    ("tanh(x)", "100", [1, 2]), ("tanh(x)", "-300", [1]), ("erf(x)", "12", [1]), ("e^(-x^2)", "20", [1]),
    ("x^2.5", "1e-300", [1, 2]), ("sin(x)", "3.14159265358979323846", [1, 2, 4]),
    ("sin(x)", "1e20", [2, 8]), ("e^x", "-1000", [1, 6]), ("e^x", "500", [10]),
    ("x^10", "2", [10, 11]), ("ln(x)", "1e-8", [6]), ("sin(x)", "0.5", [20, 35]),
    ("1/x", "-3e-150", [2]), ("x*ln(x)", "1e-200", [1, 2]),
]
DER_NONE = [("abs(x)", "0", 1), ("x^0.5", "0", 1), ("abs(x-2)", "2", 1), ("x^1.5", "0", 2)]


def der_reference(f, x0, n, dps):
    """f^(n)(x0) by central differences with a step scaled to x0, the working
    digits raised until two runs 100 digits apart agree (the differences
    cancel as many digits as f's change over the step lies below f)."""
    with mp.workdps(1200):
        x = mpf(x0)   # the decimal point held whole (10^300 needs 700 bits)
    with mp.workdps(dps):
        # a unit step far out (sin's period), else one scaled to |x0|; the
        # digits rise until two runs agree on a value that is not 0
        for scale in (min(abs(x), mpf(1)) if x != 0 else mpf(1), abs(x)):
            h = scale * mpf(10) ** (-dps * 3 // 4)
            before = None
            for extra in (60, 160, 400, 900, 1600, 2500):
                bits = int(extra * 3.33 / (n + 1)) + 16
                value = m.diff(f, x, n, h=h, addprec=bits)
                if before is not None and value != 0 and abs(value - before) <= mpf(10) ** (10 - dps) * abs(value):
                    return value
                before = value
        return before


def der_cases():
    out = []
    for e, f in DER_F.items():
        for x0 in DER_POINTS:
            for n in DER_ORDERS:
                if n > 2 and x0 in ("1e200", "-1e100") and e not in ("atan(x)", "1/x", "ln(x)"):
                    continue
                out.append(("der", DER_TEXT.get(e, e), x0, n, f))
    for e, x0, orders in DER_EXTRA:
        for n in orders:
            out.append(("der", e, x0, n, DER_F.get(e) or (lambda x, e=e: eval_simple(e, x))))
    for e, x0, n in DER_NONE:
        out.append(("der", e, x0, n, NONE))
    return out


def eval_simple(e, x):
    table = {"1/(x-1)": lambda x: 1 / (x - 1), "x^10": lambda x: x ** 10}
    return table[e](x)


# ---- integrals --------------------------------------------------------------

INF = m.inf
INT_CASES = [
    # (expression, lower, upper, integrand, closed form or None, extra cuts)
    ("sin(x)*x", "0", "100", lambda x: m.sin(x) * x, lambda: m.sin(100) - 100 * m.cos(100), 64),
    ("cos(x^2)", "0", "10", lambda x: m.cos(x * x), None, 64),
    ("sin(50*x)^2", "0", "3", lambda x: m.sin(50 * x) ** 2, lambda: mpf(3) / 2 - m.sin(300) / 200, 64),
    ("e^(-x)*sin(10*x)", "0", "20", lambda x: m.exp(-x) * m.sin(10 * x), None, 64),
    ("ln(x)", "0", "1", m.log, lambda: mpf(-1), 1),
    ("x^-0.5", "0", "1", lambda x: x ** mpf(-0.5), lambda: mpf(2), 1),
    ("ln(x)^2", "0", "1", lambda x: m.log(x) ** 2, lambda: mpf(2), 1),
    ("(1-x^2)^-0.5", "-1", "1", lambda x: (1 - x * x) ** mpf(-0.5), lambda: m.pi, 1),
    ("x^-0.9", "0", "1", lambda x: x ** mpf(-0.9), lambda: mpf(10), 1),
    ("ln(sin(x))", "0", "pi/2", lambda x: m.log(m.sin(x)), lambda: -m.pi / 2 * m.log(2), 1),
    ("e^(-x^2)", "-inf", "inf", lambda x: m.exp(-x * x), lambda: m.sqrt(m.pi), 1),
    ("1/(1+x^2)", "0", "inf", lambda x: 1 / (1 + x * x), lambda: m.pi / 2, 1),
    ("x^3*e^(-x)", "0", "inf", lambda x: x ** 3 * m.exp(-x), lambda: mpf(6), 1),
    ("e^x", "-inf", "0", m.exp, lambda: mpf(1), 1),
    ("1/x^2", "1", "inf", lambda x: 1 / x ** 2, lambda: mpf(1), 1),
    ("e^(-x)*ln(x)", "0", "inf", lambda x: m.exp(-x) * m.log(x), lambda: -m.euler, 1),
    ("x^-1.5", "1", "inf", lambda x: x ** mpf(-1.5), lambda: mpf(2), 1),
    ("1/(x^2+1e-20)", "-1", "1", lambda x: 1 / (x * x + mpf("1e-20")), lambda: 2 * m.atan(mpf(10) ** 10) * 10 ** 10, 1),
    ("e^(-1e6*x^2)", "-1", "1", lambda x: m.exp(-10 ** 6 * x * x), lambda: m.sqrt(m.pi) / 1000 * m.erf(1000), 1),
    ("x", "1e50", "1e50+1", None, lambda: mpf(10) ** 50 + mpf(1) / 2, 1),
    ("sin(x)", "0", "1e-200", None, lambda: 2 * m.sin(mpf("1e-200") / 2) ** 2, 1),
    ("x^2", "0", "1e-100", None, lambda: mpf("1e-300") / 3, 1),
    ("1/x", "1e-100", "1", None, lambda: 100 * m.log(10), 1),
    ("sin(x)-x", "0", "1e-30", None, lambda: -mpf("1e-120") / 24 + mpf("1e-180") / 720, 1),
    ("cos(x)-1+x^2/2", "0", "1e-10", None, lambda: m.nsum(lambda k: (-1) ** k * mpf("1e-10") ** (2 * k + 1) / m.factorial(2 * k + 1), [2, m.inf]), 1),
    ("e^x-1", "-1e-50", "1e-50", None, lambda: mpf("1e-150") / 3 + mpf("1e-250") / 60, 1),
    ("ln(1+x)", "0", "1e-40", None, lambda: (1 + mpf("1e-40")) * m.log1p(mpf("1e-40")) - mpf("1e-40"), 1),
    ("atan(x)", "1e100", "1e100+1e90", None,
     lambda: (lambda a, b: b * m.atan(b) - a * m.atan(a) - (m.log1p(b * b) - m.log1p(a * a)) / 2)(
         mpf("1e100"), mpf("1e100") + mpf("1e90")), 1),
    ("tanh(x)-1", "0", "inf", lambda x: m.tanh(x) - 1, lambda: -m.log(2), 1),
    ("sin(x)/x", "1e-30", "10", lambda x: m.sin(x) / x, lambda: m.si(10) - m.si(mpf("1e-30")), 8),
    ("besj0(x)", "0", "50", m.j0, None, 32),
    ("1/(1+x^4)", "-inf", "inf", lambda x: 1 / (1 + x ** 4), lambda: m.pi / m.sqrt(2), 1),
    ("x^2*e^(-x^2)", "-inf", "inf", lambda x: x * x * m.exp(-x * x), lambda: m.sqrt(m.pi) / 2, 1),
    ("e^(-x)", "0", "1e10", lambda x: m.exp(-x), lambda: -m.expm1(-mpf(10) ** 10), 1),
    ("x^0.5", "0", "1e-300", None, lambda: 2 * mpf("1e-300") ** mpf(1.5) / 3, 1),
    ("1/(x*(1+x))", "1", "inf", lambda x: 1 / (x * (1 + x)), lambda: m.log(2), 1),
]
INT_NONE = [("1/x", "-1", "1"), ("1/x", "0", "1"), ("x^-1.5", "0", "1")]


def bound_of(text):
    if text in ("inf", "+inf"):
        return INF
    if text == "-inf":
        return -INF
    if text == "pi/2":
        return m.pi / 2
    if "+" in text[1:]:
        a, b = text.split("+")
        return mpf(a) + mpf(b)
    return mpf(text)


def int_reference(f, lo, hi, pieces, dps):
    with mp.workdps(dps):
        a, b = bound_of(lo), bound_of(hi)
        if a == -INF or b == INF:
            return m.quad(f, [a, b] if a == -INF or b == INF else [a, b])
        pts = [a + (b - a) * k / pieces for k in range(pieces + 1)]
        return m.quad(f, pts)


# ---- sums and products --------------------------------------------------------

def hurwitz_tail(s, n):
    return m.zeta(s, n + 1)


SUM_CASES = [
    # (expression, closed form at 60 digits)
    ("sum(1/n^2,1,100000)", lambda: m.zeta(2) - m.zeta(2, 100001)),
    ("sum(1/n^3,1,200000)", lambda: m.zeta(3) - m.zeta(3, 200001)),
    ("sum(1/n,1,100000)", lambda: m.harmonic(100000)),
    ("sum(1/n^1.5,1,50000)", lambda: m.zeta(1.5) - m.zeta(1.5, 50001)),
    ("sum((-1)^n/n,1,100000)", lambda: m.fsum((-1) ** k / mpf(k) for k in range(1, 100001))),
    ("sum((-1)^n/(2*n+1),0,100000)", lambda: m.fsum((-1) ** k / mpf(2 * k + 1) for k in range(100001))),
    ("sum(1/(n*(n+1)),1,1000000)", lambda: 1 - mpf(1) / 1000001),
    ("sum(1/n!,0,60)", lambda: m.fsum(1 / m.factorial(k) for k in range(61))),
    ("sum(1/3^n,0,200)", lambda: (1 - mpf(3) ** -201) * mpf(3) / 2),
    ("sum(0.1,1,1000)", lambda: mpf(100)),
    ("sum(n^3,1,1000000)", lambda: (mpf(1000000) * 1000001 / 2) ** 2),
    ("sum(n,1,10000000,7)", lambda: m.fsum(range(1, 10000001, 7))),
    ("sum(sin(n)/n,1,20000)", lambda: m.fsum(m.sin(k) / k for k in range(1, 20001))),
    ("sum(ln(n),1,100000)", lambda: m.loggamma(100001)),
    ("sum(e^(-n^2/1000),-500,500)", lambda: m.fsum(m.exp(-mpf(k) ** 2 / 1000) for k in range(-500, 501))),
    ("sum(1/(n^2+1),-10000,10000)", lambda: m.fsum(1 / (mpf(k) ** 2 + 1) for k in range(-10000, 10001))),
    ("sum(i^n/n!,0,50)", lambda: m.fsum(mpc(0, 1) ** k / m.factorial(k) for k in range(51))),
    ("sum((1+i)^(-n),1,300)", lambda: m.fsum(mpc(1, 1) ** -k for k in range(1, 301))),
    ("sum(1/(n+0.5)^2,0,100000)", lambda: m.zeta(2, 0.5) - m.zeta(2, 100001.5)),
    ("sum(2^(-n),0,400)", lambda: 2 - mpf(2) ** -400),
    ("sum(1e-300*n,1,1000)", lambda: mpf("1e-300") * 500500),
    ("sum(1/n^2-1/(n+1)^2,1,1000000)", lambda: 1 - mpf(1) / 1000001 ** 2),
    ("sum((-1)^n*n,1,1000001)", lambda: mpf(-500001)),
    ("sum(x^n,0,30)", lambda: mpf(1)),   # x is 0 in a fresh console: 0^0 = 1
    ("prod(1+1/n^2,1,10000)", lambda: m.fprod(1 + mpf(1) / k ** 2 for k in range(1, 10001))),
    ("prod(n/(n+1),1,100000)", lambda: mpf(1) / 100001),
    ("prod(1-1/n^2,2,100000)", lambda: mpf(100001) / 200000),
    ("prod(n,1,30)", lambda: m.factorial(30)),
    ("prod(1+i/n,1,1000)", lambda: m.fprod(1 + mpc(0, 1) / k for k in range(1, 1001))),
    ("prod(1.0001,1,100000)", lambda: mpf("1.0001") ** 100000),
    ("prod(cos(1/n),1,10000)", lambda: m.fprod(m.cos(mpf(1) / k) for k in range(1, 10001))),
    ("prod(2,1,3000)", lambda: mpf(2) ** 3000),
    ("prod(0.5,1,3000)", lambda: mpf(2) ** -3000),
]


def sum_reference(closed, dps):
    with mp.workdps(dps):
        return closed()


# ---- running and judging ---------------------------------------------------------

NUMBER = re.compile(r"^[-+]?(?:\d+\.?\d*|\.\d+)(?:e[-+]?\d+)?$")


def cases():
    out = []
    for kind, e, x0, n, f in der_cases():
        out.append(("der(%s,%s,%d)" % (e, x0, n), ("der", f, x0, n)))
    for e, lo, hi, f, closed, pieces in INT_CASES:
        out.append(("int(%s,%s,%s)" % (e, lo, hi), ("int", f, lo, hi, closed, pieces)))
    for e, lo, hi in INT_NONE:
        out.append(("int(%s,%s,%s)" % (e, lo, hi), ("none",)))
    for e, closed in SUM_CASES:
        out.append((e, ("sum", closed)))
    return out


def references(index):
    """(value, confirmation), NONE, or the oracle's failure as text, of case
    index (the workers are forked: the cases' functions stay where they are)."""
    spec = CASES[index][1]
    try:
        if spec[0] == "none" or (spec[0] == "der" and spec[1] == NONE):
            return NONE
        if spec[0] == "der":
            _, f, x0, n = spec
            with mp.workdps(50):
                if m.im(f(mpf(x0))) != 0:
                    return NONE   # complex at x0: der works over reals
            a, b = der_reference(f, x0, n, 50), der_reference(f, x0, n, 80)
        elif spec[0] == "int":
            _, f, lo, hi, closed, pieces = spec
            if f is None:
                with mp.workdps(80):
                    return mpc(closed()), mpc(closed())
            a = int_reference(f, lo, hi, pieces, 60)
            if closed is not None:
                with mp.workdps(80):
                    b = closed()
            else:
                b = int_reference(f, lo, hi, 2 * pieces, 80)
        else:
            a, b = sum_reference(spec[1], 60), sum_reference(spec[1], 80)
        with mp.workdps(80):
            return mpc(a), mpc(b)   # (plain numbers cross to the parent, constants do not)
    except (ValueError, ZeroDivisionError, m.libmp.NoConvergence) as e:
        return type(e).__name__


def held_unit(part):
    """One unit in the last digit printed."""
    mt = re.match(r"[-+]?(\d*)\.?(\d*)(?:e([-+]?\d+))?$", part)
    return mpf(10) ** (int(mt.group(3) or 0) - len(mt.group(2)))


def split_complex(text):
    """(real, imaginary) strings of a printed value; the imaginary None where
    it is absent."""
    t = text.replace(" ", "")
    if t.endswith("+i") or t.endswith("-i") or t == "i":
        t = t[:-1] + "1i"
    re_, im = parse(t)
    return ("0" if re_ is None else re_), im


def judge(printed, ref):
    if ref == NONE:
        return [] if not NUMBER.match(split_complex(printed)[0] or "") else ["VALUE-WHERE-NONE"]
    if isinstance(ref, str):
        return ["ORACLE?(%s)" % ref]
    a, b = ref
    value = mpc(b)
    refused = not NUMBER.match(split_complex(printed)[0] or "")
    if abs(value) != 0 and abs(m.log10(abs(value))) > 2e9 and refused:
        return []   # beyond the number's range: refused rightly
    if value == 0 and refused:
        return ["ORACLE?(0: below its precision?)"]
    scale = max(abs(value), mpf(10) ** -900)
    if abs(mpc(a) - value) > mpf(10) ** -30 * scale:
        return ["ORACLE?"]
    re_s, im_s = split_complex(printed)
    if re_s is None or not NUMBER.match(re_s) or (im_s is not None and not NUMBER.match(im_s)):
        return ["REFUSED"]
    flags = []
    for label, s, r in (("re", re_s, value.real), ("im", im_s, value.imag)):
        if s is None:
            if r != 0 and abs(r) > mpf(10) ** -25 * abs(value):
                flags.append("DROPPED-" + label)
            continue
        p = mpf(s)
        if abs(p - r) <= unit_of(s):
            continue
        if abs(p - r) <= held_unit(s) and p != 0:
            flags.append("SHORT-" + label)
        else:
            flags.append("WRONG-" + label)
    return flags


CASES = cases()


def run_one(args):
    program, text = args
    try:
        out = subprocess.run([program, text], capture_output=True, text=True, timeout=TIME_LIMIT)
        return out.stdout.strip().splitlines()[0] if out.stdout.strip() else out.stderr.strip()
    except subprocess.TimeoutExpired:
        return "SLOW"


def main():
    sys.set_int_max_str_digits(0)
    argv = sys.argv[1:]
    word = None
    if "-k" in argv:
        word = argv[argv.index("-k") + 1]
        del argv[argv.index("-k"):argv.index("-k") + 2]
    verbose = "-v" in argv
    args = [a for a in argv if not a.startswith("-")]
    bindir = args[0] if args else os.path.join(os.path.dirname(__file__), "..", "..", "build", "bin")
    program = os.path.join(bindir, "ZELCalcC")
    chosen = [i for i, c in enumerate(CASES) if word is None or word in c[0]]
    todo = [CASES[i] for i in chosen]
    with multiprocessing.Pool(2) as pool:
        refs = pool.map(references, chosen, chunksize=4)
        printed = pool.map(run_one, [(program, c[0]) for c in todo], chunksize=4)
    bad = 0
    for (text, _), ref, out in zip(todo, refs, printed):
        flags = ["SLOW"] if out == "SLOW" else judge(out, ref)
        if flags or verbose:
            shown = ref if isinstance(ref, str) else m.nstr(mpc(ref[1]), 25)
            print("%-45s %-28s ref %s %s" % (text, out, shown, " ".join(flags)))
        bad += any(not f.startswith("ORACLE") for f in flags)
    print("%d expressions, %d flagged" % (len(todo), bad))


if __name__ == "__main__":
    main()
