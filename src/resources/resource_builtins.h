// The resource family of built-in functions: scripts, time lines, objects,
// rooms and assets, registered in one fixed order.
#pragma once

// Registers the family. Runs once, after the general header is read: the
// version-2 flag decides which object built-ins exist.
void InitResourceFunctions();
