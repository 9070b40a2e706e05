"""PARI/GP as a second method for the reference scripts: runs GP
expressions at a precision and reads back the reals they print."""
import shutil
import subprocess
from fractions import Fraction

from mpmath import mpf


def gp_number(text):
    """A decimal literal as an exact GP rational ("1e-50" -> "(1/100...0)")."""
    return "(%s)" % str(Fraction(text))


def gp_values(expressions, digits):
    """The values of the GP expressions at `digits` digits, as mpf."""
    if shutil.which("gp") is None:
        raise SystemExit("PARI/GP (gp) is needed for the second method")
    script = ["default(realprecision, %d);" % digits] + ["print(%s);" % e for e in expressions]
    out = subprocess.run(["gp", "-q", "-f"], input="\n".join(script) + "\n", capture_output=True, text=True,
                         check=True).stdout.split("\n")
    # GP prints "1.23 E-5", with a blank before the exponent
    return [mpf(line.replace(" E", "e")) for line in out if line.strip()]
