// The program's 8-bit texts and the files' UTF-16: the ANSI code page on
// Windows, UTF-8 natively.
#pragma once

#include <filesystem>
#include <string>

std::u16string AnsiToWide(const std::string& text);
std::string WideToAnsi(const std::u16string& text);
// A path as an 8-bit text, for messages.
std::string PathToAnsi(const std::filesystem::path& path);
