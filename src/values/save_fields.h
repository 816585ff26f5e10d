// Fixed-width fields of the saved-game stream, written and read through the
// value serial buffers: every field takes 4 bytes, little-endian. Reads go
// through SaveFieldReader, which stops at the first field the bytes left
// cannot hold and remembers that it did, so a record is read field by field
// and checked once at its end.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>

#include "values/value_serial.h"

inline void SaveField_PutF32(ValueWriter& out, float v) { out.WriteS32(std::bit_cast<int32_t>(v)); }
inline void SaveField_PutU32(ValueWriter& out, uint32_t v) { out.WriteS32(static_cast<int32_t>(v)); }
inline void SaveField_PutBool(ValueWriter& out, bool v) { out.WriteS32(v ? 1 : 0); }
// An absent text is written as the empty text.
inline void SaveField_PutText(ValueWriter& out, const char* text) { out.WriteString(text ? text : ""); }

struct SaveFieldReader {
    ValueReader& in;
    bool ok = true;

    void S32(int32_t& v) {
        if (ok && !in.ReadS32(&v)) ok = false;
    }
    void U32(uint32_t& v) {
        int32_t raw = 0;
        S32(raw);
        if (ok) v = static_cast<uint32_t>(raw);
    }
    void F32(float& v) {
        int32_t raw = 0;
        S32(raw);
        if (ok) v = std::bit_cast<float>(raw);
    }
    // A saved flag is true above 0.
    void Bool(bool& v) {
        int32_t raw = 0;
        S32(raw);
        if (ok) v = raw > 0;
    }
    void Byte(uint8_t& v) {
        int32_t raw = 0;
        S32(raw);
        if (ok) v = raw > 0 ? 1 : 0;
    }
    void Text(std::string& v) {
        const char* text = nullptr;
        size_t length = 0;
        if (ok && !in.ReadString(&text, &length)) ok = false;
        if (ok) v.assign(text, length);
    }
    // A count of records of at least minBytes each, which the bytes left
    // must be able to hold.
    void Count(int32_t& v, size_t minBytes) {
        S32(v);
        if (ok && (v < 0 || static_cast<size_t>(v) > in.Remaining() / minBytes)) ok = false;
    }
    // Ends a record: false, with the reader's error set, when a field failed.
    bool Done(const char* what) {
        if (!ok) in.Fail(what);
        return ok;
    }
};
