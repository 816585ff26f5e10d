/*
 * Runs HTTP transfers through libcurl, one worker thread per started request. The Http_ request
 * functions all go through Launch, which builds a context and either starts its worker or parks it
 * in a waiting status when g_Running has reached kHttpMaxWorkers. PerFrame starts parked requests
 * as slots free up, and once a worker has set done it joins the thread, gives back the slot and
 * publishes kHttpComplete. The curl callbacks write to the context from the worker, so plain
 * fields such as size and errorText are read by PerFrame only after done and the join.
 */
#include "platform/http.h"

#include <curl/curl.h>
#include <strings.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/console.h"

namespace {

std::atomic<bool> g_ErrorTrace{false};
// Counts requests holding a worker slot. A finished transfer keeps its slot until PerFrame or the
// destructor gives it back.
std::atomic<int> g_Running{0};

enum class HttpKind { kGet, kPost, kRequest };

struct HttpContext : HTTP_REQ_CONTEXT {
    HttpContext(const char* target, HttpProcessFn p, HttpCleanupFn c, void* u)
        : HTTP_REQ_CONTEXT(target, kHttpInitialBuffer, p, c, u) {}
    // Setting cancel makes OnProgress abort the transfer, so the join need not wait for the full
    // download. The join must precede member destruction because the worker still writes to them.
    // The counted flag prevents returning a slot that PerFrame has already returned.
    ~HttpContext() override {
        cancel = true;
        if (worker.joinable()) worker.join();
        if (counted) --g_Running;
    }
    HttpKind kind = HttpKind::kGet;
    std::string method;
    std::string headers;
    std::vector<uint8_t> body;
    std::thread worker;
    bool counted = false;
    std::atomic<bool> done{false};
    std::atomic<bool> cancel{false};
    std::string errorText;
    std::string rawHeaders;
    int64_t size = 0;  // bytes of data in use (mirrors `received`)
    bool failedSize = false;
};

void EnsureCurl() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The text is not zero-terminated, so it is copied by length. Returning anything other than n
// would make libcurl abort the transfer.
size_t OnHeader(char* text, size_t size, size_t count, void* user) {
    auto* c = static_cast<HttpContext*>(user);
    const size_t n = size * count;
    std::string line(text, n);
    // Each response of a redirect chain starts with its status line: only
    // the last response's headers are kept.
    if (line.compare(0, 5, "HTTP/") == 0) {
        c->rawHeaders.clear();
        // Forgets the length announced by a redirect response, which would otherwise be taken for
        // that of the final body.
        c->contentLength = -1;
    }
    c->rawHeaders += line;
    if (line.size() > 15 && strncasecmp(line.c_str(), "Content-Length:", 15) == 0) {
        const long long length = std::atoll(line.c_str() + 15);
        if (length >= 0 && length <= INT32_MAX) c->contentLength = static_cast<int32_t>(length);
    }
    return n;
}

// Makes room for needed bytes, growing by about half each time so that many small chunks cause few
// reallocations. From capacity 1 the steps are 2, 4, 7, 11; without the + 1, integer division
// would leave 1 at 1 forever.
bool Reserve(HttpContext* c, int64_t needed) {
    if (needed > kHttpBodyMax) return false;
    if (needed <= static_cast<int64_t>(c->data.size())) return true;
    int64_t capacity = std::max<int64_t>(c->data.size(), 1);
    while (capacity < needed) capacity = capacity * 3 / 2 + 1;
    // The clamp cannot fall below needed, which was checked against the same maximum above.
    capacity = std::min(capacity, kHttpBodyMax);
    c->data.resize(static_cast<size_t>(capacity), 0);
    c->capacity = static_cast<int32_t>(capacity);
    return true;
}

size_t OnBody(char* bytes, size_t size, size_t count, void* user) {
    auto* c = static_cast<HttpContext*>(user);
    const size_t n = size * count;
    if (c->status.load() != kHttpInProgress) {
        c->status = kHttpInProgress;
        // The announced length is only a hint for reserving early, so the result of this Reserve
        // is ignored. The check below works from the bytes that really arrive.
        const int64_t announced = c->contentLength.load();
        if (announced > c->capacity) Reserve(c, std::min<int64_t>(announced + 1, kHttpPreallocateMax));
    }
    if (!Reserve(c, c->size + static_cast<int64_t>(n))) {
        c->failedSize = true;
        return 0;  // aborts the transfer
    }
    std::memcpy(c->data.data() + c->size, bytes, n);
    c->size += static_cast<int64_t>(n);
    c->received = static_cast<int32_t>(c->size);
    return n;
}

// A nonzero result makes libcurl end the transfer with an error; this is how the destructor's
// cancel reaches the worker.
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<HttpContext*>(user)->cancel.load() ? 1 : 0;
}

