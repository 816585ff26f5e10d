// The skeleton kit's path constraints (position, spacing and rotate modes,
// constant speed and stored curve lengths, their timelines) against poses
// worked out by hand, and crossfades of rotations that keep the direction
// they started turning in.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "skeleton_kit_fixture.h"

namespace {

using kit_fixture::Load;

// An atlas the path skeletons need none of.
const char* kNoRegions = "page.png\nsize: 4,4\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n";

// Two bones of length 10 under the root and a path on the root's slot. The
// straight path runs from (0, 0) to (0, 30) with its control points at a
// third and two thirds, so that its parameter is proportional to its length.
std::string PathSkeleton(const std::string& constraint, const std::string& path, const std::string& animations = "{}") {
    return R"({"skeleton": {"spine": "3.8.99"},
 "bones": [{"name": "root"}, {"name": "b1", "parent": "root", "length": 10},
           {"name": "b2", "parent": "root", "length": 10}],
 "slots": [{"name": "rail", "bone": "root", "attachment": "rail"}],
 "path": [{"name": "follow", "bones": ["b1", "b2"], "target": "rail", )" +
           constraint + R"(}],
 "skins": {"default": {"rail": {"rail": )" +
           path + R"(}}},
 "animations": )" +
           animations + "}";
}

const char* kStraight = R"({"type": "path", "vertexCount": 6,
    "vertices": [0,-10, 0,0, 0,10, 0,20, 0,30, 0,40], "lengths": [30, 60]})";

struct Pose {
    float x, y, rotation, scaleX;
};

void ExpectPose(const skel::Bone& b, const Pose& p, const std::string& what) {
    EXPECT_NEAR(b.worldX, p.x, 1e-3f) << what << " " << b.Data().name;
    EXPECT_NEAR(b.worldY, p.y, 1e-3f) << what << " " << b.Data().name;
    EXPECT_NEAR(b.WorldRotationX(), p.rotation, 1e-2f) << what << " " << b.Data().name;
    EXPECT_NEAR(b.WorldScaleX(), p.scaleX, 1e-4f) << what << " " << b.Data().name;
}

TEST(SkeletonKitPath, ModesPlaceTheBonesAlongTheStraightPath) {
    skel::SetYDown(false);
    struct Case {
        const char* name;
        const char* constraint;
        Pose b1, b2;
    };
    const Case cases[] = {
        // Tangent: each bone turned along the path, spaced by its length.
        {"percent position, length spacing", R"("position": 0.5)", {0, 15, 90, 1}, {0, 25, 90, 1}},
        {"length spacing adds to the length", R"("position": 0, "spacing": 5)", {0, 0, 90, 1}, {0, 15, 90, 1}},
        {"fixed position and spacing",
         R"("positionMode": "fixed", "position": 4, "spacingMode": "fixed", "spacing": 7)",
         {0, 4, 90, 1},
         {0, 11, 90, 1}},
        {"percent spacing", R"("spacingMode": "percent", "spacing": 0.5)", {0, 0, 90, 1}, {0, 15, 90, 1}},
        // Chain: turned towards the next bone; chain scale also stretched to
        // reach it.
        {"chain", R"("rotateMode": "chain", "positionMode": "fixed", "position": 5)", {0, 5, 90, 1}, {0, 15, 90, 1}},
        {"chain scale",
         R"("rotateMode": "chainScale", "spacingMode": "percent", "spacing": 0.5)",
         {0, 0, 90, 1.5f},
         {0, 15, 90, 1.5f}},
        // Beyond the end the path goes on straight.
        {"past the end", R"("position": 1)", {0, 30, 90, 1}, {0, 40, 90, 1}},
        // The offset turns every bone; half mixes go half way.
        {"offset rotation", R"("position": 0.5, "rotation": -45)", {0, 15, 45, 1}, {0, 25, 45, 1}},
        {"half mixes",
         R"("position": 0.5, "rotateMix": 0.5, "translateMix": 0.5)",
         {0, 7.5f, 45, 1},
         {0, 12.5f, 45, 1}},
    };
    for (const Case& c : cases) {
        for (const char* speed : {"true", "false"}) {
            std::string path = kStraight;
            path.insert(1, std::string("\"constantSpeed\": ") + speed + ", ");
            auto l = Load(PathSkeleton(c.constraint, path).c_str(), kNoRegions);
            ASSERT_TRUE(l.data) << c.name << ": " << l.error;
            skel::Skeleton s(*l.data);
            s.UpdateWorldTransform();
            const std::string what = std::string(c.name) + (speed[0] == 't' ? " (constant speed)" : "");
            ExpectPose(*s.FindBone("b1"), c.b1, what);
            ExpectPose(*s.FindBone("b2"), c.b2, what);
        }
    }
}

TEST(SkeletonKitPath, CurveAndItsStoredLengths) {
    skel::SetYDown(false);
    // One bezier from (0, 0) through the controls (10, 0) and (20, 10) to
    // (20, 20). With the stored length 40, half way along is the curve's
    // parameter 0.5: (13.75, 6.25), where the tangent runs at 45 degrees.
    const char* curve = R"({"type": "path", "constantSpeed": false, "vertexCount": 6,
        "vertices": [-10,0, 0,0, 10,0, 20,10, 20,20, 20,30], "lengths": [40, 80]})";
    auto l = Load(PathSkeleton(R"("position": 0.5)", curve).c_str(), kNoRegions);
    ASSERT_TRUE(l.data) << l.error;
    skel::Skeleton s(*l.data);
    s.UpdateWorldTransform();
    ExpectPose(*s.FindBone("b1"), {13.75f, 6.25f, 45, 1}, "curve");

    // At constant speed the same point lies where the measured arc length
    // reaches the position: the bone stays on the curve and on its tangent.
    std::string constant = curve;
    constant.replace(constant.find("false"), 5, "true");
    auto c = Load(PathSkeleton(R"("position": 0.5)", constant).c_str(), kNoRegions);
    ASSERT_TRUE(c.data) << c.error;
    skel::Skeleton cs(*c.data);
    cs.UpdateWorldTransform();
    const skel::Bone& b1 = *cs.FindBone("b1");
    // By symmetry of the control polygon about the line x + y = 20, the
    // middle of the arc is the parameter 0.5 as well.
    EXPECT_NEAR(b1.worldX, 13.75f, 0.05f);
    EXPECT_NEAR(b1.worldY, 6.25f, 0.05f);
    EXPECT_NEAR(b1.WorldRotationX(), 45, 0.5f);

    // A closed path wraps positions past its end back to its start. This
    // ring runs up the y axis to (0, 30) and straight back down.
    const char* ring = R"({"type": "path", "closed": true, "vertexCount": 6,
        "vertices": [0,10, 0,0, 0,10, 0,20, 0,30, 0,20], "lengths": [30, 60]})";
    auto r = Load(
        PathSkeleton(R"("positionMode": "fixed", "position": 2, "spacingMode": "fixed", "spacing": -6)", ring).c_str(),
        kNoRegions);
    ASSERT_TRUE(r.data) << r.error;
    skel::Skeleton rs(*r.data);
    rs.UpdateWorldTransform();
    ExpectPose(*rs.FindBone("b1"), {0, 2, 90, 1}, "ring");
    ExpectPose(*rs.FindBone("b2"), {0, 4, -90, 1}, "ring, 4 before the end");
}

