"""Reference rows for the hypergeometric functions at points that both core
builds read exactly (doubles written out in full), where a power's or an
exponential's rotation cancels one part of the result out of large parts:
the double build printed noise there or refused. Then 2F1 at such points
written to 30 digits, where a part lies some 30 orders below the other (the
decimal build kept only the digits of the whole value there). Sections of
specfun_hypergeometric.txt (gen_specfun_hypergeometric.py prints them).

Each point is the double nearest a root of that part on a circle |z| = r
(probe_hyper_parts.py, group "rotated"), so the part lies some 14 to 19
orders below the other. References: mpmath at 700 digits, confirmed at 900
(each part to 1e-40 of itself); U right of the imaginary axis also by its
integral e^(-zt) t^(a-1) (1+t)^(b-a-1) / Gamma(a) (Re z >= 10) at 60 digits more than
the part lies below the other.
"""
import decimal

import mpmath
from mpmath import mp, mpf

import reference_rows as rr

# (function, parameters, Re z, Im z), each a double's shortest spelling.
ROWS = [
    ("hgu", ("2.5", "0.5"), "47.530264781181984", "36.61794546162757"),
    ("hgu", ("1.5", "2.5"), "50.0", "86.60254037844386"),
    ("hgu", ("-2.5", "0.5"), "73.50565294516795", "51.93186868488869"),
    ("hgu", ("2.5", "0.5"), "96.05895658651885", "71.92132409452212"),
    ("hgu", ("0.75", "0.25"), "-76.12874790379173", "129.2455559878208"),
    ("hgu", ("3.25", "1.5"), "87.96593573730304", "47.56042630024117"),
    ("hgu", ("2.5", "0.5"), "23.281748454411808", "18.919835858312656"),
    ("hgu", ("1.25", "0.5"), "0.986774934666255", "7.938908944452909"),
    ("hgu", ("4.5", "-0.5"), "83.88654209833771", "32.604417718827825"),
    ("hgu", ("20.5", "3.5"), "24.490154801437157", "43.591654221899454"),
    ("hg1f1", ("1.5", "2.5"), "-50.0", "86.60254037844386"),
    ("hg1f1", ("-2.5", "0.5"), "-72.12361791734494", "53.834781865563826"),
    ("hg1f1", ("3.5", "1.25"), "-51.9115775020792", "60.870256457859824"),
    ("hg1f1", ("0.5", "1.5"), "7.003430493250036", "-59.58986458556703"),
    ("hg1f1", ("1.5", "2.5"), "-19.999999857647765", "34.64101623356465"),
    ("hg1f1", ("2.5", "0.5"), "31.17519039931897", "39.091015637435284"),
    ("hg1f1r", ("1.5", "2.5"), "-50.0", "86.60254037844386"),
    ("hg0f1", ("1.5",), "-296.831527752949", "268.12505315962227"),
    ("hg0f1", ("0.5",), "39.54867304332768", "91.84716903918142"),
    ("hg0f1r", ("1.5",), "-296.831527752949", "268.12505315962227"),
    ("hg2f1", ("1.25", "2.5", "0.5"), "10.29950452812156", "17.14410121514696"),
    ("hg2f1", ("1.5", "2.5", "3.25"), "-0.07283112319892304", "2.9991158076162354"),
    ("hg2f1", ("-2.5", "3", "0.5"), "-2.68836782306163", "9.631857476516505"),
    ("hg2f1r", ("-2.5", "3", "0.5"), "-2.68836782306163", "9.631857476516505"),
    # a small |z|: M's series
    ("hg1f1", ("5.3", "-2.2"), "-1.3276814192634986", "1.4957479897838612"),
]

# U at a small |z| through M's series, whose two terms cancel a part 16
# orders below the other.
CONNECTION_ROWS = [
    ("hgu", ("-1.25", "-1.9"), "-1.9405116349410995", "0.4841638097361478"),
]

