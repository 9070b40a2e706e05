// The two user-object trees and their files beside the executable.
#pragma once

#include "ObjectTreeFile.h"

#include <functional>

enum class UserObjectTree { Constants, Functions };

const char kConstantsFile[] = "Constants.xml";
const char kFunctionsFile[] = "Functions.xml";

struct UserObjectFileHooks {
    // A tree was loaded or written: its menu is to be rebuilt.
    std::function<void(UserObjectTree)> treeChanged;
    // A file that could not be loaded (its tree is then empty), or an object
    // left out of it. Without this hook a file's failure is thrown.
    std::function<void(const Error&)> problem;
    // Objects the loaded files hold that expressions do not read as written
    // (named e, pi or i, or with such a parameter, which the language takes
    // first, or with a name it cannot read): kept in the trees. Called once
    // after both files, with one text about all of them (UnusableObjectsNotice).
    // Without this hook it goes to the problem hook.
    std::function<void(const Error&)> unusable;
    // An object that this copy and another copy of the program both changed
    // (or one deleted): true keeps this copy's version. Without it, kept.
    std::function<bool(UserObjectTree, const ObjectConflict&)> keepOurs;
};

// Constants then functions; a file that fails does not keep the other from loading.
void LoadUserObjectFiles(const UserObjectFileHooks& hooks = {});
// Writes each changed tree; a failure to write (Error 134) goes to the problem
// hook, and the other tree is still written; without the hook it is thrown.
void SaveUserObjectFiles(const UserObjectFileHooks& hooks = {}, SaveMerge merge = SaveMerge::kMerge);
