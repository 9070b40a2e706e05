#!/usr/bin/env python3
"""Writes expr_eval.txt: expressions of the calculator's language with their
values, computed independently with mpmath at 60 digits.

Usage: python3 gen_expr_eval.py > expr_eval.txt

Each case pairs an expression with the same computation written in Python,
with the language's precedence spelled out by hand (functions bind tightest;
then ":", "~", "!", "!!", "^" (left-associative), "\\", "/", "*", "%", unary
minus and plus, binary minus, plus, shifts, "&", "||", "|"). The evaluation
runs with the angle unit in radians and all variables 0.

Output lines, fields separated by a tab: <expression> <kind> <expected>
  kind int:     an exact 64-bit integer
  kind real:    a real, 45 significant digits
  kind complex: <re>,<im>, 45 significant digits each
  kind vector:  items separated by ";" as <kind>:<expected>
"""
import sys

import mpmath
from mpmath import mp, mpf, mpc

mp.dps = 60

E = mp.e
PI = mp.pi
I = mpc(0, 1)


def real(x):
    return ("real", mpf(x))


def cplx(z):
    return ("complex", mpc(z))


def integer(n):
    return ("int", int(n))


def dms(d, m, s):
    return real(mpf(d) + mpf(m) / 60 + mpf(s) / 3600)


