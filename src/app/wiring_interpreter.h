// What the interpreter's error reporter and code runner read of the modules
// above them, installed once at start-up.
#pragma once

// Gives the error reporter the names of objects, events and time lines for
// its report header, the game's "abort on every error" option, the run's
// next-room code and the program's exit code; hands "-oldexec" to the code runner; and makes sandbox
// mode follow "-steam", a child game and the game header's flag. Running it
// again changes nothing.
void Wiring_InstallInterpreterHosts();