TEST(SkeletonKitPath, TimelinesMoveTheConstraintAndBadPathsChangeNothing) {
    skel::SetYDown(false);
    const char* anims = R"({"slide": {"path": {"follow": {
        "position": [{"time": 0, "position": 0}, {"time": 1, "position": 0.5}],
        "mix": [{"time": 0, "rotateMix": 0, "translateMix": 1}]}}}})";
    auto l = Load(PathSkeleton(R"("position": 0)", kStraight, anims).c_str(), kNoRegions);
    ASSERT_TRUE(l.data) << l.error;
    skel::Skeleton s(*l.data);
    l.data->FindAnimation("slide")->Apply(s, 0, 0.5f, false, nullptr, 1, true, false);
    s.UpdateWorldTransform();
    // Position 0.25 of 30; without rotation the bones keep their own angle.
    ExpectPose(*s.FindBone("b1"), {0, 7.5f, 0, 1}, "timeline");
    ExpectPose(*s.FindBone("b2"), {0, 17.5f, 0, 1}, "timeline");
    s.SetToSetupPose();
    s.UpdateWorldTransform();
    ExpectPose(*s.FindBone("b1"), {0, 0, 90, 1}, "setup again");

    // A path of one point, or stored lengths too short for its curves,
    // leaves the bones at their own pose.
    for (const char* bad : {R"({"type": "path", "vertexCount": 3, "vertices": [0,-10, 0,0, 0,10], "lengths": [1]})",
                            R"({"type": "path", "constantSpeed": false, "vertexCount": 6,
                                "vertices": [0,-10, 0,0, 0,10, 0,20, 0,30, 0,40], "lengths": []})"}) {
        auto b = Load(PathSkeleton(R"("position": 0.5)", bad).c_str(), kNoRegions);
        ASSERT_TRUE(b.data) << b.error;
        skel::Skeleton bs(*b.data);
        bs.UpdateWorldTransform();
        ExpectPose(*bs.FindBone("b1"), {0, 0, 0, 1}, bad);
    }

    // Unknown names and modes fail the load with a reason.
    const std::pair<std::string, const char*> errors[] = {
        {R"({"skeleton": {}, "bones": [{"name": "root"}], "slots": [],
            "path": [{"name": "p", "bones": ["root"], "target": "nowhere"}]})",
         "Path target slot not found: nowhere"},
        {PathSkeleton(R"("rotateMode": "sideways")", kStraight), "Unknown path rotate mode: sideways"},
        {PathSkeleton("\"position\": 0", kStraight, R"({"a": {"path": {"other": {"position": []}}}})"),
         "Path constraint not found: other"},
    };
    for (const auto& [json, message] : errors) {
        auto e = Load(json.c_str(), kNoRegions);
        EXPECT_FALSE(e.data);
        EXPECT_NE(e.error.find(message), std::string::npos) << e.error;
    }
}

