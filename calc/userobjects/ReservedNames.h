// Names a user object cannot have: those the expression language takes
// before any table, e, pi and i (in any case), and texts that do not scan as
// one name. A user constant or function of such a name could never be used.
#pragma once

#include <string>
#include <vector>

class UserObjectFolder;

// name: a constant's name or a function's prototype (its part before "(").
bool IsLanguageConstantName(const char* name);

// Whether text (blanks dropped) scans as one name of the language: a letter,
// then letters and digits. A constant's whole name, a function's part before
// "(" and each of its parameters must.
bool IsLanguageName(const std::string& text);
// A constant's name (function: false) or a function's prototype whose name
// part or a parameter is not IsLanguageName; the offending text in what.
bool HasUnreadableName(const char* name, bool function, std::string* what = nullptr);

// A function prototype's first parameter that IsLanguageConstantName (the
// body would read the constant, never the argument); empty when none is.
std::string LanguageConstantParameter(const char* prototype);

// Whether expressions read an object (a function: name is its prototype) as
// written: not when its name or one of its parameters IsLanguageConstantName,
// nor when they are no IsLanguageName.
bool IsUsableObjectName(const char* name, bool function);

// Why expressions do not read an object as written, as the tree and the
// menus mark it: "(not used: the calculator's pi)", "(not used: parameter i)",
// "(not used: not a name)"; empty when IsUsableObjectName.
std::string UnusedObjectNote(const char* name, bool function);

// The names of the objects of a tree that are not IsUsableObjectName, in tree order.
std::vector<std::string> UnusableObjectNames(const UserObjectFolder& root, bool functions);

// The one notice about such objects of both trees (their names, why, and
// where to rename them); empty when there are none.
std::string UnusableObjectsNotice(const std::vector<std::string>& constants, const std::vector<std::string>& functions);
