// The String built-in: UTF-16 positions over UTF-8 texts, fromCharCode's
// surrogate pairing, String objects and their index properties, the trim
// set, the clamping of slice and substring, and the text buffer and UTF-16
// copy beneath them.
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "object_runtime/js_enumerate.h"
#include "object_runtime/js_text_buffer.h"
#include "object_runtime/js_ustring.h"
#include "string_fixture.h"

using namespace rt;

namespace {

class Strings : public StringObjects {};

const double kJsStringInf = std::numeric_limits<double>::infinity();

// U+1F600 in UTF-8.
const char* const kGrin = "\xF0\x9F\x98\x80";

TEST(TextBuffer, GrowsByHalfAgainAndKeepsItsText) {
    JSTextBuffer b;
    EXPECT_STREQ(b.Data(), "");
    ASSERT_NE(b.Reserve(10), nullptr);
    EXPECT_EQ(b.Capacity(), 15u);
    b.Append("0123456789");
    ASSERT_NE(b.Reserve(2), nullptr);
    EXPECT_EQ(b.Capacity(), 15u);  // 15 - 10 - 1 = 4 bytes were free
    // Byte-wise appends far past the first block keep every byte.
    std::string expected = "0123456789";
    for (int i = 0; i < 100000; ++i) {
        b.AppendChar(static_cast<char>('a' + i % 26));
        expected += static_cast<char>('a' + i % 26);
    }
    EXPECT_EQ(b.View(), expected);
    EXPECT_EQ(b.Data()[b.Length()], '\0');
    EXPECT_FALSE(b.Failed());
    EXPECT_EQ(b.Reserve(JSTextBuffer::kMaxLength), nullptr);
    EXPECT_TRUE(b.Failed());
}

TEST(UTF16String, CountsUnitsAndPairsAboveTheBasicPlane) {
    const C_UTF16String s(std::string("a") + kGrin);
    ASSERT_EQ(s.Length(), 3);
    EXPECT_EQ(s.At(0), 'a');
    EXPECT_EQ(s.At(1), 0xD83D);
    EXPECT_EQ(s.At(2), 0xDE00);
    EXPECT_EQ(s.At(3), 0);
    EXPECT_EQ(s.At(-1), 0);
    EXPECT_EQ(C_UTF16String("\xD0\x96").Length(), 1);  // U+0416: one code point of two bytes
    // A lead byte that announces more bytes than the text has reads no
    // further; a decoded 0 ends the text.
    EXPECT_EQ(C_UTF16String(std::string_view("a\xF1", 2)).Length(), 2);
    EXPECT_EQ(C_UTF16String(std::string_view("a\xF0", 2)).Length(), 1);
    const C_UTF16String abc("abc");
    EXPECT_EQ(abc.IndexOf(C_UTF16String(""), 7), 3);
    EXPECT_EQ(abc.IndexOf(C_UTF16String("bcd"), 0), -1);
    EXPECT_EQ(abc.ToUTF8Range(1, 5), "bc");
}

// A String object's copy counts its units when made and decodes them on
// first read; both give what a copy made at once gives.
TEST(UTF16String, ADeferredCopyDecodesOnFirstRead) {
    const std::string wide = std::string("a") + kGrin + "\xD0\x96" + "b";
    for (const std::string& text : {std::string("abc"), wide, std::string()}) {
        KXValue value;
        KXValue_MakeString(&value, text.c_str());
        std::unique_ptr<C_UTF16String> deferred(C_UTF16String::Deferred(&value));
        std::unique_ptr<C_UTF16String> needle(C_UTF16String::Deferred(&value));
        KXValue_Free(&value);
        const C_UTF16String eager(text);
        ASSERT_EQ(deferred->Length(), eager.Length()) << text;
        EXPECT_EQ(deferred->IndexOf(*needle, 0), 0);  // the needle decodes too
        EXPECT_EQ(deferred->Units(), eager.Units()) << text;
        EXPECT_EQ(deferred->ToUTF8Range(0, deferred->Length()), text);
    }
}

TEST_F(Strings, PositionsCountUTF16Units) {
    Value s;
    F_JS_ToObject(s.get(), Text("h\xC3\xA9llo").get());
    EXPECT_EQ(Property(s.get()->pObj, "length"), "5");
    const std::string grin = kGrin;
    EXPECT_EQ(StringNumber(grin.c_str(), "charCodeAt", {Real(0)}), 0xD83D);
    EXPECT_EQ(StringNumber(grin.c_str(), "charCodeAt", {Real(1)}), 0xDE00);
    EXPECT_EQ(StringNumber("abc", "charCodeAt", {Real(5)}), 0);
    EXPECT_EQ(StringText("abc", "charAt", {Real(5)}), "");
    EXPECT_EQ(StringText("abc", "charAt", {Real(-1)}), "");
    EXPECT_EQ(StringText("h\xC3\xA9llo", "charAt", {Real(1)}), "\xC3\xA9");
    EXPECT_EQ(StringNumber((grin + "x").c_str(), "indexOf", {Text("x").v}), 2);
    // A lone half of a pair comes out as the three bytes of its own unit.
    EXPECT_EQ(StringText(grin.c_str(), "slice", {Real(0), Real(1)}), "\xED\xA0\xBD");
}

// The position methods read an ASCII text in place and keep a long text's
// units with the string: on texts of each kind, short and long (the same
// string called again, so the kept units serve), every position, out of
// range ones included, gives what the units of a fresh decoding give.
TEST_F(Strings, PositionMethodsAgreeWithTheDecodedUnitsOnEveryText) {
    std::string longMixed;
    for (int i = 0; i < 12; ++i) longMixed += std::string("a\xC3\xA9") + kGrin + "b,";
    const std::string texts[] = {"abc,def", std::string(90, 'x') + ",yz", "h\xC3\xA9,llo", longMixed};
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        const C_UTF16String units(text);
        const int32_t n = units.Length();
        Text self(text.c_str());
        auto number = [&](const char* method, std::vector<KXValue> args) {
            Value r;
            CallOn(r.get(), JS_Standard.stringPrototype, method, self.v, std::move(args));
            return KXValue_Kind(r.get()) == VALUE_REAL ? r.get()->val : NAN;
        };
        auto text_of = [&](const char* method, std::vector<KXValue> args) {
            Value r;
            CallOn(r.get(), JS_Standard.stringPrototype, method, self.v, std::move(args));
            return StringOf(r.get());
        };
        Text comma(",");
        for (int32_t p = -2; p <= n + 2; ++p) {
            SCOPED_TRACE(p);
            const uint16_t unit = units.At(p);
            EXPECT_EQ(number("charCodeAt", {Real(p)}), unit);
            EXPECT_EQ(text_of("charAt", {Real(p)}), UTF16_ToUTF8(&unit, 1));
            const int32_t from = std::clamp(p, 0, n);
            EXPECT_EQ(text_of("substring", {Real(p), Real(p + 3)}),
                      units.ToUTF8Range(from, std::clamp(p + 3, 0, n) - from));
            const int32_t fromEnd = p < 0 ? std::max(n + p, 0) : from;  // slice counts negatives from the end
            EXPECT_EQ(text_of("slice", {Real(p)}), units.ToUTF8Range(fromEnd, n - fromEnd));
            EXPECT_EQ(number("indexOf", {comma.v, Real(p)}), units.IndexOf(C_UTF16String(","), from));
            EXPECT_EQ(number("lastIndexOf", {comma.v, Real(p)}), units.LastIndexOf(C_UTF16String(","), p));
        }
        // The String object of the text reads its units by index the same.
        Value object;
        F_JS_ToObject(object.get(), &self.v);
        for (int32_t p : {0, n / 2, n - 1})
            EXPECT_EQ(Property(object.get()->pObj, std::to_string(p).c_str()),
                      UTF16_ToUTF8(&units.Units()[static_cast<size_t>(p)], 1));
    }
}

