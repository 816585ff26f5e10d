// Registration of the vertex-buffer, shader and vertex-format families, and
// the release-mode switch of the vertex writers.
#pragma once

// The vertex_* buffer family (after the buffer family).
void InitVertexBufferFunctions();
// The shader family, then the vertex-format family (the shader position).
void InitShaderFunctions();
void InitVertexFormatFunctions();
