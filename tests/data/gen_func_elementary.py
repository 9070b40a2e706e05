#!/usr/bin/env python3
"""Writes func_elementary.txt: reference values of the elementary functions
(powers, roots, exponential, logarithms, circular and hyperbolic functions
and their inverses, complex parts) computed with mpmath at 60 digits.

Usage: /usr/bin/python3 gen_func_elementary.py > func_elementary.txt
The format is the reference runner's (tests/core/functions/ReferenceDataTest.cpp);
one section per angle unit. The arguments are exact decimals.
Integer results (powers, factorials) beyond the signed 64-bit range are
reals: exact in the arbitrary-precision build.

Conventions of the reference: principal values, as mpmath gives them for
the exact argument, with one exception: actgh of a real x with |x| < 1 is
taken from below the cut (x - 0i), as ln((x + 1)/(x - 1))/2 gives it.
Real arguments of the circular functions are angles in the unit; real
results of their inverses are given in the unit; complex results are always
in radians.
"""

from mpmath import mp, mpf, mpc, mpmathify
import mpmath
import math

import reference_rows as rr

mp.dps = 60

UNITS = {"rad": 0, "deg": 1, "grad": 2}


def parse(token):
    kind, text = token.split(":", 1)
    if kind == "i":
        return int(text)
    if kind == "r":
        return mpf(text)
    re, im = text.split(",")
    return mpc(mpf(re), mpf(im))


def is_real(v):
    return not isinstance(v, mpc) or v.imag == 0


def to_radians(x, unit):
    if unit == 1:
        return x * mp.pi / 180
    if unit == 2:
        return x * mp.pi / 200
    return x


def from_radians(x, unit):
    if unit == 1:
        return x * 180 / mp.pi
    if unit == 2:
        return x * 200 / mp.pi
    return x


def circular(f):
    return lambda unit, x: f(to_radians(mpf(x), unit)) if is_real(x) else f(x)


def inverse_circular(f):
    def call(unit, x):
        r = f(mpmathify(x))
        if is_real(x) and is_real(r):
            return from_radians(mpf(r.real) if isinstance(r, mpc) else r, unit)
        return r
    return call


def plain(f):
    return lambda unit, x: f(mpmathify(x))


def acoth_below_cut(unit, x):
    x = mpmathify(x)
    if is_real(x) and abs(x) < 1:
        return mpmath.acoth(mpc(x, mpf("-1e-80")))
    return mpmath.acoth(x)


def root(unit, x, n):
    x, n = mpmathify(x), mpmathify(n)
    if n == 2:
        return mpmath.sqrt(x)
    e = 1 / n
    if x < 0 and e != mpmath.floor(e):
        return mpmath.power(mpc(x), e)
    return mpmath.power(x, e)


def power(unit, x, y):
    if isinstance(x, int) and isinstance(y, int) and y >= 0:
        return x ** y
    x, y = mpmathify(x), mpmathify(y)
    if is_real(x) and is_real(y) and x < 0 and y == mpmath.floor(y):
        return mpmath.power(x, y)
    if is_real(x) and x < 0:
        x = mpc(x)
    return mpmath.power(x, y)


def double_factorial(n):
    product = 1
    while n > 1:
        product *= n
        n -= 2
    return product


