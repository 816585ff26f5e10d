// Text forms: exact bytes, round trips, the older layouts and bounded reads.
#include <cstdio>

#include "ds_test_util.h"

namespace {

using DsText = DsTest;

// Eight hex digits, low byte first, whatever the byte order of the host: I32(302) is 0x12E and
// gives "2E010000", I32(-1) gives "FFFFFFFF". The buffer holds exactly the eight digits and the
// terminator.
std::string I32(int32_t v) {
    char b[9];
    // Unsigned, so that shifting a negative number brings in zeros and u >> 24 is a single byte.
    const auto u = static_cast<uint32_t>(v);
    std::snprintf(b, sizeof b, "%02X%02X%02X%02X", u & 255, (u >> 8) & 255, (u >> 16) & 255, u >> 24);
    return b;
}
// The bits of the double as sixteen hex digits, low byte first like I32. Shifting the copied
// integer fixes the order: 1.0 is 0x3FF0000000000000 and comes out as "000000000000F03F".
std::string F64(double d) {
    uint64_t u;
    std::memcpy(&u, &d, 8);
    std::string s;
    for (int i = 0; i < 8; ++i) {
        char b[3];
        std::snprintf(b, sizeof b, "%02X", static_cast<unsigned>((u >> (8 * i)) & 255));
        s += b;
    }
    return s;
}
// A real as the current layout holds it: kind 0, then the eight bytes of the number, 24 digits in
// all.
std::string RealValue(double d) { return I32(0) + F64(d); }
// Kind 1, the length in bytes, then the bytes with no terminator: "k" gives I32(1) + I32(1) +
// "6B".
std::string StrValue(const std::string& s) {
    std::string out = I32(1) + I32(static_cast<int32_t>(s.size()));
    // The unsigned char matters for bytes from 0x80 up: a negative char would widen to FFFFFFxx,
    // and b would keep only "FF".
    for (unsigned char c : s) {
        char b[3];
        std::snprintf(b, sizeof b, "%02X", c);
        out += b;
    }
    return out;
}

// Spelled out as literals, so a mistake in the helpers above cannot hide here. The second text
// splits into tag 302, count 1, kind 0 and the double 1.0.
TEST_F(DsText, ListBytesAreFixed) {
    CDS_List l;
    EXPECT_EQ(l.WriteToString(), "2E01000000000000");
    l.Add(Val::Real(1).v());
    EXPECT_EQ(l.WriteToString(), "2E0100000100000000000000000000000000F03F");
}

TEST_F(DsText, PriorityWritesPrioritiesThenValues) {
    CDS_Priority p;
    p.Add(Val::Real(10).v(), Val::Real(1).v());
    p.Add(Val::Real(20).v(), Val::Real(2).v());
    // The single count covers both runs. Add takes the value first, so the text turns its argument
    // order around: priorities 1 and 2 come before values 10 and 20.
    EXPECT_EQ(p.WriteToString(), I32(502) + I32(2) + RealValue(1) + RealValue(2) + RealValue(10) + RealValue(20));
}

TEST_F(DsText, GridWritesColumnAfterColumn) {
    CDS_Grid g(2, 3);
    // Each number names its cell, 10 * x + y, so the expected 0, 1, 2, 10, 11, 12 shows y running
    // fastest.
    for (int x = 0; x < 2; ++x)
        for (int y = 0; y < 3; ++y) g.SetCell(x, y, Val::Real(10 * x + y).v());
    std::string expected = I32(602) + I32(2) + I32(3);
    for (double d : {0, 1, 2, 10, 11, 12}) expected += RealValue(d);
    EXPECT_EQ(g.WriteToString(), expected);
    // Starts at another size, so the sides checked below can only come from the text.
    CDS_Grid back(1, 1);
    ASSERT_TRUE(back.ReadFromString(expected.c_str(), false));
    EXPECT_EQ(back.Width(), 2);
    EXPECT_TRUE(IsReal(Val(back.Cell(1, 2)), 12));
}

TEST_F(DsText, EveryStructureReadsBackWhatItWrote) {
    const Val items[] = {Val::Real(1.5),
                         Val::Str("text"),
                         Val::I32(-7),
                         Val::I64(1LL << 40),
                         Val::Bool(true),
                         Val::Undef(),
                         Val::Array({Val::Real(1), Val::Str("in")})};
    CDS_Stack s;
    CDS_Queue q;
    CDS_List l;
    CDS_Priority p;
    CDS_Map m;
    for (const Val& v : items) {
        s.Push(v.v());
        q.Enqueue(v.v());
        l.Add(v.v());
        p.Add(v.v(), Val::Real(1).v());
    }
    m.Add(Val::Str("k").v(), Val::Real(2).v());
    m.Add(Val::Real(3).v(), Val::Str("v").v());
    // Moves the head off the start, so the queue's positions have to survive the trip as well as
    // its items.
    q.Dequeue();

    CDS_Stack s2;
    CDS_Queue q2;
    CDS_List l2;
    CDS_Priority p2;
    CDS_Map m2;
    ASSERT_TRUE(s2.ReadFromString(s.WriteToString().c_str(), false));
    ASSERT_TRUE(q2.ReadFromString(q.WriteToString().c_str(), false));
    ASSERT_TRUE(l2.ReadFromString(l.WriteToString().c_str(), false));
    ASSERT_TRUE(p2.ReadFromString(p.WriteToString().c_str(), false));
    ASSERT_TRUE(m2.ReadFromString(m.WriteToString().c_str(), false));

    EXPECT_EQ(s2.WriteToString(), s.WriteToString());
    EXPECT_EQ(q2.WriteToString(), q.WriteToString());
    EXPECT_EQ(q2.Size(), q.Size());
    EXPECT_EQ(p2.WriteToString(), p.WriteToString());
    EXPECT_EQ(m2.WriteToString(), m.WriteToString());
    EXPECT_EQ(l2.WriteToString(), l.WriteToString());
    // Equal texts would not reveal a kind already lost in the first write, so the list's items are
    // also held against the originals.
    ASSERT_EQ(l2.Size(), 7);
    EXPECT_TRUE(IsStr(Val(*l2.Get(1)), "text"));
    EXPECT_EQ(l2.Get(2)->kind, VALUE_INT32);
    // Needs more than 32 bits; a value cut to its low half would read as 0.
    EXPECT_EQ(l2.Get(3)->v64, 1LL << 40);
    EXPECT_EQ(l2.Get(4)->kind, VALUE_BOOL);
    EXPECT_EQ(l2.Get(5)->kind, VALUE_UNDEFINED);
    Val inner(*l2.Get(6));
    ASSERT_EQ(inner.kind(), VALUE_ARRAY);
    EXPECT_EQ(inner.v().pRefArray->pArray[0].length, 2);
    EXPECT_TRUE(IsStr(Val(inner.v().pRefArray->pArray[0].pArray[1]), "in"));
}

// The address goes out in full after kind 3, but reading it gives a null pointer of the same kind,
// so no address from a text is ever followed.
TEST_F(DsText, PointersAreWrittenWholeAndNeverReadBackAsPointers) {
    int marker = 0;
    CDS_List l;
    l.Add(Val::Ptr(&marker).v());
    uint64_t bits = reinterpret_cast<uintptr_t>(&marker);
    // Only a carrier that lets F64 print the address bits; its numeric value means nothing.
    double as_double;
    std::memcpy(&as_double, &bits, 8);
    EXPECT_EQ(l.WriteToString(), I32(302) + I32(1) + I32(3) + F64(as_double));
    CDS_List back;
    ASSERT_TRUE(back.ReadFromString(l.WriteToString().c_str(), false));
    EXPECT_EQ(back.Get(0)->kind, VALUE_PTR);
    EXPECT_EQ(back.Get(0)->ptr, nullptr);
}

TEST_F(DsText, MarksAreNotWritten) {
    CDS_List l;
    Val marked = Val::Real(4);
    // The top bit of the kind is the mark. Were it to survive the round trip, the kind read back
    // would differ from VALUE_REAL.
    marked.v().kind |= 0x80000000u;
    l.Add(marked.v());
    CDS_List back;
    ASSERT_TRUE(back.ReadFromString(l.WriteToString().c_str(), false));
    EXPECT_EQ(back.Get(0)->kind, VALUE_REAL);
    l.Get(0)->kind = VALUE_REAL;  // keep map 4 (if any) out of this list's clear
}

TEST_F(DsText, OlderTagsUseTheOlderValueLayout) {
    // Tag 101: a real, then an int32 whose older layout carries no payload.
    const std::string text = I32(101) + I32(3) + RealValue(1) + I32(7) + StrValue("old");
    // After the lone I32(7) the next word is already the string's kind. A reader expecting a
    // payload there would swallow it and lose its place, so "old" at index 2 proves the alignment.
    CDS_Stack s;
    ASSERT_TRUE(s.ReadFromString(text.c_str(), false));
    ASSERT_EQ(s.Size(), 3);
    EXPECT_TRUE(IsReal(Val(*s.At(0)), 1));
    const KXValue* second = s.At(1);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->kind, VALUE_INT32);
    EXPECT_EQ(second->v32, 0);
    EXPECT_TRUE(IsStr(Val(*s.At(2)), "old"));
    // The count of 0 asks for nothing, so the refusal rests on the tag 100 alone.
    EXPECT_FALSE(s.ReadFromString((I32(100) + I32(0)).c_str(), false));
}

