// A low-level keyboard hook. Its procedure only notes the press and posts a
// message to a message-only window of the hooking thread, which starts the
// calculator: a hook procedure must return at once. A press waits a moment
// on that window's timer before it stands (NumLockPress).
#include "ZELCalcHk.h"

#include "NumLockPress.h"
#include "ProgramStart.h"

#include <string>

// Symbol the linker places at this module's base address, so its address serves as the library's
// own instance handle in whichever program loads it.
extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace {

constexpr wchar_t kLauncherClass[] = L"ZELCalcHkLauncher";
constexpr UINT kStartCalculator = WM_APP + 1;
constexpr UINT_PTR kPressTimer = 1;

// One hook per process: Hook refuses a second install while hook is set. A low-level hook is
// called on the installing thread, and the launcher window belongs to that same thread, so both
// procedures touch these fields from one thread only.
struct HookState {
    HHOOK hook = nullptr;
    HWND launcher = nullptr;
    HINSTANCE agent = nullptr;
    std::wstring calculator;
    NumLockPress numLock;
};
HookState state;

HINSTANCE ThisLibrary()
{
    return reinterpret_cast<HINSTANCE>(&__ImageBase);
}

// Runs for each keyboard event. kWait arms the timer, and a SetTimer with the same id restarts it.
// kStart cancels the timer so that the press is not started a second time when the wait ends.
LRESULT CALLBACK KeyboardProc(int code, WPARAM message, LPARAM event)
{
    if (code == HC_ACTION) {
        const auto* key = reinterpret_cast<const KBDLLHOOKSTRUCT*>(event);
        switch (state.numLock.OnKey(message, key->vkCode, key->flags, key->time)) {
        case NumLockPress::Verdict::kWait: SetTimer(state.launcher, kPressTimer, NumLockPress::kWaitMs, nullptr); break;
        case NumLockPress::Verdict::kStart:
            KillTimer(state.launcher, kPressTimer);
            PostMessageW(state.launcher, kStartCalculator, 0, 0);
            break;
        case NumLockPress::Verdict::kNothing: break;
        }
    }
    // Every event is passed on, so the hook never swallows a key.
    return CallNextHookEx(state.hook, code, message, event);
}

LRESULT CALLBACK LauncherProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Timers repeat, so this one is killed at once. OnWaitOver is false when a kStart has already
    // settled the press.
    if (message == WM_TIMER && wParam == kPressTimer) {
        KillTimer(window, kPressTimer);
        if (state.numLock.OnWaitOver())
            PostMessageW(window, kStartCalculator, 0, 0);
        return 0;
    }
    if (message == kStartCalculator) {
        try {
            StartProgramOrReport(state.calculator, state.agent);
        } catch (...) {  // nothing may leave a window procedure
        }
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

HWND CreateLauncherWindow()
{
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = LauncherProc;
    windowClass.hInstance = ThisLibrary();
    windowClass.lpszClassName = kLauncherClass;
    // After an Unhook and a new Hook the class is still registered, which is not a failure.
    if (!RegisterClassW(&windowClass) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
        return nullptr;
    // HWND_MESSAGE makes this a message-only window: it is never shown and gets no broadcast
    // messages.
    return CreateWindowExW(0, kLauncherClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, ThisLibrary(), nullptr);
}

}  // namespace

ZELCALCHK_API int Hook(HINSTANCE agentInstance)
{
    // Already hooked: this is reported as success and the state is left as it is.
    if (state.hook)
        return 1;
    try {
        state.calculator = CalculatorPathBeside(ModulePath(agentInstance));
    } catch (...) {
        return 0;
    }
    state.agent = agentInstance;
    // A press half seen before an earlier Unhook must not count for the new hook.
    state.numLock.Reset();
    state.launcher = CreateLauncherWindow();
    if (!state.launcher)
        return 0;
    state.hook = SetWindowsHookExW(WH_KEYBOARD_LL, KeyboardProc, ThisLibrary(), 0);
    // The window is destroyed so that a later Hook starts again from nothing.
    if (!state.hook) {
        DestroyWindow(state.launcher);
        state.launcher = nullptr;
        return 0;
    }
    return 1;
}

ZELCALCHK_API int Unhook()
{
    if (!state.hook)
        return 0;
    UnhookWindowsHookEx(state.hook);
    state.hook = nullptr;
    DestroyWindow(state.launcher);
    state.launcher = nullptr;
    return 1;
}
