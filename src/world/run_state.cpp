/*
 * Keeps the single run-state record and lets the variable host read and write its members as plain
 * doubles. RunState_Get and RunState_Set both go through WithField, the one place that ties a
 * RunField to a member, so a new field needs its case there. The font page size bypasses the
 * record and goes to the font module in both directions. Captions are handed out as pointer slots,
 * and a reset releases them before the defaults overwrite the record.
 */
#include "world/run_state.h"

#include <type_traits>

#include "resources/font.h"

namespace {

ScriptRunState g_runState;

void ReleaseCaption(RefCountedString*& caption) { caption = RefCountedString_Release(caption); }

// Applies op to the member that field names.
template <typename Op>
void WithField(RunField field, Op op) {
    ScriptRunState& s = g_runState;
    // A field with no case here never reaches op: RunState_Get then gives 0 and RunState_Set
    // changes no member.
    switch (field) {
        case RunField::RoomIndex:
            return op(s.roomIndex);
        case RunField::Score:
            return op(s.score);
        case RunField::Lives:
            return op(s.lives);
        case RunField::Health:
            return op(s.health);
        case RunField::ShowScore:
            return op(s.showScore);
        case RunField::ShowLives:
            return op(s.showLives);
        case RunField::ShowHealth:
            return op(s.showHealth);
        case RunField::TransitionKind:
            return op(s.transitionKind);
        case RunField::CursorSprite:
            return op(s.cursorSprite);
        case RunField::ViewCurrent:
            return op(s.viewCurrent);
        case RunField::Fps:
            return op(s.fps);
        case RunField::FpsReal:
            return op(s.fpsReal);
        case RunField::DeltaTime:
            return op(s.deltaTime);
        case RunField::AsyncLoad:
            return op(s.asyncLoad);
        case RunField::EventData:
            return op(s.eventData);
        case RunField::IapData:
            return op(s.iapData);
        case RunField::ArgumentRelative:
            return op(s.argumentRelative);
        case RunField::FontTexturePageSize:
            return op(s.fontTexturePageSize);
        case RunField::ApplicationSurface:
            return op(s.applicationSurface);
    }
}

}  // namespace

ScriptRunState& Run_GameState() { return g_runState; }

void Run_ResetScriptState() {
    // The record holds raw pointers, so the releases must come before the assignment below; it
    // would null the pointers and leak the strings.
    ReleaseCaption(g_runState.captionScore);
    ReleaseCaption(g_runState.captionLives);
    ReleaseCaption(g_runState.captionHealth);
    g_runState = ScriptRunState{};
}

double RunState_Get(RunField field) {
    // The variable and font_set_dynamic_texture_size share the font module's
    // page size.
    if (field == RunField::FontTexturePageSize) return Font_TexturePageSize();
    double out = 0;
    WithField(field, [&out](auto& member) { out = static_cast<double>(member); });
    return out;
}

void RunState_Set(RunField field, double value) {
    if (field == RunField::FontTexturePageSize) {
        Font_SetTexturePageSize(static_cast<int32_t>(value));
        return;
    }
    // The cast takes the member's own type, so integer members drop the fraction: 3.7 written to
    // Score reads back as 3, while Health keeps it.
    WithField(field, [value](auto& member) { member = static_cast<std::remove_reference_t<decltype(member)>>(value); });
    // Any write marks the flag, even one that stores 0 or the value already there.
    if (field == RunField::ShowScore) g_runState.scoreDisplaySet = 1;
}

// Gives the address of the slot, not the string, so the caller can replace the pointer in place.
RefCountedString** RunState_Caption(RunCaption which) {
    switch (which) {
        case RunCaption::Score:
            return &g_runState.captionScore;
        case RunCaption::Lives:
            return &g_runState.captionLives;
        case RunCaption::Health:
            return &g_runState.captionHealth;
    }
    return nullptr;
}
