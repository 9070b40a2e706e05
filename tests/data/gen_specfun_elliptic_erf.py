"""Reference values of the error functions, Dawson's integral, the
exponential integral, the complete and incomplete elliptic integrals, the
Jacobi elliptic functions and the orthogonal polynomials, computed with
mpmath at 100 digits, and the errors of their entry points.

Usage: /usr/bin/python3 gen_specfun_elliptic_erf.py > specfun_elliptic_erf.txt

Conventions: the elliptic functions take the parameter m (mpmath's m=);
"cheb2" is sqrt(1 - x^2) U_(n-1)(x); Hermite is the physicists' H_n; the
amplitude am(u|m) is the continuous branch with am(0) = 0 (for m > 1, where
cn > 0, atan2(sn, cn)); for a complex u and a real m it is -i ln(cn + i sn)
on the branch next to am(Re u). Sections whose double digits are lower hold
rows that are ill-conditioned in a double (1 - m of m = 0.99999999995 has 6
digits there); "-" marks arguments or results beyond a double.
"""
import mpmath as mp

import beside_zeros
import reference_rows as rr

# 100 digits, so that the decimal arguments reach mpmath's binary numbers
# exactly enough for the ill-conditioned rows (an amplitude 1e-60 from pi/2).
mp.mp.dps = 100


def token(a):
    """An argument as written: an int, an exact decimal str, or a (re, im) pair."""
    if isinstance(a, tuple):
        return "c:%s,%s" % a
    return rr.arg(a)


def value(a):
    """The exact value of an argument as written."""
    if isinstance(a, int):
        return mp.mpf(a)
    if isinstance(a, tuple):
        return mp.mpc(mp.mpf(a[0]), mp.mpf(a[1]))
    return mp.mpf(a)


_section = [None]


def use_section(title, ap, dbl):
    """Opens a section unless the rows already run under these digits."""
    key = (title, ap, dbl)
    if _section[0] != key:
        rr.section(title, ap, dbl)
        _section[0] = key


def row(name, args, expected, ap=30, dbl=13):
    suffix = "" if dbl == 13 else ("-beyond-double" if dbl == "-" else "-ill-conditioned")
    if ap != 30:
        suffix = "-next-to-its-zero"
    use_section(name + suffix, ap, dbl)
    rr.row(name, [token(a) for a in args], rr.value(mp.mpf(expected) if isinstance(expected, int) else expected))


def error(name, args, text):
    use_section("errors", 30, 13)
    rr.row(name, [token(a) for a in args], rr.error(text))


def domain(name, args, display):
    error(name, args, display + ": the function cannot be evaluated.")


def rows(name, f, cases, ap=30, dbl=13):
    for args in cases:
        row(name, args, f(*[value(a) for a in args]), ap, dbl)


def am(u, m):
    """The amplitude: the continuous branch, by inverting F(phi | m) = u."""
    sn = mp.re(mp.ellipfun('sn', u, m=m))
    cn = mp.re(mp.ellipfun('cn', u, m=m))
    if m > 1:
        return mp.atan2(sn, cn)
    if m == 1:
        return mp.atan(mp.sinh(u))
    k = mp.ellipk(m)
    turns = mp.nint(u / (2 * k))
    guess = mp.atan2(sn, cn)
    guess += mp.pi * mp.nint((turns * mp.pi - guess) / mp.pi)
    return mp.findroot(lambda p: mp.ellipf(p, m) - u, guess)


def am_far(u, m):
    """am(u | m), 0 < m < 1, far out: am(u' + 2jK) = am(u') + j pi, |u'| <= K."""
    k2 = 2 * mp.ellipk(m)
    j = mp.nint(u / k2)
    reduced = u - j * k2
    return mp.atan2(mp.ellipfun('sn', reduced, m=m), mp.ellipfun('cn', reduced, m=m)) + j * mp.pi


def amc(u, m):
    """am of a complex u and a real m: -i ln(cn + i sn) on the branch next to am(Re u)."""
    sn = mp.ellipfun('sn', u, m=m)
    cn = mp.ellipfun('cn', u, m=m)
    w = -1j * mp.log(cn + 1j * sn)
    base = am(mp.re(u), m)
    return w + 2 * mp.pi * mp.nint((base - mp.re(w)) / (2 * mp.pi))


HALF_PI_60 = mp.nstr(mp.pi / 2, 60)
JACOBI = {
    "jacsn": ("sn", None), "jaccn": ("cn", None), "jacdn": ("dn", None),
    "jacns": ("1", "sn"), "jacnc": ("1", "cn"), "jacnd": ("1", "dn"),
    "jaccd": ("cn", "dn"), "jacdc": ("dn", "cn"), "jacds": ("dn", "sn"),
    "jaccs": ("cn", "sn"), "jacsc": ("sn", "cn"), "jacsd": ("sn", "dn"),
}


def jacobi(name, u, m):
    num_kind, den_kind = JACOBI[name]
    f = (lambda k: mp.mpf(1) if k == "1" else mp.ellipfun(k, u, m=m))
    return f(num_kind) if den_kind is None else f(num_kind) / f(den_kind)


def laguerre(n, x):
    return mp.laguerre(n, 0, x)


