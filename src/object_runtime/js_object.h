// Property storage and the internal methods of script objects: how a
// property is found along the prototype chain, read through an accessor's
// getter, written under the writable/extensible rules, defined with
// attribute checks and deleted.
//
// A property value's flags word carries its attributes (VALUE_FLAG_*:
// enumerable 1, configurable 2, writable 4). An unset value means "no such
// property"; a value of kind object whose object kind is accessor is an
// accessor property (slot 0 the getter, slot 1 the setter).
//
// Main thread only.
#pragma once

#include <cstdint>

#include "values/object_base.h"
#include "values/variables.h"
#include "values/value.h"

// Attribute sets in use.
inline constexpr uint32_t kJSAttrAll = 7;     // made by [[Put]] and literals
inline constexpr uint32_t kJSAttrMethod = 6;  // prototype methods, "constructor"
inline constexpr uint32_t kJSAttrHidden = 0;  // read-only internal properties

// Results of [[DefineOwnProperty]].
enum : int {
    JS_DEFINE_REJECTED = 0,
    JS_DEFINE_DONE = 1,
    JS_DEFINE_REJECTED_THROW = 2,  // rejected with the throw flag: the caller raises its TypeError
};

// The default hooks every object of the runtime is given.
void JS_DefaultGetOwnProperty(KXObjectBase* object, KXValue* out, const char* name);
bool JS_DefaultDefineOwnProperty(KXObjectBase* object, const char* name, KXValue* descriptor, bool throwFlag);
// Deletes an own property; false when it is not configurable (throwing a
// TypeError when throwFlag is set).
bool JS_DefaultDelete(KXObjectBase* object, const char* name, bool throwFlag);
// Installs the three default hooks and the extensible flag.
void JS_InstallDefaultHooks(KXObjectBase* object);

// out := a plain copy (no reference added) of the own property, unset when
// absent. Uses the object's hook, else the nearest hook up its chain, else
// the default hook.
void JS_GetOwnProperty(KXObjectBase* object, KXValue* out, const char* name);
// As JS_GetOwnProperty, along the prototype chain.
void JS_GetProperty(KXObjectBase* object, KXValue* out, const char* name);
// out := the property's value (a counted copy the caller releases), the
// getter's result for an accessor, undefined for an accessor without
// getter, unset when no object of the chain has it. out's old content is
// released first.
void JS_Get(KXObjectBase* object, KXValue* out, const char* name);
bool JS_CanPut(KXObjectBase* object, const char* name);
// Writes the property; when it may not be written, does nothing (throwFlag
// clear) or throws a TypeError "NoMessage".
void JS_Put(KXObjectBase* object, const KXValue* value, const char* name, bool throwFlag);
// JS_DEFINE_*; the descriptor's flags word holds the attributes.
int JS_DefineOwnProperty(KXObjectBase* object, const char* name, KXValue* descriptor, bool throwFlag);
// The object's [[Delete]] through hook lookup (default when none).
bool JS_Delete(KXObjectBase* object, const char* name, bool throwFlag);

// Stores value and flags into a property cell (its old content released;
// the caller keeps the owner on the collector's root stack).
void JS_StoreCell(KXValue* cell, const KXValue* value, uint32_t flags);
// The property value of a slot: an instance's slot array entry, or the
// hash cell (made when absent).
KXValue* JS_PropertyCell(KXObjectBase* object, int32_t slot);

// A property value that is an accessor (an object value holding an object of kind accessor).
inline bool JS_IsAccessorValue(const KXValue* value) {
    return KXValue_Kind(value) == VALUE_OBJECT && value->pObj && value->pObj->m_objectKind == OBJECT_KIND_ACCESSOR;
}
// A data descriptor: neither unset nor an accessor.
bool JS_IsDataDescriptor(const KXValue* value);

// Objects the runtime makes: extensible, default hooks, the given class
// name (a static text) and prototype.
KXObjectBase* JS_MakeObject(KXObjectBase* prototype, const char* className);
// The object of {} and of new with no prototype of its own: an Object
// whose prototype is Object.prototype.
KXObjectBase* JS_MakePlainObject();
// An accessor object (object kind 2, two slots) holding the getter and setter
// function objects (either may be null: that half is missing).
KXObjectBase* JS_NewAccessor(KXObjectBase* getter, KXObjectBase* setter);

// Ids 0 and 1 of a function object's prototype and of an Array or Arguments
// element store (named "prototype" and "[[Elements]]" in the name tables).
inline constexpr int32_t kJSSlotPrototype = VARIABLE_PROTOTYPE_SLOT;
inline constexpr int32_t kJSSlotElements = VARIABLE_ELEMENTS_SLOT;
