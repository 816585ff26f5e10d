// Push notifications and the Windows 8 / UWP built-ins: registered so that
// games using them run; this platform has neither service.
#pragma once

void InitPushFunctions();
// The asynchronous-event pass's push hook: nothing queues push events here.
void Push_ProcessEvents();
void InitWin8Functions();
