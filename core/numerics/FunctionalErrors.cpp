/*
 * Builds the error texts of the functionals: FunctionalFailure joins a functional's name to the
 * program's cannot-be-evaluated message, and each Throw function formats a derivative order into a
 * fixed buffer and throws it as an Error.
 */
#include "FunctionalErrors.h"

#include <cstdio>

#include "AdvString.h"

namespace ZEL_CORE_NS {
namespace NumMethods {

namespace {
constexpr unsigned kCannotBeEvaluatedId = msgCannotBeEvaluated;
}

const char kIntegralName[] = "Int";
const char kDerivativeName[] = "Der";
const char kSumName[] = "Sum";
const char kProductName[] = "Prod";
const char kRootName[] = "Root";

FunctionalFailure::FunctionalFailure(const char* functionalName) {
    m_message += functionalName;
    m_message += ": ";
    m_message += CAdvString(nullptr, kCannotBeEvaluatedId);
}

void ThrowDerivativeOrder(int maxOrder) {
    char text[64];
    // 64 bytes hold this text with any int order, and snprintf truncates rather than overrunning.
    std::snprintf(text, sizeof text, "%s: the order must be from 0 to %d", kDerivativeName, maxOrder);
    throw Error(text, nullptr);
}

void ThrowDerivativeLost(int order) {
    char text[80];
    std::snprintf(text, sizeof text, "%s: the derivative of order %d is lost in rounding here", kDerivativeName,
                  order);
    throw Error(text, nullptr);
}

void ThrowNoDerivative(int order) {
    char text[80];
    std::snprintf(text, sizeof text, "%s: the function has no derivative of order %d here", kDerivativeName, order);
    throw Error(text, nullptr);
}

}  // namespace NumMethods
}  // namespace ZEL_CORE_NS
