// The sound and texture groups of the resource family: the legacy sound
// table's built-ins, and texture prefetch, flush and texture-group lists.
#pragma once

// Registers the texture group (only for games with version-2 features).
void InitTextureGroupFunctions();
// Registers the sound group.
void InitSoundResourceFunctions();
