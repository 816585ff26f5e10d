/*
 * Keeps a growable block of bytes with one position shared by reading and writing, and builds zlib
 * compression, hex text and file loading on top of it. Writes go through one path that first makes
 * room, copying borrowed bytes if the stream is a view, while number reads go through one bounds
 * check. Size is the block's capacity, so after writing the position tells how much is real data,
 * and a reader must rewind first. Compressed blocks are built in a temporary stream and stored
 * behind their length. Separate helpers turn CSV text into a table of equal-width rows and rewrite
 * '#' marks in place.
 */
#include "platform/memory_stream.h"

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/memory_manager.h"
#include "platform/save_area.h"

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// The initial bytes count as size at once, so they read back as zeros. With size 0 or less the
// data pointer stays null until the first write makes room.
CStream::CStream(int64_t size) {
    if (size > 0) {
        storage_.assign(static_cast<size_t>(size), 0);
        data_ = storage_.data();
        size_ = size;
    }
}

void CStream::SetBuffer(std::vector<uint8_t> data) {
    storage_ = std::move(data);
    view_ = false;
    size_ = static_cast<int64_t>(storage_.size());
    // Taken after the move, because the pointer must refer to the bytes now held in storage_. An
    // empty buffer gives null, the same state as a new empty stream.
    data_ = storage_.empty() ? nullptr : storage_.data();
    position_ = 0;
}

// Only the lower bound is enforced. A position past the size makes readers report the end, and a
// later write fills the gap with zeros: size 4, position 10, writing 2 bytes grows the block to 12
// with bytes 4 to 9 zero.
void CStream::SetPosition(int64_t position) { position_ = std::max<int64_t>(position, 0); }

int64_t CStream::Seek(int64_t offset, int origin) {
    switch (origin) {
        case 0:
            SetPosition(offset);
            break;
        case 1:
            SetPosition(position_ + offset);
            break;
        case 2:
            // Counts from the capacity, not from the last byte written: with size 100, offset -4
            // gives 96.
            SetPosition(size_ + offset);
            break;
        default:
            break;
    }
    return position_;
}

// A view that is about to be written gets its own copy first.
void CStream::MakeOwned() {
    if (!view_) return;
    // Copies the whole viewed range, not just the part before the position, so offsets stay valid
    // and the position needs no change.
    storage_.assign(data_, data_ + size_);
    data_ = storage_.empty() ? nullptr : storage_.data();
    view_ = false;
}

// Room for n bytes at the position: the block grows to max(2 x size,
// position + n), new bytes zero.
bool CStream::Grow(int64_t n) {
    // Must come before the room test: a write that already fits would otherwise land in the other
    // stream's bytes.
    MakeOwned();
    if (n <= size_ - position_) return true;
    // Doubling keeps a run of small writes from reallocating each time. Size 16, position 14 and n
    // = 4 give max(32, 18) = 32; an empty stream writing 4 bytes gets exactly 4.
    int64_t newSize = std::max(size_ * 2, position_ + n);
    try {
        storage_.resize(static_cast<size_t>(newSize), 0);
    } catch (const std::exception&) {
        // A failed resize leaves the old block as it was, so the stream keeps its data, size and
        // position and the write reports 0.
        return false;
    }
    // The resize may have moved the block, so the pointer has to be fetched again.
    data_ = storage_.data();
    size_ = newSize;
    return true;
}

// All or nothing: gives n, or 0 with the position unmoved. Null sources and counts of 0 or less
// are refused before any growth.
int64_t CStream::WriteBytes(const void* source, int64_t n) {
    if (n <= 0 || source == nullptr || !Grow(n)) return 0;
    std::memmove(data_ + position_, source, static_cast<size_t>(n));
    position_ += n;
    return n;
}

void CStream::WriteInteger(int32_t value) {
    uint8_t b[4];
    // Shifting the unsigned value puts the low byte first whatever the host's byte order:
    // 0x01020304 is stored as 04 03 02 01.
    for (int i = 0; i < 4; ++i) b[i] = static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i));
    WriteBytes(b, 4);
}

