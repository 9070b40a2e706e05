"""Reference values of the Bessel and Airy functions (besj0 ... besk1, besj,
besy, besi, besk, besjs, besys, ai, bi, aip, bip), computed with mpmath at 60
digits, for the reference runner. Each region of the kernels appears with
points on both sides of its boundaries (x = 2 and 4, the large-argument
expansions from 45 in the arbitrary-precision build and 20 in the double
build; Temme's series below 8 in the arbitrary-precision build), and the
awkward cases: orders beside an integer, huge orders,
arguments far beyond the power series' reach, negative arguments.

Usage: /usr/bin/python3 gen_specfun_bessel.py > specfun_bessel.txt

Conventions: besjs/besys are the spherical j_n(x) = sqrt(pi/(2x)) J_(n+1/2)(x)
and y_n, principal branches throughout.
"""
import multiprocessing
import os
import sys

import mpmath as mp

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import beside_zeros
import large_order
import reference_rows as rr  # noqa: E402

mp.mp.dps = 60
M = mp.mpf
CANNOT = ": the function cannot be evaluated."


def num(x):
    """An argument: str is an exact decimal, int an integer, tuple a complex."""
    if isinstance(x, tuple):
        return mp.mpc(M(x[0]), M(x[1]))
    return M(x) if isinstance(x, str) else x


def token(x):
    if isinstance(x, tuple):
        return "c:%s,%s" % x
    return rr.arg(x)


# sqrt(pi/2) z^(-1/2) J_(n+1/2)(z), principal branches: for an integer n the
# entire j_n (odd or even as n) and the meromorphic y_n.
def sph_j(n, x):
    return mp.sqrt(mp.pi / 2) / mp.sqrt(x) * mp.besselj(n + M("0.5"), x)


def sph_y(n, x):
    return mp.sqrt(mp.pi / 2) / mp.sqrt(x) * mp.bessely(n + M("0.5"), x)


ONE_ARG = {
    "besj0": lambda x: mp.besselj(0, x),
    "besj1": lambda x: mp.besselj(1, x),
    "besy0": lambda x: mp.bessely(0, x),
    "besy1": lambda x: mp.bessely(1, x),
    "besi0": lambda x: mp.besseli(0, x),
    "besi1": lambda x: mp.besseli(1, x),
    "besk0": lambda x: mp.besselk(0, x),
    "besk1": lambda x: mp.besselk(1, x),
    "ai": mp.airyai,
    "bi": mp.airybi,
    "aip": lambda x: mp.airyai(x, 1),
    "bip": lambda x: mp.airybi(x, 1),
}
TWO_ARGS = {
    "besj": mp.besselj,
    "besy": mp.bessely,
    "besi": mp.besseli,
    "besk": mp.besselk,
    "besjs": sph_j,
    "besys": sph_y,
}


def row(name, args, expected=None, small=False):
    values = [num(a) for a in args]
    if expected is None:
        f = ONE_ARG.get(name) or TWO_ARGS[name]
        expected = f(*values)
    rr.row(name, [token(a) for a in args], rr.value(expected, small=small))


def error(name, args, display):
    rr.row(name, [token(a) for a in args], rr.error(display + CANNOT))


def real_rows():
    # Temme's series below 2 (double) or 8 (AP), the continued fractions above, Hankel's
    # expansions from 20 (double) and 45 (arbitrary precision).
    xs = ["0.001", "0.5", "1.9999", "2", "2.0001", "7.9999", "8", "19.99", "20", "44.99", "45", "100", "1234.5"]
    for name in ("besj0", "besj1", "besy0", "besy1"):
        for x in xs:
            row(name, [x])
    for name in ("besi0", "besi1", "besk0", "besk1"):
        for x in ["0.001", "0.5", "1.9999", "2", "3.99", "4", "7.9999", "8", "19.99", "20", "44.99", "45", "100", "650"]:
            row(name, [x])
    row("besj0", ["0"], M(1))
    row("besj1", ["0"], M(0))
    row("besi0", ["0"], M(1))
    row("besi1", ["0"], M(0))
    row("besi0", ["-2"])
    row("besi1", ["-2"])
    row("besi1", [-3])

    for nu, x in [("2.5", "1"), ("-0.5", "1"), ("0.5", "1"), ("-3", "2.5"), ("-2", "2.5"), ("3.7", "0.3"),
                  ("3.7", "30"), ("30.3", "10"), ("0.3", "100"), ("100", "50"),
                  ("7", "1.5"), ("-7.25", "3.5"), ("0.25", "1e-10"), ("2", "1e-5"), ("1.00000000000000000001", "1.5"),
                  ("0.99999999999999999999", "0.5"), ("1e-25", "1"), ("12.5", "45.5"), ("3", "60"), ("60", "3"),
                  ("2.5", "1000000")]:
        row("besj", [nu, x])
    row("besj", [0, 0], M(1))
    row("besj", [2, 0], M(0))
    row("besj", ["2.5", "0"], M(0))
    row("besj", [-3, 0], M(0))
    for nu, x in [("0.5", "1"), ("-1", "1"), ("-1", "3"), ("2.5", "0.7"), ("-2.5", "3"), ("1.00000000000000000001", "1.5"),
                  ("2.00000000000000000001", "0.25"), ("10", "5"), ("0.3", "100"), ("7", "1.5"), ("-7.25", "3.5"),
                  ("3", "60"), ("50.5", "30"), ("0", "1e-20")]:
        row("besy", [nu, x])
    for nu, x in [("2.5", "1"), ("-2", "3"), ("-2.5", "3"), ("3.3", "60"), ("1.5", "0.1"), ("0.5", "44.99"),
                  ("0.5", "45"), ("40", "10"), ("-0.99999999999999999999", "1"), ("7", "20"), ("0.2", "500")]:
        row("besi", [nu, x])
    row("besi", [0, 0], M(1))
    row("besi", ["1.5", "0"], M(0))
    for nu, x in [("-2.5", "3"), ("0.5", "2"), ("2", "1"), ("0.3", "1.9999"), ("0.3", "2"), ("10", "100"),
                  ("1.00000000000000000001", "1"), ("0", "1e-30"), ("30", "2"), ("2.5", "700"), ("-5", "3")]:
        row("besk", [nu, x])

    for n, x in [(0, "0"), (2, "0"), (3, "1.5"), (0, "5"), (1, "0.001"), (2, "0.01"), (1, "-1"), (0, "-1"),
                 ("2.5", "3"), (-1, "2"), (-2, "1.5"), (2, "1.9999"), (2, "2"), (5, "50"), ("0.5", "0")]:
        row("besjs", [n, x], (M(1) if n == 0 else M(0)) if x == "0" else None)
    for n, x in [(1, "2"), (0, "0.5"), (2, "3"), (3, "1.5"), (-1, "2"), ("0.5", "2"), (2, "-1.5"), (1, "-2"),
                 (2, "1e-3")]:
        row("besys", [n, x])

    for name in ("ai", "bi", "aip", "bip"):
        for x in ["0", "1", "-1", "0.001", "-0.001", "2.5", "-2.5", "10", "-10", "-29.99", "-30", "-50", "50"]:
            row(name, [x])


