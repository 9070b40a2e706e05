// ZELCalcC: evaluates each argument, or each line of standard input when
// there is none, with the arbitrary-precision core.
#include "APCore.h"
#include "ConsoleEnvironment.h"
#include "ConsoleModes.h"
#include "ConsoleOutput.h"
#include "LoadUserObjects.h"

#include <cstdio>
#include <exception>
#include <new>
#include <string>

#if defined(_WIN32)
#include <objbase.h>
#endif

namespace {

#if defined(_WIN32)
// The XML parser of the user-object files is a COM object on Windows.
class ComScope {
public:
    ComScope() : m_initialised(SUCCEEDED(CoInitialize(nullptr))) {}
    ~ComScope() {
        if (m_initialised) CoUninitialize();
    }
private:
    bool m_initialised;
};
#endif

int Run(int argc, char** argv) {
#if defined(_WIN32)
    ComScope com;
#endif
    ConsoleEnvironment environment;
    APCore::InitCore(&environment, &environment, &environment);
    LoadUserObjects();
    if (argc > 1)
        RunArguments(argc - 1, argv + 1);
    else
        RunInput();
    return 0;
}

int Abort(const char* reason) {
    std::fflush(stdout);
    WriteLine(stderr, reason);
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    // Anything outside the Error family ends the program in order, with a message.
    try {
        return Run(argc, argv);
    } catch (const std::bad_alloc&) {
        return Abort("ZELCalcC: out of memory.");
    } catch (const EvaluatingCancelled&) {
        return Abort("ZELCalcC: the evaluation was cancelled.");
    } catch (const std::exception& failure) {
        return Abort((std::string("ZELCalcC: ") + failure.what()).c_str());
    } catch (const Error& failure) {
        return Abort(static_cast<const char*>(failure));
    } catch (...) {
        return Abort("ZELCalcC: unexpected failure.");
    }
}
