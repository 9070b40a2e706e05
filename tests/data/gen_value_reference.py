#!/usr/bin/env python3
"""Writes value_reference.txt (numbers) and value_format.txt (texts) for the
Value tests, from mpmath at 300 digits and Python's decimal and printf
formatting. Run from anywhere: python3 tests/data/gen_value_reference.py"""

import os
import random
from decimal import Decimal, ROUND_HALF_UP, getcontext

import mpmath

HERE = os.path.dirname(os.path.abspath(__file__))
mpmath.mp.dps = 300
getcontext().prec = 400
rng = random.Random(20240611)


def sig(text):
    """Significant digits of a decimal text."""
    d = Decimal(text).normalize()
    return max(1, len(d.as_tuple().digits)) if d != 0 else 1


def rounded(x, digits):
    """x (mpf) rounded to `digits` significant digits, halves away from zero, as text."""
    if x == 0:
        return "0"
    d = Decimal(mpmath.nstr(x, digits + 40))
    exponent = d.adjusted()
    q = Decimal(1).scaleb(exponent - digits + 1)
    return str(d.quantize(q, rounding=ROUND_HALF_UP).normalize())


def random_decimal(digits, low_exp=-5, high_exp=5):
    mantissa = str(rng.randint(1, 9)) + "".join(str(rng.randint(0, 9)) for _ in range(digits - 1))
    text = mantissa[0] + "." + mantissa[1:] + "e" + str(rng.randint(low_exp, high_exp))
    if rng.random() < 0.3:
        text = "-" + text
    return str(Decimal(text).normalize())


def default_digits(*operands):
    # MAPM's division and functions without places: max(40, digits of each operand) places.
    return min(101, max([40] + [sig(t) for t in operands]) + 1)


def number_rows():
    rows = []
    for _ in range(12):
        a, b = random_decimal(101), random_decimal(rng.randint(1, 101))
        ma, mb = mpmath.mpf(a), mpmath.mpf(b)
        rows.append(("add", a, b, 101, rounded(ma + mb, 101)))
        rows.append(("sub", a, b, 101, rounded(ma - mb, 101)))
        rows.append(("mul", a, b, 101, rounded(ma * mb, 101)))
        rows.append(("div", a, b, default_digits(a, b), rounded(ma / mb, default_digits(a, b))))
    for a, b in [("1", "3"), ("2", "3"), ("1", "7"), ("22", "7"), ("-5", "6")]:
        rows.append(("div", a, b, default_digits(a, b), rounded(mpmath.mpf(a) / mpmath.mpf(b), default_digits(a, b))))
    for _ in range(8):
        a = random_decimal(rng.choice([1, 20, 101]), -3, 3).lstrip("-")
        ma = mpmath.mpf(a)
        rows.append(("sqrt", a, "0", 101, rounded(mpmath.sqrt(ma), 101)))
        rows.append(("ln", a, "0", 101, rounded(mpmath.log(ma), 101)))
        e = random_decimal(rng.choice([1, 30, 101]), -2, 1)
        rows.append(("exp", e, "0", 101, rounded(mpmath.exp(mpmath.mpf(e)), 101)))
        y = random_decimal(rng.choice([2, 50]), -1, 0)
        rows.append(("pow", a, y, 101, rounded(mpmath.power(ma, mpmath.mpf(y)), 101)))
    for a, b in [("3", "4"), ("1", "1"), ("-1.5", "2.25")] + [(random_decimal(101), random_decimal(101)) for _ in range(4)]:
        ma, mb = mpmath.mpf(a), mpmath.mpf(b)
        rows.append(("cmod", a, b, default_digits(a, b), rounded(mpmath.hypot(ma, mb), default_digits(a, b))))
        rows.append(("carg", a, b, default_digits(a, b), rounded(mpmath.atan2(mb, ma), default_digits(a, b))))
    return rows


def trim_mantissa(text):
    e = text.index("e")
    end = e
    while end > 1 and text[end - 1] in "0.":
        end -= 1
    return text[:end] + text[e:]


def trim_fraction(text):
    if "." not in text:
        return text
    text = text.rstrip("0")
    return text[:-1] if text.endswith(".") else text


def ap_text(text, precision, mode):
    d = Decimal(text)
    exponent_form = mode == 0 or (mode == 6 and d != 0 and not Decimal("0.0001") <= abs(d) <= 10000000)
    if exponent_form:
        if d == 0:
            return trim_mantissa("0." + "0" * precision + "e+0" if precision else "0e+0")
        q = d.scaleb(-d.adjusted()).quantize(Decimal(1).scaleb(-precision), rounding=ROUND_HALF_UP)
        exponent = d.adjusted()
        if abs(q) >= 10:
            q = (q / 10).quantize(Decimal(1).scaleb(-precision), rounding=ROUND_HALF_UP)
            exponent += 1
        s = format(q, "f")
        return trim_mantissa(s + "e" + ("-" if exponent < 0 else "+") + str(abs(exponent)))
    s = format(d.quantize(Decimal(1).scaleb(-precision), rounding=ROUND_HALF_UP), "f")
    s = trim_fraction(s)
    return "0" if s in ("-0", "0") else s


def dbl_text(text, precision, mode):
    x = float(text)
    if mode == 0 or (mode == 6 and x != 0 and not 0.0001 <= abs(x) <= 10000000.0):
        s = "%.*e" % (precision, x)
        mantissa, exponent = s.split("e")
        s = mantissa + "e" + exponent[0] + exponent[1:].rjust(3, "0")
        return trim_mantissa(s)
    s = trim_fraction("%.*f" % (precision, x))
    return "0" if s == "-0" else s


def format_rows():
    rows = []
    values = [random_decimal(rng.randint(1, 15), -8, 9) for _ in range(40)]
    values += ["0.5", "2.5", "-2.5", "0.125", "9.9999", "99999.95", "10000000", "10000000.4", "0.00049999"]
    for v in values:
        for mode in (0, 1, 6):
            precision = rng.choice([0, 1, 2, 4, 6, 12, 20])
            rows.append((v, precision, mode, ap_text(v, precision, mode), dbl_text(v, precision, mode)))
    # The automatic form's lower bound, at the precisions the programs use.
    for v in ["0.0001", "-0.0001", "0.000099999", "0.00010001", "9.31322574615478515625E-10", "3.3E-20"]:
        for precision in (10, 12, 20):
            rows.append((v, precision, 6, ap_text(v, precision, 6), dbl_text(v, precision, 6)))
    return rows


def main():
    with open(os.path.join(HERE, "value_reference.txt"), "w") as out:
        out.write("# Made by gen_value_reference.py from mpmath at 300 digits; do not edit.\n")
        out.write("# op|a|b|digits|expected: the arbitrary-precision core's result has `digits`\n")
        out.write("# significant digits (MAPM's default precision for division and the\n")
        out.write("# modulus and argument) and may differ by one unit in the last of them.\n")
        for row in number_rows():
            out.write("|".join(str(c) for c in row) + "\n")
    with open(os.path.join(HERE, "value_format.txt"), "w") as out:
        out.write("# Made by gen_value_reference.py: the decimal rounded half away from zero\n")
        out.write("# (arbitrary precision) and printf of the nearest double (double core).\n")
        out.write("# value|precision|mode|text of the AP core|text of the double core\n")
        for row in format_rows():
            out.write("|".join(str(c) for c in row) + "\n")


if __name__ == "__main__":
    main()
