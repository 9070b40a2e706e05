// APCore::MAPM: construction, sharing, exact arithmetic, division, rounding,
// integer operations, comparison and queries.
#include "MAPMImpl.h"
#include "MAPMKernels.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <new>
#include <vector>

namespace APCore {

using namespace mapm_detail;

namespace mapm_detail {

namespace {
thread_local int g_defaultPlaces = 40;   // a thread's raised precision is its own
}

namespace {
thread_local int t_throwingScopes = 0;
}

void warn(const char* text) {
    if (t_throwingScopes > 0) throw MAPMExceptionalResult(text);
    std::fprintf(stderr, "MAPM Warning: %s\n", text);
    std::fflush(stderr);
}

void tooLong() { throw MAPMLengthError(); }

void outOfMemory() { throw MAPMMemoryError(); }

int clampPlaces(int places) {
    return std::max(0, std::min(places, MAPM::kMaxDigits - 1));
}

int clampFunctionPlaces(int places) {
    return std::max(0, std::min(places, MAPM::kMaxFunctionPlaces));
}

int defaultPlaces(const MAPM& a) {
    return clampPlaces(std::max(g_defaultPlaces, MAPMAccess::digits(a)));
}

int defaultPlaces(const MAPM& a, const MAPM& b) {
    return clampPlaces(std::max({g_defaultPlaces, MAPMAccess::digits(a), MAPMAccess::digits(b)}));
}

}  // namespace mapm_detail

// ---- representation --------------------------------------------------------

namespace {

// Representations freed on this thread, reused last in, first out: the
// kernels' loops free and make thousands of numbers, more than the
// allocator's own per-thread lists hold, and a block reused at once is still
// in the cache. The list's words are plain so that they stay usable while
// the thread's objects are destroyed; the closer empties the list at
// thread exit and sends later blocks straight back to the allocator.
struct FreeRep {
    FreeRep* next;
};
constexpr int kPooledReps = 256;
struct RepPool {
    FreeRep* head;
    int count;
    bool open;     // the closer is registered
    bool closed;   // the thread is ending
};
// Plain data: no guard on each access, and usable after the closer ran.
#if defined(__ELF__)
__attribute__((tls_model("initial-exec")))
#endif
thread_local RepPool t_reps = {nullptr, 0, false, false};

// The power's logarithm cache of this thread (a plain pointer, like the list).
thread_local PowerLogCache* t_powerLog = nullptr;

struct RepPoolCloser {
    bool armed = false;
    ~RepPoolCloser() {
        delete t_powerLog;   // before the list closes: its numbers free no representation
        t_powerLog = nullptr;
        t_reps.closed = true;
        while (t_reps.head != nullptr) {
            FreeRep* block = t_reps.head;
            t_reps.head = block->next;
            ::operator delete(block);
        }
        t_reps.count = 0;
    }
};
thread_local RepPoolCloser t_repPoolCloser;

void* allocateRep() {
    RepPool& pool = t_reps;
    if (pool.head != nullptr) {
        FreeRep* block = pool.head;
        pool.head = block->next;
        --pool.count;
        return block;
    }
    void* block = ::operator new(sizeof(MAPM::Rep), std::nothrow);
    if (block == nullptr) outOfMemory();
    return block;
}

void freeRep(MAPM::Rep* rep) {
    rep->~Rep();
    RepPool& pool = t_reps;
    if (!pool.open && !pool.closed) {
        pool.open = true;
        t_repPoolCloser.armed = true;   // the first use registers the closer's destructor
    }
    if (pool.closed || pool.count >= kPooledReps) {
        ::operator delete(rep);
        return;
    }
    auto* block = reinterpret_cast<FreeRep*>(rep);
    block->next = pool.head;
    pool.head = block;
    ++pool.count;
}

}  // namespace

PowerLogCache& mapm_detail::powerLogCache() {
    if (t_powerLog == nullptr) {
        t_powerLog = new PowerLogCache;
        t_repPoolCloser.armed = true;   // registers the closer that frees it
    }
    return *t_powerLog;
}

MAPM MAPMAccess::make(Dec&& d) {
    if (d.isZero()) return MAPM();
    int digits = significantDigits(d);
    if (digits > MAPM::kMaxDigits) {
        roundDigits(d, MAPM::kMaxDigits);
        digits = significantDigits(d);
    }
    const std::int64_t ord = order(d);
    if (ord > MAPM::kMaxExponent || ord < -MAPM::kMaxExponent) {
        if (ord > 0) warn("'overflow', result too large; 0 returned");
        return MAPM();
    }
    return MAPM(new (allocateRep()) MAPM::Rep(1, digits, std::move(d)));
}

MAPM MAPMAccess::makeInteger(std::uint64_t magnitude, bool negative) {
    // Loops make numbers of their counters: the limbs straight into a fresh
    // representation, without the general checks (nothing to round or range).
    std::uint32_t parts[3];
    int count = 0;
    for (std::uint64_t v = magnitude; v != 0; v /= kBase) parts[count++] = static_cast<std::uint32_t>(v % kBase);
    int low = 0;
    while (parts[low] == 0) ++low;
    MAPM::Rep* rep = new (allocateRep()) MAPM::Rep(1, 0, Dec());
    Dec& d = rep->value;
    std::uint32_t* u = d.reset(count - low);
    for (int i = 0; i < count - low; ++i) u[i] = parts[count - 1 - i];
    d.setExp(8 * static_cast<std::int64_t>(count - 1));
    d.setNeg(negative);
    rep->digits = significantDigits(d);
    return MAPM(rep);
}

const Dec& MAPMAccess::dec(const MAPM& x) {
    static const Dec zero;
    return x.rep_ ? x.rep_->value : zero;
}

MAPM::MAPM() : rep_(nullptr) {}
MAPM::MAPM(int n) : MAPM(static_cast<long long>(n)) {}
MAPM::MAPM(long n) : MAPM(static_cast<long long>(n)) {}
MAPM::MAPM(long long n) : rep_(nullptr) {
    if (n != 0) *this = MAPMAccess::makeInteger(n < 0 ? 0u - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n), n < 0);
}
MAPM::MAPM(unsigned n) : MAPM(static_cast<unsigned long long>(n)) {}
MAPM::MAPM(unsigned long n) : MAPM(static_cast<unsigned long long>(n)) {}
MAPM::MAPM(unsigned long long n) : rep_(nullptr) {
    if (n != 0) *this = MAPMAccess::makeInteger(static_cast<std::uint64_t>(n), false);
}