TEST_F(DsText, HostileGridSizesAreBoundedOrRefused) {
    // A grid of no cells keeps its sides but no read, write or operation walks
    // its 2^31 - 1 empty columns; sizes past what the rest of the text can hold
    // are refused and leave the grid as it was.
    struct Case {
        // Names the case in the failure messages.
        const char* what;
        std::string text;
        bool accepted;
    };
    // The first text is tag 602 (5A020000), width 0x7FFFFFFF and height 0. In the third, 0x10000 *
    // 0x10000 is 2^32, which wraps to 0 in 32 bits; a product that narrow would pass for a grid of
    // no cells.
    const Case cases[] = {
        {"huge width, no rows", "5A020000FFFFFF7F00000000", true},
        {"no columns, huge height", I32(602) + I32(0) + I32(0x7FFFFFFF), true},
        {"cells past the text", I32(602) + I32(0x10000) + I32(0x10000) + RealValue(1), false},
        {"negative side", I32(602) + I32(-1) + I32(4), false},
    };
    for (const Case& c : cases) {
        CDS_Grid g(3, 2);
        const bool read = g.ReadFromString(c.text.c_str(), false);
        EXPECT_EQ(read, c.accepted) << c.what;
        if (read) {
            EXPECT_FALSE(g.HasCells()) << c.what;
            // Every whole-grid walk of the empty grid ends at once.
            KXValue receiver{};
            g.GetSum(receiver, 0, 0, 0x7FFFFFFF, 0x7FFFFFFF);
            // The corners are given in reverse order here, unlike in the sum.
            g.GetMax(receiver, 0x7FFFFFFF, 0x7FFFFFFF, 0, 0);
            g.Clear(receiver);
            g.Shuffle();
            g.Sort(0, 1);
            g.Resize(g.Width(), g.Height());
            EXPECT_EQ(g.WriteToString(), c.text) << c.what;  // and writes itself back the same way
        } else {
            EXPECT_EQ(g.Width(), 3) << c.what;
            EXPECT_EQ(g.Height(), 2) << c.what;
        }
    }
}