TEST_F(Strings, IndexOfLastIndexOfAndLocaleCompare) {
    struct Case {
        const char* text;
        const char* method;
        const char* search;
        double position;  // NaN: not passed
        double expected;
    } cases[] = {
        {"abc", "indexOf", "", 10, 3},          {"abcabc", "indexOf", "c", 3, 5},
        {"abc", "indexOf", "c", -4, 2},         {"abc", "indexOf", "x", NAN, -1},
        {"abc", "lastIndexOf", "c", -5, -1},    {"abc", "lastIndexOf", "a", NAN, 0},
        {"xaxb", "lastIndexOf", "ab", NAN, -1}, {"abab", "lastIndexOf", "ab", NAN, 2},
        {"abab", "lastIndexOf", "ab", 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.method) + " " + c.text + " " + c.search);
        Text search(c.search);
        std::vector<KXValue> args{search.v};
        if (!std::isnan(c.position)) args.push_back(Real(c.position));
        EXPECT_EQ(StringNumber(c.text, c.method, args), c.expected);
    }
    EXPECT_EQ(StringNumber("a", "localeCompare", {Text("b").v}), -1);
    EXPECT_EQ(StringNumber("b", "localeCompare", {Text("a").v}), 1);
    EXPECT_EQ(StringNumber("\xC3\xA9", "localeCompare", {Text("z").v}), 1);  // bytes, not letters
    EXPECT_EQ(StringNumber("ab", "localeCompare", {Text("ab").v}), 0);
}

