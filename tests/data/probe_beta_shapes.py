#!/usr/bin/env python3
"""Probes the incomplete beta family and the distributions built on it at
extreme shapes, in both core builds, against mpmath.

Usage: /usr/bin/python3 probe_beta_shapes.py [build/bin] [-v] [--only direct,quantiles]

direct: betar, betai, betapdf over shapes 1e-9 ... 1e7 (every pair) at x
about the mean (+-1 and 3 deviations), at the switch point of the
continued fraction and beside it, and at both tails (1e-300, 1e-12, 1/2,
1 - 1e-12), written as the doubles they are (so both builds see the same
x); fpdf, fcdf, nbinpdf and binpdf where a shape lies far below the other.
The printed value must lie within 0.6 units of its last digit (decimal
build) or 2e-14 times the condition max(1, x (1-x) f / v) (double build; v
the value, f the density): the double's own arguments are exact, so only
its last digits may move.
quantiles: betaicdf and ibetar over the same shapes and p from 1e-300 to
1 - 1e-12, judged by probe_quantiles' round trip.
References: mpmath at 120 digits, and again at 160 where a shape reaches
1e5 (its hypergeometric sums there are the weak oracle; where they fail,
the quadrature of probe_quantiles). Flags: WRONG, REFUSED, ORACLE? (the
two precisions disagree: not judged).
Nothing here writes reference rows: a mended fault gets its row in
gen_specfun_beta_shapes.py.
"""
import itertools
import os
import sys
from decimal import Decimal

from mpmath import mp, mpf

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import probe_quantiles as pq  # noqa: E402

mp.dps = 120
SHAPES = ["1e-9", "1e-3", "0.05", "0.5", "3", "30", "1e3", "1e5", "1e7"]


def points(a, b):
    """Doubles x in (0, 1) where I_x(a, b) is worth a look."""
    s = a + b
    mean, sd = a / s, (a * b / (s * s * (s + 1))) ** 0.5
    switch = (a + 1) / (s + 2)
    xs = {mean + k * sd for k in (-3, -1, 0, 1, 3)}
    xs |= {switch * 0.8, switch, switch * 1.2, 1e-300, 1e-12, 0.5, 1 - 1e-12}
    return sorted(float(x) for x in xs if 0 < x < 1)


def oracle(fn, *args):
    """fn at 120 digits, confirmed at 160 where a shape reaches 1e5; None if
    they disagree."""
    value = fn(*args)
    if max(abs(v) for v in args[:2]) >= 1e5:
        with mp.workdps(160):
            again = fn(*args)
        if value != 0 and abs(again - value) > abs(value) * mpf("1e-40"):
            return None
    return value


def regularized(a, b, x):
    return pq.beta_tails(a, b, x)[0]


def incomplete(a, b, x):
    return regularized(a, b, x) * mp.beta(a, b)


def density(a, b, x):
    return pq.beta_density(a, b, x)


def f_pdf(d1, d2, x):
    return pq.f_density(d1, d2, x)


def f_cdf(d1, d2, x):
    return pq.f_tails(d1, d2, x)[0]


def nbin_pdf(k, r, p):
    return mp.exp(mp.loggamma(r + k) - mp.loggamma(r) - mp.loggamma(k + 1) + r * mp.log(p) + k * mp.log1p(-p))


def bin_pdf(k, n, p):
    return mp.exp(mp.loggamma(n + 1) - mp.loggamma(k + 1) - mp.loggamma(n - k + 1) + k * mp.log(p)
                  + (n - k) * mp.log1p(-p))


def exact(x):
    """The exact decimal of the double nearest x: both builds read the same
    number, so one reference serves both."""
    return str(Decimal(float(x)))


