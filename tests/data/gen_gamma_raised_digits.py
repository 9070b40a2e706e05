#!/usr/bin/env python3
"""References for the gamma kernels at raised working digits, with arguments
between the default series start (25) and the start those digits need.
Each value from mpmath at the digits asked + 40, confirmed at twice that.
Writes gamma_raised_digits.txt: name digits args... = value."""
import os
import mpmath as mp

ROWS = [
    ("GammaRatio", 100, ["30.5", "27.25"]),
    ("GammaRatio", 100, ["26", "25.5"]),
    ("GammaRatio", 100, ["40.125", "45"]),
    ("GammaRatio", 200, ["60.5", "59.75"]),
    ("GammaRatio", 200, ["25", "90.5"]),
    ("GammaRatio", 300, ["150.5", "149"]),
    ("StirlingError", 100, ["30"]),
    ("StirlingError", 100, ["47.5"]),
    ("StirlingError", 200, ["25"]),
    ("StirlingError", 200, ["80.25"]),
    ("Beta", 100, ["30.5", "27.25"]),
    ("Beta", 200, ["60.5", "59.75"]),
    ("LnBeta", 200, ["30.5", "40.25"]),
]


def value(name, args):
    x = [mp.mpf(a) for a in args]
    if name == "GammaRatio":
        return mp.exp(mp.loggamma(x[0]) - mp.loggamma(x[1]))
    if name == "StirlingError":
        n = x[0]
        return mp.loggamma(n + 1) - (n + mp.mpf(1) / 2) * mp.log(n) + n - mp.log(2 * mp.pi) / 2
    if name == "Beta":
        return mp.beta(x[0], x[1])
    if name == "LnBeta":
        return mp.loggamma(x[0]) + mp.loggamma(x[1]) - mp.loggamma(x[0] + x[1])
    raise ValueError(name)


def main():
    lines = []
    for name, digits, args in ROWS:
        mp.mp.dps = digits + 40
        v = value(name, args)
        mp.mp.dps = 2 * (digits + 40)
        check = value(name, args)
        assert abs(v - check) <= abs(check) * mp.mpf(10) ** -(digits + 35), (name, args)
        mp.mp.dps = digits + 40
        lines.append("%s %d %s = %s" % (name, digits, " ".join(args), mp.nstr(v, digits + 20, strip_zeros=False)))
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "gamma_raised_digits.txt")
    with open(path, "w") as out:
        out.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