// With the flag set, a value carries its kind, a number and a text together. The kind says real
// and the number is 9, yet the text "hi" is what the list gets.
TEST_F(DsText, LegacyFlagReadsEveryValueAsItsText) {
    const std::string text = I32(302) + I32(1) + I32(0) + F64(9) + I32(2) + "6869";  // kind, number, "hi"
    CDS_List l;
    ASSERT_TRUE(l.ReadFromString(text.c_str(), true));
    EXPECT_TRUE(IsStr(Val(*l.Get(0)), "hi"));
}

TEST_F(DsText, UnsupportedKindsKeepTheStreamAligned) {
    CDS_Map m;
    m.Add(Val::OfKind(VALUE_OBJECT).v(), Val::Real(5).v());
    std::string text;
    const std::string out = StdoutOf([&] { text = m.WriteToString(); });
    EXPECT_NE(out.find("Attempting to WriteValue for unsupported type 6"), std::string::npos) << out;
    // Kind 6 is written with no payload, and the reader takes none, so the real 5 after it is
    // found in the right place though the key itself comes back undefined.
    EXPECT_EQ(text, I32(402) + I32(1) + I32(6) + RealValue(5));
    CDS_Map back;
    // A failed ASSERT inside the lambda leaves only the lambda; the test goes on to the checks
    // below.
    const std::string read_out = StdoutOf([&] { ASSERT_TRUE(back.ReadFromString(text.c_str(), false)); });
    EXPECT_NE(read_out.find("Attempting to ReadValue for unsupported type 6"), std::string::npos);
    ASSERT_EQ(back.Size(), 1);
    EXPECT_EQ(back.FindFirst()->key.kind, VALUE_UNDEFINED);
    EXPECT_TRUE(IsReal(Val(back.FindFirst()->value), 5));
}

// Entries are flag:key:value, split by commas. Flag 0 means two reals, 1 a text key with a real
// value, 3 two texts. Reals stand high byte first here, the reverse of F64: 3FF0000000000000 is 1
// and 6B is "k".
TEST_F(DsText, MapColonTextAndItsRepeats) {
    CDS_Map m;
    ASSERT_TRUE(m.ReadFromString("1:6B:3FF0000000000000", false));
    ASSERT_EQ(m.Size(), 1);
    EXPECT_TRUE(IsReal(Val(m.Find(Val::Str("k").v())->value), 1));
    ASSERT_TRUE(m.ReadFromString("3:6B:76,3:6B:77,0:4000000000000000:4008000000000000", false));
    EXPECT_EQ(m.Size(), 3);  // the repeated key gives a second entry
    EXPECT_TRUE(IsReal(Val(m.Find(Val::Real(2).v())->value), 3));
    EXPECT_FALSE(m.ReadFromString("1:6:3FF0000000000000", false));     // odd digits
    EXPECT_FALSE(m.ReadFromString("9:6B:3F", false));                  // no such flag
    EXPECT_FALSE(m.ReadFromString("0:3FF000000000000000:00", false));  // more than 8 bytes
    EXPECT_EQ(m.Size(), 0);                                            // a refused text leaves the map empty
}

