// The JSON skeleton reader's shared state and the json-c helpers its two
// files use (setup data in kit_json.cpp, animations in kit_json_animation.cpp).
#pragma once

#include "resources/skeleton/kit/kit_internal.h"

struct json_object;

namespace skel {
namespace json {
json_object* Get(json_object* o, const char* key);
bool IsNumber(json_object* v);
float Float(json_object* o, const char* key, float fallback);
int32_t Int(json_object* o, const char* key, int32_t fallback);
bool Bool(json_object* o, const char* key, bool fallback);
const char* String(json_object* o, const char* key, const char* fallback);
json_object* Array(json_object* o, const char* key);
json_object* Object(json_object* o, const char* key);
size_t Length(json_object* array);
json_object* At(json_object* array, size_t i);
// Every element a number, each times scale; false otherwise.
bool Floats(json_object* array, float scale, std::vector<float>* out);
// "RRGGBBAA" or "RRGGBB" (alpha 1).
bool ParseColor(const char* hex, Color* out, bool* hadAlpha);
}  // namespace json

struct JsonReader {
    SkeletonData* data = nullptr;
    const AtlasAttachmentLoader* loader = nullptr;
    float scale = 1;
    bool version4 = false;  // curves are absolute (time, value) points
    std::string error;

    bool Fail(std::string message);
    bool ReadBones(json_object* root);
    bool ReadSlots(json_object* root);
    bool ReadConstraints(json_object* root);
    bool ReadSkins(json_object* root);
    bool ReadEvents(json_object* root);
    bool ReadAnimations(json_object* root);

  private:
    struct LinkedMesh {
        MeshAttachment* mesh;
        std::string skin;
        int32_t slotIndex;
        std::string parent;
        bool inheritDeform;
    };
    std::vector<LinkedMesh> linkedMeshes_;

    bool ReadConstraintBones(json_object* map, const char* what, std::vector<BoneData*>* bones, BoneData** target);
    bool ReadVertices(json_object* map, int32_t verticesLength, VertexAttachment* attachment);
    std::unique_ptr<Attachment> ReadAttachment(json_object* map, const std::string& skinName, int32_t slotIndex,
                                               const std::string& entryName);
    bool ReadSkinAttachments(Skin& skin, json_object* slots);
    bool ReadAnimation(const std::string& name, json_object* map);
    // Keys of a curve timeline: times, `channels` values each from read(key,
    // out), and the curves; false (with the error set) on malformed keys.
    template <typename ReadValues>
    bool ReadCurveKeys(json_object* keys, CurveTimeline& timeline, ReadValues read, const std::string& what);
    // unitValues: the curve's values run 0 to 1 over the span (deform keys).
    bool ReadCurve(json_object* key, CurveTimeline& timeline, size_t k, bool unitValues);
    bool ReadDeform(json_object* attachments, bool nested4, std::vector<std::unique_ptr<Timeline>>* timelines);
};

}  // namespace skel