// A kept representation is read by any thread and written by none.
namespace {
inline void retain(MAPM::Rep* rep) {
    if (rep != nullptr && rep->refs != MAPM::Rep::kKept) ++rep->refs;
}
inline void release(MAPM::Rep* rep) {
    if (rep != nullptr && rep->refs != MAPM::Rep::kKept && --rep->refs == 0) freeRep(rep);
}
}  // namespace

MAPM::MAPM(const MAPM& other) : rep_(other.rep_) { retain(rep_); }

MAPM::MAPM(MAPM&& other) noexcept : rep_(other.rep_) { other.rep_ = nullptr; }

MAPM::~MAPM() { release(rep_); }

MAPM& MAPM::operator=(const MAPM& other) {
    retain(other.rep_);
    release(rep_);
    rep_ = other.rep_;
    return *this;
}

MAPM& MAPM::operator=(MAPM&& other) noexcept {
    if (this != &other) {
        release(rep_);
        rep_ = other.rep_;
        other.rep_ = nullptr;
    }
    return *this;
}

namespace {
// Every kept representation, so that it stays reachable to the end (a table
// of kept numbers may free its own storage while the process ends).
void listKept(MAPM::Rep* rep) {
    static std::mutex lock;
    static auto* kept = new std::vector<MAPM::Rep*>;
    std::lock_guard<std::mutex> guard(lock);
    kept->push_back(rep);
}
}  // namespace

void MAPM::keepForProcess() {
    if (rep_ == nullptr || rep_->refs == Rep::kKept) return;
    if (rep_->refs != 1) {
        Rep* own = new (allocateRep()) Rep(1, rep_->digits, Dec(rep_->value));
        release(rep_);
        rep_ = own;
    }
    listKept(rep_);
    rep_->refs = Rep::kKept;
}

