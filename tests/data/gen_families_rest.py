"""Writes func_families_rest.txt: values of the elliptic, Jacobi, tangent and
exponential-integral families where a form cancels or a rule leaves its
range, each part met against its own size (parts=each): the third-kind
integral of a far negative characteristic (F and the RJ term cancel to
1/sqrt(-n) of F); tan, ctg and tanh of an imaginary part of 1e4 and more,
whose real part (about e^(-2|y|)) lies far below; Ei at x + iy with y far
below 1 but not below x (beside the logarithm's branch point); E(m) beside
m = 1 with an imaginary part not below the distance to 1; the Jacobi
functions of a real u and a parameter 1 + i eps; beta of a tiny and a
larger argument, whose shifted products leave the double's range; Gamma
and beta at ordinary arguments to the double's last digits; 1F1 of a
negative a at a large z, its series cancelling hundreds of digits; series
whose terms grow again as a lower parameter far below 0 nears its pole;
Gamma(a, z) of a large negative a inside |a| + 1; the logarithms of
points beside |z| = 1 that a double holds exactly (written out in full),
whose real part lies some 1e-17 below the imaginary one;
psi, ln|Gamma| and H at the doubles nearest their negative zeros; psi
beside 0 and H beside 0 and -1 at a complex point whose real part lies
far below (the real part of H(i eps) is zeta(3) eps^2); the elliptic
integrals of m = -1e100000, whose sums with 1 the number would carry whole,
and likewise Laguerre, atan, atanh and the incomplete gamma at 1e100000 or
1e-100000 (Gamma(+-eps, x) is E1(x) to eps), and ln Gamma far up the
imaginary direction, beyond the reflection's range.

Usage: /usr/bin/python3 gen_families_rest.py > func_families_rest.txt
mpmath at 300 digits (or more where two precisions disagree), confirmed at
150 more; the Jacobi functions also against their first-order forms about
m = 1 (Abramowitz and Stegun 16.15), to the 25 digits those keep.
"""
import mpmath
from mpmath import mp, mpc, mpf

import reference_rows as rr
from gen_func_small_parts import carg, cvalue, num, section_rows
from probe_small_parts import jac


def checked(f, *args):
    """f(args) at 300 digits (or twice the orders the value's parts span plus
    120), confirmed at 150 more."""
    dps = 300
    for _ in range(3):
        with mp.workdps(dps):
            a = f(*[mpmath.mpmathify(x) for x in args])
        with mp.workdps(dps + 150):
            b = f(*[mpmath.mpmathify(x) for x in args])
        a, b = mpc(a), mpc(b)
        if all(p == q == 0 or abs(p - q) <= abs(q) * mpf(10) ** -40 for p, q in ((a.real, b.real), (a.imag, b.imag))):
            return b
        dps *= 2
    raise ValueError("references disagree: %s" % (args,))


def real_args(*xs):
    return [rr.arg(x) for x in xs]


def far_negative_characteristic_rows():
    rows = []
    for n, m in (("-1e40", "0.5"), ("-1e60", "0.5"), ("-1e300", "0.5"), ("-1e60", "-3")):
        rows.append(("ellintpi", real_args(n, m), "r:" + num(checked(mpmath.ellippi, n, m).real)))
    for n, phi, m in (("-1e60", "1", "0.5"), ("-1e40", "7.5", "0.999999"), ("-1e35", "-0.3", "0")):
        rows.append(("iellintpi", real_args(n, phi, m), "r:" + num(checked(mpmath.ellippi, n, phi, m).real)))
    return rows


def large_imaginary_tangent_rows():
    rows = []
    for name, f, re, im in (("tan", mpmath.tan, "1", "-1e5"), ("tan", mpmath.tan, "-2", "7e4"),
                            ("ctg", mpmath.cot, "0.5", "-1e5"), ("tanh", mpmath.tanh, "-1e5", "2"),
                            ("ctgh", mpmath.coth, "7e4", "-0.5")):
        rows.append((name, [carg(re, im)], cvalue(checked(f, mpc(mpf(re), mpf(im))))))
    return rows


def ei_beside_branch_point_rows():
    rows = []
    for re, im in (("1e-60", "1e-50"), ("-1e-60", "1e-50"), ("1e-30", "-1e-20"), ("-1e-30", "-1e-20"),
                   ("1e-300", "1e-30"), ("1e-40", "1e-30")):
        rows.append(("ei", [carg(re, im)], cvalue(checked(mpmath.ei, mpc(mpf(re), mpf(im))))))
    return rows


