// Animations of the JSON skeleton export: bone, slot, constraint, deform,
// draw-order and event timelines, with linear, stepped and bezier curves.
#include <json-c/json.h>

#include <algorithm>

#include "resources/skeleton/kit/kit_json.h"

namespace skel {

using namespace json;

// Turns the animations section into Animation objects, each a list of timelines and a duration.
// ReadAnimations hands every named object to ReadAnimation, which walks its sections with
// ForEachMember, resolves each name to an index or pointer in the setup data, and builds one
// timeline per key list. Timelines with interpolated values pass a small read function to
// ReadCurveKeys, which stores times and values and then has ReadCurve set the easing. Bones,
// slots, constraints, skins and events must already be loaded, and scale and version4 must be set.
// The first failure stops the rest, and nothing of that animation is stored.
bool JsonReader::ReadCurve(json_object* key, CurveTimeline& t, size_t k, bool unitValues) {
    json_object* c = Get(key, "curve");
    // No curve member leaves the entry as it was created, the same result as the string "linear"
    // below.
    if (!c) return true;
    const size_t ch = static_cast<size_t>(t.channels);
    // Curves are stored key by key, one per channel. With 4 channels, key 2 owns entries 8 to 11.
    Curve* curves = &t.curves[k * ch];
    // Keeping both control x values within 0 to 1 makes time run forward along the whole curve, so
    // each moment has one value. The y values are left alone, which lets a curve overshoot its end
    // values.
    auto clampX = [](Curve& curve) {
        curve.cx1 = std::clamp(curve.cx1, 0.0f, 1.0f);
        curve.cx2 = std::clamp(curve.cx2, 0.0f, 1.0f);
    };
    if (json_object_is_type(c, json_type_string)) {
        const std::string_view s = json_object_get_string(c);
        if (s == "stepped") {
            // Every channel gets the mark, since each one has its own curve entry.
            for (size_t i = 0; i < ch; ++i) curves[i].type = Curve::kStepped;
            return true;
        }
        if (s == "linear") return true;
        return Fail("Unknown curve: " + std::string(s));
    }
    // In this form the member holds the first control x and the other three numbers sit beside it
    // in the key. A key with curve 0.25 and nothing else gives the points (0.25, 0) and (1, 1).
    if (IsNumber(c)) {
        Curve curve{Curve::kBezier, static_cast<float>(json_object_get_double(c)), Float(key, "c2", 0),
                    Float(key, "c3", 1), Float(key, "c4", 1)};
        clampX(curve);
        for (size_t i = 0; i < ch; ++i) curves[i] = curve;
        return true;
    }
    std::vector<float> v;
    // The type test comes first because Floats needs a real array; a boolean or an object stops
    // here.
    if (!json_object_is_type(c, json_type_array) || !Floats(c, 1, &v)) return Fail("Bad curve");
    if (!version4) {
        // The older array holds one curve already in unit coordinates, x1, y1, x2, y2, which is
        // copied to all channels below.
        if (v.size() != 4) return Fail("Bad curve");
        Curve curve{Curve::kBezier, v[0], v[1], v[2], v[3]};
        clampX(curve);
        for (size_t i = 0; i < ch; ++i) curves[i] = curve;
        return true;
    }
    // Absolute control points (time, value), four floats per value; they are
    // brought to the span's unit square.
    if (v.size() < 4 * ch) return Fail("Bad curve");
    // The last key has no following key, so there is no span to fit the points to and its curve
    // stays as created. This also keeps the reads of k + 1 in range.
    if (k + 1 >= t.times.size()) return true;
    const float t0 = t.times[k], t1 = t.times[k + 1];
    for (size_t i = 0; i < ch; ++i) {
        const float v0 = unitValues ? 0 : t.values[k * ch + i], v1 = unitValues ? 1 : t.values[(k + 1) * ch + i];
        // Both differences are divisors below, so equal times or equal values must be skipped
        // before the division. Only this channel is skipped; the others still get their curves.
        if (t1 <= t0 || v1 == v0) continue;  // a flat span stays linear
        // On the time axis, a span from 1 to 3 with a control time of 1.5 gives (1.5 - 1) / 2 =
        // 0.25. Channel i reads its four numbers from v[i * 4] on, so channel 1 starts at v[4].
        Curve curve{Curve::kBezier, (v[i * 4] - t0) / (t1 - t0), (v[i * 4 + 1] - v0) / (v1 - v0),
                    (v[i * 4 + 2] - t0) / (t1 - t0), (v[i * 4 + 3] - v0) / (v1 - v0)};
        clampX(curve);
        curves[i] = curve;
    }
    return true;
}

// Fills times, values and curves for n keys. The read function must write one float for each of
// the timeline's channels at the pointer it gets and return false with the error set on bad input.
// The caller must have checked that keys is an array; an empty one gives a timeline without keys.
template <typename ReadValues>
bool JsonReader::ReadCurveKeys(json_object* keys, CurveTimeline& t, ReadValues read, const std::string& what) {
    const size_t n = Length(keys), ch = static_cast<size_t>(t.channels);
    // All three lists get their final size before the first read, because read writes straight
    // into values through a pointer.
    t.times.resize(n);
    t.values.resize(n * ch);
    t.curves.resize(n * ch);
    for (size_t k = 0; k < n; ++k) {
        json_object* key = At(keys, k);
        if (!key || !json_object_is_type(key, json_type_object)) return Fail("Bad key in " + what);
        t.times[k] = Float(key, "time", 0);
        if (!read(key, &t.values[k * ch])) return false;
    }
    // A second pass is needed because absolute curve points are fitted between a key and the next
    // one, whose time and values must already be stored. The message from ReadCurve names no
    // place, so the location is added here.
    for (size_t k = 0; k < n; ++k)
        if (!ReadCurve(At(keys, k), t, k, false)) return Fail(error + " in " + what);
    return true;
}

namespace {
// Returns the position in the list, which timelines store as the constraint's index, or -1 when
// the name is absent. With duplicate names the first one wins.
template <typename T>
int32_t IndexOfNamed(const std::vector<std::unique_ptr<T>>& list, const std::string& name) {
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i]->name == name) return static_cast<int32_t>(i);
    return -1;
}

