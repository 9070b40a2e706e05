// An expression of the double core as the plot samples it and as the solver
// refines it: copies of the parsed item evaluated with x set.
#pragma once

#include "DblCore.h"
#include "RootSearch.h"
#include "Sampling.h"

namespace Plot {

class CoreFunction : public FunctionOfX, public EquationOfX {
public:
    CoreFunction() = default;
    explicit CoreFunction(const DblCore::ExpressionItem& parsed) : m_item(parsed) {}

    bool IsEmpty() const { return m_item.IsEmpty(); }
    const DblCore::ExpressionItem& Item() const { return m_item; }

    // A domain or cast error, a vector or a non-finite result: undefined.
    bool Evaluate(double x, double& y) override;
    // Every error passes to the caller; a vector is a cast error.
    double ValueAt(double x) override;

private:
    DblCore::ExpressionItem m_item;
};

}  // namespace Plot
