/*
 * Evaluates edit-box text with the double core, writes formatted range pairs back into min/max
 * fields, and turns Plot::CheckRange results into thrown Errors.
 */
#include "GraphInput.h"

#include "InputBox.h"
#include "PlotModel.h"
#include "RangeText.h"

double EvaluateDouble(const char* text) {
    DblCore::ExpressionItem item(text);
    return item.GetDouble();
}

double EvaluateBox(CEdit& box) { return EvaluateDouble(GetBalancedInputText(box).GetString()); }

void ShowRange(CWnd& minBox, CWnd& maxBox, double lo, double hi) {
    const Plot::RangeTextPair texts = Plot::RangeTexts(lo, hi);
    minBox.SetWindowText(texts.lo.c_str());
    maxBox.SetWindowText(texts.hi.c_str());
}

void RequireRange(double lo, double hi, unsigned notBelow, unsigned tooWide) {
    // Each outcome is handled: an acceptable range returns, and the others throw the code the
    // caller passed for that case.
    switch (Plot::CheckRange(lo, hi)) {
    case Plot::kRangeOk: return;
    case Plot::kRangeNotBelow: throw Error(notBelow, static_cast<const char*>(nullptr));
    case Plot::kRangeTooWide: throw Error(tooWide, static_cast<const char*>(nullptr));
    }
}
