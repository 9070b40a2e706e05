// The dispatch tables: sizes, arity groups, every code once, and spot checks
// of rows, name ids and entry points (the evaluator relies on the order).
#include <set>
#include <string>

#include "FunctionTestSupport.h"

namespace functest {
namespace {

// What a call gives, as text: the value or the error. Rows are compared with
// the functions by what they do, since a function's address differs between
// a program and a DLL.
template <class Call>
std::string Outcome(Call&& call) {
    // The value and the error map to one string, so two calls agree only with the same value text
    // or the same error class and text.
    Value result;
    const Thrown thrown = Catch([&] { result = call(); });
    if (thrown.type != "none") return thrown.type + ": " + thrown.text;
    return Describe(result);
}

// 66 distinct codes with minimum 50 and maximum 115 can only be the full range, because 115 - 50 +
// 1 = 66; a repeated code leaves a gap that shrinks the set.
TEST(FunctionTablesTest, OneArgumentCodesAre50To115EachOnce) {
    std::set<unsigned> codes;
    for (const OneArgFunctionRecord& row : OneArgFunctionTable) {
        EXPECT_NE(row.function, nullptr);
        codes.insert(row.code);
    }
    ASSERT_EQ(codes.size(), 66u);
    EXPECT_EQ(*codes.begin(), 50u);
    EXPECT_EQ(*codes.rbegin(), 115u);
}

// Rows are grouped by arity. Rows before kThreeArgRowsBegin take two arguments, then three up to
// kFourArgRowsBegin, then four, and only the pointer matching the row's arity may be set.
TEST(FunctionTablesTest, MultiArgumentCodesAre116To204EachOnceInTheirArityGroups) {
    std::set<unsigned> codes;
    for (int row = 0; row < kMultiArgFunctionCount; ++row) {
        const MultiArgFunctionRecord& r = MultiArgFunctionTable[row];
        const int arity = row < kThreeArgRowsBegin ? 2 : row < kFourArgRowsBegin ? 3 : 4;
        SCOPED_TRACE(row);
        EXPECT_EQ(r.arity, arity);
        EXPECT_EQ(r.two != nullptr, arity == 2);
        EXPECT_EQ(r.three != nullptr, arity == 3);
        EXPECT_EQ(r.four != nullptr, arity == 4);
        codes.insert(r.code);
    }
    // The same range argument as above: 204 - 116 + 1 = 89 distinct codes.
    ASSERT_EQ(codes.size(), 89u);
    EXPECT_EQ(*codes.begin(), 116u);
    EXPECT_EQ(*codes.rbegin(), 204u);
}

// Each spot-checked row must carry the listed code and behave like the listed function at 0.75.
// The casts select the one-argument overloads of NormalCDF, NormalInvCDF and CauchyInvCDF, which
// also take three arguments.
TEST(FunctionTablesTest, OneArgumentRows) {
    struct Row {
        int index;
        unsigned code;
        OneArgFunction function;
    };
    const Row rows[] = {
        {0, 76, Abs},         {5, 58, Sin},   {11, 52, ASin},  {20, 67, CtgH},
        {29, 50, Ln},         {30, 51, Log},  {31, 114, Gamma}, {42, 90, Ai},
        {43, 92, Aip},        {44, 91, Bi},   {50, 98, static_cast<OneArgFunction>(NormalCDF)},
        {52, 99, static_cast<OneArgFunction>(NormalInvCDF)},     {59, 106, Log2},
        {60, 107, Min},       {61, 108, Max}, {64, 111, static_cast<OneArgFunction>(CauchyInvCDF)},
        {65, 113, ExpInt_Ei},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.index);
        EXPECT_EQ(OneArgFunctionTable[row.index].code, row.code);
        // Outcome compares errors too, so a row whose function refuses 0.75 still agrees if both
        // calls give the same error.
        const Value x = Real("0.75");
        EXPECT_EQ(Outcome([&] { return OneArgFunctionTable[row.index].function(x); }),
                  Outcome([&] { return row.function(x); }));
    }
}

// Rows 4 and 5 share nameId 241 under different codes, so a nameId need not be unique across rows.
TEST(FunctionTablesTest, MultiArgumentRows) {
    struct Row {
        int index;
        unsigned code, nameId;
    };
    const Row rows[] = {{0, 116, 230},  {4, 119, 241},  {5, 120, 241},  {10, 131, 256}, {33, 124, 338},
                        {34, 136, 176}, {43, 142, 181}, {44, 147, 237}, {56, 200, 304}, {62, 171, 277},
                        {83, 199, 347}, {84, 154, 287}, {85, 201, 271}, {88, 204, 342}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.index);
        EXPECT_EQ(MultiArgFunctionTable[row.index].code, row.code);
        EXPECT_EQ(MultiArgFunctionTable[row.index].nameId, row.nameId);
    }
    // d is real so that the four-argument row gets a non-integer last argument.
    const Value a = Integer(1), b = Integer(2), c = Integer(3), d = Real("0.5");
    EXPECT_EQ(Outcome([&] { return MultiArgFunctionTable[0].two(a, b); }), Outcome([&] { return IGamma(a, b); }));
    EXPECT_EQ(Outcome([&] { return MultiArgFunctionTable[43].two(a, b); }), Outcome([&] { return ExpPDF(a, b); }));
    EXPECT_EQ(Outcome([&] { return MultiArgFunctionTable[62].three(a, b, c); }),
              Outcome([&] { return NormalCDF(a, b, c); }));
    EXPECT_EQ(Outcome([&] { return MultiArgFunctionTable[68].three(a, b, c); }),
              Outcome([&] { return CauchyCDF(a, b, c); }));
    EXPECT_EQ(Outcome([&] { return MultiArgFunctionTable[84].three(a, b, c); }),
              Outcome([&] { return IElli3(a, b, c); }));
    EXPECT_EQ(Outcome([&] { return MultiArgFunctionTable[88].four(a, b, c, d); }),
              Outcome([&] { return HG1F2R(a, b, c, d); }));
}

using FunctionTableCallTest = FunctionTest;

TEST_F(FunctionTableCallTest, RowsCallTheirFunctions) {
    // Row 5 is Sin according to OneArgumentRows, so this is sin 0, which must be a real exactly
    // equal to 0.
    const Value sine = OneArgFunctionTable[5].function(Integer(0));
    EXPECT_EQ(sine.GetType(), Value::kReal);
    EXPECT_TRUE(Near(sine, Float(0), Float(0)));

    const Value args[] = {Integer(1), Integer(2), Integer(3), Integer(4)};
    // Row 85 is reached through Call with an argument array rather than through a pointer; the
    // expected text shows that it reaches HG2F1 with 4 as its last argument.
    const Thrown thrown = Catch([&] { return MultiArgFunctionTable[85].Call(args); });
    EXPECT_EQ(thrown.text, "HG2F1: the function cannot be evaluated.");   // z = 4 lies on the cut
}

}  // namespace
}  // namespace functest