// One bone turned by two animations: "hold" keeps it at 0 and "spin" turns
// it from 170 to 190 degrees over a second.
const char* kSpin = R"({"skeleton": {"spine": "3.8.99"},
 "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "length": 10}],
 "animations": {
   "hold": {"bones": {"arm": {"rotate": [{"time": 0, "angle": 0}]}}},
   "spin": {"bones": {"arm": {"rotate": [{"time": 0, "angle": 170}, {"time": 1, "angle": 190}]}}},
   "quarter": {"bones": {"arm": {"rotate": [{"time": 0, "angle": 270}]}}},
   "rest": {"bones": {}}
 }})";

TEST(SkeletonKitState, RotationMixKeepsTheDirectionItStartedIn) {
    auto l = Load(kSpin, kNoRegions);
    ASSERT_TRUE(l.data) << l.error;
    skel::Skeleton s(*l.data);
    skel::AnimationStateData sd(*l.data);
    skel::AnimationState state(sd);
    const skel::Bone& arm = *s.FindBone("arm");
    // "spin" mixed at half strength over "hold" on a higher track: once it
    // passes 180 degrees the short way would be the other way round, but the
    // mix keeps turning the way it began.
    state.SetAnimationByName(0, "hold", true);
    skel::TrackEntry* spin = state.SetAnimationByName(1, "spin", false);
    ASSERT_TRUE(spin);
    spin->alpha = 0.5f;
    const float steps[][2] = {{0, 85}, {0.25f, 87.5f}, {0.5f, 92.5f}, {0.2f, 94.5f}};
    for (const auto& [delta, rotation] : steps) {
        state.Update(delta);
        state.Apply(s);
        EXPECT_NEAR(arm.rotation, rotation, 1e-3f) << "after " << delta;
    }

    // A crossfade from an animation that leaves the arm alone mixes from
    // the setup pose and takes the short way on its first frame: 270
    // degrees is a quarter turn backwards.
    skel::Skeleton q(*l.data);
    skel::AnimationStateData qd(*l.data);
    qd.defaultMix = 1;
    skel::AnimationState quarter(qd);
    quarter.SetAnimationByName(0, "rest", true);
    quarter.Update(0);
    quarter.Apply(q);
    quarter.SetAnimationByName(0, "quarter", true);
    quarter.Update(0.25f);
    quarter.Apply(q);
    EXPECT_NEAR(q.FindBone("arm")->rotation, -22.5f, 1e-3f);
    quarter.Update(0.5f);
    quarter.Apply(q);
    EXPECT_NEAR(q.FindBone("arm")->rotation, -67.5f, 1e-3f);
}

}  // namespace
