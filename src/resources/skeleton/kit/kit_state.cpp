// Animation state: tracks of queued entries, crossfades between an entry and
// the ones it replaced, and the notifications raised along the way.
#include <algorithm>
#include <limits>
#include <unordered_set>

#include "resources/skeleton/kit/kit_internal.h"

namespace skel {
namespace {
// How a timeline of an entry is mixed. Subsequent: a lower track or an older
// entry keys the same property, so this one mixes from the current pose.
// First: the first to key it, mixing from the setup pose. Hold: the entry
// being mixed out keys a property the entry mixing in also keys, so it holds
// at full strength and the newer entry crossfades over it. HoldMix: as hold,
// but fading as the entry after the newer one mixes in.
enum Mode : int8_t { kSubsequent, kFirst, kHold, kHoldMix };

// Linear search by property id. ComputeModes uses it to learn whether two entries drive the same
// property.
bool HasTimeline(const Animation& a, int64_t id) {
    for (const auto& t : a.Timelines())
        if (t->PropertyId() == id) return true;
    return false;
}
}  // namespace

// A track run backwards past its start stays within the animation: a loop
// wraps to its end, a single play holds its first pose.
float TrackEntry::AnimationTime() const {
    if (loop) {
        const float duration = animationEnd - animationStart;
        // Without this a zero-length loop would take fmod by zero, which yields NaN.
        if (duration == 0) return animationStart;
        float t = std::fmod(trackTime, duration);
        // fmod keeps the sign of the track time. With a duration of 2, a track time of -0.5 gives
        // -0.5, and adding 2 lands at 1.5, near the end of the loop.
        if (t < 0) t += duration;
        return t + animationStart;
    }
    // A single play also holds its last pose: from 1 to 2, a track time of 3 gives 4, clamped to
    // 2.
    return std::clamp(trackTime + animationStart, animationStart, animationEnd);
}

// ---------------------------------------------------------------------------

void AnimationStateData::SetMix(const Animation* from, const Animation* to, float duration) {
    // Overwrites an existing pair, so a pair has at most one entry. Pairs are directional: a mix
    // from walk to run says nothing about run to walk.
    for (Mix& m : mixes_)
        if (m.from == from && m.to == to) {
            m.duration = duration;
            return;
        }
    mixes_.push_back({from, to, duration});
}

bool AnimationStateData::SetMixByName(std::string_view from, std::string_view to, float duration) {
    const Animation* a = data_.FindAnimation(from);
    const Animation* b = data_.FindAnimation(to);
    // Both names must be known, otherwise no mix is stored.
    if (!a || !b) return false;
    SetMix(a, b, duration);
    return true;
}

// Pairs without an entry of their own use defaultMix.
float AnimationStateData::GetMix(const Animation* from, const Animation* to) const {
    for (const Mix& m : mixes_)
        if (m.from == from && m.to == to) return m.duration;
    return defaultMix;
}

// ---------------------------------------------------------------------------

struct AnimationState::Impl {
    explicit Impl(AnimationState& state) : self(state) {}
    AnimationState& self;
    // Owns the entries. The tracks and the next, mixingFrom and mixingTo links are plain pointers
    // into it, valid until Free is called for the entry.
    std::vector<std::unique_ptr<TrackEntry>> entries;
    struct Queued {
        EventType type;
        TrackEntry* entry;
        const Event* event;
    };
    // Notifications wait here until Drain, so the listener isn't called while tracks and links are
    // half changed.
    std::vector<Queued> queue;
    // draining blocks a nested pass from inside a listener. drainDisabled lets ClearTracks gather
    // the notifications of several tracks first.
    bool draining = false, drainDisabled = false;
    bool animationsChanged = false;
    // Scratch list: timelines add the events they pass, QueueEvents turns them into notifications,
    // and the list is emptied before the next entry.
    std::vector<const Event*> events;
    // Property ids seen so far during AnimationsChanged, shared by all tracks.
    std::unordered_set<int64_t> propertyIds;

