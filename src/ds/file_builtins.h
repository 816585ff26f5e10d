#pragma once
// The file family of built-ins: text and binary files, the legacy single
// file, the file system, file names, programs, INI, JSON, CSV and zip.
//
// Every name a game gives goes through the save area and the bundle: reads
// look in the save area first, then the bundle; writes go to the save area;
// names that leave it ("..", absolute paths elsewhere, symbolic links out of
// it), names with control characters (line breaks, tabs...) and names too
// long for a path are refused.
#include <string>
#include <vector>

#include "platform/host_table.h"
#include "values/getters.h"
#include "vm/builtin_registry.h"
#include "vm/builtin_result.h"

// What the file family needs from the program above it.
// clang-format off
#define DRAVIK_FILE_FAMILY_HOST_ENTRIES(ENTRY)              \
    /* The words of the command line, word 0 first. */      \
    ENTRY(arguments, const std::vector<std::string>* (*)())
// clang-format on
struct FileFamilyHost {
    DRAVIK_FILE_FAMILY_HOST_ENTRIES(DRAVIK_HOST_ENTRY)

    // Appends "FileFamilyHost.entry" for every entry still empty (the start-up check).
    DRAVIK_HOST_LIST_EMPTY(FileFamilyHost, DRAVIK_FILE_FAMILY_HOST_ENTRIES)
};
FileFamilyHost& File_Host();

// Registers the family in its fixed order (start-up, "File.." step).
void InitFileFunctions();
// Resets the family's run record (file_state.h): closes every open text,
// binary and legacy file, writing back what was written, drops the open
// INI file and forgets the file search (end of run).
void File_CloseAll();

// The name argument i when it is a text a file name may be; null otherwise.
const char* File_NameArg(const KXValue* args, int i);
bool File_NameAcceptable(const char* name);

// Unpacks every entry of the archive into the folder (a save-area path);
// gives the entry count, 0 when the archive does not open. Entries whose
// names would leave the folder are skipped.
int Command_Unzip(const std::string& archive, const std::string& destination);
