/*
 * Serialises a Game model into one FORM container of tagged chunks and hands the same model on to
 * get the debug file. The container is written front to back in a single pass, and words whose
 * value is not known yet go out as zero and are patched later. Chunk order therefore matters:
 * textures are packed before records refer to them, code is placed before the variable and
 * function chains that run through it, and the string table comes after the last string reference.
 * The Writer's fixup lists and body offsets carry this knowledge from one chunk to the next.
 * Records follow the game's bytecode and major versions, so several chunks have two layouts.
 */
#include "data_file_writer.h"

#include "resources/skeleton/skeleton_scramble.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <stdexcept>

#include "byte_writer.h"
#include "debug_symbols_writer.h"
#include "isa.h"

namespace dasm {

namespace {

constexpr int kEventTypeCount = 15;          // create .. pre-create
constexpr uint32_t kActionWords = 9;         // the code entry index is the ninth word
constexpr uint32_t kMinVariablesChunk = 32;  // shorter VARI chunks are ignored

// Rewrites code into the numbering of bytecode before 15: bits 24-28 hold
// the older index, whose remap the loader undoes; the comparison opcode
// becomes one older opcode per kind (16 + kind).
std::vector<uint8_t> ToOlderOpcodes(std::vector<uint8_t> code) {
    // Walks instruction by instruction, stepping over operands, so that operand data is never
    // renumbered as if it were an opcode. The code keeps its length, which keeps the recorded
    // offsets of variable and function uses valid.
    for (size_t at = 0; at + 4 <= code.size();) {
        uint32_t w;
        std::memcpy(&w, &code[at], 4);
        const uint32_t n = (w >> 24) & 31u;
        uint32_t old = n;
        // Examples: 5 becomes 1 and 20 becomes 16; a comparison (21) with kind 3 in bits 8-15
        // becomes 19; 22 becomes 23 and 29 becomes 30. Indices outside 5 to 29 pass through
        // unchanged.
        if (n >= 5 && n <= 20)
            old = n - 4;
        else if (n == 21)
            old = 16 + ((w >> 8) & 0xFFu);
        else if (n >= 22 && n <= 29)
            old = n + 1;
        // Only bits 24-28 are replaced, so a comparison still carries its kind in bits 8-15 as
        // well.
        w = (w & ~(31u << 24)) | ((old & 31u) << 24);
        std::memcpy(&code[at], &w, 4);
        // The operand size comes from bits 16-19, which the renumbering leaves alone, so it makes
        // no difference that w has already been changed here.
        at += 4 + ((w & isa::kHasOperandBit) ? isa::OperandSize((w >> 16) & 15u) : 0);
    }
    return code;
}

// Where each code body landed and how its references chain.
struct VarRecord {
    VarKey key;
    int32_t index = 0;                  // slot (global, instance, local) or -6
    std::vector<uint32_t> occurrences;  // absolute offsets of instructions
};

// Good for one run: run() moves the buffer out at the end, and the fixup lists refer to positions
// in that buffer.
class Writer {
  public:
    explicit Writer(Game& g) : g_(g) {}

    std::vector<uint8_t> run() {
        w_.text("FORM");
        // Placeholder for the container length, which is known only once the last chunk has been
        // written.
        w_.u32(0);
        chunk("GEN8", [&] { header(); });
        chunk("OPTN", [&] { options(); });
        chunk("LANG", [&] { languages(); });
        chunk("EXTN", [&] { extensions(); });
        chunk("SOND", [&] { sounds(); });
        chunk("AGRP", [&] { w_.u32(0); });
        // Emits no bytes. It has to come before SPRT, BGND and FONT, whose records refer to the
        // region numbers assigned here.
        packTextures();
        chunk("SPRT", [&] { sprites(); });
        chunk("BGND", [&] { backgrounds(); });
        chunk("PATH", [&] { paths(); });
        chunk("SCPT", [&] { scripts(); });
        chunk("GLOB", [&] { entryList(g_.globalInit); });
        chunk("SHDR", [&] { shaders(); });
        chunk("FONT", [&] { fonts(); });
        chunk("TMLN", [&] { timelines(); });
        chunk("OBJT", [&] { objects(); });
        chunk("ROOM", [&] { rooms(); });
        chunk("DAFL", [] {});
        // Comes after the sprite, background and font chunks because writing the entries also
        // patches the references those chunks left behind.
        chunk("TPAG", [&] { texturePageEntries(); });
        chunk("TGIN", [&] {
            w_.u32(1);
            w_.u32(0);
        });
        // Must precede VARI and FUNC: both turn offsets within a body into file offsets, and both
        // rewrite operands inside the code already in the buffer.
        chunk("CODE", [&] { code(); });
        chunk("VARI", [&] { variables(); });
        chunk("FUNC", [&] { functions(); });
        // From here on no chunk may call strRef. The ones that follow hold only numbers and raw
        // data.
        chunk("STRG", [&] { strings(); });
        chunk("TXTR", [&] { texturePages(); });
        chunk("AUDO", [&] { audioData(); });
        chunk("EMBI", [&] {
            w_.u32(1);
            w_.u32(0);
        });
        chunk("PWEN", [&] { entryList(g_.gameEnd); });
        // The length excludes the tag and the length word themselves: a file of 1000 bytes stores
        // 992.
        w_.patchU32(4, w_.size() - 8);
        return std::move(w_.bytes());
    }

