#include "debug_symbols_writer.h"

#include <functional>
#include <string_view>

#include "byte_writer.h"

namespace dasm {

// The debug-symbols file: a "FORM" container with DBGI (per code entry, the
// offset of its body's line table {u32 n, n words of {code offset, source
// position}}), SCPT (per code entry, the offset of a word holding the offset
// of its source text) and an empty INST. The source text of every entry is
// the whole assembly source, and each instruction maps to the character
// index where its line starts, so the engine's line numbers are source lines.
std::vector<uint8_t> WriteDebugFile(const Game& g) {
    ByteWriter w;
    w.text("FORM");
    w.u32(0);
    auto chunk = [&](const char* tag, const std::function<void()>& payload) { WriteChunk(w, tag, payload); };
    // Character index of the start of each line (1-based lines).
    std::vector<uint32_t> lineStart{0, 0};
    uint32_t chars = 0;
    for (unsigned char c : g.sourceText) {
        if ((c & 0xC0) != 0x80) ++chars;
        if (c == '\n') lineStart.push_back(chars);
    }
    chunk("DBGI", [&] {
        w.u32(static_cast<uint32_t>(g.entries.size()));
        const uint32_t table = w.size();
        w.zeros(g.entries.size() * 4);
        std::vector<uint32_t> blockAt(g.bodies.size());
        for (size_t b = 0; b < g.bodies.size(); ++b) {
            blockAt[b] = w.size();
            w.u32(static_cast<uint32_t>(g.bodies[b].lines.size() * 2));
            for (const auto& [offset, line] : g.bodies[b].lines) {
                w.u32(offset);
                w.u32(static_cast<size_t>(line) < lineStart.size() ? lineStart[static_cast<size_t>(line)] : 0);
            }
        }
        for (size_t e = 0; e < g.entries.size(); ++e)
            w.patchU32(table + static_cast<uint32_t>(e) * 4, blockAt[static_cast<size_t>(g.entries[e].body)]);
    });
    chunk("SCPT", [&] {
        w.u32(static_cast<uint32_t>(g.entries.size()));
        const uint32_t table = w.size();
        w.zeros(g.entries.size() * 4);
        const uint32_t holder = w.size();
        w.u32(0);
        w.u32(static_cast<uint32_t>(g.sourceText.size()));
        w.patchU32(holder, w.size());
        w.text(g.sourceText);
        w.u8(0);
        for (size_t e = 0; e < g.entries.size(); ++e) w.patchU32(table + static_cast<uint32_t>(e) * 4, holder);
    });
    chunk("INST", [&] { w.u32(0); });
    w.patchU32(4, w.size() - 8);
    return std::move(w.bytes());
}

}  // namespace dasm
