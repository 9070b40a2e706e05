#include "ConsoleModes.h"

#include "ConsoleOutput.h"
#include "Evaluate.h"

#include <cstdio>
#include <string>

void RunArguments(int count, char* const* arguments) {
    std::string output;
    for (int i = 0; i < count; ++i) {
        bool ok = Evaluate(arguments[i], output);
        WriteLine(stdout, output);
        if (ok) WriteLineBreak(stdout);
    }
}