def second_kind_rows():
    # Y and K of integer orders: the logarithmic series of orders 0 and 1
    # below 45 (Y) and 24 (K) in the arbitrary-precision build, the upward
    # recurrence to higher orders (up to 1000, Steed's method beyond); half
    # an odd integer: the closed forms of order +-1/2 and the recurrence;
    # other orders: the power series of orders +-nu and the reflection
    # formulas where their difference keeps the digits, else Steed's method.
    for name in ("besy0", "besy1", "besk0", "besk1"):
        for x in ["1e-30", "0.37", "23.99", "24.01", "30", "44.9"]:
            row(name, [x])
    for nu, x in [(7, "44.9"), (2, "23.99"), (13, "30"), ("0.5", "1e-10"),
                  ("1.5", "12"), ("12.5", "30"), ("20.5", "1000000"), ("40.5", "3"),
                  ("0.1", "23"), ("-0.1", "23"), ("0.9", "15"), ("-1.3", "7.5"), ("0.25", "0.7"), ("-1.05", "0.5"),
                  ("0.02", "1"), ("0.003", "1"), ("-11.7", "20"), ("5.5", "44.9"), ("-0.5", "2"), ("-1.5", "2")]:
        row("besy", [nu, x])
    for nu, x in [(2, "23.99"), (20, "23.9"), ("0.5", "100"), ("0.5", "1e-300"), ("12.5", "30"),
                  ("7.5", "0.001"), ("0.3", "7.9"), ("0.3", "9"), ("2.7", "10"), ("-1.3", "7.5"), ("0.25", "0.7"),
                  ("0.003", "1"), ("30.3", "23")]:
        row("besk", [nu, x])
    for nu, x in [("-1.3", "7.5"), ("-11.7", "20"), ("-0.5", "30")]:
        row("besj", [nu, x])
    # The series in binary fixed point with arguments of up to 15 decimals
    # (typed with 12), and of 16 in decimal.
    for nu, x in [("4.212345678901", "31.5"), ("4.212345678901", "31.512345678901"),
                  ("0.123456789012345", "7.3"), ("1.5", "7.312345678901"), ("29.987654321098", "43.123456789012"),
                  ("0.1234567890123456", "7.3"), ("2.5", "40.1234567890123456")]:
        row("besj", [nu, x])
    for nu, x in [("-1.3", "7.5"), ("-30.3", "25")]:
        row("besi", [nu, x])
    for n, x in [(0, "1000000"), (5, "0.001"), (12, "44"), (30, "5"), (1000, "900"), (1001, "900"), ("0.25", "0.7"),
                 ("12.5", "30"), ("-1.3", "7.5")]:
        row("besys", [n, x])
    # Hankel's expansions of orders 0 and 1 with tabulated coefficients.
    for name in ("besj0", "besy0", "besj1", "besy1"):
        for x in ["45.01", "60.5", "1000000"]:
            row(name, [x])
    for name in ("besi0", "besk0", "besi1", "besk1"):
        row(name, ["60.5"])
    # The reflection's limits: x = 23 (Y) and 9.2 (K), |nu| = 60.
    for nu in ["0.3", "-5.7", "59.7", "60.3"]:
        for x in ["0.01", "9.1", "9.3", "22.9", "23.1"]:
            row("besy", [nu, x])
            row("besk", [nu, x])


def steed_rows():
    # Steed's and Temme's method of the real kernels (BesselJY, BesselIK):
    # orders beyond the series' and the reflection's reach (|nu| > 60), and
    # x past the series' reach below Hankel's expansions; Temme's series
    # below x = 8 (AP) / 2 (double), CF2 from there on, the recurrence to
    # the order; J and I of a negative order through J, Y and I, K of -nu.
    for x in ["1", "1.99", "2.01", "5", "7.9", "8.1", "19.9", "30", "44.9"]:
        for name, nu in [("besy", "70.3"), ("besk", "70.3"), ("besj", "-70.3"), ("besi", "-70.3")]:
            row(name, [nu, x])
    for x in ["12", "30", "44.9"]:
        for name in ("besj", "besy", "besk"):
            row(name, ["0.3", x])
    row("besj", ["-7.25", "30"])
    row("besys", ["0.25", "30"])
    row("bi", ["15"])
    row("bi", ["-12"])


def large_order_rows():
    # Orders of hundreds beside the turning point x = nu: the value moves
    # about 500 times faster than the order, and the double build keeps 11
    # digits there.
    for nu, x in [("100.5", "150"), ("1000", "900")]:
        row("besj", [nu, x])
        row("besy", [nu, x])
    # Steed's CF1 over 250 steps; x J'/J is about 700 there (about 13 digits
    # in the double build).
    row("besj", ["200.5", "250"])