  private:
    // Places every sprite frame and background on texture pages: shelves of
    // images sorted by height, 2 pixels apart so filtering never bleeds.
    void packTextures() {
        // Regions are numbered sprites first, then backgrounds, then fonts. That number is what
        // entryRef takes and also the index of the entry in TPAG.
        for (Sprite& s : g_.sprites) {
            s.regions.clear();
            for (const Image& f : s.frames) {
                s.regions.push_back(static_cast<int>(g_.regions.size()));
                // The region keeps a pointer to the image inside the model, so the frame,
                // background and font containers must not be resized until TXTR has been written.
                g_.regions.push_back({&f, s.pos});
            }
        }
        for (Background& b : g_.backgrounds) {
            b.region = static_cast<int>(g_.regions.size());
            g_.regions.push_back({&b.image, b.pos});
        }
        for (Font& f : g_.fonts) {
            f.region = static_cast<int>(g_.regions.size());
            g_.regions.push_back({&f.image, f.pos});
        }
        // Sorts a list of indices rather than the regions, because sprites, backgrounds and fonts
        // already hold region numbers that must stay valid. The stable sort keeps images of equal
        // height in model order, so the same input gives the same layout.
        std::vector<size_t> order(g_.regions.size());
        for (size_t i = 0; i < order.size(); ++i) order[i] = i;
        std::stable_sort(order.begin(), order.end(),
                         [&](size_t a, size_t b) { return g_.regions[a].image->height > g_.regions[b].image->height; });
        const int size = g_.texturePageSize, gap = 2;
        int page = -1, x = 0, y = 0, shelf = 0;
        for (size_t i : order) {
            TextureRegion& r = g_.regions[i];
            const int w = r.image->width, h = r.image->height;
            // Tested before placing: an image larger than an empty page would fit nowhere, and the
            // code below assumes that a fresh page can take it.
            if (w > size || h > size)
                throw AsmError(r.pos, "an image of " + std::to_string(w) + "x" + std::to_string(h) +
                                          " does not fit a texture page of " + std::to_string(size) +
                                          " (set .game texturepage=)");
            // Starts a new shelf when the image would cross the right edge. With a page size of
            // 256 and images of 100x60, 100x50 and 100x40, the first two land at x 0 and 102; the
            // third would end at 304, so it goes to x 0, y 62 (60 plus the gap).
            if (page < 0 || x + w > size) {
                x = 0;
                y += shelf + (page < 0 ? 0 : gap);
                shelf = 0;
            }
            // Opens the first page, or the next one when the shelf would cross the bottom edge.
            // Earlier pages are not revisited, so space left on them stays empty.
            if (page < 0 || y + h > size) {
                ++page;
                x = y = shelf = 0;
            }
            r.page = page;
            r.x = x;
            r.y = y;
            x += w + gap;
            // Heights only decrease along the order, so the first image on a shelf sets its
            // height.
            shelf = std::max(shelf, h);
        }
        // With no images page is still -1, which gives a count of 0 and an empty TXTR list.
        pageCount_ = page + 1;
    }

    // A reference to texture-page entry `region`, patched once TPAG is written.
    void entryRef(int region) {
        // The position is taken before the placeholder is written, so the pair names the
        // placeholder itself.
        entryFixups_.emplace_back(w_.size(), region);
        w_.u32(0);
    }

    bool version2() const { return g_.header.majorVersion >= 2; }

    // Plain record (frame count at 56) without the version-2 flag; with it
    // the extended record (-1 at 56, kind 0, speed) so the speed is kept.
    void sprites() {
        list(g_.sprites.size(), [&](size_t i) {
            const Sprite& s = g_.sprites[i];
            strRef(s.name);
            // The order is right, then bottom, then top, not the usual left, top, right, bottom.
            for (int32_t v : {s.width, s.height, s.left, s.right, s.bottom, s.top}) w_.i32(v);
            w_.u32(s.transparent);
            w_.u32(s.smooth);
            w_.u32(s.preload);
            w_.i32(s.bboxMode);
            w_.i32(s.collision);
            w_.i32(s.xorigin);
            w_.i32(s.yorigin);
            // A skeleton sprite ends here: its block takes the place of the frame references and
            // masks below.
            if (s.skeleton) {
                skeletonBlock(*s.skeleton, s);
                return true;
            }
            if (version2()) {
                // This word lies at offset 56, where the plain record has its frame count. A count
                // is never -1, so the value marks the extended form.
                w_.i32(-1);
                w_.u32(1);  // layout version
                w_.i32(0);  // bitmap sprite
                w_.f32(s.speed);
                w_.i32(s.speedType);
            }
            w_.u32(static_cast<uint32_t>(s.frames.size()));
            for (int r : s.regions) entryRef(r);
            // One packed mask per frame for precise collision: rows of
            // (width + 7) / 8 bytes, the first pixel in the top bit.
            const bool masks = s.collision == 1;
            // The mask count is either 0 or the number of frames; a sprite without precise
            // collision writes the 0 and no mask bytes.
            w_.u32(masks ? static_cast<uint32_t>(s.frames.size()) : 0);
            if (masks) {
                for (const Image& f : s.frames) {
                    for (int y = 0; y < f.height; ++y) {
                        // A frame 10 pixels wide takes 2 bytes per row, and its pixel x = 9 sets
                        // bit 0x40 of the second byte. A pixel with any alpha above zero counts as
                        // solid.
                        std::vector<uint8_t> row(static_cast<size_t>(f.width + 7) / 8, 0);
                        for (int x = 0; x < f.width; ++x)
                            if (f.alpha(x, y) != 0)
                                row[static_cast<size_t>(x) / 8] |= static_cast<uint8_t>(0x80u >> (x % 8));
                        w_.raw(row.data(), row.size());
                    }
                }
                // Mask rows can end on any byte, so the padding brings the next record back to a
                // word boundary.
                w_.align(4);
            }
            return true;
        });
    }

    // Extended record of kind 2 (speed words only with the version-2 flag),
    // then the skeleton block in its multi-page form with the texts
    // scrambled as the engine expects.
    void skeletonBlock(const SkeletonSource& k, const Sprite& s) {
        // The same marker at offset 56 as the extended bitmap record; the kind word two places on
        // tells the two apart.
        w_.i32(-1);
        w_.u32(1);  // layout version
        w_.i32(2);  // skeleton sprite
        if (version2()) {
            w_.f32(s.speed);
            w_.i32(s.speedType);
        }
        w_.u32(2);  // skeleton format version: multi-page
        // The three sizes go ahead of the data because the texts follow back to back with neither
        // terminator nor padding between them.
        w_.u32(static_cast<uint32_t>(k.json.size()));
        w_.u32(static_cast<uint32_t>(k.atlas.size()));
        w_.u32(static_cast<uint32_t>(k.pages.size()));
        for (const std::vector<uint8_t>* text : {&k.json, &k.atlas}) {
            // Scrambles a copy, so the texts in the model stay readable for whatever uses the game
            // afterwards.
            std::vector<uint8_t> bytes = *text;
            skeleton_scramble::Scramble(bytes.data(), bytes.size());
            w_.raw(bytes.data(), bytes.size());
        }
        for (const SkeletonSource::Page& p : k.pages) {
            w_.i32(p.width);
            w_.i32(p.height);
            w_.u32(static_cast<uint32_t>(p.png.size()));
            w_.raw(p.png.data(), p.png.size());
        }
        // The PNG data may have any length, and only the block as a whole is padded.
        w_.align(4);
    }