// Calls f(name, value) for every member of an object, stopping at the first
// false; a value that is not an object fails.
template <typename F>
bool ForEachMember(JsonReader& reader, json_object* map, F f) {
    // A missing section is not an error: Object returns null for it, and the animation simply has
    // no timelines of that kind.
    if (!map) return true;
    if (!json_object_is_type(map, json_type_object)) return reader.Fail("Expected an object in the animations");
    bool ok = true;
    json_object_object_foreach(map, name, value) {
        // The json-c macro is an ordinary loop, so the result is tested at the top of the next
        // round and the remaining members are skipped after a failure.
        if (!ok) break;
        ok = f(std::string(name), value);
    }
    return ok;
}
}  // namespace

// Walks skin, slot and attachment names, three levels deep, in both layouts. Without nested4 the
// attachment's value is the key array itself; with it, the value is an object whose deform member
// holds that array. Skins must be complete, including linked meshes, because the key data is
// checked against each attachment's vertices.
bool JsonReader::ReadDeform(json_object* skins, bool nested4, std::vector<std::unique_ptr<Timeline>>* timelines) {
    return ForEachMember(*this, skins, [&](const std::string& skinName, json_object* skinMap) {
        const Skin* skin = data->FindSkin(skinName);
        if (!skin) return Fail("Deform skin not found: " + skinName);
        return ForEachMember(*this, skinMap, [&](const std::string& slotName, json_object* slotMap) {
            const int32_t slotIndex = data->FindSlotIndex(slotName);
            if (slotIndex < 0) return Fail("Deform slot not found: " + slotName);
            return ForEachMember(*this, slotMap, [&](const std::string& attName, json_object* attMap) {
                if (nested4 && !json_object_is_type(attMap, json_type_object))
                    return Fail("Expected an object in the animations");
                json_object* keys = nested4 ? Array(attMap, "deform") : attMap;
                // In the nested layout an attachment may have no deform array, and it is then
                // passed over as a success. In the flat layout the array is required.
                if (!keys || !json_object_is_type(keys, json_type_array)) return nested4 || Fail("Bad deform keys");
                const Attachment* a = skin->GetAttachment(slotIndex, attName);
                // Region stands in when the attachment is missing, so Type is not called on a null
                // pointer; the test below rejects both cases.
                const AttachmentType type = a ? a->Type() : AttachmentType::Region;
                if (!a || type == AttachmentType::Region || type == AttachmentType::Point)
                    return Fail("Deform attachment not found: " + attName);
                // Regions and points, which carry no vertex list, were turned away above, so what
                // remains can be viewed as a VertexAttachment.
                const auto* va = static_cast<const VertexAttachment*>(a);
                const bool weighted = !va->bones.empty();
                // Weighted vertices are stored as x, y, weight, and deform data covers only x and
                // y. With 6 influences there are 18 stored floats and 18 / 3 * 2 = 12 deform
                // floats.
                const size_t length = weighted ? va->vertices.size() / 3 * 2 : va->vertices.size();
                auto t = std::make_unique<DeformTimeline>(slotIndex, va);
                const size_t n = Length(keys);
                t->times.resize(n);
                t->values.resize(n);
                t->curves.resize(n);
                // Each key's vertex data goes into frames, one list per key, rather than into
                // values.
                t->frames.resize(n);
                std::vector<float> v;
                for (size_t k = 0; k < n; ++k) {
                    json_object* key = At(keys, k);
                    t->times[k] = Float(key, "time", 0);
                    std::vector<float>& frame = t->frames[k];
                    // A key without vertices means the undeformed shape. For weighted attachments
                    // that is a list of zeros, since their frames hold offsets; for the others it
                    // is the setup vertices, since their frames hold final positions.
                    if (!Get(key, "vertices")) {
                        frame = weighted ? std::vector<float>(length) : va->vertices;
                    } else {
                        if (!Floats(Array(key, "vertices"), scale, &v)) return Fail("Bad deform vertices");
                        const int32_t offset = Int(key, "offset", 0);
                        // The negative test comes first so that the conversion to size_t is sound.
                        // With length 8, offset 4 and 4 numbers just fit, while offset 6 with 4
                        // numbers fails.
                        if (offset < 0 || static_cast<size_t>(offset) + v.size() > length)
                            return Fail("Deform vertices out of range: " + attName);
                        // The file may give only the changed stretch, so the frame starts as zeros
                        // and the numbers are copied in at the offset. With length 8, offset 2 and
                        // numbers 1, 2 the frame is 0, 0, 1, 2, 0, 0, 0, 0.
                        frame.assign(length, 0);
                        std::copy(v.begin(), v.end(), frame.begin() + offset);
                        // Adding the setup position turns offsets into final coordinates for
                        // unweighted attachments. This needs no scaling, as both parts were scaled
                        // when read.
                        if (!weighted)
                            for (size_t i = 0; i < length; ++i) frame[i] += va->vertices[i];
                    }
                    if (!ReadCurve(key, *t, k, true)) return false;
                }
                timelines->push_back(std::move(t));
                return true;
            });
        });
    });
}

