#!/usr/bin/env python3
"""Probes the elementary, error-function and elliptic families at complex
arguments one of whose parts lies far below the other, beside zeros, poles
and branch points, in both core builds, against mpmath.

Usage: /usr/bin/python3 probe_elem_parts.py [build/bin] [family ...] [-v]
Families: forward (exp, logarithms, square root, the circular and
hyperbolic functions at x + i eps), forward-iy (the same at iy + eps),
inverse (their twelve inverses), power, erf (erf, erfc, Ei), elliptic
(complete integrals, Jacobi functions), amplitudes (the incomplete
integrals at amplitudes beside k pi/2).

The decimal build (ZELCalcC, 20 digits) must print each part right to
within one unit of its last digit, relative to the part; the double build
(zel_dbl_eval) each part to 1e-12 of itself at the arguments as doubles
(pi, e and every literal rounded to a double, sums and products of them in
doubles). "pi" and "e" in an argument are the calculator's constants (101
digits). Flags: WRONG, DROPPED (a non-zero part not printed), NOISE (a part
printed where the value has none), REFUSED (an error where the value exists
in range), ORACLE? (the references disagree; not judged).

References: mpmath at twice the decimal orders the argument's parts span plus
120 digits (at least 150), confirmed at 150 more; where a part lies below
1e-600 the first-order term f(z0) + d f'(z0) from the side of d, at 2000
and 2300 digits.
Nothing here writes reference rows.
"""
import math
import multiprocessing
import os
import re
import subprocess
import sys

import mpmath as mp

import probe_small_parts as psp
from gen_func_elem_parts import jac

sys.set_int_max_str_digits(0)
mp.mp.dps = 60   # (the generator imported above sets its own)
M = mp.mpf
HERE = os.path.dirname(os.path.abspath(__file__))

with mp.workdps(1300):
    PI100 = M(mp.nstr(mp.pi, 101))
    E100 = M(mp.nstr(mp.e, 101))

# ---- the families --------------------------------------------------------------------------

FORWARD = {
    "e^%s": lambda z: mp.power(E100, z),
    "ln%s": mp.log, "log%s": lambda z: mp.log(z, 10), "log2%s": lambda z: mp.log(z, 2),
    "%s^0.5": mp.sqrt,
    "sin%s": mp.sin, "cos%s": mp.cos, "tan%s": mp.tan, "ctg%s": mp.cot, "sec%s": mp.sec, "csc%s": mp.csc,
    "sinh%s": mp.sinh, "cosh%s": mp.cosh, "tanh%s": mp.tanh, "ctgh%s": mp.coth, "sech%s": mp.sech,
    "csch%s": mp.csch,
}
INVERSE = {"%s%%s" % k: v for k, v in psp.INVERSES.items()}

POINTS = ["0.5", "-0.5", "1", "-1", "2", "-2", "pi", "-pi", "pi/2", "-pi/2", "3*pi/2", "2*pi", "10*pi", "1e50",
          "-1e50", "1e300"]
TINIES = ["1e-20", "-1e-20", "1e-60", "-1e-300", "1e-999999999"]


def cases_forward():
    return [(form, f, x, e) for form, f in FORWARD.items() for x in POINTS for e in TINIES]


def cases_forward_beside_imaginary_axis():
    """iy + eps: tanh beside i pi/2, sin beside i k pi, ..."""
    return [(form, f, e, x) for form, f in FORWARD.items() for x in POINTS for e in TINIES]


def cases_inverse():
    pts = ["0.5", "-0.5", "1", "-1", "2", "-2", "1e50", "1e300", "-1e300", "1.0000001", "0.9999999"]
    return [(form, f, x, e) for form, f in INVERSE.items() for x in pts for e in TINIES]


def cases_power():
    c = []
    exps = ["2", "3", "-3", "2.5", "0.5", "-0.5", "-1.5", "(0.5+1i)", "(2-3i)", "1e-5", "1000.5", "(-1000.5)",
            "(1/3)", "100000.5"]
    for x in ("-2", "2", "-0.5", "-1", "-1e50", "1e-50"):
        for e in ("1e-20", "-1e-60", "1e-250", "-1e-300", "1e-999999999"):
            for p in exps:
                spelled = p.strip("()").replace("i", "j")
                c.append(("%%s^%s" % p, (lambda z, s=spelled: mp.power(z, mp.mpmathify(s))), x, e))
    return c


