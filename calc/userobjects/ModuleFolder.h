// Files beside the program's own executable.
#pragma once

#include <filesystem>

// The path of fileName in the folder of modulePath, whatever the path's form
// (drive letter, network share, POSIX). Throws Error 132 with the module path
// when the path names no folder.
std::filesystem::path FileBesideModule(const std::filesystem::path& modulePath, const char* fileName);

// The running program's own file path; throws Error 132 when it cannot be had.
std::filesystem::path GetModulePath();

// FileBesideModule(GetModulePath(), fileName).
std::filesystem::path GetModuleFolderPath(const char* fileName);
