// The start-up check of the host tables: every entry whose provider is part
// of the program must be filled once app has installed the tables.
#pragma once

#include <string>
#include <vector>

// Every empty entry of every host table, less the ones whose provider the
// program does not have.
std::vector<std::string> Wiring_ListEmptyHosts();
// Writes "Host entry %s is empty" for each of them on the output console;
// gives their number.
int Wiring_ReportEmptyHosts();
