// Wiring of the script object runtime's calls, exceptions and the
// collector's roots.
#pragma once

#include <string>
#include <vector>

void Wiring_InstallObjectCallHosts();
void Wiring_ListEmptyObjectCallHosts(std::vector<std::string>& out);
