/*
 * Produces each converter's factor table. StoredFactors sets the stored pairs from exact size
 * ratios, CompleteFactorTable derives the remaining cells, and ConverterFactors caches one table
 * per converter kind, in enum order.
 */
#include "FactorTable.h"


namespace Converters {

void CompleteFactorTable(FactorTable& table) {
    const int n = static_cast<int>(table.Size());
    // Filled cells never return to zero, since products and reciprocals of nonzero fractions stay
    // nonzero, so the passes end once nothing more can be filled. Units joined by no chain of
    // stored pairs keep zero cells.
    for (int i = 0; i < n; ++i) table.At(i, i) = Rational(1, 1);
    for (bool changed = true; changed;) {
        changed = false;
        for (int i = n - 1; i >= 0; --i)
            for (int j = n - 1; j >= 0; --j)
                if (table.At(i, j).IsZero() && !table.At(j, i).IsZero()) {
                    table.At(i, j) = table.At(j, i).Reciprocal();
                    changed = true;
                }
        // Products fill only cells above the diagonal; the next pass's reciprocals fill the ones
        // below.
        for (int i = n - 1; i >= 0; --i)
            for (int j = n - 1; j > i; --j) {
                if (!table.At(i, j).IsZero()) continue;
                for (int k = 0; k < n; ++k)
                    if (!table.At(i, k).IsZero() && !table.At(k, j).IsZero()) {
                        table.At(i, j) = table.At(i, k) * table.At(k, j);
                        changed = true;
                        break;
                    }
            }
    }
}

Rational SizeRatio(ConverterKind kind, int i, int j) {
    // The sizes read once: every converter's units in order (none for temperature).
    static const std::vector<std::vector<Rational>> sizes = [] {
        std::vector<std::vector<Rational>> all;
        for (ConverterKind k : kAllConverters) {
            all.emplace_back();
            for (const UnitDef& u : Converter(k).units)
                all.back().push_back(u.size ? Rational::FromText(u.size) : Rational());
        }
        return all;
    }();
    const auto& units = sizes[static_cast<std::size_t>(kind)];
    // Rows per column: SizeRatio(Weight, 1, 6) is 1 / 0.45359237, pounds per kilogram.
    return units[j] / units[i];
}

FactorTable StoredFactors(ConverterKind kind) {
    const ConverterDef& def = Converter(kind);
    FactorTable table(def.units.size());
    for (const FactorPair& p : def.storedPairs) table.At(p.first, p.second) = SizeRatio(kind, p.first, p.second);
    return table;
}

const FactorTable& ConverterFactors(ConverterKind kind) {
    // Built once for every converter with a table (thread-safe static start).
    static const std::vector<FactorTable> tables = [] {
        std::vector<FactorTable> all;
        for (ConverterKind k : kAllConverters) {
            all.push_back(StoredFactors(k));
            // Converters without pairs keep an all-zero table, so every kind still has its slot at
            // its enum index.
            if (!Converter(k).storedPairs.empty()) CompleteFactorTable(all.back());
        }
        return all;
    }();
    return tables[static_cast<std::size_t>(kind)];
}

}  // namespace Converters
