#include "numerics/NumMethods.h"

#include <utility>

#include "ValueInternals.h"
#include "NumberTraits.h"
#include "expressions/CompiledExpression.h"

namespace ZEL_CORE_NS {
namespace NumMethods {

namespace {

struct FiniteLoopIds {
    unsigned reversed;     // the third argument is less than the second
    unsigned invalidStep;
};
constexpr FiniteLoopIds kSumIds{msgSumBoundsReversed, msgSumInvalidStep};
constexpr FiniteLoopIds kProductIds{msgProdBoundsReversed, msgProdInvalidStep};

std::int64_t IntegerArgument(const ExpressionItem& args, int i, CalcContext* ctx) {
    Value v = args.ArgList_GetValue(i, ctx);
    RequireNumber(v);
    v.Cast(Value::kInteger);
    return v.GetInt();
}

// The indexes from, from + step, ... up to `to`, and the term.
struct FiniteLoop {
    ExpressionItem term;
    std::int64_t from;
    // The distance to `to` in unsigned arithmetic: the index never passes it,
    // so it cannot overflow near the ends of the 64-bit range.
    std::uint64_t remaining;
    std::uint64_t stride;

    FiniteLoop(const ExpressionItem& args, CalcContext* ctx, const FiniteLoopIds& ids) {
        const int count = args.ArgList_GetCount();
        args.ArgList_GetExpression(0, term);
        from = IntegerArgument(args, 1, ctx);
        const std::int64_t to = IntegerArgument(args, 2, ctx);
        if (from > to) throw Error(ids.reversed, static_cast<const char*>(nullptr));
        std::int64_t step = 1;
        if (count > 3) {
            step = IntegerArgument(args, 3, ctx);
            if (step < 1) throw Error(ids.invalidStep, static_cast<const char*>(nullptr));
        }
        remaining = static_cast<std::uint64_t>(to) - static_cast<std::uint64_t>(from);
        stride = static_cast<std::uint64_t>(step);
    }

    // each(i) for every index, in order.
    template <class Each>
    void ForEach(Each each) const {
        std::uint64_t left = remaining;
        std::int64_t i = from;
        each(i);
        while (left >= stride) {
            left -= stride;
            i = static_cast<std::int64_t>(static_cast<std::uint64_t>(i) + stride);
            each(i);
        }
    }
};

bool IsRealOrInteger(const Value& v) { return v.GetType() == Value::kInteger || v.GetType() == Value::kReal; }

// r = r + t over the terms, left to right, with the kinds and errors of
// Value addition. In the arbitrary-precision build a real sum runs in a
// running sum (fmath::RunningSum) instead: exact down to 136 digits below its lead and
// rounded once at the end (closer than rounding after every term), its
// quotients of integers added without making their numbers.
class TermSum final : public TermSink {
public:
    // Whether real terms are summed in the window (a double's are added
    // term by term), and Take can use a quotient (else the term's Value is
    // made at once).
    static constexpr bool kWindowed = fmath::kRunningSums;
    static constexpr bool kTakesQuotients = kWindowed;

    void Add(Value&& t) override {
        if (m_first) {
            m_sum = std::move(t);
            m_first = false;
            return;
        }
        if (kWindowed && IsRealOrInteger(t)) {
            if (m_inWindow && AddToWindow(t)) return;
            const bool integers = m_sum.GetType() == Value::kInteger && t.GetType() == Value::kInteger;
            if (!m_inWindow && !integers && IsRealOrInteger(m_sum) && OpenWindow()) {
                if (AddToWindow(t)) return;
                m_window.clear();   // the sum is still m_sum
                m_inWindow = false;
            }
        }
        if (m_inWindow) CloseWindow();
        detail::AddInto(m_sum, t);
    }

    bool Take(const IntegerQuotient& q) override {
        if (!kTakesQuotients) return false;
        if (m_first) {
            m_window.clear();
            m_inWindow = true;
            m_first = false;
        } else if (!m_inWindow && !(IsRealOrInteger(m_sum) && OpenWindow())) {
            return false;   // a complex sum adds the quotient's Value
        }
        m_window.addQuotient(q.numerator, q.denominatorHigh, q.denominatorLow, q.negative);
        return true;
    }

    Value Result() {
        if (m_inWindow) CloseWindow();
        return std::move(m_sum);
    }

private:
    bool AddToWindow(const Value& t) {
        if (t.GetType() == Value::kInteger) return m_window.add(Float(static_cast<long long>(t.GetInt())));
        return m_window.add(t.m_fValue);
    }
    // The window holding m_sum; false where it cannot.
    bool OpenWindow() {
        m_window.clear();
        m_inWindow = AddToWindow(m_sum);
        return m_inWindow;
    }
    void CloseWindow() {
        m_sum = Value(m_window.value(kValuePlaces));
        m_window.clear();
        m_inWindow = false;
    }

    fmath::RunningSum m_window;
    bool m_inWindow = false;
    Value m_sum;
    bool m_first = true;
};

}  // namespace

Value Summa::Evaluate(const ExpressionItem& args, CalcContext* ctx) {
    const FiniteLoop loop(args, ctx, kSumIds);
    TermSum sum;
    loop.ForEach([&](std::int64_t i) {
        if (TermSum::kTakesQuotients) EvaluateAt(i, loop.term, ctx, sum);
        else sum.Add(EvaluateAt(i, loop.term, ctx));
    });
    return sum.Result();
}

Value Production::Evaluate(const ExpressionItem& args, CalcContext* ctx) {
    const FiniteLoop loop(args, ctx, kProductIds);
    Value result;
    bool first = true;
    loop.ForEach([&](std::int64_t i) {
        Value t = EvaluateAt(i, loop.term, ctx);
        if (first) result = std::move(t);
        else result = result * t;
        first = false;
    });
    return result;
}

}  // namespace NumMethods
}  // namespace ZEL_CORE_NS
