// Value: the number of the core: a 64-bit integer, a real, a complex number or
// a vector of Values. In the arbitrary-precision core every real and complex
// result is rounded to 101 significant digits.
#include "CoreNamespace.h"

#include <complex>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Errors.h"
#include "HostPointer.h"
#include "afxstr.h"
#if ZEL_CORE_IS_AP
#  include "MAPM.h"
#endif

class CComBSTR;

#if (ZEL_CORE_IS_AP && !defined(ZEL_AP_VALUES_H)) || (!ZEL_CORE_IS_AP && !defined(ZEL_DBL_VALUES_H))
#if ZEL_CORE_IS_AP
#define ZEL_AP_VALUES_H
#else
#define ZEL_DBL_VALUES_H
#endif

namespace ZEL_CORE_NS {

// The real type of the core.
#if ZEL_CORE_IS_AP
using Float = MAPM;
#else
using Float = double;
#endif

// Significant digits a real keeps after every operation (the arbitrary-precision core).
constexpr int kValueDigits = 101;
// MAPM's places argument for them (digits after the point of d.ddd).
constexpr int kValuePlaces = kValueDigits - 1;

class BlobWriter;
class BlobReader;

class ZEL_CORE_API Value {
public:
    enum Kind : unsigned long { kInteger = 0, kReal = 1, kComplex = 2, kVector = 3 };

    enum FormatMode {
        fmScientific = 0,
        fmFixed = 1,
        fmBinary = 2,
        fmHex = 3,
        fmOctal = 4,
        fmDegrees = 5,
        fmAuto = 6,
    };

    // What the host supplies to Values: the angle unit and the text form of
    // stored images.
    class ZEL_CORE_API Environment {
    public:
        Environment() = default;
        Environment(const Environment&) = default;
        Environment& operator=(const Environment&) = default;
        // 1 degrees, 2 grads, anything else radians.
        virtual int GetAngleUnit() = 0;
        virtual void EncodeBlob(CComBSTR& out, const unsigned char* data, int size) = 0;
        virtual void DecodeBlob(CComBSTR& in, unsigned char* data, int size) = 0;
        virtual int GetBlobSize(CComBSTR& in) = 0;
    protected:
        ~Environment() = default;
    };
    // Set by InitCore (which may replace it while other threads read it).
    static HostPointer<Environment> m_pEnvironment;

    // ---- construction ---------------------------------------------------
    Value() noexcept;                        // the integer 0
    Value(int n) noexcept;
    Value(long n) noexcept;
    Value(long long n) noexcept;
    Value(double x);                         // a real (15 significant digits in the AP core); no rounding
#if ZEL_CORE_IS_AP
    Value(const Float& x);                   // a real, rounded
    Value(const Float& a, const Float& b, bool polar);
#endif
    // polar false: a + bi (a real when b is 0); polar true: modulus a, angle b in radians.
    Value(double a, double b, bool polar);
    Value(const Value& v);                   // deep copy, rounded
    Value(Value&& v) noexcept;               // takes v's content; v becomes the integer 0
    explicit Value(const CStringA& text);    // FromString
    virtual ~Value();

    Value& operator=(const Value& v);        // CopyFrom
    Value& operator=(Value&& v) noexcept;
    Value& operator=(double x);              // a real; no rounding

    // ---- changing the content ------------------------------------------
    void Set(std::int64_t n);                             // the integer n
    void Set(const Float& re, const Float& im);           // real when im is 0, else complex; rounded
    void SetType(unsigned long kind);                     // changes the kind code only
    void Clear();                                         // the integer 0
    void CopyFrom(const Value& v);                        // deep copy, then Round

    // ---- reading ---------------------------------------------------------
    unsigned long GetType() const noexcept { return m_nType; }
    bool IsNotNumber() const noexcept { return m_nType > kComplex; }
    // The real (kind 1) or the real part (kind 2); other kinds throw Error().
    const Float& CA() const;
    Float& CA();
    // The imaginary part field, whatever the kind.
    const Float& CB() const noexcept { return m_fIm; }
    Float& CB() noexcept { return m_fIm; }
    // The integer field (meaningful for kind 0).
    std::int64_t GetInt() const noexcept { return m_nValue; }
    // Kind 0 through the double (exact in the AP core), 1 the real, 2 the real part; 3 throws Error().
    Float GetFloat() const;
    double GetDouble() const;                             // the real field as a double
    double GetDouble();                                   // Cast(1) first
    std::complex<double> GetComplex() const;              // the two complex fields
    std::complex<double> GetComplex();                    // Cast(2) first
    int GetVectorSize() const;                            // non-vectors throw Error(msgUnexpected)
    Value& GetVectorItem(int i);                          // non-vectors throw Error(msgUnexpected)
    const Value& GetVectorItem(int i) const;
    std::vector<Value>& GetVector();                      // non-vectors throw Error(msgUnexpected)
    const std::vector<Value>& GetVector() const;

    // ---- tests -------------------------------------------------------------
    bool IsReal() const noexcept;
    bool IsNotReal() const noexcept { return !IsReal(); }
    bool CNull() const;
    bool isZero() const;
    bool isPositive() const;
    bool isNegative() const;
    bool isPositiveOrZero() const;
    bool isNegativeOrZero() const;

