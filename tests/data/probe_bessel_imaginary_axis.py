#!/usr/bin/env python3
"""Probes the console calculator's Bessel functions where one part of the
value is exponentially small beside the other: J and Y of a real order at
z = eps + iy beside the imaginary axis (Y's part (2/pi) K(y), about e^-y,
lies below i J(z), about e^y), and I and K at x + i eps beside the real
axis, at moduli from 40 to 200 where Hankel's expansions serve. Lists every
printed part that is wrong in a digit it shows (relative to the part
itself), a non-zero part that is dropped, and every refusal.

References: mpmath at digits enough for the gap between the parts and the
digits of eps (dps below), confirmed at 60 more, and PARI/GP at \\p 1000
where it is installed (gp -q): each part to 40 digits against itself.

Usage: /usr/bin/python3 probe_bessel_imaginary_axis.py build/bin/ZELCalcC [filter]
(filter: substrings of the expressions to probe, separated by |). Prints
the failures and a count; gen_specfun_bessel_imaginary_axis.py writes rows
from the cases kept.
"""
import shutil
import subprocess

import mpmath as mp
from mpmath import mpf, mpc

from probe_bessel_parts import close, probe

CHECK_DIGITS = 60
GP_DIGITS = 1000
ORDERS = ("0", "1", "2", "3", "7", "0.3")
MODULI = ("40", "60", "130.25", "200")
EPSILONS = ("1e-20", "-1e-35", "1e-100", "-1e-300", "1e-8")
# I and K beside the real axis: fewer orders.
MODIFIED_ORDERS = ("0", "2", "0.3")


def bessel(name, nu, z):
    f = {"besj": mp.besselj, "besy": mp.bessely, "besi": mp.besseli, "besk": mp.besselk}[name]
    return mpc(f(nu, z))


def argument(case):
    """The typed argument's real and imaginary parts."""
    return mpf(case[2]), mpf(case[3])


def order_and_name(name, nu):
    if name[-1] in "01":
        return name[:-1], mpf(name[-1])
    return name, mpf(nu)


def gp_value(name, nu, re, im):
    """The same value by PARI/GP at \\p GP_DIGITS, or None without gp."""
    if not shutil.which("gp"):
        return None
    f = {"besj": "besselj", "besy": "bessely", "besi": "besseli", "besk": "besselk"}[name]
    nu_text = mp.nstr(nu, 30)
    program = "default(realprecision,%d); z=%s(%s, %s + %s*I); print(real(z)); print(imag(z))" % (
        GP_DIGITS, f, nu_text, mp.nstr(re, 30, min_fixed=1, max_fixed=0), mp.nstr(im, 30, min_fixed=1, max_fixed=0))
    done = subprocess.run(["gp", "-q", "-f"], input=program, capture_output=True, text=True, timeout=600)
    lines = [line.strip().replace(" E", "e") for line in done.stdout.splitlines() if line.strip()]
    return mpc(mpf(lines[0]), mpf(lines[1]))


def dps(re, im):
    """Digits for the parts' gap (e^2|z| at most) and those of the smaller
    part of z, with 120 to spare."""
    small, large = sorted((abs(re), abs(im)))
    return 120 + int(-mp.log10(small / large)) + int(0.87 * float(large) + 1)


def reference(case):
    """(value, note): the function at the typed argument, checked twice."""
    name, nu = order_and_name(case[0], case[1])
    re, im = argument(case)
    with mp.workdps(dps(re, im)):
        z = mpc(re, im)
        v = bessel(name, nu, z)
        with mp.workdps(dps(re, im) + CHECK_DIGITS):
            w = bessel(name, nu, z)
        if not close(v, w, 40):
            return None, "mpmath unsettled"
        g = gp_value(name, nu, re, im)
        if g is not None and not close(v, g, 40):
            return None, "gp disagrees"
        return v, "mpmath, gp" if g is not None else "mpmath"


def cases():
    out = []
    for name in ("besj", "besy", "besi", "besk"):
        for nu in (MODIFIED_ORDERS if name in ("besi", "besk") else ORDERS):
            for y in MODULI:
                for e in EPSILONS:
                    out.append((name, nu, y, e) if name in ("besi", "besk") else (name, nu, e, y))
    for name in ("besy0", "besy1", "besj0", "besj1"):
        for y in ("50", "-50"):
            for e in ("1e-80", "-1e-80"):
                out.append((name, None, e, y))
    return out


def expression(case):
    name, nu, a, b = case
    sign = "-" if b.startswith("-") else "+"
    z = "%s%s%si" % (a, sign, b.lstrip("-"))
    return "%s(%s,%s)" % (name, nu, z) if nu is not None else "%s(%s)" % (name, z)


def main():
    probe(cases(), expression, reference, workers=3)


if __name__ == "__main__":
    main()
