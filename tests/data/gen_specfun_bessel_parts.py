#!/usr/bin/env python3
"""Writes specfun_bessel_parts.txt: Bessel functions whose value has one
part far below the other, each part met against its own size
(parts=each): both parts of the argument tiny (1 - z^2/4), Y of a negative
half-integer order at a tiny argument (J of the other order alone), an
argument of all its 101 digits beside a real zero, and complex orders just
off an integer (one part of the reflection's difference cancels twice as
many digits as the other). Points the console calculator's probe
(probe_bessel_parts.py) or its variants found wrong or refused, a few per
cause.

Usage: /usr/bin/python3 gen_specfun_bessel_parts.py > specfun_bessel_parts.txt
References as in the probe: mpmath at 750 digits confirmed at 900 and,
where the imaginary part is below 1e-20 of the real one, against the
Taylor series about the real point (f, f', f'', f''' from the recurrences
and the differential equations); where it lies below 1e-600 of it, the
Taylor series alone; both parts tiny, the power series in mpc checked at
more digits. Complex orders n + i delta: mpmath at 750 digits confirmed at
900 and against the first-order term f_n + i delta df/dnu (Abramowitz and
Stegun 9.1.65, 9.6.45: the derivative in the order at an integer order in
closed form). Orders nu + i eps with eps below any working digits: the
first-order term, the derivative in the order numerically at 60 and 100
digits.
"""
from mpmath import mp, mpf, mpc
import mpmath

import reference_rows as rr
from probe_bessel_parts import reference

DIGITS = 30

# A zero written to all the digits an argument keeps (101).
J0_ZERO_3 = ("8.65372791291101221695419871266094668556579523127535561889147658302259995665"
             "0998772267322640283229376")
AI_ZERO_3 = mpmath.nstr(mpmath.airyaizero(3), 100, min_fixed=-mpmath.inf, max_fixed=mpmath.inf)

# (function, order or None, real part, imaginary part), as typed.
CASES = [
    # both parts tiny: 1 -+ z^2/4 keeps its imaginary part far below 1
    ("besj", "0", "1e-1000", "1e-1000"),
    ("besj", "2.5", "1e-1000", "-1e-1000"),
    ("besj", "1", "-1e-100", "1e-100"),
    ("besi", "0", "1e-1000", "-1e-1000"),
    ("besi", "7", "-1e-1000", "1e-1000"),
    # Y of a negative half-integer order: -+J of the other order alone
    ("besy", "-1.5", "1e-1000", "1e-1000"),
    ("besy", "-2.5", "1e-1000", "-1e-1000"),
    # Hankel's finite sums of a half-integer order beside the imaginary axis
    ("besy", "2.5", "-1e-300", "2"),
    ("besk", "2.5", "2", "1e-300"),
    # an argument of all its digits beside a zero of J
    ("besj", "0", J0_ZERO_3, "0"),
    ("besj", "0", J0_ZERO_3, "1e-60"),
    ("besj", "0", "-" + J0_ZERO_3, "1e-60"),
]

# (function, integer order n, delta, x): the order n + i delta at x.
NEAR_INTEGER_ORDERS = [
    ("besk", 2, "1e-50", "3"),
    ("besk", 2, "1e-40", "3"),
    ("besk", 1, "1e-35", "2.5"),
    ("besy", 2, "1e-70", "1.5"),
    ("besy", 2, "1e-40", "1.5"),
    ("besy", 3, "-1e-45", "4"),
]

# (function, real order, eps, x): the order nu + i eps, eps below any working
# digits: f(nu) + i eps df/dnu (the derivative numerically at 60 digits,
# confirmed at 100); K at i eps is K_0 (even in the order).
TINY_ORDERS = [
    ("besj", "2", "1e-1000", "3"),
    ("besy", "2.5", "-1e-999999999", "3"),
    ("besi", "-2.5", "1e-1000", "0.5"),
    ("besk", "2", "1e-3000", "3"),
    ("besk", "0", "1e-1000", "3"),
    ("besk", "0", "-1e-1000", "-3"),
    ("besjs", "1", "1e-1000", "3"),
    ("besys", "1", "-1e-1000", "3"),
]


