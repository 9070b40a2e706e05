// Internal: the arguments of an argument list (children separated by comma
// items). Argument i starts after the i-th comma and runs to the next comma;
// its first item is always taken, even a comma, so an empty argument between
// two commas is the second comma and what follows it.
#pragma once

#include "CoreConfig.h"

#include "expressions/ExpressionItem.h"

namespace ZEL_CORE_NS {

struct ArgumentRange {
    ExpressionItem::ItemList::const_iterator first, last;
};

// The items of argument i; no such argument: Error 226.
ArgumentRange FindArgument(const ExpressionItem::ItemList& items, int i);

// Takes the arguments of a list in order, moving their items out of the
// list, which the caller discards afterwards.
class ArgumentTaker {
public:
    explicit ArgumentTaker(ExpressionItem& list) : m_items(list.m_items), m_next(m_items.begin()) {}

    // out becomes a list holding the next argument; none left: Error 226.
    void TakeNext(ExpressionItem& out);

private:
    ExpressionItem::ItemList& m_items;
    ExpressionItem::ItemList::iterator m_next;
};

}  // namespace ZEL_CORE_NS
