/*
 * Converts between bytes and base64 text by packing three bytes, or four characters, into a 24-bit
 * group and taking it apart again from the top.
 */
#include "ds/buffer_base64.h"

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int Digit(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

}  // namespace

std::string Base64_EncodeBytes(const uint8_t* data, size_t length) {
    std::string out;
    out.reserve((length + 2) / 3 * 4);
    for (size_t i = 0; i < length; i += 3) {
        const size_t k = length - i < 3 ? length - i : 3;
        const uint32_t group =
            (static_cast<uint32_t>(data[i]) << 16) | (k > 1 ? data[i + 1] << 8 : 0) | (k > 2 ? data[i + 2] : 0);
        // A group of k bytes gives k + 1 characters and is filled up with '='. The single byte 77
        // gives 19, then 16, so "TQ==".
        for (size_t c = 0; c < 4; ++c) out.push_back(c <= k ? kAlphabet[(group >> (18 - 6 * c)) & 63] : '=');
    }
    return out;
}

std::vector<uint8_t> Base64_DecodeText(const char* text) {
    std::vector<uint8_t> out;
    if (text == nullptr) return out;
    uint32_t group = 0;
    int k = 0;
    for (const char* p = text; *p; ++p) {
        const int v = Digit(*p);
        if (v < 0) break;
        group = (group << 6) | static_cast<uint32_t>(v);
        if (++k == 4) {
            out.push_back(static_cast<uint8_t>(group >> 16));
            out.push_back(static_cast<uint8_t>(group >> 8));
            out.push_back(static_cast<uint8_t>(group));
            group = 0;
            k = 0;
        }
    }
    if (k >= 2) {
        // Moves a short group up to the place it has in a full one: "TQ" is 1232, shifted by 12
        // bits, and its top byte is 77 again.
        group <<= 6 * (4 - k);
        out.push_back(static_cast<uint8_t>(group >> 16));
        if (k == 3) out.push_back(static_cast<uint8_t>(group >> 8));
    }
    return out;
}
