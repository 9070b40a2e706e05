// Loading and saving one user-object tree as a UTF-16LE XML file.
#pragma once

#include "AutoPtr.h"
#include "Errors.h"
#include "Folder.h"
#include "UserObjectMerge.h"

#include <filesystem>
#include <functional>

// Told of each object of a file that the store cannot hold (a name over 29 or
// a value over 99 characters): the object is left out and loading goes on.
using RefusedObjectHandler = std::function<void(const Error& refusal)>;

// Replaces root with the tree kept in the file at path. A missing file gives
// an empty root described "Root" and marked changed. Throws Error when the
// file cannot be read (133), is damaged or the XML component fails; root is
// then an empty folder without description, which no later save writes over
// the file unless the user changes the tree.
void LoadObjectTreeFromFile(CoreStashery::AutoPtr<CoreStashery::Folder>& root, const std::filesystem::path& path,
                            const RefusedObjectHandler& onRefused = nullptr);
// The same for fileName beside the executable (Error 132 when that path cannot be made).
void LoadObjectTree(CoreStashery::AutoPtr<CoreStashery::Folder>& root, const char* fileName,
                    const RefusedObjectHandler& onRefused = nullptr);

// Writes the tree when the root IsModified and returns whether it did; the
// folders' changed marks are cleared once the file is written. What another
// copy of the program wrote to the file since this tree was last read or
// written is merged in first (see UserObjectMerge.h; keepOurs answers the
// conflicts). Throws Error 134 when the file cannot be created or written.
// kUnlessChangedThere writes only where nothing is to be merged (the file as
// this tree last read or wrote it), so no node of the tree changes: for
// saves while a window holds the nodes; the merging save comes later.
enum class SaveMerge { kMerge, kUnlessChangedThere };
bool SaveObjectTreeToFile(CoreStashery::AutoPtr<CoreStashery::Folder>& root, const std::filesystem::path& path,
                          const ConflictQuestion& keepOurs = nullptr, SaveMerge merge = SaveMerge::kMerge);
bool SaveObjectTree(CoreStashery::AutoPtr<CoreStashery::Folder>& root, const char* fileName,
                    const ConflictQuestion& keepOurs = nullptr, SaveMerge merge = SaveMerge::kMerge);
