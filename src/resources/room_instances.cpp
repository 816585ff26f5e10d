// A room's instance lists (deleting, unlinking, removing destroyed
// instances, the clean-up at game end), background scrolling and the legacy
// tiles.
#include "resources/room.h"

#include <algorithm>

#include "resources/event.h"
#include "platform/memory_manager.h"
#include "values/value.h"
#include "vm/builtin_registry.h"
#include "vm/builtin_variables.h"
#include "vm/errors.h"

namespace {

// Room_DestroyedInstanceCount hands this out by reference, so code elsewhere can change it. It is
// one count for all rooms, and RemoveDestroyedInstances uses it to skip its walk when nothing is
// waiting.
int32_t g_DestroyedCount = 0;

// Only the entry that names this very instance goes: a persistent room's
// kept instances and the carried copies share ids with instances that are in
// the table.
void RemoveFromHash(CInstance* instance) { InstanceHash_RemoveInstance(&g_InstanceHash, instance); }

// Searches by address, so the cost grows with the list's length. It lets the unlinking methods
// avoid removing an instance from a list that does not hold it.
bool ListHolds(const CInstanceList& list, const CInstance* instance) {
    for (const CInstance* i = list.first; i; i = i->m_pNext)
        if (i == instance) return true;
    return false;
}

// Empties a list by taking its head again and again, so no pointer to a following instance is kept
// across a discard. Each instance leaves the hash and the list before Instance_Discard, while its
// links can still be read.
void DeleteList(CInstanceList& list) {
    while (CInstance* i = list.first) {
        RemoveFromHash(i);
        InstanceList_Remove(&list, i);
        Instance_Discard(i);  // which takes it out of the deferred queues
    }
    list = CInstanceList{nullptr, nullptr, 0};
}

struct TileBox {
    float x0, y0, x1, y1;
};

// A negative scale makes the far corner smaller than the near one, so the corners are put in
// order. A tile at x 100, width 32 and scale -1 runs from 100 to 68 and gives the box 68 to 100.
TileBox BoxOf(const CRoomTile& t) {
    TileBox b{t.x, t.y, t.x + static_cast<float>(t.width) * t.xscale, t.y + static_cast<float>(t.height) * t.yscale};
    if (b.x0 > b.x1) std::swap(b.x0, b.x1);
    if (b.y0 > b.y1) std::swap(b.y0, b.y1);
    return b;
}

// The left and top edges belong to the tile, the right and bottom ones do not. Two tiles that meet
// at x 32 thus never both claim that point, and a tile of zero width or height contains nothing.
bool Contains(const CRoomTile& t, float px, float py) {
    TileBox b = BoxOf(t);
    return b.x0 <= px && px < b.x1 && b.y0 <= py && py < b.y1;
}

}  // namespace

int32_t& Room_DestroyedInstanceCount() { return g_DestroyedCount; }

// The deactivated flag chooses the list to unlink from, so it must agree with the list the
// instance is really in. The instance is discarded last; callers must not use the pointer
// afterwards.
void CRoom::DeleteInstance(CInstance* instance) {
    RemoveFromHash(instance);
    if (instance->m_instFlags & INSTANCE_DEACTIVATED)
        InstanceList_Remove(&inactive, instance);
    else
        InstanceList_Remove(&active, instance);
    Instance_Discard(instance);
}

void CRoom::DeleteActiveInstances() { DeleteList(active); }

void CRoom::DeleteInactiveInstances() { DeleteList(inactive); }

// Takes the instance out of the room's lists without discarding it or removing it from the hash.
// Membership is found by searching, not from the flags, so an instance in neither list is left
// alone.
void CRoom::UnlinkInstance(CInstance* instance) {
    if (ListHolds(inactive, instance)) InstanceList_Remove(&inactive, instance);
    if (ListHolds(active, instance)) InstanceList_Remove(&active, instance);
}

void CRoom::UnlinkInactiveInstance(CInstance* instance) {
    if (ListHolds(inactive, instance)) InstanceList_Remove(&inactive, instance);
}

// Walks the active list and deletes what is marked destroyed. With a count of 0 or less the walk
// is skipped, so code that marks an instance must also raise the count.
void CRoom::RemoveDestroyedInstances() {
    if (g_DestroyedCount > 0) {
        for (CInstance* i = active.first; i;) {
            // The successor is read first because DeleteInstance ends the life of i.
            CInstance* next = i->m_pNext;
            if (i->m_instFlags & INSTANCE_DESTROYED) DeleteInstance(i);
            i = next;
        }
    }
    g_DestroyedCount = 0;
}

