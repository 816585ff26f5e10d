// Physics: one world per room over Box2D, bodies bound to instances,
// fixtures, joints, contacts turned into collision events, particles and
// debug drawing. This header holds the assertion handler; the parts have
// their own headers (world.h, object.h, fixture.h, joints.h, particles.h).
#pragma once

// Routes the physics code's refusals of unusable library input into the
// runtime error path and clears the assertion context text.
void Physics_InstallAssertHandler();
bool Physics_AssertHandlerInstalled();
// The text that names what the physics code was doing when an assertion
// fires (empty when nothing is recorded).
const char* Physics_AssertContext();
void Physics_SetAssertContext(const char* text);
// A failed condition (the library's own check text) is reported as a
// non-fatal runtime error "<text> <context>" once the handler is installed;
// the caller always refuses the operation, so the program carries on.
void Physics_AssertHandler(bool condition, const char* text);
