// RegExp over PCRE2 and the pattern methods of String: construction and its
// errors, exec and test with "lastIndex", match with empty matches, the "$"
// patterns and replacer functions of replace with its 100-match cap, split
// with captures and limits, and patterns that would backtrack without end.
#include <cmath>
#include <string>

#include "object_runtime/js_regex_internal.h"
#include "string_fixture.h"
#include "values/getters.h"
#include "vm/builtin_result.h"

using namespace rt;

namespace {

// Builds patterns and calls methods on them, turning results into text so that a test can compare
// one string.
class Patterns : public StringObjects {
  protected:
    // new RegExp(pattern, flags); null when it threw.
    static KXObjectBase* Regex(const char* pattern, const char* flags = nullptr) {
        Text p(pattern);
        std::vector<KXValue> args{p.v};
        Text f(flags ? flags : "");
        // Null flags mean a call with one argument, not one with an empty flags text.
        if (flags) args.push_back(f.v);
        return Construct("RegExp", args);
    }
    // A boolean becomes "true" or "false"; anything else goes through Elements, which writes a
    // match as "[ab,a]" and no match as "null".
    static std::string Method(KXObjectBase* regexp, const char* method, const char* subject) {
        Value r;
        Text s(subject);
        CallOn(r.get(), JS_Standard.regExpPrototype, method, Object(regexp), {s.v});
        if (KXValue_Kind(r.get()) == VALUE_BOOL) return r.get()->val ? "true" : "false";
        return Elements(r.get());
    }
    static double LastIndex(KXObjectBase* regexp) {
        Value v;
        JS_Get(regexp, v.get(), "lastIndex");
        return JS_NumberOf(v.get());
    }
    static std::string Replace(const char* subject, const KXValue& search, const KXValue& replacement) {
        return StringText(subject, "replace", {search, replacement});
    }
    static std::string ArrayOf(const char* subject, const char* method, std::vector<KXValue> args) {
        Value r;
        StringCall(r.get(), subject, method, std::move(args));
        return Elements(r.get());
    }
};

TEST_F(Patterns, ConstructionFlagsAndErrors) {
    KXObjectBase* r = Regex("a+b", "gim");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(Property(r, "source"), "a+b");
    EXPECT_EQ(Property(r, "global") + Property(r, "ignoreCase") + Property(r, "multiline"), "truetruetrue");
    EXPECT_EQ(LastIndex(r), 0);
    Value text;
    CallOn(text.get(), JS_Standard.regExpPrototype, "toString", Object(r), {});
    EXPECT_EQ(StringOf(text.get()), "/a+b/gim");
    // A RegExp pattern gives a new object with its source and flags.
    KXObjectBase* copy = Construct("RegExp", {Object(Regex("a", "g"))});
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(Property(copy, "source") + Property(copy, "global"), "atrue");
    KXObjectBase* empty = Construct("RegExp", {});
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(Property(empty, "source"), "");
    // The empty pattern matches at 0. Elements joins with commas, so an array of one empty text
    // prints "[]", just like an empty array.
    EXPECT_EQ(Method(empty, "exec", "xyz"), "[]");

    struct Case {
        const char* pattern;
        const char* flags;
        const char* error;
    } cases[] = {
        {"a", "gg", "SyntaxError: malformed flags in RegExp"},
        {"a", "x", "SyntaxError: malformed flags in RegExp"},
        {"(", nullptr, "SyntaxError: missing closing parenthesis"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(Regex(c.pattern, c.flags), nullptr);
        EXPECT_EQ(Thrown(), c.error);
    }
    Text i("i");
    // The flags argument is refused although "i" is valid by itself, because the pattern is
    // already a RegExp.
    EXPECT_EQ(Construct("RegExp", {Object(Regex("a", "g")), i.v}), nullptr);
    EXPECT_EQ(Thrown(), "TypeError: flags is not undefined at RegExp construction");
    // exec on something that is no RegExp.
    Value r2;
    CallOn(r2.get(), JS_Standard.regExpPrototype, "exec", Object(JS_Standard.objectPrototype), {Text("a").v});
    EXPECT_EQ(Thrown(), "TypeError: NoMessage");
}

TEST_F(Patterns, ExecWritesLastIndexAndTestDoesNot) {
    KXObjectBase* r = Regex("(a)b", "g");
    Value m;
    Text s("xab");
    CallOn(m.get(), JS_Standard.regExpPrototype, "exec", Object(r), {s.v});
    EXPECT_EQ(Elements(m.get()), "[ab,a]");
    EXPECT_EQ(Property(m.get()->pObj, "index"), "1");
    EXPECT_EQ(Property(m.get()->pObj, "input"), "xab");
    // The match starts at 1 and is two bytes long, so the next search starts at 3.
    EXPECT_EQ(LastIndex(r), 3);
    // From lastIndex 3 nothing more: null, and lastIndex back to 0.
    EXPECT_EQ(Method(r, "exec", "xab"), "null");
    EXPECT_EQ(LastIndex(r), 0);

    KXObjectBase* plain = Regex("a");
    EXPECT_EQ(Method(plain, "exec", "a"), "[a]");
    EXPECT_EQ(LastIndex(plain), 1);  // written although the pattern is not global

    KXObjectBase* g = Regex("a", "g");
    EXPECT_EQ(Method(g, "test", "a"), "true");
    EXPECT_EQ(LastIndex(g), 0);
    // test starts from lastIndex but leaves it alone: with 10, past the end of "a", it fails and
    // 10 stays. exec fails from the same state too, but resets it to 0.
    KXValue far = Real(10);
    JS_Put(g, &far, "lastIndex", true);
    EXPECT_EQ(Method(g, "test", "a"), "false");
    EXPECT_EQ(LastIndex(g), 10);
    EXPECT_EQ(Method(g, "exec", "a"), "null");
    EXPECT_EQ(LastIndex(g), 0);

    // The matcher reports groups up to the highest one that took part. An unset group below that
    // is an empty text, one above it is undefined: (x)? before (y) gives "", after it undefined.
    EXPECT_EQ(Method(Regex("(x)?(y)"), "exec", "y"), "[y,,y]");
    EXPECT_EQ(Method(Regex("(y)(x)?"), "exec", "y"), "[y,y,undefined]");
    EXPECT_EQ(Method(Regex("A", "i"), "test", "xa"), "true");
    EXPECT_EQ(Method(Regex("^b", "m"), "test", "a\nb"), "true");
    EXPECT_EQ(Method(Regex("^b"), "test", "a\nb"), "false");
}

TEST_F(Patterns, MatchAndSearch) {
    // The lazy pattern matches the empty text at 0, 1, 2 and 3: four elements, so three commas.
    // After an empty match the search has to be moved on, or it would find the same one at 0
    // forever.
    EXPECT_EQ(ArrayOf("aaa", "match", {Object(Regex("a*?", "g"))}), "[,,,]");
    EXPECT_EQ(ArrayOf("a1b22c333", "match", {Object(Regex("\\d+", "g"))}), "[1,22,333]");
    EXPECT_EQ(ArrayOf("abc", "match", {Object(Regex("x", "g"))}), "null");
    // A text argument is compiled as a pattern, and without "g" match gives what exec gives: the
    // match, then its groups.
    EXPECT_EQ(ArrayOf("abc", "match", {Text("b(c)").v}), "[bc,c]");
    EXPECT_EQ(ArrayOf("abc", "match", {}), "[]");
    // The second letter takes two bytes, so the first l is at byte 3, though it is UTF-16 unit 2.
    EXPECT_EQ(StringNumber("h\xC3\xA9llo", "search", {Object(Regex("l"))}), 3);  // a byte offset
    EXPECT_EQ(StringNumber("abc", "search", {Text("z").v}), -1);
    KXObjectBase* g = Regex("b", "g");
    KXValue two = Real(2);
    JS_Put(g, &two, "lastIndex", true);
    EXPECT_EQ(StringNumber("abc", "search", {Object(g)}), 1);  // search ignores lastIndex
    EXPECT_EQ(LastIndex(g), 2);
    StringText("abc", "match", {Text("(").v});
    EXPECT_EQ(Thrown(), "SyntaxError: missing closing parenthesis");
}

int g_replacerCalls = 0;
BUILTIN_FUNCTION(Replacer) {
    // (match, groups..., position, subject) -> "<match|group1|position|subject>"
    ++g_replacerCalls;
    std::string out = "<";
    for (int i = 0; i < argc; ++i) {
        KXValue text{};
        KXValue_SetUndefined(&text);
        JS_ToString(&text, &args[i]);
        out += (i ? "|" : "") + StringOf(&text);
        KXValue_Free(&text);
    }
    SetResultString(result, out + ">");
}

TEST_F(Patterns, ReplaceExpandsDollarPatterns) {
    // How a number reads depends on the search. A text search has no groups, so "$1" stays as
    // written; with (a)(b), "$5" names no group and vanishes, which turns "$2$1$5" into "ba". With
    // eleven groups "$11" takes both digits and gives "k". A "$" at the end, or before a character
    // with no meaning such as x, stays.
    struct Case {
        const char* subject;
        const char* pattern;  // null: a text search for "b"
        const char* flags;
        const char* replacement;
        const char* expected;
    } cases[] = {
        {"abc", nullptr, nullptr, "[$&$`$']", "a[bac]c"},
        {"abc", nullptr, nullptr, "$$-$1-$", "a$-$1-$c"},
        {"abc", nullptr, nullptr, "$x", "a$xc"},
        {"xax", "a", "g", "[$&]", "x[a]x"},
        {"abab", "a", "g", "$$", "$b$b"},
        {"aXbXc", "X", "g", "[$`|$']", "a[a|bXc]b[aXb|c]c"},  // $` runs from the start of the text for every match
        {"ab", "(a)(b)", nullptr, "$2$1$5", "ba"},
        {"ab", "(a)(b)", nullptr, "x$", "x$"},
        {"abcdefghijk", "(a)(b)(c)(d)(e)(f)(g)(h)(i)(j)(k)", nullptr, "$11$10$1", "kja"},
        {"abc", "(a)", nullptr, "$10", "a0bc"},  // fewer than ten substrings: $1 then "0"
        {"abc", "x", nullptr, "y", "abc"},
        {"abc", "x", "g", "y", "abc"},
        {"abc", "", "g", "-", "-a-b-c-"},
        {"aaa", "a*?", "g", "-", "-a-a-a-"},
        {"hello", "l+", nullptr, "L", "heLo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.subject) + " " + (c.pattern ? c.pattern : "text") + " " + c.replacement);
        Text search("b");
        Text replacement(c.replacement);
        KXValue searchValue = c.pattern ? Object(Regex(c.pattern, c.flags)) : search.v;
        EXPECT_EQ(Replace(c.subject, searchValue, replacement.v), c.expected);
    }
    EXPECT_EQ(StringText("abc", "replace", {Text("x").v, Text("y").v}), "abc");
}

TEST_F(Patterns, ReplaceCallsAReplacerFunctionPerMatch) {
    CScriptRef* f = NativeFunction(Replacer);
    // The function is held only by this local while the calls below allocate, so it stays rooted
    // until the last replace is done; the pop at the end must match this push.
    GCRootPush(f);
    g_replacerCalls = 0;
    // The positions count in the subject, not in the result so far: a1 starts at 1 and a2 at 4.
    EXPECT_EQ(Replace("xa1ya2", Object(Regex("a(\\d)", "g")), Object(f)), "x<a1|1|1|xa1ya2>y<a2|2|4|xa1ya2>");
    EXPECT_EQ(g_replacerCalls, 2);
    Text b("b");
    EXPECT_EQ(Replace("abc", b.v, Object(f)), "a<b|1|abc>c");
    GCRootPop();
}

TEST_F(Patterns, AGlobalReplaceRecordsAHundredMatches) {
    std::string subject;
    for (int i = 0; i < 150; ++i) subject += "a,";
    std::string expected;
    // There are 150 matches and 100 are replaced; the 50 after the cap are copied as they are.
    for (int i = 0; i < 150; ++i) expected += i < 100 ? "b," : "a,";
    Text b("b");
    KXObjectBase* r = Regex("a", "g");
    EXPECT_EQ(Replace(subject.c_str(), Object(r), b.v), expected);
    // The search ran to the end: the last failed search reset lastIndex.
    EXPECT_EQ(LastIndex(r), 0);
    // A long result: the text is built in a buffer that grows.
    const std::string many(100000, 'y');
    EXPECT_EQ(Replace("axc", Text("x").v, Text(many.c_str()).v), "a" + many + "c");
    EXPECT_EQ(Replace("axc", Object(Regex("x", "g")), Text(many.c_str()).v), "a" + many + "c");
}

// The limit counts captures as well as pieces: "a1b2c" split on (\d) with limit 2 stops after "a"
// and "1".
TEST_F(Patterns, SplitOnTextsAndPatterns) {
    struct Case {
        const char* subject;
        const char* separator;
        bool pattern;
        double limit;  // NaN: not passed
        const char* expected;
    } cases[] = {
        {"a,b,,c", ",", false, NAN, "[a,b,,c]"},
        {"a,b,c", ",", false, 2, "[a,b]"},
        {"a,b,c", ",", false, 0, "[]"},
        {"abc", "", false, NAN, "[a,b,c]"},
        {"", "", false, NAN, "[]"},
        {"", ",", false, NAN, "[]"},  // filled below: [""] has one empty element
        {"a::b", "::", false, NAN, "[a,b]"},
        {"a1b2c", "(\\d)", true, NAN, "[a,1,b,2,c]"},
        {"a1b2c", "(\\d)", true, 2, "[a,1]"},
        {"a1b2c", "\\d", true, NAN, "[a,b,c]"},
        {"abc", "", true, NAN, "[a,b,c]"},
        {"", "x", true, NAN, "[]"},
        {"", "", true, NAN, "[]"},
        {"abc", "x", true, NAN, "[abc]"},
        {"a-b", "(x)?-", true, NAN, "[a,b]"},  // an unset last group is below no rc
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.subject) + " / " + c.separator);
        Text sep(c.separator);
        std::vector<KXValue> args{c.pattern ? Object(Regex(c.separator)) : sep.v};
        if (!std::isnan(c.limit)) args.push_back(Real(c.limit));
        Value r;
        StringCall(r.get(), c.subject, "split", args);
        Value length;
        JS_Get(r.get()->pObj, length.get(), "length");
        // Elements cannot show this case, since one empty text and no element both print "[]"; the
        // length of 1 tells them apart.
        if (std::string(c.subject).empty() && !c.pattern && std::string(c.separator) == ",") {
            EXPECT_EQ(JS_NumberOf(length.get()), 1);
            continue;
        }
        EXPECT_EQ(Elements(r.get()), c.expected);
    }
    EXPECT_EQ(ArrayOf("a b", "split", {}), "[a b]");
    // With an undefined separator the text comes back whole even for limit 0, while a ","
    // separator with limit 0 gives an empty array.
    EXPECT_EQ(ArrayOf("a b", "split", {Undefined(), Real(0)}), "[a b]");
}

TEST_F(Patterns, SplitMatchOfATextSeparator) {
    // Gives the position after the separator when it stands exactly at the start position: 3 + 2 =
    // 5. At 4 one byte is left for the two of "de", so there is no match. An empty separator
    // matches up to the very end, 5, but not beyond it.
    EXPECT_EQ(JS_SplitMatch("abcde", 3, "de"), 5u);
    EXPECT_EQ(JS_SplitMatch("abcde", 4, "de"), std::nullopt);
    EXPECT_EQ(JS_SplitMatch("abcde", 9, ""), std::nullopt);
    EXPECT_EQ(JS_SplitMatch("abcde", 5, ""), 5u);
}

TEST_F(Patterns, PatternsThatBacktrackWithoutEndStop) {
    // Nested quantifiers on a long text that almost matches: every way of
    // dividing the a's would be tried before the match fails.
    const std::string subject = std::string(5000, 'a') + "!";
    KXObjectBase* r = Regex("^(a+)+$");
    ASSERT_NE(r, nullptr);
    // Giving up counts as no match: exec gives null, test false, replace the unchanged text and
    // split a single piece.
    EXPECT_EQ(Method(r, "exec", subject.c_str()), "null");
    EXPECT_EQ(Method(r, "test", subject.c_str()), "false");
    const std::string shorter = std::string(300, 'a') + "!";
    EXPECT_EQ(Replace(shorter.c_str(), Object(Regex("(a|aa)+$", "g")), Text("x").v), shorter);
    Value pieces;
    StringCall(pieces.get(), shorter.c_str(), "split", {Object(Regex("(a|aa)+$"))});
    EXPECT_EQ(Elements(pieces.get()), "[" + shorter + "]");
}

TEST_F(Patterns, ASearchWithoutMatchEndsAfterOnePass) {
    // The replace search on a long tail: one call of the matcher tries every
    // position, and its failure is final.
    KXObjectBase* r = Regex("y", "g");
    KXValue five = Real(5);
    JS_Put(r, &five, "lastIndex", true);
    // If each failure were retried from the next position, the scan would read about 2,000,000 *
    // 2,000,000 / 2 = 2 * 10^12 bytes.
    const std::string tail(2000000, 'x');
    JSRegexMatch match;
    // The result is the end of the match, not its start, or -1 for none. A failure also sets
    // lastIndex to 0, here from 5.
    EXPECT_EQ(JS_RegExpSearch(r, tail, &match, 0), -1);
    EXPECT_EQ(LastIndex(r), 0);
    // The y is at 2000000, so its end is 2000001, and lastIndex gets the same value.
    EXPECT_EQ(JS_RegExpSearch(r, tail + "y", &match, 7), 2000001);
    EXPECT_EQ(LastIndex(r), 2000001);
    EXPECT_EQ(JS_RegExpSearch(r, "y", &match, 2), -1);  // a start past the end
    EXPECT_EQ(LastIndex(r), 0);
}

}  // namespace
