// The hypergeometric functions: the general series over lists (hgf, hgfr),
// 0F1, 1F0, 1F2, the confluent 1F1 and U, the Gauss 2F1, and the regularized
// forms. Real arguments go to the real kernels, a complex one to the complex
// kernels; a kernel failure or a pole becomes the function's DomainError,
// while a user's Stop passes through silently.
#include "functions/FunctionTables.h"

#include <vector>

#include "FloatHelpers.h"
#include "functions/EntryContract.h"
#include "specfun/hypergeom/Confluent.h"
#include "specfun/hypergeom/Gauss.h"
#include "specfun/hypergeom/HypergeometricSeries.h"

namespace ZEL_CORE_NS {
namespace {

namespace hypergeom = SpecFunctions::hypergeom;
using SpecFunctions::Complex;

const FunctionName kHGF = NamedById(msgNameHGF);
const FunctionName kHGFR = NamedById(msgNameHGFR);
const FunctionName kHG1F1 = NamedById(msgNameHG1F1);
const FunctionName kHG1F1R = NamedById(msgNameHG1F1R);
const FunctionName kHG2F1 = NamedById(msgNameHG2F1);
const FunctionName kHG2F1R = NamedById(msgNameHG2F1R);
const FunctionName kHG0F1 = NamedById(msgNameHG0F1);
const FunctionName kHG0F1R = NamedById(msgNameHG0F1R);
const FunctionName kHG1F0 = NamedById(msgNameHG1F0);
const FunctionName kHG1F2 = NamedById(msgNameHG1F2);
const FunctionName kHG1F2R = NamedById(msgNameHG1F2R);
const FunctionName kHGU = NamedById(msgNameHGU);

// Runs `body`; any Error of the computation (a kernel's failure, a pole, a
// cast) and an exact product beyond the number's digit ceiling become the
// function's DomainError, a result beyond the number's range says so.
// EvaluatingCancelled is not an Error and passes unchanged.
template <class Body>
Value Reported(const FunctionName& name, Body&& body) {
    try {
        return body();
    } catch (const SpecFunctions::ResultBeyondRange&) {
        throw Error(nullptr, name.id, msgResultBeyondRange);
    } catch (const Error&) {
        ThrowDomainError(name);
    } catch (const fmath::DigitCeilingError&) {
        ThrowDomainError(name);
    }
}

// An argument with a non-zero imaginary part sends the call to the complex kernels.
template <class... Values>
bool AnyComplex(const Values&... values) {
    return (... || (values.GetType() == Value::kComplex && !IsZero(values.CB())));
}

Float RealOf(Value v) {
    v.Cast(Value::kReal);
    return v.CA();
}

// A list argument of hgf / hgfr: a vector gives its items, anything else one item.
template <class N, class Convert>
std::vector<N> ParameterList(const Value& v, Convert&& convert) {
    std::vector<N> list;
    if (v.GetType() != Value::kVector) {
        list.push_back(convert(v));
        return list;
    }
    for (const Value& item : v.GetVector()) {
        if (item.GetType() == Value::kVector) throw Error();
        list.push_back(convert(item));
    }
    return list;
}

std::vector<Float> RealList(const Value& v) { return ParameterList<Float>(v, RealOf); }
std::vector<Complex> ComplexList(const Value& v) { return ParameterList<Complex>(v, hypergeom::ToCx); }

// hgf and hgfr: real lists to the real series, anything complex to the complex one.
template <class RealSum, class ComplexSum>
Value SeriesEntry(const FunctionName& name, Value& a, Value& b, Value& z, RealSum&& realSum, ComplexSum&& complexSum) {
    RejectVector(z, name);
    RoundAll(a, b, z);
    return Reported(name, [&]() -> Value {
        if (ContainsComplex(a) || ContainsComplex(b) || AnyComplex(z))
            return hypergeom::ToValue(complexSum(ComplexList(a), ComplexList(b), hypergeom::ToCx(z)));
        return hypergeom::ToValue(realSum(RealList(a), RealList(b), RealOf(z)));
    });
}

// 1F1, U and 2F1: all arguments real to `real` (Floats), any complex one to
// `complex` (Values).
template <class RealKernel, class ComplexKernel, class... Values>
Value KernelEntry(const FunctionName& name, RealKernel&& real, ComplexKernel&& complex, Values&... args) {
    RejectVectors(name, args...);
    RoundAll(args...);
    return Reported(name, [&]() -> Value {
        if (AnyComplex(args...)) return complex(args...);
        return hypergeom::ToValue(real(RealOf(args)...));
    });
}

// 1F2 and its regularized form.
template <class RealSum, class ComplexSum>
Value OneTwoEntry(const FunctionName& name, Value& a, Value& b1, Value& b2, Value& z, RealSum&& realSum,
                  ComplexSum&& complexSum) {
    RejectVectors(name, a, b1, b2, z);
    RoundAll(a, b1, b2, z);
    return Reported(name, [&]() -> Value {
        if (AnyComplex(a, b1, b2, z)) {
            return hypergeom::ToValue(complexSum(std::vector<Complex>{hypergeom::ToCx(a)},
                                             std::vector<Complex>{hypergeom::ToCx(b1), hypergeom::ToCx(b2)}, hypergeom::ToCx(z)));
        }
        return hypergeom::ToValue(realSum(std::vector<Float>{RealOf(a)}, std::vector<Float>{RealOf(b1), RealOf(b2)},
                                      RealOf(z)));
    });
}

// 0F1 and its regularized form.
template <class RealSum, class ComplexSum>
Value ZeroOneEntry(const FunctionName& name, Value& b, Value& z, RealSum&& realSum, ComplexSum&& complexSum) {
    RejectVectors(name, b, z);
    RoundAll(b, z);
    return Reported(name, [&]() -> Value {
        if (AnyComplex(b, z))
            return hypergeom::ToValue(complexSum({}, std::vector<Complex>{hypergeom::ToCx(b)}, hypergeom::ToCx(z)));
        return hypergeom::ToValue(realSum({}, std::vector<Float>{RealOf(b)}, RealOf(z)));
    });
}

Float RealPFQ(const std::vector<Float>& a, const std::vector<Float>& b, const Float& z) {
    return hypergeom::PFQ(a, b, z);
}
Complex ComplexPFQ(const std::vector<Complex>& a, const std::vector<Complex>& b, const Complex& z) {
    return hypergeom::PFQ(a, b, z);
}
Float RealPFQR(const std::vector<Float>& a, const std::vector<Float>& b, const Float& z) {
    return hypergeom::PFQRegularized(a, b, z);
}
Complex ComplexPFQR(const std::vector<Complex>& a, const std::vector<Complex>& b, const Complex& z) {
    return hypergeom::PFQRegularized(a, b, z);
}
// 0F1 converges everywhere: a longer series is allowed.
Float Real0F1(const std::vector<Float>&, const std::vector<Float>& b, const Float& z) {
    return SpecFunctions::HG0F1(b.front(), z);
}
Complex Complex0F1(const std::vector<Complex>& a, const std::vector<Complex>& b, const Complex& z) {
    return hypergeom::PFQ(a, b, z, hypergeom::kLongSeriesTerms);
}
Float Real0F1R(const std::vector<Float>&, const std::vector<Float>& b, const Float& z) {
    return SpecFunctions::HG0F1Regularized(b.front(), z);
}
Complex Complex0F1R(const std::vector<Complex>& a, const std::vector<Complex>& b, const Complex& z) {
    return hypergeom::PFQRegularized(a, b, z, hypergeom::kLongSeriesTerms);
}

}  // namespace

Value HGF(Value a, Value b, Value z) { return SeriesEntry(kHGF, a, b, z, RealPFQ, ComplexPFQ); }
Value HGFR(Value a, Value b, Value z) { return SeriesEntry(kHGFR, a, b, z, RealPFQR, ComplexPFQR); }

Value HG1F2(Value a, Value b1, Value b2, Value z) {
    return OneTwoEntry(kHG1F2, a, b1, b2, z, RealPFQ, ComplexPFQ);
}
Value HG1F2R(Value a, Value b1, Value b2, Value z) {
    return OneTwoEntry(kHG1F2R, a, b1, b2, z, RealPFQR, ComplexPFQR);
}

Value HG0F1(Value b, Value z) { return ZeroOneEntry(kHG0F1, b, z, Real0F1, Complex0F1); }
Value HG0F1R(Value b, Value z) { return ZeroOneEntry(kHG0F1R, b, z, Real0F1R, Complex0F1R); }

// (1 - z)^(-a); the errors of the power pass through.
Value HG1F0(Value a, Value z) {
    RejectVectors(kHG1F0, a, z);
    RoundAll(a, z);
    return Power(Value(1) - z, -a);
}

Value HG1F1(Value a, Value b, Value z) {
    return KernelEntry(kHG1F1, SpecFunctions::HG1F1, SpecFunctions::ComplHG1F1, a, b, z);
}
Value HG1F1R(Value a, Value b, Value z) {
    return KernelEntry(kHG1F1R, SpecFunctions::HG1F1Regularized, SpecFunctions::ComplHG1F1Regularized, a, b, z);
}

// A negative real z lies off the real function's domain: the complex kernel.
Value HGU(Value a, Value b, Value z) {
    return KernelEntry(
        kHGU,
        [](const Float& ra, const Float& rb, const Float& rz) {
            if (rz < Float(0))
                return hypergeom::ToCx(SpecFunctions::ComplHGU(hypergeom::ToValue(ra), hypergeom::ToValue(rb), hypergeom::ToValue(rz)));
            return Complex(SpecFunctions::HGU(ra, rb, rz));
        },
        SpecFunctions::ComplHGU, a, b, z);
}
Value HG2F1(Value a, Value b, Value c, Value z) {
    return KernelEntry(kHG2F1, SpecFunctions::HG2F1, SpecFunctions::ComplHG2F1, a, b, c, z);
}
Value HG2F1R(Value a, Value b, Value c, Value z) {
    return KernelEntry(kHG2F1R, SpecFunctions::HG2F1Regularized, SpecFunctions::ComplHG2F1Regularized, a, b, c,
                       z);
}

// The series on Values for the complex kernels: real or complex parameters
// and argument; a pole of a b_j, divergence and the term limit throw
// CannotBeEvaluatedError.
Value HGFSeries(ValueVector a, ValueVector b, Value z) {
    std::vector<Complex> as, bs;
    for (const Value& v : a) as.push_back(hypergeom::ToCx(v));
    for (const Value& v : b) bs.push_back(hypergeom::ToCx(v));
    return hypergeom::ToValue(hypergeom::PFQ(as, bs, hypergeom::ToCx(z)));
}

Value HGFRSeries(ValueVector a, ValueVector b, Value z) {
    std::vector<Complex> as, bs;
    for (const Value& v : a) as.push_back(hypergeom::ToCx(v));
    for (const Value& v : b) bs.push_back(hypergeom::ToCx(v));
    return hypergeom::ToValue(hypergeom::PFQRegularized(as, bs, hypergeom::ToCx(z)));
}

}  // namespace ZEL_CORE_NS
