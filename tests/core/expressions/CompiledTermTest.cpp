// A functional's term is compiled once and run for every value of its
// variable: each run must give what the list reduction gives for the same
// text, value and error alike, and a malformed expression is refused before
// any part of it is evaluated.
#include <string>

#include "ExprTestSupport.h"

namespace exprtest {
namespace {

using CompiledTerms = ExprTest;

// The result of text as its 30-digit text, or the error's text.
std::string Outcome(const std::string& text) {
    try {
        const Value v = Eval(text.c_str());
        return std::string("= ") + v.Format(30, Value::fmAuto, false, false).GetString();
    } catch (const Error& e) {
        return What(e);
    }
}

// term with every N (the summation variable, in capitals to tell it from the
// n of names) replaced by (value).
std::string Substituted(const std::string& term, int value) {
    std::string text;
    for (const char c : term) text += c == 'N' ? "(" + std::to_string(value) + ")" : std::string(1, c);
    return text;
}

TEST_F(CompiledTerms, EachTermOfASumIsTheTermEvaluatedAtItsIndex) {
    AddFunction("sq(x)", "x*x");
    AddFunction("hyp(a,b)", "sqrt(a^2+b^2)");
    AddConstant("k2", "2+3");
    const char* terms[] = {
        "1/N^2", "(-1)^N/(2*N+1)", "sin(N)*e^(-N/10)", "1/(1+N^2)", "besj(1.5,N)", "N!", "-N!!", "~N",
        "N%3", "5|N<<2", "2^-N", "N\\8", "N:1", "sq(N)+hyp(N,4)", "sq(N,2)", "k2*N", "sum(k*N,1,3)",
        "int(x*N,0,1)", "{N,2N}*2", "sqrt(-N)", "N/(N-2)", "ln(N-1)", "beta(N,2)", "beta(N)", "a+N",
        "2*N*", "sin-N", "(1)(N)", "{N,}", "(N,2)", "x+N", "x=N", "1e9999999999*N",
    };
    for (const char* term : terms) {
        for (const int n : {1, 2, 7}) {
            const std::string summed = "sum(" + std::string(term) + "," + std::to_string(n) + "," + std::to_string(n) + ")";
            EXPECT_EQ(Outcome(summed), Outcome(Substituted(term, n))) << term << " at " << n;
        }
    }
}

TEST_F(CompiledTerms, RegistersAndAssignmentsRunInTheReductionsOrder) {
    // Each term reads a before it adds to it; the sum sees every change.
    EXPECT_EQ(Eval("sum(a+(a+=N),1,4)").GetInt(), 0 + 1 + 1 + 3 + 3 + 6 + 6 + 10);
    EXPECT_EQ(Eval("a").GetInt(), 10);
    // b is read as an operand before the sum runs.
    EXPECT_EQ(Eval("sum(b=N,1,3)+b").GetInt(), 1 + 2 + 3 + 0);
    EXPECT_EQ(Eval("b").GetInt(), 3);
}

TEST_F(CompiledTerms, NestedSumsAndCallsKeepTheirOwnVariablesAndArguments) {
    AddFunction("tri(m)", "sumk(k,1,m)");
    EXPECT_EQ(Eval("sum(sumk(k*n,1,n),1,4)").GetInt(), 1 + 2 * 3 + 3 * 6 + 4 * 10);
    EXPECT_EQ(Eval("sum(tri(n)*tri(n+1),1,3)").GetInt(), 1 * 3 + 3 * 6 + 6 * 10);
}

TEST_F(CompiledTerms, AMalformedExpressionIsRefusedBeforeAnythingIsEvaluated) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        // The inner sum would change a, then the outer list fails.
        {"sum(n,1sum(a+=1,1,3)2,5)", "Invalid expression"},
        {"(a=5) 3", "Invalid expression"},
        {"(a=5)+beta(1)", "Beta-function: the function has two arguments"},
        {"sum(a+=1,1,3) 2*", "Invalid expression"},
        {"int((a=1)*x*,0,1)", "Invalid expression"},
        {"sq(2)3", "Invalid expression"},
    };
    AddFunction("sq(x)", "(a=9)*x");
    for (const Case& c : cases) {
        EXPECT_EQ(ErrorOf(c.text), c.error) << c.text;
        EXPECT_EQ(Eval("a").GetInt(), 0) << c.text << " changed a register";
    }
    // A bound of an integral may be infinite: not a malformed expression.
    EXPECT_EQ(ErrorOf("int(e^(-x),0,inf)"), "no error");
    EXPECT_EQ(ErrorOf("int(e^x,-inf,0)"), "no error");
}

}  // namespace
}  // namespace exprtest
