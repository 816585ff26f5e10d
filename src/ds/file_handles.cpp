// Text files (handles 1..31), the legacy single file (slot 0) and binary
// files (handles 1..31). Every file is a FileHandle: read whole when opened,
// written back to the save area when closed.
#include <array>
#include <cstdio>
#include <cstring>
#include <memory>

#include "ds/file_builtins.h"
#include "ds/file_state.h"
#include "platform/console.h"
#include "platform/file_handle.h"
#include "platform/save_area.h"
#include "vm/errors.h"

namespace {

constexpr int kSlots = kFileSlots;

// The single record behind File_Run(). Its INI and search parts are used by the other sources of
// the family.
FileRunState g_files;

std::array<TextSlot, kSlots>& Text() { return g_files.text; }
std::array<BinSlot, kSlots>& Bin() { return g_files.bin; }

void FileHandlesReport(const char* message) { Error_ReportRuntime(message, false); }

// Also works on a slot that is already closed, which Reset() and OpenLegacy() count on. The reset
// after the move leaves the slot's pointer null whatever FileHandle_Close did with it.
void CloseText(TextSlot& s) {
    if (s.handle) FileHandle_Close(std::move(s.handle));
    s.handle.reset();
    s.name.clear();
    s.state = kFileClosed;
}

void CloseBin(BinSlot& s) {
    if (s.handle) FileHandle_Close(std::move(s.handle));
    s.handle.reset();
    s.name.clear();
    s.open = false;
}

// Starts at 1 because slot 0 belongs to the legacy file. The slot is not reserved: it counts as
// free until its state is set, so a failed open has nothing to give back.
int FreeTextSlot() {
    for (int i = 1; i < kSlots; ++i)
        if (Text()[i].state == kFileClosed) return i;
    FileHandlesReport("Cannot open another file (maximum exceeded).");
    return -1;
}

// Turns the handle in args[0] into an open file. Numbers outside 1..31 are refused before the
// array is indexed, and a file open in the other direction is refused like a closed one. The slot
// keeps ownership, so the pointer is good only until that slot is closed.
FileHandle* TextFor(const KXValue* args, int need) {
    const int h = KXGI32(args, 0);
    if (h < 1 || h >= kSlots || Text()[h].state != need || !Text()[h].handle) {
        FileHandlesReport(need == kFileReading ? "File is not opened for reading." : "File not opened for writing.");
        return nullptr;
    }
    return Text()[h].handle.get();
}

// Bytes up to the end of the data or a line break; the break is left unread
// unless `withBreak`, when everything up to and including a LF is taken.
std::string ReadLine(FileHandle& f, bool withBreak, size_t limit = SIZE_MAX) {
    std::string out;
    while (!FileHandle_Eof(f) && out.size() < limit) {
        const int c = FileHandle_ReadChar(f);
        if (!withBreak && (c == '\r' || c == '\n')) {
            // Steps back one byte so that the break is the next thing read.
            FileHandle_Seek(f, FileHandle_Tell(f) - 1, 0);
            break;
        }
        // A 0xFF is dropped when the break is left unread and kept otherwise. A dropped one does
        // not count towards the limit.
        if (c != 0xFF || withBreak) out.push_back(static_cast<char>(c));
        // Only LF ends the line in this mode, so "ab\r\n" comes back as all four bytes.
        if (withBreak && c == '\n') break;
    }
    return out;
}

// A name a file opened for writing may have: one inside the save area.
bool Writable(const char* name) { return !LoadSave_ResolveSavePath(name).empty(); }

// Shared by the text open functions; gives the handle or -1. The state is set last, so after any
// failure the slot is still free, and a name left in it is overwritten by the next open.
int OpenText(const char* name, const char* mode, int state) {
    const int slot = FreeTextSlot();
    if (slot < 0) return -1;
    // Only writing needs a name inside the save area; a file for reading may come from the bundle.
    if (state == kFileWriting && !Writable(name)) {
        DebugConsole().Output("ERROR!!! :: Failed to open file: %s\n", name);
        return -1;
    }
    TextSlot& s = Text()[slot];
    s.name = name;
    s.handle = FileHandle_Open(name, mode);
    if (!s.handle) {
        DebugConsole().Output("ERROR!!! :: Failed to open file: %s\n", name);
        return -1;
    }
    s.state = state;
    return slot;
}

// The counterpart of TextFor for binary files. It does not look at the mode, so the byte functions
// test that themselves.
BinSlot* BinFor(const KXValue* args, const char* message) {
    const int h = KXGI32(args, 0);
    if (h < 1 || h >= kSlots || !Bin()[h].open || !Bin()[h].handle) {
        FileHandlesReport(message);
        return nullptr;
    }
    return &Bin()[h];
}

}  // namespace

