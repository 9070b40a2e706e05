"""Reference rows for 2F1 beside its cut right of z = 1, where one part of
the value is of the size of the argument's imaginary part eps (far below
the other) or where the transformations leave no argument below modulus 1.
Sections of specfun_hypergeometric.txt (gen_specfun_hypergeometric.py
prints them).

Two classes:
- c - a or c - b a non-positive integer (b = c among them): 2F1 is a power
  of 1 - z times a polynomial; a part that the power's turn leaves zero at
  x + i0 is of order eps.
- z beside 2 with a - b and c - a - b integers (no transformed argument
  below modulus 1 there), and points about it.

References: mpmath at 60 digits more than the smaller part lies below the
larger, confirmed at twice those digits (each part to 1e-40 of itself);
the power-times-polynomial rows also by PARI/GP's hypergeom at \\p 1000
(each part to 1e-40 of itself). Beside 2 gp runs for many minutes a point:
there mpmath's two precisions, whose transformations perturb the integer
parameters by an amount tied to the precision, so the two differ in method.
"""
import shutil
import subprocess

import mpmath
from mpmath import mp, mpf

import reference_rows as rr

# (function, a, b, c, Re z, Im z)
POWER_TIMES_POLYNOMIAL_ROWS = [
    ("hg2f1", "1", "1", "1", "3", "1e-60"),
    ("hg2f1", "1", "1", "1", "3", "-1e-60"),
    ("hg2f1", "1", "1", "1", "1.5", "1e-300"),
    ("hg2f1", "1", "1", "1", "3", "1e-20"),
    ("hg2f1", "1", "1", "1", "3", "1e-40"),
    ("hg2f1", "1", "1", "1", "1.5", "1e-10"),
    ("hg2f1", "1", "1", "1", "1000000", "1e-60"),
    ("hg2f1", "0.5", "2", "2", "3", "1e-60"),
    ("hg2f1", "0.5", "2", "2", "3", "-1e-100"),
    ("hg2f1", "0.5", "2", "2", "10", "1e-25"),
    ("hg2f1", "1.5", "3", "3", "2", "1e-50"),
    ("hg2f1", "2.5", "1", "1", "4", "1e-45"),
    ("hg2f1", "3", "1", "3", "2", "1e-60"),
    ("hg2f1", "1", "2", "1", "3", "1e-300"),
    ("hg2f1", "0.5", "1", "1", "1.01", "1e-60"),
    ("hg2f1", "0.25", "1.25", "1.25", "7", "1e-70"),
    ("hg2f1", "2", "3.5", "1.5", "1.01", "1e-60"),
    ("hg2f1", "2", "3.5", "1.5", "1.01", "-1e-80"),
    ("hg2f1", "2", "4.5", "1.5", "1.5", "1e-60"),
    ("hg2f1", "1.5", "2.5", "0.5", "3", "1e-60"),
    ("hg2f1", "3", "3", "1", "1.5", "-1e-40"),
    ("hg2f1", "2", "2", "1", "2", "1e-30"),
    ("hg2f1", "2", "2", "1", "2", "1e-60"),
    ("hg2f1", "2", "2", "1", "2", "1e-8"),
    ("hg2f1r", "1", "1", "1", "50", "-1e-100"),
    ("hg2f1r", "1.5", "2.5", "0.5", "3", "1e-60"),
    ("hg2f1r", "0.5", "2", "2", "3", "1e-60"),
    ("hg2f1r", "2", "3.5", "1.5", "1.01", "1e-20"),
]

# z beside 2, a - b and c - a - b integers
BESIDE_TWO_ROWS = [
    ("hg2f1", "1", "2", "3", "2", "-1e-60"),
    ("hg2f1", "0.5", "1.5", "3", "2", "1e-100"),
    ("hg2f1", "0.5", "1.5", "3", "2", "-1e-100"),
    ("hg2f1", "1", "2", "3", "2", "0.001"),
    ("hg2f1", "1", "2", "3", "2", "1e-10"),
    ("hg2f1", "1.5", "2.5", "4", "2", "1e-60"),
    ("hg2f1", "0.5", "0.5", "1", "2", "1e-50"),
    ("hg2f1", "0.5", "0.5", "2", "1.9", "1e-40"),
    ("hg2f1", "2", "3", "5", "2", "1e-70"),
    ("hg2f1", "1", "1", "3", "2.5", "1e-60"),
    ("hg2f1r", "1", "2", "3", "2", "1e-60"),
]

