// Actions that draw, keep score, lives and health, play sounds and change
// the window.
#include <cstdint>
#include <string>

#include "audio/engine/audio_engine.h"
#include "audio/engine/cd_audio.h"
#include "audio/engine/legacy_sound.h"
#include "audio/engine/sound_table.h"
#include "graphics/graphics.h"
#include "graphics/primitives.h"
#include "input/highscore.h"
#include "platform/memory_manager.h"
#include "platform/float_int.h"
#include "platform/process.h"
#include "platform/window.h"
#include "resources/background.h"
#include "resources/event.h"
#include "resources/options.h"
#include "resources/room.h"
#include "resources/sprite.h"
#include "resources/text_draw.h"
#include "resources/text_layout.h"
#include "values/getters.h"
#include "vm/builtin_result.h"
#include "vm/builtins/math_functions.h"
#include "vm/errors.h"
#include "world/actions/action_common.h"
#include "world/run.h"
#include "world/run_state.h"

namespace actions {

namespace {

// Shared by the score and lives drawing actions: arguments 0 and 1 are the position and argument 2
// the caption. The number is appended after TextArgument has handled '#', so a caption of "Score:
// " and the number 120 give "Score: 120".
void DrawCaptionAndNumber(CInstance* self, const KXValue* args, int32_t number) {
    const float x = KXGF(args, 0), y = KXGF(args, 1);
    const std::string text = TextArgument(args, 2) + std::to_string(number);
    GR_Text_Draw(RelX(self, x), RelY(self, y), text.c_str(), -1, -1);
}

// Indexed directly by the back colour argument of the health bar, 0 to 16. Entries 1 to 16 repeat
// kBarColours in the same order, so a bar number is one higher than the back number of the same
// colour: back 4 and bar 5 are both 0xFFFFFF.
constexpr uint32_t kBackColours[17] = {0x000000, 0x000000, 0x808080, 0xC0C0C0, 0xFFFFFF, 0x000080,
                                       0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0x0000FF,
                                       0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00};

// Bar colours 2 to 17: one colour for the whole bar.
constexpr uint32_t kBarColours[16] = {0x000000, 0x808080, 0xC0C0C0, 0xFFFFFF, 0x000080, 0x008000, 0x008080, 0x800000,
                                      0x800080, 0x808000, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00};

void ReplaceCaption(RefCountedString*& caption, const char* text) {
    // The old string is let go before its slot is overwritten, or the reference held here would be
    // lost. Null text is stored as an empty string, so after the call the slot holds a newly made
    // string, not the old one.
    caption = RefCountedString_Release(caption);
    caption = RefCountedString::Make(text ? text : "");
}

// Both sizes come out as 0 when no room is running, so callers need no null check of their own.
void Room_Size(float* width, float* height) {
    *width = Run_Room ? static_cast<float>(Run_Room->fields.width) : 0.0f;
    *height = Run_Room ? static_cast<float>(Run_Room->fields.height) : 0.0f;
}

}  // namespace

// Draws at scale 1, angle 0, colour 0xFFFFFF and alpha 1, not with the instance's own scale or
// blend. The index is checked first, and a missing sprite reports an error and draws nothing.
ACTION_HANDLER(F_ActionDrawSprite) {
    (void)result, (void)other, (void)argc;
    const int32_t index = KXGI32(args, 0);
    const float x = KXGF(args, 1), y = KXGF(args, 2);
    float subimage = KXGF(args, 3);
    CSprite* sprite = Sprite_Data(index);
    if (sprite == nullptr) {
        Error_ReportRuntime("Trying to draw a non-existing sprite.", false);
        return;
    }
    // A negative subimage asks for the frame the instance is showing now, as a whole number;
    // without an instance it falls back to frame 0.
    if (subimage < 0) subimage = self ? static_cast<float>(FloatToInt32(self->GetImageIndex())) : 0.0f;
    sprite->Draw(subimage, RelX(self, x), RelY(self, y), 1, 1, 0, 0xFFFFFF, 1);
}

// The one tiled flag is passed for both directions, so the background repeats across and down or
// not at all.
ACTION_HANDLER(F_ActionDrawBackground) {
    (void)result, (void)other, (void)argc;
    const int32_t index = KXGI32(args, 0);
    const float x = KXGF(args, 1), y = KXGF(args, 2);
    const bool tiled = KXGI32(args, 3) > 0;
    CBackground* background = Background_Data(index);
    if (background == nullptr) {
        Error_ReportRuntime("Trying to draw a non-existing background.", false);
        return;
    }
    float area[4] = {0, 0, 0, 0};
    // Fills only the last two entries, so the area runs from (0, 0) to the room's width and
    // height; without a room it stays all zero.
    Room_Size(&area[2], &area[3]);
    background->DrawTiled(RelX(self, x), RelY(self, y), 1, 1, tiled, tiled, area, 0xFFFFFF, 1);
}

// The text is argument 0 and the position follows it, the reverse of DrawCaptionAndNumber, where
// the position comes first.
ACTION_HANDLER(F_ActionDrawText) {
    (void)result, (void)other, (void)argc;
    const std::string text = TextArgument(args, 0);
    const float x = KXGF(args, 1), y = KXGF(args, 2);
    GR_Text_Draw(RelX(self, x), RelY(self, y), text.c_str(), -1, -1);
}

// Only the position obeys the relative flag; the two scales and the angle are used as given.
ACTION_HANDLER(F_ActionDrawTextTransformed) {
    (void)result, (void)other, (void)argc;
    const std::string text = TextArgument(args, 0);
    const float x = KXGF(args, 1), y = KXGF(args, 2);
    const float xscale = KXGF(args, 3), yscale = KXGF(args, 4), angle = KXGF(args, 5);
    GR_Text_DrawTransformed(RelX(self, x), RelY(self, y), text.c_str(), -1, -1, xscale, yscale, angle);
}

ACTION_HANDLER(F_ActionDrawVariable) {
    (void)result, (void)other, (void)argc;
    const float x = KXGF(args, 1), y = KXGF(args, 2);
    // Converts a value of whatever kind to text. The returned buffer belongs to this handler and
    // is freed after drawing; unlike TextArgument, no Text_HashNewlines step is applied here.
    char* text = KXValue_ToNewString(&args[0]);
    GR_Text_Draw(RelX(self, x), RelY(self, y), text ? text : "", -1, -1);
    if (text) MemFree(text);
}

// Both corners go through RelX and RelY, so relative mode moves the shape without resizing it:
// with self at x 100, corners 10 and 50 become 110 and 150. The other two-point shapes below work
// the same way.
ACTION_HANDLER(F_ActionDrawRectangle) {
    (void)result, (void)other, (void)argc;
    const float x1 = KXGF(args, 0), y1 = KXGF(args, 1), x2 = KXGF(args, 2), y2 = KXGF(args, 3);
    const bool outline = KXGI32(args, 4) > 0;
    Draw_Rectangle(RelX(self, x1), RelY(self, y1), RelX(self, x2), RelY(self, y2), outline);
}

ACTION_HANDLER(F_ActionDrawGradientHor) {
    (void)result, (void)other, (void)argc;
    const float x1 = KXGF(args, 0), y1 = KXGF(args, 1), x2 = KXGF(args, 2), y2 = KXGF(args, 3);
    const uint32_t c1 = static_cast<uint32_t>(KXGI32(args, 4)), c2 = static_cast<uint32_t>(KXGI32(args, 5));
    // The colours are given per corner, and the order c1, c2, c2, c1 is what separates this action
    // from the vertical gradient, which passes c1, c1, c2, c2.
    Draw_RectangleColour(RelX(self, x1), RelY(self, y1), RelX(self, x2), RelY(self, y2), c1, c2, c2, c1, false);
}

ACTION_HANDLER(F_ActionDrawGradientVert) {
    (void)result, (void)other, (void)argc;
    const float x1 = KXGF(args, 0), y1 = KXGF(args, 1), x2 = KXGF(args, 2), y2 = KXGF(args, 3);
    const uint32_t c1 = static_cast<uint32_t>(KXGI32(args, 4)), c2 = static_cast<uint32_t>(KXGI32(args, 5));
    // Corners one and two share the first colour, and three and four the second, so the blend runs
    // across the other axis than in the horizontal action.
    Draw_RectangleColour(RelX(self, x1), RelY(self, y1), RelX(self, x2), RelY(self, y2), c1, c1, c2, c2, false);
}

ACTION_HANDLER(F_ActionDrawEllipse) {
    (void)result, (void)other, (void)argc;
    const float x1 = KXGF(args, 0), y1 = KXGF(args, 1), x2 = KXGF(args, 2), y2 = KXGF(args, 3);
    const bool outline = KXGB(args, 4);
    Draw_Ellipse(RelX(self, x1), RelY(self, y1), RelX(self, x2), RelY(self, y2), outline);
}

// Takes two colours where the rectangle gradients take four corner colours, so the pair is passed
// on as it stands. The final false means this action offers no outline choice.
ACTION_HANDLER(F_ActionDrawEllipseGradient) {
    (void)result, (void)other, (void)argc;
    const float x1 = KXGF(args, 0), y1 = KXGF(args, 1), x2 = KXGF(args, 2), y2 = KXGF(args, 3);
    const uint32_t c1 = static_cast<uint32_t>(KXGI32(args, 4)), c2 = static_cast<uint32_t>(KXGI32(args, 5));
    Draw_EllipseColour(RelX(self, x1), RelY(self, y1), RelX(self, x2), RelY(self, y2), c1, c2, false);
}

ACTION_HANDLER(F_ActionDrawLine) {
    (void)result, (void)other, (void)argc;
    const float x1 = KXGF(args, 0), y1 = KXGF(args, 1), x2 = KXGF(args, 2), y2 = KXGF(args, 3);
    Draw_Line(RelX(self, x1), RelY(self, y1), RelX(self, x2), RelY(self, y2));
}

ACTION_HANDLER(F_ActionDrawArrow) {
    (void)result, (void)other, (void)argc;
    const float x1 = KXGF(args, 0), y1 = KXGF(args, 1), x2 = KXGF(args, 2), y2 = KXGF(args, 3);
    const float size = KXGF(args, 4);
    // The size is passed unchanged, as relative mode applies to the end points only.
    Draw_Arrow(RelX(self, x1), RelY(self, y1), RelX(self, x2), RelY(self, y2), size);
}

ACTION_HANDLER(F_ActionColor) {
    (void)result, (void)self, (void)other, (void)argc;
    Draw_SetColour(static_cast<uint32_t>(KXGI32(args, 0)));
}

// Changes the drawing state, not one call: the font and horizontal alignment stay set for text
// drawn afterwards.
ACTION_HANDLER(F_ActionFont) {
    (void)result, (void)self, (void)other, (void)argc;
    const int32_t font = KXGI32(args, 0), halign = KXGI32(args, 1);
    GR_Text_SetFont(font);
    GR_Text_SetHAlign(halign);
}

// In relative mode the argument is a change to the score, so a score of 50 and a value of -20 give
// 30; otherwise it replaces the score.
ACTION_HANDLER(F_ActionSetScore) {
    (void)result, (void)self, (void)other, (void)argc;
    const int32_t value = KXGI32(args, 0);
    ScriptRunState& s = Run_GameState();
    s.score = Relative() ? s.score + value : value;
}

ACTION_HANDLER(F_ActionIfScore) {
    (void)self, (void)other, (void)argc;
    const double value = KXGR(args, 0);
    const int32_t operation = KXGI32(args, 1);
    // The whole-number score is widened to double so a fractional limit keeps its fraction: a
    // score of 10 tested against 10.5 with operation 1 gives 1, which a limit cut down to 10 would
    // not.
    SetResultReal(result, Compare(static_cast<double>(Run_GameState().score), value, operation) ? 1 : 0);
}

ACTION_HANDLER(F_ActionDrawScore) {
    (void)result, (void)other, (void)argc;
    DrawCaptionAndNumber(self, args, Run_GameState().score);
}

// Shows the list in a 200 by 200 box centred in the room by calling the registered draw_highscore.
// The return value of CallBuiltin is not used, so nothing is drawn if that name is not registered.
ACTION_HANDLER(F_ActionHighscoreShow) {
    (void)result, (void)argc, (void)args;
    float width = 0, height = 0;
    Room_Size(&width, &height);
    // Halved as whole numbers, so an odd size rounds down. A room of 640 by 480 gives x1 = 220 and
    // y1 = 140, and the box ends at 420, 340.
    const double x1 = static_cast<double>(static_cast<int32_t>(width) / 2 - 100);
    const double y1 = static_cast<double>(static_cast<int32_t>(height) / 2 - 100);
    Reals<4> box({x1, y1, x1 + 200, y1 + 200});
    CallBuiltin("draw_highscore", nullptr, self, other, 4, box.values);
}

ACTION_HANDLER(F_ActionHighscoreClear) {
    (void)result, (void)self, (void)other, (void)argc, (void)args;
    HighScore_Clear();
}

// Stores the new count before raising the event, so code run by the event already sees it.
ACTION_HANDLER(F_ActionSetLife) {
    (void)result, (void)self, (void)other, (void)argc;
    const int32_t value = KXGI32(args, 0);
    ScriptRunState& s = Run_GameState();
    const int32_t before = s.lives;
    s.lives = Relative() ? s.lives + value : value;
    // Fires only on the step from at least 1 life to below 1. Going from 1 to 0 raises the event;
    // going on from 0 to -1 does not raise it again.
    if (before >= 1 && s.lives < 1) Event_PerformAll(EV_OTHER, 6);
}

// Both sides are whole numbers here, unlike the score and health questions, which compare as
// doubles.
ACTION_HANDLER(F_ActionIfLife) {
    (void)self, (void)other, (void)argc;
    const int32_t value = KXGI32(args, 0), operation = KXGI32(args, 1);
    SetResultReal(result, Compare(Run_GameState().lives, value, operation) ? 1 : 0);
}

ACTION_HANDLER(F_ActionDrawLife) {
    (void)result, (void)other, (void)argc;
    DrawCaptionAndNumber(self, args, Run_GameState().lives);
}

// Draws one copy of frame 0 per life in a row to the right. With 3 lives, a sprite 32 wide and a
// left edge of 100, the copies land at x 100, 132 and 164.
ACTION_HANDLER(F_ActionDrawLifeImages) {
    (void)result, (void)other, (void)argc;
    const float x = KXGF(args, 0), y = KXGF(args, 1);
    CSprite* sprite = Sprite_Data(KXGI32(args, 2));
    // A missing sprite is skipped silently here, while the draw sprite action reports an error.
    if (sprite == nullptr) return;
    const float left = RelX(self, x), top = RelY(self, y);
    // Zero or negative lives draw nothing, since the loop never starts.
    for (int32_t i = 0; i < Run_GameState().lives; ++i)
        sprite->Draw(0, left + static_cast<float>(i * sprite->width), top, 1, 1, 0, 0xFFFFFF, 1);
}

// Follows the same pattern as the lives action, but health is a double and may hold fractions.
ACTION_HANDLER(F_ActionSetHealth) {
    (void)result, (void)self, (void)other, (void)argc;
    const double value = KXGR(args, 0);
    ScriptRunState& s = Run_GameState();
    const double before = s.health;
    s.health = Relative() ? s.health + value : value;
    // Raised only when health goes from above 0 to 0 or less: 20 changed by -30 gives -10 and
    // fires, and a further loss from -10 does not. No clamping happens here, so the negative value
    // stays stored.
    if (before > 0 && s.health <= 0) Event_PerformAll(EV_OTHER, 9);
}

ACTION_HANDLER(F_ActionIfHealth) {
    (void)self, (void)other, (void)argc;
    const double value = KXGR(args, 0);
    const int32_t operation = KXGI32(args, 1);
    SetResultReal(result, Compare(Run_GameState().health, value, operation) ? 1 : 0);
}

// Turns two small colour numbers into the actual colours for Draw_Healthbar, which receives the
// current health as the amount. Both corners obey the relative flag.
ACTION_HANDLER(F_ActionDrawHealth) {
    (void)result, (void)other, (void)argc;
    const float x1 = KXGF(args, 0), y1 = KXGF(args, 1), x2 = KXGF(args, 2), y2 = KXGF(args, 3);
    const int32_t back = KXGI32(args, 4), bar = KXGI32(args, 5);
    // Argument 4 is read twice, as a number to pick the back colour and as a flag for whether a
    // back is drawn; with 0 the back is left out, so entry 0 of the table has no visible effect.
    const bool showBack = KXGB(args, 4);
    // The range test guards the table lookup; a number outside 0 to 16 falls back to black.
    const uint32_t backColour = back >= 0 && back <= 16 ? kBackColours[back] : 0x000000;
    uint32_t colours[3] = {0x000000, 0x000000, 0x000000};
    // Bars 0 and 1 blend through three different colours, while the rest repeat one colour three
    // times. A number that matches no branch keeps the black set above.
    if (bar == 0) {
        colours[0] = 0x0000FF, colours[1] = 0x00FFFF, colours[2] = 0x00FF00;
    } else if (bar == 1) {
        colours[0] = 0x000000, colours[1] = 0x808080, colours[2] = 0xFFFFFF;
    } else if (bar >= 2 && bar <= 17) {
        // The table starts at bar 2, hence the offset: bar 2 reads entry 0 and bar 17 reads entry
        // 15, the last.
        colours[0] = colours[1] = colours[2] = kBarColours[bar - 2];
    }
    Draw_Healthbar(RelX(self, x1), RelY(self, y1), RelX(self, x2), RelY(self, y2),
                   static_cast<float>(Run_GameState().health), backColour, colours[0], colours[1], colours[2], 0,
                   showBack, true);
}

// The arguments come in three pairs of flag and caption, for score, lives and health in that
// order. Nothing is drawn here; the choices are only stored in the run state.
ACTION_HANDLER(F_ActionSetCaption) {
    (void)result, (void)self, (void)other, (void)argc;
    ScriptRunState& s = Run_GameState();
    s.scoreDisplaySet = 1;
    s.showScore = KXGB(args, 0) ? 1 : 0;
    s.showLives = KXGB(args, 2) ? 1 : 0;
    s.showHealth = KXGB(args, 4) ? 1 : 0;
    // The captions are stored even when their flag is off, so all three slots are renewed on each
    // call.
    ReplaceCaption(s.captionScore, KXGS(args, 1));
    ReplaceCaption(s.captionLives, KXGS(args, 3));
    ReplaceCaption(s.captionHealth, KXGS(args, 5));
}

// Chooses between two sound systems by game option. The newer one is given the index itself, while
// the older one needs the sound's file name and handle from the sound table.
ACTION_HANDLER(F_ActionSound) {
    (void)result, (void)self, (void)other, (void)argc;
    const int32_t index = KXGI32(args, 0);
    const bool loop = KXGB(args, 1);
    // This branch returns before the table lookup, so the error for a non-existing sound below is
    // reported only under the older system.
    if (Options().newAudioEngine) {
        Audio_PlaySound(index, 1.0, loop ? 1 : 0);
        return;
    }
    CSound* sound = Sound_Data(index);
    if (sound == nullptr) {
        Error_ReportRuntime("Trying to play non-existing sound.", false);
        return;
    }
    Sound_Play(sound->fileName, sound->GetHandle(), loop);
}

// Mirrors the play action, with the same split between sound systems and the same error for a
// missing sound in the older one.
ACTION_HANDLER(F_ActionEndSound) {
    (void)result, (void)self, (void)other, (void)argc;
    const int32_t index = KXGI32(args, 0);
    if (Options().newAudioEngine) {
        Audio_StopSound(index);
        return;
    }
    CSound* sound = Sound_Data(index);
    if (sound == nullptr) {
        Error_ReportRuntime("Trying to stop non-existing sound.", false);
        return;
    }
    Sound_Stop(sound->fileName, sound->GetHandle());
}

// Answers 0 for a sound that is missing from the older table, without the error that playing or
// stopping it would report.
ACTION_HANDLER(F_ActionIfSound) {
    (void)self, (void)other, (void)argc;
    const int32_t index = KXGI32(args, 0);
    bool playing = false;
    if (Options().newAudioEngine) {
        playing = Audio_IsPlaying(index);
    } else if (CSound* sound = Sound_Data(index)) {
        playing = Sound_IsPlaying(sound->fileName, sound->GetHandle());
    }
    SetResultReal(result, playing ? 1 : 0);
}

ACTION_HANDLER(F_ActionCdPlay) { F_CDCommand(result, self, other, argc, args); }
ACTION_HANDLER(F_ActionCdCommand) { F_CDCommand(result, self, other, argc, args); }
ACTION_HANDLER(F_ActionCdQuery) { F_CDQuery(result, self, other, argc, args); }

// The sprite is recorded whether or not the window's cursor is shown, so the two arguments work
// independently.
ACTION_HANDLER(F_ActionSetCursor) {
    (void)result, (void)self, (void)other, (void)argc;
    const int32_t sprite = KXGI32(args, 0);
    const bool show = KXGI32(args, 1) > 0;
    Run_GameState().cursorSprite = sprite;
    Window_SetCursor(show ? 0 : -1);
}

ACTION_HANDLER(F_ActionWebpage) {
    (void)result, (void)self, (void)other, (void)argc;
    const char* address = KXGS(args, 0);
    // The null test comes first, so ExecuteShell is never called without an address; both cases
    // end in the same error.
    if (address == nullptr || !ExecuteShell(address, "", "."))
        Error_ReportRuntime("Failed to open the webpage.", false);
}

// Mode 1 selects a window and mode 2 full screen; any other number switches to the opposite of the
// current state.
ACTION_HANDLER(F_ActionFullscreen) {
    (void)result, (void)self, (void)other, (void)argc;
    const int32_t mode = KXGI32(args, 0);
    if (mode == 1)
        Window_SetFullscreen(false);
    else if (mode == 2)
        Window_SetFullscreen(true);
    else
        Window_SetFullscreen(!Window_GetFullscreen());
}

// Hands its arguments on unchanged to screen_save. With a null result slot, whatever that built-in
// returns lands in CallBuiltin's scratch value and is dropped.
ACTION_HANDLER(F_ActionSnapshot) {
    (void)result;
    CallBuiltin("screen_save", nullptr, self, other, argc, args);
}

}  // namespace actions
