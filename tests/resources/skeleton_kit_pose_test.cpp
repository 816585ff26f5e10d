// The skeleton kit's JSON reader and posing: setup data, world transforms of
// the setup pose and mid-animation, y-down and flipped skeletons, skins with
// the default-skin fallback, attachment geometry, constraints, and malformed
// skeleton files.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "skeleton_kit_fixture.h"

namespace {

using kit_fixture::Load;

// Every test leaves the kit's global y direction as it found it.
class SkeletonKitPose : public ::testing::Test {
  protected:
    // Set before the test as well, so the result doesn't depend on what ran earlier in the same
    // program.
    void SetUp() override { skel::SetYDown(false); }
    // Runs even when an ASSERT leaves the test early, which a reset at the end of a test body
    // would not.
    void TearDown() override { skel::SetYDown(false); }
};

// The four values are the bone's world matrix by rows: a point (x, y) lands at (a x + b y +
// worldX, c x + d y + worldY). The second parameter is called bb because b is the bone. Failures
// name the bone, as one test may check several.
void ExpectBone(const skel::Bone& b, float a, float bb, float c, float d, float x, float y) {
    EXPECT_NEAR(b.a, a, 1e-4f) << b.Data().name;
    EXPECT_NEAR(b.b, bb, 1e-4f) << b.Data().name;
    EXPECT_NEAR(b.c, c, 1e-4f) << b.Data().name;
    EXPECT_NEAR(b.d, d, 1e-4f) << b.Data().name;
    EXPECT_NEAR(b.worldX, x, 1e-4f) << b.Data().name;
    EXPECT_NEAR(b.worldY, y, 1e-4f) << b.Data().name;
}

TEST_F(SkeletonKitPose, SetupDataIsRead) {
    auto l = Load();
    ASSERT_TRUE(l.data) << l.error;
    const skel::SkeletonData& d = *l.data;
    EXPECT_EQ(d.version, "3.8.99");
    ASSERT_EQ(d.bones.size(), 2u);
    EXPECT_EQ(d.bones[1]->parent, d.bones[0].get());
    EXPECT_FLOAT_EQ(d.bones[1]->length, 50);
    ASSERT_EQ(d.slots.size(), 3u);
    EXPECT_FLOAT_EQ(d.slots[1]->color.r, 1);
    EXPECT_FLOAT_EQ(d.slots[1]->color.g, 0);
    // The colour is written ff000080, red first and alpha last: hex 80 is 128 of 255.
    EXPECT_NEAR(d.slots[1]->color.a, 128.0f / 255, 1e-6f);
    ASSERT_EQ(d.skins.size(), 2u);
    EXPECT_EQ(d.defaultSkin, d.FindSkin("default"));
    ASSERT_EQ(d.animations.size(), 2u);
    EXPECT_FLOAT_EQ(d.FindAnimation("walk")->Duration(), 1);
    // The last key of any timeline sets the length: the rotation ends at 2, after the attachment
    // key at 1 and the event at 1.5.
    EXPECT_FLOAT_EQ(d.FindAnimation("wave")->Duration(), 2);
    const skel::EventData* step = d.FindEvent("step");
    ASSERT_TRUE(step);
    EXPECT_EQ(step->intValue, 3);
    EXPECT_EQ(step->stringValue, "thud");

    // The mesh takes its page coordinates from its region.
    auto* mesh = static_cast<skel::MeshAttachment*>(d.defaultSkin->GetAttachment(0, "body"));
    // The cast above is unchecked, so the type is asserted before any mesh field is read.
    ASSERT_TRUE(mesh);
    ASSERT_EQ(mesh->Type(), skel::AttachmentType::Mesh);
    // The file counts the hull in vertices, the attachment in coordinates: 4 vertices are 8
    // numbers.
    EXPECT_EQ(mesh->hullLength, 8);
    // Coordinates of the 20 x 20 region at the corner of a 64 x 32 page, two for each of the four
    // vertices; index 2 is the second vertex's u and index 5 the third one's v.
    ASSERT_EQ(mesh->uvs.size(), 8u);
    EXPECT_FLOAT_EQ(mesh->uvs[2], 20.0f / 64);  // (1, 0) of the region
    EXPECT_FLOAT_EQ(mesh->uvs[5], 20.0f / 32);  // (1, 1)
}

TEST_F(SkeletonKitPose, SetupAndMidAnimationWorldTransforms) {
    auto l = Load();
    ASSERT_TRUE(l.data) << l.error;
    skel::Skeleton s(*l.data);
    s.UpdateWorldTransform();
    ExpectBone(*s.Bones()[0], 1, 0, 0, 1, 0, 0);
    // Turned a quarter: local x runs up the world's y axis.
    const skel::Bone& arm = *s.Bones()[1];
    // Columns of a 90 degree turn: cos 90 = 0 on the diagonal, -sin 90 and sin 90 off it. The root
    // is the identity, so the arm's own x and y are its world position.
    ExpectBone(arm, 0, -1, 1, 0, 10, 20);
    float wx, wy;
    // The point 50 along the arm is its tip: (10 + 0 * 50, 20 + 1 * 50). The call after it takes
    // the same point back.
    arm.LocalToWorld(50, 0, &wx, &wy);
    EXPECT_NEAR(wx, 10, 1e-4f);
    EXPECT_NEAR(wy, 70, 1e-4f);
    float lx, ly;
    arm.WorldToLocal(10, 70, &lx, &ly);
    EXPECT_NEAR(lx, 50, 1e-4f);
    EXPECT_NEAR(ly, 0, 1e-4f);
    EXPECT_NEAR(arm.WorldRotationX(), 90, 1e-4f);

    // Half way through "walk": rotation 90 + 45, position (10 + 10, 20 + 5).
    l.data->FindAnimation("walk")->Apply(s, 0, 0.5f, false, nullptr, 1, true, false);
    // Applying an animation changes the local pose; the world matrices keep their old values until
    // this call.
    s.UpdateWorldTransform();
    // The sine and cosine of 45 degrees. At 135 degrees the cosine is -h and the sine h, which
    // gives -h, -h, h, -h by rows.
    const float h = std::sqrt(0.5f);
    ExpectBone(arm, -h, -h, h, -h, 20, 25);
    // Looping wraps the time: 1.5 poses as 0.5.
    s.SetToSetupPose();
    // "walk" lasts one second, so 1.5 wraps to 0.5. The setup pose is restored first, so a call
    // that did nothing would not pass on the pose left from before.
    l.data->FindAnimation("walk")->Apply(s, 0, 1.5f, true, nullptr, 1, true, false);
    s.UpdateWorldTransform();
    ExpectBone(arm, -h, -h, h, -h, 20, 25);
    // Stepped: "wave" holds its first key until the second.
    s.SetToSetupPose();
    // Just before the second key the first still holds: 90 + 0. At exactly 2 the second key takes
    // over and gives 90 - 90 = 0. The local rotation is read directly, so no world update is
    // needed.
    l.data->FindAnimation("wave")->Apply(s, 0, 1.9f, false, nullptr, 1, true, false);
    EXPECT_FLOAT_EQ(s.Bones()[1]->rotation, 90);
    l.data->FindAnimation("wave")->Apply(s, 0, 2, false, nullptr, 1, true, false);
    EXPECT_FLOAT_EQ(s.Bones()[1]->rotation, 0);
}

// Under a root turned 90 degrees and scaled 2, a child keeps or drops the
// parent's rotation and scale by its transform mode.
TEST_F(SkeletonKitPose, TransformModes) {
    // The root's matrix is 0, -2, 2, 0. The child has no rotation or scale of its own, so what it
    // shows is what it inherits: all of it, nothing, the scale of 2 alone, or the quarter turn
    // alone. The last two modes agree because this root isn't mirrored.
    const struct {
        const char* mode;
        float a, b, c, d;
    } cases[] = {
        {"normal", 0, -2, 2, 0},  {"onlyTranslation", 1, 0, 0, 1},      {"noRotationOrReflection", 2, 0, 0, 2},
        {"noScale", 0, -1, 1, 0}, {"noScaleOrReflection", 0, -1, 1, 0},
    };
    for (const auto& c : cases) {
        const std::string json =
            R"({"bones": [{"name": "root", "rotation": 90, "scaleX": 2, "scaleY": 2},
                          {"name": "child", "parent": "root", "x": 3, "transform": ")" +
            std::string(c.mode) + R"("}]})";
        auto l = Load(json.c_str());
        ASSERT_TRUE(l.data) << l.error;
        skel::Skeleton s(*l.data);
        s.UpdateWorldTransform();
        // Adds the mode to failures reported from inside ExpectBone, which knows just the bone's
        // name.
        SCOPED_TRACE(c.mode);
        // The position always follows the parent: local (3, 0) is world (0, 6).
        ExpectBone(*s.Bones()[1], c.a, c.b, c.c, c.d, 0, 6);
    }
}

