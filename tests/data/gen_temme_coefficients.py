#!/usr/bin/env python3
"""Writes core/specfun/gamma/TemmeCoefficients.inc: the Taylor coefficients
in eta of Temme's c_k(eta) for the uniform expansion of the regularized
incomplete gamma function (DLMF 8.12.3-8.12.10),

    Q(a, x) = erfc(eta sqrt(a/2)) / 2 + e^(-a eta^2/2) / sqrt(2 pi a) sum_k c_k(eta) a^-k,
    eta^2 / 2 = mu - ln(1 + mu), mu = x/a - 1, eta of mu's sign,
    c_0 = 1/mu - 1/eta,  c_k = (1/eta) c_(k-1)' + (-1)^k g_k / mu,

g_k the coefficients of Gamma*(a) ~ sum g_k a^-k (DLMF 5.11.3). Exact
rational arithmetic throughout; the table holds each coefficient to 60
digits. Checked: c_0(0) = -1/3, c_1(0) = -1/540, c_2(0) = 25/6048 (DLMF
8.12.11), and the expansion against mpmath's gammainc at a = 10^4.

Usage: python3 gen_temme_coefficients.py   (writes the .inc beside the kernel)
"""
import os
from fractions import Fraction as Fr
from math import comb

import mpmath as mp

ORDERS = 11    # c_0 ... c_10
TERMS = 37     # eta^0 ... eta^36 of each
DIGITS = 60
HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "..", "core", "specfun", "gamma", "TemmeCoefficients.inc")
N = TERMS + 2 * ORDERS + 4   # working length of the series in eta


def mul(p, q):
    r = [Fr(0)] * N
    for i, a in enumerate(p):
        if a:
            for j in range(N - i):
                r[i + j] += a * q[j]
    return r


def inverse(p):
    """1 / p for p[0] != 0."""
    r = [Fr(0)] * N
    r[0] = 1 / p[0]
    for n in range(1, N):
        r[n] = -sum(p[k] * r[n - k] for k in range(1, n + 1)) / p[0]
    return r


def sqrt_series(p):
    """sqrt(p) for p[0] = 1."""
    r = [Fr(0)] * N
    r[0] = Fr(1)
    for n in range(1, N):
        r[n] = (p[n] - sum(r[k] * r[n - k] for k in range(1, n))) / 2
    return r


def eta_of_mu():
    """eta = mu sqrt(2 (mu - ln(1 + mu)) / mu^2), a series in mu."""
    inner = [Fr(2 * (-1) ** n, n + 2) for n in range(N)]   # 2 (mu - ln(1+mu)) / mu^2
    root = sqrt_series(inner)
    return [Fr(0)] + root[:N - 1]


def revert(f):
    """The series g with f(g(t)) = t, f[0] = 0, f[1] = 1 (Lagrange, by
    fixed point: g = t - (f(g) - g))."""
    g = [Fr(0)] * N
    g[1] = Fr(1)
    for _ in range(N):
        # f(g) by Horner on the series.
        value = [Fr(0)] * N
        for c in reversed(f):
            value = mul(value, g)
            value[0] += c
        new = [g[i] - (value[i] - (1 if i == 1 else 0)) for i in range(N)]
        if new == g:
            break
        g = new
    return g


def stirling_g(count):
    """g_k of Gamma*(a) = Gamma(a) / (sqrt(2 pi) a^(a - 1/2) e^-a) ~ sum g_k a^-k,
    from the exponential of the Stirling series sum B_2j / (2j (2j-1) a^(2j-1))."""
    b = bernoulli_numbers(2 * count + 2)
    s = [Fr(0)] * (count + 1)
    for j in range(1, count // 2 + 2):
        k = 2 * j - 1
        if k <= count:
            s[k] = b[2 * j] / (2 * j * (2 * j - 1))
    # exp of the series in 1/a.
    e = [Fr(0)] * (count + 1)
    e[0] = Fr(1)
    for n in range(1, count + 1):
        e[n] = sum(k * s[k] * e[n - k] for k in range(1, n + 1)) / n
    return e


def bernoulli_numbers(n):
    b = [Fr(0)] * (n + 1)
    b[0] = Fr(1)
    for m in range(1, n + 1):
        b[m] = -sum(binomial(m + 1, k) * b[k] for k in range(m)) / (m + 1)
    return b


def binomial(n, k):
    return comb(n, k)


def coefficients():
    eta = eta_of_mu()
    mu = revert(eta)                      # mu as a series in eta
    over_mu = inverse(mu[1:] + [Fr(0)])   # eta / mu
    g = stirling_g(ORDERS)
    # Laurent series as (list, lowest power): c_0 = 1/mu - 1/eta.
    c = [over_mu[n + 1] for n in range(N - 1)] + [Fr(0)]
    table = [c]
    for k in range(1, ORDERS):
        prev = table[-1]
        # (1/eta) d/deta prev: the eta^n term (n >= 1) gives n prev[n] eta^(n-2).
        pole = prev[1]                    # its eta^-1 coefficient
        new = [Fr(0)] * N
        for n in range(2, N):
            new[n - 2] = n * prev[n]
        # (-1)^k g_k / mu = (-1)^k g_k (1/eta) (eta/mu).
        sign = (-1) ** k * g[k]
        assert pole + sign * over_mu[0] == 0, k
        for n in range(N - 1):
            new[n] += sign * over_mu[n + 1]
        table.append(new)
    assert table[0][0] == Fr(-1, 3)
    assert table[1][0] == Fr(-1, 540)
    assert table[2][0] == Fr(25, 6048)
    return [row[:TERMS] for row in table]


def check(table):
    """The expansion against mpmath at a = 10^4, x beside a."""
    mp.mp.dps = 60
    a = mp.mpf(10) ** 4
    for x in (a - 30, a, a + 0.5, a + 55):
        mu = x / a - 1
        eta = mp.sign(mu) * mp.sqrt(2 * (mu - mp.log1p(mu)))
        s = mp.mpf(0)
        for k, row in enumerate(table):
            s += mp.polyval([mp.mpf(c.numerator) / c.denominator for c in reversed(row)], eta) / a ** k
        q = mp.erfc(eta * mp.sqrt(a / 2)) / 2 + mp.exp(-a * eta ** 2 / 2) / mp.sqrt(2 * mp.pi * a) * s
        ref = mp.gammainc(a, x, regularized=True)
        assert abs(q - ref) < mp.mpf("1e-40") * ref, (x, q, ref)


def main():
    table = coefficients()
    check(table)
    mp.mp.dps = DIGITS + 10
    lines = ["// Generated by tests/data/gen_temme_coefficients.py; do not edit.",
             "// Taylor coefficients in eta of Temme's c_k(eta), k = 0..%d, eta^0..eta^%d." % (ORDERS - 1, TERMS - 1),
             "constexpr int kTemmeOrders = %d;" % ORDERS,
             "constexpr int kTemmeTerms = %d;" % TERMS,
             "constexpr int kTemmeDigits = %d;" % DIGITS,
             "const char* const kTemmeCoefficients[kTemmeOrders][kTemmeTerms] = {"]
    for row in table:
        values = [mp.nstr(mp.mpf(c.numerator) / c.denominator, DIGITS, min_fixed=1, max_fixed=0) if c else "0" for c in row]
        lines.append("    {" + ", ".join('"%s"' % v for v in values) + "},")
    lines.append("};")
    with open(OUT, "w") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
