// Game shaders arrive as GLSL ES 1.00 texts; the device runs GLSL 330 core.
// The translation keeps the game's own names (its attributes, varyings and
// uniforms, and the engine's pw_* uniforms, which the engine's prelude
// declares) and changes only what 330 core spells differently:
//   attribute -> in; varying -> out (vertex) / in (fragment);
//   texture2D, textureCube -> texture; texture2DLod, textureCubeLod ->
//   textureLod; texture2DProj -> textureProj;
//   gl_FragColor / gl_FragData -> the engine's fragment outputs;
//   the game's main becomes a function the engine's main calls, so the
//   vertex stage can adjust gl_Position for the target's y direction and
//   depth range.
// The game's "#version" line is dropped, its "#extension" lines move to the
// top, and a "#line" directive keeps compiler messages on the game's line
// numbers. Comments and the text of other preprocessor lines are copied
// unchanged.
#pragma once

#include <string>

enum class ShaderStage { kVertex, kFragment };

std::string Glsl_TranslateEs(const std::string& source, ShaderStage stage);
