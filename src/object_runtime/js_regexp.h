// The RegExp built-in over PCRE2 and the four pattern methods of String
// (match, replace, search, split).
//
// A RegExp object (class "RegExp") keeps its compiled pattern in the object
// record's pattern word (the JIT code, when the platform has a JIT, lives in
// the compiled pattern; the study word stays empty) and carries "source",
// "global", "ignoreCase", "multiline" (read-only) and the writable
// "lastIndex". Patterns and subjects are matched byte by byte (no UTF mode),
// so every position here is a byte offset into the subject's UTF-8 text.
//
// Every match runs under match, depth and heap limits: a pattern that would
// backtrack without end on its subject stops with a matcher error (a line on
// the debug-output console) and counts as no match.
//
// Main thread only.
#pragma once

#include "values/object_base.h"
#include "values/value.h"
#include "vm/builtin_registry.h"
#include "object_runtime/js_standard_objects.h"

// Makes RegExp.prototype with toString, exec and test, the constructor and
// the global "RegExp".
void JS_InitRegExp();
// Frees a compiled pattern kept in an object's pattern word (the values
// library's regexFree host entry).
void JS_RegExpFreeWord(void* word);

// Construction; calling RegExp as a function constructs as well.
void JS_RegExpConstruct(KXValue* result, KXObjectBase* function, int argc, KXValue* args);
BUILTIN_FUNCTION(JS_RegExpCall);
BUILTIN_FUNCTION(JS_RegExpExec);
BUILTIN_FUNCTION(JS_RegExpTest);
BUILTIN_FUNCTION(JS_RegExpToString);

// The pattern methods of String.prototype.
BUILTIN_FUNCTION(JS_StringMatch);
BUILTIN_FUNCTION(JS_StringSearch);
BUILTIN_FUNCTION(JS_StringReplace);
BUILTIN_FUNCTION(JS_StringSplit);
