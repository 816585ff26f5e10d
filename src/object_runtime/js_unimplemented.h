// The one handler of every standard function the runtime does not provide:
// it throws ReferenceError "unimplemented function" and sets no result.
#pragma once

#include "vm/builtin_registry.h"

BUILTIN_FUNCTION(JS_Unimplemented);
