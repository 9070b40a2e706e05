// Core initialisation: the host pointers, the register names and the hooks
// that rebuild the caches of the special functions.
#include "CoreConfig.h"

#include <vector>

#include "Host.h"

namespace ZEL_CORE_NS {

const char* const RegistersNames[kRegisterCount] = {"a", "b", "c", "d", "f", "g", "h", "p", "q", "r", "s"};

HostPointer<AppEnvironment> g_pAppEnvironment;
HostPointer<RegisterEnvironment> g_pRegisterEnvironment;

namespace {
std::vector<InitHook>& Hooks() {
    static std::vector<InitHook> hooks;
    return hooks;
}
}  // namespace

void AddInitHook(InitHook hook) {
    if (hook != nullptr) Hooks().push_back(hook);
}

void RunInitHooks() {
    for (InitHook hook : Hooks()) hook();
}

void InitCore(AppEnvironment* app, RegisterEnvironment* registers, Value::Environment* values) {
    Value::m_pEnvironment = values;
    g_pRegisterEnvironment = registers;
    g_pAppEnvironment = app;
    InitMathConstants();
}

}  // namespace ZEL_CORE_NS
