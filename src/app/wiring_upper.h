// The host tables of the interpreter and the world: app fills every entry
// whose provider is part of the program, once at start-up, before the game
// is read.
#pragma once

#include <string>
#include <vector>

void Wiring_InstallUpperHosts();
// Appends "Table.entry" for each empty entry of the tables above.
void Wiring_ListEmptyUpperHosts(std::vector<std::string>& out);
// Whether an entry is empty on purpose: its provider is not part of this
// program and its callers take their "none" path.
bool Wiring_IsExplicitlyAbsent(const std::string& entry);
