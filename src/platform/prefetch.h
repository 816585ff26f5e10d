// Asking for memory ahead of its use, where a walk over cold objects would
// otherwise wait for each in turn.
#pragma once

#include <cstddef>

// Starts the read of the cache line that holds p (a hint: nothing is read
// when p is not mapped).
inline void Prefetch(const void* p) {
    __builtin_prefetch(p);
    // The optimiser takes a loop whose only work is prefetching for an empty
    // one and removes it: an empty statement it must keep holds the hint in.
    asm volatile("" : : "r"(p));
}

// Prefetch of every line of the n bytes from p.
inline void PrefetchBytes(const void* p, std::size_t n) {
    constexpr std::size_t kLine = 64;
    const auto* bytes = static_cast<const unsigned char*>(p);
    for (std::size_t at = 0; at < n; at += kLine) Prefetch(bytes + at);
}
