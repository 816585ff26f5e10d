// Dialogs that ask the player: an input query (a prompt and one text field),
// a question (Yes / No), a message (OK) and a login (user name and password).
//
// The input query and the question can be shown modally (the call blocks
// and returns the answer). All four can be requested asynchronously: the
// request returns its id at once, the requests are shown one at a time,
// oldest first, and each answer reaches the game in a later frame as the
// asynchronous dialog event (other event 63) with a ds_map in async_load.
// The modal and the asynchronous paths never answer each other's requests.
//
// Questions and messages use the system's message box. The text dialogs are
// the engine's own: while one is open the game window takes typed text,
// shows the prompt and the text in its caption, Enter answers OK and Escape
// or closing answers Cancel. Without a display (the offscreen or dummy video
// driver, no window, or message boxes switched off) every dialog answers with
// its default at once and logs that it did.
//
// Main thread only.
#pragma once

#include <cstdint>
#include <string>

// Longest default answer kept (bytes of UTF-8; longer ones are cut at a
// character boundary).
inline constexpr size_t kDialogDefaultMax = 8193;

// Switches dialogs to answering with their defaults (no display).
void Dialog_SetNoDisplay(bool noDisplay);
bool Dialog_HaveDisplay();

bool Dialog_GetStringModal(const char* caption, const char* prompt, const char* defaultText, std::string* out);
bool Dialog_ShowQuestion(const char* caption, const char* text);
void Dialog_ShowMessage(const char* caption, const char* text);

int32_t Dialog_GetStringAsync(const char* caption, const char* prompt, const char* defaultText);
int32_t Dialog_ShowQuestionAsync(const char* caption, const char* text);
int32_t Dialog_ShowMessageAsync(const char* caption, const char* text);
int32_t Dialog_GetLoginAsync(const char* userName, const char* password);