FileRunState& File_Run() { return g_files; }

// The text loop includes slot 0, so the legacy file is closed with the others. A second call finds
// empty slots and does nothing more.
void FileRunState::Reset() {
    for (TextSlot& s : text) CloseText(s);
    for (BinSlot& s : bin) CloseBin(s);
    ini.reset();
    find = FileFindState{};
}

void File_CloseAll() { g_files.Reset(); }

// --- text files --------------------------------------------------------------------------

BUILTIN_FUNCTION(F_FileTextOpenRead) {
    // Stored first, so every early return below gives -1.
    SetResultReal(result, -1);
    const char* name = File_NameArg(args, 0);
    if (name == nullptr) return;
    if (!LoadSave_SaveFileExists(name) && !LoadSave_BundleFileExists(name)) {
        // FreeTextSlot is called for its report: with all slots taken, that error is given in
        // place of the missing-file message.
        if (FreeTextSlot() >= 0) DebugConsole().Output("ERROR!!! :: Failed to open file: %s\n", name);
        return;
    }
    SetResultReal(result, OpenText(name, "rt", kFileReading));
}

BUILTIN_FUNCTION(F_FileTextOpenWrite) {
    SetResultReal(result, -1);
    if (const char* name = File_NameArg(args, 0)) SetResultReal(result, OpenText(name, "wt", kFileWriting));
}

BUILTIN_FUNCTION(F_FileTextOpenAppend) {
    SetResultReal(result, -1);
    // A file only in the bundle is read from there and written to the save area.
    if (const char* name = File_NameArg(args, 0)) SetResultReal(result, OpenText(name, "at", kFileWriting));
}

BUILTIN_FUNCTION(F_FileTextOpenFromString) {
    SetResultReal(result, -1);
    // A slot is looked for before the argument's type, so with all slots taken only that error is
    // given.
    const int slot = FreeTextSlot();
    if (slot < 0) return;
    if (KXValue_Kind(&args[0]) != VALUE_STRING) {
        DebugConsole().Output("ERROR!!! :: wrong type for filename\n");
        return;
    }
    const char* text = KXValue_GetString(&args[0]);
    TextSlot& s = Text()[slot];
    // The handle is built here and its bytes are filled from the text, without opening anything by
    // name. A null text leaves it empty. From here on the slot reads like one opened by name.
    s.handle = std::make_unique<FileHandle>();
    if (text) s.handle->bytes.assign(text, text + std::strlen(text));
    s.name = "FileFromString";
    s.state = kFileReading;
    SetResultReal(result, slot);
}

// Only numbers outside 1..31 are reported. Closing handle 5 twice is silent, closing 32 is not.
BUILTIN_FUNCTION(F_FileTextClose) {
    const int h = KXGI32(args, 0);
    if (h < 1 || h >= kSlots) {
        FileHandlesReport("Trying to close text file that has not been opened.");
        return;
    }
    if (Text()[h].state != kFileClosed) CloseText(Text()[h]);
}

// The line break stays unread, so calling this again at the end of a line gives "" until
// file_text_readln takes the break.
BUILTIN_FUNCTION(F_FileTextReadString) {
    if (FileHandle* f = TextFor(args, kFileReading)) SetResultString(result, ReadLine(*f, false));
}

BUILTIN_FUNCTION(F_FileTextReadln) {
    if (FileHandle* f = TextFor(args, kFileReading)) SetResultString(result, ReadLine(*f, true));
}

BUILTIN_FUNCTION(F_FileTextReadReal) {
    if (FileHandle* f = TextFor(args, kFileReading)) {
        // Stays 0 when FileHandle_ReadReal stores nothing.
        double v = 0;
        FileHandle_ReadReal(*f, v);
        SetResultReal(result, v);
    }
}

BUILTIN_FUNCTION(F_FileTextEof) {
    if (FileHandle* f = TextFor(args, kFileReading)) SetResultReal(result, FileHandle_Eof(*f) ? 1 : 0);
}

BUILTIN_FUNCTION(F_FileTextEoln) {
    if (FileHandle* f = TextFor(args, kFileReading)) SetResultReal(result, FileHandle_Eoln(*f) ? 1 : 0);
}

BUILTIN_FUNCTION(F_FileTextWriteString) {
    // A null text writes nothing.
    if (FileHandle* f = TextFor(args, kFileWriting))
        if (const char* text = KXGS(args, 1)) FileHandle_WriteText(*f, text);
}

