// Drawing posed skeletons: slot by slot into the vertex batch, with the slot
// blend modes, the tint-black uniform of user shaders and clipping.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "graphics/builtins/draw_switches.h"
#include "graphics/gpu_state.h"
#include "graphics/graphics.h"
#include "graphics/primitives.h"
#include "graphics/shaders/shader.h"
#include "graphics/texture_table.h"
#include "graphics/vertex_batch.h"
#include "resources/skeleton/skeleton_sprite.h"
#include "resources/sprite.h"
#include "values/instance.h"

namespace {

// Blend factors (the device's numbering).
constexpr uint32_t kOne = 2, kInvSrcColour = 4, kSrcAlpha = 5, kInvSrcAlpha = 6, kDestColour = 9;

// The tint-black uniform of the shader last drawn with, and the last tint
// given to it.
struct TintCache {
    // Draws skeletons by posing a state and sending its attachments as triangles to the vertex
    // batch. The public draw methods choose the state, either the instance's own or a temporary
    // one, set animation and skin, pose it, and only then call DrawSkeleton or DrawBounds, which
    // read the pose and do not change it. DrawSkeleton walks the slots in draw order, and a clip
    // begun at one slot acts on later ones, so that order matters. The vertex buffer and the tint
    // cache are shared by all skeleton draws until Skeleton_ResetDrawState.
    const CShader* shader = nullptr;
    // Below zero means that there is no shader or that it lacks the uniform; the tint step is then
    // left out.
    int32_t uniform = -1;
    float last[4] = {};
    // Forces the next upload whatever the last values are. Without it a first tint of four zeros
    // would equal the initial array and never be sent.
    bool stale = true;
};

// What skeleton drawing keeps from draw to draw. Reset() at shut-down
// leaves the state of process start: the next run's shaders may be made at
// the addresses of this run's, and a cache keyed by a freed shader's
// address would hand them its uniform.
struct SkeletonDrawState {
    // World vertices of one attachment; only grows, in powers of two, so a
    // frame's drawing allocates nothing once the largest mesh has been seen.
    std::vector<float> world;
    TintCache tint;

    // Assigning a fresh object also gives up the vertex buffer, so no pointer from WorldVertices
    // may be held across this.
    void Reset() { *this = SkeletonDrawState{}; }
};
SkeletonDrawState g_skeletonDraw;

// Returns the shared buffer with room for at least the given number of floats: a first request for
// 100 grows it to 128. Old contents are not cleared, and the pointer holds only until the next
// call, which may move the buffer.
float* WorldVertices(size_t floats) {
    std::vector<float>& world = g_skeletonDraw.world;
    if (world.size() < floats) {
        size_t n = 64;
        while (n < floats) n *= 2;
        world.resize(n);
    }
    return world.data();
}

// Two triangles that share the diagonal from corner 0 to corner 2.
const uint16_t kQuad[6] = {0, 1, 2, 2, 3, 0};

// The layout written straight into batch memory. Its size must stay equal to the stride of 24
// given to GR_Batch_AllocVerts: 8 bytes of texture coordinates, 4 of colour, 12 of position.
struct SkeletonDrawVertex {
    float u, v;
    uint32_t colour;
    float x, y, z;
};
static_assert(sizeof(SkeletonDrawVertex) == 24);

// Turns 0 to 1 into a byte, dropping the fraction: 0.5 gives 127. The mask keeps the value from
// spilling into the neighbouring channels when the four are packed.
uint32_t Channel(float v) { return static_cast<uint32_t>(v * 255.0f) & 0xFF; }

// A temporary state for one draw, posed without an instance.
struct Temporary {
    explicit Temporary(const CSkeletonSprite* sprite) : state(sprite) {}
    CSkeletonInstance state;
};

// A named animation or skin is set only when the state shows another one, so
// an instance drawn with its own state and names keeps playing and keeps the
// attachments the game set. Without a name the state starts over: the first
// animation from time 0 and the default skin in its setup pose.
void SetAnimationAndSkin(CSkeletonInstance& s, const char* animation, const char* skin) {
    if (!s.data) return;
    // Null and empty names are treated alike, here and for the skin.
    if (!animation || !*animation)
        s.SetAnimation(nullptr);
    else if (s.GetAnimationName(0) != animation)
        s.SetAnimation(animation);
    if (!skin || !*skin) {
        // Going back to the default skin is skipped when the data has none, and the state then
        // keeps the skin it has.
        if (s.data->defaultSkin) s.SetSkin(nullptr);
    } else if (s.GetSkinName() != skin) {
        s.SetSkin(skin);
    }
}

}  // namespace

