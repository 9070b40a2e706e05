/*
 * Builds the math-method table from the rows of RuntimeMethods.def and answers lookups against it.
 * Row i must hold dispatch id kFirstMathDispId + i. That lets FindMathMethod index the array
 * directly and then only confirm the stored id. Call then dispatches on the row's arity to the
 * single function pointer that the row's macro filled in.
 */
#include "RuntimeTable.h"

#include <iterator>

namespace ScriptRuntime {

namespace {

// Each row's function pointer is taken through the typed member of its arity,
// which also picks the right one of the overloaded distribution functions.
#define ZEL_RUNTIME_METHOD1(id, name, a1, fn) {id, #name, 1, {#a1}, DblCore::fn, nullptr, nullptr, nullptr},
#define ZEL_RUNTIME_METHOD2(id, name, a1, a2, fn) {id, #name, 2, {#a1, #a2}, nullptr, DblCore::fn, nullptr, nullptr},
#define ZEL_RUNTIME_METHOD3(id, name, a1, a2, a3, fn) \
    {id, #name, 3, {#a1, #a2, #a3}, nullptr, nullptr, DblCore::fn, nullptr},
#define ZEL_RUNTIME_METHOD4(id, name, a1, a2, a3, a4, fn) \
    {id, #name, 4, {#a1, #a2, #a3, #a4}, nullptr, nullptr, nullptr, DblCore::fn},
const MathMethod kMethods[] = {
#include "RuntimeMethods.def"
};
#undef ZEL_RUNTIME_METHOD1
#undef ZEL_RUNTIME_METHOD2
#undef ZEL_RUNTIME_METHOD3
#undef ZEL_RUNTIME_METHOD4

// The count check protects the direct indexing in FindMathMethod. Ids 2 through 139 are 138 ids,
// so the .def file must give exactly 138 rows.
static_assert(std::size(kMethods) == kLastMathDispId - kFirstMathDispId + 1, "one row for every math dispatch id");

}  // namespace

DblCore::Value MathMethod::Call(const DblCore::Value* args) const {
    switch (arity) {
    case 1: return one(args[0]);
    case 2: return two(args[0], args[1]);
    case 3: return three(args[0], args[1], args[2]);
    // Arity 4, and any other arity value, goes to the four-argument pointer.
    default: return four(args[0], args[1], args[2], args[3]);
    }
}

const MathMethod* FindMathMethod(int dispId) {
    if (dispId < kFirstMathDispId || dispId > kLastMathDispId) return nullptr;
    // For example, id 5 reads kMethods[3]. If a .def row is out of order, the id comparison below
    // returns null instead of the wrong method.
    const MathMethod& row = kMethods[dispId - kFirstMathDispId];
    return row.dispId == dispId ? &row : nullptr;
}

const MathMethod* MathMethods(int* count) {
    *count = static_cast<int>(std::size(kMethods));
    return kMethods;
}

}  // namespace ScriptRuntime