    void backgrounds() {
        list(g_.backgrounds.size(), [&](size_t i) {
            const Background& b = g_.backgrounds[i];
            strRef(b.name);
            w_.u32(b.transparent);
            w_.u32(b.smooth);
            w_.u32(b.preload);
            entryRef(b.region);
            // A background counts as a tileset only when both tile sizes are positive. Otherwise
            // the same fields are still written, but with block version 0, tile count 0 and no
            // table.
            const bool tiles = b.tileWidth > 0 && b.tileHeight > 0;
            w_.u32(tiles ? 2 : 0);  // tileset block version
            for (int32_t v : {b.tileWidth, b.tileHeight, b.borderX, b.borderY, b.columns}) w_.i32(v);
            w_.i32(b.framesPerTile);
            w_.i32(tiles ? b.tileCount : 0);
            w_.u32(0);
            w_.u64(b.frameLength);
            if (tiles)
                for (uint32_t cell : b.tileTable) w_.u32(cell);
            return true;
        });
    }

    void paths() {
        list(g_.paths.size(), [&](size_t i) {
            const Path& p = g_.paths[i];
            strRef(p.name);
            w_.i32(p.smooth ? 1 : 0);
            w_.u32(p.closed);
            w_.i32(p.precision);
            w_.u32(static_cast<uint32_t>(p.points.size()));
            for (const PathPoint& pt : p.points) {
                w_.f32(pt.x);
                w_.f32(pt.y);
                w_.f32(pt.speed);
            }
            return true;
        });
    }

    // One record serves both sound systems: the words they share are the
    // same, and the two that differ follow the game's audio choice (the
    // new engine reads flags at 4 and the group at 28; the legacy path the
    // kind at 4 and preload at 28). Sound i plays AUDO entry i.
    void sounds() {
        // Bit 2 of the options word makes the choice once for the whole game, so all sound records
        // have the same meaning.
        const bool newAudio = (g_.options.bits & (1u << 2)) != 0;
        list(g_.sounds.size(), [&](size_t i) {
            const Sound& s = g_.sounds[i];
            strRef(s.name);
            w_.u32(newAudio ? s.flags : static_cast<uint32_t>(s.kind));
            strRef(s.extension);
            strRef(s.fileName);
            w_.i32(s.effects);
            w_.f32(s.volume);
            w_.f32(s.pan);
            // In the new engine this word is the audio group, and group 0 is written for every
            // sound.
            w_.u32(newAudio ? 0u : static_cast<uint32_t>(s.preload));
            w_.u32(static_cast<uint32_t>(i));
            return true;
        });
    }

    void audioData() {
        // Writes a record for each sound, even one without data (length 0). Skipping one would
        // shift the indices that sounds() stored.
        list(g_.sounds.size(), [&](size_t i) {
            const auto& d = g_.sounds[i].data;
            w_.u32(static_cast<uint32_t>(d.size()));
            w_.raw(d.data(), d.size());
            w_.align(4);
            return true;
        });
    }

    // Records of bytecode 17 and later carry the y offset; glyphs follow
    // each record, 16 bytes each with no kerning pairs, positioned relative
    // to the font's page entry.
    void fonts() {
        const bool yOffsetField = g_.header.bytecodeVersion >= 17;
        list(g_.fonts.size(), [&](size_t i) {
            const Font& f = g_.fonts[i];
            strRef(f.name);
            strRef(f.face);
            // A whole size such as 12 is stored as the integer 12. A size of 12.5 is stored as the
            // float -12.5, whose sign bit makes the word negative when read as an integer, so the
            // two forms can be told apart. Before bytecode 17 the fraction is dropped and 12 is
            // stored.
            if (f.size == static_cast<float>(static_cast<int32_t>(f.size)) || !yOffsetField) {
                w_.i32(static_cast<int32_t>(f.size));
            } else {
                w_.f32(-f.size);  // fractional sizes are stored as negative float bits
            }
            w_.u32(f.bold);
            w_.u32(f.italic);
            // Three values share the word: first character in bits 0-15, charset in bits 16-23,
            // antialias plus one in bits 24-31. First 32, charset 0 and antialias 1 give
            // 0x02000020.
            w_.u32(static_cast<uint32_t>(f.first) | static_cast<uint32_t>(f.charset) << 16 |
                   static_cast<uint32_t>(f.antialias + 1) << 24);
            w_.u32(static_cast<uint32_t>(f.last));
            entryRef(f.region);
            w_.f32(f.xscale);
            w_.f32(f.yscale);
            if (yOffsetField) w_.i32(f.yoffset);
            // Both ends are included: characters 32 to 126 make 95 glyphs.
            const uint32_t count = static_cast<uint32_t>(f.last - f.first + 1);
            w_.u32(count);
            const uint32_t table = w_.size();
            w_.zeros(count * 4);
            // Needs a cell width above zero and an image at least one cell wide, because cols is a
            // divisor below.
            const int cols = f.image.width / f.cellWidth;
            for (uint32_t k = 0; k < count; ++k) {
                w_.patchU32(table + 4 * k, w_.size());
                // Cells run left to right, then down: with 16 columns, glyph 20 is at column 4,
                // row 1.
                const int col = static_cast<int>(k) % cols, row = static_cast<int>(k) / cols;
                w_.u16(static_cast<uint16_t>(f.first + static_cast<int32_t>(k)));
                for (int v : {col * f.cellWidth, row * f.cellHeight, f.cellWidth, f.cellHeight, f.shift, 0})
                    w_.u16(static_cast<uint16_t>(static_cast<int16_t>(v)));
                // The kerning pair count, which closes the 16-byte glyph record: character, six
                // values and this word.
                w_.u16(0);
            }
            return true;
        });
    }

    // Shader records: name, type, eight source/blob offsets, attributes.
    // The GLSL texts go to words 2-3 (GLSL ES) and 4-5 (GLSL); words 6-9
    // (other targets and this back end's compiled blobs) stay 0.
    void shaders() {
        list(g_.shaders.size(), [&](size_t i) {
            const Shader& sh = g_.shaders[i];
            strRef(sh.name);
            // Clears the top bit, leaving only the type number in the word.
            w_.u32(sh.type & 0x7FFFFFFFu);
            strRef(sh.vertex);
            strRef(sh.fragment);
            // The same two texts again for the second GLSL target. Both pairs go through the
            // string table, so a reference costs four bytes and not another copy of the source at
            // this point.
            strRef(sh.vertex);
            strRef(sh.fragment);
            w_.zeros(16);
            w_.u32(static_cast<uint32_t>(sh.attributes.size()));
            for (const auto& attr : sh.attributes) strRef(attr);
            return true;
        });
    }

