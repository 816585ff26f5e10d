// The platform-service family: its registration against the table, the
// fixed answers of the stubs, digests and Base64, URL rules, and the
// achievement cache format.
#include <gtest/gtest.h>

#include <cstring>

#include "input/input.h"
#include "net/achievements.h"
#include "net/net_builtins.h"
#include "net/push_win8.h"
#include "net/service_builtins.h"
#include "net/service_text.h"
#include "support/builtin_table.h"
#include "values/getters.h"
#include "values/value.h"
#include "vm/builtin_registry.h"

namespace {

// Calls a registered built-in by name with real or string arguments.
struct Call {
    KXValue result{};
    // Releases the arguments once the handler has run, so callers pass fresh values and do not
    // release them themselves.
    explicit Call(const char* name, std::vector<KXValue> args = {}) {
        KXValue_SetReal(&result, 0);
        const int id = BuiltinFunction_Find(name);
        EXPECT_GE(id, 0) << name;
        // An unknown name has already failed the test; the result then stays the real 0 set above.
        if (id < 0) return;
        const BuiltinFunction* f = BuiltinFunction_Get(id);
        // The current name is set only for the length of the handler call and is null again
        // afterwards.
        g_pCurrentBuiltinName = f->name;
        f->handler(&result, nullptr, nullptr, static_cast<int>(args.size()), args.data());
        g_pCurrentBuiltinName = nullptr;
        for (KXValue& v : args) KXValue_Release(&v);
    }
    ~Call() { KXValue_Release(&result); }
    // Reads the number without looking at the kind, so it suits only built-ins that answer with a
    // real.
    double Real() const { return result.val; }
    std::string Text() const {
        // The marker keeps a numeric answer from passing as an empty string when a test expects
        // "". The text is copied out, so it outlives a temporary Call.
        return (result.kind & KIND_MASK) == VALUE_STRING ? KXValue_GetString(&result) : "<not a string>";
    }
};

KXValue ServicesR(double d) {
    KXValue v{};
    KXValue_SetReal(&v, d);
    return v;
}
KXValue ServicesS(const char* text) {
    KXValue v{};
    // The value is made a real first, so KXValue_SetString starts from a definite kind.
    KXValue_SetReal(&v, 0);
    KXValue_SetString(&v, text);
    return v;
}

class ServiceFamilies : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // The table is global, so entries left by another suite are dropped before these families
        // register. It is filled once and shared by all tests of this suite.
        BuiltinFunction_FreeTable();
        InitNetworkingFunctions();
        InitPushFunctions();
        InitTeskFunctions();
        InitWin8Functions();
    }
    static void TearDownTestSuite() { BuiltinFunction_FreeTable(); }
};

TEST_F(ServiceFamilies, RegistrationFollowsTheTable) {
    // The helper compares the registry with the table for these five families and hands back the
    // names; the loop then looks for a few known ones among them.
    const std::vector<std::string> names =
        builtin_table::ExpectRegistryFollowsTable({"network", "push", "service", "iap", "live_tile"});
    for (const char* name :
         {"network_create_server", "push_local_notification", "md5_string_utf8", "url_open", "xboxone_get_user_count",
          "switch_bnvib_get_sampling_rate", "win8_device_touchscreen_available", "uwp_device_touchscreen_available",
          "switch_irsensor_moment_config_set_preprocess_intensity_threshold", "os_get_info", "kxg_player_run",
          "kxg_player_restarted", "kxg_player_launch_args"})
        EXPECT_TRUE(builtin_table::Contains(names, name)) << name;
}

