#pragma once
// The file family's run state as one record: the text and binary file slots
// (slot 0 is the legacy single file), the one open INI file and the search
// of file_find_first/file_find_next. A run's end resets it (File_CloseAll,
// in the ordered list of end-of-run resets): a game played after this one
// in the same process finds no file, INI file or search of this one's.
#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/file_handle.h"
#include "platform/ini_file.h"

inline constexpr int kFileSlots = 32;

enum FileTextState { kFileClosed = 0, kFileReading = 1, kFileWriting = 2 };

struct TextSlot {
    std::string name;
    std::unique_ptr<FileHandle> handle;
    int state = kFileClosed;
};

struct BinSlot {
    std::string name;
    std::unique_ptr<FileHandle> handle;
    int mode = 0;
    bool open = false;
};

struct FileFindState {
    std::vector<std::string> names;
    size_t index = 0;
    bool active = false;
};

struct FileRunState {
    std::array<TextSlot, kFileSlots> text;
    std::array<BinSlot, kFileSlots> bin;
    std::unique_ptr<IniFile> ini;
    FileFindState find;

    // Closes every file, writing back what was written. An INI file left
    // open is dropped as the end of the process drops it: only ini_close
    // writes one.
    void Reset();
};
// Main thread only.
FileRunState& File_Run();
