#include "QuadratureConstants.h"

namespace ZEL_CORE_NS {
namespace NumMethods {

const QuadratureConstants& Quad() {
    static const QuadratureConstants constants{
        Float(2.220446049250313e-16), Float(1.7976931348623157e308), Float(0.5), Float(0.01), Float(100.0)};
    return constants;
}

}  // namespace NumMethods
}  // namespace ZEL_CORE_NS