def spherical(f):
    return lambda nu, x: mp.sqrt(mp.pi / (2 * x)) * f(nu + mpf(1) / 2, x)


def tiny_order(name, nu, eps, x):
    f = {"besj": mp.besselj, "besy": mp.bessely, "besi": mp.besseli, "besk": mp.besselk,
         "besjs": spherical(mp.besselj), "besys": spherical(mp.bessely)}[name]
    values = []
    for digits in (60, 100):
        with mp.workdps(digits):
            nu_, x_ = mpf(nu), mpc(x)
            values.append((mpc(f(nu_, x_)), mpc(mp.diff(lambda t: f(t, x_), nu_))))
    (v, d), (w, e) = values
    for a, b in ((v.real, w.real), (v.imag, w.imag), (d.real, e.real), (d.imag, e.imag)):
        assert abs(a - b) <= abs(b) * mpf(10) ** -40, (name, nu, eps, x)
    return v + 1j * mpf(eps) * d


def number(x):
    x = mpf(x)
    return mpmath.nstr(x, DIGITS, min_fixed=1, max_fixed=0) if x != 0 else "0"


def order_derivative(name, n, x):
    """d/dnu of K_nu(x) or Y_nu(x) at the integer order n."""
    f = mp.besselk if name == "besk" else mp.bessely
    total = sum((x / 2) ** k * f(k, x) / ((n - k) * mp.factorial(k)) for k in range(n))
    common = mp.factorial(n) / 2 * (x / 2) ** -n * total
    return common if name == "besk" else common - mp.pi / 2 * mp.besselj(n, x)


def near_integer_order(name, n, delta, x):
    f = mp.besselk if name == "besk" else mp.bessely
    with mp.workdps(750):
        nu, x, delta = mpc(n, mpf(delta)), mpf(x), mpf(delta)
        v = mpc(f(nu, x))
        with mp.workdps(900):
            w = mpc(f(nu, x))
        first = mpc(f(n, x), delta * order_derivative(name, n, x))
        for a, b, c in ((v.real, w.real, first.real), (v.imag, w.imag, first.imag)):
            assert abs(a - b) <= abs(b) * mpf(10) ** -60, (name, n, delta)
            assert abs(a - c) <= abs(b) * mpf(10) ** -25, (name, n, delta, "first order")
    return v


def main():
    rr.header(__doc__, "gen_specfun_bessel_parts.py")
    rr.section("bessel-airy-small-parts", ap=21, dbl="-", each_part=True)
    for name, nu, x, eps in CASES:
        value, note = reference((name, nu, x, eps))
        assert value is not None, (name, nu, x, eps, note)
        z = "r:%s" % x if eps == "0" else "c:%s,%s" % (x, eps)
        args = ([rr.arg(nu)] if nu is not None else []) + [z]
        value = mpc(value)
        expected = "r:%s" % number(value.real) if value.imag == 0 else "c:%s,%s" % (number(value.real), number(value.imag))
        rr.row(name, args, expected)
    for name, n, delta, x in NEAR_INTEGER_ORDERS:
        value = near_integer_order(name, n, delta, x)
        rr.row(name, ["c:%d,%s" % (n, delta), rr.arg(x)], "c:%s,%s" % (number(value.real), number(value.imag)))
    for name, nu, eps, x in TINY_ORDERS:
        with mp.workdps(60):
            value = tiny_order(name, nu, eps, x)
            expected = "r:%s" % number(value.real) if value.imag == 0 else \
                "c:%s,%s" % (number(value.real), number(value.imag))
        rr.row(name, ["c:%s,%s" % (nu, eps), rr.arg(x)], expected)


if __name__ == "__main__":
    main()
