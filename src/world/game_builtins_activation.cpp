// Activation and deactivation built-ins. Every change sets the instance's
// deactivated flag at once and queues it; the room moves it between its
// active and inactive lists at the next flush. The sets of active and of
// deactivated instances are collected afresh for every call, so a removal
// or a change earlier in the frame can never leave one pointing at an
// instance that is gone.
#include <vector>

#include "resources/object.h"
#include "resources/room.h"
#include "values/getters.h"
#include "vm/builtin_result.h"
#include "world/game_builtins_internal.h"
#include "world/run.h"
#include "world/world_internal.h"

namespace {

bool Deactivated(const CInstance* i) { return (i->m_instFlags & INSTANCE_DEACTIVATED) != 0; }
bool Destroyed(const CInstance* i) { return (i->m_instFlags & INSTANCE_DESTROYED) != 0; }

// Active instances: the active list's live ones and, while activations are
// queued, the inactive list's instances that are active again.
std::vector<CInstance*> ActiveInstances() {
    std::vector<CInstance*> out;
    if (!Run_Room) return out;
    for (CInstance* i = Run_Room->active.first; i; i = i->m_pNext)
        if (i->IsLive()) out.push_back(i);
    if (Run_PendingActivationCount() > 0)
        for (CInstance* i = Run_Room->inactive.first; i; i = i->m_pNext)
            if (i->IsLive()) out.push_back(i);
    return out;
}

// Deactivated instances that are not destroyed, from the inactive list and,
// while activations are queued, from the active list.
std::vector<CInstance*> DeactivatedInstances() {
    std::vector<CInstance*> out;
    if (!Run_Room) return out;
    auto take = [&](CInstance* i) {
        if (Deactivated(i) && !Destroyed(i)) out.push_back(i);
    };
    for (CInstance* i = Run_Room->inactive.first; i; i = i->m_pNext) take(i);
    if (Run_PendingActivationCount() > 0)
        for (CInstance* i = Run_Room->active.first; i; i = i->m_pNext) take(i);
    return out;
}

void SetActive(CInstance* inst, bool active) {
    inst->SetDeactivated(!active);
    Run_AddActivation(inst);
}

void ReactivateSelf(CInstance* self) {
    if (self && Deactivated(self) && !Destroyed(self)) SetActive(self, true);
}

struct Region {
    float left, top, right, bottom;
    bool inside;
};

Region ReadRegion(const KXValue* args) {
    Region r{};
    r.left = KXGF(args, 0);
    r.top = KXGF(args, 1);
    r.right = r.left + KXGF(args, 2);
    r.bottom = r.top + KXGF(args, 3);
    r.inside = KXGB(args, 4);
    return r;
}

bool BoxOutside(CInstance* inst, const Region& r) {
    if (inst->m_instFlags & INSTANCE_BBOX_DIRTY) inst->ComputeBoundingBox(true);
    const int32_t* b = inst->i_bbox;
    return b[0] > r.right || r.left > b[2] || b[1] > r.bottom || r.top > b[3];
}

// Whether the instance matches an array of object indexes or instance ids;
// a value that is not an array matches nothing.
bool MatchesList(const CInstance* inst, KXValue* list) {
    if (KXValue_Kind(list) != VALUE_ARRAY || !list->pRefArray) return false;
    const RefCountedArray* a = list->pRefArray;
    if (a->length < 1 || !a->pArray) return false;
    const RefCountedArrayRow& row = a->pArray[0];
    for (int32_t k = 0; k < row.length; ++k) {
        const KXValue& v = row.pArray[k];
        if (KXValue_Kind(&v) != VALUE_REAL) continue;
        const int32_t entry = static_cast<int32_t>(v.val);
        if (entry == inst->i_objindex || entry == inst->i_id) return true;
        if (Object_Exists(entry) && inst->m_pObject && inst->m_pObject->IsDescendantOf(entry)) return true;
    }
    return false;
}

bool ObjectMatches(const CInstance* inst, int32_t object) {
    return inst->i_objindex == object || (inst->m_pObject && inst->m_pObject->IsDescendantOf(object));
}

}  // namespace

