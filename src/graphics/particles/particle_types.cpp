// The particle type table and the setters of a type's fields.
#include <initializer_list>
#include <memory>
#include <vector>

#include "graphics/particles/particle_internal.h"
#include "graphics/particles/particles.h"

namespace {

// The index is the type's id and a null entry is a free id. Growth moves the pointers, not the
// records, so a record from ParticleType_Get stays in place until its type is destroyed or the
// table is emptied.
std::vector<std::unique_ptr<CParticleType>> g_Types;

// Runs fn on the type of a live id; nothing for any other id.
template <class Fn>
void WithType(int32_t id, Fn fn) {
    if (CParticleType* t = ParticleType_Get(id)) fn(*t);
}

}  // namespace

// Null for negative ids, ids past the table and destroyed types; the setters below rely on this to
// ignore such ids.
CParticleType* ParticleType_Get(int32_t id) {
    if (id < 0 || static_cast<size_t>(id) >= g_Types.size()) return nullptr;
    return g_Types[static_cast<size_t>(id)].get();
}

int32_t ParticleType_Create() {
    // Reuses the lowest free id: after creating 0, 1 and 2 and destroying 1, the next type is 1
    // again.
    size_t slot = 0;
    while (slot < g_Types.size() && g_Types[slot]) ++slot;
    if (slot == g_Types.size()) g_Types.emplace_back();
    g_Types[slot] = std::make_unique<CParticleType>();
    return static_cast<int32_t>(slot);
}

void ParticleType_Destroy(int32_t id) {
    if (!ParticleType_Get(id)) return;
    // Empties the slot without removing it, so the ids of later types do not shift.
    g_Types[static_cast<size_t>(id)].reset();
}

bool ParticleType_Exists(int32_t id) { return ParticleType_Get(id) != nullptr; }

void ParticleType_Clear(int32_t id) {
    WithType(id, [](CParticleType& t) {
        // The blend setting is carried across the reset; the other fields return to the defaults
        // in CParticleType.
        const bool additive = t.additive;
        t = CParticleType{};
        t.additive = additive;
    });
}

void ParticleType_Shape(int32_t id, int32_t shape) {
    WithType(id, [&](CParticleType& t) {
        t.shape = shape;
        // Choosing a shape resets the sprite to its default. ParticleType_Sprite does not do the
        // reverse: the shape stays stored beneath the sprite.
        t.sprite = -1;
    });
}

// The three flags are replaced together with the sprite, so a caller changing one has to pass the
// others again.
void ParticleType_Sprite(int32_t id, int32_t sprite, bool animate, bool stretch, bool random) {
    WithType(id, [&](CParticleType& t) {
        t.sprite = sprite;
        t.animate = animate;
        t.stretch = stretch;
        t.random = random;
    });
}

// The bounds and rates are stored as given, without ordering min and max; this holds for the life,
// speed, direction and orientation setters too.
void ParticleType_Size(int32_t id, float min, float max, float increase, float wiggle) {
    WithType(id, [&](CParticleType& t) {
        t.sizeMin = min;
        t.sizeMax = max;
        t.sizeIncrease = increase;
        t.sizeWiggle = wiggle;
    });
}

void ParticleType_Scale(int32_t id, float xscale, float yscale) {
    WithType(id, [&](CParticleType& t) {
        t.xscale = xscale;
        t.yscale = yscale;
    });
}

void ParticleType_Life(int32_t id, int32_t min, int32_t max) {
    WithType(id, [&](CParticleType& t) {
        t.lifeMin = min;
        t.lifeMax = max;
    });
}

// The arguments come as number, then type, here and in ParticleType_Death. The type is kept as a
// bare id and is not looked up, so it may be set before that type exists.
void ParticleType_Step(int32_t id, int32_t number, int32_t type) {
    WithType(id, [&](CParticleType& t) {
        t.stepNumber = number;
        t.stepType = type;
    });
}

void ParticleType_Death(int32_t id, int32_t number, int32_t type) {
    WithType(id, [&](CParticleType& t) {
        t.deathNumber = number;
        t.deathType = type;
    });
}

void ParticleType_Speed(int32_t id, float min, float max, float increase, float wiggle) {
    WithType(id, [&](CParticleType& t) {
        t.speedMin = min;
        t.speedMax = max;
        t.speedIncrease = increase;
        t.speedWiggle = wiggle;
    });
}

void ParticleType_Direction(int32_t id, float min, float max, float increase, float wiggle) {
    WithType(id, [&](CParticleType& t) {
        t.directionMin = min;
        t.directionMax = max;
        t.directionIncrease = increase;
        t.directionWiggle = wiggle;
    });
}

