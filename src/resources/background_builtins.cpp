// The background_* built-ins: queries, creation from colours, gradients and
// files, replacement, copying, deletion and saving. Registration gives each
// its shorter argument count, so an optional preload argument is true.
#include "resources/background.h"
#include "resources/loader_services.h"
#include "resources/sprite_builtins.h"
#include "resources/sprite_grab_builtins.h"
#include "resources/sprite_image.h"
#include "values/getters.h"
#include "values/value.h"
#include "vm/builtin_registry.h"
#include "vm/errors.h"

namespace {

// Null for an index outside the table and for an empty slot alike; the functions below turn that
// into -1, an error or no action.
CBackground* Arg(const KXValue* args, int i = 0) { return Background_Data(KXGI32(args, i)); }

// The optional preload argument: true with the shorter count, else the flag.
bool Preload(int argc, int shortCount, const KXValue* args) {
    // In the long form the flag sits at index shortCount: background_add gives true with 3
    // arguments and reads args[3] with 4. The count is tested first, so a missing argument is not
    // read.
    return argc <= shortCount ? true : KXGB(args, shortCount);
}

BUILTIN_FUNCTION(F_BackgroundExists) { KXValue_SetReal(result, Background_Exists(KXGI32(args, 0)) ? 1 : 0); }

BUILTIN_FUNCTION(F_BackgroundGetName) { KXValue_SetString(result, Background_GetName(KXGI32(args, 0))); }

BUILTIN_FUNCTION(F_BackgroundGetWidth) {
    const CBackground* b = Arg(args);
    KXValue_SetReal(result, b ? b->width : -1);
}

BUILTIN_FUNCTION(F_BackgroundGetHeight) {
    const CBackground* b = Arg(args);
    KXValue_SetReal(result, b ? b->height : -1);
}

BUILTIN_FUNCTION(F_BackgroundGetTransparent) {
    const CBackground* b = Arg(args);
    // The flag gives 1 or 0 and a missing background -1, so a script has to compare the value
    // rather than take it as true or false.
    KXValue_SetReal(result, b ? (b->transparent ? 1 : 0) : -1);
}

BUILTIN_FUNCTION(F_BackgroundGetSmooth) {
    const CBackground* b = Arg(args);
    KXValue_SetReal(result, b ? (b->smooth ? 1 : 0) : -1);
}

BUILTIN_FUNCTION(F_BackgroundGetPreload) {
    const CBackground* b = Arg(args);
    KXValue_SetReal(result, b ? (b->preload ? 1 : 0) : -1);
}

BUILTIN_FUNCTION(F_BackgroundSetAlphaFromBackground) {
    CBackground* d = Arg(args, 0);
    const CBackground* s = Arg(args, 1);
    // When either background is missing nothing happens and no error is raised; missing bitmaps
    // are reported by the method.
    if (d && s) d->SetAlphaFromBackground(*s);
}

BUILTIN_FUNCTION(F_BackgroundCreateColour) {
    const int32_t index = Background_AddEmpty();
    // The lookup cannot give null here, as Background_AddEmpty has just put an object in the slot.
    Background_Data(index)->CreateFilled(KXGI32(args, 0), KXGI32(args, 1), KXGU32(args, 2), Preload(argc, 3, args));
    KXValue_SetReal(result, index);
}

BUILTIN_FUNCTION(F_BackgroundCreateGradient) {
    const int32_t index = Background_AddEmpty();
    Background_Data(index)->CreateGradient(KXGI32(args, 0), KXGI32(args, 1), KXGU32(args, 2), KXGU32(args, 3),
                                           KXGI32(args, 4), Preload(argc, 5, args));
    KXValue_SetReal(result, index);
}

BUILTIN_FUNCTION(F_BackgroundAdd) {
    // Gives -1 for a file that is missing or does not decode. For a URL the index comes back at
    // once, while the background is still empty.
    KXValue_SetReal(result,
                    Background_AddFromFile(KXGS(args, 0), KXGB(args, 1), KXGB(args, 2), Preload(argc, 3, args)));
}

BUILTIN_FUNCTION(F_BackgroundReplace) {
    const int32_t index = KXGI32(args, 0);
    // Stricter than Background_Replace, which also fills an empty slot: here a deleted background
    // is an error.
    if (!Background_Exists(index)) {
        Error_ReportRuntime("Trying to replace non-existing background.", false);
        KXValue_SetReal(result, 0);
        return;
    }
    const bool ok = Background_Replace(index, KXGS(args, 1), KXGB(args, 2), KXGB(args, 3), Preload(argc, 4, args));
    // Also 0 for a URL, as the image arrives after the call.
    KXValue_SetReal(result, ok ? 1 : 0);
}

// Stands behind two names in the table below, so that they are registered and give -1 when called.
BUILTIN_FUNCTION(F_BackgroundUnsupported) {
    Loader_DebugOutput("unsupported function");
    KXValue_SetReal(result, -1);
}

BUILTIN_FUNCTION(F_BackgroundDelete) {
    const int32_t index = KXGI32(args, 0);
    if (!Background_Exists(index)) {
        Error_ReportRuntime("Trying to delete non-existing background.", false);
        KXValue_SetReal(result, 0);
        return;
    }
    KXValue_SetReal(result, Background_Delete(index) ? 1 : 0);
}

BUILTIN_FUNCTION(F_BackgroundDuplicate) {
    const int32_t index = KXGI32(args, 0);
    if (!Background_Exists(index)) {
        Error_ReportRuntime("Trying to duplicate non-existing background.", false);
        // Deletion answers 0 on failure, but here 0 would be a valid index, so it is -1.
        KXValue_SetReal(result, -1);
        return;
    }
    KXValue_SetReal(result, Background_Duplicate(index));
}

BUILTIN_FUNCTION(F_BackgroundAssign) {
    // The destination comes first and may be a deleted slot, which is filled. A missing source or
    // a destination outside the table gives the error.
    if (!Background_Assign(KXGI32(args, 0), KXGI32(args, 1)))
        Error_ReportRuntime("Error assigning a background.", false);
}

BUILTIN_FUNCTION(F_BackgroundSave) {
    const CBackground* b = Arg(args);
    const char* name = KXGS(args, 1);
    if (!b || !name) {
        Error_ReportRuntime("Trying to save non-existing background bitmap.", false);
        return;
    }
    // A data-file background draws from its page and has no bitmap. Its copy made by
    // background_duplicate gets one when the page can be read, and can then be saved.
    if (!b->bitmap || !b->bitmap->IsValid()) {
        Loader_DebugOutput("background_save() failed - no bitmap data available\n");
        return;
    }
    SpriteImage_SavePng(name, *b->bitmap);
}

// The number is the shorter argument count. Handlers with an optional preload pass the same number
// to Preload, 3 for background_create_colour and 4 for background_replace, so the two must be
// changed together.
constexpr BuiltinTableEntry kBackgroundFunctions[] = {
    {"background_name", F_BackgroundGetName, 1},
    {"background_exists", F_BackgroundExists, 1},
    {"background_get_name", F_BackgroundGetName, 1},
    {"background_get_width", F_BackgroundGetWidth, 1},
    {"background_get_height", F_BackgroundGetHeight, 1},
    {"background_get_transparent", F_BackgroundGetTransparent, 1},
    {"background_get_smooth", F_BackgroundGetSmooth, 1},
    {"background_get_preload", F_BackgroundGetPreload, 1},
    {"background_set_alpha_from_background", F_BackgroundSetAlphaFromBackground, 2},
    {"background_create_color", F_BackgroundCreateColour, 3},
    {"background_create_colour", F_BackgroundCreateColour, 3},
    {"background_replace", F_BackgroundReplace, 4},
};

// After the screen and surface grabs.
constexpr BuiltinTableEntry kBackgroundFunctionsTail[] = {
    {"background_create_gradient", F_BackgroundCreateGradient, 5},
    {"background_add", F_BackgroundAdd, 3},
    {"background_add_background", F_BackgroundUnsupported, 1},
    {"background_replace_background", F_BackgroundUnsupported, 2},
    {"background_delete", F_BackgroundDelete, 1},
    {"background_duplicate", F_BackgroundDuplicate, 1},
    {"background_assign", F_BackgroundAssign, 2},
    {"background_save", F_BackgroundSave, 2},
};

}  // namespace

void InitBackgroundFunctions() {
    // The order of these calls is the order of registration, with the grab functions between the
    // two tables above.
    BuiltinFunction_AddTable(kBackgroundFunctions);
    BuiltinFunction_AddTable(BackgroundGrab_Functions());
    BuiltinFunction_AddTable(kBackgroundFunctionsTail);
    BuiltinFunction_AddTable(BackgroundTexture_Functions());
}