bool MAPM::keptForProcess() const { return rep_ != nullptr && rep_->refs == Rep::kKept; }

void MAPM::setDefaultPrecision(int places) { g_defaultPlaces = clampPlaces(places); }
int MAPM::defaultPrecision() { return g_defaultPlaces; }

// ---- arithmetic --------------------------------------------------------------

namespace {

// The exact sum or difference; one longer than the ceiling (operands of very
// different magnitudes) is rounded to the ceiling's digits (the kernel folds
// what lies below them into a sticky unit).
MAPM sumOf(const MAPM& a, const MAPM& b, bool subtract) {
    const Dec& x = MAPMAccess::dec(a);
    const Dec& y = MAPMAccess::dec(b);
    return MAPMAccess::make(subtract ? minus(x, y) : plus(x, y));
}

}  // namespace

MAPM operator+(const MAPM& a, const MAPM& b) {
    if (b.isZero()) return a;
    if (a.isZero()) return b;
    return sumOf(a, b, false);
}

MAPM operator-(const MAPM& a, const MAPM& b) {
    if (b.isZero()) return a;
    if (a.isZero()) return -b;
    return sumOf(a, b, true);
}

MAPM operator*(const MAPM& a, const MAPM& b) {
    if (a.isZero() || b.isZero()) return MAPM();
    Dec r = mulExact(MAPMAccess::dec(a), MAPMAccess::dec(b));
    if (r.size() > MAPM::kMaxDigits / 8 && significantDigits(r) > MAPM::kMaxDigits) tooLong();
    return MAPMAccess::make(std::move(r));
}

MAPM MAPM::divide(const MAPM& d, int places) const {
    if (d.isZero()) {
        warn("'divide', Attempt to divide by zero");
        return MAPM();
    }
    if (isZero()) return MAPM();
    places = clampPlaces(places);
    Dec q = mapm_detail::divide(MAPMAccess::dec(*this), MAPMAccess::dec(d), limbsFor(places + 1));
    roundDigits(q, places + 1);
    return MAPMAccess::make(std::move(q));
}

MAPM operator/(const MAPM& a, const MAPM& b) { return a.divide(b, defaultPlaces(a, b)); }

#ifdef __SIZEOF_INT128__
namespace {

// Digits of the largest 64-bit magnitude: at a precision of at least these
// places the operands' own digits do not raise the quotient's places.
constexpr int kMaxInt64Digits = 20;
// Places up to which the quotient's limbs fit shortIntegerQuotient's buffer.
constexpr int kShortQuotientPlaces = 200;
constexpr int kShortQuotientLimbs = 3 + kShortQuotientPlaces / 8 + 4;

// a / b of two magnitudes (b > 0) truncated to at least `keep` significant
// digits: the limbs of the short division. Truncated limbs are the quotient's own digits, so they
// round as the general division's do.
Dec shortIntegerQuotient(std::uint64_t a, std::uint64_t b, int keep, bool negative) {
    std::uint32_t u[kShortQuotientLimbs];
    int n = 0;
    int significant = 0;
    const std::uint64_t whole = a / b;
    std::uint64_t rem = a - whole * b;
    std::int64_t exp0 = -8;
    if (whole != 0) {
        const int count = limbsOf(whole, u);
        n = count;
        exp0 = 8 * static_cast<std::int64_t>(count - 1);
        significant = 8 * (count - 1) + limbDigits(u[0]);
    }
    const double inverse = 1.0 / static_cast<double>(b);
    while (significant < keep && rem != 0) {
        const std::uint32_t digit = shortQuotientLimb(rem, 0u, b, inverse);
        u[n++] = digit;
        if (significant != 0) significant += 8;
        else if (digit != 0) significant = limbDigits(digit);
    }
    Dec q;
    q.setLimbs(u, n, exp0, negative);
    return q;
}

}  // namespace
#endif