def cases_erf():
    c = []
    fams = {"erf%s": mp.erf, "erfc%s": mp.erfc, "ei%s": mp.ei}
    res = ["0", "0.3", "1.7", "3.1", "5.2", "6.3", "6.8", "7.3", "7.9", "8.4", "8.9", "9.25", "9.6", "10.5", "13",
           "17.5", "22", "27.5", "30"]
    ims = ["1e-300", "1e-100", "1e-20", "0.001", "0.05", "0.7", "1.5", "3", "5.5", "8", "15", "30"]
    for form, f in fams.items():
        for r in res:
            for s in ("", "-"):
                if s and r == "0":
                    continue
                for i in ims:
                    for si in ("", "-"):
                        if form == "ei%s" and (si == "-" or i in ("15", "30")):
                            continue
                        c.append((form, f, s + r, si + i))
    for form in ("erf%s", "erfc%s"):
        for r in ("1e-300", "1e-30", "-1e-5"):
            for i in ("0.5", "3", "6.9", "8.7", "12", "30"):
                c.append((form, fams[form], r, i))
    return c


def cases_elliptic():
    c = []
    for x in ("0.5", "-2", "0.999999", "1.5", "1e10"):
        for e in ("1e-20", "-1e-60", "1e-300", "1e-999999999"):
            c.append(("ellintk%s", mp.ellipk, x, e))
            c.append(("ellinte%s", mp.ellipe, x, e))
    for name in ("jacsn", "jaccn", "jacdn", "jaccd", "jacsc", "jacns", "jacnc", "jacds"):
        for m in ("0.5", "0.9999999", "1", "3"):
            for u in ("0.5", "3", "-7", "40"):
                for e in ("1e-25", "-1e-300", "1e-999999999"):
                    # the double build holds m as a double
                    for re_, im_ in ((u, e), (e, u)):
                        c.append(("%s(%%s,%s)" % (name, m), jac(name, M(m)), re_, im_, jac(name, M(float(m)))))
    return c


def cases_amplitudes():
    """The incomplete integrals at amplitudes beside k pi/2 (the calculator's pi)."""
    c = []
    amps = ["pi/2", "pi/2-1e-30", "pi/2+1e-30", "pi/2-1e-90", "pi", "3*pi/2-1e-40", "3*pi/2+1e-40", "5*pi/2",
            "-pi/2+1e-60", "1e-300", "-1e-30", "20*pi+0.5"]
    for m in ("0.5", "0.999999", "1", "-2", "1.0000001", "3"):
        for a in amps:
            c.append(("iellintf(%%s,%s)" % m, (lambda phi, m=m: mp.ellipf(phi, M(m))), a, "0"))
            c.append(("iellinte(%%s,%s)" % m, (lambda phi, m=m: mp.ellipe(phi, M(m))), a, "0"))
            for n in ("0.5", "-3", "2"):
                c.append(("iellintpi(%s,%%s,%s)" % (n, m), (lambda phi, n=n, m=m: mp.ellippi(M(n), phi, M(m))), a,
                          "0"))
    return c


FAMILIES = {"amplitudes": cases_amplitudes, "forward": cases_forward, "forward-iy": cases_forward_beside_imaginary_axis,
            "inverse": cases_inverse, "power": cases_power, "erf": cases_erf, "elliptic": cases_elliptic}


# ---- arguments: the decimal build's and the double's ----------------------------------------

def decimal_value(s):
    """An argument part as the decimal build holds it (pi and e to 101 digits)."""
    s = s.replace("pi", "PI")
    s = re.sub(r"(\d+\.?\d*(?:e[-+]?\d+)?)", r"M('\1')", s)
    with mp.workdps(1300):
        return eval(s, {"PI": PI100, "M": M})


def double_value(s):
    s = s.replace("pi", "PI")
    return eval(s, {"PI": math.pi})


def spelled(s):
    return s if re.fullmatch(r"-?[0-9.e-]+", s) else "(%s)" % s


def expression(form, re_, im_):
    if im_ == "0":
        return form % ("(%s)" % re_)
    if re_ == "0":
        arg = "(%si)" % spelled(im_) if not im_.startswith("-") else "(-%si)" % spelled(im_[1:])
    else:
        sign = "-" if im_.startswith("-") else "+"
        arg = "(%s%s%s*i)" % (spelled(re_), sign, spelled(im_.lstrip("-")))
    return form % arg


# ---- references -----------------------------------------------------------------------------

def num_text(v):
    return mp.nstr(v, 1200, min_fixed=1, max_fixed=0) if v != 0 else "0"


def magnitude(v):
    return int(mp.floor(mp.log10(abs(v)))) if v != 0 else None


