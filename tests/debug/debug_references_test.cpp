// Commands 8 and 12: script objects and arrays named by the handles the
// client received. A handle of something freed since (or never handed out)
// answers as a null one.
#include "debug/debug_internal.h"
#include "object_runtime/js_object.h"
#include "values/object_base.h"
#include "values/value.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// Tests how the debugger answers requests that name arrays and script objects by handle, a handle
// being the object's address widened to 64 bits. The helpers build a request with a DebugWriter,
// pass it straight to the command's reader function without a socket, and decode the reply. Arrays
// are found only once their handle has gone out through Debug_WriteValue, which HandOut does,
// while a live script object is found by its address alone. Freed or unknown handles must be
// answered without reading the memory they point to.
uint64_t HandleOf(const void* p) { return static_cast<uint64_t>(reinterpret_cast<uintptr_t>(p)); }

// The handle a value goes out with, as the client reads it.
uint64_t HandOut(const KXValue& v) {
    // Writing the value is more than a way to read its handle: it makes the array known to the
    // debugger, so a later request can find it.
    DebugWriter w;
    Debug_WriteValue(w, &v);
    DebugReader r(w.Bytes().data(), w.Size());
    r.U32();
    return r.U64();
}

// An array of `rows` rows; row r holds r + 1 reals valued 100 r + column.
KXValue MakeArray(int rows) {
    KXValue a{};
    KXValue_SetUndefined(&a);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c <= r; ++c) {
            KXValue v{};
            KXValue_SetReal(&v, 100.0 * r + c);
            // Row and column are packed into one index, row * ARRAY_ROW_STRIDE + column. The first
            // assignment turns the undefined value into an array, which the caller must release
            // with KXValue_Free.
            KXValue_Assign(&a, &v, r * ARRAY_ROW_STRIDE + c);
        }
    }
    return a;
}

struct ArrayAnswer {
    uint64_t handle = 0;
    uint32_t rows = 0, start = 0, count = 0;
    std::vector<std::vector<double>> values;
};

// Sends a request for one array and decodes the single answer: handle, total rows, first row and
// row count, then each row as its length and its reals. Rows carry their own length because they
// may differ.
ArrayAnswer AskArray(uint64_t handle, int32_t start) {
    DebugWriter request;
    request.U32(1);
    request.U64(handle);
    request.S32(start);
    DebugReader q(request.Bytes().data(), request.Size());
    DebugWriter reply;
    Debug_ReadArrays(q, reply);
    DebugReader r(reply.Bytes().data(), reply.Size());
    ArrayAnswer a;
    EXPECT_EQ(r.U32(), 1u);
    a.handle = r.U64();
    a.rows = r.U32();
    a.start = r.U32();
    a.count = r.U32();
    for (uint32_t i = 0; i < a.count && r.Ok(); ++i) {
        std::vector<double> row(r.U32());
        for (double& d : row) {
            EXPECT_EQ(r.U32(), 0u);
            d = r.F64();
        }
        a.values.push_back(row);
    }
    // Bytes missing or left over mean the row count or a row length does not match what was
    // written.
    EXPECT_TRUE(r.Ok());
    EXPECT_EQ(r.Remaining(), 0u);
    return a;
}

TEST(DebugReferences, ArrayWindowsFollowTheRows) {
    KXValue a = MakeArray(25);
    const uint64_t handle = HandOut(a);
    EXPECT_EQ(handle, HandleOf(a.pRefArray));
    // With 25 rows, start 20 leaves 25 - 20 = 5, and start 0 is cut to 10. Start 30 is echoed back
    // with no rows. Start -1 asks for the whole array, which is too long at 25 rows, so it gives
    // start 0 and none; the 8-row array below does come whole.
    struct Case {
        int32_t start;
        uint32_t start_out, count;
    } cases[] = {{20, 20, 5}, {30, 30, 0}, {-1, 0, 0}, {0, 0, 10}};
    for (const Case& c : cases) {
        const ArrayAnswer got = AskArray(handle, c.start);
        EXPECT_EQ(got.handle, handle);
        EXPECT_EQ(got.rows, 25u);
        EXPECT_EQ(got.start, c.start_out) << c.start;
        EXPECT_EQ(got.count, c.count) << c.start;
    }
    const ArrayAnswer tail = AskArray(handle, 23);
    ASSERT_EQ(tail.values.size(), 2u);
    // The window starts at row 23, which holds 24 values. The next row is 24, whose last value is
    // 100 * 24 + 24 = 2424.
    EXPECT_EQ(tail.values[0].size(), 24u);
    EXPECT_EQ(tail.values[1].back(), 2424.0);
    KXValue_Free(&a);

    KXValue small = MakeArray(8);
    const ArrayAnswer whole = AskArray(HandOut(small), -1);
    EXPECT_EQ(whole.rows, 8u);
    EXPECT_EQ(whole.count, 8u);
    ASSERT_EQ(whole.values.size(), 8u);
    EXPECT_EQ(whole.values[3], (std::vector<double>{300, 301, 302, 303}));
    KXValue_Free(&small);
}

