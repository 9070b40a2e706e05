#!/usr/bin/python3
"""Lines of ordinary real arguments for one family of the gamma functions,
zeta, the distributions, the error functions, Ei, the hypergeometric
functions and F (a fixed seed), for family_counts.sh.

Usage: gen_gamma_family_lines.py FAMILY COUNT
"""
import random
import sys

# name: (expression, argument ranges)
FAMILIES = {
    "gamma": ("gamma({0})", [(0.1, 30)]),
    "lngamma": ("lngamma({0})", [(0.1, 100)]),
    "psi": ("psi({0})", [(0.1, 50)]),
    "zeta": ("zeta({0})", [(1.1, 20)]),
    "beta": ("beta({0},{1})", [(0.1, 30), (0.1, 30)]),
    "poch": ("poch({0},{1})", [(0.1, 10), (0.1, 10)]),
    "gammai": ("gammai({0},{1})", [(0.5, 10), (0.1, 20)]),
    "gammar": ("gammar({0},{1})", [(0.5, 10), (0.1, 20)]),
    "igammar": ("igammar({0},{1})", [(0.5, 10), (0.01, 0.99)]),
    "normcdf": ("normcdf(0,1,{0})", [(-5, 5)]),
    "normicdf": ("normicdf(0,1,{0})", [(0.01, 0.99)]),
    "gammacdf": ("gammacdf({0},1,{1})", [(0.5, 10), (0.1, 20)]),
    "gammaicdf": ("gammaicdf({0},1,{1})", [(0.5, 10), (0.01, 0.99)]),
    "chisqicdf": ("chisqicdf({0},{1})", [(1, 20), (0.01, 0.99)]),
    "ticdf": ("ticdf({0},{1})", [(1, 30), (0.01, 0.99)]),
    "bincdf": ("bincdf({0},100,{1})", [(0, 100), (0.01, 0.99)]),
    "weibcdf": ("weibcdf({0},1,{1})", [(0.5, 5), (0.1, 5)]),
    "cauchyicdf": ("cauchyicdf(0,1,{0})", [(0.01, 0.99)]),
    # the metered series and fractions' families
    "erf": ("erf({0})", [(0.1, 5.9)]),
    "erfc": ("erfc({0})", [(6, 26)]),
    "dawson": ("dawson({0})", [(0.1, 9)]),
    "ei": ("ei({0})", [(-30, 40)]),
    "hg1f1": ("hg1f1({0},{1},{2})", [(0.2, 5), (0.5, 6), (-100, 100)]),
    "hgu": ("hgu({0},{1},{2})", [(0.2, 5), (0.5, 6), (0.5, 100)]),
    "hg2f1": ("hg2f1({0},{1},{2},{3})", [(0.2, 5), (0.5, 6), (0.5, 6), (-0.9, 0.9)]),
    "iellintf": ("iellintf({0},{1})", [(0.1, 1.5), (0.1, 0.9)]),
}


def main():
    family, count = sys.argv[1], int(sys.argv[2])
    form, ranges = FAMILIES[family]
    rng = random.Random(20261216)
    for _ in range(count):
        args = []
        for lo, hi in ranges:
            value = rng.uniform(lo, hi)
            args.append("%d" % round(value) if family == "bincdf" and not args else "%.6f" % value)
        print(form.format(*args))


if __name__ == "__main__":
    main()