FUNCTIONS = {
    "Factorial": lambda unit, n: math.factorial(n),
    "Factorial2": lambda unit, n: double_factorial(n),
    "Exp": plain(mpmath.exp),
    "Sqrt": plain(mpmath.sqrt),
    "Ln": plain(mpmath.log),
    "Log": plain(lambda z: mpmath.log(z) / mpmath.log(10)),
    "Log2": plain(lambda z: mpmath.log(z) / mpmath.log(2)),
    "Root": root,
    "Power": power,
    "Sin": circular(mpmath.sin),
    "Cos": circular(mpmath.cos),
    "Tan": circular(mpmath.tan),
    "Ctg": circular(mpmath.cot),
    "Sec": circular(mpmath.sec),
    "Csc": circular(mpmath.csc),
    "SinH": plain(mpmath.sinh),
    "CosH": plain(mpmath.cosh),
    "TanH": plain(mpmath.tanh),
    "CtgH": plain(mpmath.coth),
    "SecH": plain(mpmath.sech),
    "CscH": plain(mpmath.csch),
    "ASin": inverse_circular(mpmath.asin),
    "ACos": inverse_circular(mpmath.acos),
    "ATan": inverse_circular(mpmath.atan),
    "ACtg": inverse_circular(mpmath.acot),
    "ASec": inverse_circular(mpmath.asec),
    "ACsc": inverse_circular(mpmath.acsc),
    "ASinH": plain(mpmath.asinh),
    "ACosH": plain(mpmath.acosh),
    "ATanH": plain(mpmath.atanh),
    "ACtgH": acoth_below_cut,
    "ASecH": plain(mpmath.asech),
    "ACscH": plain(mpmath.acsch),
    "Abs": lambda unit, x: abs(x) if isinstance(x, int) else abs(mpmathify(x)),
    "CArg": plain(lambda z: mpmath.arg(z)),
    "CRe": plain(lambda z: mpmathify(z).real),
    "CIm": plain(lambda z: mpmathify(z).imag),
    "CConj": plain(mpmath.conj),
}