def legendre_by_recurrence(n, x):
    """P_n(x) for degrees where mpmath's hypergeometric form gives up; at
    twice the digits, so the recurrence's rounding stays far below the rows'."""
    with mp.workdps(120):
        p0, p1 = mp.mpf(1), mp.mpf(x)
        for k in range(2, int(n) + 1):
            p0, p1 = p1, ((2 * k - 1) * x * p1 - (k - 1) * p0) / k
        return +p1


def main():
    rr.header(__doc__, "gen_specfun_elliptic_erf.py")

    # ---- error functions: the series below 6 (2 in the double build; erfc
    # with the digits it cancels), the fraction beyond, erf = 1 once e^(-x^2)
    # is below the digits kept.
    rows("erf", mp.erf, [(0,), ("0.1",), ("1",), ("1.999",), ("2",), ("2.999",), ("3",), ("4",),
                         ("5.999",), ("6",), ("10",), ("11",), ("-0.5",), ("-3.5",), ("1e-30",)])
    rows("erf", mp.erf, [("30000",), ("-1e10",)])
    rows("erfc", mp.erfc, [("0.5",), ("1.999",), ("2",), ("2.999",), ("3",), ("4",), ("5",),
                           ("5.999",), ("6",), ("10",), ("26",), ("-1",), ("-5",), (0,)])
    rows("erfc", mp.erfc, [("100",), ("30000",)], dbl="-")
    # Beyond the number's range x^2 is not formed: erfc below it is 0, as
    # e^-x is (2 for -x), erf 1; Dawson's 1/(2x) until it leaves the range too.
    below_range = (lambda *_: mp.mpf(0))
    rows("erfc", below_range, [("9e2000000000",), (("9e2000000000", "1"),), (("5e1999999999", "-3e1999999999"),)],
         dbl="-")
    rows("erfc", (lambda *_: mp.mpf(2)), [("-9e2000000000",), (("-9e2000000000", "1"),)], dbl="-")
    rows("erf", (lambda *_: mp.mpf(1)), [("9e2000000000",), (("9e2000000000", "1"),)], dbl="-")
    rows("erf", (lambda *_: mp.mpf(-1)), [(("-9e2000000000", "-1"),)], dbl="-")
    rows("dawson", below_range, [("9e2000000000",), ("-9e2000000000",)], dbl="-")
    for x in ("3e1999999990", "-1e100"):
        use_section("dawson-beyond-double", 30, "-")
        rr.row("dawson", [token(x)], rr.value(1 / (2 * value(x)), small=True))
    # erfc's Taylor cells about k/8 (arbitrary-precision build): a cell's
    # centre and both edges, the last cell below 10.
    rows("erfc", mp.erfc, [("0.0625",), ("0.1875",), ("3.0625",), ("7.9375",), ("7.99",), ("9.9999",)])
    rows("erf", mp.erf, [((0, 4),), (("1", "1"),), (("0.5", "-2"),), (("-5", "1"),), (("5", "-1"),), (("3", "5"),), (("9.5", "2"),), (("0.01", "5"),), (("2", "0.1"),), (("1", "8"),), (("6", "6"),), (("-0.3", "-9.4"),), (("1.5", "2.5"),)])
    # The block series carrying the digits it cancels: most next to the real
    # axis at the edge of its disc (|z| < 9.2), least next to the imaginary axis.
    rows("erf", mp.erf, [(("9.1", "0.5"),), (("7", "0.01"),), (("4.5", "4.4"),), (("0.7", "9.1"),),
                         (("-8.2", "-3.9"),)])
    rows("erfc", mp.erfc, [(("5", "0.1"),), (("3", "3"),), (("10", "1"),), (("-2", "1"),), (("0.2", "0.3"),), (("1", "2"),)])
    # Newton from a double start: next to 0, on both sides of the switch from
    # erf to erfc at 1/2, and (ierfc) below a double's range.
    rows("ierf", mp.erfinv, [("0.5",), ("-0.5",), ("1e-40",), ("1e-20",), ("0.9",), ("-0.75",),
                             ("0.4999999",), ("0.5000001",)])
    rows("ierf", mp.erfinv, [("0.999999",)], dbl=10)
    rows("ierf", mp.erfinv, [("0.999999999999999999999999999999",)], dbl="-")
    def ierfc(y):
        with mp.workdps(600):   # 1 - y keeps the digits of a tiny y
            return +mp.erfinv(1 - y)
    rows("ierfc", ierfc, [("0.5",), ("1",), ("1.5",), ("1.999",), ("1e-100",), ("0.01",),
                          ("0.4999999",), ("0.5000001",)])
    rows("ierfc", ierfc, [("1e-400",)], dbl="-")
    # The tail band 1e-20 ... 1e-400: the double start steps on ln erfc, the
    # search's bracket ends at sqrt(-ln y); below 1e-300 the double build
    # takes the root of the asymptotic series (its erfc leaves its range).
    rows("ierfc", ierfc, [("1e-20",), ("3.3e-37",), ("4.5275e-100",), ("1.27828162e-149",), ("2.5e-200",),
                          ("7.1e-251",), ("1.55566e-299",), ("1e-300",), ("1e-305",)])
    def ierfc_tail(y):
        # 1 - y no longer holds a y of 1e-100000: the root of ln erfc(x) = ln y.
        return mp.findroot(lambda x: mp.log(mp.erfc(x)) - mp.log(y), mp.sqrt(-mp.log(y)))
    rows("ierfc", ierfc_tail, [("1e-350",), ("4.2e-377",), ("1e-100000",)], dbl="-")
    dawson = (lambda x: mp.sqrt(mp.pi) / 2 * mp.exp(-x * x) * mp.erfi(x))
    rows("dawson", dawson, [("0.1",), ("1",), ("-1",), ("0.5",), ("3",), ("6.4",), ("6.6",), ("9",),
                            ("9.3",), ("20",), ("1e5",), ("1e-20",), ("-1e-40",)])
    for name in ("ierf",):
        domain(name, ["1"], "IErf")
        domain(name, ["-1"], "IErf")
    domain("ierfc", [0], "IErfc")
    domain("ierfc", [2], "IErfc")
    domain("dawson", [("0", "1")], "Dawson")

    # ---- exponential integral: E1 series below 2 (1 in the double build),
    # its fraction beyond; Ei series up to 80 (70 in the double build),
    # asymptotic beyond; complex: the
    # series, the fraction off the positive axis, the asymptotic far out.
    rows("ei", mp.ei, [("1",), ("-1",), ("2",), ("10",), ("69.9",), ("70",), ("70.5",), ("79.9",),
                       ("80.5",), ("100",),
                       ("700",), ("-0.5",), ("-0.99",), ("-1.9",), ("-2.1",), ("-10",), ("-100",),
                       ("1e-10",)])
    # Beside the zero of Ei, relative: the double build's Taylor series about
    # it at points a double holds exactly; the AP build also at typed
    # decimals 1e-20 ... 1e-38 from it (every digit shown, and two more).
    import decimal
    import math
    with mp.workdps(120):
        ei_zero = mp.findroot(mp.ei, mp.mpf("0.3725"))
    hi = float(ei_zero)
    doubles = (hi, math.nextafter(hi, 1), hi - 2.0 ** -30, hi + 2.0 ** -12, hi - 0.0625)
    with mp.workdps(250):
        rows("ei", mp.ei, [(str(decimal.Decimal(x)),) for x in doubles], ap=23, dbl=13)
        typed = mp.mpf(mp.nstr(ei_zero, 60))
        offsets = [mp.nstr(typed + mp.mpf(d), 120) for d in ("1e-25", "-1e-32", "1e-38")]
        rows("ei", mp.ei, [("0.37250741078136663446",)] + [(x,) for x in offsets], ap=23, dbl="-")
    # E1's alternating series up to 12 (the digits it cancels carried), the fraction beyond.
    rows("ei", mp.ei, [("-2.5",), ("-5",), ("-8.7",), ("-11.99",), ("-12",), ("-12.01",), ("-15",)])
    # The series up to 16 (the AP build), the fraction's recurrence beyond, at
    # arguments typed with 12 decimals.
    rows("ei", mp.ei, [("-12.912345678901",), ("-14.512345678901",), ("-15.999999999999",), ("-16",),
                       ("-16.000000000001",), ("-17.012345678901",), ("-17.5",), ("-17.812345678901",),
                       ("-23.456789012345",), ("-41.123456789012",), ("-79.987654321098",)])
    # At the default digits (AP build) the fraction in the 128-bit binary float
    # from 2 on, the series below.
    rows("ei", mp.ei, [("-1.999999999999",), ("-2.000000000001",), ("-2.712345678901",),
                       ("-3.712345678901",), ("-7.312345678901",), ("-10.512345678901",),
                       ("-13.987654321098",), ("-19.912345678901",)])
    rows("ei", mp.ei, [((0, 15),), (("-20", "1"),), (("30", "30"),), ((0, 1),), ((0, 3),), (("2", "0.5"),), (("-3", "0.1"),), (("100", "5"),), (("10", "-10"),), (("40", "0.5"),), (("80", "1"),), (("-50", "-2"),), (("2.5", "-1"),), (("5", "8"),)])
    # The block series carrying the digits it cancels, most beside the diagonal far out.
    rows("ei", mp.ei, [(("58", "57"),), (("40", "-39.9"),), (("-2.9", "0.5"),), (("0.2", "-2.95"),)])
    domain("ei", [0], "Exponential integral Ei")

    # ---- complete integrals: the mean for every m below 1; a real m above
    # 1 and complex m on the principal branch (the circle |m - 1| = 1 too).
    rows("ellintk", mp.ellipk, [(0,), ("0.5",), ("-0.5",), ("0.49",), ("0.9",), ("-1000",), ("-1e10",),
                                ("2",), ("3",), ("1.5",), ("10",), ("1e-20",)])
    rows("ellintk", mp.ellipk, [("0.999999",)], dbl=10)
    rows("ellintk", mp.ellipk, [("0.99999999999999999999",)], dbl="-")
    rows("ellintk", mp.ellipk, [(("1", "1"),), (("0.5", "0.5"),), (("-3", "0.2"),), (("5", "-0.001"),), ((0, 2),), (("1", "-1"),), (("-50", "-60"),)])
    # K alone by the means of the ratio b/a: next to the branch point 1, tiny,
    # huge, just below the cut beyond 1.
    rows("ellintk", mp.ellipk, [(("1", "1e-10"),), (("1e-20", "1e-20"),), (("-1e6", "1"),), (("5", "-1e-12"),)])
    rows("ellinte", mp.ellipe, [(0,), ("0.5",), (1,), ("-0.5",), ("0.99",), ("-1000",), ("2",), ("3",)])
    rows("ellinte", mp.ellipe, [("0.99999999999999999999",)], dbl="-")
    rows("ellinte", mp.ellipe, [(("1", "1"),), (("-2", "-2"),), (("0.3", "-2"),)])
    # A real m far beyond 1: Re E(m) = (pi/4) (1 - mu) / sqrt(m) 2F1(3/2, 3/2; 2; mu),
    # mu = 1/m, is 1e-300 of the imaginary part at m = 1e300. Each part:
    # mpmath at 800 digits, confirmed by that closed form.
    def beyond_one(m):
        with mp.workdps(800):
            m_ = mp.mpf(m)
            direct = mp.ellipe(m_)
            mu = 1 / m_
            closed = mp.pi / 4 * (1 - mu) / mp.sqrt(m_) * mp.hyp2f1(1.5, 1.5, 2, mu)
            assert abs(direct.real - closed) <= abs(closed) * mp.mpf("1e-60"), m
        rr.row("ellinte", [token(m)], "c:%s,%s" % tuple(rr.value(part, small=True)[2:] for part in (direct.real, direct.imag)))
    rr.section("ellinte-beyond-one-parts", 30, 13, each_part=True)
    for m in ("7.5", "1e20", "1e50", "1e300"):
        beyond_one(m)
    _section[0] = None
    domain("ellintk", [1], "EllIntK")

    # ---- incomplete integrals (amplitude in radians, parameter m)
    rows("iellintf", mp.ellipf, [("3", "0.5"), ("-3", "0.5"), ("0.5", "0.3"), ("1", "-1"),
                                 ("1.5", "0.99"), ("0.7", "2"), ("10", "0.3"), ("-100", "0.2"),
                                 ("1.2", "-30"), (0, "0.5"), ("1", 0)])
    # F(phi | 1) = ln((1 + sin phi) / cos phi); mpmath's ellipf loses digits
    # this close to the pole.
    rows("iellintf", (lambda phi, m: mp.log((1 + mp.sin(phi)) / mp.cos(phi))), [(HALF_PI_60, 1)], dbl="-")
    rows("iellinte", mp.ellipe, [(mp.nstr(mp.pi / 2 - mp.mpf("1e-9"), 60), "0.5"), ("3", "0.5"),
                                 ("1", "-1"), ("-2", "0.8"), ("1.5", 1), ("0.5", 0), ("20", "0.9"),
                                 ("0.3", "5")])
    # Amplitudes of any size: each of the 3e19 periods here adds 2 E(m) (2 K(m)).
    with mp.workdps(90):
        rows("iellinte", mp.ellipe, [("1e20", "0.5"), ("-3e25", "0.9")])
        rows("iellintf", mp.ellipf, [("1e20", "0.5")])
    with mp.workdps(450):
        rows("iellinte", mp.ellipe, [("1e400", "0.5")], dbl="-")
    rows("iellintpi", mp.ellippi, [("0.5", "1", "0.3"), ("-2", "1.2", "0.5"), (0, "3", "0.5"),
                                   ("0.3", "-4", "0.2"), ("0.9", "1.5", "-1"), ("1.5", "0.5", "0.5")])
    rows("ellintpi", mp.ellippi, [(0, "0.5"), ("0.5", "0.5"), ("-3", "0.9"), ("0.99", "0.1"),
                                  ("0.3", "-2")])
    domain("iellintf", ["2", 1], "IEllIntF")
    domain("iellintf", ["1", "1.5"], "IEllIntF")
    domain("iellintf", [("1", "1"), "0.5"], "IEllIntF")
    domain("iellinte", ["1", "3"], "IEllIntE")
    domain("ellintpi", [1, "0.5"], "EllIntPi")
    domain("ellintpi", [2, "0.5"], "EllIntPi")
    domain("ellintpi", ["0.5", 1], "EllIntPi")
    domain("iellintpi", ["3", "1.5", "0.5"], "IEllIntPi")

    # ---- Jacobi functions: the real kernel for every real m (AGM scale in
    # (0, 1), closed forms at 0 and 1, transformations beyond); complex u by
    # the addition formulas, complex m by the lattice sums.
    real_cases = [("0.7", "0.5"), ("1", "-0.5"), ("0.5", "2"), ("0.5", "-1.5"),
                  ("0.5", "-1"), ("1", 0), ("1", 1), ("100", "0.3"), ("-5", "0.9"), ("2", "1e-9"),
                  ("2", "1e-10"), ("3", "0.9999999998"), ("0.25", "-40"), ("4", "7"), ("-60", 1),
                  ("1e-15", "0.5"),
                  # the means' recurrence: at and beside K, negative and large u, tiny m
                  ("1.85", "0.5"), ("-1.85", "0.5"), ("3.7", "0.5"), ("-0.3", "0.7"),
                  ("1.5", "1e-30"), ("2.5", "0.999999")]
    for name in ("jacsn", "jaccn", "jacdn"):
        rows(name, (lambda u, m, n=name: jacobi(n, u, m)), real_cases)
        # A double holds 1 - m to 6 digits only: ill-conditioned there.
        rows(name, (lambda u, m, n=name: jacobi(n, u, m)), [("30", "0.99999999995")], dbl=6)
        # u sn'/sn is about 1e5 there (ill-conditioned): the double's
        # reduction by 2K over 3e4 periods costs it about 5 digits.
        rows(name, (lambda u, m, n=name: jacobi(n, u, m)), [("123456.75", "0.6")], dbl=9)
    complex_cases = [(("1", "1"), "0.5"), ((0, 1), 0), ((0, 1), 1), (("0.3", "2"), "0.2"),
                     (("2", "-1"), "-3"), (("1", "0.5"), "2"), ("0.5", ("0.5", "0.5")),
                     (("0.3", "0.7"), ("0.5", "0.5")), (("2", "1"), ("0.2", "-0.4")),
                     ("0.5", ("1", "1")), (("1", "0.5"), ("-3", "0.2")), (("3", "0"), ("0.01", "0.01")),
                     (("1e-12", "1e-12"), ("0.3", "0.4")),
                     # the lattice walk: far from the real axis, m near 1 and near 0
                     (("0.3", "5"), ("0.5", "0.5")), (("-1.5", "-3"), ("0.3", "-0.2")),
                     (("0.1", "0.1"), ("0.9", "0.05")), (("1.2", "0.4"), ("0.01", "0.01"))]
    for name in ("jacsn", "jaccn", "jacdn"):
        rows(name, (lambda u, m, n=name: jacobi(n, u, m)), complex_cases)
    # A complex m by the descending Landen transformation with complex means:
    # beyond and below the reduction by 2iK' (|Im u pi/2K| = 20), many periods
    # 4K away, m near 0, near 1, large, just off both cuts, a u just above the
    # Taylor series' disc. Beside a pole of sn (iK') and the zeros of cn (K)
    # and dn (K + iK') a double keeps about 8 digits of u's distance to them.
    landen_cases = [(("0.3", "40"), ("0.5", "0.5")), (("1", "-60"), ("0.3", "-0.2")),
                    (("0.2", "18"), ("0.5", "0.5")), (("0.2", "24"), ("0.5", "0.5")),
                    (("1", "30"), ("1e-8", "1e-8")), (("-123.4", "0.1"), ("0.2", "-0.4")), (("0.5", "0.5"), ("50", "10")),
                    (("0.7", "0.3"), ("-30", "0.5")), (("0.5", "0.2"), ("1", "1e-6")),
                    (("0.7", "0.3"), ("-3", "1e-10")), (("0.4", "-0.6"), ("2", "0.001")),
                    (("2e-9", "1e-9"), ("0.5", "0.5"))]
    near = mp.mpf("1e-6")
    m_near = mp.mpc("0.5", "0.5")
    k_near, kp_near = mp.ellipk(m_near), mp.ellipk(1 - m_near)

    def decimal(z):
        return tuple(mp.nstr(t, 40, min_fixed=-mp.inf, max_fixed=mp.inf) for t in (mp.re(z), mp.im(z)))
    singular_cases = [(decimal(1j * kp_near + near), ("0.5", "0.5")),
                      (decimal(k_near + near * mp.mpc(0.1, 0.1)), ("0.5", "0.5")),
                      (decimal(k_near + 1j * kp_near + near / 10), ("0.5", "0.5"))]
    for name in ("jacsn", "jaccn", "jacdn"):
        rows(name, (lambda u, m, n=name: jacobi(n, u, m)), landen_cases)
        rows(name, (lambda u, m, n=name: jacobi(n, u, m)), singular_cases, dbl=8)
        # sn = 0.04 there: u sn'/sn = 25000 costs a double 4.4 digits.
        rows(name, (lambda u, m, n=name: jacobi(n, u, m)), [(("1000.5", "0.5"), ("0.5", "0.5"))], dbl=11)
    for name in ("jacns", "jacnc", "jacnd", "jaccd", "jacdc", "jacds", "jaccs", "jacsc", "jacsd"):
        rows(name, (lambda u, m, n=name: jacobi(n, u, m)), [("0.7", "0.5"), ("1.3", "-0.4"), ("0.4", "3"),
                                                            (("0.3", "0.2"), "0.6"),
                                                            ("0.6", ("0.4", "0.1"))])
    rows("jacphi", am, [("0.7", "0.5"), ("1", "-0.5"), ("10", "0.9"), ("-7", "0.3"), ("1", 0), ("1", 1),
                        ("0.5", "2"), ("1.85", "0.5"), ("-3.7", "0.5"), ("1.5", "1e-30")])
    rows("jacphi", am, [("30", "0.99999999995")], dbl=6)
    rows("jacphi", amc, [(("0.4", "0.3"), "0.6"), (("5", "0.2"), "0.5")])
    # A huge u: the reduction by the period 2K keeps the working digits
    # after the point (an exact 1e300 needs about 340 digits of K and pi);
    # the parameter transformations m > 1, m < 0 and m = 0 likewise. The
    # double build has no such digits and refuses (|u| beyond 1e10).
    with mp.workdps(450):
        huge_cases = [("1e300", "0.5"), ("1e30", "0.5"), ("-1e60", "0.5"), ("1e60", "3"), ("1e60", "-2"),
                      ("1e60", 0), ("123456789012345678901234567890.123456789", "0.123456789"),
                      (("1e60", "0.5"), "0.5")]
        for name in ("jacsn", "jaccn", "jacdn"):
            rows(name, (lambda u, m, n=name: jacobi(n, u, m)), huge_cases, dbl="-")
        rows("jacsc", (lambda u, m: jacobi("jacsc", u, m)), [("1e300", "0.7")], dbl="-")
        rows("jacphi", am_far, [("1e300", "0.5")], dbl="-")
    use_section("jacobi-huge-double", "-", 13)
    for name, display in (("jacsn", "SN"), ("jacdn", "DN")):
        rr.row(name, [token("1e300"), token("0.5")], rr.error("Jakobian function %s: the function cannot be evaluated."
                                                             % display))
    # Beyond the sine's argument reduction, and a complex parameter's
    # reduction at the working digits beyond 1e10 periods.
    domain("jaccn", ["1e20", ("0.5", "0.1")], "Jakobian function CN")
    use_section("jacobi-beyond-reduction", 30, "-")
    rr.row("jacsn", [token("1e950"), token("0.5")], rr.error("Jakobian function SN: the function cannot be evaluated."))
    for name, display in (("jacns", "NS"), ("jaccs", "CS"), ("jacds", "DS")):
        domain(name, [0, "0.5"], "Jakobian function " + display)
    error("jacns", [(0, 0), ("0.5", "0.5")], "Divide by zero: the function cannot be evaluated.")

    # ---- orthogonal polynomials (degree an integer from 1 to 2^31 - 1)
    rows("cheb1", mp.chebyt, [(3, "0.5"), (2, "0.5"), (1, "0.3"), (10, "1.5"), (7, "-2.5")])
    rows("cheb1", (lambda n, x: mp.cos(n * mp.acos(x))), [(1000, "0.3")])
    rows("cheb1", (lambda n, x: mp.cos(n * mp.acos(x))), [(100000, "0.77")], dbl=10)
    cheb2 = (lambda n, x: mp.sqrt(1 - x * x) * mp.chebyu(n - 1, x))
    rows("cheb2", cheb2, [(2, "0.5"), (1, "0.6"), (7, "-0.3")])
    rows("cheb2", (lambda n, x: mp.sin(n * mp.acos(x))), [(5, 1), (100, "0.7"), (3000, "-0.999")])
    rows("herm", mp.hermite, [(3, "0.5"), (2, 1), (1, "0.25"), (30, "2.5"), (7, "-3")])
    rows("herm", mp.hermite, [(100, "0.123456789"), (150, "0.5")])
    rows("herm", mp.hermite, [(400, "0.123456789")], dbl="-")
    rows("lagu", laguerre, [(2, "0.3"), (1, "0.5"), (50, "10"), (20, "-4"), (32, "0.3")])
    row("lagu", [1, 1], 0)   # L_1(1) = 1 - 1, exactly
    rows("lege", mp.legendre, [(2, "0.5"), (5, "0.3"), (9, "2")])
    rows("lege", legendre_by_recurrence, [(100, "0.3"), (5000, "0.999")])
    # Large degrees: Chebyshev by its closed forms (from degree 65), the
    # angle carried to the digits the degree magnifies. A double's x, or the
    # long double angle, is magnified n times: those rows keep 9 digits.
    def cheb1_closed(n, x):
        if abs(x) <= 1:
            return mp.cos(n * mp.acos(x))
        return (-1) ** int(n) * mp.cosh(n * mp.acosh(-x)) if x < 0 else mp.cosh(n * mp.acosh(x))
    cheb2_closed = (lambda n, x: mp.sin(n * mp.acos(x)))
    rows("cheb1", cheb1_closed, [(65, "0.75"), (100, "1.5"), (1001, "-1.25"), (1000, 0), (1002, "-0"),
                                 (1001, 0), (2000, 1), (2001, -1)])
    rows("cheb2", cheb2_closed, [(65, "-0.25"), (66, "-0.25"), (1001, 0), (1003, 0), (1000, 0)])
    rows("cheb1", cheb1_closed, [(2147483647, "0.5"), (1000000, "0.3")], dbl=9)
    rows("cheb2", cheb2_closed, [(2147483647, "0.5"), (2147483646, "-0.0001")], dbl=9)
    # Beside +-1 a double's rounding of x moves the result n / sin(t) times
    # as much (about 1e11 here): nothing to compare in that build.
    rows("cheb1", cheb1_closed, [(2147483647, "1.0000000001"), (2147483647, "-1.5"), (1000, "1e400"),
                                 (123456789, "-0.999999")], dbl="-")
    rows("cheb2", cheb2_closed, [(7654321, "0.9999999999")], dbl="-")
    # Hermite, Laguerre and Legendre run their recurrences where their
    # large-degree expansions do not serve (gen_specfun_large_degree.py has
    # those). The double build runs them in the 113-bit float, whose
    # rounding stays far below a double's over a million steps.
    rows("lagu", laguerre, [(20000, "0.5"), (1000, 0), (500000, "1e-10")])
    rows("lege", legendre_by_recurrence, [(100000, "0.25")])
    use_section("lagu-double-degrees", "-", 13)
    for n, x in [(1000000, 0), (1000000, "1e-12")]:
        rr.row("lagu", [token(n), token(x)], rr.value(laguerre(n, value(x))))
    domain("herm", [2147483647, "0.3"], "Herm")
    domain("cheb1", [0, "0.5"], "Cheb1, Cheb2")
    domain("cheb1", [2, (0, 1)], "Cheb1, Cheb2")
    domain("cheb2", [3, "1.0000001"], "Cheb1, Cheb2")
    domain("herm", [-1, 1], "Herm")
    domain("lege", [4294967298, "0.5"], "Lege")
    domain("lagu", [2147483648, 1], "Lagu")
    error("cheb1", ["2.0", "0.5"],
          "Real number cannot be converted to integer number: the function cannot be evaluated.")