def settled(f, z, dps, spare):
    """f(z) at dps and dps + spare, or None where the two disagree."""
    a, b = (direct(f, z, d) for d in (dps, dps + spare))
    if all(p == q == 0 or abs(p - q) <= abs(q) * M(10) ** -40 for p, q in ((a.real, b.real), (a.imag, b.imag))):
        return b
    return None


def direct(f, z, dps):
    with mp.workdps(dps):
        return mp.mpc(f(+z))


def ref_decimal(f, re_, im_):
    """The value at the decimal build's argument: mpmath with digits for the
    parts' distance (twice it: a result's parts may lie twice as far apart),
    or below 1e-600 the first-order term from the side of the tiny part."""
    x, y = decimal_value(re_), decimal_value(im_)
    mx, my = magnitude(x), magnitude(y)
    tiny_y = my is not None and my < -600 and (mx is None or mx > my)
    tiny_x = mx is not None and mx < -600 and (my is None or my > mx)
    if not (tiny_x or tiny_y):
        gap = max(abs(mx or 0), abs(my or 0)) + (abs(mx - my) if mx is not None and my is not None else 0)
        dps = min(1250, max(150, 2 * gap + 120))
        with mp.workdps(1300):
            z = mp.mpc(x, y)
        # more digits where the result's parts lie further apart than the argument's
        for d in sorted({dps, min(1250, 2 * dps + 100), 1250}):
            v = settled(f, z, d, 150)
            if v is not None:
                return v, None
        return None, "oracle"
    # z0 on the axis, d the tiny part (kept symbolic: mpmath's exponents
    # may not reach it), from its own side of the axis
    d = y if tiny_y else x
    unit = mp.mpc(0, 1) if tiny_y else mp.mpc(1, 0)
    sgn = 1 if d > 0 else -1
    results = []
    for dps, side_e, h_e in ((2000, 1200, 1000), (2300, 1400, 1150)):
        with mp.workdps(dps):
            z0 = mp.mpc(x, 0) if tiny_y else mp.mpc(0, y)
            side = sgn * unit * M(10) ** -side_e
            h = sgn * unit * M(10) ** -h_e
            f0 = direct(f, z0 + side, dps)
            slope = (direct(f, z0 + side + h, dps) - f0) / h
            noise = abs(f0) * M(10) ** -(side_e - 300)
            f0 = mp.mpc(f0.real if abs(f0.real) > noise else 0, f0.imag if abs(f0.imag) > noise else 0)
            # the difference's own error, h f'' / 2, in a part f' lacks
            noise = abs(slope) * M(10) ** -(h_e - 300)
            slope = mp.mpc(slope.real if abs(slope.real) > noise else 0, slope.imag if abs(slope.imag) > noise else 0)
            results.append((f0, slope))
    (f0, slope), (g0, slope2) = results
    for p, q in ((f0.real, g0.real), (f0.imag, g0.imag), (slope.real, slope2.real), (slope.imag, slope2.imag)):
        if not (p == q == 0 or abs(p - q) <= abs(q) * M(10) ** -40):
            return None, "oracle"
    mant, _, ex = (im_ if tiny_y else re_).lstrip("-").partition("e")
    return ("first", f0, slope * unit, (1 if d > 0 else -1) * M(mant), int(ex)), None


def ref_double(f, re_, im_):
    """f at the arguments as doubles; parts below 1e-300 of the value are the oracle's noise."""
    x, y = double_value(re_), double_value(im_)
    if not (math.isfinite(x) and math.isfinite(y)):
        return None, "range"
    z = mp.mpc(M(x), M(y))
    with mp.workdps(400):
        a = mp.mpc(f(z))
    with mp.workdps(600):
        b = mp.mpc(f(z))
    a, b = (mp.mpc(*[p if abs(p) > abs(v) * M(10) ** -390 else 0 for p in (v.real, v.imag)]) for v in (a, b))
    if not all(p == q == 0 or abs(p - q) <= abs(q) * M(10) ** -30 for p, q in ((a.real, b.real), (a.imag, b.imag))):
        return None, "oracle"
    return b, None


def references(k):
    form, f, re_, im_ = CASES[k][:4]
    fd = CASES[k][4] if len(CASES[k]) > 4 else f
    try:
        d = ref_decimal(f, re_, im_)
    except Exception as exc:  # noqa: BLE001 - the oracle's failure is shown, not judged
        d = (None, "oracle: %s" % str(exc)[:50])
    try:
        b = ref_double(fd, re_, im_)
    except Exception as exc:  # noqa: BLE001
        b = (None, "oracle: %s" % str(exc)[:50])
    return d, b


