// Sprites and backgrounds from http:// addresses, served by a server on the
// loopback that the test runs: the slot exists at once and is empty until
// the image-loaded event; "status" is 0 only for an image that arrived and
// decoded, -1 for an HTTP error or bytes that are no image.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/request_context.h"
#include "resources/background.h"
#include "resources/sprite.h"
#include "resources/sprite_runtime.h"
#include "support/loopback_http.h"
#include "values/value.h"

namespace {

// A 2 x 2 RGBA PNG.
constexpr uint8_t kPng[] = {
    0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00, 0x00,
    0x02, 0x00, 0x00, 0x00, 0x02, 0x08, 0x06, 0x00, 0x00, 0x00, 0x72, 0xB6, 0x0D, 0x24, 0x00, 0x00, 0x00, 0x13, 0x49,
    0x44, 0x41, 0x54, 0x78, 0x9C, 0x63, 0xF8, 0xCF, 0xC0, 0xF0, 0x1F, 0x0C, 0x81, 0x34, 0x08, 0x34, 0x00, 0x00, 0x49,
    0x49, 0x09, 0x78, 0x28, 0xA0, 0xDB, 0x77, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};

// /img.png the PNG, /missing a 404 page, anything else a text.
std::string Respond(const std::string& path, const std::string&) {
    if (path == "/img.png")
        return loopback_http::Server::Response("200 OK", "",
                                               std::string(reinterpret_cast<const char*>(kPng), sizeof kPng));
    if (path == "/missing") return loopback_http::Server::Response("404 Not Found", "", "no image here");
    return loopback_http::Server::Response("200 OK", "", "no image here");
}

struct Loaded {
    double status = 99, httpStatus = 0;
    std::string filename;
};

// Keyed by slot: sprites by index, backgrounds by 1000 + index.
std::map<int, Loaded>& Events() {
    static std::map<int, Loaded> events;
    return events;
}

const KXValue* Member(int map, const char* key) { return loopback_http::MapMember(map, key); }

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
    loopback_http::Pump(Record, [count] { return Events().size() >= count; });
}

TEST(SpriteHttp, ImagesArriveWithTheEventAndOnlyDecodedOnesReportSuccess) {
    Events().clear();
    Sprite_Clear();
    Background_Clear();
    loopback_http::Server server(4, Respond);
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
