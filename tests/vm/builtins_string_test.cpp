/*
 * Checks the string operations and the UTF-8 helpers beneath them, partly against fixed results
 * and partly by running two ways of computing the same answer side by side. Texts travel as plain
 * pointers or as Utf8Text, which carries a shape saying whether the text is ASCII; that flag
 * selects byte indexing or a walk by characters. The agreement tests force both routes over the
 * same text and compare positions, copies and searches. The remaining tests fix the edges:
 * positions outside the text, empty patterns, malformed sequences and size limits.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <clocale>
#include <cstring>
#include <locale.h>
#include <string>
#include <vector>

#include "values/value.h"
#include "vm/builtins/string_ops.h"
#include "vm/builtins/utf8.h"

namespace {

// "é" is two bytes, "€" three.
const char* const kMixed =
    "a\xC3\xA9\xE2\x82\xAC"
    "b";

// kMixed is the bytes 61, C3 A9, E2 82 AC, 62: seven bytes but four characters. Its literal is
// split before the b because b is a hex digit and would otherwise be read as part of the \xAC
// escape.
TEST(BuiltinsUtf8, DecodesByLeadByteAndCountsCharacters) {
    const char* p = kMixed;
    EXPECT_EQ(UTF8_GetCharAdvance(&p), 'a');
    // C3 A9 carries the bits 3 and 29 (hex), and 3 * 40 + 29 gives E9. Each call also moves p on
    // by the whole sequence, so the next one starts on a lead byte.
    EXPECT_EQ(UTF8_GetCharAdvance(&p), 0xE9);
    EXPECT_EQ(UTF8_GetCharAdvance(&p), 0x20AC);
    EXPECT_EQ(UTF8_GetCharAdvance(&p), 'b');
    EXPECT_EQ(*p, '\0');
    EXPECT_EQ(UTF8_Length(kMixed), 4);
    EXPECT_EQ(UTF8_Length(""), 0);

    // The zero-filled fourth byte ends the text for the string comparison, whether or not
    // UTF8_AddChar writes a terminator.
    char buffer[4] = {};
    char* out = buffer;
    UTF8_AddChar(&out, 0x20AC);
    EXPECT_EQ(out - buffer, 3);
    EXPECT_STREQ(buffer, "\xE2\x82\xAC");
}

TEST(BuiltinsUtf8, TruncatedSequenceStopsAtTheTerminator) {
    const char text[] = "\xE2\x82";  // a three-byte lead with one continuation
    const char* p = text;
    UTF8_GetCharAdvance(&p);
    // The lead byte promises three bytes but only two are there. Stepping by the promise would
    // carry p past the terminator and let a loop run on beyond the text.
    EXPECT_EQ(p, text + 2);
    EXPECT_EQ(UTF8_Length(text), 1);
}

TEST(BuiltinsUtf8, CompareAndSearch) {
    EXPECT_EQ(UTF8_Compare("abc", "abc"), 0);
    EXPECT_LT(UTF8_Compare("ab", "abc"), 0);
    EXPECT_EQ(UTF8_Compare("b", "a"), 1);
    EXPECT_EQ(UTF8_CompareN("abX", "abY", 2), 0);
    // A limit beyond both texts is harmless: the comparison ends at the terminators.
    EXPECT_EQ(UTF8_CompareN("ab", "ab", 5), 0);
    // The overlong zero C0 80 decodes to 0 but is a character, not an end.
    EXPECT_LT(UTF8_Compare("\xC0\x80"
                           "a",
                           "\xC0\x80"
                           "b"),
              0);
    // Both sides would give 0 if only decoded values were compared, so the end of a text has to be
    // recognised by its byte.
    EXPECT_LT(UTF8_Compare("", "\xC0\x80"), 0);
    EXPECT_GT(UTF8_CompareN("\xC0\x80", "", 1), 0);
    EXPECT_EQ(Str_Pos("\xC0\x80"
                      "b",
                      "\xC0\x80"
                      "a"),
              0);
    EXPECT_EQ(Str_Count("\xC0\x80",
                        "\xC0\x80"
                        "x"
                        "\xC0\x80"),
              2);
    // The match is returned as a byte address: one byte for a and two for é put the € at offset 3.
    EXPECT_EQ(UTF8_FindSubstring(kMixed, "\xE2\x82\xAC"), kMixed + 3);
    EXPECT_EQ(UTF8_FindSubstring("", "a"), nullptr);
    const char* abc = "abc";
    EXPECT_EQ(UTF8_FindSubstring(abc, ""), abc);
    const char* path = "dir/sub\\file.txt";
    EXPECT_EQ(UTF8_FindLastOfEither(path, '/', '\\'), path + 7);
    // Passing one character twice turns the search for either into a search for one. The match is
    // the start of é, not its second byte.
    EXPECT_EQ(UTF8_FindLastOfEither(kMixed, 0xE9, 0xE9), kMixed + 1);
    EXPECT_EQ(UTF8_FindLastOfEither("abc", '.', '.'), nullptr);
}

// Reading below position 1 gives the first character, while reading past the end gives an empty
// text or -1. Str_Ord differs from Str_OrdAt here: it answers 0 for an empty text.
TEST(BuiltinsStrings, CharacterPositionsAreOneBasedCharacters) {
    EXPECT_EQ(Str_CharAt("abc", 0), "a");
    EXPECT_EQ(Str_CharAt("abc", 4), "");
    EXPECT_EQ(Str_CharAt(kMixed, 3), "\xE2\x82\xAC");
    EXPECT_EQ(Str_OrdAt("abc", 4), -1);
    EXPECT_EQ(Str_OrdAt(kMixed, 2), 0xE9);
    EXPECT_EQ(Str_Ord(""), 0);
    EXPECT_EQ(Str_Ord("\xE2\x82\xAC"), 0x20AC);
    EXPECT_EQ(Str_Pos("\xE2\x82\xAC", kMixed), 3);
    EXPECT_EQ(Str_Pos("b", kMixed), 4);
    EXPECT_EQ(Str_Pos("", "abc"), 0);
    EXPECT_EQ(Str_Pos("x", ""), 0);
    EXPECT_EQ(Str_Pos("z", "abc"), 0);
}

// ASCII texts are searched by bytes, any other text by characters; both must
// give the character position the walk gives, including where a non-ASCII
// sequence decodes to an ASCII character (C1 81 reads as 'A').
TEST(BuiltinsStrings, PositionSearchAgreesInEveryEncoding) {
    // The expected positions follow from the parts: the first a followed by b is the 3001st
    // character, and needle starts after 3000 + 2 + 500 characters, at 3503. The long run of a's
    // makes a search for "ab" fail many times before it succeeds.
    const std::string longText = std::string(3000, 'a') + "ab" + std::string(500, 'b') + "needle";
    const struct {
        const char* sub;
        std::string s;
        int position;
    } cases[] = {
        {"aab", "aaab", 2},
        {"needle", longText, 3503},
        {"needlf", longText, 0},
        {"ab", longText, 3001},
        {"A", "x\xC1\x81", 2},
        {"\xC1\x81", "xA", 2},
        {"b",
         "\xE2\x82\xAC"
         "ab",
         3},
        {"\xE2\x82\xAC"
         "b",
         "a\xE2\x82\xAC"
         "\xE2\x82\xAC"
         "b",
         3},
        {"abc", "ab", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(Str_Pos(c.sub, c.s.c_str()), c.position) << c.sub;
}

// A long non-ASCII text of a counted string is indexed once (its record
// keeps the index) and its characters are stepped by lead bytes: every
// position and count must give what the decoder's walk gives, on texts with
// one-, two- and three-byte characters, stray continuation bytes, a
// sequence the terminator cuts short, and positions around the index's
// strides.
TEST(BuiltinsStrings, IndexedLongTextsAgreeWithTheDecoderWalk) {
    std::string mixed;
    // Cycles through one-, two- and three-byte characters, so a character's byte offset cannot be
    // had by multiplying its position.
    for (int i = 0; i < 70; ++i) mixed += i % 3 == 0 ? "a" : (i % 3 == 1 ? "\xC3\xA9" : "\xE2\x82\xAC");
    const std::string texts[] = {mixed + std::string(300, 'z'), std::string(200, 'q') + "\x80\xBF" + mixed + "\xE2\x82",
                                 mixed + mixed + mixed + mixed + "\xC3"};
    for (const std::string& text : texts) {
        RefCountedString* record = RefCountedString::Make(text.c_str());
        // The shape comes from the counted string's own record, so this text can use the index
        // kept there. The record has to outlive this view, which is why it is released only at the
        // end of the loop.
        const Utf8Text indexed(record, record->Shape());
        ASSERT_FALSE(indexed.ascii);
        // The reference: character starts found by decoding one by one.
        std::vector<const char*> starts;
        for (const char* p = record->m_Thing; *p != 0; UTF8_GetCharAdvance(&p)) starts.push_back(p);
        const int length = static_cast<int>(starts.size());
        const char* end = record->m_Thing + text.size();
        EXPECT_EQ(UTF8_Length(indexed), length);
        EXPECT_EQ(UTF8_Length(indexed), length);  // again, from the index
        // Gives the start of the n-th character, counting from 1; positions below 1 yield the
        // first and positions past the length yield the end.
        auto start = [&](int n) { return n < 1 ? starts[0] : (n > length ? end : starts[static_cast<size_t>(n - 1)]); };
        for (int n : {INT_MIN, -1, 0, 1, 2, 63, 64, 65, 66, 128, 129, length - 1, length, length + 1, INT_MAX}) {
            SCOPED_TRACE(n);
            // Clamped before k + 1 is formed: for n = -1 the next character must be the second,
            // whereas start(n + 1) would give the first again.
            const int k = std::max(n, 1);  // the character read (below 1: the first)
            const char* at = start(k);
            // Testing the length first also keeps k + 1 from overflowing when n is INT_MAX.
            const char* next = k >= length ? end : start(k + 1);
            EXPECT_EQ(Str_CharAt(indexed, n), std::string(at, next));
            if (at != end) {
                // This moves at forward, so it has to come after the Str_CharAt check that uses at
                // as the start.
                EXPECT_EQ(Str_OrdAt(indexed, n), UTF8_GetCharAdvance(&at));
            }
            for (int count : {-1, 0, 1, 2, 64, 100, INT_MAX}) {
                const char* from = start(k);
                // Summed in 64 bits because k and count may both be INT_MAX. With k = 2 and count
                // = 2 the copy runs from start(2) to start(4), which is characters 2 and 3.
                const char* to = count <= 0 ? from : (int64_t{k} - 1 + count >= length ? end : start(k + count));
                EXPECT_EQ(Str_Copy(indexed, n, count), std::string(from, to)) << count;
            }
        }
        record->DecRef();
    }
}

// A text known to be ASCII is indexed by bytes; the character walk (the
// same text with its shape unknown to be ASCII) must give the same for
// every position and count, out-of-range ones included.
TEST(BuiltinsStrings, AsciiIndexingAgreesWithTheWalk) {
    // 40 + 6 + 33 makes 79 characters, so the 79 and 80 among the numbers are the last position
    // and the first one past the end. "xn" matches only across the join, at position 40.
    const std::string longText = std::string(40, 'x') + "needle" + std::string(33, 'y');
    const char* const texts[] = {"", "a", "hello world", longText.c_str()};
    const char* const subs[] = {"", "o", "world", "hello world!", "ld", "needle", "y", "xn"};
    const int numbers[] = {INT_MIN, -1, 0, 1, 2, 5, 11, 12, 40, 79, 80, INT_MAX};
    for (const char* text : texts) {
        const Utf8Text fast(text);
        ASSERT_TRUE(fast.ascii) << text;
        TextShape unknown = Text_Shape(text);
        // Clearing the flag is allowed on an ASCII text: it only gives up the shortcut, so the
        // same bytes go through the character walk.
        unknown.ascii = false;
        const Utf8Text walk(text, unknown);
        EXPECT_EQ(UTF8_Length(fast), UTF8_Length(walk)) << text;
        for (int n : numbers) {
            EXPECT_EQ(Str_CharAt(fast, n), Str_CharAt(walk, n)) << text << " at " << n;
            for (int count : numbers)
                EXPECT_EQ(Str_Copy(fast, n, count), Str_Copy(walk, n, count)) << text << " " << n << " " << count;
        }
        for (const char* sub : subs) {
            TextShape subUnknown = Text_Shape(sub);
            subUnknown.ascii = false;
            EXPECT_EQ(Str_Pos(sub, fast), Str_Pos(Utf8Text(sub, subUnknown), walk)) << sub << " in " << text;
        }
    }
}

// Reading clamps and writing refuses: position 0 reads the first byte and 99 the last, but a write
// outside the text returns it unchanged and sets inRange to false.
TEST(BuiltinsStrings, BytesCountBytes) {
    EXPECT_EQ(Str_ByteAt(kMixed, 2), 0xC3);
    EXPECT_EQ(Str_ByteAt("abc", 0), 'a');
    EXPECT_EQ(Str_ByteAt("abc", 99), 'c');
    EXPECT_EQ(Str_ByteAt("", 1), 0);
    bool inRange = false;
    // Only the low byte of the value is stored: 0x158 becomes 0x58, which is X.
    EXPECT_EQ(Str_SetByteAt("abc", 2, 0x158, &inRange), "aXc");
    EXPECT_TRUE(inRange);
    EXPECT_EQ(Str_SetByteAt("abc", 4, 65, &inRange), "abc");
    EXPECT_FALSE(inRange);
    EXPECT_EQ(Str_SetByteAt("abc", 0, 65, &inRange), "abc");
    EXPECT_FALSE(inRange);
}

TEST(BuiltinsStrings, ChrAndAnsiChar) {
    EXPECT_EQ(Str_Chr(65), "A");
    EXPECT_EQ(Str_Chr(233), "\xC3\xA9");
    EXPECT_EQ(Str_Chr(-1), "\x7F");
    EXPECT_EQ(Str_Chr(0x20AC), "\xE2\x82\xAC");
    EXPECT_EQ(Str_Chr(0x120AC), "\xE2\x82\xAC");  // low 16 bits
    // The whole number picks the length and the low 16 bits fill it: 0x10041 needs the three-byte
    // form, and its low part 0x41 is spread as E0 81 81.
    EXPECT_EQ(Str_Chr(0x10041), "\xE0\x81\x81");  // above 2047: three bytes, even when the low bits are small
    // Only the low byte counts, so 0x141 gives 0x41, an A, and 256 gives 0 and thus an empty text.
    EXPECT_EQ(Str_AnsiChar(0x141), "A");
    EXPECT_EQ(Str_AnsiChar(0), "");
    EXPECT_EQ(Str_AnsiChar(256), "");
}

// The search moves on by one character after a match, so "ana" is found in "banana" at 2 and 4. An
// empty pattern counts once per character, although Str_Pos answers 0 for it.
TEST(BuiltinsStrings, CountIncludesOverlaps) {
    struct Case {
        const char* sub;
        const char* s;
        int n;
    };
    const Case cases[] = {
        {"aa", "aaaa", 3}, {"a", "banana", 3}, {"ana", "banana", 2},
        {"x", "", 0},      {"", "abc", 3},     {"\xC3\xA9", "\xC3\xA9\xC3\xA9", 2},
        {"abc", "ab", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(Str_Count(c.sub, c.s), c.n) << c.sub << " in " << c.s;
}

// The three treat a position below 1 differently: copy and insert move it to the start, while
// delete leaves the text alone. A count past the end is cut to what is there.
TEST(BuiltinsStrings, CopyDeleteInsertClampTheirPositions) {
    EXPECT_EQ(Str_Copy("hello", 0, 2), "he");
    EXPECT_EQ(Str_Copy("hello", 4, 10), "lo");
    EXPECT_EQ(Str_Copy("hello", 6, 1), "");
    EXPECT_EQ(Str_Copy("hello", 2, -1), "");
    EXPECT_EQ(Str_Copy(kMixed, 2, 2), "\xC3\xA9\xE2\x82\xAC");
    EXPECT_EQ(Str_Delete("hello", 2, 100), "h");
    EXPECT_EQ(Str_Delete("hello", 0, 1), "hello");
    EXPECT_EQ(Str_Delete("hello", 6, 1), "hello");
    EXPECT_EQ(Str_Delete("hello", 2, 0), "hello");
    EXPECT_EQ(Str_Delete(kMixed, 2, 1),
              "a\xE2\x82\xAC"
              "b");
    EXPECT_EQ(Str_Insert("X", "abc", 10), "abcX");
    EXPECT_EQ(Str_Insert("X", "abc", -3), "Xabc");
    EXPECT_EQ(Str_Insert("X", kMixed, 3),
              "a\xC3\xA9X\xE2\x82\xAC"
              "b");
}

TEST(BuiltinsStrings, ReplaceDoesNotRescanInsertedText) {
    EXPECT_EQ(Str_ReplaceAll("aaa", "a", "aa"), "aaaaaa");
    EXPECT_EQ(Str_ReplaceAll("abab", "ab", "b"), "bb");
    // Matches do not overlap here, since the search resumes after the replaced text: two
    // replacements, where Str_Count finds three.
    EXPECT_EQ(Str_ReplaceAll("aaaa", "aa", "x"), "xx");
    EXPECT_EQ(Str_ReplaceAll("abc", "", "x"), "abc");
    EXPECT_EQ(Str_ReplaceAll("", "a", "x"), "");
    EXPECT_EQ(Str_ReplaceAll(kMixed, "\xC3\xA9", "e"),
              "ae\xE2\x82\xAC"
              "b");
    EXPECT_EQ(Str_Replace("abab", "ab", "X"), "Xab");
    EXPECT_EQ(Str_Replace("abc", "z", "X"), "abc");
    EXPECT_EQ(Str_Replace("abc", "", "X"), "abc");
    EXPECT_EQ(Str_Replace("", "a", "X"), "");
}

TEST(BuiltinsStrings, RepeatSizesInSixtyFourBits) {
    std::string out;
    EXPECT_TRUE(Str_Repeat("ab", 3, &out));
    EXPECT_EQ(out, "ababab");
    EXPECT_TRUE(Str_Repeat("ab", 0, &out));
    EXPECT_EQ(out, "");
    EXPECT_TRUE(Str_Repeat("ab", -4, &out));
    EXPECT_EQ(out, "");
    // 0x80000001 copies of 2 bytes wrap to 2 bytes in 32-bit arithmetic.
    EXPECT_FALSE(Str_Repeat("ab", 0x80000001LL, &out));
    EXPECT_EQ(out, "");
    // The limit is widened before 1 is added, so the sum cannot wrap.
    EXPECT_FALSE(Str_Repeat("a", static_cast<int64_t>(kStringRepeatMaxBytes) + 1, &out));
}

TEST(BuiltinsStrings, CaseMappingKeepsTheProcessLocale) {
    // Copied into a string because a later setlocale call may overwrite the buffer it returned.
    const std::string before = std::setlocale(LC_ALL, nullptr);
    EXPECT_EQ(Str_Upper("abc XyZ 1"), "ABC XYZ 1");
    EXPECT_EQ(Str_Lower("ABC XyZ 1"), "abc xyz 1");
    EXPECT_EQ(Str_Upper("\xC3\xA9"), "\xC3\x89");  // é -> É
    EXPECT_EQ(std::setlocale(LC_ALL, nullptr), before);
    // A zero argument only asks which locale the thread uses; LC_GLOBAL_LOCALE means that the case
    // mapping left no thread locale behind.
    EXPECT_EQ(uselocale(static_cast<locale_t>(0)), LC_GLOBAL_LOCALE);
}

TEST(BuiltinsStrings, FiltersAndFormatting) {
    EXPECT_EQ(Str_Letters("a1-B2\xC3\xA9"), "aB");
    EXPECT_EQ(Str_Digits("a1-B2"), "12");
    EXPECT_EQ(Str_LettersDigits("a1-B2 _"), "a1B2");
    // The second argument counts the places before the point, not the full width: 5 + 1 + 2 gives
    // 8 characters, so 3.14 gets four spaces.
    EXPECT_EQ(Str_Format(3.14159, 5, 2), "    3.14");
    EXPECT_EQ(Str_Format(2, 3, 0), "  2");
    // Negative widths and decimals act as 0, so -1.5 is rounded to a whole number.
    EXPECT_EQ(Str_Format(-1.5, -3, -2), "-2");
    // 1e300 has 301 digits before the point; the point and two decimals make 304.
    EXPECT_EQ(Str_Format(1e300, 0, 2).size(), 304u);  // digits are never cut
    EXPECT_LE(Str_Format(1, 100000, 0).size(), 255u);
    EXPECT_EQ(Str_HashToNewline("a#b"), "a\r\nb");
    // A # after a backslash is no line break, and the backslash stays in the result.
    EXPECT_EQ(Str_HashToNewline("a\\#b#"), "a\\#b\r\n");
    EXPECT_EQ(Str_HashToNewline("#"), "\r\n");
}

}  // namespace
