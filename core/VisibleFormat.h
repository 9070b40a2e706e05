// The automatic decimal text of a value that never shows a non-zero part as
// 0: each real part (a real, either part of a complex number, each item of a
// vector) is written in the automatic form (fixed from 1e-4 to 1e7, the
// exponent form beyond), or in the exponent form where the fixed form would
// still hide it (0.0003 with 2 digits after the point), each part choosing
// for itself. For programs that show results (the console,
// the calculator windows); include after APCore.h or DblCore.h.
//
// ComplexText, the joining of a complex number's two part texts, is the
// core's own rule too (ValueText.cpp), so both ways write a + bi alike.
#pragma once

#include <cstring>
#include <string>

namespace valuetext {

// Whether a number's text shows 0 (digits before an exponent, all of them
// 0): a part shown so is left out of a complex number's text.
inline bool ShowsZero(const char* text) {
    bool digits = false;
    for (const char* c = text; *c != 0 && *c != 'e'; ++c) {
        if (*c >= '1' && *c <= '9') return false;
        if (*c == '0') digits = true;
    }
    return digits;
}

// +1 or -1 when a number's text shows exactly one ("1", "-1", "1e+0",
// "1e+000", with any zeros after a point), else 0: the imaginary unit is
// then written "i" or "-i".
inline int ShownUnit(const char* text) {
    int sign = 1;
    if (*text == '-') {
        sign = -1;
        ++text;
    }
    if (*text++ != '1') return 0;
    if (*text == '.') {
        ++text;
        while (*text == '0') ++text;
    }
    if (*text == 0) return sign;
    if (*text++ != 'e' || (*text != '+' && *text != '-')) return 0;
    for (++text; *text != 0; ++text)
        if (*text != '0') return 0;
    return sign;
}

// a + bi from the texts of a and b: a part shown as 0 is left out (both: "0"),
// one shown as 1 or -1 is written "+i" or "-i"; " +" before a positive b.
template <class Text>
void AppendComplexText(Text& out, const char* a, const char* b) {
    const bool zeroA = ShowsZero(a);
    if (ShowsZero(b)) {
        out += zeroA ? "0" : a;
        return;
    }
    const int unit = ShownUnit(b);
    if (zeroA) {
        if (unit == -1) out += "-i";
        else if (unit == 1) out += "i";
        else { out += b; out += 'i'; }
        return;
    }
    out += a;
    if (*b != '-') out += " +";
    if (unit == 1) out += "i";
    else if (unit == -1) out += "-i";
    else { out += ' '; out += b; out += 'i'; }
}

// One real part in the automatic form, or in the exponent form where the
// fixed form shows a non-zero part as 0.
template <class Value>
auto PartText(const Value& part, int digits, bool grouping) {
    auto text = part.Format(digits, Value::fmAuto, grouping, false);
    if (!part.isZero() && std::strchr(text.GetString(), 'e') == nullptr && ShowsZero(text.GetString()))
        text = part.Format(digits, Value::fmScientific, grouping, false);
    return text;
}

template <class Value, class Text>
void AppendVisible(Text& out, const Value& value, int digits, bool grouping, bool polar) {
    switch (value.GetType()) {
    case Value::kReal: out += PartText(value, digits, grouping); return;
    case Value::kComplex: {
        if (polar) {
            out += PartText(Value(value.CMod()), digits, grouping);
            out += " : ";
            out += PartText(Value(value.CArg()), digits, grouping);
            return;
        }
        const auto a = PartText(Value(value.CA()), digits, grouping);
        const auto b = PartText(Value(value.CB()), digits, grouping);
        AppendComplexText(out, a.GetString(), b.GetString());
        return;
    }
    case Value::kVector: {
        out += '{';
        bool first = true;
        for (const Value& item : value.GetVector()) {
            if (!first) out += ", ";
            first = false;
            AppendVisible(out, item, digits, grouping, polar);
        }
        out += '}';
        return;
    }
    default: out += value.Format(digits, Value::fmAuto, grouping, polar); return;
    }
}

template <class Value>
auto FormatVisible(const Value& value, int digits, bool grouping, bool polar) {
    decltype(value.Format(digits, Value::fmAuto, grouping, polar)) text;
    AppendVisible(text, value, digits, grouping, polar);
    return text;
}

}  // namespace valuetext
