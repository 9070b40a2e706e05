"""Reference values at the edges of the hypergeometric functions, the
incomplete beta function and the incomplete elliptic integrals: a second
shape below zero beside x = 1, amplitudes a hair beyond the right angle,
confluent functions of large parameters, and complex arguments whose
imaginary part lies far below the real one. Computed with mpmath at 800
digits (it keeps a tiny part only with that many), each row confirmed by a
second method before it is written (a quadrature, a symmetry, PARI/GP, or
the first-order term f(x + ie) = f(x) + ie f'(x), whose error is e^2).

Usage: /usr/bin/python3 gen_specfun_hyper_beta_elliptic_edges.py > specfun_hyper_beta_elliptic_edges.txt

Needs gp (PARI/GP) on the path for the large-parameter rows.
"""
import subprocess

import mpmath as mp
from mpmath import mpf, mpc

import reference_rows as rr

mp.mp.dps = 800


def agree(first, second, digits=40, what=""):
    """Stops the script where the two methods disagree."""
    first, second = mp.mpmathify(first), mp.mpmathify(second)
    # A part 100 orders below the whole is either method's rounding (the
    # rows' own small parts come from a first-order term, not from this).
    floor = max(abs(first), abs(second)) * mpf(10) ** -100
    for p, q in ((mp.re(first), mp.re(second)), (mp.im(first), mp.im(second))):
        if p == q:
            continue
        scale = max(abs(p), abs(q), floor)
        if abs(p - q) > scale * mpf(10) ** (-digits):
            raise SystemExit("methods disagree %s: %s against %s" % (what, mp.nstr(first, 30), mp.nstr(second, 30)))


def arg(x):
    """An argument token from exact text, a (re, im) pair of texts, or a number."""
    if isinstance(x, tuple):
        return "c:%s,%s" % x
    return rr.arg(x)


def row(name, args, expected):
    rr.row(name, [arg(a) for a in args], rr.value(expected, small=True))


def refused(name, args, display):
    rr.row(name, [arg(a) for a in args], rr.error(display + ": the function cannot be evaluated."))


rr.header(__doc__, "gen_specfun_hyper_beta_elliptic_edges.py")

# ---- the incomplete beta function with b < 0 beside x = 1 ----
# The integrand rises to x; a quadrature of it is the second method.
# A double holds 1 - x of x = 1 - 1e-n to 16 - n digits only: its rows ask
# that many.
BESIDE_ONE = (("1.5", "-0.5", "0.999999"), ("2.5", "-0.5", "0.999999"), ("1.25", "-0.5", "0.999999"),
              ("1.5", "-0.25", "0.999999"), ("1.5", "-0.5", "0.99999999"), ("0.5", "-1.25", "0.95"),
              ("3", "-2.5", "0.9999"), ("1.5", "-0.5", "0.9"))
_last_x = [None]
for a, b, x in sorted(BESIDE_ONE, key=lambda r: r[2]):
    if x != _last_x[0]:
        rr.section("beta-negative-b-beside-one-%s" % x, ap=28, dbl=min(12, 15 - x.count("9")))
        _last_x[0] = x
    A, B, X = mpf(a), mpf(b), mpf(x)
    value = mp.betainc(A, B, 0, X)
    with mp.workdps(60):
        agree(value, mp.quad(lambda t: t ** (A - 1) * (1 - t) ** (B - 1), [0, X / 2, X - (1 - X), X]), 25, "betai")
    row("betai", [a, b, x], value)
    row("betar", [a, b, x], mp.betainc(A, B, 0, X, regularized=True))