TEST_F(Strings, SliceAndSubstringClampTheirRange) {
    struct Case {
        const char* method;
        double start, end;  // end NaN: not passed
        const char* expected;
    } cases[] = {
        {"slice", -2, NAN, "ef"},
        {"slice", 1, 3, "bc"},
        {"slice", 3, 1, ""},
        {"slice", 0, kJsStringInf, ""},
        {"slice", -kJsStringInf, 2, "ab"},
        {"slice", 2, -1, "cde"},
        {"substring", 4, 1, "bcd"},
        {"substring", -3, 2, "ab"},
        {"substring", 2, 99, "cdef"},
        {"substring", 0, kJsStringInf, ""},
        {"substring", NAN, NAN, "abcdef"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.method) + " " + std::to_string(c.start) + " " + std::to_string(c.end));
        std::vector<KXValue> args{Real(c.start)};
        if (!std::isnan(c.end)) args.push_back(Real(c.end));
        EXPECT_EQ(StringText("abcdef", c.method, args), c.expected);
    }
    // An undefined end is the length.
    EXPECT_EQ(StringText("abcdef", "slice", {Real(2), Undefined()}), "cdef");
}

TEST_F(Strings, FromCharCodePairsSurrogatesAndStopsAtZero) {
    struct Case {
        std::vector<double> units;
        std::string expected;
    } cases[] = {
        {{0xD83D, 0xDE00}, kGrin},
        {{0xD83D}, "\xED\xA0\xBD"},
        {{0xD83D, 0x41}, "A"},
        {{0xE000}, "\xEE\x80\x80"},
        {{0xDE00, 0x41},
         "\xED\xB8\x80"
         "A"},
        {{0xD800, 0xD83D, 0xDE00}, kGrin},  // a second high surrogate replaces the first
        {{65, 0, 66}, "A"},
        {{65 + 65536, -65536 + 66, 67.9}, "ABC"},
        {{NAN, kJsStringInf}, ""},
        {{}, ""},
    };
    for (const Case& c : cases) {
        std::vector<KXValue> args;
        for (double u : c.units) args.push_back(Real(u));
        Value r;
        Value ctor;
        JS_Get(g_pGlobal, ctor.get(), "String");
        CallOn(r.get(), ctor.get()->pObj, "fromCharCode", Undefined(), args);
        EXPECT_EQ(StringOf(r.get()), c.expected);
    }
}

TEST_F(Strings, TrimRemovesExactlyItsSet) {
    EXPECT_EQ(StringText(" \tx \n", "trim"), "x");
    EXPECT_EQ(StringText("\v x", "trim"), "\v x");                    // a vertical tab is not trimmed
    EXPECT_EQ(StringText("\xEF\xBB\xBFx", "trim"), "\xEF\xBB\xBFx");  // nor U+FEFF
    EXPECT_EQ(StringText("\xC2\xA0\xE2\x80\xA8 a b\r\f\xE2\x80\xA9", "trim"), "a b");
    EXPECT_EQ(StringText(" \t\n", "trim"), "");
    EXPECT_EQ(StringText("", "trim"), "");
}

