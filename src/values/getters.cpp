// Conversions, argument getters and the text form of values.
#include "values/getters.h"
#include "platform/float_int.h"

#include <cinttypes>
#include <cstdarg>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unordered_set>
#include <vector>

#include "values/host_calls.h"
#include "values/object_base.h"
#include "values/report.h"
#include "values/value_text.h"

// Turns script values into C++ numbers, pointers, booleans and text, reporting a value that does
// not fit and then giving a fixed failure value. Each conversion switches on the value's kind. The
// number getters share NumberGetter, which reads number kinds directly and sends digit-led strings
// and objects through the host's ToNumber first. KXGS builds text with KXValue_AppendText, which
// hands arrays to AppendArrayText and is called back for their elements. The print counter, depth,
// pass base and set of open containers are shared by all nested calls of one text form, so they
// must stay balanced.
const char* g_pCurrentBuiltinName = nullptr;

namespace {

constexpr const char* kTag = "values/getters.cpp";

// Truncation toward zero as the processor does it: NaN and values outside
// the target range give the lowest value (the "integer indefinite").
int64_t TruncToInt64(double d) { return FloatToInt64(d); }
int32_t TruncToInt32(double d) { return FloatToInt32(d); }

// strtol of a 32-bit runtime: base-10 digits, clamped to the 32-bit range.
int32_t ParseInt32(const char* text) {
    // Parsed in 64 bits so that the clamp can see the overflow: "3000000000" gives 2147483647.
    // Still longer digit strings saturate inside strtoll and so reach the same clamp.
    long long v = std::strtoll(text, nullptr, 10);
    if (v > INT32_MAX) return INT32_MAX;
    if (v < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(v);
}

// The fallback keeps a null pointer from reaching the %s of the report.
const char* BuiltinName() { return g_pCurrentBuiltinName ? g_pCurrentBuiltinName : "<unknown>"; }

// An object value whose pointer is null counts as no function, so KXValue_KindName calls it
// "object".
bool IsObjectFunction(const KXValue* v) {
    return KXValue_Kind(v) == VALUE_OBJECT && v->pObj && v->pObj->m_objectKind == OBJECT_KIND_FUNCTION;
}

// Stricter than the tests the conversions use: "-5", ".5" and " 5" are refused, and an empty
// string fails on its terminating NUL.
bool DigitLed(const KXValue* v) {
    const char* t = KXValue_GetString(v);
    return t && t[0] >= '0' && t[0] <= '9';
}

// i counts from 0 as in the argument array; the message counts from 1, so args[0] is reported as
// argument 1.
void ReportGetter(const KXValue* arg, int i, const char* expecting) {
    Values_ReportFatal("%s argument %d incorrect type (%s) expecting a %s", BuiltinName(), i + 1, KXValue_KindName(arg),
                       expecting);
}

// Digit-led strings and objects go through the object runtime's ToNumber;
// the getter then reads the converted number (once: a conversion that does
// not give a number is refused like any other kind).
bool ToNumberForGetter(const KXValue* arg, KXValue* number) {
    // On true the caller owns the converted number and must free it after reading; NumberGetter
    // does so.
    uint32_t k = KXValue_Kind(arg);
    if (!((k == VALUE_STRING && DigitLed(arg)) || k == VALUE_OBJECT)) return false;
    // Gives the result a defined kind before the host call, so the kind test below would read
    // "undefined" and refuse it if the call stored nothing.
    KXValue_SetUndefined(number);
    Host_ToNumber(number, arg);
    uint32_t nk = KXValue_Kind(number);
    return nk == VALUE_REAL || nk == VALUE_BOOL || nk == VALUE_INT32 || nk == VALUE_INT64;
}

// --- text form bookkeeping ---------------------------------------------------------
uint32_t g_printCounter = 0;
// Zero means that no text form is under way; that is how KXValue_AppendText knows the outermost
// call, which starts a new pass.
int32_t g_printDepth = 0;
// A container whose visit mark is at or above this value counts as already printed in the current
// pass. If the outermost call gets counter 41, the base is 41: marks of 40 or less are left from
// earlier passes and do not count.
uint32_t g_passBase = 0;
// Records and objects being printed by enclosing calls; a set, since arrays
// nested many thousands deep are all in it at once.
std::unordered_set<const void*> g_printing;

bool BeingPrinted(const void* p) { return g_printing.count(p) != 0; }

// The attribute counts parameters from 1: the format is the 4th and its arguments start at the
// 5th, which lets the compiler check them against each other.
void AppendFormatted(char** position, char** start, int* capacity, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
void AppendFormatted(char** position, char** start, int* capacity, const char* format, ...) {
    // Longer output would be cut by vsnprintf. The longest "%.2f" of a double has 309 digits
    // before the point, 313 characters with sign, point and decimals, so it fits.
    char buffer[512];
    va_list ap;
    va_start(ap, format);
    std::vsnprintf(buffer, sizeof buffer, format, ap);
    va_end(ap);
    TextCursor_Append(position, start, capacity, buffer);
}

// Whole numbers print without decimals and others with two: 3.0 gives "3" and 2.5 gives "2.50".
void AppendReal(char** position, char** start, int* capacity, double d) {
    // Tested first because NaN equals nothing, itself included, and would otherwise fall through
    // to the "%.2f" form, whose spelling is left to the C library.
    if (std::isnan(d)) {
        TextCursor_Append(position, start, capacity, "NaN");
        return;
    }
    // A value beyond 64 bits truncates to the lowest integer, which does not compare equal, so
    // 1e20 takes the "%.2f" branch and prints as "100000000000000000000.00".
    int64_t whole = TruncToInt64(d);
    if (static_cast<double>(whole) == d)
        AppendFormatted(position, start, capacity, "%" PRId64, whole);
    else
        AppendFormatted(position, start, capacity, "%.2f", d);
}

}  // namespace

// --- conversions ------------------------------------------------------------------------

const char* KXValue_KindName(const KXValue* value) {
    switch (KXValue_Kind(value)) {
        case VALUE_REAL:
            return "number";
        case VALUE_STRING:
            return "string";
        case VALUE_ARRAY:
            return "array";
        case VALUE_PTR:
            return "ptr";
        case VALUE_VEC3:
            return "vec3";
        case VALUE_UNDEFINED:
            return "undefined";
        case VALUE_OBJECT:
            // Functions are objects by kind, so only the object's own kind field tells them apart
            // in messages.
            return IsObjectFunction(value) ? "method" : "object";
        case VALUE_INT32:
            return "int32";
        case VALUE_VEC4:
            return "vec4";
        case VALUE_VEC44:
            return "vec44";
        case VALUE_INT64:
            return "int64";
        case VALUE_ACCESSOR:
            return "accessor";
        case VALUE_NULL:
            return "null";
        case VALUE_BOOL:
            return "bool";
        case VALUE_ITERATOR:
            return "iterator";
        default:
            return "unknown";
    }
}

int32_t KXValue_ToInt32(const KXValue* value) {
    uint32_t k = KXValue_Kind(value);
    switch (k) {
        case VALUE_REAL:
        case VALUE_BOOL:
            // Out-of-range reals do not wrap here: 4294967297.0 gives -2147483648, while the
            // getter KXGI32 gives 1 for the same value.
            return TruncToInt32(value->val);
        case VALUE_STRING: {
            const char* t = KXValue_GetString(value);
            if (!t) return 0;
            if (String_IsIntegerStart(t)) return ParseInt32(t);
            Values_ReportFatal("unable to convert string \"%s\" to integer", t);
            return 0;
        }
        case VALUE_ARRAY:
            Values_ReportFatal("I32 argument is array");
            return 0;
        case VALUE_PTR:
            // Keeps only the low 32 bits of the address, so on a 64-bit platform the result cannot
            // be turned back into the pointer; KXValue_ToPtr keeps it whole.
            return static_cast<int32_t>(reinterpret_cast<intptr_t>(value->ptr));
        case VALUE_UNDEFINED:
            Values_ReportFatal("I32 argument is undefined");
            return 0;
        case VALUE_INT32:
            return value->v32;
        case VALUE_INT64:
            // Keeps the low 32 bits, unlike the real case above: 4294967297 gives 1.
            return static_cast<int32_t>(value->v64);
        case VALUE_UNSET:
            Values_ReportFatal("I32 argument is unset");
            return 0;
        default:
            Values_ReportFatal("I32 argument incorrect type %d", static_cast<int>(k));
            return 0;
    }
}

int64_t KXValue_ToInt64(const KXValue* value) {
    uint32_t k = KXValue_Kind(value);
    switch (k) {
        case VALUE_REAL:
        case VALUE_BOOL:
            return TruncToInt64(value->val);
        case VALUE_STRING: {
            const char* t = KXValue_GetString(value);
            if (!t) return 0;
            // No clamp of its own is needed, since strtoll already saturates at the 64-bit limits.
            if (String_IsIntegerStart(t)) return std::strtoll(t, nullptr, 10);
            Values_ReportFatal("unable to convert string \"%s\" to int64", t);
            return 0;
        }
        case VALUE_ARRAY:
            Values_ReportFatal("INT64 argument is array");
            return 0;
        case VALUE_PTR:
            return static_cast<int64_t>(reinterpret_cast<intptr_t>(value->ptr));
        case VALUE_UNDEFINED:
            Values_ReportFatal("I64 argument is undefined");
            return 0;
        case VALUE_INT32:
            return value->v32;
        case VALUE_INT64:
            return value->v64;
        case VALUE_UNSET:
            Values_ReportFatal("I64 argument is unset");
            return 0;
        default:
            Values_ReportFatal("I64 argument incorrect type %d", static_cast<int>(k));
            return 0;
    }
}

intptr_t KXValue_ToPtr(const KXValue* value) {
    uint32_t k = KXValue_Kind(value);
    switch (k) {
        case VALUE_REAL:
        case VALUE_BOOL:
            return static_cast<intptr_t>(TruncToInt64(value->val));
        case VALUE_STRING: {
            const char* t = KXValue_GetString(value);
            if (!t) return 0;
            // Texts are read as hexadecimal, with or without a leading 0x: both "10" and "0x10"
            // give 16. A text without hex digits gives 0 and no report, unlike in the other number
            // conversions.
            return static_cast<intptr_t>(std::strtoull(t, nullptr, 16));
        }
        case VALUE_ARRAY:
            Values_ReportFatal("PTR argument is array");
            return 0;
        case VALUE_PTR:
            return reinterpret_cast<intptr_t>(value->ptr);
        case VALUE_UNDEFINED:
            Values_ReportFatal("PTR argument is undefined");
            return 0;
        case VALUE_OBJECT:
            // Gives the object's bare address without taking a reference. The integer, real and
            // bool conversions have no object case and report one as an incorrect type.
            return reinterpret_cast<intptr_t>(value->pObj);
        case VALUE_INT32:
            return value->v32;
        case VALUE_INT64:
            return static_cast<intptr_t>(value->v64);
        case VALUE_UNSET:
            Values_ReportFatal("PTR argument is unset");
            return 0;
        default:
            Values_ReportFatal("PTR argument incorrect type %d", static_cast<int>(k));
            return 0;
    }
}

double KXValue_ToReal(const KXValue* value) {
    uint32_t k = KXValue_Kind(value);
    switch (k) {
        case VALUE_REAL:
        case VALUE_BOOL:
            return value->val;
        case VALUE_STRING: {
            const char* t = KXValue_GetString(value);
            // A string value without text counts as 0 and is not reported; only text that does not
            // start like a number is.
            if (!t) return 0.0;
            if (String_IsNumberStart(t)) return std::atof(t);
            Values_ReportFatal("unable to convert string \"%s\" to number", t);
            return 0.0;
        }
        case VALUE_ARRAY:
            Values_ReportFatal("REAL argument is array");
            return 0.0;
        case VALUE_UNDEFINED:
            Values_ReportFatal("REAL argument is undefined");
            return 0.0;
        case VALUE_INT32:
            return value->v32;
        case VALUE_INT64:
            return static_cast<double>(value->v64);
        case VALUE_UNSET:
            Values_ReportFatal("REAL argument is unset");
            return 0.0;
        default:
            Values_ReportFatal("REAL argument incorrect type %d", static_cast<int>(k));
            return 0.0;
    }
}

bool KXValue_ToBool(const KXValue* value) {
    uint32_t k = KXValue_Kind(value);
    switch (k) {
        case VALUE_REAL:
        case VALUE_BOOL:
            // The threshold is one half, not zero: 0.5 and all negative numbers are false, 0.6 is
            // true.
            return value->val > 0.5;
        case VALUE_STRING: {
            const char* t = KXValue_GetString(value);
            if (!t) return false;
            if (!String_IsBoolText(t)) {
                Values_ReportFatal("unable to convert string \"%s\" to bool", t);
                return false;
            }
            // Numeric text follows the same threshold as a real, so "0.5" is false and "1" is
            // true.
            if (String_IsNumberStart(t)) return std::atof(t) > 0.5;
            // Of the accepted texts that are not numbers, only "true", in upper or lower case,
            // gives true.
            return strcasecmp(t, "true") == 0;
        }
        case VALUE_ARRAY:
            Values_ReportFatal("bool argument is array");
            return false;
        case VALUE_PTR:
            return reinterpret_cast<intptr_t>(value->ptr) > 0;
        case VALUE_UNDEFINED:
            Values_ReportFatal("bool argument is undefined");
            return false;
        case VALUE_INT32:
            return value->v32 > 0;
        case VALUE_INT64:
            return value->v64 > 0;
        case VALUE_UNSET:
            Values_ReportFatal("bool argument is unset");
            return false;
        default:
            Values_ReportFatal("bool argument incorrect type %d", static_cast<int>(k));
            return false;
    }
}

// --- argument getters ---------------------------------------------------------------------

bool KXGB(const KXValue* args, int i) {
    // Does not go through NumberGetter, so strings and objects are refused here even when they
    // would convert to a number.
    const KXValue* a = &args[i];
    switch (KXValue_Kind(a)) {
        case VALUE_REAL:
            return a->val > 0.5;
        case VALUE_INT32:
            return a->v32 > 0;
        case VALUE_INT64:
            return a->v64 > 0;
        case VALUE_BOOL:
            // A bool is true for anything but zero, whereas a real must exceed one half: 0.3 is
            // true as a bool and false as a real.
            return a->val != 0.0;
        default:
            ReportGetter(a, i, "Number (KXGB)");
            return false;
    }
}

namespace {
// Shared frame of the number getters. read is called only with a real, bool, int32 or int64,
// either the argument itself or its converted form, so it needs to tell only the two integer kinds
// from the two that keep their value in val.
template <typename T, typename Read>
T NumberGetter(const KXValue* args, int i, const char* expecting, T failure, Read read) {
    // The index is not checked against an argument count; the caller must know that args[i]
    // exists.
    const KXValue* a = &args[i];
    switch (KXValue_Kind(a)) {
        case VALUE_REAL:
        case VALUE_BOOL:
        case VALUE_INT32:
        case VALUE_INT64:
            return read(a);
        default: {
            KXValue number;
            if (ToNumberForGetter(a, &number)) {
                // Read before the free, because the converted value belongs to this call alone.
                T r = read(&number);
                KXValue_Free(&number);
                return r;
            }
            ReportGetter(a, i, expecting);
            return failure;
        }
    }
}
}  // namespace

// A float holds 24 significant bits, so large integers are rounded: 16777217 becomes 16777216.
float KXGF(const KXValue* args, int i) {
    return NumberGetter<float>(args, i, "Number (KXGF)", 0.0f, [](const KXValue* v) {
        uint32_t k = KXValue_Kind(v);
        if (k == VALUE_INT32) return static_cast<float>(v->v32);
        if (k == VALUE_INT64) return static_cast<float>(v->v64);
        return static_cast<float>(v->val);
    });
}

// Reals go through 64 bits and then keep the low 32, so they wrap instead of clamping:
// 4294967295.0 gives -1. The inline KXGI32 in the header does the same for reals, and the two must
// stay alike.
int32_t KXGI32_AnyKind(const KXValue* args, int i) {
    return NumberGetter<int32_t>(args, i, "Number (KXGI32)", 0, [](const KXValue* v) {
        uint32_t k = KXValue_Kind(v);
        if (k == VALUE_INT32) return v->v32;
        if (k == VALUE_INT64) return static_cast<int32_t>(v->v64);
        return static_cast<int32_t>(static_cast<uint64_t>(TruncToInt64(v->val)));
    });
}

// An int64 is returned without passing through a double, which would lose exactness above 2 to the
// 53rd.
int64_t KXGI64(const KXValue* args, int i) {
    return NumberGetter<int64_t>(args, i, "Number", 0, [](const KXValue* v) {
        uint32_t k = KXValue_Kind(v);
        if (k == VALUE_INT32) return static_cast<int64_t>(v->v32);
        if (k == VALUE_INT64) return v->v64;
        return TruncToInt64(v->val);
    });
}

uint32_t KXGU32(const KXValue* args, int i) {
    return NumberGetter<uint32_t>(args, i, "Number (KXGU32)", 0u, [](const KXValue* v) {
        uint32_t k = KXValue_Kind(v);
        if (k == VALUE_INT32) return static_cast<uint32_t>(v->v32);
        if (k == VALUE_INT64) return static_cast<uint32_t>(v->v64);
        // Negative reals go through int32, so -1.0 gives 4294967295 and anything below the int32
        // range gives 2147483648. Positive ones need the 64-bit path below: 3000000000.0 does not
        // fit an int32 but comes out whole there.
        if (v->val < 0) return static_cast<uint32_t>(TruncToInt32(v->val));
        return static_cast<uint32_t>(static_cast<uint64_t>(TruncToInt64(v->val)));
    });
}

// An int64 beyond 2 to the 53rd may be rounded to the nearest double.
double KXGR_AnyKind(const KXValue* args, int i) {
    return NumberGetter<double>(args, i, "Number (KXGR)", 0.0, [](const KXValue* v) {
        uint32_t k = KXValue_Kind(v);
        if (k == VALUE_INT32) return static_cast<double>(v->v32);
        if (k == VALUE_INT64) return static_cast<double>(v->v64);
        return v->val;
    });
}

intptr_t KXGPtrOrInt(const KXValue* args, int i) {
    const KXValue* a = &args[i];
    switch (KXValue_Kind(a)) {
        case VALUE_REAL:
            // Truncated to 32 bits and then sign-extended, so a real of 5000000000 gives
            // -2147483648, while an int64 of that size is kept whole on a 64-bit platform.
            return TruncToInt32(a->val);
        case VALUE_PTR:
            return reinterpret_cast<intptr_t>(a->ptr);
        case VALUE_INT32:
            return a->v32;
        case VALUE_INT64:
            return static_cast<intptr_t>(a->v64);
        default:
            ReportGetter(a, i, "Number or Pointer");
            // The failure value is -1 rather than 0, so it differs from a null pointer. Bools,
            // strings and objects end here too, as no conversion is tried.
            return -1;
    }
}

const char* KXGS(const KXValue* args, int i) {
    const KXValue* a = &args[i];
    switch (KXValue_Kind(a)) {
        case VALUE_STRING:
            // Hands on the string's own text; only the other kinds are written into a temporary
            // copy.
            return KXValue_GetString(a);
        case VALUE_REAL:
        case VALUE_BOOL:
        case VALUE_INT32:
        case VALUE_INT64:
        case VALUE_OBJECT: {
            // Must match the size allocated on the next line, as TextCursor_Append relies on it to
            // decide when to grow.
            int capacity = 16;
            char* start = static_cast<char*>(MemAlloc(16, kTag, __LINE__, true));
            if (!start) return nullptr;
            char* position = start;
            KXValue_AppendText(&position, &start, &capacity, a);
            // The text is built in a growable block because its length is unknown beforehand, then
            // copied to the temporary area so that the block can be freed here. The whole capacity
            // is copied, which takes the closing NUL along.
            char* out = TempString_Alloc(capacity);
            if (out) std::memcpy(out, start, static_cast<size_t>(capacity));
            MemFree(start);
            return out;
        }
        default:
            ReportGetter(a, i, "String (KXGS)");
            return nullptr;
    }
}

// --- text form ---------------------------------------------------------------------------------

void TextCursor_Append(char** position, char** start, int* capacity, const char* text) {
    // Null text is appended as empty text, which still creates the buffer and writes its NUL.
    if (!text) text = "";
    size_t length = std::strlen(text);
    // Kept as an offset because growing may move the block and leave the old position pointing
    // into freed memory.
    size_t used = *start ? static_cast<size_t>(*position - *start) : 0;
    size_t need = used + 1 + length;
    if (!*start || static_cast<size_t>(*capacity) < need) {
        // Takes the larger of double the capacity and one more than needed. With 16 bytes and 10
        // used, adding 8 needs 19 and gives 32; adding 40 needs 51 and gives 52. Doubling keeps a
        // long run of small appends from reallocating each time.
        size_t grown = static_cast<size_t>(*capacity) * 2;
        size_t size = grown > need + 1 ? grown : need + 1;
        char* block = static_cast<char*>(MemRealloc(*start, size, kTag, __LINE__));
        // On failure the text is dropped and the caller's position, start and capacity stay as
        // they were.
        if (!block) return;
        *start = block;
        *position = block + used;
        *capacity = static_cast<int>(size);
    }
    // Copies the NUL as well, but the position moves only past the text, so the next append
    // overwrites that NUL.
    std::memcpy(*position, text, length + 1);
    *position += length;
}

namespace {

// The text form of an array, its nested arrays walked with a stack of their
// own rather than by recursion, so an array nested a hundred thousand deep
// prints like a shallow one. Each nested array counts as one call of the text
// form (print counter, depth), exactly as the recursive rule describes.
void AppendArrayText(char** position, char** start, int* capacity, const KXValue* value) {
    // One array that is opened but not yet closed, with the place to resume at. The array pointer
    // is borrowed: no reference is taken.
    struct Frame {
        RefCountedArray* rec;
        int32_t row;
        int32_t column;  // -1: the row is not opened yet
        bool ownsDepth;  // nested: this walk raised the depth for it
    };
    std::vector<Frame> frames;
    // Writes the opening brace before any test, so a null, repeated or enclosing array still shows
    // as "{  }". It pushes a frame only for an array whose contents are to be printed.
    auto open = [&](const KXValue* v, bool ownsDepth) {
        TextCursor_Append(position, start, capacity, "{ ");
        RefCountedArray* rec = v->pRefArray;
        // Two guards are needed. The mark catches an array met earlier in the pass; the set
        // catches one that is still open, whose mark may have fallen below the base after a comma
        // raised it.
        if (!rec || rec->visited >= g_passBase || BeingPrinted(rec)) {
            TextCursor_Append(position, start, capacity, " }");
            // No frame is pushed on this path, so the closing step of the loop will never lower
            // the depth for this array.
            if (ownsDepth) --g_printDepth;
            return;
        }
        rec->visited = g_printCounter;
        g_printing.insert(rec);
        frames.push_back(Frame{rec, 0, -1, ownsDepth});
    };
    // The outermost array's depth was raised by KXValue_AppendText, which also lowers it, so this
    // walk must not.
    open(value, false);
    while (!frames.empty()) {
        Frame& f = frames.back();
        // Each turn of the loop does one small step: close the array, open a row, close a row, or
        // print one element. One row holding 1 and 2 comes out as "{ { 1,2 },  }".
        if (f.row >= f.rec->length) {
            g_printing.erase(f.rec);
            TextCursor_Append(position, start, capacity, " }");
            if (f.ownsDepth) --g_printDepth;
            frames.pop_back();
            continue;
        }
        // Looked up anew on every turn, since printing an element can run an object's toString.
        const RefCountedArrayRow& row = f.rec->pArray[f.row];
        if (f.column < 0) {
            TextCursor_Append(position, start, capacity, "{ ");
            f.column = 0;
            continue;
        }
        if (f.column >= row.length) {
            TextCursor_Append(position, start, capacity, " }, ");
            ++f.row;
            f.column = -1;
            continue;
        }
        if (f.column > 0) {
            TextCursor_Append(position, start, capacity, ",");
            // Raising the base lets an array print again as a later sibling. With the same
            // one-element array twice in a row, the outer array has mark 1, the inner 2 and its
            // element 3; the comma sets the base to 3, so the inner mark no longer blocks it. The
            // outer array stays blocked by the set of open containers.
            g_passBase = g_printCounter;
        }
        // The column moves on before the element is handled, because opening a nested array may
        // move the frames and make f invalid.
        const KXValue* element = &row.pArray[f.column++];
        if (KXValue_Kind(element) != VALUE_ARRAY) {
            KXValue_AppendText(position, start, capacity, element);
            continue;
        }
        // These two steps stand in for the ones KXValue_AppendText makes on entry; the depth is
        // lowered again when the nested array closes or is refused.
        ++g_printCounter;
        ++g_printDepth;
        open(element, true);  // may grow frames: f is not used after this
    }
}

}  // namespace

void KXValue_AppendText(char** position, char** start, int* capacity, const KXValue* value) {
    ++g_printCounter;
    // Only the outermost call starts a pass. Calls made from within, including those from a
    // toString, keep the base and so still recognise what has been printed.
    if (g_printDepth == 0) g_passBase = g_printCounter;
    ++g_printDepth;
    switch (KXValue_Kind(value)) {
        case VALUE_UNSET:
            Values_ReportFatal("STRING argument is unset");
            break;
        case VALUE_REAL:
            AppendReal(position, start, capacity, value->val);
            break;
        case VALUE_STRING:
            if (value->pRefString) TextCursor_Append(position, start, capacity, value->pRefString->m_Thing);
            break;
        case VALUE_ARRAY:
            AppendArrayText(position, start, capacity, value);
            break;
        case VALUE_PTR:
            AppendFormatted(position, start, capacity, "%p", value->ptr);
            break;
        case VALUE_UNDEFINED:
            TextCursor_Append(position, start, capacity, "undefined");
            break;
        case VALUE_OBJECT: {
            KXObjectBase* object = value->pObj;
            if (!object) {
                TextCursor_Append(position, start, capacity, "null");
                break;
            }
            // An object met again within the pass adds nothing, not even braces. This ends the
            // recursion when a toString asks for the text of its own object.
            if (object->m_printVisit >= g_passBase || BeingPrinted(object)) break;
            object->m_printVisit = g_printCounter;
            g_printing.insert(object);
            KXValue method;
            KXValue_SetUnset(&method);
            Host_GetProperty(object, &method, "toString");
            // An object without a callable toString adds no text.
            if (Host_IsCallable(&method)) {
                KXValue text;
                KXValue_SetUndefined(&text);
                Host_CallValue(object, &text, &method, 0, nullptr);
                // The text is copied into the buffer before the value that holds it is freed.
                if (const char* t = KXValue_GetString(&text)) TextCursor_Append(position, start, capacity, t);
                KXValue_Free(&text);
            }
            KXValue_Free(&method);
            // Must follow the call, so that the object counts as open for as long as its toString
            // runs.
            g_printing.erase(object);
            break;
        }
        case VALUE_INT32:
            AppendFormatted(position, start, capacity, "%d", value->v32);
            break;
        case VALUE_INT64:
            AppendFormatted(position, start, capacity, "%" PRId64, value->v64);
            break;
        case VALUE_BOOL:
            // Bools print as digits, not as "true" or "false".
            TextCursor_Append(position, start, capacity, value->val != 0.0 ? "1" : "0");
            break;
        // The remaining kinds, such as vectors, accessors and iterators, add no text and no
        // report.
        default:
            break;
    }
    // Every case breaks to this line. One that returned early would leave the depth above zero,
    // and later outermost calls would no longer start a new pass.
    --g_printDepth;
}
