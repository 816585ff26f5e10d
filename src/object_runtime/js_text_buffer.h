// The growable character buffer in which the runtime builds texts: the
// results of String methods and the replacement texts of replace.
//
// The buffer grows by half again its size, so byte-wise appends stay cheap,
// and always holds a NUL after its text once something was appended. A text
// that would pass the longest length a string value can hold is not
// appended: the buffer marks itself failed and ignores every later append,
// so a builder checks Failed() once at the end.
//
// Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

class JSTextBuffer {
  public:
    // The longest text a buffer builds (a string value's length is a u32;
    // this keeps well below it).
    static constexpr size_t kMaxLength = size_t{1} << 30;

    JSTextBuffer() = default;
    JSTextBuffer(const JSTextBuffer&) = delete;
    JSTextBuffer& operator=(const JSTextBuffer&) = delete;

    // Room for n more bytes and a NUL; the write position, or null when the
    // text would grow past kMaxLength (the buffer is then failed).
    char* Reserve(size_t n);
    void Append(std::string_view bytes);
    // A NUL-terminated text; null appends nothing.
    void AppendString(const char* text);
    void AppendChar(char c);

    // The text so far ("" before the first append).
    const char* Data() const { return data_ ? data_.get() : ""; }
    size_t Length() const { return length_; }
    size_t Capacity() const { return capacity_; }
    bool Failed() const { return failed_; }
    std::string_view View() const { return {Data(), length_}; }

  private:
    std::unique_ptr<char[]> data_;
    size_t capacity_ = 0;
    size_t length_ = 0;
    bool failed_ = false;
};
