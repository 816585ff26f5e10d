#include "data_file_writer.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <stdexcept>

#include "byte_writer.h"
#include "isa.h"

namespace dasm {

namespace {

constexpr int kEventTypeCount = 15;  // create .. pre-create
constexpr uint32_t kActionWords = 9; // the code entry index is the ninth word

// Rewrites code into the numbering of bytecode before 15: bits 24-28 hold
// the older index, whose remap the loader undoes; the comparison opcode
// becomes one older opcode per kind (16 + kind).
std::vector<uint8_t> ToOlderOpcodes(std::vector<uint8_t> code)
{
    for (size_t at = 0; at + 4 <= code.size();) {
        uint32_t w;
        std::memcpy(&w, &code[at], 4);
        const uint32_t n = (w >> 24) & 31u;
        uint32_t old = n;
        if (n >= 5 && n <= 20) old = n - 4;
        else if (n == 21) old = 16 + ((w >> 8) & 0xFFu);
        else if (n >= 22 && n <= 29) old = n + 1;
        w = (w & ~(31u << 24)) | ((old & 31u) << 24);
        std::memcpy(&code[at], &w, 4);
        at += 4 + ((w & isa::kHasOperandBit) ? isa::OperandSize((w >> 16) & 15u) : 0);
    }
    return code;
}

// Where each code body landed and how its references chain.
struct VarRecord {
    VarKey key;
    int32_t index = 0;                 // slot (global, instance, local) or -6
    std::vector<uint32_t> occurrences; // absolute offsets of instructions
};

class Writer {
public:
    explicit Writer(Game& g) : g_(g) {}

    std::vector<uint8_t> run()
    {
        w_.text("FORM");
        w_.u32(0);
        chunk("GEN8", [&] { header(); });
        chunk("OPTN", [&] { options(); });
        chunk("LANG", [&] { w_.u32(0); w_.u32(0); w_.u32(0); });
        chunk("EXTN", [&] { w_.u32(0); });
        chunk("SOND", [&] { w_.u32(0); });
        chunk("AGRP", [&] { w_.u32(0); });
        chunk("SPRT", [&] { w_.u32(0); });
        chunk("BGND", [&] { w_.u32(0); });
        chunk("PATH", [&] { w_.u32(0); });
        chunk("SCPT", [&] { scripts(); });
        chunk("GLOB", [&] { entryList(g_.globalInit); });
        chunk("SHDR", [&] { w_.u32(0); });
        chunk("FONT", [&] { w_.u32(0); });
        chunk("TMLN", [&] { timelines(); });
        chunk("OBJT", [&] { objects(); });
        chunk("ROOM", [&] { rooms(); });
        chunk("DAFL", [] {});
        chunk("TPAG", [&] { w_.u32(0); });
        chunk("TGIN", [&] { w_.u32(1); w_.u32(0); });
        chunk("CODE", [&] { code(); });
        chunk("VARI", [&] { variables(); });
        chunk("FUNC", [&] { functions(); });
        chunk("STRG", [&] { strings(); });
        chunk("TXTR", [&] { w_.u32(0); });
        chunk("AUDO", [&] { w_.u32(0); });
        chunk("EMBI", [&] { w_.u32(1); w_.u32(0); });
        chunk("PWEN", [&] { entryList(g_.gameEnd); });
        w_.patchU32(4, w_.size() - 8);
        return std::move(w_.bytes());
    }

    const std::vector<uint32_t>& bodyOffsets() const { return bodyAt_; }

private:
    void chunk(const char* tag, const std::function<void()>& payload)
    {
        w_.text(std::string_view(tag, 4));
        const uint32_t lengthAt = w_.size();
        w_.u32(0);
        payload();
        w_.align(4);
        w_.patchU32(lengthAt, w_.size() - lengthAt - 4);
    }

