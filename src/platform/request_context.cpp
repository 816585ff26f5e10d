#include "platform/request_context.h"

#include <cstring>

namespace {

// The requests waiting for their asynchronous event and the id the next
// one takes. HttpContext_FreeAll() at shut-down empties the list and starts
// the ids from 0 again: a relaunched game's requests are numbered as a
// freshly started one's are.
struct ContextList {
    std::unique_ptr<HTTP_REQ_CONTEXT> head;
    int32_t nextId = 0;
};

ContextList& RequestContextList() {
    static ContextList list;
    return list;
}

AsyncMapService& Maps() {
    static AsyncMapService service;
    return service;
}

// The ds lock ("DsMutex") through the installed service.
class DsGuard {
  public:
    DsGuard() {
        if (Maps().lock) Maps().lock();
    }
    ~DsGuard() {
        if (Maps().unlock) Maps().unlock();
    }
    DsGuard(const DsGuard&) = delete;
    DsGuard& operator=(const DsGuard&) = delete;
};

void DestroyMap(int mapId) {
    if (mapId >= 0 && Maps().destroyMap) Maps().destroyMap(mapId);
}

// The record of a posted event: its map, subtype and buffer (-1 for none).
struct PostedEvent {
    int mapId;
    int subtype;
    int bufferId;
    bool delivered;  // the pass took the map (and destroys it)
};

// Finds the owning link of a context: the head or some context's next.
std::unique_ptr<HTTP_REQ_CONTEXT>* FindLink(HTTP_REQ_CONTEXT* context) {
    for (std::unique_ptr<HTTP_REQ_CONTEXT>* link = &RequestContextList().head; *link; link = &(*link)->next)
        if (link->get() == context) return link;
    return nullptr;
}

std::unique_ptr<HTTP_REQ_CONTEXT> Unlink(std::unique_ptr<HTTP_REQ_CONTEXT>& link) {
    std::unique_ptr<HTTP_REQ_CONTEXT> taken = std::move(link);
    link = std::move(taken->next);
    return taken;
}

}  // namespace

Mutex& HttpContext_Mutex() {
    static Mutex mutex("HttpMutex");
    return mutex;
}

void HttpContext_SetMapService(const AsyncMapService& service) {
    MutexGuard guard(HttpContext_Mutex());
    Maps() = service;
}

const AsyncMapService& HttpContext_MapService() { return Maps(); }

HTTP_REQ_CONTEXT::HTTP_REQ_CONTEXT(const char* url_, int32_t bufferSize, HttpProcessFn process_, HttpCleanupFn cleanup_,
                                   void* userData_)
    : process(process_), cleanup(cleanup_), userData(userData_) {
    MutexGuard guard(HttpContext_Mutex());
    DsGuard ds;
    if (bufferSize > 0) {
        data.assign(static_cast<size_t>(bufferSize), 0xFF);
        capacity = bufferSize;
    }
    if (url_ != nullptr) {
        url = url_;
        hasUrl = true;
    }
    id = RequestContextList().nextId++;
    if (Maps().createMap) headerMap = Maps().createMap();
}

HTTP_REQ_CONTEXT::~HTTP_REQ_CONTEXT() {
    MutexGuard guard(HttpContext_Mutex());
    DsGuard ds;
    DestroyMap(headerMap);
    headerMap = -1;
}

void HTTP_REQ_CONTEXT::ParseHeaders(const char* raw) {
    if (raw == nullptr) return;
    DsGuard ds;
    const char* p = raw;
    while (*p) {
        size_t length = std::strcspn(p, "\r\n");
        std::string line(p, length);
        p += length;
        while (*p == '\r' || *p == '\n') ++p;
        size_t colon = line.find(": ");
        if (colon == std::string::npos || !Maps().addString || headerMap < 0) continue;
        std::string name = line.substr(0, colon);
        // The first occurrence of a repeated header wins: adding a present
        // key changes nothing.
        Maps().addString(headerMap, name.c_str(), line.c_str() + colon + 2);
    }
}

int32_t HttpContext_NextId() {
    MutexGuard guard(HttpContext_Mutex());
    return RequestContextList().nextId;
}

int32_t HttpContext_TakeId() {
    MutexGuard guard(HttpContext_Mutex());
    return RequestContextList().nextId++;
}

HTTP_REQ_CONTEXT* HttpContext_Head() { return RequestContextList().head.get(); }

