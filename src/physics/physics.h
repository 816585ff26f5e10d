// Physics: the start of the physics subsystem (one world per room over
// Box2D). Nothing of it runs yet; the command line and "options.ini" already
// ask it to install its assertion handler.
#pragma once

// Routes the physics library's assertions into the runtime error path and
// clears the assertion context text.
void Physics_InstallAssertHandler();
bool Physics_AssertHandlerInstalled();
// The text that names what the physics code was doing when an assertion
// fires (empty when nothing is recorded).
const char* Physics_AssertContext();
void Physics_SetAssertContext(const char* text);
