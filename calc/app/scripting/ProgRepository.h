// The calculator's programs as the windows and the program editor see them:
// the program store of the folder "Programs" beside the executable, its
// dialogs, the program menu and the program runs it starts.
#pragma once

#include "ProgramStore.h"
#include "Repository.h"
#include "afxwin.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

class CProgRepository : public ProgEditor::Repository {
public:
    // The process-wide repository (an empty one when the program's folder
    // cannot be found). The folder is read again whenever the program menu or
    // the program chooser opens; the main thread and the editor's share it.
    static CProgRepository& Instance();

    // A program's file name asked of the user: a stored program (existing)
    // or a new name; false when the user cancelled.
    bool ChooseProgram(bool existing, std::string& name) override;
    bool LoadProgram(const std::string& name, std::string& text) override;
    // False after telling the user why the program could not be written;
    // nothing changed then.
    bool SaveProgram(const std::string& name, const std::string& text) override;
    // Throws Error when the file cannot be removed (the program stays).
    void DeleteProgram(const std::string& name);

    // The program menu, from the folder as it is now: titles with ids from
    // ID_FIRST_PROGRAM, or the one grayed item " -no programs- ".
    void FillProgramsMenu(CMenu& popup);
    // The program of a menu command: engine identifier and text; false when
    // the id names none, or a file of neither language.
    bool GetProgramByCommand(UINT id, std::wstring& engine, std::wstring& text);

private:
    explicit CProgRepository(std::unique_ptr<ProgramStore> store) : m_store(std::move(store)) {}
    // The folder's file names as they are now.
    std::vector<std::string> CurrentNames();

    std::mutex m_lock;   // the store, between the main thread and the editor's
    std::unique_ptr<ProgramStore> m_store;
};
