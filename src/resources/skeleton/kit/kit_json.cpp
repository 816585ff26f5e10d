// The animation tool's JSON skeleton export: setup data (bones, slots,
// constraints, skins with their attachments, events). Animations are read by
// kit_json_animation.cpp. Every value is type-checked and every index is
// checked against what it refers to; a malformed file fails with a message.
#include "resources/skeleton/kit/kit_json.h"

#include <json-c/json.h>

#include <cstdlib>

namespace skel {
namespace json {

// Turns the text of a skeleton export into a SkeletonData in one pass over a json-c tree.
// ReadSkeletonData parses the text, fills a JsonReader with the target, the loader and the scale,
// and runs the Read methods in dependency order, since later sections look up bones, slots and
// skins by name in what earlier ones stored. The small helpers at the top fold missing and wrongly
// typed members into a fallback, so the readers test only for what they require. A failing step
// records its message through Fail and returns false or null, which ends the chain and discards
// the partly built data.
json_object* Get(json_object* o, const char* key) {
    json_object* v = nullptr;
    if (!o || !json_object_is_type(o, json_type_object)) return nullptr;
    // json-c represents a JSON null as a null pointer, so a member written as null looks the same
    // as a missing one and callers use their fallback.
    return json_object_object_get_ex(o, key, &v) ? v : nullptr;
}

// Integers and doubles both count, because an exporter may write 1 or 1.0 for the same field.
// Numeric strings do not count.
bool IsNumber(json_object* v) {
    return v && (json_object_is_type(v, json_type_double) || json_object_is_type(v, json_type_int));
}

float Float(json_object* o, const char* key, float fallback) {
    json_object* v = Get(o, key);
    return IsNumber(v) ? static_cast<float>(json_object_get_double(v)) : fallback;
}

// Reads through double, so 3.7 becomes 3, truncated toward zero. The range test comes before the
// cast because converting an out-of-range double to int32_t is undefined; it is written in
// positive form so that NaN fails it too and gives the fallback.
int32_t Int(json_object* o, const char* key, int32_t fallback) {
    json_object* v = Get(o, key);
    if (!IsNumber(v)) return fallback;
    const double d = json_object_get_double(v);
    if (!(d > -2147483648.0 && d < 2147483647.0)) return fallback;
    return static_cast<int32_t>(d);
}

bool Bool(json_object* o, const char* key, bool fallback) {
    json_object* v = Get(o, key);
    return v && json_object_is_type(v, json_type_boolean) ? json_object_get_boolean(v) != 0 : fallback;
}

// The returned pointer belongs to the json-c object and lasts no longer than the tree. Whatever
// must outlive the tree has to be copied before ReadSkeletonData releases the root.
const char* String(json_object* o, const char* key, const char* fallback) {
    json_object* v = Get(o, key);
    return v && json_object_is_type(v, json_type_string) ? json_object_get_string(v) : fallback;
}

// Null stands for both missing and not an array. Length turns that null into 0, so loops over an
// optional section simply do not run.
json_object* Array(json_object* o, const char* key) {
    json_object* v = Get(o, key);
    return v && json_object_is_type(v, json_type_array) ? v : nullptr;
}

json_object* Object(json_object* o, const char* key) {
    json_object* v = Get(o, key);
    return v && json_object_is_type(v, json_type_object) ? v : nullptr;
}

// A non-null argument must really be an array, since json-c's length call does not accept other
// types. Callers get it from Array or test the type first.
size_t Length(json_object* array) { return array ? json_object_array_length(array) : 0; }

json_object* At(json_object* array, size_t i) { return json_object_array_get_idx(array, i); }

// A null or empty array succeeds with an empty result, so callers that need a certain count must
// compare sizes themselves. On failure the output holds the elements converted before the bad one.
bool Floats(json_object* array, float scale, std::vector<float>* out) {
    out->clear();
    const size_t n = Length(array);
    out->reserve(n);
    for (size_t i = 0; i < n; ++i) {
        json_object* v = At(array, i);
        if (!IsNumber(v)) return false;
        out->push_back(static_cast<float>(json_object_get_double(v)) * scale);
    }
    return true;
}

// Reads two hex digits per channel, in either case. "FF8000" gives 255/255 = 1, 128/255 = about
// 0.502 and 0, with alpha left at 1. The output is assigned only after all digits have passed, so
// a failed parse leaves the caller's colour as it was. The hadAlpha pointer may be null.
bool ParseColor(const char* hex, Color* out, bool* hadAlpha) {
    const std::string_view s(hex);
    if (s.size() != 6 && s.size() != 8) return false;
    // Alpha starts at 1 because a six-digit colour runs the loop for three channels and never
    // writes the fourth.
    float channels[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < s.size() / 2; ++i) {
        int32_t value = 0;
        for (size_t j = 0; j < 2; ++j) {
            const char ch = s[i * 2 + j];
            int32_t digit;
            if (ch >= '0' && ch <= '9')
                digit = ch - '0';
            else if (ch >= 'a' && ch <= 'f')
                digit = ch - 'a' + 10;
            else if (ch >= 'A' && ch <= 'F')
                digit = ch - 'A' + 10;
            else
                return false;
            // The first digit is the high one: "8F" goes 0, then 8, then 8 * 16 + 15 = 143.
            value = value * 16 + digit;
        }
        channels[i] = static_cast<float>(value) / 255.0f;
    }
    *out = {channels[0], channels[1], channels[2], channels[3]};
    if (hadAlpha) *hadAlpha = s.size() == 8;
    return true;
}

}  // namespace json

using namespace json;

// Returns false in every case so that a reader can store the message and leave in one statement. A
// later call replaces the earlier message.
bool JsonReader::Fail(std::string message) {
    error = std::move(message);
    return false;
}

// Builds the bone list in file order. A bone is appended only when fully read, so index equals its
// position in the list, and the parent lookup can find only bones that came before it.
bool JsonReader::ReadBones(json_object* root) {
    json_object* bones = Array(root, "bones");
    for (size_t i = 0; i < Length(bones); ++i) {
        json_object* map = At(bones, i);
        const char* name = String(map, "name", nullptr);
        if (!name) return Fail("Bone without a name");
        auto bone = std::make_unique<BoneData>();
        // Taken before the push, so it is the place this bone is about to get. Weighted vertices
        // refer to bones by this number.
        bone->index = static_cast<int32_t>(data->bones.size());
        bone->name = name;
        if (const char* parent = String(map, "parent", nullptr)) {
            // Because the bone being read is not in the list yet, it cannot name itself or a later
            // bone as its parent. That rules out cycles and keeps parents ahead of their children.
            // A bone without a parent member keeps the default parent.
            bone->parent = data->FindBone(parent);
            if (!bone->parent) return Fail(std::string("Parent bone not found: ") + parent);
        }
        // Lengths and positions are distances and take the import scale; rotation, scale and shear
        // below do not depend on the unit and are stored as read.
        bone->length = Float(map, "length", 0) * scale;
        bone->x = Float(map, "x", 0) * scale;
        bone->y = Float(map, "y", 0) * scale;
        bone->rotation = Float(map, "rotation", 0);
        bone->scaleX = Float(map, "scaleX", 1);
        bone->scaleY = Float(map, "scaleY", 1);
        bone->shearX = Float(map, "shearX", 0);
        bone->shearY = Float(map, "shearY", 0);
        const std::string_view mode = String(map, "transform", "normal");
        if (mode == "normal")
            bone->transformMode = TransformMode::Normal;
        else if (mode == "onlyTranslation")
            bone->transformMode = TransformMode::OnlyTranslation;
        else if (mode == "noRotationOrReflection")
            bone->transformMode = TransformMode::NoRotationOrReflection;
        else if (mode == "noScale")
            bone->transformMode = TransformMode::NoScale;
        else if (mode == "noScaleOrReflection")
            bone->transformMode = TransformMode::NoScaleOrReflection;
        else
            return Fail("Unknown transform mode: " + std::string(mode));
        data->bones.push_back(std::move(bone));
    }
    // A missing or mistyped bones section reads as zero bones and ends up here, so later readers
    // can count on at least one bone.
    if (data->bones.empty()) return Fail("Skeleton has no bones");
    return true;
}

// Slots are stored in file order with index equal to position, as bones are. Draw-order keys and
// skin entries refer to slots by that index, so entries must not be skipped or reordered here.
bool JsonReader::ReadSlots(json_object* root) {
    json_object* slots = Array(root, "slots");
    for (size_t i = 0; i < Length(slots); ++i) {
        json_object* map = At(slots, i);
        const char* name = String(map, "name", nullptr);
        const char* boneName = String(map, "bone", "");
        if (!name) return Fail("Slot without a name");
        auto slot = std::make_unique<SlotData>();
        slot->index = static_cast<int32_t>(data->slots.size());
        slot->name = name;
        slot->boneData = data->FindBone(boneName);
        if (!slot->boneData) return Fail(std::string("Slot bone not found: ") + boneName);
        if (const char* color = String(map, "color", nullptr))
            if (!ParseColor(color, &slot->color, nullptr)) return Fail(std::string("Bad slot color: ") + color);
        if (const char* dark = String(map, "dark", nullptr)) {
            if (!ParseColor(dark, &slot->darkColor, nullptr)) return Fail(std::string("Bad slot dark color: ") + dark);
            // The dark colour is used without an alpha of its own, so one given in the file is
            // overwritten with 1. The flag below tells a slot with a black dark colour from a slot
            // with none.
            slot->darkColor.a = 1;
            slot->hasDarkColor = true;
        }
        slot->attachmentName = String(map, "attachment", "");
        const std::string_view blend = String(map, "blend", "normal");
        if (blend == "normal")
            slot->blendMode = BlendMode::Normal;
        else if (blend == "additive")
            slot->blendMode = BlendMode::Additive;
        else if (blend == "multiply")
            slot->blendMode = BlendMode::Multiply;
        else if (blend == "screen")
            slot->blendMode = BlendMode::Screen;
        else
            return Fail("Unknown blend mode: " + std::string(blend));
        data->slots.push_back(std::move(slot));
    }
    return true;
}

// Shared by IK and transform constraints, whose target is a bone. The word passed in what only
// opens the error messages. Bones are appended in file order, which matters to the IK check on
// parent and child, and the resulting pointers refer to bones owned by the skeleton data.
bool JsonReader::ReadConstraintBones(json_object* map, const char* what, std::vector<BoneData*>* bones,
                                     BoneData** target) {
    json_object* list = Array(map, "bones");
    for (size_t i = 0; i < Length(list); ++i) {
        json_object* v = At(list, i);
        const char* name = v && json_object_is_type(v, json_type_string) ? json_object_get_string(v) : "";
        BoneData* bone = data->FindBone(name);
        if (!bone) return Fail(std::string(what) + " bone not found: " + name);
        bones->push_back(bone);
    }
    const char* targetName = String(map, "target", "");
    *target = data->FindBone(targetName);
    if (!*target) return Fail(std::string(what) + " target bone not found: " + targetName);
    return true;
}

// Reads the three constraint kinds into separate lists. Bones must be loaded first, and slots too,
// because a path constraint targets a slot. Each order value is kept as a field; the lists
// themselves stay in file order.
bool JsonReader::ReadConstraints(json_object* root) {
    json_object* ik = Array(root, "ik");
    for (size_t i = 0; i < Length(ik); ++i) {
        json_object* map = At(ik, i);
        auto c = std::make_unique<IkConstraintData>();
        c->name = String(map, "name", "");
        c->order = Int(map, "order", 0);
        if (!ReadConstraintBones(map, "IK", &c->bones, &c->target)) return false;
        // The count is checked before the next test indexes the second bone, so the two checks
        // must stay in this order.
        if (c->bones.empty() || c->bones.size() > 2) return Fail("IK constraint needs one or two bones: " + c->name);
        // Comparing pointers is enough, since both come from the same bone list. The parent must
        // be the first bone directly; a grandparent fails.
        if (c->bones.size() == 2 && c->bones[1]->parent != c->bones[0])
            return Fail("IK constraint's second bone is not a child of the first: " + c->name);
        c->mix = Float(map, "mix", 1);
        c->softness = Float(map, "softness", 0) * scale;
        // The boolean is stored as a sign, 1 or -1, the same form the IK timeline uses for its
        // keys.
        c->bendDirection = Bool(map, "bendPositive", true) ? 1 : -1;
        c->compress = Bool(map, "compress", false);
        c->stretch = Bool(map, "stretch", false);
        c->uniform = Bool(map, "uniform", false);
        data->ikConstraints.push_back(std::move(c));
    }
    json_object* transform = Array(root, "transform");
    for (size_t i = 0; i < Length(transform); ++i) {
        json_object* map = At(transform, i);
        auto c = std::make_unique<TransformConstraintData>();
        c->name = String(map, "name", "");
        c->order = Int(map, "order", 0);
        if (!ReadConstraintBones(map, "Transform constraint", &c->bones, &c->target)) return false;
        c->local = Bool(map, "local", false);
        c->relative = Bool(map, "relative", false);
        c->offsetRotation = Float(map, "rotation", 0);
        c->offsetX = Float(map, "x", 0) * scale;
        c->offsetY = Float(map, "y", 0) * scale;
        c->offsetScaleX = Float(map, "scaleX", 0);
        c->offsetScaleY = Float(map, "scaleY", 0);
        c->offsetShearY = Float(map, "shearY", 0);
        // Two spellings are accepted for each mix. The inner call supplies the fallback of the
        // outer one, so rotateMix wins, then mixRotate, then 1. The single translate and scale
        // mixes fall back to the x members mixX and mixScaleX.
        c->rotateMix = Float(map, "rotateMix", Float(map, "mixRotate", 1));
        c->translateMix = Float(map, "translateMix", Float(map, "mixX", 1));
        c->scaleMix = Float(map, "scaleMix", Float(map, "mixScaleX", 1));
        c->shearMix = Float(map, "shearMix", Float(map, "mixShearY", 1));
        data->transformConstraints.push_back(std::move(c));
    }
    json_object* path = Array(root, "path");
    for (size_t i = 0; i < Length(path); ++i) {
        json_object* map = At(path, i);
        auto c = std::make_unique<PathConstraintData>();
        c->name = String(map, "name", "");
        c->order = Int(map, "order", 0);
        // ReadConstraintBones cannot serve here, because it resolves the target as a bone while a
        // path constraint's target is a slot. The bone loop is therefore repeated.
        json_object* list = Array(map, "bones");
        for (size_t b = 0; b < Length(list); ++b) {
            json_object* v = At(list, b);
            const char* name = v && json_object_is_type(v, json_type_string) ? json_object_get_string(v) : "";
            BoneData* bone = data->FindBone(name);
            if (!bone) return Fail(std::string("Path bone not found: ") + name);
            c->bones.push_back(bone);
        }
        const char* targetName = String(map, "target", "");
        c->target = data->FindSlot(targetName);
        if (!c->target) return Fail(std::string("Path target slot not found: ") + targetName);
        const std::string_view positionMode = String(map, "positionMode", "percent");
        if (positionMode == "fixed")
            c->positionMode = PositionMode::Fixed;
        else if (positionMode == "percent")
            c->positionMode = PositionMode::Percent;
        else
            return Fail("Unknown path position mode: " + std::string(positionMode));
        const std::string_view spacingMode = String(map, "spacingMode", "length");
        if (spacingMode == "length")
            c->spacingMode = SpacingMode::Length;
        else if (spacingMode == "fixed")
            c->spacingMode = SpacingMode::Fixed;
        else if (spacingMode == "percent")
            c->spacingMode = SpacingMode::Percent;
        else
            return Fail("Unknown path spacing mode: " + std::string(spacingMode));
        const std::string_view rotateMode = String(map, "rotateMode", "tangent");
        if (rotateMode == "tangent")
            c->rotateMode = RotateMode::Tangent;
        else if (rotateMode == "chain")
            c->rotateMode = RotateMode::Chain;
        else if (rotateMode == "chainScale")
            c->rotateMode = RotateMode::ChainScale;
        else
            return Fail("Unknown path rotate mode: " + std::string(rotateMode));
        c->offsetRotation = Float(map, "rotation", 0);
        // Fixed positions and length or fixed spacings are in skeleton units.
        c->position = Float(map, "position", 0);
        // The mode must be known before this line. With scale 0.5, a fixed position of 100 becomes
        // 50, while a percent position of 0.25 stays 0.25. Path timelines apply the same rule to
        // their keys.
        if (c->positionMode == PositionMode::Fixed) c->position *= scale;
        c->spacing = Float(map, "spacing", 0);
        if (c->spacingMode != SpacingMode::Percent) c->spacing *= scale;
        c->rotateMix = Float(map, "rotateMix", Float(map, "mixRotate", 1));
        c->translateMix = Float(map, "translateMix", Float(map, "mixX", 1));
        data->pathConstraints.push_back(std::move(c));
    }
    return true;
}

// Reads either vertex layout into the attachment. The verticesLength argument counts floats, two
// per vertex, not vertices. The bone list must be complete, since weighted entries are checked
// against its size. On failure the attachment may be partly filled and has to be dropped, as the
// callers do.
bool JsonReader::ReadVertices(json_object* map, int32_t verticesLength, VertexAttachment* attachment) {
    std::vector<float> values;
    if (!Floats(Array(map, "vertices"), 1, &values)) return Fail("Bad vertices in attachment " + attachment->Name());
    if (verticesLength < 0 || verticesLength % 2 != 0) return Fail("Bad vertex count in " + attachment->Name());
    attachment->worldVerticesLength = verticesLength;
    // The size alone tells the layouts apart. Plain vertices take exactly two floats each, while a
    // weighted vertex takes at least five (a count and one group of four), so a weighted list of
    // the right vertex count is always longer.
    if (values.size() == static_cast<size_t>(verticesLength)) {
        for (float& v : values) v *= scale;
        attachment->vertices = std::move(values);
        return true;
    }
    // Weighted: per vertex a bone count, then bone index, x, y, weight.
    const size_t boneCount = data->bones.size();
    int32_t vertexCount = 0;
    for (size_t i = 0; i < values.size();) {
        const float countValue = values[i++];
        // The positive form of the test also turns away NaN, and it comes before the cast because
        // a negative or huge float must not be converted to size_t.
        if (!(countValue >= 0 && countValue <= static_cast<float>(boneCount)))
            return Fail("Bad weighted vertices in " + attachment->Name());
        const size_t n = static_cast<size_t>(countValue);
        // Each influence takes four floats, so the whole group must still fit. With 9 values and a
        // first count of 2, i is 1 and 1 + 2 * 4 = 9 just fits. A zero count is refused, which
        // also covers fractions below 1 after the cast.
        if (n == 0 || i + n * 4 > values.size()) return Fail("Bad weighted vertices in " + attachment->Name());
        // The bones list interleaves counts and indices, while vertices holds x, y and weight per
        // influence. A vertex given as 2, 0, 5, 6, 0.5, 3, 7, 8, 0.5 adds 2, 0, 3 to bones and, at
        // scale 1, 5, 6, 0.5, 7, 8, 0.5 to vertices. A non-empty bones list is what later marks
        // the attachment as weighted.
        attachment->bones.push_back(static_cast<int32_t>(n));
        for (size_t end = i + n * 4; i < end; i += 4) {
            const float index = values[i];
            if (!(index >= 0 && index < static_cast<float>(boneCount)))
                return Fail("Bad bone index in vertices of " + attachment->Name());
            attachment->bones.push_back(static_cast<int32_t>(index));
            attachment->vertices.push_back(values[i + 1] * scale);
            attachment->vertices.push_back(values[i + 2] * scale);
            // The weight is a share, not a distance, so it is not scaled.
            attachment->vertices.push_back(values[i + 3]);
        }
        ++vertexCount;
    }
    // Catches a list whose groups are well formed but describe more or fewer vertices than the
    // attachment declares.
    if (vertexCount * 2 != verticesLength) return Fail("Vertex count mismatch in " + attachment->Name());
    return true;
}

// Builds one attachment from its JSON entry, choosing the class by the type member, with region as
// the default. Regions and meshes come from the loader, which writes its own message into error;
// the other kinds are made here. Null means failure with error already set. A linked mesh comes
// back without geometry, which ReadSkins fills in later.
std::unique_ptr<Attachment> JsonReader::ReadAttachment(json_object* map, const std::string& skinName, int32_t slotIndex,
                                                       const std::string& entryName) {
    // The entry's key is the default name, and the resulting name is the default path. An entry
    // keyed "hand" with name "hand-a" and no path therefore loads the path "hand-a".
    const std::string name = String(map, "name", entryName.c_str());
    const std::string path = String(map, "path", name.c_str());
    const std::string_view type = String(map, "type", "region");
    auto readColor = [&](Color* color) {
        const char* hex = String(map, "color", nullptr);
        // The chain stops at the first true: no colour keeps the attachment's default, a good one
        // is stored, and a bad one reaches Fail, which makes the whole result false.
        return !hex || ParseColor(hex, color, nullptr) || Fail("Bad color in attachment " + name);
    };
    if (type == "region") {
        auto a = loader->NewRegion(name, path, &error);
        if (!a) return nullptr;
        a->x = Float(map, "x", 0) * scale;
        a->y = Float(map, "y", 0) * scale;
        a->scaleX = Float(map, "scaleX", 1);
        a->scaleY = Float(map, "scaleY", 1);
        a->rotation = Float(map, "rotation", 0);
        a->width = Float(map, "width", 32) * scale;
        a->height = Float(map, "height", 32) * scale;
        if (!readColor(&a->color)) return nullptr;
        // Called last because position, scale, rotation and size must all be set first.
        a->UpdateOffset();
        return a;
    }
    if (type == "mesh" || type == "linkedmesh") {
        auto a = loader->NewMesh(name, path, &error);
        if (!a) return nullptr;
        if (!readColor(&a->color)) return nullptr;
        a->width = Float(map, "width", 0) * scale;
        a->height = Float(map, "height", 0) * scale;
        // A parent member, not the type string, decides that the mesh is linked. The parent may
        // sit in a skin that has not been read yet, so the link is queued with a raw pointer to
        // the mesh; the skin takes ownership of the mesh itself.
        if (const char* parent = String(map, "parent", nullptr)) {
            // The member deform is looked up first, then timelines, and true applies when neither
            // is a boolean.
            const bool inherit = Bool(map, "deform", Bool(map, "timelines", true));
            linkedMeshes_.push_back({a.get(), String(map, "skin", ""), slotIndex, parent, inherit});
            a->inheritDeform = inherit;
            return a;
        }
        // Fail returns bool, which cannot become a unique_ptr, so the comma expression discards it
        // and returns null. The uvs come in pairs, so an odd count is malformed.
        if (!Floats(Array(map, "uvs"), 1, &a->regionUVs) || a->regionUVs.size() % 2 != 0)
            return Fail("Bad uvs in mesh " + name), nullptr;
        // The uv list sets the expected vertex length: 4 vertices have 8 uv floats and must have 8
        // plain vertex floats, or weighted groups for 4 vertices.
        if (!ReadVertices(map, static_cast<int32_t>(a->regionUVs.size()), a.get())) return nullptr;
        std::vector<float> triangles;
        if (!Floats(Array(map, "triangles"), 1, &triangles) || triangles.size() % 3 != 0)
            return Fail("Bad triangles in mesh " + name), nullptr;
        const float vertexCount = static_cast<float>(a->regionUVs.size() / 2);
        for (float t : triangles) {
            // Indices arrive as floats and are tested before the narrowing cast. With 8 uv floats
            // there are 4 vertices, so 3 passes and 4 fails.
            if (!(t >= 0 && t < vertexCount)) return Fail("Triangle index out of range in mesh " + name), nullptr;
            a->triangles.push_back(static_cast<uint16_t>(t));
        }
        // The file counts hull vertices; the field counts floats, so a hull of 4 is stored as 8.
        a->hullLength = Int(map, "hull", 0) * 2;
        a->UpdateUVs();
        return a;
    }
    if (type == "boundingbox") {
        auto a = std::make_unique<BoundingBoxAttachment>(name);
        // There are no uvs to take the size from, so the file states the vertex count, doubled
        // here because ReadVertices expects the number of floats.
        if (!ReadVertices(map, Int(map, "vertexCount", 0) * 2, a.get())) return nullptr;
        return a;
    }
    if (type == "clipping") {
        auto a = std::make_unique<ClippingAttachment>(name);
        if (const char* end = String(map, "end", nullptr)) a->endSlot = data->FindSlot(end);
        if (!ReadVertices(map, Int(map, "vertexCount", 0) * 2, a.get())) return nullptr;
        return a;
    }
    if (type == "point") {
        auto a = std::make_unique<PointAttachment>(name);
        a->x = Float(map, "x", 0) * scale;
        a->y = Float(map, "y", 0) * scale;
        a->rotation = Float(map, "rotation", 0);
        return a;
    }
    if (type == "path") {
        auto a = std::make_unique<PathAttachment>(name);
        a->closed = Bool(map, "closed", false);
        a->constantSpeed = Bool(map, "constantSpeed", true);
        if (!ReadVertices(map, Int(map, "vertexCount", 0) * 2, a.get())) return nullptr;
        // Lengths are distances along the path, so they are scaled while being read, unlike the
        // raw values ReadVertices asks for and scales itself.
        if (!Floats(Array(map, "lengths"), scale, &a->lengths)) return Fail("Bad lengths in path " + name), nullptr;
        return a;
    }
    Fail("Unknown attachment type: " + std::string(type) + " (skin " + skinName + ")");
    return nullptr;
}

// {"slot": {"attachment": {...}}} of one skin.
bool JsonReader::ReadSkinAttachments(Skin& skin, json_object* slots) {
    // A skin without attachments is valid and stays empty.
    if (!slots) return true;
    json_object_object_foreach(slots, slotName, slotMap) {
        const int32_t slotIndex = data->FindSlotIndex(slotName);
        if (slotIndex < 0) return Fail(std::string("Skin slot not found: ") + slotName);
        if (!json_object_is_type(slotMap, json_type_object)) return Fail(std::string("Bad skin slot: ") + slotName);
        json_object_object_foreach(slotMap, entryName, entryMap) {
            if (!json_object_is_type(entryMap, json_type_object))
                return Fail(std::string("Bad attachment: ") + entryName);
            auto attachment = ReadAttachment(entryMap, skin.Name(), slotIndex, entryName);
            if (!attachment) return false;
            // Stored under the entry's key, not under the attachment's own name. Linked-mesh
            // parents and deform timelines are looked up by this key as well.
            skin.SetAttachment(slotIndex, entryName, std::move(attachment));
        }
    }
    return true;
}

// Accepts both layouts of the section: an array of objects with a name and an attachments member,
// or an object that maps each skin name straight to its slots. Links are resolved after all skins
// are stored, because a linked mesh may name a parent in a skin that comes later.
bool JsonReader::ReadSkins(json_object* root) {
    json_object* skins = Get(root, "skins");
    auto add = [&](const std::string& name, json_object* attachments) {
        auto skin = std::make_unique<Skin>(name);
        if (!ReadSkinAttachments(*skin, attachments)) return false;
        // The raw pointer stays valid after the move below, since moving a unique_ptr does not
        // move the Skin it owns.
        if (name == "default") data->defaultSkin = skin.get();
        data->skins.push_back(std::move(skin));
        return true;
    };
    if (skins && json_object_is_type(skins, json_type_array)) {
        for (size_t i = 0; i < Length(skins); ++i) {
            json_object* map = At(skins, i);
            if (!add(String(map, "name", ""), Object(map, "attachments"))) return false;
        }
    } else if (skins && json_object_is_type(skins, json_type_object)) {
        json_object_object_foreach(skins, skinName, skinMap) {
            if (!json_object_is_type(skinMap, json_type_object)) return Fail(std::string("Bad skin: ") + skinName);
            if (!add(skinName, skinMap)) return false;
        }
    }
    for (const LinkedMesh& linked : linkedMeshes_) {
        // A link that names no skin refers to the default skin, not to the skin holding the linked
        // mesh.
        const Skin* skin = linked.skin.empty() ? data->defaultSkin : data->FindSkin(linked.skin);
        if (!skin) return Fail("Skin not found: " + linked.skin);
        const Attachment* parent = skin->GetAttachment(linked.slotIndex, linked.parent);
        // The type test must precede the static_cast below, because only a mesh may be viewed as
        // one.
        if (!parent || parent->Type() != AttachmentType::Mesh) return Fail("Parent mesh not found: " + linked.parent);
        const auto& p = static_cast<const MeshAttachment&>(*parent);
        if (p.parentMesh) return Fail("Parent mesh is itself linked: " + linked.parent);
        MeshAttachment& m = *linked.mesh;
        m.parentMesh = const_cast<MeshAttachment*>(&p);
        // The geometry is copied, so the linked mesh has its own lists and later changes to one do
        // not show in the other. The region, colour and size set in ReadAttachment are kept.
        m.bones = p.bones;
        m.vertices = p.vertices;
        m.worldVerticesLength = p.worldVerticesLength;
        m.regionUVs = p.regionUVs;
        m.triangles = p.triangles;
        m.hullLength = p.hullLength;
        // Runs after regionUVs is filled, as it does for a mesh that carries its own uvs.
        m.UpdateUVs();
    }
    return true;
}

// Event definitions give the defaults that event keys in animations fall back to, so they must be
// stored before the animations are read.
bool JsonReader::ReadEvents(json_object* root) {
    json_object* events = Object(root, "events");
    if (!events) return true;
    json_object_object_foreach(events, name, map) {
        auto e = std::make_unique<EventData>();
        e->name = name;
        e->intValue = Int(map, "int", 0);
        e->floatValue = Float(map, "float", 0);
        if (const char* s = String(map, "string", nullptr)) {
            e->stringValue = s;
            // Kept apart from the text so that an event defined with an empty string differs from
            // one with no string.
            e->hasString = true;
        }
        data->events.push_back(std::move(e));
    }
    return true;
}

// Returns the finished data, or null with error_ set. The text needs no terminating zero, since
// its length is passed to the tokener.
std::unique_ptr<SkeletonData> SkeletonJson::ReadSkeletonData(std::string_view text) {
    error_.clear();
    json_tokener* tokener = json_tokener_new();
    if (!tokener) {
        error_ = "Out of memory";
        return nullptr;
    }
    json_object* root = json_tokener_parse_ex(tokener, text.data(), static_cast<int>(text.size()));
    // The status must be read before the tokener is freed. Text that stops in the middle of a
    // value does not report success and is rejected below.
    const bool complete = json_tokener_get_error(tokener) == json_tokener_success;
    json_tokener_free(tokener);
    if (!complete || !root || !json_object_is_type(root, json_type_object)) {
        // A complete document whose top value is, say, an array still has a tree that must be
        // released here.
        if (root) json_object_put(root);
        error_ = "Invalid skeleton JSON";
        return nullptr;
    }
    auto data = std::make_unique<SkeletonData>();
    JsonReader reader;
    // The reader only borrows the data; the unique_ptr above keeps ownership, so each early return
    // frees everything read so far.
    reader.data = data.get();
    reader.loader = &loader_;
    reader.scale = scale;
    if (json_object* skeleton = Object(root, "skeleton")) {
        data->hash = String(skeleton, "hash", "");
        data->version = String(skeleton, "spine", "");
        data->x = Float(skeleton, "x", 0);
        data->y = Float(skeleton, "y", 0);
        data->width = Float(skeleton, "width", 0);
        data->height = Float(skeleton, "height", 0);
        data->fps = Float(skeleton, "fps", 30);
    }
    // Tests just the first character: a version starting with 3 leaves the flag false, one
    // starting with 4 sets it, and an absent version counts as the older format. It must be set
    // before ReadAnimations, where it decides how curve arrays are read.
    reader.version4 = !data->version.empty() && data->version[0] >= '4';
    // The order is part of the contract. Slots name bones, constraints name bones and slots, skins
    // check bone and slot references, and animations refer to all of these and to events. The &&
    // chain stops at the first failure, so its message is the one reported.
    const bool ok = reader.ReadBones(root) && reader.ReadSlots(root) && reader.ReadConstraints(root) &&
                    reader.ReadSkins(root) && reader.ReadEvents(root) && reader.ReadAnimations(root);
    // Released once for both outcomes. The message in reader.error is an owned string and does not
    // depend on the tree.
    json_object_put(root);
    if (!ok) {
        error_ = reader.error;
        return nullptr;
    }
    return data;
}

}  // namespace skel
