// Modal and asynchronous dialogs.
#include "input/dialogs.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <deque>
#include <memory>

#include "ds/ds_helpers.h"
#include "input/input.h"
#include "platform/console.h"
#include "platform/request_context.h"
#include "platform/window.h"
#include "platform/window_system.h"

namespace {

// Returned by all the Process functions, so answers of every dialog kind arrive through the same
// event.
constexpr int kDialogEvent = 63;
enum Kind { kInputQuery = 0, kQuestion = 1, kMessage = 2, kLogin = 3 };

// A dialog waiting in the shared HTTP request list. The use of the three texts depends on the
// kind: caption, prompt and default for a text query, caption and text for a question or message,
// user name and password for a login.
struct DialogRequest final : HTTP_REQ_CONTEXT {
    DialogRequest(HttpProcessFn onDone, int dialogKind, const char* a, const char* b, const char* c)
        : HTTP_REQ_CONTEXT(nullptr, 0, onDone, nullptr, nullptr), kind(dialogKind) {
        // Copied, because the request can wait behind others long after the caller's strings are
        // gone. Null becomes empty.
        text[0] = a ? a : "";
        text[1] = b ? b : "";
        text[2] = c ? c : "";
        flags = 1;
    }
    int kind;
    std::string text[3];
};

bool g_NoDisplay = false;
// Ids of the requests not yet answered, oldest first.
std::deque<int32_t> g_Pending;

// A default cut to the kept length without splitting a character.
std::string CutDefault(const char* text) {
    std::string s = text ? text : "";
    if (s.size() <= kDialogDefaultMax) return s;
    // Bytes of the form 10xxxxxx continue a UTF-8 character. If the first dropped byte is one, the
    // cut lies inside a character and moves back to its start, dropping it whole.
    size_t n = kDialogDefaultMax;
    while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) --n;
    s.resize(n);
    return s;
}

// Walks the shared list, so the caller has to hold HttpContext_Mutex. An id that belongs to
// another type of request gives null through the dynamic_cast.
DialogRequest* FindRequest(int32_t id) {
    for (HTTP_REQ_CONTEXT* c = HttpContext_Head(); c; c = c->next.get())
        if (c->id == id) return dynamic_cast<DialogRequest*>(c);
    return nullptr;
}

// Stores an answer in the request under the lock. If the request has gone in the meantime, the
// answer is dropped.
void Complete(int32_t id, int32_t status, const std::string& data, int32_t received) {
    MutexGuard guard(HttpContext_Mutex());
    DialogRequest* r = FindRequest(id);
    if (!r) return;
    r->httpStatus = status;
    r->data.assign(data.begin(), data.end());
    // The closing 0 lets ProcessText read the data as a C string, even when the answer is empty.
    r->data.push_back(0);
    r->capacity = static_cast<int32_t>(r->data.size());
    r->received = received;
    // Set last, so that the request is marked complete only once its answer is in place.
    r->status = kHttpComplete;
}

void CompleteText(int32_t id, int32_t status, const std::string& text) {
    // The count includes the closing 0: "OK" is received as 3.
    Complete(id, status, text, static_cast<int32_t>(text.size() + 1));
}

// The login answer: user name, a 0, the password; the status is the user
// name's length + 1 (0 for an empty name or Cancel).
void CompleteLogin(int32_t id, bool ok, const std::string& user, const std::string& password) {
    if (!ok || user.empty()) {
        Complete(id, 0, std::string(), 0);
        return;
    }
    std::string data = user;
    data.push_back('\0');
    data += password;
    // For "ann" and "pw" the data is "ann", 0, "pw", 0, with 3 received and status 4. ProcessLogin
    // needs the 3 to find where the password starts.
    const auto length = static_cast<int32_t>(user.size());
    Complete(id, length + 1, data, length);
}

