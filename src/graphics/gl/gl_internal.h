// What the files of the GL layer share among themselves.
#pragma once

#include <cstdint>
#include <string>

#include "graphics/gl/gl_layer.h"

namespace gl {

// Forgets every cached binding (a new context).
void ResetStateCache();
// Deletes the sampler objects and forgets the states last sent.
void ReleaseStateObjects();
// The context is gone with its programs: what was last sent to them (the
// matrices, the pixel material's choice of program, the draw count) goes too.
void ForgetProgramState();
// Restores stage 0's texture binding after a texture upload used the unit.
void RebindStage0();
// The texture's GL name changed: the stages it is bound on bind the new one.
void RebindTexture(const Texture* texture);
// A texture is going away: no stage keeps it bound.
void ForgetTexture(const Texture* texture);
// The target changed between window and texture: the uploaded projection
// takes the other y direction.
void OnTargetKindChanged();
// Sets the drawing area (GL rows from the bottom); the viewport GL holds
// is the area or its widened form, whichever the last draw asked for.
void PlaceViewport(int32_t x, int32_t glY, int32_t width, int32_t height);
// Built-in programs draw through the widened viewport, game shaders through
// the area itself.
void UseWidenedViewport(bool widened);
// How much the built-in programs' projection narrows x and y to match the
// widened viewport (1 for an axis that is not widened).
void GuardBandScale(float* x, float* y);
// The widening changed: the built-in programs' projection is sent again.
void OnGuardBandChanged();
// The context is gone: the next area placed starts afresh.
void ForgetGuardBand();
// A clear changed the colour, depth and stencil write masks: the next blend
// and depth-stencil apply sends them again.
void InvalidateWriteMasks();
// Gives a render target multisampled drawing buffers; false when they cannot
// be made complete.
bool MakeMultisampled(Texture* texture, int32_t samples, bool depth);
// Whether draws now test depth or stencil (as last applied): only such a
// draw reads or writes the depth-stencil buffer.
bool DepthOrStencilTested();
// Whether draws now sample stage 0 nearest at both sizes and blend (when
// they blend) by source alpha, writing every channel.
bool NearestTexelsPlainlyBlended();
// The bound target is drawn into: its pending colour clear is carried out
// first, and its pending depth-stencil clear when the draw tests depth or
// stencil; a multisampled one needs resolving again. `texelsOnly`: the draw
// shows each texel times a colour its fast path multiplies exactly (see
// TintIsExactOnFastPath), one colour a triangle, with no alpha test or fog.
// A target made with a depth-stencil buffer gets the buffer for the first
// draw that tests depth or stencil or that is not such a texel-only,
// nearest-sampled, plainly blended draw: the software renderer's fast path
// for plain drawing, taken while the target has none, is known to give the
// general path's pixels for those draws alone (filtering and other tints
// round otherwise; colours that vary over a triangle are interpolated its
// own way), and a target keeps its buffer from then on.
void MarkTargetDrawn(bool texelsOnly = false);
// Carries out the texture's pending clear: the colour part (its pixels are
// about to be read or written), or with `depth` the whole of it; before that,
// a pending copy the texture is the source or destination of.
void CarryOutClear(const Texture* texture, bool depth);
// Carries out the pending colour clears of the textures bound on stages.
void CarryOutSampledClears();
// glDrawArrays of a list (triangles, lines, points) in pieces of a bounded
// number of vertices, in order; other modes in one call.
void DrawArraysInPieces(uint32_t mode, int32_t first, int32_t count);
// Binds a program through the layer's cache of the bound program.
void UseProgramName(uint32_t program);
// The built-in program a draw of that kind uses now (0 when not made).
uint32_t BuiltinProgramName(Program program);
// Counts one draw call (TakeDrawCount).
void CountDraw();
// Compiles one stage (a GL shader kind); 0 on failure, with the compiler's
// whole message in *error.
uint32_t CompileStage(uint32_t kind, const std::string& text, std::string* error);
// Links two compiled stages into a program and deletes the stages; 0 on
// failure, with the linker's whole message in *error.
uint32_t LinkStages(uint32_t vertex, uint32_t fragment, std::string* error);

}  // namespace gl
