#pragma once
// Conversion between ds maps and lists and JSON text (json-c underneath).
//
// The text is pinned: objects print as "{ \"key\": value, ... }", reals with
// "%lf" (six decimals, C locale), integers with "%d" on their low 32 bits.
// Maps and lists that hold themselves (directly or through nested marked
// structures) print JSON null where the cycle closes.
#include <optional>
#include <string>

#include "values/value.h"

// The JSON text of the map, or nothing for an id that names no map. Nothing
// as well, with the reason in *error, when a value in it cannot be written
// (structures or arrays nested too deeply, a script object that holds
// itself). Takes the ds lock.
std::optional<std::string> Json_MapToText(int mapId, std::string* error);
// Parses the text as it stands. A negative map id makes a new map and gives
// its id; otherwise the members are added to that map and -1 is given. -1
// when the text is not JSON or is not an object. Takes the ds lock.
int Json_DecodeIntoMap(const char* text, int mapId);
// json_decode's whole rule: byte-order mark, wrapping of non-object texts as
// the member "default", the second try; the new map's id or -1.
int Json_Decode(const char* text);
