#include <gtest/gtest.h>

#include "value_makers.h"

#include <cstring>
#include <string>
#include <string_view>
#include <thread>

#include "platform/checksums.h"
#include "platform/memory_manager.h"
#include "values/report.h"
#include "values/ascii_texts.h"
#include "values/character_texts.h"
#include "values/value.h"
#include "values/value_serial.h"

namespace {

constexpr int32_t kNoIndex = ARRAY_INDEX_NO_INDEX;

double ElementReal(const KXValue& array, int32_t index) {
    KXValue out = Undef();
    EXPECT_TRUE(KXValue_IndexGet(&out, &array, index));
    double d = out.val;
    KXValue_Free(&out);
    return d;
}

// Frees values when a test ends so that the sanitizer sees every leak.
struct Values {
    std::vector<KXValue*> held;
    KXValue* Make() {
        auto* v = new KXValue;
        KXValue_SetUndefined(v);
        held.push_back(v);
        return v;
    }
    ~Values() {
        for (KXValue* v : held) {
            KXValue_Free(v);
            delete v;
        }
    }
};

TEST(ArrayCopyOnWrite, OwnerWritesInPlaceNonOwnerCopies) {
    Values vs;
    KXValue* a = vs.Make();
    KXValue one = Real(1), two = Real(2), nine = Real(9);
    KXValue_Assign(a, &one, 0);
    KXValue_Assign(a, &two, 1);

    // b shares a's record; a is the owner and writes in place.
    KXValue* b = vs.Make();
    KXValue_Assign(b, a, kNoIndex);
    ASSERT_EQ(a->pRefArray, b->pRefArray);
    KXValue_Assign(a, &nine, 0);
    EXPECT_EQ(ElementReal(*b, 0), 9);

    // c shares it too but is not the owner: its write makes its own copy.
    KXValue* c = vs.Make();
    KXValue_Assign(c, a, kNoIndex);
    KXValue_Assign(c, &one, 1);
    EXPECT_NE(c->pRefArray, a->pRefArray);
    EXPECT_EQ(ElementReal(*c, 1), 1);
    EXPECT_EQ(ElementReal(*a, 1), 2);
    EXPECT_EQ(ElementReal(*c, 0), 9);
    EXPECT_EQ(a->pRefArray->refcount.load(), 2);  // a and b
}

TEST(ArrayIndexedRead, OutOfRangeGivesZeroAndRecordsTheError) {
    Values vs;
    KXValue* a = vs.Make();
    KXValue seven = Real(7);
    KXValue_Assign(a, &seven, 2);  // row 0 of length 3
    struct Case {
        int32_t index;
        int32_t row, column, rowCount, rowLength;
    } cases[] = {
        {5, 0, 5, 1, 3},               // past the end of the row
        {32000 * 3 + 1, 3, 1, 1, -1},  // row that does not exist
        {-5, 0, -5, 1, 3},             // negative column
        {-32000, -1, 0, 1, -1},        // negative row
    };
    for (const Case& c : cases) {
        g_ArrayError = {};
        KXValue out = Str("old");
        EXPECT_FALSE(KXValue_IndexGet(&out, a, c.index)) << c.index;
        EXPECT_EQ(KXValue_Kind(&out), VALUE_REAL);
        EXPECT_EQ(out.val, 0.0);
        EXPECT_EQ(g_ArrayError.failed, 1);
        EXPECT_EQ(g_ArrayError.row, c.row) << c.index;
        EXPECT_EQ(g_ArrayError.column, c.column) << c.index;
        EXPECT_EQ(g_ArrayError.rowCount, c.rowCount) << c.index;
        EXPECT_EQ(g_ArrayError.rowLength, c.rowLength) << c.index;
    }
}

TEST(ArrayIndexedWrite, NegativeIndexesWriteNothing) {
    Values vs;
    KXValue* a = vs.Make();
    KXValue one = Real(1);
    KXValue_Assign(a, &one, 0);
    for (int32_t index : {-1, -32000}) {
        g_ArrayError = {};
        KXValue_Assign(a, &one, index);
        EXPECT_EQ(g_ArrayError.failed, 1) << index;
        EXPECT_EQ(a->pRefArray->pArray[0].length, 1) << index;
    }
    EXPECT_EQ(g_ArrayError.row, -1);
    EXPECT_EQ(g_ArrayError.rowLength, -1);
}

TEST(ArrayIndexedWrite, GrowsRowsAndColumnsExactly) {
    Values vs;
    KXValue* a = vs.Make();
    KXValue x = Real(4.5);
    KXValue_Assign(a, &x, 2 * 32000 + 5);
    RefCountedArray* rec = a->pRefArray;
    ASSERT_EQ(rec->length, 3);
    EXPECT_EQ(rec->pArray[0].length, 0);
    EXPECT_EQ(rec->pArray[1].length, 0);
    ASSERT_EQ(rec->pArray[2].length, 6);
    for (int c = 0; c < 5; ++c) {
        EXPECT_EQ(KXValue_Kind(&rec->pArray[2].pArray[c]), VALUE_REAL);
        EXPECT_EQ(rec->pArray[2].pArray[c].val, 0.0);
    }
    EXPECT_EQ(rec->pArray[2].pArray[5].val, 4.5);
}

TEST(ArrayIndexedWrite, StringBecomesArrayAndElementCopiesSurviveGrowth) {
    Values vs;
    KXValue* a = vs.Make();
    KXValue_SetString(a, "text");
    RefCountedString* old = a->pRefString;
    old->IncRef();  // keep it to watch the release
    KXValue one = Real(1);
    KXValue_Assign(a, &one, 0);
    EXPECT_EQ(KXValue_Kind(a), VALUE_ARRAY);
    EXPECT_EQ(a->pRefArray->pArray[0].length, 1);
    EXPECT_EQ(old->m_refCount.load(), 1);
    old->DecRef();

    // Storing an element of the array into a later element: the source
    // element lives in the row that grows.
    KXValue_Assign(a, RefCountedArray_GetElement(a, 0), 1000);
    EXPECT_EQ(ElementReal(*a, 1000), 1);

    // Storing a value into an element of itself.
    KXValue* s = vs.Make();
    KXValue_SetString(s, "self");
    KXValue_Assign(s, s, 1);
    ASSERT_EQ(KXValue_Kind(s), VALUE_ARRAY);
    EXPECT_STREQ(KXValue_GetString(RefCountedArray_GetElement(s, 1)), "self");
}

TEST(ArrayRelease, LastHolderReleasesNestedStringsAndArraysOnce) {
    KXValue inner = Undef();
    KXValue str = Str("shared");
    KXValue_Assign(&inner, &str, 0);
    KXValue outer = Undef();
    KXValue_Assign(&outer, &inner, 0);
    KXValue_Assign(&outer, &str, 1);
    RefCountedString* s = str.pRefString;
    RefCountedArray* in = inner.pRefArray;
    EXPECT_EQ(s->m_refCount.load(), 3);  // str, inner[0], outer[1]
    EXPECT_EQ(in->refcount.load(), 2);   // inner, outer[0]
    KXValue_Free(&outer);
    EXPECT_EQ(s->m_refCount.load(), 2);
    EXPECT_EQ(in->refcount.load(), 1);
    KXValue_Free(&inner);
    EXPECT_EQ(s->m_refCount.load(), 1);
    KXValue_Free(&str);  // the sanitizer reports anything left
}

// A freed array's large rows are kept for the next large rows: the strings
// they held are released once each (wherever they lie in the row), and a
// new array that takes a kept row reads every element it did not write as
// the real 0, not as what the old array left there.
TEST(ArrayRelease, KeptRowsAreReleasedOnceAndReadAsZeroWhenReused) {
    constexpr int32_t kLength = 5001;  // over the kept-row size, and not a multiple of four
    KXValue str = Str("held");
    RefCountedString* s = str.pRefString;
    KXValue seven = Real(7);
    KXValue old = Undef();
    for (int32_t i = kLength - 1; i >= 0; --i) KXValue_Assign(&old, &seven, i);
    const int32_t stringsAt[] = {0, 1, 2, 3, 5, 2502, kLength - 2, kLength - 1};
    for (int32_t i : stringsAt) KXValue_Assign(&old, &str, i);
    EXPECT_EQ(s->m_refCount.load(), 9);
    KXValue_Free(&old);
    EXPECT_EQ(s->m_refCount.load(), 1);

    KXValue fresh = Undef();
    KXValue_Assign(&fresh, &seven, kLength - 1);
    int32_t zeros = 0;
    for (int32_t i = 0; i < kLength - 1; ++i) {
        const KXValue* e = RefCountedArray_GetElement(&fresh, i);
        zeros += e != nullptr && e->kind == VALUE_REAL && e->val == 0.0 ? 1 : 0;
    }
    EXPECT_EQ(zeros, kLength - 1);
    EXPECT_EQ(ElementReal(fresh, kLength - 1), 7.0);
    KXValue_Free(&fresh);
    KXValue_Free(&str);
}

// A row filled one element after another, as a script's loop fills it:
// every element written reads back, the length scripts see is exactly the
// elements written (never the memory held), and the memory is moved only
// a few times, not once per element.
TEST(ArrayIndexedWrite, RowFilledInOrderKeepsItsLengthAndMovesRarely) {
    constexpr int32_t kLength = 5000;
    Values vs;
    KXValue* a = vs.Make();
    int32_t moves = 0;
    const KXValue* last = nullptr;
    for (int32_t i = 0; i < kLength; ++i) {
        KXValue x = Real(i);
        KXValue_Assign(a, &x, i);
        const RefCountedArrayRow& row = a->pRefArray->pArray[0];
        ASSERT_EQ(row.length, i + 1);
        if (row.pArray != last) ++moves;
        last = row.pArray;
    }
    EXPECT_LT(moves, 40);
    for (int32_t i = 0; i < kLength; ++i) ASSERT_EQ(ElementReal(*a, i), i) << i;

    // Past the length nothing is there, whatever the memory holds.
    g_ArrayError = {};
    KXValue out = Undef();
    EXPECT_FALSE(KXValue_IndexGet(&out, a, kLength));
    EXPECT_EQ(g_ArrayError.rowLength, kLength);
    EXPECT_EQ(RefCountedArray_GetElement(a, kLength), nullptr);
    g_ArrayError = {};

    // A write a little past the end leaves the elements between as the real 0.
    KXValue nine = Real(9);
    KXValue_Assign(a, &nine, kLength + 3);
    EXPECT_EQ(a->pRefArray->pArray[0].length, kLength + 4);
    for (int32_t i = kLength; i < kLength + 3; ++i) {
        const KXValue* e = RefCountedArray_GetElement(a, i);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->kind, VALUE_REAL);
        EXPECT_EQ(e->val, 0.0);
    }