def e_beside_one_rows():
    rows = []
    for re, im in (("1", "1e-20"), ("1", "1e-5"), ("1.0001220703125", "-1e-8")):
        rows.append(("ellinte", [carg(re, im)], cvalue(checked(mpmath.ellipe, mpc(mpf(re), mpf(im))))))
    return rows


def e_beside_one_beyond_double_rows():
    """1 - 1e-60 + 1e-50 i: the double holds 1 + 1e-50 i."""
    with mp.workdps(120):
        m = mpc(1 - mpf("1e-60"), mpf("1e-50"))
    return [("ellinte", [carg("0." + "9" * 60, "1e-50")], cvalue(checked(mpmath.ellipe, m)))]


def beta_of_far_apart_rows():
    rows = []
    for a, b in (("1e-300", "1e5"), ("1e-300", "2.5"), ("1e-300", "1e200"), ("1e-30", "1e200"),
                 ("1e200", "1e-300"), ("2.5", "1e100"), ("1e-5", "1e300"), ("0.5", "1e5")):
        rows.append(("beta", real_args(a, b), "r:" + num(checked(mpmath.beta, a, b).real)))
    return rows


def gamma_and_beta_to_the_last_digit_rows():
    """The double build's Gamma and beta at ordinary arguments to 15 digits
    (e^(ln Gamma) formed in doubles kept |ln Gamma| units of the last place);
    arguments a double holds exactly, so that only the function's rounding
    counts."""
    rows = []
    for x in ("0.5", "3.75", "25.25", "100.75", "-4.5", "-0.0001220703125", "171.5", "1e-300"):
        rows.append(("gamma", real_args(x), "r:" + num(checked(mpmath.gamma, x).real)))
    for a, b in (("0.25", "0.375"), ("10.5", "20.25"), ("-2.5", "3.75"), ("0.5", "30"), ("300.5", "200.25"),
                 ("3.75", "100.25"), ("-100.5", "30.25")):
        rows.append(("beta", real_args(a, b), "r:" + num(checked(mpmath.beta, a, b).real)))
    return rows


def exact_double(x):
    """The decimal that a double holds for x, written out in full."""
    return mpmath.nstr(mpf(float(x)), 60, min_fixed=-100, max_fixed=100).rstrip("0")


def logarithms_beside_unit_circle_rows():
    rows = []
    for name, f, re, im in (("ln", mpmath.log, "0.6", "0.8"), ("ln", mpmath.log, "0.8", "-0.6"),
                            ("ln", mpmath.log, "-0.28", "0.96"), ("log", mpmath.log10, "-0.6", "0.8")):
        a, b = exact_double(re), exact_double(im)
        rows.append((name, [carg(a, b)], cvalue(checked(f, mpc(mpf(a), mpf(b))))))
    return rows


def gamma_family_beside_negative_zeros_rows():
    """Each zero rounded to a double, written out in full: both builds hold it."""
    rows = []
    with mp.workdps(60):
        psi_zeros = [mpmath.findroot(mpmath.digamma, x) for x in ("-0.5", "-1.57", "-2.61", "-9.7")]
        ln_zeros = [mpmath.findroot(lambda t: mpmath.loggamma(t).real, x) for x in ("-2.45", "-2.75")]
        h_zero = mpmath.findroot(mpmath.harmonic, "-1.5")
    for z in psi_zeros:
        x = exact_double(z)
        rows.append(("psi", [rr.arg(x)], "r:" + num(checked(mpmath.digamma, x).real)))
    for z in ln_zeros:
        x = exact_double(z)
        rows.append(("lngamma", [rr.arg(x)], cvalue(checked(mpmath.loggamma, x))))
    x = exact_double(h_zero)
    rows.append(("harmonic", [rr.arg(x)], "r:" + num(checked(mpmath.harmonic, x).real)))
    return rows


def psi_beside_origin_rows(beyond_double):
    rows = []
    points = ((("psi", "0", "1e-300"), ("harmonic", "-1", "1e-20"), ("harmonic", "-1", "-1e-150"))
              if not beyond_double else (("harmonic", "-1", "1e-300"),))
    fs = {"psi": mpmath.digamma, "harmonic": mpmath.harmonic}
    for name, re, im in points:
        rows.append((name, [carg(re, im)], cvalue(checked(fs[name], mpc(mpf(re), mpf(im))))))
    return rows