MAPM MAPM::quotientOfIntegers(std::int64_t a, std::int64_t b) {
    if (b == 0) return MAPM(a) / MAPM(b);   // its warning
    if (a == 0) return MAPM();
    const auto magnitude = [](std::int64_t v) {
        return v < 0 ? 0u - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
    };
    // A counter below 10^8 is one limb, already normalised.
    const auto make = [](std::uint64_t v) {
        if (v >= kBase) return Dec(v);
        Dec d;
        d.reset(1)[0] = static_cast<std::uint32_t>(v);
        return d;
    };
#ifdef __SIZEOF_INT128__
    if (defaultPrecision() >= kMaxInt64Digits && defaultPrecision() <= kShortQuotientPlaces) {
        Dec q = shortIntegerQuotient(magnitude(a), magnitude(b), defaultPrecision() + 2, (a < 0) != (b < 0));
        roundDigits(q, defaultPrecision() + 1);
        return MAPMAccess::make(std::move(q));
    }
#endif
    Dec da = make(magnitude(a)), db = make(magnitude(b));
    da.setNeg(a < 0);
    db.setNeg(b < 0);
    // As operator/ of the two numbers: their digits count toward the places.
    const int places = clampPlaces(std::max({defaultPrecision(), significantDigits(da), significantDigits(db)}));
    Dec q = mapm_detail::divide(da, db, limbsFor(places + 1));
    roundDigits(q, places + 1);
    return MAPMAccess::make(std::move(q));
}

MAPM operator%(const MAPM& a, const MAPM& b) { return a.rem(b); }

MAPM MAPM::operator-() const {
    if (isZero()) return MAPM();
    Dec r = rep_->value;
    r.negate();
    return MAPMAccess::make(std::move(r));
}

MAPM& MAPM::operator+=(const MAPM& b) { return *this = *this + b; }
MAPM& MAPM::operator-=(const MAPM& b) { return *this = *this - b; }
MAPM& MAPM::operator*=(const MAPM& b) { return *this = *this * b; }
MAPM& MAPM::operator/=(const MAPM& b) { return *this = *this / b; }
MAPM& MAPM::operator++() { return *this = *this + MAPM(1); }
MAPM& MAPM::operator--() { return *this = *this - MAPM(1); }

MAPM MAPM::operator++(int) {
    MAPM before(*this);
    ++*this;
    return before;
}

MAPM MAPM::operator--(int) {
    MAPM before(*this);
    --*this;
    return before;
}

void MAPM::integer_div_rem(const MAPM& d, MAPM& q, MAPM& r) const {
    if (d.isZero()) {
        warn("'integer_divide', Attempt to divide by zero");
        q = MAPM();
        r = MAPM();
        return;
    }
    const MAPM a(*this);   // q or r may alias *this
    if (a.abs() < d.abs()) {
        q = MAPM();
        r = a;
        return;
    }
    const Dec& A = MAPMAccess::dec(a);
    const Dec& D = MAPMAccess::dec(d);
    const std::int64_t quotientDigits = order(A) - order(D) + 1;
    if (quotientDigits > MAPM::kMaxDigits) tooLong();
    Dec approxQ = mapm_detail::divide(A, D, limbsFor(static_cast<int>(quotientDigits) + 4));
    truncateFraction(approxQ);
    MAPM quotient = MAPMAccess::make(std::move(approxQ));
    MAPM remainder = a - quotient * d;
    // The truncated estimate may be one off either way.
    const MAPM one(1);
    const int qs = a.sign() * d.sign();
    if (!remainder.isZero() && remainder.sign() != a.sign()) {
        quotient -= MAPM(qs);
        remainder = a - quotient * d;
    } else if (remainder.abs() >= d.abs()) {
        quotient += MAPM(qs);
        remainder = a - quotient * d;
    }
    q = quotient;
    r = remainder;
}

MAPM MAPM::integer_divide(const MAPM& d) const {
    MAPM q, r;
    integer_div_rem(d, q, r);
    return q;
}

