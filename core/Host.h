// The host interfaces a program implements for the core, and InitCore, which
// hands them over. Value::Environment (angle unit, stored-image text) is in
// Values.h.
#include "CoreNamespace.h"

#include "Values.h"

#if (ZEL_CORE_IS_AP && !defined(ZEL_AP_HOST_H)) || (!ZEL_CORE_IS_AP && !defined(ZEL_DBL_HOST_H))
#if ZEL_CORE_IS_AP
#define ZEL_AP_HOST_H
#else
#define ZEL_DBL_HOST_H
#endif

namespace ZEL_CORE_NS {

// The cancel poll of long computations.
class ZEL_CORE_API AppEnvironment {
public:
    AppEnvironment() = default;
    AppEnvironment(const AppEnvironment&) = default;
    AppEnvironment& operator=(const AppEnvironment&) = default;
    // True when the user asked to stop; the core passes 0.
    virtual bool IsCancelled(int) = 0;
protected:
    ~AppEnvironment() = default;
};

// The eleven memory registers (ExpressionItem::Environment is this class).
class ZEL_CORE_API RegisterEnvironment {
public:
    RegisterEnvironment() = default;
    RegisterEnvironment(const RegisterEnvironment&) = default;
    RegisterEnvironment& operator=(const RegisterEnvironment&) = default;
    // The register with index 0 to 10, read and written in place.
    virtual Value* GetRegister(int index) = 0;
    // Told after an assignment changed that register.
    virtual void RegisterChanged(int index) = 0;
protected:
    ~RegisterEnvironment() = default;
};

constexpr int kRegisterCount = 11;

// The register names in index order: "a", "b", "c", "d", "f", "g", "h", "p", "q", "r", "s".
ZEL_CORE_API extern const char* const RegistersNames[kRegisterCount];

// The host pointers, set only by InitCore (null before); a later InitCore may
// replace them while other threads read them.
ZEL_CORE_API extern HostPointer<AppEnvironment> g_pAppEnvironment;
ZEL_CORE_API extern HostPointer<RegisterEnvironment> g_pRegisterEnvironment;

// Stores the three host interfaces and builds the mathematical constants.
// Call once per core before the first Parse; a later call replaces them
// (an evaluation on another thread sees the old host or the new one, so
// each host must outlive the evaluations that may still read it).
ZEL_CORE_API void InitCore(AppEnvironment* app, RegisterEnvironment* registers,
                           Value::Environment* values);
ZEL_CORE_API void InitMathConstants();

// Hooks run at the end of InitMathConstants (the special functions empty
// their caches there). Register one from a static initialiser.
using InitHook = void (*)();
ZEL_CORE_API void AddInitHook(InitHook hook);

// The cancel poll: throws EvaluatingCancelled when the host says so.
inline void CheckCancelled() {
    AppEnvironment* host = g_pAppEnvironment;
    if (host != nullptr && host->IsCancelled(0)) throw EvaluatingCancelled();
}

}  // namespace ZEL_CORE_NS

#endif