# ---- the incomplete elliptic integrals a hair beyond the right angle ----
# The calculator's pi/2 has 100 digits and lies 8.9e-102 above the right
# angle: at m = 1 (and Pi at n = 1) the integral diverges there; it is
# refused, never read as its mirror below. Beside m = 1 the value beyond
# is 2 K - F(pi - phi) (the symmetry about pi/2 is the second method).
rr.section("elliptic-beyond-the-right-angle", ap=28, dbl="-")
mp.mp.dps = 400   # mpmath's F beside the right angle needs many more than it keeps
half_pi = mp.nstr(mp.pi / 2, 100)
assert mpf(half_pi) > mp.pi / 2
minus_half_pi = "-" + half_pi
refused("iellintf", [half_pi, 1], "IEllIntF")
refused("iellintf", [minus_half_pi, 1], "IEllIntF")
refused("iellintpi", [1, half_pi, "0.5"], "IEllIntPi")
refused("iellintpi", ["0.5", half_pi, 1], "IEllIntPi")
refused("iellintpi", ["-2", half_pi, 1], "IEllIntPi")
PHI = mpf(half_pi)
agree(mp.ellipe(PHI, 1), 2 - mp.sin(PHI), 60, "E at m = 1")
row("iellinte", [half_pi, 1], mp.ellipe(PHI, 1))
for d, m in (("1e-50", "0.99999999999999999999999999999999999999999999999999999999999999999999999999999999"),
             ("1e-50", "0.5"), ("1e-70", "0.99999999999999999999999999999999999999999999999999")):
    phi = mp.pi / 2 + mpf(d)
    text = mp.nstr(phi, 100)
    PHI, M = mpf(text), mpf(m)
    mirror = mp.pi - PHI
    f = mp.ellipf(PHI, M)
    agree(f, 2 * mp.ellipk(M) - mp.ellipf(mirror, M), 60, "F beyond")
    row("iellintf", [text, m], f)
    e = mp.ellipe(PHI, M)
    agree(e, 2 * mp.ellipe(M) - mp.ellipe(mirror, M), 60, "E beyond")
    row("iellinte", [text, m], e)
    p = mp.ellippi(mpf("0.5"), PHI, M)
    agree(p, 2 * mp.ellippi(mpf("0.5"), M) - mp.ellippi(mpf("0.5"), mirror, M), 60, "Pi beyond")
    row("iellintpi", ["0.5", text, m], p)
# Below the right angle at m = 1: asinh(tan phi).
PHI = mp.pi / 2 - mpf("1e-60")
text = mp.nstr(PHI, 100)
agree(mp.ellipf(mpf(text), 1), mp.asinh(mp.tan(mpf(text))), 60, "F at m = 1")
row("iellintf", [text, 1], mp.ellipf(mpf(text), 1))

# ---- 1F1 of large parameters ----
# Every term positive, or Kummer's transformation onto such a series;
# PARI/GP's hypergeom is the second method.
rr.section("hg1f1-large-parameters", ap=28, dbl="-")


def gp(expression):
    out = subprocess.run(["gp", "-q", "-f"], input="default(realprecision, 80);\nprint(%s)\n" % expression,
                         capture_output=True, text=True, check=True).stdout.strip()
    return mpf(out.replace(" E", "e"))


mp.mp.dps = 150
for a, b, z in (("50000", "10000", "20000"), ("5000", "10000", "-30000"), ("20000", "3000", "15000"),
                ("3000", "20000", "-25000")):
    A, B, Z = mpf(a), mpf(b), mpf(z)
    # mpmath sums the alternating series at a negative z; Kummer's e^z M(b-a, b, -z) it sums.
    value = mp.hyp1f1(A, B, Z, maxterms=10 ** 6) if Z > 0 else mp.exp(Z) * mp.hyp1f1(B - A, B, -Z, maxterms=10 ** 6)
    agree(value, gp("hypergeom([%s], [%s], %s)" % (a, b, z)), 60, "1F1 large")
    row("hg1f1", [a, b, z], value)

# ---- an imaginary part far below the real one ----
# f(x + i eps): below 1e-45 relative from the first-order term f(x) + i eps
# f'(x) (its error eps^2), f and f' at x + i0 on eps's side of a cut,
# f' in closed form (a parameter shift, or the derivatives of K, E, sn, cn,
# dn), confirmed by mpmath's numerical derivative; above, mpmath's value at
# 200 digits, confirmed by the first-order term.
mp.mp.dps = 200
ETA = mpf("1e-5000")   # picks the side of a cut, far below every part kept