    void Push(EventType type, TrackEntry* entry, const Event* event = nullptr) {
        queue.push_back({type, entry, event});
        // An entry starting or ending changes which entries key a property together, so the
        // timeline modes must be computed again before the next Apply.
        if (type == EventType::Start || type == EventType::End) animationsChanged = true;
    }

    // The pointer is dead afterwards. An entry that isn't found is ignored.
    void Free(TrackEntry* entry) {
        auto it = std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.get() == entry; });
        if (it != entries.end()) entries.erase(it);
    }

    // Delivers the queued notifications; an entry is freed after its dispose.
    // Notifications raised by the listener are delivered in the same pass.
    void Drain() {
        // When a listener calls something like SetAnimation, the nested Drain returns here and the
        // outer loop delivers what was added.
        if (draining || drainDisabled) return;
        draining = true;
        // Indexed, with the size read again on each pass, because a listener can append to the
        // queue and make it reallocate. The element is copied for the same reason.
        for (size_t i = 0; i < queue.size(); ++i) {
            const Queued q = queue[i];
            auto notify = [&](EventType type, const Event* event) {
                if (self.listener) self.listener(self, type, q.entry, event);
            };
            switch (q.type) {
                // End falls through to Dispose, so an entry that ends raises both and is freed,
                // and callers need not queue a Dispose as well.
                case EventType::End:
                    notify(EventType::End, nullptr);
                    [[fallthrough]];
                case EventType::Dispose:
                    notify(EventType::Dispose, nullptr);
                    Free(q.entry);
                    break;
                default:
                    notify(q.type, q.event);
                    break;
            }
        }
        queue.clear();
        draining = false;
    }

    // Returns the track's entry, growing the list with empty tracks when needed. The index must
    // not be negative, as the cast would turn it into a huge size.
    TrackEntry* ExpandToIndex(int32_t index) {
        const size_t i = static_cast<size_t>(index);
        if (i < self.tracks_.size()) return self.tracks_[i];
        self.tracks_.resize(i + 1, nullptr);
        return nullptr;
    }

    // Creates an entry without placing it on a track. The animation must not be null. The
    // crossfade length is looked up from the entry it will follow, and is 0 when there is none.
    TrackEntry* NewEntry(int32_t track, const Animation* animation, bool loop, const TrackEntry* last) {
        auto e = std::make_unique<TrackEntry>();
        e->trackIndex = track;
        e->animation = animation;
        e->loop = loop;
        e->animationEnd = animation->Duration();
        // By default the entry has no practical end and stays until something replaces it.
        e->trackEnd = std::numeric_limits<float>::max();
        e->mixDuration = last ? self.data_.GetMix(last->animation, animation) : 0;
        entries.push_back(std::move(e));
        return entries.back().get();
    }

    // Queued followers have not started, so they get a Dispose without an End. Freeing waits for
    // Drain, which keeps the next links readable during this walk.
    void DisposeNext(TrackEntry* entry) {
        for (TrackEntry* next = entry->next; next; next = next->next) Push(EventType::Dispose, next);
        entry->next = nullptr;
    }

    // Puts an entry on a track and links the old one behind it as the source of the crossfade. If
    // the old entry was itself 0.1 into a fade of 0.4, the new entry's interruptAlpha is
    // multiplied by 0.25. The caller passes false for interrupt when no Interrupt should be raised
    // for the entry found there.
    void SetCurrent(int32_t index, TrackEntry* current, bool interrupt) {
        TrackEntry* from = ExpandToIndex(index);
        self.tracks_[static_cast<size_t>(index)] = current;
        if (from) {
            if (interrupt) Push(EventType::Interrupt, from);
            current->mixingFrom = from;
            from->mixingTo = current;
            current->mixTime = 0;
            // The old entry may have been mixing in; mixing out starts afresh.
            from->timelinesRotation.clear();
            // An interrupted crossfade keeps only as much of the old pose as
            // it had already faded in.
            if (from->mixingFrom && from->mixDuration > 0)
                current->interruptAlpha *= std::min(1.0f, from->mixTime / from->mixDuration);
        }
        Push(EventType::Start, current);
    }

    // Advances the chain of entries being mixed out below one entry, oldest first. Returns true
    // when nothing is left to mix from.
    bool UpdateMixingFrom(TrackEntry* to, float delta) {
        TrackEntry* from = to->mixingFrom;
        if (!from) return true;
        const bool finished = UpdateMixingFrom(from, delta);
        // Times recorded by the last Apply become the start of the next interval.
        from->animationLast = from->nextAnimationLast;
        from->trackLast = from->nextTrackLast;
        // The old entry was applied at least once and the fade is complete.
        if (to->mixTime > 0 && to->mixTime >= to->mixDuration) {
            // Takes the finished entry out of the chain and joins its neighbours, so an older fade
            // that is still running continues directly under this entry.
            to->mixingFrom = from->mixingFrom;
            if (from->mixingFrom) from->mixingFrom->mixingTo = to;
            // This entry now mixes from what the removed one was mixing from, so it takes over
            // that fade's strength too.
            to->interruptAlpha = from->interruptAlpha;
            Push(EventType::End, from);
            return finished;
        }
        // The old animation keeps playing while it fades out.
        from->trackTime += delta * from->timeScale;
        // The fade runs on the state's time and is not scaled by the entry's own timeScale.
        to->mixTime += delta;
        return false;
    }

    // Orders events around a loop's wrap. With a loop from 0 to 1, a last track time of 0.9 and a
    // current one of 1.1, events at 0.95 and 0.05 come out as 0.95, Complete, 0.05.
    void QueueEvents(TrackEntry* entry, float animationTime) {
        const float start = entry->animationStart, end = entry->animationEnd, duration = end - start;
        const float trackLastWrapped = duration != 0 ? std::fmod(entry->trackLast, duration) : 0;
        size_t i = 0;
        const size_t n = events.size();
        // Events up to the end of the loop come before its completion.
        for (; i < n; ++i) {
            const Event* e = events[i];
            // An event earlier than the last position belongs to the new round, so it waits until
            // after Complete.
            if (e->time < trackLastWrapped) break;
            // Keys beyond the entry's end are outside the part being played.
            if (e->time > end) continue;
            Push(EventType::Event, entry, e);
        }
        bool complete;
        // A loop completes when its wrapped position has gone backwards: 0.9 is greater than 0.1
        // in the case above. A zero-length loop completes on each call. A single play completes on
        // the step that crosses its end, so holding the last pose doesn't repeat it.
        if (entry->loop)
            complete = duration == 0 || trackLastWrapped > std::fmod(entry->trackTime, duration);
        else
            complete = animationTime >= end && entry->animationLast < end;
        if (complete) Push(EventType::Complete, entry);
        // Continues where the first loop stopped, leaving out keys before the entry's start.
        for (; i < n; ++i)
            if (events[i]->time >= start) Push(EventType::Event, entry, events[i]);
    }

    // Chooses a mode for each timeline of one entry. It relies on being called for lower tracks
    // and older entries first, because the ids they inserted decide what counts as the first to
    // key a property.
    void ComputeModes(TrackEntry* entry) {
        const TrackEntry* to = entry->mixingTo;
        const auto& timelines = entry->animation->Timelines();
        entry->timelineMode.assign(timelines.size(), kFirst);
        entry->timelineDipMix.assign(timelines.size(), nullptr);
        for (size_t i = 0; i < timelines.size(); ++i) {
            const Timeline& t = *timelines[i];
            const int64_t id = t.PropertyId();
            // insert reports false when the id is already present, meaning an earlier entry keys
            // this property.
            if (!propertyIds.insert(id).second) {
                entry->timelineMode[i] = kSubsequent;
                continue;
            }
            const TimelineKind kind = t.Kind();
            // Attachments, draw order and events can't be blended by degrees, so they are not
            // held. A property the newer entry doesn't key has nothing to crossfade over it and
            // simply fades out.
            if (!to || kind == TimelineKind::Attachment || kind == TimelineKind::DrawOrder ||
                kind == TimelineKind::Event || !HasTimeline(*to->animation, id)) {
                entry->timelineMode[i] = kFirst;
                continue;
            }
            // Holding prevents a dip. If both entries rotate a bone to 40 and setup is 0, fading
            // the old one to half gives 20 and the new one at half brings it to 30. Held at 40,
            // the new one mixes from 40 to 40.
            entry->timelineMode[i] = kHold;
            // Looks further up the chain for the nearest entry that doesn't key the property. Once
            // that one mixes in, the held value must fade, otherwise it would jump when the hold
            // ends.
            for (TrackEntry* next = to->mixingTo; next; next = next->mixingTo) {
                if (HasTimeline(*next->animation, id)) continue;
                if (entry->mixDuration > 0) {
                    entry->timelineMode[i] = kHoldMix;
                    entry->timelineDipMix[i] = next;
                }
                break;
            }
        }
    }

    void AnimationsChanged() {
        animationsChanged = false;
        // Cleared once here and not between tracks, so a property keyed on track 0 counts as taken
        // on the tracks above.
        propertyIds.clear();
        for (TrackEntry* entry : self.tracks_) {
            if (!entry) continue;
            while (entry->mixingFrom) entry = entry->mixingFrom;
            // Runs from the oldest entry in the fade up to the current one, the same order in
            // which Apply poses them.
            for (; entry; entry = entry->mixingTo) ComputeModes(entry);
        }
    }

    // Poses the entry being mixed out and returns how far the new one has mixed in, which the
    // caller multiplies into its own strength. The entry passed in must have a mixingFrom.
    float ApplyMixingFrom(TrackEntry* to, Skeleton& skeleton, bool firstTrack) {
        TrackEntry* from = to->mixingFrom;
        // Older entries are posed first so that newer ones blend over them. Their mix result isn't
        // needed here.
        if (from->mixingFrom) ApplyMixingFrom(from, skeleton, firstTrack);
        float mix;
        bool blendFromSetup = false;
        if (to->mixDuration == 0) {
            // A single-frame mix undoes the old entry's changes.
            mix = 1;
            // With a mix of 1 the fading strength is 0, so on the first track subsequent timelines
            // blend from setup at zero strength.
            blendFromSetup = firstTrack;
        } else {
            mix = std::min(1.0f, to->mixTime / to->mixDuration);
        }
        // Passing null stops timelines from collecting events. A threshold of 0 suppresses them
        // for the whole fade, and 0.5 lets them through during its first half.
        std::vector<const Event*>* fired = mix < from->eventThreshold ? &events : nullptr;
        const bool attachments = mix < from->attachmentThreshold, drawOrder = mix < from->drawOrderThreshold;
        const float animationLast = from->animationLast, animationTime = from->AnimationTime();
        // One strength for held timelines and one for fading ones. With alpha 1, interruptAlpha
        // 0.5 and mix 0.25 they are 0.5 and 0.375.
        const float alphaHold = from->alpha * to->interruptAlpha, alphaMix = alphaHold * (1 - mix);
        const auto& timelines = from->animation->Timelines();
        const bool firstFrame = from->timelinesRotation.empty();
        // Two floats per timeline, kept from frame to frame for ApplyRotateMix. An empty list
        // marks the first frame, which is why SetCurrent clears it when the fade direction
        // changes.
        if (firstFrame) from->timelinesRotation.assign(timelines.size() * 2, 0);
        for (size_t i = 0; i < timelines.size(); ++i) {
            const Timeline& t = *timelines[i];
            // Modes can be absent for an entry, and such timelines are treated as the first to key
            // their property.
            const int8_t mode = i < from->timelineMode.size() ? from->timelineMode[i] : static_cast<int8_t>(kFirst);
            if (t.Kind() == TimelineKind::Attachment && !attachments) continue;
            if (t.Kind() == TimelineKind::DrawOrder && !drawOrder) continue;
            bool fromSetup = true;
            float alpha = alphaHold;
            switch (mode) {
                case kSubsequent:
                    fromSetup = blendFromSetup;
                    alpha = alphaMix;
                    break;
                case kFirst:
                    alpha = alphaMix;
                    break;
                case kHold:
                    break;
                default: {
                    // Fades along with the later entry found by ComputeModes. If that one is 0.1
                    // into a mix of 0.4, three quarters of the held strength remains. A
                    // zero-length mix keeps it whole.
                    const TrackEntry* holdMix = from->timelineDipMix[i];
                    alpha = holdMix && holdMix->mixDuration > 0
                                ? alphaHold * std::max(0.0f, 1 - holdMix->mixTime / holdMix->mixDuration)
                                : alphaHold;
                    break;
                }
            }
            // Rotations take their own path because blending them needs the state carried between
            // frames. The cast relies on Rotate timelines being BoneTimelines.
            if (t.Kind() == TimelineKind::Rotate)
                ApplyRotateMix(static_cast<const BoneTimeline&>(t), skeleton, animationTime, alpha, fromSetup,
                               &from->timelinesRotation[i * 2], firstFrame);
            else
                t.Apply(skeleton, animationLast, animationTime, fired, alpha, fromSetup, true);
        }
        if (to->mixDuration > 0) QueueEvents(from, animationTime);
        // Emptied even when nothing was queued, otherwise these events would be reported for the
        // next entry applied.
        events.clear();
        from->nextAnimationLast = animationTime;
        from->nextTrackLast = from->trackTime;
        return mix;
    }

    // Ends the current entry, disposes of its queued followers and ends the entries still fading
    // out under it. An index out of range or an empty track is ignored.
    void ClearTrack(int32_t index) {
        if (index < 0 || static_cast<size_t>(index) >= self.tracks_.size()) return;
        TrackEntry* current = self.tracks_[static_cast<size_t>(index)];
        if (!current) return;
        Push(EventType::End, current);
        DisposeNext(current);
        for (TrackEntry* entry = current; entry->mixingFrom;) {
            TrackEntry* from = entry->mixingFrom;
            Push(EventType::End, from);
            // The links are cut while walking down the chain, so from must be read first.
            entry->mixingFrom = nullptr;
            entry->mixingTo = nullptr;
            entry = from;
        }
        // The track is emptied before the listener runs, so a listener that looks at it or starts
        // a new animation finds it free.
        self.tracks_[static_cast<size_t>(index)] = nullptr;
        Drain();
    }
};

