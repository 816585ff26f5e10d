// The JSON object: JSON.parse and JSON.stringify over json-c. Parsing runs
// json-c's tokenizer and turns its tree into script values (objects, Arrays,
// reals, strings; JSON null becomes undefined); stringifying turns a value
// into a json-c tree and prints it as json-c does (reals with six decimals).
// The value-to-tree conversion is the one json_encode uses for the values
// it meets that are not data structures.
//
// Main thread only.
#pragma once

#include <string>

#include "values/object_base.h"
#include "values/value.h"
#include "vm/builtin_registry.h"
#include "object_runtime/js_standard_objects.h"

struct json_object;

// Makes the JSON object and gives the global object "JSON" (attributes 0).
void JS_InitJSON();

BUILTIN_FUNCTION(JS_JsonParse);
BUILTIN_FUNCTION(JS_JsonStringify);

// out := the value of a json-c scalar (the one conversion of JSON.parse and
// json_decode): null or no node undefined, a boolean the real 0 or 1,
// doubles and integers reals (int64 as the nearest double), a string its
// text. Objects and arrays leave out unchanged.
void JS_JsonScalarToValue(json_object* node, KXValue* out);
// out := the script value of a json-c tree (no tree: undefined).
void JS_JsonToValue(json_object* tree, KXValue* out);
// A new json-c node for a value without data-structure marks: numbers and
// bools as JSON numbers and booleans (int32 and int64 by their low 32
// bits), strings, the language's arrays flattened row by row, script objects
// through JS_ObjectToJson, undefined and every other kind as no node (JSON
// null). Null as well when a TypeError was thrown (a cyclic object). The
// caller owns the node.
json_object* JS_ValueToJson(const KXValue* value);
// The same for callers where a thrown exception would end a game that has
// no handler for it (the data-structure built-ins): a cycle or a nesting
// deeper than the limit gives null with the reason in *error (which must
// be empty on entry) and throws nothing.
json_object* JS_ValueToJsonReporting(const KXValue* value, std::string* error);
// A new json-c object node holding the object's own enumerable properties
// (names beginning with "[[" left out; an accessor gives its accessor
// object, whose getter is not called); for an Array a json-c array node of
// its elements in index order (holes and undefined as null). An object met again while its own
// conversion runs (a cycle) throws TypeError and gives null.
json_object* JS_ObjectToJson(const KXValue* objectValue);
