#!/usr/bin/env python3
"""Probes the console calculator's complex results one of whose parts lies
far below the other: each printed part is judged against its own size.

Usage: /usr/bin/python3 probe_small_parts.py [ZELCalcC] [family ...] [-v]

References: mpmath at 120 digits more than the argument's small part lies
below the other (at most 1100), confirmed at 150 more; where a part of the
argument lies below 1e-600 the first-order term f(z0) + d f'(z0) (z0 the
point on the axis, reached from the side of d; f' by a one-sided difference).

Flags: WRONG (a printed digit of a part beyond one unit), DROPPED (a part
not printed whose value is not zero), REFUSED (an error where the value
exists in the number's range), CRASH, TIMEOUT, ORACLE? (the references
disagree; not judged). Nothing here writes reference rows.
"""
import concurrent.futures as cf
import os
import re
import signal
import subprocess
import sys

import mpmath as mp

from gen_func_small_parts import INVERSES   # mpmath's forms of the twelve inverses

sys.set_int_max_str_digits(0)
mp.mp.dps = 60   # (the import above sets its own)
M = mp.mpf
HERE = os.path.dirname(os.path.abspath(__file__))
TIME_LIMIT = 60.0
DIRECT_BELOW = M(10) ** -600       # a tiny part below this: the first-order term
RANGE = M(10) ** 900000000


def text(x):
    return x if isinstance(x, str) else mp.nstr(x, 60)


def carg(re_, im_):
    """The calculator's spelling of re + im i (strings kept as written)."""
    if im_ in ("0", 0):
        return "(%s)" % re_
    sign = "-" if str(im_).startswith("-") else "+"
    if re_ in ("0", 0):
        return "(%s%si)" % ("-" if sign == "-" else "", str(im_).lstrip("-"))
    return "(%s%s%si)" % (re_, sign, str(im_).lstrip("-"))


def num(s):
    exp10 = max([abs(int(e)) for e in re.findall(r"e([-+]?\d+)", s)] + [0])
    if exp10 > 100000:
        return None
    return M(s)


# ---- the oracle ------------------------------------------------------------------------

def direct(f, args, dps):
    with mp.workdps(dps):
        return mp.mpc(f(*[mp.mpmathify(a) if not isinstance(a, mp.mpc) else a for a in args]))


def reference(f, re_, im_, pos):
    """f with its complex argument (re_ + i im_) at position pos of args."""
    def call(z, dps):
        with mp.workdps(dps):
            return mp.mpc(f(z))
    big_re, big_im = abs(int(re.findall(r"e-(\d+)", re_)[0])) if "e-" in re_ else 0, \
        abs(int(re.findall(r"e-(\d+)", im_)[0])) if "e-" in im_ else 0
    tiny_im = big_im > 600 and im_ != "0"
    tiny_re = big_re > 600 and re_ != "0"
    at_branch_point = (tiny_im and re_.lstrip("-") == "1") or (tiny_re and im_.lstrip("-") == "1")
    if not (tiny_im or tiny_re) or at_branch_point:
        # digits enough for a part as far below the other as the argument's
        # (and more where the result's parts lie further apart)
        with mp.workdps(1200):
            z = mp.mpc(M(re_), M(im_))
        for low in sorted({min(1000, max(150, max(big_re, big_im) + 120)), 500, 1000}):
            if low < max(big_re, big_im) + 120 and low < 1000:
                continue
            a, b = call(z, low), call(z, low + 150)
            if all(p == q == 0 or abs(p - q) <= abs(q) * M(10) ** -40 for p, q in ((a.real, b.real), (a.imag, b.imag))):
                break
        else:
            return None, "oracle"
        # at a branch point the part sqrt(eps) makes is lost to mpmath
        if at_branch_point and (b.real == 0 or b.imag == 0):
            return None, "oracle"
        return b, None
    # first order: z0 on the axis, d the tiny part, from the side of d
    with mp.workdps(400):
        if tiny_im:
            z0, sgn = mp.mpc(M(re_), 0), (1 if not im_.startswith("-") else -1)
            scale = min(1, abs(M(re_))) if re_ != "0" else 1
            side = mp.mpc(0, sgn * scale * M(10) ** -150)
            d_exp, d_unit = im_, mp.mpc(0, 1)
        else:
            z0, sgn = mp.mpc(0, M(im_)), (1 if not re_.startswith("-") else -1)
            scale = min(1, abs(M(im_))) if im_ != "0" else 1
            side = mp.mpc(sgn * scale * M(10) ** -150, 0)
            d_exp, d_unit = re_, mp.mpc(1, 0)
        f0 = call(z0 + side, 400)
        # parts the side's 1e-150 alone made are zero at z0
        noise = abs(f0) * M(10) ** -120
        f0 = mp.mpc(f0.real if abs(f0.real) > noise else 0, f0.imag if abs(f0.imag) > noise else 0)
        # one-sided (from the side of d, never across a cut), error h^2
        h = sgn * scale * M(10) ** -60
        f1, f2 = call(z0 + side + h * d_unit, 400), call(z0 + side + 2 * h * d_unit, 400)
        slope = (-3 * call(z0 + side, 400) + 4 * f1 - f2) / (2 * h)
    # d may be far below the range of mpmath's exponents: keep it symbolic
    mant, _, ex = d_exp.lstrip("-").partition("e")
    sign = -1 if d_exp.startswith("-") else 1
    return ("first", f0, slope, sign * M(mant), int(ex)), None


