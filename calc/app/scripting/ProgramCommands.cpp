#include "ProgramCommands.h"

#include "Errors.h"
#include "ProgRepository.h"
#include "ProgramNames.h"
#include "ScriptHost.h"
#include "ScriptingResource.h"
#include "resource.h"
#include "ZELCalcDlgBase.h"

#include <string>

void RunProgramCommand(UINT id) {
    std::wstring engine, text;
    if (!CProgRepository::Instance().GetProgramByCommand(id, engine, text)) return;
    if (ActiveScriptHost::RunScript(engine.c_str(), text.c_str()) == RunOutcome::Busy) Error::Report(IDS_PROGRAM_RUNNING);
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