def parts(v):
    """Both parts in full, however far apart (rr.value drops a part below 1e-45)."""
    v = mp.mpmathify(v)
    if mp.im(v) == 0:
        return "r:" + mp.nstr(mp.re(v), rr.DIGITS)
    re = "0" if mp.re(v) == 0 else mp.nstr(mp.re(v), rr.DIGITS)
    return "c:%s,%s" % (re, mp.nstr(mp.im(v), rr.DIGITS))


def small_part_row(name, params, x, eps, f, slope_at, extra=()):
    """A row f(params..., x + i eps, extra...)."""
    X, E = mpf(x), mpf(eps)
    eta = ETA if E > 0 else -ETA
    side = mpc(X, eta)
    slope = slope_at(side)
    agree(slope, mp.diff(f, side), 30, "slope of %s" % name)
    # At x + i0 a part 150 orders below the other is mpmath's rounding (the
    # one eta leaves is thousands of orders below): it is zero.
    at = mp.mpmathify(f(side))
    floor = abs(at) * mpf(10) ** -150
    at = mpc(0 if abs(mp.re(at)) < floor else mp.re(at), 0 if abs(mp.im(at)) < floor else mp.im(at))
    first_order = at + mpc(0, E - eta) * slope
    if abs(E) >= mpf("1e-45"):
        value = f(mpc(X, E))
        agree(value, first_order, 30, "%s against its first-order term" % name)
    else:
        value = first_order
    args = [a if a.startswith("v:") else arg(a) for a in params] + [arg((x, eps))] + [arg(a) for a in extra]
    rr.row(name, args, parts(value))


def shift(factor, shifted):
    return lambda z: factor * shifted(z)


rr.section("hypergeometric-small-imaginary-part", ap=28, dbl=12, each_part=True)
for a, b, x, eps in (("1.5", "2.5", "-2", "1e-40"), ("1.5", "2.5", "-0.5", "1e-40"), ("2", "3", "-3", "1e-40"),
                     ("1.3", "2.7", "-2", "1e-40"), ("1.5", "2.5", "-2", "1e-300"), ("1.5", "2.5", "-2", "-1e-300"),
                     ("0.3", "1.7", "3", "1e-300"), ("0.3", "1.7", "-3", "1e-60"), ("-2.5", "0.4", "5", "1e-100")):
    A, B = mpf(a), mpf(b)
    small_part_row("hgu", (a, b), x, eps, lambda z: mp.hyperu(A, B, z), shift(-A, lambda z: mp.hyperu(A + 1, B + 1, z)))
for a, b, x, eps in (("1.5", "2.5", "-2", "1e-300"), ("0.3", "1.7", "30", "1e-300"), ("-2.5", "0.4", "-3", "-1e-60")):
    A, B = mpf(a), mpf(b)
    small_part_row("hg1f1", (a, b), x, eps, lambda z: mp.hyp1f1(A, B, z),
                   shift(A / B, lambda z: mp.hyp1f1(A + 1, B + 1, z)))
    small_part_row("hg1f1r", (a, b), x, eps, lambda z: mp.hyp1f1(A, B, z) * mp.rgamma(B),
                   shift(A, lambda z: mp.hyp1f1(A + 1, B + 1, z) * mp.rgamma(B + 1)))
for a, b, c, x, eps in (("0.5", "1.5", "2.5", "0.5", "1e-300"), ("0.5", "1.5", "2.5", "-3", "1e-300"),
                        ("0.5", "1.5", "2.5", "2", "1e-300"), ("0.5", "1.5", "2.5", "2", "-1e-300"),
                        ("1", "1", "2", "1.5", "1e-100"), ("0.3", "-1.7", "0.9", "30", "1e-60")):
    A, B, Cc = mpf(a), mpf(b), mpf(c)
    small_part_row("hg2f1", (a, b, c), x, eps, lambda z: mp.hyp2f1(A, B, Cc, z),
                   shift(A * B / Cc, lambda z: mp.hyp2f1(A + 1, B + 1, Cc + 1, z)))
    small_part_row("hg2f1r", (a, b, c), x, eps, lambda z: mp.hyp2f1(A, B, Cc, z) * mp.rgamma(Cc),
                   shift(A * B, lambda z: mp.hyp2f1(A + 1, B + 1, Cc + 1, z) * mp.rgamma(Cc + 1)))
