// Registration of the math family of built-ins: the names in their fixed
// order with their registered argument counts (registry data only: handlers
// check what they need themselves). Some names share one handler.
#include "vm/builtin_registry.h"
#include "vm/builtins/builtins_internal.h"
#include "vm/builtins/character_reads.h"
#include "vm/builtins/math_functions.h"

// The handlers are defined in other source files, so these declarations stand outside the unnamed
// namespace below; inside it they would name different functions and the link would fail. The
// eleven type tests compare the whole kind word with one constant, so is_real gives 0 for an int32
// value, and also when there is no argument.
BUILTIN_FUNCTION(F_IsBool);
BUILTIN_FUNCTION(F_IsReal);
BUILTIN_FUNCTION(F_IsString);
BUILTIN_FUNCTION(F_IsArray);
BUILTIN_FUNCTION(F_IsUndefined);
BUILTIN_FUNCTION(F_IsInt32);
BUILTIN_FUNCTION(F_IsInt64);
BUILTIN_FUNCTION(F_IsPtr);
BUILTIN_FUNCTION(F_IsVec3);
BUILTIN_FUNCTION(F_IsVec4);
BUILTIN_FUNCTION(F_IsMatrix);
// Gives the text "unknown" when called without arguments.
BUILTIN_FUNCTION(F_Typeof);
// Looks at row 0 only; a value that is not an array, or an array without rows, gives 0.
BUILTIN_FUNCTION(F_ArrayLength1D);
// A row index outside the array gives 0 and raises no error.
BUILTIN_FUNCTION(F_ArrayLength2D);
// Counts rows, and only when there is exactly one argument; otherwise the result is 0.
BUILTIN_FUNCTION(F_ArrayHeight2D);
// Sets the result to undefined when the first argument is not an array, whereas F_ArrayGet2D
// leaves the result untouched in that case.
BUILTIN_FUNCTION(F_ArrayGet);
BUILTIN_FUNCTION(F_ArraySet);
// Returns the value just written, where F_ArraySet returns nothing and F_ArraySetPost the previous
// element.
BUILTIN_FUNCTION(F_ArraySetPre);
// Reads the old element into the result before storing, so a bad index is reported before anything
// is written. It does not go through the setter the others share, and accepts more than 3
// arguments where they demand an exact count.
BUILTIN_FUNCTION(F_ArraySetPost);
// Row and column are folded into one index, row * ARRAY_ROW_STRIDE + column, worked out in 64 bits
// so that a large row is reported as out of range instead of wrapping round to another element.
BUILTIN_FUNCTION(F_ArrayGet2D);
BUILTIN_FUNCTION(F_ArraySet2D);
BUILTIN_FUNCTION(F_ArraySet2DPre);
BUILTIN_FUNCTION(F_ArraySet2DPost);
// The result starts as false and turns true only after all row lengths and elements have matched,
// so an early return means unequal. Two arrays without rows are equal.
BUILTIN_FUNCTION(F_ArrayEquals);
// With a size alone, only the last element is stored, as 0; with a fill value, size 3 stores it at
// 2, 1 and 0. A size of 0 or less gives an array with no elements written.
BUILTIN_FUNCTION(F_ArrayCreate);
// Source positions outside row 0 are skipped without an error: asking for 5 elements from index 3
// of a 5-element row, into another array, copies only indexes 4 and 3.
BUILTIN_FUNCTION(F_ArrayCopy);
BUILTIN_FUNCTION(F_Random);
BUILTIN_FUNCTION(F_RandomRange);
BUILTIN_FUNCTION(F_IRandom);
BUILTIN_FUNCTION(F_IRandomRange);
BUILTIN_FUNCTION(F_RandomUseOldVersion);
BUILTIN_FUNCTION(F_RandomSetSeed);
BUILTIN_FUNCTION(F_RandomGetSeed);
BUILTIN_FUNCTION(F_Randomize);
BUILTIN_FUNCTION(F_Abs);
BUILTIN_FUNCTION(F_Round);
BUILTIN_FUNCTION(F_Floor);
BUILTIN_FUNCTION(F_Ceil);
BUILTIN_FUNCTION(F_Sign);
BUILTIN_FUNCTION(F_Frac);
BUILTIN_FUNCTION(F_Sqrt);
BUILTIN_FUNCTION(F_Sqr);
BUILTIN_FUNCTION(F_Exp);
BUILTIN_FUNCTION(F_Ln);
BUILTIN_FUNCTION(F_Log2);
BUILTIN_FUNCTION(F_Log10);
BUILTIN_FUNCTION(F_Sin);
BUILTIN_FUNCTION(F_Cos);
BUILTIN_FUNCTION(F_Tan);
BUILTIN_FUNCTION(F_ArcSin);
BUILTIN_FUNCTION(F_ArcCos);
BUILTIN_FUNCTION(F_ArcTan);
BUILTIN_FUNCTION(F_ArcTan2);
BUILTIN_FUNCTION(F_DSin);
BUILTIN_FUNCTION(F_DCos);
BUILTIN_FUNCTION(F_DTan);
BUILTIN_FUNCTION(F_DArcSin);
BUILTIN_FUNCTION(F_DArcCos);
BUILTIN_FUNCTION(F_DArcTan);
BUILTIN_FUNCTION(F_DArcTan2);
BUILTIN_FUNCTION(F_DegToRad);
BUILTIN_FUNCTION(F_RadToDeg);
BUILTIN_FUNCTION(F_Power);
BUILTIN_FUNCTION(F_LogN);
// Serves both min, registered with -1, and min3, registered with 3; F_Max is paired in the same
// way.
BUILTIN_FUNCTION(F_Min);
BUILTIN_FUNCTION(F_Max);
BUILTIN_FUNCTION(F_Mean);
BUILTIN_FUNCTION(F_Median);
BUILTIN_FUNCTION(F_Choose);
BUILTIN_FUNCTION(F_Clamp);
BUILTIN_FUNCTION(F_Lerp);
// The five conversions from here to F_Ptr leave the result as it was when they get no argument.
BUILTIN_FUNCTION(F_Real);
BUILTIN_FUNCTION(F_Bool);
BUILTIN_FUNCTION(F_String);
BUILTIN_FUNCTION(F_Int64);
BUILTIN_FUNCTION(F_Ptr);
BUILTIN_FUNCTION(F_StringFormat);
BUILTIN_FUNCTION(F_Chr);
BUILTIN_FUNCTION(F_AnsiChar);
// This handler, F_StringCopy, F_StringCharAt and F_StringOrdAt each have a second function in the
// last field of their table row, so look at both when changing one.
BUILTIN_FUNCTION(F_Ord);
BUILTIN_FUNCTION(F_StringLength);
BUILTIN_FUNCTION(F_StringPos);
BUILTIN_FUNCTION(F_StringCopy);
BUILTIN_FUNCTION(F_StringCharAt);
BUILTIN_FUNCTION(F_StringOrdAt);
BUILTIN_FUNCTION(F_StringByteLength);
BUILTIN_FUNCTION(F_StringByteAt);
BUILTIN_FUNCTION(F_StringSetByteAt);
BUILTIN_FUNCTION(F_StringDelete);
BUILTIN_FUNCTION(F_StringInsert);
BUILTIN_FUNCTION(F_StringLower);
BUILTIN_FUNCTION(F_StringUpper);
BUILTIN_FUNCTION(F_StringRepeat);
BUILTIN_FUNCTION(F_StringLetters);
BUILTIN_FUNCTION(F_StringDigits);
BUILTIN_FUNCTION(F_StringLettersDigits);
BUILTIN_FUNCTION(F_StringReplace);
BUILTIN_FUNCTION(F_StringReplaceAll);
BUILTIN_FUNCTION(F_StringCount);
BUILTIN_FUNCTION(F_StringHashToNewline);
BUILTIN_FUNCTION(F_PointDistance);
BUILTIN_FUNCTION(F_PointDirection);
BUILTIN_FUNCTION(F_LengthDirX);
BUILTIN_FUNCTION(F_LengthDirY);
BUILTIN_FUNCTION(F_PointDistance3D);
BUILTIN_FUNCTION(F_DotProduct);
BUILTIN_FUNCTION(F_DotProductNormalised);
BUILTIN_FUNCTION(F_DotProduct3D);
BUILTIN_FUNCTION(F_DotProduct3DNormalised);
BUILTIN_FUNCTION(F_MathSetEpsilon);
BUILTIN_FUNCTION(F_MathGetEpsilon);
BUILTIN_FUNCTION(F_AngleDifference);