# ---- beside the zeros ------------------------------------------------------------------
# Points at small distances from zeros of the Jacobi functions and of the
# polynomials, where the result is far below the terms that form it: the
# arbitrary-precision build shows all its 21 significant digits right there.
# A double holds no such distance (its x is another point): those rows are
# for that build only where the distance is 1e-6, with the digits a double
# keeps after the cancellation.
BESIDE_ZERO_DISTANCES = ["1e-25", "-1e-32", "1e-38"]


def beside(zero, distance):
    """zero + distance as a decimal of 75 significant digits (its own value is
    what the reference takes)."""
    return mp.nstr(zero + mp.mpf(distance), 75, strip_zeros=False)


def beside_zero_rows(name, f, zeros, arguments, ap=21, double_digits=6):
    """f at the zeros moved by each distance (AP), and by 1e-6 (both builds);
    arguments(x) gives the row's arguments for the point x."""
    for distances, dbl in [(BESIDE_ZERO_DISTANCES, "-"), (["1e-6"], double_digits)]:
        for z in zeros:
            for d in distances:
                args = arguments(beside(z, d))
                use_section(name + "-beside-its-zeros", ap, dbl)
                rr.row(name, [token(a) for a in args], rr.value(f(*[value(a) for a in args]), small=True))


def jacobi_zero_rows():
    # sn (and sc, sd) vanish at 2jK, cn (and cd) at (2j+1)K, 0 < m < 1 and
    # m < 0; for m > 1 sn at 2jK(1/m)/sqrt m and dn at (2j+1)K(1/m)/sqrt m.
    for m in ["0.5", "0.9", "-2"]:
        k = mp.ellipk(mp.mpf(m))
        sn_zeros = [2 * k, 4 * k] if m == "0.5" else [2 * k]
        cn_zeros = [k, 3 * k, 101 * k] if m == "0.5" else [k]
        for name in ["jacsn", "jacsc", "jacsd"]:
            beside_zero_rows(name, lambda u, mm, n=name: jacobi(n, u, mm), sn_zeros, lambda x: (x, m))
        for name in ["jaccn", "jaccd", "jacsc", "jacnc"]:
            beside_zero_rows(name, lambda u, mm, n=name: jacobi(n, u, mm), cn_zeros, lambda x: (x, m))
    m = mp.mpf(3)
    k = mp.ellipk(1 / m) / mp.sqrt(m)
    beside_zero_rows("jacsn", lambda u, mm: jacobi("jacsn", u, mm), [2 * k], lambda x: (x, 3))
    beside_zero_rows("jacdn", lambda u, mm: jacobi("jacdn", u, mm), [k], lambda x: (x, 3))


