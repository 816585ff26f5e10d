// One instance's record in a saved game: written and read back field for
// field, with its variables; the rules applied on reading; and records that
// end early or hold pointers.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "fake_world.h"
#include "values/instance_save.h"
#include "values/value_serial.h"
#include "values/variables.h"

namespace {

class InstanceSave : public ::testing::Test {
  protected:
    void SetUp() override {
        fake::Reset();
        Variable_InitTables(0, 2);
        CObject& o = fake::AddObject(2, "obj_box");
        o.flags = OBJ_VISIBLE;  // neither solid nor persistent
    }
    void TearDown() override {
        fake::Reset();
        KXObjectBase_PurgeFreeList();
    }
    static int32_t Word(const std::vector<uint8_t>& bytes, size_t field) {
        int32_t v = 0;
        std::memcpy(&v, bytes.data() + field * 4, 4);
        return v;
    }
};

TEST_F(InstanceSave, RecordRoundTripsAndFollowsTheReadingRules) {
    CInstance a(10, 20, 100005, 2, false);
    a.i_bbox[0] = 1;  // left, top, right, bottom in memory
    a.i_bbox[1] = 2;
    a.i_bbox[2] = 3;
    a.i_bbox[3] = 4;
    a.m_instFlags = (a.m_instFlags & ~INSTANCE_BBOX_DIRTY) | INSTANCE_ON_LAYER | INSTANCE_SOLID | INSTANCE_PERSISTENT;
    a.i_timer[3] = 42;
    a.m_layerID = 7;
    KXValue text{};
    KXValue_MakeString(&text, "kept");
    KXValue* slot = a.SlotValue(1);
    KXValue_Free(slot);
    *slot = text;

    ValueWriter out;
    Instance_WriteSave(&a, out);
    const std::vector<uint8_t>& bytes = out.Bytes();
    EXPECT_EQ(Word(bytes, 0), 100005);
    // The box is written left, right, top, bottom.
    EXPECT_EQ(Word(bytes, 26), 1);
    EXPECT_EQ(Word(bytes, 27), 3);
    EXPECT_EQ(Word(bytes, 28), 2);
    EXPECT_EQ(Word(bytes, 29), 4);
    EXPECT_EQ(Word(bytes, 30), 1);  // persistent
    EXPECT_EQ(Word(bytes, 43), 0);  // no path state: one 0 in its place
    EXPECT_EQ(Word(bytes, 44), 7);  // layer id
    EXPECT_EQ(Word(bytes, 45), 2);  // variable count

    ValueReader in(bytes.data(), bytes.size());
    InstanceSaveRecord record;
    ASSERT_TRUE(Instance_ReadSave(in, record)) << in.Error();
    EXPECT_EQ(in.Remaining(), 0u);
    CInstance b(0, 0, 0, 0, false);
    Instance_ApplySave(&b, record, false);
    EXPECT_EQ(b.i_id, 100005);
    EXPECT_EQ(b.i_x, 10.0f);
    EXPECT_EQ(b.i_timer[3], 42);
    EXPECT_EQ(b.m_layerID, 7);
    EXPECT_EQ(b.i_bbox[1], 2);
    // The saved on-layer bit does not put the instance on a layer; solid
    // comes from the object; persistent from the record.
    EXPECT_FALSE(b.m_instFlags & INSTANCE_ON_LAYER);
    EXPECT_FALSE(b.m_instFlags & INSTANCE_SOLID);
    EXPECT_TRUE(b.m_instFlags & INSTANCE_PERSISTENT);
    EXPECT_STREQ(KXValue_GetString(b.SlotValue(1)), "kept");

    ValueWriter again;
    b.m_instFlags = a.m_instFlags;
    Instance_WriteSave(&b, again);
    EXPECT_EQ(again.Bytes(), bytes);

    // Every cut of the record is refused, nothing leaks.
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
        ValueReader shortIn(bytes.data(), cut);
        InstanceSaveRecord partial;
        EXPECT_FALSE(Instance_ReadSave(shortIn, partial)) << cut;
    }
}

TEST_F(InstanceSave, PathStateIsWrittenWhenPresentAndClampedOnReading) {
    CInstance a(0, 0, 100001, 2, false);
    PathTimelineState* p = a.EnsurePathState();
    p->pathIndex = 3;
    p->pathPosition = 1.5f;
    ValueWriter out;
    Instance_WriteSave(&a, out);
    EXPECT_EQ(Word(out.Bytes(), 43), 1);
    EXPECT_EQ(Word(out.Bytes(), 44), 3);
    ValueReader in(out.Bytes().data(), out.Bytes().size());
    InstanceSaveRecord record;
    ASSERT_TRUE(Instance_ReadSave(in, record));
    CInstance b(0, 0, 0, 0, false);
    Instance_ApplySave(&b, record, false);
    ASSERT_NE(b.m_pPathAndTimeline, nullptr);
    EXPECT_EQ(b.m_pPathAndTimeline->pathIndex, 3);
    EXPECT_EQ(b.m_pPathAndTimeline->pathPosition, 1.0f);
}

TEST_F(InstanceSave, SavedGamesKeepPointersAndGiveNullObjects) {
    // A ptr, an object, a marked object, an accessor, then a real: only a
    // saved game reads the pointer kinds, and each as a saved game gives it.
    KXValue ptr{};
    KXValue_SetPtrRaw(&ptr, &ptr);
    ValueWriter out;
    KXValue_WriteToBuffer(&ptr, out);
    out.WriteS32(VALUE_OBJECT);
    out.WriteS32(static_cast<int32_t>(VALUE_OBJECT | 0x01000000u));
    out.WriteS32(VALUE_ACCESSOR);
    KXValue real{};
    real.kind = VALUE_REAL;
    real.flags = 0;
    real.val = 2.5;
    KXValue_WriteToBuffer(&real, out);

    ValueReader plain(out.Bytes().data(), out.Bytes().size());
    KXValue v{};
    EXPECT_FALSE(KXValue_ReadFromBuffer(&v, plain));

    ValueReader save(out.Bytes().data(), out.Bytes().size());
    save.SetSavedGameKinds(true);
    ASSERT_TRUE(KXValue_ReadFromBuffer(&v, save));
    EXPECT_EQ(KXValue_Kind(&v), static_cast<uint32_t>(VALUE_PTR));
    EXPECT_EQ(v.ptr, &ptr);
    EXPECT_EQ(v.flags, 0u);  // never owned: releasing it deletes nothing
    ASSERT_TRUE(KXValue_ReadFromBuffer(&v, save));
    EXPECT_EQ(v.kind, static_cast<uint32_t>(VALUE_OBJECT));
    EXPECT_EQ(v.pObj, nullptr);
    ASSERT_TRUE(KXValue_ReadFromBuffer(&v, save));
    EXPECT_EQ(v.kind, VALUE_OBJECT | 0x01000000u);
    EXPECT_EQ(v.pObj, nullptr);
    ASSERT_TRUE(KXValue_ReadFromBuffer(&v, save));
    EXPECT_EQ(KXValue_Kind(&v), static_cast<uint32_t>(VALUE_UNDEFINED));
    ASSERT_TRUE(KXValue_ReadFromBuffer(&v, save));
    EXPECT_EQ(v.val, 2.5);
    EXPECT_EQ(save.Remaining(), 0u);
}

}  // namespace