TEST_F(SkeletonKitPose, YDownAndFlippedSkeleton) {
    auto l = Load();
    ASSERT_TRUE(l.data) << l.error;
    skel::Skeleton s(*l.data);
    // Switched after the skeleton was built: the direction is taken up when the world transforms
    // are computed, not when the skeleton is created.
    skel::SetYDown(true);
    s.x = 100;
    s.y = 200;
    s.UpdateWorldTransform();
    const skel::Bone& arm = *s.Bones()[1];
    // The skeleton's position is added after the flip: x = 100 + 10, y = 200 - 20. The lower
    // matrix row changes sign, so the tip lies at 180 - 50 = 130.
    ExpectBone(arm, 0, -1, -1, 0, 110, 180);
    float wx, wy;
    arm.LocalToWorld(50, 0, &wx, &wy);
    EXPECT_NEAR(wx, 110, 1e-4f);
    EXPECT_NEAR(wy, 130, 1e-4f);  // the tip is above the bone on screen
    // A negative x scale mirrors the skeleton about its position.
    s.scaleX = -1;
    // The arm's x offset of 10 now counts the other way: 100 - 10 = 90. The arm points along y, so
    // its tip keeps the height of 130.
    s.UpdateWorldTransform();
    EXPECT_NEAR(arm.worldX, 90, 1e-4f);
    arm.LocalToWorld(50, 0, &wx, &wy);
    EXPECT_NEAR(wx, 90, 1e-4f);
    EXPECT_NEAR(wy, 130, 1e-4f);
    // y-down and a negative y scale cancel out.
    s.scaleX = 1;
    s.scaleY = -1;
    s.UpdateWorldTransform();
    // The two flips restore the lower matrix row, and the arm's offset of 20 is added again: 200 +
    // 20 = 220.
    ExpectBone(arm, 0, -1, 1, 0, 110, 220);
}

