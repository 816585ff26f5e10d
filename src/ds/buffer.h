#pragma once
// Binary buffers: a block of bytes with a read/write position, typed
// little-endian items that respect an alignment, and a kind that decides what
// happens at the end of the block. Buffers the game creates live in one table
// and are named by their slot index; other code may own a Buffer directly.
//
// Guarantees every operation keeps, whatever the arguments:
// - no read or write outside the block (offsets and counts are clamped or the
//   operation is refused);
// - no endless loop: a wrap buffer of size 0 is always full, a grow buffer of
//   size 0 grows from 1, and wrap-round steps use division, not repetition;
// - sizes stay below kBufferMaxSize; growth beyond it fails like a full
//   fixed buffer.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "values/value.h"

enum BufferKind : int32_t {
    kBufferFixed = 0,
    kBufferGrow = 1,
    kBufferWrap = 2,
    kBufferFast = 3,
    kBufferVBuffer = 4,
};

enum BufferType : int32_t {
    kBufU8 = 1,
    kBufS8 = 2,
    kBufU16 = 3,
    kBufS16 = 4,
    kBufU32 = 5,
    kBufS32 = 6,
    kBufF16 = 7,
    kBufF32 = 8,
    kBufF64 = 9,
    kBufBool = 10,
    kBufString = 11,
    kBufU64 = 12,
    kBufText = 13,
};

// Result codes of Write, WriteArray and Read.
enum : int {
    kBufferOk = 0,
    kBufferBadType = -1,
    kBufferNoRoom = -2,
    kBufferUnsupported = -4,
};

// Largest size a buffer may reach (leaves room for the alignment pad).
inline constexpr int64_t kBufferMaxSize = INT32_MAX - 1024;

// Byte size of one item: 1, 2, 4 or 8; 0 for the texts and unknown types.
int32_t Buffer_TypeSize(int32_t type);
// The bytes of one item as Write and Poke store it (with fillRules, as Fill
// does: every integer type through the int32 getter); false for buffer_f16,
// an unknown type or a text argument that yields no text.
bool Buffer_EncodeItem(int32_t type, const KXValue* value, std::string& out, bool fillRules);
// The alignment a request gives: its low nine bits rounded up to a power of two.
int32_t Buffer_NormaliseAlignment(int32_t requested);

class Buffer {
  public:
    // A zero-filled buffer of `size` bytes (size and used size equal).
    Buffer(int32_t size, int32_t kind, int32_t alignment);
    // An empty grow buffer of alignment 1, used size 0, filled by loads and decodes.
    static std::unique_ptr<Buffer> Empty();
    // A fixed buffer of alignment 1 holding exactly these bytes.
    static std::unique_ptr<Buffer> FromBytes(std::vector<uint8_t> bytes);
    Buffer(const Buffer&) = delete;
    Buffer& operator=(const Buffer&) = delete;

    int32_t Kind() const { return kind_; }
    int32_t Alignment() const { return alignment_; }
    int32_t Size() const { return size_; }
    int32_t UsedSize() const { return used_; }
    int32_t Position() const { return position_; }
    int32_t Phase() const { return phase_; }
    uint8_t* Data() { return data_; }
    const uint8_t* Data() const { return data_; }
    // A number no other buffer of this process has: code that finds a buffer
    // again by its index after a while checks it is still the same buffer.
    uint64_t Serial() const { return serial_; }
    int32_t UseCount() const { return uses_; }
    void AddUse() { ++uses_; }
    void RemoveUse() {
        if (uses_ > 0) --uses_;
    }

    // Typed access.
    int Write(int32_t type, const KXValue* value);
    int WriteArray(int32_t type, const uint8_t* bytes, int32_t count);
    int Read(int32_t type, KXValue* result);
    int32_t Seek(int32_t base, int32_t offset);
    void Peek(int32_t offset, int32_t type, KXValue* result) const;
    void Poke(int32_t offset, int32_t type, const KXValue* value);
    // Writes a text with its terminator (a null text as the byte 4).
    int WriteString(const char* text);
    std::optional<std::string> ReadString();

