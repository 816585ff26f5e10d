// Event types and subtypes by name, as the engine numbers them.
#pragma once

#include <cstdint>
#include <string>

#include "lexer.h"
#include "names.h"

namespace dasm {

struct EventSpec {
    int32_t type = 0;
    int32_t subtype = 0;
    std::string label;  // for the code entry name: "Create_0", "Collision_obj_wall"
};

// Reads an event after ".event": a type name with its subtype, or two numbers.
EventSpec ParseEventSpec(TokenCursor& cur, const ResourceNames& names);

// Key code of a key name (vk_left, A, 7) or a number; -1 when unknown.
int32_t KeyCode(const Token& t);

}  // namespace dasm
