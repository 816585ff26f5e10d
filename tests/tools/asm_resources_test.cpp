// Objects with events, timelines and rooms as the loader reads them.
#include <gtest/gtest.h>

#include "asm_test_util.h"

using asmtest::Assemble;
using asmtest::DataFileView;

namespace {

// Code entry index of the event data at `data` (action count, action offset).
uint32_t EventCode(const DataFileView& f, uint32_t data) {
    // A wrong count is reported but does not stop the read, because gtest's ASSERT macros cannot
    // be used in a function that returns a value.
    EXPECT_EQ(f.u32(data), 1u) << "one action";
    // Two hops: the word at data + 4 is the file offset of the action record, and the word 32
    // bytes into that record is the index codeEntry takes.
    return f.u32(f.u32(data + 4) + 32);
}

// Events attach to the object declared last, so all eight belong to obj_player. The source gives
// step end (subtype 2) before step (subtype 0), which makes the ascending check below depend on
// the assembler sorting them.
TEST(AsmResources, ObjectRecordAndEventLists) {
    auto f = Assemble(R"(
.game bytecode=17
.object obj_wall solid=1 visible=0 depth=5 persistent=1
.object obj_player parent=obj_wall depth=-10 sprite=3
.event create
    exit.i
.event step end
    exit.i
.event step
    exit.i
.event collision obj_wall
    exit.i
.event keypress A
    exit.i
.event user 3
    exit.i
.event draw gui
    exit.i
.event 7 99
    exit.i
)");
    const auto objs = f.records("OBJT");
    ASSERT_EQ(objs.size(), 2u);
    const uint32_t w = objs[0], p = objs[1];
    EXPECT_EQ(f.strAt(w), "obj_wall");
    // obj_wall names no sprite, and -1 rather than 0 marks that, since 0 is a valid index.
    EXPECT_EQ(f.i32(w + 4), -1);
    EXPECT_EQ(f.u32(w + 8), 0u);
    EXPECT_EQ(f.u32(w + 12), 1u);
    EXPECT_EQ(f.i32(w + 16), 5);
    EXPECT_EQ(f.u32(w + 20), 1u);
    EXPECT_EQ(f.i32(w + 24), -1);
    EXPECT_EQ(f.i32(w + 28), -1);
    EXPECT_EQ(f.i32(p + 4), 3);
    EXPECT_EQ(f.u32(p + 8), 1u);
    EXPECT_EQ(f.i32(p + 16), -10);
    // The parent is written by name but stored as its position in OBJT, where obj_wall is record
    // 0.
    EXPECT_EQ(f.i32(p + 24), 0) << "parent index";
    // Physics block of bytecode 9 and later: 12 words, no points.
    EXPECT_EQ(f.u32(p + 32), 0u);
    EXPECT_EQ(f.u32(p + 40), 1u) << "shape";
    EXPECT_EQ(f.f32(p + 44), 0.5f);
    EXPECT_EQ(f.i32(p + 64), 0) << "point count";
    EXPECT_EQ(f.f32(p + 68), 0.2f) << "friction";
    EXPECT_EQ(f.u32(p + 72), 1u) << "awake";
    // The event table starts at 80: 32 bytes of leading fields plus 12 physics words of 4 bytes,
    // with no points in between.
    const uint32_t ev = p + 80;
    ASSERT_EQ(f.u32(ev), 15u) << "event types 0 to 14";
    std::map<std::pair<int, int>, std::string> events;
    for (uint32_t t = 0; t < 15; ++t) {
        // Each type slot holds the offset of its own list, which is a count followed by record
        // offsets. A record is a subtype followed by the action count and action offset, hence the
        // rec + 4 passed to EventCode.
        const uint32_t list = f.u32(ev + 4 + 4 * t);
        // Starting below every valid subtype lets a first subtype of 0 pass, and the strict
        // comparison also rejects duplicates.
        int prev = -1;
        for (uint32_t k = 0; k < f.u32(list); ++k) {
            const uint32_t rec = f.u32(list + 4 + 4 * k);
            const int sub = f.i32(rec);
            EXPECT_GT(sub, prev) << "subtypes ascend";
            prev = sub;
            events[{static_cast<int>(t), sub}] = f.codeEntry(EventCode(f, rec + 4)).name;
        }
    }
    // The subtype is derived differently per event: keypress A gives the character code 65, user 3
    // gives 10 + 3 = 13, and collision gives the other object's index, 0, although its code name
    // carries the object's name. The numeric form 7 99 passes through unchanged.
    const std::map<std::pair<int, int>, std::string> expected = {
        {{0, 0}, "pwl_Object_obj_player_Create_0"},     {{3, 0}, "pwl_Object_obj_player_Step_0"},
        {{3, 2}, "pwl_Object_obj_player_Step_2"},       {{4, 0}, "pwl_Object_obj_player_Collision_obj_wall"},
        {{9, 65}, "pwl_Object_obj_player_KeyPress_65"}, {{7, 13}, "pwl_Object_obj_player_Other_13"},
        {{8, 64}, "pwl_Object_obj_player_Draw_64"},     {{7, 99}, "pwl_Object_obj_player_Other_99"},
    };
    // Comparing whole maps also catches events that were not asked for.
    EXPECT_EQ(events, expected);
}

TEST(AsmResources, ObjectPhysicsBlockWithPoints) {
    auto f = Assemble(
        ".object o physics=1 shape=2 density=2 group=-3 friction=0.75 kinematic=1 awake=0 points=\"1,2 3,4.5\"\n");
    const uint32_t o = f.records("OBJT")[0];
    EXPECT_EQ(f.u32(o + 32), 1u);
    EXPECT_EQ(f.u32(o + 40), 2u);
    EXPECT_EQ(f.f32(o + 44), 2.0f);
    EXPECT_EQ(f.i32(o + 52), -3);
    EXPECT_EQ(f.i32(o + 64), 2);
    EXPECT_EQ(f.f32(o + 68), 0.75f);
    EXPECT_EQ(f.u32(o + 72), 0u);
    EXPECT_EQ(f.u32(o + 76), 1u);
    // Points are pairs of floats from offset 80, so "1,2 3,4.5" puts 1 at 80, 2 at 84, 3 at 88 and
    // 4.5 at 92.
    EXPECT_EQ(f.f32(o + 80), 1.0f);
    EXPECT_EQ(f.f32(o + 92), 4.5f);
    // Two points take 16 bytes, which moves the event table from 80 to 96. Code that reads it must
    // add 8 bytes per point.
    EXPECT_EQ(f.u32(o + 96), 15u) << "event lists follow the points";
}

// The two .globalinit blocks are split by .gameend to show that each kind has its own list and its
// own name counter.
TEST(AsmResources, TimelinesScriptsAndGameCodeLists) {
    auto f = Assemble(R"(
.script s1
    exit.i
.timeline tl
.moment 0
    exit.i
.moment 30
    exit.i
.globalinit
    exit.i
.gameend
    exit.i
.globalinit
    exit.i
)");
    const auto tls = f.records("TMLN");
    ASSERT_EQ(tls.size(), 1u);
    const uint32_t t = tls[0];
    EXPECT_EQ(f.strAt(t), "tl");
    // Moments are stored inline as pairs of step and event data offset, 8 bytes each, so the pair
    // for step 30 begins at t + 16.
    ASSERT_EQ(f.u32(t + 4), 2u);
    EXPECT_EQ(f.i32(t + 8), 0);
    EXPECT_EQ(f.codeEntry(EventCode(f, f.u32(t + 12))).name, "pwl_Timeline_tl_0");
    EXPECT_EQ(f.i32(t + 16), 30);
    EXPECT_EQ(f.codeEntry(EventCode(f, f.u32(t + 20))).name, "pwl_Timeline_tl_30");
    // GLOB and PWEN hold a count and then code indexes directly, with no record offsets or actions
    // between.
    const uint32_t glob = f.chunk("GLOB").payload;
    ASSERT_EQ(f.u32(glob), 2u);
    EXPECT_EQ(f.codeEntry(f.u32(glob + 4)).name, "pwl_GlobalScript_0");
    EXPECT_EQ(f.codeEntry(f.u32(glob + 8)).name, "pwl_GlobalScript_1");
    const uint32_t end = f.chunk("PWEN").payload;
    ASSERT_EQ(f.u32(end), 1u);
    EXPECT_EQ(f.codeEntry(f.u32(end + 4)).name, "pwl_GameEnd_0");
    // The script's second word is a code index, and s1 is the first code in the source, so it gets
    // entry 0.
    EXPECT_EQ(f.u32(f.records("SCPT")[0] + 4), 0u);
}

TEST(AsmResources, RoomRecordListsAndInstances) {
    auto f = Assemble(R"(
.object obj_a
.room rm caption="Hello" width=800 height=600 speed=60 persistent=1 colour=0x123456 showcolour=0 views=1 cleardisplay=0 physics=1 gravityx=1.5 gravityy=9.8 metres=0.05
.roomcode
    exit.i
.roombackground 2 image=4 x=10 y=-5 htiled=0 hspeed=2 stretch=1
.view 1 x=16 y=32 w=320 h=240 follow=obj_a
.instance obj_a 32 48 xscale=2 colour=0x80FFFFFF angle=90
.instancecode
    exit.i
.precreate
    exit.i
.instance -1 0 0
.tile 3 64 96 left=16 top=32 w=8 h=8 depth=1000 xscale=-1
)");
    const auto rooms = f.records("ROOM");
    ASSERT_EQ(rooms.size(), 1u);
    const uint32_t r = rooms[0];
    EXPECT_EQ(f.strAt(r), "rm");
    EXPECT_EQ(f.strAt(r + 4), "Hello");
    EXPECT_EQ(f.i32(r + 8), 800);
    EXPECT_EQ(f.i32(r + 12), 600);
    EXPECT_EQ(f.i32(r + 16), 60);
    EXPECT_EQ(f.u32(r + 20), 1u);
    EXPECT_EQ(f.u32(r + 24), 0x123456u);
    EXPECT_EQ(f.u32(r + 28), 0u);
    // A stored -1 would become a huge index here, and the bounds-checked lookup in codeEntry would
    // throw and fail the test.
    EXPECT_EQ(f.codeEntry(static_cast<size_t>(f.i32(r + 32))).name, "pwl_RoomCC_rm_Create");
    // cleardisplay is stored inverted: turning it off sets a bit, while the default leaves that
    // bit clear.
    EXPECT_EQ(f.u16(r + 36), 0x5u) << "views on, display buffer not cleared";
    EXPECT_EQ(f.u16(r + 38), 1u) << "record version without layers";
    EXPECT_EQ(f.u32(r + 56), 1u);
    EXPECT_EQ(f.f32(r + 76), 1.5f);
    EXPECT_EQ(f.f32(r + 80), 9.8f);
    EXPECT_EQ(f.f32(r + 84), 0.05f);

    const uint32_t bgs = f.u32(r + 40);
    // All eight slots are written even though the source fills only slot 2. The offset of slot n
    // is at bgs + 4 + 4 * n, which gives bgs + 12 for slot 2.
    ASSERT_EQ(f.u32(bgs), 8u);
    const uint32_t bg0 = f.u32(bgs + 4), bg2 = f.u32(bgs + 12);
    EXPECT_EQ(f.u32(bg0), 0u);
    EXPECT_EQ(f.i32(bg0 + 8), -1);
    EXPECT_EQ(f.u32(bg0 + 20), 1u) << "default slots tile both ways";
    EXPECT_EQ(f.u32(bg2), 1u);
    EXPECT_EQ(f.i32(bg2 + 8), 4);
    EXPECT_EQ(f.i32(bg2 + 16), -5);
    EXPECT_EQ(f.u32(bg2 + 20), 0u);
    EXPECT_EQ(f.i32(bg2 + 28), 2);
    EXPECT_EQ(f.u32(bg2 + 36), 1u);

    const uint32_t views = f.u32(r + 44);
    ASSERT_EQ(f.u32(views), 8u);
    const uint32_t v0 = f.u32(views + 4), v1 = f.u32(views + 8);
    EXPECT_EQ(f.u32(v0), 0u);
    // View 0 is not in the source, so this width is the assembler's default.
    EXPECT_EQ(f.i32(v0 + 12), 640);
    EXPECT_EQ(f.i32(v0 + 52), -1);
    EXPECT_EQ(f.u32(v1), 1u);
    EXPECT_EQ(f.i32(v1 + 4), 16);
    EXPECT_EQ(f.i32(v1 + 12), 320);
    EXPECT_EQ(f.i32(v1 + 28), 320) << "port defaults to the view size";
    EXPECT_EQ(f.i32(v1 + 36), 32);
    EXPECT_EQ(f.i32(v1 + 44), -1);
    // follow holds an object index: 0 is obj_a, while the unused view 0 has -1 for following
    // nothing.
    EXPECT_EQ(f.i32(v1 + 52), 0);

    const uint32_t insts = f.u32(r + 48);
    ASSERT_EQ(f.u32(insts), 2u);
    const uint32_t i0 = f.u32(insts + 4), i1 = f.u32(insts + 8);
    EXPECT_EQ(f.i32(i0), 32);
    EXPECT_EQ(f.i32(i0 + 4), 48);
    EXPECT_EQ(f.i32(i0 + 8), 0);
    // Instance ids count up from 100001 in source order, and the names of an instance's code
    // entries are built from its id.
    EXPECT_EQ(f.i32(i0 + 12), 100001);
    EXPECT_EQ(f.codeEntry(static_cast<size_t>(f.i32(i0 + 16))).name, "pwl_RoomCC_rm_100001");
    EXPECT_EQ(f.f32(i0 + 20), 2.0f);
    EXPECT_EQ(f.f32(i0 + 24), 1.0f);
    EXPECT_EQ(f.f32(i0 + 28), 1.0f);
    EXPECT_EQ(f.u32(i0 + 36), 0x80FFFFFFu);
    EXPECT_EQ(f.f32(i0 + 40), 90.0f);
    EXPECT_EQ(f.codeEntry(static_cast<size_t>(f.i32(i0 + 44))).name, "pwl_RoomCC_rm_100001_PreCreate");
    EXPECT_EQ(f.i32(i1 + 8), -1) << "no-instance record kept";
    // The record without an object still uses up an id.
    EXPECT_EQ(f.i32(i1 + 12), 100002);
    EXPECT_EQ(f.i32(i1 + 16), -1);
    EXPECT_EQ(f.i32(i1 + 44), -1);

    const uint32_t tiles = f.u32(r + 52);
    ASSERT_EQ(f.u32(tiles), 1u);
    const uint32_t t0 = f.u32(tiles + 4);
    EXPECT_EQ(f.i32(t0), 64);
    EXPECT_EQ(f.i32(t0 + 8), 3);
    EXPECT_EQ(f.i32(t0 + 12), 16);
    EXPECT_EQ(f.i32(t0 + 20), 8);
    EXPECT_EQ(f.i32(t0 + 28), 1000);
    // Tiles are numbered by a separate counter that starts at 10000001.
    EXPECT_EQ(f.i32(t0 + 32), 10000001);
    EXPECT_EQ(f.f32(t0 + 36), -1.0f);
    EXPECT_EQ(f.u32(t0 + 44), 0xFFFFFFFFu);
    const uint32_t h = f.chunk("GEN8").payload;
    // The header stores the last ids handed out, not the next free ones: 100002 is the second
    // instance and 10000001 the only tile.
    EXPECT_EQ(f.i32(h + 12), 100002);
    EXPECT_EQ(f.i32(h + 16), 10000001);
}

TEST(AsmResources, RoomWithoutCodeOrInstances) {
    auto f = Assemble(".room empty\n");
    const uint32_t r = f.records("ROOM")[0];
    EXPECT_EQ(f.strAt(r + 4), "") << "empty caption is an empty text";
    EXPECT_EQ(f.i32(r + 32), -1);
    EXPECT_EQ(f.u16(r + 36), 0u) << "display buffer cleared by default";
    // The outer read follows the list offset, so this proves an empty list exists. A zero offset
    // would read the file's FORM tag instead and fail.
    EXPECT_EQ(f.u32(f.u32(r + 48)), 0u);
    EXPECT_EQ(f.u32(f.u32(r + 52)), 0u);
}

}  // namespace

