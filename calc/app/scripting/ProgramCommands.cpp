#include "ProgramCommands.h"

#include "Errors.h"
#include "ProgRepository.h"
#include "ProgramNames.h"
#include "ProgramThread.h"
#include "ScriptHost.h"
#include "ScriptingResource.h"
#include "SmallControls.h"
#include "resource.h"
#include "ZELCalcDlgBase.h"

#include <string>

namespace {

// How long leaving waits for a stopped program to end; a program the engine
// cannot interrupt ends with the process.
const DWORD kStopWait = 3000;

// A leave that stopped the program: when it asked it to stop.
bool g_stopPending = false;
DWORD g_stopRequestedAt = 0;

}  // namespace

void RunProgramCommand(UINT id) {
    std::wstring engine, text;
    if (!CProgRepository::Instance().GetProgramByCommand(id, engine, text)) return;
    if (ProgramThread::Start(engine, text, nullptr, 0) == RunOutcome::Busy) Error::Report(IDS_PROGRAM_RUNNING);
}

void StopProgramCommand() { ProgramThread::RequestStop(); }

bool MayLeaveDuringProgram(CWnd* owner) {
    if (g_stopPending) return false;   // a second exit while the first one waits
    if (!IsProgramRunning()) return true;
    static bool asking = false;   // a second exit while the first one asks
    if (asking) return false;
    asking = true;
    const HWND window = owner != nullptr ? owner->m_hWnd : nullptr;
    const bool leave = MessageBoxOverOwner(window, LoadProgramString(IDS_STOP_AND_EXIT).GetString(),
                                           LoadProgramString(IDS_CONFIRM).GetString(), MB_YESNO | MB_ICONQUESTION) == IDYES;
    if (leave) {
        ProgramThread::RequestStop();
        g_stopRequestedAt = ::GetTickCount();
        g_stopPending = true;
    }
    asking = false;
    return leave;
}

void WaitForStoppedProgram() {
    if (!g_stopPending) return;
    const DWORD spent = ::GetTickCount() - g_stopRequestedAt;
    if (spent < kStopWait) ProgramThread::WaitForEnd(kStopWait - spent);
    g_stopPending = false;
}

void DeleteProgramCommand(CWnd* owner) {
    CProgRepository& repository = CProgRepository::Instance();
    std::string name;
    if (!repository.ChooseProgram(true, name)) return;
    std::string question = LoadProgramString(IDS_DELETE_PROGRAM).GetString();
    const std::size_t at = question.find("%s");
    if (at != std::string::npos) question.replace(at, 2, ProgramNames::Title(name));
    const HWND window = owner != nullptr ? owner->m_hWnd : nullptr;
    if (::MessageBoxA(window, question.c_str(), LoadProgramString(IDS_CONFIRM).GetString(), MB_YESNO | MB_ICONQUESTION) !=
        IDYES)
        return;
    repository.DeleteProgram(name);
}

bool MayOpenProgramMenu() {
    if (!IsProgramRunning()) return true;
    Error::Report(IDS_PROGRAM_RUNNING);
    return false;
}
