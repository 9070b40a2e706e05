#!/usr/bin/env python3
"""Probes the hypergeometric functions of the console calculator (and of the
double build's evaluator) at complex arguments one of whose parts lies far
below the other, at large and negative parameters, near z = 1 for 2F1 and
at large |z|: each printed part is judged against its own size.

Usage: /usr/bin/python3 probe_hyper_parts.py [EXE] [group ...] [-v] [-dbl]
  EXE     build/bin/ZELCalcC by default; -dbl: build/bin/zel_dbl_eval
          (judged to 12 digits of each part, every argument taken as the
          double it rounds to and written out exactly, so that both the
          evaluator and the oracle see the same point; the expressions go
          to the evaluator's standard input in one run)
  groups  small (one part far below the other), large (large parameters
          and |z|), tricomi (U at a large a off the axis), gauss (2F1),
          rotated (z where a part of 1F1, U or 0F1 vanishes, a power's or
          an exponential's rotation cancelling it out of large parts)

References: mpmath at 700 digits and again at 900 (both must agree to 40
digits, else ORACLE?); where a part of the argument lies below 1e-600, the
first-order term f(x) + d f'(x) with the closed derivative of each family
(1F1' = a/b 1F1(a+1, b+1), U' = -a U(a+1, b+1), 0F1' = 0F1(b+1) / b,
2F1' = ab/c 2F1(a+1, b+1, c+1)); its relative error is d^2.
Flags as in probe_small_parts.py. Nothing here writes reference rows
(gen_hyper_parts.py does, for the cases found wrong).
"""
import concurrent.futures as cf
import decimal
import os
import re
import subprocess
import sys

import mpmath as mp

from probe_small_parts import parse, evaluate, split_exp

M = mp.mpf
HERE = os.path.dirname(os.path.abspath(__file__))
DIRECT_BELOW = 600       # a tiny part below 1e-600: the first-order term
LOW, HIGH = 700, 900


# ---- the families: value and closed derivative -------------------------------------------

def f1f1(a, b):
    return (lambda z: mp.hyp1f1(a, b, z)), (lambda z: a / b * mp.hyp1f1(a + 1, b + 1, z))


def fu(a, b):
    return (lambda z: mp.hyperu(a, b, z)), (lambda z: -a * mp.hyperu(a + 1, b + 1, z))


def f0f1(b):
    return (lambda z: mp.hyp0f1(b, z)), (lambda z: mp.hyp0f1(b + 1, z) / b)


def f2f1(a, b, c):
    return (lambda z: mp.hyp2f1(a, b, c, z)), (lambda z: a * b / c * mp.hyp2f1(a + 1, b + 1, c + 1, z))


FAMILIES = {"hg1f1": f1f1, "hgu": fu, "hg0f1": f0f1, "hg2f1": f2f1}


# ---- the oracle -----------------------------------------------------------------------------

def exponent_of(s):
    m = re.search(r"e-(\d+)", s)
    return int(m.group(1)) if m else 0


def reference(name, params, re_, im_):
    """(parts, None) with parts a pair of mpf or ("sym", mantissa, exp10); (None, why)."""
    tiny_im, tiny_re = exponent_of(im_) > DIRECT_BELOW, exponent_of(re_) > DIRECT_BELOW
    if not (tiny_im or tiny_re):
        vals = []
        for dps in (LOW, HIGH):
            with mp.workdps(dps):
                ps = [mp.mpmathify(p.replace("i", "j")) for p in params]
                f, _ = FAMILIES[name](*ps)
                vals.append(mp.mpc(f(mp.mpc(M(re_), M(im_)))))
        a, b = vals
        with mp.workdps(HIGH):
            for p, q in ((a.real, b.real), (a.imag, b.imag)):
                if not (p == q == 0 or abs(p - q) <= abs(q) * M(10) ** -40):
                    return None, "oracle"
        return (b.real, b.imag), None
    with mp.workdps(LOW):
        ps = [mp.mpmathify(p.replace("i", "j")) for p in params]
        f, df = FAMILIES[name](*ps)
        z0 = mp.mpc(M(re_), 0) if tiny_im else mp.mpc(0, M(im_))
        v, s = mp.mpc(f(z0)), mp.mpc(df(z0))
    d = im_ if tiny_im else re_
    mant, _, ex = d.lstrip("-").partition("e")
    dm = (-1 if d.startswith("-") else 1) * M(mant)
    step = s * (mp.mpc(0, dm) if tiny_im else dm)   # times 10^ex
    parts = []
    for big, small in ((v.real, step.real), (v.imag, step.imag)):
        parts.append(big if big != 0 else ("sym", small, int(ex)))
    return tuple(parts), None


