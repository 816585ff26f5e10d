// The constant table: the named constants of the script language (instance
// keywords, colours, keys, event numbers, enumerations) and the constants a
// game or an extension declares. The interpreter never consults it; name
// lookups at run time do (the asset index built-in, virtual-key names of the
// options file, game preparation).
//
// Names may repeat; every lookup takes the last matching entry. Main thread
// only.
#pragma once

#include <string>
#include <vector>

#include "values/value.h"

void Constant_Add(const char* name, const KXValue* value);
void Constant_AddReal(const char* name, double value);
// Not empty; first character an ASCII letter or '_', every further one an
// ASCII letter, digit or '_'.
bool Constant_IsValidName(const char* name);
// Declares a game or extension constant (real 0) under the trimmed name; an
// invalid name shows "Constant name %s  is not valid." and gives false.
bool Constant_Declare(const char* name);
// Last constant whose name equals name ignoring ASCII case; null when none.
KXValue* Constant_FindValue(const char* name);
// Asset index, else constant value (exact case) of a name: result is the
// real -1 and false when nothing knows it.
bool Constant_ResolveName(const char* name, KXValue* result);
// Declares every constant name the game options list (Options(), without
// the "@@SleepMargin" and "@@DrawColour" entries); false at the first
// rejected name.
bool Code_Constant_Prepare(const std::vector<std::string>& names);
void Constant_InitBuiltins();
// The built-in entries depend on the game: the version-2 flag adds the
// version-2-only entries and drops "os_psp", sandbox mode drops the calling
// conventions. The table is first built before any game is read; once the
// game's header is read this builds the built-in entries again for that game
// when either flag differs, keeping every entry added after them.
void Constant_ApplyGameHeader();
void Constant_FreeAll();
int Constant_Count();
// Name of entry i (for listings and tests); null outside the table.
const char* Constant_GetName(int i);
// Value of entry i (owned by the table); null outside the table.
const KXValue* Constant_GetValue(int i);

// Hook of the game data: the asset finder tries sprites, sounds, objects,
// audio assets, backgrounds, paths, fonts, time lines, scripts, rooms and
// shaders in that order and gives the index of the first that knows the
// name. The loader installs it; without it no asset is found.
using ConstantAssetFinder = bool (*)(const char* name, int* index);
void Constant_SetAssetFinder(ConstantAssetFinder finder);
// Extra constants appended after the built-in list by the platform-service
// family (operating-system, browser, device values).
void Constant_SetServiceRegistration(void (*registration)());
