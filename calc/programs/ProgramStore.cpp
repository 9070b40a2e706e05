/*
 * Keeps an in-memory copy of every program file in one folder, keyed by file name. Save and Delete
 * change the folder first and change the map only after the file operation succeeds, while Reread
 * replaces the whole map with a fresh listing.
 */
#include "ProgramStore.h"

#include "Errors.h"
#include "ProgramNames.h"
#include "ReplaceFile.h"

#include <fstream>
#include <iterator>
#include <system_error>

ProgramStore::ProgramStore(std::filesystem::path folder) : m_folder(std::move(folder)) {
    std::error_code error;
    if (!std::filesystem::is_directory(m_folder, error)) {
        // A folder that had to be created holds nothing, so the map stays empty; errors from
        // creating it are ignored.
        std::filesystem::create_directories(m_folder, error);
        return;
    }
    Reread();
}

void ProgramStore::Reread() {
    Map programs;
    std::error_code error;
    // Any listing error, even midway, ends the loop and discards the partial map.
    for (std::filesystem::directory_iterator entry(m_folder, error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        std::error_code kind;
        if (name.empty() || name[0] == '.' || !entry->is_regular_file(kind) || kind) continue;
        std::ifstream file(entry->path(), std::ios::binary);
        if (!file) continue;
        std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        text.resize(text.find('\0') == std::string::npos ? text.size() : text.find('\0'));   // text up to a zero byte
        programs[name] = std::move(text);
    }
    // A folder that cannot be listed now keeps what was read before.
    if (!error) m_programs = std::move(programs);
}

bool ProgramStore::Load(const std::string& name, std::string& text) const {
    const Map::const_iterator found = m_programs.find(name);
    if (found == m_programs.end()) return false;
    text = found->second;
    return true;
}

void ProgramStore::Save(const std::string& name, const std::string& text) {
    if (!ProgramNames::IsAcceptable(name)) throw Error(kMsgProgramNameRefused, name.c_str());
    const std::filesystem::path path = m_folder / name;
    // An empty folder path throws the same save error without writing anything.
    if (m_folder.empty() || !WriteFileAtomically(path, text)) throw Error(kMsgCannotSaveFile, path.string().c_str());
    m_programs[name] = text;
}

void ProgramStore::Delete(const std::string& name) {
    const Map::iterator found = m_programs.find(name);
    if (found == m_programs.end()) return;
    const std::filesystem::path path = m_folder / name;
    std::error_code error;
    // The result of remove is not checked: whether the file still exists decides, and a failing
    // exists check counts as removed.
    std::filesystem::remove(path, error);
    if (std::filesystem::exists(path, error)) throw Error(kMsgCannotDeleteFile, path.string().c_str());
    m_programs.erase(found);
}

bool ProgramStore::ProgramAt(std::size_t index, std::string& engine, std::string& text) const {
    if (index >= m_programs.size()) return false;
    // Positions follow the map's name order, and std::next walks there one step at a time.
    const Map::const_iterator program = std::next(m_programs.begin(), static_cast<std::ptrdiff_t>(index));
    const ProgramNames::Language language = ProgramNames::LanguageOf(program->first);
    // A file with another extension takes up its position but yields false, so callers counting
    // positions see gaps.
    if (language == ProgramNames::kOther) return false;
    engine = ProgramNames::EngineOf(language);
    text = program->second;
    return true;
}
