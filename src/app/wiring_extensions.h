// Extension packages and native library calls: the interpreter's extension
// host, the preparation step of the loader, the "-ext" switch and the
// callbacks that native libraries receive.
#pragma once

#include <string>
#include <vector>

void Wiring_InstallExtensionHosts();
// Appends "Table.entry" for each empty entry of the tables above.
void Wiring_ListEmptyExtensionHosts(std::vector<std::string>& out);
