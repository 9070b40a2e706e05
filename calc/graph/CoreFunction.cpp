/*
 * Evaluates the parsed expression at x on a fresh copy each call, so the stored item never
 * changes; Evaluate turns ValueAt's domain and cast errors into false.
 */
#include "CoreFunction.h"

#include <cmath>

#include "Errors.h"

namespace Plot {

double CoreFunction::ValueAt(double x) {
    DblCore::ExpressionItem copy(m_item);
    copy.Calculate(x);
    if (copy.IsNotNumber()) throw CastError(msgComplexToReal);   // no number to plot
    return copy.GetDouble();
}

bool CoreFunction::Evaluate(double x, double& y) {
    try {
        y = ValueAt(x);
    } catch (const DomainError&) {
        return false;
    } catch (const CastError&) {
        return false;
    }
    return !IsUndefined(y);
}

}  // namespace Plot