# 2F1 (a, b, c, Re z, Im z) at points written to 30 digits.
DECIMAL_ROWS = [
    ("1.25", "2.5", "0.5", "10.2995045281215588466481949865", "17.1441012151469610201441097282"),
    ("1.5", "2.5", "3.25", "-0.072831123198923041601104808132", "2.99911580761623529773885709091"),
    ("-2.5", "3", "0.5", "-2.68836782306163011164658204484", "9.63185747651650376375296607207"),
]

FUNCTIONS = {
    "hgu": mpmath.hyperu,
    "hg1f1": mpmath.hyp1f1,
    "hg1f1r": lambda a, b, z: mpmath.hyp1f1(a, b, z) * mpmath.rgamma(b),
    "hg0f1": mpmath.hyp0f1,
    "hg0f1r": lambda b, z: mpmath.hyp0f1(b, z) * mpmath.rgamma(b),
    "hg2f1": mpmath.hyp2f1,
    "hg2f1r": lambda a, b, c, z: mpmath.hyp2f1(a, b, c, z) * mpmath.rgamma(c),
}


def exact(text):
    """The double `text` spells, written out in full."""
    return format(decimal.Decimal(float(text)), "f")


def confirmed(f, args, low=700, high=900):
    values = []
    for dps in (low, high):
        with mp.workdps(dps):
            values.append(mpmath.mpc(f(*[mpmath.mpmathify(x) for x in args])))
    with mp.workdps(high):
        for p, q in ((values[0].real, values[1].real), (values[0].imag, values[1].imag)):
            assert abs(p - q) <= abs(q) * mpf("1e-40"), (args, p, q)
    return values[1]


def tricomi_integral(a, b, z, value):
    """U by its integral, each part checked against `value` to 1e-30."""
    orders = int(abs(mpmath.log10(abs(value.real) / abs(value.imag)))) if value.real and value.imag else 0
    with mp.workdps(60 + orders):
        a, b, z = (mpmath.mpmathify(x) for x in (a, b, z))
        check = mpmath.quad(lambda t: mpmath.exp(-z * t) * t ** (a - 1) * (1 + t) ** (b - a - 1),
                            mpmath.linspace(0, 4, 41) + [mpmath.inf]) * mpmath.rgamma(a)
        for p, q in ((check.real, value.real), (check.imag, value.imag)):
            assert abs(p - q) <= abs(q) * mpf("1e-30"), (a, b, z, p, q)


def double_rows(title, table, ap):
    rr.section(title, ap=ap, dbl=13, each_part=True)
    for name, params, re_, im_ in table:
        args = [exact(p) for p in params] + [(exact(re_), exact(im_))]
        call = [mpmath.mpf(a) if isinstance(a, str) else mpmath.mpc(*a) for a in args]
        value = confirmed(FUNCTIONS[name], call)
        if name == "hgu" and float(re_) >= 10 and float(params[0]) > 0:
            tricomi_integral(call[0], call[1], call[2], value)
        tokens = ["r:" + a if isinstance(a, str) else "c:%s,%s" % a for a in args]
        rr.row(name, tokens, rr.value(value, small=True))


def rows():
    double_rows("hypergeometric-rotated-parts-on-doubles", ROWS, 21)
    double_rows("hypergeometric-parts-on-doubles-connection", CONNECTION_ROWS, 21)
    rr.section("hg2f1-rotated-parts", ap=21, dbl="-", each_part=True)
    for a, b, c, re_, im_ in DECIMAL_ROWS:
        with mp.workdps(100):
            args = [mpf(a), mpf(b), mpf(c), mpmath.mpc(re_, im_)]
        value = confirmed(mpmath.hyp2f1, args)
        rr.row("hg2f1", ["r:" + a, "r:" + b, "r:" + c, "c:%s,%s" % (re_, im_)], rr.value(value, small=True))


if __name__ == "__main__":
    mp.dps = 60   # (the values are written to 50 digits)
    rows()
