// Conversions of script values and the argument getters of built-ins.
//
// Conversions (KXValue_To*) accept signs and points in texts and report in
// short texts naming the target type ("I32 argument is array"); getters
// (KXG*) read argument i of a built-in, accept only digit-led texts, and
// report naming the built-in, the 1-based argument and the kind received.
// Every report is a fatal runtime error; when the report returns, the
// failure value is given. Main thread only.
#pragma once

#include "platform/float_int.h"
#include "values/value.h"

int32_t KXValue_ToInt32(const KXValue* value);
int64_t KXValue_ToInt64(const KXValue* value);
// Pointer-sized integer: pointers are taken whole, numbers truncated.
intptr_t KXValue_ToPtr(const KXValue* value);
double KXValue_ToReal(const KXValue* value);
bool KXValue_ToBool(const KXValue* value);
const char* KXValue_KindName(const KXValue* value);

bool KXGB(const KXValue* args, int i);
float KXGF(const KXValue* args, int i);
// KXGI32 and KXGR of any kind of argument (texts, the reports).
int32_t KXGI32_AnyKind(const KXValue* args, int i);
double KXGR_AnyKind(const KXValue* args, int i);
// A real argument, by far the commonest, is read in line: built-ins that
// take ids and coordinates run millions of times a second.
inline int32_t KXGI32(const KXValue* args, int i) {
    const KXValue* a = &args[i];
    if ((a->kind & KIND_MASK) == VALUE_REAL) return static_cast<int32_t>(static_cast<uint64_t>(FloatToInt64(a->val)));
    return KXGI32_AnyKind(args, i);
}
int64_t KXGI64(const KXValue* args, int i);
// Pointer-sized handle: a ptr value whole, a number truncated to int32.
intptr_t KXGPtrOrInt(const KXValue* args, int i);
inline double KXGR(const KXValue* args, int i) {
    const KXValue* a = &args[i];
    if ((a->kind & KIND_MASK) == VALUE_REAL) return a->val;
    return KXGR_AnyKind(args, i);
}
// Valid until the temporary text area is emptied (TempString_Reset).
const char* KXGS(const KXValue* args, int i);
uint32_t KXGU32(const KXValue* args, int i);

// Name of the built-in being run, for getter messages; the interpreter's call
// path sets it around every built-in call (null when none runs).
extern const char* g_pCurrentBuiltinName;

// Text form: appends at a caller-owned growable buffer (MemAlloc/MemRealloc)
// described by its write position, start and capacity. The buffer always
// holds a NUL after the text. Start with all three null/0.
void KXValue_AppendText(char** position, char** start, int* capacity, const KXValue* value);
void TextCursor_Append(char** position, char** start, int* capacity, const char* text);
