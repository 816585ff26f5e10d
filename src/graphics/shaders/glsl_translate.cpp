/*
 * Turns one shader text into another in a single pass over its lines, then wraps the result in
 * generated declarations and a generated main. Preprocessor lines are sorted out first; other
 * lines are scanned character by character, and whole identifiers are swapped through a small
 * lookup. Two facts outlive a line: whether a block comment is still open, and whether gl_FragData
 * was used. The second decides which fragment output is declared, so the header can only be put
 * together after the whole body has been read.
 */
#include "graphics/shaders/glsl_translate.h"

#include <cctype>
#include <cstring>

namespace {

// Declarations every game shader sees, in both stages.
constexpr const char* kCommonPrelude =
    "#define MATRIX_VIEW 0\n"
    "#define MATRIX_PROJECTION 1\n"
    "#define MATRIX_WORLD 2\n"
    "#define MATRIX_WORLD_VIEW 3\n"
    "#define MATRIX_WORLD_VIEW_PROJECTION 4\n"
    "#define MATRICES_MAX 5\n"
    "#define MAX_VS_LIGHTS 8\n"
    "uniform mat4 pw_Matrices[MATRICES_MAX];\n"
    "uniform bool pw_LightingEnabled;\n"
    "uniform vec4 pw_Lights_Direction[MAX_VS_LIGHTS];\n"
    "uniform vec4 pw_Lights_PosRange[MAX_VS_LIGHTS];\n"
    "uniform vec4 pw_Lights_Colour[MAX_VS_LIGHTS];\n"
    "uniform vec4 pw_AmbientColour;\n"
    "uniform sampler2D pw_BaseTexture;\n";

// The casts matter: isalpha and isalnum are undefined for negative values, which a plain char
// holds for bytes above 127 where char is signed.
bool IdentStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool IdentChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Compares whole words, so texture2DLod is not caught by the texture2D rule and a name such as
// mainColour stays as it is. Null means the word is kept. Only varying depends on the stage.
const char* Replacement(const std::string& word, ShaderStage stage) {
    if (word == "attribute") return "in";
    if (word == "varying") return stage == ShaderStage::kVertex ? "out" : "in";
    if (word == "texture2D" || word == "textureCube") return "texture";
    if (word == "texture2DLod" || word == "textureCubeLod") return "textureLod";
    if (word == "texture2DProj") return "textureProj";
    if (word == "gl_FragColor") return "pw_FragColor";
    if (word == "gl_FragData") return "pw_FragData";
    if (word == "main") return "pw_GameMain";
    return nullptr;
}

// The directive word of a preprocessor line ("version", "extension", ...),
// empty when the line is not one.
std::string DirectiveOf(const std::string& line) {
    size_t i = 0;
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    // Blanks are allowed before and after the '#', so "  # version 100" still gives "version". A
    // lone '#' gives an empty word and takes the ordinary path, which copies it unchanged.
    if (i >= line.size() || line[i] != '#') return {};
    ++i;
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    size_t j = i;
    while (j < line.size() && IdentChar(line[j])) ++j;
    return line.substr(i, j - i);
}

}  // namespace

std::string Glsl_TranslateEs(const std::string& source, ShaderStage stage) {
    std::string extensions, body;
    bool usesFragData = false;
    bool inBlockComment = false;
    size_t start = 0;
    // The test is <= so that an empty source still runs once and yields one empty line; the break
    // at the bottom ends the loop when the last line had no newline after it.
    while (start <= source.size()) {
        size_t end = source.find('\n', start);
        if (end == std::string::npos) end = source.size();
        std::string line = source.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        start = end + 1;
        // Inside an open block comment a line starting with '#' is only comment text, so it must
        // not be taken for a directive.
        const std::string directive = inBlockComment ? std::string() : DirectiveOf(line);
        if (directive == "version") {
            body += '\n';
        } else if (directive == "extension") {
            extensions += line + '\n';
            body += '\n';
        } else if (!directive.empty()) {
            body += line + '\n';
        } else {
            // Words outside comments and quotes are translated.
            std::string out;
            size_t i = 0;
            while (i < line.size()) {
                if (inBlockComment) {
                    const size_t close = line.find("*/", i);
                    if (close == std::string::npos) {
                        out += line.substr(i);
                        i = line.size();
                    } else {
                        out += line.substr(i, close + 2 - i);
                        i = close + 2;
                        inBlockComment = false;
                    }
                    continue;
                }
                // compare shortens the range at the end of the line, so a single '/' as the last
                // character matches neither comment mark and is copied as an operator.
                if (line.compare(i, 2, "//") == 0) {
                    out += line.substr(i);
                    break;
                }
                if (line.compare(i, 2, "/*") == 0) {
                    inBlockComment = true;
                    out += "/*";
                    i += 2;
                    continue;
                }
                if (IdentStart(line[i])) {
                    size_t j = i;
                    while (j < line.size() && IdentChar(line[j])) ++j;
                    const std::string word = line.substr(i, j - i);
                    // Set only for words outside comments, so a commented-out gl_FragData does not
                    // change the declared output.
                    if (word == "gl_FragData") usesFragData = true;
                    const char* r = Replacement(word, stage);
                    out += r ? r : word;
                    i = j;
                    continue;
                }
                if (std::isdigit(static_cast<unsigned char>(line[i]))) {
                    // A number with a suffix (1.0e5, 2u) is one token.
                    size_t j = i;
                    while (j < line.size() && (IdentChar(line[j]) || line[j] == '.')) ++j;
                    out += line.substr(i, j - i);
                    i = j;
                    continue;
                }
                out += line[i++];
            }
            body += out + '\n';
        }
        if (end == source.size()) break;
    }

    // GLSL wants #version before everything else and #extension before any ordinary declaration,
    // hence this order ahead of the prelude.
    std::string text = "#version 330 core\n";
    text += extensions;
    text += kCommonPrelude;
    if (stage == ShaderStage::kVertex) {
        text += "uniform vec2 pw_ClipAdjust;\n";
    } else if (usesFragData) {
        text += "layout(location = 0) out vec4 pw_FragData[4];\n";
    } else {
        text += "layout(location = 0) out vec4 pw_FragColor;\n";
    }
    text += "#line 1\n";
    text += body;
    text += "void main() {\n    pw_GameMain();\n";
    // For depth with w = 1, z = 0 becomes -1 and z = 1 stays 1. A pw_ClipAdjust.y of 0 leaves
    // depth alone, and an x of -1 mirrors the picture vertically while 1 keeps it.
    if (stage == ShaderStage::kVertex) {
        // Texture targets store row 0 at the top, and without clip control
        // GL's depth runs -1..1: the engine's projections give neither.
        text +=
            "    gl_Position.y *= pw_ClipAdjust.x;\n"
            "    if (pw_ClipAdjust.y != 0.0) gl_Position.z = 2.0 * gl_Position.z - gl_Position.w;\n";
    }
    text += "}\n";
    return text;
}
