/*
 * Sends work from other threads to the main window as a WM_CALC_MAINTHREADCALL carrying a
 * MainThreadCall on the caller's stack, which stays valid because SendMessageW waits for the
 * handler.
 */
#include "MainThread.h"

#include <atomic>
#include <exception>

namespace {

// Process-wide objects are built in the main thread before the program's entry.
const DWORD g_mainThreadId = ::GetCurrentThreadId();
// Atomic because the main window sets it while other threads read it.
std::atomic<HWND> g_callWindow{nullptr};

struct MainThreadCall {
    const std::function<void()>* work;
    std::exception_ptr failure;
    bool ran = false;
};

// Catches everything so no exception leaves the window procedure; the caller rethrows it.
void Run(MainThreadCall& call) {
    call.ran = true;
    try {
        (*call.work)();
    } catch (...) {
        call.failure = std::current_exception();
    }
}

}  // namespace

bool IsMainThread() { return ::GetCurrentThreadId() == g_mainThreadId; }

void SetMainThreadWindow(HWND window) { g_callWindow.store(window); }

HWND MainThreadCallWindow() { return g_callWindow.load(); }

// Clears only while this window is still registered, so a newer window's registration survives.
void ClearMainThreadWindow(HWND window) {
    HWND expected = window;
    g_callWindow.compare_exchange_strong(expected, nullptr);
}

LRESULT RunMainThreadCall(LPARAM call) {
    if (call == 0 || !IsMainThread()) return 0;
    Run(*reinterpret_cast<MainThreadCall*>(call));
    return 1;
}

bool RunOnMainThread(const std::function<void()>& work) {
    if (IsMainThread()) {
        work();
        return true;
    }
    MainThreadCall call{&work, nullptr};
    const HWND window = g_callWindow.load();
    // A window that is gone by now answers nothing and runs nothing.
    if (window == nullptr) return false;
    ::SendMessageW(window, WM_CALC_MAINTHREADCALL, 0, reinterpret_cast<LPARAM>(&call));
    // ran stays false when no handler ran the call.
    if (!call.ran) return false;
    if (call.failure) std::rethrow_exception(call.failure);
    return true;
}
