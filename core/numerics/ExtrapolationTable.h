// Wynn's epsilon algorithm over the sequence of partial results of the
// adaptive integrator.
#include "CoreNamespace.h"

#include "Values.h"

#if (ZEL_CORE_IS_AP && !defined(ZEL_AP_EXTRAPOLATIONTABLE_H)) || (!ZEL_CORE_IS_AP && !defined(ZEL_DBL_EXTRAPOLATIONTABLE_H))
#if ZEL_CORE_IS_AP
#define ZEL_AP_EXTRAPOLATIONTABLE_H
#else
#define ZEL_DBL_EXTRAPOLATIONTABLE_H
#endif

namespace ZEL_CORE_NS {
namespace NumMethods {

// Entries the table can hold; Extrapolate writes two past the newest.
constexpr unsigned kExtrapolationCapacity = 52;
// Entries kept at most between extrapolations.
constexpr unsigned kExtrapolationMaxEntries = 50;

class ExtrapolationTable {
public:
    ExtrapolationTable() = default;

    // Appends a partial result. A table that is full (after early returns
    // of Extrapolate, which do not shorten it) drops its two oldest entries.
    void Append(const Float& value);
    // Extrapolates from the newest entry; changes the table.
    void Extrapolate(Float& result, Float& abserr);

    // The newest error estimate before its floor of 5 EPS |result|: the
    // spread of the last extrapolated values (BIG until there are four).
    const Float& Spread() const { return m_spread; }

    unsigned Count() const { return m_nCount; }
    unsigned Results() const { return m_nResults; }
    const Float& Entry(unsigned i) const { return m_aEntries[i]; }

private:
    unsigned m_nCount = 0;
    Float m_aEntries[kExtrapolationCapacity] = {};
    unsigned m_nResults = 0;
    Float m_aLastResults[3] = {};
    Float m_spread;
};

}  // namespace NumMethods
}  // namespace ZEL_CORE_NS

#endif
