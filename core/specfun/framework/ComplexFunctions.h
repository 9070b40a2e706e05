// Internal: the elementary functions on working-precision complex numbers
// that the elliptic, Jacobi, error and exponential-integral kernels need
// beyond the arithmetic, exponential and logarithm of Complex.h. Principal
// branches; angles in radians.
#pragma once

#include "CoreConfig.h"

#include <vector>

#include "specfun/framework/Complex.h"

namespace ZEL_CORE_NS {
namespace SpecFunctions {

// sin x and cos x at the working digits, each by its own series: the
// number's combined sincos takes the cosine as sqrt(1 - sin^2), which loses
// the cosine's digits next to pi/2.
void SinAndCos(const Float& x, Float& s, Float& c);

// max(|re|, |im|): a size for stop tests.
Float Norm1(const Complex& z);

Complex Sqrt(const Complex& z);
Complex Sin(const Complex& z);
Complex Cos(const Complex& z);
Complex CosH(const Complex& z);
Complex TanH(const Complex& z);
Complex ATan(const Complex& z);

// c_0 + c_1 w + ... + c_N w^N of a complex w and real c_k, by blocks of
// m ~ sqrt(N + 1) terms: the powers w^j, j < m, once, each block's sum with
// real coefficients, Horner's rule in w^m over the blocks. About 2 sqrt(N)
// complex products instead of N; the rounding errors stay of the size of
// the largest term, as in a term-by-term sum. BlockPowers holds the powers
// (for N at most `degree`), which several BlockSums may share.
class BlockPowers {
public:
    BlockPowers(const Complex& w, int degree);
    int BlockSize() const { return static_cast<int>(m_powers.size()); }
    const Complex& Power(int j) const { return m_powers[j]; }
    const Complex& Step() const { return m_step; }
private:
    std::vector<Complex> m_powers;
    Complex m_step;
};

class BlockSum {
public:
    explicit BlockSum(const BlockPowers& powers) : m_powers(powers) {}
    // Adds c_k w^k; k runs 0, 1, 2, ... in turn.
    void Add(const Float& c);
    Complex Total() const;
private:
    const BlockPowers& m_powers;
    std::vector<Complex> m_blocks;
    Complex m_current;
    int m_index = 0;
};

}  // namespace SpecFunctions
}  // namespace ZEL_CORE_NS
