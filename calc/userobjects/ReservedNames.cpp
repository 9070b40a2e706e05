/*
 * Decides whether expressions can read a user object by its name, and builds the texts that say
 * why not. A name is tested in a fixed order, used both by UnusedObjectNote and by Tell: first
 * whether it is a language constant (e, pi or i, in any case, blanks dropped), then, for
 * functions, whether a parameter has such a name, then whether the name or a parameter fails to
 * scan as a letter followed by letters and digits. UnusableObjectNames walks a tree with this
 * test, and UnusableObjectsNotice turns the constant and function lists into one text.
 */
#include "ReservedNames.h"

#include "UserObjectNodes.h"

#include <cctype>
#include <cstring>

namespace {

// A name's identifier (before "(", without blanks) in lower case.
std::string LowerIdentifier(const char* name) {
    std::string identifier;
    // The loop stops at the end or at "(", so a prototype such as "P i(x)" gives "pi" and is taken
    // as the constant pi.
    for (const char* c = name; *c != '\0' && *c != '('; ++c)
        if (*c != ' ' && *c != '\t') identifier += static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
    return identifier;
}

}  // namespace

bool IsLanguageConstantName(const char* name) {
    const std::string identifier = LowerIdentifier(name);
    return identifier == "e" || identifier == "pi" || identifier == "i";
}

bool IsLanguageName(const std::string& text) {
    // As the expression scanner reads a name.
    auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    std::string name;
    for (char c : text)
        if (c != ' ' && c != '\t') name += c;
    // An empty text, or one led by a digit or another sign, is no name. For example, "2x" fails
    // here, while "x 2" becomes "x2" and passes.
    if (name.empty() || !letter(name[0])) return false;
    for (char c : name)
        if (!letter(c) && !(c >= '0' && c <= '9')) return false;
    return true;
}

namespace {

// A prototype's parameters as written between "(" and ")" (or the end).
std::vector<std::string> Parameters(const char* prototype) {
    std::vector<std::string> parameters;
    const char* p = prototype;
    while (*p != '\0' && *p != '(') ++p;
    // Each pass starts on the "(" or "," before a piece, so "f(a, b)" gives "a" and " b" with
    // their blanks kept. "f()" gives one empty piece, and a text without "(" gives none.
    while (*p != '\0' && *p != ')') {
        std::string parameter;
        for (++p; *p != '\0' && *p != ',' && *p != ')'; ++p) parameter += *p;
        parameters.push_back(parameter);
    }
    return parameters;
}

}  // namespace

bool HasUnreadableName(const char* name, bool function, std::string* what) {
    // Only a function's name is cut at "(". A constant named "a(b)" is checked whole and fails,
    // since "(" is no letter.
    const char* bracket = function ? std::strchr(name, '(') : nullptr;
    const std::string head = bracket != nullptr ? std::string(name, bracket) : std::string(name);
    if (!IsLanguageName(head)) {
        if (what != nullptr) *what = head;
        return true;
    }
    if (bracket == nullptr) return false;
    for (const std::string& parameter : Parameters(name)) {
        // f() has one empty piece and no parameter
        if (parameter.find_first_not_of(" \t") == std::string::npos) continue;
        if (!IsLanguageName(parameter)) {
            if (what != nullptr) *what = parameter;
            return true;
        }
    }
    return false;
}

std::string LanguageConstantParameter(const char* prototype) {
    const char* p = prototype;
    while (*p != '\0' && *p != '(') ++p;
    while (*p != '\0' && *p != ')') {
        std::string parameter;
        for (++p; *p != '\0' && *p != ',' && *p != ')'; ++p)
            if (*p != ' ' && *p != '\t') parameter += *p;
        // Blanks are dropped here, unlike in Parameters, so "f(x, i )" returns "i". The first such
        // parameter is the one returned.
        if (IsLanguageConstantName(parameter.c_str())) return parameter;
    }
    return std::string();
}

bool IsUsableObjectName(const char* name, bool function) { return UnusedObjectNote(name, function).empty(); }

std::string UnusedObjectNote(const char* name, bool function) {
    // The order of the checks sets the note: "pi(x)" is reported as the calculator's pi, "f(pi)"
    // by its parameter, and only then is "2f(x)" reported as not a name.
    if (IsLanguageConstantName(name)) return "(not used: the calculator's " + LowerIdentifier(name) + ")";
    const std::string parameter = function ? LanguageConstantParameter(name) : std::string();
    if (!parameter.empty()) return "(not used: parameter " + parameter + ")";
    return HasUnreadableName(name, function) ? "(not used: not a name)" : std::string();
}

namespace {

void Collect(const CoreStashery::Folder& folder, bool functions, std::vector<std::string>& names) {
    // The objects of a folder come before those of its subfolders, and subfolders are visited
    // depth first in index order.
    for (int i = 0; i < folder.GetStasheryCount(); ++i)
        if (!IsUsableObjectName(folder.GetUserObject(i)->GetName(), functions))
            names.emplace_back(folder.GetUserObject(i)->GetName());
    for (int i = 0; i < folder.GetSubfoldersCount(); ++i) Collect(*folder.GetSubfolder(i), functions, names);
}

}  // namespace

std::vector<std::string> UnusableObjectNames(const UserObjectFolder& root, bool functions) {
    std::vector<std::string> names;
    Collect(root, functions, names);
    return names;
}

namespace {

// "The constant pi is", "The constants pi, e are" and the like.
std::string Subject(const std::vector<std::string>& names, const char* kind) {
    // The plural "s" and "are" depend only on the count. Names are joined in the order given.
    std::string text = std::string("The ") + kind + (names.size() > 1 ? "s" : "");
    for (std::size_t i = 0; i < names.size(); ++i) text += (i == 0 ? " " : ", ") + names[i];
    return text + (names.size() > 1 ? " are" : " is");
}

void Tell(std::string& notice, const std::vector<std::string>& names, bool constants) {
    std::vector<std::string> clashing, unreadable;
    // A name goes to the clashing group when it is a language constant. The parameter test counts
    // only for functions, so a constant whose text merely holds "(i)" is still grouped by its own
    // identifier. Every other name is worded as unreadable.
    for (const std::string& name : names)
        (IsLanguageConstantName(name.c_str()) || (!constants && !LanguageConstantParameter(name.c_str()).empty())
             ? clashing
             : unreadable)
            .push_back(name);
    const char* kind = constants ? "constant" : "function";
    const auto rename = [constants](const std::vector<std::string>& group) {
        return std::string(" Rename ") + (group.size() > 1 ? "them" : "it") + " in " +
               (constants ? "Customize constants." : "Customize functions.");
    };
    // A blank line is put in front of a paragraph only once notice already holds text, and this
    // spans both calls from UnusableObjectsNotice. A clashing constant and an unreadable function
    // therefore give two paragraphs, the constants first.
    if (!clashing.empty())
        notice += (notice.empty() ? "" : "\r\n\r\n") + Subject(clashing, kind) +
                  " kept but not used as written: e, pi and i are the calculator's own constants, read before any "
                  "user object or parameter." + rename(clashing);
    if (!unreadable.empty())
        notice += (notice.empty() ? "" : "\r\n\r\n") + Subject(unreadable, kind) +
                  " kept but not used: an expression cannot read " + (unreadable.size() > 1 ? "their" : "its") +
                  " name (a name is a letter followed by letters and digits)." + rename(unreadable);
}

}  // namespace

std::string UnusableObjectsNotice(const std::vector<std::string>& constants, const std::vector<std::string>& functions) {
    std::string notice;
    Tell(notice, constants, true);
    Tell(notice, functions, false);
    return notice;
}
