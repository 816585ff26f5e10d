// The window system's clipboard, error message box and main-thread
// priority. Each works only while the video subsystem runs; without it the
// clipboard is empty and takes nothing, and no box is shown.
//
// Main thread only.
#pragma once

#include <string>

bool WindowSystem_VideoRunning();

bool Clipboard_HasText();
// The clipboard's text; empty when there is none.
std::string Clipboard_GetText();
void Clipboard_SetText(const char* text);

// The runtime error box: title "Code Error", the body, the buttons "Abort",
// "Ignore" (when allowed) and "Copy".
enum class ErrorBoxChoice { Abort, Ignore, Copy, None };
// None when no box could be shown or it was closed without a choice.
ErrorBoxChoice ErrorBox_Show(const char* body, bool allowIgnore);

// The main thread's scheduling priority: below 0 low, 0 normal, 1 to 14
// high, 15 and above time-critical. A refused change changes nothing.
void Thread_SetMainPriority(int threadPriority);
