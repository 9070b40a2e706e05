#include "GraphInput.h"

#include "InputBox.h"

double EvaluateDouble(const char* text) {
    DblCore::ExpressionItem item(text);
    return item.GetDouble();
}

double EvaluateBox(CEdit& box) { return EvaluateDouble(GetBalancedInputText(box).GetString()); }