// Expects a skeleton that is already posed. Colour has red in its lowest byte and, like alpha,
// multiplies the colours of slot, skeleton and attachment.
void CSkeletonSprite::DrawSkeleton(const skel::Skeleton& skeleton, uint32_t colour, float alpha) {
    CGPUState& gpu = GPUState();
    // Read once, so that saving, setting and restoring the blend states agree for the whole draw.
    const bool blendModes = Graphics_SkeletonBlendModesEnabled();
    uint32_t saved[4] = {};
    if (blendModes) {
        saved[0] = gpu.GetRenderState(kRS_SrcBlend);
        saved[1] = gpu.GetRenderState(kRS_DestBlend);
        saved[2] = gpu.GetRenderState(kRS_SrcBlendAlpha);
        saved[3] = gpu.GetRenderState(kRS_DestBlendAlpha);
    }
    const float cr = static_cast<float>(colour & 0xFF) / 255.0f;
    const float cg = static_cast<float>((colour >> 8) & 0xFF) / 255.0f;
    const float cb = static_cast<float>((colour >> 16) & 0xFF) / 255.0f;
    const CShader* shader = Shader_Current();
    // The uniform is looked up by name only when the shader has changed. The new shader has not
    // been given a tint from here, so the cached values are marked stale.
    if (shader != g_skeletonDraw.tint.shader) {
        g_skeletonDraw.tint.shader = shader;
        g_skeletonDraw.tint.stale = true;
        g_skeletonDraw.tint.uniform = shader ? GR_Shader_FindUniform(shader, "pw_SpineTintBlackColour") : -1;
    }
    const float depth = Graphics_GetDrawDepth();
    for (const skel::Slot* slot : skeleton.DrawOrder()) {
        const skel::Attachment* attachment = slot->GetAttachment();
        if (!attachment) continue;
        if (blendModes) {
            // Normal blending is the starting point and the cases change just the factors that
            // differ. The factors are set again for each drawn slot, so one slot's mode does not
            // carry over to the next.
            uint32_t src = kSrcAlpha, dst = kInvSrcAlpha;
            switch (slot->Data().blendMode) {
                case skel::BlendMode::Additive:
                    dst = kOne;
                    break;
                case skel::BlendMode::Multiply:
                    src = kDestColour;
                    break;
                case skel::BlendMode::Screen:
                    src = kOne;
                    dst = kInvSrcColour;
                    break;
                default:
                    break;
            }
            gpu.SetRenderState(kRS_SrcBlend, src);
            gpu.SetRenderState(kRS_DestBlend, dst);
            gpu.SetRenderState(kRS_SrcBlendAlpha, src);
            gpu.SetRenderState(kRS_DestBlendAlpha, dst);
        }
        skel::Color tint;
        const float* uvs = nullptr;
        const uint16_t* triangles = nullptr;
        size_t triangleCount = 0, vertexFloats = 0;
        // Stays at -1 when the attachment has no atlas page.
        int32_t texture = -1;
        float* world = nullptr;
        if (attachment->Type() == skel::AttachmentType::Region) {
            const auto& region = static_cast<const skel::RegionAttachment&>(*attachment);
            tint = region.color;
            // Four corners of two floats each.
            world = WorldVertices(8);
            region.ComputeWorldVertices(slot->GetBone(), world, 0, 2);
            uvs = region.uvs;
            triangles = kQuad;
            triangleCount = 6;
            vertexFloats = 8;
            if (region.region && region.region->page) texture = region.region->page->texture;
        } else if (attachment->Type() == skel::AttachmentType::Mesh) {
            const auto& mesh = static_cast<const skel::MeshAttachment&>(*attachment);
            tint = mesh.color;
            vertexFloats = static_cast<size_t>(mesh.worldVerticesLength);
            world = WorldVertices(vertexFloats);
            mesh.ComputeWorldVertices(*slot, 0, mesh.worldVerticesLength, world, 0, 2);
            uvs = mesh.uvs.data();
            triangles = mesh.triangles.data();
            triangleCount = mesh.triangles.size();
            if (mesh.region && mesh.region->page) texture = mesh.region->page->texture;
            // Each vertex needs its own u, v pair. A mesh with too few would be read past its end,
            // so its triangle count drops to 0 and nothing is drawn, while the slot still reaches
            // the clip check at the end of the loop.
            if (mesh.uvs.size() < vertexFloats) triangleCount = 0;
        } else if (attachment->Type() == skel::AttachmentType::Clipping) {
            if (!clipper_) clipper_ = std::make_unique<skel::SkeletonClipping>();
            // The clip stays active for the slots that follow until its end slot is reached. The
            // clipping attachment itself draws nothing.
            clipper_->ClipStart(*slot, static_cast<const skel::ClippingAttachment&>(*attachment));
            continue;
        } else {
            // The slot has nothing to draw, but it may be the one at which the active clip ends.
            if (clipper_) clipper_->ClipEnd(*slot);
            continue;
        }
        const skel::Color& sc = slot->color;
        const skel::Color& kc = skeleton.color;
        // Factors multiply: a slot at 0.5 and an attachment at 0.5, with the rest at 1, give 0.25,
        // which is packed as 63.
        const float r = sc.r * kc.r * tint.r * cr, g = sc.g * kc.g * tint.g * cg, b = sc.b * kc.b * tint.b * cb;
        const float a = sc.a * kc.a * tint.a * alpha;
        if (g_skeletonDraw.tint.uniform >= 0) {
            // A slot without a dark colour sends black. The fourth value sent is the alpha of the
            // whole draw, not that of the dark colour.
            const skel::Color dark = slot->hasDarkColor ? slot->darkColor : skel::Color{0, 0, 0, 1};
            const float values[4] = {dark.r * cr, dark.g * cg, dark.b * cb, alpha};
            if (g_skeletonDraw.tint.stale || std::memcmp(values, g_skeletonDraw.tint.last, sizeof values) != 0) {
                // Vertices already in the batch belong to the old tint, so they must be drawn
                // before the uniform changes. Comparing with the last values first avoids breaking
                // the batch for slots with equal tints.
                GR_Batch_Flush();
                std::memcpy(g_skeletonDraw.tint.last, values, sizeof values);
                GR_Shader_SetUniformFloats(g_skeletonDraw.tint.uniform, 4, values);
                g_skeletonDraw.tint.stale = false;
            }
        }
        const float* verts = world;
        if (clipper_ && clipper_->IsClipping() && triangleCount > 0) {
            // The clipper reads the original arrays, and then all the pointers and counts must be
            // switched together, because clipped indices refer to clipped vertices. The results
            // stay in the clipper's own arrays, so they are copied to the batch before the next
            // clip.
            clipper_->ClipTriangles(world, triangles, triangleCount, uvs);
            verts = clipper_->ClippedVertices().data();
            uvs = clipper_->ClippedUVs().data();
            triangles = clipper_->ClippedTriangles().data();
            triangleCount = clipper_->ClippedTriangles().size();
            vertexFloats = clipper_->ClippedVertices().size();
        }
        GR_Texture* gr = Texture_GetGRTexture(texture);
        if (triangleCount > 0 && gr) {
            // Alpha is the top byte and red the lowest, so opaque red is 0xFF0000FF.
            const uint32_t packed = Channel(a) << 24 | Channel(b) << 16 | Channel(g) << 8 | Channel(r);
            // The batch takes at most its own size in one request.
            size_t done = 0;
            while (done < triangleCount) {
                // Rounded down to a multiple of 3 so that no triangle is split between two
                // requests: a limit of 1000 gives 999.
                const size_t n = std::min(triangleCount - done, size_t(GR_Batch_GetMaxVerts() / 3 * 3));
                auto* out = static_cast<SkeletonDrawVertex*>(
                    GR_Batch_AllocVerts(kPrimTriangleList, gr, 24, static_cast<int32_t>(n)));
                // With no room given, the rest of this attachment is dropped and the loop goes on
                // to the next slot.
                if (!out) break;
                for (size_t i = 0; i < n; ++i) {
                    const size_t v = triangles[done + i];
                    // An index past the vertex data still has to fill its place, since the space
                    // is already reserved. It becomes a colourless vertex at 0,0. With 8 floats,
                    // index 3 reads up to float 7 and is valid, while index 4 would need float 9.
                    if (v * 2 + 1 >= vertexFloats) {
                        out[i] = SkeletonDrawVertex{0, 0, 0, 0, 0, depth};
                        continue;
                    }
                    out[i] =
                        SkeletonDrawVertex{uvs[v * 2], uvs[v * 2 + 1], packed, verts[v * 2], verts[v * 2 + 1], depth};
                }
                done += n;
            }
        }
        // Told after drawing, so that the slot which ends a clip is itself still clipped.
        if (clipper_) clipper_->ClipEnd(*slot);
    }
    // Ends a clip whose end slot was not met, which would otherwise cut into the next skeleton
    // drawn with this sprite. The clipper object itself is kept for reuse.
    if (clipper_) clipper_->ClipEnd();
    if (blendModes) {
        gpu.SetRenderState(kRS_SrcBlend, saved[0]);
        gpu.SetRenderState(kRS_DestBlend, saved[1]);
        gpu.SetRenderState(kRS_SrcBlendAlpha, saved[2]);
        gpu.SetRenderState(kRS_DestBlendAlpha, saved[3]);
    }
}

