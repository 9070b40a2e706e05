#!/usr/bin/env python3
"""Reference table for the wide binary number's conversions and square root.

Writes tests/data/wide_conversion.txt from exact rational arithmetic
(fractions.Fraction and integer square roots). A wide number is m * 2^(e - 127)
with m of 128 bits (top bit set), written as two 16-digit hexadecimal words.
Rows (one a line):

  D <digits> <sign> <p> <words> <expected>
      sign * (words[0] + words[1] 2^64 + ...) * 2^p (words hexadecimal, least
      significant first, comma-separated) rounded to <digits> significant
      decimal digits, halves away from zero: <expected> is that decimal.
  B <text> <hi> <lo> <e> <ulps>
      the decimal <text> and the nearest wide number to its exact value;
      a conversion must land within <ulps> units of the last bit: 0 for an
      integer of up to 38 digits below 2^128, 2 for up to 38 digits where the
      power of ten is one of the table's (10^-128 ... 10^64), more where it is
      composed of them or the text has more digits than the 38 read.
  S <hi> <lo> <e> <hi> <lo> <e>
      a wide number and the nearest wide number to its exact square root.

Rows: hand-picked edges (halfway cases, carries through nines, powers of two,
the largest significand, integers, exponents far out) and a seeded random sweep.

Run: /usr/bin/python3 tests/data/gen_wide_conversion.py
"""
import math
import os
import random
import sys
from fractions import Fraction

sys.set_int_max_str_digits(0)   # exact decimals of numbers far out

HERE = os.path.dirname(os.path.abspath(__file__))
TOP = 1 << 127
FULL = (1 << 128) - 1


def nearest_wide(x):
    """(m, e) of the nearest 128-bit significand to the positive rational x."""
    e = x.numerator.bit_length() - x.denominator.bit_length()
    if Fraction(2) ** e > x:
        e -= 1
    elif Fraction(2) ** (e + 1) <= x:
        e += 1
    scaled = x / Fraction(2) ** (e - 127)
    m = math.floor(scaled)
    if scaled - m >= Fraction(1, 2):
        m += 1
    if m > FULL:
        m, e = TOP, e + 1
    return m, e


def decimal_exponent(x):
    """floor(log10 x) of the positive rational x."""
    exponent = len(str(math.floor(x))) - 1 if x >= 1 else -len(str(math.floor(1 / x)))
    while Fraction(10) ** exponent > x:
        exponent -= 1
    while Fraction(10) ** (exponent + 1) <= x:
        exponent += 1
    return exponent


def decimal_text(x, digits):
    """x (rational, nonzero) to `digits` significant digits, halves away from zero."""
    sign = "-" if x < 0 else ""
    x = abs(x)
    exponent = decimal_exponent(x)
    scaled = x * Fraction(10) ** (digits - 1 - exponent)
    n = math.floor(scaled)
    if scaled - n >= Fraction(1, 2):
        n += 1
    if n == 10 ** digits:
        n //= 10
        exponent += 1
    text = str(n)
    return "%s%s.%se%d" % (sign, text[0], text[1:] or "0", exponent)


def words_of(n):
    words = []
    while n:
        words.append(n & ((1 << 64) - 1))
        n >>= 64
    return words or [0]


def binary_row(digits, negative, p, n):
    value = Fraction(n) * Fraction(2) ** p
    expected = decimal_text(-value if negative else value, digits)
    words = ",".join("%x" % w for w in words_of(n))
    return "D %d %s %d %s %s" % (digits, "-" if negative else "+", p, words, expected)


def hex_wide(m, e):
    return "%016x %016x %d" % (m >> 64, m & ((1 << 64) - 1), e)


def decimal_row(text):
    x = Fraction(text)
    m, e = nearest_wide(abs(x))
    digits = text.lstrip("-").split("e")[0].replace(".", "").lstrip("0").rstrip("0")
    exponent = decimal_exponent(abs(x))
    read = min(len(digits), 38)
    if x.denominator == 1 and abs(x) < 2 ** 128 and len(digits) <= 38:
        ulps = 0
    else:
        # 10^q from the table (-128 ... 64) or composed of its ends: a
        # product and a rounded power each.
        q, steps = exponent - (read - 1), 0
        while q > 64:
            q, steps = q - 64, steps + 1
        while q < -128:
            q, steps = q + 128, steps + 1
        ulps = 2 if steps == 0 else 3 * (steps + 1)
    if len(digits) > 38:
        # The 38 digits read, rounded on the next: their error in units of the last bit.
        lead = Fraction(10) ** (exponent - 37)
        rounded = math.floor(abs(x) / lead + Fraction(1, 2)) * lead
        ulps += math.ceil(abs(rounded - abs(x)) / Fraction(2) ** (e - 127))
    return "B %s %s %d" % (text, hex_wide(m, e), ulps)