TEST_F(SkeletonKitPose, SkinsFallBackToTheDefaultSkin) {
    auto l = Load();
    ASSERT_TRUE(l.data) << l.error;
    skel::Skeleton s(*l.data);
    // Without a skin only the default skin's attachments show.
    EXPECT_EQ(s.FindSlot("hand")->GetAttachment(), nullptr);
    ASSERT_TRUE(s.FindSlot("body")->GetAttachment());
    // An unknown skin is refused with false, and the test can go on with the same skeleton.
    EXPECT_FALSE(s.SetSkinByName("blue"));
    // Setting the skin also fills the slot whose setup attachment couldn't be found before; no
    // separate reset to the setup pose is needed here.
    ASSERT_TRUE(s.SetSkinByName("red"));
    const skel::Attachment* hand = s.FindSlot("hand")->GetAttachment();
    ASSERT_TRUE(hand);
    EXPECT_EQ(hand->Type(), skel::AttachmentType::Region);
    // "red" has nothing for slot 2, so the lookup goes on to the default skin and yields that very
    // object.
    EXPECT_EQ(s.GetAttachment(2, "hitbox"), l.data->defaultSkin->GetAttachment(2, "hitbox"));
    EXPECT_TRUE(s.SetAttachment("hand", ""));
    EXPECT_EQ(s.FindSlot("hand")->GetAttachment(), nullptr);
    // An attachment that neither skin has and a slot that doesn't exist are both reported by
    // false.
    EXPECT_FALSE(s.SetAttachment("hand", "glove"));
    EXPECT_FALSE(s.SetAttachment("foot", "hand"));
    // Looks the setup attachment up again under the skin now set, so the hand comes back as the
    // same object.
    s.SetSlotsToSetupPose();
    EXPECT_EQ(s.FindSlot("hand")->GetAttachment(), hand);

    // The region is 10 x 16 on the arm, centred on the bone, its texture
    // turned a quarter on the page.
    const auto& region = static_cast<const skel::RegionAttachment&>(*hand);
    // The corners are computed through the bone's world matrix, which has to be current by then.
    s.UpdateWorldTransform();
    // Four corners of two numbers each. The image's left edge is at -10 / 2, and the stripped
    // pixel moves the packed part to -5 + 1 = -4, with its right edge at -4 + 8 = 4.
    float v[8];
    region.ComputeWorldVertices(s.FindSlot("hand")->GetBone(), v, 0, 2);
    // The packed image is 8 of the 10 pixels wide, 1 stripped on the left,
    // so the corners bottom-left, upper-left, upper-right, bottom-right in
    // bone space are (-4,-8) (-4,8) (4,8) (4,-8); the arm maps (x, y) to
    // (10 - y, 20 + x).
    const float expected[8] = {18, 16, 2, 16, 2, 24, 18, 24};
    // For the first corner (-4, -8) the mapping gives (10 + 8, 20 - 4) = (18, 16).
    for (int i = 0; i < 8; ++i) EXPECT_NEAR(v[i], expected[i], 1e-4f) << i;
    // The image's top-left corner sits at the bottom-left of the packed rectangle.
    EXPECT_FLOAT_EQ(region.uvs[2], 0.5f);
    // The packed rectangle is 16 x 8 pixels at (32, 0) on the 64 x 32 page, so this corner is at
    // 32 / 64 and 8 / 32.
    EXPECT_FLOAT_EQ(region.uvs[3], 0.25f);
}

