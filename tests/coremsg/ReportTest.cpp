// What Error::Report shows: text, degree signs and caption.
#include "Errors.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

#if defined(_WIN32)
#include <windows.h>

#include <atomic>
#include <thread>
#endif

namespace {

// Turns a numeric message id into a pointer value, so ReportText receives an id where it would
// take a text; id 175 becomes the pointer value 175.
const char* AsId(unsigned id) { return reinterpret_cast<const char*>(static_cast<std::size_t>(id)); }

// Each '@' in the text comes back as the byte 0xB0. The check on the original shows ReportText
// changes a copy, not the caller's buffer.
TEST(Report, DegreeMarksBecomeDegreeSigns) {
    const char original[] = "12@30'@";
    CStringA shown = ZelMsg::ReportText(nullptr, original);
    EXPECT_EQ(std::string("12\xB0" "30'\xB0"), shown.GetString());
    EXPECT_STREQ("12@30'@", original);   // the caller's text is untouched
}

// Id 175 has a text; the test expects an empty text for id 212 and for a null pointer.
TEST(Report, TextOfAnIdOrNothing) {
    EXPECT_STREQ("Divide by zero", ZelMsg::ReportText(nullptr, AsId(175)));
    EXPECT_STREQ("", ZelMsg::ReportText(nullptr, AsId(212)));
    EXPECT_STREQ("", ZelMsg::ReportText(nullptr, nullptr));
}

// The test expects "Error" only for the exact ZEL_MB_ICONERROR style. Adding bit 1, or passing the
// warning style or 0, gives the program's caption.
TEST(Report, CaptionFollowsTheStyle) {
    EXPECT_STREQ("Error", ZelMsg::ReportCaption(ZEL_MB_ICONERROR));
    EXPECT_STREQ("ZEL Calculator", ZelMsg::ReportCaption(ZEL_MB_ICONWARNING));
    EXPECT_STREQ("ZEL Calculator", ZelMsg::ReportCaption(ZEL_MB_ICONERROR | 1));
    EXPECT_STREQ("ZEL Calculator", ZelMsg::ReportCaption(0));
}

// The test expects ReportLastError to return 0.
TEST(Report, LastErrorShowsNothing) { EXPECT_EQ(0, Error::ReportLastError()); }

#if !defined(_WIN32)
// The reporter the programs install for their windows' edges (standard error here).
TEST(Report, ExceptionsShowTheErrorsTextOrUnexpected) {
    // Each case pairs an exception with the exact text expected on standard error. An empty text
    // means nothing may be printed, for the cancellation and for a null pointer.
    const struct {
        std::exception_ptr exception;
        const char* shown;
    } cases[] = {
        {std::make_exception_ptr(DivByZeroError()), "Error: Divide by zero: the function cannot be evaluated.\n"},
        {std::make_exception_ptr(std::runtime_error("x")), "Error: Unexpected error\n"},
        {std::make_exception_ptr(42), "Error: Unexpected error\n"},
        {std::make_exception_ptr(EvaluatingCancelled()), ""},   // the user's own stop
        {nullptr, ""},
    };
    // Standard error is captured around each call separately, so one case's output cannot mix with
    // the next.
    for (const auto& c : cases) {
        ::testing::internal::CaptureStderr();
        ZelMsg::ReportException(c.exception);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.shown);
    }
}
#endif

#if defined(_WIN32)
// Reads the text of the first message box with the given caption and closes it.
class BoxReader {
public:
    // m_thread is declared last, so it is constructed last: m_caption and m_text already exist
    // when Run starts on the new thread.
    explicit BoxReader(const char* caption) : m_caption(caption), m_thread([this] { Run(); }) {}
    // Joins if Text was never called, because destroying a joinable std::thread calls
    // std::terminate.
    ~BoxReader() {
        if (m_thread.joinable()) m_thread.join();
    }
    // m_text is only read after the join, so the thread has finished writing it.
    std::string Text() {
        m_thread.join();
        return m_text;
    }

private:
    void Run() {
        // Polls up to 1000 times with 10 ms sleeps, roughly ten seconds, then gives up with "<no
        // box>".
        for (int i = 0; i < 1000; ++i) {
            // This program's box only: other programs of a test run may show that title.
            HWND box = nullptr;
            for (HWND w = FindWindowExA(nullptr, nullptr, "#32770", m_caption); w != nullptr;
                 w = FindWindowExA(nullptr, w, "#32770", m_caption)) {
                DWORD owner = 0;
                GetWindowThreadProcessId(w, &owner);
                // Only a window owned by this process counts, so a box with the same caption from
                // another program is passed over.
                if (owner == GetCurrentProcessId()) {
                    box = w;
                    break;
                }
            }
            if (box != nullptr) {
                char buffer[512] = {};
                GetDlgItemTextA(box, 0xFFFF, buffer, sizeof buffer);
                m_text = buffer;
                // Posting IDOK closes the box, which lets the blocking Report call on the test
                // thread return.
                PostMessageA(box, WM_COMMAND, IDOK, 0);
                return;
            }
            Sleep(10);
        }
        m_text = "<no box>";
    }
    const char* m_caption;
    std::string m_text;
    std::thread m_thread;
};

TEST(Report, MessageBoxShowsTheTextUnderItsCaption) {
    if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display";
    {
        // The reader is created before Report, so its thread is already polling when the box
        // appears and blocks this thread.
        BoxReader reader("Error");
        EXPECT_EQ(0, DivByZeroError().Report());
        EXPECT_EQ("Divide by zero: the function cannot be evaluated.", reader.Text());
    }
    {
        BoxReader reader("ZEL Calculator");
        // The warning style gets the program's caption, and '@' is shown as 0xB0, as in the
        // ReportText tests.
        Error::Report("90@", MB_ICONWARNING | MB_OK);
        EXPECT_EQ("90\xB0", reader.Text());
    }
    {
        BoxReader reader("Error");
        ZelMsg::ReportException(std::make_exception_ptr(std::runtime_error("x")));
        EXPECT_EQ("Unexpected error", reader.Text());
    }
}
#endif

}  // namespace
