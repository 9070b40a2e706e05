#include "Sampling.h"

namespace Plot {

namespace {

bool Defined(FunctionOfX& f, double x, double& y) {
    double v = 0;
    if (!f.Evaluate(x, v) || IsUndefined(v)) return false;
    y = v;
    return true;
}

// Between a defined and an undefined point: the defined point nearest the
// edge. definedAtLo says which end is defined. False when no midpoint was
// defined (the end's own value is then not known here).
bool EdgeValue(FunctionOfX& f, double lo, double hi, bool definedAtLo, double& value) {
    bool found = false;
    for (int i = 0; i < kEdgeBisections; ++i) {
        const double mid = lo + (hi - lo) / 2;
        double v;
        const bool defined = Defined(f, mid, v);
        if (defined) {
            value = v;
            found = true;
        }
        if (defined == definedAtLo)
            lo = mid;
        else
            hi = mid;
    }
    return found;
}

}  // namespace

void SampleFunction(PlotModel& model, FunctionOfX& f, std::vector<double>& samples) {
    samples.assign(static_cast<std::size_t>(model.sampleCount), kUndefined);
    double prevX = 0;
    bool prevDefined = false;
    for (int j = 0; j < model.sampleCount; ++j) {
        const double x = model.ColumnToX(j);
        double value = 0;
        const bool defined = Defined(f, x, value);
        bool haveValue = defined;
        if (j > 0 && defined != prevDefined) {
            // defined -> undefined: the defined end is the previous x (lo);
            // undefined -> defined: the defined end is x (hi).
            double edge;
            if (EdgeValue(f, prevX, x, prevDefined, edge)) {
                value = edge;
                haveValue = true;
            }
        }
        if (haveValue) {
            samples[static_cast<std::size_t>(j)] = value;
            model.NoteSample(value);
        }
        prevX = x;
        prevDefined = defined;
    }
}

}  // namespace Plot
