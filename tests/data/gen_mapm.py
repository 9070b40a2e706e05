#!/usr/bin/env python3
"""Reference tables for the MAPM stand-in tests, computed with mpmath.

Writes tests/data/mapm_functions.txt. Each row: function, places, arguments,
expected exponential text. places -1 means "default precision": the larger of
40 and the significant digits of the arguments; places -2 means an exact
result (add, sub, mul), written with all its digits. Results are rounded to
places + 1 significant digits, halves away from zero, from 1300-digit values
(exact operations and "round" use Python's decimal arithmetic). Exact rows go
to 1 000 and 10 000 digits; a seeded random sweep covers the functions at
places up to 1000.

Run: python3 tests/data/gen_mapm.py
"""
import os
import random
from decimal import Decimal, ROUND_HALF_UP, getcontext

import mpmath

getcontext().prec = 50000
getcontext().Emax = 10**15
getcontext().Emin = -10**15
mpmath.mp.dps = 1300
HERE = os.path.dirname(os.path.abspath(__file__))

# 101-digit operands like the core's rounded values.
A101 = "1.2345678901234567890123456789012345678901234567890123456789012345678901234567890123456789012345678901"
B101 = "-9.8765432109876543210987654321098765432109876543210987654321098765432109876543210987654321098765432109e-3"
P101 = "3.1415926535897932384626433832795028841971693993751058209749445923078164062862089986280348253421170679"


def sig_digits(text):
    d = Decimal(text)
    if d == 0:
        return 1
    return len(d.normalize().as_tuple().digits)


def exp_text(value, places):
    """value (mpf) as d.ddd...e+N with places decimals, half away from zero."""
    d = Decimal(mpmath.nstr(value, mpmath.mp.dps - 20, strip_zeros=False))
    if d == 0:
        return "0" + ("." + "0" * places if places > 0 else "") + "e+0"
    e = d.adjusted()
    q = d.scaleb(-e).quantize(Decimal(1).scaleb(-places), rounding=ROUND_HALF_UP)
    if abs(q) >= 10:
        e += 1
        q = d.scaleb(-e).quantize(Decimal(1).scaleb(-places), rounding=ROUND_HALF_UP)
    return "%se%s%d" % (q, "-" if e < 0 else "+", abs(e))


F = mpmath.mpf
FUNCTIONS = {
    "sqrt": mpmath.sqrt, "cbrt": lambda x: mpmath.sign(x) * mpmath.cbrt(abs(x)), "exp": mpmath.exp, "log": mpmath.log,
    "log10": mpmath.log10, "sin": mpmath.sin, "cos": mpmath.cos, "tan": mpmath.tan,
    "asin": mpmath.asin, "acos": mpmath.acos, "atan": mpmath.atan, "sinh": mpmath.sinh,
    "cosh": mpmath.cosh, "tanh": mpmath.tanh, "asinh": mpmath.asinh, "acosh": mpmath.acosh,
    "atanh": mpmath.atanh,
    "divide": lambda a, b: a / b, "pow": lambda a, b: mpmath.power(a, b),
    "atan2": lambda y, x: mpmath.atan2(y, x),
    "sincos.sin": mpmath.sin, "sincos.cos": mpmath.cos,
}