    // A string reference: the offset of the text inside STRG, patched once
    // the table is written.
    void strRef(const std::string& text)
    {
        if (stringsDone_) throw std::logic_error("string reference written after the string table");
        strFixups_.emplace_back(w_.size(), g_.strings.intern(text));
        w_.u32(0);
    }

    // u32 count then count offsets; record(i) writes record i at the current
    // position and returns false for an empty slot.
    void list(size_t count, const std::function<bool(size_t)>& record)
    {
        w_.u32(static_cast<uint32_t>(count));
        const uint32_t table = w_.size();
        w_.zeros(count * 4);
        for (size_t i = 0; i < count; ++i) {
            const uint32_t at = w_.size();
            if (record(i)) w_.patchU32(table + static_cast<uint32_t>(i) * 4, at);
        }
    }

    void entryList(const std::vector<int>& entries)
    {
        w_.u32(static_cast<uint32_t>(entries.size()));
        for (int e : entries) w_.u32(static_cast<uint32_t>(e));
    }

    void header()
    {
        const GameHeader& h = g_.header;
        const uint32_t base = w_.size();
        const int v = h.bytecodeVersion;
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
        const uint32_t countAt = v < 8 ? 36 : v < 10 ? 100 : v == 10 ? 104 : v == 11 ? 112 : v == 12 ? 120 : v == 13 ? 124 : 128;
        w_.bytes().resize(base + countAt);
        std::erase_if(strFixups_, [&](const auto& f) { return f.first >= w_.size(); });
        std::vector<int32_t> order;
        if (h.roomOrder.empty()) {
            for (size_t i = 0; i < g_.rooms.size(); ++i) order.push_back(static_cast<int32_t>(i));
        } else {
            for (const auto& name : h.roomOrder) order.push_back(*g_.findRoom(name));
        }
        w_.u32(static_cast<uint32_t>(order.size()));
        for (int32_t r : order) w_.i32(r);
        if (v >= 14 && h.majorVersion >= 2) {
            w_.zeros(40);
            w_.f32(h.frameRate);
        }
    }

    void options()
    {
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
        w_.u32(static_cast<uint32_t>(o.constants.size()));
        for (const auto& c : o.constants) {
            strRef(c.name);
            strRef(c.value);
        }
    }

    void scripts()
    {
        list(g_.scripts.size(), [&](size_t i) {
            strRef(g_.scripts[i].name);
            w_.u32(static_cast<uint32_t>(g_.scripts[i].code));
            return true;
        });
    }

    // Event data: action count, then the offset of the one action record
    // whose ninth word is the code entry index.
    void eventData(int code)
    {
        w_.u32(1);
        w_.u32(w_.size() + 4);
        for (uint32_t i = 0; i + 1 < kActionWords; ++i) w_.u32(0);
        w_.u32(static_cast<uint32_t>(code));
    }

