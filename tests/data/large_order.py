"""Bessel functions of large orders for the reference tables, where mpmath's
series and PARI/GP give up: Debye's expansions (DLMF 10.41.3-4, 10.19.3,
10.19.6) with the polynomials u_k as exact fractions, summed at `dps` digits
until a term falls below 10^-(dps - 10), and beside the turning point the
transition expansion (DLMF 10.19.8-9). check_formulas() confirms both against
mpmath at orders of hundreds; confirmed() runs a second method on a value:
K by its integral representation, J and Y by the Wronskian, and the two
expansions against each other where both serve."""
from fractions import Fraction

import mpmath as mp

M = mp.mpf


def _polynomials(count):
    u = [[Fraction(1)]]
    for _ in range(count - 1):
        a, b = u[-1], [Fraction(0)] * (len(u[-1]) + 3)
        for m, am in enumerate(a):
            b[m + 1] += Fraction(m, 2) * am + am / (8 * (m + 1))
            b[m + 3] += -Fraction(m, 2) * am - 5 * am / (8 * (m + 3))
        u.append(b)
    return u


_U = _polynomials(80)


def _terms(nu, p, imaginary):
    """u_k(p) / nu^k, or v_k(p) / nu^k with u_k(i p) = i^k v_k(p), until they settle."""
    terms = []
    for k, c in enumerate(_U):
        v = mp.fsum(M(ci.numerator) / ci.denominator * (-1 if imaginary and (m - k) // 2 % 2 else 1) * p ** m
                    for m, ci in enumerate(c) if ci)
        terms.append(v / nu ** k)
        if k > 1 and abs(terms[-1]) < M(10) ** -(mp.mp.dps - 10):
            return terms
        assert k < 3 or abs(terms[-1]) < abs(terms[-2]), "the terms grow: not Debye's region"
    raise ValueError("Debye's sum does not settle")


def debye_ik(nu, x, dps=90):
    with mp.workdps(dps):
        nu, x = M(nu), M(x)
        z = x / nu
        root = mp.sqrt(1 + z * z)
        t = _terms(nu, 1 / root, False)
        eta = root + mp.log(z / (1 + root))
        i = mp.exp(nu * eta) / mp.sqrt(2 * mp.pi * nu * root) * mp.fsum(t)
        k = mp.sqrt(mp.pi / (2 * nu * root)) * mp.exp(-nu * eta) * mp.fsum(v * (-1) ** n for n, v in enumerate(t))
        return +i, +k


def debye_jy(nu, x, dps=90):
    with mp.workdps(dps + len(str(int(M(x)))) + 5):
        nu, x = M(nu), M(x)
        if x < nu:
            s = mp.sqrt((nu - x) * (nu + x)) / nu
            t = _terms(nu, 1 / s, False)
            e = nu * (s - mp.atanh(s))
            j = mp.exp(e) / mp.sqrt(2 * mp.pi * nu * s) * mp.fsum(t)
            y = -mp.exp(-e) / mp.sqrt(mp.pi * nu * s / 2) * mp.fsum(v * (-1) ** n for n, v in enumerate(t))
            return +j, +y
        tau = mp.sqrt((x - nu) * (x + nu)) / nu
        t = _terms(nu, 1 / tau, True)
        p = mp.fsum(t[k] * (-1) ** (k // 2) for k in range(0, len(t), 2))
        q = mp.fsum(t[k] * (-1) ** (k // 2) for k in range(1, len(t), 2))
        xi = nu * (tau - mp.atan(tau)) - mp.pi / 4
        f = mp.sqrt(2 / (mp.pi * nu * tau))
        return f * (mp.cos(xi) * p + mp.sin(xi) * q), f * (mp.sin(xi) * p - mp.cos(xi) * q)


def transition_jy(nu, x, dps=90):
    """J and Y at x = nu + a nu^(1/3) by DLMF 10.19.8 with P_0..P_3, Q_0..Q_2
    (relative error about nu^(-8/3))."""
    with mp.workdps(dps):
        nu, x = M(nu), M(x)
        a = (x - nu) / mp.cbrt(nu)
        P = [1, -a / 5, -9 * a ** 5 / 100 + 3 * a ** 2 / 35, 957 * a ** 6 / 7000 - 173 * a ** 3 / 3150 - M(1) / 225]
        Q = [3 * a ** 2 / 10, -17 * a ** 3 / 70 + M(1) / 70, -9 * a ** 7 / 1000 + 611 * a ** 4 / 3150 - 37 * a / 3150]
        step = 1 / nu ** (M(2) / 3)
        sp = mp.fsum(P[k] * step ** k for k in range(4))
        sq = mp.fsum(Q[k] * step ** k for k in range(3))
        c = mp.cbrt(2)
        w = -c * a
        j = c / mp.cbrt(nu) * mp.airyai(w) * sp + c * c / nu * mp.airyai(w, 1) * sq
        y = -(c / mp.cbrt(nu) * mp.airybi(w) * sp + c * c / nu * mp.airybi(w, 1) * sq)
        return j, y


def _airy_coefficients(count):
    """lambda_s and mu_s of the uniform expansion (DLMF 10.20.11)."""
    lam, mu = [Fraction(1)], [Fraction(1)]
    for s in range(1, count):
        num, den = 1, 216 ** s
        for t in range(2 * s + 1, 6 * s, 2):
            num *= t
        for t in range(1, s + 1):
            den *= t
        lam.append(Fraction(num, den))
        mu.append(-Fraction(6 * s + 1, 6 * s - 1) * lam[-1])
    return lam, mu


_LAMBDA, _MU = _airy_coefficients(20)


def _uniform_sums(nu, x, terms):
    z = x / nu
    if z < 1:
        s = mp.sqrt((nu - x) * (nu + x)) / nu
        zeta = (M(3) / 2 * (mp.atanh(s) - s)) ** (M(2) / 3)
    else:
        t = mp.sqrt((x - nu) * (x + nu)) / nu
        zeta = -(M(3) / 2 * (t - mp.atan(t))) ** (M(2) / 3)
    zc, p = mp.mpc(zeta), 1 / mp.sqrt(mp.mpc((nu - x) * (nu + x) / nu ** 2))
    u = lambda k: mp.fsum(M(c.numerator) / c.denominator * p ** m for m, c in enumerate(_U[k]) if c)
    f = lambda c: M(c.numerator) / c.denominator
    a = mp.fsum(mp.fsum((M(3) / 2) ** j * f(_MU[j]) * zc ** (-M(3) * j / 2) * u(2 * k - j) for j in range(2 * k + 1))
                / nu ** (2 * k) for k in range(terms))
    b = mp.fsum(-zc ** (-M(1) / 2) * mp.fsum((M(3) / 2) ** j * f(_LAMBDA[j]) * zc ** (-M(3) * j / 2) * u(2 * k - j + 1)
                                          for j in range(2 * k + 2)) / nu ** (2 * k) for k in range(terms))
    phi = (4 * zc / ((nu - x) * (nu + x) / nu ** 2)) ** (M(1) / 4)
    return phi.real, a.real, b.real, zeta


def uniform_jy(nu, x, dps=90):
    """J and Y by the uniform expansion (DLMF 10.20.4, 10.20.10) with terms to
    about 10^-(dps - 10), at dps + the digits its coefficients cancel; at the
    turning point itself the mean of the coefficients at nu (1 +- 10^-(dps/2))."""
    nu, x = M(nu), M(x)
    terms = int(mp.ceil((dps - 10) / (2 * mp.log10(nu) + 0.7)))
    with mp.workdps(dps + (3 * terms + 2) * (dps // 2 + 5) + 20):
        if abs(x - nu) / nu < M(10) ** -(dps // 2):
            shift = nu * M(10) ** -(dps // 2)
            up, down = _uniform_sums(nu, nu + shift, terms), _uniform_sums(nu, nu - shift, terms)
            phi, a, b = [(up[i] + down[i]) / 2 for i in range(3)]
            zeta = M(0) if x == nu else _uniform_sums(nu, x, 1)[3]
        else:
            phi, a, b, zeta = _uniform_sums(nu, x, terms)
        w = nu ** (M(2) / 3) * zeta
        first, second = phi / mp.cbrt(nu), phi / nu ** (M(5) / 3) * b
        j = first * a * mp.airyai(w) + second * mp.airyai(w, 1)
        y = -(first * a * mp.airybi(w) + second * mp.airybi(w, 1))
        return +j, +y


def k_by_integral(nu, x, dps=60):
    """K_nu(x) = int_0^oo e^(-x cosh t) cosh(nu t) dt, about its peak sinh t0 = nu/x."""
    with mp.workdps(dps):
        nu, x = M(nu), M(x)
        t0 = mp.asinh(nu / x)
        f = lambda t: -x * mp.cosh(t) + nu * t
        top = f(t0)
        width = 1 / mp.sqrt(x * mp.cosh(t0))
        g = lambda t: mp.exp(f(t) - top) * (1 + mp.exp(-2 * nu * t)) / 2
        points = [max(M(0), t0 - 40 * width), t0 - 10 * width, t0, t0 + 10 * width, t0 + 40 * width]
        return mp.exp(top) * mp.quad(g, points)


def check_formulas():
    """Both expansions and the integral against mpmath at orders it reaches."""
    with mp.workdps(60):
        for nu, x in [(300, 150), (300, 700), (200, 100)]:
            i, k = debye_ik(nu, x, 60)
            assert abs(i / mp.besseli(nu, x) - 1) < M("1e-40") and abs(k / mp.besselk(nu, x) - 1) < M("1e-40")
            assert abs(k_by_integral(nu, x) / k - 1) < M("1e-40")
        for nu, x in [(800, 400), (800, 1600)]:
            j, y = debye_jy(nu, x, 60)
            assert abs(j / mp.besselj(nu, x) - 1) < M("1e-40") and abs(y / mp.bessely(nu, x) - 1) < M("1e-40")
        j, y = transition_jy(1000, 1000 + M("0.7") * mp.cbrt(1000), 60)
        assert abs(j / mp.besselj(1000, 1000 + M("0.7") * mp.cbrt(1000)) - 1) < M("1e-10")
        for x in (990, 1010):
            j, y = uniform_jy(1000, x, 40)
            assert abs(j / mp.besselj(1000, x) - 1) < M("1e-20") and abs(y / mp.bessely(1000, x) - 1) < M("1e-20")
    # The uniform and the transition expansions where both serve.
    with mp.workdps(100):
        nu = M(10) ** 24
        for a in (-1, 1):
            x = nu + a * mp.cbrt(nu)
            ju, yu = uniform_jy(nu, x)
            jt, yt = transition_jy(nu, x)
            assert abs(ju / jt - 1) < M("1e-50") and abs(yu / yt - 1) < M("1e-50")


def _jy_method(nu, x):
    a = abs(x - nu) / mp.cbrt(nu)
    if 11 * mp.log10(1 + a) < mp.log10(nu) * 8 / 3 - 50:
        return transition_jy
    try:
        debye_jy(nu, x)
        return debye_jy
    except (AssertionError, ValueError, ZeroDivisionError):
        return uniform_jy


def confirmed(name, nu, x):
    """The value by the expansion that serves, confirmed by a second method to 1e-45."""
    with mp.workdps(100):
        return _confirmed(name, M(nu), M(x))


def _confirmed(name, nu, x):
    tol = M("1e-45")
    if name in ("besi", "besk"):
        i, k = debye_ik(nu, x)
        k_again = k_by_integral(nu, x)
        assert abs(k_again / k - 1) < tol, (name, nu, x)
        # I by the Wronskian I_nu K_(nu+1) + I_(nu+1) K_nu = 1/x.
        i1, k1 = debye_ik(nu + 1, x)
        assert abs(x * (i * k1 + i1 * k) - 1) < tol, (name, nu, x)
        return i if name == "besi" else k
    a = abs(x - nu) / mp.cbrt(nu)
    method = _jy_method(nu, x)
    if method is uniform_jy:
        j, y = uniform_jy(nu, x)
        j1, y1 = uniform_jy(nu + 1, x)
        assert abs((j1 * y - j * y1) * mp.pi * x / 2 - 1) < tol, (name, nu, x)
        return j if name == "besj" else y
    if 11 * mp.log10(1 + a) < mp.log10(nu) * 8 / 3 - 50:
        j, y = transition_jy(nu, x)
        if a > 0:
            try:
                jd, yd = debye_jy(nu, x)
                assert abs(jd - j) < tol * abs(j) and abs(yd - y) < tol * abs(y), (name, nu, x)
            except (AssertionError, ValueError):
                if a > 100:
                    raise
    else:
        j, y = debye_jy(nu, x)
    # The Wronskian J_(nu+1) Y_nu - J_nu Y_(nu+1) = 2 / (pi x), the next order by the same method.
    j1, y1 = (transition_jy if 11 * mp.log10(1 + a) < mp.log10(nu) * 8 / 3 - 50 else debye_jy)(nu + 1, x)
    assert abs((j1 * y - j * y1) * mp.pi * x / 2 - 1) < tol, (name, nu, x)
    return j if name == "besj" else y
