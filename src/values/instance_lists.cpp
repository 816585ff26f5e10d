// The instance hash (id -> instance, 512 chained buckets) and the
// depth-ordered instance lists of rooms.
#include "values/instance.h"
#include "values/neighbours.h"

CInstanceHash g_InstanceHash = {nullptr, 511, 0};

namespace {

constexpr uint32_t kInstanceBuckets = 512;

bool EnsureBuckets(CInstanceHash* hash) {
  if (hash->buckets) return true;
  hash->buckets = static_cast<InstanceHashBucket*>(
      MemAlloc(sizeof(InstanceHashBucket) * kInstanceBuckets, "values/instance_lists.cpp", __LINE__, true));
  hash->mask = kInstanceBuckets - 1;
  return hash->buckets != nullptr;
}

void Unlink(CInstanceHash* hash, InstanceHashBucket& bucket, InstanceHashNode* node) {
  if (node->prev) node->prev->next = node->next;
  else bucket.first = node->next;
  if (node->next) node->next->prev = node->prev;
  else bucket.last = node->prev;
  delete node;
  --hash->count;
}

}  // namespace

void InstanceHash_Add(CInstanceHash* hash, int32_t id, CInstance* instance) {
  if (!EnsureBuckets(hash)) return;
  InstanceHashBucket& bucket = hash->buckets[static_cast<uint32_t>(id) & hash->mask];
  auto* node = new InstanceHashNode{bucket.last, nullptr, id, instance};
  if (bucket.last) bucket.last->next = node;
  else bucket.first = node;
  bucket.last = node;
  ++hash->count;
}

bool InstanceHash_Remove(CInstanceHash* hash, int32_t id) {
  if (!hash->buckets) return false;
  InstanceHashBucket& bucket = hash->buckets[static_cast<uint32_t>(id) & hash->mask];
  for (InstanceHashNode* n = bucket.first; n; n = n->next) {
    if (n->key == id) {
      Unlink(hash, bucket, n);
      return true;
    }
  }
  return false;
}

CInstance* InstanceHash_Find(const CInstanceHash* hash, int32_t id) {
  if (!hash->buckets || id < 0) return nullptr;
  for (InstanceHashNode* n = hash->buckets[static_cast<uint32_t>(id) & hash->mask].first; n; n = n->next)
    if (n->key == id) return n->value;
  return nullptr;
}

void Hash_Clear(CInstanceHash* hash, int mode) {
  if (!hash->buckets) return;
  for (int64_t b = static_cast<int64_t>(hash->mask); b >= 0; --b) {
    InstanceHashNode* n = hash->buckets[b].first;
    hash->buckets[b].first = hash->buckets[b].last = nullptr;
    while (n) {
      InstanceHashNode* next = n->next;
      if (mode == 1) delete n->value;
      delete n;
      --hash->count;
      n = next;
    }
  }
}

void Instance_FreeAll() {
  CInstanceHash* hash = &g_InstanceHash;
  if (!hash->buckets) return;
  for (uint32_t b = 0; b <= hash->mask; ++b) {
    InstanceHashBucket& bucket = hash->buckets[b];
    while (InstanceHashNode* n = bucket.first) {
      CInstance* instance = n->value;
      Unlink(hash, bucket, n);
      delete instance;
    }
  }
  Hash_Clear(hash, 1);
}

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
      if (at->m_pPrev) at->m_pPrev->m_pNext = instance;
      else list->first = instance;
      at->m_pPrev = instance;
      return;
    }
  }
  instance->m_pPrev = list->last;
  instance->m_pNext = nullptr;
  list->last->m_pNext = instance;
  list->last = instance;
}

bool InstanceList_Remove(CInstanceList* list, CInstance* instance) {
  // An instance that is in no list leaves the list as it is.
  if (!instance->m_pPrev && !instance->m_pNext && list->first != instance) return true;
  if (instance->m_pPrev) instance->m_pPrev->m_pNext = instance->m_pNext;
  else if (list->first == instance) list->first = instance->m_pNext;
  if (instance->m_pNext) instance->m_pNext->m_pPrev = instance->m_pPrev;
  else if (list->last == instance) list->last = instance->m_pPrev;
  instance->m_pPrev = instance->m_pNext = nullptr;
  --list->count;
  return true;
}