    // Rows made one after another: each new row is empty until written.
    KXValue* grid = vs.Make();
    for (int32_t r = 0; r < 300; ++r) KXValue_Assign(grid, &nine, r * ARRAY_ROW_STRIDE + r % 3);
    ASSERT_EQ(grid->pRefArray->length, 300);
    for (int32_t r = 0; r < 300; ++r) ASSERT_EQ(grid->pRefArray->pArray[r].length, r % 3 + 1) << r;
    KXValue_Assign(grid, &nine, 400 * ARRAY_ROW_STRIDE);
    EXPECT_EQ(grid->pRefArray->length, 401);
    EXPECT_EQ(grid->pRefArray->pArray[300].length, 0);
    EXPECT_EQ(grid->pRefArray->pArray[300].pArray, nullptr);
}

// Copy on write of a row that holds more memory than its length: the copy
// has the same length and elements, and each side grows past the end on its
// own, the other unchanged.
TEST(ArrayCopyOnWrite, GrownRowsCopyTheirLengthOnly) {
    Values vs;
    KXValue* a = vs.Make();
    for (int32_t i = 0; i < 10; ++i) {
        KXValue x = Real(i + 1);
        KXValue_Assign(a, &x, i);
    }
    KXValue* b = vs.Make();
    KXValue_Assign(b, a, kNoIndex);
    KXValue seven = Real(7);
    KXValue_Assign(b, &seven, 12);  // b is not the owner: its own copy grows
    ASSERT_NE(a->pRefArray, b->pRefArray);
    EXPECT_EQ(a->pRefArray->pArray[0].length, 10);
    EXPECT_EQ(b->pRefArray->pArray[0].length, 13);
    EXPECT_EQ(ElementReal(*b, 10), 0.0);
    EXPECT_EQ(ElementReal(*b, 12), 7.0);
    KXValue_Assign(a, &seven, 10);
    EXPECT_EQ(a->pRefArray->pArray[0].length, 11);
    EXPECT_EQ(ElementReal(*a, 9), 10.0);
    EXPECT_EQ(ElementReal(*b, 9), 10.0);
}

