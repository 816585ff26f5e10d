// The font built-ins of the resource family, and the text state and text
// measure built-ins of the graphics family (handed to graphics by name).
#include "resources/font_builtins.h"

#include <string>

#include "platform/memory_manager.h"
#include "resources/font.h"
#include "resources/sprite.h"
#include "resources/text_draw.h"
#include "resources/text_layout.h"
#include "values/getters.h"
#include "vm/builtin_registry.h"
#include "vm/builtin_result.h"
#include "vm/errors.h"

namespace {

// ---- resource family ---------------------------------------------------------------

BUILTIN_FUNCTION(F_FontName) { SetResultString(result, Font_GetName(KXGI32(args, 0))); }
BUILTIN_FUNCTION(F_FontExists) { SetResultReal(result, Font_Exists(KXGI32(args, 0)) ? 1 : 0); }

// Gives the name stored in the font itself, such as the typeface, whereas F_FontName gives the
// name of the list entry. A missing font yields an empty string here.
BUILTIN_FUNCTION(F_FontGetFontName) {
    const CFontPW* f = Font_Data(KXGI32(args, 0));
    SetResultString(result, f ? f->name.c_str() : "");
}

BUILTIN_FUNCTION(F_FontGetSize) {
    const CFontPW* f = Font_Data(KXGI32(args, 0));
    SetResultReal(result, f ? f->size : 0);
}

BUILTIN_FUNCTION(F_FontGetBold) {
    const CFontPW* f = Font_Data(KXGI32(args, 0));
    SetResultReal(result, f && f->bold ? 1 : 0);
}

BUILTIN_FUNCTION(F_FontGetItalic) {
    const CFontPW* f = Font_Data(KXGI32(args, 0));
    SetResultReal(result, f && f->italic ? 1 : 0);
}

// A missing font gives -1 here and in F_FontGetLast, while the size, bold and italic queries give
// 0.
BUILTIN_FUNCTION(F_FontGetFirst) {
    const CFontPW* f = Font_Data(KXGI32(args, 0));
    SetResultReal(result, f ? f->first : -1);
}

BUILTIN_FUNCTION(F_FontGetLast) {
    const CFontPW* f = Font_Data(KXGI32(args, 0));
    SetResultReal(result, f ? f->last : -1);
}

BUILTIN_FUNCTION(F_FontAddEnableAA) { Font_SetAddAntialias(KXGB(args, 0)); }
BUILTIN_FUNCTION(F_FontAddGetEnableAA) { SetResultReal(result, Font_AddAntialias() ? 1 : 0); }

BUILTIN_FUNCTION(F_FontAdd) {
    const char* file = KXGS(args, 0);
    // Copied so that the name no longer depends on the pointer from KXGS while the remaining
    // arguments are converted.
    const std::string name = file ? file : "";
    SetResultReal(
        result, Font_Add(name.c_str(), KXGF(args, 1), KXGB(args, 2), KXGB(args, 3), KXGI32(args, 4), KXGI32(args, 5)));
}

BUILTIN_FUNCTION(F_FontAddSprite) {
    // Set first so that the early return below leaves -1, which is no font id.
    SetResultReal(result, -1);
    const int sprite = KXGI32(args, 0);
    // The check has to come before Font_AddSprite: that function appends a slot even when the
    // sprite is missing, and would return the id of an empty font.
    if (!Sprite_Exists(sprite)) {
        Error_ReportRuntime("Trying to create font from non-existing sprite.", false);
        return;
    }
    SetResultReal(result, Font_AddSprite(sprite, KXGI32(args, 1), KXGB(args, 2), KXGI32(args, 3)));
}

BUILTIN_FUNCTION(F_FontAddSpriteExt) {
    SetResultReal(result, -1);
    const int sprite = KXGI32(args, 0);
    if (!Sprite_Exists(sprite)) {
        Error_ReportRuntime("Trying to create font from non-existing sprite.", false);
        return;
    }
    const char* map = KXGS(args, 1);
    const std::string text = map ? map : "";
    SetResultReal(result, Font_AddSpriteExt(sprite, text.c_str(), KXGB(args, 2), KXGI32(args, 3)));
}

namespace {

// The shared checks of the replace built-ins: a missing font is reported and
// the slot still filled when it lies within the list; a missing sprite
// replaces nothing.
bool ReplaceChecks(int index, int sprite) {
    // Does not return, so one call can report both a missing font and a missing sprite. Only the
    // sprite decides the outcome here; the list bounds are tested later by Font_ReplaceSpriteExt.
    if (!Font_Exists(index)) Error_ReportRuntime("Trying to replace non-existing font.", false);
    if (Sprite_Exists(sprite)) return true;
    Error_ReportRuntime("Trying to replace font from non-existing sprite.", false);
    return false;
}

}  // namespace

// In a list of 3 slots with slot 1 deleted, index 1 is reported as missing yet filled, and gives
// 1. Index 7 is reported too, but lies outside the list and gives 0.
BUILTIN_FUNCTION(F_FontReplaceSprite) {
    SetResultReal(result, 0);
    const int index = KXGI32(args, 0), sprite = KXGI32(args, 1);
    if (!ReplaceChecks(index, sprite)) return;
    const bool done = Font_ReplaceSprite(index, sprite, KXGI32(args, 2), KXGB(args, 3), KXGI32(args, 4));
    SetResultReal(result, done ? 1 : 0);
}

BUILTIN_FUNCTION(F_FontReplaceSpriteExt) {
    SetResultReal(result, 0);
    const int index = KXGI32(args, 0), sprite = KXGI32(args, 1);
    if (!ReplaceChecks(index, sprite)) return;
    const char* map = KXGS(args, 2);
    const std::string text = map ? map : "";
    const bool done = Font_ReplaceSpriteExt(index, sprite, text.c_str(), KXGB(args, 3), KXGI32(args, 4));
    SetResultReal(result, done ? 1 : 0);
}

BUILTIN_FUNCTION(F_FontDelete) {
    const int index = KXGI32(args, 0);
    // Tested here only to report the error; Font_Delete makes the same test itself and would
    // answer false silently.
    if (!Font_Exists(index)) {
        Error_ReportRuntime("Trying to delete non-existing font.", false);
        SetResultReal(result, 0);
        return;
    }
    SetResultReal(result, Font_Delete(index) ? 1 : 0);
}

// Accepts its two arguments without reading them and answers 0.
BUILTIN_FUNCTION(F_FontSetCacheSize) { SetResultReal(result, 0); }
BUILTIN_FUNCTION(F_FontSetDynamicTextureSize) { Font_SetTexturePageSize(KXGI32(args, 0)); }
BUILTIN_FUNCTION(F_FontGetDynamicTextureSize) { SetResultReal(result, Font_TexturePageSize()); }

// Kept apart from kFontFunctions because it is registered by a function of its own,
// InitFontCacheSizeFunction, which can be called at another point than InitFontFunctions.
constexpr BuiltinTableEntry kFontCacheSizeFunction[] = {
    {"font_set_cache_size", F_FontSetCacheSize, 2},
};

// Each row holds the script name, the handler and the argument count. font_name and font_get_name
// share one handler.
constexpr BuiltinTableEntry kFontFunctions[] = {
    {"font_name", F_FontName, 1},
    {"font_exists", F_FontExists, 1},
    {"font_get_name", F_FontName, 1},
    {"font_get_fontname", F_FontGetFontName, 1},
    {"font_get_size", F_FontGetSize, 1},
    {"font_get_bold", F_FontGetBold, 1},
    {"font_get_italic", F_FontGetItalic, 1},
    {"font_get_first", F_FontGetFirst, 1},
    {"font_get_last", F_FontGetLast, 1},
    {"font_add_enable_aa", F_FontAddEnableAA, 1},
    {"font_add_get_enable_aa", F_FontAddGetEnableAA, 0},
    {"font_add", F_FontAdd, 6},
    {"font_add_sprite", F_FontAddSprite, 4},
    {"font_add_sprite_ext", F_FontAddSpriteExt, 4},
    {"font_replace_sprite", F_FontReplaceSprite, 5},
    {"font_replace_sprite_ext", F_FontReplaceSpriteExt, 5},
    {"font_delete", F_FontDelete, 1},
    {"font_set_dynamic_texture_size", F_FontSetDynamicTextureSize, 1},
    {"font_get_dynamic_texture_size", F_FontGetDynamicTextureSize, 0},
};

// ---- graphics family: text state and measuring --------------------------------------

// The text form of any argument value, in a buffer of the memory manager.
class ArgText {
  public:
    // Starts from a null buffer; KXValue_AppendText takes the addresses of all three fields so it
    // can allocate the buffer and record its place. Numbers and other values thus become text, and
    // the handlers need no type check.
    explicit ArgText(const KXValue* value) { KXValue_AppendText(&position_, &start_, &capacity_, value); }
    ~ArgText() { MemFree(start_); }
    // A copy would hold the same start_ and free the buffer a second time.
    ArgText(const ArgText&) = delete;
    ArgText& operator=(const ArgText&) = delete;
    // The pointer is good only while this object lives, so the handlers keep the ArgText in a
    // local until the draw or measure call is done.
    const char* Text() const { return start_ ? start_ : ""; }