# the real part some 2.5 orders below the imaginary one: the double build's
# walk keeps each part to about 1e-16 of the modulus
SMALL_PART_BESIDE_TWO_ROWS = [
    ("hg2f1", "1", "1", "2", "1.99", "1e-60"),
    ("hg2f1", "1", "1", "2", "2.01", "1e-60"),
]

# beside 2, where the real part of the value at 2 + i0 vanishes: the part of
# order eps is all of it (the decimal build carries the digits it needs)
VANISHING_PART_ROWS = [
    ("hg2f1", "1", "1", "2", "2", "1e-60"),
    ("hg2f1", "1", "1", "2", "2", "-1e-30"),
    ("hg2f1", "1", "1", "2", "2", "1e-20"),
    ("hg2f1r", "1", "1", "2", "2", "1e-60"),
]


def mp_value(name, a, b, c, z):
    v = mpmath.hyp2f1(a, b, c, z)
    return v * mpmath.rgamma(c) if name == "hg2f1r" else v


def gp_value(name, a, b, c, re_, im_):
    """PARI/GP's hypergeom at \\p 1000, as an mpc."""
    expr = "hypergeom([%s,%s],[%s],%s+(%s)*I)" % (a, b, c, re_, im_)
    if name == "hg2f1r":
        expr += "/gamma(%s)" % c
    script = 'default(realprecision, 1000);\nv = %s;\nprintf("%%.200e|%%.200e\\n", real(v), imag(v));\n' % expr
    out = subprocess.run(["gp", "-q", "-f", "-s", "200000000"], input=script, capture_output=True, text=True,
                         check=True).stdout.replace(" ", "").strip().split("|")
    parse = lambda t: mpf(t.replace("E", "e"))
    return mpmath.mpc(parse(out[0]), parse(out[1]))


def agree(p, q, what):
    for x, y in ((p.real, q.real), (p.imag, q.imag)):
        assert abs(x - y) <= abs(y) * mpf("1e-40"), (what, x, y)


def reference(name, a, b, c, re_, im_, by_gp):
    gap = max(0, -int(mpmath.log10(abs(mpf(im_))))) + 60
    values = []
    for dps in (gap, 2 * gap):
        with mp.workdps(dps):
            values.append(mp_value(name, mpf(a), mpf(b), mpf(c), mpmath.mpc(re_, im_)))
    with mp.workdps(2 * gap):
        agree(values[0], values[1], (name, a, b, c, re_, im_))
        if by_gp:
            agree(gp_value(name, a, b, c, re_, im_), values[1], ("gp", name, a, b, c, re_, im_))
    return values[1]


def each_part(v):
    """Both parts written out, however far one lies below the other (the
    runner meets each against itself); an exact zero as 0."""
    part = lambda x: "0" if x == 0 else mpmath.nstr(x, rr.DIGITS)
    return "c:%s,%s" % (part(v.real), part(v.imag))


def table(title, rows_, dbl, by_gp, ap=21):
    rr.section(title, ap=ap, dbl=dbl, each_part=True)
    for name, a, b, c, re_, im_ in rows_:
        value = reference(name, a, b, c, re_, im_, by_gp)
        rr.row(name, ["r:" + a, "r:" + b, "r:" + c, "c:%s,%s" % (re_, im_)], each_part(value))


def rows():
    assert shutil.which("gp"), "PARI/GP (gp) is the second method"
    table("hg2f1-power-times-polynomial-beside-the-cut", POWER_TIMES_POLYNOMIAL_ROWS, 13, True)
    table("hg2f1-beside-two", BESIDE_TWO_ROWS, 13, False)
    table("hg2f1-beside-two-small-part", SMALL_PART_BESIDE_TWO_ROWS, 12, False)
    table("hg2f1-beside-two-vanishing-part", VANISHING_PART_ROWS, "-", False)