HTTP_REQ_CONTEXT* HttpContext_Link(std::unique_ptr<HTTP_REQ_CONTEXT> context, bool appendToTail) {
    MutexGuard guard(HttpContext_Mutex());
    HTTP_REQ_CONTEXT* raw = context.get();
    if (appendToTail) {
        std::unique_ptr<HTTP_REQ_CONTEXT>* link = &RequestContextList().head;
        while (*link) link = &(*link)->next;
        context->next.reset();
        *link = std::move(context);
    } else {
        context->next = std::move(RequestContextList().head);
        RequestContextList().head = std::move(context);
    }
    return raw;
}

void HttpContext_Remove(HTTP_REQ_CONTEXT* context) {
    MutexGuard guard(HttpContext_Mutex());
    if (auto* link = FindLink(context)) Unlink(*link);  // deleted here
}

HTTP_REQ_CONTEXT* AsyncEvent_PostMapAndBuffer(int mapId, int bufferId, int subtype) {
    auto* record = new PostedEvent{mapId, subtype, bufferId, false};
    HTTP_REQ_CONTEXT* context =
        HttpContext_New<HTTP_REQ_CONTEXT>(true, nullptr, 0, AsyncEvent_Process, AsyncEvent_Cleanup, record);
    context->status = kHttpComplete;
    return context;
}

HTTP_REQ_CONTEXT* AsyncEvent_PostMap(int mapId, int subtype) { return AsyncEvent_PostMapAndBuffer(mapId, -1, subtype); }

int AsyncEvent_Process(HTTP_REQ_CONTEXT*, void* userData, int* outMapId) {
    auto* record = static_cast<PostedEvent*>(userData);
    if (record == nullptr) return 0;
    if (outMapId) {
        *outMapId = record->mapId;
        record->delivered = true;
    }
    return record->subtype;
}

void AsyncEvent_Cleanup(HTTP_REQ_CONTEXT* context) {
    if (context == nullptr || context->userData == nullptr) return;
    std::unique_ptr<PostedEvent> record(static_cast<PostedEvent*>(context->userData));
    context->userData = nullptr;
    // A delivered map was destroyed by the pass already; its id may even
    // name a new map by now.
    if (!record->delivered) DestroyMap(record->mapId);
    if (record->bufferId >= 0 && Maps().deleteBuffer) Maps().deleteBuffer(record->bufferId);
}

void HttpContext_ServiceList(const AsyncEventPass& pass) {
    MutexGuard guard(HttpContext_Mutex());
    DsGuard ds;
    std::unique_ptr<HTTP_REQ_CONTEXT>* link = &RequestContextList().head;
    // Callbacks and events may add or remove contexts: after each, the walk
    // finds its context again (or starts over when it is gone).
    auto refind = [&link](HTTP_REQ_CONTEXT* context) {
        std::unique_ptr<HTTP_REQ_CONTEXT>* found = FindLink(context);
        link = found ? found : &RequestContextList().head;
        return found != nullptr;
    };
    while (*link) {
        HTTP_REQ_CONTEXT* context = link->get();
        if (!context->active) {
            link = &context->next;
            continue;
        }
        if (context->perFrame) {
            context->perFrame(context);
            if (!refind(context)) continue;
        }
        int32_t status = context->status.load();
        if (status == kHttpInProgress && context->process && pass.progressMap) {
            int mapId = -1;
            int subtype = pass.progressMap(context, context->userData, &mapId);
            if (pass.raiseEvent) pass.raiseEvent(subtype, mapId);
            DestroyMap(mapId);
            if (!refind(context)) continue;
        } else if (status == kHttpComplete) {
            std::unique_ptr<HTTP_REQ_CONTEXT> done = Unlink(*link);
            int mapId = -1;
            int subtype = done->process ? done->process(done.get(), done->userData, &mapId) : 0;
            if (subtype >= kFirstAsyncEventSubtype && pass.raiseEvent) pass.raiseEvent(subtype, mapId);
            DestroyMap(mapId);
            if (done->cleanup) done->cleanup(done.get());
            done.reset();
            link = &RequestContextList().head;
            continue;
        }
        link = &context->next;
    }
}

void HttpContext_FreeAll() {
    MutexGuard guard(HttpContext_Mutex());
    while (RequestContextList().head) {
        std::unique_ptr<HTTP_REQ_CONTEXT> context = Unlink(RequestContextList().head);
        if (context->cleanup) context->cleanup(context.get());
    }
    RequestContextList().nextId = 0;
}