# ---- the cases ---------------------------------------------------------------------------

def cases_erf():
    c = []
    # (Dawson's integral takes real arguments only.)
    fams = {"erf": mp.erf, "erfc": mp.erfc, "ei": mp.ei}
    res = ["0", "0.5", "2", "4.5", "6", "6.5", "7", "7.5", "8", "8.5", "9", "9.3", "9.7", "12", "20", "26", "30"]
    ims = ["1e-300", "1e-40", "1e-5", "0.3", "1", "2", "4", "10"]
    for name, f in fams.items():
        for r in res:
            for s in ("", "-"):
                if s and r == "0":
                    continue
                for i in ims:
                    if name == "ei" and s == "-" and i in ("1e-300",):
                        pass
                    c.append((name, f, s + r, i))
    for name in ("erf", "erfc"):
        for r in ("1e-300", "1e-30", "1e-5"):
            for i in ("0.5", "3", "10", "30"):
                c.append((name, fams[name], r, i))
    for name in ("erf", "erfc"):
        c.append((name, fams[name], "0.5", "1e-1000000"))
        c.append((name, fams[name], "-7", "1e-999999999"))
    return c




def cases_inverse():
    c = []
    xs = ["0.5", "-0.5", "0.999", "1", "-1", "1.001", "-1.001", "2", "-2", "1e50", "-1e50", "1e-50"]
    eps = ["1e-20", "-1e-20", "1e-60", "1e-300", "-1e-300", "1e-700", "1e-999999999", "-1e-999999999"]
    for name, f in INVERSES.items():
        for x in xs:
            for e in eps:
                c.append((name, f, x, e))
                if x in ("1e-50",):
                    continue
                c.append((name, f, e, x))   # iy + eps
    return c


def cases_power():
    c = []
    for x in ("-2", "2", "-0.5", "-1e50"):
        for e in ("1e-20", "1e-250", "-1e-300", "1e-800"):
            for p in ("2", "3", "2.5", "0.5", "-1.5", "(0.5+1i)", "(2-3i)", "1e-5", "1000.5", "-1000.5"):
                c.append(("^", p, x, e))
    return c


def cases_hyper():
    c = []
    for (a, b) in (("1.5", "2.5"), ("0.5", "1.5"), ("-2.5", "0.5"), ("30", "5.5"), ("2", "-0.5")):
        for x in ("-2", "2", "0.5", "-30", "40"):
            for e in ("1e-40", "1e-300", "1e-1000"):
                c.append(("hgu(%s,%s,%%s)" % (a, b), (lambda z, a=a, b=b: mp.hyperu(M(a), M(b), z)), x, e))
                c.append(("hg1f1(%s,%s,%%s)" % (a, b), (lambda z, a=a, b=b: mp.hyp1f1(M(a), M(b), z)), x, e))
    for b in ("1.5", "-2.5", "50.5"):
        for x in ("-3", "3", "-500", "0.25"):
            for e in ("1e-40", "1e-300", "1e-1000"):
                c.append(("hg0f1(%s,%%s)" % b, (lambda z, b=b: mp.hyp0f1(M(b), z)), x, e))
    for (a, b, cc) in (("0.5", "1.5", "2.5"), ("1", "1", "2"), ("20.5", "-3.5", "5.25"), ("-2.5", "3", "0.5")):
        for x in ("0.5", "-0.5", "-3", "0.999", "1.5", "3", "-1e10"):
            for e in ("1e-40", "1e-300", "1e-1000"):
                c.append(("hg2f1(%s,%s,%s,%%s)" % (a, b, cc), (lambda z, a=a, b=b, cc=cc: mp.hyp2f1(M(a), M(b), M(cc), z)), x, e))
    for x in ("-2", "2"):
        for e in ("1e-40", "1e-300"):
            c.append(("hg1f2(1.5,2.5,0.5,%s)", (lambda z: mp.hyp1f2(1.5, 2.5, 0.5, z)), x, e))
    return c


