// The HTTP members of the file family: requests and their event maps (other
// event 62). A response delivered into a buffer finds the buffer again by
// index and serial when it arrives; a buffer deleted in the meantime is never
// written (the response is dropped and "status" is -1).
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "ds/buffer.h"
#include "ds/ds_helpers.h"
#include "ds/file_builtins.h"
#include "platform/http.h"
#include "platform/save_area.h"

namespace {

constexpr int kHttpEvent = 62;

// Travels as the request's user data: F_HttpRequest allocates it, ResultBuffer reads it and
// FreeTarget deletes it.
struct BufferTarget {
    int index = -1;
    uint64_t serial = 0;
};

// The comparison is case-sensitive and starts at the first character, so a scheme in capitals or a
// leading space is refused, as is null.
bool AcceptedUrl(const char* url) {
    return url != nullptr && (std::strncmp(url, "http://", 7) == 0 || std::strncmp(url, "https://", 8) == 0);
}

// Holds the received count between 0 and the size of the data, so the result functions can use it
// as a length without reading past the end.
int32_t Received(const HTTP_REQ_CONTEXT* c) {
    return std::clamp<int32_t>(c->received.load(), 0, static_cast<int32_t>(c->data.size()));
}

// Success here means that bytes arrived: an empty body gives status -1 whatever the HTTP status
// was.
int ResultText(HTTP_REQ_CONTEXT* c, void*, int* outMapId) {
    const int32_t n = Received(c);
    const std::string text(reinterpret_cast<const char*>(c->data.data()), static_cast<size_t>(n));
    *outMapId = DSMap_CreateWithPairs(6, "id", c->id, nullptr, "url", 0, c->url.c_str(), "result", 0, text.c_str(),
                                      "http_status", c->httpStatus.load(), nullptr, "response_headers", c->headerMap,
                                      nullptr, "status", n > 0 ? 0 : -1, nullptr);
    return kHttpEvent;
}

int ResultFile(HTTP_REQ_CONTEXT* c, void* user, int* outMapId) {
    const auto* path = static_cast<const std::string*>(user);
    const int32_t n = Received(c);
    // Status follows the write and not the byte count, so an empty response that is written
    // successfully counts as success, unlike in ResultText.
    const bool written = path != nullptr && LoadSave_WriteFile(path->c_str(), c->data.data(), static_cast<size_t>(n));
    *outMapId = DSMap_CreateWithPairs(6, "id", c->id, nullptr, "url", 0, c->url.c_str(), "result", 0,
                                      path ? path->c_str() : "", "http_status", c->httpStatus.load(), nullptr,
                                      "response_headers", c->headerMap, nullptr, "status", written ? 0 : -1, nullptr);
    return kHttpEvent;
}

int ResultBuffer(HTTP_REQ_CONTEXT* c, void* user, int* outMapId) {
    const auto* target = static_cast<const BufferTarget*>(user);
    const int32_t n = Received(c);
    Buffer* b = target ? Buffer_GetSame(target->index, target->serial) : nullptr;
    int32_t position = -1;
    if (b != nullptr) {
        // With an empty response this unchanged position is what "result" reports; without a
        // buffer it stays -1.
        position = b->Position();
        if (n > 0) {
            // The response goes in at the buffer's current position. Seek is then given the end of
            // the copy, so "result" tells where the new bytes stop.
            const int32_t end = Buffer_CopyMemoryIn(b, c->data.data(), n, 0, -1, b->Position(), true, false, false);
            if (end >= 0) position = b->Seek(0, end);
        }
    }
    *outMapId = DSMap_CreateWithPairs(8, "id", c->id, nullptr, "url", 0, c->url.c_str(), "result", position, nullptr,
                                      "http_status", c->httpStatus.load(), nullptr, "response_headers", c->headerMap,
                                      nullptr, "contentLength", n, nullptr, "sizeDownloaded", n, nullptr, "status",
                                      n > 0 && b != nullptr ? 0 : -1, nullptr);
    return kHttpEvent;
}

// The user data must be the string F_HttpGetFile released, since it is deleted through that type.
// Clearing the pointer makes a second call harmless.
void FreePath(HTTP_REQ_CONTEXT* c) {
    delete static_cast<std::string*>(c->userData);
    c->userData = nullptr;
}

void FreeTarget(HTTP_REQ_CONTEXT* c) {
    delete static_cast<BufferTarget*>(c->userData);
    c->userData = nullptr;
}

}  // namespace