TEST_F(SkeletonKitPose, SkinArrayFormWeightedMeshAndIk) {
    // The vertex list is weighted: for each vertex a bone count, then bone index, x, y and weight
    // for each bone. The second vertex reads 2, then (1, 0, 0, 0.5) and (2, 0, 0, 0.5), so it is
    // shared equally by "a" and "b". The x and y are in that bone's own space.
    const char* json = R"({
     "skeleton": {"spine": "4.0.64"},
     "bones": [{"name": "root"}, {"name": "a", "parent": "root", "length": 10},
               {"name": "b", "parent": "root", "x": 100}, {"name": "target", "parent": "root", "x": 0, "y": 30}],
     "slots": [{"name": "s", "bone": "root", "attachment": "m"}],
     "ik": [{"name": "aim", "bones": ["a"], "target": "target"}],
     "skins": [
       {"name": "default", "attachments": {"s": {"m": {"type": "mesh", "path": "gem",
          "uvs": [0,0, 1,0, 0,1], "triangles": [0,1,2],
          "vertices": [1, 1, 5,0,1,  2, 1,0,0,0.5, 2,0,0,0.5,  1, 2,5,0,1]}}}},
       {"name": "other", "attachments": {}}
     ],
     "animations": {"pull": {"attachments": {"default": {"s": {"m": {"deform": [
        {"time": 0, "vertices": [1, 1]}, {"time": 1}]}}}}}}
    })";
    auto l = Load(json);
    ASSERT_TRUE(l.data) << l.error;
    ASSERT_EQ(l.data->skins.size(), 2u);
    skel::Skeleton s(*l.data);
    s.UpdateWorldTransform();
    // One-bone IK turns "a" to face its target straight above.
    EXPECT_NEAR(s.FindBone("a")->WorldRotationX(), 90, 1e-3f);
    // The constraint writes to the pose used for the world transform, so a later update starts
    // again from the animated values.
    EXPECT_NEAR(s.FindBone("a")->rotation, 0, 1e-6f);  // the local pose is untouched

    const skel::Slot& slot = *s.FindSlot("s");
    const auto& mesh = static_cast<const skel::MeshAttachment&>(*slot.GetAttachment());
    // Counts coordinates of the finished vertices, 3 * 2, however many bones each of them hangs
    // on.
    ASSERT_EQ(mesh.worldVerticesLength, 6);
    float v[6];
    // Starts at coordinate 0, takes 6 of them and writes them from v[0] on, two numbers apart.
    mesh.ComputeWorldVertices(slot, 0, 6, v, 0, 2);
    // Vertex 0 on "a" (turned to 90): local (5, 0) is world (0, 5); vertex 1
    // halfway between "a" and "b"'s origins; vertex 2 on "b".
    EXPECT_NEAR(v[0], 0, 1e-4f);
    EXPECT_NEAR(v[1], 5, 1e-4f);
    // Both bones place the point at their own origin: 0.5 * 0 + 0.5 * 100 = 50.
    EXPECT_NEAR(v[2], 50, 1e-4f);
    EXPECT_NEAR(v[3], 0, 1e-4f);
    // "b" isn't turned, so its local (5, 0) lands at 100 + 5.
    EXPECT_NEAR(v[4], 105, 1e-4f);
    EXPECT_NEAR(v[5], 0, 1e-4f);
    // Weighted deform keys are offsets from the setup vertices: half way
    // from (1, 1) to none.
    s.SetToSetupPose();
    l.data->FindAnimation("pull")->Apply(s, 0, 0.5f, false, nullptr, 1, true, false);
    s.UpdateWorldTransform();
    // The three vertices have 1 + 2 + 1 bones, with an x and a y for each. The key lists just two
    // numbers; the other offsets are zero.
    ASSERT_EQ(slot.deform.size(), 8u);  // an offset per bone of each vertex
    mesh.ComputeWorldVertices(slot, 0, 6, v, 0, 2);
    // On "a" the local offset (0.5, 0.5) turns to world (-0.5, 0.5).
    EXPECT_NEAR(v[0], -0.5f, 1e-4f);
    // The vertex stood at (0, 5), and the turned offset is added to that: 5 + 0.5.
    EXPECT_NEAR(v[1], 5.5f, 1e-4f);
}