    // ---- kinds, casts and rounding -------------------------------------------
    // In place; throws CastError 206 (real to integer) or 188 (complex to
    // real or integer) and leaves the Value unchanged then.
    void Cast(unsigned long kind);
    Value Convert(unsigned long kind) const;
    // Every Float part (vector items too) to 101 significant digits; nothing in the double core.
    void Round();
    static unsigned long ResultType(unsigned long a, unsigned long b) noexcept { return a > b ? a : b; }

    // ---- complex modulus, argument and angles ---------------------------------
    Float CMod() const;                                   // kinds 1 and 2; others throw Error()
    Float CArg() const;                                   // in (-pi, pi]; kinds 1 and 2
    static Float ConvertInputAngle(Float x);              // host unit -> radians
    static Float ConvertOutputAngle(Float x);             // radians -> host unit

    // ---- arithmetic ------------------------------------------------------------
    // The result is computed first: on an error the Value is unchanged.
    Value operator+=(const Value& b);
    Value operator-=(const Value& b);
    Value operator*=(const Value& b);
    Value operator/=(const Value& b);
    // Same kind and same number; vectors item by item. Kinds above 3 throw DomainError(msgEqualSign).
    bool operator==(const Value& b) const;
    bool operator!=(const Value& b) const { return !(*this == b); }

    // ---- text --------------------------------------------------------------
    // The text of the Value in a representation mode; `precision` counts the
    // digits after the point. Never changes the Value. Integer modes on a
    // real or complex number throw CastError 206 / 188.
    CStringA Format(int precision, FormatMode mode, bool grouping, bool polar) const;
    // The same into buffer (size bytes with the terminating zero). A text that
    // does not fit throws Error(msgUnexpected) and leaves the buffer empty.
    void Format(char* buffer, unsigned size, int precision, FormatMode mode, bool grouping,
                bool polar) const;
    // Reads a plain number ("-12", "3.5", "3,5"); anything else throws
    // Error(msgInvalidNumber) and leaves the Value unchanged. Integers beyond 64 bits become reals.
    void FromString(const CStringA& text);
    void FromString(const char* text);

    // ---- stored image ------------------------------------------------------
    // Through Value::Environment's EncodeBlob / GetBlobSize + DecodeBlob.
    virtual void Save(CComBSTR& text) const;
    virtual void Load(CComBSTR& text);
    // The binary image itself.
    std::vector<unsigned char> SaveToImage() const;
    // Reads one whole image; a damaged one throws Error and leaves the Value unchanged.
    void LoadFromImage(const unsigned char* data, std::size_t size);

    void Save(BlobWriter& out) const;
    void Load(BlobReader& in);   // checks the image; a damaged one throws Error, the Value unchanged

    // Fields, as the kind says which carry the value.
    std::int64_t m_nValue = 0;
    Float m_fValue{};
    Float m_fRe{};
    Float m_fIm{};
    std::vector<Value>* m_pVector;   // owned, present while the kind is 3
    unsigned long m_nType;

private:
    void ReleaseVector() noexcept;
    void BecomeMovedFrom() noexcept;
    void LoadChecked(BlobReader& in, int depth);
    void AppendText(CStringA& out, int precision, FormatMode mode, bool grouping, bool polar) const;
};

// ---- arithmetic and comparison --------------------------------------------
ZEL_CORE_API Value operator+(const Value& a, const Value& b);
ZEL_CORE_API Value operator-(const Value& a, const Value& b);
ZEL_CORE_API Value operator*(const Value& a, const Value& b);
ZEL_CORE_API Value operator/(const Value& a, const Value& b);   // 0 divisor: DivByZeroError
ZEL_CORE_API Value operator-(const Value& a);                   // Negate
// Real-valued operands only (DomainError 135 / 136 / 137 / 138 otherwise).
ZEL_CORE_API bool operator<(const Value& a, const Value& b);
ZEL_CORE_API bool operator<=(const Value& a, const Value& b);
ZEL_CORE_API bool operator>(const Value& a, const Value& b);
ZEL_CORE_API bool operator>=(const Value& a, const Value& b);

// Smith's complex division of a by b (reals count as imaginary part 0).
ZEL_CORE_API Value ComplexDivide(const Value& a, const Value& b);

// Operations of the evaluator. The integer-only ones throw CastError 206 for a
// real and 188 for a complex operand, the left operand tested first.
ZEL_CORE_API Value Negate(const Value& v);
ZEL_CORE_API Value BitNot(const Value& v);
ZEL_CORE_API Value IntRemainder(const Value& a, const Value& b);   // sign of a; b = 0: DivByZeroError
ZEL_CORE_API Value BitOr(const Value& a, const Value& b);
ZEL_CORE_API Value BitAnd(const Value& a, const Value& b);
ZEL_CORE_API Value BitXor(const Value& a, const Value& b);
ZEL_CORE_API Value ShiftLeft(const Value& a, const Value& b);      // by the low byte of b
ZEL_CORE_API Value ShiftRight(const Value& a, const Value& b);     // arithmetic, by the low byte of b

// Integer power x^n by squaring, rounded to the working precision at each
// step; 0 to a negative power throws DivByZeroError. Integers stay integers
// while they fit 64 bits and become reals beyond.
ZEL_CORE_API Value IntegerPower(const Value& x, std::int64_t n);

}  // namespace ZEL_CORE_NS

#endif