    void timelines()
    {
        list(g_.timelines.size(), [&](size_t i) {
            const Timeline& t = g_.timelines[i];
            strRef(t.name);
            w_.u32(static_cast<uint32_t>(t.moments.size()));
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

    void objects()
    {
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
            w_.u32(kEventTypeCount);
            const uint32_t types = w_.size();
            w_.zeros(kEventTypeCount * 4);
            for (int t = 0; t < kEventTypeCount; ++t) {
                w_.patchU32(types + static_cast<uint32_t>(t) * 4, w_.size());
                std::vector<const Event*> evs;
                for (const Event& e : o.events)
                    if (e.type == t) evs.push_back(&e);
                std::stable_sort(evs.begin(), evs.end(), [](const Event* a, const Event* b) { return a->subtype < b->subtype; });
                list(evs.size(), [&](size_t k) {
                    w_.i32(evs[k]->subtype);
                    eventData(evs[k]->code);
                    return true;
                });
            }
            return true;
        });
    }

    void rooms()
    {
        list(g_.rooms.size(), [&](size_t i) {
            const Room& r = g_.rooms[i];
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
            w_.u16(static_cast<uint16_t>((r.viewsEnabled ? 1 : 0) | (r.clearWithWindowColour ? 2 : 0) |
                                         (r.clearDisplayBuffer ? 0 : 4)));
            w_.u16(1);  // record version: no layer list
            w_.zeros(16);  // the four list offsets, patched below
            w_.u32(r.physicsWorld);
            w_.zeros(16);
            w_.f32(r.gravityX);
            w_.f32(r.gravityY);
            w_.f32(r.pixelsToMetres);
            w_.u32(0);  // layer list (record version 2 and later only)

            w_.patchU32(rec + 40, w_.size());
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
                for (int32_t x : {static_cast<int32_t>(vw.visible), vw.viewX, vw.viewY, vw.viewW, vw.viewH, vw.portX,
                                  vw.portY, vw.portW, vw.portH, vw.borderH, vw.borderV, vw.speedH, vw.speedV, vw.follow})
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
                for (int32_t x : {t.x, t.y, t.background, t.left, t.top, t.width, t.height, t.depth, t.id})
                    w_.i32(x);
                w_.f32(t.xscale);
                w_.f32(t.yscale);
                w_.u32(t.colour);
                return true;
            });
            return true;
        });
    }

    bool newerCode() const { return g_.header.bytecodeVersion >= 15; }

    void code()
    {
        if (newerCode()) newerCodeLayout();
        else olderCodeLayout();
    }

    // Older layout: each entry {name, length} with its code inline, in the
    // older opcode numbering that the loader remaps.
    void olderCodeLayout()
    {
        bodyAt_.resize(g_.bodies.size());
        list(g_.entries.size(), [&](size_t i) {
            const CodeEntry& e = g_.entries[i];
            const CodeBody& b = g_.bodies[static_cast<size_t>(e.body)];
            strRef(e.name);
            w_.u32(static_cast<uint32_t>(b.bytes.size()));
            bodyAt_[static_cast<size_t>(e.body)] = w_.size();
            const std::vector<uint8_t> old = ToOlderOpcodes(b.bytes);
            w_.raw(old.data(), old.size());
            return true;
        });
    }

    // Newer layout: the entries first (20 bytes each), then the bodies.
    // Entries that share a body point at it with their own start offset.
    void newerCodeLayout()
    {
        w_.u32(static_cast<uint32_t>(g_.entries.size()));
        const uint32_t table = w_.size();
        w_.zeros(g_.entries.size() * 4);
        std::vector<uint32_t> entryAt(g_.entries.size());
        for (size_t i = 0; i < g_.entries.size(); ++i) {
            const CodeEntry& e = g_.entries[i];
            entryAt[i] = w_.size();
            w_.patchU32(table + static_cast<uint32_t>(i) * 4, entryAt[i]);
            strRef(e.name);
            w_.u32(static_cast<uint32_t>(g_.bodies[static_cast<size_t>(e.body)].bytes.size()));
            if (e.locals.size() > 0xFFFF) throw AsmError(e.pos, "more than 65535 locals");
            w_.u16(static_cast<uint16_t>(e.locals.size()));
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
            const uint32_t field = entryAt[i] + 12;
            const int64_t rel = static_cast<int64_t>(bodyAt_[static_cast<size_t>(g_.entries[i].body)]) - field;
            w_.patchU32(field, static_cast<uint32_t>(static_cast<int32_t>(rel)));
        }
    }

