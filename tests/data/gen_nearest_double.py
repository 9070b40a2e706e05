#!/usr/bin/env python3
"""Reference table for MAPM::toDouble: decimal texts and their nearest double.

Writes tests/data/nearest_double.txt. Each row: a decimal text and the bit
pattern of its correctly rounded double (Python's float(), ties to even) as
16 hexadecimal digits. Rows: hand-picked cases, exact midpoints between
neighbouring doubles and texts a little above and below them, and a seeded
random sweep of 1 to 110 digits with exponents from -45 to 60.

Run: /usr/bin/python3 tests/data/gen_nearest_double.py
"""
import math
import os
import random
import struct
from decimal import Decimal, getcontext

getcontext().prec = 1200
HERE = os.path.dirname(os.path.abspath(__file__))

FIXED = [
    "0.1", "-2.5e-300", "1", "9007199254740993", "9007199254740995", "-9007199254740993",
    "9007199254740993.0000000000000000001", "9007199254740992.9999999999999999999",
    "0.3333333333333333333333333333333333333333", "123456789012345678901234567890",
    "1e-27", "1e-28", "1e46", "1e47", "9.999999999999999999e45", "1.7976931348623157e308", "4.9e-324",
    "2.2250738585072014e-308", "1e-400", "123.456", "1234567890123456789", "12345678901234567890",
]


def bits(x):
    return struct.unpack("<Q", struct.pack("<d", x))[0]


def midpoints(rng, count):
    """Exact midpoints between a double and the next one, and texts beside them."""
    rows = []
    for _ in range(count):
        x = rng.uniform(1, 10) * 10.0 ** rng.randint(-30, 45)
        y = math.nextafter(x, math.inf)
        m = (Decimal(x) + Decimal(y)) / 2
        tiny = Decimal(10) ** (m.adjusted() - rng.randint(17, 60))
        for value in (m, m + tiny, m - tiny):
            rows.append(format(value.normalize(), "E"))
    return rows


def sweep(rng, count):
    rows = []
    for _ in range(count):
        length = rng.randint(1, 110)
        digits = str(rng.randint(1, 9)) + "".join(rng.choice("0123456789") for _ in range(length - 1))
        sign = rng.choice(["", "-"])
        rows.append("%s%s.%se%d" % (sign, digits[0], digits[1:], rng.randint(-45, 60)))
    return rows


def main():
    rng = random.Random(20261214)
    texts = FIXED + midpoints(rng, 150) + sweep(rng, 400)
    with open(os.path.join(HERE, "nearest_double.txt"), "w") as out:
        out.write("# Nearest doubles of decimal texts, made by tests/data/gen_nearest_double.py.\n")
        out.write("# text bit-pattern-of-the-double (hexadecimal)\n")
        for text in texts:
            out.write("%s %016x\n" % (text, bits(float(Decimal(text)))))


if __name__ == "__main__":
    main()
