#pragma once
// HTTP requests on worker threads (libcurl). At most 8 run at once; further
// ones wait in the request-context list and start, oldest first, as workers
// finish. A worker reads the status code, the response headers (into the
// context's header map) and the whole body into the context's data; the
// context becomes complete in the asynchronous-event pass after the worker
// has ended, and the pass delivers it through its process callback.
//
// Limits: redirects are followed (http and https only); a body larger than
// kHttpBodyMax fails the request; the peer's Content-Length only sizes the
// first allocation up to kHttpPreallocateMax. A worker that cannot start
// completes its request at once with an error text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/request_context.h"

inline constexpr int32_t kHttpInitialBuffer = 131072;
inline constexpr int64_t kHttpPreallocateMax = 16 * 1024 * 1024;
inline constexpr int64_t kHttpBodyMax = 512 * 1024 * 1024;
inline constexpr int kHttpMaxWorkers = 8;

// While set, a request that ended with an error text writes "HttpError:%s\n"
// to the debug-output console when it completes.
void Http_SetErrorTrace(bool on);

// Each returns the new context's id.
int32_t Http_Get(const char* url, HttpProcessFn process, HttpCleanupFn cleanup, void* userData);
int32_t Http_PostString(const char* url, const char* body, HttpProcessFn process, HttpCleanupFn cleanup,
                        void* userData);
// The header text holds "Name: value" lines separated by CR LF; a
// Content-Length line in it is dropped (the body's own length is sent).
int32_t Http_Request(const char* url, const char* method, const char* headers, const uint8_t* body, size_t bodyLength,
                     HttpProcessFn process, HttpCleanupFn cleanup, void* userData);
