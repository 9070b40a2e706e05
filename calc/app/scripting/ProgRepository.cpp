#include "ProgRepository.h"

#include "Errors.h"
#include "MenuLabel.h"
#include "ModuleFolder.h"
#include "ProgramNames.h"
#include "ProgramDialogs.h"
#include "SmallControls.h"
#include "resource.h"

namespace {

const char kFolderName[] = "Programs";
const char kNoPrograms[] = " -no programs- ";

std::wstring Widen(const std::string& text) {
    const int length = MultiByteToWideChar(CP_ACP, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    if (length > 0)
        MultiByteToWideChar(CP_ACP, 0, text.c_str(), static_cast<int>(text.size()), &wide[0], length);
    return wide;
}

// The calling thread's active window owns the dialogs (the calculator or the editor).
CWnd* DialogOwner() {
    const HWND active = ::GetActiveWindow();
    return active != nullptr ? CWnd::FromHandle(active) : nullptr;
}

}  // namespace

CProgRepository& CProgRepository::Instance() {
    static CProgRepository repository([] {
        try {
            return std::make_unique<ProgramStore>(GetModuleFolderPath(kFolderName));
        } catch (...) {
            return std::make_unique<ProgramStore>(std::filesystem::path());
        }
    }());
    return repository;
}

bool CProgRepository::ChooseProgram(bool existing, std::string& name) {
    if (existing) {
        CProgramsDlg dialog(*m_store, DialogOwner());
        if (dialog.DoModal() != IDOK) return false;
        name = dialog.GetFileName();
        return true;
    }
    CProgramNameDlg dialog(DialogOwner());
    if (dialog.DoModal() != IDOK) return false;
    name = dialog.GetFileName();
    return true;
}

bool CProgRepository::LoadProgram(const std::string& name, std::string& text) { return m_store->Load(name, text); }

bool CProgRepository::SaveProgram(const std::string& name, const std::string& text) {
    try {
        m_store->Save(name, text);
        return true;
    } catch (Error& e) {
        ReportWithLongRuns(e);
        return false;
    }
}

void CProgRepository::DeleteProgram(const std::string& name) { m_store->Delete(name); }

void CProgRepository::FillProgramsMenu(CMenu& popup) const {
    for (int i = static_cast<int>(popup.GetMenuItemCount()) - 1; i >= 0; --i) popup.DeleteMenu(i, MF_BYPOSITION);
    if (m_store->Programs().empty()) {
        popup.AppendMenu(MF_STRING | MF_GRAYED, ID_NO_PROGRAMS, kNoPrograms);
        return;
    }
    UINT id = ID_FIRST_PROGRAM;
    for (const auto& program : m_store->Programs()) popup.AppendMenu(MF_STRING, id++, MenuLabel(ProgramNames::Title(program.first)).c_str());
}

bool CProgRepository::GetProgramByCommand(UINT id, std::wstring& engine, std::wstring& text) const {
    if (id < ID_FIRST_PROGRAM) return false;
    std::string engineId, program;
    if (!m_store->ProgramAt(id - ID_FIRST_PROGRAM, engineId, program)) return false;
    engine = Widen(engineId);
    text = Widen(program);
    return true;
}