    // Raw transfers (fwrite/fread-like): bytes moved.
    size_t WriteBytes(const void* source, size_t itemSize, size_t count);
    size_t ReadBytes(void* destination, size_t itemSize, size_t count);
    // False (and nothing changed) for a negative size or one past kBufferMaxSize.
    bool Resize(int32_t newSize);

    // Bulk operations (buffer_bulk.cpp).
    std::vector<uint8_t> CopyRangeOut(int32_t offset, int32_t size) const;
    int32_t Copy(int32_t sourceOffset, int32_t size, Buffer& destination, int32_t destinationOffset) const;
    bool Save(const char* name, int32_t offset, int32_t size) const;
    int Load(const char* name, int32_t sourceOffset, int32_t size, int32_t destinationOffset);
    std::optional<std::string> Base64Encode(int32_t offset, int32_t size) const;
    int Base64Decode(const char* text, int32_t destinationOffset, int32_t size);
    std::optional<std::string> Md5(int32_t offset, int32_t size) const;
    std::optional<std::string> Sha1(int32_t offset, int32_t size) const;
    void Fill(int32_t offset, int32_t count, int32_t type, const KXValue* value, int32_t stride, bool clearGaps);
    // Empty on failure (an empty range, or zlib refused).
    std::vector<uint8_t> Compress(int32_t offset, int32_t size) const;
    std::vector<uint8_t> Decompress() const;

    // What B1's grow and wrap flags are for this buffer as a destination.
    bool GrowsOnCopy() const { return kind_ == kBufferGrow || size_ == 0; }
    bool IsWrap() const { return kind_ == kBufferWrap; }
    // Raises the used size to `end` (never above the size).
    void RaiseUsed(int64_t end);

  private:
    Buffer() = default;
    void Allocate(int32_t size);
    void Align();
    // Position or offset brought into [0, size) of a wrap buffer (size > 0).
    int32_t WrapOffset(int64_t offset) const;
    // Advances the wrap position past the end as often as needed.
    void WrapPosition();
    bool GrowTo(int64_t needed, bool doubling);

    std::unique_ptr<uint8_t[]> raw_;
    uint8_t* data_ = nullptr;
    int32_t size_ = 0;
    int32_t alignment_ = 1;
    int32_t kind_ = kBufferGrow;
    int32_t position_ = 0;
    int32_t used_ = 0;
    int32_t phase_ = 0;
    int32_t uses_ = 0;
    uint64_t serial_ = 0;
};

// B1: copies a plain block into a buffer; the end offset, or -1 when refused.
int32_t Buffer_CopyMemoryIn(Buffer* buffer, const uint8_t* source, int64_t sourceSize, int64_t sourceOffset,
                            int64_t count, int64_t destinationOffset, bool grow, bool destinationWrap, bool sourceWrap);

// --- the buffer table ---------------------------------------------------------------
// A new table buffer; -1 for an unknown kind (nothing made) or a size the
// buffer cannot have.
int Buffer_Create(int32_t size, int32_t kind, int32_t alignment);
// Stores a buffer made elsewhere in the lowest free slot; gives the index.
int Buffer_Store(std::unique_ptr<Buffer> buffer);
Buffer* Buffer_Get(int index);
// The buffer at index when it is still the one with that serial.
Buffer* Buffer_GetSame(int index, uint64_t serial);
void Buffer_Delete(int index);
// Deletes every buffer and forgets the async group being built (end of
// run): a game played after this one in the process may begin its own.
void Buffer_FreeAll();
void BufferAsync_ForgetGroup();
int Buffer_CountAlive();
// Fatal "Illegal Buffer Index %d" and -1 for a missing buffer.
int Buffer_WriteValue(int index, int32_t type, const KXValue* value);
