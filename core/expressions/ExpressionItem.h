// ExpressionItem: a node of a parsed expression and, once evaluated, its
// result (the Value part). Parse builds the tree; Calculate reduces it in
// place, so whoever evaluates one expression many times keeps the parsed item
// and evaluates copies.
#include "CoreNamespace.h"

#include <cstddef>
#include <cstdint>
#include <list>
#include <vector>

#include "Host.h"
#include "Values.h"
#include "afxstr.h"
#include "expressions/ExpressionType.h"

namespace CoreStashery {
class UserObject;
}

#if (ZEL_CORE_IS_AP && !defined(ZEL_AP_EXPRESSIONITEM_H)) || (!ZEL_CORE_IS_AP && !defined(ZEL_DBL_EXPRESSIONITEM_H))
#if ZEL_CORE_IS_AP
#define ZEL_AP_EXPRESSIONITEM_H
#else
#define ZEL_DBL_EXPRESSIONITEM_H
#endif

namespace ZEL_CORE_NS {

class ZEL_CORE_API ExpressionItem : public Value {
public:
    // The host's registers.
    using Environment = RegisterEnvironment;
    using ItemList = std::list<ExpressionItem>;

    // The variables of one evaluation and the arguments of the user function
    // whose body is being evaluated. A copy takes the variables, not the
    // arguments.
    struct ZEL_CORE_API CalcContext {
        Float x{}, t{}, z{};                  // variable index 0, 1, 2
        std::int64_t n = 0, m = 0, k = 0;     // variable index 3, 4, 5
        std::vector<Value> args;

        CalcContext() = default;
        CalcContext(const CalcContext& other);
        CalcContext& operator=(const CalcContext& other);
        ~CalcContext();
    };

    // ---- construction ---------------------------------------------------------
    ExpressionItem() noexcept;                        // code 0, the integer 0
    explicit ExpressionItem(ExpressionType type) noexcept;
    explicit ExpressionItem(int n) noexcept;          // value items
    explicit ExpressionItem(long n) noexcept;
    explicit ExpressionItem(long long n) noexcept;
    explicit ExpressionItem(const Float& x);
    explicit ExpressionItem(const Value& v);
    // Parses the text into a list and evaluates it; errors of both propagate.
    explicit ExpressionItem(const char* text);
    explicit ExpressionItem(const CStringA& text);
    ExpressionItem(const ExpressionItem& other);      // deep copy
    ExpressionItem(ExpressionItem&& other) noexcept;
    // Takes the other's code; a value item copies only the Value part, any
    // other code copies the children and keeps this Value part. Safe when
    // other is this item or one of its descendants. A move does the same,
    // taking rather than copying.
    ExpressionItem& operator=(const ExpressionItem& other);
    ExpressionItem& operator=(ExpressionItem&& other) noexcept;
    ~ExpressionItem();

    // ---- building (each appends at the end) --------------------------------------
    void AddOperation(ExpressionType type);
    void AddValue(const Float& x);
    void AddValue(long long n);
    void AddValue(long n) { AddValue(static_cast<long long>(n)); }
    void AddValue(int n) { AddValue(static_cast<long long>(n)); }
    void AddValue(const Value& v);
    void AddImValue(const Float& x);                  // 0 + x i (x = 0 gives the real 0)
    ExpressionItem* AddSubexpression();               // code 1
    ExpressionItem* AddFunctionCall();                // code 217
    ExpressionItem* AddVector();                      // code 219

    // ---- queries ---------------------------------------------------------------
    ExpressionType GetExpressionType() const noexcept { return m_type; }
    int GetSubexpressionsCount() const noexcept { return static_cast<int>(m_items.size()); }
    const ItemList& GetSubexpressions() const noexcept { return m_items; }
    bool IsEmpty() const noexcept { return m_type == etEmpty; }
    void Clear() noexcept;                            // no children, code 0
    void Init() noexcept;                             // no children, code 1
    void SetValue(const Value& v);                    // code 2; children untouched
    // An infinity list: "inf", "+inf" or "-inf" (negative set for the sign).
    bool IsInfinite(bool& negative) const;

    // ---- argument lists (children separated by comma items) -------------------
    int ArgList_GetCount() const;                     // 1 + the commas
    // out becomes a list holding copies of the items of argument i; no such
    // argument: Error 226.
    void ArgList_GetExpression(int i, ExpressionItem& out) const;
    Value ArgList_GetValue(int i, CalcContext* ctx) const;

    // ---- evaluation --------------------------------------------------------------
    void Calculate(CalcContext* ctx);
    void Calculate();                                 // all variables 0
    void Calculate(const Float& x);                   // x given, the others 0

    // A root of the expression in x inside [lo, hi] by interval halving; the
    // item is the parsed expression and stays unchanged.
    Value FindRoot(double lo, double hi) const;

private:
    friend class ArgumentTaker;

    void TakeResult(Value&& v) noexcept;   // becomes a value item holding v, without children
    void ReduceList(CalcContext* ctx);
    void CalcVector(CalcContext* ctx);
    ItemList::iterator RightOperandOf(ItemList::iterator it);   // a value item, else Error 139
    ItemList::iterator LeftOperandOf(ItemList::iterator it);
    Value GetRightOperand(ItemList::iterator it);
    int GetLValue(ItemList::iterator it);
    bool GetArguments(ItemList::iterator it, Value* args, int n, CalcContext* ctx);
    void ApplyFunctional(ItemList::iterator it, CalcContext* ctx);
    void CallFunction(ItemList::iterator it, CalcContext* ctx);
    void ApplyOperator(ItemList::iterator it, CalcContext* ctx);
    void ApplyAssignment(ItemList::iterator it);

    ExpressionType m_type;
    ItemList m_items;
};

// One operation that evaluates an argument list many times: the integral,
// derivative, sum and product functionals.
class ZEL_CORE_API INumMethod {
public:
    // args is the unevaluated list after the functional's name; the method
    // evaluates copies of its operand in ctx, setting its variable there.
    virtual Value Evaluate(const ExpressionItem& args, ExpressionItem::CalcContext* ctx) = 0;
protected:
    ~INumMethod() = default;
};

// Parses text into item, appending to its children (pass a fresh list).
ZEL_CORE_API void Parse(ExpressionItem& item, const CStringA& text);
ZEL_CORE_API void Parse(ExpressionItem& item, const char* text);
// The text of length bytes, a NUL among them refused as any control character.
ZEL_CORE_API void Parse(ExpressionItem& item, const char* text, std::size_t length);

// Whether a proposed name of a user constant or function is taken (by the
// calculator, by another constant or by another function than except); the
// reason goes to message, which is left as it was when the name is free.
ZEL_CORE_API bool IsNameUsed(const char* name, CStringA* message,
                             const CoreStashery::UserObject* except);
inline bool IsNameUsed(const char* name, CStringA& message, const CoreStashery::UserObject* except) {
    return IsNameUsed(name, &message, except);
}

// Throws the parser's Error (167, or 265 for a parameter) for a user
// function's prototype that a call could not use: the name must scan as one
// name, the parameter list read as ParseParameterList reads it, and nothing
// may follow its ")".
ZEL_CORE_API void CheckFunctionPrototype(const char* prototype);

// The identifiers of the language besides e, pi and i, with their item codes.
struct BuiltinName {
    const char* name;
    int type;
};
constexpr int kBuiltinNameCount = 189;
ZEL_CORE_API extern const BuiltinName BuiltinNameTable[kBuiltinNameCount];

}  // namespace ZEL_CORE_NS

#endif