TEST_F(ServiceFamilies, FixedAnswers) {
    struct Case {
        const char* name;
        double answer;
    } cases[] = {
        {"xboxone_get_user_count", -1},
        {"psn_tick", -1},
        {"switch_error_end", -1},
        {"code_is_compiled", 0},
        {"Tesk_GetDevice", -1},
        {"ads_interstitial_available", 0},
        {"achievement_available", 0},
        {"os_check_permission", 0},
        {"push_get_application_badge_number", -1},
        {"win8_search_disable", 0},
        {"uwp_livetile_badge_clear", 0},
        {"device_get_tilt_x", 0},
        {"push_local_notification", 0},
        {"cloud_synchronise", 0},
    };
    for (const Case& c : cases) {
        std::vector<KXValue> args;
        const int id = BuiltinFunction_Find(c.name);
        ASSERT_GE(id, 0) << c.name;
        // Passes as many arguments as the entry declares, each the number 1. A negative argc is
        // treated as none.
        for (int i = 0; i < std::max(0, BuiltinFunction_Get(id)->argc); ++i) args.push_back(ServicesR(1));
        EXPECT_EQ(Call(c.name, args).Real(), c.answer) << c.name;
    }
    // The longest name of any family is found whole.
    EXPECT_EQ(
        Call("switch_irsensor_moment_config_set_preprocess_intensity_threshold", {ServicesR(0), ServicesR(0)}).Real(),
        -1);
    EXPECT_EQ(Call("url_get_domain").Text(), "localhost");
    EXPECT_EQ(Call("extension_stubfunc_string").Text(), "");
    EXPECT_EQ(Call("openfeint_accept_challenge").Text(), "");
}

