#include "UserObjectFiles.h"

#include "Folder.h"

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