// The rotation of the root under one key pair with the given curve.
float RotationAt(const std::string& version, const std::string& firstKey, float time) {
    // The last key carries its 100 under both "angle" and "value", so the same text serves the
    // older and the newer version. The root's setup rotation is 0, which makes the result the
    // value of the curve itself.
    const std::string json = R"({"skeleton": {"spine": ")" + version +
                             R"("}, "bones": [{"name": "root"}], "animations": {"a": {"bones": {"root": {"rotate": [)" +
                             firstKey + R"(, {"time": 1, "angle": 100, "value": 100}]}}}}})";
    auto l = Load(json.c_str());
    if (!l.data) {
        // ASSERT macros return without a value and can't be used in a function returning float, so
        // the failure is added by hand and 0 returned.
        ADD_FAILURE() << l.error;
        return 0;
    }
    skel::Skeleton s(*l.data);
    l.data->animations[0]->Apply(s, 0, time, false, nullptr, 1, true, false);
    return s.Bones()[0]->rotation;
}

TEST_F(SkeletonKitPose, CurveForms) {
    // Without a curve the value runs straight between the keys: a quarter of 100.
    EXPECT_NEAR(RotationAt("3.8", R"({"time": 0})", 0.25f), 25, 1e-4f);
    EXPECT_NEAR(RotationAt("3.8", R"({"time": 0, "curve": "stepped"})", 0.99f), 0, 1e-4f);
    // An ease in and out: half way at half time, slower at the start.
    const float quarter = RotationAt("3.8", R"({"time": 0, "curve": [0.25, 0, 0.75, 1]})", 0.25f);
    // The control points mirror each other about the middle, so the curve passes through half the
    // value at half the time.
    EXPECT_NEAR(RotationAt("3.8", R"({"time": 0, "curve": [0.25, 0, 0.75, 1]})", 0.5f), 50, 1e-2f);
    // The exact curve is at about 18 here, well under the 25 of a straight line. The loose bounds
    // leave room for a curve evaluated in short straight pieces.
    EXPECT_LT(quarter, 20);
    EXPECT_GT(quarter, 0);
    // The same curve as a number with its other control values, and as the
    // newer absolute control points (time, value).
    const struct {
        const char* version;
        const char* key;
    } same[] = {{"3.8", R"({"time": 0, "curve": 0.25, "c3": 0.75})"},
                {"4.0", R"({"time": 0, "value": 0, "curve": [0.25, 0, 0.75, 100]})"}};
    // The number form gives the first control value and c3, and the two left out fall back to 0
    // and 1. In the absolute form the last control value is 100 rather than 1, because it is
    // measured in the key's own units.
    for (const auto& c : same) {
        EXPECT_NEAR(RotationAt(c.version, c.key, 0.25f), quarter, 1e-3f) << c.key;
        EXPECT_NEAR(RotationAt(c.version, c.key, 0.5f), 50, 1e-2f) << c.key;
    }
}

TEST_F(SkeletonKitPose, SlotColorAndDrawOrderTimelines) {
    const char* json = R"({"bones": [{"name": "root"}],
     "slots": [{"name": "a", "bone": "root"}, {"name": "b", "bone": "root", "dark": "000000"}],
     "animations": {"fade": {
       "slots": {"a": {"color": [{"time": 0, "color": "ffffffff"}, {"time": 1, "color": "00000000"}]},
                 "b": {"twoColor": [{"time": 0, "light": "ffffffff", "dark": "000000"},
                                    {"time": 1, "light": "ff0000ff", "dark": "00ff00"}]}},
       "drawOrder": [{"time": 0.5, "offsets": [{"slot": "a", "offset": 1}]}, {"time": 1}]}}})";
    auto l = Load(json);
    ASSERT_TRUE(l.data) << l.error;
    // Having a "dark" entry at all is what sets the flag, even when the colour is black.
    EXPECT_TRUE(l.data->slots[1]->hasDarkColor);
    skel::Skeleton s(*l.data);
    const skel::Animation& fade = *l.data->animations[0];
    // The first draw order key is at 0.5, so before it the setup order stands.
    fade.Apply(s, 0, 0.25f, false, nullptr, 1, true, false);
    EXPECT_EQ(s.DrawOrder()[0]->Data().name, "a");
    fade.Apply(s, 0, 0.5f, false, nullptr, 1, true, false);
    // Taken from Slots(), which keeps the file's order, so these references stay right while the
    // draw order changes.
    const skel::Slot& a = *s.Slots()[0];
    const skel::Slot& b = *s.Slots()[1];
    EXPECT_NEAR(a.color.r, 0.5f, 1e-5f);
    EXPECT_NEAR(a.color.a, 0.5f, 1e-5f);
    EXPECT_NEAR(b.color.r, 1, 1e-5f);
    // Green goes from ff to 00 in the light colour and from 00 to ff in the dark one, so both are
    // at a half; red stays at ff in one and at 00 in the other.
    EXPECT_NEAR(b.color.g, 0.5f, 1e-5f);
    EXPECT_NEAR(b.darkColor.g, 0.5f, 1e-5f);
    EXPECT_NEAR(b.darkColor.r, 0, 1e-5f);
    ASSERT_EQ(s.DrawOrder().size(), 2u);
    // An offset of 1 moves "a" one place later, and "b" takes the place left free.
    EXPECT_EQ(s.DrawOrder()[0]->Data().name, "b");
    EXPECT_EQ(s.DrawOrder()[1]->Data().name, "a");
    // A key without offsets means the setup order, so "a" is first again.
    fade.Apply(s, 0, 1, false, nullptr, 1, true, false);
    EXPECT_EQ(s.DrawOrder()[0]->Data().name, "a");
    // The colour had faded to zero alpha; a slot that names no colour is set up opaque.
    s.SetSlotsToSetupPose();
    EXPECT_FLOAT_EQ(s.Slots()[0]->color.a, 1);
}

TEST_F(SkeletonKitPose, LinkedMeshSharesGeometryAndDeform) {
    // The linked mesh names its parent's skin and key but its own region, so it shares the shape
    // and the triangles while its page coordinates come from "gem".
    const char* json = R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root", "attachment": "m"}],
     "skins": {"default": {"s": {"m": {"type": "mesh", "path": "body", "uvs": [0,0, 1,0, 0,1],
                                       "triangles": [0,1,2], "vertices": [0,0, 10,0, 0,10]}}},
               "alt": {"s": {"m": {"type": "linkedmesh", "path": "gem", "parent": "m", "skin": "default"}}}},
     "animations": {"bend": {"deform": {"default": {"s": {"m": [{"offset": 2, "vertices": [4, 0]}]}}}}}})";
    auto l = Load(json);
    ASSERT_TRUE(l.data) << l.error;
    const auto* parent = static_cast<const skel::MeshAttachment*>(l.data->defaultSkin->GetAttachment(0, "m"));
    const auto* linked = static_cast<const skel::MeshAttachment*>(l.data->FindSkin("alt")->GetAttachment(0, "m"));
    ASSERT_TRUE(parent && linked);
    EXPECT_EQ(linked->parentMesh, parent);
    EXPECT_EQ(linked->vertices, parent->vertices);
    EXPECT_EQ(linked->triangles, parent->triangles);
    // The first vertex has v = 0 in the region, and the gem starts at 8 of the page's 16 pixels.
    EXPECT_FLOAT_EQ(linked->uvs[1], 0.5f);  // the gem's region on the second page
    skel::Skeleton s(*l.data);
    ASSERT_TRUE(s.SetSkinByName("alt"));
    // The slot held the default skin's "m"; changing the skin swaps it for the attachment of the
    // same name in "alt".
    EXPECT_EQ(s.Slots()[0]->GetAttachment(), linked);
    l.data->animations[0]->Apply(s, 0, 0, false, nullptr, 1, true, false);
    s.UpdateWorldTransform();
    float v[6];
    linked->ComputeWorldVertices(*s.Slots()[0], 0, 6, v, 0, 2);
    // The key skips two numbers, so its 4 is added to the second vertex's x: 10 + 4. The third
    // vertex's y stays at 10.
    EXPECT_FLOAT_EQ(v[2], 14);  // the parent's deform keys move the linked mesh
    EXPECT_FLOAT_EQ(v[5], 10);
}

