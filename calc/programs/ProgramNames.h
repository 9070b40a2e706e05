// Names of stored programs: a program is the file <name>.vbs (VBScript) or
// <name>.js (JScript) in the program folder.
#pragma once

#include <string>

namespace ProgramNames {

enum Language { kVBScript = 0, kJScript = 1, kOther = 2 };

// The language of a file name by the part after its last "." (any case).
Language LanguageOf(const std::string& fileName);
// The file name up to its last "." (all of it without one).
std::string Title(const std::string& fileName);
// The engine identifier of a language ("VBScript", "JScript"; empty for kOther).
const char* EngineOf(Language language);

// The name with blanks removed from both ends.
std::string Trim(const std::string& name);
// Whether a user's (trimmed) name can be a file in the program folder and
// nowhere else: not empty, no path separators, no characters that file
// names refuse, not a reserved device name, not ending in "." or a blank.
bool IsAcceptable(const std::string& name);
// The file name of a new program: name plus ".vbs" or ".js".
std::string FileName(const std::string& name, Language language);

}  // namespace ProgramNames