TEST_F(ServiceFamilies, DigestsAndBase64) {
    // Decoding needs no padding: "YQ" gives "a". It stops at the first character outside the
    // alphabet, so "YWI*YQ==" yields only "ab" from its first three characters, whose two spare
    // bits are dropped, and "!!!!" yields nothing.
    struct Case {
        const char* name;
        const char* text;
        const char* answer;
    } cases[] = {
        {"md5_string_utf8", "", "d41d8cd98f00b204e9800998ecf8427e"},
        {"sha1_string_utf8", "abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {"md5_string_unicode", "A", "8214d1003f68a7d9b0356c0cbd7eee1a"},
        {"base64_encode", "hello", "aGVsbG8="},
        {"base64_decode", "aGVsbG8=", "hello"},
        {"base64_decode", "aGk=ignored", "hi"},
        {"base64_encode", "", ""},
        {"base64_encode", "a", "YQ=="},
        {"base64_encode", "ab", "YWI="},
        {"base64_decode", "", ""},
        {"base64_decode", "YQ", "a"},
        {"base64_decode", "!!!!", ""},
        {"base64_decode", "YWI*YQ==", "ab"},
        {"sha1_string_utf8", "", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Call(c.name, {ServicesS(c.text)}).Text(), c.answer) << c.name << " " << c.text;
    // A missing file gives an empty string, which differs from the digest of empty input, d41d8cd9
    // and so on, in the cases above.
    EXPECT_EQ(Call("md5_file", {ServicesS("no such file here.bin")}).Text(), "");
}

TEST(ServiceText, Utf16UnitsAreTwoBytesLowFirst) {
    EXPECT_EQ(Service_Utf16Bytes("A"), (std::vector<uint8_t>{0x41, 0x00}));
    // The two UTF-8 bytes C3 A9 are U+00E9 and become E9 00; the three bytes E2 82 AC are U+20AC
    // and become AC 20.
    EXPECT_EQ(Service_Utf16Bytes("\xC3\xA9\xE2\x82\xAC"), (std::vector<uint8_t>{0xE9, 0x00, 0xAC, 0x20}));
}

TEST(ServiceText, UrlRules) {
    // The pair of slashes after the scheme survives while later pairs shrink to one. Without a
    // scheme, as in the next case, the leading pair shrinks too, and backslashes count as slashes.
    EXPECT_EQ(Url_Normalise("http://a.com//b//c"), "http://a.com/b/c");
    EXPECT_EQ(Url_Normalise("//x\\\\y"), "/x/y");
    EXPECT_TRUE(Url_SchemeAllowed("https://example.com"));
    // The scheme is matched without regard to case.
    EXPECT_TRUE(Url_SchemeAllowed("MAILTO:me@example.com"));
    EXPECT_FALSE(Url_SchemeAllowed("javascript:alert(1)"));
    EXPECT_FALSE(Url_SchemeAllowed("file:///etc/passwd"));
    // Text without any scheme is refused as well.
    EXPECT_FALSE(Url_SchemeAllowed("-version"));
    // A game's own file becomes a file URL with an empty host: three
    // slashes, the path's bytes escaped where a URL needs it.
    EXPECT_EQ(Url_FileUrl("/home/pat/.local/share/game/save 1.txt"), "file:///home/pat/.local/share/game/save%201.txt");
    // The double slash shrinks and the backslash becomes a slash before escaping. The percent sign
    // is itself escaped, as %25, so that it cannot be read as the start of an escape.
    EXPECT_EQ(Url_FileUrl("/a//b\\c#d?e%f"), "file:///a/b/c%23d%3Fe%25f");
    // Each UTF-8 byte is escaped separately, so one accented letter takes six characters.
    EXPECT_EQ(Url_FileUrl("/caf\xC3\xA9"), "file:///caf%C3%A9");
    const std::string longUrl = Url_FileUrl("/" + std::string(400, ' '));
    EXPECT_LE(longUrl.size(), 1024u);
    EXPECT_EQ(longUrl.substr(longUrl.size() - 3), "%20");
}

TEST(AchievementCache, RecordsRoundTripAndAShortFileIsReadUpToItsSize) {
    const std::vector<PendingPost> posts = {{1, "first", 50}, {2, "second", 0}, {7, "odd", -3}};
    const std::vector<uint8_t> bytes = Achievements_EncodeCache(posts);
    // A record is a 4-byte kind, the name with its zero byte, and a 4-byte value: 14 + 15 + 12 =
    // 41 bytes.
    EXPECT_EQ(bytes.size(), (4 + 6 + 4) + (4 + 7 + 4) + (4 + 4 + 4u));
    const std::vector<PendingPost> back = Achievements_ParseCache(bytes.data(), bytes.size());
    ASSERT_EQ(back.size(), 3u);
    EXPECT_EQ(back[2].kind, 7);
    EXPECT_EQ(back[2].name, "odd");
    EXPECT_EQ(back[2].value, -3);
    // Cut inside the second record: only the first one is whole.
    EXPECT_EQ(Achievements_ParseCache(bytes.data(), 20).size(), 1u);
    // A name without its zero byte ends the read.
    const uint8_t unterminated[] = {1, 0, 0, 0, 'a', 'b'};
    EXPECT_TRUE(Achievements_ParseCache(unterminated, sizeof unterminated).empty());
    EXPECT_EQ(Achievements_CacheName(), "playerachievementcache.dat");
}

// A virtual key takes the first free record whole: a mouse button that a
// restored game save left in a freed record does not come with it.
TEST_F(ServiceFamilies, VirtualKeyRecordStartsClean) {
    IO_Init();
    // Points into the live table, so the checks below see what the built-ins write to record 0.
    VirtualButton* first = IO_VirtualButton(0);
    ASSERT_NE(first, nullptr);
    // Zero flags mark the record as free, while the mouse button plays the leftover that must not
    // survive.
    first->flags = 0;
    first->mouseButton = 2;
    // The answer counts from one: record 0 is returned as 1, and that same 1 goes to
    // virtual_key_delete, which sets the flags back to 0.
    EXPECT_EQ(Call("virtual_key_add", {ServicesR(0), ServicesR(0), ServicesR(10), ServicesR(10), ServicesR(0)}).Real(),
              1);
    EXPECT_EQ(first->flags, 1);
    EXPECT_EQ(first->mouseButton, 0);
    EXPECT_EQ(first->right, 10);
    Call("virtual_key_delete", {ServicesR(1)});
    EXPECT_EQ(first->flags, 0);
    IO_Shutdown();
}

}  // namespace