// A freed row whose memory held more than its length goes to the kept rows
// like any other: the strings it held are released once, and the array that
// takes it reads every element it did not write as the real 0.
TEST(ArrayRelease, GrownRowsAreKeptClean) {
    constexpr int32_t kLength = 6001;
    KXValue str = Str("held");
    RefCountedString* s = str.pRefString;
    KXValue old = Undef();
    for (int32_t i = 0; i < kLength; ++i) KXValue_Assign(&old, &str, i);
    EXPECT_EQ(s->m_refCount.load(), kLength + 1);
    KXValue_Free(&old);
    EXPECT_EQ(s->m_refCount.load(), 1);

    KXValue seven = Real(7);
    KXValue fresh = Undef();
    KXValue_Assign(&fresh, &seven, kLength + 100);
    int32_t zeros = 0;
    for (int32_t i = 0; i < kLength + 100; ++i) {
        const KXValue* e = RefCountedArray_GetElement(&fresh, i);
        zeros += e != nullptr && e->kind == VALUE_REAL && e->val == 0.0 ? 1 : 0;
    }
    EXPECT_EQ(zeros, kLength + 100);
    KXValue_Free(&fresh);
    KXValue_Free(&str);
}

// --- counted strings ----------------------------------------------------------------------

// A string's hash is the CRC of its text, kept while the text stays as it is
// and computed again once the text grows in place.
TEST(StringHash, KeptUntilTheTextGrows) {
    auto* record = RefCountedString::Make("key");
    EXPECT_EQ(record->Hash(), Crc32OfStringSafe("key"));
    EXPECT_EQ(record->Hash(), Crc32OfStringSafe("key"));
    ASSERT_TRUE(record->Append("s", 1));
    EXPECT_EQ(record->Hash(), Crc32OfStringSafe("keys"));
    record->DecRef();
}