// Draws the outer box first and then each polygon as a closed outline, with the last point joined
// to the first. The bounds must come from a finished pose.
void CSkeletonSprite::DrawBounds(const skel::SkeletonBounds& bounds) {
    Draw_Line(bounds.minX, bounds.minY, bounds.maxX, bounds.minY);
    Draw_Line(bounds.maxX, bounds.minY, bounds.maxX, bounds.maxY);
    Draw_Line(bounds.maxX, bounds.maxY, bounds.minX, bounds.maxY);
    Draw_Line(bounds.minX, bounds.maxY, bounds.minX, bounds.minY);
    for (const skel::SkeletonBounds::Polygon& p : bounds.Polygons()) {
        const size_t n = p.vertices.size() / 2;
        for (size_t i = 0; i < n; ++i) {
            const size_t j = (i + 1) % n;
            Draw_Line(p.vertices[i * 2], p.vertices[i * 2 + 1], p.vertices[j * 2], p.vertices[j * 2 + 1]);
        }
    }
}

// When there is a current instance with a skeleton, its own state is posed and drawn, keeping its
// animation and skin. Otherwise DrawWith gets no names and no instance, and so draws a temporary
// state in its starting look.
void CSkeletonSprite::Draw(float frame, float x, float y, float xscale, float yscale, float angle, uint32_t colour,
                           float alpha) {
    skel::SetYDown(true);
    CInstance* current = Skeleton_CurrentInstance();
    if (CSkeletonInstance* s = current ? Skeleton_Get(current) : nullptr; s && s->skeleton) {
        s->Pose(frame, x, y, xscale, yscale, angle, current, nullptr);
        DrawSkeleton(*s->skeleton, colour, alpha);
        // Drawn after the skeleton so that the lines lie on top, from the bounds of the same pose.
        if (s->drawCollision && s->bounds) DrawBounds(*s->bounds);
        return;
    }
    DrawWith(nullptr, nullptr, frame, x, y, xscale, yscale, angle, colour, alpha, nullptr);
}

