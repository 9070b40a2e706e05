// Two copies of the program share one "Settings.xml": before a copy writes
// it, what another copy saved meanwhile is merged in, so that neither loses
// the other's registers or tape lines. The copy's own options win.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// What the user set in this copy since its last read or write of the file,
// register by register (missing entries: nothing).
struct RegisterChoices {
    std::vector<bool> values;    // assigned, whatever the value
    std::vector<bool> formats;   // a format chosen, whatever the format
};

// The registers' text (pieces "image=code," as Memory::Save writes them):
// a register's value and its display format are merged apart. Each one this
// copy set (chosen) or changed since its last read or write of the file
// (ours differs from synced) is ours, every other one is the file's
// (theirs), where the file holds the register; so a new format here keeps
// the value another copy saved, and an assignment here of the value the
// register had stays over another copy's.
std::string MergeRegisterTexts(const std::string& ours, const std::string& synced, const std::string& theirs,
                               const RegisterChoices& chosen = {});

// The tape lines to write, newest first: the lines this copy added since its
// last read or write (ourNew), then the file's lines (theirs), at most
// maxLines. When this copy cleared its tape meanwhile, only the file's lines
// that were not there at that read or write (synced) stay: another copy's.
std::vector<std::string> MergeTapeLines(const std::vector<std::string>& ourNew, const std::vector<std::string>& theirs,
                                        const std::vector<std::string>& synced, bool cleared, std::size_t maxLines);
