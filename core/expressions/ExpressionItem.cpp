// ExpressionItem: construction, copies, building and argument lists.
#include "CoreConfig.h"

#include <utility>

#include "Errors.h"
#include "expressions/ArgumentCursor.h"
#include "expressions/ExpressionItem.h"

namespace ZEL_CORE_NS {

// ---- context -------------------------------------------------------------------

ExpressionItem::CalcContext::CalcContext(const CalcContext& other)
    : x(other.x), t(other.t), z(other.z), n(other.n), m(other.m), k(other.k) {}

// Copies only the six variables. The argument list of this context stays as it was, so assigning
// from a caller's context never brings in or drops that caller's arguments.
ExpressionItem::CalcContext& ExpressionItem::CalcContext::operator=(const CalcContext& other) {
    x = other.x;
    t = other.t;
    z = other.z;
    n = other.n;
    m = other.m;
    k = other.k;
    return *this;
}

ExpressionItem::CalcContext::~CalcContext() = default;

// ---- construction ----------------------------------------------------------------

ExpressionItem::ExpressionItem() noexcept : m_type(etEmpty) {}
ExpressionItem::ExpressionItem(ExpressionType type) noexcept : m_type(type) {}
ExpressionItem::ExpressionItem(int n) noexcept : Value(n), m_type(etValue) {}
ExpressionItem::ExpressionItem(long n) noexcept : Value(n), m_type(etValue) {}
ExpressionItem::ExpressionItem(long long n) noexcept : Value(n), m_type(etValue) {}
ExpressionItem::ExpressionItem(const Float& x) : Value(x), m_type(etValue) {}
ExpressionItem::ExpressionItem(const Value& v) : Value(v), m_type(etValue) {}

// After parsing, the item reduces itself through Calculate() with every variable 0. It ends as a
// value item holding the result, and its children are cleared.
ExpressionItem::ExpressionItem(const char* text) : m_type(etList) {
    Parse(*this, text);
    Calculate();
}

ExpressionItem::ExpressionItem(const CStringA& text) : m_type(etList) {
    Parse(*this, text);
    Calculate();
}

ExpressionItem::ExpressionItem(const ExpressionItem& other)
    : Value(other), m_type(other.m_type), m_items(other.m_items) {}

// The source is left with code 0 (empty), and its Value part is in a moved-from state. Any later
// use of it sees an empty item, not a half-moved list.
ExpressionItem::ExpressionItem(ExpressionItem&& other) noexcept
    : Value(std::move(other)), m_type(other.m_type), m_items(std::move(other.m_items)) {
    other.m_type = etEmpty;
}

ExpressionItem& ExpressionItem::operator=(const ExpressionItem& other) {
    if (this == &other) return *this;
    // other may live inside this tree: take all of it before the old children go.
    const ExpressionType type = other.m_type;
    // For a value item, the Value is copied before the children are cleared, because clearing
    // could destroy other if it is one of them. Otherwise the children are copied first and then
    // swapped in. The old children die with copy at the end of the block, after other has been
    // read. This item's own Value part is kept in that branch.
    if (type == etValue) {
        Value copy(other);
        m_items.clear();
        Value::operator=(std::move(copy));
    } else {
        ItemList copy(other.m_items);
        m_items.swap(copy);
    }
    m_type = type;
    return *this;
}

ExpressionItem& ExpressionItem::operator=(ExpressionItem&& other) noexcept {
    if (this == &other) return *this;
    // Moving into a local first detaches other from wherever it sits. Clearing or swapping this
    // item's children afterwards therefore cannot destroy the source while it is being read. The
    // old children end up in taken and are destroyed on return.
    ExpressionItem taken(std::move(other));   // other may live inside this tree
    if (taken.m_type == etValue) {
        m_items.clear();
        Value::operator=(std::move(static_cast<Value&>(taken)));
    } else {
        m_items.swap(taken.m_items);
    }
    m_type = taken.m_type;
    return *this;
}

ExpressionItem::~ExpressionItem() = default;

// ---- building ---------------------------------------------------------------------

// Items are built in their list nodes: no temporary item to move and destroy.
void ExpressionItem::AddOperation(ExpressionType type) { m_items.emplace_back(type); }
void ExpressionItem::AddValue(const Float& x) { m_items.emplace_back(x); }
void ExpressionItem::AddValue(long long n) { m_items.emplace_back(n); }
void ExpressionItem::AddValue(const Value& v) { m_items.emplace_back(v); }

void ExpressionItem::AddImValue(const Float& x) {
    Value v;
    v.Set(Float(0), x);   // 0i is the real 0
    m_items.emplace_back(v);
}

// The pointer is into the new list node. std::list keeps node addresses stable when more items are
// appended, so it stays valid until that child is erased or the list is cleared.
ExpressionItem* ExpressionItem::AddSubexpression() { return &m_items.emplace_back(etList); }
ExpressionItem* ExpressionItem::AddFunctionCall() { return &m_items.emplace_back(etCall); }
ExpressionItem* ExpressionItem::AddVector() { return &m_items.emplace_back(etVector); }

// ---- queries -------------------------------------------------------------------------

void ExpressionItem::Clear() noexcept {
    m_items.clear();
    m_type = etEmpty;
}

void ExpressionItem::Init() noexcept {
    m_items.clear();
    m_type = etList;
}

void ExpressionItem::SetValue(const Value& v) {
    Value::operator=(v);
    m_type = etValue;
}

// Example: the children [unary minus, infinity] give true with negative set to true, and
// [infinity] alone gives negative false. With more than two children, or a first child that is not
// a sign, negative is left untouched.
bool ExpressionItem::IsInfinite(bool& negative) const {
    if (m_items.size() == 1) {
        negative = false;
        return m_items.front().m_type == etInfinity;
    }
    if (m_items.size() != 2) return false;
    const ExpressionType sign = m_items.front().m_type;
    if (sign != etUnaryMinus && sign != etUnaryPlus) return false;
    negative = sign == etUnaryMinus;
    return m_items.back().m_type == etInfinity;
}

// ---- argument lists --------------------------------------------------------------------

int ExpressionItem::ArgList_GetCount() const {
    // Starting at 1 means a list with no commas, even an empty one, counts as one argument. For
    // example, "a, b, c" has two commas and gives 3.
    int count = 1;
    for (const ExpressionItem& item : m_items)
        if (item.m_type == etComma) ++count;
    return count;
}

void ExpressionItem::ArgList_GetExpression(int i, ExpressionItem& out) const {
    const ArgumentRange range = FindArgument(m_items, i);
    // The Value part of out is left as it was. Its old children are destroyed only when copy
    // leaves scope.
    ItemList copy(range.first, range.last);   // out may be this list or inside it
    out.m_items.swap(copy);
    out.m_type = etList;
}

// Only a copy of the argument is reduced, so this list stays unevaluated and the same argument can
// be evaluated again.
Value ExpressionItem::ArgList_GetValue(int i, CalcContext* ctx) const {
    ExpressionItem argument;
    ArgList_GetExpression(i, argument);
    argument.Calculate(ctx);
    return std::move(static_cast<Value&>(argument));
}

}  // namespace ZEL_CORE_NS