def part_ok(printed, ref, digits):
    """printed (text or None) against ref; `digits` 0: every printed digit, else that many."""
    if isinstance(ref, tuple):
        _, rm, rex = ref
        if printed is None:
            return rm == 0, "dropped"
        if rm == 0:
            return False, "noise"
        sign, mant, ulpexp = split_exp(printed)
        with mp.workdps(60):
            got = sign * mant * M(10) ** (ulpexp - rex)
            return abs(got - rm) <= abs(rm) * M(10) ** -(digits or 19), "digits"
    if printed is None:
        return ref == 0, "dropped"
    if ref == 0:
        return False, "noise"
    sign, mant, ulpexp = split_exp(printed)
    with mp.workdps(HIGH):
        if digits:
            return abs(sign * mant * M(10) ** ulpexp - ref) <= abs(ref) * M(10) ** -digits, "digits"
        return abs(sign * mant - ref * M(10) ** (-ulpexp)) <= 1, "digits"


# ---- the cases ------------------------------------------------------------------------------

def cx(re_, im_):
    if im_ == "0":
        return re_
    sign = "-" if im_.startswith("-") else "+"
    if re_ == "0":
        return "%s%si" % ("-" if sign == "-" else "", im_.lstrip("-"))
    return "%s%s%si" % (re_, sign, im_.lstrip("-"))


def cases_small():
    c = []
    eps = ("1e-20", "1e-60", "-1e-300", "1e-1000")
    for a, b in (("1.5", "2.5"), ("0.5", "1.5"), ("-2.5", "0.5"), ("30", "5.5"), ("2", "-0.5"), ("0.3", "3")):
        for name in ("hg1f1", "hgu"):
            for x in ("50", "100", "-60", "-100", "300"):
                for e in eps:
                    c.append((name, (a, b), x, e))
            for y in ("50", "-80", "100"):
                for e in ("1e-20", "1e-300"):
                    c.append((name, (a, b), e, y))
    for b in ("1.5", "-2.5", "50.5"):
        for x in ("-1000", "1000", "-30000", "100000"):
            for e in ("1e-20", "-1e-300", "1e-1000"):
                c.append(("hg0f1", (b,), x, e))
        for y in ("300", "-5000"):
            c.append(("hg0f1", (b,), "1e-30", y))
    return c


def cases_large():
    c = []
    for a, b in (("200", "3.5"), ("-150.5", "2.5"), ("50.5", "120"), ("1000", "0.5"), ("-30", "-60.5"), ("2.5", "300")):
        for x, e in (("100", "1e-20"), ("100", "1e-300"), ("-200", "1e-25"), ("500", "1e-40"), ("5", "1e-30"),
                     ("1e-25", "150"), ("20", "20"), ("-300", "300")):
            c.append(("hg1f1", (a, b), x, e))
            c.append(("hgu", (a, b), x, e))
    return c


def cases_tricomi():
    c = []
    for a in ("20", "30", "60.5", "100", "200", "45.25"):
        for b in ("0.5", "1.5", "-0.5", "2", "3.25"):
            for z in (("2", "1"), ("8", "0.7"), ("1", "1"), ("0", "5"), ("-3", "4"), ("15", "-10"), ("0.5", "-1.5"),
                      ("-10", "1"), ("1", "0.001"), ("20", "3")):
                c.append(("hgu", (a, b), z[0], z[1]))
    return c


def cases_gauss():
    c = []
    for a, b, cc in (("0.5", "1.5", "2.5"), ("1", "1", "2"), ("20.5", "-3.5", "5.25"), ("-2.5", "3", "0.5"),
                     ("1.5", "2.5", "3"), ("30.5", "40.25", "2.5"), ("-40.5", "20", "-10.5")):
        for x in ("0.5", "0.999", "0.999999999", "1.0000000001", "1.5", "-3", "-1e10", "2"):
            for e in ("1e-20", "-1e-60", "1e-300", "1e-1000"):
                c.append(("hg2f1", (a, b, cc), x, e))
        for y in ("1", "-0.5", "30"):
            c.append(("hg2f1", (a, b, cc), "1e-30", y))
    return c


