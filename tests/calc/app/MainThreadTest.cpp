// Work sent to the main thread from another thread: it runs there, its
// exception comes back to the caller, and without a window nothing runs.
#include "Errors.h"
#include "MainThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <string>

namespace {

LRESULT CALLBACK ForwardCalls(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // The message's reply is RunMainThreadCall's result for its lParam; other messages get the
    // default handling.
    if (message == WM_CALC_MAINTHREADCALL) return RunMainThreadCall(lParam);
    return DefWindowProcW(window, message, wParam, lParam);
}

// A window of the main thread that serves the calls, as the main window does.
class MainThreadWindow {
public:
    MainThreadWindow() {
        WNDCLASSW windowClass = {};
        windowClass.lpfnWndProc = &ForwardCalls;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"ZelMainThreadTest";
        RegisterClassW(&windowClass);
        // HWND_MESSAGE makes a message-only window: it is never shown and only receives the calls
        // for this thread.
        m_window = CreateWindowW(L"ZelMainThreadTest", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
        SetMainThreadWindow(m_window);
    }
    ~MainThreadWindow() {
        // The window is unregistered before it is destroyed, the reverse of the constructor's
        // order.
        ClearMainThreadWindow(m_window);
        DestroyWindow(m_window);
    }
    // Serves messages until the future is ready.
    template <class T>
    T Serve(std::future<T>& result) {
        // This thread is the main thread, so only it can run the worker's call. It wakes on input
        // or every 50 ms and dispatches what arrived until the future is ready.
        while (result.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready) {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
            MSG msg;
            while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
        }
        return result.get();
    }

private:
    HWND m_window;
};

}  // namespace

TEST(MainThread, WorkFromAnotherThreadRunsOnTheMainThread) {
    ASSERT_TRUE(IsMainThread());
    const DWORD mainId = GetCurrentThreadId();
    MainThreadWindow window;
    std::atomic<DWORD> ranOn{0};
    // The worker returns true only if it was not on the main thread and RunOnMainThread succeeded.
    // ranOn must then hold the test thread's id.
    auto result = std::async(std::launch::async, [&] {
        const bool caller = IsMainThread();
        const bool ran = RunOnMainThread([&] { ranOn = GetCurrentThreadId(); });
        return ran && !caller;
    });
    EXPECT_TRUE(window.Serve(result));
    EXPECT_EQ(ranOn.load(), mainId);
}

TEST(MainThread, AnErrorOfTheWorkReachesTheCaller) {
    MainThreadWindow window;
    // The Error thrown while the work runs here is caught in the worker, so its message crossed
    // threads.
    auto result = std::async(std::launch::async, [] {
        try {
            RunOnMainThread([] { throw Error("from the main thread", static_cast<const char*>(nullptr)); });
        } catch (const Error& error) {
            return std::string(error);
        }
        return std::string("nothing thrown");
    });
    EXPECT_EQ(window.Serve(result), "from the main thread");
}

TEST(MainThread, WithoutAWindowOtherThreadsRunNothingButTheMainThreadDoes) {
    bool ranHere = false;
    // No MainThreadWindow exists here. On the main thread the work runs directly, while the
    // worker's RunOnMainThread returns false without running it, so get() needs no message loop.
    EXPECT_TRUE(RunOnMainThread([&] { ranHere = true; }));
    EXPECT_TRUE(ranHere) << "a direct call on the main thread needs no window";
    std::atomic<bool> ranThere{false};
    auto result = std::async(std::launch::async, [&] { return RunOnMainThread([&] { ranThere = true; }); });
    EXPECT_FALSE(result.get());
    EXPECT_FALSE(ranThere.load());
}
