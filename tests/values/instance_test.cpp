/*
 * Exercises CInstance and the containers that hold instances against a fake world. The fixture
 * resets that world around each test, and tests put objects, sprite frame counts, paths or
 * built-in variables into it before creating the instances that read them. The motion tests check
 * that speed and direction stay in step with the horizontal and vertical components, and the
 * sprite and path tests check state that is carried from one call to the next. The list and hash
 * tests cover order, ties, colliding keys and who deletes the instances. The last test turns on a
 * global mode flag, so it has to turn it off again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "fake_world.h"
#include "object_runtime/js_services.h"
#include "values/hosts.h"
#include "values/instance.h"
#include "values/variables.h"

namespace {

// Instances local to a test body are destroyed before TearDown runs, so the free list is purged
// only after they are gone.
class Instances : public ::testing::Test {
  protected:
    void SetUp() override { fake::Reset(); }
    void TearDown() override {
        fake::Reset();
        KXObjectBase_PurgeFreeList();
    }
};

TEST_F(Instances, NewInstanceHasEveryDefault) {
    // The object's fields are filled in through this reference before the instance is built,
    // because the constructor takes sprite, mask, depth and flags from the object.
    CObject& o = fake::AddObject(3, "obj_wall");
    o.spriteIndex = 7;
    o.maskIndex = 8;
    o.depth = 40;
    o.flags = OBJ_SOLID | OBJ_VISIBLE | OBJ_PERSISTENT;
    fake::W().spriteFrames[7] = 4;
    CInstance i(12.5f, -3.0f, 100007, 3, true);

    EXPECT_EQ(i.i_id, 100007);
    EXPECT_EQ(i.i_objindex, 3);
    EXPECT_EQ(i.m_objectKind, OBJECT_KIND_INSTANCE);
    EXPECT_GE(i.m_gcIndex, 0);
    EXPECT_EQ(i.m_defaultKind, VALUE_UNSET);
    EXPECT_EQ(i.m_slots, nullptr);
    EXPECT_EQ(i.i_spriteindex, 7);
    EXPECT_EQ(i.i_maskindex, 8);
    EXPECT_EQ(i.i_depth, 40.0f);
    EXPECT_EQ(i.i_imageindex, 0.0f);
    EXPECT_EQ(i.i_imagespeed, 1.0f);
    EXPECT_EQ(i.i_imagescalex, 1.0f);
    EXPECT_EQ(i.i_imagescaley, 1.0f);
    EXPECT_EQ(i.i_imageangle, 0.0f);
    EXPECT_EQ(i.i_imagealpha, 1.0f);
    EXPECT_EQ(i.i_imageblend, 0xFFFFFFu);
    // The position given to the constructor seeds three pairs: the current, the start and the
    // previous position.
    EXPECT_EQ(i.i_x, 12.5f);
    EXPECT_EQ(i.i_y, -3.0f);
    EXPECT_EQ(i.i_xstart, 12.5f);
    EXPECT_EQ(i.i_ystart, -3.0f);
    EXPECT_EQ(i.i_xprevious, 12.5f);
    EXPECT_EQ(i.i_yprevious, -3.0f);
    EXPECT_EQ(i.i_direction, 0.0f);
    EXPECT_EQ(i.i_speed, 0.0f);
    EXPECT_EQ(i.i_friction, 0.0f);
    // Angles are in degrees, counterclockwise, with y growing downwards, so 270 points down the
    // screen.
    EXPECT_EQ(i.i_gravitydir, 270.0f);
    EXPECT_EQ(i.i_gravity, 0.0f);
    EXPECT_EQ(i.i_hspeed, 0.0f);
    EXPECT_EQ(i.i_vspeed, 0.0f);
    for (int32_t b : i.i_bbox) EXPECT_EQ(b, 0);
    // Alarms 0 to 11 start at -1. Index 12 is past them and also reads as -1.
    for (int k = 0; k < 12; ++k) EXPECT_EQ(i.GetAlarm(k), -1);
    EXPECT_EQ(i.GetAlarm(12), -1);
    EXPECT_EQ(i.m_pPathAndTimeline, nullptr);
    EXPECT_EQ(i.m_pCreationCode, nullptr);
    EXPECT_EQ(i.m_pPreCreateCode, nullptr);
    EXPECT_EQ(i.m_pPreviousObject, nullptr);
    EXPECT_EQ(i.m_pPhysicsObject, nullptr);
    EXPECT_EQ(i.m_pSkeleton, nullptr);
    EXPECT_EQ(i.m_layerID, -1);
    EXPECT_EQ(i.m_eventStateWord, 2);
    EXPECT_EQ(i.m_pPrev, nullptr);
    EXPECT_EQ(i.m_pNext, nullptr);
    // A node that is in no list links to itself, not to null.
    EXPECT_EQ(i.m_withNode.next, &i.m_withNode);
    EXPECT_EQ(i.m_sortedDepth, 0.0f);
    EXPECT_EQ(i.m_knownFrameCount, -1.0f);
    EXPECT_EQ(i.m_collisionEventWord, -1);
    // The object's solid, visible and persistent flags each have an instance counterpart, and the
    // bounding box starts dirty. The untransformed bit is masked out here so that only these four
    // decide the result.
    uint32_t expected = INSTANCE_BBOX_DIRTY | INSTANCE_VISIBLE | INSTANCE_SOLID | INSTANCE_PERSISTENT;
    EXPECT_EQ(i.m_instFlags & ~INSTANCE_UNTRANSFORMED, expected);
    // Construction alone adds the instance to its object's own list.
    ASSERT_EQ(o.instances.count, 1);

    // Without an object nothing is taken; -1 is stored as 0. With the image
    // values at their defaults the instance starts untransformed.
    CInstance loose(0, 0, 100008, -1, true);
    EXPECT_EQ(loose.i_objindex, 0);
    EXPECT_EQ(loose.m_pObject, nullptr);
    EXPECT_EQ(loose.i_spriteindex, -1);
    // The whole flag word is compared here: with no object, neither the visible bit nor the dirty
    // box bit is set.
    EXPECT_EQ(loose.m_instFlags, static_cast<uint32_t>(INSTANCE_UNTRANSFORMED));
}

TEST_F(Instances, DirectionAndSpeedFollowTheComponents) {
    CInstance i(0, 0, 100001, -1, false);
    // Up is negative y, so a vertical speed of -3 gives direction 90 and speed 3.
    i.SetVSpeed(-3);
    EXPECT_EQ(i.i_direction, 90.0f);
    EXPECT_EQ(i.i_speed, 3.0f);
    // Components (3, 3) point right and down, which is 315 degrees.
    i.SetVSpeed(3);
    i.SetHSpeed(3);
    EXPECT_FLOAT_EQ(i.i_direction, 315.0f);

    // Nearly a full turn snaps to 360, which the modulo makes 0.
    float a = 359.99995f * 3.1415927f / 180.0f;
    // Each setter recomputes the direction from both components, so the value that counts is the
    // one after the second call.
    i.SetHSpeed(std::cos(a) * 1000.0f);
    i.SetVSpeed(-std::sin(a) * 1000.0f);
    EXPECT_EQ(i.i_direction, 0.0f);

    // Direction can be set at speed 0 and is remembered: 450 wraps to 90, and the later
    // SetSpeed(2) uses it to build the components.
    i.SetSpeed(0);
    i.SetDirection(450);
    EXPECT_EQ(i.i_direction, 90.0f);
    i.SetSpeed(2);
    // A float cosine of 90 degrees is not quite zero, so this exact comparison requires the
    // residue to be removed.
    EXPECT_EQ(i.i_hspeed, 0.0f);
    EXPECT_EQ(i.i_vspeed, -2.0f);

    // Friction larger than the speed stops rather than reverses.
    i.i_friction = 5;
    i.ApplyFrictionAndGravity();
    EXPECT_EQ(i.i_speed, 0.0f);
    EXPECT_EQ(i.i_vspeed, 0.0f);

    // Gravity still has its default direction of 270, so from rest one step adds 1 to the vertical
    // speed, and the direction is then derived from the new components.
    i.i_friction = 0;
    i.i_gravity = 1;
    i.ApplyFrictionAndGravity();
    EXPECT_EQ(i.i_vspeed, 1.0f);
    EXPECT_EQ(i.i_direction, 270.0f);
}

TEST_F(Instances, UntransformedBitAndSpriteChanges) {
    fake::W().spriteFrames[1] = 10;
    fake::W().spriteFrames[2] = 3;
    CInstance i(0, 0, 100001, -1, false);
    // The bit follows the current image values: it goes off at angle 30, returns at angle 0, and
    // goes off again for a scale of 2.
    i.SetImageAngle(30);
    EXPECT_FALSE(i.m_instFlags & INSTANCE_UNTRANSFORMED);
    i.SetImageAngle(0);
    EXPECT_TRUE(i.m_instFlags & INSTANCE_UNTRANSFORMED);
    i.SetImageXScale(2);
    EXPECT_FALSE(i.m_instFlags & INSTANCE_UNTRANSFORMED);

    i.SetSpriteIndex(1);
    i.i_imageindex = 2.5f;
    i.SetSpriteIndex(2);  // 2 < 3 frames: kept
    EXPECT_EQ(i.i_imageindex, 2.5f);
    i.SetSpriteIndex(1);
    i.i_imageindex = 7.2f;
    i.SetSpriteIndex(2);  // 7 is past 3 frames: reset
    EXPECT_EQ(i.i_imageindex, 0.0f);
    EXPECT_EQ(i.GetImageNumber(), 3.0f);
}

// Kept at namespace scope because the hooks below capture nothing and still have to reach them.
float g_SkeletonFrameRatio = 0;
float g_SkeletonFrames = 0;

// A skeleton sprite's frames are its animation's, not the sprite's stored
// count, and image_index keeps its place when that count changes.
TEST_F(Instances, SkeletonImageIndexFollowsAChangedFrameCount) {
    Values_ResourcesHost().skeletonScaleFrame = [](CInstance*, float ratio) { g_SkeletonFrameRatio = ratio; };
    Values_ResourcesHost().skeletonFrameCount = [](CInstance* inst, float* frames) {
        // Returning false means the hook has no answer, and the frame count then comes from the
        // sprite itself, as the check with sprite 5 shows.
        if (inst->i_spriteindex != 4) return false;
        *frames = g_SkeletonFrames;
        return true;
    };
    // The stored count is made huge so that using it in place of the animation's count would show
    // at once.
    fake::W().spriteFrames[4] = 2147483647;
    fake::W().spriteFrames[5] = 7;
    g_SkeletonFrames = 60;
    int skeletonState = 0;
    CInstance i(0, 0, 100001, -1, false);
    i.i_spriteindex = 4;
    EXPECT_EQ(i.GetImageNumber(), 60.0f);
    // The tests' own hooks never look at this state; it only has to be non-null for the instance
    // to count as having a skeleton.
    i.m_pSkeleton = reinterpret_cast<CSkeletonInstance*>(&skeletonState);
    i.i_imageindex = 10;
    g_SkeletonFrameRatio = 0;
    EXPECT_EQ(i.GetImageIndex(), 10.0f);  // the first read only learns the count
    EXPECT_EQ(g_SkeletonFrameRatio, 0.0f);
    g_SkeletonFrames = 30;
    // Asking for the frame count does not rescale the index. The next GetImageIndex does, from 10
    // of 60 frames to 5 of 30, and reports the ratio 30 / 60 = 0.5.
    EXPECT_EQ(i.GetImageNumber(), 30.0f);
    EXPECT_EQ(i.GetImageIndex(), 5.0f);
    EXPECT_EQ(g_SkeletonFrameRatio, 0.5f);
    EXPECT_EQ(i.GetImageIndex(), 5.0f);  // once per change
    // From 30 to 90 frames the ratio is 3, so index 5 becomes 15.
    g_SkeletonFrames = 90;
    EXPECT_EQ(i.GetImageIndex(), 15.0f);
    EXPECT_EQ(g_SkeletonFrameRatio, 3.0f);

    // Without skeleton state the index is the game's own.
    i.m_pSkeleton = nullptr;
    g_SkeletonFrames = 45;
    EXPECT_EQ(i.GetImageIndex(), 15.0f);
    // Another sprite answers with its own frame count.
    i.i_spriteindex = 5;
    EXPECT_EQ(i.GetImageNumber(), 7.0f);
}

// A straight horizontal path of length 100: position 0 to 1 maps to x from 0 to 100, which keeps
// the expected numbers easy to work out.
void AddLinePath(int32_t index) {
    fake::Path p;
    p.length = 100;
    p.point = [](float pos, float* x, float* y) {
        *x = 100 * pos;
        *y = 0;
    };
    fake::W().paths[index] = p;
}

TEST_F(Instances, PathsRestartAndContinue) {
    AddLinePath(0);
    CInstance i(0, 0, 100001, -1, false);
    // Speed 30 on a length of 100 moves the position by 0.3 a step: 0.3, 0.6, 0.9, then 1.2, which
    // is past the end.
    i.StartPath(0, 30, 1, 0, false, PATH_END_RESTART);
    ASSERT_NE(i.m_pPathAndTimeline, nullptr);
    EXPECT_EQ(i.m_pPathAndTimeline->pathIndex, 0);
    for (int step = 0; step < 3; ++step) EXPECT_FALSE(i.AdvancePath());
    EXPECT_TRUE(i.AdvancePath());  // overshoots its end: starts again at 0 exactly
    EXPECT_EQ(i.m_pPathAndTimeline->pathPosition, 0.0f);
    EXPECT_EQ(i.i_x, 0.0f);

    // A negative speed starts at the far end, position 1. Steps of 0.6 give 0.4 and then -0.2, and
    // the restart goes back to 1, not 0.
    i.StartPath(0, -60, 1, 0, false, PATH_END_RESTART);
    EXPECT_EQ(i.i_x, 100.0f);
    i.AdvancePath();
    EXPECT_TRUE(i.AdvancePath());
    EXPECT_EQ(i.m_pPathAndTimeline->pathPosition, 1.0f);

    // Continue backwards: the offsets move back one displacement per pass.
    CInstance c(0, 0, 100002, -1, false);
    // Steps of 0.5 go from 1 to 0.5 to 0, which completes a pass. That pass moved x from 100 to 0,
    // so the offset becomes -100 and the next pass carries on from there.
    c.StartPath(0, -50, 1, 0, true, PATH_END_CONTINUE);
    c.AdvancePath();
    EXPECT_TRUE(c.AdvancePath());
    EXPECT_EQ(c.m_pPathAndTimeline->pathXOffset, -100.0f);
    EXPECT_EQ(c.m_pPathAndTimeline->pathPosition, 1.0f);

    // A missing path or a negative scale leaves no path.
    c.StartPath(9, 1, 1, 0, false, PATH_END_STOP);
    EXPECT_EQ(c.m_pPathAndTimeline->pathIndex, -1);
    c.StartPath(0, 1, -1, 0, false, PATH_END_STOP);
    EXPECT_EQ(c.m_pPathAndTimeline->pathIndex, -1);
}

TEST_F(Instances, DepthListOrderAndTies) {
    CInstanceList list{nullptr, nullptr, 0};
    std::vector<CInstance*> made;
    // The depth must be set before the insertion, since that is when the place in the list is
    // chosen.
    auto add = [&](float depth) {
        auto* i = new CInstance(0, 0, 100000 + static_cast<int32_t>(made.size()), -1, false);
        i->i_depth = depth;
        InstanceList_InsertByDepth(&list, i);
        made.push_back(i);
        return i;
    };
    auto order = [&] {
        std::vector<CInstance*> v;
        for (CInstance* i = list.first; i; i = i->m_pNext) v.push_back(i);
        return v;
    };
    CInstance* d10 = add(10);
    CInstance* d0 = add(0);
    CInstance* d5 = add(5);
    EXPECT_EQ(order(), (std::vector<CInstance*>{d10, d5, d0}));
    // The list runs from the greatest depth to the smallest, and a newcomer goes ahead of those
    // with an equal depth.
    CInstance* d5b = add(5);
    EXPECT_EQ(order(), (std::vector<CInstance*>{d10, d5b, d5, d0}));
    EXPECT_EQ(list.last, d0);
    EXPECT_EQ(list.count, 4);
    // Removal only unlinks. The links live inside the instances, so all are taken out before any
    // is deleted.
    for (CInstance* i : made) InstanceList_Remove(&list, i);
    EXPECT_EQ(list.first, nullptr);
    EXPECT_EQ(list.last, nullptr);
    EXPECT_EQ(list.count, 0);
    for (CInstance* i : made) delete i;
}

TEST_F(Instances, HashBucketsKeepInsertionOrder) {
    // The bucket is the key modulo 512: 100000, 100512 and 101024 all leave 160 and so share one
    // chain.
    CInstanceHash hash(INSTANCE_HASH_BUCKETS);
    CInstance a(0, 0, 100000, -1, false), b(0, 0, 100512, -1, false);
    InstanceHash_Add(&hash, 100000, &a);
    InstanceHash_Add(&hash, 100512, &b);  // same bucket
    // The entry is filed under the key passed in, here one that differs from the instance's own
    // id.
    InstanceHash_Add(&hash, 100000 + 1024, &b);
    EXPECT_EQ(InstanceHash_Find(&hash, 100000), &a);
    EXPECT_EQ(InstanceHash_Find(&hash, 100512), &b);
    const auto& bucket = hash.BucketAt(100000 & 511);
    EXPECT_EQ(bucket.first->value, &a);
    EXPECT_EQ(bucket.first->next->key, 100512);
    EXPECT_EQ(bucket.last->key, 100000 + 1024);
    EXPECT_FALSE(InstanceHash_Remove(&hash, 123456));
    EXPECT_EQ(hash.Count(), 3);
    EXPECT_TRUE(InstanceHash_Remove(&hash, 100512));
    EXPECT_EQ(InstanceHash_Find(&hash, 100512), nullptr);
    // The instances are on the stack, so clearing must drop the entries without deleting what they
    // point to.
    Hash_Clear(&hash, 0);
    EXPECT_EQ(hash.Count(), 0);
}

// A game file may give two instances one id: whichever goes first takes only
// its own entry, so no entry outlives its instance.
TEST_F(Instances, RemovingAnInstanceTakesOnlyItsOwnEntry) {
    CInstanceHash hash(INSTANCE_HASH_BUCKETS);
    CInstance a(0, 0, 100007, -1, false), b(0, 0, 100007, -1, false), c(0, 0, 100007 + 512, -1, false);
    InstanceHash_Add(&hash, 100007, &a);
    InstanceHash_Add(&hash, 100007 + 512, &c);
    // All three keys fall in bucket 167, giving the chain a, c, b. A removal by id alone would
    // meet a first, so b has to be matched by its pointer.
    InstanceHash_Add(&hash, 100007, &b);
    EXPECT_TRUE(InstanceHash_RemoveInstance(&hash, &b));
    // The entry for a still carries the same id, yet it must not be taken in place of b.
    EXPECT_FALSE(InstanceHash_RemoveInstance(&hash, &b));
    EXPECT_EQ(InstanceHash_Find(&hash, 100007), &a);
    EXPECT_EQ(hash.Count(), 2);
    EXPECT_TRUE(InstanceHash_RemoveInstance(&hash, &a));
    EXPECT_EQ(InstanceHash_Find(&hash, 100007), nullptr);
    EXPECT_EQ(InstanceHash_Find(&hash, 100007 + 512), &c);
    Hash_Clear(&hash, 0);
}

TEST_F(Instances, FreeAllDeletesEveryInstance) {
    // These are 86 instances, with ids 100000 to 100595. They are made with new because
    // Instance_FreeAll deletes what the global hash holds.
    for (int32_t id = 100000; id < 100600; id += 7)
        InstanceHash_Add(&g_InstanceHash, id, new CInstance(0, 0, id, -1, false));
    Instance_FreeAll();
    EXPECT_EQ(g_InstanceHash.Count(), 0);
    EXPECT_EQ(InstanceHash_Find(&g_InstanceHash, 100007), nullptr);
}

bool GetX(CInstance* self, int32_t, KXValue* r) {
    KXValue_SetReal(r, self->i_x);
    return true;
}
// Writes through SetPosition with the current y, so only x changes.
bool SetX(CInstance* self, int32_t, KXValue* v) {
    self->SetPosition(static_cast<float>(v->val), self->i_y);
    return true;
}
bool GetRoomSpeed(CInstance*, int32_t, KXValue* r) {
    KXValue_SetReal(r, 30);
    return true;
}

TEST_F(Instances, ObjectModelGivesAccessorsForInstanceBuiltins) {
    // Registered outside the groups (all count as global here): x says it
    // is each instance's.
    fake::AddBuiltinVariable("x", GetX, SetX, BuiltinVariableHolder::kInstances);
    // Registered without a setter and without naming a holder, so it counts as global and must not
    // appear on an instance.
    fake::AddBuiltinVariable("room_speed", GetRoomSpeed, nullptr);
    // Set before the instance is built and cleared after the inner block ends, so the instance
    // lives wholly under the object model.
    g_IsObjectModel = true;
    {
        CInstance i(5, 6, 100001, -1, false);
        KXValue* x = i.FindValue("x");
        ASSERT_NE(x, nullptr);
        // The cell holds an accessor object, not the number 5; reading x means calling its getter
        // with the instance.
        ASSERT_EQ(KXValue_Kind(x), VALUE_OBJECT);
        EXPECT_EQ(x->pObj->m_objectKind, OBJECT_KIND_ACCESSOR);
        EXPECT_EQ(x->flags, VALUE_FLAG_ENUMERABLE);
        KXValue out{};
        KXValue_SetUndefined(&out);
        JS_CallGetter(&i, &out, x);
        EXPECT_EQ(out.val, 5);
        KXValue nx{};
        KXValue_SetReal(&nx, 50);
        JS_CallSetter(&i, &nx, x);
        EXPECT_EQ(i.i_x, 50);
        EXPECT_FALSE(i.HasVariable("room_speed"));
        // The accessor objects belong to the collector, which frees them.
        KXObjectBase* accessor = x->pObj;
        // The accessor's two slots are read through the accessor itself, so what they hold is
        // freed first. The kind is checked because a slot may hold no function.
        for (int s = 0; s < 2; ++s)
            if (KXValue_Kind(&accessor->m_slots[s]) == VALUE_ACCESSOR) KXObjectBase_Free(accessor->m_slots[s].pObj);
        KXObjectBase_Free(accessor);
    }
    g_IsObjectModel = false;
}

}  // namespace