ROWS = [
    # square and cube roots
    ("sqrt", [100, 40, -1], ["2", "0.5", "1e-300", "12345678901234567890", A101, "4", "1.44e100"]),
    ("cbrt", [100, -1], ["2", "-27", "1e-5", A101]),
    # exponential and logarithms, including reduction edges and near-one arguments
    ("exp", [100, 40, -1, 200], ["1", "-1", "0.5", "1e-20", "-1e-9", "2.302585092994045684", "100", "-1000",
                                 "123456.789", A101, B101, "1e9"]),
    ("log", [100, 40, -1, 200], ["2", "10", "0.5", "1.0000000001", "0.9999999999", "1.001", "0.999", "1e-300",
                                 "7e250", "3.16227766", "0.316227766", A101]),
    ("log10", [100, -1], ["2", "1000", "0.001", "5e-7", A101]),
    # circular functions: small, moderate, near multiples of pi/2, huge
    ("sin", [100, 40, -1, 200], ["1", "-0.5", "1e-30", "0.785398163397", "3.14159265358979", "100", "-123456.789",
                                 "1e20", "1e300", P101, A101]),
    ("cos", [100, 40, -1], ["1", "-0.5", "1e-30", "1.5707963267948966", "3", "1e20", A101]),
    ("tan", [100, -1], ["1", "-0.5", "1e-25", "1.5707963", "1e10", A101]),
    ("asin", [100, -1], ["0.5", "-0.999999", "1e-30", "1", "-1", "0.7071", B101]),
    ("acos", [100, -1], ["0.5", "-0.999999", "0.999999999", "1", "-1", "0", B101]),
    ("atan", [100, 40, -1, 200], ["1", "-1", "0.5", "1e-30", "1e-8", "3", "-1e10", "1e100", A101, B101]),
    ("sinh", [100, -1], ["1", "-0.001", "1e-30", "20", "-300", A101]),
    ("cosh", [100, -1], ["1", "-0.001", "20", "-300", A101]),
    ("tanh", [100, -1], ["1", "-0.001", "1e-30", "20", "-300", A101]),
    ("asinh", [100, -1], ["1", "-1e-20", "1e50", A101]),
    ("acosh", [100, -1], ["1.5", "1.0000001", "1e50", A101]),
    ("atanh", [100, -1], ["0.5", "-1e-20", "0.9999999", B101]),
    ("atanh", [100, 40, 239], ["-0.9999999999999999999999999995", "0.9999999999999999999999999995", "-0.75"]),
    # series kernels at the widest precision and around their reduction edges
    ("exp", [100, 40, 239], ["1.1512925464970228", "-1.1512925464970229", "0.00390625", "-2.5e-9", "0.7", A101]),
    ("sin", [100, 40, 239], ["0.78", "0.7799999", "-0.785398163397448", "1e-4", "1.1e-4", "2.5", A101]),
    ("cos", [100, 40, 239], ["0.78", "-0.7799999", "1e-4", "2.5", "-4.71238898038469", A101]),
    ("log", [100, 40, 239], ["3.1622776601683795", "0.31622776601683795", "1.00000001", A101]),
    ("atan", [100, 40, 239], ["0.99999999", "1.00000001", "7.5e-5", A101]),
    # atan, asin, acos through the table of atan(j/64): steps, halfway points, the series-only range
    ("atan", [100, 40, 239], ["0.0078125", "0.015625", "0.0234375", "0.9921875", "-0.7", "1e-4", "2e-4",
                              "0.3", "64.5", "-1e-300"]),
    ("asin", [100, 40, 239], ["0.9999999999", "-1e-5", "0.25", "-0.9", "0.0078125", A101[:40] + "e-1"]),
    ("acos", [100, 40, 239], ["0.9999999999", "-0.9999999999", "-1e-30", "1e-5", "0.25", "-0.9"]),
    # ln through the table of ln(j/64): each power of two, table ends and halfway points, near one
    ("log", [100, 40, 239], ["0.4", "0.32", "0.7", "0.75", "1.49", "1.5", "2.99", "3.1", "0.992", "0.9921875",
                             "1.0078125", "0.995", "1.0000001", "1.000000001", "1.0000000000001",
                             "0.99999999999999", "123.456", "4.5e-17"]),
    # sin or cos alone by quadrant, tan in each quadrant, both at once
    ("tan", [100, 40, 239], ["0.78", "-2.5", "3.14159265358979", "4.71238898", "0.3", "-1e-6"]),
    ("cos", [100, 239], ["0.3", "2", "-3.5", "5.5"]),
    ("sin", [100, 239], ["0.3", "2", "-3.5", "5.5"]),
    ("sincos.sin", [100, 40, -1], ["1", "-0.5", "2.5", "4", "1e-20", A101]),
    ("sincos.cos", [100, 40, -1], ["1", "-0.5", "2.5", "4", "1e-20", A101]),
    # exp through the table of e^(j/64): exact steps, both ends, halfway points, after the ln 10 reduction
    ("exp", [100, 40, 239], ["0.015625", "-0.015625", "1.15625", "-1.15625", "1.1484375", "0.0078125",
                             "-0.9921875", "0.5078125", "3.4538776394910684", "50.015625", "-7.99"]),
    # pow with the size of y ln x from near-one bases and bases beyond the double range
    ("pow", [100, 40], [("1.00000000000000000001", "1e25"), ("0.99999999999999999999", "3.3e29"),
                        ("1e-300", "0.5"), ("4e10000", "0.5"), ("1.2345678901", "0.9876543211")]),
    # one base raised again and again (the power keeps its base's logarithm): other
    # exponents, other places, a base one unit away in its last digit
    ("pow", [100, 40], [("2.718281828459045235360287471352662497757", "0.5"),
                        ("2.718281828459045235360287471352662497757", "0.25"),
                        ("2.718281828459045235360287471352662497758", "0.25"),
                        ("2.718281828459045235360287471352662497757", "-7.125"),
                        ("0.367879441171442321595523770161460867446", "-7.125")]),
    # two-argument functions
    ("divide", [100, 40, -1], [("1", "3"), ("2", "7"), ("-1", "81"), (A101, B101), ("1e300", "7e-300"), ("10", "4")]),
    # divisors of one and two limbs (the short division): the largest of each,
    # a unit in the next limb, quotients ending exactly, long dividends
    ("divide", [100, 40, 200, 10], [("1", "99999999"), ("1", "9999999999999999"), ("-1", "100000001"),
                                    ("1", "1000000000000000"), (A101, "999999999999"), (B101, "-37"),
                                    ("1", "999999998000000001"), ("12345678901234567890", "1234567890"),
                                    ("3", "1.6e-9"), ("1e-300", "7.7777777777777777")]),
    # three-limb divisors (cubes of counters past 2^21, the largest below
    # 10^24, a unit in the next limb), dividends of a few limbs and longer
    ("divide", [100, 40, 10, 60], [("1", "9223385274051725967361"), ("1", "999999999999999999999999"),
                                   ("-1", "10000000000000001"), ("1", "1000000000000000000000000000"),
                                   ("7", "123456789012345678901"), (A101, "-27000000000000000000001"),
                                   ("1", "999999970000000299999999"), ("123456789012345678901234567", "3333333333333333333")]),
    ("pow", [100, -1], [("2", "0.5"), ("10", "-2.5"), ("1.5", "100"), ("-2", "3"), ("-2", "-3"),
                        (A101, B101), ("0.5", "1e5"), ("7", "12345.5")]),
    ("atan2", [100, -1], [("1", "1"), ("1", "-1"), ("-1", "-1"), ("-1", "1"), ("0", "-5"), ("5", "0"),
                          ("-5", "0"), ("1e-30", "-1"), (B101, A101), ("3", "-4"), ("-1e-20", "-1"),
                          ("-" + A101, "7e-3"), ("1e200", "-3e-200")]),
    # the fixed-point kernels (up to 47 places; 48 takes the decimal ones): the
    # edges where each hands back to the decimal kernels, table ends, exponents
    # far from 1, results far from 1
    ("exp", [40, 47, 48, 10], ["1e-60", "-1e-45", "4605170185.98", "-4.5e9", "1234567.890123456789", "1.15",
                               "-1.1512925464970229"]),
    ("log", [40, 47, 48, 10], ["1.00000002", "1.0000000199", "0.99999998", "0.9999999801", "1e-1999999999",
                               "7.5e1999999990", "3.1622776601683793", "3.1622776601683797", "0.75", "1.4999999"]),
    ("sin", [40, 47, 48, 10], ["3.14159266358979", "3.14159264358979", "1.00000001e-8", "9.9999999e-9",
                               "0.7853981633974483096156608458198757210492923498437764552437361480769541", "-0.8125",
                               "0.80468749999", "1e5"]),
    ("cos", [40, 47, 48, 10], ["1.5707963367948966", "1.5707963167948966", "-0.8125", "0.8", "4.712388980384689"]),
    ("tan", [40, 47, 48, 10], ["1.5707963167948966", "-1.57079633", "1.5707963367948966", "3.14159266358979",
                               "0.7853981633974483096156608458198757210492923498437764552437361480769541",
                               "-0.8125", "1.00000001e-8", "1e5"]),
    ("asin", [40, 47, 48, 10], ["1e-8", "9.99999999e-9", "1.00000001e-8", "0.99999999", "0.9999999899",
                                "-0.99999998", "0.99999999000001", "-0.7071067811865475244008443621048490392848"]),
    ("acos", [40, 47, 48, 10], ["1e-8", "-9.99999999e-9", "0.99999999", "0.9999999899", "-0.99999998",
                                "-0.7071067811865475244008443621048490392848"]),
    ("atan", [40, 47, 48, 10], ["1e8", "9.9999999e7", "1.0000001e-8", "1e-8", "-0.9999999999", "0.0078125"]),
    ("atan2", [40, 47, 48, 10], [("1", "1e8"), ("1", "1.00000001e8"), ("1e8", "1"), ("-3.3e-5", "3.3e3"),
                                 ("2", "-1.99999999e8"), ("1e-300", "3e-300")]),
    ("pow", [40, 47, 48, 10], [("10", "434294481.9"), ("10", "434294482.5"), ("1.00000002", "1e9"),
                               ("1.0000000199", "1e9"), ("0.5", "1234.5678"), ("3e-1000", "-1.5"),
                               ("1e100000000", "1.5"), ("1e1000000000", "1.5"), ("2", "-0.5"),
                               ("123.456", "-3.75"), ("0.999", "-123456.7")]),
    # the wide fixed-point exponential (48 to 103 places; 104 takes the decimal
    # kernel): a reduced argument a few units of 1e-43 from a table step, the
    # steps of both tables, both ends, after the ln 10 reduction, far from 0
    ("exp", [48, 100, 103, 104], ["-0.4999999999999999999999999999999999999999999",
                                  "0.12500000000000000000000000000000000000000000000000000000000000001",
                                  "0.000244140625", "-0.0078125", "0.00390625", "-1.151611328125", "1.1513671875",
                                  "0.000003814697265625", "-0.0001220703125", "0.0001220703125", "1.1513023376464844",
                                  "0.00012207031250000000000000000000000000000000000000000000000000000000000001",
                                  "2.3025850929940456840179914546843642076011014886287729760333279009675726",
                                  "-4605170185.98", "4605170185.98", "1e-130", "-7.5e-60", A101]),
    # its sine and cosine: the table steps j/64 and a little off them, the
    # table's end, a reduced argument just above and below 1e-8, near pi/4,
    # each quadrant
    ("sin", [48, 100, 103, 104], ["0.015625", "0.8125", "-0.796875000000000000000000000000000000000001",
                                  "1.00000001e-8", "9.9999999e-9", "0.7853981633974483096156608458198757210492923",
                                  "2.5", "-4", "5.5", "3.14159265358979323846264338327950288419716939937510582097494459",
                                  "1e5", A101]),
    ("cos", [48, 100, 103, 104], ["0.015625", "-0.8125", "1.5707963167948966", "1.5707963367948966",
                                  "0.7853981633974483096156608458198757210492923", "2.5", "-4", A101]),
    ("sincos.sin", [100], ["0.3", "-2.2", A101]),
    ("sincos.cos", [100], ["0.3", "-2.2", A101]),
    ("pow", [48, 100, 103, 104], [("2.718281828459045235360287471352662497757247093699959574966967627724076630354",
                                   "-0.4999999999999999999999999999999999999999999"), ("10", "434294481.9"),
                                  ("1.00000000001", "1e-30"), ("0.999", "-123456.7"), ("123.456", "-3.75"),
                                  ("3e-1000", "-1.5"), ("2", "1000.5")]),
    # arguments further from 0 or 1 than the digit ceiling reaches: the sums
    # inside (1 - s, 1 + s, 1 + x^2) keep the ceiling's digits, not 10^9
    ("sin", [40, 100], ["1e-999999999", "-3.5e-1999999990"]),
    ("cos", [40, 100], ["1e-999999999", "-3.5e-1999999990"]),
    ("tan", [40], ["1e-999999999", "-3.5e-1999999990"]),
    ("sincos.sin", [40, 100], ["1e-999999999", "-3.5e-1999999990"]),
    ("sincos.cos", [40, 100], ["1e-999999999", "-3.5e-1999999990"]),
    ("sinh", [40], ["1e-999999999", "-3.5e-1999999990"]),
    ("cosh", [40], ["1e-999999999", "-3.5e-1999999990"]),
    ("tanh", [40], ["1e-999999999"]),
    ("asinh", [40], ["1e-999999999", "-3.5e-1999999990"]),
    ("atanh", [40], ["1e-999999999", "-3.5e-1999999990"]),
    ("asin", [40], ["1e-999999999"]),
    ("acos", [40], ["1e-999999999"]),
    ("exp", [40, 100], ["1e-999999999", "-3.5e-1999999990"]),
    ("pow", [40], [("2", "1e-999999999"), ("1e-999999999", "1e-999999999"), ("0.5", "-3.5e-1999999990")]),
    ("atan2", [40], [("1e-999999999", "-1"), ("-1", "1e999999999")]),
]


