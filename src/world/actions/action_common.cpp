/*
 * Supplies the helpers that action handlers lean on: coordinates shifted by the run state's
 * relative flag, text arguments copied into a std::string, and calls to other built-ins by name,
 * for which the caller may omit the result slot.
 */
#include "world/actions/action_common.h"

#include <cstring>

#include "platform/memory_manager.h"
#include "platform/memory_stream.h"
#include "resources/game_header.h"
#include "values/getters.h"
#include "world/run_state.h"

namespace actions {

bool Relative() { return Run_GameState().argumentRelative != 0; }

float RelX(const CInstance* self, float x) { return Relative() && self ? self->i_x + x : x; }
float RelY(const CInstance* self, float y) { return Relative() && self ? self->i_y + y : y; }

std::string TextArgument(const KXValue* args, int i) {
    char* position = nullptr;
    char* start = nullptr;
    int capacity = 0;
    KXValue_AppendText(&position, &start, &capacity, &args[i]);
    std::string text;
    // A null start leaves the result empty; otherwise the buffer is edited in place, copied, and
    // freed here because this function owns it.
    if (start != nullptr) {
        Text_HashNewlines(start, Header().version2);
        text = start;
        MemFree(start);
    }
    return text;
}

bool CallBuiltin(const char* name, KXValue* result, CInstance* self, CInstance* other, int argc, KXValue* args) {
    const int32_t id = BuiltinFunction_Find(name);
    const BuiltinHandler handler = id >= 0 ? BuiltinFunction_GetHandler(id) : nullptr;
    if (handler == nullptr) return false;
    // Set to a real first, so the release below has a valid value even when the caller's own slot
    // took the result.
    KXValue scratch;
    KXValue_SetReal(&scratch, 0);
    handler(result ? result : &scratch, self, other, argc, args);
    KXValue_Release(&scratch);
    return true;
}

}  // namespace actions
