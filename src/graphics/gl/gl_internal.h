// What the files of the GL layer share among themselves.
#pragma once

#include "graphics/gl/gl_layer.h"

namespace gl {

// Forgets every cached binding (a new context).
void ResetStateCache();
// Deletes the sampler objects.
void ReleaseStateObjects();
// Restores stage 0's texture binding after a texture upload used the unit.
void RebindStage0();
// A texture is going away: no stage keeps it bound.
void ForgetTexture(const Texture* texture);
// The target changed between window and texture: the uploaded projection
// takes the other y direction.
void OnTargetKindChanged();
// A clear changed the colour, depth and stencil write masks: the next blend
// and depth-stencil apply sends them again.
void InvalidateWriteMasks();
// Gives a render target multisampled drawing buffers; false when they cannot
// be made complete.
bool MakeMultisampled(Texture* texture, int32_t samples, bool depth);
// The bound target is drawn into: a multisampled one needs resolving again.
void MarkTargetDrawn();
// Binds a program through the layer's cache of the bound program.
void UseProgramName(uint32_t program);
// The built-in program a draw of that kind uses now (0 when not made).
uint32_t BuiltinProgramName(Program program);
// Counts one draw call (TakeDrawCount).
void CountDraw();

}  // namespace gl