void CStream::WriteInt64(int64_t value) {
    uint8_t b[8];
    for (int i = 0; i < 8; ++i) b[i] = static_cast<uint8_t>(static_cast<uint64_t>(value) >> (8 * i));
    WriteBytes(b, 8);
}

void CStream::WriteReal(double value) {
    int64_t bits;
    // Copies the bit pattern rather than converting the number, so negative zero and NaN survive a
    // round trip through ReadReal.
    std::memcpy(&bits, &value, 8);
    WriteInt64(bits);
}

// Looks at the low byte alone: 257 (0x101) writes 1, while 2 writes 0.
void CStream::WriteBoolean(int32_t flag) { WriteInteger((flag & 0xFF) == 1 ? 1 : 0); }

void CStream::WriteString(const char* text) {
    // Null is written like an empty string, as length 0, and ReadString gives nullopt for both.
    uint32_t length = text ? static_cast<uint32_t>(std::strlen(text)) : 0;
    WriteInteger(static_cast<int32_t>(length));
    WriteBytes(text, length);
}

// Makes room without moving the position. The size may grow by more than n because of the doubling
// in Grow.
int64_t CStream::Reserve(int64_t n) {
    if (n < 1 || !Grow(n)) return 0;
    return n;
}

bool CStream::WriteCompressedStream(CStream& source) {
    int64_t saved = source.position_;
    // ZCompressStreamData starts at the source's position, so it is set to 0 to cover the whole
    // source, then restored on failure too.
    source.position_ = 0;
    // The length goes in front of the block but is known only after compression, hence the
    // temporary stream. A failure also leaves this stream untouched.
    CStream packed;
    int rc = ZCompressStreamData(source, packed, Z_DEFAULT_COMPRESSION);
    source.position_ = saved;
    if (rc != 0) return false;
    // Uses the position, since the temporary stream's size may include unused doubled capacity.
    WriteInteger(static_cast<int32_t>(packed.position_));
    WriteBytes(packed.data_, packed.position_);
    return true;
}

// True when n bytes can be read at the position. At or past the end nothing
// moves; a value cut short by the end moves to the end.
bool CStream::Have(int64_t n) {
    if (position_ >= size_) return false;
    // With size 10 and position 8, a 4-byte read finds only 2 bytes: it moves to 10 and the reader
    // gives 0, so later reads see the end.
    if (size_ - position_ < n) {
        position_ = size_;
        return false;
    }
    return true;
}

template <typename T>
T CStream::ReadValue() {
    if (!Have(sizeof(T))) return T{};
    uint64_t v = 0;
    // Builds the value byte by byte, so neither the host's byte order nor the alignment of the
    // position matters. T must be 4 or 8 bytes wide, the two cases copied out below.
    for (size_t i = 0; i < sizeof(T); ++i)
        v |= static_cast<uint64_t>(data_[position_ + static_cast<int64_t>(i)]) << (8 * i);
    position_ += sizeof(T);
    T out;
    if constexpr (sizeof(T) == 4) {
        uint32_t v32 = static_cast<uint32_t>(v);
        std::memcpy(&out, &v32, 4);
    } else {
        std::memcpy(&out, &v, 8);
    }
    return out;
}

int32_t CStream::ReadInteger() { return ReadValue<int32_t>(); }
int64_t CStream::ReadInt64() { return ReadValue<int64_t>(); }
double CStream::ReadReal() { return ReadValue<double>(); }
bool CStream::ReadBoolean() { return ReadValue<int32_t>() != 0; }

int64_t CStream::ReadBytes(void* destination, int64_t n) {
    if (position_ >= size_ || n <= 0 || destination == nullptr) return 0;
    // Unlike the number readers, this delivers a partial result near the end; the caller must
    // check the count.
    int64_t count = std::min(n, size_ - position_);
    std::memcpy(destination, data_ + position_, static_cast<size_t>(count));
    position_ += count;
    return count;
}

