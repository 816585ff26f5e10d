// The per-instance skeleton state: animation tracks, skins, slots, bones,
// posing by frame and the delivery of animation events.
#include <cmath>

#include "ds/ds_helpers.h"
#include "ds/ds_tables.h"
#include "resources/event.h"
#include "resources/game_header.h"
#include "resources/loader_services.h"
#include "resources/skeleton/skeleton_sprite.h"
#include "resources/sprite.h"
#include "values/instance.h"
#include "values/value.h"

namespace {

// Keeps one instance's own pose, animation tracks, skin and runtime attachments on top of skeleton
// data that it borrows and shares. Init builds the runtime objects from that data, and CopyFrom
// rebuilds them to match another instance. Pose is the centre: it turns a frame number into a step
// of track time, applies the animations, writes the instance's placement over the root bone, runs
// the update event, then computes world transforms and bounds. Several methods meet through
// lastFrame, currentAnimation and poseDirty, which tell Pose where the last step ended and whether
// work is due. User events raised by the animation state reach the game through OnStateEvent.
constexpr int kOtherEvent = 7;
constexpr int kAnimationUpdate = 58;
constexpr int kAnimationEvent = 59;

// A user event of the animation state becomes the current instance's
// animation event with a map of its values in event_data.
void OnStateEvent(skel::AnimationState&, skel::EventType type, skel::TrackEntry* entry, const skel::Event* event) {
    // The receiver is whichever instance is current when the state fires, so an event raised while
    // none is current is dropped.
    CInstance* self = Skeleton_CurrentInstance();
    if (type != skel::EventType::Event || !event || !event->data || !self) return;
    // The text set on this event wins, then the default in its data, then an empty string.
    const char* text = event->hasString         ? event->stringValue.c_str()
                       : event->data->hasString ? event->data->stringValue.c_str()
                                                : "";
    const int map = DSMap_CreateWithPairs(5, "name", 0, event->data->name.c_str(), "track",
                                          entry ? entry->trackIndex : 0, nullptr, "integer", event->intValue, nullptr,
                                          "float", event->floatValue, nullptr, "string", 0, text);
    SkeletonHost& host = Skeleton_Host();
    if (host.setEventData) host.setEventData(map);
    // Runs without the lock taken here; the lock is held only while the map is destroyed. The map
    // lives just for this call, so handlers must copy what they want to keep.
    Event_Perform(self, self, kOtherEvent, kAnimationEvent);
    {
        DsLockGuard lock;
        DS_MapTable().Destroy(map);
    }
    if (host.setEventData) host.setEventData(-1);
}

// Zero counts as positive, so a scale of 0 becomes sign 1 with magnitude 0.
float Sign(float v) { return v < 0 ? -1.0f : 1.0f; }

const char* SkeletonInstanceText(const std::string& s) { return s.c_str(); }

// Reads a real of the map under a key; false when the key is absent.
bool MapReal(CDS_Map* map, const char* key, float* out) {
    KXValue k;
    KXValue_MakeString(&k, key);
    CDS_MapEntry* e = map->Find(k);
    KXValue_Free(&k);
    // Only a value of kind VALUE_REAL is accepted. On failure the output is left alone, which lets
    // callers pass a live field and keep its old value.
    if (!e || KXValue_Kind(&e->value) != VALUE_REAL) return false;
    *out = static_cast<float>(e->value.val);
    return true;
}

}  // namespace

// Without sprite data the object stays empty, and the accessors return their defaults because they
// test for a missing skeleton, state or data.
CSkeletonInstance::CSkeletonInstance(const CSkeletonSprite* sprite) {
    if (sprite && sprite->Data()) Init(sprite->Data());
}

CSkeletonInstance::~CSkeletonInstance() { FreeState(); }

// The order follows the references: the state was built on stateData, and slots of the skeleton
// may point at attachments owned by runtime, so users go before what they use. The data pointer is
// borrowed and stays set.
void CSkeletonInstance::FreeState() {
    state.reset();
    stateData.reset();
    bounds.reset();
    skeleton.reset();
    runtime.clear();
    currentAnimation = nullptr;
}

