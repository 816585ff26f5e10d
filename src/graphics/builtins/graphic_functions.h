// Registration of the graphics family of built-ins.
//
// The family is one fixed list of names in registration order. Its handlers
// live in several subsystems: the drawing, surface, texture and window
// built-ins here in graphics, sprite, background, font and text drawing with
// the resources that own those assets. A subsystem above graphics hands its
// handlers in by name with GraphicFunctions_Provide before start-up calls
// InitGraphicFunctions; a name nobody provides stays unregistered, so a game
// that calls it fails at load with "unable to find function".
#pragma once

#include <span>

#include "vm/builtin_registry.h"

// Names a handler for graphics-family built-ins (name and handler of each
// entry are used; the argument count and flag come from the family's list).
// A later handler for a name replaces an earlier one.
void GraphicFunctions_Provide(std::span<const BuiltinTableEntry> handlers);
// Forgets every provided handler (tests that register the family afresh).
void GraphicFunctions_ClearProvided();

// Registers every graphics-family built-in that has a handler, in the
// family's order with its argument count and flag.
void InitGraphicFunctions();