namespace {

// x = mantissa 10^scale with an integer mantissa (x != 0).
MAPM integerMantissa(const MAPM& x, std::int64_t& scale) {
    scale = static_cast<std::int64_t>(x.exponent()) - x.significant_digits() + 1;
    Dec m(MAPMAccess::dec(x));
    shift10(m, -scale);
    return MAPMAccess::make(std::move(m));
}

// a - d trunc(a / d) for a quotient longer than the digit ceiling, without
// forming it: with a = A 10^i, d = D 10^j (A, D integers, i > j), the
// remainder is (A 10^(i-j) mod D) 10^j, and 10^(i-j) mod D comes by squaring.
MAPM remainderOfLongQuotient(const MAPM& a, const MAPM& d) {
    std::int64_t i = 0, j = 0;
    const MAPM A = integerMantissa(a.abs(), i);
    const MAPM D = integerMantissa(d.abs(), j);
    if (2 * D.significant_digits() > MAPM::kMaxDigits) tooLong();
    MAPM power(1), base = MAPM(10).rem(D);
    for (std::uint64_t e = static_cast<std::uint64_t>(i - j); e != 0; e >>= 1) {
        if (e & 1u) power = (power * base).rem(D);
        if (e > 1) base = (base * base).rem(D);
    }
    Dec r(MAPMAccess::dec((A.rem(D) * power).rem(D)));
    shift10(r, j);
    if (a.sign() < 0) r.negate();
    return MAPMAccess::make(std::move(r));
}

}  // namespace

MAPM MAPM::rem(const MAPM& d) const {
    if (!d.isZero() && !isZero() &&
        static_cast<std::int64_t>(exponent()) - d.exponent() + 1 > MAPM::kMaxDigits)
        return remainderOfLongQuotient(*this, d);
    MAPM q, r;
    integer_div_rem(d, q, r);
    return r;
}

MAPM MAPM::abs() const { return sign() < 0 ? -*this : *this; }
MAPM MAPM::neg() const { return -*this; }

MAPM MAPM::round(int places) const& {
    places = std::max(places, 0);
    if (isZero() || rep_->digits <= places + 1) return *this;
    Dec r = rep_->value;
    roundDigits(r, places + 1);
    return MAPMAccess::make(std::move(r));
}

MAPM MAPM::round(int places) && {
    places = std::max(places, 0);
    if (isZero() || rep_->digits <= places + 1) return std::move(*this);
    if (rep_->refs != 1) return static_cast<const MAPM&>(*this).round(places);
    Dec& r = rep_->value;
    roundDigits(r, places + 1);
    if (order(r) > MAPM::kMaxExponent) {   // rounded up out of the range
        warn("'overflow', result too large; 0 returned");
        return MAPM();
    }
    rep_->digits = significantDigits(r);
    return std::move(*this);
}

void MAPM::addRounded(const MAPM& b, int places) {
    places = std::max(places, 0);
    if (rep_ == nullptr || rep_->refs != 1 || b.isZero()) {
        *this = (*this + b).round(places);
        return;
    }
    Dec r = plus(rep_->value, MAPMAccess::dec(b));
    // Far from both ends of the range and below the digit ceiling, one
    // rounding is what make's and round's are; elsewhere the general path.
    const std::int64_t ord = order(r);
    if (r.isZero() || r.size() > MAPM::kMaxDigits / 8 || ord >= MAPM::kMaxExponent - 1 ||
        ord <= -MAPM::kMaxExponent + 1) {
        *this = (*this + b).round(places);
        return;
    }
    roundDigits(r, places + 1);
    rep_->value = std::move(r);
    rep_->digits = significantDigits(rep_->value);
}

MAPM MAPM::floor() const {
    if (is_integer()) return *this;
    Dec r = rep_->value;
    truncateFraction(r);
    MAPM t = MAPMAccess::make(std::move(r));
    return sign() < 0 ? t - MAPM(1) : t;
}

MAPM MAPM::ceil() const {
    if (is_integer()) return *this;
    Dec r = rep_->value;
    truncateFraction(r);
    MAPM t = MAPMAccess::make(std::move(r));
    return sign() > 0 ? t + MAPM(1) : t;
}

MAPM MAPM::ipow(int n) const { return ipow(n, defaultPlaces(*this)); }

