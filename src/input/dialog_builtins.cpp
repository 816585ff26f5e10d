// Dialog, file-chooser, splash and legacy show built-ins, and the
// registration of the interaction family.
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "input/dialogs.h"
#include "input/gesture.h"
#include "input/input.h"
#include "input/input_events.h"
#include "input/interaction_builtins.h"
#include "platform/console.h"
#include "platform/memory_manager.h"
#include "platform/memory_stream.h"
#include "platform/save_area.h"
#include "platform/window.h"
#include "resources/game_header.h"
#include "values/getters.h"
#include "vm/builtin_result.h"
#include "vm/errors.h"

namespace {

// What the splash and show built-ins store; nothing on this platform shows
// a splash.
struct SplashSettings {
    // These values hold until a script changes them. The flags are bytes holding 0 or 1, written
    // from the boolean arguments of the setters below.
    uint8_t mainWindow = 1, border = 1, top = 1, interrupt = 1, cursor = 1, adapt = 1, stopKey = 1, stopMouse = 1;
    double scale = -1.0;
    int32_t width = 640, height = 480;
    uint8_t fullscreen = 0;
    int32_t colour = 0;
    std::string caption;
    // Tells a null caption argument from an empty one, since both leave caption empty.
    bool hasCaption = false;
};
// One record shared by the splash_* and show_* built-ins, so a value set by one family stays in
// force for the other.
SplashSettings g_Splash;

// The text of a value for a message: "#" is a line break in games before
// version 2 ("\#" is the "#" itself).
std::string MessageText(const KXValue* value) {
    // All three start empty so that KXValue_AppendText allocates the buffer itself. It then
    // belongs to this function, which has to release it with MemFree.
    char *position = nullptr, *start = nullptr;
    int capacity = 0;
    KXValue_AppendText(&position, &start, &capacity, value);
    std::string text;
    // start is still null if nothing was appended, and the message is then an empty string.
    if (start) {
        // Works on the buffer in place, so it has to run before the text is copied into the string
        // and the buffer is freed.
        Text_HashNewlines(start, Header().version2);
        text = start;
        MemFree(start);
    }
    return text;
}

// Never gives null, so the result can go straight to the dialog calls and into a std::string.
const char* Caption() {
    const char* c = Window_GetCaption();
    return c ? c : "";
}

// The hook is optional: a host that has not set it gets no event and the dialog goes on as usual.
void ModalEvent(const char* what) {
    if (Input_WorldHost().debuggerEvent) Input_WorldHost().debuggerEvent(what);
}

// Keeps a connected debugger served while a modal dialog is up.
class DebuggerDuringDialog {
  public:
    // Begin is called here and end in the destructor, so the pair stays matched on every way out
    // of a built-in. Each hook is tested on its own, as either may be unset.
    DebuggerDuringDialog() {
        if (Input_WorldHost().debuggerDialogBegin) Input_WorldHost().debuggerDialogBegin();
    }
    ~DebuggerDuringDialog() {
        if (Input_WorldHost().debuggerDialogEnd) Input_WorldHost().debuggerDialogEnd();
    }
    // A copy would call the end hook a second time for one begin, so copying is ruled out.
    DebuggerDuringDialog(const DebuggerDuringDialog&) = delete;
    DebuggerDuringDialog& operator=(const DebuggerDuringDialog&) = delete;
};

// With a display the text goes to ShowErrorMessage. Without one it goes to Dialog_ShowMessage,
// which makes the same display test and then only logs that the default answer was used, so a run
// without a screen does not block.
BUILTIN_FUNCTION(F_ShowMessage) {
    const std::string text = MessageText(&args[0]);
    ModalEvent("Show modal dialog");
    // It needs a name: an unnamed object would be destroyed at the end of this statement, before
    // the dialog is even open. As it is, the debugger is served until the function returns.
    const DebuggerDuringDialog served;
    if (Dialog_HaveDisplay())
        ShowErrorMessage(text.c_str());
    else
        Dialog_ShowMessage(Caption(), text.c_str());
    // Drops the input state gathered around the dialog, so the key that closed it is not seen by
    // the game as its own input.
    IO_Clear();
}

// The result is 1 for Yes and 0 for No. Without a display, or if the box cannot be opened,
// Dialog_ShowQuestion answers Yes, so the script gets 1.
BUILTIN_FUNCTION(F_ShowQuestion) {
    const std::string text = MessageText(&args[0]);
    ModalEvent("Show modal dialog");
    const DebuggerDuringDialog served;
    SetResultReal(result, Dialog_ShowQuestion(Caption(), text.c_str()) ? 1 : 0);
    IO_Clear();
}

// Enter gives the typed text and Cancel gives an empty string, so a script cannot tell Cancel from
// an empty answer. Without a display the default text comes back, cut to the length the dialog
// keeps.
BUILTIN_FUNCTION(F_GetString) {
    const char* prompt = KXGS(args, 0);
    // The prompt is used as it stands, with null read as empty. Only the default goes through
    // MessageText, which accepts values of other types and handles "#".
    const std::string prompt_ = prompt ? prompt : "";
    const std::string def = MessageText(&args[1]);
    std::string answer;
    const DebuggerDuringDialog served;
    if (Dialog_GetStringModal(Caption(), prompt_.c_str(), def.c_str(), &answer))
        SetResultString(result, answer);
    else
        SetResultString(result, "");
    IO_Clear();
}

// Runs the same text dialog as F_GetString and converts the answer afterwards, so nothing stops
// the player from typing letters. On Cancel nothing is written to result here, and it stays as the
// caller passed it.
BUILTIN_FUNCTION(F_GetInteger) {
    const char* prompt = KXGS(args, 0);
    const std::string prompt_ = prompt ? prompt : "";
    const std::string def = MessageText(&args[1]);
    std::string answer;
    const DebuggerDuringDialog served;
    if (Dialog_GetStringModal(Caption(), prompt_.c_str(), def.c_str(), &answer))
        SetResultReal(result, std::atof(answer.c_str()));
    IO_Clear();
}

// Returns the request id, which the script later finds under "id" in the event's map. If no other
// request is pending, the box is shown and answered inside this call, and only the event comes
// later; otherwise the request waits its turn.
BUILTIN_FUNCTION(F_ShowMessageAsync) {
    const std::string text = MessageText(&args[0]);
    SetResultReal(result, Dialog_ShowMessageAsync(Caption(), text.c_str()));
    IO_Clear();
}

// Queued like the message above. The answer arrives in the event's map, where Yes is status 1 with
// value 1, and No is status 0 with an empty result and value 0.
BUILTIN_FUNCTION(F_ShowQuestionAsync) {
    const std::string text = MessageText(&args[0]);
    SetResultReal(result, Dialog_ShowQuestionAsync(Caption(), text.c_str()));
    IO_Clear();
}

// Registered for both get_string_async and get_integer_async. One handler is enough because
// ProcessText puts the typed text and its numeric value side by side in the map.
BUILTIN_FUNCTION(F_GetStringAsync) {
    const char* prompt = KXGS(args, 0);
    const std::string prompt_ = prompt ? prompt : "";
    const std::string def = MessageText(&args[1]);
    SetResultReal(result, Dialog_GetStringAsync(Caption(), prompt_.c_str(), def.c_str()));
}

// Takes no caption or prompt: the arguments are the starting user name and password, and the login
// dialog has fixed titles. Both are passed on without the "#" handling of MessageText.
BUILTIN_FUNCTION(F_GetLoginAsync) {
    const char* user = KXGS(args, 0);
    const std::string user_ = user ? user : "";
    const char* password = KXGS(args, 1);
    SetResultReal(result, Dialog_GetLoginAsync(user_.c_str(), password ? password : ""));
}

// The error is reported first and the debugger event follows, the reverse of the order in the
// modal dialogs above.
BUILTIN_FUNCTION(F_ShowError) {
    const char* text = KXGS(args, 0);
    const std::string text_ = text ? text : "";
    const bool abort = KXGB(args, 1);
    Error_ReportRuntime(text_.c_str(), abort);
    ModalEvent("Show error");
}

// The default extension of a save dialog: after the first "." that follows
// the first "|", up to the end of that pattern.
std::string DefaultExtension(const std::string& filter) {
    // For "Text files|*.txt;*.md" the bar is at 10, the dot at 12 and the end at 16, so the 3
    // characters from 13 on are taken: "txt".
    const size_t bar = filter.find('|');
    if (bar == std::string::npos) return {};
    const size_t dot = filter.find('.', bar + 1);
    if (dot == std::string::npos) return {};
    // Either a ";" or the next "|" closes the pattern. If neither follows, the extension runs to
    // the end of the filter, so "All|*.*" gives "*", which FileDialog does not append.
    const size_t end = filter.find_first_of("|;", dot + 1);
    return filter.substr(dot + 1, end == std::string::npos ? std::string::npos : end - dot - 1);
}

// A file chooser: the engine's text dialog takes the path. Without a display
// it is cancelled: no path is ever granted unasked.
void FileDialog(KXValue* result, const KXValue* args, bool save, bool ext) {
    const std::string filter = KXGS(args, 0) ? KXGS(args, 0) : "";
    std::string name = KXGS(args, 1) ? KXGS(args, 1) : "";
    std::string folder, title;
    // Arguments 2 and 3 exist only for the *_ext built-ins, which are registered with four
    // arguments. The plain ones have two, so reading further for them would go past their
    // arguments.
    if (ext) {
        folder = KXGS(args, 2) ? KXGS(args, 2) : "";
        title = KXGS(args, 3) ? KXGS(args, 3) : "";
    }
    std::string chosen;
    bool ok = false;
    if (Dialog_HaveDisplay()) {
        const std::string caption = title.empty() ? (save ? "Save As" : "Open") : title;
        // Enter on an empty line counts as a cancel, because an empty name would otherwise turn
        // into the folder itself below.
        ok = Dialog_GetStringModal(caption.c_str(), "File name", name.c_str(), &chosen) && !chosen.empty();
    } else {
        DebugConsole().Output("No display: the file dialog is cancelled\n");
    }
    // Passed to the filesystem calls so that a failure is reported through it and does not throw
    // out of the built-in.
    std::error_code ec;
    if (ok) {
        std::filesystem::path p(chosen);
        // A relative name is placed in the given folder, or in the current directory if there is
        // none: "b.txt" with folder "/data" becomes "/data/b.txt". An absolute name ignores the
        // folder.
        if (p.is_relative())
            p = (folder.empty() ? std::filesystem::current_path(ec) : std::filesystem::path(folder)) / p;
        // Saving only, and only when the user typed no extension: "level1" with the filter
        // "Level|*.lvl" becomes "level1.lvl", while "level1.dat" is left alone. Opening never
        // alters the name, as the file has to exist under it.
        if (save && !p.has_extension()) {
            const std::string e = DefaultExtension(filter);
            if (!e.empty() && e != "*") p += "." + e;
        }
        // Folds "." and ".." by text alone, without looking at the disk: "/data/a/../b.txt"
        // becomes "/data/b.txt". This comes last, so the existence test, the allow list and the
        // script all get the same spelling.
        chosen = p.lexically_normal().string();
        // A missing file, or an error while looking for it, is treated like Cancel. For saving the
        // file need not exist yet.
        if (!save && !std::filesystem::exists(chosen, ec)) ok = false;
    }
    IO_Clear();
    // Leaves before the allow list is touched, so a cancelled dialog adds no path.
    if (!ok) {
        SetResultString(result, "");
        return;
    }
    // The list depends on the direction: a save dialog adds to the save list and an open dialog to
    // the bundle list. The string added is the one handed back to the script, so keep the two the
    // same.
    PathList_Add(save ? LoadSave_SaveAllowList() : LoadSave_BundleAllowList(), chosen.c_str(), false);
    SetResultString(result, chosen);
}

// The four choosers differ only in two flags: save picks the saving rules and list, and ext says
// that the folder and title arguments are there.
BUILTIN_FUNCTION(F_GetOpenFilename) { FileDialog(result, args, false, false); }
BUILTIN_FUNCTION(F_GetOpenFilenameExt) { FileDialog(result, args, false, true); }
BUILTIN_FUNCTION(F_GetSaveFilename) { FileDialog(result, args, true, false); }
BUILTIN_FUNCTION(F_GetSaveFilenameExt) { FileDialog(result, args, true, true); }

// ---- splash and legacy show ----------------------------------------------------------

BUILTIN_FUNCTION(F_SplashSetCaption) {
    const char* t = KXGS(args, 0);
    // A std::string cannot be assigned from a null pointer, so null is stored as empty and
    // remembered through hasCaption.
    g_Splash.caption = t ? t : "";
    g_Splash.hasCaption = t != nullptr;
}
BUILTIN_FUNCTION(F_SplashSetFullscreen) { g_Splash.fullscreen = KXGB(args, 0); }
BUILTIN_FUNCTION(F_SplashSetBorder) { g_Splash.border = KXGB(args, 0); }
BUILTIN_FUNCTION(F_SplashSetSize) {
    g_Splash.width = KXGI32(args, 0);
    g_Splash.height = KXGI32(args, 1);
}
BUILTIN_FUNCTION(F_SplashSetAdapt) { g_Splash.adapt = KXGB(args, 0); }
BUILTIN_FUNCTION(F_SplashSetTop) { g_Splash.top = KXGB(args, 0); }
BUILTIN_FUNCTION(F_SplashSetColour) { g_Splash.colour = KXGI32(args, 0); }
BUILTIN_FUNCTION(F_SplashSetMain) { g_Splash.mainWindow = KXGB(args, 0); }
BUILTIN_FUNCTION(F_SplashSetScale) { g_Splash.scale = KXGR(args, 0); }
BUILTIN_FUNCTION(F_SplashSetCursor) { g_Splash.cursor = KXGB(args, 0); }
BUILTIN_FUNCTION(F_SplashSetInterrupt) { g_Splash.interrupt = KXGB(args, 0); }
BUILTIN_FUNCTION(F_SplashSetStopKey) { g_Splash.stopKey = KXGB(args, 0); }
BUILTIN_FUNCTION(F_SplashSetStopMouse) { g_Splash.stopMouse = KXGB(args, 0); }

// The splash and show built-ins: this platform shows no splash, so the show
// always succeeds; the settings are kept and input is cleared.
BUILTIN_FUNCTION(F_SplashShowVideo) {
    (void)KXGS(args, 0);
    (void)KXGB(args, 1);
    // Clearing the input is the only lasting effect. Unlike the show_* built-ins further down, the
    // splash_show_* ones leave g_Splash as it was.
    IO_Clear();
}
BUILTIN_FUNCTION(F_SplashShowImage) {
    (void)KXGS(args, 0);
    (void)KXGI32(args, 1);
    IO_Clear();
}
BUILTIN_FUNCTION(F_SplashShowText) {
    (void)KXGS(args, 0);
    (void)KXGI32(args, 1);
    IO_Clear();
}
// Keeps the two settings opposite: true gives fullscreen 1 and mainWindow 0, and false the
// reverse. The splash_set_* built-ins can still set each one alone afterwards.
void ShowFullscreen(bool full) {
    g_Splash.fullscreen = full;
    g_Splash.mainWindow = !full;
}
BUILTIN_FUNCTION(F_ShowImage) {
    (void)KXGS(args, 0);
    // The choice outlives this call and replaces what splash_set_fullscreen and splash_set_main
    // stored before.
    ShowFullscreen(KXGB(args, 1));
    (void)KXGI32(args, 2);
    IO_Clear();
}
BUILTIN_FUNCTION(F_ShowVideo) {
    (void)KXGS(args, 0);
    ShowFullscreen(KXGB(args, 1));
    (void)KXGB(args, 2);
    IO_Clear();
}
BUILTIN_FUNCTION(F_ShowText) {
    (void)KXGS(args, 0);
    ShowFullscreen(KXGB(args, 1));
    // Writes the same field as splash_set_color, so the later of the two calls wins.
    g_Splash.colour = KXGI32(args, 2);
    (void)KXGI32(args, 3);
    IO_Clear();
}

// ---- legacy built-ins this platform does not have -----------------------------------------

template <const char* Text, int Result, bool ClearsInput>
void NotAvailable(KXValue* result) {
    // Printed through "%s" so that the text is not itself read as a format string.
    DebugConsole().Output("%s", Text);
    // A negative Result means that no number is written and result stays as the caller passed it;
    // 0 and above are returned to the script as they are.
    if (Result >= 0) SetResultReal(result, Result);
    if (ClearsInput) IO_Clear();
}
// These texts are named arrays because a string literal cannot be a template argument.
// NotAvailable prints them exactly as written, so each has to carry its own line break.
constexpr char kShowMessageExt[] = "show_message_ext(str,but1,but2,but3) not impleneted\n";
constexpr char kShowInfo[] = "show_info(str) not supported\n";
constexpr char kLoadInfo[] = "load_info(str) not supported\n";
constexpr char kShowMenu[] = "show_menu(str,default) not implemented.\n";
constexpr char kShowMenuPos[] = "show_menu_pos(X,Y,str,default) not implemented.\n";
constexpr char kGetColor[] = "get_color(def) is not implemented\n";
constexpr char kGetDirectory[] = "get_directory(dname) not implemented.\n";
constexpr char kGetDirectoryAlt[] = "get_directory_alt(capt,root) not implemented.\n";
constexpr char kMessageBackground[] = "message_background(back) not impleneted\n";
constexpr char kMessageButton[] = "message_button(spr) not impleneted\n";
constexpr char kMessageAlpha[] = "message_alpha(alpha) not impleneted\n";
constexpr char kMessageTextFont[] = "message_text_font(name,size,color,style) not impleneted\n";
constexpr char kMessageButtonFont[] = "message_button_font(name,size,color,style) not impleneted\n";
constexpr char kMessageInputFont[] = "message_input_font(name,size,color,style) not impleneted\n";
constexpr char kMessageMouseColor[] = "message_mouse_color(col) not impleneted\n";
constexpr char kMessageInputColor[] = "message_input_color(col) not impleneted\n";
constexpr char kMessagePosition[] = "message_position(x,y) not impleneted\n";
constexpr char kMessageSize[] = "message_size(w,h)not impleneted\n";
constexpr char kMessageCaption[] = "message_caption(show,str) not impleneted\n";

BUILTIN_FUNCTION(F_ShowMessageExt) { NotAvailable<kShowMessageExt, 1, true>(result); }
// The -1 here is not a return value: it tells NotAvailable to write none.
BUILTIN_FUNCTION(F_ShowInfo) { NotAvailable<kShowInfo, -1, true>(result); }
BUILTIN_FUNCTION(F_LoadInfo) { NotAvailable<kLoadInfo, 0, false>(result); }
BUILTIN_FUNCTION(F_ShowMenu) { NotAvailable<kShowMenu, 0, true>(result); }
BUILTIN_FUNCTION(F_ShowMenuPos) { NotAvailable<kShowMenuPos, 0, true>(result); }
BUILTIN_FUNCTION(F_GetColor) { NotAvailable<kGetColor, 0, true>(result); }
BUILTIN_FUNCTION(F_GetDirectory) {
    // Passes -1 so that no number is written, since this built-in answers with a string: the empty
    // one set next, which is also what a cancelled file dialog gives.
    NotAvailable<kGetDirectory, -1, true>(result);
    SetResultString(result, "");
}
BUILTIN_FUNCTION(F_GetDirectoryAlt) {
    NotAvailable<kGetDirectoryAlt, -1, true>(result);
    SetResultString(result, "");
}
// From here on the message_* setters only log their line. They write no result and leave the input
// alone, because no dialog would have been opened.
BUILTIN_FUNCTION(F_MessageBackground) { NotAvailable<kMessageBackground, -1, false>(result); }
BUILTIN_FUNCTION(F_MessageButton) { NotAvailable<kMessageButton, -1, false>(result); }
BUILTIN_FUNCTION(F_MessageAlpha) { NotAvailable<kMessageAlpha, -1, false>(result); }
BUILTIN_FUNCTION(F_MessageTextFont) { NotAvailable<kMessageTextFont, -1, false>(result); }
BUILTIN_FUNCTION(F_MessageButtonFont) { NotAvailable<kMessageButtonFont, -1, false>(result); }
BUILTIN_FUNCTION(F_MessageInputFont) { NotAvailable<kMessageInputFont, -1, false>(result); }
BUILTIN_FUNCTION(F_MessageMouseColor) { NotAvailable<kMessageMouseColor, -1, false>(result); }
BUILTIN_FUNCTION(F_MessageInputColor) { NotAvailable<kMessageInputColor, -1, false>(result); }
BUILTIN_FUNCTION(F_MessagePosition) { NotAvailable<kMessagePosition, -1, false>(result); }
BUILTIN_FUNCTION(F_MessageSize) { NotAvailable<kMessageSize, -1, false>(result); }
BUILTIN_FUNCTION(F_MessageCaption) { NotAvailable<kMessageCaption, -1, false>(result); }

// The family's fixed order. The keyboard_virtual_* rows exist only for
// version-2 games and the joystick_* rows only for older ones (switched off
// at registration).
const BuiltinTableEntry kInteractionFunctions[] = {
    {"splash_set_caption", F_SplashSetCaption, 1, 1},
    {"splash_set_fullscreen", F_SplashSetFullscreen, 1, 1},
    {"splash_set_border", F_SplashSetBorder, 1, 1},
    {"splash_set_size", F_SplashSetSize, 2, 1},
    {"splash_set_adapt", F_SplashSetAdapt, 1, 1},
    {"splash_set_top", F_SplashSetTop, 1, 1},
    {"splash_set_color", F_SplashSetColour, 1, 1},
    {"splash_set_main", F_SplashSetMain, 1, 1},
    {"splash_set_scale", F_SplashSetScale, 1, 1},
    {"splash_set_cursor", F_SplashSetCursor, 1, 1},
    {"splash_set_interrupt", F_SplashSetInterrupt, 1, 1},
    {"splash_set_stop_key", F_SplashSetStopKey, 1, 1},
    {"splash_set_stop_mouse", F_SplashSetStopMouse, 1, 1},
    {"splash_show_video", F_SplashShowVideo, 2, 1},
    {"splash_show_image", F_SplashShowImage, 2, 1},
    {"splash_show_text", F_SplashShowText, 2, 1},
    {"show_image", F_ShowImage, 3, 1},
    {"show_video", F_ShowVideo, 3, 1},
    {"show_text", F_ShowText, 4, 1},
    {"show_message", F_ShowMessage, 1, 0},
    {"show_question", F_ShowQuestion, 1, 0},
    {"show_message_async", F_ShowMessageAsync, 1, 0},
    {"show_question_async", F_ShowQuestionAsync, 1, 0},
    {"show_error", F_ShowError, 2, 0},
    {"show_info", F_ShowInfo, 0, 0},
    {"load_info", F_LoadInfo, 1, 0},
    {"highscore_show", F_HighscoreShow, 1, 0},
    {"highscore_set_background", F_HighscoreSetBackground, 1, 0},
    {"highscore_set_border", F_HighscoreSetBorder, 1, 0},
    {"highscore_set_font", F_HighscoreSetFont, 3, 0},
    {"highscore_set_strings", F_HighscoreSetStrings, 3, 0},
    {"highscore_set_colors", F_HighscoreSetColors, 3, 0},
    {"highscore_show_ext", F_HighscoreShowExt, 7, 0},
    {"highscore_clear", F_HighscoreClear, 0, 0},
    {"highscore_add", F_HighscoreAdd, 2, 0},
    {"highscore_add_current", F_HighscoreAddCurrent, 0, 0},
    {"highscore_value", F_HighscoreValue, 1, 0},
    {"highscore_name", F_HighscoreName, 1, 0},
    {"draw_highscore", F_DrawHighscore, 4, 0},
    {"show_message_ext", F_ShowMessageExt, 4, 0},
    {"message_background", F_MessageBackground, 1, 0},
    {"message_button", F_MessageButton, 1, 0},
    {"message_alpha", F_MessageAlpha, 1, 0},
    {"message_text_font", F_MessageTextFont, 4, 0},
    {"message_button_font", F_MessageButtonFont, 4, 0},
    {"message_input_font", F_MessageInputFont, 4, 0},
    {"message_mouse_color", F_MessageMouseColor, 1, 0},
    {"message_input_color", F_MessageInputColor, 1, 0},
    {"message_position", F_MessagePosition, 2, 0},
    {"message_size", F_MessageSize, 2, 0},
    {"message_caption", F_MessageCaption, 2, 0},
    {"show_menu", F_ShowMenu, 2, 0},
    {"show_menu_pos", F_ShowMenuPos, 4, 0},
    {"get_integer", F_GetInteger, 2, 0},
    {"get_integer_async", F_GetStringAsync, 2, 0},
    {"get_string", F_GetString, 2, 0},
    {"get_string_async", F_GetStringAsync, 2, 0},
    {"get_login_async", F_GetLoginAsync, 2, 0},
    {"get_color", F_GetColor, 1, 0},
    {"get_open_filename", F_GetOpenFilename, 2, 0},
    {"get_save_filename", F_GetSaveFilename, 2, 0},
    {"get_open_filename_ext", F_GetOpenFilenameExt, 4, 0},
    {"get_save_filename_ext", F_GetSaveFilenameExt, 4, 0},
    {"get_directory", F_GetDirectory, 1, 0},
    {"get_directory_alt", F_GetDirectoryAlt, 2, 0},
    {"keyboard_get_numlock", F_KeyboardGetNumlock, 0, 0},
    {"keyboard_set_numlock", F_KeyboardSetNumlock, 1, 0},
    {"keyboard_key_press", F_KeyboardKeyPress, 1, 0},
    {"keyboard_key_release", F_KeyboardKeyRelease, 1, 0},
    {"keyboard_set_map", F_KeyboardSetMap, 2, 0},
    {"keyboard_get_map", F_KeyboardGetMap, 1, 0},
    {"keyboard_unset_map", F_KeyboardUnsetMap, 0, 0},
    {"keyboard_check", F_KeyboardCheck, 1, 0},
    {"keyboard_check_pressed", F_KeyboardCheckPressed, 1, 0},
    {"keyboard_check_released", F_KeyboardCheckReleased, 1, 0},
    {"keyboard_check_direct", F_KeyboardCheckDirect, 1, 0},
    {"mouse_check_button", F_MouseCheckButton, 1, 0},
    {"mouse_check_button_pressed", F_MouseCheckButtonPressed, 1, 0},
    {"mouse_check_button_released", F_MouseCheckButtonReleased, 1, 0},
    {"mouse_wheel_up", F_MouseWheelUp, 0, 0},
    {"mouse_wheel_down", F_MouseWheelDown, 0, 0},
    {"keyboard_virtual_show", F_KeyboardVirtualNothing, 4, 0},
    {"keyboard_virtual_hide", F_KeyboardVirtualNothing, 0, 0},
    {"keyboard_virtual_status", F_KeyboardVirtualNothing, 0, 0},
    {"keyboard_virtual_height", F_KeyboardVirtualNothing, 0, 0},
    {"joystick_exists", F_JoystickExists, 1, 0},
    {"joystick_direction", F_JoystickDirection, 1, 0},
    {"joystick_name", F_JoystickName, 1, 0},
    {"joystick_axes", F_JoystickAxes, 1, 0},
    {"joystick_buttons", F_JoystickButtons, 1, 0},
    {"joystick_has_pov", F_JoystickHasPov, 1, 0},
    {"joystick_check_button", F_JoystickCheckButton, 2, 0},
    {"joystick_xpos", F_JoystickXPos, 1, 0},
    {"joystick_ypos", F_JoystickYPos, 1, 0},
    {"joystick_zpos", F_JoystickZPos, 1, 0},
    {"joystick_rpos", F_JoystickRPos, 1, 0},
    {"joystick_upos", F_JoystickUPos, 1, 0},
    {"joystick_vpos", F_JoystickVPos, 1, 0},
    {"joystick_pov", F_JoystickPov, 1, 0},
    {"keyboard_clear", F_KeyboardClear, 1, 0},
    {"mouse_clear", F_MouseClear, 1, 0},
    {"io_clear", F_IoClear, 0, 0},
    {"io_handle", F_IoHandle, 0, 0},
    {"device_mouse_dbclick_enable", F_DeviceMouseDbclickEnable, 0, 0},
    {"keyboard_wait", F_KeyboardWait, 0, 0},
    {"mouse_wait", F_MouseWait, 0, 0},
    {"browser_input_capture", F_DoNothing, 1, 0},
    {"gpio_set", F_DoNothing, 2, 0},
    {"gpio_clear", F_DoNothing, 1, 0},
    {"gpio_get", F_DoNothing, 1, 0},
    {"gpio_set_mode", F_DoNothing, 2, 0},
    {"F_GPIO_Set_Function", F_DoNothing, 2, 0},
};

}  // namespace

