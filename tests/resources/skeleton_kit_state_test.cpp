// The skeleton kit's animation state (events across loops, crossfades, queued
// and cleared entries with their notifications), bounding polygons and
// clipping against convex and concave clip polygons.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "skeleton_kit_fixture.h"

namespace {

using kit_fixture::Load;
using skel::EventType;

struct Heard {
    EventType type;
    std::string animation;
    std::string event;
    int32_t intValue = 0;
};

// Records every notification the state raises.
void Listen(skel::AnimationState& state, std::vector<Heard>* heard) {
    state.listener = [heard](skel::AnimationState&, EventType type, skel::TrackEntry* entry, const skel::Event* e) {
        heard->push_back({type, entry->animation->Name(), e ? e->data->name : "", e ? e->intValue : 0});
    };
}

int Count(const std::vector<Heard>& heard, EventType type, const std::string& event = "") {
    int n = 0;
    for (const Heard& h : heard) n += h.type == type && h.event == event;
    return n;
}

TEST(SkeletonKitState, EventsFireOncePerLoopAcrossTheWrap) {
    auto l = Load();
    ASSERT_TRUE(l.data) << l.error;
    // Steps that land on the loop's end and steps that straddle it.
    for (float step : {0.25f, 0.375f}) {
        skel::Skeleton s(*l.data);
        skel::AnimationStateData sd(*l.data);
        skel::AnimationState state(sd);
        std::vector<Heard> heard;
        Listen(state, &heard);
        state.SetAnimationByName(0, "walk", true);
        for (float t = 0; t < 3; t += step) {
            state.Update(step);
            state.Apply(s);
        }
        EXPECT_EQ(Count(heard, EventType::Start), 1) << step;
        EXPECT_EQ(Count(heard, EventType::Event, "step"), 3) << step;
        EXPECT_EQ(Count(heard, EventType::Event, "end"), 3) << step;
        EXPECT_EQ(Count(heard, EventType::Complete), 3) << step;
        // The event at the loop's end comes before that loop's completion.
        for (size_t i = 0; i < heard.size(); ++i)
            if (heard[i].type == EventType::Complete) {
                ASSERT_GT(i, 0u);
                EXPECT_EQ(heard[i - 1].event, "end") << step;
            }
        for (const Heard& h : heard) {
            if (h.event == "step") {
                EXPECT_EQ(h.intValue, 3);
            }
        }
    }
}

TEST(SkeletonKitState, CrossfadeHalfway) {
    auto l = Load();
    ASSERT_TRUE(l.data) << l.error;
    skel::Skeleton s(*l.data);
    skel::AnimationStateData sd(*l.data);
    EXPECT_TRUE(sd.SetMixByName("walk", "wave", 0.5f));
    EXPECT_FALSE(sd.SetMixByName("walk", "run", 0.5f));
    skel::AnimationState state(sd);
    std::vector<Heard> heard;
    Listen(state, &heard);
    state.SetAnimationByName(0, "walk", true);
    state.Update(0.5f);
    state.Apply(s);
    EXPECT_FLOAT_EQ(s.Bones()[1]->rotation, 135);
    skel::TrackEntry* wave = state.SetAnimationByName(0, "wave", false);
    ASSERT_TRUE(wave);
    EXPECT_FLOAT_EQ(wave->mixDuration, 0.5f);
    ASSERT_TRUE(wave->mixingFrom);
    state.Update(0.25f);
    state.Apply(s);
    // "walk" at 0.75 turns the arm to 157.5 and moves it by (15, 7.5); "wave"
    // holds 0. Half way, the rotation lies between the two and the
    // translation, which only "walk" keys, is half way back to the setup pose.
    const skel::Bone& arm = *s.Bones()[1];
    EXPECT_NEAR(arm.rotation, 123.75f, 1e-3f);
    EXPECT_NEAR(arm.x, 17.5f, 1e-4f);
    EXPECT_NEAR(arm.y, 23.75f, 1e-4f);
    EXPECT_EQ(Count(heard, EventType::Interrupt), 1);
    EXPECT_EQ(heard.back().type, EventType::Start);
    EXPECT_EQ(heard.back().animation, "wave");
    // Once the mix is done the old entry ends and is disposed.
    state.Update(0.25f);
    state.Apply(s);
    state.Update(0.1f);
    state.Apply(s);
    EXPECT_EQ(wave->mixingFrom, nullptr);
    EXPECT_EQ(Count(heard, EventType::End), 1);
    EXPECT_EQ(Count(heard, EventType::Dispose), 1);
    EXPECT_NEAR(arm.rotation, 90, 1e-4f);
    EXPECT_NEAR(arm.x, 10, 1e-4f);
}

TEST(SkeletonKitState, TrackTimeWithinTheAnimation) {
    auto l = Load();
    ASSERT_TRUE(l.data) << l.error;
    skel::AnimationStateData sd(*l.data);
    skel::AnimationState state(sd);
    skel::TrackEntry* e = state.SetAnimationByName(0, "wave", true);
    const struct {
        bool loop;
        float trackTime, expected;
    } cases[] = {{true, 0.5f, 0.5f}, {true, 4.5f, 0.5f}, {true, -0.5f, 1.5f}, {false, 4.5f, 2}, {false, -0.5f, 0}};
    for (const auto& c : cases) {
        e->loop = c.loop;
        e->trackTime = c.trackTime;
        EXPECT_FLOAT_EQ(e->AnimationTime(), c.expected) << c.loop << " " << c.trackTime;
    }
}

TEST(SkeletonKitState, QueuedEntriesAndClearing) {
    auto l = Load();
    ASSERT_TRUE(l.data) << l.error;
    skel::Skeleton s(*l.data);
    ASSERT_TRUE(s.SetSkinByName("red"));
    skel::AnimationStateData sd(*l.data);
    skel::AnimationState state(sd);
    std::vector<Heard> heard;
    Listen(state, &heard);
    const skel::Animation* walk = l.data->FindAnimation("walk");
    const skel::Animation* wave = l.data->FindAnimation("wave");
    state.SetAnimation(0, walk, false);
    skel::TrackEntry* queued = state.AddAnimation(0, wave, false, 0);
    EXPECT_FLOAT_EQ(queued->delay, 1);  // after walk's one second
    EXPECT_EQ(state.GetCurrent(0)->animation, walk);
    for (int i = 0; i < 5; ++i) {
        state.Update(0.25f);
        state.Apply(s);
    }
    EXPECT_EQ(state.GetCurrent(0), queued);
    EXPECT_EQ(Count(heard, EventType::Complete), 1);
    // "wave" clears the hand at one second.
    EXPECT_TRUE(s.FindSlot("hand")->GetAttachment());
    for (int i = 0; i < 4; ++i) {
        state.Update(0.25f);
        state.Apply(s);
    }
    EXPECT_EQ(s.FindSlot("hand")->GetAttachment(), nullptr);
    // Tracks above 0 start empty; an unknown name sets nothing.
    EXPECT_EQ(state.SetAnimationByName(2, "run", true), nullptr);
    EXPECT_EQ(state.GetCurrent(1), nullptr);
    EXPECT_EQ(state.GetCurrent(5), nullptr);
    const size_t before = heard.size();
    state.ClearTracks();
    EXPECT_EQ(state.GetCurrent(0), nullptr);
    ASSERT_GE(heard.size(), before + 2);
    EXPECT_EQ(heard[heard.size() - 2].type, EventType::End);
    EXPECT_EQ(heard.back().type, EventType::Dispose);
    EXPECT_FALSE(state.Apply(s));
}

TEST(SkeletonKitState, BoundsContainAndIntersect) {
    auto l = Load();
    ASSERT_TRUE(l.data) << l.error;
    skel::SetYDown(false);
    skel::Skeleton s(*l.data);
    s.UpdateWorldTransform();
    skel::SkeletonBounds bounds;
    bounds.Update(s, true);
    ASSERT_EQ(bounds.Polygons().size(), 1u);
    EXPECT_EQ(bounds.Polygons()[0].box->Name(), "hitbox");
    // The box (0..20, -5..5) on the arm covers x 5..15, y 20..40.
    EXPECT_NEAR(bounds.minX, 5, 1e-4f);
    EXPECT_NEAR(bounds.maxX, 15, 1e-4f);
    EXPECT_NEAR(bounds.minY, 20, 1e-4f);
    EXPECT_NEAR(bounds.maxY, 40, 1e-4f);
    EXPECT_TRUE(bounds.AabbContainsPoint(10, 30));
    EXPECT_FALSE(bounds.AabbContainsPoint(20, 30));
    EXPECT_EQ(bounds.ContainsPoint(10, 30), &bounds.Polygons()[0]);
    EXPECT_EQ(bounds.ContainsPoint(20, 30), nullptr);
    EXPECT_EQ(bounds.IntersectsSegment(0, 30, 30, 30), &bounds.Polygons()[0]);
    EXPECT_EQ(bounds.IntersectsSegment(0, 0, 1, 1), nullptr);
    EXPECT_TRUE(bounds.AabbIntersectsSegment(0, 30, 30, 30));
    EXPECT_TRUE(bounds.AabbIntersectsSegment(10, 0, 10, 100));  // vertical
    EXPECT_FALSE(bounds.AabbIntersectsSegment(0, 0, 100, 0));
    EXPECT_TRUE(bounds.AabbIntersectsSegment(9, 29, 11, 31));                      // inside the box
    EXPECT_FALSE(skel::SkeletonBounds::PolygonContainsPoint({0, 0, 1, 1}, 0, 0));  // not a polygon
    // Without the box slot's attachment there are no polygons.
    s.SetAttachment("hit", "");
    bounds.Update(s, true);
    EXPECT_TRUE(bounds.Polygons().empty());
    EXPECT_FALSE(bounds.AabbContainsPoint(0, 0));
}

// The clip polygon as a skeleton with one slot on an unmoved root.
struct Clip {
    kit_fixture::Loaded l;
    std::unique_ptr<skel::Skeleton> s;
    const skel::ClippingAttachment* clip = nullptr;
    explicit Clip(const std::string& vertices, int count) {
        const std::string json = R"({"bones": [{"name": "root"}], "slots": [{"name": "c", "bone": "root",
            "attachment": "c"}], "skins": {"default": {"c": {"c": {"type": "clipping", "end": "c", "vertexCount": )" +
                                 std::to_string(count) + R"(, "vertices": )" + vertices + "}}}}}";
        l = Load(json.c_str());
        if (!l.data) return;
        skel::SetYDown(false);
        s = std::make_unique<skel::Skeleton>(*l.data);
        s->UpdateWorldTransform();
        clip = static_cast<const skel::ClippingAttachment*>(s->Slots()[0]->GetAttachment());
    }
};

float Area(const skel::SkeletonClipping& c) {
    float area = 0;
    const auto& v = c.ClippedVertices();
    const auto& t = c.ClippedTriangles();
    for (size_t i = 0; i + 2 < t.size(); i += 3) {
        const float* a = &v[t[i] * 2];
        const float* b = &v[t[i + 1] * 2];
        const float* d = &v[t[i + 2] * 2];
        area += std::fabs((b[0] - a[0]) * (d[1] - a[1]) - (b[1] - a[1]) * (d[0] - a[0])) / 2;
    }
    return area;
}

TEST(SkeletonKitClipping, TriangleAgainstSquare) {
    Clip c("[0,0, 10,0, 10,10, 0,10]", 4);
    ASSERT_TRUE(c.clip) << c.l.error;
    const skel::Slot& slot = *c.s->Slots()[0];
    skel::SkeletonClipping clipping;
    clipping.ClipStart(slot, *c.clip);
    ASSERT_TRUE(clipping.IsClipping());
    // The triangle covers the whole square; its uvs are x / 20, y / 20.
    const float vertices[] = {0, 0, 20, 0, 0, 20};
    const float uvs[] = {0, 0, 1, 0, 0, 1};
    const uint16_t triangles[] = {0, 1, 2};
    clipping.ClipTriangles(vertices, triangles, 3, uvs);
    EXPECT_NEAR(Area(clipping), 100, 1e-3f);
    const auto& v = clipping.ClippedVertices();
    const auto& uv = clipping.ClippedUVs();
    ASSERT_EQ(v.size(), uv.size());
    for (size_t i = 0; i < v.size(); i += 2) {
        EXPECT_GE(v[i], -1e-4f);
        EXPECT_LE(v[i], 10 + 1e-4f);
        EXPECT_NEAR(uv[i], v[i] / 20, 1e-5f);
        EXPECT_NEAR(uv[i + 1], v[i + 1] / 20, 1e-5f);
    }
    // A triangle outside the square leaves nothing; one inside stays whole.
    const float outside[] = {30, 30, 40, 30, 30, 40};
    clipping.ClipTriangles(outside, triangles, 3, uvs);
    EXPECT_TRUE(clipping.ClippedTriangles().empty());
    const float inside[] = {1, 1, 3, 1, 1, 3};
    clipping.ClipTriangles(inside, triangles, 3, uvs);
    EXPECT_NEAR(Area(clipping), 2, 1e-4f);
    // Clipping ends at the clip's end slot.
    clipping.ClipEnd(slot);
    EXPECT_FALSE(clipping.IsClipping());
}

TEST(SkeletonKitClipping, TriangleAgainstConcavePolygon) {
    // An L: the square 0..20 without its top-right quarter; given clockwise.
    Clip c("[0,0, 0,20, 10,20, 10,10, 20,10, 20,0]", 6);
    ASSERT_TRUE(c.clip) << c.l.error;
    skel::SkeletonClipping clipping;
    clipping.ClipStart(*c.s->Slots()[0], *c.clip);
    ASSERT_TRUE(clipping.IsClipping());
    const float vertices[] = {-100, -100, 100, -100, 0, 100};
    const float uvs[] = {0, 0, 1, 0, 0.5f, 1};
    const uint16_t triangles[] = {0, 1, 2};
    clipping.ClipTriangles(vertices, triangles, 3, uvs);
    EXPECT_NEAR(Area(clipping), 300, 1e-2f);
    const auto& v = clipping.ClippedVertices();
    const auto& uv = clipping.ClippedUVs();
    for (size_t i = 0; i < v.size(); i += 2) {
        // Nothing inside the missing quarter; uvs follow the triangle's map.
        EXPECT_FALSE(v[i] > 10.01f && v[i + 1] > 10.01f) << v[i] << "," << v[i + 1];
        EXPECT_NEAR(uv[i], (v[i] + 100) / 200, 1e-4f);
        EXPECT_NEAR(uv[i + 1], (v[i + 1] + 100) / 200, 1e-4f);
    }
    clipping.ClipEnd();
    EXPECT_FALSE(clipping.IsClipping());
    EXPECT_TRUE(clipping.ClippedVertices().empty());
}

}  // namespace