MAPM MAPM::ipow(int n, int places) const {
    if (n == 0) return MAPM(1);
    if (isZero()) {
        if (n < 0) warn("'ipow', Attempt to divide by zero");
        return MAPM();
    }
    places = clampPlaces(places);
    const int p = limbsFor(places + 1 + 6);
    // Square and multiply, each product cut to the working precision.
    unsigned long long e = n < 0 ? 0ull - static_cast<unsigned long long>(static_cast<long long>(n))
                                 : static_cast<unsigned long long>(n);
    Dec base = rep_->value;
    Dec result(1u);
    bool first = true;
    // Far beyond the exponent range the result is too: stop before the
    // exponents themselves overflow.
    const auto outOfRange = [](const Dec& d) { return std::abs(order(d)) > 2 * MAPM::kMaxExponent; };
    while (e != 0) {
        if (e & 1u) {
            result = first ? base : mul(result, base, p);
            first = false;
        }
        e >>= 1;
        if (e != 0) base = sqr(base, p);
        if (outOfRange(result) || outOfRange(base)) {
            const bool large = (order(base) > 0) != (n < 0);
            if (large) warn("'ipow', result too large; 0 returned");
            return MAPM();
        }
    }
    if (n < 0) result = mapm_detail::divide(decInt(1), result, p);
    roundDigits(result, places + 1);
    return MAPMAccess::make(std::move(result));
}

MAPM MAPM::ipow_nr(int n) const {
    if (n < 0) return ipow(n);
    MAPM result(1), base(*this);
    for (unsigned e = static_cast<unsigned>(n); e != 0; e >>= 1) {
        if (e & 1u) result *= base;
        if (e > 1) base *= base;
        if (result.isZero() && !isZero()) break;   // overflowed
    }
    return result;
}

// ---- comparison and queries --------------------------------------------------------

int MAPM::compare(const MAPM& b) const {
    if (rep_ == b.rep_) return 0;
    return MAPMAccess::dec(*this).compare(MAPMAccess::dec(b));
}

bool operator==(const MAPM& a, const MAPM& b) { return a.compare(b) == 0; }
bool operator!=(const MAPM& a, const MAPM& b) { return a.compare(b) != 0; }
bool operator<(const MAPM& a, const MAPM& b) { return a.compare(b) < 0; }
bool operator<=(const MAPM& a, const MAPM& b) { return a.compare(b) <= 0; }
bool operator>(const MAPM& a, const MAPM& b) { return a.compare(b) > 0; }
bool operator>=(const MAPM& a, const MAPM& b) { return a.compare(b) >= 0; }

int MAPM::sign() const {
    if (isZero()) return 0;
    return rep_->value.isneg() ? -1 : 1;
}

int MAPM::exponent() const { return isZero() ? 0 : static_cast<int>(order(rep_->value)); }

int MAPM::significant_digits() const { return MAPMAccess::digits(*this); }

bool MAPM::is_integer() const { return isZero() || isInteger(rep_->value); }

namespace {

// Parity of the units limb of an integer (an integer beyond the limbs is a
// multiple of 10^8 and so even).
bool unitsOdd(const Dec& d) {
    const std::int64_t index = d.exp() / 8;
    return index < d.size() && (d.data()[index] & 1u) != 0;
}

}  // namespace

bool MAPM::is_even() const { return isZero() || (is_integer() && !unitsOdd(rep_->value)); }
bool MAPM::is_odd() const { return !isZero() && is_integer() && unitsOdd(rep_->value); }

bool MAPM::toInt64(std::int64_t& out) const {
    if (!is_integer()) return false;
    if (isZero()) {
        out = 0;
        return true;
    }
    if (exponent() > 18) return false;
    const Dec& d = rep_->value;
    unsigned long long magnitude = 0;
    for (int i = 0; i <= static_cast<int>(d.exp() / 8); ++i) magnitude = magnitude * kBase + d.at(i);
    if (d.isneg()) {
        if (magnitude > 9223372036854775808ull) return false;
        out = static_cast<std::int64_t>(0ull - magnitude);
    } else {
        if (magnitude > 9223372036854775807ull) return false;
        out = static_cast<std::int64_t>(magnitude);
    }
    return true;
}

MAPMExceptionalResultsThrow::MAPMExceptionalResultsThrow() { ++mapm_detail::t_throwingScopes; }
MAPMExceptionalResultsThrow::~MAPMExceptionalResultsThrow() { --mapm_detail::t_throwingScopes; }

}  // namespace APCore
