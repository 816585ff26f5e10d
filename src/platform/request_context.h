// Asynchronous request contexts: every asynchronous operation (HTTP requests,
// dialogs, buffer save/load groups, audio groups, networking and service
// results) is a HTTP_REQ_CONTEXT (or a subclass) in one process-wide list.
// Producers create contexts and move their status; each frame the
// asynchronous-event pass walks the list (HttpContext_ServiceList), reports
// progress and delivers every completed context as an asynchronous event with
// a ds_map as async_load.
//
// Locks: the list changes only under "HttpMutex"; the pass holds "HttpMutex"
// then "DsMutex" for its whole walk and construction takes them in the same
// order. HTTP workers write status, received, content length and HTTP status
// without a lock (single 32-bit stores); the main thread reads them each
// frame. Only the main thread walks or edits the list.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/host_table.h"
#include "platform/threads.h"

struct HTTP_REQ_CONTEXT;

// Gives the asynchronous event subtype and stores the id of the ds_map to
// hand to the event into outMapId (or leaves it at -1).
using HttpProcessFn = int (*)(HTTP_REQ_CONTEXT* context, void* userData, int* outMapId);
using HttpCleanupFn = void (*)(HTTP_REQ_CONTEXT* context);
using HttpPerFrameFn = void (*)(HTTP_REQ_CONTEXT* context);

// Context statuses.
enum HttpStatus : int32_t {
    kHttpPending = 1,       // created, or about to start on a worker
    kHttpInProgress = 3,    // headers read, body arriving: progress reported each frame
    kHttpSentGet = 5,       // a GET, a form POST, or a full request with GET
    kHttpSentPost = 6,      // a full request with POST
    kHttpComplete = 7,      // delivered and deleted by the next pass
    kHttpWaitPost = 8,      // waiting for a free worker: form POST
    kHttpWaitGet = 9,       // waiting for a free worker: GET
    kHttpWaitRequest = 10,  // waiting for a free worker: full request
};

// Asynchronous event subtypes from 60 on are raised; lower ones are not.
constexpr int kFirstAsyncEventSubtype = 60;

struct HTTP_REQ_CONTEXT {
    // Takes the next id, creates the header map and, when bufferSize > 0, a
    // data buffer filled with 0xFF. Link it with HttpContext_New.
    HTTP_REQ_CONTEXT(const char* url, int32_t bufferSize, HttpProcessFn process, HttpCleanupFn cleanup, void* userData);
    virtual ~HTTP_REQ_CONTEXT();
    HTTP_REQ_CONTEXT(const HTTP_REQ_CONTEXT&) = delete;
    HTTP_REQ_CONTEXT& operator=(const HTTP_REQ_CONTEXT&) = delete;

    // Fills the header map from a raw header block: one "Name: value" per
    // line (CR or LF), the first of a repeated name wins, other lines are
    // passed over.
    void ParseHeaders(const char* raw);

    std::unique_ptr<HTTP_REQ_CONTEXT> next;  // the list owns its contexts
    uint8_t active = 1;
    std::atomic<int32_t> status{kHttpPending};
    HttpProcessFn process = nullptr;
    HttpCleanupFn cleanup = nullptr;
    HttpPerFrameFn perFrame = nullptr;
    void* userData = nullptr;  // owned by the producer
    std::string url;
    bool hasUrl = false;
    int32_t id = 0;
    std::atomic<int32_t> httpStatus{200};
    int32_t headerMap = -1;
    int32_t flags = 0;
    std::vector<uint8_t> data;  // capacity bytes
    int32_t capacity = 0;
    std::atomic<int32_t> received{0};
    std::atomic<int32_t> contentLength{-1};
};

// The "HttpMutex" lock of the list (created on first use).
Mutex& HttpContext_Mutex();
// The id the next context will get; request starters give it to the game.
int32_t HttpContext_NextId();
// Takes the next id for a request that makes no context of its own.
int32_t HttpContext_TakeId();
// The first context of the list (main thread, under HttpContext_Mutex).
HTTP_REQ_CONTEXT* HttpContext_Head();

// Links a context at the head of the list, or after the last one; gives it.
HTTP_REQ_CONTEXT* HttpContext_Link(std::unique_ptr<HTTP_REQ_CONTEXT> context, bool appendToTail);
// Constructs and links a context (or subclass) under the locks.
template <class T, class... Args>
T* HttpContext_New(bool appendToTail, Args&&... args);
// Unlinks the context and deletes it (a request whose worker did not start).
void HttpContext_Remove(HTTP_REQ_CONTEXT* context);

// Posts a finished context that raises the asynchronous event of that subtype
// with the map as async_load in the next pass, in posting order; the map (and
// the buffer, when its id is 0 or more) is destroyed after the event.
HTTP_REQ_CONTEXT* AsyncEvent_PostMap(int mapId, int subtype);
HTTP_REQ_CONTEXT* AsyncEvent_PostMapAndBuffer(int mapId, int bufferId, int subtype);
int AsyncEvent_Process(HTTP_REQ_CONTEXT* context, void* userData, int* outMapId);
void AsyncEvent_Cleanup(HTTP_REQ_CONTEXT* context);

// What the asynchronous-event pass of the game loop supplies.
struct AsyncEventPass {
    // Run_HttpProgressMap: the progress map of an in-progress context.
    int (*progressMap)(HTTP_REQ_CONTEXT* context, void* userData, int* outMapId) = nullptr;
    // Run_PerformAsyncEvent: raises the event subtype on every instance with
    // async_load = mapId.
    void (*raiseEvent)(int subtype, int mapId) = nullptr;
};
// One walk of the list (the list part of the asynchronous-event pass; the
// caller reaps finished HTTP workers first).
void HttpContext_ServiceList(const AsyncEventPass& pass);
// Deletes every context after its cleanup callback (shut-down); the next
// request's id is 0 again.
void HttpContext_FreeAll();

// The ds services the contexts use (ds_map create/destroy/add, the ds lock,
// buffer deletion), installed at start-up. Without them header maps are not
// made (-1) and nothing is destroyed.
// clang-format off
#define DRAVIK_ASYNC_MAP_SERVICE_ENTRIES(ENTRY)                                                              \
    ENTRY(createMap, int (*)()) /* DSMap_Create */                                                           \
    ENTRY(destroyMap, void (*)(int mapId)) /* DSMap_Destroy */                                               \
    ENTRY(addString, uint8_t (*)(int mapId, const char* key, const char* value)) /* DSMap_AddStringLocked */ \
    ENTRY(lock, void (*)()) /* DS_Lock */                                                                    \
    ENTRY(unlock, void (*)()) /* DS_Unlock */                                                                \
    ENTRY(deleteBuffer, void (*)(int bufferId)) /* Buffer_Delete */
// clang-format on
struct AsyncMapService {
    DRAVIK_ASYNC_MAP_SERVICE_ENTRIES(DRAVIK_HOST_ENTRY)

    // Appends "AsyncMapService.entry" for every entry still empty (the start-up check).
    DRAVIK_HOST_LIST_EMPTY(AsyncMapService, DRAVIK_ASYNC_MAP_SERVICE_ENTRIES)
};
void HttpContext_SetMapService(const AsyncMapService& service);
const AsyncMapService& HttpContext_MapService();

template <class T, class... Args>
T* HttpContext_New(bool appendToTail, Args&&... args) {
    MutexGuard guard(HttpContext_Mutex());
    auto context = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = context.get();
    HttpContext_Link(std::move(context), appendToTail);
    return raw;
}