  private:
    char* position_ = nullptr;
    char* start_ = nullptr;
    int capacity_ = 0;
};

// Font and alignment are state behind the GR_Text functions. The measure and draw handlers below
// pass none of them, so a script sets them beforehand.
BUILTIN_FUNCTION(F_DrawSetFont) { GR_Text_SetFont(KXGI32(args, 0)); }
BUILTIN_FUNCTION(F_DrawGetFont) { SetResultReal(result, GR_Text_GetFont()); }
BUILTIN_FUNCTION(F_DrawSetHalign) { GR_Text_SetHAlign(KXGI32(args, 0)); }
BUILTIN_FUNCTION(F_DrawGetHalign) { SetResultReal(result, GR_Text_GetHAlign()); }
BUILTIN_FUNCTION(F_DrawSetValign) { GR_Text_SetVAlign(KXGI32(args, 0)); }
BUILTIN_FUNCTION(F_DrawGetValign) { SetResultReal(result, GR_Text_GetVAlign()); }

// The -1 stands where string_width_ext passes the script's width; F_StringHeight does the same for
// both of its limits.
BUILTIN_FUNCTION(F_StringWidth) {
    const ArgText text(&args[0]);
    SetResultReal(result, GR_Text_Width(text.Text(), -1));
}

BUILTIN_FUNCTION(F_StringHeight) {
    const ArgText text(&args[0]);
    SetResultReal(result, GR_Text_Height(text.Text(), -1, -1));
}

// Argument 1, the line separation, is accepted but not read, as it has no bearing on width. The
// call keeps the same three arguments as string_height_ext.
BUILTIN_FUNCTION(F_StringWidthExt) {
    const ArgText text(&args[0]);
    SetResultReal(result, GR_Text_Width(text.Text(), KXGI32(args, 2)));
}

BUILTIN_FUNCTION(F_StringHeightExt) {
    const ArgText text(&args[0]);
    SetResultReal(result, GR_Text_Height(text.Text(), KXGI32(args, 1), KXGI32(args, 2)));
}

// ---- graphics family: text drawing --------------------------------------------------

uint32_t Colour(const KXValue* args, int i) { return static_cast<uint32_t>(KXGI32(args, i)); }

// Every draw handler takes x and y as arguments 0 and 1 and the value to draw as argument 2. The
// plain forms pass -1, -1 where the ext forms pass arguments 3 and 4.
BUILTIN_FUNCTION(F_DrawText) {
    const ArgText text(&args[2]);
    GR_Text_Draw(KXGF(args, 0), KXGF(args, 1), text.Text(), -1, -1);
}

BUILTIN_FUNCTION(F_DrawTextExt) {
    const ArgText text(&args[2]);
    GR_Text_Draw(KXGF(args, 0), KXGF(args, 1), text.Text(), KXGI32(args, 3), KXGI32(args, 4));
}

// Four corner colours are arguments 3 to 6 and the alpha is argument 7, which makes the 8
// arguments of the table row.
BUILTIN_FUNCTION(F_DrawTextColour) {
    const ArgText text(&args[2]);
    GR_Text_DrawColor(KXGF(args, 0), KXGF(args, 1), text.Text(), -1, -1, Colour(args, 3), Colour(args, 4),
                      Colour(args, 5), Colour(args, 6), KXGF(args, 7));
}

// Separation and width take places 3 and 4, so the colours move up by two to 5 to 8 and the alpha
// to 9.
BUILTIN_FUNCTION(F_DrawTextExtColour) {
    const ArgText text(&args[2]);
    GR_Text_DrawColor(KXGF(args, 0), KXGF(args, 1), text.Text(), KXGI32(args, 3), KXGI32(args, 4), Colour(args, 5),
                      Colour(args, 6), Colour(args, 7), Colour(args, 8), KXGF(args, 9));
}

// Arguments 3 and 4 are the horizontal and vertical scale and 5 is the angle; the ext form has
// them two places later.
BUILTIN_FUNCTION(F_DrawTextTransformed) {
    const ArgText text(&args[2]);
    GR_Text_DrawTransformed(KXGF(args, 0), KXGF(args, 1), text.Text(), -1, -1, KXGF(args, 3), KXGF(args, 4),
                            KXGF(args, 5));
}

BUILTIN_FUNCTION(F_DrawTextExtTransformed) {
    const ArgText text(&args[2]);
    GR_Text_DrawTransformed(KXGF(args, 0), KXGF(args, 1), text.Text(), KXGI32(args, 3), KXGI32(args, 4), KXGF(args, 5),
                            KXGF(args, 6), KXGF(args, 7));
}

BUILTIN_FUNCTION(F_DrawTextTransformedColour) {
    const ArgText text(&args[2]);
    GR_Text_DrawTransformedColor(KXGF(args, 0), KXGF(args, 1), text.Text(), -1, -1, KXGF(args, 3), KXGF(args, 4),
                                 KXGF(args, 5), Colour(args, 6), Colour(args, 7), Colour(args, 8), Colour(args, 9),
                                 KXGF(args, 10));
}

// The longest form: separation and width at 3 and 4, scales and angle at 5 to 7, colours at 8 to
// 11, alpha at 12.
BUILTIN_FUNCTION(F_DrawTextExtTransformedColour) {
    const ArgText text(&args[2]);
    GR_Text_DrawTransformedColor(KXGF(args, 0), KXGF(args, 1), text.Text(), KXGI32(args, 3), KXGI32(args, 4),
                                 KXGF(args, 5), KXGF(args, 6), KXGF(args, 7), Colour(args, 8), Colour(args, 9),
                                 Colour(args, 10), Colour(args, 11), KXGF(args, 12));
}

// The count in a row must cover the highest argument its handler reads: string_width_ext reads
// argument 2 and so needs 3.
constexpr BuiltinTableEntry kTextHandlers[] = {
    {"draw_get_font", F_DrawGetFont, 0},       {"draw_set_font", F_DrawSetFont, 1},
    {"draw_get_halign", F_DrawGetHalign, 0},   {"draw_set_halign", F_DrawSetHalign, 1},
    {"draw_get_valign", F_DrawGetValign, 0},   {"draw_set_valign", F_DrawSetValign, 1},
    {"string_width", F_StringWidth, 1},        {"string_height", F_StringHeight, 1},
    {"string_width_ext", F_StringWidthExt, 3}, {"string_height_ext", F_StringHeightExt, 3},
};

// Both spellings of colour lead to the same handler, so a change to one row's count must be made
// in its twin as well.
constexpr BuiltinTableEntry kTextDrawHandlers[] = {
    {"draw_text", F_DrawText, 3},
    {"draw_text_ext", F_DrawTextExt, 5},
    {"draw_text_transformed", F_DrawTextTransformed, 6},
    {"draw_text_ext_transformed", F_DrawTextExtTransformed, 8},
    {"draw_text_color", F_DrawTextColour, 8},
    {"draw_text_colour", F_DrawTextColour, 8},
    {"draw_text_transformed_color", F_DrawTextTransformedColour, 11},
    {"draw_text_transformed_colour", F_DrawTextTransformedColour, 11},
    {"draw_text_ext_color", F_DrawTextExtColour, 10},
    {"draw_text_ext_colour", F_DrawTextExtColour, 10},
    {"draw_text_ext_transformed_color", F_DrawTextExtTransformedColour, 13},
    {"draw_text_ext_transformed_colour", F_DrawTextExtTransformedColour, 13},
};

}  // namespace

void InitFontCacheSizeFunction() { BuiltinFunction_AddTable(kFontCacheSizeFunction); }

void InitFontFunctions() { BuiltinFunction_AddTable(kFontFunctions); }

// These two tables are handed out, not registered here. The spans stay valid for the whole run
// because the arrays have static storage.
std::span<const BuiltinTableEntry> FontText_GraphicHandlers() { return kTextHandlers; }
std::span<const BuiltinTableEntry> FontText_DrawHandlers() { return kTextDrawHandlers; }