void CSkeletonInstance::Init(const skel::SkeletonData* d) {
    FreeState();
    data = d;
    if (!d) return;
    skeleton = std::make_unique<skel::Skeleton>(*d);
    // Pose overwrites the root's scale, so the setup scale is remembered here as the factor that
    // each instance scale is multiplied by.
    if (skel::Bone* root = skeleton->RootBone()) {
        baseXScale = root->Data().scaleX;
        baseYScale = root->Data().scaleY;
    }
    stateData = std::make_unique<skel::AnimationStateData>(*d);
    state = std::make_unique<skel::AnimationState>(*stateData);
    state->rendererObject = this;
    state->listener = OnStateEvent;
    if (!d->animations.empty()) {
        // Track 0 is the one that Pose steps by frame; currentAnimation and lastFrame describe
        // that track alone.
        state->SetAnimation(0, d->animations.front().get(), true);
        lastFrame = 0;
        currentAnimation = d->animations.front().get();
    }
    if (d->defaultSkin) skeleton->SetSkinByName(d->defaultSkin->Name());
    skeleton->SetSlotsToSetupPose();
    bounds = std::make_unique<skel::SkeletonBounds>();
}

// Starts from a fresh Init, then restores tracks, skin, runtime attachments, slot contents, mixes
// and finally the pose. Tracks restart as looping animations; their times are not copied one by
// one.
void CSkeletonInstance::CopyFrom(const CSkeletonInstance& other) {
    Init(other.data);
    if (!skeleton || !other.state) return;
    for (int32_t t = 0; t < other.state->TrackCount(); ++t) {
        const skel::TrackEntry* e = other.state->GetCurrent(t);
        if (!e || !e->animation) continue;
        const skel::Animation* a = data->FindAnimation(e->animation->Name());
        if (!a) continue;
        state->SetAnimation(t, a, true);
        if (t == 0) {
            currentAnimation = a;
            lastFrame = 0;
        }
    }
    const skel::Skin* skin = other.skeleton->GetSkin();
    if (skin)
        skeleton->SetSkinByName(skin->Name().empty() && data->defaultSkin ? data->defaultSkin->Name() : skin->Name());
    else
        skeleton->SetSkin(nullptr);
    // Must come before the slot loop below, since it puts setup attachments back and would undo
    // the copied ones.
    skeleton->SetSlotsToSetupPose();
    for (const RuntimeAttachment& r : other.runtime) {
        const skel::RegionAttachment& a = *r.attachment;
        // Each instance owns its runtime attachments, so they are rebuilt rather than shared;
        // otherwise slots here would dangle once the other instance freed its own.
        auto copy = std::make_unique<skel::RegionAttachment>(a.Name());
        copy->path = a.path;
        copy->x = a.x;
        copy->y = a.y;
        copy->rotation = a.rotation;
        copy->scaleX = a.scaleX;
        copy->scaleY = a.scaleY;
        copy->width = a.width;
        copy->height = a.height;
        copy->color = a.color;
        RuntimeAttachment mine;
        mine.name = r.name;
        if (a.region && a.region->page) {
            const skel::AtlasPage& p = *a.region->page;
            mine.atlas = skel::Atlas::Single(p.name, p.texture, p.width, p.height, *a.region);
            copy->SetRegion(mine.atlas->Regions().front().get());
        }
        // The offsets are worked out from the position, scale, rotation, size and region, so this
        // has to follow all of those assignments.
        copy->UpdateOffset();
        mine.attachment = std::move(copy);
        runtime.push_back(std::move(mine));
    }
    const auto& mySlots = skeleton->Slots();
    const auto& theirSlots = other.skeleton->Slots();
    for (size_t i = 0; i < mySlots.size() && i < theirSlots.size(); ++i) {
        const skel::Attachment* a = theirSlots[i]->GetAttachment();
        if (!a) {
            mySlots[i]->SetAttachment(nullptr);
            continue;
        }
        // The other instance's pointer is used only for its name. The match is looked up in this
        // skeleton first, then among its own runtime attachments; with no match the slot keeps its
        // setup attachment.
        skel::Attachment* mine = skeleton->GetAttachment(static_cast<int32_t>(i), a->Name());
        if (!mine) mine = RuntimeAttachmentNamed(a->Name());
        if (mine) mySlots[i]->SetAttachment(mine);
    }
    for (const skel::AnimationStateData::Mix& m : other.stateData->Mixes())
        stateData->SetMixByName(m.from->Name(), m.to->Name(), m.duration);
    stateData->defaultMix = other.stateData->defaultMix;
    drawCollision = other.drawCollision;
    const skel::Bone* root = other.skeleton->RootBone();
    // Undoes the split made by Pose, which puts the magnitude on the root and the sign on the
    // skeleton. With a base of 2 and an xscale of -1.5, the root holds 3 and the skeleton -1, so 3
    // * -1 / 2 gives -1.5 back. A zero base divides by 1 instead.
    const float sx = root ? root->scaleX * other.skeleton->scaleX / (baseXScale != 0 ? baseXScale : 1) : 1;
    const float sy = root ? root->scaleY * other.skeleton->scaleY / (baseYScale != 0 ? baseYScale : 1) : 1;
    // Forces the full path even when the frame and placement already match. The null instance
    // passed to Pose means no update event runs for the copy.
    poseDirty = true;
    Pose(other.lastFrame, other.skeleton->x, other.skeleton->y, sx, sy, root ? -root->rotation : 0, nullptr, nullptr);
    // The jump from frame 0 to the copied frame says nothing about playing direction, so it must
    // not steer the next wrap decision.
    direction = 0;
    poseDirty = false;
}