    // One 22-byte entry per region: the whole image, untrimmed.
    void texturePageEntries() {
        std::vector<uint32_t> entryAt(g_.regions.size());
        list(g_.regions.size(), [&](size_t i) {
            const TextureRegion& r = g_.regions[i];
            // Remembers where each entry starts, since references point at the entry itself and
            // not at its slot in the list.
            entryAt[i] = w_.size();
            const int16_t w = static_cast<int16_t>(r.image->width), h = static_cast<int16_t>(r.image->height);
            // Eleven 16-bit values: position and size on the page, a zero offset, then the size
            // twice more as target and original size. All the sizes agree because nothing is
            // trimmed or scaled.
            for (int16_t v : {static_cast<int16_t>(r.x), static_cast<int16_t>(r.y), w, h, int16_t{0}, int16_t{0}, w, h,
                              w, h, static_cast<int16_t>(r.page)})
                w_.u16(static_cast<uint16_t>(v));
            return true;
        });
        // All sprite, background and font references exist by now, so this one loop settles them.
        for (const auto& [at, region] : entryFixups_) w_.patchU32(at, entryAt[static_cast<size_t>(region)]);
    }

    // Each page is a PNG image; its record {flags, [value,] data offset}
    // has the middle word only in version-2 games.
    void texturePages() {
        std::vector<Image> pages(static_cast<size_t>(pageCount_));
        for (int p = 0; p < pageCount_; ++p) {
            // The page is cut down to the area its images cover, so a nearly empty page does not
            // cost the full texture page size. Starting at 1 keeps both dimensions positive.
            int w = 1, h = 1;
            for (const TextureRegion& r : g_.regions)
                if (r.page == p) {
                    w = std::max(w, r.x + r.image->width);
                    h = std::max(h, r.y + r.image->height);
                }
            pages[static_cast<size_t>(p)] = SolidImage(w, h, 0);
        }
        for (const TextureRegion& r : g_.regions) pages[static_cast<size_t>(r.page)].blit(*r.image, r.x, r.y);
        std::vector<uint32_t> dataFields;
        list(pages.size(), [&](size_t) {
            w_.u32(0);
            if (version2()) w_.u32(0);
            // The offset word is at 4 in a plain record and at 8 with the version-2 word before
            // it, so its position is noted rather than computed.
            dataFields.push_back(w_.size());
            w_.u32(0);
            return true;
        });
        // A second loop, because the image data comes after the whole list of records. Each image
        // starts on a word boundary.
        for (size_t p = 0; p < pages.size(); ++p) {
            w_.align(4);
            w_.patchU32(dataFields[p], w_.size());
            const std::vector<uint8_t> png = EncodePng(pages[p]);
            w_.raw(png.data(), png.size());
        }
    }

    const std::vector<uint32_t>& bodyOffsets() const { return bodyAt_; }

    void chunk(const char* tag, const std::function<void()>& payload) {
        WriteChunk(w_, tag, [&] {
            // Set inside the callback, at the point where the payload begins, so that variables()
            // can measure its own payload without the chunk header.
            chunkStart_ = w_.size();
            payload();
        });
    }

    // A string reference: the offset of the text inside STRG, patched once
    // the table is written.
    void strRef(const std::string& text) {
        // A reference added after strings() has patched the list would stay 0 in the file, so the
        // mistake is stopped here.
        if (stringsDone_) throw std::logic_error("string reference written after the string table");
        // Stores the string's index, not its offset: texts get their place only when STRG is
        // written.
        strFixups_.emplace_back(w_.size(), g_.strings.intern(text));
        w_.u32(0);
    }

    // u32 count then count offsets; record(i) writes record i at the current
    // position and returns false for an empty slot.
    void list(size_t count, const std::function<bool(size_t)>& record) {
        w_.u32(static_cast<uint32_t>(count));
        // The table position and the record offset are local, so a record may itself write lists;
        // extensions and objects nest them. For a list of 2 starting at offset 100, the table is
        // at 104 and the first record at 112.
        const uint32_t table = w_.size();
        w_.zeros(count * 4);
        for (size_t i = 0; i < count; ++i) {
            const uint32_t at = w_.size();
            // When record(i) returns false the table word keeps its 0, which marks the empty slot.
            if (record(i)) w_.patchU32(table + static_cast<uint32_t>(i) * 4, at);
        }
    }

    void entryList(const std::vector<int>& entries) {
        w_.u32(static_cast<uint32_t>(entries.size()));
        for (int e : entries) w_.u32(static_cast<uint32_t>(e));
    }

    void header() {
        const GameHeader& h = g_.header;
        // Start of the payload; the cut below is measured from here, since the chunk does not
        // begin at file offset 0.
        const uint32_t base = w_.size();
        const int v = h.bytecodeVersion;
        // Stored inverted: 0 for a debug build, 1 for a normal one.
        w_.u8(h.debugBuild ? 0 : 1);
        w_.u8(h.bytecodeVersion);
        w_.u16(0);
        strRef(h.name);
        strRef(h.configName);
        w_.i32(g_.lastInstanceId);
        w_.i32(g_.lastTileId);
        w_.u32(h.gameId);
        w_.zeros(16);
        strRef(h.projectName);
        w_.i32(h.majorVersion);
        w_.zeros(12);
        w_.i32(h.windowWidth);
        w_.i32(h.windowHeight);
        w_.u32(h.infoFlags);
        w_.zeros(28);
        strRef(h.displayName);
        w_.u64(0);
        w_.u64(h.functionMask);
        w_.u32(h.steamAppId);
        w_.u32(h.debuggerPort);
        // The room order sits where this bytecode version reads it.
        const uint32_t countAt = v < 8     ? 36
                                 : v < 10  ? 100
                                 : v == 10 ? 104
                                 : v == 11 ? 112
                                 : v == 12 ? 120
                                 : v == 13 ? 124
                                           : 128;
        // The full header takes exactly 128 bytes, so versions from 14 on lose nothing. Older
        // versions cut off the fields they do not have: version 13 drops the debugger port,
        // version 12 the app id as well, and versions 8 and 9 end before the display name.
        w_.bytes().resize(base + countAt);
        // Fixups for names that were just cut off have to go too. For version 9 the display name
        // stood at offset 100, where the room count is now written, and patching it later would
        // overwrite that count.
        std::erase_if(strFixups_, [&](const auto& f) { return f.first >= w_.size(); });
        std::vector<int32_t> order;
        // Without an explicit order the rooms run in model order. With one, each listed name must
        // belong to a room, since the lookup result is used directly.
        if (h.roomOrder.empty()) {
            for (size_t i = 0; i < g_.rooms.size(); ++i) order.push_back(static_cast<int32_t>(i));
        } else {
            for (const auto& name : h.roomOrder) order.push_back(*g_.findRoom(name));
        }
        w_.u32(static_cast<uint32_t>(order.size()));
        for (int32_t r : order) w_.i32(r);
        // This tail follows the room order, so its position depends on the number of rooms.
        if (v >= 14 && h.majorVersion >= 2) {
            w_.zeros(40);
            w_.f32(h.frameRate);
        }
    }