// One ASCII character's text is one record for every caller, on every
// thread: immortal (its copies and releases count nothing, and nothing
// grows it in place), its shape and hash already kept. NUL and bytes
// above ASCII have none.
TEST(CountedString, OneAsciiCharacterIsOneSharedRecord) {
    RefCountedString* seen[2] = {};
    std::thread other([&] { seen[1] = RefCountedString_AsciiCharacter('q'); });
    seen[0] = RefCountedString_AsciiCharacter('q');
    other.join();
    ASSERT_NE(seen[0], nullptr);
    EXPECT_EQ(seen[0], seen[1]);
    RefCountedString* q = seen[0];
    EXPECT_STREQ(q->Get(), "q");
    EXPECT_TRUE(q->m_immortal);
    EXPECT_TRUE(q->m_shapeKnown && q->m_hashKnown);
    EXPECT_EQ(q->Hash(), Crc32OfStringSafe("q"));
    EXPECT_EQ(q->Shape().bytes, 1u);
    for (int c = 1; c < 128; ++c) {
        RefCountedString* record = RefCountedString_AsciiCharacter(static_cast<char>(c));
        ASSERT_NE(record, nullptr) << c;
        EXPECT_EQ(record->m_size, 1u);
        EXPECT_EQ(static_cast<unsigned char>(record->m_Thing[0]), c);
    }
    EXPECT_EQ(RefCountedString_AsciiCharacter('\0'), nullptr);
    EXPECT_EQ(RefCountedString_AsciiCharacter(static_cast<char>(0xC3)), nullptr);
}