# (function, unit, arguments); the argument tokens are exact decimals.
# Beside the right angles the arguments are doubles (180 - 2^-20 and the like),
# so that both builds are asked for every digit of an argument they hold exactly.
CASES = """
Exp rad r:1 | r:-2.5 | r:0.001 | r:100 | r:-100 | i:3 | c:1,2 | c:-0.5,3.25 | c:0,1 | c:2,-7
Sqrt rad r:2 | r:0.01 | r:12345.678 | r:-3 | i:-4 | i:5 | c:0,2 | c:-3,-4 | c:3,4 | c:-1.5,0.25 | c:0.001,-100 | c:-7,0.5
Ln rad r:2 | r:0.5 | r:1e-20 | r:1e20 | r:-1 | r:-2.75 | i:10 | c:1,1 | c:-2,0.5 | c:-2,-0.5 | c:0,-3 | c:1e-10,1
Log rad r:1000 | r:2 | r:0.03 | r:-100 | i:7 | c:3,-4 | c:-10,10
Log2 rad r:8 | r:0.1 | r:1024.5 | r:-8 | c:0,1 | c:-4,-4
Root rad r:8 i:3 | r:8 i:2 | r:10 r:3 | r:-8 i:3 | r:-8 r:0.5 | r:2 r:-4 | r:27 r:1.5 | r:-2 i:2 | r:0.0625 i:4 | r:-32 r:0.2
Power rad i:2 r:0.5 | r:2 r:0.5 | r:-8 r:0.3333333333 | r:1.5 r:2.5 | r:10 r:-3.5 | r:-2 r:2 | r:-2 r:3 | c:1,1 i:10 | c:1,1 i:-3 | c:0.5,-2 i:7 | r:1.1 i:100 | r:0.9 i:-50 | r:2 c:1,1 | c:1,2 c:0.5,-1 | c:-3,4 r:0.25 | r:-1 r:0.5 | i:-2 c:0,1 | c:0,1 r:0.5 | r:3 i:-2 | i:7 i:-2 | i:3 i:39 | i:3 i:40 | i:2 i:64 | i:-2 i:63 | c:0,1 r:2 | c:0,1 r:3 | c:0,1 r:4
Sin rad r:1 | r:-0.5 | r:3 | i:2 | c:1,1 | c:0,1 | c:-2,0.5
Sin deg r:30 | r:45 | r:-150 | r:1000 | c:1,1 | r:179.99999904632568359375 | r:-359.999999999068677425384521484375 | r:90.000000007450580596923828125 | r:1e20 | r:-7.2e-12
Sin grad r:50 | r:100 | r:-33.3 | c:0,1 | r:199.99999904632568359375 | r:1e20
Cos rad r:1 | r:-2.5 | c:0,1 | c:1,-1 | c:0,2
Cos deg r:60 | r:90 | r:120.5 | c:0,1 | r:89.99999904632568359375 | r:270.00000095367431640625 | r:-90.000000000931322574615478515625
Cos grad r:100 | r:50 | r:350 | r:99.999999999068677425384521484375 | r:300.000000000931322574615478515625
Tan rad r:1 | r:-1.2 | r:0.001 | c:1,1 | c:-0.5,2
Tan deg r:45 | r:89 | r:-30 | r:89.99999904632568359375 | r:180.00000095367431640625 | r:-270.00000095367431640625
Tan grad r:50 | r:150
Ctg rad r:1 | r:0.2 | r:-2 | c:1,1 | c:0,-1.5
Ctg deg r:45 | r:135 | r:10 | r:179.99999904632568359375 | r:90.00000095367431640625
Ctg grad r:50 | r:-25
Sec rad r:1 | r:-3 | c:1,2 | c:0,0.5
Sec deg r:60 | r:180 | r:-45
Sec grad r:200 | r:66
Csc rad r:1 | r:-0.25 | c:2,1 | c:0,1
Csc deg r:30 | r:-90 | r:270
Csc grad r:100 | r:-12.5
SinH rad r:1 | r:-2.5 | r:1e-8 | r:30 | c:0,1 | c:1,1 | c:-0.5,3
SinH deg r:1 | c:1,1
CosH rad r:1 | r:-2.5 | r:0.001 | c:0,2 | c:1,-1 | c:-2,0.5
TanH rad r:0.5 | r:-3 | r:20 | c:1,1 | c:0,1
CtgH rad r:0.5 | r:-3 | r:1e-5 | c:1,1 | c:-2,0.25
SecH rad r:0 | r:1 | r:-4 | c:0,2 | c:1,1
CscH rad r:1 | r:-0.1 | c:0,1 | c:2,-1
ASin rad r:0.5 | r:-1 | r:0.99 | r:2 | r:-2 | r:1.5 | i:1 | c:1,1 | c:0,2 | c:-0.5,-0.5 | c:3,0.5
ASin deg r:0.5 | r:1 | r:-0.25 | r:2 | c:1,1
ASin grad r:0.5 | r:-1
ACos rad r:0.5 | r:-1 | r:0 | r:2 | r:-2 | c:1,1 | c:0,-2 | c:-3,0.5
ACos deg r:0.5 | r:-0.5 | r:2 | i:0
ACos grad r:0 | r:1
ATan rad r:1 | r:-0.5 | r:100 | c:1,1 | c:0,2 | c:0,-0.5 | c:-1,-3
ATan deg r:1 | r:-1 | r:3 | c:0,2
ATan grad r:1
ACtg rad r:0 | r:1 | r:-1 | r:0.3 | c:1,1 | c:0,0.5 | c:0,-2 | c:-2,1
ACtg deg r:0 | r:-1 | r:2
ACtg grad r:1
ASec rad r:2 | r:-1 | r:1 | r:-3 | r:0.5 | r:-0.25 | c:1,1 | c:0,-0.5
ASec deg r:2 | r:-1 | r:-2 | r:0.5
ASec grad r:2
ACsc rad r:2 | r:-1 | r:1 | r:0.5 | r:-0.25 | c:1,1 | c:0,2
ACsc deg r:2 | r:-2 | r:0.5
ASinH rad r:1 | r:-2.5 | r:1e-10 | r:-1e10 | c:1,1 | c:0,2 | c:0,-0.5 | c:-3,0.5
ACosH rad r:1 | r:2 | r:1e10 | r:0.5 | r:-1 | r:-3 | c:1,1 | c:0,-2 | c:-2,-0.5
ATanH rad r:0.5 | r:-0.9 | r:1e-12 | r:2 | r:-3 | c:1,1 | c:0,2 | c:2,-0.5
ACtgH rad r:2 | r:-3 | r:1e6 | r:0.5 | r:-0.5 | r:0 | c:1,1 | c:0,2 | c:0.5,-0.5
ASecH rad r:1 | r:0.5 | r:2 | r:-0.5 | r:-2 | c:1,1 | c:0,0.5
ACscH rad r:1 | r:-2 | r:0.5 | r:1e-6 | c:1,1 | c:0,2 | c:0,0.5
Abs rad r:-2.5 | r:7.25 | c:3,4 | c:-1,-1
CArg rad r:-1 | r:2 | i:-3 | i:0 | c:0,1 | c:0,-1 | c:-1,1 | c:-1,-1 | c:3,-4
CArg deg r:-1 | c:0,1
CRe rad i:5 | r:-1.5 | c:3,-4
CIm rad i:5 | r:-1.5 | c:3,-4
CConj rad c:3,4 | c:-1,-2 | r:2.5
Abs rad i:-5 | i:9223372036854775807 | i:-9223372036854775808
Power rad c:0,1 i:2 | c:2,0.5 i:0 | i:0 i:0 | r:0 i:0 | i:0 r:2.5 | r:0 r:0 | i:10 i:18 | i:10 i:19 | i:-3 i:3
Sqrt rad i:0 | r:0
Factorial rad i:0 | i:1 | i:5 | i:20 | i:21 | i:25 | i:170
Factorial2 rad i:0 | i:1 | i:7 | i:8 | i:33 | i:34 | i:35 | i:60 | i:299
"""