BUILTIN_FUNCTION(F_FileTextWriteReal) {
    if (FileHandle* f = TextFor(args, kFileWriting)) {
        char text[64];
        // Six significant digits and a trailing space, which keeps numbers written in a row apart:
        // 1234567 becomes "1.23457e+06 ".
        std::snprintf(text, sizeof text, "%g ", KXGR(args, 1));
        FileHandle_WriteText(*f, text);
    }
}

BUILTIN_FUNCTION(F_FileTextWriteln) {
    if (FileHandle* f = TextFor(args, kFileWriting)) FileHandle_WriteText(*f, "\n");
}

// --- the legacy single file (slot 0): resolved like every other file -------------

namespace {

// The counterpart of TextFor for slot 0, which needs no handle argument.
FileHandle* Legacy(int need) {
    TextSlot& s = Text()[0];
    if (s.state != need || !s.handle) {
        FileHandlesReport(need == kFileReading ? "File not opened for reading." : "File not opened for writing.");
        return nullptr;
    }
    return s.handle.get();
}

// The file that was open is closed first, even when the new open then fails. That order also
// writes its content back before the same name is read again. The state is set last, so a failed
// open leaves the slot closed.
void OpenLegacy(const char* name, const char* mode, int state) {
    TextSlot& s = Text()[0];
    CloseText(s);
    if (state == kFileWriting && !Writable(name)) return;
    s.handle = FileHandle_Open(name, mode);
    if (!s.handle) return;
    s.name = name;
    s.state = state;
}

}  // namespace

// Closes the earlier file even when the name is refused or found nowhere. Neither case is reported
// here; the reads that follow report that nothing is open.
BUILTIN_FUNCTION(F_FileOpenRead) {
    CloseText(Text()[0]);
    const char* name = File_NameArg(args, 0);
    if (name != nullptr && (LoadSave_SaveFileExists(name) || LoadSave_BundleFileExists(name)))
        OpenLegacy(name, "rt", kFileReading);
}

// Unlike file_open_read, a refused name is reported and leaves the earlier file open.
BUILTIN_FUNCTION(F_FileOpenWrite) {
    const char* name = File_NameArg(args, 0);
    if (name == nullptr) {
        FileHandlesReport("Error opening file for writing.");
        return;
    }
    OpenLegacy(name, "wt", kFileWriting);
}

BUILTIN_FUNCTION(F_FileOpenAppend) {
    const char* name = File_NameArg(args, 0);
    if (name == nullptr) {
        FileHandlesReport("Error opening file for appending.");
        return;
    }
    OpenLegacy(name, "at", kFileWriting);
}

BUILTIN_FUNCTION(F_FileClose) { CloseText(Text()[0]); }

BUILTIN_FUNCTION(F_FileReadString) {
    FileHandle* f = Legacy(kFileReading);
    if (f == nullptr) return;
    // At most 1024 bytes come back in one call: a line of 1500 bytes is given as 1024 and then
    // 476.
    const std::string line = ReadLine(*f, false, 1024);
    // The break that ended the text is consumed.
    if (!FileHandle_Eof(*f) && line.size() < 1024) {
        // With data left and fewer than 1024 bytes taken, ReadLine can only have stopped at a
        // break, so this character is CR or LF. After a CR the next byte is looked at without
        // reading it, so that CR LF counts as one break and a lone CR takes nothing more.
        const int c = FileHandle_ReadChar(*f);
        if (c == '\r' && !FileHandle_Eof(*f) && f->bytes[static_cast<size_t>(f->position)] == '\n')
            FileHandle_ReadChar(*f);
    }
    SetResultString(result, line);
}

BUILTIN_FUNCTION(F_FileReadln) {
    if (FileHandle* f = Legacy(kFileReading)) SetResultString(result, ReadLine(*f, true, 1024));
}

BUILTIN_FUNCTION(F_FileReadReal) {
    if (FileHandle* f = Legacy(kFileReading)) {
        double v = 0;
        FileHandle_ReadReal(*f, v);
        SetResultReal(result, v);
    }
}

// The same test as in Legacy(), with another wording of the message.
BUILTIN_FUNCTION(F_FileEof) {
    TextSlot& s = Text()[0];
    if (s.state != kFileReading || !s.handle) {
        FileHandlesReport("File is not opened for reading.");
        return;
    }
    SetResultReal(result, FileHandle_Eof(*s.handle) ? 1 : 0);
}

