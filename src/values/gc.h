// Generational mark-and-sweep collector of script objects.
//
// Active only in object-model games (g_IsObjectModel); otherwise every entry
// returns at once and objects live until shut-down. Four generations, 0
// youngest. New objects start in generation 0; the global object lives in 3.
// Each frame collects one generation (GC_FrameUpdate); which one adapts to how
// productive the recent collections were. A store of a younger object into an
// older one must pass GC_WriteBarrier, which records it in the remembered sets
// so that a young collection keeps the younger object.
//
// Marking uses an explicit work stack: a long chain of objects never deepens
// the native stack. Unreachable objects are either freed on the main thread or
// handed to the "GC Thread", which releases their contents while the game goes
// on; the two threads meet through a mutex and condition variables.
//
// The marker, the sweep and every free of an object run on the main thread
// while no script code runs (the start of the frame step).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/host_table.h"
#include "values/object_base.h"

// Where the roots of a collection come from. App installs it; absent, the
// only roots are the global object, the added roots and the owner stack.
// clang-format off
#define DRAVIK_GC_ROOTS_HOST_ENTRIES(ENTRY)                                       \
    /* Hands every root object of the running game to GCRootList_Add or */        \
    /* GC_CollectValueObject with the given list: the instances of the current */ \
    /* room's active and inactive lists, the layer-script instance and the */     \
    /* objects held by data structures (under their lock). */                     \
    ENTRY(gatherRoots, void (*)(void* list))                                      \
    /* Hands every object a value of kind iterator keeps walking (the object */   \
    /* and the prototypes it has reached) to mark; an iterator already ended */   \
    /* is left alone, so a stale value never reaches freed memory. */             \
    ENTRY(markIterator, void (*)(const void* iterator, void (*mark)(KXObjectBase*)))
// clang-format on
struct GCRootsHost {
    DRAVIK_GC_ROOTS_HOST_ENTRIES(DRAVIK_HOST_ENTRY)

    // Appends "GCRootsHost.entry" for every entry still empty (the start-up check).
    DRAVIK_HOST_LIST_EMPTY(GCRootsHost, DRAVIK_GC_ROOTS_HOST_ENTRIES)
};
GCRootsHost& GC_RootsHost();

// Collector statistics of one generation (tests and the debugger read them).
struct GCGenerationStats {
    int32_t lastCollectionFrame;
    int32_t lastVisited;
    int32_t lastFreed;
    int32_t rememberedCount;
    int32_t lowIndex;
    int32_t highIndex;
};

// Rooms own their instances, but in an object-model game a script value
// (a local a closure keeps, a property, a global) may hold one after its room
// is done with it. Called by the room in place of deleting the instance:
// true when the collector takes it (object model, a game's global object
// made), to free it once no value reaches it; false when nothing can hold
// it and the caller deletes it.
bool GC_AdoptInstance(KXObjectBase* instance);

// One collection of generation g (0..3) at frame number `frame`; with roots
// the game's roots (GCRootsHost) are gathered first.
void GC_Collect(int g, int frame, bool roots);
// Once per frame, first thing of the frame step.
void GC_FrameUpdate();

// A frame that makes a great many objects would hold every one of them until
// the next frame's collection: a loop building and dropping a long list in
// one event grew by hundreds of megabytes. Past this many objects made since
// the last collection (or as many as that collection visited, when more),
// the interpreter collects the youngest generation at the next point of the
// running code where it knows every value the code holds
// (GC_CollectWhileRunning); games that make fewer objects per frame see no
// such collection. Few enough that a loop making and dropping objects
// takes the dead ones back through the free lists while their memory is
// still in the processor's caches: at a hundred thousand every one came
// fresh from the allocator, tens of megabytes of them, for more cache
// misses and a higher peak. The marking stays bounded by the objects made
// (the due count rises to what the last collection visited).
inline constexpr int32_t kGCRunningCollectionObjects = 16384;
// Whether that many objects have been made since the last collection (and
// no collection is running).
bool GC_YoungCollectionDue();
// What the running code holds besides the usual roots: the objects of its
// frames (locals, self, other, saved with-block selves) and the values of
// their stacks and arguments. The caller vouches that no other script value
// is held anywhere but in the roots a collection between frames finds.
struct GCRunningRoots {
    KXObjectBase* const* objects;
    int objectCount;
    const KXValue* values;
    int valueCount;
};
// Collects generation 0 (when one is due) with those roots too. Unreachable
// objects with a dispose method are kept for the next collection between
// frames, which calls their methods as it would have; the collector's
// statistics and its choice of generations are left as they were.
void GC_CollectWhileRunning(const GCRunningRoots& running);
// Full mark and sweep of every generation (game end).
void GC_CollectAll();
// Removes the object from the remembered sets of generations 0 up to its own
// (before it is freed directly).
void GC_ForgetObject(KXObjectBase* object);
// Objects that stay alive whatever else refers to them (the runtime's
// prototypes, a pending exception value).
void GC_AddRoot(KXObjectBase* object);
void GC_RemoveRoot(KXObjectBase* object);
// Per-value entry points for the data structures' gather and mark passes.
void GCRootList_Add(void* list, KXObjectBase* object);
void GC_CollectValueObject(const KXValue* value, void* list);
// Requested multithreaded mode; the current mode follows at the next collection.
void GC_SetMultithreaded(bool on);
// Shut-down: frees every registered object but instances (which their rooms
// delete), then resets the collector and stops its thread.
void GC_FreeAll();
void GC_Reset();

int32_t GC_CurrentGeneration();
GCGenerationStats GC_GetStats(int g);
// Waits until the collector thread has released everything handed to it and
// takes its freed objects and cells back (tests; every collection does it).
void GC_Sync();
