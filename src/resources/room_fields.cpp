// The room fields that built-in variables read and write, by name.
#include <type_traits>

#include "platform/memory_manager.h"
#include "values/value.h"
#include "resources/room.h"

namespace {

// Applies op to the member that field names in the room or in its slot;
// false for a slot out of range.
template <typename Op>
bool WithField(RoomVariableFields& room, RoomField field, int32_t slot, Op op) {
    // The tests compare enumerator positions, so the declaration order of RoomField matters: the
    // background fields must stay together between BackgroundVisible and BackgroundAlpha, and
    // everything from ViewVisible on counts as a view field. A room-wide field placed after
    // ViewVisible would wrongly have its slot checked.
    const bool background = field >= RoomField::BackgroundVisible && field <= RoomField::BackgroundAlpha;
    const bool view = field >= RoomField::ViewVisible;
    if (background && (slot < 0 || slot >= kRoomBackgroundCount)) return false;
    if (view && (slot < 0 || slot >= kRoomViewCount)) return false;
    // Fields of the other groups bind to slot 0, so both references are valid whatever slot was
    // passed. Reading the width with slot 99 therefore works, since the slot is ignored for
    // room-wide fields.
    RoomBackgroundSlot& b = room.backgrounds[background ? slot : 0];
    CRoomView& v = room.views[view ? slot : 0];
    // Each case hands op a reference to the member in its own type, which is why op has to be
    // generic. One switch thus serves both reading and writing, and a new field needs a case only
    // here.
    switch (field) {
        case RoomField::Width:
            return op(room.width);
        case RoomField::Height:
            return op(room.height);
        case RoomField::Speed:
            return op(room.speed);
        case RoomField::Persistent:
            return op(room.persistent);
        case RoomField::BackgroundColour:
            return op(room.backgroundColour);
        case RoomField::ShowColour:
            return op(room.showColour);
        case RoomField::ViewsEnabled:
            return op(room.viewsEnabled);
        case RoomField::BackgroundVisible:
            return op(b.visible);
        case RoomField::BackgroundForeground:
            return op(b.foreground);
        case RoomField::BackgroundIndex:
            return op(b.index);
        case RoomField::BackgroundX:
            return op(b.x);
        case RoomField::BackgroundY:
            return op(b.y);
        case RoomField::BackgroundHTiled:
            return op(b.htiled);
        case RoomField::BackgroundVTiled:
            return op(b.vtiled);
        case RoomField::BackgroundHSpeed:
            return op(b.hspeed);
        case RoomField::BackgroundVSpeed:
            return op(b.vspeed);
        case RoomField::BackgroundXScale:
            return op(b.xscale);
        case RoomField::BackgroundYScale:
            return op(b.yscale);
        case RoomField::BackgroundBlend:
            return op(b.blend);
        case RoomField::BackgroundAlpha:
            return op(b.alpha);
        case RoomField::ViewVisible:
            return op(v.visible);
        case RoomField::ViewXView:
            return op(v.xview);
        case RoomField::ViewYView:
            return op(v.yview);
        case RoomField::ViewWView:
            return op(v.wview);
        case RoomField::ViewHView:
            return op(v.hview);
        case RoomField::ViewXPort:
            return op(v.xport);
        case RoomField::ViewYPort:
            return op(v.yport);
        case RoomField::ViewWPort:
            return op(v.wport);
        case RoomField::ViewHPort:
            return op(v.hport);
        case RoomField::ViewAngle:
            return op(v.angle);
        case RoomField::ViewHBorder:
            return op(v.hborder);
        case RoomField::ViewVBorder:
            return op(v.vborder);
        case RoomField::ViewHSpeed:
            return op(v.hspeed);
        case RoomField::ViewVSpeed:
            return op(v.vspeed);
        case RoomField::ViewObject:
            return op(v.object);
        case RoomField::ViewSurfaceId:
            return op(v.surfaceId);
        case RoomField::ViewCamera:
            return op(v.cameraId);
    }
    // Reached only for a field value that matches no case; callers see the same false as for a bad
    // slot.
    return false;
}

}  // namespace

// Gives the field's value as a double. When it returns false, out has not been written, so the
// caller must not use it.
bool RoomFields_Get(const RoomVariableFields& room, RoomField field, int32_t slot, double* out) {
    // The blend colour reads as a signed 32-bit integer.
    if (field == RoomField::BackgroundBlend) {
        // This branch does not go through WithField and so needs its own slot check.
        if (slot < 0 || slot >= kRoomBackgroundCount) return false;
        *out = static_cast<int32_t>(room.backgrounds[slot].blend);
        // A blend of 0xFFFFFFFF has been read as -1 here, where the general path below would give
        // 4294967295.
        return true;
    }
    // WithField takes a room it may change so that RoomFields_Set can share it. The cast only
    // satisfies that signature: the function passed here reads the member and does not write to
    // it.
    return WithField(const_cast<RoomVariableFields&>(room), field, slot, [out](auto& member) {
        *out = static_cast<double>(member);
        return true;
    });
}

// Stores a number in the member's own type, with no check of its range or meaning. False means
// that the slot or field was not found and nothing was changed.
bool RoomFields_Set(RoomVariableFields& room, RoomField field, int32_t slot, double value) {
    // The member's type picks the conversion at compile time. Unsigned members go through int32_t
    // first, because converting a negative double straight to an unsigned type is undefined: -1
    // becomes 0xFFFFFFFF this way. Other integer members drop the fraction, so 2.9 is stored as 2.
    return WithField(room, field, slot, [value](auto& member) {
        using Member = std::remove_reference_t<decltype(member)>;
        // Colours arrive as signed 32-bit integers and keep their bits.
        if constexpr (std::is_same_v<Member, uint32_t>)
            member = static_cast<uint32_t>(static_cast<int32_t>(value));
        else
            member = static_cast<Member>(value);
        return true;
    });
}

// Takes its own copy of the text and frees the previous one. A null text leaves the caption null,
// so readers of the field must be ready for a null pointer as well as an empty string.
void RoomFields_SetCaption(RoomVariableFields& room, const char* text) {
    MemFree(room.caption);
    room.caption = text != nullptr ? String_Duplicate(text) : nullptr;
}
