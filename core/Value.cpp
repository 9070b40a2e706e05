// Value: construction, kinds, casts, rounding, tests, modulus, argument and angles.
#include "CoreConfig.h"

#include <cstdio>
#include <utility>

#include "Constants.h"
#include "ValueInternals.h"
#include "Values.h"

namespace ZEL_CORE_NS {

using namespace detail;

HostPointer<Value::Environment> Value::m_pEnvironment;

void detail::ThrowUnexpected(int line) {
    char details[40];
    std::snprintf(details, sizeof details, ".\\Values:%d", line);
    throw Error(msgUnexpected, details);
}

// ---- construction -----------------------------------------------------------

Value::Value() noexcept : m_nValue(0), m_pVector(nullptr), m_nType(kInteger) {}
Value::Value(int n) noexcept : m_nValue(n), m_pVector(nullptr), m_nType(kInteger) {}
Value::Value(long n) noexcept : m_nValue(n), m_pVector(nullptr), m_nType(kInteger) {}
Value::Value(long long n) noexcept : m_nValue(n), m_pVector(nullptr), m_nType(kInteger) {}

Value::Value(double x) : m_nValue(0), m_fValue(x), m_pVector(nullptr), m_nType(kReal) {}

// (construction from a Float: ValueDecimal.cpp; in the double build it is Value(double))

Value::Value(double a, double b, bool polar) : Value() {
    const Float fa(a), fb(b);
    if (polar) {
        Float s, c;
        fmath::SinCos(fb, s, c);
        Set(fa * c, fa * s);
    } else {
        Set(fa, fb);
    }
}

Value::Value(const Value& v) : Value() { CopyFrom(v); }

// Moves the parts field by field (a MAPM move takes its pointer) rather than
// swapping with a default Value: moves are frequent in the evaluator.
Value::Value(Value&& v) noexcept
    : m_nValue(v.m_nValue),
      m_fValue(std::move(v.m_fValue)),
      m_fRe(std::move(v.m_fRe)),
      m_fIm(std::move(v.m_fIm)),
      m_pVector(v.m_pVector),
      m_nType(v.m_nType) {
    v.BecomeMovedFrom();
}

Value::Value(const CStringA& text) : Value() { FromString(text); }

Value::~Value() { ReleaseVector(); }

Value& Value::operator=(const Value& v) {
    CopyFrom(v);
    return *this;
}

Value& Value::operator=(Value&& v) noexcept {
    if (this != &v) {
        std::vector<Value>* const oldVector = m_pVector;   // released last: v may be inside it
        m_nValue = v.m_nValue;
        m_fValue = std::move(v.m_fValue);
        m_fRe = std::move(v.m_fRe);
        m_fIm = std::move(v.m_fIm);
        m_pVector = v.m_pVector;
        m_nType = v.m_nType;
        v.BecomeMovedFrom();
        delete oldVector;
    }
    return *this;
}

Value& Value::operator=(double x) {
    Float f(x);
    ReleaseVector();
    m_fValue = f;
    m_nType = kReal;
    return *this;
}

// The integer 0 with zero parts, the vector already handed on. A moved-from
// MAPM is zero already.
void Value::BecomeMovedFrom() noexcept {
    m_nValue = 0;
    if constexpr (!fmath::kMovedFromIsEmpty) m_fValue = m_fRe = m_fIm = Float(0);
    m_pVector = nullptr;
    m_nType = kInteger;
}

void Value::ReleaseVector() noexcept {
    delete m_pVector;
    m_pVector = nullptr;
}

// ---- changing the content ------------------------------------------------------

void Value::Set(std::int64_t n) {
    ReleaseVector();
    m_nValue = n;
    m_nType = kInteger;
}

void Value::Set(const Float& re, const Float& im) {
    Float r(re), i(im);   // re or im may be parts of this Value's vector
    ReleaseVector();
    if (fmath::IsZero(i)) {
        m_fValue = std::move(r);
        m_nType = kReal;
    } else {
        m_fRe = std::move(r);
        m_fIm = std::move(i);
        m_nType = kComplex;
    }
    Round();
}

void Value::SetType(unsigned long kind) {
    if (kind == m_nType) return;
    if (m_nType == kVector) ReleaseVector();
    if (kind == kVector) m_pVector = new std::vector<Value>();
    m_nType = kind;
}

void Value::Clear() { Set(std::int64_t{0}); }

void Value::CopyFrom(const Value& v) {
    if (this == &v) return;
    if (v.m_nType == kVector) {
        // Copied aside first: v may be an item of this Value's own vector.
        std::vector<Value> items(*v.m_pVector);
        SetType(kVector);
        m_pVector->swap(items);
        return;   // the items were copied (and so rounded) one by one
    }
    SetType(v.m_nType);
    switch (v.m_nType) {
    case kInteger: m_nValue = v.m_nValue; break;
    case kReal: m_fValue = v.m_fValue; break;
    case kComplex:
        m_fRe = v.m_fRe;
        m_fIm = v.m_fIm;
        break;
    default: break;
    }
    Round();
}

// ---- reading ---------------------------------------------------------------------

const Float& Value::CA() const {
    if (m_nType == kReal) return m_fValue;
    if (m_nType == kComplex) return m_fRe;
    throw Error();
}

Float& Value::CA() {
    if (m_nType == kReal) return m_fValue;
    if (m_nType == kComplex) return m_fRe;
    throw Error();
}

Float Value::GetFloat() const {
    switch (m_nType) {
    case kInteger: return fmath::FromInt(m_nValue);
    case kReal: return m_fValue;
    case kComplex: return m_fRe;
    default: throw Error();
    }
}

double Value::GetDouble() const { return fmath::ToDouble(m_fValue); }

double Value::GetDouble() {
    Cast(kReal);
    return fmath::ToDouble(m_fValue);
}

std::complex<double> Value::GetComplex() const {
    return std::complex<double>(fmath::ToDouble(m_fRe), fmath::ToDouble(m_fIm));
}

std::complex<double> Value::GetComplex() {
    Cast(kComplex);
    return static_cast<const Value&>(*this).GetComplex();
}

int Value::GetVectorSize() const {
    if (m_nType != kVector) ThrowUnexpected(380);
    return static_cast<int>(m_pVector->size());
}

Value& Value::GetVectorItem(int i) {
    if (m_nType != kVector) ThrowUnexpected(387);
    return (*m_pVector)[static_cast<std::size_t>(i)];
}

const Value& Value::GetVectorItem(int i) const {
    if (m_nType != kVector) ThrowUnexpected(387);
    return (*m_pVector)[static_cast<std::size_t>(i)];
}

std::vector<Value>& Value::GetVector() {
    if (m_nType != kVector) ThrowUnexpected(387);
    return *m_pVector;
}

const std::vector<Value>& Value::GetVector() const {
    if (m_nType != kVector) ThrowUnexpected(387);
    return *m_pVector;
}

// ---- tests --------------------------------------------------------------------------

bool Value::IsReal() const noexcept {
    switch (m_nType) {
    case kInteger:
    case kReal: return true;
    case kComplex: return fmath::IsZero(m_fIm);
    default: return false;
    }
}

bool Value::CNull() const {
    if (m_nType == kReal) return fmath::IsZero(m_fValue);
    if (m_nType == kComplex) return fmath::IsZero(m_fRe) && fmath::IsZero(m_fIm);
    throw Error();
}

bool Value::isZero() const {
    if (m_nType == kInteger) return m_nValue == 0;
    return CNull();
}

namespace {
// Sign of a Value that is real in value: -1, 0 or 1; 2 for a complex number
// with a nonzero imaginary part; a vector throws Error().
int RealSign(const Value& v) {
    switch (v.m_nType) {
    case Value::kInteger: return (v.m_nValue > 0) - (v.m_nValue < 0);
    case Value::kReal: return fmath::Sign(v.m_fValue);
    case Value::kComplex: return fmath::IsZero(v.m_fIm) ? fmath::Sign(v.m_fRe) : 2;
    default: throw Error();
    }
}
}  // namespace

bool Value::isPositive() const { return RealSign(*this) == 1; }
bool Value::isNegative() const { return RealSign(*this) == -1; }
bool Value::isPositiveOrZero() const {
    const int s = RealSign(*this);
    return s == 0 || s == 1;
}
bool Value::isNegativeOrZero() const {
    const int s = RealSign(*this);
    return s == 0 || s == -1;
}

// ---- casts and rounding ----------------------------------------------------------------

void Value::Cast(unsigned long kind) {
    if (kind == m_nType) return;
    if (m_nType == kVector && kind < kVector) {
        // The items go; the kind takes whatever the number fields hold.
        ReleaseVector();
        m_nType = kind;
        return;
    }
    switch (kind) {
    case kInteger:
        if (m_nType == kReal) throw CastError(msgRealToInteger);
        if (m_nType == kComplex) throw CastError(msgComplexToReal);
        break;
    case kReal:
        if (m_nType == kInteger) {
            m_fValue = fmath::FromInt(m_nValue);
        } else if (m_nType == kComplex) {
            if (!fmath::IsZero(m_fIm)) throw CastError(msgComplexToReal);
            m_fValue = m_fRe;
        }
        m_nType = kReal;
        break;
    case kComplex:
        if (m_nType == kInteger) m_fRe = fmath::FromInt(m_nValue);
        else if (m_nType == kReal) m_fRe = m_fValue;
        m_fIm = Float(0);
        m_nType = kComplex;
        break;
    case kVector: SetType(kVector); break;
    default: SetType(kind); break;
    }
}

Value Value::Convert(unsigned long kind) const {
    Value copy(*this);
    copy.Cast(kind);
    return copy;
}

void Value::Round() {
    switch (m_nType) {
    case kReal: RoundParts(m_fValue); break;
    case kComplex:
        RoundParts(m_fRe);
        RoundParts(m_fIm);
        break;
    case kVector:
        for (Value& item : *m_pVector) item.Round();
        break;
    default: break;
    }
}

// ---- modulus, argument and angles ---------------------------------------------------------

Float Value::CMod() const {
    if (m_nType == kReal) return fmath::Abs(m_fValue);
    if (m_nType != kComplex) throw Error();
    Float big = fmath::Abs(m_fRe), small = fmath::Abs(m_fIm);
    if (big < small) std::swap(big, small);
    if (fmath::IsZero(small)) return big;
    Float ratio = small / big;
    RoundParts(ratio);
    // Past the top of the range only beside it: no modulus, rather than the
    // decimal's 0 or the double's infinity.
    try {
        return Product(big, fmath::Sqrt(Float(1) + ratio * ratio));
    } catch (const Error&) {
        throw CannotBeEvaluatedError();
    }
}

Float Value::CArg() const {
    if (m_nType != kReal && m_nType != kComplex) throw Error();
    const Float& re = m_nType == kReal ? m_fValue : m_fRe;
    const Float im = m_nType == kReal ? Float(0) : m_fIm;
    if (fmath::IsZero(im)) return fmath::Sign(re) >= 0 ? Float(0) : g_Pi;
    if (fmath::IsZero(re)) return fmath::Sign(im) > 0 ? g_HalfPi : -g_HalfPi;
    Float r = re, i = im;
    RoundParts(r);
    RoundParts(i);
    const Float t = fmath::ATan(i / r);
    if (fmath::Sign(r) > 0) return t;
    return fmath::Sign(i) > 0 ? t + g_Pi : t - g_Pi;
}

namespace {
int AngleUnit() {
    Value::Environment* host = Value::m_pEnvironment;
    return host != nullptr ? host->GetAngleUnit() : 0;
}
}  // namespace

// Where products are exact, pi/180 and pi/200 to 110 digits make one
// product good to 101 digits after the callers' rounding (a product with
// the 240-digit pi and a division cost several microseconds). The double
// rounds the factor and then the product: pi first, then the division.
Float Value::ConvertInputAngle(Float x) {
    const int unit = AngleUnit();
    if (unit != 1 && unit != 2) return x;
    if constexpr (fmath::kExactProducts) {
        static const Float radiansPerDegree = fmath::KeptForProcess(fmath::FromText(
            "0.017453292519943295769236907684886127134428718885417254560971914401710091146034494436822415696345094822123044925"));
        static const Float radiansPerGrad = fmath::KeptForProcess(fmath::FromText(
            "0.015707963267948966192313216916397514420985846996875529104874722961539082031431044993140174126710585339910740433"));
        return x * (unit == 1 ? radiansPerDegree : radiansPerGrad);
    }
    return (x * g_Pi) / (unit == 1 ? g_DegreesPerHalfTurn : g_GradsPerHalfTurn);
}

Float Value::ConvertOutputAngle(Float x) {
    const int unit = AngleUnit();
    if (unit != 1 && unit != 2) return x;
    if constexpr (fmath::kExactProducts) {
        // 180/pi and 200/pi to 110 digits, as above.
        static const Float degreesPerRadian = fmath::KeptForProcess(fmath::FromText(
            "57.295779513082320876798154814105170332405472466564321549160243861202847148321552632440968995851110944186223382"));
        static const Float gradsPerRadian = fmath::KeptForProcess(fmath::FromText(
            "63.661977236758134307553505349005744813783858296182579499066937623558719053690614036045521106501234382429137091"));
        return x * (unit == 1 ? degreesPerRadian : gradsPerRadian);
    }
    return (x / g_Pi) * (unit == 1 ? g_DegreesPerHalfTurn : g_GradsPerHalfTurn);
}

}  // namespace ZEL_CORE_NS