// The engine's own text dialog: the game window collects typed text; the
// caption shows the prompt and the text. True for OK (Enter).
bool RunTextEntry(const std::string& caption, const std::string& prompt, bool password, std::string* text) {
    SDL_Window* w = Window_State().handle;
    // Kept so that the title can be put back once the dialog has used it as its display.
    const std::string oldTitle = w ? SDL_GetWindowTitle(w) : "";
    SDL_StartTextInput();
    bool ok = false, done = false;
    while (!done) {
        if (w) {
            const std::string shown = password ? std::string(text->size(), '*') : *text;
            SDL_SetWindowTitle(w, (caption + " - " + prompt + ": " + shown + "_").c_str());
        }
        SDL_Event e;
        // Waits at most 50 ms for an event. What is taken here leaves the SDL queue, including
        // events that the loop does not handle.
        if (!SDL_WaitEventTimeout(&e, 50)) continue;
        if (e.type == SDL_TEXTINPUT) {
            *text += e.text.text;
        } else if (e.type == SDL_KEYDOWN) {
            const SDL_Keycode k = e.key.keysym.sym;
            if (k == SDLK_RETURN || k == SDLK_KP_ENTER) {
                ok = done = true;
            } else if (k == SDLK_ESCAPE) {
                done = true;
            } else if (k == SDLK_BACKSPACE && !text->empty()) {
                // Removes one whole character: for a two-byte one at the end, n starts on its
                // second byte, steps back to the first, and both go.
                size_t n = text->size() - 1;
                while (n > 0 && (static_cast<unsigned char>((*text)[n]) & 0xC0) == 0x80) --n;
                text->resize(n);
            }
        } else if (e.type == SDL_QUIT || (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE)) {
            // Closing the window ends the entry like Escape, with ok still false.
            done = true;
        }
    }
    SDL_StopTextInput();
    if (w) SDL_SetWindowTitle(w, oldTitle.c_str());
    return ok;
}

// True for Yes. Return is bound to button 1 and Escape to button 0, and any id other than 1 counts
// as No.
bool AskYesNo(const char* caption, const char* text) {
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "No"},
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "Yes"},
    };
    SDL_MessageBoxData data{SDL_MESSAGEBOX_INFORMATION, Window_State().handle, caption, text, 2, buttons, nullptr};
    int pressed = 1;
    // If the box cannot be shown, the answer is Yes, the same as without a display.
    if (SDL_ShowMessageBox(&data, &pressed) != 0) return true;
    return pressed == 1;
}

void LogDefault(const char* what) { DebugConsole().Output("No display: %s answered with its default\n", what); }

void ShowNextPending();

// Turns a finished text query or question into the event's map. An answer of "7" gives result "7"
// and value 7, while Cancel or No gives an empty result, value 0 and status 0.
int ProcessText(HTTP_REQ_CONTEXT* c, void*, int* outMapId) {
    const std::string t(reinterpret_cast<const char*>(c->data.data()),
                        std::strlen(reinterpret_cast<const char*>(c->data.data())));
    *outMapId = DSMap_CreateWithPairs(4, "id", c->id, nullptr, "result", 0, t.c_str(), "value", std::atof(t.c_str()),
                                      nullptr, "status", c->httpStatus.load(), nullptr);
    // Has to come before ShowNextPending, which takes the front of the queue and would otherwise
    // show this same request again.
    std::erase(g_Pending, c->id);
    ShowNextPending();
    return kDialogEvent;
}

int ProcessMessage(HTTP_REQ_CONTEXT* c, void*, int* outMapId) {
    *outMapId = DSMap_CreateWithPairs(2, "id", c->id, nullptr, "status", c->httpStatus.load(), nullptr);
    std::erase(g_Pending, c->id);
    ShowNextPending();
    return kDialogEvent;
}

int ProcessLogin(HTTP_REQ_CONTEXT* c, void*, int* outMapId) {
    const auto* bytes = reinterpret_cast<const char*>(c->data.data());
    const size_t size = c->data.size();
    // Limits the split point to the data. After Cancel it is 0 and the data is a single 0 byte, so
    // both the name and the password come out empty.
    const size_t userEnd = std::min(static_cast<size_t>(std::max(c->received.load(), 0)), size);
    std::string user(bytes, strnlen(bytes, userEnd));
    std::string password;
    // Skips the 0 between the two parts: with 3 received of 7 bytes, the password is read from
    // byte 4, up to 3 bytes long.
    if (userEnd + 1 < size) password.assign(bytes + userEnd + 1, strnlen(bytes + userEnd + 1, size - userEnd - 1));
    *outMapId = DSMap_CreateWithPairs(4, "id", c->id, nullptr, "username", 0, user.c_str(), "password", 0,
                                      password.c_str(), "status", c->httpStatus.load(), nullptr);
    std::erase(g_Pending, c->id);
    ShowNextPending();
    return kDialogEvent;
}