CASES = [
    # Precedence and the order of the passes
    ("2+3*4", integer(14)),
    ("(2+3)*4", integer(20)),
    ("2*3^2", integer(18)),
    ("2^3^2", integer(64)),
    ("2^(3^2)", integer(512)),
    ("-2^2", integer(-4)),
    ("2^-2", real(mpf(1) / 4)),
    ("2*-3", integer(-6)),
    ("-2*3", integer(-6)),
    ("5!", integer(120)),
    ("-3!", integer(-6)),
    ("3!!", integer(3)),
    ("2^3!", integer(64)),
    ("8/4/2", real(1)),
    ("7%4*2", integer(7)),
    ("-7%2", integer(-1)),
    ("1-2+3-4", integer(-2)),
    ("10-2-3", integer(5)),
    ("2*3/4", real(mpf(3) / 2)),
    ("6/2*3", real(9)),
    ("1+2:3", cplx(1 + 2 * mpmath.exp(3 * I))),
    ("2:0", real(2)),
    ("sin(2)^2", real(mpmath.sin(2) ** 2)),
    ("-sin(1)", real(-mpmath.sin(1))),
    ("2*(-3)", integer(-6)),
    ("((((1))))", integer(1)),
    ("(1+2", integer(3)),
    ("3*(2+(4-1)*2)", integer(24)),
    ("1+2*3-4/8", real(mpf(13) / 2)),
    ("2^10-1", integer(1023)),
    ("~0", integer(-1)),
    ("~5&7", integer(2)),
    ("5%3", integer(2)),
    ("1<<4", integer(16)),
    ("1<2", integer(4)),
    ("256>>4", integer(16)),
    ("-256>2", integer(-64)),
    ("6&3", integer(2)),
    ("6|3", integer(7)),
    ("6||3", integer(5)),
    ("1+6&3", integer(3)),          # "+" before "&"
    ("1|2&3", integer(3)),          # "&" before "|"
    ("1<<2+1", integer(8)),         # "+" before "<<"
    ("2*3!", integer(12)),
    ("7/2", real(mpf(7) / 2)),
    ("1/3", real(mpf(1) / 3)),
    ("2^0.5", real(mpmath.sqrt(2))),
    ("8\\3", real(2)),
    ("2\\2", real(mpmath.sqrt(2))),
    ("16\\4*2", real(4)),
    ("abs(-3)", integer(3)),
    ("ln(e)", real(1)),
    ("ln(2)+ln(3)", real(mpmath.log(6))),
    ("cos(pi)", real(-1)),
    ("atan(1)*4", real(PI)),
    ("sin(1)*cos(1)", real(mpmath.sin(1) * mpmath.cos(1))),
    # Constants and complex numbers
    ("e", real(E)),
    ("E", real(E)),
    ("pi", real(PI)),
    ("PI", real(PI)),
    ("pI", real(PI)),
    ("2*pi", real(2 * PI)),
    ("i", cplx(I)),
    ("I*I", real(-1)),
    ("2i", cplx(2 * I)),
    ("2.5i", cplx(2.5 * I)),
    ("-3+4i", cplx(-3 + 4 * I)),
    ("3*(1+2i)", cplx(3 + 6 * I)),
    ("(1+2i)/(3+4i)", cplx(mpc(1, 2) / mpc(3, 4))),
    ("(1+i)*(1-i)", real(2)),
    ("2*-3i", cplx(-6 * I)),
    ("1e3i", cplx(1000 * I)),
    ("0i", real(0)),
    ("2:1", cplx(2 * mpmath.exp(I))),
    # Literals
    ("0", integer(0)),
    ("08", integer(8)),
    ("019", integer(19)),
    ("0x10", integer(16)),
    ("0xff", integer(255)),
    ("&h10", integer(16)),
    ("&H1f", integer(31)),
    ("$10", integer(16)),
    ("010", integer(8)),
    ("&o10", integer(8)),
    ("&O17", integer(15)),
    ("10o", integer(8)),
    ("17O", integer(15)),
    ("0b10", integer(2)),
    ("&B10", integer(2)),
    ("&b101", integer(5)),
    ("10b", integer(2)),
    ("101B", integer(5)),
    ("0b", integer(0)),
    ("0xFFFFFFFFFFFFFFFF", integer(-1)),
    ("0x7FFFFFFFFFFFFFFF", integer(2 ** 63 - 1)),
    ("0x8000000000000000", integer(-2 ** 63)),
    ("01777777777777777777777", integer(-1)),
    ("9223372036854775807", integer(2 ** 63 - 1)),
    ("2*-9223372036854775808", real(-2 ** 64)),   # beyond 64 bits: a real
    ("9223372036854775808", real(2 ** 63)),
    ("123456789012345678901234567890", real(mpf("123456789012345678901234567890"))),
    ("1e3", real(1000)),
    ("1E3", real(1000)),
    ("1e", real(1)),
    ("1e+", real(1)),
    ("2e-", real(2)),
    (".5", real(0.5)),
    ("5.", real(5)),
    ("1.5e-3", real(mpf("0.0015"))),
    ("1.25e+2", real(125)),
    ("2*-1.5", real(-3)),
    ("2^-0.5", real(1 / mpmath.sqrt(2))),
    ("0.1+0.2", real(mpf("0.3"))),
    ("12345678901234567890.123456789", real(mpf("12345678901234567890.123456789"))),
    ("10@30'15\"", dms(10, 30, 15)),
    ("10@30'", dms(10, 30, 0)),
    ("10@", dms(10, 0, 0)),
    ("30'", dms(0, 30, 0)),
    ("15\"", dms(0, 0, 15)),
    ("1.5\"", dms(0, 0, mpf("1.5"))),
    ("@", real(0)),
    ("2*10@30'", real(2 * (10 + mpf(30) / 60))),
    ("-10@30'", real(-(10 + mpf(30) / 60))),
    # Vectors
    ("{1,2}", ("vector", [integer(1), integer(2)])),
    ("{1,2+3,{4}}", ("vector", [integer(1), integer(5), ("vector", [integer(4)])])),
    ("{1.5,2i}", ("vector", [real(1.5), cplx(2 * I)])),
    # Finite sums and products (variables n, m, k)
    ("sum(n,1,100)", integer(5050)),
    ("prod(n,1,5)", integer(120)),
    ("sum(n,1,10,3)", integer(22)),
    ("summ(m,1,3)", integer(6)),
    ("prodk(k,1,4)", integer(24)),
    ("prod(k,1,4)", integer(0)),
    ("sum(1/n,1,10)", real(mpmath.fsum(mpf(1) / n for n in range(1, 11)))),
    ("2*sum(n,1,3)^2", integer(72)),
    ("summ(sumn(n*m,1,3),1,2)", integer(18)),
    # Variables are 0 outside functionals
    ("x+t+z", real(0)),
    ("n+m+k", integer(0)),
]

def fmt_real(x):
    x = mpf(x)
    if x == 0:
        return "0"
    return mpmath.nstr(x, 45, strip_zeros=False, min_fixed=-4, max_fixed=30)


def fmt(value):
    kind, v = value
    if kind == "int":
        return "int", str(v)
    if kind == "real":
        return "real", fmt_real(v)
    if kind == "complex":
        return "complex", fmt_real(v.real) + "," + fmt_real(v.imag)
    items = [":".join(fmt(item)) for item in v]
    return "vector", ";".join(items)


def main():
    out = sys.stdout
    out.write("# Generated by tests/data/gen_expr_eval.py with mpmath %s; do not edit.\n" % mpmath.__version__)
    out.write("# expression<TAB>kind<TAB>expected (int exact; real and complex to 45 digits; vector items kind:value;...)\n")
    for expression, value in CASES:
        kind, text = fmt(value)
        out.write("%s\t%s\t%s\n" % (expression, kind, text))


if __name__ == "__main__":
    main()
