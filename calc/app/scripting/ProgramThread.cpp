#include "ProgramThread.h"

#include "MainThread.h"

#include <memory>
#include <mutex>

namespace ProgramThread {

namespace {

struct Run {
    ActiveScriptHost* host;   // claimed and held
    std::wstring engine;
    std::wstring text;
    HWND starter;
    UINT endedMessage;
};

// One thread runs the programs, one after another, for the process's life:
// no thread that ran a program (and filled the cores' per-thread caches)
// ends before the process does.
std::mutex g_lock;
HANDLE g_thread = nullptr;
HANDLE g_runReady = nullptr;   // auto-reset: g_next holds a run
HANDLE g_idle = nullptr;       // manual-reset: no run is under way
Run* g_next = nullptr;
ActiveScriptHost* g_running = nullptr;   // held while its run is under way

void AnnounceToMainWindow(bool running) {
    if (const HWND window = MainThreadCallWindow()) PostMessageW(window, WM_CALC_PROGRAMSTATE, running ? 1 : 0, 0);
}

void Execute(std::unique_ptr<Run> run) {
    ActiveScriptHost::RunClaimed(run->host, run->engine.c_str(), run->text.c_str());
    {
        std::lock_guard<std::mutex> lock(g_lock);
        g_running = nullptr;
        SetEvent(g_idle);
    }
    run->host->Release();
    AnnounceToMainWindow(false);
    if (run->starter != nullptr) PostMessageW(run->starter, run->endedMessage, 0, 0);
}

DWORD WINAPI ServeRuns(void*) {
    // The engines and the programs' objects live in this thread's apartment.
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    for (;;) {
        WaitForSingleObject(g_runReady, INFINITE);
        std::unique_ptr<Run> run;
        {
            std::lock_guard<std::mutex> lock(g_lock);
            run.reset(g_next);
            g_next = nullptr;
        }
        if (run) Execute(std::move(run));
    }
}

// The thread, made at the first run (under g_lock); false when it cannot be.
bool EnsureThread() {
    if (g_thread != nullptr) return true;
    if (g_runReady == nullptr) g_runReady = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    if (g_idle == nullptr) g_idle = CreateEventW(nullptr, TRUE, TRUE, nullptr);
    if (g_runReady == nullptr || g_idle == nullptr) return false;
    g_thread = CreateThread(nullptr, 0, ServeRuns, nullptr, 0, nullptr);
    return g_thread != nullptr;
}

}  // namespace

RunOutcome Start(const std::wstring& engine, const std::wstring& text, HWND starter, UINT endedMessage) {
    ActiveScriptHost* host = ActiveScriptHost::Claim();
    if (host == nullptr) return IsProgramRunning() ? RunOutcome::Busy : RunOutcome::Failed;
    host->SetDialogOwner(starter != nullptr ? starter : MainThreadCallWindow());
    std::unique_ptr<Run> run;
    try {
        run.reset(new Run{host, engine, text, starter, endedMessage});
    } catch (...) {
        ActiveScriptHost::Abandon(host);
        return RunOutcome::Failed;
    }
    {
        std::lock_guard<std::mutex> lock(g_lock);
        if (!EnsureThread()) {
            ActiveScriptHost::Abandon(host);
            return RunOutcome::Failed;
        }
        host->AddRef();
        g_running = host;
        g_next = run.release();
        ResetEvent(g_idle);
        SetEvent(g_runReady);
    }
    AnnounceToMainWindow(true);
    return RunOutcome::Started;
}

void RequestStop() {
    std::lock_guard<std::mutex> lock(g_lock);
    if (g_running != nullptr) g_running->RequestStop();
}

bool WaitForEnd(DWORD milliseconds) {
    HANDLE idle = nullptr;
    {
        std::lock_guard<std::mutex> lock(g_lock);
        if (g_idle == nullptr ||
            !DuplicateHandle(GetCurrentProcess(), g_idle, GetCurrentProcess(), &idle, SYNCHRONIZE, FALSE, 0))
            return true;
    }
    const DWORD start = GetTickCount();
    bool ended = false;
    for (;;) {
        const DWORD spent = GetTickCount() - start;
        const DWORD wait = MsgWaitForMultipleObjects(1, &idle, FALSE, spent < milliseconds ? milliseconds - spent : 0,
                                                     QS_SENDMESSAGE);
        if (wait == WAIT_OBJECT_0) {
            ended = true;
            break;
        }
        if (wait != WAIT_OBJECT_0 + 1) break;   // time is up
        // Only the calls the program sends (its register copies) are served:
        // the user's input waits until the program has gone.
        MSG msg;
        PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
    CloseHandle(idle);
    return ended;
}

}  // namespace ProgramThread
