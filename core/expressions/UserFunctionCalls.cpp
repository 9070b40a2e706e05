// Calls of user-defined functions: the arguments are evaluated in the
// caller's context and the parsed body in a context of its own.
#include "CoreConfig.h"

#include <utility>

#include "Errors.h"
#include "expressions/ExpressionItem.h"

namespace ZEL_CORE_NS {

void ExpressionItem::CallFunction(ItemList::iterator it, CalcContext* ctx) {
    const auto args = std::next(it);
    if (args == m_items.end() || it->m_items.empty()) throw Error(139u, static_cast<const char*>(nullptr));
    CalcContext callee(*ctx);   // the caller's variables, no arguments
    const int count = args->ArgList_GetCount();
    callee.args.resize(static_cast<std::size_t>(count));
    if (count < 2) {
        args->Calculate(ctx);
        callee.args[0] = std::move(static_cast<Value&>(*args));
        m_items.erase(args);
    } else {
        GetArguments(it, callee.args.data(), count, ctx);
    }
    ExpressionItem& body = it->m_items.front();
    body.Calculate(&callee);
    Value result(std::move(static_cast<Value&>(body)));
    it->TakeResult(std::move(result));
}

}  // namespace ZEL_CORE_NS
