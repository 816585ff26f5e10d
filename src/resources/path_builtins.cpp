// The path built-ins: create, edit, transform and query paths from script.
// Every handler reads all of its arguments before it looks the path up, so a
// wrong argument type is reported whether or not the path exists. A missing
// path gives the query's stated default; the editing handlers then do
// nothing, and only duplicate, append and delete say so.
#include "resources/path.h"
#include "values/getters.h"
#include "vm/builtin_registry.h"
#include "vm/builtin_result.h"
#include "vm/errors.h"

namespace {

// Serves the handlers whose only argument is the path index. It gives null for an index out of
// range or an empty slot, so every handler that uses it has to test the pointer before reading
// through it.
CPath* PathArg(KXValue* args) { return Path_Data(KXGI32(args, 0)); }

BUILTIN_FUNCTION(F_PathName) { SetResultString(result, Path_GetName(KXGI32(args, 0))); }

BUILTIN_FUNCTION(F_PathExists) { SetResultReal(result, Path_Exists(KXGI32(args, 0)) ? 1 : 0); }

BUILTIN_FUNCTION(F_PathGetLength) {
    const CPath* p = PathArg(args);
    SetResultReal(result, p ? p->GetLength() : -1);
}

// The stored time is multiplied by the script's factor on the way out, so a path time of 40 with
// factor 0.5 gives 20. The -1 for a missing path is not scaled and stays -1 whatever the factor.
BUILTIN_FUNCTION(F_PathGetTime) {
    const int32_t index = KXGI32(args, 0);
    const float factor = KXGF(args, 1);
    const CPath* p = Path_Data(index);
    SetResultReal(result, p ? p->GetTime() * factor : -1);
}

BUILTIN_FUNCTION(F_PathGetKind) {
    const CPath* p = PathArg(args);
    SetResultReal(result, p ? p->GetKind() : -1);
}

// A missing path gives 0, the same answer as an open path. The kind, precision and point count
// give -1 instead, so a script that must tell the two cases apart can use those or path_exists.
BUILTIN_FUNCTION(F_PathGetClosed) {
    const CPath* p = PathArg(args);
    SetResultReal(result, p && p->GetClosed() ? 1 : 0);
}

BUILTIN_FUNCTION(F_PathGetPrecision) {
    const CPath* p = PathArg(args);
    SetResultReal(result, p ? p->GetPrecision() : -1);
}

BUILTIN_FUNCTION(F_PathGetNumber) {
    const CPath* p = PathArg(args);
    SetResultReal(result, p ? p->GetCount() : -1);
}

// One handler body serves x, y and speed; the member pointer in the template argument picks the
// field. Two different misses give different answers: with a missing path the result is -1, while
// a bad point index on an existing path gets GetPoint's default, so the speed reads 1 and the
// coordinates read 0.
template <float PathPoint::*field>
BUILTIN_FUNCTION(F_PathGetPointField) {
    const int32_t index = KXGI32(args, 0);
    const int32_t n = KXGI32(args, 1);
    const CPath* p = Path_Data(index);
    SetResultReal(result, p ? p->GetPoint(n).*field : -1);
}

// The member function in the template argument selects x, y or speed along the curve. The position
// is a fraction of the curve's length, not a point number, so 0.5 means halfway by distance. As -1
// is also a possible coordinate, a script needs path_exists to be sure that a path was there.
template <float (CPath::*read)(float) const>
BUILTIN_FUNCTION(F_PathGetAt) {
    const int32_t index = KXGI32(args, 0);
    const float position = KXGF(args, 1);
    const CPath* p = Path_Data(index);
    SetResultReal(result, p ? (p->*read)(position) : -1);
}

// The kind is passed on unchecked because SetKind makes the choice: 1 is smooth, and a value such
// as 7 becomes straight.
BUILTIN_FUNCTION(F_PathSetKind) {
    const int32_t index = KXGI32(args, 0);
    const int32_t kind = KXGI32(args, 1);
    if (CPath* p = Path_Data(index)) p->SetKind(kind);
}

BUILTIN_FUNCTION(F_PathSetClosed) {
    const int32_t index = KXGI32(args, 0);
    const bool closed = KXGB(args, 1);
    if (CPath* p = Path_Data(index)) p->SetClosed(closed);
}

// No range check is needed here: SetPrecision clamps to 0..8, so 12 is stored as 8.
BUILTIN_FUNCTION(F_PathSetPrecision) {
    const int32_t index = KXGI32(args, 0);
    const int32_t precision = KXGI32(args, 1);
    if (CPath* p = Path_Data(index)) p->SetPrecision(precision);
}

BUILTIN_FUNCTION(F_PathAdd) { SetResultReal(result, Path_Add()); }

// Existence is tested before the copy so that a missing source is reported and gives 0. Without
// the test the script would receive Path_Duplicate's own -1 and no message from this handler.
BUILTIN_FUNCTION(F_PathDuplicate) {
    const int32_t index = KXGI32(args, 0);
    if (!Path_Exists(index)) {
        Error_ReportRuntime("Trying to duplicate non-existing path.", false);
        SetResultReal(result, 0);
        return;
    }
    SetResultReal(result, Path_Duplicate(index));
}

// Neither index is looked up here. Path_Assign judges both, and any refusal ends in the same
// message.
BUILTIN_FUNCTION(F_PathAssign) {
    const int32_t target = KXGI32(args, 0);
    const int32_t source = KXGI32(args, 1);
    if (!Path_Assign(target, source)) Error_ReportRuntime("Error assigning a path.", false);
}

// The destination is tested before the source, so when both are missing only the first message
// appears. The two indexes may be equal; p and q then point to the same path, and Append has to
// cope with reading the points it is extending.
BUILTIN_FUNCTION(F_PathAppend) {
    const int32_t index = KXGI32(args, 0);
    const int32_t otherIndex = KXGI32(args, 1);
    CPath* p = Path_Data(index);
    if (!p) {
        Error_ReportRuntime("Appending to non-existing path.", false);
        return;
    }
    const CPath* q = Path_Data(otherIndex);
    if (!q) {
        Error_ReportRuntime("Appending a non-existing path.", false);
        return;
    }
    p->Append(q);
}

BUILTIN_FUNCTION(F_PathDelete) {
    const int32_t index = KXGI32(args, 0);
    if (!Path_Exists(index)) {
        Error_ReportRuntime("Trying to delete non-existing path.", false);
        SetResultReal(result, 0);
        return;
    }
    SetResultReal(result, Path_Delete(index) ? 1 : 0);
}

// The new point's index from AddPoint is not handed to the script. Each added point recomputes the
// whole curve, so building a path of 100 points this way recomputes it 100 times.
BUILTIN_FUNCTION(F_PathAddPoint) {
    const int32_t index = KXGI32(args, 0);
    const float x = KXGF(args, 1), y = KXGF(args, 2), speed = KXGF(args, 3);
    if (CPath* p = Path_Data(index)) p->AddPoint(x, y, speed);
}

// The position n may equal the point count, which adds at the end: with 3 points, 3 is accepted
// and 4 does nothing.
BUILTIN_FUNCTION(F_PathInsertPoint) {
    const int32_t index = KXGI32(args, 0);
    const int32_t n = KXGI32(args, 1);
    const float x = KXGF(args, 2), y = KXGF(args, 3), speed = KXGF(args, 4);
    if (CPath* p = Path_Data(index)) p->InsertPoint(n, x, y, speed);
}

// Unlike insertion, n must name an existing point: with 3 points only 0, 1 and 2 have an effect.
BUILTIN_FUNCTION(F_PathChangePoint) {
    const int32_t index = KXGI32(args, 0);
    const int32_t n = KXGI32(args, 1);
    const float x = KXGF(args, 2), y = KXGF(args, 3), speed = KXGF(args, 4);
    if (CPath* p = Path_Data(index)) p->ChangePoint(n, x, y, speed);
}

BUILTIN_FUNCTION(F_PathDeletePoint) {
    const int32_t index = KXGI32(args, 0);
    const int32_t n = KXGI32(args, 1);
    if (CPath* p = Path_Data(index)) p->DeletePoint(n);
}

// Shared by the edits that take nothing but the path: clear, reverse, mirror and flip. A new CPath
// method fits here only if it has no parameters and returns void.
template <void (CPath::*change)()>
BUILTIN_FUNCTION(F_PathChange) {
    if (CPath* p = PathArg(args)) (p->*change)();
}

BUILTIN_FUNCTION(F_PathRotate) {
    const int32_t index = KXGI32(args, 0);
    const float angle = KXGF(args, 1);
    if (CPath* p = Path_Data(index)) p->Rotate(angle);
}

BUILTIN_FUNCTION(F_PathRescale) {
    const int32_t index = KXGI32(args, 0);
    const float sx = KXGF(args, 1), sy = KXGF(args, 2);
    if (CPath* p = Path_Data(index)) p->Rescale(sx, sy);
}

BUILTIN_FUNCTION(F_PathShift) {
    const int32_t index = KXGI32(args, 0);
    const float dx = KXGF(args, 1), dy = KXGF(args, 2);
    if (CPath* p = Path_Data(index)) p->Shift(dx, dy);
}

// The last number in an entry is the argument count. No handler in this table tests argc, so the
// number must be one more than the highest argument index the handler reads: path_insert_point
// reads args 0 to 4 and is entered with 5.
constexpr BuiltinTableEntry kPathFunctions[] = {
    {"path_name", F_PathName, 1},
    {"path_exists", F_PathExists, 1},
    {"path_get_name", F_PathName, 1},
    {"path_get_length", F_PathGetLength, 1},
    {"path_get_time", F_PathGetTime, 2},
    {"path_get_kind", F_PathGetKind, 1},
    {"path_get_closed", F_PathGetClosed, 1},
    {"path_get_precision", F_PathGetPrecision, 1},
    {"path_get_number", F_PathGetNumber, 1},
    {"path_get_point_x", F_PathGetPointField<&PathPoint::x>, 2},
    {"path_get_point_y", F_PathGetPointField<&PathPoint::y>, 2},
    {"path_get_point_speed", F_PathGetPointField<&PathPoint::speed>, 2},
    {"path_get_x", F_PathGetAt<&CPath::GetX>, 2},
    {"path_get_y", F_PathGetAt<&CPath::GetY>, 2},
    {"path_get_speed", F_PathGetAt<&CPath::GetSpeed>, 2},
    {"path_set_kind", F_PathSetKind, 2},
    {"path_set_closed", F_PathSetClosed, 2},
    {"path_set_precision", F_PathSetPrecision, 2},
    {"path_add", F_PathAdd, 0},
    {"path_duplicate", F_PathDuplicate, 1},
    {"path_assign", F_PathAssign, 2},
    {"path_append", F_PathAppend, 2},
    {"path_delete", F_PathDelete, 1},
    {"path_add_point", F_PathAddPoint, 4},
    {"path_insert_point", F_PathInsertPoint, 5},
    {"path_change_point", F_PathChangePoint, 5},
    {"path_delete_point", F_PathDeletePoint, 2},
    {"path_clear_points", F_PathChange<&CPath::Clear>, 1},
    {"path_reverse", F_PathChange<&CPath::Reverse>, 1},
    {"path_mirror", F_PathChange<&CPath::Mirror>, 1},
    {"path_flip", F_PathChange<&CPath::Flip>, 1},
    {"path_rotate", F_PathRotate, 2},
    {"path_rescale", F_PathRescale, 3},
    {"path_shift", F_PathShift, 3},
};

}  // namespace

// Called by InitResourceFunctions between the script and time-line tables.
void InitPathFunctions() { BuiltinFunction_AddTable(kPathFunctions); }
