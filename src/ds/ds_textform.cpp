// Text forms of the data structures: a little-endian byte stream written as
// upper-case hexadecimal text, read back by any later run.
//
//   tag (i32): stack 102, queue 202, list 302, map 402, priority 502, grid 602;
//              readers also take tag - 1, whose values use the older layout.
//   stack    i32 count; count values, bottom first
//   queue    i32 tail; i32 head; i32 capacity; capacity values (every slot)
//   list     i32 count; count values
//   map      i32 count; count (key, value) pairs in iteration order
//   priority i32 count; count priorities; count values
//   grid     i32 width; i32 height; width*height values, x outer, y inner
//
// Value, current layout: i32 kind (low 24 bits: marks are never written), then
//   real, bool: f64 | string: u32 length + bytes | array: i32 rows, each i32
//   length + values | ptr: i64 (all 64 bits; read back as a null pointer) |
//   undefined: - | int32: i32 | int64: i64 | other kinds: nothing.
// Older layout: i32 kind; real: f64; string; array (older values inside).
// Legacy layout: i32 kind, f64 number, string; the value read is the string.
#include "ds/ds_textform.h"

#include <cstring>
#include <string>
#include <vector>

#include "ds/ds_compare.h"
#include "ds/ds_internal.h"
#include "ds/ds_structures.h"

