// The HTTP built-ins against a server on the loopback that the test runs:
// status, headers, a body larger than 1 MB, a redirect, a refused
// connection, a body into a buffer (also one deleted before the answer) and
// the body length a script's Content-Length may shorten.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <map>
#include <thread>

#include "ds/buffer.h"
#include "ds/buffer_builtins.h"
#include "ds_test_util.h"
#include "platform/request_context.h"

BUILTIN_FUNCTION(F_HttpGet);
BUILTIN_FUNCTION(F_HttpRequest);

namespace {

constexpr size_t kBig = 1500000;

// Answers `count` connections, one request each, then stops.
class LoopbackServer {
  public:
    explicit LoopbackServer(int count) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        socklen_t len = sizeof a;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
        ::listen(fd_, 16);
        thread_ = std::thread([this, count] {
            for (int i = 0; i < count; ++i) {
                const int c = ::accept(fd_, nullptr, nullptr);
                if (c < 0) return;
                Serve(c);
                ::close(c);
            }
        });
    }
    ~LoopbackServer() {
        ::shutdown(fd_, SHUT_RDWR);
        ::close(fd_);
        if (thread_.joinable()) thread_.join();
    }
    std::string Url(const char* path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    std::string lastBody;

  private:
    static void Send(int c, const std::string& text) {
        size_t sent = 0;
        while (sent < text.size()) {
            const ssize_t n = ::send(c, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return;
            sent += static_cast<size_t>(n);
        }
    }
    void Serve(int c) {
        std::string request;
        char chunk[4096];
        while (request.find("\r\n\r\n") == std::string::npos) {
            const ssize_t n = ::recv(c, chunk, sizeof chunk, 0);
            if (n <= 0) return;
            request.append(chunk, static_cast<size_t>(n));
        }
        const size_t headEnd = request.find("\r\n\r\n") + 4;
        size_t length = 0;
        const size_t cl = request.find("Content-Length: ");
        if (cl != std::string::npos && cl < headEnd) length = std::stoul(request.substr(cl + 16));
        while (request.size() < headEnd + length) {
            const ssize_t n = ::recv(c, chunk, sizeof chunk, 0);
            if (n <= 0) break;
            request.append(chunk, static_cast<size_t>(n));
        }
        lastBody = request.substr(headEnd);
        const std::string path =
            request.substr(request.find(' ') + 1, request.find(' ', request.find(' ') + 1) - request.find(' ') - 1);
        std::string body = "hello";
        std::string head = "HTTP/1.1 200 OK\r\nX-Test: yes\r\n";
        if (path == "/big") body.assign(kBig, 'b');
        if (path == "/echo") body = lastBody;
        if (path == "/redirect") {
            head = "HTTP/1.1 302 Found\r\nLocation: /small\r\n";
            body.clear();
        }
        if (path == "/missing") head = "HTTP/1.1 404 Not Found\r\n";
        Send(c, head + "Content-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
    }
    int fd_ = -1;
    int port_ = 0;
    std::thread thread_;
};

struct Answer {
    double status = 99;
    double httpStatus = 0;
    std::string result;
    double resultReal = 0;
    std::string header;
};

std::map<int, Answer>& Answers() {
    static std::map<int, Answer> answers;
    return answers;
}

const KXValue* Member(int map, const char* key) {
    CDS_Map* m = DSMap_Get(map);
    if (m == nullptr) return nullptr;
    Val k = Val::Str(key);
    CDS_MapEntry* e = m->Find(k.v());
    return e ? &e->value : nullptr;
}

void Record(int subtype, int map) {
    if (subtype != 62) return;
    Answer a;
    const KXValue* id = Member(map, "id");
    if (const KXValue* v = Member(map, "status")) a.status = v->val;
    if (const KXValue* v = Member(map, "http_status")) a.httpStatus = v->val;
    if (const KXValue* v = Member(map, "result")) {
        if (KXValue_Kind(v) == VALUE_STRING)
            a.result = KXValue_GetString(v);
        else
            a.resultReal = v->val;
    }
    if (const KXValue* headers = Member(map, "response_headers"))
        if (const KXValue* h = Member(static_cast<int>(headers->val), "X-Test")) a.header = KXValue_GetString(h);
    if (id) Answers()[static_cast<int>(id->val)] = a;
}

// Runs the asynchronous-event pass until `count` answers arrived (bounded).
void Pump(size_t count) {
    AsyncEventPass pass;
    pass.raiseEvent = Record;
    for (int i = 0; i < 3000 && Answers().size() < count; ++i) {
        HttpContext_ServiceList(pass);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

class HttpTest : public DsTest {
  protected:
    void SetUp() override {
        DsTest::SetUp();
        Answers().clear();
    }
    void TearDown() override {
        HttpContext_FreeAll();
        Buffer_FreeAll();
        DsTest::TearDown();
    }
};

int Id(const Val& v) { return static_cast<int>(v.real()); }

TEST_F(HttpTest, GetsStatusHeadersLargeBodiesRedirectsAndRefusals) {
    LoopbackServer server(4);
    const int small = Id(Call(F_HttpGet, {Val::Str(server.Url("/small").c_str())}));
    const int big = Id(Call(F_HttpGet, {Val::Str(server.Url("/big").c_str())}));
    const int moved = Id(Call(F_HttpGet, {Val::Str(server.Url("/redirect").c_str())}));
    EXPECT_TRUE(IsReal(Call(F_HttpGet, {Val::Str("ftp://127.0.0.1/x")}), -1));

    // A port nobody listens on: bound, then closed again.
    int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(probe, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    ::getsockname(probe, reinterpret_cast<sockaddr*>(&a), &len);
    ::close(probe);
    const std::string refusedUrl = "http://127.0.0.1:" + std::to_string(ntohs(a.sin_port)) + "/";
    const int refused = Id(Call(F_HttpGet, {Val::Str(refusedUrl.c_str())}));

    Pump(4);
    ASSERT_EQ(Answers().size(), 4u);
    EXPECT_EQ(Answers()[small].status, 0);
    EXPECT_EQ(Answers()[small].httpStatus, 200);
    EXPECT_EQ(Answers()[small].result, "hello");
    EXPECT_EQ(Answers()[small].header, "yes");
    EXPECT_EQ(Answers()[big].result.size(), kBig);
    EXPECT_EQ(Answers()[moved].result, "hello");
    EXPECT_EQ(Answers()[moved].httpStatus, 200);
    EXPECT_EQ(Answers()[refused].status, -1);
    EXPECT_EQ(Answers()[refused].httpStatus, 200);  // no status was read
}

TEST_F(HttpTest, RequestsIntoBuffersAndScriptContentLength) {
    LoopbackServer server(3);
    const Val headers = Call(F_DsMapCreate, {});
    Call(F_DsMapAdd, {headers, Val::Str("Content-Length"), Val::Str("3")});

    // A buffer whose position is not 0 is the body: at most the script's length.
    const int body = Buffer_Create(8, kBufferFixed, 1);
    std::memcpy(Buffer_Get(body)->Data(), "abcdefgh", 8);
    Buffer_Get(body)->Seek(0, 8);
    const int echo =
        Id(Call(F_HttpRequest, {Val::Str(server.Url("/echo").c_str()), Val::Str("POST"), headers, Val::Real(body)}));
    Pump(1);
    EXPECT_EQ(Answers()[echo].result, "abc");

    // A buffer at position 0 receives the answer.
    const int into = Buffer_Create(1, kBufferFixed, 1);
    const int got = Id(
        Call(F_HttpRequest, {Val::Str(server.Url("/small").c_str()), Val::Str("GET"), Val::Real(-1), Val::Real(into)}));
    // One deleted before the answer is never written.
    const int gone = Buffer_Create(1, kBufferFixed, 1);
    const int lost = Id(
        Call(F_HttpRequest, {Val::Str(server.Url("/small").c_str()), Val::Str("GET"), Val::Real(-1), Val::Real(gone)}));
    Buffer_Delete(gone);
    Pump(3);
    EXPECT_EQ(Answers()[got].resultReal, 5);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(Buffer_Get(into)->Data()), 5), "hello");
    EXPECT_EQ(Answers()[lost].status, -1);
}

}  // namespace
