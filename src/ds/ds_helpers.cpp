/*
 * Lets native code create, fill and read ds maps, lists, queues and stacks by id, and collects
 * distinct file names. Some helpers wrap their arguments as values and call the same handlers that
 * scripts use; others look the structure up and change it directly, and the locked ones do so
 * under the ds lock. Temporary values own what they hold and release it on return. A new map is
 * built before it enters the table, so other code can reach it only when it is complete.
 */
#include "ds/ds_helpers.h"

#include <cstdarg>
#include <cstring>

#include "ds/builtins_common.h"
#include "ds/ds_compare.h"
#include "platform/memory_manager.h"

using namespace ds_builtin;

namespace {

// A temporary value that releases what it holds.
struct TempValue {
    KXValue v{};
    TempValue() { KXValue_SetReal(&v, 0); }
    ~TempValue() { dsv::Release(v); }
    // A copy would share the reference, and both destructors would release it.
    TempValue(const TempValue&) = delete;
    TempValue& operator=(const TempValue&) = delete;
};

// Calls a ds_map built-in with (map id, key text, value) as its arguments.
void CallMapBuiltin(BuiltinHandler handler, int map_id, const char* key, const KXValue& value) {
    TempValue args[3], result;
    dsv::SetReal(args[0].v, map_id);
    dsv::SetString(args[1].v, key);
    dsv::CopyRef(args[2].v, value);
    // These are plain bit copies that own nothing; args still holds the references and releases
    // them on return. Marks the handler sets land here, not in the caller's value.
    KXValue raw[3] = {args[0].v, args[1].v, args[2].v};
    handler(&result.v, nullptr, nullptr, 3, raw);
    // The handler may mark the value argument in place; the copy keeps nothing else.
}

// Adds (key, value) to a live map under the ds lock; 1 when added.
uint8_t AddLocked(int map_id, const KXValue& key, const KXValue& value) {
    DsLockGuard lock;
    CDS_Map* map = DS_MapTable().Get(map_id);
    return (map && map->Add(key, value)) ? 1 : 0;
}

// Takes ownership of the map: it goes into the table, or is deleted when no slot is free and the
// negative id is returned.
int StoreNewMap(CDS_Map* map) {
    // Finding the slot and filling it happen under one lock; otherwise two threads could be given
    // the same slot.
    DsLockGuard lock;
    const int id = DSMap_FindFreeSlot();
    if (id >= 0)
        DS_MapTable().Store(id, map);
    else
        delete map;
    return id;
}

CDS_Map* BuildPairs(std::span<const DSMapPair> pairs) {
    auto* map = new CDS_Map;
    for (const DSMapPair& p : pairs) map->AddPair(p.key, p.number, p.text);
    return map;
}

}  // namespace

// --- builders ----------------------------------------------------------------------

int DSMap_CreateWithPairs(std::span<const DSMapPair> pairs) {
    // The map is private to this thread until it is stored.
    return StoreNewMap(BuildPairs(pairs));
}

// Expects exactly three arguments per pair: key, double, text. The types must match, so a number
// has to be written 0.0, not 0, as an int would be read back as a double.
extern "C" int DSMap_CreateWithPairsV(int count, ...) {
    auto* map = new CDS_Map;
    va_list args;
    va_start(args, count);
    for (int i = 0; i < count; ++i) {
        // Read in separate statements because the order in which call arguments are evaluated is
        // not fixed.
        const char* key = va_arg(args, const char*);
        const double number = va_arg(args, double);
        const char* text = va_arg(args, const char*);
        map->AddPair(key, number, text);
    }
    va_end(args);
    return StoreNewMap(map);
}

namespace {
// Refuses a null key or an id without a map; true means that the pair was handed to AddPair.
bool AddChecked(int map_id, const char* key, double number, const char* text) {
    if (!key) return false;
    CDS_Map* map = DSMap_Get(map_id);
    if (!map) return false;
    map->AddPair(key, number, text);
    return true;
}
}  // namespace

bool DSMap_AddRealChecked(int map_id, const char* key, double number) {
    return AddChecked(map_id, key, number, nullptr);
}
bool DSMap_AddStringChecked(int map_id, const char* key, const char* text) {
    // Null is what the real variant passes for having no text, so a null string becomes an empty
    // one here.
    return AddChecked(map_id, key, 0, text ? text : "");
}

// --- map helpers through the built-ins -------------------------------------------

int DSMap_Create() { return StoreNewMap(new CDS_Map); }