namespace {

constexpr int kMaxArrayDepth = 256;   // nested arrays in a text; deeper texts are refused
constexpr size_t kMinValueBytes = 4;  // every value starts with its i32 kind

// The kind word and payload of every kind but an array's rows.
void WriteScalarAt(DsByteWriter& s, const KXValue& v, uint32_t kind) {
    switch (kind) {
        case dsv::kReal:
        case dsv::kBool:
            s.F64(dsv::RealOf(v));
            return;
        case dsv::kString: {
            const char* t = dsv::TextOf(v);
            s.String(t ? t : "", t ? std::strlen(t) : 0);
            return;
        }
        case dsv::kPtr:
            s.I64(static_cast<int64_t>(reinterpret_cast<intptr_t>(dsv::PtrOf(v))));
            return;
        case dsv::kUndefined:
            return;
        case dsv::kInt32:
            s.I32(dsv::Int32Of(v));
            return;
        case dsv::kInt64:
            s.I64(dsv::Int64Of(v));
            return;
        default:
            ds_internal::DebugLine("Attempting to WriteValue for unsupported type %d\n",
                                   static_cast<int>(dsv::KindWord(v)));
            return;
    }
}

// Nested arrays are walked with a stack of their own (a chain a game built
// never reaches the native stack); an array nested deeper than the readers
// take fails the writer, since its text could never be read back.
void WriteValueAt(DsByteWriter& s, const KXValue& top) {
    struct Open {
        const KXValue* array;
        int rows;
        int row;
        int column;  // -1: the row's length is still to be written
    };
    std::vector<Open> open;
    const auto begin = [&](const KXValue& v) {
        const uint32_t kind = dsv::KindOf(v);
        s.I32(static_cast<int32_t>(kind));
        if (kind != dsv::kArray) {
            WriteScalarAt(s, v, kind);
            return true;
        }
        if (open.size() >= static_cast<size_t>(kMaxArrayDepth)) {
            s.Fail();
            return false;
        }
        const int rows = dsv::HasArray(v) ? dsv::ArrayRowCount(v) : 0;
        s.I32(rows);
        open.push_back({&v, rows, 0, -1});
        return true;
    };
    if (!begin(top)) return;
    while (!open.empty()) {
        Open& at = open.back();
        if (at.row >= at.rows) {
            open.pop_back();
            continue;
        }
        const int n = dsv::ArrayRowLength(*at.array, at.row);
        if (at.column < 0) {
            s.I32(n);
            at.column = 0;
        }
        if (at.column >= n) {
            ++at.row;
            at.column = -1;
            continue;
        }
        // begin may open a nested array, which moves the stack.
        const KXValue& element = dsv::ArrayRow(*at.array, at.row)[at.column++];
        if (!begin(element)) return;
    }
}

bool ReadArray(KXValue& target, DsByteReader& s, DsValueLayout layout, int depth);

bool ReadValueAt(KXValue& target, DsByteReader& s, DsValueLayout layout, int depth) {
    dsv::SetUndefined(target);
    const int32_t kind = s.I32();
    if (layout == DsValueLayout::kLegacy) {
        s.F64();
        std::string text;
        if (!s.String(text)) return false;
        dsv::SetString(target, text.c_str());
        return true;
    }
    switch (kind) {
        case dsv::kReal:
            dsv::SetReal(target, s.F64());
            return true;
        case dsv::kString: {
            std::string text;
            if (!s.String(text)) return false;
            dsv::SetString(target, text.c_str());
            return true;
        }
        case dsv::kArray:
            return ReadArray(target, s, layout, depth);
        default:
            break;
    }
    if (layout == DsValueLayout::kOlder) {
        // Other kinds carry no payload here; those whose zero payload means
        // nothing harmful keep their kind, the rest read as undefined.
        switch (kind) {
            case dsv::kPtr:
                dsv::SetPtr(target, nullptr);
                break;
            case dsv::kInt32:
                dsv::SetInt32(target, 0);
                break;
            case dsv::kInt64:
                dsv::SetInt64(target, 0);
                break;
            case dsv::kBool:
            case dsv::kNull:
                dsv::SetReal(target, 0);
                dsv::SetKindWord(target, static_cast<uint32_t>(kind));
                break;
            default:
                break;
        }
        return true;
    }
    switch (kind) {
        case dsv::kBool:
            dsv::SetReal(target, s.F64());
            dsv::SetKindWord(target, dsv::kBool);
            return true;
        case dsv::kPtr:
            s.I64();  // a pointer of another run means nothing here
            dsv::SetPtr(target, nullptr);
            return true;
        case dsv::kUndefined:
            return true;
        case dsv::kInt32:
            dsv::SetInt32(target, s.I32());
            return true;
        case dsv::kInt64:
            dsv::SetInt64(target, s.I64());
            return true;
        default:
            ds_internal::DebugLine("Attempting to ReadValue for unsupported type %d\n", kind);
            return true;
    }
}

bool ReadArray(KXValue& target, DsByteReader& s, DsValueLayout layout, int depth) {
    if (depth >= kMaxArrayDepth) return false;
    const int32_t rows = s.I32();
    if (!s.CanHold(rows, kMinValueBytes)) return false;
    if (!dsv::NewArray(target, rows)) return false;
    for (int r = 0; r < rows; ++r) {
        const int32_t n = s.I32();
        if (!s.CanHold(n, kMinValueBytes)) return false;
        KXValue* row = dsv::ArraySetRowLength(target, r, n);
        if (!row && n > 0) return false;
        for (int i = 0; i < n; ++i)
            if (!ReadValueAt(row[i], s, layout, depth + 1)) return false;
    }
    return true;
}

// Reads `n` values into fresh slots; on failure every value read is released.
bool ReadValues(DsValueArray& out, int n, DsByteReader& s, DsValueLayout layout) {
    if (!s.CanHold(n, kMinValueBytes) || !out.Resize(n)) return false;
    for (int i = 0; i < n; ++i) {
        if (!ReadValueAt(out[i], s, layout, 0)) {
            for (int j = 0; j <= i; ++j) dsv::Release(out[j]);
            out.Free();
            return false;
        }
    }
    return true;
}

void ReleaseValues(DsValueArray& a) {
    for (int i = 0; i < a.capacity(); ++i) dsv::Release(a[i]);
    a.Free();
}

// Reads the tag; picks the layout for the values.
bool OpenStream(DsByteReader& s, int32_t tag, bool legacy, DsValueLayout& layout) {
    const int32_t got = s.I32();
    if (got != tag && got != tag - 1) return false;
    layout = legacy ? DsValueLayout::kLegacy : (got == tag ? DsValueLayout::kCurrent : DsValueLayout::kOlder);
    return true;
}

}  // namespace

void DS_WriteValue(DsByteWriter& stream, const KXValue& value) {
    if (!stream.Failed()) WriteValueAt(stream, value);
}

bool DS_ReadValue(KXValue& target, DsByteReader& stream, DsValueLayout layout) {
    return ReadValueAt(target, stream, layout, 0);
}

// ---------------------------------------------------------------------------
// Writers

