// Orthogonal polynomials, error functions, Dawson's integral, the exponential
// integral and the elliptic integrals. Every kernel failure is reported as
// the function's DomainError.
#include "functions/FunctionTables.h"

#include "functions/EntryContract.h"
#include "specfun/elliptic/CarlsonIntegrals.h"
#include "specfun/elliptic/EllipticIntegrals.h"
#include "specfun/errorfn/ErrorFunctions.h"
#include "specfun/errorfn/ExponentialIntegrals.h"
#include "specfun/polynomials/OrthogonalPolynomials.h"

namespace ZEL_CORE_NS {
namespace {

namespace sf = SpecFunctions;

// Each name identifies its function when an argument is refused or a kernel fails; Cheb1 and Cheb2
// share kCheb.
const FunctionName kCheb = NamedById(msgNameCheb);
const FunctionName kHerm = NamedById(msgNameHermite);
const FunctionName kLagu = NamedById(msgNameLaguerre);
const FunctionName kLege = NamedById(msgNameLegendre);
const FunctionName kErf = NamedById(msgNameErf);
const FunctionName kErfc = NamedById(msgNameErfc);
const FunctionName kIErf = NamedById(msgNameInvErf);
const FunctionName kIErfc = NamedById(msgNameInvErfc);
const FunctionName kDawson = NamedById(msgNameDawson);
const FunctionName kEi = NamedById(msgNameExpIntEi);
const FunctionName kEllK = NamedById(msgNameEllIntK);
const FunctionName kEllE = NamedById(msgNameEllIntE);
const FunctionName kIEllF = NamedById(msgNameIElli1);
const FunctionName kIEllE = NamedById(msgNameIElli2);
const FunctionName kIEllPi = NamedById(msgNameIElli3);
const FunctionName kEllPi = NamedById(msgNameEllIntPi);

// The degree is an integer Value (a real one is refused by the cast) from 1
// to the kernels' limit, never narrowed; x is made real, then rounded.
template <class Kernel>
Value Polynomial(const FunctionName& name, Value& n, Value& x, Kernel&& kernel) {
    // Non-real arguments are refused here, before either cast can alter them.
    if (!AllRealValued(n, x)) ThrowDomainError(name);
    n.Cast(Value::kInteger);
    const long long degree = n.GetInt();
    // Checks the bounds on the full long long, so degree 0 or one past sf::kMaxPolynomialDegree is
    // refused rather than reaching the kernel.
    if (degree < 1 || degree > sf::kMaxPolynomialDegree) ThrowDomainError(name);
    x.Cast(Value::kReal);
    // Rounding after the cast makes every kernel see x at the same precision a Value carries.
    x.Round();
    // The static_cast selects CA's const overload, so x's real part is read, not modified; a
    // kernel failure becomes DomainError under `name` through Guarded.
    return Guarded(name, [&]() -> Value { return Value(kernel(degree, static_cast<const Value&>(x).CA())); });
}

}  // namespace

Value Cheb1(Value n, Value x) {
    // The first argument picks the kind: 1 here, 2 in Cheb2. Otherwise both follow the same path.
    return Polynomial(kCheb, n, x, [](long long d, const Float& r) { return sf::Chebyshev(1, d, r); });
}
Value Cheb2(Value n, Value x) {
    return Polynomial(kCheb, n, x, [](long long d, const Float& r) { return sf::Chebyshev(2, d, r); });
}
// These kernels already take (degree, real x), so they are passed directly without a wrapping
// lambda.
Value Hermite(Value n, Value x) { return Polynomial(kHerm, n, x, sf::Hermite); }
Value Laguerre(Value n, Value x) { return Polynomial(kLagu, n, x, sf::Laguerre); }
Value Legendre(Value n, Value x) { return Polynomial(kLege, n, x, sf::Legendre); }

Value Erf(Value x) {
    // UnaryEntry gets two kernels: the lambda takes a real argument as a Float, and sf::ComplErf
    // takes a complex Value.
    return UnaryEntry(kErf, x, [](const Float& r) { return Value(sf::Erf(r)); }, sf::ComplErf);
}
Value Erfc(Value x) {
    return UnaryEntry(kErfc, x, [](const Float& r) { return Value(sf::Erfc(r)); }, sf::ComplErfc);
}
Value InvErf(Value y) {
    // RealOnlyEntry has no complex path, unlike UnaryEntry.
    return RealOnlyEntry(kIErf, [](const Float& r) { return Value(sf::InvErf(r)); }, y);
}
// Solved on erfc itself, so that 0 < y < 2 keeps its digits next to 0 and 2.
Value InvErfc(Value y) {
    return RealOnlyEntry(kIErfc, [](const Float& r) { return Value(sf::InvErfc(r)); }, y);
}
Value Dawson(Value x) {
    return RealOnlyEntry(kDawson, [](const Float& r) { return Value(sf::Dawson(r)); }, x);
}
Value ExpInt_Ei(Value x) {
    return UnaryEntry(kEi, x, [](const Float& r) { return Value(sf::Ei(r)); }, sf::ComplEi);
}

// A real m above 1 has a complex integral.
Value EllIntK(Value m) {
    // A real m above 1 is promoted to a Value and sent to the complex kernel. For example, m = 2
    // gives ComplEllipticK(Value(2)), while m = 1 stays on sf::EllipticK.
    return UnaryEntry(kEllK, m,
                      [](const Float& r) { return r > Float(1) ? sf::ComplEllipticK(Value(r)) : Value(sf::EllipticK(r)); },
                      sf::ComplEllipticK);
}
Value EllIntE(Value m) {
    return UnaryEntry(kEllE, m,
                      [](const Float& r) { return r > Float(1) ? sf::ComplEllipticE(Value(r)) : Value(sf::EllipticE(r)); },
                      sf::ComplEllipticE);
}

Value EllIntPi(Value n, Value m) {
    // Arguments reach the kernel in the order they are listed: n becomes a and m becomes b.
    return RealOnlyEntry(kEllPi, [](const Float& a, const Float& b) { return Value(sf::EllIntPi(a, b)); }, n, m);
}
Value IElli1(Value phi, Value m) {
    return RealOnlyEntry(kIEllF, [](const Float& a, const Float& b) { return Value(sf::IElli1(a, b)); }, phi, m);
}
Value IElli2(Value phi, Value m) {
    return RealOnlyEntry(kIEllE, [](const Float& a, const Float& b) { return Value(sf::IElli2(a, b)); }, phi, m);
}
Value IElli3(Value n, Value phi, Value m) {
    // The three reals pass as n, phi, m, in that order, matching IElli3's parameters.
    return RealOnlyEntry(
        kIEllPi, [](const Float& a, const Float& b, const Float& c) { return Value(sf::IElli3(a, b, c)); }, n, phi, m);
}

}  // namespace ZEL_CORE_NS
