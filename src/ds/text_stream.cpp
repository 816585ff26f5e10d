/*
 * Turns collected bytes into hexadecimal text and back, and reads items from them through one
 * advancing position. Fixed-size items go through Raw, which copies in the machine's own byte
 * order and fills what is lacking with zeros; String checks its length first and refuses instead.
 */
#include "ds/text_stream.h"

#include <cstring>

namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}
}  // namespace

void DsByteWriter::Raw(const void* p, size_t n) {
    const auto* b = static_cast<const uint8_t*>(p);
    bytes_.insert(bytes_.end(), b, b + n);
}

std::string DsByteWriter::Hex() const {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(bytes_.size() * 2);
    for (uint8_t b : bytes_) {
        text.push_back(kDigits[b >> 4]);
        text.push_back(kDigits[b & 15]);
    }
    return text;
}

DsByteReader DsByteReader::FromHex(const char* text) {
    std::vector<uint8_t> bytes;
    if (text) {
        // Stops at a lone last digit or the first bad pair: "0A1" gives the single byte 0x0A.
        for (const char* p = text; p[0] && p[1]; p += 2) {
            const int hi = HexDigit(p[0]), lo = HexDigit(p[1]);
            if (hi < 0 || lo < 0) break;
            bytes.push_back(static_cast<uint8_t>(hi << 4 | lo));
        }
    }
    return DsByteReader(std::move(bytes));
}

void DsByteReader::Raw(void* p, size_t n) {
    // Past the end the bytes read as zero.
    std::memset(p, 0, n);
    const size_t have = std::min(n, Remaining());
    if (have) std::memcpy(p, bytes_.data() + pos_, have);
    // Moves on by the full size even past the end; Remaining then answers 0 rather than wrapping
    // round.
    pos_ += n;
}

int32_t DsByteReader::I32() {
    int32_t v;
    Raw(&v, 4);
    return v;
}
int64_t DsByteReader::I64() {
    int64_t v;
    Raw(&v, 8);
    return v;
}
double DsByteReader::F64() {
    double v;
    Raw(&v, 8);
    return v;
}

bool DsByteReader::String(std::string& out) {
    // Read as unsigned, a length of -1 becomes 4294967295 and is refused. After a refusal the four
    // length bytes stay consumed and `out` is untouched.
    const uint32_t n = static_cast<uint32_t>(I32());
    if (n > Remaining()) return false;
    out.assign(reinterpret_cast<const char*>(bytes_.data() + pos_), n);
    pos_ += n;
    return true;
}
