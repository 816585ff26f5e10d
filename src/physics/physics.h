// Physics: one world per room over Box2D, bodies bound to instances,
// fixtures, joints, contacts turned into collision events, particles and
// debug drawing. This header holds the assertion handler; the parts have
// their own headers (world.h, object.h, fixture.h, joints.h, particles.h).
#pragma once

// Routes the physics code's refusals of unusable library input into the
// runtime error path and clears the assertion context text.
void Physics_InstallAssertHandler();
bool Physics_AssertHandlerInstalled();
// Shut-down: the next run installs the handler only if it starts in debug
// mode (the library hook stays; without the handler it reports nothing).
void Physics_ForgetAssertHandler();
// The text that names what the physics code was doing when an assertion
// fires (empty when nothing is recorded).
const char* Physics_AssertContext();
void Physics_SetAssertContext(const char* text);
// A failed condition (the library's own check text) is reported as a
// non-fatal runtime error "<text> <context>" once the handler is installed;
// the caller always refuses the operation, so the program carries on.
void Physics_AssertHandler(bool condition, const char* text);

// The physics library's own assertions end in a call that never returns.
// The engine's hook (physics_assert_hook.cpp, installed with the handler)
// takes the ones of the library that the checks of library_checks.cpp
// missed: it reports the condition text as above and throws this, which the
// physics entry points (built-ins, the world's step, instance bodies and
// their variables) catch, so the operation ends there and the game carries
// on.
struct PhysicsLibraryAssertion {};

// Runs body; false when a library assertion ended it.
template <class Body>
bool Physics_Guarded(Body&& body) {
    try {
        body();
        return true;
    } catch (const PhysicsLibraryAssertion&) {
        return false;
    }
}
// Installs only the hook (the physics family's registration does, and
// Physics_InstallAssertHandler too).
void Physics_InstallAssertHook();
