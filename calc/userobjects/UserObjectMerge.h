// Two copies of the program share the user-object files: before a copy
// writes a tree, what another copy saved since this one last read or wrote
// the file is merged into its tree. Objects are matched by name (without
// case, a function by the name before its "("); an object one copy changed,
// added or deleted takes that copy's change; one that both copies changed
// differently, or that one changed and the other deleted, is asked about.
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
// read or wrote it) and theirs (the file now). Objects the other copy added
// go to the folder of the same descriptions, made where missing. Without a
// question this copy's version is kept. Returns whether ours changed.
bool MergeObjectTrees(UserObjectFolder& ours, const UserObjectFolder& synced, const UserObjectFolder& theirs,
                      const ConflictQuestion& keepOurs);
