// Square tables of conversion factors: cell (i, j) is the number of units i
// in one unit j, so a value v in unit j is cell(i, j) * v in unit i. A zero
// cell is a factor still missing.
#pragma once

#include <cstddef>
#include <vector>

#include "ConverterUnits.h"
#include "Rational.h"

namespace Converters {

class FactorTable {
public:
    explicit FactorTable(std::size_t n) : m_n(n), m_cells(n * n) {}
    std::size_t Size() const { return m_n; }
    Rational& At(std::size_t i, std::size_t j) { return m_cells[i * m_n + j]; }
    const Rational& At(std::size_t i, std::size_t j) const { return m_cells[i * m_n + j]; }

private:
    std::size_t m_n;
    std::vector<Rational> m_cells;
};

// Fills the missing cells in place: the diagonal, then passes of reciprocals
// and of products through the first unit that links both, until a pass
// changes nothing.
void CompleteFactorTable(FactorTable& table);

// size(j) / size(i) from the units' exact sizes, without their powers of pi.
Rational SizeRatio(ConverterKind kind, int i, int j);

// The factors a converter ships (its stored pairs), the rest missing.
FactorTable StoredFactors(ConverterKind kind);

// The converter's process-wide table, completed on first use.
const FactorTable& ConverterFactors(ConverterKind kind);

}  // namespace Converters
