// Two copies of the program share one "Settings.xml": before a copy writes
// it, what another copy saved meanwhile is merged in, so that neither loses
// the other's registers or tape lines. The copy's own options win.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// The registers' text (pieces "image=code," as Memory::Save writes them):
// a register's value and its display format are merged apart. Each one this
// copy changed since its last read or write of the file (ours differs from
// synced) is ours, every other one is the file's (theirs), where the file
// holds the register; so a new format here keeps the value another copy saved.
std::string MergeRegisterTexts(const std::string& ours, const std::string& synced, const std::string& theirs);

// The tape lines to write, newest first: the lines this copy added since its
// last read or write (ourNew), then the file's lines (theirs), at most
// maxLines. When this copy cleared its tape meanwhile, only the file's lines
// that were not there at that read or write (synced) stay: another copy's.
std::vector<std::string> MergeTapeLines(const std::vector<std::string>& ourNew, const std::vector<std::string>& theirs,
                                        const std::vector<std::string>& synced, bool cleared, std::size_t maxLines);