// One character's text beyond ASCII is one record for every caller, on
// every thread, made on first use: a lone lead byte, two bytes, three bytes
// (each in its place). Texts that are not one character (two ASCII bytes,
// a NUL inside, four bytes) have none; a three-byte character whose place
// another holds has none, and the other keeps its record.
TEST(CountedString, OneCharacterBeyondAsciiIsOneSharedRecord) {
    const std::string texts[] = {"\xC3", "\xC3\xA9", "\xE6\x97\xA5", "\x80q", "\xE6\xB0"};
    RefCountedString* seen[2][5] = {};
    std::thread other([&] {
        for (int i = 0; i < 5; ++i) seen[1][i] = RefCountedString_Character(texts[i].data(), texts[i].size());
    });
    for (int i = 0; i < 5; ++i) seen[0][i] = RefCountedString_Character(texts[i].data(), texts[i].size());
    other.join();
    for (int i = 0; i < 5; ++i) {
        RefCountedString* record = seen[0][i];
        ASSERT_NE(record, nullptr) << i;
        EXPECT_EQ(record, seen[1][i]) << i;
        EXPECT_EQ(std::string(record->Get(), record->m_size), texts[i]) << i;
        EXPECT_TRUE(record->m_immortal && record->m_shapeKnown && record->m_hashKnown) << i;
        EXPECT_EQ(record->Hash(), Crc32OfStringSafe(texts[i].c_str())) << i;
    }
    EXPECT_EQ(RefCountedString_Character("a", 1), RefCountedString_AsciiCharacter('a'));
    for (const std::string_view none :
         {std::string_view("ab"), std::string_view("\xC3\0", 2), std::string_view("\xE6\x97\0", 3),
          std::string_view("\xC3\xA9q", 3), std::string_view("\xF0\x9F\x98\x80"), std::string_view()})
        EXPECT_EQ(RefCountedString_Character(none.data(), none.size()), nullptr) << none.size();
    // U+65E5 and U+75E5 share their low 12 bits, so one place.
    const std::string rival = "\xE7\x97\xA5";
    EXPECT_EQ(RefCountedString_Character(rival.data(), 3), nullptr);
    EXPECT_EQ(RefCountedString_Character(texts[2].data(), 3), seen[0][2]);
}

// A string's shape is measured once and kept while the text stays as it is;
// a text grown in place (as s = s + "..." grows a string nobody else holds)
// is measured again, and only the bytes before a NUL count.
TEST(StringShape, KeptUntilTheTextGrows) {
    const TextShape none = Text_Shape(nullptr);
    EXPECT_EQ(none.bytes, 0u);
    EXPECT_TRUE(none.ascii);

    auto* record = RefCountedString::MakeRoom(3);
    std::memcpy(record->m_Thing, "abc", 3);  // filled after it is made
    TextShape shape = record->Shape();
    EXPECT_EQ(shape.bytes, 3u);
    EXPECT_TRUE(shape.ascii);

    ASSERT_TRUE(record->Append("\xE2\x82\xAC", 3));
    EXPECT_STREQ(record->Get(), "abc\xE2\x82\xAC");
    shape = record->Shape();
    EXPECT_EQ(shape.bytes, 6u);
    EXPECT_FALSE(shape.ascii);
    record->DecRef();

    const char withNul[] = "ab\0\xC3\xA9";
    auto* cut = RefCountedString::MakeCopy(withNul, static_cast<uint32_t>(sizeof withNul - 1));
    shape = cut->Shape();
    EXPECT_EQ(shape.bytes, 2u);
    EXPECT_TRUE(shape.ascii);
    cut->DecRef();

    // The word-at-a-time test sees a high bit wherever it lies.
    std::string long_(100, 'a');
    for (size_t at : {size_t{0}, size_t{7}, size_t{31}, size_t{32}, size_t{63}, size_t{95}, size_t{99}}) {
        std::string t = long_;
        t[at] = '\x80';
        EXPECT_FALSE(Text_IsAscii(t.data(), t.size())) << at;
        EXPECT_TRUE(Text_IsAscii(t.data(), at)) << at;
    }
}

struct Probe : KXNativeObject {
    explicit Probe(int* counter) : deleted(counter) {}
    ~Probe() override { ++*deleted; }
    int* deleted;
};