// Collects all timelines in a local list and moves it into an Animation only at the end, so a
// failure at any point adds nothing to the skeleton data. The sections are read in a fixed order,
// which is also the order of the timelines in the list.
bool JsonReader::ReadAnimation(const std::string& name, json_object* map) {
    std::vector<std::unique_ptr<Timeline>> timelines;
    const std::string where = "animation " + name;
    // Writes the first count channels of a colour key. With a count of 3 alpha is parsed but not
    // written, so out needs room for just three floats. A missing colour is an error here, unlike
    // in the setup data, because a key without a value has nothing to interpolate.
    auto hex = [&](json_object* key, const char* field, float* out, int count) {
        Color c;
        const char* s = String(key, field, nullptr);
        if (!s || !ParseColor(s, &c, nullptr)) return Fail(std::string("Bad ") + field + " in " + where);
        const float all[4] = {c.r, c.g, c.b, c.a};
        std::copy(all, all + count, out);
        return true;
    };
    bool ok = ForEachMember(*this, Object(map, "slots"), [&](const std::string& slotName, json_object* slotMap) {
        const int32_t slot = data->FindSlotIndex(slotName);
        if (slot < 0) return Fail("Slot not found: " + slotName);
        return ForEachMember(*this, slotMap, [&](const std::string& kind, json_object* keys) {
            if (!json_object_is_type(keys, json_type_array)) return Fail("Bad timeline " + kind + " in " + where);
            // Attachment names cannot be blended, so this kind has no curves and does not go
            // through ReadCurveKeys. The three lists are pushed together and stay equal in length.
            if (kind == "attachment") {
                auto t = std::make_unique<AttachmentTimeline>(slot);
                for (size_t k = 0; k < Length(keys); ++k) {
                    json_object* key = At(keys, k);
                    t->times.push_back(Float(key, "time", 0));
                    const char* n = String(key, "name", nullptr);
                    t->names.emplace_back(n ? n : "");
                    // Records whether the key had a name at all, as a missing or null name and an
                    // empty one leave the same text in names.
                    t->hasName.push_back(n != nullptr);
                }
                timelines.push_back(std::move(t));
            } else if (kind == "color" || kind == "rgba") {
                auto t = std::make_unique<ColorTimeline>(TimelineKind::Color, slot);
                if (!ReadCurveKeys(
                        keys, *t, [&](json_object* key, float* out) { return hex(key, "color", out, 4); }, where))
                    return false;
                timelines.push_back(std::move(t));
            } else if (kind == "twoColor" || kind == "rgba2") {
                auto t = std::make_unique<ColorTimeline>(TimelineKind::TwoColor, slot);
                // Seven floats per key: light red, green, blue and alpha in 0 to 3, then dark red,
                // green and blue in 4 to 6. The dark colour has no alpha channel.
                auto read = [&](json_object* key, float* out) {
                    return hex(key, "light", out, 4) && hex(key, "dark", out + 4, 3);
                };
                if (!ReadCurveKeys(keys, *t, read, where)) return false;
                timelines.push_back(std::move(t));
            } else if (kind == "rgb" || kind == "rgb2") {
                const bool two = kind == "rgb2";
                auto t = std::make_unique<ColorTimeline>(two ? TimelineKind::TwoColor : TimelineKind::Color, slot,
                                                         ColorTimeline::kRgb);
                // Without alpha the layout is tighter: three floats for one colour, or six for
                // two, with the dark colour starting at 3 instead of 4.
                auto read = [&](json_object* key, float* out) {
                    return two ? hex(key, "light", out, 3) && hex(key, "dark", out + 3, 3) : hex(key, "color", out, 3);
                };
                if (!ReadCurveKeys(keys, *t, read, where)) return false;
                timelines.push_back(std::move(t));
            } else if (kind == "alpha") {
                auto t = std::make_unique<ColorTimeline>(TimelineKind::Color, slot, ColorTimeline::kAlpha);
                auto read = [&](json_object* key, float* out) {
                    // A key without a value counts as fully opaque.
                    out[0] = Float(key, "value", 1);
                    return true;
                };
                if (!ReadCurveKeys(keys, *t, read, where)) return false;
                timelines.push_back(std::move(t));
            } else {
                return Fail("Invalid timeline type for a slot: " + kind + " (" + slotName + ")");
            }
            return true;
        });
    });
    // Starting with ok && makes each section run only if the ones before it succeeded, which keeps
    // the first error message.
    ok = ok && ForEachMember(*this, Object(map, "bones"), [&](const std::string& boneName, json_object* boneMap) {
             const BoneData* bone = data->FindBone(boneName);
             if (!bone) return Fail("Bone not found: " + boneName);
             return ForEachMember(*this, boneMap, [&](const std::string& kind, json_object* keys) {
                 if (!json_object_is_type(keys, json_type_array)) return Fail("Bad timeline " + kind + " in " + where);
                 // An axis of -1 means that the whole value is keyed, 0 the x part and 1 the y
                 // part. Split timelines share the kind of the joint one, so translatex and
                 // translate differ only in the axis.
                 static const struct {
                     const char* name;
                     TimelineKind kind;
                     int32_t axis;
                 } kKinds[] = {{"rotate", TimelineKind::Rotate, -1},       {"translate", TimelineKind::Translate, -1},
                               {"scale", TimelineKind::Scale, -1},         {"shear", TimelineKind::Shear, -1},
                               {"translatex", TimelineKind::Translate, 0}, {"translatey", TimelineKind::Translate, 1},
                               {"scalex", TimelineKind::Scale, 0},         {"scaley", TimelineKind::Scale, 1},
                               {"shearx", TimelineKind::Shear, 0},         {"sheary", TimelineKind::Shear, 1}};
                 const auto* found =
                     std::find_if(std::begin(kKinds), std::end(kKinds), [&](const auto& e) { return kind == e.name; });
                 if (found == std::end(kKinds))
                     return Fail("Invalid timeline type for a bone: " + kind + " (" + boneName + ")");
                 const TimelineKind k = found->kind;
                 const int32_t axis = found->axis;
                 auto t = std::make_unique<BoneTimeline>(k, bone->index, axis);
                 t->wrapFirst = k == TimelineKind::Rotate && !version4;
                 // A member left out means no change from the setup pose: 1 for scale, 0 for the
                 // rest.
                 const float fallback = k == TimelineKind::Scale ? 1.0f : 0.0f;
                 // Only translation is a distance. With scale 0.5, a translate key of x 40 is
                 // stored as 20, while a scale key of 2 stays 2.
                 const float factor = k == TimelineKind::Translate ? scale : 1.0f;
                 // The number of floats written follows the kind and axis: one for rotation or a
                 // single axis, two for x and y together.
                 auto read = [&](json_object* key, float* out) {
                     if (k == TimelineKind::Rotate) {
                         // Rotation accepts both spellings, value before angle, and is 0 when
                         // neither is a number.
                         out[0] = Float(key, "value", Float(key, "angle", 0));
                     } else if (axis >= 0) {
                         out[0] = Float(key, "value", fallback) * factor;
                     } else {
                         out[0] = Float(key, "x", fallback) * factor;
                         out[1] = Float(key, "y", fallback) * factor;
                     }
                     return true;
                 };
                 if (!ReadCurveKeys(keys, *t, read, where)) return false;
                 timelines.push_back(std::move(t));
                 return true;
             });
         });
    ok = ok && ForEachMember(*this, Object(map, "ik"), [&](const std::string& ikName, json_object* keys) {
             const int32_t index = IndexOfNamed(data->ikConstraints, ikName);
             if (index < 0) return Fail("IK constraint not found: " + ikName);
             if (!json_object_is_type(keys, json_type_array)) return Fail("Bad ik timeline in " + where);
             auto t = std::make_unique<IkTimeline>(index);
             // Besides the two blended values, this appends to three lists that hold one entry per
             // key. That works because ReadCurveKeys calls read once for each key, in key order,
             // so entry k belongs to time k.
             auto read = [&](json_object* key, float* out) {
                 out[0] = Float(key, "mix", 1);
                 out[1] = Float(key, "softness", 0) * scale;
                 t->bendDirections.push_back(Bool(key, "bendPositive", true) ? 1 : -1);
                 t->compress.push_back(Bool(key, "compress", false));
                 t->stretch.push_back(Bool(key, "stretch", false));
                 return true;
             };
             if (!ReadCurveKeys(keys, *t, read, where)) return false;
             timelines.push_back(std::move(t));
             return true;
         });
    ok = ok && ForEachMember(*this, Object(map, "transform"), [&](const std::string& tcName, json_object* keys) {
             const int32_t index = IndexOfNamed(data->transformConstraints, tcName);
             if (index < 0) return Fail("Transform constraint not found: " + tcName);
             if (!json_object_is_type(keys, json_type_array)) return Fail("Bad transform timeline in " + where);
             auto t = std::make_unique<TransformTimeline>(index);
             // The member names and their precedence match those of the setup constraint, so a key
             // without mixes means full strength, 1, for all four.
             auto read = [&](json_object* key, float* out) {
                 out[0] = Float(key, "rotateMix", Float(key, "mixRotate", 1));
                 out[1] = Float(key, "translateMix", Float(key, "mixX", 1));
                 out[2] = Float(key, "scaleMix", Float(key, "mixScaleX", 1));
                 out[3] = Float(key, "shearMix", Float(key, "mixShearY", 1));
                 return true;
             };
             if (!ReadCurveKeys(keys, *t, read, where)) return false;
             timelines.push_back(std::move(t));
             return true;
         });
    ok = ok && ForEachMember(*this, Object(map, "path"), [&](const std::string& pcName, json_object* kinds) {
             const int32_t index = IndexOfNamed(data->pathConstraints, pcName);
             if (index < 0) return Fail("Path constraint not found: " + pcName);
             // The setup constraint is needed because its modes decide whether the keys are
             // distances.
             const PathConstraintData& pc = *data->pathConstraints[static_cast<size_t>(index)];
             return ForEachMember(*this, kinds, [&](const std::string& kind, json_object* keys) {
                 if (!json_object_is_type(keys, json_type_array)) return Fail("Bad path timeline in " + where);
                 TimelineKind k;
                 float factor = 1;
                 if (kind == "position") {
                     k = TimelineKind::PathPosition;
                     // Follows the rule ReadConstraints uses for the setup value: a fixed position
                     // is a distance, a percent one is not. For spacing below, both length and
                     // fixed are distances.
                     if (pc.positionMode == PositionMode::Fixed) factor = scale;
                 } else if (kind == "spacing") {
                     k = TimelineKind::PathSpacing;
                     if (pc.spacingMode != SpacingMode::Percent) factor = scale;
                 } else if (kind == "mix") {
                     k = TimelineKind::PathMix;
                 } else {
                     return Fail("Invalid timeline type for a path constraint: " + kind + " (" + pcName + ")");
                 }
                 auto t = std::make_unique<PathTimeline>(k, index);
                 auto read = [&](json_object* key, float* out) {
                     if (k == TimelineKind::PathMix) {
                         out[0] = Float(key, "rotateMix", Float(key, "mixRotate", 1));
                         out[1] = Float(key, "translateMix", Float(key, "mixX", 1));
                     } else {
                         // The value may be stored under the timeline's own name or under value. A
                         // position key thus looks for position first, then value, then takes 0,
                         // before the factor is applied.
                         out[0] = Float(key, kind.c_str(), Float(key, "value", 0)) * factor;
                     }
                     return true;
                 };
                 if (!ReadCurveKeys(keys, *t, read, where)) return false;
                 timelines.push_back(std::move(t));
                 return true;
             });
         });
    // The flat layout sits under deform and the nested one under attachments. Both calls run, and
    // a section that is absent adds nothing.
    ok = ok && ReadDeform(Object(map, "deform"), false, &timelines) &&
         ReadDeform(Object(map, "attachments"), true, &timelines);
    if (!ok) return false;

    // Two spellings of the section are accepted; the second is tried only when the first is not an
    // array.
    json_object* drawOrder = Array(map, "drawOrder");
    if (!drawOrder) drawOrder = Array(map, "draworder");
    if (drawOrder) {
        auto t = std::make_unique<DrawOrderTimeline>();
        const size_t slotCount = data->slots.size();
        for (size_t k = 0; k < Length(drawOrder); ++k) {
            json_object* key = At(drawOrder, k);
            t->times.push_back(Float(key, "time", 0));
            json_object* offsets = Array(key, "offsets");
            // A key without offsets stores an empty order, which keeps it apart from a key that
            // lists one and keeps orders in step with times.
            if (!offsets) {
                t->orders.emplace_back();
                continue;
            }
            // Here order[i] will hold the slot drawn at place i, with -1 for a place still free.
            // The unchanged list gathers the slots that no offset mentions, in ascending order.
            std::vector<int32_t> order(slotCount, -1), unchanged;
            size_t original = 0;
            for (size_t i = 0; i < Length(offsets); ++i) {
                json_object* o = At(offsets, i);
                const int32_t slot = data->FindSlotIndex(String(o, "slot", ""));
                // The cursor original moves only forward, so offsets must come in rising slot
                // order. A slot that appears twice or out of order is behind the cursor and fails
                // here.
                if (slot < 0 || static_cast<size_t>(slot) < original) return Fail("Bad draw order in " + where);
                while (original != static_cast<size_t>(slot)) unchanged.push_back(static_cast<int32_t>(original++));
                // At this point original equals the slot's index, so the sum is its new place. It
                // is taken in 64 bits so that a huge offset cannot overflow before the range test.
                const int64_t to = static_cast<int64_t>(original) + Int(o, "offset", 0);
                // The place must exist and still be free, as two slots moved to one place would
                // lose one of them.
                if (to < 0 || to >= static_cast<int64_t>(slotCount) || order[static_cast<size_t>(to)] != -1)
                    return Fail("Bad draw order in " + where);
                order[static_cast<size_t>(to)] = static_cast<int32_t>(original++);
            }
            while (original < slotCount) unchanged.push_back(static_cast<int32_t>(original++));
            // Free places are filled from the back with the last unchanged slot, which keeps those
            // slots in their relative order. With 4 slots and slot 0 moved by 2, order[2] is 0 and
            // unchanged is 1, 2, 3; filling gives 1, 2, 0, 3.
            for (size_t i = slotCount; i-- > 0;)
                if (order[i] == -1) {
                    // Each offset uses up one slot and one place, so the free places and the
                    // unchanged slots are equal in number; the test keeps back and pop_back from
                    // running on an empty list.
                    if (unchanged.empty()) return Fail("Bad draw order in " + where);
                    order[i] = unchanged.back();
                    unchanged.pop_back();
                }
            t->orders.push_back(std::move(order));
        }
        timelines.push_back(std::move(t));
    }

    if (json_object* events = Array(map, "events")) {
        auto t = std::make_unique<EventTimeline>();
        for (size_t k = 0; k < Length(events); ++k) {
            json_object* key = At(events, k);
            const char* eventName = String(key, "name", "");
            // The definition supplies the defaults for this key, which is why events are read
            // before animations.
            const EventData* ed = data->FindEvent(eventName);
            if (!ed) return Fail(std::string("Event not found: ") + eventName);
            auto e = std::make_unique<Event>();
            e->data = ed;
            e->time = Float(key, "time", 0);
            // A key stores only what differs: an event defined with int 5 yields 5 for a key
            // without an int member, and 7 for a key that says 7.
            e->intValue = Int(key, "int", ed->intValue);
            e->floatValue = Float(key, "float", ed->floatValue);
            const char* s = String(key, "string", nullptr);
            // The event has a string if either the key or the definition gives one, and the key's
            // text wins.
            e->hasString = s || ed->hasString;
            e->stringValue = s ? s : ed->stringValue;
            // The time is repeated in the timeline's own list so that the order check at the end
            // covers events like all other timelines.
            t->times.push_back(e->time);
            t->events.push_back(std::move(e));
        }
        timelines.push_back(std::move(t));
    }

    // The duration is the latest last key of all timelines. Keys at 0.5, 1.2 and 0.8 in three
    // timelines give 1.2, and an animation without timelines gets 0.
    float duration = 0;
    for (const auto& t : timelines) duration = std::max(duration, t->LastTime());
    // Keys must come in time order; the samplers search them by time.
    for (const auto& t : timelines)
        if (!std::is_sorted(t->times.begin(), t->times.end())) return Fail("Keys out of order in " + where);
    // Reached only after all checks have passed. The timelines are moved, so the local list must
    // not be used afterwards.
    data->animations.push_back(std::make_unique<Animation>(name, std::move(timelines), duration));
    return true;
}

// Animations are stored in file order. A missing section is a success with no animations, and the
// first bad animation ends the whole load.
bool JsonReader::ReadAnimations(json_object* root) {
    return ForEachMember(*this, Object(root, "animations"), [&](const std::string& name, json_object* map) {
        // Tested here because the helpers in ReadAnimation would treat a value of another type as
        // an object with no sections and store an empty animation.
        if (!json_object_is_type(map, json_type_object)) return Fail("Bad animation: " + name);
        return ReadAnimation(name, map);
    });
}

}  // namespace skel