def carlson_pi(n, phi, m):
    """Pi(n; phi | m) by Carlson's forms (mpmath's ellippi is slow at m = -1e100000)."""
    s, c2 = mpmath.sin(phi), mpmath.cos(phi) ** 2
    s2 = s * s
    q, p = 1 - m * s2, 1 - n * s2
    return s * mpmath.elliprf(c2, q, 1) + n / 3 * s ** 3 * mpmath.elliprj(c2, q, 1, p)


def huge_negative_parameter_rows():
    m = "-1e100000"
    return [("ellintk", real_args(m), "r:" + num(checked(mpmath.ellipk, m).real)),
            ("ellinte", real_args(m), "r:" + num(checked(mpmath.ellipe, m).real)),
            ("iellintpi", real_args("0.5", "1.5", m), "r:" + num(checked(carlson_pi, "0.5", "1.5", m).real)),
            ("ellintpi", real_args("0.5", m),
             "r:" + num(checked(lambda n, mm: carlson_pi(n, mpmath.pi / 2, mm), "0.5", m).real))]


def far_apart_sum_rows():
    """Arguments whose exact sums with small integers would exceed the number's digits."""
    return [("lagu", [rr.arg(3), rr.arg("1e100000")], "r:" + num(checked(lambda x: mpmath.laguerre(3, 0, x), "1e100000").real)),
            ("lagu", [rr.arg(40), rr.arg("1e100000")], "r:" + num(checked(lambda x: mpmath.laguerre(40, 0, x), "1e100000").real)),
            # first-order terms, exact to eps^2: atan z = z, atanh(eps + iy) = eps/(1 + y^2) + i atan y
            ("atan", [carg("1e-100000", "1e-100000")], "c:1e-100000,1e-100000"),
            ("atanh", [carg("1e-100000", "0.5")], "c:8e-100001,%s" % num(mpmath.atan(mpf("0.5")))),
            ("gammai", real_args("1e-100000", "1"), "r:" + num(mpmath.e1(1))),
            ("gammai", real_args("-1e-100000", "3"), "r:" + num(mpmath.e1(3))),
            ("lngamma", [carg("0", "1e100000")], cvalue(checked(mpmath.loggamma, mpc(0, mpf("1e100000"))))),
            ("lngamma", [carg("-5", "1e1000")], cvalue(checked(mpmath.loggamma, mpc(-5, mpf("1e1000")))))]


def jacobi_beside_one(name, u, eps):
    """f(u | 1 + i eps) from the first-order forms about m = 1 (Abramowitz and
    Stegun 16.15, m1 = -i eps; relative error about eps)."""
    with mp.workdps(200):
        u = mpf(u)
        m1 = mpc(0, -eps)
        t, s = mpmath.tanh(u), mpmath.sech(u)
        w = m1 / 4 * (mpmath.sinh(u) * mpmath.cosh(u) - u)
        v = {"s": t + w * s * s, "c": s - w * t * s,
             "d": s + m1 / 4 * (mpmath.sinh(u) * mpmath.cosh(u) + u) * t * s, "n": mpf(1)}
        return v[name[3]] / v[name[4]]


def jacobi_parameter_rows():
    rows = []
    for name in ("jacsn", "jaccn", "jacdn", "jacsc", "jacns", "jacds"):
        for u in ("0.7", "-4"):
            z = mpc(1, mpf("1e-30"))
            v = checked(lambda uu, mm: jac(name, uu, mm), mpf(u), z)
            first = jacobi_beside_one(name, u, mpf("1e-30"))
            assert abs(v.imag - first.imag) < abs(v.imag) * mpf(10) ** -25, (name, u)
            rows.append((name, [rr.arg(u), carg("1", "1e-30")], cvalue(v)))
    return rows


def kummer_cancelling_rows():
    """1F1 of a negative a at a large z, whose series cancels 190 to 550
    digits: a pass that kept fewer digits than the rerun's margin saw noise,
    so the next doubles its digits (refused beyond about 180 before)."""
    return [("hg1f1", real_args(a, "600", "1000"), "r:" + num(checked(mpmath.hyp1f1, a, "600", "1000").real))
            for a in ("-250.5", "-300.5", "-500.5", "-1000.5")]