// A counted string is one allocation with its text; a text grown past it
// gets a block of its own; the last release frees both. A text that could
// not be had leaves the record of a null text. (Texts of 1000 bytes are
// heap blocks, which the manager counts, with the pools on or off.)
TEST(CountedString, OneBlockWithItsTextAndOneMoreOnceGrown) {
    const std::string text(1000, 'q');
    const std::int64_t blocks = MemBlockCount();
    const std::int64_t bytes = MemTotalBytes();
    RefCountedString* record = RefCountedString::MakeCopy(text.data(), 1000);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(MemBlockCount(), blocks + 1);
    EXPECT_EQ(record->m_size, 1000u);
    EXPECT_EQ(std::string(record->Get()), text);

    ASSERT_TRUE(record->Append("tail", 4));
    EXPECT_EQ(MemBlockCount(), blocks + 2);
    EXPECT_EQ(std::string(record->Get()), text + "tail");
    ASSERT_TRUE(record->Append(text.data(), 1000));  // the grown text grows again
    EXPECT_EQ(record->m_size, 2004u);
    EXPECT_EQ(std::string(record->Get()), text + "tail" + text);
    EXPECT_EQ(MemBlockCount(), blocks + 2);

    record->IncRef();
    record->DecRef();  // still held once
    EXPECT_EQ(std::string(record->Get()).size(), 2004u);
    record->DecRef();
    EXPECT_EQ(MemBlockCount(), blocks);
    EXPECT_EQ(MemTotalBytes(), bytes);

    // A null text and a failed text both give an empty record with no text;
    // appending to it makes one. (The counts are taken around each case
    // alone: the test framework keeps blocks of its own.)
    for (bool fail : {false, true}) {
        const std::int64_t before = MemBlockCount();
        MemTest_FailNthAllocation(fail ? 1 : 0);
        RefCountedString* empty = fail ? RefCountedString::Make(text.c_str()) : RefCountedString::Make(nullptr);
        MemTest_FailNthAllocation(0);
        ASSERT_NE(empty, nullptr) << fail;
        const bool noText = empty->Get() == nullptr && empty->m_size == 0;
        const bool appended = empty->Append("ab", 2) && std::strcmp(empty->Get(), "ab") == 0;
        RefCountedString_Release(empty);
        EXPECT_EQ(MemBlockCount(), before) << fail;
        EXPECT_TRUE(noText) << fail;
        EXPECT_TRUE(appended) << fail;
    }
}

TEST(PointerValues, OnlyTheOwningValueDeletesItsObject) {
    int deleted = 0;
    KXValue owned{};
    owned.v64 = 0;
    owned.ptr = new Probe(&deleted);
    owned.flags = VALUE_FLAG_OWNED;
    owned.kind = VALUE_PTR;
    // A copy never owns the object, or both would delete it.
    KXValue copy = Undef();
    KXValue_Assign(&copy, &owned, kNoIndex);
    EXPECT_EQ(copy.flags & VALUE_FLAG_OWNED, 0u);
    KXValue_Free(&copy);
    EXPECT_EQ(deleted, 0);
    KXValue_Free(&owned);
    EXPECT_EQ(deleted, 1);

    Probe plain(&deleted);
    KXValue notOwned{};
    notOwned.v64 = 0;
    notOwned.ptr = &plain;
    notOwned.flags = 0;
    notOwned.kind = VALUE_PTR;
    KXValue_Free(&notOwned);
    EXPECT_EQ(deleted, 1);
}

TEST(IndexGet, IndexingANonArrayIsAFatalError) {
    Values_ClearLastReport();
    KXValue s = Str("x");
    KXValue out = Undef();
    EXPECT_TRUE(KXValue_IndexGet(&out, &s, 3));
    EXPECT_STREQ(Values_LastReport(), "trying to index a variable which is not an array");
    EXPECT_STREQ(KXValue_GetString(&out), "x");
    KXValue_Free(&out);
    KXValue_Free(&s);

    KXValue unset{};
    KXValue_SetUnset(&unset);
    EXPECT_EQ(RefCountedArray_GetElement(&unset, 0), nullptr);
    EXPECT_STREQ(Values_LastReport(), "ARRAY argument is unset");
}

TEST(ValueThreads, CountsSurviveCopiesOnOneThreadAndReleasesOnAnother) {
    // The collector thread releases values of dead objects while the main
    // thread copies: no reference may be lost or counted twice.
    KXValue s = Str("shared");
    KXValue arr = Undef();
    KXValue_Assign(&arr, &s, 0);
    constexpr int kHalf = 20000;
    std::vector<KXValue> copies(2 * kHalf);
    for (int i = 0; i < kHalf; ++i) {
        KXValue_CopyInto(&copies[2 * i], &s);
        KXValue_CopyInto(&copies[2 * i + 1], &arr);
    }
    std::thread releaser([&] {
        for (int i = 0; i < kHalf; ++i) KXValue_Free(&copies[i]);
    });
    std::vector<KXValue> more(2 * kHalf);
    for (int i = 0; i < kHalf; ++i) {
        KXValue_CopyInto(&more[2 * i], &s);
        KXValue_CopyInto(&more[2 * i + 1], &arr);
    }
    releaser.join();
    for (int i = kHalf; i < 2 * kHalf; ++i) KXValue_Free(&copies[i]);
    for (KXValue& v : more) KXValue_Free(&v);
    EXPECT_EQ(s.pRefString->m_refCount.load(), 2);  // s and arr[0]
    EXPECT_EQ(arr.pRefArray->refcount.load(), 1);
    KXValue_Free(&arr);
    KXValue_Free(&s);
}