// `relative` is written on each call, so an earlier choice does not carry over.
void ParticleType_Orientation(int32_t id, float min, float max, float increase, float wiggle, bool relative) {
    WithType(id, [&](CParticleType& t) {
        t.orientationMin = min;
        t.orientationMax = max;
        t.orientationIncrease = increase;
        t.orientationWiggle = wiggle;
        t.orientationRelative = relative;
    });
}

void ParticleType_Gravity(int32_t id, float amount, float direction) {
    WithType(id, [&](CParticleType& t) {
        t.gravity = amount;
        t.gravityDirection = direction;
    });
}

namespace {

// Shared by the colour setters: the mode tells readers how to take the words, and the list may
// hold at most six, the size of `colours`.
void SetColours(int32_t id, int32_t mode, std::initializer_list<uint32_t> words) {
    WithType(id, [&](CParticleType& t) {
        t.colourMode = mode;
        size_t i = 0;
        // Words past the end of the list keep their old values: ParticleType_Color1 after
        // ParticleType_Color3 changes the first and leaves the other two, so the words must be
        // read according to the mode.
        for (uint32_t w : words) t.colours[i++] = w;
    });
}

}  // namespace

void ParticleType_Color1(int32_t id, uint32_t c1) { SetColours(id, 0, {c1}); }
// Stores two words just as ParticleType_ColorMix does; the mode, 1 here and 5 there, is what tells
// them apart.
void ParticleType_Color2(int32_t id, uint32_t c1, uint32_t c2) { SetColours(id, 1, {c1, c2}); }
void ParticleType_Color3(int32_t id, uint32_t c1, uint32_t c2, uint32_t c3) { SetColours(id, 2, {c1, c2, c3}); }

void ParticleType_ColorRgb(int32_t id, int32_t rmin, int32_t rmax, int32_t gmin, int32_t gmax, int32_t bmin,
                           int32_t bmax) {
    // Fills all six words as min and max pairs, red, green, then blue. They are channel bounds and
    // not packed colours; a negative bound wraps, so -1 is stored as 0xFFFFFFFF.
    SetColours(id, 3,
               {static_cast<uint32_t>(rmin), static_cast<uint32_t>(rmax), static_cast<uint32_t>(gmin),
                static_cast<uint32_t>(gmax), static_cast<uint32_t>(bmin), static_cast<uint32_t>(bmax)});
}

void ParticleType_ColorHsv(int32_t id, int32_t hmin, int32_t hmax, int32_t smin, int32_t smax, int32_t vmin,
                           int32_t vmax) {
    // Same layout as mode 3, with pairs for hue, saturation and value, so the words mean something
    // else once the mode changes.
    SetColours(id, 4,
               {static_cast<uint32_t>(hmin), static_cast<uint32_t>(hmax), static_cast<uint32_t>(smin),
                static_cast<uint32_t>(smax), static_cast<uint32_t>(vmin), static_cast<uint32_t>(vmax)});
}

void ParticleType_ColorMix(int32_t id, uint32_t c1, uint32_t c2) { SetColours(id, 5, {c1, c2}); }

// Three equal values give a constant alpha. The alpha setters all write through
// ParticleType_Alpha3, so the three fields change together.
void ParticleType_Alpha1(int32_t id, float alpha) { ParticleType_Alpha3(id, alpha, alpha, alpha); }

void ParticleType_Alpha2(int32_t id, float start, float end) {
    // The middle value is the mean, which keeps the two halves on one straight line: 1 to 0 is
    // stored as 1, 0.5, 0.
    ParticleType_Alpha3(id, start, (start + end) * 0.5f, end);
}

void ParticleType_Alpha3(int32_t id, float a1, float a2, float a3) {
    WithType(id, [&](CParticleType& t) {
        t.alpha1 = a1;
        t.alpha2 = a2;
        t.alpha3 = a3;
    });
}

void ParticleType_Blend(int32_t id, bool additive) {
    WithType(id, [&](CParticleType& t) { t.additive = additive; });
}

void ParticleType_DestroyAll() {
    g_Types.clear();
    g_Types.shrink_to_fit();
    // Ids start from 0 again after this, so effect types remembered from before would point at
    // unrelated new types.
    Effect_ForgetTypes();
}

int32_t ParticleType_CountForDebug() {
    int32_t n = 0;
    // Counts filled slots, since the table's size also includes the gaps left by destroyed types.
    for (const auto& t : g_Types)
        if (t) ++n;
    return n;
}
