// Finding and taking the arguments of an argument list.
#include "expressions/ArgumentCursor.h"

#include "Errors.h"

namespace ZEL_CORE_NS {

namespace {

// FindArgument and TakeNext report every missing argument through this one throw of
// msgInvalidArguments, with no name attached.
[[noreturn]] void ThrowInvalidArguments() { throw Error(msgInvalidArguments, static_cast<const char*>(nullptr)); }

template <class Iterator>
Iterator NextComma(Iterator it, Iterator end) {
    while (it != end && it->GetExpressionType() != etComma) ++it;
    return it;
}

}  // namespace

// Argument i starts at the item just after the i-th comma. With items a , , b and i = 1, the walk
// stops on the second comma, and NextComma then runs from b to the end. So the empty argument is
// that comma plus b, as the header describes.
ArgumentRange FindArgument(const ExpressionItem::ItemList& items, int i) {
    auto it = items.begin();
    for (int commas = 0; commas < i; ++it) {
        if (it == items.end()) ThrowInvalidArguments();
        if (it->GetExpressionType() == etComma) ++commas;
    }
    // A list that ends in its i-th comma has no argument i.
    if (it == items.end()) ThrowInvalidArguments();
    return {it, NextComma(std::next(it), items.end())};
}

void ArgumentTaker::TakeNext(ExpressionItem& out) {
    if (m_next == m_items.end()) ThrowInvalidArguments();
    const auto first = m_next;
    const auto last = NextComma(std::next(first), m_items.end());
    ExpressionItem::ItemList taken;
    if (first->GetExpressionType() == etComma) {
        // An empty argument shares its items with the next one: copy them.
        taken.assign(first, last);
        m_next = std::next(first);
    } else {
        // The splice moves the nodes out of m_items but leaves the closing comma there, so last
        // stays valid for finding where the next argument starts.
        taken.splice(taken.end(), m_items, first, last);
        m_next = last == m_items.end() ? last : std::next(last);
    }
    // Whatever out holds after Init goes into taken by the swap and is destroyed when the call
    // returns.
    out.Init();
    out.m_items.swap(taken);
}

}  // namespace ZEL_CORE_NS
