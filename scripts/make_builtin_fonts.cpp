// Writes src/resources/font_builtin_data.cpp: the glyph pages (PNG) and glyph
// tables of the engine's two built-in fonts, rendered from DejaVu Sans Mono
// (Debian fonts-dejavu-core; free licence, see /usr/share/doc/fonts-dejavu-core).
//
//   g++ -std=c++20 scripts/make_builtin_fonts.cpp $(pkg-config --cflags --libs freetype2 libpng) -o /tmp/mkfonts
//   /tmp/mkfonts /usr/share/fonts/truetype/dejavu > src/resources/font_builtin_data.cpp
//
// The default font: bold, 11 points at 96 dpi, characters 32..127. The debug
// font: regular, 10 points, characters 32..136 (characters the face lacks get
// its box glyph). Both on 256 x 128 pages.
#include <ft2build.h>
#include FT_FREETYPE_H
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Glyph {
    int code, x, y, w, h, shift, offset;
};

struct Page {
    int width, height;
    std::vector<unsigned char> rgba;
    std::vector<Glyph> glyphs;
};

int Up(FT_Pos v) { return static_cast<int>((v + 63) >> 6); }

Page Render(const std::string& file, int points, int firstCode, int lastCode, int width, int height) {
    FT_Library lib;
    FT_Init_FreeType(&lib);
    FT_Face face;
    if (FT_New_Face(lib, file.c_str(), 0, &face) != 0) {
        std::fprintf(stderr, "cannot open %s\n", file.c_str());
        std::exit(1);
    }
    FT_Set_Char_Size(face, 0, points * 64, 96, 96);
    const int ascender = Up(face->size->metrics.ascender);
    const int lineHeight = Up(face->size->metrics.height);
    Page page{width, height, std::vector<unsigned char>(static_cast<size_t>(width * height * 4), 0), {}};
    for (size_t i = 0; i < page.rgba.size(); i += 4) page.rgba[i] = page.rgba[i + 1] = page.rgba[i + 2] = 255;
    int penX = 1, penY = 1;
    for (int code = firstCode; code <= lastCode; ++code) {
        FT_Load_Char(face, static_cast<FT_ULong>(code), FT_LOAD_RENDER);
        const FT_GlyphSlot g = face->glyph;
        const int advance = Up(g->advance.x);
        const int cellW = std::max(advance, static_cast<int>(g->bitmap.width) + std::max(0, g->bitmap_left));
        if (penX + cellW + 1 > width) {
            penX = 1;
            penY += lineHeight + 1;
        }
        if (penY + lineHeight > height) {
            std::fprintf(stderr, "page %dx%d too small\n", width, height);
            std::exit(1);
        }
        const int left = std::max(0, g->bitmap_left);
        const int top = ascender - g->bitmap_top;
        for (unsigned r = 0; r < g->bitmap.rows; ++r)
            for (unsigned c = 0; c < g->bitmap.width; ++c) {
                const int px = penX + left + static_cast<int>(c), py = penY + top + static_cast<int>(r);
                if (px < penX || px >= penX + cellW || py < penY || py >= penY + lineHeight) continue;
                page.rgba[static_cast<size_t>((py * width + px) * 4 + 3)] =
                    g->bitmap.buffer[r * static_cast<unsigned>(g->bitmap.pitch) + c];
            }
        page.glyphs.push_back({code, penX, penY, cellW, lineHeight, advance, 0});
        penX += cellW + 1;
    }
    FT_Done_Face(face);
    FT_Done_FreeType(lib);
    return page;
}

std::vector<unsigned char> Png(const Page& page) {
    std::vector<unsigned char> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep data, png_size_t n) {
            auto* v = static_cast<std::vector<unsigned char>*>(png_get_io_ptr(p));
            v->insert(v->end(), data, data + n);
        },
        nullptr);
    png_set_IHDR(png, info, static_cast<png_uint_32>(page.width), static_cast<png_uint_32>(page.height), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 9);
    png_write_info(png, info);
    for (int y = 0; y < page.height; ++y)
        png_write_row(png, const_cast<png_bytep>(&page.rgba[static_cast<size_t>(y * page.width * 4)]));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

void Emit(const char* name, const Page& page) {
    const std::vector<unsigned char> png = Png(page);
    std::printf("const uint8_t k%sPng[] = {", name);
    for (size_t i = 0; i < png.size(); ++i) std::printf("%s0x%02x,", i % 16 ? " " : "\n    ", png[i]);
    std::printf("\n};\nconst size_t k%sPngSize = sizeof k%sPng;\n\n", name, name);
    std::printf("const BuiltinGlyph k%sGlyphs[] = {\n", name);
    for (const Glyph& g : page.glyphs)
        std::printf("    {%d, %d, %d, %d, %d, %d, %d},\n", g.code, g.x, g.y, g.w, g.h, g.shift, g.offset);
    std::printf("};\nconst size_t k%sGlyphCount = sizeof k%sGlyphs / sizeof k%sGlyphs[0];\n\n", name, name, name);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string dir = argc > 1 ? argv[1] : "/usr/share/fonts/truetype/dejavu";
    std::printf("// Generated by scripts/make_builtin_fonts.cpp from DejaVu Sans Mono; do not edit.\n");
    std::printf("#include \"resources/font_builtin.h\"\n\n");
    Emit("DefaultFont", Render(dir + "/DejaVuSansMono-Bold.ttf", 11, 32, 127, 256, 128));
    Emit("DebugFont", Render(dir + "/DejaVuSansMono.ttf", 10, 32, 136, 256, 128));
    return 0;
}
