// The C library's assertion routine, taken by the program so that a
// library built with its assertions on (and the inline code of its headers)
// can have its failed assertions handled by the subsystem that uses it.
#pragma once

// Receives (condition text, source file) of a failed assertion. Returns
// false when the assertion is not its library's (the C library's routine
// then ends the program as usual); otherwise it does not return.
using PlatformAssertionHandler = bool (*)(const char* condition, const char* file);

// One handler for the whole program; null removes it.
void Platform_SetAssertionHandler(PlatformAssertionHandler handler);
