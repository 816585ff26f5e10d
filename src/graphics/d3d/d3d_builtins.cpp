// The d3d_* built-ins: 3D mode and switches, primitives and vertices,
// shapes, projections, world transforms and their stack, models and lights.
// Each reads its arguments and calls one operation of the 3D drawing code.
#include <cmath>
#include <cstdint>
#include <string>

#include "graphics/builtins/graphic_handlers.h"
#include "graphics/d3d/d3d_lights.h"
#include "graphics/d3d/model_3d.h"
#include "graphics/d3d/primitive_3d.h"
#include "graphics/d3d/three_d_functions.h"
#include "graphics/graphics.h"
#include "platform/console.h"
#include "platform/save_area.h"
#include "values/getters.h"
#include "vm/builtin_result.h"
#include "vm/errors.h"

namespace {

// Indexes count from 0 over the script's arguments. In the model handlers argument 0 is the model
// id, so their own values start at 1.
float D3dF(const KXValue* args, int i) { return KXGF(args, i); }
// Colours are read as signed 32-bit integers and reinterpreted without changing the bits: -1
// becomes 0xFFFFFFFF.
uint32_t D3dC(const KXValue* args, int i) { return static_cast<uint32_t>(KXGI32(args, i)); }
// Texture arguments may be pointers as well as plain integers, so they travel as 64 bits; a 32-bit
// read could cut a pointer short. Use this, not KXGI32, wherever a handler takes a texture.
int64_t T(const KXValue* args, int i) { return static_cast<int64_t>(KXGPtrOrInt(args, i)); }

// Start and end are the same call with opposite flags. The number returned is the answer of
// Graphics_Set3DMode, not the mode now in force.
BUILTIN_FUNCTION(F_D3DStart) { SetResultReal(result, Graphics_Set3DMode(true) ? 1.0 : 0.0); }
BUILTIN_FUNCTION(F_D3DEnd) { SetResultReal(result, Graphics_Set3DMode(false) ? 1.0 : 0.0); }
BUILTIN_FUNCTION(F_D3DSetPerspective) { Graphics_SetPerspective(KXGB(args, 0)); }
BUILTIN_FUNCTION(F_D3DSetHidden) { Graphics_SetHiddenSurfaceRemoval(KXGB(args, 0)); }
BUILTIN_FUNCTION(F_D3DSetDepth) { Graphics_SetDrawDepth(static_cast<float>(KXGR(args, 0))); }
BUILTIN_FUNCTION(F_D3DSetShading) { Graphics_SetShading(KXGB(args, 0)); }
BUILTIN_FUNCTION(F_D3DSetCulling) { Graphics_SetCulling(KXGB(args, 0)); }
BUILTIN_FUNCTION(F_D3DSetZWriteEnable) { Graphics_SetZWriteEnable(KXGB(args, 0)); }

BUILTIN_FUNCTION(F_D3DSetFog) {
    // The colour is rounded to the nearest integer (halves to even); start
    // and end go on as 16-bit values.
    const double colour = std::nearbyint(KXGR(args, 1));
    // The range test comes before the cast because converting a double that does not fit int64_t
    // is undefined. NaN fails both comparisons and so gives 0, as do infinities. Going through
    // int64_t makes negative values wrap instead of being undefined for unsigned: -1 becomes
    // 0xFFFFFFFF, and 4294967296 keeps only its low 32 bits, which are 0.
    const auto word = colour >= -9.2e18 && colour <= 9.2e18 ? static_cast<uint32_t>(static_cast<int64_t>(colour)) : 0u;
    // Only -32768 to 32767 passes through the narrowing unchanged; on the usual two's complement
    // targets 40000 arrives as -25536.
    Graphics_SetFog(KXGB(args, 0), word, static_cast<int16_t>(KXGI32(args, 2)), static_cast<int16_t>(KXGI32(args, 3)));
}

// ---- primitives -----------------------------------------------------------------------
BUILTIN_FUNCTION(F_D3DPrimitiveBegin) { Primitive_Begin(KXGI32(args, 0), -1); }
// Shares Primitive_Begin with the untextured form, which passes -1 as the texture. A script that
// gives -1 here therefore makes the same call as d3d_primitive_begin.
BUILTIN_FUNCTION(F_D3DPrimitiveBeginTexture) { Primitive_Begin(KXGI32(args, 0), T(args, 1)); }
// The begin, vertex and end handlers keep nothing between calls, so the primitive being built
// lives behind the Primitive functions. The script's call order is passed on as it is.
BUILTIN_FUNCTION(F_D3DPrimitiveEnd) { Primitive_End(); }
BUILTIN_FUNCTION(F_D3DVertex) { Primitive_Vertex(D3dF(args, 0), D3dF(args, 1), D3dF(args, 2)); }
// Argument 3 is the colour and must be read as an integer word; a float has 24 bits of precision
// and could not hold every 32-bit colour exactly. Argument 4 is a float again.
BUILTIN_FUNCTION(F_D3DVertexColour) {
    Primitive_VertexColour(D3dF(args, 0), D3dF(args, 1), D3dF(args, 2), D3dC(args, 3), D3dF(args, 4));
}
BUILTIN_FUNCTION(F_D3DVertexTexture) {
    Primitive_VertexTexture(D3dF(args, 0), D3dF(args, 1), D3dF(args, 2), D3dF(args, 3), D3dF(args, 4));
}
// The texture pair comes before the colour, which moves the colour from index 3 in
// F_D3DVertexColour to index 5 here. The getter has to move with it.
BUILTIN_FUNCTION(F_D3DVertexTextureColour) {
    Primitive_VertexTextureColour(D3dF(args, 0), D3dF(args, 1), D3dF(args, 2), D3dF(args, 3), D3dF(args, 4),
                                  D3dC(args, 5), D3dF(args, 6));
}
BUILTIN_FUNCTION(F_D3DVertexNormal) {
    Primitive_VertexNormal(D3dF(args, 0), D3dF(args, 1), D3dF(args, 2), D3dF(args, 3), D3dF(args, 4), D3dF(args, 5));
}
// The normal takes indexes 3 to 5, so the colour sits at 6 and its float at 7.
BUILTIN_FUNCTION(F_D3DVertexNormalColour) {
    Primitive_VertexNormalColour(D3dF(args, 0), D3dF(args, 1), D3dF(args, 2), D3dF(args, 3), D3dF(args, 4),
                                 D3dF(args, 5), D3dC(args, 6), D3dF(args, 7));
}
BUILTIN_FUNCTION(F_D3DVertexNormalTexture) {
    Primitive_VertexNormalTexture(D3dF(args, 0), D3dF(args, 1), D3dF(args, 2), D3dF(args, 3), D3dF(args, 4),
                                  D3dF(args, 5), D3dF(args, 6), D3dF(args, 7));
}
// The fullest vertex form shows the order the others follow: position at 0 to 2, normal at 3 to 5,
// texture pair at 6 and 7, colour at 8 and a last float at 9. The shorter forms leave groups out
// and close the gap, so an index means different things from one handler to the next.
BUILTIN_FUNCTION(F_D3DVertexNormalTextureColour) {
    Primitive_VertexNormalTextureColour(D3dF(args, 0), D3dF(args, 1), D3dF(args, 2), D3dF(args, 3), D3dF(args, 4),
                                        D3dF(args, 5), D3dF(args, 6), D3dF(args, 7), D3dC(args, 8), D3dF(args, 9));
}

// ---- shapes ---------------------------------------------------------------------------
BUILTIN_FUNCTION(F_D3DDrawBlock) {
    // In the six shape handlers the texture is at index 6, after six coordinates, and goes through
    // T; the two floats after it are at 7 and 8.
    Shape_DrawBlock(D3dF(args, 0), D3dF(args, 1), D3dF(args, 2), D3dF(args, 3), D3dF(args, 4), D3dF(args, 5),
                    T(args, 6), D3dF(args, 7), D3dF(args, 8));
}
BUILTIN_FUNCTION(F_D3DDrawCylinder) {
    // The bool at index 9 is turned into exactly 1 or 0 for an integer parameter. The last
    // argument, at 10, is read as an integer.
    Shape_DrawCylinder(D3dF(args, 0), D3dF(args, 1), D3dF(args, 2), D3dF(args, 3), D3dF(args, 4), D3dF(args, 5),
                       T(args, 6), D3dF(args, 7), D3dF(args, 8), KXGB(args, 9) ? 1 : 0, KXGI32(args, 10));
}
BUILTIN_FUNCTION(F_D3DDrawCone) {
    Shape_DrawCone(D3dF(args, 0), D3dF(args, 1), D3dF(args, 2), D3dF(args, 3), D3dF(args, 4), D3dF(args, 5), T(args, 6),
                   D3dF(args, 7), D3dF(args, 8), KXGB(args, 9) ? 1 : 0, KXGI32(args, 10));
}
BUILTIN_FUNCTION(F_D3DDrawEllipsoid) {
    // There is no closed flag here as there is for the cylinder and cone, so the final integer is
    // at index 9 and not 10.
    Shape_DrawEllipsoid(D3dF(args, 0), D3dF(args, 1), D3dF(args, 2), D3dF(args, 3), D3dF(args, 4), D3dF(args, 5),
                        T(args, 6), D3dF(args, 7), D3dF(args, 8), KXGI32(args, 9));
}
BUILTIN_FUNCTION(F_D3DDrawWall) {
    Shape_DrawWall(D3dF(args, 0), D3dF(args, 1), D3dF(args, 2), D3dF(args, 3), D3dF(args, 4), D3dF(args, 5), T(args, 6),
                   D3dF(args, 7), D3dF(args, 8));
}
BUILTIN_FUNCTION(F_D3DDrawFloor) {
    Shape_DrawFloor(D3dF(args, 0), D3dF(args, 1), D3dF(args, 2), D3dF(args, 3), D3dF(args, 4), D3dF(args, 5),
                    T(args, 6), D3dF(args, 7), D3dF(args, 8));
}

// ---- projections and world transforms --------------------------------------------------
BUILTIN_FUNCTION(F_D3DSetProjection) {
    Graphics_SetProjection(D3dF(args, 0), D3dF(args, 1), D3dF(args, 2), D3dF(args, 3), D3dF(args, 4), D3dF(args, 5),
                           D3dF(args, 6), D3dF(args, 7), D3dF(args, 8));
}
BUILTIN_FUNCTION(F_D3DSetProjectionExt) {
    // Takes 13 floats, four more than F_D3DSetProjection; the first nine keep the same positions
    // in both calls.
    Graphics_SetProjectionExt(D3dF(args, 0), D3dF(args, 1), D3dF(args, 2), D3dF(args, 3), D3dF(args, 4), D3dF(args, 5),
                              D3dF(args, 6), D3dF(args, 7), D3dF(args, 8), D3dF(args, 9), D3dF(args, 10),
                              D3dF(args, 11), D3dF(args, 12));
}
BUILTIN_FUNCTION(F_D3DSetProjectionOrtho) {
    Graphics_SetProjectionOrtho(D3dF(args, 0), D3dF(args, 1), D3dF(args, 2), D3dF(args, 3), D3dF(args, 4));
}
BUILTIN_FUNCTION(F_D3DSetProjectionPerspective) {
    Graphics_SetProjectionPerspective(D3dF(args, 0), D3dF(args, 1), D3dF(args, 2), D3dF(args, 3), D3dF(args, 4));
}
BUILTIN_FUNCTION(F_D3DTransformSetIdentity) { Transform_SetIdentity(); }
BUILTIN_FUNCTION(F_D3DTransformSetTranslation) {
    Transform_SetTranslation(D3dF(args, 0), D3dF(args, 1), D3dF(args, 2));
}
BUILTIN_FUNCTION(F_D3DTransformSetScaling) { Transform_SetScaling(D3dF(args, 0), D3dF(args, 1), D3dF(args, 2)); }
BUILTIN_FUNCTION(F_D3DTransformSetRotationX) { Transform_SetRotationX(D3dF(args, 0)); }
BUILTIN_FUNCTION(F_D3DTransformSetRotationY) { Transform_SetRotationY(D3dF(args, 0)); }
BUILTIN_FUNCTION(F_D3DTransformSetRotationZ) { Transform_SetRotationZ(D3dF(args, 0)); }
BUILTIN_FUNCTION(F_D3DTransformSetRotationAxis) {
    Transform_SetRotationAxis(D3dF(args, 0), D3dF(args, 1), D3dF(args, 2), D3dF(args, 3));
}
// The Add handlers take the same arguments in the same order as their Set counterparts, so a
// script can switch between them by name alone.
BUILTIN_FUNCTION(F_D3DTransformAddTranslation) {
    Transform_AddTranslation(D3dF(args, 0), D3dF(args, 1), D3dF(args, 2));
}
BUILTIN_FUNCTION(F_D3DTransformAddScaling) { Transform_AddScaling(D3dF(args, 0), D3dF(args, 1), D3dF(args, 2)); }
BUILTIN_FUNCTION(F_D3DTransformAddRotationX) { Transform_AddRotationX(D3dF(args, 0)); }
BUILTIN_FUNCTION(F_D3DTransformAddRotationY) { Transform_AddRotationY(D3dF(args, 0)); }
BUILTIN_FUNCTION(F_D3DTransformAddRotationZ) { Transform_AddRotationZ(D3dF(args, 0)); }
BUILTIN_FUNCTION(F_D3DTransformAddRotationAxis) {
    Transform_AddRotationAxis(D3dF(args, 0), D3dF(args, 1), D3dF(args, 2), D3dF(args, 3));
}
// Clearing sets no result. The other five stack handlers turn the bool they get into 1.0 or 0.0,
// so the script can see the answer of a push or pop.
BUILTIN_FUNCTION(F_D3DTransformStackClear) { TransformStack_Clear(); }
BUILTIN_FUNCTION(F_D3DTransformStackEmpty) { SetResultReal(result, TransformStack_IsEmpty() ? 1.0 : 0.0); }
BUILTIN_FUNCTION(F_D3DTransformStackPush) { SetResultReal(result, TransformStack_Push() ? 1.0 : 0.0); }
BUILTIN_FUNCTION(F_D3DTransformStackPop) { SetResultReal(result, TransformStack_Pop() ? 1.0 : 0.0); }
BUILTIN_FUNCTION(F_D3DTransformStackTop) { SetResultReal(result, TransformStack_Top() ? 1.0 : 0.0); }
BUILTIN_FUNCTION(F_D3DTransformStackDiscard) { SetResultReal(result, TransformStack_Discard() ? 1.0 : 0.0); }
BUILTIN_FUNCTION(F_D3DTransformVertex) {
    // Graphics_TransformVertex works in place through pointers, so the arguments are first copied
    // into locals that it can overwrite.
    float x = D3dF(args, 0), y = D3dF(args, 1), z = D3dF(args, 2);
    Graphics_TransformVertex(&x, &y, &z);
    // The transformed floats are widened to double because SetResultRealArray takes doubles; the
    // script gets a three-element array in x, y, z order.
    const double out[3] = {x, y, z};
    SetResultRealArray(result, out, 3);
}

// ---- models -----------------------------------------------------------------------------
BUILTIN_FUNCTION(F_D3DModelCreate) { SetResultReal(result, Model3D_Create()); }
BUILTIN_FUNCTION(F_D3DModelDestroy) { Model3D_Destroy(KXGI32(args, 0)); }
BUILTIN_FUNCTION(F_D3DModelClear) { Model3D_Clear(KXGI32(args, 0)); }

BUILTIN_FUNCTION(F_D3DModelLoad) {
    const int32_t id = KXGI32(args, 0);
    const char* name = KXGS(args, 1);
    std::string path;
    // The save area is asked first, so a file saved under the same name as a bundled one is loaded
    // in its place. The bundle is searched only when the save area has no such file.
    if (LoadSave_SaveFileExists(name))
        path = LoadSave_ResolveSavePath(name);
    else if (LoadSave_BundleFileExists(name))
        path = LoadSave_FindBundleFile(name);
    // An empty path means that neither place had the file, or that the lookup itself returned
    // nothing. This exit leaves result untouched, while a file that is found but fails to load
    // sets it to 0.
    if (path.empty()) {
        DebugConsole().Output("d3d_model_load - unable to find file %s\n", name);
        return;
    }
    // The load's own answer: a file that exists but does not read as a model
    // gives 0 as well.
    SetResultReal(result, Model3D_LoadFromFile(id, path) ? 1.0 : 0.0);
}

// The name goes on as the script gave it, without the path lookup that F_D3DModelLoad does, and no
// result is set.
BUILTIN_FUNCTION(F_D3DModelSave) { Model3D_SaveToFile(KXGI32(args, 0), KXGS(args, 1)); }

BUILTIN_FUNCTION(F_D3DModelLoadBuffer) {
    DebugConsole().Output("Calling d3d_model_load_buffer");
    // The model id comes first and the buffer second, in the same order as for saving. No result
    // is set, unlike in the load from a file.
    Model3D_LoadFromBuffer(KXGI32(args, 0), KXGI32(args, 1));
}

BUILTIN_FUNCTION(F_D3DModelSaveBuffer) { Model3D_SaveToBuffer(KXGI32(args, 0), KXGI32(args, 1)); }

BUILTIN_FUNCTION(F_D3DModelDraw) {
    // The texture is given at draw time: the model commands added below carry none, so one model
    // can be drawn with different textures.
    Model3D_Draw(KXGI32(args, 0), D3dF(args, 1), D3dF(args, 2), D3dF(args, 3), T(args, 4));
}

// A model command of the kind from the arguments after the id: `n` values,
// integer fields read as integers (closed as a bool).
template <int kind, int n>
BUILTIN_FUNCTION(F_D3DModelAdd) {
    // The command is built on the stack and handed over complete at the end. For
    // d3d_model_vertex_color, kind is 3 and n is 5, so fields 0 to 4 are filled from arguments 1
    // to 5. With n 0, as for d3d_model_primitive_end, the loop does not run and only the kind is
    // set.
    ModelCommand c;
    c.kind = kind;
    for (int i = 0; i < n; ++i) {
        // The field's type picks both the getter and the slot setter, so they must change
        // together. The closed flag of kinds 11 and 12 is tested inside the integer branch: it is
        // reached only if ModelCommand_IsIntegerField accepts field 8. That field comes from
        // argument 9, and is stored as exactly 1 or 0.
        if (!ModelCommand_IsIntegerField(kind, i))
            c.SetFloat(i, D3dF(args, i + 1));
        else if ((kind == 11 || kind == 12) && i == 8)
            c.SetInt(i, KXGB(args, i + 1) ? 1 : 0);
        else
            c.SetInt(i, KXGI32(args, i + 1));
    }
    // Argument 0, the model id, is not part of the command; this is why the loop reads field i
    // from argument i + 1.
    Model3D_AddCommand(KXGI32(args, 0), c);
}

// Has its own handler because it reads an integer but stores it as a float, so a 4 goes in as
// 4.0f. F_D3DModelAdd pairs integer reads with integer slots and float reads with float slots, and
// has no such mix.
BUILTIN_FUNCTION(F_D3DModelPrimitiveBegin) {
    ModelCommand c;
    c.kind = 0;
    c.SetFloat(0, static_cast<float>(KXGI32(args, 1)));
    Model3D_AddCommand(KXGI32(args, 0), c);
}

// ---- lights -----------------------------------------------------------------------------
BUILTIN_FUNCTION(F_D3DLightDefineAmbient) { Light_DefineAmbient(D3dC(args, 0)); }
BUILTIN_FUNCTION(F_D3DLightDefineDirection) {
    Light_DefineDirection(KXGI32(args, 0), D3dF(args, 1), D3dF(args, 2), D3dF(args, 3), D3dC(args, 4));
}
// The extra float at index 4 pushes the colour to index 5; in F_D3DLightDefineDirection the colour
// is at 4.
BUILTIN_FUNCTION(F_D3DLightDefinePoint) {
    Light_DefinePoint(KXGI32(args, 0), D3dF(args, 1), D3dF(args, 2), D3dF(args, 3), D3dF(args, 4), D3dC(args, 5));
}
BUILTIN_FUNCTION(F_D3DLightEnable) { Light_Enable(KXGI32(args, 0), KXGB(args, 1)); }
BUILTIN_FUNCTION(F_D3DSetLighting) { Light_SetLighting(KXGB(args, 0)); }
BUILTIN_FUNCTION(F_DrawLightGetAmbient) { SetResultReal(result, Light_Ambient()); }
BUILTIN_FUNCTION(F_DrawGetLighting) { SetResultReal(result, Light_Lighting() ? 1.0 : 0.0); }

// Checks argc itself, before touching args, and is listed in the table without WithArguments. Both
// error exits return without setting a result.
BUILTIN_FUNCTION(F_DrawLightGet) {
    if (argc != 1) {
        Error_ReportRuntime("draw_light_get() - wrong number of arguments - should take light index", false);
        return;
    }
    // The array starts uninitialised and is read only after Light_Get has returned true.
    double out[7];
    if (!Light_Get(KXGI32(args, 0), out)) {
        Error_ReportRuntime("draw_light_get() - light index out of range", false);
        return;
    }
    SetResultRealArray(result, out, 7);
}

// Builds a table row from one count, so the number given to WithArguments and the number in the
// row cannot drift apart. The count must still cover the highest index the handler reads:
// F_D3DSetProjectionExt reads up to 12 and needs 13.
template <BuiltinHandler H, int n>
constexpr BuiltinTableEntry Row(const char* name) {
    return {name, WithArguments<H, n>, n, 1};
}

// Rows for F_D3DModelAdd carry a count one above its n, for the model id: n 10 goes with 11.
// Changing one number means changing the other, or the loop would read past the declared
// arguments. Several handlers appear twice, for the color and colour spellings or for the d3d_ and
// draw_ light names, so a change to one reaches both names. The draw_light_get row is written out
// by hand and has to repeat the trailing 1 that Row adds.
constexpr BuiltinTableEntry kD3dHandlers[] = {
    Row<F_D3DStart, 0>("d3d_start"),
    Row<F_D3DEnd, 0>("d3d_end"),
    Row<F_D3DSetPerspective, 1>("d3d_set_perspective"),
    Row<F_D3DSetHidden, 1>("d3d_set_hidden"),
    Row<F_D3DSetDepth, 1>("d3d_set_depth"),
    Row<F_D3DSetShading, 1>("d3d_set_shading"),
    Row<F_D3DSetFog, 4>("d3d_set_fog"),
    Row<F_D3DSetCulling, 1>("d3d_set_culling"),
    Row<F_D3DSetZWriteEnable, 1>("d3d_set_zwriteenable"),
    Row<F_D3DPrimitiveBegin, 1>("d3d_primitive_begin"),
    Row<F_D3DPrimitiveBeginTexture, 2>("d3d_primitive_begin_texture"),
    Row<F_D3DPrimitiveEnd, 0>("d3d_primitive_end"),
    Row<F_D3DVertex, 3>("d3d_vertex"),
    Row<F_D3DVertexColour, 5>("d3d_vertex_color"),
    Row<F_D3DVertexColour, 5>("d3d_vertex_colour"),
    Row<F_D3DVertexTexture, 5>("d3d_vertex_texture"),
    Row<F_D3DVertexTextureColour, 7>("d3d_vertex_texture_color"),
    Row<F_D3DVertexTextureColour, 7>("d3d_vertex_texture_colour"),
    Row<F_D3DVertexNormal, 6>("d3d_vertex_normal"),
    Row<F_D3DVertexNormalColour, 8>("d3d_vertex_normal_color"),
    Row<F_D3DVertexNormalColour, 8>("d3d_vertex_normal_colour"),
    Row<F_D3DVertexNormalTexture, 8>("d3d_vertex_normal_texture"),
    Row<F_D3DVertexNormalTextureColour, 10>("d3d_vertex_normal_texture_color"),
    Row<F_D3DVertexNormalTextureColour, 10>("d3d_vertex_normal_texture_colour"),
    Row<F_D3DDrawBlock, 9>("d3d_draw_block"),
    Row<F_D3DDrawCylinder, 11>("d3d_draw_cylinder"),
    Row<F_D3DDrawCone, 11>("d3d_draw_cone"),
    Row<F_D3DDrawEllipsoid, 10>("d3d_draw_ellipsoid"),
    Row<F_D3DDrawWall, 9>("d3d_draw_wall"),
    Row<F_D3DDrawFloor, 9>("d3d_draw_floor"),
    Row<F_D3DSetProjection, 9>("d3d_set_projection"),
    Row<F_D3DSetProjectionExt, 13>("d3d_set_projection_ext"),
    Row<F_D3DSetProjectionOrtho, 5>("d3d_set_projection_ortho"),
    Row<F_D3DSetProjectionPerspective, 5>("d3d_set_projection_perspective"),
    Row<F_D3DTransformSetIdentity, 0>("d3d_transform_set_identity"),
    Row<F_D3DTransformSetTranslation, 3>("d3d_transform_set_translation"),
    Row<F_D3DTransformSetScaling, 3>("d3d_transform_set_scaling"),
    Row<F_D3DTransformSetRotationX, 1>("d3d_transform_set_rotation_x"),
    Row<F_D3DTransformSetRotationY, 1>("d3d_transform_set_rotation_y"),
    Row<F_D3DTransformSetRotationZ, 1>("d3d_transform_set_rotation_z"),
    Row<F_D3DTransformSetRotationAxis, 4>("d3d_transform_set_rotation_axis"),
    Row<F_D3DTransformAddTranslation, 3>("d3d_transform_add_translation"),
    Row<F_D3DTransformAddScaling, 3>("d3d_transform_add_scaling"),
    Row<F_D3DTransformAddRotationX, 1>("d3d_transform_add_rotation_x"),
    Row<F_D3DTransformAddRotationY, 1>("d3d_transform_add_rotation_y"),
    Row<F_D3DTransformAddRotationZ, 1>("d3d_transform_add_rotation_z"),
    Row<F_D3DTransformAddRotationAxis, 4>("d3d_transform_add_rotation_axis"),
    Row<F_D3DTransformStackClear, 0>("d3d_transform_stack_clear"),
    Row<F_D3DTransformStackEmpty, 0>("d3d_transform_stack_empty"),
    Row<F_D3DTransformStackPush, 0>("d3d_transform_stack_push"),
    Row<F_D3DTransformStackPop, 0>("d3d_transform_stack_pop"),
    Row<F_D3DTransformStackTop, 0>("d3d_transform_stack_top"),
    Row<F_D3DTransformStackDiscard, 0>("d3d_transform_stack_discard"),
    Row<F_D3DTransformVertex, 3>("d3d_transform_vertex"),
    Row<F_D3DModelCreate, 0>("d3d_model_create"),
    Row<F_D3DModelDestroy, 1>("d3d_model_destroy"),
    Row<F_D3DModelClear, 1>("d3d_model_clear"),
    Row<F_D3DModelLoad, 2>("d3d_model_load"),
    Row<F_D3DModelSave, 2>("d3d_model_save"),
    Row<F_D3DModelLoadBuffer, 2>("d3d_model_load_buffer"),
    Row<F_D3DModelSaveBuffer, 2>("d3d_model_save_buffer"),
    Row<F_D3DModelDraw, 5>("d3d_model_draw"),
    Row<F_D3DModelPrimitiveBegin, 2>("d3d_model_primitive_begin"),
    Row<F_D3DModelAdd<1, 0>, 1>("d3d_model_primitive_end"),
    Row<F_D3DModelAdd<2, 3>, 4>("d3d_model_vertex"),
    Row<F_D3DModelAdd<3, 5>, 6>("d3d_model_vertex_color"),
    Row<F_D3DModelAdd<3, 5>, 6>("d3d_model_vertex_colour"),
    Row<F_D3DModelAdd<4, 5>, 6>("d3d_model_vertex_texture"),
    Row<F_D3DModelAdd<5, 7>, 8>("d3d_model_vertex_texture_color"),
    Row<F_D3DModelAdd<5, 7>, 8>("d3d_model_vertex_texture_colour"),
    Row<F_D3DModelAdd<6, 6>, 7>("d3d_model_vertex_normal"),
    Row<F_D3DModelAdd<7, 8>, 9>("d3d_model_vertex_normal_color"),
    Row<F_D3DModelAdd<7, 8>, 9>("d3d_model_vertex_normal_colour"),
    Row<F_D3DModelAdd<8, 8>, 9>("d3d_model_vertex_normal_texture"),
    Row<F_D3DModelAdd<9, 10>, 11>("d3d_model_vertex_normal_texture_color"),
    Row<F_D3DModelAdd<9, 10>, 11>("d3d_model_vertex_normal_texture_colour"),
    Row<F_D3DModelAdd<10, 8>, 9>("d3d_model_block"),
    Row<F_D3DModelAdd<11, 10>, 11>("d3d_model_cylinder"),
    Row<F_D3DModelAdd<12, 10>, 11>("d3d_model_cone"),
    Row<F_D3DModelAdd<13, 9>, 10>("d3d_model_ellipsoid"),
    Row<F_D3DModelAdd<14, 8>, 9>("d3d_model_wall"),
    Row<F_D3DModelAdd<15, 8>, 9>("d3d_model_floor"),
    Row<F_D3DLightDefineAmbient, 1>("d3d_light_define_ambient"),
    Row<F_D3DLightDefineDirection, 5>("d3d_light_define_direction"),
    Row<F_D3DLightDefinePoint, 6>("d3d_light_define_point"),
    Row<F_D3DLightEnable, 2>("d3d_light_enable"),
    Row<F_D3DSetLighting, 1>("d3d_set_lighting"),
    Row<F_D3DLightDefineAmbient, 1>("draw_light_define_ambient"),
    Row<F_D3DLightDefineDirection, 5>("draw_light_define_direction"),
    Row<F_D3DLightDefinePoint, 6>("draw_light_define_point"),
    Row<F_D3DLightEnable, 2>("draw_light_enable"),
    Row<F_D3DSetLighting, 1>("draw_set_lighting"),
    Row<F_DrawLightGetAmbient, 0>("draw_light_get_ambient"),
    {"draw_light_get", F_DrawLightGet, 1, 1},
    Row<F_DrawGetLighting, 0>("draw_get_lighting"),
};

}  // namespace

// The span refers to static storage, so callers can keep it without copying the rows.
std::span<const BuiltinTableEntry> ThreeDHandlers_Drawing() { return kD3dHandlers; }
