// Temporary text area: scratch texts of built-in arguments. Texts handed out
// stay where they are until the next reset: when the current block is full
// a larger block is started and the full one is kept until the reset.
#include <cstdlib>

#include "values/host_calls.h"
#include "values/value.h"

namespace {

constexpr const char* kTempStringTag = "values/temp_string.cpp";

struct TempBlock {
    TempBlock* previous;  // full blocks, freed at the next reset
};

struct TempArea {
    char* base = nullptr;  // current block's bytes (after its TempBlock header)
    int32_t position = 0;
    int32_t capacity = 0;
    TempBlock* current = nullptr;
};
TempArea g_area;

}  // namespace

namespace temp_string_detail {
bool g_touched = false;
}

char* TempString_Alloc(int32_t n) {
    if (n < 0) return nullptr;
    temp_string_detail::g_touched = true;
    if (g_area.position + static_cast<int64_t>(n) > g_area.capacity) {
        int64_t grown = static_cast<int64_t>(g_area.capacity) * 3 / 2;
        int64_t wanted = static_cast<int64_t>(n) * 3 / 2 + 1;
        int64_t capacity = grown > wanted ? grown : wanted;
        if (capacity > INT32_MAX - 64) return nullptr;
        auto* block = static_cast<TempBlock*>(
            MemAlloc(sizeof(TempBlock) + static_cast<size_t>(capacity), kTempStringTag, __LINE__, false));
        if (!block) return nullptr;
        block->previous = g_area.current;
        g_area.current = block;
        g_area.base = reinterpret_cast<char*>(block + 1);
        g_area.capacity = static_cast<int32_t>(capacity);
        g_area.position = 0;
    }
    char* p = g_area.base + g_area.position;
    g_area.position += n;
    return p;
}

void temp_string_detail::Reset() {
    g_touched = false;
    // Keep the newest (largest) block, free the ones it replaced.
    if (g_area.current) {
        TempBlock* old = g_area.current->previous;
        g_area.current->previous = nullptr;
        while (old) {
            TempBlock* prev = old->previous;
            MemFree(old);
            old = prev;
        }
    }
    g_area.position = 0;
}