EXACT = {"add": lambda a, b: a + b, "sub": lambda a, b: a - b, "mul": lambda a, b: a * b}
EXACT_ROWS = [
    (A101, B101), (A101, A101), (P101, "-" + P101), ("0.1", "0.2"), ("1e300", "1e-300"),
    ("99999999999999999999", "1"), ("-1.5", "1.5"), ("123456789012345678", "0.5"),
]
ROUND_ROWS = [  # (places, value): halves away from zero
    (0, "2.5"), (0, "-2.5"), (0, "3.49"), (2, "1.2350"), (2, "-1.2349"), (2, "9.995"), (3, "0.00012345"),
    (100, A101 + "5"), (100, "-" + A101 + "5"), (100, A101 + "49999"), (40, P101), (5, "999999.5"),
]


def decimal_exp_text(d, places=None):
    """Exact Decimal in exponential text; all its digits when places is None."""
    if d == 0:
        return "0e+0"
    d = d.normalize()
    if places is None:
        t = d.as_tuple()
        digits = "".join(map(str, t.digits))
        e = d.adjusted()
        mantissa = digits[0] + ("." + digits[1:] if len(digits) > 1 else "")
        return "%s%se%s%d" % ("-" if t.sign else "", mantissa, "-" if e < 0 else "+", abs(e))
    return exp_text(mpmath.mpf(str(d)), places)