GAME_HANDLER(F_InstanceIdGet) {
    (void)self;
    (void)other;
    (void)argc;
    const int32_t n = KXGI32(args, 0);
    int32_t k = 0;
    if (Run_Room && n >= 0)
        for (CInstance* i = Run_Room->active.first; i; i = i->m_pNext, ++k)
            if (k == n) {
                SetResultReal(result, i->i_id);
                return;
            }
    SetResultReal(result, -4);
}

GAME_HANDLER(F_InstanceDeactivateAll) {
    (void)result;
    (void)other;
    (void)argc;
    const bool notMe = KXGB(args, 0);
    for (CInstance* i : ActiveInstances())
        if (i->IsLive()) SetActive(i, false);
    if (notMe) ReactivateSelf(self);
}

GAME_HANDLER(F_InstanceDeactivateObject) {
    (void)result;
    (void)argc;
    CInstanceIterator it;
    it.Init(KXGI32(args, 0), self, other, false);
    std::vector<CInstance*> found;
    for (CInstance* inst; (inst = it.Next()) != nullptr; it.Advance())
        if (inst->IsLive()) {
            inst->SetDeactivated(true);
            found.push_back(inst);
        }
    for (CInstance* inst : found) Run_AddActivation(inst);
}

GAME_HANDLER(F_InstanceDeactivateRegion) {
    (void)result;
    (void)other;
    (void)argc;
    const Region r = ReadRegion(args);
    const bool notMe = KXGB(args, 5);
    for (CInstance* i : ActiveInstances())
        if (BoxOutside(i, r) != r.inside) SetActive(i, false);
    if (notMe) ReactivateSelf(self);
}

GAME_HANDLER(F_InstanceActivateAll) {
    (void)result;
    (void)self;
    (void)other;
    (void)argc;
    (void)args;
    for (CInstance* i : DeactivatedInstances()) SetActive(i, true);
}

GAME_HANDLER(F_InstanceActivateObject) {
    (void)result;
    (void)argc;
    const int32_t target = KXGI32(args, 0);
    if (target == -1 || target == -2) {
        CInstance* who = target == -1 ? self : other;
        if (who && !Destroyed(who)) SetActive(who, true);
        return;
    }
    if (target >= 100000) {
        CInstance* inst = InstanceHash_Find(&g_InstanceHash, target);
        if (inst && !Destroyed(inst) && Deactivated(inst)) SetActive(inst, true);
        return;
    }
    for (CInstance* i : DeactivatedInstances())
        if (target == -3 || ObjectMatches(i, target)) SetActive(i, true);
}

GAME_HANDLER(F_InstanceActivateRegion) {
    (void)result;
    (void)self;
    (void)other;
    (void)argc;
    const Region r = ReadRegion(args);
    for (CInstance* i : DeactivatedInstances()) {
        int32_t frames = 0;
        const bool outside = i->CollisionSpriteFrames(&frames)
                                 ? BoxOutside(i, r)
                                 : i->i_y < r.top || i->i_x > r.right || i->i_x < r.left || i->i_y > r.bottom;
        if (outside != r.inside) SetActive(i, true);
    }
}

// Registered with five arguments; not me and the two lists are read only
// when passed (absent lists are empty).
GAME_HANDLER(F_InstanceDeactivateRegionSpecial) {
    (void)result;
    (void)other;
    const Region r = ReadRegion(args);
    const bool notMe = argc > 5 && KXGB(args, 5);
    KXValue* keep = argc > 6 ? &args[6] : nullptr;
    KXValue* force = argc > 7 ? &args[7] : nullptr;
    for (CInstance* i : ActiveInstances()) {
        if (force && MatchesList(i, force)) {
            SetActive(i, false);
            continue;
        }
        if (keep && MatchesList(i, keep)) continue;
        if (BoxOutside(i, r) != r.inside) SetActive(i, false);
    }
    if (notMe) ReactivateSelf(self);
}