// Runs the clean-up event on persistent active instances only, and leaves them in the list.
// Inactive instances are not visited.
void CRoom::CleanUpFlaggedInstances() {
    for (CInstance* i = active.first; i;) {
        CInstance* next = i->m_pNext;
        if (i->m_instFlags & INSTANCE_PERSISTENT) Event_Perform(i, i, EV_CLEANUP, 0);
        i = next;
    }
}

// Moves each background slot by one step per call, visible or not. Positions are not wrapped: x 10
// with hspeed -2 stands at 4 after three calls.
void CRoom::ScrollBackgrounds() {
    for (CRoomBackground& b : fields.backgrounds) {
        b.x += b.hspeed;
        b.y += b.vspeed;
    }
}

// ---- legacy tiles ------------------------------------------------------------

int CRoom::AddTile(const CRoomTile& tile) {
    // Asks for room for ten more tiles when the vector is full, so that adding tiles one at a time
    // does not reallocate on each call.
    if (tiles.size() == tiles.capacity()) tiles.reserve(tiles.size() + 10);
    tiles.push_back(tile);
    // The id in the caller's tile is replaced by a fresh one. The value returned is the index,
    // which stops being valid once an earlier tile is deleted.
    tiles.back().id = Room_NextTileId();
    cachedTile = static_cast<int>(tiles.size()) - 1;
    return cachedTile;
}

int CRoom::FindTile(int32_t id) {
    // Deletions do not update cachedTile, so it may be past the end or name another tile. Checking
    // both the bound and the id makes a stale value fall through to the full search.
    if (cachedTile >= 0 && cachedTile < static_cast<int>(tiles.size()) && tiles[cachedTile].id == id) return cachedTile;
    for (size_t i = 0; i < tiles.size(); ++i)
        if (tiles[i].id == id) {
            cachedTile = static_cast<int>(i);
            return cachedTile;
        }
    return -1;
}

// Among the tiles of this exact depth that contain the point, picks the one whose centre is
// nearest. With boxes 0 to 32 and 16 to 48 in x, equal in y, the point x 20 is 4 from the first
// centre and 12 from the second, so the first wins. Equal distances keep the lower index.
int CRoom::FindTileAt(float depth, float x, float y) const {
    int best = -1;
    float bestDistance = 3.4028235e38f;
    for (size_t i = 0; i < tiles.size(); ++i) {
        const CRoomTile& t = tiles[i];
        if (t.depth != depth || !Contains(t, x, y)) continue;
        TileBox b = BoxOf(t);
        float dx = (b.x0 + b.x1) * 0.5f - x;
        float dy = (b.y0 + b.y1) * 0.5f - y;
        float d = dx * dx + dy * dy;
        if (d < bestDistance) {
            bestDistance = d;
            best = static_cast<int>(i);
        }
    }
    return best;
}

void CRoom::DeleteTile(int index) {
    if (index < 0 || index >= static_cast<int>(tiles.size())) return;
    tiles.erase(tiles.begin() + index);
    // Swapping with an empty vector gives back the storage, which erasing alone would keep.
    if (tiles.empty()) std::vector<CRoomTile>().swap(tiles);
}

void CRoom::DeleteTileLayer(float depth) {
    std::erase_if(tiles, [depth](const CRoomTile& t) { return t.depth == depth; });
    if (tiles.empty()) std::vector<CRoomTile>().swap(tiles);
}

void CRoom::DeleteTileLayerAt(float depth, float x, float y) {
    std::erase_if(tiles, [&](const CRoomTile& t) { return t.depth == depth && Contains(t, x, y); });
    if (tiles.empty()) std::vector<CRoomTile>().swap(tiles);
}

void CRoom::HideTileLayer(float depth) {
    for (CRoomTile& t : tiles)
        if (t.depth == depth) t.visible = false;
}

void CRoom::ShowTileLayer(float depth) {
    for (CRoomTile& t : tiles)
        if (t.depth == depth) t.visible = true;
}

void CRoom::ShiftTileLayer(float depth, float dx, float dy) {
    for (CRoomTile& t : tiles)
        if (t.depth == depth) {
            t.x += dx;
            t.y += dy;
        }
}

// Tiles moved to a depth that is already in use join the tiles there, and later calls by depth
// treat them as one layer.
void CRoom::SetTileLayerDepth(float depth, float newDepth) {
    for (CRoomTile& t : tiles)
        if (t.depth == depth) t.depth = newDepth;
}
