// String items on the VM stack (internal to the interpreter).
//
// Compiled code counts stack distances in 4-byte units and expects a string
// item to take 4 bytes, so a string item cannot hold a 64-bit pointer. It
// holds a 32-bit handle into this table instead; handle 0 is the null string.
//
// Why a handle table and not records placed below 4 GiB: the records are
// made by the values folder's allocator, which we do not steer, and a low
// arena (MAP_32BIT) is a scarce 2 GiB window that ASan also claims. A table
// costs one indexed load per string operand. Measured with perf on the
// string-building benchmark (bench/vm): handing handles out and back
// (Adopt, Take) takes about 4% of the time, against about 35% for the
// records' allocation, release and the allocator's lock.
//
// A handle owns one reference of its record. Main thread only.
#pragma once

#include <cstdint>
#include <vector>

#include "values/value.h"

namespace vmstr {

// Handles with this bit name a string constant's record in the pinned list
// (bits below it: the list index) instead of a slot. A constant's handle is
// the same on every push and is never freed: a push adds one reference to
// the record and taking the handle hands that reference over, with no slot
// to find or give back. The list keeps its own reference to every record it
// holds until the process ends.
inline constexpr uint32_t kPinnedBit = 0x80000000u;

struct Table {
    std::vector<RefCountedString*> slots{nullptr};  // slot 0: null string
    std::vector<uint32_t> freeList;
    std::vector<RefCountedString*> pinned;
};
// Never destroyed: records still held by handles stay reachable. Inline:
// every string item pushed or popped looks the table up.
inline Table& Strings() {
    static Table* table = new Table;
    return *table;
}

// Takes over one reference of record (null gives handle 0).
inline uint32_t Adopt(RefCountedString* record) {
    if (record == nullptr) return 0;
    Table& t = Strings();
    if (!t.freeList.empty()) {
        uint32_t h = t.freeList.back();
        t.freeList.pop_back();
        t.slots[h] = record;
        return h;
    }
    t.slots.push_back(record);
    return static_cast<uint32_t>(t.slots.size() - 1);
}

inline RefCountedString* Get(uint32_t h) {
    Table& t = Strings();
    if (h & kPinnedBit) {
        const uint32_t i = h & ~kPinnedBit;
        return i < t.pinned.size() ? t.pinned[i] : nullptr;
    }
    return h < t.slots.size() ? t.slots[h] : nullptr;
}

// Gives the record's reference back to the caller and frees the handle.
inline RefCountedString* Take(uint32_t h) {
    if (h == 0) return nullptr;
    if (h & kPinnedBit) return Get(h);
    Table& t = Strings();
    if (h >= t.slots.size()) return nullptr;
    RefCountedString* record = t.slots[h];
    if (record == nullptr) return nullptr;  // already taken (stale handle)
    t.slots[h] = nullptr;
    t.freeList.push_back(h);
    return record;
}

// Drops the handle and its reference.
inline void Release(uint32_t h) {
    if (RefCountedString* record = Take(h)) record->DecRef();
}

inline const char* Text(uint32_t h) {
    RefCountedString* r = Get(h);
    return (r && r->m_Thing) ? r->m_Thing : "";
}
inline uint32_t Length(uint32_t h) {
    RefCountedString* r = Get(h);
    return r ? r->m_size : 0;
}

// New record holding a copy of text (null or "" allowed).
uint32_t NewCopy(const char* text);
uint32_t NewCopy(const char* text, uint32_t length);

// String constants of the code's string table: the record of an entry is
// made on the first push of the entry and then shared, every push adding
// one reference instead of allocating and copying, with the entry's pinned
// handle. The pinned list holds one reference itself, so a constant's record
// never has a count of 1 and is never grown in place. An entry's text is taken to stay the same until
// ForgetConstants (a new string table comes with a new code chunk).
//
// A handle to the cached constant of entry index, or 0 when it has none yet.
uint32_t CachedConstant(uint32_t index);
// Makes entry index's constant from its text of `length` bytes and returns
// a handle to it (0, the null string, for a missing text, which is not
// cached; a text of length 0 is the empty text).
uint32_t Constant(uint32_t index, const char* text, uint32_t length);
// Forgets which entries have constants (the string table they were made
// from is going away or being replaced); handles already pushed stay valid.
void ForgetConstants();
// The record of entry index's constant, without a reference of its own
// (the pinned list keeps it alive), or null when it has none yet.
RefCountedString* ConstantRecord(uint32_t index);
// Changes whenever ForgetConstants runs: a record found by ConstantRecord
// stands for its entry while the generation it was found in lasts.
// Starts at 1, so that 0 can mean "never looked up".
extern uint32_t g_constantsGeneration;
inline uint32_t ConstantsGeneration() { return g_constantsGeneration; }

}  // namespace vmstr
