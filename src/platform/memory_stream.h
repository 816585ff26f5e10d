// CStream: a growable little-endian byte stream for in-memory records, with
// zlib-compressed blocks, hexadecimal text forms, and the support routines of
// the same module (CSV parsing, '#' newlines, next power of two).
//
// Layout of what the writers put down: integers 4 bytes, 64-bit integers and
// doubles 8 bytes, all little-endian; a string is a u32 byte length and the
// bytes (no terminator); a compressed block is a u32 length L and L bytes of
// a zlib stream (header and checksum included).
//
// Size is the capacity of the data block (for a stream loaded from a file the
// file's length); after writing, the bytes written are those before the
// position. A view reads another stream's bytes and must not outlive them.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CStream {
  public:
    explicit CStream(int64_t size = 0);
    CStream(const CStream&) = delete;
    CStream& operator=(const CStream&) = delete;

    // Takes the bytes as the stream's data, position 0.
    void SetBuffer(std::vector<uint8_t> data);
    uint8_t* GetData() { return data_; }
    const uint8_t* GetData() const { return data_; }
    int64_t GetSize() const { return size_; }
    uint32_t GetPosition() const { return static_cast<uint32_t>(position_); }
    int64_t Position() const { return position_; }
    void SetPosition(int64_t position);
    // Origin 0 start, 1 current, 2 end (size); other origins change nothing.
    // Gives the new position (never below 0).
    int64_t Seek(int64_t offset, int origin);
    bool IsView() const { return view_; }

    // Writers grow the data when needed, write at the position and advance.
    int64_t WriteBytes(const void* source, int64_t n);
    void WriteInteger(int32_t value);
    void WriteInt64(int64_t value);
    void WriteReal(double value);
    void WriteBoolean(int32_t flag);  // 1 when the low byte is 1, else 0
    void WriteString(const char* text);
    // A compressed block of the whole source (its size bytes); the source's
    // position is restored. False when compression failed.
    bool WriteCompressedStream(CStream& source);
    int64_t Reserve(int64_t n);

    // Readers give zero values at or past the size and then do not move. A
    // value cut short by the end of the data gives 0 and moves to the end.
    int32_t ReadInteger();
    int64_t ReadInt64();
    double ReadReal();
    bool ReadBoolean();
    int64_t ReadBytes(void* destination, int64_t n);
    // Length 0 (or the end) gives nullopt; a length running past the data
    // gives nullopt and moves to the end.
    std::optional<std::string> ReadString();
    std::unique_ptr<CStream> ReadStream();
    void SkipBlock();

    // n = 0: the whole source from its first byte; n > 0: up to n bytes from
    // the source's position; as view: this stream reads the source's next n
    // bytes in place. Gives the count.
    int64_t CopyFrom(CStream& source, int64_t n, bool asView);

    // Upper-case hexadecimal of the bytes before the position; nullopt when
    // the position is 0.
    std::optional<std::string> ToHexString() const;
    // The bytes of the text's leading hexadecimal digit pairs, position 0.
    void FromHexString(const char* text);

    // Reads the file from the save area, else the bundle, keeping the bytes
    // after the first skip ones. False (and empty) when found in neither.
    bool LoadFromFile(const char* name, int64_t skip = 0);
    // Writes the bytes before the position to the name resolved into the save
    // area (missing folders created); false when refused or not written.
    bool SaveToFile(const char* name) const;

  private:
    bool Grow(int64_t n);
    bool Have(int64_t n);
    void MakeOwned();
    template <typename T>
    T ReadValue();

    bool view_ = false;
    int64_t size_ = 0;
    int64_t position_ = 0;
    uint8_t* data_ = nullptr;       // into storage_, or another stream's bytes
    std::vector<uint8_t> storage_;  // owned bytes
};

int HexDigitValue(int character);
char HexDigitChar(int value);

// Inflates the compressed block at the position into a new stream (position
// 0), or nullptr; logs on the debug-output console.
std::unique_ptr<CStream> ZDecompressStream(CStream& stream);
// Deflate or inflate the source from its position to its size, appending to
// the destination; 0 on success, else a zlib error code or -1 (short append).
int ZCompressStreamData(CStream& source, CStream& destination, int level);
int ZDecompressStreamData(CStream& source, CStream& destination);

// A CSV text as rows of text cells: width from the first line, one row per
// line (a text ending with a line end has a last, empty row).
struct CsvTable {
    int width = 0;
    int height = 0;
    std::vector<std::vector<std::string>> cells;  // [row][column], width cells each
};
CsvTable CSV_Parse(const std::string& text);
// Reads the file from the save area, else the bundle; nullopt when missing or
// when its first line has no cell.
std::optional<CsvTable> CSV_LoadFile(const char* name);

// For games without the version-2 features: '#' becomes a newline and "\#"
// becomes '#', in place. Gives the character count.
int Text_HashNewlines(char* text, bool gameIsVersion2);
uint32_t NextPowerOfTwo(uint32_t n);
bool Platform_IsBigEndian();
void Support_Sleep(uint64_t microseconds);