AnimationState::AnimationState(const AnimationStateData& data) : data_(data), impl_(std::make_unique<Impl>(*this)) {}

// Entries go with the state; the listener hears nothing, since what it
// refers to may already be gone.
AnimationState::~AnimationState() = default;

// Advances time, starts queued entries and retires finished ones. It poses nothing: Apply does
// that and records the times that the next Update takes over.
void AnimationState::Update(float delta) {
    delta *= timeScale;
    for (size_t i = 0; i < tracks_.size(); ++i) {
        TrackEntry* current = tracks_[i];
        if (!current) continue;
        current->animationLast = current->nextAnimationLast;
        current->trackLast = current->nextTrackLast;
        float currentDelta = delta * current->timeScale;
        if (current->delay > 0) {
            current->delay -= currentDelta;
            if (current->delay > 0) continue;
            // Once the delay is used up, the remainder is played: a delay of 0.1 with a step of
            // 0.3 leaves -0.2, so the entry advances by 0.2.
            currentDelta = -current->delay;
            current->delay = 0;
        }
        if (TrackEntry* next = current->next) {
            // The queued entry starts once its delay has passed, keeping the
            // time left over.
            const float nextTime = current->trackLast - next->delay;
            // The follower's delay is measured in the current entry's track time, as last applied.
            // With trackLast 1.1, a delay of 1, time scales of 1 and a step of 0.016, the follower
            // starts 0.116 in.
            if (nextTime >= 0) {
                next->delay = 0;
                next->trackTime +=
                    current->timeScale == 0 ? 0 : (nextTime / current->timeScale + delta) * next->timeScale;
                current->trackTime += currentDelta;
                // Detached first, because the old entry stays on as the source of the fade and
                // must not keep a follower.
                current->next = nullptr;
                impl_->SetCurrent(static_cast<int32_t>(i), next, true);
                // The continue below skips UpdateMixingFrom for this step, so the fades are
                // advanced here.
                for (TrackEntry* e = next; e->mixingFrom; e = e->mixingFrom) e->mixTime += delta;
                continue;
            }
        } else if (current->trackLast >= current->trackEnd && !current->mixingFrom) {
            // The end is tested against the last applied time, so the final stretch has been
            // applied before the track is emptied. A queued follower or a running fade postpones
            // this.
            tracks_[i] = nullptr;
            impl_->Push(EventType::End, current);
            impl_->DisposeNext(current);
            continue;
        }
        if (current->mixingFrom && impl_->UpdateMixingFrom(current, delta)) {
            // The fade is over, so the link is cut and whatever is left of the chain is ended.
            TrackEntry* from = current->mixingFrom;
            current->mixingFrom = nullptr;
            if (from) from->mixingTo = nullptr;
            for (; from; from = from->mixingFrom) impl_->Push(EventType::End, from);
        }
        current->trackTime += currentDelta;
    }
    // Delivered after the loop, so a listener can change tracks without disturbing the iteration.
    impl_->Drain();
}