// With duplicate names the earliest added attachment wins. The pointer remains owned by runtime.
skel::Attachment* CSkeletonInstance::RuntimeAttachmentNamed(std::string_view name) const {
    for (const RuntimeAttachment& r : runtime)
        if (r.name == name) return r.attachment.get();
    return nullptr;
}

// ---- animation ----

void CSkeletonInstance::SetAnimation(const char* name) { SetAnimationOnTrack(name, 0); }

// A null name picks the first animation, but only on track 0. An unknown name leaves the track as
// it was.
void CSkeletonInstance::SetAnimationOnTrack(const char* name, int32_t track) {
    if (!data || !state || track < 0) return;
    const skel::Animation* a = nullptr;
    if (name)
        a = data->FindAnimation(name);
    else if (track == 0 && !data->animations.empty())
        a = data->animations.front().get();
    if (!a) return;
    state->SetAnimation(track, a, true);
    if (track == 0) {
        // The new animation begins at time 0, so the next Pose must measure its step from frame 0
        // rather than from the old animation's frame.
        lastFrame = 0;
        currentAnimation = a;
    }
}

void CSkeletonInstance::ClearTrack(int32_t track) {
    if (state && track >= 0 && track < state->TrackCount()) state->ClearTrack(track);
}

void CSkeletonInstance::SetMix(const char* from, const char* to, float duration) {
    if (stateData && from && to) stateData->SetMixByName(from, to, duration);
}

std::string CSkeletonInstance::GetAnimationName(int32_t track) const {
    if (!state || track < 0) return "";
    const skel::TrackEntry* e = state->GetCurrent(track);
    return e && e->animation ? e->animation->Name() : "";
}

// Frames per second come from the room speed or the game speed depending on the header, with 30
// when the host supplies no callback.
float CSkeletonInstance::PlayRate() {
    const SkeletonHost& host = Skeleton_Host();
    if (!Header().version2) return host.roomSpeed ? static_cast<float>(host.roomSpeed()) : 30.0f;
    return host.gameSpeed ? static_cast<float>(host.gameSpeed()) : 30.0f;
}

