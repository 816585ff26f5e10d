// Registration of the gamepad family; also builds the mapping database.
#pragma once

void InitGamepadFunctions();