// Poses the skeleton track by track, lower tracks first, so higher ones blend over them. Returns
// false when no entry was applied, for instance when all are still delayed.
bool AnimationState::Apply(Skeleton& skeleton) {
    // Modes are refreshed here and not at the change itself, so several changes between frames
    // cost one pass.
    if (impl_->animationsChanged) impl_->AnimationsChanged();
    bool applied = false;
    for (size_t i = 0; i < tracks_.size(); ++i) {
        TrackEntry* current = tracks_[i];
        if (!current || current->delay > 0) continue;
        applied = true;
        const bool firstTrack = i == 0;
        float mix = current->alpha;
        // The old entries must be posed before the current one, which then blends over them.
        // Without a fade, an entry past its track end with no follower is applied at zero
        // strength.
        if (current->mixingFrom)
            mix *= impl_->ApplyMixingFrom(current, skeleton, firstTrack);
        else if (current->trackTime >= current->trackEnd && !current->next)
            mix = 0;
        const float animationLast = current->animationLast, animationTime = current->AnimationTime();
        const auto& timelines = current->animation->Timelines();
        // At full strength on the lowest track nothing underneath matters, so all timelines can be
        // set from the setup pose and the modes are not consulted.
        if (firstTrack && mix == 1) {
            for (const auto& t : timelines)
                t->Apply(skeleton, animationLast, animationTime, &impl_->events, 1, true, false);
        } else {
            const bool firstFrame = current->timelinesRotation.empty();
            if (firstFrame) current->timelinesRotation.assign(timelines.size() * 2, 0);
            for (size_t t = 0; t < timelines.size(); ++t) {
                // Subsequent timelines mix from the current pose to keep what lower tracks or
                // older entries wrote. The others mix from setup.
                const bool subsequent = t < current->timelineMode.size() && current->timelineMode[t] == kSubsequent;
                if (timelines[t]->Kind() == TimelineKind::Rotate)
                    ApplyRotateMix(static_cast<const BoneTimeline&>(*timelines[t]), skeleton, animationTime, mix,
                                   !subsequent, &current->timelinesRotation[t * 2], firstFrame);
                else
                    timelines[t]->Apply(skeleton, animationLast, animationTime, &impl_->events, mix, !subsequent,
                                        false);
            }
        }
        impl_->QueueEvents(current, animationTime);
        impl_->events.clear();
        // Stored apart from animationLast, which Update moves forward. Applying to several
        // skeletons between updates therefore covers the same interval for each.
        current->nextAnimationLast = animationTime;
        current->nextTrackLast = current->trackTime;
    }
    impl_->Drain();
    return applied;
}