// --- serial form --------------------------------------------------------------------

TEST(Serial, RoundTripOfEveryStorableKind) {
    KXValue arr = Undef();
    KXValue s = Str("h\xc3\xa9llo"), r = Real(-2.25), i32, i64, b;
    i32.v64 = 0;
    i32.v32 = -7;
    i32.flags = 0;
    i32.kind = VALUE_INT32;
    i64.v64 = int64_t{1} << 40;
    i64.flags = 0;
    i64.kind = VALUE_INT64;
    KXValue_SetReal(&b, 1.0);
    b.kind = VALUE_BOOL;
    KXValue_Assign(&arr, &s, 0);
    KXValue_Assign(&arr, &r, 1);
    KXValue_Assign(&arr, &i32, 32000);
    KXValue nested = Undef();
    KXValue_Assign(&nested, &i64, 1);
    KXValue_Assign(&arr, &nested, 32001);
    KXValue_Assign(&arr, &b, 64000 + 2);

    ValueWriter w;
    KXValue_WriteToBuffer(&arr, w);
    ValueReader rd(w.Bytes().data(), w.Bytes().size());
    KXValue back = Undef();
    ASSERT_TRUE(KXValue_ReadFromBuffer(&back, rd)) << rd.Error();
    EXPECT_EQ(rd.Remaining(), 0u);
    ASSERT_EQ(back.pRefArray->length, 3);
    EXPECT_EQ(back.pRefArray->pOwner, &back);
    EXPECT_STREQ(KXValue_GetString(RefCountedArray_GetElement(&back, 0)), "h\xc3\xa9llo");
    EXPECT_EQ(RefCountedArray_GetElement(&back, 1)->val, -2.25);
    EXPECT_EQ(RefCountedArray_GetElement(&back, 32000)->v32, -7);
    KXValue* n = RefCountedArray_GetElement(&back, 32001);
    ASSERT_EQ(KXValue_Kind(n), VALUE_ARRAY);
    EXPECT_EQ(RefCountedArray_GetElement(n, 1)->v64, int64_t{1} << 40);
    EXPECT_EQ(KXValue_Kind(RefCountedArray_GetElement(n, 0)), VALUE_REAL);
    EXPECT_EQ(KXValue_Kind(RefCountedArray_GetElement(&back, 64002)), VALUE_BOOL);

    // Written again, the copy gives the same bytes.
    ValueWriter w2;
    KXValue_WriteToBuffer(&back, w2);
    EXPECT_EQ(w.Bytes(), w2.Bytes());
    for (KXValue* v : {&arr, &s, &nested, &back}) KXValue_Free(v);
}

TEST(Serial, MarkedKindWordCarriesNoPayload) {
    KXValue marked = Real(42);
    marked.kind = VALUE_REAL | 0x01000000u;
    ValueWriter w;
    KXValue_WriteToBuffer(&marked, w);
    ASSERT_EQ(w.Bytes().size(), 4u);
    ValueReader rd(w.Bytes().data(), w.Bytes().size());
    KXValue back = Str("junk");
    KXValue_Free(&back);
    ASSERT_TRUE(KXValue_ReadFromBuffer(&back, rd));
    EXPECT_EQ(back.kind, VALUE_REAL | 0x01000000u);
    EXPECT_EQ(back.v64, 0);
}

std::vector<uint8_t> Words(std::initializer_list<int32_t> words) {
    std::vector<uint8_t> out;
    for (int32_t w : words) {
        uint8_t b[4];
        std::memcpy(b, &w, 4);
        out.insert(out.end(), b, b + 4);
    }
    return out;
}