def cases_elliptic():
    c = []
    amps = ["1", "3", "-2", "pi/2", "pi", "3*pi/2", "2*pi", "pi/2+1e-20", "pi/2-1e-20", "10*pi/2"]
    for m in ("0.5", "1", "-1", "2"):
        for a in amps:
            c.append(("iellintf(%%s,%s)" % m, (lambda phi, m=m: mp.ellipf(phi, M(m))), a, None))
            c.append(("iellinte(%%s,%s)" % m, (lambda phi, m=m: mp.ellipe(phi, M(m))), a, None))
            for n in ("0.5", "1", "-2", "3"):
                c.append(("iellintpi(%s,%%s,%s)" % (n, m), (lambda phi, n=n, m=m: mp.ellippi(M(n), phi, M(m))), a, None))
    for name in ("jacsn", "jaccn", "jacdn", "jacsc", "jacns", "jaccd"):
        for u in ("0.5", "2", "-3", "20"):
            for e in ("1e-30", "1e-300", "1e-1000"):
                for m in ("0.5", "0.99", "2"):
                    c.append(("%s(%%s,%s)" % (name, m), (lambda z, n=name, m=m: jac(n, z, M(m))), u, e))
                    c.append(("%s(%%s,%s)" % (name, m), (lambda z, n=name, m=m: jac(n, z, M(m))), e, u))
    return c


def jac(name, u, m):
    p, q = name[3], name[4]
    e = lambda k: M(1) if k == "n" else mp.ellipfun(k + "n", u, m)
    return e(p) / e(q)


FAMILIES = {"erf": cases_erf, "inverse": cases_inverse, "power": cases_power, "hyper": cases_hyper,
            "elliptic": cases_elliptic}


def build(fam):
    out = []
    for case in FAMILIES[fam]():
        if fam == "erf" or fam == "inverse":
            name, f, r, i = case
            out.append(("%s%s" % (name, carg(r, i)), f, r, i))
        elif fam == "power":
            _, p, x, e = case
            spelled = p.strip("()").replace("i", "j")     # parsed at the oracle's digits
            out.append(("%s^%s" % (carg(x, e), p if not p.startswith("-") else "(" + p + ")"),
                        (lambda z, s=spelled: mp.power(z, mp.mpmathify(s))), x, e))
        elif fam == "elliptic" and case[3] is None:
            form, f, a, _ = case
            # the amplitude as the calculator's pi writes it: pi to 100 digits
            with mp.workdps(1200):
                pi100 = M(mp.nstr(mp.pi, 101))
                av = eval(a.replace("pi", "PI"), {"PI": pi100, "M": M}) if "e" not in a else \
                    eval(re.sub(r"(\d+e-\d+)", r"M('\1')", a).replace("pi", "PI"), {"PI": pi100, "M": M})
            out.append((form % a, (lambda z, f=f, av=av: f(av)), "0", "0"))
        else:
            form, f, r, i = case
            out.append((form % carg(r, i), f, r, i))
    return out


# ---- running and judging ---------------------------------------------------------------

ORACLE_LIMIT = 60   # seconds for one reference


class OracleTimeout(Exception):
    pass


def _too_long(*_):
    raise OracleTimeout("more than %d s" % ORACLE_LIMIT)


NUM = r"[-+]?(?:\d+\.?\d*|\.\d+)(?:e[-+]?\d+)?"


def parse(out):
    m = re.fullmatch(r"(%s)(?: ?([-+]) ?(%s)?i)?" % (NUM, NUM), out)
    if m:
        if m.group(2) is None:
            return (m.group(1), None)
        return (m.group(1), ("-" if m.group(2) == "-" else "") + (m.group(3) or "1"))
    m = re.fullmatch(r"([-+]?)((?:\d+\.?\d*|\.\d+)(?:e[-+]?\d+)?)?i", out)
    if m:
        return (None, m.group(1) + (m.group(2) or "1"))
    return None


def split_exp(s):
    mant, _, ex = s.lstrip("+-").partition("e")
    e = int(ex) if ex else 0
    digits = mant.replace(".", "")
    frac = len(mant.split(".")[1]) if "." in mant else 0
    sign = -1 if s.startswith("-") else 1
    return sign, int(digits), e - frac      # value = sign * digits * 10^(e - frac)