// Replaces what a track plays and drops its queue. Returns null for a negative track or a null
// animation. The state owns the returned entry, which must not be used after its Dispose
// notification.
TrackEntry* AnimationState::SetAnimation(int32_t track, const Animation* animation, bool loop) {
    if (track < 0 || !animation) return nullptr;
    bool interrupt = true;
    TrackEntry* current = impl_->ExpandToIndex(track);
    if (current) {
        // A nextTrackLast of -1 means no Apply has recorded a time for the entry yet.
        if (current->nextTrackLast == -1) {
            // Never applied: replace it outright rather than mix from it.
            tracks_[static_cast<size_t>(track)] = current->mixingFrom;
            impl_->Push(EventType::Interrupt, current);
            impl_->Push(EventType::End, current);
            impl_->DisposeNext(current);
            // The new entry now mixes from whatever the skipped one was mixing from, and its mix
            // duration is looked up for that pair. No second Interrupt is raised, since that older
            // entry was already replaced once.
            current = current->mixingFrom;
            interrupt = false;
        } else {
            impl_->DisposeNext(current);
        }
    }
    TrackEntry* entry = impl_->NewEntry(track, animation, loop, current);
    impl_->SetCurrent(track, entry, interrupt);
    impl_->Drain();
    return entry;
}