float CSkeletonInstance::GetAnimationFrames(const CSprite* sprite, int32_t track) const {
    if (!state || track < 0) return 0;
    const skel::TrackEntry* e = state->GetCurrent(track);
    if (!e || !e->animation) return 0;
    float fps;
    if (!Header().version2 || !sprite || sprite->speedType == 1)
        fps = PlayRate();
    else
        fps = sprite->speed;
    // A partial last frame is dropped: 1.25 seconds at 30 frames per second is 37.5, giving 37.
    return std::trunc(fps * e->animation->Duration());
}

float CSkeletonInstance::GetFrame(int32_t track) const {
    if (!state || track < 0) return 0;
    const skel::TrackEntry* e = state->GetCurrent(track);
    const float rate = PlayRate();
    if (!e || !e->animation || rate <= 0) return 0;
    const float frames = e->animation->Duration() * rate;
    // Track time keeps growing over loops, so it is wrapped here: 1.5 seconds at rate 30 is frame
    // 45, wrapped against a count of 30 for a one-second animation.
    return Sprite_WrapSubimage(e->trackTime * rate, static_cast<int32_t>(frames));
}

void CSkeletonInstance::SetFrame(int32_t track, float frame) {
    if (!state || track < 0) return;
    skel::TrackEntry* e = state->GetCurrent(track);
    const float rate = PlayRate();
    if (!e || !e->animation || rate <= 0) return;
    const float frames = e->animation->Duration() * rate;
    // The inverse of GetFrame: frame 15 at rate 30 becomes 0.5 seconds. AdvanceTrackTime notices
    // the moved time and restarts its sum from it.
    e->trackTime = Sprite_WrapSubimage(frame, static_cast<int32_t>(frames)) / rate;
    // The frame passed to Pose may not change, so without this flag the new time might not be
    // applied.
    poseDirty = true;
}

float CSkeletonInstance::AnimationDuration(const char* name) const {
    const skel::Animation* a = data && name ? data->FindAnimation(name) : nullptr;
    if (!a) {
        Loader_DebugOutput("WARNING: Could not find animation \"%s\"\n", name ? name : "");
        return 0;
    }
    return a->Duration();
}

float CSkeletonInstance::AnimationFrames(const char* name) const {
    const skel::Animation* a = data && name ? data->FindAnimation(name) : nullptr;
    if (!a) {
        Loader_DebugOutput("WARNING: Could not find animation \"%s\"\n", name ? name : "");
        return 0;
    }
    // Rounds to nearest, unlike GetAnimationFrames: 1.25 seconds at rate 30 gives 38 here and 37
    // there.
    return std::trunc(PlayRate() * a->Duration() + 0.5f);
}

// ---- skins, slots, attachments ----

void CSkeletonInstance::SetSkin(const char* name) {
    if (!skeleton || !data) return;
    if (name)
        skeleton->SetSkinByName(name);
    else if (data->defaultSkin)
        skeleton->SetSkinByName(data->defaultSkin->Name());
    // Also discards attachments and colours set on slots earlier, and runs even when a null name
    // finds no default skin.
    skeleton->SetSlotsToSetupPose();
}

std::string CSkeletonInstance::GetSkinName() const {
    return skeleton && skeleton->GetSkin() ? skeleton->GetSkin()->Name() : "";
}

std::string CSkeletonInstance::GetSlotAttachmentName(const char* slot) const {
    const skel::Slot* s = skeleton && slot ? skeleton->FindSlot(slot) : nullptr;
    return s && s->GetAttachment() ? s->GetAttachment()->Name() : "";
}

// A null attachment empties the slot; a name that is not found leaves it unchanged.
void CSkeletonInstance::SetAttachment(const char* slot, const char* attachment, bool runtimeOnly) {
    if (!skeleton || !slot) return;
    skel::Slot* s = skeleton->FindSlot(slot);
    if (!s) return;
    if (!attachment) {
        s->SetAttachment(nullptr);
        return;
    }
    const int32_t index = skeleton->FindSlotIndex(slot);
    skel::Attachment* found = nullptr;
    // The current skin is searched first even with runtimeOnly set; that flag only skips the
    // search through the other skins. Runtime attachments come last, so a skin's attachment hides
    // a runtime one of the same name.
    if (const skel::Skin* skin = skeleton->GetSkin()) found = skin->GetAttachment(index, attachment);
    if (!found && !runtimeOnly)
        for (const auto& skin : data->skins)
            if ((found = skin->GetAttachment(index, attachment))) break;
    if (!found) found = RuntimeAttachmentNamed(attachment);
    if (found) s->SetAttachment(found);
}

