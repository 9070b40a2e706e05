#!/usr/bin/env python3
"""Correct digits of ZELCalcC's and PARI/GP's answers to the functional
families of gen_peer_lines.py, against mpmath.

    bench/functional_digits.py build/bin/ZELCalcC

Each reference is computed two ways (a closed form where there is one,
else two quadrature rules) and must agree to 50 digits. Both programs print
their relative error (answer - reference) / reference, scaled by 1e40 in
ZELCalcC, whose console shows 20 decimals; gp runs at the precision line of
the peer script (40 digits).
"""
import math
import subprocess
import sys

import mpmath as mp

from gen_peer_lines import FAMILIES, lines

mp.mp.dps = 70


def references():
    """family: (closed form or first method, second method)"""
    j15 = lambda x: mp.besselj(1.5, x)
    damped = mp.im((mp.exp((1j - mp.mpf(1) / 10) * 50) - 1) / (1j - mp.mpf(1) / 10))
    return {
        "int_gauss": (mp.sqrt(mp.pi) / 2 * mp.erf(5), mp.quad(lambda x: mp.exp(-x * x), [0, 5])),
        "int_damped": (damped, mp.quad(lambda x: mp.sin(x) * mp.exp(-x / 10), mp.linspace(0, 50, 17))),
        "int_lorentz": (mp.atan(100), mp.quad(lambda x: 1 / (1 + x * x), [0, 1, 10, 100])),
        # the integral of J_nu from 0 to z is 2 (J_(nu+1) + J_(nu+3) + ...)
        "int_besj": (mp.quad(j15, mp.linspace(0, 20, 9)),
                     2 * mp.nsum(lambda k: mp.besselj(2.5 + 2 * k, 20), [0, mp.inf])),
        "sum_basel": (mp.zeta(2) - mp.zeta(2, 10**6 + 1), mp.nsum(lambda n: 1 / n**2, [1, 10**6])),
    }


def digits(relative):
    return 99.0 if relative == 0 else -math.log10(abs(relative))


def main():
    program = sys.argv[1]
    refs = references()
    print("%-12s %8s %8s" % ("family", "ZELCalcC", "gp"))
    for family, (first, second) in refs.items():
        if abs(first - second) > abs(first) * mp.mpf(10) ** -50:
            sys.exit("%s: the two references differ: %s %s" % (family, first, second))
        ref = mp.nstr(first, 60, strip_zeros=False)
        zel_line = lines(family, "zel", 1)[0]
        gp_head, gp_line = lines(family, "gp", 1)
        zel = subprocess.run([program, "(%s-%s)*1e40/%s" % (zel_line, ref, ref)],
                             capture_output=True, text=True, check=True).stdout.split()[0]
        gp = subprocess.run(["gp", "-q", "-f"], input="%s\nprint((%s-%s)/%s)\n" % (gp_head, gp_line, ref, ref),
                            capture_output=True, text=True, check=True).stdout.replace(" E", "e").split()[0]
        print("%-12s %8.1f %8.1f" % (family, digits(float(zel) * 1e-40), digits(float(gp.replace(" E", "e")))))


if __name__ == "__main__":
    main()
