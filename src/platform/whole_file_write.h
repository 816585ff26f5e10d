// Replacing a file whole or not at all.
//
// A save that is cut short (the process killed, the disk full, the power
// gone) must never leave the player with neither the old file nor the new
// one. The bytes go to a temporary file in the target's own folder (so the
// rename below stays on one file system), are flushed to the disk, and only
// then take the target's name with one rename, which the system carries out
// whole; the folder is flushed afterwards so the new name survives a crash.
// On any failure the temporary file is removed and the old file is left as
// it was.
#pragma once

#include <cstddef>
#include <string>

// True when path now holds exactly the size bytes of data. The folder must
// exist. An existing file keeps its permission bits.
bool File_ReplaceWhole(const std::string& path, const void* data, size_t size);

// Removes the temporaries that writers which no longer run left in folder and
// the folders below it (a writer killed between creating its temporary and
// the rename). A temporary of a running process is its writer's and stays.
void File_RemoveStaleTemporaries(const std::string& folder);
