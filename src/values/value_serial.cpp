// Binary serial form of values: see value_serial.h for the layout and the
// checks made when reading.
#include "values/value_serial.h"

#include <cstring>
#include <string>
#include <vector>

#include "values/host_calls.h"

namespace {

constexpr const char* kValueSerialTag = "values/value_serial.cpp";

template <typename T>
void AppendLE(std::vector<uint8_t>& out, T v) {
    uint8_t bytes[sizeof(T)];
    std::memcpy(bytes, &v, sizeof(T));  // the engine runs little-endian only
    out.insert(out.end(), bytes, bytes + sizeof(T));
}

// Kinds that may come from data. Pointer-bearing kinds (ptr, object,
// accessor, iterator) and the kinds that do not occur are refused.
bool KindReadable(uint32_t low) {
    switch (low) {
        case VALUE_REAL:
        case VALUE_STRING:
        case VALUE_ARRAY:
        case VALUE_VEC3:
        case VALUE_UNDEFINED:
        case VALUE_INT32:
        case VALUE_VEC4:
        case VALUE_VEC44:
        case VALUE_INT64:
        case VALUE_NULL:
        case VALUE_BOOL:
        case VALUE_UNSET:
            return true;
        default:
            return false;
    }
}

// The kind word and what follows it for every kind but an array's rows.
void WriteScalar(const KXValue* value, ValueWriter& out) {
    switch (value->kind) {
        case VALUE_REAL:
        case VALUE_BOOL:
            out.WriteF64(value->val);
            break;
        case VALUE_STRING:
            out.WriteString(KXValue_GetString(value));
            break;
        case VALUE_PTR:
            out.WriteU64(static_cast<uint64_t>(reinterpret_cast<intptr_t>(value->ptr)));
            break;
        case VALUE_INT32:
            out.WriteS32(value->v32);
            break;
        case VALUE_INT64:
            out.WriteU64(static_cast<uint64_t>(value->v64));
            break;
        default:
            break;
    }
}

// Arrays are walked with a stack of their own: a chain of arrays a game
// built never reaches the native stack. What the reader would refuse (the
// nesting, row count and row length limits) fails the writer instead, so a
// caller never keeps bytes that cannot be read back.
void WriteValue(const KXValue* top, ValueWriter& out) {
    struct Open {
        const RefCountedArray* rec;
        int32_t row;
        int32_t column;  // -1: the row's length is still to be written
    };
    std::vector<Open> open;
    // Writes a value or, for an array, its row count and opens it.
    const auto begin = [&](const KXValue* value) {
        out.WriteS32(static_cast<int32_t>(value->kind));
        if (value->kind & ~KIND_MASK) return true;
        if (value->kind != VALUE_ARRAY) {
            WriteScalar(value, out);
            return true;
        }
        const RefCountedArray* rec = value->pRefArray;
        if (!rec) return true;
        if (open.size() >= static_cast<size_t>(VALUE_READ_MAX_DEPTH)) {
            out.Fail("arrays nested too deeply");
            return false;
        }
        if (rec->length > VALUE_READ_MAX_ROWS) {
            out.Fail("bad array row count " + std::to_string(rec->length));
            return false;
        }
        out.WriteS32(rec->length);
        open.push_back({rec, 0, -1});
        return true;
    };
    if (!begin(top)) return;
    while (!open.empty()) {
        Open& at = open.back();
        if (at.row >= at.rec->length) {
            open.pop_back();
            continue;
        }
        const RefCountedArrayRow& row = at.rec->pArray[at.row];
        if (at.column < 0) {
            if (row.length > VALUE_READ_MAX_ROW_LENGTH) {
                out.Fail("bad array row length " + std::to_string(row.length));
                return;
            }
            out.WriteS32(row.length);
            at.column = 0;
        }
        if (at.column >= row.length) {
            ++at.row;
            at.column = -1;
            continue;
        }
        // begin may open a nested array, which moves the stack.
        if (!begin(&row.pArray[at.column++])) return;
    }
}

bool ReadValue(KXValue* value, ValueReader& in, int depth) {
    KXValue_SetUndefined(value);
    int32_t word;
    if (!in.ReadS32(&word)) {
        in.Fail("value truncated: no kind word");
        return false;
    }
    uint32_t kind = static_cast<uint32_t>(word);
    uint32_t low = kind & KIND_MASK;
    if (in.SavedGameKinds() && (low == VALUE_PTR || low == VALUE_OBJECT)) {
        if (kind & ~KIND_MASK) {
            value->kind = kind;  // a marked kind word carries no payload
            return true;
        }
        if (low == VALUE_PTR) {
            uint64_t bits;
            if (!in.ReadU64(&bits)) {
                in.Fail("value truncated: ptr");
                return false;
            }
            // The whole 64 bits: the writer widened the pointer, and the
            // low word alone would not give it back on a 64-bit engine.
            value->ptr = reinterpret_cast<void*>(static_cast<uintptr_t>(bits));
        }
        value->kind = kind;  // an object's payload stays clear: a null object
        return true;
    }
    if (in.SavedGameKinds() && (low == VALUE_ACCESSOR || low == VALUE_ITERATOR)) return true;  // undefined
    if (!KindReadable(low)) {
        in.Fail("value kind " + std::to_string(low) + " cannot be read from data");
        return false;
    }
    if (kind & ~KIND_MASK) {
        value->kind = kind;  // a marked kind word carries no payload
        return true;
    }
    switch (low) {
        case VALUE_REAL:
        case VALUE_BOOL: {
            double d;
            if (!in.ReadF64(&d)) {
                in.Fail("value truncated: number");
                return false;
            }
            value->val = d;
            break;
        }
        case VALUE_STRING: {
            const char* text;
            size_t length;
            if (!in.ReadString(&text, &length)) {
                in.Fail("value truncated: string without end");
                return false;
            }
            KXValue_MakeString(value, text);
            return true;
        }
        case VALUE_ARRAY: {
            if (depth >= VALUE_READ_MAX_DEPTH) {
                in.Fail("arrays nested too deeply");
                return false;
            }
            int32_t rows;
            if (!in.ReadS32(&rows)) {
                in.Fail("value truncated: array row count");
                return false;
            }
            // Every row takes at least its 4-byte length.
            if (rows < 0 || rows > VALUE_READ_MAX_ROWS || static_cast<size_t>(rows) > in.Remaining() / 4) {
                in.Fail("bad array row count " + std::to_string(rows));
                return false;
            }
            value->kind = VALUE_ARRAY;
            value->pRefArray = RefCountedArray_Create(value);
            if (!value->pRefArray) {
                in.Fail("out of memory");
                return false;
            }
            RefCountedArray* rec = value->pRefArray;
            if (rows > 0) {
                rec->pArray = static_cast<RefCountedArrayRow*>(
                    MemAlloc(sizeof(RefCountedArrayRow) * static_cast<size_t>(rows), kValueSerialTag, __LINE__, true));
                if (!rec->pArray) {
                    in.Fail("out of memory");
                    KXValue_Free(value);
                    return false;
                }
                rec->length = rows;
            }
            for (int32_t r = 0; r < rows; ++r) {
                int32_t length;
                if (!in.ReadS32(&length)) {
                    in.Fail("value truncated: array row length");
                    KXValue_Free(value);
                    return false;
                }
                // Every element takes at least its 4-byte kind word.
                if (length < 0 || length > VALUE_READ_MAX_ROW_LENGTH ||
                    static_cast<size_t>(length) > in.Remaining() / 4) {
                    in.Fail("bad array row length " + std::to_string(length));
                    KXValue_Free(value);
                    return false;
                }
                if (length == 0) continue;
                RefCountedArrayRow& row = rec->pArray[r];
                row.pArray = static_cast<KXValue*>(
                    MemAlloc(sizeof(KXValue) * static_cast<size_t>(length), kValueSerialTag, __LINE__, true));
                if (!row.pArray) {
                    in.Fail("out of memory");
                    KXValue_Free(value);
                    return false;
                }
                row.length = length;
                for (int32_t c = 0; c < length; ++c) {
                    KXValue* e = &row.pArray[c];
                    if (!ReadValue(e, in, depth + 1)) {
                        KXValue_Free(value);
                        return false;
                    }
                    // A nested array belongs to its element.
                    if (KXValue_Kind(e) == VALUE_ARRAY && e->pRefArray) e->pRefArray->pOwner = e;
                }
            }
            return true;
        }
        case VALUE_INT32: {
            int32_t v;
            if (!in.ReadS32(&v)) {
                in.Fail("value truncated: int32");
                return false;
            }
            value->v32 = v;
            break;
        }
        case VALUE_INT64: {
            uint64_t v;
            if (!in.ReadU64(&v)) {
                in.Fail("value truncated: int64");
                return false;
            }
            value->v64 = static_cast<int64_t>(v);
            break;
        }
        default:
            break;
    }
    value->kind = kind;
    return true;
}

}  // namespace

