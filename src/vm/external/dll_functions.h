// Native library functions that game code defines and calls: external_define
// and the extension packages bind a library's exported function to an id;
// calls pass script values as doubles and UTF-8 text pointers and turn the
// native result back into a script value.
//
// Libraries are opened with dlopen and functions found with dlsym; calls are
// built with libffi. A ".dll" name that does not load is tried again with
// ".so" in its place. Main thread only (the callbacks handed to
// "RegisterCallbacks" functions may be called from the library's threads).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/host_table.h"
#include "values/value.h"

// At most this many arguments; more than four must all be reals.
inline constexpr int kDllMaxArguments = 16;

// Defines a function: loads the library (once per resolved path), finds the
// function and returns its id, -1 on failure. kinds[i] non-zero: argument i
// is a string; resultKind non-zero: the result is a string. The convention
// is accepted and not consulted.
int32_t DLL_Define(const char* path, const char* name, int32_t convention, int32_t count, const int32_t* kinds,
                   int32_t resultKind);
// Calls a defined function. The result is the real 0 when the id is unknown,
// the count differs from the definition, the library was freed or calls are
// switched off; otherwise the function's real or string result.
void DLL_Call(int32_t id, int32_t count, const KXValue* args, KXValue* result);
// Unloads the library of every definition whose resolved path equals path;
// their ids stay valid and their calls give the real 0.
void DLL_Free(const char* path);
// Forgets every definition (the libraries stay loaded).
void DLL_FreeAll();
int32_t DLL_Count();

// The "-ext" switch: while set, no library function is ever called.
void DLL_SetCallsSkipped(bool skipped);

// The callbacks a library's "RegisterCallbacks" function receives, in this
// order, each a plain C function: post an asynchronous event with a map,
// create a map from (key, real, text) triples, add a real, add a text.
// clang-format off
#define DRAVIK_DLL_CALLBACK_HOST_ENTRIES(ENTRY)                                  \
    ENTRY(postAsyncMap, void (*)(int mapId, int subtype))                        \
    ENTRY(createMap, int (*)(int count, ...))                                    \
    ENTRY(addReal, uint8_t (*)(int mapId, const char* key, double value))        \
    ENTRY(addString, uint8_t (*)(int mapId, const char* key, const char* value))
// clang-format on
struct DllCallbackHost {
    DRAVIK_DLL_CALLBACK_HOST_ENTRIES(DRAVIK_HOST_ENTRY)

    // Appends "DllCallbackHost.entry" for every entry still empty (the start-up check).
    DRAVIK_HOST_LIST_EMPTY(DllCallbackHost, DRAVIK_DLL_CALLBACK_HOST_ENTRIES)
};
DllCallbackHost& DLL_CallbackHost();
