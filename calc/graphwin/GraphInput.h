// What the graph windows read from their edit boxes.
#pragma once

#include "DblCore.h"
#include "Errors.h"
#include "afxwin.h"

// The text parsed and calculated in the double core (errors pass).
double EvaluateDouble(const char* text);

// The box's balanced text evaluated in the double core.
double EvaluateBox(CEdit& box);

// The range [lo, hi] the plot moved to, written into its two fields.
void ShowRange(CWnd& minBox, CWnd& maxBox, double lo, double hi);

// Raises Error notBelow unless lo < hi, tooWide when hi - lo overflows.
void RequireRange(double lo, double hi, unsigned notBelow, unsigned tooWide);

// Runs f at a window's edge, where nothing may leave: an Error is reported in
// a message box; anything else (a cancelled evaluation among them) goes to
// Error::ReportLastError, which shows nothing.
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
