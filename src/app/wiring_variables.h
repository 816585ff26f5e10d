// What the built-in variables and the window's room conversion read of the
// modules above them, installed once at start-up.
#pragma once

// Fills the built-in variables' input hooks from the input module (device 0),
// mouse_x and mouse_y with the window's room-scaled mouse position, the
// window's room hooks with the running room, and the registrars of the
// built-in variable table (instance, global and platform-service groups).
// Runs before the table is built; running it again changes nothing.
void Wiring_InstallVariableHosts();
