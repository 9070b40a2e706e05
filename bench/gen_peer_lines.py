#!/usr/bin/env python3
"""Lines for timing one special-function family in ZELCalcC and in PARI/GP.

    gen_peer_lines.py FAMILY zel|gp [COUNT]
    gen_peer_lines.py --families

    gen_peer_lines.py --count FAMILY

Writes COUNT calls of FAMILY on random arguments drawn with a fixed seed, one
a line, in the console's language (zel) or in gp's; both forms hold the same
arguments, written with six decimals. The gp form starts with the precision
line (realprecision 40), which the timing script counts as start-up. COUNT
defaults to the family's own (--count prints it): 3000 for a special
function, fewer for a functional, whose one call costs milliseconds.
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
    # Functionals: fixed expressions, the same call on every line. gp sums
    # 1./n^2 in reals: its 1/n^2 would add exact fractions.
    "int_gauss": ("int(e^(-x^2),0,5)", "intnum(x=0,5,exp(-x^2))", []),
    "int_damped": ("int(sin(x)*e^(-x/10),0,50)", "intnum(x=0,50,sin(x)*exp(-x/10))", []),
    "int_lorentz": ("int(1/(1+x^2),0,100)", "intnum(x=0,100,1/(1+x^2))", []),
    "int_besj": ("int(besj(1.5,x),0,20)", "intnum(x=0,20,besselj(1.5,x))", []),
    "int_sinc": ("int(sin(x)/x,1,100)", "intnum(x=1,100,sin(x)/x)", []),
    "int_besj0": ("int(besj0(x),0,50)", "intnum(x=0,50,besselj(0,x))", []),
    "sum_basel": ("sum(1/n^2,1,1000000)", "sum(n=1,10^6,1./n^2)", []),
    "sum_cube": ("sum(1/n^3,1,10000000)", "sum(n=1,10^7,1./n^3)", []),
    "sum_leibniz": ("sum((-1)^n/(2*n+1),0,1000000)", "sum(n=0,10^6,(-1)^n/(2.*n+1))", []),
    # Derivatives and a long product: gp's derivnum at its precision, its
    # product in reals (1./n^2).
    "der_sin": ("der(sin(x),1)", "derivnum(x=1,sin(x))", []),
    "der_gauss": ("der(e^(-x^2),0.5)", "derivnum(x=0.5,exp(-x^2))", []),
    "der_besj": ("der(besj(1.5,x),7.3)", "derivnum(x=7.3,besselj(1.5,x))", []),
    "der_gamma3": ("der(gamma(x),2.5,3)", "derivnum(x=2.5,gamma(x),3)", []),
    "prod_wallis": ("prod(1+1/n^2,1,100000)", "prod(n=1,10^5,1+1./n^2)", []),
}
# Calls a family writes when no count is given.
DEFAULT_COUNT = 3000
COUNTS = {"int_gauss": 200, "int_damped": 100, "int_lorentz": 200, "int_besj": 40, "int_sinc": 100, "int_besj0": 40, "sum_basel": 4, "sum_cube": 2, "sum_leibniz": 2,
          "der_sin": 200, "der_gauss": 200, "der_besj": 100, "der_gamma3": 100, "prod_wallis": 4}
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
    # One line: gp reads "\\p 40" after a ";" as a syntax error.
    out = [] if form == "zel" else ["default(colors, \"no\"); default(realprecision, 40)"]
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
    if sys.argv[1] == "--count":
        print(COUNTS.get(sys.argv[2], DEFAULT_COUNT))
        sys.exit(0)
    family, form = sys.argv[1], sys.argv[2]
    count = int(sys.argv[3]) if len(sys.argv) > 3 else COUNTS.get(family, DEFAULT_COUNT)
    sys.stdout.write("".join(line + "\n" for line in lines(family, form, count)))
