#!/usr/bin/env python3
"""Probes the console calculator's Bessel and Airy routes whose sums stop on
the metered driver, at arguments hostile to a sum that stops early: beside
zeros of the function (a part that cancels), tiny imaginary parts (the
Taylor series about the real point, whose odd and even terms make the two
parts), the lines where a part of K or I of a large argument vanishes
(Hankel's sums, a part far below the terms), orders just off a half
integer and large orders. Every printed part is met against its own size.

References: mpmath at 60 digits more than the gap between the parts and the
terms (the argument as typed), confirmed by PARI/GP at \\p 1000 (besselj,
bessely, besseli, besselk, airy); a case whose two references disagree is
reported, not judged.

Usage: /usr/bin/python3 probe_bessel_routes.py build/bin/ZELCalcC [--rows]
(--rows: print the wrong cases as rows of specfun_bessel_routes.txt).
"""
import subprocess
import sys

import mpmath as mp
from mpmath import mpf, mpc

from probe_bessel_parts import judged

DPS = 420          # mpmath's digits: the widest gap probed (parts 1e-300 apart) and 120 more
GP_DIGITS = 1000   # PARI/GP's


def text(x, digits=30):
    return mp.nstr(x, digits, min_fixed=-5, max_fixed=5, strip_zeros=True)


def cplx(re, im):
    sign = "-" if im.startswith("-") else "+"
    return "%s%s%si" % (re, sign, im.lstrip("-"))


def zeros():
    """Real zeros, typed to 30 digits, of the functions probed beside them."""
    with mp.workdps(60):
        return {
            "j0": [mp.besseljzero(0, k) for k in (1, 12)],
            "y0": [mp.besselyzero(0, k) for k in (1, 12)],
            "y1": [mp.besselyzero(1, 1)],
            "y0.3": [mp.findroot(lambda x: mp.bessely(mp.mpf("0.3"), x), 1.0)],
            "ai": [mp.airyaizero(k) for k in (1, 6)],
            "aip": [mp.airyaizero(2, derivative=1)],
            "bi": [mp.airybizero(1)],
        }


def hankel_lines():
    """Points 50 + iy beside the line where Re K_0 vanishes (about 1e-8 of
    |K_0|) and 46 + iy beside Re I_0's."""
    with mp.workdps(60):
        y = mp.findroot(lambda t: mp.re(mp.besselk(0, mpc(50, t))), 1.55)
        out = [("besk", "0", "50", text(y + mpf("1e-8"), 20))]
        y = mp.findroot(lambda t: mp.re(mp.besselk(1, mpc(60, t))), 1.5)
        out.append(("besk", "1", "60", text(y - mpf("1e-9"), 20)))
        y = mp.findroot(lambda t: mp.im(mp.besseli(0, mpc(46, t))), 3.1)
        out.append(("besi", "0", "46", text(y + mpf("1e-7"), 20)))
        return out


def cases():
    """(function, order or None, argument text)."""
    z = zeros()
    out = []
    # The Taylor series about the real point: beside zeros, both signs of eps.
    for eps in ("1e-30", "-1e-60", "1e-300"):
        out.append(("besj", "0", cplx(text(z["j0"][0]), eps)))
        out.append(("besj", "0", cplx(text(z["j0"][1]), eps)))
        out.append(("besy", "0", cplx(text(z["y0"][0]), eps)))
        out.append(("besy", "1", cplx(text(z["y1"][0]), eps)))
        out.append(("besj", "0", cplx(text(-z["j0"][0]), eps)))
        out.append(("ai", None, cplx(text(z["ai"][0]), eps)))
        out.append(("ai", None, cplx(text(z["ai"][1]), eps)))
        out.append(("aip", None, cplx(text(z["aip"][0]), eps)))
        out.append(("bi", None, cplx(text(z["bi"][0]), eps)))
        out.append(("besk", "2.5", cplx("3", eps)))
        out.append(("besi", "0", cplx("5", eps)))
    out.append(("ai", None, cplx("0", "1e-40")))      # Ai''(0) = 0: a zero coefficient
    out.append(("aip", None, cplx("0", "-1e-30")))
    # The Airy pair on the real axis (double build's route; the decimal
    # build's long series) beside zeros and where Ai falls.
    for x in (z["ai"][0], z["ai"][1], z["aip"][0], z["bi"][0]):
        out.append(("ai", None, text(x)))
        out.append(("aip", None, text(x)))
        out.append(("bi", None, text(x)))
    out += [("ai", None, "6.4"), ("aip", None, "6.4"), ("ai", None, "1.3")]
    # The logarithmic series of orders 0 and 1, beside zeros of Y and at K's end.
    out += [("besy", "0", text(z["y0"][0])), ("besy", "0", text(z["y0"][1])), ("besy", "1", text(z["y1"][0])),
            ("besk", "0", "7.9"), ("besk", "1", "7.9"), ("besk", "0", "0.001"), ("besy", "1", "44.5")]
    # Temme's series: orders beside a half integer and beside an integer,
    # Y beside its zero, complex arguments.
    out += [("besy", "0.3", text(z["y0.3"][0])), ("besk", "0.49", "7.5"), ("besk", "1e-20", "1"),
            ("besk", "0.5000000001", "3"), ("besy", "2.4999999", "1.5"), ("besk", "0.25", cplx("3", "4")),
            ("besk", "0.3", cplx("0.5", "-7.9")), ("besk", "0.75", cplx("1e-30", "2"))]
    # Hankel's complex sums beside the lines where a part of K or I vanishes.
    out += [(f, nu, cplx(x, y)) for f, nu, x, y in hankel_lines()]
    # Large orders: the power series of a huge order and its Y, K.
    out += [("besj", "1000.5", "20"), ("besy", "1000.5", "20"), ("besi", "2000.25", "30"),
            ("besk", "2000.25", "30")]
    return out