def polynomial_zero_rows():
    from scipy import special as sp

    def refined(f, guesses):
        with mp.workdps(150):
            # (verified below by the rows themselves: the values at 1e-38 from the
            # zero are 1e-38 times the slope; the tolerance is absolute.)
            return [mp.findroot(f, mp.mpf(float(g)), verify=False) for g in guesses]

    def at(f):
        def g(n, x):
            with mp.workdps(200):
                return +f(int(n), x)
        return g

    lege = at(legendre_by_recurrence)
    herm = at(mp.hermite)
    lagu = at(laguerre)
    for n, pick in [(7, [1, 5]), (30, [3, 20]), (150, [10, 75])]:
        zeros = refined(lambda x: legendre_by_recurrence(n, x), [sp.roots_legendre(n)[0][i] for i in pick])
        beside_zero_rows("lege", lege, zeros, lambda x, n=n: (n, x))
    for n, pick in [(6, [3, 5]), (25, [13, 20]), (100, [55])]:
        zeros = refined(lambda x: mp.hermite(n, x), [sp.roots_hermite(n)[0][i] for i in pick])
        beside_zero_rows("herm", herm, zeros, lambda x, n=n: (n, x))
    for n, pick in [(5, [0, 3]), (20, [2, 15]), (80, [10])]:
        zeros = refined(lambda x: laguerre(n, x), [sp.roots_laguerre(n)[0][i] for i in pick])
        beside_zero_rows("lagu", lagu, zeros, lambda x, n=n: (n, x))
    # Chebyshev: cos((2k - 1) pi / 2n) and, for sqrt(1 - x^2) U_(n-1) = sin(n t), cos(k pi / n).
    cheb1 = at(lambda n, x: mp.cos(n * mp.acos(x)))
    cheb2 = at(lambda n, x: mp.sin(n * mp.acos(x)))
    for n in [7, 100]:
        beside_zero_rows("cheb1", cheb1, [mp.cos(3 * mp.pi / (2 * n))], lambda x, n=n: (n, x))
        beside_zero_rows("cheb2", cheb2, [mp.cos(2 * mp.pi / n)], lambda x, n=n: (n, x))