# The inverse functions at large |z|, where the logarithmic formulas cancel
# or overflow: |z| = 10^k in the four quadrants, and on both axes.
INVERSE_NAMES = ["ASin", "ACos", "ATan", "ACtg", "ASec", "ACsc", "ASinH", "ACosH", "ATanH", "ACtgH", "ASecH", "ACscH"]
SWEEP_DIRECTIONS = [("0.8", "0.6"), ("-0.6", "0.8"), ("-0.96", "-0.28"), ("0.28", "-0.96")]
SWEEP_EXPONENTS = [3, 8, 20, 50, 100, 160, 240, 300]
AXIS_EXPONENTS = [3, 50, 300]


def sweep_cases():
    lines = []
    for name in INVERSE_NAMES:
        cases = ["c:%se%d,%se%d" % (re, k, im, k) for k in SWEEP_EXPONENTS for re, im in SWEEP_DIRECTIONS]
        for k in AXIS_EXPONENTS:
            cases += ["r:1e%d" % k, "r:-1e%d" % k, "c:0,1e%d" % k, "c:0,-1e%d" % k]
        lines.append("%s rad %s" % (name, " | ".join(cases)))
    return "\n".join(lines)


def working_digits(args):
    """mpmath's precision is relative to the result: a part far below the
    other (say 1/z beside pi/2) needs the digits in between."""
    magnitude = max([abs(mpmathify(a)) for a in args] + [mpf(1)])
    return 60 + 2 * int(mpmath.log10(magnitude))


# Results of the integer kind by design: the exact powers of i, x^0 and
# the square root of 0.
INTEGER_RESULTS = {("Power", "c:0,1 r:2"), ("Power", "c:0,1 r:4"), ("Power", "r:0 i:0"), ("Power", "c:2,0.5 i:0"), ("Sqrt", "i:0"), ("Sqrt", "r:0")}

# The operators and helpers without a built-in name; every other function
# goes by its name in the language, the lower case of its key above.
LANGUAGE_NAMES = {"Power": "^", "Root": "\\", "Factorial": "!", "Factorial2": "!!"}

# Agreement asked of each build, in digits: about 37 of the arbitrary-
# precision build's 40 working digits, and near the double's rounding.
AP_DIGITS, DBL_DIGITS = 37, 13