def expression(case):
    f, nu, z = case
    return "%s(%s)" % (f, z) if nu is None else "%s(%s,%s)" % (f, nu, z)


def mp_value(case, dps):
    f, nu, z = case
    with mp.workdps(dps):
        w = mpc(*[mpf(p) for p in split(z)])
        if f in ("ai", "aip", "bi"):
            base = mp.airyai if f in ("ai", "aip") else mp.airybi
            v = base(w, derivative=1 if f == "aip" else 0)
        else:
            g = {"besj": mp.besselj, "besy": mp.bessely, "besi": mp.besseli, "besk": mp.besselk}[f]
            v = g(mpf(nu), w)
        return mpc(v)


def split(z):
    """The parts of an argument text."""
    if not z.endswith("i"):
        return z, "0"
    body = z[:-1]
    cut = max(body.rfind("+", 1), body.rfind("-", 1))
    while body[cut - 1] in "eE":
        cut = max(body.rfind("+", 1, cut), body.rfind("-", 1, cut))
    return body[:cut], body[cut:]


def gp_value(case):
    f, nu, z = case
    re, im = split(z)
    arg = "(%s)+(%s)*I" % (re, im)
    call = {"besj": "besselj(%s,%s)", "besy": "bessely(%s,%s)", "besi": "besseli(%s,%s)",
            "besk": "besselk(%s,%s)"}
    if f in call:
        expr = call[f] % (nu, arg)
    else:
        expr = {"ai": "airy(%s)[1]", "bi": "airy(%s)[2]", "aip": "derivnum(t=%s,airy(t)[1])"}[f] % arg
    script = "default(realprecision,%d);\nz=%s;print(real(z));print(imag(z));\n" % (GP_DIGITS, expr)
    done = subprocess.run(["gp", "-q", "-f", "-D", "parisizemax=2000000000"], input=script, capture_output=True,
                          text=True, timeout=600)
    lines = [l.strip() for l in done.stdout.splitlines() if l.strip()]
    with mp.workdps(GP_DIGITS):
        return mpc(mpf(lines[0].replace(" E", "e")), mpf(lines[1].replace(" E", "e")))


def agree(a, b, digits=40):
    for x, y in ((a.real, b.real), (a.imag, b.imag)):
        if x == 0 and y == 0:
            continue
        if abs(x - y) > abs(y) * mpf(10) ** -digits:
            return False
    return True


def main():
    console = sys.argv[1]
    rows = "--rows" in sys.argv
    bad = 0
    todo = cases()
    for case in todo:
        e = expression(case)
        done = subprocess.run([console, e], capture_output=True, text=True, timeout=300)
        printed = " ".join(done.stdout.split())
        value = mp_value(case, DPS)
        second = gp_value(case)
        if not agree(value, second):
            print("ORACLES DISAGREE %s: %s | %s" % (e, mp.nstr(value, 25), mp.nstr(second, 25)))
            continue
        why = judged(printed, value)
        if why:
            bad += 1
            print("FAIL %s -> %s | %s | ref %s , %s" % (e, printed, why, mp.nstr(value.real, 22),
                                                       mp.nstr(value.imag, 22)), flush=True)
            if rows:
                print("ROW %s = %s" % (e, mp.nstr(value, 30)))
    print("%d of %d wrong" % (bad, len(todo)))


if __name__ == "__main__":
    main()
