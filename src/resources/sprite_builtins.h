// Registration of the sprite and background built-ins in the resource
// family's order: the sprite list is split around font_set_cache_size, which
// the font built-ins register between the two halves.
#pragma once

void InitSpriteFunctionsHead();
void InitSpriteFunctionsTail();
void InitBackgroundFunctions();