// The newer export keys one axis or one colour part per timeline.
TEST_F(SkeletonKitPose, SingleAxisAndColourPartTimelines) {
    // A key without a time is at 0, so "scaley" and "rgb" hold their single value throughout.
    const char* json = R"({"skeleton": {"spine": "4.0.31"},
     "bones": [{"name": "root", "x": 5, "y": 7, "scaleY": 2}],
     "slots": [{"name": "s", "bone": "root", "color": "ff0000ff"}],
     "animations": {"a": {
       "bones": {"root": {"translatex": [{"value": 0}, {"time": 1, "value": 10}], "scaley": [{"value": 3}]}},
       "slots": {"s": {"alpha": [{"value": 1}, {"time": 1, "value": 0}], "rgb": [{"color": "00ff00"}]}}}}})";
    auto l = Load(json);
    ASSERT_TRUE(l.data) << l.error;
    skel::Skeleton s(*l.data);
    l.data->animations[0]->Apply(s, 0, 0.5f, false, nullptr, 1, true, false);
    const skel::Bone& root = *s.Bones()[0];
    // Translation is added to the setup pose, 5 + 5, while y, which has no timeline, keeps its 7.
    EXPECT_NEAR(root.x, 10, 1e-5f);
    EXPECT_NEAR(root.y, 7, 1e-5f);
    EXPECT_NEAR(root.scaleX, 1, 1e-5f);
    // Scale keys multiply the setup scale: 2 * 3. The x scale isn't touched by a key for y.
    EXPECT_NEAR(root.scaleY, 6, 1e-5f);
    const skel::Color& c = s.Slots()[0]->color;
    EXPECT_NEAR(c.r, 0, 1e-5f);
    EXPECT_NEAR(c.g, 1, 1e-5f);
    // Alpha comes from its own timeline, half way from 1 to 0; the "rgb" key changes the other
    // three parts and leaves it alone.
    EXPECT_NEAR(c.a, 0.5f, 1e-5f);
}