TEST_F(Strings, CaseMappingAndConcat) {
    EXPECT_EQ(StringText("Stra\xC3\x9F"
                         "e \xC3\xA9t\xC3\xA9",
                         "toLowerCase"),
              "stra\xC3\x9F"
              "e \xC3\xA9t\xC3\xA9");
    EXPECT_EQ(StringText("d\xC3\xA9j\xC3\xA0 \xF0\x90\x90\xA8", "toUpperCase"), "D\xC3\x89J\xC3\x80 \xF0\x90\x90\x80");
    EXPECT_EQ(StringText("\xCE\xA3IGMA", "toLowerCase"), "\xCF\x83igma");
    EXPECT_EQ(StringText("a", "concat", {Real(1), Text("b").v, Undefined()}), "a1bundefined");
}

TEST_F(Strings, StringObjectsHaveReadOnlyIndexPropertiesAndLength) {
    KXObjectBase* o = Construct("String", {Text("ab").v});
    ASSERT_NE(o, nullptr);
    EXPECT_STREQ(o->m_pClassName, "String");
    EXPECT_EQ(o->m_pPrototype, JS_Standard.stringPrototype);
    KXValue own{};
    JS_GetOwnProperty(o, &own, "1");
    EXPECT_EQ(StringOf(&own), "b");
    EXPECT_EQ(own.flags, 1u);
    JS_GetOwnProperty(o, &own, "2");
    EXPECT_EQ(KXValue_Kind(&own), VALUE_UNDEFINED);
    JS_GetOwnProperty(o, &own, "01");
    EXPECT_EQ(KXValue_Kind(&own), VALUE_UNSET);
    JS_GetOwnProperty(o, &own, "-1");
    EXPECT_EQ(KXValue_Kind(&own), VALUE_UNSET);
    EXPECT_EQ(Property(o, "length"), "2");
    // Writing an index leaves it as it was.
    JS_Put(o, Text("x").get(), "0", false);
    EXPECT_EQ(Property(o, "0"), "a");
    EXPECT_EQ(Thrown(), "");
    // The placeholders are what for-in sees: the indices, not "length".
    std::vector<std::string> names;
    PropertyIterator it;
    PropertyIterator_Init(&it, o);
    Value name;
    while (PropertyIterator_Next(&it, name.get())) {
        names.push_back(StringOf(name.get()));
        KXValue_Free(name.get());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"0", "1"}));
    Value text;
    CallOn(text.get(), JS_Standard.stringPrototype, "valueOf", Object(o), {});
    EXPECT_EQ(StringOf(text.get()), "ab");
}

TEST_F(Strings, ConstructorCallAndToStringErrors) {
    Value r;
    Value ctor;
    JS_Get(g_pGlobal, ctor.get(), "String");
    auto* f = static_cast<CScriptRef*>(ctor.get()->pObj);
    JS_Call(nullptr, r.get(), f, 0, nullptr);
    EXPECT_EQ(StringOf(r.get()), "");
    KXValue n = Real(0.1);
    JS_Call(nullptr, r.get(), f, 1, &n);
    EXPECT_EQ(StringOf(r.get()), "0.1");
    KXObjectBase* empty = Construct("String", {});
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(Property(empty, "length"), "0");
    // toString of the prototype (class "[[String]]") and of a plain object.
    CallOn(r.get(), JS_Standard.stringPrototype, "toString", Object(JS_Standard.stringPrototype), {});
    EXPECT_EQ(Thrown(), "TypeError: NoMessage");
    CallOn(r.get(), JS_Standard.stringPrototype, "valueOf", Object(JS_Standard.objectPrototype), {});
    EXPECT_EQ(Thrown(), "TypeError: NoMessage");
    // A this without a text.
    CallOn(r.get(), JS_Standard.stringPrototype, "trim", Undefined(), {});
    EXPECT_EQ(Thrown(), "TypeError: NoMessage");
}

}  // namespace
