#!/usr/bin/env python3
"""Lines for timing one special-function family in ZELCalcC and in PARI/GP.

    gen_peer_lines.py FAMILY zel|gp [COUNT]
    gen_peer_lines.py --families

Writes COUNT (default 3000) calls of FAMILY on random arguments drawn with
a fixed seed, one a line, in the console's language (zel) or in gp's; both
forms hold the same arguments, written with six decimals. The gp form
starts with the precision line (realprecision 40), which the timing script
counts as start-up.
"""
import random
import sys

# family: (zel template, gp template, spread of each argument)
FAMILIES = {
    "gamma": ("gamma({0})", "gamma({0})", [(0.1, 30)]),
    "lngamma": ("lngamma({0})", "lngamma({0})", [(0.1, 100)]),
    "psi": ("psi({0})", "psi({0})", [(0.1, 50)]),
    "zeta": ("zeta({0})", "zeta({0})", [(1.1, 20)]),
    "gammai": ("gammai({0},{1})", "incgam({0},{1})", [(0.5, 10), (0.1, 20)]),
    "hgu": ("hgu({0},{1},{2})", "hyperu({0},{1},{2})", [(0.1, 3), (0.1, 3), (0.5, 10)]),
    "hg1f1": ("hg1f1({0},{1},{2})", "hypergeom([{0}],[{1}],{2})", [(0.1, 5), (0.5, 5), (-5, 5)]),
    "hg2f1": ("hg2f1({0},{1},{2},{3})", "hypergeom([{0},{1}],[{2}],{3})",
              [(0.1, 3), (0.1, 3), (0.5, 4), (-0.9, 0.9)]),
    "besk": ("besk({0},{1})", "besselk({0},{1})", [(0, 5), (0.5, 40)]),
    "besy": ("besy({0},{1})", "bessely({0},{1})", [(0, 5), (0.5, 40)]),
    "e1": ("-ei(-{0})", "eint1({0})", [(0.1, 20)]),
    "erfc": ("erfc({0})", "erfc({0})", [(0.1, 8)]),
    "besj": ("besj({0},{1})", "besselj({0},{1})", [(0, 5), (0.5, 40)]),
    "ai": ("ai({0})", "airy({0})[1]", [(-10, 10)]),
    # gp's ellK takes the modulus k, the console's ellintk the parameter
    # m = k^2, written exactly (twelve decimals).
    "ellintk": ("ellintk({0})", "ellK({0})", [(0.1, 0.99)]),
}
# Families whose console form gets its arguments squared exactly.
SQUARED = {"ellintk"}

SEED = 20261215


def Squared(decimal):
    """The exact square of a six-decimal number, as twelve decimals."""
    whole, fraction = decimal.split(".")
    n = int(whole + fraction) ** 2
    return "%d.%012d" % (n // 10**12, n % 10**12)


def lines(family, form, count):
    zel, gp, spreads = FAMILIES[family]
    rng = random.Random(f"{SEED}-{family}")
    template = zel if form == "zel" else gp
    out = [] if form == "zel" else ["default(colors, \"no\"); \\p 40"]
    for _ in range(count):
        args = ["%.6f" % rng.uniform(lo, hi) for lo, hi in spreads]
        if form == "zel" and family in SQUARED:
            args = [Squared(a) for a in args]
        out.append(template.format(*args))
    return out


if __name__ == "__main__":
    if sys.argv[1:] == ["--families"]:
        print(" ".join(FAMILIES))
        sys.exit(0)
    family, form = sys.argv[1], sys.argv[2]
    count = int(sys.argv[3]) if len(sys.argv) > 3 else 3000
    sys.stdout.write("".join(line + "\n" for line in lines(family, form, count)))
