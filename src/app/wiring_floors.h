// The program's wiring of the floors: the host tables through which the
// platform, values and the script object runtime reach the layers above them.
#pragma once

#include <string>
#include <vector>

// Fills every host table of the platform, values and the object runtime from
// the providers' public functions. Start-up calls it first, before anything
// that could reach a table.
void Wiring_InstallFloorHosts();
// Appends "Table.entry" for every entry of those tables that is still null
// although its provider is part of the program. Entries whose provider is not
// part of the program stay null by design and are not listed.
void Wiring_ListEmptyFloorHosts(std::vector<std::string>& out);
