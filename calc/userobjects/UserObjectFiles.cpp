#include "UserObjectFiles.h"

#include "AnsiText.h"
#include "Folder.h"
#include "ModuleFolder.h"
#include "ReservedNames.h"
#include "UserObjectNodes.h"

#include <string>
#include <vector>

namespace {

struct TreeFile {
    UserObjectTree tree;
    CoreStashery::AutoPtr<CoreStashery::Folder>& root;
    const char* fileName;
};

TreeFile TreeFiles(int i) {
    if (i == 0) return {UserObjectTree::Constants, CoreStashery::Folder::m_pConstRoot, kConstantsFile};
    return {UserObjectTree::Functions, CoreStashery::Folder::m_pFunctRoot, kFunctionsFile};
}

// Says which objects of a loaded tree are not used, and why.
void TellUnusable(const TreeFile& file, const UserObjectFileHooks& hooks) {
    if (!file.root) return;
    const std::vector<std::string> names = UnusableObjectNames(*UserObjectFolder::From(file.root.Get()));
    if (names.empty()) return;
    const bool constants = file.tree == UserObjectTree::Constants;
    std::string text = constants ? "The constant" : "The function";
    if (names.size() > 1) text += "s";
    for (std::size_t i = 0; i < names.size(); ++i) text += (i == 0 ? " " : ", ") + names[i];
    text += names.size() > 1 ? " are" : " is";
    text += " not used as written: e, pi and i are the calculator's own constants, read before any user object or "
            "parameter. ";
    text += names.size() > 1 ? "They are kept; rename them in " : "It is kept; rename it in ";
    text += constants ? "Customize constants." : "Customize functions.";
    std::string path;
    try {
        path = PathToAnsi(GetModuleFolderPath(file.fileName));
    } catch (const Error&) {
        path = file.fileName;
    }
    const Error notice(text.c_str(), path.c_str());
    if (hooks.unusable) hooks.unusable(notice);
    else if (hooks.problem) hooks.problem(notice);
}

}  // namespace

void LoadUserObjectFiles(const UserObjectFileHooks& hooks) {
    for (int i = 0; i < 2; ++i) {
        TreeFile file = TreeFiles(i);
        try {
            LoadObjectTree(file.root, file.fileName, hooks.problem);
        } catch (const Error& failure) {
            if (!hooks.problem) throw;
            hooks.problem(failure);
        }
        TellUnusable(file, hooks);
        if (hooks.treeChanged) hooks.treeChanged(file.tree);
    }
}

void SaveUserObjectFiles(const UserObjectFileHooks& hooks) {
    for (int i = 0; i < 2; ++i) {
        TreeFile file = TreeFiles(i);
        try {
            ConflictQuestion keepOurs;
            if (hooks.keepOurs) keepOurs = [&](const ObjectConflict& conflict) { return hooks.keepOurs(file.tree, conflict); };
            if (SaveObjectTree(file.root, file.fileName, keepOurs) && hooks.treeChanged) hooks.treeChanged(file.tree);
        } catch (const Error& failure) {
            if (!hooks.problem) throw;
            hooks.problem(failure);   // the other tree is still saved
        }
    }
}
