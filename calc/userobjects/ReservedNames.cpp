#include "ReservedNames.h"

#include "UserObjectNodes.h"

#include <cctype>

namespace {

// A name's identifier (before "(", without blanks) in lower case.
std::string LowerIdentifier(const char* name) {
    std::string identifier;
    for (const char* c = name; *c != '\0' && *c != '('; ++c)
        if (*c != ' ' && *c != '\t') identifier += static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
    return identifier;
}

}  // namespace

bool IsLanguageConstantName(const char* name) {
    const std::string identifier = LowerIdentifier(name);
    return identifier == "e" || identifier == "pi" || identifier == "i";
}

std::string LanguageConstantParameter(const char* prototype) {
    const char* p = prototype;
    while (*p != '\0' && *p != '(') ++p;
    while (*p != '\0' && *p != ')') {
        std::string parameter;
        for (++p; *p != '\0' && *p != ',' && *p != ')'; ++p)
            if (*p != ' ' && *p != '\t') parameter += *p;
        if (IsLanguageConstantName(parameter.c_str())) return parameter;
    }
    return std::string();
}

bool IsUsableObjectName(const char* name) {
    return !IsLanguageConstantName(name) && LanguageConstantParameter(name).empty();
}

std::string UnusedObjectNote(const char* name) {
    if (IsLanguageConstantName(name)) return "(not used: the calculator's " + LowerIdentifier(name) + ")";
    const std::string parameter = LanguageConstantParameter(name);
    return parameter.empty() ? std::string() : "(not used: parameter " + parameter + ")";
}

namespace {

void Collect(const CoreStashery::Folder& folder, std::vector<std::string>& names) {
    for (int i = 0; i < folder.GetStasheryCount(); ++i)
        if (!IsUsableObjectName(folder.GetUserObject(i)->GetName())) names.emplace_back(folder.GetUserObject(i)->GetName());
    for (int i = 0; i < folder.GetSubfoldersCount(); ++i) Collect(*folder.GetSubfolder(i), names);
}

}  // namespace

std::vector<std::string> UnusableObjectNames(const UserObjectFolder& root) {
    std::vector<std::string> names;
    Collect(root, names);
    return names;
}
