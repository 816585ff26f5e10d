// The window system's clipboard, error message box and main-thread
// priority. The clipboard works only while the video subsystem runs;
// without it the clipboard is empty and takes nothing.
//
// Main thread only.
#pragma once

#include <string>

bool WindowSystem_VideoRunning();

// Whether the system's dialogs may be shown: not once they are switched off
// (-headless, no message boxes), not under the offscreen or dummy video
// driver, and not when no window system can be reached (neither DISPLAY nor
// WAYLAND_DISPLAY names one). Every dialog asks this first and, when it is
// false, answers with its default at once: the system's box would otherwise
// run in a forked child of this threaded process (the X11 box of the window
// library forks), which can wait for ever on a lock another thread held at
// the fork, only to find no display.
bool WindowSystem_DialogsAllowed();
void WindowSystem_SetDialogsOff(bool off);

bool Clipboard_HasText();
// The clipboard's text; empty when there is none.
std::string Clipboard_GetText();
void Clipboard_SetText(const char* text);

// The runtime error box: title "Code Error", the body, the buttons "Abort",
// "Ignore" (when allowed) and "Copy".
enum class ErrorBoxChoice { Abort, Ignore, Copy, None };
// None when no box could be shown or it was closed without a choice.
// Without dialogs (WindowSystem_DialogsAllowed) it logs that the box
// answered with its default and returns None at once.
ErrorBoxChoice ErrorBox_Show(const char* body, bool allowIgnore);

// The main thread's scheduling priority: below 0 low, 0 normal, 1 to 14
// high, 15 and above time-critical. A refused change changes nothing.
void Thread_SetMainPriority(int threadPriority);