RNG = random.Random(20261214)


def random_digits(n, exponent=0, negative=False):
    """n significant digits d.ddd with the given exponent."""
    digits = str(RNG.randint(1, 9)) + "".join(str(RNG.randint(0, 9)) for _ in range(n - 2)) + str(RNG.randint(1, 9))
    return "%s%s.%se%d" % ("-" if negative else "", digits[0], digits[1:], exponent)


# Long exact operands: 1 000 and 10 000 digits, all-nines carries, cancellation.
L1000A = random_digits(1000, 3)
L1000B = random_digits(1000, -2, True)
L10000A = random_digits(10000, 5)
L10000B = random_digits(10000, 40)
NINES = "9" * 1000
LONG_EXACT_ROWS = [
    ("add", L1000A, L1000B), ("sub", L1000A, L1000B), ("mul", L1000A, L1000B),
    ("mul", L10000A, L10000B), ("add", L10000A, L10000B),
    ("add", NINES, "1"), ("mul", NINES, NINES), ("sub", "1e1000", "1e-1000"),
    ("sub", L10000A, L10000A), ("add", L1000B, L1000B[1:]),
]

# Random sweep: function, domain of its argument (0 any sign, 1 positive,
# 2 positive below 1), (low, high) decimal exponent.
SWEEP = [("sqrt", 1, (-20, 20)), ("exp", 0, (-6, 2)), ("log", 1, (-30, 30)), ("sin", 0, (-5, 3)),
         ("cos", 0, (-5, 3)), ("tan", 0, (-5, 1)), ("atan", 0, (-8, 8)), ("asin", 2, (-6, -1)),
         ("sinh", 0, (-5, 1)), ("tanh", 0, (-5, 1)), ("cbrt", 0, (-10, 10)), ("log10", 1, (-30, 30))]


