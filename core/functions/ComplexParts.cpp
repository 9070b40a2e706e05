// Absolute value, the parts of a complex number, and the extrema of a
// vector. These take their argument as it is, without rounding it first.
#include "functions/FunctionTables.h"

#include <cstdint>

#include "functions/ElementaryKernels.h"
#include "functions/EntryContract.h"

namespace ZEL_CORE_NS {

using elementary::FromParts;

namespace {

const FunctionName kAbs = NamedByText("abs");
const FunctionName kCArg = NamedByText("carg");
const FunctionName kCRe = NamedByText("cre");
const FunctionName kCIm = NamedByText("cim");
const FunctionName kCConj = NamedByText("cconj");
const FunctionName kMin = NamedById(msgNameMin);
const FunctionName kMax = NamedById(msgNameMax);

// The argument of the complex-part functions, made complex.
void MakeComplex(Value& x, const FunctionName& name) {
    RejectVector(x, name);
    x.Cast(Value::kComplex);
}

// The least (or greatest) item of a vector, searched through nested vectors;
// of equal items the first one stays. A number is its own extremum.
Value Extremum(const Value& x, const FunctionName& name, bool least) {
    switch (x.GetType()) {
    case Value::kVector: {
        const std::vector<Value>& items = x.GetVector();
        if (items.empty()) ThrowDomainError(name);
        Value result = Extremum(items.front(), name, least);
        for (std::size_t i = 1; i < items.size(); ++i) {
            Value candidate = Extremum(items[i], name, least);
            if (least ? result > candidate : result < candidate) result = std::move(candidate);
        }
        return result;
    }
    case Value::kComplex:
        if (elementary::ImPart(x) != Float(0)) ThrowDomainError(name);
        return x;
    default: return x;
    }
}

}  // namespace

Value Abs(Value x) {
    switch (x.GetType()) {
    case Value::kInteger: {
        const std::int64_t n = x.GetInt();
        if (n >= 0) return x;
        // |INT64_MIN| does not fit 64 bits: it becomes the real 2^63.
        if (n == INT64_MIN) return Value(-x.GetFloat());
        return Value(static_cast<long long>(-n));
    }
    case Value::kReal: return Value(x.m_fValue < Float(0) ? -x.m_fValue : x.m_fValue);
    case Value::kComplex: return GuardedArithmetic(kAbs, [&x] { return Value(x.CMod()); });
    default: ThrowDomainError(kAbs);
    }
}

Value CArg(Value x) {
    MakeComplex(x, kCArg);
    return Value(x.CArg());
}

Value CRe(Value x) {
    MakeComplex(x, kCRe);
    return Value(x.m_fRe);
}

Value CIm(Value x) {
    MakeComplex(x, kCIm);
    return Value(x.m_fIm);
}

Value CConj(Value x) {
    MakeComplex(x, kCConj);
    return FromParts(x.m_fRe, -x.m_fIm);
}

Value Min(Value x) { return Extremum(x, kMin, true); }

Value Max(Value x) { return Extremum(x, kMax, false); }

}  // namespace ZEL_CORE_NS