bool CSkeletonInstance::FindAttachment(const char* slot, const char* name) const {
    if (!data || !slot || !name) return false;
    const int32_t index = data->FindSlotIndex(slot);
    if (index >= 0)
        for (const auto& skin : data->skins)
            if (skin->GetAttachment(index, name)) return true;
    // Runtime attachments are not tied to a slot, so a matching name succeeds even when the slot
    // is unknown.
    return RuntimeAttachmentNamed(name) != nullptr;
}

int32_t CSkeletonInstance::GetSlotColour(const char* slot) const {
    const skel::Slot* s = skeleton && slot ? skeleton->FindSlot(slot) : nullptr;
    if (!s) return -1;
    // Clamping first keeps an out-of-range component from spilling into its neighbours. The
    // fraction is cut off, so 0.5 becomes 127.
    auto byte = [](float c) { return static_cast<uint32_t>(std::clamp(c, 0.0f, 1.0f) * 255.0f) & 0xFF; };
    // Red sits in the low byte and the top byte is fixed at 0xFF, whatever the slot's alpha. Red
    // 1, green 0.5, blue 0 packs to 0xFF007FFF.
    return static_cast<int32_t>(0xFF000000u | byte(s->color.b) << 16 | byte(s->color.g) << 8 | byte(s->color.r));
}

void CSkeletonInstance::SetSlotColour(const char* slot, uint32_t bgr) {
    skel::Slot* s = skeleton && slot ? skeleton->FindSlot(slot) : nullptr;
    if (!s) return;
    // Same byte order as GetSlotColour. The top byte is ignored and alpha is left alone, as
    // SetSlotAlpha handles it.
    s->color.r = static_cast<float>(bgr & 0xFF) / 255.0f;
    s->color.g = static_cast<float>((bgr >> 8) & 0xFF) / 255.0f;
    s->color.b = static_cast<float>((bgr >> 16) & 0xFF) / 255.0f;
}

float CSkeletonInstance::GetSlotAlpha(const char* slot) const {
    const skel::Slot* s = skeleton && slot ? skeleton->FindSlot(slot) : nullptr;
    return s ? s->color.a : 1.0f;
}

void CSkeletonInstance::SetSlotAlpha(const char* slot, float alpha) {
    if (skel::Slot* s = skeleton && slot ? skeleton->FindSlot(slot) : nullptr) s->color.a = alpha;
}

// ---- bones ----

bool CSkeletonInstance::BoneDataGet(const char* bone, int32_t mapId) const {
    skel::Bone* b = skeleton && bone ? skeleton->FindBone(bone) : nullptr;
    if (!b) return false;
    DsLockGuard lock;
    CDS_Map* map = DS_MapTable().Get(mapId);
    if (!map) return false;
    const skel::BoneData& d = b->Data();
    std::vector<std::pair<const char*, float>> reals = {{"length", d.length}, {"x", d.x},
                                                        {"y", d.y},           {"angle", d.rotation},
                                                        {"xscale", d.scaleX}, {"yscale", d.scaleY}};
    // The map ends up holding just the keys written here, whereas BoneStateGet merges into what is
    // already there.
    map->Clear();
    for (const auto& [key, value] : reals) map->AddPair(key, value, nullptr);
    map->AddPair("parent", 0, d.parent ? SkeletonInstanceText(d.parent->name) : "");
    return true;
}

