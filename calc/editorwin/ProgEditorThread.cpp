#include "ProgEditorThread.h"

#include "Errors.h"
#include "MainFrame.h"
#include "MessageIds.h"

#include <ole2.h>

#include <mutex>

namespace ProgEditor {

namespace {

// The editor thread's registration; the lock keeps the main thread from
// reading a thread object that is being destroyed.
std::mutex g_lock;
ProgEditorThread* g_pThread = nullptr;
// The last editor thread (main thread's handle): a new editor starts only
// after the previous thread has wound down completely.
HANDLE g_hLastThread = nullptr;
constexpr DWORD kPreviousThreadWait = 5000;
EditorServices g_services;

constexpr DWORD kPollInterval = 250;     // ms between checks while waiting for the editor
constexpr DWORD kProbeTimeout = 500;     // ms the editor has to answer a probe
constexpr DWORD kMaxUnanswered = 10000;  // ms without an answer before giving up

// Forgets a registered thread that has ended without winding down (killed, or
// its thread function left early), so the editor can be opened again. A
// thread that ends normally unregisters in its destructor before its handle
// is signalled, so a signalled handle with a registration means the object
// was left behind; nothing runs on it any more. Main thread only.
void ForgetEndedThread() {
    ProgEditorThread* ended = nullptr;
    {
        std::lock_guard<std::mutex> lock(g_lock);
        if (g_pThread == nullptr || g_hLastThread == nullptr) return;
        if (::WaitForSingleObject(g_hLastThread, 0) != WAIT_OBJECT_0) return;
        ended = g_pThread;
        g_pThread = nullptr;
    }
    delete ended;
}

class OwnedHandle {
public:
    OwnedHandle() = default;
    ~OwnedHandle() {
        if (m_handle != nullptr) ::CloseHandle(m_handle);
    }
    OwnedHandle(const OwnedHandle&) = delete;
    OwnedHandle& operator=(const OwnedHandle&) = delete;
    bool Duplicate(HANDLE source) {
        return ::DuplicateHandle(::GetCurrentProcess(), source, ::GetCurrentProcess(), &m_handle, 0, FALSE,
                                 DUPLICATE_SAME_ACCESS) != 0;
    }
    HANDLE Get() const { return m_handle; }

private:
    HANDLE m_handle = nullptr;
};

}  // namespace

ProgEditorThread::ProgEditorThread()
    : m_hClosed(::CreateEventA(nullptr, TRUE, FALSE, nullptr)),
      m_hCloseRefused(::CreateEventA(nullptr, TRUE, FALSE, nullptr)) {
    std::lock_guard<std::mutex> lock(g_lock);
    g_pThread = this;
}

ProgEditorThread::~ProgEditorThread() {
    std::lock_guard<std::mutex> lock(g_lock);
    if (g_pThread == this) g_pThread = nullptr;
    ::CloseHandle(m_hClosed);
    ::CloseHandle(m_hCloseRefused);
}

int ProgEditorThread::Run() {
    ::OleInitialize(nullptr);   // COM, and OLE drag and drop, for this thread
    int result = 0;
    auto* frame = new CMainFrame;
    if (frame->Create()) {
        frame->ShowWindow(SW_SHOW);
        frame->UpdateWindow();
        m_pMainWnd = frame;
        {
            std::lock_guard<std::mutex> lock(g_lock);
            m_pFrame = frame;
            m_hFrame = frame->m_hWnd;
        }
        result = CWinThread::Run();
    }
    {
        std::lock_guard<std::mutex> lock(g_lock);
        m_pFrame = nullptr;
        m_hFrame = nullptr;
    }
    m_pMainWnd = nullptr;
    if (frame->m_hWnd != nullptr) frame->DestroyWindow();
    delete frame;
    ::OleUninitialize();
    return result;
}

BOOL ProgEditorThread::OnThreadMessage(MSG* msg) {
    if (m_pFrame == nullptr || (msg->message != WM_EDITOR_ACTIVATE && msg->message != WM_EDITOR_QUERYCLOSE))
        return FALSE;
    m_pFrame->SendMessage(msg->message);
    return TRUE;
}

void ProgEditorThread::OnIdle() {
    if (m_pFrame == nullptr || m_pFrame->m_hWnd == nullptr) return;
    m_pFrame->UpdateToolBar();
    m_pFrame->UpdateIndicators();
}

void OpenEditor() {
    ForgetEndedThread();
    {
        std::lock_guard<std::mutex> lock(g_lock);
        if (g_pThread != nullptr && !g_pThread->m_bClosing) {
            if (g_pThread->m_hFrame != nullptr)
                ::PostMessageA(g_pThread->m_hFrame, WM_EDITOR_ACTIVATE, 0, 0);
            else
                g_pThread->PostThreadMessage(WM_EDITOR_ACTIVATE, 0, 0);
            return;
        }
    }
    if (g_hLastThread != nullptr) {
        ::WaitForSingleObject(g_hLastThread, kPreviousThreadWait);
        ::CloseHandle(g_hLastThread);
        g_hLastThread = nullptr;
    }
    auto* thread = new ProgEditorThread;
    std::unique_lock<std::mutex> lock(g_lock);   // the thread object cannot go while this holds
    if (!thread->CreateThread(THREAD_PRIORITY_NORMAL)) {
        lock.unlock();
        delete thread;
        return;
    }
    ::DuplicateHandle(::GetCurrentProcess(), thread->m_hThread, ::GetCurrentProcess(), &g_hLastThread, SYNCHRONIZE,
                      FALSE, 0);
}

void OnFrameDestroyed() {
    std::lock_guard<std::mutex> lock(g_lock);
    if (g_pThread == nullptr || g_pThread->m_nThreadID != ::GetCurrentThreadId()) return;
    g_pThread->m_bClosing = true;
    g_pThread->m_hFrame = nullptr;
}

bool IsEditorOpen() {
    ForgetEndedThread();
    std::lock_guard<std::mutex> lock(g_lock);
    return g_pThread != nullptr;
}

void AnswerCloseRequest(bool closed) {
    std::lock_guard<std::mutex> lock(g_lock);
    if (g_pThread != nullptr) ::SetEvent(closed ? g_pThread->m_hClosed : g_pThread->m_hCloseRefused);
}

bool QueryCloseEditor() {
    OwnedHandle closed, refused, thread;
    HWND frame = nullptr;
    ForgetEndedThread();
    {
        std::lock_guard<std::mutex> lock(g_lock);
        if (g_pThread == nullptr) return true;
        if (!closed.Duplicate(g_pThread->m_hClosed) || !refused.Duplicate(g_pThread->m_hCloseRefused) ||
            !thread.Duplicate(g_pThread->m_hThread))
            throw Error(nullptr, msgUnexpected, "ProgEditorThread: DuplicateHandle");
        ::ResetEvent(closed.Get());
        ::ResetEvent(refused.Get());
        frame = g_pThread->m_hFrame;
        // A window message: modal loops in the editor (message boxes) dispatch it.
        if (frame != nullptr)
            ::PostMessageA(frame, WM_EDITOR_QUERYCLOSE, 0, 0);
        else
            g_pThread->PostThreadMessage(WM_EDITOR_QUERYCLOSE, 0, 0);
    }
    const HANDLE handles[] = {closed.Get(), refused.Get(), thread.Get()};
    DWORD unanswered = 0;
    for (;;) {
        const DWORD wait = ::MsgWaitForMultipleObjects(3, handles, FALSE, kPollInterval, QS_ALLINPUT);
        if (wait == WAIT_OBJECT_0 || wait == WAIT_OBJECT_0 + 2) return true;   // closed, or the thread ended
        if (wait == WAIT_OBJECT_0 + 1) return false;
        if (wait == WAIT_OBJECT_0 + 3) {
            // Keep the calculator's own windows alive while waiting.
            MSG msg;
            while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
                if (msg.message == WM_QUIT) {
                    ::PostQuitMessage(static_cast<int>(msg.wParam));
                    return false;
                }
                ::TranslateMessage(&msg);
                ::DispatchMessageA(&msg);
            }
            continue;
        }
        if (wait != WAIT_TIMEOUT) throw Error(nullptr, msgUnexpected, "ProgEditorThread: MsgWaitForMultipleObjects");
        // An editor busy in a program (or hung) answers nothing: give up after a while.
        DWORD_PTR answer = 0;
        if (frame != nullptr && ::IsWindow(frame) &&
            !::SendMessageTimeoutA(frame, WM_NULL, 0, 0, SMTO_NORMAL | SMTO_ABORTIFHUNG, kProbeTimeout, &answer)) {
            unanswered += kPollInterval + kProbeTimeout;
            if (unanswered >= kMaxUnanswered) return false;
        } else {
            unanswered = 0;
        }
    }
}

void SetEditorServices(const EditorServices& services) { g_services = services; }
Repository* ProgramRepository() { return g_services.repository; }
bool CanRunProgram() { return g_services.run != nullptr && (g_services.canRun == nullptr || g_services.canRun()); }

bool StartProgram(const std::string& engine, const std::string& text, HWND starter, UINT endedMessage) {
    return CanRunProgram() && g_services.run(engine, text, starter, endedMessage);
}

void StopProgram(DWORD waitMilliseconds) {
    if (g_services.stop != nullptr) g_services.stop();
    if (g_services.waitForEnd != nullptr) g_services.waitForEnd(waitMilliseconds);
}

}  // namespace ProgEditor
