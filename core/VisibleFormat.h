// The automatic decimal text of a value that never shows a non-zero part as
// 0: when the fixed form would hide one (1e-30 with 20 digits after the
// point), the whole value is written in the exponent form. For programs that
// show results (the console, the calculator windows); include after APCore.h
// or DblCore.h.
#pragma once

#include <cstring>

namespace valuetext {

// A non-zero real or complex part that the fixed form with that many digits
// after the point would show as 0 (a vector: any of its items).
template <class Value>
bool HidesAPart(const Value& value, int digits) {
    auto hidden = [digits](const Value& part) {
        if (part.isZero()) return false;
        const auto text = part.Format(digits, Value::fmAuto, false, false);
        if (std::strchr(text.GetString(), 'e') != nullptr) return false;   // the exponent form shows it
        for (const char* c = text.GetString(); *c != 0; ++c)
            if (*c >= '1' && *c <= '9') return false;
        return true;
    };
    switch (value.GetType()) {
    case Value::kReal: return hidden(value);
    case Value::kComplex: return hidden(Value(value.CA())) || hidden(Value(value.CB()));
    case Value::kVector:
        for (const Value& item : value.GetVector())
            if (HidesAPart(item, digits)) return true;
        return false;
    default: return false;
    }
}

template <class Value>
auto FormatVisible(const Value& value, int digits, bool grouping, bool polar) {
    const auto mode = HidesAPart(value, digits) ? Value::fmScientific : Value::fmAuto;
    return value.Format(digits, mode, grouping, polar);
}

}  // namespace valuetext
