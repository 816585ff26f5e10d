// Asynchronous dialogs without a display: each request is answered with its
// default, one at a time, and delivered as the dialog event with its map.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ds/ds_tables.h"
#include "input/dialogs.h"
#include "input/input.h"
#include "platform/request_context.h"
#include "values/value.h"

namespace {

// One raised event with its map's fields copied as text during the callback, so the checks do not
// depend on the map still existing.
struct Delivered {
    int subtype;
    std::vector<std::pair<std::string, std::string>> fields;
};
std::vector<Delivered> g_Delivered;

std::string ValueText(const KXValue& v) {
    if (v.kind == VALUE_STRING) return KXValue_GetString(&v);
    // Numbers lose their fraction here, so a status of 1.0 compares as "1".
    return std::to_string(static_cast<long long>(v.val));
}

std::string Field(const Delivered& d, const std::string& key) {
    for (const auto& [k, v] : d.fields)
        if (k == key) return v;
    // A marker instead of an empty string keeps a missing key apart from a key whose text is
    // empty.
    return "<absent>";
}

// Stands in for the event dispatcher. It receives only a subtype and a map id, so the results go
// to the global list. An id without a map still records the event, with no fields, and keys
// outside this list are ignored.
void Capture(int subtype, int mapId) {
    Delivered d{subtype, {}};
    if (CDS_Map* m = DS_MapTable().Get(mapId))
        for (const char* key : {"id", "result", "value", "status", "username", "password"}) {
            KXValue k{};
            KXValue_SetString(&k, key);
            if (CDS_MapEntry* e = m->Find(k)) d.fields.emplace_back(key, ValueText(e->value));
            // Each key string is made for a single lookup and released in the same round.
            KXValue_Release(&k);
        }
    g_Delivered.push_back(d);
}

// One pass is enough to deliver all the requests queued so far, in the order they were made.
void RunPass() {
    AsyncEventPass pass;
    pass.raiseEvent = Capture;
    HttpContext_ServiceList(pass);
}

TEST(Dialogs, AsyncRequestsAnswerWithTheirDefaultsOldestFirst) {
    Dialog_SetNoDisplay(true);
    // The list is global and may still hold the events of another test.
    g_Delivered.clear();
    const int32_t first = Dialog_GetStringAsync("Game", "Number?", "12abc");
    const int32_t second = Dialog_ShowQuestionAsync("Game", "Sure?");
    const int32_t login = Dialog_GetLoginAsync("abc", "secret");
    const int32_t message = Dialog_ShowMessageAsync("Game", "Hello");
    RunPass();
    ASSERT_EQ(g_Delivered.size(), 4u);
    const Delivered& a = g_Delivered[0];
    EXPECT_EQ(a.subtype, 63);
    EXPECT_EQ(Field(a, "id"), std::to_string(first));
    EXPECT_EQ(Field(a, "result"), "12abc");
    // The number is read from the leading digits, so "12abc" gives 12 while the result keeps the
    // whole text.
    EXPECT_EQ(Field(a, "value"), "12");
    EXPECT_EQ(Field(a, "status"), "1");
    const Delivered& q = g_Delivered[1];
    EXPECT_EQ(Field(q, "id"), std::to_string(second));
    EXPECT_EQ(Field(q, "result"), "1");
    EXPECT_EQ(Field(q, "status"), "1");
    const Delivered& l = g_Delivered[2];
    EXPECT_EQ(Field(l, "id"), std::to_string(login));
    EXPECT_EQ(Field(l, "username"), "abc");
    EXPECT_EQ(Field(l, "password"), "secret");
    EXPECT_EQ(Field(l, "status"), "4");
    const Delivered& m = g_Delivered[3];
    EXPECT_EQ(Field(m, "id"), std::to_string(message));
    // A plain message has no answer to report, so its map carries a status but no result.
    EXPECT_EQ(Field(m, "result"), "<absent>");
    EXPECT_EQ(Field(m, "status"), "1");
    Dialog_FreeTable();
}

TEST(Dialogs, AModalDialogLeavesPendingRequestsAloneAndLongDefaultsAreCut) {
    Dialog_SetNoDisplay(true);
    g_Delivered.clear();
    // A long default of three-byte characters is cut at a character edge.
    std::string longText;
    // 4000 characters of three bytes make 12000 bytes, well past the cut.
    for (int i = 0; i < 4000; ++i) longText += "\xE2\x82\xAC";
    std::string answer;
    ASSERT_TRUE(Dialog_GetStringModal("Game", "Text?", longText.c_str(), &answer));
    // 8193 is 3 * 2731, so the remainder is 0 and the answer is exactly 2731 whole characters.
    EXPECT_EQ(answer.size(), 8193u - 8193u % 3);
    EXPECT_TRUE(Dialog_ShowQuestion("Game", "Modal?"));

    // Left pending on purpose while a modal dialog runs. The single event afterwards shows that
    // the modal answer neither replaced this one nor raised an event of its own.
    const int32_t id = Dialog_GetStringAsync("Game", "Async?", "own answer");
    EXPECT_TRUE(Dialog_GetStringModal("Game", "Modal?", "modal answer", &answer));
    EXPECT_EQ(answer, "modal answer");
    RunPass();
    ASSERT_EQ(g_Delivered.size(), 1u);
    EXPECT_EQ(Field(g_Delivered[0], "id"), std::to_string(id));
    EXPECT_EQ(Field(g_Delivered[0], "result"), "own answer");
    Dialog_FreeTable();
}

}  // namespace
