// Internal: the errors of the numerical functionals that carry a text of
// their own, so a failure never reaches the user as an empty message.
#pragma once

#include "CoreConfig.h"

#include "Errors.h"

namespace ZEL_CORE_NS {
namespace NumMethods {

// A CannotBeEvaluatedError whose text names the functional: "Int: the
// function cannot be evaluated." (handlers of CannotBeEvaluatedError still
// catch it).
class FunctionalFailure : public CannotBeEvaluatedError {
public:
    explicit FunctionalFailure(const char* functionalName);
};

// Names used in the texts.
extern const char kIntegralName[];     // "Int"
extern const char kDerivativeName[];   // "Der"
extern const char kSumName[];          // "Sum"
extern const char kProductName[];      // "Prod"
extern const char kRootName[];         // "Root"

// Error "Der: the order must be from 0 to <max>".
[[noreturn]] void ThrowDerivativeOrder(int maxOrder);
// Error "Der: the derivative of order <n> is lost in rounding here".
[[noreturn]] void ThrowDerivativeLost(int order);
// Error "Der: the function has no derivative of order <n> here" (its samples
// never settle to a smooth curve: a kink, a jump, a period below any step).
[[noreturn]] void ThrowNoDerivative(int order);

}  // namespace NumMethods
}  // namespace ZEL_CORE_NS