def series_past_a_negative_lower_parameter_rows():
    """Series whose terms fall and then grow again as b + k nears 0 for a
    lower parameter b far below 0: the sum looked settled before (1F1 of b =
    -300.5 at z = 100 printed 0.053 for -3.5e49)."""
    rows = [("hg1f1", real_args(a, b, z), "r:" + num(checked(mpmath.hyp1f1, a, b, z).real))
            for a, b, z in (("10.25", "-300.5", "100"), ("-10.25", "-300.5", "100"), ("-150.25", "-300.5", "200"),
                            ("-150.25", "-300.5", "400"), ("-40.25", "-300.5", "200"), ("-150.25", "-300.5", "-200"))]
    rows.append(("hg2f1", real_args("200.5", "-300.25", "-400.5", "0.6"),
                 "r:" + num(checked(mpmath.hyp2f1, "200.5", "-300.25", "-400.5", "0.6").real)))
    rows.append(("hg1f1", real_args("10.25", "-300.5") + [carg("100", "50")],
                 cvalue(checked(mpmath.hyp1f1, "10.25", "-300.5", mpc(100, 50)))))
    rows.append(("hg1f2", real_args("1.5", "-200.5", "3.5", "1000"),
                 "r:" + num(checked(lambda a, b, c, z: mpmath.hyp1f2(a, b, c, z), "1.5", "-200.5", "3.5", "1000").real)))
    return rows


def upper_gamma_of_a_large_negative_a_rows(beyond_double):
    """Gamma(a, z) of a large negative a at a complex z inside |a| + 1: the
    series cancels its largest terms and the difference with Gamma(a)
    cancels the sum, both together (each measured alone undercounted them:
    Gamma(-300.5, 100 + 10i) printed 4e-646 for -1.3e-648 - 1.6e-648i);
    beside a pole a = -m the pole's pair sums its series two terms a step
    (at an odd step a term far below its neighbours stopped it)."""
    points = ((("-300.5", ("100", "10")), ("-300.5", ("100", "1e-10")), ("-200.5", ("100", "10")),
               ("-300.002", ("100", "10")))
              if beyond_double else
              (("-100.5", ("100", "10")), ("-50.5", ("30", "5")), ("-50.5", ("-30", "5")),
               ("-100.001", ("100", "10")), ("-50.003", ("30", "5"))))
    return [("gammai", real_args(a) + [carg(*z)], cvalue(checked(mpmath.gammainc, a, mpc(mpf(z[0]), mpf(z[1])))))
            for a, z in points]


# (title, digits the decimal build keeps, the double build's or "-", rows)
SECTIONS = [
    ("third-kind-of-a-far-negative-characteristic", 21, 13, far_negative_characteristic_rows),
    ("tangents-of-a-large-imaginary-part", 21, "-", large_imaginary_tangent_rows),
    ("ei-beside-its-branch-point", 21, 13, ei_beside_branch_point_rows),
    ("second-kind-beside-one", 21, 13, e_beside_one_rows),
    ("second-kind-beside-one-beyond-double", 21, "-", e_beside_one_beyond_double_rows),
    ("jacobi-functions-of-a-parameter-beside-one", 21, 13, jacobi_parameter_rows),
    ("beta-of-a-tiny-and-a-larger-argument", 21, 13, beta_of_far_apart_rows),
    ("gamma-and-beta-to-the-last-digit", 21, 15, gamma_and_beta_to_the_last_digit_rows),
    ("kummer-series-cancelling-hundreds-of-digits", 21, "-", kummer_cancelling_rows),
    ("series-past-a-negative-lower-parameter", 21, 12, series_past_a_negative_lower_parameter_rows),
    ("upper-gamma-of-a-large-negative-a", 21, 12, lambda: upper_gamma_of_a_large_negative_a_rows(False)),
    ("upper-gamma-of-a-large-negative-a-beyond-double", 21, "-", lambda: upper_gamma_of_a_large_negative_a_rows(True)),
    ("logarithms-of-doubles-beside-the-unit-circle", 21, 13, logarithms_beside_unit_circle_rows),
    ("gamma-family-beside-negative-zeros", 21, 13, gamma_family_beside_negative_zeros_rows),
    ("elliptic-integrals-of-a-huge-negative-parameter", 21, "-", huge_negative_parameter_rows),
    ("arguments-far-from-the-integers-they-meet", 21, "-", far_apart_sum_rows),
    ("psi-and-harmonic-beside-their-poles", 21, 13, lambda: psi_beside_origin_rows(False)),
    ("psi-and-harmonic-beside-their-poles-beyond-double", 21, "-", lambda: psi_beside_origin_rows(True)),
]


def main():
    rr.header(__doc__, "gen_families_rest.py")
    for title, ap, dbl, rows in SECTIONS:
        section_rows(title, ap, dbl, rows())


if __name__ == "__main__":
    main()