# A negative base to a non-integral real power: each part to its own digits,
# and a part that vanishes (a half-integral exponent) exactly zero.
NEGATIVE_BASE_POWERS = [
    ("Power", "r:-0.3 r:2.5"), ("Power", "r:-2 r:0.5"), ("Power", "r:-1 r:0.5"), ("Power", "r:-2 r:-1.5"),
    ("Power", "r:-2 r:0.3"), ("Power", "r:-7 r:1.25"), ("Power", "r:-1e100 r:2.5"), ("Root", "r:-4 r:0.4"),
]


# tan, ctg, tanh and ctgh off the axis: a part far below the other (the
# cross products of sin / cos cancel it). mpmath at 120 digits, confirmed at
# 200; the last two rows have a part below a double's range.
TANGENT_PARTS = [
    ("tan", "100", "-100"), ("ctg", "100", "-100"), ("tanh", "-50.5", "1e-20"), ("ctgh", "-50.5", "1e-20"),
    ("tanh", "30", "0.25"), ("tan", "-0.75", "40"), ("ctgh", "0.3", "-0.5"), ("tan", "1", "2"),
]
TANGENT_PARTS_AP = [("tan", "0.5", "1e6"), ("tanh", "-1e6", "1e-3")]
TANGENTS = {"tan": mpmath.tan, "ctg": mpmath.cot, "tanh": mpmath.tanh, "ctgh": mpmath.coth}


def tangent_rows(cases):
    for name, re, im in cases:
        z = mpc(mpf(re), mpf(im))
        with mp.workdps(120):
            value = TANGENTS[name](z)
        with mp.workdps(200):
            check = TANGENTS[name](z)
        assert abs(value.real - check.real) <= abs(check.real) * mpf("1e-100"), (name, re, im)
        assert abs(value.imag - check.imag) <= abs(check.imag) * mpf("1e-100"), (name, re, im)
        rr.row(name, ["c:%s,%s" % (re, im)], "c:%s,%s" % tuple(rr.value(part, small=True)[2:] for part in (value.real, value.imag)))


def main():
    rr.header(__doc__, "gen_func_elementary.py")
    rows = {unit: [] for unit in UNITS}
    rows["inverse-large"] = []
    cases = [(line, unit) for line in CASES.strip().splitlines() for unit in [line.split(" ", 2)[1]]]
    cases += [(line, "inverse-large") for line in sweep_cases().splitlines()]
    for line, section in cases:
        name, unit_name, rest = line.split(" ", 2)
        for case in rest.split("|"):
            tokens = case.split()
            args = [parse(t) for t in tokens]
            with mp.workdps(working_digits(args)):
                value = FUNCTIONS[name](UNITS[unit_name], *args)
            integer = (name, " ".join(tokens)) in INTEGER_RESULTS
            expected = rr.value(value, integer)
            if section == "inverse-large" and isinstance(value, mpc) and value.imag != 0:
                # A complex result, however small one part is against the other.
                expected = "c:%s,%s" % tuple(rr.value(part)[2:] for part in (value.real, value.imag))
            rows[section].append((LANGUAGE_NAMES.get(name, name.lower()), tokens, expected))
    for unit, unit_rows in rows.items():
        section_unit = unit if unit in UNITS else "rad"
        rr.section("elementary-" + unit, AP_DIGITS, DBL_DIGITS, section_unit)
        for name, tokens, expected in unit_rows:
            rr.row(name, tokens, expected)
    rr.section("elementary-negative-base-powers", AP_DIGITS, DBL_DIGITS, "rad", each_part=True)
    for name, case in NEGATIVE_BASE_POWERS:
        tokens = case.split()
        args = [parse(t) for t in tokens]
        with mp.workdps(working_digits(args)):
            value = FUNCTIONS[name](UNITS["rad"], *args)
        rr.row(LANGUAGE_NAMES[name], tokens, rr.value(value))
    rr.section("elementary-tangent-parts", AP_DIGITS, DBL_DIGITS, "rad", each_part=True)
    tangent_rows(TANGENT_PARTS)
    rr.section("elementary-tangent-parts-beyond-double", AP_DIGITS, "-", "rad", each_part=True)
    tangent_rows(TANGENT_PARTS_AP)


if __name__ == "__main__":
    main()
