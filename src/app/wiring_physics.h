// The physics library's host table and the interpreter's physics variable
// entries, filled once at start-up.
#pragma once

void Wiring_InstallPhysicsHosts();
