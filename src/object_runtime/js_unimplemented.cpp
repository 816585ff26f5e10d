/*
 * Hands each call straight to the error module, reading no arguments.
 */
#include "object_runtime/js_unimplemented.h"

#include "object_runtime/js_error.h"

BUILTIN_FUNCTION(JS_Unimplemented) { JS_ThrowReferenceError("unimplemented function"); }