std::optional<std::string> CStream::ReadString() {
    if (position_ >= size_) return std::nullopt;
    uint32_t length = static_cast<uint32_t>(ReadInteger());
    if (length == 0) return std::nullopt;
    // The unsigned length is widened to 64 bits, so a huge value such as 0xFFFFFFFF stays positive
    // and fails this test.
    if (size_ - position_ < static_cast<int64_t>(length)) {
        position_ = size_;
        return std::nullopt;
    }
    std::string text(reinterpret_cast<const char*>(data_ + position_), length);
    position_ += length;
    return text;
}

// Null means the position was already at the end; a stored length of 0 gives an empty stream
// instead. A length running past the data yields just the bytes that are left.
std::unique_ptr<CStream> CStream::ReadStream() {
    if (position_ >= size_) return nullptr;
    uint32_t n = static_cast<uint32_t>(ReadInteger());
    auto stream = std::make_unique<CStream>();
    // The test is needed because CopyFrom takes n = 0 to mean the whole source.
    if (n > 0) {
        stream->CopyFrom(*this, n, false);
        stream->position_ = 0;
    }
    return stream;
}

void CStream::SkipBlock() {
    if (position_ >= size_) return;
    uint32_t n = static_cast<uint32_t>(ReadInteger());
    // May land past the size when the stored length is too large; readers then treat it as the
    // end. Works for strings and compressed blocks alike, as both start with a u32 length.
    position_ += n;
}

int64_t CStream::CopyFrom(CStream& source, int64_t n, bool asView) {
    if (&source == this || n < 0) return 0;
    // In this case the source's position is ignored and then moved to its end, and asView has no
    // effect.
    if (n == 0) {
        int64_t count = source.size_;
        WriteBytes(source.data_, count);
        source.position_ = source.size_;
        return count;
    }
    if (!asView) {
        int64_t count = std::max<int64_t>(0, std::min(n, source.size_ - source.position_));
        WriteBytes(source.data_ + source.position_, count);
        source.position_ += count;
        return count;
    }
    // A view never reaches past the source's bytes.
    int64_t count = std::max<int64_t>(0, std::min(n, source.size_ - source.position_));
    // Frees the stream's own bytes, as a view owns none. The pointer taken next aims into the
    // source's block, so it stays valid only while that block is neither moved nor replaced.
    storage_.clear();
    storage_.shrink_to_fit();
    data_ = count > 0 ? source.data_ + source.position_ : nullptr;
    size_ = count;
    // Leaves the position after the bytes, just as a copy into an empty stream would; callers set
    // it to 0 before reading.
    position_ = count;
    view_ = true;
    source.position_ += count;
    return count;
}

std::optional<std::string> CStream::ToHexString() const {
    if (position_ <= 0) return std::nullopt;
    // The position may lie past the size, so the count is held to the bytes that exist.
    int64_t count = std::min(position_, size_);
    std::string text;
    text.reserve(static_cast<size_t>(count) * 2);
    for (int64_t i = 0; i < count; ++i) {
        text.push_back(HexDigitChar(data_[i] >> 4));
        text.push_back(HexDigitChar(data_[i]));
    }
    return text;
}

namespace {

bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }

}  // namespace

void CStream::FromHexString(const char* text) {
    if (text == nullptr || *text == '\0') return;
    std::vector<uint8_t> bytes;
    // Tests p[0] before p[1], so the terminator is never passed. An odd last digit is ignored:
    // "4A6" gives the single byte 0x4A. A bad first pair leaves an empty stream, while null or
    // empty text changes nothing.
    for (const char* p = text; p[0] != '\0' && p[1] != '\0'; p += 2) {
        if (!IsHexDigit(p[0]) || !IsHexDigit(p[1])) break;
        bytes.push_back(static_cast<uint8_t>(HexDigitValue(p[0]) * 16 + HexDigitValue(p[1])));
    }
    SetBuffer(std::move(bytes));
}