// With an instance that has a state, the animation, skin and pose are set on that state and remain
// after the draw. Without one, a temporary state is used and dropped at the end.
void CSkeletonSprite::DrawWith(const char* animation, const char* skin, float frame, float x, float y, float xscale,
                               float yscale, float angle, uint32_t colour, float alpha, CInstance* instance) {
    if (!IsValid()) return;
    skel::SetYDown(true);
    CSkeletonInstance* own = instance ? Skeleton_Get(instance) : nullptr;
    // Declared outside the block because own points into it until the draw is done.
    std::unique_ptr<Temporary> temp;
    if (!own) {
        temp = std::make_unique<Temporary>(this);
        own = &temp->state;
    }
    // Animation and skin have to be in place before Pose, which works out the pose to be drawn.
    SetAnimationAndSkin(*own, animation, skin);
    own->Pose(frame, x, y, xscale, yscale, angle, nullptr, nullptr);
    if (own->skeleton) DrawSkeleton(*own->skeleton, colour, alpha);
}

// Poses by a time instead of a frame, and uses a temporary state even when an instance is current,
// so no playing animation is disturbed. Empty names are passed on as null.
void CSkeletonSprite::DrawTime(const char* animation, const char* skin, float time, float x, float y, float xscale,
                               float yscale, float angle, uint32_t colour, float alpha) {
    if (!IsValid()) return;
    skel::SetYDown(true);
    Temporary temp(this);
    temp.state.SetAnimation(animation && *animation ? animation : nullptr);
    temp.state.SetSkin(skin && *skin ? skin : nullptr);
    temp.state.PoseByTime(time, x, y, xscale, yscale, angle);
    if (temp.state.skeleton) DrawSkeleton(*temp.state.skeleton, colour, alpha);
}