TrackEntry* AnimationState::SetAnimationByName(int32_t track, std::string_view name, bool loop) {
    const Animation* a = data_.Data().FindAnimation(name);
    return a ? SetAnimation(track, a, loop) : nullptr;
}

// Queues an animation behind the last one on the track. A positive delay counts from the start of
// the previous entry, while zero or less counts from its end, less the crossfade.
TrackEntry* AnimationState::AddAnimation(int32_t track, const Animation* animation, bool loop, float delay) {
    if (track < 0 || !animation) return nullptr;
    TrackEntry* last = impl_->ExpandToIndex(track);
    if (last)
        while (last->next) last = last->next;
    TrackEntry* entry = impl_->NewEntry(track, animation, loop, last);
    // On an empty track the entry becomes current at once, and Update and Apply then wait out its
    // delay.
    if (!last) {
        impl_->SetCurrent(track, entry, true);
        impl_->Drain();
    } else {
        last->next = entry;
        if (delay <= 0) {
            const float duration = last->animationEnd - last->animationStart;
            if (duration != 0) {
                // A loop is followed at its next full round. With a duration of 1, a track time of
                // 2.3, a delay of 0 and a mix of 0.2, the result is 1 * (1 + 2) - 0.2 = 2.8. A
                // single play already past its end uses its track time.
                if (last->loop)
                    delay += duration * (1 + std::floor(last->trackTime / duration));
                else
                    delay += std::max(duration, last->trackTime);
                delay -= data_.GetMix(last->animation, animation);
            } else {
                // A zero-length animation has no end to wait for, so the follower is due at the
                // time already reached.
                delay = last->trackTime;
            }
        }
    }
    entry->delay = delay;
    return entry;
}

void AnimationState::ClearTrack(int32_t track) { impl_->ClearTrack(track); }

void AnimationState::ClearTracks() {
    const bool old = impl_->drainDisabled;
    // Holds the notifications back until all tracks are empty, so a listener can't start something
    // on a track that is about to be cleared.
    impl_->drainDisabled = true;
    for (size_t i = 0; i < tracks_.size(); ++i) impl_->ClearTrack(static_cast<int32_t>(i));
    tracks_.clear();
    // Restores the earlier value instead of false, so a caller that had disabled draining keeps it
    // disabled.
    impl_->drainDisabled = old;
    impl_->Drain();
}

// Null means either that the track doesn't exist or that it is empty.
TrackEntry* AnimationState::GetCurrent(int32_t track) const {
    if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return nullptr;
    return tracks_[static_cast<size_t>(track)];
}

}  // namespace skel
