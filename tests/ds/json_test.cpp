// JSON conversion of ds maps and lists: the pinned text (golden), 64-bit
// integers on their low 32 bits, flattened two-dimensional arrays, cycles
// ending in null, and json_decode's wrapping of texts that are not objects.
#include "ds/json_convert.h"
#include "ds/value_ops.h"
#include "object_runtime/js_object.h"
#include "object_runtime/js_runtime.h"
#include "ds_test_util.h"

BUILTIN_FUNCTION(F_JsonEncode);
BUILTIN_FUNCTION(F_JsonDecode);

namespace {

using JsonTest = DsTest;

// Builds the map through the script built-ins, so members enter as a script would add them. The
// returned Val holds the map's numeric id, not the map, and nothing here destroys it.
Val MapWith(std::initializer_list<std::pair<const char*, Val>> members) {
    const Val map = Call(F_DsMapCreate, {});
    for (const auto& [key, value] : members) Call(F_DsMapAdd, {map, Val::Str(key), value});
    return map;
}

TEST_F(JsonTest, EncodedTextIsPinned) {
    Val twoRows;
    KXValue one{}, two{}, three{};
    KXValue_SetReal(&one, 1);
    KXValue_SetReal(&two, 2);
    KXValue_SetReal(&three, 3);
    // The index picks the cell: 0 and 1 lie in row 0, ARRAY_ROW_STRIDE starts row 1. The encoder
    // writes no row boundary, so the three cells come out as one flat list.
    KXValue_Assign(&twoRows.v(), &one, 0);
    KXValue_Assign(&twoRows.v(), &two, 1);
    KXValue_Assign(&twoRows.v(), &three, ARRAY_ROW_STRIDE);  // row 1
    // 0x100000005 is 2^32 + 5, so its low 32 bits leave the 5 expected below.
    const Val map = MapWith({{"big", Val::I64(0x100000005LL)},
                             {"neg", Val::I32(-7)},
                             {"real", Val::Real(0.25)},
                             {"flag", Val::Bool(true)},
                             {"text", Val::Str("a\"b")},
                             {"grid", twoRows},
                             {"none", Val::Undef()}});
    const Val text = Call(F_JsonEncode, {map});
    // Keys follow the map's bucket order; every member shows its pinned form.
    const std::string s = text.str();
    // Integers print without decimals and reals with six, so these parts pin the value's kind as
    // well as its number.
    for (const char* part : {"\"big\": 5", "\"neg\": -7", "\"real\": 0.250000", "\"flag\": true",
                             "\"text\": \"a\\\"b\"", "\"grid\": [ 1.000000, 2.000000, 3.000000 ]", "\"none\": null"})
        EXPECT_NE(s.find(part), std::string::npos) << part << " in " << s;
    EXPECT_EQ(s.front(), '{');
    EXPECT_EQ(s.substr(s.size() - 2), " }");
    EXPECT_TRUE(IsStr(Call(F_JsonEncode, {Val::Real(999)}), ""));
}

TEST_F(JsonTest, GoldenRoundTripAndCycles) {
    // The integer 1 in the text is stored as a real, which is why it encodes as 1.000000 and not
    // as 1.
    const Val map = Call(F_JsonDecode, {Val::Str("{\"k\": 1}")});
    EXPECT_TRUE(IsStr(Call(F_JsonEncode, {map}), "{ \"k\": 1.000000 }"));

    // A map that holds itself prints null where the cycle closes.
    Call(F_DsMapAddMap, {map, Val::Str("self"), map});
    const std::string s = Call(F_JsonEncode, {map}).str();
    EXPECT_NE(s.find("\"self\": null"), std::string::npos) << s;
    // Drop the mark before the map is destroyed with itself inside.
    DSMap_Get(static_cast<int>(map.real()))->Find(Val::Str("self").v())->value.kind &= ~dsv::kMarkMap;
}

TEST_F(JsonTest, DecodeWrapsTextsThatAreNotObjects) {
    const Val array = Call(F_JsonDecode, {Val::Str(" [1, null, [2], {\"a\": 3}] ")});
    CDS_Map* m = DSMap_Get(static_cast<int>(array.real()));
    ASSERT_NE(m, nullptr);
    CDS_MapEntry* e = m->Find(Val::Str("default").v());
    ASSERT_NE(e, nullptr);
    // The value is the list's id stored as a number; only the mark bit in its kind tells it from a
    // plain number.
    EXPECT_TRUE(e->value.kind & dsv::kMarkList);
    CDS_List* list = DS_ListTable().Get(static_cast<int>(e->value.val));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->Size(), 4);
    EXPECT_TRUE(IsReal(Val(*list->Get(1)), 0));  // null becomes 0
    // Nested containers carry their marks inside the list too, so that clearing the outer one also
    // destroys them.
    EXPECT_TRUE(list->Get(2)->kind & dsv::kMarkList);
    EXPECT_TRUE(list->Get(3)->kind & dsv::kMarkMap);

    // The three leading bytes are the UTF-8 byte order mark, which is skipped; the bare word is
    // kept as a string.
    EXPECT_TRUE(
        IsStr(Call(F_JsonEncode, {Call(F_JsonDecode, {Val::Str("\xEF\xBB\xBFword")})}), "{ \"default\": \"word\" }"));
    // A real argument is turned into text with two decimals first, so the result is a quoted
    // string.
    EXPECT_TRUE(IsStr(Call(F_JsonEncode, {Call(F_JsonDecode, {Val::Real(2.5)})}), "{ \"default\": \"2.50\" }"));
    // A null member of an object is dropped, whereas a null array element above keeps its place as
    // 0.
    EXPECT_TRUE(IsStr(Call(F_JsonEncode, {Call(F_JsonDecode, {Val::Str("{\"a\": null}")})}), "{ }"));
    // An object that breaks off gives -1 and is not wrapped as a string.
    EXPECT_TRUE(IsReal(Call(F_JsonDecode, {Val::Str("{\"a\": ")}), -1));
    EXPECT_EQ(Json_DecodeIntoMap("not json", -1), -1);
}

TEST_F(JsonTest, ScriptObjectsInAMapWriteTheirEnumerableProperties) {
    KXObjectBase* object = JS_MakeObject(JS_Standard.objectPrototype, "Object");
    // The flags 7 and 6 differ only in the lowest bit, which makes "k" enumerable and keeps
    // "hidden" out of the text.
    object->AddString("k", "v", 7);
    object->AddReal("hidden", 1, 6);
    KXValue held{};
    KXValue_SetObjectRaw(&held, object);
    const Val map = MapWith({{"o", Val(held)}});
    EXPECT_TRUE(IsStr(Call(F_JsonEncode, {map}), "{ \"o\": { \"k\": \"v\" } }"));
}

}  // namespace
