#!/usr/bin/env python3
"""Probes the Bessel functions of a complex order (besj, besy, besi, besk,
besjs, besys) in both builds: orders with integer, half-integer and generic
real parts from -30 to 60 and imaginary parts from 1e-300 to 10, at real and
complex arguments from 1e-3 to 100 and beside a real zero. Lists every
printed part that is wrong, a non-zero part that is dropped, and every
refusal.

Judged: the decimal build (ZELCalcC) each printed part within one unit of
its last digit, at the arguments as typed; the double build (zel_dbl_eval)
each part to 1e-14 of itself (or to the last digit it prints, where it
prints fewer), at the arguments rounded to doubles (a part
below 1e-300 of the other or of the double's range is not judged).

References: mpmath at 750 digits, confirmed at 900 (a part that moves in
its first 40 digits between the two is an unsettled oracle and reported as
such; mpmath's reflection formulas lose twice the digits of a tiny
imaginary part of an integer order, which the second precision catches).

Usage: /usr/bin/python3 probe_bessel_order.py build/bin [filter]
(filter: substrings of the expressions, separated by |; PROBE_DPS=300 for a
quicker look). gen_bessel_order.py writes rows from the failing cases kept.
"""
import os
import re
import subprocess
import sys
from concurrent.futures import ProcessPoolExecutor

import mpmath as mp
from mpmath import mpf, mpc

DPS = int(os.environ.get("PROBE_DPS", "750"))
CHECK_DIGITS = 150
DOUBLE_TOLERANCE = mpf("1e-14")

FUNCTIONS = ("besj", "besy", "besi", "besk", "besjs", "besys")
ORDER_REAL = ("0", "2", "-3", "30", "2.5", "-1.5", "0.3", "-7.7", "45.2", "60")
ORDER_IMAG = ("1e-300", "1e-30", "1e-9", "1e-3", "0.5", "10")
# A zero of J_2 (typed to 17 digits), beside which J_2 is small.
ARGUMENTS = ("1e-3", "0.5", "3", "30", "100", "5.1356223018406826", "2+1i", "0.5-3i", "-4+0.5i", "30+10i")


def orders():
    if os.environ.get("PROBE_ALL"):
        return [(r, i) for r in ORDER_REAL for i in ORDER_IMAG]
    seen, out = set(), []
    for k, r in enumerate(ORDER_REAL):
        for j in (k, k + 3):
            pair = (r, ORDER_IMAG[j % len(ORDER_IMAG)])
            if pair not in seen:
                seen.add(pair)
                out.append(pair)
    return out


def complex_text(re_, im):
    return "%s%s%si" % (re_, "-" if im.startswith("-") else "+", im.lstrip("-"))


def cases():
    return [(f, r, i, a) for f in FUNCTIONS for r, i in orders() for a in ARGUMENTS]


def expression(case):
    f, r, i, a = case
    return "%s(%s,%s)" % (f, complex_text(r, i), a)


def parse_argument(text, dbl):
    """The argument as a number: exact, or each literal rounded to a double."""
    m = re.fullmatch(r"(-?[0-9.e-]+)([-+][0-9.e-]+)i", text)
    re_, im = (m.group(1), m.group(2)) if m else (text, "0")
    conv = (lambda s: mpf(float(s))) if dbl else mpf
    return mpc(conv(re_), conv(im))


def value(name, nu, z):
    if name in ("besjs", "besys"):
        f = mp.besselj if name == "besjs" else mp.bessely
        # sqrt(pi/2) / sqrt(z), principal (on the negative axis not sqrt(pi/(2z)))
        return mp.sqrt(mp.pi / 2) / mp.sqrt(z) * f(nu + mpf("0.5"), z)
    f = {"besj": mp.besselj, "besy": mp.bessely, "besi": mp.besseli, "besk": mp.besselk}[name]
    return mpc(f(nu, z))


def close(a, b, digits):
    for u, v in ((a.real, b.real), (a.imag, b.imag)):
        if u == v:
            continue
        if abs(u - v) > abs(v) * mpf(10) ** -digits:
            return False
    return True


def reference(job):
    """(value, note) at the arguments of one build, checked at two precisions."""
    (f, r, i, a), dbl = job
    with mp.workdps(DPS):
        nu = parse_argument(complex_text(r, i), dbl)
        z = parse_argument(a, dbl)
        v = value(f, nu, z)
    with mp.workdps(DPS + CHECK_DIGITS):
        w = value(f, nu, z)
    if not close(v, w, 40):
        return None, "mpmath unsettled"
    return v, "mpmath"


