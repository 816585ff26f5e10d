// Test-side reader of assembled data files: finds chunks, reads words and
// string references, and follows reference chains the way the loader does.
// It is written from the file format, independently of the assembler code.
#pragma once

#include <cstdint>
#include <cstring>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace asmtest {

struct Chunk {
    std::string tag;
    uint32_t payload = 0;  // file offset of the payload
    uint32_t length = 0;
};

class DataFileView {
  public:
    explicit DataFileView(std::vector<uint8_t> bytes) : b_(std::move(bytes)) {
        if (b_.size() < 8 || std::memcmp(b_.data(), "FORM", 4) != 0) throw std::runtime_error("not a FORM file");
        if (u32(4) != b_.size() - 8) throw std::runtime_error("FORM size word does not match");
        for (uint32_t at = 8; at < b_.size();) {
            Chunk c{std::string(reinterpret_cast<const char*>(&b_.at(at)), 4), at + 8, u32(at + 4)};
            if (c.payload + c.length > b_.size()) throw std::runtime_error("chunk " + c.tag + " overruns the file");
            chunks_.push_back(c);
            at = c.payload + c.length;
        }
    }

    const std::vector<uint8_t>& bytes() const { return b_; }
    std::vector<uint8_t>& bytes() { return b_; }
    const std::vector<Chunk>& chunks() const { return chunks_; }

    const Chunk& chunk(const std::string& tag) const {
        for (const auto& c : chunks_)
            if (c.tag == tag) return c;
        throw std::runtime_error("no chunk " + tag);
    }

    uint32_t u32(uint32_t at) const { return get<uint32_t>(at); }
    int32_t i32(uint32_t at) const { return get<int32_t>(at); }
    uint16_t u16(uint32_t at) const { return get<uint16_t>(at); }
    float f32(uint32_t at) const { return get<float>(at); }
    double f64(uint32_t at) const { return get<double>(at); }
    uint64_t u64(uint32_t at) const { return get<uint64_t>(at); }
    void put32(uint32_t at, uint32_t v) { std::memcpy(&b_.at(at + 3) - 3, &v, 4); }

    // A string reference: the text at the offset, which must be preceded by
    // its byte length and followed by a NUL.
    std::string str(uint32_t ref) const {
        if (ref == 0) return "<null>";
        const uint32_t len = u32(ref - 4);
        if (ref + len >= b_.size() || b_[ref + len] != 0) throw std::runtime_error("bad string reference");
        return std::string(reinterpret_cast<const char*>(&b_[ref]), len);
    }
    std::string strAt(uint32_t at) const { return str(u32(at)); }

    // Record offsets of a resource chunk (u32 count, count offsets).
    std::vector<uint32_t> records(const std::string& tag) const {
        const Chunk& c = chunk(tag);
        std::vector<uint32_t> out;
        for (uint32_t i = 0; i < u32(c.payload); ++i) out.push_back(u32(c.payload + 4 + 4 * i));
        return out;
    }

    // Code entry i of the newer layout: body start and length.
    struct CodeEntry {
        std::string name;
        uint32_t length, locals, args, flags, body, start;
    };
    CodeEntry codeEntry(size_t i) const {
        const uint32_t e = records("CODE").at(i);
        const uint16_t argWord = u16(e + 10);
        return {strAt(e),
                u32(e + 4),
                u16(e + 8),
                argWord & 0x1FFFu,
                static_cast<uint32_t>(argWord >> 13u),
                static_cast<uint32_t>(static_cast<int64_t>(e) + 12 + i32(e + 12)),
                u32(e + 16)};
    }
    size_t findCode(const std::string& name) const {
        const auto recs = records("CODE");
        for (size_t i = 0; i < recs.size(); ++i)
            if (strAt(recs[i]) == name) return i;
        throw std::runtime_error("no code entry " + name);
    }

    // Variable records of the newer VARI layout.
    struct Var {
        std::string name;
        int32_t scope, index;
        uint32_t count, first;
    };
    std::vector<Var> variables() const {
        const Chunk& c = chunk("VARI");
        std::vector<Var> out;
        for (uint32_t at = c.payload + 12; at + 20 <= c.payload + c.length && u32(at) != 0; at += 20)
            out.push_back({strAt(at), i32(at + 4), i32(at + 8), u32(at + 12), u32(at + 16)});
        return out;
    }

    struct Func {
        std::string name;
        uint32_t count, first;
    };
    std::vector<Func> functions() const {
        const Chunk& c = chunk("FUNC");
        std::vector<Func> out;
        for (uint32_t i = 0; i < u32(c.payload); ++i) {
            const uint32_t at = c.payload + 4 + 12 * i;
            out.push_back({strAt(at), u32(at + 4), u32(at + 8)});
        }
        return out;
    }

    // Follows a variable chain as the loader does: the operand's low 28 bits
    // are the signed distance to the next occurrence. Returns the offsets.
    std::vector<uint32_t> variableChain(const Var& v) const {
        std::vector<uint32_t> out;
        uint32_t at = v.first;
        for (uint32_t k = 0; k < v.count; ++k) {
            out.push_back(at);
            const int32_t dist = static_cast<int32_t>(u32(at + 4) << 4) >> 4;
            at = static_cast<uint32_t>(static_cast<int64_t>(at) + dist);
        }
        return out;
    }
    std::vector<uint32_t> functionChain(const Func& f) const {
        std::vector<uint32_t> out;
        uint32_t at = f.first;
        for (uint32_t k = 0; k < f.count; ++k) {
            out.push_back(at);
            at += u32(at + 4);
        }
        return out;
    }

  private:
    template <typename T>
    T get(uint32_t at) const {
        if (static_cast<uint64_t>(at) + sizeof(T) > b_.size()) throw std::runtime_error("read past the end");
        T v;
        std::memcpy(&v, &b_[at], sizeof(T));
        return v;
    }

    std::vector<uint8_t> b_;
    std::vector<Chunk> chunks_;
};

}  // namespace asmtest