// Shows the oldest pending request and answers it.
void ShowNextPending() {
    if (g_Pending.empty()) return;
    // The id stays at the front while its dialog is up and until its event is processed, which
    // holds back later requests.
    const int32_t id = g_Pending.front();
    int kind;
    std::string t[3];
    {
        // The texts are copied under the lock, which is released before the dialog opens: the
        // dialog can block for a long time, and Complete takes the lock itself.
        MutexGuard guard(HttpContext_Mutex());
        DialogRequest* r = FindRequest(id);
        if (!r) return;
        kind = r->kind;
        for (int i = 0; i < 3; ++i) t[i] = r->text[i];
    }
    const bool display = Dialog_HaveDisplay();
    switch (kind) {
        case kInputQuery: {
            std::string answer = CutDefault(t[2].c_str());
            // Without a display the untouched default counts as the confirmed answer, with status
            // 1.
            const bool ok = display ? RunTextEntry(t[0], t[1], false, &answer) : (LogDefault("get_string_async"), true);
            CompleteText(id, ok ? 1 : 0, ok ? answer : std::string());
            break;
        }
        case kQuestion: {
            const bool yes = display ? AskYesNo(t[0].c_str(), t[1].c_str()) : (LogDefault("show_question_async"), true);
            CompleteText(id, yes ? 1 : 0, yes ? "1" : "");
            break;
        }
        case kMessage:
            if (display)
                Dialog_ShowMessage(t[0].c_str(), t[1].c_str());
            else
                LogDefault("show_message_async");
            CompleteText(id, 1, "OK");
            break;
        // Handles kLogin, the one kind without its own case.
        default: {
            std::string user = CutDefault(t[0].c_str()), password = CutDefault(t[1].c_str());
            bool ok = true;
            if (display) {
                // Cancel at the user name skips the password question.
                ok = RunTextEntry("Login", "Username", false, &user) &&
                     RunTextEntry("Login", "Password", true, &password);
            } else {
                LogDefault("get_login_async");
            }
            CompleteLogin(id, ok, user, password);
            break;
        }
    }
}

// Queues a dialog and returns its id. When nothing else is pending, it is shown before this
// returns, so the call blocks until the player answers.
int32_t Request(int kind, HttpProcessFn process, const char* a, const char* b, const char* c) {
    auto* r = HttpContext_New<DialogRequest>(false, process, kind, a, b, c);
    const int32_t id = r->id;
    // Taken before the push. If a request is already waiting, this one is shown later, from the
    // Process function of the one ahead of it.
    const bool wasEmpty = g_Pending.empty();
    g_Pending.push_back(id);
    if (wasEmpty) ShowNextPending();
    return id;
}

}  // namespace

void Dialog_SetNoDisplay(bool noDisplay) { g_NoDisplay = noDisplay; }

// Tested anew for each dialog, as the window may come or go between calls.
bool Dialog_HaveDisplay() { return !g_NoDisplay && Window_State().handle && WindowSystem_DialogsAllowed(); }

// False only on Cancel, which leaves *out untouched. Without a display the cut default is the
// answer and the result is true.
bool Dialog_GetStringModal(const char*, const char* prompt, const char* defaultText, std::string* out) {
    std::string answer = CutDefault(defaultText);
    if (!Dialog_HaveDisplay()) {
        LogDefault("get_string");
    } else if (!RunTextEntry(Window_GetCaption(), prompt ? prompt : "", false, &answer)) {
        return false;
    }
    *out = answer;
    return true;
}

bool Dialog_ShowQuestion(const char* caption, const char* text) {
    if (!Dialog_HaveDisplay()) {
        LogDefault("show_question");
        return true;
    }
    PumpWindowMessages();
    const bool yes = AskYesNo(caption, text);
    DebugConsole().Output(yes ? "Finished dialog - IDOK\n" : "Finished dialog - IDCANCEL\n");
    return yes;
}

void Dialog_ShowMessage(const char* caption, const char* text) {
    if (!Dialog_HaveDisplay()) {
        LogDefault("show_message");
        return;
    }
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, caption, text, Window_State().handle);
}

int32_t Dialog_GetStringAsync(const char* caption, const char* prompt, const char* defaultText) {
    return Request(kInputQuery, ProcessText, caption, prompt, defaultText);
}
int32_t Dialog_ShowQuestionAsync(const char* caption, const char* text) {
    return Request(kQuestion, ProcessText, caption, text, nullptr);
}
int32_t Dialog_ShowMessageAsync(const char* caption, const char* text) {
    return Request(kMessage, ProcessMessage, caption, text, nullptr);
}
int32_t Dialog_GetLoginAsync(const char* userName, const char* password) {
    return Request(kLogin, ProcessLogin, userName, password, nullptr);
}

// Forgets only the ids; the requests themselves stay in the HTTP list. The next request finds the
// queue empty and is shown at once.
void Dialog_FreeTable() { g_Pending.clear(); }