    void options() {
        const Options& o = g_.options;
        if (o.newerLayout) {
            w_.i32(-1);
            w_.u32(2);
            w_.u32(o.bits);
            w_.u32(0);
            w_.u32(0);
            w_.u32(o.windowColour);
            w_.u32(o.colourDepth);
            w_.u32(o.resolution);
            w_.u32(o.frequency);
            w_.zeros(6 * 4);
        } else {
            // The older layout gives each switch a whole word instead of one bit, so bits are
            // spread out: bit 7 goes to word 9 and bit 21 to word 32. Words not assigned below are
            // written as 0.
            auto bit = [&](int b) { return (o.bits >> b) & 1u; };
            uint32_t words[35] = {};
            words[0] = bit(0);
            words[2] = bit(2);
            words[4] = bit(4);
            words[8] = o.windowColour;
            words[9] = bit(7);
            words[10] = o.colourDepth;
            words[11] = o.resolution;
            words[12] = o.frequency;
            words[15] = bit(9);
            words[22] = bit(15);
            words[32] = bit(21);
            for (uint32_t x : words) w_.u32(x);
        }
        // The constants follow in the same form after either layout.
        w_.u32(static_cast<uint32_t>(o.constants.size()));
        for (const auto& c : o.constants) {
            strRef(c.name);
            strRef(c.value);
        }
    }

    // {not read, language count, entry count, entry names, then per language
    // {name, second text, one text per entry}}; a missing text is empty.
    void languages() {
        w_.u32(0);
        w_.u32(static_cast<uint32_t>(g_.languages.size()));
        w_.u32(static_cast<uint32_t>(g_.languageEntries.size()));
        for (const auto& e : g_.languageEntries) strRef(e);
        for (const Language& l : g_.languages) {
            strRef(l.name);
            strRef(l.secondText);
            // Goes through the shared entry list, not the language's own map, so the texts of each
            // language come in the same order and number as the entry names above.
            for (const auto& e : g_.languageEntries) {
                auto it = l.texts.find(e);
                strRef(it == l.texts.end() ? "" : it->second);
            }
        }
    }

    void extensions() {
        list(g_.extensions.size(), [&](size_t i) {
            const Extension& e = g_.extensions[i];
            strRef(e.name);
            strRef(e.secondText);
            strRef(e.thirdText);
            // The file list lies inside the extension record and the function list inside the file
            // record. Offsets in all three tables count from the start of the file.
            list(e.files.size(), [&](size_t k) {
                const ExtensionFile& f = e.files[k];
                strRef(f.fileName);
                strRef(f.finalFunction);
                strRef(f.initFunction);
                w_.i32(f.kind);
                list(f.functions.size(), [&](size_t n) {
                    const ExtensionFunction& fn = f.functions[n];
                    strRef(fn.name);
                    w_.i32(fn.id);
                    w_.i32(fn.kind);
                    w_.i32(fn.returnType);
                    strRef(fn.externalName);
                    w_.u32(static_cast<uint32_t>(fn.argTypes.size()));
                    for (int32_t t : fn.argTypes) w_.i32(t);
                    return true;
                });
                return true;
            });
            return true;
        });
    }

    void scripts() {
        list(g_.scripts.size(), [&](size_t i) {
            strRef(g_.scripts[i].name);
            w_.u32(static_cast<uint32_t>(g_.scripts[i].code));
            return true;
        });
    }

    // Event data: action count, then the offset of the one action record
    // whose ninth word is the code entry index.
    void eventData(int code) {
        w_.u32(1);
        // The size is read before this word is written, so adding 4 points just past it. If the
        // count is at 200, this word is at 204 and holds 208, where the action record begins.
        w_.u32(w_.size() + 4);
        for (uint32_t i = 0; i + 1 < kActionWords; ++i) w_.u32(0);
        w_.u32(static_cast<uint32_t>(code));
    }

    void timelines() {
        list(g_.timelines.size(), [&](size_t i) {
            const Timeline& t = g_.timelines[i];
            strRef(t.name);
            w_.u32(static_cast<uint32_t>(t.moments.size()));
            // The table holds pairs of 8 bytes, step and offset, rather than bare offsets, so
            // list() does not fit here.
            const uint32_t table = w_.size();
            w_.zeros(t.moments.size() * 8);
            for (size_t m = 0; m < t.moments.size(); ++m) {
                w_.patchU32(table + static_cast<uint32_t>(m) * 8, static_cast<uint32_t>(t.moments[m].step));
                w_.patchU32(table + static_cast<uint32_t>(m) * 8 + 4, w_.size());
                eventData(t.moments[m].code);
            }
            return true;
        });
    }

    void objects() {
        const int v = g_.header.bytecodeVersion;
        list(g_.objects.size(), [&](size_t i) {
            const Object& o = g_.objects[i];
            strRef(o.name);
            w_.i32(o.spriteIndex);
            w_.u32(o.visible);
            w_.u32(o.solid);
            w_.i32(o.depth);
            w_.u32(o.persistent);
            w_.i32(o.parentIndex);
            w_.i32(o.maskIndex);
            // Fields are added by version: the physics block from 6 on, friction and the two
            // switches after it from 9 on. The point count comes before those later fields, while
            // the points themselves come after them.
            if (v >= 6) {
                const PhysicsProps& p = o.physics;
                w_.u32(p.enabled);
                w_.u32(p.sensor);
                w_.u32(p.shape);
                w_.f32(p.density);
                w_.f32(p.restitution);
                w_.i32(p.group);
                w_.f32(p.linearDamping);
                w_.f32(p.angularDamping);
                w_.i32(static_cast<int32_t>(p.points.size()));
                if (v >= 9) {
                    w_.f32(p.friction);
                    w_.u32(p.awake);
                    w_.u32(p.kinematic);
                }
                for (const auto& [x, y] : p.points) {
                    w_.f32(x);
                    w_.f32(y);
                }
            }
            // Each event type gets its list even when it is empty, because the type is known only
            // from its position in this table.
            w_.u32(kEventTypeCount);
            const uint32_t types = w_.size();
            w_.zeros(kEventTypeCount * 4);
            for (int t = 0; t < kEventTypeCount; ++t) {
                w_.patchU32(types + static_cast<uint32_t>(t) * 4, w_.size());
                std::vector<const Event*> evs;
                for (const Event& e : o.events)
                    if (e.type == t) evs.push_back(&e);
                // Writes the events in subtype order; the stable sort keeps events with equal
                // subtypes in model order.
                std::stable_sort(evs.begin(), evs.end(),
                                 [](const Event* a, const Event* b) { return a->subtype < b->subtype; });
                list(evs.size(), [&](size_t k) {
                    // An event is its subtype followed directly by the action data, which leads to
                    // the code entry.
                    w_.i32(evs[k]->subtype);
                    eventData(evs[k]->code);
                    return true;
                });
            }
            return true;
        });
    }