namespace {
// The text of a finished stream; a refused one gives the empty text (which
// every reader refuses) and says so.
std::string Finish(const DsByteWriter& s) {
    if (!s.Failed()) return s.Hex();
    ds_internal::DebugLine("Attempting to WriteValue of arrays nested more than %d deep, nothing written\n",
                           kMaxArrayDepth);
    return std::string();
}

// Tag, count and the first count values: the stack and list layouts.
std::string WriteCounted(int32_t tag, const DsValueArray& items, int count) {
    DsByteWriter s;
    s.I32(tag);
    s.I32(count);
    for (int i = 0; i < count; ++i) DS_WriteValue(s, items[i]);
    return Finish(s);
}

// Reads the stack and list layouts into fresh storage.
bool ReadCounted(const char* text, int32_t tag, bool legacy, DsValueArray& items, int32_t& count) {
    DsByteReader s = DsByteReader::FromHex(text);
    DsValueLayout layout;
    if (!OpenStream(s, tag, legacy, layout)) return false;
    count = s.I32();
    return ReadValues(items, count, s, layout);
}
}  // namespace

std::string CDS_Stack::WriteToString() const { return WriteCounted(102, items_, count_); }

std::string CDS_Queue::WriteToString() const {
    DsByteWriter s;
    s.I32(202);
    s.I32(tail_);
    s.I32(head_);
    s.I32(slots_.capacity());
    for (int i = 0; i < slots_.capacity(); ++i) DS_WriteValue(s, slots_[i]);
    return Finish(s);
}

std::string CDS_List::WriteToString() const { return WriteCounted(302, items_, count_); }

std::string CDS_Map::WriteToString() const {
    DsByteWriter s;
    s.I32(402);
    s.I32(count_);
    ForEach([&](const CDS_MapEntry& e) {
        DS_WriteValue(s, e.key);
        DS_WriteValue(s, e.value);
    });
    return Finish(s);
}

std::string CDS_Priority::WriteToString() const {
    DsByteWriter s;
    s.I32(502);
    s.I32(count_);
    for (int i = 0; i < count_; ++i) DS_WriteValue(s, priorities_[i]);
    for (int i = 0; i < count_; ++i) DS_WriteValue(s, values_[i]);
    return Finish(s);
}

std::string CDS_Grid::WriteToString() const {
    DsByteWriter s;
    s.I32(602);
    s.I32(width_);
    s.I32(height_);
    if (HasCells())
        for (int x = 0; x < width_; ++x)
            for (int y = 0; y < height_; ++y) DS_WriteValue(s, Cell(x, y));
    return Finish(s);
}

// ---------------------------------------------------------------------------
// Readers: each reads into fresh storage first, so a refused text changes
// nothing; a read that is taken replaces the whole content.

bool CDS_Stack::ReadFromString(const char* text, bool legacy) {
    DsValueArray items;
    int32_t count = 0;
    if (!ReadCounted(text, 102, legacy, items, count)) return false;
    Clear();
    items_ = std::move(items);
    count_ = count;
    return true;
}

bool CDS_Queue::ReadFromString(const char* text, bool legacy) {
    DsByteReader s = DsByteReader::FromHex(text);
    DsValueLayout layout;
    if (!OpenStream(s, 202, legacy, layout)) return false;
    const int32_t tail = s.I32(), head = s.I32(), capacity = s.I32();
    if (head < 0 || head > tail || tail > capacity) return false;
    DsValueArray slots;
    if (!ReadValues(slots, capacity, s, layout)) return false;
    Clear();
    slots_ = std::move(slots);
    tail_ = tail;
    head_ = head;
    return true;
}

bool CDS_List::ReadFromString(const char* text, bool legacy) {
    DsValueArray items;
    int32_t count = 0;
    if (!ReadCounted(text, 302, legacy, items, count)) return false;
    Clear();
    ReleaseValues(items_);
    items_ = std::move(items);
    count_ = count;
    return true;
}

bool CDS_Priority::ReadFromString(const char* text, bool legacy) {
    DsByteReader s = DsByteReader::FromHex(text);
    DsValueLayout layout;
    if (!OpenStream(s, 502, legacy, layout)) return false;
    const int32_t count = s.I32();
    if (!s.CanHold(int64_t{count} * 2, kMinValueBytes)) return false;
    DsValueArray priorities, values;
    if (!ReadValues(priorities, count, s, layout)) return false;
    if (!ReadValues(values, count, s, layout)) {
        ReleaseValues(priorities);
        return false;
    }
    Clear();
    priorities_ = std::move(priorities);
    values_ = std::move(values);
    count_ = count;
    Recount();
    return true;
}