void DSMap_AddReal(int map_id, const char* key, double value) {
    TempValue v;
    dsv::SetReal(v.v, value);
    CallMapBuiltin(F_DsMapAdd, map_id, key, v.v);
}
void DSMap_AddInt64(int map_id, const char* key, int64_t value) {
    TempValue v;
    dsv::SetInt64(v.v, value);
    CallMapBuiltin(F_DsMapAdd, map_id, key, v.v);
}
void DSMap_AddString(int map_id, const char* key, const char* value) {
    TempValue v;
    dsv::SetString(v.v, value);
    CallMapBuiltin(F_DsMapAdd, map_id, key, v.v);
}
void DSMap_AddValue(int map_id, const char* key, const KXValue& value) {
    CallMapBuiltin(F_DsMapAdd, map_id, key, value);
}
// The list travels as its id in a real; calling the list handler instead of F_DsMapAdd is what
// sets it apart from a plain number.
void DSMap_AddList(int map_id, const char* key, int list_id) {
    TempValue v;
    dsv::SetReal(v.v, list_id);
    CallMapBuiltin(F_DsMapAddList, map_id, key, v.v);
}
void DSMap_Clear(int map_id) {
    TempValue arg, result;
    dsv::SetReal(arg.v, map_id);
    F_DsMapClear(&result.v, nullptr, nullptr, 1, &arg.v);
}
void DSMap_Destroy(int map_id) {
    TempValue arg, result;
    dsv::SetReal(arg.v, map_id);
    F_DsMapDestroy(&result.v, nullptr, nullptr, 1, &arg.v);
}

// --- locked helpers ------------------------------------------------------------------

namespace {
// The key is made before AddLocked takes the lock, so the lock covers just the lookup and the add.
uint8_t AddTextKeyLocked(int map_id, const char* key, const KXValue& value) {
    TempValue k;
    dsv::SetString(k.v, key);
    return AddLocked(map_id, k.v, value);
}
}  // namespace

extern "C" uint8_t DSMap_AddStringLocked(int map_id, const char* key, const char* value) {
    TempValue v;
    dsv::SetString(v.v, value);
    return AddTextKeyLocked(map_id, key, v.v);
}
extern "C" uint8_t DSMap_AddRealLocked(int map_id, const char* key, double value) {
    TempValue v;
    dsv::SetReal(v.v, value);
    return AddTextKeyLocked(map_id, key, v.v);
}

// --- lists ------------------------------------------------------------------------------

int DSList_Create() {
    const int id = DSList_FindFreeSlot();
    // The list is allocated only once a slot is known, so a full table leaves nothing to free and
    // the negative id is returned.
    if (id >= 0) DS_ListTable().Store(id, new CDS_List);
    return id;
}

void DSList_Destroy(int list_id) {
    TempValue arg, result;
    dsv::SetReal(arg.v, list_id);
    F_DsListDestroy(&result.v, nullptr, nullptr, 1, &arg.v);
}

// An id without a list is ignored.
void DSList_Clear(int list_id) {
    if (CDS_List* list = DSList_Get(list_id)) list->Clear();
}

namespace {
void AddToList(int list_id, const KXValue& value) {
    if (CDS_List* list = DSList_Get(list_id)) list->Add(value);
}
}  // namespace

void DSList_AddReal(int list_id, double value) {
    TempValue v;
    dsv::SetReal(v.v, value);
    AddToList(list_id, v.v);
}
void DSList_AddInt64(int list_id, int64_t value) {
    TempValue v;
    dsv::SetInt64(v.v, value);
    AddToList(list_id, v.v);
}
void DSList_AddString(int list_id, const char* value) {
    TempValue v;
    dsv::SetString(v.v, value);
    AddToList(list_id, v.v);
}
// The item is the map's id as a real with the map mark set in its kind word; the mark is what
// separates it from an ordinary number of the same value. It is set on the stored item, after the
// add.
void DSList_AddMap(int list_id, int map_id) {
    CDS_List* list = DSList_Get(list_id);
    if (!list) return;
    TempValue v;
    dsv::SetReal(v.v, map_id);
    list->Add(v.v);
    // An add that ran out of memory left no item to mark.
    if (KXValue* last = list->Get(list->Size() - 1)) dsv::SetKindWord(*last, dsv::KindWord(*last) | dsv::kMarkMap);
}

// A missing list or position reads as 0, the same as a stored 0.
double DSList_GetReal(int list_id, int position) {
    CDS_List* list = DSList_Get(list_id);
    const KXValue* item = list ? list->Get(position) : nullptr;
    if (!item) return 0;
    // The conversion works on a copy, so the item in the list keeps its kind word and any mark.
    TempValue copy;
    SetResultUnmarkedCopy(&copy.v, *item);
    return dsv::ToReal(copy.v);
}

// The text still belongs to the list item, so the pointer must not be freed or kept past a change
// to that item. Null stands for no list or no item.
const char* DSList_GetString(int list_id, int position) {
    CDS_List* list = DS_ListTable().Get(list_id);
    const KXValue* item = list ? list->Get(position) : nullptr;
    return item ? dsv::TextOf(*item) : nullptr;
}

// --- queues and stacks ---------------------------------------------------------------------

int DSQueue_Create() {
    TempValue result;
    F_DsQueueCreate(&result.v, nullptr, nullptr, 0, nullptr);
    return dsv::ToInt32(result.v);
}