namespace {

// Instances, tiles and sprites belong to the layer declared before them. Each layer starts with 36
// bytes of common fields, and what follows from + 36 depends on the type at + 8: 1 background, 2
// instances, 3 assets, 4 tilemap.
TEST(AsmResources, VersionTwoRoomsCarryLayers) {
    auto f = Assemble(R"(
.game major=2
.sprite spr fill=0xFFFFFFFF width=4 height=4
.background tiles fill=0xFFFFFFFF width=16 height=16
.object o
.room r
.layer Back background depth=200 sprite=spr htiled=1 colour=0x80FF0000 imagespeed=0.5
.layer Actors instances depth=-10 id=42
.instance o 1 2
.instance o 3 4
.layer Deco assets depth=100 x=1.5 visible=0
.layertile spr 8 9 left=1 top=2 w=3 h=4 xscale=2
.layersprite spr 10 11 name="s1" angle=45
.layer Map tilemap depth=300 tileset=tiles width=3 height=2 tiles="1 2 3 0x80000004"
)");
    const uint32_t r = f.records("ROOM")[0];
    EXPECT_EQ(f.u16(r + 38), 2u);
    const uint32_t list = f.u32(r + 88);
    ASSERT_EQ(f.u32(list), 4u);
    std::vector<uint32_t> layers;
    for (uint32_t k = 0; k < 4; ++k) layers.push_back(f.u32(list + 4 + 4 * k));

    const uint32_t back = layers[0];
    EXPECT_EQ(f.strAt(back), "Back");
    EXPECT_EQ(f.i32(back + 8), 1);
    EXPECT_EQ(f.i32(back + 12), 200);
    EXPECT_EQ(f.u32(back + 32), 1u);
    EXPECT_EQ(f.u32(back + 36), 1u) << "background visible";
    EXPECT_EQ(f.i32(back + 44), 0) << "sprite index";
    EXPECT_EQ(f.u32(back + 48), 1u);
    EXPECT_EQ(f.u32(back + 60), 0x80FF0000u);
    EXPECT_EQ(f.f32(back + 68), 0.5f);

    const uint32_t actors = layers[1];
    EXPECT_EQ(f.i32(actors + 4), 42);
    EXPECT_EQ(f.i32(actors + 8), 2);
    EXPECT_EQ(f.i32(actors + 12), -10);
    ASSERT_EQ(f.u32(actors + 36), 2u);
    // An instances layer refers to its members by instance id, not by file offset or position in
    // the room's list.
    EXPECT_EQ(f.i32(actors + 40), 100001);
    EXPECT_EQ(f.i32(actors + 44), 100002);

    const uint32_t deco = layers[2];
    EXPECT_EQ(f.i32(deco + 8), 3);
    EXPECT_EQ(f.f32(deco + 16), 1.5f);
    EXPECT_EQ(f.u32(deco + 32), 0u);
    // An assets layer keeps tiles and sprites in two separate lists, each reached through its own
    // offset.
    const uint32_t tileList = f.u32(deco + 36), spriteList = f.u32(deco + 40);
    ASSERT_EQ(f.u32(tileList), 1u);
    const uint32_t t = f.u32(tileList + 4);
    EXPECT_EQ(f.i32(t), 8);
    EXPECT_EQ(f.i32(t + 8), 0);
    EXPECT_EQ(f.i32(t + 12), 1);
    EXPECT_EQ(f.i32(t + 24), 4);
    EXPECT_EQ(f.f32(t + 36), 2.0f);
    EXPECT_EQ(f.u32(t + 44), 0xFFFFFFFFu);
    ASSERT_EQ(f.u32(spriteList), 1u);
    const uint32_t s = f.u32(spriteList + 4);
    EXPECT_EQ(f.strAt(s), "s1");
    EXPECT_EQ(f.i32(s + 8), 10);
    EXPECT_EQ(f.f32(s + 40), 45.0f);

    const uint32_t map = layers[3];
    EXPECT_EQ(f.i32(map + 8), 4);
    EXPECT_EQ(f.i32(map + 36), 0) << "tileset index";
    EXPECT_EQ(f.i32(map + 40), 3);
    EXPECT_EQ(f.i32(map + 44), 2);
    // Cells are stored inline from map + 48. The fourth, at + 12, must keep its top bit.
    EXPECT_EQ(f.u32(map + 48 + 12), 0x80000004u);
    // The 3 by 2 map has six cells but the source gives four, so the last one, at 5 * 4 = 20, is
    // filled with 0.
    EXPECT_EQ(f.u32(map + 48 + 20), 0u);
}

TEST(AsmResources, VersionTwoInstancesOffLayersGetAnInstancesLayer) {
    auto f = Assemble(".game major=2\n.object o\n.room r\n.instance o 0 0\n.instance o 1 1\n.room empty\n");
    const uint32_t r = f.records("ROOM")[0];
    const uint32_t list = f.u32(r + 88);
    ASSERT_EQ(f.u32(list), 1u);
    const uint32_t l = f.u32(list + 4);
    EXPECT_EQ(f.strAt(l), "Instances");
    // The layer made for loose instances has the instances type, 2, and depth 0.
    EXPECT_EQ(f.i32(l + 8), 2);
    EXPECT_EQ(f.i32(l + 12), 0);
    EXPECT_EQ(f.u32(l + 36), 2u);
    EXPECT_EQ(f.u32(f.u32(f.records("ROOM")[1] + 88)), 0u) << "a room without instances gets no layer";
    // Version-1 games write no layer list.
    auto v1 = Assemble(".object o\n.room r\n.instance o 0 0\n");
    // Here the word itself is 0, whereas the empty version 2 room above has a real offset to a
    // list whose count is 0.
    EXPECT_EQ(v1.u32(v1.records("ROOM")[0] + 88), 0u);
}

}  // namespace
