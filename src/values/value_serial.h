// Binary serial form of values (game saves, buffers, network).
//
//   s32 kind word (marks included); a kind word with marks ends the value.
//   real, bool : f64          string : bytes + NUL       ptr : u64
//   int32      : s32          int64  : u64
//   array      : s32 row count, per row s32 length + that many values
//   (an array value without record writes its kind alone; other kinds too)
// All numbers little-endian.
//
// Reading checks every count against the bytes left and against fixed
// limits, caps nesting depth, and refuses pointer-bearing kinds (ptr,
// object, accessor, iterator) and unknown kinds: data never becomes a pointer
// to anything the engine owns. A saved game is read more leniently (see
// ValueReader::SetSavedGameKinds).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "values/value.h"

class ValueWriter {
  public:
    void WriteS32(int32_t v);
    void WriteU64(uint64_t v);
    void WriteF64(double v);
    void WriteString(const char* text);  // bytes and a NUL (null as empty)
    const std::vector<uint8_t>& Bytes() const { return m_bytes; }
    std::vector<uint8_t>& Bytes() { return m_bytes; }
    // Why a value could not be written as its reader would take it back,
    // empty when every value could. Once set, the bytes are not to be kept.
    const std::string& Error() const { return m_error; }
    void Fail(const std::string& message) {
        if (m_error.empty()) m_error = message;
    }

  private:
    std::vector<uint8_t> m_bytes;
    std::string m_error;
};

class ValueReader {
  public:
    ValueReader(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
    bool ReadS32(int32_t* v);
    bool ReadU64(uint64_t* v);
    bool ReadF64(double* v);
    // The text up to its NUL; false when no NUL lies within the bytes left.
    bool ReadString(const char** text, size_t* length);
    size_t Remaining() const { return m_size - m_pos; }
    size_t Position() const { return m_pos; }
    // Error text of the first failed read of a value, empty when none.
    const std::string& Error() const { return m_error; }
    void Fail(const std::string& message) {
        if (m_error.empty()) m_error = message;
    }
    // Game saves: a ptr keeps its saved value (an opaque handle the game
    // itself could make with ptr(), never owned: its flags stay 0); an
    // object or method becomes a null object, since the object it named is
    // gone; an accessor or iterator, which means nothing without its target,
    // becomes undefined. None of them fails the read.
    void SetSavedGameKinds(bool on) { m_savedGame = on; }
    bool SavedGameKinds() const { return m_savedGame; }

  private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_pos = 0;
    std::string m_error;
    bool m_savedGame = false;
};

inline constexpr int VALUE_READ_MAX_DEPTH = 64;
inline constexpr int32_t VALUE_READ_MAX_ROWS = 32000;
inline constexpr int32_t VALUE_READ_MAX_ROW_LENGTH = 32000;

// Writes one value. A value the reader would refuse (arrays nested deeper
// than VALUE_READ_MAX_DEPTH, more rows or a longer row than the limits) fails
// the writer (Error()) and stops; a failed writer writes no further values.
void KXValue_WriteToBuffer(const KXValue* value, ValueWriter& buffer);
// Reads one serial value into a fresh value. On failure the value is left
// undefined, nothing leaks, the reader's Error() says why, and false is given.
bool KXValue_ReadFromBuffer(KXValue* value, ValueReader& buffer);
