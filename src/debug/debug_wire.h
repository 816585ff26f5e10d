// The debugger's wire format: little-endian fields without padding, counted
// strings, and the framing of requests on the debugger's TCP connection.
//
// DebugWriter builds a reply (it can seek back to patch counts and sizes);
// DebugReader reads a request and never reads past what was received: a
// read beyond the end gives zero and marks the reader as failed, so a
// truncated request can only ever produce a short reply.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

inline constexpr uint32_t kDebugMagic = 0xBE11C0DEu;
inline constexpr uint32_t kDebugRequestHeaderSize = 44;
// Largest request the engine accepts. A request holds breakpoints, watches
// and lists of ids; none comes near this.
inline constexpr uint32_t kDebugMaxRequest = 4u << 20;

class DebugWriter {
  public:
    void U8(uint8_t v) { Raw(&v, 1); }
    void U16(uint16_t v) { Raw(&v, 2); }
    void U32(uint32_t v) { Raw(&v, 4); }
    void S32(int32_t v) { Raw(&v, 4); }
    void U64(uint64_t v) { Raw(&v, 8); }
    void F32(float v) { Raw(&v, 4); }
    void F64(double v) { Raw(&v, 8); }
    // A counted string with its terminating zero; null gives "<null>".
    void String(const char* text);
    void Raw(const void* data, size_t size);
    // Writes a u32 at an earlier offset (a count or size placeholder).
    void PatchU32(size_t at, uint32_t v);

    size_t Size() const { return bytes_.size(); }
    const std::vector<uint8_t>& Bytes() const { return bytes_; }
    void Clear() { bytes_.clear(); }

  private:
    std::vector<uint8_t> bytes_;
};

class DebugReader {
  public:
    DebugReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    uint32_t U32();
    int32_t S32() { return static_cast<int32_t>(U32()); }
    uint64_t U64();
    double F64();
    // A counted string: u32 n, then n bytes that hold the text and its zero.
    // A count beyond the request fails the reader.
    std::string String();
    // count bytes, or an empty vector (and a failed reader) past the end.
    std::vector<uint8_t> Bytes(uint32_t count);
    void Skip(size_t count);

    bool Ok() const { return ok_; }
    size_t Position() const { return pos_; }
    size_t Remaining() const { return size_ - pos_; }

  private:
    bool Take(void* out, size_t count);
    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
    bool ok_ = true;
};

// Gathers the bytes of the connection into whole requests. A request starts
// with magic, header size 44 and its total size; anything else, a total size
// below the 16 bytes every request has or above kDebugMaxRequest, poisons the
// stream (the connection is then dropped).
class DebugPacketAssembler {
  public:
    void Feed(const uint8_t* data, size_t size) { pending_.insert(pending_.end(), data, data + size); }
    // Moves the next whole request into out; false when none is complete yet.
    bool Next(std::vector<uint8_t>& out);
    bool Failed() const { return failed_; }
    // Bytes received and not yet taken as requests.
    size_t PendingBytes() const { return pending_.size(); }

  private:
    std::vector<uint8_t> pending_;
    bool failed_ = false;
};
