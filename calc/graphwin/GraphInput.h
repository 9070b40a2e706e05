// What the graph windows read from their edit boxes.
#pragma once

#include "DblCore.h"
#include "Errors.h"
#include "afxwin.h"

// The text parsed and calculated in the double core (errors pass).
double EvaluateDouble(const char* text);

// The box's balanced text evaluated in the double core.
double EvaluateBox(CEdit& box);

// Raises Error notBelow unless lo < hi, tooWide when hi - lo overflows.
void RequireRange(double lo, double hi, unsigned notBelow, unsigned tooWide);

// Reports an Error at a window's edge; anything else ends silently.
template <typename F>
void ReportErrors(F&& f) {
    try {
        f();
    } catch (Error& e) {
        e.Report();
    } catch (...) {
        Error::ReportLastError();
    }
}