bool CStream::LoadFromFile(const char* name, int64_t skip) {
    std::optional<FileBytes> bytes = LoadSave_ReadSaveOrBundleFile(name);
    // SetBuffer resets the position to 0, so it is saved here and put back whether or not the file
    // was found.
    int64_t keep = position_;
    if (!bytes) {
        SetBuffer({});
        position_ = keep;
        return false;
    }
    // Keeps the erase within the file: a skip beyond its length leaves no bytes, and a negative
    // one skips nothing.
    skip = std::clamp<int64_t>(skip, 0, static_cast<int64_t>(bytes->size()));
    bytes->erase(bytes->begin(), bytes->begin() + skip);
    SetBuffer(std::move(*bytes));
    position_ = keep;
    return true;
}

bool CStream::SaveToFile(const char* name) const {
    // Like every other write, the name is resolved into the save area: a
    // name that leads elsewhere is refused, never written.
    if (name == nullptr) return false;
    const int64_t count = std::max<int64_t>(0, std::min(position_, size_));
    return LoadSave_WriteFile(name, data_, static_cast<size_t>(count));
}

// Letters have bit 0x40 set and low bits counting from 1, so 'A' (0x41) and 'a' (0x61) both give 9
// + 1 = 10, and '7' (0x37) gives 7. Nothing is validated here; FromHexString checks each digit
// first.
int HexDigitValue(int character) { return ((character & 0x40) ? 9 : 0) + (character & 15); }

char HexDigitChar(int value) { return "0123456789ABCDEF"[value & 15]; }

namespace {

constexpr size_t kZChunk = 16384;

// zlib's allocations for inflating: zero-filled blocks of the memory manager.
voidpf CStream_ZAlloc(voidpf, uInt items, uInt size) {
    // Multiplied in 64 bits so that two large 32-bit factors can't wrap to a small size. A null
    // result makes zlib report Z_MEM_ERROR.
    uint64_t bytes = uint64_t(items) * size;
    if (bytes == 0 || bytes > kMemMaxRequest) return Z_NULL;
    return MemAlloc(static_cast<size_t>(bytes), __FILE__, __LINE__, true);
}

void CStream_ZFree(voidpf, voidpf address) { MemFree(address); }

}  // namespace

int ZCompressStreamData(CStream& source, CStream& destination, int level) {
    z_stream z{};
    int rc = deflateInit(&z, level);
    if (rc != Z_OK) return rc;
    uint8_t out[kZChunk];
    int flush;
    do {
        int64_t left = std::max<int64_t>(0, source.GetSize() - source.Position());
        size_t take = static_cast<size_t>(std::min<int64_t>(left, kZChunk));
        // An empty source goes straight to Z_FINISH with no input, which still yields a complete
        // zlib stream.
        z.next_in = take ? source.GetData() + source.Position() : nullptr;
        z.avail_in = static_cast<uInt>(take);
        source.SetPosition(source.Position() + static_cast<int64_t>(take));
        // Decided after the position has moved, so the chunk that reaches the end is the one that
        // finishes the stream.
        flush = source.Position() >= source.GetSize() ? Z_FINISH : Z_NO_FLUSH;
        // A completely filled output buffer means more output may be waiting, so deflate is called
        // again before new input is supplied.
        do {
            z.next_out = out;
            z.avail_out = kZChunk;
            deflate(&z, flush);
            int64_t produced = static_cast<int64_t>(kZChunk - z.avail_out);
            if (produced > 0 && destination.WriteBytes(out, produced) != produced) {
                deflateEnd(&z);
                return -1;
            }
        } while (z.avail_out == 0);
    } while (flush != Z_FINISH);
    deflateEnd(&z);
    return 0;
}

