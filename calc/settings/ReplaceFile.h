// Replacing a file so that a failure never leaves it half written.
#pragma once

#include <filesystem>
#include <string>

// Writes bytes to a temporary file beside path (named after this process),
// then moves it over path.
// False (path untouched, temporary file removed) when any step fails.
bool WriteFileAtomically(const std::filesystem::path& path, const std::string& bytes);

// Moves source to target, replacing target; true when source is missing.
bool ReplaceFileWith(const std::filesystem::path& target, const std::filesystem::path& source);