namespace {

// WithArguments takes the handler and a number as template arguments, so each wrapped row gets a
// function fixed at compile time; the type and array handlers, which test argc themselves, are
// entered bare. The wrapper's number and the registered count are separate values:
// angle_difference has 2 and 1. Likewise array_get_2D is registered with 2 while F_ArrayGet2D acts
// only on exactly 3 arguments. The 112 handlers serve 117 names, because five rows are second
// names for a handler already listed.
constexpr BuiltinTableEntry kMathFunctions[] = {
    {"is_bool", F_IsBool, 1},
    {"is_real", F_IsReal, 1},
    {"is_string", F_IsString, 1},
    {"is_array", F_IsArray, 1},
    {"is_undefined", F_IsUndefined, 1},
    {"is_int32", F_IsInt32, 1},
    {"is_int64", F_IsInt64, 1},
    {"is_ptr", F_IsPtr, 1},
    {"is_vec3", F_IsVec3, 1},
    {"is_vec4", F_IsVec4, 1},
    {"is_matrix", F_IsMatrix, 1},
    {"typeof", F_Typeof, 1},
    {"array_length_1d", F_ArrayLength1D, 1},
    {"array_length_2d", F_ArrayLength2D, 2},
    {"array_height_2d", F_ArrayHeight2D, 1},
    {"array_get", F_ArrayGet, 2},
    {"array_set", F_ArraySet, 3},
    {"array_set_pre", F_ArraySetPre, 3},
    {"array_set_post", F_ArraySetPost, 3},
    {"array_get_2D", F_ArrayGet2D, 2},
    {"array_set_2D", F_ArraySet2D, 3},
    {"array_set_2D_pre", F_ArraySet2DPre, 3},
    {"array_set_2D_post", F_ArraySet2DPost, 3},
    {"array_equals", F_ArrayEquals, 2},
    {"array_create", F_ArrayCreate, -1},
    {"array_copy", F_ArrayCopy, 5},
    {"random", WithArguments<F_Random, 1>, 1},
    {"random_range", WithArguments<F_RandomRange, 2>, 2},
    {"irandom", WithArguments<F_IRandom, 1>, 1},
    {"irandom_range", WithArguments<F_IRandomRange, 2>, 2},
    {"random_use_old_version", WithArguments<F_RandomUseOldVersion, 1>, 1},
    {"random_set_seed", WithArguments<F_RandomSetSeed, 1>, 1},
    {"random_get_seed", F_RandomGetSeed, 0},
    {"randomize", F_Randomize, 0},
    {"randomise", F_Randomize, 0},
    {"abs", WithArguments<F_Abs, 1>, 1},
    {"round", WithArguments<F_Round, 1>, 1},
    {"floor", WithArguments<F_Floor, 1>, 1},
    {"ceil", WithArguments<F_Ceil, 1>, 1},
    {"sign", WithArguments<F_Sign, 1>, 1},
    {"frac", WithArguments<F_Frac, 1>, 1},
    {"sqrt", WithArguments<F_Sqrt, 1>, 1},
    {"sqr", WithArguments<F_Sqr, 1>, 1},
    {"exp", WithArguments<F_Exp, 1>, 1},
    {"ln", WithArguments<F_Ln, 1>, 1},
    {"log2", WithArguments<F_Log2, 1>, 1},
    {"log10", WithArguments<F_Log10, 1>, 1},
    {"sin", WithArguments<F_Sin, 1>, 1},
    {"cos", WithArguments<F_Cos, 1>, 1},
    {"tan", WithArguments<F_Tan, 1>, 1},
    {"arcsin", WithArguments<F_ArcSin, 1>, 1},
    {"arccos", WithArguments<F_ArcCos, 1>, 1},
    {"arctan", WithArguments<F_ArcTan, 1>, 1},
    {"arctan2", WithArguments<F_ArcTan2, 2>, 2},
    {"dsin", WithArguments<F_DSin, 1>, 1},
    {"dcos", WithArguments<F_DCos, 1>, 1},
    {"dtan", WithArguments<F_DTan, 1>, 1},
    {"darcsin", WithArguments<F_DArcSin, 1>, 1},
    {"darccos", WithArguments<F_DArcCos, 1>, 1},
    {"darctan", WithArguments<F_DArcTan, 1>, 1},
    {"darctan2", WithArguments<F_DArcTan2, 2>, 2},
    {"degtorad", WithArguments<F_DegToRad, 1>, 1},
    {"radtodeg", WithArguments<F_RadToDeg, 1>, 1},
    {"power", WithArguments<F_Power, 2>, 2},
    {"logn", WithArguments<F_LogN, 2>, 2},
    {"min", F_Min, -1},
    {"max", F_Max, -1},
    {"min3", F_Min, 3},
    {"max3", F_Max, 3},
    {"mean", F_Mean, -1},
    {"median", F_Median, -1},
    {"choose", F_Choose, -1},
    {"clamp", WithArguments<F_Clamp, 3>, 3},
    {"lerp", WithArguments<F_Lerp, 3>, 3},
    {"real", F_Real, 1},
    {"bool", F_Bool, 1},
    {"string", F_String, 1},
    {"int64", F_Int64, 1},
    {"ptr", F_Ptr, 1},
    {"string_format", WithArguments<F_StringFormat, 3>, 3},
    {"chr", WithArguments<F_Chr, 1>, 1},
    {"ansi_char", WithArguments<F_AnsiChar, 1>, 1},
    {"ord", WithArguments<F_Ord, 1>, 1, 0, FastOrd},
    {"string_length", WithArguments<F_StringLength, 1>, 1},
    {"string_pos", WithArguments<F_StringPos, 2>, 2},
    {"string_copy", WithArguments<F_StringCopy, 3>, 3, 0, FastStringCopy},
    {"string_char_at", WithArguments<F_StringCharAt, 2>, 2, 0, FastStringCharAt},
    {"string_ord_at", WithArguments<F_StringOrdAt, 2>, 2, 0, FastStringOrdAt},
    {"string_byte_length", WithArguments<F_StringByteLength, 1>, 1},
    {"string_byte_at", WithArguments<F_StringByteAt, 2>, 2},
    {"string_set_byte_at", WithArguments<F_StringSetByteAt, 3>, 3},
    {"string_delete", WithArguments<F_StringDelete, 3>, 3},
    {"string_insert", WithArguments<F_StringInsert, 3>, 3},
    {"string_lower", WithArguments<F_StringLower, 1>, 1},
    {"string_upper", WithArguments<F_StringUpper, 1>, 1},
    {"string_repeat", WithArguments<F_StringRepeat, 2>, 2},
    {"string_letters", WithArguments<F_StringLetters, 1>, 1},
    {"string_digits", WithArguments<F_StringDigits, 1>, 1},
    {"string_lettersdigits", WithArguments<F_StringLettersDigits, 1>, 1},
    {"string_replace", WithArguments<F_StringReplace, 3>, 3},
    {"string_replace_all", WithArguments<F_StringReplaceAll, 3>, 3},
    {"string_count", WithArguments<F_StringCount, 2>, 2},
    {"string_hash_to_newline", WithArguments<F_StringHashToNewline, 1>, 1},
    {"point_distance", WithArguments<F_PointDistance, 4>, 4},
    {"point_direction", WithArguments<F_PointDirection, 4>, 4},
    {"lengthdir_x", WithArguments<F_LengthDirX, 2>, 2},
    {"lengthdir_y", WithArguments<F_LengthDirY, 2>, 2},
    {"point_distance_3d", WithArguments<F_PointDistance3D, 6>, 6},
    {"dot_product", WithArguments<F_DotProduct, 4>, 4},
    {"dot_product_normalised", WithArguments<F_DotProductNormalised, 4>, 4},
    {"dot_product_normalized", WithArguments<F_DotProductNormalised, 4>, 4},
    {"dot_product_3d", WithArguments<F_DotProduct3D, 6>, 6},
    {"dot_product_3d_normalised", WithArguments<F_DotProduct3DNormalised, 6>, 6},
    {"dot_product_3d_normalized", WithArguments<F_DotProduct3DNormalised, 6>, 6},
    {"math_set_epsilon", WithArguments<F_MathSetEpsilon, 1>, 1},
    {"math_get_epsilon", F_MathGetEpsilon, 0},
    {"angle_difference", WithArguments<F_AngleDifference, 2>, 1},
};

}  // namespace

// Passes the table as a whole, so a new row needs no change here. The table and its name literals
// have static storage and outlive this call.
void InitMathFunctions() { BuiltinFunction_AddTable(kMathFunctions); }
