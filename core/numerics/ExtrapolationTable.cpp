/*
 * Keeps the integrator's partial results in one array and runs Wynn's epsilon algorithm over them.
 * Append stores each result, and Extrapolate reads the newest one, rewrites the array in place
 * with the new diagonal and remembers its last three extrapolated values, whose spread is the
 * error estimate.
 */
#include "ExtrapolationTable.h"

#include "FloatHelpers.h"
#include "QuadratureConstants.h"

namespace ZEL_CORE_NS {
namespace NumMethods {

void ExtrapolationTable::Append(const Float& value) {
    if (m_nCount >= kExtrapolationMaxEntries) {
        // Keep the newest entries; an even shift keeps the table's layout.
        const unsigned drop = m_nCount - (kExtrapolationMaxEntries - 2);
        for (unsigned i = 0; i + drop < m_nCount; ++i) m_aEntries[i] = m_aEntries[i + drop];
        m_nCount -= drop;
    }
    m_aEntries[m_nCount] = value;
    ++m_nCount;
}

void ExtrapolationTable::Extrapolate(Float& result, Float& abserr) {
    const QuadratureConstants& c = Quad();
    Float* e = m_aEntries;
    // n indexes the newest entry. With fewer than three entries (n < 2), the result is that entry
    // and the error is BIG.
    const int n = static_cast<int>(m_nCount) - 1;
    const Float current = e[n];
    const Float relative = Float(5) * c.eps * fmath::Abs(current);
    const int newelm = n / 2;
    const int nOrig = n;
    int nFinal = n;
    const unsigned nres = m_nResults;

    result = current;
    abserr = c.big;
    m_spread = c.big;

    if (n < 2) {
        abserr = fmath::Max(c.big, relative);
        return;
    }

    // The newest entry moves two slots up, where the first pass reads it as e2, which is why the
    // capacity exceeds the maximum entries by two.
    e[n + 2] = e[n];
    e[n] = c.big;

    // With n = 4, pass 0 reads e[2], e[3] and e[6], and pass 1 reads e[0], e[1] and the new e[4]
    // that pass 0 wrote.
    for (int i = 0; i < newelm; ++i) {
        Float res = e[n - 2 * i + 2];
        const Float e0 = e[n - 2 * i - 2];
        const Float e1 = e[n - 2 * i - 1];
        const Float e2 = res;

        const Float delta2 = e2 - e1;
        const Float err2 = fmath::Abs(delta2);
        const Float tol2 = fmath::Max(fmath::Abs(e2), fmath::Abs(e1)) * c.eps;
        const Float delta3 = e1 - e0;
        const Float err3 = fmath::Abs(delta3);
        const Float tol3 = fmath::Max(fmath::Abs(e1), fmath::Abs(e0)) * c.eps;

        if (err2 <= tol2 && err3 <= tol3) {
            // e0, e1 and e2 agree to machine accuracy
            result = res;
            m_spread = err2 + err3;
            abserr = fmath::Max(m_spread, Float(5) * c.eps * fmath::Abs(res));
            return;
        }

        // e3 is the element of the previous diagonal in this slot, and e1 replaces it.
        const Float e3 = e[n - 2 * i];
        e[n - 2 * i] = e1;
        const Float delta1 = e1 - e3;
        const Float err1 = fmath::Abs(delta1);
        const Float tol1 = fmath::Max(fmath::Abs(e1), fmath::Abs(e3)) * c.eps;

        // Neighbours equal to rounding would divide by almost zero, so the table is cut to this
        // pass's length.
        if (err1 <= tol1 || err2 <= tol2 || err3 <= tol3) {
            nFinal = 2 * i;
            break;
        }

        const Float one = 1;
        // Rounded: reciprocals of very different sizes would add up exactly
        // to more digits than the number holds.
        Float ss = (one / delta1 + one / delta2) - one / delta3;
        RoundToPrecision(ss);
        static const Float irregular = fmath::KeptForProcess(Float(0.0001));
        // A tiny ss·e1 would put the new element far from e1 (an irregular table), so the table is
        // cut here too.
        if (fmath::Abs(ss * e1) <= irregular) {
            nFinal = 2 * i;
            break;
        }

        res = e1 + one / ss;
        e[n - 2 * i] = res;
        const Float err = err2 + fmath::Abs(res - e2) + err3;
        // The element with the smallest spread from its neighbours becomes the result.
        if (err <= abserr) {
            abserr = err;
            result = res;
        }
    }

    // Capping at 48 keeps the next Append and the write two past the newest inside the array.
    if (nFinal == static_cast<int>(kExtrapolationMaxEntries) - 1) nFinal = static_cast<int>(kExtrapolationMaxEntries) - 2;

    // The diagonal shifts down two slots on the newest entry's parity, keeping the interleaved
    // columns aligned.
    if (nOrig % 2 == 1) {
        for (int i = 0; i <= newelm; ++i) e[1 + 2 * i] = e[2 * i + 3];
    } else {
        for (int i = 0; i <= newelm; ++i) e[2 * i] = e[2 * i + 2];
    }
    if (nOrig != nFinal) {
        for (int i = 0; i <= nFinal; ++i) e[i] = e[nOrig - nFinal + i];
    }
    m_nCount = static_cast<unsigned>(nFinal + 1);

    // The first three results have nothing to compare with, so their error is BIG. From the fourth
    // on, the error is the sum of distances to the last three, which then shift by one.
    if (nres < 3) {
        m_aLastResults[nres] = result;
        abserr = c.big;
    } else {
        abserr = fmath::Abs(result - m_aLastResults[2]) + fmath::Abs(result - m_aLastResults[1]) +
                 fmath::Abs(result - m_aLastResults[0]);
        m_aLastResults[0] = m_aLastResults[1];
        m_aLastResults[1] = m_aLastResults[2];
        m_aLastResults[2] = result;
    }
    m_nResults = nres + 1;
    m_spread = abserr;
    abserr = fmath::Max(abserr, Float(5) * c.eps * fmath::Abs(result));
}

}  // namespace NumMethods
}  // namespace ZEL_CORE_NS