# Points beside the curve where a part vanishes: |z| = r, the angle a root
# of that part (mpmath at 50 digits) from a guess; the double nearest it
# leaves that part some 16 orders below the other.
ROTATED = [
    ("hgu", ("2.5", "0.5"), 60, 0.66, "re"), ("hgu", ("1.5", "2.5"), 100, 1.05, "re"),
    ("hgu", ("-2.5", "0.5"), 90, 0.62, "re"), ("hgu", ("2.5", "0.5"), 120, 0.64, "re"),
    ("hgu", ("0.75", "0.25"), 150, 2.1, "re"), ("hgu", ("3.25", "1.5"), 100, 0.5, "re"),
    ("hgu", ("2.5", "0.5"), 30, 0.68, "re"), ("hgu", ("1.25", "0.5"), 8, 1.45, "re"),
    ("hgu", ("4.5", "-0.5"), 90, 0.37, "re"), ("hgu", ("2.5", "0.5"), 15, 0.7, "im"),
    ("hgu", ("0.5", "1.5"), 40, 2.5, "im"), ("hgu", ("20.5", "3.5"), 50, 0.8, "re"),
    ("hg1f1", ("1.5", "2.5"), 100, 2.09, "re"), ("hg1f1", ("-2.5", "0.5"), 90, 2.5, "re"),
    ("hg1f1", ("3.5", "1.25"), 80, 2.27, "im"), ("hg1f1", ("0.5", "1.5"), 60, 2.0, "re"),
    ("hg1f1", ("1.5", "2.5"), 40, 1.7, "re"), ("hg1f1", ("2.5", "0.5"), 50, 0.5, "im"),
    ("hg1f1", ("1.5", "2.5"), 25, 2.3, "im"),
    ("hg0f1", ("1.5",), 400, 2.0, "re"), ("hg0f1", ("2.5",), 2500, 2.8, "im"),
    ("hg0f1", ("0.5",), 100, 1.0, "re"),
    ("hg2f1", ("0.5", "1.5", "2.5"), 50, 2.0, "re"), ("hg2f1", ("1.25", "2.5", "0.5"), 20, 1.0, "im"),
    ("hg2f1", ("1.5", "2.5", "3.25"), 3, 0.8, "re"), ("hg2f1", ("0.3", "0.7", "1.5"), 0.9, 1.2, "re"),
    ("hg2f1", ("-2.5", "3", "0.5"), 10, 1.5, "im"), ("hg2f1", ("2.25", "1.5", "4.5"), 1.5, 0.5, "im"),
    ("hg1f1", ("0.5", "1.5"), 5, 1.8, "re"), ("hg1f1", ("2.5", "3.5"), 12, 2.2, "im"),
    ("hgu", ("0.5", "1.5"), 3, 2.5, "re"), ("hgu", ("1.5", "0.25"), 1.5, 1.0, "im"),
    ("hg0f1", ("2.5",), 20, 2.0, "re"), ("hg0f1", ("-1.5",), 60, 1.2, "im"),
]


def cases_rotated():
    c = []
    for name, params, r, guess, part in ROTATED:
        with mp.workdps(50):
            ps = [M(p) for p in params]
            f, _ = FAMILIES[name](*ps)
            pick = (lambda v: v.real) if part == "re" else (lambda v: v.imag)
            try:
                t = mp.findroot(lambda t: pick(f(r * mp.expj(t))), guess)
            except (ValueError, ZeroDivisionError):
                continue
            z = r * mp.expj(t)
        c.append((name, params, mp.nstr(z.real, 30), mp.nstr(z.imag, 30)))
    return c


GROUPS = {"small": cases_small, "large": cases_large, "tricomi": cases_tricomi, "gauss": cases_gauss,
          "rotated": cases_rotated}


# ---- running --------------------------------------------------------------------------------

EXE, DIGITS = "", 0
SMALLEST_NORMAL, SMALLEST_SUBNORMAL = M(2) ** -1022, M(2) ** -1074


def ref_size(p, signed=False):
    """A reference part's value (its modulus unless `signed`)."""
    v = p[1] * M(10) ** p[2] if isinstance(p, tuple) else p
    return v if signed else abs(v)


def below_normal_double(p):
    return ref_size(p) < SMALLEST_NORMAL