def exact_point_rows():
    # Exact values at exact points, reached through a cancellation or not.
    use_section("exact-points", 30, 13)
    for name in ["jacsn", "jacsc", "jacsd", "jacphi"]:
        for m in ["0.5", "-2", "3", 0, 1]:
            rr.row(name, [token(0), token(m)], "r:0")
    for name, n, x in [("lege", 7, 0), ("herm", 9, 0), ("lagu", 1, 1), ("cheb1", 5, 0), ("cheb2", 3, "0.5"),
                       ("cheb2", 4, 0), ("cheb1", 101, 0), ("cheb2", 102, 0)]:
        rr.row(name, [token(n), token(x)], "r:0")


def probe_rows():
    # Found by the probe (beside_zeros.py): erfc beside its first complex
    # zero, where 1 + erf(-z) cancels.
    rr.section("erfc-beside-its-complex-zeros", 21, "-", each_part=True)
    beside_zeros.table_rows("erf", lambda f, args: f == "erfc")
    # The amplitude of a complex u beside the real axis: Im am = -ln |cn + i sn|.
    rr.section("jacphi-beside-the-real-axis", 21, "-", each_part=True)
    beside_zeros.table_rows("axis", lambda f, args: f == "jacphi")


def exact_double(x):
    """The double nearest x, written as its exact decimal expansion (so both
    builds read the same number)."""
    import decimal
    return str(decimal.Decimal(float(x))).replace("E", "e")