TEST_F(SkeletonKitPose, TwoBoneIkReachesTheTargetAndTransformConstraintsFollow) {
    // Two bones of length 10 reach a target about 14.1 away with the joint on either side, so both
    // bends must end at the same point.
    for (const char* bend : {"true", "false"}) {
        const std::string json = R"({"bones": [{"name": "root"}, {"name": "upper", "parent": "root", "length": 10},
          {"name": "lower", "parent": "upper", "x": 10, "length": 10},
          {"name": "target", "parent": "root", "x": 10, "y": 10}],
          "ik": [{"name": "leg", "bones": ["upper", "lower"], "target": "target", "bendPositive": )" +
                                 std::string(bend) + "}]}";
        auto l = Load(json.c_str());
        ASSERT_TRUE(l.data) << l.error;
        for (bool yDown : {false, true}) {
            // A fresh skeleton is posed for each direction, from the same data.
            skel::SetYDown(yDown);
            skel::Skeleton s(*l.data);
            s.UpdateWorldTransform();
            float x, y;
            s.FindBone("lower")->LocalToWorld(10, 0, &x, &y);
            // Compared with the target's world position rather than (10, 10), because y-down
            // changes its sign.
            const skel::Bone& target = *s.FindBone("target");
            EXPECT_NEAR(x, target.worldX, 1e-3f) << bend << yDown;
            EXPECT_NEAR(y, target.worldY, 1e-3f) << bend << yDown;
        }
    }
    // The loop ended with y-down set, and the cases below are worked out with y up.
    skel::SetYDown(false);
    // With the other mixes at zero, the rotation alone is copied: "dst" stays at x 20 although its
    // target is at 5.
    const char* json = R"({"bones": [{"name": "root"}, {"name": "src", "parent": "root", "x": 5, "rotation": 30},
      {"name": "dst", "parent": "root", "x": 20}, {"name": "tip", "parent": "dst", "x": 10}],
      "transform": [{"name": "t", "bones": ["dst"], "target": "src", "translateMix": 0, "scaleMix": 0,
                     "shearMix": 0}]})";
    auto l = Load(json);
    ASSERT_TRUE(l.data) << l.error;
    skel::Skeleton s(*l.data);
    s.UpdateWorldTransform();
    const skel::Bone& dst = *s.FindBone("dst");
    EXPECT_NEAR(dst.WorldRotationX(), 30, 1e-3f);
    EXPECT_NEAR(dst.worldX, 20, 1e-4f);
    // The bones below a constrained bone follow it.
    const skel::Bone& tip = *s.FindBone("tip");
    // The tip is 10 along a bone turned 30 degrees at (20, 0): about (28.66, 5).
    EXPECT_NEAR(tip.worldX, 20 + 10 * std::cos(30 * 3.14159265f / 180), 1e-3f);
    EXPECT_NEAR(tip.worldY, 10 * std::sin(30 * 3.14159265f / 180), 1e-3f);

    // With dst set up turned 10 degrees: absolute modes take the target's 30,
    // relative ones add it.
    const struct {
        const char* flags;
        float rotation;
    } modes[] = {{R"("local": false, "relative": false)", 30},
                 {R"("local": false, "relative": true)", 40},
                 {R"("local": true, "relative": false)", 30},
                 {R"("local": true, "relative": true)", 40}};
    for (const auto& m : modes) {
        const std::string j = R"({"bones": [{"name": "root"}, {"name": "src", "parent": "root", "rotation": 30},
          {"name": "dst", "parent": "root", "x": 20, "rotation": 10}],
          "transform": [{"name": "t", "bones": ["dst"], "target": "src", "translateMix": 0, "scaleMix": 0,
                         "shearMix": 0, )" +
                              std::string(m.flags) + "}]}";
        auto lm = Load(j.c_str());
        ASSERT_TRUE(lm.data) << lm.error;
        skel::Skeleton sm(*lm.data);
        sm.UpdateWorldTransform();
        EXPECT_NEAR(sm.FindBone("dst")->WorldRotationX(), m.rotation, 1e-3f) << m.flags;
        EXPECT_NEAR(sm.FindBone("dst")->worldX, 20, 1e-4f) << m.flags;
    }
}