TEST(Serial, HostileInputFailsCleanly) {
    std::vector<uint8_t> nested;
    for (int i = 0; i < 200; ++i) {
        auto w = Words({VALUE_ARRAY, 1, 1});
        nested.insert(nested.end(), w.begin(), w.end());
    }
    auto pointerInArray = Words({VALUE_ARRAY, 1, 2, VALUE_REAL});
    for (int k = 0; k < 2; ++k)
        pointerInArray.push_back(0), pointerInArray.push_back(0), pointerInArray.push_back(0),
            pointerInArray.push_back(0);
    auto tail = Words({VALUE_PTR, 0, 0});
    pointerInArray.insert(pointerInArray.end(), tail.begin(), tail.end());

    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"empty", {}},
        {"ptr", Words({VALUE_PTR, 0x1000, 0})},
        {"object", Words({VALUE_OBJECT})},
        {"accessor", Words({VALUE_ACCESSOR, 0, 0})},
        {"iterator", Words({VALUE_ITERATOR, 0, 0})},
        {"marked object", Words({static_cast<int32_t>(VALUE_OBJECT | 0x02000000u)})},
        {"unknown kind", Words({15})},
        {"huge row count", Words({VALUE_ARRAY, 0x7FFFFFFF})},
        {"negative row count", Words({VALUE_ARRAY, -1})},
        {"row count past the data", Words({VALUE_ARRAY, 3, 0})},
        {"row length past the data", Words({VALUE_ARRAY, 1, 1000, VALUE_UNDEFINED})},
        {"truncated real", Words({VALUE_REAL, 0})},
        {"string without end", {1, 0, 0, 0, 'a', 'b'}},
        {"nesting too deep", nested},
        {"pointer deep in an array", pointerInArray},
    };
    for (const Case& c : cases) {
        ValueReader rd(c.bytes.data(), c.bytes.size());
        KXValue v = Undef();
        EXPECT_FALSE(KXValue_ReadFromBuffer(&v, rd)) << c.what;
        EXPECT_EQ(KXValue_Kind(&v), VALUE_UNDEFINED) << c.what;
        EXPECT_FALSE(rd.Error().empty()) << c.what;
    }
}

// v := an array nested `levels` deep, each level holding the one below at
// index 0 and the innermost the real 0.
void Nest(KXValue* v, int levels) {
    KXValue_SetReal(v, 0);
    for (int i = 0; i < levels; ++i) {
        KXValue outer = Undef();
        KXValue_Assign(&outer, v, 0);
        KXValue_Free(v);
        *v = outer;
        v->pRefArray->pOwner = v;
    }
}

// The writer refuses what the reader would: the bytes of a refused value are
// never to be kept, and the walk uses no native stack however deep the chain.
TEST(Serial, WriterRefusesWhatTheReaderRefuses) {
    struct Case {
        const char* what;
        int levels;
        int32_t lastIndex;  // an element set in the outermost level, or -1
        const char* error;  // empty: written and read back
    } cases[] = {
        {"64 levels", 64, -1, ""},
        {"65 levels", 65, -1, "arrays nested too deeply"},
        {"100000 levels", 100000, -1, "arrays nested too deeply"},
        {"32000 rows", 1, 31999 * 32000, ""},
        {"32001 rows", 1, 32000 * 32000, "bad array row count 32001"},
    };
    for (const Case& c : cases) {
        KXValue v = Undef();
        Nest(&v, c.levels);
        KXValue one = Real(1);
        if (c.lastIndex >= 0) KXValue_Assign(&v, &one, c.lastIndex);
        ValueWriter w;
        KXValue_WriteToBuffer(&v, w);
        EXPECT_EQ(w.Error(), c.error) << c.what;
        if (*c.error == '\0') {
            ValueReader rd(w.Bytes().data(), w.Bytes().size());
            KXValue back = Undef();
            EXPECT_TRUE(KXValue_ReadFromBuffer(&back, rd)) << c.what << ": " << rd.Error();
            KXValue_Free(&back);
        } else {
            // A failed writer takes no further values.
            const size_t size = w.Bytes().size();
            KXValue_WriteToBuffer(&one, w);
            EXPECT_EQ(w.Bytes().size(), size) << c.what;
        }
        KXValue_Free(&v);
    }
}

// --- temporary text area ----------------------------------------------------------------

TEST(TempString, EarlierTextsSurviveGrowthUntilReset) {
    TempString_Reset();
    char* first = TempString_Alloc(6);
    std::memcpy(first, "hello", 6);
    std::vector<char*> more;
    for (int i = 0; i < 50; ++i) {
        char* p = TempString_Alloc(1000);
        std::memset(p, 'a' + i % 26, 1000);
        more.push_back(p);
    }
    EXPECT_STREQ(first, "hello");
    for (int i = 0; i < 50; ++i) EXPECT_EQ(more[i][999], 'a' + i % 26);
    TempString_Reset();
    EXPECT_NE(TempString_Alloc(4), nullptr);
    TempString_Reset();
}

}  // namespace