# ---- judging ---------------------------------------------------------------------------------

def judge_decimal(out, refres):
    ref, bad = refres
    if bad:
        return ["ORACLE?"], bad
    if isinstance(ref, tuple) and ref[0] == "first":
        _, f0, slope, dm, dex = ref
        if abs(f0) > psp.RANGE or 0 < abs(f0) < 1 / psp.RANGE:
            return [], "beyond range"
        parts = []
        for a, b in ((f0.real, slope.real), (f0.imag, slope.imag)):
            # a term below the number's range is zero there
            small = b != 0 and dex + magnitude(b * dm) > -2000000000
            parts.append(a if a != 0 else ((b * dm, dex) if small else M(0)))
        shown = " ".join(mp.nstr(p, 20) if not isinstance(p, tuple) else "%se%d" % (mp.nstr(p[0], 20), p[1])
                         for p in parts)
    else:
        if abs(ref) > psp.RANGE or abs(ref) < 1 / psp.RANGE:
            return [], "beyond range"
        parts = [ref.real, ref.imag]
        shown = mp.nstr(ref, 22)
    got = psp.parse(out.replace(" ", "") if out else out)
    if got is None:
        exists = any((p[0] != 0) if isinstance(p, tuple) else p != 0 for p in parts)
        return (["REFUSED"] if exists else []), shown
    flags = []
    for printed, p in zip(got, parts):
        zero = (p[0] == 0) if isinstance(p, tuple) else p == 0
        if printed is not None and zero:
            flags.append("NOISE")
            continue
        ok, why = psp.part_ok(printed, p)
        if not ok:
            flags.append("DROPPED" if why == "dropped" else "WRONG")
    return flags, shown


def judge_double(out, refres):
    ref, bad = refres
    if bad:
        return ([] if bad == "range" else ["ORACLE?"]), bad
    if abs(ref) > M("1e300"):
        return [], "beyond range"
    shown = mp.nstr(ref, 17)
    if out.startswith("error"):
        return (["REFUSED"] if ref != 0 else []), shown
    got = psp.parse(out.replace(" ", "").replace("e+", "e").replace("e0", "e").replace("e-0", "e-"))
    if got is None:
        return ["UNREAD"], shown
    flags = []
    for printed, r in zip(got, (ref.real, ref.imag)):
        if printed is None:
            if abs(r) > M("1e-300"):
                flags.append("DROPPED")
            continue
        p = M(printed)
        if abs(p - r) > M("1e-12") * abs(r) and not (abs(r) < M("1e-300") and abs(p) < M("1e-300")):
            flags.append("WRONG" if r != 0 else "NOISE")
    return flags, shown


def run(program, lines):
    out = subprocess.run([program], input="\n".join(lines) + "\n", capture_output=True, text=True,
                         timeout=7200).stdout.split("\n")
    return out[:len(lines)]


CASES = []


def main():
    global CASES
    argv = [a for a in sys.argv[1:] if not a.startswith("-")]
    verbose = "-v" in sys.argv
    bindir = argv[0] if argv and os.path.isdir(argv[0]) else os.path.join(HERE, "..", "..", "build", "bin")
    fams = [a for a in argv if a in FAMILIES] or list(FAMILIES)
    CASES = [c for fam in fams for c in FAMILIES[fam]()]
    exprs = [expression(c[0], c[2], c[3]) for c in CASES]
    ap = run(os.path.join(bindir, "ZELCalcC"), exprs)
    dbl = run(os.path.join(bindir, "zel_dbl_eval"), exprs)
    with multiprocessing.Pool(int(os.environ.get("PROBE_JOBS", "3"))) as pool:
        refs = pool.map(references, range(len(CASES)), chunksize=8)
    counts = {}
    for expr, a, b, (rd, rb) in zip(exprs, ap, dbl, refs):
        for build, out, flags_shown in (("ap", a, judge_decimal(a, rd)), ("dbl", b, judge_double(b, rb))):
            flags, shown = flags_shown
            for fl in flags or ["ok"]:
                counts[build + " " + fl] = counts.get(build + " " + fl, 0) + 1
            if flags or verbose:
                print("%-3s %-12s %-46s got %s  true %s" % (build, ",".join(flags) or "ok", expr, out[:80], shown),
                      flush=True)
    print("# %d probes: %s" % (len(CASES), ", ".join("%s %d" % kv for kv in sorted(counts.items()))))


if __name__ == "__main__":
    main()
