// Data-structure windows of the debugger's replies and the debugger's edits
// of single items.
#include "debug/debug_internal.h"

#include "ds/ds_structures.h"
#include "ds/ds_tables.h"
#include "platform/console.h"
#include "values/value.h"

#include <algorithm>

namespace {

// The most items one request returns for the five linear kinds. Grids are limited by column or by
// cell count instead.
constexpr int kWindow = 50;

// Window head: size, then the number of items that follow (negative when
// the start lies past the end: then none follow).
int32_t WriteWindow(DebugWriter& out, int32_t size, int32_t* start) {
    int32_t n;
    if (*start >= 0) {
        // With 120 items, a start of 10 gives 50, a start of 100 gives 20, and a start of 130
        // gives -10. The negative count is sent as it is, and the callers' loops then run zero
        // times.
        n = std::min(size - *start, kWindow);
    } else {
        *start = 0;
        // A negative start asks for everything. It is granted up to 50 items; a larger structure
        // reports only its size, and the client has to ask for windows. The caller's start has
        // been set to 0, so its index arithmetic stays valid.
        n = size <= kWindow ? size : 0;
    }
    out.U32(static_cast<uint32_t>(size));
    out.U32(static_cast<uint32_t>(n));
    return n;
}

// Item i of a queue counted from the head; the queue's slots are one
// contiguous array from the head to the tail.
KXValue* QueueAt(CDS_Queue* queue, int32_t i) {
    KXValue* head = queue->Head();
    // The range check belongs to this helper because the result is plain pointer arithmetic on the
    // head, and both the window writer and the edit rely on null for a bad position.
    return head && i >= 0 && i < queue->Size() ? head + i : nullptr;
}

// Takes the place of the size word, so a missing structure differs from an empty one, which sends
// a size of 0.
void Invalid(DebugWriter& out) { out.U32(0xFFFFFFFFu); }

// Stores value into target by sharing, releasing what it held.
void Store(KXValue* target, const KXValue& value) {
    // The caller keeps its own hold on value during the call, so releasing the target first cannot
    // free what is about to be shared, even when both refer to the same string.
    KXValue_Release(target);
    KXValue_CopyInto(target, &value);
}

}  // namespace

void Debug_WriteDSList(DebugWriter& out, int32_t id, int32_t start) {
    CDS_List* list = DS_ListTable().Get(id);
    if (!list) return Invalid(out);
    const int32_t n = WriteWindow(out, list->Size(), &start);
    for (int32_t i = 0; i < n; ++i)
        if (const KXValue* v = list->Get(start + i)) Debug_WriteValue(out, v);
}

void Debug_WriteDSMap(DebugWriter& out, int32_t id, int32_t start) {
    // The lock is taken before the lookup and kept until the last entry is encoded, so the map
    // cannot be changed under the walk by code that takes the same lock. Each exit has to release
    // it.
    DS_Lock();
    CDS_Map* map = DS_MapTable().Get(id);
    if (!map) {
        DS_Unlock();
        return Invalid(out);
    }
    const int32_t size = map->Size();
    const int32_t n = WriteWindow(out, size, &start);
    int32_t index = 0, written = 0;
    map->ForEach([&](const CDS_MapEntry& entry) {
        // The map has no positions of its own, so they are counted in the order ForEach visits
        // entries. With a start of 50 the first 50 visits only advance the counter.
        // Debug_SetDSMapValue counts the same way, so a position shown to the client names the
        // same entry while the map is unchanged.
        if (index++ < start || written >= n) return;
        Debug_WriteValue(out, &entry.key);
        Debug_WriteValue(out, &entry.value);
        ++written;
    });
    // Reached only when the walk yielded fewer entries than the size promised; one line is logged
    // for each missing entry.
    for (int32_t i = written; i < n; ++i)
        DebugConsole().Output("GetDSMap ERROR: mapSize=%d startIndex=%d count=%d\n", size, start, n);
    DS_Unlock();
}

void Debug_WriteDSStack(DebugWriter& out, int32_t id, int32_t start) {
    CDS_Stack* stack = DS_StackTable().Get(id);
    if (!stack) return Invalid(out);
    const int32_t n = WriteWindow(out, stack->Size(), &start);
    // Position 0 is the top of the stack. With 5 items and a start of 0, the indices read are 4,
    // 3, 2, 1 and 0.
    for (int32_t i = 0; i < n; ++i)
        if (const KXValue* v = stack->At(stack->Size() - 1 - start - i)) Debug_WriteValue(out, v);
}

