// Sprites and backgrounds from http:// addresses, served by a server on the
// loopback that the test runs: the slot exists at once and is empty until
// the image-loaded event; "status" is 0 only for an image that arrived and
// decoded, -1 for an HTTP error or bytes that are no image.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <string>
#include <thread>

#include "ds/ds_structures.h"
#include "ds/ds_tables.h"
#include "platform/request_context.h"
#include "resources/background.h"
#include "resources/sprite.h"
#include "resources/sprite_runtime.h"
#include "values/value.h"

namespace {

// A 2 x 2 RGBA PNG.
constexpr uint8_t kPng[] = {
    0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00, 0x00,
    0x02, 0x00, 0x00, 0x00, 0x02, 0x08, 0x06, 0x00, 0x00, 0x00, 0x72, 0xB6, 0x0D, 0x24, 0x00, 0x00, 0x00, 0x13, 0x49,
    0x44, 0x41, 0x54, 0x78, 0x9C, 0x63, 0xF8, 0xCF, 0xC0, 0xF0, 0x1F, 0x0C, 0x81, 0x34, 0x08, 0x34, 0x00, 0x00, 0x49,
    0x49, 0x09, 0x78, 0x28, 0xA0, 0xDB, 0x77, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};

// Answers `count` connections, one GET each: /img.png the PNG, /missing a
// 404 page, anything else a text.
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
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;
    std::string Url(const char* path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

  private:
    static void Serve(int c) {
        std::string request;
        char chunk[1024];
        while (request.find("\r\n\r\n") == std::string::npos) {
            const ssize_t n = ::recv(c, chunk, sizeof chunk, 0);
            if (n <= 0) return;
            request.append(chunk, static_cast<size_t>(n));
        }
        const size_t start = request.find(' ') + 1;
        const std::string path = request.substr(start, request.find(' ', start) - start);
        std::string head = "HTTP/1.1 200 OK\r\n", body = "no image here";
        if (path == "/img.png") body.assign(reinterpret_cast<const char*>(kPng), sizeof kPng);
        if (path == "/missing") head = "HTTP/1.1 404 Not Found\r\n";
        const std::string text =
            head + "Content-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
        ::send(c, text.data(), text.size(), MSG_NOSIGNAL);
    }
    int fd_ = -1;
    int port_ = 0;
    std::thread thread_;
};

struct Loaded {
    double status = 99, httpStatus = 0;
    std::string filename;
};

// Keyed by slot: sprites by index, backgrounds by 1000 + index.
std::map<int, Loaded>& Events() {
    static std::map<int, Loaded> events;
    return events;
}
bool g_Background = false;

const KXValue* Member(int map, const char* key) {
    CDS_Map* m = DSMap_Get(map);
    if (m == nullptr) return nullptr;
    KXValue k;
    KXValue_SetString(&k, key);
    CDS_MapEntry* e = m->Find(k);
    KXValue_Release(&k);
    return e ? &e->value : nullptr;
}

void Record(int subtype, int map) {
    if (subtype != 60) return;
    Loaded l;
    if (const KXValue* v = Member(map, "status")) l.status = v->val;
    if (const KXValue* v = Member(map, "http_status")) l.httpStatus = v->val;
    if (const KXValue* v = Member(map, "filename")) l.filename = KXValue_GetString(v);
    const KXValue* id = Member(map, "id");
    if (id) Events()[static_cast<int>(id->val) + (l.filename.find("#bg") != std::string::npos ? 1000 : 0)] = l;
}

void Pump(size_t count) {
    AsyncEventPass pass;
    pass.raiseEvent = Record;
    for (int i = 0; i < 3000 && Events().size() < count; ++i) {
        HttpContext_ServiceList(pass);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

TEST(SpriteHttp, ImagesArriveWithTheEventAndOnlyDecodedOnesReportSuccess) {
    Events().clear();
    Sprite_Clear();
    Background_Clear();
    LoopbackServer server(4);
    const int32_t good = Sprite_Add(server.Url("/img.png").c_str(), 1, false, false, false, true, 1, 1);
    const int32_t error = Sprite_Add(server.Url("/missing").c_str(), 1, false, false, false, true, 0, 0);
    const int32_t text = Sprite_Add(server.Url("/text").c_str(), 1, false, false, false, true, 0, 0);
    const int32_t bg = Background_AddFromFile(server.Url("/img.png#bg").c_str(), false, false, true);
    ASSERT_TRUE(Sprite_Exists(good));
    EXPECT_EQ(Sprite_Data(good)->frames, 0);  // empty until the event
    ASSERT_TRUE(Background_Exists(bg));
    EXPECT_EQ(Background_Data(bg)->width, 0);
    // Upper case is no URL: a local file name that does not exist.
    EXPECT_EQ(Sprite_Add("HTTP://127.0.0.1/img.png", 1, false, false, false, true, 0, 0), -1);

    Pump(4);
    ASSERT_EQ(Events().size(), 4u);
    EXPECT_EQ(Events()[good].status, 0);
    EXPECT_EQ(Events()[good].httpStatus, 200);
    EXPECT_EQ(Events()[good].filename, server.Url("/img.png"));
    EXPECT_EQ(Events()[error].status, -1);
    EXPECT_EQ(Events()[error].httpStatus, 404);
    EXPECT_EQ(Events()[text].status, -1);
    EXPECT_EQ(Events()[text].httpStatus, 200);
    EXPECT_EQ(Events()[1000 + bg].status, 0);

    const CSprite* s = Sprite_Data(good);
    EXPECT_EQ(s->frames, 1);
    EXPECT_EQ(s->width, 2);
    EXPECT_EQ(s->xorigin, 1);
    EXPECT_EQ(Sprite_Data(error)->frames, 0);
    EXPECT_EQ(Sprite_Data(text)->frames, 0);
    EXPECT_EQ(Background_Data(bg)->width, 2);
    HttpContext_FreeAll();
    Sprite_Clear();
    Background_Clear();
}

}  // namespace
