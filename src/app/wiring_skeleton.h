// Skeleton sprites: the room services their animation timing and events
// use, and the values layer's hook that frees an instance's skeleton state.
#pragma once

#include <string>
#include <vector>

void Wiring_InstallSkeletonHost();
void Wiring_ListEmptySkeletonHost(std::vector<std::string>& out);