# ---- the builds' answers --------------------------------------------------------------------

NUMBER = r"[-+]?(?:\d+\.?\d*|\.\d+)(?:e[-+]?\d+)?"


def parts(printed):
    """The printed parts' texts (real, imaginary), or None for an error."""
    out = printed.strip()
    m = re.fullmatch(r"(%s)\s*([-+])\s*(%s)?i" % (NUMBER, NUMBER.replace("[-+]?", "", 1)), out)
    if m:
        return m.group(1), ("-" if m.group(2) == "-" else "") + (m.group(3) or "1")
    m = re.fullmatch(r"(%s)i" % NUMBER, out)
    if m:
        return "0", m.group(1)
    if re.fullmatch(NUMBER, out):
        return out, "0"
    return None


def last_unit(part, places=None):
    """The unit of the last place a printed part carries: the decimal build
    prints 20 places; the double build as many as its text shows."""
    mant, _, exp = part.partition("e")
    if places is None:
        places = 20
    else:
        places = len(mant.partition(".")[2])
    return mpf(10) ** ((int(exp) if exp else 0) - places)


def judged(printed, ref, dbl):
    """None when right, else why not."""
    got = parts(printed)
    if got is None:
        return "refused: " + printed.strip()
    for text, r, which in ((got[0], ref.real, "re"), (got[1], ref.imag, "im")):
        if dbl and abs(r) < mpf("1e-300") * max(abs(ref), 1):
            continue
        if text in ("0", "-0"):
            if r != 0 and abs(r) > abs(ref) * mpf(10) ** -(DPS - 100):
                return "%s part dropped" % which
            continue
        if r == 0:
            return "%s part printed where it is 0" % which
        if dbl:
            error = abs(mpf(text) - r) / abs(r)
            if error > DOUBLE_TOLERANCE and abs(mpf(text) - r) > last_unit(text, places=True):
                return "%s part off by %s relative" % (which, mp.nstr(error, 3))
        else:
            off = abs(mpf(text) - r) / last_unit(text)
            if off > 1:
                return "%s part off by %s units" % (which, mp.nstr(off, 3))
    return None


def run(program, expressions, one_a_line):
    if one_a_line:
        done = subprocess.run([program], input="\n".join(expressions) + "\n", capture_output=True, text=True,
                              timeout=3600)
        return done.stdout.splitlines()
    answers = []
    for start in range(0, len(expressions), 200):
        chunk = expressions[start:start + 200]
        done = subprocess.run([program] + chunk, capture_output=True, text=True, timeout=3600)
        lines = [line.strip() for line in done.stdout.splitlines() if line.strip()]
        assert len(lines) == len(chunk), "one answer an expression"
        answers += lines
    return answers


def main():
    mp.mp.dps = 60
    bindir = sys.argv[1]
    wanted = sys.argv[2].split("|") if len(sys.argv) > 2 else [""]
    todo = [c for c in cases() if any(w in expression(c) for w in wanted)]
    exprs = [expression(c) for c in todo]
    ap = run(os.path.join(bindir, "ZELCalcC"), exprs, False)
    dbl = run(os.path.join(bindir, "zel_dbl_eval"), exprs, True)
    jobs = [(c, build) for c in todo for build in (False, True)]
    with ProcessPoolExecutor(max_workers=int(os.environ.get("PROBE_WORKERS", "3"))) as pool:
        refs = list(pool.map(reference, jobs, chunksize=4))
    bad = {"ap": 0, "dbl": 0}
    for k, (e, a, d) in enumerate(zip(exprs, ap, dbl)):
        for build, printed, (v, note) in (("ap", a, refs[2 * k]), ("dbl", d, refs[2 * k + 1])):
            if v is None:
                print("ORACLE %s %s: %s" % (build, e, note))
                continue
            why = judged(printed, v, build == "dbl")
            if why:
                bad[build] += 1
                print("FAIL %s %s -> %s | %s | ref %s , %s" % (build, e, printed.strip(), why,
                                                             mp.nstr(v.real, 20), mp.nstr(v.imag, 20)), flush=True)
    print("%d of %d wrong (decimal build), %d of %d wrong (double build)" % (bad["ap"], len(todo), bad["dbl"],
                                                                              len(todo)))


if __name__ == "__main__":
    main()
