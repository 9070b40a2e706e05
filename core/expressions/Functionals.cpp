// The items that evaluate another expression: functionals (integral,
// derivative, sum, product) and calls of user-defined functions.
#include "CoreConfig.h"

#include <utility>

#include "Errors.h"
#include "expressions/ExpressionItem.h"
#include "numerics/NumMethods.h"

namespace ZEL_CORE_NS {

namespace {

[[noreturn]] void ThrowInvalid() { throw Error(139u, static_cast<const char*>(nullptr)); }

}  // namespace

// The item right after it is the argument list; the functional is evaluated from its own code and
// that list before the list is erased and the result is stored in the functional's item.
void ExpressionItem::ApplyFunctional(ItemList::iterator it, CalcContext* ctx) {
    const auto args = std::next(it);
    if (args == m_items.end()) ThrowInvalid();
    Value v = NumMethods::EvaluateFunctional(it->m_type, *args, ctx);
    m_items.erase(args);
    it->TakeResult(std::move(v));
}

void ExpressionItem::CallFunction(ItemList::iterator it, CalcContext* ctx) {
    const auto args = std::next(it);
    // A call also needs its parsed body as its one child.
    if (args == m_items.end() || it->m_items.empty()) ThrowInvalid();
    CalcContext callee(*ctx);   // the caller's variables, no arguments
    const int count = args->ArgList_GetCount();
    callee.args.resize(static_cast<std::size_t>(count));
    // A single argument is evaluated in the caller's context and moved into the first slot; longer
    // lists are filled by GetArguments.
    if (count < 2) {
        args->Calculate(ctx);
        callee.args[0] = std::move(static_cast<Value&>(*args));
        m_items.erase(args);
    } else {
        GetArguments(it, callee.args.data(), count, ctx);
    }
    ExpressionItem& body = it->m_items.front();
    // The body is evaluated in the callee context, so its parameter items read callee.args.
    body.Calculate(&callee);
    Value result(std::move(static_cast<Value&>(body)));
    it->TakeResult(std::move(result));
}

}  // namespace ZEL_CORE_NS
