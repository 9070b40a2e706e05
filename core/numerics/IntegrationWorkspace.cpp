/*
 * Keeps the subintervals of one adaptive integration in parallel per-slot arrays, with m_aOrder
 * listing slots by decreasing error over the part still sorted. Initialise and SetInitialResult
 * set up slot 0. Each round, Retrieve reads the slot at m_nCurrent; the caller bisects it and
 * passes both halves to Update, which reuses that slot, fills the next free one and re-sorts.
 * IncreaseMaxErrIndex and ResetMaxErrIndex move the pick along the order past subintervals at the
 * deepest level.
 */
#include "IntegrationWorkspace.h"

#include <new>

#include "QuadratureConstants.h"
#include "specfun/framework/WorkingNumber.h"

namespace ZEL_CORE_NS {
namespace NumMethods {

IntegrationWorkspace::IntegrationWorkspace(unsigned limit) : m_nLimit(limit) {
    // A zero limit would leave no slot 0 for Initialise, so it is refused like a failed
    // allocation.
    if (limit == 0) throw CannotBeEvaluatedError();
    try {
        m_aLeft.resize(limit);
        m_aRight.resize(limit);
        m_aResult.resize(limit);
        m_aError.resize(limit);
        m_aOrder.resize(limit);
        m_aLevel.resize(limit);
    } catch (const std::bad_alloc&) {
        throw CannotBeEvaluatedError();
    }
}

void IntegrationWorkspace::Initialise(const Float& a, const Float& b) {
    m_nSize = 0;
    m_nMaxErrIndex = 0;
    m_nCurrent = 0;
    Store(0, a, b, Float(0), Float(0));
    m_aOrder[0] = 0;
    m_aLevel[0] = 0;
    m_nMaxLevel = 0;
}

void IntegrationWorkspace::SetInitialResult(const Float& result, const Float& error) {
    // Initialise must come first, since only it stores slot 0's ends; size 1 then marks slot 0 as
    // the only subinterval.
    m_nSize = 1;
    m_aResult[0] = result;
    m_aError[0] = error;
}

void IntegrationWorkspace::Retrieve(Float& a, Float& b, Float& result, Float& error,
                                    unsigned& level) const {
    a = m_aLeft[m_nCurrent];
    b = m_aRight[m_nCurrent];
    result = m_aResult[m_nCurrent];
    error = m_aError[m_nCurrent];
    level = m_aLevel[m_nCurrent];
}

void IntegrationWorkspace::Update(const Float& a1, const Float& b1, const Float& r1, const Float& e1,
                                  const Float& a2, const Float& b2, const Float& r2, const Float& e2) {
    const unsigned s = m_nCurrent;
    // The new half takes the next unused slot, so Size must be below Limit before each call.
    const unsigned added = m_nSize;
    const unsigned level = m_aLevel[s] + 1;
    // The half with the larger error keeps the current slot (its other end
    // is already there); the other half goes to a new one.
    if (e2 > e1) {
        m_aLeft[s] = a2;
        m_aResult[s] = r2;
        m_aError[s] = e2;
        Store(added, a1, b1, r1, e1);
    } else {
        m_aRight[s] = b1;
        m_aResult[s] = r1;
        m_aError[s] = e1;
        Store(added, a2, b2, r2, e2);
    }
    m_aLevel[s] = level;
    m_aLevel[added] = level;
    ++m_nSize;
    if (level > m_nMaxLevel) m_nMaxLevel = level;
    SortByError();
}

void IntegrationWorkspace::Store(unsigned i, const Float& a, const Float& b, const Float& result,
                                 const Float& error) {
    m_aLeft[i] = a;
    m_aRight[i] = b;
    m_aResult[i] = result;
    m_aError[i] = error;
}

void IntegrationWorkspace::SortByError() {
    const int last = static_cast<int>(m_nSize) - 1;
    int p = static_cast<int>(m_nMaxErrIndex);
    const unsigned s = m_aOrder[p];

    // With at most two subintervals the order is simply slots 0 and 1, and the bisected slot stays
    // current.
    if (last < 2) {
        m_aOrder[0] = 0;
        m_aOrder[1] = 1;
        m_nCurrent = s;
        return;
    }

    const Float& errmax = m_aError[s];
    while (p > 0 && errmax > m_aError[m_aOrder[p - 1]]) {
        m_aOrder[p] = m_aOrder[p - 1];
        --p;
    }

    const int limit = static_cast<int>(m_nLimit);
    // Only the first top entries of m_aOrder are kept sorted; past half the limit this window
    // shrinks, e.g. limit 10 gives top 5 at last 5 but top 10 - 7 + 1 = 4 at last 7.
    const int top = last < limit / 2 + 2 ? last : limit - last + 1;

    int j = p + 1;
    while (j < top && errmax < m_aError[m_aOrder[j]]) {
        m_aOrder[j - 1] = m_aOrder[j];
        ++j;
    }
    m_aOrder[j - 1] = s;

    const Float& errmin = m_aError[last];
    int k = top - 1;
    // The new slot is inserted from the window's end upward, and ties place it ahead of the entry
    // it equals.
    while (k > j - 2 && errmin >= m_aError[m_aOrder[k]]) {
        m_aOrder[k + 1] = m_aOrder[k];
        --k;
    }
    m_aOrder[k + 1] = static_cast<unsigned>(last);

    m_nCurrent = m_aOrder[p];
    m_nMaxErrIndex = static_cast<unsigned>(p);
}

bool IntegrationWorkspace::IncreaseMaxErrIndex() {
    const unsigned last = m_nSize - 1;
    // Same window as SortByError's top: limit 10 and last 7 give bound 4.
    const unsigned bound = last > 1 + m_nLimit / 2 ? m_nLimit + 1 - last : last;
    // q advances together with m_nMaxErrIndex, so the loop walks the order from the current pick
    // and stops on the first slot shallower than the deepest level; it returns false if none lies
    // within the bound.
    for (unsigned q = m_nMaxErrIndex; q <= bound; ++q) {
        m_nCurrent = m_aOrder[m_nMaxErrIndex];
        if (m_aLevel[m_nCurrent] < m_nMaxLevel) return true;
        ++m_nMaxErrIndex;
    }
    return false;
}

void IntegrationWorkspace::ResetMaxErrIndex() {
    m_nMaxErrIndex = 0;
    m_nCurrent = m_aOrder[0];
}

Float IntegrationWorkspace::SumResults() const {
    Float sum = 0;
    // An empty workspace gives 0; each partial sum passes through SpecFunctions::Rnd at
    // kValueDigits + 10.
    for (unsigned i = 0; i < m_nSize; ++i) sum = SpecFunctions::Rnd(sum + m_aResult[i], kValueDigits + 10);
    return sum;
}

bool TestPositivity(const Float& result, const Float& resabs) {
    static const Float factor = fmath::KeptForProcess(Float(1) - Float(50) * Quad().eps);
    return fmath::Abs(result) >= factor * resabs;
}

}  // namespace NumMethods
}  // namespace ZEL_CORE_NS