TEST_F(SkeletonKitPose, MalformedSkeletonsFailWithReason) {
    // Supplies a valid bone and slot around the part under test, so that the fault in the body is
    // what stops the reader.
    const auto wrap = [](const std::string& body) {
        return R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root"}], )" + body + "}";
    };
    // The texts are strings rather than pointers because wrap returns a temporary that would be
    // gone before the loop. The numbers are chosen just past what fits: triangle index 3 with
    // three vertices, bone 9 with one bone, and a weighted vertex that ends before its weight.
    const struct {
        std::string json;
        const char* reason;
    } cases[] = {
        {"{", "Invalid skeleton JSON"},
        {"[1, 2]", "Invalid skeleton JSON"},
        {R"({"bones": []})", "no bones"},
        {R"({"bones": [{"name": "a", "parent": "b"}]})", "Parent bone not found: b"},
        {R"({"bones": [{"name": "a", "transform": "wobbly"}]})", "Unknown transform mode"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "x"}]})", "Slot bone not found: x"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a", "color": "12345"}]})", "Bad slot color"},
        {wrap(R"("skins": {"default": {"s": {"r": {}}}})"), "Region not found in atlas: r"},
        {wrap(R"("skins": {"default": {"q": {"r": {}}}})"), "Skin slot not found: q"},
        {wrap(R"("skins": {"default": {"s": {"r": {"type": "sparkle"}}}})"), "Unknown attachment type: sparkle"},
        {wrap(R"("skins": {"default": {"s": {"m": {"type": "mesh", "path": "gem", "uvs": [0,0,1,0,0,1],
              "triangles": [0,1,3], "vertices": [0,0,1,0,0,1]}}}})"),
         "Triangle index out of range"},
        {wrap(R"("skins": {"default": {"s": {"b": {"type": "boundingbox", "vertexCount": 1,
              "vertices": [1, 9, 0, 0, 1]}}}})"),
         "Bad bone index"},
        {wrap(R"("skins": {"default": {"s": {"b": {"type": "boundingbox", "vertexCount": 1,
              "vertices": [1, 0, 0, 0]}}}})"),
         "Bad weighted vertices"},
        {wrap(R"("skins": {"default": {"s": {"m": {"type": "linkedmesh", "path": "gem", "parent": "nope"}}}})"),
         "Parent mesh not found: nope"},
        {wrap(R"("animations": {"a": {"events": [{"name": "boom"}]}})"), "Event not found: boom"},
        {wrap(R"("animations": {"a": {"bones": {"root": {"wiggle": []}}}})"), "Invalid timeline type for a bone"},
        {wrap(R"("animations": {"a": {"bones": {"root": {"rotate": [{"time": 1}, {"time": 0}]}}}})"),
         "Keys out of order"},
        {wrap(R"("animations": {"a": {"bones": {"root": {"rotate": [{"curve": "wavy"}]}}}})"), "Unknown curve"},
        {wrap(R"("animations": {"a": {"drawOrder": [{"offsets": [{"slot": "s", "offset": 4}]}]}})"), "Bad draw order"},
        {wrap(R"("animations": {"a": {"slots": {"s": {"color": [{"color": "zz"}]}}}})"), "Bad color"},
        {wrap(R"("ik": [{"name": "k", "bones": [], "target": "root"}])"), "one or two bones"},
        {wrap(R"("animations": {"a": {"bones": {"root": 5}}})"), "Expected an object"},
        {wrap(R"("animations": {"a": {"slots": {"s": []}}})"), "Expected an object"},
        {wrap(
             R"("skins": {"default": {"s": {"p": {"type": "point"}}}}, "animations": {"a": {"deform": {"default": 3}}})"),
         "Expected an object"},
        {wrap(
             R"("skins": {"default": {"s": {"p": {"type": "point"}}}}, "animations": {"a": {"deform": {"default": {"s": "x"}}}})"),
         "Expected an object"},
        {wrap(
             R"("skins": {"default": {"s": {"p": {"type": "point"}}}}, "animations": {"a": {"attachments": {"default": {"s": {"r": 1}}}}})"),
         "Expected an object"},
    };
    for (const auto& c : cases) {
        auto l = Load(c.json.c_str());
        // A failure leaves no half-read skeleton behind: the data pointer is null and the message
        // says why.
        EXPECT_EQ(l.data, nullptr) << c.json;
        EXPECT_NE(l.error.find(c.reason), std::string::npos) << c.json << " -> " << l.error;
    }
}

// Cut short anywhere, the texts either load or fail with a reason; neither
// reader reads past the end of what it was given.
TEST_F(SkeletonKitPose, TruncatedTextsNeverReadPastTheEnd) {
    const std::string atlas = kit_fixture::kAtlas, json = kit_fixture::kSkeleton;
    // Takes each length from nothing up to one character short of the whole text.
    for (size_t n = 0; n < atlas.size(); ++n) {
        // An exact-size heap copy, so that a read past the end is caught.
        const std::vector<char> cut(atlas.begin(), atlas.begin() + static_cast<std::ptrdiff_t>(n));
        std::string error;
        // The view has no terminating zero after it, so a reader that looks for one would leave
        // the buffer.
        auto a = skel::Atlas::Parse(std::string_view(cut.data(), n), "", {}, &error);
        // A cut between two regions or after a complete value is still a valid atlas, so either
        // outcome is accepted, but a failure needs a message.
        EXPECT_TRUE(a || !error.empty()) << n;
    }
    // The skeleton cuts are read against the whole atlas, so a failure can't come from a missing
    // region.
    auto l = Load();
    ASSERT_TRUE(l.atlas);
    // The longest cut still lacks the final newline and closing brace, so the outer object is
    // never complete and, unlike the atlas, no cut may load.
    for (size_t n = 0; n + 1 < json.size(); ++n) {
        const std::vector<char> cut(json.begin(), json.begin() + static_cast<std::ptrdiff_t>(n));
        // A new reader for every cut, so an earlier message can't pass for this one's.
        skel::SkeletonJson reader(l.atlas.get());
        auto data = reader.ReadSkeletonData(std::string_view(cut.data(), n));
        EXPECT_TRUE(!data && !reader.Error().empty()) << n;
    }
}

}  // namespace