    void rooms() {
        list(g_.rooms.size(), [&](size_t i) {
            const Room& r = g_.rooms[i];
            // Start of the record. The offsets patched below are counted from it: 40, 44, 48 and
            // 52 for the four lists and 88 for the layers.
            const uint32_t rec = w_.size();
            strRef(r.name);
            strRef(r.caption);
            w_.i32(r.width);
            w_.i32(r.height);
            w_.i32(r.speed);
            w_.u32(r.persistent);
            w_.u32(r.colour);
            w_.u32(r.showColour);
            w_.i32(r.creationCode);
            // Bit 2 is inverted: it is set when the display buffer is not to be cleared. A room
            // with views on and clearing on stores 1; with clearing off it stores 5.
            w_.u16(static_cast<uint16_t>((r.viewsEnabled ? 1 : 0) | (r.clearWithWindowColour ? 2 : 0) |
                                         (r.clearDisplayBuffer ? 0 : 4)));
            w_.u16(version2() ? 2 : 1);  // record version 2 carries the layer list
            w_.zeros(16);                // the four list offsets, patched below
            w_.u32(r.physicsWorld);
            w_.zeros(16);
            w_.f32(r.gravityX);
            w_.f32(r.gravityY);
            w_.f32(r.pixelsToMetres);
            w_.u32(0);  // layer list (record version 2 and later only), patched below

            w_.patchU32(rec + 40, w_.size());
            // The list always has eight slots: missing ones are filled with a default background,
            // and entries past the eighth are not written. The views below work the same way.
            list(8, [&](size_t s) {
                RoomBackground b = s < r.backgrounds.size() ? r.backgrounds[s] : RoomBackground{};
                w_.u32(b.visible);
                w_.u32(b.foreground);
                w_.i32(b.background);
                w_.i32(b.x);
                w_.i32(b.y);
                w_.u32(b.tileH);
                w_.u32(b.tileV);
                w_.i32(b.hspeed);
                w_.i32(b.vspeed);
                w_.u32(b.stretch);
                return true;
            });
            w_.patchU32(rec + 44, w_.size());
            list(8, [&](size_t s) {
                RoomView vw = s < r.views.size() ? r.views[s] : RoomView{};
                for (int32_t x :
                     {static_cast<int32_t>(vw.visible), vw.viewX, vw.viewY, vw.viewW, vw.viewH, vw.portX, vw.portY,
                      vw.portW, vw.portH, vw.borderH, vw.borderV, vw.speedH, vw.speedV, vw.follow})
                    w_.i32(x);
                return true;
            });
            w_.patchU32(rec + 48, w_.size());
            list(r.instances.size(), [&](size_t k) {
                const RoomInstance& in = r.instances[k];
                w_.i32(in.x);
                w_.i32(in.y);
                w_.i32(in.objectIndex);
                w_.i32(in.id);
                w_.i32(in.creationCode);
                w_.f32(in.xscale);
                w_.f32(in.yscale);
                w_.f32(in.imageSpeed);
                w_.i32(in.imageIndex);
                w_.u32(in.colour);
                w_.f32(in.angle);
                w_.i32(in.preCreateCode);
                return true;
            });
            w_.patchU32(rec + 52, w_.size());
            list(r.tiles.size(), [&](size_t k) {
                const RoomTile& t = r.tiles[k];
                for (int32_t x : {t.x, t.y, t.background, t.left, t.top, t.width, t.height, t.depth, t.id}) w_.i32(x);
                w_.f32(t.xscale);
                w_.f32(t.yscale);
                w_.u32(t.colour);
                return true;
            });
            // In other games the word at 88 stays 0, in line with record version 1 written above.
            if (version2()) {
                w_.patchU32(rec + 88, w_.size());
                list(r.layers.size(), [&](size_t k) {
                    layer(r.layers[k]);
                    return true;
                });
            }
            return true;
        });
    }

    bool newerCode() const { return g_.header.bytecodeVersion >= 15; }

    void code() {
        if (newerCode())
            newerCodeLayout();
        else
            olderCodeLayout();
    }

    // Older layout: each entry {name, length} with its code inline, in the
    // older opcode numbering that the loader remaps.
    void olderCodeLayout() {
        // Both code layouts fill bodyAt_ with the file offset of each body's first byte; the
        // chains in VARI and FUNC are built on it.
        bodyAt_.resize(g_.bodies.size());
        list(g_.entries.size(), [&](size_t i) {
            const CodeEntry& e = g_.entries[i];
            const CodeBody& b = g_.bodies[static_cast<size_t>(e.body)];
            strRef(e.name);
            w_.u32(static_cast<uint32_t>(b.bytes.size()));
            // Taken after the name and length words, so it marks the first instruction and not the
            // entry. One offset per body suffices, since bodies are not shared before bytecode 15.
            bodyAt_[static_cast<size_t>(e.body)] = w_.size();
            const std::vector<uint8_t> old = ToOlderOpcodes(b.bytes);
            w_.raw(old.data(), old.size());
            return true;
        });
    }

    void layer(const RoomLayer& l) {
        strRef(l.name);
        w_.i32(l.id);
        w_.i32(l.type);
        w_.i32(l.depth);
        w_.f32(l.x);
        w_.f32(l.y);
        w_.f32(l.hspeed);
        w_.f32(l.vspeed);
        w_.u32(l.visible);
        // The fields above are common to all layers; what follows depends on the type alone, so
        // the type word must agree with the data written here.
        switch (l.type) {
            case RoomLayer::Background:
                w_.u32(l.bgVisible);
                w_.u32(l.foreground);
                w_.i32(l.sprite);
                w_.u32(l.htiled);
                w_.u32(l.vtiled);
                w_.u32(l.stretch);
                w_.u32(l.colour);
                w_.f32(l.imageIndex);
                w_.f32(l.imageSpeed);
                w_.i32(l.speedType);
                break;
            case RoomLayer::Instances:
                w_.u32(static_cast<uint32_t>(l.instanceIds.size()));
                for (int32_t id : l.instanceIds) w_.i32(id);
                break;
            case RoomLayer::Assets: {
                // Two offset words, one for the tile list and one for the sprite list. The lists
                // follow at once, and each offset is patched just before its list is written.
                const uint32_t lists = w_.size();
                w_.u32(0);
                w_.u32(0);
                w_.patchU32(lists, w_.size());
                list(l.tiles.size(), [&](size_t k) {
                    const LayerTile& t = l.tiles[k];
                    for (int32_t v : {t.x, t.y, t.sprite, t.left, t.top, t.width, t.height, 0, 0}) w_.i32(v);
                    w_.f32(t.xscale);
                    w_.f32(t.yscale);
                    w_.u32(t.colour);
                    return true;
                });
                w_.patchU32(lists + 4, w_.size());
                list(l.sprites.size(), [&](size_t k) {
                    const LayerSprite& s = l.sprites[k];
                    strRef(s.name);
                    w_.i32(s.sprite);
                    w_.i32(s.x);
                    w_.i32(s.y);
                    w_.f32(s.xscale);
                    w_.f32(s.yscale);
                    w_.u32(s.colour);
                    w_.f32(s.imageSpeed);
                    w_.i32(s.speedType);
                    w_.f32(s.imageIndex);
                    w_.f32(s.angle);
                    return true;
                });
                break;
            }
            case RoomLayer::Tilemap:
                w_.i32(l.tileset);
                w_.i32(l.mapWidth);
                w_.i32(l.mapHeight);
                // No count goes before the cells; only the map's width and height say how many
                // there are.
                for (uint32_t c : l.cells) w_.u32(c);
                break;
        }
    }