def hankel_jy(nu, x, dps=500):
    """J_nu(x) and Y_nu(x) by Hankel's expansions summed at `dps` digits
    until a term past the order falls below 10^-80: a second method for
    large orders at large x, where mpmath's series gives up."""
    with mp.workdps(dps):
        nu, x = M(nu), M(x)
        mu4 = 4 * nu * nu
        term, p, q, k = M(1), M(1), M(0), 0
        while True:
            k += 1
            term = term * (mu4 - (2 * k - 1) ** 2) / (8 * k * x)
            if k % 2:
                q += term * (-1) ** ((k - 1) // 2)
            else:
                p += term * (-1) ** (k // 2)
            if term == 0 or (k > nu and abs(term) < M(10) ** -80):
                break
        chi = x - (nu / 2 + M(1) / 4) * mp.pi
        f = mp.sqrt(2 / (mp.pi * x))
        return f * (p * mp.cos(chi) - q * mp.sin(chi)), f * (p * mp.sin(chi) + q * mp.cos(chi))


def large_order_far_rows():
    # Orders of thousands at x of tens of thousands: Hankel's expansions
    # keep the digits their largest terms (about 10^7 here) leave, else
    # Steed's CF1 runs its x steps (the double build: in the binary number,
    # where the double's rounding over them cost 7 digits). The references by Hankel's sums at 500
    # digits, and by mpmath's series where it converges (PARI/GP agrees).
    for kind, nu, x in [("besj", 1000, "30000"), ("besj", 1000, "25000"), ("besj", 5000, "30000"),
                        ("besy", "1007.4598388671875", "32066.22265625"), ("besj", "1007.4598388671875", "32066.22265625"),
                        ("besy", 1000, "25000"), ("besj", 1000, "20001"), ("besj", 1000, "50000"),
                        ("besj", 3000, "20000")]:
        j, y = hankel_jy(nu, x)
        value = j if kind == "besj" else y
        if M(nu) < 2000:
            check = TWO_ARGS[kind](num(nu), M(x))
            assert abs(value - check) <= abs(value) * M("1e-45"), (kind, nu, x)
        row(kind, [nu, x], value)
    # At the turning point x = nu neither Hankel's sums nor mpmath's series
    # serve: PARI/GP's besselj, at two precisions.
    values = [gp_value("besselj(30000, 30000)", digits) for digits in (60, 90)]
    assert abs(values[0] - values[1]) <= abs(values[1]) * M("1e-55")
    row("besj", [30000, "30000"], values[1])


def gp_value(expression, digits):
    """An expression's value by PARI/GP at `digits` digits."""
    import subprocess
    text = subprocess.run(["gp", "-q", "-f", "--default", "parisizemax=2000000000"],
                          input="\\p %d\nprint(%s)\n" % (digits, expression),
                          capture_output=True, text=True, check=True).stdout.split()[-1]
    return M(text)


def real_large_rows():
    # Hankel's expansions far out: the double keeps 13 digits.
    for x in ["800", "100000.5"]:
        row("besj0", [x])
        row("besy1", [x])


def real_ap_rows():
    # Beyond the double's range, or a double build that underflows; Ai and
    # Bi' far out on the negative axis, where x Ai'/Ai is about |x|^1.5 and
    # the double's rounding of the phase zeta (1e6, 2e7) costs 6 and 7 digits.
    row("besi0", ["1000"])
    row("besk0", ["1000"])
    row("besk", [100000, "1"])
    # Each side of the upward recurrence's limit (order 1000).
    for nu, x in [(1000, "30"), (1001, "30"), ("999.5", "30")]:
        row("besy", [nu, x])
    for nu, x in [(1000, "5"), (1001, "5"), ("999.5", "50")]:
        row("besk", [nu, x])
    row("besi", ["2000.5", "1"])
    row("besj", ["1500", "1"])
    row("ai", ["200"])
    row("bi", ["200"])
    row("ai", ["-10000"])
    row("bip", ["-100000"])


def complex_rows():
    # Negative real arguments of the real functions take the complex kernels.
    for name, x in [("besj0", "-2"), ("besj1", "-2"), ("besy0", "-1"), ("besy0", "-10"), ("besk0", "-1"),
                    ("besk1", "-3.5"), ("besj0", "-50"), ("besy0", "-60.5")]:
        row(name, [x])
    for name in ("besj0", "besj1", "besy0", "besy1", "besi0", "besi1", "besk0", "besk1"):
        for z in [("1", "1"), ("-2", "3"), ("0.5", "-0.25"), ("7", "1"), ("-15", "-4"), ("3", "50"), ("60", "-2")]:
            row(name, [z])
    c = [("3", "4"), ("0.5", "-0.3"), ("-3", "0.1"), ("-7", "-2"), ("1.5", "20"), ("100", "1"), ("-50", "-2"),
         ("0", "3"), ("0", "-30"), ("1.9", "0.5"), ("2.1", "-0.5"), ("7.9", "0.5"), ("5.7", "-5.7")]
    for name in ("besj", "besy", "besi", "besk"):
        for nu in ["0.5", "2.5", "-1.3", "3", "-2", "0.333"]:
            for z in c:
                row(name, [nu, z])
    for nu, z in [(0, ("7", "1")), ("0.5", ("1", "-1")), ("-1", ("1", "1")), (-3, ("1", "1")), ("40.5", ("10", "3")),
                  ("0.3", ("50", "50"))]:
        row("besj", [nu, z])
        row("besi", [nu, z])
        row("besk", [nu, z])
        row("besy", [nu, z])
    for name in ("besjs", "besys"):
        for n, z in [(2, ("1", "1")), (2, ("3", "1")), (0, ("3", "-1")), (1, ("-2", "5")), (3, ("1", "2")),
                     ("0.5", "-2"), ("1.5", "-2"), (1, ("0", "0.001")), (4, ("-30", "2")), (2, ("2", "0"))]:
            if name == "besys" and n == "0.5":
                continue
            row(name, [n, z])
    row("besjs", [("2", "0"), ("1", "1")])
    for name in ("ai", "bi", "aip", "bip"):
        for z in [("1", "1"), ("-3", "2"), ("10", "10"), ("-20", "0.5"), ("0", "30"), ("2", "-3"), ("-1", "4"),
                  ("-5", "-3"), ("40", "1"), ("0.001", "0.001")]:
            row(name, [z])


def series_boundary_rows():
    # The Airy functions' Maclaurin series: up to |z| = 6.5 on the right and
    # 10 on the left (AP), 1.4 and 2 (double), with the Bessel route beyond.
    for name in ("ai", "bi", "aip", "bip"):
        for x in ["6.49", "6.51", "-9.99", "-10.01", "1.39", "1.41", "-1.99", "-2.01"]:
            row(name, [x])
        for z in [("4.5", "4.6"), ("4.6", "4.6"), ("-7", "7.1"), ("-7.1", "7.1"), ("1", "0.9"), ("-1.6", "1.7")]:
            row(name, [z])
    # The Bessel series off the real axis: up to |z| = 45 (AP) or 2 (double),
    # where the expected loss allows (J, Y: 0.43 (|z| - |Im z|) digits; K:
    # 0.43 (|z| + Re z); at most 10); the logarithmic series of integer
    # orders; the reflection formulas from |sin(nu pi)| = 0.01.
    for z in [("3", "44.8"), ("3", "45.1"), ("-20", "-3"), ("-25", "-3"), ("-30", "-3"), ("1.4", "1.4"),
              ("1.5", "1.5")]:
        row("besj0", [z])
        row("besy1", [z])
    for z in [("8", "1"), ("11", "1"), ("12", "1"), ("-30", "3"), ("1.4", "-1.4")]:
        row("besk0", [z])
        row("besi1", [z])
    for nu, z in [("3.0031", ("2", "1")), ("3.0033", ("2", "1")), ("3.0033", ("10.9", "-0.63")), (5, ("3", "2")),
                  (-4, ("1", "-2")), (21, ("10", "5")), (60, ("5", "5")), (61, ("5", "5")), ("59.5", ("20", "3"))]:
        for name in ("besj", "besy", "besi", "besk"):
            row(name, [nu, z])
    # Hankel's sums of a half-integer order end exactly, yet may cancel.
    for nu, z in [("40.5", "46.98131"), ("59.5", ("73.74798", "24.92271")), ("59.5", ("-65.74966", "34.67249")),
                  ("59.5", ("48.91741", "-55.93732"))]:
        for name in ("besi", "besk", "besy"):
            row(name, [nu, z])


def speed_method_rows():
    # Half-integer K and Y off the real axis take Hankel's finite sums where
    # no term exceeds 10^4 (AP) or 10 (double): |z| = 0.0173 for order 2.5,
    # 3.68 (AP) and 13.7 (double) for 10.5, 39.4 (AP) for 30.5; both sides,
    # the continuation to Re z < 0, beside the real axis, beyond order 60.
    for nu, z in [("2.5", ("0.011", "0.011")), ("2.5", ("0.014", "0.013")), ("10.5", ("2.5", "2.6")),
                  ("10.5", ("2.7", "2.7")), ("10.5", ("9.6", "9.6")), ("10.5", ("9.8", "9.8")),
                  ("30.5", ("27.8", "27.8")), ("30.5", ("28", "28")), ("2.5", ("-3", "4")), ("4.5", ("10", "0.01")),
                  ("1.5", ("2", "-3")), ("-2.5", ("1", "2")), ("60.5", ("200", "30"))]:
        row("besk", [nu, z])
        row("besy", [nu, z])
    for n, z in [(3, ("2", "1")), (7, ("5", "-5"))]:
        row("besys", [n, z])
    # The logarithmic series' and Hankel's coefficients are kept for orders
    # below 10; order 10 makes its own.
    for nu, z in [(9, ("10", "3")), (10, ("10", "3")), (9, ("50", "20")), (10, ("50", "20")), (1, ("45.5", "0.5")),
                  ("25.3", ("60", "5"))]:
        for name in ("besy", "besi", "besk"):
            row(name, [nu, z])


def airy_expansion_rows():
    # Complex Airy functions in the arbitrary-precision build: the Maclaurin
    # pair at a raised precision below |zeta| = 42 (|z| = 15.8305), the
    # asymptotic expansions from there, the e^-zeta form up to
    # |arg z| = 2 pi/3 and the oscillating pair beyond; Bi through the
    # connection formula. Points each side of |zeta| = 42 on rays where the
    # series loses most (near the positive axis: about 37 digits) or least,
    # beside the Stokes and anti-Stokes lines; the switch of forms at
    # arg z = 2 pi/3.
    def polar(modulus, angle):
        return tuple(mp.nstr(mp.chop(modulus * f(angle), tol=M("1e-20")), 12) for f in (mp.cos, mp.sin))

    angles = [M("0.001"), mp.pi / 4, mp.pi / 3, mp.pi / 2, 2 * mp.pi / 3 - M("0.001"), 2 * mp.pi / 3 + M("0.001"),
              5 * mp.pi / 6, mp.pi - M("0.001"), -mp.pi / 3, -2 * mp.pi / 3 - M("0.001")]
    points = [polar(M(modulus), angle) for modulus in ["15.8053", "15.8556"] for angle in angles]
    points += [polar(M(20), 2 * mp.pi / 3 - M("0.001")), polar(M(20), 2 * mp.pi / 3 + M("0.001")),
               ("15.83", "0.0001")]
    for name in ("ai", "bi", "aip", "bip"):
        for z in points:
            row(name, [z])
    # Bi takes one expansion from Re zeta = 44 (here |zeta| = 60).
    one_sum = [polar(M("20.0829"), 2 * mp.acos(re_zeta / 60) / 3) for re_zeta in (M("43.9"), M("44.1"))]
    for name in ("bi", "bip"):
        for z in one_sum + [("16.2", "0.5"), ("16.5", "0.5")]:
            row(name, [z])


def airy_beside_zero_rows():
    # 1e-8 from a zero the series loses about 8 digits more than its
    # estimate and takes its second try at a higher precision (the double
    # build keeps only the absolute accuracy there).
    row("ai", [("-12.8287767528", "1e-8")])
    row("aip", [("-12.3847883718", "-1e-8")])
    row("bi", [("-12.3864171386", "1e-8")])
    row("bi", [("2.633157739", "4.855468180")])


def long_series_rows():
    # Real J alone and the real Airy functions in the arbitrary-precision
    # build: the power series carrying the digits they cancel (J below 45,
    # Ai, Bi and their derivatives for |x| below 16.5), with a second pass
    # beside a zero; their tails in the binary number.
    for nu, x in [("2.5", "44.99"), ("60", "44"), ("0.3333333", "30"), ("4.75", "39.99"), ("0.0000001", "20"),
                  ("0", "44.99")]:
        row("besj", [nu, x])
    # Orders and arguments of more than nine decimals: the sum in decimal.
    row("besj", ["0.1234567890123", "25.5"])
    row("besj", ["1.5", "25.0000000000001"])
    for name in ("ai", "bi", "aip", "bip"):
        for x in ["16.49", "-16.49", "10.3", "-7.5"]:
            row(name, [x])
    # 1e-40 from a zero of J_1 and of Ai: the value keeps its digits.
    with mp.workdps(140):
        j1 = "3.8317059702075123156144358863081607665645"
        row("besj", ["1", j1], mp.besselj(1, M(j1)))
        a1 = "-2.3381074104597670384891972524467354406385"
        row("ai", [a1], mp.airyai(M(a1)))


def complex_order_rows():
    # The power series and the reflection formulas of a complex order.
    for nu, z in [(("0", "1"), "1"), (("2", "0.5"), ("1.5", "-0.5")), (("1", "1"), "2"), (("0.5", "0.5"), "3"),
                  (("-1.5", "2"), ("0.5", "0.5"))]:
        for name in ("besj", "besy", "besi", "besk"):
            if (name, nu) != ("besk", ("0.5", "0.5")):
                row(name, [nu, z])
    row("besjs", [("1", "0.5"), ("1", "1")])


def complex_order_cancelling_rows():
    # I_-nu - I_nu cancels 2 digits here, over the error of the double
    # build's complex gamma function (about 1e-14): 11 to 12 digits there.
    row("besk", [("0.5", "0.5"), "3"])


def huge_phase_rows():
    # Oscillations at huge arguments: the phase (x, or zeta = (2/3)|x|^(3/2)
    # of the Airy functions) keeps the working digits after the point; an
    # argument of 1e300 needs some 340 digits of it (Airy: 450), which the
    # double cannot hold: there it is refused (huge_phase_double_rows).
    with mp.workdps(600):
        for name in ("ai", "bi", "aip", "bip"):
            row(name, ["-1e30"])
        row("bip", ["-1e300"])
        row("ai", ["-123456789012345678901234567890.123456789"])
        for name in ("ai", "bi", "aip", "bip"):
            row(name, [("-1e30", "1e-20")])
        # zeta = 10 + 1e30 i: e^-zeta turns 1e30 times (the e^-zeta form).
        z = (M("1.5") * mp.mpc(10, M("1e30"))) ** (M(2) / 3)
        point = tuple(mp.nstr(t, 50, min_fixed=-mp.inf, max_fixed=mp.inf) for t in (z.real, z.imag))
        for name in ("ai", "aip", "bi"):
            row(name, [point])
        for nu, x in [("0.3", "1e300"), (1, "1.234567890123456789012345678901234567890123456789e250")]:
            row("besj", [nu, x], small=True)
            row("besy", [nu, x], small=True)
        row("besj", [0, ("1e300", "0.5")], small=True)


def huge_phase_double_rows():
    for name in ("ai", "bip"):
        error(name, ["-1e30"], name.capitalize())
    error("ai", [("-1e30", "1e-20")], "Ai")


def beyond_phase_rows():
    # Past the sine's argument reduction (1e900) no phase has a value.
    error("ai", ["-1e700"], "Ai")
    error("bi", [("-1e700", "1")], "Bi")


def raised_order_rows():
    # A complex order whose reflection cancels beyond the working digits, or
    # whose series loses more than they spare (|z| of tens to hundreds),
    # is taken again at the precision the loss asks for (AP; the double
    # build carries them in its wide floats).
    for nu, z in [(("-1.824129755795663", "-1.605510809749435"), "12.149"), (("0.77", "-1.25"), ("14.2748", "3.9929")),
                  (("2.5", "0.1"), "60"), (("0", "3"), "20"), (("-3.5", "0.01"), ("40", "10"))]:
        row("besk", [nu, z])
    for nu, z in [(("0.3", "2"), "25"), (("-3.5", "0.01"), ("40", "10")), (("1", "1"), ("30", "-30"))]:
        row("besy", [nu, z])
    for nu, z in [(("1", "2"), "100"), (("1", "2"), "380")]:
        row("besj", [nu, z])
    row("besi", [("0.5", "1"), "90"])


def raised_order_double_rows():
    # Beyond the decimal build's raised precision; the double's integrals
    # lose a few digits only.
    row("besj", [("1", "2"), "1000"])


def raised_order_beyond_rows():
    # More than the raised precision's 230 digits: refused.
    error("besj", [("1", "2"), "1000"], "Besj")


# Zeros beside which the tables probe the printed digits: (function, order
# or None, the zero by mpmath). Each region of the kernels appears: the
# series and Steed's method at small x, Hankel's expansions from 45 in the
# arbitrary-precision build, orders of tens, the Airy series and the
# Bessel route on the negative axis.
def _zeros():
    z = []
    for k in (1, 5, 20):
        z.append(("besj0", None, mp.besseljzero(0, k)))
    for k in (1, 15):
        z.append(("besj1", None, mp.besseljzero(1, k)))
    for nu, k in [(2, 3), (5, 1), ("2.5", 10), (30, 1), ("0.3", 4), (70, 2)]:
        z.append(("besj", nu, mp.besseljzero(num(nu), k)))
    for k in (1, 7, 20):
        z.append(("besy0", None, mp.besselyzero(0, k)))
    for k in (1, 12):
        z.append(("besy1", None, mp.besselyzero(1, k)))
    for nu, k in [(3, 2), ("1.5", 6), ("0.3", 1), ("2.7", 1)]:
        z.append(("besy", nu, mp.besselyzero(num(nu), k)))
    # j_n = sqrt(pi/(2x)) J_(n+1/2): the zeros of J of half an odd integer.
    for n, k in [(0, 1), (1, 3), (4, 2)]:
        z.append(("besjs", n, mp.besseljzero(n + M("0.5"), k)))
    for n, k in [(0, 2), (2, 4)]:
        z.append(("besys", n, mp.besselyzero(n + M("0.5"), k)))
    for k in (1, 10):
        z.append(("ai", None, mp.airyaizero(k)))
    for k in (1, 5):
        z.append(("bi", None, mp.airybizero(k)))
        z.append(("bip", None, mp.airybizero(k, derivative=1)))
    for k in (1, 8):
        z.append(("aip", None, mp.airyaizero(k, derivative=1)))
    return z


BESIDE_ZERO_DISTANCES = ["1e-25", "-1e-32", "1e-38"]


def _call(name, order, x):
    f = ONE_ARG.get(name) or TWO_ARGS[name]
    return f(x) if order is None else f(num(order), x)


def beside_zero_rows():
    # Points 1e-25, 1e-32 and 1e-38 from the zeros (an exact decimal of 50
    # significant digits): every printed digit right (arbitrary-precision
    # build; the double build rounds the argument onto the zero's nearest
    # double and keeps its absolute accuracy there). Each reference is
    # confirmed at twice the digits.
    with mp.workdps(120):
        for name, order, zero in _zeros():
            for d in BESIDE_ZERO_DISTANCES:
                confirmed_row(name, order, mp.nstr(zero + M(d), 50, min_fixed=-mp.inf, max_fixed=mp.inf))


def confirmed_row(name, order, x):
    """A row whose reference, at the caller's digits, agrees at twice them."""
    value = _call(name, order, M(x))
    with mp.workdps(2 * mp.mp.dps):
        check = _call(name, order, M(x))
    assert abs(value - check) <= abs(check) * M("1e-60"), (name, order, x)
    row(name, [x] if order is None else [order, x], value)


def exact_double(x):
    """The double nearest x, written as its exact decimal expansion (so both
    builds read the same number)."""
    m, e = mp.frexp(M(float(x)))
    bits = int(mp.ldexp(m, 53))
    shift = 53 - int(e)
    if shift <= 0:
        return str(bits * 2 ** -shift)
    text = str(abs(bits) * 5 ** shift).rjust(shift + 1, "0")
    text = (text[:-shift] + "." + text[-shift:]).rstrip("0").rstrip(".")
    return ("-" if bits < 0 else "") + text


def spherical_small_rows():
    # j_n of an integer order below |z| = 2 by its own series: on the
    # imaginary axis a part is exactly zero, and beside it the small part
    # keeps its digits.
    with mp.workdps(150):
        for n, z in ((1, ("0", "0.001")), (2, ("0", "0.5")), (0, ("1e-30", "1")), (1, ("1", "1.5")), (7, ("1", "1")),
                     (150, ("1.9", "0.1"))):
            row("besjs", [n, z], small=True)


def beside_zero_double_rows():
    # The same zeros at exact doubles, where the double build lands when a
    # user types a zero: the double nearest the zero (no double lies closer)
    # and the one nearest 1e-10 beyond it. Orders are doubles too, for the
    # value moves with the order as much as with x there. The reference is
    # the value at these exact arguments; the double build reaches its
    # digits through its 113-bit recomputation beside a zero. J of an
    # integer order also at the zero's negative, J_n(-x) = (-1)^n J_n(x).
    with mp.workdps(120):
        for name, order, zero in _zeros():
            nu = order if order is None or isinstance(order, int) else exact_double(order)
            if nu is not None and not isinstance(nu, int):
                zero = _zero_of(name, M(nu), zero)
            integer_j = name in ("besj0", "besj1") or (name == "besj" and isinstance(nu, int))
            for d in ("0", "1e-10") + (("negative",) if integer_j else ()):
                x = "-" + exact_double(zero) if d == "negative" else exact_double(zero + M(d))
                confirmed_row(name, nu, x)


# The zero of J or Y of the order as a double (it moves by about the
# order's rounding), from the zero of the decimal order.
def _zero_of(name, nu, start):
    return mp.findroot(lambda x: _call(name, nu, x), start)


def off_axis_rows():
    # 1e-35 above a real zero written to 80 digits: the part the zero
    # makes small lies some 35 digits below the other, and beyond what the
    # working digits hold; each part is checked to every printed digit.
    # The reference is confirmed at twice the digits.
    with mp.workdps(200):
        zeros = [("besj", 0, mp.besseljzero(0, 1)), ("besy", 1, mp.besselyzero(1, 1)),
                 ("besy0", None, mp.besselyzero(0, 1)), ("besj1", None, mp.besseljzero(1, 1)),
                 ("besjs", 0, +mp.pi), ("besjs", 1, mp.findroot(lambda x: sph_j(1, x), 4.49)),
                 ("ai", None, mp.airyaizero(1)), ("aip", None, mp.airyaizero(1, derivative=1)),
                 ("bi", None, mp.airybizero(1)), ("bip", None, mp.airybizero(1, derivative=1))]
        for name, order, zero in zeros:
            x = (mp.nstr(zero, 80, min_fixed=-mp.inf, max_fixed=mp.inf), "1e-35")
            value = _call(name, order, num(x))
            with mp.workdps(400):
                check = _call(name, order, num(x))
            assert abs(value.real - check.real) <= abs(check.real) * M("1e-60"), (name, x)
            assert abs(value.imag - check.imag) <= abs(check.imag) * M("1e-60"), (name, x)
            row(name, [x] if order is None else [order, x], value, small=True)


def huge_order_rows():
    # Non-integer orders in the millions at small x: the power series, its
    # prefactor far beyond the double's range (arbitrary-precision build).
    # Confirmed at twice the digits.
    with mp.workdps(120):
        for name, nu, x in [("besj", "-1000000.5", "3.5"), ("besy", "-1000000.5", "3.5"),
                            ("besi", "-1000000.5", "3.5"), ("besk", "-1000000.5", "3.5"), ("besj", "1000000.5", "1"),
                            ("besy", "2000.25", "3"), ("besjs", 1000000, "1"), ("besjs", 100000, "1e-300")]:
            value = _call(name, nu, M(x))
            with mp.workdps(240):
                assert abs(value - _call(name, nu, M(x))) <= abs(value) * M("1e-60"), (name, nu, x)
            row(name, [nu, x], value, small=True)   # far below 1e-45 and no noise


def huge_order_double_rows():
    # The double build: a value below its range is 0, beyond it the
    # function's error (never NaN).
    row("besjs", [100000, "1e-300"], M(0))
    row("besj", ["1000000.5", "1"], M(0))
    error("besj", ["-1000000.5", "3.5"], "Besj")
    error("besk", ["-1000000.5", "3.5"], "Besk")


def large_order_debye_rows(beyond_double):
    # Orders from 1e5 on: Debye's expansions on either side of the turning
    # point, the transition and the uniform expansions beside it (large_order.py, each value
    # confirmed by a second method: K's integral, the Wronskians, the two
    # expansions where both serve).
    # (Beyond the turning point the double build keeps 16 - log10 |phase|
    # digits, and its rounding of x moves the oscillation: those rows are
    # the arbitrary-precision build's.)
    rows = [("besj", "1e30", "1e30"), ("besy", "1e30", "1e30"), ("besj", "123456.5", "200000"),
            ("besy", "100000", "110000"), ("besj", "1e6", "1100000")]
    beyond = [("besi", "1e8", "1e8"), ("besk", "1e8", "1e8"), ("besj", "1e6", "5e5"), ("besy", "1e6", "5e5"),
              ("besi", "1e6", "2e6"), ("besk", "1e6", "5e5"), ("besk", "1e5", "1e5"), ("besi", "100000.5", "3"),
              ("besk", "2e5", "1e7"), ("besj", "1e20", "99999999990000000000"),
              ("besy", "1e30", "999999999999999999999999999999"), ("besj", "1e20", "1.00000000001e20"),
              ("besj", "1e10", "2e10"), ("besy", "1e10", "2e10"), ("besj", "1e30", "1000000000001000000000000000000"),
              ("besj", "1e30", "2e30"), ("besy", "1e30", "4e30"), ("besj", "1e6", "2e6"), ("besy", "1e6", "2e6"),
              ("besj", "1e20", "100000000010000000000"),
              # Between the fractions' reach and the transition expansion's:
              # the uniform expansion (the fractions refused here after a second).
              ("besj", "1e10", "1e10"), ("besy", "1e10", "1e10"), ("besj", "1e15", "1e15"),
              ("besj", "1e12", "1000000100000"), ("besy", "1e9", "999995000"), ("besj", "1e10", "10000000003")]
    for name, nu, x in (beyond if beyond_double else rows):
        row(name, [nu, x], large_order.confirmed(name, nu, x), small=True)


def errors():
    error("besy1", ["-1"], "Bessel function Y1")
    error("besy1", [[1, 2]], "Bessel function Y1")
    error("besy0", ["0"], "Bessel function Y0")
    error("besk0", [0], "Bessel function K0")
    error("besys", [0, "0"], "Besys")
    error("besys", ["0.5", "0"], "Besys")
    error("besy", [0, "0"], "Besy")
    error("besy", ["2.5", 0], "Besy")
    error("besk", ["0.5", "0"], "Besk")
    error("besj", ["-0.5", "0"], "Besj")
    error("besi", ["-1.5", "0"], "Besi")
    error("besjs", [-1, "0"], "Besjs")
    error("besjs", ["-0.5", "0"], "Besjs")
    error("ai", [[1]], "Ai")
    error("bip", [[1]], "Bip")
    error("besj", [[1], "2"], "Besj")


def main():
    rr.header(__doc__, "gen_specfun_bessel.py")
    rr.section("bessel-real", ap=28, dbl=13)
    real_rows()
    second_kind_rows()
    rr.section("bessel-steed", ap=28, dbl=13)
    steed_rows()
    rr.section("bessel-large-order", ap=28, dbl=11)
    large_order_rows()
    rr.section("bessel-large-order-far", ap=28, dbl=13)
    large_order_far_rows()
    rr.section("bessel-real-large", ap=28, dbl=13)
    real_large_rows()
    rr.section("bessel-real-ap", ap=28, dbl="-")
    real_ap_rows()
    rr.section("bessel-complex", ap=28, dbl=13)
    complex_rows()
    series_boundary_rows()
    speed_method_rows()
    airy_expansion_rows()
    rr.section("airy-beside-zeros", ap=28, dbl="-")
    airy_beside_zero_rows()
    rr.section("bessel-airy-long-series", ap=28, dbl="-")
    long_series_rows()
    rr.section("bessel-complex-order", ap=28, dbl=13)
    complex_order_rows()
    rr.section("bessel-complex-order-cancelling", ap=28, dbl=11)
    complex_order_cancelling_rows()
    rr.section("bessel-errors", ap=28, dbl=13)
    errors()
    beyond_phase_rows()
    rr.section("bessel-complex-order-raised", ap=28, dbl=13)
    raised_order_rows()
    rr.section("bessel-complex-order-beyond", ap=28, dbl="-")
    raised_order_beyond_rows()
    rr.section("bessel-complex-order-double", ap="-", dbl=13)
    raised_order_double_rows()
    rr.section("huge-phase", ap=28, dbl="-")
    huge_phase_rows()
    rr.section("huge-phase-double", ap="-", dbl=13)
    huge_phase_double_rows()
    rr.section("beside-zeros", ap=21, dbl="-")
    beside_zero_rows()
    rr.section("beside-zeros-double", ap=21, dbl=14)
    beside_zero_double_rows()
    rr.section("beside-the-real-axis", ap=21, dbl="-", each_part=True)
    beside_zeros.table_rows("axis", lambda f, args: f in ("besj", "besy", "besi", "besk", "ai", "bi"))
    spherical_small_rows()
    off_axis_rows()
    rr.section("beside-the-real-axis-far", ap=21, dbl=13, each_part=True)
    far_below_rows(True)
    tiny_imaginary_rows(True)
    rr.section("beside-the-real-axis-far-ap", ap=21, dbl="-", each_part=True)
    far_below_rows(False)
    tiny_imaginary_rows(False)
    far_zero_rows()
    below_any_precision_rows()
    rr.section("bessel-huge-order", ap=28, dbl="-")
    huge_order_rows()
    rr.section("bessel-huge-order-double", ap="-", dbl=13)
    huge_order_double_rows()
    rr.section("bessel-large-order-debye", ap=28, dbl=13)
    large_order_debye_rows(False)
    rr.section("bessel-large-order-debye-ap", ap=28, dbl="-")
    large_order_debye_rows(True)


# ---- far below the other part ---------------------------------------------------------

def _parts(v):
    """A complex reference with both parts written in full, however far apart."""
    v = mp.mpc(v)
    re = "0" if v.real == 0 else mp.nstr(v.real, rr.DIGITS)
    im = "0" if v.imag == 0 else mp.nstr(v.imag, rr.DIGITS)
    return "c:%s,%s" % (re, im)


def _real_derivatives(name, order, x, count):
    """f(x), f'(x), ... of the function along the real axis, by mpmath's
    numerical differentiation (independent of the differential equation)."""
    f = lambda t: _call(name, order, t)  # noqa: E731
    return [mp.diff(f, x, n) for n in range(count)]


def _taylor(name, order, x, eps, terms=5):
    """f(x + i eps) from the real derivatives: the second method, and the
    reference where eps lies below any working precision (each part is
    then right to a relative eps^2)."""
    ds = _real_derivatives(name, order, x, terms)
    return mp.fsum(d * (1j * eps) ** n / mp.factorial(n) for n, d in enumerate(ds))


def _agree(a, b, digits):
    for pa, pb in ((a.real, b.real), (a.imag, b.imag)):
        if pb == 0:
            assert pa == 0 or abs(pa) < abs(b) * M(10) ** -700, (a, b)
        else:
            assert abs(pa - pb) <= abs(pb) * M(10) ** -digits, (a, b)


# (function, order or None, x): every function, several orders, both signs
# of x, beside a zero; each with a small part far below the other.
FAR_BELOW_POINTS = [
    ("besj", "2.5", "2"), ("besj", "2.5", "-2"), ("besj", 0, "1"), ("besj", 7, "3"), ("besj", "-1.5", "0.5"),
    ("besy", "2.5", "2"), ("besy", "2.5", "0.5"), ("besy", 1, "-2"), ("besy", "-1.5", "-3"), ("besy", 0, "30"),
    ("besi", "2.5", "-2"), ("besi", 1, "1"), ("besi", "-0.5", "2"), ("besi", 3, "-4"),
    ("besk", 0, "1"), ("besk", "2.5", "-2"), ("besk", 1, "-0.5"), ("besk", "0.3", "5"),
    ("besjs", 0, "1"), ("besjs", 2, "-2"), ("besjs", 3, "0.5"), ("besys", 1, "2"), ("besys", 0, "-3"),
    ("besj0", None, "2"), ("besj1", None, "-2"), ("besy0", None, "2"), ("besy1", None, "2"),
    ("besi0", None, "-1"), ("besi1", None, "3"), ("besk0", None, "-1"), ("besk1", None, "2"),
    ("ai", None, "-2"), ("ai", None, "-0.5"), ("ai", None, "0"), ("ai", None, "3"),
    ("aip", None, "0"), ("aip", None, "-2"), ("bi", None, "-2"), ("bi", None, "0"), ("bip", None, "-2"),
    ("bip", None, "1.5"),
]


def _confirmed(value, check, what):
    """What a direct evaluation at the current digits resolves: each part
    to 1e-60, or to those digits against the modulus."""
    for pa, pb in ((value.real, check.real), (value.imag, check.imag)):
        assert abs(pa - pb) <= abs(pb) * M(10) ** -60 + abs(check) * M(10) ** -(mp.mp.dps - 20), what


def _far_below_point(point):
    name, order, x = point
    rows = []
    for eps in ("1e-50", "-1e-300"):
        z = (x, eps)
        with mp.workdps(100):
            # below the axis by f(conj z) = conj f(z) (real orders): the
            # real derivatives on a cut are its upper side's.
            value = _taylor(name, order, M(x), abs(M(eps)), 5)
            value = value if M(eps) > 0 else mp.conj(value)
        with mp.workdps(80 - int(mp.log10(abs(M(eps))))):
            _confirmed(value, _call(name, order, num(z)), (name, z))
        # a part below the double's range: the arbitrary-precision build's alone.
        within = all(part == 0 or abs(part) > M("1e-305") for part in (value.real, value.imag))
        rows.append((within, name, [token(z)] if order is None else [token(order), token(z)], _parts(value)))
    return rows


def far_below_rows(within_double_range):
    # A part some 50 and 300 digits below the other (both signs of it),
    # where the complex kernels' rounding against the larger part left
    # noise or nothing: the Taylor series from the real axis' derivatives
    # (mpmath's numerical differentiation, each part right to eps^5
    # relative), confirmed by mpmath's own complex evaluation at 80 digits
    # more than the gap.
    with multiprocessing.Pool(3) as pool:
        for rows in pool.map(_far_below_point, FAR_BELOW_POINTS):
            for within, name, args, expected in rows:
                if within == within_double_range:
                    rr.row(name, args, expected)


def far_zero_rows():
    # Beside real zeros with long or far arguments: the third zero of Ai to 90
    # digits, the 14th past the complex kernel's expansion, the 20th zeros
    # of J_0 and Y_1 (Hankel's expansions), each + 1e-35i.
    with mp.workdps(200):
        points = [("ai", None, mp.airyaizero(3), 90), ("ai", None, mp.airyaizero(14), 52),
                  ("bi", None, mp.airybizero(14), 60), ("aip", None, mp.airyaizero(9, derivative=1), 70),
                  ("besj", 0, mp.besseljzero(0, 20), 47), ("besy", 1, mp.besselyzero(1, 20), 47),
                  ("besj", "2.5", mp.besseljzero(M("2.5"), 3), 60), ("besjs", 1, mp.besseljzero(M("1.5"), 12), 60)]
        for name, order, zero, digits in points:
            z = (mp.nstr(zero, digits, min_fixed=-mp.inf, max_fixed=mp.inf), "1e-35")
            with mp.workdps(400):
                value = _call(name, order, num(z))
            with mp.workdps(700):
                check = _call(name, order, num(z))
            _agree(value, check, 60)
            rr.row(name, [token(z)] if order is None else [token(order), token(z)], _parts(value))


def tiny_imaginary_rows(within_double_range):
    # Tiny arguments on the imaginary axis, where I and K (J and Y) of the
    # real point -iz were asked together of Steed's method, whose
    # recurrences start from 1/x (a part may lie some 120 digits below the
    # other: mpmath at 300 digits); confirmed at twice the digits.
    points = ([("besk", "0.5", "1e-90"), ("besy", "0.5", "1e-50"), ("besk", 0, "1e-100"), ("besy", 1, "-1e-60"),
               ("besk", "0.3", "1e-100"), ("besy", "2.5", "1e-30"), ("besk", "1.5", "-1e-80")]
              if within_double_range else
              [("besk", "0.5", "1e-3000"), ("besy", "1.5", "1e-300")])
    for name, order, y in points:
        z = ("0", y)
        with mp.workdps(300):
            value = _call(name, order, num(z))
        with mp.workdps(600):
            _agree(value, _call(name, order, num(z)), 60)
        rr.row(name, [token(order), token(z)], _parts(value))


def below_any_precision_rows():
    # Parts below anything the working digits carry (1e-1000 and beyond):
    # f(x) + i eps f'(x) - eps^2 f''(x) / 2 ..., each part right to eps^2
    # relative; at 1e-1000 confirmed by mpmath at 1100 digits. Ai'(i eps)
    # has no eps term: its imaginary part is -eps^3 Ai'(0) / 3.
    points = [("besj", 0, "1", "1e-1000"), ("besk", 0, "1", "1e-3000"), ("besi", 1, "1", "1e-999999999"),
              ("ai", None, "0", "1e-999999999"), ("bi", None, "0", "1e-999999999"), ("besy", "2.5", "0.5", "-1e-1000"),
              ("aip", None, "0", "1e-1000"), ("bip", None, "-2", "1e-5000"), ("besjs", 2, "-2", "1e-2000")]
    for name, order, x, eps in points:
        z = (x, eps)
        with mp.workdps(80):
            value = _taylor(name, order, M(x), abs(M(eps)), 5)
            value = value if M(eps) > 0 else mp.conj(value)
        if eps == "1e-1000":
            with mp.workdps(1100):
                _confirmed(value, _call(name, order, num(z)), z)
        rr.row(name, [token(z)] if order is None else [token(order), token(z)], _parts(value))


main()
