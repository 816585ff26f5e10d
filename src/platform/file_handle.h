// File handles of the file built-ins: a file is read whole into memory when
// opened, reads, writes and seeks work on that copy, and a handle that can
// write is written back to the save area in one piece when closed.
//
// Reads look in the save area first, then in the bundle, so a file the game
// rewrote reads back as written.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct FileHandle {
    std::vector<uint8_t> bytes;  // the file's bytes; size is the readable length
    int64_t position = 0;        // may lie past the end after a seek
    bool text = false;           // the mode held "t"
    bool writeBack = false;      // the mode held "w", "a" or "+"
    std::string name;            // kept for write-back only
};

// Mode letters: "t" text, "r" read, "w" write, "a" append, "+" update.
// nullptr when the file was to be read, was not found and the mode cannot
// write. In text mode a leading UTF-8 byte-order mark is passed over.
std::unique_ptr<FileHandle> FileHandle_Open(const char* name, const char* mode);
// Writes back when needed; false when that write failed.
bool FileHandle_Close(std::unique_ptr<FileHandle> handle);

// Block read and write of size x count bytes; give the number of whole items.
size_t FileHandle_Read(void* destination, size_t size, size_t count, FileHandle& handle);
size_t FileHandle_Write(const void* source, size_t size, size_t count, FileHandle& handle);
// The next byte; at or past the end 0xFF, and the position still advances.
int FileHandle_ReadChar(FileHandle& handle);
// Passes white space, then reads a decimal number (sign, digits, fraction,
// exponent); gives the number of characters it took (0: none).
int FileHandle_ReadReal(FileHandle& handle, double& out);
// Writes the text with every lone LF as CR LF; gives the bytes written.
size_t FileHandle_WriteText(FileHandle& handle, const char* text);
// Origin 0 start, 1 position, 2 end; gives the new position (not below 0).
int64_t FileHandle_Seek(FileHandle& handle, int64_t offset, int origin);
int64_t FileHandle_Tell(const FileHandle& handle);
bool FileHandle_Eof(const FileHandle& handle);
bool FileHandle_Eoln(const FileHandle& handle);
