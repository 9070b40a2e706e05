// The subintervals of one adaptive integration, kept ordered by error
// estimate over the part that may still be bisected.
#include "CoreNamespace.h"

#include <vector>

#include "Values.h"

#if (ZEL_CORE_IS_AP && !defined(ZEL_AP_INTEGRATIONWORKSPACE_H)) || (!ZEL_CORE_IS_AP && !defined(ZEL_DBL_INTEGRATIONWORKSPACE_H))
#if ZEL_CORE_IS_AP
#define ZEL_AP_INTEGRATIONWORKSPACE_H
#else
#define ZEL_DBL_INTEGRATIONWORKSPACE_H
#endif

namespace ZEL_CORE_NS {
namespace NumMethods {

class IntegrationWorkspace {
public:
    // Capacity 0 throws CannotBeEvaluatedError.
    explicit IntegrationWorkspace(unsigned limit);

    unsigned Limit() const { return m_nLimit; }
    unsigned Size() const { return m_nSize; }
    unsigned Current() const { return m_nCurrent; }
    unsigned MaxLevel() const { return m_nMaxLevel; }
    unsigned MaxErrIndex() const { return m_nMaxErrIndex; }
    void SetMaxErrIndex(unsigned index) { m_nMaxErrIndex = index; }

    void Initialise(const Float& a, const Float& b);
    void SetInitialResult(const Float& result, const Float& error);
    // Ends, estimate, error and depth of the subinterval to bisect next.
    void Retrieve(Float& a, Float& b, Float& result, Float& error, unsigned& level) const;
    // The current subinterval was bisected into [a1, b1] and [a2, b2].
    void Update(const Float& a1, const Float& b1, const Float& r1, const Float& e1, const Float& a2,
                const Float& b2, const Float& r2, const Float& e2);
    bool IncreaseMaxErrIndex();
    void ResetMaxErrIndex();
    bool IsLargeInterval() const { return m_aLevel[m_nCurrent] < m_nMaxLevel; }
    Float SumResults() const;

    // Read access for tests and diagnostics.
    const Float& Left(unsigned i) const { return m_aLeft[i]; }
    const Float& Right(unsigned i) const { return m_aRight[i]; }
    const Float& ResultAt(unsigned i) const { return m_aResult[i]; }
    const Float& ErrorAt(unsigned i) const { return m_aError[i]; }
    unsigned Order(unsigned i) const { return m_aOrder[i]; }
    unsigned Level(unsigned i) const { return m_aLevel[i]; }

private:
    void Store(unsigned i, const Float& a, const Float& b, const Float& result, const Float& error);
    void SortByError();

    unsigned m_nLimit;
    unsigned m_nSize = 0;
    unsigned m_nMaxErrIndex = 0;
    unsigned m_nCurrent = 0;
    unsigned m_nMaxLevel = 0;
    std::vector<Float> m_aLeft, m_aRight, m_aResult, m_aError;
    std::vector<unsigned> m_aOrder, m_aLevel;
};

// |r| >= (1 - 50 EPS) resabs: the integrand keeps one sign on the range.
bool TestPositivity(const Float& result, const Float& resabs);

}  // namespace NumMethods
}  // namespace ZEL_CORE_NS

#endif