    // Newer layout: the entries first (20 bytes each), then the bodies.
    // Entries that share a body point at it with their own start offset.
    void newerCodeLayout() {
        w_.u32(static_cast<uint32_t>(g_.entries.size()));
        const uint32_t table = w_.size();
        w_.zeros(g_.entries.size() * 4);
        // Entry positions are kept for the second pass, because no body has an offset until all
        // the entries have been written.
        std::vector<uint32_t> entryAt(g_.entries.size());
        for (size_t i = 0; i < g_.entries.size(); ++i) {
            const CodeEntry& e = g_.entries[i];
            entryAt[i] = w_.size();
            w_.patchU32(table + static_cast<uint32_t>(i) * 4, entryAt[i]);
            strRef(e.name);
            // The length is that of the whole body, even for an entry that starts partway into it.
            w_.u32(static_cast<uint32_t>(g_.bodies[static_cast<size_t>(e.body)].bytes.size()));
            // The count goes into a 16-bit field and would otherwise be cut off silently.
            if (e.locals.size() > 0xFFFF) throw AsmError(e.pos, "more than 65535 locals");
            w_.u16(static_cast<uint16_t>(e.locals.size()));
            // The argument count takes bits 0-12 and the flags start at bit 13, so the count has
            // to stay below 8192. Two arguments with flags 1 give 0x2002.
            w_.u16(static_cast<uint16_t>(e.argCount | (e.flags << 13)));
            w_.u32(0);  // body offset, patched below
            w_.u32(e.startOffset);
        }
        bodyAt_.resize(g_.bodies.size());
        for (size_t b = 0; b < g_.bodies.size(); ++b) {
            bodyAt_[b] = w_.size();
            w_.raw(g_.bodies[b].bytes.data(), g_.bodies[b].bytes.size());
        }
        for (size_t i = 0; i < g_.entries.size(); ++i) {
            // The body offset is the word at 12 in the entry and is relative to that word itself.
            // For an entry at 1000 the field is at 1012, and a body at 1400 is stored as 388.
            const uint32_t field = entryAt[i] + 12;
            const int64_t rel = static_cast<int64_t>(bodyAt_[static_cast<size_t>(g_.entries[i].body)]) - field;
            w_.patchU32(field, static_cast<uint32_t>(static_cast<int32_t>(rel)));
        }
    }

    // Gathers the variable records with their occurrences in file order and
    // threads each chain through the operands: before loading, an operand's
    // low 28 bits hold the distance to the next occurrence (0 for the last).
    void variables() {
        if (!newerCode()) {
            olderVariables();
            return;
        }
        // The map leads from a key to its place in records. Records are added at first use, so
        // slots are numbered in the order the names appear in the code.
        std::map<VarKey, size_t> byKey;
        std::vector<VarRecord> records;
        int32_t globals = 0, instances = 0;
        // With the object model, slots 0 and 1 are the internal slots of
        // script objects (a function's "prototype", an element store), the
        // global object among them: the game's own global and instance names
        // start above them, and "prototype" is slot 0 itself.
        const bool objectModel = (g_.header.infoFlags & (1u << 15)) != 0;
        if (objectModel) globals = instances = 2;
        const auto internalSlot = [&](const std::string& name) { return objectModel && name == "prototype"; };
        // With the object model the global object is a script object like any
        // other: `global.NAME` and a property NAME read through an object on
        // the stack (the global scope's `Object`, say) reach the same slot, so
        // one name has one slot whichever scope names it.
        std::map<std::string, int32_t> sharedSlots;
        const auto slotOf = [&](const std::string& name, int32_t& counter) {
            if (internalSlot(name)) return int32_t{0};
            // Without the object model, globals and instance variables count separately, each from
            // 0.
            if (!objectModel) return counter++;
            // Here both counters move together. If global.score comes first it gets slot 2, an
            // instance variable hp gets 3, and an instance variable score gets 2 again; both
            // counters then stand at 4.
            auto [slot, fresh] = sharedSlots.try_emplace(name, globals);
            if (fresh) globals = instances = slot->second + 1;
            return slot->second;
        };
        for (size_t b = 0; b < g_.bodies.size(); ++b) {
            for (const VarUse& use : g_.bodies[b].vars) {
                auto [it, added] = byKey.try_emplace(use.key, records.size());
                if (added) {
                    VarRecord r;
                    r.key = use.key;
                    switch (use.key.scope) {
                        case VarScope::Global:
                            r.index = slotOf(use.key.name, globals);
                            break;
                        case VarScope::Instance:
                            r.index = slotOf(use.key.name, instances);
                            break;
                        case VarScope::Local:
                            // Local slots were fixed when the locals were declared, so they are
                            // copied and take nothing from either counter.
                            r.index = use.key.localSlot;
                            break;
                        case VarScope::Builtin:
                            r.index = -6;
                            break;
                    }
                    records.push_back(std::move(r));
                }
                // Uses are recorded relative to their body, and the chain needs file offsets.
                records[it->second].occurrences.push_back(bodyAt_[b] + use.at);
            }
        }
        size_t maxLocals = 0;
        for (const CodeEntry& e : g_.entries) maxLocals = std::max(maxLocals, e.locals.size());
        // The counters now stand one past the highest slot given out, so they serve as the table
        // sizes, including the two internal slots.
        w_.u32(static_cast<uint32_t>(globals));
        w_.u32(static_cast<uint32_t>(instances));
        w_.u32(static_cast<uint32_t>(maxLocals));
        // Globals, then instance variables, then built-ins, then locals.
        std::stable_sort(records.begin(), records.end(), [](const VarRecord& a, const VarRecord& b) {
            auto rank = [](VarScope s) {
                return s == VarScope::Global ? 0 : s == VarScope::Instance ? 1 : s == VarScope::Builtin ? 2 : 3;
            };
            return rank(a.key.scope) < rank(b.key.scope);
        });
        for (const VarRecord& r : records) {
            strRef(r.key.name);
            w_.i32(static_cast<int32_t>(r.key.scope));
            w_.i32(r.index);
            w_.u32(static_cast<uint32_t>(r.occurrences.size()));
            // front() is valid because a record is created only together with its first
            // occurrence.
            w_.u32(r.occurrences.front());
            threadVariableChain(r.occurrences);
        }
        // The loader ignores a VARI chunk under 32 bytes; a zero record ends
        // the list, so short tables are padded with zeros to stay read.
        const uint32_t payload = static_cast<uint32_t>(w_.size() - chunkStart_);
        // The three counts take 12 bytes and a record takes 20, so one variable already reaches
        // 32. Only an empty table is padded, with 20 bytes.
        if (payload < kMinVariablesChunk) w_.zeros(kMinVariablesChunk - payload);
    }

