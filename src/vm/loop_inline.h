// Inlining of the run loop's helpers.
//
// An optimised build inlines every helper marked DRAVIK_LOOP_INLINE into
// the run loop's cases whatever its inlining limits say of the large loop
// (a hot case must not turn a look-up into a call). An unoptimised one
// calls them: each inlined use would take stack slots of its own in the
// loop's frame, and a sanitized build's frame then grows past what its
// deepest nested runs (a built-in calling back into script, hundreds
// deep) leave room for on the native stack.
#pragma once

#if defined(__OPTIMIZE__)
#define DRAVIK_LOOP_INLINE [[gnu::always_inline]] inline
#else
#define DRAVIK_LOOP_INLINE inline
#endif
