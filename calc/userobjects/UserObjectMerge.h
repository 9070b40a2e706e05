// Two copies of the program share the user-object files: before a copy
// writes a tree, what another copy saved since this one last read or wrote
// the file is merged into its tree. Objects are matched by name (without
// case, a function by the name before its "("); folders of this copy by
// what they were at that read or write (UserObjectFolder::m_syncedId), the
// other copy's by their place, descriptions and content. A folder or object
// one copy added, deleted, renamed, hid or moved takes that copy's change;
// an object that both copies changed differently, or that one changed and
// the other deleted, is asked about.
#pragma once

#include <functional>
#include <string>

class UserObjectFolder;

struct ObjectConflict {
    enum Kind {
        kChangedInBoth,           // both changed it (or both added it) differently
        kChangedHereDeletedThere,
        kDeletedHereChangedThere,
    };
    Kind kind;
    std::string name;   // as this copy has it, else as the other copy has it
};

// True keeps this copy's version (or deletion), false takes the other copy's.
using ConflictQuestion = std::function<bool(const ObjectConflict&)>;

// Merges into ours the changes between synced (the file as this copy last
// read or wrote it) and theirs (the file now). What the other copy added or
// moved goes to the folder it has there (made here where missing; a folder
// both added with one description is one). A folder deleted there stays
// here while it holds anything this copy keeps or was changed here; when
// both renamed or moved one folder, this copy's name and place stay.
// Without a question this copy's version of an object is kept. Returns
// whether ours changed.
bool MergeObjectTrees(UserObjectFolder& ours, const UserObjectFolder& synced, const UserObjectFolder& theirs,
                      const ConflictQuestion& keepOurs);

// Numbers the folders of a tree as it is in its file (in preorder), so that
// the next merge knows which of them were there.
void NumberSyncedFolders(UserObjectFolder& root);