void Debug_WriteDSQueue(DebugWriter& out, int32_t id, int32_t start) {
    CDS_Queue* queue = DS_QueueTable().Get(id);
    if (!queue) return Invalid(out);
    const int32_t n = WriteWindow(out, queue->Size(), &start);
    for (int32_t i = 0; i < n; ++i)
        if (const KXValue* v = QueueAt(queue, start + i)) Debug_WriteValue(out, v);
}

void Debug_WriteDSPriority(DebugWriter& out, int32_t id, int32_t start) {
    CDS_Priority* queue = DS_PriorityTable().Get(id);
    if (!queue) return Invalid(out);
    const int32_t n = WriteWindow(out, queue->Size(), &start);
    for (int32_t i = 0; i < n; ++i) {
        const KXValue* v = queue->ValueAt(start + i);
        const KXValue* p = queue->PriorityAt(start + i);
        // Value and priority are sent as a pair, so if either is absent both are left out.
        if (!v || !p) continue;
        Debug_WriteValue(out, v);
        // The priority goes out as a bare double, without the kind word that precedes an encoded
        // value.
        out.F64(p->val);
    }
}

void Debug_WriteDSGrid(DebugWriter& out, int32_t id, int32_t column) {
    CDS_Grid* grid = DS_GridTable().Get(id);
    if (!grid) return Invalid(out);
    const int32_t w = grid->Width(), h = grid->Height();
    out.U32(static_cast<uint32_t>(w));
    out.U32(static_cast<uint32_t>(h));
    int32_t first = 0, columns;
    if (column >= 0) {
        // A column outside the grid is answered with no columns.
        columns = column < w ? 1 : 0;
        first = column;
    } else {
        // Without a chosen column, a grid is sent whole up to 400 cells: 20 by 20 fits, while 21
        // by 20 sends only its dimensions and 0 columns. The product is 64-bit so that large sides
        // cannot overflow.
        columns = static_cast<int64_t>(w) * h <= 400 ? w : 0;
    }
    if (!grid->HasCells()) columns = 0;
    out.U32(static_cast<uint32_t>(columns));
    // Cells go column by column, each from y = 0 downwards, so the client can place them from the
    // height alone.
    for (int32_t x = first; x < first + columns; ++x)
        for (int32_t y = 0; y < h; ++y) Debug_WriteValue(out, &grid->Cell(x, y));
}

bool Debug_SetDSListItem(int32_t id, int32_t position, const KXValue& value) {
    CDS_List* list = DS_ListTable().Get(id);
    KXValue* item = list ? list->Get(position) : nullptr;
    // The pointer is used only after the position has passed the range check, whatever the lookup
    // returned for it.
    if (!item || position < 0 || position >= list->Size()) return false;
    Store(item, value);
    return true;
}

bool Debug_SetDSMapValue(int32_t id, int32_t position, const KXValue& value) {
    DS_Lock();
    CDS_Map* map = DS_MapTable().Get(id);
    bool done = false;
    if (map && position >= 0 && position < map->Size()) {
        int32_t index = 0;
        map->ForEach([&](const CDS_MapEntry& entry) {
            // The walk has no early exit; entries other than the wanted one just advance the
            // counter.
            if (index++ != position) return;
            // ForEach hands out const entries. Only the value is replaced and the key stays
            // untouched, so the entry remains where the map filed it.
            Store(const_cast<KXValue*>(&entry.value), value);
            done = true;
        });
    }
    DS_Unlock();
    return done;
}

bool Debug_SetDSStackItem(int32_t id, int32_t position, const KXValue& value) {
    CDS_Stack* stack = DS_StackTable().Get(id);
    if (!stack || position < 0 || position >= stack->Size()) return false;
    // Mirrors the index used by Debug_WriteDSStack: position 0 edits the top item.
    Store(stack->At(stack->Size() - 1 - position), value);
    return true;
}

bool Debug_SetDSQueueItem(int32_t id, int32_t position, const KXValue& value) {
    CDS_Queue* queue = DS_QueueTable().Get(id);
    KXValue* item = queue ? QueueAt(queue, position) : nullptr;
    if (!item) return false;
    Store(item, value);
    return true;
}

bool Debug_SetDSPriorityValue(int32_t id, int32_t position, const KXValue& value) {
    CDS_Priority* queue = DS_PriorityTable().Get(id);
    KXValue* item = queue ? queue->ValueAt(position) : nullptr;
    if (!item) return false;
    // Only the value is replaced; the item keeps its priority.
    Store(item, value);
    return true;
}

bool Debug_SetDSGridCell(int32_t id, int32_t x, int32_t y, const KXValue& value) {
    CDS_Grid* grid = DS_GridTable().Get(id);
    // Here an edit outside the grid is refused, as is one on a grid that has no cells yet.
    if (!grid || !grid->HasCells() || !grid->InBounds(x, y)) return false;
    grid->SetCell(x, y, value);
    return true;
}
