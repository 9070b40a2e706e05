#!/usr/bin/env python3
"""Reference values for the error functions' digits test at the default
working digits (33 settled): erfc at every Taylor cell's centre k/8 and
beside its upper edge (k/8 + 1/16 - 1e-12), E1 across its binary fraction's
range; mpmath at 80 digits, erfc checked against Gamma(1/2, x^2) / sqrt(pi),
E1 against -Ei(-x).

Usage: python3 gen_errorfn_digits.py > errorfn_digits.txt
"""
import mpmath as mp

DIGITS = 45


def row(name, x, value):
    print("%s %s = %s" % (name, x, mp.nstr(value, DIGITS, min_fixed=1, max_fixed=0)))


def main():
    mp.mp.dps = 80
    print("# name x = value (mpmath, %d digits)" % DIGITS)
    for k in range(81):
        for x in (mp.nstr(mp.mpf(k) / 8, 20), mp.nstr(mp.mpf(k) / 8 + mp.mpf("0.0625") - mp.mpf("1e-12"), 20)):
            v = mp.erfc(mp.mpf(x))
            assert abs(v - mp.gammainc(mp.mpf(1) / 2, mp.mpf(x) ** 2) / mp.sqrt(mp.pi)) <= mp.mpf(10) ** -75 * v
            row("erfc", x, v)
    for x in ("1.999999999999", "2", "2.000000000001", "2.512345678901", "3.7", "5.123456789012", "7.999",
              "11.812345678901", "12.912345678901", "15.999999999999", "16.000000000001", "19.912345678901",
              "25.5", "30.512345678901", "60.25", "300.123456789012"):
        v = mp.e1(mp.mpf(x))
        assert abs(v + mp.ei(-mp.mpf(x))) <= mp.mpf(10) ** -75 * v
        row("e1", x, v)
    # psi: small, beside its zero 1.4616... (outside the tabled 1e-3, a
    # digit or two cancelled), about the shift's end at 25, large.
    for x in ("1e-10", "0.000123456789012", "0.412345678901", "1", "1.212345678901", "1.41",
              "1.459", "1.4636", "1.512345678901", "2.512345678901", "5.312345678901", "9.912345678901",
              "24.999999999999", "25", "30.112345678901", "123456.789012345678"):
        v = mp.digamma(mp.mpf(x))
        assert abs(v - mp.diff(mp.loggamma, mp.mpf(x))) <= mp.mpf(10) ** -60 * abs(v)
        row("psi", x, v)


if __name__ == "__main__":
    main()
