// The Bessel and Airy functions: argument checks and the choice of the real
// or complex kernel (core/specfun/). Real arguments take the real kernels
// where the value is real (J of an integer order at any x); negative
// arguments of Y, K and of the other order-nu functions, and every complex
// argument, take the complex kernels; a complex argument just above or
// below the real axis (a real order) takes the Taylor series about the real
// point (specfun/bessel/BesideAxis.h), each part to its own digits. The
// complex kernels tell the loss meter what each part of a value keeps
// against its own size, so the entry's rerun carries the digits the smaller
// part needs. The double build takes a complex order in its wide floats
// (each part to the double's digits; specfun/bessel/BesselQuad.h).
// Every kernel failure is reported as the function's own DomainError.
#include "functions/FunctionTables.h"

#include "Constants.h"
#include "FloatHelpers.h"
#include "functions/EntryContract.h"
#include "functions/TinyImaginaryParts.h"
#include "specfun/bessel/Airy.h"
#include "specfun/bessel/Bessel.h"
#include "specfun/bessel/BesideAxis.h"

namespace ZEL_CORE_NS {

namespace {

using RealKernel1 = Float (*)(const Float&);
using ComplexKernel1 = Value (*)(const Value&);
using RealKernel2 = Float (*)(const Float&, const Float&);
using ComplexKernel2 = Value (*)(const Value&, const Value&);

// Which real arguments the real kernel takes.
enum class RealDomain { kAnySign, kNotNegative, kAnySignAtIntegerOrder };

using SpecFunctions::AxisFunction;

// The function and its real order where an argument just above or below
// the real axis takes the Taylor series about it (each part to its own
// digits); `ofOrder` false for a complex order.
struct BesideAxis {
    AxisFunction function;
    Float order;
    bool ofOrder = true;
};

// The order as a real number, when it is one.
BesideAxis WithOrder(AxisFunction function, const Value& nu) {
    if (!nu.IsReal()) return {function, Float(0), false};
    Value order = nu;
    order.Cast(Value::kReal);
    return {function, order.CA()};
}

bool TakenBesideAxis(const BesideAxis& axis, const Value& z, Value& out) {
    return axis.ofOrder && SpecFunctions::BesideRealAxis(axis.function, axis.order, z, out);
}

// An order just off the real axis, nu + i eps with eps below the working
// digits (the argument real): f + i eps df/dnu, the slope by a complex step
// in the order (TinyImaginaryParts.h). The functions are entire in the
// order; the argument takes no such rule here (BesideAxis.h has its own).
template <ComplexKernel2 Complex>
struct TinyOrder : TinyParts::Unknown {
    static constexpr std::size_t kArity = 2;
    static Value Kernel(const TinyParts::Arguments<2>& a) { return Complex(a[0], a[1]); }
    static TinyParts::Reals<2> Distances(const TinyParts::Reals<2>&) { return {Float(1), Float(0)}; }
};

using OrderRule = Value (*)(const Value&, const Value&);

using SpecFunctions::ComplexOrderFunction;

// The double build takes a complex order in its wide floats (Bessel.h).
template <ComplexKernel2 Complex, ComplexOrderFunction Function>
Value WithTinyOrder(const Value& nu, const Value& x) {
    Value wide;
    if (SpecFunctions::WideComplexOrder(Function, nu, x, wide)) return wide;
    return TinyParts::OrKernel<TinyOrder<Complex>>({nu, x});
}

// K is even in its order: at an order i eps (eps below the working digits)
// it is K_0 to within eps^2, where the slope is zero and the reflection's
// difference would cancel to nothing.
Value KWithTinyOrder(const Value& nu, const Value& x) {
    Value wide;
    if (SpecFunctions::WideComplexOrder(ComplexOrderFunction::kK, nu, x, wide)) return wide;
    const SpecFunctions::Complex order = SpecFunctions::Complex::Of(nu), arg = SpecFunctions::Complex::Of(x);
    if (IsZero(order.re) && !IsZero(order.im) && SpecFunctions::BelowWorkingDigits(order.im, Float(1))) {
        if (arg.IsReal() && IsPositive(arg.re)) return Value(SpecFunctions::BesselK(Float(0), arg.re));
        return SpecFunctions::ComplBesselK(Value(Float(0)), x);
    }
    return TinyParts::OrKernel<TinyOrder<SpecFunctions::ComplBesselK>>({nu, x});
}

// A fixed-order function beside the axis: its function and order.
struct FixedOrder {
    AxisFunction function;
    int order;
};

Value OneArgument(unsigned int id, Value x, RealDomain domain, RealKernel1 real, ComplexKernel1 complex,
                  FixedOrder axis) {
    const FunctionName name = NamedById(id);
    RejectVector(x, name);
    x.Round();
    return Guarded(name, [&]() -> Value {
        if (x.IsReal() && (domain == RealDomain::kAnySign || !x.isNegative())) {
            x.Cast(Value::kReal);
            return Value(real(x.CA()));
        }
        Value beside;
        if (TakenBesideAxis({axis.function, Float(axis.order)}, x, beside)) return beside;
        return complex(x);
    });
}

// The fixed-order functions whose complex kernel takes the order (made per
// call: a Value's digits are shared by a count that is not atomic, and
// programs evaluate on threads of their own).
template <int Order>
Value OfOrder(ComplexKernel2 kernel, const Value& x) {
    return kernel(Value(Float(Order)), x);
}

Value ComplJ0(const Value& x) { return OfOrder<0>(SpecFunctions::ComplBesselJ, x); }
Value ComplJ1(const Value& x) { return OfOrder<1>(SpecFunctions::ComplBesselJ, x); }
Value ComplY0(const Value& x) { return OfOrder<0>(SpecFunctions::ComplBesselY, x); }
Value ComplY1(const Value& x) { return OfOrder<1>(SpecFunctions::ComplBesselY, x); }
Value ComplK0(const Value& x) { return OfOrder<0>(SpecFunctions::ComplBesselK, x); }
Value ComplK1(const Value& x) { return OfOrder<1>(SpecFunctions::ComplBesselK, x); }

// besj, besy, besi, besk: real order and a non-negative real argument take
// the real kernel (besj at an integer order any real argument); the complex
// kernel gets the two Values as they are.
Value OrderAndArgument(unsigned int id, Value nu, Value x, RealDomain domain, RealKernel2 real,
                       OrderRule complex, AxisFunction function) {
    const FunctionName name = NamedById(id);
    RejectVectors(name, nu, x);
    RoundAll(nu, x);
    return Guarded(name, [&]() -> Value {
        if (AllRealValued(nu, x)) {
            Value realNu = nu, realX = x;
            MakeAllReal(realNu, realX);
            const bool anySign = domain == RealDomain::kAnySignAtIntegerOrder && IsInteger(realNu.CA());
            if (anySign || !realX.isNegative()) return Value(real(realNu.CA(), realX.CA()));
        }
        Value beside;
        if (TakenBesideAxis(WithOrder(function, nu), x, beside)) return beside;
        return complex(nu, x);
    });
}

// besjs, besys: real n and x take the real kernel wherever the value is real.
Value Spherical(unsigned int id, Value n, Value x, RealKernel2 real, OrderRule complex,
                AxisFunction function) {
    const FunctionName name = NamedById(id);
    RejectVectors(name, n, x);
    RoundAll(n, x);
    return Guarded(name, [&]() -> Value {
        if (AllRealValued(n, x)) {
            Value realN = n, realX = x;
            MakeAllReal(realN, realX);
            if (SpecFunctions::SphericalIsReal(realN.CA(), realX.CA())) return Value(real(realN.CA(), realX.CA()));
        }
        Value beside;
        if (TakenBesideAxis(WithOrder(function, n), x, beside)) return beside;
        return complex(n, x);
    });
}

}  // namespace

Value BesselJ0(Value x) {
    return OneArgument(msgNameBesselJ0, x, RealDomain::kAnySign, SpecFunctions::BesselJ0, ComplJ0,
                       {AxisFunction::kJ, 0});
}
Value BesselY0(Value x) {
    return OneArgument(msgNameBesselY0, x, RealDomain::kNotNegative, SpecFunctions::BesselY0, ComplY0,
                       {AxisFunction::kY, 0});
}
Value BesselJ1(Value x) {
    return OneArgument(msgNameBesselJ1, x, RealDomain::kAnySign, SpecFunctions::BesselJ1, ComplJ1,
                       {AxisFunction::kJ, 1});
}
// A negative argument is refused before rounding.
Value BesselY1(Value x) {
    if (!IsVector(x) && x.isNegative()) ThrowDomainError(NamedById(msgNameBesselY1));
    return OneArgument(msgNameBesselY1, x, RealDomain::kAnySign, SpecFunctions::BesselY1, ComplY1,
                       {AxisFunction::kY, 1});
}
Value BesselI0(Value x) {
    return OneArgument(msgNameBesselI0, x, RealDomain::kAnySign, SpecFunctions::BesselI0,
                       SpecFunctions::ComplBesselI0,
                       {AxisFunction::kI, 0});
}
Value BesselI1(Value x) {
    return OneArgument(msgNameBesselI1, x, RealDomain::kAnySign, SpecFunctions::BesselI1,
                       SpecFunctions::ComplBesselI1,
                       {AxisFunction::kI, 1});
}
Value BesselK0(Value x) {
    return OneArgument(msgNameBesselK0, x, RealDomain::kNotNegative, SpecFunctions::BesselK0, ComplK0,
                       {AxisFunction::kK, 0});
}
Value BesselK1(Value x) {
    return OneArgument(msgNameBesselK1, x, RealDomain::kNotNegative, SpecFunctions::BesselK1, ComplK1,
                       {AxisFunction::kK, 1});
}

Value Ai(Value x) {
    return OneArgument(msgNameAi, x, RealDomain::kAnySign, SpecFunctions::Ai, SpecFunctions::ComplAi,
                       {AxisFunction::kAi, 0});
}
Value Aip(Value x) {
    return OneArgument(msgNameAip, x, RealDomain::kAnySign, SpecFunctions::Aip, SpecFunctions::ComplAip,
                       {AxisFunction::kAip, 0});
}
Value Bi(Value x) {
    return OneArgument(msgNameBi, x, RealDomain::kAnySign, SpecFunctions::Bi, SpecFunctions::ComplBi,
                       {AxisFunction::kBi, 0});
}
Value Bip(Value x) {
    return OneArgument(msgNameBip, x, RealDomain::kAnySign, SpecFunctions::Bip, SpecFunctions::ComplBip,
                       {AxisFunction::kBip, 0});
}

Value BesselJn(Value nu, Value x) {
    return OrderAndArgument(msgNameBesselJn, nu, x, RealDomain::kAnySignAtIntegerOrder, SpecFunctions::BesselJ,
                            WithTinyOrder<SpecFunctions::ComplBesselJ, ComplexOrderFunction::kJ>, AxisFunction::kJ);
}
Value BesselYn(Value nu, Value x) {
    return OrderAndArgument(msgNameBesselYn, nu, x, RealDomain::kNotNegative, SpecFunctions::BesselY,
                            WithTinyOrder<SpecFunctions::ComplBesselY, ComplexOrderFunction::kY>, AxisFunction::kY);
}
Value BesselIn(Value nu, Value x) {
    return OrderAndArgument(msgNameBesselIn, nu, x, RealDomain::kNotNegative, SpecFunctions::BesselI,
                            WithTinyOrder<SpecFunctions::ComplBesselI, ComplexOrderFunction::kI>, AxisFunction::kI);
}
Value BesselKn(Value nu, Value x) {
    return OrderAndArgument(msgNameBesselKn, nu, x, RealDomain::kNotNegative, SpecFunctions::BesselK,
                            KWithTinyOrder, AxisFunction::kK);
}
Value BesselJS(Value n, Value x) {
    return Spherical(msgNameBesselJS, n, x, SpecFunctions::BesselJS,
                     WithTinyOrder<SpecFunctions::ComplBesselJS, ComplexOrderFunction::kSphericalJ>,
                     AxisFunction::kSphericalJ);
}
Value BesselYS(Value n, Value x) {
    return Spherical(msgNameBesselYS, n, x, SpecFunctions::BesselYS,
                     WithTinyOrder<SpecFunctions::ComplBesselYS, ComplexOrderFunction::kSphericalY>,
                     AxisFunction::kSphericalY);
}

}  // namespace ZEL_CORE_NS