def sweep_rows():
    rows = []
    for _ in range(72):
        name, domain, (lo, hi) = RNG.choice(SWEEP)
        places = RNG.choice([40, 100, 239, 500, 1000])
        negative = domain == 0 and RNG.random() < 0.5
        arg = random_digits(RNG.randint(2, 60), RNG.randint(lo, hi), negative)
        rows.append((name, places, arg))
    return rows


def main():
    lines = [
        "# Reference values for the MAPM stand-in, made by tests/data/gen_mapm.py with mpmath.",
        "# function places args... expected (places -1: max(40, significant digits of the args))",
    ]
    for name, places_list, args_list in ROWS:
        for args in args_list:
            if isinstance(args, str):
                args = (args,)
            values = [F(a) for a in args]
            exact = FUNCTIONS[name](*values)
            for places in places_list:
                eff = places if places >= 0 else max(40, *(sig_digits(a) for a in args))
                lines.append(" ".join([name, str(places)] + list(args) + [exp_text(exact, eff)]))
    for name, op in EXACT.items():
        for a, b in EXACT_ROWS:
            lines.append(" ".join([name, "-2", a, b, decimal_exp_text(op(Decimal(a), Decimal(b)))]))
    for name, a, b in LONG_EXACT_ROWS:
        lines.append(" ".join([name, "-2", a, b, decimal_exp_text(EXACT[name](Decimal(a), Decimal(b)))]))
    for name, places, arg in sweep_rows():
        lines.append(" ".join([name, str(places), arg, exp_text(FUNCTIONS[name](F(arg)), places)]))
    constants = {"pi": mpmath.pi, "halfPi": mpmath.pi / 2, "twoPi": 2 * mpmath.pi, "e": mpmath.e,
                 "ln2": mpmath.log(2), "ln10": mpmath.log(10), "log10e": 1 / mpmath.log(10)}
    for name, value in constants.items():
        for places in (100, 239):
            lines.append(" ".join(["const", str(places), name, exp_text(value, places)]))
    for places, value in ROUND_ROWS:
        lines.append(" ".join(["round", str(places), value, decimal_exp_text(Decimal(value), places)]))
    with open(os.path.join(HERE, "mapm_functions.txt"), "w") as out:
        out.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
