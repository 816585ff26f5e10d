// The physics family of built-in script functions.
#pragma once

// Registers the 98 physics built-ins in their fixed order.
void InitPhysicsFunctions();
