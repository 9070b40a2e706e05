// Calls one operation of APCore::MAPM n times on mapm_bench's operands, for
// instruction counts under callgrind (bench/mapm_instructions.sh): the
// difference of two call counts is the cost of the calls alone.
//
//   mapm_calls OPERATION N      OPERATION: exp pow sin cos tan log div divc
//                                int, or one of them with 40 (40 places)
#include "MAPM.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

using APCore::MAPM;

namespace {

// d.ddd... of `digits` significant digits, as mapm_bench makes them.
MAPM Operand(const char* lead, int exponent, std::size_t digits) {
    std::string text = lead;
    while (text.size() < digits + 2) text += static_cast<char>('0' + (text.size() * 7 + 3) % 10);
    text += "e" + std::to_string(exponent);
    return MAPM(text.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: mapm_calls OPERATION N\n");
        return 2;
    }
    std::string op = argv[1];
    const int n = std::atoi(argv[2]);
    const bool atDefault = op.size() > 2 && op.compare(op.size() - 2, 2, "40") == 0;
    if (atDefault) op.resize(op.size() - 2);
    const std::size_t digits = atDefault ? 41 : 101;
    const int places = atDefault ? 40 : 100;
    const MAPM a = Operand("1.2345678901", 0, digits), b = Operand("9.8765432109", -1, digits);
    const MAPM counter(123456789012LL);   // a loop's counter squared: two limbs
    MAPM r;
    for (int i = 0; i < n; ++i) {
        if (op == "exp") r = a.exp(places);
        else if (op == "pow") r = a.pow(b, places);   // one base again and again
        else if (op == "sin") r = a.sin(places);
        else if (op == "cos") r = a.cos(places);
        else if (op == "tan") r = a.tan(places);
        else if (op == "log") r = a.log(places);
        else if (op == "div") r = a.divide(b, places);
        else if (op == "divc") r = a.divide(counter, places);
        else if (op == "int") r = MAPM(static_cast<long long>(i) * 1000003LL);
        else {
            std::fprintf(stderr, "unknown operation %s\n", argv[1]);
            return 2;
        }
    }
    return r.sign() == 2;   // keeps the loop
}
