/*
 * Loads and saves the constants tree and the functions tree in turn, each through the root the
 * folder class keeps for it and the file of that name beside the executable. Both loops reach the
 * pair through TreeFiles, where index 0 is constants and 1 is functions. The unusable-name lists
 * keep that order, so UnusableObjectsNotice gets the constants first. With a problem hook, an
 * error in one file is passed to the hook and the loop goes on to the other file.
 */
#include "UserObjectFiles.h"

#include "Folder.h"
#include "ReservedNames.h"
#include "UserObjectNodes.h"

#include <string>
#include <vector>

namespace {

struct TreeFile {
    UserObjectTree tree;
    // The root is held by reference, so loading and saving replace the folder class's own root.
    CoreStashery::AutoPtr<CoreStashery::Folder>& root;
    const char* fileName;
};

TreeFile TreeFiles(int i) {
    if (i == 0) return {UserObjectTree::Constants, CoreStashery::Folder::m_pConstRoot, kConstantsFile};
    return {UserObjectTree::Functions, CoreStashery::Folder::m_pFunctRoot, kFunctionsFile};
}

// The objects of a loaded tree that expressions do not read as written.
std::vector<std::string> UnusableNames(const TreeFile& file) {
    if (!file.root) return {};
    return UnusableObjectNames(*UserObjectFolder::From(file.root.Get()), file.tree == UserObjectTree::Functions);
}

}  // namespace

void LoadUserObjectFiles(const UserObjectFileHooks& hooks) {
    std::vector<std::string> unusable[2];
    for (int i = 0; i < 2; ++i) {
        TreeFile file = TreeFiles(i);
        try {
            LoadObjectTree(file.root, file.fileName, hooks.problem);
        } catch (const Error& failure) {
            if (!hooks.problem) throw;
            hooks.problem(failure);
        }
        // This is also reached after a handled failure: LoadObjectTree leaves an empty folder as
        // root then, so no names are collected, but the menu is still rebuilt.
        unusable[i] = UnusableNames(file);
        if (hooks.treeChanged) hooks.treeChanged(file.tree);
    }
    // One notice for both files.
    const std::string notice = UnusableObjectsNotice(unusable[0], unusable[1]);
    if (notice.empty()) return;
    const Error told(notice.c_str(), static_cast<const char*>(nullptr));
    if (hooks.unusable) hooks.unusable(told);
    else if (hooks.problem) hooks.problem(told);
}

void SaveUserObjectFiles(const UserObjectFileHooks& hooks, SaveMerge merge) {
    for (int i = 0; i < 2; ++i) {
        TreeFile file = TreeFiles(i);
        try {
            ConflictQuestion keepOurs;
            // The wrapper adds which tree the conflict belongs to, as the hook's signature asks.
            if (hooks.keepOurs) keepOurs = [&](const ObjectConflict& conflict) { return hooks.keepOurs(file.tree, conflict); };
            // The menu is rebuilt only when the file was written; a save that returns false leaves
            // the tree untouched.
            if (SaveObjectTree(file.root, file.fileName, keepOurs, merge) && hooks.treeChanged) hooks.treeChanged(file.tree);
        } catch (const Error& failure) {
            if (!hooks.problem) throw;
            hooks.problem(failure);   // the other tree is still saved
        }
    }
}