// Draws the source's look with another animation or skin. All changes go to a temporary copy, so
// the source is left as it was.
void CSkeletonSprite::DrawInstanceWith(const CSkeletonInstance& source, const char* animation, const char* skin,
                                       float frame, float x, float y, float xscale, float yscale, float angle,
                                       uint32_t colour, float alpha) {
    if (!IsValid() || !source.skeleton) return;
    skel::SetYDown(true);
    Temporary temp(this);
    CSkeletonInstance& copy = temp.state;
    // The copy must come first, so that the animation and skin set next replace what was taken
    // over from the source.
    copy.CopyFrom(source);
    copy.SetAnimation(animation && *animation ? animation : nullptr);
    copy.SetSkin(skin && *skin ? skin : nullptr);
    // Only whole frames are posed here: 3.7 is drawn as frame 3.
    copy.Pose(std::trunc(frame), x, y, xscale, yscale, angle, nullptr, nullptr);
    if (!copy.skeleton) return;
    // The source's attachments are put back by name after the skin and the pose have been set, so
    // that they win over what those chose. Slots that are empty in the source are passed over and
    // keep what the copy has there.
    for (const auto& slot : source.skeleton->Slots()) {
        if (const skel::Attachment* a = slot->GetAttachment())
            copy.SetAttachment(slot->Data().name.c_str(), a->Name().c_str(), true);
    }
    DrawSkeleton(*copy.skeleton, colour, alpha);
}

// Shows only the bounds, not the skeleton, and sets no skin on the temporary state.
void CSkeletonSprite::DrawCollision(const char* animation, float frame, float x, float y, float xscale, float yscale,
                                    float angle) {
    if (!IsValid()) return;
    skel::SetYDown(true);
    Temporary temp(this);
    temp.state.SetAnimation(animation && *animation ? animation : nullptr);
    temp.state.Pose(frame, x, y, xscale, yscale, angle, nullptr, nullptr);
    if (temp.state.bounds) DrawBounds(*temp.state.bounds);
}

// Clears the shared buffer and the tint cache; the clippers belong to the sprites and are not
// touched.
void Skeleton_ResetDrawState() { g_skeletonDraw.Reset(); }
