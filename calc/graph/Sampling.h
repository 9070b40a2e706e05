// Sampling a function once per pixel column, with the domain's edges found by
// bisection so that a curve reaches into the column where it ends or starts.
#pragma once

#include <vector>

#include "PlotModel.h"

namespace Plot {

// A function of x as the plot evaluates it: false (or a NaN or +infinity
// value) where it is undefined; other errors are thrown to the caller.
class FunctionOfX {
public:
    virtual bool Evaluate(double x, double& y) = 0;
protected:
    ~FunctionOfX() = default;
};

constexpr int kEdgeBisections = 16;

// Fills samples (resized to the model's sample count) with f at each column,
// kUndefined where f is undefined; each defined sample goes through
// PlotModel::NoteSample. An error thrown by f leaves the remaining columns
// undefined and passes on.
void SampleFunction(PlotModel& model, FunctionOfX& f, std::vector<double>& samples);

}  // namespace Plot
