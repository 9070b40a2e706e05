// Names the expression language takes before any table: e, pi and i (in any
// case). A user constant or function of such a name could never be used.
#pragma once

#include <string>
#include <vector>

class UserObjectFolder;

// name: a constant's name or a function's prototype (its part before "(").
bool IsLanguageConstantName(const char* name);

// A function prototype's first parameter that IsLanguageConstantName (the
// body would read the constant, never the argument); empty when none is.
std::string LanguageConstantParameter(const char* prototype);

// Whether expressions read an object as written: not when its name or (for a
// function) one of its parameters IsLanguageConstantName.
bool IsUsableObjectName(const char* name);

// Why expressions do not read an object as written, as the tree and the
// menus mark it: "(not used: the calculator's pi)", "(not used: parameter i)";
// empty when IsUsableObjectName.
std::string UnusedObjectNote(const char* name);

// The names of the objects of a tree that are not IsUsableObjectName, in tree order.
std::vector<std::string> UnusableObjectNames(const UserObjectFolder& root);
