// Skeleton sprites: the room services their animation timing and events
// use (the values layer's skeleton entries are installed with the floors).
#pragma once

#include <string>
#include <vector>

void Wiring_InstallSkeletonHost();
void Wiring_ListEmptySkeletonHost(std::vector<std::string>& out);
