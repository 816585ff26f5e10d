// Background, sprite and tile element built-ins of the layer family.
#include <cmath>
#include <string>

#include "resources/room.h"
#include "world/layer_builtins_internal.h"
#include "world/run.h"

using namespace layer_builtins;

namespace {

// No target room, an unknown id, an element of another kind and an element without background data
// all come back as null, which the macros below treat alike. The search goes through the working
// room, which need not be the running one.
CLayerBackgroundData* BackgroundArg(Args args) {
    CLayerElement* e = ElementOfKind(args, 0, kLayerElementBackground);
    return e ? e->background.get() : nullptr;
}

// Setter pattern: result -1, count 2, then the field when the element is
// of the family's kind.
#define BG_SET(fn, name, stmt)                                      \
    BUILTIN_FUNCTION(fn) {                                          \
        SetResultReal(result, -1);                                  \
        if (!CountIs(argc, 2, name)) return;                        \
        if (CLayerBackgroundData* d = BackgroundArg(args)) d->stmt; \
    }
// Three outcomes: -1 after a wrong argument count, the missing value when there is no such
// background, else the field. For example, layer_background_get_xscale gives 1 for an unknown id,
// so a script can't tell that from a real scale of 1. The expression is pasted in as text and must
// name the data as d.
#define BG_GET(fn, name, missing, expr)                                                 \
    BUILTIN_FUNCTION(fn) {                                                              \
        SetResultReal(result, -1);                                                      \
        if (!CountIs(argc, 1, name)) return;                                            \
        SetResultReal(result, missing);                                                 \
        if (CLayerBackgroundData* d = BackgroundArg(args)) SetResultReal(result, expr); \
    }
// The statement is pasted straight after e->, so it has to begin with a field name: spriteIndex =
// KXGI32(args, 1) becomes e->spriteIndex = KXGI32(args, 1). The argument is converted only once
// the element has been found. The result stays -1 on success too, so a script can't read from it
// whether anything was set.
#define EL_SET(fn, name, kind, stmt)                                  \
    BUILTIN_FUNCTION(fn) {                                            \
        SetResultReal(result, -1);                                    \
        if (!CountIs(argc, 2, name)) return;                          \
        if (CLayerElement* e = ElementOfKind(args, 0, kind)) e->stmt; \
    }
// Works as BG_GET does, but reads the element itself, so the expression must name it as e. The
// kind is checked first: a tile's id given to a sprite getter yields the missing value, not the
// tile's field.
#define EL_GET(fn, name, kind, missing, expr)                                             \
    BUILTIN_FUNCTION(fn) {                                                                \
        SetResultReal(result, -1);                                                        \
        if (!CountIs(argc, 1, name)) return;                                              \
        SetResultReal(result, missing);                                                   \
        if (CLayerElement* e = ElementOfKind(args, 0, kind)) SetResultReal(result, expr); \
    }

// Flags are stored as exactly 0 or 1, and the getters reduce them to 0 or 1 again in case other
// code stored something else. Blend keeps all 32 bits, so -1 is stored as 0xFFFFFFFF, and its
// getter casts back to signed and returns -1. The sprite index is stored without a check; one that
// finds no sprite makes the background draw as a flat colour.
BG_SET(F_LayerBackgroundVisible, "layer_background_visible", visible = KXGB(args, 1) ? 1 : 0)
BG_SET(F_LayerBackgroundSprite, "layer_background_sprite", spriteIndex = KXGI32(args, 1))
BG_SET(F_LayerBackgroundHTiled, "layer_background_htiled", htiled = KXGB(args, 1) ? 1 : 0)
BG_SET(F_LayerBackgroundVTiled, "layer_background_vtiled", vtiled = KXGB(args, 1) ? 1 : 0)
BG_SET(F_LayerBackgroundXScale, "layer_background_xscale", xscale = KXGF(args, 1))
BG_SET(F_LayerBackgroundYScale, "layer_background_yscale", yscale = KXGF(args, 1))
BG_SET(F_LayerBackgroundStretch, "layer_background_stretch", stretch = KXGB(args, 1) ? 1 : 0)
BG_SET(F_LayerBackgroundBlend, "layer_background_blend", blend = static_cast<uint32_t>(KXGI32(args, 1)))
BG_SET(F_LayerBackgroundAlpha, "layer_background_alpha", alpha = KXGF(args, 1))
BG_SET(F_LayerBackgroundIndex, "layer_background_index", imageIndex = KXGF(args, 1))
BG_SET(F_LayerBackgroundSpeed, "layer_background_speed", imageSpeed = KXGF(args, 1))
BG_GET(F_LayerBackgroundGetVisible, "layer_background_get_visible", 1, d->visible ? 1 : 0)
BG_GET(F_LayerBackgroundGetSprite, "layer_background_get_sprite", -1, d->spriteIndex)
BG_GET(F_LayerBackgroundGetHTiled, "layer_background_get_htiled", 0, d->htiled ? 1 : 0)
BG_GET(F_LayerBackgroundGetVTiled, "layer_background_get_vtiled", 0, d->vtiled ? 1 : 0)
BG_GET(F_LayerBackgroundGetXScale, "layer_background_get_xscale", 1, d->xscale)
BG_GET(F_LayerBackgroundGetYScale, "layer_background_get_yscale", 1, d->yscale)
BG_GET(F_LayerBackgroundGetStretch, "layer_background_get_stretch", 0, d->stretch ? 1 : 0)
BG_GET(F_LayerBackgroundGetBlend, "layer_background_get_blend", 0, static_cast<int32_t>(d->blend))
BG_GET(F_LayerBackgroundGetAlpha, "layer_background_get_alpha", 0, d->alpha)
BG_GET(F_LayerBackgroundGetIndex, "layer_background_get_index", -1, d->imageIndex)
BG_GET(F_LayerBackgroundGetSpeed, "layer_background_get_speed", 0, d->imageSpeed)

constexpr int32_t kSprite = kLayerElementSprite;
// Sprite elements keep their values in the element record itself, not in a separate block as
// backgrounds do. Change replaces the sprite, while index picks the frame within it. The position
// is relative to the layer, whose own offset is added when the element is drawn. The getters fall
// back to -1 for the sprite and the frame, 1 for the scales and 0 for the rest.
EL_SET(F_LayerSpriteChange, "layer_sprite_change", kSprite, spriteIndex = KXGI32(args, 1))
EL_SET(F_LayerSpriteIndex, "layer_sprite_index", kSprite, imageIndex = KXGF(args, 1))
EL_SET(F_LayerSpriteSpeed, "layer_sprite_speed", kSprite, imageSpeed = KXGF(args, 1))
EL_SET(F_LayerSpriteXScale, "layer_sprite_xscale", kSprite, xscale = KXGF(args, 1))
EL_SET(F_LayerSpriteYScale, "layer_sprite_yscale", kSprite, yscale = KXGF(args, 1))
EL_SET(F_LayerSpriteAngle, "layer_sprite_angle", kSprite, angle = KXGF(args, 1))
EL_SET(F_LayerSpriteBlend, "layer_sprite_blend", kSprite, blend = static_cast<uint32_t>(KXGI32(args, 1)))
EL_SET(F_LayerSpriteAlpha, "layer_sprite_alpha", kSprite, alpha = KXGF(args, 1))
EL_SET(F_LayerSpriteX, "layer_sprite_x", kSprite, x = KXGF(args, 1))
EL_SET(F_LayerSpriteY, "layer_sprite_y", kSprite, y = KXGF(args, 1))
EL_GET(F_LayerSpriteGetSprite, "layer_sprite_get_sprite", kSprite, -1, e->spriteIndex)
EL_GET(F_LayerSpriteGetIndex, "layer_sprite_get_index", kSprite, -1, e->imageIndex)
EL_GET(F_LayerSpriteGetSpeed, "layer_sprite_get_speed", kSprite, 0, e->imageSpeed)
EL_GET(F_LayerSpriteGetXScale, "layer_sprite_get_xscale", kSprite, 1, e->xscale)
EL_GET(F_LayerSpriteGetYScale, "layer_sprite_get_yscale", kSprite, 1, e->yscale)
EL_GET(F_LayerSpriteGetAngle, "layer_sprite_get_angle", kSprite, 0, e->angle)
EL_GET(F_LayerSpriteGetBlend, "layer_sprite_get_blend", kSprite, 0, e->blend)
EL_GET(F_LayerSpriteGetAlpha, "layer_sprite_get_alpha", kSprite, 0, e->alpha)
EL_GET(F_LayerSpriteGetX, "layer_sprite_get_x", kSprite, 0, e->x)
EL_GET(F_LayerSpriteGetY, "layer_sprite_get_y", kSprite, 0, e->y)

// Adds a new element to the layer of argument 0 (set up when the working
// room is running); the element's id, or -1 after the trace line.
int32_t AddToLayerArg(Args args, CLayerElement* e, const char* notFound) {
    // Takes over the record in either case: it is freed here or handed to the layer. Callers must
    // finish filling it in before the call and not touch it afterwards.
    CRoom* room = Layers_GetTargetRoom();
    CLayer* l = LayerArg(room, args, 0);
    // Also covers a missing working room, for which LayerArg returns null, so the room is known to
    // exist further down.
    if (!l) {
        // No layer has taken the new record yet, so this is the last place that can release it.
        Layers_FreeElementRecord(e);
        Trace(notFound);
        return -1;
    }
    // The last argument is true only when the working room is the running one. An element added to
    // another room is stored without that set-up.
    return Layers_AddNewElement(room, l, e, room == Run_Room);
}

BUILTIN_FUNCTION(F_LayerBackgroundCreate) {
    SetResultReal(result, -1);
    // The count is checked before anything is allocated, so this early return has no record to
    // free. The other create functions keep the same order.
    if (!CountIs(argc, 2, "layer_background_create")) return;
    CLayerElement* e = Layers_AllocElement(kLayerElementBackground);
    // The data block has to be attached before the element joins a layer: without it the getters
    // and setters find nothing and Layers_DrawBackgroundElement skips the element.
    e->background = std::make_unique<CLayerBackgroundData>();
    CLayerBackgroundData& d = *e->background;
    d.visible = 1;
    // Not checked against the loaded sprites. An index without a sprite is a valid way to ask for
    // a background of plain colour.
    d.spriteIndex = KXGI32(args, 1);
    // Set by hand because a scale of 0 would give the image no size, and a tiled one of size 0
    // gets an empty span.
    d.xscale = d.yscale = 1;
    // All colour bits set means white, which leaves the sprite's own colours as they are.
    // Layer_background_get_blend reports this default as -1.
    d.blend = 0xFFFFFFFF;
    d.alpha = 1;
    d.imageSpeed = 1;
    // The -1 set at the top is overwritten by the new id, or by another -1 when the layer isn't
    // found.
    SetResultReal(result,
                  AddToLayerArg(args, e, "layer_background_create() - could not find specified layer in current room"));
}

BUILTIN_FUNCTION(F_LayerSpriteCreate) {
    SetResultReal(result, -1);
    if (!CountIs(argc, 4, "layer_sprite_create")) return;
    CLayerElement* e = Layers_AllocElement(kLayerElementSprite);
    // The arguments are layer, x, y, sprite, so the sprite comes from position 3 although it is
    // stored first. Scale, angle, blend and alpha are not touched here and keep what
    // Layers_AllocElement gave them.
    e->spriteIndex = KXGI32(args, 3);
    e->x = KXGF(args, 1);
    e->y = KXGF(args, 2);
    SetResultReal(result,
                  AddToLayerArg(args, e, "layer_sprite_create() - could not find specified layer in current room\n"));
}

BUILTIN_FUNCTION(F_LayerBackgroundGetId) {
    SetResultReal(result, -1);
    if (!CountIs(argc, 1, "layer_background_get_id")) return;
    CLayer* l = LayerArg(Layers_GetTargetRoom(), args, 0);
    // The background is looked up by the layer's own name, so a layer without a name can't have a
    // match and the result stays -1.
    if (!l || !l->hasName) return;
    CLayerElement* e = Layers_FindElementByName(l, l->name.c_str());
    // An element of another kind may carry the layer's name. In that case the answer is -1, even
    // if the layer also holds a background under a different name.
    if (e && e->kind == kLayerElementBackground) SetResultReal(result, e->id);
}

BUILTIN_FUNCTION(F_LayerSpriteGetId) {
    SetResultReal(result, -1);
    if (!CountIs(argc, 2, "layer_sprite_get_id")) return;
    CLayer* l = LayerArg(Layers_GetTargetRoom(), args, 0);
    // Searches only the given layer, by the element's name. The kind test below turns a match of
    // another kind into -1.
    CLayerElement* e = l ? Layers_FindElementByName(l, KXGS(args, 1)) : nullptr;
    if (e && e->kind == kLayerElementSprite) SetResultReal(result, e->id);
}

// Shared by the background and sprite forms, which differ in the kind and in the name shown in the
// error. A wrong argument count gives 0 here, not -1, because a script testing the result as a
// condition would take -1 for true on some tests.
void ElementExists(KXValue* result, int argc, Args args, const char* name, int32_t kind) {
    SetResultReal(result, 0);
    if (!CountIs(argc, 2, name)) return;
    CLayer* l = LayerArg(Layers_GetTargetRoom(), args, 0);
    // Looks inside the one layer, so an id that exists in another layer of the same room gives 0.
    CLayerElement* e = l ? Layers_FindElementInLayer(l, KXGI32(args, 1)) : nullptr;
    SetResultReal(result, e && e->kind == kind ? 1 : 0);
}
BUILTIN_FUNCTION(F_LayerBackgroundExists) {
    ElementExists(result, argc, args, "layer_background_exists", kLayerElementBackground);
}
// The same test with the sprite kind: a background's id passed here gives 0 even if it is in the
// layer.
BUILTIN_FUNCTION(F_LayerSpriteExists) { ElementExists(result, argc, args, "layer_sprite_exists", kSprite); }

// Destroys the element whatever its kind (an instance only leaves its layer).
void DestroyElementArg(KXValue* result, int argc, Args args, const char* name) {
    // Stays -1 whether or not something was destroyed; scripts have to ask one of the exists
    // functions to find out.
    SetResultReal(result, -1);
    if (!CountIs(argc, 1, name)) return;
    // The id is searched for in the working room, and without such a room nothing happens. The
    // kind isn't compared, so a tile's id passed to layer_sprite_destroy removes the tile.
    if (CRoom* room = Layers_GetTargetRoom()) Layers_DestroyElementById(room, KXGI32(args, 0), true, false);
}
// The name passed on serves only the argument count error; the three destroy built-ins otherwise
// behave the same.
BUILTIN_FUNCTION(F_LayerBackgroundDestroy) { DestroyElementArg(result, argc, args, "layer_background_destroy"); }
BUILTIN_FUNCTION(F_LayerSpriteDestroy) { DestroyElementArg(result, argc, args, "layer_sprite_destroy"); }

// ---- tile elements ----------------------------------------------------------------------------

constexpr int32_t kTile = kLayerElementTile;

// The sixteen field built-ins name themselves in double quotes.
bool TileCountIs(int argc, int want, const char* name) {
    // Differs from CountIs only in the text, for example "layer_tile_x"() - wrong number of
    // arguments. Create, destroy, region and get_region use the unquoted form.
    if (argc == want) return true;
    ShowError(std::string("\"") + name + "\"() - wrong number of arguments");
    return false;
}

// EL_SET with the kind fixed to tiles and the quoted error text. The statement again follows e->
// and must begin with a field name, and the result is -1 on success as well.
#define TILE_SET(fn, name, stmt)                                       \
    BUILTIN_FUNCTION(fn) {                                             \
        SetResultReal(result, -1);                                     \
        if (!TileCountIs(argc, 2, name)) return;                       \
        if (CLayerElement* e = ElementOfKind(args, 0, kTile)) e->stmt; \
    }
// EL_GET with the kind fixed to tiles and the quoted error text: -1 for a wrong count, the missing
// value for an id that isn't a tile, else the expression on e.
#define TILE_GET(fn, name, missing, expr)                                                  \
    BUILTIN_FUNCTION(fn) {                                                                 \
        SetResultReal(result, -1);                                                         \
        if (!TileCountIs(argc, 1, name)) return;                                           \
        SetResultReal(result, missing);                                                    \
        if (CLayerElement* e = ElementOfKind(args, 0, kTile)) SetResultReal(result, expr); \
    }

// Goes through a signed 64-bit integer because converting a negative float straight to unsigned is
// undefined in C++. This way -1.0 becomes -1 and then 0xFFFFFFFF, and 255.9 becomes 255. Colours
// up to 0xFFFFFF pass exactly, as a float holds every whole number that far.
uint32_t BlendFromFloat(float v) {
    return static_cast<uint32_t>(static_cast<int64_t>(std::trunc(static_cast<double>(v))));
}
// Anything but zero shows the tile: 0.5, -1 and NaN give 1, while 0 and -0 give 0.
uint8_t VisibleFromReal(float v) { return v != 0.0f || std::isnan(v) ? 1 : 0; }

// Tiles share the element's fields with sprites, but blend and visible go through the two helpers
// above because they arrive as floats. The getters fall back to -1 for the sprite, 1 for the
// scales and 0 for the rest. So layer_tile_get_visible reports 0 for an unknown id, where the
// background getter reports 1.
TILE_SET(F_LayerTileChange, "layer_tile_change", spriteIndex = KXGI32(args, 1))
TILE_SET(F_LayerTileXScale, "layer_tile_xscale", xscale = KXGF(args, 1))
TILE_SET(F_LayerTileYScale, "layer_tile_yscale", yscale = KXGF(args, 1))
TILE_SET(F_LayerTileBlend, "layer_tile_blend", blend = BlendFromFloat(KXGF(args, 1)))
TILE_SET(F_LayerTileAlpha, "layer_tile_alpha", alpha = KXGF(args, 1))
TILE_SET(F_LayerTileX, "layer_tile_x", x = KXGF(args, 1))
TILE_SET(F_LayerTileY, "layer_tile_y", y = KXGF(args, 1))
TILE_SET(F_LayerTileVisible, "layer_tile_visible", visible = VisibleFromReal(KXGF(args, 1)))
TILE_GET(F_LayerTileGetSprite, "layer_tile_get_sprite", -1, e->spriteIndex)
TILE_GET(F_LayerTileGetXScale, "layer_tile_get_xscale", 1, e->xscale)
TILE_GET(F_LayerTileGetYScale, "layer_tile_get_yscale", 1, e->yscale)
TILE_GET(F_LayerTileGetBlend, "layer_tile_get_blend", 0, e->blend)
TILE_GET(F_LayerTileGetAlpha, "layer_tile_get_alpha", 0, e->alpha)
TILE_GET(F_LayerTileGetX, "layer_tile_get_x", 0, e->x)
TILE_GET(F_LayerTileGetY, "layer_tile_get_y", 0, e->y)
TILE_GET(F_LayerTileGetVisible, "layer_tile_get_visible", 0, e->visible)

BUILTIN_FUNCTION(F_LayerTileCreate) {
    SetResultReal(result, -1);
    if (!CountIs(argc, 8, "layer_tile_create")) return;
    CLayerElement* e = Layers_AllocElement(kTile);
    // The arguments are layer, x, y, sprite, left, top, width, height. The sprite sits at position
    // 3 and the source region at 4 to 7.
    e->spriteIndex = KXGI32(args, 3);
    e->x = KXGF(args, 1);
    e->y = KXGF(args, 2);
    e->sourceLeft = KXGI32(args, 4);
    e->sourceTop = KXGI32(args, 5);
    // Size of the region in the sprite's own pixels. It also sets the size on screen, once
    // multiplied by the scale: width 16 at scale 2 covers 32.
    e->width = KXGI32(args, 6);
    e->height = KXGI32(args, 7);
    // Layers_DrawTileElement skips a tile whose flag is 0, so a new tile has to be switched on
    // here.
    e->visible = 1;
    SetResultReal(result,
                  AddToLayerArg(args, e, "layer_tile_create() - could not find specified layer in current room\n"));
}

BUILTIN_FUNCTION(F_LayerTileExists) {
    // Set before the count is looked at, so a call with neither one nor two arguments also answers
    // 0 after its error.
    SetResultReal(result, 0);
    CRoom* room = Layers_GetTargetRoom();
    if (argc == 1) {
        // With one argument the id is looked up across the whole working room and the kind is not
        // compared: a sprite element's id gives 1 here.
        SetResultReal(result, ElementArg(room, args, 0) ? 1 : 0);
    } else if (argc == 2) {
        // With two arguments the first names the layer and the second the element, and the element
        // must be a tile in that very layer. The id moves from position 0 to position 1 between
        // the two forms.
        CLayer* l = LayerArg(room, args, 0);
        CLayerElement* e = l ? Layers_FindElementInLayer(l, KXGI32(args, 1)) : nullptr;
        SetResultReal(result, e && e->kind == kTile ? 1 : 0);
    } else {
        ShowError("layer_tile_exists() - takes one or two parameters");
    }
}

BUILTIN_FUNCTION(F_LayerTileDestroy) { DestroyElementArg(result, argc, args, "layer_tile_destroy"); }

BUILTIN_FUNCTION(F_LayerTileRegion) {
    SetResultReal(result, -1);
    if (!CountIs(argc, 5, "layer_tile_region")) return;
    // Position and scale stay as they are, but a new width or height also changes the area covered
    // on screen. The values are stored as given, without comparing them to the sprite's size.
    if (CLayerElement* e = ElementOfKind(args, 0, kTile)) {
        e->sourceLeft = KXGI32(args, 1);
        e->sourceTop = KXGI32(args, 2);
        e->width = KXGI32(args, 3);
        e->height = KXGI32(args, 4);
    }
}

BUILTIN_FUNCTION(F_LayerTileGetRegion) {
    // A real -1 is what the script gets when the id isn't a tile, so it must check for an array
    // before indexing the result.
    SetResultReal(result, -1);
    if (!CountIs(argc, 1, "layer_tile_get_region")) return;
    if (CLayerElement* e = ElementOfKind(args, 0, kTile)) {
        // Same order as arguments 1 to 4 of layer_tile_region, so what is read here can be passed
        // back unchanged.
        const int32_t region[4] = {e->sourceLeft, e->sourceTop, e->width, e->height};
        // Replaces the -1 set above; SetResultArray releases the old value before it builds the
        // array.
        SetResultArray(result, region, 4);
    }
}

// The first number in a row equals the argument count its handler checks, so the two must be
// changed together. Two names, layer_background_sprite and layer_background_change, share one
// handler, and a wrong count through either is reported under layer_background_sprite.
constexpr BuiltinTableEntry kBackgroundSpriteFunctions[] = {
    {"layer_background_get_id", F_LayerBackgroundGetId, 1, 1},
    {"layer_background_exists", F_LayerBackgroundExists, 2, 1},
    {"layer_background_create", F_LayerBackgroundCreate, 2, 1},
    {"layer_background_destroy", F_LayerBackgroundDestroy, 1, 1},
    {"layer_background_visible", F_LayerBackgroundVisible, 2, 1},
    {"layer_background_htiled", F_LayerBackgroundHTiled, 2, 1},
    {"layer_background_vtiled", F_LayerBackgroundVTiled, 2, 1},
    {"layer_background_xscale", F_LayerBackgroundXScale, 2, 1},
    {"layer_background_yscale", F_LayerBackgroundYScale, 2, 1},
    {"layer_background_stretch", F_LayerBackgroundStretch, 2, 1},
    {"layer_background_blend", F_LayerBackgroundBlend, 2, 1},
    {"layer_background_alpha", F_LayerBackgroundAlpha, 2, 1},
    {"layer_background_index", F_LayerBackgroundIndex, 2, 1},
    {"layer_background_speed", F_LayerBackgroundSpeed, 2, 1},
    {"layer_background_sprite", F_LayerBackgroundSprite, 2, 1},
    {"layer_background_change", F_LayerBackgroundSprite, 2, 1},
    {"layer_background_get_visible", F_LayerBackgroundGetVisible, 1, 1},
    {"layer_background_get_sprite", F_LayerBackgroundGetSprite, 1, 1},
    {"layer_background_get_htiled", F_LayerBackgroundGetHTiled, 1, 1},
    {"layer_background_get_vtiled", F_LayerBackgroundGetVTiled, 1, 1},
    {"layer_background_get_xscale", F_LayerBackgroundGetXScale, 1, 1},
    {"layer_background_get_yscale", F_LayerBackgroundGetYScale, 1, 1},
    {"layer_background_get_stretch", F_LayerBackgroundGetStretch, 1, 1},
    {"layer_background_get_blend", F_LayerBackgroundGetBlend, 1, 1},
    {"layer_background_get_alpha", F_LayerBackgroundGetAlpha, 1, 1},
    {"layer_background_get_index", F_LayerBackgroundGetIndex, 1, 1},
    {"layer_background_get_speed", F_LayerBackgroundGetSpeed, 1, 1},
    {"layer_sprite_get_id", F_LayerSpriteGetId, 2, 1},
    {"layer_sprite_exists", F_LayerSpriteExists, 2, 1},
    {"layer_sprite_create", F_LayerSpriteCreate, 4, 1},
    {"layer_sprite_destroy", F_LayerSpriteDestroy, 1, 1},
    {"layer_sprite_change", F_LayerSpriteChange, 2, 1},
    {"layer_sprite_index", F_LayerSpriteIndex, 2, 1},
    {"layer_sprite_speed", F_LayerSpriteSpeed, 2, 1},
    {"layer_sprite_xscale", F_LayerSpriteXScale, 2, 1},
    {"layer_sprite_yscale", F_LayerSpriteYScale, 2, 1},
    {"layer_sprite_angle", F_LayerSpriteAngle, 2, 1},
    {"layer_sprite_blend", F_LayerSpriteBlend, 2, 1},
    {"layer_sprite_alpha", F_LayerSpriteAlpha, 2, 1},
    {"layer_sprite_x", F_LayerSpriteX, 2, 1},
    {"layer_sprite_y", F_LayerSpriteY, 2, 1},
    {"layer_sprite_get_sprite", F_LayerSpriteGetSprite, 1, 1},
    {"layer_sprite_get_index", F_LayerSpriteGetIndex, 1, 1},
    {"layer_sprite_get_speed", F_LayerSpriteGetSpeed, 1, 1},
    {"layer_sprite_get_xscale", F_LayerSpriteGetXScale, 1, 1},
    {"layer_sprite_get_yscale", F_LayerSpriteGetYScale, 1, 1},
    {"layer_sprite_get_angle", F_LayerSpriteGetAngle, 1, 1},
    {"layer_sprite_get_blend", F_LayerSpriteGetBlend, 1, 1},
    {"layer_sprite_get_alpha", F_LayerSpriteGetAlpha, 1, 1},
    {"layer_sprite_get_x", F_LayerSpriteGetX, 1, 1},
    {"layer_sprite_get_y", F_LayerSpriteGetY, 1, 1},
};

// The first number again follows the handler's own count. Layer_tile_exists is listed with 2,
// while its handler also takes the one-argument form.
constexpr BuiltinTableEntry kTileFunctions[] = {
    {"layer_tile_exists", F_LayerTileExists, 2, 1},
    {"layer_tile_create", F_LayerTileCreate, 8, 1},
    {"layer_tile_destroy", F_LayerTileDestroy, 1, 1},
    {"layer_tile_change", F_LayerTileChange, 2, 1},
    {"layer_tile_xscale", F_LayerTileXScale, 2, 1},
    {"layer_tile_yscale", F_LayerTileYScale, 2, 1},
    {"layer_tile_blend", F_LayerTileBlend, 2, 1},
    {"layer_tile_alpha", F_LayerTileAlpha, 2, 1},
    {"layer_tile_x", F_LayerTileX, 2, 1},
    {"layer_tile_y", F_LayerTileY, 2, 1},
    {"layer_tile_region", F_LayerTileRegion, 5, 1},
    {"layer_tile_visible", F_LayerTileVisible, 2, 1},
    {"layer_tile_get_sprite", F_LayerTileGetSprite, 1, 1},
    {"layer_tile_get_xscale", F_LayerTileGetXScale, 1, 1},
    {"layer_tile_get_yscale", F_LayerTileGetYScale, 1, 1},
    {"layer_tile_get_blend", F_LayerTileGetBlend, 1, 1},
    {"layer_tile_get_alpha", F_LayerTileGetAlpha, 1, 1},
    {"layer_tile_get_x", F_LayerTileGetX, 1, 1},
    {"layer_tile_get_y", F_LayerTileGetY, 1, 1},
    {"layer_tile_get_region", F_LayerTileGetRegion, 1, 1},
    {"layer_tile_get_visible", F_LayerTileGetVisible, 1, 1},
};

}  // namespace

// The span points at a constant table that lives as long as the program, so callers may keep it
// and have nothing to free. Its length follows the table, so a new row needs no count changed
// elsewhere.
std::span<const BuiltinTableEntry> LayerBackgroundSpriteFunctions() { return kBackgroundSpriteFunctions; }
std::span<const BuiltinTableEntry> LayerTileFunctions() { return kTileFunctions; }
