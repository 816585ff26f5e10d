// Built-in handlers that a family below hands out to the subsystems that own
// them (sprite, background, font and text drawing are graphics-family names
// whose handlers live with those resources).
#pragma once

// Hands every such handler to its family; runs before the families register.
void Wiring_ProvideBuiltinHandlers();
