// The number as words of eight decimal digits (the limbs themselves): a
// binary caller reads and builds a number without a text between.
#include "MAPMImpl.h"

#include <algorithm>

namespace APCore {

using namespace mapm_detail;

int MAPM::digitWords(std::uint32_t* words, int count, std::int64_t& exponent) const {
    const Dec& d = MAPMAccess::dec(*this);
    exponent = d.exp();
    const int n = d.size();
    std::copy_n(d.data(), std::max(0, std::min(count, n)), words);
    return n;
}

MAPM MAPM::fromDigitWords(const std::uint32_t* words, int count, std::int64_t exponent, bool negative,
                          int places) {
    bool inForm = count >= 0 && exponent % 8 == 0;
    for (int i = 0; inForm && i < count; ++i) inForm = words[i] < kBase;
    if (!inForm) {
        warn("'fromDigitWords', Invalid digit words; 0 used");
        return MAPM();
    }
    Dec d;
    d.setLimbs(words, count, exponent, negative);
    if (places >= 0) roundDigits(d, static_cast<std::int64_t>(places) + 1);
    return MAPMAccess::make(std::move(d));
}

}  // namespace APCore