def part_ok(printed, ref):
    """printed (text or None) against ref (mpf, or (mant, exp10) for a symbolic tiny part)."""
    if isinstance(ref, tuple):
        rm, rex = ref
        if printed is None:
            return rm == 0, "dropped"
        sign, digits, ulpexp = split_exp(printed)
        if rm == 0:
            return False, "noise"
        # compare in units of the printed ulp
        with mp.workdps(60):
            val = rm * M(10) ** (rex - ulpexp)
            return abs(sign * digits - val) <= 1, "digits"
    if printed is None:
        return ref == 0 or abs(ref) < 1 / RANGE, "dropped"
    sign, digits, ulpexp = split_exp(printed)
    if ref == 0:
        return False, "noise"
    with mp.workdps(1200):
        return abs(sign * digits - ref * M(10) ** (-ulpexp)) <= 1, "digits"


def evaluate(expr, exe):
    try:
        p = subprocess.run([exe, expr], capture_output=True, text=True, timeout=TIME_LIMIT)
    except subprocess.TimeoutExpired:
        return "TIMEOUT", ""
    out = p.stdout.strip()
    if p.returncode != 0:
        return "CRASH", out + p.stderr
    if p.stderr.strip():
        return "STDERR", out + " | " + p.stderr.strip()[:100]
    return "RAN", out


def judge(case, exe):
    expr, f, r, i = case
    kind, out = evaluate(expr, exe)
    if kind in ("TIMEOUT", "CRASH"):
        return [kind], out, "-"
    flags = ["STDERR"] if kind == "STDERR" else []
    out = out.split(" | ")[0]
    signal.signal(signal.SIGALRM, _too_long)
    signal.alarm(ORACLE_LIMIT)
    try:
        ref, bad = reference(f, r, i, 0)
    except Exception as exc:  # noqa: BLE001 - the oracle's own failure is shown, not judged
        return flags + ["ORACLE?"], out, str(exc)[:60]
    finally:
        signal.alarm(0)
    if bad:
        return flags + ["ORACLE?"], out, "-"
    if isinstance(ref, tuple) and ref[0] == "first":
        _, f0, slope, dm, dex = ref
        # parts: f0 part + d * slope part (d = dm 10^dex)
        parts = []
        for a, b in ((f0.real, slope.real), (f0.imag, slope.imag)):
            if a != 0:
                parts.append(a)
            else:
                with mp.workdps(60):
                    parts.append((b * dm, dex))
        shown = "%s %s" % tuple(mp.nstr(p, 20) if not isinstance(p, tuple) else "%se%d" % (mp.nstr(p[0], 20), p[1])
                                for p in parts)
    else:
        if abs(ref) > RANGE:
            return flags, out, "beyond range"
        parts = [ref.real, ref.imag]
        shown = mp.nstr(ref, 22)
    got = parse(out)
    if got is None:
        exists = any((p[0] != 0) if isinstance(p, tuple) else p != 0 for p in parts)
        return flags + (["REFUSED"] if exists else []), out, shown
    for printed, p in zip(got, parts):
        ok, why = part_ok(printed, p)
        if not ok:
            flags.append("DROPPED" if why == "dropped" else "WRONG")
    return flags, out, shown


EXE = ""
CASES = []


def judge_index(k):
    try:
        return judge(CASES[k], EXE)
    except Exception as exc:  # noqa: BLE001
        return ["ORACLE?"], "[probe: %s]" % exc, "-"


def main():
    global EXE, CASES
    argv = [a for a in sys.argv[1:] if not a.startswith("-")]
    verbose = "-v" in sys.argv
    EXE = argv[0] if argv and os.path.exists(argv[0]) else os.path.join(HERE, "..", "..", "build", "bin", "ZELCalcC")
    fams = [a for a in argv if a in FAMILIES] or list(FAMILIES)
    CASES = [c for fam in fams for c in build(fam)]
    counts = {}
    with cf.ProcessPoolExecutor(max_workers=3) as pool:
        futs = {pool.submit(judge_index, k): k for k in range(len(CASES))}
        for fut in cf.as_completed(futs):
            flags, out, shown = fut.result()
            expr = CASES[futs[fut]][0]
            for fl in flags or ["ok"]:
                counts[fl] = counts.get(fl, 0) + 1
            if flags or verbose:
                print("%-14s %-44s got %s  true %s" % (",".join(flags) or "ok", expr, out[:90], shown), flush=True)
    print("# %d probes: %s" % (len(CASES), ", ".join("%s %d" % kv for kv in sorted(counts.items()))))


if __name__ == "__main__":
    main()