void DSQueue_Dequeue(int queue_id, KXValue* receiver) {
    // With a negative id the receiver is left untouched.
    if (queue_id < 0) return;
    TempValue arg;
    dsv::SetReal(arg.v, queue_id);
    F_DsQueueDequeue(receiver, nullptr, nullptr, 1, &arg.v);
}

int DSQueue_Size(int queue_id) {
    if (queue_id < 0) return 0;
    TempValue arg, result;
    dsv::SetReal(arg.v, queue_id);
    F_DsQueueSize(&result.v, nullptr, nullptr, 1, &arg.v);
    return dsv::ToInt32(result.v);
}

namespace {
void EnqueueOne(int queue_id, const KXValue& item) {
    TempValue result;
    KXValue args[2];
    // Neither argument is released here: a real holds no reference, and the reference in the item
    // stays with the caller.
    KXValue_SetReal(&args[0], queue_id);
    args[1] = item;  // borrowed: the handler copies it
    F_DsQueueEnqueue(&result.v, nullptr, nullptr, 2, args);
}
}  // namespace

namespace {
// Each item: its text (or pointer) when it has one, else its number.
template <class Item, class SetOther>
void EnqueueAll(int queue_id, std::span<const Item> items, SetOther set_other) {
    if (queue_id < 0) return;
    for (const Item& it : items) {
        TempValue v;
        // set_other reports whether it filled the value; when it did not, the item's number is
        // used.
        if (!set_other(v.v, it)) dsv::SetReal(v.v, it.number);
        EnqueueOne(queue_id, v.v);
    }
}
}  // namespace

void DSQueue_EnqueueItems(int queue_id, std::span<const DSQueueItem> items) {
    EnqueueAll(queue_id, items, [](KXValue& v, const DSQueueItem& it) {
        // Only null means no text: an empty string is queued as a string, even if the item also
        // has a number.
        if (it.text) dsv::SetString(v, it.text);
        return it.text != nullptr;
    });
}

void DSQueue_EnqueuePtrItems(int queue_id, std::span<const DSQueuePtrItem> items) {
    EnqueueAll(queue_id, items, [](KXValue& v, const DSQueuePtrItem& it) {
        if (it.ptr) dsv::SetPtr(v, it.ptr);
        return it.ptr != nullptr;
    });
}

// Null means that there is no such stack, which is also reported; an empty stack gives the address
// of a shared 0 instead. Callers must not write to that one, since every later pop of an empty
// stack returns it too.
KXValue* DSStack_PopByIndex(int stack_id) {
    static KXValue empty{};  // reads as the real 0
    CDS_Stack* stack = DS_StackTable().Get(stack_id);
    if (!stack) {
        NoSuchStructure();
        return nullptr;
    }
    KXValue* top = stack->Pop();
    return top ? top : &empty;
}

void DSStack_PushValues(int count, const KXValue* const* values) {
    // values[0] is the stack id and is read only after the count shows that it exists. With a
    // count of 3, values[1] and then values[2] are pushed, leaving values[2] on top.
    CDS_Stack* stack = count >= 1 ? DS_StackTable().Get(KXGI32(values[0], 0)) : nullptr;
    if (count < 2 || !stack) {
        NoSuchStructure();
        return;
    }
    for (int i = 1; i < count; ++i) stack->Push(*values[i]);
}

// --- name set ---------------------------------------------------------------------------------

void FindNameSet_Init(FindNameSet* set) {
    set->count = 0;
    set->names = nullptr;
}

void FindNameSet_Add(FindNameSet* set, const char* name) {
    // The two directory entries for the folder itself and its parent are not kept, nor is a name
    // already present; the match is byte for byte, so case matters.
    if (!name || std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) return;
    for (int i = 0; i < set->count; ++i)
        if (std::strcmp(set->names[i], name) == 0) return;
    // The array grows by one slot per name. Only the pointers are copied across; the strings stay
    // where they are.
    auto** names =
        static_cast<char**>(MemAlloc(static_cast<size_t>(set->count + 1) * sizeof(char*), __FILE__, __LINE__, true));
    // The old array is still in place at this point, so running out of memory drops the new name
    // and keeps the set intact.
    if (!names) return;
    if (set->count) std::memcpy(names, set->names, static_cast<size_t>(set->count) * sizeof(char*));
    // The set owns its own copy, so the caller may reuse its buffer.
    names[set->count] = String_Duplicate(name);
    // Frees just the old pointer array, because its strings now belong to the new one.
    MemFree(set->names);
    set->names = names;
    ++set->count;
}

void FindNameSet_Free(FindNameSet* set) {
    for (int i = 0; i < set->count; ++i) MemFree(set->names[i]);
    MemFree(set->names);
    // Back to the empty state, so the set can be filled or freed again.
    FindNameSet_Init(set);
}
