// The action built-ins: the compiled form of a game's drag-and-drop actions,
// each a thin call into the world, drawing, sound or particles. Registered
// as the fifth family of the fixed order.
#pragma once

void InitActionFunctions();