def as_double(text):
    """The double `text` rounds to, written out exactly ("0" for zero)."""
    x = float(text)
    if x == 0:
        return "0"
    d = decimal.Decimal(x)
    return format(d, "f") if -30 < d.adjusted() < 30 else format(d, "e").replace("E", "e").replace("e+", "e")


def on_doubles(case):
    """The case at the doubles its arguments round to (a complex parameter,
    written with i, is kept as written: its parts are short decimals)."""
    name, params, re_, im_ = case
    return name, tuple(p if "i" in p else as_double(p) for p in params), as_double(re_), as_double(im_)


def expression(case):
    name, params, re_, im_ = case
    return "%s(%s,%s)" % (name, ",".join(params), cx(re_, im_))


def evaluate_all(exprs):
    """The double build's evaluator over all expressions in one run: {expr: (kind, out)}."""
    run = subprocess.run([EXE], input="\n".join(exprs) + "\n", capture_output=True, text=True, timeout=3600)
    lines = run.stdout.splitlines()
    if run.returncode != 0 or len(lines) != len(exprs):
        return {e: ("CRASH", run.stderr[:100]) for e in exprs}
    return {e: ("RAN", out.replace("error: ", "error:")) for e, out in zip(exprs, lines)}


def judge(case, given=None):
    name, params, re_, im_ = case
    expr = expression(case)
    kind, out = given if given else evaluate(expr, EXE)
    if kind in ("TIMEOUT", "CRASH"):
        return expr, [kind], out, "-"
    flags = ["STDERR"] if kind == "STDERR" else []
    out = out.split(" | ")[0]
    try:
        parts, bad = reference(name, params, re_, im_)
    except Exception as exc:  # noqa: BLE001 - the oracle's own failure is shown, not judged
        return expr, flags + ["ORACLE?"], out, str(exc)[:60]
    if bad:
        return expr, flags + ["ORACLE?"], out, "-"
    shown = " ".join(mp.nstr(p, 22) if not isinstance(p, tuple) else "%se%d" % (mp.nstr(p[1], 20), p[2])
                     for p in parts)
    if any(not isinstance(p, tuple) and abs(p) > M(10) ** 900000000 for p in parts):
        return expr, flags, out, "beyond range"
    got = parse(out)
    if got is None:
        exists = any((p[1] != 0) if isinstance(p, tuple) else p != 0 for p in parts)
        return expr, flags + (["REFUSED"] if exists else []), out, shown
    for printed, p in zip(got, parts):
        if DIGITS and below_normal_double(p):
            # a part the double holds with fewer bits, or not at all
            if printed is not None or ref_size(p) >= SMALLEST_SUBNORMAL / 2:
                got_value = M(printed) if printed is not None else M(0)
                if abs(got_value - ref_size(p, signed=True)) > 2 * SMALLEST_SUBNORMAL:
                    flags.append("WRONG")
            continue
        ok, why = part_ok(printed, p, DIGITS)
        if not ok:
            flags.append("DROPPED" if why == "dropped" else "WRONG")
    return expr, flags, out, shown


def main():
    global EXE, DIGITS
    argv = [a for a in sys.argv[1:] if not a.startswith("-")]
    verbose = "-v" in sys.argv
    default = "zel_dbl_eval" if "-dbl" in sys.argv else "ZELCalcC"
    DIGITS = 12 if "-dbl" in sys.argv else 0
    EXE = argv[0] if argv and os.path.exists(argv[0]) else os.path.join(HERE, "..", "..", "build", "bin", default)
    groups = [a for a in argv if a in GROUPS] or list(GROUPS)
    cases = [c for g in groups for c in GROUPS[g]()]
    outputs = {}
    if "-dbl" in sys.argv:
        cases = list(dict.fromkeys(on_doubles(c) for c in cases))
        outputs = evaluate_all([expression(c) for c in cases])
    counts = {}
    with cf.ProcessPoolExecutor(max_workers=2) as pool:
        for fut in cf.as_completed([pool.submit(judge, c, outputs.get(expression(c))) for c in cases]):
            expr, flags, out, shown = fut.result()
            for fl in flags or ["ok"]:
                counts[fl] = counts.get(fl, 0) + 1
            if flags or verbose:
                print("%-14s %-44s got %s  true %s" % (",".join(flags) or "ok", expr, out[:90], shown), flush=True)
    print("# %d probes: %s" % (len(cases), ", ".join("%s %d" % kv for kv in sorted(counts.items()))))


if __name__ == "__main__":
    main()