// Unlike the colon text, this layout drops a repeated key: "k" keeps 1, and the later 2 is
// ignored. The entry "gone" shows that a read replaces the old contents.
TEST_F(DsText, MapReadKeepsTheFirstValueOfARepeatedKey) {
    const std::string text = I32(401) + I32(2) + StrValue("k") + RealValue(1) + StrValue("k") + RealValue(2);
    CDS_Map m;
    m.Add(Val::Str("gone").v(), Val::Real(0).v());
    ASSERT_TRUE(m.ReadFromString(text.c_str(), false));
    EXPECT_EQ(m.Size(), 1);
    EXPECT_TRUE(IsReal(Val(m.Find(Val::Str("k").v())->value), 1));
    // An empty list's text, tag 302, is no map. The refusal still empties the map, where a list or
    // grid keeps what it had.
    EXPECT_FALSE(m.ReadFromString("2E01000000000000", false));
    EXPECT_EQ(m.Size(), 0);
}

TEST_F(DsText, ReadsAreBoundedByTheBytesLeft) {
    CDS_List l;
    l.Add(Val::Str("keep").v());
    const std::string before = l.WriteToString();
    const std::string refused[] = {
        I32(302) + I32(1000000),                            // more items than bytes
        I32(302) + I32(-1),                                 // negative count
        I32(302) + I32(1) + I32(1) + I32(0x7FFFFFFF),       // string longer than the text
        I32(302) + I32(1) + I32(2) + I32(100000) + I32(1),  // array rows beyond the text
    };
    // The same list takes each text in turn, so a refused read that left something behind would
    // show in its bytes.
    for (const std::string& text : refused) {
        EXPECT_FALSE(l.ReadFromString(text.c_str(), false)) << text;
        EXPECT_EQ(l.WriteToString(), before) << text;
    }
    std::string deep = I32(302) + I32(1);
    // Each turn opens an array of one row with one item, so the counts stay small while the
    // nesting grows to 300 levels.
    for (int i = 0; i < 300; ++i) deep += I32(2) + I32(1) + I32(1);
    EXPECT_FALSE(l.ReadFromString(deep.c_str(), false));

    CDS_Queue q;
    // Both queue texts bring the two items they announce, so the two numbers after the tag decide.
    // Here 5 lies beyond two items; in the next text both numbers fit the count and only their
    // relation is wrong.
    EXPECT_FALSE(q.ReadFromString((I32(202) + I32(5) + I32(0) + I32(2) + RealValue(1) + RealValue(2)).c_str(), false));
    EXPECT_FALSE(q.ReadFromString((I32(202) + I32(1) + I32(2) + I32(2) + RealValue(1) + RealValue(2)).c_str(), false));
    CDS_Grid g(1, 1);
    EXPECT_FALSE(g.ReadFromString((I32(602) + I32(-1) + I32(2)).c_str(), false));
    EXPECT_FALSE(g.ReadFromString((I32(602) + I32(65536) + I32(65536)).c_str(), false));
    EXPECT_EQ(g.Width(), 1);
    CDS_Priority p;
    // Two values make just one entry, since an entry needs a priority and a value; the count
    // claims five.
    EXPECT_FALSE(p.ReadFromString((I32(502) + I32(5) + RealValue(1) + RealValue(2)).c_str(), false));
}

TEST_F(DsText, ATextThatEndsEarlyReadsZeros) {
    CDS_List l;
    // "ZZ" is not hex, so the text ends there and the second item reads as kind 0 and number 0, a
    // real 0.
    ASSERT_TRUE(l.ReadFromString((I32(302) + I32(2) + RealValue(7) + "ZZ").c_str(), false));
    ASSERT_EQ(l.Size(), 2);
    EXPECT_TRUE(IsReal(Val(*l.Get(0)), 7));
    EXPECT_TRUE(IsReal(Val(*l.Get(1)), 0));
    CDS_Stack s;
    ASSERT_TRUE(s.ReadFromString(I32(102).c_str(), false));  // the count itself is missing
    EXPECT_TRUE(s.Empty());
}

}  // namespace
