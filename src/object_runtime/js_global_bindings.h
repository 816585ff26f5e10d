// The constructors and objects that the standard-object set-ups give the
// global object. The game data makes the global object after the set-ups
// have run, so the bindings are kept and published again then; each bound
// object stays alive for the whole run.
//
// Main thread only.
#pragma once

#include "values/object_base.h"

// Binds name to object on the global object (flags 0), now when it exists
// and again at every JS_PublishGlobalBindings.
void JS_AddGlobalBinding(const char* name, KXObjectBase* object);
// Gives the (new) global object every binding.
void JS_PublishGlobalBindings();