BUILTIN_FUNCTION(F_FileWriteString) {
    if (FileHandle* f = Legacy(kFileWriting))
        if (const char* text = KXGS(args, 0)) FileHandle_WriteText(*f, text);
}

BUILTIN_FUNCTION(F_FileWriteReal) {
    if (FileHandle* f = Legacy(kFileWriting)) {
        char text[400];
        // At least ten characters wide with four decimals and no separator after it: 3.14159
        // becomes "    3.1416".
        std::snprintf(text, sizeof text, "%10.4f", KXGR(args, 0));
        FileHandle_WriteText(*f, text);
    }
}

BUILTIN_FUNCTION(F_FileWriteln) {
    if (FileHandle* f = Legacy(kFileWriting)) FileHandle_WriteText(*f, "\n");
}

// --- binary files ----------------------------------------------------------------------

BUILTIN_FUNCTION(F_FileBinOpen) {
    SetResultReal(result, -1);
    int slot = -1;
    // Stops at the first free slot from 1 up; slot 0 is left out here as well, so handles start at
    // 1.
    for (int i = 1; i < kSlots && slot < 0; ++i)
        if (!Bin()[i].open) slot = i;
    if (slot < 0) {
        FileHandlesReport("Cannot open another file (maximum exceeded).");
        return;
    }
    const char* name = File_NameArg(args, 0);
    const int mode = KXGI32(args, 1);
    BinSlot& s = Bin()[slot];
    // A failed open can leave its name in a free slot; this clears it.
    CloseBin(s);
    if (name == nullptr) return;
    s.name = name;
    // Any mode but 0 may write, so the name has to resolve inside the save area.
    if (mode != 0 && !Writable(name)) {
        DebugConsole().Output("Error opening binary file %s\n", name);
        return;
    }
    // Mode 0 reads, mode 1 writes, and any other number opens for both.
    s.handle = FileHandle_Open(name, mode == 0 ? "rb" : mode == 1 ? "wb" : "rb+");
    if (!s.handle) {
        DebugConsole().Output("Error opening binary file %s\n", name);
        return;
    }
    s.mode = mode;
    // Set last, so each failure above leaves the slot free.
    s.open = true;
    SetResultReal(result, slot);
}

// Closes the file and opens it again by its stored name with "wb+". The mode becomes 1, so
// file_bin_read_byte refuses the handle from then on. When the second open fails, the slot is
// given up.
BUILTIN_FUNCTION(F_FileBinRewrite) {
    BinSlot* s = BinFor(args, "Trying to rewrite unopened file.");
    if (s == nullptr) return;
    FileHandle_Close(std::move(s->handle));
    s->handle = FileHandle_Open(s->name.c_str(), "wb+");
    s->mode = 1;
    if (!s->handle) s->open = false;
}

BUILTIN_FUNCTION(F_FileBinClose) {
    if (BinSlot* s = BinFor(args, "Trying to close unopened file.")) CloseBin(*s);
}

BUILTIN_FUNCTION(F_FileBinPosition) {
    if (BinSlot* s = BinFor(args, "File is not opened."))
        SetResultReal(result, static_cast<double>(FileHandle_Tell(*s->handle)));
}

// The size of the copy held in memory, not of the file on disk.
BUILTIN_FUNCTION(F_FileBinSize) {
    if (BinSlot* s = BinFor(args, "File is not opened."))
        SetResultReal(result, static_cast<double>(s->handle->bytes.size()));
}

BUILTIN_FUNCTION(F_FileBinSeek) {
    // The offset counts from the start of the file.
    if (BinSlot* s = BinFor(args, "File is not opened.")) FileHandle_Seek(*s->handle, KXGI32(args, 1), 0);
}

BUILTIN_FUNCTION(F_FileBinReadByte) {
    BinSlot* s = BinFor(args, "File is not opened.");
    if (s == nullptr) return;
    uint8_t byte = 0;
    // A write-only file and the end of the data give the same report, and the result is left as it
    // was.
    if (s->mode == 1 || FileHandle_Read(&byte, 1, 1, *s->handle) != 1) {
        FileHandlesReport("Error reading byte.");
        return;
    }
    SetResultReal(result, byte);
}

// Writing to a file opened with mode 0 is ignored without a report. Only the low eight bits are
// kept: 256 writes 0 and -1 writes 255.
BUILTIN_FUNCTION(F_FileBinWriteByte) {
    BinSlot* s = BinFor(args, "File is not opened.");
    if (s == nullptr || s->mode == 0) return;
    const uint8_t byte = static_cast<uint8_t>(KXGI32(args, 1));
    FileHandle_Write(&byte, 1, 1, *s->handle);
}
