// The instance hash (id -> instance, 512 chained buckets) and the
// depth-ordered instance lists of rooms.
#include "values/instance.h"
#include "values/instance_views.h"

// Gives instances two kinds of lookup: a hash from id to instance, reached through thin wrappers,
// and doubly linked lists kept in order of depth. The links live inside the instance, so it can
// sit in just one such list at a time. The hash calls InstanceViews_Forget when it changes, which
// stops the run loop using slot arrays of instances that have gone.
CInstanceHash g_InstanceHash(INSTANCE_HASH_BUCKETS, InstanceViews_Forget);

void InstanceHash_Add(CInstanceHash* hash, int32_t id, CInstance* instance) { hash->Add(id, instance); }

bool InstanceHash_Remove(CInstanceHash* hash, int32_t id) { return hash->Remove(id); }

// Looks under the instance's present i_id, so call it before that id is changed.
bool InstanceHash_RemoveInstance(CInstanceHash* hash, CInstance* instance) {
    return hash->RemoveEntry(instance->i_id, instance);
}

CInstance* InstanceHash_Find(const CInstanceHash* hash, int32_t id) { return id < 0 ? nullptr : hash->Find(id); }

void Hash_Clear(CInstanceHash* hash, int mode) { hash->Clear(static_cast<HashClearMode>(mode)); }

void Instance_FreeAll() {
    CInstanceHash* hash = &g_InstanceHash;
    for (int b = 0; b < hash->BucketCount(); ++b) {
        // Removing the id of a bucket's first node removes that node.
        while (CInstanceHash::Node* n = hash->BucketAt(b).first) {
            // The pointer is copied out first because Remove takes away the node, and the instance
            // leaves the hash before it is deleted.
            CInstance* instance = n->value;
            hash->Remove(n->key);
            delete instance;
        }
    }
    Hash_Clear(hash, 1);
}

// Keeps the greatest depth first, and a newcomer goes ahead of its equals: adding 5 to 10, 5, 0
// gives 10, new 5, old 5, 0. Comparisons use m_sortedDepth, the depth at insertion, so a later
// change of i_depth does not upset the order.
void InstanceList_InsertByDepth(CInstanceList* list, CInstance* instance) {
    ++list->count;
    instance->m_sortedDepth = instance->i_depth;
    if (!list->first) {
        list->first = list->last = instance;
        instance->m_pPrev = instance->m_pNext = nullptr;
        return;
    }
    for (CInstance* at = list->first; at; at = at->m_pNext) {
        if (at->m_sortedDepth <= instance->i_depth) {
            instance->m_pNext = at;
            instance->m_pPrev = at->m_pPrev;
            if (at->m_pPrev)
                at->m_pPrev->m_pNext = instance;
            else
                list->first = instance;
            at->m_pPrev = instance;
            return;
        }
    }
    instance->m_pPrev = list->last;
    instance->m_pNext = nullptr;
    list->last->m_pNext = instance;
    list->last = instance;
}

// A sole member also has two null links, so the test against first tells it from an unlisted
// instance.
bool InstanceList_Remove(CInstanceList* list, CInstance* instance) {
    // An instance that is in no list leaves the list as it is.
    if (!instance->m_pPrev && !instance->m_pNext && list->first != instance) return true;
    if (instance->m_pPrev)
        instance->m_pPrev->m_pNext = instance->m_pNext;
    else if (list->first == instance)
        list->first = instance->m_pNext;
    if (instance->m_pNext)
        instance->m_pNext->m_pPrev = instance->m_pPrev;
    else if (list->last == instance)
        list->last = instance->m_pPrev;
    instance->m_pPrev = instance->m_pNext = nullptr;
    --list->count;
    return true;
}
