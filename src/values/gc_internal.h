// Collector state shared by the collector's files (values folder only).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/hash_map.h"
#include "values/object_base.h"

// Set on an object while it may sit in a remembered set, so that freeing it
// directly removes it there first (the sets never hold a freed object).
inline constexpr uint16_t OBJECT_FLAG_REMEMBERED = 0x4000u;  // of the 16-bit flags word

struct GCGeneration {
    CHashSetPtr remembered{16};
    std::vector<KXObjectBase*> roots;
    int32_t number = 0;
    int32_t lowIndex = 0x7FFFFFFF;
    int32_t highIndex = -1;
    int32_t lastCollectionFrame = -1;
    int32_t baselineVisited = 0;
    int32_t lastVisited = 0;
    int32_t lastFreed = 0;
    float freeRatioBaseline = 4096.0f;
    int32_t baselineAge = 0;
    int32_t lastAge = 0;
    int32_t escalationTarget = 0;
    int64_t lastDuration = 0;

    void Remember(KXObjectBase* object) {
        object->m_flags |= OBJECT_FLAG_REMEMBERED;
        remembered.Insert(object, object);
    }
    void Forget(KXObjectBase* object) { remembered.Remove(object); }
    void Widen(int32_t index) {
        if (index < lowIndex) lowIndex = index;
        if (index > highIndex) highIndex = index;
    }
    void Reset();
};

inline constexpr int kGenerationCount = 4;

// The collector thread: hands over unreachable objects whose contents it
// releases, and gives back the freed objects and cells.
void GCThread_Start();
void GCThread_Stop();
bool GCThread_Running();
// The list of objects whose contents the thread is to release, which a
// sweep appends to (main thread, while the thread is idle: between
// GCThread_Sync and GCThread_Request).
std::vector<KXObjectBase*>& GCThread_HandOverList();
// Starts the release of everything handed over since the last request.
void GCThread_Request();
// Waits for the thread to finish every request, then takes back its freed
// objects and cells.
void GCThread_Sync();
// Without waiting: takes back what finished batches released, if any (main
// thread, when its free objects run out).
void GCThread_TakeFinished();

// Object free lists of values/object_base.cpp: puts a chain of objects
// (linked through m_pNextFree), all with a slot array or all without, in
// front of the list of their sort.
void KXObjectBase_ReturnChain(KXObjectBase* head, KXObjectBase* tail, bool withSlots);

// The owner stack of objects under construction (GCRootPush); marked as roots.
const std::vector<KXObjectBase*>& GCRoot_OwnerStack();
