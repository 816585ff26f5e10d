// Built-in instance variables that the run loop reads and writes itself on
// the running instance: those whose value is one float field of the
// instance record. A read gives the field as a real, exactly as the
// variable's getter does; a write narrows the real to a float and then does
// what the variable's setter does with it (the same CInstance setter, so
// the bounding box, the physics body and the speed / direction coupling
// follow as they would). The registering family marks a variable direct
// only while its table entry still holds the getter and setter this
// description stands for.
#pragma once

#include <cstdint>

#include "values/instance.h"

// What a write does besides storing the field.
enum class BuiltinDirectWrite : uint8_t {
    kReadOnly,  // no fast write: the handler reports or refuses it
    kField,     // the field alone
    kX,         // SetPosition(v, y)
    kY,         // SetPosition(x, v)
    kHSpeed,
    kVSpeed,
    kSpeed,
    kDirection,
    kImageXScale,
    kImageYScale,
    kImageAngle,
    kImageAlpha,
};

struct BuiltinDirectAccess {
    float CInstance::*field;
    BuiltinDirectWrite write;
};

inline double BuiltinDirect_Read(const CInstance* self, const BuiltinDirectAccess& access) {
    return static_cast<double>(self->*access.field);
}

// False (nothing done) for a variable without a fast write.
inline bool BuiltinDirect_Write(CInstance* self, const BuiltinDirectAccess& access, double value) {
    const float v = static_cast<float>(value);
    switch (access.write) {
        case BuiltinDirectWrite::kField:
            self->*access.field = v;
            return true;
        case BuiltinDirectWrite::kX:
            self->SetPosition(v, self->i_y);
            return true;
        case BuiltinDirectWrite::kY:
            self->SetPosition(self->i_x, v);
            return true;
        case BuiltinDirectWrite::kHSpeed:
            self->SetHSpeed(v);
            return true;
        case BuiltinDirectWrite::kVSpeed:
            self->SetVSpeed(v);
            return true;
        case BuiltinDirectWrite::kSpeed:
            self->SetSpeed(v);
            return true;
        case BuiltinDirectWrite::kDirection:
            self->SetDirection(v);
            return true;
        case BuiltinDirectWrite::kImageXScale:
            self->SetImageXScale(v);
            return true;
        case BuiltinDirectWrite::kImageYScale:
            self->SetImageYScale(v);
            return true;
        case BuiltinDirectWrite::kImageAngle:
            self->SetImageAngle(v);
            return true;
        case BuiltinDirectWrite::kImageAlpha:
            self->SetImageAlpha(v);
            return true;
        case BuiltinDirectWrite::kReadOnly:
            break;
    }
    return false;
}
