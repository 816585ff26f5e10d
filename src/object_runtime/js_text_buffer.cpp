// The growable character buffer of the runtime's text builders.
#include "object_runtime/js_text_buffer.h"

#include <cstring>
#include <new>

char* JSTextBuffer::Reserve(size_t n) {
    if (failed_) return nullptr;
    if (n > kMaxLength || length_ + n > kMaxLength) {
        failed_ = true;
        return nullptr;
    }
    if (capacity_ > 0 && n + 1 <= capacity_ - length_) return data_.get() + length_;
    // Half again the old size (or of n, for the first block), at least half
    // again what the text then needs.
    size_t grown = (capacity_ ? capacity_ : n) * 3 / 2;
    if (grown < length_ + n + 1) grown = (length_ + n) * 3 / 2;
    if (grown < length_ + n + 1) grown = length_ + n + 1;
    std::unique_ptr<char[]> block(new (std::nothrow) char[grown]);
    if (!block) {
        failed_ = true;
        return nullptr;
    }
    if (length_) std::memcpy(block.get(), data_.get(), length_);
    block[length_] = '\0';
    data_ = std::move(block);
    capacity_ = grown;
    return data_.get() + length_;
}

void JSTextBuffer::Append(std::string_view bytes) {
    char* at = Reserve(bytes.size());
    if (!at) return;
    if (!bytes.empty()) std::memcpy(at, bytes.data(), bytes.size());
    length_ += bytes.size();
    data_[length_] = '\0';
}

void JSTextBuffer::AppendString(const char* text) {
    if (text) Append(std::string_view(text));
}

void JSTextBuffer::AppendChar(char c) { Append(std::string_view(&c, 1)); }
