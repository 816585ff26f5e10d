// Encodes instruction lines into code bodies. Branches, variables and
// functions stay symbolic in the body (their uses are recorded) until the
// writer knows where every body lands in the file.
#pragma once

#include <string>

#include "lexer.h"
#include "model.h"
#include "names.h"

namespace dasm {

class CodeEncoder {
  public:
    CodeEncoder(Game& game, const ResourceNames& names) : game_(game), names_(names) {}

    // Local slot 0 is reserved for "arguments" in games with the object model.
    void setObjectModel(bool on) { objectModel_ = on; }
    // Bytecode before 15 has no shared bodies and lacks the instructions the
    // later opcode table added (push.l/.g/.b/.i, popz).
    void setBytecodeVersion(int v) { bytecode_ = v; }

    // Opens a new body owned by a new code entry; returns the entry index.
    int beginBody(const std::string& entryName, uint32_t args, uint32_t flags, const SourcePos& pos);
    // Adds a code entry that starts at the current offset of the open body.
    int addNestedEntry(const std::string& entryName, uint32_t args, uint32_t flags, const SourcePos& pos);
    // Closes the open body: resolves its branches. Safe to call with none open.
    void endBody();
    bool isOpen() const { return body_ >= 0; }

    // ".local a b c": declares locals of the current entry in slot order.
    void declareLocals(TokenCursor& cur);
    void defineLabel(const std::string& name, const SourcePos& pos);
    void encode(TokenCursor& cur);

  private:
    CodeBody& body() { return game_.bodies[static_cast<size_t>(body_)]; }
    CodeEntry& entry() { return game_.entries[static_cast<size_t>(entry_)]; }
    uint32_t here() { return static_cast<uint32_t>(body().bytes.size()); }
    void word(uint32_t w);
    void bytes(const void* p, size_t n);
    int32_t localSlot(const std::string& name);

    uint32_t parseType(TokenCursor& cur, const char* mnemonic);
    long long intValue(TokenCursor& cur, const char* what);
    double realValue(TokenCursor& cur, const char* what);
    uint32_t modeOption(TokenCursor& cur);
    void encodeVariableRef(TokenCursor& cur, uint32_t opcode, uint32_t type1, uint32_t type2, bool isPop);
    void encodeNamedVariable(TokenCursor& cur, uint32_t opcode, VarScope scope, int32_t selector);
    void encodePush(TokenCursor& cur, uint32_t type);
    void encodeBranch(TokenCursor& cur, uint32_t opcode, uint32_t extraBits);
    void requireNewerBytecode(TokenCursor& cur, const std::string& what);

    Game& game_;
    const ResourceNames& names_;
    bool objectModel_ = false;
    int bytecode_ = 17;
    int body_ = -1;
    int entry_ = -1;
};

}  // namespace dasm
