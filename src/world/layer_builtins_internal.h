// What the layer family's handler files share: the working room, layer and
// element arguments, the count check and the reporting forms.
#pragma once

#include <string>

#include "platform/console.h"
#include "values/getters.h"
#include "values/value.h"
#include "vm/builtin_registry.h"
#include "vm/builtin_result.h"
#include "vm/errors.h"
#include "world/layer.h"

namespace layer_builtins {

using Args = KXValue*;

// Error form of a wrong argument count: the name, then the text.
inline void ShowError(const std::string& text) { Error_Show(text.c_str(), false); }

inline bool CountIs(int argc, int want, const char* name) {
    if (argc == want) return true;
    ShowError(std::string(name) + "() - wrong number of arguments");
    return false;
}

// A trace line on the debug-output console (not an error).
inline void Trace(const char* text) { DebugConsole().Output("%s", text); }

// A layer named by a string (its name) or anything else (its id).
inline CLayer* LayerArg(CRoom* room, const KXValue* args, int i) {
    if (!room) return nullptr;
    if (KXValue_Kind(&args[i]) == VALUE_STRING) return Layers_FindLayerByName(room, KXGS(args, i));
    return Layers_FindLayerById(room, KXGI32(args, i));
}

inline CLayerElement* ElementArg(CRoom* room, const KXValue* args, int i, CLayer** layer = nullptr) {
    return room ? Layers_FindElementById(room, KXGI32(args, i), layer) : nullptr;
}

// An element of the kind asked for, or null.
inline CLayerElement* ElementOfKind(const KXValue* args, int i, int32_t kind) {
    CLayerElement* e = ElementArg(Layers_GetTargetRoom(), args, i);
    return e && e->kind == kind ? e : nullptr;
}

// A one-row array of reals.
template <class T>
void SetResultArray(KXValue* result, const T* values, size_t count) {
    KXValue_Release(result);
    result->v64 = 0;
    result->flags = 0;
    result->kind = VALUE_ARRAY;
    result->pRefArray = RefCountedArray_Create(result);
    for (size_t n = count; n-- > 0;) {
        KXValue e;
        KXValue_SetReal(&e, static_cast<double>(values[n]));
        RefCountedArray_SetElement(result, &e, static_cast<int32_t>(n));
    }
}

}  // namespace layer_builtins

// The handler tables of the three element groups, in registration order.
struct BuiltinTableEntry;
#include <span>
std::span<const BuiltinTableEntry> LayerBackgroundSpriteFunctions();
std::span<const BuiltinTableEntry> LayerTilemapFunctions();
std::span<const BuiltinTableEntry> LayerTileFunctions();
