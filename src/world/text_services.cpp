/*
 * Grows and frees a character buffer, and converts between bytes and Base64 text in buffers the
 * caller supplies. Decoding maps each character through Position and packs four 6-bit values into
 * three bytes.
 */
#include "world/text_services.h"

#include <cstring>

#include "ds/buffer_base64.h"
#include "platform/memory_manager.h"

namespace {

// Alphabet position of a character, -1 for any other character.
int Position(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

}  // namespace

void StringBuilder_Grow(StringBuilder* b, int32_t n) {
    const int64_t needed = int64_t(b->length) + n;
    // The sums run in 64 bits so the factor of 3 cannot overflow. With capacity 10, length 10 and
    // n = 20, the first try gives 15, less than the 30 needed, so the block gets 45 bytes.
    int64_t capacity = int64_t(b->capacity != 0 ? b->capacity : n) * 3 / 2;
    if (capacity < needed) capacity = needed * 3 / 2;
    auto* block = static_cast<char*>(MemAlloc(static_cast<size_t>(capacity), __FILE__, __LINE__, true));
    if (b->text) {
        // Copies the whole old capacity, so a terminator just past length moves along too.
        std::memcpy(block, b->text, static_cast<size_t>(b->capacity));
        MemFree(b->text);
    }
    b->text = block;
    b->capacity = static_cast<int32_t>(capacity);
}

void StringBuilder_Free(StringBuilder* b) {
    MemFree(b->text);
    *b = StringBuilder{};
}

void Base64_Encode(const uint8_t* data, size_t length, char* out) {
    const std::string text = Base64_EncodeBytes(data, length);
    std::memcpy(out, text.c_str(), text.size() + 1);
}

int32_t Base64_DecodedLength(const char* text) {
    const size_t length = std::strlen(text);
    if (length == 0) return 0;
    const size_t groups = (length + 3) / 4;
    // Groups before the last count as three bytes without a look at their characters; the loop
    // then adds one byte for each valid character after the first. "TQ==" gives 0 + 1 = 1.
    int32_t total = static_cast<int32_t>((groups - 1) * 3);
    const char* last = text + (groups - 1) * 4;
    int32_t counted = 0;
    for (size_t i = 1; i < 4 && last[i - 1] != 0 && last[i] != 0; ++i) {
        if (last[i] == '=' || Position(last[i]) < 0) break;
        ++counted;
    }
    return total + counted;
}

int32_t Base64_Decode(const char* text, int32_t size, uint8_t* out, bool terminate) {
    int32_t written = 0;
    auto put = [&](int value) {
        if (written < size - 1) out[written++] = static_cast<uint8_t>(value);
    };
    int group[4];
    int k = 0;
    for (const char* p = text; *p; ++p) {
        const int v = Position(*p);
        if (v < 0) break;  // '=' and anything outside the alphabet end the text
        group[k++] = v;
        if (k == 4) {
            // The cast in put keeps the low eight bits, which drops what the shifts push above
            // them. "TWFu" has the values 19, 22, 5, 46 and gives 77, 97, 110.
            put((group[0] << 2) + ((group[1] >> 4) & 3));
            put((group[1] << 4) + ((group[2] >> 2) & 15));
            put((group[2] << 6) + group[3]);
            k = 0;
        }
    }
    // Two leftover characters give one byte and three give two; a single one holds only six bits
    // and is dropped.
    if (k >= 2) {
        for (int i = k; i < 4; ++i) group[i] = 64;
        put((group[0] << 2) + ((group[1] >> 4) & 3));
        if (k == 3) put((group[1] << 4) + ((group[2] >> 2) & 15));
    }
    // The data stops at size - 1 bytes, so the terminator always has its
    // byte inside the buffer.
    if (terminate && written < size) out[written] = 0;
    return written;
}