BUILTIN_FUNCTION(F_HttpGet) {
    Http_SetErrorTrace(true);
    // Set before anything is checked, so a refused URL leaves -1 as the result.
    SetResultReal(result, -1);
    const char* url = KXGS(args, 0);
    if (AcceptedUrl(url)) SetResultReal(result, Http_Get(url, ResultText, nullptr, nullptr));
}

BUILTIN_FUNCTION(F_HttpPostString) {
    Http_SetErrorTrace(true);
    SetResultReal(result, -1);
    const char* url = KXGS(args, 0);
    if (!AcceptedUrl(url)) return;
    const std::string u = url;  // the body read may reuse the temporary text area
    const char* body = KXGS(args, 1);
    SetResultReal(result, Http_PostString(u.c_str(), body ? body : "", ResultText, nullptr, nullptr));
}

BUILTIN_FUNCTION(F_HttpGetFile) {
    Http_SetErrorTrace(true);
    SetResultReal(result, -1);
    const char* url = KXGS(args, 0);
    if (!AcceptedUrl(url)) return;
    // Copied before the file name is read, for the same reason as in F_HttpPostString.
    const std::string u = url;
    const char* name = File_NameArg(args, 1);
    const std::string path = name ? LoadSave_ResolveSavePath(name) : std::string();
    if (path.empty()) return;
    auto owned = std::make_unique<std::string>(path);
    // The request takes over the path, and FreePath deletes it. The path was resolved at the time
    // of this call, not when the response arrives.
    SetResultReal(result, Http_Get(u.c_str(), ResultFile, FreePath, owned.release()));
}

BUILTIN_FUNCTION(F_HttpRequest) {
    Http_SetErrorTrace(true);
    SetResultReal(result, -1);
    const char* urlText = KXGS(args, 0);
    if (!AcceptedUrl(urlText)) return;
    const std::string url = urlText;
    const char* methodText = KXGS(args, 1);
    const std::string method = methodText ? methodText : "GET";
    std::string headers;
    // Stays -1 while no Content-Length entry has been seen.
    int64_t declared = -1;
    if (CDS_Map* map = DSMap_Get(KXGI32(args, 2))) {
        map->ForEach([&](const CDS_MapEntry& e) {
            // Only entries with text for both key and value become headers. A Content-Length given
            // as the number 40 is therefore neither sent from here nor used as a limit below.
            if (KXValue_Kind(&e.key) != VALUE_STRING || KXValue_Kind(&e.value) != VALUE_STRING) return;
            const char* name = KXValue_GetString(&e.key);
            const char* value = KXValue_GetString(&e.value);
            if (!name || !value) return;
            headers += std::string(name) + ": " + value + "\r\n";
            // The name must match in exact case. A value without leading digits reads as 0, which
            // makes a buffer body empty.
            if (std::strcmp(name, "Content-Length") == 0) declared = std::atoll(value);
        });
    }
    const KXValue& body = args[3];
    // A text body ends at its first zero byte and is sent whole; the declared length does not
    // shorten it.
    if (KXValue_Kind(&body) == VALUE_STRING && KXValue_GetString(&body) != nullptr) {
        const char* text = KXValue_GetString(&body);
        SetResultReal(result,
                      Http_Request(url.c_str(), method.c_str(), headers.c_str(), reinterpret_cast<const uint8_t*>(text),
                                   std::strlen(text), ResultText, nullptr, nullptr));
        return;
    }
    const int index = KXGI32(args, 3);
    Buffer* b = Buffer_Get(index);
    // The position decides the buffer's role: a non-zero one makes it the request body, while a
    // buffer at position 0 sends nothing and receives the response instead.
    if (b != nullptr && b->Position() != 0) {
        // The body is the buffer's used bytes, or fewer when the script's
        // Content-Length asks for fewer.
        int64_t length = b->UsedSize();
        // With 100 bytes used, a declared 40 sends 40 and a declared 500 still sends 100.
        if (declared >= 0) length = std::min(length, declared);
        SetResultReal(result, Http_Request(url.c_str(), method.c_str(), headers.c_str(), b->Data(),
                                           static_cast<size_t>(length), ResultText, nullptr, nullptr));
        return;
    }
    auto target = std::make_unique<BufferTarget>();
    // Without a buffer the request is still sent, and the target keeps its index of -1.
    if (b != nullptr) *target = BufferTarget{index, b->Serial()};
    SetResultReal(result, Http_Request(url.c_str(), method.c_str(), headers.c_str(), nullptr, 0, ResultBuffer,
                                       FreeTarget, target.release()));
}

BUILTIN_FUNCTION(F_HttpGetRequestCrossorigin) { SetResultString(result, ""); }

BUILTIN_FUNCTION(F_HttpSetRequestCrossorigin) {}
