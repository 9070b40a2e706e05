// The Value operations that the double's interface makes its own
// (ValueDecimal.cpp holds the decimal number's): the operations of two
// reals, where past its range a double becomes an infinity, and an
// infinity's sums and products with 0 not a number: either is an error
// here, never a result. (A Value is made from a double by Value(double).)
#include "CoreConfig.h"

#include <cmath>

#include "ValueInternals.h"
#include "Values.h"

namespace ZEL_CORE_NS {

using namespace detail;

namespace {
Float InRange(Float r, const char* op) {
    if (!std::isfinite(r)) ThrowBeyondRange(op);
    return r;
}
}  // namespace

Float detail::Product(const Float& a, const Float& b) { return InRange(a * b, "*"); }
Float detail::Quotient(const Float& a, const Float& b) { return InRange(a / b, "/"); }
Float detail::Sum(const Float& a, const Float& b) { return InRange(a + b, "+"); }
Float detail::Difference(const Float& a, const Float& b) { return InRange(a - b, "-"); }
Float detail::IntegerQuotient(std::int64_t a, std::int64_t b) {
    return static_cast<double>(a) / static_cast<double>(b);
}
void detail::AddToReal(Float& r, const Float& t) { r = Sum(r, t); }

}  // namespace ZEL_CORE_NS
