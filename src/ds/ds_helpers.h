#pragma once
// What other subsystems use to build the maps and lists they hand to the game
// (async_load maps, HTTP headers, network and platform-service events...).
//
// Threads: the functions marked "locked" take the ds lock and may be called
// from any thread; the others run on the main thread (or under DS_Lock).
#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <type_traits>

#include "ds/ds_structures.h"
#include "ds/ds_tables.h"

// --- event-map builders ----------------------------------------------------------

// One (key, number, text) triple: the value is a string of `text` when it is
// not null, else the real `number`.
struct DSMapPair {
    const char* key;
    double number;
    const char* text;
};

// Locked. A new map (256 buckets) of the pairs (the first pair of a key wins),
// stored in a free map slot; returns its id.
int DSMap_CreateWithPairs(std::span<const DSMapPair> pairs);
// The same with the triples as arguments: DSMap_CreateWithPairs(2, "id", id,
// nullptr, "url", 0, url). Each argument is checked and converted by its own
// type at compile time (a number may be any arithmetic type).
template <class... Args>
int DSMap_CreateWithPairs(int count, const Args&... args);
// The C form handed to native extensions: `count` triples of (const char* key,
// double number, const char* text), each read with exactly that type.
extern "C" int DSMap_CreateWithPairsV(int count, ...);

// Locked read of the slot; false for a null key, a bad id or an empty slot
// (true also when the key was present and nothing changed).
bool DSMap_AddRealChecked(int map_id, const char* key, double number);
bool DSMap_AddStringChecked(int map_id, const char* key, const char* text);

// --- map helpers through the ds_map built-ins (locked; bad id reported) -----------
int DSMap_Create();
void DSMap_AddReal(int map_id, const char* key, double value);
void DSMap_AddInt64(int map_id, const char* key, int64_t value);
void DSMap_AddString(int map_id, const char* key, const char* value);
void DSMap_AddValue(int map_id, const char* key, const KXValue& value);
void DSMap_AddList(int map_id, const char* key, int list_id);
void DSMap_Clear(int map_id);
void DSMap_Destroy(int map_id);

// --- locked map helpers without id check (the caller passes a live map) -----------
// Each returns 1 when the entry was added, 0 when the key existed (or the map
// does not exist).
extern "C" uint8_t DSMap_AddStringLocked(int map_id, const char* key, const char* value);
extern "C" uint8_t DSMap_AddRealLocked(int map_id, const char* key, double value);

// --- lists (main thread; bad ids reported) -----------------------------------------
int DSList_Create();
void DSList_Destroy(int list_id);
CDS_List* DSList_Get(int list_id);
int DSList_Size(int list_id);
void DSList_Clear(int list_id);
void DSList_AddReal(int list_id, double value);
void DSList_AddInt64(int list_id, int64_t value);
void DSList_AddString(int list_id, const char* value);
void DSList_AddMap(int list_id, int map_id);
double DSList_GetReal(int list_id, int position);
const char* DSList_GetString(int list_id, int position);

// --- queues and stacks (through the built-ins) -------------------------------------
int DSQueue_Create();
void DSQueue_Dequeue(int queue_id, KXValue* receiver);
int DSQueue_Size(int queue_id);
// One item: a string of `text` when it is not null, else the real `number`.
struct DSQueueItem {
    double number;
    const char* text;
};
void DSQueue_EnqueueItems(int queue_id, std::span<const DSQueueItem> items);
// Items whose pointer is not null are enqueued as ptr values.
struct DSQueuePtrItem {
    double number;
    void* ptr;
};
void DSQueue_EnqueuePtrItems(int queue_id, std::span<const DSQueuePtrItem> items);

KXValue* DSStack_PopByIndex(int stack_id);
void DSStack_PushValues(int count, const KXValue* const* values);

// --- grids ----------------------------------------------------------------------------
// Cell access by id, checked unless release mode is on.
KXValue* DSGrid_GetCell(KXValue* result, int grid_id, int x, int y);
void DSGrid_SetCell(int grid_id, int x, int y, const KXValue& value);

// --- the file search's name set -----------------------------------------------------
struct FindNameSet {
    int count = 0;
    char** names = nullptr;
};
void FindNameSet_Init(FindNameSet* set);
void FindNameSet_Add(FindNameSet* set, const char* name);
void FindNameSet_Free(FindNameSet* set);

// --- template definitions ------------------------------------------------------------

namespace ds_detail {
inline void FillPairs(DSMapPair*) {}
template <class K, class N, class T, class... Rest>
void FillPairs(DSMapPair* out, const K& key, const N& number, const T& text, const Rest&... rest) {
    static_assert(std::is_convertible_v<const K&, const char*>, "a pair's key is a text");
    static_assert(std::is_arithmetic_v<N>, "a pair's number is a number");
    static_assert(std::is_convertible_v<const T&, const char*>, "a pair's text is a text or nullptr");
    *out = DSMapPair{key, static_cast<double>(number), text};
    FillPairs(out + 1, rest...);
}
}  // namespace ds_detail

template <class... Args>
int DSMap_CreateWithPairs(int count, const Args&... args) {
    static_assert(sizeof...(Args) % 3 == 0, "pairs come as (key, number, text) triples");
    std::array<DSMapPair, sizeof...(Args) / 3> pairs{};
    if constexpr (sizeof...(Args) > 0) ds_detail::FillPairs(pairs.data(), args...);
    const size_t n = std::min(static_cast<size_t>(std::max(count, 0)), pairs.size());
    return DSMap_CreateWithPairs(std::span<const DSMapPair>(pairs.data(), n));
}
