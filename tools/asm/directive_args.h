// The arguments of a directive line: positional values, then key=value pairs.
// Every key must be taken by the directive; finish() refuses the rest.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "lexer.h"

namespace dasm {

class DirectiveArgs {
  public:
    DirectiveArgs(TokenCursor& cur, std::string directive);

    size_t positionalCount() const { return positional_.size(); }
    const Token& positional(size_t i) const;
    std::string positionalName(size_t i, const char* what) const;
    long long positionalInt(size_t i, const char* what) const;

    bool has(const std::string& key) const { return values_.count(key) != 0; }
    long long takeInt(const std::string& key, long long def, long long lo, long long hi);
    uint32_t takeU32(const std::string& key, uint32_t def);
    double takeReal(const std::string& key, double def);
    bool takeBool(const std::string& key, bool def);
    std::string takeString(const std::string& key, const std::string& def);
    // An identifier or a string (names of resources).
    std::string takeName(const std::string& key, const std::string& def);
    // A resource name or an integer index: returns the name, or "" with index set.
    std::string takeNameOrIndex(const std::string& key, int32_t& index);
    void finish(size_t maxPositional);
    [[noreturn]] void fail(const std::string& msg) const { cur_.fail(msg); }

  private:
    const Token& take(const std::string& key);

    TokenCursor& cur_;
    std::string directive_;
    std::vector<Token> positional_;
    std::map<std::string, Token> values_;
    std::map<std::string, bool> used_;
};

}  // namespace dasm
