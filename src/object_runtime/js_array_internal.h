// Pieces the Array method files share (this folder only).
#pragma once

#include <cstdint>
#include <string>

#include "values/object_base.h"
#include "values/value.h"

namespace jsarray {

// The length of a generic this: its "length" read through [[Get]] as an
// unsigned 32-bit count (absent or undefined: 0). A length past the Array
// limit throws a RangeError. False when an exception is travelling.
bool GenericLength(KXObjectBase* object, uint32_t* length);
// The this of a generic method: an object (else TypeError "NoMessage")
// and its length as GenericLength reads it; false when the method ends.
bool GenericThis(KXObjectBase* object, uint32_t* length);
// A method's this must be an object: TypeError "NoMessage" when it is none.
bool RequireObject(KXObjectBase* object);
// [[Put]] of "length" (throwing).
void PutLength(KXObjectBase* object, double length);
// Whether the object has the named element along its chain (not a hole).
bool HasElement(KXObjectBase* object, uint32_t index);
// out := [[Get]] of the named element (a counted copy).
void GetElement(KXObjectBase* object, uint32_t index, KXValue* out);
void PutElement(KXObjectBase* object, uint32_t index, const KXValue* value);
void DeleteElement(KXObjectBase* object, uint32_t index);

// The Array and its store behind a method that takes Arrays only; throws
// TypeError "NoMessage" for any other this.
KXObjectBase* ArrayStoreOf(KXObjectBase* object);

// An optional integer argument (KXGI32); a missing or undefined one gives
// the fallback.
int32_t IntegerArgument(int argc, KXValue* args, int i, int32_t fallback);

// Start and end of a range of len counted as slice and splice count them:
// a negative value from the end, clamped to 0..len.
uint32_t RelativeIndex(int32_t value, uint32_t len);

// The text of a value by ToString appended to out: JS_OK, or the
// conversion's failure (a refused conversion has thrown message; a
// travelling exception is left).
int AppendText(const KXValue* value, std::string* out, const char* message);

}  // namespace jsarray
