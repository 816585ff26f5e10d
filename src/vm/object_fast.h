// What the object runtime tells the run loop about its objects and
// built-ins, so that the loop can do the commonest object-model work
// itself (run_loop_objects.h), and how the runtime runs a script function
// from native code. The loop only compares with what is declared here and
// calls no declared handler or hook but arrayLength and arrayElements,
// which only read.
// Nothing declared: the loop leaves all of that work to the handlers.
//
// Main thread only; declared at start-up, before any code runs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/host_table.h"
#include "values/object_base.h"
#include "vm/builtin_registry.h"

class CCode;
class CInstance;

// Built-ins whose whole effect, called with no arguments, is to give one of
// these values; the pre-decoder lets the run loop push the value in place
// of the call (the debug loop still calls the handler). The declaration
// follows the handler, not the name, so a replaced handler loses it.
enum class BuiltinInline : uint8_t {
    kNone = 0,
    kSelf,          // an object value holding self
    kOther,         // an object value holding other
    kNull,          // null, payload 0
    kGlobalObject,  // an object value holding the global object
};
void BuiltinFunction_SetInline(BuiltinHandler handler, BuiltinInline kind);
// What built-in id answers inline; kNone for any other id.
BuiltinInline BuiltinFunction_InlineOf(int id);

// The length an Array's own "length" accessor property gives, when `cell`
// (found in the Array's variable hash) holds that accessor: its getter's
// answer, read with no call. False for any other cell. Cannot report,
// throw or allocate.
using ArrayLengthOfCell = bool (*)(KXObjectBase* array, const KXValue* cell, double* length);

// The element store of an object whose [[GetOwnProperty]] is the Array
// hook (every Array): its slots hold the elements, its slot count is the
// Array's length; null when it has none. Only reads.
using ArrayElementsOf = KXObjectBase* (*)(KXObjectBase* array);

// The [[GetOwnProperty]] and [[DefineOwnProperty]] hooks of plain objects:
// on an object that keeps them, the loop reads and replaces an own data
// property by a constant key itself. Arrays keep their own hook, which
// for a name that is no element index answers as the plain one: there the
// loop reads "length" (arrayLength) itself, and an element by a number
// key from the Array's element store (arrayElements).
// clang-format off
#define DRAVIK_VM_PLAIN_OBJECT_HOOKS_ENTRIES(ENTRY)       \
    ENTRY(getOwnProperty, ObjectGetOwnPropertyHook)       \
    ENTRY(defineOwnProperty, ObjectDefineOwnPropertyHook) \
    ENTRY(arrayGetOwnProperty, ObjectGetOwnPropertyHook)  \
    ENTRY(arrayLength, ArrayLengthOfCell)                 \
    ENTRY(arrayElements, ArrayElementsOf)
// clang-format on
struct VMPlainObjectHooks {
    DRAVIK_VM_PLAIN_OBJECT_HOOKS_ENTRIES(DRAVIK_HOST_ENTRY)

    // Appends "VMPlainObjectHooks.entry" for every entry still empty (the start-up check).
    DRAVIK_HOST_LIST_EMPTY(VMPlainObjectHooks, DRAVIK_VM_PLAIN_OBJECT_HOOKS_ENTRIES)
};
void VM_SetPlainObjectHooks(const VMPlainObjectHooks& hooks);
const VMPlainObjectHooks& VM_PlainObjectHooks();

// The accessor object that an Array's own "length" cell holds (shared by
// every Array, its getter giving the element store's slot count), or null
// while the runtime has none. The loop reads the length of an Array whose
// cell still holds it in line, with no call; any other cell (a redefined
// "length") is arrayLength's to judge.
void VM_SetArrayLengthAccessor(const KXObjectBase* accessor);
extern const KXObjectBase* g_VMArrayLengthAccessor;

// The object a text's properties are read from when they are not the
// text's own (String.prototype) and the built-in toString it was made
// with, declared by the runtime when it makes them (both null when there
// are none). While that object's own "toString" cell holds that function,
// ToString of the String object a text converts to gives the text: a
// native method that reads its this only as text may then be handed the
// text itself (VM_TakeTextThis).
void VM_SetTextPrototype(KXObjectBase* prototype, const KXObjectBase* builtinToString);
extern KXObjectBase* g_VMTextPrototype;
extern const KXObjectBase* g_VMTextToString;

// Runs the code of a script function called from native code (object-model
// mode; code that neither keeps its locals object nor reads its Arguments
// object), self as this and other: its locals object is made when the code
// first asks for it, with `scope` (the function's, or null) as its parent
// and no Arguments object, and goes when the run ends - as a call through
// a function value from code opens its frame. A call that never touches a
// local makes none. Otherwise as VM_Exec.
void VM_ExecInScope(CCode* code, CInstance* self, KXValue* result, KXObjectBase* scope, int argc, KXValue* args);

// The slot of the name "length", looked up again only when the name tables
// change (a call through a function value reads it on every call).
int32_t VM_LengthSlot();
