// Little-endian byte buffer with back-patching, the building block of every
// chunk the assembler writes.
#pragma once

#include <cstdint>
#include <bit>
#include <cstring>
#include <functional>
#include <string_view>
#include <vector>

namespace dasm {

static_assert(std::endian::native == std::endian::little,
              "the data file is little-endian and is written from native values");

class ByteWriter {
  public:
    uint32_t size() const { return static_cast<uint32_t>(bytes_.size()); }
    const std::vector<uint8_t>& bytes() const { return bytes_; }
    std::vector<uint8_t>& bytes() { return bytes_; }

    void u8(uint8_t v) { bytes_.push_back(v); }
    void u16(uint16_t v) { put(&v, 2); }
    void u32(uint32_t v) { put(&v, 4); }
    void i32(int32_t v) { put(&v, 4); }
    void u64(uint64_t v) { put(&v, 8); }
    void f32(float v) { put(&v, 4); }
    void f64(double v) { put(&v, 8); }
    void raw(const void* p, size_t n) { put(p, n); }
    void text(std::string_view s) { put(s.data(), s.size()); }
    void zeros(size_t n) { bytes_.insert(bytes_.end(), n, 0); }
    void align(uint32_t to) {
        while (bytes_.size() % to != 0) bytes_.push_back(0);
    }

    void patchU32(uint32_t at, uint32_t v) { std::memcpy(&bytes_.at(at + 3) - 3, &v, 4); }
    void patchU16(uint32_t at, uint16_t v) { std::memcpy(&bytes_.at(at + 1) - 1, &v, 2); }
    uint32_t readU32(uint32_t at) const {
        uint32_t v;
        std::memcpy(&v, &bytes_.at(at + 3) - 3, 4);
        return v;
    }

  private:
    void put(const void* p, size_t n) {
        const auto* b = static_cast<const uint8_t*>(p);
        bytes_.insert(bytes_.end(), b, b + n);
    }
    std::vector<uint8_t> bytes_;
};

// A chunk of a "FORM" container: 4-character tag, u32 payload length, the
// payload (written by `payload`), padded to 4 bytes so the next chunk and
// every record stay word aligned.
inline void WriteChunk(ByteWriter& w, const char* tag, const std::function<void()>& payload) {
    w.text(std::string_view(tag, 4));
    const uint32_t lengthAt = w.size();
    w.u32(0);
    payload();
    w.align(4);
    w.patchU32(lengthAt, w.size() - lengthAt - 4);
}

}  // namespace dasm
