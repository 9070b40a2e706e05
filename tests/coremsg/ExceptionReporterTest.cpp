// Exceptions that reach the edge of a window procedure or a dialog's start
// go to the reporter the program installed, whatever their kind: the
// platform layer reports through it and knows nothing of the error classes.
#include "Errors.h"
#include "afxwin.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

constexpr UINT kDialogTemplate = 100;   // ExceptionReporterTest.rc
constexpr UINT kThrowMessage = WM_APP + 1;

// What the test's reporter saw, as text: the Error's, or the kind.
std::string g_seen;

void RecordingReporter(std::exception_ptr exception) noexcept {
    try {
        std::rethrow_exception(exception);
    } catch (Error& error) {
        g_seen = static_cast<const char*>(error);
    } catch (std::exception& other) {
        g_seen = std::string("std: ") + other.what();
    } catch (...) {
        g_seen = "unknown";
    }
}

class ExceptionReporter : public ::testing::Test {
protected:
    void SetUp() override {
        g_seen.clear();
        AfxSetExceptionReporter(&RecordingReporter);
    }
    void TearDown() override { AfxSetExceptionReporter(nullptr); }
};

// A modeless dialog whose start throws what `Throw` throws.
template <class Throw>
class ThrowingDialog : public CDialog {
public:
    ThrowingDialog() : CDialog(kDialogTemplate) {}
    BOOL OnInitDialog() override { Throw()(); return TRUE; }
};

struct ThrowRuntime {
    void operator()() const { throw std::runtime_error("at the start"); }
};

TEST_F(ExceptionReporter, ADialogsStartReportsWhatItThrows) {
    ThrowingDialog<ThrowRuntime> dialog;
    ASSERT_TRUE(dialog.Create(kDialogTemplate));
    EXPECT_EQ(g_seen, "std: at the start");
    dialog.DestroyWindow();
}

// A window whose procedure throws on kThrowMessage.
class ThrowingWindow : public CWnd {
public:
    ThrowingWindow() {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = ::DefWindowProcA;
        wc.hInstance = AfxGetInstanceHandle();
        wc.lpszClassName = "ZelThrowingWindow";
        ::RegisterClassA(&wc);
        CreateEx(0, "ZelThrowingWindow", "", WS_OVERLAPPED, RECT{0, 0, 50, 50}, nullptr, 0);
    }
    ~ThrowingWindow() override { DestroyWindow(); }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == kThrowMessage) throw std::logic_error("in the procedure");
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

TEST_F(ExceptionReporter, AWindowProcedureReportsWhatItThrows) {
    ThrowingWindow window;
    ASSERT_NE(window.m_hWnd, nullptr);
    ::SendMessageA(window.m_hWnd, kThrowMessage, 0, 0);
    EXPECT_EQ(g_seen, "std: in the procedure");
}

}  // namespace