bool CSkeletonInstance::BoneStateGet(const char* bone, int32_t mapId) const {
    skel::Bone* b = skeleton && bone ? skeleton->FindBone(bone) : nullptr;
    if (!b) return false;
    DsLockGuard lock;
    CDS_Map* map = DS_MapTable().Get(mapId);
    if (!map) return false;
    // The plain keys are local values; the world ones are results of the last UpdateWorldTransform
    // and can lag behind a bone changed since.
    const std::pair<const char*, float> reals[] = {
        {"x", b->x},
        {"y", b->y},
        {"angle", b->rotation},
        {"xscale", b->scaleX},
        {"yscale", b->scaleY},
        {"worldX", b->worldX},
        {"worldY", b->worldY},
        {"worldAngleX", b->WorldRotationX()},
        {"worldAngleY", b->WorldRotationY()},
        {"worldScaleX", b->WorldScaleX()},
        {"worldScaleY", b->WorldScaleY()},
        {"appliedAngle", b->arotation},
    };
    for (const auto& [key, value] : reals) {
        KXValue k, v;
        KXValue_MakeString(&k, key);
        KXValue_SetReal(&v, value);
        // Replacing first updates an existing key, and Add runs only when the key was absent.
        if (!map->Replace(k, v)) map->Add(k, v);
        KXValue_Free(&k);
    }
    // For the root no parent entry is written, so one already in the map stays.
    if (b->Parent()) {
        KXValue k, v;
        KXValue_MakeString(&k, "parent");
        KXValue_MakeString(&v, b->Parent()->Data().name.c_str());
        if (!map->Replace(k, v)) map->Add(k, v);
        KXValue_Free(&k);
        KXValue_Free(&v);
    }
    return true;
}

bool CSkeletonInstance::BoneDataSet(const char* bone, int32_t mapId) {
    skel::Bone* b = skeleton && bone ? skeleton->FindBone(bone) : nullptr;
    if (!b) return false;
    DsLockGuard lock;
    CDS_Map* map = DS_MapTable().Get(mapId);
    if (!map) return false;
    // The setup data is shared by every instance of the sprite, as the
    // built-in's name says.
    auto& d = const_cast<skel::BoneData&>(b->Data());
    // Keys that are absent or not real leave their field alone, so a partial map is fine. The
    // root's scale is read into baseXScale and baseYScale only by Init, so a change to it here
    // does not alter an instance's stored base.
    MapReal(map, "length", &d.length);
    MapReal(map, "x", &d.x);
    MapReal(map, "y", &d.y);
    MapReal(map, "angle", &d.rotation);
    MapReal(map, "xscale", &d.scaleX);
    MapReal(map, "yscale", &d.scaleY);
    return true;
}

// Writes local values only; world values follow at the next UpdateWorldTransform. The animation
// update event is the natural place to call this, because Pose applies the animations before it
// and computes the transforms after it.
bool CSkeletonInstance::BoneStateSet(const char* bone, int32_t mapId) {
    skel::Bone* b = skeleton && bone ? skeleton->FindBone(bone) : nullptr;
    if (!b) return false;
    DsLockGuard lock;
    CDS_Map* map = DS_MapTable().Get(mapId);
    if (!map) return false;
    MapReal(map, "x", &b->x);
    MapReal(map, "y", &b->y);
    MapReal(map, "angle", &b->rotation);
    MapReal(map, "xscale", &b->scaleX);
    MapReal(map, "yscale", &b->scaleY);
    return true;
}

// ---- posing ----