bool CDS_Grid::ReadFromString(const char* text, bool legacy) {
    DsByteReader s = DsByteReader::FromHex(text);
    DsValueLayout layout;
    if (!OpenStream(s, 602, legacy, layout)) return false;
    const int32_t width = s.I32(), height = s.I32();
    if (width < 0 || height < 0) return false;
    const int64_t cells = int64_t{width} * height;
    DsValueArray read;
    if (!ReadValues(read, static_cast<int>(s.CanHold(cells, kMinValueBytes) ? cells : -1), s, layout)) return false;
    SetSize(width, height);
    if (cells > 0 && !HasCells()) {
        ReleaseValues(read);
        return false;
    }
    // The stream holds the cells column after column.
    int i = 0;
    if (HasCells())
        for (int x = 0; x < width_; ++x)
            for (int y = 0; y < height_; ++y) Cell(x, y) = read[i++];
    read.Free();  // the values moved into the cells
    return true;
}

// ---------------------------------------------------------------------------
// Map: the hexadecimal stream, or the older colon text.

namespace {

int UpperHexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool IsTokenEnd(char c) { return c == ':' || c == ',' || c == '\0'; }

// Decodes the digit pairs of [p, end) into bytes; false for an odd count or a
// character that is not an upper-case hexadecimal digit.
bool DecodePairs(const char* p, const char* end, std::string& out) {
    if ((end - p) % 2) return false;
    out.clear();
    for (; p < end; p += 2) {
        const int hi = UpperHexDigit(p[0]), lo = UpperHexDigit(p[1]);
        if (hi < 0 || lo < 0) return false;
        out.push_back(static_cast<char>(hi << 4 | lo));
    }
    return true;
}

// A token: a string (its bytes) or a number (the double's bytes, most
// significant first, at most 8).
bool DecodeToken(const char* p, const char* end, bool is_string, KXValue& out) {
    std::string bytes;
    if (!DecodePairs(p, end, bytes)) return false;
    if (is_string) {
        dsv::SetString(out, bytes.c_str());
        return true;
    }
    if (bytes.size() > 8) return false;
    uint64_t bits = 0;
    for (size_t i = 0; i < bytes.size(); ++i) bits |= uint64_t{static_cast<uint8_t>(bytes[i])} << (56 - 8 * i);
    double d;
    std::memcpy(&d, &bits, sizeof d);
    dsv::SetReal(out, d);
    return true;
}

}  // namespace

bool CDS_Map::ReadColonText(const char* text) {
    const char* p = text;
    while (*p) {
        const int flag = *p - '0';
        if (flag < 0 || flag > 3 || p[1] == '\0') return false;
        p += 2;  // the flag digit and the separator after it
        const char* key_end = p;
        while (!IsTokenEnd(*key_end)) ++key_end;
        if (*key_end == '\0') return false;
        const char* value_start = key_end + 1;
        const char* value_end = value_start;
        while (!IsTokenEnd(*value_end)) ++value_end;
        KXValue key{}, value{};
        const bool ok = DecodeToken(p, key_end, flag & 1, key) && DecodeToken(value_start, value_end, flag & 2, value);
        // A repeated key gives a second entry: no match check here.
        if (ok) Append(DS_HashValue(key), key, value);
        dsv::Release(key);
        dsv::Release(value);
        if (!ok) return false;
        p = *value_end ? value_end + 1 : value_end;
    }
    return true;
}

bool CDS_Map::ReadFromString(const char* text, bool /*legacy*/) {
    Clear();  // emptied even when the text is then refused
    if (!text || !text[0] || !text[1]) return false;
    CDS_Map read(BucketCount());
    if (text[1] == ':') {
        if (!read.ReadColonText(text)) return false;
    } else {
        DsByteReader s = DsByteReader::FromHex(text);
        const int32_t tag = s.I32();
        if (tag != 401 && tag != 402) return false;
        const int32_t count = s.I32();
        if (!s.CanHold(int64_t{count} * 2, kMinValueBytes)) return false;
        for (int i = 0; i < count; ++i) {
            KXValue key{}, value{};
            const bool ok =
                DS_ReadValue(key, s, DsValueLayout::kCurrent) && DS_ReadValue(value, s, DsValueLayout::kCurrent);
            if (ok) read.Add(key, value);  // a repeated key keeps its first value
            dsv::Release(key);
            dsv::Release(value);
            if (!ok) return false;
        }
    }
    TakeEntries(read);
    return true;
}