def beside_zero_double_rows():
    # The zeros at the double nearest each, where the double build lands when
    # a user types one: the reference is the value at that exact double (far
    # below the terms that form it); the double build reaches its digits
    # through its 113-bit recomputation beside a zero.
    from scipy import special as sp

    def rows_at(name, f, zeros, arguments):
        use_section(name + "-beside-its-zeros-double", 21, 14)
        for z in zeros:
            args = arguments(exact_double(z))
            with mp.workdps(300):
                v = +f(*[value(a) for a in args])
            rr.row(name, [token(a) for a in args], rr.value(v, small=True))

    def refined(f, guesses):
        with mp.workdps(150):
            return [mp.findroot(f, mp.mpf(float(g)), verify=False) for g in guesses]

    def recurrence(step, p0, p1):
        def f(n, x):
            a, b = p0(x), p1(x)
            for k in range(2, int(n) + 1):
                a, b = b, step(k, x, b, a)
            return b
        return f

    lege = recurrence(lambda k, x, p1, p0: ((2 * k - 1) * x * p1 - (k - 1) * p0) / k, lambda x: 1, lambda x: x)
    herm = recurrence(lambda k, x, p1, p0: 2 * (x * p1 - (k - 1) * p0), lambda x: 1, lambda x: 2 * x)
    lagu = recurrence(lambda k, x, p1, p0: ((2 * k - 1 - x) * p1 - (k - 1) * p0) / k, lambda x: 1, lambda x: 1 - x)
    for n, pick in [(5, [0, 3]), (20, [4, 15]), (100, [30, 60]), (1000, [1, 500])]:
        zeros = refined(lambda x: lege(n, x), [sp.roots_legendre(n)[0][i] for i in pick])
        rows_at("lege", lege, zeros, lambda x, n=n: (n, x))
    for n, pick in [(5, [0, 3]), (20, [4, 15]), (100, [30, 60])]:
        zeros = refined(lambda x: herm(n, x), [sp.roots_hermite(n)[0][i] for i in pick])
        rows_at("herm", herm, zeros, lambda x, n=n: (n, x))
    for n, pick in [(5, [0, 3]), (20, [2, 15]), (100, [10, 60]), (1000, [5, 300])]:
        zeros = refined(lambda x: lagu(n, x), [sp.roots_laguerre(n)[0][i] for i in pick])
        rows_at("lagu", lagu, zeros, lambda x, n=n: (n, x))
    # cos(n t) vanishes at t = (2k - 1) pi / 2n, sin(n t) at k pi / n.
    cheb1 = lambda n, x: mp.cos(n * mp.acos(x))
    cheb2 = lambda n, x: mp.sin(n * mp.acos(x))
    for n, ks in [(5, [1, 2]), (20, [3, 9]), (100, [7, 40]), (1000, [3, 301]), (2000000, [5, 700001])]:
        with mp.workdps(150):
            rows_at("cheb1", cheb1, [mp.cos((2 * k - 1) * mp.pi / (2 * n)) for k in ks], lambda x, n=n: (n, x))
            rows_at("cheb2", cheb2, [mp.cos(k * mp.pi / n) for k in ks], lambda x, n=n: (n, x))
    # Jacobi: sn (sc, sd) vanishes at 2jK, cn (cd) at (2j+1)K, 0 < m < 1 and
    # m < 0; for m > 1 sn at 2jK(1/m)/sqrt m and dn at (2j+1)K(1/m)/sqrt m.
    # (m as a double too: at 0.99 the zero moves by some 1e-15 with its rounding)
    jac = lambda name: (lambda u, m: jacobi(name, u, m))
    for m in ["0.5", exact_double("0.99"), "-2"]:
        with mp.workdps(150):
            k = mp.ellipk(mp.mpf(m))
        for name in ["jacsn", "jacsc", "jacsd"]:
            rows_at(name, jac(name), [2 * k, 4 * k, 200 * k], lambda x, m=m: (x, m))
        for name in ["jaccn", "jaccd", "jacnc"]:
            rows_at(name, jac(name), [k, 3 * k, 101 * k], lambda x, m=m: (x, m))
    with mp.workdps(150):
        k3 = mp.ellipk(1 / mp.mpf(3)) / mp.sqrt(3)
    rows_at("jacsn", jac("jacsn"), [2 * k3, 6 * k3], lambda x: (x, 3))
    rows_at("jacdn", jac("jacdn"), [k3, 5 * k3], lambda x: (x, 3))


def beside_zero_main():
    jacobi_zero_rows()
    polynomial_zero_rows()
    beside_zero_double_rows()
    exact_point_rows()
    probe_rows()


main()
beside_zero_main()
