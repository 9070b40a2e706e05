// The evaluator: exact error texts, registers and assignments, user-defined
// constants and functions, nesting limits, and repeated evaluation of copies.
#include <string>

#include "ExprTestSupport.h"

namespace exprtest {
namespace {

using Evaluator = ExprTest;

// An expression and the exact text ErrorOf must return for it.
struct ErrorCase {
    const char* text;
    const char* error;
};

TEST_F(Evaluator, ErrorTexts) {
    const ErrorCase cases[] = {
        // An operand missing or not yet a value.
        {"2*", "Invalid expression"},
        {"*2", "Invalid expression"},
        {"2*-x", "Invalid expression"},
        {"2^-x", "Invalid expression"},
        {"~-3", "Invalid expression"},
        {"sin-1", "Invalid expression"},
        {"---3", "Invalid expression"},
        {"1 2", "no error"},   // blanks removed: the integer 12
        {"(1)(2)", "Invalid expression"},
        {"()", "Invalid expression"},
        {"2+()", "Invalid expression"},
        {"inf", "Invalid expression"},
        {"1,2", "Invalid expression"},
        // A function, functional or call that ends the list.
        {"2+beta", "Invalid expression"},
        {"2+sum", "Invalid expression"},
        {"sin", "Invalid expression"},
        // Argument counts of built-in functions name the function.
        {"beta(1)", "Beta-function: the function has two arguments"},
        {"beta(1,2,3)", "Beta-function: the function has two arguments"},
        {"besj(1)", "Besj: the function has two arguments"},
        {"besy(1)", "Besy: the function has two arguments"},   // the row's id reads "Besj"
        {"cheb2(1,2,3)", "Cheb2: the function has two arguments"},
        {"besys(1)", "Besys: the function has two arguments"},
        {"hgf(1,2)", "HGF: the function has three arguments"},
        {"hg2f1(1,2,3)", "HG2F1: the function has four arguments"},
        {"beta-1", "Beta-function: the function has two arguments"},
        // Empty arguments.
        {"{}", "Invalid arguments list"},
        {"{1,}", "Invalid arguments list"},
        {"{1,,3}", "Invalid expression"},
        {"sum(n)", "Invalid arguments list"},
        // Assignments need a register on the left.
        {"3=4", "Left of = (+=, -=) must be cell value"},
        {"a=b=3", "Left of = (+=, -=) must be cell value"},
        {"2*a=3", "Left of = (+=, -=) must be cell value"},
        {"(a)=3", "Left of = (+=, -=) must be cell value"},
        {"=3", "Left of = (+=, -=) must be cell value"},
        {"a=", "Invalid expression"},
        // The polar operator takes real numbers.
        {"1:i", "Arguments of : must be real numbers"},
        {"{1}:2", "Arguments of : must be real numbers"},
#if ZEL_CORE_IS_AP
        // An angle beyond the argument reduction fails as its sine does.
        {"1:1e1000", "sin: the function cannot be evaluated."},
#endif
        // Vectors take no arithmetic, nor the integer operators.
        {"{1,2}+{3,4}", "Unexpected error"},
        {"{5,7}%3", "Unexpected error"},
        {"7%{2}", "Unexpected error"},
        {"{1,2}<<1", "Unexpected error"},
        {"1>>{1}", "Unexpected error"},
        {"{1,2}&1", "Unexpected error"},
        {"{1,2}|1", "Unexpected error"},
        {"{1,2}||1", "Unexpected error"},
        {"~{1,2}", "Unexpected error"},
        {"~{}", "Invalid arguments list"},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error = ErrorOf(c.text);
        // For "Unexpected error" rows, only the text before the first carriage return is compared.
        // Other expected texts include their "\r\n" detail in full.
        if (std::string(c.error) == "Unexpected error") error = error.substr(0, error.find('\r'));
        EXPECT_EQ(error, c.error);
    }
}

TEST_F(Evaluator, ErrorsOfOperatorsPassThrough) {
    // These errors escape as their own exception types instead of being turned into message text.
    EXPECT_THROW(Eval("1/0"), DivByZeroError);
    EXPECT_THROW(Eval("5%0"), DivByZeroError);
    EXPECT_THROW(Eval("1.5%2"), CastError);
    EXPECT_THROW(Eval("(1+i)&1"), CastError);
}

// The operators refuse a result past the range as the functions do, never
// print an infinity or "nan" (the double build's once did): whole
// expressions, as a program or a COM client sends them.
TEST_F(Evaluator, OperatorsRefuseResultsBeyondTheRange) {
    // The test numbers depend on the build: big * big and top + top must each exceed the range of
    // numbers.
    const std::string big = zeltest::kAP ? "1e1500000000" : "1e300";
    const std::string top = zeltest::kAP ? "9e2000000000" : "1.7e308";
    const std::string beyond = ": the result is beyond the range of numbers";
    const struct { std::string text; std::string error; } cases[] = {
        {big + "*" + big, "*" + beyond},
        {"(" + big + "*" + big + ")*0", "*" + beyond},
        {"(" + big + "*" + big + ")-(" + big + "*" + big + ")", "*" + beyond},
        {big + "/(1/" + big + ")", "/" + beyond},
        {"(" + big + "+i)*(" + big + "+i)", "*" + beyond},
        {"(" + big + "+" + big + "i)/(1/" + big + "+i/" + big + ")", "/" + beyond},
        {top + "+" + top, "+" + beyond},
        {"sum(" + top + ",1,2)", "+" + beyond},
        {"-" + top + "-" + top, "-" + beyond},
    };
    for (const auto& c : cases) EXPECT_EQ(ErrorOf(c.text.c_str()), c.error) << c.text;
}

TEST_F(Evaluator, AssignmentsChangeRegistersAndTellTheHost) {
    // An assignment returns the stored value, writes register 0 for a and reports index 0 through
    // lastChanged.
    Value v = Eval("a=5");
    EXPECT_EQ(v.GetInt(), 5);
    EXPECT_EQ(host.registers[0].GetInt(), 5);
    EXPECT_EQ(host.lastChanged, 0);

    EXPECT_EQ(Eval("a+=1").GetInt(), 6);
    EXPECT_EQ(Eval("a*=2").GetInt(), 12);
    EXPECT_EQ(Eval("a-=2").GetInt(), 10);
    // 10 / 4 gives the real 2.5, and the register holds that same value.
    v = Eval("a/=4");
    EXPECT_EQ(v.GetType(), Value::kReal);
    EXPECT_TRUE(Near(v.CA(), F("2.5"), Tolerance(), Float(1)));
    EXPECT_EQ(host.registers[0], v);

    EXPECT_EQ(Eval("s=a*2+1").GetType(), Value::kReal);
    // Assigning s reports register 10.
    EXPECT_EQ(host.lastChanged, 10);
    EXPECT_EQ(Eval("S*2").GetType(), Value::kReal);   // reading tells nothing
    EXPECT_EQ(host.lastChanged, 10);

    EXPECT_EQ(Eval("b=abs(-2)").GetInt(), 2);
    EXPECT_EQ(Eval("c=(abs(-3))").GetInt(), 3);
    EXPECT_EQ(Eval("d={1,2}").GetVectorSize(), 2);
    // d is register 3 and can hold a vector.
    EXPECT_EQ(host.registers[3].GetVectorSize(), 2);
}

TEST_F(Evaluator, ARefusedAssignmentLeavesTheRegister) {
    // The division fails before anything is stored, so the register keeps 7.
    host.registers[1] = Value(7);
    EXPECT_THROW(Eval("b/=0"), DivByZeroError);
    EXPECT_EQ(host.registers[1].GetInt(), 7);
}

TEST_F(Evaluator, UserFunctions) {
    AddFunction("diff(a, b)", "a-b");
    AddFunction("twice(u)", "u*2");
    AddFunction("sumto(a)", "sum(a*n,1,3)");
    AddFunction("sq(x)", "x*x");
    AddFunction("hyp(p, q)", "sq(p)+sq(q)");
    AddFunction("outer(x)", "x+sq(x+1)");

    EXPECT_EQ(Eval("diff(5,3)").GetInt(), 2);
    EXPECT_EQ(ErrorOf("diff(5)"), "Insufficient parameters for user-defined function");
    EXPECT_EQ(Eval("diff(5,3,1)").GetInt(), 2);
    EXPECT_EQ(Eval("twice(3)").GetInt(), 6);
    EXPECT_EQ(Eval("twice(1+2)").GetInt(), 6);
    EXPECT_EQ(Eval("twice()").GetInt(), 0);
    // sumto(2) = 2*1 + 2*2 + 2*3 = 12.
    EXPECT_EQ(Eval("sumto(2)").GetInt(), 12);
    EXPECT_EQ(Eval("hyp(3,4)").GetInt(), 25);
    // outer(2) = 2 + sq(3) = 11.
    EXPECT_EQ(Eval("outer(2)").GetInt(), 11);
    EXPECT_EQ(Eval("2*twice(3)^2").GetInt(), 72);
    EXPECT_EQ(Eval("twice(twice(2))").GetInt(), 8);
    EXPECT_EQ(Eval("diff(twice(3),sq(2))").GetInt(), 2);
    EXPECT_EQ(ErrorOf("1+twice"), "Invalid expression");
}

TEST_F(Evaluator, ArgumentsSeeTheCallersContext) {
    AddFunction("twice(u)", "u*2");
    AddFunction("inner(u)", "twice(u+1)");
    // n inside the argument is the caller's summation variable: 2 + 4 + 6 = 12.
    EXPECT_EQ(Eval("sum(twice(n),1,3)").GetInt(), 12);
    // inner(1) = twice(1 + 1) = 4.
    EXPECT_EQ(Eval("inner(1)").GetInt(), 4);
    // A constant's text is read with the parameters of the body it appears in.
    AddConstant("dbl", "a*2");
    AddFunction("useconst(a)", "dbl+1");
    // dbl reads a as useconst's parameter: 5 * 2 + 1 = 11.
    EXPECT_EQ(Eval("useconst(5)").GetInt(), 11);
}

TEST_F(Evaluator, PrototypesAreChecked) {
    AddFunction("gap(x,,y)", "x");
    AddFunction("open(x", "x");
    AddFunction("digit(1x)", "1");
    AddFunction("blank( )", "1");
    AddFunction("spaced( a , b )", "a-b");
    AddFunction("trailing(a,)", "a");
    AddFunction("none()", "7");
    EXPECT_EQ(ErrorOf("gap(1)"), "Invalid function prototype\r\ngap(x,,y)");
    EXPECT_EQ(ErrorOf("open(1)"), "Invalid function prototype\r\nopen(x");
    EXPECT_EQ(ErrorOf("digit(1)"), "Invalid parameter name\r\n1x");
    EXPECT_EQ(ErrorOf("blank(1)"), "Invalid function prototype\r\nblank( )");
    EXPECT_EQ(Eval("spaced(5,3)").GetInt(), 2);
    EXPECT_EQ(Eval("trailing(4)").GetInt(), 4);
    EXPECT_EQ(Eval("none()").GetInt(), 7);
}

TEST_F(Evaluator, ParametersBeyondTheTenthAreRefused) {
    AddFunction("eleven(a,b,c,d,g,h,j,l,o,u,v)", "v");
    AddFunction("tenth(a,b,c,d,g,h,j,l,o,u,v)", "u");
    // The eleventh parameter, v, is refused, while the tenth, u, still works.
    EXPECT_EQ(ErrorOf("eleven(1,2,3,4,5,6,7,8,9,10,11)"), "Invalid expression");
    EXPECT_EQ(Eval("tenth(1,2,3,4,5,6,7,8,9,10,11)").GetInt(), 10);
}

// depth opening parentheses, then inner, then depth closing parentheses.
std::string Nested(int depth, const char* inner) {
    return std::string(static_cast<std::size_t>(depth), '(') + inner + std::string(static_cast<std::size_t>(depth), ')');
}

TEST_F(Evaluator, NestingIsLimited) {
    const std::string tooDeep = "Invalid expression\r\nThe expression is nested too deeply";
    // Up to 100 levels of parentheses are accepted, and 101 are refused.
    EXPECT_EQ(Eval(Nested(100, "1").c_str()).GetInt(), 1);
    EXPECT_EQ(ErrorOf(Nested(101, "1").c_str()), tooDeep);
    // Unmatched brackets far past the limit give the same nesting error.
    EXPECT_EQ(ErrorOf(std::string(200000, '(').c_str()), tooDeep);
    EXPECT_EQ(ErrorOf(std::string(200000, '{').c_str()), tooDeep);
    // A long run of minus signs is refused as an invalid expression, not as too deep, just as
    // "---3" is.
    EXPECT_EQ(ErrorOf((std::string(100000, '-') + "1").c_str()), "Invalid expression");
}

TEST_F(Evaluator, SelfReferenceIsAnError) {
    const std::string tooDeep = "Invalid expression\r\nThe expression is nested too deeply";
    AddConstant("selfref", "selfref+1");
    AddConstant("ping", "pong*2");
    AddConstant("pong", "ping");
    AddFunction("loop(x)", "loop(x)+1");
    AddFunction("even(x)", "odd(x)");
    AddFunction("odd(x)", "even(x)");
    // Constants and functions that refer to themselves, directly or through each other, expand
    // until they hit the nesting limit.
    EXPECT_EQ(ErrorOf("selfref"), tooDeep);
    EXPECT_EQ(ErrorOf("1+ping"), tooDeep);
    EXPECT_EQ(ErrorOf("loop(1)"), tooDeep);
    EXPECT_EQ(ErrorOf("even(1)"), tooDeep);
}

TEST_F(Evaluator, ExpansionOfUserObjectsIsBounded) {
    // Each level uses the next one eight times: 8^10 substitutions.
    for (int level = 0; level < 10; ++level) {
        const std::string next = "w" + std::to_string(level + 1);
        std::string text = next;
        for (int i = 1; i < 8; ++i) text += "+" + next;
        AddConstant(("w" + std::to_string(level)).c_str(), text.c_str());
    }
    AddConstant("w10", "1");
    EXPECT_EQ(ErrorOf("w0"), "Invalid expression\r\nToo many user-defined constants and functions in the expression");
    // w7 needs only 8^3 = 512 substitutions and is allowed, while w0 would need 8^10 and is
    // refused.
    EXPECT_EQ(Eval("w7").GetInt(), 512);
}

TEST_F(Evaluator, ItemConstructedFromTextHoldsTheResult) {
    // Building an item from text parses and evaluates it at once.
    const ExpressionItem item("2+3");
    EXPECT_EQ(item.GetExpressionType(), etValue);
    EXPECT_EQ(item.GetInt(), 5);
    // An unassigned register reads as 0, and empty text evaluates to 0.
    EXPECT_EQ(ExpressionItem(CStringA("2*a")).GetInt(), 0);
    EXPECT_EQ(ExpressionItem("").GetInt(), 0);
    EXPECT_THROW(ExpressionItem("2+"), Error);
}

TEST_F(Evaluator, CopiesOfOneParsedItemEvaluateAgain) {
    ExpressionItem parsed(etList);
    Parse(parsed, "x^2+1");
    const std::string shape = ShapeOfChildren(parsed);
    // Each copy is evaluated with its own x. The parsed original keeps its shape and can be copied
    // again.
    for (int x = 1; x <= 3; ++x) {
        ExpressionItem copy(parsed);
        copy.Calculate(Float(x));
        EXPECT_TRUE(Near(copy.CA(), Float(x * x + 1), Tolerance(), Float(1)));
    }
    EXPECT_EQ(ShapeOfChildren(parsed), shape);

    // A context with n = 5 and one argument.
    ExpressionItem::CalcContext ctx;
    ctx.n = 5;
    ctx.args.push_back(Value(3));
    ExpressionItem withN(etList);
    Parse(withN, "n*2");
    withN.Calculate(&ctx);
    EXPECT_EQ(withN.GetInt(), 10);
    withN.Calculate(&ctx);   // an evaluated item stays as it is
    EXPECT_EQ(withN.GetInt(), 10);

    const ExpressionItem::CalcContext copied(ctx);   // variables, not arguments
    EXPECT_EQ(copied.n, 5);
    EXPECT_TRUE(copied.args.empty());
}

TEST_F(Evaluator, AssignmentOfItems) {
    ExpressionItem tree(etList);
    Parse(tree, "1+(2*3)");
    // Self-assignment keeps the tree. The numbers in the shape are operation codes.
    tree = tree;   // self-assignment keeps the tree
    EXPECT_EQ(ShapeOfChildren(tree), "i1 231 (i2 226 i3)");

    // Assigning a part of the tree to the tree.
    const ExpressionItem& inner = *std::next(tree.GetSubexpressions().begin(), 2);
    tree = inner;
    EXPECT_EQ(Shape(tree), "(i2 226 i3)");
    tree.Calculate();
    EXPECT_EQ(tree.GetInt(), 6);

    // A value item replaces the children and the code.
    ExpressionItem list(etList);
    Parse(list, "1+2");
    // After this the list has no children and is a real value.
    list = ExpressionItem(Value(2.5));
    EXPECT_EQ(list.GetExpressionType(), etValue);
    EXPECT_EQ(list.GetSubexpressionsCount(), 0);
    EXPECT_EQ(list.GetType(), Value::kReal);

    // Any other code copies the children and keeps the Value part.
    ExpressionItem value(Value(4));
    value = ExpressionItem(etList);
    EXPECT_EQ(value.GetExpressionType(), etList);
    // The item takes the list code, yet still reads as 4.
    EXPECT_EQ(value.GetInt(), 4);

    ExpressionItem moved(std::move(tree));
    EXPECT_EQ(moved.GetInt(), 6);
    // Moving an item into itself keeps its value.
    moved = std::move(moved);
    EXPECT_EQ(moved.GetInt(), 6);
}

TEST_F(Evaluator, BuildingItems) {
    ExpressionItem list(etList);
    list.AddImValue(Float(0));
    list.AddImValue(Float(2));
    list.AddValue(7);
    list.AddOperation(etPlus);
    list.AddSubexpression()->AddValue(Float(1));
    list.AddVector()->AddValue(1);
    // The value with a zero imaginary part shows as real ("r"), and the one with imaginary part 2
    // as complex ("c").
    EXPECT_EQ(ShapeOfChildren(list), "r c i7 231 (r) {i1}");
    list.Clear();
    EXPECT_TRUE(list.IsEmpty());
    // Init makes the cleared item a list again, and SetValue turns it into a value item.
    list.Init();
    EXPECT_EQ(list.GetExpressionType(), etList);
    list.SetValue(Value(3));
    EXPECT_EQ(list.GetExpressionType(), etValue);
}

TEST_F(Evaluator, CancellationPassesThrough) {
    // When the host reports cancellation, evaluation throws EvaluatingCancelled instead of
    // finishing the sum.
    host.cancelled = true;
    EXPECT_THROW(Eval("sum(n,1,10)"), EvaluatingCancelled);
}

}  // namespace
}  // namespace exprtest