int ZDecompressStreamData(CStream& source, CStream& destination) {
    z_stream z{};
    z.zalloc = CStream_ZAlloc;
    z.zfree = CStream_ZFree;
    int rc = inflateInit(&z);
    if (rc != Z_OK) return rc;
    uint8_t out[kZChunk];
    rc = Z_OK;
    while (rc != Z_STREAM_END) {
        int64_t left = std::max<int64_t>(0, source.GetSize() - source.Position());
        if (left == 0) {
            rc = Z_DATA_ERROR;  // the input ended before the zlib stream did
            break;
        }
        size_t take = static_cast<size_t>(std::min<int64_t>(left, kZChunk));
        z.next_in = source.GetData() + source.Position();
        z.avail_in = static_cast<uInt>(take);
        do {
            z.next_out = out;
            z.avail_out = kZChunk;
            rc = inflate(&z, Z_NO_FLUSH);
            // Z_NEED_DICT is not an error code to zlib, but no dictionary is ever supplied here,
            // so it has to end the loop as bad data.
            if (rc == Z_NEED_DICT) rc = Z_DATA_ERROR;
            if (rc == Z_DATA_ERROR || rc == Z_MEM_ERROR || rc == Z_STREAM_ERROR) {
                inflateEnd(&z);
                return rc;
            }
            int64_t produced = static_cast<int64_t>(kZChunk - z.avail_out);
            if (produced > 0 && destination.WriteBytes(out, produced) != produced) {
                inflateEnd(&z);
                return -1;
            }
        } while (z.avail_out == 0 && rc != Z_STREAM_END);
        // Counts just the input inflate consumed: 100 bytes offered with 30 left over advance by
        // 70. The source thus ends right after the zlib stream, even when other data follows it.
        source.SetPosition(source.Position() + static_cast<int64_t>(take - z.avail_in));
        // Z_BUF_ERROR just means no progress was possible this time. The loop goes on with more
        // input, or ends as Z_DATA_ERROR if none is left.
        if (rc == Z_BUF_ERROR) rc = Z_OK;
    }
    inflateEnd(&z);
    return rc == Z_STREAM_END ? 0 : rc;
}

std::unique_ptr<CStream> ZDecompressStream(CStream& stream) {
    int64_t length = 0;
    if (stream.Position() < stream.GetSize()) length = static_cast<uint32_t>(stream.ReadInteger());
    CStream input;
    if (length > 0) {
        // A view spares a copy of the compressed bytes and stops inflation from reading beyond the
        // block. It also moves the caller's stream past the block, even when inflation then fails.
        input.CopyFrom(stream, length, true);
        input.SetPosition(0);
    } else {
        input.CopyFrom(stream, 0, false);
        input.SetPosition(0);
    }
    DebugConsole().Output("ZDecompressStream %d\n", static_cast<int>(length));
    auto out = std::make_unique<CStream>();
    if (ZDecompressStreamData(input, *out) != 0) return nullptr;
    DebugConsole().Output("Done ZDecompressStream\n");
    out->SetPosition(0);
    return out;
}

// ---------------------------------------------------------------------------
// CSV files into rows of text cells.

namespace {

// Lines end at CR, LF or CR LF; a text ending with a line end has a last,
// empty line. Blank lines are kept as rows.
std::vector<std::string> CSV_SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            lines.push_back(text.substr(start, i - start));
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            start = i + 1;
        }
    }
    // Runs even for empty text, so there is at least one line; CSV_Parse relies on that when it
    // takes the first.
    lines.push_back(text.substr(start));
    return lines;
}

int CSV_CountColumns(const std::string& line) {
    int columns = 1;
    // Commas between quotes don't separate cells: a,"b,c",d counts as 3 columns. An empty line
    // counts as 1.
    bool quoted = false;
    for (char c : line) {
        if (c == '"')
            quoted = !quoted;
        else if (c == ',' && !quoted)
            ++columns;
    }
    return columns;
}

