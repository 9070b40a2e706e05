/*
 * Builds the quadrature constants once, on the first call to Quad, and returns that same object to
 * every caller.
 */
#include "QuadratureConstants.h"

namespace ZEL_CORE_NS {
namespace NumMethods {

const QuadratureConstants& Quad() {
    // A function-local static, initialised once even under concurrent first calls.
    static const QuadratureConstants constants{
        fmath::KeptForProcess(Float(2.220446049250313e-16)), fmath::KeptForProcess(Float(1.7976931348623157e308)),
        fmath::KeptForProcess(Float(0.5)), fmath::KeptForProcess(Float(0.01)), fmath::KeptForProcess(Float(100.0))};
    return constants;
}

}  // namespace NumMethods
}  // namespace ZEL_CORE_NS
