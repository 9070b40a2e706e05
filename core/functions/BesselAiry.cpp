// The Bessel and Airy functions: argument checks and the choice of the real
// or complex kernel (core/specfun/). Real arguments take the real kernels
// where the value is real (J of an integer order at any x); negative
// arguments of Y, K and of the other order-nu functions, and every complex
// argument, take the complex kernels. Every kernel failure is reported as
// the function's own DomainError.
#include "functions/FunctionTables.h"

#include <cstdlib>

#include "Constants.h"
#include "FloatHelpers.h"
#include "functions/EntryContract.h"
#include "specfun/bessel/Airy.h"
#include "specfun/bessel/Bessel.h"

namespace ZEL_CORE_NS {

namespace {

using RealKernel1 = Float (*)(const Float&);
using ComplexKernel1 = Value (*)(const Value&);
using RealKernel2 = Float (*)(const Float&, const Float&);
using ComplexKernel2 = Value (*)(const Value&, const Value&);

// The complex kernels round both parts at the working digits against the
// larger one, so a far smaller part (an argument beside the real axis) is
// right only to the digits in between: that many count as lost, and the
// call runs again with them added. A part at the rounding's own level is
// the rounding of a zero part and counts for nothing.
constexpr int kZeroPartBelow = 4;   // digits above the rounding level
Value EachPartCounted(Value result) {
    if (result.GetType() == Value::kComplex && !IsZero(result.CA()) && !IsZero(result.CB())) {
        const int apart = std::abs(SpecFunctions::DecimalExponent(result.CA()) - SpecFunctions::DecimalExponent(result.CB()));
        if (apart < SpecFunctions::WorkDigits() - kZeroPartBelow) SpecFunctions::RecordLoss(apart);
    }
    return result;
}

// Which real arguments the real kernel takes.
enum class RealDomain { kAnySign, kNotNegative, kAnySignAtIntegerOrder };

// Whether the complex kernel measures each part's digits itself (the Airy
// functions' series carries the digits of the smaller part, and more
// digits at the entry would only push it past its reach).
enum class Parts { kCountedHere, kKernelCounts };

Value OneArgument(unsigned int id, Value x, RealDomain domain, RealKernel1 real, ComplexKernel1 complex,
                  Parts parts = Parts::kCountedHere) {
    const FunctionName name = NamedById(id);
    RejectVector(x, name);
    x.Round();
    return Guarded(name, [&]() -> Value {
        if (x.IsReal() && (domain == RealDomain::kAnySign || !x.isNegative())) {
            x.Cast(Value::kReal);
            return Value(real(x.CA()));
        }
        return parts == Parts::kCountedHere ? EachPartCounted(complex(x)) : complex(x);
    });
}

// The fixed-order functions whose complex kernel takes the order.
template <int Order>
Value OfOrder(ComplexKernel2 kernel, const Value& x) {
    static const Value order{Float(Order)};
    return kernel(order, x);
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
                       ComplexKernel2 complex) {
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
        return EachPartCounted(complex(nu, x));
    });
}

// besjs, besys: real n and x take the real kernel wherever the value is real.
Value Spherical(unsigned int id, Value n, Value x, RealKernel2 real, ComplexKernel2 complex) {
    const FunctionName name = NamedById(id);
    RejectVectors(name, n, x);
    RoundAll(n, x);
    return Guarded(name, [&]() -> Value {
        if (AllRealValued(n, x)) {
            Value realN = n, realX = x;
            MakeAllReal(realN, realX);
            if (SpecFunctions::SphericalIsReal(realN.CA(), realX.CA())) return Value(real(realN.CA(), realX.CA()));
        }
        return EachPartCounted(complex(n, x));
    });
}

}  // namespace

Value BesselJ0(Value x) {
    return OneArgument(msgNameBesselJ0, x, RealDomain::kAnySign, SpecFunctions::BesselJ0, ComplJ0);
}
Value BesselY0(Value x) {
    return OneArgument(msgNameBesselY0, x, RealDomain::kNotNegative, SpecFunctions::BesselY0, ComplY0);
}
Value BesselJ1(Value x) {
    return OneArgument(msgNameBesselJ1, x, RealDomain::kAnySign, SpecFunctions::BesselJ1, ComplJ1);
}
// A negative argument is refused before rounding.
Value BesselY1(Value x) {
    if (!IsVector(x) && x.isNegative()) ThrowDomainError(NamedById(msgNameBesselY1));
    return OneArgument(msgNameBesselY1, x, RealDomain::kAnySign, SpecFunctions::BesselY1, ComplY1);
}
Value BesselI0(Value x) {
    return OneArgument(msgNameBesselI0, x, RealDomain::kAnySign, SpecFunctions::BesselI0,
                       SpecFunctions::ComplBesselI0);
}
Value BesselI1(Value x) {
    return OneArgument(msgNameBesselI1, x, RealDomain::kAnySign, SpecFunctions::BesselI1,
                       SpecFunctions::ComplBesselI1);
}
Value BesselK0(Value x) {
    return OneArgument(msgNameBesselK0, x, RealDomain::kNotNegative, SpecFunctions::BesselK0, ComplK0);
}
Value BesselK1(Value x) {
    return OneArgument(msgNameBesselK1, x, RealDomain::kNotNegative, SpecFunctions::BesselK1, ComplK1);
}

Value Ai(Value x) {
    return OneArgument(msgNameAi, x, RealDomain::kAnySign, SpecFunctions::Ai, SpecFunctions::ComplAi,
                       Parts::kKernelCounts);
}
Value Aip(Value x) {
    return OneArgument(msgNameAip, x, RealDomain::kAnySign, SpecFunctions::Aip, SpecFunctions::ComplAip,
                       Parts::kKernelCounts);
}
Value Bi(Value x) {
    return OneArgument(msgNameBi, x, RealDomain::kAnySign, SpecFunctions::Bi, SpecFunctions::ComplBi,
                       Parts::kKernelCounts);
}
Value Bip(Value x) {
    return OneArgument(msgNameBip, x, RealDomain::kAnySign, SpecFunctions::Bip, SpecFunctions::ComplBip,
                       Parts::kKernelCounts);
}

Value BesselJn(Value nu, Value x) {
    return OrderAndArgument(msgNameBesselJn, nu, x, RealDomain::kAnySignAtIntegerOrder, SpecFunctions::BesselJ,
                            SpecFunctions::ComplBesselJ);
}
Value BesselYn(Value nu, Value x) {
    return OrderAndArgument(msgNameBesselYn, nu, x, RealDomain::kNotNegative, SpecFunctions::BesselY,
                            SpecFunctions::ComplBesselY);
}
Value BesselIn(Value nu, Value x) {
    return OrderAndArgument(msgNameBesselIn, nu, x, RealDomain::kNotNegative, SpecFunctions::BesselI,
                            SpecFunctions::ComplBesselI);
}
Value BesselKn(Value nu, Value x) {
    return OrderAndArgument(msgNameBesselKn, nu, x, RealDomain::kNotNegative, SpecFunctions::BesselK,
                            SpecFunctions::ComplBesselK);
}
Value BesselJS(Value n, Value x) {
    return Spherical(msgNameBesselJS, n, x, SpecFunctions::BesselJS, SpecFunctions::ComplBesselJS);
}
Value BesselYS(Value n, Value x) {
    return Spherical(msgNameBesselYS, n, x, SpecFunctions::BesselYS, SpecFunctions::ComplBesselYS);
}

}  // namespace ZEL_CORE_NS