std::vector<std::string> CSV_ParseLine(const std::string& line) {
    std::vector<std::string> cells;
    std::string cell;
    bool inQuotedCell = false;
    bool pendingQuote = false;  // not cleared between the cells of a line
    bool atCellStart = true;
    for (size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (c == '"') {
            if (atCellStart && !inQuotedCell) {
                inQuotedCell = true;
                atCellStart = false;
                continue;
            }
            // Inside a quoted cell, a quote ends it only before a comma or the end of the line. In
            // "a ""b""c",d the doubled quotes each give one quote, and the quote before the comma
            // closes the cell as a "b"c.
            bool closes = i + 1 == line.size() || line[i + 1] == ',';
            if (inQuotedCell && closes) {
                inQuotedCell = false;
                continue;
            }
            // A doubled quote gives one quote; a lone one is dropped.
            if (pendingQuote) cell.push_back('"');
            pendingQuote = !pendingQuote;
            atCellStart = false;
            continue;
        }
        if (c == ',' && !inQuotedCell) {
            cells.push_back(std::move(cell));
            cell.clear();
            atCellStart = true;
            continue;
        }
        cell.push_back(c);
        atCellStart = false;
    }
    cells.push_back(std::move(cell));
    return cells;
}

}  // namespace

CsvTable CSV_Parse(const std::string& text) {
    CsvTable table;
    std::vector<std::string> lines = CSV_SplitLines(text);
    table.width = CSV_CountColumns(lines.front());
    table.height = static_cast<int>(lines.size());
    table.cells.reserve(lines.size());
    for (const std::string& line : lines) {
        // Lines with fewer cells than the first are padded with empty ones, so every row can be
        // indexed up to the width.
        std::vector<std::string> cells = CSV_ParseLine(line);
        // Cells beyond the first line's width are dropped.
        cells.resize(static_cast<size_t>(table.width));
        table.cells.push_back(std::move(cells));
    }
    return table;
}

std::optional<CsvTable> CSV_LoadFile(const char* name) {
    std::optional<FileBytes> bytes = LoadSave_ReadSaveOrBundleFile(name);
    if (!bytes) return std::nullopt;
    CsvTable table = CSV_Parse(std::string(bytes->begin(), bytes->end()));
    if (table.width < 1) return std::nullopt;
    return table;
}

// ---------------------------------------------------------------------------
// Support routines.

int Text_HashNewlines(char* text, bool gameIsVersion2) {
    if (text == nullptr) return 0;
    // Counts UTF-8 characters rather than bytes: continuation bytes (10xxxxxx) are not counted, so
    // a two-byte letter adds 1.
    auto isLead = [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; };
    int count = 0;
    if (gameIsVersion2) {
        for (const char* p = text; *p; ++p) count += isLead(*p);
        return count;
    }
    // Writing in place works because each input byte produces at most one output byte, so out
    // never overtakes p.
    char* out = text;
    for (const char* p = text; *p; ++p) {
        if (*p == '#') {
            // The backslash was already copied and counted, so swapping it for '#' leaves the
            // count alone: "a\#b#c" becomes a, #, b, newline, c and gives 5.
            if (out > text && out[-1] == '\\') {
                out[-1] = '#';  // "\#" is a literal '#': replaces the backslash
                continue;
            }
            *out++ = '\n';
            ++count;
            continue;
        }
        count += isLead(*p);
        *out++ = *p;
    }
    *out = '\0';
    return count;
}

uint32_t NextPowerOfTwo(uint32_t n) {
    // Above 2^31 no 32-bit power of two is large enough, and the shift would reach 0 and loop
    // forever. Otherwise 5 gives 8, and 8 stays 8.
    if (n == 0 || n > 0x80000000u) return 0;
    uint32_t p = 1;
    while (p < n) p <<= 1;
    return p;
}

bool Platform_IsBigEndian() { return false; }

void Support_Sleep(uint64_t microseconds) { Timing_Sleep(microseconds); }
