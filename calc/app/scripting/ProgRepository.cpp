/*
 * Wraps the single ProgramStore in a process-wide repository whose mutex lets the main thread and
 * the editor's thread read, save and delete programs. Listing rereads the folder first, so the
 * menu and the chooser reflect files added or removed outside the calculator. A menu command is
 * turned back into a program by subtracting ID_FIRST_PROGRAM and asking the store for the program
 * at that index, without rereading. The dialogs are owned by whichever window of the calling
 * thread is active.
 */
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

// Two calls: the first measures the wide length, the second converts. An empty or unconvertible
// text gives length 0, the second call is skipped and the result is empty.
std::wstring Widen(const std::string& text) {
    const int length = MultiByteToWideChar(CP_ACP, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    if (length > 0)
        MultiByteToWideChar(CP_ACP, 0, text.c_str(), static_cast<int>(text.size()), &wide[0], length);
    return wide;
}

// The calling thread's active window owns the dialogs (the calculator or the editor).
CWnd* DialogOwner() {
    // With no active window on this thread the dialogs get no owner.
    const HWND active = ::GetActiveWindow();
    return active != nullptr ? CWnd::FromHandle(active) : nullptr;
}

}  // namespace

CProgRepository& CProgRepository::Instance() {
    // The function-local static is built once and thread-safely. If the folder path cannot be
    // found, the store gets an empty path instead of the exception escaping.
    static CProgRepository repository([] {
        try {
            return std::make_unique<ProgramStore>(GetModuleFolderPath(kFolderName));
        } catch (...) {
            return std::make_unique<ProgramStore>(std::filesystem::path());
        }
    }());
    return repository;
}

std::vector<std::string> CProgRepository::CurrentNames() {
    std::lock_guard<std::mutex> lock(m_lock);
    // The folder is read again under the lock, so the names match the files as they are now.
    m_store->Reread();
    std::vector<std::string> names;
    for (const auto& program : m_store->Programs()) names.push_back(program.first);
    return names;
}

bool CProgRepository::ChooseProgram(bool existing, std::string& name) {
    if (existing) {
        // CurrentNames takes and releases the lock itself, so the modal dialog runs without
        // holding it.
        CProgramsDlg dialog(CurrentNames(), DialogOwner());
        if (dialog.DoModal() != IDOK) return false;
        name = dialog.GetFileName();
        return true;
    }
    const std::filesystem::path folder = m_store->Folder();
    CProgramNameDlg dialog(
        [folder](const std::string& fileName) {
            std::error_code error;
            return !folder.empty() && std::filesystem::is_regular_file(folder / fileName, error);
        },
        DialogOwner());
    if (dialog.DoModal() != IDOK) return false;
    name = dialog.GetFileName();
    return true;
}

bool CProgRepository::LoadProgram(const std::string& name, std::string& text) {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_store->Load(name, text);
}

bool CProgRepository::SaveProgram(const std::string& name, const std::string& text) {
    try {
        // The lock is released before the handler runs, because leaving the try block destroys the
        // guard; reporting then cannot block the other thread.
        std::lock_guard<std::mutex> lock(m_lock);
        m_store->Save(name, text);
        return true;
    } catch (Error& e) {
        ReportWithLongRuns(e);
        return false;
    }
}

void CProgRepository::DeleteProgram(const std::string& name) {
    std::lock_guard<std::mutex> lock(m_lock);
    // Errors from the store are not caught here and reach the caller.
    m_store->Delete(name);
}

void CProgRepository::FillProgramsMenu(CMenu& popup) {
    // Deleted from the last position down, so the positions still to be removed stay valid.
    for (int i = static_cast<int>(popup.GetMenuItemCount()) - 1; i >= 0; --i) popup.DeleteMenu(i, MF_BYPOSITION);
    const std::vector<std::string> names = CurrentNames();
    if (names.empty()) {
        popup.AppendMenu(MF_STRING | MF_GRAYED, ID_NO_PROGRAMS, kNoPrograms);
        return;
    }
    // Ids are consecutive in the order of the names: the third name gets ID_FIRST_PROGRAM + 2.
    UINT id = ID_FIRST_PROGRAM;
    for (const std::string& name : names) popup.AppendMenu(MF_STRING, id++, MenuLabel(ProgramNames::Title(name)).c_str());
}

bool CProgRepository::GetProgramByCommand(UINT id, std::wstring& engine, std::wstring& text) {
    // Any id below the first program id names no program.
    if (id < ID_FIRST_PROGRAM) return false;
    std::string engineId, program;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        if (!m_store->ProgramAt(id - ID_FIRST_PROGRAM, engineId, program)) return false;
    }
    engine = Widen(engineId);
    text = Widen(program);
    return true;
}
