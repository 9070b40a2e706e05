// The user's programs: every file of the program folder, read into memory
// (again on Reread); saving and deleting write through to the folder.
#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <string>

// Message ids of the program's own string table.
const unsigned kMsgCannotSaveFile = 212;       // "Cannot save file to the file"
const unsigned kMsgProgramNameRefused = 2602;   // a name that would leave the program folder
const unsigned kMsgCannotDeleteFile = 2603;    // "Cannot delete the file"

class ProgramStore {
public:
    // File name with extension -> the file's text, in byte order of the names.
    using Map = std::map<std::string, std::string>;

    // Reads every file of folder (skipping names that start with "." and
    // files that cannot be read); creates the folder when it is missing.
    explicit ProgramStore(std::filesystem::path folder);

    // Reads the folder again: files added, changed or removed meanwhile
    // (by another program) show; a folder that cannot be listed keeps the last reading.
    void Reread();

    const std::filesystem::path& Folder() const { return m_folder; }
    const Map& Programs() const { return m_programs; }

    // False when there is no program of that name (matched exactly).
    bool Load(const std::string& name, std::string& text) const;
    // Writes the file (never half: a temporary file replaces it), then keeps
    // the text. A name that is not a plain file name of the folder throws
    // Error kMsgProgramNameRefused; a failed write Error kMsgCannotSaveFile
    // with the path; either way nothing changes.
    void Save(const std::string& name, const std::string& text);
    // Removes the file, then the program; a file that stays throws Error
    // kMsgCannotDeleteFile and the program is kept. No such program: nothing.
    void Delete(const std::string& name);

    // The program at a position of the map: its engine identifier and text;
    // false for a position past the end or a file of neither language.
    bool ProgramAt(std::size_t index, std::string& engine, std::string& text) const;

private:
    std::filesystem::path m_folder;
    Map m_programs;
};