for b, x, eps in (("1.5", "-2", "1e-300"), ("1.5", "-200", "1e-60"), ("0.7", "20", "-1e-300")):
    B = mpf(b)
    small_part_row("hg0f1", (b,), x, eps, lambda z: mp.hyp0f1(B, z), shift(1 / B, lambda z: mp.hyp0f1(B + 1, z)))
    small_part_row("hg0f1r", (b,), x, eps, lambda z: mp.hyp0f1(B, z) * mp.rgamma(B),
                   lambda z: mp.hyp0f1(B + 1, z) * mp.rgamma(B + 1))
small_part_row("hgf", ("v:r:0.5;r:1", "v:r:2.5"), "0.5", "1e-300", lambda z: mp.hyp2f1(0.5, 1, 2.5, z),
               shift(mpf("0.2"), lambda z: mp.hyp2f1(1.5, 2, 3.5, z)))
small_part_row("hgfr", ("v:r:0.5;r:1;r:2", "v:r:2.5;r:3"), "-0.5", "1e-300",
               lambda z: mp.hyper([0.5, 1, 2], [2.5, 3], z) * mp.rgamma(2.5) * mp.rgamma(3),
               lambda z: mp.hyper([1.5, 2, 3], [3.5, 4], z) * mp.rgamma(3.5) * mp.rgamma(4))
small_part_row("hg1f2", ("1", "2", "3"), "0.5", "1e-300", lambda z: mp.hyper([1], [2, 3], z),
               shift(mpf(1) / 6, lambda z: mp.hyper([2], [3, 4], z)))

# A part beyond a double's range.
rr.section("hypergeometric-small-imaginary-part-beyond-double", ap=28, dbl="-", each_part=True)
A, B = mpf("1.5"), mpf("2.5")
small_part_row("hg1f1", ("1.5", "2.5"), "0", "1e-999", lambda z: mp.hyp1f1(A, B, z),
               shift(A / B, lambda z: mp.hyp1f1(A + 1, B + 1, z)))
small_part_row("hg1f1r", ("1.5", "2.5"), "-2", "1e-999", lambda z: mp.hyp1f1(A, B, z) * mp.rgamma(B),
               shift(A, lambda z: mp.hyp1f1(A + 1, B + 1, z) * mp.rgamma(B + 1)))

# The elliptic integrals and Jacobi's functions of such arguments (the
# kernels keep the small part themselves): K' = (E - (1-m) K) / (2m(1-m)),
# E' = (E - K) / 2m, sn' = cn dn, cn' = -sn dn, dn' = -m sn cn.
rr.section("elliptic-small-imaginary-part", ap=28, dbl=13, each_part=True)
for m, eps in (("0.5", "1e-300"), ("2", "1e-300"), ("-3", "-1e-60"), ("0.9", "1e-40")):
    small_part_row("ellintk", (), m, eps, mp.ellipk,
                   lambda z: (mp.ellipe(z) - (1 - z) * mp.ellipk(z)) / (2 * z * (1 - z)))
    small_part_row("ellinte", (), m, eps, mp.ellipe, lambda z: (mp.ellipe(z) - mp.ellipk(z)) / (2 * z))
for u, m, eps in (("0.5", "0.5", "1e-300"), ("2", "0.3", "-1e-60"), ("-1.3", "0.99", "1e-300")):
    M = mpf(m)
    sn = lambda z: mp.ellipfun("sn", z, m=M)
    cn = lambda z: mp.ellipfun("cn", z, m=M)
    dn = lambda z: mp.ellipfun("dn", z, m=M)
    small_part_row("jacsn", (), u, eps, sn, lambda z: cn(z) * dn(z), (m,))
    small_part_row("jaccn", (), u, eps, cn, lambda z: -sn(z) * dn(z), (m,))
    small_part_row("jacdn", (), u, eps, dn, lambda z: -M * sn(z) * cn(z), (m,))
    small_part_row("jaccd", (), u, eps, lambda z: cn(z) / dn(z), lambda z: (M - 1) * sn(z) / dn(z) ** 2, (m,))
