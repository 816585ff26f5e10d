// The matrix_* and frustum_* built-ins: the back end's view, projection and
// world matrices read and written as arrays of 16 reals, matrices built and
// multiplied, points transformed, the script-side matrix stack and the
// frustum's sphere test. Matrix errors end the game unless marked otherwise.
#include <cstdint>

#include "graphics/backend.h"
#include "graphics/d3d/matrix_stack.h"
#include "graphics/d3d/three_d_functions.h"
#include "graphics/graphics.h"
#include "platform/matrix.h"
#include "values/getters.h"
#include "values/value.h"
#include "vm/builtin_result.h"
#include "vm/errors.h"

namespace {

// A value can be of array kind and still hold a null pointer, so both are tested here; callers may
// follow pRefArray once this gives true.
bool IsArray(const KXValue& v) { return KXValue_Kind(&v) == VALUE_ARRAY && v.pRefArray != nullptr; }

// The first row of an array argument when it holds exactly 16 elements.
bool ReadMatrix(const KXValue& v, float out[16]) {
    // The shape is checked in full before the first write, so out is untouched when this gives
    // false. Rows after the first are not looked at, and 15 or 17 elements both fail.
    if (!IsArray(v)) return false;
    const RefCountedArray* a = v.pRefArray;
    if (a->length < 1 || a->pArray == nullptr || a->pArray[0].length != 16 || a->pArray[0].pArray == nullptr)
        return false;
    for (int i = 0; i < 16; ++i) {
        const KXValue& e = a->pArray[0].pArray[i];
        // Reals are read directly and other kinds are converted; either way the element ends as a
        // float, so a script's 0.1 is held as about 0.10000000149.
        out[i] = static_cast<float>(KXValue_Kind(&e) == VALUE_REAL ? e.val : KXValue_ToReal(&e));
    }
    return true;
}

// Widening a float to a double is exact, so a matrix that goes out to a script and comes back
// through ReadMatrix unchanged has the same 16 floats.
void SetMatrixResult(KXValue* result, const float m[16]) {
    double values[16];
    for (int i = 0; i < 16; ++i) values[i] = m[i];
    SetResultRealArray(result, values, 16);
}

bool MatrixKind(int32_t kind) {
    // The unsigned cast folds both range ends into one test: -1 becomes 4294967295 and fails like
    // 3 does, which leaves 0, 1 and 2.
    if (static_cast<uint32_t>(kind) <= 2) return true;
    Error_ReportRuntime("Illegal matrix type", true);
    return false;
}

float MatrixF(const KXValue* args, int i) { return KXGF(args, i); }

BUILTIN_FUNCTION(F_MatrixGet) {
    if (argc < 1) {
        Error_ReportRuntime("Illegal argument count or type", true);
        return;
    }
    const int32_t kind = KXGI32(args, 0);
    // MatrixKind has reported the error already, so its callers just return, before the kind can
    // reach the back end.
    if (!MatrixKind(kind)) return;
    float m[16];
    GR_GetMatrix(kind, m);
    // The script gets a copy: writing to the returned array changes nothing in the back end until
    // it is handed to matrix_set.
    SetMatrixResult(result, m);
}

BUILTIN_FUNCTION(F_MatrixSet) {
    if (argc != 2) {
        Error_ReportRuntime("Illegal argument count or type", true);
        return;
    }
    const int32_t kind = KXGI32(args, 0);
    if (!MatrixKind(kind)) return;
    float m[16];
    if (!ReadMatrix(args[1], m)) {
        Error_ReportRuntime("Illegal matrix", true);
        return;
    }
    // Cull bounds depend on the world matrix alone here, so setting the view or projection leaves
    // them standing. This runs after the validation, so a rejected matrix invalidates nothing.
    if (kind == kMatrixWorld) Graphics_InvalidateCullBounds();
    GR_SetMatrix(kind, m);
}

BUILTIN_FUNCTION(F_MatrixBuildIdentity) {
    float m[16];
    Matrix_Identity(m);
    SetMatrixResult(result, m);
}

BUILTIN_FUNCTION(F_MatrixBuild) {
    // Exactly nine arguments are needed, whereas the look-at and projection builders below accept
    // extra ones and ignore them.
    if (argc != 9) {
        Error_ReportRuntime("Illegal argument count or type", true);
        return;
    }
    float m[16];
    Matrix_Build(m, MatrixF(args, 0), MatrixF(args, 1), MatrixF(args, 2), MatrixF(args, 3), MatrixF(args, 4),
                 MatrixF(args, 5), MatrixF(args, 6), MatrixF(args, 7), MatrixF(args, 8));
    SetMatrixResult(result, m);
}

BUILTIN_FUNCTION(F_MatrixBuildLookat) {
    if (argc < 9) {
        Error_ReportRuntime("Illegal argument count or type", true);
        return;
    }
    // The nine arguments are three points of three: 0 to 2 the eye, 3 to 5 the target, 6 to 8 the
    // up direction.
    const float eye[3] = {MatrixF(args, 0), MatrixF(args, 1), MatrixF(args, 2)};
    const float target[3] = {MatrixF(args, 3), MatrixF(args, 4), MatrixF(args, 5)};
    const float up[3] = {MatrixF(args, 6), MatrixF(args, 7), MatrixF(args, 8)};
    float m[16];
    Matrix_LookAt(m, eye, target, up);
    SetMatrixResult(result, m);
}

BUILTIN_FUNCTION(F_MatrixBuildProjectionOrtho) {
    if (argc < 4) {
        Error_ReportRuntime("Illegal argument count or type", true);
        return;
    }
    float m[16];
    Matrix_Ortho(m, MatrixF(args, 0), MatrixF(args, 1), MatrixF(args, 2), MatrixF(args, 3));
    SetMatrixResult(result, m);
}

BUILTIN_FUNCTION(F_MatrixBuildProjectionPerspective) {
    if (argc < 4) {
        Error_ReportRuntime("Illegal argument count or type", true);
        return;
    }
    const float w = MatrixF(args, 0), h = MatrixF(args, 1);
    // A perspective projection divides by the width and height of its view volume, so zero has no
    // finite matrix. The test is on the narrowed floats, so a real too small for a float counts as
    // zero too.
    if (w == 0.0f || h == 0.0f) {
        Error_ReportRuntime("matrix_build_projection_perspective() - can't have width or height of zero", true);
        return;
    }
    float m[16];
    Matrix_Perspective(m, w, h, MatrixF(args, 2), MatrixF(args, 3));
    SetMatrixResult(result, m);
}

BUILTIN_FUNCTION(F_MatrixBuildProjectionPerspectiveFov) {
    if (argc < 4) {
        Error_ReportRuntime("Illegal argument count or type", true);
        return;
    }
    const float fov = MatrixF(args, 0), aspect = MatrixF(args, 1);
    // The projection scales by the cotangent of half the angle and divides by the aspect, so a
    // zero in either has no finite result.
    if (fov == 0.0f || aspect == 0.0f) {
        Error_ReportRuntime("matrix_build_projection_perspective_fov() - can't have fov or aspect of zero", true);
        return;
    }
    float m[16];
    // The script gives the angle in degrees and the factor is pi / 180: 60 becomes about 1.0472
    // radians. The aspect and the two depth limits pass through as they are.
    Matrix_PerspectiveFov(m, fov * 0.017453292f, aspect, MatrixF(args, 2), MatrixF(args, 3));
    SetMatrixResult(result, m);
}

BUILTIN_FUNCTION(F_MatrixMultiply) {
    if (argc != 2) {
        Error_Fatal("Illegal argument count expected 2 got %d", argc);
        return;
    }
    // Testing for arrays apart from ReadMatrix only serves to give a wrong type and a wrong size
    // different messages.
    if (!IsArray(args[0]) || !IsArray(args[1])) {
        Error_Fatal("Illegal argument type expected array");
        return;
    }
    float a[16], b[16], m[16];
    if (!ReadMatrix(args[0], a) || !ReadMatrix(args[1], b)) {
        Error_Fatal("Illegal matrix expected array with 16 elements");
        return;
    }
    // With row vectors the left matrix acts first: multiplying a world matrix by a view matrix
    // gives one that applies world, then view. Both inputs were copied, so passing the same array
    // twice works.
    Matrix_Multiply(m, a, b);
    SetMatrixResult(result, m);
}

BUILTIN_FUNCTION(F_MatrixTransformVertex) {
    if (argc != 4) {
        Error_ReportRuntime("Illegal argument count or type", true);
        return;
    }
    if (!IsArray(args[0])) {
        Error_ReportRuntime("Illegal argument type", true);
        return;
    }
    float m[16];
    if (!ReadMatrix(args[0], m)) {
        Error_ReportRuntime("Illegal matrix", true);
        return;
    }
    const float x = MatrixF(args, 1), y = MatrixF(args, 2), z = MatrixF(args, 3);
    // The point is a row vector with w = 1, so elements 12 to 14 add the translation: an identity
    // with m[12] = 10 takes (1, 2, 3) to (11, 2, 3). The fourth column is not used and there is no
    // divide by w, so a projection matrix gives undivided clip coordinates.
    const double out[3] = {x * m[0] + y * m[4] + z * m[8] + m[12], x * m[1] + y * m[5] + z * m[9] + m[13],
                           x * m[2] + y * m[6] + z * m[10] + m[14]};
    SetResultRealArray(result, out, 3);
}

// The planes are a snapshot of the view and projection at this call; after either changes, the
// script must call this again before testing spheres. The world matrix takes no part, so spheres
// are tested in the space the view matrix starts from.
BUILTIN_FUNCTION(F_FrustumBuild) {
    float view[16], projection[16];
    GR_GetMatrix(kMatrixView, view);
    GR_GetMatrix(kMatrixProjection, projection);
    Frustum_Build(view, projection);
}

BUILTIN_FUNCTION(F_FrustumTestSphere) {
    // Too few arguments raise no error here; the result is simply left as the caller set it.
    if (argc < 4) return;
    SetResultReal(
        result, Frustum_TestSphere(MatrixF(args, 0), MatrixF(args, 1), MatrixF(args, 2), MatrixF(args, 3)) ? 1.0 : 0.0);
}

BUILTIN_FUNCTION(F_MatrixStackPush) {
    if (argc > 1) {
        Error_ReportRuntime("matrix_stack_push() - argument must be matrix", false);
        return;
    }
    // The base takes one of the 51 entries, so a depth of 50 is full. Testing here first means the
    // pushes below cannot fail, which is why their return value is ignored.
    if (MatrixStack_Depth() >= kMatrixStackSize - 1) {
        Error_ReportRuntime("matrix_stack_push() - stack is full", true);
        return;
    }
    // Without an argument the current top is duplicated, so a script can change the copy and get
    // the old matrix back with a pop.
    if (argc == 0) {
        MatrixStack_Push(nullptr);
        return;
    }
    if (!IsArray(args[0])) {
        Error_ReportRuntime("matrix_stack_push() - argument must be matrix", false);
        return;
    }
    float m[16];
    // An array of the wrong shape is reported with true, a value that is no array with false; the
    // stack is unchanged in both cases.
    if (!ReadMatrix(args[0], m)) {
        Error_ReportRuntime("matrix_stack_multiply() - matrix not valid", true);
        return;
    }
    MatrixStack_Push(m);
}

BUILTIN_FUNCTION(F_MatrixStackPop) { MatrixStack_Pop(); }

BUILTIN_FUNCTION(F_MatrixStackSet) {
    if (argc != 1 || !IsArray(args[0])) {
        Error_ReportRuntime("matrix_stack_set() - expects matrix", false);
        return;
    }
    float m[16];
    if (!ReadMatrix(args[0], m)) {
        Error_ReportRuntime("matrix_stack_set() - Illegal matrix", true);
        return;
    }
    // This replaces the top entry without multiplying, so the entries beneath have no effect on
    // it, unlike a pushed matrix.
    MatrixStack_Set(m);
}

BUILTIN_FUNCTION(F_MatrixStackClear) { MatrixStack_Clear(); }

BUILTIN_FUNCTION(F_MatrixStackTop) {
    float m[16];
    MatrixStack_Top(m);
    SetMatrixResult(result, m);
}

// Empty means that only the base is left. matrix_stack_top still gives a matrix then, and not
// always the identity, since matrix_stack_set can write the base.
BUILTIN_FUNCTION(F_MatrixStackIsEmpty) { SetResultReal(result, MatrixStack_Depth() == 0 ? 1.0 : 0.0); }

// The number after each handler is the smallest argument count that passes the handler's own
// check; matrix_stack_push has 0 because its matrix is optional.
constexpr BuiltinTableEntry kMatrixHandlers[] = {
    {"matrix_get", F_MatrixGet, 1, 1},
    {"matrix_set", F_MatrixSet, 2, 1},
    {"matrix_build_identity", F_MatrixBuildIdentity, 0, 1},
    {"matrix_build", F_MatrixBuild, 9, 1},
    {"matrix_build_lookat", F_MatrixBuildLookat, 9, 1},
    {"matrix_build_projection_ortho", F_MatrixBuildProjectionOrtho, 4, 1},
    {"matrix_build_projection_perspective", F_MatrixBuildProjectionPerspective, 4, 1},
    {"matrix_build_projection_perspective_fov", F_MatrixBuildProjectionPerspectiveFov, 4, 1},
    {"matrix_multiply", F_MatrixMultiply, 2, 1},
    {"matrix_transform_vertex", F_MatrixTransformVertex, 4, 1},
    {"frustum_build", F_FrustumBuild, 0, 1},
    {"frustum_test_sphere", F_FrustumTestSphere, 4, 1},
    {"matrix_stack_push", F_MatrixStackPush, 0, 1},
    {"matrix_stack_pop", F_MatrixStackPop, 0, 1},
    {"matrix_stack_set", F_MatrixStackSet, 1, 1},
    {"matrix_stack_clear", F_MatrixStackClear, 0, 1},
    {"matrix_stack_top", F_MatrixStackTop, 0, 1},
    {"matrix_stack_is_empty", F_MatrixStackIsEmpty, 0, 1},
};

}  // namespace

// The span points at a table with static storage, so it stays valid for the whole run.
std::span<const BuiltinTableEntry> ThreeDHandlers_Matrix() { return kMatrixHandlers; }