const char* OperationOf(CURLcode code) {
    switch (code) {
        case CURLE_COULDNT_CONNECT:
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
        case CURLE_OPERATION_TIMEDOUT:
            return "InternetConnect";
        case CURLE_URL_MALFORMAT:
        case CURLE_UNSUPPORTED_PROTOCOL:
            return "InternetCanonicalizeUrl";
        case CURLE_WRITE_ERROR:
        case CURLE_RECV_ERROR:
        case CURLE_PARTIAL_FILE:
            return "InternetReadFile";
        default:
            return "HttpSendRequest";
    }
}

// Thread body of one request. An HTTP error status such as 404 is not a failure here: rc stays
// CURLE_OK and the code lands in httpStatus.
void Work(HttpContext* c) {
    CURL* curl = curl_easy_init();
    curl_slist* list = nullptr;
    if (curl == nullptr) {
        c->errorText = "HttpOpenRequest: out of memory\n";
        c->done = true;
        return;
    }
    curl_easy_setopt(curl, CURLOPT_URL, c->url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 10L);
    // Keeps libcurl from using signals, which are unsuitable when several threads run transfers.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 30L);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "Plotwick HTTP");
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, c);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, c);
    // Progress calls are off by default; without this OnProgress would never run and cancel would
    // have no effect.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, c);
    if (c->kind == HttpKind::kPost) {
        list = curl_slist_append(list, "Content-Type: application/x-www-form-urlencoded");
    } else if (c->kind == HttpKind::kRequest) {
        // Splits at either CR or LF. For "A: 1\r\nB: 2" the pieces are "A: 1", an empty one
        // between CR and LF, which is skipped, and "B: 2".
        size_t start = 0;
        while (start < c->headers.size()) {
            size_t end = c->headers.find_first_of("\r\n", start);
            if (end == std::string::npos) end = c->headers.size();
            const std::string line = c->headers.substr(start, end - start);
            // libcurl sends the body's own length; a second one would clash.
            if (!line.empty() && strncasecmp(line.c_str(), "Content-Length:", 15) != 0)
                list = curl_slist_append(list, line.c_str());
            start = end + 1;
        }
        if (c->method != "GET" && c->method != "POST") curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, c->method.c_str());
        if (c->method == "GET") curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    }
    if (c->kind == HttpKind::kPost || (c->kind == HttpKind::kRequest && c->method != "GET")) {
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(c->body.size()));
        // libcurl keeps this pointer without copying, so body must stay untouched until
        // curl_easy_perform returns. The explicit size lets the body contain zero bytes.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS,
                         c->body.empty() ? "" : reinterpret_cast<const char*>(c->body.data()));
    }
    if (list) curl_easy_setopt(curl, CURLOPT_HTTPHEADER, list);
    c->status = c->kind == HttpKind::kRequest && c->method == "POST" ? kHttpSentPost : kHttpSentGet;
    const CURLcode rc = curl_easy_perform(curl);
    // Asked for even after a failed transfer, since the status may have arrived before the break;
    // 0 means no response code was received.
    long code = 0;
    if (curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &code) == CURLE_OK && code > 0)
        c->httpStatus = static_cast<int32_t>(code);
    if (rc != CURLE_OK) {
        c->errorText = std::string(OperationOf(rc)) + ": " +
                       (c->failedSize ? "the response is larger than allowed" : curl_easy_strerror(rc)) + "\n";
    }
    c->ParseHeaders(c->rawHeaders.c_str());
    if (list) curl_slist_free_all(list);
    curl_easy_cleanup(curl);
    // Must stay the last write to the context: PerFrame takes it as the sign that the results are
    // ready.
    c->done = true;
}

