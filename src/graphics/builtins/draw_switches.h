// Process-wide drawing switches the built-ins set and the drawing code
// reads: corner ids for user shaders and the vector-sprite anti-aliasing.
//
// Main thread only.
#pragma once

bool Graphics_VectorAntialiasEnabled();
// 0..1.
float Graphics_VectorAntialiasLevel();
bool Graphics_SkeletonBlendModesEnabled();
