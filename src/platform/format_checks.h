#pragma once

// printf formats. A format that is not a literal cannot be checked where it
// is used, and -Wformat-nonliteral reports it; a format that arrives from
// elsewhere says so in one of two ways.
//
// DRAVIK_PRINTF_FORMAT(f, a) marks a printf-style function: parameter f is the
// format (a member function's object counts as parameter 1) and the values
// start at parameter a, or a is 0 where they come as a va_list. The compiler
// checks the format at every call, and a function that hands its caller's
// format on with a va_list needs nothing more.
//
// DRAVIK_CALLERS_FORMAT(statement) runs one statement with the literal check
// off, for the formats no attribute can follow: the game's own strftime
// format, or a helper fed only the literals of its callers in the same file.
#define DRAVIK_PRINTF_FORMAT(f, a) __attribute__((format(printf, f, a)))

#define DRAVIK_CALLERS_FORMAT(...)                                                                        \
    _Pragma("GCC diagnostic push") _Pragma("GCC diagnostic ignored \"-Wformat-nonliteral\"") __VA_ARGS__; \
    _Pragma("GCC diagnostic pop")