// The way in for code outside this file, as ShowFullscreen and g_Splash are local to it.
void Splash_SetShowFullscreen(bool fullscreen) { ShowFullscreen(fullscreen); }

// Registers the whole interaction family. It reads the game's version flag, so the game header has
// to be loaded before this is called.
void InitInteractionFunctions() {
    const bool v2 = Header().version2;
    // The table is const, so the rows to be switched off are changed in a copy.
    std::vector<BuiltinTableEntry> table(std::begin(kInteractionFunctions), std::end(kInteractionFunctions));
    for (BuiltinTableEntry& e : table) {
        // The lengths 17 and 9 are those of the prefixes without the closing 0, so this compares
        // only the start of the name: "keyboard_virtual_show" matches and "keyboard_check" does
        // not.
        const bool virtualKeyboard = std::strncmp(e.name, "keyboard_virtual_", 17) == 0;
        const bool joystick = std::strncmp(e.name, "joystick_", 9) == 0;
        // The row stays in place with a null handler and is not removed, so the entries after it
        // keep their positions in the fixed order.
        if ((virtualKeyboard && !v2) || (joystick && v2)) e.handler = nullptr;
    }
    BuiltinFunction_AddTable(table);
    // The gesture built-ins exist for version-2 games only and are added after this family;
    // swapping the two calls would change the registration order.
    if (v2) InitGestureFunctions();
}