    // Older layout: 12-byte records {name, count, first occurrence}, one per
    // name (the loader has one shared name list), no counts.
    void olderVariables() {
        std::map<std::string, size_t> byName;
        std::vector<std::pair<std::string, std::vector<uint32_t>>> vars;
        for (size_t b = 0; b < g_.bodies.size(); ++b) {
            for (const VarUse& use : g_.bodies[b].vars) {
                // Keyed by name alone, so uses of one name in different scopes end up in a single
                // record and a single chain.
                auto [it, added] = byName.try_emplace(use.key.name, vars.size());
                if (added) vars.push_back({use.key.name, {}});
                vars[it->second].second.push_back(bodyAt_[b] + use.at);
            }
        }
        for (const auto& [name, occ] : vars) {
            strRef(name);
            w_.u32(static_cast<uint32_t>(occ.size()));
            w_.u32(occ.front());
            threadVariableChain(occ);
        }
        // The loader ignores a VARI chunk under 32 bytes, and here every
        // record is read to the end of the chunk: pad with records of a
        // built-in name without occurrences, which bind nothing.
        while (w_.size() - chunkStart_ < kMinVariablesChunk) {
            strRef("x");
            w_.u32(0);
            w_.u32(0);
        }
    }

    void threadVariableChain(const std::vector<uint32_t>& occ) {
        for (size_t k = 0; k < occ.size(); ++k) {
            // The operand is the word right after the 4-byte instruction word.
            const uint32_t operand = occ[k] + 4;
            // Occurrences at 500, 540 and 600 store 40, 60 and 0.
            const uint32_t next = k + 1 < occ.size() ? occ[k + 1] - occ[k] : 0;
            const uint32_t old = w_.readU32(operand);
            // The bits above the mask belong to the reference as encoded and have to survive; only
            // the distance is replaced.
            w_.patchU32(operand, (old & ~isa::kRefIdMask) | (next & isa::kRefIdMask));
        }
    }

    void functions() {
        std::map<std::string, size_t> byName;
        std::vector<std::pair<std::string, std::vector<uint32_t>>> funcs;
        for (size_t b = 0; b < g_.bodies.size(); ++b) {
            for (const FuncUse& use : g_.bodies[b].funcs) {
                auto [it, added] = byName.try_emplace(use.name, funcs.size());
                if (added) funcs.push_back({use.name, {}});
                funcs[it->second].second.push_back(bodyAt_[b] + use.at);
            }
        }
        // The older layout is the records alone, filling the chunk.
        if (newerCode()) w_.u32(static_cast<uint32_t>(funcs.size()));
        for (const auto& [name, occ] : funcs) {
            strRef(name);
            w_.u32(static_cast<uint32_t>(occ.size()));
            w_.u32(occ.front());
            // Chained like the variables, except that the distance fills the whole operand word
            // and nothing of the old value is kept.
            for (size_t k = 0; k < occ.size(); ++k)
                w_.patchU32(occ[k] + 4, k + 1 < occ.size() ? occ[k + 1] - occ[k] : 0);
        }
        if (!newerCode()) return;
        // Local-variable names of every code entry, in slot order.
        w_.u32(static_cast<uint32_t>(g_.entries.size()));
        // One block per code entry in entry order, including entries without locals, to match the
        // count written above.
        for (const CodeEntry& e : g_.entries) {
            w_.u32(static_cast<uint32_t>(e.locals.size()));
            strRef(e.name);
            for (size_t k = 0; k < e.locals.size(); ++k) {
                w_.u32(static_cast<uint32_t>(k));
                strRef(e.locals[k]);
            }
        }
    }

    // Each record is {u32 length, bytes, NUL}, padded to 4 bytes so every
    // record and the chunks after it stay word aligned.
    void strings() {
        const auto& texts = g_.strings.texts();
        std::vector<uint32_t> textAt(texts.size());
        list(texts.size(), [&](size_t i) {
            // A missing string gets no record, and its textAt stays 0, so references to it are
            // patched to 0 instead of pointing at a text.
            if (g_.strings.isMissing(i)) return false;
            w_.u32(static_cast<uint32_t>(texts[i].size()));
            // Noted after the length word, because references point at the first character. "abcd"
            // takes 4 + 4 + 1 bytes and 3 of padding.
            textAt[i] = w_.size();
            w_.text(texts[i]);
            w_.u8(0);
            w_.align(4);
            return true;
        });
        for (const auto& [at, index] : strFixups_) w_.patchU32(at, textAt[index]);
        // Set after the patching, so from now on strRef refuses new references.
        stringsDone_ = true;
    }

    Game& g_;
    ByteWriter w_;
    // Pairs of the placeholder's file position and the string's index.
    std::vector<std::pair<uint32_t, uint32_t>> strFixups_;
    std::vector<uint32_t> bodyAt_;
    // Pairs of the placeholder's file position and the region number.
    std::vector<std::pair<uint32_t, int>> entryFixups_;
    int pageCount_ = 0;
    uint32_t chunkStart_ = 0;  // payload offset of the chunk being written
    bool stringsDone_ = false;
};

}  // namespace

// Takes the model by non-const reference because writing changes it: regions are added and placed,
// and strings are interned. The debug file is made from the model in that state.
DataFiles WriteDataFiles(Game& game) {
    DataFiles out;
    Writer w(game);
    out.game = w.run();
    out.debug = WriteDebugFile(game);
    return out;
}

}  // namespace dasm
