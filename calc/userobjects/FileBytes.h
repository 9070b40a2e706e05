// Whole-file reads and writes of the programs' files.
#pragma once

#include <filesystem>
#include <string>

enum class ReadResult { Read, Missing, Failed };

// Reads the whole file into bytes. Missing: no such file (nothing else is
// taken for a missing file, so an unreadable one is never replaced by an
// empty tree); Failed: it exists but cannot be opened or read.
ReadResult ReadFileBytes(const std::filesystem::path& path, std::string& bytes);

// Creates or empties the file and writes bytes, flushed to the disk; false
// when any step fails. Only for a file nobody keeps: a kept file is written
// with WriteFileAtomically (ReplaceFile.h), which never leaves it half written.
bool WriteFileBytes(const std::filesystem::path& path, const std::string& bytes);
