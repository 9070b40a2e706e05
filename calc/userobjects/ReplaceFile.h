// Replacing a kept file so that a failure, or a kill at any moment, never
// leaves it half written; and the copies kept beside it.
#pragma once

#include <filesystem>
#include <string>

// Writes bytes to a temporary file beside path (named after this process),
// flushed to the disk, then moves it over path.
// False (path untouched, temporary file removed) when any step fails. After
// a save, the temporary files of path that killed processes left are removed.
bool WriteFileAtomically(const std::filesystem::path& path, const std::string& bytes);

// Moves source to target, replacing target; true when source is missing.
bool ReplaceFileWith(const std::filesystem::path& target, const std::filesystem::path& source);

// "<file>.bak": the version of the file that the last save replaced.
std::filesystem::path BackupPath(const std::filesystem::path& path);
// Writes goodBytes, the file as a save is about to replace it, to
// BackupPath(path). Only for bytes read whole and well formed, so that the
// backup is always a good copy (a copy, not a link: an editor that writes
// the file in place must not change the backup too). A backup that cannot be
// made does not stop the save: false is only for the caller to know.
bool KeepBackup(const std::filesystem::path& path, const std::string& goodBytes);
// "<file>.damaged": where a file that could not be read is kept aside, so
// that no save loses what is in it (never over the backup, which stays a
// good copy).
std::filesystem::path DamagedCopyPath(const std::filesystem::path& path);
// Keeps bytes, what path held when it could not be read, beside it: as
// DamagedCopyPath(path), or "<file>.2.damaged", "<file>.3.damaged"... where
// that name already holds other bytes, so that an earlier damaged file is
// never written over; the copy that already holds exactly these bytes where
// one does (two copies of the program, or two starts, meeting one damaged
// file keep it once). The copy's path; empty when it cannot be written.
std::filesystem::path KeepDamagedBytes(const std::filesystem::path& path, const std::string& bytes);
// KeepDamagedBytes of what path holds now; empty when it cannot be read.
std::filesystem::path KeepDamagedCopy(const std::filesystem::path& path);
