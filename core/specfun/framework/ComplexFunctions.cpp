#include "specfun/framework/ComplexFunctions.h"

#include <cmath>

#include "Constants.h"
#include "Errors.h"
#include "NumberTraits.h"

namespace ZEL_CORE_NS {
namespace SpecFunctions {
namespace {

// cosh x and sinh x from one exponential (the number's own sinh near 0,
// where e - 1/e cancels).
void CoshSinh(const Float& x0, Float& ch, Float& sh) {
    const Float x = Trimmed(x0);
    if (fmath::ToDouble(fmath::Abs(x)) > fmath::kMaxExpArgument) throw CannotBeEvaluatedError();
    const Float e = Exp(x, WorkDigits());
    const Float inv = Div(Float(1), e);
    ch = Trimmed((e + inv) * g_Half);
    sh = fmath::Abs(x) < g_Half ? Trimmed(fmath::SinH(x)) : Trimmed((e - inv) * g_Half);
}

}  // namespace

void SinAndCos(const Float& x0, Float& s, Float& c) {
    const Float x = Trimmed(x0);
    s = Trimmed(fmath::Sin(x));
    c = Trimmed(fmath::Cos(x));
}

Float Norm1(const Complex& z) { return fmath::Max(fmath::Abs(z.re), fmath::Abs(z.im)); }

Complex Sqrt(const Complex& z) {
    if (fmath::IsZero(z.im)) {
        if (fmath::Sign(z.re) >= 0) return Complex(Sqrt(Trimmed(z.re), WorkDigits()));
        return Complex(Float(0), Sqrt(Trimmed(-z.re), WorkDigits()));
    }
    // t = sqrt((|z| + |re|) / 2); the other part is im / (2t), free of cancellation.
    const Float t = Sqrt(Trimmed((Abs(z) + fmath::Abs(z.re)) * g_Half), WorkDigits());
    const Float other = Div(z.im, (t + t));
    if (fmath::Sign(z.re) >= 0) return Complex(t, other);
    return Complex(fmath::Abs(other), fmath::Sign(z.im) < 0 ? -t : t);
}

Complex Sin(const Complex& z) {
    Float s, c, ch, sh;
    SinAndCos(z.re, s, c);
    CoshSinh(z.im, ch, sh);
    return Complex(Trimmed(s * ch), Trimmed(c * sh));
}

Complex Cos(const Complex& z) {
    Float s, c, ch, sh;
    SinAndCos(z.re, s, c);
    CoshSinh(z.im, ch, sh);
    return Complex(Trimmed(c * ch), Trimmed(-(s * sh)));
}

Complex CosH(const Complex& z) {
    Float s, c, ch, sh;
    SinAndCos(z.im, s, c);
    CoshSinh(z.re, ch, sh);
    return Complex(Trimmed(ch * c), Trimmed(sh * s));
}

Complex TanH(const Complex& z) {
    // (sinh 2a + i sin 2b) / (cosh 2a + cos 2b); beyond |a| = 1.2 (digits + 5)
    // it is +-1 to every digit kept.
    const double a = fmath::ToDouble(z.re);
    if (std::fabs(a) > 1.2 * (WorkDigits() + 5)) return Complex(Float(a > 0 ? 1 : -1));
    Float s, c, ch, sh;
    SinAndCos(z.im + z.im, s, c);
    CoshSinh(z.re + z.re, ch, sh);
    const Float d = Trimmed(ch + c);
    if (fmath::IsZero(d)) throw CannotBeEvaluatedError();
    return Complex(Div(sh, d), Div(s, d));
}

Complex ATan(const Complex& z) {
    // atan z = (i/2) (ln(1 - iz) - ln(1 + iz)).
    const Complex iz(-z.im, z.re);
    const Complex d = Ln(Complex(Float(1)) - iz) - Ln(Complex(Float(1)) + iz);
    return Complex(Trimmed(-d.im * g_Half), Trimmed(d.re * g_Half));
}

BlockPowers::BlockPowers(const Complex& w, int degree) {
    int m = 1;
    while (m * m < degree + 1) ++m;
    m_powers.reserve(m);
    m_powers.emplace_back(Float(1));
    for (int j = 1; j < m; ++j) m_powers.push_back(m_powers.back() * w);
    m_step = m_powers.back() * w;
}

void BlockSum::Add(const Float& c) {
    if (m_index == m_powers.BlockSize()) {
        m_blocks.push_back(m_current);
        m_current = Complex();
        m_index = 0;
    }
    // c may sit in a cache other threads read: the first term of a block
    // takes a number of its own (a copy, or a sum with 0, would share c).
    m_current = m_index == 0 ? Complex(Detached(c)) : m_current + m_powers.Power(m_index) * c;
    ++m_index;
}

Complex BlockSum::Total() const {
    Complex total = m_current;
    for (auto b = m_blocks.rbegin(); b != m_blocks.rend(); ++b) total = total * m_powers.Step() + *b;
    return total;
}

}  // namespace SpecFunctions
}  // namespace ZEL_CORE_NS
