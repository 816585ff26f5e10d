/*
 * Copies fields to and from wire bytes in the host's byte order and cuts the connection's byte
 * stream into requests. Once a read fails, later reads fail too, so a caller can read several
 * fields and check Ok once. The assembler collects bytes through Feed until Next can hand out one
 * whole request.
 */
#include "debug/debug_wire.h"

#include <cstring>

void DebugWriter::String(const char* text) {
    if (text == nullptr) text = "<null>";
    // The count includes the zero: "abc" goes out as 4, then four bytes.
    const size_t n = std::strlen(text) + 1;
    U32(static_cast<uint32_t>(n));
    Raw(text, n);
}

void DebugWriter::Raw(const void* data, size_t size) {
    const auto* p = static_cast<const uint8_t*>(data);
    bytes_.insert(bytes_.end(), p, p + size);
}

void DebugWriter::PatchU32(size_t at, uint32_t v) {
    if (at + 4 <= bytes_.size()) std::memcpy(bytes_.data() + at, &v, 4);
}

bool DebugReader::Take(void* out, size_t count) {
    // pos_ never passes size_, so this subtraction cannot wrap, whereas pos_ + count could.
    if (!ok_ || count > size_ - pos_) {
        ok_ = false;
        // U32, U64 and F64 return this buffer without looking at the result, so it must not stay
        // uninitialized.
        std::memset(out, 0, count);
        return false;
    }
    std::memcpy(out, data_ + pos_, count);
    pos_ += count;
    return true;
}

uint32_t DebugReader::U32() {
    uint32_t v;
    Take(&v, 4);
    return v;
}

uint64_t DebugReader::U64() {
    uint64_t v;
    Take(&v, 8);
    return v;
}

double DebugReader::F64() {
    double v;
    Take(&v, 8);
    return v;
}

std::string DebugReader::String() {
    const uint32_t n = U32();
    if (!ok_ || n == 0) return {};
    if (n > size_ - pos_) {
        ok_ = false;
        return {};
    }
    const char* p = reinterpret_cast<const char*>(data_ + pos_);
    pos_ += n;
    // The text ends at its zero, or at the count when the zero is missing.
    return std::string(p, strnlen(p, n));
}

std::vector<uint8_t> DebugReader::Bytes(uint32_t count) {
    if (!ok_ || count > size_ - pos_) {
        ok_ = false;
        return {};
    }
    std::vector<uint8_t> out(data_ + pos_, data_ + pos_ + count);
    pos_ += count;
    return out;
}

void DebugReader::Skip(size_t count) {
    if (!ok_ || count > size_ - pos_) {
        ok_ = false;
        pos_ = size_;
        return;
    }
    pos_ += count;
}

bool DebugPacketAssembler::Next(std::vector<uint8_t>& out) {
    if (failed_ || pending_.size() < 12) return false;
    uint32_t head[3];
    std::memcpy(head, pending_.data(), 12);
    // Checked before the body arrives, so a bad size fails at once instead of being waited for.
    if (head[0] != kDebugMagic || head[1] != kDebugRequestHeaderSize || head[2] < 16 || head[2] > kDebugMaxRequest) {
        failed_ = true;
        pending_.clear();
        return false;
    }
    if (pending_.size() < head[2]) return false;
    out.assign(pending_.begin(), pending_.begin() + head[2]);
    // The remaining bytes move to the front, so the next header starts at offset 0 again.
    pending_.erase(pending_.begin(), pending_.begin() + head[2]);
    return true;
}