def sqrt_row(m, e):
    """sqrt(m 2^t), t = e - 127, from the integer root of m 2^(t + 2k) (about
    400 bits), k chosen to make that an integer: sqrt = isqrt * 2^-k within 2^-k."""
    t = e - 127
    k = (272 - t) // 2
    root = math.isqrt(m << (t + 2 * k))
    rm, re = nearest_wide(Fraction(root, 1 << k) if k >= 0 else Fraction(root << -k))
    return "S %s %s" % (hex_wide(m, e), hex_wide(rm, re))


def main():
    rng = random.Random(20261216)
    rows = ["# Wide number conversions and square roots, made by tests/data/gen_wide_conversion.py.",
            "# D digits sign p words expected | B text hi lo e ulps | S hi lo e root-hi root-lo root-e"]

    # Binary to decimal: halfway cases (0.125 at 2 digits, 2.5 at 1), nines
    # that carry, integers, the largest significand, far exponents (the
    # decimal road beyond the words' room), long fixed-point sums.
    edges = [
        (2, False, -3, 1), (1, False, -1, 5), (1, True, -1, 5), (3, False, -4, 9999),
        (38, False, -127, TOP), (38, False, -127, FULL), (45, True, -127, FULL), (1, False, 0, 95),
        (20, False, 0, 10 ** 20 - 1), (19, False, 0, 10 ** 20 - 1), (60, False, -200, FULL),
        (38, False, 0, FULL), (38, False, 200, FULL), (38, False, -600, FULL), (38, False, 1000, TOP + 12345),
        (38, False, -5000, FULL), (38, False, 5000, FULL), (30, True, -20000, TOP | 1), (40, False, 3700, FULL),
        (38, False, -384, (1 << 383) + 1), (38, False, -384, ((1 << 640) - 1) >> 1),
        (50, True, -384, 3 ** 300), (38, False, -640, 7 ** 200), (120, False, -127, FULL),
    ]
    for digits, negative, p, n in edges:
        rows.append(binary_row(digits, negative, p, n))
    for _ in range(300):
        n = rng.getrandbits(128) | TOP
        p = rng.choice([rng.randint(-200, 60), rng.randint(-1200, 1200)])
        rows.append(binary_row(rng.choice([1, 2, 17, 20, 33, 38, 40, 45, 55, 70]), rng.random() < 0.3, p, n))
    for _ in range(40):
        count = rng.randint(3, 10)
        n = rng.getrandbits(64 * count - rng.randint(1, 63))
        rows.append(binary_row(rng.choice([20, 38, 45, 60]), rng.random() < 0.5, -64 * rng.randint(1, 6), n))

    # Decimal to binary.
    texts = ["1", "-1", "0.5", "0.1", "0.19", "0.81", "-2.5", "1e-6", "12345678.5", "3e40", "1e38", "1e55",
             "340282366920938463463374607431768211455", "170141183460469231731687303715884105728",
             "99999999999999999999999999999999999999", "0.99999999999999999999999999999999999999",
             "1.00000000000000000000000000000000000001", "0.123456789012345678901234567890123456789012345",
             "9.99999999999999999999999999999999999999999999e-5", "1.5e-300", "7e200", "2.2e-90", "1e-128",
             "4.4e-129", "6.02214076e23", "0.999999", "1e-20", "1e-95", "3.3e100"]
    for _ in range(300):
        length = rng.randint(1, 50)
        digits = str(rng.randint(1, 9)) + "".join(rng.choice("0123456789") for _ in range(length - 1))
        exponent = rng.choice([rng.randint(-40, 40), rng.randint(-300, 300)])
        texts.append("%s%s.%se%d" % (rng.choice(["", "-"]), digits[0], digits[1:] or "0", exponent))
    for text in texts:
        rows.append(decimal_row(text))

    # Square roots: exact squares, both parities of the exponent, the
    # significand's ends, far exponents and a sweep.
    squares = [(TOP, 0), (TOP, 1), (TOP, 2), (FULL, 0), (FULL, 1), (FULL, -1), (TOP + 1, 1), (FULL - 1, 1),
               (nearest_wide(Fraction(81, 100))[0], -1), ((3 << 126), 3), (TOP, -1001), (FULL, 1000)]
    for m, e in squares:
        rows.append(sqrt_row(m, e))
    for _ in range(200):
        rows.append(sqrt_row(rng.getrandbits(128) | TOP, rng.randint(-300, 300)))

    with open(os.path.join(HERE, "wide_conversion.txt"), "w") as out:
        out.write("\n".join(rows) + "\n")


if __name__ == "__main__":
    main()