// The slot is counted before the thread is created, so a failed creation takes the normal path:
// PerFrame sees counted and done, returns the slot and completes the request.
void Start(HttpContext* c) {
    c->status = kHttpPending;
    ++g_Running;
    c->counted = true;
    try {
        c->worker = std::thread(Work, c);
    } catch (const std::system_error&) {
        // A request whose worker cannot start completes at once, failed.
        c->errorText = "Create Http Thread: the worker thread could not start\n";
        c->done = true;
    }
}

void PerFrame(HTTP_REQ_CONTEXT* base) {
    auto* c = static_cast<HttpContext*>(base);
    const int32_t status = c->status.load();
    if (status == kHttpWaitGet || status == kHttpWaitPost || status == kHttpWaitRequest) {
        if (g_Running.load() < kHttpMaxWorkers) Start(c);
        return;
    }
    if (!c->counted || !c->done.load() || status == kHttpComplete) return;
    // Not joinable when the thread could not be created.
    if (c->worker.joinable()) c->worker.join();
    --g_Running;
    c->counted = false;
    if (!c->errorText.empty() && g_ErrorTrace.load()) DebugConsole().Output("HttpError:%s\n", c->errorText.c_str());
    // Cuts off the spare room left by Reserve, so data holds exactly the received bytes, or none.
    c->data.resize(static_cast<size_t>(c->size));
    c->status = kHttpComplete;
}

// Copies method, headers and body into the context, so the caller may release them on return.
// Transfer errors do not show in the returned id; they surface later through the context.
int32_t Launch(HttpKind kind, const char* url, const char* method, const char* headers, const uint8_t* body,
               size_t bodyLength, HttpProcessFn process, HttpCleanupFn cleanup, void* userData) {
    EnsureCurl();
    // Linked at the tail: the pass meets waiting requests oldest first.
    auto* c = HttpContext_New<HttpContext>(true, url, process, cleanup, userData);
    c->kind = kind;
    if (method) c->method = method;
    if (headers) c->headers = headers;
    if (body && bodyLength > 0) c->body.assign(body, body + bodyLength);
    c->perFrame = PerFrame;
    if (g_Running.load() < kHttpMaxWorkers)
        Start(c);
    else
        c->status = kind == HttpKind::kGet ? kHttpWaitGet : kind == HttpKind::kPost ? kHttpWaitPost : kHttpWaitRequest;
    return c->id;
}

}  // namespace

void Http_SetErrorTrace(bool on) { g_ErrorTrace = on; }

int32_t Http_Get(const char* url, HttpProcessFn process, HttpCleanupFn cleanup, void* userData) {
    return Launch(HttpKind::kGet, url, nullptr, nullptr, nullptr, 0, process, cleanup, userData);
}

// The body ends at its first zero byte; a null body posts nothing.
int32_t Http_PostString(const char* url, const char* body, HttpProcessFn process, HttpCleanupFn cleanup,
                        void* userData) {
    return Launch(HttpKind::kPost, url, "POST", nullptr, reinterpret_cast<const uint8_t*>(body),
                  body ? std::strlen(body) : 0, process, cleanup, userData);
}

// A null method means GET, and for GET the worker does not send the body.
int32_t Http_Request(const char* url, const char* method, const char* headers, const uint8_t* body, size_t bodyLength,
                     HttpProcessFn process, HttpCleanupFn cleanup, void* userData) {
    return Launch(HttpKind::kRequest, url, method ? method : "GET", headers, body, bodyLength, process, cleanup,
                  userData);
}