void CSkeletonInstance::Pose(float frame, float x, float y, float xscale, float yscale, float angle,
                             CInstance* instance, const CSprite* sprite) {
    if (!skeleton) return;
    skel::SetYDown(true);
    skel::Bone* root = skeleton->RootBone();
    // The mirror goes on the skeleton and the size on the root: base 1 with xscale -2 gives
    // skeleton scale -1 and root scale 2.
    const float signX = Sign(baseXScale * xscale), signY = Sign(baseYScale * yscale);
    const float rootSX = std::fabs(baseXScale * xscale), rootSY = std::fabs(baseYScale * yscale);
    const float rotation = -angle;
    // Compares with what the previous call wrote, so repeating the same arguments does not advance
    // time again.
    const bool changed = poseDirty || frame != lastFrame || skeleton->x != x || skeleton->y != y ||
                         skeleton->scaleX != signX || skeleton->scaleY != signY ||
                         (root && (root->scaleX != rootSX || root->scaleY != rootSY || root->rotation != rotation));
    if (changed) {
        // The sprite matters only for its playback speed, which sets the frame count.
        if (!sprite && instance) sprite = Sprite_Data(instance->i_spriteindex);
        const float n = GetAnimationFrames(sprite, 0);
        if (n > 0 && state) {
            const int32_t count = static_cast<int32_t>(n);
            const float now = Sprite_WrapSubimage(frame, count);
            const float old = Sprite_WrapSubimage(lastFrame, count);
            // The direction is trusted only when the step is under half a loop; a larger gap may
            // be a wrap, so it counts as 0.
            const int32_t newDirection = std::fabs(now - old) < n / 2 ? (now > old ? 1 : now < old ? -1 : 0) : 0;
            float target = now;
            // A drop in frame while playing forwards is taken as a wrap. With 30 frames, going
            // from 29 to 1 makes the target 31, a step of 2 frames rather than -28.
            if (direction > 0 && now < old) target += n;
            // Catches the wrap from the last frame to the first when no direction is known: from
            // 29 to 0, the target becomes 30 and the step is 1.
            if (old - target >= n - 1) target += n;
            const float duration = currentAnimation ? currentAnimation->Duration() : 0.0f;
            // Converts the frame step to seconds: 2 of 30 frames in a 1.5 second animation is 0.1.
            // The step is negative when playing backwards.
            AdvanceTrackTime((static_cast<double>(target) - old) / n * duration);
            direction = newDirection;
        }
        // Comes before the root is written, so that the instance's scale and rotation win over
        // what an animation sets on that bone.
        if (state) state->Apply(*skeleton);
        lastFrame = frame;
        skeleton->x = x;
        skeleton->y = y;
        skeleton->scaleX = signX;
        skeleton->scaleY = signY;
        if (root) {
            root->scaleX = rootSX;
            root->scaleY = rootSY;
            root->rotation = rotation;
        }
        // Cleared before the update event, so a SetFrame made inside the event still marks the
        // next Pose.
        poseDirty = false;
    } else if (!instance) {
        // Nothing moved and no event will run, so the existing transforms still hold. With an
        // instance the work goes on, since its event may change bones.
        return;
    }
    if (instance) Event_Perform(instance, instance, kOtherEvent, kAnimationUpdate);
    // Follows the event so that bone changes made there take effect in this pose. The bounds come
    // after it because they are built from the world transforms.
    skeleton->UpdateWorldTransform();
    if (bounds) bounds->Update(*skeleton, true);
}

// Sums in double so that rounding does not pile up over many small steps. The caller must have
// checked that state exists, as Pose does.
void CSkeletonInstance::AdvanceTrackTime(double seconds) {
    const skel::TrackEntry* e = state->GetCurrent(0);
    if (!e) {
        state->Update(static_cast<float>(seconds));
        return;
    }
    // The sum restarts from the track's own time whenever something else
    // (a new animation, a frame set by the game) moved it.
    if (static_cast<float>(summedTrackTime) != e->trackTime) summedTrackTime = e->trackTime;
    summedTrackTime += seconds;
    // Passes the gap between the sum and the track's float time, not the raw step, so that each
    // update corrects the previous rounding.
    state->Update(static_cast<float>(summedTrackTime) - e->trackTime);
}

void CSkeletonInstance::PoseByTime(float time, float x, float y, float xscale, float yscale, float angle) {
    const float n = GetAnimationFrames(nullptr, 0);
    const float duration = currentAnimation ? currentAnimation->Duration() : 0.0f;
    // Snaps to the nearest whole frame: 0.51 seconds of a 2 second, 60 frame animation is 15.3,
    // giving frame 15. A zero duration gives frame 0.
    const float frame = duration > 0 ? std::trunc((time / duration) * n + 0.5f) : 0.0f;
    // With neither instance nor sprite, Pose counts frames at the same play rate used above, and
    // no update event runs.
    Pose(frame, x, y, xscale, yscale, angle, nullptr, nullptr);
}
