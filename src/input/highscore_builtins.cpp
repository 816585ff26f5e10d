// The high-score built-ins of the interaction family. The table is
// input/highscore.h; the display settings are kept for the game to set,
// though nothing shows the table in a window on this platform.
#include <cstdio>
#include <string>

#include "input/highscore.h"
#include "input/input.h"
#include "input/interaction_builtins.h"
#include "resources/text_draw.h"
#include "resources/text_layout.h"
#include "values/getters.h"
#include "vm/builtin_result.h"
#include "vm/builtins/variable_host.h"

namespace {

// Connects script calls to the high-score table and keeps the window settings that scripts choose.
// Calls that add, clear or query go straight to the table, while the setters store into one shared
// settings object that a reset puts back to the initial values below. The default player name is
// the exception: it arrives with the window texts but lives in the table, so resetting the display
// leaves it alone. The two show calls and the one adding the current score also wipe the input
// state.
struct DisplaySettings {
    int32_t background = -1;
    bool border = true;
    int32_t backColour = 0xF0FBFF;
    int32_t newColour = 0xFF;
    int32_t otherColour = 0;
    std::string fontName = "Times New Roman";
    int32_t fontSize = 12;
    std::string caption = "Top Ten Players";
    std::string closeHint = "press <Escape> to close";

    void Reset() { *this = DisplaySettings{}; }
};

DisplaySettings& Settings() {
    static DisplaySettings settings;
    return settings;
}

// Turns a null string argument into an empty one, so callers can build a std::string from the
// result without a check.
std::string Text(const KXValue* args, int i) {
    const char* text = KXGS(args, i);
    return text ? text : "";
}

}  // namespace

void HighScore_ResetDisplay() { Settings().Reset(); }

BUILTIN_FUNCTION(F_HighscoreShow) {
    HighScore_Show(KXGI32(args, 0));
    // Clears the previous frame's keys along with the current ones, so a key held during this call
    // reads as up without a release being reported.
    IO_Clear();
}

BUILTIN_FUNCTION(F_HighscoreSetBackground) { Settings().background = KXGI32(args, 0); }

BUILTIN_FUNCTION(F_HighscoreSetBorder) { Settings().border = KXGB(args, 0); }

BUILTIN_FUNCTION(F_HighscoreSetFont) {
    Settings().fontName = Text(args, 0);
    Settings().fontSize = KXGI32(args, 1);
    (void)KXGI32(args, 2);  // the style is read and not used
}

BUILTIN_FUNCTION(F_HighscoreSetStrings) {
    Settings().caption = Text(args, 0);
    // Entries hold their own copy of the name, so those already in the table keep the old one
    // until the next clear.
    HighScore_SetDefaultName(Text(args, 1).c_str());
    Settings().closeHint = Text(args, 2);
}

BUILTIN_FUNCTION(F_HighscoreSetColors) {
    Settings().backColour = KXGI32(args, 0);
    Settings().newColour = KXGI32(args, 1);
    Settings().otherColour = KXGI32(args, 2);
}

BUILTIN_FUNCTION(F_HighscoreShowExt) {
    const int32_t score = KXGI32(args, 0);
    DisplaySettings& s = Settings();
    s.background = KXGI32(args, 1);
    s.border = KXGB(args, 2);
    s.newColour = KXGI32(args, 3);
    s.otherColour = KXGI32(args, 4);
    s.fontName = Text(args, 5);
    s.fontSize = KXGI32(args, 6);
    HighScore_Show(score);
    IO_Clear();
}

BUILTIN_FUNCTION(F_HighscoreClear) { HighScore_Clear(); }

BUILTIN_FUNCTION(F_HighscoreAdd) {
    const std::string name = Text(args, 0);
    // The pointer is never null here, so the entry counts as named even when the script passes an
    // empty string.
    HighScore_Insert(name.c_str(), KXGI32(args, 1));
}

BUILTIN_FUNCTION(F_HighscoreAddCurrent) {
    const BuiltinVariableHost& host = VariableHost();
    // Without a runGet hook the score is 0, which enters the table only above a negative one. The
    // conversion below drops the fraction: 1234.9 is stored as 1234.
    const double score = host.runGet ? host.runGet(RunField::Score) : 0;
    HighScore_Insert("DEFAULT", static_cast<int32_t>(score));
    IO_Clear();
}

BUILTIN_FUNCTION(F_HighscoreValue) { SetResultReal(result, HighScore_GetScore(KXGI32(args, 0))); }

BUILTIN_FUNCTION(F_HighscoreName) {
    const std::optional<std::string> name = HighScore_GetName(KXGI32(args, 0));
    SetResultString(result, name ? name->c_str() : "");
}

BUILTIN_FUNCTION(F_DrawHighscore) {
    const float x1 = KXGF(args, 0);
    const float y1 = KXGF(args, 1);
    const float x2 = KXGF(args, 2);
    const float y2 = KXGF(args, 3);
    const float step = (y2 - y1) / 10.0f;
    // Rows are a whole number of units apart: y1 = 10 and y2 = 255 give a step of 24.5 and a row
    // of 24. The range test keeps the integer conversion within int32_t, and a NaN step fails it
    // and gives 0.
    const float row = step > -1e9f && step < 1e9f ? static_cast<float>(static_cast<int32_t>(step)) : 0.0f;
    float y = y1;
    for (int32_t place = 1; place <= kHighScorePlaces; ++place) {
        const std::optional<std::string> name = HighScore_GetName(place);
        GR_Text_Draw(x1, y, name ? name->c_str() : "", -1, -1);
        // The longest int32_t text, -2147483648, needs 12 bytes with its terminator.
        char score[16];
        std::snprintf(score, sizeof score, "%d", HighScore_GetScore(place));
        // Subtracting the text width makes the scores end at x2, whatever their number of digits.
        GR_Text_Draw(x2 - static_cast<float>(GR_Text_Width(score, -1)), y, score, -1, -1);
        y += row;
    }
}
