// Helpers of the Value tests on top of the shared core test support:
// complex numbers and vectors to build, and the text of a Value.
#pragma once

#include <initializer_list>
#include <string>

#include "CoreTestSupport.h"

namespace zeltest {

inline Value Complex(double re, double im) { return Value(re, im, false); }

inline Value Vector(std::initializer_list<Value> items) {
    Value v;
    v.SetType(Value::kVector);
    for (const Value& item : items) v.GetVector().push_back(item);
    return v;
}

inline std::string Text(const Value& v, int precision = 12, Value::FormatMode mode = Value::fmAuto,
                        bool grouping = false, bool polar = false) {
    return v.Format(precision, mode, grouping, polar).GetString();
}

}  // namespace zeltest
