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
#include "support/loopback_http.h"

BUILTIN_FUNCTION(F_HttpGet);
BUILTIN_FUNCTION(F_HttpRequest);

namespace {

constexpr size_t kBig = 1500000;

// /small "hello" with an X-Test header, /big a body larger than 1 MB,
// /echo the request's body, /redirect a 302 to /small, /missing a 404.
std::string Respond(const std::string& path, const std::string& body) {
    std::string answer = "hello";
    if (path == "/big") answer.assign(kBig, 'b');
    if (path == "/echo") answer = body;
    if (path == "/redirect") return loopback_http::Server::Response("302 Found", "Location: /small\r\n", "");
    if (path == "/missing") return loopback_http::Server::Response("404 Not Found", "", answer);
    return loopback_http::Server::Response("200 OK", "X-Test: yes\r\n", answer);
}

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

const KXValue* Member(int map, const char* key) { return loopback_http::MapMember(map, key); }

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
    loopback_http::Pump(Record, [count] { return Answers().size() >= count; });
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

int HttpId(const Val& v) { return static_cast<int>(v.real()); }

TEST_F(HttpTest, GetsStatusHeadersLargeBodiesRedirectsAndRefusals) {
    loopback_http::Server server(4, Respond);
    const int small = HttpId(Call(F_HttpGet, {Val::Str(server.Url("/small").c_str())}));
    const int big = HttpId(Call(F_HttpGet, {Val::Str(server.Url("/big").c_str())}));
    const int moved = HttpId(Call(F_HttpGet, {Val::Str(server.Url("/redirect").c_str())}));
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
    const int refused = HttpId(Call(F_HttpGet, {Val::Str(refusedUrl.c_str())}));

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
    loopback_http::Server server(3, Respond);
    const Val headers = Call(F_DsMapCreate, {});
    Call(F_DsMapAdd, {headers, Val::Str("Content-Length"), Val::Str("3")});

    // A buffer whose position is not 0 is the body: at most the script's length.
    const int body = Buffer_Create(8, kBufferFixed, 1);
    std::memcpy(Buffer_Get(body)->Data(), "abcdefgh", 8);
    Buffer_Get(body)->Seek(0, 8);
    const int echo = HttpId(
        Call(F_HttpRequest, {Val::Str(server.Url("/echo").c_str()), Val::Str("POST"), headers, Val::Real(body)}));
    Pump(1);
    EXPECT_EQ(Answers()[echo].result, "abc");

    // A buffer at position 0 receives the answer.
    const int into = Buffer_Create(1, kBufferFixed, 1);
    const int got = HttpId(
        Call(F_HttpRequest, {Val::Str(server.Url("/small").c_str()), Val::Str("GET"), Val::Real(-1), Val::Real(into)}));
    // One deleted before the answer is never written.
    const int gone = Buffer_Create(1, kBufferFixed, 1);
    const int lost = HttpId(
        Call(F_HttpRequest, {Val::Str(server.Url("/small").c_str()), Val::Str("GET"), Val::Real(-1), Val::Real(gone)}));
    Buffer_Delete(gone);
    Pump(3);
    EXPECT_EQ(Answers()[got].resultReal, 5);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(Buffer_Get(into)->Data()), 5), "hello");
    EXPECT_EQ(Answers()[lost].status, -1);
}

}  // namespace