// A freed array, and one never handed out, read as a null reference: no
// rows, and nothing read from where they were.
TEST(DebugReferences, StaleArrayHandleReadsAsNull) {
    KXValue a = MakeArray(3);
    const uint64_t handle = HandOut(a);
    // Shows that the handle works while the array lives, so the empty answers below come from the
    // release and not from a bad request.
    EXPECT_EQ(AskArray(handle, -1).count, 3u);
    KXValue_Free(&a);
    for (uint64_t h : {handle, uint64_t{0}, uint64_t{0x1234}}) {
        const ArrayAnswer stale = AskArray(h, -1);
        EXPECT_EQ(stale.handle, h);
        EXPECT_EQ(stale.rows, 0u);
        EXPECT_EQ(stale.start, 0u);
        EXPECT_EQ(stale.count, 0u);
    }
    KXValue never = MakeArray(2);
    // This array is alive, but its address was never written out by the debugger, so it too must
    // answer with no rows.
    EXPECT_EQ(AskArray(HandleOf(never.pRefArray), -1).rows, 0u);
    KXValue_Free(&never);
}

// Command 8: a live object lists its properties (internal names included);
// a freed one, a null handle and an address that is no object answer 0.
TEST(DebugReferences, ScriptObjectsLiveAndStale) {
    KXObjectBase* object = JS_MakeObject(nullptr, "Object");
    ASSERT_NE(object, nullptr);
    object->AddReal("score", 7, 7);
    object->AddString("name", "ship", 7);
    const uint64_t live = HandleOf(object);
    auto ask = [](uint64_t handle) {
        DebugWriter request;
        request.U32(1);
        request.U64(handle);
        DebugReader q(request.Bytes().data(), request.Size());
        DebugWriter reply;
        Debug_ReadScriptObjects(q, reply);
        return reply;
    };
    {
        const DebugWriter reply = ask(live);
        DebugReader r(reply.Bytes().data(), reply.Size());
        EXPECT_EQ(r.U32(), 1u);
        EXPECT_EQ(r.U64(), live);
        // This word is 1 when the object was found, and the property count follows. For a stale
        // handle it is 0 and ends the reply.
        ASSERT_EQ(r.U32(), 1u);
        const uint32_t n = r.U32();
        // Collected by name, since neither the order of the properties nor their number is fixed
        // here; internal names may be among them.
        std::map<std::string, std::string> seen;
        for (uint32_t i = 0; i < n && r.Ok(); ++i) {
            const std::string name = r.String();
            // The top byte of the kind word is masked off before comparing. Only reals and strings
            // have their payload read, so a property of another kind that carries one would put
            // the reader out of step and fail the checks after the loop.
            const uint32_t kind = r.U32() & 0x00FFFFFFu;
            if (kind == VALUE_REAL)
                seen[name] = std::to_string(static_cast<int>(r.F64()));
            else if (kind == VALUE_STRING)
                seen[name] = r.String();
            else
                seen[name] = "kind " + std::to_string(kind);
        }
        EXPECT_TRUE(r.Ok());
        EXPECT_EQ(r.Remaining(), 0u);
        EXPECT_EQ(seen["score"], "7");
        EXPECT_EQ(seen["name"], "ship");
    }
    KXObjectBase_Free(object);
    // The first handle is the one that answered before the object was freed, so the only thing
    // that changed is the object's lifetime.
    for (uint64_t h : {live, uint64_t{0}, uint64_t{0x1234}}) {
        const DebugWriter reply = ask(h);
        DebugReader r(reply.Bytes().data(), reply.Size());
        EXPECT_EQ(r.U32(), 1u);
        EXPECT_EQ(r.U64(), h);
        EXPECT_EQ(r.U32(), 0u);
        EXPECT_EQ(r.Remaining(), 0u);
    }
}

}  // namespace
