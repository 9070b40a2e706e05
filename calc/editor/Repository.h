// What the edited text needs of the program store: choosing a name, reading
// and writing a program. Texts are 8-bit (ANSI code page).
#pragma once

#include <string>

namespace ProgEditor {

class Repository {
public:
    virtual ~Repository() = default;
    // Asks the user for a program: one of the existing programs (existing) or
    // a new name. False when the user cancelled.
    virtual bool ChooseProgram(bool existing, std::string& name) = 0;
    // False (text empty) when there is no such program.
    virtual bool LoadProgram(const std::string& name, std::string& text) = 0;
    // False when the program could not be written; the repository has told
    // the user why.
    virtual bool SaveProgram(const std::string& name, const std::string& text) = 0;
};

}  // namespace ProgEditor
