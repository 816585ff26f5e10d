// Wiring of the networking and platform-service subsystem: the hosts it
// calls upwards and its per-frame calls from the world.
#pragma once

#include <string>
#include <vector>

void Wiring_InstallNetHosts();
void Wiring_ListEmptyNetHosts(std::vector<std::string>& out);
