// Built-in function registry.
//
// Every built-in script function is one record in a growable table: name,
// handler and declared argument count. Compiled code names functions by id
// (vm/function_ids.h): a built-in by its table index, scripts, extension
// functions and "script_execute" by ids above them; -1 is none.
//
// The table is filled on the main thread at start-up and read afterwards
// without locking. Record pointers stay valid until the next registration.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "vm/function_ids.h"

struct KXValue;
class CInstance;

// Every built-in takes (result, self, other, argument count, arguments).
// The call makes *result the real 0 before the handler runs.
using BuiltinHandler = void (*)(KXValue* result, CInstance* self, CInstance* other, int argc, KXValue* args);
using TRoutineFn = BuiltinHandler;

// A built-in's answer for its commonest calls, which the run loop tries
// before the handler, with the arguments where they lie on the VM stack.
// It answers only calls whose every argument holds nothing counted (plain
// numbers and the like) or a text, and returns false, having changed
// nothing, for any other call and any it does not answer; the handler then
// runs as usual. When it answers it has read every argument it needs, let
// go the reference each text argument holds (the call has nothing left to
// release), and then written *result, a plain value or a text holding a
// reference of its own, which may be the place of the last argument (the
// stack slot the call's result goes into). It never reports, runs script,
// writes an object or hands out temporary text: a call it answers is seen
// by no one but its caller, as the handler's would be for those arguments.
using BuiltinFastEntry = bool (*)(KXValue* result, int argc, const KXValue* args);
// A fast entry's borrowing form (BuiltinFunction::borrowing), for a built-in
// of a structure's id, a key and, when `value` is not null, a value: the
// same answers for the same calls, each argument read where it lies (the
// id in a local, a key in place in an array the frame holds), whose
// references the caller keeps. It lets go of nothing: a caller whose
// arguments hold references of their own lets go of them once it has
// answered. *result may be *value's place (read first).
using BuiltinBorrowingEntry = bool (*)(KXValue* result, const KXValue& id, const KXValue& key, const KXValue* value);

// The one way a built-in handler is defined; most use only some parameters.
#define BUILTIN_FUNCTION(name)                                                                                       \
    void name([[maybe_unused]] KXValue* result, [[maybe_unused]] CInstance* self, [[maybe_unused]] CInstance* other, \
              [[maybe_unused]] int argc, [[maybe_unused]] KXValue* args)

// One row of a family's registration table: name, handler, declared
// argument count (-1: any number) and the flag byte the registry stores.
// Each family writes its list once, as a table in its fixed order (ids are
// table indexes), and registers it with BuiltinFunction_AddTable.
struct BuiltinTableEntry {
    const char* name;
    BuiltinHandler handler;
    int32_t argc;
    uint8_t flag = 0;
    BuiltinFastEntry fast = nullptr;            // optional
    BuiltinBorrowingEntry borrowing = nullptr;  // optional, with `fast` only
};

// Room for the longest name of any family (64 characters) and its
// terminating zero, with a margin.
inline constexpr size_t kBuiltinNameCapacity = 80;

// What a family's built-ins may do to the script that calls them.
enum class BuiltinReach : uint8_t {
    // May run script code in the caller's frame, change the running code,
    // grow the stack, make or replace the frame's locals.
    AnyFrameChange,
    // Works on its own data only: never any of the above by itself. Script
    // it may run through the values it is handed (a struct's toString, an
    // accessor) starts a run loop of its own, which the caller sees
    // (g_RunLoopEntries).
    OwnDataOnly,
};

struct BuiltinFunction {
    char name[kBuiltinNameCapacity];
    BuiltinHandler handler;
    int32_t argc;  // -1: any number
    uint8_t flag;
    BuiltinReach reach;
    int32_t reserved;
    BuiltinFastEntry fast;            // null: every call runs the handler
    BuiltinBorrowingEntry borrowing;  // null: a call with borrowed arguments runs `fast` or the handler
};

// Appends every row of a family's table, in table order. Duplicate names are
// accepted (the first record of a name wins every lookup). A row without a
// name or a handler is a built-in this run does not have: it is left out, so
// a game naming it fails at load with "unable to find function".
// A family whose every built-in provably keeps to its own data registers
// with BuiltinReach::OwnDataOnly: the run loop then skips the checks and
// reloads it needs after any other built-in.
void BuiltinFunction_AddTable(std::span<const BuiltinTableEntry> table,
                              BuiltinReach reach = BuiltinReach::AnyFrameChange);
// The new handler's reach replaces the old one's; the old handler's fast
// entries (fast and borrowing) go with it.
void BuiltinFunction_Replace(const char* name, BuiltinHandler handler,
                             BuiltinReach reach = BuiltinReach::AnyFrameChange);
// Scripts first, then extension functions, then "script_execute", then the
// table from index 0 (first registration of a name wins).
bool BuiltinFunction_Find(const char* name, int* id);
// The same lookup returning the id, -1 when not found.
int32_t BuiltinFunction_Find(const char* name);
// Outputs are left untouched for an id outside the table. Any output may be null.
void BuiltinFunction_GetInfo(int id, const char** name, BuiltinHandler* handler, int* argc, uint8_t* flag);
void BuiltinFunction_FreeTable();

int BuiltinFunction_Count();
// Records the table has room for; it grows by blocks of 500.
int BuiltinFunction_Capacity();
// Record of id; null when out of range.
const BuiltinFunction* BuiltinFunction_Get(int id);
// Handler / name of a built-in index; null outside the table.
BuiltinHandler BuiltinFunction_GetHandler(int32_t id);
const char* BuiltinFunction_GetName(int32_t id);

// The built-in whose handler is running is named by g_pCurrentBuiltinName
// (values/getters.h), which the call sets: the name is all anyone asks of it.
