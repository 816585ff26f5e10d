// Two small text services of the run module: a growable character buffer and
// the Base64 (RFC 4648, '=' padding) encoder and decoder.
#pragma once

#include <cstddef>
#include <cstdint>

struct StringBuilder {
    char* text = nullptr;  // owned (MemAlloc)
    int32_t capacity = 0;  // bytes of text
    int32_t length = 0;    // bytes used, not counting the terminating 0
};
// Makes room for n more bytes: the new capacity is one and a half times the
// old one (or n when empty), or one and a half times what is needed when
// that is not enough. The old bytes move to the new block.
void StringBuilder_Grow(StringBuilder* builder, int32_t n);
void StringBuilder_Free(StringBuilder* builder);

// Writes the Base64 text of `length` bytes and a 0 byte to out, which holds
// 4 * ceil(length / 3) + 1 bytes.
void Base64_Encode(const uint8_t* data, size_t length, char* out);
// The number of bytes the text decodes to.
int32_t Base64_DecodedLength(const char* text);
// Decodes until the text ends, a '=' or a character outside the alphabet,
// writing at most size - 1 bytes; with terminate a 0 byte follows the data.
// Gives the number of data bytes written.
int32_t Base64_Decode(const char* text, int32_t size, uint8_t* out, bool terminate);
