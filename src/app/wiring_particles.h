// The particle engine's host table: room layers, sprites and rates.
#pragma once

#include <string>
#include <vector>

void Wiring_InstallParticleHost();
void Wiring_ListEmptyParticleHost(std::vector<std::string>& out);
