#include "numerics/NumMethods.h"

#include "ValueInternals.h"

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

// Combines the terms at from, from + step, ... up to `to`, left to right.
template <class Combine>
Value RunFiniteLoop(const Helper& helper, const ExpressionItem& args, CalcContext* ctx,
                    const FiniteLoopIds& ids, Combine combine) {
    const int count = args.ArgList_GetCount();
    ExpressionItem term;
    args.ArgList_GetExpression(0, term);
    const std::int64_t from = IntegerArgument(args, 1, ctx);
    const std::int64_t to = IntegerArgument(args, 2, ctx);
    if (from > to) throw Error(ids.reversed, static_cast<const char*>(nullptr));
    std::int64_t step = 1;
    if (count > 3) {
        step = IntegerArgument(args, 3, ctx);
        if (step < 1) throw Error(ids.invalidStep, static_cast<const char*>(nullptr));
    }

    Value result = helper.EvaluateAt(from, term, ctx);
    // The distance to `to` in unsigned arithmetic: the index never passes it,
    // so it cannot overflow near the ends of the 64-bit range.
    std::uint64_t remaining = static_cast<std::uint64_t>(to) - static_cast<std::uint64_t>(from);
    const std::uint64_t stride = static_cast<std::uint64_t>(step);
    std::int64_t i = from;
    while (remaining >= stride) {
        remaining -= stride;
        i = static_cast<std::int64_t>(static_cast<std::uint64_t>(i) + stride);
        combine(result, helper.EvaluateAt(i, term, ctx));
    }
    return result;
}

}  // namespace

// r = r + t, added in place (no copy of r, as += would return).
Value Summa::Evaluate(const ExpressionItem& args, CalcContext* ctx) {
    return RunFiniteLoop(*this, args, ctx, kSumIds, [](Value& r, const Value& t) { detail::AddInto(r, t); });
}

Value Production::Evaluate(const ExpressionItem& args, CalcContext* ctx) {
    return RunFiniteLoop(*this, args, ctx, kProductIds, [](Value& r, const Value& t) { r = r * t; });
}

}  // namespace NumMethods
}  // namespace ZEL_CORE_NS
