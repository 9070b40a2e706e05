// Decimal texts of pi, ln 10, ln 2 and e, longer than any working precision.
#pragma once

namespace APCore {
namespace mapm_detail {

extern const char* const kPiText;     // 2200 significant digits
extern const char* const kLn10Text;   // 1250 significant digits
extern const char* const kLn2Text;    // 1250 significant digits
extern const char* const kEText;      // 1250 significant digits

}  // namespace mapm_detail
}  // namespace APCore