def direct_cases():
    """(function name, value function, argument texts, condition function
    of the arguments): the condition is |dv/dx| x (1-x) or so, 0 where the
    argument's own rounding is not the question."""
    beta_cond = lambda A, B, X: X * (1 - X) * density(A, B, X)  # noqa: E731
    cases = []
    for sa, sb in itertools.product(SHAPES, repeat=2):
        a, b = float(sa), float(sb)
        for x in points(a, b):
            args = (exact(a), exact(b), exact(x))
            cases.append(("betar", regularized, args, beta_cond))
            cases.append(("betai", incomplete, args, lambda A, B, X: beta_cond(A, B, X) * mp.beta(A, B)))
            cases.append(("betapdf", density, args,
                          lambda A, B, X: abs((A - 1) - (A + B - 2) * X) * density(A, B, X)))
    for d1, d2, x in [("2e3", "2e-3", 1e-6), ("2e3", "2e-3", 0.5), ("2e-3", "2e3", 1e3), ("1e7", "1", 0.999),
                      ("60", "1e-4", 3.0), ("1e-4", "60", 0.01)]:
        args = (exact(d1), exact(d2), exact(x))
        cases.append(("fpdf", f_pdf, args, lambda D1, D2, X: 0))
        cases.append(("fcdf", f_cdf, args, lambda D1, D2, X: X * f_pdf(D1, D2, X)))
    for k, r, p in [(10 ** 6, "1e-3", 1e-6), (10 ** 7, "0.3", 1e-7), (30, "1e-9", 0.5), (5, "1e5", 0.99999)]:
        cases.append(("nbinpdf", nbin_pdf, (str(k), exact(r), exact(p)), lambda K, R, P: 0))
    for k, n, p in [(999999, 1000000, 0.999999), (1, 1000000, 1e-6), (99999, 100000, 0.5)]:
        cases.append(("binpdf", bin_pdf, (str(k), str(n), exact(p)), lambda K, N, P: 0))
    return cases


def probe_direct(builds, verbose):
    cases = direct_cases()
    exprs = ["%s(%s)" % (name, ",".join(args)) for name, _, args, _ in cases]
    refs = []
    for name, fn, texts, cond in cases:
        args = tuple(mpf(t) for t in texts)
        try:
            refs.append((oracle(fn, *args), cond(*args)))
        except Exception as ex:  # noqa: BLE001
            refs.append((ex, None))
    bad = 0
    for build, binary, dbl in builds:
        for expr, (ref, size), out in zip(exprs, refs, pq.run(binary, exprs)):
            short = expr if len(expr) < 90 else expr[:90] + "..."
            if ref is None or isinstance(ref, Exception):
                print("%-4s ORACLE?  %s %r" % (build, short, ref))
                continue
            v = pq.parse(out.replace("error: ", "E "))
            edge = mpf("1e-300") if dbl else mpf(10) ** -pq.AP_EDGE
            if v is None:
                flag = None if ref == 0 or abs(ref) < edge or abs(ref) > 1 / edge else "REFUSED"
            elif ref == 0 or abs(ref) < edge:
                flag = None if v == 0 or ref == 0 else "WRONG"
            else:
                err = abs(v - ref)
                if dbl:
                    ok = err <= mpf("2e-14") * max(abs(ref), abs(size))
                else:
                    ok = err <= pq.shown_ulp(out) * mpf("0.6") + mpf("1e-21") * abs(ref)
                flag = None if ok else "WRONG"
            if flag:
                bad += 1
                print("%-4s %-8s %s -> %s want %s" % (build, flag, short, out.strip(), mp.nstr(ref, 20)), flush=True)
            elif verbose:
                print("%-4s ok       %s -> %s" % (build, short, out.strip()), flush=True)
    return bad


def main():
    args = [a for a in sys.argv[1:] if not a.startswith("-")]
    only = None
    if "--only" in sys.argv:
        only = sys.argv[sys.argv.index("--only") + 1].split(",")
        args = [a for a in args if a not in only and a != ",".join(only)]
    verbose = "-v" in sys.argv
    bindir = args[0] if args else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "build", "bin")
    builds = [("ap", os.path.join(bindir, "ZELCalcC"), False), ("dbl", os.path.join(bindir, "zel_dbl_eval"), True)]
    bad = 0
    if only is None or "direct" in only:
        bad += probe_direct(builds, verbose)
    if only is None or "quantiles" in only:
        pq.SHAPES[:] = SHAPES
        pq.PARAMS["betaicdf"] = list(itertools.product(SHAPES, repeat=2))
        pq.PARAMS["ibetar"] = list(itertools.product(["1e-9", "0.5", "30", "1e7"], repeat=2))
        sys.argv = [sys.argv[0], bindir, "--only", "betaicdf,ibetar"] + (["-v"] if verbose else [])
        pq.main()
    print("bad", bad)


if __name__ == "__main__":
    main()