void ValueWriter::WriteS32(int32_t v) { AppendLE(m_bytes, v); }
void ValueWriter::WriteU64(uint64_t v) { AppendLE(m_bytes, v); }
void ValueWriter::WriteF64(double v) { AppendLE(m_bytes, v); }
void ValueWriter::WriteString(const char* text) {
    if (text) m_bytes.insert(m_bytes.end(), text, text + std::strlen(text));
    m_bytes.push_back(0);
}

bool ValueReader::ReadS32(int32_t* v) {
    if (Remaining() < 4) return false;
    std::memcpy(v, m_data + m_pos, 4);
    m_pos += 4;
    return true;
}
bool ValueReader::ReadU64(uint64_t* v) {
    if (Remaining() < 8) return false;
    std::memcpy(v, m_data + m_pos, 8);
    m_pos += 8;
    return true;
}
bool ValueReader::ReadF64(double* v) {
    if (Remaining() < 8) return false;
    std::memcpy(v, m_data + m_pos, 8);
    m_pos += 8;
    return true;
}
bool ValueReader::ReadString(const char** text, size_t* length) {
    const void* nul = std::memchr(m_data + m_pos, 0, Remaining());
    if (!nul) return false;
    *text = reinterpret_cast<const char*>(m_data + m_pos);
    *length = static_cast<size_t>(static_cast<const uint8_t*>(nul) - (m_data + m_pos));
    m_pos += *length + 1;
    return true;
}

void KXValue_WriteToBuffer(const KXValue* value, ValueWriter& buffer) {
    if (buffer.Error().empty()) WriteValue(value, buffer);
}

bool KXValue_ReadFromBuffer(KXValue* value, ValueReader& buffer) {
    if (ReadValue(value, buffer, 0)) return true;
    KXValue_SetUndefined(value);
    return false;
}
