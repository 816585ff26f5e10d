// Attachments: their local geometry, texture coordinates and world vertices;
// skins that hold them; the lookups of skeleton data.
#include "resources/skeleton/kit/kit_internal.h"

namespace skel {
namespace {
// Corner order of a region's eight floats: bottom-left, upper-left,
// upper-right, bottom-right (x, y each), in the attachment's y-up space.
enum { kBLX = 0, kBLY, kULX, kULY, kURX, kURY, kBRX, kBRY };
}  // namespace

// Computes the four corners in the bone's space from size, scale, rotation, position and region.
// SetRegion does not call it, so it has to run again after the region or any of those values
// changes.
void RegionAttachment::UpdateOffset() {
    // Without a usable region the image is taken as untrimmed, and the corners span the full width
    // and height.
    float regionWidth = width, regionHeight = height, originalWidth = width, originalHeight = height;
    float offsetX = 0, offsetY = 0;
    if (region && region->originalWidth > 0 && region->originalHeight > 0) {
        regionWidth = static_cast<float>(region->width);
        regionHeight = static_cast<float>(region->height);
        originalWidth = static_cast<float>(region->originalWidth);
        originalHeight = static_cast<float>(region->originalHeight);
        offsetX = static_cast<float>(region->offsetX);
        offsetY = static_cast<float>(region->offsetY);
    }
    // Attachment units per original image pixel. With width 100, original width 50 and scaleX 1
    // this is 2; a trimmed part 30 pixels wide at offset 5 then runs from -50 + 10 = -40 to -40 +
    // 60 = 20.
    const float regionScaleX = originalWidth != 0 ? width / originalWidth * scaleX : 0;
    const float regionScaleY = originalHeight != 0 ? height / originalHeight * scaleY : 0;
    // The full image is centred on the attachment's origin; the offset then moves the corner in to
    // where the kept pixels begin.
    const float localX = -width / 2 * scaleX + offsetX * regionScaleX;
    const float localY = -height / 2 * scaleY + offsetY * regionScaleY;
    const float localX2 = localX + regionWidth * regionScaleX;
    const float localY2 = localY + regionHeight * regionScaleY;
    const float cs = CosDeg(rotation), sn = SinDeg(rotation);
    // Each product is shared by two corners. The translation is added to the cosine terms only, so
    // that every corner sum gets x or y exactly once.
    const float localXCos = localX * cs + x, localXSin = localX * sn;
    const float localYCos = localY * cs + y, localYSin = localY * sn;
    const float localX2Cos = localX2 * cs + x, localX2Sin = localX2 * sn;
    const float localY2Cos = localY2 * cs + y, localY2Sin = localY2 * sn;
    offset[kBLX] = localXCos - localYSin;
    offset[kBLY] = localYCos + localXSin;
    offset[kULX] = localXCos - localY2Sin;
    offset[kULY] = localY2Cos + localXSin;
    offset[kURX] = localX2Cos - localY2Sin;
    offset[kURY] = localY2Cos + localX2Sin;
    offset[kBRX] = localX2Cos - localYSin;
    offset[kBRY] = localYCos + localX2Sin;
}

// Stores the pointer without owning it and assigns the texture coordinates to the corners. Null
// clears the region but leaves the old coordinates in place. The corner positions come from
// UpdateOffset.
void RegionAttachment::SetRegion(const AtlasRegion* r) {
    region = r;
    if (!r) return;
    if (r->rotate) {
        // Packed turned a quarter counter-clockwise: the image's top edge
        // runs up the left side of the packed rectangle.
        uvs[kULX] = r->u;
        uvs[kULY] = r->v2;
        uvs[kURX] = r->u;
        uvs[kURY] = r->v;
        uvs[kBRX] = r->u2;
        uvs[kBRY] = r->v;
        uvs[kBLX] = r->u2;
        uvs[kBLY] = r->v2;
    } else {
        // Upright in the page: v is the top edge of the packed rectangle, so the upper corners
        // take v and the lower ones v2.
        uvs[kULX] = r->u;
        uvs[kULY] = r->v;
        uvs[kURX] = r->u2;
        uvs[kURY] = r->v;
        uvs[kBRX] = r->u2;
        uvs[kBRY] = r->v2;
        uvs[kBLX] = r->u;
        uvs[kBLY] = r->v2;
    }
}

// Moves the four corners through the bone's world transform. Corner i goes to out[off + i *
// stride] and the float after it, so a stride above 2 leaves room for other vertex data in
// between. UpdateOffset must have filled offset.
void RegionAttachment::ComputeWorldVertices(const Bone& bone, float* out, int32_t off, int32_t stride) const {
    const float bx = bone.worldX, by = bone.worldY, a = bone.a, b = bone.b, c = bone.c, d = bone.d;
    for (int32_t corner = 0; corner < 4; ++corner) {
        const float ox = offset[corner * 2], oy = offset[corner * 2 + 1];
        out[off] = ox * a + oy * b + bx;
        out[off + 1] = ox * c + oy * d + by;
        off += stride;
    }
}

// start and count are in floats, two per vertex, while stride is the distance between vertices in
// out. Without bones the slot's own bone moves all vertices; with them each vertex blends several
// bones.
void VertexAttachment::ComputeWorldVertices(const Slot& slot, int32_t start, int32_t count, float* out, int32_t off,
                                            int32_t stride) const {
    // Requests outside the attachment's vertices are cut to them.
    if (start < 0 || count <= 0 || start >= worldVerticesLength) return;
    if (start + count > worldVerticesLength) count = worldVerticesLength - start;
    const int32_t end = off + (count >> 1) * stride;
    const std::vector<float>& deform = slot.deform;
    if (bones.empty()) {
        // Here a deform holds complete positions that replace the attachment's own. One of any
        // other size is ignored, and the plain vertices are used.
        const bool useDeform = deform.size() == static_cast<size_t>(worldVerticesLength);
        const float* v = useDeform ? deform.data() : vertices.data();
        // With too few vertices nothing is written, and out keeps what it held.
        if (!useDeform && vertices.size() < static_cast<size_t>(worldVerticesLength)) return;
        const Bone& bone = slot.GetBone();
        const float x = bone.worldX, y = bone.worldY, a = bone.a, b = bone.b, c = bone.c, d = bone.d;
        for (int32_t i = start, w = off; w < end; i += 2, w += stride) {
            const float vx = v[i], vy = v[i + 1];
            out[w] = vx * a + vy * b + x;
            out[w + 1] = vx * c + vy * d + y;
        }
        return;
    }
    // Weighted: skip the bones and weights of the vertices before start.
    size_t v = 0, skip = 0;
    // For each vertex, bones holds a count and then that many bone indices. With bones {2, 0, 3,
    // 1, 5} and start 2, one vertex is skipped: v becomes 3, at the next count, and skip becomes
    // 2.
    for (int32_t i = 0; i < start; i += 2) {
        const size_t n = static_cast<size_t>(bones[v]);
        v += n + 1;
        skip += n;
    }
    // The indices refer to the whole skeleton's bone list; the slot's bone serves only to reach
    // it.
    const auto& skeletonBones = slot.GetBone().GetSkeleton().Bones();
    // Weighted deforms hold an offset per bone of each vertex.
    const bool useDeform = deform.size() == vertices.size() / 3 * 2;
    // Each bone of a vertex has three floats in vertices (x, y, weight) and two in deform, so the
    // skipped bones are counted times 3 and times 2. With skip 2, b starts at 6 and f at 4.
    for (int32_t w = off, b = static_cast<int32_t>(skip * 3), f = static_cast<int32_t>(skip * 2); w < end;
         w += stride) {
        float wx = 0, wy = 0;
        // The end of this vertex's indices, taken before the loop steps v off the count and onto
        // the first index. After the loop v is at the next vertex's count.
        const size_t n = v + 1 + static_cast<size_t>(bones[v]);
        for (++v; v < n; ++v, b += 3, f += 2) {
            const Bone& bone = *skeletonBones[static_cast<size_t>(bones[v])];
            float vx = vertices[static_cast<size_t>(b)], vy = vertices[static_cast<size_t>(b) + 1];
            const float weight = vertices[static_cast<size_t>(b) + 2];
            if (useDeform) {
                vx += deform[static_cast<size_t>(f)];
                vy += deform[static_cast<size_t>(f) + 1];
            }
            // The position is given in each bone's own space, moved to the world by that bone and
            // added by weight. Weights are used as stored and not normalised.
            wx += (vx * bone.a + vy * bone.b + bone.worldX) * weight;
            wy += (vx * bone.c + vy * bone.d + bone.worldY) * weight;
        }
        out[w] = wx;
        out[w + 1] = wy;
    }
}

// Maps regionUVs, fractions of the original untrimmed image, to the page. Call it after the region
// or regionUVs change. Without a region the origin 0 and size 1 leave the values unchanged.
void MeshAttachment::UpdateUVs() {
    uvs.resize(regionUVs.size());
    float u = 0, v = 0, w = 1, h = 1;
    if (region && region->page && region->page->width > 0 && region->page->height > 0) {
        const float tw = static_cast<float>(region->page->width), th = static_cast<float>(region->page->height);
        const float ow = static_cast<float>(region->originalWidth), oh = static_cast<float>(region->originalHeight);
        const float pw = static_cast<float>(region->width), ph = static_cast<float>(region->height);
        const float ox = static_cast<float>(region->offsetX), oy = static_cast<float>(region->offsetY);
        u = region->u;
        v = region->v;
        if (region->rotate) {
            // Rotated, the image's vertical axis runs along the page's u and its horizontal axis
            // backwards along v. So the trimmed top strip moves u back, the trimmed right strip
            // moves v back, and 1 - regionUVs[i] reverses the direction.
            u -= (oh - oy - ph) / tw;
            v -= (ow - ox - pw) / th;
            w = oh / tw;
            h = ow / th;
            for (size_t i = 0; i + 1 < uvs.size(); i += 2) {
                uvs[i] = u + regionUVs[i + 1] * w;
                uvs[i + 1] = v + (1 - regionUVs[i]) * h;
            }
            return;
        }
        // Moves the origin back to where the untrimmed image would begin. With u = 0.25, a left
        // trim of 10, an original width of 100 and a page 200 wide, u becomes 0.2 and w 0.5, so a
        // mesh value of 0.1 lands on 0.25 again.
        u -= ox / tw;
        // offsetY counts from the image's bottom while v grows downwards, so the strip trimmed off
        // the top is what remains of the original height.
        v -= (oh - oy - ph) / th;
        w = ow / tw;
        h = oh / th;
    } else if (region) {
        // Without a page size the trim can't be converted, so the mesh is stretched over the
        // packed rectangle itself.
        u = region->u;
        v = region->v;
        w = region->u2 - region->u;
        h = region->v2 - region->v;
    }
    for (size_t i = 0; i + 1 < uvs.size(); i += 2) {
        uvs[i] = u + regionUVs[i] * w;
        uvs[i + 1] = v + regionUVs[i + 1] * h;
    }
}

namespace {
// The atlas region an attachment's image path names; nullptr with the error
// set when the atlas has none.
const AtlasRegion* RegionFor(const Atlas* atlas, const std::string& name, const std::string& path, const char* kind,
                             std::string* error) {
    const AtlasRegion* region = atlas ? atlas->FindRegion(path) : nullptr;
    if (!region && error) *error = "Region not found in atlas: " + path + " (" + kind + " attachment: " + name + ")";
    return region;
}
}  // namespace

// Null, with the error set, when the atlas lacks the image. The attachment points to the atlas's
// region, so the atlas must outlive it. Its corners are still to be computed with UpdateOffset
// once size and placement are set.
std::unique_ptr<RegionAttachment> AtlasAttachmentLoader::NewRegion(const std::string& name, const std::string& path,
                                                                   std::string* error) const {
    const AtlasRegion* region = RegionFor(atlas_, name, path, "region", error);
    if (!region) return nullptr;
    auto attachment = std::make_unique<RegionAttachment>(name);
    attachment->path = path;
    attachment->SetRegion(region);
    return attachment;
}

std::unique_ptr<MeshAttachment> AtlasAttachmentLoader::NewMesh(const std::string& name, const std::string& path,
                                                               std::string* error) const {
    const AtlasRegion* region = RegionFor(atlas_, name, path, "mesh", error);
    if (!region) return nullptr;
    auto attachment = std::make_unique<MeshAttachment>(name);
    attachment->path = path;
    // Only the region is linked here; UpdateUVs has to follow when regionUVs are filled.
    attachment->region = region;
    return attachment;
}

// One entry per pair of slot and name. Setting a pair again destroys the attachment it held, so
// pointers got from GetAttachment for that pair become invalid; those of other pairs stay good.
void Skin::SetAttachment(int32_t slotIndex, const std::string& name, std::unique_ptr<Attachment> attachment) {
    for (auto& e : entries_)
        if (e.slotIndex == slotIndex && e.name == name) {
            e.attachment = std::move(attachment);
            return;
        }
    entries_.push_back({slotIndex, name, std::move(attachment)});
}

// Null can mean that the pair has no entry or that a null attachment was stored for it.
Attachment* Skin::GetAttachment(int32_t slotIndex, std::string_view name) const {
    for (const auto& e : entries_)
        if (e.slotIndex == slotIndex && e.name == name) return e.attachment.get();
    return nullptr;
}

namespace {
// First exact match in list order, or null. It needs a public `name` member, which is why skins
// and animations, asked through Name(), have loops of their own.
template <typename T>
T* FindNamed(const std::vector<std::unique_ptr<T>>& list, std::string_view name) {
    for (const auto& item : list)
        if (item->name == name) return item.get();
    return nullptr;
}
}  // namespace

BoneData* SkeletonData::FindBone(std::string_view wanted) const { return FindNamed(bones, wanted); }
SlotData* SkeletonData::FindSlot(std::string_view wanted) const { return FindNamed(slots, wanted); }
// Returns the index stored in the slot data, not its position in the list, and -1 for an unknown
// name.
int32_t SkeletonData::FindSlotIndex(std::string_view wanted) const {
    const SlotData* s = FindSlot(wanted);
    return s ? s->index : -1;
}
Skin* SkeletonData::FindSkin(std::string_view wanted) const {
    for (const auto& s : skins)
        if (s->Name() == wanted) return s.get();
    return nullptr;
}
EventData* SkeletonData::FindEvent(std::string_view wanted) const { return FindNamed(events, wanted); }
Animation* SkeletonData::FindAnimation(std::string_view wanted) const {
    for (const auto& a : animations)
        if (a->Name() == wanted) return a.get();
    return nullptr;
}

}  // namespace skel