    // Gathers the variable records with their occurrences in file order and
    // threads each chain through the operands: before loading, an operand's
    // low 28 bits hold the distance to the next occurrence (0 for the last).
    void variables()
    {
        if (!newerCode()) {
            olderVariables();
            return;
        }
        std::map<VarKey, size_t> byKey;
        std::vector<VarRecord> records;
        int32_t globals = 0, instances = 0;
        for (size_t b = 0; b < g_.bodies.size(); ++b) {
            for (const VarUse& use : g_.bodies[b].vars) {
                auto [it, added] = byKey.try_emplace(use.key, records.size());
                if (added) {
                    VarRecord r;
                    r.key = use.key;
                    switch (use.key.scope) {
                    case VarScope::Global: r.index = globals++; break;
                    case VarScope::Instance: r.index = instances++; break;
                    case VarScope::Local: r.index = use.key.localSlot; break;
                    case VarScope::Builtin: r.index = -6; break;
                    }
                    records.push_back(std::move(r));
                }
                records[it->second].occurrences.push_back(bodyAt_[b] + use.at);
            }
        }
        size_t maxLocals = 0;
        for (const CodeEntry& e : g_.entries) maxLocals = std::max(maxLocals, e.locals.size());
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
            w_.u32(r.occurrences.front());
            threadVariableChain(r.occurrences);
        }
    }

    // Older layout: 12-byte records {name, count, first occurrence}, one per
    // name (the loader has one shared name list), no counts.
    void olderVariables()
    {
        std::map<std::string, size_t> byName;
        std::vector<std::pair<std::string, std::vector<uint32_t>>> vars;
        for (size_t b = 0; b < g_.bodies.size(); ++b) {
            for (const VarUse& use : g_.bodies[b].vars) {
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
    }

    void threadVariableChain(const std::vector<uint32_t>& occ)
    {
        for (size_t k = 0; k < occ.size(); ++k) {
            const uint32_t operand = occ[k] + 4;
            const uint32_t next = k + 1 < occ.size() ? occ[k + 1] - occ[k] : 0;
            const uint32_t old = w_.readU32(operand);
            w_.patchU32(operand, (old & ~isa::kRefIdMask) | (next & isa::kRefIdMask));
        }
    }

    void functions()
    {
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
            for (size_t k = 0; k < occ.size(); ++k)
                w_.patchU32(occ[k] + 4, k + 1 < occ.size() ? occ[k + 1] - occ[k] : 0);
        }
        if (!newerCode()) return;
        // Local-variable names of every code entry, in slot order.
        w_.u32(static_cast<uint32_t>(g_.entries.size()));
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
    void strings()
    {
        const auto& texts = g_.strings.texts();
        std::vector<uint32_t> textAt(texts.size());
        list(texts.size(), [&](size_t i) {
            w_.u32(static_cast<uint32_t>(texts[i].size()));
            textAt[i] = w_.size();
            w_.text(texts[i]);
            w_.u8(0);
            w_.align(4);
            return true;
        });
        for (const auto& [at, index] : strFixups_) w_.patchU32(at, textAt[index]);
        stringsDone_ = true;
    }

    Game& g_;
    ByteWriter w_;
    std::vector<std::pair<uint32_t, uint32_t>> strFixups_;
    std::vector<uint32_t> bodyAt_;
    bool stringsDone_ = false;
};

// The debug-symbols file: a "FORM" container with DBGI (per code entry, the
// offset of its body's line table {u32 n, n words of {code offset, source
// position}}), SCPT (per code entry, the offset of a word holding the offset
// of its source text) and an empty INST. The source text of every entry is
// the whole assembly source, and each instruction maps to the character
// index where its line starts, so the engine's line numbers are source lines.
std::vector<uint8_t> WriteDebugFile(const Game& g)
{
    ByteWriter w;
    w.text("FORM");
    w.u32(0);
    auto chunk = [&](const char* tag, const std::function<void()>& payload) {
        w.text(std::string_view(tag, 4));
        const uint32_t lengthAt = w.size();
        w.u32(0);
        payload();
        w.align(4);
        w.patchU32(lengthAt, w.size() - lengthAt - 4);
    };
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

}  // namespace

DataFiles WriteDataFiles(Game& game)
{
    DataFiles out;
    Writer w(game);
    out.game = w.run();
    out.debug = WriteDebugFile(game);
    return out;
}

}  // namespace dasm
