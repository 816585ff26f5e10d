#pragma once
// The byte streams behind the ds text forms: little-endian items rendered as
// upper-case hexadecimal text. Reading is bounded: an item past the end reads
// as 0, and every count or length can be checked against what is left.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class DsByteWriter {
  public:
    void I32(int32_t v) { Raw(&v, 4); }
    void I64(int64_t v) { Raw(&v, 8); }
    void F64(double v) { Raw(&v, 8); }
    // u32 byte length, then the bytes without terminator.
    void String(const char* text, size_t n) {
        I32(static_cast<int32_t>(n));
        Raw(text, n);
    }
    std::string Hex() const;
    const std::vector<uint8_t>& bytes() const { return bytes_; }
    // Set when a value was one its reader would refuse: the bytes are not
    // to be handed out.
    void Fail() { failed_ = true; }
    bool Failed() const { return failed_; }

  private:
    void Raw(const void* p, size_t n);
    std::vector<uint8_t> bytes_;
    bool failed_ = false;
};

class DsByteReader {
  public:
    // The bytes of the text's leading run of hexadecimal digit pairs (either case).
    static DsByteReader FromHex(const char* text);
    explicit DsByteReader(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}

    int32_t I32();
    int64_t I64();
    double F64();
    // Reads a u32 length and that many bytes; false when the length is more
    // than what is left.
    bool String(std::string& out);
    size_t Remaining() const { return pos_ < bytes_.size() ? bytes_.size() - pos_ : 0; }
    // True when `count` items of at least `min_size` bytes each can still follow.
    bool CanHold(int64_t count, size_t min_size) const {
        return count >= 0 && static_cast<uint64_t>(count) <= Remaining() / min_size;
    }

  private:
    void Raw(void* p, size_t n);
    std::vector<uint8_t> bytes_;
    size_t pos_ = 0;
};
